#ifndef FRDISCOVERY_H
#define FRDISCOVERY_H

#include "src/core/intervals.h"

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>

class QThreadPool;

namespace FrDiscoveryIntervals {
// A TCP connection that is not up after this long counts as nobody there.
inline constexpr Interval connect{"discoveryConnect", 1000};
// Silence after the first request: nothing that speaks the protocol is there (on a serial line: not at this
// speed). Every answer after that may take the longer answer time.
inline constexpr Interval firstAnswerTcp{"discoveryFirstAnswerTcp", 1000};
inline constexpr Interval firstAnswerSerial{"discoveryFirstAnswerSerial", 400};
inline constexpr Interval answer{"discoveryAnswer", 1500};
// A task the register accepted without reporting its result by itself is asked for it this often.
inline constexpr Interval poll{"discoveryPoll", 200};
} // namespace FrDiscoveryIntervals

// One register a search found: where it answered and what it said of itself. A register another session of
// this computer holds is reported busy, with its holder, and nothing more: it was not asked.
struct FrDiscoveryResult
{
    enum class Link { Tcp, Serial };

    Link link = Link::Tcp;
    QString host; // TCP
    int port = 0;
    QString device; // serial
    int baud = 0;

    bool busy = false;
    QString holder;

    QString deviceName; // the device-type answer's name, decoded
    int protocolVersion = 0;
    int deviceType = 0;
    int model = 0;
    bool stateKnown = false;
    quint32 factoryNumber = 0;
    quint8 modeByte = 0;
    QString firmware; // "major.minor.build"; empty when the register did not say

    // "127.0.0.5:5555" or "/dev/ttyUSB0 115200".
    QString linkText() const;
};
Q_DECLARE_METATYPE(FrDiscoveryResult)

// What to search: serial ports at a list of speeds, and TCP addresses at a list of ports.
struct FrDiscoveryPlan
{
    QStringList serialPorts;
    QList<int> speeds = standardSpeeds();
    QStringList hosts; // IPv4 addresses
    QList<int> tcpPorts;
    int maxConnections = defaultMaxConnections;

    static constexpr int defaultMaxConnections = 32;
    // The largest number of addresses one network may name.
    static constexpr int maxHosts = 4096;

    // The speeds a register is left at, the factory one first.
    static QList<int> standardSpeeds();
    // The serial ports the system lists, by the names the link settings store.
    static QStringList systemSerialPorts();
    // The IPv4 networks of this computer's interfaces that are up (loopback aside), each at most a /24 around
    // the computer's own address: "192.168.1.0/24".
    static QStringList localNetworks();

    // Adds the addresses a text names: "192.168.1.0/24", "192.168.1.7", or "192.168.1.20-40" (the last
    // number's range). A network from /31 on names every address; a larger one leaves out its network and
    // broadcast addresses. False with the reason for anything else, or more than maxHosts addresses.
    bool addNetwork(const QString &text, QString *error);
    // "5555" or "5555,5556": ports 1..65535 added to tcpPorts.
    bool addPorts(const QString &text, QString *error);

    // Steps the progress counts: one per address and port, one per serial port and speed.
    int steps() const { return int(hosts.size() * tcpPorts.size() + serialPorts.size() * speeds.size()); }
};

// Searches the plan's serial ports and addresses for registers, a bounded number of connections at once, and
// reports each register as it is found. It only asks: device type, state and software version, each a task
// that reads, taken back from the register's buffer once answered. No mode change, no write and no mode
// password go out. A register whose lock another session of this computer holds is reported busy without
// being opened; a serial port another program has open is skipped and named.
//
// The probes run in threads of their own; the object lives in the thread that started it. cancel() ends the
// search at once: finished() comes before it returns, nothing is reported after it, and the connections still
// open close within a fraction of a second.
class FrDiscovery : public QObject
{
    Q_OBJECT
public:
    explicit FrDiscovery(QObject *parent = nullptr);
    ~FrDiscovery() override;

    void start(const FrDiscoveryPlan &plan);
    void cancel();
    bool isRunning() const { return m_running; }

    // What the probes of one search share with it: the cancel flag and the way back to the search.
    struct Shared;

signals:
    void found(const FrDiscoveryResult &result);
    // A serial port that was not searched, and why (another program has it open, it cannot be opened).
    void skipped(const QString &link, const QString &reason);
    void progress(int done, int total);
    void finished(bool cancelled);

private:
    void stepsDone(int steps);

    std::shared_ptr<Shared> m_shared;
    std::unique_ptr<QThreadPool> m_pool;
    int m_done = 0;
    int m_total = 0;
    int m_pending = 0; // probes not yet reported back
    quint64 m_searchNumber = 0;
    bool m_running = false;
};

#endif // FRDISCOVERY_H
