// The register's command buffer: answers on the frame ID, task statuses, asynchronous results, a task that
// runs once however often the host repeats its Add, and tasks stalled on demand.
#include "simulator/simbuffer.h"
#include "simulator/simregister.h"

#include <QElapsedTimer>
#include <QtTest>

namespace {
// One message the buffer sent back, recorded by the callback that init installs.
struct Sent
{
    quint8 frameId;
    QByteArray data;
};

// Builds an Add request. Byte 2 holds the TID, which stalledTasks reads back from there. Byte 3 is
// where twoByteErrorDataOfTheAccessPassword writes a wrong access password. Byte 5 is the command
// code, and any params follow it.
QByteArray add(quint8 tid, quint8 code, const QByteArray &params = {})
{
    QByteArray m;
    m.append(char(0xC1));
    m.append(char(0x02));
    m.append(char(tid));
    m.append(char(0));
    m.append(char(0));
    m.append(char(code));
    return m + params;
}

// Builds a two-byte request, a leading byte and a TID. In these tests 0xC3 asks for a task's
// status or result, and 0xC2 removes a task, as ackAndAbortEmptyTheBuffer shows.
QByteArray two(quint8 a, quint8 b)
{
    QByteArray m;
    m.append(char(a));
    m.append(char(b));
    return m;
}

// Parameters for command 0x56: the first makes it enter mode 4, while the second differs only in
// its last byte and makes it fail, leaving mode 0.
const QByteArray modeFourRight = QByteArray::fromHex("0400000058");
const QByteArray modeFourWrong = QByteArray::fromHex("0400000059");
} // namespace

Q_DECLARE_METATYPE(SimCommandRule)

class TstSimBuffer : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void resultArrivesDirectlyAndAsynchronously();
    void repeatedAddRunsOnce();
    void reusedTidAfterLostAckIsANewTask();
    void busyTidRefused();
    void reqStatusesWhileInProgress();
    void busyTaskIsDoneWhenItsTimeIsUp();
    void failedTaskCarriesErrorData();
    void errorsAsResults();
    void ackAndAbortEmptyTheBuffer();
    void stalledTasks_data();
    void stalledTasks();
    void twoByteErrorDataOfTheAccessPassword();

private:
    // Returns everything sent since the last call and clears it, so each check sees only the
    // answers to the frames handled since then.
    QList<Sent> take()
    {
        QList<Sent> out = m_sent;
        m_sent.clear();
        return out;
    }

    // These point into the holders below, which init replaces before each test, so every test gets
    // a fresh register with all commands installed and an empty buffer.
    SimRegister *m_reg = nullptr;
    SimTaskBuffer *m_buffer = nullptr;
    QList<Sent> m_sent;
    std::unique_ptr<SimRegister> m_regHolder;
    std::unique_ptr<SimTaskBuffer> m_bufferHolder;
};

void TstSimBuffer::init()
{
    m_sent.clear();
    m_regHolder = std::make_unique<SimRegister>();
    installAllCommands(*m_regHolder);
    m_reg = m_regHolder.get();
    // The buffer sends through this callback; its first argument is ignored here, and only frameId
    // and data are kept for the checks.
    m_bufferHolder = std::make_unique<SimTaskBuffer>(*m_reg, [this](quint64, quint8 frameId, const QByteArray &data) {
        m_sent.append(Sent{frameId, data});
    });
    m_buffer = m_bufferHolder.get();
}

void TstSimBuffer::resultArrivesDirectlyAndAsynchronously()
{
    // One Add yields two messages. The first is the answer in the request's own frame 0x10 with
    // status StResult. The second is an asynchronous message in frame 0xF0: 0xA6, the TID 0x05 and
    // the result, 2 + 18 = 20 bytes.
    m_buffer->handleFrame(1, 0x10, add(0x05, 0x3F));
    const QList<Sent> sent = take();
    QCOMPARE(sent.size(), 2);
    QCOMPARE(int(sent[0].frameId), 0x10);
    QCOMPARE(quint8(sent[0].data[0]), quint8(SimTaskBuffer::StResult));
    QCOMPARE(int(sent[1].frameId), 0xF0);
    QCOMPARE(quint8(sent[1].data[0]), quint8(0xA6));
    QCOMPARE(quint8(sent[1].data[1]), quint8(0x05));
    QCOMPARE(quint8(sent[1].data[2]), quint8(0x44));
    QCOMPARE(sent[1].data.size(), 2 + 18);

    // The result is also there for a Req until the host acknowledges it.
    m_buffer->handleFrame(1, 0x11, two(0xC3, 0x05));
    const QList<Sent> req = take();
    QCOMPARE(req.size(), 1);
    QCOMPARE(int(req[0].frameId), 0x11);
    // The Req answer is a status byte followed by the result, so without its first byte it matches
    // the asynchronous message without its two leading bytes.
    QCOMPARE(req[0].data.mid(1), sent[1].data.mid(2));
}

