#ifndef UPDATESDIALOG_H
#define UPDATESDIALOG_H

#include "updatesmanager/updatesinfo.h"

#include <QDialog>
#include <QHash>
#include <QModelIndex>
#include <QPointer>
#include <QUrl>

class AbstractWorkerThread;
class UpdatesLoader;
class UpdatesModel;

namespace Ui {
class UpdatesDialog;
}

// Lists the updates that apply, shows their change logs and downloads the chosen one. A downloaded update
// is installed by ending the program with installExitCode; start-up then runs the installer.
class UpdatesDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int installExitCode = -44;

    explicit UpdatesDialog(QWidget *parent = nullptr);
    ~UpdatesDialog() override;

signals:
    void reloadInfo();
    void loadChangelog(QUrl url);
    void loadFile(UpdateInfo info);
    void stopWorker();

public slots:
    void reload();
    void onUpdateAcrivated(const QModelIndex &current, const QModelIndex &prev);
    void onLoaderStarted();
    void onLoadError(const QString &text);
    void setChangeLog(const QUrl &url, const QString &text);
    void setDownloadProgress(qint64 bytesReceived, qint64 bytesTotal);
    void fileLoaded(const QString &fileName, const UpdateInfo &info);
    void onContextMenuRequested(const QPoint &pos);
    void downloadAndUpdate();

protected:
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;

private:
    void stopLoader();

    Ui::UpdatesDialog *ui;
    UpdatesModel *m_model = nullptr;
    QHash<QUrl, QString> m_changelogs;
    QPointer<UpdatesLoader> m_loader;
    QPointer<AbstractWorkerThread> m_thread;
};

#endif // UPDATESDIALOG_H
