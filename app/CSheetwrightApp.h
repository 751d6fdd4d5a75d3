#pragma once

#include "app/CDlg_Main.h"
#include "platform/AppBase.h"

#include <QStringList>

#include <optional>

namespace sw {

// The application object: runs the main window as a modal dialog; the process ends when it
// closes. A second instance ends with exit code 1 after asking the first to come forward.
class CSheetwrightApp : public AppBase {
public:
    explicit CSheetwrightApp(CDlg_Main::Services services);

    // The files to open in the window when the program was started with paths and no
    // subcommand (as the desktop's "Open With" does), made absolute; empty without
    // arguments. Nothing when the arguments are for the command line: a subcommand, an
    // option, or a word that is neither an existing file nor a name ending in ".pdf".
    static std::optional<QStringList> filesToOpen(int argc, char** argv);

protected:
    bool initInstance() override;

private:
    CDlg_Main::Services m_services;
};

} // namespace sw
