#ifndef ABSTRACTWORKER_H
#define ABSTRACTWORKER_H

// A worker object that lives in a thread of its own (see AbstractWorkerThread). Subclasses bring their device
// or network work up in doStart() and down in doStop(); both run in the worker's thread. Create a worker
// without a parent: its thread takes it over and deletes it when the thread ends.

#include <QObject>

class AbstractWorker : public QObject
{
    Q_OBJECT
public:
    explicit AbstractWorker(QObject *parent = nullptr);

protected:
    // True when the worker is up.
    virtual bool doStart() = 0;
    // True when the worker is down.
    virtual bool doStop() = 0;

signals:
    void started();
    void stopped();

public slots:
    void start();
    void stop();
    // Brings the worker down and up again. Only a failed start after a successful stop is reported (stopped());
    // a successful restart emits nothing.
    void restart();
};

#endif // ABSTRACTWORKER_H
