/*
 * Shows a fixed-size box whose texts and button get their pixel positions once, in the
 * constructor. The texts are child labels; the white ground and the picture are painted by the
 * dialog itself and lie beneath them. OK ends the dialog as accepted, and other ways of closing it
 * are left to the base class.
 */
#include "app/CDlg_aboutTessaly.h"

#include "app/DialogStyle.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace sw {

namespace {

// The picture is scaled to this square, which ends at x = 116 and so leaves 24 pixels before the
// labels at x = 140.
const QRect pictureRect(20, 20, 96, 96);
const QColor greyText(90, 90, 90);

// Aligned to the top, so a text of one line starts at the upper edge of its rectangle; lines
// beyond the rectangle's height are cut off.
QLabel* wrapped(QWidget* parent, const QString& text, const QColor& colour, const QRect& where)
{
    QLabel* label = makePlainLabel(parent, text, colour, where);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

CDlg_aboutTessaly::CDlg_aboutTessaly(QWidget* owner)
    : Dialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_picture(QStringLiteral(":/icons/sheetwright.png"))
    , m_version(
          makePlainLabel(this, QStringLiteral("Version ") + QStringLiteral(SHEETWRIGHT_VERSION),
              greyText, QRect(140, 52, 260, 20)))
    , m_description(wrapped(this,
          QStringLiteral("Turns the text of PDF pages into spreadsheets: each page a worksheet, "
                         "its cells, numbers and formats as the page shows them."),
          plainTextColour, QRect(140, 80, 260, 52)))
    , m_licence(wrapped(this,
          QStringLiteral("Free software under the ") + QStringLiteral(SHEETWRIGHT_LICENSE_NAME)
              + '.',
          greyText, QRect(140, 136, 260, 36)))
    , m_ok(new QPushButton(QStringLiteral("OK"), this))
{
    setWindowTitle(QStringLiteral("About Sheetwright"));
    setFixedSize(420, 230);
    QLabel* name = makePlainLabel(
        this, QStringLiteral("Sheetwright"), plainTextColour, QRect(140, 20, 260, 28));
    QFont big = name->font();
    big.setPointSize(big.pointSize() + 5);
    big.setBold(true);
    name->setFont(big);
    m_ok->setStyleSheet(QString::fromLatin1(primaryButtonStyle));
    m_ok->setGeometry(320, 188, 80, 26);
    m_ok->setAutoDefault(false);
    connect(m_ok, &QPushButton::clicked, this, [this] { endDialog(Accepted); });
}

void CDlg_aboutTessaly::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // A picture that cannot be loaded gives a null image, and the box then shows its texts on
    // plain white.
    if (!m_picture.isNull()) {
        painter.drawImage(pictureRect, m_picture);
    }
}

} // namespace sw
