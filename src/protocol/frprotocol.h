#ifndef FRPROTOCOL_H
#define FRPROTOCOL_H

#include <QtGlobal>

// The words of the register protocol the program speaks: buffer-layer message kinds and statuses, the
// register's command codes and the error codes the program reacts to. Everything that writes or reads these
// bytes names them from here.
namespace FrProtocol {

// Frame and task identifiers run 1..222; 0xF0 carries the register's asynchronous messages.
constexpr quint8 maxIdentifier = 0xDE;
constexpr quint8 asyncFrameId = 0xF0;

// Buffer-layer message kinds (first byte of a frame the program sends).
namespace Message {
constexpr quint8 add = 0xC1;
constexpr quint8 ack = 0xC2;
constexpr quint8 req = 0xC3;
constexpr quint8 abort = 0xC4;
// Flags byte of every Add: the register answers with the result when it is ready.
constexpr quint8 addFlags = 0x02;
// Add layout: kind, flags, TID, two access-password bytes, command code, parameters.
constexpr int addTidAt = 2;
constexpr int addCommandCodeAt = 5;
constexpr int addParamsAt = 6;
} // namespace Message

// Statuses the register answers buffer-layer messages with, and the asynchronous result kinds.
namespace Status {
constexpr quint8 pending = 0xA1;
constexpr quint8 inProgress = 0xA2;
constexpr quint8 done = 0xA3;
constexpr quint8 failed = 0xA4;
constexpr quint8 acknowledged = 0xA5;
constexpr quint8 asyncDone = 0xA6;
constexpr quint8 asyncFailed = 0xA7;
constexpr quint8 bufferFull = 0xB1;
constexpr quint8 tidBusy = 0xB2;
constexpr quint8 tidUnknown = 0xB3;
constexpr quint8 badMessage = 0xB4;
} // namespace Status

// First byte of most command answers, followed by the error code; the state answer starts with 0x44.
constexpr quint8 answerMarker = 0x55;
constexpr quint8 stateAnswerMarker = 0x44;

// Register command codes.
namespace Command {
constexpr quint8 state = 0x3F;
constexpr quint8 readTableCell = 0x46;
constexpr quint8 modeExit = 0x48;
constexpr quint8 cashIn = 0x49;
constexpr quint8 receiptClose = 0x4A;
constexpr quint8 setTime = 0x4B;
constexpr quint8 cashTotals = 0x4D;
constexpr quint8 cashOut = 0x4F;
constexpr quint8 writeTableCell = 0x50;
constexpr quint8 setMode = 0x56;
constexpr quint8 shiftTotals = 0x58;
constexpr quint8 receiptCancel = 0x59;
constexpr quint8 shiftClose = 0x5A;
constexpr quint8 setFactoryNumber = 0x61;
constexpr quint8 setDate = 0x64;
constexpr quint8 reportWithoutClearing = 0x67;
constexpr quint8 generalClearing = 0x77;
constexpr quint8 registerRead = 0x91;
constexpr quint8 receiptOpen = 0x92;
constexpr quint8 reprintLast = 0x95;
constexpr quint8 receiptPayment = 0x99;
constexpr quint8 shiftOpen = 0x9A;
constexpr quint8 version = 0x9D;
constexpr quint8 fnRead = 0xA4;
constexpr quint8 deviceType = 0xA5;
constexpr quint8 fnActivation = 0xA6;
constexpr quint8 fnCloseArchive = 0xA7;
constexpr quint8 registrationReport = 0xA8;
constexpr quint8 fdByNumberReport = 0xAB;
constexpr quint8 fdByNumberTlvReport = 0xB6;
constexpr quint8 setTimezone = 0xD1;
constexpr quint8 getTimezone = 0xD2;
constexpr quint8 buildRegistrationReport = 0xDC;
constexpr quint8 position = 0xE6;
constexpr quint8 positionCancel = 0xE7;
constexpr quint8 writeRequisite = 0xE8;
constexpr quint8 readRequisite = 0xE9;
} // namespace Command

// The register's operating modes (the low nibble of the mode byte).
namespace Mode {
constexpr quint8 selection = 0;
constexpr quint8 registration = 1;
constexpr quint8 report = 2;       // reports without clearing ("статистика")
constexpr quint8 shiftClosing = 3; // Z report and general clearing
constexpr quint8 programming = 4;
constexpr quint8 factoryNumber = 5;
constexpr quint8 fnAccess = 6;
} // namespace Mode

// Register codes read with Command::registerRead.
namespace RegisterCode {
constexpr quint8 networkAddresses = 0x31;
} // namespace RegisterCode

// Sub-codes of Command::fnRead.
namespace FnRead {
constexpr quint8 status = 0x30;
constexpr quint8 number = 0x31;
constexpr quint8 validity = 0x32;
constexpr quint8 version = 0x33;
constexpr quint8 ofdExchange = 0x34;
constexpr quint8 ticketReport = 0x41;
constexpr quint8 unsentReport = 0x42;
constexpr quint8 registration = 0x43;
constexpr quint8 registrationParameter = 0x44;
} // namespace FnRead

// Register error codes the program acts on (beyond showing their text).
namespace Error {
constexpr quint8 none = 0x00;
constexpr quint8 wrongMode = 0x66;
constexpr quint8 paperOut = 0x67;
constexpr quint8 printerLink = 0x68;
constexpr quint8 printerMechanism = 0x69;
constexpr quint8 wrongPassword = 0x8C;
constexpr quint8 receiptClosed = 0x9A;
constexpr quint8 receiptOpen = 0x9B;
constexpr quint8 shiftOpen = 0x9C;
constexpr quint8 factoryNumberSet = 0x9E;
// Tax on the last operation impossible: the receipt close answers it when the receipt's tax system is not one
// of those the register was registered with.
constexpr quint8 taxImpossible = 0xE0;
} // namespace Error

} // namespace FrProtocol

#endif // FRPROTOCOL_H
