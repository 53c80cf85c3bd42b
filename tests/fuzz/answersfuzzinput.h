/*
 * Checks, for one fuzz input, that every answer decoder and field codec stays within what the
 * bytes allow. decodeAnswerBytes is the entry: it runs the state, frame, table and fiscal-storage
 * decoders itself, then hands the same bytes to decodeAnswerFields and decodeSummaryAnswers. No
 * state is kept between calls, so kept inputs replay in any order. Calls whose result goes
 * unchecked are still made, so a read past the input still trips the fuzzer's bounds checks.
 */
#ifndef ANSWERSFUZZINPUT_H
#define ANSWERSFUZZINPUT_H

// One input of the answer decoders' fuzzer, shared with the unit test that replays the kept inputs.
// Runs every decoder over the bytes, the field decoders under them included, and stops the process when a
// decoded field contradicts the input.

#include "src/protocol/franswers.h"
#include "src/protocol/frfieldcodec.h"
#include "src/protocol/frprotocol.h"

#include <QByteArray>

#include <cstdio>
#include <cstdlib>

// Unlike FUZZ_CHECK it prints only the condition, with no file or line; abort() ends the process
// so the fuzzer keeps the input.
#define ANSWERS_FUZZ_CHECK(condition)                                                                                  \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "answer decoder check failed: %s\n", #condition);                                     \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)

// The field decoders: each reads exactly the bytes it was given, and what it reads encodes back to them.
inline void decodeAnswerFields(const QByteArray &bytes)
{
    const int size = bytes.size();
    // Any result below zero other than -1 is a fault. The round trip is checked only for 1 to 9
    // bytes: 9 bytes are 18 digits, which fit in qint64, while 10 bytes are 20 digits and may not.
    const qint64 bcd = FrFieldCodec::fromBcd(bytes);
    ANSWERS_FUZZ_CHECK(bcd >= -1);
    if (bcd >= 0 && size >= 1 && size <= 9)
        ANSWERS_FUZZ_CHECK(FrFieldCodec::bcd(bcd, size).data() == bytes);

    const int be16 = FrFieldCodec::fromBe16(bytes);
    // Only a two-byte input reads as a 16-bit value; every other size, the empty one included,
    // must give -1.
    ANSWERS_FUZZ_CHECK(size == 2 ? be16 >= 0 && be16 <= 0xFFFF : be16 == -1);
    if (size == 2)
        ANSWERS_FUZZ_CHECK(FrFieldCodec::be16(be16).data() == bytes);

    const QString address = FrFieldCodec::ipv4Text(bytes);
    // The text is empty exactly when the input is not four bytes, and four bytes must encode back
    // unchanged, so no byte value is lost in the text.
    ANSWERS_FUZZ_CHECK(address.isEmpty() == (size != 4));
    if (size == 4)
        ANSWERS_FUZZ_CHECK(FrFieldCodec::ipv4(address).data() == bytes);

    // One character a byte; the zero bytes that pad the text on the right are dropped.
    const QString text = FrFieldCodec::fromCp866(bytes);
    ANSWERS_FUZZ_CHECK(text.size() <= size);
    // A text shorter than the input must stop at a zero byte: 'A','B',0,0 gives "AB", and
    // bytes.at(2) is zero.
    ANSWERS_FUZZ_CHECK(text.size() == size || bytes.at(text.size()) == '\0');
}

