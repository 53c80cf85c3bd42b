#ifndef LOGBYTES_H
#define LOGBYTES_H

#include <QByteArray>
#include <QString>

// Bytes from the register or a server in log lines: hexadecimal plus a printable rendering in which only
// ASCII 0x20..0x7E stand for themselves. Never through a text codec, which would stop at a zero byte or
// swallow invalid sequences.
namespace LogBytes {

// Every byte as one character: printable ASCII as itself, anything else as '.'.
QString printable(const QByteArray &bytes);

// "55 00 41 | U.A" (an empty array gives "(empty)").
QString hexAndText(const QByteArray &bytes);

} // namespace LogBytes

#endif // LOGBYTES_H
