#include "httpfileloader.h"

#include "src/core/intervals.h"
#include "src/core/logcategories.h"
#include "workers/abstractworkerthread.h"

#include <QAuthenticator>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>

HttpFileLoader::HttpFileLoader(const QString &url, const QString &fileName, qint32 blockSize, QObject *parent)
    : AbstractWorker(parent)
    , m_url(url)
    , m_fileName(fileName)
    , m_partFileName(fileName + QStringLiteral(".part"))
    , m_blockSize(blockSize > 0 ? blockSize : defaultBlockSize)
{}

QPointer<AbstractWorkerThread> HttpFileLoader::download(const QString &url, const QString &fileName, QObject *receiver,
                                                        const char *finishedSlot, const char *progressSlot,
                                                        qint32 blockSize)
{
    if (url.isEmpty() || fileName.isEmpty()) {
        qCWarning(lcUpdates).noquote() << QStringLiteral("Invalid fileName or url: %1 - %2").arg(fileName, url);
        return nullptr;
    }
    if (!QDir().mkpath(QFileInfo(fileName).absolutePath()))
        qCWarning(lcUpdates) << "Target directory creation error";

    auto *loader = new HttpFileLoader(url, fileName, blockSize);
    auto *thread = new AbstractWorkerThread(loader);
    connect(loader, qOverload<QString>(&HttpFileLoader::finished), thread, &QThread::quit);
    if (receiver && finishedSlot)
        connect(loader, SIGNAL(finished(QString)), receiver, finishedSlot);
    if (receiver && progressSlot)
        connect(loader, SIGNAL(progress(QString, int)), receiver, progressSlot);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start(QThread::InheritPriority);
    return thread;
}

bool HttpFileLoader::doStart()
{
    m_timeoutTimer = new QTimer(this);
    m_timeoutTimer->setSingleShot(true);
    connect(m_timeoutTimer, &QTimer::timeout, this, &HttpFileLoader::downloadTimeout);
    m_retryTimer = new QTimer(this);
    m_retryTimer->setSingleShot(true);
    connect(m_retryTimer, &QTimer::timeout, this, qOverload<>(&HttpFileLoader::download));
    createAccessManager();
    download();
    return true;
}

bool HttpFileLoader::doStop()
{
    if (m_timeoutTimer)
        m_timeoutTimer->stop();
    if (m_retryTimer)
        m_retryTimer->stop();
    dropAccessManager();
    return true;
}

void HttpFileLoader::createAccessManager()
{
    m_manager = new QNetworkAccessManager(this);
    connect(m_manager, &QNetworkAccessManager::finished, this, qOverload<QNetworkReply *>(&HttpFileLoader::finished));
    connect(m_manager, &QNetworkAccessManager::authenticationRequired, this, &HttpFileLoader::authenticationRequired);
    connect(m_manager, &QNetworkAccessManager::proxyAuthenticationRequired, this,
            &HttpFileLoader::proxyAuthenticationRequired);
#ifndef QT_NO_SSL
    // A Qt built without TLS (the Windows build) has no HTTPS and so no certificate errors either.
    connect(m_manager, &QNetworkAccessManager::sslErrors, this, &HttpFileLoader::onSslErrors);
#endif
}

void HttpFileLoader::dropAccessManager()
{
    if (!m_manager)
        return;
    // Aborting makes the replies finish; nobody must take that for an answer any more.
    disconnect(m_manager, nullptr, this, nullptr);
    abandonRequests();
    m_manager->deleteLater();
    m_manager.clear();
}

void HttpFileLoader::abandonRequests()
{
    for (RangeRequest *request : {&m_ahead, &m_current}) {
        QNetworkReply *reply = request->reply;
        request->reply.clear();
        if (!reply)
            continue;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void HttpFileLoader::download()
{
    if (m_done)
        return;
    if (m_url.isEmpty() || m_fileName.isEmpty() || !m_manager) {
        qCCritical(lcUpdates) << "QNetworkAccessManager is null";
        finish(QString());
        return;
    }
    m_timeoutTimer->stop();
    m_retryTimer->stop();
    // Whatever was asked for beyond a failed block is asked for again from where the part file ends.
    abandonRequests();

    const qint64 offset = QFileInfo(m_partFileName).size();
    m_current.reply = requestRange(offset);
    m_current.offset = offset;
    m_timeoutTimer->start(Intervals::ms(Intervals::downloadBlockTimeout));
}

QNetworkReply *HttpFileLoader::requestRange(qint64 offset)
{
    qCDebug(lcUpdates).noquote() << QStringLiteral("Attempt #%1. Offcet = %2. BlockSize = %3. URL = %4")
                                        .arg(m_attempts + 1)
                                        .arg(offset)
                                        .arg(m_blockSize)
                                        .arg(m_url);

    const QUrl url(m_url);
    QNetworkRequest request(url);
    request.setRawHeader("Range", QStringLiteral("bytes=%1-%2").arg(offset).arg(offset + m_blockSize).toLatin1());
    request.setRawHeader("Referer", url.host().toUtf8());
    // Ranges count bytes of the file itself, so the body must not be re-encoded on the way.
    request.setRawHeader("Accept-Encoding", "identity");
    // The next block queues behind the current one on its connection instead of waiting for a new one.
    request.setAttribute(QNetworkRequest::HttpPipeliningAllowedAttribute, true);
    QNetworkReply *reply = m_manager->get(request);
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] {
        if (reply == m_current.reply)
            requestAhead();
    });
    return reply;
}

