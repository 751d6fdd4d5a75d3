#pragma once

#include "platform/MessageBoxes.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class QLabel;
class QPushButton;

namespace sw {

// The program's message box, in the look of its other dialogs: a white window in the owner's
// font with a flat round sign (a question for OK/Cancel, a notice otherwise), the text, and
// flat buttons, OK the blue default. Enter answers OK, Escape and the close button Cancel.
class MessageBoxDialog : public QDialog {
    Q_OBJECT
public:
    MessageBoxDialog(
        QWidget* owner, const QString& text, const QString& caption, MessageBoxes::Buttons buttons);
    // A question with these answers after Cancel; the last is the blue default.
    MessageBoxDialog(
        QWidget* owner, const QString& text, const QString& caption, const QStringList& answers);

    // Runs the box; returns MessageBoxes::IdOk or IdCancel.
    int ask();
    // Runs a box of answers; returns the index of the one pressed, -1 for Cancel.
    int choice();
    const QList<QPushButton*>& answerButtons() const { return m_answers; }

    QLabel* textLabel() const { return m_text; }
    QPushButton* okButton() const { return m_ok; }
    // Null when the box has only OK.
    QPushButton* cancelButton() const { return m_cancel; }
    bool isQuestion() const { return m_question; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The text, the buttons' row (given) and the layout around them.
    void build(const QString& text, const QString& caption, QWidget* owner);

    bool m_question;
    QLabel* m_text;
    QPushButton* m_ok;
    QPushButton* m_cancel = nullptr;
    QList<QPushButton*> m_answers;
    int m_chosen = -1;
};

} // namespace sw
