/*
 * Decodes the register's answers into plain value objects. Each constructor checks the leading
 * marker and error code, then fills only the fields the payload is long enough to carry and leaves
 * the defaults otherwise. Answers built from whole frames first strip the frame header and then
 * reuse the payload decoder. Free functions decode packed BCD, pick the result code according to
 * the command sent, and name the fiscal storage's warning bits.
 */
#include "franswers.h"

#include "frfieldcodec.h"
#include "frprotocol.h"
#include "src/core/logcategories.h"

#include <QCoreApplication>
#include <QDebug>

namespace {

// Runs as the QCoreApplication starts, so both frame answers can be carried by QVariant and queued
// signal connections.
void registerAnswerTypes()
{
    qRegisterMetaType<FrStateCommandAnswer>("FrStateCommandAnswer");
    qRegisterMetaType<TableReadCommandAnswer>("TableReadCommandAnswer");
}
Q_COREAPP_STARTUP_FUNCTION(registerAnswerTypes)

quint8 byteAt(const QByteArray &bytes, int index)
{
    return static_cast<quint8>(bytes.at(index));
}

// Frame part shared by the answers decoded from whole answer frames: the asynchronous frame carries the
// TID after the status byte, a poll answer goes straight on with the payload.
void splitFrame(quint8 id, const QByteArray &frameBytes, quint8 *status, quint8 *tid, QByteArray *data)
{
    *status = frameBytes.isEmpty() ? 0 : byteAt(frameBytes, 0);
    // An asynchronous frame is status, TID, payload, while a poll answer has no TID. Missing bytes
    // give 0 and an empty payload.
    if (id == FrAnswer::AsyncFrameId) {
        *tid = frameBytes.size() > 1 ? byteAt(frameBytes, 1) : 0;
        *data = frameBytes.size() > 2 ? frameBytes.mid(2) : QByteArray();
    } else {
        *tid = 0;
        *data = frameBytes.size() > 1 ? frameBytes.mid(1) : QByteArray();
    }
}

// Error code and data of a 0x55 answer, or false when the payload is no such answer. The data is a view
// into the payload, valid while the payload is; copy what is kept.
bool splitDataAnswer(const QByteArray &payload, quint8 *errorCode, QByteArray *data)
{
    // At least three bytes are needed, so a two-byte refusal (marker and code alone) returns false
    // and leaves *errorCode as it was.
    if (payload.size() <= 2 || byteAt(payload, 0) != FrAnswer::Data)
        return false;
    *errorCode = byteAt(payload, 1);
    *data = QByteArray::fromRawData(payload.constData() + 2, payload.size() - 2);
    return true;
}

QDateTime dateTimeIfValid(const QDate &date, const QTime &time)
{
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    return QDateTime(date, time);
}

} // namespace

quint8 decodePackedBcd(quint8 byte)
{
    // Two decimal digits per byte, high nibble first: 0x59 gives 59.
    return static_cast<quint8>((byte >> 4) * 10 + (byte & 0x0F));
}

quint64 decodePackedBcd(const QByteArray &bytes)
{
    quint64 value = 0;
    // Bytes come most significant first, two digits each: 12 34 05 gives 123405.
    for (char byte : bytes)
        value = value * 100 + decodePackedBcd(static_cast<quint8>(byte));
    return value;
}

FrStateInfo::FrStateInfo(const QByteArray &payload)
{
    const int size = payload.size();
    // Only the marker and the first state byte are required. Each later field is read once the
    // payload reaches it: the date and time need 9 bytes, the flags 10, the four-byte BCD factory
    // number 14, and the mode byte 18.
    if (size < 2 || byteAt(payload, 0) != FrAnswer::State)
        return;
    auto bcd = [&payload](int index) {
        return decodePackedBcd(byteAt(payload, index));
    };

    m_firstStateValue = bcd(1);
    if (size > 2)
        m_secondStateValue = bcd(2);
    if (size > 8) {
        // All six fields are BCD, with the year counted from 2000; an invalid combination leaves
        // the date-time null.
        const QDate date(2000 + bcd(3), bcd(4), bcd(5));
        const QTime time(bcd(6), bcd(7), bcd(8));
        m_dateTime = dateTimeIfValid(date, time);
    }
    if (size > 9)
        m_flags = byteAt(payload, 9);
    if (size > 13)
        m_factoryNumber = static_cast<quint32>(decodePackedBcd(payload.mid(10, 4)));
    if (size > 17)
        m_modeByte = byteAt(payload, 17);
}

