/*
 * Checks FrRegistrationForm together with two raw-answer parsers used beside it. First come the
 * static checks of INN, factory number, CRC-16 and registration number. Next is validate(), which
 * returns the message of the first fault or an empty string, and requisites(), which lists the
 * records in the register's order and gives nothing when validation fails. Further tests cover the
 * change-reason bits changesFrom() derives between two forms, rebuilding a form from records
 * through apply(), fromJson() naming every field it cannot read, and the parsing done by
 * FrTagReader and FnUnsentDocuments. Most tests start from validForm() and change one thing.
 */
#include "src/protocol/fnunsentdocuments.h"
#include "src/protocol/frregistrationform.h"
#include "src/protocol/frtagreader.h"

#include <QJsonDocument>
#include <QTest>

namespace {
// A form that passes every check. The registration number was worked out by hand for ordinal 1, this INN
// and factory number 10020030 (CRC-16/CCITT-FALSE of the 42 checked characters).
FrRegistrationForm validForm()
{
    // Fields not set here keep FrRegistrationForm's defaults. Tests that need reason codes,
    // agents, a web site or an e-mail set these themselves.
    FrRegistrationForm f;
    f.userInn = QStringLiteral("7707083893");
    f.userName = QStringLiteral("ООО Ромашка");
    f.address = QStringLiteral("г. Москва, ул. Ленина, 1");
    f.place = QStringLiteral("Торговый зал");
    f.automat = true;
    f.boxNumber = QStringLiteral("A1");
    f.registrationNumber = QStringLiteral("0000000001001988");
    f.ofdInn = QStringLiteral("7704211201");
    f.ofdName = QStringLiteral("Общество с ограниченной ответственностью Такском");
    // The factory number feeds the registration number's check, so a different one makes the
    // registration number fail, as the registration number rows show.
    f.factoryNumber = 10020030;
    return f;
}

// Tags in the order requisites() returned them, with duplicates kept, so the whole sequence can be
// compared.
QList<quint16> tags(const QList<FrRequisite> &requisites)
{
    QList<quint16> out;
    for (const FrRequisite &r : requisites)
        out << r.tag();
    return out;
}

// Returns the value of the first record with the tag. "<absent>" marks a missing tag, so it cannot
// be mistaken for a record whose value is empty.
QByteArray valueOf(const QList<FrRequisite> &requisites, quint16 tag)
{
    for (const FrRequisite &r : requisites) {
        if (r.tag() == tag)
            return r.value();
    }
    return "<absent>";
}
} // namespace

// Pure checks on the form and on answers given as bytes; nothing here talks to a register.
class TestFrRegistrationForm : public QObject
{
    Q_OBJECT

private slots:
    void innCheck_data()
    {
        QTest::addColumn<QString>("inn");
        QTest::addColumn<bool>("valid");
        // The rows probe the length, both check digits, the region, signs and the all-zero
        // numbers.
        QTest::newRow("10 digits") << "7707083893" << true;
        QTest::newRow("10 digits, an OFD's") << "7841465198" << true;
        QTest::newRow("10 digits, wrong check digit") << "7707083894" << false;
        QTest::newRow("12 digits") << "500100732259" << true;
        // A 12-digit INN carries two check digits, and changing either the eleventh or the twelfth
        // digit alone fails.
        QTest::newRow("12 digits, wrong last digit") << "500100732258" << false;
        QTest::newRow("12 digits, wrong eleventh digit") << "500100732269" << false;
        // 'B' counts as 18 when characters are taken as their code minus 48: 11 more than the 7 it replaces.
        QTest::newRow("letter keeping the weighted sum") << "B707083893" << false;
        // Check digits right, but the region 00 does not exist; the same digits after 77 pass.
        QTest::newRow("region 00") << "0012345673" << false;
        QTest::newRow("region 77") << "7712345671" << true;
        // A leading sign is refused, even though a number conversion would accept it.
        QTest::newRow("sign") << "+707083893" << false;
        // Only 10 or 12 characters are accepted, so 11 digits fail whatever they are.
        QTest::newRow("11 digits") << "77070838930" << false;
        QTest::newRow("empty") << "" << false;
        // All zeros satisfy the check digits, yet no one is given such a number.
        QTest::newRow("ten zeros") << "0000000000" << false;
        QTest::newRow("twelve zeros") << "000000000000" << false;
    }

