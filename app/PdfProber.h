#pragma once

#include "convert/PdfProbe.h"

#include <QString>

#include <functional>
#include <string>

class QWidget;

namespace sw {

// Opens a PDF (UTF-8 path, password) to learn its page count: errorNone opened,
// errorEncrypted needs a password, any other value could not open it. The window uses
// probePdf unless told otherwise.
using PdfProber
    = std::function<PdfProbeResult(const std::string& path, const std::string& password)>;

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
