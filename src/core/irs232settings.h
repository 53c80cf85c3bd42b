#ifndef IRS232SETTINGS_H
#define IRS232SETTINGS_H

#include <QMetaType>
#include <QString>
#include <QtGlobal>

// Serial line parameters as one plain value. Parity, stop bits and flow control hold the serial port
// library's enum values (parity 0 none, 2 even, 3 odd, 4 space, 5 mark; stop bits 1 one, 2 two, 3 one and
// a half; flow control 0 none, 1 hardware, 2 software).
struct Rs232Params
{
    QString portName;
    qint32 baudRate = 115200;
    qint32 dataBits = 8;
    qint32 parity = 0;
    qint32 stopBits = 1;
    qint32 flowControl = 0;

    bool operator==(const Rs232Params &other) const;
    bool operator!=(const Rs232Params &other) const { return !(*this == other); }

    // Text forms used in the settings store. Mark parity has no text of its own and is written as "NONE";
    // unknown texts read as none.
    static QString parityText(int parity);
    static int parityFromText(const QString &text);
    static QString flowControlText(int flowControl);
    static int flowControlFromText(const QString &text);
};

Q_DECLARE_METATYPE(Rs232Params)

class IRs232Settings
{
public:
    virtual ~IRs232Settings() = default;

    virtual QString portName() const = 0;
    virtual void setPortName(const QString &name) = 0;
    virtual int baudRate() const = 0;
    virtual void setBaudRate(int baudRate) = 0;
    virtual int flowControl() const = 0;
    virtual void setFlowControl(int flowControl) = 0;
    virtual int parity() const = 0;
    virtual void setParity(int parity) = 0;
    virtual int dataBits() const = 0;
    virtual void setDataBits(int dataBits) = 0;
    virtual int stopBits() const = 0;
    virtual void setStopBits(int stopBits) = 0;
    virtual Rs232Params value() const = 0;
    virtual void setValue(const Rs232Params &params) = 0;
};

#endif // IRS232SETTINGS_H
