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
    FrRegistrationForm f;
    f.userInn = QStringLiteral("7707083893");
    f.userName = QStringLiteral("ООО Ромашка");
    f.address = QStringLiteral("г. Москва, ул. Ленина, 1");
    f.place = QStringLiteral("Торговый зал");
    f.boxNumber = QStringLiteral("A1");
    f.registrationNumber = QStringLiteral("0000000001001988");
    f.ofdInn = QStringLiteral("7704211201");
    f.ofdName = QStringLiteral("Общество с ограниченной ответственностью Такском");
    f.factoryNumber = 10020030;
    return f;
}

QList<quint16> tags(const QList<FrRequisite> &requisites)
{
    QList<quint16> out;
    for (const FrRequisite &r : requisites)
        out << r.tag();
    return out;
}

QByteArray valueOf(const QList<FrRequisite> &requisites, quint16 tag)
{
    for (const FrRequisite &r : requisites) {
        if (r.tag() == tag)
            return r.value();
    }
    return "<absent>";
}
} // namespace

class TestFrRegistrationForm : public QObject
{
    Q_OBJECT

private slots:
    void innCheck_data()
    {
        QTest::addColumn<QString>("inn");
        QTest::addColumn<bool>("valid");
        QTest::newRow("10 digits") << "7707083893" << true;
        QTest::newRow("10 digits, an OFD's") << "7841465198" << true;
        QTest::newRow("10 digits, wrong check digit") << "7707083894" << false;
        QTest::newRow("12 digits") << "500100732259" << true;
        QTest::newRow("12 digits, wrong last digit") << "500100732258" << false;
        QTest::newRow("12 digits, wrong eleventh digit") << "500100732269" << false;
        // 'B' counts as 18 when characters are taken as their code minus 48: 11 more than the 7 it replaces.
        QTest::newRow("letter keeping the weighted sum") << "B707083893" << false;
        QTest::newRow("sign") << "+707083893" << false;
        QTest::newRow("11 digits") << "77070838930" << false;
        QTest::newRow("empty") << "" << false;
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
        QTest::newRow("eight digits") << "12345678" << true;
        QTest::newRow("leading zeros") << "00000001" << true;
        QTest::newRow("seven digits") << "1234567" << false;
        QTest::newRow("nine digits") << "123456789" << false;
        QTest::newRow("all zeros") << "00000000" << false;
        QTest::newRow("sign") << "+1234567" << false;
        QTest::newRow("blank") << " 1234567" << false;
    }

    void factoryNumberCheck()
    {
        QFETCH(QString, number);
        QFETCH(bool, valid);
        QCOMPARE(FrRegistrationForm::factoryNumberValid(number), valid);
    }

    void crcIsCcittFalse() { QCOMPARE(FrRegistrationForm::crc16("123456789"), quint16(0x29B1)); }

