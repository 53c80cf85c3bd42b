#ifndef CLIHOSTSFILE_H
#define CLIHOSTSFILE_H

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The hosts file of a fleet run, in one of two forms:
// - one HOST:PORT a line, '#' starting a comment;
// - a CSV table (RFC 4180: fields separated by commas, quoted with '"' when they hold a comma, a quote or a
//   line break, a quote inside doubled). Its first row names the columns; the first column holds HOST:PORT,
//   the others the register's own values, which the command's arguments name as {column}. Lines that begin
//   with '#' are comments here too.
// A file whose first line (not counting comments and empty lines) holds a comma is CSV.
class CliHostsFile
{
public:
    // A hosts file, or a JSON file filled for each register, is refused above this size rather than read.
    static constexpr qint64 maxFileSize = 1 << 20;

    struct Entry
    {
        QString host;
        int port = 0;
        QString name;                   // as written in the file
        int line = 0;                   // where its line begins
        QHash<QString, QString> values; // column -> value (CSV only)
    };

    // False with a reason for an unreadable file, a line that is not HOST:PORT, a CSV row of another number
    // of fields than the first, a column name that is not a name, or no register at all. A register named
    // twice (the same HOST:PORT, host names in any case) is kept once: two sessions on one register would
    // only wait for each other; warnings() names each repeated line.
    bool load(const QString &path, QString *error);

    bool isCsv() const { return m_csv; }
    QList<Entry> entries() const { return m_entries; }
    QStringList warnings() const { return m_warnings; }

private:
    bool add(Entry entry, QString *error);

    QString m_path;
    bool m_csv = false;
    QList<Entry> m_entries;
    QHash<QString, int> m_seen; // register -> the line that named it first
    QStringList m_warnings;
};

// Filling one register's values into a command: {column} stands for the value of that column, {{ and }} for
// a brace. A name that is no column, or a brace left open, is refused with the reason.
namespace CliTemplate {

// In an argument the value goes in as it is: an argument is never read by a shell.
bool fill(const QString &text, const QHash<QString, QString> &values, QString *out, QString *error);
// In a JSON file the value goes into a string as a JSON string's content (quotes and backslashes escaped, so a
// value never adds keys or ends the string), and stands alone outside strings only when it is a JSON number,
// true or false: {"address": "{ofd_host}", "port": {ofd_port}}.
bool fillJson(const QByteArray &text, const QHash<QString, QString> &values, QByteArray *out, QString *error);

} // namespace CliTemplate

#endif // CLIHOSTSFILE_H
