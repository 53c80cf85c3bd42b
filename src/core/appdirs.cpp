#include "appdirs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
const QString g_installedDataDir = QStringLiteral("/../share/tessaro");
}

QString AppDirs::programDir(const QString &appDir)
{
    return QDir::fromNativeSeparators(appDir.isEmpty() ? QCoreApplication::applicationDirPath() : appDir);
}

bool AppDirs::isInstalled(const QString &appDir)
{
    return QFileInfo(programDir(appDir) + g_installedDataDir).isDir();
}

QString AppDirs::dataPath(const QString &name, const QString &appDir)
{
    const QString dir = programDir(appDir);
    const QString beside = dir + QLatin1Char('/') + name;
    if (QFileInfo::exists(beside) || !isInstalled(dir))
        return beside;
    const QString installed = QDir::cleanPath(dir + g_installedDataDir + QLatin1Char('/') + name);
    return QFileInfo::exists(installed) ? installed : beside;
}

QString AppDirs::logDir(const QString &appDir)
{
    const QString dir = programDir(appDir);
    // An existing "logs" folder decides for itself: it may be writable where the program's folder is not.
    const QFileInfo beside(dir + QStringLiteral("/logs"));
    const bool writable = beside.exists() ? beside.isDir() && beside.isWritable() : QFileInfo(dir).isWritable();
    const QString userData =
        QDir::fromNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    // Without a home folder there is no user data folder either: beside the program is the only choice left.
    if ((!isInstalled(dir) && writable) || userData.isEmpty())
        return beside.filePath() + QLatin1Char('/');
    return userData + QStringLiteral("/logs/");
}
