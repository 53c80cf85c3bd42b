/*
 * Drives the programming-mode tabs against a simulated register and checks what each page shows,
 * what it sends and which prompts it raises. Each test connects the shared root to its own
 * RegisterSimulator and builds the tabs either alone or inside a MainWindow. It presses buttons
 * through a ProgrammingPage, whose predicate decides when the started action is over, then reads
 * the prompts gathered by ScriptedPrompts and the commands counted by SentTasks. State lives in
 * the root across tests, so cleanup detaches the window, stops the link and restores the password
 * after every test.
 */
#include "src/app/mainwindow.h"
#include "src/app/waitmessagewidget.h"
#include "src/core/frportsettings.h"
#include "src/core/intervals.h"
#include "src/protocol/franswers.h"
#include "src/widgets/cachiereditorwidget.h"
#include "src/widgets/discountaddeditorwidget.h"
#include "src/widgets/programmingcommoneditorwidget.h"
#include "src/widgets/sectionseditorwidget.h"
#include "tests/support/programmingfixture.h"
#include "tests/support/registersimulator.h"
#include "tests/support/scriptedprompts.h"
#include "tests/support/shellfixture.h"
#include "tests/support/simconnect.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <memory>

namespace {
// Looked up by object name on each call, so the tests depend on the common editor keeping a child
// called "dateTimeEdit".
QDateTimeEdit *dateTimeEdit(ProgrammingModeTabsWidget &tabs)
{
    return tabs.commonEditor()->findChild<QDateTimeEdit *>(QStringLiteral("dateTimeEdit"));
}

// The zone list whose texts, item data and current entry the tests compare; found afresh on each
// call like the date field.
QComboBox *timezones(ProgrammingModeTabsWidget &tabs)
{
    return tabs.commonEditor()->findChild<QComboBox *>(QStringLiteral("cbTimezones"));
}

// The label belongs to the tabs, not to one page, and its text follows the page shown: a page not
// read yet leaves it empty, which the tests use as the sign that a read finished.
QString readTime(ProgrammingModeTabsWidget &tabs)
{
    return tabs.findChild<QLabel *>(QStringLiteral("lbReadTime"))->text();
}

// The single prompt a successful save shows; tests compare prompts.shownTexts() to it whole, so
// any extra prompt fails the comparison.
const QStringList written{QStringLiteral("Инфо: Настройки сохранены")};
} // namespace

// One root and one screen host serve the whole run, while each test builds its simulator, prompts
// and widgets on its own stack, so they are gone before cleanup stops the connection.
class TestProgrammingModeTabsWidget : public QObject
{
    Q_OBJECT

    TessaroRoot *m_root = nullptr;
    // The pages built on their own take the root as their host, as those of the main window do.
    std::unique_ptr<ScreenHostScope> m_screens;
    // Every command that the tests send or count goes through this controller of the shared root.
    FrCommandsController *controller() const { return m_root->commandsController(); }

    // The register's state, read directly.
    QByteArray ask(quint8 cmd)
    {
        QByteArray answer;
        // The tid of the sent task is what ties an asynchronous answer to this request; answers
        // carrying other tids are ignored by the lambda.
        const quint8 tid = controller()->sendFrCommand(cmd, QByteArray()).tid;
        // The lambda captures answer and tid by reference; it is disconnected before return, so it
        // never outlives them.
        auto c = connect(controller(), &FrCommandsController::assyncAnswer, this, [&](quint8 t, QByteArray ba) {
            if (t == tid)
                answer = ba;
        });
        // Waits up to 10 s for a non-empty answer; on timeout only a warning is printed and the
        // empty array is returned to the caller.
        if (!QTest::qWaitFor([&] { return !answer.isEmpty(); }, 10000))
            qWarning("no answer to command %x", cmd);
        disconnect(c);
        return answer;
    }

    // Predicate for page.press: the common editor's read or write is over once it is no longer
    // busy.
    static bool commonDone(ProgrammingModeTabsWidget &tabs) { return !tabs.commonEditor()->isBusy(); }

private slots:
    void initTestCase()
    {
        // The screen host scope is built on the root, so it is created after it here and reset
        // before the root is deleted in cleanupTestCase.
        m_root = createTestRoot();
        m_screens = std::make_unique<ScreenHostScope>(m_root);
        // Set once, before any test, so every test runs with the same interval scale.
        Intervals::setScale(0.1);
    }

