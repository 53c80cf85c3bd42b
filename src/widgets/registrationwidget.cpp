/*
 * Drives the register's registration page. It reads the storage number, the state, the factory
 * number and the fields of the last registration into the form, then sends a new registration or a
 * preview print. The work runs as chains over three objects: the operation runner, the requisite
 * sender and the tag reader. m_step records where a chain stands, and each completion handler
 * starts the next link. A refresh runs FN number, then the state (only the first time), then the
 * last registration's document number, the report build and the tag reading. A registration runs
 * validation, the mode switch answered in frModeChanged, the requisites, then activation.
 */
#include "registrationwidget.h"
#include "ui_registrationwidget.h"

#include "readtimelabel.h"

#include "src/core/intervals.h"
#include "src/core/logcategories.h"
#include "src/protocol/fiscaltags.h"
#include "src/protocol/frcommands.h"
#include "src/protocol/frprotocol.h"
#include "src/protocol/frtagreader.h"
#include "src/ui/userprompts.h"
#include "src/widgets/screenhost.h"

#include <QCheckBox>
#include <QListWidgetItem>
#include <QStringList>

namespace {
// Passed as the group of every requisite batch this page sends.
constexpr int registrationGroup = 1;

// Operations of the chains, run one at a time on the operation runner.
enum Operation {
    ReadFnNumber = 1,
    ReadState,
    ReadLastRegistrationFd,
    BuildRegistrationReport,
    SetFactoryNumber,
    Activate,
};

// Chain positions shown by step().
enum Step {
    Idle = 0,
    WaitState = 1,
    RefreshMode = 2,
    WaitFnNumber = 3,
    RegistrationMode = 5,
    SendingRequisites = 6,
    FactoryNumberModeStep = 7,
    WaitFactoryNumber = 8,
    WaitActivation = 9,
    LastRegistrationMode = 10,
    WaitLastRegistrationFd = 11,
    WaitBuildReport = 12,
    ReadingTags = 13,
};
} // namespace

