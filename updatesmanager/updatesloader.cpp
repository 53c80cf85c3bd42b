/*
 * Runs the network side of updates: timers start checks, and every request gets its own
 * QNetworkAccessManager, with a handler stored under its reply and dispatched by finished. An
 * update check fetches the information file, then its signature from signatureUrl, and hands both
 * to UpdatesHelper::saveUpdateInfo before emitting updatesLoaded. Change logs and update files are
 * fetched the same way. A file is written into the updates directory and hashed while it is
 * written, then deleted when the write or the checksum fails.
 */
#include "updatesloader.h"

#include "gz/gzipstreamwrapper.h"
#include "src/core/intervals.h"
#include "src/core/logcategories.h"
#include "src/core/updatessettings.h"
#include "updateshelper.h"

#include <QAuthenticator>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {

// Update files are copied in 256 KiB pieces, with events processed between pieces.
constexpr qint64 fileReadSize = 262144;
constexpr qint64 changelogReadSize = 1024;

// Requests ask for gzip, so a body is unpacked whenever this header names gzip.
bool isGzip(const QNetworkReply *reply)
{
    return reply->rawHeader("Content-Encoding").toLower().contains("gzip");
}

// The manager outlives the reply's own signals only until both are deleted here.
void dispose(QNetworkReply *reply, QNetworkAccessManager *manager)
{
    reply->deleteLater();
    if (manager)
        manager->deleteLater();
}

} // namespace

UpdatesLoader::UpdatesLoader(bool periodic, QObject *parent)
    : AbstractWorker(parent)
    , m_periodic(periodic)
{
    // The registration lets UpdateInfo travel through queued signal connections, such as
    // fileLoaded.
    qRegisterMetaType<UpdateInfo>("UpdateInfo");
}

QUrl UpdatesLoader::updateInfoUrl() const
{
    // An unset QUrl is invalid, so the URL from the settings is used until setUpdateInfoUrl gives
    // another.
    if (m_updateInfoUrl.isValid())
        return m_updateInfoUrl;
    return QUrl(UpdatesSettings().updateInfoUrl());
}

void UpdatesLoader::setUpdateInfoUrl(const QUrl &url)
{
    m_updateInfoUrl = url;
}

// The first check runs once after a delay. Further checks repeat only for a periodic loader. Both
// timers are children of the loader and call checkUpdate.
bool UpdatesLoader::doStart()
{
    m_firstCheck = new QTimer(this);
    m_firstCheck->setSingleShot(true);
    connect(m_firstCheck, &QTimer::timeout, this, &UpdatesLoader::checkUpdate);
    m_firstCheck->start(Intervals::ms(Intervals::updatesFirstCheck));
    if (m_periodic) {
        m_timer = new QTimer(this);
        connect(m_timer, &QTimer::timeout, this, &UpdatesLoader::checkUpdate);
        m_timer->start(Intervals::ms(Intervals::updatesCheckPeriod));
    }
    return true;
}

bool UpdatesLoader::doStop()
{
    // Only the timers stop here; requests already sent still reach their handlers.
    if (m_firstCheck)
        m_firstCheck->stop();
    if (m_timer)
        m_timer->stop();
    return true;
}

void UpdatesLoader::checkUpdate()
{
    request(updateInfoUrl(),
            [this](QNetworkReply *reply, QNetworkAccessManager *manager) { prepareUpdateInfo(reply, manager); });
}

void UpdatesLoader::downloadChangeLog(const QUrl &url)
{
    request(url, [this, url](QNetworkReply *reply, QNetworkAccessManager *manager) {
        prepareChangelog(reply, manager, url);
    });
}

void UpdatesLoader::downloadUpdate(const UpdateInfo &info)
{
    request(QUrl(info.file),
            [this, info](QNetworkReply *reply, QNetworkAccessManager *manager) { prepareFile(reply, manager, info); });
}

