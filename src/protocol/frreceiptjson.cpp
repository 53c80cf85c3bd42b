/*
 * Reads the command-line client's JSON receipt description into an FrReceipt and refuses anything
 * it cannot send. A Reader holds the caller's error string and gives typed getters that leave a
 * field at its default when its key is absent, and otherwise either store the value or write
 * "path: reason" and return false. readPosition applies them to one position and then checks that
 * the agent and supplier data fit the agent kind. fromJson reads the top-level keys and each
 * position and payment, then checks the correction block against the kind. Last, it builds every
 * command and requisite once, so that encoding errors surface before anything is sent.
 */
#include "frreceipt.h"

#include "frfieldcodec.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QRegularExpression>
#include <QSet>

#include <cmath>

// The command-line client's receipt file. Amounts are decimal strings read digit by digit (never through a
// floating-point number), keys the reader does not know are refused so that a misspelt key is not silently
// left out of a fiscal document.

namespace {

// Every getter returns true when the key is absent and leaves *out as it was, so a field keeps the
// value it was initialised with. On a bad value it calls fail(), which overwrites the one shared
// error string. Callers chain the getters with ||, so the first refusal stops the read and is the
// one reported.
class Reader
{
public:
    explicit Reader(QString *error)
        : m_error(error)
    {}

    // Returns false so that a check can read `return fail(...)`; the message is the dotted path, a
    // colon and the reason, as in "positions[1].price: ...".
    bool fail(const QString &path, const QString &why)
    {
        *m_error = path + QStringLiteral(": ") + why;
        return false;
    }

    // Reports only the first unknown key, taking the keys in the object's iteration order. An
    // empty object always passes, which is why an absent sub-object (left empty by object()) needs
    // no separate case.
    bool keys(const QJsonObject &object, const QString &path, const QSet<QString> &known)
    {
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (!known.contains(it.key()))
                return fail(join(path, it.key()), QCoreApplication::translate("FrReceipt", "unknown key"));
        }
        return true;
    }

    // At the top level the path is empty, so the key stands alone ("kind"); below it keys are
    // joined with a dot ("positions[0].agent").
    static QString join(const QString &path, const QString &key) { return path.isEmpty() ? key : path + '.' + key; }

    bool integer(const QJsonObject &object, const QString &path, const QString &key, int min, int max, int *out)
    {
        const QJsonValue value = object.value(key);
        if (value.isUndefined())
            return true;
        const double d = value.toDouble(-1e300);
        // The range first: a number beyond qint64 has no conversion to test it with.
        if (!value.isDouble() || d < min || d > max || d != std::trunc(d))
            return fail(
                join(path, key),
                QCoreApplication::translate("FrReceipt", "expected a whole number from %1 to %2").arg(min).arg(max));
        *out = int(d);
        return true;
    }

    bool byte(const QJsonObject &object, const QString &path, const QString &key, quint8 *out)
    {
        // Starting from the current value keeps the field unchanged when the key is absent,
        // because integer() then does not write.
        int value = *out;
        if (!integer(object, path, key, 0, 255, &value))
            return false;
        *out = quint8(value);
        return true;
    }

    // An empty string is accepted as a value here; later checks of the requisites decide whether
    // an empty or blank text may be sent.
    bool text(const QJsonObject &object, const QString &path, const QString &key, QString *out)
    {
        const QJsonValue value = object.value(key);
        if (value.isUndefined())
            return true;
        if (!value.isString())
            return fail(join(path, key), QCoreApplication::translate("FrReceipt", "expected a string"));
        *out = value.toString();
        return true;
    }

