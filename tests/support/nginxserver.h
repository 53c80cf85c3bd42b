#ifndef NGINXSERVER_H
#define NGINXSERVER_H

// A real nginx for tests: started from a temporary prefix with a configuration of its own, on a free loopback
// port, serving the files of a document root with byte ranges and, to clients that accept gzip, the
// pre-compressed "NAME.gz" beside a file. The access log records each request's Range header.

#include "tests/support/childprocess.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class NginxServer
{
public:
    NginxServer();
    ~NginxServer();

    // The nginx binary, or an empty text when none is installed.
    static QString executable();

    bool start(QString *error = nullptr);
    void stop();

    QString documentRoot() const;
    quint16 port() const { return m_port; }
    QString url(const QString &path) const;

    // Writes a file below the document root (parents created); with gzipToo also "NAME.gz".
    bool publish(const QString &path, const QByteArray &content, bool gzipToo = false);

    // Access log lines "METHOD PATH STATUS RANGE", one per request answered so far.
    QStringList accessLog() const;

private:
    QTemporaryDir m_prefix;
    ChildProcess m_process;
    quint16 m_port = 0;
};

#endif // NGINXSERVER_H
