// The "find the register" dialog against simulators in the test process, on loopback addresses and a
// pseudo-terminal: registers listed as they answer, "Использовать" writes the chosen link, a held register
// cannot be chosen, and Cancel gives the dialog back at once. Every search here stays on 127.0.0.0/8.
#include "simulator/siminstance.h"
#include "src/core/frportsettings.h"
#include "src/core/registerlock.h"
#include "src/core/tessarosettings.h"
#include "src/widgets/frdiscoverydialog.h"
#include "tests/support/ptypair.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Fixture for the discovery dialog. Two simulators are started once in initTestCase and kept for
// the whole run, so every test's search finds the same two registers. Each test builds its own
// dialog and settings.
class TestFrDiscoveryDialog : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<SimInstance> m_tcpSim;
    std::unique_ptr<SimInstance> m_serialSim;
    // Path of the serial simulator's pseudo-terminal inside the temporary directory. It is also
    // the port name the dialog is expected to store.
    QString m_pty;
    // Set from the running simulator in initTestCase, because that simulator is started with port
    // 0.
    quint16 m_port = 0;

    // Fills the three search fields, found by object name. An empty string leaves that kind of
    // search with nothing to try.
    static void fill(FrDiscoveryDialog &dialog, const QString &serial, const QString &networks, const QString &ports)
    {
        dialog.findChild<QLineEdit *>(QStringLiteral("leSerialPorts"))->setText(serial);
        dialog.findChild<QLineEdit *>(QStringLiteral("leNetworks"))->setText(networks);
        dialog.findChild<QLineEdit *>(QStringLiteral("leTcpPorts"))->setText(ports);
    }

    static QPushButton *button(FrDiscoveryDialog &dialog, const char *name)
    {
        return dialog.findChild<QPushButton *>(QLatin1String(name));
    }

    // Searches the simulators' addresses and pseudo-terminal and waits for the end.
    void searchBoth(FrDiscoveryDialog &dialog)
    {
        fill(dialog, m_pty, QStringLiteral("127.0.0.60-62"), QString::number(m_port));
        QTest::mouseClick(button(dialog, "pbSearch"), Qt::LeftButton);
        QVERIFY(dialog.isSearching());
        QVERIFY(!button(dialog, "pbSearch")->isEnabled());
        QVERIFY(button(dialog, "pbCancel")->isEnabled());
        // The search runs on the event loop, and QTRY keeps that loop turning while it waits for
        // the end.
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.isSearching(), 15000);
        auto *progress = dialog.findChild<QProgressBar *>(QStringLiteral("pbProgress"));
        QCOMPARE(progress->value(), progress->maximum());
        // A finished search leaves the bar full, at the maximum of nine the dialog sets for these
        // fields.
        QCOMPARE(progress->maximum(), 3 + 6);
    }

    // Returns the index in results() of the first result with that link, or -1 when none has it.
    // The tests use this index as a table row, so they expect the table in the order of results().
    static int rowOf(FrDiscoveryDialog &dialog, FrDiscoveryResult::Link link)
    {
        const QList<FrDiscoveryResult> results = dialog.results();
        for (int row = 0; row < results.size(); ++row)
            if (results[row].link == link)
                return row;
        return -1;
    }

