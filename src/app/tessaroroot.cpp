#include "tessaroroot.h"

#include "installerlauncher.h"
#include "logger/loggermanager.h"
#include "mainwindow.h"
#include "screenshottour.h"
#include "singleinstanceguard.h"
#include "src/core/abstractsettingsclass.h"
#include "src/core/appdirs.h"
#include "src/core/sessionmanager.h"
#include "src/core/tessarosettings.h"
#include "src/core/translationloader.h"
#include "src/protocol/frcommandscontroller.h"
#include "src/protocol/frtracemodel.h"
#include "src/ui/userprompts.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QIcon>
#include <QLocale>
#include <QLoggingCategory>
#include <QTextCodec>

#include <memory>

namespace {
// The release number is written once, in the top CMakeLists.txt (project VERSION).
const QString g_applicationVersion = QStringLiteral(TESSARO_VERSION);

const QString g_buildDateTime =
    QLocale(QStringLiteral("en"))
        .toDateTime(QStringLiteral("%1 %2").arg(QStringLiteral(__DATE__), QStringLiteral(__TIME__)).simplified(),
                    QStringLiteral("MMM d yyyy hh:mm:ss"))
        .toString(Qt::ISODate);

const QString g_defaultLocaleName = QLocale::system().name();

TranslationLoader::Installed g_translations;

// Held from construction of the root to the end of start(): the lock that keeps a second copy out.
std::unique_ptr<SingleInstanceGuard> g_instanceGuard;
} // namespace

QString TessaroRoot::applicationVersion()
{
    return g_applicationVersion;
}

QString TessaroRoot::buildDateTime()
{
    return g_buildDateTime;
}

QString TessaroRoot::defaultLocaleName()
{
    return g_defaultLocaleName;
}

TessaroRoot::TessaroRoot(int &argc, char **argv)
    : QObject(nullptr)
    , RootSingleton<TessaroRoot>(this)
{
    m_sessionManager = new SessionManager();
    m_commandsController = new FrCommandsController();
    // Tests bring their own application object; the program creates it here and keeps it to the end.
    if (!QCoreApplication::instance())
        new QApplication(argc, argv);
    g_instanceGuard = std::make_unique<SingleInstanceGuard>();
    // The trace records from the start, whether or not its view is ever opened: the support bundle takes it.
    m_traceModel = new FrTraceModel(this);
    connect(m_commandsController, &FrCommandsController::framesTraced, m_traceModel, &FrTraceModel::addFrames);
    QCoreApplication::setApplicationName(QStringLiteral("Tessaro"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("norvanta.example"));
    QCoreApplication::setOrganizationName(QStringLiteral("Norvanta"));
    QCoreApplication::setApplicationVersion(g_applicationVersion);
    // Lets the desktop match the windows to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("tessaro"));
    QGuiApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("tessaro")));
    LoggerManager::setOutputSet(1);
    LoggerManager::initLog(AppDirs::logDir(), 10, true, QtDebugMsg);
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=true"));
}

TessaroRoot::~TessaroRoot()
{
    if (m_commandsController) {
        m_commandsController->stop();
        delete m_commandsController;
        m_commandsController = nullptr;
    }
}

int TessaroRoot::start(int &argc, char **argv)
{
    AbstractSettingsClass::setApplicationName(QStringLiteral("Tessaro"));
    AbstractSettingsClass::setScope(QSettings::UserScope);
    auto *root = new TessaroRoot(argc, argv);
    const int exitCode = root->initialise() ? root->runWindow() : -1;
    delete root;
    g_instanceGuard.reset();
    if (exitCode == installUpdateExitCode)
        InstallerLauncher::launchStored();
    return exitCode;
}

bool TessaroRoot::initialise()
{
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("System"));
    TessaroSettings settings;
    loadTranslations(settings);
    if (g_instanceGuard->isAnotherRunning()) {
        UserPrompts::instance().information(nullptr, tr("Warning"), tr("The application is already running!"));
        QCoreApplication::quit();
        // The log clean-up started with the logger must not run on while this copy exits.
        LoggerManager::releaseLog();
        return false;
    }
    return true;
}

int TessaroRoot::runWindow()
{
    auto *window = new MainWindow(m_sessionManager);
    m_mainWindow = window;
    window->showMaximized();
    ScreenshotTour::startIfRequested(window);
    const int code = QApplication::exec();
    m_commandsController->stop();
    m_mainWindow = nullptr;
    LoggerManager::releaseLog();
    delete window;
    return code;
}

QString TessaroRoot::translationsDir()
{
    return AppDirs::dataPath(QStringLiteral("translations")) + QLatin1Char('/');
}

int TessaroRoot::loadTranslations(const TessaroSettings &settings, const QString &dir)
{
    QLocale::setDefault(QLocale(settings.locale()));
    TranslationLoader::remove(g_translations);
    g_translations = TranslationLoader::install(QLocale(), dir.isEmpty() ? translationsDir() : dir, instance());
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    return g_translations.translators.size();
}

void TessaroRoot::startConnection()
{
    // A link worker that never connected (a refused TCP port, a serial port being retried) is still running;
    // starting beside it would put two workers on one link.
    if (m_commandsController->threadCount() > 0)
        m_commandsController->stop();
    m_commandsController->start();
}

void TessaroRoot::stopConnection()
{
    m_commandsController->stop();
}

void TessaroRoot::showWaitMessage(const QString &text)
{
    if (m_mainWindow)
        m_mainWindow->showWaitMessage(text);
}

void TessaroRoot::hideWaitMessage()
{
    if (m_mainWindow)
        m_mainWindow->hideWaitMessage();
}

void TessaroRoot::showLinkSettings()
{
    emit needShowFrRs232Settings();
}