FrStateCommandAnswer::FrStateCommandAnswer(quint8 id, const QByteArray &frameBytes)
    : m_id(id)
{
    splitFrame(id, frameBytes, &m_status, &m_tid, &m_data);
    m_state = FrStateInfo(m_data);
}

TableCellAnswer::TableCellAnswer(const QByteArray &payload)
{
    QByteArray data;
    if (!splitDataAnswer(payload, &m_errorCode, &data))
        return;
    // Copying detaches the value from the view into the payload, which this object does not keep.
    if (m_errorCode == 0)
        m_value = QByteArray(data.constData(), data.size());
}

TableReadCommandAnswer::TableReadCommandAnswer(quint8 id, const QByteArray &frameBytes)
    : m_id(id)
{
    splitFrame(id, frameBytes, &m_status, &m_tid, &m_data);
    m_cell = TableCellAnswer(m_data);
}

ResultCodeAnswer::ResultCodeAnswer(const QByteArray &payload, int expectedLength)
{
    const int size = payload.size();
    // Length 3 needs the marker, the code and a zero byte, and length 2 exactly the marker and the
    // code. Any other length takes the second byte of a payload of two or more bytes without
    // checking the marker. Any other shape leaves code at its default.
    switch (expectedLength) {
    case 3:
        if (size == 3 && byteAt(payload, 0) == FrAnswer::Data && byteAt(payload, 2) == 0x00)
            code = byteAt(payload, 1);
        break;
    case 2:
        if (size == 2 && byteAt(payload, 0) == FrAnswer::Data)
            code = byteAt(payload, 1);
        break;
    default:
        if (size >= 2)
            code = byteAt(payload, 1);
        break;
    }
}

FrTypeAnswer::FrTypeAnswer(const QByteArray &payload)
{
    const int size = payload.size();
    // This answer has no 0x55 marker: its first byte is already the error code, which is why
    // answerResultCode returns it as is for this command.
    if (size >= 1)
        m_errorCode = byteAt(payload, 0);
    if (size >= 2)
        m_protocolVersion = byteAt(payload, 1);
    if (size >= 3)
        m_deviceType = byteAt(payload, 2);
    if (size >= 4)
        m_model = byteAt(payload, 3);
    if (size > 5)
        m_mode = payload.mid(4, 2);
    if (size > 10)
        m_deviceVersion = payload.mid(6, 5);
    if (size > 11)
        m_deviceName = payload.mid(11);
    qCDebug(lcProtocol) << "FR_TYPE_ANSWER" << payload.toHex(' ');
}

FnStateAnswer::FnStateAnswer(const QByteArray &payload)
{
    QByteArray d;
    if (!splitDataAnswer(payload, &m_errorCode, &d) || m_errorCode != 0)
        return;

    // Offsets are into the data after the marker and the code; byte 3 is not read.
    const int size = d.size();
    if (size >= 1)
        m_phase = byteAt(d, 0);
    if (size >= 2)
        m_currentDocument = byteAt(d, 1);
    if (size >= 3)
        m_documentData = byteAt(d, 2);
    if (size >= 5)
        m_warningFlags = byteAt(d, 4);
    // The document date and time come as plain byte values, not BCD.
    if (size >= 10) {
        const QDate date(2000 + byteAt(d, 5), byteAt(d, 6), byteAt(d, 7));
        const QTime time(byteAt(d, 8), byteAt(d, 9), 0);
        m_dateTime = dateTimeIfValid(date, time);
    }
    if (size > 25) {
        const QByteArray number = d.mid(10, 16);
        // The storage number is up to 16 Latin-1 bytes, cut at the first zero byte.
        const int end = number.indexOf('\0');
        m_fnNumber = QString::fromLatin1(end < 0 ? number : number.left(end));
    }
    if (size >= 30) {
        m_lastDocumentNumber = quint32(byteAt(d, 26)) | quint32(byteAt(d, 27)) << 8 | quint32(byteAt(d, 28)) << 16 |
                               quint32(byteAt(d, 29)) << 24;
    }
    qCDebug(lcProtocol) << "FN_STATE_ANSWER" << payload.toHex(' ');
}

