/*
 * Routes message boxes to the installed replacement or, without one, to MessageBoxDialog. Each
 * call builds a box on the stack and blocks until it is answered.
 */
#include "platform/MessageBoxes.h"

#include "platform/MessageBoxDialog.h"

namespace sw {

namespace {

class SkinnedMessageBoxes final : public MessageBoxes {
public:
    int show(QWidget* owner, const QString& text, const QString& caption, Buttons buttons) override
    {
        MessageBoxDialog box(owner, text, caption, buttons);
        return box.ask();
    }
    int choose(QWidget* owner, const QString& text, const QString& caption,
        const QStringList& answers) override
    {
        MessageBoxDialog box(owner, text, caption, answers);
        return box.choice();
    }
};

MessageBoxes* installed = nullptr;

} // namespace

MessageBoxes& MessageBoxes::current()
{
    static SkinnedMessageBoxes real;
    return installed ? *installed : real;
}

void MessageBoxes::install(MessageBoxes* boxes)
{
    // Only the pointer is kept, so a replacement must outlive its use or be uninstalled first.
    installed = boxes;
}

} // namespace sw
