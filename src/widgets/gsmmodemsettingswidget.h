#ifndef GSMMODEMSETTINGSWIDGET_H
#define GSMMODEMSETTINGSWIDGET_H

#include <QWidget>

namespace Ui {
class GsmModemSettingsWidget;
}

// The register's mobile modem login: access point, user name and password (shown masked).
class GsmModemSettingsWidget : public QWidget
{
    Q_OBJECT

public:
    explicit GsmModemSettingsWidget(QWidget *parent = nullptr);
    ~GsmModemSettingsWidget() override;

    QString accessPoint() const;
    QString userName() const;
    QString password() const;
    void setAccessPoint(const QString &text);
    void setUserName(const QString &text);
    void setPassword(const QString &text);

private:
    Ui::GsmModemSettingsWidget *ui;
};

#endif // GSMMODEMSETTINGSWIDGET_H