    void innCheck()
    {
        QFETCH(QString, inn);
        QFETCH(bool, valid);
        QCOMPARE(FrRegistrationForm::innValid(inn), valid);
    }

    void factoryNumberCheck_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("valid");
        // Exactly eight characters, all digits, not all zero. Leading zeros count as digits.
        QTest::newRow("eight digits") << "12345678" << true;
        QTest::newRow("leading zeros") << "00000001" << true;
        QTest::newRow("seven digits") << "1234567" << false;
        QTest::newRow("nine digits") << "123456789" << false;
        QTest::newRow("all zeros") << "00000000" << false;
        // The sign and blank rows are eight characters long, so only a check of every character
        // rejects them.
        QTest::newRow("sign") << "+1234567" << false;
        QTest::newRow("blank") << " 1234567" << false;
    }

    void factoryNumberCheck()
    {
        QFETCH(QString, number);
        QFETCH(bool, valid);
        QCOMPARE(FrRegistrationForm::factoryNumberValid(number), valid);
    }

    // 0x29B1 is the well-known check value of CRC-16/CCITT-FALSE for the digits 1 to 9. A wrong
    // polynomial, initial value or bit order would fail here.
    void crcIsCcittFalse() { QCOMPARE(FrRegistrationForm::crc16("123456789"), quint16(0x29B1)); }

    void registrationNumberCheck_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("inn");
        QTest::addColumn<quint32>("factory");
        QTest::addColumn<bool>("valid");
        // The first ten characters are the ordinal and the last six the check part. For this INN
        // and factory number the check part is 001988, that is 1988.
        QTest::newRow("16 characters") << "0000000001001988"
                                       << "7707083893" << 10020030u << true;
        // Changing only the factory number, or only the INN, breaks the same number, because both
        // enter the CRC.
        QTest::newRow("another factory number") << "0000000001001988"
                                                << "7707083893" << 10020031u << false;
        QTest::newRow("another INN") << "0000000001001988"
                                     << "7704211201" << 10020030u << false;
        // The same ordinal with a 12-digit INN gives another check part, 041679.
        QTest::newRow("12-digit INN") << "0000000001041679"
                                      << "500100732259" << 10020030u << true;
        QTest::newRow("16 characters, another factory number") << "0000000012015627"
                                                               << "7707083893" << 12345678u << true;
        // The number is exactly 16 digits: what a shorter one would be padded to does not count.
        QTest::newRow("12 characters") << "000012015627"
                                       << "7707083893" << 12345678u << false;
        QTest::newRow("8 characters") << "12015627"
                                      << "7707083893" << 12345678u << false;
        // 1988 + 65536: equal to the CRC only modulo 65536.
        QTest::newRow("check part off by 65536") << "0000000001067524"
                                                 << "7707083893" << 10020030u << false;
        // A letter or blank anywhere fails, even though the check part would still match.
        QTest::newRow("letter in the ordinal") << "00000000A1001988"
                                               << "7707083893" << 10020030u << false;
        QTest::newRow("blank in the ordinal") << "0000000 01001988"
                                              << "7707083893" << 10020030u << false;
        // A 17th character fails even when it is a leading zero that adds nothing to the value.
        QTest::newRow("17 characters") << "00000000001001988"
                                       << "7707083893" << 10020030u << false;
        QTest::newRow("check part not a number") << "00000000010019x8"
                                                 << "7707083893" << 10020030u << false;
        // The number that checks for the valid INN is refused when paired with an INN that has a
        // wrong check digit.
        QTest::newRow("invalid INN") << "0000000001001988"
                                     << "7707083894" << 10020030u << false;
    }

    void registrationNumberCheck()
    {
        QFETCH(QString, number);
        QFETCH(QString, inn);
        QFETCH(quint32, factory);
        QFETCH(bool, valid);
        QCOMPARE(FrRegistrationForm::registrationNumberValid(number, inn, factory), valid);
    }

    void validationStopsAtTheFirstFault_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        const QString long255 = QString(255, QChar(0x0416)); // 255 bytes in CP866
        // One character more than long255, so 256 bytes in CP866, one over the record's limit.
        const QString long256 = QString(256, QChar(0x0416));
        QTest::newRow("user INN") << "userInn"
                                  << "770708389"
                                  << "Введен некорректный ИНН пользователя";
        QTest::newRow("OFD INN") << "ofdInn"
                                 << "7704211202"
                                 << "Введен некорректный ИНН ОФД";
        QTest::newRow("registration number") << "registrationNumber"
                                             << "0000000001001989"
                                             << "Введен некорректный регистрационный номер ККТ";
        // An empty user name gets the same message as a name that is too long.
        QTest::newRow("user name empty") << "userName"
                                         << ""
                                         << "Имя пользователя не должно превышать 255 символов";
        QTest::newRow("user name 256 bytes")
            << "userName" << long256 << "Имя пользователя не должно превышать 255 символов";
        QTest::newRow("user name 255 bytes") << "userName" << long255 << "";
        // A character that has no CP866 byte is reported with the field's tag, and the guillemet
        // is the first such character met.
        QTest::newRow("user name not in CP866") << "userName"
                                                << "ООО «Ромашка»"
                                                << "Наименование пользователя (1048): Символ ««» нельзя записать в ККТ";
        // Control characters are refused with their code; the carriage return comes before the
        // line feed, so 0x0D is the one reported.
        QTest::newRow("user name with a line break")
            << "userName"
            << "ООО \"Ромашка\"\r\nул. Ленина"
            << "Наименование пользователя (1048): Управляющий символ (код 0x0D) нельзя записать в ККТ";
        // The automat number is limited in characters: 20 pass, 21 fail.
        QTest::newRow("box number 21") << "boxNumber" << QString(21, 'x')
                                       << "Длина номера автомата не может превышать 20 символов";
        QTest::newRow("box number 20") << "boxNumber" << QString(20, 'x') << "";
        QTest::newRow("address 256 bytes") << "address" << long256 << "Длина адреса не может превышать 255 символов";
        // A place made only of a blank counts as not filled in.
        QTest::newRow("place missing") << "place"
                                       << " "
                                       << "Не заполнено поле \"Место расчетов\"";
        // Unlike the user name and address, the place message names its tag, its limit and the
        // length entered, 256.
        QTest::newRow("place 256 bytes") << "place" << long256
                                         << "Место расчетов (1187): не более 255 символов (введено 256)";
        QTest::newRow("OFD name missing") << "ofdName"
                                          << ""
                                          << "Не заполнено поле \"Наименование ОФД\"";
        // Each tag's own limit of the format, not only the record's 255 bytes.
        QTest::newRow("e-mail 65 bytes") << "senderEmail" << QString(65, 'a')
                                         << "Адрес электронной почты отправителя чека (1117): не более 64 символов "
                                            "(введено 65)";
        QTest::newRow("e-mail 64 bytes") << "senderEmail" << QString(64, 'a') << "";
        // Twenty blanks are refused as an incorrect registration number.
        QTest::newRow("registration number 20 blanks")
            << "registrationNumber" << QString(20, ' ') << "Введен некорректный регистрационный номер ККТ";
        // All-zero INNs are refused by validate() as well as by innValid().
        QTest::newRow("user INN of ten zeros") << "userInn"
                                               << "0000000000"
                                               << "Введен некорректный ИНН пользователя";
        QTest::newRow("OFD INN of ten zeros") << "ofdInn"
                                              << "0000000000"
                                              << "Введен некорректный ИНН ОФД";
    }

    void validationStopsAtTheFirstFault()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        // The form goes out to JSON, one key is overwritten and the JSON is parsed back. The
        // change thus passes through fromJson's own checks, which must report nothing.
        QJsonObject json = validForm().toJson();
        json.insert(field, value);
        QString error;
        FrRegistrationForm form = FrRegistrationForm::fromJson(json, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Set again after parsing, so the registration number is checked against the same factory
        // number as in validForm().
        form.factoryNumber = 10020030;
        // Every other field is valid, so the first fault validate() reports must be the one for
        // the changed field.
        QCOMPARE(form.validate(), message);
    }

    void autonomousModeNeedsNoOfd()
    {
        // In autonomous mode, an OFD INN of three digits and an empty OFD name still pass.
        FrRegistrationForm form = validForm();
        form.autonomous = true;
        form.ofdInn = QStringLiteral("123");
        form.ofdName.clear();
        QCOMPARE(form.validate(), QString());
        const QList<FrRequisite> requisites = form.requisites();
        // Neither 1017 (which carries the OFD INN, as the order test shows) nor 1046 goes out, and
        // 1002 carries the byte 1.
        QVERIFY(!tags(requisites).contains(1017));
        QVERIFY(!tags(requisites).contains(1046));
        QCOMPARE(valueOf(requisites, 1002), QByteArray(1, '\x01'));
    }

    void requisitesInTheRegistersOrder_data()
    {
        QTest::addColumn<int>("reason");
        QTest::addColumn<quint32>("changeReasons");
        QTest::addColumn<QList<quint16>>("tail");
        // Only the tail depends on the reason: 1126 is always there, 1101 is added from reason 1
        // and 1205 from reason 2.
        QTest::newRow("first registration") << 0 << 0u << QList<quint16>{1126};
        QTest::newRow("new FN") << 1 << 0u << QList<quint16>{1126, 1101};
        QTest::newRow("new OFD") << 2 << 0x02u << QList<quint16>{1126, 1101, 1205};
        QTest::newRow("new settings") << 4 << 0x80000080u << QList<quint16>{1126, 1101, 1205};
    }

    void requisitesInTheRegistersOrder()
    {
        QFETCH(int, reason);
        QFETCH(quint32, changeReasons);
        QFETCH(QList<quint16>, tail);
        FrRegistrationForm form = validForm();
        form.reasonCode = reason;
        form.changeReasons = changeReasons;
        form.fnsWebSite = QStringLiteral("www.nalog.gov.ru");
        form.senderEmail = QStringLiteral("shop@example.org");
        QCOMPARE(form.validate(), QString());
        const QList<FrRequisite> requisites = form.requisites();
        // No agent: no 1057.
        const QList<quint16> head{1009, 1018, 1048, 1001, 1036, 1017, 1046, 1062, 1002,
                                  1109, 1056, 1037, 1187, 1060, 1117, 1110, 1108, 1193};
        QCOMPARE(tags(requisites), head + tail);
        if (reason >= 1)
            QCOMPARE(valueOf(requisites, 1101), QByteArray(1, char(reason)));
        if (reason >= 2) {
            // 1205 holds the change reasons as four bytes, lowest first. For example, 0x80000080
            // gives 80 00 00 80, and 0x02 gives 02 00 00 00.
            QByteArray mask(4, '\0');
            for (int i = 0; i < 4; ++i)
                mask[i] = char(changeReasons >> (8 * i));
            QCOMPARE(valueOf(requisites, 1205), mask);
        }
        // A 10-digit INN takes 12 characters, the registration number its fixed 20; the automat number goes as
        // typed, with automatic mode.
        QCOMPARE(valueOf(requisites, 1018), QByteArray("7707083893  "));
        QCOMPARE(valueOf(requisites, 1017), QByteArray("7704211201  "));
        // A 16-character registration number padded with four blanks to its 20.
        QCOMPARE(valueOf(requisites, 1037), QByteArray("0000000001001988    "));
        QCOMPARE(valueOf(requisites, 1001), QByteArray(1, '\x01'));
        QCOMPARE(valueOf(requisites, 1036), QByteArray("A1"));
        // The user name goes out converted to CP866: eleven characters give eleven bytes, with the
        // blank kept.
        QCOMPARE(valueOf(requisites, 1048), QByteArray("\x8E\x8E\x8E \x90\xAE\xAC\xA0\xE8\xAA\xA0"));
    }

    // 1057 goes out only for an agent; optional texts left empty go out as nothing, never as an empty record.
    void onlyWhatWasGiven_data()
    {
        QTest::addColumn<int>("agentKinds");
        QTest::addColumn<QString>("webSite");
        QTest::addColumn<QByteArray>("agentValue");
        QTest::addColumn<QByteArray>("webSiteValue");
        // An agent kind goes out unchanged as one byte, such as 0x41. With no agent kind, 1057 is
        // absent.
        QTest::newRow("no agent, no web site") << 0 << "" << QByteArray("<absent>") << QByteArray("<absent>");
        QTest::newRow("payment agent") << 4 << "" << QByteArray(1, '\x04') << QByteArray("<absent>");
        QTest::newRow("agent and web site") << 0x41 << "nalog.ru" << QByteArray(1, '\x41') << QByteArray("nalog.ru");
    }

    void onlyWhatWasGiven()
    {
        QFETCH(int, agentKinds);
        QFETCH(QString, webSite);
        QFETCH(QByteArray, agentValue);
        QFETCH(QByteArray, webSiteValue);
        FrRegistrationForm form = validForm();
        form.agentKinds = quint8(agentKinds);
        form.fnsWebSite = webSite;
        const QList<FrRequisite> requisites = form.requisites();
        QVERIFY(!requisites.isEmpty());
        QCOMPARE(valueOf(requisites, 1057), agentValue);
        QCOMPARE(valueOf(requisites, 1060), webSiteValue);
        // validForm() sets no e-mail, so 1117 is absent in every row.
        QCOMPARE(valueOf(requisites, 1117), QByteArray("<absent>"));
        // No record may carry an empty value.
        for (const FrRequisite &r : requisites)
            QVERIFY2(!r.value().isEmpty(), qPrintable(QString::number(r.tag())));
    }

    // The reasons of a change (1205) must name a change of the reason code (1101) sent with them.
    void changeReasonsMatchTheReasonCode_data()
    {
        QTest::addColumn<int>("reason");
        QTest::addColumn<quint32>("changeReasons");
        QTest::addColumn<QString>("message");
        const QString none = QStringLiteral("Не выбраны причины изменения сведений о ККТ");
        const QString mismatch =
            QStringLiteral("Причины изменения сведений о ККТ не соответствуют коду причины перерегистрации %1");
        QTest::newRow("new OFD, nothing chosen") << 2 << 0u << none;
        QTest::newRow("new OFD, the OFD bit") << 2 << 0x02u << "";
        // Reason 2 needs the OFD bit 0x02; the name bit 0x04 on its own does not match.
        QTest::newRow("new OFD, only the name") << 2 << 0x04u << mismatch.arg(2);
        // Reason 3 accepts 0x08 but not the OFD bit alone.
        QTest::newRow("user data, the address") << 3 << 0x08u << "";
        QTest::newRow("user data, only the OFD") << 3 << 0x02u << mismatch.arg(3);
        // Reason 4 accepts 0x80000000 and the bits named below, but not 0x04 on its own.
        QTest::newRow("settings, other reasons") << 4 << 0x80000000u << "";
        QTest::newRow("settings, only the name") << 4 << 0x04u << mismatch.arg(4);
        // Bits 15 to 21 are the agent, gambling, lottery and format-version changes of the format's table.
        QTest::newRow("settings, lotteries started") << 4 << 0x00100000u << "";
        QTest::newRow("settings, new format version") << 4 << 0x00200000u << "";
        // 0x00400080 mixes a known bit, 0x80, with 0x00400000. Only the unknown bit is listed, in
        // decimal: 4194304.
        QTest::newRow("settings, a bit the format leaves free")
            << 4 << 0x00400080u << "Неизвестные коды причин изменения сведений о ККТ: 4194304";
        // With reason 1, any change reason is refused, not only unknown ones.
        QTest::newRow("new FN with reasons") << 1 << 0x01u
                                             << "Коды причин изменения сведений о ККТ передаются только при "
                                                "перерегистрации с кодом причины от 2 до 4";
    }

    void changeReasonsMatchTheReasonCode()
    {
        QFETCH(int, reason);
        QFETCH(quint32, changeReasons);
        QFETCH(QString, message);
        FrRegistrationForm form = validForm();
        form.reasonCode = reason;
        form.changeReasons = changeReasons;
        QCOMPARE(form.validate(), message);
        // requisites() gives nothing exactly when validate() reports a fault.
        QCOMPARE(form.requisites().isEmpty(), !message.isEmpty());
    }

    // Automatic mode (1001) goes out always; the automat's number (1036) with it and only with it.
    void automaticMode_data()
    {
        QTest::addColumn<bool>("automat");
        QTest::addColumn<QString>("boxNumber");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QByteArray>("automatValue");
        QTest::addColumn<QByteArray>("boxValue");
        const QString tooLong = QStringLiteral("Длина номера автомата не может превышать 20 символов");
        // The number is trimmed, so " A-12 " goes out as "A-12". 1001 is one byte: 1 with
        // automatic mode, 0 without.
        QTest::newRow("automat") << true << " A-12 "
                                 << "" << QByteArray(1, '\x01') << QByteArray("A-12");
        QTest::newRow("automat, 20 characters")
            << true << QString(20, 'x') << "" << QByteArray(1, '\x01') << QByteArray(20, 'x');
        QTest::newRow("automat, 21 characters") << true << QString(21, 'x') << tooLong << QByteArray() << QByteArray();
        // A number of blanks only gets the length message.
        QTest::newRow("automat without a number") << true << "  " << tooLong << QByteArray() << QByteArray();
        QTest::newRow("no automat") << false << ""
                                    << "" << QByteArray(1, '\x00') << QByteArray("<absent>");
        // A number without automatic mode is refused with a message, not dropped.
        QTest::newRow("a number without automatic mode")
            << false << "A-12"
            << "Номер автомата (1036) передается только в автоматическом режиме (1001)" << QByteArray() << QByteArray();
    }

    void automaticMode()
    {
        QFETCH(bool, automat);
        QFETCH(QString, boxNumber);
        QFETCH(QString, message);
        QFETCH(QByteArray, automatValue);
        QFETCH(QByteArray, boxValue);
        FrRegistrationForm form = validForm();
        form.automat = automat;
        form.boxNumber = boxNumber;
        QCOMPARE(form.validate(), message);
        const QList<FrRequisite> requisites = form.requisites();
        QCOMPARE(requisites.isEmpty(), !message.isEmpty());
        if (message.isEmpty()) {
            QCOMPARE(valueOf(requisites, 1001), automatValue);
            QCOMPARE(valueOf(requisites, 1036), boxValue);
        }
    }

    // The reason of a re-registration (1101) and the reasons of a change (1205) belong to the report of a
    // change: a storage ready for its first registration takes neither, a registered one needs the reason.
    void reasonCodeAgreesWithTheStorage_data()
    {
        QTest::addColumn<int>("fnPhase");
        QTest::addColumn<int>("reason");
        QTest::addColumn<quint32>("changeReasons");
        QTest::addColumn<QString>("message");
        const QString fresh = QStringLiteral(
            "ККТ еще не зарегистрирована: код причины перерегистрации (1101) и коды причин изменения сведений "
            "(1205) передаются только при перерегистрации, выберите \"Первичная регистрация\"");
        QTest::newRow("fresh, first registration") << 1 << 0 << 0u << "";
        QTest::newRow("fresh, new OFD") << 1 << 2 << 0x02u << fresh;
        QTest::newRow("fresh, new FN") << 1 << 1 << 0u << fresh;
        QTest::newRow("registered, new OFD") << 3 << 2 << 0x02u << "";
        QTest::newRow("registered, first registration")
            << 3 << 0 << 0u << "ККТ уже зарегистрирована: выберите причину перерегистрации (1101)";
        // With fnPhase 0, the row named after a storage not read, a re-registration passes.
        QTest::newRow("storage not read") << 0 << 2 << 0x02u << "";
    }

    void reasonCodeAgreesWithTheStorage()
    {
        QFETCH(int, fnPhase);
        QFETCH(int, reason);
        QFETCH(quint32, changeReasons);
        QFETCH(QString, message);
        FrRegistrationForm form = validForm();
        form.fnPhase = fnPhase;
        form.reasonCode = reason;
        form.changeReasons = changeReasons;
        QCOMPARE(form.validate(), message);
        const QList<FrRequisite> requisites = form.requisites();
        QCOMPARE(requisites.isEmpty(), !message.isEmpty());
        if (message.isEmpty())
            QCOMPARE(tags(requisites).contains(1101), reason > 0);
    }

    void changeReasonsDerived_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<quint32>("bits");
        // Each row changes one field between before and after and expects exactly this bit set. An
        // unchanged form gives 0.
        QTest::newRow("nothing") << "" << 0u;
        QTest::newRow("OFD") << "ofd" << 0x02u;
        QTest::newRow("user name") << "userName" << 0x04u;
        QTest::newRow("place") << "place" << 0x08u;
        QTest::newRow("into autonomous mode") << "autonomous" << 0x20u;
        QTest::newRow("tax systems") << "taxSystems" << 0x80u;
        QTest::newRow("becomes an agent") << "agentKinds" << 0x10000u;
        // Moving from one agent kind to another gives 0x80000000, while becoming an agent from
        // none gives 0x10000.
        QTest::newRow("agent of another kind") << "otherAgent" << 0x80000000u;
        QTest::newRow("out of automatic mode") << "automat" << 0x200u;
        QTest::newRow("another automat") << "boxNumber" << 0x100u;
        QTest::newRow("starts gambling") << "gambling" << 0x40000u;
        QTest::newRow("starts lotteries") << "lottery" << 0x100000u;
        // A new e-mail also maps to 0x80000000.
        QTest::newRow("e-mail") << "senderEmail" << 0x80000000u;
    }

    void changeReasonsDerived()
    {
        QFETCH(QString, field);
        QFETCH(quint32, bits);
        FrRegistrationForm before = validForm();
        // Only in this row does before already have an agent kind, so the change is from one kind
        // to another.
        if (field == "otherAgent")
            before.agentKinds = 0x04;
        // after starts as a copy, so only the field set below differs.
        FrRegistrationForm after = before;
        if (field == "ofd")
            after.ofdInn = QStringLiteral("7709364346");
        else if (field == "userName")
            after.userName += QStringLiteral(" 2");
        else if (field == "place")
            after.place += QStringLiteral(" 2");
        else if (field == "autonomous")
            after.autonomous = true;
        else if (field == "taxSystems")
            after.taxSystems |= FrRegistrationForm::TaxPatent;
        else if (field == "agentKinds")
            after.agentKinds = 0x04;
        else if (field == "otherAgent")
            after.agentKinds = 0x08;
        else if (field == "automat")
            after.automat = false;
        else if (field == "boxNumber")
            after.boxNumber = QStringLiteral("A2");
        else if (field == "gambling")
            after.gambling = true;
        else if (field == "lottery")
            after.lottery = true;
        else if (field == "senderEmail")
            after.senderEmail = QStringLiteral("a@b.ru");
        QCOMPARE(after.changesFrom(before), bits);
    }

    void readBackFillsWhatWasSent()
    {
        FrRegistrationForm sent = validForm();
        // Sets more than validForm() does, so the read-back also covers tax systems, agent kinds,
        // service, lottery, web site and e-mail.
        sent.taxSystems = FrRegistrationForm::TaxSimple | FrRegistrationForm::TaxPatent;
        sent.agentKinds = 0x41;
        sent.service = true;
        sent.lottery = true;
        sent.fnsWebSite = QStringLiteral("www.nalog.gov.ru");
        sent.senderEmail = QStringLiteral("shop@example.org");
        FrRegistrationForm read;
        // Copied up front, because the JSON comparison and the registration number check both need
        // the same factory number.
        read.factoryNumber = sent.factoryNumber;
        for (const FrRequisite &r : sent.requisites()) {
            // Only tags listed by readBackTags() are applied, and apply() must accept each of
            // them.
            if (FrRegistrationForm::readBackTags().contains(r.tag()))
                QVERIFY(read.apply(r));
        }
        // The OFD INN is not among the tags read back: the screen takes it from the OFD chosen by name.
        read.ofdInn = sent.ofdInn;
        // Records can come back padded, as the INN does ("7707083893  " in the order test), so
        // padding is trimmed before comparing.
        read.userInn = read.userInn.trimmed();
        read.boxNumber = read.boxNumber.trimmed();
        // Comparing the JSON compares every field toJson() writes.
        QCOMPARE(read.toJson(), sent.toJson());
        QCOMPARE(read.validate(), QString());
    }

    void tagReadAnswers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("tag");
        QTest::addColumn<QByteArray>("value");
        // Each row gives a raw answer and the tag and value parseAnswer() must return.
        QTest::newRow("text") << QByteArray::fromHex("550001a3040300414243") << 1187 << QByteArray("ABC");
        QTest::newRow("registered empty") << QByteArray::fromHex("5500015d040000") << 1117 << QByteArray();
        QTest::newRow("length beyond the bytes") << QByteArray::fromHex("550001a304050041") << 1187 << QByteArray();
        // Answers that cannot be used give tag 0 and an empty value. A length beyond the bytes
        // keeps the tag but gives no value.
        QTest::newRow("error code") << QByteArray::fromHex("55da01a3040100") << 0 << QByteArray();
        QTest::newRow("no record marker") << QByteArray::fromHex("550000a3040100") << 0 << QByteArray();
        QTest::newRow("too short") << QByteArray::fromHex("550001") << 0 << QByteArray();
    }

    void tagReadAnswers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, tag);
        QFETCH(QByteArray, value);
        const FrRequisite record = FrTagReader::parseAnswer(answer);
        QCOMPARE(int(record.tag()), tag);
        QCOMPARE(record.value(), value);
    }

    void jsonRefusesWhatItCannotRead()
    {
        QString error;
        // One object with five faults: a number where text is due, 256 for taxSystems, text for a
        // flag, a fraction for an integer, and an "inn" key.
        FrRegistrationForm::fromJson(QJsonDocument::fromJson(R"({"userInn": 7707083893, "taxSystems": 256,
            "autonomous": "yes", "reasonCode": 1.5, "inn": "1"})")
                                         .object(),
                                     &error);
        // Every key must be named, so parsing does not stop at the first fault.
        QVERIFY2(error.contains("\"userInn\""), qPrintable(error));
        QVERIFY2(error.contains("\"taxSystems\""), qPrintable(error));
        QVERIFY2(error.contains("\"autonomous\""), qPrintable(error));
        QVERIFY2(error.contains("\"reasonCode\""), qPrintable(error));
        QVERIFY2(error.contains("\"inn\""), qPrintable(error));
    }

    void unsentDocuments_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<quint32>("count");
        QTest::addColumn<QDateTime>("oldest");
        const QByteArray three = QByteArray::fromHex("5500"
                                                     "03000000"
                                                     "07010000"
                                                     "180305"
                                                     "0e1e");
        QTest::newRow("three waiting") << three << true << 3u << QDateTime(QDate(2024, 3, 5), QTime(14, 30));
        QTest::newRow("none waiting") << QByteArray::fromHex("5500"
                                                             "00000000"
                                                             "00000000"
                                                             "0000000000")
                                      << true << 0u << QDateTime();
        // The full answer is 15 bytes, and 14 bytes, one short, make it invalid.
        QTest::newRow("short answer") << three.left(14) << false << 0u << QDateTime();
        // The same body with another second byte is not valid, and reports 0 with a null time.
        QTest::newRow("error code") << QByteArray::fromHex("55d4"
                                                           "03000000"
                                                           "07010000"
                                                           "180305"
                                                           "0e1e")
                                    << false << 0u << QDateTime();
    }

    void unsentDocuments()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, valid);
        QFETCH(quint32, count);
        QFETCH(QDateTime, oldest);
        // The raw answer is parsed in the constructor.
        const FnUnsentDocuments unsent(answer);
        QCOMPARE(unsent.isValid(), valid);
        QCOMPARE(unsent.count(), count);
        QCOMPARE(unsent.oldest(), oldest);
        if (count > 0) {
            // 263 is the oldest document's number in the three-document answer.
            QCOMPARE(unsent.oldestNumber(), 263u);
            // 30 days after the oldest document is not yet overdue; 31 days is.
            QVERIFY(!unsent.isOverdue(oldest.addDays(30)));
            QVERIFY(unsent.isOverdue(oldest.addDays(31)));
        } else {
            // With nothing waiting, nothing is overdue, whatever the time.
            QVERIFY(!unsent.isOverdue(QDateTime::currentDateTime()));
        }
    }
};

// QCoreApplication is enough, since no test here needs a screen or a connection.
QTEST_GUILESS_MAIN(TestFrRegistrationForm)
#include "tst_frregistrationform.moc"
