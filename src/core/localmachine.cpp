/*
 * Finds the current user's name from the environment or the system, and the lock folder that all
 * sessions of the machine share.
 */
#include "localmachine.h"

#include <QDir>

#include <iterator>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <unistd.h>
#endif

QString LocalMachine::userName()
{
    for (const char *variable : {"USER", "USERNAME", "LOGNAME"}) {
        const QString name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            return name;
    }
#ifdef Q_OS_WIN
    wchar_t name[256 + 1];
    DWORD size = DWORD(std::size(name));
    // On success size counts the terminating null, hence size - 1 for the length and size > 1 to
    // turn away an empty name.
    if (GetUserNameW(name, &size) && size > 1)
        return QString::fromWCharArray(name, int(size - 1));
    return QStringLiteral("user");
#else
    return QStringLiteral("uid%1").arg(::getuid());
#endif
}

QString LocalMachine::sharedLockDir()
{
#ifdef Q_OS_WIN
    const QString programData = QDir::fromNativeSeparators(qEnvironmentVariable("ProgramData"));
    if (!programData.isEmpty()) {
        const QString dir = programData + QStringLiteral("/Tessaro");
        if (QDir().mkpath(dir))
            return dir;
    }
#endif
    // When ProgramData is unset or its subfolder cannot be made, the temporary folder is used
    // instead.
    return QDir::tempPath();
}