void UpdatesLoader::request(const QUrl &url, Handler handler)
{
    // Each request has its own manager, parented to the loader, so dispose can delete the manager
    // together with its one reply.
    auto *manager = new QNetworkAccessManager(this);
    connect(manager, &QNetworkAccessManager::authenticationRequired, this, &UpdatesLoader::authenticationRequired);
    connect(manager, &QNetworkAccessManager::finished, this, &UpdatesLoader::finished);
    connect(manager, &QNetworkAccessManager::proxyAuthenticationRequired, this,
            &UpdatesLoader::proxyAuthenticationRequired);

    QNetworkRequest request(url);
    request.setRawHeader("Accept-Encoding", "gzip");
    // A server that stops answering must not leave the dialogs waiting for ever.
    request.setTransferTimeout(Intervals::ms(Intervals::updatesRequestTimeout));
    QNetworkReply *reply = manager->get(request);
    connect(reply, &QNetworkReply::downloadProgress, this, &UpdatesLoader::downloadProgress);
    m_handlers.insert(reply, std::move(handler));
}

// The handler is copied and erased before it runs, because a handler may call request, which
// inserts into m_handlers while the iterator would still be in use.
void UpdatesLoader::finished(QNetworkReply *reply)
{
    if (!reply) {
        qCCritical(lcUpdates) << "Reply is null object";
        emit error(QStringLiteral("Reply is null object"));
        return;
    }
    // The sender is the manager that emitted finished. It is null when the slot is called
    // directly, and dispose accepts a null manager.
    auto *manager = qobject_cast<QNetworkAccessManager *>(sender());
    const auto it = m_handlers.find(reply);
    if (it == m_handlers.end()) {
        dispose(reply, manager);
        return;
    }
    if (!reply->isFinished()) {
        qCWarning(lcUpdates) << "The reply is not finished";
        m_handlers.erase(it);
        dispose(reply, manager);
        return;
    }
    const Handler handler = it.value();
    m_handlers.erase(it);
    handler(reply, manager);
}

void UpdatesLoader::fail(const QString &text)
{
    qCCritical(lcUpdates).noquote() << text;
    emit error(text);
}

void UpdatesLoader::prepareUpdateInfo(QNetworkReply *reply, QNetworkAccessManager *manager)
{
    if (reply->error() != QNetworkReply::NoError) {
        fail(QCoreApplication::translate("UpdatesLoader", "Updates info loading error: ") + reply->errorString());
        dispose(reply, manager);
        return;
    }
    // The body is read before dispose, and the signature URL comes from the request that was sent.
    const QByteArray body = readWholeBody(reply);
    const QUrl signatureUrl = UpdatesHelper::signatureUrl(reply->request().url());
    dispose(reply, manager);
    // The information is taken only together with the publisher's signature served beside it.
    request(signatureUrl, [this, body](QNetworkReply *signatureReply, QNetworkAccessManager *signatureManager) {
        prepareSignature(signatureReply, signatureManager, body);
    });
}

void UpdatesLoader::prepareSignature(QNetworkReply *reply, QNetworkAccessManager *manager, const QByteArray &info)
{
    QByteArray signature;
    // A missing signature (404) is not treated as a network failure here. The signature stays
    // empty and the helper's checks decide.
    if (reply->error() == QNetworkReply::NoError) {
        signature = readWholeBody(reply);
    } else if (reply->error() != QNetworkReply::ContentNotFoundError) {
        fail(QCoreApplication::translate("UpdatesLoader", "Updates info loading error: ") + reply->errorString());
        dispose(reply, manager);
        return;
    }
    dispose(reply, manager);

    // A fresh helper is cleared before the save, so no earlier entries mix with the new ones.
    UpdatesHelper helper;
    helper.clear();
    if (helper.saveUpdateInfo(info, signature))
        emit updatesLoaded();
    else
        fail(helper.lastError());
}

QByteArray UpdatesLoader::readWholeBody(QNetworkReply *reply)
{
    QByteArray body;
    do {
        body += reply->readAll();
        // Processing events lets more data arrive. The read after the loop picks up whatever came
        // in on the last pass.
        QCoreApplication::processEvents();
    } while (!reply->isFinished() && reply->error() == QNetworkReply::NoError);
    body += reply->readAll();
    if (isGzip(reply))
        body = GzipStreamWrapper::gzuncompress(body);
    return body;
}

