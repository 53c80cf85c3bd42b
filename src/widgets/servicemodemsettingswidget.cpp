#include "servicemodemsettingswidget.h"
#include "ui_servicemodemsettingswidget.h"

#include "cellbatchtexts.h"
#include "src/core/intervals.h"
#include "src/core/logcategories.h"
#include "src/app/tessaroroot.h"
#include "src/app/userprompts.h"

namespace {
constexpr quint8 programmingMode = 4;
} // namespace

Servicemodemsettingswidget::Servicemodemsettingswidget(QWidget *parent)
    : WaitCommandWidget(parent)
    , ui(new Ui::Servicemodemsettingswidget)
    , m_batch(controller(), Intervals::tableReadQuiet)
{
    ui->setupUi(this);
    connect(&m_batch, &FrCellBatch::finished, this, &Servicemodemsettingswidget::onBatchFinished);
    connect(&m_batch, &FrCellBatch::stopped, this, &Servicemodemsettingswidget::onBatchStopped);
    connect(&m_batch, &FrTaskBatch::repeating, this, [this](int round) {
        TessaroRoot::instance()->showWaitMessage(
            (m_batch.isWriting() ? tr("Сохранение настроек модема...") : tr("Чтение настроек модема")) +
            tr(" (попытка %1)").arg(round + 1));
    });
}

Servicemodemsettingswidget::~Servicemodemsettingswidget()
{
    delete ui;
}

FrNetworkSettings Servicemodemsettingswidget::formValues() const
{
    FrNetworkSettings s = m_read;
    s.accessPoint = ui->leAon->text();
    s.user = ui->leUsername->text();
    s.password = ui->lePwd->text();
    return s;
}

void Servicemodemsettingswidget::showForm()
{
    ui->leAon->setText(m_read.accessPoint);
    ui->leUsername->setText(m_read.user);
    ui->lePwd->setText(m_read.password);
}

void Servicemodemsettingswidget::startRead()
{
    if (m_batch.isRunning() || isModeChangePending())
        return;
    m_operation = Read;
    TessaroRoot::instance()->showWaitMessage(tr("Перевод ККТ в режим программирования"));
    changeFrMode(programmingMode);
}

void Servicemodemsettingswidget::startSave()
{
    if (m_batch.isRunning() || isModeChangePending())
        return;
    // Until a read has filled the form, its empty fields would overwrite the register's login.
    if (!m_loaded) {
        UserPrompts::instance().warning(this, tr("Внимание"),
                                        tr("Настройки модема еще не прочитаны из ККТ. Нажмите «Обновить» и "
                                           "повторите запись"));
        return;
    }
    QString error;
    if (!formValues().modemWrites(&m_writes, &error)) {
        UserPrompts::instance().warning(this, tr("Внимание"), error);
        return;
    }
    m_operation = Save;
    TessaroRoot::instance()->showWaitMessage(tr("Перевод ККТ в режим программирования"));
    changeFrMode(programmingMode);
}

void Servicemodemsettingswidget::frCommandAnswerHandler(quint8, quint8, QByteArray) {}

void Servicemodemsettingswidget::frModeChanged(quint8 mode, bool failed, quint8 code)
{
    WaitCommandWidget::frModeChanged(mode, failed, code);
    TessaroRoot *root = TessaroRoot::instance();
    root->hideWaitMessage();
    const Operation operation = m_operation;
    if (failed) {
        m_operation = NoOperation;
        UserPrompts::instance().warning(this, tr("Внимание"), tr("Не удалось перевести ККТ в режим программирования"));
        return;
    }
    if (mode != programmingMode)
        return;
    if (operation == Read) {
        root->showWaitMessage(tr("Чтение настроек модема"));
        m_loaded = false;
        m_batch.read(FrNetworkSettings::modemCells());
    } else if (operation == Save) {
        root->showWaitMessage(tr("Сохранение настроек модема..."));
        m_batch.write(m_writes);
    }
}

void Servicemodemsettingswidget::onBatchFinished(const FrCellValues &done, const QList<FrTableCell> &missing,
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

void Servicemodemsettingswidget::readTimeout()
{
    TessaroRoot::instance()->hideWaitMessage();
    m_operation = NoOperation;
    m_read.apply(m_done);
    showForm();
    if (!m_missing.isEmpty() || !m_refused.isEmpty()) {
        qCWarning(lcScreens).noquote() << "NOT_RECEIVED_MODEM_PARAMS" << cellProblems(m_missing, m_refused, true);
        UserPrompts::instance().warning(
            this, tr("Внимание"),
            tr("При чтении настроек произошла ошибка. Не удалось прочитать следующие ряды: %1")
                .arg(cellProblems(m_missing, m_refused, true)));
        return;
    }
    m_loaded = true;
}

void Servicemodemsettingswidget::saveTimeout()
{
    TessaroRoot *root = TessaroRoot::instance();
    root->hideWaitMessage();
    if (!m_missing.isEmpty() || !m_refused.isEmpty()) {
        m_operation = NoOperation;
        UserPrompts::instance().warning(this, tr("Внимание"),
                                        tr("При сохранении настроек произошла ошибка. Не удалось сохранить "
                                           "следующие ряды:") +
                                            QLatin1Char(' ') + cellProblems(m_missing, m_refused, true));
        return;
    }
    // What the page shows after a save is what the register holds: the cells are read again.
    m_operation = ReadBack;
    root->showWaitMessage(tr("Чтение записанных настроек"));
    m_batch.read(FrNetworkSettings::modemCells());
}

void Servicemodemsettingswidget::readBackFinished()
{
    TessaroRoot::instance()->hideWaitMessage();
    m_operation = NoOperation;
    m_read.apply(m_done);
    showForm();
    if (!m_missing.isEmpty() || !m_refused.isEmpty()) {
        UserPrompts::instance().warning(this, tr("Внимание"),
                                        tr("Настройки записаны, но прочитать их снова не удалось (ряды: %1). "
                                           "Проверьте их кнопкой «Обновить»")
                                            .arg(cellProblems(m_missing, m_refused, true)));
        return;
    }
    const QString differing =
        FrCellBatch::differingLabels(m_writes, m_done, &FrNetworkSettings::cellValue, &FrNetworkSettings::labelOf);
    if (!differing.isEmpty()) {
        UserPrompts::instance().warning(
            this, tr("Внимание"),
            tr("ККТ хранит не то, что записано: %1. На странице - значения, прочитанные из ККТ").arg(differing));
        return;
    }
    UserPrompts::instance().information(this, tr("Инфо"), tr("Настройки сохранены"));
}

void Servicemodemsettingswidget::onBatchStopped()
{
    TessaroRoot::instance()->hideWaitMessage();
    const bool writing = m_batch.isWriting();
    m_operation = NoOperation;
    UserPrompts::instance().warning(this, tr("Внимание"),
                                    writing ? tr("Запись таблицы отменена. Буффер остановлен")
                                            : tr("Чтение таблицы отменено. Буффер остановлен"));
}