    void registrationNumberCheck_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("inn");
        QTest::addColumn<quint32>("factory");
        QTest::addColumn<bool>("valid");
        QTest::newRow("16 characters") << "0000000001001988"
                                       << "7707083893" << 10020030u << true;
        QTest::newRow("another factory number") << "0000000001001988"
                                                << "7707083893" << 10020031u << false;
        QTest::newRow("another INN") << "0000000001001988"
                                     << "7704211201" << 10020030u << false;
        QTest::newRow("12-digit INN") << "0000000001041679"
                                      << "500100732259" << 10020030u << true;
        QTest::newRow("12 characters padded with four zeros") << "000012015627"
                                                              << "7707083893" << 12345678u << true;
        QTest::newRow("8 characters padded") << "12015627"
                                             << "7707083893" << 12345678u << true;
        QTest::newRow("17 characters") << "00000000001001988"
                                       << "7707083893" << 10020030u << false;
        QTest::newRow("check part not a number") << "00000000010019x8"
                                                 << "7707083893" << 10020030u << false;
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
        QTest::newRow("user name empty") << "userName"
                                         << ""
                                         << "Имя пользователя не должно превышать 255 символов";
        QTest::newRow("user name 256 bytes")
            << "userName" << long256 << "Имя пользователя не должно превышать 255 символов";
        QTest::newRow("user name 255 bytes") << "userName" << long255 << "";
        QTest::newRow("user name not in CP866") << "userName"
                                                << "ООО «Ромашка»"
                                                << "Наименование пользователя: Символ ««» нельзя записать в ККТ";
        QTest::newRow("box number 21") << "boxNumber" << QString(21, 'x')
                                       << "Длина номера автомата не может превышать 20 символов";
        QTest::newRow("box number 20") << "boxNumber" << QString(20, 'x') << "";
        QTest::newRow("address 256 bytes") << "address" << long256 << "Длина адреса не может превышать 255 символов";
        QTest::newRow("place missing") << "place"
                                       << " "
                                       << "Не заполнено поле \"Место установки автомата\"";
        QTest::newRow("place 256 bytes") << "place" << long256
                                         << "Длина поля \"Место установки автомата\" не может превышать 255 символов";
        QTest::newRow("OFD name missing") << "ofdName"
                                          << ""
                                          << "Не заполнено поле \"Наименование ОФД\"";
        QTest::newRow("e-mail 256 bytes") << "senderEmail" << QString(256, 'a')
                                          << "Длина поля \"Email отправителя чека\" не может превышать 255 символов";
    }

    void validationStopsAtTheFirstFault()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        QJsonObject json = validForm().toJson();
        json.insert(field, value);
        QString error;
        FrRegistrationForm form = FrRegistrationForm::fromJson(json, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        form.factoryNumber = 10020030;
        QCOMPARE(form.validate(), message);
    }

    void autonomousModeNeedsNoOfd()
    {
        FrRegistrationForm form = validForm();
        form.autonomous = true;
        form.ofdInn = QStringLiteral("123");
        form.ofdName.clear();
        QCOMPARE(form.validate(), QString());
        const QList<FrRequisite> requisites = form.requisites();
        QVERIFY(!tags(requisites).contains(1017));
        QVERIFY(!tags(requisites).contains(1046));
        QCOMPARE(valueOf(requisites, 1002), QByteArray(1, '\x01'));
    }

    void requisitesInTheRegistersOrder_data()
    {
        QTest::addColumn<int>("reason");
        QTest::addColumn<QList<quint16>>("tail");
        QTest::newRow("first registration") << 0 << QList<quint16>{1126};
        QTest::newRow("new FN") << 1 << QList<quint16>{1126, 1101};
        QTest::newRow("new OFD") << 2 << QList<quint16>{1126, 1101, 1205};
        QTest::newRow("new settings") << 4 << QList<quint16>{1126, 1101, 1205};
    }

    void requisitesInTheRegistersOrder()
    {
        QFETCH(int, reason);
        QFETCH(QList<quint16>, tail);
        FrRegistrationForm form = validForm();
        form.reasonCode = reason;
        const QList<FrRequisite> requisites = form.requisites();
        const QList<quint16> head{1009, 1018, 1048, 1036, 1017, 1046, 1062, 1057, 1002,
                                  1109, 1056, 1037, 1187, 1060, 1117, 1110, 1108, 1193};
        QCOMPARE(tags(requisites), head + tail);
        if (reason >= 1)
            QCOMPARE(valueOf(requisites, 1101), QByteArray(1, char(reason)));
        if (reason >= 2)
            QCOMPARE(valueOf(requisites, 1205), QByteArray(4, '\0'));
        // A 10-digit INN takes 12 characters; the automat number is padded to 20.
        QCOMPARE(valueOf(requisites, 1018), QByteArray("7707083893  "));
        QCOMPARE(valueOf(requisites, 1017), QByteArray("7704211201  "));
        QCOMPARE(valueOf(requisites, 1036), QByteArray("A1                  "));
        QCOMPARE(valueOf(requisites, 1048), QByteArray("\x8E\x8E\x8E \x90\xAE\xAC\xA0\xE8\xAA\xA0"));
    }

    void readBackFillsWhatWasSent()
    {
        FrRegistrationForm sent = validForm();
        sent.taxSystems = FrRegistrationForm::TaxSimple | FrRegistrationForm::TaxPatent;
        sent.agentKinds = 0x41;
        sent.service = true;
        sent.lottery = true;
        sent.fnsWebSite = QStringLiteral("www.nalog.gov.ru");
        sent.senderEmail = QStringLiteral("shop@example.org");
        FrRegistrationForm read;
        read.factoryNumber = sent.factoryNumber;
        for (const FrRequisite &r : sent.requisites()) {
            if (FrRegistrationForm::readBackTags().contains(r.tag()))
                QVERIFY(read.apply(r));
        }
        // The OFD INN is not among the tags read back: the screen takes it from the OFD chosen by name.
        read.ofdInn = sent.ofdInn;
        read.userInn = read.userInn.trimmed();
        read.boxNumber = read.boxNumber.trimmed();
        QCOMPARE(read.toJson(), sent.toJson());
        QCOMPARE(read.validate(), QString());
    }

    void tagReadAnswers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("tag");
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("text") << QByteArray::fromHex("550001a3040300414243") << 1187 << QByteArray("ABC");
        QTest::newRow("registered empty") << QByteArray::fromHex("5500015d040000") << 1117 << QByteArray();
        QTest::newRow("length beyond the bytes") << QByteArray::fromHex("550001a304050041") << 1187 << QByteArray();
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
        FrRegistrationForm::fromJson(QJsonDocument::fromJson(R"({"userInn": 7707083893, "taxSystems": 256,
            "autonomous": "yes", "reasonCode": 1.5, "inn": "1"})")
                                         .object(),
                                     &error);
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
        QTest::newRow("short answer") << three.left(14) << false << 0u << QDateTime();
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
        const FnUnsentDocuments unsent(answer);
        QCOMPARE(unsent.isValid(), valid);
        QCOMPARE(unsent.count(), count);
        QCOMPARE(unsent.oldest(), oldest);
        if (count > 0) {
            QCOMPARE(unsent.oldestNumber(), 263u);
            QVERIFY(!unsent.isOverdue(oldest.addDays(30)));
            QVERIFY(unsent.isOverdue(oldest.addDays(31)));
        } else {
            QVERIFY(!unsent.isOverdue(QDateTime::currentDateTime()));
        }
    }
};

QTEST_GUILESS_MAIN(TestFrRegistrationForm)
#include "tst_frregistrationform.moc"
