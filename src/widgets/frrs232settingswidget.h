#ifndef FRRS232SETTINGSWIDGET_H
#define FRRS232SETTINGSWIDGET_H

#include "waitcommandwidget.h"

class RS232SettingsWidget;

namespace Ui {
class FrRs232SettingsWidget;
}

// The serial part of the service link page: loads and saves the stored port settings.
class FrRs232SettingsWidget : public WaitCommandWidget
{
    Q_OBJECT

public:
    explicit FrRs232SettingsWidget(QWidget *parent = nullptr);
    ~FrRs232SettingsWidget() override;

    void loadSettings();
    // Writes the edited parameters to the port settings and confirms it to the user.
    void saveSettings();

    RS232SettingsWidget *portSettingsWidget() const;

protected:
    void frCommandAnswerHandler(quint8 cmdCode, quint8 tid, QByteArray ba) override;

private:
    Ui::FrRs232SettingsWidget *ui;
};

#endif // FRRS232SETTINGSWIDGET_H
