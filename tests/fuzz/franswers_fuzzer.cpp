// libFuzzer entry for the answer decoders. Build with clang and -DTESSARO_FUZZ=ON, then run for example
//   build-fuzz/tests/fuzz_franswers -dict=tests/fuzz/franswers.dict tests/fuzz/answers-corpus
// Keep every input that found a fault in answers-corpus: the unit tests replay that directory.

#include "answersfuzzinput.h"

#include <QtGlobal>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The decoders log every payload; at fuzzing speed that is only noise.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A view without a copy: reading past the input hits the fuzzer's own bounds.
    decodeAnswerBytes(QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size)));
    return 0;
}
