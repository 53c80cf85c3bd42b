/*
 * Edits the register's date, time and time zone through the runner returned by operationRunner().
 * A read is one operation of two steps, state then time zone, and each step's answer is applied to
 * the form as it arrives. A save turns each raised change flag into a PendingWrite and sends the
 * writes one at a time, starting the next only after the previous one has succeeded or failed. The
 * three flags decide both what is sent and what the wait message lists. Edits raise them; finished
 * writes and fresh reads lower them. Failures are gathered and shown together once the queue is
 * empty.
 */
#include "programmingcommoneditorwidget.h"
#include "ui_programmingcommoneditorwidget.h"

#include "src/core/logcategories.h"
#include "src/protocol/franswers.h"
#include "src/protocol/frcommands.h"
#include "src/protocol/frrefusal.h"
#include "src/ui/userprompts.h"
#include "src/widgets/screenhost.h"

namespace {
// One combo entry: the label is translated when the item is added, and the whole-hour offset is
// stored as the item data that both findData and currentData use.
struct TimeZone
{
    const char *text;
    int offset;
};

// The register takes the offset from UTC in whole hours.
const TimeZone timeZones[] = {
    {QT_TRANSLATE_NOOP("ProgrammingCommonEditorWidget", "Московское время MSK (UTC+3)"), 3},
    {QT_TRANSLATE_NOOP("ProgrammingCommonEditorWidget", "Калининградское время MSK–1(UTC+2)"), 2},
    {QT_TRANSLATE_NOOP("ProgrammingCommonEditorWidget", "Самарское время \tMSK+1 (UTC+4)"), 4},
    {QT_TRANSLATE_NOOP("ProgrammingCommonEditorWidget", "Екатеринбургское время MSK+2 (UTC+5)"), 5},
    {QT_TRANSLATE_NOOP("ProgrammingCommonEditorWidget", "Омское время MSK+3 (UTC+6)"), 6},
    {QT_TRANSLATE_NOOP("ProgrammingCommonEditorWidget", "Красноярское время MSK+4 (UTC+7)"), 7},
    {QT_TRANSLATE_NOOP("ProgrammingCommonEditorWidget", "Иркутское время MSK+5 (UTC+8)"), 8},
    {QT_TRANSLATE_NOOP("ProgrammingCommonEditorWidget", "Якутское время MSK+6 (UTC+9)"), 9},
    {QT_TRANSLATE_NOOP("ProgrammingCommonEditorWidget", "Владивостокское время MSK+7 (UTC+10)"), 10},
    {QT_TRANSLATE_NOOP("ProgrammingCommonEditorWidget", "Магаданское время MSK+8 (UTC+11)"), 11},
    {QT_TRANSLATE_NOOP("ProgrammingCommonEditorWidget", "Камчатское время \tMSK+9 (UTC+12)"), 12},
};
} // namespace

ProgrammingCommonEditorWidget::ProgrammingCommonEditorWidget(QWidget *parent)
    : WaitCommandWidget(parent)
    , ui(new Ui::ProgrammingCommonEditorWidget)
    , m_runner(operationRunner())
{
    ui->setupUi(this);
    for (const TimeZone &zone : timeZones)
        ui->cbTimezones->addItem(tr(zone.text), zone.offset);
    // Filling the form is not an edit.
    m_dateChanged = m_timeChanged = m_timeZoneChanged = false;
    connect(m_runner, &FrOperationRunner::stepFinished, this, &ProgrammingCommonEditorWidget::operationStepFinished);
    // The answers list is dropped here; read answers have already been applied step by step in
    // operationStepFinished.
    connect(m_runner, &FrOperationRunner::succeeded, this,
            [this](int operation, QList<QByteArray>) { operationSucceeded(operation); });
    connect(m_runner, &FrOperationRunner::failed, this, &ProgrammingCommonEditorWidget::operationFailed);
}

ProgrammingCommonEditorWidget::~ProgrammingCommonEditorWidget()
{
    delete ui;
}

// An edit of the clock (by the user, or by a refresh) replaces a pending "set from this computer".
void ProgrammingCommonEditorWidget::on_dateTimeEdit_dateChanged(QDate)
{
    m_dateChanged = true;
    m_computerTime = false;
}

