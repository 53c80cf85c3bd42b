/*
 * Turns the port and application settings into a JSON array of {group, key, value} entries, and
 * reads such an array back in. Export reads the stored values through FrPortSettings and
 * TessaroSettings. It writes serial modes as text and the JSON-valued keys as nested JSON rather
 * than strings. Import first checks the document's shape, then passes every entry through
 * applyEntry with no settings objects. Only after that does it call applyEntry again, with real
 * objects, for the entries that passed. applyEntry is therefore both validator and writer, and its
 * empty return means accepted.
 */
#include "settingsexchange.h"

#include "frportsettings.h"
#include "tessarosettings.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QRegularExpression>

#include <cmath>

namespace {
// Group names as the settings store knows them; an entry in any other group is rejected.
const QString portGroup = QStringLiteral("FRPORTSETTINGS");
const QString appGroup = QStringLiteral("TESSARO");

// Keys of the "TESSARO" group whose stored value is JSON text.
const QStringList jsonKeys = {QStringLiteral("tessaroProductItems"), QStringLiteral("positionAgentData"),
                              QStringLiteral("positionProviderData"), QStringLiteral("rekvHistory")};

// Length limits for imported texts: the port name and the TCP host.
constexpr int maxTextLength = 1024;
constexpr int maxHostLength = 253;

QJsonObject entry(const QString &group, const QString &key, const QJsonValue &value)
{
    return QJsonObject{
        {QStringLiteral("group"), group}, {QStringLiteral("key"), key}, {QStringLiteral("value"), value}};
}

// Returns the stored JSON text parsed, so the export nests real JSON. Missing or unparsable text
// becomes an empty array for tessaroProductItems and an empty object for the other keys, the same
// types applyEntry accepts on import.
QJsonValue storedJson(const TessaroSettings &settings, const QString &key)
{
    const QByteArray text = settings.value(appGroup, key, QString()).toString().toUtf8();
    const QJsonDocument doc = QJsonDocument::fromJson(text);
    if (doc.isArray())
        return doc.array();
    if (doc.isObject())
        return doc.object();
    return key == QLatin1String("tessaroProductItems") ? QJsonValue(QJsonArray()) : QJsonValue(QJsonObject());
}

// A whole number that a double holds exactly (within 2^53): every range checked here is far inside that, and
// the callers convert it to an integer type, which a larger number could not survive.
bool isWholeNumber(const QJsonValue &value)
{
    const double d = value.toDouble();
    // A string or bool fails isDouble(), 2.5 fails the trunc test, and 1e16 fails the bound.
    return value.isDouble() && std::abs(d) <= 9007199254740992.0 && d == std::trunc(d);
}

// Used to refuse imported port names that hold control characters, and to keep such group or key
// text out of the report.
bool hasControlCharacters(const QString &text)
{
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

// Reason returned by applyEntry for a value of the wrong JSON type; importDocument replaces it
// with the translated message.
const QString wrongType = QStringLiteral("wrongType");
} // namespace

// Writes the same group and key names that applyEntry reads; the connection password is not among
// them.
QByteArray SettingsExchange::exportDocument()
{
    QJsonArray entries;
    {
        FrPortSettings port;
        // Parity and flow control go out as text such as "EVEN" or "HARDWARE", the other serial
        // values as numbers or a bool.
        entries << entry(portGroup, QStringLiteral("portName"), port.portName())
                << entry(portGroup, QStringLiteral("baudrate"), port.baudRate())
                << entry(portGroup, QStringLiteral("flowControl"), Rs232Params::flowControlText(port.flowControl()))
                << entry(portGroup, QStringLiteral("parity"), Rs232Params::parityText(port.parity()))
                << entry(portGroup, QStringLiteral("dataBits"), port.dataBits())
                << entry(portGroup, QStringLiteral("stopBit"), port.stopBits())
                << entry(portGroup, QStringLiteral("tcpAddress"), port.tcpAddress())
                << entry(portGroup, QStringLiteral("tcpPost"), port.tcpPort())
                << entry(portGroup, QStringLiteral("tcpUse"), port.tcpUse());
    }
    {
        TessaroSettings app;
        entries << entry(appGroup, QStringLiteral("locale"), app.locale())
                << entry(appGroup, QStringLiteral("positionAgentKind"), app.positionAgentKind());
        for (const QString &key : jsonKeys)
            entries << entry(appGroup, key, storedJson(app, key));
    }
    return QJsonDocument(entries).toJson(QJsonDocument::Indented);
}

// With both pointers null the entry is only checked; when the pointer for its group is set, the
// checked value is also written through that settings object. Returns an empty string when the
// entry is accepted, wrongType on a JSON type mismatch, or else a translated reason.
QString SettingsExchange::applyEntry(const QString &group, const QString &key, const QJsonValue &value,
                                     FrPortSettings *port, TessaroSettings *app)
{
    if (group == portGroup) {
        // Each key checks the JSON type first, then the range or form, and writes only after both
        // pass.
        const bool apply = port != nullptr;
        if (key == QLatin1String("portName")) {
            if (!value.isString())
                return wrongType;
            const QString name = value.toString();
            if (name.size() > maxTextLength || hasControlCharacters(name))
                return QCoreApplication::translate("SettingsExchange", "недопустимое имя порта");
            if (apply)
                port->setPortName(name);
        } else if (key == QLatin1String("baudrate")) {
            if (!isWholeNumber(value))
                return wrongType;
            // Taken through qint64 so a large whole number is range-checked before it is narrowed
            // to int: 5000000 is rejected, 9600 accepted.
            const qint64 rate = qint64(value.toDouble());
            if (rate <= 0 || rate > 4000000)
                return QCoreApplication::translate("SettingsExchange", "скорость вне допустимого диапазона");
            if (apply)
                port->setBaudRate(int(rate));
        } else if (key == QLatin1String("dataBits")) {
            if (!isWholeNumber(value))
                return wrongType;
            const int bits = value.toInt();
            if (bits < 5 || bits > 8)
                return QCoreApplication::translate("SettingsExchange", "число бит данных вне диапазона 5..8");
            if (apply)
                port->setDataBits(bits);
        } else if (key == QLatin1String("stopBit")) {
            if (!isWholeNumber(value))
                return wrongType;
            const int stop = value.toInt();
            // The range follows the serial library's stop-bit numbers, where 3 means one and a
            // half.
            if (stop < 1 || stop > 3)
                return QCoreApplication::translate("SettingsExchange", "число стоп-бит должно быть 1, 2 или 3");
            if (apply)
                port->setStopBits(stop);
        } else if (key == QLatin1String("parity")) {
            if (!value.isString())
                return wrongType;
            // Matched without regard to case; MARK is refused, since parityFromText has no text
            // for it.
            const QString text = value.toString().toUpper();
            if (text != QLatin1String("NONE") && text != QLatin1String("EVEN") && text != QLatin1String("ODD") &&
                text != QLatin1String("SPACE"))
                return QCoreApplication::translate("SettingsExchange", "неизвестная чётность");
            if (apply)
                port->setParity(Rs232Params::parityFromText(text));
        } else if (key == QLatin1String("flowControl")) {
            if (!value.isString())
                return wrongType;
            const QString text = value.toString().toUpper();
            // Lists every spelling that flowControlFromText maps, so any text that passes becomes
            // a known mode.
            static const QStringList known = {QStringLiteral("OFF"), QStringLiteral("HARDWARE"),
                                              QStringLiteral("DTR/STR"), QStringLiteral("XON/XOFF"),
                                              QStringLiteral("XONXOFF")};
            if (!known.contains(text))
                return QCoreApplication::translate("SettingsExchange", "неизвестное управление потоком");
            if (apply)
                port->setFlowControl(Rs232Params::flowControlFromText(text));
        } else if (key == QLatin1String("tcpAddress")) {
            if (!value.isString())
                return wrongType;
            const QString host = value.toString();
            // Only letters, digits and . : _ - [ ] are allowed, which covers host names and
            // bracketed IPv6 forms; an empty address also matches.
            static const QRegularExpression hostPattern(QStringLiteral("^[A-Za-z0-9.:_\\-\\[\\]]*$"));
            if (host.size() > maxHostLength || !hostPattern.match(host).hasMatch())
                return QCoreApplication::translate("SettingsExchange", "недопустимый адрес");
            if (apply)
                port->setTcpAddress(host);
        } else if (key == QLatin1String("tcpPost")) {
            if (!isWholeNumber(value))
                return wrongType;
            const qint64 tcpPort = qint64(value.toDouble());
            // Port 0 falls inside the accepted range.
            if (tcpPort < 0 || tcpPort > 65535)
                return QCoreApplication::translate("SettingsExchange", "порт вне диапазона 0..65535");
            if (apply)
                port->setTcpPort(int(tcpPort));
        } else if (key == QLatin1String("tcpUse")) {
            if (!value.isBool())
                return wrongType;
            if (apply)
                port->setTcpUse(value.toBool());
        } else if (key == QLatin1String("frConnPwd") || key == QLatin1String("connectionPassword")) {
            // The connection password is refused under either key name; FrPortSettings keeps it in
            // the keyring, outside this exchange.
            return QCoreApplication::translate("SettingsExchange", "пароль на соединение не импортируется");
        } else {
            return QCoreApplication::translate("SettingsExchange", "неизвестный ключ");
        }
        return QString();
    }
    if (group == appGroup) {
        const bool apply = app != nullptr;
        if (key == QLatin1String("locale")) {
            if (!value.isString())
                return wrongType;
            static const QRegularExpression localePattern(
                QStringLiteral("^(C|[a-z]{2,3}(_[A-Z][a-z]{3})?(_[A-Z]{2})?)$"));
            if (!localePattern.match(value.toString()).hasMatch())
                return QCoreApplication::translate("SettingsExchange", "недопустимое имя языка");
            if (apply)
                app->setLocale(value.toString());
        } else if (key == QLatin1String("positionAgentKind")) {
            if (!isWholeNumber(value))
                return wrongType;
            // The default -1 lies outside 0..255, so any value toInt() cannot convert is rejected.
            const int kind = value.toInt(-1);
            if (kind < 0 || kind > 255)
                return QCoreApplication::translate("SettingsExchange", "значение вне диапазона 0..255");
            if (apply)
                app->setPositionAgentKind(kind);
        } else if (key == QLatin1String("tessaroProductItems")) {
            if (!value.isArray())
                return wrongType;
            // Only the element type is checked; the objects' contents are stored as given.
            for (const QJsonValue item : value.toArray()) {
                if (!item.isObject())
                    return QCoreApplication::translate("SettingsExchange",
                                                       "элемент списка товаров не является объектом");
            }
            if (apply)
                app->setValue(appGroup, key,
                              QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)));
        } else if (key == QLatin1String("positionAgentData") || key == QLatin1String("positionProviderData")) {
            if (!value.isObject())
                return wrongType;
            if (apply)
                app->setValue(appGroup, key,
                              QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact)));
        } else if (key == QLatin1String("rekvHistory")) {
            if (!value.isObject())
                return wrongType;
            const QJsonObject history = value.toObject();
            for (auto it = history.begin(); it != history.end(); ++it) {
                bool number = false;
                // Keys must be decimal unsigned numbers ("12" passes, "-1" and "x" fail), and
                // values must be strings.
                it.key().toUInt(&number, 10);
                if (!number || !it.value().isString())
                    return QCoreApplication::translate("SettingsExchange",
                                                       "записи истории реквизитов должны иметь номер и текст");
            }
            if (apply)
                app->setValue(appGroup, key, QString::fromUtf8(QJsonDocument(history).toJson(QJsonDocument::Compact)));
        } else {
            return QCoreApplication::translate("SettingsExchange", "неизвестный ключ");
        }
        return QString();
    }
    return QCoreApplication::translate("SettingsExchange", "неизвестная группа");
}

