#ifndef GZIPSTREAMWRAPPER_H
#define GZIPSTREAMWRAPPER_H

#include <QByteArray>
#include <QString>

// Inflates gzip- or zlib-wrapped HTTP bodies. The output is capped so that a small hostile body cannot
// exhaust memory: a stream that inflates beyond the cap, is corrupt or ends early yields an empty result.
class GzipStreamWrapper
{
public:
    static constexpr qint64 defaultOutputLimit = 64 * 1024 * 1024;

    // The inflated data, or an empty array on any failure; error (when given) receives the reason.
    static QByteArray gzuncompress(const QByteArray &data, QString *error = nullptr,
                                   qint64 outputLimit = defaultOutputLimit);
};

#endif // GZIPSTREAMWRAPPER_H
