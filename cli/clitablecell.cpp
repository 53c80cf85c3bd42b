/*
 * Parses a table cell address from command-line words, takes the value form options out of the
 * arguments, and converts a cell value between command-line text and bytes. parseCell reads table,
 * row and field as numbers 0-255. takeForm strips --hex, --text, --number and --width from the
 * option part of the arguments and checks that they fit together; Hex is the form when none is
 * given. encode turns a value into bytes in the chosen form, and describe turns bytes read back
 * into JSON and text in the same form.
 */
#include "clitablecell.h"

#include "src/protocol/frfieldcodec.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace CliTableCell {

namespace {

// A table text is sent whole in one write; the register refuses what does not fit its field.
constexpr int maxTextBytes = 200;
// Caps --width and the digits of a number: 9 bytes hold 18 BCD digits, and 18 decimal digits
// always fit a qint64.
constexpr int maxBcdBytes = 9;

// Accepts only 1 to 3 ASCII digits, so signs, spaces and other notations are refused; "256" or
// "999" pass the digit check but fail the final test, and "007" gives 7.
bool byteNumber(const QString &text, int *value)
{
    if (text.isEmpty() || text.size() > 3)
        return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    *value = text.toInt();
    return *value <= 255;
}

} // namespace

// Checks table, row and field in that order and stops at the first one that is missing or invalid,
// naming it in the error; words after the third are not looked at.
bool parseCell(const QStringList &args, FrTableCell *cell, QString *error)
{
    // Marked for translation here but translated only when an error is built.
    static const char *const names[] = {QT_TRANSLATE_NOOP("TessaroCli", "таблица"),
                                        QT_TRANSLATE_NOOP("TessaroCli", "ряд"),
                                        QT_TRANSLATE_NOOP("TessaroCli", "поле")};
    int values[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        if (i >= args.size()) {
            *error = QCoreApplication::translate("TessaroCli", "не задано: %1")
                         .arg(QCoreApplication::translate("TessaroCli", names[i]));
            return false;
        }
        if (!byteNumber(args.at(i), &values[i])) {
            *error = QCoreApplication::translate("TessaroCli", "%1: \"%2\" не является числом 0-255")
                         .arg(QCoreApplication::translate("TessaroCli", names[i]), args.at(i));
            return false;
        }
    }
    cell->table = quint8(values[0]);
    cell->row = quint8(values[1]);
    cell->field = quint8(values[2]);
    return true;
}

// Only words before optionsEnd are scanned; each recognized option is removed and optionsEnd
// shrinks with it, so the scan stays aligned. Other words are kept, but any other "--" word is an
// error. A repeated form such as "--hex --hex" also counts twice and is refused.
bool takeForm(QStringList &args, int optionsEnd, Form *form, int *width, QString *error)
{
    int forms = 0;
    *form = Form::Hex;
    *width = 0;
    for (int i = 0; i < qMin(int(args.size()), optionsEnd);) {
        const QString arg = args.at(i);
        if (arg == QLatin1String("--hex") || arg == QLatin1String("--text") || arg == QLatin1String("--number")) {
            *form = arg == QLatin1String("--hex")    ? Form::Hex
                    : arg == QLatin1String("--text") ? Form::Text
                                                     : Form::Number;
            ++forms;
            args.removeAt(i);
            --optionsEnd;
            continue;
        }
        if (arg == QLatin1String("--width")) {
            // A missing value gives an empty string and fails the single-digit test, so --width
            // must be followed by exactly one digit from 1 to 9.
            const QString value = args.value(i + 1);
            if (value.size() != 1 || value.at(0) < QLatin1Char('1') || value.at(0) > QLatin1Char('9')) {
                *error = QCoreApplication::translate("TessaroCli", "--width: число байтов от 1 до %1").arg(maxBcdBytes);
                return false;
            }
            *width = value.toInt();
            // The first removal drops "--width" and the second drops its value, which has then
            // moved to index i.
            args.removeAt(i);
            args.removeAt(i);
            optionsEnd -= 2;
            continue;
        }
        if (arg.startsWith(QLatin1String("--"))) {
            *error = QCoreApplication::translate("TessaroCli", "неизвестный параметр %1").arg(arg);
            return false;
        }
        ++i;
    }
    if (forms > 1) {
        *error = QCoreApplication::translate("TessaroCli", "задайте только одно из --hex, --text, --number");
        return false;
    }
    // A width of 0 means no --width was given.
    if (*width && *form != Form::Number) {
        *error = QCoreApplication::translate("TessaroCli", "--width действует только вместе с --number");
        return false;
    }
    return true;
}

