/*
 * Converts the register's network settings between three forms: raw table-cell bytes, the struct's
 * fields and JSON. Reads come in through apply(), or cellValue() for one cell. Saves go out
 * through writes() or modemWrites(), which build a complete list of cell writes in a scratch list
 * and hand it out only when every value has encoded. The command-line path runs mergeJson() first
 * and then takesEffect(), which refuses keys that the chosen interface or address type would leave
 * unwritten. keyedCells ties each JSON key to its cell for takesEffect() and keyOf().
 */
#include "frnetworksettings.h"

#include "frfieldcodec.h"

#include <QJsonValue>

#include <algorithm>
#include <cmath>

namespace {

// Appends the encoded bytes as one write. On an encoding error it appends nothing, fills `error`
// with the cell's label and the codec's reason, and returns false. Callers chain it with && or ||
// so the first failure stops any further encoding.
bool addWrite(QList<FrCellBatch::Write> *out, QString *error, const FrTableCell &cell, const FrEncoded &value)
{
    if (!value.isOk()) {
        *error = QStringLiteral("%1: %2").arg(FrNetworkSettings::labelOf(cell), value.error());
        return false;
    }
    out->append(FrCellBatch::Write{cell, value.data(), false});
    return true;
}

// Encodes the texts in the order access point, user, password. Because of short-circuit
// evaluation, a text that does not fit stops the later ones, but the earlier writes stay in `out`.
// That is why every caller passes a scratch list.
bool modemTextWrites(const FrNetworkSettings &s, QList<FrCellBatch::Write> *out, QString *error)
{
    return addWrite(out, error, FrNetworkSettings::accessPointCell,
                    FrFieldCodec::cp866(s.accessPoint, FrNetworkSettings::maxModemText)) &&
           addWrite(out, error, FrNetworkSettings::userCell,
                    FrFieldCodec::cp866(s.user, FrNetworkSettings::maxModemText)) &&
           addWrite(out, error, FrNetworkSettings::passwordCell,
                    FrFieldCodec::cp866(s.password, FrNetworkSettings::maxModemText));
}

struct KeyedCell
{
    const char *key;
    FrTableCell cell;
};

// The order here is the order takesEffect() checks keys in. When several keys would have no
// effect, the error names the first of them in this list.
const KeyedCell keyedCells[] = {{"interface", FrNetworkSettings::interfaceCell},
                                {"port", FrNetworkSettings::portCell},
                                {"dhcp", FrNetworkSettings::addressTypeCell},
                                {"ip", FrNetworkSettings::ipCell},
                                {"mask", FrNetworkSettings::maskCell},
                                {"gateway", FrNetworkSettings::gatewayCell},
                                {"mac", FrNetworkSettings::macCell},
                                {"accessPoint", FrNetworkSettings::accessPointCell},
                                {"user", FrNetworkSettings::userCell},
                                {"password", FrNetworkSettings::passwordCell}};

// True only for the three cells of table 17. takesEffect() uses it to choose which reason to give,
// and cellValue() to decode these cells as CP866 text.
bool isModemCell(const FrTableCell &cell)
{
    return cell == FrNetworkSettings::accessPointCell || cell == FrNetworkSettings::userCell ||
           cell == FrNetworkSettings::passwordCell;
}

} // namespace

QString FrNetworkSettings::interfaceFrom(const QByteArray &value)
{
    // Anything that does not decode exactly to "modem" counts as Ethernet, including bytes the
    // register never wrote.
    return FrFieldCodec::fromCp866(value) == modem() ? modem() : ethernet();
}

QList<FrTableCell> FrNetworkSettings::cellsFor(const QString &interfaceName)
{
    // The port comes last in both lists. For Ethernet the MAC is read as well, although writes()
    // never writes it.
    if (interfaceName == modem())
        return {accessPointCell, userCell, passwordCell, portCell};
    return {ipCell, maskCell, gatewayCell, addressTypeCell, macCell, portCell};
}

