#ifndef FRLOGMASK_H
#define FRLOGMASK_H

#include "frtablecell.h"

#include <QByteArray>

// Secrets travel to the register in the clear, but never into the log: the mode password of the
// mode-entry command, cashier passwords (table 3, field 1) and the modem password (table 17, row 3,
// field 1), and the values of those cells when the program reads them back. Everything that logs a
// buffer-layer message or an answer logs the masked copy instead.
namespace FrLogMask {

// The byte every secret byte is replaced by in the log.
inline constexpr char maskByte = '*';

// Whether the cell holds a secret (a cashier password or the modem password): its value is masked wherever it
// would be logged, traced or reported.
bool isSecretCell(const FrTableCell &cell);

// A copy of a buffer-layer message with the secret bytes of an Add frame replaced by maskByte; other
// messages come back unchanged.
QByteArray maskCommand(const QByteArray &message);

// Whether an Add message reads a secret cell.
bool readsSecretCell(const QByteArray &message);

// A copy of a received frame's data with the cell value masked when request (the Add message it answers)
// reads a secret cell; otherwise answer unchanged.
QByteArray maskAnswer(const QByteArray &request, const QByteArray &answer);

// A copy of the bytes of a received frame that failed a transport check, for a dump. Where such a frame is read
// nothing tells which request it answers, so whatever follows its buffer-layer header (status, the TID of an
// asynchronous result, the answer marker and error code) is masked, whichever command it answers.
QByteArray maskBrokenFrame(const QByteArray &bytes);

} // namespace FrLogMask

#endif // FRLOGMASK_H
