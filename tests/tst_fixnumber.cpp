#include "src/protocol/fixnumber.h"

#include <QLocale>
#include <QTest>

#include <limits>

// The slots are declared here and defined below; QtTest runs them in declaration order.
class TstFixNumber : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void setValueRounding_data();
    void setValueRounding();
    void setValueOutOfRangeKeepsValue();
    void setValueFromText_data();
    void setValueFromText();
    void extRoundModes_data();
    void extRoundModes();
    void toStringWithSeparators_data();
    void toStringWithSeparators();
    void toStringUsesDefaultLocale();
    void toDouble();
    void digits_data();
    void digits();
    void setDigitsDoesNotRescale();
    void arithmetic_data();
    void arithmetic();
    void compoundAssignment_data();
    void compoundAssignment();
    void extArithmeticKeepsLeftMode();
    void comparison_data();
    void comparison();
    void travelsThroughQVariant();
};

void TstFixNumber::construction()
{
    // A default number uses multiplier 100 and raw 0.
    const FixNumber byDefault;
    QCOMPARE(byDefault.rm(), 100u);
    QCOMPARE(byDefault.rawValue(), 0);

    QCOMPARE(FixNumber(1000).rm(), 1000u);
    QCOMPARE(FixNumber(1000).rawValue(), 0);
    QCOMPARE(FixNumber(1000, 1234).rawValue(), 1234);
    // A raw value beyond 32 bits is kept as given.
    QCOMPARE(FixNumber(1000, qint64(1) << 40).rawValue(), qint64(1) << 40);
    // The double constructor rounds: 0.375 × 100 = 37.5, a tie, goes to the even 38.
    QCOMPARE(FixNumber(100, 0.375).rawValue(), 38);
    // The text constructor accepts a comma as the decimal separator: 12,34 gives raw 1234.
    QCOMPARE(FixNumber(100, QStringLiteral("12,34")).rawValue(), 1234);

    const ExtFixNumber ext;
    QCOMPARE(ext.rm(), 100u);
    QCOMPARE(ext.rawValue(), 0);
    // The extended form's default rounding mode is 1.
    QCOMPARE(ext.roundMode(), 1);
    const ExtFixNumber withMode(1000, 3);
    QCOMPARE(withMode.rm(), 1000u);
    QCOMPARE(withMode.roundMode(), 3);
    // Multiplier, raw value and mode, in that order.
    const ExtFixNumber withRaw(10, qint64(77), 2);
    QCOMPARE(withRaw.rawValue(), 77);
    QCOMPARE(withRaw.roundMode(), 2);
    // A copy carries all three fields.
    const ExtFixNumber copy(withRaw);
    QCOMPARE(copy.rm(), 10u);
    QCOMPARE(copy.rawValue(), 77);
    QCOMPARE(copy.roundMode(), 2);
}

void TstFixNumber::setValueRounding_data()
{
    QTest::addColumn<uint>("rm");
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("raw");

    // The dropped digit decides; a dropped 5 rounds to the even neighbour.
    QTest::newRow("0.125 tie to even") << 100u << 0.125 << qint64(12);
    QTest::newRow("0.375 tie to even") << 100u << 0.375 << qint64(38);
    QTest::newRow("0.126 up") << 100u << 0.126 << qint64(13);
    QTest::newRow("0.124 down") << 100u << 0.124 << qint64(12);
    // 0.135 × 100 = 13.5; the even neighbour is 14, so this tie rounds up.
    QTest::newRow("0.135 tie, odd below") << 100u << 0.135 << qint64(14);
    QTest::newRow("exact") << 100u << 1.5 << qint64(150);
    // 2.3457 × 1000 = 2345.7 rounds to 2346.
    QTest::newRow("quantity") << 1000u << 2.3457 << qint64(2346);
    // Negatives are cut toward zero whatever the dropped digits: -1.239 gives -123, and the tie
    // -37.5 gives -37, not -38.
    QTest::newRow("negative truncates") << 100u << -1.239 << qint64(-123);
    QTest::newRow("negative tie truncates") << 100u << -0.375 << qint64(-37);
    QTest::newRow("integer multiplier") << 1u << 7.7 << qint64(8);
    // A zero multiplier behaves like 1, so 7.7 rounds to 8.
    QTest::newRow("zero multiplier acts as integer") << 0u << 7.7 << qint64(8);
    // At twelve-million magnitude the cents still come out exactly.
    QTest::newRow("large money") << 100u << 12345678.91 << qint64(1234567891);
}

