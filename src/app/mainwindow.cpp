#include "mainwindow.h"
#include "src/core/logcategories.h"
#include "ui_mainwindow.h"

#include "src/app/updatescheckdialog.h"
#include "src/core/connectionpasswordaccess.h"
#include "src/core/frportsettings.h"
#include "src/core/intervals.h"
#include "src/core/registerlock.h"
#include "src/core/settingsexchange.h"
#include "src/core/supportbundle.h"
#include "src/protocol/frcommandscontroller.h"
#include "src/protocol/frtracemodel.h"
#include "src/ui/userprompts.h"
#include "src/widgets/cashmodewidget.h"
#include "src/widgets/connectstatuswidget.h"
#include "src/widgets/frdiscoverydialog.h"
#include "src/widgets/frtracedock.h"
#include "src/widgets/ofdserversettingswidget.h"
#include "src/widgets/readtimelabel.h"
#include "src/widgets/registrationwidget.h"
#include "src/widgets/reportmodewidget.h"
#include "src/widgets/scrollablepages.h"
#include "src/widgets/servicefrstatewidget.h"
#include "src/widgets/testfirmvaredialog.h"
#include "tessaroroot.h"
#include "waitmessagewidget.h"

#include <QDateTime>
#include <QDebug>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QTimer>

MainWindow::MainWindow(SessionManager *sessionManager, QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::MainWindow)
    , m_sessionManager(sessionManager)
{
    // Every screen on the pages, those of the form and those made here, takes the root as its host.
    ScreenHostScope screens(TessaroRoot::instance());
    ui->setupUi(this);
    ui->mainTabs->setCurrentIndex(0);
    ui->serviceModTabs->setCurrentIndex(0);
    ui->networkTabs->setCurrentIndex(0);
    ui->cashModeLayout->addWidget(new CashModeWidget(ui->tabCashMode));

    m_statusWidget = new ConnectStatusWidget(this);
    m_statusLabel = new QLabel(this);
    ui->statusBar->addWidget(m_statusWidget);
    ui->statusBar->addWidget(m_statusLabel);

    ui->lbEthernetHint->show();
    ui->wgtEthernetSettings->hide();

    ui->cbFrConnectionType->addItem(tr("Работать по RS232"), false);
    ui->cbFrConnectionType->addItem(tr("Работать по TCP"), true);

    // The form holds the Wi-Fi and USB-modem pages at 1 and 2 for registers that have them; this line of
    // registers has neither, so the page at 1 is removed twice (the second call removes what was at 2).
    ui->networkTabs->removeTab(1);
    ui->networkTabs->removeTab(1);

    m_reportMode = new ReportModeWidget(ui->tabReportMode);
    ui->reportModeLayout->addWidget(m_reportMode);
    m_registration = new RegistrationWidget(ui->tabFn);
    ui->fnLayout->addWidget(m_registration);

    TessaroRoot *root = TessaroRoot::instance();
    FrCommandsController *controller = root->commandsController();
    // The trace stays closed until the View menu opens it; it records all the same.
    m_traceDock = new FrTraceDock(root->traceModel(), this);
    addDockWidget(Qt::BottomDockWidgetArea, m_traceDock);
    m_traceDock->hide();
    // The menu item is the window's own (its text carries a mnemonic the dock's title must not show); it follows
    // the dock however the dock is closed.
    connect(ui->actTrace, &QAction::triggered, m_traceDock, &QWidget::setVisible);
    connect(m_traceDock->toggleViewAction(), &QAction::toggled, ui->actTrace, &QAction::setChecked);
    connect(m_traceDock, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (visible && !m_traceDockSized) {
            m_traceDockSized = true;
            QTimer::singleShot(0, this, &MainWindow::sizeTraceDock);
        }
    });
    connect(root, &TessaroRoot::needShowFrRs232Settings, this, &MainWindow::needShowFrRs232SettingsHandler);
    connect(controller, &FrCommandsController::frStateReceivedGlobal, this, &MainWindow::frStateGlobalReceiveHandler);
    connect(controller, &FrCommandsController::connectionPasswordError, this,
            &MainWindow::frConnectionPasswordErrorHandler);
    connect(controller, &FrCommandsController::connectState, this, &MainWindow::connectStatHandlere);
    connect(controller, &FrCommandsController::reconnecting, m_statusWidget, &ConnectStatusWidget::setReconnecting);
    // The window holds the register while connected; a client of this computer waits for it, and the other
    // way round the window says who has the register.
    RegisterLock::setHolderText(tr("конфигуратор ВАРКО"));
    connect(controller, &FrCommandsController::registerBusy, this,
            [this](const QString &holder) { m_statusLabel->setText(tr("ККТ занята: с ней работает %1").arg(holder)); });
    m_hardwareCheck = new FrHardwareCheck(controller, this);
    connect(m_hardwareCheck, &FrHardwareCheck::checkFinished, this, &MainWindow::hardwareCheckFinished);
    connect(m_hardwareCheck, &FrHardwareCheck::finished, this, &MainWindow::hardwareTestFinished);

    // The page-wide keys (F5, Ctrl+S) work wherever the focus is in the window.
    addAction(ui->actRefreshPage);
    addAction(ui->actWritePage);

    OfdServerSettingsWidget *ofd = ui->wgtServiceModeCommon->ofdSettings();
    connect(ofd, &OfdServerSettingsWidget::readFinished, this, [this](bool complete) {
        if (complete)
            ui->lbServiceReadTime->markRead(ui->tabServiceModeCommon);
    });
    connect(ofd, &OfdServerSettingsWidget::saveFinished, this, [this](bool complete) {
        // As on every other page, a completed save is confirmed.
        if (complete)
            UserPrompts::instance().information(this, tr("Инфо"), tr("Настройки сохранены"));
    });
    connect(ui->wgtEthernetSettings, &ServiceEthernetSettingsWidget::readFinished, this, [this](bool complete) {
        if (complete)
            ui->lbServiceReadTime->markRead(ui->tabServiceNetwork);
    });
    ui->lbServiceReadTime->showPage(ui->serviceModTabs->currentWidget());

    // The keyring holding the connection password may be slow to answer: the field waits for it, the window not.
    m_passwordAccess = new ConnectionPasswordAccess(this);
    connect(m_passwordAccess, &ConnectionPasswordAccess::passwordRead, this, [this](const QString &password) {
        if (m_passwordAccess->pending() > 0)
            return; // a newer read or a save follows
        ui->leConnectionPwd->setText(password);
        ui->leConnectionPwd->setEnabled(true);
    });

    // Last, once every page holds its screen.
    makeTabPagesScrollable(this);

    ui->wgtFrRs232Settings->loadSettings();
    setWindowTitle(tr("Универсальный конфигуратор ВАРКО"));
    // The panel checks at every start and hides itself when there is nothing to update.
    showCheckUpdatesDialog(true);
}

