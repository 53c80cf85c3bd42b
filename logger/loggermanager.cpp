/*
 * Routes every Qt message of the process through one handler into log files, one per category
 * suffix, and optionally to stderr, and prunes old files in the background. All settings and open
 * files live in a single LoggingState that is never destroyed and is guarded by one mutex.
 * messageHandler formats a record under that mutex and hands it to the LoggerManager for its
 * suffix, which reopens under a new name when the date changes (daily files) or the directory
 * changes. initLog sets the directory, writes a start mark and installs the handler; releaseLog
 * waits for the clean-up pool before taking the mutex, writes a stop mark and restores Qt's
 * default handler. cleanUp snapshots settings through the locked getters, then works on the
 * directory without holding the logging mutex.
 */
#include "loggermanager.h"

#include "src/core/logcategories.h"

#include "src/core/intervals.h"

#include <KZip>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QTextStream>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <limits>

namespace {

// Indent of the function and message lines under each header line.
const QString kIndent(15, QLatin1Char(' '));

// Raised in the LoggerManager constructor and lowered in its destructor; atomic because files are
// created on whatever thread logs.
std::atomic<int> g_liveCount{0};

// A message raised while this thread is already writing a record (a warning from the file layer, say) must
// not wait for the logging mutex it holds itself.
thread_local bool t_insideHandler = false;

} // namespace

// Kept as a separate date and time so the header can print them apart and daily file names can use
// the date alone.
struct LogTime
{
    QDate date;
    QTime time;
};

// Everything the message handler and the clean-up share, behind the logging mutex. It is never destroyed, so
// that messages logged while the process shuts down still find it.
struct LoggingState
{
    QMutex mutex;
    bool active = false;
    // Files are off by default: records reach files only after setOutputSet includes ToFile,
    // though the start and stop marks are written to the file regardless.
    int outputs = LoggerManager::ToStandardError;
    uint keepDays = 7;
    bool dailyFiles = false;
    bool archive = true;
    QtMsgType minimumLevel = QtDebugMsg;
    QString directory;
    QString extension = QStringLiteral("log");
    QStringList extraNameFilters;
    // When set, cleanUp also deletes every file in the directory whose modification date is
    // keepDays or more in the past, whatever its name.
    bool secondPass = false;
    QTimer *cleanUpTimer = nullptr;
    // Keyed by file suffix; the LoggerManager objects are owned here and deleted by closeFiles.
    QMap<QString, LoggerManager *> files;
    QMap<QString, LoggerManager::CategoryHandler> categoryHandlers;
    LoggerManager::Clock clock;
    QTextStream *standardError = nullptr;

    static LoggingState &instance()
    {
        // Allocated and never freed, so no destructor runs during exit while late messages may
        // still arrive.
        static LoggingState *state = new LoggingState;
        return *state;
    }

    // Local date and time for a record. Converting the system clock to local time is by far the dearest step
    // of a record, so it is done once per second and the milliseconds are added to the cached second.
    LogTime now()
    {
        if (clock) {
            const QDateTime injected = clock();
            return {injected.date(), injected.time()};
        }
        const qint64 msecs = QDateTime::currentMSecsSinceEpoch();
        // Floor division, so negative times still give a remainder of 0 to 999: for -1500 ms,
        // (-1500 - 999) / 1000 truncates to -2 and the remainder is 500.
        const qint64 second = msecs >= 0 ? msecs / 1000 : (msecs - 999) / 1000;
        if (second != cachedSecond) {
            const QDateTime local = QDateTime::fromSecsSinceEpoch(second);
            cachedSecond = second;
            cachedDate = local.date();
            cachedTime = local.time();
        }
        // For 5123 ms since the epoch the second is 5, converted once, and 123 ms are added to the
        // cached time.
        return {cachedDate, cachedTime.addMSecs(static_cast<int>(msecs - second * 1000))};
    }

    // The minimum value matches no real second, so the first call always converts.
    qint64 cachedSecond = std::numeric_limits<qint64>::min();
    QDate cachedDate;
    QTime cachedTime;

    QTextStream &errorStream()
    {
        // Made on first use and never deleted, like the state that owns it.
        if (!standardError) {
            standardError = new QTextStream(stderr);
            standardError->setCodec("UTF-8");
        }
        return *standardError;
    }