void ProgrammingCommonEditorWidget::on_dateTimeEdit_timeChanged(QTime)
{
    m_timeChanged = true;
    m_computerTime = false;
}

void ProgrammingCommonEditorWidget::on_cbTimezones_currentIndexChanged(int)
{
    // Any index change counts, including one made by applyTimeZone, which lowers the flag again
    // afterwards.
    m_timeZoneChanged = true;
}

void ProgrammingCommonEditorWidget::refresh()
{
    // The call is ignored while the runner is running or writes are still queued, so that two
    // operations never overlap.
    if (isBusy())
        return;
    host()->showWaitMessage(tr("Ожидание состояния ККТ"));
    const QList<FrCommandStep> steps{FrCommands::state().named(tr("состояние ККТ")),
                                     FrCommands::timezone().named(tr("часовой пояс"))};
    // If the runner does not start, the wait message is closed and the flags keep their current
    // values.
    if (!m_runner->start(ReadOperation, FrOperationRunner::keepMode, steps)) {
        host()->hideWaitMessage();
        return;
    }
    // The flags are lowered here because the read has started. applyState and applyTimeZone lower
    // them again after their own setters raise them.
    m_dateChanged = m_timeChanged = m_timeZoneChanged = false;
}

QStringList ProgrammingCommonEditorWidget::pendingItems() const
{
    // The phrases for the wait message; with the date and the zone changed it reads "Сохранение:
    // даты, часового пояса".
    QStringList items;
    if (m_dateChanged)
        items << tr("даты");
    if (m_timeChanged)
        items << tr("времени");
    if (m_timeZoneChanged)
        items << tr("часового пояса");
    return items;
}

void ProgrammingCommonEditorWidget::on_pbSetComputerTime_clicked()
{
    // The zone follows the computer's where the list has it; the clock is taken when the write starts.
    const QDateTime now = m_computerClock();
    // offsetFromUtc is in seconds, so UTC+5 gives 18000 / 3600 = 5. A half-hour offset such as
    // 19800 truncates to 5 as well, and an offset missing from the list leaves the combo as it is.
    const int zone = ui->cbTimezones->findData(now.offsetFromUtc() / 3600);
    if (zone >= 0)
        ui->cbTimezones->setCurrentIndex(zone);
    // setDateTime raises the date and time flags through the change handlers, which also clear
    // m_computerTime, so that flag must be set after this line.
    ui->dateTimeEdit->setDateTime(now);
    m_computerTime = true;
    emit writeRequested();
}

void ProgrammingCommonEditorWidget::save()
{
    if (isBusy())
        return;
    // A pending "set from this computer" counts as a change even when no flag is raised.
    if (!m_dateChanged && !m_timeChanged && !m_timeZoneChanged && !m_computerTime) {
        host()->prompts().warning(this, tr("Внимание"), tr("Нет измененных данных для отправки ККТ"));
        return;
    }
    const QString error = saveError();
    if (!error.isEmpty()) {
        host()->prompts().warning(this, tr("Внимание"), error);
        return;
    }
    // The clock is read again here, so the time sent is the moment of the save, not of the button
    // press. The flags are set explicitly because setDateTime emits nothing when the value is
    // unchanged.
    if (m_computerTime) {
        ui->dateTimeEdit->setDateTime(m_computerClock());
        m_dateChanged = m_timeChanged = true;
        m_computerTime = false;
    }
    // saveError() has already rejected any step that could not be encoded, so every write in this
    // list can be sent.
    const QList<PendingWrite> writes = changedValues();
    m_saveErrors.clear();
    m_saveReasons.clear();
    // Per-save state is reset so that errors from an earlier save are not reported again.
    m_clockNotWritten = m_clockRefused = false;
    m_writes = writes;
    host()->showWaitMessage(tr("Сохранение: %1").arg(pendingItems().join(QStringLiteral(", "))));
    startNextWrite();
}

