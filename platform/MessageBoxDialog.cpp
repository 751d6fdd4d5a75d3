/*
 * Builds a modal box from a text, a caption and a button set, and turns the way it was closed into
 * an answer. The constructor lays out the label and the buttons as child widgets, while
 * paintEvent() draws the background, the edge and the round sign beneath them. The two share the
 * size constants, so the layout leaves free the place where the sign is painted.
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
    setWindowTitle(caption.isEmpty() ? QStringLiteral("Sheetwright") : caption);
    if (owner) {
        // The font is taken from the owner's top-level window, because the owner may be a child
        // widget with a font of its own.
        setFont(owner->window()->font());
    }
    m_text->setWordWrap(true);
    // Plain text shows characters such as "<" and "&" as they are; a file name in the text cannot
    // be taken for markup.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_text->setMinimumWidth(260);
    m_text->setMaximumWidth(420);
    m_text->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(textColour.name()));

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    if (m_question) {
        m_cancel = makeButton(this, QStringLiteral("Cancel"), ButtonStyles::secondary);
        connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
        buttonRow->addWidget(m_cancel);
    }
    buttonRow->addWidget(m_ok);
    m_ok->setDefault(true);
    m_ok->setFocus();
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* body = new QVBoxLayout(this);
    // The left margin is 22 + 32 + 16 = 70 pixels: the outer margin, the sign and a gap before the
    // text.
    body->setContentsMargins(margin + signSize + 16, margin, margin, 16);
    body->setSpacing(18);
    body->addWidget(m_text);
    body->addLayout(buttonRow);
    // The box follows the layout's size hint, so it grows with the wrapped text and the user
    // cannot resize it.
    body->setSizeConstraint(QLayout::SetFixedSize);
}

int MessageBoxDialog::ask()
{
    // Anything but accept() counts as Cancel, so closing a box that has only OK also returns
    // IdCancel.
    return exec() == QDialog::Accepted ? MessageBoxes::IdOk : MessageBoxes::IdCancel;
}

void MessageBoxDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // A thin edge, so that the box stands apart from a white window even where no window
    // manager frames it.
    painter.setPen(edgeColour);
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
