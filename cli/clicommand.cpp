#include "clicommand.h"

#include <algorithm>

namespace {

QList<CliCommandInfo> &registry()
{
    static QList<CliCommandInfo> commands;
    return commands;
}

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
    QList<CliCommandInfo> commands = registry();
    std::sort(commands.begin(), commands.end(),
              [](const CliCommandInfo &a, const CliCommandInfo &b) { return a.name() < b.name(); });
    return commands;
}

const CliCommandInfo *CliCommands::find(const QStringList &args, int *used)
{
    const CliCommandInfo *best = nullptr;
    for (const CliCommandInfo &info : registry()) {
        if (begins(args, info.words) && (!best || info.words.size() > best->words.size()))
            best = &info;
    }
    if (used)
        *used = best ? best->words.size() : 0;
    return best;
}

QList<CliCommandInfo> CliCommands::startingWith(const QStringList &words)
{
    QList<CliCommandInfo> out;
    for (const CliCommandInfo &info : all())
        if (begins(info.words, words))
            out.append(info);
    return out;
}

bool CliCommand::noArguments(const QStringList &args, QString *error)
{
    if (args.isEmpty())
        return true;
    *error = QCoreApplication::translate("TessaroCli", "лишний аргумент \"%1\"").arg(args.first());
    return false;
}
