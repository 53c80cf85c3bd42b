/*
 * Compares serial parameter sets field by field and converts parity and flow control between the
 * serial library's numbers and the text forms used by the settings store.
 */
#include "irs232settings.h"

bool Rs232Params::operator==(const Rs232Params &other) const
{
    return portName == other.portName && baudRate == other.baudRate && dataBits == other.dataBits &&
           parity == other.parity && stopBits == other.stopBits && flowControl == other.flowControl;
}

QString Rs232Params::parityText(int parity)
{
    switch (parity) {
    case 3:
        return QStringLiteral("ODD");
    case 2:
        return QStringLiteral("EVEN");
    case 4:
        return QStringLiteral("SPACE");
    default:
        return QStringLiteral("NONE");
    }
}

int Rs232Params::parityFromText(const QString &text)
{
    // Case is ignored, so "even" and "Even" both give 2; any unrecognised text gives 0, which is
    // no parity.
    const QString upper = text.toUpper();
    if (upper == QLatin1String("ODD"))
        return 3;
    if (upper == QLatin1String("EVEN"))
        return 2;
    if (upper == QLatin1String("SPACE"))
        return 4;
    return 0;
}

QString Rs232Params::flowControlText(int flowControl)
{
    // Any number other than 1 and 2 is written as "OFF".
    switch (flowControl) {
    case 1:
        return QStringLiteral("HARDWARE");
    case 2:
        return QStringLiteral("XON/XOFF");
    default:
        return QStringLiteral("OFF");
    }
}

int Rs232Params::flowControlFromText(const QString &text)
{
    const QString upper = text.toUpper();
    // Besides the written forms, "DTR/STR" also reads as hardware and "XONXOFF" as software;
    // writing these back gives "HARDWARE" or "XON/XOFF".
    if (upper == QLatin1String("HARDWARE") || upper == QLatin1String("DTR/STR"))
        return 1;
    if (upper == QLatin1String("XON/XOFF") || upper == QLatin1String("XONXOFF"))
        return 2;
    return 0;
}
