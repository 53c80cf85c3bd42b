/*
 * Hosts the programming tab pages and performs the mode change that every read or save needs. A
 * button, a tab switch or a connection records the pending action and asks the base class for
 * programming mode. frModeChanged then calls refresh() or save() on the editor of the current tab.
 * Each page is read automatically once per connection when shown; m_readPages tracks this, and the
 * read only starts while no action is pending and no editor is busy. Editors report back through
 * valuesRead and valuesWritten, which mark the read-time label, trigger a read of the page now
 * shown, and show one common confirmation.
 */
#include "programmingmodetabswidget.h"
#include "ui_programmingmodetabswidget.h"

#include "src/core/logcategories.h"
#include "src/protocol/frcommands.h"
#include "src/protocol/frcommandscontroller.h"
#include "src/protocol/frprotocol.h"
#include "src/ui/userprompts.h"
#include "src/widgets/cachiereditorwidget.h"
#include "src/widgets/discountaddeditorwidget.h"
#include "src/widgets/programmingcommoneditorwidget.h"
#include "src/widgets/readtimelabel.h"
#include "src/widgets/screenhost.h"
#include "src/widgets/sectionseditorwidget.h"

ProgrammingModeTabsWidget::ProgrammingModeTabsWidget(QWidget *parent)
    : WaitCommandWidget(parent)
    , ui(new Ui::ProgrammingModeTabsWidget)
{
    ui->setupUi(this);
    ui->tabWidget->setCurrentIndex(0);
    // The editors in this list stay disabled until a refresh reaches programming mode.
    m_enableList = {ui->wgtCashmanEditor, ui->wgtSectionsEditor, ui->wgtProgrammingCommonEditor};
    setTabWidgetsEnable(false);
    followEditor(ui->wgtProgrammingCommonEditor, ui->tabProgrammingCommonEditor);
    followEditor(ui->wgtCashmanEditor, ui->tabCashmansBox);
    followEditor(ui->wgtSectionsEditor, ui->tabSectionsEditor);
    followEditor(ui->wgtDiscountAddEditor, ui->tabDiscountAdd);
    // "Set from this computer" goes through the same path as the send button, including its
    // saveError check.
    connect(ui->wgtProgrammingCommonEditor, &ProgrammingCommonEditorWidget::writeRequested, this,
            &ProgrammingModeTabsWidget::on_pbSend_clicked);
    ui->lbReadTime->showPage(ui->tabWidget->currentWidget());
    // A connection change forgets which pages were read, so every page is read again on the new
    // connection, starting with the shown one.
    connect(controller(), &FrCommandsController::connectState, this, [this](bool connected) {
        m_readPages.clear();
        if (connected)
            readShownPage();
    });
}

void ProgrammingModeTabsWidget::showEvent(QShowEvent *event)
{
    WaitCommandWidget::showEvent(event);
    readShownPage();
}

void ProgrammingModeTabsWidget::readShownPage()
{
    QWidget *page = ui->tabWidget->currentWidget();
    // Only a visible page on a connected register that has not yet been read on this connection is
    // read.
    if (!isVisible() || !controller()->isConnected() || m_readPages.contains(page))
        return;
    // The mode change of a new read would empty the register's buffer under a read or write still going on.
    if (m_pendingAction != NoAction || isModeChangePending() || ui->wgtProgrammingCommonEditor->isBusy() ||
        ui->wgtCashmanEditor->isBusy() || ui->wgtSectionsEditor->isBusy() || ui->wgtDiscountAddEditor->isBusy())
        return;
    on_pbRefresh_clicked();
}

template<class Editor> void ProgrammingModeTabsWidget::followEditor(Editor *editor, QWidget *page)
{
    connect(editor, &Editor::valuesRead, this, [this, page] { ui->lbReadTime->markRead(page); });
    // A page shown while another one was being read gets its turn once that read has ended.
    connect(editor, &Editor::valuesRead, this, &ProgrammingModeTabsWidget::readShownPage, Qt::QueuedConnection);
    connect(editor, &Editor::valuesWritten, this, &ProgrammingModeTabsWidget::showWritten);
}

// Every page of the program confirms a completed save the same way.
void ProgrammingModeTabsWidget::showWritten()
{
    host()->prompts().information(this, tr("Инфо"), tr("Настройки сохранены"));
}

void ProgrammingModeTabsWidget::on_tabWidget_currentChanged(int index)
{
    ui->lbReadTime->showPage(ui->tabWidget->widget(index));
    readShownPage();
}

ProgrammingModeTabsWidget::~ProgrammingModeTabsWidget()
{
    delete ui;
}

CachierEditorWidget *ProgrammingModeTabsWidget::cachierEditor() const
{
    return ui->wgtCashmanEditor;
}

