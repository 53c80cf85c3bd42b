#pragma once

#include <QByteArray>
#include <QList>

// Device-side framing of the register link: frames are STX 0xFE, LEN0, LEN1, ID, DATA, CRC with ID, DATA and
// CRC byte-stuffed (0xFD -> FD ED, 0xFE -> FD EE). The parser is incremental so that it can sit on a stream
// (socket or pseudo-terminal) and hand out complete frames as they arrive.
struct SimFrame
{
    quint8 id = 0;
    QByteArray data;
};

namespace SimFraming {
constexpr quint8 Stx = 0xFE;
constexpr quint8 Esc = 0xFD;
constexpr quint8 AsyncFrameId = 0xF0;
constexpr int MaxLength = 0x3F7F;

quint8 crc8(const QByteArray &bytes);
bool isAcceptedId(quint8 id);
QByteArray stuff(const QByteArray &bytes);
QByteArray encode(quint8 id, const QByteArray &data);
} // namespace SimFraming

class SimFrameParser
{
public:
    // Feeds received bytes; complete frames that passed every check are appended to `out`.
    void feed(const QByteArray &bytes, QList<SimFrame> &out);
    void reset();
    // Frames that were started but thrown away (bad length, ID, stuffing or checksum).
    quint64 rejectedFrames() const { return m_rejected; }

private:
    enum class Stage { Hunt, Len0, Len1, Id, Body };

    void startFrame();
    void reject();
    void finishFrame(QList<SimFrame> &out);

    Stage m_stage = Stage::Hunt;
    int m_length = 0;
    quint8 m_id = 0;
    bool m_escape = false;
    int m_units = 0;      // unstuffed bytes read so far (data plus checksum)
    QByteArray m_stuffed; // ID and data exactly as they travelled, for the checksum
    QByteArray m_data;    // unstuffed data
    QByteArray m_crcRaw;  // the checksum's bytes on the wire
    quint8 m_crc = 0;
    quint64 m_rejected = 0;
};