    // A non-negative decimal string with at most `decimals` places, kept exactly.
    bool amount(const QJsonObject &object, const QString &path, const QString &key, int decimals, FixNumber *out)
    {
        // A JSON number is refused here as well: toString() on a non-string gives an empty string,
        // which the pattern does not match.
        const QJsonValue value = object.value(key);
        if (value.isUndefined())
            return true;
        // At most 13 integer digits, so the value scaled by 1000 (quantities) still fits in
        // qint64; the fraction may have any number of digits in the pattern, and its length is
        // checked against `decimals` separately.
        static const QRegularExpression form(QStringLiteral("^([0-9]{1,13})(?:\\.([0-9]+))?$"));
        const QRegularExpressionMatch m = form.match(value.toString());
        if (!value.isString() || !m.hasMatch() || m.captured(2).size() > decimals)
            return fail(
                join(path, key),
                QStringLiteral("expected a decimal string with at most %1 decimals, as \"12.50\"").arg(decimals));
        // For "12.5" with 2 decimals: raw = 12, the fraction "5" is padded to "50", raw becomes
        // 1200 and then 1250, rm = 100, so the FixNumber holds 1250 hundredths. The padding length
        // can never be negative, because longer fractions were refused above.
        qint64 raw = m.captured(1).toLongLong();
        QString fraction = m.captured(2);
        fraction += QString(decimals - fraction.size(), QLatin1Char('0'));
        for (int i = 0; i < decimals; ++i)
            raw *= 10;
        // The fraction is empty only when `decimals` is 0, and then nothing is added.
        raw += fraction.isEmpty() ? 0 : fraction.toLongLong();
        quint32 rm = 1;
        for (int i = 0; i < decimals; ++i)
            rm *= 10;
        *out = FixNumber(rm, raw);
        return true;
    }

    // An absent key leaves *out as the empty object the caller declared, so the later keys() and
    // text() calls on it all pass and change nothing.
    bool object(const QJsonObject &parent, const QString &path, const QString &key, QJsonObject *out)
    {
        const QJsonValue value = parent.value(key);
        if (value.isUndefined())
            return true;
        if (!value.isObject())
            return fail(join(path, key), QCoreApplication::translate("FrReceipt", "expected an object"));
        *out = value.toObject();
        return true;
    }

    bool array(const QJsonObject &parent, const QString &path, const QString &key, QJsonArray *out)
    {
        const QJsonValue value = parent.value(key);
        if (value.isUndefined())
            return true;
        if (!value.isArray())
            return fail(join(path, key), QCoreApplication::translate("FrReceipt", "expected an array"));
        *out = value.toArray();
        return true;
    }

private:
    QString *m_error;
};

