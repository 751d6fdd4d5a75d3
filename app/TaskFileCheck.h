#pragma once

#include "app/PdfProber.h"

#include <QString>

class QWidget;

namespace sw {

// The checks a file passes before it becomes a task: it opens, starts with "%PDF", and opens
// as a PDF (asking for its password when it needs one). Each refusal shows a message box that
// names the file and says why, except for a file shorter than four bytes, which is refused
// silently. A file that cannot be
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

private:
    PdfProber m_prober;
    PasswordPrompter m_prompter;
};

} // namespace sw
