/*
 * Asks for a PDF's password in a window that grows to the height of its background picture. One
 * timer drives the growth and shows the controls at its end; a second one enables Open from the
 * typed text. Open hands the text to the prober: a wrong password keeps the prompt running, while
 * another result stores the password and page count text and ends the dialog as accepted.
 * setFile() has to come before the prompt is shown, since nothing is painted without a file name
 * and size.
 */
#include "app/CDlg_decrypt.h"

#include "app/DialogStyle.h"
#include "app/SkinPath.h"
#include "platform/MessageBoxes.h"
#include "platform/SkinImage.h"

#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace sw {

namespace {

// Where the template puts the file's name and size, and the controls.
const QRect fileNameRect(180, 40, 225, 16);
const QRect sizeTextRect(180, 64, 225, 16);
const QRect editRect(180, 90, 225, 26);
const QRect openRect(245, 124, 76, 26);
// Ends at x = 405, the right edge of the password box (180 + 225), with 8 pixels between the two
// buttons.
const QRect cancelRect(329, 124, 76, 26);

const char* const editStyle = "QLineEdit { border: 1px solid #C5CDD6; border-radius: 3px;"
                              " padding: 0 6px; background: #FFFFFF; color: #2F3A45; }"
                              "QLineEdit:focus { border-color: #2B7DE9; }";

// Fills before clearing, because clear() alone lets go of the buffer without changing the
// characters in it.
void overwrite(QString& text)
{
    text.fill(QChar(0));
    text.clear();
}

} // namespace

// captionBar may be null; the prompt is then not moved under anything. The timers are only created
// here and start in onInitDialog().
CDlg_decrypt::CDlg_decrypt(QWidget* owner, QWidget* captionBar, PdfProber prober)
    : Dialog(owner, Qt::Dialog | Qt::FramelessWindowHint)
    , m_captionBar(captionBar)
    , m_prober(std::move(prober))
    , m_edit(new QLineEdit(this))
    , m_open(new QPushButton(QStringLiteral("Open"), this))
    , m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
    , m_slideTimer(new QTimer(this))
    , m_openTimer(new QTimer(this))
{
    setWindowTitle(QStringLiteral("Sheetwright"));
    m_edit->setEchoMode(QLineEdit::Password);
    m_edit->setContextMenuPolicy(Qt::NoContextMenu);
    m_edit->setStyleSheet(QString::fromLatin1(editStyle));
    m_edit->setGeometry(editRect);
    m_open->setStyleSheet(QString::fromLatin1(primaryButtonStyle));
    m_open->setGeometry(openRect);
    m_cancel->setStyleSheet(QString::fromLatin1(secondaryButtonStyle));
    m_cancel->setGeometry(cancelRect);
    // Enter goes to onOK() through the dialog, not to a default button.
    m_open->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    connect(m_open, &QPushButton::clicked, this, &CDlg_decrypt::onOpen);
    connect(m_cancel, &QPushButton::clicked, this, &CDlg_decrypt::onCancelClicked);
    connect(m_slideTimer, &QTimer::timeout, this, &CDlg_decrypt::onSlide);
    connect(m_openTimer, &QTimer::timeout, this, &CDlg_decrypt::onOpenCheck);
}

// Covers the case where the caller never called forgetPassword() after the prompt ended.
CDlg_decrypt::~CDlg_decrypt()
{
    forgetPassword();
}

void CDlg_decrypt::setFile(const QString& path, const QString& fileName, const QString& sizeText)
{
    m_path = path;
    m_fileName = fileName;
    m_sizeText = sizeText;
}

void CDlg_decrypt::forgetPassword()
{
    overwrite(m_password);
    m_edit->clear();
}

// Centres the prompt under the caption bar, in screen coordinates. With a bar at x = 100 that is
// 800 wide and a background 430 wide, the left edge is 100 + 400 - 215 = 285. The controls stay
// hidden until the slide is over, as their places are those of the full-size window.
bool CDlg_decrypt::onInitDialog()
{
    m_background = SkinImage::load(SkinPath::of(QStringLiteral("Res/decrypt/bk.png")));
    const int w = SkinImage::logicalSize(m_background).width();
    // A window cannot be 0 pixels high; it starts one pixel high and grows from there.
    m_visibleHeight = 0;
    m_fullyShown = false;
    if (m_captionBar) {
        const QRect caption(m_captionBar->mapToGlobal(QPoint(0, 0)), m_captionBar->size());
        move(caption.left() + caption.width() / 2 - w / 2, caption.top() + caption.height());
    }
    resize(std::max(w, 1), 1);
    m_edit->hide();
    m_open->hide();
    m_cancel->hide();
    // Stays disabled until onOpenCheck() first finds text in the box.
    m_open->setEnabled(false);
    m_edit->setFont(QFont(QStringLiteral("微软雅黑"), 9));
    m_slideTimer->start(slideInterval);
    m_openTimer->start(openCheckInterval);
    return true;
}

