#ifndef FRPORTSETTINGS_H
#define FRPORTSETTINGS_H

// How to reach the register: serial line parameters, the TCP endpoint and the connection password.

#include "abstractsettingsclass.h"
#include "irs232settings.h"

#include <QObject>

// Tells the holders of the connection password in memory (the command controller) that it was saved anew.
// Emitted by FrPortSettings::setConnectionPassword in the thread that saved it.
class ConnectionPasswordNotifier : public QObject
{
    Q_OBJECT
public:
    static ConnectionPasswordNotifier *instance();

signals:
    void changed(const QString &password);

private:
    ConnectionPasswordNotifier() = default;
};

class FrPortSettings : public AbstractSettingsClass, public IRs232Settings
{
public:
    FrPortSettings() = default;

    using AbstractSettingsClass::setValue;
    using AbstractSettingsClass::value;

    // Values given to this process alone (the command-line client's link and password options): they shadow
    // the stored ones for every FrPortSettings of the process, keyring included, and are never written to the
    // store or the keyring. Keys are those of the store ("tcpUse", "tcpAddress", "frConnPwd", ...).
    static void setSessionValue(const QString &key, const QVariant &value);
    static void clearSessionValues();

    QVariant value(const QString &group, const QString &key, const QVariant &defaultValue = {}) const override;

    QString portName() const override;
    void setPortName(const QString &name) override;
    int baudRate() const override;
    void setBaudRate(int baudRate) override;
    int flowControl() const override;
    void setFlowControl(int flowControl) override;
    int parity() const override;
    void setParity(int parity) override;
    int dataBits() const override;
    void setDataBits(int dataBits) override;
    int stopBits() const override;
    void setStopBits(int stopBits) override;
    Rs232Params value() const override;
    void setValue(const Rs232Params &params) override;

    QString tcpAddress() const;
    void setTcpAddress(const QString &address);
    int tcpPort() const;
    void setTcpPort(int port);
    bool tcpUse() const;
    void setTcpUse(bool use);

    // Kept in the system keyring; only when no keyring answers does it go to the settings store, whose file
    // is then readable by the owner alone. Saving it tells ConnectionPasswordNotifier.
    QString connectionPassword() const;
    void setConnectionPassword(const QString &password);

    static const QString group;
};

#endif // FRPORTSETTINGS_H
