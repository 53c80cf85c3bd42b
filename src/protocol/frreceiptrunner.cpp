/*
 * Drives one receipt through the register as a chain of asynchronous steps, where each success or
 * failure signal from the operation runner, requisite sender or tag reader lands in a slot that
 * picks the next step from the current Stage, the requisite group just answered or the position
 * index. A normal receipt goes through the registration read, open, receipt requisites, each
 * position with its requisites, an optional commission position, the payments and the close. A
 * correction receipt goes through open, one position, the correction requisites and the close. The
 * three helpers share one controller, every failure goes through fail(), which cancels only once
 * m_opened is set, and done() is the only place finished() is emitted.
 */
#include "frreceiptrunner.h"

#include "franswers.h"
#include "frcommands.h"
#include "frprotocol.h"
#include "src/core/intervals.h"
#include "src/core/logcategories.h"

namespace {

// Requisite groups, numbered as the cash screen numbers them.
constexpr int receiptGroup = 23;
constexpr int positionGroup = 22;
constexpr int commissionGroup = 24;
// onRequisitesFinished chooses the next step by these group numbers alone, so each must differ
// from the others.
constexpr int correctionGroup = 30;

} // namespace

FrReceiptRunner::FrReceiptRunner(FrCommandsController *controller, QObject *parent)
    : QObject(parent)
    , m_runner(controller)
    , m_sender(controller, Intervals::requisiteQuiet)
    , m_reader(controller, Intervals::tagReadQuiet)
{
    connect(&m_runner, &FrOperationRunner::succeeded, this, [this](int operation) { onSucceeded(operation); });
    connect(&m_runner, &FrOperationRunner::failed, this, &FrReceiptRunner::onFailed);
    connect(&m_sender, &FrRequisiteSender::finished, this, &FrReceiptRunner::onRequisitesFinished);
    // A stopped batch fails whatever step m_stepName names at that moment, with the NoAnswer code,
    // so an open receipt is cancelled as after any other failure.
    connect(&m_sender, &FrTaskBatch::stopped, this,
            [this] { fail(m_stepName, FrAnswer::NoAnswer, tr("Операция остановлена")); });
    connect(&m_reader, &FrTagReader::finished, this, &FrReceiptRunner::onRegistrationRead);
    connect(&m_reader, &FrTaskBatch::stopped, this,
            [this] { fail(m_stepName, FrAnswer::NoAnswer, tr("Операция остановлена")); });
}

bool FrReceiptRunner::start(const FrReceipt &receipt)
{
    m_error.clear();
    // The helpers share one controller, so a receipt starts only when none of them is busy, not
    // merely when this runner is Idle.
    if (isRunning() || m_runner.isRunning() || m_sender.isRunning() || m_reader.isRunning()) {
        m_error = tr("Чек уже выполняется");
        return false;
    }
    m_receipt = receipt;
    // -1 so that the first nextPosition(), reached after the receipt requisites, moves to index 0.
    m_position = -1;
    m_opened = false;
    m_failedStep.clear();
    m_failText.clear();
    m_leftOpen = false;
    m_cancelFailure.clear();
    m_registrationConflict.clear();
    // The open command is built here only to catch parameters that cannot be encoded before
    // anything is sent; onRegistrationRead builds it again.
    const FrCommandStep open = receipt.openStep();
    if (!open.params.isOk()) {
        m_error = open.params.error();
        return false;
    }
    m_stage = Stage::Registration;
    m_stepName = tr("чтение данных регистрации");
    emit stepStarted(m_stepName);
    // The registration report runs in the FN access mode; its success makes onSucceeded start the
    // tag reader.
    if (!m_runner.start(int(Stage::Registration), FrProtocol::Mode::fnAccess,
                        {FrCommands::buildRegistrationReport().named(m_stepName)})) {
        m_error = m_runner.error().isEmpty() ? tr("Нет связи с ККТ") : m_runner.error();
        // Back to Idle so that a start that sent nothing leaves isRunning() false, although
        // stepStarted was already emitted.
        m_stage = Stage::Idle;
        return false;
    }
    return true;
}

// The stage is stored before the runner starts because onSucceeded and onFailed get it back as the
// operation number; a start refused at once becomes a NoAnswer failure of the named step.
void FrReceiptRunner::runOperation(Stage stage, int mode, const QList<FrCommandStep> &steps, const QString &name)
{
    m_stage = stage;
    m_stepName = name;
    emit stepStarted(name);
    if (!m_runner.start(int(stage), mode, steps))
        fail(name, FrAnswer::NoAnswer, m_runner.error());
}

// Leaves m_stage at the operation that came before; the answer is routed by group number in
// onRequisitesFinished, not by stage.
void FrReceiptRunner::sendRequisites(int group, const QList<FrRequisite> &requisites, const QString &name)
{
    m_stepName = name;
    emit stepStarted(name);
    if (!m_sender.send(group, requisites))
        fail(name, FrAnswer::NoAnswer, m_sender.error());
}

