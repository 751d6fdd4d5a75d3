#pragma once

#include "app/PdfProber.h"

#include <QString>

class QWidget;

namespace sw {

// The checks a file passes before it becomes a task: it opens, starts with "%PDF", and opens
// as a PDF (asking for its password when it needs one). Each refusal shows its message box
// except a file shorter than four bytes, which is refused silently. A file that cannot be
// opened or read for any other reason ends the batch it belongs to, after a message.
class TaskFileCheck {
public:
    enum class Outcome { Accepted, Refused, BatchEnds };

    struct Result {
        Outcome outcome = Outcome::Refused;
        QString fileName; // the part after the last '/'
        QString sizeText;
        QString pageCountText;
        QString password;
    };

    TaskFileCheck(PdfProber prober, PasswordPrompter prompter);

    Result check(QWidget* owner, const QString& path) const;

    // "%.1lf MB" of the size in mebibytes above 1024 bytes, else "%.1ld KB" of whole kibibytes.
    static QString sizeText(long long bytes);

private:
    PdfProber m_prober;
    PasswordPrompter m_prompter;
};

} // namespace sw