// The summary answers of the registration, state and programming screens and the result of a finished task:
// nothing is read from an answer of another shape, and a value read means the answer said success.
inline void decodeSummaryAnswers(const QByteArray &bytes)
{
    const int size = bytes.size();
    // An empty input reads as first byte 0, so the flags below come out false without indexing.
    const quint8 first = size > 0 ? quint8(bytes.at(0)) : 0;
    // A Data frame with at least a code byte, whether it refuses or carries data; the second byte
    // is the result code, and zero means success.
    const bool refusalOrData = size >= 2 && first == FrAnswer::Data;
    const bool success = refusalOrData && bytes.at(1) == 0;

    const VersionAnswer version(bytes);
    // Any nonzero version part needs a success answer, whatever its length.
    ANSWERS_FUZZ_CHECK((version.major | version.minor | version.extra | version.build) == 0 || success);
    ANSWERS_FUZZ_CHECK(version.build >= 0 && version.build <= 16665);
    ANSWERS_FUZZ_CHECK(!version.text().isEmpty());

    const CashTotalsAnswer cash(bytes);
    // An amount needs error code zero, and zero means an 8-byte cashTotals answer whose last 7
    // bytes are the BCD amount.
    ANSWERS_FUZZ_CHECK(cash.cash() >= 0 && (cash.cash() == 0 || cash.errorCode() == 0));
    if (cash.errorCode() == 0)
        ANSWERS_FUZZ_CHECK(size == 8 && first == FrProtocol::Command::cashTotals &&
                           cash.cash() == FrFieldCodec::fromBcd(bytes.mid(1)));

    const ShiftTotalsAnswer shift(bytes);
    ANSWERS_FUZZ_CHECK(shift.sales() >= 0 && shift.purchases() >= 0);
    ANSWERS_FUZZ_CHECK((shift.sales() == 0 && shift.purchases() == 0) || shift.errorCode() == 0);
    // A code other than NoAnswer comes only from a Data frame, and code zero needs exactly 16
    // bytes.
    ANSWERS_FUZZ_CHECK(shift.errorCode() == FrAnswer::NoAnswer || refusalOrData);
    ANSWERS_FUZZ_CHECK(shift.errorCode() != 0 || (success && size == 16));

    const FnNumberAnswer number(bytes);
    // The number can be no longer than the bytes after the two-byte header.
    ANSWERS_FUZZ_CHECK(number.number().isEmpty() || (success && number.number().size() <= size - 2));

    const FnRegistrationAnswer registration(bytes);
    ANSWERS_FUZZ_CHECK(registration.errorCode() != 0 || (success && size >= 2 + FnRegistrationAnswer::dataSize));
    ANSWERS_FUZZ_CHECK(registration.documentNumber() == 0 || registration.errorCode() == 0);

    const FnVersionAnswer fnVersion(bytes);
    ANSWERS_FUZZ_CHECK(fnVersion.errorCode() != 0 || (success && size == 2 + FnVersionAnswer::dataSize));
    ANSWERS_FUZZ_CHECK(fnVersion.version().size() <= 16);
    // A serial storage is reported only when the answer was read.
    ANSWERS_FUZZ_CHECK(!fnVersion.isSerial() || fnVersion.errorCode() == 0);

    const NetworkAddressesAnswer addresses(bytes);
    ANSWERS_FUZZ_CHECK(addresses.text().isEmpty() || (success && addresses.text().size() <= size - 2));

    const TimezoneAnswer zone(bytes);
    ANSWERS_FUZZ_CHECK(zone.errorCode() != 0 || (success && size == 4));
    // The offset stays within one unsigned byte.
    ANSWERS_FUZZ_CHECK(zone.offsetHours() >= 0 && zone.offsetHours() <= 255);

    // For 0x10 the result must be the second byte of a Data frame, or NoAnswer for any other
    // input.
    for (quint8 command :
         {FrProtocol::Command::state, FrProtocol::Command::deviceType, FrProtocol::Command::cashTotals, quint8(0x10)}) {
        const quint8 result = answerResultCode(command, bytes);
        // An empty input gives NoAnswer for each command.
        ANSWERS_FUZZ_CHECK(size > 0 || result == FrAnswer::NoAnswer);
        if (command == 0x10)
            ANSWERS_FUZZ_CHECK(result == (refusalOrData ? quint8(bytes.at(1)) : FrAnswer::NoAnswer));
        ANSWERS_FUZZ_CHECK(!commandName(command).isEmpty());
    }
    const quint8 errorData = errorDataCode(bytes);
    // Never zero: either NoAnswer, or the code of a Data frame.
    ANSWERS_FUZZ_CHECK(errorData != 0 && (errorData == FrAnswer::NoAnswer || refusalOrData));

    // At most the first four bytes serve as codes for the name lookups.
    for (int i = 0; i < size && i < 4; ++i) {
        const quint8 code = quint8(bytes.at(i));
        ANSWERS_FUZZ_CHECK(!commandName(code).isEmpty());
        bufferStatusName(code);
        // One byte names at most five warnings.
        ANSWERS_FUZZ_CHECK(fnWarningNames(code).size() <= 5);
    }
}

