/*
 * Builds and runs a modal box whose text and buttons are child widgets, while the background, edge
 * and sign are painted by hand. Each constructor fills a button row, lets build() create the main
 * layout and then appends the row to it. Buttons end the dialog through accept() or reject(), and
 * ask() or choice() turns that result into the caller's answer.
 */
#include "platform/MessageBoxDialog.h"

#include "platform/ButtonStyles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace sw {

namespace {

constexpr int signSize = 32;
constexpr int margin = 22;
const QColor questionColour(43, 125, 233);
const QColor noticeColour(232, 151, 36);
const QColor textColour(4, 4, 4);
const QColor edgeColour(0xC5, 0xCD, 0xD6);

QPushButton* makeButton(QWidget* parent, const QString& text, const char* style)
{
    auto* button = new QPushButton(text, parent);
    button->setStyleSheet(QString::fromLatin1(style));
    button->setMinimumSize(88, 28);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

MessageBoxDialog::MessageBoxDialog(
    QWidget* owner, const QString& text, const QString& caption, MessageBoxes::Buttons buttons)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_question(buttons == MessageBoxes::OkCancel)
    , m_text(new QLabel(text, this))
    , m_ok(makeButton(this, QStringLiteral("OK"), ButtonStyles::primary))
{
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    if (m_question) {
        m_cancel = makeButton(this, QStringLiteral("Cancel"), ButtonStyles::secondary);
        connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
        buttonRow->addWidget(m_cancel);
    }
    buttonRow->addWidget(m_ok);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    // build() has to come first, because it creates the layout that the next line fetches and
    // extends.
    build(text, caption, owner);
    static_cast<QVBoxLayout*>(layout())->addLayout(buttonRow);
}

MessageBoxDialog::MessageBoxDialog(
    QWidget* owner, const QString& text, const QString& caption, const QStringList& answers)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_question(true)
    , m_text(new QLabel(text, this))
    , m_ok(nullptr)
{
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    m_cancel = makeButton(this, QStringLiteral("Cancel"), ButtonStyles::secondary);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttonRow->addWidget(m_cancel);
    for (int index = 0; index < answers.size(); ++index) {
        const bool last = index + 1 == answers.size();
        QPushButton* answer = makeButton(
            this, answers[index], last ? ButtonStyles::primary : ButtonStyles::secondary);
        // The index is stored before accept() ends the dialog, so choice() finds it when exec()
        // returns.
        connect(answer, &QPushButton::clicked, this, [this, index] {
            m_chosen = index;
            accept();
        });
        buttonRow->addWidget(answer);
        m_answers << answer;
    }
    // The last answer plays the part of OK, so build() makes it the default and gives it the
    // focus. With no answers only Cancel remains and the pointer stays null.
    m_ok = m_answers.isEmpty() ? nullptr : m_answers.back();
    build(text, caption, owner);
    static_cast<QVBoxLayout*>(layout())->addLayout(buttonRow);
}

void MessageBoxDialog::build(const QString& text, const QString& caption, QWidget* owner)
{
    setWindowTitle(caption.isEmpty() ? QStringLiteral("Sheetwright") : caption);
    if (owner) {
        setFont(owner->window()->font());
    }
    m_text->setText(text);
    m_text->setWordWrap(true);
    // Plain text shows any markup characters in the message, such as those in a file name,
    // literally.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_text->setMinimumWidth(260);
    m_text->setMaximumWidth(420);
    m_text->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(textColour.name()));
    if (m_ok) {
        m_ok->setDefault(true);
        m_ok->setFocus();
    }
    auto* body = new QVBoxLayout(this);
    // The left margin leaves room for the painted sign: 22 before it, 32 for the disc and 16 after
    // it, so the text starts at 70.
    body->setContentsMargins(margin + signSize + 16, margin, margin, 16);
    body->setSpacing(18);
    body->addWidget(m_text);
    // The window follows the layout's size hint and can't be resized by the user.
    body->setSizeConstraint(QLayout::SetFixedSize);
}

int MessageBoxDialog::choice()
{
    // Clears the answer of an earlier run of the same box.
    m_chosen = -1;
    return exec() == QDialog::Accepted ? m_chosen : -1;
}

int MessageBoxDialog::ask()
{
    // Escape and the close button reject the dialog, so even a box with only an OK button can
    // return IdCancel.
    return exec() == QDialog::Accepted ? MessageBoxes::IdOk : MessageBoxes::IdCancel;
}

void MessageBoxDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // A thin edge, so that the box stands apart from a white window even where no window
    // manager frames it.
    painter.setPen(edgeColour);
    // A one-pixel pen draws the right and bottom lines one pixel beyond the rectangle, so it is
    // shrunk by one to keep them inside the window.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    // The sign: a flat disc with "?" or "!".
    const QRectF sign(margin, margin - 2, signSize, signSize);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_question ? questionColour : noticeColour);
    painter.drawEllipse(sign);
    QFont mark = font();
    mark.setBold(true);
    mark.setPixelSize(20);
    painter.setFont(mark);
    painter.setPen(Qt::white);
    painter.drawText(sign, Qt::AlignCenter, m_question ? QStringLiteral("?") : QStringLiteral("!"));
}

} // namespace sw
