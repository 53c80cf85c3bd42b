#ifndef CLICOMMAND_H
#define CLICOMMAND_H

#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <climits>
#include <functional>
#include <memory>

class CliSession;
struct CliOptions;

// One command of tessaro-cli. parse() checks every argument before the link is opened: a refusal there
// ends the program with exit status 2 and nothing sent. run() drives the register through the session and
// ends with exactly one of CliSession::succeed() or one of its failures.
class CliCommand
{
public:
    virtual ~CliCommand() = default;

    // parse() after taking out "--", which ends the command's own options: a value after it may start with "--"
    // (table set 3 1 2 --text -- --value--).
    bool parseArguments(QStringList args, QString *error);
    virtual bool parse(const QStringList &args, QString *error) = 0;
    virtual void run(CliSession &session) = 0;
    // A command that talks to no one register (a search) is run by runAlone() instead of in a session: it
    // starts its work and ends by calling `done` with the exit status.
    virtual bool needsRegister() const { return true; }
    virtual void runAlone(const CliOptions &options, std::function<void(int)> done)
    {
        Q_UNUSED(options)
        done(2); // CliExit::usage: nothing ran
    }
    // A command that writes settings reads them first and, under --dry-run, shows the difference and writes
    // nothing. Fiscal operations (receipts, cash, reports, registration) have no dry run.
    virtual bool hasDryRun() const { return false; }
    // What the command does that cannot be undone, as the question before it names it; empty for a command
    // that can be undone or only reads. Known once parse() succeeded.
    virtual QString irreversibleAction() const { return QString(); }

protected:
    // The parse() of a command that takes no arguments.
    static bool noArguments(const QStringList &args, QString *error);
    // Index of the first argument parse() got that came after "--": options are looked for only before it.
    int optionsEnd() const { return m_optionsEnd; }

private:
    int m_optionsEnd = INT_MAX;
};

// A date and time as every command prints it, in JSON and in text: ISO 8601 with seconds
// ("2026-12-13T09:01:51"); empty when the register's value is not a valid one.
inline QString cliDateTime(const QDateTime &value)
{
    return value.isValid() ? value.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) : QString();
}

// Readable texts of the command-line client are translated in this one context.
inline QString cliText(const QString &source)
{
    return source.isEmpty() ? source : QCoreApplication::translate("TessaroCli", source.toUtf8().constData());
}

// How a command is named, documented and made. synopsis, summary and help hold the untranslated texts (the
// registrations run before any translation is loaded); the *Text() accessors give them in the user's language.
struct CliCommandInfo
{
    QStringList words; // "table", "get"
    QString synopsis;  // arguments after the words: "T R F [--text|--hex|--number]"
    QString summary;   // one line for the command list
    QString help;      // the text of "tessaro-cli help COMMAND"
    std::function<std::unique_ptr<CliCommand>()> make;
    QString (*helpTail)() = nullptr; // a further part of the help that translates itself

    QString name() const { return words.join(QLatin1Char(' ')); }
    QString synopsisText() const { return cliText(synopsis); }
    QString summaryText() const { return cliText(summary); }
    QString helpText() const { return cliText(help) + (helpTail ? helpTail() : QString()); }
};

// Every command registers itself from its own file with one CliRegistration object:
//   static const CliRegistration<Command> registration({"table", "get"}, "T R F",
//                                                      QT_TRANSLATE_NOOP("TessaroCli", "Чтение ячейки"), help);
class CliCommands
{
public:
    static void add(const CliCommandInfo &info);
    // In the order of their names.
    static QList<CliCommandInfo> all();
    // The command whose words begin args (the longest such); *used is the number of words it takes.
    static const CliCommandInfo *find(const QStringList &args, int *used);
    // Commands whose first words are the given ones ("table" gives "table get" and "table set").
    static QList<CliCommandInfo> startingWith(const QStringList &words);
    // The bash completion script for tessaro-cli, made from this table and the global options.
    static QString bashCompletion(const QStringList &globalOptions, const QStringList &optionsWithValue);
};

template<class Command> struct CliRegistration
{
    CliRegistration(const QStringList &words, const QString &synopsis, const QString &summary, const QString &help,
                    QString (*helpTail)() = nullptr)
    {
        CliCommands::add(
            CliCommandInfo{words, synopsis, summary, help, [] { return std::make_unique<Command>(); }, helpTail});
    }
};

#endif // CLICOMMAND_H
