/*
 * Exercises the sections editor against a register simulator: reading its 16 rows, editing them
 * through the record panel, writing the edits back, and validating names. Two cases run it inside
 * ProgrammingModeTabsWidget, where a ProgrammingPage shows the tab and presses buttons until a
 * condition holds, and SentTasks counts the table commands. The other cases build an editor alone
 * and call refresh. The helpers select a row by setting the table's current index and invoking its
 * clicked signal, which is what moves the record panel to that row, so apply always edits the row
 * selected just before.
 */
#include "src/core/intervals.h"
#include "src/widgets/sectionseditorwidget.h"
#include "tests/support/programmingfixture.h"
#include "tests/support/registersimulator.h"
#include "tests/support/scriptedprompts.h"
#include "tests/support/simconnect.h"
#include "tests/support/testscreenhost.h"

#include <QLineEdit>
#include <QSpinBox>
#include <QTableView>

namespace {
// Uses column 1 of the row. Both the current index and clicked are set, so the panel follows as it
// would after a real click.
void selectRow(SectionsEditorWidget &editor, int row)
{
    auto *view = editor.findChild<QTableView *>(QStringLiteral("tvSections"));
    const QModelIndex index = view->model()->index(row, 1);
    view->setCurrentIndex(index);
    QMetaObject::invokeMethod(view, "clicked", Q_ARG(QModelIndex, index));
}

// Fills the panel for one row and presses Apply, which either records the row as edited or shows a
// warning.
void apply(SectionsEditorWidget &editor, int row, const QString &name, int fiscalNumber)
{
    selectRow(editor, row);
    editor.findChild<QLineEdit *>(QStringLiteral("leSectionName"))->setText(name);
    editor.findChild<QSpinBox *>(QStringLiteral("sbFiscalNumber"))->setValue(fiscalNumber);
    editor.findChild<QPushButton *>(QStringLiteral("pbSectionApply"))->click();
}
} // namespace

class TestSectionsEditorWidget : public QObject
{
    Q_OBJECT

    TestScreenHost *m_host = nullptr;
    FrCommandsController *controller() const { return m_host->commandsController(); }

private slots:
    void initTestCase()
    {
        m_host = new TestScreenHost;
        // Set once for the run, before any case connects.
        Intervals::setScale(0.1);
    }

    void cleanupTestCase() { delete m_host; }

    // Only the connection is dropped, so every case starts by connecting to its own simulator.
    void cleanup() { m_host->stopConnection(); }

    void fiscalNumbersAreWrittenInTheirDigitsAndReadBack()
    {
        RegisterSimulator sim;
        QVERIFY(connectToSimulator(m_host, sim));
        ScriptedPrompts prompts;
        ProgrammingModeTabsWidget tabs;
        ProgrammingPage page(tabs);
        SectionsEditorWidget &editor = *tabs.sectionsEditor();
        page.showPage("tabSectionsEditor");
        SentTasks sent(controller());
        QVERIFY(page.press("pbRefresh", [&] { return !editor.isBusy(); }));
        QVERIFY2(prompts.shown.isEmpty(), qPrintable(prompts.shownTexts().join('\n')));
        // 32 reads for 16 rows, two per row, and the sixteenth row reads back its default name.
        QCOMPARE(sent.count(0x46), 32);
        QCOMPARE(editor.records().size(), 16);
        QCOMPARE(editor.records().at(15).name, QStringLiteral("Отдел 16"));
        QVERIFY(editor.isEnabled());

        // Fiscal numbers 0, 7 and 1234 cover an empty value, one digit and four digits.
        apply(editor, 0, QStringLiteral("Молочный"), 0);
        apply(editor, 1, QStringLiteral("Хлебный"), 7);
        apply(editor, 2, QStringLiteral("Бакалея"), 1234);
        QCOMPARE(editor.model()->item(2, 2)->text(), QStringLiteral("1234"));
        // An icon marks an edited row. Row 3 was not touched, so it has none.
        QVERIFY(!editor.model()->item(2, 0)->icon().isNull());
        QVERIFY(editor.model()->item(3, 0)->icon().isNull());
        sent.clear();
        QVERIFY(page.press("pbSend", [&] { return !editor.isBusy(); }));
        // The page confirms a completed write.
        QCOMPARE(prompts.shownTexts(), QStringList({"Инфо: Настройки сохранены"}));
        // Two writes per edited row, name then fiscal number. Row 1's 0 is written as "7.1.2=", 7
        // as "7.2.2=07", and 1234 as "7.3.2=1234".
        const QStringList writes = sent.cellWrites();
        QCOMPARE(writes.size(), 6);
        QCOMPARE(writes.at(1), QStringLiteral("7.1.2="));
        QCOMPARE(writes.at(3), QStringLiteral("7.2.2=07"));
        QCOMPARE(writes.at(5), QStringLiteral("7.3.2=1234"));
        // A completed write clears the edited set.
        QVERIFY(editor.editedRows().isEmpty());

        // Reading the table again proves the register stored each value as written.
        QVERIFY(page.press("pbRefresh", [&] { return !editor.isBusy(); }));
        QCOMPARE(editor.records().at(0).fiscalNumber, 0);
        QCOMPARE(editor.records().at(1).fiscalNumber, 7);
        QCOMPARE(editor.records().at(2).fiscalNumber, 1234);
        QCOMPARE(editor.records().at(2).name, QStringLiteral("Бакалея"));
    }

