/*
 * Implements the register's state: receipt totals, lookups of unsent documents, field-by-field
 * equality, the factory default state, and conversion to and from a JSON object that load() and
 * save() read and write as a file. toJson() and fromJson() share the hex, date-time, TLV and
 * tag-map helpers, so each field goes out and comes back through the same encoding. Money and
 * other 64-bit or unsigned numbers are written as JSON doubles. fromJson() starts from a base
 * state and overrides only the keys the object holds, so load() can complete a partial file from
 * defaults(). save() goes through QSaveFile, so a failed write leaves the previous file in place.
 */
#include "simstate.h"

#include "simtables.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>

#include <tuple>

namespace {
// Bytes become lowercase hex text; for example, bytes 0x0A 0xFF give "0aff". unhex() reverses
// this.
QString hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

// A value that is not a string reads as an empty array.
QByteArray unhex(const QJsonValue &value)
{
    return QByteArray::fromHex(value.toString().toLatin1());
}

// An invalid date-time is written as an empty string, which dateTimeFrom() reads back as an
// invalid QDateTime, so an unset time survives the round trip.
QString dateTimeText(const QDateTime &dt)
{
    return dt.isValid() ? dt.toString(Qt::ISODate) : QString();
}

QDateTime dateTimeFrom(const QJsonValue &value)
{
    return QDateTime::fromString(value.toString(), Qt::ISODate);
}

// Keeps list order and duplicate tags, since an array preserves both, unlike tagMap().
QJsonArray tlvArray(const QList<SimTlv> &list)
{
    QJsonArray out;
    for (const SimTlv &tlv : list)
        out.append(QJsonObject{{"tag", int(tlv.first)}, {"value", hex(tlv.second)}});
    return out;
}

// A missing tag reads as 0 and a missing value as empty bytes; no entry is skipped.
QList<SimTlv> tlvList(const QJsonValue &value)
{
    QList<SimTlv> out;
    for (const QJsonValue &v : value.toArray()) {
        const QJsonObject o = v.toObject();
        out.append(SimTlv(quint16(o.value("tag").toInt()), unhex(o.value("value"))));
    }
    return out;
}

// Object keys are decimal tag numbers, so tag 1008 becomes key "1008"; the QMap already holds each
// tag only once.
QJsonObject tagMap(const QMap<quint16, QByteArray> &map)
{
    QJsonObject out;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        out.insert(QString::number(it.key()), hex(it.value()));
    return out;
}

// Keys that are not decimal numbers make toUInt() fail and become tag 0.
QMap<quint16, QByteArray> tagMapFrom(const QJsonValue &value)
{
    QMap<quint16, QByteArray> out;
    const QJsonObject o = value.toObject();
    for (auto it = o.begin(); it != o.end(); ++it)
        out.insert(quint16(it.key().toUInt()), unhex(it.value()));
    return out;
}

// Kopeck amounts and quantities are stored as JSON doubles; the cast truncates any fraction, so
// 12.9 reads as 12, and a missing value reads as 0.
qint64 money(const QJsonValue &value)
{
    return qint64(value.toDouble());
}
} // namespace

// Sums only positions that are not cancelled; for example, positions of 100 and 250 kopecks with
// the second cancelled give 100.
qint64 SimReceipt::total() const
{
    qint64 sum = 0;
    for (const SimPosition &p : positions)
        if (!p.cancelled)
            sum += p.total;
    return sum;
}

// Adds the amount of every payment type; an empty map gives 0.
qint64 SimReceipt::paid() const
{
    qint64 sum = 0;
    for (qint64 v : payments)
        sum += v;
    return sum;
}

// Counts documents without a ticket wherever they sit in the list, not only a leading run.
int SimState::unsentCount() const
{
    int count = 0;
    for (const SimDocument &d : documents)
        if (!d.ticketReceived)
            ++count;
    return count;
}

