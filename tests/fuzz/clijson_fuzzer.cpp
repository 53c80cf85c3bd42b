// libFuzzer entry for the command-line client's JSON files. Built once per kind of file, with CLI_FUZZ_KIND
// one of "receipt", "register", "network" or "ofd": the input is written to a file and read by that command's
// own argument check, exactly as `tessaro-cli receipt FILE` reads it (also the check for keys given twice). What the
// check accepts is then taken further: every requisite and command is built, and the settings go through their cells
// and back.

#include "fuzzsupport.h"

#include "cli/clicommand.h"
#include "cli/cliinput.h"
#include "src/protocol/frfieldcodec.h"
#include "src/protocol/frnetworksettings.h"
#include "src/protocol/frofdsettings.h"
#include "src/protocol/frreceipt.h"
#include "src/protocol/frregistrationform.h"
#include "src/protocol/frtagreader.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <memory>

namespace {

const QString kind = QStringLiteral(CLI_FUZZ_KIND);

QStringList commandWords()
{
    if (kind == QLatin1String("network") || kind == QLatin1String("ofd"))
        return {kind, QStringLiteral("set")};
    return {kind};
}

QString inputFile()
{
    static QTemporaryDir dir;
    return dir.filePath(QStringLiteral("input.json"));
}

// A requisite record must read back, as the register answers a tag read of it, as the tag and value it was
// built from.
void checkRecords(const QList<FrRequisite> &requisites)
{
    for (const FrRequisite &r : requisites) {
        FUZZ_CHECK(r.error().isEmpty());
        const QByteArray record = r.record();
        FUZZ_CHECK(record.startsWith(QByteArray::fromRawData("\x00\x01\x00", 3)));
        const FrRequisite back = FrTagReader::parseAnswer(QByteArray("\x55\x00\x01", 3) + record.mid(3));
        FUZZ_CHECK(back.tag() == r.tag());
        FUZZ_CHECK(back.value() == r.value());
    }
}

void receipt(const QJsonObject &json, bool accepted)
{
    FrReceipt r;
    QString error;
    FUZZ_CHECK(FrReceipt::fromJson(json, &r, &error) == accepted);
    if (!accepted) {
        FUZZ_CHECK(!error.isEmpty());
        return;
    }
    QList<FrRequisite> requisites;
    FUZZ_CHECK(r.requisites(&requisites, &error));
    checkRecords(requisites);
    for (const FrReceiptPosition &p : qAsConst(r.positions)) {
        QList<FrRequisite> own;
        FUZZ_CHECK(p.requisites(&own, &error));
        checkRecords(own);
        p.step();
        p.commissionAmount();
    }
    for (const FrReceiptPayment &p : qAsConst(r.payments))
        p.step();
    if (r.isCorrection()) {
        QList<FrRequisite> own;
        FUZZ_CHECK(r.correctionRequisites(&own, &error));
        checkRecords(own);
    }
    r.openStep();
    r.closeStep();
    r.commissionTotal();
}

void registration(const QJsonObject &json, bool accepted)
{
    QString error;
    const FrRegistrationForm form = FrRegistrationForm::fromJson(json, &error);
    FUZZ_CHECK(accepted == (error.isEmpty() && form.validate(false).isEmpty()));
    if (!error.isEmpty())
        return;
    // The client prints what it would send with --preview: that output must read back as the same form.
    const QJsonObject shown = form.toJson();
    QString again;
    FUZZ_CHECK(FrRegistrationForm::fromJson(shown, &again).toJson() == shown);
    FUZZ_CHECK(again.isEmpty());
    if (accepted)
        checkRecords(form.requisites());
}

// Written cells, as a read of the same cells would return them.
FrCellValues readBack(const QList<FrCellBatch::Write> &writes)
{
    FrCellValues values;
    for (const FrCellBatch::Write &w : writes)
        values.insert(w.cell, w.value);
    return values;
}

void network(const QJsonObject &json, bool accepted)
{
    FrNetworkSettings s;
    QString error;
    if (!s.mergeJson(json, &error)) {
        FUZZ_CHECK(!accepted);
        return;
    }
    QList<FrCellBatch::Write> writes;
    if (!s.writes(&writes, &error))
        return;
    FrNetworkSettings back;
    back.apply(readBack(writes));
    FUZZ_CHECK(back.interfaceName == s.interfaceName);
    FUZZ_CHECK(back.port == s.port);
    if (s.interfaceName == FrNetworkSettings::ethernet()) {
        FUZZ_CHECK(back.dynamicAddress == s.dynamicAddress);
        if (!s.dynamicAddress) {
            // Addresses compared as the bytes they are: "010.0.0.1" reads back as "10.0.0.1".
            FUZZ_CHECK(FrFieldCodec::ipv4(back.ip).data() == FrFieldCodec::ipv4(s.ip).data());
            FUZZ_CHECK(FrFieldCodec::ipv4(back.mask).data() == FrFieldCodec::ipv4(s.mask).data());
            FUZZ_CHECK(FrFieldCodec::ipv4(back.gateway).data() == FrFieldCodec::ipv4(s.gateway).data());
        }
    } else {
        // Zeros that end a text are not told apart from the cell's padding.
        for (auto text : {&FrNetworkSettings::accessPoint, &FrNetworkSettings::user, &FrNetworkSettings::password}) {
            QString expected = s.*text;
            while (expected.endsWith(QChar(0)))
                expected.chop(1);
            FUZZ_CHECK(back.*text == expected);
        }
    }
}

void ofd(const QJsonObject &json, bool accepted)
{
    FrOfdSettings s;
    QString error;
    QList<FrCellBatch::Write> writes;
    FUZZ_CHECK((s.mergeJson(json, &error) && s.writes(&writes, &error)) == accepted);
    if (!accepted)
        return;
    // `ofd get` prints what the register holds after the writes; `ofd set` must take that output unchanged.
    FrOfdSettings back;
    back.apply(readBack(writes));
    // A text cell is padded with zero bytes: zeros that end a text are not told apart from the padding.
    FrOfdSettings expected = s;
    for (QString *text : {&expected.server, &expected.prefix})
        while (text->endsWith(QChar(0)))
            text->chop(1);
    FUZZ_CHECK(back.toJson() == expected.toJson());
    FrOfdSettings again;
    QList<FrCellBatch::Write> rewrites;
    FUZZ_CHECK(again.mergeJson(back.toJson(), &error) && again.writes(&rewrites, &error));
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
    int used = 0;
    const QStringList words = commandWords();
    const CliCommandInfo *info = CliCommands::find(words, &used);
    FUZZ_CHECK(info && used == words.size());
    const std::unique_ptr<CliCommand> command = info->make();
    QString error;
    const bool accepted = command->parse({inputFile()}, &error);
    FUZZ_CHECK(accepted || !error.isEmpty());

    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (!document.isObject()) {
        FUZZ_CHECK(!accepted);
        return 0;
    }
    // A key given twice is refused whatever the rest holds; QJsonDocument alone would keep the last one.
    if (!CliInput::duplicateKey(bytes).isEmpty()) {
        FUZZ_CHECK(!accepted);
        return 0;
    }
    const QJsonObject json = document.object();
    if (kind == QLatin1String("receipt"))
        receipt(json, accepted);
    else if (kind == QLatin1String("register"))
        registration(json, accepted);
    else if (kind == QLatin1String("network"))
        network(json, accepted);
    else
        ofd(json, accepted);
    return 0;
}
