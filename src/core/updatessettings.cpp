/*
 * Reads and writes the update settings under one group through the base class's value and
 * setValue. The file name and checksum default to empty strings, and the update information
 * address defaults to defaultUpdateInfoUrl. The accepted information build is kept as an ISO 8601
 * string, so an absent entry reads back as an invalid date-time.
 */
#include "updatessettings.h"

const QString UpdatesSettings::group = QStringLiteral("UPDATES");
const QString UpdatesSettings::defaultUpdateInfoUrl =
    QStringLiteral("https://updates.norvanta.example/tessaro/updates/tessaro-update-info.json");

QString UpdatesSettings::filename() const
{
    return value(group, QStringLiteral("filename"), QString()).toString();
}

void UpdatesSettings::setFilename(const QString &filename)
{
    setValue(group, QStringLiteral("filename"), filename);
}

QString UpdatesSettings::checksumm() const
{
    return value(group, QStringLiteral("checksumm"), QString()).toString();
}

void UpdatesSettings::setChecksumm(const QString &checksumm)
{
    setValue(group, QStringLiteral("checksumm"), checksumm);
}

QString UpdatesSettings::updateInfoUrl() const
{
    return value(group, QStringLiteral("updateInfoUrl"), defaultUpdateInfoUrl).toString();
}

void UpdatesSettings::setUpdateInfoUrl(const QString &url)
{
    setValue(group, QStringLiteral("updateInfoUrl"), url);
}

QDateTime UpdatesSettings::acceptedInfoBuild() const
{
    // An empty or malformed stored string parses to an invalid QDateTime, which callers take to
    // mean that no update information has been accepted yet.
    return QDateTime::fromString(value(group, QStringLiteral("acceptedInfoBuild"), QString()).toString(), Qt::ISODate);
}

void UpdatesSettings::setAcceptedInfoBuild(const QDateTime &build)
{
    // An invalid date-time is stored as an empty string, so a later read gives an invalid value
    // again.
    setValue(group, QStringLiteral("acceptedInfoBuild"), build.isValid() ? build.toString(Qt::ISODate) : QString());
}
