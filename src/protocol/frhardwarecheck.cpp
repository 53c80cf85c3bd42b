/*
 * Runs the hardware test's checks one after another through one FrOperationRunner, with the
 * check's index as the operation id. start resets the counters and calls runCheck, which builds
 * one command step for m_check and starts the runner. onSucceeded and onFailed drop signals for
 * any other id, evaluate turns an answer into a verdict and a text, and report counts failures,
 * emits checkFinished and either runs the next check or clears m_running and emits finished with
 * the failure count. Clock reuses the state command of StateAndSensors and reads its date and time
 * instead.
 */
#include "frhardwarecheck.h"

#include "franswers.h"
#include "frcommands.h"
#include "frcommandscontroller.h"
#include "frfieldcodec.h"
#include "frprotocol.h"
#include "src/core/logcategories.h"

namespace {} // namespace

// m_controller is a QPointer, so start sees null and refuses once the controller is gone.
FrHardwareCheck::FrHardwareCheck(FrCommandsController *controller, QObject *parent)
    : QObject(parent)
    , m_controller(controller)
    , m_runner(controller)
{
    connect(&m_runner, &FrOperationRunner::succeeded, this, &FrHardwareCheck::onSucceeded);
    connect(&m_runner, &FrOperationRunner::failed, this, &FrHardwareCheck::onFailed);
}

bool FrHardwareCheck::start()
{
    // Refusing here sends nothing and leaves a running sequence undisturbed.
    if (m_running || !m_controller || !m_controller->isConnected())
        return false;
    m_running = true;
    // Every start runs all checks from LinkAndType with a fresh failure count.
    m_check = 0;
    m_failures = 0;
    runCheck();
    return true;
}

// CheckCount is only a bound and has no name; it gets an empty string.
QString FrHardwareCheck::checkName(Check check)
{
    switch (check) {
    case LinkAndType:
        return tr("Связь и тип устройства");
    case StateAndSensors:
        return tr("Состояние и датчики");
    case FnStatus:
        return tr("Состояние ФН");
    case FnValidity:
        return tr("Срок действия ФН");
    case Clock:
        return tr("Часы ККТ");
    case CheckCount:
        break;
    }
    return QString();
}

void FrHardwareCheck::runCheck()
{
    using namespace FrProtocol;
    FrCommandStep step;
    switch (Check(m_check)) {
    case LinkAndType:
        step = FrCommands::deviceType().named(checkName(LinkAndType));
        break;
    case StateAndSensors:
    // Both send the state command; evaluate takes the sensors from one answer and the date and
    // time from the other.
    case Clock:
        step = FrCommands::state().named(checkName(Check(m_check)));
        break;
    case FnStatus:
        step = FrCommands::fnStatus().named(checkName(FnStatus));
        break;
    case FnValidity:
        step = FrCommands::fnValidity().named(checkName(FnValidity));
        break;
    // report stops before m_check reaches CheckCount, so nothing is sent for it.
    case CheckCount:
        return;
    }
    // The fiscal storage answers only in its access mode; the other checks run in whatever mode the register is.
    const bool fnCheck = m_check == FnStatus || m_check == FnValidity;
    // A start the runner refuses is reported as a failed check at once, and report then starts the
    // next one, so the sequence still reaches finished.
    if (!m_runner.start(m_check, fnCheck ? int(FrProtocol::Mode::fnAccess) : FrOperationRunner::keepMode, {step}))
        report(false, m_runner.error());
}

void FrHardwareCheck::onSucceeded(int operation, QList<QByteArray> answers)
{
    // The id filter drops late signals from an earlier check or from a sequence already finished.
    if (!m_running || operation != m_check)
        return;
    QString text;
    // The current time is passed in so evaluate does not read the clock itself; a missing answer
    // arrives as an empty array.
    const bool ok = evaluate(Check(m_check), answers.value(0), QDateTime::currentDateTime(), &text);
    report(ok, text);
}

// The runner's failure text is prefixed with the check's name, in the form evaluate uses for its
// own errors.
void FrHardwareCheck::onFailed(int operation, int, FrOperationRunner::Failure, quint8, QString text)
{
    if (!m_running || operation != m_check)
        return;
    report(false, tr("%1: ошибка. %2").arg(checkName(Check(m_check)), text));
}

