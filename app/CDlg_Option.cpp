#include "app/CDlg_Option.h"

#include "CListCtrlEx_SkinUI/CSkinComboBox.h"
#include "app/SkinPath.h"

#include <QPainter>

namespace sw {

namespace {

constexpr int margin = 16;
const QColor borderColour(216, 220, 224);
const QColor labelColour(4, 4, 4);
const QColor greyText(128, 128, 128);

} // namespace

QString CDlg_Option::formatValue(int entry)
{
    static const char* const values[] = {"xlsx", "txt", "html", "rtf"};
    return entry >= 0 && entry < 4 ? QString::fromLatin1(values[entry]) : QString();
}

CDlg_Option::CDlg_Option(QWidget* parent)
    : ChildDialog(parent)
    , m_format(new CSkinComboBox(this))
    , m_eye(SkinPath::of("Res/NoItemUI/default_eye.png"))
{
    setDragsWindow(true);
    resize(templateWidth, height());
    const QString box = QStringLiteral("Res/Option/ComboBox/");
    m_format->setFrameImages(
        box + "frameBorderEffect_normalDraw.png", box + "frameBorderEffect_mouseDownDraw.png");
    m_format->setArrowImages(box + "inputbtn_normal.png", box + "inputbtn_highlight.png",
        box + "inputbtn_down.png", box + "inputbtn_disable.png");
    m_format->setEntryIcon(0, box + "xlsx.png");
    m_format->setEntryIcon(1, box + "txt.png");
    m_format->setEntryIcon(2, box + "html.png");
    m_format->setEntryIcon(3, box + "rtf.png");
    m_format->setSelectionFieldHeight(19);
    m_format->addEntry(QStringLiteral("Micorsoft Excel(.xlsx)"), 0);
    m_format->addEntry(QStringLiteral("Micorsoft Text(.csv)"), 1);
    m_format->setCurrentIndex(0);
    m_format->setGeometry(margin, 322, templateWidth - 2 * margin, m_format->height());
}

QRect CDlg_Option::previewFrame() const
{
    return QRect(margin, 34, templateWidth - 2 * margin, 184);
}

void CDlg_Option::setFileName(const QString& text)
{
    m_fileName = text;
    update();
}

void CDlg_Option::setInfoLine(const QString& text)
{
    m_infoLine = text;
    update();
}

void CDlg_Option::setNothingSelected(bool nothingSelected)
{
    m_nothingSelected = nothingSelected;
    update();
}

void CDlg_Option::setFormatSelection(int entry)
{
    m_format->setCurrentIndex(entry < m_format->count() ? entry : 0);
}

int CDlg_Option::formatSelection() const
{
    return m_format->currentIndex();
}

void CDlg_Option::setPageRangeChoice(bool allPages, const QString& customText)
{
    m_allPages = allPages;
    if (!allPages)
        m_pageRangeText = customText;
    update();
}

void CDlg_Option::setTaskControlsEnabled(bool enabled)
{
    m_format->setEnabled(enabled);
}

void CDlg_Option::reset()
{
    m_pageRangeText = QStringLiteral("1");
    m_allPages = true;
    m_fileName.clear();
    m_infoLine.clear();
    m_format->setCurrentIndex(0);
    update();
}

void CDlg_Option::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(),
        m_nothingSelected ? palette().color(QPalette::Active, QPalette::Button)
                          : QColor(252, 252, 252));
    QFont heading = font();
    heading.setBold(true);
    painter.setFont(heading);
    painter.setPen(labelColour);
    painter.drawText(
        QRect(margin, 8, 200, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Preview"));
    painter.drawText(
        QRect(margin, 272, 200, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Options"));
    painter.setFont(font());
    painter.drawText(QRect(margin, 298, 200, 20), Qt::AlignLeft | Qt::AlignVCenter,
        QStringLiteral("Output Format:"));

    const QRect frame = previewFrame();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(200, 200, 200), 2));
    painter.setBrush(m_nothingSelected ? QColor(227, 227, 227) : QColor(245, 245, 245));
    painter.drawRoundedRect(QRectF(frame).adjusted(1, 1, -1, -1), 5.5, 5.5);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QRect inside = frame.adjusted(3, 3, -3, -3);
    if (!m_eye.isNull())
        painter.drawImage(inside.center() - QPoint(m_eye.width() / 2, m_eye.height() / 2), m_eye);

    painter.setPen(greyText);
    const QFontMetrics metrics(font());
    painter.drawText(QRect(margin, frame.bottom() + 8, frame.width(), 18),
        Qt::AlignLeft | Qt::AlignVCenter,
        metrics.elidedText(m_fileName, Qt::ElideRight, frame.width()));
    painter.drawText(QRect(margin, frame.bottom() + 26, frame.width(), 18),
        Qt::AlignLeft | Qt::AlignVCenter, m_infoLine);

    painter.setPen(borderColour);
    painter.drawLine(0, 0, 0, height() - 1);
    painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
    painter.drawLine(margin, 264, width() - margin, 264);
}

} // namespace sw
