// The search for registers: simulators on several loopback addresses and on pseudo-terminals at different
// speeds, a register another session holds, a port another program has open, and a search cancelled midway.
// Every search here stays on 127.0.0.0/8.
#include "simulator/siminstance.h"
#include "src/core/intervals.h"
#include "src/core/registerlock.h"
#include "src/protocol/frdiscovery.h"
#include "src/protocol/frprotocol.h"
#include "tests/support/ptypair.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSerialPort>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

namespace {

struct Outcome
{
    QList<FrDiscoveryResult> found;
    QStringList skipped;
    int lastDone = -1;
    int total = -1;
    bool finished = false;
    bool cancelled = false;
};

// Runs a search to its end (or the limit) and collects what it reported.
void search(const FrDiscoveryPlan &plan, Outcome &out, int limitMs = 20000)
{
    FrDiscovery discovery;
    QObject::connect(&discovery, &FrDiscovery::found, [&](const FrDiscoveryResult &r) { out.found << r; });
    QObject::connect(&discovery, &FrDiscovery::skipped, [&](const QString &link, const QString &reason) {
        out.skipped << link + QLatin1Char(' ') + reason;
    });
    QObject::connect(&discovery, &FrDiscovery::progress, [&](int done, int total) {
        out.lastDone = done;
        out.total = total;
    });
    QObject::connect(&discovery, &FrDiscovery::finished, [&](bool cancelled) {
        out.finished = true;
        out.cancelled = cancelled;
    });
    discovery.start(plan);
    QTRY_VERIFY_WITH_TIMEOUT(out.finished, limitMs);
}

const FrDiscoveryResult *findHost(const QList<FrDiscoveryResult> &results, const QString &host)
{
    for (const FrDiscoveryResult &r : results)
        if (r.link == FrDiscoveryResult::Link::Tcp && r.host == host)
            return &r;
    return nullptr;
}

const FrDiscoveryResult *findDevice(const QList<FrDiscoveryResult> &results, const QString &device)
{
    for (const FrDiscoveryResult &r : results)
        if (r.link == FrDiscoveryResult::Link::Serial && r.device == device)
            return &r;
    return nullptr;
}

} // namespace

