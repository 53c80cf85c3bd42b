#ifndef HTTPFILELOADER_H
#define HTTPFILELOADER_H

#include "workers/abstractworker.h"

#include <QList>
#include <QNetworkProxy>
#include <QPointer>
#include <QtNetwork/qtnetworkglobal.h>
#ifndef QT_NO_SSL
#include <QSslError>
#endif
#include <QString>

class AbstractWorkerThread;
class QAuthenticator;
class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// Downloads one file of any size over HTTP in byte ranges, in a thread of its own. Bytes land in
// "<target>.part", so an interrupted download resumes where it stopped; the finished file is copied to the
// target name. A failed or stalled block is retried a few times, a stalled one with a smaller block.
// While one block arrives the next one is already asked for on the same keep-alive connection, so the line
// does not idle between blocks; blocks are still written one after the other, in the order of the file.
class HttpFileLoader : public AbstractWorker
{
    Q_OBJECT
public:
    static constexpr qint32 defaultBlockSize = 262144;
    static constexpr qint32 minimumHalvedBlockSize = 16384;
    static constexpr int maxAttempts = 5;
    static constexpr int maxEmptyReads = 10;

    HttpFileLoader(const QString &url, const QString &fileName, qint32 blockSize = defaultBlockSize,
                   QObject *parent = nullptr);

    // Starts a download in a new thread. finished(QString) goes to finishedSlot and progress(QString, int) to
    // progressSlot of the receiver, when given. Returns the thread, or null when the URL or file name is empty.
    static QPointer<AbstractWorkerThread> download(const QString &url, const QString &fileName, QObject *receiver,
                                                   const char *finishedSlot, const char *progressSlot,
                                                   qint32 blockSize = defaultBlockSize);

    QString partFileName() const { return m_partFileName; }

signals:
    // The target file name, or an empty text when the download failed.
    void finished(QString fileName);
    void progress(QString file, int value);

public slots:
    void download();
#ifndef QT_NO_SSL
    void onSslErrors(QNetworkReply *reply, const QList<QSslError> &errors);
#endif
    void authenticationRequired(QNetworkReply *reply, QAuthenticator *authenticator);
    void proxyAuthenticationRequired(const QNetworkProxy &proxy, QAuthenticator *authenticator);
    void downloadTimeout();
    void finished(QNetworkReply *reply);

protected:
    bool doStart() override;
    bool doStop() override;

private:
    // One range request and the offset of the part file it continues.
    struct RangeRequest
    {
        QPointer<QNetworkReply> reply;
        qint64 offset = 0;
    };
    struct ContentRange
    {
        qint64 first = 0;
        qint64 last = 0;
        qint64 total = 0;
    };

    void createAccessManager();
    QNetworkReply *requestRange(qint64 offset);
    // Asks for the block after the current one as soon as the current one's headers say where it ends.
    void requestAhead();
    // Moves on to the block at `offset`: the one already asked for ahead when it starts there, else a new one.
    void continueAt(qint64 offset);
    // Aborts every request still out; their replies are not taken for answers any more.
    void abandonRequests();
    bool parseContentRange(QNetworkReply *reply, qint64 expectedFirst, ContentRange *range) const;
    void dropAccessManager();
    // Counts a failed attempt and either schedules the range again or ends the download.
    void retryOrFail(int delayMs);
    void finish(const QString &fileName);
    bool isCompletePart(QNetworkReply *reply) const;
    // Copies the whole part file to the target and ends the download.
    void complete();
    bool writeBody(QNetworkReply *reply, qint64 first, qint64 length, qint64 *written);

    QString m_url;
    QString m_fileName;
    QString m_partFileName;
    QPointer<QNetworkAccessManager> m_manager;
    RangeRequest m_current; // the block being received, written next
    RangeRequest m_ahead;   // the block after it, asked for while the current one still arrives
    QPointer<QTimer> m_timeoutTimer;
    QPointer<QTimer> m_retryTimer;
    qint32 m_blockSize;
    int m_attempts = 0;
    qint64 m_total = -1;
    bool m_done = false;
};

#endif // HTTPFILELOADER_H
