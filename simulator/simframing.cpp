/*
 * Builds and reads the stuffed frames of the register link. encode stuffs the ID and data, takes
 * the CRC of those stuffed bytes, and puts the start byte and a two-part length in front.
 * SimFrameParser walks the stream byte by byte through Hunt, Len0, Len1, Id and Body, checking the
 * same CRC over the bytes as they arrived. For lengths up to MaxLength, neither length byte can be
 * 0xFD or 0xFE.
 */
#include "simframing.h"

#include <array>

namespace {
// Table-driven CRC-8, most significant bit first: each entry is its index shifted through eight
// rounds of the generator, and the table is built once on first use.
const std::array<quint8, 256> &crcTable()
{
    static const std::array<quint8, 256> table = [] {
        std::array<quint8, 256> t{};
        for (int i = 0; i < 256; ++i) {
            quint8 r = quint8(i);
            for (int bit = 0; bit < 8; ++bit)
                r = (r & 0x80) ? quint8((r << 1) ^ 0x31) : quint8(r << 1);
            t[size_t(i)] = r;
        }
        return t;
    }();
    return table;
}

// Two-byte escapes keep the start byte out of everything after it, so a receiver can always
// resynchronise on 0xFE.
void appendStuffed(QByteArray &out, quint8 byte)
{
    if (byte == SimFraming::Esc) {
        out.append(char(0xFD));
        out.append(char(0xED));
    } else if (byte == SimFraming::Stx) {
        out.append(char(0xFD));
        out.append(char(0xEE));
    } else {
        out.append(char(byte));
    }
}
} // namespace

namespace SimFraming {

// Starts at 0xFF with no final XOR, so an empty input gives 0xFF.
quint8 crc8(const QByteArray &bytes)
{
    const auto &table = crcTable();
    quint8 r = 0xFF;
    for (char c : bytes)
        r = table[quint8(r ^ quint8(c))];
    return r;
}

// IDs from 0xE0 upward are refused apart from the asynchronous ID. This also keeps 0xFD and 0xFE
// out, so the parser can store the ID byte as received.
bool isAcceptedId(quint8 id)
{
    return id <= 0xDF || id == AsyncFrameId;
}

QByteArray stuff(const QByteArray &bytes)
{
    QByteArray out;
    out.reserve(bytes.size() + 8);
    for (char c : bytes)
        appendStuffed(out, quint8(c));
    return out;
}

QByteArray encode(quint8 id, const QByteArray &data)
{
    QByteArray body;
    body.reserve(data.size() + 8);
    appendStuffed(body, id);
    body.append(stuff(data));
    const quint8 crc = crc8(body);
    QByteArray frame;
    frame.reserve(body.size() + 5);
    frame.append(char(Stx));
    // Example: 300 data bytes give LEN0 0x2C (300 & 0x7F) and LEN1 0x02 (300 >> 7), and the parser
    // rebuilds 0x2C | 2 << 7 = 300.
    frame.append(char(data.size() & 0x7F));
    frame.append(char((data.size() >> 7) & 0xFF));
    frame.append(body);
    appendStuffed(frame, crc);
    return frame;
}

} // namespace SimFraming

void SimFrameParser::reset()
{
    m_stage = Stage::Hunt;
}

void SimFrameParser::startFrame()
{
    m_stage = Stage::Len0;
    m_length = 0;
    m_id = 0;
    m_escape = false;
    m_units = 0;
    m_stuffed.clear();
    m_data.clear();
    m_crcRaw.clear();
    m_crc = 0;
}

void SimFrameParser::reject()
{
    ++m_rejected;
    m_stage = Stage::Hunt;
}

void SimFrameParser::finishFrame(QList<SimFrame> &out)
{
    m_stage = Stage::Hunt;
    // The checksum covers the stuffed ID and data; on a mismatch only the counter shows the loss.
    if (SimFraming::crc8(m_stuffed) != m_crc) {
        ++m_rejected;
        return;
    }
    out.append(SimFrame{m_id, m_data});
}

void SimFrameParser::feed(const QByteArray &bytes, QList<SimFrame> &out)
{
    for (char ch : bytes) {
        const quint8 b = quint8(ch);
        // A start byte never occurs inside a frame: it always begins a new one, and whatever was being read
        // is lost.
        if (b == SimFraming::Stx) {
            // Only a frame cut short by a new start is counted; stray bytes while hunting are not.
            if (m_stage != Stage::Hunt)
                ++m_rejected;
            startFrame();
            continue;
        }
        switch (m_stage) {
        case Stage::Hunt:
            break;
        case Stage::Len0:
            if (b > 0x7F) {
                reject();
                break;
            }
            m_length = b;
            m_stage = Stage::Len1;
            break;
        case Stage::Len1:
            // Anything above 0x7E would exceed MaxLength, since 0x7E << 7 | 0x7F = 0x3F7F.
            if (b > 0x7E) {
                reject();
                break;
            }
            m_length |= int(b) << 7;
            m_stage = Stage::Id;
            break;
        case Stage::Id:
            if (!SimFraming::isAcceptedId(b)) {
                reject();
                break;
            }
            m_id = b;
            m_stuffed.append(char(b));
            m_stage = Stage::Body;
            break;
        case Stage::Body: {
            // The unit after LEN data units is the checksum; with LEN 0 the first body unit
            // already is.
            const bool crcUnit = m_units == m_length;
            if (crcUnit)
                m_crcRaw.append(char(b));
            else
                m_stuffed.append(char(b));
            quint8 value;
            if (m_escape) {
                m_escape = false;
                if (b == 0xED)
                    value = 0xFD;
                else if (b == 0xEE)
                    value = 0xFE;
                else {
                    reject();
                    break;
                }
            } else if (b == SimFraming::Esc) {
                m_escape = true;
                break;
            } else {
                value = b;
            }
            ++m_units;
            if (crcUnit) {
                m_crc = value;
                finishFrame(out);
            } else {
                m_data.append(char(value));
            }
            break;
        }
        }
    }
}
