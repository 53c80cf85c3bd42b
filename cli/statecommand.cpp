// state: what the register is and what it is doing.
#include "clicommand.h"
#include "clisession.h"

#include "src/protocol/franswers.h"
#include "src/protocol/frfieldcodec.h"
#include "src/protocol/frprotocol.h"

#include <QJsonObject>

namespace {

// Mode in which the register lets the fiscal storage be read.
constexpr int fnAccessMode = 6;
constexpr quint8 versionRequest = 0x01;

// "major.minor.build" from the version answer: 0x55, code, major, minor, a further byte, build (2 bytes), all
// packed BCD; empty when the answer does not carry it.
QString softwareVersion(const QByteArray &answer)
{
    if (answer.size() < 4 || quint8(answer.at(0)) != FrProtocol::answerMarker || answer.at(1) != 0)
        return QString();
    QString text = QStringLiteral("%1.%2")
                       .arg(FrFieldCodec::fromBcd(answer.mid(2, 1)))
                       .arg(FrFieldCodec::fromBcd(answer.mid(3, 1)));
    if (answer.size() > 6)
        text += QStringLiteral(".%1").arg(FrFieldCodec::fromBcd(answer.mid(5, 2)));
    return text;
}

class StateCommand : public CliCommand
{
public:
    bool parse(const QStringList &args, QString *error) override { return noArguments(args, error); }

    void run(CliSession &session) override
    {
        const QList<FrCommandStep> steps{
            FrCommandStep::make(FrProtocol::Command::state, QByteArray(),
                                QCoreApplication::translate("TessaroCli", "запрос состояния")),
            FrCommandStep::make(FrProtocol::Command::deviceType, QByteArray(),
                                QCoreApplication::translate("TessaroCli", "запрос типа ККТ")),
            FrCommandStep::make(FrProtocol::Command::version, QByteArray(1, char(versionRequest)),
                                QCoreApplication::translate("TessaroCli", "запрос версии ПО")),
        };
        session.runSteps(FrOperationRunner::keepMode, steps, [this, &session](const QList<QByteArray> &answers) {
            m_state = FrStateInfo(answers.value(0));
            m_type = FrTypeAnswer(answers.value(1));
            m_version = softwareVersion(answers.value(2));
            readFn(session);
        });
    }

private:
    void readFn(CliSession &session)
    {
        const QList<FrCommandStep> steps{
            FrCommandStep::make(FrProtocol::Command::fnRead, QByteArray(1, char(FrProtocol::FnRead::status)),
                                QCoreApplication::translate("TessaroCli", "запрос состояния ФН"))};
        session.runSteps(fnAccessMode, steps,
                         [this, &session](const QList<QByteArray> &answers) { report(session, answers.value(0)); });
    }

    void report(CliSession &session, const QByteArray &fnAnswer)
    {
        const FnStateAnswer fn(fnAnswer);
        const QString deviceName = FrFieldCodec::fromCp866(m_type.deviceName());
        const QString dateTime = m_state.dateTime().isValid()
                                     ? m_state.dateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))
                                     : QString();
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
            {QStringLiteral("fnNumber"), fn.fnNumber()},
            {QStringLiteral("fnPhase"), int(fn.phase())},
            {QStringLiteral("fnPhaseText"), fn.phaseText()},
        };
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
        if (m_state.modeByte() != m_state.mode())
            text += QCoreApplication::translate("TessaroCli", "Подрежим: %1\n").arg(modeStateName(m_state.modeByte()));
        text += QCoreApplication::translate("TessaroCli", "Дата/Время: %1\n")
                    .arg(m_state.dateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
        text +=
            QCoreApplication::translate("TessaroCli", "ККТ фискализирована: %1\n").arg(yesNo(m_state.isFiscalised()));
        text += QCoreApplication::translate("TessaroCli", "Смена открыта: %1\n").arg(yesNo(m_state.isShiftOpen()));
        text += QCoreApplication::translate("TessaroCli", "Номер ФН: %1\n").arg(fn.fnNumber());
        text += QCoreApplication::translate("TessaroCli", "Состояние ФН: %1 (%2)").arg(fn.phaseText()).arg(fn.phase());
        session.succeed(json, text);
    }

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
                      "\n"
                      "Ключи JSON: factoryNumber, mode, modeName, modeByte, fiscal, shiftOpen, deviceName,\n"
                      "softwareVersion, dateTime (ГГГГ-ММ-ДДTЧЧ:ММ:СС, пусто если недействительна), fnNumber,\n"
                      "fnPhase, fnPhaseText."));

} // namespace
