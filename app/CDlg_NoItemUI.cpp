/*
 * Fills the place of the empty list with a picture set a little above the middle, two lines of
 * text under it and a button whose click is passed on as addFilesClicked, all placed afresh from
 * the panel's size on each resize.
 */
#include "app/CDlg_NoItemUI.h"

#include "app/DialogStyle.h"
#include "app/SkinPath.h"
#include "platform/ImageButton.h"
#include "platform/SkinImage.h"

#include <QLabel>
#include <QPainter>

namespace sw {

CDlg_NoItemUI::CDlg_NoItemUI(QWidget* parent)
    : ChildDialog(parent)
    , m_picture(SkinImage::load(SkinPath::of("Res/NoItemUI/default_pdf.png")))
    , m_dropLabel(makePlainLabel(this, QStringLiteral("Drag files here to get started")))
    , m_clickLabel(makePlainLabel(this, QStringLiteral("Or click here to")))
    , m_addFiles(new ImageButton(this))
{
    setDragsWindow(true);
    // Mouse events pass through the texts to the panel underneath.
    for (QLabel* label : {m_dropLabel, m_clickLabel}) {
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    m_addFiles->setImages(SkinPath::of("Res/NoItemUI/AddFiles/normal_2.png"),
        SkinPath::of("Res/NoItemUI/AddFiles/hover_2.png"),
        SkinPath::of("Res/NoItemUI/AddFiles/down_2.png"));
    m_addFiles->sizeToImage();
    m_addFiles->setCursor(Qt::PointingHandCursor);
    connect(m_addFiles, &ImageButton::clicked, this, &CDlg_NoItemUI::addFilesClicked);
}

QRect CDlg_NoItemUI::pictureRect() const
{
    const QSize size = SkinImage::logicalSize(m_picture);
    return QRect((width() - size.width()) / 2, (height() - size.height()) / 2 - 55, size.width(),
        size.height());
}

void CDlg_NoItemUI::resizeEvent(QResizeEvent*)
{
    const int x = (width() - 250) / 2;
    // bottom() is the last row inside the rectangle, hence the 1. In a panel 400 high, a picture
    // 100 high covers rows 95 to 194, so the texts start at 205 and 230.
    const int bottom = pictureRect().bottom() + 1;
    m_dropLabel->setGeometry(x + 20, bottom + 10, 250, 20);
    m_clickLabel->setGeometry(x + 20, bottom + 35, 250, 20);
    m_addFiles->move(m_clickLabel->x() + 115, m_clickLabel->y());
}

void CDlg_NoItemUI::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!m_picture.isNull()) {
        painter.drawImage(pictureRect().topLeft(), m_picture);
    }
}

} // namespace sw