RegistrationWidget::RegistrationWidget(QWidget *parent)
    : WaitCommandWidget(parent)
    , ui(new Ui::RegistrationWidget)
    // The operators' names are sent to the register as the OFD requisite and compared with the one read back:
    // they are never translated.
    , m_ofds{{5, QStringLiteral("Общество с ограниченной ответственностью ПЕТЕР-СЕРВИС Спецтехнологии"), 7841465198LL},
             {4, QStringLiteral("Общество с ограниченной ответственностью Ярус"), 7728699517LL},
             {3, QStringLiteral("Общество с ограниченной ответственностью Эвотор ОФД"), 9715260691LL},
             {2, QStringLiteral("Общество с ограниченной ответственностью Такском"), 7704211201LL},
             {1, QStringLiteral("Акционерное общество Энергетические системы и коммуникации"), 7709364346LL}}
{
    ui->setupUi(this);
    // The label serves this single page, so the widget itself is its key. tagsRead marks it after
    // a complete read.
    m_readTime = new ReadTimeLabel(this);
    ui->refreshLayout->insertWidget(0, m_readTime);
    m_readTime->showPage(this);
    // List order is bit order. bits() and setBits() map box i to bit i, so ticking only
    // cbFiscalSimple gives taxSystems 0x02.
    m_taxBoxes = {ui->cbFiscalTraditional, ui->cbFiscalSimple, ui->cbFiscalSimplePlusMinus,
                  ui->cbFiscalOnce,        ui->cbFiscalOnceSh, ui->cbFiscalPatent};
    m_agentBoxes = {ui->cbAgentBankPay,  ui->cbAgentBankPaySub,   ui->cbAgentPay,  ui->cbAgentPaySub,
                    ui->cbAgentPeverenn, ui->cbAgentComissionare, ui->cbAgentAgent};

    {
        // Signals are blocked so that filling the box does not fill the OFD INN. Index -1 leaves
        // no operator chosen.
        const QSignalBlocker blocker(ui->cbOfdName);
        for (const OfdEntry &ofd : qAsConst(m_ofds))
            ui->cbOfdName->addItem(ofd.name, ofd.id);
        ui->cbOfdName->setCurrentIndex(-1);
    }
    {
        // Each item's data is the reason code that form() reads. Blocking stops the first addItem
        // from running the change-reason handler while the list is still empty.
        const QSignalBlocker blocker(ui->cbRegReasonCode);
        ui->cbRegReasonCode->addItem(tr("Первичная регистрация"), 0);
        ui->cbRegReasonCode->addItem(tr("Замена ФН"), 1);
        ui->cbRegReasonCode->addItem(tr("Смена ОФД"), 2);
        ui->cbRegReasonCode->addItem(tr("Смена реквизитов пользователя"), 3);
        ui->cbRegReasonCode->addItem(tr("Смена настроек ККТ"), 4);
    }
    ui->lbPlace->setText(tr("Место установки автомата"));
    ui->lbAdress->setText(tr("Адрес установки автомата"));

    // Tax boxes react only to user clicks, so setBits can untick them all without a box being
    // forced back on. Agent boxes react to toggled, so the label also follows setForm.
    for (QCheckBox *box : qAsConst(m_taxBoxes))
        connect(box, &QCheckBox::clicked, this, &RegistrationWidget::checkFiscalCheckBoxes);
    // No agent box ticked is a valid answer: the user is no agent, and no agent kinds are sent.
    for (QCheckBox *box : qAsConst(m_agentBoxes))
        connect(box, &QCheckBox::toggled, this, &RegistrationWidget::showAgentState);
    // Both calls run once here, so the page starts with at least one tax system ticked and an
    // agent label that matches the boxes.
    checkFiscalCheckBoxes();
    showAgentState();

    {
        const QSignalBlocker blocker(ui->lwChangeReasons);
        // Each item keeps its bit position in UserRole. setChangeReasons and
        // on_lwChangeReasons_itemChanged shift 1 by that value.
        for (const FiscalTags::ChangeReason &reason : FiscalTags::changeReasons()) {
            auto *item =
                new QListWidgetItem(QCoreApplication::translate("FiscalTags", reason.name), ui->lwChangeReasons);
            item->setData(Qt::UserRole, reason.bit);
            item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
            item->setCheckState(Qt::Unchecked);
        }
    }
    // Clears the mask and sets whether the list is enabled from the first reason code, which is 0,
    // so the list starts disabled.
    setChangeReasons(0);

    // Both groups stay disabled until applyState has read the factory number.
    ui->gbFactoryNumber->setEnabled(false);
    ui->gbRegistration->setEnabled(false);
    {
        // Blocked so that choosing the first tab does not mark a tab as seen.
        const QSignalBlocker blocker(ui->tabWidget);
        ui->tabWidget->setCurrentIndex(0);
    }
    // Automatic mode is always declared (1001); the automat's number is entered for it alone.
    on_cbAutomatMode_toggled(ui->cbAutomatMode->isChecked());
    ui->cbAkcizeMode->hide();
    ui->pbSendRegRekvs->hide();
    ui->pbClearFn->hide();
    ui->pushButton->hide();
    ui->pbGenerateRegNumber->hide();

    // The runner comes from the base class. The sender and the tag reader are children of this
    // widget and use the same controller. When a batch is stopped, the chain drops back to Idle
    // and the wait message closes without a prompt.
    m_runner = operationRunner();
    connect(m_runner, &FrOperationRunner::succeeded, this, &RegistrationWidget::operationSucceeded);
    connect(m_runner, &FrOperationRunner::failed, this, &RegistrationWidget::operationFailed);
    m_sender = new FrRequisiteSender(controller(), Intervals::requisiteQuiet, this);
    connect(m_sender, &FrRequisiteSender::repeating, this, &RegistrationWidget::requisitesRepeating);
    connect(m_sender, &FrRequisiteSender::finished, this, &RegistrationWidget::requisitesFinished);
    connect(m_sender, &FrTaskBatch::stopped, this, [this] {
        m_step = Idle;
        host()->hideWaitMessage();
    });
    m_tagReader = new FrTagReader(controller(), Intervals::tagReadQuiet, this);
    connect(m_tagReader, &FrTagReader::finished, this, &RegistrationWidget::tagsRead);
    connect(m_tagReader, &FrTaskBatch::stopped, this, [this] {
        m_step = Idle;
        host()->hideWaitMessage();
    });
}