void TstFixNumber::setValueRounding()
{
    QFETCH(uint, rm);
    QFETCH(double, value);
    QFETCH(qint64, raw);

    FixNumber number(rm);
    number.setValue(value);
    QCOMPARE(number.rawValue(), raw);
    QCOMPARE(number.rm(), quint32(rm));
}

void TstFixNumber::setValueOutOfRangeKeepsValue()
{
    const double values[] = {1e300, -1e300, 9.3e16, std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
    // Each value, once scaled by 100, falls outside qint64 or is not a number: 9.3e16 × 100 =
    // 9.3e18 exceeds the qint64 maximum of about 9.22e18. Both forms must keep the raw 7.
    for (double value : values) {
        FixNumber number(100, 7);
        number.setValue(value);
        QCOMPARE(number.rawValue(), 7);

        ExtFixNumber ext(100, qint64(7), 3);
        ext.setValue(value);
        QCOMPARE(ext.rawValue(), 7);
    }
    FixNumber number(100, 7);
    // Twenty-three digits also overflow, so the text path keeps the old value too.
    number.setValue(QStringLiteral("99999999999999999999999"));
    QCOMPARE(number.rawValue(), 7);
}

void TstFixNumber::setValueFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("raw");

    // 4242 marks rows whose text is refused and must leave the number unchanged.
    const qint64 unchanged = 4242;
    QTest::newRow("comma") << "1,5" << qint64(150);
    QTest::newRow("point") << "1.5" << qint64(150);
    QTest::newRow("integer") << "12" << qint64(1200);
    // A trailing separator is allowed; a leading one, further down, is not.
    QTest::newRow("trailing point") << "3." << qint64(300);
    QTest::newRow("negative") << "-2,5" << qint64(-250);
    QTest::newRow("rounded") << "0,126" << qint64(13);
    QTest::newRow("letters") << "abc" << unchanged;
    QTest::newRow("empty") << "" << unchanged;
    QTest::newRow("leading point") << ".5" << unchanged;
    QTest::newRow("two separators") << "1.2.3" << unchanged;
    // An exponent, a trailing space and a plus sign are each refused.
    QTest::newRow("exponent") << "1e5" << unchanged;
    QTest::newRow("trailing space") << "1.5 " << unchanged;
    QTest::newRow("plus sign") << "+1" << unchanged;
}

void TstFixNumber::setValueFromText()
{
    QFETCH(QString, text);
    QFETCH(qint64, raw);

    FixNumber number(100, 4242);
    number.setValue(text);
    QCOMPARE(number.rawValue(), raw);
    // Every row, accepted or refused, must leave the multiplier at 100.
    QCOMPARE(number.rm(), 100u);
}

void TstFixNumber::extRoundModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("raw");

    // 0.125: first dropped digit 5, dropped pair 50 (even). 0.1255: dropped pair 55 (odd).
    QTest::newRow("mode 0, even pair") << 0 << 0.125 << qint64(13);
    // Mode 0 rounds the tie up when the dropped pair is even and down when it is odd; mode 1 does
    // the opposite.
    QTest::newRow("mode 0, odd pair") << 0 << 0.1255 << qint64(12);
    QTest::newRow("mode 1, even pair") << 1 << 0.125 << qint64(12);
    QTest::newRow("mode 1, odd pair") << 1 << 0.1255 << qint64(13);
    QTest::newRow("mode 0, above half") << 0 << 0.127 << qint64(13);
    QTest::newRow("mode 1, below half") << 1 << 0.124 << qint64(12);
    // Mode 2 rounds a dropped 5 up without looking at parity.
    QTest::newRow("mode 2, half") << 2 << 0.125 << qint64(13);
    QTest::newRow("mode 2, below half") << 2 << 0.124 << qint64(12);
    // Mode 3 rounds up on any nonzero dropped digit: 12.2 becomes 13, while 12.0 stays 12.
    QTest::newRow("mode 3, any dropped digit") << 3 << 0.122 << qint64(13);
    QTest::newRow("mode 3, nothing dropped") << 3 << 0.12 << qint64(12);
    // Mode 7 is none of the modes above, and it simply drops the extra digits: 12.9 becomes 12.
    QTest::newRow("other mode truncates") << 7 << 0.129 << qint64(12);
    // For negatives, modes 3 and 2 also cut toward zero.
    QTest::newRow("negative mode 3 truncates") << 3 << -0.127 << qint64(-12);
    QTest::newRow("negative mode 2 truncates") << 2 << -0.129 << qint64(-12);
}

