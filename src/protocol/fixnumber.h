#ifndef FIXNUMBER_H
#define FIXNUMBER_H

#include <QChar>
#include <QMetaType>
#include <QString>

// An exact decimal for money and quantities: a signed 64-bit raw value in units of 1/rm.
// rm 100 means two decimal places (kopecks), 1000 three (thousandths); 0 or 1 means an integer.
// The register is sent the raw value, so it is never rebuilt from a double once set.
class FixNumber
{
public:
    FixNumber();
    explicit FixNumber(quint32 rm);
    FixNumber(quint32 rm, qint64 rawValue);
    FixNumber(quint32 rm, int rawValue);
    FixNumber(quint32 rm, double value);
    FixNumber(quint32 rm, const QString &text);
    FixNumber(const FixNumber &other) = default;
    FixNumber &operator=(const FixNumber &other) = default;
    virtual ~FixNumber();

    virtual double toDouble() const;
    virtual QString toString() const;
    // A null groupSeparator joins the thousands groups with nothing.
    virtual QString toString(QChar decimalPoint, QChar groupSeparator) const;
    // Rounds the dropped digits half to even on the first dropped digit; negative values are truncated
    // toward zero. A value whose raw form does not fit 64 bits leaves the number unchanged.
    virtual void setValue(double value);
    // Accepts an optional minus, digits and an optional '.' or ',' with more digits; other text is ignored.
    virtual void setValue(const QString &text);
    virtual int digits() const;
    virtual void setDigits(int digits);

    qint64 rawValue() const { return m_value; }
    void setRawValue(qint64 rawValue) { m_value = rawValue; }
    quint32 rm() const { return m_rm; }
    void setRm(quint32 rm) { m_rm = rm; }

    FixNumber operator+(const FixNumber &other) const;
    FixNumber operator-(const FixNumber &other) const;
    FixNumber &operator+=(const FixNumber &other);
    FixNumber &operator-=(const FixNumber &other);

    // The exact product of this number and `other`, divided by `divisor`, at multiplier `rm`: the digits below
    // 1/rm are rounded half away from zero (a commission of 10 % on 33.35 is 3.34). A multiplier of 0 counts
    // as 1. False in *ok (and 0) when the divisor is not positive or the result does not fit 64 bits.
    FixNumber multiplied(const FixNumber &other, quint32 rm, qint64 divisor = 1, bool *ok = nullptr) const;

    bool operator==(const FixNumber &other) const;
    bool operator!=(const FixNumber &other) const;
    bool operator<(const FixNumber &other) const;
    bool operator>(const FixNumber &other) const;
    bool operator<=(const FixNumber &other) const;
    bool operator>=(const FixNumber &other) const;

protected:
    // The raw value for s = rm * value split into its integer part and the fraction that was dropped;
    // false when s is not a finite number inside the 64-bit range.
    bool splitScaled(double value, qint64 *truncated, long double *dropped) const;

private:
    FixNumber addOrSubtract(const FixNumber &other, bool subtract) const;
    FixNumber &addOrSubtractInPlace(const FixNumber &other, bool subtract);

    quint32 m_rm = 100;
    qint64 m_value = 0;
};

// The same value with a selectable rounding rule for conversions from floating point:
// 0 and 1 round on the first dropped digit with a tie broken by the parity of the second dropped digit
// (0: up when it is even, 1: up when it is odd), 2 rounds half up, 3 rounds up, any other mode truncates.
class ExtFixNumber : public FixNumber
{
public:
    ExtFixNumber();
    ExtFixNumber(quint32 rm, int roundMode);
    ExtFixNumber(quint32 rm, qint64 rawValue, int roundMode);
    ExtFixNumber(const ExtFixNumber &other) = default;
    ExtFixNumber &operator=(const ExtFixNumber &other) = default;

    using FixNumber::setValue;
    void setValue(double value) override;

    int roundMode() const { return m_roundMode; }
    void setRoundMode(int roundMode) { m_roundMode = roundMode; }

    // The result keeps this number's rounding mode.
    ExtFixNumber operator+(const FixNumber &other) const;
    ExtFixNumber operator-(const FixNumber &other) const;

private:
    int m_roundMode = 1;
};

Q_DECLARE_METATYPE(FixNumber)
Q_DECLARE_METATYPE(ExtFixNumber)

#endif // FIXNUMBER_H
