#include "frregistrationform.h"

#include "frfieldcodec.h"

#include <QCoreApplication>
#include <QJsonValue>
#include <QStringList>
#include <QTextCodec>

#include <array>

namespace {
constexpr int maxText = FrRequisite::maxValueBytes;
constexpr int boxNumberLength = 20;
constexpr int registrationNumberLength = 16;
constexpr int registrationOrdinalLength = 10;

bool allDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

int digit(const QString &text, int i)
{
    return text.at(i).unicode() - '0';
}

int innCheckDigit(const QString &inn, const std::array<int, 11> &weights, int count)
{
    int sum = 0;
    for (int i = 0; i < count; ++i)
        sum += digit(inn, i) * weights[size_t(i)];
    return sum % 11 % 10;
}

QByteArray text(const QString &value)
{
    return FrFieldCodec::cp866(value, maxText).data();
}

// A 10-digit INN is written as 12 characters, padded with spaces.
QByteArray innValue(const QString &inn)
{
    const QString trimmed = inn.trimmed();
    return text(trimmed.size() == 10 ? trimmed + QStringLiteral("  ") : trimmed);
}

QByteArray flag(bool on)
{
    return QByteArray(1, on ? '\x01' : '\x00');
}

// Empty when the text fits a requisite; otherwise why not, naming the field.
QString textError(const QString &value, const QString &field, const QString &tooLong)
{
    const FrEncoded encoded = FrFieldCodec::cp866(value, maxText);
    if (encoded.isOk())
        return QString();
    if (FrFieldCodec::cp866Codec()->canEncode(value))
        return tooLong;
    return field + QStringLiteral(": ") + encoded.error();
}

struct TextField
{
    quint16 tag;
    QString FrRegistrationForm::*member;
};

const QList<TextField> &textFields()
{
    static const QList<TextField> fields{
        {1018, &FrRegistrationForm::userInn},     {1037, &FrRegistrationForm::registrationNumber},
        {1048, &FrRegistrationForm::userName},    {1036, &FrRegistrationForm::boxNumber},
        {1009, &FrRegistrationForm::address},     {1187, &FrRegistrationForm::place},
        {1046, &FrRegistrationForm::ofdName},     {1060, &FrRegistrationForm::fnsWebSite},
        {1117, &FrRegistrationForm::senderEmail}, {1017, &FrRegistrationForm::ofdInn},
    };
    return fields;
}

struct FlagField
{
    quint16 tag;
    bool FrRegistrationForm::*member;
};

const QList<FlagField> &flagFields()
{
    static const QList<FlagField> fields{
        {1002, &FrRegistrationForm::autonomous}, {1109, &FrRegistrationForm::service},
        {1056, &FrRegistrationForm::encryption}, {1110, &FrRegistrationForm::bso},
        {1108, &FrRegistrationForm::internet},   {1193, &FrRegistrationForm::gambling},
        {1126, &FrRegistrationForm::lottery},    {1001, &FrRegistrationForm::automat},
        {1207, &FrRegistrationForm::excise},
    };
    return fields;
}
} // namespace

bool FrRegistrationForm::innValid(const QString &inn)
{
    if (!allDigits(inn))
        return false;
    if (inn.size() == 10)
        return innCheckDigit(inn, {2, 4, 10, 3, 5, 9, 4, 6, 8}, 9) == digit(inn, 9);
    if (inn.size() != 12)
        return false;
    const int first = innCheckDigit(inn, {7, 2, 4, 10, 3, 5, 9, 4, 6, 8}, 10);
    if (first != digit(inn, 10))
        return false;
    // The second check digit weighs the first one with 8.
    const QString withFirst = inn.left(11);
    return innCheckDigit(withFirst, {3, 7, 2, 4, 10, 3, 5, 9, 4, 6, 8}, 11) == digit(inn, 11);
}

bool FrRegistrationForm::factoryNumberValid(const QString &number)
{
    return number.size() == 8 && allDigits(number) && number != QLatin1String("00000000");
}

quint16 FrRegistrationForm::crc16(const QByteArray &bytes)
{
    static const std::array<quint16, 256> table = [] {
        std::array<quint16, 256> t{};
        for (int i = 0; i < 256; ++i) {
            quint16 value = quint16(i << 8);
            for (int bit = 0; bit < 8; ++bit)
                value = (value & 0x8000) ? quint16((value << 1) ^ 0x1021) : quint16(value << 1);
            t[size_t(i)] = value;
        }
        return t;
    }();
    quint16 crc = 0xFFFF;
    for (const char byte : bytes)
        crc = quint16((crc << 8) ^ table[size_t(((crc >> 8) ^ quint8(byte)) & 0xFF)]);
    return crc;
}