    // The program's own categories ("tessaro.link", "tessaro.protocol", ...) only sort its records for
    // filtering: they all belong in the one daily file a technician reads. Other categories get files of
    // their own.
    QString suffixFor(const char *category) const
    {
        // A null category, "default" and every "tessaro." category map to the bare extension; a
        // category such as "qt.network" gives "log.qt.network".
        if (!category || qstrcmp(category, "default") == 0 || qstrncmp(category, "tessaro.", 8) == 0)
            return extension;
        return extension + QLatin1Char('.') + QString::fromUtf8(category);
    }

    // Appends text to the file of suffix, opening the file or moving to the file of a new day as needed.
    void write(const QString &suffix, const LogTime &now, const QString &text)
    {
        // A reference into the map, so a newly created LoggerManager is stored in place.
        LoggerManager *&file = files[suffix];
        if (!file)
            file = new LoggerManager(suffix);
        // Cheap when nothing changed: refreshFile returns as soon as the computed name equals the
        // open one.
        file->refreshFile(directory, now, dailyFiles);
        file->write(text);
    }

    void closeFiles()
    {
        // Deleting closes the files; the next write for a suffix reopens its file.
        qDeleteAll(files);
        files.clear();
    }
};

namespace {

struct LogRecord
{
    // With daily files the date is in the file name, so the date line above each record is left
    // out.
    bool dateLineOff = false;
    QString file;
    QString message;
    int line = 0;
    QtMsgType type = QtDebugMsg;
    QString function;
};

QLatin1String typeLabel(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return QLatin1String("INFO IN:");
    case QtWarningMsg:
        return QLatin1String("WARNING IN:");
    case QtCriticalMsg:
        return QLatin1String("CRITICAL IN:");
    case QtFatalMsg:
        return QLatin1String("FATAL IN:");
    case QtInfoMsg:
        break;
    }
    // QtInfoMsg gets an empty label, which the padding then fills with spaces.
    return QLatin1String("");
}

// Pads to width but never cuts: a longer text pushes the later columns to the right.
void appendPadded(QString &out, const QString &text, int width)
{
    out += text;
    if (text.size() < width)
        out += QString(width - text.size(), QLatin1Char(' '));
}

// The whole record: header line, function line and message line, each ending with a line break.
QString formatRecord(const LogRecord &record, const LogTime &now)
{
    const QDate &date = now.date;
    const QTime &time = now.time;
    QString out;
    out.reserve(160 + record.function.size() + record.message.size());
    if (!record.dateLineOff)
        out += QString::asprintf("[%02d-%02d-%02d]\n", date.year() % 100, date.month(), date.day());
    out += QString::asprintf("[%02d:%02d:%02d.%03d] ", time.hour(), time.minute(), time.second(), time.msec());
    appendPadded(out, typeLabel(record.type), 16);
    appendPadded(out, record.file, 32);
    appendPadded(out, QString::number(record.line), 5);
    appendPadded(out, QStringLiteral("THREAD_ID:"), 14);
    // The thread id is written in hexadecimal.
    appendPadded(out, QString::number(reinterpret_cast<quintptr>(QThread::currentThreadId()), 16), 16);
    out += QLatin1Char('\n');
    out += kIndent;
    out += record.function;
    out += QLatin1Char('\n');
    out += kIndent;
    out += record.message;
    out += QLatin1Char('\n');
    return out;
}

QString bareFileName(const char *path)
{
    const QString file = QString::fromUtf8(path);
    // Handles both separators: "src\\core\\a.cpp" and "src/core/a.cpp" both give "a.cpp"; a path
    // without one is returned whole.
    const int slash = std::max(file.lastIndexOf(QLatin1Char('/')), file.lastIndexOf(QLatin1Char('\\')));
    return slash < 0 ? file : file.mid(slash + 1);
}

// Writes a record of the logger itself (start and stop marks) to the default category's file. Called with the
// logging mutex held.
void writeOwnRecord(LoggingState &state, const QString &prefix, const QString &source, int line, const QString &message)
{
    LogRecord record;
    // The record keeps the default type QtDebugMsg, so start and stop marks are labelled "INFO
    // IN:".
    record.dateLineOff = state.dailyFiles;
    record.file = source;
    record.line = line;
    record.function = QStringLiteral("LoggerManager::") + source;
    record.message = message;
    const LogTime now = state.now();
    state.write(state.extension, now, prefix + formatRecord(record, now));
}

