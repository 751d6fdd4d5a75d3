#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace sw {

// Message boxes with a fixed text, caption and button set. The program shows them through
// current(); tests install their own implementation to read and answer them.
class MessageBoxes {
public:
    enum Buttons { Ok, OkCancel };
    enum Answer { IdOk = 1, IdCancel = 2 };

    virtual ~MessageBoxes() = default;

    // Shows the box modally and returns the button pressed.
    virtual int show(QWidget* owner, const QString& text, const QString& caption, Buttons buttons)
        = 0;
    // A question answered by one of several buttons (left to right after Cancel, the last the
    // default). Returns the answer's index, or -1 for Cancel (also Escape, the close button).
    virtual int choose(
        QWidget* owner, const QString& text, const QString& caption, const QStringList& answers)
        = 0;

    static MessageBoxes& current();
    // Replaces the real boxes (not owned); nullptr puts them back.
    static void install(MessageBoxes* boxes);
};

inline int messageBox(QWidget* owner, const QString& text, const QString& caption = {},
    MessageBoxes::Buttons buttons = MessageBoxes::Ok)
{
    return MessageBoxes::current().show(owner, text, caption, buttons);
}

inline int chooseBox(
    QWidget* owner, const QString& text, const QString& caption, const QStringList& answers)
{
    return MessageBoxes::current().choose(owner, text, caption, answers);
}

} // namespace sw