bool FrRegistrationForm::registrationNumberValid(const QString &number, const QString &userInn, quint32 factoryNumber)
{
    const QString inn = userInn.trimmed();
    if (number.size() > registrationNumberLength || !innValid(inn))
        return false;
    const QString padded = number.rightJustified(registrationNumberLength, QLatin1Char('0'));
    const QString ordinal = padded.left(registrationOrdinalLength);
    const QString check = padded.mid(registrationOrdinalLength);
    if (!allDigits(check))
        return false;
    const QString checked = ordinal + (inn.size() == 10 ? QStringLiteral("00") + inn : inn) +
                            QString::number(factoryNumber).rightJustified(20, QLatin1Char('0'));
    if (checked.size() != 42)
        return false;
    return crc16(checked.toLatin1()) == check.toUInt() % 65536;
}

QString FrRegistrationForm::validate(bool checkRegistrationNumber) const
{
    if (!innValid(userInn.trimmed()))
        return QCoreApplication::translate("FrRegistrationForm", "Введен некорректный ИНН пользователя");
    if (!autonomous && !innValid(ofdInn.trimmed()))
        return QCoreApplication::translate("FrRegistrationForm", "Введен некорректный ИНН ОФД");
    if (checkRegistrationNumber && !registrationNumberValid(registrationNumber.trimmed(), userInn, factoryNumber))
        return QCoreApplication::translate("FrRegistrationForm", "Введен некорректный регистрационный номер ККТ");
    const QString userNameTooLong =
        QCoreApplication::translate("FrRegistrationForm", "Имя пользователя не должно превышать 255 символов");
    if (userName.isEmpty())
        return userNameTooLong;
    QString error = textError(userName, tagName(1048), userNameTooLong);
    if (!error.isEmpty())
        return error;
    const QString boxNumberTooLong =
        QCoreApplication::translate("FrRegistrationForm", "Длина номера автомата не может превышать 20 символов");
    if (boxNumber.isEmpty() || boxNumber.size() > boxNumberLength)
        return boxNumberTooLong;
    error = textError(boxNumber, tagName(1036), boxNumberTooLong);
    if (!error.isEmpty())
        return error;
    const QString addressTooLong =
        QCoreApplication::translate("FrRegistrationForm", "Длина адреса не может превышать 255 символов");
    if (address.isEmpty())
        return addressTooLong;
    error = textError(address, tagName(1009), addressTooLong);
    if (!error.isEmpty())
        return error;
    // The register refuses to register without a place, and without the OFD's name when it sends data.
    if (place.trimmed().isEmpty())
        return QCoreApplication::translate("FrRegistrationForm", "Не заполнено поле \"%1\"").arg(tagName(1187));
    if (!autonomous && ofdName.trimmed().isEmpty())
        return QCoreApplication::translate("FrRegistrationForm", "Не заполнено поле \"%1\"").arg(tagName(1046));
    const QList<quint16> otherTexts{1187, 1046, 1060, 1117};
    for (quint16 tag : otherTexts) {
        for (const TextField &field : textFields()) {
            if (field.tag != tag)
                continue;
            error = textError(
                this->*field.member, tagName(tag),
                QCoreApplication::translate("FrRegistrationForm", "Длина поля \"%1\" не может превышать 255 символов")
                    .arg(tagName(tag)));
            if (!error.isEmpty())
                return error;
        }
    }
    if (reasonCode < 0 || reasonCode > maxReasonCode)
        return QCoreApplication::translate("FrRegistrationForm", "Неизвестная причина перерегистрации: %1")
            .arg(reasonCode);
    if ((taxSystems & allTaxSystems) == 0 || (taxSystems & ~allTaxSystems) != 0)
        return QCoreApplication::translate("FrRegistrationForm", "Не выбрана система налогообложения");
    if ((agentKinds & ~allAgentKinds) != 0)
        return QCoreApplication::translate("FrRegistrationForm", "Неизвестный признак агента: %1").arg(agentKinds);
    return QString();
}