RegistrationWidget::~RegistrationWidget()
{
    delete ui;
}

// The box number goes out only in automatic mode, and the OFD name only when an operator is
// chosen. The factory number and FN phase come from the last reads, not from widgets.
FrRegistrationForm RegistrationWidget::form() const
{
    FrRegistrationForm f;
    f.userInn = ui->leUserInn->text();
    f.userName = ui->leUserName->text();
    f.address = ui->leAddress->text();
    f.place = ui->lePlace->text();
    f.boxNumber = ui->cbAutomatMode->isChecked() ? ui->leBoxNumber->text() : QString();
    f.registrationNumber = ui->leRegNumber->text();
    f.ofdInn = ui->leOfdInn->text();
    f.ofdName = ui->cbOfdName->currentIndex() < 0 ? QString() : ui->cbOfdName->currentText();
    f.fnsWebSite = ui->leFnsWebSite->text();
    f.senderEmail = ui->leSenderEmail->text();
    f.taxSystems = bits(m_taxBoxes);
    f.agentKinds = bits(m_agentBoxes);
    f.autonomous = ui->cbSeparateMode->isChecked();
    f.service = ui->cbServiceFlag->isChecked();
    f.encryption = ui->cbEncryptingFlag->isChecked();
    f.bso = ui->cbBsoFlag->isChecked();
    f.internet = ui->cbInetCalcFlag->isChecked();
    f.gambling = ui->cbCasinoFlag->isChecked();
    f.lottery = ui->cbLohotronFlag->isChecked();
    f.automat = ui->cbAutomatMode->isChecked();
    f.excise = ui->cbAkcizeMode->isChecked();
    f.reasonCode = ui->cbRegReasonCode->currentData().toInt();
    f.changeReasons = m_changeReasons;
    f.factoryNumber = m_factoryNumber;
    f.fnPhase = m_fnPhase;
    return f;
}

// The order matters here. Choosing the OFD is not blocked, so its handler fills the INN from the
// table, and the form's INN is written only when no known name matched. applyAutonomousMode then
// clears the operator again for an autonomous register. The reason code is set while blocked so
// the change list is not recomputed, and setChangeReasons last restores the form's own bits.
void RegistrationWidget::setForm(const FrRegistrationForm &f)
{
    ui->leUserInn->setText(f.userInn);
    ui->leUserName->setText(f.userName);
    ui->leAddress->setText(f.address);
    ui->lePlace->setText(f.place);
    ui->leBoxNumber->setText(f.boxNumber);
    ui->leRegNumber->setText(f.registrationNumber);
    ui->leFnsWebSite->setText(f.fnsWebSite);
    ui->leSenderEmail->setText(f.senderEmail);
    // The OFD is chosen by its exact name; an unknown name leaves none chosen.
    ui->cbOfdName->setCurrentIndex(ui->cbOfdName->findText(f.ofdName, Qt::MatchExactly | Qt::MatchCaseSensitive));
    if (ui->cbOfdName->currentIndex() < 0)
        ui->leOfdInn->setText(f.ofdInn);
    setBits(m_taxBoxes, f.taxSystems);
    setBits(m_agentBoxes, f.agentKinds);
    ui->cbSeparateMode->setChecked(f.autonomous);
    ui->cbServiceFlag->setChecked(f.service);
    ui->cbEncryptingFlag->setChecked(f.encryption);
    ui->cbBsoFlag->setChecked(f.bso);
    ui->cbInetCalcFlag->setChecked(f.internet);
    ui->cbCasinoFlag->setChecked(f.gambling);
    ui->cbLohotronFlag->setChecked(f.lottery);
    ui->cbAutomatMode->setChecked(f.automat);
    ui->cbAkcizeMode->setChecked(f.excise);
    applyAutonomousMode();
    const int reason = ui->cbRegReasonCode->findData(f.reasonCode);
    if (reason >= 0) {
        const QSignalBlocker blocker(ui->cbRegReasonCode);
        ui->cbRegReasonCode->setCurrentIndex(reason);
    }
    setChangeReasons(f.changeReasons);
}

