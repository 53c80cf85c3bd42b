#ifndef FRANSWERS_H
#define FRANSWERS_H

// Decoders of the register's answers and the tables that turn its codes into texts.
//
// A decoder never fails and never reads past its input: a field the bytes do not reach keeps its initial
// value, and callers look at the error code (0 is success, 0xFF means no usable answer).
//
// Most payloads are 0x55, error code, data. The state command answers 0x44 and the state; the device-type
// command answers with the error code first. A frame answer is the frame ID and every byte of the answer
// frame as the controller receives it (status byte first).

#include <QByteArray>
#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QStringList>

namespace FrAnswer {
constexpr quint8 Data = 0x55;  // 'U': error code and data follow
constexpr quint8 State = 0x44; // 'D': the state follows
constexpr quint8 AsyncFrameId = 0xF0;
constexpr quint8 NoAnswer = 0xFF; // error code of an answer that could not be read
// Error code of a task that never reached the register because the link went down; the program's own, like
// NoAnswer.
constexpr quint8 LinkLost = 0xFE;
// Error code of a task that changes the register and was not confirmed: it may have run. The program's own;
// a third byte, when present, is the register's own code.
constexpr quint8 OutcomeUnknown = 0xFD;
// Error code of a task the register kept refusing because other tasks held its identifiers; the program's own.
constexpr quint8 RegisterBusy = 0xFC;
} // namespace FrAnswer

// Packed BCD, most significant byte first: each byte is two decimal digits.
quint64 decodePackedBcd(const QByteArray &bytes);
quint8 decodePackedBcd(quint8 byte);

// Register state from a state payload (0x44, ...).
class FrStateInfo
{
public:
    FrStateInfo() = default;
    explicit FrStateInfo(const QByteArray &payload);

    // The two state values right after the answer byte; no screen shows them.
    quint8 firstStateValue() const { return m_firstStateValue; }
    quint8 secondStateValue() const { return m_secondStateValue; }

    bool isFiscalised() const { return m_flags & 0x01; }
    bool isShiftOpen() const { return m_flags & 0x02; }
    bool hasPaper() const { return m_flags & 0x08; }
    bool isCoverOpen() const { return m_flags & 0x20; }
    bool isFnActivated() const { return m_flags & 0x40; }
    bool hasBattery() const { return m_flags & 0x80; }
    quint8 flags() const { return m_flags; }

    // Invalid unless both the date and the time in the answer were valid.
    QDateTime dateTime() const { return m_dateTime; }
    quint32 factoryNumber() const { return m_factoryNumber; }
    // Operating mode: the low nibble of the mode byte; the high nibble is the sub-state.
    quint8 mode() const { return m_modeByte & 0x0F; }
    quint8 modeByte() const { return m_modeByte; }
    // A receipt is open and takes payments: registration mode, sub-state 4.
    bool isTakingPayments() const { return m_modeByte == 0x41; }

private:
    quint8 m_firstStateValue = 0;
    quint8 m_secondStateValue = 0;
    quint8 m_flags = 0;
    QDateTime m_dateTime;
    quint32 m_factoryNumber = 0;
    quint8 m_modeByte = 0;
};

// The answer to the state command as the controller receives it. For the asynchronous frame ID 0xF0 the
// bytes are status, TID, payload; for the answer to a poll they are status, payload.
class FrStateCommandAnswer
{
public:
    FrStateCommandAnswer() = default;
    FrStateCommandAnswer(quint8 id, const QByteArray &frameBytes);

    quint8 id() const { return m_id; }
    quint8 status() const { return m_status; }
    quint8 tid() const { return m_tid; }
    QByteArray data() const { return m_data; }
    const FrStateInfo &state() const { return m_state; }

