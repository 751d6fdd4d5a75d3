#pragma once

#include "app/CDlg_Main.h"
#include "platform/AppBase.h"

namespace sw {

// The application object: runs the main window as a modal dialog; the process ends when it
// closes. A second instance ends with exit code 1 after asking the first to come forward.
class CSheetwrightApp : public AppBase {
public:
    explicit CSheetwrightApp(CDlg_Main::Services services);

protected:
    bool initInstance() override;

private:
    CDlg_Main::Services m_services;
};

} // namespace sw
