/*
 * Drives the cashier editor page against a register simulator in programming mode. Each test
 * refreshes the table, edits rows through the form fields and the save button, then saves and
 * checks the cells written, the prompts shown and the rows read back. ScriptedPrompts records
 * message boxes and supplies their answers, and SentTasks records the tasks handed to the commands
 * controller. One TestScreenHost serves the whole run, and cleanup() drops its connection after
 * every test so the next one connects to a fresh simulator.
 */
#include "src/core/frportsettings.h"
#include "src/core/intervals.h"
#include "src/widgets/cachiereditorwidget.h"
#include "tests/support/programmingfixture.h"
#include "tests/support/registersimulator.h"
#include "tests/support/scriptedprompts.h"
#include "tests/support/simconnect.h"
#include "tests/support/testscreenhost.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

namespace {
// The register starts in programming mode: the cashier page is driven directly, as the tab container would
// after its mode change.
const QByteArray programming = R"({"mode": 4})";

// Looks up a widget by object name and aborts the run with its name if it is missing, so a renamed
// widget fails loudly instead of through a null pointer.
template<typename T> T *child(QWidget &widget, const char *name)
{
    T *found = widget.findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no child %s", name);
    return found;
}

void selectRow(CachierEditorWidget &editor, int row)
{
    auto *view = child<QTableView>(editor, "tvCashmanList");
    // setCurrentIndex() does not emit clicked(), so the signal is invoked by name to reach
    // whatever loads the row into the form.
    const QModelIndex index = view->model()->index(row, 1);
    view->setCurrentIndex(index);
    QMetaObject::invokeMethod(view, "clicked", Q_ARG(QModelIndex, index));
}

void fillAndApply(CachierEditorWidget &editor, int row, const QString &fio, const QString &password, int number = -1)
{
    selectRow(editor, row);
    child<QLineEdit>(editor, "leCachmanName")->setText(fio);
    child<QLineEdit>(editor, "leCashmanPassword")->setText(password);
    // A number of zero or less leaves the spin box as the row filled it; both the default -1 and
    // the data rows' 0 skip it.
    if (number > 0)
        child<QSpinBox>(editor, "sbCashmanNumber")->setValue(number);
    // The click applies the form to the selected row; the tests then find that row in
    // editedRows(), with nothing sent until save().
    child<QPushButton>(editor, "pbCashmanSave")->click();
}
} // namespace

class TestCachierEditorWidget : public QObject
{
    Q_OBJECT

    TestScreenHost *m_host = nullptr;
    FrCommandsController *controller() const { return m_host->commandsController(); }

    static bool refreshed(CachierEditorWidget &editor)
    {
        editor.refresh();
        // Returns false if the page is still busy after 20 s, so the calling QVERIFY fails instead
        // of the test hanging.
        return QTest::qWaitFor([&] { return !editor.isBusy(); }, 20000);
    }

private slots:
    void initTestCase()
    {
        m_host = new TestScreenHost;
        Intervals::setScale(0.1);
    }

    void cleanupTestCase() { delete m_host; }

    void cleanup() { m_host->stopConnection(); }

    void refreshReadsPasswordsAndNamesOnly()
    {
        RegisterSimulator sim({}, programming);
        QVERIFY(connectToSimulator(m_host, sim));
        ScriptedPrompts prompts;
        SentTasks sent(controller());
        CachierEditorWidget editor;
        editor.show();
        // Before any refresh, the empty-list label shows and the table is hidden; the reload
        // button and the INN field stay hidden throughout.
        QVERIFY(child<QLabel>(editor, "lbNoCashmans")->isVisible());
        QVERIFY(!child<QTableView>(editor, "tvCashmanList")->isVisible());
        QVERIFY(child<QPushButton>(editor, "pbTestReload")->isHidden());
        QVERIFY(child<QLineEdit>(editor, "leCashmanInn")->isHidden());

        QVERIFY(refreshed(editor));
        QVERIFY2(prompts.shown.isEmpty(), qPrintable(prompts.shownTexts().join('\n')));
        // 17 rows with two fields read each give the 34 reads; every one has four parameters, and
        // none asks for field 3.
        QCOMPARE(sent.count(0x46), 34);
        for (const SentTasks::Task &task : sent.tasks())
            QVERIFY2(task.params.size() == 4 && task.params.at(3) != 3, "the INN field is never read");

        const QList<CashmanRecord> records = editor.records();
        QCOMPARE(records.size(), 17);
        QCOMPARE(records.at(0).fio, QStringLiteral("Кассир 1"));
        QCOMPARE(records.at(0).password, QStringLiteral("1"));
        QCOMPARE(records.at(15).fio, QStringLiteral("Администратор"));
        QCOMPARE(records.at(16).password, QStringLiteral("30"));
        QVERIFY(!child<QLabel>(editor, "lbNoCashmans")->isVisible());
        QCOMPARE(editor.model()->rowCount(), 17);
        QCOMPARE(editor.model()->item(16, 2)->text(), QStringLiteral("Системный администратор"));
        // The number field offers 18, one past the 17 rows read.
        QCOMPARE(child<QSpinBox>(editor, "sbCashmanNumber")->value(), 18);
    }

