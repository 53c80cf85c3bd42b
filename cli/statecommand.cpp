// state: what the register is and what it is doing.
#include "clicommand.h"
#include "clisession.h"

#include "src/protocol/franswers.h"
#include "src/protocol/frcommands.h"
#include "src/protocol/frfieldcodec.h"
#include "src/protocol/frprotocol.h"

#include <QJsonObject>

#include <memory>

namespace {

// "major.minor.build" as the screens show it; empty when the answer says no.
QString softwareVersion(const QByteArray &answer)
{
    const VersionAnswer version(answer);
    return version.error == 0 ? version.text() : QString();
}

class StateCommand : public CliCommand
{
public:
    bool parse(const QStringList &args, QString *error) override { return noArguments(args, error); }

    // State, type and version answer in any mode; only the storage's status needs the FN access mode, which a
    // register with an open receipt cannot enter. Such a register is reported as it is, with the receipt open
    // and without the storage's status.
    void run(CliSession &session) override
    {
        // All three queries run in keepMode, so the mode reported is the one the register was in
        // when asked.
        const QList<FrCommandStep> steps{
            FrCommands::state().named(QCoreApplication::translate("TessaroCli", "запрос состояния")),
            FrCommands::deviceType().named(QCoreApplication::translate("TessaroCli", "запрос типа ККТ")),
            FrCommands::version().named(QCoreApplication::translate("TessaroCli", "запрос версии ПО")),
        };
        // `answers.value(i)` gives an empty array when an answer is missing, so the decoders below
        // always receive a value.
        session.runSteps(FrOperationRunner::keepMode, steps, [this, &session](const QList<QByteArray> &answers) {
            m_state = FrStateInfo(answers.value(0));
            m_type = FrTypeAnswer(answers.value(1));
            m_version = softwareVersion(answers.value(2));
            // When the state says `isTakingPayments`, no switch to FN access mode is tried, and
            // the report marks the receipt open with no storage status.
            if (m_state.isTakingPayments())
                report(session, QByteArray(), true);
            else
                readFn(session);
        });
    }

private:
    void readFn(CliSession &session)
    {
        // A runner of its own: a mode change refused because a receipt is open is an answer here, not a failure.
        m_fnRunner = std::make_unique<FrOperationRunner>(session.controller());
        const QString stepName = QCoreApplication::translate("TessaroCli", "запрос состояния ФН");
        QObject::connect(
            m_fnRunner.get(), &FrOperationRunner::succeeded, m_fnRunner.get(),
            [this, &session](int, const QList<QByteArray> &answers) { report(session, answers.value(0), false); });
        QObject::connect(
            m_fnRunner.get(), &FrOperationRunner::failed, m_fnRunner.get(),
            [this, &session, stepName](int, int step, FrOperationRunner::Failure failure, quint8 code,
                                       const QString &text) {
                // A negative step means the failure came while changing mode, before any step ran.
                // A receiptOpen code there is reported as a normal answer, with the receipt open.
                if (step < 0 && code == FrProtocol::Error::receiptOpen) {
                    report(session, QByteArray(), true);
                    return;
                }
                // A stopped run, or a mode change with no answer, counts as a lost link: exit
                // CliExit::link, with the step name and the runner's text. Any other failure is a
                // refusal, reported with the register's code.
                const bool noAnswer = failure == FrOperationRunner::Failure::Stopped ||
                                      (failure == FrOperationRunner::Failure::ModeChange && code == FrAnswer::NoAnswer);
                if (noAnswer)
                    session.fail(CliExit::link, QStringLiteral("%1: %2").arg(stepName, text));
                else
                    session.refused(step < 0 ? QCoreApplication::translate("TessaroCli", "смена режима") : stepName,
                                    code);
            });
        const QList<FrCommandStep> steps{FrCommands::fnStatus().named(stepName)};
        // Run number 0. The runner switches to FN access mode and then asks for the storage's
        // status. If it cannot start, the exit is CliExit::link, with its error.
        if (!m_fnRunner->start(0, FrProtocol::Mode::fnAccess, steps))
            session.fail(CliExit::link, m_fnRunner->error());
    }

