/*
 * Builds and parses register link frames. Each frame is a 0xFE start byte, two length bytes, then
 * the ID, the data and a CRC-8, all byte-stuffed so that 0xFE appears only as a start marker.
 * encode() and takeFrames() agree that the CRC covers the stuffed ID and data bytes.
 */
#include "registerframes.h"

namespace RegisterFrames {

quint8 crc8(const QByteArray &bytes)
{
    quint8 crc = 0xFF;
    for (char c : bytes) {
        crc ^= static_cast<quint8>(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80) ? static_cast<quint8>((crc << 1) ^ 0x31) : static_cast<quint8>(crc << 1);
    }
    return crc;
}

namespace {
QByteArray stuff(const QByteArray &plain)
{
    QByteArray out;
    for (char c : plain) {
        const quint8 b = static_cast<quint8>(c);
        // 0xFD becomes FD ED and 0xFE becomes FD EE, so the start byte never occurs inside a
        // frame.
        if (b == 0xFD)
            out.append("\xFD\xED", 2);
        else if (b == 0xFE)
            out.append("\xFD\xEE", 2);
        else
            out.append(c);
    }
    return out;
}
} // namespace

QByteArray encode(quint8 id, const QByteArray &data)
{
    QByteArray body = stuff(QByteArray(1, static_cast<char>(id)) + data);
    body += stuff(QByteArray(1, static_cast<char>(crc8(body))));
    QByteArray frame;
    frame.append(static_cast<char>(0xFE));
    // The low seven bits come first, then the rest: 300 data bytes give 0x2C and 0x02.
    frame.append(static_cast<char>(data.size() & 0x7F));
    frame.append(static_cast<char>(data.size() >> 7));
    return frame + body;
}

QList<Frame> takeFrames(QByteArray &buffer)
{
    QList<Frame> frames;
    for (;;) {
        const int start = buffer.indexOf(static_cast<char>(0xFE));
        if (start < 0) {
            buffer.clear();
            return frames;
        }
        buffer.remove(0, start);
        if (buffer.size() < 3)
            return frames;
        const int length = (static_cast<quint8>(buffer.at(1)) & 0x7F) | (static_cast<quint8>(buffer.at(2)) << 7);
        // Unstuff ID, data and CRC: length + 2 plain bytes.
        QByteArray plain;
        QByteArray stuffed;
        int i = 3;
        bool broken = false;
        while (plain.size() < length + 2 && i < buffer.size()) {
            const quint8 b = static_cast<quint8>(buffer.at(i));
            // A start byte inside a frame means the frame was cut off. The bytes before it are
            // dropped and parsing restarts at it.
            if (b == 0xFE) {
                broken = true;
                break;
            }
            if (b == 0xFD) {
                if (i + 1 >= buffer.size())
                    break;
                const quint8 next = static_cast<quint8>(buffer.at(i + 1));
                plain.append(static_cast<char>(next == 0xED ? 0xFD : 0xFE));
                // For length L, the frame holds L + 2 plain bytes, but only the first L + 1 (ID
                // and data) are kept in stuffed form for the CRC check.
                if (plain.size() <= length + 1)
                    stuffed.append(buffer.mid(i, 2));
                i += 2;
            } else {
                plain.append(static_cast<char>(b));
                if (plain.size() <= length + 1)
                    stuffed.append(static_cast<char>(b));
                ++i;
            }
        }
        if (broken) {
            buffer.remove(0, i);
            continue;
        }
        // The frame is not complete yet, so it stays at the front of the buffer for the next call.
        if (plain.size() < length + 2)
            return frames;
        buffer.remove(0, i);
        // A frame whose CRC does not match is removed and skipped.
        if (crc8(stuffed) != static_cast<quint8>(plain.at(length + 1)))
            continue;
        frames.append(Frame{static_cast<quint8>(plain.at(0)), plain.mid(1, length)});
    }
}

QByteArray fromHex(const char *spaced)
{
    return QByteArray::fromHex(QByteArray(spaced).replace(' ', ""));
}

} // namespace RegisterFrames
