// The program's command controller and both link workers against the register simulator, over loopback TCP
// and over a pseudo-terminal: every catalogue command with the answer its screen expects, a whole
// registration with the read-back of every requisite, a whole receipt, the mode and password rules,
// exactly-once execution while frames are lost, corrupted and duplicated, and refusals and stalls through the
// test fixture, with the simulator as a program and inside the test.
#include "httpfileloader/httpfileloader.h"
#include "simulator/simbcd.h"
#include "simulator/simhttp.h"
#include "simulator/simregister.h"
#include "simulator/simserver.h"
#include "src/core/frportsettings.h"
#include "src/core/intervals.h"
#include "src/protocol/fixnumber.h"
#include "src/protocol/franswers.h"
#include "src/protocol/frcommandscontroller.h"
#include "src/protocol/frrequisite.h"
#include "tests/support/registersimulator.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Outcome of one task as the controller reported it. A default-constructed value, with arrived
// false and empty bytes, is what a wait gives back when nothing came in time. failed marks a
// report that came through assyncError rather than assyncAnswer.
struct Result
{
    bool arrived = false;
    bool failed = false;
    QByteArray bytes;
    // Second byte of the answer, which the answers here carry as the result code after the leading
    // 0x55: "55 00 00" gives 0x00 and "55 A8" gives 0xA8. Any answer shorter than two bytes,
    // including a missing one, gives 0xFF, so it never passes as success.
    quint8 code() const { return bytes.size() > 1 ? quint8(bytes[1]) : 0xFF; }
};

// Default register state moved to storage phase 3 with requisite 1062 already stored. Phase 3 is
// what the registration test reads back once activation completes, so receipts, shifts and
// deposits can run without registering first.
SimState fiscalState()
{
    SimState s = SimState::defaults();
    s.fnPhase = 3;
    s.registeredRequisites.insert(1062, QByteArray(1, char(1)));
    return s;
}

// Sent as requisite 1018 during registration; RegNumber below is tied to this value.
const QByteArray UserInn = "500100732259";
const QByteArray RegNumber = "0000000001041679"; // matches UserInn and the default factory number

// The simulator on one link and the program's controller connected to it.
class Bench
{
public:
    // Tcp listens on a loopback port the system picks. Pty opens a pseudo-terminal inside the
    // bench's temporary directory and talks over it as a serial port at 115200 baud.
    enum class Link { Tcp, Pty };

    // Order matters. Commands are installed in the register before the server wraps it, and the
    // link settings are written before the controller is created and started. A failing QVERIFY
    // returns from the constructor early and leaves m_ready false, so every test checks ready()
    // before using the bench.
    Bench(Link link, const SimState &state)
        : m_reg(state)
    {
        installAllCommands(m_reg);
        m_server = std::make_unique<SimServer>(m_reg);
        FrPortSettings settings;
        if (link == Link::Tcp) {
            // Port 0 lets the system choose a free port; tcpPort() then reads back the port that
            // was chosen.
            QVERIFY2(m_server->listenTcp("127.0.0.1", 0), qPrintable(m_server->errorString()));
            settings.setTcpUse(true);
            settings.setTcpAddress("127.0.0.1");
            settings.setTcpPort(m_server->tcpPort());
        } else {
            // The pty path lives in m_dir, which is declared first. It is therefore created before
            // the server that opens the path and removed only after the server is destroyed.
            QVERIFY2(m_server->openPty(m_dir.filePath("varko-tty")), qPrintable(m_server->errorString()));
            settings.setTcpUse(false);
            settings.setPortName(m_server->ptyPath());
            settings.setBaudRate(115200);
        }
        m_controller = std::make_unique<FrCommandsController>();
        // Answers and errors both land in the result map keyed by TID. The only difference is the
        // failed flag.
        QObject::connect(m_controller.get(), &FrCommandsController::assyncAnswer, [this](quint8 tid, QByteArray ba) {
            store(tid, Result{true, false, ba});
        });
        QObject::connect(m_controller.get(), &FrCommandsController::assyncError, [this](quint8 tid, QByteArray ba) {
            store(tid, Result{true, true, ba});
        });
        // Counts only connections for which linkResumed() reports true, which keeps the bench's
        // own first connection out of the count.
        QObject::connect(m_controller.get(), &FrCommandsController::connectState, [this](bool up) {
            if (up && m_controller->linkResumed())
                ++m_reconnects;
        });
        m_controller->start();
        // Waits up to 10 s for the first connection. On timeout the constructor returns here with
        // m_ready still false.
        QVERIFY(QTest::qWaitFor([this] { return m_controller->isConnected(); }, 10000));
        m_ready = true;
    }

    // Times the link came back by itself after the register closed it.
    int reconnects() const { return m_reconnects; }

    // Stops the controller while the server is still alive. Members are destroyed in reverse
    // declaration order, so the controller is also destroyed before the server and the register.
    ~Bench()
    {
        if (m_controller)
            m_controller->stop();
    }

    bool ready() const { return m_ready; }
    FrCommandsController &host() { return *m_controller; }
    SimRegister &reg() { return m_reg; }
    SimServer &server() { return *m_server; }

    // Runs the event loop until the task's result arrives (an event loop of its own rather than a polling
    // wait, so that thousands of commands do not each pay a polling interval).
    Result await(quint8 tid, int timeoutMs = 10000)
    {
        if (!m_results.contains(tid)) {
            QEventLoop loop;
            QTimer timeout;
            timeout.setSingleShot(true);
            QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
            timeout.start(timeoutMs);
            // Set before exec() so that store() can recognise the awaited TID once signals are
            // delivered inside the loop.
            m_waitTid = tid;
            m_loop = &loop;
            loop.exec();
            m_loop = nullptr;
        }
        // Removes the entry, so a later task that reuses this TID after wrap-around cannot be
        // matched against a stale result.
        return m_results.take(tid);
    }
    Result run(quint8 tid) { return await(tid); }
    // Overload for send calls that return CommandSendInfo; only its tid is used.
    Result run(CommandSendInfo info) { return await(info.tid); }

    // A mode change as the screens make it: back to mode 0 first, then into the mode.
    bool enter(quint8 mode)
    {
        if (run(m_controller->sendModeExitCommand()).failed)
            return false;
        const Result r = run(m_controller->sendSetModeCommand(mode));
        return !r.failed && r.bytes == QByteArray::fromHex("550000");
    }

private:
    // A second report for the same TID overwrites the first. Reports for other TIDs stay in the
    // map until their own await takes them.
    void store(quint8 tid, const Result &result)
    {
        m_results[tid] = result;
        if (m_loop && tid == m_waitTid)
            m_loop->quit();
    }

