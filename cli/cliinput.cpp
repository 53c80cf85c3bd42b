/*
 * Reads input files and standard input under one size bound, and turns a file into a single JSON
 * object after refusing parse errors, a root that is not an object, and repeated keys.
 * readJsonObject calls readFile, lets QJsonDocument parse the bytes, and only then runs KeyScanner
 * over the same bytes through duplicateKey, because the scanner only finds its way through text
 * the parser has already accepted. Standard input is kept in function-local statics after its
 * first successful read, so each later "-" in the process gets those same bytes.
 */
#include "cliinput.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

namespace {

// Walks JSON text that QJsonDocument has accepted, so it only needs to find its way, not to check it.
class KeyScanner
{
public:
    // Only a reference to the text is kept in m_text, so the array must outlive the scanner, as
    // the caller's argument does for the temporary in duplicateKey.
    explicit KeyScanner(const QByteArray &text)
        : m_text(text)
    {}

    // Walks the one top-level value from offset 0 with an empty path. m_duplicate stays empty
    // unless object() met a repeat, and the walk stops at the first one found.
    QString firstDuplicate()
    {
        value(QString());
        return m_duplicate;
    }

private:
    // Past the end this gives '\0', which none of the loops stop on or step over, so every loop
    // ends at the end of the text.
    char at() const { return m_pos < m_text.size() ? m_text.at(m_pos) : '\0'; }

    void skipSpace()
    {
        while (at() == ' ' || at() == '\t' || at() == '\r' || at() == '\n')
            ++m_pos;
    }

    // The string at the current '"', unescaped as the parser sees it.
    QString string()
    {
        // start is the opening quote, and the post-increment moves past it. A backslash makes the
        // loop skip the following byte as well, so an escaped quote does not end the string.
        const int start = m_pos++;
        bool escaped = false;
        while (m_pos < m_text.size() && at() != '"') {
            if (at() == '\\') {
                escaped = true;
                ++m_pos;
            }
            ++m_pos;
        }
        // Steps over the closing quote, so raw holds both quotes.
        ++m_pos;
        const QByteArray raw = m_text.mid(start, m_pos - start);
        if (!escaped)
            return QString::fromUtf8(raw.mid(1, raw.size() - 2));
        return QJsonDocument::fromJson('[' + raw + ']').array().at(0).toString();
    }

    // False once a duplicate is found.
    bool value(const QString &path)
    {
        skipSpace();
        if (at() == '{')
            return object(path);
        if (at() == '[')
            return array(path);
        if (at() == '"') {
            string();
            return true;
        }
        // Numbers, true, false and null are passed over up to the next delimiter or whitespace.
        while (m_pos < m_text.size() && at() != ',' && at() != ']' && at() != '}' && at() != ' ' && at() != '\n' &&
               at() != '\r' && at() != '\t')
            ++m_pos;
        return true;
    }

    bool object(const QString &path)
    {
        ++m_pos;
        skipSpace();
        // The set belongs to this one object, so the same key in a sibling or nested object is not
        // a repeat.
        QSet<QString> keys;
        while (m_pos < m_text.size() && at() != '}') {
            if (at() == ',') {
                ++m_pos;
                skipSpace();
            }
            const QString key = string();
            // A key "name" inside the third element of "items" gets the path "items[2].name".
            const QString keyPath = path.isEmpty() ? key : path + QLatin1Char('.') + key;
            if (keys.contains(key)) {
                m_duplicate = keyPath;
                return false;
            }
            keys.insert(key);
            skipSpace();
            // In valid JSON only whitespace can stand between a key and its colon, and skipSpace
            // has already passed it.
            ++m_pos; // ':'
            if (!value(keyPath))
                return false;
            skipSpace();
        }
        ++m_pos;
        return true;
    }

