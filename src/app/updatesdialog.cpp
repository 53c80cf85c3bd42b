/*
 * Dialog that lists the applicable updates, shows each one's change log and downloads the chosen
 * update through an UpdatesLoader running on its own worker thread. Requests go out as this
 * dialog's signals (reloadInfo, loadChangelog, loadFile), and answers come back as the loader's
 * signals wired to the slots here. While a request is out, the whole dialog is disabled; the
 * answer or onLoadError enables it again. The thread is stopped by stopLoader, which is reached
 * from close, done, the destructor and a finished download.
 */
#include "updatesdialog.h"
#include "ui_updatesdialog.h"

#include "src/core/updatessettings.h"
#include "src/ui/userprompts.h"
#include "updatesmanager/updatesloader.h"
#include "updatesmanager/updatesmodel.h"
#include "workers/abstractworkerthread.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QIcon>
#include <QMenu>
#include <QThread>

#include <limits>

UpdatesDialog::UpdatesDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::UpdatesDialog)
{
    // UpdateInfo travels as a signal argument between this thread and the loader's, so queued
    // delivery needs it registered.
    qRegisterMetaType<UpdateInfo>("UpdateInfo");
    ui->setupUi(this);
    m_model = new UpdatesModel(this);
    ui->tvUpdates->setModel(m_model);
    // The table stays disabled until reload finds at least one update.
    ui->tvUpdates->setEnabled(false);
    // Every column as wide as its header and its values; the description takes what is left.
    QHeaderView *header = ui->tvUpdates->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setStretchLastSection(true);
    connect(ui->pbChangelog, &QPushButton::toggled, ui->tbChangelog, &QWidget::setVisible);
    connect(ui->pbDownload, &QPushButton::clicked, this, &UpdatesDialog::downloadAndUpdate);
    connect(ui->tvUpdates, &QWidget::customContextMenuRequested, this, &UpdatesDialog::onContextMenuRequested);

    // All connections are made before the thread starts, so the loader's first signals already
    // find them.
    m_loader = new UpdatesLoader(false);
    m_thread = new AbstractWorkerThread(m_loader, this);
    connect(this, &UpdatesDialog::reloadInfo, m_loader, &UpdatesLoader::checkUpdate);
    connect(this, &UpdatesDialog::loadChangelog, m_loader, &UpdatesLoader::downloadChangeLog);
    connect(this, &UpdatesDialog::loadFile, m_loader, &UpdatesLoader::downloadUpdate);
    connect(m_loader, &UpdatesLoader::updatesLoaded, this, &UpdatesDialog::reload);
    connect(m_loader, &UpdatesLoader::changelogLoaded, this, &UpdatesDialog::setChangeLog);
    connect(m_loader, &UpdatesLoader::downloadProgress, this, &UpdatesDialog::setDownloadProgress);
    connect(m_loader, &UpdatesLoader::fileLoaded, this, &UpdatesDialog::fileLoaded);
    connect(m_loader, &UpdatesLoader::error, this, &UpdatesDialog::onLoadError);
    connect(m_loader, &UpdatesLoader::started, this, &UpdatesDialog::onLoaderStarted);
    connect(ui->tvUpdates->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &UpdatesDialog::onUpdateAcrivated);
    connect(this, &UpdatesDialog::stopWorker, m_thread, &QThread::quit);
    m_thread->start(QThread::InheritPriority);
}

UpdatesDialog::~UpdatesDialog()
{
    // Waiting for the loader's thread delivers queued signals; none may reach a dialog being destroyed.
    // The loader exists as long as its thread has not been asked to quit.
    if (m_thread && !m_thread->isFinished() && m_loader)
        m_loader->disconnect(this);
    // Blocks until the worker thread has finished, before the ui it might update is deleted.
    stopLoader();
    delete ui;
}

void UpdatesDialog::onLoaderStarted()
{
    emit reloadInfo();
}

void UpdatesDialog::reload()
{
    m_model->reload();
    const bool hasUpdates = m_model->rowCount() > 0;
    ui->tvUpdates->setEnabled(hasUpdates);
    if (hasUpdates) {
        // Selecting row 0 fires currentRowChanged, so the first update's change log is shown or
        // fetched at once.
        ui->tvUpdates->selectRow(0);
        return;
    }
    const QString error = m_model->errorText();
    // An empty list is reported with the model's error text, or a generic one when the model gives
    // none.
    UserPrompts::instance().warning(this, tr("Updates"), error.isEmpty() ? tr("Unknown error") : error);
}