void TstSimBuffer::repeatedAddRunsOnce()
{
    // Entering a mode is not idempotent: a second run would fail with "wrong mode".
    const QByteArray enter = add(0x07, 0x56, modeFourRight);
    m_buffer->handleFrame(1, 0x20, enter);
    const QList<Sent> first = take();
    // The repeats use the same frame ID 0x20. Each repeat is answered again with both the answer
    // and the asynchronous result, 2 × 2 = 4 messages, but the command does not run again.
    m_buffer->handleFrame(1, 0x20, enter);
    m_buffer->handleFrame(1, 0x20, enter);
    const QList<Sent> again = take();
    QCOMPARE(m_reg->executedCommands(), quint64(1));
    QCOMPARE(m_buffer->repeatedAdds(), quint64(2));
    QCOMPARE(m_reg->state().mode, 4);
    QCOMPARE(again.size(), 4);
    QCOMPARE(int(again[0].frameId), 0x20);
    QCOMPARE(again[1].data, first[1].data); // the same result, 0x55 0x00 0x00
    QCOMPARE(first[1].data, QByteArray::fromHex("A607550000"));
}

void TstSimBuffer::reusedTidAfterLostAckIsANewTask()
{
    m_buffer->handleFrame(1, 0x20, add(0x07, 0x3F));
    // No Ack arrives; after 222 tasks the host hands out TID 7 again, in a new frame.
    m_buffer->handleFrame(1, 0x31, add(0x07, 0x3F));
    QCOMPARE(m_reg->executedCommands(), quint64(2));
    QCOMPARE(m_buffer->taskCount(), 1);
}

void TstSimBuffer::busyTidRefused()
{
    SimBufferOptions options;
    // Three in-progress polls keep task 7 unfinished when an Add with the same TID and another
    // command arrives in a new frame. That Add is refused with StTidBusy and not run, unlike in
    // reusedTidAfterLostAckIsANewTask, where the first task had already finished.
    options.inProgressPolls = 3;
    m_buffer->setOptions(options);
    m_buffer->handleFrame(1, 0x20, add(0x07, 0x3F));
    take();
    m_buffer->handleFrame(1, 0x21, add(0x07, 0xA5));
    const QList<Sent> sent = take();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(quint8(sent[0].data[0]), quint8(SimTaskBuffer::StTidBusy));
    QCOMPARE(m_reg->executedCommands(), quint64(1));
}

void TstSimBuffer::reqStatusesWhileInProgress()
{
    SimBufferOptions options;
    // Trace with two in-progress polls: the Add's answer and the first two Reqs report
    // StInProgress, and the third Req, in frame 0x33, carries the result; with asyncMessages off,
    // no 0xF0 message is sent.
    options.asyncMessages = false;
    options.inProgressPolls = 2;
    m_buffer->setOptions(options);
    m_buffer->handleFrame(1, 0x30, add(0x09, 0xA5));
    m_buffer->handleFrame(1, 0x31, two(0xC3, 0x09));
    m_buffer->handleFrame(1, 0x32, two(0xC3, 0x09));
    m_buffer->handleFrame(1, 0x33, two(0xC3, 0x09));
    const QList<Sent> sent = take();
    QCOMPARE(sent.size(), 4); // no asynchronous message at all
    QCOMPARE(quint8(sent[0].data[0]), quint8(SimTaskBuffer::StInProgress));
    QCOMPARE(quint8(sent[1].data[0]), quint8(SimTaskBuffer::StInProgress));
    QCOMPARE(quint8(sent[2].data[0]), quint8(SimTaskBuffer::StInProgress));
    QCOMPARE(int(sent[3].frameId), 0x33);
    QCOMPARE(quint8(sent[3].data[0]), quint8(SimTaskBuffer::StResult));
    QCOMPARE(quint8(sent[3].data[1]), quint8(0x00)); // device type answers with its error code first
}

