#ifndef CLISIGNALS_H
#define CLISIGNALS_H

#include <QObject>

// SIGINT and SIGTERM (Ctrl+C, Ctrl+Break and closing the console on Windows) as a Qt signal in the main thread,
// so that a run that is stopped tells the register to abort its task and says what may have happened instead
// of dying silently. One object per process; while it lives, these signals no longer end the process. SIGPIPE is
// ignored from then on, so that output to a closed pipe is an error the run reports.
class CliSignals : public QObject
{
    Q_OBJECT
public:
    explicit CliSignals(QObject *parent = nullptr);
    ~CliSignals() override;

signals:
    void received(int signalNumber);
};

#endif // CLISIGNALS_H
