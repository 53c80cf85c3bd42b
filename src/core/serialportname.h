#ifndef SERIALPORTNAME_H
#define SERIALPORTNAME_H

#include <QString>

// One spelling per serial port, so that two sessions naming the same port differently take the same register
// lock. Windows knows a port as "COM3" and, for ports from COM10 on, also as "\\.\COM10" (the device path);
// both become "COM3" / "COM10", the names the port list shows. Elsewhere a port is its device path, taken as given.
class SerialPortName
{
public:
    static QString canonical(const QString &name);
};

#endif // SERIALPORTNAME_H