// Reads one position in a fixed order: unknown keys, then the scalar fields, then agent, then
// supplier, then the rules that tie them together, and finally the build of its command and
// requisites. *p starts as a default position, so every absent key keeps its default.
bool readPosition(Reader &r, const QJsonObject &o, const QString &path, FrReceiptPosition *p)
{
    if (!r.keys(o, path,
                {"name", "price", "quantity", "discountType", "discount", "discountForm", "fiscalNumber", "section",
                 "barcode", "paymentMethod", "paymentSubject", "unit", "additional", "commission", "commissionKind",
                 "agentKind", "agent", "supplier"}))
        return false;
    // price is the only required key of a position; quantity defaults to 1 and the other fields to
    // their defaults.
    if (!o.contains(QStringLiteral("price")))
        return r.fail(Reader::join(path, QStringLiteral("price")), QStringLiteral("missing"));
    // discountType and discountForm are quint8 fields and integer() writes an int, so both go
    // through ints and are stored only after the whole chain succeeded.
    int discountType = p->discountType;
    int discountForm = p->discountForm;
    if (!r.text(o, path, "name", &p->name) || !r.amount(o, path, "price", 2, &p->price) ||
        !r.amount(o, path, "quantity", 3, &p->quantity) || !r.integer(o, path, "discountType", 0, 1, &discountType) ||
        !r.amount(o, path, "discount", 2, &p->discount) || !r.integer(o, path, "discountForm", 0, 1, &discountForm) ||
        !r.byte(o, path, "fiscalNumber", &p->fiscalNumber) || !r.byte(o, path, "section", &p->section) ||
        !r.text(o, path, "barcode", &p->barcode) || !r.integer(o, path, "paymentMethod", 1, 7, &p->paymentMethod) ||
        !r.integer(o, path, "paymentSubject", 1, FrReceiptPosition::maxPaymentSubject, &p->paymentSubject) ||
        !r.text(o, path, "unit", &p->unit) || !r.text(o, path, "additional", &p->additional) ||
        !r.amount(o, path, "commission", 2, &p->commission) ||
        !r.integer(o, path, "commissionKind", 0, 1, &p->commissionKind) ||
        !r.integer(o, path, "agentKind", 0, FrAgentData::allBits, &p->agentKind))
        return false;
    p->discountType = quint8(discountType);
    p->discountForm = quint8(discountForm);
    // An explicit "0" or "0.000" quantity is refused; the default quantity of 1 never is.
    if (p->quantity.rawValue() == 0)
        return r.fail(Reader::join(path, QStringLiteral("quantity")),
                      QCoreApplication::translate("FrReceipt", "must be more than 0"));

    QJsonObject agent;
    const QString agentPath = Reader::join(path, QStringLiteral("agent"));
    if (!r.object(o, path, "agent", &agent) ||
        !r.keys(agent, agentPath,
                {"payAgentPhone", "payOperatorName", "payOperatorPhone", "payOperatorAddress", "payOperatorInn",
                 "payAgentOperation", "payReceiverPhone"}))
        return false;
    // Every agent value must be a JSON string. toVariantMap() would otherwise pass numbers or
    // nulls into fromMap() as variants of another type.
    for (auto it = agent.begin(); it != agent.end(); ++it) {
        if (!it.value().isString())
            return r.fail(Reader::join(agentPath, it.key()),
                          QCoreApplication::translate("FrReceipt", "expected a string"));
    }
    p->agent = FrAgentData::fromMap(agent.toVariantMap());
    // Agent data the position's kind does not send would be left out of the receipt: refused instead.
    if (p->agentKind == 0 && o.contains(QStringLiteral("agent")))
        return r.fail(agentPath, QCoreApplication::translate("FrReceipt", "only with a non-zero agentKind"));
    // Even an empty string under one of these keys counts as given, because the test is whether
    // the key is present.
    for (const char *key :
         {"payOperatorName", "payOperatorPhone", "payOperatorAddress", "payOperatorInn", "payAgentOperation"}) {
        if (agent.contains(QLatin1String(key)) && !FrAgentData::hasTransferOperator(p->agentKind))
            return r.fail(Reader::join(agentPath, QLatin1String(key)),
                          QCoreApplication::translate("FrReceipt",
                                                      "only for bank payment agents and subagents (agentKind 1, 2)"));
    }
    // payReceiverPhone needs bit 4 or 8; agentKind 12 (both bits) allows it, while agentKind 1
    // refuses it.
    if (agent.contains(QStringLiteral("payReceiverPhone")) &&
        !(p->agentKind & (FrAgentData::PayAgent | FrAgentData::PaySubagent)))
        return r.fail(
            Reader::join(agentPath, QStringLiteral("payReceiverPhone")),
            QCoreApplication::translate("FrReceipt", "only for payment agents and subagents (agentKind 4, 8)"));

    // The supplier's text fields are read straight into p->supplier, while its parameters are
    // collected from the array below.
    QJsonObject supplier;
    QJsonArray parameters;
    const QString supplierPath = Reader::join(path, QStringLiteral("supplier"));
    if (!r.object(o, path, "supplier", &supplier) ||
        !r.keys(supplier, supplierPath, {"name", "phone", "inn", "parameters"}) ||
        !r.text(supplier, supplierPath, "name", &p->supplier.name) ||
        !r.text(supplier, supplierPath, "phone", &p->supplier.phone) ||
        !r.text(supplier, supplierPath, "inn", &p->supplier.inn) ||
        !r.array(supplier, supplierPath, "parameters", &parameters))
        return false;
    // Parameters are appended in file order, which parameterText() keeps when joining requisite
    // 3005.
    for (int i = 0; i < parameters.size(); ++i) {
        const QString parameterPath = supplierPath + QStringLiteral(".parameters[%1]").arg(i);
        const QJsonObject parameter = parameters.at(i).toObject();
        QString label;
        QString value;
        // A non-object entry is refused before its keys are read, so the empty object toObject()
        // returned for it is never used.
        if (!parameters.at(i).isObject())
            return r.fail(parameterPath, QCoreApplication::translate("FrReceipt", "expected an object"));
        QString name;
        if (!r.keys(parameter, parameterPath, {"name", "label", "value"}) ||
            !r.text(parameter, parameterPath, "name", &name) || !r.text(parameter, parameterPath, "label", &label) ||
            !r.text(parameter, parameterPath, "value", &value))
            return false;
        p->supplier.parameters.append({name, label, value});
    }
    // Like agent, an empty "supplier": {} still counts as given and is refused when agentKind is
    // 0.
    if (p->agentKind == 0 && o.contains(QStringLiteral("supplier")))
        return r.fail(supplierPath, QCoreApplication::translate("FrReceipt", "only with a non-zero agentKind"));
    // commissionKind given with no commission, or a zero one, is refused; commission alone is
    // accepted and keeps the percent kind.
    if (o.contains(QStringLiteral("commissionKind")) && p->commission.rawValue() <= 0)
        return r.fail(Reader::join(path, QStringLiteral("commissionKind")),
                      QCoreApplication::translate("FrReceipt", "only with a commission above 0"));

    // Build what will be sent, so that a value the register's fields cannot hold is named now.
    const FrCommandStep step = p->step();
    if (!step.params.isOk())
        return r.fail(path, step.params.error());
    QList<FrRequisite> requisites;
    QString why;
    if (!p->requisites(&requisites, &why))
        return r.fail(path, why);
    return true;
}

} // namespace

