/*
 * Keeps one process-wide list of command descriptions, which each command's registration object
 * appends to while static objects are initialized, and answers questions about it. all() and
 * startingWith() work on copies sorted by name; find() walks the list in registration order and
 * picks the longest word match. bashCompletion() turns the same list into a shell script that
 * completes command words, each command's options and file names. CliCommand's helpers sit in
 * front of every command's own parse(): parseArguments() takes out the first "--" and records
 * where it was before handing over.
 */
#include "clicommand.h"

#include <QMap>
#include <QRegularExpression>

#include <algorithm>

namespace {

// A function-local static is built on first use, so registrations run from other files' static
// initializers can append to it whatever order those files are initialized in.
QList<CliCommandInfo> &registry()
{
    static QList<CliCommandInfo> commands;
    return commands;
}

// True when args starts with every word of words, compared exactly; an empty words list begins
// anything, and args shorter than words never matches.
bool begins(const QStringList &args, const QStringList &words)
{
    if (args.size() < words.size())
        return false;
    for (int i = 0; i < words.size(); ++i)
        if (args.at(i) != words.at(i))
            return false;
    return true;
}

} // namespace

void CliCommands::add(const CliCommandInfo &info)
{
    registry().append(info);
}

QList<CliCommandInfo> CliCommands::all()
{
    // The sort runs on a copy, so the registry keeps its registration order, which find() relies
    // on for ties.
    QList<CliCommandInfo> commands = registry();
    std::sort(commands.begin(), commands.end(),
              [](const CliCommandInfo &a, const CliCommandInfo &b) { return a.name() < b.name(); });
    return commands;
}

// The longest match wins: with "receipt" and "receipt cancel" registered, args "receipt cancel x"
// gives "receipt cancel" and *used 2, leaving "x" for its parse(). The strict > keeps the first
// registered of equally long matches. The result points into the registry list.
const CliCommandInfo *CliCommands::find(const QStringList &args, int *used)
{
    const CliCommandInfo *best = nullptr;
    for (const CliCommandInfo &info : registry()) {
        if (begins(args, info.words) && (!best || info.words.size() > best->words.size()))
            best = &info;
    }
    // used may be null; with no match it is set to 0 and null is returned.
    if (used)
        *used = best ? best->words.size() : 0;
    return best;
}

// Built from all(), so the result is in name order; empty words gives every command.
QList<CliCommandInfo> CliCommands::startingWith(const QStringList &words)
{
    QList<CliCommandInfo> out;
    for (const CliCommandInfo &info : all())
        if (begins(info.words, words))
            out.append(info);
    return out;
}

// error is written only when there is an extra argument, and the message names just the first one.
bool CliCommand::noArguments(const QStringList &args, QString *error)
{
    if (args.isEmpty())
        return true;
    *error = QCoreApplication::translate("TessaroCli", "лишний аргумент \"%1\"").arg(args.first());
    return false;
}

// Only the first "--" is removed, so later ones reach parse() as values. For "3 1 2 --text --
// --value--" the "--" is at index 4 and is removed, so optionsEnd() is 4 and args[4] is
// "--value--"; with no "--" it stays INT_MAX.
bool CliCommand::parseArguments(QStringList args, QString *error)
{
    const int end = args.indexOf(QStringLiteral("--"));
    if (end >= 0) {
        args.removeAt(end);
        m_optionsEnd = end;
    }
    return parse(args, error);
}

namespace {

// The joined words also serve as keys of the completion maps, and the same join produces the case
// patterns the script compares "${typed[*]}" against.
QString shellWords(const QStringList &words)
{
    return words.join(QLatin1Char(' '));
}

} // namespace

