/*
 * Turns the receipt model into what the register is sent: command steps for opening, positions,
 * payments and closing, and lists of fiscal requisites (tag and value records) built through the
 * FiscalTags dictionary. The requisite builders share one pattern: a helper fills an FrRequisite
 * and an error text, checked() appends the record only when it carries no error of its own, and
 * the first refusal stops the chain with *error set. Steps carry an encoding failure in their
 * params, so FrOperationRunner::start() refuses the whole operation before anything is sent. Agent
 * and supplier data also convert to and from variant maps, and a receipt can be checked against
 * the tax systems and agent kinds read from the register's registration data.
 */
#include "frreceipt.h"

#include "fiscaltags.h"
#include "frcommandparams.h"
#include "frcommands.h"
#include "frfieldcodec.h"
#include "frinn.h"
#include "frprotocol.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonArray>
#include <QSet>
#include <QtEndian>

namespace {

using FiscalTags::label;

// A text requisite through the dictionary: its own limit, its padding, never an empty record.
bool textRequisite(quint16 tag, const QString &text, FrRequisite *out, QString *error)
{
    return FiscalTags::text(tag, text, out, error);
}

bool byteRequisite(quint16 tag, qint64 value, FrRequisite *out, QString *error)
{
    return FiscalTags::byte(tag, value, out, error);
}

// An INN is checked for its check digits first; the dictionary then pads a 10-digit one to 12 characters.
bool innRequisite(quint16 tag, const QString &inn, FrRequisite *out, QString *error)
{
    // The error names the tag's label; an empty INN gets "не заполнено" instead of the validator's
    // text.
    if (!FrInn::isValid(inn)) {
        *error = label(tag) + QStringLiteral(": ") +
                 (inn.isEmpty() ? QCoreApplication::translate("FrReceipt", "не заполнено") : FrInn::error(inn));
        return false;
    }
    return textRequisite(tag, inn, out, error);
}

// Even after its builder returned true, a record whose own error() is set is refused here; only
// records without an error reach the list.
bool checked(const FrRequisite &requisite, QList<FrRequisite> *out, QString *error)
{
    if (!requisite.error().isEmpty()) {
        *error = requisite.error();
        return false;
    }
    out->append(requisite);
    return true;
}

// Adds the text part when it is given; a part the agent's kind requires is refused when empty.
bool optionalText(quint16 tag, const QString &text, bool required, const QString &requiredFor,
                  QList<FrRequisite> *parts, QString *error)
{
    // An empty optional part adds nothing and succeeds; an empty required one fails with a text
    // naming the agent kind that requires it.
    if (text.isEmpty()) {
        if (!required)
            return true;
        *error = label(tag) + QStringLiteral(": ") +
                 QCoreApplication::translate("FrReceipt", "обязателен для агента «%1»").arg(requiredFor);
        return false;
    }
    FrRequisite part;
    if (!textRequisite(tag, text, &part, error))
        return false;
    parts->append(part);
    return true;
}

} // namespace

// The texts of a receipt as a whole, each when given: the buyer's contact, the additional receipt requisite and
// the additional user requisite (a name with its value; the form sends none for half of it, and the command-line
// client refuses half of it).
static bool receiptTexts(const FrReceipt &receipt, QList<FrRequisite> *out, QString *error)
{
    // r is reused for each record; checked() appends a copy before the next builder overwrites it.
    FrRequisite r;
    if (!receipt.buyerContact.isEmpty() &&
        (!textRequisite(1008, receipt.buyerContact, &r, error) || !checked(r, out, error)))
        return false;
    if (!receipt.additional.isEmpty() &&
        (!textRequisite(1192, receipt.additional, &r, error) || !checked(r, out, error)))
        return false;
    // The user requisite goes out only when both name and value are given; either one alone is
    // skipped without an error.
    if (!receipt.userRequisiteName.isEmpty() && !receipt.userRequisiteValue.isEmpty()) {
        FrRequisite name;
        FrRequisite value;
        // Name (1085) and value (1086) are built as separate records, then wrapped together in
        // structure 1084.
        if (!textRequisite(1085, receipt.userRequisiteName, &name, error) ||
            !textRequisite(1086, receipt.userRequisiteValue, &value, error) ||
            !FiscalTags::structure(1084, {name, value}, &r, error) || !checked(r, out, error))
            return false;
    }
    return true;
}

