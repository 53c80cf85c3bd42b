#include "frdiscovery.h"

#include "franswers.h"
#include "frcommands.h"
#include "frfieldcodec.h"
#include "frprotocol.h"
#include "ptransport31.h"

#include "src/core/logcategories.h"
#include "src/core/registerlock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QHostAddress>
#include <QMutex>
#include <QMutexLocker>
#include <QNetworkInterface>
#include <QPointer>
#include <QRandomGenerator>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <QTcpSocket>
#include <QThreadPool>

#include <vector>

using namespace FrProtocol;

namespace {

// "192.168.1.7" as a number, or false.
bool ipv4(const QString &text, quint32 *out)
{
    QHostAddress address;
    if (!address.setAddress(text.trimmed()) || address.protocol() != QAbstractSocket::IPv4Protocol)
        return false;
    // setAddress() also takes "10" or "10.1" as shorthand; a network is written with its four numbers.
    if (text.trimmed().count(QLatin1Char('.')) != 3)
        return false;
    *out = address.toIPv4Address();
    return true;
}

QString ipv4Text(quint32 address)
{
    return QHostAddress(address).toString();
}

bool portNumber(const QString &text, int *out)
{
    bool ok = false;
    const int port = text.trimmed().toInt(&ok);
    if (!ok || port < 1 || port > 65535)
        return false;
    *out = port;
    return true;
}

} // namespace

QString FrDiscoveryResult::linkText() const
{
    if (link == Link::Tcp)
        return QStringLiteral("%1:%2").arg(host).arg(port);
    return QStringLiteral("%1 %2").arg(device).arg(baud);
}

QList<int> FrDiscoveryPlan::standardSpeeds()
{
    return {115200, 57600, 38400, 19200, 9600, 4800};
}

QStringList FrDiscoveryPlan::systemSerialPorts()
{
    QStringList ports;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        ports << info.portName();
    return ports;
}

QStringList FrDiscoveryPlan::localNetworks()
{
    QStringList networks;
    for (const QNetworkInterface &interface : QNetworkInterface::allInterfaces()) {
        const QNetworkInterface::InterfaceFlags flags = interface.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning) ||
            (flags & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry &entry : interface.addressEntries()) {
            if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol || entry.ip().isLoopback())
                continue;
            // A larger network is searched only in the /24 around this computer: a register left on DHCP is
            // almost always there, and a /16 would take thousands of connections.
            const int prefix = qBound(24, entry.prefixLength(), 32);
            const quint32 mask = prefix == 0 ? 0 : ~quint32(0) << (32 - prefix);
            const QString network =
                QStringLiteral("%1/%2").arg(ipv4Text(entry.ip().toIPv4Address() & mask)).arg(prefix);
            if (!networks.contains(network))
                networks << network;
        }
    }
    return networks;
}

bool FrDiscoveryPlan::addNetwork(const QString &given, QString *error)
{
    const QString text = given.trimmed();
    quint32 first = 0;
    quint32 last = 0;
    const int slash = text.indexOf(QLatin1Char('/'));
    const int dash = text.indexOf(QLatin1Char('-'));
    bool ok = false;
    if (slash > 0) {
        quint32 address = 0;
        const int prefix = text.mid(slash + 1).toInt(&ok);
        if (ipv4(text.left(slash), &address) && ok && prefix >= 0 && prefix <= 32) {
            const quint32 mask = prefix == 0 ? 0 : ~quint32(0) << (32 - prefix);
            first = address & mask;
            last = first | ~mask;
            if (prefix < 31) {
                ++first;
                --last;
            }
        } else {
            ok = false;
        }
    } else if (dash > 0) {
        quint32 address = 0;
        const int end = text.mid(dash + 1).toInt(&ok);
        ok = ok && ipv4(text.left(dash), &address) && end >= int(address & 0xFF) && end <= 255;
        if (ok) {
            first = address;
            last = (address & ~quint32(0xFF)) | quint32(end);
        }
    } else {
        ok = ipv4(text, &first);
        last = first;
    }
    if (!ok) {
        *error = QCoreApplication::translate("FrDiscovery", "\"%1\" - не сеть (192.168.1.0/24), не адрес и не "
                                                            "диапазон адресов (192.168.1.20-40)")
                     .arg(text);
        return false;
    }
    if (quint64(last) - first + 1 + quint64(hosts.size()) > quint64(maxHosts)) {
        *error = QCoreApplication::translate("FrDiscovery", "\"%1\": больше %2 адресов; задайте сеть поменьше")
                     .arg(text)
                     .arg(maxHosts);
        return false;
    }
    for (quint64 a = first; a <= last; ++a) {
        const QString host = ipv4Text(quint32(a));
        if (!hosts.contains(host))
            hosts << host;
    }
    return true;
}

