#ifndef INSTALLERLAUNCHER_H
#define INSTALLERLAUNCHER_H

#include <QString>

// Starts a downloaded update installer once the program has shut down. The file is started only when it
// exists and its digest still equals the checksum recorded when it was downloaded (SHA-256, or SHA-1 for an
// update entry without one: the checksum's length tells which), so that a file changed or replaced since then
// is never run.
class InstallerLauncher
{
public:
    enum class Result { Started, NoFile, ChecksumMismatch, StartFailed };

    static Result launch(const QString &fileName, const QString &expectedChecksum);
    // The file and checksum stored by the update dialog.
    static Result launchStored();

    // The file's digest, hexadecimal, by the algorithm of the checksum given (empty when it names none).
    static QString checksumOf(const QString &fileName, const QString &checksum);
};

#endif // INSTALLERLAUNCHER_H