// Returns the first unsent document in list order, which is the oldest as long as documents are
// appended in issue order; the pointer points into documents and is invalidated when that list
// changes.
const SimDocument *SimState::oldestUnsent() const
{
    for (const SimDocument &d : documents)
        if (!d.ticketReceived)
            return &d;
    return nullptr;
}

// The non-const form of the lookup above, which lets a caller change the found document in place.
SimDocument *SimState::oldestUnsent()
{
    for (SimDocument &d : documents)
        if (!d.ticketReceived)
            return &d;
    return nullptr;
}

// std::tie turns both sides into tuples of references, so all fields are compared in one
// expression.
bool SimPosition::operator==(const SimPosition &o) const
{
    return std::tie(name, price, quantity, total, section, taxNumber, cancelled, requisites) ==
           std::tie(o.name, o.price, o.quantity, o.total, o.section, o.taxNumber, o.cancelled, o.requisites);
}

bool SimReceipt::operator==(const SimReceipt &o) const
{
    return std::tie(open, kind, positions, payments, requisites) ==
           std::tie(o.open, o.kind, o.positions, o.payments, o.requisites);
}

bool SimDocument::operator==(const SimDocument &o) const
{
    return std::tie(number, type, dateTime, fiscalSign, ticketReceived, requisites) ==
           std::tie(o.number, o.type, o.dateTime, o.fiscalSign, o.ticketReceived, o.requisites);
}

// Two std::tie groups joined by &&; the second group is compared only when the first matches.
bool SimState::operator==(const SimState &o) const
{
    return std::tie(factoryNumber, clockOffsetMs, timeZone, mode, subState, tables, shiftOpen, shiftNumber,
                    shiftOpenedAt, receiptNumber, receipt, cash, shiftSales, shiftPurchases, shiftCashIn, shiftCashOut,
                    grandTotal, lastReceipt) ==
               std::tie(o.factoryNumber, o.clockOffsetMs, o.timeZone, o.mode, o.subState, o.tables, o.shiftOpen,
                        o.shiftNumber, o.shiftOpenedAt, o.receiptNumber, o.receipt, o.cash, o.shiftSales,
                        o.shiftPurchases, o.shiftCashIn, o.shiftCashOut, o.grandTotal, o.lastReceipt) &&
           std::tie(fnNumber, fnPhase, fnWarnings, fnValidUntil, registrationsLeft, registrationsDone,
                    lastDocumentNumber, lastDocumentAt, documents, pendingRequisites, registeredRequisites,
                    lastRegistrationNumber) == std::tie(o.fnNumber, o.fnPhase, o.fnWarnings, o.fnValidUntil,
                                                        o.registrationsLeft, o.registrationsDone, o.lastDocumentNumber,
                                                        o.lastDocumentAt, o.documents, o.pendingRequisites,
                                                        o.registeredRequisites, o.lastRegistrationNumber);
}

// Apart from the tables, only identity and fiscal-storage fields differ from the member
// initialisers. fnValidUntil is 36 months after today's date, so states built by defaults() on
// different days compare unequal.
SimState SimState::defaults()
{
    SimState s;
    s.factoryNumber = 10020030;
    s.fnNumber = QStringLiteral("9999078902004521");
    s.fnPhase = 1;
    s.fnValidUntil = QDate::currentDate().addMonths(36);
    s.registrationsLeft = 30;
    s.tables = SimTables::defaults();
    return s;
}

