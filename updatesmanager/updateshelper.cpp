/*
 * Parses, checks and stores signed update information in a temporary directory, then picks the
 * entries newer than the running build. saveUpdateInfo and load both go through acceptSigned. It
 * parses first, then refuses unsigned data, data without a valid signature from a trusted key, and
 * data older than the build already accepted in settings. A refusal clears the list. One
 * process-wide mutex keeps the file writes and reads apart. Errors are kept as translated text by
 * fail, which returns false so that callers can return it directly.
 */
#include "updateshelper.h"

#include "src/core/logcategories.h"
#include "src/core/updatessettings.h"
#include "updatekeys.h"
#include "updatesignature.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QMutex>
#include <QMutexLocker>

namespace {

// A function-local static, built on first use and shared by every UpdatesHelper in the process.
QMutex &fileMutex()
{
    static QMutex mutex;
    return mutex;
}

} // namespace

UpdatesHelper::UpdatesHelper(QObject *parent)
    : QObject(parent)
{}

bool UpdatesHelper::fail(const QString &text)
{
    m_lastError = text;
    return false;
}

void UpdatesHelper::clear()
{
    m_updates.clear();
    m_lastError.clear();
}

bool UpdatesHelper::parseUpdateInfo(const QByteArray &data)
{
    // Cleared first so that a failed parse leaves no entries from an earlier call.
    m_updates.clear();

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(data, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        qCWarning(lcUpdates) << "Update information parse error at" << parseError.offset << data.mid(parseError.offset);
        return fail(QStringLiteral("%1: [%2] %3")
                        .arg(QCoreApplication::translate("UpdatesHelper", "Invalid data format"))
                        .arg(parseError.offset)
                        .arg(parseError.errorString()));
    }

    // A document that is not an object, a missing key or a value that is not an array all give an
    // empty array and the first failure.
    const QJsonArray entries = document.object().value(operatingSystemKey()).toArray();
    if (entries.isEmpty())
        return fail(QCoreApplication::translate("UpdatesHelper", "There are not updates for your operating system"));

    QList<UpdateInfo> valid;
    // Entries that are not objects or fail isValid are dropped quietly; parsing fails only if none
    // remain.
    for (const QJsonValue &entry : entries) {
        const UpdateInfo info = UpdateInfo::fromJson(entry.toObject());
        if (info.isValid())
            valid.append(info);
    }
    if (valid.isEmpty())
        return fail(
            QCoreApplication::translate("UpdatesHelper", "There are not valid updates for your operating system"));

    m_updates = valid;
    return true;
}

bool UpdatesHelper::acceptSigned(const QByteArray &data, const QByteArray &signature)
{
    // A file that is no update information at all is told as such, signed or not; nothing of it is kept
    // unless the signature holds.
    if (!parseUpdateInfo(data))
        return false;
    QString refusal;
    // An invalid value means nothing has been accepted yet, so no age limit applies.
    const QDateTime accepted = UpdatesSettings().acceptedInfoBuild();
    // The checks run in order: unsigned, then bad signature, then older than accepted. For
    // example, validly signed data whose newest build is older than the stored build is still
    // refused.
    if (signature.trimmed().isEmpty())
        refusal = QCoreApplication::translate("UpdatesHelper", "The update information is not signed");
    else if (UpdateSignature::signingKey(data, signature, UpdateKeys::trusted()) < 0)
        refusal = QCoreApplication::translate("UpdatesHelper", "The update information signature is not valid");
    else if (accepted.isValid() && newestBuild(m_updates) < accepted)
        refusal = QCoreApplication::translate("UpdatesHelper",
                                              "The update information is older than the one already accepted");
    if (refusal.isEmpty())
        return true;
    // parseUpdateInfo already filled the list, so it must be emptied to leave nothing from refused
    // data.
    m_updates.clear();
    qCWarning(lcUpdates).noquote() << "UPDATE_INFO_REFUSED:" << refusal;
    return fail(refusal);
}

bool UpdatesHelper::saveUpdateInfo(const QByteArray &data, const QByteArray &signature)
{
    // Held across the check, both writes and the settings update, so that load cannot read between
    // the two writes.
    QMutexLocker lock(&fileMutex());
    if (!acceptSigned(data, signature))
        return false;

    const QString directory = updatesDirectory();
    if (!QDir().mkpath(directory))
        return fail(QCoreApplication::translate("UpdatesHelper", "Invalid updates path: ") + directory);

    // The signature goes first: a copy without its own signature is refused when read back, never trusted.
    for (const auto &[name, content] :
         {std::make_pair(localSignatureFileName(), signature.trimmed()), std::make_pair(localInfoFileName(), data)}) {
        // Each file is truncated and rewritten. A failure returns at once, so the signature may
        // already be written while the info file is not.
        QFile file(name);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return fail(QCoreApplication::translate("UpdatesHelper", "File opening error: ") + file.errorString());
        if (file.write(content) != content.size() || !file.flush())
            return fail(QCoreApplication::translate("UpdatesHelper", "File writing error: ") + file.errorString());
    }
    // The accepted mark only moves forward, and data older than it has already been refused by
    // acceptSigned.
    const QDateTime newest = newestBuild(m_updates);
    UpdatesSettings settings;
    if (!settings.acceptedInfoBuild().isValid() || newest > settings.acceptedInfoBuild())
        settings.setAcceptedInfoBuild(newest);
    qCDebug(lcUpdates) << "Update information saved to" << localInfoFileName();
    return true;
}

