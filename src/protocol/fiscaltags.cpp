/*
 * Holds a table of the fiscal tags this program writes and turns typed values into FrRequisite
 * objects checked against that table. Each entry gives the tag's number, translatable name, value
 * type, byte limit, padding, the documents it belongs to and its enclosing structure tag. Every
 * encoder first looks its tag up through expect, which also checks the value type, then validates
 * and encodes the value. A refusal returns false and writes a message that starts with the tag's
 * label, and out is left unchanged. The reverse functions read stored values back for display, and
 * the tables are function-local statics built on first use.
 */
#include "fiscaltags.h"

#include "frfieldcodec.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QRegularExpression>
#include <QTextCodec>
#include <QtEndian>

#include <limits>

namespace FiscalTags {

namespace {

// Shorthand for tags that belong to both registration and re-registration documents.
constexpr int reg = Registration | ReRegistration;

// Uses the FiscalTags context, the same context the QT_TRANSLATE_NOOP entries in the tables are
// marked with, so the stored source strings find their translations.
QString translated(const char *source)
{
    return QCoreApplication::translate("FiscalTags", source);
}

// Always returns false, so a caller can return its result directly; a null error pointer just
// drops the message, and for an unknown tag the label is the bare number.
bool refuse(quint16 tag, const QString &why, QString *error)
{
    if (error)
        *error = label(tag) + QStringLiteral(": ") + why;
    return false;
}

// The tag must be known and of the type the caller encodes.
const Tag *expect(quint16 number, Type type, QString *error)
{
    const Tag *tag = find(number);
    if (!tag) {
        refuse(number, QCoreApplication::translate("FiscalTags", "реквизит неизвестен"), error);
        return nullptr;
    }
    // A Flags tag holds one byte, so byte() may also write Flags tags such as 1055 or 1057; every
    // other mismatch between the tag's type and the requested type is refused.
    if (tag->type != type && !(type == Type::Byte && tag->type == Type::Flags)) {
        refuse(number, QCoreApplication::translate("FiscalTags", "неверный тип значения"), error);
        return nullptr;
    }
    return tag;
}

} // namespace

// The parent column names the Structure tag that encloses an entry, with 0 for a top-level tag;
// find, structure and the display functions all read from this one list.
const QList<Tag> &all()
{
    // Edition 1.05 with the additions of 1.1 and 1.2; lengths are the format's maxima of the value in bytes.
    static const QList<Tag> tags{
        {1001, QT_TRANSLATE_NOOP("FiscalTags", "Признак автоматического режима"), Type::Byte, 1, Padding::None, reg, 0},
        {1002, QT_TRANSLATE_NOOP("FiscalTags", "Признак автономного режима"), Type::Byte, 1, Padding::None, reg, 0},
        {1005, QT_TRANSLATE_NOOP("FiscalTags", "Адрес оператора перевода"), Type::String, 256, Padding::None, Position,
         1223},
        {1008, QT_TRANSLATE_NOOP("FiscalTags", "Телефон или электронный адрес покупателя"), Type::String, 64,
         Padding::None, Receipt | Correction, 0},
        {1009, QT_TRANSLATE_NOOP("FiscalTags", "Адрес расчетов"), Type::String, 256, Padding::None, reg, 0},
        {1016, QT_TRANSLATE_NOOP("FiscalTags", "ИНН оператора перевода"), Type::String, 12, Padding::Inn, Position,
         1223},
        {1017, QT_TRANSLATE_NOOP("FiscalTags", "ИНН ОФД"), Type::String, 12, Padding::Inn, reg, 0},
        {1018, QT_TRANSLATE_NOOP("FiscalTags", "ИНН пользователя"), Type::String, 12, Padding::Inn, reg, 0},
        {1020, QT_TRANSLATE_NOOP("FiscalTags", "Сумма расчета, указанного в чеке (БСО)"), Type::VarNumber, 6,
         Padding::None, Receipt | Correction, 0},
        {1026, QT_TRANSLATE_NOOP("FiscalTags", "Наименование оператора перевода"), Type::String, 64, Padding::None,
         Position, 1223},
        // At most 20 characters as typed; it belongs to automatic mode (1001) only.
        {1036, QT_TRANSLATE_NOOP("FiscalTags", "Номер автомата"), Type::String, 20, Padding::None, reg, 0},
        // A string of fixed length 20: the 16 digits are followed by four spaces.
        {1037, QT_TRANSLATE_NOOP("FiscalTags", "Регистрационный номер ККТ"), Type::String, 20, Padding::SpacesTo20, reg,
         0},
        {1044, QT_TRANSLATE_NOOP("FiscalTags", "Операция платежного агента"), Type::String, 24, Padding::None, Position,
         1223},
        {1046, QT_TRANSLATE_NOOP("FiscalTags", "Наименование ОФД"), Type::String, 256, Padding::None, reg, 0},
        {1048, QT_TRANSLATE_NOOP("FiscalTags", "Наименование пользователя"), Type::String, 256, Padding::None, reg, 0},
        {1055, QT_TRANSLATE_NOOP("FiscalTags", "Применяемая система налогообложения"), Type::Flags, 1, Padding::None,
         Receipt | Correction, 0},
        {1056, QT_TRANSLATE_NOOP("FiscalTags", "Признак шифрования"), Type::Byte, 1, Padding::None, reg, 0},
        {1057, QT_TRANSLATE_NOOP("FiscalTags", "Признак агента"), Type::Flags, 1, Padding::None, reg, 0},
        {1060, QT_TRANSLATE_NOOP("FiscalTags", "Адрес сайта ФНС"), Type::String, 256, Padding::None, reg, 0},
        {1062, QT_TRANSLATE_NOOP("FiscalTags", "Системы налогообложения"), Type::Flags, 1, Padding::None, reg, 0},
        {1073, QT_TRANSLATE_NOOP("FiscalTags", "Телефон платежного агента"), Type::String, 19, Padding::None, Position,
         1223},
        {1074, QT_TRANSLATE_NOOP("FiscalTags", "Телефон оператора по приему платежей"), Type::String, 19, Padding::None,
         Position, 1223},
        {1075, QT_TRANSLATE_NOOP("FiscalTags", "Телефон оператора перевода"), Type::String, 19, Padding::None, Position,
         1223},
        {1084, QT_TRANSLATE_NOOP("FiscalTags", "Дополнительный реквизит пользователя"), Type::Structure, 320,
         Padding::None, Receipt | Correction, 0},
        {1085, QT_TRANSLATE_NOOP("FiscalTags", "Наименование дополнительного реквизита пользователя"), Type::String, 64,
         Padding::None, Receipt | Correction, 1084},
        {1086, QT_TRANSLATE_NOOP("FiscalTags", "Значение дополнительного реквизита пользователя"), Type::String, 256,
         Padding::None, Receipt | Correction, 1084},
        {1101, QT_TRANSLATE_NOOP("FiscalTags", "Код причины перерегистрации"), Type::Byte, 1, Padding::None,
         ReRegistration, 0},
        {1108, QT_TRANSLATE_NOOP("FiscalTags", "Признак ККТ для расчетов только в Интернет"), Type::Byte, 1,
         Padding::None, reg, 0},
        {1109, QT_TRANSLATE_NOOP("FiscalTags", "Признак расчетов за услуги"), Type::Byte, 1, Padding::None, reg, 0},
        {1110, QT_TRANSLATE_NOOP("FiscalTags", "Признак АС БСО"), Type::Byte, 1, Padding::None, reg, 0},
        {1117, QT_TRANSLATE_NOOP("FiscalTags", "Адрес электронной почты отправителя чека"), Type::String, 64,
         Padding::None, reg, 0},
        {1126, QT_TRANSLATE_NOOP("FiscalTags", "Признак проведения лотереи"), Type::Byte, 1, Padding::None, reg, 0},
        {1171, QT_TRANSLATE_NOOP("FiscalTags", "Телефон поставщика"), Type::String, 19, Padding::None, Position, 1224},
        {1173, QT_TRANSLATE_NOOP("FiscalTags", "Тип коррекции"), Type::Byte, 1, Padding::None, Correction, 0},
        {1174, QT_TRANSLATE_NOOP("FiscalTags", "Основание для коррекции"), Type::Structure, 292, Padding::None,
         Correction, 0},
        {1177, QT_TRANSLATE_NOOP("FiscalTags", "Описание коррекции"), Type::String, 256, Padding::None, Correction,
         1174},
        {1178, QT_TRANSLATE_NOOP("FiscalTags", "Дата документа основания для коррекции"), Type::UnixTime, 4,
         Padding::None, Correction, 1174},
        {1179, QT_TRANSLATE_NOOP("FiscalTags", "Номер документа основания для коррекции"), Type::String, 32,
         Padding::None, Correction, 1174},
        {1187, QT_TRANSLATE_NOOP("FiscalTags", "Место расчетов"), Type::String, 256, Padding::None, reg, 0},
        {1191, QT_TRANSLATE_NOOP("FiscalTags", "Дополнительный реквизит предмета расчета"), Type::String, 64,
         Padding::None, Position, 0},
        {1192, QT_TRANSLATE_NOOP("FiscalTags", "Дополнительный реквизит чека (БСО)"), Type::String, 16, Padding::None,
         Receipt | Correction, 0},
        {1193, QT_TRANSLATE_NOOP("FiscalTags", "Признак проведения азартных игр"), Type::Byte, 1, Padding::None, reg,
         0},
        {1197, QT_TRANSLATE_NOOP("FiscalTags", "Единица измерения предмета расчета"), Type::String, 16, Padding::None,
         Position, 0},
        {1205, QT_TRANSLATE_NOOP("FiscalTags", "Коды причин изменения сведений о ККТ"), Type::UInt32, 4, Padding::None,
         ReRegistration, 0},
        {1207, QT_TRANSLATE_NOOP("FiscalTags", "Признак торговли подакцизными товарами"), Type::Byte, 1, Padding::None,
         reg, 0},
        {1212, QT_TRANSLATE_NOOP("FiscalTags", "Признак предмета расчета"), Type::Byte, 1, Padding::None, Position, 0},
        {1214, QT_TRANSLATE_NOOP("FiscalTags", "Признак способа расчета"), Type::Byte, 1, Padding::None, Position, 0},
        {1222, QT_TRANSLATE_NOOP("FiscalTags", "Признак агента по предмету расчета"), Type::Flags, 1, Padding::None,
         Position, 0},
        {1223, QT_TRANSLATE_NOOP("FiscalTags", "Данные агента"), Type::Structure, 512, Padding::None, Position, 0},
        {1224, QT_TRANSLATE_NOOP("FiscalTags", "Данные поставщика"), Type::Structure, 512, Padding::None, Position, 0},
        {1225, QT_TRANSLATE_NOOP("FiscalTags", "Наименование поставщика"), Type::String, 256, Padding::None, Position,
         1224},
        {1226, QT_TRANSLATE_NOOP("FiscalTags", "ИНН поставщика"), Type::String, 12, Padding::Inn, Position, 0},
        // The register's own: the supplier's payment parameters, "caption\tvalue" lines.
        {3005, QT_TRANSLATE_NOOP("FiscalTags", "Платежные реквизиты поставщика"), Type::String,
         FrRequisite::maxValueBytes, Padding::None, Position, 0},
    };
    return tags;
}

const Tag *find(quint16 number)
{
    // A linear search in table order, so a duplicated number would always return its first entry;
    // the pointer refers into the static list and stays valid for the life of the program.
    for (const Tag &tag : all()) {
        if (tag.number == number)
            return &tag;
    }
    return nullptr;
}

QString name(quint16 number)
{
    const Tag *tag = find(number);
    // An unknown tag falls back to its number as text, so there is always something to show.
    return tag ? translated(tag->name) : QString::number(number);
}

QString label(quint16 number)
{
    const Tag *tag = find(number);
    // For 1008 this gives the translated name followed by " (1008)"; an unknown tag gives just its
    // number, so refusal messages keep the number either way.
    return tag ? QStringLiteral("%1 (%2)").arg(translated(tag->name)).arg(number) : QString::number(number);
}

int maxLength(quint16 number)
{
    const Tag *tag = find(number);
    // The table's limit is capped by the largest value FrRequisite allows, and an unknown tag gets
    // that cap; for 3005 both limits are the same constant.
    return tag ? qMin(tag->maxLength, FrRequisite::maxValueBytes) : FrRequisite::maxValueBytes;
}

// The register's own supplier parameters are "caption\tvalue" lines: the tab and the line break are its separators,
// so only what they separate is held to the rule that no control character reaches the register.
bool supplierParameters(const QString &value, FrRequisite *out, QString *error)
{
    QByteArray bytes;
    // Each piece between separators is encoded on its own, so the codec never sees a tab or line
    // break. Only the rest of each piece is checked.
    const QStringList lines = value.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList parts = lines.at(i).split(QLatin1Char('\t'));
        for (int j = 0; j < parts.size(); ++j) {
            // Each piece may use the whole cap here, because only the joined result is measured
            // against the tag's limit below.
            const FrEncoded encoded = FrFieldCodec::cp866(parts.at(j), FrRequisite::maxValueBytes);
            if (!encoded.isOk())
                return refuse(supplierParametersTag, encoded.error(), error);
            if (j > 0)
                bytes.append('\t');
            bytes.append(encoded.data());
        }
        // Separators are added only between lines, so "a\tb\nc" becomes encoded a, tab, encoded b,
        // line break, encoded c, with no trailing line break.
        if (i + 1 < lines.size())
            bytes.append('\n');
    }
    // The limit is checked on the joined bytes, tabs and line breaks included.
    if (bytes.size() > maxLength(supplierParametersTag))
        return refuse(supplierParametersTag,
                      QCoreApplication::translate("FiscalTags", "не более %1 символов (введено %2)")
                          .arg(maxLength(supplierParametersTag))
                          .arg(value.size()),
                      error);
    *out = FrRequisite(supplierParametersTag, bytes);
    return true;
}

