#ifndef FRRECEIPT_H
#define FRRECEIPT_H

#include "fixnumber.h"
#include "frcommandstep.h"
#include "frrequisite.h"

#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>

// A receipt as the cash screen and the command-line client describe it, and the requisites and commands both
// build from it, so that the two send the same bytes for the same receipt. Amounts are exact FixNumbers:
// money with 2 decimals, quantities with 3. Every builder checks its values first and returns the first
// refusal, prefixed with the field's name, instead of anything half-built.

// Agent kind bits of a position and the agent's data.
struct FrAgentData
{
    enum Bit : quint8 {
        BankPayAgent = 0x01,
        BankPaySubagent = 0x02,
        PayAgent = 0x04,
        PaySubagent = 0x08,
        Attorney = 0x10,
        CommissionAgent = 0x20,
        Agent = 0x40,
    };
    static constexpr quint8 allBits = 0x7F;

    QString payAgentPhone;      // 1073
    QString payOperatorName;    // 1026
    QString payOperatorPhone;   // 1075
    QString payOperatorAddress; // 1005
    QString payOperatorInn;     // 1016
    QString payAgentOperation;  // 1044
    QString payReceiverPhone;   // 1074

    // The transfer operator's fields belong to bank payment agents and subagents only.
    static bool hasTransferOperator(int kind) { return kind & (BankPayAgent | BankPaySubagent); }

    // The settings record ("payAgentPhone", "payOperatorName", ...).
    static FrAgentData fromMap(const QVariantMap &map);
    QVariantMap toMap() const;

    // The set bits by their short names ("Банк пл агент, повер"), or "не задано".
    static QString kindText(int kind);
    // The one-line summary of the data that matter for `kind`, or "не задано"; `printed` gives it untranslated,
    // as it goes into a position name on the receipt.
    QString summary(int kind, bool printed = false) const;
};

// One payment parameter of a supplier as entered: its key, its caption and the value.
struct FrSupplierParameter
{
    QString name;
    QString label;
    QString value;
};

// The supplier of an agent's position: name, phone, INN and its payment parameters.
struct FrSupplierData
{
    int providerId = -1;
    QString name;  // 1225
    QString phone; // 1171
    QString inn;   // 1226
    QList<FrSupplierParameter> parameters;

    // The settings record: "name", "phone", "providerId", "inn" and "payDetails" (a list of
    // {"name", "label", "value"} maps, in the order of the supplier's parameters).
    static FrSupplierData fromMap(const QVariantMap &map);
    QVariantMap toMap() const;
    // Requisite 3005: "caption\tvalue" lines joined by "\n"; empty without parameters.
    QString parameterText() const;
};

struct FrReceiptPosition
{
    enum CommissionKind { CommissionPercent = 0, CommissionRoubles = 1 };

    QString name;
    FixNumber price{100};
    FixNumber quantity{1000, qint64(1000)};
    quint8 discountType = 0; // 0 discount, 1 markup
    FixNumber discount{100};
    quint8 discountForm = 1; // 1 an amount, 0 a percentage
    quint8 fiscalNumber = 0;
    quint8 section = 0;
    QString barcode;
    int paymentMethod = 4;  // 1214
    int paymentSubject = 4; // 1212
    QString unit;           // 1197
    QString additional;     // 1191
    FixNumber commission{100};
    int commissionKind = CommissionPercent;
    int agentKind = 0; // 1222
    FrAgentData agent;
    FrSupplierData supplier;

    // The name printed on the receipt: the typed one, or for a nameless position "Оплата" and the agent
    // summary, cut to the field.
    QString printedName() const;
    // The 0xE6 command (0xE7 to cancel it), encoded.
    FrCommandStep step(bool cancel = false) const;
    // The position's requisites in the order they are sent; false and *error when one cannot be written.
    bool requisites(QList<FrRequisite> *out, QString *error) const;
    // The commission this position adds: the amount in roubles, or price × quantity × percent / 100
    // rounded to kopecks. Zero when none is set.
    FixNumber commissionAmount() const;
    // The position that carries the accumulated commission of a receipt.
    static FrReceiptPosition commissionPosition(const FixNumber &total);
    // The requisites of the commission position: paid in full (1214 = 4), payment subject "agent's fee"
    // (1212 = 11).
    static QList<FrRequisite> commissionRequisites();
    // The payment subjects of the format (1212): 1 to 13, and 14 to 19 that later amendments of 1.05 add.
    static constexpr int maxPaymentSubject = 19;
};

