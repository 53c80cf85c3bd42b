#ifndef SERVICEETHERNETSETTINGSWIDGET_H
#define SERVICEETHERNETSETTINGSWIDGET_H

#include "waitcommandwidget.h"

#include "src/protocol/frcellbatch.h"
#include "src/protocol/frnetworksettings.h"

namespace Ui {
class ServiceEthernetSettingsWidget;
}

// The register's own network connection: interface, listening port, Ethernet addressing and the modem
// login. Read and written as cells of tables 2 and 17 in programming mode. A save reads the cells again and
// shows what the register holds; only when it holds what was written is the save applied, by returning the
// register to the selection mode.
class ServiceEthernetSettingsWidget : public WaitCommandWidget
{
    Q_OBJECT

public:
    enum Operation { NoOperation, Read, Save, ReadBack, Apply };

    explicit ServiceEthernetSettingsWidget(QWidget *parent = nullptr);
    ~ServiceEthernetSettingsWidget() override;

    void startRead();
    void startSave();

    // Whether the last read brought every cell: only then may the form be saved.
    bool isLoaded() const { return m_loaded; }
    // The values in the form.
    FrNetworkSettings formValues() const;

signals:
    // A read ended; complete when every cell came.
    void readFinished(bool complete);

private slots:
    void on_cbEthernetIPType_currentIndexChanged(int index);
    void on_cbInterface_currentIndexChanged(int index);
    void readTimeout();
    void saveTimeout();

protected:
    void frCommandAnswerHandler(quint8 cmdCode, quint8 tid, QByteArray ba) override;
    void frModeChanged(quint8 mode, bool failed, quint8 code) override;

private:
    void updateVisibility();
    void showForm(const FrNetworkSettings &s);
    void readBackFinished();
    void onBatchFinished(const FrCellValues &done, const QList<FrTableCell> &missing, const FrCellRefusals &refused);
    void onBatchStopped();

    Ui::ServiceEthernetSettingsWidget *ui;
    FrCellBatch m_batch;
    Operation m_operation = NoOperation;
    QList<FrCellBatch::Write> m_writes;
    FrNetworkSettings m_read;
    bool m_interfaceKnown = false;
    bool m_loaded = false;
    FrCellValues m_done;
    QList<FrTableCell> m_missing;
    FrCellRefusals m_refused;
};

#endif // SERVICEETHERNETSETTINGSWIDGET_H