void FrReceiptRunner::onSucceeded(int operation)
{
    switch (Stage(operation)) {
    case Stage::Registration:
        // A read that cannot start fails before the receipt is open, so no cancel follows.
        if (!m_reader.read(FrRegisteredModes::tags()))
            fail(m_stepName, FrAnswer::NoAnswer, tr("Чтение данных регистрации не началось"));
        return;
    case Stage::Open: {
        // From here on a failure cancels the receipt in fail().
        m_opened = true;
        QList<FrRequisite> requisites;
        QString why;
        // A correction receipt sends no receipt-group requisites: its one position goes out right
        // after the open, and m_position stays -1.
        if (m_receipt.isCorrection()) {
            const FrReceiptPosition position = m_receipt.correction.position();
            runOperation(Stage::Position, FrOperationRunner::keepMode, {position.step()}, tr("позиция коррекции"));
            return;
        }
        if (!m_receipt.requisites(&requisites, &why)) {
            fail(tr("реквизиты чека"), FrAnswer::NoAnswer, why);
            return;
        }
        sendRequisites(receiptGroup, requisites, tr("реквизиты чека"));
        return;
    }
    case Stage::Position: {
        QList<FrRequisite> requisites;
        QString why;
        if (m_receipt.isCorrection()) {
            if (!m_receipt.correctionRequisites(&requisites, &why))
                fail(tr("реквизиты коррекции"), FrAnswer::NoAnswer, why);
            else
                sendRequisites(correctionGroup, requisites, tr("реквизиты коррекции"));
            return;
        }
        // nextPosition advanced m_position before running this position's step, so it indexes the
        // position just registered; messages number it from 1.
        const FrReceiptPosition &position = m_receipt.positions.at(m_position);
        if (!position.requisites(&requisites, &why))
            fail(tr("реквизиты позиции %1").arg(m_position + 1), FrAnswer::NoAnswer, why);
        else
            sendRequisites(positionGroup, requisites, tr("реквизиты позиции %1").arg(m_position + 1));
        return;
    }
    case Stage::Commission:
        sendRequisites(commissionGroup, FrReceiptPosition::commissionRequisites(), tr("реквизиты комиссии"));
        return;
    // All payments run as one operation, so this success means every payment step was confirmed.
    case Stage::Payments:
        runOperation(Stage::Close, FrOperationRunner::keepMode, {m_receipt.closeStep()}, tr("закрытие чека"));
        return;
    case Stage::Close:
        done(true, false);
        return;
    // A successful cancel still reports failure, with cancelled set and the step and text that
    // fail() recorded.
    case Stage::Cancel:
        done(false, true);
        return;
    case Stage::Idle:
        return;
    }
}

void FrReceiptRunner::onRequisitesFinished(int group, QList<quint16> missing, FrRequisiteRefusals refused)
{
    // Refusals are checked before missing answers, and only the first refused entry is reported,
    // with the register's own code.
    if (!refused.isEmpty()) {
        const quint16 tag = refused.firstKey();
        fail(m_stepName, refused.first().code(),
             tr("ККТ отклонила реквизит %1: %2").arg(tag).arg(refused.first().describe()));
        return;
    }
    // Unanswered tags fail with NoAnswer and are listed in the text, e.g. "нет ответа на реквизиты
    // 1008, 1192".
    if (!missing.isEmpty()) {
        QStringList tags;
        for (const quint16 tag : missing)
            tags << QString::number(tag);
        fail(m_stepName, FrAnswer::NoAnswer, tr("нет ответа на реквизиты %1").arg(tags.join(QStringLiteral(", "))));
        return;
    }
    switch (group) {
    // Receipt and position requisites both lead on to the next position; after the receipt group
    // m_position goes from -1 to 0.
    case receiptGroup:
    case positionGroup:
        nextPosition();
        return;
    case commissionGroup:
        afterPositions();
        return;
    // A correction receipt goes from its requisites straight to the close, with no payment
    // operation.
    case correctionGroup:
        runOperation(Stage::Close, FrOperationRunner::keepMode, {m_receipt.closeStep()}, tr("закрытие чека"));
        return;
    default:
        return;
    }
}

void FrReceiptRunner::onRegistrationRead(QList<FrRequisite> read, QList<quint16>)
{
    FrRegisteredModes registered;
    QString why;
    if (!FrRegisteredModes::fromRecords(read, &registered, &why)) {
        fail(m_stepName, FrAnswer::NoAnswer, why);
        return;
    }
    // A conflict is kept for registrationConflict() and fails while m_opened is still false, so
    // nothing of the receipt was sent and no cancel follows.
    why = registered.receiptError(m_receipt);
    if (!why.isEmpty()) {
        m_registrationConflict = why;
        fail(tr("проверка по данным регистрации"), FrAnswer::NoAnswer, why);
        return;
    }
    const FrCommandStep open = m_receipt.openStep();
    // Only the open names the registration mode; every later operation passes keepMode.
    runOperation(Stage::Open, FrProtocol::Mode::registration, {open}, open.name);
}

