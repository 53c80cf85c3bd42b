#pragma once

#include <QByteArray>
#include <QString>

// Packed BCD, most significant byte first, and the register's CP866 texts.
namespace SimBcd {
// `value` in decimal, two digits per byte, padded with zero bytes to at least `minBytes`.
QByteArray encode(quint64 value, int minBytes);
quint64 decode(const QByteArray &bytes);
// True when every nibble is a decimal digit.
bool valid(const QByteArray &bytes);
// One BCD byte; false when a nibble is not a decimal digit.
bool decodeByte(quint8 byte, int &value);
quint8 byte(int value);
} // namespace SimBcd

namespace SimText {
QByteArray toCp866(const QString &text);
QString fromCp866(const QByteArray &bytes);
// Text field bytes up to the first zero byte.
QByteArray untilZero(const QByteArray &bytes);
// True when a text field holds a control code (0x00-0x1F) before the zero bytes that pad it: the register takes
// no such text into a document or a table.
bool hasControlCode(const QByteArray &field);
} // namespace SimText

namespace SimLe {
quint16 u16(const QByteArray &bytes, int at);
quint32 u32(const QByteArray &bytes, int at);
QByteArray le16(quint16 value);
QByteArray le32(quint32 value);
} // namespace SimLe
