#include "serialportname.h"

#include <QRegularExpression>

QString SerialPortName::canonical(const QString &name)
{
#ifdef Q_OS_WIN
    // "COM7", "com7", "\\.\COM12": the device path's prefix is dropped and the name upper-cased.
    static const QRegularExpression comPort(QStringLiteral(R"(^(?:\\\\\.\\)?(com[1-9][0-9]{0,2})$)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = comPort.match(name.trimmed());
    if (match.hasMatch())
        return match.captured(1).toUpper();
#endif
    return name;
}