    // fnAnswer is empty when the storage could not be read because a receipt is open.
    void report(CliSession &session, const QByteArray &fnAnswer, bool receiptOpen)
    {
        // When a receipt is open, the answer is empty, and none of `fn`'s values are used.
        const FnStateAnswer fn(fnAnswer);
        const QString deviceName = FrFieldCodec::fromCp866(m_type.deviceName());
        const QString dateTime = cliDateTime(m_state.dateTime());
        QJsonObject json{
            {QStringLiteral("factoryNumber"), QString::number(m_state.factoryNumber())},
            {QStringLiteral("mode"), int(m_state.mode())},
            {QStringLiteral("modeName"), modeName(m_state.mode())},
            {QStringLiteral("modeByte"), int(m_state.modeByte())},
            {QStringLiteral("fiscal"), m_state.isFiscalised()},
            {QStringLiteral("shiftOpen"), m_state.isShiftOpen()},
            {QStringLiteral("deviceName"), deviceName},
            {QStringLiteral("softwareVersion"), m_version},
            {QStringLiteral("dateTime"), dateTime},
            {QStringLiteral("receiptOpen"), receiptOpen},
        };
        // The FN keys are added only when the storage was read, so with an open receipt they are
        // absent rather than empty.
        if (!receiptOpen) {
            json.insert(QStringLiteral("fnNumber"), fn.fnNumber());
            json.insert(QStringLiteral("fnPhase"), int(fn.phase()));
            json.insert(QStringLiteral("fnPhaseText"), fn.phaseText());
        }
        const auto yesNo = [](bool value) {
            return value ? QCoreApplication::translate("TessaroCli", "да")
                         : QCoreApplication::translate("TessaroCli", "нет");
        };
        QString text;
        text += QCoreApplication::translate("TessaroCli", "Заводской номер: %1\n").arg(m_state.factoryNumber());
        text += QCoreApplication::translate("TessaroCli", "ККТ: %1\n").arg(deviceName);
        text += QCoreApplication::translate("TessaroCli", "Версия ПО: %1\n").arg(m_version);
        text += QCoreApplication::translate("TessaroCli", "Режим: %1 (%2)\n")
                    .arg(m_state.mode())
                    .arg(modeName(m_state.mode()));
        // The sub-mode line appears only when the full mode byte differs from the mode.
        if (m_state.modeByte() != m_state.mode())
            text += QCoreApplication::translate("TessaroCli", "Подрежим: %1\n").arg(modeStateName(m_state.modeByte()));
        text += QCoreApplication::translate("TessaroCli", "Дата/Время: %1\n").arg(dateTime);
        text +=
            QCoreApplication::translate("TessaroCli", "ККТ фискализирована: %1\n").arg(yesNo(m_state.isFiscalised()));
        text += QCoreApplication::translate("TessaroCli", "Смена открыта: %1\n").arg(yesNo(m_state.isShiftOpen()));
        text += QCoreApplication::translate("TessaroCli", "Чек открыт: %1").arg(yesNo(receiptOpen));
        // With an open receipt, the text ends with a hint to close or cancel the receipt instead
        // of the FN lines.
        if (receiptOpen) {
            text += QCoreApplication::translate("TessaroCli",
                                                "\nПока чек открыт, ККТ не выходит из режима регистрации: состояние "
                                                "ФН не прочитано. Закройте чек или отмените его (receipt cancel).");
        } else {
            text += QCoreApplication::translate("TessaroCli", "\nНомер ФН: %1\n").arg(fn.fnNumber());
            text +=
                QCoreApplication::translate("TessaroCli", "Состояние ФН: %1 (%2)").arg(fn.phaseText()).arg(fn.phase());
        }
        session.succeed(json, text);
    }

    // Created only when the FN status is read.
    std::unique_ptr<FrOperationRunner> m_fnRunner;
    // Filled from the first batch of answers and read later by report(), which runs from a
    // callback.
    FrStateInfo m_state;
    FrTypeAnswer m_type;
    QString m_version;
};

const CliRegistration<StateCommand> registration(
    {QStringLiteral("state")}, QString(), QT_TRANSLATE_NOOP("TessaroCli", "Состояние ККТ и ФН"),
    QT_TRANSLATE_NOOP("TessaroCli",
                      "Читает состояние ККТ (0x3F), тип ККТ (0xA5), версию ПО (0x9D) и, в режиме доступа к ФН (6),\n"
                      "состояние ФН (0xA4 0x30). mode - режим, в котором ККТ была при запросе; после команды ККТ\n"
                      "остается в режиме доступа к ФН.\n"
                      "При открытом чеке ККТ не может сменить режим: тогда команда сообщает состояние ККТ и что чек\n"
                      "открыт (receiptOpen), без состояния ФН.\n"
                      "\n"
                      "Ключи JSON: factoryNumber, mode, modeName, modeByte, fiscal, shiftOpen, deviceName,\n"
                      "softwareVersion, dateTime (ГГГГ-ММ-ДДTЧЧ:ММ:СС, пусто если недействительна), receiptOpen,\n"
                      "fnNumber, fnPhase, fnPhaseText (их нет при открытом чеке)."));

} // namespace
