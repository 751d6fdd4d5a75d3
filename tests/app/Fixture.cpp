#include "tests/app/Fixture.h"

#include "CListCtrlEx_SkinUI/CSkinListCtrl.h"
#include "app/CDlg_decrypt.h"
#include "tests/app/WindowTestMain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>

namespace {

// Makes each fixture's instance key differ from those made earlier in the process.
int windows = 0;

} // namespace

MainWindowFixture::MainWindowFixture(
    bool realEngine, bool ownPrompt, const QStringList& startupFiles, bool rememberWindow)
{
    sw::MessageBoxes::install(&boxes);
    sw::FileDialogs::install(&dialogs);
    sw::Shell::install(&shell);
    sw::CDlg_Main::Services services;
    services.prober = [this](const std::string& path, const std::string& password) {
        probed << QString::fromStdString(path);
        if (const auto known = answers.find(QString::fromStdString(path)); known != answers.end()) {
            return known->second;
        }
        // An empty password gives errorCode; any other gives errorCodeWithPassword, or errorCode
        // if that is unset.
        const sw::PdfError code
            = password.empty() ? errorCode : errorCodeWithPassword.value_or(errorCode);
        return sw::PdfProbeResult {code, code == sw::PdfError::errorNone ? pageCount : 0};
    };
    services.passwordPrompter
        = [this](QWidget*, const QString& path, const QString& fileName, const QString& sizeText) {
              prompted << path + '|' + fileName + '|' + sizeText;
              return passwordAnswer;
          };
    if (ownPrompt) {
        services.passwordPrompter = nullptr;
    }
    if (realEngine) {
        services = sw::CDlg_Main::Services {};
    }
    services.compositorProbe = [this] { return composited; };
    services.rememberWindow = rememberWindow;
    m_instanceKey = QStringLiteral("Sheetwright app test %1").arg(++windows);
    services.instanceKey = m_instanceKey;
    services.startupFiles = startupFiles;
    m_window = std::make_unique<sw::CDlg_Main>(services);
    m_window->initialise();
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window.get())) {
        qWarning("main window not exposed");
    }
}

MainWindowFixture::~MainWindowFixture()
{
    m_window.reset();
    sw::MessageBoxes::install(nullptr);
    sw::FileDialogs::install(nullptr);
    sw::Shell::install(nullptr);
}

sw::CSkinListCtrl& MainWindowFixture::list()
{
    return m_window->taskList();
}

QString MainWindowFixture::makeFile(const QString& name, const QByteArray& content)
{
    const QString path = m_files.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
        qFatal("cannot write the fixture %s", qPrintable(path));
    }
    return path;
}

QString MainWindowFixture::makePdf(const QString& name, qint64 bytes)
{
    QByteArray content("%PDF-1.4\n");
    // The header is 9 bytes, so 700 adds 691 line feeds; a size below 9 adds none and cuts the
    // header short.
    content.append(QByteArray(std::max<qint64>(0, bytes - content.size()), '\n'));
    content.truncate(bytes);
    return makeFile(name, content);
}

void whenPromptShows(std::function<void(sw::CDlg_decrypt&)> steps, bool& done)
{
    done = false;
    auto* poll = new QTimer;
    poll->setInterval(10);
    // steps is copied, but done is a reference and must outlive the prompt.
    QObject::connect(poll, &QTimer::timeout, [poll, steps, &done] {
        auto* prompt = qobject_cast<sw::CDlg_decrypt*>(QApplication::activeModalWidget());
        if (!prompt || !prompt->isFullyShown()) {
            return;
        }
        // Stopped before the steps run: they may run an event loop, where the timer would fire
        // again.
        poll->stop();
        poll->deleteLater();
        steps(*prompt);
        done = true;
    });
    poll->start();
}

std::unique_ptr<QTemporaryDir> useTemporaryHome()
{
    auto home = std::make_unique<QTemporaryDir>();
    QDir(home->path()).mkpath("data");
    QDir(home->path()).mkpath("runtime");
    QFile::setPermissions(
        home->filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("HOME", home->path().toUtf8());
    qputenv("XDG_DATA_HOME", home->filePath("data").toUtf8());
    qputenv("XDG_RUNTIME_DIR", home->filePath("runtime").toUtf8());
    // The caller must hold on to this object; its destruction deletes the folder.
    return home;
}