void FrHardwareCheck::report(bool ok, const QString &text)
{
    if (!ok)
        ++m_failures;
    qCDebug(lcProtocol).noquote() << "HARDWARE_CHECK" << m_check << (ok ? "OK" : "FAILED") << text;
    emit checkFinished(m_check, ok, text);
    // After Clock (4) the index becomes 5, equal to CheckCount, so the sequence ends and finished
    // carries how many of the five checks failed.
    if (++m_check < CheckCount) {
        runCheck();
        return;
    }
    m_running = false;
    emit finished(m_failures);
}

// Every text begins with the check's name and false marks a failed check; LinkAndType passes
// whenever an answer arrived.
bool FrHardwareCheck::evaluate(Check check, const QByteArray &answer, const QDateTime &now, QString *text)
{
    const QString name = checkName(check);
    switch (check) {
    case LinkAndType: {
        const FrTypeAnswer type(answer);
        *text = tr("%1: ККТ отвечает, устройство «%2», протокол/тип/модель %3/%4/%5")
                    .arg(name, FrFieldCodec::fromCp866(type.deviceName()))
                    .arg(type.protocolVersion())
                    .arg(type.deviceType())
                    .arg(type.model());
        return true;
    }
    case StateAndSensors: {
        const FrStateInfo state(answer);
        QStringList faults;
        // Missing paper and an open cover fail the check; the battery state is only shown.
        if (!state.hasPaper())
            faults << tr("нет бумаги");
        if (state.isCoverOpen())
            faults << tr("крышка открыта");
        const QString sensors = tr("режим «%1», бумага: %2, крышка: %3, батарейка: %4")
                                    .arg(modeName(state.mode()), state.hasPaper() ? tr("есть") : tr("нет"),
                                         state.isCoverOpen() ? tr("открыта") : tr("закрыта"),
                                         state.hasBattery() ? tr("установлена") : tr("не установлена"));
        if (faults.isEmpty()) {
            *text = tr("%1: %2").arg(name, sensors);
            return true;
        }
        *text = tr("%1: ошибка (%2). %3").arg(name, faults.join(QStringLiteral(", ")), sensors);
        return false;
    }
    case FnStatus: {
        const FnStateAnswer fn(answer);
        // A non-zero code from the fiscal storage fails the check with that code's text.
        if (fn.errorCode() != 0) {
            *text = tr("%1: ошибка. %2").arg(name, errorCodeText(fn.errorCode()));
            return false;
        }
        *text = tr("%1: %2, номер ФН %3").arg(name, fn.phaseText(), fn.fnNumber());
        return true;
    }
    case FnValidity: {
        const FnValidityAnswer validity(answer);
        if (validity.errorCode() != 0) {
            *text = tr("%1: ошибка. %2").arg(name, errorCodeText(validity.errorCode()));
            return false;
        }
        const QDateTime expiry = validity.expiryDateTime();
        if (!expiry.isValid()) {
            *text = tr("%1: ошибка. ФН не сообщил срок действия").arg(name);
            return false;
        }
        const QString date = expiry.toString(QStringLiteral("dd.MM.yyyy"));
        // Only dates are compared: storage expiring on the current day still passes, one that
        // expired the day before fails.
        if (expiry.date() < now.date()) {
            *text = tr("%1: ошибка. Срок действия истек %2").arg(name, date);
            return false;
        }
        *text = tr("%1: до %2, осталось регистраций %3").arg(name, date).arg(validity.registrationsLeft());
        return true;
    }
    case Clock: {
        const QDateTime clock = FrStateInfo(answer).dateTime();
        if (!clock.isValid()) {
            *text = tr("%1: ошибка. ККТ не сообщила дату и время").arg(name);
            return false;
        }
        // The register keeps local time without a zone: both sides are read as local time.
        const qint64 skew = qAbs(clock.secsTo(QDateTime(now.date(), now.time())));
        const QString shown = clock.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
        // The limit is inclusive and the sign is dropped: a clock 120 s ahead or behind passes,
        // 121 s fails.
        if (skew > maxClockSkewSeconds) {
            *text = tr("%1: ошибка. %2, расходятся с часами компьютера на %3 с").arg(name, shown).arg(skew);
            return false;
        }
        *text = tr("%1: %2, совпадают с часами компьютера").arg(name, shown);
        return true;
    }
    case CheckCount:
        break;
    }
    // CheckCount is no check and fails.
    return false;
}
