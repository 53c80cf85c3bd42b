/*
 * Drives the report page against a register simulator and checks the commands it sends and the
 * messages it shows. Each case starts a RegisterSimulator from a preset, connects the shared
 * TestScreenHost to it, scripts the answers to prompts with ScriptedPrompts, and builds a fresh
 * ReportModeWidget. A CommandLog on the host's controller records the traffic from just before the
 * button is pressed. The helpers find buttons and labels by object name, so a renamed widget makes
 * these cases fail. The host lives for the whole run, and cleanup stops its connection and
 * restores the connection password after every case, so a case that changes either leaves nothing
 * behind for the next.
 */
#include "src/core/frportsettings.h"
#include "src/core/intervals.h"
#include "src/protocol/frfieldcodec.h"
#include "src/widgets/reportmodewidget.h"
#include "tests/support/registrationfixture.h"
#include "tests/support/scriptedprompts.h"
#include "tests/support/testscreenhost.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

namespace {
// Presses the push button with this object name. If it is missing, QVERIFY2 records the failure
// with the name and returns from this helper only.
void click(ReportModeWidget &widget, const QString &name)
{
    QPushButton *button = widget.findChild<QPushButton *>(name);
    QVERIFY2(button, qPrintable(name));
    button->click();
}

// Returns the text of the QLabel with this object name, so cases can poll the unsent-documents
// fields until a read has landed.
QString label(const ReportModeWidget &widget, const char *name)
{
    return widget.findChild<QLabel *>(QLatin1String(name))->text();
}
} // namespace

class TestReportModeWidget : public QObject
{
    Q_OBJECT

    TestScreenHost *m_host = nullptr;
    // Every CommandLog below watches this controller, so each one sees the commands that the
    // page's operations send.
    FrCommandsController *controller() const { return m_host->commandsController(); }

private slots:
    void initTestCase()
    {
        m_host = new TestScreenHost;
        // Set once before the first case, so every case in the class runs with the same interval
        // scale.
        Intervals::setScale(0.1);
    }

    // The host is owned here and outlives every case, and only connections are torn down between
    // them.
    void cleanupTestCase() { delete m_host; }

    void cleanup()
    {
        m_host->stopConnection();
        // "58" is the password the simulator accepts. zModeRefusedWarns and
        // readErrorGoesToTheMessageLine switch to "12" to make the register refuse, and this puts
        // "58" back.
        FrPortSettings().setConnectionPassword(QStringLiteral("58"));
    }

    // A comment the register would print with a line break in it is refused before anything is sent.
    void shiftCommentWithAControlCharacterSendsNothing()
    {
        // The "registered" preset lets the shift be opened, so only the comment check can stop it.
        RegisterSimulator sim({QStringLiteral("--preset"), QStringLiteral("registered")});
        QVERIFY(connectToSimulator(m_host, sim));
        ScriptedPrompts prompts;
        // The newline is code 0x0A, which the refusal message below names.
        prompts.texts << QStringLiteral("Утро\nВечер");
        ReportModeWidget widget;
        CommandLog log(controller());
        click(widget, "pbOpenCycleReport");
        QCOMPARE(prompts.shown.size(), 2); // the comment asked for, then the refusal
        QCOMPARE(prompts.shown.last().text,
                 QStringLiteral("Комментарий: Управляющий символ (код 0x0A) нельзя записать в ККТ"));
        // Gives the page time to send anything it still would, so an empty log means nothing was
        // sent rather than not yet.
        QTest::qWait(300);
        QVERIFY(log.commands().isEmpty());
        // Zero pending operation shows the refusal also released the page, and no operation is
        // left hanging.
        QCOMPARE(widget.pendingOperation(), 0);
    }

