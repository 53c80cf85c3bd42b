/*
 * Compares the firmware image a register serves over HTTP with a reference file. start() checks
 * its inputs, then either takes the caller's addresses or has m_runner switch the register to
 * programming mode and read its address list, which onRegisterSucceeded parses with addressesFrom.
 * downloadNext walks m_addresses from m_index, turning each into a URL with imageUrl and starting
 * one download into the temporary folder. fileDownloadHandler moves to the next address when a
 * download yields no file; otherwise it compares the files, makes the optional copy and calls
 * finish. m_running gates every callback, so signals arriving after finish are dropped.
 */
#include "frfirmwaretest.h"

#include "franswers.h"
#include "frcommands.h"
#include "frprotocol.h"
#include "httpfileloader/httpfileloader.h"
#include "src/core/logcategories.h"
#include "workers/abstractworkerthread.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace {

// Operation id handed to the runner for the address query; neither handler compares it, since
// start passes no other id.
constexpr int readAddresses = 1;

// The file's MD5 as lower-case hexadecimal; false when it cannot be read or is empty (code 2).
bool digestOf(const QString &path, QByteArray *digest, bool *empty)
{
    QFile file(path);
    *empty = false;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // An empty file counts as unreadable but sets *empty, which compare turns into the "Код 2"
    // form of its message; a file that cannot be opened leaves *empty false.
    if (file.size() == 0) {
        *empty = true;
        return false;
    }
    QCryptographicHash hash(QCryptographicHash::Md5);
    // addData reads the open file to its end; a read error returns false with *digest untouched.
    if (!hash.addData(&file))
        return false;
    *digest = hash.result().toHex();
    return true;
}

// The form samePath compares: an existing path becomes its canonical path with links resolved; a
// path not yet written keeps its file name on the canonical path of its folder, so with /data
// current a relative "fw.bin" and "/data/fw.bin" match before the file exists.
QString resolved(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists())
        return info.canonicalFilePath();
    const QString dir = QFileInfo(info.absolutePath()).canonicalFilePath();
    // An empty canonical folder means the folder does not exist either; the plain absolute path is
    // then used, with no links resolved.
    return dir.isEmpty() ? info.absoluteFilePath() : QDir(dir).filePath(info.fileName());
}

} // namespace

FrFirmwareTest::FrFirmwareTest(FrCommandsController *controller, QObject *parent)
    : QObject(parent)
    , m_runner(controller)
{
    connect(&m_runner, &FrOperationRunner::succeeded, this, &FrFirmwareTest::onRegisterSucceeded);
    connect(&m_runner, &FrOperationRunner::failed, this, &FrFirmwareTest::onRegisterFailed);
    // Wait messages from the runner are re-emitted as statusChanged, so a screen follows one
    // signal for both the register part and the download.
    connect(&m_runner, &FrOperationRunner::waitMessageRequested, this, &FrFirmwareTest::statusChanged);
}

// A download still under way reports to nobody: its connection ends with this object.
FrFirmwareTest::~FrFirmwareTest() = default;

// One fixed name inside the temporary folder: every address downloads to the same path, which
// downloadNext empties before each try.
QString FrFirmwareTest::downloadPath() const
{
    return QDir(m_tempDir.path()).filePath(downloadFileName());
}

