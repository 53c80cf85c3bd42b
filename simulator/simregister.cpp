/*
 * Dispatches register commands from a table keyed by command code. execute() counts each call and
 * marks the state dirty only if the call changed it. It also trims error replies to two bytes when
 * m_errorDataLength is 2. run() checks, in order, refusal rules, unknown codes, parameter length,
 * and a printer fault under which a command that prints is rolled back. Mode changes can lag:
 * switchMode() queues them and settleModeSwitch() applies them after a set number of calls.
 * addDocument() numbers documents in sequence and gives each a fiscal sign.
 */
#include "simregister.h"

SimRegister::SimRegister(const SimState &state)
    : m_state(state)
{}

void SimRegister::addCommand(quint8 code, SimLength length, Handler handler)
{
    m_commands.insert(code, Command{length, std::move(handler)});
}

SimReply SimRegister::execute(quint8 code, const QByteArray &params)
{
    ++m_executed;
    // Only a change is saved: most commands read, and writing a large state costs more than the command.
    const SimState before = m_state;
    SimReply reply = run(code, params);
    if (m_state != before)
        m_dirty = true;
    // With a 2-byte error setting, 55 code 00 becomes 55 code.
    if (reply.failed && m_errorDataLength == 2)
        reply.bytes.truncate(2);
    return reply;
}

SimReply SimRegister::refusal(quint8 code) const
{
    // Same trimming for a refusal made outside execute(); it neither counts nor marks the state
    // dirty.
    SimReply reply = error(code);
    if (m_errorDataLength == 2)
        reply.bytes.truncate(2);
    return reply;
}

SimReply SimRegister::run(quint8 code, const QByteArray &params)
{
    // Refusal rules are checked first, in list order, so they can refuse even unknown codes or bad
    // lengths.
    for (const SimRefusal &r : m_refusals)
        if (r.rule.matches(code, params))
            return error(r.code);
    const auto it = m_commands.constFind(code);
    if (it == m_commands.constEnd())
        return error(SimError::UnknownCommand);
    if (!it->length.accepts(params.size()))
        return error(SimError::BadLength);
    if (!m_printerFault)
        return it->handler(params);

    // With the printer out of order the command runs on trial: one that gets as far as printing fails with
    // the printer's code and leaves the register as it was.
    const SimState untried = m_state;
    m_tape.beginTrial();
    const SimReply reply = it->handler(params);
    const bool printed = m_tape.endTrial();
    // A handler that fails by itself, or that never prints, keeps its own reply and its changes.
    if (reply.failed || !printed)
        return reply;
    m_state = untried;
    return error(m_printerFault);
}

QDateTime SimRegister::now() const
{
    // For example, an offset of -3600000 puts the register one hour behind the system clock.
    return QDateTime::currentDateTime().addMSecs(m_state.clockOffsetMs);
}

void SimRegister::setNow(const QDateTime &registerTime)
{
    // Only the offset is stored, so register time keeps moving with the system clock.
    m_state.clockOffsetMs = QDateTime::currentDateTime().msecsTo(registerTime);
}

bool SimRegister::takeDirty()
{
    // Read-and-clear, so each change triggers a single save.
    const bool dirty = m_dirty;
    m_dirty = false;
    return dirty;
}

void SimRegister::switchMode(int mode, int subState)
{
    if (m_modeSwitchLag == 0) {
        m_state.mode = mode;
        m_state.subState = subState;
        return;
    }
    // A later switch replaces an earlier one that is still pending.
    m_switchPending = true;
    m_pendingMode = mode;
    m_pendingSubState = subState;
    m_pendingReads = m_modeSwitchLag;
}

void SimRegister::settleModeSwitch()
{
    // A negative count keeps the old mode in place.
    if (!m_switchPending || m_pendingReads < 0)
        return;
    // With a lag of 2, the first two calls count down 2 to 1 and 1 to 0, and the third applies the
    // mode.
    if (m_pendingReads > 0) {
        --m_pendingReads;
        return;
    }
    m_switchPending = false;
    m_state.mode = m_pendingMode;
    m_state.subState = m_pendingSubState;
}

bool SimRegister::inMode(std::initializer_list<int> modes) const
{
    for (int m : modes)
        if (m_state.mode == m)
            return true;
    return false;
}

SimReply SimRegister::done()
{
    return SimReply{false, QByteArray("\x55\x00\x00", 3)};
}

SimReply SimRegister::answer(const QByteArray &data)
{
    return SimReply{false, QByteArray("\x55\x00", 2) + data};
}

SimReply SimRegister::error(quint8 code)
{
    QByteArray bytes;
    bytes.append(char(0x55));
    bytes.append(char(code));
    bytes.append(char(0));
    return SimReply{true, bytes};
}

quint32 SimRegister::addDocument(int type, const QList<SimTlv> &requisites)
{
    SimDocument doc;
    // Numbers continue from lastDocumentNumber: from 0, the first document is 1.
    doc.number = ++m_state.lastDocumentNumber;
    doc.type = type;
    doc.dateTime = now();
    // The sign depends only on the document number and the factory number, kept to the low 32
    // bits, so the same state gives the same signs.
    doc.fiscalSign = quint32((quint64(doc.number) * 2654435761u + m_state.factoryNumber) & 0xFFFFFFFFu);
    doc.requisites = requisites;
    m_state.lastDocumentAt = doc.dateTime;
    m_state.documents.append(doc);
    return doc.number;
}

void installAllCommands(SimRegister &reg)
{
    installDeviceCommands(reg);
    installTableCommands(reg);
    installCashCommands(reg);
    installFiscalCommands(reg);
}