void TstFixNumber::extRoundModes()
{
    QFETCH(int, mode);
    QFETCH(double, value);
    QFETCH(qint64, raw);

    ExtFixNumber number(100, mode);
    number.setValue(value);
    QCOMPARE(number.rawValue(), raw);

    // The text form goes through the same rounding rule, also when called through the base class.
    ExtFixNumber fromText(100, mode);
    FixNumber &base = fromText;
    // Seventeen significant digits carry the double's value into the text; the call goes through a
    // FixNumber reference, so the row passes only if the extended rounding is reached from there.
    base.setValue(QString::number(value, 'g', 17));
    QCOMPARE(fromText.rawValue(), raw);
}

void TstFixNumber::toStringWithSeparators_data()
{
    QTest::addColumn<uint>("rm");
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<QChar>("point");
    QTest::addColumn<QChar>("group");
    QTest::addColumn<QString>("text");

    const QChar comma(','), dot('.'), space(' ');
    // Digits are grouped by three leftward from the point: 1234567.89.
    QTest::newRow("groups") << 100u << qint64(123456789) << comma << space << "1 234 567,89";
    // A value below one unit gets a leading zero and keeps its sign.
    QTest::newRow("small negative") << 100u << qint64(-5) << comma << space << "-0,05";
    QTest::newRow("zero") << 100u << qint64(0) << dot << space << "0.00";
    // A null QChar as the group separator turns grouping off.
    QTest::newRow("no separator") << 100u << qint64(123456789) << dot << QChar() << "1234567.89";
    // Exactly three integer digits get no separator.
    QTest::newRow("exactly 999") << 100u << qint64(99900) << dot << comma << "999.00";
    // A zero group inside the number stays three digits wide: 005.
    QTest::newRow("inner zero group") << 1000u << qint64(1000005000) << dot << comma << "1,000,005.000";
    QTest::newRow("quantity") << 1000u << qint64(-1500) << dot << QChar() << "-1.500";
    // Multipliers 1 and 0 print no point and no fraction.
    QTest::newRow("integer multiplier") << 1u << qint64(-1234567) << dot << space << "-1234567";
    QTest::newRow("zero multiplier") << 0u << qint64(1234567) << dot << space << "1234567";
    // The magnitude 9223372036854775808 of the qint64 minimum does not fit in a qint64, so the
    // sign and digits must come out right without the raw value being negated into range.
    QTest::newRow("most negative") << 100u << std::numeric_limits<qint64>::min() << comma << space
                                   << "-92 233 720 368 547 758,08";
}

void TstFixNumber::toStringWithSeparators()
{
    QFETCH(uint, rm);
    QFETCH(qint64, raw);
    QFETCH(QChar, point);
    QFETCH(QChar, group);
    QFETCH(QString, text);

    QCOMPARE(FixNumber(rm, raw).toString(point, group), text);
}

void TstFixNumber::toStringUsesDefaultLocale()
{
    // The default locale is restored before any comparison, so a failed check cannot leave it
    // changed for later tests.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    const QString russian = FixNumber(100, qint64(123456)).toString();
    QLocale::setDefault(QLocale::c());
    const QString c = FixNumber(100, qint64(123456)).toString();
    QLocale::setDefault(saved);

    // Neither result has a group separator; only the decimal separator follows the locale.
    QCOMPARE(russian, QStringLiteral("1234,56"));
    QCOMPARE(c, QStringLiteral("1234.56"));
}

void TstFixNumber::toDouble()
{
    QCOMPARE(FixNumber(100, 150).toDouble(), 1.5);
    QCOMPARE(FixNumber(1000, -2500).toDouble(), -2.5);
    // A zero multiplier divides as 1, giving 42.
    QCOMPARE(FixNumber(0, 42).toDouble(), 42.0);
}

void TstFixNumber::digits_data()
{
    QTest::addColumn<uint>("rm");
    QTest::addColumn<int>("digits");

    QTest::newRow("100") << 100u << 2;
    QTest::newRow("1000") << 1000u << 3;
    // Multipliers 1 and 0 both mean no fractional digits.
    QTest::newRow("1") << 1u << 0;
    QTest::newRow("0") << 0u << 0;
    // 10^9 is the largest power of ten that fits in 32 bits.
    QTest::newRow("10^9") << 1000000000u << 9;
}

