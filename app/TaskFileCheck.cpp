/*
 * Decides whether a file may become a task, going from cheap checks to costly ones: open, file
 * type, first four bytes, then the PDF probe and, for an encrypted file, the password prompt. The
 * first check that fails ends the call. Result starts as Refused, so a plain early return refuses
 * this file alone, while BatchEnds has to be set explicitly.
 */
#include "app/TaskFileCheck.h"

#include "app/TaskTexts.h"
#include "platform/MessageBoxes.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sw {

namespace {

// Owns the descriptor and closes it on every return path of check(); a negative value from a
// failed open is left alone.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd)
        : m_fd(fd)
    {
    }
    ~FileDescriptor()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

const QString notAddedCaption = QStringLiteral("File Not Added");

QString accessDeniedText(const QString& path)
{
    return path + QStringLiteral("\ncannot be opened: you do not have permission to read it.");
}

QString folderText(const QString& path)
{
    return path + QStringLiteral("\nis a folder, not a PDF file.");
}

QString fileErrorText(const QString& path, int error)
{
    return path + QStringLiteral("\ncannot be read: ")
        + QString::fromLocal8Bit(std::strerror(error)) + '.';
}

} // namespace

TaskFileCheck::TaskFileCheck(PdfProber prober, PasswordPrompter prompter)
    : m_prober(std::move(prober))
    , m_prompter(std::move(prompter))
{
}

TaskFileCheck::Result TaskFileCheck::check(QWidget* owner, const QString& path) const
{
    Result result;
    const QByteArray name = QFile::encodeName(path);
    // Non-blocking, so that a pipe or device offered by mistake cannot hang the window.
    FileDescriptor file(::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.get() < 0) {
        // Saved first, because building the text and showing the box can change errno.
        const int error = errno;
        if (error == EACCES || error == EPERM) {
            messageBox(owner, accessDeniedText(path), notAddedCaption);
            return result;
        }
        messageBox(owner, fileErrorText(path, error), notAddedCaption);
        result.outcome = Outcome::BatchEnds;
        return result;
    }
    struct stat info { };
    if (::fstat(file.get(), &info) != 0) {
        messageBox(owner, fileErrorText(path, errno), notAddedCaption);
        result.outcome = Outcome::BatchEnds;
        return result;
    }
    // A folder opens for reading without error, so it has to be caught here; the read below would
    // fail on it and end the batch.
    if (S_ISDIR(info.st_mode)) {
        messageBox(owner, folderText(path), notAddedCaption);
        return result;
    }
    char head[4];
    ssize_t got = 0;
    // read() may deliver fewer bytes than asked or be interrupted, so it is repeated until four
    // are in. End of file, or a pipe with no data ready (EAGAIN), leaves the loop with fewer.
    while (got < 4) {
        const ssize_t step = ::read(file.get(), head + got, 4 - got);
        if (step < 0 && errno == EINTR) {
            continue;
        }
        if (step < 0 && errno != EAGAIN) {
            messageBox(owner, fileErrorText(path, errno), notAddedCaption);
            result.outcome = Outcome::BatchEnds;
            return result;
        }
        if (step <= 0) {
            break;
        }
        got += step;
    }
    if (got < 4) {
        return result;
    }
    if (std::memcmp(head, "%PDF", 4) != 0) {
        messageBox(owner,
            path + QStringLiteral("\nis not a PDF file (it does not start with \u201C%PDF\u201D)."),
            notAddedCaption);
        return result;
    }
    // Filled in before the probe because the password prompt is given both texts.
    result.sizeText = TaskTexts::sizeText(info.st_size);
    result.fileName = path.section('/', -1);

    // The first probe uses an empty password; errorEncrypted is what leads to the prompt. Without
    // a prompter, or when the user cancels, the file stays Refused with no message from here.
    const PdfProbeResult answer = m_prober(path.toStdString(), std::string());
    if (answer.errorCode == PdfError::errorEncrypted) {
        if (!m_prompter) {
            return result;
        }
        const PasswordAnswer typed = m_prompter(owner, path, result.fileName, result.sizeText);
        if (!typed.confirmed) {
            return result;
        }
        result.pageCountText = typed.pageCountText;
        result.password = typed.password;
    } else {
        result.pageCountText = QString::number(answer.pageCount);
    }
    result.outcome = Outcome::Accepted;
    return result;
}

} // namespace sw