bool FrDiscoveryPlan::addPorts(const QString &text, QString *error)
{
    const QStringList parts = text.split(QLatin1Char(','));
    QList<int> ports;
    for (const QString &part : parts) {
        int port = 0;
        if (!portNumber(part, &port)) {
            *error =
                QCoreApplication::translate("FrDiscovery", "\"%1\" - не номер порта от 1 до 65535").arg(part.trimmed());
            return false;
        }
        ports << port;
    }
    for (int port : qAsConst(ports))
        if (!tcpPorts.contains(port))
            tcpPorts << port;
    return true;
}

// ---- the probes ----

struct FrDiscovery::Shared
{
    explicit Shared(FrDiscovery *search, quint64 searchNumber)
        : receiver(search)
        , number(searchNumber)
    {}

    QMutex mutex;
    FrDiscovery *receiver = nullptr; // cleared under the mutex when the search ends
    const quint64 number;            // which search of the receiver this is
    std::atomic_bool cancelled{false};

    // What a probe reports reaches the search in its own thread, unless the search has ended by then.
    void found(const FrDiscoveryResult &result)
    {
        post([result](FrDiscovery *discovery) {
            qCDebug(lcProtocol).noquote() << "DISCOVERY_FOUND" << result.linkText() << (result.busy ? "busy" : "");
            emit discovery->found(result);
        });
    }
    void skipped(const QString &link, const QString &reason)
    {
        post([link, reason](FrDiscovery *discovery) {
            qCDebug(lcProtocol).noquote() << "DISCOVERY_SKIPPED" << link << reason;
            emit discovery->skipped(link, reason);
        });
    }
    void steps(int count)
    {
        post([count](FrDiscovery *discovery) { discovery->stepsDone(count); });
    }
    // The probe's last report: its remaining steps.
    void probeDone(int remainingSteps)
    {
        post([remainingSteps](FrDiscovery *discovery) {
            discovery->stepsDone(remainingSteps);
            if (--discovery->m_pending == 0) {
                discovery->m_running = false;
                emit discovery->finished(false);
            }
        });
    }

private:
    void post(std::function<void(FrDiscovery *)> report)
    {
        QMutexLocker lock(&mutex);
        if (!receiver)
            return;
        QPointer<FrDiscovery> target(receiver);
        // A report already on its way when the search was cancelled must not reach a search started after it.
        QMetaObject::invokeMethod(
            receiver,
            [target, report, searchNumber = number] {
                if (target && target->m_running && target->m_searchNumber == searchNumber)
                    report(target);
            },
            Qt::QueuedConnection);
    }
};

namespace {

// The register lock is the one thing that tells that a register is in use by another session of this computer.
// A probe holds the lock of its link for as long as it talks, so that the window does not connect meanwhile.
// A serial port goes by its short name in the link settings and by its device path on the command line: both
// are held.
class ProbeLocks
{
public:
    explicit ProbeLocks(const QStringList &keys)
    {
        for (const QString &key : keys) {
            auto lock = std::make_unique<RegisterLock>(key);
            if (!lock->tryLock()) {
                m_holder = lock->holder();
                if (m_holder.isEmpty())
                    m_holder = QCoreApplication::translate("FrDiscovery", "другой сеанс");
                m_locks.clear();
                m_busy = true;
                return;
            }
            m_locks.push_back(std::move(lock));
        }
    }
    bool busy() const { return m_busy; }
    QString holder() const { return m_holder; }

