#pragma once

namespace sw {

// The application object of a dialog-based program: run() creates the Qt application,
// calls initInstance() (which runs the main dialog) and then exitInstance(). There is no
// event loop beyond the modal dialog's. Exactly one exists at a time.
class AppBase {
public:
    AppBase() = default;
    AppBase(const AppBase&) = delete;
    AppBase& operator=(const AppBase&) = delete;
    virtual ~AppBase() = default;

    // Returns the process exit code: exitInstance()'s result.
    int run(int& argc, char** argv);

    // Sets the code that run() returns (for example 1 for a second instance).
    void setExitCode(int code) { m_exitCode = code; }
    int exitCode() const { return m_exitCode; }

protected:
    // Start-up work. A dialog-based program runs its main window here and returns false,
    // so the process ends afterwards.
    virtual bool initInstance() = 0;
    // Tear-down; returns the exit code.
    virtual int exitInstance() { return m_exitCode; }

private:
    int m_exitCode = 0;
};

} // namespace sw
