#include "CListCtrlEx_SkinUI/CSkinListCtrl.h"
#include "app/CDlg_Option.h"
#include "app/PdfThumbnailRenderer.h"
#include "app/ThumbnailLoader.h"
#include "app/ThumbnailRenderer.h"
#include "tests/app/Fixture.h"
#include "tests/app/WindowTestMain.h"
#include "tests/support/PdfBuilder.h"

#include <QSignalSpy>
#include <QTest>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class ThumbnailTest : public QObject {
    Q_OBJECT
private slots:
    void placement_data();
    void placement();
    void firstPageShownForNewAndSelectedRows();
    void aFileWithoutAPictureShowsNoOtherFilesPage();
    void rendererLimits();
    void loaderDeliversOnlyTheNewestRequest();
};

namespace {

// A page of the given size in points, white except for a black square of 100 points whose
// top-left corner sits 20 points from the page's top-left corner.
std::string pageWithSquare(int width, int height)
{
    sw::test::PdfBuilder pdf;
    sw::test::PdfBuilder::Page page;
    page.mediaBox = "[0 0 " + std::to_string(width) + ' ' + std::to_string(height) + ']';
    page.content = "0 0 0 rg 20 " + std::to_string(height - 120) + " 100 100 re f";
    pdf.addPage(page);
    return pdf.build();
}

// A page that takes minutes to draw: many full-page fills.
std::string slowPage()
{
    std::string content;
    for (int i = 0; i < 100000; ++i) {
        content += "0.5 g 0 0 612 792 re f\n";
    }
    sw::test::PdfBuilder pdf;
    pdf.addPage(content);
    return pdf.build();
}

} // namespace

void ThumbnailTest::placement_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("expected");
    // Frame (10, 20) 206 x 104: the picture goes into (13, 22) 200 x 100.
    QTest::newRow("portrait fits the height, centred across")
        << QSize(100, 200) << QRect(88, 22, 50, 100);
    QTest::newRow("landscape fits the width, centred down")
        << QSize(400, 100) << QRect(13, 47, 200, 50);
    QTest::newRow("small picture grows") << QSize(20, 10) << QRect(13, 22, 200, 100);
    QTest::newRow("sizes are truncated") << QSize(800, 150) << QRect(13, 53, 200, 37);
    QTest::newRow("empty picture") << QSize(0, 10) << QRect();
}

void ThumbnailTest::placement()
{
    QFETCH(QSize, picture);
    QFETCH(QRect, expected);
    QCOMPARE(sw::CDlg_Option::thumbnailPlacement(QRect(10, 20, 206, 104), picture), expected);
}

void ThumbnailTest::firstPageShownForNewAndSelectedRows()
{
    MainWindowFixture fixture(true);
    const QString portrait
        = fixture.makeFile("portrait.pdf", QByteArray::fromStdString(pageWithSquare(612, 792)));
    const QString landscape
        = fixture.makeFile("landscape.pdf", QByteArray::fromStdString(pageWithSquare(842, 300)));
    sw::CDlg_Option& panel = *fixture.window().optionPanel();
    const QRect frame = panel.previewFrame().adjusted(3, 2, -3, -2);

    fixture.window().addFiles({landscape, portrait}, false);
    // The newest file is shown: one pixel per point, white where the page draws nothing.
    QTRY_COMPARE(panel.thumbnail().size(), QSize(612, 792));
    QCOMPARE(panel.thumbnail().pixelColor(300, 400), QColor(Qt::white));
    QCOMPARE(panel.thumbnail().pixelColor(70, 70), QColor(Qt::black));
    QCOMPARE(panel.thumbnail().pixelColor(19, 70), QColor(Qt::white));
    QCOMPARE(panel.thumbnail().pixelColor(70, 121), QColor(Qt::white));
    QRect shown = panel.thumbnailRect();
    QCOMPARE(shown, sw::CDlg_Option::thumbnailPlacement(panel.previewFrame(), QSize(612, 792)));
    QVERIFY(frame.height() - shown.height() <= 1);
    QVERIFY(shown.width() < frame.width());
    QVERIFY(qAbs(shown.center().x() - frame.center().x()) <= 1);

    fixture.list().clearSelection();
    QTest::mouseClick(&fixture.list(), Qt::LeftButton, {}, QPoint(200, 20));
    QTRY_COMPARE(panel.thumbnail().size(), QSize(842, 300));
    shown = panel.thumbnailRect();
    QVERIFY(frame.width() - shown.width() <= 1);
    QVERIFY(shown.height() < frame.height());
    QVERIFY(qAbs(shown.center().y() - frame.center().y()) <= 1);
    QCOMPARE(shown, sw::CDlg_Option::thumbnailPlacement(panel.previewFrame(), QSize(842, 300)));
    // The panel paints it there.
    const QImage painted = grabbed(panel);
    QCOMPARE(painted.pixelColor(shown.left() + shown.width() / 2, shown.center().y()),
        QColor(Qt::white));

    // The empty list drops it.
    fixture.window().deleteRow(1);
    fixture.window().deleteRow(0);
    QVERIFY(panel.thumbnail().isNull());
}