SettingsExchange::ImportReport SettingsExchange::importDocument(const QByteArray &document)
{
    ImportReport report;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(document, &error);
    // A parse error, a non-array or too many entries stops the import with nothing written and
    // isDocument left false.
    if (error.error != QJsonParseError::NoError) {
        report.documentError =
            QCoreApplication::translate("SettingsExchange", "это не JSON (%1)").arg(error.errorString());
        return report;
    }
    if (!doc.isArray()) {
        report.documentError = QCoreApplication::translate("SettingsExchange", "документ должен быть списком записей");
        return report;
    }
    const QJsonArray entries = doc.array();
    if (entries.size() > maxEntries) {
        report.documentError = QCoreApplication::translate("SettingsExchange", "слишком много записей");
        return report;
    }
    // Every entry's shape is checked before any value is judged, so one malformed entry means the
    // whole input is not a settings document.
    for (const QJsonValue item : entries) {
        if (!item.isObject() || !item.toObject().value(QStringLiteral("group")).isString() ||
            !item.toObject().value(QStringLiteral("key")).isString() ||
            !item.toObject().contains(QStringLiteral("value"))) {
            report.documentError =
                QCoreApplication::translate("SettingsExchange", "каждая запись должна содержать group, key и value");
            return report;
        }
    }
    // From here on the input counts as a settings document, though single entries may still be
    // rejected.
    report.isDocument = true;

    // Check everything first, then write: a rejected entry never leaves a half-written group behind.
    struct Valid
    {
        QString group, key;
        QJsonValue value;
    };
    QList<Valid> valid;
    int index = 0;
    for (const QJsonValue item : entries) {
        ++index;
        const QJsonObject object = item.toObject();
        const QString group = object.value(QStringLiteral("group")).toString();
        const QString key = object.value(QStringLiteral("key")).toString();
        // The entry's label in the report is group/key when short and free of control characters,
        // else its 1-based position such as "#3", so odd text is not echoed.
        const QString name = group.size() + key.size() <= 128 && !hasControlCharacters(group + key)
                                 ? group + QLatin1Char('/') + key
                                 : QStringLiteral("#%1").arg(index);
        // First pass with null settings pointers: validation only, nothing is written.
        QString reason = applyEntry(group, key, object.value(QStringLiteral("value")));
        if (reason == wrongType)
            reason = QCoreApplication::translate("SettingsExchange", "неверный тип значения");
        // Duplicate keys both pass, and in the second pass the later one wins.
        if (reason.isEmpty())
            valid.append({group, key, object.value(QStringLiteral("value"))});
        else
            report.rejected.append({name, reason});
    }
    // One settings object per group for the whole import: each one writes the store's file once, when it goes,
    // instead of once per entry.
    FrPortSettings port;
    TessaroSettings app;
    for (const Valid &v : qAsConst(valid)) {
        // The return value is ignored because each entry already passed the same checks in the
        // first pass.
        applyEntry(v.group, v.key, v.value, &port, &app);
        report.applied << v.group + QLatin1Char('/') + v.key;
    }
    return report;
}

