#ifndef SERVICEMODEMSETTINGSWIDGET_H
#define SERVICEMODEMSETTINGSWIDGET_H

#include "waitcommandwidget.h"

#include "src/protocol/frcellbatch.h"
#include "src/protocol/frnetworksettings.h"

namespace Ui {
class Servicemodemsettingswidget;
}

// The register's mobile modem login on a page of its own: access point, user name and password (table 17,
// rows 1 to 3). Saving also switches the register's interface to the modem, and then reads the cells again to
// show what the register holds.
class Servicemodemsettingswidget : public WaitCommandWidget
{
    Q_OBJECT

public:
    enum Operation { NoOperation, Read, Save, ReadBack };

    explicit Servicemodemsettingswidget(QWidget *parent = nullptr);
    ~Servicemodemsettingswidget() override;

    void startRead();
    void startSave();
    bool isLoaded() const { return m_loaded; }

private slots:
    void readTimeout();
    void saveTimeout();

protected:
    void frCommandAnswerHandler(quint8 cmdCode, quint8 tid, QByteArray ba) override;
    void frModeChanged(quint8 mode, bool failed, quint8 code) override;

private:
    FrNetworkSettings formValues() const;
    void showForm();
    void readBackFinished();
    void onBatchFinished(const FrCellValues &done, const QList<FrTableCell> &missing, const FrCellRefusals &refused);
    void onBatchStopped();

    Ui::Servicemodemsettingswidget *ui;
    FrCellBatch m_batch;
    Operation m_operation = NoOperation;
    QList<FrCellBatch::Write> m_writes;
    FrNetworkSettings m_read;
    bool m_loaded = false;
    FrCellValues m_done;
    QList<FrTableCell> m_missing;
    FrCellRefusals m_refused;
};

#endif // SERVICEMODEMSETTINGSWIDGET_H
