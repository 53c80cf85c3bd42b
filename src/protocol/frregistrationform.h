#ifndef FRREGISTRATIONFORM_H
#define FRREGISTRATIONFORM_H

#include "frrequisite.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QtGlobal>

// The data of a registration or re-registration, as the registration screen and the command-line client both
// fill it in: checked with validate() before anything goes to the register, turned into the requisite group
// with requisites(), and filled back from the tags of the last registration with apply().
struct FrRegistrationForm
{
    // Tax systems (tag 1062) and agent kinds (tag 1057): one bit each, bit 0 first.
    enum TaxSystem : quint8 {
        TaxTraditional = 0x01,
        TaxSimple = 0x02,
        TaxSimpleIncomeMinusCost = 0x04,
        TaxImputedIncome = 0x08,
        TaxAgricultural = 0x10,
        TaxPatent = 0x20,
    };
    static constexpr quint8 allTaxSystems = 0x3F;
    static constexpr quint8 allAgentKinds = 0x7F;

    // Reasons of cbRegReasonCode: 0 a first registration, 1 a new FN, 2 a new OFD, 3 user data, 4 settings.
    static constexpr int maxReasonCode = 4;

    QString userInn;
    QString userName;
    QString address;
    QString place;
    QString boxNumber;
    QString registrationNumber;
    QString ofdInn;
    QString ofdName;
    QString fnsWebSite;
    QString senderEmail;
    quint8 taxSystems = TaxTraditional;
    // 0: the user is no agent, and no agent kinds are sent.
    quint8 agentKinds = 0;
    bool autonomous = false;
    bool service = false;
    bool encryption = false;
    bool bso = false;
    bool internet = false;
    bool gambling = false;
    bool lottery = false;
    // Automatic mode (1001), always sent; the automat's number (1036) goes with it and only with it.
    bool automat = false;
    // Read back (tag 1207), never sent.
    bool excise = false;
    int reasonCode = 0;
    // Tag 1205: the bits of the reasons for changing the registration data (FiscalTags::changeReasons()),
    // sent with reason codes 2 to 4 and then required to name a change of that reason.
    quint32 changeReasons = 0;
    // The register's factory number, part of the registration number's check.
    quint32 factoryNumber = 0;
    // The phase of the register's fiscal storage as read from it before sending (FnStateAnswer): a storage
    // ready for its first registration takes no reason code (1101, 1205 belong to the report of a change),
    // a registered one takes nothing else. 0 while not read: then the reason code is not checked against it.
    int fnPhase = 0;
    static constexpr int fnPhaseReady = 1;
    static constexpr int fnPhaseFiscal = 3;

    // The first reason the form cannot be sent, in the words shown to the user; empty when it can. Without
    // checkRegistrationNumber everything but the registration number is checked (for a caller that does not
    // know the factory number yet).
    QString validate(bool checkRegistrationNumber = true) const;
    // The requisite group of the registration, in the order the register receives it; empty when validate()
    // refuses the form.
    QList<FrRequisite> requisites() const;
    // A text requisite that would go out with its field empty (false for any other tag).
    bool isBlankText(quint16 tag) const;
    // Fills the field of a read-back tag; false for a tag the form does not hold.
    bool apply(const FrRequisite &requisite);

    // Tags read back from the last registration, in the order they are asked.
    static QList<quint16> readBackTags();
    // The name of the requisite a tag carries ("ИНН пользователя").
    static QString tagName(quint16 tag);

    // The change-reason bits (tag 1205) that name a change of this reason code: 1 the FN, 2 the OFD, 3 the
    // user's name, address or place, 4 any of the register's settings. 0 for a first registration.
    static quint32 reasonBits(int reasonCode);
    // The change-reason bits of what differs between this form and `before` (the registration read back).
    quint32 changesFrom(const FrRegistrationForm &before) const;

    // 10 or 12 digits whose check digits match (FrInn).
    static bool innValid(const QString &inn);
    // Exactly eight digits, not all zeros.
    static bool factoryNumberValid(const QString &number);
    // Exactly 16 digits: ten of ordinal and a check part equal to the CRC of the ordinal part, the user INN
    // and the factory number; the user INN must itself be valid.
    static bool registrationNumberValid(const QString &number, const QString &userInn, quint32 factoryNumber);
    // CRC-16 with polynomial 0x1021, start 0xFFFF, no reflection, no final XOR.
    static quint16 crc16(const QByteArray &bytes);

    // The JSON form of the command-line client: keys as the member names, taxSystems, agentKinds, reasonCode
    // and changeReasons as numbers; the factory number is the register's, not the file's. Unknown keys and
    // values of the wrong type are named in *error.
    static FrRegistrationForm fromJson(const QJsonObject &json, QString *error);
    QJsonObject toJson() const;

private:
    bool build(QList<FrRequisite> *out, QString *error) const;
};

#endif // FRREGISTRATIONFORM_H
