// The program in Russian and in English: the shipped translations, loaded for a locale as at start-up, read
// back from the main window, the screens inside it, texts the core builds and Qt's own buttons; texts that go
// to the register stay Russian whatever the language.
#include "src/app/mainwindow.h"
#include "src/core/tessarosettings.h"
#include "src/protocol/franswers.h"
#include "src/protocol/frreceipt.h"
#include "src/ui/providersloader.h"
#include "src/widgets/frtracedock.h"
#include "src/widgets/programmingcommoneditorwidget.h"
#include "src/widgets/providerparameterfillwidget.h"
#include "tests/support/shellfixture.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

namespace {
// Built at compile time from TESSARO_BINARY_DIR, so the tests read the .qm files of the build
// tree; load passes it to every loader call, and cleanupTestCase appends "none/" to it.
const QString translationsDir = QStringLiteral(TESSARO_BINARY_DIR "/translations/");

// The title of a page; names of tab widgets repeat between screens, so the screen is named too.
QString tabText(QWidget &window, const char *screen, const char *tabs, const char *page)
{
    // With no screen name the whole window is searched; a screen name that matches nothing leaves
    // scope null, and the function answers with the "<no tabs>" text instead of dereferencing it.
    QWidget *scope = screen ? window.findChild<QWidget *>(QLatin1String(screen)) : &window;
    // findChild searches all descendants and takes the first tab widget with that name, which is
    // why naming the screen narrows the search.
    auto *widget = scope ? scope->findChild<QTabWidget *>(QLatin1String(tabs)) : nullptr;
    if (!widget)
        return QStringLiteral("<no %1>").arg(QLatin1String(tabs));
    // Pages are matched by the page widget's object name, not by index, so the title read follows
    // the page wherever its tab stands; a missing page gives "<no page>", which the list compare
    // shows beside the expected text.
    for (int i = 0; i < widget->count(); ++i) {
        if (widget->widget(i)->objectName() == QLatin1String(page))
            return widget->tabText(i);
    }
    return QStringLiteral("<no %1>").arg(QLatin1String(page));
}

// T picks the widget class findChild matches, so a label and a button of the same name are not
// confused; any T with text() works, and a missing widget reads as "<no name>" instead of failing
// at once.
template<class T> QString textOf(QWidget &window, const char *name)
{
    T *widget = window.findChild<T *>(QLatin1String(name));
    return widget ? widget->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}
} // namespace

// Each test that depends on the language calls load first, so no test relies on another's order;
// one root is shared by all, and every MainWindow below is built from its session manager.
class TestTranslations : public QObject
{
    Q_OBJECT

    TessaroRoot *m_root = nullptr;

    // QCOMPARE inside this helper returns only from load: the calling test is marked failed but
    // goes on to its own checks.
    void load(const QString &locale)
    {
        TessaroSettings settings;
        settings.setLocale(locale);
        // One translation of the program's own, whatever the locale: a locale without one reads English.
        QCOMPARE(TessaroRoot::loadTranslations(settings, translationsDir), 1);
    }

private slots:
    void initTestCase() { m_root = createTestRoot(); }

    void cleanupTestCase()
    {
        // Before the root is deleted the loader runs once more, with default settings and the
        // "none/" path; its result is not checked here, unlike in load.
        TessaroRoot::loadTranslations(TessaroSettings(), translationsDir + QStringLiteral("none/"));
        delete m_root;
    }

