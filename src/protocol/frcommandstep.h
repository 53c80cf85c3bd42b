#ifndef FRCOMMANDSTEP_H
#define FRCOMMANDSTEP_H

#include "frencoded.h"

#include <QByteArray>
#include <QString>

// One command of an operation run by FrOperationRunner: its code and its parameter bytes, encoded before the
// operation starts (FrCommandParams, FrFieldCodec), so that a refused value stops the whole operation before
// anything is sent. `name` names the step in failure messages ("открытие чека"); `waitText`, when given,
// replaces the wait message while the step runs ("Запрос информации о наличных").
struct FrCommandStep
{
    quint8 cmdCode = 0;
    FrEncoded params;
    QString name;
    QString waitText;

    static FrCommandStep make(quint8 cmdCode, const FrEncoded &params, const QString &name,
                              const QString &waitText = QString())
    {
        return FrCommandStep{cmdCode, params, name, waitText};
    }
    // The same step under a name, or with a wait text: FrCommands::cashIn(sum).named(tr("внесение")).
    FrCommandStep named(const QString &text) const
    {
        FrCommandStep step = *this;
        step.name = text;
        return step;
    }
    FrCommandStep waiting(const QString &text) const
    {
        FrCommandStep step = *this;
        step.waitText = text;
        return step;
    }

    // A command without parameters, or with bytes that cannot be refused.
    static FrCommandStep make(quint8 cmdCode, const QByteArray &params, const QString &name,
                              const QString &waitText = QString())
    {
        return FrCommandStep{cmdCode, FrEncoded::bytes(params), name, waitText};
    }
};

#endif // FRCOMMANDSTEP_H