void TstFixNumber::digits()
{
    QFETCH(uint, rm);
    QFETCH(int, digits);
    QCOMPARE(FixNumber(rm).digits(), digits);
}

void TstFixNumber::setDigitsDoesNotRescale()
{
    FixNumber number(100, 150);
    // Only the multiplier changes: raw 150 now means 0.150 instead of 1.50.
    number.setDigits(3);
    QCOMPARE(number.rm(), 1000u);
    QCOMPARE(number.rawValue(), 150);
    number.setDigits(0);
    QCOMPARE(number.rm(), 1u);
    // A negative count falls back to multiplier 1.
    number.setDigits(-1);
    QCOMPARE(number.rm(), 1u);
    // A power of ten beyond 32 bits would wrap to a meaningless multiplier.
    number.setDigits(10);
    QCOMPARE(number.rm(), 1u);
    number.setDigits(9);
    QCOMPARE(number.rm(), 1000000000u);
}

void TstFixNumber::arithmetic_data()
{
    QTest::addColumn<FixNumber>("a");
    QTest::addColumn<FixNumber>("b");
    QTest::addColumn<bool>("subtract");
    QTest::addColumn<uint>("rm");
    QTest::addColumn<qint64>("raw");

    QTest::newRow("same multiplier") << FixNumber(100, 150) << FixNumber(100, 275) << false << 100u << qint64(425);
    // The sum takes the larger multiplier and scales the other raw value: 150 at 100 becomes 1500
    // at 1000, plus 2500 gives 4000.
    QTest::newRow("mixed multipliers") << FixNumber(100, 150) << FixNumber(1000, 2500) << false << 1000u
                                       << qint64(4000);
    QTest::newRow("mixed, larger left") << FixNumber(1000, 2500) << FixNumber(100, 150) << true << 1000u
                                        << qint64(1000);
    // 1500 - 2500 = -1000 at multiplier 1000.
    QTest::newRow("difference below zero")
        << FixNumber(100, 150) << FixNumber(1000, 2500) << true << 1000u << qint64(-1000);
    // An operand with multiplier 0 is ignored when the other has one, so its 5 adds nothing; only
    // when both are 0 do the raw values combine, 5 - 7 = -2.
    QTest::newRow("zero multiplier counts as nothing")
        << FixNumber(0, 5) << FixNumber(100, 150) << false << 100u << qint64(150);
    QTest::newRow("both zero multipliers") << FixNumber(0, 5) << FixNumber(0, 7) << true << 0u << qint64(-2);
}

void TstFixNumber::arithmetic()
{
    QFETCH(FixNumber, a);
    QFETCH(FixNumber, b);
    QFETCH(bool, subtract);
    QFETCH(uint, rm);
    QFETCH(qint64, raw);

    // The row picks the operator, so one table covers both + and -.
    const FixNumber result = subtract ? a - b : a + b;
    QCOMPARE(result.rm(), quint32(rm));
    QCOMPARE(result.rawValue(), raw);
}

void TstFixNumber::compoundAssignment_data()
{
    QTest::addColumn<FixNumber>("a");
    QTest::addColumn<FixNumber>("b");
    QTest::addColumn<bool>("subtract");
    QTest::addColumn<uint>("rm");
    QTest::addColumn<qint64>("raw");

    QTest::newRow("+= mixed") << FixNumber(100, 150) << FixNumber(1000, 2500) << false << 1000u << qint64(4000);
    QTest::newRow("-= same") << FixNumber(100, 150) << FixNumber(100, 50) << true << 100u << qint64(100);
    // A right operand with multiplier 0 leaves the left unchanged for both += and -=.
    QTest::newRow("+= b without multiplier") << FixNumber(100, 150) << FixNumber(0, 9) << false << 100u << qint64(150);
    QTest::newRow("-= b without multiplier") << FixNumber(100, 150) << FixNumber(0, 9) << true << 100u << qint64(150);
    // A left operand with multiplier 0 takes the right's multiplier and its value or its negation:
    // 0 - 2500 = -2500.
    QTest::newRow("+= a without multiplier")
        << FixNumber(0, 9) << FixNumber(1000, 2500) << false << 1000u << qint64(2500);
    QTest::newRow("-= a without multiplier")
        << FixNumber(0, 9) << FixNumber(1000, 2500) << true << 1000u << qint64(-2500);
}

