#include "platform/AppBase.h"

#include <QApplication>

namespace sw {

int AppBase::run(int& argc, char** argv)
{
    QApplication app(argc, argv);
    // The window is frameless and closes through its own buttons; the last window closing
    // must not end a modal loop that is still deciding whether to close.
    QApplication::setQuitOnLastWindowClosed(false);
    initInstance();
    return exitInstance();
}

} // namespace sw
