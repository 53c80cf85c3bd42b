#ifndef WAITCOMMANDWIDGET_H
#define WAITCOMMANDWIDGET_H

// Base of every screen that talks to the register. It routes the controller's task results to the screen
// that sent the task, brings the register into the mode a screen needs, and owns the register's CP866
// text codec for the screens' names and table values.

#include <QByteArray>
#include <QMap>
#include <QMetaObject>
#include <QTimer>
#include <QWidget>

#include "src/protocol/frcommandscontroller.h"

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
    void changeFrMode(quint8 mode);

    QTextDecoder *decoder() const { return m_decoder; }
    QTextEncoder *encoder() const { return m_encoder; }
    QTextCodec *codec() const { return m_codec; }

    bool isModeChangePending() const { return m_modeChangePending != 0; }
    quint8 targetMode() const { return m_targetMode; }
    bool isWaiting(quint8 tid) const { return m_waitList.contains(tid); }

protected:
    virtual void frCommandAnswerHandler(quint8 cmdCode, quint8 tid, QByteArray ba) = 0;
    virtual void frCommandErrorHandler(quint8 cmdCode, quint8 tid, QByteArray ba);
    virtual void frModeChanged(quint8 mode, bool failed, quint8 code);
    virtual void forceStopHandler();

    static FrCommandsController *controller();

private slots:
    void frCommandTidAnswerHandler(quint8 tid, QByteArray ba);
    void frCommandTidErrorHandler(quint8 tid, QByteArray ba);
    void p_FrCommandTidAnswerHandler(quint8 tid, QByteArray ba);
    void p_FrCommandTidErrorHandler(quint8 tid, QByteArray ba);
    void p_sendFrStateRequest();
    void p_FrClearBufferHandler();
    void p_waitStateTimout();
    void p_forceStopAllHandler();

private:
    void p_addWaitTid(quint8 tid, quint8 cmdCode);
    void clearModeWaitList();
    using TidHandler = void (WaitCommandWidget::*)(quint8, QByteArray);
    // Hooks the controller's answer and error signals to one handler pair, or unhooks them; never twice.
    void connectPair(bool on, QMetaObject::Connection &answer, TidHandler onAnswer, QMetaObject::Connection &error,
                     TidHandler onError);
    void connectWaitPair(bool on);
    void connectModeWaitPair(bool on);
    // Takes a TID off a wait list, giving its command code; the list's signal pair is unhooked once it is empty.
    bool takeTid(QMap<quint8, quint8> &list, void (WaitCommandWidget::*connectListPair)(bool), quint8 tid,
                 quint8 &cmdCode);

    QMap<quint8, quint8> m_waitList;
    QMap<quint8, quint8> m_modeWaitList;
    int m_modeChangePending = 0;
    quint8 m_targetMode = 0;
    QTimer m_waitStateTimer;
    QTextCodec *m_codec = nullptr;
    QTextDecoder *m_decoder = nullptr;
    QTextEncoder *m_encoder = nullptr;
    QMetaObject::Connection m_answerConnection;
    QMetaObject::Connection m_errorConnection;
    QMetaObject::Connection m_modeAnswerConnection;
    QMetaObject::Connection m_modeErrorConnection;
};

#endif // WAITCOMMANDWIDGET_H
