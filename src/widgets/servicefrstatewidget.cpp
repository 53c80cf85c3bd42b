/*
 * Reads a picture of the register in two stages and shows it as a two-column table. The first
 * stage is the controller's own state request. Its answer switches the register to fiscal storage
 * access mode, and that mode change starts the second stage: one runner operation of six queries.
 * Each answer is kept in its own member, and each part that answered without an error is added to
 * m_readParts. rebuildTable shows every missing part as not read. m_queryStep follows the
 * progress, and frModeChanged checks it so that only the picture's own mode change starts the
 * queries. Only the last query sets the read time, on which versionRows depends.
 */
#include "servicefrstatewidget.h"
#include "ui_servicefrstatewidget.h"

#include "readtimelabel.h"

#include "src/core/logcategories.h"
#include "src/protocol/frcommands.h"
#include "src/protocol/frprotocol.h"
#include "src/ui/userprompts.h"
#include "src/widgets/screenhost.h"

#include <QDebug>
#include <QHeaderView>
#include <QTextCodec>

namespace {
// The part of the picture read in fiscal storage access mode, one operation of the runner.
constexpr int ReadPicture = 1;
// Its steps in the order they are asked; the chain's step number (queryStep()) of the first one.
enum PictureStep { FnStatus, FnValidity, FnVersion, NetworkAddresses, SoftwareVersion, DeviceType, State };
// Answer n of the runner sets m_queryStep to 2 + n + 1. For example, NetworkAddresses (3) gives 6.
// The last answer, DeviceType, returns before this update, so the count stops at 7.
constexpr int firstPictureQueryStep = 2;

QString yesNo(bool value)
{
    return value ? ServiceFrStateWidget::tr("да") : ServiceFrStateWidget::tr("нет");
}
} // namespace

ServiceFrStateWidget::ServiceFrStateWidget(QWidget *parent)
    : WaitCommandWidget(parent)
    , ui(new Ui::ServiceFrStateWidget)
    , m_model(new QStandardItemModel(this))
{
    ui->setupUi(this);
    // Only the full read is offered; this button is never shown.
    ui->pbOnlyState->hide();
    ui->tableView->setModel(m_model);
    ui->tableView->verticalHeader()->setDefaultSectionSize(20);
    // The label that records when a whole picture was read sits under the table.
    m_readTime = new ReadTimeLabel(this);
    ui->verticalLayout->addWidget(m_readTime);
    m_readTime->showPage(this);
    // Both runner signals are filtered on ReadPicture in their slots.
    m_runner = operationRunner();
    connect(m_runner, &FrOperationRunner::stepFinished, this, &ServiceFrStateWidget::pictureStepFinished);
    connect(m_runner, &FrOperationRunner::failed, this, &ServiceFrStateWidget::pictureFailed);
}

ServiceFrStateWidget::~ServiceFrStateWidget()
{
    delete ui;
}

void ServiceFrStateWidget::on_pbClearFrBuffer_clicked()
{
    // Stops everything the controller is running. A runner operation stopped this way ends in
    // pictureFailed with Stopped, which rebuilds the table without a warning.
    controller()->forceStopAll();
}

void ServiceFrStateWidget::on_pbSetSelectMode_clicked()
{
    addWaitTid(controller()->sendStep(FrCommands::modeExit()));
}

void ServiceFrStateWidget::on_pbGetState_clicked()
{
    // Forgets the previous picture and its read time before the state request, which is waited on
    // by its tid and command code.
    beginRead();
    addWaitTid(controller()->sendGetFrStateCommand(false), FrCommands::state().cmdCode);
}

void ServiceFrStateWidget::on_pbOnlyState_clicked()
{
    beginRead();
    m_queryStep = 8;
    addWaitTid(controller()->sendGetFrStateCommand(true), FrCommands::state().cmdCode);
}

// The state goes through the controller's own state request, so that every listener of the register's state
// sees it; the rest of the picture is one operation of the runner, in fiscal storage access mode.
void ServiceFrStateWidget::frCommandAnswerHandler(quint8 cmdCode, quint8, QByteArray ba)
{
    // Only the state answer is handled here; the runner delivers the picture's other answers
    // through its own signals.
    if (cmdCode == FrCommands::state().cmdCode) {
        // A register that refuses the state answers with its error code instead (0x55, code): nothing was read.
        if (ba.isEmpty() || quint8(ba.at(0)) != FrProtocol::stateAnswerMarker) {
            // Shows what was read so far, as not read, and the register's error code; the chain
            // stops here.
            showError(errorDataCode(ba));
            return;
        }
        m_queryStep = 0;
        m_state = FrStateInfo(ba);
        // The state counts as read only after the check above has passed.
        m_readParts.insert(State);
        m_queryStep = 1;
        host()->showWaitMessage(tr("Перевод ККТ в режим доступа ФН"));
        // The chain continues in frModeChanged once the register reports fiscal storage access
        // mode.
        changeFrMode(FrProtocol::Mode::fnAccess);
    }
}

