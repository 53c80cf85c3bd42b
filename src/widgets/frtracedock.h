#ifndef FRTRACEDOCK_H
#define FRTRACEDOCK_H

#include <QDockWidget>
#include <QPointer>

class FrTraceFilterModel;
class FrTraceModel;

namespace Ui {
class FrTraceDock;
}

// The protocol trace beside the pages: every frame of the register link as it comes, filtered by TID and by
// command, with pause, clear and export. The rows come from the application's FrTraceModel, which records
// whether the dock is open or not.
class FrTraceDock : public QDockWidget
{
    Q_OBJECT

public:
    explicit FrTraceDock(FrTraceModel *model, QWidget *parent = nullptr);
    ~FrTraceDock() override;

    FrTraceFilterModel *filter() const { return m_filter; }

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void on_sbTid_valueChanged(int tid);
    void on_cbCommand_currentIndexChanged(int index);
    void on_pbPause_toggled(bool paused);
    void on_pbClear_clicked();
    void on_pbExport_clicked();
    void fillCommands();

private:
    Ui::FrTraceDock *ui;
    QPointer<FrTraceModel> m_model;
    FrTraceFilterModel *m_filter = nullptr;
    bool m_followEnd = true; // the view was at its last row when rows came: keep showing the newest
};

#endif // FRTRACEDOCK_H
