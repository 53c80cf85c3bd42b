// The value forms of register fields: what fits is encoded exactly, what does not is refused with a reason,
// never widened, cut or replaced.
#include "src/protocol/fixnumber.h"
#include "src/protocol/frencoded.h"
#include "src/protocol/frfieldcodec.h"

#include <QTest>

#include <functional>

using Encode = std::function<FrEncoded()>;
// Each data row stores a deferred encoder call, so the codec runs inside encode() and not while
// the table is built; declaring the metatype is what lets QTest hold a std::function in a column.
Q_DECLARE_METATYPE(Encode)

namespace {

// Rows write bytes spaced for reading; the spaces are removed before hex parsing, so "01 bb"
// becomes the two bytes 0x01 and 0xBB.
QByteArray hex(const char *spaced)
{
    return QByteArray::fromHex(QByteArray(spaced).replace(' ', ""));
}

// A money value held with multiplier 100, so raw counts hundredths: money(12345) is 123.45, and
// money(250) is 2.50.
FixNumber money(qint64 raw)
{
    return FixNumber(100, raw);
}

} // namespace

// Checks each field codec on both sides of its limits: exact bytes where the value fits, and a
// refusal with an error and no data where it does not.
class TestFrCodecs : public QObject
{
    Q_OBJECT

private slots:
    void encode_data();
    void encode();
    void ipv4_data();
    void ipv4();
    void decode_data();
    void decode();
    void joinedPartsKeepTheFirstRefusal();
    void controlCharacterRefusalNamesTheCode();
};

