/*
 * Drives the registration page against a register simulator, reading the register, filling the
 * form, pressing its buttons, and checks both the messages shown and the frames sent.
 * TestScreenHost holds the connection and the commands controller; ScriptedPrompts records every
 * message shown and answers them from its queue of buttons; CommandLog records the frames sent
 * through the controller from the moment it is made. Each test first calls refresh so the page has
 * read the register before the form is set, and makes the log just before the button press so that
 * only that press's frames are checked. Validation errors must show one message and leave the log
 * empty; accepted presses are checked by requisite tags and values, the parameter of command 0xA6,
 * the register's state and the printed tape.
 */
#include "src/core/frportsettings.h"
#include "src/core/intervals.h"
#include "src/protocol/frfieldcodec.h"
#include "src/widgets/registrationwidget.h"
#include "tests/support/registrationfixture.h"
#include "tests/support/scriptedprompts.h"
#include "tests/support/testscreenhost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString userInn = QStringLiteral("7707083893");

// The texts of the messages shown, without their titles.
QStringList texts(const ScriptedPrompts &prompts)
{
    // Titles, buttons and default buttons are dropped, so a test can compare the whole list of
    // shown messages with one QStringList.
    QStringList out;
    for (const auto &shown : prompts.shown)
        out << shown.text;
    return out;
}

template<typename T> T *child(const RegistrationWidget &widget, const char *name)
{
    // Looks up by object name; the names are those of the page's widgets.
    return widget.findChild<T *>(QLatin1String(name));
}

void click(const RegistrationWidget &widget, const char *name)
{
    child<QPushButton>(widget, name)->click();
}

// The agent and tax tabs must have been looked at before a registration goes ahead.
void visitTabs(const RegistrationWidget &widget)
{
    // Each tab is made current in turn from the last to the first, so the first tab is current at
    // the end.
    QTabWidget *tabs = child<QTabWidget>(widget, "tabWidget");
    for (int i = tabs->count() - 1; i >= 0; --i)
        tabs->setCurrentIndex(i);
}

// A full first-registration form; agentKinds 0x04 ticks one agent box, and ofdInn is left empty
// because the page fills it from the OFD name.
FrRegistrationForm formFor(const QString &registrationNumber)
{
    FrRegistrationForm f;
    f.userInn = userInn;
    f.userName = QStringLiteral("ИП Иванов");
    f.address = QStringLiteral("г. Тула, ул. Мира, 5");
    f.place = QStringLiteral("Касса 1");
    f.automat = true;
    f.boxNumber = QStringLiteral("7");
    f.registrationNumber = registrationNumber;
    f.ofdName = QStringLiteral("Общество с ограниченной ответственностью Ярус");
    f.fnsWebSite = QStringLiteral("www.nalog.gov.ru");
    f.senderEmail = QStringLiteral("chek@example.org");
    f.taxSystems = FrRegistrationForm::TaxSimple;
    f.agentKinds = 0x04;
    f.service = true;
    return f;
}
} // namespace

class TestRegistrationWidget : public QObject
{
    Q_OBJECT

    TestScreenHost *m_host = nullptr;
    // All frames the page sends go through this controller, which is why CommandLog is made on it.
    FrCommandsController *controller() const { return m_host->commandsController(); }

    // Refreshes a widget until the last registration has been read (or nothing more comes).
    static bool refresh(RegistrationWidget &widget)
    {
        // Both waits allow 20 seconds each; false means the read did not settle in time.
        widget.on_pbRefresh_clicked();
        return QTest::qWaitFor(
                   [&] { return widget.step() == 0 && child<QGroupBox>(widget, "gbFactoryNumber")->isEnabled(); },
                   20000) &&
               QTest::qWaitFor([&] { return widget.step() == 0; }, 20000);
    }

    static bool waitForMessage(const ScriptedPrompts &prompts, int count = 1)
    {
        // Counts every message shown so far, so count is the total expected since the prompts were
        // made, not the number of new ones.
        return QTest::qWaitFor([&] { return prompts.shown.size() >= count; }, 30000);
    }

private slots:
    void initTestCase()
    {
        // One host serves every test; cleanup stops its connection between them.
        m_host = new TestScreenHost;
        // Intervals are scaled by 0.1 for the whole run.
        Intervals::setScale(0.1);
    }

