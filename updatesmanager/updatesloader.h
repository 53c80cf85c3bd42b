#ifndef UPDATESLOADER_H
#define UPDATESLOADER_H

#include "updatesinfo.h"
#include "workers/abstractworker.h"

#include <QHash>
#include <QNetworkProxy>
#include <QPointer>
#include <QUrl>

#include <functional>

class QAuthenticator;
class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// Fetches the update information, change logs and update files from the update server, in a thread of its
// own. Update information is fetched with its signature and checked and stored through UpdatesHelper; update
// files are checked against their SHA-256 (SHA-1 for an entry without one) before anyone hears of them.
class UpdatesLoader : public AbstractWorker
{
    Q_OBJECT
public:
    // With periodic set, the update information is fetched again every hour while the worker runs.
    explicit UpdatesLoader(bool periodic = false, QObject *parent = nullptr);

    // The update information URL; by default the one in the updates settings.
    QUrl updateInfoUrl() const;
    void setUpdateInfoUrl(const QUrl &url);

signals:
    void updatesLoaded();
    void changelogLoaded(QUrl url, QString content);
    void error(QString text);
    void downloadProgress(qint64 bytesReceived, qint64 bytesTotal);
    void fileLoaded(QString fileName, UpdateInfo info);

public slots:
    void checkUpdate();
    void downloadChangeLog(const QUrl &url);
    void downloadUpdate(const UpdateInfo &info);
    void authenticationRequired(QNetworkReply *reply, QAuthenticator *authenticator);
    void finished(QNetworkReply *reply);
    void proxyAuthenticationRequired(const QNetworkProxy &proxy, QAuthenticator *authenticator);

protected:
    bool doStart() override;
    bool doStop() override;

private:
    using Handler = std::function<void(QNetworkReply *, QNetworkAccessManager *)>;

    void request(const QUrl &url, Handler handler);
    void prepareUpdateInfo(QNetworkReply *reply, QNetworkAccessManager *manager);
    void prepareSignature(QNetworkReply *reply, QNetworkAccessManager *manager, const QByteArray &info);
    static QByteArray readWholeBody(QNetworkReply *reply);
    void prepareChangelog(QNetworkReply *reply, QNetworkAccessManager *manager, const QUrl &url);
    void prepareFile(QNetworkReply *reply, QNetworkAccessManager *manager, const UpdateInfo &info);
    void fail(const QString &text);

    bool m_periodic;
    QUrl m_updateInfoUrl;
    QPointer<QTimer> m_timer;
    QPointer<QTimer> m_firstCheck;
    QHash<QNetworkReply *, Handler> m_handlers;
};

#endif // UPDATESLOADER_H