void HttpFileLoader::requestAhead()
{
    QNetworkReply *current = m_current.reply;
    if (m_done || !m_manager || !current || m_ahead.reply || current->error() != QNetworkReply::NoError ||
        current->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 206)
        return;
    ContentRange range;
    // Nothing is asked for beyond the end of the file, nor after an answer that will be refused anyway.
    if (!parseContentRange(current, m_current.offset, &range) || range.last + 1 >= range.total)
        return;
    m_ahead.offset = range.last + 1;
    m_ahead.reply = requestRange(m_ahead.offset);
}

void HttpFileLoader::continueAt(qint64 offset)
{
    if (!m_ahead.reply || m_ahead.offset != offset) {
        download();
        return;
    }
    m_current = m_ahead;
    m_ahead = RangeRequest();
    m_timeoutTimer->start(Intervals::ms(Intervals::downloadBlockTimeout));
    requestAhead();
    // An answer that came in while the block before it was still arriving was left for now; take it up.
    if (m_current.reply->isFinished()) {
        const QPointer<QNetworkReply> reply = m_current.reply;
        QMetaObject::invokeMethod(
            this,
            [this, reply] {
                if (reply)
                    finished(reply.data());
            },
            Qt::QueuedConnection);
    }
}

void HttpFileLoader::finished(QNetworkReply *reply)
{
    if (m_done) {
        if (reply)
            reply->deleteLater();
        return;
    }
    // The block after the current one waits for its turn, so that blocks are written in the order of the file.
    if (reply && reply == m_ahead.reply)
        return;
    if (reply && reply != m_current.reply) {
        // Abandoned with an earlier attempt.
        reply->deleteLater();
        return;
    }
    if (m_timeoutTimer)
        m_timeoutTimer->stop();
    qCDebug(lcUpdates) << "BLOCK FINISHED";
    if (!reply) {
        qCCritical(lcUpdates) << "Reply is null object";
        retryOrFail(Intervals::ms(Intervals::downloadRetryDelay));
        return;
    }
    m_current.reply.clear();

    if (isCompletePart(reply)) {
        reply->deleteLater();
        complete();
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        qCWarning(lcUpdates) << reply->errorString() << m_url;
        const QNetworkReply::NetworkError error = reply->error();
        reply->deleteLater();
        // A file the server does not have will not appear by asking again.
        if (error == QNetworkReply::ContentNotFoundError || error == QNetworkReply::ContentGoneError) {
            finish(QString());
            return;
        }
        retryOrFail(Intervals::ms(Intervals::downloadRetryDelay));
        return;
    }

    ContentRange range;
    if (!parseContentRange(reply, m_current.offset, &range)) {
        QStringList headers;
        for (const QNetworkReply::RawHeaderPair &pair : reply->rawHeaderPairs())
            headers << QString::fromLatin1(pair.first + ": " + pair.second);
        qCWarning(lcUpdates) << "Http headers parsing error" << headers;
        reply->deleteLater();
        retryOrFail(Intervals::ms(Intervals::downloadRetryDelay));
        return;
    }
    m_total = range.total;

    qint64 written = 0;
    const bool stored = writeBody(reply, range.first, range.last - range.first + 1, &written);
    reply->deleteLater();
    if (!stored) {
        retryOrFail(Intervals::ms(Intervals::downloadRetryDelay));
        return;
    }

    const qint64 size = QFileInfo(m_partFileName).size();
    if (size != range.total) {
        emit progress(m_fileName, static_cast<int>(size * 100 / range.total));
        if (written > 0) {
            m_attempts = 0;
            continueAt(size);
        } else {
            // A block that brings nothing is a failed one, or the download would ask for it forever.
            retryOrFail(Intervals::ms(Intervals::downloadRetryDelay));
        }
        return;
    }

    complete();
}

bool HttpFileLoader::parseContentRange(QNetworkReply *reply, qint64 expectedFirst, ContentRange *range) const
{
    bool lengthOk = false;
    const qint64 contentLength = reply->rawHeader("Content-Length").trimmed().toLongLong(&lengthOk);
    if (!lengthOk || contentLength <= 0 || !reply->hasRawHeader("Content-Range"))
        return false;
    static const QRegularExpression rangePattern(
        QStringLiteral("^(\\s*\\w*\\s*)(\\d+)(\\s*\\-\\s*)(\\d+)(\\s*\\/\\s*)(\\d+)(\\s*)$"));
    const QRegularExpressionMatch match = rangePattern.match(QString::fromLatin1(reply->rawHeader("Content-Range")));
    if (!match.hasMatch())
        return false;
    bool firstOk = false;
    bool lastOk = false;
    bool totalOk = false;
    range->first = match.captured(2).toLongLong(&firstOk);
    range->last = match.captured(4).toLongLong(&lastOk);
    range->total = match.captured(6).toLongLong(&totalOk);
    // Only the range asked for, of the file seen so far, fits into the part file without holes or mixing.
    return firstOk && lastOk && totalOk && range->first == expectedFirst && range->last >= range->first &&
           range->last < range->total && contentLength == range->last - range->first + 1 &&
           (m_total < 0 || m_total == range->total);
}

