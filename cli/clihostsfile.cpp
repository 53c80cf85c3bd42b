/*
 * Reads a --hosts file into entries of host, port, line and column values, and fills column values
 * into argument text and JSON templates. load() picks the form from the first line that has
 * content once '#' comments are cut: with a comma it is CSV, parsed by parseCsv() with the first
 * record as column names; otherwise each line is one HOST:PORT. Every entry goes through add(),
 * which parses the address and skips a later line with the same host and port. CliTemplate's
 * fill() and fillJson() share takeBrace() for {column} placeholders and doubled braces, while
 * fillJson() also tracks whether it is inside a JSON string.
 */
#include "clihostsfile.h"

#include "clioptions.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

namespace {

// Column names have the shape of identifiers: "modem_pass" and "_x2" pass, while "2nd", "a-b" and
// the empty string fail. Header names and placeholder names are both checked with it.
bool isColumnName(const QString &name)
{
    static const QRegularExpression form(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return form.match(name).hasMatch();
}

struct CsvRecord
{
    // The line where the record starts; a quoted field can carry the record over several physical
    // lines.
    int line = 0;
    QStringList fields;
};

// RFC 4180 records, with two habits of hand-written files: spaces around an unquoted field are not part of it,
// and a line that begins with '#' is a comment. Empty lines are skipped.
bool parseCsv(const QString &text, QList<CsvRecord> *records, QString *error)
{
    const int n = text.size();
    int line = 1;
    int i = 0;
    auto endOfLine = [&](int at) {
        return at >= n || text.at(at) == QLatin1Char('\n') || text.at(at) == QLatin1Char('\r');
    };
    // Consumes "\r\n", a lone "\r" or "\n" and counts one line; at the end of the text it consumes
    // nothing but still counts.
    auto skipLineBreak = [&] {
        if (i < n && text.at(i) == QLatin1Char('\r'))
            ++i;
        if (i < n && text.at(i) == QLatin1Char('\n'))
            ++i;
        ++line;
    };
    while (i < n) {
        // '#' is a comment only as the first character of a record; after leading blanks or inside
        // a field it is ordinary text.
        if (text.at(i) == QLatin1Char('#')) {
            while (!endOfLine(i))
                ++i;
            skipLineBreak();
            continue;
        }
        CsvRecord record;
        record.line = line;
        for (;;) {
            while (i < n && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
                ++i;
            QString field;
            if (i < n && text.at(i) == QLatin1Char('"')) {
                // Remembered so that an unclosed quote is reported at the line where it opened,
                // not at the end of the file.
                const int opened = line;
                ++i;
                for (;;) {
                    if (i >= n) {
                        *error = QCoreApplication::translate("TessaroCli", "строка %1: кавычка не закрыта").arg(opened);
                        return false;
                    }
                    const QChar c = text.at(i);
                    if (c == QLatin1Char('"')) {
                        // A doubled quote inside quotes is one literal quote: the field "say
                        // ""hi""" gives say "hi".
                        if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
                            field += c;
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    // Line breaks inside quotes stay in the field and are still counted, so later
                    // records keep their true line numbers.
                    if (c == QLatin1Char('\n'))
                        ++line;
                    field += c;
                    ++i;
                }
                // Only blanks may follow the closing quote before a comma or the line end, so "a"b
                // is an error. Blanks inside the quotes are kept.
                while (i < n && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
                    ++i;
                if (i < n && text.at(i) != QLatin1Char(',') && !endOfLine(i)) {
                    *error =
                        QCoreApplication::translate("TessaroCli", "строка %1: после закрывающей кавычки - не запятая")
                            .arg(line);
                    return false;
                }
            } else {
                while (i < n && text.at(i) != QLatin1Char(',') && !endOfLine(i))
                    field += text.at(i++);
                // An unquoted field loses its surrounding blanks, and an empty one stays an empty
                // string.
                field = field.trimmed();
            }
            record.fields << field;
            // A comma means another field in the same record, so a trailing comma yields an empty
            // last field.
            if (i < n && text.at(i) == QLatin1Char(',')) {
                ++i;
                continue;
            }
            skipLineBreak();
            break;
        }
        // A blank line parses as one empty field and is dropped; so is a line holding only blanks
        // or only "".
        if (record.fields.size() == 1 && record.fields.first().isEmpty())
            continue;
        records->append(record);
    }
    return true;
}

// The line without its comment, for the plain form.
QString withoutComment(QString line)
{
    const int hash = line.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        line.truncate(hash);
    return line.trimmed();
}

// The brace at *i: a doubled one stands for one brace (*column false), {name} for the value of that column
// (*column true). *taken is what it stands for; *i moves past it. False with the reason for a brace that is
// neither, or a name that is no column.
bool takeBrace(const QString &text, int *i, const QHash<QString, QString> &values, QString *taken, bool *column,
               QString *error)
{
    const QChar brace = text.at(*i);
    // A doubled brace of either kind stands for one brace, with no lookup: "{{port}}" fills to
    // "{port}".
    if (*i + 1 < text.size() && text.at(*i + 1) == brace) {
        *taken = brace;
        *column = false;
        *i += 2;
        return true;
    }
    // A lone '}' never opens a placeholder, so close stays -1, the name is empty and the
    // column-name check reports it, quoting up to 20 characters from the brace.
    const int close = brace == QLatin1Char('{') ? text.indexOf(QLatin1Char('}'), *i + 1) : -1;
    const QString name = close < 0 ? QString() : text.mid(*i + 1, close - *i - 1);
    if (!isColumnName(name)) {
        *error = QCoreApplication::translate("TessaroCli",
                                             "\"%1\": фигурная скобка не образует {столбец} (скобку саму по себе "
                                             "пишут дважды: {{ или }})")
                     .arg(text.mid(*i, 20));
        return false;
    }
    // A well-formed name missing from the header is an error of its own, so a misspelt placeholder
    // never passes through as literal text.
    if (!values.contains(name)) {
        *error = QCoreApplication::translate("TessaroCli", "{%1}: в файле --hosts нет такого столбца").arg(name);
        return false;
    }
    *taken = values.value(name);
    *column = true;
    *i = close + 1;
    return true;
}

// The content of a JSON string that holds `value`, without its quotes.
QString jsonStringContent(const QString &value)
{
    // Serialises the value as a one-element array and cuts two characters from each end, leaving
    // the escaped string content: the value a"b gives ["a\"b"], whose content is a\"b.
    const QString array = QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact));
    return array.mid(2, array.size() - 4);
}

bool isJsonScalar(const QString &value)
{
    // Wrapping in brackets lets QJsonDocument parse a bare value. "7790", "-1.5" and "true" pass;
    // "null", a quoted string, "1,2" (two elements) and unparsable text, which yields an empty
    // array, fail.
    const QJsonArray parsed = QJsonDocument::fromJson(QByteArray("[") + value.toUtf8() + "]").array();
    return parsed.size() == 1 && (parsed.first().isDouble() || parsed.first().isBool());
}

} // namespace

bool CliHostsFile::load(const QString &path, QString *error)
{
    m_path = path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QCoreApplication::translate("TessaroCli", "--hosts: не удалось прочитать %1: %2")
                     .arg(path, file.errorString());
        return false;
    }
    // The size is checked before readAll(), so a larger file is never read.
    if (file.size() > CliHostsFile::maxFileSize) {
        *error = QCoreApplication::translate("TessaroCli", "--hosts: %1 больше 1 МиБ").arg(path);
        return false;
    }
    const QString text = QString::fromUtf8(file.readAll());
    // The form is chosen by the first line with content once comments are cut, so a comment
    // holding commas does not make a file CSV.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QString content = withoutComment(line);
        if (!content.isEmpty()) {
            m_csv = content.contains(QLatin1Char(','));
            break;
        }
    }

