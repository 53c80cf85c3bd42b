#ifndef LOCALMACHINE_H
#define LOCALMACHINE_H

#include <QString>

// What the sessions of this computer share, and who runs this one.
class LocalMachine
{
public:
    // The user running the program; never empty (the user's number when no name is known).
    static QString userName();
    // The folder for lock files that every session of the computer sees, with no trailing slash: the
    // temporary folder on Unix; on Windows, whose temporary folders belong to one user's session, the
    // machine's program data folder (%ProgramData%\Tessaro). Created when missing.
    static QString sharedLockDir();
};

#endif // LOCALMACHINE_H