private slots:
    // Runs once before all tests. The Russian locale makes the dialog texts match the strings
    // compared below. The lock directory variable is set before any RegisterLock exists, so locks
    // stay inside the temporary directory.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        TessaroSettings().setLocale(QStringLiteral("ru_RU"));
        qputenv("TESSARO_LOCK_DIR", m_dir.filePath(QStringLiteral("locks")).toLocal8Bit());
        SimConfig tcp;
        // Port 0 lets the system pick a free port, which is read back a few lines below.
        tcp.tcp = QStringLiteral("127.0.0.61:0");
        m_tcpSim = std::make_unique<SimInstance>();
        QString error;
        QVERIFY2(m_tcpSim->start(tcp, &error), qPrintable(error));
        m_port = m_tcpSim->server().tcpPort();
        SimConfig serial;
        m_pty = m_dir.filePath(QStringLiteral("tty-register"));
        serial.pty = m_pty;
        // The stored baud rate is later compared with this value.
        serial.baud = 38400;
        m_serialSim = std::make_unique<SimInstance>();
        QVERIFY2(m_serialSim->start(serial, &error), qPrintable(error));
    }

    void useWritesTheLink_data()
    {
        QTest::addColumn<bool>("tcp");
        QTest::newRow("network") << true;
        QTest::newRow("serial") << false;
    }

    void useWritesTheLink()
    {
        QFETCH(bool, tcp);
        FrPortSettings settings;
        // The stored choice is set to the opposite of the expected one, so the check after
        // "Использовать" shows the dialog wrote it.
        settings.setTcpUse(!tcp);
        FrDiscoveryDialog dialog;
        QSignalSpy chosen(&dialog, &FrDiscoveryDialog::registerChosen);
        searchBoth(dialog);
        auto *table = dialog.findChild<QTableWidget *>(QStringLiteral("twResults"));
        // One row per simulator; the silent addresses add no rows.
        QCOMPARE(table->rowCount(), 2);
        const int row = rowOf(dialog, tcp ? FrDiscoveryResult::Link::Tcp : FrDiscoveryResult::Link::Serial);
        QVERIFY(row >= 0);
        QCOMPARE(table->item(row, 1)->text(), QStringLiteral("ВАРКО-Ф (симулятор)"));
        // Column 5 holds the lock state; "свободна" means free.
        QCOMPARE(table->item(row, 5)->text(), QStringLiteral("свободна"));
        table->selectRow(row);
        QVERIFY(button(dialog, "pbUse")->isEnabled());
        QTest::mouseClick(button(dialog, "pbUse"), Qt::LeftButton);
        // The click emits registerChosen exactly once and accepts the dialog.
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // A fresh settings object reads what the dialog stored.
        FrPortSettings stored;
        QCOMPARE(stored.tcpUse(), tcp);
        if (tcp) {
            QCOMPARE(stored.tcpAddress(), QStringLiteral("127.0.0.61"));
            QCOMPARE(stored.tcpPort(), int(m_port));
        } else {
            QCOMPARE(stored.portName(), m_pty);
            QCOMPARE(stored.baudRate(), 38400);
            QCOMPARE(stored.dataBits(), 8);
            QCOMPARE(stored.parity(), 0);
            QCOMPARE(stored.flowControl(), 0);
        }
    }

    // A register another session holds is listed with its holder and cannot be chosen.
    void heldRegisterCannotBeUsed()
    {
        // The holder text set here is what the dialog shows after "занята:".
        RegisterLock::setHolderText(QStringLiteral("tessaro-cli cash in 10"));
        // The lock name is the simulator's "address:port". The object lives until the end of the
        // test, so the lock is held during the whole search.
        RegisterLock held(QStringLiteral("127.0.0.61:%1").arg(m_port));
        QVERIFY(held.tryLock());
        FrDiscoveryDialog dialog;
        searchBoth(dialog);
        auto *table = dialog.findChild<QTableWidget *>(QStringLiteral("twResults"));
        const int row = rowOf(dialog, FrDiscoveryResult::Link::Tcp);
        QVERIFY(row >= 0);
        // Only the prefix is compared, because a process id follows it.
        QVERIFY2(table->item(row, 5)->text().startsWith(QStringLiteral("занята: tessaro-cli cash in 10 (pid ")),
                 qPrintable(table->item(row, 5)->text()));
        table->selectRow(row);
        QVERIFY(!button(dialog, "pbUse")->isEnabled());
        // The serial register is free, so choosing is blocked per row and not for the whole
        // dialog.
        table->selectRow(rowOf(dialog, FrDiscoveryResult::Link::Serial));
        QVERIFY(button(dialog, "pbUse")->isEnabled());
    }

    void cancelGivesTheDialogBack()
    {
        // A pseudo-terminal where nothing answers, so the search would not end on its own before
        // Cancel.
        PtyPair silent;
        QVERIFY(silent.isValid());
        FrDiscoveryDialog dialog;
        // No networks and no ports, so only the silent serial port is searched.
        fill(dialog, silent.portPath(), QString(), QString());
        QTest::mouseClick(button(dialog, "pbSearch"), Qt::LeftButton);
        QVERIFY(dialog.isSearching());
        QTest::qWait(100);
        QTest::mouseClick(button(dialog, "pbCancel"), Qt::LeftButton);
        // Checked right after the click, without waiting: Cancel stops the search at once.
        QVERIFY(!dialog.isSearching());
        QVERIFY(button(dialog, "pbSearch")->isEnabled());
        QVERIFY(!button(dialog, "pbCancel")->isEnabled());
        QVERIFY(dialog.findChild<QLabel *>(QStringLiteral("lbStatus"))
                    ->text()
                    .contains(QStringLiteral("Поиск остановлен")));
    }

    // Each row gives the network and port fields and a piece of the status text expected. "0" is
    // not a valid port, a /33 prefix exceeds 32 bits, and when both fields are empty (with no
    // serial port) there is nothing to search.
    void fieldsThatDoNotRead_data()
    {
        QTest::addColumn<QString>("networks");
        QTest::addColumn<QString>("ports");
        QTest::addColumn<QString>("status");
        QTest::newRow("no port") << "127.0.0.1"
                                 << ""
                                 << "Задайте порт ККТ";
        QTest::newRow("bad port") << "127.0.0.1"
                                  << "0"
                                  << "не номер порта";
        QTest::newRow("bad network") << "127.0.0.0/33"
                                     << "5555"
                                     << "не сеть";
        QTest::newRow("nothing to search") << ""
                                           << ""
                                           << "Негде искать";
    }

    // A field that does not read is named under the list and nothing is searched.
    void fieldsThatDoNotRead()
    {
        QFETCH(QString, networks);
        QFETCH(QString, ports);
        QFETCH(QString, status);
        FrDiscoveryDialog dialog;
        // The serial field is always empty here, so only the network fields decide the outcome.
        fill(dialog, QString(), networks, ports);
        QTest::mouseClick(button(dialog, "pbSearch"), Qt::LeftButton);
        // Checked right after the click: the search never started.
        QVERIFY(!dialog.isSearching());
        const QString shown = dialog.findChild<QLabel *>(QStringLiteral("lbStatus"))->text();
        QVERIFY2(shown.contains(status), qPrintable(shown));
    }
};

// QTEST_MAIN creates a full application object, which the dialog's widgets need.
QTEST_MAIN(TestFrDiscoveryDialog)
#include "tst_frdiscoverydialog.moc"