    QTemporaryDir m_dir;
    SimRegister m_reg;
    std::unique_ptr<SimServer> m_server;
    std::unique_ptr<FrCommandsController> m_controller;
    // Reports not yet taken by await, keyed by TID.
    QMap<quint8, Result> m_results;
    // Non-null only while await is running its nested loop; store() uses it to end that loop
    // early.
    QEventLoop *m_loop = nullptr;
    quint8 m_waitTid = 0;
    int m_reconnects = 0;
    bool m_ready = false;
};

// Success means a report arrived, came through the answer signal rather than the error signal, and
// carries result code zero.
bool ok(const Result &r)
{
    return r.arrived && !r.failed && ResultCodeAnswer(r.bytes).code == 0;
}

// The register's text is compared and sent as CP866, so every Cyrillic literal goes through this
// conversion.
QByteArray cp866(const char *text)
{
    return SimText::toCp866(QString::fromUtf8(text));
}

} // namespace

class TstSimIntegration : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void deviceAndProgrammingCommands_data();
    void deviceAndProgrammingCommands();
    void wholeRegistrationWithReadBack_data();
    void wholeRegistrationWithReadBack();
    void wholeReceiptAndReports_data();
    void wholeReceiptAndReports();
    void passwordAndModeErrors();
    void exactlyOnceUnderFaults();
    void recoveryFromEachFault_data();
    void recoveryFromEachFault();
    void cashInsWhileTheRegisterDropsTheLink();
    void firmwareDownloadInRanges();
    void refusalsAndStallsThroughTheFixture_data();
    void refusalsAndStallsThroughTheFixture();
};

// Registering CommandSendInfo lets the type travel through queued connections and signal spies.
void TstSimIntegration::initTestCase()
{
    qRegisterMetaType<CommandSendInfo>();
    // The controller logs every frame at debug level; thousands of commands would drown the test output.
    if (qEnvironmentVariableIsEmpty("SIM_DEBUG"))
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
}

// Runs after every test function and every data row, so shortened timers set by one test do not
// slow down or speed up the next.
void TstSimIntegration::cleanup()
{
    Intervals::clearOverrides();
}

// Each row runs the test once per link. The registration and receipt tests reuse these rows.
void TstSimIntegration::deviceAndProgrammingCommands_data()
{
    QTest::addColumn<int>("link");
    QTest::newRow("tcp") << int(Bench::Link::Tcp);
    QTest::newRow("pty") << int(Bench::Link::Pty);
}

void TstSimIntegration::deviceAndProgrammingCommands()
{
    QFETCH(int, link);
    // Default state: not fiscalised, mode 0, factory number 10020030 already set.
    Bench bench(Bench::Link(link), SimState::defaults());
    QVERIFY(bench.ready());
    FrCommandsController &host = bench.host();

    const Result state = bench.run(host.sendGetFrStateCommand(false));
    const FrStateInfo info(state.bytes);
    QCOMPARE(info.factoryNumber(), quint32(10020030));
    QCOMPARE(int(info.mode()), 0);
    QVERIFY(info.dateTime().isValid());
    QVERIFY(!info.isFiscalised());

    const FrTypeAnswer type(bench.run(host.sendGetFrDeviceTypeCommand()).bytes);
    QCOMPARE(type.errorCode(), quint8(0));
    QCOMPARE(type.protocolVersion(), quint8(3));
    QCOMPARE(SimText::fromCp866(type.deviceName()), QStringLiteral("ВАРКО-Ф (симулятор)"));
    QCOMPARE(bench.run(host.sendGetFrVersionCommand()).bytes, QByteArray::fromHex("55000305001042"));
    QCOMPARE(bench.run(host.sendRegisterReadCommand(0x31)).bytes, QByteArray("\x55\x00"
                                                                             "127.0.0.1\x00",
                                                                             12));

    // Programming mode: date, time, time zone, table cells.
    QVERIFY(bench.enter(4));
    // Date, time and time zone are accepted only in mode 4, which enter() has just set.
    QVERIFY(ok(bench.run(host.sendFrSetDateCommand(QDate(2031, 3, 5)))));
    QVERIFY(ok(bench.run(host.sendFrSetTimeCommand(QTime(10, 0, 0)))));
    QVERIFY(ok(bench.run(host.sendFrTimezoneOffset(6))));
    // The time-zone answer is 55 00 followed by two bytes; the 6 written above comes back in the
    // last byte.
    QCOMPARE(bench.run(host.sendFrGetTimezoneOffset()).bytes, QByteArray::fromHex("55000006"));
    // The state read shows the date that was just written, and mode 4 still in effect.
    const FrStateInfo moved(bench.run(host.sendGetFrStateCommand(false)).bytes);
    QCOMPARE(moved.dateTime().date(), QDate(2031, 3, 5));
    QCOMPARE(int(moved.mode()), 4);

    TableCellAnswer cashier(bench.run(host.sendFrReadTableCell(3, 16, 2)).bytes);
    QCOMPARE(cashier.errorCode(), quint8(0));
    QCOMPARE(SimText::fromCp866(cashier.value()), QStringLiteral("Администратор"));
    QVERIFY(ok(bench.run(host.sendFrSaveTableCell(7, 2, 1, cp866("Бакалея")))));
    QVERIFY(ok(bench.run(host.sendFrSaveTableCell(7, 2, 2, QByteArray())))); // tax number 0: no value bytes
    QVERIFY(ok(bench.run(host.sendFrSaveTableCell(14, 3, 1, QByteArray(), true))));
    QCOMPARE(TableCellAnswer(bench.run(host.sendFrReadTableCell(7, 2, 1)).bytes).value(), cp866("Бакалея"));
    QCOMPARE(TableCellAnswer(bench.run(host.sendFrReadTableCell(19, 1, 2)).bytes).value(), QByteArray::fromHex("1E61"));
    // The read of table 5 is refused through the error path with 0x91. The next read, of (19, 1,
    // 3), is refused with 0x93.
    const Result badTable = bench.run(host.sendFrReadTableCell(5, 1, 1));
    QVERIFY(badTable.failed);
    QCOMPARE(ResultCodeAnswer(badTable.bytes).code, quint8(0x91));
    QCOMPARE(ResultCodeAnswer(bench.run(host.sendFrReadTableCell(19, 1, 3)).bytes).code, quint8(0x93));
    // Passes .tid explicitly, which waits exactly as run(CommandSendInfo) does.
    QCOMPARE(ResultCodeAnswer(bench.run(host.sendFrSetDateCommand(QDate(2031, 3, 5)).tid).bytes).code, quint8(0));

    // The factory number is set already.
    QVERIFY(bench.enter(5));
    // Refused with 0x9E because the default state already has a factory number. The registration
    // test starts from factory number 0 to show the accepted case.
    const Result factory = bench.run(host.sendSetFactoryNumberCommand("12345678"));
    QVERIFY(factory.failed);
    QCOMPARE(ResultCodeAnswer(factory.bytes).code, quint8(0x9E));

    // Fiscal storage, as the state page reads it.
    QVERIFY(bench.enter(6));
    // Storage reads: 0x30 gives the phase (1 for the default state), 0x32 gives registrations left
    // and expiry, 0x33 gives a 17-byte body after the two header bytes, and 0x31 gives 55 00
    // followed by the 16-digit number with no terminator, 18 bytes in all.
    const FnStateAnswer fn(bench.run(host.sendFnReadCommand(0x30)).bytes);
    QCOMPARE(fn.errorCode(), quint8(0));
    QCOMPARE(fn.phase(), quint8(1));
    QCOMPARE(fn.fnNumber(), QStringLiteral("9999078902004521"));
    const FnValidityAnswer validity(bench.run(host.sendFnReadCommand(0x32)).bytes);
    QCOMPARE(validity.errorCode(), quint8(0));
    QCOMPARE(validity.registrationsLeft(), quint8(30));
    // Compared with today's date, so the simulator's expiry must always lie in the future.
    QVERIFY(validity.expiryDateTime().date() > QDate::currentDate());
    const QByteArray version = bench.run(host.sendFnReadCommand(0x33)).bytes;
    QCOMPARE(version.size(), 2 + 17);
    QCOMPARE(bench.run(host.sendFnReadCommand(0x31)).bytes, QByteArray("\x55\x00"
                                                                       "9999078902004521",
                                                                       18));
}

