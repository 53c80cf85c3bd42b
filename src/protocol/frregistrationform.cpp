/*
 * Checks and converts the fields of a register's registration form. validate() runs its checks in
 * a fixed order and returns the first problem as a translated message, ending with build(), which
 * encodes every requisite in the order the register receives them and so catches each tag's own
 * limit. changesFrom() derives change-reason bits by comparing two forms, and reasonBits() gives
 * the bits each re-registration reason allows. apply() writes requisites read back from the
 * register into fields through tag-to-member tables. fromJson() and toJson() map the same fields
 * to JSON keys through parallel name and member-pointer arrays.
 */
#include "frregistrationform.h"

#include "fiscaltags.h"
#include "frfieldcodec.h"
#include "frinn.h"

#include <QCoreApplication>
#include <QJsonValue>
#include <QStringList>
#include <QTextCodec>

#include <array>

namespace {
// Longest box number accepted in automatic mode, matching the 20 characters in the validate()
// message.
constexpr int boxNumberLength = 20;
// A registration number has 16 digits: a 10-digit ordinal followed by a 6-digit check value.
constexpr int registrationNumberLength = 16;
constexpr int registrationOrdinalLength = 10;

// Empty text does not count as all digits, so an empty number fails every digit check.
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

// Empty when the text fits its requisite; otherwise why not, naming the field.
QString textError(quint16 tag, const QString &value, const QString &tooLong)
{
    // The text is encoded to CP866, limited to the tag's own maximum length.
    const FrEncoded encoded = FrFieldCodec::cp866(value, FiscalTags::maxLength(tag));
    if (encoded.isOk())
        return QString();
    // When the codec refuses none of the characters, the encoding failed on length, so the
    // caller's length message is used; otherwise the codec's reason is shown after the field's
    // label.
    if (FrFieldCodec::textRefusal(value).isEmpty())
        return tooLong;
    return FiscalTags::label(tag) + QStringLiteral(": ") + encoded.error();
}

// A single set bit at position n, e.g. bit(7) is 128; the change-reason masks are built from
// these.
constexpr quint32 bit(int n)
{
    return 1u << n;
}

// Pairs a tag with the QString member it reads and writes, so isBlankText() and apply() find a
// field by tag through one table.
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

// The same pairing for boolean members, used by apply() for one-byte flag requisites.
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
    return FrInn::isValid(inn);
}

bool FrRegistrationForm::factoryNumberValid(const QString &number)
{
    // Exactly eight digits and not all zeros: "12345678" passes, while "00000000" and "1234567"
    // fail.
    return number.size() == 8 && allDigits(number) && number != QLatin1String("00000000");
}

quint16 FrRegistrationForm::crc16(const QByteArray &bytes)
{
    // The lookup table is built once, on the first call: entry i is byte i shifted through eight
    // steps of the 0x1021 polynomial, high bit first.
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
    // Starts at 0xFFFF with no final XOR, so an empty array gives 0xFFFF.
    quint16 crc = 0xFFFF;
    for (const char byte : bytes)
        crc = quint16((crc << 8) ^ table[size_t(((crc >> 8) ^ quint8(byte)) & 0xFF)]);
    return crc;
}

bool FrRegistrationForm::registrationNumberValid(const QString &number, const QString &userInn, quint32 factoryNumber)
{
    // Only the INN is trimmed here; validate() trims the number before passing it in.
    const QString inn = userInn.trimmed();
    if (number.size() != registrationNumberLength || !allDigits(number) || !innValid(inn))
        return false;
    // The six digits after the ordinal are compared as numbers, so leading zeros do not matter:
    // "001234" matches a CRC of 1234.
    const QString ordinal = number.left(registrationOrdinalLength);
    // The checked text is the ordinal, the user INN widened to 12 digits by "00" in front of a
    // 10-digit INN, and the factory number zero-padded to 20 digits: 42 characters for a 10- or
    // 12-digit INN.
    const QString checked = ordinal + (inn.size() == 10 ? QStringLiteral("00") + inn : inn) +
                            QString::number(factoryNumber).rightJustified(20, QLatin1Char('0'));
    // The check part is the CRC itself, not a number that only matches it modulo 65536.
    return QString::number(crc16(checked.toLatin1())) ==
           QString::number(number.mid(registrationOrdinalLength).toUInt());
}

