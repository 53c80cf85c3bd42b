// tessaro-cli: the register's commands without the window, for scripts and for setting up many registers.
#include "clicommand.h"
#include "cliconsole.h"
#include "clidiff.h"
#include "clifleet.h"
#include "clioptions.h"
#include "clisession.h"
#include "clisignals.h"

#include "src/core/appdirs.h"
#include "src/core/registerlock.h"
#include "src/core/tessarosettings.h"
#include "src/core/translationloader.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QTextStream>

#include <cstdio>

namespace {

bool g_verbose = false;

// The core's exchange log goes to stderr only when asked for: stdout carries the result alone.
void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!g_verbose)
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

void print(FILE *stream, const QString &text)
{
    std::fputs(text.toUtf8().constData(), stream);
    if (!text.endsWith(QLatin1Char('\n')))
        std::fputc('\n', stream);
    std::fflush(stream);
}

void printJson(const QJsonObject &object)
{
    print(stdout, QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
}

// Nothing was sent: exit 2. Under --json the object goes to stdout and the message to stderr as well.
int usageError(bool json, const QString &message)
{
    if (json)
        printJson(QJsonObject{{QStringLiteral("ok"), false},
                              {QStringLiteral("exit"), CliExit::usage},
                              {QStringLiteral("error"), message}});
    print(stderr, QCoreApplication::translate("TessaroCli", "Ошибка: ") + message);
    if (!json)
        print(stderr, QCoreApplication::translate("TessaroCli", "Справка: tessaro-cli help"));
    return CliExit::usage;
}

QString commandList()
{
    QString text = CliOptions::usage() + QCoreApplication::translate("TessaroCli", "\nКоманды:\n");
    for (const CliCommandInfo &info : CliCommands::all())
        text += QStringLiteral("  %1  %2\n")
                    .arg((info.name() + QLatin1Char(' ') + info.synopsisText()).leftJustified(44), info.summaryText());
    text += QStringLiteral("  %1  %2\n")
                .arg(QStringLiteral("version").leftJustified(44),
                     QCoreApplication::translate("TessaroCli", "Версия программы"));
    text += QCoreApplication::translate("TessaroCli", "\nПодробнее о команде: tessaro-cli help КОМАНДА\n");
    return text;
}

// A command's help, ending with the paragraph on --dry-run for the commands that take it.
QString commandHelpBody(const CliCommandInfo &info)
{
    return info.helpText() + (info.make()->hasDryRun() ? CliDiff::helpText() : QString());
}

QString commandHelp(const CliCommandInfo &info)
{
    return QStringLiteral("tessaro-cli %1 %2\n\n%3").arg(info.name(), info.synopsisText(), commandHelpBody(info));
}

QJsonObject commandJson(const CliCommandInfo &info)
{
    return QJsonObject{{QStringLiteral("name"), info.name()},
                       {QStringLiteral("synopsis"), info.synopsisText()},
                       {QStringLiteral("summary"), info.summaryText()},
                       {QStringLiteral("help"), commandHelpBody(info)}};
}

// "help", "help table", "help table set", "help report x" (the words after a command are its arguments).
int help(const QStringList &words, bool json)
{
    QList<CliCommandInfo> shown;
    int used = 0;
    if (const CliCommandInfo *info = words.isEmpty() ? nullptr : CliCommands::find(words, &used))
        shown = {*info};
    else
        shown = CliCommands::startingWith(words);
    if (shown.isEmpty())
        return usageError(
            json, QCoreApplication::translate("TessaroCli", "нет команды \"%1\"").arg(words.join(QLatin1Char(' '))));
    if (json) {
        QJsonArray commands;
        for (const CliCommandInfo &info : qAsConst(shown))
            commands.append(commandJson(info));
        QJsonObject object{{QStringLiteral("ok"), true}, {QStringLiteral("commands"), commands}};
        if (words.isEmpty())
            object.insert(QStringLiteral("usage"), CliOptions::usage());
        printJson(object);
        return CliExit::ok;
    }
    if (words.isEmpty()) {
        print(stdout, commandList());
        return CliExit::ok;
    }
    QStringList texts;
    for (const CliCommandInfo &info : qAsConst(shown))
        texts << commandHelp(info);
    print(stdout, texts.join(QStringLiteral("\n\n")));
    return CliExit::ok;
}

int version(bool json)
{
    if (json)
        printJson(
            QJsonObject{{QStringLiteral("ok"), true}, {QStringLiteral("version"), QStringLiteral(TESSARO_VERSION)}});
    else
        print(stdout, QStringLiteral("tessaro-cli " TESSARO_VERSION));
    return CliExit::ok;
}

// What cannot be undone runs with --yes, or once the user at the terminal said yes; without a terminal on
// standard input nobody can be asked, so it is refused. False with the reason when it may not run.
bool confirmed(const CliOptions &options, const QString &action, QString *reason)
{
    // A dry run writes nothing, so it has nothing to confirm.
    if (action.isEmpty() || options.yes || options.dryRun)
        return true;
    if (!CliConsole::isTerminal(stdin)) {
        *reason = QCoreApplication::translate("TessaroCli", "%1 нельзя отменить: подтвердите параметром --yes "
                                                            "(стандартный ввод - не терминал, спросить нельзя)")
                      .arg(action);
        return false;
    }
    const QString where = options.hostsFile.isEmpty()
                              ? options.linkText()
                              : QCoreApplication::translate("TessaroCli", "на каждой ККТ из %1").arg(options.hostsFile);
    std::fputs(QCoreApplication::translate("TessaroCli", "%1 (%2) нельзя отменить. Выполнить? [y/N] ")
                   .arg(action, where)
                   .toUtf8()
                   .constData(),
               stderr);
    std::fflush(stderr);
    QTextStream in(stdin);
    const QString answer = in.readLine().trimmed().toLower();
    static const QStringList yes{QStringLiteral("y"), QStringLiteral("yes"), QStringLiteral("д"), QStringLiteral("да")};
    if (yes.contains(answer))
        return true;
    *reason = QCoreApplication::translate("TessaroCli", "%1: не подтверждено, ничего не отправлено").arg(action);
    return false;
}

// Where the configurator finds them; in the build tree the client sits one folder below the configurator.
QString translationsDir()
{
    const QString dir = AppDirs::dataPath(QStringLiteral("translations"));
    if (QFileInfo(dir).isDir())
        return dir;
    return AppDirs::dataPath(QStringLiteral("translations"),
                             QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
}

} // namespace

int main(int argc, char *argv[])
{
    const CliConsole console;
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tessaro-cli"));
    qInstallMessageHandler(messageHandler);
    // The same language as the configurator: its "locale" setting, by default the system's.
    QLocale::setDefault(QLocale(TessaroSettings().locale()));
    TranslationLoader::install(QLocale(), translationsDir(), &app);

    const QStringList args = app.arguments().mid(1);
    // Nothing to do: the help, and the status that says nothing was done.
    if (args.isEmpty()) {
        print(stderr, commandList());
        return CliExit::usage;
    }

    CliOptions options;
    QString error;
    if (!CliOptions::parse(args, &options, &error))
        return usageError(args.contains(QStringLiteral("--json")), error);
    g_verbose = options.verbose;
    // Unwanted log records are not even formatted: the exchange log renders every frame in hex.
    if (!g_verbose)
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false\n*.warning=false"));

    QStringList words = options.command;
    words.removeAll(QStringLiteral("--"));
    if (options.version || words == QStringList{QStringLiteral("version")})
        return version(options.json);
    if (!options.completion.isEmpty()) {
        std::fputs(CliCommands::bashCompletion(CliOptions::optionNames() << QStringLiteral("-h"),
                                               CliOptions::optionsWithValue())
                       .toUtf8()
                       .constData(),
                   stdout);
        return CliExit::ok;
    }
    if (options.help)
        return help(words, options.json);
    if (words.value(0) == QLatin1String("help"))
        return help(words.mid(1), options.json);
    if (words.isEmpty())
        return usageError(options.json, QCoreApplication::translate("TessaroCli", "не задана команда"));

    int used = 0;
    const CliCommandInfo *info = CliCommands::find(words, &used);
    // The command's words come before any "--": what follows it is the command's.
    if (info && options.command.indexOf(QStringLiteral("--")) >= 0 &&
        options.command.indexOf(QStringLiteral("--")) < used)
        info = nullptr;
    if (!info)
        return usageError(
            options.json,
            QCoreApplication::translate("TessaroCli", "нет команды \"%1\"").arg(words.join(QLatin1Char(' '))));
    const QStringList commandArgs = options.command.mid(used);
    // Named to a session that waits for the register while this one has it.
    // Only the command's words: the folder of the locks is the computer's, and arguments may hold a password.
    RegisterLock::setHolderText(QStringLiteral("tessaro-cli ") + info->name());
    std::unique_ptr<CliCommand> command = info->make();
    if (options.dryRun && !command->hasDryRun())
        return usageError(options.json, CliDiff::refusal(info->name()));

    if (!command->needsRegister()) {
        if (!options.hostsFile.isEmpty())
            return usageError(options.json,
                              QCoreApplication::translate("TessaroCli", "%1 не работает с --hosts").arg(info->name()));
        if (!command->parseArguments(commandArgs, &error))
            return usageError(options.json, QStringLiteral("%1: %2").arg(info->name(), error));
        command->runAlone(options, [](int exitCode) {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [exitCode] { QCoreApplication::exit(exitCode); }, Qt::QueuedConnection);
        });
        return app.exec();
    }
    // A fleet checks the arguments of every register: a CSV hosts file fills them per register.
    if (!options.hostsFile.isEmpty()) {
        CliFleet fleet(options, *info, commandArgs);
        if (!fleet.load(&error))
            return usageError(options.json, error);
        if (!options.quiet)
            for (const QString &warning : fleet.warnings())
                print(stderr, QCoreApplication::translate("TessaroCli", "Предупреждение: ") + warning);
        if (!confirmed(options, fleet.irreversibleAction(), &error))
            return usageError(options.json, error);
        CliSignals stopSignals;
        QObject::connect(&stopSignals, &CliSignals::received, &fleet, &CliFleet::interrupt);
        QObject::connect(&fleet, &CliFleet::finished, &app, &QCoreApplication::exit, Qt::QueuedConnection);
        fleet.start();
        return app.exec();
    }

    if (!command->parseArguments(commandArgs, &error))
        return usageError(options.json, QStringLiteral("%1: %2").arg(info->name(), error));
    if (!options.applyLink(&error))
        return usageError(options.json, error);
    if (!confirmed(options, command->irreversibleAction(), &error))
        return usageError(options.json, error);
    CliSession session(options);
    CliSignals stopSignals;
    QObject::connect(&stopSignals, &CliSignals::received, &session, &CliSession::interrupt);
    QObject::connect(&session, &CliSession::finished, &app, &QCoreApplication::exit, Qt::QueuedConnection);
    session.start(command.get());
    app.exec();
    return session.exitCode(session.printResult());
}
