#include "frreceipt.h"

#include "frcommandparams.h"
#include "frfieldcodec.h"
#include "frinn.h"
#include "frprotocol.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonArray>
#include <QSet>
#include <QtEndian>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("FrReceipt", text);
}

// Requisite texts are CP866 of at most the record's 255 bytes.
bool textRequisite(quint16 tag, const QString &text, const QString &label, FrRequisite *out, QString *error)
{
    const FrEncoded encoded = FrFieldCodec::cp866(text, FrRequisite::maxValueBytes);
    if (!encoded.isOk()) {
        *error = label + QStringLiteral(": ") + encoded.error();
        return false;
    }
    *out = FrRequisite(tag, encoded.data());
    return true;
}

bool byteRequisite(quint16 tag, qint64 value, const QString &label, FrRequisite *out, QString *error)
{
    const FrEncoded encoded = FrFieldCodec::byte(value);
    if (!encoded.isOk()) {
        *error = label + QStringLiteral(": ") + encoded.error();
        return false;
    }
    *out = FrRequisite(tag, encoded.data());
    return true;
}

bool innRequisite(quint16 tag, const QString &inn, const QString &label, FrRequisite *out, QString *error)
{
    if (!inn.isEmpty() && !FrInn::isValid(inn)) {
        *error = label + QStringLiteral(": ") + FrInn::error(inn);
        return false;
    }
    return textRequisite(tag, inn, label, out, error);
}

bool checked(const FrRequisite &requisite, QList<FrRequisite> *out, QString *error)
{
    if (!requisite.error().isEmpty()) {
        *error = requisite.error();
        return false;
    }
    out->append(requisite);
    return true;
}

} // namespace

// ---- agent data ----------------------------------------------------------------------------------------

FrAgentData FrAgentData::fromMap(const QVariantMap &map)
{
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
    static const char *const names[] = {
        QT_TRANSLATE_NOOP("FrReceipt", "Банк пл агент"), QT_TRANSLATE_NOOP("FrReceipt", "Банк пл суб"),
        QT_TRANSLATE_NOOP("FrReceipt", "пл агент"),      QT_TRANSLATE_NOOP("FrReceipt", "пл субагент"),
        QT_TRANSLATE_NOOP("FrReceipt", "повер"),         QT_TRANSLATE_NOOP("FrReceipt", "комис"),
        QT_TRANSLATE_NOOP("FrReceipt", "агент")};
    QStringList parts;
    for (int bit = 0; bit < 7; ++bit) {
        if (kind & (1 << bit))
            parts << tr(names[bit]);
    }
    return parts.isEmpty() ? tr("не задано") : parts.join(QStringLiteral(", "));
}

QString FrAgentData::summary(int kind) const
{
    QStringList parts;
    if (hasTransferOperator(kind)) {
        parts << tr("Оператор перевода[%1, телефон: %2, адрес: %3, ИНН: %4]")
                         .arg(payOperatorName, payOperatorPhone, payOperatorAddress, payOperatorInn) +
                     tr(", операция: %1").arg(payAgentOperation);
    }
    // The second placeholder stays empty: everything else about the agent has a part of its own.
    if (kind != 0 && !payAgentPhone.isEmpty())
        parts << tr("Платежный агент[телефон:%1%2]").arg(payAgentPhone, QString());
    if (kind & (PayAgent | PaySubagent | Attorney | CommissionAgent | Agent))
        parts << tr("Телефон оператора по приему платежей: %1").arg(payReceiverPhone);
    return parts.isEmpty() ? tr("не задано") : parts.join(QStringLiteral(", "));
}

// ---- supplier ------------------------------------------------------------------------------------------

FrSupplierData FrSupplierData::fromMap(const QVariantMap &map)
{
    FrSupplierData d;
    d.providerId = map.value(QStringLiteral("providerId"), -1).toInt();
    d.name = map.value(QStringLiteral("name")).toString();
    d.phone = map.value(QStringLiteral("phone")).toString();
    d.inn = map.value(QStringLiteral("inn")).toString();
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
    return (tr("Оплата") + QLatin1Char(' ') + agent.summary(agentKind)).left(FrCommandParams::positionNameBytes);
}