    void cleanupTestCase() { delete m_host; }

    void cleanup()
    {
        // The connection is stopped and the password set back to 58 after each test, so the next
        // test starts with no connection and the same password.
        m_host->stopConnection();
        FrPortSettings().setConnectionPassword(QStringLiteral("58"));
    }

    void freshRegisterIsRegisteredThroughTheForm()
    {
        QTemporaryDir dir;
        const QString tape = dir.filePath(QStringLiteral("tape.txt"));
        RegisterSimulator sim({QStringLiteral("--tape"), tape});
        QVERIFY(connectToSimulator(m_host, sim));
        const QString rnm = simulatorRegistrationNumber(userInn);
        QVERIFY(!rnm.isEmpty());
        ScriptedPrompts prompts;
        RegistrationWidget widget;
        QVERIFY(refresh(widget));
        // The default simulator already holds the factory number 10020030, so the field is filled
        // and read-only.
        QCOMPARE(child<QLineEdit>(widget, "leFactoryNumber")->text(), QStringLiteral("10020030"));
        QVERIFY(child<QLineEdit>(widget, "leFactoryNumber")->isReadOnly());
        QCOMPARE(child<QLineEdit>(widget, "leFnNumber")->text(), QStringLiteral("9999078902004521"));
        QVERIFY(child<QGroupBox>(widget, "gbRegistration")->isEnabled());
        widget.setForm(formFor(rnm));
        // The OFD INN comes from the chosen OFD name alone; formFor set no INN.
        QCOMPARE(child<QLineEdit>(widget, "leOfdInn")->text(), QStringLiteral("7728699517"));

        // The first press sends the user to the agent tab, the second to the tax tab, the third registers.
        CommandLog log(controller());
        // Answers are taken in the order messages appear: shown[1] is the agent-tab warning and
        // shown[3] the tax-tab warning, each after a question answered Yes, then shown[4] the
        // activation question answered Yes and shown[5] the result.
        prompts.buttons << QMessageBox::Yes << QMessageBox::Ok << QMessageBox::Yes << QMessageBox::Ok
                        << QMessageBox::Yes;
        click(widget, "pbDoRegistration");
        click(widget, "pbDoRegistration");
        // The two tab warnings stop the first presses before any frame is sent.
        QVERIFY(log.isEmpty());
        QCOMPARE(prompts.shown.at(1).text, QStringLiteral("Вы еще не открывали вкладку 'Признак агента'. Проверьте что "
                                                          "тип агента выбран правильно"));
        QCOMPARE(prompts.shown.at(3).text, QStringLiteral("Вы еще не открывали вкладку 'Система налогооблажения'. "
                                                          "Проверьте что она выбрана правильно"));
        click(widget, "pbDoRegistration");
        QVERIFY(waitForMessage(prompts, 6));
        QCOMPARE(prompts.shown.at(5).text, QStringLiteral("Регистрация ККТ выполнена"));
        QCOMPARE(prompts.shown.at(5).title, QStringLiteral("Инфо"));
        // The activation question is irreversible: Enter must not confirm it.
        QCOMPARE(prompts.shown.at(4).defaultButton, QMessageBox::No);

        // The requisites go out in this order; 1101 is missing because a first registration sends
        // no reason code.
        QCOMPARE(log.requisiteTags(), (QList<quint16>{1009, 1018, 1048, 1001, 1036, 1017, 1046, 1062, 1057, 1002,
                                                      1109, 1056, 1037, 1187, 1060, 1117, 1110, 1108, 1193, 1126}));
        // Automatic mode with the automat's number as typed; the registration number at its fixed 20.
        QCOMPARE(log.requisiteValue(1001), QByteArray(1, '\x01'));
        QCOMPARE(log.requisiteValue(1036), QByteArray("7"));
        // The registration number is padded with spaces on the right up to 20 bytes.
        QCOMPARE(log.requisiteValue(1037), rnm.toLatin1().leftJustified(20, ' '));
        QCOMPARE(log.requisiteValue(1101), QByteArray("<not sent>"));
        // The ten-digit INN goes out padded with two spaces to 12 bytes, which is why the
        // read-back below is trimmed.
        QCOMPARE(log.requisiteValue(1018), QByteArray("7707083893  "));
        // The single parameter of 0xA6 is the byte 0 for a real registration; the preview test
        // expects 1.
        QCOMPARE(log.paramsOf(0xA6), QList<QByteArray>{QByteArray(1, '\0')});
        QVERIFY(readRegisterState(controller()).isFiscalised());
        QFile printed(tape);
        QVERIFY(printed.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(printed.readAll()).contains(QStringLiteral("ОТЧЕТ О РЕГИСТРАЦИИ")));

        // A new page reads the registration back into every field.
        RegistrationWidget again;
        QVERIFY(refresh(again));
        FrRegistrationForm expected = formFor(rnm);
        expected.ofdInn = QStringLiteral("7728699517");
        expected.factoryNumber = 10020030;
        // The INN and box number come back with their padding, so they are trimmed before
        // comparing.
        FrRegistrationForm read = again.form();
        read.userInn = read.userInn.trimmed();
        read.boxNumber = read.boxNumber.trimmed();
        QCOMPARE(read.toJson(), expected.toJson());
        QVERIFY(again.unreadTags().isEmpty());
        // Still six: reading the registration back showed no new message.
        QCOMPARE(prompts.shown.size(), 6);
    }