void ThumbnailTest::aFileWithoutAPictureShowsNoOtherFilesPage()
{
    MainWindowFixture fixture; // the stand-in prober takes a PDF MuPDF cannot draw
    const QString good
        = fixture.makeFile("good.pdf", QByteArray::fromStdString(pageWithSquare(612, 792)));
    const QString broken = fixture.makeFile("broken.pdf", "%PDF-1.4\nnot really\n");
    sw::CDlg_Option& panel = *fixture.window().optionPanel();
    fixture.window().addFiles({good, broken}, false);
    QSignalSpy delivered(&fixture.window().thumbnails(), &sw::ThumbnailLoader::rendered);
    QTest::mouseClick(&fixture.list(), Qt::LeftButton, {}, QPoint(200, 20));
    QTRY_COMPARE(panel.thumbnail().size(), QSize(612, 792));
    QCOMPARE(panel.fileName(), QStringLiteral("good.pdf"));

    delivered.clear();
    QTest::mouseClick(
        &fixture.list(), Qt::LeftButton, {}, QPoint(200, fixture.list().rowHeight() + 20));
    QCOMPARE(panel.fileName(), QStringLiteral("broken.pdf"));
    QVERIFY(panel.thumbnail().isNull());
    QTRY_COMPARE(delivered.size(), 1);
    QVERIFY(delivered[0][2].value<QImage>().isNull());
    QVERIFY(panel.thumbnail().isNull());

    // A picture that comes for a file no longer shown is not shown either.
    panel.showRendered(0, good, QImage(10, 10, QImage::Format_RGB32));
    QVERIFY(panel.thumbnail().isNull());
}

void ThumbnailTest::rendererLimits()
{
    const QByteArray page = QByteArray::fromStdString(pageWithSquare(612, 792));
    MainWindowFixture fixture;
    const std::string path = fixture.makeFile("page.pdf", page).toStdString();

    sw::PdfThumbnailRenderer plenty;
    QCOMPARE(plenty.renderFirstPage(path, {}).size(), QSize(612, 792));
    QVERIFY(plenty.peakMemory() > std::size_t(612 * 792 * 4));
    QCOMPARE(plenty.renderFirstPage(path, {}, 50).size(), QSize(306, 396));

    // The page's pixels alone need 1.9 MB.
    sw::PdfThumbnailRenderer tight(std::size_t(1) << 20);
    QVERIFY(tight.renderFirstPage(path, {}).isNull());
    QVERIFY(tight.peakMemory() <= std::size_t(1) << 20);

    sw::PdfThumbnailRenderer aborted;
    aborted.abort();
    QVERIFY(aborted.renderFirstPage(path, {}).isNull());

    sw::PdfThumbnailRenderer garbage;
    const std::string junk
        = fixture.makeFile("junk.pdf", "%PDF-1.7\n\x01\x02 obj << /Pages").toStdString();
    QVERIFY(garbage.renderFirstPage(junk, {}).isNull());
    QVERIFY(garbage.renderFirstPage(path + ".missing", {}).isNull());

    // Abort from another thread stops a page in the middle of drawing.
    const std::string slow
        = fixture.makeFile("slow.pdf", QByteArray::fromStdString(slowPage())).toStdString();
    sw::PdfThumbnailRenderer stopped;
    QImage result(1, 1, QImage::Format_RGB32);
    std::thread render([&] { result = stopped.renderFirstPage(slow, {}); });
    QTRY_VERIFY(stopped.isDrawing());
    stopped.abort();
    render.join();
    QVERIFY(result.isNull());
}

