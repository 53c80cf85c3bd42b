/*
 * Turns a task's outcome into an FrTaskError. fromAnswer and fromErrorData first reduce their
 * input to one code, through answerResultCode or errorDataCode, and then hand it to fromCode.
 * fromCode asks kindOf for the kind and adds errorCodeText's text for that code.
 */
#include "frtaskerror.h"

#include "franswers.h"
#include "frprotocol.h"

#include <QCoreApplication>

namespace {

FrTaskError make(FrTaskError::Kind kind, quint8 code, const QString &text)
{
    FrTaskError error;
    error.kind = kind;
    error.code = code;
    error.text = text;
    return error;
}

// Any code not named here, including every error code of the register's own, counts as Refused. A
// code of FrAnswer::NoAnswer reaching this switch is read as BadAnswer.
FrTaskError::Kind kindOf(quint8 code)
{
    switch (code) {
    case FrProtocol::Error::none:
        return FrTaskError::Kind::None;
    case FrProtocol::Error::wrongPassword:
        return FrTaskError::Kind::Password;
    case FrAnswer::LinkLost:
        return FrTaskError::Kind::LinkLost;
    case FrAnswer::OutcomeUnknown:
        return FrTaskError::Kind::OutcomeUnknown;
    case FrAnswer::NoAnswer:
        return FrTaskError::Kind::BadAnswer;
    default:
        return FrTaskError::Kind::Refused;
    }
}

} // namespace

FrTaskError FrTaskError::fromCode(quint8 code)
{
    const Kind kind = kindOf(code);
    // Success gives a default FrTaskError (kind None, code 0, empty text), and no text is looked
    // up for it.
    return kind == Kind::None ? FrTaskError() : make(kind, code, errorCodeText(code));
}

FrTaskError FrTaskError::fromAnswer(quint8 cmdCode, const QByteArray &answer)
{
    return fromCode(answerResultCode(cmdCode, answer));
}

FrTaskError FrTaskError::fromErrorData(const QByteArray &errorData)
{
    // NoAnswer is checked before fromCode is called, because kindOf would otherwise call the same
    // code BadAnswer.
    const quint8 code = errorDataCode(errorData);
    // Error data without a code is a task that ended with no answer to read.
    if (code == FrAnswer::NoAnswer)
        return make(Kind::NoAnswer, code, errorCodeText(code));
    return fromCode(code);
}

FrTaskError FrTaskError::stopped()
{
    return make(Kind::Stopped, 255, QCoreApplication::translate("FrOperationRunner", "Операция остановлена"));
}