    void previewPrintsAndRegistersNothing()
    {
        QTemporaryDir dir;
        const QString tape = dir.filePath(QStringLiteral("tape.txt"));
        RegisterSimulator sim({QStringLiteral("--tape"), tape});
        QVERIFY(connectToSimulator(m_host, sim));
        ScriptedPrompts prompts;
        RegistrationWidget widget;
        QVERIFY(refresh(widget));
        // No agent box ticked: the user is no agent, and no 1057 goes out.
        FrRegistrationForm form = formFor(simulatorRegistrationNumber(userInn));
        // With agentKinds 0 no agent box is ticked, and 1057 must then be missing from the frames.
        form.agentKinds = 0;
        widget.setForm(form);
        QVERIFY(!child<QCheckBox>(widget, "cbAgentBankPay")->isChecked());
        visitTabs(widget);
        CommandLog log(controller());
        click(widget, "pbPreviewPrint");
        QVERIFY(waitForMessage(prompts));
        QCOMPARE(prompts.shown.first().text, QStringLiteral("Предварительная печать выполнена"));
        QCOMPARE(log.requisiteValue(1057), QByteArray("<not sent>"));
        // The preview sends 0xA6 with the byte 1 and leaves the register not fiscalised.
        QCOMPARE(log.paramsOf(0xA6), QList<QByteArray>{QByteArray(1, '\x01')});
        QVERIFY(!readRegisterState(controller()).isFiscalised());
        QFile printed(tape);
        QVERIFY(printed.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(printed.readAll()).contains(QStringLiteral("ПРЕДВАРИТЕЛЬНЫЙ ОТЧЕТ О РЕГИСТРАЦИИ")));
    }

    // Each row picks a reason code, the 1101 value expected for it, an optional new user name and
    // the expected 1205 bytes.
    void reRegistrationSendsItsReasons_data()
    {
        QTest::addColumn<int>("reason");
        QTest::addColumn<QByteArray>("reasonValue");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QByteArray>("changeReasons");
        QTest::newRow("new FN") << 1 << QByteArray(1, '\x01') << "" << QByteArray("<not sent>");
        // The reason names its own bit; what differs from the registration read back adds its bits.
        QTest::newRow("new OFD") << 2 << QByteArray(1, '\x02') << "" << QByteArray::fromHex("02000000");
        // Reason 2 gives 0x02 and the changed name adds 0x04, so the first byte is 0x06.
        QTest::newRow("new OFD and name")
            << 2 << QByteArray(1, '\x02') << "ООО \"Лютик\"" << QByteArray::fromHex("06000000");
        // Reason 3 adds no bit of its own here, so only the name's 0x04 is sent.
        QTest::newRow("user data: the name")
            << 3 << QByteArray(1, '\x03') << "ООО \"Лютик\"" << QByteArray::fromHex("04000000");
    }

