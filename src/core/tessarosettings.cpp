/*
 * Reads and writes the application's part of the settings store through the base class's value()
 * and setValue(), always under the group "TESSARO". Plain values such as the locale and the agent
 * kind are stored as they are. Lists and maps are stored as compact JSON strings by setJson() and
 * read back through parsed() and jsonMap(), so a missing or unparsable value reads as an empty
 * list or map. setRekvHistory() holds the base class's mutex for its whole read, change and write.
 */
#include "tessarosettings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QMutexLocker>
#include <QRecursiveMutex>

const QString TessaroSettings::group = QStringLiteral("TESSARO");

namespace {

// The language the system had when the program started; later changes of the system locale do not count.
const QString g_startLocale = QLocale::system().name();

// Text that is not JSON gives a null document, whose array() and object() are empty, so callers
// get no data rather than an error.
QJsonDocument parsed(const QVariant &stored)
{
    return QJsonDocument::fromJson(stored.toString().toUtf8());
}

} // namespace

QString TessaroSettings::locale() const
{
    // When no locale is stored, the start-up language is returned but not written back.
    return value(group, QStringLiteral("locale"), g_startLocale).toString();
}

void TessaroSettings::setLocale(const QString &locale)
{
    setValue(group, QStringLiteral("locale"), locale);
}

QVariantList TessaroSettings::productItems() const
{
    const QJsonDocument document = parsed(value(group, QStringLiteral("tessaroProductItems"), QString()));
    QVariantList items;
    // Array elements that are not objects are dropped; when none remain, and also when the key is
    // absent, the sample list is returned instead.
    for (const QJsonValue &item : document.array()) {
        if (item.isObject())
            items.append(item.toObject().toVariantMap());
    }
    return items.isEmpty() ? sampleProductItems() : items;
}

void TessaroSettings::setProductItems(const QVariantList &items)
{
    setJson(QStringLiteral("tessaroProductItems"), items);
}

QVariantList TessaroSettings::sampleProductItems()
{
    const auto product = [](const QString &name, double price) {
        return QVariantMap{{QStringLiteral("name"), name},
                           {QStringLiteral("price"), price},
                           {QStringLiteral("edinica"), QStringLiteral("шт.")}};
    };
    return {product(QStringLiteral("Материнская плата ASUS PRIME B450M-K"), 6490.00),
            product(QStringLiteral("Материнская плата MSI B550-A PRO"), 11290.50),
            product(QStringLiteral("Материнская плата Gigabyte H610M S2H"), 7850.00),
            product(QStringLiteral("Процессор AMD Ryzen 5 5600"), 10990.00),
            product(QStringLiteral("Процессор Intel Core i5-12400F"), 12450.90),
            product(QStringLiteral("Процессор AMD Ryzen 7 5700X"), 16780.00)};
}

int TessaroSettings::positionAgentKind() const
{
    return value(group, QStringLiteral("positionAgentKind"), 0).toInt();
}

void TessaroSettings::setPositionAgentKind(int kind)
{
    setValue(group, QStringLiteral("positionAgentKind"), kind);
}

QVariantMap TessaroSettings::positionAgentData() const
{
    return jsonMap(QStringLiteral("positionAgentData"));
}

void TessaroSettings::setPositionAgentData(const QVariantMap &data)
{
    setJson(QStringLiteral("positionAgentData"), data);
}

QVariantMap TessaroSettings::positionProviderData() const
{
    return jsonMap(QStringLiteral("positionProviderData"));
}

void TessaroSettings::setPositionProviderData(const QVariantMap &data)
{
    setJson(QStringLiteral("positionProviderData"), data);
}

// Keys are stored as decimal strings and converted back here, so both "7" and "07" answer number
// 7; the map iterates in string order, so "07" wins over "7".
QString TessaroSettings::rekvHistory(int number) const
{
    const QVariantMap history = jsonMap(QStringLiteral("rekvHistory"));
    for (auto it = history.cbegin(); it != history.cend(); ++it) {
        bool ok = false;
        if (it.key().toInt(&ok) == number && ok)
            return it.value().toString();
    }
    return {};
}

void TessaroSettings::setRekvHistory(int number, const QString &text)
{
    // Read, change and write back as one step, so that two threads recording different requisites at once
    // cannot drop each other's entry.
    QMutexLocker lock(&mutex());
    QVariantMap history = jsonMap(QStringLiteral("rekvHistory"));
    // Every key that parses to the number is removed before the canonical one is inserted, so
    // after setRekvHistory(7, "x") only "7" remains and no older "07" can shadow it.
    for (auto it = history.begin(); it != history.end();) {
        bool ok = false;
        if (it.key().toInt(&ok) == number && ok)
            it = history.erase(it);
        else
            ++it;
    }
    history.insert(QString::number(number), text);
    setJson(QStringLiteral("rekvHistory"), history);
}

QVariantMap TessaroSettings::jsonMap(const QString &key) const
{
    return parsed(value(group, key, QString())).object().toVariantMap();
}

void TessaroSettings::setJson(const QString &key, const QVariant &data)
{
    // Only a list-typed QVariant becomes a JSON array; anything else goes through toMap(), so a
    // value that is not a map is stored as "{}".
    const QJsonDocument document = data.type() == QVariant::List
                                       ? QJsonDocument(QJsonArray::fromVariantList(data.toList()))
                                       : QJsonDocument(QJsonObject::fromVariantMap(data.toMap()));
    setValue(group, key, QString::fromUtf8(document.toJson(QJsonDocument::Compact)));
}
