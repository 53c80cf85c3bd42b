// libFuzzer entry for the frame reader. Build with clang and -DTESSARO_FUZZ=ON, then run for example
//   build-fuzz/tests/fuzz_ptransport31 -max_len=40000
// Any input is read frame by frame to its end; every frame delivered must survive encoding and reading again.

#include "src/protocol/ptransport31.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

bool readAll(const QByteArray &wire, QList<quint8> &ids, QList<QByteArray> &frames)
{
    QBuffer buffer;
    buffer.setData(wire);
    buffer.open(QIODevice::ReadOnly);
    PTransport31 transport(&buffer);
    quint8 id = 0;
    QByteArray data;
    // Each call consumes at least one byte or ends the input.
    while (!buffer.atEnd()) {
        if (transport.readData(id, data)) {
            ids.append(id);
            frames.append(data);
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Rejected frames are logged with a dump; at fuzzing speed that is only noise.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    QList<quint8> ids;
    QList<QByteArray> frames;
    readAll(QByteArray(reinterpret_cast<const char *>(bytes), int(size)), ids, frames);
    for (int i = 0; i < frames.size(); ++i) {
        if (!PTransport31::isAcceptedId(ids.at(i)))
            std::abort();
        if (frames.at(i).size() > PTransport31::maxDataLength)
            continue;
        QList<quint8> againIds;
        QList<QByteArray> again;
        readAll(PTransport31::encodeFrame(ids.at(i), frames.at(i)), againIds, again);
        if (againIds != QList<quint8>{ids.at(i)} || again != QList<QByteArray>{frames.at(i)})
            std::abort();
    }
    return 0;
}