class TestFrDiscovery : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::vector<std::unique_ptr<SimInstance>> m_sims;

    // A simulated register with its own factory number; `tcp` and `pty` as the simulator's options take them.
    SimInstance *startSim(const QString &tcp, const QString &pty, int baud, quint32 factoryNumber, QString *trace)
    {
        const QString name = QStringLiteral("sim%1").arg(m_sims.size());
        QFile state(m_dir.filePath(name + QStringLiteral(".json")));
        if (!state.open(QIODevice::WriteOnly))
            return nullptr;
        state.write(QJsonDocument(QJsonObject{{QStringLiteral("format"), 1},
                                              {QStringLiteral("factoryNumber"), double(factoryNumber)}})
                        .toJson());
        state.close();
        SimConfig config;
        config.tcp = tcp;
        config.pty = pty;
        config.baud = baud;
        config.statePath = state.fileName();
        config.tracePath = m_dir.filePath(name + QStringLiteral(".trace"));
        if (trace)
            *trace = config.tracePath;
        auto sim = std::make_unique<SimInstance>();
        QString error;
        if (!sim->start(config, &error)) {
            qWarning() << error;
            return nullptr;
        }
        m_sims.push_back(std::move(sim));
        return m_sims.back().get();
    }

    // The command codes of the Adds a trace holds, and the kinds of every frame the host sent.
    static void hostFrames(const QString &tracePath, QList<quint8> *addCodes, QList<quint8> *kinds)
    {
        QFile file(tracePath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        for (const QByteArray &line : file.readAll().split('\n')) {
            const QJsonObject o = QJsonDocument::fromJson(line).object();
            if (o.value(QStringLiteral("dir")).toString() != QLatin1String("in"))
                continue;
            const QByteArray data = QByteArray::fromHex(o.value(QStringLiteral("hex")).toString().toLatin1());
            QVERIFY(!data.isEmpty());
            kinds->append(quint8(data.at(0)));
            if (quint8(data.at(0)) == FrProtocol::Message::add)
                addCodes->append(quint8(data.at(FrProtocol::Message::addCommandCodeAt)));
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        qputenv("TESSARO_LOCK_DIR", m_dir.filePath(QStringLiteral("locks")).toLocal8Bit());
        RegisterLock::setHolderText(QStringLiteral("tst_frdiscovery"));
    }

    void cleanup() { m_sims.clear(); }

    // Three registers on one port of three loopback addresses, one of them held by another session: a search
    // of the /24 finds the two free ones with what they say of themselves, names the held one busy without
    // a frame to it, and asks the others nothing but to read.
    void networkSearch()
    {
        const QStringList hosts{QStringLiteral("127.0.0.41"), QStringLiteral("127.0.0.42"),
                                QStringLiteral("127.0.0.43")};
        QStringList traces;
        quint16 port = 0;
        // The first picks a free port; the others take the same one on their addresses.
        for (int attempt = 0; attempt < 5 && traces.size() < hosts.size(); ++attempt) {
            m_sims.clear();
            traces.clear();
            port = 0;
            for (int i = 0; i < hosts.size(); ++i) {
                QString trace;
                SimInstance *sim =
                    startSim(QStringLiteral("%1:%2").arg(hosts[i]).arg(port), QString(), 0, 7000001 + i, &trace);
                if (!sim)
                    break;
                port = sim->server().tcpPort();
                traces << trace;
            }
        }
        QCOMPARE(traces.size(), hosts.size());

        RegisterLock held(QStringLiteral("%1:%2").arg(hosts[1]).arg(port));
        QVERIFY(held.tryLock());

        FrDiscoveryPlan plan;
        QString error;
        QVERIFY2(plan.addNetwork(QStringLiteral("127.0.0.0/24"), &error), qPrintable(error));
        plan.tcpPorts = {port};
        QElapsedTimer clock;
        clock.start();
        Outcome out;
        search(plan, out);
        QVERIFY(out.finished);
        QVERIFY(!out.cancelled);
        QCOMPARE(out.total, 254);
        QCOMPARE(out.lastDone, out.total);
        QCOMPARE(out.found.size(), 3);
        qInfo("a /24 with three registers searched in %lld ms", clock.elapsed());

        for (int i : {0, 2}) {
            const FrDiscoveryResult *r = findHost(out.found, hosts[i]);
            QVERIFY2(r, qPrintable(hosts[i]));
            QCOMPARE(r->port, int(port));
            QVERIFY(!r->busy);
            QCOMPARE(r->deviceName, QStringLiteral("ВАРКО-Ф (симулятор)"));
            QVERIFY(r->stateKnown);
            QCOMPARE(r->factoryNumber, quint32(7000001 + i));
            QVERIFY(!r->firmware.isEmpty());
        }
        const FrDiscoveryResult *busy = findHost(out.found, hosts[1]);
        QVERIFY(busy);
        QVERIFY(busy->busy);
        QVERIFY2(busy->holder.startsWith(QStringLiteral("tst_frdiscovery (pid ")), qPrintable(busy->holder));

        for (auto &sim : m_sims)
            sim->stop(); // the traces reach their files
        QList<quint8> codes;
        QList<quint8> kinds;
        hostFrames(traces[1], &codes, &kinds);
        QVERIFY2(kinds.isEmpty(), "the held register was sent frames");
        for (int i : {0, 2}) {
            codes.clear();
            kinds.clear();
            hostFrames(traces[i], &codes, &kinds);
            QCOMPARE(codes, (QList<quint8>{FrProtocol::Command::deviceType, FrProtocol::Command::state,
                                           FrProtocol::Command::version}));
            for (quint8 kind : qAsConst(kinds))
                QVERIFY2(kind == FrProtocol::Message::add || kind == FrProtocol::Message::req ||
                             kind == FrProtocol::Message::ack,
                         qPrintable(QString::number(kind, 16)));
            // Every task taken back out of the register's buffer.
            QCOMPARE(kinds.count(FrProtocol::Message::ack), codes.size());
        }
        // The search let go of every lock it took.
        for (int i : {0, 2}) {
            RegisterLock after(QStringLiteral("%1:%2").arg(hosts[i]).arg(port));
            QVERIFY(after.tryLock());
        }
    }

    // Four serial ports: registers at 9600 and 57600 baud, a line where nothing answers, and a port another
    // program has open. Each register is found at its own speed only (the simulator does not hear the others),
    // the port in use is named and skipped.
    void serialSearch()
    {
        const QString slow = m_dir.filePath(QStringLiteral("tty-slow"));
        const QString fast = m_dir.filePath(QStringLiteral("tty-fast"));
        QVERIFY(startSim(QString(), slow, 9600, 7100001, nullptr));
        QVERIFY(startSim(QString(), fast, 57600, 7100002, nullptr));
        PtyPair silent;
        PtyPair taken;
        QVERIFY(silent.isValid() && taken.isValid());
        QSerialPort other(taken.portPath());
        QVERIFY(other.open(QIODevice::ReadWrite));

        FrDiscoveryPlan plan;
        plan.serialPorts = QStringList{slow, silent.portPath(), fast, taken.portPath()};
        QElapsedTimer clock;
        clock.start();
        Outcome out;
        search(plan, out);
        QVERIFY(out.finished);
        qInfo("four serial ports at six speeds searched in %lld ms", clock.elapsed());
        QCOMPARE(out.total, 24);
        QCOMPARE(out.lastDone, out.total);
        QCOMPARE(out.found.size(), 2);
        const FrDiscoveryResult *s = findDevice(out.found, slow);
        const FrDiscoveryResult *f = findDevice(out.found, fast);
        QVERIFY(s && f);
        QCOMPARE(s->baud, 9600);
        QCOMPARE(s->factoryNumber, quint32(7100001));
        QCOMPARE(f->baud, 57600);
        QCOMPARE(f->factoryNumber, quint32(7100002));
        QCOMPARE(out.skipped.size(), 1);
        QVERIFY2(out.skipped.first().startsWith(taken.portPath() + QStringLiteral(" порт занят")),
                 qPrintable(out.skipped.first()));
    }

    // Cancel ends the search before it returns; nothing is reported after it, and the probes under way end
    // within their current wait, so the search can be dropped at once.
    void cancelStopsAtOnce()
    {
        PtyPair first;
        PtyPair second;
        QVERIFY(first.isValid() && second.isValid());
        FrDiscoveryPlan plan;
        plan.serialPorts = QStringList{first.portPath(), second.portPath()};
        auto discovery = std::make_unique<FrDiscovery>();
        QSignalSpy finished(discovery.get(), &FrDiscovery::finished);
        QSignalSpy progress(discovery.get(), &FrDiscovery::progress);
        discovery->start(plan);
        QTest::qWait(150);
        QVERIFY(discovery->isRunning());
        discovery->cancel();
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toBool(), true);
        QVERIFY(!discovery->isRunning());
        const int reports = progress.size();
        QElapsedTimer clock;
        clock.start();
        QTest::qWait(50);
        discovery.reset();
        QVERIFY2(clock.elapsed() < 1500, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(progress.size(), reports);
        QCOMPARE(finished.size(), 1);
    }

    void networkTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("hosts"); // empty: refused
        QTest::newRow("/30 without network and broadcast") << "127.0.0.0/30" << QStringList{"127.0.0.1", "127.0.0.2"};
        QTest::newRow("/31 both") << "127.0.0.8/31" << QStringList{"127.0.0.8", "127.0.0.9"};
        QTest::newRow("/32 and a host address in it") << "127.0.0.7/32" << QStringList{"127.0.0.7"};
        QTest::newRow("network named by any of its addresses")
            << "127.0.0.9/30" << QStringList{"127.0.0.9", "127.0.0.10"};
        QTest::newRow("one address") << " 127.0.0.5 " << QStringList{"127.0.0.5"};
        QTest::newRow("range") << "127.0.0.20-22" << QStringList{"127.0.0.20", "127.0.0.21", "127.0.0.22"};
        QTest::newRow("short form") << "127.1" << QStringList();
        QTest::newRow("prefix past 32") << "127.0.0.0/33" << QStringList();
        QTest::newRow("range backwards") << "127.0.0.9-3" << QStringList();
        QTest::newRow("range past 255") << "127.0.0.9-256" << QStringList();
        QTest::newRow("too many addresses") << "127.0.0.0/8" << QStringList();
        QTest::newRow("a name") << "localhost" << QStringList();
        QTest::newRow("IPv6") << "::1" << QStringList();
    }

    void networkTexts()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, hosts);
        FrDiscoveryPlan plan;
        QString error;
        QCOMPARE(plan.addNetwork(text, &error), !hosts.isEmpty());
        QCOMPARE(plan.hosts, hosts);
        QCOMPARE(error.isEmpty(), !hosts.isEmpty());
    }

    void portTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("ports"); // empty: refused
        QTest::newRow("one") << "5555" << QList<int>{5555};
        QTest::newRow("list, a repeat kept once") << "5555, 80,5555" << QList<int>{5555, 80};
        QTest::newRow("zero") << "0" << QList<int>();
        QTest::newRow("past 65535") << "65536" << QList<int>();
        QTest::newRow("empty item") << "5555,," << QList<int>();
        QTest::newRow("not a number") << "http" << QList<int>();
    }

    void portTexts()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, ports);
        FrDiscoveryPlan plan;
        QString error;
        QCOMPARE(plan.addPorts(text, &error), !ports.isEmpty());
        QCOMPARE(plan.tcpPorts, ports);
    }
};

QTEST_GUILESS_MAIN(TestFrDiscovery)
#include "tst_frdiscovery.moc"