// Checks run in order and the first failure sets m_error and returns false with nothing started: a
// test already running, no reference, a copy target resolving to the reference, then no temporary
// folder.
bool FrFirmwareTest::start(const QString &reference, const QString &copyTo, const QStringList &addresses)
{
    m_error.clear();
    if (m_running) {
        m_error = tr("Проверка уже выполняется");
        return false;
    }
    if (reference.isEmpty()) {
        m_error = tr("Выберите файл эталонной прошивки");
        return false;
    }
    // Only checked when a copy is wanted; an empty copyTo means no copy and cannot clash.
    if (!copyTo.isEmpty() && samePath(reference, copyTo)) {
        m_error = tr("Путь для сохранения прошивки с ККТ совпадает с эталонным файлом");
        return false;
    }
    if (!m_tempDir.isValid()) {
        m_error = tr("Не удалось создать временный каталог для прошивки");
        return false;
    }
    m_reference = reference;
    m_copyTo = copyTo;
    m_index = 0;
    if (!addresses.isEmpty()) {
        // Set before downloadNext, which may call finish at once (for instance when no address
        // forms a URL) and must leave m_running false behind it.
        m_running = true;
        m_addresses = addresses;
        // Caller addresses are reported joined with commas, the same shape as the register's own
        // list text, and the register is never asked.
        emit addressesReceived(addresses.join(QLatin1Char(',')));
        downloadNext();
        return true;
    }
    const FrCommandStep step = FrCommands::networkAddresses()
                                   .named(tr("получение списка IP адресов"))
                                   .waiting(tr("Получение списка IP адресов"));
    // One step reading the address list, run after the runner puts the register into programming
    // mode; a refusal copies the runner's reason into m_error.
    if (!m_runner.start(readAddresses, FrProtocol::Mode::programming, {step},
                        tr("Перевод ККТ в режим программирования"))) {
        m_error = m_runner.error();
        return false;
    }
    // Set only once the runner took the operation, so a refused start leaves the test idle.
    m_running = true;
    return true;
}

void FrFirmwareTest::onRegisterSucceeded(int, QList<QByteArray> answers)
{
    if (!m_running)
        return;
    emit statusChanged(QString());
    // value(0) yields an empty array when no answer came; addressesFrom then gives one empty
    // address, imageUrl rejects it and the test ends with NoDownload.
    const QByteArray answer = answers.value(0);
    qCDebug(lcProtocol).noquote() << "FIRMWARE_TEST_ADDRESSES" << answer.toHex(' ');
    QString text;
    m_addresses = addressesFrom(answer, &text);
    emit addressesReceived(text);
    downloadNext();
}

// A negative step means the runner failed before its first step, reported as the mode change
// failing unless the failure is Stopped; every other failure is reported against the address
// query. Both end with RegisterFailed and the runner's text.
void FrFirmwareTest::onRegisterFailed(int, int step, FrOperationRunner::Failure failure, quint8 code, QString text)
{
    if (!m_running)
        return;
    Q_UNUSED(code)
    if (step < 0 && failure != FrOperationRunner::Failure::Stopped)
        finish(Outcome::RegisterFailed, tr("Не удалось перевести ККТ в режим программирования. %1").arg(text));
    else
        finish(Outcome::RegisterFailed, tr("Не удалось получить список IP адресов. %1").arg(text));
}

// Tries addresses from m_index until one download starts; on return the test either waits for
// fileDownloadHandler or has already finished with NoDownload.
void FrFirmwareTest::downloadNext()
{
    emit statusChanged(QString());
    const QString target = downloadPath();
    while (m_index < m_addresses.size()) {
        const QString address = m_addresses.at(m_index);
        const QString url = imageUrl(address);
        // Whatever an earlier run or address left must not be resumed or compared.
        QFile::remove(target);
        QFile::remove(target + QStringLiteral(".part"));
        // An address that is not IPv4 with an optional port is logged and skipped without any
        // request.
        if (url.isEmpty()) {
            qCWarning(lcProtocol).noquote() << "FIRMWARE_TEST_BAD_ADDRESS" << address;
            ++m_index;
            continue;
        }
        emit statusChanged(tr("Скачиваю файл: %1").arg(url));
        // The callback is named by its SLOT signature, so fileDownloadHandler must keep its one
        // QString parameter; a null result moves on to the next address.
        m_download =
            HttpFileLoader::download(url, target, this, SLOT(fileDownloadHandler(QString)), nullptr, blockSize);
        if (m_download)
            return;
        ++m_index;
    }
    // Reached when the list is exhausted, an empty list included.
    finish(Outcome::NoDownload, tr("Не удалось получить файл прошивки с устройства"));
}