MainWindow::~MainWindow()
{
    TessaroRoot::instance()->stopConnection();
    connectStatHandlere(false);
    // The panel waits for its loader thread while handling events; that must happen while the window is whole.
    delete m_updatesCheckDialog;
    delete ui;
}

QString MainWindow::statusText() const
{
    return m_statusLabel->text();
}

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        setWindowTitle(tr("Универсальный конфигуратор ВАРКО"));
    }
    QMainWindow::changeEvent(event);
}

void MainWindow::showWaitMessage(const QString &text)
{
    // Hidden at once: a deferred deletion waits while a message box runs its own event loop.
    if (m_waitMessage) {
        m_waitMessage->hide();
        m_waitMessage->deleteLater();
    }
    m_waitMessage = new WaitMessageWidget(this);
    m_waitMessage->setText(text);
    // Cancel ends every wait of the screens and aborts the register's tasks.
    connect(m_waitMessage.data(), &WaitMessageWidget::cancelRequested, this, [this] {
        hideWaitMessage();
        TessaroRoot::instance()->commandsController()->forceStopAll();
    });
    m_waitMessage->show();
}

void MainWindow::hideWaitMessage()
{
    if (m_waitMessage) {
        m_waitMessage->hide();
        m_waitMessage->deleteLater();
        m_waitMessage = nullptr;
    }
}