    void reRegistrationSendsItsReasons()
    {
        QFETCH(int, reason);
        QFETCH(QByteArray, reasonValue);
        QFETCH(QString, newName);
        QFETCH(QByteArray, changeReasons);
        RegisterSimulator sim({QStringLiteral("--preset"), QStringLiteral("registered")});
        QVERIFY(connectToSimulator(m_host, sim));
        ScriptedPrompts prompts;
        // One Yes answers the confirmation, shown[0]; shown[1] is then the result of the
        // registration.
        prompts.buttons << QMessageBox::Yes;
        RegistrationWidget widget;
        QVERIFY(refresh(widget));
        // The preset register reads back without any message.
        QVERIFY2(prompts.shown.isEmpty(), qPrintable(prompts.shownTexts().join('\n')));
        QVERIFY(widget.findChild<QLabel *>(QStringLiteral("lbReadTime"))
                    ->text()
                    .startsWith(QStringLiteral("Прочитано из ККТ: ")));
        // What the register holds came back into the form.
        QCOMPARE(child<QLineEdit>(widget, "leUserInn")->text(), QStringLiteral("500100732259"));
        QCOMPARE(child<QLineEdit>(widget, "leUserName")->text(), QStringLiteral("ООО \"Ромашка\""));
        QCOMPARE(child<QLineEdit>(widget, "lePlace")->text(), QStringLiteral("Торговый зал"));
        QCOMPARE(child<QLineEdit>(widget, "leSenderEmail")->text(), QStringLiteral("kkt@example.org"));
        QCOMPARE(child<QComboBox>(widget, "cbOfdName")->currentText(),
                 QStringLiteral("Общество с ограниченной ответственностью Такском"));
        QCOMPARE(child<QLineEdit>(widget, "leOfdInn")->text(), QStringLiteral("7704211201"));
        QVERIFY(child<QCheckBox>(widget, "cbFiscalTraditional")->isChecked());
        QVERIFY(child<QCheckBox>(widget, "cbFiscalSimple")->isChecked());
        QVERIFY(!child<QCheckBox>(widget, "cbFiscalPatent")->isChecked());

        if (!newName.isEmpty())
            child<QLineEdit>(widget, "leUserName")->setText(newName);
        QComboBox *reasons = child<QComboBox>(widget, "cbRegReasonCode");
        reasons->setCurrentIndex(reasons->findData(reason));
        visitTabs(widget);
        CommandLog log(controller());
        click(widget, "pbDoRegistration");
        QVERIFY(waitForMessage(prompts, 2));
        QCOMPARE(prompts.shown.at(1).text, QStringLiteral("Регистрация ККТ выполнена"));
        QCOMPARE(log.requisiteValue(1101), reasonValue);
        QCOMPARE(log.requisiteValue(1205), changeReasons);
        // The user name goes out in code page 866, limited to 255 bytes, whether it was read back
        // or typed.
        QCOMPARE(log.requisiteValue(1048),
                 FrFieldCodec::cp866(newName.isEmpty() ? QStringLiteral("ООО \"Ромашка\"") : newName, 255).data());
    }