void TstSimIntegration::wholeRegistrationWithReadBack_data()
{
    deviceAndProgrammingCommands_data();
}

void TstSimIntegration::wholeRegistrationWithReadBack()
{
    QFETCH(int, link);
    QTemporaryDir dir;
    SimState blank = SimState::defaults();
    blank.factoryNumber = 0;
    // Factory number 0 leaves the register unnumbered, so setting it is accepted once in the steps
    // below.
    Bench bench(Bench::Link(link), blank);
    QVERIFY(bench.ready());
    // The tape is written to a temporary file so the printed documents can be searched at the end.
    bench.reg().tape().setPath(dir.filePath("tape.txt"));
    FrCommandsController &host = bench.host();

    // A register fresh from the factory first gets its number, once.
    QCOMPARE(ResultCodeAnswer(bench.run(host.sendFrActivationCommand(0)).bytes).code, quint8(0x66));
    QVERIFY(bench.enter(5));
    QVERIFY(ok(bench.run(host.sendSetFactoryNumberCommand("10020030"))));
    // A second number, even a different one, is refused with 0x9E; the first number is kept, as
    // the state read below confirms.
    QCOMPARE(ResultCodeAnswer(bench.run(host.sendSetFactoryNumberCommand("10020031")).bytes).code, quint8(0x9E));
    QCOMPARE(FrStateInfo(bench.run(host.sendGetFrStateCommand(false)).bytes).factoryNumber(), quint32(10020030));
    QVERIFY(bench.enter(6));

    // The requisites the registration screen sends, in its order.
    const QList<QPair<quint16, QByteArray>> tags{
        {1009, cp866("г. Тверь, пр. Победы, 5")},
        {1018, UserInn},
        {1048, cp866("ИП Сидоров")},
        {1001, QByteArray(1, char(1))},
        {1036, QByteArray("7")},
        {1017, QByteArray("7704211201  ")},
        {1046, cp866("Общество с ограниченной ответственностью Такском")},
        {1062, QByteArray(1, char(0x05))},
        {1057, QByteArray(1, char(0x04))},
        {1002, QByteArray(1, char(0))},
        {1109, QByteArray(1, char(0))},
        {1056, QByteArray(1, char(1))},
        {1037, RegNumber + "    "},
        {1187, cp866("Касса 2")},
        {1060, QByteArray("www.nalog.gov.ru")},
        {1117, QByteArray("shop@example.org")},
        {1110, QByteArray(1, char(0))},
        {1108, QByteArray(1, char(0))},
        {1193, QByteArray(1, char(0))},
        {1126, QByteArray(1, char(1))},
    };
    // Each requisite is sent as a separate command, in list order, and each must succeed before
    // registration is attempted.
    for (const auto &t : tags)
        QVERIFY(ok(bench.run(host.sendFrSetRekvCommand(FrRequisite::build(t.first, t.second)))));
    // Activation with 1 leaves the storage in phase 1. Only activation with 0 moves it to phase 3
    // and makes the state report the register as fiscalised.
    QVERIFY(ok(bench.run(host.sendFrActivationCommand(1))));
    QCOMPARE(FnStateAnswer(bench.run(host.sendFnReadCommand(0x30)).bytes).phase(), quint8(1));
    QVERIFY(ok(bench.run(host.sendFrActivationCommand(0))));
    QCOMPARE(FnStateAnswer(bench.run(host.sendFnReadCommand(0x30)).bytes).phase(), quint8(3));
    QVERIFY(FrStateInfo(bench.run(host.sendGetFrStateCommand(false)).bytes).isFiscalised());

    // Reading the last registration back as the screen does.
    const Result last = bench.run(host.sendFnReadCommand(0x43));
    QVERIFY(last.bytes.size() >= 45);
    // The last-registration answer carries the document number as a little-endian 32-bit value at
    // offset 41. That is why at least 41 + 4 = 45 bytes are required before reading it.
    const quint32 fd = SimLe::u32(last.bytes, 41);
    QCOMPARE(fd, bench.reg().state().lastRegistrationNumber);
    QVERIFY(ok(bench.run(host.sendBuildRegReportCommand(0))));
    for (const auto &t : tags) {
        // Each read-back starts 55 00 01 and the rest parses as one requisite. Tag and value must
        // match byte for byte, including the trailing spaces sent with 1017 and 1037.
        const Result r = bench.run(host.sendReadTagCommand(t.first));
        QVERIFY(r.bytes.startsWith(QByteArray::fromHex("550001")));
        const FrRequisite back = FrRequisite::parse(r.bytes.mid(3));
        QCOMPARE(back.tag(), t.first);
        QCOMPARE(back.value(), t.second);
    }

    // Reports of the registration and of documents.
    QVERIFY(ok(bench.run(host.sendRegistrationReportCommand())));
    QVERIFY(ok(bench.run(host.sendFdByNumberReportCommand(int(fd)))));
    const Result tlv = bench.run(host.sendFdByNumberTLVReportCommand(int(fd)));
    QCOMPARE(tlv.code(), quint8(0));
    // The TLV report of the registration document must contain requisite 1037 as built, without
    // the built value's first three bytes.
    QVERIFY(tlv.bytes.contains(FrRequisite::build(1037, RegNumber + "    ").mid(3)));
    // Storage reads take their arguments as little-endian bytes: a document number for 0x41 and
    // 0x43, a tag for 0x44, and for the last 0x44 read the tag is preceded by one extra byte.
    QVERIFY(ok(bench.run(host.sendFnReadCommand(0x41, SimLe::le32(fd)))));
    QCOMPARE(bench.run(host.sendFnReadCommand(0x42)).code(), quint8(0));
    QCOMPARE(bench.run(host.sendFnReadCommand(0x43, SimLe::le32(1))).code(), quint8(0));
    QCOMPARE(bench.run(host.sendFnReadCommand(0x44, SimLe::le16(1187))).code(), quint8(0));
    QCOMPARE(bench.run(host.sendFnReadCommand(0x44, QByteArray(1, char(1)) + SimLe::le16(1048))).code(), quint8(0));
    // Asking for a document number that was never issued is refused with 0xDA.
    QCOMPARE(ResultCodeAnswer(bench.run(host.sendFdByNumberReportCommand(9999)).bytes).code, quint8(0xDA));

    QFile tape(dir.filePath("tape.txt"));
    QVERIFY(tape.open(QIODevice::ReadOnly));
    const QString printed = QString::fromUtf8(tape.readAll());
    // Each heading or requisite line shows that the matching report or read-back actually printed
    // to the tape.
    QVERIFY(printed.contains("ПРЕДВАРИТЕЛЬНЫЙ ОТЧЕТ О РЕГИСТРАЦИИ"));
    QVERIFY(printed.contains("1037: " + QString::fromLatin1(RegNumber)));
    QVERIFY(printed.contains("1048: ИП Сидоров"));
    QVERIFY(printed.contains("КВИТАНЦИЯ О ПОЛУЧЕНИИ ФД ОФД"));
    QVERIFY(printed.contains("ОТЧЕТ О ПАРАМЕТРЕ ФИСКАЛИЗАЦИИ"));
}