void UpdatesDialog::onUpdateAcrivated(const QModelIndex &current, const QModelIndex &prev)
{
    Q_UNUSED(prev)
    ui->tbChangelog->clear();
    if (!current.isValid())
        return;
    // Change logs are cached by URL, so rows sharing one URL download it only once.
    const QUrl url(m_model->updateAt(current.row()).changelog);
    const auto known = m_changelogs.constFind(url);
    if (known != m_changelogs.constEnd()) {
        ui->tbChangelog->setHtml(*known);
        return;
    }
    // Disabled until setChangeLog or onLoadError answers.
    setEnabled(false);
    emit loadChangelog(url);
}

void UpdatesDialog::setChangeLog(const QUrl &url, const QString &text)
{
    m_changelogs.insert(url, text);
    ui->tbChangelog->setHtml(text);
    setEnabled(true);
}

void UpdatesDialog::setDownloadProgress(qint64 bytesReceived, qint64 bytesTotal)
{
    // The bar counts in int; large files are shown in KiB.
    const int shift = bytesTotal > std::numeric_limits<int>::max() ? 10 : 0;
    // Example: 3,000,000,000 bytes exceeds 2,147,483,647, so the shift is 10 and the range is
    // 0..2,929,687; 1,500,000,000 received shows as 1,464,843. A negative size is clamped to 0,
    // and QProgressBar shows a 0..0 range as busy.
    ui->progressBar->setRange(0, static_cast<int>(qMax<qint64>(bytesTotal, 0) >> shift));
    ui->progressBar->setValue(static_cast<int>(qMax<qint64>(bytesReceived, 0) >> shift));
}

void UpdatesDialog::onLoadError(const QString &text)
{
    UserPrompts::instance().warning(this, tr("Dowload error"), text);
    setEnabled(true);
}

void UpdatesDialog::downloadAndUpdate()
{
    const QModelIndex current = ui->tvUpdates->currentIndex();
    if (!current.isValid())
        return;
    const UpdateInfo info = m_model->updateAt(current.row());
    // Only a Full update can be installed.
    if (info.resourceType != UpdateInfo::Full) {
        UserPrompts::instance().warning(this, tr("Updates"), tr("Unsupported update file type!"));
        return;
    }
    setEnabled(false);
    emit loadFile(info);
}

void UpdatesDialog::fileLoaded(const QString &fileName, const UpdateInfo &info)
{
    setEnabled(true);
    UpdatesSettings settings;
    // Start-up reads the file name and hex checksum back to run and check the installer.
    settings.setFilename(fileName);
    settings.setChecksumm(QString::fromLatin1(info.checksum().toHex()));
    stopLoader();
    // QCoreApplication::exit only takes effect when control returns to the event loop, so close
    // still runs. Its closeEvent calls stopLoader again, which returns at once for a finished
    // thread.
    QCoreApplication::exit(installExitCode);
    close();
}

void UpdatesDialog::onContextMenuRequested(const QPoint &pos)
{
    // The menu appears only over a row. It acts on the table's current index through
    // downloadAndUpdate.
    if (!ui->tvUpdates->indexAt(pos).isValid())
        return;
    QMenu menu(this);
    QAction *action = menu.addAction(QIcon::fromTheme(QStringLiteral("software-update")), tr("Download and update"));
    connect(action, &QAction::triggered, this, &UpdatesDialog::downloadAndUpdate);
    menu.exec(ui->tvUpdates->viewport()->mapToGlobal(pos));
}

void UpdatesDialog::closeEvent(QCloseEvent *event)
{
    stopLoader();
    QDialog::closeEvent(event);
}

void UpdatesDialog::done(int result)
{
    stopLoader();
    QDialog::done(result);
}

// m_thread is a QPointer, so a deleted thread reads as null and ends the wait. Processing events
// meanwhile lets the loader's queued signals and the thread's own shutdown proceed.
void UpdatesDialog::stopLoader()
{
    if (!m_thread)
        return;
    emit stopWorker();
    while (m_thread && !m_thread->isFinished()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
}
