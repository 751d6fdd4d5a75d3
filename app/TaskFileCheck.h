#pragma once

#include "app/PdfProber.h"

#include <QString>

class QWidget;

namespace sw {

// The checks a file passes before it becomes a task: it can be read, starts with "%PDF", and
// opens as a PDF with at least one page (asking for its password when it needs one). A file
// that fails says why in a sentence that follows its path ("is not a PDF file ..."); the
// caller tells the user. Shows nothing itself but the password prompt.
class TaskFileCheck {
public:
    // Cancelled: the user cancelled the password prompt (nothing to tell).
    enum class Outcome { Accepted, Refused, Cancelled };

    struct Result {
        Outcome outcome = Outcome::Refused;
        QString reason; // when refused: "is not a PDF file (...).", "cannot be read: ..."
        QString fileName; // the part after the last '/'
        QString sizeText;
        QString pageCountText;
        QString password;
    };

    TaskFileCheck(PdfProber prober, PasswordPrompter prompter);

    Result check(QWidget* owner, const QString& path) const;

private:
    PdfProber m_prober;
    PasswordPrompter m_prompter;
};

} // namespace sw