FrCommandStep FrReceiptPosition::step(bool cancel) const
{
    const FrEncoded nameBa = FrFieldCodec::cp866(printedName(), FrCommandParams::positionNameBytes);
    const FrEncoded barcodeBa = FrFieldCodec::cp866(barcode, FrCommandParams::barcodeBytes);
    FrEncoded params;
    if (!nameBa.isOk())
        params = FrEncoded::refused(tr("Наименование") + QStringLiteral(": ") + nameBa.error());
    else if (!barcodeBa.isOk())
        params = FrEncoded::refused(tr("Штрихкод") + QStringLiteral(": ") + barcodeBa.error());
    else
        params = FrCommandParams::position(nameBa.data(), price, quantity, discountType, discount, discountForm,
                                           fiscalNumber, section, barcodeBa.data());
    if (cancel)
        return FrCommandStep::make(FrProtocol::Command::positionCancel, params, tr("отмена позиции"));
    return FrCommandStep::make(FrProtocol::Command::position, params, tr("регистрация позиции"));
}

bool FrReceiptPosition::requisites(QList<FrRequisite> *out, QString *error) const
{
    out->clear();
    FrRequisite r;
    if (!byteRequisite(1214, paymentMethod, tr("Способ расчета"), &r, error) || !checked(r, out, error))
        return false;
    if (!byteRequisite(1212, paymentSubject, tr("Предмет расчета"), &r, error) || !checked(r, out, error))
        return false;
    if (agentKind != 0) {
        if (agentKind < 0 || agentKind > FrAgentData::allBits) {
            *error = tr("Признак агента: недопустимое значение %1").arg(agentKind);
            return false;
        }
        if (!byteRequisite(1222, agentKind, tr("Признак агента"), &r, error) || !checked(r, out, error))
            return false;

        QList<FrRequisite> agentParts;
        FrRequisite part;
        if (!textRequisite(1073, agent.payAgentPhone, tr("Телефон платежного агента"), &part, error))
            return false;
        agentParts << part;
        if (FrAgentData::hasTransferOperator(agentKind)) {
            if (!textRequisite(1026, agent.payOperatorName, tr("Наименование оператора перевода"), &part, error))
                return false;
            agentParts << part;
            if (!textRequisite(1075, agent.payOperatorPhone, tr("Телефон оператора перевода"), &part, error))
                return false;
            agentParts << part;
            if (!textRequisite(1005, agent.payOperatorAddress, tr("Адрес оператора перевода"), &part, error))
                return false;
            agentParts << part;
            if (!innRequisite(1016, agent.payOperatorInn, tr("ИНН оператора перевода"), &part, error))
                return false;
            agentParts << part;
            if (!textRequisite(1044, agent.payAgentOperation, tr("Операция платежного агента"), &part, error))
                return false;
            agentParts << part;
        }
        if (agentKind & (FrAgentData::PayAgent | FrAgentData::PaySubagent)) {
            if (!textRequisite(1074, agent.payReceiverPhone, tr("Телефон оператора по приему платежей"), &part, error))
                return false;
            agentParts << part;
        }
        if (!checked(FrRequisite::composite(1223, agentParts), out, error))
            return false;

        FrRequisite supplierName;
        FrRequisite supplierPhone;
        if (!textRequisite(1225, supplier.name, tr("Наименование поставщика"), &supplierName, error) ||
            !textRequisite(1171, supplier.phone, tr("Телефон поставщика"), &supplierPhone, error) ||
            !checked(FrRequisite::composite(1224, {supplierName, supplierPhone}), out, error))
            return false;
        if (!innRequisite(1226, supplier.inn, tr("ИНН поставщика"), &r, error) || !checked(r, out, error))
            return false;
    }
    if (!unit.isEmpty() && (!textRequisite(1197, unit, tr("Единица измерения"), &r, error) || !checked(r, out, error)))
        return false;
    if (agentKind != 0 && !supplier.parameters.isEmpty() &&
        (!textRequisite(3005, supplier.parameterText(), tr("Платежные реквизиты поставщика"), &r, error) ||
         !checked(r, out, error)))
        return false;
    if (!additional.isEmpty() &&
        (!textRequisite(1191, additional, tr("Доп. реквизит"), &r, error) || !checked(r, out, error)))
        return false;
    return true;
}

FixNumber FrReceiptPosition::commissionAmount() const
{
    if (commission.rawValue() <= 0)
        return FixNumber(100);
    if (commissionKind == CommissionRoubles)
        return FixNumber(100) + commission;
    // price x quantity is exact at the product of the two multipliers; only the percentage rounds.
    const FixNumber total = price.multiplied(quantity, price.rm() * quantity.rm());
    return total.multiplied(commission, 100, 100);
}