    // The same keys a session's link takes (RegisterLock::tcpKey, serialKey), so a probe and a session never pass
    // each other on one register.
    static QStringList tcpKeys(const QString &host, int port)
    {
        return {RegisterLock::tcpKey(QHostAddress(host), quint16(port))};
    }
    static QStringList serialKeys(const QString &device) { return {RegisterLock::serialKey(device)}; }

private:
    std::vector<std::unique_ptr<RegisterLock>> m_locks;
    QString m_holder;
    bool m_busy = false;
};

quint8 randomIdentifier()
{
    return quint8(QRandomGenerator::global()->bounded(1, int(maxIdentifier) + 1));
}

quint8 nextIdentifier(quint8 id)
{
    return id >= maxIdentifier ? 1 : quint8(id + 1);
}

// One register command as a task of the buffer layer: Add, the result (told by the register or asked for with
// Req), Ack. The identifiers start at random places, so that a session of another computer with tasks in the
// same register is not answered for; a TID the register says is taken moves on.
class ProbeExchange
{
public:
    ProbeExchange(QIODevice *device, const std::atomic_bool &cancelled)
        : m_transport(device)
        , m_cancelled(cancelled)
        , m_frameId(randomIdentifier())
        , m_tid(randomIdentifier())
    {}

    bool heardAnything() const { return m_heard; }

    // The command's answer (status byte removed) in *answer; false when it gave none within waitMs, failed, or
    // the search was cancelled.
    bool run(const FrCommandStep &step, int waitMs, QByteArray *answer)
    {
        const QByteArray params = step.params.data();
        for (int attempt = 0; attempt < 3; ++attempt) {
            m_tid = nextIdentifier(m_tid);
            const quint8 addId = takeFrameId();
            QByteArray add;
            add.append(char(Message::add)).append(char(Message::addFlags)).append(char(m_tid));
            add.append(char(0)).append(char(0)).append(char(step.cmdCode)).append(params);
            m_transport.sendCommand(addId, add);
            const Outcome outcome = awaitResult(addId, waitMs, answer);
            if (outcome == Outcome::TidBusy)
                continue;
            return outcome == Outcome::Done;
        }
        return false;
    }

private:
    enum class Outcome { Done, Failed, TidBusy, Silent };

    quint8 takeFrameId()
    {
        m_frameId = nextIdentifier(m_frameId);
        return m_frameId;
    }

    Outcome awaitResult(quint8 addId, int waitMs, QByteArray *answer)
    {
        QDeadlineTimer deadline(waitMs);
        QDeadlineTimer nextPoll(QDeadlineTimer::Forever);
        bool accepted = false;
        quint8 reqId = 0;
        while (!deadline.hasExpired() && !m_cancelled) {
            if (accepted && nextPoll.hasExpired()) {
                reqId = takeFrameId();
                m_transport.sendCommand(reqId, QByteArray().append(char(Message::req)).append(char(m_tid)));
                nextPoll.setRemainingTime(Intervals::ms(FrDiscoveryIntervals::poll));
            }
            quint8 id = 0;
            QByteArray data;
            if (!m_transport.readData(id, data))
                continue; // at most 10 ms of silence, or a broken frame
            m_heard = true;
            if (data.isEmpty())
                continue;
            const quint8 status = quint8(data.at(0));
            if (id == asyncFrameId) {
                if (data.size() < 2 || quint8(data.at(1)) != m_tid)
                    continue;
                if (status != Status::asyncDone && status != Status::asyncFailed)
                    continue;
                ack();
                *answer = data.mid(2);
                return status == Status::asyncDone ? Outcome::Done : Outcome::Failed;
            }
            if (id == addId) {
                if (status == Status::tidBusy)
                    return Outcome::TidBusy;
                if (status == Status::bufferFull || status == Status::badMessage || status == Status::tidUnknown)
                    return Outcome::Failed;
                if (!accepted) {
                    accepted = true;
                    nextPoll.setRemainingTime(Intervals::ms(FrDiscoveryIntervals::poll));
                }
                continue;
            }
            if (reqId != 0 && id == reqId) {
                if (status == Status::pending || status == Status::inProgress)
                    continue;
                ack();
                *answer = data.mid(1);
                return status == Status::done ? Outcome::Done : Outcome::Failed;
            }
        }
        // Unanswered: whatever the register may hold of it goes, so that the TID is free again.
        if (accepted)
            ack();
        return Outcome::Silent;
    }