void HttpFileLoader::complete()
{
    m_attempts = 0;
    // Replace an older download of the same file; copy refuses to overwrite.
    if (QFile::exists(m_fileName))
        QFile::remove(m_fileName);
    if (QFile::copy(m_partFileName, m_fileName)) {
        // Done with the part: a later download of the same file must start afresh.
        QFile::remove(m_partFileName);
        emit progress(m_fileName, 100);
        finish(m_fileName);
    } else {
        qCWarning(lcUpdates).noquote() << QStringLiteral("%1 copying error").arg(m_fileName);
        finish(QString());
    }
}

bool HttpFileLoader::isCompletePart(QNetworkReply *reply) const
{
    // A part file that already holds the whole file (the copy did not happen last time) is answered with
    // "range not satisfiable" and the file's size.
    if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 416)
        return false;
    static const QRegularExpression unsatisfied(QStringLiteral("^\\s*\\w*\\s*\\*\\s*\\/\\s*(\\d+)\\s*$"));
    const QRegularExpressionMatch match = unsatisfied.match(QString::fromLatin1(reply->rawHeader("Content-Range")));
    bool ok = false;
    const qint64 total = match.hasMatch() ? match.captured(1).toLongLong(&ok) : 0;
    return ok && total > 0 && total == m_current.offset && QFileInfo(m_partFileName).size() == total;
}

bool HttpFileLoader::writeBody(QNetworkReply *reply, qint64 first, qint64 length, qint64 *written)
{
    QFile part(m_partFileName);
    if (!part.open(QIODevice::ReadWrite)) {
        qCCritical(lcUpdates) << part.errorString() << m_partFileName;
        return false;
    }
    int emptyReads = 0;
    while (*written < length && emptyReads < maxEmptyReads) {
        const QByteArray piece = reply->read(qMin<qint64>(m_blockSize, length - *written));
        if (piece.isEmpty()) {
            ++emptyReads;
            continue;
        }
        emptyReads = 0;
        if (!part.seek(first + *written) || part.write(piece) != piece.size() || !part.flush()) {
            qCCritical(lcUpdates) << part.errorString() << m_partFileName;
            return false;
        }
        *written += piece.size();
    }
    part.close();
    return true;
}

void HttpFileLoader::retryOrFail(int delayMs)
{
    abandonRequests();
    if (++m_attempts < maxAttempts && m_retryTimer)
        m_retryTimer->start(delayMs);
    else
        finish(QString());
}

void HttpFileLoader::finish(const QString &fileName)
{
    m_done = true;
    abandonRequests();
    if (m_timeoutTimer)
        m_timeoutTimer->stop();
    if (m_retryTimer)
        m_retryTimer->stop();
    emit finished(fileName);
}

void HttpFileLoader::downloadTimeout()
{
    if (m_url.isEmpty() || m_fileName.isEmpty() || !m_timeoutTimer)
        return;
    m_timeoutTimer->stop();
    qCWarning(lcUpdates) << "DOWNLOAD TIMEOUT";
    dropAccessManager();
    if (++m_attempts < maxAttempts) {
        createAccessManager();
        if (m_blockSize > minimumHalvedBlockSize)
            m_blockSize /= 2;
        m_retryTimer->start(Intervals::ms(Intervals::downloadTimeoutRetryDelay));
    } else {
        finish(QString());
    }
}

#ifndef QT_NO_SSL
void HttpFileLoader::onSslErrors(QNetworkReply *reply, const QList<QSslError> &errors)
{
    // Certificate errors are not ignored: the reply fails and the block is retried like any network error.
    Q_UNUSED(reply)
    for (const QSslError &error : errors)
        qCWarning(lcUpdates) << "SSL error:" << error.errorString() << m_url;
}
#endif

void HttpFileLoader::authenticationRequired(QNetworkReply *reply, QAuthenticator *authenticator)
{
    Q_UNUSED(authenticator)
    qCWarning(lcUpdates) << "AUTHENTICATION_REQUIRED!";
    // Ended first, so that the aborted reply finishing below is not taken for a failed block.
    finish(QString());
    if (reply) {
        reply->abort();
        reply->deleteLater();
    }
}

void HttpFileLoader::proxyAuthenticationRequired(const QNetworkProxy &proxy, QAuthenticator *authenticator)
{
    authenticator->setUser(proxy.user());
    authenticator->setPassword(proxy.password());
}
