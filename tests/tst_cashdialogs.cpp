/*
 * Exercises the product directory dialogs and the agent kind dialog by clicking their buttons,
 * which are found by object name. The directory is seeded and read back through TessaroSettings.
 * ScriptedPrompts records each warning a dialog shows instead of waiting on it, so a refused click
 * is checked by its text and a Rejected result.
 */
#include "src/core/abstractsettingsclass.h"
#include "src/core/tessarosettings.h"
#include "src/widgets/agentkindselectdialog.h"
#include "src/widgets/productadddialog.h"
#include "src/widgets/productlistdialog.h"
#include "tests/support/scriptedprompts.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

// Builds a directory entry in the form the dialogs are expected to hold it: name, price as text,
// and the unit fixed to "шт.". A compared map must match on all three keys.
QVariantMap product(const QString &name, const QString &price)
{
    return {{"name", name}, {"price", price}, {"edinica", "шт."}};
}

} // namespace

class TestCashDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Set before any TessaroSettings is made, so every case reads and writes the same
        // user-scope store for this application name.
        AbstractSettingsClass::setApplicationName(QStringLiteral("Tessaro"));
        AbstractSettingsClass::setScope(QSettings::UserScope);
    }

    // "Удалить" without a selected row leaves the directory alone; with one it removes that row and stores the
    // rest at once.
    void removeProduct()
    {
        TessaroSettings().setProductItems({product("A", "1.00"), product("B", "2.00"), product("C", "3.00")});
        ProductListDialog dialog;
        // Row -1 leaves no row selected, which is the case where removal must change nothing in
        // the dialog or in the store.
        dialog.selectRow(-1);
        dialog.findChild<QPushButton *>("pbRemove")->click();
        QCOMPARE(TessaroSettings().productItems().size(), 3);
        QCOMPARE(dialog.items().size(), 3);

        dialog.selectRow(1);
        dialog.findChild<QPushButton *>("pbRemove")->click();
        // Read from a fresh TessaroSettings, so the removal of B must already be stored while the
        // dialog is still open.
        const QVariantList stored = TessaroSettings().productItems();
        QCOMPARE(stored.size(), 2);
        QCOMPARE(stored.at(0).toMap().value("name").toString(), QStringLiteral("A"));
        QCOMPARE(stored.at(1).toMap().value("name").toString(), QStringLiteral("C"));
        QCOMPARE(dialog.findChild<QTableView *>("tvProducts")->model()->rowCount(), 2);
    }

    void selectProduct()
    {
        TessaroSettings().setProductItems({product("A", "1.00"), product("B", "2.50")});
        ScriptedPrompts prompts;
        ProductListDialog dialog;
        // Without a selection the dialog warns and stays rejected; the warning's text is taken
        // from prompts instead of being shown.
        dialog.selectRow(-1);
        dialog.findChild<QPushButton *>("pbSelect")->click();
        QCOMPARE(prompts.shownTexts(), QStringList{"Внимание: Необходимо выбрать продукт из списка"});
        QCOMPARE(dialog.result(), int(QDialog::Rejected));

        dialog.selectRow(1);
        dialog.findChild<QPushButton *>("pbSelect")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.selectedItem(), product("B", "2.50"));
    }

    void addProduct()
    {
        ScriptedPrompts prompts;
        ProductAddDialog dialog;
        dialog.findChild<QPushButton *>("pushButton")->click();
        QCOMPARE(prompts.shownTexts(), QStringList{"Внимание: Введине наименование товара"});
        QCOMPARE(dialog.result(), int(QDialog::Rejected));

        dialog.findChild<QLineEdit *>("leName")->setText("Процессор");
        // The spin box value comes back as the text "12345.67" in the item, with the unit added.
        dialog.findChild<QDoubleSpinBox *>("sbPrice")->setValue(12345.67);
        dialog.findChild<QPushButton *>("pushButton")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.item(), product("Процессор", "12345.67"));
    }

    void agentKind()
    {
        // 1 | 16 is 17: the test expects bit 1 to check cbBankPayAgent and bit 16 to check
        // cbAttorney, with cbAgent left clear.
        AgentKindSelectDialog dialog(1 | 16);
        QVERIFY(dialog.findChild<QCheckBox *>("cbBankPayAgent")->isChecked());
        QVERIFY(dialog.findChild<QCheckBox *>("cbAttorney")->isChecked());
        QVERIFY(!dialog.findChild<QCheckBox *>("cbAgent")->isChecked());
        dialog.findChild<QCheckBox *>("cbAttorney")->setChecked(false);
        dialog.findChild<QCheckBox *>("cbAgent")->setChecked(true);
        dialog.findChild<QPushButton *>("obOk")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Turning attorney off and agent on changes 17 into 1 | 64 = 65, which is read back from
        // the checkboxes on OK.
        QCOMPARE(dialog.kind(), 1 | 64);
    }
};

QTEST_MAIN(TestCashDialogs)
#include "tst_cashdialogs.moc"
