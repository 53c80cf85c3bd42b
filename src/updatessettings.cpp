/*
 * Keeps the name and checksum of an update file as two strings under the UPDATES group, using the
 * inherited value() and setValue(); a key that was never written reads back as an empty string.
 */
#include "updatessettings.h"

const QString UpdatesSettings::group = QStringLiteral("UPDATES");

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
