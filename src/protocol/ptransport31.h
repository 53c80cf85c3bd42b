#ifndef PTRANSPORT31_H
#define PTRANSPORT31_H

// Transport layer of the register protocol 3.1: one (frame ID, data) pair is one frame on the wire.
//
//   FE | LEN0 | LEN1 | ID | DATA ... | CRC
//
// LEN0 = length & 0x7F, LEN1 = length >> 7 (length counts the data bytes before stuffing). Inside ID, DATA and
// CRC the byte FD travels as FD ED and FE as FD EE, so FE on the wire is always a start byte. The CRC is CRC-8
// (polynomial 0x31, initial 0xFF, MSB first, no reflection, no final XOR) over ID and data as they travel.
//
// The link workers create a transport on the stack for every operation over their serial port or socket; it
// keeps no state between calls. Every read waits at most 10 ms for a start byte and 200 ms for each further
// byte, so the worker thread is never blocked for long.

#include "frtraceframe.h"

#include <QByteArray>
#include <QPointer>
#include <QString>

class QIODevice;

class PTransport31
{
public:
    // Largest data length a receiver accepts (LEN0 <= 0x7F, LEN1 <= 0x7E).
    static constexpr int maxDataLength = 0x3F7F;
    static constexpr quint8 stx = 0xFE;
    static constexpr quint8 esc = 0xFD;
    static constexpr quint8 escapedEsc = 0xED;
    static constexpr quint8 escapedStx = 0xEE;
    // Frame ID of the register's asynchronous messages.
    static constexpr quint8 asyncFrameId = 0xF0;

    // The observer, when given, hears every frame written and every frame read, the broken ones included.
    explicit PTransport31(QIODevice *device, FrTraceObserver observer = {});

    // Frames the data and writes the frame byte by byte (flushing each byte on a serial port). Nothing is
    // written to a closed or vanished device, nor for data longer than maxDataLength.
    void sendCommand(quint8 id, const QByteArray &data);

    // Reads at most one frame. On true, id and data hold the frame ID and the unstuffed data. A frame failing
    // any check is dropped; when it was broken off by the start of the next frame, that frame is read in the
    // same call.
    bool readData(quint8 &id, QByteArray &data);

    // True when at least one byte can be read, waiting up to msecs. On a serial port the wait runs in 10 ms
    // slices and processes the thread's pending events in between (except user input and socket notifiers).
    bool waitForData(int msecs);

    // Helpers usable without a device.
    static quint8 crc8(const QByteArray &bytes);
    static QByteArray encodeFrame(quint8 id, const QByteArray &data);
    static bool isAcceptedId(quint8 id);
    // The byte dump of the log lines: "Bytearrray size = N" and rows of 16 bytes in hex with their text.
    static QString hexDump(const QByteArray &bytes);

private:
    enum class FrameResult { Delivered, Rejected, NextFrameStarted };

    FrameResult readFrameAfterStx(quint8 &id, QByteArray &data);
    bool huntStx();
    bool readByte(quint8 &byte);
    bool readHeaderByte(quint8 &byte);
    bool deviceOpen() const;
    bool waitForDataSerial(int msecs);
    // A received frame failed a check after its ID: logs the bytes read (masked) when asked to and tells the
    // observer.
    void brokenFrame(quint8 id, const QByteArray &bytes, bool dump);

    QPointer<QIODevice> m_device;
    bool m_serial = false;
    FrTraceObserver m_observer;
};

#endif // PTRANSPORT31_H
