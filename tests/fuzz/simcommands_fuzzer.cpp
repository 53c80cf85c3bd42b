// libFuzzer entry for the simulator's command buffer and every command handler of the register model. The
// first byte sets the register up (preset, buffer options, printer fault, error data length); the rest is a
// list of buffer messages, each as frame ID, length and bytes, sent as frames through the device-side
// parser. Every message is answered once on its own frame ID, and every answer is a well-formed frame.

#include "fuzzsupport.h"

#include "simulator/simbuffer.h"
#include "simulator/simframing.h"
#include "simulator/simpreset.h"
#include "simulator/simregister.h"

namespace {

struct Sent
{
    quint8 frameId;
    QByteArray data;
};

bool knownStatus(quint8 status)
{
    return (status >= SimTaskBuffer::StPending && status <= SimTaskBuffer::StAsyncError) ||
           (status >= SimTaskBuffer::StOverflow && status <= SimTaskBuffer::StIllegal);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::quietLogs();
    FuzzSupport::ensureApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = FuzzSupport::view(data, size);
    if (input.isEmpty())
        return 0;
    const quint8 setup = quint8(input.at(0));
    static const SimPreset presets[] = {SimPreset::Fresh, SimPreset::Registered, SimPreset::ShiftOpen,
                                        SimPreset::Registered};
    static const quint8 faults[] = {0, SimError::PaperOut, SimError::PrinterLink, SimError::PrinterMechanism};
    SimRegister reg(SimPresets::state(presets[setup & 0x03]));
    installAllCommands(reg);
    reg.setPrinterFault(faults[(setup >> 4) & 0x03]);
    reg.setErrorDataLength(setup & 0x40 ? 2 : 3);

    QList<Sent> sent;
    SimTaskBuffer buffer(reg, [&sent](quint64, quint8 frameId, const QByteArray &bytes) {
        sent.append(Sent{frameId, bytes});
    });
    SimBufferOptions options;
    options.asyncMessages = !(setup & 0x04);
    options.errorsAsResults = setup & 0x08;
    options.inProgressPolls = setup & 0x80 ? 1 : 0;
    buffer.setOptions(options);

    SimFrameParser parser;
    int adds = 0;
    for (int at = 1; at + 1 < input.size();) {
        const quint8 frameId = quint8(input.at(at)) % 0xE0;
        const int length = quint8(input.at(at + 1));
        const QByteArray message = input.mid(at + 2, length);
        at += 2 + length;

        QList<SimFrame> frames;
        parser.feed(SimFraming::encode(frameId, message), frames);
        FUZZ_CHECK(frames.size() == 1 && frames[0].id == frameId && frames[0].data == message);
        if (!message.isEmpty() && quint8(message.at(0)) == SimTaskBuffer::MsgAdd)
            ++adds;

        sent.clear();
        buffer.handleFrame(1, frameId, message);
        int direct = 0;
        for (const Sent &s : qAsConst(sent)) {
            FUZZ_CHECK(!s.data.isEmpty() && knownStatus(quint8(s.data.at(0))));
            FUZZ_CHECK(s.data.size() <= SimFraming::MaxLength);
            if (s.frameId == frameId) {
                ++direct;
            } else {
                FUZZ_CHECK(s.frameId == SimFraming::AsyncFrameId && options.asyncMessages);
                FUZZ_CHECK(s.data.size() >= 2);
            }
            SimFrameParser host;
            QList<SimFrame> back;
            host.feed(SimFraming::encode(s.frameId, s.data), back);
            FUZZ_CHECK(back.size() == 1 && back[0].data == s.data);
        }
        FUZZ_CHECK(direct == 1);
        FUZZ_CHECK(buffer.taskCount() <= SimTaskBuffer::Capacity);
        // However often an Add is repeated, its command runs once.
        FUZZ_CHECK(reg.executedCommands() <= quint64(adds));
    }
    // The state survives its own file.
    const QJsonObject saved = reg.state().toJson();
    bool ok = false;
    const SimState loaded = SimState::fromJson(saved, &ok);
    FUZZ_CHECK(ok);
    FUZZ_CHECK(loaded.toJson() == saved);
    return 0;
}
