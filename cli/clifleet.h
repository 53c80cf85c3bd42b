#ifndef CLIFLEET_H
#define CLIFLEET_H

#include "clicommand.h"
#include "clioptions.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class CliSession;

// Runs one command on every register of a hosts file, --parallel at a time, in this process: one session
// (with its own controller and link thread) per register, each bounded by --timeout. The work is waiting on
// lines, so a register costs a thread and a socket, not a process. A progress bar goes to stderr when it is a
// terminal; at the end a table names each register and its outcome: what the command printed for it, or its
// error (or, with --json, one object
// {"results": [{"host", "exit", "output"}]}). The exit status is 0 only when every register succeeded,
// otherwise the highest status among them.
class CliFleet : public QObject
{
    Q_OBJECT
public:
    CliFleet(const CliOptions &options, const CliCommandInfo &command, const QStringList &commandArgs,
             QObject *parent = nullptr);
    ~CliFleet() override;

    // Reads the hosts file: one HOST:PORT a line, '#' starts a comment. False with a reason for an unreadable
    // file, a line that is not HOST:PORT, or no register at all.
    // A register named twice (the same HOST:PORT, host names in any case) is run once: two sessions on one
    // register would only wait for each other; warnings() names each repeated line.
    bool load(QString *error);
    QStringList warnings() const { return m_warnings; }
    void start();

signals:
    void finished(int exitCode);

private:
    struct Register
    {
        QString host;
        int port = 0;
        QString name; // as written in the file
        int exitCode = -1;
        bool finished = false;
        QJsonObject output;
        QString text; // the command's readable output
        std::unique_ptr<CliCommand> command;
        QPointer<CliSession> session;
    };

    void launchNext();
    void onSessionFinished(int index, int exitCode);
    void showProgress();
    void report();

    CliOptions m_options;
    CliCommandInfo m_command;
    QStringList m_commandArgs;
    QList<Register *> m_registers;
    QStringList m_warnings;
    int m_next = 0;
    int m_running = 0;
    int m_done = 0;
    bool m_progress = false;
};

#endif // CLIFLEET_H
