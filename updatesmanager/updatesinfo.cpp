/*
 * Reads one update entry from the server's JSON, checks that it is complete, and decides whether
 * it applies to a running program by comparing versions of the form "major.minor.patch[suffix]".
 * fromJson lowercases the version texts and decodes the hex checksums, so isValid and checkVersion
 * only deal with normalised values. checksum and fileDigest pick SHA-256 or SHA-1 from the byte
 * length of the expected digest, so a caller can hash a file without knowing which algorithm the
 * entry uses.
 */
#include "updatesinfo.h"

#include "src/core/logcategories.h"

#include <QCoreApplication>
#include <QDebug>
#include <QJsonValue>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace {

// Lowercase on purpose, because fromJson lowercases minimumVersion: a server value of "ANY" still
// matches.
const QString anyVersion = QStringLiteral("any");

// The regex allows only plain digits, so signs, spaces and empty parts fail. toULongLong also
// fails on overflow, so a 20-digit part such as "99999999999999999999" is refused.
bool parseNumber(const QString &text, qulonglong *value)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (!digits.match(text).hasMatch())
        return false;
    bool ok = false;
    *value = text.toULongLong(&ok);
    return ok;
}

// 9.0e18 stays below the qint64 maximum of about 9.22e18, so qRound64 cannot overflow. For example
// 1234.6 becomes 1235. A negative, infinite or NaN size becomes 0, which isValid rejects.
qint64 roundedSize(const QJsonValue &value)
{
    const double size = value.toDouble();
    // Anything outside what a file size can be is no size at all.
    if (!std::isfinite(size) || size < 0 || size > 9.0e18)
        return 0;
    return qRound64(size);
}

// Odd-length or non-hex text gives an empty array, so "0a1" yields nothing. Empty text also gives
// an empty array, which the size checks in isValid then reject.
QByteArray decodeHex(const QString &text)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]*$"));
    if (text.size() % 2 != 0 || !hex.match(text).hasMatch())
        return QByteArray();
    return QByteArray::fromHex(text.toLatin1());
}

} // namespace

UpdateInfo UpdateInfo::fromJson(const QJsonObject &object)
{
    UpdateInfo info;
    info.version = object.value(QStringLiteral("version")).toString().toLower();
    info.minimumVersion = object.value(QStringLiteral("minimumVersion")).toString().toLower();
    // Text that is not ISO 8601 gives an invalid QDateTime, which makes the entry invalid.
    info.build = QDateTime::fromString(object.value(QStringLiteral("build")).toString(), Qt::ISODate);
    info.resourceType = resourceTypeFromKey(object.value(QStringLiteral("resourceType")).toString());
    info.description = object.value(QStringLiteral("description")).toString();
    info.changelog = object.value(QStringLiteral("changelog")).toString();
    info.file = object.value(QStringLiteral("file")).toString();
    info.sha1 = decodeHex(object.value(QStringLiteral("sha1")).toString());
    // An absent "sha256" leaves sha256 empty, so checksum falls back to the SHA-1.
    if (object.contains(QStringLiteral("sha256"))) {
        info.sha256 = decodeHex(object.value(QStringLiteral("sha256")).toString());
        // A SHA-256 that is there but unreadable must not quietly fall back to the weaker SHA-1: the entry is
        // dropped as one without a checksum.
        if (info.sha256.size() != sha256Size)
            info.sha1.clear();
    }
    info.fileSize = roundedSize(object.value(QStringLiteral("fileSize")));
    return info;
}

bool UpdateInfo::isValid() const
{
    // A SHA-256 of the wrong length, with its SHA-1 cleared by fromJson, fails here through the
    // sha1 size test.
    return !version.isEmpty() && !minimumVersion.isEmpty() && build.isValid() && resourceType != Invalid &&
           !changelog.isEmpty() && !file.isEmpty() && sha1.size() == sha1Size &&
           (sha256.isEmpty() || sha256.size() == sha256Size) && fileSize > 0;
}

QByteArray UpdateInfo::checksum() const
{
    return sha256.isEmpty() ? sha1 : sha256;
}

bool UpdateInfo::hashAlgorithmFor(const QByteArray &checksum, QCryptographicHash::Algorithm *algorithm)
{
    if (checksum.size() == sha256Size)
        *algorithm = QCryptographicHash::Sha256;
    else if (checksum.size() == sha1Size)
        *algorithm = QCryptographicHash::Sha1;
    else
        return false;
    return true;
}

