#ifndef OFDSERVERSETTINGSWIDGET_H
#define OFDSERVERSETTINGSWIDGET_H

#include "waitcommandwidget.h"

#include "src/protocol/frcellbatch.h"
#include "src/protocol/frofdconnectiontest.h"
#include "src/protocol/frofdsettings.h"

namespace Ui {
class OfdServerSettingsWidget;
}

// Editor of the register's OFD server settings (table 19, row 1), read and written in programming mode,
// with a test of the TCP connection to the server from this computer. A save reads the cells again and shows
// what the register holds.
class OfdServerSettingsWidget : public WaitCommandWidget
{
    Q_OBJECT

public:
    enum Operation { NoOperation = 0, Read = 1, Save = 2, ReadBack = 3 };

    explicit OfdServerSettingsWidget(QWidget *parent = nullptr);
    ~OfdServerSettingsWidget() override;

    void startRead();
    void startSave();

    // Whether the last read brought every cell: only then may the form be saved.
    bool isLoaded() const { return m_loaded; }
    FrOfdSettings formValues() const;

signals:
    // A read or a save ended, with every cell or not; a save is complete when the register holds every value
    // written.
    void readFinished(bool complete);
    void saveFinished(bool complete);

private slots:
    void readTimeout();
    void saveTimeout();
    void on_pbTestConnection_clicked();
    void clearTestSocket();
    void testSocketConnectHandler();

protected:
    void frCommandAnswerHandler(quint8 cmdCode, quint8 tid, QByteArray ba) override;
    void frModeChanged(quint8 mode, bool failed, quint8 code) override;

private:
    void showForm(const FrOfdSettings &s);
    void readBackFinished();
    void onBatchFinished(const FrCellValues &done, const QList<FrTableCell> &missing, const FrCellRefusals &refused);
    void onBatchStopped();

    Ui::OfdServerSettingsWidget *ui;
    FrCellBatch m_batch;
    FrOfdConnectionTest m_test;
    QString m_testFailure;
    Operation m_operation = NoOperation;
    QList<FrCellBatch::Write> m_writes;
    FrOfdSettings m_read;
    bool m_loaded = false;
    FrCellValues m_done;
    QList<FrTableCell> m_missing;
    FrCellRefusals m_refused;
};

#endif // OFDSERVERSETTINGSWIDGET_H