// Box i sets bit i. For example, boxes 0 and 2 ticked give 5. The lists here hold six and seven
// boxes, so the result fits in a byte.
quint8 RegistrationWidget::bits(const QList<QCheckBox *> &boxes)
{
    quint8 value = 0;
    for (int i = 0; i < boxes.size(); ++i) {
        if (boxes.at(i)->isChecked())
            value |= quint8(1u << i);
    }
    return value;
}

void RegistrationWidget::setBits(const QList<QCheckBox *> &boxes, quint8 value)
{
    for (int i = 0; i < boxes.size(); ++i)
        boxes.at(i)->setChecked(value & (1u << i));
}

// Ticks the first box when none is ticked, so at least one tax system is chosen after any user
// click.
void RegistrationWidget::checkEmptyCheckBoxes(const QList<QCheckBox *> &cbList)
{
    if (!cbList.isEmpty() && bits(cbList) == 0)
        cbList.first()->setChecked(true);
}

void RegistrationWidget::checkFiscalCheckBoxes()
{
    checkEmptyCheckBoxes(m_taxBoxes);
}

void RegistrationWidget::showAgentState()
{
    ui->lbAgentState->setText(bits(m_agentBoxes) == 0
                                  ? tr("Не агент: ни один признак не отмечен, признак агента не передается")
                                  : tr("Агент: передаются отмеченные признаки"));
}

// Blocking the list stops itemChanged from rewriting m_changeReasons as each item is set. For
// example, bits 0b101 tick the items with positions 0 and 2.
void RegistrationWidget::setChangeReasons(quint32 bits)
{
    m_changeReasons = bits;
    const QSignalBlocker blocker(ui->lwChangeReasons);
    for (int i = 0; i < ui->lwChangeReasons->count(); ++i) {
        QListWidgetItem *item = ui->lwChangeReasons->item(i);
        item->setCheckState(bits & (1u << item->data(Qt::UserRole).toInt()) ? Qt::Checked : Qt::Unchecked);
    }
    // The reasons of a change go with reason codes 2 to 4 only.
    ui->lwChangeReasons->setEnabled(ui->cbRegReasonCode->currentData().toInt() >= 2);
}

// Only user edits arrive here, because setChangeReasons blocks the list's signals.
void RegistrationWidget::on_lwChangeReasons_itemChanged(QListWidgetItem *item)
{
    const quint32 bit = 1u << item->data(Qt::UserRole).toInt();
    if (item->checkState() == Qt::Checked)
        m_changeReasons |= bit;
    else
        m_changeReasons &= ~bit;
}

void RegistrationWidget::on_cbAutomatMode_toggled(bool checked)
{
    ui->leBoxNumber->setEnabled(checked);
}

void RegistrationWidget::on_cbSeparateMode_clicked()
{
    applyAutonomousMode();
}

// Autonomous mode clears encryption and the operator and hides their fields. Unticking it shows
// the fields again but does not restore the cleared values.
void RegistrationWidget::applyAutonomousMode()
{
    const bool autonomous = ui->cbSeparateMode->isChecked();
    if (autonomous) {
        ui->cbEncryptingFlag->setChecked(false);
        ui->leOfdInn->clear();
        ui->cbOfdName->setCurrentIndex(-1);
    }
    ui->cbEncryptingFlag->setVisible(!autonomous);
    ui->leOfdInn->setVisible(!autonomous);
    ui->cbOfdName->setVisible(!autonomous);
    ui->lbOfdInn->setVisible(!autonomous);
    ui->lbOfdName->setVisible(!autonomous);
}

// These flags feed the reminders in doRegistration.
void RegistrationWidget::on_tabWidget_currentChanged(int index)
{
    QWidget *page = ui->tabWidget->widget(index);
    if (page == ui->tabAgent)
        m_agentTabSeen = true;
    else if (page == ui->tabFiscalSystem)
        m_taxTabSeen = true;
}