QJsonObject SimState::toJson() const
{
    QJsonObject o;
    // Format 1 is the only one fromJson() accepts; any other value makes it return the base
    // unchanged.
    o.insert("format", 1);
    // Doubles hold integers exactly only up to 2^53; fromJson() reads them back with money() or
    // quint32 casts.
    o.insert("factoryNumber", double(factoryNumber));
    o.insert("clockOffsetMs", double(clockOffsetMs));
    o.insert("timeZone", timeZone);
    o.insert("mode", mode);
    o.insert("subState", subState);

    // Written as nested objects, table -> row -> field, with decimal keys and hex values; for
    // example, table 2 row 1 field 88 lands at tables["2"]["1"]["88"].
    QJsonObject tablesJson;
    for (auto t = tables.cbegin(); t != tables.cend(); ++t) {
        QJsonObject rows;
        for (auto r = t.value().cbegin(); r != t.value().cend(); ++r) {
            QJsonObject fields;
            for (auto f = r.value().cbegin(); f != r.value().cend(); ++f)
                fields.insert(QString::number(f.key()), hex(f.value()));
            rows.insert(QString::number(r.key()), fields);
        }
        tablesJson.insert(QString::number(t.key()), rows);
    }
    o.insert("tables", tablesJson);

    o.insert("shiftOpen", shiftOpen);
    o.insert("shiftNumber", shiftNumber);
    o.insert("shiftOpenedAt", dateTimeText(shiftOpenedAt));
    o.insert("receiptNumber", receiptNumber);
    QJsonObject receiptJson;
    receiptJson.insert("open", receipt.open);
    receiptJson.insert("kind", receipt.kind);
    // Names are hex as well, since they are raw bytes in the register's text encoding, not Unicode
    // text.
    QJsonArray positions;
    for (const SimPosition &p : receipt.positions)
        positions.append(QJsonObject{{"name", hex(p.name)},
                                     {"price", double(p.price)},
                                     {"quantity", double(p.quantity)},
                                     {"total", double(p.total)},
                                     {"section", p.section},
                                     {"taxNumber", p.taxNumber},
                                     {"cancelled", p.cancelled},
                                     {"requisites", tlvArray(p.requisites)}});
    receiptJson.insert("positions", positions);
    // Each payment type becomes one decimal key, mirroring the QMap.
    QJsonObject payments;
    for (auto it = receipt.payments.cbegin(); it != receipt.payments.cend(); ++it)
        payments.insert(QString::number(it.key()), double(it.value()));
    receiptJson.insert("payments", payments);
    receiptJson.insert("requisites", tlvArray(receipt.requisites));
    o.insert("receipt", receiptJson);
    o.insert("cash", double(cash));
    o.insert("shiftSales", double(shiftSales));
    o.insert("shiftPurchases", double(shiftPurchases));
    o.insert("shiftCashIn", double(shiftCashIn));
    o.insert("shiftCashOut", double(shiftCashOut));
    o.insert("grandTotal", double(grandTotal));
    o.insert("lastReceipt", QJsonArray::fromStringList(lastReceipt));

    o.insert("fnNumber", fnNumber);
    o.insert("fnPhase", fnPhase);
    o.insert("fnWarnings", fnWarnings);
    // An invalid date is written as an empty string, which fromJson() ignores.
    o.insert("fnValidUntil", fnValidUntil.toString(Qt::ISODate));
    o.insert("registrationsLeft", registrationsLeft);
    o.insert("registrationsDone", registrationsDone);
    o.insert("lastDocumentNumber", double(lastDocumentNumber));
    o.insert("lastDocumentAt", dateTimeText(lastDocumentAt));
    QJsonArray docs;
    for (const SimDocument &d : documents)
        docs.append(QJsonObject{{"number", double(d.number)},
                                {"type", d.type},
                                {"dateTime", dateTimeText(d.dateTime)},
                                {"fiscalSign", double(d.fiscalSign)},
                                {"ticketReceived", d.ticketReceived},
                                {"requisites", tlvArray(d.requisites)}});
    o.insert("documents", docs);
    o.insert("pendingRequisites", tagMap(pendingRequisites));
    o.insert("registeredRequisites", tagMap(registeredRequisites));
    o.insert("lastRegistrationNumber", double(lastRegistrationNumber));
    return o;
}