QString FrRegistrationForm::validate(bool checkRegistrationNumber) const
{
    // The first failing check is returned, so the user sees one message at a time, in this order.
    if (!innValid(userInn.trimmed()))
        return QCoreApplication::translate("FrRegistrationForm", "Введен некорректный ИНН пользователя");
    // An autonomous register sends no data to an OFD, so its OFD INN is not checked.
    if (!autonomous && !innValid(ofdInn.trimmed()))
        return QCoreApplication::translate("FrRegistrationForm", "Введен некорректный ИНН ОФД");
    if (checkRegistrationNumber && !registrationNumberValid(registrationNumber.trimmed(), userInn, factoryNumber))
        return QCoreApplication::translate("FrRegistrationForm", "Введен некорректный регистрационный номер ККТ");
    const QString userNameTooLong =
        QCoreApplication::translate("FrRegistrationForm", "Имя пользователя не должно превышать 255 символов");
    // A blank user name gets the length message, since there is no separate message for an empty
    // name.
    if (userName.trimmed().isEmpty())
        return userNameTooLong;
    QString error = textError(1048, userName, userNameTooLong);
    if (!error.isEmpty())
        return error;
    // The automat's number belongs to automatic mode: required there, and refused without it rather than left
    // out of the report.
    const QString boxNumberTooLong =
        QCoreApplication::translate("FrRegistrationForm", "Длина номера автомата не может превышать 20 символов");
    // In automatic mode a blank number gets the same message as one longer than 20 characters.
    if (automat && (boxNumber.trimmed().isEmpty() || boxNumber.trimmed().size() > boxNumberLength))
        return boxNumberTooLong;
    if (!automat && !boxNumber.trimmed().isEmpty())
        return QCoreApplication::translate("FrRegistrationForm",
                                           "Номер автомата (1036) передается только в автоматическом режиме (1001)");
    // The box number's encoding is checked, trimmed, only in automatic mode, where build() sends
    // it.
    error = automat ? textError(1036, boxNumber.trimmed(), boxNumberTooLong) : QString();
    if (!error.isEmpty())
        return error;
    const QString addressTooLong =
        QCoreApplication::translate("FrRegistrationForm", "Длина адреса не может превышать 255 символов");
    // A blank address also gets the length message.
    if (address.trimmed().isEmpty())
        return addressTooLong;
    error = textError(1009, address, addressTooLong);
    if (!error.isEmpty())
        return error;
    // The register refuses to register without a place, and without the OFD's name when it sends data.
    if (place.trimmed().isEmpty())
        return QCoreApplication::translate("FrRegistrationForm", "Не заполнено поле \"%1\"").arg(tagName(1187));
    if (!autonomous && ofdName.trimmed().isEmpty())
        return QCoreApplication::translate("FrRegistrationForm", "Не заполнено поле \"%1\"").arg(tagName(1046));
    // The reason code is range-checked first, because reasonBits() and the phase checks below rely
    // on a known code.
    if (reasonCode < 0 || reasonCode > maxReasonCode)
        return QCoreApplication::translate("FrRegistrationForm", "Неизвестная причина перерегистрации: %1")
            .arg(reasonCode);
    // The FN phase decides the reason: a ready FN takes only primary registration (0), and a
    // fiscal one needs a reason of 1 or more.
    if (fnPhase == fnPhaseReady && reasonCode != 0)
        return QCoreApplication::translate("FrRegistrationForm",
                                           "ККТ еще не зарегистрирована: код причины перерегистрации (1101) и "
                                           "коды причин изменения сведений (1205) передаются только при "
                                           "перерегистрации, выберите \"Первичная регистрация\"");
    if (fnPhase == fnPhaseFiscal && reasonCode == 0)
        return QCoreApplication::translate("FrRegistrationForm",
                                           "ККТ уже зарегистрирована: выберите причину перерегистрации (1101)");
    // At least one known tax-system bit and no unknown one; agent kinds may be 0 but may hold only
    // known bits.
    if ((taxSystems & allTaxSystems) == 0 || (taxSystems & ~allTaxSystems) != 0)
        return QCoreApplication::translate("FrRegistrationForm", "Не выбрана система налогообложения");
    if ((agentKinds & ~allAgentKinds) != 0)
        return QCoreApplication::translate("FrRegistrationForm", "Неизвестный признак агента: %1").arg(agentKinds);
    // Reasons 0 and 1 take no change reasons; from 2 on at least one known bit is needed, and one
    // the code allows, e.g. reason 3 with changeReasons 4 (bit 2) passes, while 2 (bit 1) alone
    // fails.
    if (reasonCode < 2 && changeReasons != 0)
        return QCoreApplication::translate("FrRegistrationForm",
                                           "Коды причин изменения сведений о ККТ передаются только при "
                                           "перерегистрации с кодом причины от 2 до 4");
    if (reasonCode >= 2) {
        if (changeReasons == 0)
            return QCoreApplication::translate("FrRegistrationForm", "Не выбраны причины изменения сведений о ККТ");
        if ((changeReasons & ~FiscalTags::knownChangeReasonBits()) != 0)
            return QCoreApplication::translate("FrRegistrationForm",
                                               "Неизвестные коды причин изменения сведений о ККТ: %1")
                .arg(changeReasons & ~FiscalTags::knownChangeReasonBits());
        if ((changeReasons & reasonBits(reasonCode)) == 0)
            return QCoreApplication::translate(
                       "FrRegistrationForm",
                       "Причины изменения сведений о ККТ не соответствуют коду причины перерегистрации %1")
                .arg(reasonCode);
    }
    // Every requisite against its own limit in the format.
    QList<FrRequisite> built;
    // error is empty when it gets here, so validate() returns an empty string unless build()
    // writes a failure into it.
    build(&built, &error);
    return error;
}

