#include "frnetworksettings.h"

#include "frfieldcodec.h"

#include <QJsonValue>

#include <cmath>

namespace {

bool addWrite(QList<FrCellBatch::Write> *out, QString *error, const FrTableCell &cell, const FrEncoded &value,
              const QString &label)
{
    if (!value.isOk()) {
        *error = QStringLiteral("%1: %2").arg(label, value.error());
        return false;
    }
    out->append(FrCellBatch::Write{cell, value.data(), false});
    return true;
}

bool modemTextWrites(const FrNetworkSettings &s, QList<FrCellBatch::Write> *out, QString *error)
{
    return addWrite(out, error, FrNetworkSettings::accessPointCell,
                    FrFieldCodec::cp866(s.accessPoint, FrNetworkSettings::maxModemText),
                    FrNetworkSettings::tr("Точка доступа")) &&
           addWrite(out, error, FrNetworkSettings::userCell,
                    FrFieldCodec::cp866(s.user, FrNetworkSettings::maxModemText),
                    FrNetworkSettings::tr("Пользователь")) &&
           addWrite(out, error, FrNetworkSettings::passwordCell,
                    FrFieldCodec::cp866(s.password, FrNetworkSettings::maxModemText), FrNetworkSettings::tr("Пароль"));
}

} // namespace

QString FrNetworkSettings::interfaceFrom(const QByteArray &value)
{
    return FrFieldCodec::fromCp866(value) == modem() ? modem() : ethernet();
}

QList<FrTableCell> FrNetworkSettings::cellsFor(const QString &interfaceName)
{
    if (interfaceName == modem())
        return {accessPointCell, userCell, passwordCell, portCell};
    return {ipCell, maskCell, gatewayCell, addressTypeCell, macCell, portCell};
}

QList<FrTableCell> FrNetworkSettings::modemCells()
{
    return {accessPointCell, userCell, passwordCell, interfaceCell};
}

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

bool FrNetworkSettings::writes(QList<FrCellBatch::Write> *out, QString *error) const
{
    QList<FrCellBatch::Write> w;
    if (interfaceName != ethernet() && interfaceName != modem()) {
        *error = tr("Интерфейс: допустимы только «eth0» и «modem»");
        return false;
    }
    if (!addWrite(&w, error, interfaceCell, FrFieldCodec::cp866(interfaceName, maxInterfaceText), tr("Интерфейс")) ||
        !addWrite(&w, error, portCell, FrFieldCodec::bcd(port, 2), tr("Порт")))
        return false;
    if (interfaceName == ethernet()) {
        if (!addWrite(&w, error, addressTypeCell, FrFieldCodec::byte(dynamicAddress ? 1 : 0), tr("Тип адреса")))
            return false;
        if (!dynamicAddress && (!addWrite(&w, error, ipCell, FrFieldCodec::ipv4(ip), tr("IP адрес")) ||
                                !addWrite(&w, error, gatewayCell, FrFieldCodec::ipv4(gateway), tr("Шлюз")) ||
                                !addWrite(&w, error, maskCell, FrFieldCodec::ipv4(mask), tr("Маска"))))
            return false;
    } else if (!modemTextWrites(*this, &w, error)) {
        return false;
    }
    *out = w;
    return true;
}

bool FrNetworkSettings::modemWrites(QList<FrCellBatch::Write> *out, QString *error) const
{
    QList<FrCellBatch::Write> w;
    if (!modemTextWrites(*this, &w, error) ||
        !addWrite(&w, error, interfaceCell, FrFieldCodec::cp866(modem(), maxInterfaceText), tr("Интерфейс")))
        return false;
    *out = w;
    return true;
}

QJsonObject FrNetworkSettings::toJson(bool withPassword) const
{
    QJsonObject json{{QStringLiteral("interface"), interfaceName},
                     {QStringLiteral("port"), port},
                     {QStringLiteral("dhcp"), dynamicAddress},
                     {QStringLiteral("ip"), ip},
                     {QStringLiteral("mask"), mask},
                     {QStringLiteral("gateway"), gateway},
                     {QStringLiteral("mac"), mac},
                     {QStringLiteral("accessPoint"), accessPoint},
                     {QStringLiteral("user"), user}};
    if (withPassword)
        json.insert(QStringLiteral("password"), password);
    return json;
}

bool FrNetworkSettings::mergeJson(const QJsonObject &json, QString *error)
{
    FrNetworkSettings s = *this;
    for (auto it = json.begin(); it != json.end(); ++it) {
        const QString key = it.key();
        const QJsonValue v = it.value();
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
            const double d = v.toDouble(-1);
            // Compared with its whole part rather than cast: a number beyond qint64 has no conversion.
            if (!v.isDouble() || d != std::trunc(d)) {
                *error = tr("«%1»: ожидается целое число").arg(key);
                return false;
            }
            // Out of range stays out of range, so that writes() refuses it instead of storing something else.
            s.port = d < 0 ? -1 : (d > maxPort ? maxPort + 1 : int(d));
        } else if (key == QLatin1String("dhcp")) {
            if (!v.isBool()) {
                *error = tr("«%1»: ожидается true или false").arg(key);
                return false;
            }
            s.dynamicAddress = v.toBool();
        } else if (key == QLatin1String("mac")) {
            // Read only: printed by get and accepted back, never written.
        } else {
            *error = tr("Неизвестный ключ «%1»").arg(key);
            return false;
        }
    }
    *this = s;
    return true;
}

QString FrNetworkSettings::macText(const QByteArray &bytes)
{
    QStringList parts;
    for (char byte : bytes)
        parts << QStringLiteral("%1").arg(quint8(byte), 2, 16, QLatin1Char('0')).toUpper();
    return parts.join(QLatin1Char(':'));
}
