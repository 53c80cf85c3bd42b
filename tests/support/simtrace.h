#ifndef SIMTRACE_H
#define SIMTRACE_H

// What the simulated register received, from its frame trace (tessaro-sim --trace): a test shows with it that
// a refused input sent nothing of what it describes. Header-only.

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>

// The command codes of the Add messages the register received, in order.
inline QList<quint8> simCommandsReceived(const QString &tracePath)
{
    QList<quint8> out;
    QFile trace(tracePath);
    if (!trace.open(QIODevice::ReadOnly))
        return out;
    while (!trace.atEnd()) {
        const QJsonObject frame = QJsonDocument::fromJson(trace.readLine()).object();
        const QByteArray data = QByteArray::fromHex(frame.value(QStringLiteral("hex")).toString().toLatin1());
        // An Add message (0xC1) carries its command code at byte 5.
        if (frame.value(QStringLiteral("dir")).toString() == QLatin1String("in") && data.size() >= 6 &&
            quint8(data.at(0)) == 0xC1)
            out << quint8(data.at(5));
    }
    return out;
}

#endif // SIMTRACE_H
