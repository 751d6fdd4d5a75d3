#pragma once

#include "app/CDlg_Shadow.h"

#include <QRect>

#include <array>

namespace sw {

// The six shadow pieces around the borderless main window: left and right always, the long
// top and bottom pieces while the options panel shows, the short ones while it is hidden.
// The pieces are windows of their own owned by the main window; it calls position() when it
// shows, moves, changes size or switches the panel, and hide() when it hides or minimises.
class ShadowFrame {
public:
    // Creates the pieces in the order Up, Down, Left, Right, UpShort, DownShort, all hidden.
    explicit ShadowFrame(QWidget* mainWindow);

    // Places the pieces around the window's rectangle (screen coordinates) and shows the ones
    // in use, hiding the other pair.
    void position(const QRect& window, bool optionPanelVisible);
    void hide();

    CDlg_Shadow* piece(CDlg_Shadow::Piece piece) const { return m_pieces[piece]; }

private:
    std::array<CDlg_Shadow*, CDlg_Shadow::pieceCount> m_pieces {};
};

} // namespace sw
