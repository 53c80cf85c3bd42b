/*
 * Builds one FrCommandStep per register command, with no name or wait text. Each factory pairs a
 * command code with its parameter bytes, written here in place or taken from FrCommandParams and
 * FrFieldCodec. The byte forms come back as FrEncoded, so a value a field cannot hold reaches the
 * step as a refusal instead of bytes. Every fiscal-storage read goes through fnRead, which puts
 * its sub-code first. No state is kept between calls, so the factories can be called in any order.
 */
#include "frcommands.h"

#include "frcommandencoding.h"
#include "frcommandparams.h"
#include "frfieldcodec.h"
#include "frprotocol.h"

#include <QCoreApplication>

using namespace FrProtocol;
using FrCommandEncoding::be32;
using FrCommandEncoding::le16;
using FrCommandEncoding::le32;

namespace {

// The register's request code of its software version.
constexpr quint8 versionRequest = 0x01;
// The most bytes the shift-opening comment may take in the register's code page; it is handed to
// FrFieldCodec::cp866 as its limit.
constexpr int shiftCommentBytes = 255;

// For parameters built in place from raw bytes, which cannot be refused; an empty array sends the
// command with no parameters.
FrCommandStep step(quint8 cmdCode, const QByteArray &params = QByteArray())
{
    return FrCommandStep::make(cmdCode, params, QString());
}

// For parameters from FrCommandParams or FrFieldCodec: a refused FrEncoded goes into the step as
// it is, and the controller refuses it before queueing.
FrCommandStep step(quint8 cmdCode, const FrEncoded &params)
{
    return FrCommandStep::make(cmdCode, params, QString());
}

// The sub-code is always the first parameter byte, and any data follows it. For example,
// fnTicketReport(5) gives the sub-code followed by 05 00 00 00.
FrCommandStep fnRead(quint8 subCode, const QByteArray &data = QByteArray())
{
    return step(Command::fnRead, QByteArray(1, char(subCode)) + data);
}

} // namespace