// A new reason starts from what differs from the registration read back, and the bit the reason itself names
// when it names one change only (a new OFD); the user corrects the list on its tab.
void RegistrationWidget::on_cbRegReasonCode_currentIndexChanged(int)
{
    const int reason = ui->cbRegReasonCode->currentData().toInt();
    quint32 bits = 0;
    // For example, reason 2 with nothing changed gives just reasonBits(2). Reasons 0 and 1 clear
    // the list.
    if (reason >= 2) {
        // changesFrom compares the current fields with the form saved in tagsRead.
        if (m_haveReadBack)
            bits = form().changesFrom(m_readBack);
        if (reason == 2)
            bits |= FrRegistrationForm::reasonBits(2);
    }
    setChangeReasons(bits);
}

void RegistrationWidget::on_cbOfdName_currentIndexChanged(int)
{
    const int id = ui->cbOfdName->currentData().toInt();
    for (const OfdEntry &ofd : qAsConst(m_ofds)) {
        // The index check ignores the -1 state, so clearing the choice leaves the INN as it was.
        if (ofd.id == id && ui->cbOfdName->currentIndex() >= 0) {
            ui->leOfdInn->setText(QString::number(ofd.inn));
            return;
        }
    }
}

// Refresh chain: FN number, then the state (once), then the last registration.
void RegistrationWidget::on_pbRefresh_clicked()
{
    // Only one chain runs at a time, and a click while any of the three objects is busy is
    // ignored.
    if (m_runner->isRunning() || m_sender->isRunning() || m_tagReader->isRunning())
        return;
    m_step = RefreshMode;
    // Both answers arrive together in operationSucceeded, the number first. When start fails, the
    // step goes back to Idle so nothing waits for it.
    if (!m_runner->start(ReadFnNumber, FrProtocol::Mode::fnAccess, {FrCommands::fnNumber(), FrCommands::fnStatus()},
                         tr("Перевод ККТ в режим доступа к ФН")))
        m_step = Idle;
}

void RegistrationWidget::sendFrStateRequest()
{
    m_step = WaitState;
    const FrCommandStep step = FrCommands::state().waiting(tr("Ожидание состояния ККТ"));
    // keepMode runs the command in the register's current mode, which the FN number read has just
    // set.
    if (!m_runner->start(ReadState, FrOperationRunner::keepMode, {step}))
        m_step = Idle;
}

// A factory number of 0 means none is set. The field then becomes editable, the set button is
// shown and registration stays disabled. Otherwise the number is locked and the chain goes on to
// the last registration. m_stateRead makes later refreshes skip the state read.
void RegistrationWidget::applyState(const FrStateInfo &state)
{
    m_stateRead = true;
    m_factoryNumber = state.factoryNumber();
    ui->gbFactoryNumber->setEnabled(true);
    if (m_factoryNumber != 0) {
        ui->leFactoryNumber->setText(QString::number(m_factoryNumber));
        ui->leFactoryNumber->setReadOnly(true);
        ui->pbSetFactoryNumber->hide();
        ui->gbRegistration->setEnabled(true);
        readLastRegistration();
    } else {
        ui->leFactoryNumber->clear();
        ui->leFactoryNumber->setReadOnly(false);
        ui->pbSetFactoryNumber->show();
        ui->gbRegistration->setEnabled(false);
    }
}

void RegistrationWidget::readLastRegistration()
{
    m_step = LastRegistrationMode;
    const FrCommandStep step = FrCommands::fnRegistration().waiting(tr("Запрос номера ФД для последней регистрации"));
    if (!m_runner->start(ReadLastRegistrationFd, FrProtocol::Mode::fnAccess, {step},
                         tr("Перевод ККТ в режим доступа к ФН")))
        m_step = Idle;
}

