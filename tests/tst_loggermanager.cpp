/*
 * Exercises the static LoggerManager by pointing it at a fresh temporary directory, injecting a
 * fixed clock through setClock, and reading the written files back as text. After its start mark,
 * each message becomes a header line (time, level label, file base name, line, thread id), a
 * function line and an indented text line. The tests cover level filtering, output selection,
 * per-category files or handlers, the change of day, short retention, falling back to standard
 * error, background zip-and-delete clean-up, and whole records from concurrent threads. cleanup()
 * undoes every static override and requires liveCount() to be zero once the log is released.
 */
#include "logger/loggermanager.h"
#include "src/core/intervals.h"
#include "tests/support/childprocess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QThread>

#include <memory>
#include <unistd.h>
#include <vector>

Q_LOGGING_CATEGORY(lcSystem, "System")
Q_LOGGING_CATEGORY(lcRouted, "Routed")

namespace {

// Gives an empty array when the file cannot be opened, so a missing file reads as no content
// instead of failing here.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Lowercase hex with no prefix, the form expected after THREAD_ID: in a header; the expected
// record pads it to 16 columns.
QString hexThreadId()
{
    return QString::number(reinterpret_cast<quintptr>(QThread::currentThreadId()), 16);
}

// Sends everything written to the standard error stream into a file while it lives.
class StderrCapture
{
public:
    // Flushes buffered stderr first so earlier output does not land in the file, then keeps a
    // duplicate of descriptor 2 for restoring and points descriptor 2 at the temporary file.
    StderrCapture()
    {
        m_file.open();
        fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        dup2(m_file.handle(), STDERR_FILENO);
    }
    ~StderrCapture() { restore(); }
    // Restores stderr before reading, so the buffered bytes are flushed into the file and later
    // output goes back to the original stream; a second call reads the same file without touching
    // the descriptors again.
    QByteArray text()
    {
        restore();
        return readAll(m_file.fileName());
    }

private:
    // m_saved set to -1 marks the restored state, so the destructor after text() neither redirects
    // again nor closes an already closed descriptor.
    void restore()
    {
        if (m_saved < 0)
            return;
        fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
        m_saved = -1;
    }
    QTemporaryFile m_file;
    int m_saved = -1;
};

// Expected fate of each seeded file in cleanUpByDate: left untouched, replaced by an archive named
// with ".zip" appended, or removed with no archive.
enum class Outcome { Kept, Zipped, Deleted };

} // namespace

class TstLoggerManager : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_tmp;
    QString m_dir;
    // Read by the clock lambda each time a record is stamped, so assigning it in the middle of a
    // test moves the logger's notion of now, as newFileAfterMidnight does.
    QDateTime m_now;

    // Expected name of a dated log: the date as yyyy-MM-dd, an underscore, the fixed name part and
    // the suffix, so category files are addressed with suffixes such as log.System.
    QString dailyFile(const QDate &date, const QString &suffix = QStringLiteral("log")) const
    {
        return QStringLiteral("%1/%2_Tessaro.%3").arg(m_dir, date.toString(QStringLiteral("yyyy-MM-dd")), suffix);
    }
    QString todayFile(const QString &suffix = QStringLiteral("log")) const { return dailyFile(m_now.date(), suffix); }

    // The records written after the start mark, as lines.
    QStringList linesAfterStart(const QString &path) const
    {
        // A file that ends with a line break leaves an empty last element, which the line counts
        // in the tests include.
        const QStringList lines = QString::fromUtf8(readAll(path)).split(QLatin1Char('\n'));
        const int start = lines.indexOf(QStringLiteral("               Start logging"));
        // Without a start mark the result is empty rather than the whole file.
        return start < 0 ? QStringList() : lines.mid(start + 1);
    }

