#ifndef HOSTRS232WORKER_H
#define HOSTRS232WORKER_H

#include "frtraceframe.h"
#include "workers/abstractworker.h"

#include <QByteArray>
#include <QPointer>

class QSerialPort;
class FrTraceBatcher;
class QTimer;

// The serial link to the register. Lives in its own thread; opens the port of the port settings and
// retries every serialRetry interval while the port cannot be opened.
class HostRs232Worker : public AbstractWorker
{
    Q_OBJECT
public:
    HostRs232Worker();
    ~HostRs232Worker() override;

signals:
    void answerReceived(quint8 id, QByteArray data);
    void connectState(bool);
    // The port could not be opened (FrCommandsController::linkFailed()).
    void linkFailed(QString kind, QString text);
    // The frames written or read (broken ones included) since the last batch, for the trace.
    void framesTraced(QVector<FrTraceFrame> frames);
    // The port has just opened: the command controller asks for the device type, in its own thread.
    void needDeviceTypeRequest();

public slots:
    void restart();
    void sendCommand(quint8 id, QByteArray cmdData);

protected:
    bool doStart() override;
    bool doStop() override;

private slots:
    void readyRead();

private:
    bool createPort();

    QPointer<QSerialPort> m_port;
    QPointer<QTimer> m_retryTimer;
    FrTraceBatcher *m_traceBatcher = nullptr;
    bool m_awaitingFirstAnswer = false;
};

#endif // HOSTRS232WORKER_H
