/*
 * Frames and unframes the register protocol over any QIODevice. Sending stuffs the ID, data and
 * CRC-8 and writes the frame byte by byte. Receiving hunts for the start byte, checks the header,
 * collects the stuffed body until its length plus escapes plus the CRC is reached, verifies the
 * checksum and unstuffs the data. Serial waits run pending events, so the device may close or
 * vanish mid-frame, and each step rechecks it through the QPointer. Every frame written or read,
 * broken ones included, goes to the optional observer, while log dumps show masked data.
 */
#include "ptransport31.h"

#include "frlogmask.h"
#include "src/core/logbytes.h"
#include "src/core/logcategories.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QIODevice>
#include <QSerialPort>
#include <QThread>

#include <array>

namespace {

// The wait for the first byte of a frame, so a silent line ends a read quickly.
constexpr int hunt_wait_ms = 10;
// The wait for each byte after the start byte.
constexpr int byte_wait_ms = 200;

// Entry i is byte i run through eight MSB-first shifts with polynomial 0x31. For example, 1 shifts
// up to 0x80 in seven steps and the eighth step gives 0x31, so table[1] is 0x31.
constexpr std::array<quint8, 256> makeCrcTable()
{
    std::array<quint8, 256> table{};
    for (int i = 0; i < 256; ++i) {
        quint8 value = static_cast<quint8>(i);
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 0x80) ? static_cast<quint8>((value << 1) ^ 0x31) : static_cast<quint8>(value << 1);
        table[i] = value;
    }
    return table;
}

constexpr std::array<quint8, 256> crc_table = makeCrcTable();

// Appends one byte as it travels inside ID, data or CRC: FD becomes FD ED, FE becomes FD EE, and
// any other byte is copied.
void appendStuffed(QByteArray &out, quint8 byte)
{
    if (byte == PTransport31::esc) {
        out.append(char(PTransport31::esc));
        out.append(char(PTransport31::escapedEsc));
    } else if (byte == PTransport31::stx) {
        out.append(char(PTransport31::esc));
        out.append(char(PTransport31::escapedStx));
    } else {
        out.append(char(byte));
    }
}

void logLengthError(int length, quint8 id)
{
    qCDebug(lcLink).noquote() << "ERROR: LEN=" << length << "ID=" << int(id);
}

} // namespace

PTransport31::PTransport31(QIODevice *device, FrTraceObserver observer)
    : m_device(device)
    , m_serial(qobject_cast<QSerialPort *>(device) != nullptr)
    , m_observer(std::move(observer))
{}

quint8 PTransport31::crc8(const QByteArray &bytes)
{
    // Table-driven: each byte is XORed into the running CRC and looked up. Empty input yields the
    // initial 0xFF.
    quint8 crc = 0xFF;
    for (const char c : bytes)
        crc = crc_table[crc ^ static_cast<quint8>(c)];
    return crc;
}

bool PTransport31::isAcceptedId(quint8 id)
{
    // IDs 0x00 to 0xDF plus the asynchronous frame ID. An accepted ID is never FD or FE, so a
    // received ID never needs unstuffing.
    return id <= 0xDF || id == asyncFrameId;
}

QByteArray PTransport31::encodeFrame(quint8 id, const QByteArray &data)
{
    const int length = data.size();
    QByteArray frame;
    // Worst case: three header bytes, plus the ID, every data byte and the CRC each doubled by
    // stuffing.
    frame.reserve(3 + 2 * (length + 2));
    frame.append(char(stx));
    // For example, 300 data bytes give LEN0 = 300 & 0x7F = 0x2C and LEN1 = 300 >> 7 = 2, since 2 *
    // 128 + 44 = 300. The length bytes are not stuffed.
    frame.append(char(length & 0x7F));
    frame.append(char((length >> 7) & 0xFF));
    QByteArray body;
    body.reserve(2 * (length + 1));
    appendStuffed(body, id);
    for (const char c : data)
        appendStuffed(body, static_cast<quint8>(c));
    // The checksum covers the ID and data after stuffing and is itself stuffed afterwards; for ID
    // 01 and data FE, the body is 01 FD EE.
    const quint8 crc = crc8(body);
    frame.append(body);
    appendStuffed(frame, crc);
    return frame;
}

QString PTransport31::hexDump(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return QStringLiteral("Byte array is empty");

    static const char digits[] = "0123456789ABCDEF";
    QString out = QStringLiteral("Bytearrray size = %1 ").arg(bytes.size());
    for (int row = 0; row < bytes.size(); row += 16) {
        // Later rows start on a new line, indented by 15 spaces.
        if (row > 0)
            out += QLatin1Char('\n') + QString(15, QLatin1Char(' '));
        const QByteArray text = bytes.mid(row, 16);
        for (int i = 0; i < 16; ++i) {
            if (i < text.size()) {
                const quint8 b = static_cast<quint8>(text.at(i));
                out += QLatin1Char(digits[b >> 4]);
                out += QLatin1Char(digits[b & 0x0F]);
                out += QLatin1Char(' ');
            } else {
                // Missing bytes of a short last row are padded so the text column stays in place.
                out += QLatin1String("   ");
            }
            // An extra space splits each row after its eighth byte.
            if (i == 7)
                out += QLatin1Char(' ');
        }
        out += QLatin1Char(' ') + LogBytes::printable(text);
    }
    return out;
}

