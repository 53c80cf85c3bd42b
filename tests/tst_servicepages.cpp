/*
 * Drives the service-mode pages (network, modem, OFD server, common page), the firmware test page
 * and the hardware check against a register simulator, through one shared test root. Each test
 * connects the root to a fresh RegisterSimulator, answers user prompts through ScriptedPrompts and
 * records outgoing command bytes with FrameLog. Pages are driven through startRead/startSave, and
 * their child widgets are found and filled by object name. initTestCase must run first: it creates
 * the root, makes it the screen host and scales Intervals by 0.1, which the timing waits below
 * rely on. cleanup drops the link after every test, so each one reconnects from scratch.
 */
#include "simulator/simregister.h"
#include "src/core/frportsettings.h"
#include "src/core/intervals.h"
#include "src/protocol/frhardwarecheck.h"
#include "src/widgets/ofdserversettingswidget.h"
#include "src/widgets/serviceethernetsettingswidget.h"
#include "src/widgets/servicemodecommonwidget.h"
#include "src/widgets/servicemodemsettingswidget.h"
#include "src/widgets/testfirmwarewidget.h"
#include "tests/support/logcapture.h"
#include "tests/support/registersimulator.h"
#include "tests/support/scriptedprompts.h"
#include "tests/support/shellfixture.h"
#include "tests/support/simconnect.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QSpinBox>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Finds the widget by object name; findChild searches all descendants by default. A missing name
// aborts the whole run through qFatal instead of returning null, so a renamed widget fails loudly
// rather than crashing on dereference.
template<typename T> T *child(QWidget &w, const char *name)
{
    T *c = w.findChild<T *>(QLatin1String(name));
    if (!c)
        qFatal("no child %s", name);
    return c;
}

// Picks the entry whose item data equals data. If no entry matches, findData gives -1 and
// setCurrentIndex(-1) clears the selection, so a wrong value shows up later as a wrong read-back,
// not here.
void select(QWidget &w, const char *combo, const QVariant &data)
{
    QComboBox *box = child<QComboBox>(w, combo);
    box->setCurrentIndex(box->findData(data));
}

// A register that acknowledges every cell write and keeps nothing of it.
void keepNoWrites(SimRegister &reg)
{
    // Replaces the simulator's handling of 0x50 for any length with a bare done(), so the
    // register's state is left untouched. Tests install it only after the page has read, so the
    // read still sees the real values and the read-back after the save sees them unchanged.
    reg.addCommand(0x50, SimLength::between(0, -1), [](const QByteArray &) { return SimRegister::done(); });
}

// Whether cells were read after the last cell write.
bool readAfterWrites(const FrameLog &frames)
{
    // Example: commands [0x46, 0x50, 0x50, 0x46] give lastWrite 2 and a last read at 3, so the
    // result is true. [0x46, 0x50] gives false, and a log with no 0x50 at all gives lastWrite -1
    // and also false.
    const QList<quint8> sent = frames.commands();
    const int lastWrite = sent.lastIndexOf(quint8(0x50));
    return lastWrite >= 0 && sent.lastIndexOf(quint8(0x46)) > lastWrite;
}

// Any name other than "network" or "modem" yields the OFD page. The result is returned as the
// CellSettingsPage base so failedEndsAreReported can spy on readFinished/saveFinished the same way
// for all three pages.
std::unique_ptr<CellSettingsPage> makePage(const QString &page)
{
    if (page == QLatin1String("network"))
        return std::make_unique<ServiceEthernetSettingsWidget>();
    if (page == QLatin1String("modem"))
        return std::make_unique<Servicemodemsettingswidget>();
    return std::make_unique<OfdServerSettingsWidget>();
}

// Listening on port 0 lets the OS pick a free port. Closing the server right away leaves that port
// with nothing listening, so a connection to it is refused. If listen fails, serverPort returns 0.
quint16 closedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

} // namespace

class TestServicePages : public QObject
{
    Q_OBJECT

    TessaroRoot *m_root = nullptr;
    // The pages take the root as their host, as those of the main window do.
    std::unique_ptr<ScreenHostScope> m_screens;
    // The root's single commands controller, shared by every test. FrameLog attaches to it, and
    // the stop and connection checks query it.
    FrCommandsController *controller() const { return m_root->commandsController(); }

    // Spins the event loop until at least count prompts are recorded or ms run out, and returns
    // false on timeout so QVERIFY fails. count is a running total, so it must include prompts
    // shown earlier in the same test.
    static bool waitShown(ScriptedPrompts &prompts, int count = 1, int ms = 20000)
    {
        return QTest::qWaitFor([&] { return prompts.shown.size() >= count; }, ms);
    }

