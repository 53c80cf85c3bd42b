#ifndef APPDIRS_H
#define APPDIRS_H

#include <QString>

// Where the program finds its own data and writes its logs. In the build tree everything sits beside the
// program; once installed (the program in <prefix>/bin, its data in <prefix>/share/tessaro; on Windows the
// program and its data in one folder with the installer's uninstall.exe) the data is read from there and the
// logs go to the user's data folder, since nothing beside an installed program is written. A portable copy
// (the Windows zip) keeps its logs beside itself while its folder can be written.
// Every function takes the program's directory, so that both layouts can be checked without moving the
// program; the default is the running program's own.
class AppDirs
{
public:
    // The data entry `name` ("translations", ...): beside the program when it is there, otherwise under
    // <prefix>/share/tessaro when that is there, otherwise beside the program (a missing entry stays missing).
    // Forward slashes, no trailing one.
    static QString dataPath(const QString &name, const QString &appDir = QString());
    // True when the program runs from an installed layout: <prefix>/share/tessaro exists beside its bin folder,
    // on Windows the installer's uninstall.exe beside the program.
    static bool isInstalled(const QString &appDir = QString());
    // The log directory, with a trailing slash: "logs" beside the program in the build tree; the user's data
    // folder's "logs" when the program is installed or its folder cannot be written.
    static QString logDir(const QString &appDir = QString());

private:
    static QString programDir(const QString &appDir);
};

#endif // APPDIRS_H
