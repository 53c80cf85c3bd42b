/*
 * Runs each keyring request as a QtKeychain job on one dedicated thread and blocks the caller on a
 * wait condition. It stays blocked until the job's finished handler fills a shared result or the
 * keyring timeout passes. One mutex serialises the calls, so only one job is in flight at a time.
 * The thread is started on first use and stopped when the application object goes away. Job errors
 * are folded into three statuses.
 */
#include "securesettingsstore.h"

#include "abstractsettingsclass.h"
#include "intervals.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QWaitCondition>

#include <qt5keychain/keychain.h>

#include <memory>

namespace {

enum class Operation { Read, Write, Remove };

// The caller and the job's finished handler share this through a shared_ptr, so a handler that
// fires after the caller gave up still writes into live memory.
struct PendingCall
{
    QMutex mutex;
    QWaitCondition finished;
    bool done = false;
    SecureSettingsStore::Status status = SecureSettingsStore::Status::Unavailable;
    QString data;
    QString error;
};

// Held for a whole call: it serialises keyring requests and guards the thread and context
// pointers.
QMutex g_callMutex;
QThread *g_thread = nullptr;
QObject *g_context = nullptr;

void stopKeyringThread()
{
    QMutexLocker lock(&g_callMutex);
    if (!g_thread)
        return;
    // Registered with qAddPostRoutine; waiting here means no job is still running when the thread
    // object is deleted.
    g_thread->quit();
    g_thread->wait();
    delete g_thread;
    g_thread = nullptr;
    g_context = nullptr;
}

// Lazily starts the thread that owns every keyring job. Called with g_callMutex held.
QObject *keyringContext()
{
    if (g_context)
        return g_context;
    g_thread = new QThread;
    g_thread->setObjectName(QStringLiteral("Keyring"));
    g_context = new QObject;
    g_context->moveToThread(g_thread);
    QObject::connect(g_thread, &QThread::finished, g_context, &QObject::deleteLater);
    g_thread->start();
    qAddPostRoutine(stopKeyringThread);
    return g_context;
}

SecureSettingsStore::Status statusOf(QKeychain::Error error)
{
    switch (error) {
    case QKeychain::NoError:
        return SecureSettingsStore::Status::Ok;
    case QKeychain::EntryNotFound:
        return SecureSettingsStore::Status::NotFound;
    default:
        return SecureSettingsStore::Status::Unavailable;
    }
}

SecureSettingsStore::Status run(Operation operation, const QString &key, const QString &input, QString *output,
                                QString *error)
{
    // With no application object the call fails at once as Unavailable.
    if (!QCoreApplication::instance()) {
        if (error)
            *error = QStringLiteral("no application object");
        return SecureSettingsStore::Status::Unavailable;
    }

    const QString service = AbstractSettingsClass::applicationName();
    auto call = std::make_shared<PendingCall>();
    // Taken before the job is posted and held until this function returns, so a second caller
    // waits here and jobs never overlap.
    QMutexLocker serial(&g_callMutex);
    // The lambda captures by value and runs on the keyring thread, so the caller needs no event
    // loop of its own.
    QMetaObject::invokeMethod(
        keyringContext(),
        [operation, key, input, service, call] {
            QKeychain::Job *job = nullptr;
            switch (operation) {
            case Operation::Read:
                job = new QKeychain::ReadPasswordJob(service);
                break;
            case Operation::Write: {
                auto *write = new QKeychain::WritePasswordJob(service);
                write->setTextData(input);
                job = write;
                break;
            }
            case Operation::Remove:
                job = new QKeychain::DeletePasswordJob(service);
                break;
            }
            job->setAutoDelete(true);
            // With the fallback off, a missing keyring ends in an error instead of a plain-text
            // store.
            job->setInsecureFallback(false);
            job->setKey(key);
            // Runs on the keyring thread in the job's context and wakes the waiting caller under
            // call->mutex.
            QObject::connect(job, &QKeychain::Job::finished, job, [call, operation](QKeychain::Job *finishedJob) {
                QMutexLocker lock(&call->mutex);
                call->status = statusOf(finishedJob->error());
                call->error = finishedJob->errorString();
                if (operation == Operation::Read && call->status == SecureSettingsStore::Status::Ok)
                    call->data = static_cast<QKeychain::ReadPasswordJob *>(finishedJob)->textData();
                call->done = true;
                call->finished.wakeAll();
            });
            job->start();
        },
        Qt::QueuedConnection);

    QMutexLocker lock(&call->mutex);
    QDeadlineTimer deadline(Intervals::ms(Intervals::keyringTimeout));
    // Loops over spurious wakeups; wait() returns false once the deadline passes, and done then
    // stays false.
    while (!call->done && call->finished.wait(&call->mutex, deadline)) {
    }
    // A job that answers later still fills its PendingCall, which the shared_ptr keeps alive, but
    // nothing reads it.
    if (!call->done) {
        if (error)
            *error = QStringLiteral("the keyring did not answer in time");
        return SecureSettingsStore::Status::Unavailable;
    }
    if (output)
        *output = call->data;
    if (error)
        *error = call->error;
    return call->status;
}

} // namespace

SecureSettingsStore::Status SecureSettingsStore::read(const QString &key, QString *value, QString *error)
{
    return run(Operation::Read, key, {}, value, error);
}

SecureSettingsStore::Status SecureSettingsStore::write(const QString &key, const QString &value, QString *error)
{
    return run(Operation::Write, key, value, nullptr, error);
}

SecureSettingsStore::Status SecureSettingsStore::remove(const QString &key, QString *error)
{
    return run(Operation::Remove, key, {}, nullptr, error);
}
