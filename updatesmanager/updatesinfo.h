#ifndef UPDATESINFO_H
#define UPDATESINFO_H

#include <QByteArray>
#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonObject>
#include <QMetaType>
#include <QString>

class QIODevice;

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
    // SHA-256 of the file ("sha256", optional): when the entry has it, the file is checked against it instead
    // of the SHA-1, which stays for older programs.
    QByteArray sha256;
    qint64 fileSize = 0;

    static UpdateInfo fromJson(const QJsonObject &object);

    bool isValid() const;
    // True when this update applies to a program of the given version and build.
    bool checkVersion(const QString &currentVersion, const QDateTime &currentBuild) const;

    // The digest the downloaded file is checked against: the SHA-256 when the entry has one, else the SHA-1.
    QByteArray checksum() const;
    // The digest of a file's content by the algorithm a checksum's size names (SHA-1 or SHA-256), or an empty
    // array when the size names none or the file cannot be read.
    static QByteArray fileDigest(QIODevice *device, const QByteArray &checksum);
    static bool hashAlgorithmFor(const QByteArray &checksum, QCryptographicHash::Algorithm *algorithm);

    static QString resourceTypeName(ResourceType type); // for display, translated
    static QString resourceTypeKey(ResourceType type);  // for serialisation
    static ResourceType resourceTypeFromKey(const QString &key);

    static bool parseVersion(const QString &text, Version *version);
    // 1 when a is newer than b, 0 when equal, -1 when older.
    static int compareVersions(const Version &a, const Version &b);

    static constexpr int sha1Size = 20;
    static constexpr int sha256Size = 32;
};

Q_DECLARE_METATYPE(UpdateInfo)

#endif // UPDATESINFO_H
