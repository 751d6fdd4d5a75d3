/*
 * Compares the empty-list placeholder and the window's shadow with positions worked out afresh
 * from the picture sizes and the window's frame. The shadow consists of separate pieces around the
 * window, with a long and a short form of the upper and lower ones, chosen by whether the option
 * panel is open. One helper, expectShadowAround, checks the whole arrangement and is called again
 * after each move, resize, panel switch and restore. Moves and resizes reach the pieces with a
 * delay, so the tests wait for one piece to arrive before they call it.
 */
#include "app/CDlg_NoItemUI.h"
#include "app/CDlg_Shadow.h"
#include "app/CDlg_StatusBar.h"
#include "app/ShadowFrame.h"
#include "app/SkinPath.h"
#include "platform/Compositor.h"
#include "platform/ImageButton.h"
#include "tests/app/Fixture.h"
#include "tests/app/WindowTestMain.h"

#include <QLabel>
#include <QTest>

class PlaceholderShadowTest : public QObject {
    Q_OBJECT
private slots:
    void placeholderPlacesItsPartsFromThePicture();
    void shadowFollowsTheWindowAndThePanel();
    void shadowShowsOnlyWhileACompositorRuns();
};

namespace {

using Piece = sw::CDlg_Shadow::Piece;

// Where the pieces in use belong around the window, by the recorded sizes.
void expectShadowAround(sw::CDlg_Main& window, bool panel)
{
    sw::ShadowFrame& shadows = *window.shadows();
    const QRect g = window.frameGeometry();
    // Takes the recorded sizes and not the current ones, because a piece stretched along the
    // window no longer has its picture's length.
    const auto size = [&](Piece piece) { return shadows.piece(piece)->recordedSize(); };
    const Piece up = panel ? Piece::Up : Piece::UpShort;
    const Piece down = panel ? Piece::Down : Piece::DownShort;
    const int left = size(Piece::Left).width(), right = size(Piece::Right).width();
    // The upper and lower pieces also cover the corners, so they are wider than the window by both
    // side pieces: 24 + 786 + 24 = 834 with the panel open.
    const int across = left + g.width() + right;
    QCOMPARE(shadows.piece(up)->geometry(),
        QRect(g.left() - left, g.top() - size(up).height(), across, size(up).height()));
    // Uses top + height because QRect::bottom() is one less and would lay the piece over the
    // window's last row.
    QCOMPARE(shadows.piece(down)->geometry(),
        QRect(g.left() - left, g.top() + g.height(), across, size(down).height()));
    QCOMPARE(
        shadows.piece(Piece::Left)->geometry(), QRect(g.left() - left, g.top(), left, g.height()));
    // The side pieces are exactly as high as the window, so they meet the upper and lower ones
    // without overlapping them.
    QCOMPARE(shadows.piece(Piece::Right)->geometry(),
        QRect(g.left() + g.width(), g.top(), right, g.height()));
    for (const Piece shown : {up, down, Piece::Left, Piece::Right}) {
        QVERIFY(shadows.piece(shown)->isVisible());
    }
    // The long and short forms exclude each other; with both visible the shadow would be drawn
    // twice.
    QVERIFY(!shadows.piece(panel ? Piece::UpShort : Piece::Up)->isVisible());
    QVERIFY(!shadows.piece(panel ? Piece::DownShort : Piece::Down)->isVisible());
}

} // namespace