    // A reason whose change the user does not name is refused before anything is sent.
    void changeReasonsMustMatchTheReason()
    {
        RegisterSimulator sim({QStringLiteral("--preset"), QStringLiteral("registered")});
        QVERIFY(connectToSimulator(m_host, sim));
        ScriptedPrompts prompts;
        RegistrationWidget widget;
        QVERIFY(refresh(widget));
        QComboBox *reasons = child<QComboBox>(widget, "cbRegReasonCode");
        // Reason 4 with no change reason ticked is refused with one message before any frame.
        reasons->setCurrentIndex(reasons->findData(4));
        visitTabs(widget);
        CommandLog log(controller());
        click(widget, "pbPreviewPrint");
        QCOMPARE(texts(prompts), QStringList{"Не выбраны причины изменения сведений о ККТ"});
        // Ticking a settings reason on its tab lets it go.
        QListWidget *list = child<QListWidget>(widget, "lwChangeReasons");
        QVERIFY(list->isEnabled());
        // Every reason of the format's table is offered, up to the change of the format's version (bit 21).
        QCOMPARE(list->count(), 23);
        // Ticking the tax-system change and the format-version change lets the preview through.
        for (const char *reason : {"Изменение перечня систем налогообложения", "Изменение версии ФФД"})
            list->findItems(QString::fromUtf8(reason), Qt::MatchExactly).first()->setCheckState(Qt::Checked);
        click(widget, "pbPreviewPrint");
        QVERIFY(QTest::qWaitFor([&] { return prompts.shown.size() == 2; }, 30000));
        QCOMPARE(prompts.shown.last().text, QStringLiteral("Предварительная печать выполнена"));
        // 0x80 in the first byte and 0x20 in the third: read lowest byte first that is 0x00200080,
        // bit 7 for the tax systems and bit 21 for the format version.
        QCOMPARE(log.requisiteValue(1205), QByteArray::fromHex("80002000"));
    }

    // A register not registered yet takes no reason code: nothing is sent until the form says "first".
    void firstRegistrationTakesNoReasonCode()
    {
        RegisterSimulator sim;
        QVERIFY(connectToSimulator(m_host, sim));
        ScriptedPrompts prompts;
        RegistrationWidget widget;
        QVERIFY(refresh(widget));
        widget.setForm(formFor(simulatorRegistrationNumber(userInn)));
        QComboBox *reasons = child<QComboBox>(widget, "cbRegReasonCode");
        // Reason 2 and a ticked change reason are both set on a register that is not registered
        // yet.
        reasons->setCurrentIndex(reasons->findData(2));
        child<QListWidget>(widget, "lwChangeReasons")->item(1)->setCheckState(Qt::Checked);
        visitTabs(widget);
        CommandLog log(controller());
        click(widget, "pbPreviewPrint");
        QCOMPARE(texts(prompts),
                 QStringList{"ККТ еще не зарегистрирована: код причины перерегистрации (1101) и коды причин "
                             "изменения сведений (1205) передаются только при перерегистрации, выберите "
                             "\"Первичная регистрация\""});
        // Refused on the register's phase alone: no frame was sent.
        QVERIFY(log.isEmpty());
    }

