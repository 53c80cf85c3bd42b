/*
 * Backs the modem login page with the generic cell page. The base reads and writes table cells
 * through the hooks overridden here. This file names the modem cells, turns the three login fields
 * into writes and shows what was read back. The values last read are kept in m_read, so a save
 * starts from what the register sent rather than from defaults.
 */
#include "servicemodemsettingswidget.h"
#include "ui_servicemodemsettingswidget.h"

#include "src/ui/userprompts.h"
#include "src/widgets/screenhost.h"

Servicemodemsettingswidget::Servicemodemsettingswidget(QWidget *parent)
    : CellSettingsPage(&FrNetworkSettings::cellValue, &FrNetworkSettings::labelOf, parent)
    , ui(new Ui::Servicemodemsettingswidget)
{
    ui->setupUi(this);
    // The base shows these strings for its waits, failures and stops, and fills each %1 itself.
    Texts texts;
    texts.title = tr("Внимание");
    texts.modeWait = tr("Перевод ККТ в режим программирования");
    texts.modeFailed = tr("Не удалось перевести ККТ в режим программирования");
    texts.notLoaded = tr("Настройки модема еще не прочитаны из ККТ. Нажмите «Обновить» и "
                         "повторите запись");
    texts.readWait = tr("Чтение настроек модема");
    texts.saveWait = tr("Сохранение настроек модема...");
    texts.attempt = tr(" (попытка %1)");
    texts.readFailed = tr("При чтении настроек произошла ошибка. Не удалось прочитать следующие ряды: %1");
    // The placeholder is appended outside tr(), so the translated sentence itself carries no %1.
    texts.saveFailed = tr("При сохранении настроек произошла ошибка. Не удалось сохранить "
                          "следующие ряды:") +
                       QStringLiteral(" %1");
    texts.readBackWait = tr("Чтение записанных настроек");
    texts.readBackFailed = tr("Настройки записаны, но прочитать их снова не удалось (ряды: %1). "
                              "Проверьте их кнопкой «Обновить»");
    texts.differing = tr("ККТ хранит не то, что записано: %1. На странице - значения, прочитанные из ККТ");
    texts.stoppedTitle = tr("Внимание");
    texts.readStopped = tr("Чтение таблицы отменено. Буффер остановлен");
    texts.writeStopped = tr("Запись таблицы отменена. Буффер остановлен");
    texts.readFailedLog = "NOT_RECEIVED_MODEM_PARAMS";
    texts.cellsByRow = true;
    setTexts(texts);
}

Servicemodemsettingswidget::~Servicemodemsettingswidget()
{
    delete ui;
}

FrNetworkSettings Servicemodemsettingswidget::formValues() const
{
    // Copies the last read values so that every field the form does not show keeps what the
    // register sent.
    FrNetworkSettings s = m_read;
    s.accessPoint = ui->leAon->text();
    s.user = ui->leUsername->text();
    s.password = ui->lePwd->text();
    return s;
}

QList<FrTableCell> Servicemodemsettingswidget::doCellsToRead(ReadKind) const
{
    return FrNetworkSettings::modemCells();
}

bool Servicemodemsettingswidget::doWrites(QList<FrCellBatch::Write> *writes, QString *error) const
{
    return formValues().modemWrites(writes, error);
}

void Servicemodemsettingswidget::doShowValues(const FrCellValues &values)
{
    // The read cells are merged into m_read first, so a later formValues() builds on them, and the
    // edits then show the merged values.
    m_read.apply(values);
    ui->leAon->setText(m_read.accessPoint);
    ui->leUsername->setText(m_read.user);
    ui->lePwd->setText(m_read.password);
}

void Servicemodemsettingswidget::doAfterSave()
{
    // The user is told first; finishSave(true) then reports the successful save to the base.
    host()->prompts().information(this, tr("Инфо"), tr("Настройки сохранены"));
    finishSave(true);
}