FnValidityAnswer::FnValidityAnswer(const QByteArray &payload)
{
    QByteArray d;
    if (!splitDataAnswer(payload, &m_errorCode, &d) || m_errorCode != 0)
        return;

    const int size = d.size();
    if (size > 2) {
        // The expiry is a date only, in plain bytes rather than BCD, taken as midnight.
        const QDate date(2000 + byteAt(d, 0), byteAt(d, 1), byteAt(d, 2));
        if (date.isValid())
            m_expiryDateTime = QDateTime(date, QTime(0, 0));
    }
    if (size > 3)
        m_registrationsLeft = byteAt(d, 3);
    if (size > 4)
        m_registrationsDone = byteAt(d, 4);
}

// ---- Cash in the drawer and the shift's totals

namespace {

constexpr int moneyBytes = 7;

} // namespace

CashTotalsAnswer::CashTotalsAnswer(const QByteArray &payload)
{
    // A 0x55 with a non-zero code is a refusal. Success is the command byte followed by exactly
    // seven BCD money bytes. A 0x55 with code 0, any other length, or a negative result from
    // FrFieldCodec::fromBcd keeps the default error code and no amount.
    if (payload.size() >= 2 && byteAt(payload, 0) == FrAnswer::Data && byteAt(payload, 1) != 0) {
        m_errorCode = byteAt(payload, 1);
        return;
    }
    if (payload.size() != 1 + moneyBytes || byteAt(payload, 0) != FrProtocol::Command::cashTotals)
        return;
    const qint64 cash = FrFieldCodec::fromBcd(payload.mid(1, moneyBytes));
    if (cash < 0)
        return;
    m_cash = cash;
    m_errorCode = 0;
}

ShiftTotalsAnswer::ShiftTotalsAnswer(const QByteArray &payload)
{
    if (payload.size() < 2 || byteAt(payload, 0) != FrAnswer::Data)
        return;
    if (byteAt(payload, 1) != 0) {
        m_errorCode = byteAt(payload, 1);
        return;
    }
    // The marker and the code are followed by sales and purchases in seven BCD bytes each, 16
    // bytes exactly.
    if (payload.size() != 2 + 2 * moneyBytes)
        return;
    const qint64 sales = FrFieldCodec::fromBcd(payload.mid(2, moneyBytes));
    const qint64 purchases = FrFieldCodec::fromBcd(payload.mid(2 + moneyBytes, moneyBytes));
    if (sales < 0 || purchases < 0)
        return;
    m_sales = sales;
    m_purchases = purchases;
    m_errorCode = 0;
}

// ---- end of the cash and shift totals
// Fiscal storage number, registration summary and version, network addresses, time zone.

namespace {

// The error code of a 0x55 answer that may carry no data (a refusal is two bytes); false, with the code left
// as it is, for an answer of another shape.
bool dataAnswerCode(const QByteArray &payload, quint8 *errorCode)
{
    // Unlike splitDataAnswer, two bytes are enough here, so a bare refusal still yields its code.
    if (payload.size() < 2 || byteAt(payload, 0) != FrAnswer::Data)
        return false;
    *errorCode = byteAt(payload, 1);
    return true;
}

QString latin1UpToZero(const QByteArray &bytes)
{
    const int zero = bytes.indexOf('\0');
    return QString::fromLatin1(zero < 0 ? bytes : bytes.left(zero));
}

} // namespace

FnNumberAnswer::FnNumberAnswer(const QByteArray &payload)
{
    if (!dataAnswerCode(payload, &m_errorCode) || m_errorCode != 0)
        return;
    m_number = FrFieldCodec::fromCp866(payload.mid(2));
}

FnRegistrationAnswer::FnRegistrationAnswer(const QByteArray &payload)
{
    if (!dataAnswerCode(payload, &m_errorCode) || m_errorCode != 0)
        return;
    // A data part shorter than dataSize is reported as FrAnswer::NoAnswer instead of a register
    // code.
    if (payload.size() - 2 < dataSize) {
        m_errorCode = FrAnswer::NoAnswer;
        return;
    }
    // The document number sits 39 bytes into the data, four bytes least significant first.
    constexpr int numberAt = 2 + 39;
    for (int i = 3; i >= 0; --i)
        m_documentNumber = (m_documentNumber << 8) | byteAt(payload, numberAt + i);
}