void TstSimIntegration::wholeReceiptAndReports_data()
{
    deviceAndProgrammingCommands_data();
}

void TstSimIntegration::wholeReceiptAndReports()
{
    QFETCH(int, link);
    QTemporaryDir dir;
    Bench bench(Bench::Link(link), fiscalState());
    QVERIFY(bench.ready());
    bench.reg().tape().setPath(dir.filePath("tape.txt"));
    FrCommandsController &host = bench.host();
    // FixNumber's first argument is the divisor: FixNumber(100, 8990) is 89.90 and FixNumber(1000,
    // 1500) is 1.500. none is zero in hundredths.
    const FixNumber none(100, qint64(0));

    QVERIFY(bench.enter(1));
    QVERIFY(ok(bench.run(host.sendOpenCycleCommand(cp866("Смена Петровой")))));
    // Deposits 1000.00; this is the base of the drawer total checked below.
    QVERIFY(ok(bench.run(host.sendIntroductionCommand(FixNumber(100, qint64(100000))))));
    QVERIFY(ok(bench.run(host.sendCheckOpenCommand(1))));
    // Requisites sent between receipt opening and the position belong to the receipt; 1008 later
    // appears on the tape.
    QVERIFY(ok(bench.run(host.sendFrSetRekvCommand(FrRequisite::build(1055, QByteArray(1, char(1)))))));
    QVERIFY(ok(bench.run(host.sendFrSetRekvCommand(FrRequisite::build(1008, QByteArray("+79990001122"))))));
    QVERIFY(ok(bench.run(host.sendRegPostionCommand(cp866("Сахар"), FixNumber(100, qint64(8990)),
                                                    FixNumber(1000, qint64(1500)), 0, FixNumber(100, qint64(500)), 0, 1,
                                                    1, QByteArray("4600000000001"), false))));
    // Requisites 1214, 1212 and 1197 follow the sugar position; the tape shows "1197: кг" printed
    // under it.
    QVERIFY(ok(bench.run(host.sendFrSetRekvCommand(FrRequisite::build(1214, QByteArray(1, char(4)))))));
    QVERIFY(ok(bench.run(host.sendFrSetRekvCommand(FrRequisite::build(1212, QByteArray(1, char(1)))))));
    QVERIFY(ok(bench.run(host.sendFrSetRekvCommand(FrRequisite::build(1197, cp866("кг"))))));
    QVERIFY(ok(
        bench.run(host.sendRegPostionCommand(cp866("Соль"), FixNumber(100, qint64(2500)), FixNumber(1000, qint64(1000)),
                                             0, none, 1, 1, 1, QByteArray(), false))));
    // The same salt position with the last argument true reverses the one before it ("СТОРНО
    // 25.00" on the tape). Salt therefore adds nothing to the total of 128.11.
    QVERIFY(
        ok(bench.run(host.sendRegPostionCommand(cp866("Соль"), FixNumber(100, qint64(2500)),
                                                FixNumber(1000, qint64(1000)), 0, none, 1, 1, 1, QByteArray(), true))));
    // Out of order: a deposit while the receipt is open.
    const Result refused = bench.run(host.sendIntroductionCommand(FixNumber(100, qint64(100))));
    QVERIFY(refused.failed);
    QCOMPARE(ResultCodeAnswer(refused.bytes).code, quint8(0x9B));
    // 30.00 is paid with payment type 2. Closing with 200.00 as type 1 covers the remaining 98.11
    // and leaves 101.89 change.
    QVERIFY(ok(bench.run(host.sendCheckPaymentCommand(FixNumber(100, qint64(3000)), 2))));
    QVERIFY(ok(bench.run(host.sendCheckCloseCommand(FixNumber(100, qint64(20000)), 1))));
    // 1.5 kg at 89.90 is 134.85, 5 % off gives 128.11; 30.00 by card, 200.00 in cash, 101.89 change.
    QCOMPARE(bench.run(host.sendGetFrMoneyCommand()).bytes, QByteArray("M") + QByteArray::fromHex("00000000109811"));
    // Shift takings read 128.11 in the first seven-byte group, the receipt total, while the second
    // group stays zero. The drawer above holds 1000.00 deposited plus 98.11 cash kept, which is
    // 1098.11.
    QCOMPARE(bench.run(host.sendGetFrCycleMoneyCommand()).bytes, QByteArray::fromHex("5500") +
                                                                     QByteArray::fromHex("00000000012811") +
                                                                     QByteArray::fromHex("00000000000000"));
    // Withdrawing 98.11 leaves 1000.00. The following 2000.00 withdrawal exceeds that amount and
    // is refused with 0x98.
    QVERIFY(ok(bench.run(host.sendEncashmentCommand(FixNumber(100, qint64(9811))))));
    const Result noMoney = bench.run(host.sendEncashmentCommand(FixNumber(100, qint64(200000))));
    QCOMPARE(ResultCodeAnswer(noMoney.bytes).code, quint8(0x98));
    QVERIFY(ok(bench.run(host.sendPrintLastCheckCommand())));
    // Receipt type 7 prints as a correction receipt.
    QVERIFY(ok(bench.run(host.sendCheckOpenCommand(7))));
    QVERIFY(ok(
        bench.run(host.sendRegPostionCommand(cp866("Чек коррекции"), FixNumber(100, qint64(1000)),
                                             FixNumber(1000, qint64(1000)), 0, none, 0, 1, 1, QByteArray(), false))));
    QVERIFY(ok(bench.run(host.sendFrSetRekvCommand(FrRequisite::build(1173, QByteArray(1, char(0)))))));
    // A correction receipt closes only with its basis: the document's description, date and number.
    const Result noBasis = bench.run(host.sendCheckCloseCommand(none, 1));
    QCOMPARE(ResultCodeAnswer(noBasis.bytes).code, quint8(0xF2));
    QVERIFY(ok(bench.run(host.sendFrSetRekvCommand(FrRequisite::build(
        1174, FrRequisite::build(1177, cp866("Акт"), true) +
                  FrRequisite::build(1178, QByteArray::fromHex("000e0e6b"), true) +
                  FrRequisite::build(1179, cp866("15"), true))))));
    QVERIFY(ok(bench.run(host.sendCheckCloseCommand(none, 1))));
    // Opening and cancelling a receipt prints "ЧЕК АННУЛИРОВАН".
    QVERIFY(ok(bench.run(host.sendCheckOpenCommand(4))));
    QVERIFY(ok(bench.run(host.sendCheckCancelCommand())));

    QVERIFY(bench.enter(2));
    // Three reports without clearing, of types 1, 4 and 9, which print the tape's two X-report
    // headings and the settlement-state report.
    QVERIFY(ok(bench.run(host.sendReportWithoutGashCommand(1))));
    QVERIFY(ok(bench.run(host.sendReportWithoutGashCommand(4))));
    QVERIFY(ok(bench.run(host.sendReportWithoutGashCommand(9))));
    QVERIFY(bench.enter(3));
    // Clearing in mode 3 is refused with 0x9C until the shift is closed; after the close it
    // succeeds.
    QCOMPARE(ResultCodeAnswer(bench.run(host.sendCommonGashCommand()).bytes).code, quint8(0x9C));
    QVERIFY(ok(bench.run(host.sendCloseCycleCommand())));
    QVERIFY(ok(bench.run(host.sendCommonGashCommand())));
    QVERIFY(bench.enter(6));
    // Closing the archive moves the storage to phase 7.
    QVERIFY(ok(bench.run(host.sendFnCloseArchiveCommand())));
    QCOMPARE(FnStateAnswer(bench.run(host.sendFnReadCommand(0x30)).bytes).phase(), quint8(7));

    QFile tape(dir.filePath("tape.txt"));
    QVERIFY(tape.open(QIODevice::ReadOnly));
    const QString printed = QString::fromUtf8(tape.readAll());
    // Only the presence of each line is checked, not their order; the failure message names the
    // missing line.
    for (const char *line : {"ОТЧЕТ ОБ ОТКРЫТИИ СМЕНЫ",
                             "Смена Петровой",
                             "ВНЕСЕНИЕ",
                             "Сахар\n  1.500 x 89.90 = 128.11",
                             "1197: кг",
                             "СТОРНО 25.00",
                             "ИТОГ =128.11",
                             "СДАЧА =101.89",
                             "1008: +79990001122",
                             "ВЫПЛАТА",
                             "КОПИЯ",
                             "КАССОВЫЙ ЧЕК КОРРЕКЦИИ. ПРИХОД",
                             "1173: 0",
                             "ЧЕК АННУЛИРОВАН",
                             "X-ОТЧЕТ (ПОЛНЫЙ)",
                             "X-ОТЧЕТ (КРАТКИЙ)",
                             "ОТЧЕТ О ТЕКУЩЕМ СОСТОЯНИИ РАСЧЕТОВ",
                             "ОТЧЕТ О ЗАКРЫТИИ СМЕНЫ",
                             "ОБЩЕЕ ГАШЕНИЕ",
                             "ОТЧЕТ О ЗАКРЫТИИ ФИСКАЛЬНОГО НАКОПИТЕЛЯ"})
        QVERIFY2(printed.contains(QString::fromUtf8(line)), line);
}