// Fills a local receipt and copies it into *receipt only at the end, so a failed read leaves the
// caller's receipt as it was and only *error changed.
bool FrReceipt::fromJson(const QJsonObject &json, FrReceipt *receipt, QString *error)
{
    Reader r(error);
    FrReceipt out;
    if (!r.keys(json, QString(),
                {"kind", "taxSystem", "requisites", "userRequisite", "closeSum", "closePayType", "positions",
                 "payments", "correction"}))
        return false;
    // kind is the only required top-level key; taxSystem defaults to 1, closeSum to 0 and
    // closePayType to 1.
    if (!json.contains(QStringLiteral("kind")))
        return r.fail(QStringLiteral("kind"), QStringLiteral("missing"));
    // The integer ranges only bound the numbers; isKind() and isTaxSystem() below then refuse the
    // gaps, such as kind 3 or taxSystem 3.
    if (!r.integer(json, QString(), "kind", 1, 9, &out.kind) ||
        !r.integer(json, QString(), "taxSystem", 1, 32, &out.taxSystem) ||
        !r.amount(json, QString(), "closeSum", 2, &out.closeSum) ||
        !r.integer(json, QString(), "closePayType", 1, 5, &out.closePayType))
        return false;
    if (!isKind(out.kind))
        return r.fail(QStringLiteral("kind"),
                      QCoreApplication::translate("FrReceipt", "one of 1, 2, 4, 5 (receipts), 7, 9 (corrections)"));
    if (!isTaxSystem(out.taxSystem))
        return r.fail(QStringLiteral("taxSystem"),
                      QCoreApplication::translate("FrReceipt", "one of 1, 2, 4, 8, 16, 32"));

    QJsonObject requisites;
    // Requisites are keyed by their tag numbers as strings, and only "1008" and "1192" are
    // accepted.
    if (!r.object(json, QString(), "requisites", &requisites) || !r.keys(requisites, "requisites", {"1008", "1192"}) ||
        !r.text(requisites, "requisites", "1008", &out.buyerContact) ||
        !r.text(requisites, "requisites", "1192", &out.additional))
        return false;
    QJsonObject user;
    if (!r.object(json, QString(), "userRequisite", &user) || !r.keys(user, "userRequisite", {"name", "value"}) ||
        !r.text(user, "userRequisite", "name", &out.userRequisiteName) ||
        !r.text(user, "userRequisite", "value", &out.userRequisiteValue))
        return false;
    // The user requisite is sent as a pair: one half alone would not reach the register.
    if (out.userRequisiteName.isEmpty() != out.userRequisiteValue.isEmpty())
        return r.fail(QStringLiteral("userRequisite"),
                      QCoreApplication::translate("FrReceipt", "give both name and value, or neither"));

    // An absent positions array leaves it empty; whether that is allowed is decided by kind
    // further down.
    QJsonArray positions;
    if (!r.array(json, QString(), "positions", &positions))
        return false;
    // Each position is read into a fresh default object, so defaults never carry over from the
    // previous position.
    for (int i = 0; i < positions.size(); ++i) {
        const QString path = QStringLiteral("positions[%1]").arg(i);
        if (!positions.at(i).isObject())
            return r.fail(path, QCoreApplication::translate("FrReceipt", "expected an object"));
        FrReceiptPosition position;
        if (!readPosition(r, positions.at(i).toObject(), path, &position))
            return false;
        out.positions << position;
    }

    QJsonArray payments;
    if (!r.array(json, QString(), "payments", &payments))
        return false;
    for (int i = 0; i < payments.size(); ++i) {
        const QString path = QStringLiteral("payments[%1]").arg(i);
        // The conversion to an object happens before the isObject() test, but a non-object entry
        // is refused before that object is read.
        const QJsonObject o = payments.at(i).toObject();
        FrReceiptPayment payment;
        if (!payments.at(i).isObject())
            return r.fail(path, QCoreApplication::translate("FrReceipt", "expected an object"));
        if (!r.keys(o, path, {"type", "amount"}) || !r.integer(o, path, "type", 1, 5, &payment.type) ||
            !r.amount(o, path, "amount", 2, &payment.amount))
            return false;
        // Payment amounts must be above zero, so "0" is refused although amount() accepts it.
        if (payment.amount.rawValue() <= 0)
            return r.fail(Reader::join(path, QStringLiteral("amount")),
                          QCoreApplication::translate("FrReceipt", "must be more than 0"));
        // The payment command is built so that an amount its field cannot hold is refused under
        // the payment's path.
        if (!payment.step().params.isOk())
            return r.fail(path, payment.step().params.error());
        out.payments << payment;
    }

    QJsonObject correction;
    const QString cPath = QStringLiteral("correction");
    QString date;
    if (!r.object(json, QString(), "correction", &correction) ||
        !r.keys(correction, cPath,
                {"type", "reasonName", "reasonDate", "reasonDocNumber", "sum", "section", "fiscalNumber", "payType"}) ||
        !r.integer(correction, cPath, "type", 0, 1, &out.correction.type) ||
        !r.text(correction, cPath, "reasonName", &out.correction.reasonName) ||
        !r.text(correction, cPath, "reasonDate", &date) ||
        !r.text(correction, cPath, "reasonDocNumber", &out.correction.reasonDocNumber) ||
        !r.amount(correction, cPath, "sum", 2, &out.correction.sum) ||
        !r.byte(correction, cPath, "section", &out.correction.section) ||
        !r.byte(correction, cPath, "fiscalNumber", &out.correction.fiscalNumber) ||
        !r.integer(correction, cPath, "payType", 1, 5, &out.correction.payType))
        return false;
    // An empty string gives an invalid date, which check() then refuses along with the rest of the
    // basis; a non-empty string that fails to parse, such as "2026-13-01", is refused here.
    out.correction.reasonDate = QDate::fromString(date, Qt::ISODate);
    // A missing date is refused with the rest of the basis below.
    if (!date.isEmpty() && !out.correction.reasonDate.isValid())
        return r.fail(QStringLiteral("correction.reasonDate"),
                      QCoreApplication::translate("FrReceipt", "expected a date as \"2026-12-31\""));

    QString why;
    QList<FrRequisite> built;
    // A correction receipt needs a non-empty correction block, must have no positions or payments,
    // and must not give closeSum or closePayType. Its basis, its requisites and its one position
    // are then built in that order.
    if (out.isCorrection()) {
        if (correction.isEmpty())
            return r.fail(cPath,
                          QCoreApplication::translate("FrReceipt", "missing (kinds 7 and 9 are correction receipts)"));
        // If there are positions the error names "positions"; only when there are payments alone
        // does it name "payments".
        if (!positions.isEmpty() || !payments.isEmpty())
            return r.fail(positions.isEmpty() ? QStringLiteral("payments") : QStringLiteral("positions"),
                          QStringLiteral("a correction receipt takes its sum from \"correction\""));
        // Merely giving the key is refused, even with its default value such as "closeSum": "0".
        for (const char *key : {"closeSum", "closePayType"}) {
            if (json.contains(QLatin1String(key)))
                return r.fail(QLatin1String(key),
                              QCoreApplication::translate("FrReceipt", "a correction receipt closes with correction."
                                                                       "payType"));
        }
        // check() is run with the current date, so a basis date later than today is refused at
        // read time.
        why = out.correction.check();
        if (!why.isEmpty())
            return r.fail(cPath, why);
        if (!out.correctionRequisites(&built, &why))
            return r.fail(cPath, why);
        if (!out.correction.position().step().params.isOk())
            return r.fail(cPath, out.correction.position().step().params.error());
    } else {
        // An ordinary receipt needs at least one position, and its receipt requisites are built.
        if (!correction.isEmpty())
            return r.fail(cPath, QCoreApplication::translate("FrReceipt", "only for kinds 7 and 9"));
        if (out.positions.isEmpty())
            return r.fail(QStringLiteral("positions"),
                          QCoreApplication::translate("FrReceipt", "a receipt needs at least one position"));
        if (!out.requisites(&built, &why))
            return r.fail(QStringLiteral("requisites"), why);
        // When the positions add up to a commission above zero, the "Комиссия" position that will
        // carry it is encoded too; a total too big for its field is reported under "positions".
        const FixNumber commission = out.commissionTotal();
        if (commission.rawValue() > 0) {
            const FrCommandStep step = FrReceiptPosition::commissionPosition(commission).step();
            if (!step.params.isOk())
                return r.fail(QStringLiteral("positions"), step.params.error());
        }
    }
    // The close command is checked for both branches, and its errors are reported under "closeSum"
    // even for a correction receipt.
    if (!out.closeStep().params.isOk())
        return r.fail(QStringLiteral("closeSum"), out.closeStep().params.error());
    *receipt = out;
    return true;
}