QList<FrTableCell> FrNetworkSettings::modemCells()
{
    // Unlike cellsFor(), this list includes the interface cell and leaves out the port.
    return {accessPointCell, userCell, passwordCell, interfaceCell};
}

// Cells missing from `values`, and cells of neither table, are skipped, so a partial read updates
// only the fields it covers. A negative port decode becomes 0. The address is dynamic only when
// the first byte is exactly 1, so an empty value or any other byte means static.
void FrNetworkSettings::apply(const FrCellValues &values)
{
    for (auto it = values.begin(); it != values.end(); ++it) {
        const FrTableCell &cell = it.key();
        const QByteArray &value = it.value();
        if (cell == interfaceCell)
            interfaceName = interfaceFrom(value);
        else if (cell == portCell)
            port = int(qMax<qint64>(0, FrFieldCodec::fromBcd(value)));
        else if (cell == addressTypeCell)
            dynamicAddress = !value.isEmpty() && value.at(0) == 1;
        else if (cell == ipCell)
            ip = FrFieldCodec::ipv4Text(value);
        else if (cell == maskCell)
            mask = FrFieldCodec::ipv4Text(value);
        else if (cell == gatewayCell)
            gateway = FrFieldCodec::ipv4Text(value);
        else if (cell == macCell)
            mac = macText(value);
        else if (cell == accessPointCell)
            accessPoint = FrFieldCodec::fromCp866(value);
        else if (cell == userCell)
            user = FrFieldCodec::fromCp866(value);
        else if (cell == passwordCell)
            password = FrFieldCodec::fromCp866(value);
    }
}

// The writes go to a local list and are copied to `out` only on success, so a refused save leaves
// `out` as it was. Example: eth0 with dhcp gives three writes (interface, port, address type); a
// static eth0 address gives six; the modem gives five (interface, port and three texts).
bool FrNetworkSettings::writes(QList<FrCellBatch::Write> *out, QString *error) const
{
    QList<FrCellBatch::Write> w;
    // The name is checked before any encoding, so any third interface gets this message rather
    // than a codec error.
    if (interfaceName != ethernet() && interfaceName != modem()) {
        *error = tr("Интерфейс: допустимы только «eth0» и «modem»");
        return false;
    }
    // The port is encoded as two BCD bytes. mergeJson() keeps an out-of-range port, such as -1 or
    // 10000, out of range so that this encoding can refuse it.
    if (!addWrite(&w, error, interfaceCell, FrFieldCodec::cp866(interfaceName, maxInterfaceText)) ||
        !addWrite(&w, error, portCell, FrFieldCodec::bcd(port, 2)))
        return false;
    if (interfaceName == ethernet()) {
        if (!addWrite(&w, error, addressTypeCell, FrFieldCodec::byte(dynamicAddress ? 1 : 0)))
            return false;
        // With a dynamic address the static fields are neither encoded nor checked, so a malformed
        // ip passes while dhcp is on. takesEffect() is what reports such a key.
        if (!dynamicAddress && (!addWrite(&w, error, ipCell, FrFieldCodec::ipv4(ip)) ||
                                !addWrite(&w, error, gatewayCell, FrFieldCodec::ipv4(gateway)) ||
                                !addWrite(&w, error, maskCell, FrFieldCodec::ipv4(mask))))
            return false;
    } else if (!modemTextWrites(*this, &w, error)) {
        return false;
    }
    *out = w;
    return true;
}

// Like writes(), this builds into a scratch list. The interface write comes last, after the three
// texts, and neither the port nor any Ethernet field is written.
bool FrNetworkSettings::modemWrites(QList<FrCellBatch::Write> *out, QString *error) const
{
    QList<FrCellBatch::Write> w;
    if (!modemTextWrites(*this, &w, error) ||
        !addWrite(&w, error, interfaceCell, FrFieldCodec::cp866(modem(), maxInterfaceText)))
        return false;
    *out = w;
    return true;
}