    // Six rows share two expected lists: both Russian locales, with and without a country, expect
    // the Russian one; the English locales together with de_DE and C expect the English one.
    void windowReadsTheLocaleLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("expected");
        // Title; main, service and programming tabs; a cash-mode button and the registration page's factory
        // number button (the same source text as the connect action, another meaning); the English-source
        // link status; a register error text; a text built by the core.
        const QStringList russian{QStringLiteral("Универсальный конфигуратор ВАРКО"),
                                  QStringLiteral("Кассовый режим"),
                                  QStringLiteral("Состояние"),
                                  QStringLiteral("Отделы"),
                                  QStringLiteral("Открыть смену"),
                                  QStringLiteral("Установить"),
                                  QStringLiteral("Установить"),
                                  QStringLiteral("нет соединения"),
                                  QStringLiteral("Смена открыта, операция невозможна"),
                                  QStringLiteral("Банк пл агент, повер")};
        // Entries pair up by index with the list windowReadsTheLocaleLanguage gathers, so their
        // order must follow it; a mismatch prints both whole lists.
        const QStringList english{QStringLiteral("VARKO Universal Configurator"),
                                  QStringLiteral("Cash mode"),
                                  QStringLiteral("State"),
                                  QStringLiteral("Sections"),
                                  QStringLiteral("Open shift"),
                                  QStringLiteral("Connect"),
                                  QStringLiteral("Set"),
                                  QStringLiteral("disconnected"),
                                  QStringLiteral("The shift is open, operation not possible"),
                                  QStringLiteral("Bank pay agent, attorney")};
        QTest::newRow("ru_RU") << QStringLiteral("ru_RU") << russian;
        QTest::newRow("ru") << QStringLiteral("ru") << russian;
        QTest::newRow("en_US") << QStringLiteral("en_US") << english;
        QTest::newRow("en_GB") << QStringLiteral("en_GB") << english;
        QTest::newRow("de_DE") << QStringLiteral("de_DE") << english;
        QTest::newRow("C") << QStringLiteral("C") << english;
    }

    void windowReadsTheLocaleLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, expected);
        // Loading before the window is built means any text the window takes while it is
        // constructed comes from the translation just loaded.
        load(locale);

        MainWindow window(m_root->sessionManager());
        // The connect action is a QAction, not a widget, so it is looked up on its own; when
        // missing, a marker text takes its place so the compare still shows which entry differs.
        QAction *connect = window.findChild<QAction *>(QStringLiteral("actionConnecting"));
        // Mnemonic marks are removed from the shift button and the connect action, since the two
        // languages may place "&" differently; the factory-number button and the label are
        // compared as they stand. The last two entries come from the core, not a widget: the
        // register's text for one error code, and two agent kinds joined into one text, expected
        // as two names separated by a comma.
        const QStringList actual{
            window.windowTitle(),
            tabText(window, nullptr, "mainTabs", "tabCashMode"),
            tabText(window, nullptr, "serviceModTabs", "tabServiceFrState"),
            tabText(window, "wgtProgrammingMode", "tabWidget", "tabSectionsEditor"),
            textOf<QPushButton>(window, "pbCycleOpen").remove(QLatin1Char('&')),
            connect ? connect->text().remove(QLatin1Char('&')) : QStringLiteral("<no actionConnecting>"),
            textOf<QPushButton>(window, "pbSetFactoryNumber"),
            textOf<QLabel>(window, "lbDescription"),
            errorCodeText(0x9C),
            FrAgentData::kindText(FrAgentData::BankPayAgent | FrAgentData::Attorney),
        };
        QCOMPARE(actual, expected);
    }

    // The source texts stay as written; what a Russian reader sees is corrected in the translation, and the
    // English translation reads as English.
    void translationsCorrectTheTexts_data()
    {
        // QCoreApplication::translate looks a text up by context and source and returns the source
        // unchanged when nothing matches, so a wrong context or source fails the row by showing
        // the source itself.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("shown");
        QTest::newRow("title") << "ru_RU"
                               << "ReportModeWidget"
                               << "Внмиание"
                               << "Внимание";
        QTest::newRow("title with mark") << "ru_RU"
                                         << "CashModeWidget"
                                         << "Внмиание!"
                                         << "Внимание!";
        QTest::newRow("receipt kind") << "ru_RU"
                                      << "CashModeWidget"
                                      << "Чек продажи(приход)"
                                      << "Чек продажи (приход)";
        QTest::newRow("cancelled receipt") << "ru_RU"
                                           << "CashModeWidget"
                                           << "Чек успешно отменен(аннулирован)"
                                           << "Чек успешно отменен (аннулирован)";
        QTest::newRow("Z mode") << "ru_RU"
                                << "ReportModeWidget"
                                << "Ошибка перевода ККТ в режимя снятия Z отчета"
                                << "Ошибка перевода ККТ в режим снятия Z отчета";
        QTest::newRow("general clearing")
            << "ru_RU"
            << "ReportModeWidget"
            << "Внимание! Необнуляемые регистры в ККТ и наличночть будут обнулены. Вы действительно хотите продолжить?"
            << "Внимание! Необнуляемые регистры в ККТ и наличность будут обнулены. Вы действительно хотите продолжить?";
        // The Russian reading carries a mnemonic mark and the row compares the raw text, so the
        // "&" is part of what is expected; the same holds for the newline and mark in "print by
        // number".
        QTest::newRow("update button") << "ru_RU"
                                       << "UpdatesCheckDialog"
                                       << "Update"
                                       << "&Установить обновление";
        QTest::newRow("update panel") << "en_US"
                                      << "UpdatesCheckDialog"
                                      << "Program check updates..."
                                      << "Checking for updates...";
        QTest::newRow("non-cash payments") << "ru_RU"
                                           << "FrAnswers"
                                           << "Сумма не наличных платежей превышает сумму чека"
                                           << "Сумма безналичных платежей превышает сумму чека";
        // Contexts must match the widgets' own contexts character for character, so they are
        // written here exactly as those stand.
        QTest::newRow("cashier password") << "ru_RU"
                                          << "CachierEditorWidget"
                                          << "password"
                                          << "Пароль";
        QTest::newRow("print by number") << "ru_RU"
                                         << "ReportModeWidget"
                                         << "Печатать ФД\nпо номеру"
                                         << "Печать ФД\nпо но&меру";
        QTest::newRow("section tax number") << "en_US"
                                            << "SectionsEditorWidget"
                                            << "Fiscal number"
                                            << "Tax number";
        QTest::newRow("cashier check") << "en_US"
                                       << "CachierEditorWidget"
                                       << "Casahman fio can't be empty"
                                       << "The cashier's name can't be empty";
    }

    void translationsCorrectTheTexts()
    {
        QFETCH(QString, locale);
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(QString, shown);
        load(locale);
        // qPrintable's pointers live until the end of the full expression, which covers the
        // translate call that reads them.
        QCOMPARE(QCoreApplication::translate(qPrintable(context), qPrintable(source)), shown);
    }

    // Time zones as the page lists them: no tab characters that cut a line short, a blank before "(UTC".
    void timeZoneNamesRead()
    {
        load(QStringLiteral("ru_RU"));
        ProgrammingCommonEditorWidget editor;
        auto *zones = editor.findChild<QComboBox *>(QStringLiteral("cbTimezones"));
        // Built after load, so the names are read in Russian; eleven zones are expected, so an
        // added or lost entry fails here first.
        QCOMPARE(zones->count(), 11);
        for (int i = 0; i < zones->count(); ++i) {
            QVERIFY2(!zones->itemText(i).contains(QLatin1Char('\t')), qPrintable(zones->itemText(i)));
            // Every zone must read " (UTC+" with a blank before it, so an entry with a zero or
            // negative offset fails as well; QVERIFY2 shows the offending item.
            QVERIFY2(zones->itemText(i).contains(QStringLiteral(" (UTC+")), qPrintable(zones->itemText(i)));
        }
        // Two items are compared whole for the exact form: the name, the MSK offset with an en
        // dash or a plus, then the UTC offset in brackets.
        QCOMPARE(zones->itemText(1), QStringLiteral("Калининградское время MSK–1 (UTC+2)"));
        QCOMPARE(zones->itemText(2), QStringLiteral("Самарское время MSK+1 (UTC+4)"));
    }

    // Every menu and every item in it, and the page buttons, can be reached with Alt and a letter.
    void mnemonics_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("ru_RU") << QStringLiteral("ru_RU");
        QTest::newRow("en_US") << QStringLiteral("en_US");
    }

    void mnemonics()
    {
        QFETCH(QString, locale);
        load(locale);
        MainWindow window(m_root->sessionManager());
        // Everything missing is gathered first, so one run reports every unmarked text rather than
        // stopping at the first.
        QStringList missing;
        for (QAction *menu : window.menuBar()->actions()) {
            if (!menu->text().contains(QLatin1Char('&')))
                missing << menu->text();
            // Each top-level action is taken to carry a menu; separators are skipped because they
            // have no text to mark.
            for (QAction *item : menu->menu()->actions()) {
                if (!item->isSeparator() && !item->text().contains(QLatin1Char('&')))
                    missing << item->text();
            }
        }
        // pbRefresh and pbSend are looked up inside the programming screen, so a button of the
        // same name elsewhere does not answer for them.
        QWidget *programming = window.findChild<QWidget *>(QStringLiteral("wgtProgrammingMode"));
        QVERIFY(programming);
        const QList<QPushButton *> buttons{window.findChild<QPushButton *>(QStringLiteral("pbServiceModeReload")),
                                           window.findChild<QPushButton *>(QStringLiteral("pbServiceModSave")),
                                           programming->findChild<QPushButton *>(QStringLiteral("pbRefresh")),
                                           programming->findChild<QPushButton *>(QStringLiteral("pbSend"))};
        for (QPushButton *button : buttons) {
            QVERIFY(button);
            if (!button->text().contains(QLatin1Char('&')))
                missing << button->objectName() + '=' + button->text();
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));

        // The cash page's buttons each have a letter of their own, taken by no menu either: a letter two of
        // them shared would only move the focus between them.
        const auto letter = [](const QString &text) {
            // The letter after the first "&", lowered, so "&Open" and "&open" claim the same key;
            // no mark, or a mark at the very end, gives a null QChar. Example: "Open &shift" gives
            // 's'.
            const int at = text.indexOf(QLatin1Char('&'));
            return at >= 0 && at + 1 < text.size() ? text.at(at + 1).toLower() : QChar();
        };
        // Menu letters go in first without being checked against each other, so a button can clash
        // with a menu as well as with another button.
        QMap<QChar, QString> taken;
        for (QAction *menu : window.menuBar()->actions())
            taken.insert(letter(menu->text()), menu->text());
        QWidget *cash = window.findChild<QWidget *>(QStringLiteral("tabCashMode"));
        QVERIFY(cash);
        QStringList clashes;
        for (const char *name :
             {"pbCycleOpen", "pbCheckOpen", "pbCancelCheck", "pbRegPosition", "pbPosCancel", "pbRegCheckPayment",
              "pbCloseCheck", "pbCloseCycle", "pbIntroduction", "pbEncashment", "pbCorrectionCheck", "pbPrintLastCheck",
              "pbSendMainRekv", "pbProductList", "pbKKTMoneyRequest"}) {
            auto *button = cash->findChild<QPushButton *>(QLatin1String(name));
            QVERIFY2(button, name);
            const QChar key = letter(button->text());
            // A missing letter is reported before the map is consulted, so a null key is never
            // inserted or looked up; otherwise the first holder of a letter keeps it and each
            // later button with that letter is listed beside it.
            if (key.isNull())
                clashes << button->text() + QStringLiteral(": no letter");
            else if (taken.contains(key))
                clashes << button->text() + QStringLiteral(" and ") + taken.value(key);
            else
                taken.insert(key, button->text());
        }
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QStringLiteral(", "))));
    }

    // The window fits the common laptop screen (1366×768, less the panel of the desktop) in either language:
    // neither the window nor any page asks for more than 1280×700, and the protocol trace opens docked under
    // the pages instead of floating over their buttons.
    void windowFitsALaptopScreen_data() { mnemonics_data(); }

    void windowFitsALaptopScreen()
    {
        QFETCH(QString, locale);
        load(locale);
        const QSize laptop(1280, 700);
        MainWindow window(m_root->sessionManager());
        window.show();
        // Shown and exposed before any hint is read, so the sizes measured are those of a window
        // on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto fits = [&](QWidget *widget) {
            // The larger of hint and set minimum in each direction: a hint of 900×650 with a
            // minimum of 1300×0 gives 1300×650, which fails on width.
            const QSize wanted = widget->minimumSizeHint().expandedTo(widget->minimumSize());
            return wanted.width() <= laptop.width() && wanted.height() <= laptop.height();
        };
        const QSize minimum = window.minimumSizeHint().expandedTo(window.minimumSize());
        // Logged on every run, passing or not, so the margin left in each language can be read
        // from the output.
        qInfo("%s: the window needs at least %dx%d", qPrintable(locale), minimum.width(), minimum.height());
        QStringList tooLarge;
        if (!fits(&window))
            tooLarge << QStringLiteral("window %1x%2").arg(minimum.width()).arg(minimum.height());
        // findChildren reaches every tab widget in the window, nested ones included, and each page
        // of each is measured on its own.
        for (QTabWidget *tabs : window.findChildren<QTabWidget *>()) {
            for (int i = 0; i < tabs->count(); ++i) {
                QWidget *page = tabs->widget(i);
                const QSize wanted = page->minimumSizeHint().expandedTo(page->minimumSize());
                if (!fits(page))
                    tooLarge
                        << QStringLiteral("%1 %2x%3").arg(page->objectName()).arg(wanted.width()).arg(wanted.height());
            }
        }
        QVERIFY2(tooLarge.isEmpty(), qPrintable(tooLarge.join(QStringLiteral(", "))));

        // 1280×720: the last check allows the same height, so opening the trace must not make the
        // window grow.
        window.resize(laptop.width(), laptop.height() + 20);
        window.findChild<QAction *>(QStringLiteral("actTrace"))->trigger();
        QTest::qWait(50);
        QWidget *dock = window.traceDock();
        QVERIFY(dock->isVisible());
        QVERIFY(!window.traceDock()->isFloating());
        // The dock must take at least a fifth of the window's height, 144 px for 720 px; qWaitFor
        // polls for up to two seconds while the layout settles.
        QVERIFY(QTest::qWaitFor([&] { return dock->height() >= window.height() / 5; }, 2000));
        QVERIFY2(window.height() <= laptop.height() + 20, qPrintable(QString::number(window.height())));
    }

    // Qt's own texts follow the program's language where Qt ships a translation for it.
    void standardButtonsFollow_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("cancel");
        QTest::newRow("ru_RU") << QStringLiteral("ru_RU") << QStringLiteral("Отмена");
        QTest::newRow("en_US") << QStringLiteral("en_US") << QStringLiteral("Cancel");
        QTest::newRow("de_DE reads English") << QStringLiteral("de_DE") << QStringLiteral("Cancel");
    }

    void standardButtonsFollow()
    {
        QFETCH(QString, locale);
        QFETCH(QString, cancel);
        load(locale);
        // Built after load, so the button's text comes from the translations load has just
        // installed; the "&" is removed because a translated text may carry a mnemonic.
        QDialogButtonBox box(QDialogButtonBox::Cancel);
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), cancel);
    }

    // Position names and the OFD's name are printed on fiscal documents and sent as they are shown.
    void registerTextsStayRussian()
    {
        // English is loaded so that any text below that still reads Russian does so whatever the
        // language.
        load(QStringLiteral("en_US"));

        FrReceiptPosition payment;
        payment.agentKind = FrAgentData::PayAgent;
        payment.agent.payReceiverPhone = QStringLiteral("+79990000000");
        QCOMPARE(payment.printedName(), QStringLiteral("Оплата Телефон оператора по приему платежей: +79990000000"));
        // The same data gives a Russian printed name above and an English agent summary here.
        QCOMPARE(payment.agent.summary(payment.agentKind),
                 QStringLiteral("Payment receiving operator phone: +79990000000"));
        QCOMPARE(FrReceiptPosition::commissionPosition(FixNumber(100, 500)).name, QStringLiteral("Комиссия"));

        MainWindow window(m_root->sessionManager());
        auto *ofds = window.findChild<QComboBox *>(QStringLiteral("cbOfdName"));
        QVERIFY(ofds);
        // The OFD list must hold the full Russian name of one OFD, found by exact text.
        QVERIFY(ofds->findText(QStringLiteral("Общество с ограниченной ответственностью Такском")) >= 0);

        // A supplier's payment parameter reads in the program's language beside its field; its name on the
        // receipt stays the catalogue's.
        const QList<Provider> providers = ProvidersLoader::getProviders();
        QVERIFY(!providers.isEmpty());
        // Ё and ё lie outside the А–я range in Unicode, so they are named separately to catch
        // every Russian letter.
        const QRegularExpression cyrillic(QStringLiteral("[А-Яа-яЁё]"));
        for (const Provider &provider : providers) {
            for (const ProviderParameter &parameter : provider.parameters) {
                // One edit for each parameter of every provider; under English no caption may
                // carry a Russian letter.
                ParameterLineEdit edit(parameter);
                QVERIFY2(!edit.caption().contains(cyrillic), qPrintable(edit.caption()));
            }
        }
        ProviderParameterFillWidget fill;
        fill.setProvider(providers.first());
        // The label the fill widget hands on equals the catalogue's own, untranslated.
        QCOMPARE(fill.parameters().first().label, providers.first().parameters.first().label);
    }
};

// QTEST_MAIN supplies main and the application object the widgets need; moc's output for this file
// is included below for Q_OBJECT.
QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