    quint8 mode() const { return m_state.mode(); }
    quint8 modeByte() const { return m_state.modeByte(); }
    quint32 factoryNumber() const { return m_state.factoryNumber(); }
    QDateTime dateTime() const { return m_state.dateTime(); }

private:
    quint8 m_id = 0;
    quint8 m_status = 0;
    quint8 m_tid = 0;
    QByteArray m_data;
    FrStateInfo m_state;
};

// Answer to a table cell read (0x46) from a payload: 0x55, error code, cell value.
class TableCellAnswer
{
public:
    TableCellAnswer() = default;
    explicit TableCellAnswer(const QByteArray &payload);

    quint8 errorCode() const { return m_errorCode; }
    // Empty unless the read succeeded.
    QByteArray value() const { return m_value; }

private:
    quint8 m_errorCode = FrAnswer::NoAnswer;
    QByteArray m_value;
};

// A table cell read decoded from a frame answer, with the frame part of FrStateCommandAnswer.
class TableReadCommandAnswer
{
public:
    TableReadCommandAnswer() = default;
    TableReadCommandAnswer(quint8 id, const QByteArray &frameBytes);

    quint8 id() const { return m_id; }
    quint8 status() const { return m_status; }
    quint8 tid() const { return m_tid; }
    QByteArray data() const { return m_data; }
    quint8 errorCode() const { return m_cell.errorCode(); }
    QByteArray value() const { return m_cell.value(); }

private:
    quint8 m_id = 0;
    quint8 m_status = 0;
    quint8 m_tid = 0;
    QByteArray m_data;
    TableCellAnswer m_cell;
};

// The error code of a command that answers nothing but its result: 0x55, code, 0x00.
class ResultCodeAnswer
{
public:
    ResultCodeAnswer() = default;
    // With expectedLength 3 or 2 the payload must have exactly that length and the expected shape;
    // with any other length the second byte is taken as it is.
    explicit ResultCodeAnswer(const QByteArray &payload, int expectedLength = 3);

    quint8 code = FrAnswer::NoAnswer;
};

// Answer to the device-type command (0xA5): error code, protocol version, type, model, then raw fields.
class FrTypeAnswer
{
public:
    FrTypeAnswer() = default;
    explicit FrTypeAnswer(const QByteArray &payload);

    quint8 errorCode() const { return m_errorCode; }
    quint8 protocolVersion() const { return m_protocolVersion; }
    quint8 deviceType() const { return m_deviceType; }
    quint8 model() const { return m_model; }
    QByteArray mode() const { return m_mode; }
    QByteArray deviceVersion() const { return m_deviceVersion; }
    // In the register's code page; the caller decodes it.
    QByteArray deviceName() const { return m_deviceName; }

private:
    quint8 m_errorCode = 0;
    quint8 m_protocolVersion = 0;
    quint8 m_deviceType = 0;
    quint8 m_model = 0;
    QByteArray m_mode;
    QByteArray m_deviceVersion;
    QByteArray m_deviceName;
};

// Answer to the software version command (0x9D): 0x55, error code, major, minor, a further version byte
// and the build number in two bytes, all packed BCD. The numbers are read as far as the answer reaches and
// stay 0 when the answer says no.
class VersionAnswer
{
public:
    VersionAnswer() = default;
    explicit VersionAnswer(const QByteArray &payload);

    quint8 error = FrAnswer::NoAnswer;
    int major = 0;
    int minor = 0;
    int extra = 0;
    int build = 0;

    // "major.minor.build", as the screens show it.
    QString text() const;
};

// Status of the fiscal storage module: answer to the FN read command 0xA4 with sub-code 0x30.
class FnStateAnswer
{
public:
    FnStateAnswer() = default;
    explicit FnStateAnswer(const QByteArray &payload);

    quint8 errorCode() const { return m_errorCode; }
    quint8 phase() const { return m_phase; }
    quint8 currentDocument() const { return m_currentDocument; }
    quint8 documentData() const { return m_documentData; }
    quint8 warningFlags() const { return m_warningFlags; }
    // Date and time of the last document; invalid unless both were valid.
    QDateTime dateTime() const { return m_dateTime; }
    QString fnNumber() const { return m_fnNumber; }
    quint32 lastDocumentNumber() const { return m_lastDocumentNumber; }

