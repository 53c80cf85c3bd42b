#ifndef STATICADDRESSSETTINGSWIDGET_H
#define STATICADDRESSSETTINGSWIDGET_H

#include <QWidget>

namespace Ui {
class StaticAddressSettingsWidget;
}

// The static Ethernet address of the register: address, mask, gateway, and its MAC address for reading.
class StaticAddressSettingsWidget : public QWidget
{
    Q_OBJECT

public:
    explicit StaticAddressSettingsWidget(QWidget *parent = nullptr);
    ~StaticAddressSettingsWidget() override;

    QString ip() const;
    QString mask() const;
    QString gateway() const;
    void setIp(const QString &text);
    void setMask(const QString &text);
    void setGateway(const QString &text);
    void setMac(const QString &text);
    // The MAC line, for a page that shows the MAC address for every kind of addressing itself.
    void setMacShown(bool shown);

private:
    Ui::StaticAddressSettingsWidget *ui;
};

#endif // STATICADDRESSSETTINGSWIDGET_H
