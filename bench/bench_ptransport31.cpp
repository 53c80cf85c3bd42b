// Encoding and decoding cost of transport frames, without a device: decoding reads from a QBuffer through the
// same byte-at-a-time path a link worker uses. At 115200 baud 8N1 one byte takes 86.8 us on the wire; the
// "per_byte" counter of the decode runs (seconds per wire byte) is the figure to hold against it.

#include "src/protocol/ptransport31.h"

#include <QBuffer>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

namespace {

QByteArray randomData(int size)
{
    QRandomGenerator random(size);
    QByteArray data(size, Qt::Uninitialized);
    for (char &c : data)
        c = char(random.bounded(256));
    return data;
}

void encode(benchmark::State &state)
{
    const QByteArray data = randomData(int(state.range(0)));
    for (auto _ : state) {
        QByteArray frame = PTransport31::encodeFrame(0x12, data);
        benchmark::DoNotOptimize(frame.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * data.size());
}

void decode(benchmark::State &state)
{
    const QByteArray data = randomData(int(state.range(0)));
    const QByteArray frame = PTransport31::encodeFrame(0x12, data);
    QBuffer buffer;
    buffer.setData(frame);
    buffer.open(QIODevice::ReadOnly);
    quint8 id = 0;
    QByteArray out;
    for (auto _ : state) {
        buffer.seek(0);
        if (!PTransport31(&buffer).readData(id, out) || out.size() != data.size()) {
            state.SkipWithError("frame not decoded");
            break;
        }
        benchmark::DoNotOptimize(out.data());
    }
    // Counted on the wire bytes, stuffing included: that is what the reader walks through.
    state.SetBytesProcessed(int64_t(state.iterations()) * frame.size());
    // Seconds per wire byte, shown by the library in its own time unit scaling.
    state.counters["per_byte"] = benchmark::Counter(double(state.iterations()) * frame.size(),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(encode)->Arg(16)->Arg(4096);
BENCHMARK(decode)->Arg(16)->Arg(4096);

BENCHMARK_MAIN();