QByteArray UpdateInfo::fileDigest(QIODevice *device, const QByteArray &checksum)
{
    QCryptographicHash::Algorithm algorithm;
    if (!hashAlgorithmFor(checksum, &algorithm))
        return QByteArray();
    QCryptographicHash hash(algorithm);
    if (!hash.addData(device))
        return QByteArray();
    return hash.result();
}

// For example, current 1.2.3 with an offered incremental 1.3.0 whose minimum is 1.2.0: order is
// -1, the minimum parses, and comparing 1.2.3 with 1.2.0 gives 1, so the update applies. Current
// 1.1.9 would be refused.
bool UpdateInfo::checkVersion(const QString &currentVersion, const QDateTime &currentBuild) const
{
    if (!isValid() || currentVersion.isEmpty() || currentBuild.isNull() || !currentBuild.isValid())
        return false;

    Version current;
    Version offered;
    if (!parseVersion(currentVersion, &current) || !parseVersion(version, &offered))
        return false;

    const int order = compareVersions(current, offered);
    // An offered version older than the running one, or equal to it, never applies.
    if (order > 0)
        return false;
    qCDebug(lcUpdates) << "COMPARE VERSION" << currentBuild << build;
    if (order == 0)
        return false;
    if (resourceType == Full)
        return true;

    // An incremental update only applies on top of its minimum version or later.
    if (minimumVersion == anyVersion)
        return true;
    Version minimum;
    if (!parseVersion(minimumVersion, &minimum))
        return false;
    return compareVersions(current, minimum) >= 0;
}

QString UpdateInfo::resourceTypeName(ResourceType type)
{
    switch (type) {
    case Full:
        return QCoreApplication::translate("UpdateInfo", "Full");
    case Incremental:
        return QCoreApplication::translate("UpdateInfo", "Incremental");
    case Invalid:
        break;
    }
    return QCoreApplication::translate("UpdateInfo", "Invalid");
}

QString UpdateInfo::resourceTypeKey(ResourceType type)
{
    switch (type) {
    case Full:
        return QStringLiteral("full");
    case Incremental:
        return QStringLiteral("incremental");
    case Invalid:
        break;
    }
    return QStringLiteral("invalid");
}

UpdateInfo::ResourceType UpdateInfo::resourceTypeFromKey(const QString &key)
{
    const QString lower = key.toLower();
    if (lower == QLatin1String("full"))
        return Full;
    if (lower == QLatin1String("incremental"))
        return Incremental;
    return Invalid;
}

bool UpdateInfo::parseVersion(const QString &text, Version *version)
{
    // simplified trims the text, so " 1.2.3 " parses. "1.2.3b1" gives patch 3 and suffix "b1".
    // "1.2.b1" fails because nothing is left before the suffix.
    const QStringList parts = text.simplified().split(QLatin1Char('.'));
    if (parts.size() != 3)
        return false;

    Version parsed;
    if (!parseNumber(parts.at(0), &parsed.major) || !parseNumber(parts.at(1), &parsed.minor))
        return false;

    const QString last = parts.at(2).toLower();
    int suffixAt = -1;
    // The markers are searched in this order, and the first one found in the last part starts the
    // suffix.
    for (const QLatin1String marker : {QLatin1String("a"), QLatin1String("b"), QLatin1String("rc")}) {
        suffixAt = last.indexOf(marker);
        if (suffixAt >= 0)
            break;
    }
    if (!parseNumber(suffixAt >= 0 ? last.left(suffixAt) : last, &parsed.patch))
        return false;
    if (suffixAt >= 0)
        parsed.suffix = last.mid(suffixAt);

    // A null version pointer makes this only a check of the syntax.
    if (version)
        *version = parsed;
    return true;
}

int UpdateInfo::compareVersions(const Version &a, const Version &b)
{
    if (a.major != b.major)
        return a.major > b.major ? 1 : -1;
    if (a.minor != b.minor)
        return a.minor > b.minor ? 1 : -1;
    if (a.patch != b.patch)
        return a.patch > b.patch ? 1 : -1;
    if (a.suffix == b.suffix)
        return 0;
    // A release is newer than any pre-release of the same number.
    if (a.suffix.isEmpty())
        return 1;
    if (b.suffix.isEmpty())
        return -1;
    // Suffixes compare as text, so "rc1" is newer than "b2" and "b1" is newer than "a3".
    return b.suffix < a.suffix ? 1 : -1;
}
