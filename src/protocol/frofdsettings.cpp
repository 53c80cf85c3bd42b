#include "frofdsettings.h"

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

// Out of range stays out of range, so that writes() refuses it instead of storing something else.
int clampForCheck(double d)
{
    return d < -1 ? -1 : (d > 1e9 ? 1000000000 : int(d));
}

} // namespace

bool FrOfdSettings::isChannel(int value)
{
    return value == NotSet || value == Ethernet || value == WiFi || value == GsmModem;
}

QList<FrTableCell> FrOfdSettings::readCells()
{
    return {serverCell, portCell, intervalCell, channelCell, prefixCell};
}

void FrOfdSettings::apply(const FrCellValues &values)
{
    for (auto it = values.begin(); it != values.end(); ++it) {
        const FrTableCell &cell = it.key();
        const QByteArray &value = it.value();
        if (cell == serverCell) {
            server = FrFieldCodec::fromCp866(value);
        } else if (cell == prefixCell) {
            prefix = FrFieldCodec::fromCp866(value);
        } else if (cell == portCell || cell == intervalCell) {
            const int number = FrFieldCodec::fromBe16(value);
            if (number >= 0)
                (cell == portCell ? port : interval) = number;
        } else if (cell == channelCell && value.size() == 1) {
            channel = quint8(value.at(0));
        }
    }
}

bool FrOfdSettings::writes(QList<FrCellBatch::Write> *out, QString *error) const
{
    // The register keeps at most 64 characters of either text.
    if (server.size() > maxText) {
        *error = tr("ODF server cah't be greater then 64 char");
        return false;
    }
    if (prefix.size() > maxText) {
        *error = tr("Prefix length cah't be greater then 64 char");
        return false;
    }
    if (!isChannel(channel)) {
        *error = tr("Канал обмена с ОФД: неизвестный канал %1").arg(channel);
        return false;
    }
    QList<FrCellBatch::Write> w;
    if (!addWrite(&w, error, serverCell, FrFieldCodec::cp866(server, maxText), tr("Адрес сервера ОФД")) ||
        !addWrite(&w, error, portCell, FrFieldCodec::be16(port, minPort, maxPort), tr("Порт")) ||
        !addWrite(&w, error, channelCell, FrFieldCodec::byte(channel), tr("Канал обмена с ОФД")) ||
        !addWrite(&w, error, intervalCell, FrFieldCodec::be16(interval, minInterval, maxInterval),
                  tr("Интервал опроса ФН")) ||
        !addWrite(&w, error, prefixCell, FrFieldCodec::cp866(prefix, maxText), tr("Начальное значение URL ссылки")))
        return false;
    *out = w;
    return true;
}

QJsonObject FrOfdSettings::toJson() const
{
    return QJsonObject{{QStringLiteral("address"), server},
                       {QStringLiteral("port"), port},
                       {QStringLiteral("channel"), channel},
                       {QStringLiteral("interval"), interval},
                       {QStringLiteral("prefix"), prefix}};
}

bool FrOfdSettings::mergeJson(const QJsonObject &json, QString *error)
{
    FrOfdSettings s = *this;
    for (auto it = json.begin(); it != json.end(); ++it) {
        const QString key = it.key();
        const QJsonValue v = it.value();
        if (key == QLatin1String("address") || key == QLatin1String("prefix")) {
            if (!v.isString()) {
                *error = tr("«%1»: ожидается строка").arg(key);
                return false;
            }
            (key == QLatin1String("address") ? s.server : s.prefix) = v.toString();
        } else if (key == QLatin1String("port") || key == QLatin1String("channel") ||
                   key == QLatin1String("interval")) {
            const double d = v.toDouble(-1);
            // Compared with its whole part rather than cast: a number beyond qint64 has no conversion.
            if (!v.isDouble() || d != std::trunc(d)) {
                *error = tr("«%1»: ожидается целое число").arg(key);
                return false;
            }
            const int number = clampForCheck(d);
            if (key == QLatin1String("port"))
                s.port = number;
            else if (key == QLatin1String("channel"))
                s.channel = number;
            else
                s.interval = number;
        } else {
            *error = tr("Неизвестный ключ «%1»").arg(key);
            return false;
        }
    }
    *this = s;
    return true;
}