// With two positions, m_position goes to 0 and then 1 for the positions, and reaching 2 falls
// through to the commission check.
void FrReceiptRunner::nextPosition()
{
    ++m_position;
    if (m_position < m_receipt.positions.size()) {
        runOperation(Stage::Position, FrOperationRunner::keepMode, {m_receipt.positions.at(m_position).step()},
                     tr("позиция %1").arg(m_position + 1));
        return;
    }
    const FixNumber commission = m_receipt.commissionTotal();
    // Only a positive raw commission total adds the commission position; a zero total goes
    // straight to the payments.
    if (commission.rawValue() > 0) {
        runOperation(Stage::Commission, FrOperationRunner::keepMode,
                     {FrReceiptPosition::commissionPosition(commission).step()}, tr("позиция комиссии"));
        return;
    }
    afterPositions();
}

void FrReceiptRunner::afterPositions()
{
    // Without payments the receipt is closed at once.
    if (m_receipt.payments.isEmpty()) {
        runOperation(Stage::Close, FrOperationRunner::keepMode, {m_receipt.closeStep()}, tr("закрытие чека"));
        return;
    }
    QList<FrCommandStep> steps;
    for (const FrReceiptPayment &payment : m_receipt.payments)
        steps << payment.step();
    runOperation(Stage::Payments, FrOperationRunner::keepMode, steps, tr("оплата"));
}

void FrReceiptRunner::onFailed(int operation, int step, FrOperationRunner::Failure failure, quint8 code, QString text)
{
    QString name = m_stepName;
    // With several payments the failing one is named by its 1-based index, e.g. step 1 of three
    // gives "оплата 2"; a single payment keeps the plain step name.
    if (Stage(operation) == Stage::Payments && step >= 0 && m_receipt.payments.size() > 1)
        name = tr("оплата %1").arg(step + 1);
    if (Stage(operation) == Stage::Cancel) {
        m_cancelFailure = text;
        // A refused command changes nothing: the receipt is as open as before, unless the register says no
        // receipt is open at all.
        m_leftOpen = failure != FrOperationRunner::Failure::Stopped && code != FrAnswer::NoAnswer &&
                     code != FrProtocol::Error::receiptClosed;
        qCWarning(lcProtocol) << "RECEIPT_CANCEL_FAILED" << code << text << (m_leftOpen ? "LEFT_OPEN" : "");
        // A failed cancel ends with cancelled false and the first failure's step, code and text;
        // no second cancel is tried.
        done(false, false);
        return;
    }
    // A code is kept only when the register answered: a refusal, a password error, or a mode
    // change that got an answer; any other failure reports NoAnswer.
    const bool refused = failure == FrOperationRunner::Failure::Refused ||
                         failure == FrOperationRunner::Failure::PasswordError ||
                         (failure == FrOperationRunner::Failure::ModeChange && code != FrAnswer::NoAnswer);
    fail(name, refused ? code : quint8(FrAnswer::NoAnswer), text);
}

void FrReceiptRunner::fail(const QString &step, quint8 code, const QString &text)
{
    m_failedStep = step;
    m_failCode = code;
    m_failText = text;
    qCWarning(lcProtocol) << "RECEIPT_STEP_FAILED" << step << text;
    // Before the open succeeded there is nothing to cancel.
    if (!m_opened) {
        done(false, false);
        return;
    }
    // Cleared before the cancel goes out so that a later fail(), e.g. from a stopped batch, ends
    // the run instead of sending a second cancel.
    m_opened = false;
    m_stage = Stage::Cancel;
    // The cancel keeps the current mode, and its answer comes back through onSucceeded or onFailed
    // as Stage::Cancel.
    if (!m_runner.start(int(Stage::Cancel), FrOperationRunner::keepMode,
                        {FrCommands::receiptCancel().named(tr("отмена чека"))})) {
        // Nothing was sent, so m_leftOpen stays false and cancelFailure() carries the reason.
        m_cancelFailure = m_runner.error().isEmpty() ? tr("Нет связи с ККТ") : m_runner.error();
        done(false, false);
    }
}

// On success the recorded failure fields stay out of the signal, and the code is 0.
void FrReceiptRunner::done(bool ok, bool cancelled)
{
    m_stage = Stage::Idle;
    emit finished(ok, ok ? QString() : m_failedStep, ok ? quint8(0) : m_failCode, ok ? QString() : m_failText,
                  cancelled);
}