    void cleanupTestCase()
    {
        // Released first, because it was built on the root deleted on the next line.
        m_screens.reset();
        delete m_root;
    }

    void cleanup()
    {
        // A test's MainWindow lives on that test's stack and is already destroyed here, so the
        // root must not keep pointing at it.
        m_root->setMainWindow(nullptr);
        // Each test connects to its own simulator, so the link is stopped before the next test
        // connects afresh.
        m_root->stopConnection();
        // wrongModePasswordEndsTheAction sets "12"; restoring "58" here also covers a failure that
        // returns before the test restores it.
        FrPortSettings().setConnectionPassword(QStringLiteral("58"));
    }

    // No connection at all: only the discount page starts enabled, the others wait for a read, the
    // read time is empty and no prompt appears.
    void pagesAndStartingState()
    {
        ScriptedPrompts prompts;
        ProgrammingModeTabsWidget tabs;
        ProgrammingPage page(tabs);
        QTabWidget *tabWidget = page.tabWidget();
        QStringList titles;
        for (int i = 0; i < tabWidget->count(); ++i)
            titles << tabWidget->tabText(i);
        // Cashiers and their passwords are the first thing set up on a new register: their page is offered.
        QCOMPARE(titles, QStringList({"Общие", "Кассиры", "Отделы", "Скидки/Наценки"}));
        QCOMPARE(tabWidget->currentIndex(), 0);
        // The cashier editor sits inside the second tab, while the tabs open on the first.
        QCOMPARE(tabWidget->indexOf(tabs.cachierEditor()->parentWidget()), 1);
        QVERIFY(!tabs.cachierEditor()->isEnabled());
        QCOMPARE(readTime(tabs), QString());
        QVERIFY(!tabs.sectionsEditor()->isEnabled());
        QVERIFY(!tabs.commonEditor()->isEnabled());
        QVERIFY(tabs.discountEditor()->isEnabled());
        QCOMPARE(timezones(tabs)->count(), 11);
        QCOMPARE(timezones(tabs)->itemText(2), QStringLiteral("Самарское время \tMSK+1 (UTC+4)"));
        // Item data is not the position in the list: the eleventh entry carries 12.
        QCOMPARE(timezones(tabs)->itemData(10).toInt(), 12);
        QVERIFY(!tabs.commonEditor()->isTimeZoneChanged());
        QVERIFY(prompts.shown.isEmpty());
    }

    void refreshShowsTheRegisterClockAndZone()
    {
        // The simulator starts with timeZone 7, so after the read the combo must show the UTC+7
        // entry.
        RegisterSimulator sim({}, R"({"timeZone": 7})");
        QVERIFY(connectToSimulator(m_root, sim));
        ScriptedPrompts prompts;
        MainWindow window(m_root->sessionManager());
        m_root->setMainWindow(&window);
        ProgrammingModeTabsWidget &tabs = *window.findChild<ProgrammingModeTabsWidget *>();
        ProgrammingPage page(tabs);
        // Taken before the refresh: the simulated register runs on the computer's clock, so the
        // field must land within a minute of this.
        const QDateTime before = QDateTime::currentDateTime();
        QVERIFY(page.press("pbRefresh", [&] { return commonDone(tabs); }));
        QVERIFY2(prompts.shown.isEmpty(), qPrintable(prompts.shownTexts().join('\n')));
        QVERIFY(qAbs(dateTimeEdit(tabs)->dateTime().secsTo(before)) < 60);
        QCOMPARE(timezones(tabs)->currentText(), QStringLiteral("Красноярское время MSK+4 (UTC+7)"));
        // Values just read are not edits: none of the three changed flags may be set.
        QVERIFY(!tabs.commonEditor()->isDateChanged());
        QVERIFY(!tabs.commonEditor()->isTimeChanged());
        QVERIFY(!tabs.commonEditor()->isTimeZoneChanged());
        QVERIFY(tabs.commonEditor()->isEnabled());
        QVERIFY(tabs.sectionsEditor()->isEnabled());
        // Read straight from the register with 0x3F, not through the widgets: the refresh leaves
        // it in mode 4.
        QCOMPARE(FrStateInfo(ask(0x3F)).mode(), quint8(4));
        // The wait message shown during the action must be gone once it ends.
        QVERIFY(!window.waitMessage());
        // Each page tells when its values were read; a page not read yet says nothing.
        QVERIFY2(readTime(tabs).startsWith(QStringLiteral("Прочитано из ККТ: ")), qPrintable(readTime(tabs)));
        page.showPage("tabSectionsEditor");
        QCOMPARE(readTime(tabs), QString());
        page.showPage("tabProgrammingCommonEditor");
        QVERIFY(!readTime(tabs).isEmpty());
    }

