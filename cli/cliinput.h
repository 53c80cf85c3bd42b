#ifndef CLIINPUT_H
#define CLIINPUT_H

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// The files the client reads (receipts, registration forms, settings, the password file): one place that
// reads them, so that every command takes "-" for standard input, refuses an oversized file before reading
// it whole and refuses a JSON object that names a key twice.
namespace CliInput {

// Larger input files are refused: no file the client reads comes near it.
constexpr qint64 maxFileBytes = 1024 * 1024;

// The whole of FILE, or of standard input for "-" (read once; a second "-" gets the same bytes).
bool readFile(const QString &path, QByteArray *data, QString *error);
// FILE as one JSON object. Refused with a reason: a file that does not parse (with the offset), any other
// JSON value than an object, and a key given twice in one object (QJsonDocument would keep the last one).
bool readJsonObject(const QString &path, QJsonObject *object, QString *error);
// The first key of valid JSON text that repeats within one object, as its path ("items[2].name"); empty when
// none does.
QString duplicateKey(const QByteArray &json);

} // namespace CliInput

#endif // CLIINPUT_H