    if (!m_csv) {
        // Line numbers count from 1 over the split text, blank and comment lines included, so
        // errors and warnings point at the file's own lines.
        for (int i = 0; i < lines.size(); ++i) {
            const QString content = withoutComment(lines.at(i));
            if (content.isEmpty())
                continue;
            Entry entry;
            entry.line = i + 1;
            entry.name = content;
            if (!add(entry, error))
                return false;
        }
    } else {
        QList<CsvRecord> records;
        if (!parseCsv(text, &records, error)) {
            error->prepend(QStringLiteral("--hosts: "));
            return false;
        }
        // The first record is the header. Each name must have identifier shape and appear once;
        // "addr,password,addr" is refused, naming addr.
        const QStringList columns = records.takeFirst().fields;
        for (const QString &column : columns) {
            if (!isColumnName(column) || columns.count(column) > 1) {
                *error = QCoreApplication::translate(
                             "TessaroCli",
                             "--hosts: столбец \"%1\": имена столбцов - латинские буквы, цифры и _, без повторов")
                             .arg(column);
                return false;
            }
        }
        for (const CsvRecord &record : qAsConst(records)) {
            // Every row needs exactly as many fields as the header; the error gives the line where
            // the record starts.
            if (record.fields.size() != columns.size()) {
                *error = QCoreApplication::translate("TessaroCli", "--hosts: строка %1: полей %2, а столбцов %3")
                             .arg(record.line)
                             .arg(record.fields.size())
                             .arg(columns.size());
                return false;
            }
            Entry entry;
            entry.line = record.line;
            entry.name = record.fields.first();
            for (int c = 0; c < columns.size(); ++c)
                entry.values.insert(columns.at(c), record.fields.at(c));
            if (!add(entry, error))
                return false;
        }
    }
    // A file of only comments and blank lines, or a CSV header with no rows, fails here.
    if (m_entries.isEmpty()) {
        *error = QCoreApplication::translate("TessaroCli", "--hosts: в %1 нет ни одной ККТ").arg(path);
        return false;
    }
    return true;
}