QList<FrRequisite> FrRegistrationForm::requisites() const
{
    QList<FrRequisite> out;
    out << FrRequisite(1009, text(address)) << FrRequisite(1018, innValue(userInn)) << FrRequisite(1048, text(userName))
        << FrRequisite(1036, text(boxNumber.leftJustified(boxNumberLength, QLatin1Char(' '))));
    if (!autonomous)
        out << FrRequisite(1017, innValue(ofdInn)) << FrRequisite(1046, text(ofdName));
    out << FrRequisite(1062, QByteArray(1, char(taxSystems))) << FrRequisite(1057, QByteArray(1, char(agentKinds)))
        << FrRequisite(1002, flag(autonomous)) << FrRequisite(1109, flag(service))
        << FrRequisite(1056, flag(encryption)) << FrRequisite(1037, text(registrationNumber.trimmed()))
        << FrRequisite(1187, text(place)) << FrRequisite(1060, text(fnsWebSite)) << FrRequisite(1117, text(senderEmail))
        << FrRequisite(1110, flag(bso)) << FrRequisite(1108, flag(internet)) << FrRequisite(1193, flag(gambling))
        << FrRequisite(1126, flag(lottery));
    if (reasonCode >= 1)
        out << FrRequisite(1101, QByteArray(1, char(reasonCode)));
    if (reasonCode >= 2) {
        QByteArray mask;
        for (int i = 0; i < 4; ++i)
            mask.append(char((changeReasons >> (8 * i)) & 0xFF));
        out << FrRequisite(1205, mask);
    }
    return out;
}

bool FrRegistrationForm::isBlankText(quint16 tag) const
{
    for (const TextField &field : textFields()) {
        if (field.tag == tag)
            return (this->*field.member).trimmed().isEmpty();
    }
    return false;
}

bool FrRegistrationForm::apply(const FrRequisite &requisite)
{
    const quint16 tag = requisite.tag();
    for (const TextField &field : textFields()) {
        if (field.tag == tag) {
            this->*field.member = FrFieldCodec::fromCp866(requisite.value());
            return true;
        }
    }
    for (const FlagField &field : flagFields()) {
        if (field.tag == tag) {
            this->*field.member = requisite.value() == QByteArray(1, '\x01');
            return true;
        }
    }
    if (tag == 1062 || tag == 1057) {
        const quint8 bits = requisite.value().isEmpty() ? 0 : quint8(requisite.value().at(0));
        (tag == 1062 ? taxSystems : agentKinds) = bits;
        return true;
    }
    return false;
}

QList<quint16> FrRegistrationForm::readBackTags()
{
    return {1018, 1037, 1048, 1036, 1009, 1187, 1046, 1002, 1109, 1056, 1110, 1108, 1193, 1126, 1057, 1062, 1060, 1117};
}

QString FrRegistrationForm::tagName(quint16 tag)
{
    switch (tag) {
    case 1001:
        return QCoreApplication::translate("FrRegistrationForm", "Используется в составе автомата");
    case 1002:
        return QCoreApplication::translate("FrRegistrationForm", "Автономный режим");
    case 1009:
        return QCoreApplication::translate("FrRegistrationForm", "Адрес установки автомата");
    case 1017:
        return QCoreApplication::translate("FrRegistrationForm", "ИНН ОФД");
    case 1018:
        return QCoreApplication::translate("FrRegistrationForm", "ИНН пользователя");
    case 1036:
        return QCoreApplication::translate("FrRegistrationForm", "Номер автомата");
    case 1037:
        return QCoreApplication::translate("FrRegistrationForm", "Регистрационный номер ККТ");
    case 1046:
        return QCoreApplication::translate("FrRegistrationForm", "Наименование ОФД");
    case 1048:
        return QCoreApplication::translate("FrRegistrationForm", "Наименование пользователя");
    case 1056:
        return QCoreApplication::translate("FrRegistrationForm", "Шифрование");
    case 1057:
        return QCoreApplication::translate("FrRegistrationForm", "Признак агента");
    case 1060:
        return QCoreApplication::translate("FrRegistrationForm", "Адрес сайта ФНС");
    case 1062:
        return QCoreApplication::translate("FrRegistrationForm", "Система налогообложения");
    case 1101:
        return QCoreApplication::translate("FrRegistrationForm", "Код причины перерегистрации");
    case 1108:
        return QCoreApplication::translate("FrRegistrationForm", "Расчеты в интернет");
    case 1109:
        return QCoreApplication::translate("FrRegistrationForm", "Признак услуги");
    case 1110:
        return QCoreApplication::translate("FrRegistrationForm", "Признак АС БСО");
    case 1117:
        return QCoreApplication::translate("FrRegistrationForm", "Email отправителя чека");
    case 1126:
        return QCoreApplication::translate("FrRegistrationForm", "Проведение лотереи");
    case 1187:
        return QCoreApplication::translate("FrRegistrationForm", "Место установки автомата");
    case 1193:
        return QCoreApplication::translate("FrRegistrationForm", "Проведение азартных игр");
    case 1205:
        return QCoreApplication::translate("FrRegistrationForm", "Коды причин изменения сведений о ККТ");
    case 1207:
        return QCoreApplication::translate("FrRegistrationForm", "Продажа подакцизного товара");
    default:
        return QString::number(tag);
    }
}

