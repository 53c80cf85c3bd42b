#ifndef FRTASKERROR_H
#define FRTASKERROR_H

#include <QByteArray>
#include <QMetaType>
#include <QString>

// How a task ended when it did not succeed, decoded once: the operation runner, the task batches and the mode
// switcher turn the controller's answer bytes and error data into one of these, and the screens and the
// command-line client read the kind, the code and the text instead of looking at bytes.
struct FrTaskError
{
    enum class Kind {
        None,           // the task succeeded
        Refused,        // the register said no: `code` is its error code
        Password,       // the register refused the access or mode password (0x8C)
        LinkLost,       // the task never reached the register: the link was down until its deadline
        NoAnswer,       // no usable answer arrived (the register fell silent, or the task was dropped unanswered)
        BadAnswer,      // an answer arrived that could not be read
        OutcomeUnknown, // a task that changes the register was not confirmed: it may have run
        Stopped,        // the user or the program stopped the operation
    };

    Kind kind = Kind::None;
    // The register's error code, or the program's own (FrAnswer::NoAnswer, LinkLost, OutcomeUnknown,
    // RegisterBusy; 255 for a stop).
    quint8 code = 0;
    // What the user is told: the register's text for the code, or why the task ended.
    QString text;

    bool isError() const { return kind != Kind::None; }

    // A finished task's answer (its result code read as answerResultCode() does): None when it says success.
    static FrTaskError fromAnswer(quint8 cmdCode, const QByteArray &answer);
    // The error data of a failed or dropped task (0x55, code, ...).
    static FrTaskError fromErrorData(const QByteArray &errorData);
    // A code as the register or the controller reports it: 0 is success, 0xFF an answer that could not be read.
    static FrTaskError fromCode(quint8 code);
    static FrTaskError stopped();
};
Q_DECLARE_METATYPE(FrTaskError)

#endif // FRTASKERROR_H
