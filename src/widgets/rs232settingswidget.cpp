/*
 * Edits one set of serial parameters. The constructor fills the port list from the system and the
 * other five lists with fixed values, and each item carries the serial port library's value as
 * data. loadValue selects items by that data, adding any value that is missing, and value() reads
 * the data back, so the displayed text never matters. m_changed is set whenever any of the six
 * lists changes its index and is cleared once, at the end of the constructor; a load or reload
 * that moves a selection also counts as a change.
 */
#include "rs232settingswidget.h"
#include "ui_rs232settingswidget.h"

#include <QSerialPort>
#include <QSerialPortInfo>

RS232SettingsWidget::RS232SettingsWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::RS232SettingsWidget)
{
    ui->setupUi(this);
    // The button beside the port list has no action of its own: a button that does nothing is not offered.
    ui->toolButton->hide();
    // On this first fill nothing was listed and nothing chosen, so QComboBox leaves the first port
    // found as the current one.
    on_tbReloadPorts_clicked();
    for (qint32 rate : QSerialPortInfo::standardBaudRates())
        ui->cbBaudrate->addItem(QString::number(rate), rate);
    for (int bits = 5; bits <= 8; ++bits)
        ui->cbDataBits->addItem(QString::number(bits), bits);
    // Parity, stop bits and flow store their enum as an int, which value() reads back with toInt.
    ui->cbParity->addItem(QStringLiteral("NONE"), int(QSerialPort::NoParity));
    ui->cbParity->addItem(QStringLiteral("EVEN"), int(QSerialPort::EvenParity));
    ui->cbParity->addItem(QStringLiteral("ODD"), int(QSerialPort::OddParity));
    ui->cbStopBit->addItem(QStringLiteral("1"), int(QSerialPort::OneStop));
    ui->cbStopBit->addItem(QStringLiteral("1,5"), int(QSerialPort::OneAndHalfStop));
    ui->cbStopBit->addItem(QStringLiteral("2"), int(QSerialPort::TwoStop));
    ui->cbFlow->addItem(tr("No"), int(QSerialPort::NoFlowControl));
    ui->cbFlow->addItem(tr("Hardware"), int(QSerialPort::HardwareControl));
    ui->cbFlow->addItem(tr("Software"), int(QSerialPort::SoftwareControl));
    // Filling the lists is not an edit.
    m_changed = false;
}

RS232SettingsWidget::~RS232SettingsWidget()
{
    delete ui;
}

void RS232SettingsWidget::selectData(QComboBox *box, const QVariant &data, const QString &text)
{
    // For example, loading baud rate 250000 when the list lacks it appends an item "250000" with
    // data 250000 and selects it.
    int index = box->findData(data);
    if (index < 0) {
        box->addItem(text, data);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
}

void RS232SettingsWidget::loadValue(const Rs232Params &params)
{
    // An empty port name clears the selection, so value() then returns an empty name.
    if (!params.portName.isEmpty())
        selectData(ui->cbPortName, params.portName, params.portName);
    else
        ui->cbPortName->setCurrentIndex(-1);
    selectData(ui->cbBaudrate, params.baudRate, QString::number(params.baudRate));
    selectData(ui->cbDataBits, params.dataBits, QString::number(params.dataBits));
    selectData(ui->cbParity, params.parity, QString::number(params.parity));
    selectData(ui->cbStopBit, params.stopBits, QString::number(params.stopBits));
    selectData(ui->cbFlow, params.flowControl, QString::number(params.flowControl));
}

Rs232Params RS232SettingsWidget::value() const
{
    // Every field comes from item data. With no selection the data is invalid, which gives an
    // empty name or 0.
    Rs232Params params;
    params.portName = ui->cbPortName->currentData().toString();
    params.baudRate = ui->cbBaudrate->currentData().toInt();
    params.dataBits = ui->cbDataBits->currentData().toInt();
    params.parity = ui->cbParity->currentData().toInt();
    params.stopBits = ui->cbStopBit->currentData().toInt();
    params.flowControl = ui->cbFlow->currentData().toInt();
    return params;
}

void RS232SettingsWidget::on_cbPortName_currentIndexChanged(int)
{
    m_changed = true;
}

void RS232SettingsWidget::on_cbBaudrate_currentIndexChanged(int)
{
    m_changed = true;
}

void RS232SettingsWidget::on_cbParity_currentIndexChanged(int)
{
    m_changed = true;
}

void RS232SettingsWidget::on_cbFlow_currentIndexChanged(int)
{
    m_changed = true;
}

void RS232SettingsWidget::on_cbDataBits_currentIndexChanged(int)
{
    m_changed = true;
}

void RS232SettingsWidget::on_cbStopBit_currentIndexChanged(int)
{
    m_changed = true;
}

void RS232SettingsWidget::setIsChanged() {}

void RS232SettingsWidget::on_toolButton_clicked() {}

void RS232SettingsWidget::on_tbReloadPorts_clicked()
{
    // A fresh list must not change the port chosen: the first port found is not the register's.
    const bool listed = ui->cbPortName->count() > 0;
    const QString chosen = ui->cbPortName->currentData().toString();
    ui->cbPortName->clear();
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        ui->cbPortName->addItem(info.portName(), info.portName());
    // A chosen port that has vanished is added back as an extra item, so the selection survives.
    // With nothing chosen, a list that had items before is left with no selection instead of the
    // first new port.
    if (!chosen.isEmpty())
        selectData(ui->cbPortName, chosen, chosen);
    else if (listed)
        ui->cbPortName->setCurrentIndex(-1);
}
