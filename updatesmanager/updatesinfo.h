#ifndef UPDATESINFO_H
#define UPDATESINFO_H

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QMetaType>
#include <QString>

// One published update as the update server describes it.
class UpdateInfo
{
public:
    enum ResourceType { Invalid = 0, Full = 1, Incremental = 2 };

    // A version "major.minor.patch[suffix]"; the suffix marks a pre-release and starts at "a", "b" or "rc".
    struct Version
    {
        qulonglong major = 0;
        qulonglong minor = 0;
        qulonglong patch = 0;
        QString suffix;
    };

    QString version;
    QString minimumVersion;
    QDateTime build;
    ResourceType resourceType = Invalid;
    QString description;
    QString changelog;
    QString file;
    QByteArray sha1;
    qint64 fileSize = 0;

    static UpdateInfo fromJson(const QJsonObject &object);

    bool isValid() const;
    // True when this update applies to a program of the given version and build.
    bool checkVersion(const QString &currentVersion, const QDateTime &currentBuild) const;

    static QString resourceTypeName(ResourceType type); // for display, translated
    static QString resourceTypeKey(ResourceType type);  // for serialisation
    static ResourceType resourceTypeFromKey(const QString &key);

    static bool parseVersion(const QString &text, Version *version);
    // 1 when a is newer than b, 0 when equal, -1 when older.
    static int compareVersions(const Version &a, const Version &b);

    static constexpr int sha1Size = 20;
};

Q_DECLARE_METATYPE(UpdateInfo)

#endif // UPDATESINFO_H
