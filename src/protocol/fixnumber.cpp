#include "fixnumber.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <limits>

namespace {

// Runs as the QCoreApplication is built, so both types can travel in QVariant and queued signal
// connections without each caller registering them.
void registerFixNumberTypes()
{
    qRegisterMetaType<FixNumber>("FixNumber");
    qRegisterMetaType<ExtFixNumber>("ExtFixNumber");
}
Q_COREAPP_STARTUP_FUNCTION(registerFixNumberTypes)

// Sums wrap around instead of being undefined: overflow is the caller's business, not a crash.
qint64 wrappingAdd(qint64 a, qint64 b)
{
    // The addition is done in quint64, where overflow wraps modulo 2^64, and the bits are read
    // back as signed: the largest qint64 plus 1 gives the smallest.
    return static_cast<qint64>(static_cast<quint64>(a) + static_cast<quint64>(b));
}

qint64 wrappingSub(qint64 a, qint64 b)
{
    return static_cast<qint64>(static_cast<quint64>(a) - static_cast<quint64>(b));
}

qint64 wrappingMul(qint64 a, quint32 factor)
{
    return static_cast<qint64>(static_cast<quint64>(a) * factor);
}

qint64 wrappingNeg(qint64 a)
{
    return static_cast<qint64>(0 - static_cast<quint64>(a));
}

} // namespace

FixNumber::FixNumber() = default;

FixNumber::FixNumber(quint32 rm)
    : m_rm(rm)
{}

FixNumber::FixNumber(quint32 rm, qint64 rawValue)
    : m_rm(rm)
    , m_value(rawValue)
{}

FixNumber::FixNumber(quint32 rm, int rawValue)
    : m_rm(rm)
    , m_value(rawValue)
{}

FixNumber::FixNumber(quint32 rm, double value)
    : m_rm(rm)
{
    FixNumber::setValue(value);
}

FixNumber::FixNumber(quint32 rm, const QString &text)
    : m_rm(rm)
{
    FixNumber::setValue(text);
}

FixNumber::~FixNumber() = default;

double FixNumber::toDouble() const
{
    if (m_rm == 0)
        return static_cast<double>(m_value);
    return static_cast<double>(m_value) / static_cast<double>(m_rm);
}

QString FixNumber::toString() const
{
    return toString(QLocale().decimalPoint(), QChar());
}

QString FixNumber::toString(QChar decimalPoint, QChar groupSeparator) const
{
    if (m_rm == 0 || m_rm == 1)
        return QString::number(m_value);

    const bool negative = m_value < 0;
    const quint64 magnitude = negative ? 0 - static_cast<quint64>(m_value) : static_cast<quint64>(m_value);
    quint64 integerPart = magnitude / m_rm;
    const quint64 fraction = magnitude % m_rm;

    QStringList groups;
    // Splits the integer part into groups of three from the right. Raw -123456789 at rm 100 has
    // magnitude 123456789, integer part 1234567 and fraction 89, which gives "-1 234 567.89" with
    // a space separator.
    while (integerPart > 999) {
        groups.prepend(QStringLiteral("%1").arg(integerPart % 1000, 3, 10, QLatin1Char('0')));
        integerPart /= 1000;
    }
    groups.prepend(QString::number(integerPart));

    QString result;
    if (negative)
        result += QLatin1Char('-');
    result += groups.join(groupSeparator.isNull() ? QString() : QString(groupSeparator));
    result += decimalPoint;
    // The fraction is zero-padded to digits() places, so raw 105 at rm 100 prints as 1.05, not
    // 1.5.
    result += QStringLiteral("%1").arg(fraction, digits(), 10, QLatin1Char('0'));
    return result;
}

bool FixNumber::splitScaled(double value, qint64 *truncated, long double *dropped) const
{
    // A multiplier of 0 stands for an integer, like 1; scaling by it would lose the value.
    const quint32 rm = m_rm == 0 ? 1 : m_rm;
    const long double scaled = static_cast<long double>(rm) * static_cast<long double>(value);
    if (!std::isfinite(scaled))
        return false;
    // Truncation is toward zero, so a negative scaled value leaves a negative dropped part. For
    // example, -0.125 at rm 100 splits into -12 and -0.5, and the rule below then adds no unit.
    const long double whole = std::trunc(scaled);
    // 2^63 is exact in long double; anything at or beyond it has no 64-bit raw value.
    const long double limit = 9223372036854775808.0L;
    if (whole >= limit || whole < -limit)
        return false;
    *truncated = static_cast<qint64>(whole);
    *dropped = scaled - whole;
    return true;
}