// Installed when logging is off, so messages are dropped instead of reaching Qt's default output.
void discardMessage(QtMsgType, const QMessageLogContext &, const QString &) {}

// The clean-up's own pool, so that stopping the logger waits for the clean-up and nothing else. Never
// destroyed, like the logging state.
QThreadPool &cleanUpPool()
{
    static QThreadPool *pool = [] {
        auto *created = new QThreadPool;
        // One thread, so clean-ups queued by the timer run one after another and waitForDone
        // covers them all.
        created->setMaxThreadCount(1);
        return created;
    }();
    return *pool;
}

void startBackgroundCleanUp()
{
    cleanUpPool().start([] { LoggerManager::cleanUp(); });
}

bool zipFile(const QFileInfo &file)
{
    const QString archivePath = file.absoluteFilePath() + QStringLiteral(".zip");
    KZip zip(archivePath);
    zip.setCompression(KZip::DeflateCompression);
    bool ok = zip.open(QIODevice::WriteOnly);
    ok = ok && zip.addLocalFile(file.absoluteFilePath(), file.fileName());
    // close runs even when open or adding failed, and its result counts too; a partial archive is
    // removed, and since the log file stays, a later clean-up tries again.
    ok = zip.close() && ok;
    if (!ok)
        QFile::remove(archivePath);
    return ok;
}

} // namespace

LoggerManager::LoggerManager(const QString &suffix)
    : m_suffix(suffix)
{
    ++g_liveCount;
}

LoggerManager::~LoggerManager()
{
    delete m_stream;
    delete m_file;
    --g_liveCount;
}

void LoggerManager::refreshFile(const QString &directory, const LogTime &now, bool dailyFiles)
{
    const QString application = QCoreApplication::applicationName();
    const QString name =
        dailyFiles ? QStringLiteral("%1/%2_%3.%4").arg(directory, now.date.toString(Qt::ISODate), application, m_suffix)
                   : QStringLiteral("%1/%2.%3").arg(directory, application, m_suffix);
    // The name changes only with the directory or, for daily files, the date, so most records keep
    // the open file.
    if (name == m_fileName)
        return;

    delete m_stream;
    m_stream = nullptr;
    delete m_file;
    // Recorded before opening, so after a failed open the stderr fallback stays until the name
    // changes instead of retrying on every record.
    m_fileName = name;
    // Unbuffered: every record goes to the file in one write, so a crash or a fatal message loses nothing
    // logged before it.
    m_file = new QFile(name);
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text | QIODevice::Unbuffered)) {
        // An unwritable directory must not stop the program or lose the message: it goes to stderr instead.
        delete m_file;
        m_file = nullptr;
        m_stream = new QTextStream(stderr);
        m_stream->setCodec("UTF-8");
    }
}

void LoggerManager::write(const QString &text)
{
    if (m_file) {
        m_file->write(text.toUtf8());
    } else {
        *m_stream << text;
        m_stream->flush();
    }
}

bool LoggerManager::initLog(const QString &directory, uint keepDays, bool dailyFiles, QtMsgType minimumLevel)
{
    LoggingState &state = LoggingState::instance();
    // Logging off still counts as success: the return value is true either way.
    if (keepDays <= 1 || directory.isEmpty()) {
        QMutexLocker lock(&state.mutex);
        state.active = false;
        qInstallMessageHandler(discardMessage);
        return true;
    }

    // Drops debug messages of the default category, that is plain qDebug output, before they reach
    // any handler.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    {
        QMutexLocker lock(&state.mutex);
        state.dailyFiles = dailyFiles;
        QDir dir(directory);
        if (!dir.exists())
            dir.mkpath(QStringLiteral("."));
        state.directory = dir.absolutePath();
        state.keepDays = keepDays;
        state.minimumLevel = minimumLevel;
        // Closing makes the next record open its file under the new directory and settings.
        state.closeFiles();
        writeOwnRecord(state, QStringLiteral("\n\n") + QString(80, QLatin1Char('-')) + QLatin1Char('\n'),
                       QStringLiteral("initLog"), 101, QCoreApplication::translate("LoggerManager", "Start logging"));
        state.active = true;
        // Installed with the mutex held, so a message from another thread waits until the setup
        // above is complete.
        qInstallMessageHandler(messageHandler);

        // A repeated initLog replaces the earlier timer instead of adding a second one.
        delete state.cleanUpTimer;
        state.cleanUpTimer = nullptr;
        if (dailyFiles) {
            // The timer has no parent and belongs to the calling thread; it fires only while that
            // thread runs an event loop.
            state.cleanUpTimer = new QTimer;
            QObject::connect(state.cleanUpTimer, &QTimer::timeout, startBackgroundCleanUp);
            state.cleanUpTimer->start(Intervals::ms(Intervals::logCleanup));
        }
    }
    if (dailyFiles)
        startBackgroundCleanUp();
    return true;
}