bool text(quint16 number, const QString &value, FrRequisite *out, QString *error)
{
    // Checks that the tag exists and is a String tag before anything about the value.
    const Tag *tag = expect(number, Type::String, error);
    if (!tag)
        return false;
    // Blanks around a text say nothing, and a text of blanks alone is no value at all.
    const QString trimmed = value.trimmed();
    if (trimmed.isEmpty())
        return refuse(number, QCoreApplication::translate("FiscalTags", "не заполнено"), error);
    // For the buyer contact tag, the trimmed text must match one of the two forms that
    // isPhoneOrEmail accepts.
    if (number == buyerContactTag && !isPhoneOrEmail(trimmed))
        return refuse(number,
                      QCoreApplication::translate("FiscalTags",
                                                  "нужен номер телефона в виде +79001234567 или адрес электронной "
                                                  "почты"),
                      error);
    // Supplier parameters skip the padding and the single codec call below, because their
    // separators need to be encoded piece by piece.
    if (number == supplierParametersTag)
        return supplierParameters(trimmed, out, error);
    QString padded = trimmed;
    // Only a 10-character INN is widened with two spaces to the 12-byte width, so "7701234567"
    // becomes "7701234567  "; text of any other length is passed as it is.
    if (tag->padding == Padding::Inn && trimmed.size() == 10)
        padded += QStringLiteral("  ");
    else if (tag->padding == Padding::SpacesTo20)
        padded = trimmed.leftJustified(20, QLatin1Char(' '));
    const FrEncoded encoded = FrFieldCodec::cp866(padded, maxLength(number));
    if (!encoded.isOk()) {
        // When the codec finds nothing wrong with the text itself, the failure is taken to be its
        // length, and the message gives the limit and the trimmed input's length. Otherwise the
        // codec's own reason is shown.
        if (FrFieldCodec::textRefusal(padded).isEmpty())
            return refuse(number,
                          QCoreApplication::translate("FiscalTags", "не более %1 символов (введено %2)")
                              .arg(maxLength(number))
                              .arg(trimmed.size()),
                          error);
        return refuse(number, encoded.error(), error);
    }
    *out = FrRequisite(number, encoded.data());
    return true;
}

