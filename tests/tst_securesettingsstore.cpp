// The connection password runs twice: inside a D-Bus session with an unlocked keyring (TESSARO_EXPECT_KEYRING
// set by scripts/with-keyring.sh) and without any session bus, where the settings store has to take it.

#include "src/core/frportsettings.h"
#include "src/core/securesettingsstore.h"

#include <QCoreApplication>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QSettings>
#include <QStringList>
#include <QTest>

namespace {

// Guards g_log, because Qt can call the message handler from whichever thread logs;
// loggedOnceWithoutValue takes the same lock before it reads the list.
QMutex g_logMutex;
// Every message logged after initTestCase, kept for the whole run so that the last slot can search
// what all the earlier slots produced.
QStringList g_log;

void captureLog(QtMsgType, const QMessageLogContext &, const QString &message)
{
    QMutexLocker lock(&g_logMutex);
    g_log.append(message);
}

// Opens the native user-scope store directly, which lets the tests see whether a password was
// written in plain settings; the caller owns the returned object.
QSettings *rawStore()
{
    return new QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Norvanta"),
                         QStringLiteral("Tessaro"));
}

// Reads the password key from the plain store, bypassing the keyring; an invalid QVariant means no
// plain copy exists.
QVariant storedPassword()
{
    std::unique_ptr<QSettings> raw(rawStore());
    return raw->value(QStringLiteral("FRPORTSETTINGS/frConnPwd"));
}

const QString keyringKey = QStringLiteral("FRPORTSETTINGS/frConnPwd");

} // namespace

class TstSecureSettingsStore : public QObject
{
    Q_OBJECT

    const bool m_keyring = qEnvironmentVariableIsSet("TESSARO_EXPECT_KEYRING");

private slots:
    // The handler is installed before any slot runs, so any keyring note logged later ends up in
    // g_log.
    void initTestCase()
    {
        qInstallMessageHandler(captureLog);
        qInfo("keyring expected: %s", m_keyring ? "yes" : "no");
    }

    // Each test starts with no plain password and no keyring entry, so any value it sees can only
    // come from itself; sync puts the clearing on disk before FrPortSettings reads again.
    void init()
    {
        std::unique_ptr<QSettings> raw(rawStore());
        raw->clear();
        raw->sync();
        SecureSettingsStore::remove(keyringKey);
    }

    // With both stores empty the accessor has to fall back to "58".
    void defaultPassword() { QCOMPARE(FrPortSettings().connectionPassword(), QStringLiteral("58")); }

    void passwordKeptWhereExpected()
    {
        FrPortSettings().setConnectionPassword(QStringLiteral("4711"));
        QCOMPARE(FrPortSettings().connectionPassword(), QStringLiteral("4711"));

        QString inKeyring;
        const SecureSettingsStore::Status status = SecureSettingsStore::read(keyringKey, &inKeyring);
        // With a keyring the password must be found there and must be absent from the plain store.
        if (m_keyring) {
            QCOMPARE(status, SecureSettingsStore::Status::Ok);
            QCOMPARE(inKeyring, QStringLiteral("4711"));
            QVERIFY(!storedPassword().isValid());
            return;
        }

        // Without a session bus the keyring read reports Unavailable, and the plain store has to
        // hold the value instead.
        QCOMPARE(status, SecureSettingsStore::Status::Unavailable);
        QCOMPARE(storedPassword().toString(), QStringLiteral("4711"));
        const QString file = FrPortSettings().storeFileName();
        // Owner bits plus the same bits seen as the current user; nothing for group or others.
        const QFileDevice::Permissions ownerOnly =
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
        QCOMPARE(QFile::permissions(file), ownerOnly);
        // The store rewrites its file on later changes; the file has to stay private.
        FrPortSettings().setTcpPort(7778);
        FrPortSettings().setConnectionPassword(QStringLiteral("4712"));
        {
            // The scoped block flushes and destroys this handle before the permissions are read.
            std::unique_ptr<QSettings> raw(rawStore());
            raw->sync();
        }
        QCOMPARE(QFile::permissions(file), ownerOnly);
        QCOMPARE(FrPortSettings().connectionPassword(), QStringLiteral("4712"));
    }

    // A password found only in the plain store must still be returned on each read; with a keyring
    // the first read moves it there and the plain copy disappears, and without a keyring it stays
    // where it is.
    void storedPasswordMovesIntoKeyring()
    {
        {
            std::unique_ptr<QSettings> raw(rawStore());
            raw->setValue(QStringLiteral("FRPORTSETTINGS/frConnPwd"), QStringLiteral("30"));
        }
        QCOMPARE(FrPortSettings().connectionPassword(), QStringLiteral("30"));
        // The second read returns the value after any move has happened, so it is served from
        // wherever the first read left it.
        QCOMPARE(FrPortSettings().connectionPassword(), QStringLiteral("30"));
        QCOMPARE(storedPassword().isValid(), !m_keyring);
    }

    // Relies on running last (QTest runs slots in declaration order). Over the whole run the
    // NO_KEYRING note must appear once without a keyring and never with one, and no logged line
    // may contain either password written earlier.
    void loggedOnceWithoutValue()
    {
        QMutexLocker lock(&g_logMutex);
        const QStringList notes = g_log.filter(QStringLiteral("NO_KEYRING"));
        QCOMPARE(notes.size(), m_keyring ? 0 : 1);
        for (const QString &line : qAsConst(g_log)) {
            for (const char *secret : {"4711", "4712"})
                QVERIFY2(!line.contains(QLatin1String(secret)), qPrintable(line));
        }
    }
};

// The session bus address is removed before QCoreApplication exists, so nothing in the process can
// reach a keyring in the no-keyring run.
int main(int argc, char **argv)
{
    // Without a session bus no keyring can answer; make sure none is inherited from the environment.
    if (!qEnvironmentVariableIsSet("TESSARO_EXPECT_KEYRING"))
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    QCoreApplication app(argc, argv);
    TstSecureSettingsStore test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_securesettingsstore.moc"