    // Takes the task back out of the register's buffer. Its answer is not waited for: the next request's
    // frames are told apart by their frame IDs.
    void ack() { m_transport.sendCommand(takeFrameId(), QByteArray().append(char(Message::ack)).append(char(m_tid))); }

    PTransport31 m_transport;
    const std::atomic_bool &m_cancelled;
    quint8 m_frameId;
    quint8 m_tid;
    bool m_heard = false;
};

// Asks whatever is at the other end of the open device who it is. True when a register answered the device
// type; the state and version fill in what they can.
bool identify(QIODevice *device, int firstAnswerMs, const std::atomic_bool &cancelled, FrDiscoveryResult *result)
{
    ProbeExchange exchange(device, cancelled);
    QByteArray answer;
    if (!exchange.run(FrCommands::deviceType(), firstAnswerMs, &answer)) {
        // Something answered in the protocol, but not in time for the first wait: give it the full answer time.
        if (!exchange.heardAnything() || cancelled ||
            !exchange.run(FrCommands::deviceType(), Intervals::ms(FrDiscoveryIntervals::answer), &answer))
            return false;
    }
    const FrTypeAnswer type(answer);
    result->protocolVersion = type.protocolVersion();
    result->deviceType = type.deviceType();
    result->model = type.model();
    result->deviceName = FrFieldCodec::fromCp866(type.deviceName()).trimmed();

    const int answerMs = Intervals::ms(FrDiscoveryIntervals::answer);
    if (exchange.run(FrCommands::state(), answerMs, &answer) && !answer.isEmpty() &&
        quint8(answer.at(0)) == stateAnswerMarker) {
        const FrStateInfo state(answer);
        result->stateKnown = true;
        result->factoryNumber = state.factoryNumber();
        result->modeByte = state.modeByte();
    }
    if (exchange.run(FrCommands::version(), answerMs, &answer)) {
        const VersionAnswer version(answer);
        if (version.error == Error::none)
            result->firmware = version.text();
    }
    return true;
}

void probeTcp(const std::shared_ptr<FrDiscovery::Shared> &shared, const QString &host, int port);
void probeSerial(const std::shared_ptr<FrDiscovery::Shared> &shared, const QString &device, const QList<int> &speeds);

} // namespace

// ---- the search ----

FrDiscovery::FrDiscovery(QObject *parent)
    : QObject(parent)
    , m_pool(std::make_unique<QThreadPool>())
{
    qRegisterMetaType<FrDiscoveryResult>();
}

FrDiscovery::~FrDiscovery()
{
    if (m_shared) {
        m_shared->cancelled = true;
        QMutexLocker lock(&m_shared->mutex);
        m_shared->receiver = nullptr;
    }
    // The pool waits for the probes still running; cancelled, each ends within its current wait.
    m_pool.reset();
}

void FrDiscovery::start(const FrDiscoveryPlan &plan)
{
    cancel();
    m_shared = std::make_shared<Shared>(this, ++m_searchNumber);
    m_pool->setMaxThreadCount(qMax(1, plan.maxConnections));
    m_done = 0;
    m_total = plan.steps();
    m_pending = 0;
    m_running = true;
    qCDebug(lcProtocol) << "DISCOVERY_START serial=" << plan.serialPorts << "hosts=" << plan.hosts.size()
                        << "ports=" << plan.tcpPorts;
    emit progress(0, m_total);
    const std::shared_ptr<Shared> shared = m_shared;
    // Serial ports first: each tries its speeds one after the other, so it takes the longest.
    for (const QString &device : plan.serialPorts) {
        ++m_pending;
        const QList<int> speeds = plan.speeds;
        m_pool->start([shared, device, speeds] { probeSerial(shared, device, speeds); });
    }
    for (const QString &host : plan.hosts)
        for (int port : plan.tcpPorts) {
            ++m_pending;
            m_pool->start([shared, host, port] { probeTcp(shared, host, port); });
        }
    if (m_pending == 0) {
        m_running = false;
        emit finished(false);
    }
}

