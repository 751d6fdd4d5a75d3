#pragma once

#include "platform/ChildDialog.h"

#include <QImage>
#include <QString>

namespace sw {

class CSkinComboBox;

// The options panel on the right of the main window: the preview frame with the selected
// file's name and page count, and the output format of the selected task. It holds what the
// main window hands it for display (file name, info line, page-range choice) and nothing of
// the tasks themselves.
class CDlg_Option : public ChildDialog {
    Q_OBJECT
public:
    static constexpr int templateWidth = 249;
    // Values written into a task's Format column for entries 0 to 3.
    static QString formatValue(int entry);

    explicit CDlg_Option(QWidget* parent);

    void setFileName(const QString& text);
    void setInfoLine(const QString& text);
    const QString& fileName() const { return m_fileName; }
    const QString& infoLine() const { return m_infoLine; }
    void setNothingSelected(bool nothingSelected);
    bool isNothingSelected() const { return m_nothingSelected; }

    void setFormatSelection(int entry);
    int formatSelection() const;
    CSkinComboBox* formatBox() const { return m_format; }

    // "All Pages" or "Custom" with its range text.
    void setPageRangeChoice(bool allPages, const QString& customText);
    bool isAllPagesChecked() const { return m_allPages; }
    bool isCustomChecked() const { return !m_allPages; }
    const QString& pageRangeText() const { return m_pageRangeText; }

    void setTaskControlsEnabled(bool enabled);
    // Back to the state of an empty list: format entry 0, "All Pages", range "1".
    void reset();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect previewFrame() const;

    CSkinComboBox* m_format;
    QImage m_eye;
    QString m_fileName;
    QString m_infoLine;
    QString m_pageRangeText = QStringLiteral("1");
    bool m_nothingSelected = true;
    bool m_allPages = true;
};

} // namespace sw