// A register that takes a while for every command: "in progress" until its time is up, then the result, once.
void TstSimBuffer::busyTaskIsDoneWhenItsTimeIsUp()
{
    SimBufferOptions options;
    // With busyMs at 200, both the Add's answer and a Req sent right after it report StInProgress.
    options.busyMs = 200;
    m_buffer->setOptions(options);
    QElapsedTimer clock;
    clock.start();
    m_buffer->handleFrame(1, 0x30, add(0x09, 0xA5));
    m_buffer->handleFrame(1, 0x31, two(0xC3, 0x09));
    QList<Sent> sent = take();
    QCOMPARE(sent.size(), 2);
    QCOMPARE(quint8(sent[0].data[0]), quint8(SimTaskBuffer::StInProgress));
    QCOMPARE(quint8(sent[1].data[0]), quint8(SimTaskBuffer::StInProgress));
    QCOMPARE(m_reg->executedCommands(), quint64(1)); // it runs at once; only its result waits

    // qWaitFor keeps the event loop running for up to 5 s, which lets the delayed asynchronous
    // result be sent; the lambda stores whatever arrived in sent.
    QVERIFY(QTest::qWaitFor([&] { return !(sent = take()).isEmpty(); }, 5000));
    QVERIFY2(clock.elapsed() >= 200, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(sent.size(), 1);
    QCOMPARE(int(sent[0].frameId), 0xF0);
    QCOMPARE(quint8(sent[0].data[0]), quint8(SimTaskBuffer::StAsyncResult));
    // After the delay, a Req returns the stored result without running the command a second time.
    m_buffer->handleFrame(1, 0x32, two(0xC3, 0x09));
    sent = take();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(quint8(sent[0].data[0]), quint8(SimTaskBuffer::StResult));
    QCOMPARE(m_reg->executedCommands(), quint64(1));
}

void TstSimBuffer::failedTaskCarriesErrorData()
{
    // The wrong parameters make command 0x56 fail. The asynchronous message then starts with 0xA7
    // instead of 0xA6, followed by the TID and the error data, and the Req answer has status byte
    // 0xA4 followed by the same error data.
    m_buffer->handleFrame(1, 0x40, add(0x0A, 0x56, modeFourWrong));
    m_buffer->handleFrame(1, 0x41, two(0xC3, 0x0A));
    const QList<Sent> sent = take();
    QCOMPARE(sent.size(), 3);
    QCOMPARE(sent[1].data, QByteArray::fromHex("A70A558C00"));
    QCOMPARE(sent[2].data, QByteArray::fromHex("A4558C00"));
    QCOMPARE(m_reg->state().mode, 0);
}

void TstSimBuffer::errorsAsResults()
{
    SimBufferOptions options;
    // With errorsAsResults set, the same failure arrives in an asynchronous message starting with
    // 0xA6, like a success, with the error data unchanged.
    options.errorsAsResults = true;
    m_buffer->setOptions(options);
    m_buffer->handleFrame(1, 0x40, add(0x0A, 0x56, modeFourWrong));
    const QList<Sent> sent = take();
    QCOMPARE(sent[1].data, QByteArray::fromHex("A60A558C00"));
}

void TstSimBuffer::ackAndAbortEmptyTheBuffer()
{
    m_buffer->handleFrame(1, 0x50, add(0x0B, 0x3F));
    m_buffer->handleFrame(1, 0x51, add(0x0C, 0x3F));
    // The Ack for task 0x0B leaves only 0x0C in the buffer; a later Req for 0x0B answers
    // StNotFound, and the one-byte Abort is answered in its own frame and empties the buffer.
    m_buffer->handleFrame(1, 0x52, two(0xC2, 0x0B));
    QCOMPARE(m_buffer->taskCount(), 1);
    take();
    m_buffer->handleFrame(1, 0x53, two(0xC3, 0x0B));
    QCOMPARE(quint8(take()[0].data[0]), quint8(SimTaskBuffer::StNotFound));
    m_buffer->handleFrame(1, 0x54, QByteArray(1, char(0xC4)));
    const QList<Sent> abort = take();
    QCOMPARE(abort.size(), 1);
    QCOMPARE(int(abort[0].frameId), 0x54);
    QCOMPARE(m_buffer->taskCount(), 0);
}

void TstSimBuffer::stalledTasks_data()
{
    QTest::addColumn<QList<SimCommandRule>>("stalls");
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<bool>("stalled");
    // Each rule kind is tested with a matching and a non-matching message. any matches a command
    // code, and cell matches the params 03000102 but not 03000101. forTag matches tag 1008 =
    // 0x03F0, which appears as F0 03, while the other row has F1 03 (1009). forSubCode matches a
    // first param byte of 0x30 but not 0x31.
    const QList<SimCommandRule> cashOut{SimCommandRule::any(0x4F)};
    const QList<SimCommandRule> cell{SimCommandRule::cell(0x46, 3, 1, 2)};
    const QList<SimCommandRule> tag{SimCommandRule::forTag(0xE8, 1008)};
    const QList<SimCommandRule> fn{SimCommandRule::forSubCode(0xA4, 0x30)};
    QTest::newRow("command") << cashOut << add(0x21, 0x4F, QByteArray::fromHex("000000000100")) << true;
    QTest::newRow("another command") << cashOut << add(0x21, 0x49, QByteArray::fromHex("000000000100")) << false;
    QTest::newRow("table cell") << cell << add(0x22, 0x46, QByteArray::fromHex("03000102")) << true;
    QTest::newRow("another cell") << cell << add(0x22, 0x46, QByteArray::fromHex("03000101")) << false;
    QTest::newRow("requisite tag") << tag << add(0x23, 0xE8, QByteArray::fromHex("000100F0030100") + 'x') << true;
    QTest::newRow("another requisite tag")
        << tag << add(0x23, 0xE8, QByteArray::fromHex("000100F1030100") + 'x') << false;
    QTest::newRow("FN sub-code") << fn << add(0x24, 0xA4, QByteArray::fromHex("30")) << true;
    QTest::newRow("another FN sub-code") << fn << add(0x24, 0xA4, QByteArray::fromHex("31")) << false;
}

void TstSimBuffer::stalledTasks()
{
    QFETCH(QList<SimCommandRule>, stalls);
    QFETCH(QByteArray, message);
    QFETCH(bool, stalled);
    SimBufferOptions options;
    options.stalls = stalls;
    m_buffer->setOptions(options);
    // The TID sits at byte 2 of the Add, where add() puts it.
    const quint8 tid = quint8(message[2]);
    m_buffer->handleFrame(1, 0x30, message);
    m_buffer->handleFrame(1, 0x30, message); // the host repeats the Add
    // The two Adds and these five Reqs get seven answers in all.
    for (int i = 0; i < 5; ++i)
        m_buffer->handleFrame(1, quint8(0x31 + i), two(0xC3, tid));
    const QList<Sent> sent = take();
    // A message the rules do not match runs exactly once, despite the repeated Add.
    if (!stalled) {
        QCOMPARE(m_reg->executedCommands(), quint64(1));
        QCOMPARE(quint8(sent.last().data[0]), quint8(SimTaskBuffer::StError)); // wrong mode, but it ran
        return;
    }
    // Accepted, never run, never finished: every answer is "in progress", and no asynchronous message comes.
    QCOMPARE(m_reg->executedCommands(), quint64(0));
    QCOMPARE(m_buffer->stalledTasks(), quint64(1));
    QCOMPARE(sent.size(), 7);
    for (const Sent &s : sent) {
        QVERIFY(s.frameId != 0xF0);
        QCOMPARE(s.data, QByteArray(1, char(SimTaskBuffer::StInProgress)));
    }
    // An Abort lets it go.
    m_buffer->handleFrame(1, 0x40, QByteArray(1, char(0xC4)));
    m_buffer->handleFrame(1, 0x41, two(0xC3, tid));
    // The last message is the Req's answer, which shows the aborted task is gone.
    QCOMPARE(quint8(take().last().data[0]), quint8(SimTaskBuffer::StNotFound));
}

void TstSimBuffer::twoByteErrorDataOfTheAccessPassword()
{
    // Two bytes of error data instead of the three seen in failedTaskCarriesErrorData: the
    // asynchronous error now ends after 0x55 0x8C, and the command never runs.
    m_reg->setErrorDataLength(2);
    QByteArray message = add(0x0D, 0x3F);
    message[3] = 0x12; // a wrong access password
    m_buffer->handleFrame(1, 0x60, message);
    // Index 1 is the asynchronous error, sent after the Add's answer.
    QCOMPARE(take()[1].data, QByteArray::fromHex("A70D558C"));
    QCOMPARE(m_reg->executedCommands(), quint64(0));
}

QTEST_GUILESS_MAIN(TstSimBuffer)
#include "tst_simbuffer.moc"
