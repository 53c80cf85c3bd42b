/*
 * Typed accessors for the serial port, TCP and connection password settings under the
 * FRPORTSETTINGS group. Session values set in memory override stored ones for this group until
 * cleared. The connection password is kept in the keyring through SecureSettingsStore. When no
 * keyring answers, it falls back to the settings store, whose file is then limited to its owner,
 * and any such copy moves into the keyring once one answers. Every password change is announced
 * through the ConnectionPasswordNotifier.
 */
#include "frportsettings.h"

#include "securesettingsstore.h"
#include "src/core/logcategories.h"

#include <QDebug>
#include <QHash>
#include <QMutexLocker>
#include <QRecursiveMutex>

#include <atomic>

const QString FrPortSettings::group = QStringLiteral("FRPORTSETTINGS");

ConnectionPasswordNotifier *ConnectionPasswordNotifier::instance()
{
    // Never destroyed: a password may be saved while the process shuts down.
    static ConnectionPasswordNotifier *notifier = new ConnectionPasswordNotifier;
    return notifier;
}

namespace {

const QString kPasswordKey = QStringLiteral("frConnPwd");
// Returned only when neither a session value, the keyring nor the store holds a password.
const QString kDefaultPassword = QStringLiteral("58");

QString keyringKey()
{
    return FrPortSettings::group + QLatin1Char('/') + kPasswordKey;
}

void noteNoKeyring(const QString &reason)
{
    // exchange makes concurrent first failures log only once per process.
    static std::atomic_bool noted{false};
    if (!noted.exchange(true))
        qCWarning(lcSettings).noquote()
            << "NO_KEYRING: the connection password is kept in the settings store (owner-only "
               "file):"
            << reason;
}

// Guarded by the settings lock, like the store itself.
QHash<QString, QVariant> &sessionValues()
{
    // Held only in memory: never written to the store and gone when the process ends.
    static QHash<QString, QVariant> values;
    return values;
}

} // namespace

void FrPortSettings::setSessionValue(const QString &key, const QVariant &value)
{
    QMutexLocker lock(&mutex());
    sessionValues().insert(key, value);
}

void FrPortSettings::clearSessionValues()
{
    QMutexLocker lock(&mutex());
    sessionValues().clear();
}

// setValue does not touch session values, so a session value keeps shadowing the stored one until
// clearSessionValues.
QVariant FrPortSettings::value(const QString &group, const QString &key, const QVariant &defaultValue) const
{
    {
        QMutexLocker lock(&mutex());
        if (group == FrPortSettings::group && sessionValues().contains(key))
            return sessionValues().value(key);
    }
    return AbstractSettingsClass::value(group, key, defaultValue);
}

QString FrPortSettings::portName() const
{
    return value(group, QStringLiteral("frPortName"), QString()).toString();
}

void FrPortSettings::setPortName(const QString &name)
{
    setValue(group, QStringLiteral("frPortName"), name);
}

int FrPortSettings::baudRate() const
{
    return static_cast<int>(value(group, QStringLiteral("frPortBaudrate"), 115200).toUInt());
}

void FrPortSettings::setBaudRate(int baudRate)
{
    setValue(group, QStringLiteral("frPortBaudrate"), baudRate);
}

int FrPortSettings::flowControl() const
{
    return Rs232Params::flowControlFromText(value(group, QStringLiteral("frPortFlowControl"), QString()).toString());
}

void FrPortSettings::setFlowControl(int flowControl)
{
    setValue(group, QStringLiteral("frPortFlowControl"), Rs232Params::flowControlText(flowControl));
}

int FrPortSettings::parity() const
{
    return Rs232Params::parityFromText(value(group, QStringLiteral("frPortParity"), QString()).toString());
}

void FrPortSettings::setParity(int parity)
{
    setValue(group, QStringLiteral("frPortParity"), Rs232Params::parityText(parity));
}

