/*
 * Loads the provider catalogue from a JSON array in the cash resource and turns each object into a
 * Provider with its list of input parameters. A missing resource and malformed JSON both log a
 * warning and return an empty list, the same result as an empty catalogue.
 */
#include "providersloader.h"

#include "src/core/logcategories.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// The catalogue lives in a static library: its resource is registered only when something refers to it.
static void initCashResources()
{
    Q_INIT_RESOURCE(cash);
}

QList<Provider> ProvidersLoader::getProviders()
{
    initCashResources();
    QFile file(QStringLiteral(":/small/resource/providers.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcScreens) << "PROVIDERS_NOT_LOADED" << file.errorString();
        return {};
    }
    return parse(file.readAll());
}

QList<Provider> ProvidersLoader::parse(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // Top-level JSON that is not an array counts as malformed too.
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        qCWarning(lcScreens) << "PROVIDERS_MALFORMED" << error.errorString();
        return {};
    }
    QList<Provider> out;
    for (const QJsonValue &item : document.array()) {
        // Entries that are not objects are skipped without a warning.
        if (!item.isObject())
            continue;
        const QJsonObject o = item.toObject();
        Provider provider;
        // Missing keys give 0 or an empty string.
        provider.id = o.value(QStringLiteral("id")).toInt();
        provider.name = o.value(QStringLiteral("name")).toString();
        provider.groupId = o.value(QStringLiteral("groupId")).toInt();
        provider.groupName = o.value(QStringLiteral("groupName")).toString();
        for (const QJsonValue &p : o.value(QStringLiteral("parameters")).toArray()) {
            // A parameter that is not an object becomes one with every field empty.
            const QJsonObject po = p.toObject();
            // The values follow the order name, label, checkLabel, mask, regExp, which the
            // parameter type's member order must match.
            provider.parameters.append(
                {po.value(QStringLiteral("name")).toString(), po.value(QStringLiteral("label")).toString(),
                 po.value(QStringLiteral("checkLabel")).toString(), po.value(QStringLiteral("mask")).toString(),
                 po.value(QStringLiteral("regExp")).toString()});
        }
        out << provider;
    }
    return out;
}
