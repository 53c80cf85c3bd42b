/*
 * Tests SupportBundle, which gathers log files, a settings dump with secret values masked, a
 * protocol trace, register state and version text into one zip. The main case fills the settings
 * store with passwords and writes a day's log and a trace of an exchange through PTransport31 at
 * debug level. It then builds the bundle and searches every entry for the secrets in raw, hex and
 * spaced-hex forms. Data-driven cases check the register-state and versions text that files()
 * produces without writing a zip, and which setting keys isSecretKey treats as secret; a last case
 * checks that write fails with an error when the target directory is missing.
 */
#include "logger/loggermanager.h"
#include "src/core/supportbundle.h"
#include "src/core/tessarosettings.h"
#include "src/protocol/frtracemodel.h"
#include "src/protocol/ptransport31.h"
#include "tests/support/zipfiles.h"

#include <QBuffer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// QByteArray::fromHex skips characters that are not hex digits, so the spaces inside some literals
// below do not change the bytes.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// One fixed day is shared by the logger clock, the bundle and the register reading time, so log
// file names and the choice of which logs go into the zip do not depend on when the test runs.
const QDate today(2026, 3, 4);

} // namespace

class TestSupportBundle : public QObject
{
    Q_OBJECT

private slots:
    void noSecretInAnyFile();
    void registerState_data();
    void registerState();
    void secretKeys_data();
    void secretKeys();
    void unwritablePlace();
};