bool FrRegistrationForm::build(QList<FrRequisite> *out, QString *error) const
{
    using namespace FiscalTags;
    // Cleared first, so a failure leaves out holding only the requisites built before it.
    out->clear();
    // One scratch requisite r is filled by each encoder and appended to out only when the encoding
    // succeeded.
    FrRequisite r;
    const auto add = [&](bool ok) {
        if (ok)
            out->append(r);
        return ok;
    };
    const auto addText = [&](quint16 tag, const QString &value) {
        return add(text(tag, value, &r, error));
    };
    const auto addFlag = [&](quint16 tag, bool on) {
        return add(byte(tag, on ? 1 : 0, &r, error));
    };
    // The output order follows these calls; 1001 goes out for either value, 1036 only in automatic
    // mode, and only the INNs are trimmed.
    if (!addText(1009, address) || !addText(1018, userInn.trimmed()) || !addText(1048, userName) ||
        !addFlag(1001, automat) || (automat && !addText(1036, boxNumber)))
        return false;
    // The OFD's INN and name go out only for a register that is not autonomous.
    if (!autonomous && (!addText(1017, ofdInn.trimmed()) || !addText(1046, ofdName)))
        return false;
    // 1062 carries the tax-system bits as one byte.
    if (!add(byte(1062, taxSystems, &r, error)))
        return false;
    // Only an agent declares its kinds: a 1057 of any value says the user is one.
    if (agentKinds != 0 && !add(byte(1057, agentKinds, &r, error)))
        return false;
    // The registration number and place go out untrimmed, as entered.
    if (!addFlag(1002, autonomous) || !addFlag(1109, service) || !addFlag(1056, encryption) ||
        !addText(1037, registrationNumber) || !addText(1187, place))
        return false;
    // Optional texts go out only when given: an empty record tells the tax service nothing.
    if ((!fnsWebSite.isEmpty() && !addText(1060, fnsWebSite)) ||
        (!senderEmail.isEmpty() && !addText(1117, senderEmail)))
        return false;
    if (!addFlag(1110, bso) || !addFlag(1108, internet) || !addFlag(1193, gambling) || !addFlag(1126, lottery))
        return false;
    // 1101 goes out only with a reason code of 1 or more and 1205 only from 2, the same split
    // validate() enforces.
    if (reasonCode >= 1 && !add(byte(1101, reasonCode, &r, error)))
        return false;
    if (reasonCode >= 2 && !add(uint32(1205, changeReasons, &r, error)))
        return false;
    return true;
}