    static int writesSent(const FrameLog &frames) { return frames.commands().count(quint8(0x50)); }

private slots:
    // The root must exist before ScreenHostScope is built from it, and before any page is
    // constructed.
    void initTestCase()
    {
        m_root = createTestRoot();
        m_screens = std::make_unique<ScreenHostScope>(m_root);
        Intervals::setScale(0.1);
    }

    // The host scope is released before the root it was built from is deleted.
    void cleanupTestCase()
    {
        m_screens.reset();
        delete m_root;
    }

    // Runs after every test function and every data row. Stopping the link here means each
    // connectToSimulator starts from a disconnected root.
    void cleanup() { m_root->stopConnection(); }

    // Read, change, save and read again on a fresh page: the register kept the change.
    void networkRoundTrip()
    {
        RegisterSimulator sim;
        QVERIFY(connectToSimulator(m_root, sim));
        ScriptedPrompts prompts;
        {
            ServiceEthernetSettingsWidget page;
            page.startRead();
            QVERIFY(QTest::qWaitFor([&] { return page.isLoaded(); }, 20000));
            // Reading alone must show no prompt; on failure, the texts that were shown are
            // printed.
            QVERIFY2(prompts.shown.isEmpty(), qPrintable(prompts.shownTexts().join('\n')));
            // The entry with data false is static addressing; the fresh page later reports
            // dynamicAddress false and shows the static-address box.
            select(page, "cbEthernetIPType", false);
            child<QSpinBox>(page, "sbPort")->setValue(8080);
            child<QLineEdit>(page, "leIp")->setText(QStringLiteral("10.1.2.3"));
            child<QLineEdit>(page, "leMask")->setText(QStringLiteral("255.255.0.0"));
            child<QLineEdit>(page, "leGateway")->setText(QStringLiteral("10.1.0.1"));
            page.startSave();
            QVERIFY(waitShown(prompts));
            QCOMPARE(prompts.shown.last().title, QStringLiteral("Инфо"));
            QCOMPARE(prompts.shown.last().text, QStringLiteral("Настройки сохранены"));
        }
        ServiceEthernetSettingsWidget fresh;
        fresh.startRead();
        QVERIFY(QTest::qWaitFor([&] { return fresh.isLoaded(); }, 20000));
        const FrNetworkSettings read = fresh.formValues();
        // The interface name was not edited, so it comes back as the simulator's initial value.
        QCOMPARE(read.interfaceName, QStringLiteral("eth0"));
        QCOMPARE(read.dynamicAddress, false);
        QCOMPARE(read.port, 8080);
        QCOMPARE(read.ip, QStringLiteral("10.1.2.3"));
        QCOMPARE(read.mask, QStringLiteral("255.255.0.0"));
        QCOMPARE(read.gateway, QStringLiteral("10.1.0.1"));
        QVERIFY(child<QWidget>(fresh, "wgEthernetStaticAdressBox")->isVisibleTo(&fresh));
        QVERIFY(!child<QWidget>(fresh, "wgtModemSettings")->isVisibleTo(&fresh));
        QCOMPARE(prompts.shown.size(), 1);
    }

