// The fiscal data format's requisites as the program encodes them: each tag's own length, its padding, never
// an empty record, structures of their own parts only, and the variable-length number.
#include "src/protocol/fiscaltags.h"
#include "src/protocol/frfieldcodec.h"

#include <QTest>

#include <functional>

using Encode = std::function<bool(FrRequisite *, QString *)>;
// Registers the encoder type so it can serve as a column of the data-driven encode test.
Q_DECLARE_METATYPE(Encode)

namespace {

// Wraps a text encoding in a callable, so each row's encoding runs inside encode() with that
// test's own output and error variables.
Encode text(quint16 tag, const QString &value)
{
    return [=](FrRequisite *out, QString *error) {
        return FiscalTags::text(tag, value, out, error);
    };
}

// Builds a ready requisite to serve as one part of a structure.
FrRequisite part(quint16 tag, const QByteArray &value)
{
    return FrRequisite(tag, value);
}

} // namespace

class TestFiscalTags : public QObject
{
    Q_OBJECT

private slots:
    // Each tag at its limit goes out byte for byte; one character more is refused, naming the field and the
    // limit. The limits are the format's (1.05), never more than one record holds.
    void textLimits_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("name");
        const struct
        {
            int tag;
            int limit;
            const char *name;
        } rows[] = {
            {1117, 64, "Адрес электронной почты отправителя чека"},
            {1192, 16, "Дополнительный реквизит чека (БСО)"},
            {1197, 16, "Единица измерения предмета расчета"},
            {1191, 64, "Дополнительный реквизит предмета расчета"},
            {1073, 19, "Телефон платежного агента"},
            {1074, 19, "Телефон оператора по приему платежей"},
            {1075, 19, "Телефон оператора перевода"},
            {1171, 19, "Телефон поставщика"},
            {1026, 64, "Наименование оператора перевода"},
            {1044, 24, "Операция платежного агента"},
            {1085, 64, "Наименование дополнительного реквизита пользователя"},
            {1179, 32, "Номер документа основания для коррекции"},
            {1037, 20, "Регистрационный номер ККТ"},
            // The format allows 256; the record's length byte, 255.
            {1048, 255, "Наименование пользователя"},
            {1187, 255, "Место расчетов"},
            {1009, 255, "Адрес расчетов"},
        };
        // Rows are named by tag number so a failure points straight at the tag.
        for (const auto &row : rows)
            QTest::newRow(qPrintable(QString::number(row.tag))) << row.tag << row.limit << QString::fromUtf8(row.name);
    }

    void textLimits()
    {
        QFETCH(int, tag);
        QFETCH(int, limit);
        QFETCH(QString, name);
        FrRequisite out;
        QString error;
        // A text of exactly the limit, all '7', must be accepted; if it is not, the error text is
        // shown.
        QVERIFY2(FiscalTags::text(quint16(tag), QString(limit, QLatin1Char('7')), &out, &error), qPrintable(error));
        // The record is the prefix 000100, then the tag low byte first, the length as one byte
        // followed by a zero byte, then one byte per character; for tag 1117 at 64 that is 0x5D,
        // 0x04, 64, 0, then 64 bytes of '7'.
        QCOMPARE(out.record(), QByteArray::fromHex("000100") + char(tag & 0xFF) + char(tag >> 8) + char(limit) + '\0' +
                                   QByteArray(limit, '7'));
        // One character over the limit is refused, and the message reports both the limit and the
        // count entered.
        QVERIFY(!FiscalTags::text(quint16(tag), QString(limit + 1, QLatin1Char('7')), &out, &error));
        QCOMPARE(
            error,
            QStringLiteral("%1 (%2): не более %3 символов (введено %4)").arg(name).arg(tag).arg(limit).arg(limit + 1));
    }

    void encode_data()
    {
        QTest::addColumn<Encode>("encode");
        QTest::addColumn<QByteArray>("value"); // empty: refused
        QTest::addColumn<QString>("error");
        // INNs of ten digits are written as twelve characters, like 1018 and 1017.
        for (quint16 tag : {1016, 1017, 1018, 1226})
            QTest::newRow(qPrintable(QStringLiteral("INN %1 padded").arg(tag)))
                << text(tag, "7707083893") << QByteArray("7707083893  ") << "";
        // A twelve-digit INN already has the full width and gets no padding.
        QTest::newRow("12-digit INN as it is") << text(1226, "500100732259") << QByteArray("500100732259") << "";
        // The automat's number goes as typed; the registration number is a string of fixed length 20.
        QTest::newRow("automat number as typed") << text(1036, "7") << QByteArray("7") << "";
        // Sixteen characters are followed by four blanks to reach 20.
        QTest::newRow("registration number to 20")
            << text(1037, "0000000001001988") << QByteArray("0000000001001988    ") << "";
        // Blanks around a text are not sent; blanks alone are no value.
        QTest::newRow("trimmed") << text(1197, " шт ") << QByteArray("\xE8\xE2") << "";
        // Blanks alone trim to nothing, so they get the same error as an empty text.
        QTest::newRow("blanks only") << text(1225, "   ") << QByteArray()
                                     << "Наименование поставщика (1225): не заполнено";
        // The buyer's contact: a subscriber number "+{digits}" or an e-mail address, nothing else.
        const QString notAContact = QStringLiteral(
            "Телефон или электронный адрес покупателя (1008): нужен номер телефона в виде +79001234567 или адрес "
            "электронной почты");
        // The phone is accepted after its outer blanks are trimmed; the e-mail goes through
        // unchanged.
        QTest::newRow("buyer's phone") << text(1008, " +79001234567 ") << QByteArray("+79001234567") << "";
        QTest::newRow("buyer's e-mail") << text(1008, "buyer@example.org") << QByteArray("buyer@example.org") << "";
        QTest::newRow("buyer's contact in words") << text(1008, "кому угодно") << QByteArray() << notAContact;
        // A leading 8 without a plus, inner blanks, or a second @ each break the contact rule and
        // get the same message.
        QTest::newRow("phone without +") << text(1008, "89001234567") << QByteArray() << notAContact;
        QTest::newRow("phone with blanks") << text(1008, "+7 900 1234567") << QByteArray() << notAContact;
        QTest::newRow("e-mail with two @") << text(1008, "a@b@c") << QByteArray() << notAContact;
        // Blanks alone report an empty value rather than a bad contact.
        QTest::newRow("buyer's contact of blanks")
            << text(1008, "   ") << QByteArray() << "Телефон или электронный адрес покупателя (1008): не заполнено";
        QTest::newRow("empty text") << text(1226, "") << QByteArray() << "ИНН поставщика (1226): не заполнено";
        // A character with no code in the register's code page is refused and named in the
        // message.
        QTest::newRow("outside the code page") << text(1192, "€") << QByteArray()
                                               << "Дополнительный реквизит чека (БСО) (1192): Символ «€» нельзя "
                                                  "записать в ККТ";
        // A control code is the reason, not the length: 1036 pads to 20, so the text is also over its limit.
        QTest::newRow("zero byte") << text(1036, QString(25, 'x') + QChar(0)) << QByteArray()
                                   << "Номер автомата (1036): Управляющий символ (код 0x00) нельзя записать в ККТ";
        // Blanks around a text are trimmed; a line break inside it stays and is refused.
        QTest::newRow("line break")
            << text(1036, "AB\n12") << QByteArray()
            << "Номер автомата (1036): Управляющий символ (код 0x0A) нельзя записать в ККТ";
        // Same bytes as the trimmed case: two Cyrillic letters become two single bytes.
        QTest::newRow("cyrillic in CP866") << text(1197, "шт") << QByteArray("\xE8\xE2") << "";
        // Tag 1057 is not a text requisite, so text() refuses it by type before looking at the
        // value.
        QTest::newRow("a number as a text")
            << text(1057, "1") << QByteArray() << "Признак агента (1057): неверный тип значения";
        // A tag missing from the dictionary is reported by its number alone, since there is no
        // name to show.
        QTest::newRow("unknown tag") << text(1999, "x") << QByteArray() << "1999: реквизит неизвестен";
        // The byte encoder writes the number as a single byte; 256 does not fit in one and is
        // refused with the value named.
        QTest::newRow("byte") << Encode([](FrRequisite *o, QString *e) { return FiscalTags::byte(1212, 13, o, e); })
                              << QByteArray(1, char(13)) << "";
        QTest::newRow("byte out of range")
            << Encode([](FrRequisite *o, QString *e) { return FiscalTags::byte(1212, 256, o, e); }) << QByteArray()
            << "Признак предмета расчета (1212): недопустимое значение 256";
        // Four bytes, low byte first: 0x80000002 goes out as 02 00 00 80.
        QTest::newRow("bit mask of 1205")
            << Encode([](FrRequisite *o, QString *e) { return FiscalTags::uint32(1205, 0x80000002u, o, e); })
            << QByteArray::fromHex("02000080") << "";
        // 2026-12-01T00:00:00Z is 0x6B0E0E00.
        QTest::newRow("date at midnight UTC")
            << Encode([](FrRequisite *o, QString *e) { return FiscalTags::unixTime(1178, QDate(2026, 12, 1), o, e); })
            << QByteArray::fromHex("000e0e6b") << "";
        // An invalid default QDate is refused instead of encoded.
        QTest::newRow("no date") << Encode([](FrRequisite *o, QString *e) {
            return FiscalTags::unixTime(1178, QDate(), o, e);
        }) << QByteArray() << "Дата документа основания для коррекции (1178): недопустимая дата";
        // The structure's value is its parts in order, each as its tag low byte first, a two-byte
        // length and the value: 1225 is 0x04C9, so the first part is c9 04, 01 00, then 'S'; 1171
        // follows the same way.
        QTest::newRow("structure of its parts") << Encode([](FrRequisite *o, QString *e) {
            return FiscalTags::structure(1224, {part(1225, "S"), part(1171, "1")}, o, e);
        })
                                                << QByteArray::fromHex("c904010053930401003"
                                                                       "1")
                                                << "";
        // A structure with no parts is refused as empty.
        QTest::newRow("empty structure") << Encode([](FrRequisite *o, QString *e) {
            return FiscalTags::structure(1223, {}, o, e);
        }) << QByteArray() << "Данные агента (1223): не заполнено";
        // An empty part is refused under the part's own tag and name, not the structure's.
        QTest::newRow("structure with an empty part") << Encode([](FrRequisite *o, QString *e) {
            return FiscalTags::structure(1224, {part(1225, "S"), part(1171, "")}, o, e);
        }) << QByteArray() << "Телефон поставщика (1171): не заполнено";
        // 1225 is accepted inside 1224 above but refused inside 1223, so membership is checked per
        // structure.
        QTest::newRow("part of another structure")
            << Encode([](FrRequisite *o, QString *e) { return FiscalTags::structure(1223, {part(1225, "S")}, o, e); })
            << QByteArray() << "Данные агента (1223): реквизит 1225 не входит в его состав";
    }

    void encode()
    {
        QFETCH(Encode, encode);
        QFETCH(QByteArray, value);
        QFETCH(QString, error);
        FrRequisite out;
        QString why;
        // The error string is compared first, so a wrong message shows up even when success and
        // failure agree.
        const bool ok = encode(&out, &why);
        QCOMPARE(why, error);
        // Success must coincide exactly with an empty expected error.
        QCOMPARE(ok, error.isEmpty());
        // Bytes are compared only on success, as hex so that a mismatch prints readably.
        if (ok)
            QCOMPARE(out.value().toHex(), value.toHex());
    }

    void varNumber_data()
    {
        QTest::addColumn<quint64>("value");
        QTest::addColumn<int>("maxBytes");
        QTest::addColumn<QByteArray>("bytes"); // empty: does not fit
        // Zero still takes one byte rather than none.
        QTest::newRow("zero") << quint64(0) << 6 << QByteArray(1, '\0');
        QTest::newRow("one byte") << quint64(255) << 6 << QByteArray::fromHex("ff");
        // 18000 is 0x4650, written low byte first as 50 46.
        QTest::newRow("two bytes") << quint64(18000) << 6 << QByteArray::fromHex("5046");
        // 5000000000 is 0x12A05F200 and needs five bytes, low byte first, with no zero bytes added
        // after them.
        QTest::newRow("beyond 32 bits") << quint64(5000000000) << 6 << QByteArray::fromHex("00f2052a01");
        QTest::newRow("six bytes") << quint64(0xFFFFFFFFFFFF) << 6 << QByteArray::fromHex("ffffffffffff");
        // 0x1000000000000 needs seven bytes, one more than the six allowed, so the result is
        // empty.
        QTest::newRow("seven bytes") << quint64(0x1000000000000) << 6 << QByteArray();
    }

    void varNumber()
    {
        QFETCH(quint64, value);
        QFETCH(int, maxBytes);
        QFETCH(QByteArray, bytes);
        QCOMPARE(FiscalTags::varNumber(value, maxBytes).toHex(), bytes.toHex());
        // The round trip back through fromVarNumber is checked only for values that fit.
        if (!bytes.isEmpty())
            QCOMPARE(FiscalTags::fromVarNumber(bytes), qint64(value));
    }

    // What the register reads back, as the user reads it.
    void display_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("shown");
        // The trailing blanks added when an INN is written are dropped for display.
        QTest::newRow("INN without its padding") << 1018 << QByteArray("7707083893  ") << "7707083893";
        QTest::newRow("text") << 1187 << FrFieldCodec::cp866(QStringLiteral("Зал"), 16).data() << "Зал";
        // A one-byte flag value is shown as a decimal number.
        QTest::newRow("flags") << 1062 << QByteArray(1, char(3)) << "3";
        // Read low byte first, 80 00 00 00 is 0x80, so 128.
        QTest::newRow("bit mask") << 1205 << QByteArray::fromHex("80000000") << "128";
        // The same five bytes as in the varNumber test read back as 5000000000.
        QTest::newRow("total") << 1020 << QByteArray::fromHex("00f2052a01") << "5000000000";
        // The four bytes of the encode case come back as an ISO timestamp in UTC.
        QTest::newRow("date") << 1178 << QByteArray::fromHex("000e0e6b") << "2026-12-01T00:00:00Z";
    }

    void display()
    {
        QFETCH(int, tag);
        QFETCH(QByteArray, value);
        QFETCH(QString, shown);
        QCOMPARE(FiscalTags::displayValue(FrRequisite(quint16(tag), value)), shown);
    }

    // Every nested tag names a structure of the dictionary as its parent.
    void nestingIsConsistent()
    {
        // Top-level tags have parent 0 and are skipped; any other must resolve to a structure, and
        // a failure names the tag.
        for (const FiscalTags::Tag &tag : FiscalTags::all()) {
            if (tag.parent == 0)
                continue;
            const FiscalTags::Tag *parent = FiscalTags::find(tag.parent);
            QVERIFY2(parent && parent->type == FiscalTags::Type::Structure, qPrintable(QString::number(tag.number)));
        }
        // The reasons of a change (1205): bits 0 to 21 and 31 of the format's table, nothing in between.
        QCOMPARE(FiscalTags::knownChangeReasonBits(), 0x803FFFFFu);
    }
};

// No widgets are involved, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestFiscalTags)
#include "tst_fiscaltags.moc"
