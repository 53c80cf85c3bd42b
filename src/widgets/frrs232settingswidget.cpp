/*
 * Moves serial port parameters between FrPortSettings and the embedded RS232SettingsWidget:
 * loadSettings fills the editor from storage, saveSettings stores the editor's value and tells the
 * user.
 */
#include "frrs232settingswidget.h"
#include "ui_frrs232settingswidget.h"

#include "src/core/frportsettings.h"
#include "src/ui/userprompts.h"
#include "src/widgets/screenhost.h"

FrRs232SettingsWidget::FrRs232SettingsWidget(QWidget *parent)
    : WaitCommandWidget(parent)
    , ui(new Ui::FrRs232SettingsWidget)
{
    ui->setupUi(this);
}

FrRs232SettingsWidget::~FrRs232SettingsWidget()
{
    delete ui;
}

RS232SettingsWidget *FrRs232SettingsWidget::portSettingsWidget() const
{
    return ui->wgtPortSettings;
}

void FrRs232SettingsWidget::loadSettings()
{
    FrPortSettings settings;
    ui->wgtPortSettings->loadValue(settings.value());
}

void FrRs232SettingsWidget::saveSettings()
{
    FrPortSettings settings;
    settings.setValue(ui->wgtPortSettings->value());
    // The message comes only after the settings are written.
    host()->prompts().information(this, tr("Info"), tr("Port settings saved"));
}

// This page sends no commands of its own.
void FrRs232SettingsWidget::frCommandAnswerHandler(quint8, quint8, QByteArray) {}
