/*
 * Hands out the installed message boxes or, when none are installed, built-in ones that run a new
 * MessageBoxDialog for each call and return its answer.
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
};

MessageBoxes* installed = nullptr;

} // namespace

MessageBoxes& MessageBoxes::current()
{
    // Created on the first call, even when a replacement is installed.
    static SkinnedMessageBoxes real;
    return installed ? *installed : real;
}

void MessageBoxes::install(MessageBoxes* boxes)
{
    installed = boxes;
}

} // namespace sw
