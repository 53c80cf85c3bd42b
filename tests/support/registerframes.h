#ifndef REGISTERFRAMES_H
#define REGISTERFRAMES_H

#include <QByteArray>
#include <QList>
#include <QtGlobal>

// The register's side of the link framing, written independently of the program's transport so that a
// fault in one is not mirrored by the other.
namespace RegisterFrames {

struct Frame
{
    quint8 id = 0;
    QByteArray data;
};

quint8 crc8(const QByteArray &bytes);
QByteArray encode(quint8 id, const QByteArray &data);

// Takes every complete, valid frame from the front of buffer; bytes of a broken frame are dropped, an
// incomplete frame at the end stays in the buffer.
QList<Frame> takeFrames(QByteArray &buffer);

QByteArray fromHex(const char *spaced);

} // namespace RegisterFrames

#endif // REGISTERFRAMES_H