void MainWindow::on_actionExit_triggered()
{
    QCoreApplication::exit(0);
}

void MainWindow::showCheckUpdatesDialog(bool autoHide)
{
    if (m_updatesCheckDialog)
        m_updatesCheckDialog->deleteLater();
    m_updatesCheckDialog = new UpdatesCheckDialog(autoHide, this);
    connect(m_updatesCheckDialog, &UpdatesCheckDialog::noUpdates, this, &MainWindow::hideCheckUpdatesDialog);
    // In the status bar the panel covers none of the page's own buttons.
    ui->statusBar->addPermanentWidget(m_updatesCheckDialog);
    m_updatesCheckDialog->show();
}

void MainWindow::hideCheckUpdatesDialog()
{
    if (m_updatesCheckDialog)
        m_updatesCheckDialog->deleteLater();
}

void MainWindow::on_actCheckUpdate_triggered()
{
    showCheckUpdatesDialog(false);
}

void MainWindow::appendTestLine(const QString &line)
{
    const QString text = ui->teTests->toPlainText();
    ui->teTests->setText(text.isEmpty() ? line : text + QLatin1Char('\n') + line);
}

// Each line of the hardware test is a check that ran against the register, with its outcome.
void MainWindow::on_pbStartTest_clicked()
{
    ui->teTests->clear();
    ui->testProgress->setValue(0);
    ui->testProgress->setMaximum(FrHardwareCheck::CheckCount);
    if (!m_hardwareCheck->start()) {
        appendTestLine(tr("Нет связи с ККТ. Установите соединение и повторите проверку"));
        return;
    }
    ui->pbStartTest->setEnabled(false);
    appendTestLine(tr("Проверка оборудования начата"));
}

void MainWindow::hardwareCheckFinished(int, bool ok, const QString &text)
{
    ui->testProgress->setValue(ui->testProgress->value() + 1);
    appendTestLine((ok ? tr("ОК: ") : tr("ОШИБКА: ")) + text);
}

void MainWindow::hardwareTestFinished(int failures)
{
    appendTestLine(failures == 0 ? tr("Проверка оборудования завершена, ошибок нет")
                                 : tr("Проверка оборудования завершена, ошибок: %1").arg(failures));
    ui->pbStartTest->setEnabled(true);
}

void MainWindow::loadLinkPage()
{
    ui->wgtFrRs232Settings->loadSettings();
    FrPortSettings settings;
    ui->leTcpIp->setText(settings.tcpAddress());
    ui->sbTcpPort->setValue(settings.tcpPort());
    ui->cbFrConnectionType->setCurrentIndex(ui->cbFrConnectionType->findData(settings.tcpUse()));
    ui->leConnectionPwd->setEnabled(false);
    m_passwordAccess->read();
}

void MainWindow::on_serviceModTabs_currentChanged(int index)
{
    QWidget *page = ui->serviceModTabs->widget(index);
    const bool buttons = page != ui->tabHardwareTest && page != ui->tabServiceFrState;
    ui->pbServiceModSave->setVisible(buttons);
    ui->pbServiceModeReload->setVisible(buttons);
    ui->lbServiceReadTime->showPage(page);
    loadLinkPage();
}

void MainWindow::on_pbServiceModSave_clicked()
{
    QWidget *page = ui->serviceModTabs->currentWidget();
    if (page == ui->tabFrRs232Settings) {
        ui->wgtFrRs232Settings->saveSettings();
        FrPortSettings settings;
        settings.setTcpAddress(ui->leTcpIp->text());
        settings.setTcpPort(ui->sbTcpPort->value());
        settings.setTcpUse(ui->cbFrConnectionType->currentData().toBool());
        // A field still waiting for the stored password holds nothing the user typed.
        if (ui->leConnectionPwd->isEnabled())
            m_passwordAccess->save(ui->leConnectionPwd->text());
    } else if (page == ui->tabServiceModeCommon) {
        ui->wgtServiceModeCommon->save();
    } else if (page == ui->tabServiceNetwork && ui->networkTabs->currentWidget() == ui->tabEthernet) {
        ui->wgtEthernetSettings->startSave();
    }
}

