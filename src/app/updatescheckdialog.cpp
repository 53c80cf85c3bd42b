/*
 * Runs one updates check in a panel. A ConnectionThreadsController is started, its loader's
 * checkUpdate is queued after a start delay, and a timer advances the progress bar each tick until
 * an answer, an error or m_limit ticks ends the check. A found update shows the panel with an
 * Update button. No updates emits noUpdates when auto-hide is set. A failure shows its reason as
 * the tooltip and turns Skip into Close. m_updatesFound and m_checkFailed keep a late failure from
 * overwriting a result, while a late answer still replaces a failure.
 */
#include "updatescheckdialog.h"
#include "src/core/logcategories.h"
#include "ui_updatescheckdialog.h"

#include "src/core/intervals.h"
#include "src/ui/userprompts.h"
#include "updatesdialog.h"
#include "updatesmanager/connectionthreadscontroller.h"
#include "updatesmanager/updateshelper.h"
#include "updatesmanager/updatesloader.h"

#include <QCoreApplication>
#include <QDebug>
#include <QTimer>

UpdatesCheckDialog::UpdatesCheckDialog(bool autoHide, QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::UpdatesCheckDialog)
    , m_autoHide(autoHide)
{
    ui->setupUi(this);
    // The bar is full when m_counter reaches m_limit, the tick at which the check times out.
    ui->progressBar->setRange(0, m_limit);

    m_controller = new ConnectionThreadsController(this);
    connect(m_controller, &ConnectionThreadsController::softwareUpdatesAvailable, this,
            &UpdatesCheckDialog::processUpdatesAvailable);
    m_controller->start();
    if (UpdatesLoader *loader = m_controller->loader())
        connect(loader, &UpdatesLoader::error, this, &UpdatesCheckDialog::processCheckFailed, Qt::QueuedConnection);
    // "Update" is offered once there is something to install.
    ui->pbUpdate->hide();

    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &UpdatesCheckDialog::checkTimerTimeout);
    m_timer->start(Intervals::ms(Intervals::updatesPanelTick));
    // The check itself starts later than the ticking, and runs on the loader through the event
    // queue.
    QTimer::singleShot(Intervals::ms(Intervals::updatesPanelStartDelay), this, &UpdatesCheckDialog::startCheckUpdates);
}

UpdatesCheckDialog::~UpdatesCheckDialog()
{
    // Waiting for the loader's thread delivers queued signals; none may reach a panel being destroyed.
    m_controller->disconnect(this);
    m_controller->stop();
    delete ui;
}

void UpdatesCheckDialog::startCheckUpdates()
{
    if (UpdatesLoader *loader = m_controller->loader())
        QMetaObject::invokeMethod(loader, &UpdatesLoader::checkUpdate, Qt::QueuedConnection);
}

void UpdatesCheckDialog::checkTimerTimeout()
{
    // The panel stays hidden for the first showFromTick ticks, so a check that ends quickly with
    // nothing to say is never shown.
    if (m_counter >= showFromTick)
        show();
    ui->progressBar->setValue(m_counter);
    if (m_counter >= m_limit) {
        // processCheckFailed stops the timer, so this runs once.
        processCheckFailed(tr("Check finished by timeout"));
        return;
    }
    QCoreApplication::processEvents();
    ++m_counter;
}

void UpdatesCheckDialog::processUpdatesAvailable()
{
    m_timer->stop();
    // An answer that comes after all replaces the failure.
    m_checkFailed = false;
    ui->lInfo->setToolTip(QString());
    ui->pbSkip->setText(tr("Skip"));
    UpdatesHelper helper;
    helper.load();
    const QString version = UpdatesHelper::runningVersion();
    const QDateTime build = UpdatesHelper::runningBuild();
    qCDebug(lcUpdates) << "CHECK UPDATES:" << build << version;
    // Updates count only when they are newer than the running version and build, as UpdatesHelper
    // judges them.
    if (!helper.availableUpdates(version, build).isEmpty()) {
        ui->lInfo->setText(tr("Updates found"));
        ui->progressBar->hide();
        ui->pbUpdate->show();
        show();
        m_updatesFound = true;
    } else {
        ui->lInfo->setText(tr("No available updates"));
        ui->progressBar->hide();
        // Without auto-hide the panel stays up with "No available updates" until the user closes
        // it.
        if (m_autoHide)
            emit noUpdates();
    }
}

void UpdatesCheckDialog::processCheckFailed(const QString &reason)
{
    // A found update or an earlier failure keeps this failure from being shown.
    if (m_updatesFound || m_checkFailed)
        return;
    m_timer->stop();
    m_checkFailed = true;
    qCWarning(lcUpdates) << "CHECK UPDATES FAILED:" << reason;
    ui->lInfo->setText(tr("Update check failed"));
    ui->lInfo->setToolTip(reason);
    ui->progressBar->hide();
    // Nothing is skipped any more: the button only closes the line.
    ui->pbSkip->setText(tr("Close"));
    show();
}

void UpdatesCheckDialog::on_pbUpdate_clicked()
{
    UpdatesDialog dialog(this);
    dialog.exec();
}

void UpdatesCheckDialog::on_pbSkip_clicked()
{
    // After a failed check there is nothing to recommend: the button only closes the line.
    if (m_checkFailed) {
        emit noUpdates();
        return;
    }
    // Skipping available updates asks first; only Yes closes the panel.
    const QMessageBox::StandardButton answer =
        UserPrompts::instance().question(this, tr("Warning"), tr("We recommend do updates. Continue to skip updates?"),
                                         QMessageBox::Yes | QMessageBox::No);
    if (answer == QMessageBox::Yes)
        emit noUpdates();
}
