#ifndef LOGGERMANAGER_H
#define LOGGERMANAGER_H

// Process-wide logging: every message of the program goes through one message handler into daily text files
// (one file per logging category) and, if asked, to the standard error stream. A background clean-up deletes
// old files and zips the files of the last few days.
//
// A LoggerManager object is one open log file; the static functions manage the whole logging state.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

class QFile;
class QTextStream;
struct LogTime;

class LoggerManager
{
public:
    enum Output {
        ToFile = 1,
        ToStandardError = 2,
    };

    using CategoryHandler = std::function<void(QtMsgType, const QMessageLogContext &, const QString &)>;
    using Clock = std::function<QDateTime()>;

    explicit LoggerManager(const QString &suffix);
    virtual ~LoggerManager();

    LoggerManager(const LoggerManager &) = delete;
    LoggerManager &operator=(const LoggerManager &) = delete;

    // Starts logging into directory. With keepDays 0 or 1, or without a directory, every message is discarded.
    static bool initLog(const QString &directory, uint keepDays, bool dailyFiles, QtMsgType minimumLevel);
    static bool initLog(const QString &directory, uint keepDays, QtMsgType minimumLevel);
    static bool initLog();
    // Stops logging. Waits for a background clean-up still running: it must not outlive logging, nor run on
    // while the process exits and its global objects go away.
    static void releaseLog();

    static void setOutputSet(int outputs);
    static int outputSet();
    static void setArchiveFlag(bool archive);
    static bool archiveFlag();
    static void setFileExtension(const QString &extension);
    static QString fileExtension();
    static void setExtraNameFilters(const QStringList &filters);
    static QStringList extraNameFilters();
    static void setSecondPass(bool secondPass);
    static bool secondPass();
    static QString logDir();
    static uint keepDays();
    static bool dailyFiles();

    // Messages of category go only to handler; an empty handler gives the category back to the files.
    static void setCategoryHandler(const QString &category, const CategoryHandler &handler);

    // The handler installed by initLog.
    static void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message);

    // Deletes expired log files and zips recent ones; runs in the background on its own, callable directly.
    static void cleanUp();
    // Returns once no background clean-up runs.
    static void waitForCleanUp();

    // Number of LoggerManager objects alive.
    static int liveCount();

    // Source of the current date and time for file names, records and the clean-up. Tests set a clock of
    // their own; an empty one means the system clock.
    static void setClock(const Clock &clock);

private:
    friend struct LoggingState;

    void refreshFile(const QString &directory, const LogTime &now, bool dailyFiles);
    void write(const QString &text);

    QString m_suffix;
    QString m_fileName;
    QFile *m_file = nullptr;
    QTextStream *m_stream = nullptr;
};

#endif // LOGGERMANAGER_H
