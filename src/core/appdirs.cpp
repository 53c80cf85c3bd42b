#include "appdirs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_WIN
extern Q_CORE_EXPORT int qt_ntfs_permission_lookup;
#endif

namespace {
#ifdef Q_OS_WIN
// The installer leaves its uninstaller beside the program and the data beside it too; the portable zip has no
// uninstaller.
const QString g_installedMarker = QStringLiteral("/uninstall.exe");
const QString g_installedDataDir;
#else
// <prefix>/bin/tessaro with <prefix>/share/tessaro.
const QString g_installedMarker = QStringLiteral("/../share/tessaro");
const QString g_installedDataDir = g_installedMarker;
#endif

// Whether the current user may create files in the folder.
bool isWritable(const QFileInfo &info)
{
#ifdef Q_OS_WIN
    // Windows folders carry their rights in access control lists, which the toolkit reads only when asked; the
    // read-only attribute alone says nothing about Program Files.
    ++qt_ntfs_permission_lookup;
    const bool writable = info.isWritable();
    --qt_ntfs_permission_lookup;
    return writable;
#else
    return info.isWritable();
#endif
}
} // namespace

QString AppDirs::programDir(const QString &appDir)
{
    return QDir::fromNativeSeparators(appDir.isEmpty() ? QCoreApplication::applicationDirPath() : appDir);
}

bool AppDirs::isInstalled(const QString &appDir)
{
    const QFileInfo marker(programDir(appDir) + g_installedMarker);
#ifdef Q_OS_WIN
    return marker.isFile();
#else
    return marker.isDir();
#endif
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
    const bool writable = beside.exists() ? beside.isDir() && isWritable(beside) : isWritable(QFileInfo(dir));
    const QString userData =
        QDir::fromNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    // Without a home folder there is no user data folder either: beside the program is the only choice left.
    if ((!isInstalled(dir) && writable) || userData.isEmpty())
        return beside.filePath() + QLatin1Char('/');
    return userData + QStringLiteral("/logs/");
}