void TstSimIntegration::passwordAndModeErrors()
{
    // Fiscal state over TCP; the bench starts in mode 0.
    Bench bench(Bench::Link::Tcp, fiscalState());
    QVERIFY(bench.ready());
    FrCommandsController &host = bench.host();
    QSignalSpy passwordError(&host, &FrCommandsController::connectionPasswordError);
    // The password is written through a fresh settings object and the very next command uses it,
    // so the controller reads the setting when it sends. With "57" the mode change comes back
    // through the error path as 55 8C 00 and raises connectionPasswordError exactly once.
    FrPortSettings().setConnectionPassword("57");
    const Result wrong = bench.run(host.sendSetModeCommand(1));
    QVERIFY(wrong.failed);
    QCOMPARE(wrong.bytes, QByteArray::fromHex("558C00"));
    QCOMPARE(passwordError.count(), 1);
    // The remaining commands run with password "58".
    FrPortSettings().setConnectionPassword("58");

    // Commands outside their mode are refused with 0x66; entering a mode needs mode 0.
    QVERIFY(bench.enter(1));
    QCOMPARE(ResultCodeAnswer(bench.run(host.sendFrReadTableCell(3, 1, 1)).bytes).code, quint8(0x66));
    QCOMPARE(ResultCodeAnswer(bench.run(host.sendCloseCycleCommand()).bytes).code, quint8(0x66));
    QCOMPARE(ResultCodeAnswer(bench.run(host.sendSetModeCommand(4)).bytes).code, quint8(0x66));
    // Closing a receipt when none is open is refused with 0x9A rather than 0x66.
    QCOMPARE(ResultCodeAnswer(bench.run(host.sendCheckCloseCommand(FixNumber(100, qint64(0)))).bytes).code,
             quint8(0x9A));

    // With errors reported as results, the same refusal arrives as an answer.
    SimBufferOptions options;
    options.errorsAsResults = true;
    // The buffer option is changed on the running server and applies to the next command.
    bench.server().setBufferOptions(options);
    const Result asResult = bench.run(host.sendCloseCycleCommand());
    QVERIFY(!asResult.failed);
    QCOMPARE(ResultCodeAnswer(asResult.bytes).code, quint8(0x66));
}