namespace {

// A renderer that holds each render until the test lets it go (or the loader aborts it), and
// counts the renders begun; its pictures are 1 x n pixels for the n-th render.
class GatedRenderer : public sw::ThumbnailRenderer {
public:
    struct Gate {
        std::mutex lock;
        std::condition_variable wake;
        int begun = 0;
        bool open = false;
    };
    explicit GatedRenderer(std::shared_ptr<Gate> gate)
        : m_gate(std::move(gate))
    {
    }
    QImage renderFirstPage(const std::string&, const std::vector<std::string>&, int) override
    {
        std::unique_lock<std::mutex> lock(m_gate->lock);
        const int number = ++m_gate->begun;
        m_gate->wake.notify_all();
        m_gate->wake.wait(lock, [this] { return m_gate->open || m_aborted; });
        if (m_aborted) {
            return {};
        }
        QImage image(1, number, QImage::Format_RGB32);
        image.fill(Qt::white);
        return image;
    }
    void abort() override
    {
        const std::lock_guard<std::mutex> lock(m_gate->lock);
        m_aborted = true;
        m_gate->wake.notify_all();
    }

private:
    std::shared_ptr<Gate> m_gate;
    bool m_aborted = false;
};

int begun(GatedRenderer::Gate& gate)
{
    const std::lock_guard<std::mutex> lock(gate.lock);
    return gate.begun;
}

void setOpen(GatedRenderer::Gate& gate, bool open)
{
    const std::lock_guard<std::mutex> lock(gate.lock);
    gate.open = open;
    gate.wake.notify_all();
}

} // namespace

void ThumbnailTest::loaderDeliversOnlyTheNewestRequest()
{
    auto gate = std::make_shared<GatedRenderer::Gate>();
    sw::ThumbnailLoader loader;
    loader.setRendererFactory(
        [gate](std::size_t) { return std::make_shared<GatedRenderer>(gate); });
    QSignalSpy spy(&loader, &sw::ThumbnailLoader::rendered);

    // A newer request aborts the one being drawn; only the newest arrives.
    loader.request(QStringLiteral("first.pdf"), {});
    QTRY_COMPARE(begun(*gate), 1);
    const std::uint64_t newest = loader.request(QStringLiteral("second.pdf"), {});
    QTRY_COMPARE(begun(*gate), 2);
    setOpen(*gate, true);
    QTRY_COMPARE(spy.size(), 1);
    QCOMPARE(spy[0][0].value<std::uint64_t>(), newest);
    QCOMPARE(spy[0][1].toString(), QStringLiteral("second.pdf"));
    QCOMPARE(spy[0][2].value<QImage>().height(), 2);

    // A cancelled request delivers nothing: the next one is the next to arrive.
    setOpen(*gate, false);
    loader.request(QStringLiteral("cancelled.pdf"), {});
    QTRY_COMPARE(begun(*gate), 3);
    loader.cancel();
    QTRY_VERIFY(!loader.isBusy());
    setOpen(*gate, true);
    loader.request(QStringLiteral("after.pdf"), {});
    QTRY_COMPARE(spy.size(), 2);
    QCOMPARE(spy[1][1].toString(), QStringLiteral("after.pdf"));

    // A render past the time limit is aborted: a null picture, and the window went on.
    setOpen(*gate, false);
    loader.setTimeLimit(50);
    loader.request(QStringLiteral("slow.pdf"), {});
    QTRY_COMPARE(spy.size(), 3);
    QVERIFY(spy[2][2].value<QImage>().isNull());
}

SW_WINDOW_TEST_MAIN(ThumbnailTest)
#include "ThumbnailTest.moc"
