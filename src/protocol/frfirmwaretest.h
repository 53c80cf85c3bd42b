#ifndef FRFIRMWARETEST_H
#define FRFIRMWARETEST_H

#include "froperationrunner.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class AbstractWorkerThread;
class FrCommandsController;

// Checks that the firmware image running in the register is byte-identical to a reference file: the register
// is put into programming mode and asked for its addresses (register 0x31), the image "/frcore" is
// downloaded from the first address that serves it, and the two files are compared by size and MD5 digest.
//
// Every download lands in a temporary folder of the test, never beside the reference: a leftover part from
// an earlier run or another address is removed before each address, and a copy the user asked for is made
// only after the download is whole and never onto the reference itself. The firmware page and the
// command-line client both run this and show its texts.
class FrFirmwareTest : public QObject
{
    Q_OBJECT
public:
    enum class Outcome {
        Identical,
        SizeDiffers,
        ContentDiffers,
        ReferenceUnreadable,
        DownloadUnreadable,
        NoDownload,     // no address served the image
        RegisterFailed, // the mode change or the address query failed (the text says why)
    };
    Q_ENUM(Outcome)

    static QString downloadFileName() { return QStringLiteral("frcore_device.bin"); }
    // Block size of the image download.
    static constexpr qint32 blockSize = 0x40000;

    explicit FrFirmwareTest(FrCommandsController *controller, QObject *parent = nullptr);
    ~FrFirmwareTest() override;

    // The runner of the register part; a screen sets its link check (ask to connect).
    FrOperationRunner *runner() { return &m_runner; }

    // Starts a test of `reference`. copyTo: where to keep a copy of the downloaded image (empty: nowhere).
    // addresses: tried instead of the register's own list when given (the register then is not asked).
    // False, with the reason in error(), when a test runs, the reference is not given, or copyTo is the
    // reference itself (links resolved).
    bool start(const QString &reference, const QString &copyTo = QString(), const QStringList &addresses = {});
    QString error() const { return m_error; }
    bool isRunning() const { return m_running; }

    // Where the downloaded image lands.
    QString downloadPath() const;

    // Compares two files: readability of each, then size, then MD5. `text` gets the user's message.
    static Outcome compare(const QString &reference, const QString &downloaded, QString *text);
    // Whether two paths name one file, links and relative parts resolved; a path that does not exist yet is
    // resolved through its folder.
    static bool samePath(const QString &a, const QString &b);
    // The addresses in the text of register 0x31 (Latin-1 up to the first zero byte, split at ",").
    static QStringList addressesFrom(const QByteArray &answer, QString *text = nullptr);
    // The image URL for one address: IPv4 with an optional port; empty for anything else.
    static QString imageUrl(const QString &address);

signals:
    // The step under way, as the page's status line shows it (empty: no step).
    void statusChanged(QString text);
    // The register's address text, as it came.
    void addressesReceived(QString text);
    void finished(FrFirmwareTest::Outcome outcome, QString text);

private slots:
    void onRegisterSucceeded(int operation, QList<QByteArray> answers);
    void onRegisterFailed(int operation, int step, FrOperationRunner::Failure failure, quint8 code, QString text);
    void fileDownloadHandler(QString fileName);

private:
    void downloadNext();
    void finish(Outcome outcome, const QString &text);

    FrOperationRunner m_runner;
    QTemporaryDir m_tempDir;
    QPointer<AbstractWorkerThread> m_download;
    QString m_error;
    QString m_reference;
    QString m_copyTo;
    QStringList m_addresses;
    int m_index = 0;
    bool m_running = false;
};

#endif // FRFIRMWARETEST_H
