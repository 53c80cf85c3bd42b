#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

// One requisite as the register keeps it: tag number and raw value (nested records stay as their bytes).
using SimTlv = QPair<quint16, QByteArray>;

struct SimPosition
{
    QByteArray name;     // CP866, trailing zero bytes removed
    qint64 price = 0;    // kopecks
    qint64 quantity = 0; // thousandths
    qint64 total = 0;    // kopecks, after discount or markup
    int section = 0;
    int taxNumber = 0;
    bool cancelled = false;
    QList<SimTlv> requisites;

    bool operator==(const SimPosition &other) const;
};

struct SimReceipt
{
    bool open = false;
    int kind = 0; // 1 sale, 2 sale return, 4 purchase, 5 purchase return, 7/9 correction
    QList<SimPosition> positions;
    QMap<int, qint64> payments; // payment type -> kopecks
    QList<SimTlv> requisites;

    qint64 total() const;
    qint64 paid() const;
    bool operator==(const SimReceipt &other) const;
};

// One fiscal document in the storage's archive.
struct SimDocument
{
    quint32 number = 0;
    int type = 0; // document kind as the storage reports it (0x01 registration, 0x02 shift open, 0x04 receipt, ...)
    QDateTime dateTime;
    quint32 fiscalSign = 0;
    bool ticketReceived = false;
    QList<SimTlv> requisites;

    bool operator==(const SimDocument &other) const;
};

struct SimState
{
    // Identity and clock
    quint32 factoryNumber = 0;
    qint64 clockOffsetMs = 0; // register clock = host clock + offset, in milliseconds
    int timeZone = 3;         // hours east of UTC
    int mode = 0;
    int subState = 0;

    // Programming tables: table -> row -> field -> raw value
    QMap<int, QMap<int, QMap<int, QByteArray>>> tables;

    // Shift, receipt and cash
    bool shiftOpen = false;
    int shiftNumber = 0;
    QDateTime shiftOpenedAt;
    int receiptNumber = 0; // receipts in the current shift
    SimReceipt receipt;
    qint64 cash = 0;           // kopecks in the drawer
    qint64 shiftSales = 0;     // kopecks: sale receipts minus sale returns in the shift
    qint64 shiftPurchases = 0; // kopecks: purchase receipts minus purchase returns in the shift
    qint64 shiftCashIn = 0;
    qint64 shiftCashOut = 0;
    qint64 grandTotal = 0;   // non-resettable sales total, cleared only by general clearing
    QStringList lastReceipt; // printed text of the last closed receipt, for the reprint

    // Fiscal storage
    QString fnNumber;
    int fnPhase = 1; // 1 ready for fiscalisation, 3 fiscal mode, 7 post-fiscal, 15 archive read
    int fnWarnings = 0;
    QDate fnValidUntil;
    int registrationsLeft = 30;
    int registrationsDone = 0;
    quint32 lastDocumentNumber = 0;
    QDateTime lastDocumentAt;
    QList<SimDocument> documents;
    QMap<quint16, QByteArray> pendingRequisites;    // written with 0xE8 outside a receipt, used by activation
    QMap<quint16, QByteArray> registeredRequisites; // those of the last registration, read back with 0xE9
    quint32 lastRegistrationNumber = 0;             // FD number of the last registration report

    bool fiscalised() const { return fnPhase == 3; }
    // Documents the OFD has not given its ticket for, and the oldest of them (null when none).
    int unsentCount() const;
    const SimDocument *oldestUnsent() const;
    SimDocument *oldestUnsent();

    static SimState defaults();
    // Every field toJson() writes; keep both in step. Cheap next to toJson(): containers a command left
    // alone still share their data with the copy they are compared with.
    bool operator==(const SimState &other) const;
    bool operator!=(const SimState &other) const { return !(*this == other); }
    QJsonObject toJson() const;
    // Fields the JSON leaves out keep their values in `base`.
    static SimState fromJson(const QJsonObject &json, bool *ok = nullptr, const SimState &base = defaults());

    // State files: a missing file is not an error (`base` is used and written on the first save); fields a
    // file leaves out take their values from `base`. A file that does not parse is an error, named in `error`.
    static bool load(const QString &path, SimState &out, QString *error = nullptr, const SimState &base = defaults());
    bool save(const QString &path, QString *error = nullptr) const;
};
