/*
 * Builds the inputs of update tests: deflate or gzip bodies, hex SHA digests, update entries and
 * the JSON document that holds them, a signature file made with the key read from the source tree,
 * and a large installer script. deflateStream() serves both compress() and gzipOfZeros(). entry()
 * derives its digests and size from the content it is given. document() groups the entries under
 * one operating-system key, and signatureFile() signs the bytes it returns.
 */
#include "updatestestdata.h"

#include "updatesmanager/updateshelper.h"
#include "updatesmanager/updatesignature.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <zlib.h>

namespace UpdatesTestData {

namespace {

QByteArray deflateStream(const QByteArray &data, qint64 zeros, Wrapper wrapper)
{
    // Each call sets up and tears down its own zlib stream. A windowBits of 31 adds the gzip
    // header and trailer, and 15 adds the zlib ones; both use the largest window.
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, wrapper == Wrapper::Gzip ? 31 : 15, 9, Z_DEFAULT_STRATEGY);
    QByteArray out;
    char buffer[65536];
    const QByteArray zeroBlock(1 << 20, '\0');
    // Feeds one input slice and drains the output in 64 KiB chunks. It loops while deflate filled
    // the whole buffer, because only a partly filled buffer shows that zlib has taken all the
    // input and, under Z_FINISH, written the end of the stream.
    auto pump = [&](const char *in, uInt size, int flush) {
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in));
        stream.avail_in = size;
        do {
            stream.next_out = reinterpret_cast<Bytef *>(buffer);
            stream.avail_out = sizeof(buffer);
            deflate(&stream, flush);
            out.append(buffer, static_cast<int>(sizeof(buffer) - stream.avail_out));
        } while (stream.avail_out == 0);
    };
    // A positive count ignores data and streams zeros in 1 MiB slices. For example, 2.5 MiB goes
    // in as 1 MiB, 1 MiB and 0.5 MiB, followed by an empty Z_FINISH call, so memory stays at one
    // block whatever the size.
    if (zeros > 0) {
        for (qint64 left = zeros; left > 0; left -= zeroBlock.size())
            pump(zeroBlock.constData(), static_cast<uInt>(qMin<qint64>(left, zeroBlock.size())), Z_NO_FLUSH);
        pump(nullptr, 0, Z_FINISH);
    } else {
        // With no zeros requested, the whole input goes in one Z_FINISH call; an empty array still
        // yields a complete, valid empty stream.
        pump(data.constData(), static_cast<uInt>(data.size()), Z_FINISH);
    }
    deflateEnd(&stream);
    return out;
}

} // namespace

QByteArray compress(const QByteArray &data, Wrapper wrapper)
{
    return deflateStream(data, 0, wrapper);
}

QByteArray gzipOfZeros(qint64 size)
{
    return deflateStream(QByteArray(), size, Wrapper::Gzip);
}

QByteArray sha1Hex(const QByteArray &content)
{
    return QCryptographicHash::hash(content, QCryptographicHash::Sha1).toHex();
}

QByteArray sha256Hex(const QByteArray &content)
{
    return QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex();
}

QByteArray testPrivateKey()
{
    QFile file(QStringLiteral(TESSARO_SOURCE_DIR "/tests/data/update-test-key"));
    // A missing or unreadable key file gives an empty key rather than a failure here.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return UpdateSignature::decodeBase64(file.readAll(), UpdateSignature::privateKeySize);
}

QByteArray signatureFile(const QByteArray &document, const QByteArray &privateKey)
{
    // Newline-terminated base64 of the signature over exactly the bytes passed, so it only matches
    // the unchanged output of document().
    return UpdateSignature::sign(document, privateKey).toBase64() + '\n';
}

QByteArray installerScript()
{
    QByteArray script("#!/bin/sh\n"
                      "# Leaves a mark in its working directory, the directory it was downloaded to.\n"
                      "echo installed > installed\n"
                      "exit 0\n");
    for (int line = 0; line < 10000; ++line)
        script += "# filler line " + QByteArray::number(line).rightJustified(5, '0') + " abcdefghijklmnopqrstuvwxyz\n";
    return script;
}

QJsonObject entry(const QString &version, const QString &resourceType, const QString &minimumVersion,
                  const QString &file, const QByteArray &content)
{
    QJsonObject object;
    object.insert(QStringLiteral("version"), version);
    object.insert(QStringLiteral("minimumVersion"), minimumVersion);
    object.insert(QStringLiteral("build"), QStringLiteral("2026-11-30T10:15:00"));
    object.insert(QStringLiteral("resourceType"), resourceType);
    object.insert(QStringLiteral("description"), QStringLiteral("Release %1").arg(version));
    object.insert(QStringLiteral("changelog"),
                  QStringLiteral("http://localhost/tessaro/updates/changelog-%1.html").arg(version));
    object.insert(QStringLiteral("file"), file);
    // The two digests and fileSize all describe content, so the default content "installer" gives
    // a fileSize of 9; passing other content keeps all three consistent with each other.
    object.insert(QStringLiteral("sha1"), QString::fromLatin1(sha1Hex(content)));
    object.insert(QStringLiteral("sha256"), QString::fromLatin1(sha256Hex(content)));
    object.insert(QStringLiteral("fileSize"), content.size());
    return object;
}

QByteArray document(const QList<QJsonObject> &entries, const QString &osKey)
{
    QJsonArray array;
    for (const QJsonObject &object : entries)
        array.append(object);
    QJsonObject root;
    // An empty key files the entries under the running system's key; passing another key publishes
    // them for a system this program does not run on.
    root.insert(osKey.isEmpty() ? UpdatesHelper::operatingSystemKey() : osKey, array);
    return QJsonDocument(root).toJson();
}

} // namespace UpdatesTestData
