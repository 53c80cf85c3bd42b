#ifndef SERVICEMODEMSETTINGSWIDGET_H
#define SERVICEMODEMSETTINGSWIDGET_H

#include "cellsettingspage.h"

#include "src/protocol/frnetworksettings.h"

namespace Ui {
class Servicemodemsettingswidget;
}

// The register's mobile modem login on a page of its own: access point, user name and password (table 17,
// rows 1 to 3). Saving also switches the register's interface to the modem, and then reads the cells again to
// show what the register holds.
class Servicemodemsettingswidget : public CellSettingsPage
{
    Q_OBJECT

public:
    explicit Servicemodemsettingswidget(QWidget *parent = nullptr);
    ~Servicemodemsettingswidget() override;

protected:
    QList<FrTableCell> doCellsToRead(ReadKind kind) const override;
    bool doWrites(QList<FrCellBatch::Write> *writes, QString *error) const override;
    void doShowValues(const FrCellValues &values) override;
    void doAfterSave() override;

private:
    FrNetworkSettings formValues() const;

    Ui::Servicemodemsettingswidget *ui;
    FrNetworkSettings m_read;
};

#endif // SERVICEMODEMSETTINGSWIDGET_H