void TestFrCodecs::encode_data()
{
    QTest::addColumn<Encode>("encode");
    // Empty with `refused` set: the value must be refused.
    QTest::addColumn<QByteArray>("bytes");
    // True only for rows whose encoder must refuse; such rows expect empty bytes.
    QTest::addColumn<bool>("refused");

    // An empty byte string here still means success, as in the row for bcdDigits of 0.
    auto fits = [](const char *name, Encode e, const char *bytes) {
        QTest::newRow(name) << e << hex(bytes) << false;
    };
    // A refused row expects no data at all, so a partly encoded result would fail the comparison
    // in encode().
    auto refused = [](const char *name, Encode e) {
        QTest::newRow(name) << e << QByteArray() << true;
    };

    // bcd pads to exactly the given width at two digits a byte, so one byte holds 0..99 and 100
    // needs a third digit.
    fits(
        "bcd 0 in one byte", [] { return FrFieldCodec::bcd(0, 1); }, "00");
    fits(
        "bcd 99 in one byte", [] { return FrFieldCodec::bcd(99, 1); }, "99");
    // The year 2100 went out as two bytes and the register stored 2001.
    refused("bcd 100 in one byte", [] { return FrFieldCodec::bcd(100, 1); });
    fits(
        "bcd padded to four bytes", [] { return FrFieldCodec::bcd(1234, 4); }, "00 00 12 34");
    fits(
        "bcd 9999 in two bytes", [] { return FrFieldCodec::bcd(9999, 2); }, "99 99");
    refused("bcd 10000 in two bytes", [] { return FrFieldCodec::bcd(10000, 2); });
    refused("bcd negative", [] { return FrFieldCodec::bcd(-1, 2); });

    // bcdDigits uses only as many bytes as the digits need, up to the width: 0 gives none, 7 gives
    // one byte, 123 gives "01 23".
    fits(
        "bcd digits of 0 is no bytes", [] { return FrFieldCodec::bcdDigits(0, 2); }, "");
    fits(
        "bcd digits of 7", [] { return FrFieldCodec::bcdDigits(7, 2); }, "07");
    fits(
        "bcd digits of 123", [] { return FrFieldCodec::bcdDigits(123, 2); }, "01 23");
    refused("bcd digits past the width", [] { return FrFieldCodec::bcdDigits(12345, 2); });
    refused("bcd digits negative", [] { return FrFieldCodec::bcdDigits(-7, 2); });

    // amount rescales the value to the given decimals, then writes it as BCD in the width: 123.45
    // at two decimals is 12345, left-padded to five bytes.
    fits(
        "money in kopecks", [] { return FrFieldCodec::amount(money(12345), 2, 5); }, "00 00 01 23 45");
    // 1.500 in thousandths rescales to 150 exactly, while 1.505 would lose its last digit, so that
    // row is refused rather than rounded.
    fits(
        "money from thousandths, exact", [] { return FrFieldCodec::amount(FixNumber(1000, qint64(1500)), 2, 5); },
        "00 00 00 01 50");
    refused("money from thousandths, a digit lost",
            [] { return FrFieldCodec::amount(FixNumber(1000, qint64(1505)), 2, 5); });
    // A quantity built with the money multiplier is still sent in thousandths, not ten times too small.
    fits(
        "quantity from hundredths", [] { return FrFieldCodec::amount(money(250), 3, 5); }, "00 00 00 25 00");
    // An integer 3 at three decimals becomes 3000.
    fits(
        "quantity from an integer", [] { return FrFieldCodec::amount(FixNumber(1, qint64(3)), 3, 5); },
        "00 00 00 30 00");
    // Five bytes hold ten digits, so 9999999999 is the largest amount that fits and the next one
    // is refused.
    fits(
        "money, the largest five bytes hold", [] { return FrFieldCodec::amount(money(9999999999), 2, 5); },
        "99 99 99 99 99");
    refused("money past five bytes", [] { return FrFieldCodec::amount(money(10000000000), 2, 5); });
    refused("negative money", [] { return FrFieldCodec::amount(money(-1), 2, 5); });
    refused("multiplier not a power of ten", [] { return FrFieldCodec::amount(FixNumber(3, qint64(3)), 2, 5); });
    // Rescaling to three decimals multiplies a value near the qint64 limit by 1000, which
    // overflows; the codec must refuse and not wrap.
    refused("rescaling overflows",
            [] { return FrFieldCodec::amount(FixNumber(1, std::numeric_limits<qint64>::max() / 10), 3, 9); });

    // Each integer codec takes an optional lower and upper bound after the value, and a value
    // outside the bounds is refused.
    fits(
        "byte 255", [] { return FrFieldCodec::byte(255); }, "ff");
    refused("byte 256", [] { return FrFieldCodec::byte(256); });
    refused("byte negative", [] { return FrFieldCodec::byte(-1); });
    refused("byte above its range", [] { return FrFieldCodec::byte(13, 1, 12); });
    // 443 is 0x01BB, so the two byte orders are the same pair of bytes, swapped.
    fits(
        "16-bit, most significant first", [] { return FrFieldCodec::be16(443); }, "01 bb");
    fits(
        "16-bit, least significant first", [] { return FrFieldCodec::le16(443); }, "bb 01");
    fits(
        "16-bit 65535", [] { return FrFieldCodec::be16(65535, 1); }, "ff ff");
    // A port of 99999 was stored as 34463.
    refused("16-bit 99999", [] { return FrFieldCodec::be16(99999, 1); });
    refused("16-bit below its range", [] { return FrFieldCodec::be16(0, 1); });
    refused("16-bit above a narrower range", [] { return FrFieldCodec::le16(60001, 100, 60000); });

    // The second argument is the largest byte count. Eight characters fill eight bytes exactly,
    // and a six-letter name in five bytes is refused rather than cut.
    fits(
        "cp866 text", [] { return FrFieldCodec::cp866(QStringLiteral("Иванов Ё"), 8); }, "88 a2 a0 ad ae a2 20 f0");
    fits(
        "cp866 empty", [] { return FrFieldCodec::cp866(QString(), 0); }, "");
    refused("cp866 one byte too long", [] { return FrFieldCodec::cp866(QStringLiteral("Иванов"), 5); });
    refused("cp866 lacks the character", [] { return FrFieldCodec::cp866(QStringLiteral("10 €"), 64); });
    refused("cp866 lacks the emoji", [] { return FrFieldCodec::cp866(QStringLiteral("a\U0001F600"), 64); });
    // A zero byte cut the printed name at "A"; line breaks and other control codes would land in a document.
    refused("cp866 zero inside", [] { return FrFieldCodec::cp866(QStringLiteral("A\u0000B"), 64); });
    // Every control code from 0x00 to 0x1F is refused, while the space and tilde next to that
    // range are accepted.
    refused("cp866 line break", [] { return FrFieldCodec::cp866(QStringLiteral("Иванов\nИ.И."), 64); });
    refused("cp866 tab", [] { return FrFieldCodec::cp866(QStringLiteral("a\tb"), 64); });
    refused("cp866 last control code", [] { return FrFieldCodec::cp866(QStringLiteral("\u001F"), 64); });
    fits(
        "cp866 space and tilde", [] { return FrFieldCodec::cp866(QStringLiteral(" ~"), 2); }, "20 7e");
}

void TestFrCodecs::encode()
{
    QFETCH(Encode, encode);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, refused);
    const FrEncoded out = encode();
    // The success flag and the empty error must always agree, whichever way the row goes.
    QCOMPARE(out.isOk(), !refused);
    QCOMPARE(out.error().isEmpty(), !refused);
    // Compared as spaced hex, so a failure prints readable bytes.
    QCOMPARE(out.data().toHex(' '), bytes.toHex(' '));
}

// Only a strict dotted quad is accepted: four plain decimal numbers 0..255 with no leading zeros,
// blanks, signs, hex prefixes or non-ASCII digits.
void TestFrCodecs::ipv4_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes"); // empty: refused
    QTest::newRow("private") << "192.168.0.1" << hex("c0 a8 00 01");
    QTest::newRow("all zeros") << "0.0.0.0" << hex("00 00 00 00");
    QTest::newRow("all ones") << "255.255.255.255" << hex("ff ff ff ff");
    QTest::newRow("number past 255") << "256.1.1.1" << QByteArray();
    QTest::newRow("three numbers") << "10.1.1" << QByteArray();
    QTest::newRow("five numbers") << "1.2.3.4.5" << QByteArray();
    QTest::newRow("leading zero") << "010.0.0.1" << QByteArray();
    QTest::newRow("blank before") << " 1.2.3.4" << QByteArray();
    QTest::newRow("newline after") << "1.2.3.4\n" << QByteArray();
    QTest::newRow("empty part") << "1..3.4" << QByteArray();
    QTest::newRow("sign") << "+1.2.3.4" << QByteArray();
    QTest::newRow("hexadecimal") << "0x1.2.3.4" << QByteArray();
    QTest::newRow("negative") << "1.2.3.-4" << QByteArray();
    QTest::newRow("other digits") << QStringLiteral("１.2.3.4") << QByteArray();
    QTest::newRow("empty") << "" << QByteArray();
}

