#ifndef INSTALLERLAUNCHER_H
#define INSTALLERLAUNCHER_H

#include <QString>

// Starts a downloaded update installer once the program has shut down. The file is started only when it
// exists and its SHA-1 still equals the checksum recorded when it was downloaded, so that a file changed or
// replaced since then is never run.
class InstallerLauncher
{
public:
    enum class Result { Started, NoFile, ChecksumMismatch, StartFailed };

    static Result launch(const QString &fileName, const QString &expectedSha1);
    // The file and checksum stored by the update dialog.
    static Result launchStored();

    static QString sha1Of(const QString &fileName);
};

#endif // INSTALLERLAUNCHER_H
