#include "servicefrstatewidget.h"
#include "ui_servicefrstatewidget.h"

#include "readtimelabel.h"

#include "src/core/logcategories.h"
#include "src/protocol/frprotocol.h"
#include "src/widgets/screenhost.h"
#include "src/app/userprompts.h"

#include <QDebug>
#include <QHeaderView>
#include <QTextCodec>

namespace {
constexpr quint8 fnAccessMode = 6;

QString latin1UpToZero(const QByteArray &bytes)
{
    const int zero = bytes.indexOf('\0');
    return QString::fromLatin1(zero < 0 ? bytes : bytes.left(zero));
}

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
    addWaitTid(controller()->sendModeExitCommand(), FrProtocol::Command::modeExit);
}

void ServiceFrStateWidget::on_pbGetState_clicked()
{
    addWaitTid(controller()->sendGetFrStateCommand(false), FrProtocol::Command::state);
}

void ServiceFrStateWidget::on_pbOnlyState_clicked()
{
    m_queryStep = 8;
    addWaitTid(controller()->sendGetFrStateCommand(true), FrProtocol::Command::state);
}

void ServiceFrStateWidget::frCommandAnswerHandler(quint8 cmdCode, quint8, QByteArray ba)
{
    if (cmdCode == FrProtocol::Command::state) {
        m_queryStep = 0;
        m_state = FrStateInfo(ba);
        m_queryStep = 1;
        host()->showWaitMessage(tr("Перевод ККТ в режим доступа ФН"));
        changeFrMode(fnAccessMode);
        return;
    }
    if (cmdCode == FrProtocol::Command::fnRead && m_queryStep == 2) {
        m_fnState = FnStateAnswer(ba);
        m_queryStep = 3;
        addWaitTid(controller()->sendFnReadCommand(FrProtocol::FnRead::validity));
    } else if (cmdCode == FrProtocol::Command::fnRead && m_queryStep == 3) {
        m_fnValidity = FnValidityAnswer(ba);
        m_queryStep = 4;
        addWaitTid(controller()->sendFnReadCommand(FrProtocol::FnRead::version));
    } else if (cmdCode == FrProtocol::Command::fnRead && m_queryStep == 4) {
        m_queryStep = 0;
        if (ba.size() > 3 && quint8(ba.at(0)) == FrProtocol::answerMarker && ba.at(1) == 0) {
            const QByteArray payload = ba.mid(2);
            if (payload.size() == 17) {
                m_fnVersion = latin1UpToZero(payload.left(16));
                m_fnSoftwareType = payload.at(16) == 1 ? tr("серийная") : tr("отладочная");
            }
        }
        m_queryStep = 5;
        addWaitTid(controller()->sendRegisterReadCommand(FrProtocol::RegisterCode::networkAddresses));
    } else if (cmdCode == FrProtocol::Command::registerRead && m_queryStep == 5) {
        if (ba.size() > 2 && quint8(ba.at(0)) == FrProtocol::answerMarker && ba.at(1) == 0)
            m_registerIp = latin1UpToZero(ba.mid(2));
        m_queryStep = 6;
        addWaitTid(controller()->sendGetFrVersionCommand());
    } else if (cmdCode == FrProtocol::Command::version && m_queryStep == 6) {
        const VersionAnswer version(ba);
        if (version.error == 0)
            m_softwareVersion = version.text();
        m_queryStep = 7;
        addWaitTid(controller()->sendGetFrDeviceTypeCommand());
    } else if (cmdCode == FrProtocol::Command::deviceType && m_queryStep == 7) {
        m_deviceType = FrTypeAnswer(ba);
        m_readTime->markRead(this);
        rebuildTable();
    }
}

void ServiceFrStateWidget::frCommandErrorHandler(quint8, quint8, QByteArray ba)
{
    rebuildTable();
    host()->hideWaitMessage();
    const ResultCodeAnswer result(ba);
    if (result.code != 0) {
        UserPrompts::instance().warning(this, tr("Внмиание!"), errorCodeText(result.code));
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
    if (mode == fnAccessMode && m_queryStep == 1) {
        host()->showWaitMessage(tr("Запрос состояния ККТ"));
        m_queryStep = 2;
        addWaitTid(controller()->sendFnReadCommand(FrProtocol::FnRead::status));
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
