#ifndef UPDATESHELPER_H
#define UPDATESHELPER_H

#include "updatesinfo.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

// Parses the update information the server publishes, keeps its local copy and picks the updates that
// apply to the running program. The local copy is shared by the loader's thread and the GUI thread, so
// every file access goes through one process-wide mutex.
class UpdatesHelper : public QObject
{
    Q_OBJECT
public:
    explicit UpdatesHelper(QObject *parent = nullptr);

    bool parseUpdateInfo(const QByteArray &data);
    bool saveUpdateInfo(const QByteArray &data);
    bool load();
    QList<UpdateInfo> availableUpdates(const QString &currentVersion, const QDateTime &currentBuild);
    QString lastError() const { return m_lastError; }
    void clear();

    QList<UpdateInfo> updates() const { return m_updates; }

    // The key of the update information under which the entries for this build's operating system are.
    static QString operatingSystemKey();
    // Where downloaded updates and the local copy of the update information live (ends with a separator).
    static QString updatesDirectory();
    static QString localInfoFileName();
    // The local file for an update file URL: the URL path's file name inside the updates directory, or an
    // empty text when the URL names no file or the name would lead out of that directory.
    static QString localFileForUrl(const QUrl &url);

    // The running program: its version and the date-time it was built.
    static QString runningVersion();
    static QDateTime runningBuild();

private:
    bool fail(const QString &text);

    QList<UpdateInfo> m_updates;
    QString m_lastError;
};

#endif // UPDATESHELPER_H
