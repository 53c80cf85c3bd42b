#ifndef PROGRAMMINGMODETABSWIDGET_H
#define PROGRAMMINGMODETABSWIDGET_H

#include "waitcommandwidget.h"

#include <QList>
#include <QPointer>
#include <QSet>

namespace Ui {
class ProgrammingModeTabsWidget;
}

class CachierEditorWidget;
class DiscountAddEditorWidget;
class ProgrammingCommonEditorWidget;
class SectionsEditorWidget;

// The programming page: tabs with the editors of the settings the register takes only in programming mode.
// "Обновить" and "Записать" bring the register into programming mode and then tell the editor on the
// current page to load its values or to write its changes.
class ProgrammingModeTabsWidget : public WaitCommandWidget
{
    Q_OBJECT

public:
    // What to do once the register is in programming mode.
    enum PendingAction { NoAction = 0, RefreshAction = 1, SaveAction = 2 };

    explicit ProgrammingModeTabsWidget(QWidget *parent = nullptr);
    ~ProgrammingModeTabsWidget() override;

    int pendingAction() const { return m_pendingAction; }
    CachierEditorWidget *cachierEditor() const;
    SectionsEditorWidget *sectionsEditor() const;
    ProgrammingCommonEditorWidget *commonEditor() const;
    DiscountAddEditorWidget *discountEditor() const;

public slots:
    void frCommandAnswerHandler(quint8 cmd, quint8 tid, QByteArray ba) override;
    void sendFrStateRequest();
    void on_pbSend_clicked();
    void on_pbRefresh_clicked();
    void setTabWidgetsEnable(bool enable);

protected:
    void showEvent(QShowEvent *event) override;
    void frCommandErrorHandler(quint8 cmdCode, quint8 tid, QByteArray ba) override;
    void frModeChanged(quint8 mode, bool failed, quint8 code) override;

private slots:
    void on_tabWidget_currentChanged(int index);

private:
    void startAction(PendingAction action);
    // Hooks an editor's end-of-read and end-of-write signals to the page's read time and save message.
    template<class Editor> void followEditor(Editor *editor, QWidget *page);
    void showWritten();
    // A page shown for the first time since the link came up reads its values, as "Обновить" would.
    void readShownPage();

    Ui::ProgrammingModeTabsWidget *ui;
    QList<QPointer<QWidget>> m_enableList;
    int m_pendingAction = NoAction;
    // Pages read (or being read) since the link came up.
    QSet<QWidget *> m_readPages;
};

#endif // PROGRAMMINGMODETABSWIDGET_H
