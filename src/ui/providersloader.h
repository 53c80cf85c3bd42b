#ifndef PROVIDERSLOADER_H
#define PROVIDERSLOADER_H

#include <QList>
#include <QString>

// One payment parameter a supplier asks for (an account number, a phone): its key, the caption shown beside
// the field, the caption of its check, an input mask and a regular expression the value must match.
struct ProviderParameter
{
    QString name;
    QString label;
    QString checkLabel;
    QString mask;
    QString regExp;
};

// A supplier an agent takes payments for.
struct Provider
{
    int id = 0;
    QString name;
    int groupId = 0;
    QString groupName;
    QList<ProviderParameter> parameters;
};

// The supplier catalogue shipped with the program (":/small/resource/providers.json").
class ProvidersLoader
{
public:
    static QList<Provider> getProviders();
    // The catalogue in `json`: an array of supplier objects. Only the known keys are read; malformed text, or
    // anything but an array, gives no suppliers; entries that are not objects are skipped.
    static QList<Provider> parse(const QByteArray &json);
};

#endif // PROVIDERSLOADER_H
