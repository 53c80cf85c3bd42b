#ifndef FRFIELDCODEC_H
#define FRFIELDCODEC_H

#include "fixnumber.h"
#include "frencoded.h"

#include <QByteArray>
#include <QString>

class QTextCodec;

// The value forms of register table cells, requisites and command fields. Every encoder checks that the
// value fits its field exactly and otherwise refuses it with a reason: nothing is widened, cut, wrapped or
// replaced. A screen encodes its whole form with these before it sends anything, shows the first refusal
// (prefixed with the field's label) and sends nothing; the command-line client does the same and exits 2.
// The decoders never fail: an input they cannot read gives the value noted at each.
class FrFieldCodec
{
public:
    // Decimal places of the amounts the register takes: money in kopecks, quantities in thousandths.
    static constexpr int moneyDecimals = 2;
    static constexpr int quantityDecimals = 3;

    // Packed BCD in exactly `width` bytes (1..9), most significant byte first: 0 to 10^(2*width) - 1.
    static FrEncoded bcd(qint64 value, int width);
    // Packed BCD in as few bytes as the digits need and at most maxWidth; 0 gives no bytes at all.
    static FrEncoded bcdDigits(qint64 value, int maxWidth);
    // An amount rescaled to `decimals` places and written as packed BCD in exactly `width` bytes. Negative
    // amounts, amounts whose multiplier is not a power of ten, and amounts that would lose a digit in the
    // rescaling (1.005 as money) are refused.
    static FrEncoded amount(const FixNumber &value, int decimals, int width);
    // The raw integer of `value` at `decimals` places, or false when it cannot be had exactly.
    static bool scaledAmount(const FixNumber &value, int decimals, qint64 *scaled);
    // One byte within [min, max] (a subrange of 0..255).
    static FrEncoded byte(qint64 value, int min = 0, int max = 255);
    // An unsigned 16-bit number within [min, max] (a subrange of 0..65535), most significant byte first
    // (be16) or least significant byte first (le16).
    static FrEncoded be16(qint64 value, int min = 0, int max = 65535);
    static FrEncoded le16(qint64 value, int min = 0, int max = 65535);
    // Strict dotted IPv4: exactly four decimal numbers 0..255 joined by dots, without signs, blanks or leading
    // zeros ("10.0.0.1"; not "10.1", "010.0.0.1", " 10.0.0.1" or "0x0a.0.0.1"). The first number is the first
    // byte.
    static FrEncoded ipv4(const QString &text);
    // Text in the register's code page, at most maxBytes bytes (CP866 has one byte a character). Characters
    // CP866 cannot write are refused, not replaced, and so is every control character (textRefusal).
    static FrEncoded cp866(const QString &text, int maxBytes);
    // Why a text cannot go to the register whatever its length, or empty when it can: a C0 control character
    // (U+0000 to U+001F: a zero byte ends a text field on the register's side and cuts what is printed, a line
    // break or another control code would land in a fiscal document), or a character CP866 cannot write. Every
    // text of a command, a table cell or a requisite passes here before it is sent.
    static QString textRefusal(const QString &text);

    // Packed BCD of any length; no bytes give 0, a byte that is not two decimal digits (or more than 18
    // digits) gives -1.
    static qint64 fromBcd(const QByteArray &bytes);
    // -1 unless exactly two bytes.
    static int fromBe16(const QByteArray &bytes);
    // Empty unless exactly four bytes.
    static QString ipv4Text(const QByteArray &bytes);
    // The text of a CP866 cell or requisite; zero bytes that pad it on the right are dropped.
    static QString fromCp866(const QByteArray &bytes);

    // The register's text codec (never null: CP866 ships with Qt).
    static QTextCodec *cp866Codec();
};

#endif // FRFIELDCODEC_H
