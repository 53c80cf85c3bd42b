// libFuzzer entry for the hosts file of a fleet run (plain or CSV) and the filling of its values. Whatever the
// file holds, every register it yields has a valid address, and a value filled in never changes the shape of
// what it is filled into: as an argument it is the value, in a JSON string it is that string's whole content.

#include "fuzzsupport.h"

#include "cli/clihostsfile.h"
#include "cli/clioptions.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

QString inputFile()
{
    static QTemporaryDir dir;
    return dir.filePath(QStringLiteral("hosts.csv"));
}

void checkValues(const QHash<QString, QString> &values)
{
    for (auto it = values.begin(); it != values.end(); ++it) {
        QString error;
        QString filled;
        FUZZ_CHECK(CliTemplate::fill(QStringLiteral("{%1}").arg(it.key()), values, &filled, &error));
        FUZZ_CHECK(filled == it.value());
        QByteArray json;
        FUZZ_CHECK(CliTemplate::fillJson(QStringLiteral(R"({"k": "{%1}", "n": 1})").arg(it.key()).toUtf8(), values,
                                         &json, &error));
        const QJsonObject object = QJsonDocument::fromJson(json).object();
        FUZZ_CHECK(object.size() == 2);
        FUZZ_CHECK(object.value(QStringLiteral("k")).toString() == it.value());
        // Outside quotes a value is a number or a boolean, or refused.
        if (CliTemplate::fillJson(QStringLiteral(R"({"n": {%1}})").arg(it.key()).toUtf8(), values, &json, &error)) {
            const QJsonValue n = QJsonDocument::fromJson(json).object().value(QStringLiteral("n"));
            FUZZ_CHECK(n.isDouble() || n.isBool());
        } else {
            FUZZ_CHECK(!error.isEmpty());
        }
    }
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
    const QByteArray bytes = FuzzSupport::view(data, size);
    FuzzSupport::writeInputFile(inputFile(), bytes);
    CliHostsFile hosts;
    QString error;
    if (!hosts.load(inputFile(), &error)) {
        FUZZ_CHECK(!error.isEmpty());
        return 0;
    }
    FUZZ_CHECK(!hosts.entries().isEmpty());
    for (const CliHostsFile::Entry &entry : hosts.entries()) {
        QString host;
        int port = 0;
        FUZZ_CHECK(CliOptions::parseHostPort(entry.name, &host, &port) && host == entry.host && port == entry.port);
        FUZZ_CHECK(hosts.isCsv() || entry.values.isEmpty());
        checkValues(entry.values);
    }
    // The file itself as a template: refused or filled, never a crash.
    QByteArray filled;
    if (!CliTemplate::fillJson(bytes, hosts.entries().first().values, &filled, &error))
        FUZZ_CHECK(!error.isEmpty());
    return 0;
}
