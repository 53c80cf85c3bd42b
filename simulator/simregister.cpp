#include "simregister.h"

SimRegister::SimRegister(const SimState &state)
    : m_state(state)
{}

void SimRegister::addCommand(quint8 code, Handler handler)
{
    m_commands.insert(code, std::move(handler));
}

SimReply SimRegister::execute(quint8 code, const QByteArray &params)
{
    ++m_executed;
    m_dirty = true;
    const auto it = m_commands.constFind(code);
    if (it == m_commands.constEnd())
        return error(0x46); // unknown command
    return it.value()(params);
}

QDateTime SimRegister::now() const
{
    return QDateTime::currentDateTime().addMSecs(m_state.clockOffsetMs);
}

void SimRegister::setNow(const QDateTime &registerTime)
{
    m_state.clockOffsetMs = QDateTime::currentDateTime().msecsTo(registerTime);
}

bool SimRegister::takeDirty()
{
    const bool dirty = m_dirty;
    m_dirty = false;
    return dirty;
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
    doc.number = ++m_state.lastDocumentNumber;
    doc.type = type;
    doc.dateTime = now();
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