QList<ProgrammingCommonEditorWidget::PendingWrite> ProgrammingCommonEditorWidget::changedValues() const
{
    const QDateTime edited = ui->dateTimeEdit->dateTime();
    QList<PendingWrite> writes;
    // An invalid value is refused in this page's own words rather than the catalogue's.
    if (m_dateChanged) {
        FrCommandStep step = FrCommands::setDate(edited.date()).named(tr("Дата"));
        if (!edited.date().isValid())
            step.params = FrEncoded::refused(tr("неверная дата"));
        writes.append({DateOperation, step});
    }
    if (m_timeChanged) {
        FrCommandStep step = FrCommands::setTime(edited.time()).named(tr("Время"));
        if (!edited.time().isValid())
            step.params = FrEncoded::refused(tr("неверное время"));
        writes.append({TimeOperation, step});
    }
    if (m_timeZoneChanged) {
        bool ok = false;
        // When no item is current, currentData is an invalid QVariant and toInt fails, which
        // becomes the "not chosen" refusal. This happens after a read whose offset is not in the
        // list.
        const int offset = ui->cbTimezones->currentData().toInt(&ok);
        FrCommandStep step = FrCommands::setTimezone(offset).named(tr("Часовой пояс"));
        if (!ok)
            step.params = FrEncoded::refused(tr("часовой пояс не выбран"));
        writes.append({TimeZoneOperation, step});
    }
    return writes;
}

QString ProgrammingCommonEditorWidget::saveError() const
{
    // A value the register cannot take stops the whole write before anything is sent; its flag stays set so
    // that the user can correct it.
    for (const PendingWrite &write : changedValues()) {
        if (!write.step.params.isOk())
            return tr("Данные не отправлены в ККТ. %1: %2").arg(write.step.name, write.step.params.error());
    }
    return QString();
}

void ProgrammingCommonEditorWidget::startNextWrite()
{
    if (m_writes.isEmpty()) {
        finishWrite();
        return;
    }
    // The write stays at the head of the queue until its success or failure removes it, which
    // keeps isBusy() true in the meantime.
    const PendingWrite write = m_writes.first();
    if (!m_runner->start(write.operation, FrOperationRunner::keepMode, {write.step})) {
        // The user declined to connect: nothing more is sent, the flags stay for another try.
        qCDebug(lcScreens) << "COMMON_SAVE_NOT_STARTED" << m_runner->error();
        m_writes.clear();
        host()->hideWaitMessage();
    }
}

// Both a successful and a failed write lower their flag. Only writes that were never sent, after a
// stop or a declined connection, keep theirs.
void ProgrammingCommonEditorWidget::clearFlag(Operation operation)
{
    if (operation == DateOperation)
        m_dateChanged = false;
    else if (operation == TimeOperation)
        m_timeChanged = false;
    else if (operation == TimeZoneOperation)
        m_timeZoneChanged = false;
}

void ProgrammingCommonEditorWidget::operationStepFinished(int operation, int step, QByteArray answer)
{
    // Only read steps carry answers to apply. Step 0 is the state and any later step is the time
    // zone, matching the order built in refresh().
    if (operation != ReadOperation)
        return;
    if (step == 0)
        applyState(answer);
    else
        applyTimeZone(answer);
}

void ProgrammingCommonEditorWidget::operationSucceeded(int operation)
{
    if (operation == ReadOperation) {
        emit valuesRead();
        return;
    }
    if (m_writes.isEmpty())
        return;
    // The head of the queue is the write that has just finished.
    clearFlag(m_writes.takeFirst().operation);
    if (!m_writes.isEmpty())
        host()->showWaitMessage(tr("Сохранение: %1").arg(pendingItems().join(QStringLiteral(", "))));
    startNextWrite();
}

