#include "app/TaskAdder.h"

#include "CListCtrlEx_SkinUI/CSkinListCtrl.h"
#include "app/CDlg_Option.h"
#include "app/TaskCells.h"
#include "app/TaskFileCheck.h"
#include "app/TaskTexts.h"
#include "convert/ConversionRun.h"
#include "convert/TaskStore.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/SpecialFolders.h"

#include <QFileInfo>

namespace sw {

TaskAdder::TaskAdder(
    QWidget* owner, CSkinListCtrl& list, PdfProber prober, PasswordPrompter prompter, Hooks hooks)
    : m_owner(owner)
    , m_list(list)
    , m_prober(std::move(prober))
    , m_prompter(std::move(prompter))
    , m_hooks(std::move(hooks))
{
}

TaskAdder::AddResult TaskAdder::addOneFile(const QString& path, int position, QString& reason)
{
    for (int row = 0; row < m_list.itemCount(); ++row) {
        if (m_list.itemText(row, TaskColumn::File).trimmed() == path) {
            reason = QStringLiteral("is already in the list.");
            return AddResult::Refused;
        }
    }
    const TaskFileCheck check(m_prober, m_prompter);
    const TaskFileCheck::Result file = check.check(m_owner, path);
    if (file.outcome == TaskFileCheck::Outcome::Cancelled) {
        return AddResult::Cancelled;
    }
    if (file.outcome != TaskFileCheck::Outcome::Accepted) {
        reason = file.reason;
        return AddResult::Refused;
    }

    const int taskId = m_hooks.nextTaskId();
    const int row = m_list.insertItem(position, file.fileName);
    m_list.setItemSelected(row, false);
    const QString cells[TaskColumn::Count] = {
        file.fileName,
        file.sizeText,
        file.pageCountText,
        TaskTexts::allPages,
        QString::fromLatin1(kIndicatorNone),
        CDlg_Option::formatValue(0),
        TaskCells::statusCell(TaskStatus::Ready),
        path,
        QString(),
        file.password,
        TaskTexts::allPages,
        QString::number(taskId),
    };
    for (int column = 0; column < TaskColumn::Count; ++column) {
        m_list.setItemText(row, column, cells[column]);
    }
    return AddResult::Added;
}

void TaskAdder::addFiles(const QStringList& paths, bool fromDrop)
{
    const bool outermost = !m_adding;
    m_adding = true;
    const int rowsBefore = m_list.itemCount();
    QList<QPair<QString, QString>> refused;
    for (const QString& path : paths) {
        QString reason;
        if (addOneFile(path, m_list.itemCount(), reason) == AddResult::Refused) {
            refused.append({path, reason});
        }
    }
    if (!refused.isEmpty()) {
        QString caption;
        const QString text = notAddedMessage(refused, caption);
        messageBox(m_owner, text, caption);
    }
    if (!fromDrop || !paths.isEmpty()) {
        m_hooks.batchAdded(rowsBefore);
    }
    if (!outermost) {
        return;
    }
    m_adding = false;
    if (!m_offered.isEmpty()) {
        offerFiles({});
    }
}

void TaskAdder::offerFiles(const QStringList& paths)
{
    if (!paths.isEmpty()) {
        m_offered.append(paths);
    }
    if (m_adding) {
        return;
    }
    while (!m_offered.isEmpty()) {
        addFiles(m_offered.takeFirst(), false);
    }
}

QString TaskAdder::notAddedMessage(const QList<QPair<QString, QString>>& refused, QString& caption)
{
    QStringList files;
    for (const auto& [path, reason] : refused) {
        files << path + '\n' + reason;
    }
    if (files.size() == 1) {
        caption = QStringLiteral("File Not Added");
        return files.front();
    }
    caption = QStringLiteral("Files Not Added");
    return QStringLiteral("%1 files were not added:\n\n").arg(files.size()) + files.join("\n\n");
}

void TaskAdder::runFileDialog()
{
    const QString start = !m_lastFolder.isEmpty() && QFileInfo(m_lastFolder).isDir()
        ? m_lastFolder
        : SpecialFolders::documents();
    const QStringList paths
        = FileDialogs::current().openFiles(m_owner, QStringLiteral("PDF Files (*.pdf)"), start);
    if (!paths.isEmpty()) {
        m_lastFolder = QFileInfo(paths.front()).absolutePath();
    }
    addFiles(paths, false);
}

} // namespace sw