void FrDiscovery::cancel()
{
    if (!m_shared)
        return;
    m_shared->cancelled = true;
    {
        QMutexLocker lock(&m_shared->mutex);
        m_shared->receiver = nullptr;
    }
    m_shared.reset();
    // Probes not started yet never start; those under way see the flag within their current wait.
    m_pool->clear();
    if (m_running) {
        m_running = false;
        qCDebug(lcProtocol) << "DISCOVERY_CANCELLED";
        emit finished(true);
    }
}

void FrDiscovery::stepsDone(int steps)
{
    m_done = qMin(m_total, m_done + steps);
    emit progress(m_done, m_total);
}

namespace {

void probeTcp(const std::shared_ptr<FrDiscovery::Shared> &shared, const QString &host, int port)
{
    FrDiscoveryResult result;
    result.link = FrDiscoveryResult::Link::Tcp;
    result.host = host;
    result.port = port;
    if (!shared->cancelled) {
        ProbeLocks locks(ProbeLocks::tcpKeys(host, port));
        if (locks.busy()) {
            result.busy = true;
            result.holder = locks.holder();
            shared->found(result);
        } else {
            QTcpSocket socket;
            socket.connectToHost(host, quint16(port));
            if (socket.waitForConnected(Intervals::ms(FrDiscoveryIntervals::connect)) && !shared->cancelled) {
                socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
                if (identify(&socket, Intervals::ms(FrDiscoveryIntervals::firstAnswerTcp), shared->cancelled, &result))
                    shared->found(result);
                socket.disconnectFromHost();
                if (socket.state() != QAbstractSocket::UnconnectedState)
                    socket.waitForDisconnected(100);
            }
        }
    }
    shared->probeDone(1);
}

void probeSerial(const std::shared_ptr<FrDiscovery::Shared> &shared, const QString &device, const QList<int> &speeds)
{
    if (shared->cancelled) {
        shared->probeDone(speeds.size());
        return;
    }
    FrDiscoveryResult result;
    result.link = FrDiscoveryResult::Link::Serial;
    result.device = device;
    ProbeLocks locks(ProbeLocks::serialKeys(device));
    if (locks.busy()) {
        // The session that holds it knows the speed: the register is named once, without one.
        result.busy = true;
        result.holder = locks.holder();
        shared->found(result);
        shared->probeDone(speeds.size());
        return;
    }
    QSerialPort port(device);
    if (!port.open(QIODevice::ReadWrite)) {
        // Another program that has the port open holds its lock file or its exclusive mode: a permission
        // error on a device this user may read and write means just that.
        const QSerialPort::SerialPortError error = port.error();
        const QFileInfo file(device.contains(QLatin1Char('/')) ? device : QStringLiteral("/dev/") + device);
        const bool inUse = error == QSerialPort::PermissionError && file.isReadable() && file.isWritable();
        shared->skipped(
            device,
            inUse ? QCoreApplication::translate("FrDiscovery", "порт занят другой программой (%1)")
                        .arg(port.errorString())
                  : QCoreApplication::translate("FrDiscovery", "порт не открывается (%1)").arg(port.errorString()));
        shared->probeDone(speeds.size());
        return;
    }
    port.setDataBits(QSerialPort::Data8);
    port.setParity(QSerialPort::NoParity);
    port.setStopBits(QSerialPort::OneStop);
    port.setFlowControl(QSerialPort::NoFlowControl);
    int reported = 0;
    for (int speed : speeds) {
        if (shared->cancelled)
            break;
        port.setBaudRate(speed);
        port.clear();
        result.baud = speed;
        if (identify(&port, Intervals::ms(FrDiscoveryIntervals::firstAnswerSerial), shared->cancelled, &result)) {
            shared->found(result);
            break;
        }
        shared->steps(1);
        ++reported;
    }
    port.close();
    shared->probeDone(speeds.size() - reported);
}

} // namespace