// ---- agent data ----------------------------------------------------------------------------------------

FrAgentData FrAgentData::fromMap(const QVariantMap &map)
{
    // Missing keys give empty strings.
    FrAgentData d;
    d.payAgentPhone = map.value(QStringLiteral("payAgentPhone")).toString();
    d.payOperatorName = map.value(QStringLiteral("payOperatorName")).toString();
    d.payOperatorPhone = map.value(QStringLiteral("payOperatorPhone")).toString();
    d.payOperatorAddress = map.value(QStringLiteral("payOperatorAddress")).toString();
    d.payOperatorInn = map.value(QStringLiteral("payOperatorInn")).toString();
    d.payAgentOperation = map.value(QStringLiteral("payAgentOperation")).toString();
    d.payReceiverPhone = map.value(QStringLiteral("payReceiverPhone")).toString();
    return d;
}

QVariantMap FrAgentData::toMap() const
{
    // Uses the same keys that fromMap() reads, so a map written here reads back into equal fields.
    return {{QStringLiteral("payAgentPhone"), payAgentPhone},
            {QStringLiteral("payOperatorName"), payOperatorName},
            {QStringLiteral("payOperatorPhone"), payOperatorPhone},
            {QStringLiteral("payOperatorAddress"), payOperatorAddress},
            {QStringLiteral("payOperatorInn"), payOperatorInn},
            {QStringLiteral("payAgentOperation"), payAgentOperation},
            {QStringLiteral("payReceiverPhone"), payReceiverPhone}};
}

QString FrAgentData::kindText(int kind)
{
    // Indexed by bit position: bit 0 is the first name, bit 6 the last.
    static const char *const names[] = {
        QT_TRANSLATE_NOOP("FrReceipt", "Банк пл агент"), QT_TRANSLATE_NOOP("FrReceipt", "Банк пл суб"),
        QT_TRANSLATE_NOOP("FrReceipt", "пл агент"),      QT_TRANSLATE_NOOP("FrReceipt", "пл субагент"),
        QT_TRANSLATE_NOOP("FrReceipt", "повер"),         QT_TRANSLATE_NOOP("FrReceipt", "комис"),
        QT_TRANSLATE_NOOP("FrReceipt", "агент")};
    QStringList parts;
    // Only the low seven bits are looked at. For example, kind 5 has bits 0 and 2 and gives "Банк
    // пл агент, пл агент".
    for (int bit = 0; bit < 7; ++bit) {
        if (kind & (1 << bit))
            parts << QCoreApplication::translate("FrReceipt", names[bit]);
    }
    return parts.isEmpty() ? QCoreApplication::translate("FrReceipt", "не задано") : parts.join(QStringLiteral(", "));
}

QString FrAgentData::summary(int kind, bool printed) const
{
    // The printed form is part of a fiscal document and stays in the register's language.
    const auto text = [printed](const char *source) {
        // Printed text is taken from the source string without translation; the on-screen text is
        // translated.
        return printed ? QString::fromUtf8(source) : QCoreApplication::translate("FrReceipt", source);
    };
    QStringList parts;
    if (hasTransferOperator(kind)) {
        parts << text(QT_TRANSLATE_NOOP("FrReceipt", "Оператор перевода[%1, телефон: %2, адрес: %3, ИНН: %4]"))
                         .arg(payOperatorName, payOperatorPhone, payOperatorAddress, payOperatorInn) +
                     text(QT_TRANSLATE_NOOP("FrReceipt", ", операция: %1")).arg(payAgentOperation);
    }
    // The second placeholder stays empty: everything else about the agent has a part of its own.
    if (kind != 0 && !payAgentPhone.isEmpty())
        parts << text(QT_TRANSLATE_NOOP("FrReceipt", "Платежный агент[телефон:%1%2]")).arg(payAgentPhone, QString());
    // The receiver phone part appears for every kind listed here, even when the phone is empty.
    if (kind & (PayAgent | PaySubagent | Attorney | CommissionAgent | Agent))
        parts << text(QT_TRANSLATE_NOOP("FrReceipt", "Телефон оператора по приему платежей: %1")).arg(payReceiverPhone);
    return parts.isEmpty() ? text(QT_TRANSLATE_NOOP("FrReceipt", "не задано")) : parts.join(QStringLiteral(", "));
}

// ---- supplier ------------------------------------------------------------------------------------------

