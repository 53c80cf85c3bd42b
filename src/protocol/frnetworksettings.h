#ifndef FRNETWORKSETTINGS_H
#define FRNETWORKSETTINGS_H

#include "frcellbatch.h"
#include "frtablecell.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QList>
#include <QString>

// How the register itself reaches the network: its interface, the port it listens on, the Ethernet address
// (dynamic, or static with address, mask and gateway) and the mobile modem's access point and login. Every
// value is a cell of table 2 (row 1) or table 17 (rows 1 to 3), read and written in programming mode.
//
// The network page and the command-line client share this: which cells to read for an interface, how the
// cells read fill the values, and the checked writes of a save. A value its cell cannot hold refuses the
// whole save with a reason naming the field, so that nothing is written at all.
class FrNetworkSettings
{
    Q_DECLARE_TR_FUNCTIONS(FrNetworkSettings)
public:
    static constexpr FrTableCell interfaceCell{2, 1, 111};
    static constexpr FrTableCell portCell{2, 1, 91};
    static constexpr FrTableCell addressTypeCell{2, 1, 107};
    static constexpr FrTableCell ipCell{2, 1, 88};
    static constexpr FrTableCell maskCell{2, 1, 89};
    static constexpr FrTableCell gatewayCell{2, 1, 90};
    static constexpr FrTableCell macCell{2, 1, 87};
    static constexpr FrTableCell accessPointCell{17, 1, 1};
    static constexpr FrTableCell userCell{17, 2, 1};
    static constexpr FrTableCell passwordCell{17, 3, 1};

    // The port cell is two bytes of packed BCD: four decimal digits.
    static constexpr int maxPort = 9999;
    // The register's modem texts and interface name, in CP866 bytes.
    static constexpr int maxModemText = 64;
    static constexpr int maxInterfaceText = 16;

    static QString ethernet() { return QStringLiteral("eth0"); }
    static QString modem() { return QStringLiteral("modem"); }

    QString interfaceName = ethernet();
    int port = 0;
    bool dynamicAddress = true;
    QString ip;
    QString mask;
    QString gateway;
    QString mac;
    QString accessPoint;
    QString user;
    QString password;

    // The interface named by the interface cell's value: "modem", or "eth0" for anything else.
    static QString interfaceFrom(const QByteArray &value);
    // The cells read once the interface is known: the Ethernet cells or the modem's, and the port.
    static QList<FrTableCell> cellsFor(const QString &interfaceName);
    // The cells the modem page reads.
    static QList<FrTableCell> modemCells();

    // Takes the values of the cells present in `values`; the others keep theirs.
    void apply(const FrCellValues &values);

    // The writes of a save of the network page: interface and port; for Ethernet the address type and, only
    // for a static address, address, gateway and mask; for the modem its three texts. False, with the reason
    // in `error`, when a value does not fit its cell.
    bool writes(QList<FrCellBatch::Write> *out, QString *error) const;
    // The writes of a save of the modem page: the three texts, then the interface "modem".
    bool modemWrites(QList<FrCellBatch::Write> *out, QString *error) const;

    // JSON with the keys interface, port, dhcp, ip, mask, gateway, mac, accessPoint, user and password; the
    // password only when withPassword is set.
    QJsonObject toJson(bool withPassword) const;
    // Takes the keys present in `json` over the current values. False, with the reason, for an unknown key
    // or a value of the wrong type; the ranges are checked by writes(). The read-only mac and the "ok" that
    // the client prints beside the settings are taken as they come and change nothing.
    bool mergeJson(const QJsonObject &json, QString *error);
    // Whether every key of `json` that asks for another value than `current` holds is written by writes().
    // A value that would not take effect (a static address while the address is dynamic, modem settings on
    // Ethernet, Ethernet settings on the modem) is refused with a reason that names the key and what makes
    // it take effect, so that nothing is reported as set that the register does not use.
    bool takesEffect(const QJsonObject &json, const FrNetworkSettings &current, QString *error) const;

    // The JSON key of a cell ("ip", "password") and the label the network page gives it; empty for a cell
    // of neither table.
    static QString keyOf(const FrTableCell &cell);
    static QString labelOf(const FrTableCell &cell);
    // One cell's bytes as the value they stand for (undefined when they are none), to compare what was
    // written with what was read back.
    static QJsonValue cellValue(const FrTableCell &cell, const QByteArray &value);

    // A MAC cell's bytes as "00:1A:2B:3C:4D:5E".
    static QString macText(const QByteArray &bytes);
};

#endif // FRNETWORKSETTINGS_H
