/*
 * Drives the reports page. Each button builds one command step and passes it to startReport,
 * together with the mode the register must enter and a wait text; startReport runs the step on the
 * shared operation runner. The runner answers through operationSucceeded and operationFailed,
 * keyed by the operation number. ReadUnsent marks the page's own read of the OFD exchange state:
 * that read refreshes the unsent-documents fields and then starts any report queued behind it.
 * While a report is in flight, m_pendingOperation is set and the tab widget is disabled; every
 * report outcome clears both, and m_queued holds at most one report waiting for the exchange read
 * to end.
 */
#include "reportmodewidget.h"
#include "ui_reportmodewidget.h"

#include "src/core/logcategories.h"
#include "src/protocol/franswers.h"
#include "src/protocol/frcommands.h"
#include "src/protocol/frprotocol.h"
#include "src/ui/userprompts.h"
#include "src/widgets/readtimelabel.h"
#include "src/widgets/screenhost.h"

namespace {
using namespace FrProtocol;

// Operations, by the number of the button that starts them; the unsent-documents read has its own.
enum Operation {
    // These values are the operation numbers the runner hands back in its success and failure
    // signals. ReadUnsent sits apart from the button numbers so that both handlers can tell the
    // page's own read from a report.
    OpenShift = 1,
    CloseShift = 3,
    GeneralClearing = 5,
    CurrentCalculation = 7,
    XReportFull = 9,
    XReportShort = 11,
    CloseFnArchive = 13,
    FdByNumber = 15,
    TicketByFdNumber = 17,
    RegistrationReport = 19,
    RegistrationByNumber = 21,
    NoTicketReport = 23,
    RegistrationTag = 25,
    RegistrationTagByNumber = 27,
    FdByNumberTlv = 29,
    ReadUnsent = 100,
};
} // namespace

ReportModeWidget::ReportModeWidget(QWidget *parent)
    : WaitCommandWidget(parent)
    , ui(new Ui::ReportModeWidget)
{
    ui->setupUi(this);
    // Each entry pairs a label with a tag number, which is stored as the item's data. Both
    // tag-report buttons read the current item's data back as the tag to request.
    const QList<QPair<QString, int>> tags{
        {tr("Регистрационный номер ККТ"), 1037},
        {tr("Наименование пользователя"), 1048},
        {tr("ИНН пользователя"), 1018},
        {tr("Номер автомата"), 1036},
        {tr("Адрес установки"), 1009},
        {tr("Место установки"), 1187},
        {tr("ИНН ОФД"), 1017},
        {tr("Наименование ОФД"), 1046},
        {tr("Признак агента"), 1057},
        {tr("Система налогообложения"), 1062},
        {tr("Автономный режим"), 1002},
        {tr("Признак услуги"), 1109},
        {tr("Шифрование"), 1056},
    };
    for (const auto &tag : tags)
        ui->cbRegTags->addItem(tag.first, tag.second);
    ui->tabWidget->setCurrentIndex(0);
    m_readTime = new ReadTimeLabel(ui->gbOfdExchange);
    // The read time goes on grid row 3 of the OFD exchange group, spanning columns 0 to 2, below
    // the unsent fields.
    ui->ofdLayout->addWidget(m_readTime, 3, 0, 1, 3);
    m_readTime->showPage(this);

    // The runner is fetched once. Both of its signals carry the operation number, so one pair of
    // slots serves every report and the exchange read.
    m_runner = operationRunner();
    connect(m_runner, &FrOperationRunner::succeeded, this, &ReportModeWidget::operationSucceeded);
    connect(m_runner, &FrOperationRunner::failed, this, &ReportModeWidget::operationFailed);
    // Shows the fields as m_unsent stands before any read has run, with no error line.
    showUnsent();
}

ReportModeWidget::~ReportModeWidget()
{
    delete ui;
}

