#ifndef SECURESETTINGSSTORE_H
#define SECURESETTINGSSTORE_H

// Secrets the program has to send in the clear to the register (it cannot keep a hash of them) live in the
// system keyring. This class is the only place that talks to the keyring. Calls block the caller until the
// keyring answers or a time limit passes (Intervals::keyringTimeout); the keyring jobs themselves run on a thread of
// their own so that no caller needs an event loop and the GUI thread never re-enters its own event loop here.

#include <QString>

class SecureSettingsStore
{
public:
    enum class Status {
        Ok,
        NotFound,    // the keyring answered but holds no such entry
        Unavailable, // no keyring service, access refused, or no answer in time
    };

    // Entries are kept under the service name of the settings store's application name.
    static Status read(const QString &key, QString *value, QString *error = nullptr);
    static Status write(const QString &key, const QString &value, QString *error = nullptr);
    static Status remove(const QString &key, QString *error = nullptr);
};

#endif // SECURESETTINGSSTORE_H