void FixNumber::setValue(double value)
{
    qint64 t = 0;
    long double dropped = 0;
    if (!splitScaled(value, &t, &dropped))
        return;
    // Only the first dropped digit decides, and a tie goes to the even neighbour. 0.125 at rm 100
    // scales to 12.5, so 12 stays (0.12); 0.375 scales to 37.5, so 37 becomes 38 (0.38).
    const int d = static_cast<int>(std::trunc(dropped * 10));
    if (d > 5 || (d == 5 && t % 2 != 0))
        t = wrappingAdd(t, 1);
    m_value = t;
}

void FixNumber::setValue(const QString &text)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("(\\-?[0-9]+)([\\.,\\,]?)([0-9]*)")));
    // The pattern takes "-12,5", "12." and "7" but not ".5", "+1" or text with blanks; refused
    // text leaves the value as it was.
    if (!pattern.match(text).hasMatch())
        return;
    QString normalized = text;
    normalized.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = normalized.toDouble(&ok);
    if (ok)
        setValue(value);
}

int FixNumber::digits() const
{
    int count = 0;
    // Counts the divisions by ten until rm reaches 1 or below: 100 gives 2, 1000 gives 3, and 0 or
    // 1 give 0.
    for (quint32 rm = m_rm; rm > 1; rm /= 10)
        ++count;
    return count;
}

void FixNumber::setDigits(int digits)
{
    // 10^9 is the largest power of ten a 32-bit multiplier holds.
    if (digits < 0 || digits > 9)
        return;
    quint32 rm = 1;
    for (int i = 0; i < digits; ++i)
        rm *= 10;
    // Only the multiplier changes, not the raw value, so raw 12345 at two digits (123.45) reads
    // 12.345 after setDigits(3).
    m_rm = rm;
}

FixNumber FixNumber::addOrSubtract(const FixNumber &other, bool subtract) const
{
    if (m_rm == other.m_rm) {
        return FixNumber(m_rm, subtract ? wrappingSub(m_value, other.m_value) : wrappingAdd(m_value, other.m_value));
    }
    // Both raw values are brought to the larger multiplier. 1.5 (raw 15, rm 10) plus 0.25 (raw 25,
    // rm 100) becomes 150 + 25 = 175 at rm 100, that is 1.75.
    const quint32 rm = qMax(m_rm, other.m_rm);
    const qint64 left = wrappingMul(m_value, m_rm == 0 ? 0 : rm / m_rm);
    const qint64 right = wrappingMul(other.m_value, other.m_rm == 0 ? 0 : rm / other.m_rm);
    return FixNumber(rm, subtract ? wrappingSub(left, right) : wrappingAdd(left, right));
}

FixNumber &FixNumber::addOrSubtractInPlace(const FixNumber &other, bool subtract)
{
    // An operand with multiplier 0 leaves this number unchanged. When only this number has
    // multiplier 0, it takes the operand's multiplier and value, negated for a subtraction.
    if (other.m_rm == 0)
        return *this;
    if (m_rm == 0) {
        m_rm = other.m_rm;
        m_value = subtract ? wrappingNeg(other.m_value) : other.m_value;
        return *this;
    }
    const FixNumber result = addOrSubtract(other, subtract);
    m_rm = result.m_rm;
    m_value = result.m_value;
    return *this;
}

FixNumber FixNumber::multiplied(const FixNumber &other, quint32 rm, qint64 divisor, bool *ok) const
{
    using Wide = __int128;
    const Wide ownRm = m_rm == 0 ? 1 : m_rm;
    const Wide otherRm = other.m_rm == 0 ? 1 : other.m_rm;
    const Wide resultRm = rm == 0 ? 1 : rm;
    if (ok)
        *ok = false;
    Wide numerator = 0;
    Wide denominator = 0;
    // Computes raw = value × other × resultRm / (ownRm × otherRm × divisor), checking each product
    // for 128-bit overflow with the GCC/Clang builtin; a failure returns 0.
    if (divisor <= 0 || __builtin_mul_overflow(Wide(m_value), Wide(other.m_value), &numerator) ||
        __builtin_mul_overflow(numerator, resultRm, &numerator) ||
        __builtin_mul_overflow(ownRm * otherRm, Wide(divisor), &denominator))
        return FixNumber(rm, qint64(0));
    Wide quotient = numerator / denominator;
    const Wide remainder = numerator % denominator;
    const Wide dropped = remainder < 0 ? -remainder : remainder;
    // Rounds half away from zero; comparing dropped with denominator - dropped avoids doubling the
    // remainder. Take 33.35 (raw 3335, rm 100) times raw 10 at rm 1, with divisor 100: that is
    // 3335000 / 10000 = 333, remainder 5000, a tie, so the result is 334, that is 3.34.
    if (dropped >= denominator - dropped)
        quotient += numerator < 0 ? -1 : 1;
    if (quotient > Wide(std::numeric_limits<qint64>::max()) || quotient < Wide(std::numeric_limits<qint64>::min()))
        return FixNumber(rm, qint64(0));
    if (ok)
        *ok = true;
    return FixNumber(rm, qint64(quotient));
}

