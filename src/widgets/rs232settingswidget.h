#ifndef RS232SETTINGSWIDGET_H
#define RS232SETTINGSWIDGET_H

#include <QWidget>

#include "src/core/irs232settings.h"

class QComboBox;

namespace Ui {
class RS232SettingsWidget;
}

// Editor of the serial parameters: six combo boxes whose items carry the serial port library's values.
class RS232SettingsWidget : public QWidget
{
    Q_OBJECT

public:
    explicit RS232SettingsWidget(QWidget *parent = nullptr);
    ~RS232SettingsWidget() override;

    // Selects the items holding the given values. A value the lists do not offer (a non-standard baud rate,
    // a port the system does not report, such as a pseudo-terminal) is added as an extra item, so that
    // storing the page unchanged gives back exactly what was loaded.
    void loadValue(const Rs232Params &params);
    Rs232Params value() const;

    bool isChanged() const { return m_changed; }

private slots:
    void on_cbPortName_currentIndexChanged(int index);
    void on_cbBaudrate_currentIndexChanged(int index);
    void on_cbParity_currentIndexChanged(int index);
    void on_cbFlow_currentIndexChanged(int index);
    void on_cbDataBits_currentIndexChanged(int index);
    void on_cbStopBit_currentIndexChanged(int index);
    void setIsChanged();
    void on_toolButton_clicked();
    void on_tbReloadPorts_clicked();

private:
    static void selectData(QComboBox *box, const QVariant &data, const QString &text);

    Ui::RS232SettingsWidget *ui;
    bool m_changed = false;
};

#endif // RS232SETTINGSWIDGET_H