QString CliCommands::bashCompletion(const QStringList &globalOptions, const QStringList &optionsWithValue)
{
    // For the command words typed so far: the words that may follow, and for a whole command its own options and
    // whether it takes a file.
    QMap<QString, QStringList> following;
    QMap<QString, QStringList> commandOptions;
    QMap<QString, bool> takesFile;
    // The empty key stands for nothing typed yet; "help" and "version" are offered there besides
    // the first words of the commands.
    following[QString()] << QStringLiteral("help") << QStringLiteral("version");
    // Options are taken from the synopsis text: "T R F [--text|--hex|--number]" gives --text,
    // --hex and --number, each once.
    static const QRegularExpression option(QStringLiteral("--[a-z][a-z-]*"));
    for (const CliCommandInfo &info : all()) {
        // Every prefix of a command's words maps to the word after it: "table get" adds "table"
        // under "" and "get" under "table".
        for (int n = 0; n < info.words.size(); ++n) {
            QStringList &next = following[shellWords(info.words.mid(0, n))];
            if (!next.contains(info.words.at(n)))
                next << info.words.at(n);
        }
        QStringList options;
        for (auto it = option.globalMatch(info.synopsis); it.hasNext();) {
            const QString name = it.next().captured();
            if (!options.contains(name))
                options << name;
        }
        commandOptions[info.name()] = options;
        takesFile[info.name()] =
            info.synopsis.contains(QLatin1String("FILE")) || info.synopsis.contains(QString::fromUtf8("ФАЙЛ"));
    }

    QString script;
    script += QStringLiteral("# bash completion for tessaro-cli; made by \"tessaro-cli --completion bash\" from its "
                             "command table\n"
                             "_tessaro_cli()\n"
                             "{\n"
                             "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
                             "    local i w words= options= files=\n"
                             "    case $prev in\n"
                             "    --hosts|--password-file|--serial|--reference) COMPREPLY=($(compgen -f -- \"$cur\")); "
                             "return ;;\n"
                             "    --completion) COMPREPLY=($(compgen -W bash -- \"$cur\")); return ;;\n");
    // A word after an option that takes a value gets no completion; the options that name files
    // were already answered above with file names.
    script += QStringLiteral("    %1) return ;;\n").arg(optionsWithValue.join(QLatin1Char('|')));
    script += QStringLiteral("    esac\n"
                             "    local typed=()\n"
                             "    for ((i = 1; i < COMP_CWORD; i++)); do\n"
                             "        w=${COMP_WORDS[i]}\n"
                             "        case $w in\n"
                             "        --) ;;\n");
    // While collecting typed words, the value after such an option is skipped so it is not taken
    // for a command word.
    script += QStringLiteral("        %1) ((i++)) ;;\n").arg(optionsWithValue.join(QLatin1Char('|')));
    script += QStringLiteral("        -*) ;;\n"
                             "        *) typed+=(\"$w\") ;;\n"
                             "        esac\n"
                             "    done\n"
                             "    local help=\n"
                             "    if [[ ${typed[0]} == help ]]; then help=1; typed=(\"${typed[@]:1}\"); fi\n"
                             "    case \"${typed[*]}\" in\n");
    // The case patterns: the words typed, and what a whole command takes after them.
    const auto arguments = [&](const QString &name) {
        return QStringLiteral(" options=\"%1\" files=%2")
            .arg(shellWords(commandOptions.value(name)))
            .arg(takesFile.value(name) ? 1 : 0);
    };
    // For words typed exactly: the next words, and when those words are already a whole command,
    // such as "receipt" beside "receipt cancel", its options as well.
    for (auto it = following.cbegin(); it != following.cend(); ++it)
        script += QStringLiteral("    \"%1\") words=\"%2\"%3 ;;\n")
                      .arg(it.key(), shellWords(it.value()),
                           commandOptions.contains(it.key()) ? arguments(it.key()) : QString());
    // Whole commands that no longer command continues get only their options and files.
    for (auto it = commandOptions.cbegin(); it != commandOptions.cend(); ++it)
        if (!following.contains(it.key()))
            script += QStringLiteral("    \"%1\")%2 ;;\n").arg(it.key(), arguments(it.key()));
    // After a whole command and an argument of it: its options and files, no more words. Longer names first,
    // so that "receipt cancel x" is taken for an argument of "receipt cancel", not of "receipt".
    const QStringList names = commandOptions.keys();
    // QMap keys are ascending and a name sorts before any name it begins, so going backwards emits
    // each longer name before its prefix; bash takes the first case pattern that matches.
    for (auto name = names.crbegin(); name != names.crend(); ++name)
        script += QStringLiteral("    \"%1 \"*)%2 ;;\n").arg(*name, arguments(*name));
    script += QStringLiteral("    esac\n"
                             "    if [[ -n $help ]]; then options= files=; fi\n"
                             "    if [[ $cur == -* ]]; then\n");
    // Global options are offered together with the current command's own.
    script += QStringLiteral("        COMPREPLY=($(compgen -W \"%1 $options\" -- \"$cur\"))\n")
                  .arg(shellWords(globalOptions));
    script += QStringLiteral("        return\n"
                             "    fi\n"
                             "    COMPREPLY=($(compgen -W \"$words\" -- \"$cur\"))\n"
                             "    if [[ -n $files ]] && ((files)); then COMPREPLY+=($(compgen -f -- \"$cur\")); fi\n"
                             "}\n"
                             "complete -F _tessaro_cli tessaro-cli\n");
    return script;
}
