/*
 * Lets the user edit the register's own network settings through the cell read/write flow of
 * CellSettingsPage, with FrNetworkSettings as the model. m_read keeps the last values read.
 * formValues lays the form's fields over a copy of it, so any field the form does not edit keeps
 * its read value when written. A load reads the interface cell first and then only the cells that
 * interface needs. After a save, the page leaves programming mode to apply the settings and
 * reports whether that worked. updateVisibility keeps the addressing choice and the visible boxes
 * consistent with the chosen interface.
 */
#include "serviceethernetsettingswidget.h"
#include "ui_serviceethernetsettingswidget.h"

#include "src/protocol/frprotocol.h"
#include "src/ui/userprompts.h"
#include "src/widgets/screenhost.h"

// The base gets FrNetworkSettings' functions for a cell's value and its label, and uses them when
// reading and reporting cells.
ServiceEthernetSettingsWidget::ServiceEthernetSettingsWidget(QWidget *parent)
    : CellSettingsPage(&FrNetworkSettings::cellValue, &FrNetworkSettings::labelOf, parent)
    , ui(new Ui::ServiceEthernetSettingsWidget)
{
    ui->setupUi(this);
    // Each item's text and data are both the interface name, so doShowValues can find the item
    // with findData on the name that was read.
    ui->cbInterface->addItem(FrNetworkSettings::ethernet(), FrNetworkSettings::ethernet());
    ui->cbInterface->addItem(FrNetworkSettings::modem(), FrNetworkSettings::modem());
    // The item data is the dynamicAddress flag itself: true for dynamic, false for static.
    ui->cbEthernetIPType->addItem(tr("Динамический"), true);
    ui->cbEthernetIPType->addItem(tr("Статический"), false);
    ui->sbPort->setRange(0, FrNetworkSettings::maxPort);
    // The MAC address is shown on the page itself, whatever the addressing.
    ui->wgEthernetStaticAdressBox->setMacShown(false);
    Texts texts;
    texts.title = tr("Внимание");
    texts.modeWait = tr("Перевод ККТ в режим программирования");
    texts.modeFailed = tr("Не удалось перевести ККТ в режим программирования");
    texts.notLoaded = tr("Настройки сети еще не прочитаны из ККТ. Нажмите «Обновить» и "
                         "повторите запись");
    texts.readWait = tr("Чтение настроек сети");
    texts.saveWait = tr("Сохранение настроек...");
    texts.attempt = tr(" (попытка %1)");
    texts.readFailed = tr("При чтении настроек произошла ошибка. Не удалось прочитать следующие колонки: %1");
    texts.saveFailed = tr("При сохранении настроек произошла ошибка. Не удалось сохранить следующие колонки: %1");
    texts.readBackWait = tr("Чтение записанных настроек");
    texts.readBackFailed = tr("Настройки записаны, но прочитать их снова не удалось (колонки: %1), и они не применены. "
                              "Проверьте их кнопкой «Обновить»");
    texts.differing = tr("ККТ хранит не то, что записано: %1. На странице - значения, прочитанные "
                         "из ККТ; настройки не применены");
    texts.stoppedTitle = tr("Внимание");
    texts.readStopped = tr("Чтение таблицы отменено. Буффер остановлен");
    texts.writeStopped = tr("Запись таблицы отменена. Буффер остановлен");
    // An untranslated tag for the log, unlike the other texts, which the user sees.
    texts.readFailedLog = "NOT_RECEIVED_NETWORK_PARAMS";
    setTexts(texts);
    // Sets the boxes for the initial selection, Ethernet with dynamic addressing, before anything
    // is read.
    updateVisibility();
}

ServiceEthernetSettingsWidget::~ServiceEthernetSettingsWidget()
{
    delete ui;
}

FrNetworkSettings ServiceEthernetSettingsWidget::formValues() const
{
    // Starts from the read values, so fields without an editor here, such as the MAC, are written
    // back as read.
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

void ServiceEthernetSettingsWidget::doShowValues(const FrCellValues &values)
{
    m_read.apply(values);
    const int index = ui->cbInterface->findData(m_read.interfaceName);
    // An interface name matching neither item falls back to the first item, Ethernet; for example,
    // an empty name gives findData -1 and index 0.
    ui->cbInterface->setCurrentIndex(index < 0 ? 0 : index);
    ui->sbPort->setValue(m_read.port);
    ui->cbEthernetIPType->setCurrentIndex(ui->cbEthernetIPType->findData(m_read.dynamicAddress));
    ui->wgEthernetStaticAdressBox->setIp(m_read.ip);
    ui->wgEthernetStaticAdressBox->setMask(m_read.mask);
    ui->wgEthernetStaticAdressBox->setGateway(m_read.gateway);
    ui->wgEthernetStaticAdressBox->setMac(m_read.mac);
    ui->leMacAddress->setText(m_read.mac);
    ui->wgtModemSettings->setAccessPoint(m_read.accessPoint);
    ui->wgtModemSettings->setUserName(m_read.user);
    ui->wgtModemSettings->setPassword(m_read.password);
    // setCurrentIndex signals only when the index changes, so the boxes are refreshed explicitly
    // for the case where it stays the same.
    updateVisibility();
}

// The modem has no addressing choice: the combo is forced to index 0 (dynamic) and disabled. The
// static-address box then shows only for Ethernet with static addressing, and the modem box only
// for the modem.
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

QList<FrTableCell> ServiceEthernetSettingsWidget::doCellsToRead(ReadKind kind) const
{
    // A load reads the interface first: it decides which cells follow.
    if (kind == ReadKind::Load)
        return {FrNetworkSettings::interfaceCell};
    // Any other read takes the interface cell together with the cells for the interface chosen in
    // the form, all in one pass.
    return QList<FrTableCell>{FrNetworkSettings::interfaceCell} +
           FrNetworkSettings::cellsFor(formValues().interfaceName);
}

// Applies the first answer to a copy, so m_read stays unchanged until doShowValues, and returns
// the cells for the interface just read. For example, a read of the modem returns the modem's
// cells.
QList<FrTableCell> ServiceEthernetSettingsWidget::doFollowingCells(const FrCellValues &values) const
{
    FrNetworkSettings read = m_read;
    read.apply(values);
    return FrNetworkSettings::cellsFor(read.interfaceName);
}

// FrNetworkSettings turns the form values into writes; a false result comes with its reason in
// error.
bool ServiceEthernetSettingsWidget::doWrites(QList<FrCellBatch::Write> *writes, QString *error) const
{
    return formValues().writes(writes, error);
}

void ServiceEthernetSettingsWidget::doAfterSave()
{
    // The register takes the new settings when it leaves programming mode.
    applyInMode(FrProtocol::Mode::selection, tr("Применение настроек"));
}

// applied says whether the register returned to the selection mode; the user gets either
// confirmation or a warning that the settings are written but not yet in effect.
void ServiceEthernetSettingsWidget::doApplied(bool applied)
{
    if (applied)
        host()->prompts().information(this, tr("Инфо"), tr("Настройки сохранены"));
    else
        host()->prompts().warning(this, tr("Внимание"),
                                  tr("Настройки записаны, но ККТ не вернулась в режим выбора, и они "
                                     "еще не применены"));
}
