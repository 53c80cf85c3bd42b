/*
 * Edits the register's OFD server settings through the CellSettingsPage base, which reads and
 * writes table cells and calls this page back. doCellsToRead names the cells, doShowValues puts
 * read values into the form, and doWrites turns the form into cell writes. The values last read
 * stay in m_read. A separate FrOfdConnectionTest checks whether the server and port in the form
 * accept a connection and reports through its finished signal.
 */
#include "ofdserversettingswidget.h"
#include "ui_ofdserversettingswidget.h"

#include "src/ui/userprompts.h"
#include "src/widgets/screenhost.h"

OfdServerSettingsWidget::OfdServerSettingsWidget(QWidget *parent)
    : CellSettingsPage(&FrOfdSettings::cellValue, &FrOfdSettings::labelOf, parent)
    , ui(new Ui::OfdServerSettingsWidget)
{
    ui->setupUi(this);
    // Each channel entry carries its enum value as data, so formValues() and doShowValues() go by
    // value, not by position.
    ui->cbChannel->addItem(tr("Not set"), int(FrOfdSettings::NotSet));
    ui->cbChannel->addItem(tr("Ethernet"), int(FrOfdSettings::Ethernet));
    ui->cbChannel->addItem(tr("WiFi"), int(FrOfdSettings::WiFi));
    ui->cbChannel->addItem(tr("GSM modem"), int(FrOfdSettings::GsmModem));
    // The ranges come from FrOfdSettings, so the form cannot hold a port or interval outside them.
    ui->sbPort->setRange(FrOfdSettings::minPort, FrOfdSettings::maxPort);
    ui->sbInterval->setRange(FrOfdSettings::minInterval, FrOfdSettings::maxInterval);
    Texts texts;
    texts.title = tr("Warning");
    texts.modeWait = tr("Setting KKT to programming mode");
    texts.modeFailed = tr("Error setting KKT to programming mode");
    texts.notLoaded = tr("Настройки ОФД еще не прочитаны из ККТ. Нажмите «Обновить» и "
                         "повторите запись");
    texts.readWait = tr("Read OFD server settings");
    texts.saveWait = tr("Save OFD server settings");
    texts.attempt = tr(" (попытка %1)");
    texts.readFailed = tr("При чтении настроек произошла ошибка. Не удалось прочитать следующие колонки: %1");
    texts.saveFailed =
        tr("Eror saving params. Try again") + QLatin1Char('\n') + tr("Не удалось сохранить следующие колонки: %1");
    texts.readBackWait = tr("Чтение записанных настроек");
    texts.readBackFailed = tr("Настройки записаны, но прочитать их снова не удалось (колонки: %1). "
                              "Проверьте их кнопкой «Обновить»");
    texts.differing = tr("ККТ хранит не то, что записано: %1. На странице - значения, прочитанные из ККТ");
    texts.stoppedTitle = tr("Внимание");
    texts.readStopped = tr("Чтение таблицы отменено. Буффер остановлен");
    texts.writeStopped = tr("Запись таблицы отменена. Буффер остановлен");
    texts.readFailedLog = "NOT_RECEIVED_OFD_PARAMS";
    setTexts(texts);
    // The reason is stored before either handler runs, because clearTestSocket shows it.
    connect(&m_test, &FrOfdConnectionTest::finished, this, [this](bool connected, const QString &reason) {
        m_testFailure = reason;
        if (connected)
            testSocketConnectHandler();
        else
            clearTestSocket();
    });
}

OfdServerSettingsWidget::~OfdServerSettingsWidget()
{
    delete ui;
}

FrOfdSettings OfdServerSettingsWidget::formValues() const
{
    FrOfdSettings s;
    s.server = ui->leServer->text();
    s.port = ui->sbPort->value();
    s.channel = ui->cbChannel->currentData().toInt();
    s.interval = ui->sbInterval->value();
    s.prefix = ui->lePrefix->text();
    return s;
}

QList<FrTableCell> OfdServerSettingsWidget::doCellsToRead(ReadKind) const
{
    return FrOfdSettings::readCells();
}

bool OfdServerSettingsWidget::doWrites(QList<FrCellBatch::Write> *writes, QString *error) const
{
    // Returns what FrOfdSettings::writes returns, with its error text passed through.
    return formValues().writes(writes, error);
}

void OfdServerSettingsWidget::doShowValues(const FrCellValues &values)
{
    m_read.apply(values);
    ui->leServer->setText(m_read.server);
    ui->sbPort->setValue(m_read.port);
    // A channel value that has no combo entry leaves the previous selection, so the form can then
    // show another channel than m_read holds.
    const int channel = ui->cbChannel->findData(m_read.channel);
    if (channel >= 0)
        ui->cbChannel->setCurrentIndex(channel);
    ui->sbInterval->setValue(m_read.interval);
    ui->lePrefix->setText(m_read.prefix);
}

void OfdServerSettingsWidget::on_pbTestConnection_clicked()
{
    // A click while a test is running is ignored.
    if (m_test.isRunning())
        return;
    // A refused start shows the missing-address text and no wait message.
    if (!m_test.start(ui->leServer->text(), ui->sbPort->value())) {
        host()->prompts().warning(this, tr("Тестирование"),
                                  tr("Не удалось выполнить тестовое соединение с ОФД. Проверьте настройки "
                                     "соединения") +
                                      QLatin1Char('\n') + tr("Не указан адрес сервера ОФД"));
        return;
    }
    // Either finished handler hides this wait message.
    showWaitMessage(tr("Выполняется тестовое соединение с ОФД"));
}

void OfdServerSettingsWidget::clearTestSocket()
{
    hideWaitMessage();
    // The test's reason is added on a line of its own only when it is not empty.
    host()->prompts().warning(this, tr("Тестирование"),
                              tr("Не удалось выполнить тестовое соединение с ОФД. Проверьте настройки соединения") +
                                  (m_testFailure.isEmpty() ? QString() : QLatin1Char('\n') + m_testFailure));
}

void OfdServerSettingsWidget::testSocketConnectHandler()
{
    hideWaitMessage();
    host()->prompts().information(this, tr("Тестирование"), tr("Тестовое соединение с ОФД успешно установлено"));
}
