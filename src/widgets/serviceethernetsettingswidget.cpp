#include "serviceethernetsettingswidget.h"
#include "ui_serviceethernetsettingswidget.h"

#include "cellbatchtexts.h"
#include "src/core/intervals.h"
#include "src/core/logcategories.h"
#include "src/protocol/frprotocol.h"
#include "src/app/tessaroroot.h"
#include "src/app/userprompts.h"

namespace {
constexpr quint8 programmingMode = 4;
constexpr quint8 selectionMode = 0;
} // namespace

ServiceEthernetSettingsWidget::ServiceEthernetSettingsWidget(QWidget *parent)
    : WaitCommandWidget(parent)
    , ui(new Ui::ServiceEthernetSettingsWidget)
    , m_batch(controller(), Intervals::tableReadQuiet)
{
    ui->setupUi(this);
    ui->cbInterface->addItem(FrNetworkSettings::ethernet(), FrNetworkSettings::ethernet());
    ui->cbInterface->addItem(FrNetworkSettings::modem(), FrNetworkSettings::modem());
    ui->cbEthernetIPType->addItem(tr("Динамический"), true);
    ui->cbEthernetIPType->addItem(tr("Статический"), false);
    ui->sbPort->setRange(0, FrNetworkSettings::maxPort);
    // The MAC address is shown on the page itself, whatever the addressing.
    ui->wgEthernetStaticAdressBox->setMacShown(false);
    connect(&m_batch, &FrCellBatch::finished, this, &ServiceEthernetSettingsWidget::onBatchFinished);
    connect(&m_batch, &FrCellBatch::stopped, this, &ServiceEthernetSettingsWidget::onBatchStopped);
    connect(&m_batch, &FrTaskBatch::repeating, this, [this](int round) {
        TessaroRoot::instance()->showWaitMessage(
            (m_batch.isWriting() ? tr("Сохранение настроек...") : tr("Чтение настроек сети")) +
            tr(" (попытка %1)").arg(round + 1));
    });
    updateVisibility();
}

ServiceEthernetSettingsWidget::~ServiceEthernetSettingsWidget()
{
    delete ui;
}

FrNetworkSettings ServiceEthernetSettingsWidget::formValues() const
{
    FrNetworkSettings s = m_read;
    s.interfaceName = ui->cbInterface->currentData().toString();
    s.port = ui->sbPort->value();
    s.dynamicAddress = ui->cbEthernetIPType->currentData().toBool();
    s.ip = ui->wgEthernetStaticAdressBox->ip();
    s.mask = ui->wgEthernetStaticAdressBox->mask();
    s.gateway = ui->wgEthernetStaticAdressBox->gateway();
    s.accessPoint = ui->wgtModemSettings->accessPoint();
    s.user = ui->wgtModemSettings->userName();
    s.password = ui->wgtModemSettings->password();
    return s;
}

void ServiceEthernetSettingsWidget::showForm(const FrNetworkSettings &s)
{
    const int index = ui->cbInterface->findData(s.interfaceName);
    ui->cbInterface->setCurrentIndex(index < 0 ? 0 : index);
    ui->sbPort->setValue(s.port);
    ui->cbEthernetIPType->setCurrentIndex(ui->cbEthernetIPType->findData(s.dynamicAddress));
    ui->wgEthernetStaticAdressBox->setIp(s.ip);
    ui->wgEthernetStaticAdressBox->setMask(s.mask);
    ui->wgEthernetStaticAdressBox->setGateway(s.gateway);
    ui->wgEthernetStaticAdressBox->setMac(s.mac);
    ui->leMacAddress->setText(s.mac);
    ui->wgtModemSettings->setAccessPoint(s.accessPoint);
    ui->wgtModemSettings->setUserName(s.user);
    ui->wgtModemSettings->setPassword(s.password);
    updateVisibility();
}

void ServiceEthernetSettingsWidget::updateVisibility()
{
    const bool ethernet = ui->cbInterface->currentData().toString() == FrNetworkSettings::ethernet();
    if (!ethernet)
        ui->cbEthernetIPType->setCurrentIndex(0);
    ui->cbEthernetIPType->setEnabled(ethernet);
    const bool dynamic = ui->cbEthernetIPType->currentData().toBool();
    ui->wgEthernetStaticAdressBox->setVisible(ethernet && !dynamic);
    ui->wgtModemSettings->setVisible(!ethernet);
}

void ServiceEthernetSettingsWidget::on_cbEthernetIPType_currentIndexChanged(int)
{
    updateVisibility();
}

void ServiceEthernetSettingsWidget::on_cbInterface_currentIndexChanged(int)
{
    updateVisibility();
}

void ServiceEthernetSettingsWidget::startRead()
{
    if (m_batch.isRunning() || isModeChangePending())
        return;
    m_operation = Read;
    TessaroRoot::instance()->showWaitMessage(tr("Перевод ККТ в режим программирования"));
    changeFrMode(programmingMode);
}

void ServiceEthernetSettingsWidget::startSave()
{
    if (m_batch.isRunning() || isModeChangePending())
        return;
    // The form holds defaults until a read has filled it: saving those would overwrite the register.
    if (!m_loaded) {
        UserPrompts::instance().warning(this, tr("Внимание"),
                                        tr("Настройки сети еще не прочитаны из ККТ. Нажмите «Обновить» и "
                                           "повторите запись"));
        return;
    }
    QString error;
    if (!formValues().writes(&m_writes, &error)) {
        UserPrompts::instance().warning(this, tr("Внимание"), error);
        return;
    }
    m_operation = Save;
    TessaroRoot::instance()->showWaitMessage(tr("Перевод ККТ в режим программирования"));
    changeFrMode(programmingMode);
}