inline void decodeAnswerBytes(const QByteArray &bytes)
{
    const int size = bytes.size();
    // Needs more than two bytes, where refusalOrData above needs only two.
    const bool dataAnswer = size > 2 && quint8(bytes.at(0)) == FrAnswer::Data;

    const FrStateInfo state(bytes);
    // A valid date and time come only from a State frame longer than 8 bytes; the mode byte needs
    // more than 17, the flags more than 9.
    ANSWERS_FUZZ_CHECK(!state.dateTime().isValid() || (size > 8 && quint8(bytes.at(0)) == FrAnswer::State));
    ANSWERS_FUZZ_CHECK(state.modeByte() == 0 || size > 17);
    ANSWERS_FUZZ_CHECK(state.flags() == 0 || size > 9);

    // The header is two bytes with the asynchronous id and one with 0x01; data is everything after
    // it, or empty when nothing follows.
    for (quint8 id : {quint8(FrAnswer::AsyncFrameId), quint8(0x01)}) {
        const FrStateCommandAnswer frame(id, bytes);
        const int header = id == FrAnswer::AsyncFrameId ? 2 : 1;
        ANSWERS_FUZZ_CHECK(frame.data() == (size > header ? bytes.mid(header) : QByteArray()));
        const TableReadCommandAnswer table(id, bytes);
        ANSWERS_FUZZ_CHECK(table.value().isEmpty() || table.errorCode() == 0);
    }

    const TableCellAnswer cell(bytes);
    // A cell value is the bytes after the two-byte header: 5 bytes give the last 3.
    ANSWERS_FUZZ_CHECK(cell.value().isEmpty() || (dataAnswer && cell.errorCode() == 0 && cell.value() == bytes.mid(2)));
    ANSWERS_FUZZ_CHECK(cell.errorCode() == FrAnswer::NoAnswer || dataAnswer);

    // With no second argument a code is read only from exactly 3 bytes, with 2 only from exactly
    // 2, and with 7 from any input of 2 or more.
    ANSWERS_FUZZ_CHECK(ResultCodeAnswer(bytes).code == FrAnswer::NoAnswer || size == 3);
    ANSWERS_FUZZ_CHECK(ResultCodeAnswer(bytes, 2).code == FrAnswer::NoAnswer || size == 2);
    ANSWERS_FUZZ_CHECK(ResultCodeAnswer(bytes, 7).code == FrAnswer::NoAnswer || size >= 2);

    const FrTypeAnswer type(bytes);
    // The name is whatever follows the first 11 bytes: 15 bytes give 4 characters, and 11 or fewer
    // give none.
    ANSWERS_FUZZ_CHECK(type.deviceName().size() == (size > 11 ? size - 11 : 0));

    const FnStateAnswer fn(bytes);
    ANSWERS_FUZZ_CHECK(fn.errorCode() == FrAnswer::NoAnswer || dataAnswer);
    ANSWERS_FUZZ_CHECK(fn.fnNumber().size() <= 16);
    // The storage number needs code zero and more than 27 bytes; the last document number needs at
    // least 32.
    ANSWERS_FUZZ_CHECK(fn.fnNumber().isEmpty() || (fn.errorCode() == 0 && size > 27));
    ANSWERS_FUZZ_CHECK(fn.lastDocumentNumber() == 0 || size >= 32);
    // Results unchecked: the calls only have to stay within the input.
    fn.phaseText();
    fn.documentText();
    fn.documentDataText();
    // Never empty, even with no warning set.
    ANSWERS_FUZZ_CHECK(!fn.warningsText().isEmpty());

    const FnValidityAnswer validity(bytes);
    ANSWERS_FUZZ_CHECK(validity.errorCode() == FrAnswer::NoAnswer || dataAnswer);
    ANSWERS_FUZZ_CHECK(!validity.expiryDateTime().isValid() || size > 4);

    for (int i = 0; i < size && i < 4; ++i) {
        const quint8 code = quint8(bytes.at(i));
        // Every byte value has an error text.
        ANSWERS_FUZZ_CHECK(!errorCodeText(code).isEmpty());
        modeName(code);
        modeStateName(code);
    }
    // Result unused: only the bounds of the read are tested.
    decodePackedBcd(bytes);

    // The field and summary checks run on the same bytes last.
    decodeAnswerFields(bytes);
    decodeSummaryAnswers(bytes);
}

#endif // ANSWERSFUZZINPUT_H