// The text is translatable and describes the keys the reader accepts; when a key or range changes
// in fromJson() or readPosition(), this text has to change with it.
QString FrReceipt::jsonHelp()
{
    return QCoreApplication::translate(
        "FrReceipt",
        "A receipt file is one JSON object. Amounts are decimal strings (\"45.50\"); money takes at most 2\n"
        "decimals, quantities 3. Keys not listed here are refused.\n"
        "\n"
        "  kind           1 sale, 2 sale return, 4 purchase, 5 purchase return, 7 income correction,\n"
        "                 9 expense correction (required)\n"
        "  taxSystem      1 general, 2 simplified income, 4 simplified income minus expense, 8 imputed income,\n"
        "                 16 agricultural, 32 patent (default 1)\n"
        "  requisites     {\"1008\": buyer phone (\"+79001234567\") or e-mail, \"1192\": additional receipt\n"
        "                 requisite}; in corrections too\n"
        "  userRequisite  {\"name\": ..., \"value\": ...} additional user requisite (1084): both or neither;\n"
        "                 in corrections too\n"
        "  closeSum       the sum the receipt is closed with (default \"0\": the remainder; not for corrections)\n"
        "  closePayType   payment type of the close (default 1; not for corrections)\n"
        "  positions      array of positions (at least one for kinds 1 to 5):\n"
        "    name           printed name; empty: \"Оплата\" and the agent summary\n"
        "    price          price (required)           quantity      default \"1\"\n"
        "    discountType   0 discount, 1 markup       discount      amount or percentage (default \"0\")\n"
        "    discountForm   1 amount, 0 percentage     fiscalNumber  tax number (0..255)\n"
        "    section        section (0..255)           barcode       up to 16 characters\n"
        "    paymentMethod  tag 1214, 1..7 (default 4 full payment)\n"
        "    paymentSubject tag 1212, 1..19 (default 4 service)\n"
        "    unit           unit of measure (1197)     additional    additional position requisite (1191)\n"
        "    commission     commission of the position; commissionKind (only with a commission) 0 percent of\n"
        "                   price x quantity, 1 roubles. The commissions are registered as one position\n"
        "                   \"Комиссия\" before the first payment (or the close)\n"
        "    agentKind      agent kind bits (1222): 1 bank payment agent, 2 bank payment subagent, 4 payment\n"
        "                   agent, 8 payment subagent, 16 attorney, 32 commission agent, 64 agent\n"
        "    agent          only with agentKind: {payAgentPhone; for agentKind 1 and 2 payOperatorName,\n"
        "                   payOperatorPhone, payOperatorAddress, payOperatorInn, payAgentOperation (all\n"
        "                   required); for agentKind 4 and 8 payReceiverPhone (required)}. Bank payment and\n"
        "                   payment agents give payAgentPhone too\n"
        "    supplier       only with agentKind: {name, phone, inn (required), parameters: [{name, label,\n"
        "                   value}, ...]}; bank payment and payment agents give the phone too. INNs are\n"
        "                   checked (10 or 12 digits with their check digits, not all zeros); every text is\n"
        "                   checked against its requisite's length in the fiscal data format\n"
        "  payments       array of {type: 1 cash, 2 card, 3 prepayment, 4 credit, 5 counter-provision,\n"
        "                 amount}\n"
        "  correction     for kinds 7 and 9: {type: 0 own initiative, 1 by prescription, reasonName,\n"
        "                 reasonDate \"YYYY-MM-DD\", reasonDocNumber (the basis of the correction, all three\n"
        "                 required; the date not before 2016-07-15 nor in the future), sum, section,\n"
        "                 fiscalNumber, payType}\n"
        "Texts are sent without the blanks around them; a text of blanks only is refused. The receipt's tax\n"
        "system and the positions' agent kinds must be among those of the register's registration (1062,\n"
        "1057), which are read from the register before the receipt is opened.\n");
}