// step is the answer's index in the list started in frModeChanged, which follows the PictureStep
// order.
void ServiceFrStateWidget::pictureStepFinished(int operation, int step, QByteArray answer)
{
    if (operation != ReadPicture)
        return;
    switch (step) {
    case FnStatus:
        // The answer is kept even with an error code, but the part is marked read only for code 0,
        // so rebuildTable shows it as not read.
        m_fnState = FnStateAnswer(answer);
        if (m_fnState.errorCode() == 0)
            m_readParts.insert(FnStatus);
        break;
    case FnValidity:
        m_fnValidity = FnValidityAnswer(answer);
        if (m_fnValidity.errorCode() == 0)
            m_readParts.insert(FnValidity);
        break;
    case FnVersion: {
        const FnVersionAnswer version(answer);
        if (version.errorCode() == 0) {
            m_fnVersion = version.version();
            m_fnSoftwareType = version.isSerial() ? tr("серийная") : tr("отладочная");
            m_readParts.insert(FnVersion);
        }
        break;
    }
    case NetworkAddresses: {
        const NetworkAddressesAnswer addresses(answer);
        if (addresses.errorCode() == 0) {
            m_registerIp = addresses.text();
            m_readParts.insert(NetworkAddresses);
        }
        break;
    }
    case SoftwareVersion: {
        const VersionAnswer version(answer);
        if (version.error == 0) {
            m_softwareVersion = version.text();
            m_readParts.insert(SoftwareVersion);
        }
        break;
    }
    // The last step: the device type is taken without an error check, the read time is stamped,
    // and the table is built. This is the only place that makes the picture complete.
    case DeviceType:
        m_deviceType = FrTypeAnswer(answer);
        m_readParts.insert(DeviceType);
        m_readTime->markRead(this);
        rebuildTable();
        return;
    }
    m_queryStep = firstPictureQueryStep + step + 1;
}

// Answers for other operations are ignored. For this one, a failure at any step ends the chain
// with the parts read so far.
void ServiceFrStateWidget::pictureFailed(int operation, int, FrOperationRunner::Failure failure, quint8 code, QString)
{
    if (operation != ReadPicture)
        return;
    // A forced stop has cleared the register's buffer already and needs no word.
    if (failure == FrOperationRunner::Failure::Stopped) {
        rebuildTable();
        return;
    }
    showError(code);
}

void ServiceFrStateWidget::frCommandErrorHandler(quint8, quint8, QByteArray ba)
{
    // Any command error ends the read through showError with the register's result code.
    showError(ResultCodeAnswer(ba).code);
}

// Code 0 means no register error: the table and buffer are handled the same way, but no warning is
// shown and nothing is logged.
void ServiceFrStateWidget::showError(quint8 code)
{
    rebuildTable();
    host()->hideWaitMessage();
    if (code != 0) {
        host()->prompts().warning(this, tr("Внмиание!"), errorCodeText(code));
        controller()->sendClearBufferCommand();
        qCDebug(lcScreens) << "CLEAR_COMMAND_BUFFER_AFTER_ERROR";
    } else {
        controller()->sendClearBufferCommand();
    }
}

void ServiceFrStateWidget::frModeChanged(quint8 mode, bool failed, quint8 code)
{
    // The base handles the mode change first; the wait message from the mode change is then hidden
    // in every case.
    WaitCommandWidget::frModeChanged(mode, failed, code);
    host()->hideWaitMessage();
    if (failed) {
        // A failed switch leaves only the state read; the table shows the rest as not read.
        rebuildTable();
        return;
    }
    // Mode changes from elsewhere, such as the select-mode button, reach this too; only a switch
    // that follows a fresh state answer (step 1) starts the queries.
    if (mode == FrProtocol::Mode::fnAccess && m_queryStep == 1) {
        host()->showWaitMessage(tr("Запрос состояния ККТ"));
        m_queryStep = firstPictureQueryStep;
        // The order must match PictureStep: the runner reports each answer by its index here, and
        // pictureStepFinished reads that index as a PictureStep.
        const QList<FrCommandStep> steps{FrCommands::fnStatus(),  FrCommands::fnValidity(),
                                         FrCommands::fnVersion(), FrCommands::networkAddresses(),
                                         FrCommands::version(),   FrCommands::deviceType()};
        // If the runner does not start, the table is shown with only the state read.
        if (!m_runner->start(ReadPicture, FrOperationRunner::keepMode, steps))
            rebuildTable();
    }
}

void ServiceFrStateWidget::appendRow(const QString &label, const QString &value)
{
    m_model->appendRow({new QStandardItem(label), new QStandardItem(value)});
}

// An invalid time marks the picture as incomplete until DeviceType arrives, so versionRows returns
// nothing while a read is under way.
void ServiceFrStateWidget::beginRead()
{
    m_readParts.clear();
    m_readTime->markRead(this, QDateTime());
}

