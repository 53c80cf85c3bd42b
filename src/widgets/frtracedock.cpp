/*
 * Shows the shared FrTraceModel through an FrTraceFilterModel the dock owns. The TID spin box and
 * command combo set the filter, while pause, clear and export act on the model itself. The view
 * keeps to the newest row only if it was already at its bottom when rows arrive. The command list
 * is rebuilt whenever the model's commands or the language change. The model is held by QPointer,
 * so the slots do nothing once it is gone.
 */
#include "frtracedock.h"
#include "ui_frtracedock.h"

#include "src/protocol/franswers.h"
#include "src/protocol/frtracefiltermodel.h"
#include "src/protocol/frtracemodel.h"
#include "src/ui/userprompts.h"

#include <QDateTime>
#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>

FrTraceDock::FrTraceDock(FrTraceModel *model, QWidget *parent)
    : QDockWidget(parent)
    , ui(new Ui::FrTraceDock)
    , m_model(model)
    , m_filter(new FrTraceFilterModel(this))
{
    ui->setupUi(this);
    m_filter->setSourceModel(model);
    ui->tvTrace->setModel(m_filter);
    // Fixed row heights and column widths: a view of thousands of rows never measures them.
    QHeaderView *rows = ui->tvTrace->verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(fontMetrics().height() + 4);
    rows->hide();
    QHeaderView *columns = ui->tvTrace->horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Interactive);
    columns->setStretchLastSection(true);
    const int digit = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    // Widths are counted in digit widths, one per column from 0; a column past the seventh keeps
    // its default. With a 7-pixel digit, the first column is 98 pixels.
    const int widths[] = {14, 12, 9, 12, 5, 28, 32};
    for (int column = 0; column < int(sizeof widths / sizeof widths[0]); ++column)
        ui->tvTrace->setColumnWidth(column, widths[column] * digit);

    // The position is taken before the insert, because afterwards the maximum has grown and the
    // old bottom no longer equals it.
    connect(m_filter, &QAbstractItemModel::rowsAboutToBeInserted, this, [this] {
        const QScrollBar *bar = ui->tvTrace->verticalScrollBar();
        m_followEnd = bar->value() == bar->maximum();
    });
    connect(m_filter, &QAbstractItemModel::rowsInserted, this, [this] {
        if (m_followEnd)
            ui->tvTrace->scrollToBottom();
    });
    connect(model, &FrTraceModel::commandsChanged, this, &FrTraceDock::fillCommands);
    ui->pbPause->setChecked(model->isPaused());
    fillCommands();
}

FrTraceDock::~FrTraceDock()
{
    delete ui;
}

void FrTraceDock::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        fillCommands();
    }
    QDockWidget::changeEvent(event);
}

void FrTraceDock::showEvent(QShowEvent *event)
{
    QDockWidget::showEvent(event);
    // Rows came while it was closed: open on the newest.
    ui->tvTrace->scrollToBottom();
    m_followEnd = true;
}

void FrTraceDock::fillCommands()
{
    if (!m_model)
        return;
    // The chosen command is kept across the rebuild; one that has disappeared falls back to "все"
    // at index 0.
    const int chosen = m_filter->command();
    // Blocking currentIndexChanged keeps clear() and addItem() from resetting the filter while the
    // list is rebuilt.
    const QSignalBlocker blocker(ui->cbCommand);
    ui->cbCommand->clear();
    ui->cbCommand->addItem(tr("все"), -1);
    for (const quint8 code : m_model->commands())
        ui->cbCommand->addItem(commandName(code), int(code));
    ui->cbCommand->setCurrentIndex(qMax(0, ui->cbCommand->findData(chosen)));
}

void FrTraceDock::on_sbTid_valueChanged(int tid)
{
    m_filter->setTid(tid);
}

void FrTraceDock::on_cbCommand_currentIndexChanged(int index)
{
    // -1 stands for all commands, both for the "все" entry and for an empty combo.
    m_filter->setCommand(index < 0 ? -1 : ui->cbCommand->itemData(index).toInt());
}

void FrTraceDock::on_pbPause_toggled(bool paused)
{
    if (m_model)
        m_model->setPaused(paused);
}

void FrTraceDock::on_pbClear_clicked()
{
    if (m_model)
        m_model->clear();
}

void FrTraceDock::on_pbExport_clicked()
{
    if (!m_model)
        return;
    // The suggested file name carries the current local time as yyyyMMdd-hhmmss.
    const QString name = QStringLiteral("tessaro-trace-%1.jsonl")
                             .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss")));
    const QString fileName =
        UserPrompts::instance().saveFileName(this, tr("Экспорт трассировки"), name, tr("Трассировка (*.jsonl)"));
    // An empty name ends the export without writing anything.
    if (fileName.isEmpty())
        return;
    QString error;
    if (!m_model->exportTo(fileName, &error))
        UserPrompts::instance().warning(this, tr("Внимание"),
                                        tr("Не удалось записать трассировку в %1: %2").arg(fileName, error));
}
