#include "app/CDlg_Shadow.h"

#include "app/SkinPath.h"
#include "platform/SkinImage.h"

#include <QImage>
#include <QPainter>

namespace sw {

namespace {

struct PieceInfo {
    const char* picture;
    int width, height;
};

// Indexed directly by the Piece value, so the rows must keep the enum's order: UpShort is 4 and
// finds up_min.png.
constexpr PieceInfo pieces[CDlg_Shadow::pieceCount] = {
    {"Res/Shadow/up.png", 834, 24},
    {"Res/Shadow/down.png", 834, 24},
    {"Res/Shadow/left.png", 24, 572},
    {"Res/Shadow/right.png", 24, 572},
    {"Res/Shadow/up_min.png", 585, 24},
    {"Res/Shadow/down_min.png", 585, 24},
};

// How far a piece's picture turns a corner from each of its ends.
constexpr int cornerLength = 48;

} // namespace

QString CDlg_Shadow::picturePath(Piece piece)
{
    return QString::fromLatin1(pieces[piece].picture);
}

QSize CDlg_Shadow::surfaceSize(Piece piece)
{
    return QSize(pieces[piece].width, pieces[piece].height);
}

CDlg_Shadow::CDlg_Shadow(Piece piece, QWidget* owner)
    : LayeredWindow(owner)
    , m_piece(piece)
    , m_recordedSize(surfaceSize(piece))
{
    const QImage picture = SkinImage::load(SkinPath::of(picturePath(piece)));
    if (!picture.isNull()) {
        // As sharp as the picture: a surface with as many pixels per window pixel.
        const qreal ratio = picture.devicePixelRatio();
        QImage surface(m_recordedSize * ratio, QImage::Format_ARGB32_Premultiplied);
        surface.setDevicePixelRatio(ratio);
        surface.fill(Qt::transparent);
        QPainter painter(&surface);
        painter.drawImage(QPoint(0, 0), picture);
        painter.end();
        setImage(surface);
        // The window may be of any size: the pieces stretch along it, their ends (where the
        // shadow turns a corner) as drawn.
        const bool across = piece == Up || piece == Down || piece == UpShort || piece == DownShort;
        setStretchBorders(across ? QMargins(cornerLength, 0, cornerLength, 0)
                                 : QMargins(0, cornerLength, 0, cornerLength));
    }
    resize(m_recordedSize);
}

} // namespace sw