bool CliHostsFile::add(Entry entry, QString *error)
{
    // parseHostPort() fills host and port in this copy of the entry; an address it refuses stops
    // the whole load.
    if (!CliOptions::parseHostPort(entry.name, &entry.host, &entry.port)) {
        *error = QCoreApplication::translate("TessaroCli", "--hosts: строка %1: \"%2\" не имеет вида АДРЕС:ПОРТ")
                     .arg(entry.line)
                     .arg(entry.name);
        return false;
    }
    // Repeats are recognised by text alone, with the host lowercased: "Kkt1:7790" and "kkt1:7790"
    // match, but two different names for one address do not.
    const QString key = QStringLiteral("%1:%2").arg(entry.host.toLower()).arg(entry.port);
    if (m_seen.contains(key)) {
        m_warnings.append(
            QCoreApplication::translate("TessaroCli", "--hosts: строка %1: \"%2\" повторяет строку %3 и пропущена")
                .arg(entry.line)
                .arg(entry.name)
                .arg(m_seen.value(key)));
        // A repeat is a warning, not an error: it returns true, stays out of m_entries, and its
        // warning names the first line with the same key.
        return true;
    }
    m_seen.insert(key, entry.line);
    m_entries.append(entry);
    return true;
}

bool CliTemplate::fill(const QString &text, const QHash<QString, QString> &values, QString *out, QString *error)
{
    QString result;
    // Characters other than braces are copied, and each brace goes through takeBrace(). Example
    // with port = 7790: "--port={port}" becomes "--port=7790".
    for (int i = 0; i < text.size();) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('{') && c != QLatin1Char('}')) {
            result += c;
            ++i;
            continue;
        }
        QString taken;
        bool column = false;
        if (!takeBrace(text, &i, values, &taken, &column, error))
            return false;
        result += taken;
    }
    *out = result;
    return true;
}

bool CliTemplate::fillJson(const QByteArray &bytes, const QHash<QString, QString> &values, QByteArray *out,
                           QString *error)
{
    const QString text = QString::fromUtf8(bytes);
    QString result;
    bool inString = false;
    for (int i = 0; i < text.size();) {
        const QChar c = text.at(i);
        // Inside a string a backslash and the character after it are copied together, so an
        // escaped quote does not end the string.
        if (inString && c == QLatin1Char('\\')) {
            result += text.mid(i, 2);
            i += 2;
            continue;
        }
        // An unescaped quote toggles inString; the scan begins outside any string.
        if (c == QLatin1Char('"')) {
            inString = !inString;
            result += c;
            ++i;
            continue;
        }
        // Outside strings a brace opens or closes an object, unless a column name follows it at once.
        const bool placeholderOutside = !inString && c == QLatin1Char('{') && i + 1 < text.size() &&
                                        (text.at(i + 1).isLetter() || text.at(i + 1) == QLatin1Char('_'));
        // Inside strings every brace is a placeholder or a doubled brace. Outside, only '{'
        // followed by a letter or '_' is a placeholder, since JSON keys are quoted; every other
        // character, '}' included, passes through.
        if (!(inString && (c == QLatin1Char('{') || c == QLatin1Char('}'))) && !placeholderOutside) {
            result += c;
            ++i;
            continue;
        }
        const int at = i;
        QString taken;
        bool column = false;
        if (!takeBrace(text, &i, values, &taken, &column, error))
            return false;
        if (!column) {
            result += taken;
        } else if (inString) {
            result += jsonStringContent(taken);
        } else if (isJsonScalar(taken.trimmed())) {
            result += taken.trimmed();
        } else {
            *error = QCoreApplication::translate("TessaroCli",
                                                 "%1: вне кавычек значение \"%2\" должно быть числом, true или false")
                         .arg(text.mid(at, i - at), taken);
            return false;
        }
    }
    *out = result.toUtf8();
    return true;
}
