/*
 * Drives the discount add editor page against a running register simulator over a TCP link and
 * checks one edit round trip. A send with nothing edited, then a refresh that loads the records.
 * Next comes an edit of one row's name and kind through the record panel, then a send of that
 * edit. A second refresh reads the change back.
 */
#include "src/core/intervals.h"
#include "src/widgets/discountaddeditorwidget.h"
#include "tests/support/programmingfixture.h"
#include "tests/support/registersimulator.h"
#include "tests/support/scriptedprompts.h"
#include "tests/support/testscreenhost.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

class TestDiscountAddEditorWidget : public QObject
{
    Q_OBJECT

    TestScreenHost *m_host = nullptr;
    // Every test of the case shares one screen host, created in initTestCase and deleted in
    // cleanupTestCase.
    FrCommandsController *controller() const { return m_host->commandsController(); }

private slots:
    void initTestCase()
    {
        m_host = new TestScreenHost;
        // A static setting, made once here, so every test in the case runs with it.
        Intervals::setScale(0.1);
    }

    void cleanupTestCase() { delete m_host; }

    void kindsAndEmptyNamesRoundTrip()
    {
        RegisterSimulator sim;
        QVERIFY2(sim.isRunning(), qPrintable(sim.errorText()));
        sim.configureTcpLink();
        m_host->startConnection();
        // The test waits up to 10000 ms for the controller to report a connection before building
        // any page.
        QVERIFY(QTest::qWaitFor([&] { return controller()->isConnected(); }, 10000));
        ScriptedPrompts prompts;
        ProgrammingModeTabsWidget tabs;
        ProgrammingPage page(tabs);
        DiscountAddEditorWidget &editor = *tabs.discountEditor();
        page.showPage("tabDiscountAdd");

        // Nothing edited yet: the write says so (after the mode change) and sends no cell.
        SentTasks sent(controller());
        QVERIFY(page.press("pbSend", [&] { return !editor.isBusy(); }));
        QCOMPARE(prompts.shownTexts(), QStringList({"Внимание: Нет отредактированных записей для отправки в ККТ"}));
        // A send without edits must issue no task of code 0x50.
        QCOMPARE(sent.count(0x50), 0);

        // Cleared so that only the refresh's prompts are checked here, and it must show none.
        prompts.shown.clear();
        QVERIFY(page.press("pbRefresh", [&] { return !editor.isBusy(); }));
        QVERIFY2(prompts.shown.isEmpty(), qPrintable(prompts.shownTexts().join('\n')));
        // The refresh issues exactly 32 tasks of code 0x46, and the table then holds the names and
        // kinds read back.
        QCOMPARE(sent.count(0x46), 32);
        QCOMPARE(editor.model()->item(0, 1)->text(), QStringLiteral("Скидка 5%"));
        QCOMPARE(editor.model()->item(0, 2)->text(), QStringLiteral("Скидка"));
        QCOMPARE(editor.model()->item(1, 2)->text(), QStringLiteral("Наценка"));
        QCOMPARE(editor.model()->item(2, 1)->background().color(), QColor(255, 0, 0, 30));

        // The record panel edits the row chosen, and without one offers nothing to apply.
        auto *apply = editor.findChild<QPushButton *>(QStringLiteral("pbDiscountSave"));
        // With no row chosen the apply button stays disabled.
        QVERIFY(!apply->isEnabled());
        auto *view = editor.findChild<QTableView *>(QStringLiteral("tvDiscounts"));
        const QModelIndex third = view->model()->index(2, 1);
        // Emitting the view's clicked signal selects row 2 as a user click would, which enables
        // the apply button.
        QMetaObject::invokeMethod(view, "clicked", Q_ARG(QModelIndex, third));
        QVERIFY(apply->isEnabled());
        editor.findChild<QLineEdit *>(QStringLiteral("leDiskountName"))->clear();
        // Index 1 is the kind that reads back as a markup below.
        editor.findChild<QComboBox *>(QStringLiteral("cbDiscountType"))->setCurrentIndex(1);
        editor.findChild<QPushButton *>(QStringLiteral("pbDiscountSave"))->click();
        QCOMPARE(editor.findChild<QLabel *>(QStringLiteral("lvEditDescription"))->text(),
                 QStringLiteral(" - отредактировано и не отправлено записей: 1"));

        // Cleared so the cell writes checked below come from this send only.
        sent.clear();
        QVERIFY(page.press("pbSend", [&] { return !editor.isBusy(); }));
        // The page confirms a completed write.
        QCOMPARE(prompts.shownTexts(), QStringList({"Инфо: Настройки сохранены"}));
        // An empty name goes out as one zero byte, a markup as 1.
        QCOMPARE(sent.cellWrites(), QStringList({"14.3.1=00", "14.3.2=01"}));

        QVERIFY(page.press("pbRefresh", [&] { return !editor.isBusy(); }));
        // Row 2 now reads back as a markup with an empty name, while row 0 keeps its kind.
        QCOMPARE(editor.records().at(2).isMarkup, true);
        QCOMPARE(editor.records().at(2).name, QString());
        QCOMPARE(editor.records().at(0).isMarkup, false);
        m_host->stopConnection();
    }
};

// QTEST_MAIN creates a widget application, which the pages and buttons need.
QTEST_MAIN(TestDiscountAddEditorWidget)
#include "tst_discountaddeditorwidget.moc"
