#ifndef SERVICEETHERNETSETTINGSWIDGET_H
#define SERVICEETHERNETSETTINGSWIDGET_H

#include "cellsettingspage.h"

#include "src/protocol/frnetworksettings.h"

namespace Ui {
class ServiceEthernetSettingsWidget;
}

// The register's own network connection: interface, listening port, Ethernet addressing and the modem
// login. Read and written as cells of tables 2 and 17 in programming mode. A save reads the cells again and
// shows what the register holds; only when it holds what was written is the save applied, by returning the
// register to the selection mode.
class ServiceEthernetSettingsWidget : public CellSettingsPage
{
    Q_OBJECT

public:
    explicit ServiceEthernetSettingsWidget(QWidget *parent = nullptr);
    ~ServiceEthernetSettingsWidget() override;

    // The values in the form.
    FrNetworkSettings formValues() const;

private slots:
    void on_cbEthernetIPType_currentIndexChanged(int index);
    void on_cbInterface_currentIndexChanged(int index);

protected:
    QList<FrTableCell> doCellsToRead(ReadKind kind) const override;
    QList<FrTableCell> doFollowingCells(const FrCellValues &values) const override;
    bool doWrites(QList<FrCellBatch::Write> *writes, QString *error) const override;
    void doShowValues(const FrCellValues &values) override;
    void doAfterSave() override;
    void doApplied(bool applied) override;

private:
    void updateVisibility();

    Ui::ServiceEthernetSettingsWidget *ui;
    FrNetworkSettings m_read;
};

#endif // SERVICEETHERNETSETTINGSWIDGET_H