// A profile with saved passwords, a log and a trace of an exchange that carried them: the zip has every file it
// should and not one of the secrets, in any form.
void TestSupportBundle::noSecretInAnyFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString logDir = dir.filePath(QStringLiteral("logs"));

    // The same secret as text and as packed bytes, plus a cashier password that only travels
    // inside frames.
    const QString password = QStringLiteral("19283746");
    const QByteArray passwordBcd = hex("19283746");
    const QByteArray cashierPassword = hex("864209");
    {
        // Kept in its own scope, so this settings object no longer exists when the bundle reads
        // the store.
        TessaroSettings settings;
        // Where the connection password lands without a keyring, and an older name of it.
        settings.setValue(QStringLiteral("FRPORTSETTINGS"), QStringLiteral("frConnPwd"), password);
        settings.setValue(QStringLiteral("FRPORTSETTINGS"), QStringLiteral("connectionPassword"), password);
        // A value that is not secret, checked at the end to come through unmasked.
        settings.setValue(QStringLiteral("FRPORTSETTINGS"), QStringLiteral("tcpAddress"),
                          QStringLiteral("198.51.100.7"));
    }

    // The log of a day when the mode password went out and a broken answer brought a cashier password back.
    LoggerManager::setClock([] { return QDateTime(today, QTime(10, 0)); });
    // Logging goes to files in logDir only, and debug output of the tessaro.link category is
    // turned on so the frame lines expected in the log below can reach it.
    LoggerManager::setOutputSet(LoggerManager::ToFile);
    QVERIFY(LoggerManager::initLog(logDir, 10, true, QtDebugMsg));
    QLoggingCategory::setFilterRules(QStringLiteral("tessaro.link.debug=true"));
    FrTraceModel trace;
    // Every frame the transports send or read passes through this observer into the trace model.
    const FrTraceObserver record = [&trace](const FrTraceFrame &frame) {
        trace.addFrame(frame);
    };
    QBuffer wire;
    QVERIFY(wire.open(QIODevice::WriteOnly));
    // Each command gets its own transport on the same buffer, and each payload ends with secret
    // bytes so masking has something to hide.
    PTransport31(&wire, record).sendCommand(2, hex("c1020500005604") + passwordBcd);
    PTransport31(&wire, record).sendCommand(3, hex("c10206000050030002 01") + cashierPassword);
    PTransport31(&wire, record).sendCommand(4, hex("c102070000460300 0201"));
    QBuffer answers;
    // The raw bytes after the second frame are not built by encodeFrame, so the reader must get
    // past them to the last frame, and the cashier password inside them must still be masked.
    answers.setData(PTransport31::encodeFrame(4, hex("a1")) +
                    PTransport31::encodeFrame(0xF0, hex("a60755 00") + cashierPassword) + hex("fe0700f0a6075500") +
                    cashierPassword + PTransport31::encodeFrame(5, hex("a1")));
    QVERIFY(answers.open(QIODevice::ReadOnly));
    PTransport31 reader(&answers, record);
    quint8 id = 0;
    QByteArray data;
    // Reads until the buffer is drained. Neither the id and data of each frame nor the return
    // value is checked, only what reaches the log and the trace.
    while (answers.bytesAvailable() > 0)
        reader.readData(id, data);
    // The log is released and its clean-up awaited before more files are added and the bundle
    // reads the directory. The clock is reset so later code sees real time.
    LoggerManager::releaseLog();
    LoggerManager::waitForCleanUp();
    LoggerManager::setClock(nullptr);

    // Yesterday's log goes too; older ones (already zipped) and other files do not.
    const auto writeFile = [&logDir](const QString &name) {
        QFile file(logDir + QLatin1Char('/') + name);
        // True only when the file opened and at least one byte was written.
        return file.open(QIODevice::WriteOnly) && file.write("INFO IN: a line\n") > 0;
    };
    QVERIFY(writeFile(QStringLiteral("2026-03-03_tst_supportbundle.log")));
    QVERIFY(writeFile(QStringLiteral("2026-03-03_tst_supportbundle.log.System")));
    QVERIFY(writeFile(QStringLiteral("2026-03-01_tst_supportbundle.log.zip")));
    QVERIFY(writeFile(QStringLiteral("notes.txt")));

    // QTRY_VERIFY keeps processing events and retrying until the count is reached or it times out,
    // so frames that arrive late still count.
    QTRY_VERIFY(trace.rowCount() == 7);
    SupportBundle bundle;
    bundle.setLogDir(logDir);
    bundle.setToday(today);
    bundle.setProgramVersion(QStringLiteral("1.0.20"), QStringLiteral("2026-03-01T12:00:00"));
    // The trace goes in as exported. With seven rows it holds six newline characters, as checked
    // below.
    bundle.setTrace(trace.exportJsonLines());
    const QString zipPath = dir.filePath(QStringLiteral("support.zip"));
    QString error;
    // On failure write returns false and fills error, which is then printed with the failure.
    QVERIFY2(bundle.write(zipPath, &error), qPrintable(error));

    const QMap<QString, QByteArray> files = zipFiles(zipPath);
    // QMap keys come sorted. The list holds the two files of the previous day and the current
    // day's log, but not the zipped log or notes.txt.
    QCOMPARE(files.keys(),
             QStringList({"logs/2026-03-03_tst_supportbundle.log", "logs/2026-03-03_tst_supportbundle.log.System",
                          "logs/2026-03-04_tst_supportbundle.log", "register-state.txt", "settings.json", "trace.jsonl",
                          "versions.txt"}));
    // Each entry is searched for both binary secrets as raw bytes, as lower- and upper-case hex,
    // and as spaced hex in either case, then for the password as text.
    for (auto it = files.constBegin(); it != files.constEnd(); ++it) {
        for (const QByteArray &secret : {passwordBcd, cashierPassword}) {
            for (const QByteArray &form :
                 {secret, secret.toHex(), secret.toHex().toUpper(), secret.toHex(' '), secret.toHex(' ').toUpper()})
                QVERIFY2(!it.value().contains(form), qPrintable(it.key() + ": " + form.toHex(' ')));
        }
        QVERIFY2(!it.value().contains(password.toLatin1()), qPrintable(it.key()));
    }

    // What is there: the masked frames in the log and the trace, the settings without their secret values.
    const QByteArray log = files.value(QStringLiteral("logs/2026-03-04_tst_supportbundle.log"));
    // Masking keeps the bytes before the secret and replaces each secret byte, so the mask has the
    // secret's length: four bytes for the mode password, three for the cashier password.
    QVERIFY2(log.contains("56 04 2A 2A 2A 2A"), log.constData());
    QVERIFY2(log.contains("A6 07 55 00 2A 2A 2A"), log.constData());
    const QByteArray traceLines = files.value(QStringLiteral("trace.jsonl"));
    QCOMPARE(traceLines.count('\n'), 6);
    QVERIFY(traceLines.contains("\"dir\": \"in\", \"id\": 2, \"hex\": \"c1020500005604"
                                "2a2a2a2a\""));
    QVERIFY(traceLines.contains("\"hex\": \"a607550"
                                "02a2a2a\""));
    const QJsonObject settings = QJsonDocument::fromJson(files.value(QStringLiteral("settings.json"))).object();
    // Secret keys stay in the dump with a fixed mask value, while other keys keep their real
    // values.
    QCOMPARE(settings.value(QStringLiteral("FRPORTSETTINGS/frConnPwd")).toString(), QStringLiteral("***"));
    QCOMPARE(settings.value(QStringLiteral("FRPORTSETTINGS/connectionPassword")).toString(), QStringLiteral("***"));
    QCOMPARE(settings.value(QStringLiteral("FRPORTSETTINGS/tcpAddress")).toString(), QStringLiteral("198.51.100.7"));
    QVERIFY(files.value(QStringLiteral("versions.txt")).contains("1.0.20"));
}

