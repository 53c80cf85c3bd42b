#ifndef CLITABLECELL_H
#define CLITABLECELL_H

#include "src/protocol/frencoded.h"
#include "src/protocol/frtablecell.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

// The cell address and the value forms shared by "table get" and "table set".
namespace CliTableCell {

enum class Form { Hex, Text, Number };

// "T R F": three numbers 0..255. False with a reason otherwise.
bool parseCell(const QStringList &args, FrTableCell *cell, QString *error);
// Takes --hex, --text, --number (at most one; --hex when none) and, for --number, --width N out of args; only
// the arguments before optionsEnd are options.
bool takeForm(QStringList &args, int optionsEnd, Form *form, int *width, QString *error);

// The bytes to write for VALUE in the given form; refused when it does not fit.
FrEncoded encode(const QString &value, Form form, int width);
// The cell's value as JSON ("value" in the form asked for, "hex" always) and as one line of text.
QJsonObject describe(const QByteArray &value, Form form, QString *text);

} // namespace CliTableCell

#endif // CLITABLECELL_H
