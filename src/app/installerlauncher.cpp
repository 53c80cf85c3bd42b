/*
 * Checks a downloaded installer and starts it, in a fixed order: the file must exist, its digest
 * must match the expected checksum, and only then is it started detached. Each failure is logged
 * and returned as its own Result. checksumOf computes the digest through UpdateInfo::fileDigest,
 * passing it the raw bytes of the trimmed hex checksum. launchStored takes the file name and
 * checksum from UpdatesSettings.
 */
#include "installerlauncher.h"

#include "src/core/logcategories.h"
#include "src/core/updatessettings.h"
#include "updatesmanager/updatesinfo.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

QString InstallerLauncher::checksumOf(const QString &fileName, const QString &checksum)
{
    QFile file(fileName);
    // An unreadable file gives an empty string, which launch treats as a mismatch.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(
        UpdateInfo::fileDigest(&file, QByteArray::fromHex(checksum.trimmed().toLatin1())).toHex());
}

InstallerLauncher::Result InstallerLauncher::launch(const QString &fileName, const QString &expectedChecksum)
{
    const QFileInfo info(fileName);
    qCDebug(lcUpdates) << "UPDATE_INSTALLER" << info.absolutePath() << info.fileName();
    if (fileName.isEmpty() || !info.isFile()) {
        qCWarning(lcUpdates) << "UPDATE_INSTALLER_NOT_STARTED: no such file" << fileName;
        return Result::NoFile;
    }
    const QString actual = checksumOf(info.absoluteFilePath(), expectedChecksum);
    // An empty digest is rejected even when the expected checksum is also empty. The comparison
    // ignores case because toHex produces lower case while a stored checksum may not.
    if (actual.isEmpty() || actual.compare(expectedChecksum.trimmed(), Qt::CaseInsensitive) != 0) {
        qCWarning(lcUpdates) << "UPDATE_INSTALLER_NOT_STARTED: checksum mismatch, expected" << expectedChecksum
                             << "found" << actual;
        return Result::ChecksumMismatch;
    }
    // Started with no arguments, in its own directory, and detached, so it keeps running after
    // this program exits.
    if (!QProcess::startDetached(info.absoluteFilePath(), {}, info.absolutePath())) {
        qCWarning(lcUpdates) << "UPDATE_INSTALLER_START_FAILED" << info.absoluteFilePath();
        return Result::StartFailed;
    }
    return Result::Started;
}

InstallerLauncher::Result InstallerLauncher::launchStored()
{
    UpdatesSettings settings;
    // An empty stored file name ends in NoFile.
    return launch(settings.filename(), settings.checksumm());
}