// Copies base first, so every key the object lacks keeps its base value.
SimState SimState::fromJson(const QJsonObject &o, bool *ok, const SimState &base)
{
    SimState s = base;
    // ok reports only whether the format is 1; unreadable field values never clear it.
    if (ok)
        *ok = o.value("format").toInt() == 1;
    if (o.value("format").toInt() != 1)
        return s;
    // Each field only when the file names it.
    auto has = [&o](const char *key) {
        return o.contains(QLatin1String(key));
    };
    if (has("factoryNumber"))
        s.factoryNumber = quint32(o.value("factoryNumber").toDouble());
    if (has("clockOffsetMs"))
        s.clockOffsetMs = qint64(o.value("clockOffsetMs").toDouble());
    // toInt(s.timeZone) keeps the base zone when the key holds something other than a number, such
    // as a string.
    if (has("timeZone"))
        s.timeZone = o.value("timeZone").toInt(s.timeZone);
    // Only the low four bits are kept, so 0x13 reads as 3.
    if (has("mode"))
        s.mode = o.value("mode").toInt() & 0x0F;
    if (has("subState"))
        s.subState = o.value("subState").toInt() & 0x0F;

    // Cells merge into the base tables rather than replacing them. A cell the file does not name
    // keeps its default, and a cell in the file is added even when layout() knows no such table.
    if (has("tables")) {
        const QJsonObject tablesJson = o.value("tables").toObject();
        for (auto t = tablesJson.begin(); t != tablesJson.end(); ++t) {
            const QJsonObject rows = t.value().toObject();
            for (auto r = rows.begin(); r != rows.end(); ++r) {
                const QJsonObject fields = r.value().toObject();
                // A key that is not numeric turns into index 0.
                for (auto f = fields.begin(); f != fields.end(); ++f)
                    s.tables[t.key().toInt()][r.key().toInt()][f.key().toInt()] = unhex(f.value());
            }
        }
    }

    if (has("shiftOpen"))
        s.shiftOpen = o.value("shiftOpen").toBool();
    if (has("shiftNumber"))
        s.shiftNumber = o.value("shiftNumber").toInt();
    if (has("shiftOpenedAt"))
        s.shiftOpenedAt = dateTimeFrom(o.value("shiftOpenedAt"));
    if (has("receiptNumber"))
        s.receiptNumber = o.value("receiptNumber").toInt();
    // Unlike the tables, the receipt is replaced whole: it is reset to an empty SimReceipt first,
    // so parts missing from the receipt object stay empty instead of coming from base.
    if (has("receipt")) {
        const QJsonObject receiptJson = o.value("receipt").toObject();
        s.receipt = SimReceipt();
        s.receipt.open = receiptJson.value("open").toBool();
        s.receipt.kind = receiptJson.value("kind").toInt();
        for (const QJsonValue &v : receiptJson.value("positions").toArray()) {
            const QJsonObject p = v.toObject();
            SimPosition pos;
            pos.name = unhex(p.value("name"));
            pos.price = money(p.value("price"));
            pos.quantity = money(p.value("quantity"));
            pos.total = money(p.value("total"));
            pos.section = p.value("section").toInt();
            pos.taxNumber = p.value("taxNumber").toInt();
            pos.cancelled = p.value("cancelled").toBool();
            pos.requisites = tlvList(p.value("requisites"));
            s.receipt.positions.append(pos);
        }
        const QJsonObject payments = receiptJson.value("payments").toObject();
        for (auto it = payments.begin(); it != payments.end(); ++it)
            s.receipt.payments.insert(it.key().toInt(), money(it.value()));
        s.receipt.requisites = tlvList(receiptJson.value("requisites"));
    }
    if (has("cash"))
        s.cash = money(o.value("cash"));
    if (has("shiftSales"))
        s.shiftSales = money(o.value("shiftSales"));
    if (has("shiftPurchases"))
        s.shiftPurchases = money(o.value("shiftPurchases"));
    if (has("shiftCashIn"))
        s.shiftCashIn = money(o.value("shiftCashIn"));
    if (has("shiftCashOut"))
        s.shiftCashOut = money(o.value("shiftCashOut"));
    if (has("grandTotal"))
        s.grandTotal = money(o.value("grandTotal"));
    // An empty array yields an empty list, replacing the base text.
    if (has("lastReceipt")) {
        s.lastReceipt.clear();
        for (const QJsonValue &v : o.value("lastReceipt").toArray())
            s.lastReceipt.append(v.toString());
    }

    // A non-string fnNumber keeps the base number; fnPhase and registrationsLeft likewise keep
    // base on values that are not numbers.
    if (has("fnNumber"))
        s.fnNumber = o.value("fnNumber").toString(s.fnNumber);
    if (has("fnPhase"))
        s.fnPhase = o.value("fnPhase").toInt(s.fnPhase);
    if (has("fnWarnings"))
        s.fnWarnings = o.value("fnWarnings").toInt();
    // Read without has(): a missing, empty or malformed date leaves the base date, which undoes
    // the empty string toJson() writes for an invalid date.
    const QDate valid = QDate::fromString(o.value("fnValidUntil").toString(), Qt::ISODate);
    if (valid.isValid())
        s.fnValidUntil = valid;
    if (has("registrationsLeft"))
        s.registrationsLeft = o.value("registrationsLeft").toInt(s.registrationsLeft);
    if (has("registrationsDone"))
        s.registrationsDone = o.value("registrationsDone").toInt();
    if (has("lastDocumentNumber"))
        s.lastDocumentNumber = quint32(o.value("lastDocumentNumber").toDouble());
    if (has("lastDocumentAt"))
        s.lastDocumentAt = dateTimeFrom(o.value("lastDocumentAt"));
    // The archive is replaced, not merged, and documents keep their file order.
    if (has("documents")) {
        s.documents.clear();
        for (const QJsonValue &v : o.value("documents").toArray()) {
            const QJsonObject d = v.toObject();
            SimDocument doc;
            doc.number = quint32(d.value("number").toDouble());
            doc.type = d.value("type").toInt();
            doc.dateTime = dateTimeFrom(d.value("dateTime"));
            doc.fiscalSign = quint32(d.value("fiscalSign").toDouble());
            doc.ticketReceived = d.value("ticketReceived").toBool();
            doc.requisites = tlvList(d.value("requisites"));
            s.documents.append(doc);
        }
    }
    // Replaces the base map whole, even with an empty object.
    if (has("pendingRequisites"))
        s.pendingRequisites = tagMapFrom(o.value("pendingRequisites"));
    if (has("registeredRequisites"))
        s.registeredRequisites = tagMapFrom(o.value("registeredRequisites"));
    if (has("lastRegistrationNumber"))
        s.lastRegistrationNumber = quint32(o.value("lastRegistrationNumber").toDouble());
    return s;
}

