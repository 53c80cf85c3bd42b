// ThreadSanitizer build only. ThreadSanitizer sees the synchronisation of code compiled with it, and Qt's
// libraries are not: QMutex locks with a futex inside libQt5Core, so to ThreadSanitizer every variable that
// one of our mutexes guards looks unguarded as soon as two threads contend for it, and everything handed to
// another thread through a queued signal or a queued call looks handed over without any synchronisation.
// This file takes over the out-of-line Qt calls of our own code that synchronise (Qt's calls inside its
// library stay bound to its own copies), forwards each one to Qt's implementation and tells ThreadSanitizer
// what it did:
// - QMutex lock and unlock, and the unlock and relock inside QWaitCondition::wait, as acquire and release of
//   the mutex;
// - a queued hand-over as a release of one channel by the thread that emits a signal or queues a call
//   (QMetaObject::activate, QMetaObject::invokeMethodImpl, QCoreApplication::postEvent), and an acquire of
//   that channel by the thread that receives a queued call (QEvent::MetaCall) or a posted event. This is
//   coarser than Qt's per-thread event queues: what a thread did before any emit counts as visible to every
//   queued call delivered later, so a race between two threads that both trade queued signals can be missed;
//   a race between threads that do not is still found.
// - the copy of a queued argument as part of that hand-over. Qt copies each argument of a queued call inside
//   QMetaObject::activate, after the release above and before it posts the call; for a type of ours the copy
//   constructor is our code, so its writes would look unordered with the receiver's reads. Every type
//   registered from our code gets its copy constructor wrapped so that the copying thread releases the
//   channel right after the copy, which the receiver acquires when the call is delivered. The object that
//   was copied is not covered: a write to it by another thread during the copy is still a race. A copy
//   made through the meta type for anything else (a QVariant of such a type) releases the channel too, one
//   more point at which the coarseness above applies.
// - QThread::quit() and exit() as a release by the calling thread, and QThread::exec() returning as an
//   acquire by the thread whose event loop ended: Qt orders the two, so what the caller did before asking
//   the thread to stop is visible to the code the thread runs after its event loop (deleting its worker).
// - the end of a thread, including the objects deleted as it finishes, as a release by that thread after its
//   last deferred deletion (a thread-local value Qt destroys after them), and QThread::wait() or isFinished()
//   returning true as an acquire; a QThread deleted through deleteLater() is waited for first, as its
//   destructor would do a moment later;
// - a function handed to QThreadPool::start() as a release by the caller and an acquire before it runs.
// Races between our threads are then reported, and only those.

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QMetaObject>
#include <QMetaType>
#include <QMutex>
#include <QThread>
#include <QThreadPool>
#include <QThreadStorage>
#include <QWaitCondition>

#include <dlfcn.h>
#include <sanitizer/tsan_interface.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace {

template<typename Function> Function qtCore(const char *symbol)
{
    void *address = dlsym(RTLD_NEXT, symbol);
    if (!address) {
        std::fprintf(stderr, "tsanqtsync: %s not found in Qt\n", symbol);
        std::abort();
    }
    return reinterpret_cast<Function>(address);
}

char g_queuedChannel;

// Destroyed by Qt with the thread's other thread-local values, after the deferred deletions of the finishing
// thread.
struct ThreadEnd
{
    QThread *thread;
    ~ThreadEnd() { __tsan_release(thread); }
};

// Runs in the receiving thread before Qt delivers an event.
bool beforeDelivery(void **data)
{
    static QThreadStorage<ThreadEnd *> threadEnd;
    if (!threadEnd.hasLocalData())
        threadEnd.setLocalData(new ThreadEnd{QThread::currentThread()});
    const auto *event = static_cast<const QEvent *>(data[1]);
    if (!event)
        return false;
    if (event->type() == QEvent::MetaCall || event->type() >= QEvent::User)
        __tsan_acquire(&g_queuedChannel);
    if (event->type() == QEvent::DeferredDelete) {
        // ~QThread waits for a thread still finishing (it emits finished() before it is done), but that wait
        // happens inside Qt, after our destructors have run.
        // isFinished() below waits for such a thread and acquires its end.
        if (auto *thread = qobject_cast<QThread *>(static_cast<QObject *>(data[0])))
            thread->isFinished();
    }
    return false;
}

