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
//
// Update information is only taken when the publisher signed it (UpdateSignature, with the keys of
// UpdateKeys) and when it is not older than the newest one accepted before: the way trusted updaters close
// the road from a changed server, mirror or proxy to every program in the field. Sparkle 2 and WinSparkle sign
// the update feed with an EdDSA (Ed25519) key whose public half is built into the program (Sparkle
// documentation, "Publishing an update", SUPublicEDKey); The Update Framework (version 1.0, "Detailed
// client workflow") refuses metadata older than what the client already trusts, against rollback and freeze
// attacks. "Older" is measured by the newest build date-time of the file's entries, so the file's format stays
// as older programs and the server know it.
class UpdatesHelper : public QObject
{
    Q_OBJECT
public:
    explicit UpdatesHelper(QObject *parent = nullptr);

    bool parseUpdateInfo(const QByteArray &data);
    // Checks the signature (the base64 text served beside the file) and the age, parses, then keeps the file
    // and its signature as the local copy and remembers its build date-time as the newest accepted.
    bool saveUpdateInfo(const QByteArray &data, const QByteArray &signature);
    // Reads the local copy back, with the same checks: a copy changed on disk is refused like one from the server.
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
    static QString localSignatureFileName();
    // Where the signature of update information at url is published: beside it, the path with ".sig" added.
    static QUrl signatureUrl(const QUrl &url);
    // The newest build date-time among the entries (invalid when there are none).
    static QDateTime newestBuild(const QList<UpdateInfo> &updates);
    // The local file for an update file URL: the URL path's file name inside the updates directory, or an
    // empty text when the URL names no file or the name would lead out of that directory.
    static QString localFileForUrl(const QUrl &url);

    // The running program: its version and the date-time it was built.
    static QString runningVersion();
    static QDateTime runningBuild();

private:
    bool fail(const QString &text);
    bool acceptSigned(const QByteArray &data, const QByteArray &signature);

    QList<UpdateInfo> m_updates;
    QString m_lastError;
};

#endif // UPDATESHELPER_H