    // Each page reads its values the first time it is shown while the link is up, as "Обновить" would; a page
    // shown again keeps what it read.
    void pagesReadWhenFirstShown()
    {
        RegisterSimulator sim({}, R"({"timeZone": 7})");
        QVERIFY(connectToSimulator(m_root, sim));
        ScriptedPrompts prompts;
        MainWindow window(m_root->sessionManager());
        m_root->setMainWindow(&window);
        // Shown, so that switching the main tabs below really makes the programming page visible
        // and starts its first read.
        window.show();
        ProgrammingModeTabsWidget &tabs = *window.findChild<ProgrammingModeTabsWidget *>();
        ProgrammingPage page(tabs);
        // All three conditions are needed: a first read may change mode, start a pending action
        // and keep the common editor busy, in any overlap.
        auto idle = [&] {
            return !tabs.isModeChangePending() && tabs.pendingAction() == 0 && commonDone(tabs);
        };
        // Counting starts here, so nothing sent while connecting is counted.
        SentTasks sent(controller());
        auto *mainTabs = window.findChild<QTabWidget *>(QStringLiteral("mainTabs"));
        mainTabs->setCurrentWidget(window.findChild<QWidget *>(QStringLiteral("tabProgrammingMode")));
        QVERIFY(QTest::qWaitFor([&] { return !readTime(tabs).isEmpty() && idle(); }, 20000));
        QCOMPARE(timezones(tabs)->currentText(), QStringLiteral("Красноярское время MSK+4 (UTC+7)"));
        QVERIFY(tabs.commonEditor()->isEnabled());
        // Exactly one 0xD2 is sent on the first show.
        QCOMPARE(sent.count(0xD2), 1);

        page.showPage("tabSectionsEditor");
        // The sections page reads on its own first show, independently of the common page read
        // before it.
        QVERIFY(QTest::qWaitFor([&] { return !readTime(tabs).isEmpty() && !tabs.sectionsEditor()->isBusy(); }, 20000));
        QCOMPARE(sent.count(0x46), 32);

        page.showPage("tabProgrammingCommonEditor");
        // Leaving the programming tab and coming back must not read again: after a 200 ms wait the
        // 0xD2 count is still 1.
        mainTabs->setCurrentWidget(window.findChild<QWidget *>(QStringLiteral("tabCashMode")));
        mainTabs->setCurrentWidget(window.findChild<QWidget *>(QStringLiteral("tabProgrammingMode")));
        QTest::qWait(200);
        QCOMPARE(sent.count(0xD2), 1);
        QVERIFY2(prompts.shown.isEmpty(), qPrintable(prompts.shownTexts().join('\n')));
    }

