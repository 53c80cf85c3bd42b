#ifndef FRLOGMASK_H
#define FRLOGMASK_H

#include <QByteArray>

// Secrets travel to the register in the clear, but never into the log: the mode password of the
// mode-entry command, cashier passwords (table 3, field 1) and the modem password (table 17, row 3,
// field 1). Everything that logs a buffer-layer message logs the masked copy instead.
namespace FrLogMask {

// The byte every secret byte is replaced by in the log.
inline constexpr char maskByte = '*';

// A copy of a buffer-layer message with the secret bytes of an Add frame replaced by maskByte; other
// messages come back unchanged.
QByteArray maskCommand(const QByteArray &message);

} // namespace FrLogMask

#endif // FRLOGMASK_H
