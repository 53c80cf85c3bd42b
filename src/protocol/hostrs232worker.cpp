/*
 * Keeps the register's serial link open. Each start drops any existing port and retry timer, opens
 * the port named in the port settings and applies its line settings. When the open fails, it emits
 * linkFailed and connectState(false) and leaves a repeating timer whose timeout runs the whole
 * start again. Once the port is open, it asks for the device type and treats the first well-formed
 * frame it reads as the sign that the link is up. Reads and writes each build a PTransport31 on
 * the stack, and every frame passes through the trace batcher, whose batches leave as
 * framesTraced.
 */
#include "hostrs232worker.h"

#include "frtracebatcher.h"
#include "ptransport31.h"
#include "src/core/frportsettings.h"
#include "src/core/intervals.h"
#include "src/core/logcategories.h"

#include <QDebug>
#include <QSerialPort>
#include <QTimer>

namespace {
// After each frame, the read loop waits this long for further bytes before returning to the event
// loop.
constexpr int readLoopWaitMs = 10;
}

HostRs232Worker::HostRs232Worker()
    : m_traceBatcher(new FrTraceBatcher(this))
{
    // The batcher is a child of the worker and reports through the worker's own framesTraced
    // signal.
    connect(m_traceBatcher, &FrTraceBatcher::framesReady, this, &HostRs232Worker::framesTraced);
}

HostRs232Worker::~HostRs232Worker()
{
    // The last frames, the stop's included.
    m_traceBatcher->flush();
}

void HostRs232Worker::restart()
{
    doStart();
}

bool HostRs232Worker::doStart()
{
    // Stopping first means a restart never leaves an older port or retry timer behind.
    doStop();
    if (createPort())
        return true;
    // Each failed open makes a new timer. Its timeout calls restart, whose doStop deletes that
    // timer, so only one timer lives at a time; the start still reports success while retrying.
    auto *timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &HostRs232Worker::restart);
    timer->setInterval(Intervals::ms(Intervals::serialRetry));
    timer->start();
    m_retryTimer = timer;
    return true;
}

bool HostRs232Worker::doStop()
{
    if (m_port) {
        // Blocked so that closing the port delivers no readyRead to this worker while it is being
        // torn down.
        m_port->blockSignals(true);
        m_port->close();
        delete m_port.data();
        m_port.clear();
    }
    if (m_retryTimer) {
        m_retryTimer->blockSignals(true);
        m_retryTimer->stop();
        delete m_retryTimer.data();
        m_retryTimer.clear();
    }
    return true;
}

bool HostRs232Worker::createPort()
{
    FrPortSettings settings;
    // Read on every attempt, so changed settings take effect at the next retry.
    const Rs232Params params = settings.value();
    if (m_port) {
        m_port->close();
        delete m_port.data();
        m_port.clear();
    }
    m_port = new QSerialPort(params.portName, this);
    qCDebug(lcLink) << "SERIAL_PORT" << params.portName;

    if (!m_port->open(QIODevice::ReadWrite)) {
        const QSerialPort::SerialPortError error = m_port->error();
        // Only a missing device and a refused permission get their own kind; every other error is
        // reported as "other".
        emit linkFailed(error == QSerialPort::DeviceNotFoundError ? QStringLiteral("deviceNotFound")
                        : error == QSerialPort::PermissionError   ? QStringLiteral("permissionDenied")
                                                                  : QStringLiteral("other"),
                        m_port->errorString());
        emit connectState(false);
        qCCritical(lcLink) << "SERIAL_PORT_OPEN_FAILED" << m_port->errorString();
        // A null port means no link: readyRead and sendCommand then return at once.
        delete m_port.data();
        m_port.clear();
        return false;
    }

    m_port->clear(QSerialPort::AllDirections);
    m_port->clearError();
    // The line settings are applied after the open, and the buffers are cleared again afterwards,
    // so bytes received while they changed are not read.
    m_port->setBaudRate(params.baudRate, QSerialPort::AllDirections);
    m_port->setDataBits(static_cast<QSerialPort::DataBits>(params.dataBits));
    m_port->setStopBits(static_cast<QSerialPort::StopBits>(params.stopBits));
    m_port->setParity(static_cast<QSerialPort::Parity>(params.parity));
    m_port->setFlowControl(static_cast<QSerialPort::FlowControl>(params.flowControl));
    // A size of 0 leaves the read buffer unlimited, so bytes arriving while the loop in readyRead
    // runs are kept.
    m_port->setReadBufferSize(0);
    m_port->clear(QSerialPort::AllDirections);
    m_port->clearError();

    qCDebug(lcLink) << "SERIAL_PORT" << m_port->portName() << m_port->baudRate() << m_port->dataBits()
                    << m_port->stopBits() << m_port->parity() << m_port->flowControl() << m_port->errorString()
                    << (m_port->isOpen() ? "true" : "false");

    connect(m_port.data(), &QSerialPort::readyRead, this, &HostRs232Worker::readyRead);

    if (m_port->isOpen()) {
        // Cleared by the first frame readyRead delivers, which then emits connectState(true).
        m_awaitingFirstAnswer = true;
        emit needDeviceTypeRequest();
    }
    return true;
}

void HostRs232Worker::readyRead()
{
    if (!m_port)
        return;
    QSerialPort *port = m_port.data();
    PTransport31 transport(port, m_traceBatcher->observer());
    qCDebug(lcLink) << "READY_READ_HANDLER";
    // Bytes arriving during the loop are read by it; the readiness signal must not start a second loop.
    disconnect(port, &QSerialPort::readyRead, this, &HostRs232Worker::readyRead);
    // The port is checked on each pass because a serial wait processes queued events, and a stop
    // run there deletes the port. The loop ends after 10 ms without bytes.
    while (m_port && transport.waitForData(readLoopWaitMs)) {
        qCDebug(lcLink) << "READY_READ_HANDLER"
                        << "DO_READ";
        quint8 id = 0;
        QByteArray data;
        // A dropped frame does not end the loop; the next wait decides whether more bytes follow.
        if (!transport.readData(id, data))
            continue;
        if (m_awaitingFirstAnswer) {
            m_awaitingFirstAnswer = false;
            emit connectState(true);
        }
        emit answerReceived(id, data);
    }
    // Only a port that still exists is connected again.
    if (m_port)
        connect(m_port.data(), &QSerialPort::readyRead, this, &HostRs232Worker::readyRead);
}

void HostRs232Worker::sendCommand(quint8 id, QByteArray cmdData)
{
    if (!m_port)
        return;
    PTransport31 transport(m_port.data(), m_traceBatcher->observer());
    transport.sendCommand(id, cmdData);
}
