// timezone get / timezone set: the register's offset from UTC.
#include "clicommand.h"
#include "clidiff.h"
#include "clisession.h"

#include "src/protocol/franswers.h"
#include "src/protocol/frcommands.h"
#include "src/protocol/frprotocol.h"

namespace {

// The zones the register is set up for, as the programming screen lists them.
constexpr int minOffset = 2;
// Both bounds are inclusive, so 2 and 12 are accepted and 1 or 13 are refused.
constexpr int maxOffset = 12;

// Builds the named read step shared by timezone get and by both the dry-run and the write path of
// timezone set.
FrCommandStep readStep()
{
    return FrCommands::timezone().named(QCoreApplication::translate("TessaroCli", "чтение часового пояса"));
}

// The offset in hours of a time zone read. An answer without it ends the session as a refusal of the read.
bool offsetOf(CliSession &session, const QByteArray &answer, int *offset)
{
    // When this returns false, the session already has its outcome, so callers must return at
    // once. The offset is left untouched in that case.
    const TimezoneAnswer zone(answer);
    if (zone.errorCode() != 0) {
        session.refused(QCoreApplication::translate("TessaroCli", "чтение часового пояса"), zone.errorCode());
        return false;
    }
    *offset = zone.offsetHours();
    return true;
}

// Reads the zone in programming mode and prints its offset.
class TimezoneGetCommand : public CliCommand
{
public:
    bool parse(const QStringList &args, QString *error) override { return noArguments(args, error); }

    void run(CliSession &session) override
    {
        session.runSteps(FrProtocol::Mode::programming, {readStep()}, [&session](const QList<QByteArray> &answers) {
            int offset = 0;
            if (!offsetOf(session, answers.value(0), &offset))
                return;
            // An offset of 3 gives JSON {"offset": 3} and the text UTC+3.
            session.succeed(QJsonObject{{QStringLiteral("offset"), offset}}, QStringLiteral("UTC+%1").arg(offset));
        });
    }
};

// Sets the offset, reads it back and compares it with what was asked for. With dry run it only
// reads the zone and reports the change.
class TimezoneSetCommand : public CliCommand
{
public:
    bool parse(const QStringList &args, QString *error) override
    {
        // Exactly one argument is accepted. With more than one, args.at(1) is the first extra
        // argument.
        if (args.size() != 1) {
            *error = args.isEmpty()
                         ? QCoreApplication::translate("TessaroCli", "не задано смещение от UTC в часах")
                         : QCoreApplication::translate("TessaroCli", "лишний аргумент \"%1\"").arg(args.at(1));
            return false;
        }
        const QString text = args.first();
        // Only one or two ASCII digits pass this check. "+3" fails on the sign and "003" fails on
        // length, while "03" passes and is read as 3.
        bool digits = !text.isEmpty() && text.size() <= 2;
        for (QChar c : text)
            digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        // The digit check comes first, so toInt only ever sees plain digits here.
        m_offset = text.toInt();
        if (!digits || m_offset < minOffset || m_offset > maxOffset) {
            *error =
                QCoreApplication::translate("TessaroCli", "\"%1\" не является смещением от UTC в часах от %2 до %3")
                    .arg(text)
                    .arg(minOffset)
                    .arg(maxOffset);
            return false;
        }
        // The step is built during parsing, so a parameter it cannot encode fails before any
        // session starts.
        m_set = FrCommands::setTimezone(m_offset);
        if (!m_set.params.isOk()) {
            *error = m_set.params.error();
            return false;
        }
        return true;
    }

    bool hasDryRun() const override { return true; }

    // The zone is read before it is set, for the difference, and again after: what is reported is what the
    // register holds.
    void run(CliSession &session) override
    {
        if (session.options().dryRun) {
            session.runSteps(FrProtocol::Mode::programming, {readStep()},
                             [this, &session](const QList<QByteArray> &answers) {
                                 int before = 0;
                                 // If the read fails, offsetOf has already ended the session, so
                                 // nothing more is reported.
                                 if (offsetOf(session, answers.value(0), &before))
                                     diff(before, m_offset).finishDryRun(session);
                             });
            return;
        }
        // The answers come back as the zone before (index 0), the set command (index 1) and the
        // zone after (index 2).
        const QList<FrCommandStep> steps{
            readStep(), m_set.named(QCoreApplication::translate("TessaroCli", "установка часового пояса")), readStep()};
        session.runSteps(FrProtocol::Mode::programming, steps, [this, &session](const QList<QByteArray> &answers) {
            int before = 0;
            int held = 0;
            // The || stops at the first failed read, so a session ends with only one refusal.
            if (!offsetOf(session, answers.value(0), &before) || !offsetOf(session, answers.value(2), &held))
                return;
            QJsonObject json{{QStringLiteral("offset"), held}};
            // A register that holds a different offset is a failure. The offset that was sent goes
            // into the written key next to the offset read back.
            if (held != m_offset) {
                json.insert(QStringLiteral("written"), m_offset);
                session.fail(
                    CliExit::refused,
                    QCoreApplication::translate("TessaroCli", "Часовой пояс: записано UTC+%1, ККТ хранит UTC+%2")
                        .arg(m_offset)
                        .arg(held),
                    json);
                return;
            }
            // The diff runs from the zone before the set to the zone the register now holds.
            diff(before, held)
                .finishWrite(session, json,
                             QCoreApplication::translate("TessaroCli", "Часовой пояс установлен: UTC+%1").arg(held));
        });
    }

private:
    static CliDiff diff(int before, int after)
    {
        CliDiff diff;
        diff.compare(QStringLiteral("offset"), before, after);
        return diff;
    }

    // The parsed offset, already checked to lie between minOffset and maxOffset.
    int m_offset = 0;
    // The set step prepared in parse. It is sent between the two reads.
    FrCommandStep m_set;
};

const CliRegistration<TimezoneGetCommand> getRegistration(
    {QStringLiteral("timezone"), QStringLiteral("get")}, QString(), QT_TRANSLATE_NOOP("TessaroCli", "Часовой пояс ККТ"),
    QT_TRANSLATE_NOOP("TessaroCli",
                      "Переводит ККТ в режим программирования (4) и читает смещение часового пояса от UTC (0xD2).\n"
                      "\n"
                      "Ключ JSON: offset (часы)."));

const CliRegistration<TimezoneSetCommand> setRegistration(
    {QStringLiteral("timezone"), QStringLiteral("set")}, QStringLiteral("N"),
    QT_TRANSLATE_NOOP("TessaroCli", "Установка часового пояса ККТ"),
    QT_TRANSLATE_NOOP("TessaroCli",
                      "Переводит ККТ в режим программирования (4) и устанавливает смещение от UTC в часах (0xD1).\n"
                      "N - от 2 (Калининград) до 12 (Камчатка), как в списке часовых поясов конфигуратора.\n"
                      "Затем пояс читается снова (0xD2): вывод - то, что хранит ККТ; если там другое смещение, -\n"
                      "выход 4, записанное - в ключе written.\n"
                      "\n"
                      "Ключ JSON: offset (прочитанное после записи).\n"
                      "Пример: tessaro-cli timezone set 3"));

} // namespace
