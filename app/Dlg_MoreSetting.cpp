/*
 * Carries the settings from the file to the controls and back. onInitDialog() loads m_record and
 * sets the controls from it; values() lays the controls' state over a copy of that record; onOK()
 * saves the result and lets the main window read the file again. The controls hold the user's
 * edits until then, so leaving any other way needs no undoing. Clicks on the labels arrive through
 * eventFilter() and act like clicks on the buttons beside them.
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

// The radio pictures are shared with the options panel's page-range choice and carry its
// caption to the right of the circle; here only the circle shows, beside the dialog's own
// labels.
ImageButton* makeRadio(QWidget* parent, const QPoint& where)
{
    // These are check boxes to the button class; nothing ties the two together except
    // chooseStyle().
    ImageButton* button = makeImageButton(
        parent, QStringLiteral("Res/Option/All Pages/"), ImageButton::Mode::CheckBox);
    button->setGeometry(QRect(where, QSize(16, 16)));
    return button;
}

} // namespace

Dlg_MoreSetting::Dlg_MoreSetting(CDlg_Main* mainWindow)
    : Dialog(mainWindow,
        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
            | Qt::MSWindowsFixedSizeDialogHint)
    , m_main(mainWindow)
    , m_keep(makeRadio(this, QPoint(50, 88)))
    , m_retain(makeRadio(this, QPoint(50, 116)))
    , m_openAfter(
          makeImageButton(this, QStringLiteral("Res/Settings/check/"), ImageButton::Mode::CheckBox))
    , m_ok(makeImageButton(this, QStringLiteral("Res/Settings/"), ImageButton::Mode::Push))
    , m_separator(new CSkinComboBox(this))
    , m_keepLabel(makePlainLabel(this, QStringLiteral("Keep Original Formatting"), plainTextColour,
          QRect(74, 86, 250, 20)))
    , m_retainLabel(makePlainLabel(
          this, QStringLiteral("Retain Data Structure"), plainTextColour, QRect(74, 114, 250, 20)))
    , m_openAfterLabel(makePlainLabel(this, QStringLiteral("Open each file once it is converted"),
          plainTextColour, QRect(54, 228, 250, 20)))
{
    setWindowTitle(QStringLiteral("Preferences"));
    setFixedSize(templateWidth, templateHeight);
    // paintEvent() fills the whole window itself.
    setAutoFillBackground(false);

    QLabel* heading = makePlainLabel(this, QStringLiteral("Advanced Options of Excel:"),
        headingColour, QRect(30, 18, 370, 24)); // 1042
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    makePlainLabel(this, QStringLiteral("Output Format Style:"), headingColour,
        QRect(30, 60, 300, 20)); // 1043
    makePlainLabel(
        this, QStringLiteral("Number Detection:"), headingColour, QRect(30, 160, 300, 20)); // 1044
    makePlainLabel(
        this, QStringLiteral("Thousands Separator"), plainTextColour, QRect(50, 190, 140, 22));

    applyComboBoxSkin(*m_separator);
    m_separator->addEntry(QStringLiteral("Separate By Comma(,)"), 0);
    m_separator->addEntry(QStringLiteral("Separate By Dot(.)"), 1);
    m_separator->addEntry(QStringLiteral("Automatic"), automaticEntry);
    // Sets place and width only; the height stays what the box has once its skin is applied.
    m_separator->setGeometry(190, 188, 210, m_separator->height());

    m_openAfter->move(30, 230);
    // Puts the button's right edge at x = 450 whatever its picture's width, in line with the end
    // of the lowest separator line.
    m_ok->move(templateWidth - 30 - m_ok->width(), 285);

    // Labels send no click signal of their own, so the dialog watches their mouse events.
    for (QLabel* label : {m_keepLabel, m_retainLabel, m_openAfterLabel}) {
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
    }
    connect(m_keep, &ImageButton::clicked, this, [this] { chooseStyle(true); });
    connect(m_retain, &ImageButton::clicked, this, [this] { chooseStyle(false); });
    connect(m_ok, &ImageButton::clicked, this, &Dlg_MoreSetting::onOK);
}

bool Dlg_MoreSetting::onInitDialog()
{
    SettingsFile::load(m_record);
    // Mapped case by case, so the order of the box's entries need not follow the values of
    // ThousandsMode. values() holds the reverse mapping, and the two must change together with the
    // entries added in the constructor.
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
    // Any style other than 0 shows as Retain Data Structure, and values() then gives 1: a stored 3
    // would be saved as 1 on OK. The open-after setting works likewise, with only 1 shown as
    // checked.
    chooseStyle(m_record.FormatStyle == 0);
    m_openAfter->setChecked(m_record.isopenfileafterconvert == 1);
    return true;
}

SettingsRecord Dlg_MoreSetting::values() const
{
    // Starts from the loaded record, so any field without a control here goes back to the file as
    // it was read.
    SettingsRecord record = m_record;
    record.FormatStyle = m_keep->isChecked() ? 0 : 1;
    const int separator = m_separator->currentIndex();
    // An index other than 0 or 1 counts as Automatic.
    record.ThousandSeparator = separator == 0
        ? ThousandsMode::Comma
        : (separator == 1 ? ThousandsMode::Dot : ThousandsMode::Automatic);
    record.isopenfileafterconvert = m_openAfter->isChecked() ? 1 : 0;
    return record;
}

// Sets both buttons on each call, so exactly one is checked afterwards, even when the user clicks
// the one already chosen.
void Dlg_MoreSetting::chooseStyle(bool keepFormatting)
{
    m_keep->setChecked(keepFormatting);
    m_retain->setChecked(!keepFormatting);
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
    // Comes after the save, because the main window takes its settings from the file and not from
    // this dialog.
    if (m_main) {
        m_main->reloadPreferences();
    }
    endDialog(Accepted);
}

bool Dlg_MoreSetting::eventFilter(QObject* watched, QEvent* event)
{
    // The type is tested first, since the cast to QMouseEvent is valid only for a mouse event.
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == m_keepLabel) {
            chooseStyle(true);
        } else if (watched == m_retainLabel) {
            chooseStyle(false);
        } else if (watched == m_openAfterLabel) {
            toggleOpenAfterConvert();
        } else {
            return Dialog::eventFilter(watched, event);
        }
        // Marks the release as handled, so the label does not get it as well; events not acted on
        // here go to the base class.
        return true;
    }
    return Dialog::eventFilter(watched, event);
}

void Dlg_MoreSetting::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Painted before the child widgets, which draw over it. The lines at y = 50 and 150 set the
    // heading, the format style and the number options apart; the one at 270 divides the options
    // from OK.
    painter.fillRect(rect(), Qt::white);
    painter.setPen(separatorColour);
    painter.drawLine(30, 50, 400, 50);
    painter.drawLine(30, 150, 400, 150);
    painter.drawLine(30, 270, 450, 270);
}

} // namespace sw
