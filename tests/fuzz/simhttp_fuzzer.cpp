// libFuzzer entry for the simulator's web server: any request head gets one well-formed answer, and a 206
// answer carries exactly the bytes of the image its Content-Range names.

#include "fuzzsupport.h"

#include "simulator/simhttp.h"

#include <QList>

namespace {

// A small image keeps the answers cheap; its size is not a power of two so that ranges end anywhere.
QByteArray image()
{
    QByteArray bytes(1000, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7 + 3);
    return bytes;
}

QByteArray header(const QList<QByteArray> &lines, const QByteArray &name)
{
    for (const QByteArray &line : lines)
        if (line.startsWith(name + ": "))
            return line.mid(name.size() + 2);
    return QByteArray();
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
    static const QByteArray served = image();
    // Made once: the server makes its built-in image on construction.
    static SimHttpServer *const server = [] {
        auto *s = new SimHttpServer;
        s->setImage(served);
        return s;
    }();
    const QByteArray request = FuzzSupport::view(data, size);
    const QByteArray answer = server->respond(request);

    const int end = answer.indexOf("\r\n\r\n");
    FUZZ_CHECK(end > 0);
    const QList<QByteArray> lines = answer.left(end).split('\n');
    FUZZ_CHECK(lines.first().startsWith("HTTP/1.1 ") && lines.first().endsWith('\r'));
    const int status = lines.first().mid(9, 3).toInt();
    QList<QByteArray> fields;
    for (const QByteArray &line : lines)
        fields << line.trimmed();
    const QByteArray body = answer.mid(end + 4);
    bool ok = false;
    const qint64 length = header(fields, "Content-Length").toLongLong(&ok);
    FUZZ_CHECK(ok && length >= 0);
    const bool head = request.split('\n').value(0).trimmed().split(' ').value(0) == "HEAD";
    FUZZ_CHECK(body.size() == (head ? 0 : length));

    if (status == 200) {
        FUZZ_CHECK(length == served.size());
        FUZZ_CHECK(head || body == served);
    } else if (status == 206) {
        const QByteArray range = header(fields, "Content-Range");
        FUZZ_CHECK(range.startsWith("bytes ") && range.endsWith('/' + QByteArray::number(served.size())));
        const QByteArray span = range.mid(6, range.indexOf('/') - 6);
        const int dash = span.indexOf('-');
        bool okFirst = false;
        bool okLast = false;
        const qint64 first = span.left(dash).toLongLong(&okFirst);
        const qint64 last = span.mid(dash + 1).toLongLong(&okLast);
        FUZZ_CHECK(okFirst && okLast && 0 <= first && first <= last && last < served.size());
        FUZZ_CHECK(length == last - first + 1);
        FUZZ_CHECK(head || body == served.mid(int(first), int(length)));
    } else {
        FUZZ_CHECK(status == 400 || status == 404 || status == 405 || status == 416);
        if (status == 416)
            FUZZ_CHECK(header(fields, "Content-Range") == "bytes */" + QByteArray::number(served.size()));
    }
    return 0;
}