    void savedRowsAreWrittenInEditOrderAndReadBack()
    {
        RegisterSimulator sim({}, programming);
        QVERIFY(connectToSimulator(m_host, sim));
        ScriptedPrompts prompts;
        LogCapture log;
        CachierEditorWidget editor;
        QVERIFY(refreshed(editor));
        fillAndApply(editor, 4, QStringLiteral("Петрова"), QStringLiteral("0012"));
        fillAndApply(editor, 1, QStringLiteral("Иванов"), QStringLiteral("731946"));
        // editedRows() keeps the order of editing, row 4 before row 1, not the order of the rows.
        QCOMPARE(editor.editedRows(), QList<int>({4, 1}));
        QVERIFY(child<QLabel>(editor, "lvEditDescription")->text().endsWith(QStringLiteral(": 2")));

        SentTasks sent(controller());
        editor.save();
        QVERIFY(QTest::qWaitFor([&] { return !editor.isBusy(); }, 20000));
        QVERIFY2(prompts.shown.isEmpty(), qPrintable(prompts.shownTexts().join('\n')));
        // Row 5 first; a two-digit password in two bytes, a six-digit one in three; no INN (it was never read).
        QCOMPARE(sent.cellWrites(),
                 QStringList({"3.5.1=0012", "3.5.2=8fa5e2e0aea2a0", "3.2.1=731946", "3.2.2=88a2a0adaea2"}));
        // A fully accepted save clears the edited set.
        QVERIFY(editor.editedRows().isEmpty());

        QVERIFY(refreshed(editor));
        // The password saved as "0012" reads back as "12", so leading zeros are not kept.
        QCOMPARE(editor.records().at(4).password, QStringLiteral("12"));
        QCOMPARE(editor.records().at(1).fio, QStringLiteral("Иванов"));
        QCOMPARE(editor.records().at(1).password, QStringLiteral("731946"));
        // The password went out and came back, but never into the log.
        QVERIFY(log.text().contains(QStringLiteral("PWD RECEIVED")));
        // Neither the plain digits nor their spaced byte form may reach the log, only the marker
        // line.
        QVERIFY(!log.text().contains(QStringLiteral("731946")));
        QVERIFY(!log.text().contains(QStringLiteral("73 19 46")));
    }

    void refusedCellKeepsItsRowEdited()
    {
        // The simulator refuses only the write of cell 3.2.2 under task 0x50, answering with code
        // 0x93.
        RegisterSimulator sim({QStringLiteral("--refuse"), QStringLiteral("0x50:3.2.2=0x93")}, programming);
        QVERIFY(connectToSimulator(m_host, sim));
        ScriptedPrompts prompts;
        CachierEditorWidget editor;
        QVERIFY(refreshed(editor));
        fillAndApply(editor, 1, QStringLiteral("Иванов"), QStringLiteral("11"));
        fillAndApply(editor, 2, QStringLiteral("Сидоров"), QStringLiteral("22"));
        editor.save();
        QVERIFY(QTest::qWaitFor([&] { return !editor.isBusy(); }, 20000));

        QCOMPARE(prompts.shown.size(), 1);
        QCOMPARE(prompts.shown.at(0).title, QStringLiteral("Внимание"));
        // The prompt names the failed cell by its 1-based row and field and quotes the refusal
        // code.
        QVERIFY(prompts.shown.at(0).text.startsWith(QStringLiteral("При сохранении кассиров произошла ошибка\n")));
        QVERIFY2(prompts.shown.at(0).text.contains(QStringLiteral("строка 2, ФИО")),
                 qPrintable(prompts.shown.at(0).text));
        QVERIFY(prompts.shown.at(0).text.contains(QStringLiteral("(0x93)")));
        // Row 3 was written whole; row 2 was not and is sent again by the next save.
        QCOMPARE(editor.editedRows(), QList<int>({1}));
        // The wait message is taken down even when the save ends in an error.
        QVERIFY(!m_host->isWaitMessageShown());
    }