FnVersionAnswer::FnVersionAnswer(const QByteArray &payload)
{
    if (!dataAnswerCode(payload, &m_errorCode) || m_errorCode != 0)
        return;
    // The data must be exactly dataSize bytes: a 16-byte version text ending at its first zero
    // byte, then a byte that sets m_serial only when it is 1.
    if (payload.size() - 2 != dataSize) {
        m_errorCode = FrAnswer::NoAnswer;
        return;
    }
    m_version = latin1UpToZero(payload.mid(2, 16));
    m_serial = byteAt(payload, 2 + 16) == 1;
}

NetworkAddressesAnswer::NetworkAddressesAnswer(const QByteArray &payload)
{
    if (!dataAnswerCode(payload, &m_errorCode) || m_errorCode != 0)
        return;
    m_text = latin1UpToZero(payload.mid(2));
}

TimezoneAnswer::TimezoneAnswer(const QByteArray &payload)
{
    if (!dataAnswerCode(payload, &m_errorCode) || m_errorCode != 0)
        return;
    // Marker, code, one byte that is not read, then the offset in hours: four bytes exactly.
    if (payload.size() != 4) {
        m_errorCode = FrAnswer::NoAnswer;
        return;
    }
    m_offsetHours = byteAt(payload, 3);
}

quint8 answerResultCode(quint8 cmdCode, const QByteArray &answer)
{
    if (answer.isEmpty())
        return FrAnswer::NoAnswer;
    // The code depends on the shape each command answers with. The state marker, or 'M' for the
    // cash figure, means success. For the device type, the first byte is the code. Every other
    // command needs a 0x55 answer of at least two bytes.
    const quint8 first = byteAt(answer, 0);
    if (cmdCode == FrProtocol::Command::state && first == FrAnswer::State)
        return 0;
    if (cmdCode == FrProtocol::Command::deviceType)
        return first;
    // The cash figure answers 'M' and the amount, without an error code.
    if (cmdCode == FrProtocol::Command::cashTotals && first == FrProtocol::Command::cashTotals)
        return 0;
    if (first != FrAnswer::Data || answer.size() < 2)
        return FrAnswer::NoAnswer;
    return byteAt(answer, 1);
}

quint8 errorDataCode(const QByteArray &errorData)
{
    // Only a refusal counts here: a 0x55 with code 0 gives FrAnswer::NoAnswer, like any other
    // shape.
    if (errorData.size() < 2 || byteAt(errorData, 0) != FrAnswer::Data || byteAt(errorData, 1) == 0)
        return FrAnswer::NoAnswer;
    return byteAt(errorData, 1);
}

VersionAnswer::VersionAnswer(const QByteArray &payload)
{
    if (payload.size() < 2)
        return;
    // The code is read before the marker is checked, so a payload of another kind still sets error
    // from its second byte.
    error = byteAt(payload, 1);
    if (byteAt(payload, 0) != FrAnswer::Data || error != 0)
        return;
    if (payload.size() > 2)
        major = decodePackedBcd(byteAt(payload, 2));
    if (payload.size() > 3)
        minor = decodePackedBcd(byteAt(payload, 3));
    if (payload.size() > 4)
        extra = decodePackedBcd(byteAt(payload, 4));
    // The build is two BCD bytes: 01 23 gives 123.
    if (payload.size() > 6)
        build = int(decodePackedBcd(payload.mid(5, 2)));
}

QString VersionAnswer::text() const
{
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(build);
}

QStringList fnWarningNames(quint8 flags)
{
    static const struct
    {
        quint8 bit;
        const char *name;
    } names[] = {{0x01, "urgentReplacement"},
                 {0x02, "resourceExhausted"},
                 {0x04, "memoryFull"},
                 {0x08, "ofdTimeout"},
                 {0x80, "criticalError"}};
    QStringList out;
    // Names come in bit order. Bits 0x10, 0x20 and 0x40 have no name and are skipped, so 0x09
    // gives urgentReplacement and ofdTimeout.
    for (const auto &warning : names)
        if (flags & warning.bit)
            out << QLatin1String(warning.name);
    return out;
}
