// datetime get / datetime set: the register's clock.
#include "clicommand.h"
#include "clidiff.h"
#include "clisession.h"

#include "src/protocol/franswers.h"
#include "src/protocol/frcommands.h"
#include "src/protocol/frprotocol.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QRegularExpression>

namespace {

// The form datetime set takes, also with a space for the "T" ("2026-12-13 10:00:00"), as written by hand.
const QString inputFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss");

// Builds the state request, named for the run's messages. The get command sends it once, and set
// sends it before and after writing, so its answer gives the clock both times.
FrCommandStep stateStep()
{
    return FrCommands::state().named(QCoreApplication::translate("TessaroCli", "запрос состояния"));
}

// Reads the clock in keepMode, so the register's mode is left as it is, and takes no arguments.
class DateTimeGetCommand : public CliCommand
{
public:
    bool parse(const QStringList &args, QString *error) override { return noArguments(args, error); }

    void run(CliSession &session) override
    {
        // answers.value(0) gives an empty array instead of failing when the list holds no answer.
        session.runSteps(FrOperationRunner::keepMode, {stateStep()}, [&session](const QList<QByteArray> &answers) {
            const FrStateInfo state(answers.value(0));
            // An unreadable or impossible clock ends with the refused exit instead of printing an
            // invalid value.
            if (!state.dateTime().isValid()) {
                session.fail(
                    CliExit::refused,
                    QCoreApplication::translate(
                        "TessaroCli", "Ошибка получения состояния ККТ или данные о дате/времени не корректны"));
                return;
            }
            const QString value = cliDateTime(state.dateTime());
            // The same string serves as the JSON "dateTime" value and as the text line.
            session.succeed(QJsonObject{{QStringLiteral("dateTime"), value}}, value);
        });
    }
};

// Checks and encodes everything in parse, so a bad value is refused before the register is
// contacted. Run then reads the state, writes the date and then the time in programming mode, and
// checks the clock it reads back.
class DateTimeSetCommand : public CliCommand
{
public:
    bool parse(const QStringList &args, QString *error) override
    {
        // With several arguments the error names args.at(1), the first one beyond the expected
        // single argument.
        if (args.size() != 1) {
            *error = args.isEmpty()
                         ? QCoreApplication::translate("TessaroCli", "не задано \"ГГГГ-ММ-ДДTЧЧ:ММ:СС\"")
                         : QCoreApplication::translate("TessaroCli", "лишний аргумент \"%1\"").arg(args.at(1));
            return false;
        }
        // The exact form only: a lenient parser would turn "2024-02-30" or "25:00:00" into another moment.
        static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}[T ]\\d{2}:\\d{2}:\\d{2}$"));
        // The eleventh character is replaced with "T", so "2026-12-13 10:00:00" and
        // "2026-12-13T10:00:00" both become the form inputFormat reads. The size check keeps
        // text[10] in range for short input.
        QString text = args.first();
        if (text.size() > 10)
            text[10] = QLatin1Char('T');
        const QDateTime value = QDateTime::fromString(text, inputFormat);
        // The pattern is matched against the argument as given. The validity of the parsed value
        // rejects dates and times that do not exist, such as "2024-02-30".
        if (!form.match(args.first()).hasMatch() || !value.isValid()) {
            *error = QCoreApplication::translate("TessaroCli",
                                                 "\"%1\" не является датой и временем вида ГГГГ-ММ-ДДTЧЧ:ММ:СС")
                         .arg(args.first());
            return false;
        }
        // Each step's params report whether the value could be encoded. Per the help text, a year
        // outside 2000 to 2099 is one such refusal, and it is reported here as a parse error.
        m_setDate = FrCommands::setDate(value.date());
        m_setTime = FrCommands::setTime(value.time());
        for (const FrCommandStep *step : {&m_setDate, &m_setTime}) {
            if (!step->params.isOk()) {
                *error = step->params.error();
                return false;
            }
        }
        // Kept for the dry-run difference and for comparing with what the register reports after
        // the write.
        m_value = value;
        return true;
    }

    bool hasDryRun() const override { return true; }

