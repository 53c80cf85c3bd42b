/*
 * Builds the parameter bytes of register commands from typed values. Fields are encoded by
 * FrFieldCodec or FrCommandEncoding and joined with FrEncoded's +, in the byte order the command
 * takes. Values that can be out of range pass through named(), which puts the translated field
 * name in front of a refusal so the user sees which field was rejected. The table cell builders
 * return plain bytes because nothing in them is refused.
 */
#include "frcommandparams.h"

#include "frcommandencoding.h"
#include "frfieldcodec.h"

#include <QCoreApplication>

namespace {

// A single 0x00 byte; the builders below put it first, and position() also puts one last.
FrEncoded flags()
{
    return FrEncoded::bytes(QByteArray(1, '\0'));
}

FrEncoded bytes(std::initializer_list<quint8> list)
{
    QByteArray out;
    for (quint8 b : list)
        out.append(static_cast<char>(b));
    return FrEncoded::bytes(out);
}

// Names the field a refused value belongs to.
FrEncoded named(const QString &field, const FrEncoded &value)
{
    // A value that encoded passes unchanged; a refusal with text X for field "Сумма" becomes
    // "Сумма: X".
    if (value.isOk())
        return value;
    return FrEncoded::refused(field + QStringLiteral(": ") + value.error());
}

FrEncoded money(const QString &field, const FixNumber &value, int width)
{
    return named(field, FrFieldCodec::amount(value, FrFieldCodec::moneyDecimals, width));
}

} // namespace

FrEncoded FrCommandParams::setDate(const QDate &date)
{
    if (!date.isValid())
        return FrEncoded::refused(QCoreApplication::translate("FrCommandParams", "Некорректная дата"));
    // The year goes out as one BCD byte of year minus 2000, so only 2000–2099 fit; 2025 gives 25.
    // The order is day, month, year.
    if (date.year() < 2000 || date.year() > 2099)
        return FrEncoded::refused(
            QCoreApplication::translate("FrCommandParams", "Год %1 вне диапазона 2000–2099").arg(date.year()));
    return FrFieldCodec::bcd(date.day(), 1) + FrFieldCodec::bcd(date.month(), 1) +
           FrFieldCodec::bcd(date.year() - 2000, 1);
}

FrEncoded FrCommandParams::setTime(const QTime &time)
{
    if (!time.isValid())
        return FrEncoded::refused(QCoreApplication::translate("FrCommandParams", "Некорректное время"));
    // Hour, minute and second, one BCD byte each.
    return FrFieldCodec::bcd(time.hour(), 1) + FrFieldCodec::bcd(time.minute(), 1) +
           FrFieldCodec::bcd(time.second(), 1);
}

FrEncoded FrCommandParams::timezoneOffset(int offset)
{
    return flags() +
           named(QCoreApplication::translate("FrCommandParams", "Часовой пояс"), FrFieldCodec::bcd(offset, 1));
}

FrEncoded FrCommandParams::checkClose(const FixNumber &summ, int payType)
{
    // Order: flags, payment type as one BCD byte, then the amount in amountBytes.
    return flags() +
           named(QCoreApplication::translate("FrCommandParams", "Тип оплаты"), FrFieldCodec::bcd(payType, 1)) +
           money(QCoreApplication::translate("FrCommandParams", "Сумма"), summ, amountBytes);
}

FrEncoded FrCommandParams::checkPayment(const FixNumber &summ, int type)
{
    return flags() + named(QCoreApplication::translate("FrCommandParams", "Тип оплаты"), FrFieldCodec::bcd(type, 1)) +
           money(QCoreApplication::translate("FrCommandParams", "Сумма"), summ, amountBytes);
}

FrEncoded FrCommandParams::cashAmount(const FixNumber &summ)
{
    return flags() + money(QCoreApplication::translate("FrCommandParams", "Сумма"), summ, amountBytes);
}

FrEncoded FrCommandParams::position(const QByteArray &nameBa, const FixNumber &summ, const FixNumber &count,
                                    quint8 discountType, const FixNumber &discountSumm, quint8 discountSummType,
                                    quint8 fiscalNumber, quint8 section, const QByteArray &barcode)
{
    // Order: flags, name cut or zero-filled to positionNameBytes, price, quantity with
    // quantityDecimals in amountBytes, the discount sum type before the discount type, discount,
    // fiscal number, section, barcode cut or filled to barcodeBytes, closing flags.
    return flags() + FrEncoded::bytes(FrCommandEncoding::textField(nameBa, positionNameBytes)) +
           money(QCoreApplication::translate("FrCommandParams", "Цена"), summ, positionAmountBytes) +
           named(QCoreApplication::translate("FrCommandParams", "Количество"),
                 FrFieldCodec::amount(count, FrFieldCodec::quantityDecimals, amountBytes)) +
           bytes({discountSummType, discountType}) +
           money(QCoreApplication::translate("FrCommandParams", "Скидка"), discountSumm, positionAmountBytes) +
           bytes({fiscalNumber, section}) + FrEncoded::bytes(FrCommandEncoding::textField(barcode, barcodeBytes)) +
           flags();
}

FrEncoded FrCommandParams::reportWithoutClearing(int reportType)
{
    return named(QCoreApplication::translate("FrCommandParams", "Тип отчета"), FrFieldCodec::bcd(reportType, 1));
}

FrEncoded FrCommandParams::documentNumber(int number)
{
    if (number < 0)
        return FrEncoded::refused(
            QCoreApplication::translate("FrCommandParams", "Номер документа не может быть отрицательным: %1")
                .arg(number));
    // At least two BCD bytes: 42 gives 0x00 0x42, and 123456 takes three bytes.
    return FrEncoded::bytes(FrCommandEncoding::packedBcd(static_cast<quint64>(number), 2));
}

FrEncoded FrCommandParams::factoryNumber(const QString &number)
{
    // Digits only: a factory number can never be changed once set, so nothing else is read as some number.
    bool digits = !number.isEmpty();
    for (const QChar c : number)
        digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    // The digit loop already rejects any sign, space or other character; toUInt additionally fails
    // for digit strings too large for uint, and both cases are refused with the same text.
    bool ok = false;
    const uint value = number.toUInt(&ok, 10);
    if (!digits || !ok)
        return FrEncoded::refused(
            QCoreApplication::translate("FrCommandParams", "Заводской номер «%1» должен быть числом из цифр")
                .arg(number));
    return FrEncoded::bytes(FrCommandEncoding::packedBcd(value, 2));
}

QByteArray FrCommandParams::writeTableCell(quint8 table, quint8 row, quint8 field, const QByteArray &value,
                                           bool zeroByteIfNullData)
{
    // A write is the read address followed by the value; an empty value adds one 0x00 only when
    // zeroByteIfNullData is set, else nothing.
    QByteArray params = readTableCell(table, row, field);
    if (!value.isEmpty())
        params += value;
    else if (zeroByteIfNullData)
        params += '\0';
    return params;
}

QByteArray FrCommandParams::readTableCell(quint8 table, quint8 row, quint8 field)
{
    QByteArray params;
    params.append(static_cast<char>(table));
    // A 0x00 byte always sits between the table and the row.
    params.append('\0');
    params.append(static_cast<char>(row));
    params.append(static_cast<char>(field));
    return params;
}