int FrPortSettings::dataBits() const
{
    return value(group, QStringLiteral("frPortDatabits"), 8).toInt();
}

void FrPortSettings::setDataBits(int dataBits)
{
    setValue(group, QStringLiteral("frPortDatabits"), dataBits);
}

int FrPortSettings::stopBits() const
{
    // The mask keeps the result in 0..3: a stored 5 reads as 1.
    return value(group, QStringLiteral("frPortStopbits"), 1).toInt() & 0x03;
}

void FrPortSettings::setStopBits(int stopBits)
{
    setValue(group, QStringLiteral("frPortStopbits"), stopBits);
}

// Built from the getters, so session overrides apply field by field.
Rs232Params FrPortSettings::value() const
{
    Rs232Params params;
    params.portName = portName();
    params.baudRate = baudRate();
    params.dataBits = dataBits();
    params.parity = parity();
    params.stopBits = stopBits();
    params.flowControl = flowControl();
    return params;
}

// Each setter takes the lock on its own, so a reader on another thread may see some fields already
// written and others not yet.
void FrPortSettings::setValue(const Rs232Params &params)
{
    setPortName(params.portName);
    setBaudRate(params.baudRate);
    setFlowControl(params.flowControl);
    setParity(params.parity);
    setDataBits(params.dataBits);
    setStopBits(params.stopBits);
}

QString FrPortSettings::tcpAddress() const
{
    return value(group, QStringLiteral("tcpAddress"), QString()).toString();
}

void FrPortSettings::setTcpAddress(const QString &address)
{
    setValue(group, QStringLiteral("tcpAddress"), address);
}

int FrPortSettings::tcpPort() const
{
    return value(group, QStringLiteral("tcpPost"), 0).toInt();
}

void FrPortSettings::setTcpPort(int port)
{
    setValue(group, QStringLiteral("tcpPost"), port);
}

bool FrPortSettings::tcpUse() const
{
    return value(group, QStringLiteral("tcpUse"), false).toBool();
}

void FrPortSettings::setTcpUse(bool use)
{
    setValue(group, QStringLiteral("tcpUse"), use);
}

QString FrPortSettings::connectionPassword() const
{
    {
        QMutexLocker lock(&mutex());
        // A session password wins even over the keyring.
        if (sessionValues().contains(kPasswordKey))
            return sessionValues().value(kPasswordKey).toString();
    }
    QString secret;
    QString error;
    switch (SecureSettingsStore::read(keyringKey(), &secret, &error)) {
    case SecureSettingsStore::Status::Ok:
        return secret;
    // Example: the keyring has no entry and the store holds "x". Then "x" is written to the
    // keyring, removed from the store and returned, and the next call is answered by the keyring.
    // If the keyring write fails, "x" stays in the store.
    case SecureSettingsStore::Status::NotFound: {
        // A password saved while no keyring answered moves into the keyring as soon as one does.
        const QVariant stored = value(group, kPasswordKey);
        if (!stored.isValid())
            return kDefaultPassword;
        if (SecureSettingsStore::write(keyringKey(), stored.toString()) == SecureSettingsStore::Status::Ok)
            FrPortSettings().removeValue(group, kPasswordKey);
        return stored.toString();
    }
    case SecureSettingsStore::Status::Unavailable:
        break;
    }
    noteNoKeyring(error);
    return value(group, kPasswordKey, kDefaultPassword).toString();
}

void FrPortSettings::setConnectionPassword(const QString &password)
{
    QString error;
    if (SecureSettingsStore::write(keyringKey(), password, &error) == SecureSettingsStore::Status::Ok) {
        // No store copy is left behind that could be read if the keyring later stops answering.
        removeValue(group, kPasswordKey);
    } else {
        noteNoKeyring(error);
        setValue(group, kPasswordKey, password);
        restrictToOwner();
    }
    // Emitted in both branches, on the calling thread; a session password is not updated here.
    emit ConnectionPasswordNotifier::instance()->changed(password);
}
