#include "frlogmask.h"

namespace {

// Add frame: 0xC1, flags, TID, two access-password bytes, command code, parameters.
constexpr int addCommandCodeAt = 5;
constexpr int addParamsAt = 6;
constexpr quint8 addMessage = 0xC1;
constexpr quint8 cmdSetMode = 0x56;
constexpr quint8 cmdWriteCell = 0x50;

quint8 byteAt(const QByteArray &ba, int i)
{
    return i < ba.size() ? static_cast<quint8>(ba.at(i)) : 0;
}

// A cell write carries table, 0x00, row, field right after the command code.
bool writesSecretCell(const QByteArray &message)
{
    if (message.size() < addParamsAt + 4)
        return false;
    const quint8 table = byteAt(message, addParamsAt);
    const quint8 row = byteAt(message, addParamsAt + 2);
    const quint8 field = byteAt(message, addParamsAt + 3);
    if (table == 3 && field == 1)
        return true; // cashier password
    return table == 17 && row == 3 && field == 1; // modem password
}

QByteArray maskFrom(const QByteArray &message, int first)
{
    QByteArray out = message;
    for (int i = first; i < out.size(); ++i)
        out[i] = FrLogMask::maskByte;
    return out;
}

} // namespace

namespace FrLogMask {

QByteArray maskCommand(const QByteArray &message)
{
    if (message.size() <= addCommandCodeAt || byteAt(message, 0) != addMessage)
        return message;
    switch (byteAt(message, addCommandCodeAt)) {
    case cmdSetMode:
        // Mode byte, then the password.
        return maskFrom(message, addParamsAt + 1);
    case cmdWriteCell:
        return writesSecretCell(message) ? maskFrom(message, addParamsAt + 4) : message;
    default:
        return message;
    }
}

} // namespace FrLogMask