void PlaceholderShadowTest::placeholderPlacesItsPartsFromThePicture()
{
    MainWindowFixture fixture;
    sw::CDlg_NoItemUI& placeholder = *fixture.window().placeholder();
    const QImage picture(sw::SkinPath::of("Res/NoItemUI/default_pdf.png"));
    QVERIFY(!picture.isNull());
    const int W = placeholder.width(), H = placeholder.height();
    const int w = picture.width(), h = picture.height();
    // The picture is centred across and sits 55 pixels above the middle. In a 600 high area a 100
    // high picture starts at 300 - 50 - 55 = 195.
    const QPoint corner((W - w) / 2, (H - h) / 2 - 55);
    // X is the left edge of a centred column 250 wide, and P is the first row below the picture;
    // the texts and the button are placed from these two.
    const int X = (W - 250) / 2, P = corner.y() + h;

    const QList<QLabel*> labels = placeholder.findChildren<QLabel*>();
    QCOMPARE(labels.size(), 2);
    // Tells the two labels apart by their text, so the order in which findChildren returns them
    // does not matter.
    QLabel* drop = labels[0]->text().startsWith("Drag") ? labels[0] : labels[1];
    QLabel* click = drop == labels[0] ? labels[1] : labels[0];
    QCOMPARE(drop->text(), QStringLiteral("Drag files here to get started"));
    QCOMPARE(click->text(), QStringLiteral("Or click here to"));
    // QRect built from two points includes both of them. Taking one off the second gives X + 20 to
    // X + 269 and P + 10 to P + 29, which is 250 by 20.
    QCOMPARE(
        drop->geometry(), QRect(QPoint(X + 20, P + 10), QPoint(X + 270, P + 30) - QPoint(1, 1)));
    QCOMPARE(
        click->geometry(), QRect(QPoint(X + 20, P + 35), QPoint(X + 270, P + 55) - QPoint(1, 1)));
    sw::ImageButton& add = *placeholder.addFilesButton();
    // The button shares its top edge with the second text and starts 115 pixels into it, where "Or
    // click here to" leads on to it.
    QCOMPARE(add.geometry(), QRect(QPoint(X + 20 + 115, P + 35), add.currentImage().size()));

    // The picture is painted at its place: its own pixels show there, white around it.
    const QImage painted = grabbed(placeholder);
    const QPoint inside(w / 2, h / 2);
    QVERIFY(closeTo(painted.pixelColor(corner + inside), picture.pixelColor(inside)));
    // Three pixels outside the picture's corner has to be background, which catches a picture
    // drawn too far up and left or too large.
    QVERIFY(closeTo(painted.pixelColor(corner - QPoint(3, 3)), Qt::white));

    // Its button runs Add Files.
    QTest::mouseClick(&add, Qt::LeftButton);
    QCOMPARE(fixture.dialogs.opened, 1);
}

