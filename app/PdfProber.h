#pragma once

#include <QString>

#include <functional>
#include <string>

class QWidget;

namespace sw {

// What opening a PDF told the window: errorCode 0 opened, 4 needs a password, any other
// value could not open it; pageCount is meaningful when it opened.
struct PdfProbeAnswer {
    int errorCode = 0;
    int pageCount = 0;
};

// Opens a PDF (UTF-8 path, password) to learn its page count.
using PdfProber
    = std::function<PdfProbeAnswer(const std::string& path, const std::string& password)>;

// The password prompt's answer: whether the user confirmed, the password typed and the page
// count text of the opened document.
struct PasswordAnswer {
    bool confirmed = false;
    QString password;
    QString pageCountText;
};

// Asks for the password of an encrypted PDF being added (path, file name, size text).
using PasswordPrompter = std::function<PasswordAnswer(
    QWidget* owner, const QString& path, const QString& fileName, const QString& sizeText)>;

} // namespace sw
