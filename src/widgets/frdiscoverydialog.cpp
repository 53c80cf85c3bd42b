/*
 * Runs a register search from the dialog's fields and fills the results table as FrDiscovery
 * reports. Search goes through readPlan into FrDiscovery::start; the found, skipped, progress and
 * finished signals then add rows, collect skip lines, move the progress bar and set the outcome.
 * m_results and the table rows grow together, so a table row number indexes its result. showStatus
 * rebuilds the status label from the running state, the outcome and the skip lines after each
 * change. Using a free result stores its link in the port settings and closes the dialog.
 */
#include "frdiscoverydialog.h"
#include "ui_frdiscoverydialog.h"

#include "src/core/frportsettings.h"
#include "src/protocol/franswers.h"

#include <QHeaderView>
#include <QRegularExpression>
#include <QTableWidgetItem>

namespace {

// Column order of twResults; the set() calls in onFound place cells by these values.
enum Column { LinkColumn, DeviceColumn, NumberColumn, FirmwareColumn, ModeColumn, StateColumn };

// Items of a field, separated by commas, semicolons or spaces.
QStringList listOf(const QString &text)
{
    // For example "COM1, COM3;  COM4" gives three items, and a blank field gives an empty list.
    return text.split(QRegularExpression(QStringLiteral("[,;\\s]+")), Qt::SkipEmptyParts);
}

} // namespace

FrDiscoveryDialog::FrDiscoveryDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::FrDiscoveryDialog)
{
    ui->setupUi(this);
    ui->twResults->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ui->twResults->horizontalHeader()->setStretchLastSection(true);
    ui->leSerialPorts->setText(FrDiscoveryPlan::systemSerialPorts().join(QStringLiteral(", ")));
    ui->leNetworks->setText(FrDiscoveryPlan::localNetworks().join(QStringLiteral(", ")));
    // A saved TCP port of 0 or less leaves the port field as the form has it.
    const int savedPort = FrPortSettings().tcpPort();
    if (savedPort > 0)
        ui->leTcpPorts->setText(QString::number(savedPort));
    connect(&m_discovery, &FrDiscovery::found, this, &FrDiscoveryDialog::onFound);
    connect(&m_discovery, &FrDiscovery::skipped, this, &FrDiscoveryDialog::onSkipped);
    connect(&m_discovery, &FrDiscovery::progress, this, &FrDiscoveryDialog::onProgress);
    connect(&m_discovery, &FrDiscovery::finished, this, &FrDiscoveryDialog::onFinished);
}

FrDiscoveryDialog::~FrDiscoveryDialog()
{
    m_discovery.cancel();
    delete ui;
}

bool FrDiscoveryDialog::readPlan(FrDiscoveryPlan *plan)
{
    QString error;
    // An unchecked box leaves that part of the plan untouched.
    if (ui->chSerial->isChecked())
        plan->serialPorts = listOf(ui->leSerialPorts->text());
    if (ui->chNetwork->isChecked()) {
        const QStringList networks = listOf(ui->leNetworks->text());
        // A port is required only when at least one network is given; a checked network box with
        // an empty field adds nothing.
        if (!networks.isEmpty()) {
            if (ui->leTcpPorts->text().trimmed().isEmpty()) {
                m_outcome = tr("Задайте порт ККТ для поиска в сети.");
                ui->leTcpPorts->setFocus();
                return false;
            }
            if (!plan->addPorts(ui->leTcpPorts->text(), &error)) {
                m_outcome = error;
                ui->leTcpPorts->setFocus();
                return false;
            }
        }
        // The first network that does not parse stops reading, with its error kept and focus on
        // the networks field.
        for (const QString &network : networks)
            if (!plan->addNetwork(network, &error)) {
                m_outcome = error;
                ui->leNetworks->setFocus();
                return false;
            }
    }
    // A plan with nothing to try is refused, for example when both boxes are unchecked.
    if (plan->steps() == 0) {
        m_outcome = tr("Негде искать: задайте порты или сеть.");
        return false;
    }
    return true;
}

void FrDiscoveryDialog::on_pbSearch_clicked()
{
    FrDiscoveryPlan plan;
    // Skip lines of the last search are dropped even when the plan is refused, while old results
    // stay until a plan reads.
    m_skipped.clear();
    if (!readPlan(&plan)) {
        showStatus();
        return;
    }
    m_results.clear();
    ui->twResults->setRowCount(0);
    m_outcome.clear();
    // setSearching runs before start(), so its showStatus finds no running search and an empty
    // outcome; the label fills in with the first signal.
    setSearching(true);
    m_discovery.start(plan);
}

void FrDiscoveryDialog::on_pbCancel_clicked()
{
    m_discovery.cancel();
}

void FrDiscoveryDialog::reject()
{
    m_discovery.cancel();
    QDialog::reject();
}

void FrDiscoveryDialog::setSearching(bool searching)
{
    ui->pbSearch->setEnabled(!searching);
    ui->pbCancel->setEnabled(searching);
    ui->gbWhere->setEnabled(!searching);
    showStatus();
}

