/*
 * Declares the program's main window, which is given a SessionManager at construction and holds
 * the screens, the menu slots and the status bar. Its getters hand out the child widgets the
 * window keeps (wait message, status widget, update panel, report and registration screens, trace
 * dock), so other code such as the screenshot tour can drive and inspect them. The update panel
 * and the wait message are held through QPointer, so their getters return null once those widgets
 * are destroyed.
 */
#ifndef MAINWINDOW_H
#define MAINWINDOW_H

#include <QMainWindow>
#include <QPointer>

#include "src/app/updatescheckdialog.h"
#include "src/protocol/franswers.h"
#include "src/protocol/frhardwarecheck.h"
#include "waitmessagewidget.h"

// Forward declarations keep these classes' headers out of every file that includes this one; only
// pointers to them are stored.
class ConnectionPasswordAccess;
class ConnectStatusWidget;
class FrTraceDock;
class QLabel;
class RegistrationWidget;
class ReportModeWidget;
class SessionManager;

namespace Ui {
class MainWindow;
}

// The program's one window: hosts the screens on tab pages, wires the menus to them and shows the link
// state in the status bar.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(SessionManager *sessionManager, QWidget *parent = nullptr);
    ~MainWindow() override;

    // TessaroRoot forwards its own wait-message calls here, and ScreenshotTour treats a visible
    // wait message as a page that is still loading.
    void showWaitMessage(const QString &text);
    void hideWaitMessage();

    // Can return null, because the widget is held through a QPointer.
    WaitMessageWidget *waitMessage() const { return m_waitMessage; }
    QString statusText() const;
    ConnectStatusWidget *statusWidget() const { return m_statusWidget; }
    // Null before the panel is created and after it is destroyed, since the pointer is a QPointer.
    UpdatesCheckDialog *checkUpdatesPanel() const { return m_updatesCheckDialog; }
    ReportModeWidget *reportModeWidget() const { return m_reportMode; }
    RegistrationWidget *registrationWidget() const { return m_registration; }
    FrTraceDock *traceDock() const { return m_traceDock; }
    // Writes the support bundle (SupportBundle) with what the window holds; false with the reason when it cannot.
    bool writeSupportBundle(const QString &fileName, QString *error) const;

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void on_actionExit_triggered();
    void showCheckUpdatesDialog(bool autoHide);
    void hideCheckUpdatesDialog();
    void on_actCheckUpdate_triggered();
    void on_pbStartTest_clicked();
    void hardwareCheckFinished(int check, bool ok, const QString &text);
    void hardwareTestFinished(int failures);
    void on_serviceModTabs_currentChanged(int index);
    void on_actSettingsExport_triggered();
    void on_actSettingsImport_triggered();
    void on_pbServiceModSave_clicked();
    void on_pbServiceModeReload_clicked();
    void frStateGlobalReceiveHandler(FrStateCommandAnswer state);
    void frConnectionPasswordErrorHandler();
    void on_actionConnecting_triggered();
    void on_actionDisconnecting_triggered();
    void on_actFindRegister_triggered();
    void connectStatHandlere(bool connected);
    void needShowFrRs232SettingsHandler();
    void on_actFirmwareTest_triggered();
    void on_actSupportBundle_triggered();
    void on_actAbout_triggered();
    void on_mainTabs_currentChanged(int index);
    void on_actRefreshPage_triggered();
    void on_actWritePage_triggered();

private:
    void sizeTraceDock();
    // Presses the first of the named buttons that the current page shows enabled; false when none.
    bool clickPageButton(const QStringList &names);
    void loadLinkPage();
    void appendTestLine(const QString &line);

    // The generated form whose named widgets the slots and ScreenshotTour look up.
    Ui::MainWindow *ui;
    SessionManager *m_sessionManager;
    // QPointer clears itself when the panel is deleted, so the window never keeps a dangling
    // pointer to it.
    QPointer<UpdatesCheckDialog> m_updatesCheckDialog;
    ConnectStatusWidget *m_statusWidget = nullptr;
    QLabel *m_statusLabel = nullptr;
    QPointer<WaitMessageWidget> m_waitMessage;
    FrHardwareCheck *m_hardwareCheck = nullptr;
    ReportModeWidget *m_reportMode = nullptr;
    RegistrationWidget *m_registration = nullptr;
    ConnectionPasswordAccess *m_passwordAccess = nullptr;
    FrTraceDock *m_traceDock = nullptr;
    bool m_traceDockSized = false;
};

#endif // MAINWINDOW_H