namespace FrCommands {

FrCommandStep state()
{
    return step(Command::state);
}

FrCommandStep deviceType()
{
    return step(Command::deviceType);
}

FrCommandStep version()
{
    return step(Command::version, QByteArray(1, char(versionRequest)));
}

FrCommandStep networkAddresses()
{
    return step(Command::registerRead, QByteArray(1, char(RegisterCode::networkAddresses)));
}

FrCommandStep setMode(quint8 mode, const QByteArray &passwordBcd)
{
    // The controller keeps the first 7 bytes of the Add frame (its 6 header bytes and this mode
    // byte) and appends the password after them. The mode must therefore stay the only byte before
    // the password.
    return step(Command::setMode, QByteArray(1, char(mode)) + passwordBcd);
}

FrCommandStep modeExit()
{
    return step(Command::modeExit);
}

FrCommandStep readTableCell(quint8 table, quint8 row, quint8 field)
{
    return step(Command::readTableCell, FrCommandParams::readTableCell(table, row, field));
}

FrCommandStep writeTableCell(quint8 table, quint8 row, quint8 field, const QByteArray &value, bool zeroByteIfEmpty)
{
    return step(Command::writeTableCell, FrCommandParams::writeTableCell(table, row, field, value, zeroByteIfEmpty));
}

FrCommandStep setDate(const QDate &date)
{
    return step(Command::setDate, FrCommandParams::setDate(date));
}

FrCommandStep setTime(const QTime &time)
{
    return step(Command::setTime, FrCommandParams::setTime(time));
}

FrCommandStep setTimezone(int offsetHours)
{
    return step(Command::setTimezone, FrCommandParams::timezoneOffset(offsetHours));
}

FrCommandStep timezone()
{
    return step(Command::getTimezone);
}

FrCommandStep cashIn(const FixNumber &sum)
{
    return step(Command::cashIn, FrCommandParams::cashAmount(sum));
}

FrCommandStep cashOut(const FixNumber &sum)
{
    return step(Command::cashOut, FrCommandParams::cashAmount(sum));
}

FrCommandStep cashTotals()
{
    return step(Command::cashTotals);
}

FrCommandStep shiftTotals()
{
    return step(Command::shiftTotals);
}

FrCommandStep shiftOpen(const QString &comment)
{
    // The zero flags byte and the comment are joined as FrEncoded, so the comment's encoding
    // result stays in the step together with the byte in front of it.
    return step(Command::shiftOpen,
                FrEncoded::bytes(QByteArray(1, '\0')) + FrFieldCodec::cp866(comment, shiftCommentBytes));
}

FrCommandStep shiftClose()
{
    return step(Command::shiftClose);
}

FrCommandStep receiptOpen(quint8 receiptKind)
{
    // A zero flags byte, then the receipt kind as given, unchecked.
    return step(Command::receiptOpen, QByteArray(1, '\0') + QByteArray(1, char(receiptKind)));
}

FrCommandStep position(const QByteArray &name, const FixNumber &price, const FixNumber &quantity, quint8 discountForm,
                       const FixNumber &discount, quint8 discountKind, quint8 taxNumber, quint8 section,
                       const QByteArray &barcode)
{
    // Sale and cancellation share the same parameter layout; only the command code differs.
    return step(Command::position, FrCommandParams::position(name, price, quantity, discountForm, discount,
                                                             discountKind, taxNumber, section, barcode));
}

FrCommandStep positionCancel(const QByteArray &name, const FixNumber &price, const FixNumber &quantity,
                             quint8 discountForm, const FixNumber &discount, quint8 discountKind, quint8 taxNumber,
                             quint8 section, const QByteArray &barcode)
{
    return step(Command::positionCancel, FrCommandParams::position(name, price, quantity, discountForm, discount,
                                                                   discountKind, taxNumber, section, barcode));
}

FrCommandStep receiptPayment(const FixNumber &sum, int paymentType)
{
    return step(Command::receiptPayment, FrCommandParams::checkPayment(sum, paymentType));
}

FrCommandStep receiptClose(const FixNumber &sum, int paymentType)
{
    return step(Command::receiptClose, FrCommandParams::checkClose(sum, paymentType));
}

FrCommandStep receiptCancel()
{
    return step(Command::receiptCancel);
}

FrCommandStep reprintLast()
{
    return step(Command::reprintLast);
}

FrCommandStep writeRequisites(const QByteArray &block)
{
    // An empty record is what FrRequisite::build gives for a value it cannot write.
    if (block.isEmpty())
        return step(Command::writeRequisite,
                    FrEncoded::refused(QCoreApplication::translate("FrCommandsController", "Пустая запись реквизита")));
    // A non-empty block goes out byte for byte, with no further check.
    return step(Command::writeRequisite, block);
}

FrCommandStep readRequisite(quint16 tag)
{
    // The tag is little-endian, followed by one zero byte: tag 0x0421 goes out as 21 04 00.
    return step(Command::readRequisite, le16(tag) + QByteArray(1, '\0'));
}

FrCommandStep reportWithoutClearing(Report report)
{
    // The enum value (1, 4 or 9) is encoded as one BCD byte.
    return step(Command::reportWithoutClearing, FrCommandParams::reportWithoutClearing(int(report)));
}

FrCommandStep generalClearing()
{
    return step(Command::generalClearing);
}

FrCommandStep documentReport(int documentNumber)
{
    return step(Command::fdByNumberReport, FrCommandParams::documentNumber(documentNumber));
}

FrCommandStep documentTlvReport(int documentNumber)
{
    return step(Command::fdByNumberTlvReport, FrCommandParams::documentNumber(documentNumber));
}

FrCommandStep registrationReport()
{
    return step(Command::registrationReport);
}

FrCommandStep fnStatus()
{
    return fnRead(FnRead::status);
}

FrCommandStep fnNumber()
{
    return fnRead(FnRead::number);
}

FrCommandStep fnValidity()
{
    return fnRead(FnRead::validity);
}

FrCommandStep fnVersion()
{
    return fnRead(FnRead::version);
}

FrCommandStep fnOfdExchange()
{
    return fnRead(FnRead::ofdExchange);
}

FrCommandStep fnTicketReport(quint32 documentNumber)
{
    // The document number is little-endian, like the registration number and the tag below.
    return fnRead(FnRead::ticketReport, le32(documentNumber));
}

FrCommandStep fnUnsentReport()
{
    return fnRead(FnRead::unsentReport);
}

FrCommandStep fnRegistration()
{
    return fnRead(FnRead::registration);
}

FrCommandStep fnRegistration(quint32 registrationNumber)
{
    return fnRead(FnRead::registration, le32(registrationNumber));
}

FrCommandStep fnRegistrationParameter(quint16 tag)
{
    return fnRead(FnRead::registrationParameter, le16(tag));
}

FrCommandStep fnRegistrationParameter(quint8 registrationNumber, quint16 tag)
{
    // One byte holds the registration number, so here it is a quint8 rather than the quint32 of
    // fnRegistration.
    return fnRead(FnRead::registrationParameter, QByteArray(1, char(registrationNumber)) + le16(tag));
}

FrCommandStep fnActivation(bool preview)
{
    // A single byte: 0x01 asks for a preview, 0x00 for the real activation.
    return step(Command::fnActivation, QByteArray(1, preview ? '\x01' : '\x00'));
}

FrCommandStep fnCloseArchive()
{
    return step(Command::fnCloseArchive);
}

FrCommandStep setFactoryNumber(const QString &number)
{
    return step(Command::setFactoryNumber, FrCommandParams::factoryNumber(number));
}

FrCommandStep buildRegistrationReport(quint32 documentNumber)
{
    // Big-endian, unlike the fiscal-storage reads; the default 0 selects the registration just
    // made.
    return step(Command::buildRegistrationReport, be32(documentNumber));
}

} // namespace FrCommands
