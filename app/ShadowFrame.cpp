/*
 * Lays shadow windows along the four edges of a window rectangle, swapping the top and bottom pair
 * with the state of the options panel.
 */
#include "app/ShadowFrame.h"

namespace sw {

ShadowFrame::ShadowFrame(QWidget* mainWindow)
{
    for (int piece = 0; piece < CDlg_Shadow::pieceCount; ++piece) {
        // The loop index becomes the Piece value, so m_pieces can be indexed by the enum
        // everywhere else.
        m_pieces[piece] = new CDlg_Shadow(static_cast<CDlg_Shadow::Piece>(piece), mainWindow);
    }
}

void ShadowFrame::position(const QRect& window, bool optionPanelVisible)
{
    using P = CDlg_Shadow;
    CDlg_Shadow* up = m_pieces[optionPanelVisible ? P::Up : P::UpShort];
    CDlg_Shadow* down = m_pieces[optionPanelVisible ? P::Down : P::DownShort];
    m_pieces[optionPanelVisible ? P::UpShort : P::Up]->hide();
    m_pieces[optionPanelVisible ? P::DownShort : P::Down]->hide();

    const int leftWidth = m_pieces[P::Left]->recordedSize().width();
    const int rightWidth = m_pieces[P::Right]->recordedSize().width();
    const int L = window.left(), T = window.top(), W = window.width(), H = window.height();
    const int upHeight = up->recordedSize().height();
    const int downHeight = down->recordedSize().height();
    const int across = leftWidth + W + rightWidth;
    // Top and bottom also span the side pieces to cover the corners: a window at x 100, 800 wide,
    // with sides of 10 gives x 90 and width 820. Thickness comes from the recorded size; only the
    // length follows the window.
    up->setGeometry(L - leftWidth, T - upHeight, across, upHeight);
    down->setGeometry(L - leftWidth, T + H, across, downHeight);
    m_pieces[P::Left]->setGeometry(L - leftWidth, T, leftWidth, H);
    m_pieces[P::Right]->setGeometry(L + W, T, rightWidth, H);
    for (CDlg_Shadow* shown : {up, down, m_pieces[P::Left], m_pieces[P::Right]}) {
        shown->show();
    }
}

void ShadowFrame::hide()
{
    for (CDlg_Shadow* piece : m_pieces) {
        piece->hide();
    }
}

} // namespace sw
