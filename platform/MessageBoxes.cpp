#include "platform/MessageBoxes.h"

#include <QMessageBox>

namespace sw {

namespace {

class QtMessageBoxes final : public MessageBoxes {
public:
    int show(QWidget* owner, const QString& text, const QString& caption, Buttons buttons) override
    {
        QMessageBox box(owner);
        box.setWindowTitle(caption);
        box.setText(text);
        if (buttons == OkCancel) {
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            box.setIcon(QMessageBox::Question);
        } else {
            box.setStandardButtons(QMessageBox::Ok);
            box.setIcon(QMessageBox::Warning);
        }
        return box.exec() == QMessageBox::Ok ? IdOk : IdCancel;
    }
};

MessageBoxes* installed = nullptr;

} // namespace

MessageBoxes& MessageBoxes::current()
{
    static QtMessageBoxes real;
    return installed ? *installed : real;
}

void MessageBoxes::install(MessageBoxes* boxes)
{
    installed = boxes;
}

} // namespace sw