void PTransport31::sendCommand(quint8 id, const QByteArray &data)
{
    // maxDataLength is 0x7E << 7 | 0x7F = 16255, the largest length whose LEN1 stays at or below
    // 0x7E.
    if (data.size() > maxDataLength) {
        // The length fields cannot describe it and the register would reject it anyway.
        qCWarning(lcLink).noquote() << "ERROR: LEN=" << data.size() << "ID=" << int(id);
        return;
    }
    const QByteArray frame = encodeFrame(id, data);
    // The dump shows the frame with any secret it carries masked.
    qCDebug(lcLink).noquote() << QStringLiteral(" >>------------------------------------------------ ") +
                                     hexDump(encodeFrame(id, FrLogMask::maskCommand(data)));

    // The device is checked before each byte, so a port closed by events run during the write
    // takes no further bytes. On a serial port, the flush pushes each byte out at once.
    for (const char c : frame) {
        if (!deviceOpen())
            continue;
        m_device->write(&c, 1);
        if (m_serial)
            static_cast<QSerialPort *>(m_device.data())->flush();
    }
    // The trace gets the unmasked data, even when the device closed during the write.
    if (m_observer)
        m_observer({FrTraceFrame::now(), FrTraceFrame::ToRegister, id, false, data});
}

void PTransport31::brokenFrame(quint8 id, const QByteArray &bytes, bool dump)
{
    if (dump)
        qCDebug(lcLink).noquote() << hexDump(FrLogMask::maskBrokenFrame(bytes));
    if (m_observer)
        m_observer({FrTraceFrame::now(), FrTraceFrame::FromRegister, id, true, bytes});
}

bool PTransport31::deviceOpen() const
{
    return m_device && m_device->isOpen();
}

bool PTransport31::waitForData(int msecs)
{
    if (m_serial)
        return waitForDataSerial(msecs);
    if (!m_device)
        return false;
    // Bytes already buffered answer at once, without waiting.
    if (m_device->bytesAvailable() > 0)
        return true;
    if (m_device->waitForReadyRead(msecs))
        return true;
    // m_device is a QPointer, so it is checked again after the wait.
    return m_device && m_device->bytesAvailable() > 0;
}

bool PTransport31::waitForDataSerial(int msecs)
{
    QElapsedTimer clock;
    clock.start();
    // With the 10 ms and 200 ms waits used here, step is 0: each slice waits 10 ms and nothing
    // sleeps. For 5000 ms, step would be 5, adding a 5 ms sleep per slice; step never exceeds 20.
    const int step = qMin(msecs / 1000, 20);
    for (;;) {
        if (!deviceOpen())
            return false;
        if (m_device->bytesAvailable() > 0)
            return true;
        // The time limit is checked only between slices, so a wait may overrun msecs by up to one
        // slice.
        if (clock.elapsed() >= msecs)
            return false;
        m_device->waitForReadyRead(qMax(step, 10));
        if (deviceOpen() && m_device->bytesAvailable() > 0)
            return true;
        if (step > 0)
            QThread::msleep(static_cast<unsigned long>(step));
        // Lets queued calls to the worker (a send, a stop) run while a frame is being read.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
    }
}

bool PTransport31::readByte(quint8 &byte)
{
    if (!deviceOpen())
        return false;
    char c = 0;
    // read returns at once, and an empty buffer counts as failure.
    if (m_device->read(&c, 1) != 1)
        return false;
    byte = static_cast<quint8>(c);
    return true;
}

bool PTransport31::readHeaderByte(quint8 &byte)
{
    // The wait's result is ignored: readByte fails when nothing arrived within 200 ms.
    waitForData(byte_wait_ms);
    return readByte(byte);
}

bool PTransport31::huntStx()
{
    for (;;) {
        if (!m_device)
            return false;
        // Bytes before an FE are discarded; 10 ms of silence ends the hunt.
        if (!waitForData(hunt_wait_ms))
            return false;
        quint8 byte = 0;
        if (!readByte(byte))
            return false;
        if (byte == stx)
            return true;
    }
}

bool PTransport31::readData(quint8 &id, QByteArray &data)
{
    data.clear();
    id = 0;
    if (!huntStx())
        return false;
    // Repeats while frames are broken off by a new FE, each time reading the frame that FE starts.
    for (;;) {
        switch (readFrameAfterStx(id, data)) {
        case FrameResult::Delivered:
            return true;
        case FrameResult::Rejected:
            return false;
        case FrameResult::NextFrameStarted:
            // FE never occurs inside a frame, so the byte that broke this one is the next frame's start byte.
            id = 0;
            break;
        }
    }
}