void MainWindow::on_pbServiceModeReload_clicked()
{
    QWidget *page = ui->serviceModTabs->currentWidget();
    if (page == ui->tabFrRs232Settings) {
        loadLinkPage();
    } else if (page == ui->tabServiceModeCommon) {
        ui->wgtServiceModeCommon->read();
    } else if (page == ui->tabServiceNetwork && ui->networkTabs->currentWidget() == ui->tabEthernet) {
        ui->lbEthernetHint->hide();
        ui->wgtEthernetSettings->show();
        ui->wgtEthernetSettings->startRead();
    }
}

void MainWindow::on_actSettingsExport_triggered()
{
    QString fileName = UserPrompts::instance().saveFileName(this, tr("Save settings export file"),
                                                            QStringLiteral("kkt_current"), tr("Settings file (*.sts)"));
    if (fileName.isEmpty())
        return;
    if (!fileName.contains(QLatin1String("sts")))
        fileName += QLatin1String(".sts");
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qCWarning(lcScreens) << "SETTINGS_EXPORT_FAILED" << fileName << file.errorString();
        return;
    }
    file.write(SettingsExchange::exportDocument());
    if (!file.commit())
        qCWarning(lcScreens) << "SETTINGS_EXPORT_FAILED" << fileName << file.errorString();
}

void MainWindow::on_actSettingsImport_triggered()
{
    const QString fileName = UserPrompts::instance().openFileName(this, tr("Open settings export file"), QString(),
                                                                  tr("Settings file (*.sts)"));
    if (fileName.isEmpty())
        return;
    const SettingsExchange::ImportReport report = SettingsExchange::importFile(fileName);
    if (report.isDocument)
        UserPrompts::instance().information(this, tr("Импорт настроек"), report.text());
    else
        UserPrompts::instance().warning(this, tr("Импорт настроек"), report.text());
    loadLinkPage();
}

void MainWindow::frStateGlobalReceiveHandler(FrStateCommandAnswer state)
{
    m_statusLabel->setText(tr("ККТ: %1").arg(modeName(state.mode())));
}

void MainWindow::frConnectionPasswordErrorHandler()
{
    m_statusLabel->setText(tr("ККТ: Неверный пароль!!!"));
}

void MainWindow::on_actionConnecting_triggered()
{
    on_actionDisconnecting_triggered();
    TessaroRoot::instance()->startConnection();
}

void MainWindow::on_actionDisconnecting_triggered()
{
    TessaroRoot::instance()->stopConnection();
    connectStatHandlere(false);
}

void MainWindow::on_actFindRegister_triggered()
{
    auto *dialog = new FrDiscoveryDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog has written the register's link; the link page shows it and the window connects to it.
    connect(dialog, &FrDiscoveryDialog::registerChosen, this, [this] {
        loadLinkPage();
        on_actionConnecting_triggered();
    });
    dialog->open();
}

void MainWindow::connectStatHandlere(bool connected)
{
    m_statusWidget->setConnected(connected);
    // Without a link the last mode read is no longer the register's mode.
    if (!connected)
        m_statusLabel->clear();
    // A link that came back by itself keeps the register's buffer: the task in flight is answered from it.
    FrCommandsController *controller = TessaroRoot::instance()->commandsController();
    if (connected && !controller->linkResumed())
        controller->sendClearBufferCommand();
}

void MainWindow::needShowFrRs232SettingsHandler()
{
    ui->mainTabs->setCurrentWidget(ui->tabServiceMod);
    ui->serviceModTabs->setCurrentWidget(ui->tabFrRs232Settings);
}