void TstSimIntegration::exactlyOnceUnderFaults()
{
    // Short controller timers, so that every lost frame costs milliseconds rather than seconds.
    Intervals::setOverride(Intervals::commandResend, 15);
    Intervals::setOverride(Intervals::commandPoll, 25);
    // Shift already open in mode 1, so every deposit is accepted without any setup commands.
    SimState state = fiscalState();
    state.shiftOpen = true;
    state.shiftOpenedAt = QDateTime::currentDateTime();
    state.mode = 1;
    Bench bench(Bench::Link::Tcp, state);
    QVERIFY(bench.ready());
    SimFaults faults;
    faults.dropProbability = 0.20;
    faults.corruptProbability = 0.05;
    faults.duplicateProbability = 0.10;
    // A fixed seed makes the same frames drop, corrupt and duplicate on every run.
    faults.seed = 20261212;
    bench.server().setFaults(faults);

    constexpr int Commands = 1000;
    // executedBefore is subtracted from the final count, so any commands run while the link came
    // up are left out.
    const quint64 executedBefore = bench.reg().executedCommands();
    QElapsedTimer clock;
    clock.start();
    QList<quint8> tids;
    int failed = 0;
    // One kopeck in per command: a command run twice would show in the drawer.
    for (int i = 0; i < Commands; ++i) {
        tids.append(bench.host().sendIntroductionCommand(FixNumber(100, qint64(1))));
        // The TIDs wrap after 222; wait for a batch before its identifiers come round again.
        if (tids.size() == 200 || i == Commands - 1) {
            for (quint8 tid : tids) {
                // Each TID gets up to 120 s. A missing report, an error, or a non-zero code counts
                // as a failure.
                const Result r = bench.await(tid, 120000);
                if (!r.arrived || r.failed || ResultCodeAnswer(r.bytes).code != 0)
                    ++failed;
            }
            // The batch size of 200 divides the 1000 commands exactly, and the check on the last
            // index flushes whatever batch remains.
            tids.clear();
        }
    }
    const qint64 elapsed = clock.elapsed();
    const SimLinkStats stats = bench.server().stats();
    const quint64 executed = bench.reg().executedCommands() - executedBefore;
    qInfo("exactly-once run: %d commands, faults injected %llu (%llu dropped, %llu corrupted, %llu duplicated), "
          "repeated Add answered without running %llu, executed %llu, duplicates executed %lld, %lld ms",
          Commands, (unsigned long long)stats.faultsInjected(), (unsigned long long)stats.dropped,
          (unsigned long long)stats.corrupted, (unsigned long long)stats.duplicated,
          (unsigned long long)bench.server().buffer().repeatedAdds(), (unsigned long long)executed,
          (long long)executed - Commands, (long long)elapsed);
    QCOMPARE(failed, 0);
    // Thresholds confirm the faults were really injected. With 20 % drop over thousands of frames,
    // more than 100 drops is expected.
    QVERIFY(stats.dropped > 100);
    QVERIFY(stats.corrupted > 10);
    QVERIFY(stats.duplicated > 10);
    // Exactly 1000 executions and a drawer of exactly 1000 kopecks: no deposit ran twice and none
    // was lost.
    QCOMPARE(executed, quint64(Commands));
    QCOMPARE(bench.reg().state().cash, qint64(Commands));
}

// One row per recovery path: results only by polling, tasks reported in progress for several
// polls, answers delayed past the resend timer, half of frames duplicated, and the connection
// closed every 9 frames.
void TstSimIntegration::recoveryFromEachFault_data()
{
    QTest::addColumn<int>("polls");
    QTest::addColumn<bool>("async");
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<double>("duplicate");
    QTest::addColumn<int>("closeEvery");
    QTest::newRow("results only by polling") << 0 << false << 0 << 0.0 << 0;
    QTest::newRow("in progress for three polls") << 3 << true << 0 << 0.0 << 0;
    QTest::newRow("answers later than the resend") << 0 << true << 40 << 0.0 << 0;
    QTest::newRow("duplicated frames") << 0 << true << 0 << 0.5 << 0;
    QTest::newRow("connection closed every 9 frames") << 0 << true << 0 << 0.0 << 9;
}

void TstSimIntegration::recoveryFromEachFault()
{
    QFETCH(int, polls);
    QFETCH(bool, async);
    QFETCH(int, delayMs);
    QFETCH(double, duplicate);
    QFETCH(int, closeEvery);
    Intervals::setOverride(Intervals::commandResend, 15);
    Intervals::setOverride(Intervals::commandPoll, 25);
    // The serial retry interval is shortened too, so reconnection after a closed connection takes
    // milliseconds.
    Intervals::setOverride(Intervals::serialRetry, 20);
    SimState state = fiscalState();
    state.shiftOpen = true;
    state.shiftOpenedAt = QDateTime::currentDateTime();
    state.mode = 1;
    Bench bench(Bench::Link::Tcp, state);
    QVERIFY(bench.ready());
    SimBufferOptions options;
    options.asyncMessages = async;
    options.inProgressPolls = polls;
    bench.server().setBufferOptions(options);
    SimFaults faults;
    faults.delayMs = delayMs;
    faults.duplicateProbability = duplicate;
    faults.closeEvery = closeEvery;
    bench.server().setFaults(faults);

    constexpr int Commands = 30;
    QList<quint8> tids;
    for (int i = 0; i < Commands; ++i) {
        tids.append(bench.host().sendIntroductionCommand(FixNumber(100, qint64(1))));
        // Tasks waiting behind the one in flight end with the link error when the link drops; one at a time,
        // every command goes through, the one in flight sent again once the link is back.
        if (closeEvery)
            QVERIFY(ok(bench.await(tids.takeLast(), 30000)));
    }
    // Without connection closes, all 30 deposits are queued at once and only awaited here.
    for (quint8 tid : tids)
        QVERIFY(ok(bench.await(tid, 30000)));
    QCOMPARE(bench.reg().state().cash, qint64(Commands));
    QCOMPARE(bench.reg().executedCommands(), quint64(Commands));
    // Only the close row is required to reconnect. Only the delayed row is required to have
    // resends answered from the buffer rather than run again, because the 40 ms delay exceeds the
    // 15 ms resend timer.
    if (closeEvery)
        QVERIFY(bench.reconnects() > 0);
    if (delayMs)
        QVERIFY(bench.server().buffer().repeatedAdds() > 0);
}