    // The form's defaults never reach the register, and neither does a value its cell cannot hold.
    void networkRefusesWhatItMustNotWrite_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("label");
        // An empty field means this row never reads the page, so the save must be refused with the
        // not-yet-read warning.
        QTest::newRow("before any read") << ""
                                         << ""
                                         << "еще не прочитаны";
        QTest::newRow("short address") << "leIp"
                                       << "10.1"
                                       << "IP адрес";
        QTest::newRow("octet over 255") << "leGateway"
                                        << "300.1.1.1"
                                        << "Шлюз";
        QTest::newRow("empty mask") << "leMask"
                                    << ""
                                    << "Маска";
        QTest::newRow("leading zero") << "leIp"
                                      << "10.01.0.1"
                                      << "IP адрес";
    }

    void networkRefusesWhatItMustNotWrite()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, label);
        RegisterSimulator sim;
        QVERIFY(connectToSimulator(m_root, sim));
        ScriptedPrompts prompts;
        ServiceEthernetSettingsWidget page;
        // Rows with a field first read and fill valid static values, then overwrite the one field
        // under test. That makes the row's bad value the only reason for the refusal.
        if (!field.isEmpty()) {
            page.startRead();
            QVERIFY(QTest::qWaitFor([&] { return page.isLoaded(); }, 20000));
            select(page, "cbEthernetIPType", false);
            child<QLineEdit>(page, "leIp")->setText(QStringLiteral("10.1.2.3"));
            child<QLineEdit>(page, "leMask")->setText(QStringLiteral("255.0.0.0"));
            child<QLineEdit>(page, "leGateway")->setText(QStringLiteral("10.0.0.1"));
            child<QLineEdit>(page, field.toLatin1().constData())->setText(value);
        }
        // Recording starts after the read, so it covers only what the save attempt sends.
        FrameLog frames(controller());
        page.startSave();
        // The refusal is checked without waiting, so the validation must happen synchronously
        // inside startSave.
        QCOMPARE(prompts.shown.size(), 1);
        QCOMPARE(prompts.shown.first().kind, UserPrompts::Kind::Warning);
        QVERIFY2(prompts.shown.first().text.contains(label), qPrintable(prompts.shown.first().text));
        // Gives any queued command time to leave before the test asserts that nothing was sent.
        QTest::qWait(300);
        QVERIFY(frames.commands().isEmpty());
    }

    // A refused cell and a cell the register never finishes are both named; neither lets the page save.
    void networkCellsNotGot_data()
    {
        // arguments are simulator command-line options that refuse or stall one cell command.
        // named is the text the warning must contain for that cell.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("saving");
        QTest::addColumn<QString>("named");
        QTest::newRow("refused read") << QStringList{"--refuse", "0x46:2.1.91=0x02"} << false << "91 (";
        QTest::newRow("stalled read") << QStringList{"--stall", "0x46:2.1.87"} << false << "87";
        QTest::newRow("refused write") << QStringList{"--refuse", "0x50:2.1.91=0x02"} << true << "91 (";
    }

    void networkCellsNotGot()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, saving);
        QFETCH(QString, named);
        RegisterSimulator sim(arguments);
        QVERIFY(connectToSimulator(m_root, sim));
        ScriptedPrompts prompts;
        ServiceEthernetSettingsWidget page;
        page.startRead();
        // The write row needs a successful read first; the read rows fail during startRead itself.
        if (saving) {
            QVERIFY(QTest::qWaitFor([&] { return page.isLoaded(); }, 20000));
            page.startSave();
        }
        // The longer wait leaves room for a stalled cell to time out before the warning appears.
        QVERIFY(waitShown(prompts, 1, 30000));
        const auto shown = prompts.shown.first();
        QCOMPARE(shown.title, QStringLiteral("Внимание"));
        QVERIFY2(shown.text.startsWith(saving ? QStringLiteral("При сохранении настроек произошла ошибка.")
                                              : QStringLiteral("При чтении настроек произошла ошибка.")),
                 qPrintable(shown.text));
        QVERIFY2(shown.text.contains(named), qPrintable(shown.text));
        // A failed read leaves the page unloaded, and a save is then refused at once with the
        // not-yet-read warning.
        if (!saving) {
            QVERIFY(!page.isLoaded());
            page.startSave();
            QVERIFY(prompts.shown.last().text.contains(QStringLiteral("еще не прочитаны")));
        }
    }

    // The modem password is shown as password characters, and neither the write nor the read-back puts it
    // into the log.
    void modemPasswordStaysSecret()
    {
        RegisterSimulator sim;
        QVERIFY(connectToSimulator(m_root, sim));
        ScriptedPrompts prompts;
        const QString secret = QStringLiteral("Zq7secretPw");
        LogCapture log(true);
        {
            Servicemodemsettingswidget page;
            // The modem password field is masked even before anything has been read.
            QCOMPARE(child<QLineEdit>(page, "lePwd")->echoMode(), QLineEdit::Password);
            page.startRead();
            QVERIFY(QTest::qWaitFor([&] { return page.isLoaded(); }, 20000));
            // The access point comes back as the simulator's initial value, which proves the read
            // completed.
            QCOMPARE(child<QLineEdit>(page, "leAon")->text(), QStringLiteral("internet"));
            child<QLineEdit>(page, "lePwd")->setText(secret);
            page.startSave();
            QVERIFY(waitShown(prompts));
            QCOMPARE(prompts.shown.last().text, QStringLiteral("Настройки сохранены"));
        }
        // The network page also carries the password field, and it must be masked there too.
        ServiceEthernetSettingsWidget network;
        QCOMPARE(child<QLineEdit>(network, "lePwd")->echoMode(), QLineEdit::Password);
        network.startRead();
        QVERIFY(QTest::qWaitFor([&] { return network.isLoaded(); }, 20000));
        // Saving the modem page switched the interface over.
        QCOMPARE(network.formValues().interfaceName, QStringLiteral("modem"));
        QCOMPARE(network.formValues().password, secret);
        QVERIFY(child<QWidget>(network, "wgtModemSettings")->isVisibleTo(&network));
        // With the modem interface active, the address-type choice is disabled.
        QVERIFY(!child<QComboBox>(network, "cbEthernetIPType")->isEnabled());
        const QString logged = log.text();
        // Makes sure protocol traffic was actually captured, so the absence checks below are
        // meaningful.
        QVERIFY(logged.contains(QStringLiteral("ANSWER_RECEIVED")) || logged.contains(QStringLiteral("SEND_COMMAND")));
        // Checks the secret as plain text, as hex without separators and as space-separated hex,
        // ignoring letter case.
        QVERIFY(!logged.contains(secret));
        QVERIFY(!logged.contains(QString::fromLatin1(secret.toLatin1().toHex()), Qt::CaseInsensitive));
        QVERIFY(!logged.contains(QString::fromLatin1(secret.toLatin1().toHex(' ')), Qt::CaseInsensitive));
    }

    void commonPageRoundTrip()
    {
        ScriptedPrompts prompts;
        {
            ServiceModeCommonWidget page;
            // Without a link the page starts disabled; read only warns and leaves it disabled.
            QVERIFY(!page.isEnabled());
            page.read();
            QCOMPARE(prompts.shown.size(), 1);
            QCOMPARE(prompts.shown.first().title, QStringLiteral("Warning"));
            QCOMPARE(prompts.shown.first().text, QStringLiteral("Fr not connected"));
            QVERIFY(!page.isEnabled());
        }
        // Clears the unconnected warning so the final check covers only the connected run.
        prompts.shown.clear();
        RegisterSimulator sim;
        QVERIFY(connectToSimulator(m_root, sim));
        {
            ServiceModeCommonWidget page;
            OfdServerSettingsWidget *ofd = page.ofdSettings();
            // The common page reads through its OFD child, so completion is taken from that
            // child's readFinished.
            QSignalSpy read(ofd, &OfdServerSettingsWidget::readFinished);
            page.read();
            QVERIFY(read.wait(20000));
            // The first signal argument is the success flag.
            QCOMPARE(read.first().first().toBool(), true);
            QVERIFY(page.isEnabled());
            QCOMPARE(child<QLineEdit>(page, "leVersion")->text(), QStringLiteral("3.5.1042"));
            // Comparing the whole JSON form also catches an extra or missing key.
            QCOMPARE(ofd->formValues().toJson(), QJsonObject({{"address", "ofd.varko.local"},
                                                              {"port", 7777},
                                                              {"channel", 2},
                                                              {"interval", 1000},
                                                              {"prefix", "https://check.varko.local/"}}));
            child<QLineEdit>(page, "leServer")->setText(QStringLiteral("127.0.0.1"));
            // 65535 is the top of the port range.
            child<QSpinBox>(page, "sbPort")->setValue(65535);
            // Selects the channel by the enum value stored as the item data.
            select(page, "cbChannel", int(FrOfdSettings::GsmModem));
            child<QSpinBox>(page, "sbInterval")->setValue(60000);
            QSignalSpy saved(ofd, &OfdServerSettingsWidget::saveFinished);
            page.save();
            QVERIFY(saved.wait(20000));
            QCOMPARE(saved.first().first().toBool(), true);
        }
        ServiceModeCommonWidget fresh;
        QSignalSpy read(fresh.ofdSettings(), &OfdServerSettingsWidget::readFinished);
        fresh.read();
        QVERIFY(read.wait(20000));
        const FrOfdSettings s = fresh.ofdSettings()->formValues();
        QCOMPARE(s.server, QStringLiteral("127.0.0.1"));
        QCOMPARE(s.port, 65535); // a 16-bit cell keeps every port the page offers
        QCOMPARE(s.channel, int(FrOfdSettings::GsmModem));
        QCOMPARE(s.interval, 60000);
        // The whole connected run must show no prompt at all.
        QVERIFY2(prompts.shown.isEmpty(), qPrintable(prompts.shownTexts().join('\n')));
    }

    // After "Записать" each page shows what the register holds, read back after the writes: a value the page
    // did not write (an address typed while the address is dynamic) comes back as the register has it, and a
    // register that acknowledges the writes and keeps nothing leaves its own values, with a warning naming
    // them and no "saved".
    void saveShowsWhatTheRegisterHolds_data()
    {
        // Six rows: each of the three pages, once with writes kept and once with them lost.
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("keepsNothing");
        for (const char *page : {"network", "modem", "ofd"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, writes kept").arg(page))) << page << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, writes lost").arg(page))) << page << true;
        }
    }

    void saveShowsWhatTheRegisterHolds()
    {
        QFETCH(QString, page);
        QFETCH(bool, keepsNothing);
        // In-process mode exposes the simulator's SimRegister, so the test can replace handlers
        // and inspect the register's state.
        RegisterSimulator sim({}, {}, RegisterSimulator::Mode::InProcess);
        QVERIFY(connectToSimulator(m_root, sim));
        SimRegister &reg = sim.instance()->reg();
        ScriptedPrompts prompts;
        if (page == QLatin1String("network")) {
            ServiceEthernetSettingsWidget w;
            w.startRead();
            QVERIFY(QTest::qWaitFor([&] { return w.isLoaded(); }, 20000));
            child<QLineEdit>(w, "leIp")->setText(QStringLiteral("10.9.9.9"));
            child<QSpinBox>(w, "sbPort")->setValue(8080);
            // Installed after the read, so the page loaded the real values first.
            if (keepsNothing)
                keepNoWrites(reg);
            FrameLog frames(controller());
            w.startSave();
            QVERIFY(waitShown(prompts));
            QVERIFY(readAfterWrites(frames));
            QCOMPARE(child<QLineEdit>(w, "leIp")->text(), QStringLiteral("192.168.1.100"));
            // 5555 is the register's untouched port; 8080 shows the write was kept.
            QCOMPARE(child<QSpinBox>(w, "sbPort")->value(), keepsNothing ? 5555 : 8080);
            if (keepsNothing) {
                QCOMPARE(prompts.shown.last().kind, UserPrompts::Kind::Warning);
                QVERIFY2(prompts.shown.last().text.contains(QStringLiteral("Порт")) &&
                             prompts.shown.last().text.contains(QStringLiteral("не применены")),
                         qPrintable(prompts.shown.last().text));
                // Not applied: the register stays in programming mode.
                QCOMPARE(reg.state().mode, 4);
            } else {
                QCOMPARE(prompts.shown.last().text, QStringLiteral("Настройки сохранены"));
                // A successful save leaves the register in mode 0.
                QCOMPARE(reg.state().mode, 0);
            }
        } else if (page == QLatin1String("modem")) {
            Servicemodemsettingswidget w;
            w.startRead();
            QVERIFY(QTest::qWaitFor([&] { return w.isLoaded(); }, 20000));
            child<QLineEdit>(w, "leAon")->setText(QStringLiteral("m2m"));
            if (keepsNothing)
                keepNoWrites(reg);
            FrameLog frames(controller());
            w.startSave();
            QVERIFY(waitShown(prompts));
            QVERIFY(readAfterWrites(frames));
            // A lost write brings back the initial access point instead of the typed one.
            QCOMPARE(child<QLineEdit>(w, "leAon")->text(),
                     keepsNothing ? QStringLiteral("internet") : QStringLiteral("m2m"));
            if (keepsNothing) {
                QCOMPARE(prompts.shown.last().kind, UserPrompts::Kind::Warning);
                QVERIFY2(prompts.shown.last().text.contains(QStringLiteral("Точка доступа")),
                         qPrintable(prompts.shown.last().text));
            } else {
                QCOMPARE(prompts.shown.last().text, QStringLiteral("Настройки сохранены"));
            }
        } else {
            OfdServerSettingsWidget w;
            QSignalSpy read(&w, &OfdServerSettingsWidget::readFinished);
            w.startRead();
            QVERIFY(read.wait(20000));
            child<QSpinBox>(w, "sbInterval")->setValue(5000);
            if (keepsNothing)
                keepNoWrites(reg);
            FrameLog frames(controller());
            QSignalSpy saved(&w, &OfdServerSettingsWidget::saveFinished);
            w.startSave();
            // Unlike the other two pages, the OFD page reports through saveFinished and shows no
            // prompt on success.
            QVERIFY(saved.wait(20000));
            QVERIFY(readAfterWrites(frames));
            // The save reports failure exactly when the register kept nothing.
            QCOMPARE(saved.first().first().toBool(), !keepsNothing);
            // 1000 is the register's own interval, as in the read checked by commonPageRoundTrip.
            QCOMPARE(child<QSpinBox>(w, "sbInterval")->value(), keepsNothing ? 1000 : 5000);
            if (keepsNothing) {
                QCOMPARE(prompts.shown.size(), 1);
                QVERIFY2(prompts.shown.last().text.contains(QStringLiteral("Интервал опроса ФН")),
                         qPrintable(prompts.shown.last().text));
            } else {
                QVERIFY2(prompts.shown.isEmpty(), qPrintable(prompts.shownTexts().join('\n')));
            }
        }
    }

    // A read or a save that ends without success says so, whether the register refused the mode change,
    // every command was stopped while the cells were on their way, or the user would not connect; only the
    // stop lets cells go out.
    void failedEndsAreReported_data()
    {
        // Eighteen rows: three pages, read and save, and three ways to fail.
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("saving");
        QTest::addColumn<QString>("end");
        for (const char *page : {"network", "modem", "ofd"}) {
            for (bool saving : {false, true}) {
                for (const char *end : {"mode refused", "stopped", "not connected"})
                    QTest::newRow(qPrintable(QStringLiteral("%1, %2, %3").arg(page, saving ? "save" : "read", end)))
                        << page << saving << end;
            }
        }
    }

    void failedEndsAreReported()
    {
        QFETCH(QString, page);
        QFETCH(bool, saving);
        QFETCH(QString, end);
        const bool stopped = end == QLatin1String("stopped");
        // The operation's own cell command: writes for a save, reads for a read.
        const quint8 cellCommand = saving ? 0x50 : 0x46;
        // To be stopped, the operation's cells are never finished.
        const QStringList arguments =
            stopped ? QStringList{"--stall", QStringLiteral("0x%1").arg(cellCommand, 0, 16)} : QStringList{};
        // The stall option formats the command as hex, for example "0x50" for a save, so only that
        // command is left unfinished.
        RegisterSimulator sim(arguments, {}, RegisterSimulator::Mode::InProcess);
        QVERIFY(connectToSimulator(m_root, sim));
        SimRegister &reg = sim.instance()->reg();
        ScriptedPrompts prompts;
        std::unique_ptr<CellSettingsPage> w = makePage(page);
        // Both signals are spied on, so the test can check that the operation not under test never
        // reports.
        QSignalSpy read(w.get(), &CellSettingsPage::readFinished);
        QSignalSpy saved(w.get(), &CellSettingsPage::saveFinished);
        if (saving) {
            w->startRead();
            QVERIFY(QTest::qWaitFor([&] { return w->isLoaded(); }, 20000));
            read.clear();
        }
        if (end == QLatin1String("mode refused")) {
            // Sets the register's mode and refuses every 0x56, so the page's mode change fails
            // before any cell goes out.
            reg.switchMode(0, 0);
            reg.setRefusals({SimRefusal{SimCommandRule::any(0x56), 0x02}});
        } else if (end == QLatin1String("not connected")) {
            // The link is dropped and the root confirmed disconnected. The queued No then answers
            // the page's question about connecting, so it gives up.
            m_root->stopConnection();
            QVERIFY(QTest::qWaitFor([&] { return !controller()->isConnected(); }, 10000));
            prompts.buttons.enqueue(QMessageBox::No);
        }
        // Recording starts only after the preparation, so the read that set up a save does not
        // count.
        FrameLog frames(controller());
        if (saving)
            w->startSave();
        else
            w->startRead();
        if (stopped) {
            // Waits until at least one cell command has left, so the stop lands while cells are in
            // flight.
            QVERIFY(QTest::qWaitFor([&] { return frames.commands().contains(cellCommand); }, 20000));
            controller()->forceStopAll();
        }
        QSignalSpy &ended = saving ? saved : read;
        // Some failures end inside the start call itself, so the signal may already be there
        // before any wait.
        QVERIFY(!ended.isEmpty() || ended.wait(20000));
        // The extra wait catches a second, duplicate report of the same end.
        QTest::qWait(300);
        QCOMPARE(ended.size(), 1);
        QCOMPARE(ended.first().first().toBool(), false);
        QCOMPARE((saving ? read : saved).size(), 0);
        QVERIFY(!prompts.shown.isEmpty());
        // Declining to connect ends on the question itself; the other two ends finish with a
        // warning.
        QCOMPARE(prompts.shown.last().kind,
                 end == QLatin1String("not connected") ? UserPrompts::Kind::Question : UserPrompts::Kind::Warning);
        // A refused mode change or a declined connection must stop the page before any cell read
        // or write goes out.
        if (!stopped) {
            QVERIFY(!frames.commands().contains(quint8(0x46)));
            QVERIFY(!frames.commands().contains(quint8(0x50)));
        }
    }

    void ofdSaveBeforeReadRefused()
    {
        RegisterSimulator sim;
        QVERIFY(connectToSimulator(m_root, sim));
        ScriptedPrompts prompts;
        // Recording starts before the page exists, so anything the page sends at all is caught.
        FrameLog frames(controller());
        OfdServerSettingsWidget page;
        // The page was never read, so the save is refused synchronously and nothing is sent.
        page.startSave();
        QCOMPARE(prompts.shown.size(), 1);
        QVERIFY(prompts.shown.first().text.contains(QStringLiteral("еще не прочитаны")));
        QTest::qWait(300);
        QVERIFY(frames.commands().isEmpty());
    }

    // A control code typed or pasted into a text field never reaches the register: the warning names the field.
    void ofdFieldWithControlCodeSendsNothing_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("label");
        // The address carries an embedded zero character; the expected text names the field and
        // the code.
        QTest::newRow("zero byte in the address") << "leServer" << QStringLiteral("ofd.ru") + QChar(0) + "x"
                                                  << "Адрес сервера ОФД: Управляющий символ (код 0x00)";
        QTest::newRow("tab in the URL") << "lePrefix"
                                        << "https://\tofd.ru"
                                        << "Управляющий символ (код 0x09)";
    }
    void ofdFieldWithControlCodeSendsNothing()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, label);
        RegisterSimulator sim;
        QVERIFY(connectToSimulator(m_root, sim));
        ScriptedPrompts prompts;
        OfdServerSettingsWidget page;
        page.startRead();
        QVERIFY(QTest::qWaitFor([&] { return page.isLoaded(); }, 20000));
        // The page is read first, so the control character is the only reason to refuse the save.
        child<QLineEdit>(page, field.toLatin1().constData())->setText(value);
        FrameLog frames(controller());
        page.startSave();
        // The check must run synchronously inside startSave, before any command is sent.
        QCOMPARE(prompts.shown.size(), 1);
        QCOMPARE(prompts.shown.first().kind, UserPrompts::Kind::Warning);
        QVERIFY2(prompts.shown.first().text.contains(label), qPrintable(prompts.shown.first().text));
        QTest::qWait(300);
        QVERIFY(frames.commands().isEmpty());
    }

    // The connection test succeeds against a listening OFD and fails, with the reason, where nothing
    // listens; a second press while a test runs opens no second connection.
    void ofdConnectionTest_data()
    {
        QTest::addColumn<bool>("listening");
        QTest::newRow("OFD listening") << true;
        QTest::newRow("nothing listening") << false;
    }

    void ofdConnectionTest()
    {
        QFETCH(bool, listening);
        // Asks the simulator to open an OFD listener on a free local port. The register link
        // itself is not used by this test.
        RegisterSimulator sim({"--ofd", "127.0.0.1:0"});
        QVERIFY2(sim.isRunning(), qPrintable(sim.errorText()));
        // The endpoint has the form "host:port"; it is split into the two fields below.
        const QString ofd = sim.endpoint(QStringLiteral("ofd"));
        QVERIFY(!ofd.isEmpty());
        ScriptedPrompts prompts;
        OfdServerSettingsWidget page;
        child<QLineEdit>(page, "leServer")->setText(ofd.section(QLatin1Char(':'), 0, 0));
        // The non-listening row points at a port that was just freed, so the connection is
        // refused.
        child<QSpinBox>(page, "sbPort")->setValue(listening ? ofd.section(QLatin1Char(':'), 1).toInt() : closedPort());
        QElapsedTimer clock;
        clock.start();
        // The second click lands while the first test is still running.
        child<QPushButton>(page, "pbTestConnection")->click();
        child<QPushButton>(page, "pbTestConnection")->click();
        QVERIFY(waitShown(prompts, 1, 6000));
        // Even the refused connection must report within 5.5 seconds.
        QVERIFY(clock.elapsed() <= 5500);
        QTest::qWait(700); // Intervals scaled: a second test would have reported by now
        QCOMPARE(prompts.shown.size(), 1);
        QCOMPARE(prompts.shown.first().title, QStringLiteral("Тестирование"));
        if (listening) {
            QCOMPARE(prompts.shown.first().text, QStringLiteral("Тестовое соединение с ОФД успешно установлено"));
        } else {
            // The failure text is the fixed first line plus exactly one non-empty line carrying
            // the reason.
            const QStringList lines = prompts.shown.first().text.split(QLatin1Char('\n'));
            QCOMPARE(lines.first(),
                     QStringLiteral("Не удалось выполнить тестовое соединение с ОФД. Проверьте настройки соединения"));
            QCOMPARE(lines.size(), 2);
            QVERIFY(!lines.last().isEmpty());
        }
    }

    // The default download path beside a reference called frcore_device.bin is the reference itself: the
    // test refuses it and the reference is left as it was.
    void firmwarePageKeepsTheReference()
    {
        QTemporaryDir dir;
        const QString reference = dir.filePath(QStringLiteral("frcore_device.bin"));
        QFile file(reference);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("reference image");
        file.close();
        ScriptedPrompts prompts;
        TestFirmwareWidget page;
        // With no reference chosen, starting the test only asks for a reference file.
        page.startTest();
        QCOMPARE(prompts.shown.last().text, QStringLiteral("Выберите файл эталонной прошивки"));
        // The queued name is what the scripted file dialog returns on the next press.
        prompts.fileNames.enqueue(reference);
        child<QPushButton>(page, "pbSelectFile")->click();
        QCOMPARE(child<QLineEdit>(page, "leFileName")->text(), reference);
        // QFileInfo comparison matches the two paths even if they are spelled differently.
        QCOMPARE(QFileInfo(child<QLineEdit>(page, "leSavePath")->text()), QFileInfo(reference));
        // Recording starts only now, so the refused start below must send nothing at all.
        FrameLog frames(controller());
        page.startTest();
        QCOMPARE(prompts.shown.last().kind, UserPrompts::Kind::Warning);
        QVERIFY(prompts.shown.last().text.contains(QStringLiteral("совпадает с эталонным")));
        QVERIFY(frames.commands().isEmpty());
        // The reference still holds exactly the bytes written above.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("reference image"));

        // Choosing a directory as the save path appends the default file name to it.
        prompts.fileNames.enqueue(dir.path());
        child<QPushButton>(page, "pbSavePath")->click();
        QCOMPARE(child<QLineEdit>(page, "leSavePath")->text(), dir.path() + QStringLiteral("/frcore_device.bin"));
    }

    // Every line reports a check that ran against the register; without a link nothing starts.
    void hardwareChecks_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("failedCheck");
        QTest::addColumn<QString>("mentions");
        // failedCheck -1 means every check passes; the other rows give the index of the one check
        // expected to fail and a text its line must contain.
        QTest::newRow("all well") << QStringList{} << -1 << "";
        QTest::newRow("no paper") << QStringList{"--paper-out"} << int(FrHardwareCheck::StateAndSensors)
                                  << "нет бумаги";
        QTest::newRow("FN refused") << QStringList{"--refuse", "0xA4:0x32=0x02"} << int(FrHardwareCheck::FnValidity)
                                    << "Срок действия ФН: ошибка";
    }

    void hardwareChecks()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, failedCheck);
        QFETCH(QString, mentions);
        // Built before any link exists: start must refuse to begin without a connection.
        FrHardwareCheck check(controller());
        QVERIFY(!check.start());
        RegisterSimulator sim(arguments);
        QVERIFY(connectToSimulator(m_root, sim));
        // Each checkFinished carries the check's index, its success flag and its text.
        QSignalSpy lines(&check, &FrHardwareCheck::checkFinished);
        QSignalSpy done(&check, &FrHardwareCheck::finished);
        FrameLog frames(controller());
        QVERIFY(check.start());
        QVERIFY(done.wait(20000));
        QCOMPARE(lines.size(), int(FrHardwareCheck::CheckCount));
        for (int i = 0; i < lines.size(); ++i) {
            const bool ok = lines.at(i).at(1).toBool();
            const QString text = lines.at(i).at(2).toString();
            QCOMPARE(lines.at(i).at(0).toInt(), i);
            QVERIFY2(ok == (i != failedCheck), qPrintable(text));
            if (i == failedCheck)
                QVERIFY2(text.contains(mentions), qPrintable(text));
        }
        // finished reports 0 when every check passed and 1 when the one expected check failed.
        QCOMPARE(done.first().first().toInt(), failedCheck < 0 ? 0 : 1);
        // Each check sent its own command; the FN checks went through the FN access mode.
        const QList<quint8> sent = frames.commands();
        // Only the first and last commands, the count of 0xA4 and the presence of 0x56 are pinned,
        // so the order of the checks in between may change.
        QCOMPARE(sent.first(), quint8(0xA5));
        QCOMPARE(sent.count(quint8(0xA4)), 2);
        QVERIFY(sent.contains(quint8(0x56)));
        QCOMPARE(sent.last(), quint8(0x3F));
    }
};

// Creates the application object and runs every private slot as a test. The moc include is needed
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestServicePages)
#include "tst_servicepages.moc"
