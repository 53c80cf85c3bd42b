// libFuzzer entry for the simulator's device-side frame parser. Any byte stream gives the same frames whether
// it arrives at once or byte by byte; every frame delivered is well formed and reads back the same after
// encoding.

#include "fuzzsupport.h"

#include "simulator/simframing.h"

namespace {

bool sameFrames(const QList<SimFrame> &a, const QList<SimFrame> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (a[i].id != b[i].id || a[i].data != b[i].data)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray stream = FuzzSupport::view(data, size);
    SimFrameParser whole;
    QList<SimFrame> frames;
    whole.feed(stream, frames);

    SimFrameParser piecewise;
    QList<SimFrame> pieces;
    for (int i = 0; i < stream.size(); ++i)
        piecewise.feed(stream.mid(i, 1), pieces);
    FUZZ_CHECK(sameFrames(frames, pieces));
    FUZZ_CHECK(whole.rejectedFrames() == piecewise.rejectedFrames());

    for (const SimFrame &f : qAsConst(frames)) {
        FUZZ_CHECK(SimFraming::isAcceptedId(f.id));
        FUZZ_CHECK(f.data.size() <= SimFraming::MaxLength);
        const QByteArray wire = SimFraming::encode(f.id, f.data);
        // Encoded, a frame holds one start byte, at its start.
        FUZZ_CHECK(wire.count(char(SimFraming::Stx)) == 1 && quint8(wire.at(0)) == SimFraming::Stx);
        SimFrameParser again;
        QList<SimFrame> back;
        again.feed(wire, back);
        FUZZ_CHECK(back.size() == 1 && back[0].id == f.id && back[0].data == f.data);
        FUZZ_CHECK(again.rejectedFrames() == 0);
    }
    // After any input, the next frame is read from its start byte on.
    const QByteArray probe = SimFraming::encode(0x01, QByteArray("\xFD\xFE\x55", 3));
    QList<SimFrame> after;
    whole.feed(probe, after);
    FUZZ_CHECK(!after.isEmpty() && after.last().id == 0x01 && after.last().data == QByteArray("\xFD\xFE\x55", 3));
    return 0;
}