bool LoggerManager::initLog(const QString &directory, uint keepDays, QtMsgType minimumLevel)
{
    return initLog(directory, keepDays, true, minimumLevel);
}

bool LoggerManager::initLog()
{
    return initLog(QString(), 0, false, QtDebugMsg);
}

void LoggerManager::waitForCleanUp()
{
    cleanUpPool().waitForDone();
}

void LoggerManager::releaseLog()
{
    // Before the logging mutex: the clean-up takes it.
    waitForCleanUp();
    LoggingState &state = LoggingState::instance();
    QMutexLocker lock(&state.mutex);
    if (state.cleanUpTimer) {
        // A QTimer must be deleted in its own thread; from another thread deletion is left to that
        // thread's event loop.
        if (state.cleanUpTimer->thread() == QThread::currentThread())
            delete state.cleanUpTimer;
        else
            state.cleanUpTimer->deleteLater();
        state.cleanUpTimer = nullptr;
    }
    // Closing first makes the stop mark reopen the default file, which the second closeFiles
    // closes again.
    state.closeFiles();
    if (state.active) {
        writeOwnRecord(state, QString(), QStringLiteral("releaseLog"), 0,
                       QCoreApplication::translate("LoggerManager", "Stop logging"));
        state.closeFiles();
    }
    state.active = false;
    qInstallMessageHandler(nullptr);
}

void LoggerManager::messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    LoggingState &state = LoggingState::instance();
    // A message raised while this thread writes a record goes straight to stderr instead of
    // deadlocking on the mutex it holds.
    if (t_insideHandler) {
        fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        return;
    }

    QMutexLocker lock(&state.mutex);
    // Category handlers are checked before the active flag, so they receive messages even while
    // logging is off; they run unlocked so they may log themselves.
    if (!state.categoryHandlers.isEmpty()) {
        const auto handler = state.categoryHandlers.constFind(QString::fromUtf8(context.category));
        if (handler != state.categoryHandlers.constEnd()) {
            const CategoryHandler call = *handler;
            lock.unlock();
            call(type, context, message);
            return;
        }
    }
    // QtInfoMsg has the highest value of the message types, so no minimum level filters it out.
    if (!state.active || state.outputs == 0 || type < state.minimumLevel)
        return;

    t_insideHandler = true;
    LogRecord record;
    record.dateLineOff = state.dailyFiles;
    record.file = bareFileName(context.file);
    record.message = message;
    record.line = context.line;
    record.type = type;
    record.function = QString::fromUtf8(context.function);
    const LogTime now = state.now();
    const QString text = formatRecord(record, now);

    if (state.outputs & ToStandardError) {
        QTextStream &err = state.errorStream();
        err << text;
        err.flush();
    }
    if (state.outputs & ToFile)
        state.write(state.suffixFor(context.category), now, text);
    t_insideHandler = false;
}

