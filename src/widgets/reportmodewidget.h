#ifndef REPORTMODEWIDGET_H
#define REPORTMODEWIDGET_H

#include "waitcommandwidget.h"

#include "src/protocol/fnunsentdocuments.h"
#include "src/protocol/froperationrunner.h"

#include <optional>

namespace Ui {
class ReportModeWidget;
}

class ReadTimeLabel;

// The reports page: every button makes the register print a report or close something (shift, archive),
// after bringing it into the mode the report needs. Beside the buttons the page shows how many fiscal
// documents still wait for the OFD's receipt, since that is the first thing to look at when the tax
// service misses data; that read runs when the page is entered and after every report. A report asked for
// while that read runs starts as soon as it ends; while a report runs, the report buttons are disabled.
class ReportModeWidget : public WaitCommandWidget
{
    Q_OBJECT

public:
    explicit ReportModeWidget(QWidget *parent = nullptr);
    ~ReportModeWidget() override;

    // The operation under way (the number of the button that started it), 0 when idle.
    int pendingOperation() const { return m_pendingOperation; }
    FnUnsentDocuments unsentDocuments() const { return m_unsent; }
    // The report waiting for the OFD exchange read to end, 0 when none.
    int queuedOperation() const { return m_queued ? m_queued->operation : 0; }

public slots:
    // Reads the OFD exchange state of the fiscal storage; does nothing while a report runs.
    void refreshUnsentDocuments();

protected:
    void frCommandAnswerHandler(quint8 cmdCode, quint8 tid, QByteArray ba) override;
    void frCommandErrorHandler(quint8 cmdCode, quint8 tid, QByteArray ba) override;

private slots:
    void on_pbCurrentCalculationReport_clicked();
    void on_pbOpenCycleReport_clicked();
    void on_pbCloseCycleReport_clicked();
    void on_pbXReportFull_clicked();
    void on_pbXReportShort_clicked();
    void on_pbCloseFnArchive_clicked();
    void on_pbFdByNumberReport_clicked();
    void on_pbFdByNumberTLVReport_clicked();
    void on_pbTicketByFdNumber_clicked();
    void on_pbRegReport_clicked();
    void on_pbNoTicketReport_clicked();
    void on_pbReg2Report_clicked();
    void on_pbRegTagReport_clicked();
    void on_pbRegTagReport2_clicked();
    void on_pushButton_clicked();

    void operationSucceeded(int operation, QList<QByteArray> answers);
    void operationFailed(int operation, int step, FrOperationRunner::Failure failure, quint8 code, QString text);

private:
    struct Report
    {
        int operation;
        int mode;
        QString waitText;
        FrCommandStep step;
    };

    void startReport(int operation, int mode, const QString &waitText, const FrCommandStep &step);
    // A report of the fiscal storage, in its access mode.
    void startFnReport(int operation, const FrCommandStep &step);
    void runReport(const Report &report);
    void runQueuedReport();
    void setReportsEnabled(bool enabled);
    void showUnsent(const QString &error = QString());

    Ui::ReportModeWidget *ui;
    FrOperationRunner *m_runner = nullptr;
    int m_pendingOperation = 0;
    int m_requestedMode = 0;
    QString m_shiftComment;
    FnUnsentDocuments m_unsent;
    std::optional<Report> m_queued;
    ReadTimeLabel *m_readTime = nullptr;
};

#endif // REPORTMODEWIDGET_H