    void buttonsPrintTheirReport_data()
    {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("command");
        QTest::addColumn<QByteArray>("params");
        QTest::addColumn<QString>("message");
        // The comment as the register receives it: "Утро" encoded to CP866 within a 255-byte
        // field, kept as raw bytes to append to the expected parameters.
        const QByteArray comment = FrFieldCodec::cp866(QStringLiteral("Утро"), 255).data();
        // Shift opening sends one zero byte followed by the encoded comment, which the test body
        // answers as "Утро". Its mode column is 1, while shift closing below runs in 3.
        QTest::newRow("shift opening") << "registered"
                                       << "pbOpenCycleReport" << 1 << 0x9A << QByteArray(1, '\0') + comment
                                       << "Смена успешно открыта";
        // Closing needs an open shift, so this row and both X reports use the "shift-open" preset.
        QTest::newRow("shift closing") << "shift-open"
                                       << "pbCloseCycleReport" << 3 << 0x5A << QByteArray() << "Смена успешно закрыта";
        QTest::newRow("general clearing") << "registered"
                                          << "pushButton" << 3 << 0x77 << QByteArray() << "Общее гашение выполнено";
        QTest::newRow("current settlement") << "registered"
                                            << "pbCurrentCalculationReport" << 2 << 0x67 << QByteArray::fromHex("09")
                                            << "Формирование отчета выполнено";
        QTest::newRow("X full") << "shift-open"
                                << "pbXReportFull" << 2 << 0x67 << QByteArray::fromHex("01")
                                << "Формирование статистики выполнено";
        QTest::newRow("X short") << "shift-open"
                                 << "pbXReportShort" << 2 << 0x67 << QByteArray::fromHex("04")
                                 << "Формирование статистики выполнено";
        QTest::newRow("archive closing") << "registered"
                                         << "pbCloseFnArchive" << 6 << 0xA7 << QByteArray()
                                         << "Фрхив ФН успешно закрыт";
        // The expected bytes of the number-based rows depend on the body setting every number spin
        // box to 1 and choosing "Место установки" in cbRegTags.
        QTest::newRow("FD by number") << "registered"
                                      << "pbFdByNumberReport" << 6 << 0xAB << QByteArray::fromHex("0001")
                                      << "Отчет построен";
        QTest::newRow("FD in TLV") << "registered"
                                   << "pbFdByNumberTLVReport" << 6 << 0xB6 << QByteArray::fromHex("0001")
                                   << "Отчет построен";
        QTest::newRow("OFD ticket") << "registered"
                                    << "pbTicketByFdNumber" << 6 << 0xA4 << QByteArray::fromHex("4101000000")
                                    << "Отчет построен";
        QTest::newRow("registration") << "registered"
                                      << "pbRegReport" << 6 << 0xA8 << QByteArray() << "Отчет построен";
        QTest::newRow("registration by number")
            << "registered"
            << "pbReg2Report" << 6 << 0xA4 << QByteArray::fromHex("4301000000") << "Отчет построен";
        QTest::newRow("documents without a ticket")
            << "registered"
            << "pbNoTicketReport" << 6 << 0xA4 << QByteArray::fromHex("42") << "Отчет построен";
        // "Место установки" is tag 1187, least significant byte first.
        QTest::newRow("registration parameter")
            << "registered"
            << "pbRegTagReport" << 6 << 0xA4 << QByteArray::fromHex("44a304") << "Отчет построен";
        QTest::newRow("registration parameter by number")
            << "registered"
            << "pbRegTagReport2" << 6 << 0xA4 << QByteArray::fromHex("4401a304") << "Отчет построен";
    }

    void buttonsPrintTheirReport()
    {
        QFETCH(QString, preset);
        QFETCH(QString, button);
        QFETCH(int, mode);
        QFETCH(int, command);
        QFETCH(QByteArray, params);
        QFETCH(QString, message);
        // A fresh simulator per row, so one report's effects on the register never reach the next
        // row.
        RegisterSimulator sim({QStringLiteral("--preset"), preset});
        QVERIFY(connectToSimulator(m_host, sim));
        ScriptedPrompts prompts;
        // The single text answers the shift opening's comment prompt. The Yes answers the
        // confirmation asked by general clearing and archive closing.
        prompts.texts << QStringLiteral("Утро");
        prompts.buttons << QMessageBox::Yes;
        ReportModeWidget widget;
        widget.findChild<QComboBox *>("cbRegTags")->setCurrentText(QStringLiteral("Место установки"));
        for (const char *number :
             {"sbFdByNumber", "sbFdByNumberTLV", "sbFdNumberForTicket", "sbRegNumberReport", "sbRegTagRepNum"})
            widget.findChild<QSpinBox *>(QLatin1String(number))->setValue(1);
        // Logging starts right before the click, after all fields are filled in.
        CommandLog log(controller());

        click(widget, button);
        // Questions are answered by the script, so the first prompt of any other kind marks the
        // report's outcome. Up to 20 s is allowed for the register.
        QVERIFY(QTest::qWaitFor(
            [&] {
                for (const auto &p : prompts.shown) {
                    if (p.kind != UserPrompts::Kind::Question)
                        return true;
                }
                return false;
            },
            20000));
        // The last prompt must be the Information box with this row's message under the title
        // "Инфо".
        const auto shown = prompts.shown.last();
        QCOMPARE(shown.text, message);
        QCOMPARE(shown.title, QStringLiteral("Инфо"));
        QCOMPARE(int(shown.kind), int(UserPrompts::Kind::Information));
        QCOMPARE(widget.pendingOperation(), 0);
        // Only the first time the row's command was sent is checked. Comparing hex strings makes a
        // mismatch readable in the failure output.
        const QList<QByteArray> sent = log.paramsOf(quint8(command));
        QVERIFY(!sent.isEmpty());
        QCOMPARE(sent.first().toHex(), params.toHex());
        // The report ran in the mode it needs; the OFD exchange read that follows it runs in the FN mode.
        const QList<QByteArray> modes = log.paramsOf(0x56);
        QVERIFY(!modes.isEmpty());
        // The first byte of the first mode command is the mode entered for the report, for example
        // 2 for the X reports and 6 for the FN reports.
        QCOMPARE(int(quint8(modes.first().at(0))), mode);
    }