FrEncoded encode(const QString &value, Form form, int width)
{
    switch (form) {
    case Form::Text:
        return FrFieldCodec::cp866(value, maxTextBytes);
    case Form::Hex: {
        // Digit-count parity is checked before the characters, and an empty value passes both
        // checks and yields no bytes.
        if (value.size() % 2)
            return FrEncoded::refused(
                QCoreApplication::translate("TessaroCli", "\"%1\": нечетное число шестнадцатеричных цифр").arg(value));
        static const QRegularExpression hexDigits(QRegularExpression::anchoredPattern(QStringLiteral("[0-9A-Fa-f]*")));
        if (!hexDigits.match(value).hasMatch())
            return FrEncoded::refused(
                QCoreApplication::translate("TessaroCli", "\"%1\" не является шестнадцатеричной записью").arg(value));
        return FrEncoded::bytes(QByteArray::fromHex(value.toLatin1()));
    }
    case Form::Number: {
        // At most two digits per BCD byte, i.e. 18, which also keeps toLongLong from overflowing.
        if (value.isEmpty() || value.size() > 2 * maxBcdBytes)
            return FrEncoded::refused(
                QCoreApplication::translate("TessaroCli", "\"%1\" не является неотрицательным целым числом")
                    .arg(value));
        for (QChar c : value)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return FrEncoded::refused(
                    QCoreApplication::translate("TessaroCli", "\"%1\" не является неотрицательным целым числом")
                        .arg(value));
        const qint64 number = value.toLongLong();
        // With --width the number is encoded into exactly that many bytes; otherwise bcdDigits is
        // called with maxBcdBytes as the limit.
        return width ? FrFieldCodec::bcd(number, width) : FrFieldCodec::bcdDigits(number, maxBcdBytes);
    }
    }
    // Reached only when form holds a value outside the enum.
    return FrEncoded::refused(QCoreApplication::translate("TessaroCli", "неизвестная форма значения"));
}

QJsonObject describe(const QByteArray &value, Form form, QString *text)
{
    const QString hex = QString::fromLatin1(value.toHex());
    // "hex" is always present, whatever the form, so the raw bytes can be seen even when "value"
    // is null.
    QJsonObject json{{QStringLiteral("hex"), hex}};
    switch (form) {
    case Form::Hex:
        json.insert(QStringLiteral("value"), hex);
        *text = hex;
        break;
    case Form::Text: {
        const QString decoded = FrFieldCodec::fromCp866(value);
        json.insert(QStringLiteral("value"), decoded);
        *text = decoded;
        break;
    }
    case Form::Number: {
        const qint64 number = FrFieldCodec::fromBcd(value);
        // fromBcd gives a negative number for bytes that are not valid BCD; the JSON value is then
        // null and the text shows the hex.
        if (number < 0) {
            json.insert(QStringLiteral("value"), QJsonValue::Null);
            *text = QCoreApplication::translate("TessaroCli", "не является числом BCD: %1").arg(hex);
        } else {
            // Exact as a JSON number up to 2^53; longer numbers stay text.
            if (number <= (qint64(1) << 53))
                json.insert(QStringLiteral("value"), double(number));
            else
                json.insert(QStringLiteral("value"), QString::number(number));
            *text = QString::number(number);
        }
        break;
    }
    }
    return json;
}

} // namespace CliTableCell