void UpdatesLoader::prepareChangelog(QNetworkReply *reply, QNetworkAccessManager *manager, const QUrl &url)
{
    if (reply->error() != QNetworkReply::NoError) {
        fail(QCoreApplication::translate("UpdatesLoader", "Updates info loading error: ") + reply->errorString());
        dispose(reply, manager);
        return;
    }
    QByteArray body;
    // Only the bytes already buffered are read, since this runs once the reply has finished.
    while (reply->bytesAvailable() > 0 && reply->error() == QNetworkReply::NoError)
        body += reply->read(changelogReadSize);
    if (isGzip(reply)) {
        QString gzipError;
        body = GzipStreamWrapper::gzuncompress(body, &gzipError);
        // A change log that cannot be unpacked is an error, not an empty change log.
        if (!gzipError.isEmpty()) {
            fail(QCoreApplication::translate("UpdatesLoader", "Updates info loading error: ") + gzipError);
            dispose(reply, manager);
            return;
        }
    }
    emit changelogLoaded(url, QString::fromUtf8(body));
    dispose(reply, manager);
}

void UpdatesLoader::prepareFile(QNetworkReply *reply, QNetworkAccessManager *manager, const UpdateInfo &info)
{
    if (reply->error() != QNetworkReply::NoError) {
        fail(QCoreApplication::translate("UpdatesLoader", "Updates info loading error: ") + reply->errorString());
        dispose(reply, manager);
        return;
    }
    // Only the file name of the URL is used, always inside the updates directory.
    const QString fileName = UpdatesHelper::localFileForUrl(QUrl(info.file));
    if (fileName.isEmpty()) {
        fail(QCoreApplication::translate("UpdatesLoader", "Invalid update file name: %1").arg(info.file));
        dispose(reply, manager);
        return;
    }
    QDir().mkpath(UpdatesHelper::updatesDirectory());
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        fail(QCoreApplication::translate("UpdatesLoader", "File openning error: %1 [%2]")
                 .arg(file.errorString(), fileName));
        dispose(reply, manager);
        return;
    }

    // The expected digest's length selects the algorithm: 32 bytes means SHA-256 and 20 means
    // SHA-1. When neither fits, SHA-1 stays. Hashing while writing spares a second read of the
    // file.
    QCryptographicHash::Algorithm algorithm = QCryptographicHash::Sha1;
    UpdateInfo::hashAlgorithmFor(info.checksum(), &algorithm);
    QCryptographicHash hash(algorithm);
    bool written = true;
    while (reply->bytesAvailable() > 0 && reply->error() == QNetworkReply::NoError) {
        const QByteArray piece = reply->read(fileReadSize);
        if (file.write(piece) != piece.size()) {
            written = false;
            break;
        }
        hash.addData(piece);
        QCoreApplication::processEvents();
    }
    // The flush result and the error text are taken before the file is closed.
    written = written && file.flush();
    const QString writeError = file.errorString();
    file.close();
    dispose(reply, manager);

    if (!written) {
        file.remove();
        fail(QCoreApplication::translate("UpdatesLoader", "File writing error: %1 [%2]").arg(writeError, fileName));
        return;
    }
    // The raw digest bytes are compared with the decoded checksum from the entry.
    if (hash.result() != info.checksum()) {
        // Nothing that failed its check stays where an installer is looked for.
        file.remove();
        fail(QCoreApplication::translate("UpdatesLoader", "Invalid file checksumm"));
        return;
    }
    // The installer is started as a program at the next start; only its owner may run or change it.
    QFile::setPermissions(fileName, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    emit fileLoaded(fileName, info);
}

void UpdatesLoader::authenticationRequired(QNetworkReply *reply, QAuthenticator *authenticator)
{
    // The update server is public; without credentials the request fails with an authentication error.
    Q_UNUSED(authenticator)
    qCWarning(lcUpdates) << "Authentication required for" << (reply ? reply->url() : QUrl());
}

void UpdatesLoader::proxyAuthenticationRequired(const QNetworkProxy &proxy, QAuthenticator *authenticator)
{
    // Proxy credentials are taken from the proxy's own settings; nothing is asked of the user.
    authenticator->setUser(proxy.user());
    authenticator->setPassword(proxy.password());
}