    QString phaseText() const;
    QString documentText() const;
    QString documentDataText() const;
    QString warningsText() const;

private:
    quint8 m_errorCode = FrAnswer::NoAnswer;
    quint8 m_phase = 0;
    quint8 m_currentDocument = 0;
    quint8 m_documentData = 0;
    quint8 m_warningFlags = 0;
    QDateTime m_dateTime;
    QString m_fnNumber;
    quint32 m_lastDocumentNumber = 0;
};

// Validity of the fiscal storage module: answer to the FN read command 0xA4 with sub-code 0x32.
class FnValidityAnswer
{
public:
    FnValidityAnswer() = default;
    explicit FnValidityAnswer(const QByteArray &payload);

    quint8 errorCode() const { return m_errorCode; }
    // The expiry day at midnight; invalid when the answer held no valid date.
    QDateTime expiryDateTime() const { return m_expiryDateTime; }
    quint8 registrationsLeft() const { return m_registrationsLeft; }
    quint8 registrationsDone() const { return m_registrationsDone; }

private:
    quint8 m_errorCode = FrAnswer::NoAnswer;
    QDateTime m_expiryDateTime;
    quint8 m_registrationsLeft = 0;
    quint8 m_registrationsDone = 0;
};

// ---- Cash in the drawer and the shift's totals: the answers to the cash figure (0x4D) and shift totals
// (0x58) requests. Amounts are in kopecks, each seven packed BCD bytes; an amount with a byte that is not two
// decimal digits makes the whole answer unreadable.

// The cash figure answers 'M' (its own command code) and the cash in the drawer, without an error code; a
// refusal comes as 0x55 and the register's code.
class CashTotalsAnswer
{
public:
    CashTotalsAnswer() = default;
    explicit CashTotalsAnswer(const QByteArray &payload);

    // 0 when the amount was read, the register's code for a refusal, 0xFF for anything else.
    quint8 errorCode() const { return m_errorCode; }
    // 0 unless the amount was read.
    qint64 cash() const { return m_cash; }

private:
    quint8 m_errorCode = FrAnswer::NoAnswer;
    qint64 m_cash = 0;
};

// 0x55, error code, then the shift's sales (incomes) and purchases (expenses).
class ShiftTotalsAnswer
{
public:
    ShiftTotalsAnswer() = default;
    explicit ShiftTotalsAnswer(const QByteArray &payload);

    // 0 when both amounts were read, the register's code for a refusal, 0xFF for anything else.
    quint8 errorCode() const { return m_errorCode; }
    // 0 unless both amounts were read.
    qint64 sales() const { return m_sales; }
    qint64 purchases() const { return m_purchases; }

private:
    quint8 m_errorCode = FrAnswer::NoAnswer;
    qint64 m_sales = 0;
    qint64 m_purchases = 0;
};

// ---- end of the cash and shift totals
// Answers of the fiscal storage's number, registration summary and version, of the network addresses
// register and of the time zone read: what the registration, state and programming screens show of them.
// A refusal ("0x55, code") gives the register's code; an answer of another shape gives 0xFF.

// The fiscal storage's number (FN read 0x31): 0x55, error code, the number in CP866 (zero bytes at its end
// dropped).
class FnNumberAnswer
{
public:
    FnNumberAnswer() = default;
    explicit FnNumberAnswer(const QByteArray &payload);

    quint8 errorCode() const { return m_errorCode; }
    QString number() const { return m_number; }

private:
    quint8 m_errorCode = FrAnswer::NoAnswer;
    QString m_number;
};