FixNumber FixNumber::operator+(const FixNumber &other) const
{
    return addOrSubtract(other, false);
}

FixNumber FixNumber::operator-(const FixNumber &other) const
{
    return addOrSubtract(other, true);
}

FixNumber &FixNumber::operator+=(const FixNumber &other)
{
    return addOrSubtractInPlace(other, false);
}

FixNumber &FixNumber::operator-=(const FixNumber &other)
{
    return addOrSubtractInPlace(other, true);
}

bool FixNumber::operator==(const FixNumber &other) const
{
    // Equal raw values at equal multipliers match at once. Otherwise the comparison goes through
    // doubles, so 1.5 at rm 10 equals 1.50 at rm 100.
    if (m_rm == other.m_rm && m_value == other.m_value)
        return true;
    const double x = toDouble();
    const double y = other.toDouble();
    // Relative tolerance, so that a non-zero value never equals zero.
    return qMin(std::fabs(x), std::fabs(y)) >= std::fabs(x - y) * 1e12;
}

bool FixNumber::operator!=(const FixNumber &other) const
{
    return !(*this == other);
}

bool FixNumber::operator<(const FixNumber &other) const
{
    return toDouble() < other.toDouble();
}

bool FixNumber::operator>(const FixNumber &other) const
{
    return toDouble() > other.toDouble();
}

bool FixNumber::operator<=(const FixNumber &other) const
{
    return *this == other || *this < other;
}

bool FixNumber::operator>=(const FixNumber &other) const
{
    return *this == other || *this > other;
}

ExtFixNumber::ExtFixNumber() = default;

ExtFixNumber::ExtFixNumber(quint32 rm, int roundMode)
    : FixNumber(rm)
    , m_roundMode(roundMode)
{}

ExtFixNumber::ExtFixNumber(quint32 rm, qint64 rawValue, int roundMode)
    : FixNumber(rm, rawValue)
    , m_roundMode(roundMode)
{}

void ExtFixNumber::setValue(double value)
{
    qint64 t = 0;
    long double dropped = 0;
    if (!splitScaled(value, &t, &dropped))
        return;
    // d1 is the first dropped digit, d2 the first two, and p the parity of the second. A dropped
    // .50 gives p 0 and rounds up in mode 0 but not in mode 1; .51 rounds up in mode 1 only. Mode
    // 3 looks at d1 alone, so .05 stays. A negative value's dropped part is negative, so no mode
    // rounds it up.
    const int d1 = static_cast<int>(std::trunc(dropped * 10));
    const int d2 = static_cast<int>(std::trunc(dropped * 100));
    const int p = d2 % 2;

    bool up = false;
    switch (m_roundMode) {
    case 0:
        up = d1 > 5 || (d1 == 5 && p == 0);
        break;
    case 1:
        up = d1 > 5 || (d1 == 5 && p != 0);
        break;
    case 2:
        up = d1 > 4;
        break;
    case 3:
        up = d1 > 0;
        break;
    default:
        break;
    }
    setRawValue(up ? wrappingAdd(t, 1) : t);
}

ExtFixNumber ExtFixNumber::operator+(const FixNumber &other) const
{
    const FixNumber sum = FixNumber::operator+(other);
    return ExtFixNumber(sum.rm(), sum.rawValue(), m_roundMode);
}

ExtFixNumber ExtFixNumber::operator-(const FixNumber &other) const
{
    const FixNumber difference = FixNumber::operator-(other);
    return ExtFixNumber(difference.rm(), difference.rawValue(), m_roundMode);
}