void MainWindow::on_actFirmwareTest_triggered()
{
    ScreenHostScope screens(TessaroRoot::instance());
    TestFirmvareDialog dialog;
    dialog.exec();
}

void MainWindow::sizeTraceDock()
{
    // The first time it opens the trace takes a third of the window; after that it keeps the user's size. Only when
    // the pages leave it no room for most of that (a very low window) does it open as a window of its own. The room
    // is reckoned from the minimum sizes, not from the dock's geometry, which the layout sets only later.
    const int wanted = height() / 3;
    const int room = height() - minimumSizeHint().height() + m_traceDock->minimumSizeHint().height();
    if (m_traceDock->isFloating() || room >= wanted * 2 / 3) {
        resizeDocks({m_traceDock}, {wanted}, Qt::Vertical);
        return;
    }
    m_traceDock->setFloating(true);
    m_traceDock->resize(width() * 4 / 5, wanted);
    m_traceDock->move(mapToGlobal(QPoint(width() / 10, height() - wanted - height() / 10)));
}

bool MainWindow::writeSupportBundle(const QString &fileName, QString *error) const
{
    SupportBundle bundle;
    bundle.setProgramVersion(TessaroRoot::applicationVersion(), TessaroRoot::buildDateTime());
    bundle.setTrace(TessaroRoot::instance()->traceModel()->exportJsonLines());
    const ServiceFrStateWidget *state = ui->wgtServiceFrState;
    bundle.setRegisterState(state->stateRows(), state->readTime());
    bundle.setRegisterVersions(state->versionRows());
    return bundle.write(fileName, error);
}

void MainWindow::on_actSupportBundle_triggered()
{
    const QString name = QStringLiteral("tessaro-support-%1.zip")
                             .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss")));
    const QString fileName =
        UserPrompts::instance().saveFileName(this, tr("Сохранить данные для поддержки"), name, tr("Архив zip (*.zip)"));
    if (fileName.isEmpty())
        return;
    QString error;
    if (writeSupportBundle(fileName, &error))
        UserPrompts::instance().information(this, tr("Инфо"), tr("Данные для поддержки сохранены в %1").arg(fileName));
    else
        UserPrompts::instance().warning(this, tr("Внимание"),
                                        tr("Не удалось сохранить данные для поддержки в %1: %2").arg(fileName, error));
}

void MainWindow::on_actAbout_triggered()
{
    UserPrompts::instance().information(
        this, tr("О программе"), QStringLiteral("%1 %2-002").arg(windowTitle(), TessaroRoot::applicationVersion()));
}

void MainWindow::on_mainTabs_currentChanged(int index)
{
    QWidget *page = ui->mainTabs->widget(index);
    if (!TessaroRoot::instance()->commandsController()->isConnected())
        return;
    if (page == ui->tabFn && m_registration)
        m_registration->on_pbRefresh_clicked();
    else if (page == ui->tabReportMode && m_reportMode)
        m_reportMode->refreshUnsentDocuments();
}

bool MainWindow::clickPageButton(const QStringList &names)
{
    QWidget *page = ui->mainTabs->currentWidget();
    for (const QString &name : names) {
        for (QPushButton *button : page->findChildren<QPushButton *>(name)) {
            if (button->isVisibleTo(page) && button->isEnabled()) {
                button->click();
                return true;
            }
        }
    }
    return false;
}

void MainWindow::on_actRefreshPage_triggered()
{
    if (ui->mainTabs->currentWidget() == ui->tabReportMode) {
        m_reportMode->refreshUnsentDocuments();
        return;
    }
    // The programming, registration and service pages' "Обновить", the state page's request, the cash totals.
    clickPageButton({QStringLiteral("pbRefresh"), QStringLiteral("pbServiceModeReload"), QStringLiteral("pbGetState"),
                     QStringLiteral("pbKKTMoneyRequest")});
}

void MainWindow::on_actWritePage_triggered()
{
    clickPageButton({QStringLiteral("pbSend"), QStringLiteral("pbServiceModSave")});
}