// An empty name is treated as a failed download and the next address is tried; otherwise the file
// is compared and the test ends.
void FrFirmwareTest::fileDownloadHandler(QString fileName)
{
    if (!m_running)
        return;
    m_download = nullptr;
    if (fileName.isEmpty()) {
        ++m_index;
        downloadNext();
        return;
    }
    emit statusChanged(tr("Проверка завершена"));
    QString text;
    const Outcome outcome = compare(m_reference, fileName, &text);
    // Checked against the reference again so the copy can never land on it; a failed copy adds a
    // line to the text but leaves the compared outcome.
    if (!m_copyTo.isEmpty() && !samePath(m_reference, m_copyTo)) {
        // QFile::copy does not overwrite an existing file, so an old copy is removed first.
        QFile::remove(m_copyTo);
        if (!QDir().mkpath(QFileInfo(m_copyTo).absolutePath()) || !QFile::copy(fileName, m_copyTo))
            text += QLatin1Char('\n') + tr("Не удалось сохранить скачанную прошивку в %1").arg(m_copyTo);
    }
    finish(outcome, text);
}

void FrFirmwareTest::finish(Outcome outcome, const QString &text)
{
    // Cleared before the signal so a handler of finished may start the next test at once.
    m_running = false;
    qCDebug(lcProtocol).noquote() << "FIRMWARE_TEST_RESULT" << int(outcome) << text;
    emit finished(outcome, text);
}

// Readability of both files first, then size, then digest; the first difference decides, so a 1
// MiB reference against a 512 KiB download gives SizeDiffers, not ContentDiffers.
FrFirmwareTest::Outcome FrFirmwareTest::compare(const QString &reference, const QString &downloaded, QString *text)
{
    QByteArray referenceDigest;
    QByteArray downloadedDigest;
    bool empty = false;
    if (!digestOf(reference, &referenceDigest, &empty)) {
        *text = empty ? tr("Не удалось прочитать эталонный файл прошивки. Код 2")
                      : tr("Не удалось прочитать эталонный файл прошивки");
        return Outcome::ReferenceUnreadable;
    }
    if (!digestOf(downloaded, &downloadedDigest, &empty)) {
        *text = empty ? tr("Не удалось прочитать скачанный файл прошивки. Код 2")
                      : tr("Не удалось прочитать скачанный файл прошивки");
        return Outcome::DownloadUnreadable;
    }
    // Sizes are compared only after both digests exist, so an unreadable file is reported as
    // unreadable even when its size differs.
    if (QFileInfo(reference).size() != QFileInfo(downloaded).size()) {
        *text = tr("Размеры прошивок не совпадают");
        return Outcome::SizeDiffers;
    }
    if (referenceDigest != downloadedDigest) {
        *text = tr("Контрольные суммы прошивок не совпадают");
        return Outcome::ContentDiffers;
    }
    *text = tr("Эталонная и скачанная прошивки идентичны");
    return Outcome::Identical;
}

bool FrFirmwareTest::samePath(const QString &a, const QString &b)
{
    return resolved(a) == resolved(b);
}

QStringList FrFirmwareTest::addressesFrom(const QByteArray &answer, QString *text)
{
    QByteArray bytes = answer.mid(2);
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    const QString list = QString::fromLatin1(bytes);
    // text gets the list exactly as received, before splitting and trimming.
    if (text)
        *text = list;
    QStringList out;
    for (const QString &address : list.split(QLatin1Char(',')))
        out << address.trimmed();
    return out;
}

QString FrFirmwareTest::imageUrl(const QString &address)
{
    // The register names its own web server: an IPv4 address, with the port when it is not 80.
    static const QRegularExpression form(QRegularExpression::anchoredPattern(
        QStringLiteral("((?:25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])(?:\\.(?:25[0-5]|2[0-4][0-9]|1[0-9][0-9]|"
                       "[1-9]?[0-9])){3})(?::([0-9]{1,5}))?")));
    const QRegularExpressionMatch match = form.match(address);
    if (!match.hasMatch())
        return QString();
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(match.captured(1));
    if (!match.captured(2).isEmpty()) {
        const int port = match.captured(2).toInt();
        if (port < 1 || port > 65535)
            return QString();
        url.setPort(port);
    }
    url.setPath(QStringLiteral("/frcore"));
    return url.toString();
}