FrSupplierData FrSupplierData::fromMap(const QVariantMap &map)
{
    FrSupplierData d;
    // A missing providerId reads as -1, not 0.
    d.providerId = map.value(QStringLiteral("providerId"), -1).toInt();
    d.name = map.value(QStringLiteral("name")).toString();
    d.phone = map.value(QStringLiteral("phone")).toString();
    d.inn = map.value(QStringLiteral("inn")).toString();
    // Each entry of payDetails is a map with name, label and value; entries without those keys
    // become empty strings.
    for (const QVariant &item : map.value(QStringLiteral("payDetails")).toList()) {
        const QVariantMap parameter = item.toMap();
        d.parameters.append({parameter.value(QStringLiteral("name")).toString(),
                             parameter.value(QStringLiteral("label")).toString(),
                             parameter.value(QStringLiteral("value")).toString()});
    }
    return d;
}

QVariantMap FrSupplierData::toMap() const
{
    QVariantList details;
    for (const auto &parameter : parameters)
        details << QVariantMap{{QStringLiteral("name"), parameter.name},
                               {QStringLiteral("label"), parameter.label},
                               {QStringLiteral("value"), parameter.value}};
    return {{QStringLiteral("providerId"), providerId},
            {QStringLiteral("name"), name},
            {QStringLiteral("phone"), phone},
            {QStringLiteral("inn"), inn},
            {QStringLiteral("payDetails"), details}};
}

QString FrSupplierData::parameterText() const
{
    QStringList lines;
    for (const auto &parameter : parameters)
        lines << QStringLiteral("%1\t%2").arg(parameter.label, parameter.value);
    return lines.join(QLatin1Char('\n'));
}

// ---- position ------------------------------------------------------------------------------------------

QString FrReceiptPosition::printedName() const
{
    if (!name.isEmpty())
        return name;
    // left() counts characters; cp866 uses one byte per character, so this is also the byte limit
    // step() encodes against.
    return (QStringLiteral("Оплата ") + agent.summary(agentKind, true)).left(FrCommandParams::positionNameBytes);
}

FrCommandStep FrReceiptPosition::step(bool cancel) const
{
    // Both fields are encoded before the step is built, so their errors can replace its params
    // afterwards.
    const FrEncoded nameBa = FrFieldCodec::cp866(printedName(), FrCommandParams::positionNameBytes);
    const FrEncoded barcodeBa = FrFieldCodec::cp866(barcode, FrCommandParams::barcodeBytes);
    const auto factory = cancel ? FrCommands::positionCancel : FrCommands::position;
    FrCommandStep step = factory(nameBa.data(), price, quantity, discountType, discount, discountForm, fiscalNumber,
                                 section, barcodeBa.data())
                             .named(cancel ? QCoreApplication::translate("FrReceipt", "отмена позиции")
                                           : QCoreApplication::translate("FrReceipt", "регистрация позиции"));
    // A name error wins over a barcode error; only the first is reported.
    if (!nameBa.isOk())
        step.params = FrEncoded::refused(QCoreApplication::translate("FrReceipt", "Наименование") +
                                         QStringLiteral(": ") + nameBa.error());
    else if (!barcodeBa.isOk())
        step.params = FrEncoded::refused(QCoreApplication::translate("FrReceipt", "Штрихкод") + QStringLiteral(": ") +
                                         barcodeBa.error());
    return step;
}

