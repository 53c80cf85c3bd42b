#ifndef FROFDSETTINGS_H
#define FROFDSETTINGS_H

#include "frcellbatch.h"
#include "frtablecell.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QList>
#include <QString>

// The register's OFD server settings: server address, port, exchange channel, the interval at which the
// register looks for messages to send, and the URL prefix. Table 19, row 1, read and written in
// programming mode. The OFD editor and the command-line client share the cells, the decoding and the checked
// writes: a value its cell cannot hold refuses the whole save with a reason, before anything is written.
class FrOfdSettings
{
    Q_DECLARE_TR_FUNCTIONS(FrOfdSettings)
public:
    static constexpr FrTableCell serverCell{19, 1, 1};
    static constexpr FrTableCell portCell{19, 1, 2};
    static constexpr FrTableCell channelCell{19, 1, 4};
    static constexpr FrTableCell intervalCell{19, 1, 5};
    static constexpr FrTableCell prefixCell{19, 1, 6};

    // The port and interval cells are 16 bits, most significant byte first.
    static constexpr int minPort = 1;
    static constexpr int maxPort = 65535;
    static constexpr int minInterval = 100;
    static constexpr int maxInterval = 60000;
    static constexpr int maxText = 64;

    // Exchange channels and the byte the register knows each by.
    enum Channel : quint8 { NotSet = 0, Ethernet = 2, WiFi = 3, GsmModem = 4 };
    static bool isChannel(int value);

    QString server;
    int port = minPort;
    int channel = NotSet;
    int interval = minInterval;
    QString prefix;

    // The cells in the order they are read, and in the order they are written.
    static QList<FrTableCell> readCells();

    // Takes the values of the cells present in `values`: a port or interval that is not two bytes, or a
    // channel that is not one byte, leaves its value as it was.
    void apply(const FrCellValues &values);
    // The five writes of a save, in the order server, port, channel, interval, prefix. False, with the reason
    // in `error`, when a value does not fit.
    bool writes(QList<FrCellBatch::Write> *out, QString *error) const;

    // JSON with the keys address, port, channel, interval and prefix.
    QJsonObject toJson() const;
    // Takes the keys present in `json` over the current values. False, with the reason, for an unknown key
    // or a value of the wrong type; the ranges are checked by writes(). The "ok" that the client prints
    // beside the settings is taken as it comes and changes nothing.
    bool mergeJson(const QJsonObject &json, QString *error);

    // The JSON key of a cell ("address", "port") and the label the OFD editor gives it; empty for another cell.
    static QString keyOf(const FrTableCell &cell);
    static QString labelOf(const FrTableCell &cell);
    // One cell's bytes as the value they stand for (undefined when they are none), to compare what was
    // written with what was read back.
    static QJsonValue cellValue(const FrTableCell &cell, const QByteArray &value);
};

#endif // FROFDSETTINGS_H