// With no rows and no time, the file says the state was never read. Rows without a valid time are
// reported as an unfinished reading, and the register versions are then still unknown.
void TestSupportBundle::registerState_data()
{
    QTest::addColumn<QStringList>("rows"); // "label=value"
    QTest::addColumn<QDateTime>("readAt");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("versions"); // the register's part of versions.txt

    QTest::newRow("never read") << QStringList() << QDateTime() << "Состояние ККТ в этом сеансе не читалось\n"
                                << "Версии ККТ неизвестны: состояние ККТ в этом сеансе не читалось\n";
    QTest::newRow("read") << QStringList{"Режим=Выбор", "Версия ПО=3.1.7"} << QDateTime(today, QTime(9, 30))
                          << "Прочитано из ККТ: 2026-03-04T09:30:00\n\nРежим: Выбор\nВерсия ПО: 3.1.7\n"
                          << "Версия ПО: 3.1.7\n";
    QTest::newRow("read broke off") << QStringList{"Режим=Выбор"} << QDateTime()
                                    << "Чтение состояния ККТ не завершилось: значения неполные\n\nРежим: Выбор\n"
                                    << "Версии ККТ неизвестны: состояние ККТ в этом сеансе не читалось\n";
}

void TestSupportBundle::registerState()
{
    QFETCH(QStringList, rows);
    QFETCH(QDateTime, readAt);
    QFETCH(QString, state);
    QFETCH(QString, versions);
    SupportBundle::Rows stateRows;
    SupportBundle::Rows versionRows;
    for (const QString &row : rows) {
        // The label is the text before the first '=', and the value is everything after it.
        stateRows.append({row.section('=', 0, 0), row.section('=', 1)});
        // Version rows are passed on only when the reading finished, which is what the data's
        // versions column expects.
        if (readAt.isValid() && row.startsWith(QStringLiteral("Версия")))
            versionRows.append(stateRows.last());
    }
    SupportBundle bundle;
    bundle.setLogDir(QString());
    bundle.setRegisterState(stateRows, readAt);
    bundle.setRegisterVersions(versionRows);
    QMap<QString, QByteArray> files;
    for (const SupportBundle::File &file : bundle.files())
        files.insert(file.name, file.data);
    QCOMPARE(QString::fromUtf8(files.value(QStringLiteral("register-state.txt"))), state);
    // Only the register's part at the end is compared, starting at a line break, so whatever comes
    // before it in the file does not matter.
    QVERIFY2(QString::fromUtf8(files.value(QStringLiteral("versions.txt"))).endsWith(QLatin1Char('\n') + versions),
             files.value(QStringLiteral("versions.txt")).constData());
}

// Keys are group/name. Names containing password, token or secret are expected to be secret, and
// so is every key in a PASSWORDS group.
void TestSupportBundle::secretKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("secret");
    QTest::newRow("connection password") << "FRPORTSETTINGS/frConnPwd" << true;
    QTest::newRow("older password name") << "FRPORTSETTINGS/connectionPassword" << true;
    QTest::newRow("any password") << "TESSARO/modemPassword" << true;
    QTest::newRow("a token") << "UPDATES/accessToken" << true;
    QTest::newRow("a secret") << "UPDATES/clientSecret" << true;
    QTest::newRow("address") << "FRPORTSETTINGS/tcpAddress" << false;
    QTest::newRow("port name") << "FRPORTSETTINGS/portName" << false;
    QTest::newRow("agent data") << "TESSARO/positionAgentData" << false;
    QTest::newRow("a group of secrets") << "PASSWORDS/count" << true;
}

void TestSupportBundle::secretKeys()
{
    QFETCH(QString, key);
    QFETCH(bool, secret);
    QCOMPARE(SupportBundle::isSecretKey(key), secret);
}

void TestSupportBundle::unwritablePlace()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    SupportBundle bundle;
    bundle.setLogDir(QString());
    QString error;
    // The parent directory of the target does not exist, so write must fail and say why.
    QVERIFY(!bundle.write(dir.filePath(QStringLiteral("missing/support.zip")), &error));
    QVERIFY(!error.isEmpty());
}

QTEST_GUILESS_MAIN(TestSupportBundle)
#include "tst_supportbundle.moc"
