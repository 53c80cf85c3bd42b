#ifndef FRCOMMANDPARAMS_H
#define FRCOMMANDPARAMS_H

#include "fixnumber.h"
#include "frencoded.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTime>

// The parameter bytes of the register commands whose fields can be given a value they cannot hold. The
// controller's builders queue exactly these bytes and queue nothing when one is refused; a screen or the
// command-line client encodes the same way up front (or hands the result to an FrCommandStep) to refuse bad
// input before the first frame of an operation goes out.
class FrCommandParams
{
public:
    // Bytes of the amounts: the position's price and discount take 6, every other amount and the quantity 5.
    static constexpr int amountBytes = 5;
    static constexpr int positionAmountBytes = 6;
    static constexpr int positionNameBytes = 64;
    static constexpr int barcodeBytes = 16;

    // 0x64: day, month, year - 2000, one BCD byte each; the year must be 2000..2099.
    static FrEncoded setDate(const QDate &date);
    // 0x4B: hour, minute, second, one BCD byte each.
    static FrEncoded setTime(const QTime &time);
    // 0xD1: 0x00, the offset from UTC in hours as one BCD byte (0..99).
    static FrEncoded timezoneOffset(int offset);
    // 0x4A: flags, payment type (one BCD byte), the sum as money in 5 bytes. A sum of 0 closes with the
    // remainder; negative sums are refused.
    static FrEncoded checkClose(const FixNumber &summ, int payType);
    // 0x99: flags, payment type (one BCD byte), the sum as money in 5 bytes.
    static FrEncoded checkPayment(const FixNumber &summ, int type);
    // 0x49 and 0x4F: flags, the sum as money in 5 bytes.
    static FrEncoded cashAmount(const FixNumber &summ);
    // 0xE6 and 0xE7: flags, the name (64 bytes, cut or zero-filled), the price as money in 6 bytes, the
    // quantity with three decimals in 5 bytes, discount form, discount kind, the discount as money in 6 bytes,
    // tax number, section, the barcode (16 bytes, cut or zero-filled), 0x00.
    static FrEncoded position(const QByteArray &nameBa, const FixNumber &summ, const FixNumber &count,
                              quint8 discountType, const FixNumber &discountSumm, quint8 discountSummType,
                              quint8 fiscalNumber, quint8 section, const QByteArray &barcode);
    // 0x67: the report type, one BCD byte.
    static FrEncoded reportWithoutClearing(int reportType);
    // 0xAB and 0xB6: the document number, BCD of at least 2 bytes (a longer number takes more).
    static FrEncoded documentNumber(int number);
    // 0x61: the factory number, decimal digits only, BCD of at least 2 bytes.
    static FrEncoded factoryNumber(const QString &number);
    // 0x50: table, 0x00, row, field, then the value (one 0x00 byte for an empty value when asked to).
    static QByteArray writeTableCell(quint8 table, quint8 row, quint8 field, const QByteArray &value,
                                     bool zeroByteIfNullData);
    // 0x46: table, 0x00, row, field.
    static QByteArray readTableCell(quint8 table, quint8 row, quint8 field);
};

#endif // FRCOMMANDPARAMS_H