    bool array(const QString &path)
    {
        ++m_pos;
        skipSpace();
        for (int index = 0; m_pos < m_text.size() && at() != ']'; ++index) {
            if (at() == ',')
                ++m_pos;
            // At the top level the path is empty, which gives "[0]", "[1]" and so on.
            if (!value(QStringLiteral("%1[%2]").arg(path).arg(index)))
                return false;
            skipSpace();
        }
        ++m_pos;
        return true;
    }

    const QByteArray &m_text;
    int m_pos = 0;
    QString m_duplicate;
};

// The limit is shown in KiB: 1048576 / 1024 gives 1024.
QString tooLarge(const QString &path)
{
    return QCoreApplication::translate("TessaroCli", "%1: файл больше %2 КиБ")
        .arg(path)
        .arg(CliInput::maxFileBytes / 1024);
}

// Only called for a document that is not an object; anything other than an array is named "not an
// object".
QString jsonKind(const QJsonDocument &document)
{
    if (document.isArray())
        return QCoreApplication::translate("TessaroCli", "массив");
    return QCoreApplication::translate("TessaroCli", "не объект");
}

} // namespace

bool CliInput::readFile(const QString &path, QByteArray *data, QString *error)
{
    // Standard input can be read once; a fleet run parses the command once per register.
    static bool stdinRead = false;
    static QByteArray stdinData;
    const bool fromStdin = path == QLatin1String("-");
    // A second "-" gets the cached bytes, because standard input cannot be read again.
    if (fromStdin && stdinRead) {
        *data = stdinData;
        return true;
    }
    QFile file;
    bool opened = false;
    if (fromStdin) {
        opened = file.open(stdin, QIODevice::ReadOnly);
    } else {
        file.setFileName(path);
        // Refused before reading it whole; a pipe or a device tells no size and is bounded as it is read.
        if (QFileInfo(path).isFile() && QFileInfo(path).size() > maxFileBytes) {
            *error = tooLarge(path);
            return false;
        }
        opened = file.open(QIODevice::ReadOnly);
    }
    if (!opened) {
        *error = QCoreApplication::translate("TessaroCli", "не удалось открыть %1: %2").arg(path, file.errorString());
        return false;
    }
    // One byte more than the limit is requested, so an oversized pipe is caught without reading
    // all of it: 1048577 bytes read means refused.
    QByteArray bytes = file.read(maxFileBytes + 1);
    if (bytes.size() > maxFileBytes) {
        *error = tooLarge(fromStdin ? QCoreApplication::translate("TessaroCli", "стандартный ввод") : path);
        return false;
    }
    // Only a read that passed the size check is cached. A refused or unopened standard input
    // leaves stdinRead false.
    if (fromStdin) {
        stdinRead = true;
        stdinData = bytes;
    }
    *data = bytes;
    return true;
}

QString CliInput::duplicateKey(const QByteArray &json)
{
    return KeyScanner(json).firstDuplicate();
}

bool CliInput::readJsonObject(const QString &path, QJsonObject *object, QString *error)
{
    QByteArray bytes;
    if (!readFile(path, &bytes, error))
        return false;
    // Messages name standard input in words instead of "-".
    const QString name =
        path == QLatin1String("-") ? QCoreApplication::translate("TessaroCli", "стандартный ввод") : path;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *error = QCoreApplication::translate("TessaroCli", "%1: не JSON (%2, байт %3)")
                     .arg(name, parseError.errorString())
                     .arg(parseError.offset);
        return false;
    }
    if (!document.isObject()) {
        *error = QCoreApplication::translate("TessaroCli", "%1: нужен объект JSON { ... }, в файле %2")
                     .arg(name, jsonKind(document));
        return false;
    }
    // Run only after a clean parse, because the scanner assumes valid JSON.
    const QString duplicate = duplicateKey(bytes);
    if (!duplicate.isEmpty()) {
        *error = QCoreApplication::translate("TessaroCli", "%1: ключ \"%2\" задан дважды").arg(name, duplicate);
        return false;
    }
    *object = document.object();
    return true;
}