void TstFixNumber::compoundAssignment()
{
    QFETCH(FixNumber, a);
    QFETCH(FixNumber, b);
    QFETCH(bool, subtract);
    QFETCH(uint, rm);
    QFETCH(qint64, raw);

    FixNumber &result = subtract ? (a -= b) : (a += b);
    // The compound operators must return the left operand itself, not a copy.
    QCOMPARE(&result, &a);
    QCOMPARE(a.rm(), quint32(rm));
    QCOMPARE(a.rawValue(), raw);
}

void TstFixNumber::extArithmeticKeepsLeftMode()
{
    const ExtFixNumber a(100, qint64(150), 3);
    const ExtFixNumber b(1000, qint64(2500), 0);

    // The result keeps the left operand's mode, 3 here and 0 for b - a below, while the multiplier
    // is the larger 1000.
    const ExtFixNumber sum = a + b;
    QCOMPARE(sum.roundMode(), 3);
    QCOMPARE(sum.rm(), 1000u);
    QCOMPARE(sum.rawValue(), 4000);

    const ExtFixNumber difference = b - a;
    QCOMPARE(difference.roundMode(), 0);
    QCOMPARE(difference.rawValue(), 1000);

    ExtFixNumber total = sum;
    // At multiplier 1000, 0.1232 is 123.2; mode 3 rounds the dropped 2 up to 124.
    total.setValue(0.1232);
    QCOMPARE(total.rawValue(), 124); // mode 3 survived the sum
}

void TstFixNumber::comparison_data()
{
    QTest::addColumn<FixNumber>("a");
    QTest::addColumn<FixNumber>("b");
    QTest::addColumn<bool>("equal");
    QTest::addColumn<bool>("less");

    QTest::newRow("identical") << FixNumber(100, 150) << FixNumber(100, 150) << true << false;
    // Values are compared after scaling: 100 at 100 and 1000 at 1000 are both 1.
    QTest::newRow("same number, other multiplier") << FixNumber(100, 100) << FixNumber(1000, 1000) << true << false;
    QTest::newRow("zeros, other multiplier") << FixNumber(100, 0) << FixNumber(1000, 0) << true << false;
    QTest::newRow("one kopeck against zero") << FixNumber(100, 1) << FixNumber(100, 0) << false << false;
    QTest::newRow("zero against one kopeck") << FixNumber(100, 0) << FixNumber(100, 1) << false << true;
    // 1.50 against 1.501: 1500 < 1501 at multiplier 1000.
    QTest::newRow("less, mixed") << FixNumber(100, 150) << FixNumber(1000, 1501) << false << true;
    QTest::newRow("negative") << FixNumber(100, -200) << FixNumber(100, -100) << false << true;
    // Unlike in arithmetic, multiplier 0 counts as 1 here, so 3 equals 3.00.
    QTest::newRow("integer against money") << FixNumber(0, 3) << FixNumber(100, 300) << true << false;
}

void TstFixNumber::comparison()
{
    QFETCH(FixNumber, a);
    QFETCH(FixNumber, b);
    QFETCH(bool, equal);
    QFETCH(bool, less);
    // Greater is derived from the other two columns, so each row fixes all six operators.
    const bool greater = !equal && !less;

    QCOMPARE(a == b, equal);
    // Equality is checked in both orders, since the operands may carry different multipliers.
    QCOMPARE(b == a, equal);
    QCOMPARE(a != b, !equal);
    QCOMPARE(a < b, less);
    QCOMPARE(a > b, greater);
    QCOMPARE(a <= b, equal || less);
    QCOMPARE(a >= b, equal || greater);
}

void TstFixNumber::travelsThroughQVariant()
{
    // The type must be registered by name; the same registration lets FixNumber serve as a column
    // type in the tables above.
    QVERIFY(QMetaType::type("FixNumber") != QMetaType::UnknownType);
    const QVariant variant = QVariant::fromValue(FixNumber(1000, 1234));
    const FixNumber back = variant.value<FixNumber>();
    QCOMPARE(back.rm(), 1000u);
    QCOMPARE(back.rawValue(), 1234);
}

// No widgets are needed, so the tests run with a core application only.
QTEST_GUILESS_MAIN(TstFixNumber)
#include "tst_fixnumber.moc"