struct FrReceiptPayment
{
    int type = 1;
    FixNumber amount{100};
    FrCommandStep step() const;
};

struct FrCorrectionData
{
    int type = 0; // 1173: 0 on its own initiative, 1 by prescription
    QString reasonName;
    QDate reasonDate;
    QString reasonDocNumber;
    FixNumber sum{100};
    quint8 section = 0;
    quint8 fiscalNumber = 0;
    int payType = 1;

    // The checks made before anything is sent; the first failed one's message, or empty. `today` bounds the
    // basis document's date: a document cannot come from the future.
    QString check(const QDate &today = QDate::currentDate()) const;
    // Correction receipts exist since 15 July 2016 (the amended law on registers): an earlier basis document
    // date is an unset or mistyped one.
    static QDate earliestReasonDate() { return QDate(2016, 7, 15); }
    // The position that carries the corrected sum.
    FrReceiptPosition position() const;
    bool requisites(int taxSystem, QList<FrRequisite> *out, QString *error) const;
};

class FrReceipt
{
public:
    enum Kind {
        Sale = 1,
        SaleReturn = 2,
        Purchase = 4,
        PurchaseReturn = 5,
        IncomeCorrection = 7,
        ExpenseCorrection = 9
    };

    int kind = Sale;
    int taxSystem = 1;
    QString buyerContact;       // 1008
    QString additional;         // 1192
    QString userRequisiteName;  // 1085 in 1084
    QString userRequisiteValue; // 1086 in 1084
    FixNumber closeSum{100};
    int closePayType = 1;
    QList<FrReceiptPosition> positions;
    QList<FrReceiptPayment> payments;
    FrCorrectionData correction;

    static bool isKind(int kind);
    static bool isTaxSystem(int taxSystem);
    static bool isPaymentType(int type);
    bool isCorrection() const { return kind == IncomeCorrection || kind == ExpenseCorrection; }

    // The receipt's own requisites (group "receipt"): 1055 always, 1008, 1192 and 1084 when given.
    bool requisites(QList<FrRequisite> *out, QString *error) const;
    // A correction receipt's requisites: 1055, the buyer's contact and the additional requisites (1008, 1192,
    // 1084) when given, which the format allows in a correction receipt as in any receipt, then 1173 and 1174.
    bool correctionRequisites(QList<FrRequisite> *out, QString *error) const;
    FrCommandStep openStep() const;
    FrCommandStep closeStep() const;
    // The commission all positions add up to.
    FixNumber commissionTotal() const;

    // Reads the command-line client's JSON description. False with *error naming the field ("positions[1].
    // price: ...") when a key holds something the receipt cannot use; every command and requisite is built
    // once on the way, so a receipt read successfully sends nothing that the register's fields cannot hold.
    static bool fromJson(const QJsonObject &json, FrReceipt *receipt, QString *error);
    // The keys fromJson() reads, one per line with what they mean.
    static QString jsonHelp();
};

// What the register was registered for, read back from its last registration before a receipt is opened: the
// tax systems (1062) and the agent kinds (1057). The register takes a receipt outside them up to its close and
// refuses it only there, cancelling the whole receipt; checked first, the receipt is refused with the field
// named before anything is sent.
struct FrRegisteredModes
{
    quint8 taxSystems = 0;
    quint8 agentKinds = 0;

    // The tags read back for it.
    static QList<quint16> tags() { return {1062, 1057}; }
    // From the tags read: 1062 is required; a registration without 1057 is no agent's (no kinds).
    static bool fromRecords(const QList<FrRequisite> &read, FrRegisteredModes *out, QString *error);

    // Empty when allowed; otherwise why not, naming the field.
    QString taxSystemError(int taxSystem) const;
    QString agentKindError(int agentKind) const;
    // The first of those over the receipt's tax system and its positions.
    QString receiptError(const FrReceipt &receipt) const;
};

#endif // FRRECEIPT_H
