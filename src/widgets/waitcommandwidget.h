#ifndef WAITCOMMANDWIDGET_H
#define WAITCOMMANDWIDGET_H

// Base of every screen that talks to the register. It routes the controller's task results to the screen
// that sent the task, brings the register into the mode a screen needs (asking to connect first when the
// link is down; the procedure itself is FrModeSwitcher's), offers an FrOperationRunner already wired to the
// main window's wait message and to that connection question, and owns the register's CP866 text codec for
// the screens' names and table values. All it needs of the program comes through its ScreenHost, taken as
// the screen is built (screenhost.h says from where, and what a screen built without one does).

#include <QByteArray>
#include <QMap>
#include <QMetaObject>
#include <QWidget>

#include "src/protocol/frcommandscontroller.h"
#include "src/protocol/frmodeswitcher.h"

class FrOperationRunner;
class ScreenHost;

class QTextCodec;
class QTextDecoder;
class QTextEncoder;

class WaitCommandWidget : public QWidget
{
    Q_OBJECT

public:
    explicit WaitCommandWidget(QWidget *parent = nullptr);
    ~WaitCommandWidget() override;

    void addWaitTid(quint8 tid, quint8 cmdCode);
    void addWaitTid(CommandSendInfo info);

    // Starts bringing the register into the given mode; the outcome comes through frModeChanged().
    // `entry`: FrModeSwitcher::Entry::ProvePassword when the register is to be changed in that mode.
    void changeFrMode(quint8 mode, FrModeSwitcher::Entry entry = FrModeSwitcher::Entry::AsNeeded);

    QTextDecoder *decoder() const { return m_decoder; }
    QTextEncoder *encoder() const { return m_encoder; }
    QTextCodec *codec() const { return m_codec; }

    bool isModeChangePending() const { return m_switcher->isRunning(); }
    quint8 targetMode() const { return m_switcher->targetMode(); }
    FrModeSwitcher *modeSwitcher() const { return m_switcher; }
    bool isWaiting(quint8 tid) const { return m_waitList.contains(tid); }

    // The controller, wait message, prompts and connect question of this screen; never nullptr.
    ScreenHost *host() const { return m_host; }

protected:
    virtual void frCommandAnswerHandler(quint8 cmdCode, quint8 tid, QByteArray ba) = 0;
    virtual void frCommandErrorHandler(quint8 cmdCode, quint8 tid, QByteArray ba);
    virtual void frModeChanged(quint8 mode, bool failed, quint8 code);
    virtual void forceStopHandler();

    FrCommandsController *controller() const;

    // With the link down, asks whether to connect (or sends the user to the link settings when none are
    // set) and connects on Yes. True when the caller may go on and send.
    bool ensureConnection();
    // The screen's operation runner, created on first use: its wait message is the main window's, and it
    // asks ensureConnection() before it sends anything.
    FrOperationRunner *operationRunner();

private slots:
    void frCommandTidAnswerHandler(quint8 tid, QByteArray ba);
    void frCommandTidErrorHandler(quint8 tid, QByteArray ba);
    void p_modeReached(quint8 mode);
    void p_modeFailed(quint8 mode, quint8 code, FrModeSwitcher::Failure failure);
    void p_forceStopAllHandler();

private:
    using TidHandler = void (WaitCommandWidget::*)(quint8, QByteArray);
    // Hooks the controller's answer, error and dropped-task signals to the wait list's handlers, or unhooks
    // them; never twice.
    void connectWaitPair(bool on);

    ScreenHost *m_host = nullptr;
    QMap<quint8, quint8> m_waitList;
    FrModeSwitcher *m_switcher = nullptr;
    FrOperationRunner *m_runner = nullptr;
    QTextCodec *m_codec = nullptr;
    QTextDecoder *m_decoder = nullptr;
    QTextEncoder *m_encoder = nullptr;
    QMetaObject::Connection m_answerConnection;
    QMetaObject::Connection m_errorConnection;
    QMetaObject::Connection m_droppedConnection;
};

#endif // WAITCOMMANDWIDGET_H
