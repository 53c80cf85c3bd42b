/*
 * Masks secrets in logged frames by copying the bytes and overwriting everything from a computed
 * index with maskByte. Add frames are recognised by their first byte and command code, secret
 * cells by table, row and field at fixed offsets after the command code.
 */
#include "frlogmask.h"

#include "frprotocol.h"

namespace {

using namespace FrProtocol;

// Out-of-range reads give 0, so a short frame is read as padded with zeros rather than overrun.
quint8 byteAt(const QByteArray &ba, int i)
{
    return i < ba.size() ? static_cast<quint8>(ba.at(i)) : 0;
}

// A cell read or write carries table, 0x00, row, field right after the command code.
bool namesSecretCell(const QByteArray &message)
{
    // A frame too short to hold all four cell bytes names no secret cell.
    if (message.size() < Message::addParamsAt + 4)
        return false;
    return FrLogMask::isSecretCell(FrTableCell{byteAt(message, Message::addParamsAt),
                                               byteAt(message, Message::addParamsAt + 2),
                                               byteAt(message, Message::addParamsAt + 3)});
}

// A first index at or past the end returns an unchanged copy.
QByteArray maskFrom(const QByteArray &message, int first)
{
    QByteArray out = message;
    for (int i = first; i < out.size(); ++i)
        out[i] = FrLogMask::maskByte;
    return out;
}

} // namespace

namespace FrLogMask {

bool isSecretCell(const FrTableCell &cell)
{
    // Any row of table 3 counts; table 17 only in row 3.
    if (cell.table == 3 && cell.field == 1)
        return true;                                             // cashier password
    return cell.table == 17 && cell.row == 3 && cell.field == 1; // modem password
}

QByteArray maskCommand(const QByteArray &message)
{
    if (message.size() <= Message::addCommandCodeAt || byteAt(message, 0) != Message::add)
        return message;
    switch (byteAt(message, Message::addCommandCodeAt)) {
    // The mode byte stays readable; everything after it is masked, whatever its length.
    case Command::setMode:
        // Mode byte, then the password.
        return maskFrom(message, Message::addParamsAt + 1);
    case Command::writeTableCell:
        return namesSecretCell(message) ? maskFrom(message, Message::addParamsAt + 4) : message;
    default:
        return message;
    }
}

bool readsSecretCell(const QByteArray &message)
{
    return message.size() > Message::addCommandCodeAt && byteAt(message, 0) == Message::add &&
           byteAt(message, Message::addCommandCodeAt) == Command::readTableCell && namesSecretCell(message);
}

QByteArray maskAnswer(const QByteArray &request, const QByteArray &answer)
{
    if (!readsSecretCell(request))
        return answer;
    // The cell's value follows the answer marker and the error code, wherever the buffer layer put them.
    const int marker = answer.indexOf(char(answerMarker));
    if (marker < 0)
        return answer;
    // Skips the marker and the error code byte: a marker at index 2 leaves bytes 0 to 3 and masks
    // from 4.
    return maskFrom(answer, marker + 2);
}

QByteArray maskBrokenFrame(const QByteArray &bytes)
{
    const quint8 status = byteAt(bytes, 0);
    // Async results keep their TID byte after the status; the marker and error code are then kept
    // when present, so an asyncDone frame with its marker at index 2 is masked from index 4.
    int kept = (status == Status::asyncDone || status == Status::asyncFailed) ? 2 : 1;
    if (byteAt(bytes, kept) == answerMarker && kept < bytes.size())
        kept += 2;
    return maskFrom(bytes, kept);
}

} // namespace FrLogMask
