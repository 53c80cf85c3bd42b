#ifndef TESSAROSETTINGS_H
#define TESSAROSETTINGS_H

// Application data: interface language, the product directory of the cash screen, the agent and provider
// data last entered for a receipt position and the history of requisite values.

#include "abstractsettingsclass.h"

#include <QVariantList>
#include <QVariantMap>

class TessaroSettings : public AbstractSettingsClass
{
public:
    TessaroSettings() = default;

    QString locale() const;
    void setLocale(const QString &locale);

    // Products are maps with "name", "price" and "edinica". An empty directory reads as a few sample products,
    // which are not written back.
    QVariantList productItems() const;
    void setProductItems(const QVariantList &items);
    static QVariantList sampleProductItems();

    int positionAgentKind() const;
    void setPositionAgentKind(int kind);
    QVariantMap positionAgentData() const;
    void setPositionAgentData(const QVariantMap &data);
    QVariantMap positionProviderData() const;
    void setPositionProviderData(const QVariantMap &data);

    // Last value entered for a requisite, keyed by the requisite number.
    QString rekvHistory(int number) const;
    void setRekvHistory(int number, const QString &text);

    static const QString group;

private:
    QVariantMap jsonMap(const QString &key) const;
    void setJson(const QString &key, const QVariant &data);
};

#endif // TESSAROSETTINGS_H