bool isPhoneOrEmail(const QString &text)
{
    // The format's forms: a subscriber number "+{digits}", an address "{chars}@{chars}".
    static const QRegularExpression phone(QStringLiteral("^\\+[0-9]+$"));
    // Needs exactly one @ with at least one character that is neither blank nor @ on each side,
    // and there is no check for a domain dot. The phone form allows only a leading plus followed
    // by digits, so spaces or dashes fail.
    static const QRegularExpression email(QStringLiteral("^[^@\\s]+@[^@\\s]+$"));
    return phone.match(text).hasMatch() || email.match(text).hasMatch();
}

bool byte(quint16 number, qint64 value, FrRequisite *out, QString *error)
{
    if (!expect(number, Type::Byte, error))
        return false;
    // Values outside one unsigned byte are refused rather than wrapped; this also covers Flags
    // tags, since expect admits them here.
    if (value < 0 || value > 255)
        return refuse(number, QCoreApplication::translate("FiscalTags", "недопустимое значение %1").arg(value), error);
    *out = FrRequisite(number, QByteArray(1, char(value)));
    return true;
}

bool uint32(quint16 number, quint32 value, FrRequisite *out, QString *error)
{
    if (!expect(number, Type::UInt32, error))
        return false;
    QByteArray bytes(4, '\0');
    // Stored least significant byte first: 0x00000102 becomes 02 01 00 00.
    qToLittleEndian<quint32>(value, bytes.data());
    *out = FrRequisite(number, bytes);
    return true;
}

