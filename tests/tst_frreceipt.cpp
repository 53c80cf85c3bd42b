/*
 * Tests the receipt model built before anything is printed: fixed-point money arithmetic,
 * commissions, INN checks, the tag-length-value requisites of receipts, positions, agents and
 * corrections, the check against the register's registration data, the JSON receipt import and the
 * providers catalogue. Most tests build an FrReceipt, FrReceiptPosition or FrCorrectionData by
 * hand and compare the tags, the nested tags or the exact bytes of the requisites it yields, or
 * the exact text of a refusal. Each requisites call fills an output list and an error string and
 * returns whether it succeeded; tests reuse one list across calls, and the exact tag comparisons
 * show that each call replaces its contents. JSON rows give only the start of an expected error,
 * the path of the key.
 */
#include "src/protocol/fixnumber.h"
#include "src/protocol/frcommandparams.h"
#include "src/protocol/frfieldcodec.h"
#include "src/protocol/frinn.h"
#include "src/protocol/frreceipt.h"
#include "src/ui/providersloader.h"

#include <QJsonDocument>
#include <QMap>
#include <QRegularExpression>
#include <QTest>

// Lets QList<FrRequisite> serve as a test column in registeredModes_data.
Q_DECLARE_METATYPE(FrRequisite)

namespace {

// Tags of the top-level requisites in order, so a whole list can be compared at once.
QList<quint16> tags(const QList<FrRequisite> &requisites)
{
    QList<quint16> out;
    for (const FrRequisite &r : requisites)
        out << r.tag();
    return out;
}

// The tags of the records nested in a composite requisite's value.
QList<quint16> nestedTags(const FrRequisite &composite)
{
    QList<quint16> out;
    const QByteArray value = composite.value();
    int at = 0;
    // Each nested record is a two-byte little-endian tag, a two-byte little-endian length and that
    // many value bytes: bytes 3D 04 02 00 followed by two value bytes give tag 1085 and move at
    // from 0 to 6. The loop stops once fewer than four bytes remain.
    while (at + 4 <= value.size()) {
        out << quint16(quint8(value.at(at)) | quint8(value.at(at + 1)) << 8);
        at += 4 + (quint8(value.at(at + 2)) | quint8(value.at(at + 3)) << 8);
    }
    return out;
}

// A position with every agent and supplier field filled, so any agent kind finds what it needs;
// both INNs are valid rows of inn_data, the operator's with ten digits and the supplier's with
// twelve. The price is 500.00.
FrReceiptPosition agentPosition(int kind)
{
    FrReceiptPosition p;
    p.name = QStringLiteral("Пополнение счета");
    p.price = FixNumber(100, qint64(50000));
    p.agentKind = kind;
    p.agent.payAgentPhone = QStringLiteral("+79001112233");
    p.agent.payOperatorName = QStringLiteral("Оператор");
    p.agent.payOperatorPhone = QStringLiteral("+74951234567");
    p.agent.payOperatorAddress = QStringLiteral("Москва");
    p.agent.payOperatorInn = QStringLiteral("7707083893");
    p.agent.payAgentOperation = QStringLiteral("Перевод");
    p.agent.payReceiverPhone = QStringLiteral("+79004445566");
    p.supplier.name = QStringLiteral("Поставщик");
    p.supplier.phone = QStringLiteral("+74950000000");
    p.supplier.inn = QStringLiteral("500100732259");
    // One supplier parameter as name, caption and value; its caption and value become the 3005
    // record that positionRequisites checks.
    p.supplier.parameters = {{QStringLiteral("account"), QStringLiteral("Лицевой счет"), QStringLiteral("0012345678")}};
    return p;
}

} // namespace

class TestFrReceipt : public QObject
{
    Q_OBJECT

private slots:
    void multiplied_data()
    {
        QTest::addColumn<FixNumber>("a");
        QTest::addColumn<FixNumber>("b");
        // rm is the multiplier of the product, and divisor divides the product after the
        // multiplication.
        QTest::addColumn<int>("rm");
        QTest::addColumn<int>("divisor");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("raw");
        // price x quantity is exact at the joint multiplier
        QTest::newRow("price x quantity")
            << FixNumber(100, qint64(4550)) << FixNumber(1000, qint64(2500)) << 100000 << 1 << true << qint64(11375000);
        // 10 % of 100.00 x 2
        QTest::newRow("percent") << FixNumber(100000, qint64(20000000)) << FixNumber(100, qint64(1000)) << 100 << 100
                                 << true << qint64(2000);
        // 10 % of 33.35 is 3.335: a half rounds away from zero
        QTest::newRow("half up") << FixNumber(100, qint64(3335)) << FixNumber(100, qint64(1000)) << 100 << 100 << true
                                 << qint64(334);
        // 3.334 is below the half, so it becomes 3.33.
        QTest::newRow("below half") << FixNumber(100, qint64(3334)) << FixNumber(100, qint64(1000)) << 100 << 100
                                    << true << qint64(333);
        // Rounding is symmetric: -3.335 goes to -3.34.
        QTest::newRow("negative half") << FixNumber(100, qint64(-3335)) << FixNumber(100, qint64(1000)) << 100 << 100
                                       << true << qint64(-334);
        // Multiplier 0 holds a plain integer: 7 x 1.50 is 10.50, which is 1050 at multiplier 100.
        QTest::newRow("integer multiplier 0")
            << FixNumber(0, qint64(7)) << FixNumber(100, qint64(150)) << 100 << 1 << true << qint64(1050);
        // The largest qint64 times 1000 overflows: the call reports failure and returns raw 0.
        QTest::newRow("overflow") << FixNumber(100, std::numeric_limits<qint64>::max()) << FixNumber(100, qint64(1000))
                                  << 100 << 1 << false << qint64(0);
        // A divisor of 0 fails the same way.
        QTest::newRow("divisor 0") << FixNumber(100, qint64(100)) << FixNumber(100, qint64(100)) << 100 << 0 << false
                                   << qint64(0);
    }