[[maybe_unused]] const bool g_registered = QInternal::registerCallback(QInternal::EventNotifyCallback, beforeDelivery);

// The synchronisation key of a thread's event loop ending: asked for by quit()/exit(), seen by exec().
void *loopEndKey(const QThread *thread)
{
    return reinterpret_cast<char *>(const_cast<QThread *>(thread)) + 1;
}

// Wrapped copy constructors of the meta types registered from our code, one slot per type. Slots are
// handed out once per constructor (a type is registered again with every qRegisterMetaType call).
constexpr std::size_t constructorSlots = 512;
std::array<std::atomic<QMetaType::Constructor>, constructorSlots> g_constructors;

template<std::size_t Slot> void *constructThenRelease(void *where, const void *copy)
{
    void *constructed = g_constructors[Slot].load(std::memory_order_acquire)(where, copy);
    if (copy)
        __tsan_release(&g_queuedChannel);
    return constructed;
}

template<std::size_t... Slots>
constexpr std::array<QMetaType::Constructor, sizeof...(Slots)> wrappers(std::index_sequence<Slots...>)
{
    return {&constructThenRelease<Slots>...};
}

QMetaType::Constructor wrappedConstructor(QMetaType::Constructor constructor)
{
    static constexpr auto wrapper = wrappers(std::make_index_sequence<constructorSlots>());
    static std::mutex mutex;
    static std::size_t used = 0;
    if (!constructor)
        return constructor;
    std::lock_guard<std::mutex> lock(mutex);
    for (std::size_t slot = 0; slot < used; ++slot) {
        if (g_constructors[slot].load(std::memory_order_relaxed) == constructor)
            return wrapper[slot];
    }
    if (used == constructorSlots) {
        std::fprintf(stderr, "tsanqtsync: more than %zu meta types, the rest are copied unwrapped\n", constructorSlots);
        return constructor;
    }
    g_constructors[used].store(constructor, std::memory_order_release);
    return wrapper[used++];
}

} // namespace

int QMetaType::registerNormalizedType(const ::QByteArray &normalizedTypeName, Destructor destructor,
                                      Constructor constructor, int size, TypeFlags flags, const QMetaObject *metaObject)
{
    static const auto real = qtCore<int (*)(const ::QByteArray &, Destructor, Constructor, int, TypeFlags,
                                            const QMetaObject *)>(
        "_ZN9QMetaType22registerNormalizedTypeERK10QByteArrayPFvPvEPFS3_S3_PKvEi6QFlagsINS_8TypeFlagEEPK11QMetaObject");
    return real(normalizedTypeName, destructor, wrappedConstructor(constructor), size, flags, metaObject);
}

void QThread::quit()
{
    static const auto real = qtCore<void (*)(QThread *)>("_ZN7QThread4quitEv");
    __tsan_release(loopEndKey(this));
    real(this);
}

void QThread::exit(int returnCode)
{
    static const auto real = qtCore<void (*)(QThread *, int)>("_ZN7QThread4exitEi");
    __tsan_release(loopEndKey(this));
    real(this, returnCode);
}

int QThread::exec()
{
    static const auto real = qtCore<int (*)(QThread *)>("_ZN7QThread4execEv");
    const int returnCode = real(this);
    __tsan_acquire(loopEndKey(this));
    return returnCode;
}

bool QThread::isFinished() const
{
    static const auto real = qtCore<bool (*)(const QThread *)>("_ZNK7QThread10isFinishedEv");
    const bool finished = real(this);
    if (finished && QThread::currentThread() != this) {
        // Qt already answers true while the thread is still finishing; the release comes at its very end.
        static const auto wait = qtCore<bool (*)(QThread *, QDeadlineTimer)>("_ZN7QThread4waitE14QDeadlineTimer");
        wait(const_cast<QThread *>(this), QDeadlineTimer(QDeadlineTimer::Forever));
        __tsan_acquire(const_cast<QThread *>(this));
    }
    return finished;
}