void RegistrationWidget::on_pbSetFactoryNumber_clicked()
{
    const QString number = ui->leFactoryNumber->text();
    // The factory number can be set once only: anything but eight digits is refused before it is sent.
    if (!FrRegistrationForm::factoryNumberValid(number)) {
        host()->prompts().warning(this, tr("Внимание"), tr("Заводской номер должен состоять из 8 цифр"));
        return;
    }
    m_step = FactoryNumberModeStep;
    // On a failed start, the runner's error text, if it has one, is shown. A start that fails
    // silently only resets the step.
    if (!m_runner->start(SetFactoryNumber, FrProtocol::Mode::factoryNumber, {FrCommands::setFactoryNumber(number)},
                         tr("Перевод ККТ в режим установки заводского номера"))) {
        m_step = Idle;
        if (!m_runner->error().isEmpty())
            host()->prompts().warning(this, tr("Внимание"), m_runner->error());
    }
}

void RegistrationWidget::on_pbDoRegistration_clicked()
{
    // m_preview chooses the activation command and the final message. Here the user must confirm,
    // while a preview runs without asking.
    m_preview = false;
    if (host()->prompts().confirmIrreversible(
            this, tr("Подтверждение"),
            tr("Будет выполнена активация ККТ. Настоятельно рекомендуем перед выполнением данной операции сделать "
               "предварительную печать отчета о регистрации для проверки введенных регистрационных данных. "
               "Продолжить?")))
        doRegistration();
}

void RegistrationWidget::on_pbPreviewPrint_clicked()
{
    m_preview = true;
    doRegistration();
}

void RegistrationWidget::doRegistration()
{
    if (!controller()->isConnected()) {
        host()->prompts().warning(this, tr("Внимание"), tr("Нет соединения с ККТ"));
        return;
    }
    if (m_runner->isRunning() || m_sender->isRunning() || m_tagReader->isRunning())
        return;
    m_step = RegistrationMode;
    FrRegistrationForm f = form();
    // Nothing chosen: the reasons are what differs from the registration read back.
    if (f.reasonCode >= 2 && f.changeReasons == 0 && m_haveReadBack) {
        setChangeReasons(f.changesFrom(m_readBack));
        f.changeReasons = m_changeReasons;
    }
    QString error = f.validate();
    // A re-registration sends every requisite, so a tag the tag reader missed that is still blank
    // blocks sending.
    if (error.isEmpty() && f.reasonCode > 0) {
        // A re-registration sends every field; one the last registration could not fill would go out blank.
        QStringList blank;
        for (quint16 tag : qAsConst(m_unreadTags)) {
            if (f.isBlankText(tag))
                blank << FrRegistrationForm::tagName(tag);
        }
        if (!blank.isEmpty())
            error = tr("Реквизиты последней регистрации не прочитаны: %1. Заполните их или обновите данные")
                        .arg(blank.join(QStringLiteral(", ")));
    }
    if (!error.isEmpty()) {
        m_step = Idle;
        host()->prompts().warning(this, tr("Внимание"), error);
        return;
    }
    // Each reminder appears once. The flag is set and the tab is opened, so the user presses the
    // button again after checking.
    if (!m_agentTabSeen) {
        m_step = Idle;
        host()->prompts().warning(
            this, tr("Внимание"),
            tr("Вы еще не открывали вкладку 'Признак агента'. Проверьте что тип агента выбран правильно"));
        m_agentTabSeen = true;
        ui->tabWidget->setCurrentWidget(ui->tabAgent);
        return;
    }
    if (!m_taxTabSeen) {
        m_step = Idle;
        host()->prompts().warning(
            this, tr("Внимание"),
            tr("Вы еще не открывали вкладку 'Система налогооблажения'. Проверьте что она выбрана правильно"));
        m_taxTabSeen = true;
        ui->tabWidget->setCurrentWidget(ui->tabFiscalSystem);
        return;
    }
    host()->showWaitMessage(tr("Перевод ККТ в режим доступа к ФН"));
    // The switch is answered later in frModeChanged. If no change is pending right after the call,
    // nothing was started.
    changeFrMode(FrProtocol::Mode::fnAccess, FrModeSwitcher::Entry::ProvePassword);
    if (!isModeChangePending()) {
        // The user declined to connect.
        m_step = Idle;
        host()->hideWaitMessage();
    }
}

