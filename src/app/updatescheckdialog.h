#ifndef UPDATESCHECKDIALOG_H
#define UPDATESCHECKDIALOG_H

#include <QPointer>
#include <QWidget>

class ConnectionThreadsController;
class QTimer;

namespace Ui {
class UpdatesCheckDialog;
}

// The small panel that checks for updates at start and offers to update or to skip. The main window keeps
// it in its status bar, where it covers nothing. Its loader keeps running in a worker thread while the panel
// lives. A check that failed (the server did not answer in time, or answered with an error) is told in the
// panel's own line, without a message box, and the panel stays until the user closes it.
class UpdatesCheckDialog : public QWidget
{
    Q_OBJECT
public:
    static constexpr int tickLimit = 60;
    // The panel shows itself from this tick on while the check is still running.
    static constexpr int showFromTick = 8;

    explicit UpdatesCheckDialog(bool autoHide, QWidget *parent = nullptr);
    ~UpdatesCheckDialog() override;

    bool updatesFound() const { return m_updatesFound; }
    bool checkFailed() const { return m_checkFailed; }

signals:
    void noUpdates();

public slots:
    void processUpdatesAvailable();
    void checkTimerTimeout();
    void startCheckUpdates();
    void on_pbUpdate_clicked();
    void on_pbSkip_clicked();
    // The check ended without an answer; `reason` goes into the line's tool tip and the log.
    void processCheckFailed(const QString &reason);

private:
    Ui::UpdatesCheckDialog *ui;
    ConnectionThreadsController *m_controller = nullptr;
    QTimer *m_timer = nullptr;
    int m_counter = 0;
    const int m_limit = tickLimit;
    const bool m_autoHide;
    bool m_updatesFound = false;
    bool m_checkFailed = false;
};

#endif // UPDATESCHECKDIALOG_H