bool FrReceiptPosition::requisites(QList<FrRequisite> *out, QString *error) const
{
    // Records are added in a fixed order: 1214, 1212, the agent's records, 1197, the supplier
    // parameters, 1191.
    out->clear();
    FrRequisite r;
    if (!byteRequisite(1214, paymentMethod, &r, error) || !checked(r, out, error))
        return false;
    if (!byteRequisite(1212, paymentSubject, &r, error) || !checked(r, out, error))
        return false;
    if (agentKind != 0) {
        // A negative kind, or one with bits above allBits, is refused before it is encoded as a
        // byte.
        if (agentKind < 0 || agentKind > FrAgentData::allBits) {
            *error = label(1222) + QStringLiteral(": ") +
                     QCoreApplication::translate("FrReceipt", "недопустимое значение %1").arg(agentKind);
            return false;
        }
        if (!byteRequisite(1222, agentKind, &r, error) || !checked(r, out, error))
            return false;

        // What the format requires of each kind of agent: bank payment agents name the transfer operator,
        // payment agents the operator accepting payments; both give their own and the supplier's phone.
        const bool bankAgent = FrAgentData::hasTransferOperator(agentKind);
        const bool payAgent = agentKind & (FrAgentData::PayAgent | FrAgentData::PaySubagent);
        // Only the bits relevant to the required parts go into the error text. For example,
        // BankPayAgent with Agent set names only the bank payment agent.
        const QString kind =
            FrAgentData::kindText(agentKind & (bankAgent ? (FrAgentData::BankPayAgent | FrAgentData::BankPaySubagent)
                                                         : (FrAgentData::PayAgent | FrAgentData::PaySubagent)));
        QList<FrRequisite> agentParts;
        // The agent's phone is required from bank and payment agents and optional for every other
        // kind.
        if (!optionalText(1073, agent.payAgentPhone, bankAgent || payAgent, kind, &agentParts, error))
            return false;
        if (bankAgent) {
            // The INN record is built apart because innRequisite() returns one record; appending
            // it here keeps it between the address and the operation.
            FrRequisite inn;
            if (!optionalText(1026, agent.payOperatorName, true, kind, &agentParts, error) ||
                !optionalText(1075, agent.payOperatorPhone, true, kind, &agentParts, error) ||
                !optionalText(1005, agent.payOperatorAddress, true, kind, &agentParts, error) ||
                !innRequisite(1016, agent.payOperatorInn, &inn, error))
                return false;
            agentParts << inn;
            if (!optionalText(1044, agent.payAgentOperation, true, kind, &agentParts, error))
                return false;
        }
        if (payAgent && !optionalText(1074, agent.payReceiverPhone, true, kind, &agentParts, error))
            return false;
        // The structure 1223 is sent only when at least one agent part was given.
        if (!agentParts.isEmpty() && (!FiscalTags::structure(1223, agentParts, &r, error) || !checked(r, out, error)))
            return false;

        QList<FrRequisite> supplierParts;
        // The supplier's name is always optional; its phone is required only from bank and payment
        // agents.
        if (!optionalText(1225, supplier.name, false, kind, &supplierParts, error) ||
            !optionalText(1171, supplier.phone, bankAgent || payAgent, kind, &supplierParts, error))
            return false;
        if (!supplierParts.isEmpty() &&
            (!FiscalTags::structure(1224, supplierParts, &r, error) || !checked(r, out, error)))
            return false;
        // Every agent's position names the supplier by its INN; a supplier without a Russian INN is named by
        // twelve zeros, as the format says.
        const bool foreignSupplier = supplier.inn == QLatin1String("000000000000");
        // Twelve zeros go out as plain text without the check-digit test, while an empty INN fails
        // innRequisite() with "не заполнено".
        if (!(foreignSupplier ? textRequisite(1226, supplier.inn, &r, error)
                              : innRequisite(1226, supplier.inn, &r, error)) ||
            !checked(r, out, error))
            return false;
    }
    if (!unit.isEmpty() && (!textRequisite(1197, unit, &r, error) || !checked(r, out, error)))
        return false;
    // Supplier parameters are sent only for agent positions.
    if (agentKind != 0 && !supplier.parameters.isEmpty() &&
        (!textRequisite(FiscalTags::supplierParametersTag, supplier.parameterText(), &r, error) || !checked(r, out, error)))
        return false;
    if (!additional.isEmpty() && (!textRequisite(1191, additional, &r, error) || !checked(r, out, error)))
        return false;
    return true;
}

FixNumber FrReceiptPosition::commissionAmount() const
{
    // A zero or negative commission gives FixNumber(100), the same starting value
    // commissionTotal() sums from.
    if (commission.rawValue() <= 0)
        return FixNumber(100);
    // A commission in roubles is taken as it stands; otherwise it is a percentage of price times
    // quantity.
    if (commissionKind == CommissionRoubles)
        return FixNumber(100) + commission;
    // price x quantity is exact at the product of the two multipliers; only the percentage rounds.
    const FixNumber total = price.multiplied(quantity, price.rm() * quantity.rm());
    return total.multiplied(commission, 100, 100);
}

