// libFuzzer entry for requisite records read back from the fiscal storage. The input is a list of tag-read
// answers, each preceded by its length in one byte. Each answer is read as the tag reader reads it, put into
// the registration form as the registration page does and rendered as `registration show` renders it.

#include "fuzzsupport.h"

#include "src/protocol/frfieldcodec.h"
#include "src/protocol/frregistrationform.h"
#include "src/protocol/frtagreader.h"

namespace {

quint16 le16At(const QByteArray &bytes, int at)
{
    return quint16(quint8(bytes.at(at)) | quint8(bytes.at(at + 1)) << 8);
}

void checkAnswer(const QByteArray &answer)
{
    const FrRequisite read = FrTagReader::parseAnswer(answer);
    if (read.tag() == 0 && read.value().isEmpty())
        return;
    // Only "0x55 0x00 0x01, record" is a record, and its tag is the record's.
    FUZZ_CHECK(answer.size() >= 7);
    FUZZ_CHECK(answer.startsWith(QByteArray::fromRawData("\x55\x00\x01", 3)));
    FUZZ_CHECK(read.tag() == le16At(answer, 3));
    const int length = le16At(answer, 5);
    if (!read.value().isEmpty()) {
        FUZZ_CHECK(read.value().size() == length);
        FUZZ_CHECK(read.value() == answer.mid(7));
    }
    // A record read back is one the register could have been given: it builds to the same bytes.
    if (length <= FrRequisite::maxValueBytes && answer.size() == 7 + length)
        FUZZ_CHECK(FrRequisite::build(read.tag(), read.value()).mid(3) == answer.mid(3));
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
    FrRegistrationForm form;
    QList<FrRequisite> read;
    for (int at = 0; at < input.size();) {
        const int length = quint8(input.at(at));
        const QByteArray answer = input.mid(at + 1, length);
        at += 1 + length;
        checkAnswer(answer);
        const FrRequisite record = FrTagReader::parseAnswer(answer);
        if (record.tag() != 0)
            read << record;
        // A record on its own, as a nested part of a structured requisite.
        const FrRequisite part = FrRequisite::parse(answer);
        FUZZ_CHECK(part.value().size() <= qMax(0, answer.size() - 4));
    }
    for (const FrRequisite &r : qAsConst(read)) {
        const bool text = FrRegistrationForm().isBlankText(r.tag());
        // As `registration show` prints it.
        const QString value = text ? FrFieldCodec::fromCp866(r.value())
                                   : QString::number(r.value().isEmpty() ? 0 : quint8(r.value().at(0)));
        FrRegistrationForm::tagName(r.tag());
        FUZZ_CHECK(!text || !value.endsWith(QChar(0)));
        const bool known = form.apply(r);
        FUZZ_CHECK(!text || known);
    }
    form.toJson();
    // What was read back and passes the checks is sent again as it was read.
    if (form.validate(false).isEmpty()) {
        for (const FrRequisite &r : form.requisites()) {
            FUZZ_CHECK(r.error().isEmpty());
            const FrRequisite back = FrTagReader::parseAnswer(QByteArray("\x55\x00\x01", 3) + r.record().mid(3));
            FUZZ_CHECK(back.tag() == r.tag() && back.value() == r.value());
        }
    }
    return 0;
}