PTransport31::FrameResult PTransport31::readFrameAfterStx(quint8 &id, QByteArray &data)
{
    quint8 len0 = 0;
    quint8 len1 = 0;
    if (!readHeaderByte(len0))
        return FrameResult::Rejected;
    // An FE in the header ends this frame; readData then reads the frame that FE starts.
    if (len0 == stx) {
        logLengthError(len0, id);
        return FrameResult::NextFrameStarted;
    }
    if (!readHeaderByte(len1))
        return FrameResult::Rejected;
    if (len1 == stx) {
        logLengthError(len0, id);
        return FrameResult::NextFrameStarted;
    }
    if (!readHeaderByte(id))
        return FrameResult::Rejected;
    if (id == stx) {
        logLengthError(len0, id);
        return FrameResult::NextFrameStarted;
    }
    // A header outside the limits is reported to the trace with no data, and the bytes after it
    // are left for the next hunt.
    if (!isAcceptedId(id) || len1 > 0x7E || len0 > 0x7F) {
        brokenFrame(id, QByteArray(), false);
        logLengthError(len0, id);
        return FrameResult::Rejected;
    }

    // The two 7-bit fields combine: LEN0 0x2C and LEN1 2 give 44 | 256 = 300.
    const int length = len0 | (len1 << 7);
    // expected grows by one for each escape byte read, and the body is complete at expected + 1
    // bytes. For one data byte FE, the wire body is FD EE and then the CRC: the FD raises expected
    // from 1 to 2, so three bytes are read.
    int expected = length;
    QByteArray body;
    body.reserve(length + 1);
    quint8 previous = 0;
    bool broken = false;
    while (deviceOpen() && body.size() < expected + 1) {
        waitForData(byte_wait_ms);
        // Events processed while waiting may have closed or deleted the device.
        if (!deviceOpen())
            break;
        // The byte after an FD must be ED or EE. An FD after an FD is counted as a further escape
        // rather than rejected.
        const bool escapePending = previous == esc && !body.isEmpty();
        quint8 byte = 0;
        if (!readByte(byte)) {
            // Cut off by silence: no log line, but the trace shows what came.
            brokenFrame(id, body, false);
            return FrameResult::Rejected;
        }
        previous = byte;
        if (byte == stx) {
            brokenFrame(id, body, true);
            logLengthError(length, id);
            return FrameResult::NextFrameStarted;
        }
        body.append(char(byte));
        if (byte == esc) {
            // Stuffing at most doubles the data and the CRC; a longer run of escapes is not a frame and must not
            // keep the reader (and its buffer) going.
            if (++expected > 2 * length + 1) {
                broken = true;
                break;
            }
        } else if (escapePending && byte != escapedEsc && byte != escapedStx) {
            broken = true;
            break;
        }
    }
    if (broken || body.size() != expected + 1) {
        // A bad byte is dumped; a frame cut off by a closed device only goes to the trace.
        brokenFrame(id, body, broken);
        logLengthError(length, id);
        return FrameResult::Rejected;
    }

    // The ID is put back in front because the checksum covers it.
    body.prepend(char(id));
    quint8 receivedCrc = 0;
    // A stuffed CRC ends in FD EE or FD ED and is decoded before the comparison; otherwise the
    // last byte alone is the CRC.
    if (body.endsWith(QByteArray::fromRawData("\xFD\xEE", 2))) {
        receivedCrc = stx;
        body.chop(2);
    } else if (body.endsWith(QByteArray::fromRawData("\xFD\xED", 2))) {
        receivedCrc = esc;
        body.chop(2);
    } else {
        receivedCrc = static_cast<quint8>(body.back());
        body.chop(1);
    }
    if (crc8(body) != receivedCrc) {
        // The dump shows the ID and the data as they travelled, the checksum left off.
        qCDebug(lcLink).noquote() << hexDump(char(id) + FrLogMask::maskBrokenFrame(body.mid(1)));
        brokenFrame(id, body.mid(1), false);
        return FrameResult::Rejected;
    }

    // Unstuffing starts after the ID: an FD followed by ED or EE becomes FD or FE, and any other
    // byte is copied.
    data.reserve(body.size() - 1);
    for (int i = 1; i < body.size(); ++i) {
        const quint8 byte = static_cast<quint8>(body.at(i));
        if (byte == esc && i + 1 < body.size()) {
            const quint8 next = static_cast<quint8>(body.at(i + 1));
            if (next == escapedEsc || next == escapedStx) {
                data.append(char(next == escapedEsc ? esc : stx));
                ++i;
                continue;
            }
        }
        data.append(char(byte));
    }
    // The trace gets the unstuffed data of a good frame.
    if (m_observer)
        m_observer({FrTraceFrame::now(), FrTraceFrame::FromRegister, id, false, data});
    return FrameResult::Delivered;
}
