/*
 * Shows one task's preview and options and writes the user's changes straight into that task's
 * cells in the main window's list. The task is held by its id and looked up again for each write,
 * so rows may move or go in between. Data runs two ways: showTask() fills the controls from the
 * cells, and the control handlers write back through writeOption(), which also makes a finished
 * task Ready again. A page range lives in two cells, the text as typed and the range to convert.
 * The controls sit at fixed template places, and m_growth, the height gained or lost, goes to the
 * preview and moves the rest.
 */
#include "app/CDlg_Option.h"

#include "CListCtrlEx_SkinUI/CSkinComboBox.h"
#include "CListCtrlEx_SkinUI/CSkinListCtrl.h"
#include "app/CDlg_Main.h"
#include "app/DesktopOpening.h"
#include "app/DialogStyle.h"
#include "app/PathEdit.h"
#include "app/SkinButton.h"
#include "app/SkinPath.h"
#include "app/TaskCells.h"
#include "app/TaskTexts.h"
#include "convert/ConversionRun.h"
#include "convert/OutputFormat.h"
#include "convert/TaskStore.h"
#include "platform/FileDialogs.h"
#include "platform/ImageButton.h"
#include "platform/Shell.h"
#include "platform/SkinImage.h"
#include "platform/SpecialFolders.h"

#include <QDir>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <iterator>
#include <optional>
#include <string_view>

