#pragma once

#include <QString>
#include <QStringList>

namespace sw {

// The desktop's shell: open a file, folder or address with its associated program, show a
// file selected in the file manager, start a separate program. Results are reported but the
// window code does not act on them. Tests install their own implementation through install().
class Shell {
public:
    virtual ~Shell() = default;

    // Opens a local path or, when it has a scheme (https:, mailto:), an address.
    virtual bool open(const QString& pathOrAddress) = 0;
    // Shows the file manager with the file selected; without a file manager service it
    // opens the file's folder.
    virtual bool reveal(const QString& path) = 0;
    // Starts a program detached, with its arguments passed as they are (no shell parsing).
    virtual bool startProcess(const QString& program, const QStringList& arguments) = 0;

    static Shell& current();
    // Replaces the real shell (not owned); nullptr puts it back.
    static void install(Shell* shell);
};

} // namespace sw