FrReceiptPosition FrReceiptPosition::commissionPosition(const FixNumber &total)
{
    // The commission goes out as a position of its own with quantity FixNumber(1000, 1000) and no
    // discount, fiscal number or section.
    FrReceiptPosition p;
    p.name = QStringLiteral("Комиссия");
    p.price = total;
    p.quantity = FixNumber(1000, qint64(1000));
    p.discountType = 0;
    p.discount = FixNumber(100);
    p.discountForm = 0;
    p.fiscalNumber = 0;
    p.section = 0;
    return p;
}

QList<FrRequisite> FrReceiptPosition::commissionRequisites()
{
    // A position of its own needs its payment method as any other: the fee is paid in full with the receipt.
    FrRequisite method;
    FrRequisite subject;
    QString error;
    // Fixed values, in the same order as any position's records: 1214 first, then 1212.
    FiscalTags::byte(1214, 4, &method, &error);
    FiscalTags::byte(1212, 11, &subject, &error);
    return {method, subject};
}

FrCommandStep FrReceiptPayment::step() const
{
    return FrCommands::receiptPayment(amount, type).named(QCoreApplication::translate("FrReceipt", "оплата"));
}

// ---- correction ----------------------------------------------------------------------------------------

QString FrCorrectionData::check(const QDate &today) const
{
    // The basis of the correction (1174) is mandatory in every correction receipt, whatever its type.
    if (reasonName.trimmed().isEmpty())
        return QCoreApplication::translate("FrReceipt", "Введите основание для коррекции");
    if (reasonDocNumber.trimmed().isEmpty())
        return QCoreApplication::translate("FrReceipt", "Введите номер документа основания для коррекции");
    // Both bounds are inclusive: earliestReasonDate() and today are accepted, and an invalid date
    // is refused.
    if (!reasonDate.isValid() || reasonDate < earliestReasonDate() || reasonDate > today)
        return label(1178) + QStringLiteral(": ") +
               QCoreApplication::translate("FrReceipt", "дата должна быть не раньше %1 и не позже %2")
                   .arg(earliestReasonDate().toString(QStringLiteral("dd.MM.yyyy")),
                        today.toString(QStringLiteral("dd.MM.yyyy")));
    if (sum.rawValue() <= 0)
        return QCoreApplication::translate("FrReceipt", "Введите корректную сумму коррекции");
    return QString();
}

FrReceiptPosition FrCorrectionData::position() const
{
    // The price is the correction sum; fiscal number and section come from the correction data.
    FrReceiptPosition p;
    p.name = QStringLiteral("Чек коррекции");
    p.price = sum;
    p.quantity = FixNumber(1000, qint64(1000));
    p.discountForm = 0;
    p.fiscalNumber = fiscalNumber;
    p.section = section;
    return p;
}

bool FrCorrectionData::requisites(int taxSystem, QList<FrRequisite> *out, QString *error) const
{
    out->clear();
    FrRequisite r;
    // 1055 must stay first, because correctionRequisites() takes it off the front of this list.
    if (!byteRequisite(1055, taxSystem, &r, error) || !checked(r, out, error))
        return false;
    if (!byteRequisite(1173, type, &r, error) || !checked(r, out, error))
        return false;
    FrRequisite name;
    FrRequisite date;
    FrRequisite number;
    // The basis name, date and document number are built first, then wrapped in structure 1174.
    if (!textRequisite(1177, reasonName, &name, error) || !FiscalTags::unixTime(1178, reasonDate, &date, error) ||
        !textRequisite(1179, reasonDocNumber, &number, error))
        return false;
    return FiscalTags::structure(1174, {name, date, number}, &r, error) && checked(r, out, error);
}

// ---- receipt -------------------------------------------------------------------------------------------

bool FrReceipt::isKind(int kind)
{
    return QSet<int>{Sale, SaleReturn, Purchase, PurchaseReturn, IncomeCorrection, ExpenseCorrection}.contains(kind);
}

bool FrReceipt::isTaxSystem(int taxSystem)
{
    // Every accepted value has a single bit set, matching the registered mask that
    // taxSystemError() tests against.
    return QSet<int>{1, 2, 4, 8, 16, 32}.contains(taxSystem);
}

bool FrReceipt::isPaymentType(int type)
{
    return type >= 1 && type <= 5;
}

bool FrReceipt::requisites(QList<FrRequisite> *out, QString *error) const
{
    out->clear();
    FrRequisite r;
    // The receipt's tax system comes first, then the receipt texts.
    if (!byteRequisite(1055, taxSystem, &r, error) || !checked(r, out, error))
        return false;
    return receiptTexts(*this, out, error);
}