private slots:
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("Tessaro")); }

    // The logs subdirectory is not created here, so tests can see whether the logger creates it;
    // output is file-only unless a test adds more.
    void init()
    {
        m_tmp = std::make_unique<QTemporaryDir>();
        m_dir = m_tmp->path() + QStringLiteral("/logs");
        m_now = QDateTime(QDate(2026, 3, 14), QTime(10, 20, 30, 456));
        // The lambda captures this; cleanup() replaces it with an empty function before the
        // fixture can go away.
        LoggerManager::setClock([this] { return m_now; });
        LoggerManager::setOutputSet(LoggerManager::ToFile);
    }

    // Resets every static hook a test may have changed, namely the log, the clock, the second
    // pass, the Routed handler and the interval overrides.
    void cleanup()
    {
        LoggerManager::releaseLog();
        LoggerManager::setClock({});
        LoggerManager::setSecondPass(false);
        LoggerManager::setCategoryHandler(QStringLiteral("Routed"), {});
        Intervals::clearOverrides();
        QCOMPARE(LoggerManager::liveCount(), 0);
    }

    // Labels are padded to 16 columns; a debug message gets the INFO IN: label while an info
    // message gets a blank one. The last row turns daily files off, which writes to one undated
    // file with a bracketed date line before the record.
    void recordFormat_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("daily");
        QTest::addColumn<QString>("label");
        QTest::newRow("debug") << int(QtDebugMsg) << true << "INFO IN:        ";
        QTest::newRow("info") << int(QtInfoMsg) << true << "                ";
        QTest::newRow("warning") << int(QtWarningMsg) << true << "WARNING IN:     ";
        QTest::newRow("critical") << int(QtCriticalMsg) << true << "CRITICAL IN:    ";
        QTest::newRow("fatal") << int(QtFatalMsg) << true << "FATAL IN:       ";
        QTest::newRow("one file, date line") << int(QtWarningMsg) << false << "WARNING IN:     ";
    }

    void recordFormat()
    {
        QFETCH(int, type);
        QFETCH(bool, daily);
        QFETCH(QString, label);
        QVERIFY(LoggerManager::initLog(m_dir, 10, daily, QtDebugMsg));
        const QMessageLogContext context("/home/build/src/deep/logtarget.cpp", 77, "void LogTarget::run(int)",
                                         "default");
        LoggerManager::messageHandler(QtMsgType(type), context, QStringLiteral("сумма 12,50"));

        const QString path = daily ? todayFile() : m_dir + QStringLiteral("/Tessaro.log");
        // Only the base name of the deep source path is kept, left-justified to 32 columns, then
        // the line number padded to 5 and the thread id to 16. The function and the non-ASCII
        // message each follow on a line indented 15 spaces, and the time comes from the fixed
        // clock with milliseconds.
        const QString expected =
            QString(daily ? "" : "[26-03-14]\n") + "[10:20:30.456] " + label +
            "logtarget.cpp                   77   THREAD_ID:    " + hexThreadId().leftJustified(16) +
            "\n               void LogTarget::run(int)\n               сумма 12,50\n";
        QCOMPARE(linesAfterStart(path).join(QLatin1Char('\n')), expected);
    }

    // With nothing logged, the file opens with two blank lines and an 80-dash rule, then a record
    // from initLog itself and the start mark on the sixth line; the stop record follows at once,
    // its text three lines after the start mark.
    void startAndStopMarks()
    {
        LoggerManager::initLog(m_dir, 10, QtDebugMsg);
        LoggerManager::releaseLog();
        const QStringList lines = QString::fromUtf8(readAll(todayFile())).split(QLatin1Char('\n'));
        QCOMPARE(lines.mid(0, 3), QStringList({QString(), QString(), QString(80, QLatin1Char('-'))}));
        QVERIFY2(lines.at(3).contains(QRegularExpression("INFO IN: +initLog +101 +THREAD_ID:")),
                 qPrintable(lines.at(3)));
        QCOMPARE(lines.at(5), QStringLiteral("               Start logging"));
        QCOMPARE(lines.at(8), QStringLiteral("               Stop logging"));
    }

    // With a warning minimum, debug is dropped while warning and critical are kept, and after
    // setOutputSet(0) even a critical goes nowhere. The filter keeps only indented lines of a
    // lowercase word and a space, which skips function lines and the marks.
    void minimumLevelAndOutputSet()
    {
        LoggerManager::initLog(m_dir, 10, QtWarningMsg);
        const QMessageLogContext context("a.cpp", 1, "f()", "default");
        LoggerManager::messageHandler(QtDebugMsg, context, QStringLiteral("below minimum"));
        LoggerManager::messageHandler(QtWarningMsg, context, QStringLiteral("at minimum"));
        LoggerManager::messageHandler(QtCriticalMsg, context, QStringLiteral("above minimum"));
        LoggerManager::setOutputSet(0);
        LoggerManager::messageHandler(QtCriticalMsg, context, QStringLiteral("no output"));
        const QStringList messages = linesAfterStart(todayFile()).filter(QRegularExpression("^ {15}[a-z]+ "));
        QCOMPARE(messages, QStringList({"               at minimum", "               above minimum"}));
    }

    // A handler set for Routed before initLog takes that category's messages instead of a file;
    // default-category messages go to the plain daily file and System ones to a file with suffix
    // log.System.
    void categoriesHaveFilesOrHandlers()
    {
        QStringList routed;
        LoggerManager::setCategoryHandler(
            QStringLiteral("Routed"),
            [&routed](QtMsgType, const QMessageLogContext &, const QString &message) { routed << message; });
        LoggerManager::initLog(m_dir, 10, QtDebugMsg);
        // Line of the qWarning just below, which its header must carry.
        const int line = __LINE__ + 1;
        qWarning("default category");
        qCWarning(lcSystem, "system category");
        qCDebug(lcRouted, "to the handler");

        const QStringList defaults = linesAfterStart(todayFile());
        // Header, function line, message and the empty element after the final line break: the
        // System message never reaches the default file.
        QCOMPARE(defaults.size(), 4);
        QVERIFY2(defaults.at(0).contains(QRegularExpression(
                     QStringLiteral("WARNING IN: +tst_loggermanager.cpp +%1 +THREAD_ID:").arg(line))),
                 qPrintable(defaults.at(0)));
        QVERIFY(defaults.at(1).contains(QLatin1String("categoriesHaveFilesOrHandlers")));
        QCOMPARE(defaults.at(2), QStringLiteral("               default category"));

        const QString system = QString::fromUtf8(readAll(todayFile(QStringLiteral("log.System"))));
        QVERIFY(system.contains(QLatin1String("\n               system category\n")));
        QVERIFY(!system.contains(QLatin1String("default category")));

        QCOMPARE(routed, QStringList{QStringLiteral("to the handler")});
        QVERIFY(!QFile::exists(todayFile(QStringLiteral("log.Routed"))));
        // Clearing the handler while logging is live sends the next Routed message to its own
        // file, and the old handler receives nothing more.
        LoggerManager::setCategoryHandler(QStringLiteral("Routed"), {});
        qCWarning(lcRouted, "back to a file");
        QVERIFY(QFile::exists(todayFile(QStringLiteral("log.Routed"))));
        QCOMPARE(routed.size(), 1);
    }

    // The clock crosses midnight between two messages: the second goes into a new file named after
    // the new day, and that file starts directly with the record, with no start mark.
    void newFileAfterMidnight()
    {
        m_now = QDateTime(QDate(2026, 3, 14), QTime(23, 59, 59, 990));
        LoggerManager::initLog(m_dir, 10, QtDebugMsg);
        qWarning("before midnight");
        m_now = QDateTime(QDate(2026, 3, 15), QTime(0, 0, 0, 10));
        qWarning("after midnight");

        const QByteArray first = readAll(dailyFile(QDate(2026, 3, 14)));
        const QByteArray second = readAll(dailyFile(QDate(2026, 3, 15)));
        QVERIFY(first.contains("before midnight") && !first.contains("after midnight"));
        QVERIFY(second.contains("after midnight") && !second.contains("before midnight"));
        QVERIFY(second.startsWith("[00:00:00.010] WARNING IN:"));
    }

    // With the real clock, the recorded time must lie between currentDateTime read before and
    // after logging; if the day changed in between, the file name is ambiguous, so the test is
    // skipped.
    void systemClockGivesLocalTime()
    {
        LoggerManager::setClock({});
        const QDateTime before = QDateTime::currentDateTime();
        LoggerManager::initLog(m_dir, 10, QtDebugMsg);
        qWarning("now");
        const QDateTime after = QDateTime::currentDateTime();
        if (before.date() != after.date())
            QSKIP("the day changed while logging");

        const QStringList lines = linesAfterStart(dailyFile(before.date()));
        QVERIFY(!lines.isEmpty());
        // The time is the 12 characters after the opening bracket, in the form hh:mm:ss.zzz.
        const QTime logged = QTime::fromString(lines.first().mid(1, 12), QStringLiteral("hh:mm:ss.zzz"));
        QVERIFY2(logged.isValid(), qPrintable(lines.first()));
        // Whole milliseconds on both ends: the record time is cut, not rounded.
        QVERIFY2(logged >= before.time().addMSecs(-1) && logged <= after.time(), qPrintable(lines.first()));
    }

    // Retention of 0 or 1 days turns logging off entirely: no directory, no file and nothing on
    // stderr, though initLog still returns true; 2 days is the smallest value that logs.
    void shortRetentionLogsNothing_data()
    {
        QTest::addColumn<uint>("keepDays");
        QTest::addColumn<bool>("writes");
        QTest::newRow("keep 0") << 0u << false;
        QTest::newRow("keep 1") << 1u << false;
        QTest::newRow("keep 2") << 2u << true;
    }

    void shortRetentionLogsNothing()
    {
        QFETCH(uint, keepDays);
        QFETCH(bool, writes);
        // Standard error is added to the outputs, so the capture shows whether anything was
        // written at all.
        LoggerManager::setOutputSet(LoggerManager::ToFile | LoggerManager::ToStandardError);
        StderrCapture capture;
        QVERIFY(LoggerManager::initLog(m_dir, keepDays, QtDebugMsg));
        qWarning("a message");
        qCritical("another message");
        QCOMPARE(capture.text().contains("another message"), writes);
        QCOMPARE(QDir(m_dir).exists(), writes);
        QCOMPARE(QFile::exists(todayFile()), writes);
    }

    // A regular file sits where the log directory's parent should be, so the directory cannot be
    // created; initLog still succeeds, and the start mark and messages go to standard error
    // instead.
    void unwritableDirectoryFallsBackToStderr()
    {
        QTemporaryFile notADirectory;
        QVERIFY(notADirectory.open());
        StderrCapture capture;
        QVERIFY(LoggerManager::initLog(notADirectory.fileName() + QStringLiteral("/logs"), 10, QtDebugMsg));
        qWarning("still running");
        LoggerManager::releaseLog();
        const QByteArray err = capture.text();
        QVERIFY(err.contains("Start logging"));
        QVERIFY(err.contains("               still running\n"));
    }

    void cleanUpByDate_data()
    {
        QTest::addColumn<bool>("secondPass");
        QTest::newRow("dated files only") << false;
        QTest::newRow("with age-only pass") << true;
    }

    void cleanUpByDate()
    {
        QFETCH(bool, secondPass);
        // Rule the table follows, with age counted as the clock's day minus the date in the name.
        // Ages 1 and 6 to 9 are kept, 2 to 5 are zipped unless the name already ends in .zip, and
        // 10 or more are deleted, archives included. Files without a leading date or with another
        // program name are left alone, and a .zip.bak name is not treated as an archive.
        struct Case
        {
            const char *name;
            Outcome outcome;
        };
        // Today is 2026-03-14; files are kept 10 days, and files 2 to 5 days old are zipped.
        const std::vector<Case> cases = {
            {"2026-03-13_Tessaro.log", Outcome::Kept},          // yesterday
            {"2026-03-12_Tessaro.log", Outcome::Zipped},        // 2 days
            {"2026-03-11_Tessaro.log", Outcome::Zipped},        // 3 days
            {"2026-03-11_Tessaro.log.System", Outcome::Zipped}, // 3 days, category file
            {"2026-03-09_Tessaro.log", Outcome::Zipped},        // 5 days
            {"2026-03-08_Tessaro.log", Outcome::Kept},          // 6 days
            {"2026-03-05_Tessaro.log", Outcome::Kept},          // 9 days
            {"2026-03-04_Tessaro.log", Outcome::Deleted},       // 10 days
            {"2026-01-20_Tessaro.log.zip", Outcome::Deleted},   // an old archive
            {"2026-03-11_Tessaro.log.zip.bak", Outcome::Zipped},
            {"2026-03-10_Tessaro.log.zip", Outcome::Kept}, // 4 days, already an archive
            {"2026-03-04_Other.log", Outcome::Kept},       // another program's log
            {"Tessaro.log", Outcome::Kept},                // no date in the name
            {"old-notes.txt", secondPass ? Outcome::Deleted : Outcome::Kept},
        };
        // Each file gets 200 lines naming itself, so an archive's content can be matched byte for
        // byte to the file it came from.
        QVERIFY(QDir().mkpath(m_dir));
        QMap<QString, QByteArray> contents;
        for (const Case &c : cases) {
            QByteArray bytes;
            for (int i = 0; i < 200; ++i)
                bytes += QByteArray("record ") + c.name + ' ' + QByteArray::number(i) + '\n';
            QFile file(m_dir + QLatin1Char('/') + QLatin1String(c.name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
            file.close();
            contents.insert(QLatin1String(c.name), bytes);
        }
        // Set 13 days before the clock's day by modification time only; the undated name keeps it
        // from the dated pass, so only the age-only second pass deletes it.
        QFile old(m_dir + QStringLiteral("/old-notes.txt"));
        QVERIFY(old.open(QIODevice::ReadWrite));
        QVERIFY(old.setFileTime(QDateTime(QDate(2026, 3, 1), QTime(12, 0)), QFileDevice::FileModificationTime));
        old.close();

        // unzip -p writes the named entry to standard output, so each archive must hold its file
        // under the file's own name.
        const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
        QVERIFY2(!unzip.isEmpty(), "the unzip tool is needed to read the archives back");

        LoggerManager::setSecondPass(secondPass);
        LoggerManager::initLog(m_dir, 10, QtDebugMsg); // runs the clean-up in the background at once
        // Stopping the logger waits for that clean-up: everything below is done when it returns.
        LoggerManager::releaseLog();

        for (const Case &c : cases) {
            const QString path = m_dir + QLatin1Char('/') + QLatin1String(c.name);
            const QString archive = path + QStringLiteral(".zip");
            switch (c.outcome) {
            case Outcome::Kept:
                QVERIFY2(QFile::exists(path) && !QFile::exists(archive), c.name);
                QCOMPARE(readAll(path), contents.value(QLatin1String(c.name)));
                break;
            case Outcome::Deleted:
                QVERIFY2(!QFile::exists(path) && !QFile::exists(archive), c.name);
                break;
            case Outcome::Zipped: {
                QVERIFY2(!QFile::exists(path) && QFile::exists(archive), c.name);
                ChildProcess process;
                process.start(unzip, {QStringLiteral("-p"), archive, QLatin1String(c.name)});
                QVERIFY(process.waitForFinished(10000));
                QCOMPARE(process.exitCode(), 0);
                QCOMPARE(process.readAllStandardOutput(), contents.value(QLatin1String(c.name)));
                break;
            }
            }
        }
        // Today's file, created by initLog, is not touched by the clean-up.
        QVERIFY(QFile::exists(todayFile()));
    }

    // The clean-up interval is overridden to 50. Only after the first clean-up has finished is a
    // three-day-old file written, so just a later timed run can zip it; both the archive and the
    // removal of the original are awaited.
    void cleanUpRepeatsOnTimer()
    {
        Intervals::setOverride(Intervals::logCleanup, 50);
        LoggerManager::initLog(m_dir, 10, QtDebugMsg);
        LoggerManager::waitForCleanUp();
        const QString threeDaysOld = dailyFile(m_now.date().addDays(-3));
        QFile file(threeDaysOld);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("late file\n");
        file.close();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(threeDaysOld + QStringLiteral(".zip")), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(threeDaysOld), 5000);
    }

    // Four threads write 2000 warnings each, and every record must still appear as three
    // consecutive lines, so lines from different threads never interleave inside a record.
    void threadsKeepRecordsWhole()
    {
        constexpr int threads = 4;
        constexpr int perThread = 2000;
        LoggerManager::initLog(m_dir, 10, QtDebugMsg);
        std::vector<std::unique_ptr<QThread>> workers;
        for (int t = 0; t < threads; ++t) {
            workers.emplace_back(QThread::create([t] {
                for (int i = 0; i < perThread; ++i)
                    qWarning("T%d-%d", t, i);
            }));
        }
        for (auto &worker : workers)
            worker->start();
        for (auto &worker : workers)
            QVERIFY(worker->wait(60000));

        const QStringList lines = linesAfterStart(todayFile());
        // 4 × 2000 × 3 = 24000 record lines, plus the empty element after the last line break.
        QCOMPARE(lines.size(), threads * perThread * 3 + 1); // the file ends with a line break
        QSet<QString> seen;
        // The fixed clock gives every record the same time stamp.
        const QRegularExpression header(QStringLiteral("^\\[10:20:30\\.456\\] WARNING IN: +tst_loggermanager\\.cpp "));
        const QRegularExpression message(QStringLiteral("^ {15}T[0-3]-\\d+$"));
        for (int i = 0; i + 2 < lines.size(); i += 3) {
            QVERIFY2(header.match(lines.at(i)).hasMatch(), qPrintable(lines.at(i)));
            QVERIFY2(lines.at(i + 1).startsWith(QLatin1String("               ")), qPrintable(lines.at(i + 1)));
            QVERIFY2(message.match(lines.at(i + 2)).hasMatch(), qPrintable(lines.at(i + 2)));
            seen.insert(lines.at(i + 2));
        }
        // 8000 distinct message lines show that no record was lost or duplicated.
        QCOMPARE(seen.size(), threads * perThread);
    }
};

QTEST_GUILESS_MAIN(TstLoggerManager)
#include "tst_loggermanager.moc"