    // The cashier page works through the page's own buttons: all 17 rows read, an edited one written, and
    // the write confirmed like every other save.
    void cashierPageReadsAndWrites()
    {
        RegisterSimulator sim;
        QVERIFY(connectToSimulator(m_root, sim));
        ScriptedPrompts prompts;
        ProgrammingModeTabsWidget tabs;
        ProgrammingPage page(tabs);
        page.showPage("tabCashmansBox");
        CachierEditorWidget *editor = tabs.cachierEditor();
        SentTasks sent(controller());
        QVERIFY(page.press("pbRefresh", [&] { return !editor->isBusy(); }));
        QVERIFY2(prompts.shown.isEmpty(), qPrintable(prompts.shownTexts().join('\n')));
        // Twice as many 0x46 requests as the 17 records that the editor ends up holding.
        QCOMPARE(sent.count(0x46), 34);
        QCOMPARE(editor->records().size(), 17);
        QVERIFY(editor->isEnabled());
        QVERIFY(!readTime(tabs).isEmpty());

        auto *view = editor->findChild<QTableView *>(QStringLiteral("tvCashmanList"));
        const QModelIndex third = view->model()->index(2, 1);
        view->setCurrentIndex(third);
        // The view's clicked signal is invoked by hand with the index set just before, so the
        // editor reacts as to a mouse click on the third row.
        QMetaObject::invokeMethod(view, "clicked", Q_ARG(QModelIndex, third));
        editor->findChild<QLineEdit *>(QStringLiteral("leCachmanName"))->setText(QStringLiteral("Сидорова"));
        editor->findChild<QLineEdit *>(QStringLiteral("leCashmanPassword"))->setText(QStringLiteral("33"));
        // Saving in the editor only changes its rows; no cell is written until pbSend is pressed.
        editor->findChild<QPushButton *>(QStringLiteral("pbCashmanSave"))->click();
        // Cleared after the local save, so the cell writes checked below are only those of pbSend.
        sent.clear();
        QVERIFY(page.press("pbSend", [&] { return !editor->isBusy(); }));
        QCOMPARE(prompts.shownTexts(), written);
        // Only the first two cell writes are compared, keys and values, in the order the editor
        // sends them.
        QCOMPARE(sent.cellWrites().mid(0, 2), QStringList({"3.3.1=0033", "3.3.2=91a8a4aee0aea2a0"}));
        // A confirmed write leaves no row marked as edited.
        QVERIFY(editor->editedRows().isEmpty());
    }

    // "Установить время с компьютера" writes the computer's clock (the simulated register runs on the same
    // one), whatever the register held before.
    void clockSetFromTheComputer()
    {
        RegisterSimulator sim;
        QVERIFY(connectToSimulator(m_root, sim));
        ScriptedPrompts prompts;
        ProgrammingModeTabsWidget tabs;
        ProgrammingPage page(tabs);
        QVERIFY(page.press("pbRefresh", [&] { return commonDone(tabs); }));
        // First moves the register's clock to 2031 through an ordinary send, so the button must
        // overwrite a date far from both clocks.
        dateTimeEdit(tabs)->setDateTime(QDateTime(QDate(2031, 5, 17), QTime(10, 20, 30)));
        QVERIFY(page.press("pbSend", [&] { return commonDone(tabs); }));
        QCOMPARE(FrStateInfo(ask(0x3F)).dateTime().date().year(), 2031);
        prompts.shown.clear();

        // The computer's clock as the button reads it: fixed, so the test does not depend on the time of day.
        const QDateTime computerNow(QDate(2030, 1, 2), QTime(3, 4, 5));
        // The button now reads this function instead of the real clock; it returns computerNow on
        // every call.
        tabs.commonEditor()->setComputerClock([computerNow] { return computerNow; });
        SentTasks sent(controller());
        QVERIFY(page.press("pbSetComputerTime", [&] { return commonDone(tabs); }));
        QCOMPARE(prompts.shownTexts(), written);
        // One 0x64 and one 0x4B, each sent once by a single press.
        QCOMPARE(sent.count(0x64), 1);
        QCOMPARE(sent.count(0x4B), 1);
        // The register's clock runs on from what was written.
        const qint64 ran = computerNow.secsTo(FrStateInfo(ask(0x3F)).dateTime());
        QVERIFY2(ran >= 0 && ran < 60, qPrintable(QString::number(ran)));
        QVERIFY(!tabs.commonEditor()->isDateChanged());
        QVERIFY(!tabs.commonEditor()->isTimeChanged());
    }