// Each tick adds a fifth of the background's height, rounded down. The test is "greater than", so
// a height of 165 grows by 33 to 165 on the fifth tick and ends on the sixth, where 198 is cut
// back to 165. At 20 ms a tick that takes about 120 ms.
void CDlg_decrypt::onSlide()
{
    const int h = SkinImage::logicalSize(m_background).height();
    m_visibleHeight += h / 5;
    if (m_visibleHeight > h) {
        m_edit->show();
        m_edit->setFocus(Qt::OtherFocusReason);
        m_open->show();
        m_cancel->show();
        m_visibleHeight = h;
        m_fullyShown = true;
        m_slideTimer->stop();
    }
    resize(std::max(SkinImage::logicalSize(m_background).width(), 1), std::max(m_visibleHeight, 1));
    update();
}

// Trims for the test alone: blanks by themselves do not enable Open, but onOpen() passes the text
// on with its blanks.
void CDlg_decrypt::onOpenCheck()
{
    ++m_openChecks;
    m_open->setEnabled(!m_edit->text().trimmed().isEmpty());
}

// Enter does what a click on Open would do, and nothing while that button is hidden by the slide
// or disabled for want of text.
void CDlg_decrypt::onOK()
{
    if (m_open->isEnabled() && m_open->isVisible()) {
        onOpen();
    }
}

// Called before endDialog() on both ways out, as the timers would otherwise go on ticking for as
// long as this object lives.
void CDlg_decrypt::stopTimers()
{
    m_slideTimer->stop();
    m_openTimer->stop();
}

// Path and password go to the prober as UTF-8. Only errorEncrypted keeps the prompt open; a
// document of 12 pages ends it with "12", and one that fails otherwise with an empty text.
void CDlg_decrypt::onOpen()
{
    QString typed = m_edit->text();
    const std::string password = typed.toStdString();
    const PdfProbeResult result = m_prober(m_path.toStdString(), password);
    if (result.errorCode == PdfError::errorEncrypted) {
        overwrite(typed);
        messageBox(this,
            QStringLiteral("That password does not open this PDF.\nPlease type its password."),
            QStringLiteral("Wrong Password"));
        // Typing again replaces the wrong text rather than adding to it.
        m_edit->setFocus(Qt::OtherFocusReason);
        m_edit->selectAll();
        return;
    }
    m_password = typed;
    overwrite(typed);
    m_pageCountText
        = result.errorCode == PdfError::errorNone ? QString::number(result.pageCount) : QString();
    stopTimers();
    endDialog(Accepted);
}

// Leaves the stored password and page count alone, so the caller has to go by the dialog's result.
void CDlg_decrypt::onCancelClicked()
{
    stopTimers();
    endDialog(Rejected);
}

// The background is stretched to the window's current size, so during the slide it appears
// squeezed and grows to its full height. The texts wait for the end, because their rectangles
// belong to the full-size window.
void CDlg_decrypt::paintEvent(QPaintEvent*)
{
    if (m_fileName.isEmpty() || m_sizeText.isEmpty()) {
        return;
    }
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!m_background.isNull()) {
        painter.drawImage(rect(), m_background);
    }
    if (!m_fullyShown) {
        return;
    }
    QFont font(QStringLiteral("Arial Rounded MT Bold"), 10);
    painter.setFont(font);
    // Measured with the font that draws, so that the shortened name and size really fit their 225
    // pixels.
    const QFontMetrics metrics(font);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    painter.setPen(Qt::black);
    painter.drawText(
        fileNameRect, flags, metrics.elidedText(m_fileName, Qt::ElideRight, fileNameRect.width()));
    painter.setPen(QColor(128, 128, 128));
    painter.drawText(
        sizeTextRect, flags, metrics.elidedText(m_sizeText, Qt::ElideRight, sizeTextRect.width()));
}

} // namespace sw
