#pragma once

#include <QByteArray>

// Taxpayer numbers (INN) and the registration number (RNM) the tax service gives a register: ten digits of
// ordinal number and a check part that covers the ordinal, the user's INN and the register's factory number.
namespace SimRnm {

// A 10- or 12-digit INN with valid check digits, not all zeros (blanks around it are ignored).
bool innValid(const QByteArray &inn);

// The check value of a registration number: CRC-16 (polynomial 0x1021, start 0xFFFF) over the ordinal
// (10 digits), the INN (12 digits, a 10-digit one preceded by "00") and the factory number (20 digits).
// False when the ordinal or the INN cannot take part.
bool checkValue(const QByteArray &ordinal, const QByteArray &userInn, quint32 factoryNumber, quint16 &value);

// The 16-digit registration number with this ordinal (at most 10 digits, padded with '0' on the left) for
// this INN and factory number: the ordinal, then the check value in six digits. Empty when no number exists.
QByteArray make(const QByteArray &ordinal, const QByteArray &userInn, quint32 factoryNumber);

// Whether `number` (exactly 16 digits, the last six the check value) is a registration number for this INN
// and factory number.
bool valid(const QByteArray &number, const QByteArray &userInn, quint32 factoryNumber);

} // namespace SimRnm