    void zoneChangeIsWrittenAlone()
    {
        RegisterSimulator sim;
        QVERIFY(connectToSimulator(m_root, sim));
        ScriptedPrompts prompts;
        ProgrammingModeTabsWidget tabs;
        ProgrammingPage page(tabs);

        // Nothing changed: the mode is switched, then the editor says there is nothing to send.
        SentTasks sent(controller());
        // Even with no edits the press switches mode first, which is why one 0x56 is counted while
        // no write command is.
        QVERIFY(page.press("pbSend", [&] { return commonDone(tabs); }));
        QCOMPARE(prompts.shownTexts(), QStringList({"Внимание: Нет измененных данных для отправки ККТ"}));
        QCOMPARE(sent.count(0x56), 1);
        QCOMPARE(sent.count(0xD1) + sent.count(0x64) + sent.count(0x4B), 0);

        prompts.shown.clear();
        // Only the zone changes; date and time are left as the editor holds them.
        timezones(tabs)->setCurrentIndex(timezones(tabs)->findText(QStringLiteral("Омское время MSK+3 (UTC+6)")));
        sent.clear();
        QVERIFY(page.press("pbSend", [&] { return commonDone(tabs); }));
        QCOMPARE(prompts.shownTexts(), written);
        // A changed zone alone sends only 0xD1, and neither 0x64 nor 0x4B.
        QCOMPARE(sent.count(0xD1), 1);
        QCOMPARE(sent.count(0x64) + sent.count(0x4B), 0);
        QVERIFY(!tabs.commonEditor()->isTimeZoneChanged());
        // Reading the zone back with 0xD2 checks that the register took the new zone, not only
        // that a command went out.
        QCOMPARE(ask(0xD2), QByteArray("\x55\x00\x00\x06", 4));
    }

    void refusedDateIsReportedAndTheTimeStillWritten()
    {
        // The simulator refuses 0x64 with code 0x02, so the date write fails while the 0x4B write
        // still goes through.
        RegisterSimulator sim({QStringLiteral("--refuse"), QStringLiteral("0x64=0x02")});
        QVERIFY(connectToSimulator(m_root, sim));
        ScriptedPrompts prompts;
        MainWindow window(m_root->sessionManager());
        m_root->setMainWindow(&window);
        ProgrammingModeTabsWidget &tabs = *window.findChild<ProgrammingModeTabsWidget *>();
        ProgrammingPage page(tabs);
        QVERIFY(page.press("pbRefresh", [&] { return commonDone(tabs); }));
        const QDateTime target(QDate(2031, 5, 17), QTime(10, 20, 30));
        dateTimeEdit(tabs)->setDateTime(target);
        SentTasks sent(controller());
        QVERIFY(page.press("pbSend", [&] { return commonDone(tabs); }));
        // The prompt names the refused part and its code in decimal, then the code's text with the
        // code in hex.
        QCOMPARE(prompts.shownTexts(),
                 QStringList({"Внимание: Ошибка при сохранении: даты(2)\nНеизвестная ошибка ККТ (код 0x02)"}));
        // Keeps only 0x64 and 0x4B from everything sent, to check both were sent and in that order
        // despite the refusal of the first.
        QList<quint8> order;
        for (const SentTasks::Task &task : sent.tasks()) {
            if (task.cmd == 0x64 || task.cmd == 0x4B)
                order << task.cmd;
        }
        QCOMPARE(order, QList<quint8>({0x64, 0x4B}));
        // Both changed flags are cleared even though the date was refused.
        QVERIFY(!tabs.commonEditor()->isDateChanged());
        QVERIFY(!tabs.commonEditor()->isTimeChanged());
        QVERIFY(!window.waitMessage());
        // The hour set above reached the register through the time write alone.
        QCOMPARE(FrStateInfo(ask(0x3F)).dateTime().time().hour(), 10);
    }

    // "Set from this computer" with the shift open: the register refuses the date and the time; the message
    // gives its reason, and the field shows the register's clock again, not the computer's it did not take.
    void refusedClockKeepsTheRegistersTime()
    {
        // With the shift open the simulator refuses both the date and the time, as the expected
        // prompt below shows.
        RegisterSimulator sim({}, R"({"shiftOpen": true})");
        QVERIFY(connectToSimulator(m_root, sim));
        ScriptedPrompts prompts;
        ProgrammingModeTabsWidget tabs;
        ProgrammingPage page(tabs);
        QVERIFY(page.press("pbRefresh", [&] { return commonDone(tabs); }));
        const QDateTime computerNow(QDate(2030, 1, 2), QTime(3, 4, 5));
        tabs.commonEditor()->setComputerClock([computerNow] { return computerNow; });
        QVERIFY(page.press("pbSetComputerTime", [&] { return commonDone(tabs); }));
        QCOMPARE(prompts.shownTexts(), QStringList({"Внимание: Ошибка при сохранении: даты(156), времени(156)\n"
                                                    "Смена открыта, операция невозможна (0x9c)"}));
        const QDateTime shown = dateTimeEdit(tabs)->dateTime();
        const QDateTime held = FrStateInfo(ask(0x3F)).dateTime();
        // The field must be within a minute of what the register holds, and its date must differ
        // from the computer's that was refused.
        QVERIFY2(qAbs(shown.secsTo(held)) < 60, qPrintable(shown.toString() + " / " + held.toString()));
        QVERIFY(shown.date() != computerNow.date());
        QVERIFY(!tabs.commonEditor()->isDateChanged());
        QVERIFY(!tabs.commonEditor()->isTimeChanged());
    }