SectionsEditorWidget *ProgrammingModeTabsWidget::sectionsEditor() const
{
    return ui->wgtSectionsEditor;
}

ProgrammingCommonEditorWidget *ProgrammingModeTabsWidget::commonEditor() const
{
    return ui->wgtProgrammingCommonEditor;
}

DiscountAddEditorWidget *ProgrammingModeTabsWidget::discountEditor() const
{
    return ui->wgtDiscountAddEditor;
}

void ProgrammingModeTabsWidget::setTabWidgetsEnable(bool enable)
{
    // QPointer entries skip any editor that has already been destroyed.
    for (const QPointer<QWidget> &widget : qAsConst(m_enableList)) {
        if (widget)
            widget->setEnabled(enable);
    }
}

void ProgrammingModeTabsWidget::on_pbRefresh_clicked()
{
    // The page counts as read as soon as the read is requested, so a later tab switch or show
    // event does not start it again.
    m_readPages.insert(ui->tabWidget->currentWidget());
    setTabWidgetsEnable(false);
    startAction(RefreshAction);
}

void ProgrammingModeTabsWidget::on_pbSend_clicked()
{
    // Values the register cannot take are refused before the mode change, so nothing at all goes out.
    if (ui->tabWidget->currentWidget() == ui->tabProgrammingCommonEditor) {
        const QString error = ui->wgtProgrammingCommonEditor->saveError();
        if (!error.isEmpty()) {
            host()->prompts().warning(this, tr("Внимание"), error);
            return;
        }
    }
    startAction(SaveAction);
}

void ProgrammingModeTabsWidget::startAction(PendingAction action)
{
    m_pendingAction = action;
    host()->showWaitMessage(tr("Setting fr to programming mode"));
    // A save asks for the password to be proved; a refresh enters the mode only as needed.
    changeFrMode(FrProtocol::Mode::programming,
                 action == SaveAction ? FrModeSwitcher::Entry::ProvePassword : FrModeSwitcher::Entry::AsNeeded);
    // The user declined to connect: nothing is pending any more.
    if (!isModeChangePending())
        m_pendingAction = NoAction;
}

void ProgrammingModeTabsWidget::frModeChanged(quint8 mode, bool failed, quint8 code)
{
    WaitCommandWidget::frModeChanged(mode, failed, code);
    host()->hideWaitMessage();
    // A switch to any other mode only closes the wait message.
    if (mode != FrProtocol::Mode::programming)
        return;
    // An action runs once: a later switch to programming mode made elsewhere must not repeat it.
    const int action = m_pendingAction;
    m_pendingAction = NoAction;
    if (failed) {
        host()->prompts().warning(this, tr("Warning"), tr("Error setting programming mode."));
        return;
    }
    if (action == NoAction)
        return;
    QWidget *page = ui->tabWidget->currentWidget();
    // Only a refresh enables the pages; a save leaves them as they are.
    if (action == RefreshAction)
        setTabWidgetsEnable(true);
    // The tab shown when the mode change ends decides which editor acts.
    if (page == ui->tabCashmansBox) {
        action == RefreshAction ? ui->wgtCashmanEditor->refresh() : ui->wgtCashmanEditor->save();
    } else if (page == ui->tabSectionsEditor) {
        action == RefreshAction ? ui->wgtSectionsEditor->refresh() : ui->wgtSectionsEditor->save();
    } else if (page == ui->tabProgrammingCommonEditor) {
        action == RefreshAction ? ui->wgtProgrammingCommonEditor->refresh() : ui->wgtProgrammingCommonEditor->save();
    } else if (page == ui->tabDiscountAdd) {
        action == RefreshAction ? ui->wgtDiscountAddEditor->refresh() : ui->wgtDiscountAddEditor->save();
    }
}

void ProgrammingModeTabsWidget::sendFrStateRequest()
{
    host()->showWaitMessage(tr("Wait fr state"));
    // The tid is registered with the state command code so that the answer handler can end the
    // wait.
    addWaitTid(controller()->sendGetFrStateCommand(false), FrCommands::state().cmdCode);
}

void ProgrammingModeTabsWidget::frCommandAnswerHandler(quint8 cmd, quint8, QByteArray)
{
    // The state itself goes to every listener of the controller (which is why it is the controller's own state
    // request, not a step of an operation); here only the wait ends.
    if (cmd == FrCommands::state().cmdCode)
        host()->hideWaitMessage();
}

void ProgrammingModeTabsWidget::frCommandErrorHandler(quint8 cmdCode, quint8 tid, QByteArray ba)
{
    // An error answer ends the wait in the same way as a normal answer.
    frCommandAnswerHandler(cmdCode, tid, ba);
}