// The summary of a registration (FN read 0x43): 0x55, error code and 43 bytes of data, of which the
// registration's fiscal document number is the four bytes at offset 39 (little-endian). A shorter summary
// has no usable number: its error code is 0xFF.
class FnRegistrationAnswer
{
public:
    static constexpr int dataSize = 43;

    FnRegistrationAnswer() = default;
    explicit FnRegistrationAnswer(const QByteArray &payload);

    quint8 errorCode() const { return m_errorCode; }
    quint32 documentNumber() const { return m_documentNumber; }

private:
    quint8 m_errorCode = FrAnswer::NoAnswer;
    quint32 m_documentNumber = 0;
};

// The fiscal storage's software (FN read 0x33): 0x55, error code, 16 bytes of version text (Latin-1, up to
// the first zero byte), then the software type (1 serial, anything else debug). Data of another length is no
// usable answer (0xFF).
class FnVersionAnswer
{
public:
    static constexpr int dataSize = 17;

    FnVersionAnswer() = default;
    explicit FnVersionAnswer(const QByteArray &payload);

    quint8 errorCode() const { return m_errorCode; }
    QString version() const { return m_version; }
    bool isSerial() const { return m_serial; }

private:
    quint8 m_errorCode = FrAnswer::NoAnswer;
    QString m_version;
    bool m_serial = false;
};

// The network addresses register: 0x55, error code, the register's addresses as one Latin-1 text up to the
// first zero byte.
class NetworkAddressesAnswer
{
public:
    NetworkAddressesAnswer() = default;
    explicit NetworkAddressesAnswer(const QByteArray &payload);

    quint8 errorCode() const { return m_errorCode; }
    QString text() const { return m_text; }

private:
    quint8 m_errorCode = FrAnswer::NoAnswer;
    QString m_text;
};

// The time zone read: exactly 0x55, error code, a byte not used here, the offset from UTC in hours. Any other
// length is no usable answer (0xFF).
class TimezoneAnswer
{
public:
    TimezoneAnswer() = default;
    explicit TimezoneAnswer(const QByteArray &payload);

    quint8 errorCode() const { return m_errorCode; }
    int offsetHours() const { return m_offsetHours; }

private:
    quint8 m_errorCode = FrAnswer::NoAnswer;
    int m_offsetHours = 0;
};

// The result of a finished task in one number: 0 when its answer says success, the register's error code
// when it says no, 0xFF when it cannot be read. The state command answers 0x44 and the state, the
// device-type command its error code first, the cash figure 'M' and the amount, every other command 0x55
// and the error code.
quint8 answerResultCode(quint8 cmdCode, const QByteArray &answer);
// The error code in the error data of a failed task (0x55, code, ...); 0xFF when the data carries no
// non-zero code.
quint8 errorDataCode(const QByteArray &errorData);

// The register's error texts; a code missing from the table gives a text that says so and names the code in
// hexadecimal ("Неизвестная ошибка ККТ (код 0x02)").
QString errorCodeText(quint8 code);
// Whether the error table holds a text of its own for the code.
bool isKnownErrorCode(quint8 code);
// Name of a register command the program sends; "Команда 0x<code>" for another code.
QString commandName(quint8 cmdCode);
// Name of a buffer-layer status the register answers with (Status in frprotocol.h); empty for another byte.
QString bufferStatusName(quint8 status);
// Name of an operating mode (the low nibble of the mode byte); empty for an unknown mode.
QString modeName(quint8 mode);
// Name of the sub-state given by the whole mode byte; empty for an unknown one.
QString modeStateName(quint8 modeByte);

// The FN's warning flags (FnStateAnswer::warningFlags()) under names that do not change with the language,
// in the order of their bits: urgentReplacement, resourceExhausted, memoryFull, ofdTimeout, criticalError.
QStringList fnWarningNames(quint8 flags);

Q_DECLARE_METATYPE(FrStateCommandAnswer)
Q_DECLARE_METATYPE(TableReadCommandAnswer)

#endif // FRANSWERS_H