    void multiplied()
    {
        QFETCH(FixNumber, a);
        QFETCH(FixNumber, b);
        QFETCH(int, rm);
        QFETCH(int, divisor);
        QFETCH(bool, ok);
        QFETCH(qint64, raw);
        // done starts at the opposite of the expected value, so the comparison proves that the
        // call wrote it.
        bool done = !ok;
        const FixNumber product = a.multiplied(b, quint32(rm), divisor, &done);
        QCOMPARE(done, ok);
        QCOMPARE(product.rawValue(), raw);
        // The product carries the requested multiplier even when the call fails.
        QCOMPARE(product.rm(), quint32(rm));
    }

    void commission_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("commission");
        QTest::addColumn<int>("kind");
        QTest::addColumn<qint64>("raw");
        QTest::newRow("10 % of 100.00 x 2") << "100.00"
                                            << "2"
                                            << "10" << 0 << qint64(2000);
        // Kind 0 is a percent of price times quantity; kind 1 is a sum in roubles taken once
        // whatever the quantity, so 5.00 with quantity 2 stays 5.00.
        QTest::newRow("5 roubles") << "100.00"
                                   << "2"
                                   << "5.00" << 1 << qint64(500);
        // 99.99 x 0.333 is 33.29667; 7.5 % of it is 2.49725, which rounds to 2.50.
        QTest::newRow("percent of a fractional quantity") << "99.99"
                                                          << "0.333"
                                                          << "7.5" << 0 << qint64(250);
        // A commission of 0 gives a zero amount.
        QTest::newRow("none") << "100.00"
                              << "1"
                              << "0" << 0 << qint64(0);
    }

    void commission()
    {
        QFETCH(QString, price);
        QFETCH(QString, quantity);
        QFETCH(QString, commission);
        QFETCH(int, kind);
        QFETCH(qint64, raw);
        FrReceiptPosition p;
        // Strings parse at the multipliers the position uses: 100 for money, 1000 for quantity.
        p.price = FixNumber(100, price);
        p.quantity = FixNumber(1000, quantity);
        p.commission = FixNumber(100, commission);
        p.commissionKind = kind;
        QCOMPARE(p.commissionAmount(), FixNumber(100, raw));
    }

    // Two positions with commission 10 % at 100.00 x 2 and 5.00 roubles make a commission position of 25.00,
    // which sends a payment method of its own (paid in full) and payment subject 11.
    void commissionPosition()
    {
        FrReceipt receipt;
        FrReceiptPosition a;
        a.price = FixNumber(100, qint64(10000));
        a.quantity = FixNumber(1000, qint64(2000));
        a.commission = FixNumber(100, qint64(1000));
        FrReceiptPosition b = a;
        b.commission = FixNumber(100, qint64(500));
        b.commissionKind = FrReceiptPosition::CommissionRoubles;
        receipt.positions = {a, b};
        // Sums each position's commissionAmount: 2000 from the percent and 500 from the roubles.
        const FixNumber total = receipt.commissionTotal();
        QCOMPARE(total.rawValue(), qint64(2500));
        // Built from the total alone, with a fixed printed name.
        const FrReceiptPosition commission = FrReceiptPosition::commissionPosition(total);
        QCOMPARE(commission.printedName(), QStringLiteral("Комиссия"));
        const FrCommandStep step = commission.step();
        QVERIFY(step.params.isOk());
        QCOMPARE(step.cmdCode, quint8(0xE6));
        // flags, name (64), price 25.00 in 6 bytes
        QCOMPARE(step.params.data().mid(65, 6).toHex(), QByteArray("000000002500"));
        const QList<FrRequisite> requisites = FrReceiptPosition::commissionRequisites();
        QCOMPARE(tags(requisites), (QList<quint16>{1214, 1212}));
        QCOMPARE(requisites.at(0).value(), QByteArray(1, char(4)));
        QCOMPARE(requisites.at(1).value(), QByteArray(1, char(11)));
    }

    void inn_data()
    {
        QTest::addColumn<QString>("inn");
        QTest::addColumn<bool>("valid");
        QTest::newRow("organisation") << "7707083893" << true;
        QTest::newRow("person") << "500100732259" << true;
        // Changing only the last digit of a valid ten-digit INN breaks its check digit.
        QTest::newRow("organisation, wrong check digit") << "7707083894" << false;
        // Twelve-digit INNs carry two check digits, and each one is checked separately.
        QTest::newRow("person, wrong first check digit") << "500100732269" << false;
        QTest::newRow("person, wrong second check digit") << "500100732258" << false;
        // Only lengths 10 and 12 are accepted.
        QTest::newRow("11 digits") << "77070838930" << false;
        QTest::newRow("letters") << "77070838A3" << false;
        QTest::newRow("blank inside") << "7707 83893" << false;
        // An empty string is refused rather than taken as absent.
        QTest::newRow("empty") << "" << false;
        // Check digits right, but there is no region 00.
        QTest::newRow("region 00") << "0012345673" << false;
    }

    void inn()
    {
        QFETCH(QString, inn);
        QFETCH(bool, valid);
        QCOMPARE(FrInn::isValid(inn), valid);
        // error() is empty exactly when isValid is true.
        QCOMPARE(FrInn::error(inn).isEmpty(), valid);
    }

    void receiptRequisites_data()
    {
        QTest::addColumn<QString>("contact");
        QTest::addColumn<QString>("additional");
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("userValue");
        QTest::addColumn<QList<quint16>>("expected");
        // With nothing but taxSystem 4 set, only 1055 goes out.
        QTest::newRow("tax system only") << ""
                                         << ""
                                         << ""
                                         << "" << QList<quint16>{1055};
        // A user requisite that has a name but no value is dropped rather than refused.
        QTest::newRow("user requisite without a value") << ""
                                                        << ""
                                                        << "Склад"
                                                        << "" << QList<quint16>{1055};
        // The contact becomes 1008, the additional text 1192, and the user requisite the composite
        // 1084 with parts 1085 and 1086.
        QTest::newRow("everything") << "+79001234567"
                                    << "БСО"
                                    << "Склад"
                                    << "3" << QList<quint16>{1055, 1008, 1192, 1084};
    }

    void receiptRequisites()
    {
        QFETCH(QString, contact);
        QFETCH(QString, additional);
        QFETCH(QString, userName);
        QFETCH(QString, userValue);
        QFETCH(QList<quint16>, expected);
        FrReceipt receipt;
        receipt.taxSystem = 4;
        receipt.buyerContact = contact;
        receipt.additional = additional;
        receipt.userRequisiteName = userName;
        receipt.userRequisiteValue = userValue;
        QList<FrRequisite> out;
        QString error;
        QVERIFY2(receipt.requisites(&out, &error), qPrintable(error));
        QCOMPARE(tags(out), expected);
        // The tax-system record comes first, with the same bytes in every row, whatever else is
        // set.
        QCOMPARE(out.first().record().toHex(), QByteArray("0001001f04010004"));
        if (expected.contains(1084))
            QCOMPARE(nestedTags(out.last()), (QList<quint16>{1085, 1086}));
    }

    void positionRequisites_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<quint16>>("expected");
        QTest::addColumn<QList<quint16>>("agentParts");
        // Without an agent a position still sends 1214 and 1212, and 1197 because a unit is set.
        QTest::newRow("no agent") << 0 << QList<quint16>{1214, 1212, 1197} << QList<quint16>{};
        // Every agent kind adds 1222, the agent composite 1223, the supplier composite 1224, the
        // supplier INN 1226 and 3005 from the supplier parameters; only the parts of 1223 differ
        // by kind.
        QTest::newRow("bank payment agent") << 1 << QList<quint16>{1214, 1212, 1222, 1223, 1224, 1226, 1197, 3005}
                                            << QList<quint16>{1073, 1026, 1075, 1005, 1016, 1044};
        // The payment agent's 1223 keeps only 1073 and 1074, although the operator fields are
        // filled too.
        QTest::newRow("payment agent") << 4 << QList<quint16>{1214, 1212, 1222, 1223, 1224, 1226, 1197, 3005}
                                       << QList<quint16>{1073, 1074};
        // An attorney's 1223 keeps only 1073.
        QTest::newRow("attorney") << 16 << QList<quint16>{1214, 1212, 1222, 1223, 1224, 1226, 1197, 3005}
                                  << QList<quint16>{1073};
    }

    void positionRequisites()
    {
        QFETCH(int, kind);
        QFETCH(QList<quint16>, expected);
        QFETCH(QList<quint16>, agentParts);
        FrReceiptPosition p = agentPosition(kind);
        p.unit = QStringLiteral("шт.");
        QList<FrRequisite> out;
        QString error;
        QVERIFY2(p.requisites(&out, &error), qPrintable(error));
        QCOMPARE(tags(out), expected);
        if (kind == 0)
            return;
        // out.at(3) is 1223; out.at(4) is 1224, whose parts are the supplier's name 1225 and phone
        // 1171.
        QCOMPARE(nestedTags(out.at(3)), agentParts);
        QCOMPARE(nestedTags(out.at(4)), (QList<quint16>{1225, 1171}));
        // The register's own lines: caption, tab, value.
        QCOMPARE(out.at(7).value(), FrFieldCodec::cp866(QStringLiteral("Лицевой счет"), 255).data() + "\t0012345678");
    }

    // Every value is checked against its tag before anything goes into a requisite: INNs by their check digits
    // (and never all zeros), texts by their own length in the format and the register's code page, and what the
    // agent's kind requires is refused when empty instead of going out as an empty record.
    void positionRefusals_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("error");
        // The kinds the rows use are taken from FrAgentData rather than written as numbers.
        const int bank = int(FrAgentData::BankPayAgent);
        const int pay = int(FrAgentData::PayAgent);
        // Each message is the field's caption, its tag in brackets, a colon and the reason, and is
        // compared whole.
        QTest::newRow("supplier INN checksum") << bank << "supplierInn"
                                               << "500100732258"
                                               << "ИНН поставщика (1226): неверное контрольное число ИНН";
        QTest::newRow("supplier INN letters") << bank << "supplierInn"
                                              << "50010073225X"
                                              << "ИНН поставщика (1226): ИНН должен состоять из 10 или 12 цифр";
        QTest::newRow("supplier INN of zeros") << bank << "supplierInn"
                                               << "0000000000"
                                               << "ИНН поставщика (1226): ИНН из одних нулей недопустим";
        QTest::newRow("supplier INN of region 00") << bank << "supplierInn"
                                                   << "0012345673"
                                                   << "ИНН поставщика (1226): ИНН с кодом региона 00 недопустим";
        // Blanks are not taken as empty here: three of them fail the digit rule instead.
        QTest::newRow("supplier INN of blanks") << bank << "supplierInn"
                                                << "   "
                                                << "ИНН поставщика (1226): ИНН должен состоять из 10 или 12 цифр";
        // A unit of one blank counts as not filled, and so does a supplier name of one blank.
        QTest::newRow("unit of a blank") << bank << "unit"
                                         << " "
                                         << "Единица измерения предмета расчета (1197): не заполнено";
        QTest::newRow("supplier name of a blank") << bank << "supplierName"
                                                  << " "
                                                  << "Наименование поставщика (1225): не заполнено";
        // For an attorney a missing supplier INN is refused.
        QTest::newRow("supplier INN missing") << int(FrAgentData::Attorney) << "supplierInn"
                                              << ""
                                              << "ИНН поставщика (1226): не заполнено";
        QTest::newRow("operator INN") << bank << "operatorInn"
                                      << "123"
                                      << "ИНН оператора перевода (1016): ИНН должен состоять из 10 или 12 цифр";
        QTest::newRow("operator INN missing") << bank << "operatorInn"
                                              << ""
                                              << "ИНН оператора перевода (1016): не заполнено";
        // A bank payment agent needs the operator's name; the message names the agent kind.
        QTest::newRow("operator name missing") << bank << "operatorName"
                                               << ""
                                               << "Наименование оператора перевода (1026): обязателен для агента "
                                                  "«Банк пл агент»";
        // A payment agent needs the receiver's phone and the supplier's phone.
        QTest::newRow("receiver phone missing") << pay << "receiverPhone"
                                                << ""
                                                << "Телефон оператора по приему платежей (1074): обязателен для "
                                                   "агента «пл агент»";
        QTest::newRow("supplier phone missing") << pay << "supplierPhone"
                                                << ""
                                                << "Телефон поставщика (1171): обязателен для агента «пл агент»";
        // Phones allow at most 19 characters; the message gives the limit and the count entered.
        QTest::newRow("agent phone 20") << pay << "agentPhone" << QString(20, '7')
                                        << "Телефон платежного агента (1073): не более 19 символов (введено 20)";
        QTest::newRow("supplier phone 20") << pay << "supplierPhone" << QString(20, '7')
                                           << "Телефон поставщика (1171): не более 19 символов (введено 20)";
        QTest::newRow("operation 25") << bank << "operation" << QString(25, 'x')
                                      << "Операция платежного агента (1044): не более 24 символов (введено 25)";
        QTest::newRow("operator name 65") << bank << "operatorName" << QString(65, 'x')
                                          << "Наименование оператора перевода (1026): не более 64 символов "
                                             "(введено 65)";
        QTest::newRow("unit 17") << bank << "unit" << QString(17, 'x')
                                 << "Единица измерения предмета расчета (1197): не более 16 символов (введено 17)";
        QTest::newRow("additional 65") << bank << "additional" << QString(65, 'x')
                                       << "Дополнительный реквизит предмета расчета (1191): не более 64 символов "
                                          "(введено 65)";
        // A character with no CP866 form is refused, and the message quotes it.
        QTest::newRow("character outside CP866") << bank << "additional"
                                                 << "€"
                                                 << "Дополнительный реквизит предмета расчета (1191): Символ «€» "
                                                    "нельзя записать в ККТ";
    }

    void positionRefusals()
    {
        QFETCH(int, kind);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, error);
        FrReceiptPosition p = agentPosition(kind);
        // Without a unit the full agent position is still accepted, which the next call proves
        // before one field changes.
        p.unit.clear();
        QList<FrRequisite> out;
        QString why;
        QVERIFY2(p.requisites(&out, &why), qPrintable(why));
        // Pointers into p let each row change exactly one field, looked up by the row's field
        // name.
        QMap<QString, QString *> fields{{"supplierInn", &p.supplier.inn},
                                        {"supplierPhone", &p.supplier.phone},
                                        {"supplierName", &p.supplier.name},
                                        {"operatorInn", &p.agent.payOperatorInn},
                                        {"operatorName", &p.agent.payOperatorName},
                                        {"operation", &p.agent.payAgentOperation},
                                        {"receiverPhone", &p.agent.payReceiverPhone},
                                        {"agentPhone", &p.agent.payAgentPhone},
                                        {"unit", &p.unit},
                                        {"additional", &p.additional}};
        *fields.value(field) = value;
        // The same position now fails with exactly the row's message.
        QVERIFY(!p.requisites(&out, &why));
        QCOMPARE(why, error);
    }

    // A conforming agent's position reaches the register byte for byte: INNs padded to 12 characters, the
    // structures of the parts given, and nothing empty.
    void agentRecordsByteForByte()
    {
        FrReceiptPosition p = agentPosition(FrAgentData::PayAgent);
        // A ten-digit supplier INN, to show the padding to twelve characters in 1226.
        p.supplier.inn = QStringLiteral("7707083893");
        // With the name and parameters cleared and no unit, 1224 carries only the phone, and
        // neither 3005 nor 1197 is sent.
        p.supplier.name.clear();
        p.supplier.parameters.clear();
        QList<FrRequisite> out;
        QString error;
        QVERIFY2(p.requisites(&out, &error), qPrintable(error));
        QCOMPARE(tags(out), (QList<quint16>{1214, 1212, 1222, 1223, 1224, 1226}));
        // 1223: 1073 "+79001112233", 1074 "+79004445566"
        QCOMPARE(out.at(3).record().toHex(), QByteArray("000100c7042000"
                                                        "31040c002b3739303031313132323333"
                                                        "32040c002b3739303034343435353636"));
        // 1224: 1171 only, the name being empty
        QCOMPARE(out.at(4).record().toHex(), QByteArray("000100c8041000"
                                                        "93040c002b3734393530303030303030"));
        // Two spaces pad the ten digits to twelve characters.
        QCOMPARE(out.at(5).record(), QByteArray::fromHex("000100ca040c00") + "7707083893  ");

        // An attorney with nothing but the supplier's INN sends no empty structure.
        FrReceiptPosition attorney;
        attorney.agentKind = FrAgentData::Attorney;
        attorney.supplier.inn = QStringLiteral("500100732259");
        QVERIFY2(attorney.requisites(&out, &error), qPrintable(error));
        // Only the INN is given, so 1223 and 1224 are left out rather than sent empty.
        QCOMPARE(tags(out), (QList<quint16>{1214, 1212, 1222, 1226}));
        // Twelve digits need no padding.
        QCOMPARE(out.last().value(), QByteArray("500100732259"));

        // The transfer operator's INN is padded like the supplier's.
        FrReceiptPosition bank = agentPosition(FrAgentData::BankPayAgent);
        QVERIFY2(bank.requisites(&out, &error), qPrintable(error));
        // The operator INN record inside 1223 holds the same padded twelve-character form of the
        // ten-digit INN.
        QVERIFY(out.at(3).value().contains(QByteArray::fromHex("f8030c00") + "7707083893  "));
    }

    void printedName()
    {
        FrReceiptPosition p = agentPosition(FrAgentData::PayAgent);
        // With no name, the printed name is built from the agent kind and the agent's phone.
        p.name.clear();
        const QString name = p.printedName();
        QVERIFY2(name.startsWith(QStringLiteral("Оплата Платежный агент[телефон:+79001112233]")), qPrintable(name));
        // It never exceeds the name field of the position command.
        QVERIFY(name.size() <= FrCommandParams::positionNameBytes);
        const FrCommandStep step = p.step();
        QVERIFY(step.params.isOk());
        // The name starts at byte 1 of the parameters, after the flags byte, in CP866.
        QCOMPARE(step.params.data().mid(1, 6), FrFieldCodec::cp866(QStringLiteral("Оплата"), 6).data());
    }

    void agentTexts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("kindText");
        QTest::addColumn<bool>("operatorPart");
        QTest::newRow("none") << 0 << "не задано" << false;
        // Several kind bits are listed together, separated by a comma; the operator part appears
        // because the bank bit 1 is set.
        QTest::newRow("bank agent and attorney") << (1 | 16) << "Банк пл агент, повер" << true;
        // Kind 4 alone has no operator part in its summary, even though the operator fields are
        // filled.
        QTest::newRow("payment agent only") << 4 << "пл агент" << false;
    }

    void agentTexts()
    {
        QFETCH(int, kind);
        QFETCH(QString, kindText);
        QFETCH(bool, operatorPart);
        QCOMPARE(FrAgentData::kindText(kind), kindText);
        const QString summary = agentPosition(kind).agent.summary(kind);
        QCOMPARE(summary.contains(QStringLiteral("Оператор перевода[")), operatorPart);
        // The summary equals the unset text only for kind 0.
        QCOMPARE(summary == QStringLiteral("не задано"), kind == 0);
    }

    void correction_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("docNumber");
        QTest::addColumn<QString>("sum");
        QTest::addColumn<QString>("check");
        // Type 1 needs the number of the basis document.
        QTest::newRow("by prescription without a document number") << 1 << "Предписание"
                                                                   << ""
                                                                   << "10.00"
                                                                   << "Введите номер документа основания для коррекции";
        QTest::newRow("by prescription without a basis") << 1 << ""
                                                         << "15"
                                                         << "10.00"
                                                         << "Введите основание для коррекции";
        // A zero sum is refused even with basis and number given.
        QTest::newRow("zero sum") << 0 << "Акт"
                                  << "1"
                                  << "0"
                                  << "Введите корректную сумму коррекции";
        // The basis is mandatory whatever the correction's type.
        QTest::newRow("own initiative without a basis") << 0 << ""
                                                        << ""
                                                        << "10.00"
                                                        << "Введите основание для коррекции";
        // Type 0 needs the number as well; the row before shows that with both missing, the basis
        // is reported first.
        QTest::newRow("own initiative without a document number") << 0 << "Акт"
                                                                  << ""
                                                                  << "10.00"
                                                                  << "Введите номер документа основания для коррекции";
        // An empty text means check accepts the data.
        QTest::newRow("own initiative") << 0 << "Акт"
                                        << "1"
                                        << "10.00"
                                        << "";
    }

    // The basis document's date (1178): not unset (1970), not before correction receipts existed, not after
    // today.
    void correctionDate_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("the epoch") << QDate(1970, 1, 1) << false;
        QTest::newRow("the day before correction receipts") << QDate(2016, 7, 14) << false;
        QTest::newRow("their first day") << QDate(2016, 7, 15) << true;
        // "Today" is the date passed to check, not the clock's, so the rows stay fixed whatever
        // day the test runs.
        QTest::newRow("today") << QDate(2026, 12, 13) << true;
        // One day past it is refused.
        QTest::newRow("tomorrow") << QDate(2026, 12, 14) << false;
        // An invalid QDate is refused, like the epoch.
        QTest::newRow("unset") << QDate() << false;
    }

    void correctionDate()
    {
        QFETCH(QDate, date);
        QFETCH(bool, accepted);
        FrCorrectionData c;
        c.reasonName = QStringLiteral("Акт");
        c.reasonDocNumber = QStringLiteral("1");
        c.reasonDate = date;
        c.sum = FixNumber(100, qint64(1000));
        // The reference date is an argument, so here the accepted range ends on 13.12.2026.
        const QString check = c.check(QDate(2026, 12, 13));
        QCOMPARE(check.isEmpty(), accepted);
        // Every refusal gives the same message, naming both ends of the range.
        if (!accepted)
            QCOMPARE(check, QStringLiteral("Дата документа основания для коррекции (1178): дата должна быть не раньше "
                                           "15.07.2016 и не позже 13.12.2026"));
    }

    void correction()
    {
        QFETCH(int, type);
        QFETCH(QString, reason);
        QFETCH(QString, docNumber);
        QFETCH(QString, sum);
        QFETCH(QString, check);
        FrCorrectionData c;
        c.type = type;
        c.reasonName = reason;
        c.reasonDocNumber = docNumber;
        // A date inside the range, so each row passes or fails only on the field it varies.
        c.reasonDate = QDate(2026, 12, 1);
        c.sum = FixNumber(100, sum);
        // check returns the first problem's text, or an empty string when there is none.
        QCOMPARE(c.check(QDate(2026, 12, 13)), check);
    }

    // The basis is a composite of name, the document's date (midnight UTC, 32-bit little-endian) and number.
    void correctionRequisites()
    {
        FrCorrectionData c;
        c.type = 1;
        c.reasonName = QStringLiteral("Предписание");
        c.reasonDate = QDate(2026, 12, 1);
        c.reasonDocNumber = QStringLiteral("15");
        QList<FrRequisite> out;
        QString error;
        // The first argument is the tax system, sent as 1055 before the correction's own records.
        QVERIFY2(c.requisites(2, &out, &error), qPrintable(error));
        // 1174 is the composite basis whose parts are checked next.
        QCOMPARE(tags(out), (QList<quint16>{1055, 1173, 1174}));
        QCOMPARE(nestedTags(out.last()), (QList<quint16>{1177, 1178, 1179}));
        // 2026-12-01T00:00:00Z is 0x6B0E0E00
        QVERIFY2(out.last().value().contains(QByteArray::fromHex("9a040400000e0e6b")),
                 out.last().value().toHex().constData());

        // A correction receipt keeps the buyer's contact and the additional requisites it was given, byte for
        // byte, after its tax system.
        FrReceipt receipt;
        receipt.kind = FrReceipt::IncomeCorrection;
        receipt.taxSystem = 2;
        receipt.correction = c;
        receipt.buyerContact = QStringLiteral("+79001234567");
        receipt.additional = QStringLiteral("БСО");
        receipt.userRequisiteName = QStringLiteral("Склад");
        receipt.userRequisiteValue = QStringLiteral("3");
        // out still holds the previous result; the exact list below shows that the call replaced
        // it.
        QVERIFY2(receipt.correctionRequisites(&out, &error), qPrintable(error));
        // The receipt's requisites come first, in the order receiptRequisites shows, then the
        // correction's.
        QCOMPARE(tags(out), (QList<quint16>{1055, 1008, 1192, 1084, 1173, 1174}));
        QCOMPARE(out.at(1).record(), QByteArray::fromHex("000100f0030c00") + QByteArray("+79001234567"));
        QCOMPARE(nestedTags(out.at(3)), (QList<quint16>{1085, 1086}));
    }

    // A receipt agrees with what the register was registered for (1062, 1057, read back before it is opened),
    // or is refused naming the field.
    void registeredModes_data()
    {
        QTest::addColumn<QList<FrRequisite>>("registration");
        QTest::addColumn<int>("taxSystem");
        QTest::addColumn<int>("agentKind");
        QTest::addColumn<QString>("error");
        // 1062 = 3 registers tax systems 1 and 2; 1057 = 0x11 registers agent kinds 1 and 16.
        const QList<FrRequisite> agent{FrRequisite(1062, QByteArray(1, '\x03')),
                                       FrRequisite(1057, QByteArray(1, '\x11'))};
        // An empty 1057 value reads as no agent kind registered, shown as 0 in the message.
        const QList<FrRequisite> noAgent{FrRequisite(1062, QByteArray(1, '\x03')), FrRequisite(1057, QByteArray())};
        // 2 lies within the mask 3.
        QTest::newRow("registered tax system, no agent") << agent << 2 << 0 << "";
        // 0x11 is exactly what was registered.
        QTest::newRow("registered agent kinds") << agent << 1 << 0x11 << "";
        // 4 lies outside the mask 3, and the message quotes the registered value.
        QTest::newRow("tax system not registered")
            << agent << 4 << 0
            << "Применяемая система налогообложения (1055): система налогообложения 4 не входит в "
               "указанные при регистрации ККТ (Системы налогообложения (1062) = 3)";
        // 0x05 asks for kinds 1 and 4; only the unregistered bit 4 is named, and positions are
        // counted from 1.
        QTest::newRow("agent kind not registered")
            << agent << 1 << 0x05
            << "Позиция 1: Признак агента по предмету расчета (1222): признаки агента 4 (пл агент) не указаны при "
               "регистрации ККТ (Признак агента (1057) = 17)";
        QTest::newRow("registered as no agent") << noAgent << 1 << 0x40
                                                << "Позиция 1: Признак агента по предмету расчета (1222): признаки "
                                                   "агента 64 (агент) не указаны при регистрации ККТ (Признак агента "
                                                   "(1057) = 0)";
        // Without 1062 the records are refused by fromRecords already, and the receipt is never
        // checked.
        QTest::newRow("tax systems not read")
            << QList<FrRequisite>{FrRequisite(1057, QByteArray(1, '\x01'))} << 1 << 0
            << "Системы налогообложения (1062): не прочитан из данных регистрации ККТ";
    }

    void registeredModes()
    {
        QFETCH(QList<FrRequisite>, registration);
        QFETCH(int, taxSystem);
        QFETCH(int, agentKind);
        QFETCH(QString, error);
        FrRegisteredModes modes;
        QString why;
        // A failed fromRecords ends the row with its message; otherwise receiptError must give the
        // row's error, empty meaning accepted.
        if (!FrRegisteredModes::fromRecords(registration, &modes, &why)) {
            QCOMPARE(why, error);
            return;
        }
        FrReceipt receipt;
        receipt.taxSystem = taxSystem;
        // agentPosition(0) has no agent but keeps the supplier fields filled, and the first row
        // still accepts it.
        FrReceiptPosition position = agentPosition(agentKind);
        receipt.positions = {position};
        QCOMPARE(modes.receiptError(receipt), error);
    }

    void json_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("error");
        // One valid position reused by most rows, so each row varies only what it tests.
        const QByteArray position = R"({"name": "Хлеб", "price": "45.50", "quantity": "2"})";
        // Only kind and positions are needed for a sale.
        QTest::newRow("minimal receipt") << QByteArray(R"({"kind": 1, "positions": [)" + position + "]}") << "";
        QTest::newRow("full receipt") << QByteArray(
                                             R"({"kind": 1, "taxSystem": 2, "requisites": {"1008": "+79001234567"},
                 "userRequisite": {"name": "Склад", "value": "3"}, "closeSum": "100", "closePayType": 2,
                 "positions": [{"name": "", "price": "10.00", "agentKind": 4,
                                "agent": {"payAgentPhone": "+79001112233", "payReceiverPhone": "+79001112234"},
                                "supplier": {"name": "S", "inn": "7707083893", "phone": "+74950000000",
                                             "parameters": [{"name": "a", "label": "Счет", "value": "1"}]},
                                "commission": "10", "commissionKind": 0, "paymentSubject": 10}],
                 "payments": [{"type": 1, "amount": "91.00"}]})")
                                      << "";
        // A correction receipt needs no positions.
        QTest::newRow("correction") << QByteArray(R"({"kind": 7, "correction": {"type": 1, "reasonName": "П",
                 "reasonDate": "2026-12-01", "reasonDocNumber": "15", "sum": "10.00"}})")
                                    << "";
        QTest::newRow("no kind") << QByteArray(R"({"positions": [)" + position + "]}") << "kind: missing";
        // Kind 3 is refused; rows give only the start of the message, the key's path.
        QTest::newRow("kind 3") << QByteArray(R"({"kind": 3, "positions": [)" + position + "]}") << "kind: ";
        // A misspelt key is refused rather than ignored.
        QTest::newRow("unknown key") << QByteArray(R"({"kind": 1, "postions": []})") << "postions: unknown key";
        // Money takes at most two decimals and must be written as a string.
        QTest::newRow("three decimals of money")
            << QByteArray(R"({"kind": 1, "positions": [{"price": "45.555"}]})") << "positions[0].price: ";
        QTest::newRow("amount as a number")
            << QByteArray(R"({"kind": 1, "positions": [{"price": 45.5}]})") << "positions[0].price: ";
        // A sale without positions is refused.
        QTest::newRow("no positions") << QByteArray(R"({"kind": 1})") << "positions: ";
        // Errors from a position's own checks carry its index, here 1 after the valid position 0.
        QTest::newRow("bad supplier INN")
            << QByteArray(R"({"kind": 1, "positions": [)" + position +
                          R"(, {"price": "1", "agentKind": 16, "supplier": {"inn": "7707083894"}}]})")
            << "positions[1]: ИНН поставщика (1226): ";
        // A zero payment is refused, and so is payment type 6.
        QTest::newRow("zero payment") << QByteArray(R"({"kind": 1, "positions": [)" + position +
                                                    R"(], "payments": [{"type": 1, "amount": "0"}]})")
                                      << "payments[0].amount: ";
        QTest::newRow("payment type 6") << QByteArray(R"({"kind": 1, "positions": [)" + position +
                                                      R"(], "payments": [{"type": 6, "amount": "1"}]})")
                                        << "payments[0].type: ";
        // A correction kind without its correction object is refused, and so is one that has
        // positions.
        QTest::newRow("correction without its fields") << QByteArray(R"({"kind": 9})") << "correction: ";
        QTest::newRow("correction with positions")
            << QByteArray(R"({"kind": 9, "positions": [)" + position + R"(], "correction": {"sum": "1"}})")
            << "positions: ";
        QTest::newRow("prescription without a number")
            << QByteArray(R"({"kind": 7, "correction": {"type": 1, "reasonName": "П", "sum": "1"}})")
            << "correction: Введите номер документа основания для коррекции";
        // Every key reaches the register or refuses the file.
        QTest::newRow("supplier without agentKind")
            << QByteArray(R"({"kind": 1, "positions": [{"price": "1", "supplier": {"inn": "7707083894"}}]})")
            << "positions[0].supplier: only with a non-zero agentKind";
        // Agent data needs a non-zero agentKind, as supplier data does.
        QTest::newRow("agent without agentKind")
            << QByteArray(R"({"kind": 1, "positions": [{"price": "1", "agent": {"payAgentPhone": "1"}}]})")
            << "positions[0].agent: only with a non-zero agentKind";
        // Operator fields belong only to bank payment agents; a payment agent that has one is
        // refused rather than sending it.
        QTest::newRow("operator of a payment agent")
            << QByteArray(R"({"kind": 1, "positions": [{"price": "1", "agentKind": 4,
                "agent": {"payAgentPhone": "1", "payReceiverPhone": "2", "payOperatorName": "O"},
                "supplier": {"inn": "7707083893", "phone": "3"}}]})")
            << "positions[0].agent.payOperatorName: only for bank payment agents";
        QTest::newRow("receiver phone of an attorney")
            << QByteArray(R"({"kind": 1, "positions": [{"price": "1", "agentKind": 16,
                "agent": {"payReceiverPhone": "2"}, "supplier": {"inn": "7707083893"}}]})")
            << "positions[0].agent.payReceiverPhone: only for payment agents";
        QTest::newRow("supplier without INN")
            << QByteArray(R"({"kind": 1, "positions": [{"price": "1", "agentKind": 16, "supplier": {"name": "S"}}]})")
            << "positions[0]: ИНН поставщика (1226): не заполнено";
        // A commissionKind without a commission is refused.
        QTest::newRow("commission kind without commission")
            << QByteArray(R"({"kind": 1, "positions": [{"price": "1", "commissionKind": 1}]})")
            << "positions[0].commissionKind: ";
        QTest::newRow("user requisite without value")
            << QByteArray(R"({"kind": 1, "userRequisite": {"name": "Склад"}, "positions": [)" + position + "]}")
            << "userRequisite: ";
        // 60 letters plus "@b.ru" make 65 characters, one over the limit.
        QTest::newRow("buyer contact over 64")
            << QByteArray(R"({"kind": 1, "requisites": {"1008": ")" + QByteArray(60, 'a') +
                          R"(@b.ru"}, "positions": [)" + position + "]}")
            << "requisites: Телефон или электронный адрес покупателя (1008): не более 64 символов (введено 65)";
        QTest::newRow("buyer contact no phone nor e-mail")
            << QByteArray(R"({"kind": 1, "requisites": {"1008": "кому угодно"}, "positions": [)" + position + "]}")
            << "requisites: Телефон или электронный адрес покупателя (1008): нужен номер телефона";
        QTest::newRow("buyer contact of blanks")
            << QByteArray(R"({"kind": 1, "requisites": {"1008": "   "}, "positions": [)" + position + "]}")
            << "requisites: Телефон или электронный адрес покупателя (1008): не заполнено";
        // Payment subject 19 is accepted, 20 refused.
        QTest::newRow("payment subject 19 of the amended 1.05")
            << QByteArray(R"({"kind": 1, "positions": [{"price": "1", "paymentSubject": 19}]})") << "";
        QTest::newRow("payment subject 20")
            << QByteArray(R"({"kind": 1, "positions": [{"price": "1", "paymentSubject": 20}]})")
            << "positions[0].paymentSubject: ";
        // Twelve zeros are accepted as a supplier INN, while ten zeros are refused.
        QTest::newRow("foreign supplier's INN of twelve zeros")
            << QByteArray(R"({"kind": 1, "positions": [{"price": "1", "agentKind": 16,
                "supplier": {"inn": "000000000000"}}]})")
            << "";
        QTest::newRow("supplier INN of ten zeros")
            << QByteArray(R"({"kind": 1, "positions": [{"price": "1", "agentKind": 16,
                "supplier": {"inn": "0000000000"}}]})")
            << "positions[0]: ИНН поставщика (1226): ИНН из одних нулей недопустим";
        QTest::newRow("receipt requisite over 16")
            << QByteArray(R"({"kind": 1, "requisites": {"1192": ")" + QByteArray(17, 'a') + R"("}, "positions": [)" +
                          position + "]}")
            << "requisites: Дополнительный реквизит чека (БСО) (1192): не более 16 символов";
        QTest::newRow("correction without a basis")
            << QByteArray(R"({"kind": 7, "correction": {"type": 0, "sum": "1"}})")
            << "correction: Введите основание для коррекции";
        // A correction without reasonDate fails on the date, like correctionDate's unset row.
        QTest::newRow("correction without a date")
            << QByteArray(R"({"kind": 7, "correction": {"reasonName": "Акт", "reasonDocNumber": "1", "sum": "1"}})")
            << "correction: Дата документа основания для коррекции (1178): дата должна быть не раньше";
        QTest::newRow("correction dated 1970")
            << QByteArray(R"({"kind": 7, "correction": {"reasonName": "Акт", "reasonDate": "1970-01-01",
                "reasonDocNumber": "1", "sum": "1"}})")
            << "correction: Дата документа основания для коррекции (1178): дата должна быть не раньше";
        // A correction keeps the buyer's contact and the requisites, as correctionRequisites shows
        // byte for byte.
        QTest::newRow("correction with the buyer's contact and requisites")
            << QByteArray(R"({"kind": 7, "requisites": {"1008": "buyer@example.org", "1192": "БСО"},
                "userRequisite": {"name": "Склад", "value": "3"}, "correction": {"reasonName": "Акт",
                "reasonDate": "2026-12-01", "reasonDocNumber": "1", "sum": "1"}})")
            << "";
        QTest::newRow("correction with a buyer's contact in words")
            << QByteArray(R"({"kind": 7, "requisites": {"1008": "кому угодно"}, "correction": {"reasonName": "Акт",
                "reasonDate": "2026-12-01", "reasonDocNumber": "1", "sum": "1"}})")
            << "correction: Телефон или электронный адрес покупателя (1008): нужен номер телефона";
        QTest::newRow("correction document number over 32")
            << QByteArray(R"({"kind": 7, "correction": {"reasonName": "Акт", "reasonDate": "2026-12-01",
                "reasonDocNumber": ")" +
                          QByteArray(33, '1') + R"(", "sum": "1"}})")
            << "correction: Номер документа основания для коррекции (1179): не более 32 символов";
        // closeSum is refused on a correction.
        QTest::newRow("correction with a close sum")
            << QByteArray(R"({"kind": 7, "closeSum": "1", "correction": {"reasonName": "Акт",
                "reasonDate": "2026-12-01", "reasonDocNumber": "1", "sum": "1"}})")
            << "closeSum: ";
        // 65 characters overflow the name field.
        QTest::newRow("name over its field")
            << QByteArray("{\"kind\": 1, \"positions\": [{\"price\": \"1\", \"name\": \"" + QByteArray(65, 'x') +
                          "\"}]}")
            << "positions[0]: Наименование: ";
    }

    void json()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, error);
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
        // Every row must be a valid JSON object; only fromJson may refuse it.
        QVERIFY2(document.isObject(), qPrintable(parseError.errorString()));
        FrReceipt receipt;
        QString why;
        const bool ok = FrReceipt::fromJson(document.object(), &receipt, &why);
        // Accepted exactly when the row expects no error; a refusal's text must begin with the
        // row's prefix.
        QVERIFY2(ok == error.isEmpty(), qPrintable(why));
        if (!ok)
            QVERIFY2(why.startsWith(error), qPrintable(why));
    }

    void jsonValues()
    {
        FrReceipt receipt;
        QString why;
        const QByteArray json = R"({"kind": 4, "taxSystem": 32, "positions": [{"price": "45.5", "quantity": "0.125",
            "section": 2, "fiscalNumber": 3}], "payments": [{"type": 2, "amount": "5.69"}]})";
        QVERIFY2(FrReceipt::fromJson(QJsonDocument::fromJson(json).object(), &receipt, &why), qPrintable(why));
        QCOMPARE(receipt.kind, 4);
        QCOMPARE(receipt.taxSystem, 32);
        // "45.5" parses to 4550 at multiplier 100 and "0.125" to 125 at multiplier 1000; fewer
        // decimals than the multiplier allows are accepted.
        QCOMPARE(receipt.positions.first().price, FixNumber(100, qint64(4550)));
        QCOMPARE(receipt.positions.first().quantity, FixNumber(1000, qint64(125)));
        QCOMPARE(receipt.positions.first().section, quint8(2));
        QCOMPARE(receipt.payments.first().amount.rawValue(), qint64(569));
        QCOMPARE(receipt.payments.first().type, 2);
        // The help text for the format is not empty.
        QVERIFY(!FrReceipt::jsonHelp().isEmpty());
    }

    void providers()
    {
        // Text that is not JSON gives an empty list.
        QVERIFY(ProvidersLoader::parse("{not json").isEmpty());
        // A top-level object instead of an array gives an empty list too.
        QVERIFY(ProvidersLoader::parse(R"({"id": 1})").isEmpty());
        // The element 5 is not an object and is skipped, and the key extra does not stop the
        // parse, so one provider comes back.
        const QList<Provider> parsed = ProvidersLoader::parse(
            R"([{"id": 7, "name": "N", "groupId": 2, "groupName": "G", "extra": 1,
                 "parameters": [{"name": "p", "label": "L", "checkLabel": "C", "mask": "999", "regExp": "^\\d{3}$"}]},
                5])");
        QCOMPARE(parsed.size(), 1);
        QCOMPARE(parsed.first().id, 7);
        QCOMPARE(parsed.first().groupName, QStringLiteral("G"));
        // The JSON escape leaves a single backslash, matching the C++ literal.
        QCOMPARE(parsed.first().parameters.first().regExp, QStringLiteral("^\\d{3}$"));

        // The shipped catalogue: several suppliers, every pattern a valid expression.
        const QList<Provider> shipped = ProvidersLoader::getProviders();
        // The catalogue returned by getProviders must hold at least three providers, each with a
        // name, and every parameter's pattern must compile as a QRegularExpression.
        QVERIFY(shipped.size() >= 3);
        for (const Provider &provider : shipped) {
            QVERIFY(!provider.name.isEmpty());
            for (const ProviderParameter &parameter : provider.parameters)
                QVERIFY2(QRegularExpression(parameter.regExp).isValid(), qPrintable(parameter.regExp));
        }
    }
};

QTEST_MAIN(TestFrReceipt)
#include "tst_frreceipt.moc"