    void unansweredCellsAreNamed()
    {
        // A read that never finishes holds the queue: the batch gives up after its rounds and names the rest.
        RegisterSimulator sim({QStringLiteral("--stall"), QStringLiteral("0x46:3.17.2")}, programming);
        QVERIFY(connectToSimulator(m_host, sim));
        ScriptedPrompts prompts;
        CachierEditorWidget editor;
        QVERIFY(refreshed(editor));
        QCOMPARE(prompts.shown.size(), 1);
        QCOMPARE(prompts.shown.at(0).text,
                 QStringLiteral("При чтении таблицы произошла ошибка. Не удалось прочитать 1 ячеек\n"
                                "строка 17, ФИО: нет ответа"));
        // The rows keep what did arrive.
        QCOMPARE(editor.records().at(16).password, QStringLiteral("30"));
        // The stalled name stays empty while the password of the same row, read separately,
        // arrives.
        QCOMPARE(editor.records().at(16).fio, QString());
        QCOMPARE(editor.records().at(15).fio, QStringLiteral("Администратор"));
    }

    void applyValidates_data()
    {
        QTest::addColumn<QString>("fio");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("message");
        QTest::newRow("no name") << ""
                                 << "5" << 0 << "Casahman fio can't be empty";
        QTest::newRow("zero password") << "Новый"
                                       << "0" << 0 << "Cashman password can't be empty";
        QTest::newRow("letters") << "Новый"
                                 << "abc" << 0 << "Cashman password can't be empty";
        QTest::newRow("name of another row") << "Кассир 2"
                                             << "5" << 0 << "Cashman with name 'Кассир 2' already exists";
        QTest::newRow("number of another row") << "Новый"
                                               << "5" << 2 << "Cashman with number '2' already exists";
        // The row's own name and number pass, because duplicates are checked only against the
        // other rows.
        QTest::newRow("own name and number") << "Кассир 1"
                                             << "5" << 1 << "";
    }

    void applyValidates()
    {
        QFETCH(QString, fio);
        QFETCH(QString, password);
        QFETCH(int, number);
        QFETCH(QString, message);
        RegisterSimulator sim({}, programming);
        QVERIFY(connectToSimulator(m_host, sim));
        ScriptedPrompts prompts;
        CachierEditorWidget editor;
        QVERIFY(refreshed(editor));
        fillAndApply(editor, 0, fio, password, number);
        // An empty message marks a row the form should accept.
        if (message.isEmpty()) {
            QVERIFY(prompts.shown.isEmpty());
            QCOMPARE(editor.editedRows(), QList<int>({0}));
            QCOMPARE(editor.records().at(0).password, password);
        } else {
            QCOMPARE(prompts.shown.size(), 1);
            QCOMPARE(prompts.shown.at(0).title, QStringLiteral("Warning"));
            QCOMPARE(prompts.shown.at(0).text, message);
            // A rejected apply marks no row edited and leaves the record unchanged.
            QVERIFY(editor.editedRows().isEmpty());
        }
    }

    void unsavedEditsAskBeforeRefresh()
    {
        RegisterSimulator sim({}, programming);
        QVERIFY(connectToSimulator(m_host, sim));
        ScriptedPrompts prompts;
        CachierEditorWidget editor;
        QVERIFY(refreshed(editor));
        fillAndApply(editor, 3, QStringLiteral("Орлов"), QStringLiteral("44"));

        SentTasks sent(controller());
        // Answering No to the lost-changes question cancels the refresh: the page does not turn
        // busy, nothing is sent and the edit stays.
        prompts.buttons.enqueue(QMessageBox::No);
        editor.refresh();
        QCOMPARE(prompts.shown.size(), 1);
        QCOMPARE(prompts.shown.at(0).text,
                 QStringLiteral("You have not saved 1 cashmans. All changes to be lost. Continue?"));
        QVERIFY(!editor.isBusy());
        QVERIFY(sent.tasks().isEmpty());
        QCOMPARE(editor.records().at(3).fio, QStringLiteral("Орлов"));

        // Nothing edited: the save says so and sends nothing.
        prompts.buttons.enqueue(QMessageBox::Yes);
        QVERIFY(refreshed(editor));
        QCOMPARE(editor.records().at(3).fio, QStringLiteral("Кассир 4"));
        sent.clear();
        editor.save();
        // With no row edited, save() only reports that there is nothing to send.
        QCOMPARE(prompts.shown.last().text, QStringLiteral("No changed cashmans for sending to KKT"));
        QVERIFY(sent.tasks().isEmpty());
    }
};

QTEST_MAIN(TestCachierEditorWidget)
#include "tst_cachiereditorwidget.moc"