SettingsExchange::ImportReport SettingsExchange::importFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        ImportReport report;
        report.documentError =
            QCoreApplication::translate("SettingsExchange", "файл не открывается (%1)").arg(file.errorString());
        return report;
    }
    // The size is checked before reading, and at most maxFileSize + 1 bytes are read anyway, so a
    // file that grows after the check is still cut off there.
    if (file.size() > maxFileSize) {
        ImportReport report;
        report.documentError = QCoreApplication::translate("SettingsExchange", "файл слишком велик");
        return report;
    }
    return importDocument(file.read(maxFileSize + 1));
}

// Without a document this is one line with the reason. Otherwise it gives the applied entries on
// one line, such as "FRPORTSETTINGS/baudrate, FRPORTSETTINGS/tcpUse", then each rejected entry
// with its reason on a line of its own.
QString SettingsExchange::ImportReport::text() const
{
    if (!isDocument)
        return QCoreApplication::translate("SettingsExchange",
                                           "Файл не является файлом настроек: %1. Настройки не изменены.")
            .arg(documentError);
    QStringList lines;
    lines << QCoreApplication::translate("SettingsExchange", "Применено: %1")
                 .arg(applied.isEmpty() ? QCoreApplication::translate("SettingsExchange", "ничего")
                                        : applied.join(QStringLiteral(", ")));
    if (!rejected.isEmpty()) {
        lines << QCoreApplication::translate("SettingsExchange", "Отклонено:");
        for (const Rejected &r : rejected)
            lines << QStringLiteral("%1 — %2").arg(r.entry, r.reason);
    }
    return lines.join(QLatin1Char('\n'));
}
