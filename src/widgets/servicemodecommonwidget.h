#ifndef SERVICEMODECOMMONWIDGET_H
#define SERVICEMODECOMMONWIDGET_H

#include "waitcommandwidget.h"

namespace Ui {
class ServiceModeCommonWidget;
}

class OfdServerSettingsWidget;

// The common service page: the register's software version and the editor of its OFD server settings.
// Disabled until the first read.
class ServiceModeCommonWidget : public WaitCommandWidget
{
    Q_OBJECT

public:
    explicit ServiceModeCommonWidget(QWidget *parent = nullptr);
    ~ServiceModeCommonWidget() override;

    void read();
    void save();

    OfdServerSettingsWidget *ofdSettings() const;

protected:
    void frCommandAnswerHandler(quint8 cmdCode, quint8 tid, QByteArray ba) override;
    void frCommandErrorHandler(quint8 cmdCode, quint8 tid, QByteArray ba) override;

private:
    Ui::ServiceModeCommonWidget *ui;
};

#endif // SERVICEMODECOMMONWIDGET_H