// The operation and mode are recorded before anything runs, because operationFailed chooses its
// warning by m_requestedMode. The tabs are disabled at once, even when the report is only queued.
void ReportModeWidget::startReport(int operation, int mode, const QString &waitText, const FrCommandStep &step)
{
    const Report report{operation, mode, waitText, step};
    m_pendingOperation = operation;
    m_requestedMode = mode;
    setReportsEnabled(false);
    // The page's own OFD exchange read takes a moment; the report waits for it instead of being refused.
    if (m_runner->isRunning() && m_runner->operation() == ReadUnsent) {
        // A queued report replaces any earlier one, since m_queued holds a single report.
        m_queued = report;
        return;
    }
    runReport(report);
}

void ReportModeWidget::runReport(const Report &report)
{
    // When start returns false the report never began, so the pending operation is cleared and the
    // tabs are enabled again here. A warning appears only if the runner gave an error text.
    if (m_runner->start(report.operation, report.mode, {report.step}, report.waitText))
        return;
    m_pendingOperation = 0;
    setReportsEnabled(true);
    if (!m_runner->error().isEmpty())
        host()->prompts().warning(this, tr("Внмиание!"), m_runner->error());
}

void ReportModeWidget::runQueuedReport()
{
    // Called at every end of the exchange read, whether it succeeded or failed; it does nothing
    // when no report waits. The queue is emptied before the run so the report is started only
    // once.
    if (!m_queued)
        return;
    const Report report = *m_queued;
    m_queued.reset();
    runReport(report);
}

void ReportModeWidget::setReportsEnabled(bool enabled)
{
    ui->tabWidget->setEnabled(enabled);
}

void ReportModeWidget::startFnReport(int operation, const FrCommandStep &step)
{
    // Every fiscal-storage report needs the FN access mode, so only the operation and the step
    // differ.
    startReport(operation, Mode::fnAccess, tr("Перевод ККТ в режим доступа к ФН"), step);
}

void ReportModeWidget::on_pbOpenCycleReport_clicked()
{
    bool ok = false;
    const QString comment =
        host()->prompts().text(this, tr("Открытие смены"), tr("Введите комментарий для отчета об открытии смены"),
                               QLineEdit::Normal, QString(), &ok);
    // Cancel opens the shift without a comment.
    m_shiftComment = ok ? comment : QString();
    // Named for the refusal of a comment the register cannot print (a control character in it).
    startReport(OpenShift, Mode::registration, tr("Перевод ККТ в режим регистрации"),
                FrCommands::shiftOpen(m_shiftComment).named(tr("Комментарий")));
}

void ReportModeWidget::on_pbCloseCycleReport_clicked()
{
    startReport(CloseShift, Mode::shiftClosing, tr("Перевод ККТ в режим снятия Z отчета"), FrCommands::shiftClose());
}

void ReportModeWidget::on_pushButton_clicked()
{
    // The clearing is irreversible and runs only after the user confirms. It uses the
    // shift-closing mode, so a mode failure gets the Z-report warning in operationFailed.
    if (!host()->prompts().confirmIrreversible(
            this, tr("Подтверждение"),
            tr("Внимание! Необнуляемые регистры в ККТ и наличночть будут обнулены. Вы действительно хотите "
               "продолжить?")))
        return;
    startReport(GeneralClearing, Mode::shiftClosing, tr("Перевод ККТ в режим"), FrCommands::generalClearing());
}

void ReportModeWidget::on_pbCurrentCalculationReport_clicked()
{
    startReport(CurrentCalculation, Mode::report, tr("Перевод ККТ в режим снятия отчета"),
                FrCommands::reportWithoutClearing(FrCommands::Report::currentCalculation));
}

void ReportModeWidget::on_pbXReportFull_clicked()
{
    startReport(XReportFull, Mode::report, tr("Перевод ККТ в режим снятия статистики"),
                FrCommands::reportWithoutClearing(FrCommands::Report::xFull));
}

void ReportModeWidget::on_pbXReportShort_clicked()
{
    startReport(XReportShort, Mode::report, tr("Перевод ККТ в режим снятия статистики"),
                FrCommands::reportWithoutClearing(FrCommands::Report::xShort));
}

