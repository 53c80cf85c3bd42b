/*
 * Gathers the files of a support zip and writes them. files() rebuilds the whole list on every
 * call from the state given through the setters: the log files of m_today and the day before read
 * from m_logDir, the trace bytes as passed in, two text files built from the register rows, and
 * the settings store with secret values masked. write() streams that list into a KZip archive.
 * Nothing is cached, so logs and settings are read at the moment files() or write() runs.
 */
#include "supportbundle.h"

#include "logger/loggermanager.h"
#include "src/core/tessarosettings.h"

#include <KZip>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSysInfo>

namespace {

// Each pair becomes one UTF-8 line, so ("Label", "x") gives "Label: x\n"; an empty list gives an
// empty array.
QByteArray rowsText(const SupportBundle::Rows &rows)
{
    QByteArray out;
    for (const auto &row : rows)
        out += (row.first + QStringLiteral(": ") + row.second).toUtf8() + '\n';
    return out;
}

} // namespace

// The defaults set here hold until setLogDir() or setToday() replace them, which must happen
// before files() to take effect.
SupportBundle::SupportBundle()
    : m_logDir(LoggerManager::logDir())
    , m_today(QDate::currentDate())
{}

void SupportBundle::setProgramVersion(const QString &version, const QString &buildDateTime)
{
    m_programVersion = version;
    m_buildDateTime = buildDateTime;
}

void SupportBundle::setRegisterState(const Rows &rows, const QDateTime &readAt)
{
    m_registerState = rows;
    m_registerReadAt = readAt;
}

bool SupportBundle::isSecretKey(const QString &key)
{
    // By name rather than by a list, so that a secret stored under a new key is not written either.
    static const QRegularExpression secret(QStringLiteral("pwd|pass|secret|token"),
                                           QRegularExpression::CaseInsensitiveOption);
    // This is a substring test, so "GROUP/userPassword" and "TOKENS/id" both count, and so does
    // any key that merely contains one of the words, such as "passage".
    return secret.match(key).hasMatch();
}

QByteArray SupportBundle::settingsWithoutSecrets()
{
    // A secret key stays in the output with "***" as its value, so the reader can still see that
    // the setting exists.
    const QVariantMap values = TessaroSettings().allValues();
    QJsonObject out;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        if (isSecretKey(it.key()))
            out.insert(it.key(), QLatin1String(maskedValue));
        else
            out.insert(it.key(), QJsonValue::fromVariant(it.value()));
    }
    return QJsonDocument(out).toJson(QJsonDocument::Indented);
}

QList<SupportBundle::File> SupportBundle::logFiles() const
{
    // Daily log files are named "yyyy-MM-dd_<application>.log", with ".<category>" after it for a category
    // of its own (the logger's naming); yesterday's is not zipped yet (the logger zips files two days old).
    QList<File> out;
    if (m_logDir.isEmpty())
        return out;
    const QDir dir(m_logDir);
    // Yesterday comes first and names are sorted, so the zip lists log files in date order.
    for (const QDate &day : {m_today.addDays(-1), m_today}) {
        const QString prefix = day.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('_');
        // The prefix is the date followed by "_", so only that day's files match; a file that
        // cannot be opened is skipped and does not fail the bundle.
        for (const QString &name : dir.entryList({prefix + QLatin1Char('*')}, QDir::Files, QDir::Name)) {
            QFile file(dir.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                out.append({QStringLiteral("logs/") + name, file.readAll()});
        }
    }
    return out;
}

QByteArray SupportBundle::versionsText() const
{
    Rows rows{{QCoreApplication::translate("SupportBundle", "Программа"), m_programVersion},
              {QCoreApplication::translate("SupportBundle", "Сборка"), m_buildDateTime},
              {QStringLiteral("Qt"), QString::fromLatin1(qVersion())},
              {QCoreApplication::translate("SupportBundle", "Система"), QSysInfo::prettyProductName()},
              {QCoreApplication::translate("SupportBundle", "Ядро"),
               QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::kernelVersion()}};
    QByteArray out = rowsText(rows);
    out += '\n';
    // No version rows means the state was not read in this session, and a line saying so replaces
    // the section.
    if (m_registerVersions.isEmpty())
        out += QCoreApplication::translate("SupportBundle",
                                           "Версии ККТ неизвестны: состояние ККТ в этом сеансе не читалось")
                   .toUtf8() +
               '\n';
    else
        out += rowsText(m_registerVersions);
    return out;
}

QByteArray SupportBundle::registerStateText() const
{
    if (m_registerState.isEmpty())
        return QCoreApplication::translate("SupportBundle", "Состояние ККТ в этом сеансе не читалось").toUtf8() + '\n';
    // Rows with an invalid read time mark a read that stopped partway; the rows are still written,
    // under a warning header.
    const QString header =
        m_registerReadAt.isValid()
            ? QCoreApplication::translate("SupportBundle", "Прочитано из ККТ: %1")
                  .arg(m_registerReadAt.toString(Qt::ISODate))
            : QCoreApplication::translate("SupportBundle", "Чтение состояния ККТ не завершилось: значения неполные");
    return header.toUtf8() + "\n\n" + rowsText(m_registerState);
}

QList<SupportBundle::File> SupportBundle::files() const
{
    QList<File> out = logFiles();
    // The trace is written exactly as set, and an empty file results when setTrace() was never
    // called.
    out.append({QStringLiteral("trace.jsonl"), m_trace});
    out.append({QStringLiteral("versions.txt"), versionsText()});
    out.append({QStringLiteral("register-state.txt"), registerStateText()});
    out.append({QStringLiteral("settings.json"), settingsWithoutSecrets()});
    return out;
}

bool SupportBundle::write(const QString &fileName, QString *error) const
{
    KZip zip(fileName);
    if (!zip.open(QIODevice::WriteOnly)) {
        if (error)
            *error = zip.errorString();
        return false;
    }
    zip.setCompression(KZip::DeflateCompression);
    // A failure while adding any file closes and deletes the partial archive; error is left
    // untouched when the caller passes null.
    for (const File &file : files()) {
        if (!zip.writeFile(file.name, file.data)) {
            if (error)
                *error = zip.errorString();
            zip.close();
            QFile::remove(fileName);
            return false;
        }
    }
    if (!zip.close()) {
        if (error)
            *error = zip.errorString();
        return false;
    }
    return true;
}