void FrDiscoveryDialog::onFound(const FrDiscoveryResult &result)
{
    m_results.append(result);
    const int row = ui->twResults->rowCount();
    ui->twResults->insertRow(row);
    auto set = [this, row](int column, const QString &text) {
        auto *item = new QTableWidgetItem(text);
        item->setToolTip(text); // a long holder or device path does not fit its column
        ui->twResults->setItem(row, column, item);
    };
    set(LinkColumn, result.link == FrDiscoveryResult::Link::Tcp
                        ? QStringLiteral("TCP %1").arg(result.linkText())
                        : (result.baud > 0 ? tr("%1, %2 бод").arg(result.device).arg(result.baud) : result.device));
    // A busy register gets only its link and holder; the device, number, mode and firmware cells
    // stay empty.
    if (result.busy) {
        set(StateColumn, tr("занята: %1").arg(result.holder));
    } else {
        set(DeviceColumn, result.deviceName.isEmpty() ? tr("тип %1, модель %2").arg(result.deviceType).arg(result.model)
                                                      : result.deviceName);
        // Number and mode appear only when the state was read; the mode is the low four bits of
        // the mode byte, so 0x3B gives 11.
        if (result.stateKnown) {
            set(NumberColumn, QString::number(result.factoryNumber));
            set(ModeColumn, modeName(result.modeByte & 0x0F));
        }
        set(FirmwareColumn, result.firmware);
        set(StateColumn, tr("свободна"));
    }
    // Only the first free register found is selected; later rows don't move the selection.
    if (ui->twResults->selectedItems().isEmpty() && !result.busy)
        ui->twResults->selectRow(row);
    showStatus();
}

void FrDiscoveryDialog::onSkipped(const QString &link, const QString &reason)
{
    m_skipped << tr("%1 пропущен: %2").arg(link, reason);
    showStatus();
}

void FrDiscoveryDialog::onProgress(int done, int total)
{
    // qMax keeps the maximum at 1 or more, so a total of 0 does not turn the bar into a busy
    // indicator.
    ui->pbProgress->setMaximum(qMax(1, total));
    ui->pbProgress->setValue(done);
}

void FrDiscoveryDialog::onFinished(bool cancelled)
{
    if (cancelled)
        m_outcome = tr("Поиск остановлен.");
    else
        m_outcome = m_results.isEmpty() ? tr("Поиск закончен: ККТ не найдена.") : tr("Поиск закончен.");
    setSearching(false);
}

void FrDiscoveryDialog::showStatus()
{
    QStringList lines;
    // With results, the count follows the outcome, as in "Поиск закончен. Найдено ККТ: 3".
    if (m_discovery.isRunning())
        lines << tr("Идет поиск… Найдено ККТ: %1").arg(m_results.size());
    else if (!m_outcome.isEmpty())
        lines << (m_results.isEmpty() ? m_outcome : tr("%1 Найдено ККТ: %2").arg(m_outcome).arg(m_results.size()));
    lines << m_skipped;
    ui->lbStatus->setText(lines.join(QLatin1Char('\n')));
}

const FrDiscoveryResult *FrDiscoveryDialog::selected() const
{
    const QList<QTableWidgetSelectionRange> ranges = ui->twResults->selectedRanges();
    if (ranges.isEmpty())
        return nullptr;
    // Only the top row of the first selected range counts; a row outside m_results gives null.
    const int row = ranges.first().topRow();
    return row >= 0 && row < m_results.size() ? &m_results.at(row) : nullptr;
}

void FrDiscoveryDialog::on_twResults_itemSelectionChanged()
{
    const FrDiscoveryResult *result = selected();
    // A register another session holds cannot be used from here: the lock would keep this window waiting.
    ui->pbUse->setEnabled(result && !result->busy);
}

void FrDiscoveryDialog::on_twResults_cellDoubleClicked(int, int)
{
    // A double-click uses the row only while Use is enabled, that is, while a free register is
    // selected.
    if (ui->pbUse->isEnabled())
        on_pbUse_clicked();
}

void FrDiscoveryDialog::on_pbUse_clicked()
{
    const FrDiscoveryResult *chosen = selected();
    if (!chosen || chosen->busy)
        return;
    // The result is copied so the settings and the signal work from a value of their own instead
    // of a pointer into m_results.
    const FrDiscoveryResult result = *chosen;
    m_discovery.cancel();
    FrPortSettings settings;
    if (result.link == FrDiscoveryResult::Link::Tcp) {
        settings.setTcpAddress(result.host);
        settings.setTcpPort(result.port);
        settings.setTcpUse(true);
    } else {
        // The line as the search spoke to it: 8N1 without flow control, at the speed that answered.
        Rs232Params params;
        params.portName = result.device;
        params.baudRate = result.baud;
        settings.setValue(params);
        // The TCP flag picks which of the stored links is in use, and refresh() of the status lamp
        // reads it too.
        settings.setTcpUse(false);
    }
    // The signal goes out before accept() closes the dialog.
    emit registerChosen(result);
    accept();
}