void ReportModeWidget::on_pbCloseFnArchive_clicked()
{
    // Closing the archive likewise runs only after an explicit confirmation.
    if (!host()->prompts().confirmIrreversible(this, tr("Внимание!!!"),
                                               tr("Вы действительно хотите выполнить закрытие архива ФН?")))
        return;
    startFnReport(CloseFnArchive, FrCommands::fnCloseArchive());
}

void ReportModeWidget::on_pbFdByNumberReport_clicked()
{
    startFnReport(FdByNumber, FrCommands::documentReport(ui->sbFdByNumber->value()));
}

void ReportModeWidget::on_pbFdByNumberTLVReport_clicked()
{
    startFnReport(FdByNumberTlv, FrCommands::documentTlvReport(ui->sbFdByNumberTLV->value()));
}

void ReportModeWidget::on_pbTicketByFdNumber_clicked()
{
    startFnReport(TicketByFdNumber, FrCommands::fnTicketReport(quint32(ui->sbFdNumberForTicket->value())));
}

void ReportModeWidget::on_pbRegReport_clicked()
{
    startFnReport(RegistrationReport, FrCommands::registrationReport());
}

void ReportModeWidget::on_pbReg2Report_clicked()
{
    startFnReport(RegistrationByNumber, FrCommands::fnRegistration(quint32(ui->sbRegNumberReport->value())));
}

void ReportModeWidget::on_pbNoTicketReport_clicked()
{
    startFnReport(NoTicketReport, FrCommands::fnUnsentReport());
}

void ReportModeWidget::on_pbRegTagReport_clicked()
{
    // The tag number comes from the item data set in the constructor. The second variant below
    // also passes the spin box value as a single byte.
    startFnReport(RegistrationTag, FrCommands::fnRegistrationParameter(quint16(ui->cbRegTags->currentData().toUInt())));
}

void ReportModeWidget::on_pbRegTagReport2_clicked()
{
    startFnReport(RegistrationTagByNumber,
                  FrCommands::fnRegistrationParameter(quint8(ui->sbRegTagRepNum->value()),
                                                      quint16(ui->cbRegTags->currentData().toUInt())));
}

void ReportModeWidget::refreshUnsentDocuments()
{
    // Skipped while the runner is busy or a report waits, so the exchange read never competes with
    // a report. Each report's outcome calls this again afterwards.
    if (m_runner->isRunning() || m_queued)
        return;
    const FrCommandStep step = FrCommands::fnOfdExchange().waiting(tr("Запрос обмена с ОФД"));
    // If the start is refused, the runner's error goes on the message line and the last values
    // read stay in the fields.
    if (!m_runner->start(ReadUnsent, Mode::fnAccess, {step}, tr("Перевод ККТ в режим доступа к ФН")))
        showUnsent(m_runner->error());
}

void ReportModeWidget::operationSucceeded(int operation, QList<QByteArray> answers)
{
    if (operation == ReadUnsent) {
        // QList::value(0) returns an empty array instead of failing when no answer came. The read
        // time is marked only for a valid answer, so it keeps showing when usable data last
        // arrived.
        m_unsent = FnUnsentDocuments(answers.value(0));
        if (m_unsent.isValid())
            m_readTime->markRead(this);
        showUnsent(m_unsent.isValid() ? QString() : tr("ККТ не сообщила состояние обмена с ОФД"));
        // The queued report starts only after the fields show the new state.
        runQueuedReport();
        return;
    }
    // Any report outcome other than the exchange read clears the in-flight state first, before the
    // message box blocks.
    m_pendingOperation = 0;
    setReportsEnabled(true);
    QString text;
    switch (operation) {
    case OpenShift:
        text = tr("Смена успешно открыта");
        break;
    case CloseShift:
        text = tr("Смена успешно закрыта");
        break;
    case GeneralClearing:
        text = tr("Общее гашение выполнено");
        break;
    case CurrentCalculation:
        text = tr("Формирование отчета выполнено");
        break;
    case XReportFull:
    case XReportShort:
        text = tr("Формирование статистики выполнено");
        break;
    case CloseFnArchive:
        text = tr("Фрхив ФН успешно закрыт");
        break;
    default:
        text = tr("Отчет построен");
        break;
    }
    host()->prompts().information(this, tr("Инфо"), text);
    // Each finished report is followed by a fresh exchange read.
    refreshUnsentDocuments();
}

