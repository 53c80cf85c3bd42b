#ifndef FRCOMMANDS_H
#define FRCOMMANDS_H

#include "fixnumber.h"
#include "frcommandstep.h"
#include "frprotocol.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTime>

// The catalogue of the commands the program sends: one factory per command, returning the step with its
// parameters encoded and checked (a value its field cannot hold is refused there, see FrEncoded). Screens, the
// command-line client and the controller's builders take their commands from here and name no command code
// and build no parameter bytes themselves. A step carries no name or wait text until the caller gives it one
// (FrCommandStep::named(), waiting()).
namespace FrCommands {

// State and identification.
FrCommandStep state();
FrCommandStep deviceType();
// The software version (the register's own request code for it).
FrCommandStep version();
// The network addresses register (address, mask, gateway, DNS, MAC as the register uses them).
FrCommandStep networkAddresses();

// Modes. The mode password travels as the register expects it (FrCommandsController::modePasswordBcd()).
FrCommandStep setMode(quint8 mode, const QByteArray &passwordBcd);
FrCommandStep modeExit();

// Programming tables.
FrCommandStep readTableCell(quint8 table, quint8 row, quint8 field);
// zeroByteIfEmpty: an empty value goes out as one 0x00 byte (text cells), otherwise as nothing.
FrCommandStep writeTableCell(quint8 table, quint8 row, quint8 field, const QByteArray &value,
                             bool zeroByteIfEmpty = false);

// Clock and time zone.
FrCommandStep setDate(const QDate &date);
FrCommandStep setTime(const QTime &time);
FrCommandStep setTimezone(int offsetHours);
FrCommandStep timezone();

// Money in the drawer and the shift.
FrCommandStep cashIn(const FixNumber &sum);
FrCommandStep cashOut(const FixNumber &sum);
FrCommandStep cashTotals();
FrCommandStep shiftTotals();
// The comment is printed on the shift opening report (at most 255 bytes in the register's code page).
FrCommandStep shiftOpen(const QString &comment);
FrCommandStep shiftClose();

// Receipts.
FrCommandStep receiptOpen(quint8 receiptKind);
FrCommandStep position(const QByteArray &name, const FixNumber &price, const FixNumber &quantity, quint8 discountForm,
                       const FixNumber &discount, quint8 discountKind, quint8 taxNumber, quint8 section,
                       const QByteArray &barcode);
FrCommandStep positionCancel(const QByteArray &name, const FixNumber &price, const FixNumber &quantity,
                             quint8 discountForm, const FixNumber &discount, quint8 discountKind, quint8 taxNumber,
                             quint8 section, const QByteArray &barcode);
FrCommandStep receiptPayment(const FixNumber &sum, int paymentType);
// A sum of 0 closes with the remainder.
FrCommandStep receiptClose(const FixNumber &sum, int paymentType = 1);
FrCommandStep receiptCancel();
FrCommandStep reprintLast();
// A block of fiscal requisites, already laid out (FrRequisite).
FrCommandStep writeRequisites(const QByteArray &block);
FrCommandStep readRequisite(quint16 tag);

// Reports.
enum class Report : quint8 {
    xFull = 1,
    xShort = 4,
    currentCalculation = 9,
};
FrCommandStep reportWithoutClearing(Report report);
FrCommandStep generalClearing();
FrCommandStep documentReport(int documentNumber);
FrCommandStep documentTlvReport(int documentNumber);
FrCommandStep registrationReport();

// Fiscal storage.
FrCommandStep fnStatus();
FrCommandStep fnNumber();
FrCommandStep fnValidity();
FrCommandStep fnVersion();
FrCommandStep fnOfdExchange();
// The OFD ticket of a fiscal document.
FrCommandStep fnTicketReport(quint32 documentNumber);
FrCommandStep fnUnsentReport();
// The registration (or re-registration) with the given number; 0 and no number read the last one.
FrCommandStep fnRegistration();
FrCommandStep fnRegistration(quint32 registrationNumber);
// One parameter of the last registration, or of the registration with the given number.
FrCommandStep fnRegistrationParameter(quint16 tag);
FrCommandStep fnRegistrationParameter(quint8 registrationNumber, quint16 tag);
FrCommandStep fnActivation(bool preview);
FrCommandStep fnCloseArchive();

// Registration.
FrCommandStep setFactoryNumber(const QString &number);
// Builds the registration report of the given document (0: of the registration just made).
FrCommandStep buildRegistrationReport(quint32 documentNumber = 0);

} // namespace FrCommands

#endif // FRCOMMANDS_H
