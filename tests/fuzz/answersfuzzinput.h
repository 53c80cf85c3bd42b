#ifndef ANSWERSFUZZINPUT_H
#define ANSWERSFUZZINPUT_H

// One input of the answer decoders' fuzzer, shared with the unit test that replays the kept inputs.
// Runs every decoder over the bytes and stops the process when a decoded field contradicts the input.

#include "src/protocol/franswers.h"

#include <QByteArray>

#include <cstdio>
#include <cstdlib>

#define ANSWERS_FUZZ_CHECK(condition)                                                                                  \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "answer decoder check failed: %s\n", #condition);                                     \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)

inline void decodeAnswerBytes(const QByteArray &bytes)
{
    const int size = bytes.size();
    const bool dataAnswer = size > 2 && quint8(bytes.at(0)) == FrAnswer::Data;

    const FrStateInfo state(bytes);
    ANSWERS_FUZZ_CHECK(!state.dateTime().isValid() || (size > 8 && quint8(bytes.at(0)) == FrAnswer::State));
    ANSWERS_FUZZ_CHECK(state.modeByte() == 0 || size > 17);
    ANSWERS_FUZZ_CHECK(state.flags() == 0 || size > 9);

    for (quint8 id : {quint8(FrAnswer::AsyncFrameId), quint8(0x01)}) {
        const FrStateCommandAnswer frame(id, bytes);
        const int header = id == FrAnswer::AsyncFrameId ? 2 : 1;
        ANSWERS_FUZZ_CHECK(frame.data() == (size > header ? bytes.mid(header) : QByteArray()));
        const TableReadCommandAnswer table(id, bytes);
        ANSWERS_FUZZ_CHECK(table.value().isEmpty() || table.errorCode() == 0);
    }

    const TableCellAnswer cell(bytes);
    ANSWERS_FUZZ_CHECK(cell.value().isEmpty() || (dataAnswer && cell.errorCode() == 0 && cell.value() == bytes.mid(2)));
    ANSWERS_FUZZ_CHECK(cell.errorCode() == FrAnswer::NoAnswer || dataAnswer);

    ANSWERS_FUZZ_CHECK(ResultCodeAnswer(bytes).code == FrAnswer::NoAnswer || size == 3);
    ANSWERS_FUZZ_CHECK(ResultCodeAnswer(bytes, 2).code == FrAnswer::NoAnswer || size == 2);
    ANSWERS_FUZZ_CHECK(ResultCodeAnswer(bytes, 7).code == FrAnswer::NoAnswer || size >= 2);

    const FrTypeAnswer type(bytes);
    ANSWERS_FUZZ_CHECK(type.deviceName().size() == (size > 11 ? size - 11 : 0));

    const FnStateAnswer fn(bytes);
    ANSWERS_FUZZ_CHECK(fn.errorCode() == FrAnswer::NoAnswer || dataAnswer);
    ANSWERS_FUZZ_CHECK(fn.fnNumber().size() <= 16);
    ANSWERS_FUZZ_CHECK(fn.fnNumber().isEmpty() || (fn.errorCode() == 0 && size > 27));
    ANSWERS_FUZZ_CHECK(fn.lastDocumentNumber() == 0 || size >= 32);
    fn.phaseText();
    fn.documentText();
    fn.documentDataText();
    ANSWERS_FUZZ_CHECK(!fn.warningsText().isEmpty());

    const FnValidityAnswer validity(bytes);
    ANSWERS_FUZZ_CHECK(validity.errorCode() == FrAnswer::NoAnswer || dataAnswer);
    ANSWERS_FUZZ_CHECK(!validity.expiryDateTime().isValid() || size > 4);

    for (int i = 0; i < size && i < 4; ++i) {
        const quint8 code = quint8(bytes.at(i));
        ANSWERS_FUZZ_CHECK(!errorCodeText(code).isEmpty());
        modeName(code);
        modeStateName(code);
    }
    decodePackedBcd(bytes);
}

#endif // ANSWERSFUZZINPUT_H