QList<FrRequisite> FrRegistrationForm::requisites() const
{
    QList<FrRequisite> out;
    QString error;
    // validate(false) skips the registration number's CRC check, and any failure gives an empty
    // list rather than a partial one.
    if (!validate(false).isEmpty() || !build(&out, &error))
        out.clear();
    return out;
}

quint32 FrRegistrationForm::reasonBits(int reasonCode)
{
    // Bits each reason code allows in changeReasons: 1 gives bit 0, 2 gives bit 1, 3 gives bits 2
    // and 3, and other codes give 0.
    switch (reasonCode) {
    case 1:
        return bit(0);
    case 2:
        return bit(1);
    case 3:
        return bit(2) | bit(3);
    case 4:
        // Reason 4 allows every known change-reason bit above bit 3.
        return FiscalTags::knownChangeReasonBits() & ~(bit(0) | bit(1) | bit(2) | bit(3));
    default:
        return 0;
    }
}

quint32 FrRegistrationForm::changesFrom(const FrRegistrationForm &before) const
{
    quint32 bits = 0;
    const auto differs = [](const QString &a, const QString &b) {
        return a.trimmed() != b.trimmed();
    };
    // OFD changes count only when the register sends data both before and after; a switch of
    // autonomy is reported by bits 4 and 5 instead.
    if (!autonomous && !before.autonomous && (differs(ofdInn, before.ofdInn) || differs(ofdName, before.ofdName)))
        bits |= bit(1);
    if (differs(userName, before.userName))
        bits |= bit(2);
    if (differs(address, before.address) || differs(place, before.place))
        bits |= bit(3);
    // Each on/off switch sets one bit of a pair by its direction, e.g. turning autonomy on sets
    // bit 5 (32) and turning it off sets bit 4 (16).
    if (autonomous != before.autonomous)
        bits |= autonomous ? bit(5) : bit(4);
    if (taxSystems != before.taxSystems)
        bits |= bit(7);
    // The box number is compared only when both forms are automatic; entering or leaving automatic
    // mode sets bit 10 or bit 9 instead.
    if (automat && before.automat && differs(boxNumber, before.boxNumber))
        bits |= bit(8);
    if (automat != before.automat)
        bits |= automat ? bit(10) : bit(9);
    if (bso != before.bso)
        bits |= bso ? bit(11) : bit(12);
    if (internet != before.internet)
        bits |= internet ? bit(14) : bit(13);
    // Becoming an agent sets bit 16 and ceasing to be one sets bit 15, whatever the kinds.
    if ((agentKinds != 0) != (before.agentKinds != 0))
        bits |= agentKinds != 0 ? bit(16) : bit(15);
    if (gambling != before.gambling)
        bits |= gambling ? bit(18) : bit(17);
    if (lottery != before.lottery)
        bits |= lottery ? bit(20) : bit(19);
    // What the format names no bit for: other agent kinds of an agent among them.
    if (service != before.service || encryption != before.encryption || differs(fnsWebSite, before.fnsWebSite) ||
        differs(senderEmail, before.senderEmail) ||
        (agentKinds != before.agentKinds && agentKinds != 0 && before.agentKinds != 0))
        bits |= bit(31);
    return bits;
}

