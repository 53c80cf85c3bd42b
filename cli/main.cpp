// tessaro-cli: the register's commands without the window, for scripts and for setting up many registers.
#include "clicommand.h"
#include "clidiff.h"
#include "clifleet.h"
#include "clioptions.h"
#include "clisession.h"

#include "src/appdirs.h"
#include "src/registerlock.h"
#include "src/tessarosettings.h"
#include "src/translationloader.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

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

int usageError(bool json, const QString &message)
{
    if (json) {
        QJsonObject object{{QStringLiteral("ok"), false},
                           {QStringLiteral("exit"), CliExit::usage},
                           {QStringLiteral("error"), message}};
        print(stdout, QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
    } else {
        print(stderr, QCoreApplication::translate("TessaroCli", "Ошибка: ") + message);
        print(stderr, QCoreApplication::translate("TessaroCli", "Справка: tessaro-cli help"));
    }
    return CliExit::usage;
}

QString commandList()
{
    QString text = CliOptions::usage() + QCoreApplication::translate("TessaroCli", "\nКоманды:\n");
    for (const CliCommandInfo &info : CliCommands::all())
        text += QStringLiteral("  %1  %2\n")
                    .arg((info.name() + QLatin1Char(' ') + info.synopsisText()).leftJustified(44), info.summaryText());
    text += QCoreApplication::translate("TessaroCli", "\nПодробнее о команде: tessaro-cli help КОМАНДА\n");
    return text;
}

// A command's help, ending with the paragraph on --dry-run for the commands that take it.
QString commandHelp(const CliCommandInfo &info)
{
    return info.helpText() + (info.make()->hasDryRun() ? CliDiff::helpText() : QString());
}

int help(const QStringList &words)
{
    if (words.isEmpty()) {
        print(stdout, commandList());
        return CliExit::ok;
    }
    int used = 0;
    const CliCommandInfo *info = CliCommands::find(words, &used);
    if (info && used == words.size()) {
        print(stdout,
              QStringLiteral("tessaro-cli %1 %2\n\n%3").arg(info->name(), info->synopsisText(), commandHelp(*info)));
        return CliExit::ok;
    }
    const QList<CliCommandInfo> family = CliCommands::startingWith(words);
    if (family.isEmpty())
        return usageError(
            false, QCoreApplication::translate("TessaroCli", "нет команды \"%1\"").arg(words.join(QLatin1Char(' '))));
    QString text;
    for (const CliCommandInfo &member : family)
        text += QStringLiteral("tessaro-cli %1 %2\n\n%3\n\n")
                    .arg(member.name(), member.synopsisText(), commandHelp(member));
    print(stdout, text.trimmed());
    return CliExit::ok;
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
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tessaro-cli"));
    qInstallMessageHandler(messageHandler);
    // The same language as the configurator: its "locale" setting, by default the system's.
    QLocale::setDefault(QLocale(TessaroSettings().locale()));
    TranslationLoader::install(QLocale(), translationsDir(), &app);

    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args == QStringList{QStringLiteral("--help")})
        return help({});

    CliOptions options;
    QString error;
    if (!CliOptions::parse(args, &options, &error))
        return usageError(args.contains(QStringLiteral("--json")), error);
    g_verbose = options.verbose;
    // Unwanted log records are not even formatted: the exchange log renders every frame in hex.
    if (!g_verbose)
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false\n*.warning=false"));

    if (options.command.value(0) == QLatin1String("help"))
        return help(options.command.mid(1));
    if (options.command.isEmpty())
        return usageError(options.json, QCoreApplication::translate("TessaroCli", "не задана команда"));

    int used = 0;
    const CliCommandInfo *info = CliCommands::find(options.command, &used);
    if (!info)
        return usageError(options.json, QCoreApplication::translate("TessaroCli", "нет команды \"%1\"")
                                            .arg(options.command.join(QLatin1Char(' '))));
    // Named to a session that waits for the register while this one has it.
    RegisterLock::setHolderText(QStringLiteral("tessaro-cli ") + options.command.join(QLatin1Char(' ')));
    std::unique_ptr<CliCommand> command = info->make();
    if (options.dryRun && !command->hasDryRun())
        return usageError(options.json, CliDiff::refusal(info->name()));

    // A fleet checks the arguments of every register: a CSV hosts file fills them per register.
    if (!options.hostsFile.isEmpty()) {
        CliFleet fleet(options, *info, options.command.mid(used));
        if (!fleet.load(&error))
            return usageError(options.json, error);
        for (const QString &warning : fleet.warnings())
            print(stderr, QCoreApplication::translate("TessaroCli", "Предупреждение: ") + warning);
        QObject::connect(&fleet, &CliFleet::finished, &app, &QCoreApplication::exit, Qt::QueuedConnection);
        fleet.start();
        return app.exec();
    }

    if (!command->parse(options.command.mid(used), &error))
        return usageError(options.json, QStringLiteral("%1: %2").arg(info->name(), error));
    if (!options.applyLink(&error))
        return usageError(options.json, error);
    CliSession session(options);
    QObject::connect(&session, &CliSession::finished, &app, &QCoreApplication::exit, Qt::QueuedConnection);
    session.start(command.get());
    const int exitCode = app.exec();
    session.printResult();
    return exitCode;
}
