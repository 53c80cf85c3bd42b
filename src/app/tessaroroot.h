#ifndef TESSAROROOT_H
#define TESSAROROOT_H

#include "rootsingleton.h"
#include "src/widgets/screenhost.h"

#include <QObject>
#include <QPointer>
#include <QString>

class FrCommandsController;
class FrTraceModel;
class MainWindow;
class QApplication;
class SessionManager;
class TessaroSettings;

// The application root: owns the command controller and the session settings, knows the main window while
// the event loop runs, and runs the program's whole life in start(). It is the host the main window hands to
// its screens.
class TessaroRoot : public QObject, public RootSingleton<TessaroRoot>, public ScreenHost
{
    Q_OBJECT

public:
    // Exit code with which the update dialog asks for the downloaded installer to be started.
    static constexpr int installUpdateExitCode = -44;

    TessaroRoot(int &argc, char **argv);
    ~TessaroRoot() override;

    static int start(int &argc, char **argv);

    FrCommandsController *commandsController() const override { return m_commandsController; }
    SessionManager *sessionManager() const { return m_sessionManager; }
    // Every frame of the register link since start-up (the last FrTraceModel::maxRows() of them).
    FrTraceModel *traceModel() const { return m_traceModel; }
    MainWindow *mainWindow() const { return m_mainWindow; }
    // The window that shows the wait message; runWindow() sets its own, a test may set one it built.
    void setMainWindow(MainWindow *window) { m_mainWindow = window; }

    void startConnection() override;
    void stopConnection();
    void showWaitMessage(const QString &text) override;
    void hideWaitMessage() override;

    static QString applicationVersion();
    // The build date and time as ISO 8601 text.
    static QString buildDateTime();
    // The system locale's name captured at start, e.g. "ru_RU".
    static QString defaultLocaleName();

    // Installs every translation found in dir (by default the program's "translations" folder) for the locale
    // stored in the application settings; returns how many were installed.
    static int loadTranslations(const TessaroSettings &settings, const QString &dir = QString());
    static QString translationsDir();

signals:
    void needShowFrRs232Settings();

protected:
    void showLinkSettings() override;

private:
    bool initialise();
    int runWindow();

    MainWindow *m_mainWindow = nullptr;
    SessionManager *m_sessionManager = nullptr;
    FrCommandsController *m_commandsController = nullptr;
    FrTraceModel *m_traceModel = nullptr;
};

#endif // TESSAROROOT_H