    // The clock is read from the state before it is set, for the difference, and again after: what is reported
    // is what the register holds. Its clock runs on meanwhile, so it may be ahead of the value written by the
    // time this run has taken since it started (a second either way for whole-second reading), and no more.
    void run(CliSession &session) override
    {
        // Started first, so its elapsed time bounds how far the register's clock may have run on
        // by the final read.
        m_started.start();
        // A dry run sends only the state request, in keepMode, and reports the difference from the
        // current clock.
        if (session.options().dryRun) {
            session.runSteps(FrOperationRunner::keepMode, {stateStep()},
                             [this, &session](const QList<QByteArray> &answers) {
                                 CliDiff changes = diff(answers.value(0), m_value);
                                 // The register sets its clock only with the shift closed.
                                 if (FrStateInfo(answers.value(0)).isShiftOpen())
                                     changes.wouldBeRefused(FrProtocol::Error::shiftOpen);
                                 changes.finishDryRun(session);
                             });
            return;
        }
        // There are four steps: answers index 0 is the clock before the write and index 3 is the
        // clock after it.
        const QList<FrCommandStep> steps{
            stateStep(), m_setDate.named(QCoreApplication::translate("TessaroCli", "установка даты")),
            m_setTime.named(QCoreApplication::translate("TessaroCli", "установка времени")), stateStep()};
        session.runSteps(FrProtocol::Mode::programming, steps, [this, &session](const QList<QByteArray> &answers) {
            const QDateTime held = FrStateInfo(answers.value(3)).dateTime();
            const QString written = cliDateTime(m_value);
            QJsonObject json{{QStringLiteral("dateTime"), cliDateTime(held)}};
            // Compared as wall-clock readings: a daylight-saving change of this computer is no difference.
            const qint64 ahead = held.isValid() ? QDateTime(m_value.date(), m_value.time(), Qt::UTC)
                                                      .secsTo(QDateTime(held.date(), held.time(), Qt::UTC))
                                                : -1000;
            // The check passes when the register is at most one second behind, or ahead by the
            // whole seconds elapsed plus one. After 2500 ms, elapsed/1000 is 2, so 10:00:03 read
            // after writing 10:00:00 passes and 10:00:04 fails.
            if (ahead < -1 || ahead > m_started.elapsed() / 1000 + 1) {
                // The written value is added to the JSON only when the check fails.
                json.insert(QStringLiteral("written"), written);
                session.fail(CliExit::refused,
                             QCoreApplication::translate("TessaroCli", "Дата и время: записано %1, ККТ показывает %2")
                                 .arg(written, held.isValid() ? cliDateTime(held)
                                                              : QCoreApplication::translate("TessaroCli",
                                                                                            "неверные дату и время")),
                             json);
                return;
            }
            // The reported difference runs from the clock before to the clock read back, not to
            // the value written.
            diff(answers.value(0), held)
                .finishWrite(
                    session, json,
                    QCoreApplication::translate("TessaroCli", "Дата и время установлены: %1").arg(cliDateTime(held)));
        });
    }

private:
    // The clock of a state answer before, and the time after.
    static CliDiff diff(const QByteArray &stateAnswer, const QDateTime &after)
    {
        // An unreadable clock before the write compares as a null JSON value instead of a string.
        const QDateTime before = FrStateInfo(stateAnswer).dateTime();
        CliDiff diff;
        diff.compare(QStringLiteral("dateTime"), before.isValid() ? QJsonValue(cliDateTime(before)) : QJsonValue(),
                     cliDateTime(after));
        return diff;
    }

    QDateTime m_value;
    QElapsedTimer m_started;
    // Built in parse and given their names in run.
    FrCommandStep m_setDate;
    FrCommandStep m_setTime;
};

const CliRegistration<DateTimeGetCommand>
    getRegistration({QStringLiteral("datetime"), QStringLiteral("get")}, QString(),
                    QT_TRANSLATE_NOOP("TessaroCli", "Дата и время ККТ"),
                    QT_TRANSLATE_NOOP("TessaroCli", "Читает дату и время из состояния ККТ (0x3F), не меняя режима.\n"
                                                    "\n"
                                                    "Ключ JSON: dateTime (ГГГГ-ММ-ДДTЧЧ:ММ:СС)."));

const CliRegistration<DateTimeSetCommand> setRegistration(
    {QStringLiteral("datetime"), QStringLiteral("set")}, QT_TRANSLATE_NOOP("TessaroCli", "ГГГГ-ММ-ДДTЧЧ:ММ:СС"),
    QT_TRANSLATE_NOOP("TessaroCli", "Установка даты и времени ККТ"),
    QT_TRANSLATE_NOOP(
        "TessaroCli",
        "Переводит ККТ в режим программирования (4), затем устанавливает дату (0x64) и время (0x4B).\n"
        "Вместо T можно пробел (\"2026-12-13 10:00:00\"); вывод datetime get --json принимается как есть.\n"
        "Год - от 2000 до 2099; несуществующие дата или время отвергаются до отправки (код 2).\n"
        "Затем часы ККТ читаются из ее состояния (0x3F): вывод - время ККТ (оно уже идет дальше);\n"
        "если оно расходится с записанным больше, чем на время работы команды, - выход 4,\n"
        "записанное - в ключе written.\n"
        "\n"
        "Ключ JSON: dateTime (прочитанное после записи).\n"
        "Пример: tessaro-cli datetime set 2026-12-13T10:00:00"));

} // namespace