QJsonObject FrNetworkSettings::toJson(bool withPassword) const
{
    // Every field is always present, including the static address while dhcp is on and the modem
    // texts on Ethernet. takesEffect() relies on both sides having the same keys when it compares
    // their values.
    QJsonObject json{{QStringLiteral("interface"), interfaceName},
                     {QStringLiteral("port"), port},
                     {QStringLiteral("dhcp"), dynamicAddress},
                     {QStringLiteral("ip"), ip},
                     {QStringLiteral("mask"), mask},
                     {QStringLiteral("gateway"), gateway},
                     {QStringLiteral("mac"), mac},
                     {QStringLiteral("accessPoint"), accessPoint},
                     {QStringLiteral("user"), user}};
    // takesEffect() passes true on both sides, so a changed password is compared like any other
    // key.
    if (withPassword)
        json.insert(QStringLiteral("password"), password);
    return json;
}

bool FrNetworkSettings::mergeJson(const QJsonObject &json, QString *error)
{
    // Changes are made on a copy, which is assigned back only after every key has passed. One bad
    // key therefore leaves the object unchanged, even when earlier keys were valid.
    FrNetworkSettings s = *this;
    for (auto it = json.begin(); it != json.end(); ++it) {
        const QString key = it.key();
        const QJsonValue v = it.value();
        // Each string field is first resolved to a pointer, so a single type check below serves
        // all seven of them.
        QString *text = nullptr;
        if (key == QLatin1String("interface"))
            text = &s.interfaceName;
        else if (key == QLatin1String("ip"))
            text = &s.ip;
        else if (key == QLatin1String("mask"))
            text = &s.mask;
        else if (key == QLatin1String("gateway"))
            text = &s.gateway;
        else if (key == QLatin1String("accessPoint"))
            text = &s.accessPoint;
        else if (key == QLatin1String("user"))
            text = &s.user;
        else if (key == QLatin1String("password"))
            text = &s.password;
        if (text) {
            if (!v.isString()) {
                *error = tr("«%1»: ожидается строка").arg(key);
                return false;
            }
            *text = v.toString();
        } else if (key == QLatin1String("port")) {
            // The -1 fallback only gives d a value for a non-number; isDouble() is what rejects
            // it. Example: 80.5 fails the whole-number test, 12000 is stored as 10000 (maxPort +
            // 1), and -3 is stored as -1.
            const double d = v.toDouble(-1);
            // Compared with its whole part rather than cast: a number beyond qint64 has no conversion.
            if (!v.isDouble() || d != std::trunc(d)) {
                *error = tr("«%1»: ожидается целое число").arg(key);
                return false;
            }
            // Out of range stays out of range, so that writes() refuses it instead of storing something else.
            s.port = d < 0 ? -1 : (d > maxPort ? maxPort + 1 : int(d));
        } else if (key == QLatin1String("dhcp")) {
            // Only a JSON boolean is accepted, so 0 or "false" is refused.
            if (!v.isBool()) {
                *error = tr("«%1»: ожидается true или false").arg(key);
                return false;
            }
            s.dynamicAddress = v.toBool();
        } else if (key == QLatin1String("mac") || (key == QLatin1String("ok") && v.isBool())) {
            // Printed by get and accepted back, never written: the read-only MAC, and the client's outcome.
        } else {
            *error = tr("Неизвестный ключ «%1»").arg(key);
            return false;
        }
    }
    *this = s;
    return true;
}

