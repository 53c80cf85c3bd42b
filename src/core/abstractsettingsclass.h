#ifndef ABSTRACTSETTINGSCLASS_H
#define ABSTRACTSETTINGSCLASS_H

// Base of the typed settings classes. Every access to the per-user settings store goes through value() and
// setValue() and is serialised by one process-wide lock, so settings objects may be created on any thread.
// Objects are meant to live on the stack for a few reads or writes; nothing is cached.

#include <QSettings>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>

class QRecursiveMutex;

class AbstractSettingsClass
{
public:
    AbstractSettingsClass();
    virtual ~AbstractSettingsClass();

    AbstractSettingsClass(const AbstractSettingsClass &) = delete;
    AbstractSettingsClass &operator=(const AbstractSettingsClass &) = delete;

    // The application's directory with forward slashes and a trailing "/".
    virtual QString baseDir() const;
    virtual QVariant value(const QString &group, const QString &key, const QVariant &defaultValue = {}) const;
    virtual void setValue(const QString &group, const QString &key, const QVariant &value);

    // Process-wide store identity, set once at start-up before any settings object exists.
    static void setApplicationName(const QString &name);
    static QString applicationName();
    static void setScope(QSettings::Scope scope);
    static QSettings::Scope scope();
    static QString organizationName();
    // The store's format: the toolkit's native one, except on Windows, where it is an INI file (below).
    static QSettings::Format storeFormat();

    // Every value of the store, keyed "GROUP/key".
    QVariantMap allValues() const;

    // Path of the store's file (empty for stores that are not files).
    QString storeFileName() const;

protected:
    // The process-wide lock. It is recursive so that a read-modify-write of one key (see TessaroSettings) can
    // hold it around its own value() and setValue() calls and no other thread's write slips in between.
    static QRecursiveMutex &mutex();

    // Removes a key; used when a value moves out of the store.
    void removeValue(const QString &group, const QString &key);
    // Writes pending changes to disk and lets only the owner read the store's file.
    void restrictToOwner();

private:
    std::unique_ptr<QSettings> m_settings;
};

#endif // ABSTRACTSETTINGSCLASS_H