    void dateTheRegisterCannotHoldSendsNothing()
    {
        RegisterSimulator sim;
        QVERIFY(connectToSimulator(m_root, sim));
        ScriptedPrompts prompts;
        ProgrammingModeTabsWidget tabs;
        ProgrammingPage page(tabs);
        // A 2100 date is rejected in the editor before any command, so no refresh precedes it.
        dateTimeEdit(tabs)->setDate(QDate(2100, 1, 1));
        SentTasks sent(controller());
        // Clicked directly rather than through page.press, because no action is expected to start.
        tabs.findChild<QPushButton *>(QStringLiteral("pbSend"))->click();
        QCOMPARE(prompts.shown.size(), 1);
        QVERIFY2(prompts.shown.at(0).text.startsWith(QStringLiteral("Данные не отправлены в ККТ. Дата: ")),
                 qPrintable(prompts.shown.at(0).text));
        // The 200 ms wait gives any queued send a chance to appear before the check that nothing
        // was sent.
        QTest::qWait(200);
        QVERIFY(sent.tasks().isEmpty());
        QCOMPARE(tabs.pendingAction(), 0);
        // The date stays marked as changed, so the user's edit is kept after the refusal.
        QVERIFY(tabs.commonEditor()->isDateChanged());
    }

    void wrongModePasswordEndsTheAction()
    {
        RegisterSimulator sim;
        QVERIFY(connectToSimulator(m_root, sim));
        // With this password the switch to programming mode is refused, as the checks below
        // expect.
        FrPortSettings().setConnectionPassword(QStringLiteral("12"));
        ScriptedPrompts prompts;
        MainWindow window(m_root->sessionManager());
        m_root->setMainWindow(&window);
        ProgrammingModeTabsWidget &tabs = *window.findChild<ProgrammingModeTabsWidget *>();
        ProgrammingPage page(tabs);
        page.showPage("tabSectionsEditor");
        SentTasks sent(controller());
        // The predicate is always true, so the press does not wait on any editor state.
        QVERIFY(page.press("pbRefresh", [] { return true; }));
        const auto refusal = std::find_if(prompts.shown.begin(), prompts.shown.end(), [](const auto &shown) {
            return shown.text == QLatin1String("Error setting programming mode.");
        });
        QVERIFY2(refusal != prompts.shown.end(), qPrintable(prompts.shownTexts().join('\n')));
        QCOMPARE(refusal->title, QStringLiteral("Warning"));
        QCOMPARE(tabs.pendingAction(), 0);
        // The refused mode change ends the action before the sections read: no 0x46 is sent and
        // the page stays disabled.
        QCOMPARE(sent.count(0x46), 0);
        QVERIFY(!tabs.sectionsEditor()->isEnabled());
        QVERIFY(!window.waitMessage());

        // With the right password the next press works, and only once: a later switch to programming mode
        // by this page's own mode change does not start the refresh again.
        FrPortSettings().setConnectionPassword(QStringLiteral("58"));
        prompts.shown.clear();
        QVERIFY(page.press("pbRefresh", [&] { return !tabs.sectionsEditor()->isBusy(); }));
        QVERIFY2(prompts.shown.isEmpty(), qPrintable(prompts.shownTexts().join('\n')));
        QCOMPARE(sent.count(0x46), 32);
        // The page's own mode change, called directly; after it settles and 200 ms pass, the 0x46
        // count must still be 32.
        tabs.changeFrMode(4);
        QVERIFY(QTest::qWaitFor([&] { return !tabs.isModeChangePending(); }, 10000));
        QTest::qWait(200);
        QCOMPARE(sent.count(0x46), 32);
    }
};

// The tests build widgets, so the test main needs a full application object.
QTEST_MAIN(TestProgrammingModeTabsWidget)
#include "tst_programmingmodetabswidget.moc"
