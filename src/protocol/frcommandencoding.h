#ifndef FRCOMMANDENCODING_H
#define FRCOMMANDENCODING_H

#include <QByteArray>
#include <QtGlobal>

// Field encodings of register command parameters. Texts arrive already in the register's code page;
// nothing here converts characters. Values that can be out of range for their field go through
// FrFieldCodec, which refuses them; these helpers are for values that always fit.
namespace FrCommandEncoding {

// Packed BCD, most significant byte first, two decimal digits per byte, left-padded with zero bytes to
// minBytes; a longer number takes as many bytes as its digits need. At least one byte is always written.
QByteArray packedBcd(quint64 value, int minBytes);

// Exactly size bytes: cut, or filled with 0x00.
QByteArray textField(const QByteArray &text, int size);

QByteArray le16(quint16 value);
QByteArray le32(quint32 value);
QByteArray be32(quint32 value);

} // namespace FrCommandEncoding

#endif // FRCOMMANDENCODING_H