void RegistrationWidget::frModeChanged(quint8 mode, bool failed, quint8 code)
{
    // The base class handles the switch first. This page continues only while a registration waits
    // for it.
    WaitCommandWidget::frModeChanged(mode, failed, code);
    if (m_step != RegistrationMode)
        return;
    host()->hideWaitMessage();
    if (failed) {
        // The base has told the user what the register said.
        m_step = Idle;
        return;
    }
    // A success into any other mode leaves the step as it is, with the wait message already
    // hidden.
    if (mode != FrProtocol::Mode::fnAccess)
        return;
    qCDebug(lcScreens) << "Можно слать реквизиты";
    sendRequisites();
}

void RegistrationWidget::sendRequisites()
{
    m_step = SendingRequisites;
    host()->showWaitMessage(tr("Отправка реквизитов"));
    // The requisites are built from the widgets at sending time, so a retry sends what the form
    // holds at that moment.
    if (!m_sender->send(registrationGroup, form().requisites())) {
        m_step = Idle;
        host()->hideWaitMessage();
        host()->prompts().warning(this, tr("Внимание"), m_sender->error());
    }
}

void RegistrationWidget::requisitesRepeating(int round)
{
    qCDebug(lcScreens) << "SEND_REG_REKV_REPEAT" << round;
    // round counts from 0, so the first repeat is shown as attempt 2.
    host()->showWaitMessage(tr("Отправка реквизитов регистрации. Попытка %1").arg(round + 1));
}

// A refusal ends the chain and clears the register's buffer. Missing tags let the user resend
// everything. Otherwise activation runs in the current mode, which is already FN access.
void RegistrationWidget::requisitesFinished(int, QList<quint16> missing, FrRequisiteRefusals refused)
{
    host()->hideWaitMessage();
    if (!refused.isEmpty()) {
        m_step = Idle;
        QStringList names;
        for (auto it = refused.cbegin(); it != refused.cend(); ++it)
            names << tr("%1 (%2): %3").arg(it.key()).arg(FrRegistrationForm::tagName(it.key()), it.value().describe());
        host()->prompts().warning(this, tr("Внимание"),
                                  tr("ККТ не приняла реквизиты: %1").arg(names.join(QStringLiteral("; "))));
        controller()->sendClearBufferCommand();
        return;
    }
    if (!missing.isEmpty()) {
        QStringList tags;
        for (quint16 tag : qAsConst(missing))
            tags << QString::number(tag);
        const auto answer =
            host()->prompts().question(this, tr("Внмиание"),
                                       tr("Не удалось отправить реквизиты: %1. Повторить попытку регистрации?")
                                           .arg(tags.join(QStringLiteral(", "))));
        if (answer == QMessageBox::Yes)
            sendRequisites();
        else
            m_step = Idle;
        return;
    }
    m_step = WaitActivation;
    const FrCommandStep step = FrCommands::fnActivation(m_preview).waiting(tr("Выполняется регистрация ККТ..."));
    if (!m_runner->start(Activate, FrOperationRunner::keepMode, {step}))
        m_step = Idle;
}