// out is left untouched when the file cannot be opened or parsed; on a wrong format it still
// receives base while the call returns false.
bool SimState::load(const QString &path, SimState &out, QString *error, const SimState &base)
{
    QFile file(path);
    // A missing file returns true and leaves error alone.
    if (!file.exists()) {
        out = base;
        return true;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    // The message carries Qt's reason and the byte offset, in the form "<reason> at offset 512".
    if (parseError.error != QJsonParseError::NoError) {
        if (error)
            *error = QStringLiteral("%1 at offset %2").arg(parseError.errorString()).arg(parseError.offset);
        return false;
    }
    if (!doc.isObject()) {
        if (error)
            *error = QStringLiteral("not a JSON object");
        return false;
    }
    bool ok = false;
    out = fromJson(doc.object(), &ok, base);
    if (!ok && error)
        *error = QStringLiteral("unknown state file format");
    return ok;
}

bool SimState::save(const QString &path, QString *error) const
{
    // QSaveFile writes to a temporary file and replaces path only on commit(), so a failed write
    // leaves the previous state file intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // The state holds the register's passwords (cashiers, modem): only its owner may read it.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The write result is not checked here; QSaveFile remembers a write error, and commit() then
    // fails and discards the temporary file.
    file.write(QJsonDocument(toJson()).toJson(QJsonDocument::Indented));
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
