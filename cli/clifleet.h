#ifndef CLIFLEET_H
#define CLIFLEET_H

#include "clioptions.h"

#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>

class QProcess;

// Runs one command on every register of a hosts file, --parallel at a time. Each register gets a process of
// its own (this program again, with --tcp HOST:PORT and --json), so a register that hangs or a link that
// breaks touches no other; the work is waiting on lines, so the processes cost little. A progress bar goes to
// stderr when it is a terminal; at the end a table names each register and its outcome (or, with --json, one
// object {"results": [{"host", "exit", "output"}]}). The exit status is 0 only when every register succeeded,
// otherwise the highest status among them.
class CliFleet : public QObject
{
    Q_OBJECT
public:
    explicit CliFleet(const CliOptions &options, QObject *parent = nullptr);
    ~CliFleet() override;

    // Reads the hosts file: one HOST:PORT a line, '#' starts a comment. False with a reason for an unreadable
    // file, a line that is not HOST:PORT, or no register at all.
    bool load(QString *error);
    void start();

signals:
    void finished(int exitCode);

private:
    struct Register
    {
        QString host;
        int line = 0;
        int exitCode = -1;
        QJsonValue output;
        QString error;
        QProcess *process = nullptr;
    };

    void launchNext();
    void onProcessFinished(int index);
    void showProgress();
    void report();

    CliOptions m_options;
    QList<Register> m_registers;
    int m_next = 0;
    int m_running = 0;
    int m_done = 0;
    bool m_progress = false;
};

#endif // CLIFLEET_H