bool unixTime(quint16 number, const QDate &date, FrRequisite *out, QString *error)
{
    if (!expect(number, Type::UnixTime, error))
        return false;
    // A date is its midnight in UTC.
    const qint64 seconds = QDateTime(date, QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
    // The range keeps the count within an unsigned 32-bit value, so dates before 1970 are refused.
    // For example, 2020-01-01 becomes 1577836800 and is stored little-endian.
    if (!date.isValid() || seconds < 0 || seconds > 0xFFFFFFFFLL)
        return refuse(number, QCoreApplication::translate("FiscalTags", "недопустимая дата"), error);
    QByteArray bytes(4, '\0');
    qToLittleEndian<quint32>(quint32(seconds), bytes.data());
    *out = FrRequisite(number, bytes);
    return true;
}

bool structure(quint16 number, const QList<FrRequisite> &parts, FrRequisite *out, QString *error)
{
    if (!expect(number, Type::Structure, error))
        return false;
    // An empty structure is refused as unfilled, like an empty text.
    if (parts.isEmpty())
        return refuse(number, QCoreApplication::translate("FiscalTags", "не заполнено"), error);
    QByteArray value;
    for (const FrRequisite &part : parts) {
        // Each part's tag must list this structure as its parent in the table, for example 1085
        // and 1086 inside 1084. An unknown tag or a tag from another structure is refused under
        // the structure's label.
        const Tag *inner = find(part.tag());
        if (!inner || inner->parent != number)
            return refuse(
                number, QCoreApplication::translate("FiscalTags", "реквизит %1 не входит в его состав").arg(part.tag()),
                error);
        if (part.value().isEmpty())
            return refuse(part.tag(), QCoreApplication::translate("FiscalTags", "не заполнено"), error);
        // A part that already carries its own error is refused with that message, under the part's
        // label.
        if (!part.error().isEmpty())
            return refuse(part.tag(), part.error(), error);
        // Parts are appended in the order given, each built through FrRequisite::build; the code
        // neither reorders them nor refuses a repeated tag.
        value += FrRequisite::build(part.tag(), part.value(), true);
    }
    // The limit applies to the concatenated built parts, not to each part's value alone.
    if (value.size() > maxLength(number))
        return refuse(number,
                      QCoreApplication::translate("FiscalTags", "вместе длиннее %1 байт (%2)")
                          .arg(maxLength(number))
                          .arg(value.size()),
                      error);
    *out = FrRequisite(number, value);
    return true;
}

QByteArray varNumber(quint64 value, int maxBytes)
{
    QByteArray bytes;
    do {
        // Least significant byte first with no high zero bytes, but always at least one byte: 0
        // gives 00 and 1000 gives E8 03.
        bytes.append(char(value & 0xFF));
        value >>= 8;
    } while (value != 0);
    // A result longer than maxBytes comes back empty, so an empty array signals overflow to the
    // caller.
    return bytes.size() <= maxBytes ? bytes : QByteArray();
}

qint64 fromVarNumber(const QByteArray &bytes)
{
    // The reverse of varNumber: the last byte is the most significant, and an empty array gives 0.
    // More than 8 bytes, or a value above qint64's maximum, gives -1, which doubles as the error
    // mark.
    if (bytes.size() > 8)
        return -1;
    quint64 value = 0;
    for (int i = bytes.size() - 1; i >= 0; --i)
        value = (value << 8) | quint8(bytes.at(i));
    return value > quint64(std::numeric_limits<qint64>::max()) ? -1 : qint64(value);
}

QString textValue(const FrRequisite &requisite)
{
    const Tag *tag = find(requisite.tag());
    const QString text = FrFieldCodec::fromCp866(requisite.value());
    // Strips again the spaces that text() added for INN and the 20-character registration number;
    // strings without padding are returned exactly as stored.
    if (tag && tag->padding != Padding::None)
        return text.trimmed();
    return text;
}

QString displayValue(const FrRequisite &requisite)
{
    const Tag *tag = find(requisite.tag());
    const QByteArray value = requisite.value();
    // An unknown tag has no type to go by, so its raw bytes are shown as space-separated hex.
    if (!tag)
        return QString::fromLatin1(value.toHex(' '));
    switch (tag->type) {
    case Type::String:
        return textValue(requisite);
    case Type::Byte:
    case Type::Flags:
        // A value of the wrong length falls back to raw hex instead of being read as a number.
        return value.size() == 1 ? QString::number(quint8(value.at(0))) : QString::fromLatin1(value.toHex(' '));
    case Type::UInt32:
        return value.size() == 4 ? QString::number(qFromLittleEndian<quint32>(value.constData()))
                                 : QString::fromLatin1(value.toHex(' '));
    case Type::VarNumber:
        // A value longer than 8 bytes or above qint64's range shows as -1.
        return QString::number(fromVarNumber(value));
    case Type::UnixTime:
        // Read as seconds since 1970 in UTC and shown in ISO 8601, so a value written by unixTime
        // shows its date at midnight.
        return value.size() == 4 ? QDateTime::fromSecsSinceEpoch(qFromLittleEndian<quint32>(value.constData()), Qt::UTC)
                                       .toString(Qt::ISODate)
                                 : QString::fromLatin1(value.toHex(' '));
    case Type::Structure:
        return QString::fromLatin1(value.toHex(' '));
    }
    // Reached only if the type holds a value outside the cases handled above.
    return QString();
}

const QList<ChangeReason> &changeReasons()
{
    // The table of codes of the reasons for changing the data of the register (1.05 with the bits 1.1 and 1.2
    // added), as two public restatements of the format give it alike: the tag and enumeration tables of the
    // Rust restatement of the format (bitflags KktInfoUpdateReasons, 0x1 to 0x200000 and 0x80000000) and the
    // reason table of the Java fiscal-storage library rs.fncore (KKMInfoEx2FiscalReason.FiscalReasonExtE,
    // codes 1 to 22 and 32 for bits 0 to 21 and 31). Where they word a reason at length, the short wording is
    // ours.
    static const QList<ChangeReason> reasons{
        {0, QT_TRANSLATE_NOOP("FiscalTags", "Замена фискального накопителя")},
        {1, QT_TRANSLATE_NOOP("FiscalTags", "Замена оператора фискальных данных")},
        {2, QT_TRANSLATE_NOOP("FiscalTags", "Изменение наименования пользователя")},
        {3, QT_TRANSLATE_NOOP("FiscalTags", "Изменение адреса и (или) места расчетов")},
        {4, QT_TRANSLATE_NOOP("FiscalTags", "Перевод из автономного режима в режим передачи данных")},
        {5, QT_TRANSLATE_NOOP("FiscalTags", "Перевод из режима передачи данных в автономный режим")},
        {6, QT_TRANSLATE_NOOP("FiscalTags", "Изменение версии модели ККТ")},
        {7, QT_TRANSLATE_NOOP("FiscalTags", "Изменение перечня систем налогообложения")},
        {8, QT_TRANSLATE_NOOP("FiscalTags", "Изменение номера автомата")},
        {9, QT_TRANSLATE_NOOP("FiscalTags", "Перевод из автоматического режима в неавтоматический")},
        {10, QT_TRANSLATE_NOOP("FiscalTags", "Перевод из неавтоматического режима в автоматический")},
        {11, QT_TRANSLATE_NOOP("FiscalTags", "Перевод в режим, позволяющий формировать БСО")},
        {12, QT_TRANSLATE_NOOP("FiscalTags", "Перевод в режим, не позволяющий формировать БСО")},
        {13, QT_TRANSLATE_NOOP("FiscalTags", "Перевод из режима расчетов в сети Интернет в режим печати чеков")},
        {14, QT_TRANSLATE_NOOP("FiscalTags", "Перевод в режим расчетов в сети Интернет")},
        {15, QT_TRANSLATE_NOOP("FiscalTags", "Перевод в режим, не позволяющий оказывать услуги платежного агента")},
        {16, QT_TRANSLATE_NOOP("FiscalTags", "Перевод в режим, позволяющий оказывать услуги платежного агента")},
        {17, QT_TRANSLATE_NOOP("FiscalTags", "Прекращение проведения азартных игр")},
        {18, QT_TRANSLATE_NOOP("FiscalTags", "Начало проведения азартных игр")},
        {19, QT_TRANSLATE_NOOP("FiscalTags", "Прекращение проведения лотерей")},
        {20, QT_TRANSLATE_NOOP("FiscalTags", "Начало проведения лотерей")},
        {21, QT_TRANSLATE_NOOP("FiscalTags", "Изменение версии ФФД")},
        {31, QT_TRANSLATE_NOOP("FiscalTags", "Иные причины")},
    };
    return reasons;
}

quint32 knownChangeReasonBits()
{
    // The bits of every reason in the table, combined with OR: bits 0 to 21 and 31, which gives
    // 0x803FFFFF.
    quint32 bits = 0;
    for (const ChangeReason &reason : changeReasons())
        bits |= 1u << reason.bit;
    return bits;
}

} // namespace FiscalTags