void LoggerManager::cleanUp()
{
    // One clean-up at a time: a timer tick must not race a clean-up still running from the last one.
    static QMutex running;
    QMutexLocker runningLock(&running);

    // Each getter locks on its own, so the settings are copied one by one rather than as one
    // consistent set.
    const QString directory = logDir();
    const uint keep = keepDays();
    const bool withSecondPass = secondPass();
    QStringList filters = extraNameFilters();
    QDate today;
    {
        LoggingState &state = LoggingState::instance();
        QMutexLocker lock(&state.mutex);
        // Taken from the state's clock, so an injected test clock also decides which files expire.
        today = state.now().date;
    }
    if (directory.isEmpty())
        return;

    QDir dir(directory);
    // For an application named "app" this matches daily files such as "<date>_app.log" and
    // "<date>_app.log.qt.network" and their ".zip" archives; other extensions are found only
    // through the extra filters.
    filters << QStringLiteral("*%1.log*").arg(QCoreApplication::applicationName());
    const QFileInfoList files = dir.entryInfoList(filters, QDir::Files);
    for (const QFileInfo &file : files) {
        // The date is the text before the first underscore; files without a valid date there are
        // left alone.
        const QDate date =
            QDate::fromString(file.fileName().section(QLatin1Char('_'), 0, 0), QStringLiteral("yyyy-MM-dd"));
        if (!date.isValid())
            continue;
        // With keep 7, a file dated day D is removed once today reaches D + 7, zipped or not.
        if (date.addDays(keep) <= today) {
            QFile::remove(file.absoluteFilePath());
        } else if (date.addDays(2) <= today && date.addDays(5) >= today &&
                   !file.fileName().endsWith(QLatin1String(".zip"), Qt::CaseInsensitive)) {
            // The log file is removed only after its archive was written completely.
            if (zipFile(file))
                QFile::remove(file.absoluteFilePath());
            else
                qCWarning(lcLogger).noquote() << "LOG_ARCHIVE_FAILED" << file.absoluteFilePath();
        }
    }

    if (withSecondPass) {
        // Both patterns are given so names with and without a dot are all listed.
        const QFileInfoList all = dir.entryInfoList({QStringLiteral("*"), QStringLiteral("*.*")}, QDir::Files);
        for (const QFileInfo &file : all) {
            if (file.lastModified().date().addDays(keep) <= today)
                QFile::remove(file.absoluteFilePath());
        }
    }
}

int LoggerManager::liveCount()
{
    return g_liveCount;
}

void LoggerManager::setClock(const Clock &clock)
{
    LoggingState &state = LoggingState::instance();
    QMutexLocker lock(&state.mutex);
    state.clock = clock;
}

void LoggerManager::setCategoryHandler(const QString &category, const CategoryHandler &handler)
{
    LoggingState &state = LoggingState::instance();
    QMutexLocker lock(&state.mutex);
    if (handler)
        state.categoryHandlers.insert(category, handler);
    else
        state.categoryHandlers.remove(category);
}

namespace {

// Copies the field under the mutex, so callers never see it while another thread changes it.
template<typename T> T lockedValue(T LoggingState::*field)
{
    LoggingState &state = LoggingState::instance();
    QMutexLocker lock(&state.mutex);
    return state.*field;
}

template<typename T> void setLockedValue(T LoggingState::*field, const T &value)
{
    LoggingState &state = LoggingState::instance();
    QMutexLocker lock(&state.mutex);
    state.*field = value;
}

} // namespace

void LoggerManager::setOutputSet(int outputs)
{
    setLockedValue(&LoggingState::outputs, outputs);
}

int LoggerManager::outputSet()
{
    return lockedValue(&LoggingState::outputs);
}

void LoggerManager::setArchiveFlag(bool archive)
{
    setLockedValue(&LoggingState::archive, archive);
}

bool LoggerManager::archiveFlag()
{
    return lockedValue(&LoggingState::archive);
}

void LoggerManager::setFileExtension(const QString &extension)
{
    setLockedValue(&LoggingState::extension, extension);
}

QString LoggerManager::fileExtension()
{
    return lockedValue(&LoggingState::extension);
}

void LoggerManager::setExtraNameFilters(const QStringList &filters)
{
    setLockedValue(&LoggingState::extraNameFilters, filters);
}

QStringList LoggerManager::extraNameFilters()
{
    return lockedValue(&LoggingState::extraNameFilters);
}

void LoggerManager::setSecondPass(bool secondPass)
{
    setLockedValue(&LoggingState::secondPass, secondPass);
}

bool LoggerManager::secondPass()
{
    return lockedValue(&LoggingState::secondPass);
}

QString LoggerManager::logDir()
{
    return lockedValue(&LoggingState::directory);
}

uint LoggerManager::keepDays()
{
    return lockedValue(&LoggingState::keepDays);
}

bool LoggerManager::dailyFiles()
{
    return lockedValue(&LoggingState::dailyFiles);
}
