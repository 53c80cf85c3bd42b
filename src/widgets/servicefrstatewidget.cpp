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
enum PictureStep { FnStatus, FnValidity, FnVersion, NetworkAddresses, SoftwareVersion, DeviceType };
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
    ui->pbOnlyState->hide();
    ui->tableView->setModel(m_model);
    ui->tableView->verticalHeader()->setDefaultSectionSize(20);
    m_readTime = new ReadTimeLabel(this);
    ui->verticalLayout->addWidget(m_readTime);
    m_readTime->showPage(this);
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
    controller()->forceStopAll();
}

void ServiceFrStateWidget::on_pbSetSelectMode_clicked()
{
    addWaitTid(controller()->sendStep(FrCommands::modeExit()));
}

void ServiceFrStateWidget::on_pbGetState_clicked()
{
    addWaitTid(controller()->sendGetFrStateCommand(false), FrCommands::state().cmdCode);
}

void ServiceFrStateWidget::on_pbOnlyState_clicked()
{
    m_queryStep = 8;
    addWaitTid(controller()->sendGetFrStateCommand(true), FrCommands::state().cmdCode);
}

// The state goes through the controller's own state request, so that every listener of the register's state
// sees it; the rest of the picture is one operation of the runner, in fiscal storage access mode.
void ServiceFrStateWidget::frCommandAnswerHandler(quint8 cmdCode, quint8, QByteArray ba)
{
    if (cmdCode == FrCommands::state().cmdCode) {
        m_queryStep = 0;
        m_state = FrStateInfo(ba);
        m_queryStep = 1;
        host()->showWaitMessage(tr("Перевод ККТ в режим доступа ФН"));
        changeFrMode(FrProtocol::Mode::fnAccess);
    }
}

void ServiceFrStateWidget::pictureStepFinished(int operation, int step, QByteArray answer)
{
    if (operation != ReadPicture)
        return;
    switch (step) {
    case FnStatus:
        m_fnState = FnStateAnswer(answer);
        break;
    case FnValidity:
        m_fnValidity = FnValidityAnswer(answer);
        break;
    case FnVersion: {
        const FnVersionAnswer version(answer);
        if (version.errorCode() == 0) {
            m_fnVersion = version.version();
            m_fnSoftwareType = version.isSerial() ? tr("серийная") : tr("отладочная");
        }
        break;
    }
    case NetworkAddresses: {
        const NetworkAddressesAnswer addresses(answer);
        if (addresses.errorCode() == 0)
            m_registerIp = addresses.text();
        break;
    }
    case SoftwareVersion: {
        const VersionAnswer version(answer);
        if (version.error == 0)
            m_softwareVersion = version.text();
        break;
    }
    case DeviceType:
        m_deviceType = FrTypeAnswer(answer);
        m_readTime->markRead(this);
        rebuildTable();
        return;
    }
    m_queryStep = firstPictureQueryStep + step + 1;
}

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
    showError(ResultCodeAnswer(ba).code);
}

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
    WaitCommandWidget::frModeChanged(mode, failed, code);
    host()->hideWaitMessage();
    if (failed) {
        rebuildTable();
        return;
    }
    if (mode == FrProtocol::Mode::fnAccess && m_queryStep == 1) {
        host()->showWaitMessage(tr("Запрос состояния ККТ"));
        m_queryStep = firstPictureQueryStep;
        const QList<FrCommandStep> steps{FrCommands::fnStatus(),  FrCommands::fnValidity(),
                                         FrCommands::fnVersion(), FrCommands::networkAddresses(),
                                         FrCommands::version(),   FrCommands::deviceType()};
        if (!m_runner->start(ReadPicture, FrOperationRunner::keepMode, steps))
            rebuildTable();
    }
}

void ServiceFrStateWidget::appendRow(const QString &label, const QString &value)
{
    m_model->appendRow({new QStandardItem(label), new QStandardItem(value)});
}

void ServiceFrStateWidget::rebuildTable()
{
    host()->hideWaitMessage();
    if (!m_model)
        return;
    m_model->clear();
    m_model->setHorizontalHeaderLabels({tr("Параметр"), tr("Значение")});
    appendRow(tr("Наименование устройства"), codec()->toUnicode(m_deviceType.deviceName()));
    appendRow(tr("Протокол/Тип/Модель"), QStringLiteral("%1/%2/%3")
                                             .arg(m_deviceType.protocolVersion())
                                             .arg(m_deviceType.deviceType())
                                             .arg(m_deviceType.model()));
    appendRow(tr("Версия ПО"), m_softwareVersion);
    appendRow(tr("Дата-время"), m_state.dateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
    appendRow(tr("Заводской номер"), QString::number(m_state.factoryNumber()));
    appendRow(tr("Режим"), modeName(m_state.mode()));
    if (m_state.modeByte() != m_state.mode())
        appendRow(tr("Подрежим"), modeStateName(m_state.modeByte()));
    appendRow(tr("ККТ фискализирована"), yesNo(m_state.isFiscalised()));
    appendRow(tr("Смена открыта"), yesNo(m_state.isShiftOpen()));
    appendRow(tr("Датчик ЧЛ"), m_state.hasPaper() ? tr("есть бумага") : tr("нет бумаги"));
    appendRow(tr("Датчик крышки"), m_state.isCoverOpen() ? tr("крышка открыта") : tr("крышка закрыта"));
    appendRow(tr("ФН"), m_state.isFnActivated() ? tr("активизирован") : tr("не активизирован"));
    if (m_state.hasBattery())
        appendRow(tr("Батарейка"), tr("установлена"));
    appendRow(tr("Состояние ФН"), m_fnState.phaseText());
    appendRow(tr("Текущий документ"), m_fnState.documentText());
    appendRow(tr("Данные документы"), m_fnState.documentDataText());
    appendRow(tr("Предупреждения"), m_fnState.warningsText());
    appendRow(tr("Номер ФН"), m_fnState.fnNumber());
    appendRow(tr("Дата документа"), m_fnState.dateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
    appendRow(tr("Номер документа"), QString::number(m_fnState.lastDocumentNumber()));
    appendRow(tr("Срок действия ФН"), m_fnValidity.expiryDateTime().toString(QStringLiteral("dd.MM.yyyy")));
    appendRow(tr("Осталось регистраций"), QString::number(m_fnValidity.registrationsLeft()));
    appendRow(tr("Сделано регистраций"), QString::number(m_fnValidity.registrationsDone()));
    appendRow(tr("Версия ФН"), m_fnVersion);
    appendRow(tr("Тип ПО"), m_fnSoftwareType);
    appendRow(tr("IP кассы"), m_registerIp);
    ui->tableView->resizeColumnsToContents();
}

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

QDateTime ServiceFrStateWidget::readTime() const
{
    return m_readTime->readTime(const_cast<ServiceFrStateWidget *>(this));
}
