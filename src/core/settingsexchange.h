#ifndef SETTINGSEXCHANGE_H
#define SETTINGSEXCHANGE_H

// Export and import of the user's settings as a UTF-8 JSON document: a list of entries
// {"group": ..., "key": ..., "value": ...}. The export holds the link settings (serial parameters, TCP
// address and port, link choice) and the application data; never the connection password.
// The import checks every entry against the list of known keys, their types and ranges, applies the valid
// ones and reports what it applied and what it rejected. A file that is not such a document changes nothing.

#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <QStringList>

class FrPortSettings;
class TessaroSettings;

class SettingsExchange
{
public:
    struct Rejected
    {
        QString entry; // "GROUP/key", or "#n" when the entry has no readable name
        QString reason;
    };

    struct ImportReport
    {
        bool isDocument = false;
        QString documentError; // why the file is not a settings document
        QStringList applied;   // "GROUP/key"
        QList<Rejected> rejected;

        // The one message shown to the user.
        QString text() const;
    };

    // Larger files are refused unread.
    static constexpr qint64 maxFileSize = 4 * 1024 * 1024;
    static constexpr int maxEntries = 1000;

    static QByteArray exportDocument();
    static ImportReport importDocument(const QByteArray &document);
    static ImportReport importFile(const QString &fileName);

private:
    // Checks one value and, when it is valid and the settings objects are given, stores it through them.
    // Returns an empty text on success, else the reason.
    static QString applyEntry(const QString &group, const QString &key, const QJsonValue &value,
                              FrPortSettings *port = nullptr, TessaroSettings *app = nullptr);
};

#endif // SETTINGSEXCHANGE_H