bool FrNetworkSettings::takesEffect(const QJsonObject &json, const FrNetworkSettings &current, QString *error) const
{
    QList<FrCellBatch::Write> written;
    if (!writes(&written, error))
        return false;
    const QJsonObject asked = toJson(true);
    const QJsonObject held = current.toJson(true);
    for (const KeyedCell &keyed : keyedCells) {
        const QString key = QLatin1String(keyed.key);
        // A key whose value equals what `current` holds passes even when it would not be written,
        // so sending back get's output unchanged is accepted.
        if (!json.contains(key) || keyed.cell == macCell || asked.value(key) == held.value(key))
            continue;
        const bool isWritten = std::any_of(written.begin(), written.end(),
                                           [&keyed](const FrCellBatch::Write &w) { return w.cell == keyed.cell; });
        if (isWritten)
            continue;
        // The reason follows from the cell. A modem cell is unwritten only on Ethernet; any other
        // unwritten cell is either Ethernet settings under the modem or a static field under dhcp.
        if (isModemCell(keyed.cell))
            *error = tr("«%1»: при интерфейсе «eth0» настройки модема не записываются; чтобы записать их, "
                        "задайте \"interface\": \"modem\"")
                         .arg(key);
        else if (interfaceName == modem())
            *error = tr("«%1»: при интерфейсе «modem» настройки Ethernet не записываются; чтобы записать их, "
                        "задайте \"interface\": \"eth0\"")
                         .arg(key);
        else
            *error = tr("«%1»: при динамическом адресе (\"dhcp\": true) статический адрес не записывается; чтобы "
                        "записать его, задайте \"dhcp\": false")
                         .arg(key);
        return false;
    }
    return true;
}

QString FrNetworkSettings::keyOf(const FrTableCell &cell)
{
    // A linear search of keyedCells. A cell that is not listed, such as one from another table,
    // gives an empty string.
    for (const KeyedCell &keyed : keyedCells)
        if (keyed.cell == cell)
            return QLatin1String(keyed.key);
    return QString();
}

QString FrNetworkSettings::labelOf(const FrTableCell &cell)
{
    // The text here is the prefix addWrite() puts in front of a codec error.
    if (cell == interfaceCell)
        return tr("Интерфейс");
    if (cell == portCell)
        return tr("Порт");
    if (cell == addressTypeCell)
        return tr("Тип адреса");
    if (cell == ipCell)
        return tr("IP адрес");
    if (cell == maskCell)
        return tr("Маска");
    if (cell == gatewayCell)
        return tr("Шлюз");
    if (cell == macCell)
        return tr("MAC адрес");
    if (cell == accessPointCell)
        return tr("Точка доступа");
    if (cell == userCell)
        return tr("Пользователь");
    if (cell == passwordCell)
        return tr("Пароль");
    return QString();
}

// A value that decodes to nothing comes back undefined, so comparing it with what was written
// fails instead of matching a default.
QJsonValue FrNetworkSettings::cellValue(const FrTableCell &cell, const QByteArray &value)
{
    if (cell == portCell) {
        const qint64 number = FrFieldCodec::fromBcd(value);
        return number < 0 ? QJsonValue(QJsonValue::Undefined) : QJsonValue(double(number));
    }
    if (cell == addressTypeCell) {
        // The address type must be exactly one byte holding 0 or 1. Example: a 0x02 byte, or two
        // bytes, gives undefined rather than false.
        if (value.size() != 1 || quint8(value.at(0)) > 1)
            return QJsonValue(QJsonValue::Undefined);
        return value.at(0) == 1;
    }
    if (cell == ipCell || cell == maskCell || cell == gatewayCell) {
        const QString text = FrFieldCodec::ipv4Text(value);
        return text.isEmpty() ? QJsonValue(QJsonValue::Undefined) : QJsonValue(text);
    }
    // The MAC and the texts have no failure case: any bytes give a string.
    if (cell == macCell)
        return macText(value);
    if (cell == interfaceCell || isModemCell(cell))
        return FrFieldCodec::fromCp866(value);
    return QJsonValue(QJsonValue::Undefined);
}

// Each byte becomes two upper-case hex digits, and the parts are joined with colons. Example: six
// bytes give 17 characters.
QString FrNetworkSettings::macText(const QByteArray &bytes)
{
    QStringList parts;
    for (char byte : bytes)
        parts << QStringLiteral("%1").arg(quint8(byte), 2, 16, QLatin1Char('0')).toUpper();
    return parts.join(QLatin1Char(':'));
}