// Tags missing from the text table are never blank, and neither is 1036 outside automatic mode.
bool FrRegistrationForm::isBlankText(quint16 tag) const
{
    // The automat's number goes out in automatic mode only.
    if (tag == 1036 && !automat)
        return false;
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
            // Text tags take the decoded text as it is, untrimmed.
            this->*field.member = FiscalTags::textValue(requisite);
            return true;
        }
    }
    for (const FlagField &field : flagFields()) {
        if (field.tag == tag) {
            // A flag is set only when the value is exactly the single byte 1; an empty value, a 0
            // byte or any longer value clears it.
            this->*field.member = requisite.value() == QByteArray(1, '\x01');
            return true;
        }
    }
    if (tag == 1062 || tag == 1057) {
        // Tax systems and agent kinds take the first byte, or 0 when the value is empty.
        const quint8 bits = requisite.value().isEmpty() ? 0 : quint8(requisite.value().at(0));
        (tag == 1062 ? taxSystems : agentKinds) = bits;
        return true;
    }
    // Unknown tags leave the form unchanged and return false.
    return false;
}

QList<quint16> FrRegistrationForm::readBackTags()
{
    // 1001 too, so that a change of registration keeps the automatic mode it had.
    return {1018, 1037, 1048, 1036, 1009, 1187, 1046, 1002, 1109, 1056,
            1110, 1108, 1193, 1126, 1057, 1062, 1060, 1117, 1001};
}

QString FrRegistrationForm::tagName(quint16 tag)
{
    return FiscalTags::name(tag);
}

namespace {
// Each name array is paired by index with the member array after it, so both must keep the same
// order and length.
const char *const jsonTexts[] = {"userInn", "userName", "address",    "place",      "boxNumber", "registrationNumber",
                                 "ofdInn",  "ofdName",  "fnsWebSite", "senderEmail"};
QString FrRegistrationForm::*const jsonTextMembers[] = {
    &FrRegistrationForm::userInn,    &FrRegistrationForm::userName,  &FrRegistrationForm::address,
    &FrRegistrationForm::place,      &FrRegistrationForm::boxNumber, &FrRegistrationForm::registrationNumber,
    &FrRegistrationForm::ofdInn,     &FrRegistrationForm::ofdName,   &FrRegistrationForm::fnsWebSite,
    &FrRegistrationForm::senderEmail};
const char *const jsonFlags[] = {"autonomous", "service",  "encryption", "bso",
                                 "internet",   "gambling", "lottery",    "automat"};
bool FrRegistrationForm::*const jsonFlagMembers[] = {&FrRegistrationForm::autonomous, &FrRegistrationForm::service,
                                                     &FrRegistrationForm::encryption, &FrRegistrationForm::bso,
                                                     &FrRegistrationForm::internet,   &FrRegistrationForm::gambling,
                                                     &FrRegistrationForm::lottery,    &FrRegistrationForm::automat};
// Number keys are matched by name inside fromJson() rather than through a member table.
const char *const jsonNumbers[] = {"taxSystems", "agentKinds", "reasonCode", "changeReasons"};
} // namespace

FrRegistrationForm FrRegistrationForm::fromJson(const QJsonObject &json, QString *error)
{
    FrRegistrationForm form;
    // Every problem is collected instead of stopping at the first, and the form comes back with
    // the valid keys applied either way.
    QStringList problems;
    QStringList known;
    for (size_t i = 0; i < std::size(jsonTexts); ++i) {
        const QString key = QLatin1String(jsonTexts[i]);
        known << key;
        // An absent key keeps the default value.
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
        // A value that is not a number reads as -1 and so fails the range test; taxSystems 2.5 or
        // 256 is refused, 1 is accepted, and only changeReasons may go up to 4294967295.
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
    // Any key outside the three tables is reported rather than ignored.
    for (auto it = json.constBegin(); it != json.constEnd(); ++it) {
        if (!known.contains(it.key()))
            problems << QCoreApplication::translate("FrRegistrationForm", "неизвестный ключ \"%1\"").arg(it.key());
    }
    // The error is empty when nothing was wrong; the form is returned whether or not it is.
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
    // changeReasons is widened to qint64 so that values above the int range stay exact.
    json.insert(QStringLiteral("changeReasons"), qint64(changeReasons));
    return json;
}
