#ifndef SENTADDS_H
#define SENTADDS_H

// The tasks a command controller sent, read back from its needSendCommand(frame ID, frame) signal: one entry
// per task, its command code and parameter bytes. A resend (the same frame ID and TID) is the same task; a
// later task under a TID used before comes with another frame ID and counts again.

#include "src/protocol/frprotocol.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSignalSpy>

struct SentAdd
{
    quint8 code = 0;
    QByteArray params;
};

inline bool isAddFrame(const QByteArray &frame)
{
    return frame.size() > FrProtocol::Message::addCommandCodeAt && quint8(frame.at(0)) == FrProtocol::Message::add;
}

inline bool isAbortFrame(const QByteArray &frame)
{
    return frame == QByteArray(1, char(FrProtocol::Message::abort));
}

// `spy` records FrCommandsController::needSendCommand.
inline QList<SentAdd> sentAdds(const QSignalSpy &spy)
{
    QList<SentAdd> out;
    QList<QPair<quint8, quint8>> seen; // frame ID and TID of each Add
    for (const QList<QVariant> &args : spy) {
        const QByteArray frame = args.at(1).toByteArray();
        if (!isAddFrame(frame))
            continue;
        const QPair<quint8, quint8> key(args.at(0).value<quint8>(), quint8(frame.at(FrProtocol::Message::addTidAt)));
        if (seen.contains(key))
            continue;
        seen << key;
        out << SentAdd{quint8(frame.at(FrProtocol::Message::addCommandCodeAt)),
                       frame.mid(FrProtocol::Message::addParamsAt)};
    }
    return out;
}

inline QList<quint8> sentCodes(const QSignalSpy &spy)
{
    QList<quint8> out;
    for (const SentAdd &add : sentAdds(spy))
        out << add.code;
    return out;
}

// Abort frames among the frames sent.
inline int sentAborts(const QSignalSpy &spy)
{
    int n = 0;
    for (const QList<QVariant> &args : spy)
        n += isAbortFrame(args.at(1).toByteArray());
    return n;
}

#endif // SENTADDS_H