bool UpdatesHelper::load()
{
    QMutexLocker lock(&fileMutex());
    QFile file(localInfoFileName());
    // A missing file and an unreadable one give different messages; both clear the list.
    if (!file.exists()) {
        m_updates.clear();
        return fail(QCoreApplication::translate("UpdatesHelper", "There is not updates information"));
    }
    if (!file.open(QIODevice::ReadOnly)) {
        m_updates.clear();
        return fail(QCoreApplication::translate("UpdatesHelper", "File opening error: ") + file.errorString());
    }
    QFile signatureFile(localSignatureFileName());
    // A missing or unreadable signature file reads as empty, so acceptSigned refuses the data as
    // unsigned.
    const QByteArray signature = signatureFile.open(QIODevice::ReadOnly) ? signatureFile.readAll() : QByteArray();
    return acceptSigned(file.readAll(), signature);
}

QList<UpdateInfo> UpdatesHelper::availableUpdates(const QString &currentVersion, const QDateTime &currentBuild)
{
    // Cleared so that a non-empty result leaves no error text; on failure callers get an empty
    // list and must read the error.
    m_lastError.clear();
    if (m_updates.isEmpty()) {
        fail(QCoreApplication::translate("UpdatesHelper", "There are not updates for your operating system"));
        return {};
    }
    QList<UpdateInfo> result;
    for (const UpdateInfo &info : qAsConst(m_updates)) {
        if (info.checkVersion(currentVersion, currentBuild))
            result.append(info);
    }
    if (result.isEmpty())
        fail(QCoreApplication::translate("UpdatesHelper", "You have the last program version"));
    return result;
}

// These strings are the keys looked up in the JSON object; unknown platforms look up Q_OS_UNKNOWN.
QString UpdatesHelper::operatingSystemKey()
{
#if defined(Q_OS_WIN32)
    return QStringLiteral("Q_OS_WIN32");
#elif defined(Q_OS_LINUX)
    return QStringLiteral("Q_OS_LINUX");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("Q_OS_MACOS");
#else
    return QStringLiteral("Q_OS_UNKNOWN");
#endif
}

QString UpdatesHelper::updatesDirectory()
{
    return QDir::toNativeSeparators(QDir::tempPath()) + QStringLiteral("/tessaro/updates/");
}

QString UpdatesHelper::localInfoFileName()
{
    return updatesDirectory() + QStringLiteral("tessaro-update-info.json");
}

QString UpdatesHelper::localSignatureFileName()
{
    // The signature sits beside the info file with a .sig suffix, as the signing tool writes it.
    return localInfoFileName() + QStringLiteral(".sig");
}

QUrl UpdatesHelper::signatureUrl(const QUrl &url)
{
    // Only the path changes, so a query or fragment is kept: path /u/info.json becomes
    // /u/info.json.sig.
    QUrl signature(url);
    signature.setPath(url.path() + QStringLiteral(".sig"));
    return signature;
}

QDateTime UpdatesHelper::newestBuild(const QList<UpdateInfo> &updates)
{
    // Starts invalid, so an empty list returns an invalid date and the first entry is always
    // taken.
    QDateTime newest;
    for (const UpdateInfo &info : updates) {
        if (!newest.isValid() || info.build > newest)
            newest = info.build;
    }
    return newest;
}

QString UpdatesHelper::localFileForUrl(const QUrl &url)
{
    // Only the last segment of the decoded path is used. Backslashes and colons are refused
    // because they can act as separators or a drive prefix on Windows.
    const QString name = QFileInfo(url.path(QUrl::FullyDecoded)).fileName();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char(':')))
        return QString();
    const QString directory = QDir::cleanPath(updatesDirectory());
    const QString path = QDir::cleanPath(directory + QLatin1Char('/') + name);
    // After cleaning, the file's parent must be the updates directory itself; an empty string
    // means refused.
    if (QFileInfo(path).absolutePath() != QFileInfo(directory).absoluteFilePath())
        return QString();
    return path;
}

QString UpdatesHelper::runningVersion()
{
    const QString version = QCoreApplication::applicationVersion();
    // Falls back to the compile-time TESSARO_VERSION when no application version is set.
    return version.isEmpty() ? QStringLiteral(TESSARO_VERSION) : version;
}

QDateTime UpdatesHelper::runningBuild()
{
    // __DATE__ pads a one-digit day with a space; simplified() collapses the double space so that
    // the "d" format matches. The English locale lets the month abbreviation parse whatever the
    // system locale is.
    const QString text = QStringLiteral("%1 %2").arg(QLatin1String(__DATE__), QLatin1String(__TIME__)).simplified();
    return QLocale(QStringLiteral("en")).toDateTime(text, QStringLiteral("MMM d yyyy hh:mm:ss"));
}
