/*
 * Checks taxpayer numbers and builds and checks registration numbers. innValid tests a number's
 * check digits. checkValue runs a CRC-16 over the ordinal, the INN widened to 12 digits and the
 * factory number in 20 digits. make appends that value in six digits, and valid compares a
 * number's last six digits against it.
 */
#include "simrnm.h"

#include <QVector>

namespace {

bool digitsOnly(const QByteArray &text)
{
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

quint16 crc16(const QByteArray &bytes)
{
    quint16 crc = 0xFFFF;
    for (char c : bytes) {
        // Each byte enters the high half of the register, bits shift out most significant first,
        // and nothing is inverted at the end.
        crc ^= quint16(quint8(c)) << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    return crc;
}

} // namespace

namespace SimRnm {

bool innValid(const QByteArray &text)
{
    const QByteArray inn = text.trimmed();
    // All zeros pass the check digits, but the tax service gives no one such a number; nor is there a
    // region 00 for the first two digits.
    if (!digitsOnly(inn) || inn.count('0') == inn.size() || inn.startsWith("00"))
        return false;
    auto check = [&inn](const QVector<int> &weights) {
        int sum = 0;
        for (int i = 0; i < weights.size(); ++i)
            sum += weights[i] * (inn[i] - '0');
        // Weighted sum taken modulo 11 and then modulo 10, so a remainder of 10 gives check digit
        // 0 (sum 21: 21 % 11 = 10, then 10 % 10 = 0).
        return sum % 11 % 10;
    };
    if (inn.size() == 10)
        return check({2, 4, 10, 3, 5, 9, 4, 6, 8}) == inn[9] - '0';
    if (inn.size() == 12)
        return check({7, 2, 4, 10, 3, 5, 9, 4, 6, 8}) == inn[10] - '0' &&
               check({3, 7, 2, 4, 10, 3, 5, 9, 4, 6, 8}) == inn[11] - '0';
    return false;
}

bool checkValue(const QByteArray &ordinal, const QByteArray &userInn, quint32 factoryNumber, quint16 &value)
{
    const QByteArray inn = userInn.trimmed();
    if (ordinal.size() != 10 || !digitsOnly(ordinal) || !innValid(inn))
        return false;
    // For ordinal "0000000123", a 10-digit INN and factory number 5, the checked text is 10 + 12 +
    // 20 = 42 digits, ending in nineteen zeros and "5".
    const QByteArray checked = ordinal + (inn.size() == 10 ? QByteArray("00") + inn : inn) +
                               QByteArray::number(factoryNumber).rightJustified(20, '0');
    value = crc16(checked);
    return true;
}

QByteArray make(const QByteArray &ordinal, const QByteArray &userInn, quint32 factoryNumber)
{
    if (ordinal.size() > 10)
        return QByteArray();
    const QByteArray padded = ordinal.rightJustified(10, '0');
    quint16 check = 0;
    if (!checkValue(padded, userInn, factoryNumber, check))
        return QByteArray();
    // A check value of 4660 becomes "004660"; a quint16 never needs more than five of the six
    // digits.
    return padded + QByteArray::number(check).rightJustified(6, '0');
}

bool valid(const QByteArray &number, const QByteArray &userInn, quint32 factoryNumber)
{
    // Exactly 16 digits, the last six the check value itself: nothing is padded, nothing taken modulo 65536.
    const QByteArray r = number.trimmed();
    if (r.size() != 16 || !digitsOnly(r))
        return false;
    quint16 check = 0;
    if (!checkValue(r.left(10), userInn, factoryNumber, check))
        return false;
    return r.mid(10).toULongLong() == check;
}

} // namespace SimRnm