void TestFrCodecs::ipv4()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    const FrEncoded out = FrFieldCodec::ipv4(text);
    QCOMPARE(out.isOk(), !bytes.isEmpty());
    QCOMPARE(out.data().toHex(' '), bytes.toHex(' '));
    // An accepted address must print back to the very text it came from; a refusal must quote the
    // rejected input.
    if (out.isOk())
        QCOMPARE(FrFieldCodec::ipv4Text(out.data()), text);
    else
        QVERIFY(out.error().contains(text));
}

// Each row gives what the four decoders return for the same bytes: -1 where the bytes are not
// decimal BCD, or not exactly two bytes for the 16-bit decoder, and an empty address where the
// bytes are not exactly four.
void TestFrCodecs::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("bcd");
    QTest::addColumn<int>("be16");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("text");
    QTest::newRow("nothing") << QByteArray() << qint64(0) << -1 << ""
                             << "";
    QTest::newRow("one byte") << hex("42") << qint64(42) << -1 << ""
                              << "B";
    QTest::newRow("two bytes") << hex("12 34") << qint64(1234) << 0x1234 << ""
                               << "\x12"
                                  "4";
    // The nibble 0xA is not a decimal digit, so the BCD decoder returns -1.
    QTest::newRow("not decimal") << hex("4a") << qint64(-1) << -1 << ""
                                 << "J";
    QTest::newRow("four bytes") << hex("0a 00 00 01") << qint64(-1) << -1 << "10.0.0.1"
                                << QString::fromLatin1("\n\0\0\x01", 4);
    // Trailing zero bytes are dropped from decoded text, but the zeros inside the four-byte row
    // are kept.
    QTest::newRow("text padded with zeros")
        << hex("8f a5 e2 e0 00 00") << qint64(-1) << -1 << "" << QStringLiteral("Петр");
    // Ten bytes of 0x99 are twenty nines, more than qint64 holds, so the BCD decoder returns -1;
    // as text each byte still gives one character.
    QTest::newRow("more digits than fit")
        << QByteArray(10, char(0x99)) << qint64(-1) << -1 << "" << QString(10, QChar(0x0429));
}

void TestFrCodecs::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, bcd);
    QFETCH(int, be16);
    QFETCH(QString, ip);
    QFETCH(QString, text);
    QCOMPARE(FrFieldCodec::fromBcd(bytes), bcd);
    QCOMPARE(FrFieldCodec::fromBe16(bytes), be16);
    QCOMPARE(FrFieldCodec::ipv4Text(bytes), ip);
    QCOMPARE(FrFieldCodec::fromCp866(bytes), text);
}

void TestFrCodecs::joinedPartsKeepTheFirstRefusal()
{
    // A refusal anywhere in a chain empties the joined data and keeps the first error, so the
    // later byte(300) refusal is not the one reported.
    const FrEncoded joined = FrFieldCodec::byte(1) + FrFieldCodec::bcd(100, 1) + FrFieldCodec::byte(300);
    QVERIFY(!joined.isOk());
    QVERIFY(joined.data().isEmpty());
    QCOMPARE(joined.error(), FrFieldCodec::bcd(100, 1).error());
    // Appending with += concatenates bytes in order: 01, then 00 02.
    FrEncoded built = FrFieldCodec::byte(1);
    built += FrFieldCodec::be16(2);
    QCOMPARE(built.data().toHex(' '), QByteArray("01 00 02"));
}

void TestFrCodecs::controlCharacterRefusalNamesTheCode()
{
    // The control code is the reason even where the text is also too long: shortening it would not help.
    const FrEncoded refused = FrFieldCodec::cp866(QStringLiteral("A\u0001") + QString(80, QLatin1Char('x')), 64);
    // The error names the control code in hex and not the width of 64.
    QVERIFY(refused.error().contains(QStringLiteral("0x01")));
    QVERIFY(!refused.error().contains(QStringLiteral("64")));
    // Characters the code page lacks are still named themselves.
    QVERIFY(FrFieldCodec::textRefusal(QStringLiteral("10 €")).contains(QStringLiteral("€")));
    // Text that the code page can represent gives an empty refusal.
    QVERIFY(FrFieldCodec::textRefusal(QStringLiteral("Иванов И.И.")).isEmpty());
}

// The tests need no GUI, so a console application runs them.
QTEST_GUILESS_MAIN(TestFrCodecs)
#include "tst_frcodecs.moc"
