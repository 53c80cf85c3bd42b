#ifndef CLIFLEET_H
#define CLIFLEET_H

#include "clicommand.h"
#include "clioptions.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class CliSession;

// Runs one command on every register of a hosts file (CliHostsFile), --parallel at a time, in this process: one
// session (with its own controller and link thread) per register, each bounded by --timeout. The work is waiting
// on lines, so a register costs a thread and a socket, not a process. A CSV hosts file fills each register's
// values into the command's arguments and into the JSON files they name; every register's arguments are
// checked before the first register is reached.
//
// A progress bar goes to stderr when it is a terminal. With --json each register's outcome is one line on
// stdout as it finishes ({"host", "exit", "output"}), and a last line sums the run up ({"summary": {...}, "ok",
// "exit"}): JSON lines, so a long run can be followed while it goes. Without it a table at the end names each
// register and its outcome: what the command printed for it, or its error. --fail-fast starts no register
// after the first failure (the ones under way finish: a write is not cut off). --verbose runs the registers one
// at a time, each exchange log headed by its register, since the logs of registers run together could not be
// told apart. The exit status is 0 only when every register succeeded, otherwise the highest status among them.
class CliFleet : public QObject
{
    Q_OBJECT
public:
    CliFleet(const CliOptions &options, const CliCommandInfo &command, const QStringList &commandArgs,
             QObject *parent = nullptr);
    ~CliFleet() override;

    // Reads the hosts file and checks the command's arguments for every register. False with a reason for a
    // file CliHostsFile refuses, a value that cannot be filled in, or arguments the command refuses.
    bool load(QString *error);
    QStringList warnings() const { return m_warnings; }
    // What the command does that cannot be undone, as parsed for the first register (the others run the same
    // command, with their own values); empty before load() or for a command that can be undone.
    QString irreversibleAction() const;
    void start();
    // SIGINT or SIGTERM: no register is started any more, and those under way are interrupted
    // (CliSession::interrupt()).
    void interrupt(int signalNumber);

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
        QString text;                        // the command's readable output
        std::unique_ptr<CliCommand> command; // parsed with this register's arguments
        QPointer<CliSession> session;
    };

    // The arguments with this register's values: JSON files that name a column are filled into a private copy,
    // which *copies maps to the file it was filled from.
    // Drops every line that names a register an earlier line names already (by the addresses its name resolves
    // to, and its port), with a warning naming the lines: a register runs the command once.
    void dropRepeatedRegisters(const QList<int> &lines);
    bool fillArguments(const QHash<QString, QString> &values, int index, QStringList *args,
                       QHash<QString, QString> *copies, QString *error);
    void launchNext();
    void onSessionFinished(int index, int exitCode);
    void showProgress();
    // Why a register was not reached.
    QString notRunText() const;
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
    bool m_stopped = false; // --fail-fast after a failure, or a signal
    bool m_interrupted = false;
    std::unique_ptr<QTemporaryDir> m_filled;
};

#endif // CLIFLEET_H