bool QThread::wait(QDeadlineTimer deadline)
{
    static const auto real = qtCore<bool (*)(QThread *, QDeadlineTimer)>("_ZN7QThread4waitE14QDeadlineTimer");
    const bool done = real(this, deadline);
    if (done)
        __tsan_acquire(this);
    return done;
}

bool QThread::wait(unsigned long time)
{
    static const auto real = qtCore<bool (*)(QThread *, unsigned long)>("_ZN7QThread4waitEm");
    const bool done = real(this, time);
    if (done)
        __tsan_acquire(this);
    return done;
}

void QThreadPool::start(std::function<void()> functionToRun, int priority)
{
    static const auto real =
        qtCore<void (*)(QThreadPool *, std::function<void()>, int)>("_ZN11QThreadPool5startESt8functionIFvvEEi");
    static char channel;
    std::function<void()> wrapped = [function = std::move(functionToRun)] {
        __tsan_acquire(&channel);
        function();
    };
    __tsan_release(&channel);
    real(this, std::move(wrapped), priority);
}

void QMetaObject::activate(QObject *sender, const QMetaObject *metaObject, int localSignalIndex, void **argv)
{
    static const auto real =
        qtCore<void (*)(QObject *, const QMetaObject *, int, void **)>("_ZN11QMetaObject8activateEP7QObjectPKS_iPPv");
    __tsan_release(&g_queuedChannel);
    real(sender, metaObject, localSignalIndex, argv);
}

bool QMetaObject::invokeMethodImpl(QObject *object, QtPrivate::QSlotObjectBase *slot, Qt::ConnectionType type,
                                   void *ret)
{
    static const auto real = qtCore<bool (*)(QObject *, QtPrivate::QSlotObjectBase *, Qt::ConnectionType, void *)>(
        "_ZN11QMetaObject16invokeMethodImplEP7QObjectPN9QtPrivate15QSlotObjectBaseEN2Qt14ConnectionTypeEPv");
    __tsan_release(&g_queuedChannel);
    return real(object, slot, type, ret);
}

void QCoreApplication::postEvent(QObject *receiver, QEvent *event, int priority)
{
    static const auto real =
        qtCore<void (*)(QObject *, QEvent *, int)>("_ZN16QCoreApplication9postEventEP7QObjectP6QEventi");
    __tsan_release(&g_queuedChannel);
    real(receiver, event, priority);
}

void QMutex::lock() QT_MUTEX_LOCK_NOEXCEPT
{
    static const auto real = qtCore<void (*)(QMutex *)>("_ZN6QMutex4lockEv");
    real(this);
    __tsan_acquire(this);
}

bool QMutex::tryLock(int timeout) QT_MUTEX_LOCK_NOEXCEPT
{
    static const auto real = qtCore<bool (*)(QMutex *, int)>("_ZN6QMutex7tryLockEi");
    const bool locked = real(this, timeout);
    if (locked)
        __tsan_acquire(this);
    return locked;
}

void QMutex::unlock() noexcept
{
    static const auto real = qtCore<void (*)(QMutex *)>("_ZN6QMutex6unlockEv");
    __tsan_release(this);
    real(this);
}

// The wait gives the mutex up and takes it again inside Qt.
bool QWaitCondition::wait(QMutex *mutex, QDeadlineTimer deadline)
{
    static const auto real = qtCore<bool (*)(QWaitCondition *, QMutex *, QDeadlineTimer)>(
        "_ZN14QWaitCondition4waitEP6QMutex14QDeadlineTimer");
    __tsan_release(mutex);
    const bool woken = real(this, mutex, deadline);
    __tsan_acquire(mutex);
    return woken;
}

bool QWaitCondition::wait(QMutex *mutex, unsigned long time)
{
    static const auto real =
        qtCore<bool (*)(QWaitCondition *, QMutex *, unsigned long)>("_ZN14QWaitCondition4waitEP6QMutexm");
    __tsan_release(mutex);
    const bool woken = real(this, mutex, time);
    __tsan_acquire(mutex);
    return woken;
}