// A register that closes the connection every 50 frames and loses one frame in ten, with a screen's worth of
// cash-ins waiting behind the one in flight. The queue waits for the link each time it comes back, so every
// cash-in ends exactly once, as a success, and the drawer grows by exactly the successful ones: none ran
// twice, and none was lost.
void TstSimIntegration::cashInsWhileTheRegisterDropsTheLink()
{
    Intervals::setOverride(Intervals::commandResend, 20);
    Intervals::setOverride(Intervals::commandPoll, 25);
    Intervals::setOverride(Intervals::serialRetry, 20);
    // Runs the simulator inside the test with a preset open shift and the state's mode set to 1.
    // It closes the connection every 50 frames and drops 10 % of frames, seeded so runs repeat.
    RegisterSimulator sim({"--preset", "shift-open", "--close-every", "50", "--drop", "0.1", "--seed", "16"},
                          R"({"mode": 1})", RegisterSimulator::Mode::InProcess);
    QVERIFY2(sim.isRunning(), qPrintable(sim.errorText()));
    // Configures the link before the controller below is created and started.
    sim.configureTcpLink();
    SimRegister &reg = sim.instance()->reg();
    const qint64 drawerBefore = reg.state().cash;
    const quint64 executedBefore = reg.executedCommands();

    constexpr int CashIns = 1000;
    // Each answer triggers topUp, which refills the queue to this size until all 1000 cash-ins are
    // issued.
    constexpr int Waiting = 4; // queued at a time, as a screen queues a few commands
    FrCommandsController host;
    QHash<quint8, int> open; // TID -> number of the cash-in
    QVector<int> reports(CashIns, 0);
    int issued = 0;
    int succeeded = 0;
    int linkErrors = 0;
    QList<QByteArray> otherOutcomes;
    int strays = 0;
    int tidClashes = 0;
    int drops = 0;
    int resumes = 0;
    const auto topUp = [&] {
        while (issued < CashIns && open.size() < Waiting) {
            const quint8 tid = host.sendIntroductionCommand(FixNumber(100, qint64(100)));
            // A TID still open when the controller hands it out again would merge two cash-ins
            // into one entry; this counts such clashes.
            if (open.contains(tid))
                ++tidClashes;
            open.insert(tid, issued++);
        }
    };
    // Takes the cash-in a report is for; a report for no open cash-in is a second report.
    const auto take = [&](quint8 tid) {
        // A report whose TID is not open is counted as stray and otherwise ignored, so a second
        // report can never be credited twice.
        if (!open.contains(tid)) {
            ++strays;
            return false;
        }
        ++reports[open.take(tid)];
        return true;
    };
    QObject::connect(&host, &FrCommandsController::assyncAnswer, [&](quint8 tid, QByteArray ba) {
        if (!take(tid))
            return;
        if (ResultCodeAnswer(ba).code == 0)
            ++succeeded;
        else
            otherOutcomes.append(ba);
        topUp();
    });
    // Errors and dropped tasks share one handler. The two-byte 55 FE is counted as a link error;
    // any other data is kept for the failure message.
    const auto failed = [&](quint8 tid, QByteArray errorData) {
        if (!take(tid))
            return;
        if (errorData == QByteArray::fromHex("55fe"))
            ++linkErrors;
        else
            otherOutcomes.append(errorData);
        topUp();
    };
    QObject::connect(&host, &FrCommandsController::assyncError, failed);
    QObject::connect(&host, &FrCommandsController::taskDropped, failed);
    QObject::connect(&host, &FrCommandsController::connectState, [&](bool up) {
        if (!up)
            ++drops;
        else if (host.linkResumed())
            ++resumes;
    });
    host.start();
    QVERIFY(QTest::qWaitFor([&] { return host.isConnected(); }, 10000));
    topUp();
    // Up to 120 s for every cash-in to end; the failure message gives how many ended.
    QVERIFY2(QTest::qWaitFor([&] { return issued == CashIns && open.isEmpty(); }, 120000),
             qPrintable(QStringLiteral("%1 of %2 cash-ins ended").arg(issued - open.size()).arg(CashIns)));
    // Late or repeated answers would come now.
    QTest::qWait(200);
    host.stop();

    const qint64 added = reg.state().cash - drawerBefore;
    const quint64 executed = reg.executedCommands() - executedBefore;
    qInfo("%d cash-ins: %d succeeded, %d ended with the link error; the link dropped %d times and came back %d "
          "times; drawer +%lld kopecks, %llu executed, %llu repeated Adds answered from the buffer",
          CashIns, succeeded, linkErrors, drops, resumes, (long long)added, (unsigned long long)executed,
          (unsigned long long)sim.instance()->server().buffer().repeatedAdds());
    QCOMPARE(tidClashes, 0);
    QCOMPARE(strays, 0);
    // Every cash-in must have exactly one report, neither missing nor doubled.
    QCOMPARE(int(std::count(reports.begin(), reports.end(), 1)), CashIns);
    QVERIFY2(otherOutcomes.isEmpty(), otherOutcomes.isEmpty() ? "" : otherOutcomes.first().toHex().constData());
    QCOMPARE(succeeded + linkErrors, CashIns);
    // Each success adds 100 kopecks and counts as one execution, so the drawer and the execution
    // count must both match the successes exactly.
    QCOMPARE(added, qint64(succeeded) * 100);
    QCOMPARE(executed, quint64(succeeded));
    // The faults really happened, and most cash-ins still went through.
    QVERIFY(drops >= 10);
    QVERIFY(resumes >= 10);
    // Waiting for the link means none ends with the link error, and all 1000 succeed.
    QCOMPARE(linkErrors, 0);
    QCOMPARE(succeeded, CashIns);
}

