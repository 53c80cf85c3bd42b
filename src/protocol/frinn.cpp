#include "frinn.h"

#include <QCoreApplication>

namespace {

int checkDigit(const QString &digits, std::initializer_list<int> weights)
{
    int sum = 0;
    int i = 0;
    for (const int weight : weights)
        sum += weight * digits.at(i++).digitValue();
    return sum % 11 % 10;
}

} // namespace

QString FrInn::error(const QString &inn)
{
    bool digitsOnly = inn.size() == 10 || inn.size() == 12;
    for (const QChar c : inn)
        digitsOnly = digitsOnly && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!digitsOnly)
        return QCoreApplication::translate("FrInn", "ИНН должен состоять из 10 или 12 цифр");

    // The check digits of all zeros are zeros too, yet the tax service issues no such number.
    if (inn.count(QLatin1Char('0')) == inn.size())
        return QCoreApplication::translate("FrInn", "ИНН из одних нулей недопустим");

    // The first two digits name the region of the tax office that issued it, and there is no region 00.
    if (inn.startsWith(QLatin1String("00")))
        return QCoreApplication::translate("FrInn", "ИНН с кодом региона 00 недопустим");

    bool valid = false;
    if (inn.size() == 10) {
        valid = checkDigit(inn, {2, 4, 10, 3, 5, 9, 4, 6, 8}) == inn.at(9).digitValue();
    } else {
        valid = checkDigit(inn, {7, 2, 4, 10, 3, 5, 9, 4, 6, 8}) == inn.at(10).digitValue() &&
                checkDigit(inn, {3, 7, 2, 4, 10, 3, 5, 9, 4, 6, 8}) == inn.at(11).digitValue();
    }
    return valid ? QString() : QCoreApplication::translate("FrInn", "неверное контрольное число ИНН");
}