bool FrReceipt::correctionRequisites(QList<FrRequisite> *out, QString *error) const
{
    QList<FrRequisite> correctionPart;
    if (!correction.requisites(taxSystem, &correctionPart, error))
        return false;
    // 1055 first, then the texts of the receipt, then what the correction itself says.
    *out = {correctionPart.takeFirst()};
    if (!receiptTexts(*this, out, error))
        return false;
    *out += correctionPart;
    return true;
}

FrCommandStep FrReceipt::openStep() const
{
    // The cast keeps only the low byte; isKind() tests the unconverted int, so 257, which would
    // wrap to 1, is still refused.
    FrCommandStep step =
        FrCommands::receiptOpen(quint8(kind)).named(QCoreApplication::translate("FrReceipt", "открытие чека"));
    if (!isKind(kind))
        step.params = FrEncoded::refused(
            QCoreApplication::translate("FrReceipt", "Тип чека: недопустимое значение %1").arg(kind));
    return step;
}

FrCommandStep FrReceipt::closeStep() const
{
    // A correction receipt closes with FixNumber(100) and the correction's payment type, ignoring
    // closeSum and closePayType.
    return FrCommands::receiptClose(isCorrection() ? FixNumber(100) : closeSum,
                                    isCorrection() ? correction.payType : closePayType)
        .named(QCoreApplication::translate("FrReceipt", "закрытие чека"));
}

FixNumber FrReceipt::commissionTotal() const
{
    // With no positions the total stays FixNumber(100).
    FixNumber total(100);
    for (const FrReceiptPosition &p : positions)
        total += p.commissionAmount();
    return total;
}

// ---- registration --------------------------------------------------------------------------------------

bool FrRegisteredModes::fromRecords(const QList<FrRequisite> &read, FrRegisteredModes *out, QString *error)
{
    bool haveTax = false;
    *out = FrRegisteredModes();
    for (const FrRequisite &r : read) {
        if (r.value().size() != 1)
            continue;
        if (r.tag() == 1062) {
            out->taxSystems = quint8(r.value().at(0));
            haveTax = true;
        } else if (r.tag() == 1057) {
            out->agentKinds = quint8(r.value().at(0));
        }
    }
    // A missing 1062 is an error, while a missing 1057 leaves agentKinds at its default without
    // one.
    if (!haveTax)
        *error = label(1062) + QStringLiteral(": ") +
                 QCoreApplication::translate("FrReceipt", "не прочитан из данных регистрации ККТ");
    return haveTax;
}

QString FrRegisteredModes::taxSystemError(int taxSystem) const
{
    // Any shared bit is enough. With taxSystems 5, tax system 4 passes (4 & 5 = 4), while 2 gives
    // the error.
    if (taxSystem & taxSystems)
        return QString();
    return label(1055) + QStringLiteral(": ") +
           QCoreApplication::translate("FrReceipt",
                                       "система налогообложения %1 не входит в указанные при регистрации ККТ (%2 = %3)")
               .arg(taxSystem)
               .arg(label(1062))
               .arg(taxSystems);
}

QString FrRegisteredModes::agentKindError(int agentKind) const
{
    // Only the bits the registration lacks are reported. With agentKind 6 and agentKinds 2,
    // outside is 4 and its text is "пл агент".
    const int outside = agentKind & ~agentKinds;
    if (outside == 0)
        return QString();
    return label(1222) + QStringLiteral(": ") +
           QCoreApplication::translate("FrReceipt", "признаки агента %1 (%2) не указаны при регистрации ККТ (%3 = %4)")
               .arg(outside)
               .arg(FrAgentData::kindText(outside), label(1057))
               .arg(agentKinds);
}

QString FrRegisteredModes::receiptError(const FrReceipt &receipt) const
{
    QString error = taxSystemError(receipt.taxSystem);
    // The tax system error comes first; otherwise the first position with an agent error is
    // reported, numbered from 1.
    for (int i = 0; error.isEmpty() && i < receipt.positions.size(); ++i) {
        error = agentKindError(receipt.positions.at(i).agentKind);
        if (!error.isEmpty())
            error = QCoreApplication::translate("FrReceipt", "Позиция %1: %2").arg(i + 1).arg(error);
    }
    return error;
}
