// libFuzzer entry for the inflate of gzip and zlib bodies. A body is either inflated whole within the cap or
// refused with a reason; the cap holds to the byte, and what was inflated survives compressing it again.

#include "fuzzsupport.h"

#include "gz/gzipstreamwrapper.h"

#include <zlib.h>

namespace {

// Output cap of the fuzzed calls: small, so that a compression bomb ends quickly.
constexpr qint64 outputLimit = 1 << 20;

QByteArray gzip(const QByteArray &plain)
{
    z_stream stream{};
    FUZZ_CHECK(deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY) == Z_OK);
    QByteArray out(int(deflateBound(&stream, uLong(plain.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(plain.constData()));
    stream.avail_in = uInt(plain.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    FUZZ_CHECK(deflate(&stream, Z_FINISH) == Z_STREAM_END);
    out.truncate(int(stream.total_out));
    deflateEnd(&stream);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body = FuzzSupport::view(data, size);
    QString error;
    const QByteArray plain = GzipStreamWrapper::gzuncompress(body, &error, outputLimit);
    FUZZ_CHECK(plain.size() <= outputLimit);
    if (!error.isEmpty()) {
        FUZZ_CHECK(plain.isEmpty());
        return 0;
    }
    // Exactly at the cap is allowed, one byte under it is not.
    QString capped;
    FUZZ_CHECK(GzipStreamWrapper::gzuncompress(body, &capped, plain.size()) == plain && capped.isEmpty());
    if (!plain.isEmpty()) {
        FUZZ_CHECK(GzipStreamWrapper::gzuncompress(body, &capped, plain.size() - 1).isEmpty());
        FUZZ_CHECK(!capped.isEmpty());
    }
    QString again;
    FUZZ_CHECK(GzipStreamWrapper::gzuncompress(gzip(plain), &again, outputLimit) == plain && again.isEmpty());
    return 0;
}
