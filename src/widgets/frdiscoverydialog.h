#ifndef FRDISCOVERYDIALOG_H
#define FRDISCOVERYDIALOG_H

#include "src/protocol/frdiscovery.h"

#include <QDialog>
#include <QList>

namespace Ui {
class FrDiscoveryDialog;
}

// "Найти ККТ": searches the serial ports and the network for registers and lists them as they answer. The
// fields start with what this computer has (its serial ports, its networks, the saved TCP port) and can be
// changed before a search. "Использовать" writes the chosen register's link into the port settings and
// closes the dialog with registerChosen(); connecting is the window's.
class FrDiscoveryDialog : public QDialog
{
    Q_OBJECT

public:
    explicit FrDiscoveryDialog(QWidget *parent = nullptr);
    ~FrDiscoveryDialog() override;

    QList<FrDiscoveryResult> results() const { return m_results; }
    bool isSearching() const { return m_discovery.isRunning(); }

signals:
    void registerChosen(const FrDiscoveryResult &result);

public slots:
    void reject() override;

private slots:
    void on_pbSearch_clicked();
    void on_pbCancel_clicked();
    void on_pbUse_clicked();
    void on_twResults_itemSelectionChanged();
    void on_twResults_cellDoubleClicked(int row, int column);
    void onFound(const FrDiscoveryResult &result);
    void onSkipped(const QString &link, const QString &reason);
    void onProgress(int done, int total);
    void onFinished(bool cancelled);

private:
    // The plan the fields describe; false with the reason shown for a field that does not read.
    bool readPlan(FrDiscoveryPlan *plan);
    void setSearching(bool searching);
    void showStatus();
    const FrDiscoveryResult *selected() const;

    Ui::FrDiscoveryDialog *ui;
    FrDiscovery m_discovery;
    QList<FrDiscoveryResult> m_results;
    QStringList m_skipped;
    QString m_outcome;
};

#endif // FRDISCOVERYDIALOG_H
