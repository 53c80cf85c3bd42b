#ifndef PROGRAMMINGFIXTURE_H
#define PROGRAMMINGFIXTURE_H

// Pieces shared by the tests of the programming page: the page driven as a user does, the tasks the
// controller sent with their parameters, and everything the program logged while a test ran.

#include "src/protocol/frcommandscontroller.h"
#include "src/widgets/programmingmodetabswidget.h"
#include "tests/support/logcapture.h"
#include "tests/support/sentadds.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QStringList>
#include <QTabWidget>
#include <QTest>

// Picks a tab, presses "Обновить" or "Записать", and waits until the register was switched and the editor
// on the page finished.

// Every Add the controller sent, once per task (resends folded): command code and parameter bytes.
class SentTasks
{
public:
    struct Task
    {
        quint8 cmd = 0;
        QByteArray params;
    };

    explicit SentTasks(FrCommandsController *controller)
        : m_spy(controller, &FrCommandsController::needSendCommand)
    {}

    QList<Task> tasks() const
    {
        QList<Task> out;
        for (const SentAdd &add : sentAdds(m_spy))
            out << Task{add.code, add.params};
        return out;
    }

    int count(quint8 cmd) const
    {
        int n = 0;
        for (const Task &task : tasks())
            n += task.cmd == cmd;
        return n;
    }

    // Table writes as "T.R.F=hex" in the order sent.
    QStringList cellWrites() const
    {
        QStringList out;
        for (const Task &task : tasks()) {
            if (task.cmd != 0x50 || task.params.size() < 4)
                continue;
            out << QStringLiteral("%1.%2.%3=%4")
                       .arg(quint8(task.params.at(0)))
                       .arg(quint8(task.params.at(2)))
                       .arg(quint8(task.params.at(3)))
                       .arg(QString::fromLatin1(task.params.mid(4).toHex()));
        }
        return out;
    }

    void clear() { m_spy.clear(); }

private:
    QSignalSpy m_spy;
};

class ProgrammingPage
{
public:
    explicit ProgrammingPage(ProgrammingModeTabsWidget &tabs)
        : m_tabs(tabs)
    {}

    QTabWidget *tabWidget() const { return m_tabs.findChild<QTabWidget *>(QStringLiteral("tabWidget")); }

    void showPage(const char *pageName)
    {
        tabWidget()->setCurrentWidget(m_tabs.findChild<QWidget *>(QLatin1String(pageName)));
    }

    // Presses the button and waits until the mode change and the editor's work are over.
    template<typename Done> bool press(const char *button, Done done, int timeoutMs = 20000)
    {
        m_tabs.findChild<QPushButton *>(QLatin1String(button))->click();
        return QTest::qWaitFor([&] { return !m_tabs.isModeChangePending() && m_tabs.pendingAction() == 0 && done(); },
                               timeoutMs);
    }

private:
    ProgrammingModeTabsWidget &m_tabs;
};

#endif // PROGRAMMINGFIXTURE_H