    void stalledReadGivesUpAndNamesWhatIsMissing()
    {
        // The register never finishes the read of row 3's fiscal number: the cells behind it wait in the
        // queue; after its rounds the editor stops, names them and does not send them again.
        RegisterSimulator sim({QStringLiteral("--stall"), QStringLiteral("0x46:7.3.2")});
        // Every read of cell 7.3.2, row 3's fiscal number, goes unanswered.
        QVERIFY(connectToSimulator(m_host, sim));
        ScriptedPrompts prompts;
        ProgrammingModeTabsWidget tabs;
        ProgrammingPage page(tabs);
        SectionsEditorWidget &editor = *tabs.sectionsEditor();
        page.showPage("tabSectionsEditor");
        SentTasks sent(controller());
        QVERIFY(page.press("pbRefresh", [&] { return !editor.isBusy(); }));
        QCOMPARE(prompts.shown.size(), 1);
        const QStringList lines = prompts.shown.at(0).text.split('\n');
        // 27 cells are missing: row 3's fiscal number plus two cells for each of rows 4 to 16,
        // which is 1 + 13 × 2.
        QCOMPARE(lines.first(), QStringLiteral("При чтении таблицы произошла ошибка. Не удалось прочитать 27 ячеек"));
        QCOMPARE(lines.at(1), QStringLiteral("строка 3, фискальный номер: нет ответа"));
        QCOMPARE(lines.last(), QStringLiteral("строка 16, фискальный номер: нет ответа"));
        // The register takes one task at a time: five reads answered, the stalled one, and nothing sent again.
        QCOMPARE(sent.count(0x46), 6);
        QCOMPARE(editor.records().at(2).name, QStringLiteral("Отдел 3"));
        // Row 3's name arrived but row 4 was never read, so its name is empty.
        QCOMPARE(editor.records().at(3).name, QString());
    }

    // The record panel edits the row chosen in the table. Without one it offers nothing: no number past the
    // table's last row, no Apply that would quietly drop what was typed.
    void recordPanelFollowsTheSelection()
    {
        // The simulator starts in mode 4, and the editor reads it by itself without a
        // ProgrammingPage.
        RegisterSimulator sim({}, R"({"mode": 4})");
        QVERIFY(connectToSimulator(m_host, sim));
        ScriptedPrompts prompts;
        SectionsEditorWidget editor;
        editor.refresh();
        QVERIFY(QTest::qWaitFor([&] { return !editor.isBusy(); }, 20000));
        auto *apply = editor.findChild<QPushButton *>(QStringLiteral("pbSectionApply"));
        auto *name = editor.findChild<QLineEdit *>(QStringLiteral("leSectionName"));
        auto *number = editor.findChild<QSpinBox *>(QStringLiteral("sbNumber"));
        // Renders the panel as Apply enabled, name enabled, name text and number text, with the
        // two flags shown as 0 or 1.
        const auto panel = [&] {
            return QStringLiteral("%1 %2 '%3' '%4'")
                .arg(apply->isEnabled())
                .arg(name->isEnabled())
                .arg(name->text(), number->text());
        };
        QCOMPARE(panel(), QStringLiteral("0 0 '' ''"));

        selectRow(editor, 3);
        // Row index 3 shows number 4 and that row's name, and both controls are enabled.
        QCOMPARE(panel(), QStringLiteral("1 1 '%1' '4'").arg(editor.records().at(3).name));

        auto *view = editor.findChild<QTableView *>(QStringLiteral("tvSections"));
        // An invalid index stands for a click outside any row, which must empty and disable the
        // panel again.
        QMetaObject::invokeMethod(view, "clicked", Q_ARG(QModelIndex, QModelIndex()));
        QCOMPARE(panel(), QStringLiteral("0 0 '' ''"));
        QVERIFY(prompts.shown.isEmpty());
    }

    void applyValidates_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        // Row 0 is edited each time. A name used by row 1 is refused, while row 0's own name is
        // accepted.
        QTest::newRow("empty") << ""
                               << "Warning: Section name can't be empty";
        QTest::newRow("name of another row") << "Отдел 2"
                                             << "Warning: Section with name 'Отдел 2' already exists";
        QTest::newRow("own name") << "Отдел 1"
                                  << "";
    }

    void applyValidates()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        RegisterSimulator sim({}, R"({"mode": 4})");
        QVERIFY(connectToSimulator(m_host, sim));
        ScriptedPrompts prompts;
        SectionsEditorWidget editor;
        editor.refresh();
        QVERIFY(QTest::qWaitFor([&] { return !editor.isBusy(); }, 20000));
        apply(editor, 0, name, 5);
        QCOMPARE(prompts.shownTexts().join('\n'), message);
        // A refused name leaves no edited row, and an accepted one marks row 0.
        QCOMPARE(editor.editedRows(), message.isEmpty() ? QList<int>({0}) : QList<int>());
    }
};

QTEST_MAIN(TestSectionsEditorWidget)
#include "tst_sectionseditorwidget.moc"
