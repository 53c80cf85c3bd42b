/*
 * Inflates a zlib- or gzip-wrapped buffer one fixed-size chunk at a time, caps the total output,
 * and turns every failure into an empty array with a logged reason. The local fail helper writes
 * the warning, fills the optional error string and returns the empty array that gzuncompress
 * passes back. gzuncompress points one zlib stream at the whole input, inflates into a stack
 * buffer, and appends each filled part to the result. Every return after a successful inflateInit2
 * calls inflateEnd first.
 */
#include "gzipstreamwrapper.h"

#include "src/core/logcategories.h"

#include <QDebug>

#include <zlib.h>

namespace {

// Each inflate call gets at most this many bytes of output space, so the cap is checked at least
// once per 1024 produced bytes.
constexpr int chunkSize = 1024;
// 15 bits of window plus 32: zlib detects a zlib or a gzip header by itself.
constexpr int windowBits = 47;

QByteArray fail(QString *error, const QString &text)
{
    qCWarning(lcUpdates).noquote() << text;
    if (error)
        *error = text;
    return QByteArray();
}

} // namespace

QByteArray GzipStreamWrapper::gzuncompress(const QByteArray &data, QString *error, qint64 outputLimit)
{
    if (error)
        error->clear();
    // Input shorter than 5 bytes is refused before zlib is set up, with the same message as a
    // stream that stops early.
    if (data.size() < 5)
        return fail(error, QStringLiteral("gzuncompress: Input data is truncated"));

    z_stream stream{};
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = static_cast<uInt>(data.size());
    if (inflateInit2(&stream, windowBits) != Z_OK)
        return fail(error, QStringLiteral("gzuncompress: inflate initialisation error"));

    QByteArray result;
    char chunk[chunkSize];
    // rc keeps the last inflate result, because the truncation check after the loop reads it.
    int rc = Z_OK;
    do {
        stream.next_out = reinterpret_cast<Bytef *>(chunk);
        stream.avail_out = chunkSize;
        rc = inflate(&stream, Z_NO_FLUSH);
        // These codes end the inflate at once. Any other code, such as Z_BUF_ERROR when input runs
        // out, falls through to the loop condition.
        if (rc == Z_NEED_DICT || rc == Z_DATA_ERROR || rc == Z_MEM_ERROR || rc == Z_STREAM_ERROR) {
            const QString reason = QString::fromLatin1(stream.msg ? stream.msg : "inflate error");
            inflateEnd(&stream);
            return fail(error, QStringLiteral("gzuncompress: %1").arg(reason));
        }
        const int produced = chunkSize - static_cast<int>(stream.avail_out);
        // The check comes before the append, so the result never grows past outputLimit. With a
        // limit of 2048, for example, a third full chunk would make 3072 and fail.
        if (result.size() + produced > outputLimit) {
            inflateEnd(&stream);
            return fail(error, QStringLiteral("gzuncompress: Output exceeds %1 bytes").arg(outputLimit));
        }
        result.append(chunk, produced);
    } while (stream.avail_out == 0 && rc != Z_STREAM_END);
    // The stream is released before the end check, so the truncation path needs no inflateEnd of
    // its own.
    inflateEnd(&stream);

    // A stream that stops before its end marker is a cut-off body, not a short one.
    if (rc != Z_STREAM_END)
        return fail(error, QStringLiteral("gzuncompress: Input data is truncated"));
    return result;
}
