#include "app/CDlg_Caption.h"

#include "app/BarPainting.h"
#include "app/SkinPath.h"
#include "platform/ImageButton.h"

#include <QIcon>
#include <QPainter>

namespace sw {

CDlg_Caption::CDlg_Caption(QWidget* mainWindow)
    : ChildDialog(mainWindow)
    , m_mainWindow(mainWindow)
    , m_minimise(new ImageButton(this))
    , m_close(new ImageButton(this))
{
    setDragsWindow(true);
    resize(width(), templateHeight);
    m_minimise->setImages(SkinPath::of("Res/Caption/Min/normal.png"),
        SkinPath::of("Res/Caption/Min/hover.png"), SkinPath::of("Res/Caption/Min/down.png"));
    m_close->setImages(SkinPath::of("Res/Caption/Exit/normal.png"),
        SkinPath::of("Res/Caption/Exit/hover.png"), SkinPath::of("Res/Caption/Exit/down.png"));
    m_minimise->sizeToImage();
    m_close->sizeToImage();
    connect(m_close, &ImageButton::clicked, m_mainWindow, &QWidget::close);
    connect(m_minimise, &ImageButton::clicked, m_mainWindow, &QWidget::showMinimized);
}

void CDlg_Caption::resizeEvent(QResizeEvent*)
{
    const int w = m_close->width();
    m_close->move(width() - 1 - w, 1);
    m_minimise->move(m_close->x() - w, 1);
}

void CDlg_Caption::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    BarPainting::paint(painter, rect());
    const QIcon icon = m_mainWindow->windowIcon();
    if (!icon.isNull())
        icon.paint(&painter, QRect(12, (height() - 18) / 2, 18, 18));
    painter.setPen(QColor(4, 4, 4));
    painter.setFont(font());
    painter.drawText(QRect(38, 0, width() / 2, height()), Qt::AlignLeft | Qt::AlignVCenter,
        m_mainWindow->windowTitle());
}

} // namespace sw