FrReceiptPosition FrReceiptPosition::commissionPosition(const FixNumber &total)
{
    FrReceiptPosition p;
    p.name = tr("Комиссия");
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
    // Payment subject 11: the agent's fee.
    return {FrRequisite(1212, QByteArray(1, char(11)))};
}

FrCommandStep FrReceiptPayment::step() const
{
    return FrCommandStep::make(FrProtocol::Command::receiptPayment, FrCommandParams::checkPayment(amount, type),
                               tr("оплата"));
}

// ---- correction ----------------------------------------------------------------------------------------

QString FrCorrectionData::check() const
{
    if (type == 1 && reasonName.trimmed().isEmpty())
        return tr("Введите основание для коррекции");
    if (type == 1 && reasonDocNumber.trimmed().isEmpty())
        return tr("Введите номер документа основания для коррекции");
    if (sum.rawValue() <= 0)
        return tr("Введите корректную сумму коррекции");
    return QString();
}

FrReceiptPosition FrCorrectionData::position() const
{
    FrReceiptPosition p;
    p.name = tr("Чек коррекции");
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
    if (!byteRequisite(1055, taxSystem, tr("Система налогообложения"), &r, error) || !checked(r, out, error))
        return false;
    if (!byteRequisite(1173, type, tr("Тип коррекции"), &r, error) || !checked(r, out, error))
        return false;
    if (!reasonName.isEmpty()) {
        FrRequisite name;
        FrRequisite number;
        if (!textRequisite(1177, reasonName, tr("Основание для коррекции"), &name, error) ||
            !textRequisite(1179, reasonDocNumber, tr("Номер документа основания"), &number, error))
            return false;
        // The document date is its midnight in UTC as a 32-bit Unix time, least significant byte first.
        const qint64 seconds = QDateTime(reasonDate, QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
        if (!reasonDate.isValid() || seconds < 0 || seconds > 0xFFFFFFFFLL) {
            *error = tr("Дата документа основания: недопустимая дата");
            return false;
        }
        QByteArray date(4, '\0');
        qToLittleEndian<quint32>(quint32(seconds), date.data());
        if (!checked(FrRequisite::composite(1174, {name, FrRequisite(1178, date), number}), out, error))
            return false;
    }
    return true;
}

// ---- receipt -------------------------------------------------------------------------------------------

bool FrReceipt::isKind(int kind)
{
    return QSet<int>{Sale, SaleReturn, Purchase, PurchaseReturn, IncomeCorrection, ExpenseCorrection}.contains(kind);
}

bool FrReceipt::isTaxSystem(int taxSystem)
{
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
    if (!byteRequisite(1055, taxSystem, tr("Система налогообложения"), &r, error) || !checked(r, out, error))
        return false;
    if (!buyerContact.isEmpty() &&
        (!textRequisite(1008, buyerContact, tr("Телефон или Email покупателя"), &r, error) || !checked(r, out, error)))
        return false;
    if (!additional.isEmpty() &&
        (!textRequisite(1192, additional, tr("Доп. реквизит чека"), &r, error) || !checked(r, out, error)))
        return false;
    if (!userRequisiteName.isEmpty() && !userRequisiteValue.isEmpty()) {
        FrRequisite name;
        FrRequisite value;
        if (!textRequisite(1085, userRequisiteName, tr("Наименование доп. реквизита"), &name, error) ||
            !textRequisite(1086, userRequisiteValue, tr("Значение доп. реквизита"), &value, error) ||
            !checked(FrRequisite::composite(1084, {name, value}), out, error))
            return false;
    }
    return true;
}

FrCommandStep FrReceipt::openStep() const
{
    const FrEncoded params = isKind(kind) ? FrEncoded::bytes(QByteArray(1, '\0') + char(kind))
                                          : FrEncoded::refused(tr("Тип чека: недопустимое значение %1").arg(kind));
    return FrCommandStep::make(FrProtocol::Command::receiptOpen, params, tr("открытие чека"));
}

FrCommandStep FrReceipt::closeStep() const
{
    return FrCommandStep::make(FrProtocol::Command::receiptClose,
                               FrCommandParams::checkClose(isCorrection() ? FixNumber(100) : closeSum,
                                                           isCorrection() ? correction.payType : closePayType),
                               tr("закрытие чека"));
}

FixNumber FrReceipt::commissionTotal() const
{
    FixNumber total(100);
    for (const FrReceiptPosition &p : positions)
        total += p.commissionAmount();
    return total;
}