void ServiceEthernetSettingsWidget::frCommandAnswerHandler(quint8, quint8, QByteArray) {}

void ServiceEthernetSettingsWidget::frModeChanged(quint8 mode, bool failed, quint8 code)
{
    WaitCommandWidget::frModeChanged(mode, failed, code);
    TessaroRoot *root = TessaroRoot::instance();
    root->hideWaitMessage();
    const Operation operation = m_operation;
    if (operation == Apply) {
        m_operation = NoOperation;
        if (failed)
            UserPrompts::instance().warning(this, tr("Внимание"),
                                            tr("Настройки записаны, но ККТ не вернулась в режим выбора, и они "
                                               "еще не применены"));
        else
            UserPrompts::instance().information(this, tr("Инфо"), tr("Настройки сохранены"));
        return;
    }
    if (failed) {
        m_operation = NoOperation;
        UserPrompts::instance().warning(this, tr("Внимание"), tr("Не удалось перевести ККТ в режим программирования"));
        return;
    }
    if (mode != programmingMode)
        return;
    if (operation == Read) {
        root->showWaitMessage(tr("Чтение настроек сети"));
        m_interfaceKnown = false;
        m_loaded = false;
        m_batch.read({FrNetworkSettings::interfaceCell});
    } else if (operation == Save) {
        root->showWaitMessage(tr("Сохранение настроек..."));
        m_batch.write(m_writes);
    }
}

void ServiceEthernetSettingsWidget::onBatchFinished(const FrCellValues &done, const QList<FrTableCell> &missing,
                                                    const FrCellRefusals &refused)
{
    m_done = done;
    m_missing = missing;
    m_refused = refused;
    if (m_operation == ReadBack)
        readBackFinished();
    else if (m_batch.isWriting())
        saveTimeout();
    else
        readTimeout();
}

void ServiceEthernetSettingsWidget::readTimeout()
{
    TessaroRoot *root = TessaroRoot::instance();
    m_read.apply(m_done);
    if (!m_interfaceKnown && m_missing.isEmpty() && m_refused.isEmpty()) {
        // The interface decides which cells follow.
        m_interfaceKnown = true;
        m_batch.read(FrNetworkSettings::cellsFor(m_read.interfaceName));
        return;
    }
    root->hideWaitMessage();
    m_operation = NoOperation;
    showForm(m_read);
    if (!m_missing.isEmpty() || !m_refused.isEmpty()) {
        qCWarning(lcScreens).noquote() << "NOT_RECEIVED_NETWORK_PARAMS" << cellProblems(m_missing, m_refused);
        UserPrompts::instance().warning(
            this, tr("Внимание"),
            tr("При чтении настроек произошла ошибка. Не удалось прочитать следующие колонки: %1")
                .arg(cellProblems(m_missing, m_refused)));
        emit readFinished(false);
        return;
    }
    m_loaded = true;
    emit readFinished(true);
}

void ServiceEthernetSettingsWidget::saveTimeout()
{
    TessaroRoot *root = TessaroRoot::instance();
    root->hideWaitMessage();
    if (!m_missing.isEmpty() || !m_refused.isEmpty()) {
        m_operation = NoOperation;
        UserPrompts::instance().warning(
            this, tr("Внимание"),
            tr("При сохранении настроек произошла ошибка. Не удалось сохранить следующие колонки: %1")
                .arg(cellProblems(m_missing, m_refused)));
        return;
    }
    // What the page shows after a save is what the register holds: the cells are read again.
    m_operation = ReadBack;
    root->showWaitMessage(tr("Чтение записанных настроек"));
    m_batch.read(QList<FrTableCell>{FrNetworkSettings::interfaceCell} +
                 FrNetworkSettings::cellsFor(formValues().interfaceName));
}

void ServiceEthernetSettingsWidget::readBackFinished()
{
    TessaroRoot *root = TessaroRoot::instance();
    root->hideWaitMessage();
    m_read.apply(m_done);
    showForm(m_read);
    if (!m_missing.isEmpty() || !m_refused.isEmpty()) {
        m_operation = NoOperation;
        UserPrompts::instance().warning(
            this, tr("Внимание"),
            tr("Настройки записаны, но прочитать их снова не удалось (колонки: %1), и они не применены. "
               "Проверьте их кнопкой «Обновить»")
                .arg(cellProblems(m_missing, m_refused)));
        return;
    }
    const QString differing =
        FrCellBatch::differingLabels(m_writes, m_done, &FrNetworkSettings::cellValue, &FrNetworkSettings::labelOf);
    if (!differing.isEmpty()) {
        m_operation = NoOperation;
        UserPrompts::instance().warning(this, tr("Внимание"),
                                        tr("ККТ хранит не то, что записано: %1. На странице - значения, прочитанные "
                                           "из ККТ; настройки не применены")
                                            .arg(differing));
        return;
    }
    // The register takes the new settings when it leaves programming mode.
    root->showWaitMessage(tr("Применение настроек"));
    m_operation = Apply;
    changeFrMode(selectionMode);
}

void ServiceEthernetSettingsWidget::onBatchStopped()
{
    TessaroRoot::instance()->hideWaitMessage();
    const bool writing = m_batch.isWriting();
    m_operation = NoOperation;
    UserPrompts::instance().warning(this, tr("Внимание"),
                                    writing ? tr("Запись таблицы отменена. Буффер остановлен")
                                            : tr("Чтение таблицы отменено. Буффер остановлен"));
}
