#pragma once

#include "platform/LayeredWindow.h"

#include <QSize>
#include <QString>

namespace sw {

// One piece of the main window's shadow: a translucent frameless window showing one
// picture of Res/Shadow, drawn for a surface of fixed size (the window as the program was
// drawn) and stretched along the window when that is larger, its ends as drawn. The long top
// and bottom pieces frame the window with its options panel, the short ones the narrow
// window. A picture that does not load leaves the piece empty (invisible).
class CDlg_Shadow : public LayeredWindow {
    Q_OBJECT
public:
    enum Piece { Up, Down, Left, Right, UpShort, DownShort };
    static constexpr int pieceCount = 6;

    CDlg_Shadow(Piece piece, QWidget* owner);

    Piece piece() const { return m_piece; }
    // The size the main window records for the piece (its surface).
    QSize recordedSize() const { return m_recordedSize; }

    static QString picturePath(Piece piece);
    static QSize surfaceSize(Piece piece);

private:
    Piece m_piece;
    QSize m_recordedSize;
};

} // namespace sw