namespace sw {

namespace {

const QColor borderColour(216, 220, 224);
const QColor labelColour(4, 4, 4);
const QColor greyText(128, 128, 128);
const QColor selectedBackground(252, 252, 252);

// Where the template puts its controls (panel coordinates).
constexpr int margin = 16;
// The usable width between the two margins, 32 less than the panel's.
constexpr int inner = CDlg_Option::templateWidth - 2 * margin;
const QRect previewHeading(margin, 8, 150, 18); // 1023
// The preview is 16 pixels shorter than the template's, for the line under the range box that
// says why a range is refused.
const QRect previewFrameRect(margin, 30, inner, 128); // 1021
const QRect fileNameRect(margin, 164, inner, 17); // 1005
const QRect infoLineRect(margin, 181, inner, 17); // 1006
const QRect separatorRect(margin, 206, inner, 1); // 1030
const QRect optionsHeading(margin, 214, 150, 18); // 1024
const QRect formatLabel(margin, 240, 120, 16); // 1008
constexpr int formatBoxTop = 260; // 1010
const QRect pageRangeLabel(margin, 294, 100, 16); // 1025
const QRect hintRect(margin + 100, 294, inner - 100, 16); // 1020
constexpr int choiceTop = 316; // 1016, 1017
constexpr int pageRangeTop = 338; // 1013
// Fits between the range box, which ends at 338 + 24 = 362, and the folder label at 388, so a
// message covers neither.
const QRect rangeProblemRect(margin, 363, inner, 16);
// The lowest the preview may become; resizeEvent() turns it into the lower limit of m_growth.
constexpr int minimumPreviewHeight = 48;
const QRect folderLabel(margin, 388, 150, 16); // 1026
constexpr int folderTop = 408; // 1014
constexpr int folderButtonsTop = 440; // 1000, 1002
constexpr int editHeight = 24;

// The rule for invalid="true" goes by a dynamic property that showRangeValidity() sets, so the
// property's name has to be the same in both places.
const char* const editStyle = "QLineEdit { border: 1px solid #C5CDD6; border-radius: 3px;"
                              " padding: 0 5px; background: #FFFFFF; color: #2F3A45;"
                              " selection-background-color: #2B7DE9; }"
                              "QLineEdit:focus { border-color: #2B7DE9; }"
                              "QLineEdit[invalid=\"true\"] { border-color: #CC3333;"
                              " background: #FFF3F3; }"
                              "QLineEdit:disabled { background: #F6F7F9; color: #B4BCC6;"
                              " border-color: #E0E4E9; }";

// The type can be chosen so that the folder box can be a PathEdit with the same look. The parent
// owns the result. The size given here lasts, since placeOptions() only moves the boxes.
template <typename Edit = QLineEdit> Edit* makeEdit(QWidget* parent, const QRect& geometry)
{
    auto* edit = new Edit(parent);
    edit->setStyleSheet(QString::fromLatin1(editStyle));
    edit->setGeometry(geometry);
    return edit;
}

QString withTrailingSeparator(QString folder)
{
    // A folder that already ends in a slash is left alone, so D:/Out and D:/Out/ both give
    // D:/Out/.
    if (!folder.endsWith('/')) {
        folder += '/';
    }
    return folder;
}

// The folder itself when it is there, else its nearest parent that is (a folder the first
// run has not made yet); Documents when none is.
QString nearestFolder(const QString& folder)
{
    // An empty path is tested separately because QDir would take it for the current folder. If the
    // default Sheetwright folder has not been made yet, one step up gives Documents.
    QDir dir(folder);
    while (!folder.isEmpty() && !dir.exists() && !dir.isRoot() && dir.cdUp()) { }
    return !folder.isEmpty() && dir.exists() ? dir.absolutePath() : SpecialFolders::documents();
}

} // namespace

namespace {

// The format box's entries, in order: the outputs the window offers.
struct FormatEntry {
    // One row of the format box: what is converted to, the text shown and the icon's file name in
    // the combo box skin folder.
    OutputFormat format;
    const char* label;
    const char* icon;
};
// A position in this table is the entry number used as item data, by formatValue() and by
// formatEntryOf(). The workbook must stay first, as 0 is also the fallback.
constexpr FormatEntry kFormatEntries[] = {
    {OutputFormat::Workbook, "Excel workbook (.xlsx)", "xlsx.png"},
    // The .csv spreadsheet programs open with their columns: UTF-16 with tabs.
    {OutputFormat::Csv, "Tab-separated, UTF-16 (.csv)", "txt.png"},
    // The .csv of data tools (RFC 4180), as the command line's --csv utf8.
    {OutputFormat::Utf8Csv, "Comma-separated, UTF-8 (.csv)", "csv.png"},
};
constexpr int kFormatEntryCount = static_cast<int>(std::size(kFormatEntries));

// The entry of the format a Format cell names; 0 (the workbook) for one the box does not
// offer.
int formatEntryOf(const QString& cell)
{
    // Text that names no format gives an empty optional; the loop then does not start and the
    // result is 0.
    const std::optional<OutputFormat> format = formatOfTaskCell(cell.trimmed().toStdString());
    for (int entry = 0; format && entry < kFormatEntryCount; ++entry) {
        if (kFormatEntries[entry].format == *format) {
            return entry;
        }
    }
    return 0;
}

} // namespace

// The reverse of formatEntryOf(): gives the text that goes into a Format cell, or an empty string
// for an entry outside the table.
QString CDlg_Option::formatValue(int entry)
{
    if (entry < 0 || entry >= kFormatEntryCount) {
        return {};
    }
    const std::string_view cell = taskCellOf(kFormatEntries[entry].format);
    // A string_view need not end in a null character, so its length is passed along.
    return QString::fromLatin1(cell.data(), static_cast<qsizetype>(cell.size()));
}

// Fits the picture inside the frame, keeps its proportions and centres it. A frame of 206 by 104
// leaves 200 by 100 after the inset; a picture of 400 by 400 is scaled by the smaller of 0.25 and
// 0.5 to 100 by 100, 50 in from the left. Small pictures are enlarged the same way. An empty
// picture or frame gives an invalid rectangle, which paintEvent() does not draw.
QRect CDlg_Option::thumbnailPlacement(const QRect& frame, const QSize& picture)
{
    const QRect target = frame.adjusted(3, 2, -3, -2);
    const int w = picture.width(), h = picture.height();
    if (w <= 0 || h <= 0 || target.width() <= 0 || target.height() <= 0) {
        return {};
    }
    const int rw = target.width(), rh = target.height();
    const double scale = std::min(double(rh) / h, double(rw) / w);
    const int dw = static_cast<int>(w * scale);
    const int dh = static_cast<int>(h * scale);
    const int left = target.left() + (rw - dw) / 2;
    const int top = target.top() + (rh - dh) / 2;
    return QRect(left, top, dw, dh);
}

// Names the folder without making it; onReveal() creates it when it is first needed there.
QString CDlg_Option::defaultOutputFolder()
{
    return SpecialFolders::documents() + QStringLiteral("/Sheetwright");
}

CDlg_Option::CDlg_Option(CDlg_Main* mainWindow)
    : ChildDialog(mainWindow)
    , m_main(mainWindow)
    , m_format(new CSkinComboBox(this))
    , m_applyToAll(makeSkinButton(
          this, QStringLiteral("Res/Option/Apply to All/"), true, ImageButton::Mode::CheckBox))
    , m_allPages(makeSkinButton(
          this, QStringLiteral("Res/Option/All Pages/"), true, ImageButton::Mode::CheckBox))
    , m_custom(makeSkinButton(
          this, QStringLiteral("Res/Option/Custom/"), true, ImageButton::Mode::CheckBox))
    , m_browse(
          makeSkinButton(this, QStringLiteral("Res/Option/Brown/"), true, ImageButton::Mode::Push))
    , m_reveal(
          makeSkinButton(this, QStringLiteral("Res/Option/Reveal/"), true, ImageButton::Mode::Push))
    , m_preferences(makeSkinButton(
          this, QStringLiteral("Res/Option/Preference/"), true, ImageButton::Mode::Push))
    , m_pageRange(makeEdit(this, QRect(margin, pageRangeTop, inner, editHeight)))
    , m_outputFolder(makeEdit<PathEdit>(this, QRect(margin, folderTop, inner, editHeight)))
    , m_eye(SkinImage::load(SkinPath::of("Res/NoItemUI/default_eye.png")))
{
    setDragsWindow(true);
    // The main window reads this width for its layout, for its two minimum sizes and for the
    // amount it grows or shrinks by.
    resize(templateWidth, height());

    // The skin comes before placeOptions(), which keeps whatever height the box has by then.
    applyComboBoxSkin(*m_format);
    const QString& box = comboBoxSkinFolder;
    for (int entry = 0; entry < kFormatEntryCount; ++entry) {
        m_format->setEntryIcon(entry, box + QString::fromLatin1(kFormatEntries[entry].icon));
        // The entry number is stored as item data, so the handlers get from a box index back to
        // the table through itemData().
        m_format->addEntry(QString::fromLatin1(kFormatEntries[entry].label), entry);
    }
    m_format->setCurrentIndex(0);
    m_allPages->setChecked(true);
    // Called directly so that the controls have their places before the first resize event.
    placeOptions();

    m_pageRange->setText(QStringLiteral("1"));
    m_pageRange->setPlaceholderText(QStringLiteral("1,5,3-12"));
    m_outputFolder->setText(defaultOutputFolder());

    // activated is sent for the user's choice and not for setCurrentIndex(), so showing a task
    // does not write its format back.
    connect(m_format, &QComboBox::activated, this, &CDlg_Option::onFormatChosen);
    connect(m_applyToAll, &ImageButton::clicked, this, &CDlg_Option::onApplyToAll);
    connect(m_allPages, &ImageButton::clicked, this, &CDlg_Option::onAllPages);
    connect(m_custom, &ImageButton::clicked, this, &CDlg_Option::onCustom);
    // textEdited leaves out setText() for the same reason: filling the box from a task must not
    // count as typing, which would switch the choice to Custom.
    connect(m_pageRange, &QLineEdit::textEdited, this, &CDlg_Option::onPageRangeEdited);
    connect(m_browse, &ImageButton::clicked, this, &CDlg_Option::onBrowse);
    connect(m_reveal, &ImageButton::clicked, this, &CDlg_Option::onReveal);
    connect(m_preferences, &ImageButton::clicked, this, &CDlg_Option::preferencesRequested);
    applyBackground();
}

// ---------------------------------------------------------------- what the main window sets

void CDlg_Option::setFileName(const QString& text)
{
    m_fileName = text;
    update();
}

void CDlg_Option::setInfoLine(const QString& text)
{
    m_infoLine = text;
    update();
}

void CDlg_Option::setNothingSelected(bool nothingSelected)
{
    m_nothingSelected = nothingSelected;
    // The buttons paint their own background, so they have to change colour along with the panel.
    applyBackground();
    update();
}

void CDlg_Option::setFormatSelection(int entry)
{
    // An entry past the end of the box falls back to the first.
    m_format->setCurrentIndex(entry < m_format->count() ? entry : 0);
}

int CDlg_Option::formatSelection() const
{
    return m_format->currentIndex();
}

// Makes the two check boxes act as one choice. Both are set on each call, so exactly one is
// checked even after a click on the one already chosen.
void CDlg_Option::setChoice(bool allPages)
{
    m_allPages->setChecked(allPages);
    m_custom->setChecked(!allPages);
}

void CDlg_Option::setPageRangeChoice(bool allPages, const QString& rangeText)
{
    setChoice(allPages);
    m_pageRange->setText(rangeText);
    // taskRow() goes by m_taskId, so the task must be set before this is called, as showTask()
    // does; otherwise the range would be judged by another document's page count.
    const int pageCount = m_main->taskList().itemText(taskRow(), TaskColumn::PageCount).toInt();
    // Worked out even when all pages are chosen; showRangeValidity() displays it under Custom
    // alone.
    m_rangeProblem = TaskTexts::pageRangeProblem(rangeText.trimmed(), pageCount);
    showRangeValidity();
}

bool CDlg_Option::isAllPagesChecked() const
{
    return m_allPages->isChecked();
}

bool CDlg_Option::isCustomChecked() const
{
    return m_custom->isChecked();
}

QString CDlg_Option::pageRangeText() const
{
    return m_pageRange->text();
}

QString CDlg_Option::outputFolder() const
{
    return m_outputFolder->text();
}

void CDlg_Option::setOutputFolder(const QString& folder)
{
    m_outputFolder->setText(folder);
}

void CDlg_Option::setTaskControlsEnabled(bool enabled)
{
    for (QWidget* control : std::initializer_list<QWidget*> {m_format, m_applyToAll, m_allPages,
             m_custom, m_pageRange, m_outputFolder, m_browse, m_reveal, m_preferences}) {
        control->setEnabled(enabled);
    }
}

// Returns the options to their starting state after all tasks are removed. The picture is not
// touched here; showNoTask() drops it once the list is found empty.
void CDlg_Option::reset()
{
    // With no id, taskRow() gives -1 and writeOption() ignores it, so nothing done in the panel
    // can reach a row.
    m_taskId.clear();
    m_rangeProblem.clear();
    showRangeValidity();
    m_pageRange->setText(QStringLiteral("1"));
    // setTaskControlsEnabled(true) switches the box on again when the next tasks arrive.
    m_pageRange->setEnabled(false);
    m_format->setCurrentIndex(0);
    m_fileName.clear();
    m_infoLine.clear();
    m_applyToAll->setChecked(false);
    setChoice(true);
    update();
}

void CDlg_Option::setThumbnail(const QImage& picture, const QRect& target)
{
    m_thumbnail = picture;
    m_thumbnailRect = target;
    update();
}

void CDlg_Option::showRendered(std::uint64_t, const QString& path, const QImage& picture)
{
    // The task shown may have changed, or gone, while its page was rendered.
    const int row = taskRow();
    // Results are matched by path and not by request number, so a page also suits a second task
    // for the same file. A null picture is ignored and leaves the current one standing.
    if (picture.isNull() || row < 0 || m_main->taskList().itemText(row, TaskColumn::File) != path) {
        return;
    }
    setThumbnail(picture, thumbnailPlacement(previewFrame(), picture.size()));
    // Recorded with the picture so that showTask() can keep it when the next task chosen has the
    // same file.
    m_thumbnailPath = path;
}

void CDlg_Option::showNoTask()
{
    setNothingSelected(true);
    setFileName(QString());
    setInfoLine(QString());
    dropThumbnail();
}

void CDlg_Option::dropThumbnail()
{
    // The path goes with the picture, as it stands for the file whose page is held.
    m_thumbnailPath.clear();
    m_thumbnail = QImage();
    m_thumbnailRect = QRect();
    update();
}

QRect CDlg_Option::previewFrame() const
{
    // Only the height changes: in a panel 40 taller than the template, the frame is 168 high
    // instead of 128.
    return previewFrameRect.adjusted(0, 0, 0, m_growth);
}

QRect CDlg_Option::belowPreview(const QRect& templateRect) const
{
    // What lies below the preview moves by the same amount but keeps its size, so the gaps between
    // the rows stay as they are in the template.
    return templateRect.translated(0, m_growth);
}

void CDlg_Option::placeOptions()
{
    const int dy = m_growth;
    m_format->setGeometry(margin, formatBoxTop + dy, inner, m_format->height());
    // Centres the button on its label. The label covers 240 to 255 and QRect::center() rounds down
    // to 247, so a button 16 high lands at 247 - 8 + 1 = 240, level with the label.
    m_applyToAll->move(margin + inner - m_applyToAll->width(),
        formatLabel.center().y() + dy - m_applyToAll->height() / 2 + 1);
    m_allPages->move(margin, choiceTop + dy);
    m_custom->move(margin + 96, choiceTop + dy);
    m_pageRange->move(margin, pageRangeTop + dy);
    m_outputFolder->move(margin, folderTop + dy);
    // Reveal is placed first from the right margin, because Browse takes its position from it, 8
    // pixels to the left.
    m_reveal->move(margin + inner - m_reveal->width(), folderButtonsTop + dy);
    m_browse->move(m_reveal->x() - 8 - m_browse->width(), folderButtonsTop + dy);
    m_preferences->move(width() - 10 - m_preferences->width(),
        optionsHeading.center().y() + dy - m_preferences->height() / 2 + 1);
}

// ---------------------------------------------------------------- the shown task

void CDlg_Option::showTask(int row)
{
    CSkinListCtrl& list = m_main->taskList();
    // The id is kept and not the row, because deleting a task above this one changes its row
    // number.
    m_taskId = list.itemText(row, TaskColumn::taskid);
    // Another file's page never shows under this one's name, not even until its own comes.
    if (list.itemText(row, TaskColumn::File) != m_thumbnailPath) {
        dropThumbnail();
    }
    setFileName(list.itemText(row, TaskColumn::FileName));
    setInfoLine(TaskTexts::infoLine(
        list.itemText(row, TaskColumn::PageCount), list.itemText(row, TaskColumn::FileSize)));
    // The choice is what the task converts; the box keeps its last typed range.
    const QString typed = list.itemText(row, TaskColumn::pagerangelegal);
    // When the typed cell holds the all-pages text the box is left empty, and onCustom() then
    // proposes a range.
    setPageRangeChoice(list.itemText(row, TaskColumn::PageRange) == TaskTexts::allPages,
        typed == TaskTexts::allPages ? QString() : typed);
    setFormatSelection(formatEntryOf(list.itemText(row, TaskColumn::Format)));
}

// Searches the list anew each time, so the answer is right after deletions. It is -1 when no task
// is shown or the shown one has gone, and callers have to allow for that.
int CDlg_Option::taskRow() const
{
    if (m_taskId.isEmpty()) {
        return -1;
    }
    const CSkinListCtrl& list = m_main->taskList();
    for (int row = 0; row < list.itemCount(); ++row) {
        if (list.itemText(row, TaskColumn::taskid) == m_taskId) {
            return row;
        }
    }
    return -1;
}

void CDlg_Option::writeOption(int row, int column, const QString& text)
{
    CSkinListCtrl& list = m_main->taskList();
    // Choosing the value a task already has changes nothing, so a finished task keeps its result.
    // The row is tested first, which lets callers pass taskRow() unchecked.
    if (row < 0 || list.itemText(row, column) == text) {
        return;
    }
    list.setItemText(row, column, text);
    const TaskStatus status = TaskCells::status(list, row);
    // A finished task no longer matches its options, so it goes back to Ready and loses its
    // reason, indicator and output path. A task that is Converting gets the new text but keeps its
    // status.
    if (status != TaskStatus::Ready && status != TaskStatus::Converting) {
        TaskCells::setStatus(list, row, TaskStatus::Ready);
        list.setItemText(row, TaskColumn::Reason, QString());
        list.setItemText(row, TaskColumn::Indicator, QString::fromLatin1(kIndicatorNone));
        list.setItemText(row, TaskColumn::File_dst, QString());
    }
}

void CDlg_Option::writeFormatToAllRows(const QString& value)
{
    CSkinListCtrl& list = m_main->taskList();
    for (int row = 0; row < list.itemCount(); ++row) {
        // Going through writeOption() spares rows that already have the format: of three finished
        // tasks, two of them with this value, one becomes Ready again.
        writeOption(row, TaskColumn::Format, value);
    }
}

void CDlg_Option::onFormatChosen(int entry)
{
    if (entry < 0) {
        return;
    }
    // Turns the box index into the stored entry number and that into the cell text, which all rows
    // or just the shown task then receive.
    const QString value = formatValue(m_format->itemData(entry).toInt());
    if (m_applyToAll->isChecked()) {
        writeFormatToAllRows(value);
    } else {
        writeOption(taskRow(), TaskColumn::Format, value);
    }
    m_main->taskList().update();
}

void CDlg_Option::onApplyToAll()
{
    const int entry = m_format->currentIndex();
    // Ticking the box applies the current format to the whole list at once. Unticking it changes
    // no cell; later choices then go to the shown task alone.
    if (m_applyToAll->isChecked() && entry >= 0) {
        writeFormatToAllRows(formatValue(m_format->itemData(entry).toInt()));
        m_main->taskList().update();
    }
}

void CDlg_Option::onAllPages()
{
    setChoice(true);
    // Writes the range to convert but not the typed one, so the user's text is still there on a
    // return to Custom.
    writeOption(taskRow(), TaskColumn::PageRange, TaskTexts::allPages);
    // m_rangeProblem may still be set, but with all pages chosen it no longer counts, so the red
    // mark goes.
    showRangeValidity();
    m_main->taskList().update();
}

void CDlg_Option::onCustom()
{
    setChoice(false);
    const int row = taskRow();
    // A range to start from: every page, which the user then narrows.
    if (m_pageRange->text().trimmed().isEmpty() && row >= 0) {
        const int pages = m_main->taskList().itemText(row, TaskColumn::PageCount).toInt();
        // A document of 12 pages gives 1-12. One page, or a count that does not read as a number,
        // gives 1.
        m_pageRange->setText(pages > 1 ? QStringLiteral("1-%1").arg(pages) : QStringLiteral("1"));
    }
    // setText() sends no textEdited, so a proposed range has to be written to the task here.
    writeTypedRange();
    // The keyboard focus moves to the box with its text selected, so that typing replaces the
    // proposed range.
    if (m_pageRange->isEnabled()) {
        m_pageRange->setFocus(Qt::OtherFocusReason);
        m_pageRange->selectAll();
    }
}

void CDlg_Option::onPageRangeEdited()
{
    // Typing a range chooses it.
    if (isAllPagesChecked()) {
        // The choice is switched before the range is written, because showRangeValidity() flags a
        // problem only under Custom.
        setChoice(false);
    }
    writeTypedRange();
}

// Checks the text against the shown task's page count and stores it twice. The typed cell takes it
// as it is, so showTask() can bring back even a refused range; the PageRange cell takes it only if
// there is no problem, and errorPage otherwise. With no task shown, both writes are ignored.
void CDlg_Option::writeTypedRange()
{
    const QString text = m_pageRange->text().trimmed();
    const int row = taskRow();
    const int pageCount = m_main->taskList().itemText(row, TaskColumn::PageCount).toInt();
    m_rangeProblem = TaskTexts::pageRangeProblem(text, pageCount);
    writeOption(row, TaskColumn::pagerangelegal, text);
    writeOption(row, TaskColumn::PageRange, m_rangeProblem.isEmpty() ? text : TaskTexts::errorPage);
    showRangeValidity();
    m_main->taskList().update();
}

// Brings the tooltip, the red line below the box and the box's own look in step with
// m_rangeProblem and the choice. Callers must have set both beforehand.
void CDlg_Option::showRangeValidity()
{
    const bool flagged = isCustomChecked() && !m_rangeProblem.isEmpty();
    // The two-argument arg() fills both places in one pass, so a typed %2 is shown as text and not
    // replaced by the problem.
    m_pageRange->setToolTip(flagged
            ? QStringLiteral("Page range %1: %2. Type pages and spans such as 1,5,3-12.")
                  .arg(m_pageRange->text().trimmed(), m_rangeProblem)
            : QStringLiteral("Pages and spans such as 1,5,3-12"));
    update(belowPreview(rangeProblemRect));
    // Runs on each keystroke, so the style is applied again only when the flag changes. A property
    // not set yet reads as false.
    if (m_pageRange->property("invalid").toBool() != flagged) {
        m_pageRange->setProperty("invalid", flagged);
        // The style sheet reads the property when the style is applied again.
        m_pageRange->style()->unpolish(m_pageRange);
        m_pageRange->style()->polish(m_pageRange);
    }
}

// ---------------------------------------------------------------- folder buttons

void CDlg_Option::onBrowse()
{
    const std::optional<QString> folder
        = FileDialogs::current().pickFolder(this, QStringLiteral("Choose the Output Folder"),
            nearestFolder(m_outputFolder->text().trimmed()));
    // No folder, or an empty one, leaves the box as it was.
    if (folder && !folder->isEmpty()) {
        m_outputFolder->setText(withTrailingSeparator(*folder));
    }
}

void CDlg_Option::onReveal()
{
    const QString folder = withTrailingSeparator(m_outputFolder->text());
    // The folder may not exist before the first conversion, so it is created, parents included,
    // before it is opened.
    QDir().mkpath(folder);
    DesktopOpening::openFolder(this, folder);
}

// ---------------------------------------------------------------- painting and layout

void CDlg_Option::applyBackground()
{
    // Has to be the same choice of colour as the fill in paintEvent(), or the buttons would stand
    // out as patches.
    const QColor background = m_nothingSelected
        ? palette().color(QPalette::Active, QPalette::Button)
        : selectedBackground;
    for (ImageButton* button :
        {m_applyToAll, m_allPages, m_custom, m_browse, m_reveal, m_preferences}) {
        button->setBackgroundColor(background);
    }
}

// Works out m_growth as the height beyond the template's, but not below 48 - 128 = -80. A panel
// 100 lower than the template therefore gets -80, and the preview stops shrinking at 48.
void CDlg_Option::resizeEvent(QResizeEvent*)
{
    // A taller window gives the preview the room, a lower one (a small screen) takes it from
    // the preview; the options keep their places below it.
    m_growth
        = std::max(minimumPreviewHeight - previewFrameRect.height(), height() - templateHeight);
    placeOptions();
    if (!m_thumbnail.isNull()) {
        // The picture's place was worked out for the old frame, so it is fitted again.
        m_thumbnailRect = thumbnailPlacement(previewFrame(), m_thumbnail.size());
    }
}

void CDlg_Option::closeEvent(QCloseEvent* event)
{
    dropThumbnail();
    ChildDialog::closeEvent(event);
}

// Paints what is not a control, from back to front: background, labels, lines, preview frame, eye
// and page. Whatever sits below the preview goes through belowPreview(), so the text moves with
// the controls that placeOptions() puts beside it.
void CDlg_Option::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(),
        m_nothingSelected ? palette().color(QPalette::Active, QPalette::Button)
                          : selectedBackground);

    QFont heading = font();
    heading.setBold(true);
    painter.setFont(heading);
    painter.setPen(labelColour);
    const int labelFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    painter.drawText(previewHeading, labelFlags, QStringLiteral("Preview"));
    painter.drawText(belowPreview(optionsHeading), labelFlags, QStringLiteral("Options"));
    // Back from the bold heading font, which also makes the painter agree with the metrics taken
    // from font() below.
    painter.setFont(font());
    painter.drawText(belowPreview(formatLabel), labelFlags, QStringLiteral("Output Format:"));
    painter.drawText(belowPreview(pageRangeLabel), labelFlags, QStringLiteral("Page Range:"));
    painter.drawText(belowPreview(folderLabel), labelFlags, QStringLiteral("Output Directory:"));
    painter.setPen(greyText);
    painter.drawText(belowPreview(hintRect), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
        QStringLiteral("E.g. 1,5,3-12"));

    const QFontMetrics metrics(font());
    // The same condition as in showRangeValidity(), so the message and the red box appear and go
    // together.
    if (isCustomChecked() && !m_rangeProblem.isEmpty()) {
        painter.setPen(QColor(204, 51, 51));
        painter.drawText(belowPreview(rangeProblemRect), labelFlags,
            metrics.elidedText(m_rangeProblem, Qt::ElideRight, rangeProblemRect.width()));
        // The file name and the information line that follow are drawn in grey as well.
        painter.setPen(greyText);
    }
    painter.drawText(belowPreview(fileNameRect), labelFlags,
        metrics.elidedText(m_fileName, Qt::ElideRight, fileNameRect.width()));
    painter.drawText(belowPreview(infoLineRect), labelFlags,
        metrics.elidedText(m_infoLine, Qt::ElideRight, infoLineRect.width()));

    painter.setPen(borderColour);
    painter.drawLine(0, 0, 0, height() - 1);
    painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
    const QRect separator = belowPreview(separatorRect);
    painter.drawLine(separator.left(), separator.top(), separator.right(), separator.top());

    const QRect frame = previewFrame();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(200, 200, 200), 2));
    painter.setBrush(m_nothingSelected ? QColor(227, 227, 227) : QColor(245, 245, 245));
    // A pen 2 wide reaches 1 pixel to either side of its path, so the path is moved in by 1 to
    // keep the stroke inside the frame.
    painter.drawRoundedRect(QRectF(frame).adjusted(1, 1, -1, -1), 5.5, 5.5);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QRect inside = frame.adjusted(3, 3, -3, -3);
    if (!m_eye.isNull()) {
        // Drawn at a point, an image takes its logical size, which differs from its pixel size on
        // a scaled display; half of the logical size therefore centres it.
        painter.drawImage(inside.center()
                - QPoint(SkinImage::logicalSize(m_eye).width() / 2,
                    SkinImage::logicalSize(m_eye).height() / 2),
            m_eye);
    }
    // The page is painted over the eye, which is what the user sees until a picture has arrived.
    if (!m_thumbnail.isNull() && m_thumbnailRect.isValid()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(m_thumbnailRect, m_thumbnail);
    }
}

} // namespace sw