// The firmware check's path: the register names its web server in register 0x31, and the program's ranged
// downloader fetches /frcore from there.
class DownloadReceiver : public QObject
{
    Q_OBJECT
public:
    QString fileName;
    bool finished = false;
public slots:
    // The loader calls this when it finishes. An empty name marks a failed download; success
    // passes the target path.
    void done(QString name)
    {
        fileName = name;
        finished = true;
    }
};

void TstSimIntegration::firmwareDownloadInRanges()
{
    Bench bench(Bench::Link::Tcp, SimState::defaults());
    QVERIFY(bench.ready());
    SimHttpServer http;
    QVERIFY(http.listen("127.0.0.1", 0));
    // Port 1 on loopback refuses connections, so the first listed address is a server that cannot
    // answer. The second is the test's HTTP server.
    bench.reg().setIpList({"127.0.0.1:1", http.address()}); // the first address answers nobody
    const Result ips = bench.run(bench.host().sendRegisterReadCommand(0x31));
    QCOMPARE(ips.code(), quint8(0));
    // The address list follows 55 00 as comma-separated text up to the first zero byte.
    const QStringList addresses = QString::fromLatin1(SimText::untilZero(ips.bytes.mid(2))).split(',');
    QCOMPARE(addresses.size(), 2);

    // A refused connection is retried a few times before the loader gives up; do not wait out its pauses.
    Intervals::setOverride(Intervals::downloadRetryDelay, 10);
    Intervals::setOverride(Intervals::downloadTimeoutRetryDelay, 10);
    QTemporaryDir dir;
    const QString target = dir.filePath("frcore_device.bin");
    DownloadReceiver first;
    // Block size 262144 is 256 KiB. The download from the refusing address must end with an empty
    // file name rather than hang.
    HttpFileLoader::download(QStringLiteral("http://%1/frcore").arg(addresses[0]), target, &first, SLOT(done(QString)),
                             nullptr, 262144);
    QVERIFY(QTest::qWaitFor([&] { return first.finished; }, 60000));
    QVERIFY(first.fileName.isEmpty());

    DownloadReceiver second;
    HttpFileLoader::download(QStringLiteral("http://%1/frcore").arg(addresses[1]), target, &second, SLOT(done(QString)),
                             nullptr, 262144);
    QVERIFY(QTest::qWaitFor([&] { return second.finished; }, 60000));
    QCOMPARE(second.fileName, target);
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The whole file must match the server's image byte for byte, as compared by its MD5.
    QCOMPARE(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5),
             QCryptographicHash::hash(http.image(), QCryptographicHash::Md5));
    QCOMPARE(http.requestsServed(), quint64(4)); // 1 MiB in blocks of 256 KiB
}

void TstSimIntegration::refusalsAndStallsThroughTheFixture_data()
{
    // Runs once with the simulator as a separate program and once inside the test.
    QTest::addColumn<int>("mode");
    QTest::newRow("program") << int(RegisterSimulator::Mode::Process);
    QTest::newRow("in-process") << int(RegisterSimulator::Mode::InProcess);
}

void TstSimIntegration::refusalsAndStallsThroughTheFixture()
{
    QFETCH(int, mode);
    // A longer resend interval of 200 ms with 25 ms polls means the stalled task gets polled many
    // times within the 400 ms wait.
    Intervals::setOverride(Intervals::commandResend, 200);
    Intervals::setOverride(Intervals::commandPoll, 25);
    // Refuses command 0x49 with 0xA8, stalls command 0x4F, and sends two bytes of error data with
    // refusals.
    RegisterSimulator sim({"--preset", "shift-open", "--refuse", "0x49=0xA8", "--stall", "0x4F", "--error-data", "2"},
                          QByteArray(), RegisterSimulator::Mode(mode));
    QVERIFY2(sim.isRunning(), qPrintable(sim.errorText()));
    sim.configureTcpLink();
    FrCommandsController host;
    QMap<quint8, Result> results;
    QObject::connect(&host, &FrCommandsController::assyncAnswer, [&results](quint8 tid, QByteArray ba) {
        results[tid] = Result{true, false, ba};
    });
    QObject::connect(&host, &FrCommandsController::assyncError, [&results](quint8 tid, QByteArray ba) {
        results[tid] = Result{true, true, ba};
    });
    host.start();
    QVERIFY(QTest::qWaitFor([&host] { return host.isConnected(); }, 10000));
    // Returns a default Result, with arrived false, when nothing comes within 10 s. The entry is
    // taken out so a reused TID starts clean.
    auto run = [&results](quint8 tid) {
        if (!QTest::qWaitFor([&] { return results.contains(tid); }, 10000))
            return Result{};
        return results.take(tid);
    };

    QVERIFY(!run(host.sendModeExitCommand()).failed);
    QVERIFY(ok(run(host.sendSetModeCommand(1))));
    // The deposit is the refused command: it comes back through the error path carrying the 0xA8
    // set on the command line.
    const Result refused = run(host.sendIntroductionCommand(FixNumber(100, qint64(1000))));
    QVERIFY(refused.failed);
    QCOMPARE(refused.bytes, QByteArray::fromHex("55A8")); // two bytes of error data
    QVERIFY(ok(run(host.sendCheckOpenCommand(1))));       // the preset's open shift
    QVERIFY(ok(run(host.sendCheckCancelCommand())));

    // A stalled task is polled and never finishes.
    const quint8 stalled = host.sendEncashmentCommand(FixNumber(100, qint64(1000)));
    QTest::qWait(400);
    QVERIFY(!results.contains(stalled));
    // The server and register checks run only when instance() yields an object, as in the
    // in-process row. They show one stalled task, an untouched drawer, and more than ten incoming
    // frames from the repeated polls.
    if (SimInstance *instance = sim.instance()) {
        QCOMPARE(instance->server().buffer().stalledTasks(), quint64(1));
        QCOMPARE(instance->reg().state().cash, qint64(0));
        QVERIFY(instance->server().stats().framesIn > 10); // the Req polls
    }
    host.stop();
}

// Runs the tests under a QCoreApplication without any GUI.
QTEST_GUILESS_MAIN(TstSimIntegration)
#include "tst_simintegration.moc"