namespace {
const char *const jsonTexts[] = {"userInn", "userName", "address",    "place",      "boxNumber", "registrationNumber",
                                 "ofdInn",  "ofdName",  "fnsWebSite", "senderEmail"};
QString FrRegistrationForm::*const jsonTextMembers[] = {
    &FrRegistrationForm::userInn,    &FrRegistrationForm::userName,  &FrRegistrationForm::address,
    &FrRegistrationForm::place,      &FrRegistrationForm::boxNumber, &FrRegistrationForm::registrationNumber,
    &FrRegistrationForm::ofdInn,     &FrRegistrationForm::ofdName,   &FrRegistrationForm::fnsWebSite,
    &FrRegistrationForm::senderEmail};
const char *const jsonFlags[] = {"autonomous", "service", "encryption", "bso", "internet", "gambling", "lottery"};
bool FrRegistrationForm::*const jsonFlagMembers[] = {&FrRegistrationForm::autonomous, &FrRegistrationForm::service,
                                                     &FrRegistrationForm::encryption, &FrRegistrationForm::bso,
                                                     &FrRegistrationForm::internet,   &FrRegistrationForm::gambling,
                                                     &FrRegistrationForm::lottery};
const char *const jsonNumbers[] = {"taxSystems", "agentKinds", "reasonCode", "changeReasons"};
} // namespace

FrRegistrationForm FrRegistrationForm::fromJson(const QJsonObject &json, QString *error)
{
    FrRegistrationForm form;
    QStringList problems;
    QStringList known;
    for (size_t i = 0; i < std::size(jsonTexts); ++i) {
        const QString key = QLatin1String(jsonTexts[i]);
        known << key;
        if (!json.contains(key))
            continue;
        if (!json.value(key).isString())
            problems << QCoreApplication::translate("FrRegistrationForm", "\"%1\" должно быть строкой").arg(key);
        else
            form.*jsonTextMembers[i] = json.value(key).toString();
    }
    for (size_t i = 0; i < std::size(jsonFlags); ++i) {
        const QString key = QLatin1String(jsonFlags[i]);
        known << key;
        if (!json.contains(key))
            continue;
        if (!json.value(key).isBool())
            problems << QCoreApplication::translate("FrRegistrationForm", "\"%1\" должно быть true или false").arg(key);
        else
            form.*jsonFlagMembers[i] = json.value(key).toBool();
    }
    for (const char *name : jsonNumbers) {
        const QString key = QLatin1String(name);
        known << key;
        if (!json.contains(key))
            continue;
        const double value = json.value(key).toDouble(-1);
        const double max = key == QLatin1String("changeReasons") ? 4294967295.0 : 255.0;
        if (!json.value(key).isDouble() || value < 0 || value > max || value != qint64(value)) {
            problems << QCoreApplication::translate("FrRegistrationForm", "\"%1\" должно быть целым числом от 0 до %2")
                            .arg(key)
                            .arg(qint64(max));
            continue;
        }
        const qint64 n = qint64(value);
        if (key == QLatin1String("taxSystems"))
            form.taxSystems = quint8(n);
        else if (key == QLatin1String("agentKinds"))
            form.agentKinds = quint8(n);
        else if (key == QLatin1String("reasonCode"))
            form.reasonCode = int(n);
        else
            form.changeReasons = quint32(n);
    }
    for (auto it = json.constBegin(); it != json.constEnd(); ++it) {
        if (!known.contains(it.key()))
            problems << QCoreApplication::translate("FrRegistrationForm", "неизвестный ключ \"%1\"").arg(it.key());
    }
    if (error)
        *error = problems.join(QStringLiteral("; "));
    return form;
}

QJsonObject FrRegistrationForm::toJson() const
{
    QJsonObject json;
    for (size_t i = 0; i < std::size(jsonTexts); ++i)
        json.insert(QLatin1String(jsonTexts[i]), this->*jsonTextMembers[i]);
    for (size_t i = 0; i < std::size(jsonFlags); ++i)
        json.insert(QLatin1String(jsonFlags[i]), this->*jsonFlagMembers[i]);
    json.insert(QStringLiteral("taxSystems"), taxSystems);
    json.insert(QStringLiteral("agentKinds"), agentKinds);
    json.insert(QStringLiteral("reasonCode"), reasonCode);
    json.insert(QStringLiteral("changeReasons"), qint64(changeReasons));
    return json;
}
