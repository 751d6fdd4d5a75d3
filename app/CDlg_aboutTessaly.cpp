/*
 * Lays out a fixed 360 by 190 box by hand: the texts and the button are child widgets, while the
 * picture and the white ground are painted behind them.
 */
#include "app/CDlg_aboutTessaly.h"

#include "app/DialogStyle.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace sw {

namespace {

// The picture ends at x = 148, so the texts, which start at x = 172, stay 24 pixels clear of it.
const QRect pictureRect(20, 20, 128, 128);

} // namespace

CDlg_aboutTessaly::CDlg_aboutTessaly(QWidget* owner)
    : Dialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_picture(QStringLiteral(":/icons/sheetwright.png"))
    , m_version(
          makePlainLabel(this, QStringLiteral("Version ") + QStringLiteral(SHEETWRIGHT_VERSION),
              plainTextColour, QRect(172, 78, 170, 20)))
    , m_ok(new QPushButton(QStringLiteral("OK"), this))
{
    setWindowTitle(QStringLiteral("About Sheetwright"));
    setFixedSize(360, 190);
    QLabel* name = makePlainLabel(
        this, QStringLiteral("Sheetwright"), plainTextColour, QRect(172, 44, 170, 28));
    // pointSize() is -1 for a font sized in pixels, so adding 5 relies on the label's font being
    // sized in points.
    QFont big = name->font();
    big.setPointSize(big.pointSize() + 5);
    big.setBold(true);
    name->setFont(big);
    m_ok->setStyleSheet(QString::fromLatin1(primaryButtonStyle));
    m_ok->setGeometry(260, 148, 80, 26);
    m_ok->setAutoDefault(false);
    connect(m_ok, &QPushButton::clicked, this, [this] { endDialog(Accepted); });
}

void CDlg_aboutTessaly::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!m_picture.isNull()) {
        painter.drawImage(pictureRect, m_picture);
    }
}

} // namespace sw
