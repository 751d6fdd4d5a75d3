#include "app/TaskFileCheck.h"

#include "app/TaskTexts.h"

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

TaskFileCheck::Result refused(const QString& reason)
{
    TaskFileCheck::Result result;
    result.reason = reason;
    return result;
}

TaskFileCheck::Result readError(int error)
{
    if (error == EACCES || error == EPERM) {
        return refused(QStringLiteral("cannot be opened: you do not have permission to read it."));
    }
    return refused(
        QStringLiteral("cannot be read: ") + QString::fromLocal8Bit(std::strerror(error)) + '.');
}

// Why an opened PDF cannot become a task; "" when it can.
QString documentProblem(const std::string& path, const PdfProbeResult& answer, bool passwordGiven)
{
    if (answer.errorCode != PdfError::errorNone) {
        return QStringLiteral("cannot be opened: ")
            + QString::fromStdString(openFailureReason(path, answer.errorCode, passwordGiven))
            + '.';
    }
    if (answer.pageCount <= 0) {
        return QStringLiteral("has no pages.");
    }
    return {};
}

} // namespace

TaskFileCheck::TaskFileCheck(PdfProber prober, PasswordPrompter prompter)
    : m_prober(std::move(prober))
    , m_prompter(std::move(prompter))
{
}

TaskFileCheck::Result TaskFileCheck::check(QWidget* owner, const QString& path) const
{
    const QByteArray name = QFile::encodeName(path);
    // Non-blocking, so that a pipe or device offered by mistake cannot hang the window.
    FileDescriptor file(::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.get() < 0) {
        return readError(errno);
    }
    struct stat info { };
    if (::fstat(file.get(), &info) != 0) {
        return readError(errno);
    }
    if (S_ISDIR(info.st_mode)) {
        return refused(QStringLiteral("is a folder, not a PDF file."));
    }
    char head[4];
    ssize_t got = 0;
    while (got < 4) {
        const ssize_t step = ::read(file.get(), head + got, static_cast<size_t>(4 - got));
        if (step < 0 && errno == EINTR) {
            continue;
        }
        if (step < 0 && errno != EAGAIN) {
            return readError(errno);
        }
        if (step <= 0) {
            break;
        }
        got += step;
    }
    if (got == 0 && S_ISREG(info.st_mode) && info.st_size == 0) {
        return refused(QStringLiteral("is empty, not a PDF file."));
    }
    // A file too short to hold "%PDF" is no PDF either.
    if (got < 4 || std::memcmp(head, "%PDF", 4) != 0) {
        return refused(
            QStringLiteral("is not a PDF file (it does not start with \u201C%PDF\u201D)."));
    }
    Result result;
    result.sizeText = TaskTexts::sizeText(info.st_size);
    result.fileName = path.section('/', -1);

    const std::string utf8Path = path.toStdString();
    const PdfProbeResult answer = m_prober(utf8Path, std::string());
    if (answer.errorCode == PdfError::errorEncrypted && m_prompter) {
        const PasswordAnswer typed = m_prompter(owner, path, result.fileName, result.sizeText);
        if (!typed.confirmed) {
            result.outcome = Outcome::Cancelled;
            return result;
        }
        result.pageCountText = typed.pageCountText;
        result.password = typed.password;
        if (result.pageCountText.toInt() <= 0) {
            // The password opened it, but not as a document with pages.
            result.reason
                = documentProblem(utf8Path, m_prober(utf8Path, typed.password.toStdString()), true);
            if (result.reason.isEmpty()) {
                result.reason = QStringLiteral("has no pages.");
            }
            result.password.fill(QChar(0));
            return result;
        }
    } else if (const QString problem = documentProblem(utf8Path, answer, false);
               !problem.isEmpty()) {
        result.reason = problem;
        return result;
    } else {
        result.pageCountText = QString::number(answer.pageCount);
    }
    result.outcome = Outcome::Accepted;
    return result;
}

} // namespace sw
