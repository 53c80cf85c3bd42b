#include "ofdserversettingswidget.h"
#include "ui_ofdserversettingswidget.h"

#include "cellbatchtexts.h"
#include "src/core/intervals.h"
#include "src/core/logcategories.h"
#include "src/app/tessaroroot.h"
#include "src/app/userprompts.h"

namespace {
constexpr quint8 programmingMode = 4;
} // namespace

OfdServerSettingsWidget::OfdServerSettingsWidget(QWidget *parent)
    : WaitCommandWidget(parent)
    , ui(new Ui::OfdServerSettingsWidget)
    , m_batch(controller(), Intervals::tableReadQuiet)
{
    ui->setupUi(this);
    ui->cbChannel->addItem(tr("Not set"), int(FrOfdSettings::NotSet));
    ui->cbChannel->addItem(tr("Ethernet"), int(FrOfdSettings::Ethernet));
    ui->cbChannel->addItem(tr("WiFi"), int(FrOfdSettings::WiFi));
    ui->cbChannel->addItem(tr("GSM modem"), int(FrOfdSettings::GsmModem));
    ui->sbPort->setRange(FrOfdSettings::minPort, FrOfdSettings::maxPort);
    ui->sbInterval->setRange(FrOfdSettings::minInterval, FrOfdSettings::maxInterval);
    connect(&m_batch, &FrCellBatch::finished, this, &OfdServerSettingsWidget::onBatchFinished);
    connect(&m_batch, &FrCellBatch::stopped, this, &OfdServerSettingsWidget::onBatchStopped);
    connect(&m_batch, &FrTaskBatch::repeating, this, [this](int round) {
        TessaroRoot::instance()->showWaitMessage(
            (m_batch.isWriting() ? tr("Save OFD server settings") : tr("Read OFD server settings")) +
            tr(" (попытка %1)").arg(round + 1));
    });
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

void OfdServerSettingsWidget::showForm(const FrOfdSettings &s)
{
    ui->leServer->setText(s.server);
    ui->sbPort->setValue(s.port);
    const int channel = ui->cbChannel->findData(s.channel);
    if (channel >= 0)
        ui->cbChannel->setCurrentIndex(channel);
    ui->sbInterval->setValue(s.interval);
    ui->lePrefix->setText(s.prefix);
}

void OfdServerSettingsWidget::startRead()
{
    if (m_batch.isRunning() || isModeChangePending())
        return;
    m_operation = Read;
    TessaroRoot::instance()->showWaitMessage(tr("Setting KKT to programming mode"));
    changeFrMode(programmingMode);
}

void OfdServerSettingsWidget::startSave()
{
    if (m_batch.isRunning() || isModeChangePending())
        return;
    // Until a read has filled the form, its defaults would overwrite the register's settings.
    if (!m_loaded) {
        UserPrompts::instance().warning(this, tr("Warning"),
                                        tr("Настройки ОФД еще не прочитаны из ККТ. Нажмите «Обновить» и "
                                           "повторите запись"));
        return;
    }
    QString error;
    if (!formValues().writes(&m_writes, &error)) {
        UserPrompts::instance().warning(this, tr("Warning"), error);
        return;
    }
    m_operation = Save;
    TessaroRoot::instance()->showWaitMessage(tr("Setting KKT to programming mode"));
    changeFrMode(programmingMode);
}

void OfdServerSettingsWidget::frCommandAnswerHandler(quint8, quint8, QByteArray) {}

void OfdServerSettingsWidget::frModeChanged(quint8 mode, bool failed, quint8 code)
{
    WaitCommandWidget::frModeChanged(mode, failed, code);
    TessaroRoot *root = TessaroRoot::instance();
    root->hideWaitMessage();
    const Operation operation = m_operation;
    if (failed) {
        m_operation = NoOperation;
        UserPrompts::instance().warning(this, tr("Warning"), tr("Error setting KKT to programming mode"));
        if (operation == Read)
            emit readFinished(false);
        return;
    }
    if (mode != programmingMode)
        return;
    if (operation == Read) {
        root->showWaitMessage(tr("Read OFD server settings"));
        m_loaded = false;
        m_batch.read(FrOfdSettings::readCells());
    } else if (operation == Save) {
        root->showWaitMessage(tr("Save OFD server settings"));
        m_batch.write(m_writes);
    }
}

void OfdServerSettingsWidget::onBatchFinished(const FrCellValues &done, const QList<FrTableCell> &missing,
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

void OfdServerSettingsWidget::readTimeout()
{
    TessaroRoot::instance()->hideWaitMessage();
    m_operation = NoOperation;
    m_read.apply(m_done);
    showForm(m_read);
    const bool complete = m_missing.isEmpty() && m_refused.isEmpty();
    if (!complete) {
        qCWarning(lcScreens).noquote() << "NOT_RECEIVED_OFD_PARAMS" << cellProblems(m_missing, m_refused);
        UserPrompts::instance().warning(
            this, tr("Warning"),
            tr("При чтении настроек произошла ошибка. Не удалось прочитать следующие колонки: %1")
                .arg(cellProblems(m_missing, m_refused)));
    }
    m_loaded = complete;
    emit readFinished(complete);
}

void OfdServerSettingsWidget::saveTimeout()
{
    TessaroRoot *root = TessaroRoot::instance();
    root->hideWaitMessage();
    if (!m_missing.isEmpty() || !m_refused.isEmpty()) {
        m_operation = NoOperation;
        UserPrompts::instance().warning(
            this, tr("Warning"),
            tr("Eror saving params. Try again") + QLatin1Char('\n') +
                tr("Не удалось сохранить следующие колонки: %1").arg(cellProblems(m_missing, m_refused)));
        emit saveFinished(false);
        return;
    }
    // What the page shows after a save is what the register holds: the cells are read again.
    m_operation = ReadBack;
    root->showWaitMessage(tr("Чтение записанных настроек"));
    m_batch.read(FrOfdSettings::readCells());
}

void OfdServerSettingsWidget::readBackFinished()
{
    TessaroRoot::instance()->hideWaitMessage();
    m_operation = NoOperation;
    m_read.apply(m_done);
    showForm(m_read);
    if (!m_missing.isEmpty() || !m_refused.isEmpty()) {
        UserPrompts::instance().warning(this, tr("Warning"),
                                        tr("Настройки записаны, но прочитать их снова не удалось (колонки: %1). "
                                           "Проверьте их кнопкой «Обновить»")
                                            .arg(cellProblems(m_missing, m_refused)));
        emit saveFinished(false);
        return;
    }
    const QString differing =
        FrCellBatch::differingLabels(m_writes, m_done, &FrOfdSettings::cellValue, &FrOfdSettings::labelOf);
    if (!differing.isEmpty()) {
        UserPrompts::instance().warning(
            this, tr("Warning"),
            tr("ККТ хранит не то, что записано: %1. На странице - значения, прочитанные из ККТ").arg(differing));
        emit saveFinished(false);
        return;
    }
    emit saveFinished(true);
}

void OfdServerSettingsWidget::onBatchStopped()
{
    TessaroRoot::instance()->hideWaitMessage();
    const bool writing = m_batch.isWriting();
    m_operation = NoOperation;
    UserPrompts::instance().warning(this, tr("Внимание"),
                                    writing ? tr("Запись таблицы отменена. Буффер остановлен")
                                            : tr("Чтение таблицы отменено. Буффер остановлен"));
}

void OfdServerSettingsWidget::on_pbTestConnection_clicked()
{
    if (m_test.isRunning())
        return;
    if (!m_test.start(ui->leServer->text(), ui->sbPort->value())) {
        UserPrompts::instance().warning(this, tr("Тестирование"),
                                        tr("Не удалось выполнить тестовое соединение с ОФД. Проверьте настройки "
                                           "соединения") +
                                            QLatin1Char('\n') + tr("Не указан адрес сервера ОФД"));
        return;
    }
    TessaroRoot::instance()->showWaitMessage(tr("Выполняется тестовое соединение с ОФД"));
}

void OfdServerSettingsWidget::clearTestSocket()
{
    TessaroRoot::instance()->hideWaitMessage();
    UserPrompts::instance().warning(
        this, tr("Тестирование"),
        tr("Не удалось выполнить тестовое соединение с ОФД. Проверьте настройки соединения") +
            (m_testFailure.isEmpty() ? QString() : QLatin1Char('\n') + m_testFailure));
}

void OfdServerSettingsWidget::testSocketConnectHandler()
{
    TessaroRoot::instance()->hideWaitMessage();
    UserPrompts::instance().information(this, tr("Тестирование"), tr("Тестовое соединение с ОФД успешно установлено"));
}
