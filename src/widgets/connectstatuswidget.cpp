/*
 * Shows the link state as a lamp picture and a text line, both rebuilt by refresh() from two flags
 * and the stored port settings. The setters and the double-click filter only change a flag and
 * then call refresh(), so the labels always follow the flags. Connected wins over reconnecting:
 * with both flags set, the text says connected and the lamp is green.
 */
#include "connectstatuswidget.h"
#include "ui_connectstatuswidget.h"

#include "src/core/frportsettings.h"

#include <QEvent>
#include <QPixmap>

// The lamps live in the screens' static library, so the program has to ask for them to be linked in.
static void initLampResources()
{
    Q_INIT_RESOURCE(shell);
}

ConnectStatusWidget::ConnectStatusWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::ConnectStatusWidget)
{
    // The resources are registered before setupUi and the first refresh load the lamp pictures.
    initLampResources();
    ui->setupUi(this);
    ui->lbIcon->installEventFilter(this);
    ui->lbDescription->installEventFilter(this);
    // Draws the starting state, which is disconnected because both flags start false.
    refresh();
}

ConnectStatusWidget::~ConnectStatusWidget()
{
    delete ui;
}

QString ConnectStatusWidget::description() const
{
    return ui->lbDescription->text();
}

void ConnectStatusWidget::setConnected(bool connected)
{
    m_connected = connected;
    refresh();
}

void ConnectStatusWidget::setReconnecting(bool reconnecting)
{
    m_reconnecting = reconnecting;
    refresh();
}

void ConnectStatusWidget::refresh()
{
    FrPortSettings settings;
    // Settings are read again on each refresh, so a changed port shows on the next state change;
    // with TCP in use the target reads as address, colon, port, otherwise it is the serial port
    // name.
    const QString target = settings.tcpUse()
                               ? QStringLiteral("%1:%2").arg(settings.tcpAddress()).arg(settings.tcpPort())
                               : settings.portName();
    if (m_connected) {
        ui->lbDescription->setText(tr("connected to %1").arg(target));
        ui->lbIcon->setPixmap(QPixmap(QStringLiteral(":/small/resource/greenled.png")));
    } else if (m_reconnecting) {
        ui->lbDescription->setText(tr("reconnecting to %1").arg(target));
        ui->lbIcon->setPixmap(QPixmap(QStringLiteral(":/small/resource/redled.png")));
    } else {
        ui->lbDescription->setText(tr("disconnected"));
        ui->lbIcon->setPixmap(QPixmap(QStringLiteral(":/small/resource/redled.png")));
    }
}

bool ConnectStatusWidget::eventFilter(QObject *watched, QEvent *event)
{
    // A double-click on either label flips only the connected flag and leaves the reconnecting
    // flag as it was; the event is still passed on to the base filter.
    if ((watched == ui->lbIcon || watched == ui->lbDescription) && event->type() == QEvent::MouseButtonDblClick) {
        m_connected = !m_connected;
        refresh();
    }
    return QWidget::eventFilter(watched, event);
}