void RegistrationWidget::operationSucceeded(int operation, QList<QByteArray> answers)
{
    // Answers come in command order, and value(0) gives an empty array when there is none.
    const QByteArray answer = answers.value(0);
    switch (operation) {
    case ReadFnNumber: {
        m_step = Idle;
        const FnNumberAnswer fn(answer);
        if (fn.errorCode() == 0)
            ui->leFnNumber->setText(fn.number());
        // Whether the storage was registered decides whether a reason code may go with the registration.
        const FnStateAnswer status(answers.value(1));
        // The phase stays 0 when the status read failed.
        m_fnPhase = status.errorCode() == 0 ? status.phase() : 0;
        if (!m_stateRead)
            sendFrStateRequest();
        else
            readLastRegistration();
        return;
    }
    case ReadState:
        m_step = Idle;
        applyState(FrStateInfo(answer));
        return;
    case ReadLastRegistrationFd: {
        m_step = Idle;
        const FnRegistrationAnswer registration(answer);
        // A bad answer ends the chain here, with no prompt, and the step stays Idle.
        if (registration.errorCode() != 0) {
            qCWarning(lcScreens).noquote() << "BAD_ANSWER_FOR_GET_LAST_REG_INFO" << answer.toHex(' ');
            return;
        }
        m_lastRegistrationFd = registration.documentNumber();
        qCDebug(lcScreens) << "LAST_REG_FD=" << m_lastRegistrationFd;
        // The report is built first, and its fields are then read back tag by tag.
        m_step = WaitBuildReport;
        if (!m_runner->start(BuildRegistrationReport, FrOperationRunner::keepMode,
                             {FrCommands::buildRegistrationReport()}))
            m_step = Idle;
        return;
    }
    case BuildRegistrationReport:
        m_step = ReadingTags;
        host()->showWaitMessage(tr("Чтение данных последней регистрации"));
        // read() returns false when it cannot start, and the wait message is then closed.
        if (!m_tagReader->read(FrRegistrationForm::readBackTags())) {
            m_step = Idle;
            host()->hideWaitMessage();
        }
        return;
    case SetFactoryNumber:
        // The state is read again, so the new number is picked up and the chain goes on to the
        // last registration.
        m_step = WaitState;
        host()->prompts().information(this, tr("Внимание"), tr("Установка заводского номера выполнена"));
        sendFrStateRequest();
        return;
    case Activate:
        m_step = Idle;
        host()->prompts().information(
            this, tr("Инфо"), m_preview ? tr("Предварительная печать выполнена") : tr("Регистрация ККТ выполнена"));
        return;
    }
}

void RegistrationWidget::operationFailed(int operation, int step, FrOperationRunner::Failure failure, quint8 code,
                                         QString text)
{
    m_step = Idle;
    if (failure == FrOperationRunner::Failure::Stopped)
        return;
    // A negative step means the mode switch failed rather than a command. The base class reports
    // that case, so only factory-number switches add a message here.
    const bool modeFailed = step < 0;
    if (operation == SetFactoryNumber && modeFailed)
        host()->prompts().warning(this, tr("Внимание"), tr("Ошибка перевода ККТ в режим установки заводского номера"));
    else if (operation == SetFactoryNumber)
        host()->prompts().warning(this, tr("Внимание"),
                                  tr("При установке заводского номера произошла ошибка: %1").arg(text));
    else if (operation == Activate)
        host()->prompts().warning(this, tr("Внимание"), tr("При регистрации ККТ произошла ошибка. %1").arg(text));
    // After a failed mode switch, the buffer is left alone and the wait message stays as it is.
    if (modeFailed)
        return;
    qCWarning(lcScreens).noquote() << "CMD_ERROR ___________________OP=" << operation << "CODE=" << code << text;
    controller()->sendClearBufferCommand();
    host()->hideWaitMessage();
}

void RegistrationWidget::tagsRead(QList<FrRequisite> read, QList<quint16> unread)
{
    host()->hideWaitMessage();
    m_step = Idle;
    FrRegistrationForm f = form();
    // Read values are merged over the current form, so a field that could not be read keeps what
    // the user entered.
    for (const FrRequisite &record : qAsConst(read))
        f.apply(record);
    setForm(f);
    // The read-back form is taken after setForm, so it already includes setForm's side effects,
    // such as the clearing done for autonomous mode.
    m_readBack = form();
    m_haveReadBack = true;
    m_unreadTags = unread;
    // The time is marked only when every tag was read. Unread tags are remembered for the blank
    // check in doRegistration.
    if (unread.isEmpty()) {
        m_readTime->markRead(this);
        return;
    }
    QStringList names;
    for (quint16 tag : qAsConst(unread))
        names << QStringLiteral("%1 (%2)").arg(FrRegistrationForm::tagName(tag)).arg(tag);
    host()->prompts().warning(
        this, tr("Внимание"),
        tr("Не удалось прочитать реквизиты последней регистрации: %1").arg(names.join(QStringLiteral(", "))));
}

// Every command of this page runs on the operation runner or a batch, which match their answers by TID.
void RegistrationWidget::frCommandAnswerHandler(quint8, quint8, QByteArray) {}