    void invalidFormStopsBeforeAnyFrame_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("registration number of another register") << "leRegNumber"
                                                                 << "0000000001001989"
                                                                 << "Введен некорректный регистрационный номер ККТ";
        QTest::newRow("INN check digit") << "leUserInn"
                                         << "7707083894"
                                         << "Введен некорректный ИНН пользователя";
        QTest::newRow("no place") << "lePlace"
                                  << ""
                                  << "Не заполнено поле \"Место расчетов\"";
    }

    void invalidFormStopsBeforeAnyFrame()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        RegisterSimulator sim;
        QVERIFY(connectToSimulator(m_host, sim));
        ScriptedPrompts prompts;
        RegistrationWidget widget;
        QVERIFY(refresh(widget));
        widget.setForm(formFor(simulatorRegistrationNumber(userInn)));
        // The field is looked up by the row's object name and overwrites what setForm filled in.
        widget.findChild<QLineEdit *>(field)->setText(value);
        visitTabs(widget);
        CommandLog log(controller());
        click(widget, "pbPreviewPrint");
        // The message comes at once from the button press itself, so it is compared without
        // waiting.
        QCOMPARE(texts(prompts), QStringList{message});
        // A short wait lets any frame sent late reach the log before it is checked to be empty.
        QTest::qWait(100);
        QVERIFY(log.isEmpty());
        QCOMPARE(widget.step(), 0);
    }

    void refusedRequisiteIsNamed()
    {
        // The simulator refuses the write of 0xE8 for tag 1187 with the code 0xF2.
        RegisterSimulator sim({QStringLiteral("--refuse"), QStringLiteral("0xE8:1187=0xF2")});
        QVERIFY(connectToSimulator(m_host, sim));
        ScriptedPrompts prompts;
        RegistrationWidget widget;
        QVERIFY(refresh(widget));
        widget.setForm(formFor(simulatorRegistrationNumber(userInn)));
        visitTabs(widget);
        CommandLog log(controller());
        click(widget, "pbPreviewPrint");
        QVERIFY(waitForMessage(prompts));
        QCOMPARE(prompts.shown.first().title, QStringLiteral("Внимание"));
        // The warning names the refused tag together with its field name.
        QVERIFY2(prompts.shown.first().text.contains(QStringLiteral("1187 (Место расчетов)")),
                 qPrintable(prompts.shown.first().text));
        QTest::qWait(200);
        // After the refusal 0xA6 never goes out and the page is back at step 0.
        QVERIFY(log.paramsOf(0xA6).isEmpty());
        QCOMPARE(widget.step(), 0);
    }

    void unreadTagsAreNamedAndBlockABlankReRegistration()
    {
        // The registered preset with reads of 0xE9 refused for tag 1117, so one requisite of the
        // last registration stays unread.
        RegisterSimulator sim({QStringLiteral("--preset"), QStringLiteral("registered"), QStringLiteral("--refuse"),
                               QStringLiteral("0xE9:1117=0xDA")});
        QVERIFY(connectToSimulator(m_host, sim));
        ScriptedPrompts prompts;
        RegistrationWidget widget;
        QVERIFY(refresh(widget));
        QCOMPARE(widget.unreadTags(), QList<quint16>{1117});
        // A read-back with a gap claims no read time.
        QCOMPARE(widget.findChild<QLabel *>(QStringLiteral("lbReadTime"))->text(), QString());
        QCOMPARE(texts(prompts),
                 QStringList{"Не удалось прочитать реквизиты последней регистрации: Адрес электронной почты "
                             "отправителя чека (1117)"});
        QComboBox *reasons = child<QComboBox>(widget, "cbRegReasonCode");
        // Reason 2 on a register whose last registration is not fully read is refused while the
        // unread field is still blank.
        reasons->setCurrentIndex(reasons->findData(2));
        visitTabs(widget);
        CommandLog log(controller());
        click(widget, "pbPreviewPrint");
        QCOMPARE(prompts.shown.last().text,
                 QStringLiteral("Реквизиты последней регистрации не прочитаны: Адрес электронной почты отправителя "
                                "чека. Заполните их или обновите данные"));
        QTest::qWait(100);
        QVERIFY(log.isEmpty());
        // Filled in by hand, the field goes out.
        child<QLineEdit>(widget, "leSenderEmail")->setText(QStringLiteral("kkt@example.org"));
        click(widget, "pbPreviewPrint");
        QVERIFY(QTest::qWaitFor([&] { return prompts.shown.size() == 3; }, 30000));
        QCOMPARE(prompts.shown.last().text, QStringLiteral("Предварительная печать выполнена"));
    }

    // Each row gives the text typed into the factory number and whether the page accepts it; only
    // exactly eight digits other than all zeros pass.
    void factoryNumberIsSetOnce_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("seven digits") << "1234567" << false;
        QTest::newRow("sign") << "+1234567" << false;
        QTest::newRow("eight zeros") << "00000000" << false;
        QTest::newRow("eight digits") << "12345678" << true;
    }

    void factoryNumberIsSetOnce()
    {
        QFETCH(QString, number);
        QFETCH(bool, accepted);
        // A simulator whose factory number is 0, so the field is editable and registration stays
        // disabled until the number is set.
        RegisterSimulator sim({}, R"({"factoryNumber": 0})");
        QVERIFY(connectToSimulator(m_host, sim));
        ScriptedPrompts prompts;
        RegistrationWidget widget;
        QVERIFY(refresh(widget));
        QLineEdit *edit = child<QLineEdit>(widget, "leFactoryNumber");
        QVERIFY(!edit->isReadOnly());
        QVERIFY(!child<QGroupBox>(widget, "gbRegistration")->isEnabled());
        edit->setText(number);
        CommandLog log(controller());
        click(widget, "pbSetFactoryNumber");
        // A refused number shows one message and, after a short wait, still no frame.
        if (!accepted) {
            QCOMPARE(texts(prompts), QStringList{"Заводской номер должен состоять из 8 цифр"});
            QTest::qWait(100);
            QVERIFY(log.isEmpty());
            return;
        }
        QVERIFY(waitForMessage(prompts));
        QCOMPARE(prompts.shown.first().text, QStringLiteral("Установка заводского номера выполнена"));
        // Once the number is set the field turns read-only and the registration group is enabled.
        QVERIFY(QTest::qWaitFor([&] { return edit->isReadOnly(); }, 20000));
        QCOMPARE(edit->text(), number);
        QVERIFY(child<QGroupBox>(widget, "gbRegistration")->isEnabled());
        // The eight digits go out two per byte in the order typed: "12345678" becomes the bytes
        // 0x12 0x34 0x56 0x78.
        QCOMPARE(log.paramsOf(0x61), QList<QByteArray>{QByteArray::fromHex("12345678")});
        QCOMPARE(readRegisterState(controller()).factoryNumber(), 12345678u);
    }

    // A tax system stays chosen; the agent boxes may all be clear, which says the user is no agent.
    void checkBoxesKeepOneTaxSystem()
    {
        RegistrationWidget widget;
        QCheckBox *traditional = child<QCheckBox>(widget, "cbFiscalTraditional");
        QCheckBox *bankAgent = child<QCheckBox>(widget, "cbAgentBankPay");
        QLabel *agentState = child<QLabel>(widget, "lbAgentState");
        QVERIFY(traditional->isChecked());
        QVERIFY(!bankAgent->isChecked());
        QVERIFY2(agentState->text().startsWith(QStringLiteral("Не агент")), qPrintable(agentState->text()));
        // No register was read, so the group is enabled by hand and the page shown before clicking
        // its boxes.
        child<QGroupBox>(widget, "gbRegistration")->setEnabled(true);
        widget.show();
        child<QTabWidget>(widget, "tabWidget")->setCurrentIndex(2);
        // Clicking the only ticked tax system leaves it ticked.
        traditional->click();
        QVERIFY(traditional->isChecked());
        child<QCheckBox>(widget, "cbFiscalPatent")->setChecked(true);
        // With the patent system also ticked, the same click clears the traditional one.
        traditional->click();
        QVERIFY(!traditional->isChecked());
        child<QTabWidget>(widget, "tabWidget")->setCurrentIndex(1);
        bankAgent->click();
        QVERIFY(bankAgent->isChecked());
        QVERIFY2(agentState->text().startsWith(QStringLiteral("Агент")), qPrintable(agentState->text()));
        // Clearing the only agent box is allowed and leaves agentKinds at 0.
        bankAgent->click();
        QVERIFY(!bankAgent->isChecked());
        QCOMPARE(widget.form().agentKinds, quint8(0));
    }

    void autonomousModeHidesTheOfd()
    {
        RegistrationWidget widget;
        child<QGroupBox>(widget, "gbRegistration")->setEnabled(true);
        widget.show();
        widget.setForm(formFor(QString()));
        // Encryption is ticked first so the test can see the separate mode clear it.
        child<QCheckBox>(widget, "cbEncryptingFlag")->setChecked(true);
        // Turning the separate mode on clears encryption, empties the OFD INN, leaves no OFD name
        // chosen and hides all five OFD widgets.
        child<QCheckBox>(widget, "cbSeparateMode")->click();
        QVERIFY(!child<QCheckBox>(widget, "cbEncryptingFlag")->isChecked());
        QVERIFY(child<QLineEdit>(widget, "leOfdInn")->text().isEmpty());
        QCOMPARE(child<QComboBox>(widget, "cbOfdName")->currentIndex(), -1);
        for (const char *name : {"cbEncryptingFlag", "leOfdInn", "cbOfdName", "lbOfdInn", "lbOfdName"})
            QVERIFY2(widget.findChild<QWidget *>(QLatin1String(name))->isHidden(), name);
        // Turning it off again shows the OFD name box.
        child<QCheckBox>(widget, "cbSeparateMode")->click();
        QVERIFY(!child<QComboBox>(widget, "cbOfdName")->isHidden());
    }
};

QTEST_MAIN(TestRegistrationWidget)
#include "tst_registrationwidget.moc"
