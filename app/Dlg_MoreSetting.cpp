/*
 * Edits the stored preferences through a working copy, m_record. Opening the dialog loads the
 * settings file into that copy and sets the controls from it; OK reads the controls back, saves
 * the file and then has the main window reload it. The controls cover only some settings, so the
 * copy also carries the others from load to save. Cancel goes to the base class, and nothing is
 * written here.
 */
#include "app/Dlg_MoreSetting.h"

#include "CListCtrlEx_SkinUI/CSkinComboBox.h"
#include "app/CDlg_Main.h"
#include "app/DialogStyle.h"
#include "app/SkinButton.h"
#include "convert/SettingsFile.h"
#include "platform/ImageButton.h"

#include <QLabel>

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace sw {

namespace {

const QColor headingColour(90, 90, 90);
const QColor separatorColour(209, 209, 209);
const QColor buttonBackground(252, 252, 252);

// The thousands box lists comma and dot first, as it always has, then Automatic.
constexpr int automaticEntry = 2;

ImageButton* makeImageButton(QWidget* parent, const QString& folder, ImageButton::Mode mode)
{
    ImageButton* button = makeSkinButton(parent, folder, true, mode);
    button->setBackgroundColor(buttonBackground);
    return button;
}

} // namespace

// mainWindow may be null, which onOK() allows for. The controls are only built and placed here;
// their values come in onInitDialog().
Dlg_MoreSetting::Dlg_MoreSetting(CDlg_Main* mainWindow)
    : Dialog(mainWindow,
        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
            | Qt::MSWindowsFixedSizeDialogHint)
    , m_main(mainWindow)
    , m_openAfter(
          makeImageButton(this, QStringLiteral("Res/Settings/check/"), ImageButton::Mode::CheckBox))
    , m_ok(makeImageButton(this, QStringLiteral("Res/Settings/"), ImageButton::Mode::Push))
    , m_cancel(
          makeImageButton(this, QStringLiteral("Res/Settings/Cancel/"), ImageButton::Mode::Push))
    , m_separator(new CSkinComboBox(this))
    , m_scanned(new CSkinComboBox(this))
    , m_openAfterLabel(makePlainLabel(this, QStringLiteral("Open each file once it is converted"),
          plainTextColour, QRect(54, 154, 300, 20)))
{
    setWindowTitle(QStringLiteral("Preferences"));
    setFixedSize(templateWidth, templateHeight);
    setAutoFillBackground(false);

    QLabel* heading = makePlainLabel(
        this, QStringLiteral("Number Detection"), headingColour, QRect(30, 18, 370, 24)); // 1044
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    makePlainLabel(
        this, QStringLiteral("Thousands separator"), plainTextColour, QRect(30, 58, 150, 22));

    // Has to come before setGeometry() below, which reads back the height that the skin gives the
    // box.
    applyComboBoxSkin(*m_separator);
    m_separator->addEntry(QStringLiteral("Comma: 1,234.50"), 0);
    m_separator->addEntry(QStringLiteral("Dot: 1.234,50"), 1);
    m_separator->addEntry(QStringLiteral("Automatic: by each document"), automaticEntry);
    m_separator->setGeometry(170, 56, 280, m_separator->height());

    // The pages read from their pixels (OCR), in the order of OcrMode.
    makePlainLabel(this, QStringLiteral("Scanned pages"), plainTextColour, QRect(30, 94, 150, 22));
    applyComboBoxSkin(*m_scanned);
    m_scanned->addEntry(QStringLiteral("Automatic: read scans by OCR"), 0);
    m_scanned->addEntry(QStringLiteral("Every page: read the pixels of all"), 1);
    m_scanned->addEntry(QStringLiteral("Never: leave scans empty"), 2);
    m_scanned->setGeometry(170, 92, 280, m_scanned->height());

    m_openAfter->move(30, 156);
    // Placed from the right edge by the buttons' own widths. In a dialog 480 wide with buttons of
    // 80, OK starts at 480 - 30 - 80 = 370 and Cancel at 370 - 10 - 80 = 280.
    m_ok->move(templateWidth - 30 - m_ok->width(), 201);
    m_cancel->move(m_ok->x() - 10 - m_cancel->width(), 201);

    m_openAfterLabel->setCursor(Qt::PointingHandCursor);
    // A label has no click signal, so its mouse events are watched in eventFilter() to let the
    // text work like the check box beside it.
    m_openAfterLabel->installEventFilter(this);
    connect(m_ok, &ImageButton::clicked, this, &Dlg_MoreSetting::onOK);
    connect(m_cancel, &ImageButton::clicked, this, &Dlg_MoreSetting::onCancel);
}

// Reads the file afresh each time the dialog is initialised, so it starts from what is stored and
// not from values left by an earlier showing.
bool Dlg_MoreSetting::onInitDialog()
{
    SettingsFile::load(m_record);
    switch (m_record.ThousandSeparator) {
    case ThousandsMode::Comma:
        m_separator->setCurrentIndex(0);
        break;
    case ThousandsMode::Dot:
        m_separator->setCurrentIndex(1);
        break;
    case ThousandsMode::Automatic:
        m_separator->setCurrentIndex(automaticEntry);
        break;
    }
    // Only 1 counts as on. Any other stored number shows an empty box, and OK then writes it back
    // as 0.
    m_openAfter->setChecked(m_record.isopenfileafterconvert == 1);
    // The mode's number serves as the entry's index, and values() casts it back. A new mode
    // therefore needs an entry at the same position and a higher upper limit in the clamp there.
    m_scanned->setCurrentIndex(static_cast<int>(m_record.OcrPages));
    return true;
}

// Starts from the loaded record, so that settings without a control here keep their values when
// the whole record is saved. Nothing is stored by this call; onOK() does that.
SettingsRecord Dlg_MoreSetting::values() const
{
    SettingsRecord record = m_record;
    const int separator = m_separator->currentIndex();
    // Any index besides 0 and 1 gives Automatic, so a box without a selection (-1) does too.
    record.ThousandSeparator = separator == 0
        ? ThousandsMode::Comma
        : (separator == 1 ? ThousandsMode::Dot : ThousandsMode::Automatic);
    record.isopenfileafterconvert = m_openAfter->isChecked() ? 1 : 0;
    // The clamp keeps the cast within the three modes: -1 becomes 0 and 3 becomes 2.
    record.OcrPages = static_cast<OcrMode>(std::clamp(m_scanned->currentIndex(), 0, 2));
    return record;
}

void Dlg_MoreSetting::toggleOpenAfterConvert()
{
    m_openAfter->setChecked(!m_openAfter->isChecked());
}

void Dlg_MoreSetting::onOK()
{
    m_record = values();
    // A file that cannot be written is not reported: the main window reloads whatever the
    // file holds afterwards.
    SettingsFile::save(m_record);
    // Without a main window the file is still saved, and just the reload is left out.
    if (m_main) {
        m_main->reloadPreferences();
    }
    endDialog(Accepted);
}

// Returning true stops the release from reaching the label. Other buttons, events and watched
// objects go on to the base class.
bool Dlg_MoreSetting::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == m_openAfterLabel) {
            toggleOpenAfterConvert();
            return true;
        }
    }
    return Dialog::eventFilter(watched, event);
}

// Fills the whole window itself, since the constructor turned the automatic background off. The
// lines run from x = 30 to 450, where the combo boxes end (170 + 280), and set apart the heading,
// the number settings, the check box and the buttons.
void Dlg_MoreSetting::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(separatorColour);
    painter.drawLine(30, 45, 450, 45);
    painter.drawLine(30, 136, 450, 136);
    painter.drawLine(30, 186, 450, 186);
}

} // namespace sw
