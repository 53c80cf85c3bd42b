/*
 * Maps the OFD settings of table 19 between cell bytes, the struct's fields and JSON. apply() and
 * cellValue() decode what was read. writes() checks the texts and the channel first, then encodes
 * all five cells into a scratch list that is handed out only when every cell has encoded.
 * mergeJson() changes a copy and keeps out-of-range integers out of range, so that writes()
 * refuses them with a named reason.
 */
#include "frofdsettings.h"

#include "frfieldcodec.h"

#include <QJsonValue>

#include <cmath>

namespace {

// On an encoding error it appends nothing and names the cell by its OFD label, followed by the
// codec's reason.
bool addWrite(QList<FrCellBatch::Write> *out, QString *error, const FrTableCell &cell, const FrEncoded &value)
{
    if (!value.isOk()) {
        *error = QStringLiteral("%1: %2").arg(FrOfdSettings::labelOf(cell), value.error());
        return false;
    }
    out->append(FrCellBatch::Write{cell, value.data(), false});
    return true;
}

// Out of range stays out of range, so that writes() refuses it instead of storing something else.
int clampForCheck(double d)
{
    // Example: -5 becomes -1, 2e12 becomes 1000000000, and 80 stays 80. Both bounds lie outside
    // every range writes() accepts for port, channel and interval, and the int cast runs only on
    // values that fit.
    return d < -1 ? -1 : (d > 1e9 ? 1000000000 : int(d));
}

} // namespace

bool FrOfdSettings::isChannel(int value)
{
    // Takes an int rather than the enum, so that any number from JSON or a read byte can be
    // tested.
    return value == NotSet || value == Ethernet || value == WiFi || value == GsmModem;
}

QList<FrTableCell> FrOfdSettings::readCells()
{
    return {serverCell, portCell, intervalCell, channelCell, prefixCell};
}

// Texts always overwrite the field. A port or interval that fromBe16() cannot decode (negative
// result) keeps its old value, and so does a channel cell that is not one byte. A one-byte channel
// is stored even when it is not a known channel, so writes() then refuses to save it until it is
// changed.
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

// Example: channel 1 from JSON fails here with "unknown channel 1", before anything is encoded.
// The cells are written in the order server, port, channel, interval, prefix.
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
    // The port must lie in 1..65535 and the interval in 100..60000. The -1 or 1000000000 that
    // mergeJson() stores fails here.
    if (!addWrite(&w, error, serverCell, FrFieldCodec::cp866(server, maxText)) ||
        !addWrite(&w, error, portCell, FrFieldCodec::be16(port, minPort, maxPort)) ||
        !addWrite(&w, error, channelCell, FrFieldCodec::byte(channel)) ||
        !addWrite(&w, error, intervalCell, FrFieldCodec::be16(interval, minInterval, maxInterval)) ||
        !addWrite(&w, error, prefixCell, FrFieldCodec::cp866(prefix, maxText)))
        return false;
    *out = w;
    return true;
}

QJsonObject FrOfdSettings::toJson() const
{
    // The server field goes out under the key "address", and mergeJson() reads it back under the
    // same key.
    return QJsonObject{{QStringLiteral("address"), server},
                       {QStringLiteral("port"), port},
                       {QStringLiteral("channel"), channel},
                       {QStringLiteral("interval"), interval},
                       {QStringLiteral("prefix"), prefix}};
}

bool FrOfdSettings::mergeJson(const QJsonObject &json, QString *error)
{
    // All-or-nothing: the copy is assigned back only when every key has passed. Example: {"port":
    // 70000} merges and is refused later by writes(), while {"port": "80"} is refused here as not
    // a number.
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
            // The clamped value goes into an int field whether it is a port, a channel or an
            // interval. The range check for each is left to writes().
            const int number = clampForCheck(d);
            if (key == QLatin1String("port"))
                s.port = number;
            else if (key == QLatin1String("channel"))
                s.channel = number;
            else
                s.interval = number;
        } else if (key == QLatin1String("ok") && v.isBool()) {
            // The client's outcome, printed by get beside the settings.
        } else {
            *error = tr("Неизвестный ключ «%1»").arg(key);
            return false;
        }
    }
    *this = s;
    return true;
}

// The reverse of the keys mergeJson() accepts; "ok" has no cell.
QString FrOfdSettings::keyOf(const FrTableCell &cell)
{
    if (cell == serverCell)
        return QStringLiteral("address");
    if (cell == portCell)
        return QStringLiteral("port");
    if (cell == channelCell)
        return QStringLiteral("channel");
    if (cell == intervalCell)
        return QStringLiteral("interval");
    if (cell == prefixCell)
        return QStringLiteral("prefix");
    return QString();
}

QString FrOfdSettings::labelOf(const FrTableCell &cell)
{
    if (cell == serverCell)
        return tr("Адрес сервера ОФД");
    if (cell == portCell)
        return tr("Порт");
    if (cell == channelCell)
        return tr("Канал обмена с ОФД");
    if (cell == intervalCell)
        return tr("Интервал опроса ФН");
    if (cell == prefixCell)
        return tr("Начальное значение URL ссылки");
    return QString();
}

// Unlike writes(), this returns a one-byte channel whatever its value, so an unknown channel read
// back still compares as a number. A port or interval that cannot be decoded comes back undefined.
QJsonValue FrOfdSettings::cellValue(const FrTableCell &cell, const QByteArray &value)
{
    if (cell == serverCell || cell == prefixCell)
        return FrFieldCodec::fromCp866(value);
    if (cell == portCell || cell == intervalCell) {
        const int number = FrFieldCodec::fromBe16(value);
        return number < 0 ? QJsonValue(QJsonValue::Undefined) : QJsonValue(number);
    }
    if (cell == channelCell && value.size() == 1)
        return int(quint8(value.at(0)));
    return QJsonValue(QJsonValue::Undefined);
}
