/*
 * Runs a private nginx for tests. start() writes a configuration into a temporary prefix, launches
 * the binary in the foreground on a probed loopback port, and waits until that port accepts
 * connections, retrying with a new port when the bind collides. publish() places files under the
 * document root that the configuration serves, url() builds addresses for them, and accessLog()
 * reads the request log in the format the configuration defines. stop(), also run by the
 * destructor, ends the process.
 */
#include "nginxserver.h"

#include "updatestestdata.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace {

// The probe listener closes when it goes out of scope, which frees the port for nginx; another
// process may bind it in between, and start() handles that by retrying. Returns 0 when no listener
// can be opened.
quint16 freePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

} // namespace

NginxServer::NginxServer() = default;

NginxServer::~NginxServer()
{
    stop();
}

QString NginxServer::executable()
{
    // System directories such as /usr/sbin are often missing from PATH, so they are searched as a
    // fallback.
    QString path = QStandardPaths::findExecutable(QStringLiteral("nginx"));
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(
            QStringLiteral("nginx"),
            {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/local/sbin"), QStringLiteral("/sbin")});
    return path;
}

QString NginxServer::documentRoot() const
{
    return m_prefix.path() + QStringLiteral("/www");
}

QString NginxServer::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path);
}

bool NginxServer::publish(const QString &path, const QByteArray &content, bool gzipToo)
{
    const QString file = documentRoot() + path;
    if (!writeFile(file, content))
        return false;
    // The compressed copy sits beside the file with a ".gz" suffix, which the gzip_static
    // directive in the configuration serves.
    return !gzipToo || writeFile(file + QStringLiteral(".gz"), UpdatesTestData::compress(content));
}

bool NginxServer::start(QString *error)
{
    const QString binary = executable();
    auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    if (binary.isEmpty())
        return fail(QStringLiteral("nginx is not installed"));
    if (!m_prefix.isValid())
        return fail(QStringLiteral("no temporary directory"));

    const QString dir = m_prefix.path();
    QDir().mkpath(documentRoot());
    QDir().mkpath(dir + QStringLiteral("/logs"));

    QProcess version;
    version.start(binary, {QStringLiteral("-V")});
    version.waitForFinished(5000);
    // nginx -V prints its build options on standard error. A temp path is set only for modules
    // that are not built out, since nginx rejects directives it does not know, and client_body is
    // always included. Keeping these paths inside the prefix means nginx needs no write access
    // elsewhere.
    const QByteArray build = version.readAllStandardError();
    QString tempPaths;
    for (const char *module : {"client_body", "proxy", "fastcgi", "uwsgi", "scgi"}) {
        const QByteArray name(module);
        if (name != "client_body" && build.contains("--without-http_" + name + "_module"))
            continue;
        tempPaths += QStringLiteral("    %1_temp_path %2/%1_temp;\n").arg(QString::fromLatin1(name), dir);
    }

    // The port is free when probed; another process may still take it first, so try a few.
    for (int attempt = 0; attempt < 5; ++attempt) {
        m_port = freePort();
        // daemon off and master_process off keep nginx as this single child process, so ending the
        // child stops the server. The ranges format logs method, URI, status and quoted Range
        // header, which accessLog() returns.
        const QString config = QStringLiteral("daemon off;\n"
                                              "master_process off;\n"
                                              "worker_processes 1;\n"
                                              "pid %1/nginx.pid;\n"
                                              "error_log %1/logs/error.log warn;\n"
                                              "events { worker_connections 128; }\n"
                                              "http {\n"
                                              "    log_format ranges '$request_method $uri $status \"$http_range\"';\n"
                                              "    access_log %1/logs/access.log ranges;\n"
                                              "%2"
                                              "    types { application/json json; text/html html; }\n"
                                              "    default_type application/octet-stream;\n"
                                              "    sendfile on;\n"
                                              "    keepalive_requests 100000;\n"
                                              "    server {\n"
                                              "        listen 127.0.0.1:%3;\n"
                                              "        root %4;\n"
                                              "        location / { gzip_static on; }\n"
                                              "    }\n"
                                              "}\n")
                                   .arg(dir, tempPaths)
                                   .arg(m_port)
                                   .arg(documentRoot());
        if (!writeFile(dir + QStringLiteral("/nginx.conf"), config.toUtf8()))
            return fail(QStringLiteral("cannot write the configuration"));

        m_process.setProcessChannelMode(QProcess::MergedChannels);
        // -p sets the prefix for relative paths, and -e sends startup errors to the same log that
        // is read below on failure.
        m_process.start(binary, {QStringLiteral("-p"), dir + QLatin1Char('/'), QStringLiteral("-e"),
                                 dir + QStringLiteral("/logs/error.log"), QStringLiteral("-c"),
                                 dir + QStringLiteral("/nginx.conf")});
        if (!m_process.waitForStarted(5000))
            return fail(QStringLiteral("nginx does not start: ") + m_process.errorString());

        QElapsedTimer clock;
        clock.start();
        // The server is ready once a connection to the port succeeds; the loop stops early if
        // nginx exits, for example when the bind fails.
        while (clock.elapsed() < 10000 && m_process.state() == QProcess::Running) {
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, m_port);
            if (probe.waitForConnected(200))
                return true;
            QThread::msleep(20);
        }
        m_process.kill();
        m_process.waitForFinished(5000);
        QFile log(dir + QStringLiteral("/logs/error.log"));
        log.open(QIODevice::ReadOnly);
        const QByteArray text = log.readAll() + m_process.readAll();
        // Only a port collision is worth another attempt; any other failure is reported with the
        // log text and the merged output.
        if (!text.contains("Address already in use"))
            return fail(QStringLiteral("nginx failed: ") + QString::fromLocal8Bit(text));
    }
    return fail(QStringLiteral("no free port for nginx"));
}

void NginxServer::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // Asks nginx to exit first and kills it only if it is still running after five seconds.
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QStringList NginxServer::accessLog() const
{
    QFile log(m_prefix.path() + QStringLiteral("/logs/access.log"));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    // SkipEmptyParts drops the empty piece after the final newline.
    return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
