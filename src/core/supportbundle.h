#ifndef SUPPORTBUNDLE_H
#define SUPPORTBUNDLE_H

// What support needs to look into a misbehaving register, in one zip file:
//   logs/...            today's and yesterday's log files
//   trace.jsonl         the protocol trace, in the simulator's trace format, secrets masked
//   versions.txt        the program's version and platform, and the register's versions from its last state read
//   register-state.txt  the register's last state read, or a line saying that it was not read
//   settings.json       every setting of the store; the values of secret keys are replaced by "***"
// Nothing secret is written: the log and the trace mask secrets where they are made, and the settings lose
// the values of every key that names a password or another secret.

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

class SupportBundle
{
public:
    using Rows = QList<QPair<QString, QString>>;

    struct File
    {
        QString name;
        QByteArray data;
    };

    // The value written instead of a secret setting.
    static constexpr char maskedValue[] = "***";

    SupportBundle();

    // Where the log files are (by default the logger's directory), and the day counted as today (by default the
    // current date).
    void setLogDir(const QString &dir) { m_logDir = dir; }
    void setToday(const QDate &today) { m_today = today; }
    void setProgramVersion(const QString &version, const QString &buildDateTime);
    void setTrace(const QByteArray &jsonLines) { m_trace = jsonLines; }
    // The register's state as the window last read it (label, value) and when; no rows: it was not read.
    void setRegisterState(const Rows &rows, const QDateTime &readAt);
    // The register's versions (device, firmware, fiscal storage) from the same read.
    void setRegisterVersions(const Rows &rows) { m_registerVersions = rows; }

    // Every file of the bundle, read and built now.
    QList<File> files() const;
    // Writes the zip file (replacing one of that name); false with the reason in error when it cannot.
    bool write(const QString &fileName, QString *error) const;

    // Whether a settings key ("GROUP/key") holds a secret: its group or name says password, secret or token.
    static bool isSecretKey(const QString &key);
    // The settings store as a JSON object keyed "GROUP/key", secret values masked.
    static QByteArray settingsWithoutSecrets();

private:
    QList<File> logFiles() const;
    QByteArray versionsText() const;
    QByteArray registerStateText() const;

    QString m_logDir;
    QDate m_today;
    QString m_programVersion;
    QString m_buildDateTime;
    QByteArray m_trace;
    Rows m_registerState;
    QDateTime m_registerReadAt;
    Rows m_registerVersions;
};

#endif // SUPPORTBUNDLE_H
