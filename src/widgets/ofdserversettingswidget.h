#ifndef OFDSERVERSETTINGSWIDGET_H
#define OFDSERVERSETTINGSWIDGET_H

#include "cellsettingspage.h"

#include "src/protocol/frofdconnectiontest.h"
#include "src/protocol/frofdsettings.h"

namespace Ui {
class OfdServerSettingsWidget;
}

// Editor of the register's OFD server settings (table 19, row 1), read and written in programming mode,
// with a test of the TCP connection to the server from this computer. A save reads the cells again and shows
// what the register holds.
class OfdServerSettingsWidget : public CellSettingsPage
{
    Q_OBJECT

public:
    explicit OfdServerSettingsWidget(QWidget *parent = nullptr);
    ~OfdServerSettingsWidget() override;

    FrOfdSettings formValues() const;

private slots:
    void on_pbTestConnection_clicked();
    void clearTestSocket();
    void testSocketConnectHandler();

protected:
    QList<FrTableCell> doCellsToRead(ReadKind kind) const override;
    bool doWrites(QList<FrCellBatch::Write> *writes, QString *error) const override;
    void doShowValues(const FrCellValues &values) override;

private:
    Ui::OfdServerSettingsWidget *ui;
    FrOfdConnectionTest m_test;
    QString m_testFailure;
    FrOfdSettings m_read;
};

#endif // OFDSERVERSETTINGSWIDGET_H