void ReportModeWidget::operationFailed(int operation, int, FrOperationRunner::Failure failure, quint8 code,
                                       QString text)
{
    if (operation == ReadUnsent) {
        // The failure text goes on the message line; m_unsent keeps the last values read.
        showUnsent(text);
        // Stopping everything takes a report still waiting along.
        if (failure == FrOperationRunner::Failure::Stopped && m_queued) {
            m_queued.reset();
            m_pendingOperation = 0;
            setReportsEnabled(true);
        }
        // With nothing queued this does nothing. Otherwise the queued report runs even though the
        // read failed.
        runQueuedReport();
        return;
    }
    m_pendingOperation = 0;
    setReportsEnabled(true);
    switch (failure) {
    case FrOperationRunner::Failure::Stopped:
        // A stopped run ends without any message.
        return;
    case FrOperationRunner::Failure::ModeChange:
    case FrOperationRunner::Failure::PasswordError:
        // Shift closing gets a fixed text of its own; every other mode shows the runner's text.
        if (m_requestedMode == Mode::shiftClosing)
            host()->prompts().warning(this, tr("Внмиание"), tr("Ошибка перевода ККТ в режимя снятия Z отчета"));
        else
            host()->prompts().warning(this, tr("Внмиание"), tr("Ошибка перевода ККТ в режим: %1").arg(text));
        return;
    case FrOperationRunner::Failure::Refused:
    case FrOperationRunner::Failure::BadAnswer:
        // A refusal or a bad answer shows the text for the code, clears the register's command
        // buffer, and then reads the exchange state again.
        host()->prompts().warning(this, tr("Внмиание!"), errorCodeText(code));
        controller()->sendClearBufferCommand();
        qCDebug(lcScreens) << "CLEAR_COMMAND_BUFFER_AFTER_ERROR";
        refreshUnsentDocuments();
        return;
    }
}

// Every command of this page runs on the operation runner, which matches its answers by TID.
void ReportModeWidget::frCommandAnswerHandler(quint8, quint8, QByteArray) {}

// Errors from the runner's commands arrive through operationFailed, so the raw error handler has
// nothing to do.
void ReportModeWidget::frCommandErrorHandler(quint8, quint8, QByteArray) {}

// The two fields hold data only: the last values read (the read time says when), or "нет данных". Why a
// read failed goes to the message line under them.
void ReportModeWidget::showUnsent(const QString &error)
{
    QString count;
    QString oldest;
    bool overdue = false;
    // There are three cases: no valid read, nothing left unsent, and some documents unsent, in
    // which case the oldest one's number and time are shown.
    if (!m_unsent.isValid()) {
        count = tr("нет данных");
    } else if (m_unsent.count() == 0) {
        count = QStringLiteral("0");
        oldest = tr("все документы переданы в ОФД");
    } else {
        count = QString::number(m_unsent.count());
        oldest = tr("ФД № %1 от %2")
                     .arg(m_unsent.oldestNumber())
                     .arg(m_unsent.oldest().toString(QStringLiteral("dd.MM.yyyy hh:mm")));
        // Overdue is checked against the clock at display time, so the same data can turn red on a
        // later call.
        overdue = m_unsent.isOverdue(QDateTime::currentDateTime());
        if (overdue)
            oldest += tr(" — более %1 дней, ККТ скоро будет заблокирована").arg(FnUnsentDocuments::overdueDays);
    }
    ui->lbUnsentCountValue->setText(count);
    ui->lbOldestUnsentValue->setText(oldest);
    ui->lbUnsentMessage->setText(error);
    ui->lbUnsentMessage->setVisible(!error.isEmpty());
    // Both fields turn red and bold together. An empty style sheet removes the style again once
    // they are no longer overdue.
    ui->lbOldestUnsentValue->setStyleSheet(overdue ? QStringLiteral("color: red; font-weight: bold;") : QString());
    ui->lbUnsentCountValue->setStyleSheet(overdue ? QStringLiteral("color: red; font-weight: bold;") : QString());
}