void PlaceholderShadowTest::shadowFollowsTheWindowAndThePanel()
{
    MainWindowFixture fixture;
    sw::CDlg_Main& window = fixture.window();
    QVERIFY(window.shadows());
    // Goes through all the pieces, including the short ones that are hidden while the panel is
    // open.
    for (int piece = 0; piece < sw::CDlg_Shadow::pieceCount; ++piece) {
        const sw::CDlg_Shadow& shadow = *window.shadows()->piece(Piece(piece));
        // Each surface is as large as its picture (the pictures fit their surfaces).
        QCOMPARE(shadow.recordedSize(),
            QImage(sw::SkinPath::of(sw::CDlg_Shadow::picturePath(Piece(piece)))).size());
        QVERIFY(shadow.testAttribute(Qt::WA_TranslucentBackground));
    }
    expectShadowAround(window, true);
    QCOMPARE(window.shadows()->piece(Piece::Up)->width(), 834);
    // The panel's switch needs a task in the list.
    window.addFiles({fixture.makePdf("a.pdf")}, false);

    window.move(window.pos() + QPoint(37, 21));
    // 24 is the width of the left piece. Its arrival shows that the move has reached the shadow,
    // so the full check can follow.
    QTRY_COMPARE(window.shadows()->piece(Piece::Left)->x(), window.frameGeometry().left() - 24);
    expectShadowAround(window, true);

    QTest::mouseClick(window.statusBar()->optionPanelButton(), Qt::LeftButton);
    QVERIFY(!window.isOptionPanelVisible());
    // No wait after the click: the pieces have changed over by the time it returns.
    expectShadowAround(window, false);
    // 585 is 24 + 537 + 24, so closing the panel makes the window 249 pixels narrower than at 834.
    QCOMPARE(window.shadows()->piece(Piece::UpShort)->width(), 585);

    window.move(window.pos() - QPoint(50, 10));
    QTRY_COMPARE(window.shadows()->piece(Piece::Left)->x(), window.frameGeometry().left() - 24);
    expectShadowAround(window, false);

    QTest::mouseClick(window.statusBar()->optionPanelButton(), Qt::LeftButton);
    expectShadowAround(window, true);

    // A larger window: the pieces follow it and their pictures stretch along it, the far end
    // shadowed as the near one.
    window.resize(window.size() + QSize(300, 200));
    // 48 is the two side pieces of 24 each.
    QTRY_COMPARE(window.shadows()->piece(Piece::Up)->width(), window.width() + 48);
    expectShadowAround(window, true);
    for (const Piece piece : {Piece::Up, Piece::Down, Piece::Left, Piece::Right}) {
        sw::CDlg_Shadow& shadow = *window.shadows()->piece(piece);
        const QImage drawn = shadow.grab().toImage();
        const bool across = piece == Piece::Up || piece == Piece::Down;
        // Samples 60 pixels in from each end, halfway through the thickness. A picture that was
        // not stretched would leave the far end without the near end's alpha.
        const QPoint nearEnd
            = across ? QPoint(60, drawn.height() / 2) : QPoint(drawn.width() / 2, 60);
        const QPoint farEnd = across ? QPoint(drawn.width() - 60, drawn.height() / 2)
                                     : QPoint(drawn.width() / 2, drawn.height() - 60);
        QVERIFY(drawn.pixelColor(nearEnd).alpha() > 0);
        QCOMPARE(drawn.pixelColor(farEnd).alpha(), drawn.pixelColor(nearEnd).alpha());
    }

    window.showMinimized();
    QTRY_VERIFY(window.isMinimized());
    // A minimised window must leave no piece standing alone on the desktop.
    for (int piece = 0; piece < sw::CDlg_Shadow::pieceCount; ++piece) {
        QVERIFY(!window.shadows()->piece(Piece(piece))->isVisible());
    }
    window.showNormal();
    // One piece is waited for, then the helper checks that the rest are back in place too.
    QTRY_VERIFY(window.shadows()->piece(Piece::Up)->isVisible());
    expectShadowAround(window, true);
}

void PlaceholderShadowTest::shadowShowsOnlyWhileACompositorRuns()
{
    MainWindowFixture fixture;
    sw::CDlg_Main& window = fixture.window();
    expectShadowAround(window, true);
    // The compositing manager stops: an unblended shadow would be a black frame.
    fixture.composited = false;
    // Asks at once instead of waiting for the next regular look, so the pieces must be hidden
    // straight afterwards.
    window.compositor()->check();
    for (int piece = 0; piece < sw::CDlg_Shadow::pieceCount; ++piece) {
        QVERIFY(!window.shadows()->piece(Piece(piece))->isVisible());
    }
    const QPoint moved = window.pos() + QPoint(10, 10);
    window.move(moved);
    // The move has to be finished before the pieces are looked at again: following the window must
    // not bring them back while nothing blends them.
    QTRY_COMPARE(window.pos(), moved);
    for (int piece = 0; piece < sw::CDlg_Shadow::pieceCount; ++piece) {
        QVERIFY(!window.shadows()->piece(Piece(piece))->isVisible());
    }
    // It starts again; the window asks again by itself.
    fixture.composited = true;
    // No check() call this time, so the regular watch has to notice the change; three intervals
    // leave room for a late one.
    QTRY_VERIFY_WITH_TIMEOUT(
        window.shadows()->piece(Piece::Left)->isVisible(), 3 * sw::Compositor::watchInterval);
    expectShadowAround(window, true);
}

SW_WINDOW_TEST_MAIN(PlaceholderShadowTest)
#include "PlaceholderShadowTest.moc"