void ProgrammingCommonEditorWidget::operationFailed(int operation, int step, FrOperationRunner::Failure failure,
                                                    quint8 code, QString text)
{
    // A failure at step 0 means the state itself was not read and the user is warned. At a later
    // step the clock was already applied, so the read still counts as done.
    if (operation == ReadOperation) {
        // The time zone is read after the state; a refused time-zone read leaves the combo as it is.
        if (step > 0)
            emit valuesRead();
        if (step <= 0)
            host()->prompts().warning(this, tr("Внимание"),
                                      tr("Ошибка получения состояния ККТ или данные о дате/времени не корректны") +
                                          QLatin1Char('\n') + text);
        return;
    }
    if (m_writes.isEmpty())
        return;
    const Operation failedWrite = m_writes.takeFirst().operation;
    clearFlag(failedWrite);
    if (failedWrite == DateOperation)
        m_saveErrors << tr("даты(%1)").arg(code);
    else if (failedWrite == TimeOperation)
        m_saveErrors << tr("времени(%1)").arg(code);
    else
        m_saveErrors << tr("часового пояса(%1)").arg(code);
    // The bare code says nothing to the user: the register's reason (or why no answer came) goes with it.
    const QString reason = failure == FrOperationRunner::Failure::Refused ? FrRefusal(code).describe() : text;
    if (!reason.isEmpty() && !m_saveReasons.contains(reason))
        m_saveReasons << reason;
    // Only date and time failures mark the clock, since only the clock has a read-back value to
    // restore.
    if (failedWrite != TimeZoneOperation) {
        m_clockNotWritten = true;
        m_clockRefused = m_clockRefused || failure == FrOperationRunner::Failure::Refused;
    }
    // After a stop nothing more goes out; what was not sent keeps its flag.
    if (failure == FrOperationRunner::Failure::Stopped)
        m_writes.clear();
    if (!m_writes.isEmpty())
        host()->showWaitMessage(tr("Сохранение: %1").arg(pendingItems().join(QStringLiteral(", "))));
    // With the queue empty, this ends the save through finishWrite.
    startNextWrite();
}

void ProgrammingCommonEditorWidget::finishWrite()
{
    host()->hideWaitMessage();
    // Success is only signalled when no write failed, so that the tab container shows its
    // confirmation just for a complete save.
    if (m_saveErrors.isEmpty()) {
        emit valuesWritten();
        return;
    }
    QString message = tr("Ошибка при сохранении: %1").arg(m_saveErrors.join(QStringLiteral(", ")));
    if (!m_saveReasons.isEmpty())
        message += QLatin1Char('\n') + m_saveReasons.join(QLatin1Char('\n'));
    host()->prompts().warning(this, tr("Внимание"), message);
    m_saveErrors.clear();
    m_saveReasons.clear();
    if (!m_clockNotWritten)
        return;
    m_clockNotWritten = false;
    // The field shows the register's clock again, not the value it did not take: read afresh from a register
    // that answers, the last value read otherwise.
    if (m_clockRefused) {
        refresh();
    } else if (m_readDateTime.isValid()) {
        ui->dateTimeEdit->setDateTime(m_readDateTime);
        m_dateChanged = m_timeChanged = false;
    }
}

void ProgrammingCommonEditorWidget::applyState(const QByteArray &answer)
{
    const QDateTime dateTime = FrStateInfo(answer).dateTime();
    // An invalid date or time leaves the field and the flags exactly as they were.
    if (!dateTime.isValid()) {
        host()->prompts().warning(this, tr("Внимание"),
                                  tr("Ошибка получения состояния ККТ или данные о дате/времени не корректны"));
        return;
    }
    m_readDateTime = dateTime;
    ui->dateTimeEdit->setDateTime(dateTime);
    // The edit has just raised the flags itself.
    m_dateChanged = m_timeChanged = false;
}

void ProgrammingCommonEditorWidget::applyTimeZone(const QByteArray &answer)
{
    const TimezoneAnswer zone(answer);
    // A time-zone answer carrying an error code leaves the combo and its flag untouched.
    if (zone.errorCode() != 0)
        return;
    // An offset that is not in the list gives findData -1 and empties the combo, which
    // changedValues later refuses as "not chosen".
    ui->cbTimezones->setCurrentIndex(ui->cbTimezones->findData(zone.offsetHours()));
    // The program chose the item, not the user.
    m_timeZoneChanged = false;
}

void ProgrammingCommonEditorWidget::frCommandAnswerHandler(quint8, quint8, QByteArray)
{
    // The operation runner takes this editor's answers.
}