    void questionAnsweredNoSendsNothing_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("answerNo");
        // answerNo true scripts an explicit No, and false scripts nothing.
        QTest::newRow("general clearing, No") << "pushButton" << true;
        QTest::newRow("archive closing, No") << "pbCloseFnArchive" << true;
        // Enter presses the default button, which for these must be No.
        QTest::newRow("general clearing, Enter") << "pushButton" << false;
        QTest::newRow("archive closing, Enter") << "pbCloseFnArchive" << false;
    }

    void questionAnsweredNoSendsNothing()
    {
        QFETCH(QString, button);
        QFETCH(bool, answerNo);
        RegisterSimulator sim({QStringLiteral("--preset"), QStringLiteral("registered")});
        QVERIFY(connectToSimulator(m_host, sim));
        ScriptedPrompts prompts;
        // With no scripted button the question takes its default, as Enter would.
        if (answerNo)
            prompts.buttons << QMessageBox::No;
        ReportModeWidget widget;
        CommandLog log(controller());
        click(widget, button);
        // A short wait suffices because a refused question should send nothing at all.
        QTest::qWait(200);
        QCOMPARE(prompts.shown.size(), 1);
        // Exactly one prompt, the question, whose default button must be No whichever way it was
        // answered.
        QCOMPARE(int(prompts.shown.first().defaultButton), int(QMessageBox::No));
        QVERIFY(log.isEmpty());
        QCOMPARE(widget.pendingOperation(), 0);
        // Mode 0 read back from the register shows it was not moved into any other mode.
        QCOMPARE(readRegisterState(controller()).mode(), quint8(0));
    }

    void refusedReportWarnsAndEmptiesTheBuffer()
    {
        // The simulator answers command 0xAB with error 0xDA instead of the report.
        RegisterSimulator sim({QStringLiteral("--preset"), QStringLiteral("registered"), QStringLiteral("--refuse"),
                               QStringLiteral("0xAB=0xDA")});
        QVERIFY(connectToSimulator(m_host, sim));
        ScriptedPrompts prompts;
        ReportModeWidget widget;
        CommandLog log(controller());
        click(widget, "pbFdByNumberReport");
        QVERIFY(QTest::qWaitFor([&] { return !prompts.shown.isEmpty(); }, 20000));
        // The warning carries the register's error text under the title "Внмиание!".
        QCOMPARE(prompts.shown.first().title, QStringLiteral("Внмиание!"));
        QCOMPARE(prompts.shown.first().text, errorCodeText(0xDA));
        QCOMPARE(widget.pendingOperation(), 0);
        // abortAfter(0xAB) is the log's check that the sequence stopped at the refused command.
        QVERIFY(log.abortAfter(0xAB));
    }

    // Cancel on the wait message while the register has the shift opening: it may have opened the shift, and the
    // page says so as after a time-out. The wait message named the command once the mode was reached.
    void cancelDuringShiftOpeningIsUncertain()
    {
        // The simulator receives 0x9A but never answers, leaving the page waiting.
        RegisterSimulator sim({QStringLiteral("--preset"), QStringLiteral("registered"), QStringLiteral("--stall"),
                               QStringLiteral("0x9A")});
        QVERIFY(connectToSimulator(m_host, sim));
        ScriptedPrompts prompts;
        ReportModeWidget widget;
        CommandLog log(controller());
        click(widget, "pbOpenCycleReport");
        // Waits until 0x9A has been sent, then another 100 ms for the wait message text to change
        // to the command's name.
        QVERIFY(QTest::qWaitFor([&] { return !log.paramsOf(0x9A).isEmpty(); }, 20000));
        QTest::qWait(100);
        QCOMPARE(m_host->waitText(), commandName(0x9A) + QStringLiteral(": ожидание ответа ККТ"));
        // Counting prompts first lets the wait below detect the single message that follows the
        // cancel.
        const int before = prompts.shown.size();
        controller()->forceStopAll(); // what the wait message's Cancel and Escape do
        QVERIFY(QTest::qWaitFor([&] { return prompts.shown.size() > before; }, 5000));
        // The text is the one used for an unknown outcome, because the shift may or may not be
        // open.
        QCOMPARE(prompts.shown.last().text, errorCodeText(FrAnswer::OutcomeUnknown));
        QCOMPARE(widget.pendingOperation(), 0);
    }

    void zModeRefusedWarns()
    {
        RegisterSimulator sim({QStringLiteral("--preset"), QStringLiteral("shift-open")});
        QVERIFY(connectToSimulator(m_host, sim));
        // With this password the switch into the Z-report mode fails, so 0x5A must never be sent.
        FrPortSettings().setConnectionPassword(QStringLiteral("12"));
        ScriptedPrompts prompts;
        ReportModeWidget widget;
        CommandLog log(controller());
        click(widget, "pbCloseCycleReport");
        QVERIFY(QTest::qWaitFor([&] { return !prompts.shown.isEmpty(); }, 20000));
        QCOMPARE(prompts.shown.first().title, QStringLiteral("Внмиание"));
        QCOMPARE(prompts.shown.first().text, QStringLiteral("Ошибка перевода ККТ в режимя снятия Z отчета"));
        QVERIFY(log.paramsOf(0x5A).isEmpty());
        QCOMPARE(widget.pendingOperation(), 0);
    }

    // Entering the page (and closing a report's message) starts the OFD exchange read; a report pressed while
    // it runs is not refused but runs right after it, and the buttons stay disabled until it has ended.
    void reportPressedDuringTheOfdReadRuns()
    {
        RegisterSimulator sim({QStringLiteral("--preset"), QStringLiteral("registered")});
        QVERIFY(connectToSimulator(m_host, sim));
        ScriptedPrompts prompts;
        ReportModeWidget widget;
        auto *reports = widget.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
        CommandLog log(controller());
        // Starts the OFD exchange read, so the click below lands while it is still running.
        widget.refreshUnsentDocuments();
        click(widget, "pbCurrentCalculationReport");
        // The report is queued as operation 7 rather than refused, and the tabs are disabled while
        // the read runs.
        QCOMPARE(widget.queuedOperation(), 7);
        QVERIFY(!reports->isEnabled());
        QVERIFY(QTest::qWaitFor([&] { return !prompts.shown.isEmpty(); }, 20000));
        // The read shows no prompt of its own, so the report's success message is the only one.
        QCOMPARE(prompts.shownTexts(), QStringList({"Инфо: Формирование отчета выполнено"}));
        // Exactly one 0x67 carrying the current-settlement parameter, so the queued report ran
        // only once.
        QCOMPARE(log.paramsOf(0x67), QList<QByteArray>({QByteArray::fromHex("09")}));
        // The read went first, whole, then the report.
        QList<quint8> order;
        // Only the read's 0xA4 and the report's 0x67 are kept, in the order they were sent.
        for (const auto &command : log.commands()) {
            if (command.code == 0xA4 || command.code == 0x67)
                order << command.code;
        }
        QCOMPARE(order.mid(0, 2), QList<quint8>({0xA4, 0x67}));
        // Tabs come back and both pending and queued operations are cleared once the report has
        // finished.
        QVERIFY(reports->isEnabled());
        QCOMPARE(widget.pendingOperation(), 0);
        QCOMPARE(widget.queuedOperation(), 0);
    }

    // A failed OFD exchange read says why on the message line; the data fields hold no error text.
    void readErrorGoesToTheMessageLine()
    {
        RegisterSimulator sim({QStringLiteral("--preset"), QStringLiteral("registered")});
        QVERIFY(connectToSimulator(m_host, sim));
        // The wrong password makes the read fail, which is what puts text on lbUnsentMessage.
        FrPortSettings().setConnectionPassword(QStringLiteral("12"));
        ScriptedPrompts prompts;
        ReportModeWidget widget;
        widget.refreshUnsentDocuments();
        QVERIFY(QTest::qWaitFor([&] { return !label(widget, "lbUnsentMessage").isEmpty(); }, 20000));
        // On failure the count shows "нет данных", and the oldest-document and read-time labels
        // stay empty.
        QCOMPARE(label(widget, "lbUnsentCountValue"), QStringLiteral("нет данных"));
        QCOMPARE(label(widget, "lbOldestUnsentValue"), QString());
        QCOMPARE(label(widget, "lbReadTime"), QString());
        // A failed read must not pop up a message box. The assert lists any prompt texts that did
        // appear.
        QVERIFY2(prompts.shown.isEmpty(), qPrintable(prompts.shownTexts().join('\n')));

        // A good read afterwards clears the message and tells when the figures were read.
        FrPortSettings().setConnectionPassword(QStringLiteral("58"));
        // Same widget, correct password, so the labels must change from the failure state to real
        // figures.
        widget.refreshUnsentDocuments();
        QVERIFY(QTest::qWaitFor([&] { return label(widget, "lbUnsentMessage").isEmpty(); }, 20000));
        // The "registered" preset leaves one unsent document, as the first row of
        // unsentDocumentsShown also expects.
        QCOMPARE(label(widget, "lbUnsentCountValue"), QStringLiteral("1"));
        QVERIFY2(label(widget, "lbReadTime").startsWith(QStringLiteral("Прочитано из ККТ: ")),
                 qPrintable(label(widget, "lbReadTime")));
    }

    void unsentDocumentsShown_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("state");
        QTest::addColumn<QString>("count");
        QTest::addColumn<bool>("red");
        // Each row gives extra simulator arguments, an initial state, the expected unsent count,
        // and whether the oldest date must be shown in red.
        QTest::newRow("registration not yet sent") << QStringList{} << QByteArray() << "1" << false;
        // With the OFD address given, the simulator's documents are taken over time until the
        // count reaches 0.
        QTest::newRow("OFD took everything") << QStringList{"--ofd", "127.0.0.1:0"} << QByteArray() << "0" << false;
        // The date is made relative to now, so that this document is 40 days old whenever the test
        // runs.
        const QString old = QDateTime::currentDateTime().addDays(-40).toString(Qt::ISODate);
        // Document 1 has no ticket and document 2 has one, so the count is 1, the oldest is "ФД №
        // 1", and the age makes it red.
        QTest::newRow("oldest 40 days old")
            << QStringList{}
            << QStringLiteral(R"({"documents": [{"number": 1, "type": 1, "dateTime": "%1", "ticketReceived": false},
                                                {"number": 2, "type": 2, "dateTime": "%1", "ticketReceived": true}]})")
                   .arg(old)
                   .toUtf8()
            << "1" << true;
    }

    void unsentDocumentsShown()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, state);
        QFETCH(QString, count);
        QFETCH(bool, red);
        // Row arguments are appended to the preset. The state, when it is not empty, is passed as
        // the simulator's initial data.
        RegisterSimulator sim(QStringList{QStringLiteral("--preset"), QStringLiteral("registered")} + arguments, state);
        QVERIFY(connectToSimulator(m_host, sim));
        ScriptedPrompts prompts;
        ReportModeWidget widget;
        // The OFD stand-in takes the documents in the background; the page shows what the FN says when read.
        QVERIFY(QTest::qWaitFor(
            [&] {
                // Each round reads again and waits up to 2 s for the count, because documents may
                // leave while reading. The outer wait retries for up to 20 s.
                widget.refreshUnsentDocuments();
                QTest::qWaitFor([&] { return label(widget, "lbUnsentCountValue") == count; }, 2000);
                return label(widget, "lbUnsentCountValue") == count;
            },
            20000));
        QVERIFY2(prompts.shown.isEmpty(), qPrintable(prompts.shownTexts().join('\n')));
        // The widget's own list must agree with the label, for example 1 for the 40-day row.
        QCOMPARE(widget.unsentDocuments().count(), count.toUInt());
        QCOMPARE(widget.findChild<QLabel *>("lbOldestUnsentValue")->styleSheet().contains("red"), red);
        // With a zero count there is no oldest document, so its label is checked only otherwise.
        if (count != QLatin1String("0"))
            QVERIFY(label(widget, "lbOldestUnsentValue").startsWith(QStringLiteral("ФД № 1 от ")));
    }
};

QTEST_MAIN(TestReportModeWidget)
#include "tst_reportmodewidget.moc"