void ServiceFrStateWidget::rebuildTable()
{
    host()->hideWaitMessage();
    // m_model is a QPointer, so this returns quietly once the model has been destroyed.
    if (!m_model)
        return;
    // clear() also drops the header labels, so they are set again on every rebuild.
    m_model->clear();
    m_model->setHorizontalHeaderLabels({tr("Параметр"), tr("Значение")});
    // A part the register did not give is said to be unread; a decoder's initial values ("0/0/0", a phase of
    // "Настройка") would read as the register's own.
    const QString unread = tr("не прочитано");
    // Every row tied to a part the read did not get shows the unread text instead of the value.
    const auto row = [&](int part, const QString &label, const QString &value) {
        appendRow(label, m_readParts.contains(part) ? value : unread);
    };
    row(DeviceType, tr("Наименование устройства"), codec()->toUnicode(m_deviceType.deviceName()));
    row(DeviceType, tr("Протокол/Тип/Модель"),
        QStringLiteral("%1/%2/%3")
            .arg(m_deviceType.protocolVersion())
            .arg(m_deviceType.deviceType())
            .arg(m_deviceType.model()));
    row(SoftwareVersion, tr("Версия ПО"), m_softwareVersion);
    row(State, tr("Дата-время"), m_state.dateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
    row(State, tr("Заводской номер"), QString::number(m_state.factoryNumber()));
    row(State, tr("Режим"), modeName(m_state.mode()));
    // A submode row appears only after a state read, and only when the raw mode byte differs from
    // the decoded mode.
    if (m_readParts.contains(State) && m_state.modeByte() != m_state.mode())
        appendRow(tr("Подрежим"), modeStateName(m_state.modeByte()));
    row(State, tr("ККТ фискализирована"), yesNo(m_state.isFiscalised()));
    row(State, tr("Смена открыта"), yesNo(m_state.isShiftOpen()));
    row(State, tr("Датчик ЧЛ"), m_state.hasPaper() ? tr("есть бумага") : tr("нет бумаги"));
    row(State, tr("Датчик крышки"), m_state.isCoverOpen() ? tr("крышка открыта") : tr("крышка закрыта"));
    row(State, tr("ФН"), m_state.isFnActivated() ? tr("активизирован") : tr("не активизирован"));
    // The battery row appears only when the state reports a battery; there is no row for its
    // absence.
    if (m_readParts.contains(State) && m_state.hasBattery())
        appendRow(tr("Батарейка"), tr("установлена"));
    row(FnStatus, tr("Состояние ФН"), m_fnState.phaseText());
    row(FnStatus, tr("Текущий документ"), m_fnState.documentText());
    row(FnStatus, tr("Данные документы"), m_fnState.documentDataText());
    row(FnStatus, tr("Предупреждения"), m_fnState.warningsText());
    row(FnStatus, tr("Номер ФН"), m_fnState.fnNumber());
    row(FnStatus, tr("Дата документа"), m_fnState.dateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
    row(FnStatus, tr("Номер документа"), QString::number(m_fnState.lastDocumentNumber()));
    row(FnValidity, tr("Срок действия ФН"), m_fnValidity.expiryDateTime().toString(QStringLiteral("dd.MM.yyyy")));
    row(FnValidity, tr("Осталось регистраций"), QString::number(m_fnValidity.registrationsLeft()));
    row(FnValidity, tr("Сделано регистраций"), QString::number(m_fnValidity.registrationsDone()));
    row(FnVersion, tr("Версия ФН"), m_fnVersion);
    row(FnVersion, tr("Тип ПО"), m_fnSoftwareType);
    row(NetworkAddresses, tr("IP кассы"), m_registerIp);
    ui->tableView->resizeColumnsToContents();
}

// Copies the model's text as shown, so labels are translated strings and unread parts carry the
// unread text.
QList<QPair<QString, QString>> ServiceFrStateWidget::stateRows() const
{
    QList<QPair<QString, QString>> out;
    if (!m_model)
        return out;
    for (int row = 0; row < m_model->rowCount(); ++row)
        out.append({m_model->index(row, 0).data().toString(), m_model->index(row, 1).data().toString()});
    return out;
}

QList<QPair<QString, QString>> ServiceFrStateWidget::versionRows() const
{
    // These labels must match rebuildTable's labels exactly, because rows are picked by their
    // text.
    const QStringList labels = {tr("Наименование устройства"), tr("Протокол/Тип/Модель"), tr("Версия ПО"),
                                tr("Версия ФН"), tr("Тип ПО")};
    QList<QPair<QString, QString>> out;
    if (!readTime().isValid())
        return out; // a read that broke off leaves the version rows empty or old
    for (const auto &row : stateRows()) {
        if (labels.contains(row.first))
            out.append(row);
    }
    return out;
}

// ReadTimeLabel::readTime takes a non-const page pointer, hence the const_cast in this const
// method.
QDateTime ServiceFrStateWidget::readTime() const
{
    return m_readTime->readTime(const_cast<ServiceFrStateWidget *>(this));
}
