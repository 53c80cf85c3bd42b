// The program in Russian and in English: the shipped translations, loaded for a locale as at start-up, read
// back from the main window, the screens inside it, texts the core builds and Qt's own buttons; texts that go
// to the register stay Russian whatever the language.
#include "src/mainwindow.h"
#include "src/protocol/franswers.h"
#include "src/protocol/frreceipt.h"
#include "src/tessarosettings.h"
#include "tests/support/shellfixture.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {
const QString translationsDir = QStringLiteral(TESSARO_BINARY_DIR "/translations/");

// The title of a page; names of tab widgets repeat between screens, so the screen is named too.
QString tabText(QWidget &window, const char *screen, const char *tabs, const char *page)
{
    QWidget *scope = screen ? window.findChild<QWidget *>(QLatin1String(screen)) : &window;
    auto *widget = scope ? scope->findChild<QTabWidget *>(QLatin1String(tabs)) : nullptr;
    if (!widget)
        return QStringLiteral("<no %1>").arg(QLatin1String(tabs));
    for (int i = 0; i < widget->count(); ++i) {
        if (widget->widget(i)->objectName() == QLatin1String(page))
            return widget->tabText(i);
    }
    return QStringLiteral("<no %1>").arg(QLatin1String(page));
}

template<class T> QString textOf(QWidget &window, const char *name)
{
    T *widget = window.findChild<T *>(QLatin1String(name));
    return widget ? widget->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}
} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT

    TessaroRoot *m_root = nullptr;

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
        TessaroRoot::loadTranslations(TessaroSettings(), translationsDir + QStringLiteral("none/"));
        delete m_root;
    }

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
        load(locale);

        MainWindow window(m_root->sessionManager());
        QAction *connect = window.findChild<QAction *>(QStringLiteral("actionConnecting"));
        const QStringList actual{
            window.windowTitle(),
            tabText(window, nullptr, "mainTabs", "tabCashMode"),
            tabText(window, nullptr, "serviceModTabs", "tabServiceFrState"),
            tabText(window, "wgtProgrammingMode", "tabWidget", "tabSectionsEditor"),
            textOf<QPushButton>(window, "pbCycleOpen"),
            connect ? connect->text() : QStringLiteral("<no actionConnecting>"),
            textOf<QPushButton>(window, "pbSetFactoryNumber"),
            textOf<QLabel>(window, "lbDescription"),
            errorCodeText(0x9C),
            FrAgentData::kindText(FrAgentData::BankPayAgent | FrAgentData::Attorney),
        };
        QCOMPARE(actual, expected);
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
        QDialogButtonBox box(QDialogButtonBox::Cancel);
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), cancel);
    }

    // Position names and the OFD's name are printed on fiscal documents and sent as they are shown.
    void registerTextsStayRussian()
    {
        load(QStringLiteral("en_US"));

        FrReceiptPosition payment;
        payment.agentKind = FrAgentData::PayAgent;
        payment.agent.payReceiverPhone = QStringLiteral("+79990000000");
        QCOMPARE(payment.printedName(), QStringLiteral("Оплата Телефон оператора по приему платежей: +79990000000"));
        QCOMPARE(payment.agent.summary(payment.agentKind),
                 QStringLiteral("Payment receiving operator phone: +79990000000"));
        QCOMPARE(FrReceiptPosition::commissionPosition(FixNumber(100, 500)).name, QStringLiteral("Комиссия"));

        MainWindow window(m_root->sessionManager());
        auto *ofds = window.findChild<QComboBox *>(QStringLiteral("cbOfdName"));
        QVERIFY(ofds);
        QVERIFY(ofds->findText(QStringLiteral("Общество с ограниченной ответственностью Такском")) >= 0);
    }
};

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
