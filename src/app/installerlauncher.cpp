#include "installerlauncher.h"

#include "src/core/logcategories.h"
#include "src/core/updatessettings.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

QString InstallerLauncher::sha1Of(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (!hash.addData(&file))
        return QString();
    return QString::fromLatin1(hash.result().toHex());
}

InstallerLauncher::Result InstallerLauncher::launch(const QString &fileName, const QString &expectedSha1)
{
    const QFileInfo info(fileName);
    qCDebug(lcUpdates) << "UPDATE_INSTALLER" << info.absolutePath() << info.fileName();
    if (fileName.isEmpty() || !info.isFile()) {
        qCWarning(lcUpdates) << "UPDATE_INSTALLER_NOT_STARTED: no such file" << fileName;
        return Result::NoFile;
    }
    const QString actual = sha1Of(info.absoluteFilePath());
    if (actual.isEmpty() || expectedSha1.isEmpty() ||
        actual.compare(expectedSha1.trimmed(), Qt::CaseInsensitive) != 0) {
        qCWarning(lcUpdates) << "UPDATE_INSTALLER_NOT_STARTED: SHA-1 mismatch, expected" << expectedSha1 << "found"
                             << actual;
        return Result::ChecksumMismatch;
    }
    if (!QProcess::startDetached(info.absoluteFilePath(), {}, info.absolutePath())) {
        qCWarning(lcUpdates) << "UPDATE_INSTALLER_START_FAILED" << info.absoluteFilePath();
        return Result::StartFailed;
    }
    return Result::Started;
}

InstallerLauncher::Result InstallerLauncher::launchStored()
{
    UpdatesSettings settings;
    return launch(settings.filename(), settings.checksumm());
}
