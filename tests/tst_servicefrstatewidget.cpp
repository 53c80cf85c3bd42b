/*
 * Drives ServiceFrStateWidget and TestConnectionButton against a register simulator through one
 * TestScreenHost, whose commands controller carries every request. Each test starts a simulator,
 * connects the host, clicks a named button and waits for the table, the read time or a prompt.
 * ScriptedPrompts collects the prompts shown, and FrameLog collects the command bytes sent and the
 * aborts. readState sends its own state query through the same controller to check which mode the
 * register was left in. cleanup stops the connection and sets the password back to "58", so each
 * test starts from the same state.
 */
#include "src/core/frportsettings.h"
#include "src/core/intervals.h"
#include "src/protocol/franswers.h"
#include "src/widgets/servicefrstatewidget.h"
#include "src/widgets/testconnectionbutton.h"
#include "tests/support/registersimulator.h"
#include "tests/support/scriptedprompts.h"
#include "tests/support/shellfixture.h"
#include "tests/support/simconnect.h"
#include "tests/support/testscreenhost.h"

#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>

namespace {
// The table as label -> value, in order.
QList<QPair<QString, QString>> rows(const ServiceFrStateWidget &widget)
{
    // Rows are kept in model order, so callers can check which row comes last.
    QList<QPair<QString, QString>> out;
    QStandardItemModel *model = widget.model();
    for (int r = 0; r < model->rowCount(); ++r)
        out.append({model->item(r, 0)->text(), model->item(r, 1)->text()});
    return out;
}

QString valueOf(const QList<QPair<QString, QString>> &table, const QString &label)
{
    for (const auto &row : table) {
        if (row.first == label)
            return row.second;
    }
    // A text no real cell holds, so a missing row compares as "<no row>"; the selection-mode row
    // expects exactly that for the sub-state.
    return QStringLiteral("<no row>");
}

void click(ServiceFrStateWidget &widget, const char *name)
{
    // Clicking the button found by object name lets the widget's own slot start the work, as a
    // user's click would.
    widget.findChild<QPushButton *>(QLatin1String(name))->click();
}
} // namespace

class TestServiceFrStateWidget : public QObject
{
    Q_OBJECT

    TestScreenHost *m_host = nullptr;
    FrCommandsController *controller() const { return m_host->commandsController(); }

    // The answer is matched by TID, because other requests can be answered on the same signal
    // meanwhile; if none arrives within 10 s, FrStateInfo is built from an empty array.
    FrStateInfo readState()
    {
        QByteArray answer;
        const quint8 tid = controller()->sendGetFrStateCommand(false);
        auto c = connect(controller(), &FrCommandsController::assyncAnswer, this, [&](quint8 t, QByteArray ba) {
            if (t == tid)
                answer = ba;
        });
        QTest::qWaitFor([&] { return !answer.isEmpty(); }, 10000);
        // Disconnecting before returning keeps the lambda, which refers to the local answer, from
        // ever running after this frame is gone.
        disconnect(c);
        return FrStateInfo(answer);
    }

private slots:
    void initTestCase()
    {
        m_host = new TestScreenHost;
        Intervals::setScale(0.1);
    }

    void cleanupTestCase() { delete m_host; }

    void cleanup()
    {
        m_host->stopConnection();
        // failedModeChangeShowsWhatWasCollected sets the password to "12"; putting "58" back keeps
        // later tests from inheriting it.
        FrPortSettings().setConnectionPassword(QStringLiteral("58"));
    }

    void chainCollectsTheWholePicture_data()
    {
        QTest::addColumn<QByteArray>("state");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("subState");
        // The storage's expiry is set: by default the simulator counts it from the day it starts.
        QTest::newRow("selection mode") << QByteArray(R"({"fnValidUntil": "2029-06-30"})") << "Выбор"
                                        << "<no row>";
        QTest::newRow("registration, waiting for a section")
            << QByteArray(R"({"mode": 1, "subState": 2, "fnValidUntil": "2029-06-30"})") << "Регистрация"
            << "Ожидание ввода секции";
    }

    void chainCollectsTheWholePicture()
    {
        QFETCH(QByteArray, state);
        QFETCH(QString, mode);
        QFETCH(QString, subState);
        // The second argument is the simulator's initial state as JSON.
        RegisterSimulator sim({}, state);
        QVERIFY(connectToSimulator(m_host, sim));
        ScriptedPrompts prompts;
        FrameLog frames(controller());
        ServiceFrStateWidget widget;
        const QDateTime before = QDateTime::currentDateTime();
        click(widget, "pbGetState");
        QVERIFY(QTest::qWaitFor([&] { return widget.model()->rowCount() > 0; }, 20000));
        // No prompt at all means every step of the chain succeeded.
        QVERIFY2(prompts.shown.isEmpty(), qPrintable(prompts.shownTexts().join('\n')));

        const auto table = rows(widget);
        QCOMPARE(widget.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Параметр"));
        QCOMPARE(widget.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Значение"));
        QCOMPARE(valueOf(table, "Наименование устройства"), QStringLiteral("ВАРКО-Ф (симулятор)"));
        QCOMPARE(valueOf(table, "Протокол/Тип/Модель"), QStringLiteral("3/1/77"));
        QCOMPARE(valueOf(table, "Версия ПО"), QStringLiteral("3.5.1042"));
        QCOMPARE(valueOf(table, "Заводской номер"), QStringLiteral("10020030"));
        QCOMPARE(valueOf(table, "Режим"), mode);
        QCOMPARE(valueOf(table, "Подрежим"), subState);
        QCOMPARE(valueOf(table, "ККТ фискализирована"), QStringLiteral("нет"));
        QCOMPARE(valueOf(table, "Смена открыта"), QStringLiteral("нет"));
        QCOMPARE(valueOf(table, "Датчик ЧЛ"), QStringLiteral("есть бумага"));
        QCOMPARE(valueOf(table, "Датчик крышки"), QStringLiteral("крышка закрыта"));
        QCOMPARE(valueOf(table, "ФН"), QStringLiteral("не активизирован"));
        QCOMPARE(valueOf(table, "Батарейка"), QStringLiteral("установлена"));
        QCOMPARE(valueOf(table, "Состояние ФН"), QStringLiteral("Готовность фискализации"));
        QCOMPARE(valueOf(table, "Номер ФН"), QStringLiteral("9999078902004521"));
        QCOMPARE(valueOf(table, "Срок действия ФН"), QStringLiteral("30.06.2029"));
        QCOMPARE(valueOf(table, "Осталось регистраций"), QStringLiteral("30"));
        QCOMPARE(valueOf(table, "IP кассы"), QStringLiteral("127.0.0.1"));
        QVERIFY(!valueOf(table, "Версия ФН").isEmpty());
        QVERIFY(valueOf(table, "Тип ПО") == QStringLiteral("серийная") ||
                valueOf(table, "Тип ПО") == QStringLiteral("отладочная"));
        // The simulator's clock is not fixed here, so the shown time only has to parse and lie
        // within 60 s of the click.
        const QDateTime shown = QDateTime::fromString(valueOf(table, "Дата-время"), "dd.MM.yyyy hh:mm:ss");
        QVERIFY(shown.isValid());
        QVERIFY(qAbs(shown.secsTo(before)) < 60);
        QCOMPARE(table.last().first, QStringLiteral("IP кассы"));
        // 25 rows without a sub-state row and 26 with one, and "IP кассы" must be the last row.
        QCOMPARE(table.size(), subState == QLatin1String("<no row>") ? 25 : 26);
        // The page says when the picture was read.
        const QString readTime = widget.findChild<QLabel *>(QStringLiteral("lbReadTime"))->text();
        QVERIFY2(readTime.startsWith(QStringLiteral("Прочитано из ККТ: ")), qPrintable(readTime));
        // section(": ", 1) takes the text after the label; the time contains colons but none
        // followed by a space, so the date and time stay whole.
        const QDateTime readAt =
            QDateTime::fromString(readTime.section(QStringLiteral(": "), 1), "dd.MM.yyyy hh:mm:ss");
        QVERIFY2(readAt.isValid(), qPrintable(readTime));

        const QList<quint8> sent = frames.commands();
        // The first command sent and the last six, in order, as FrameLog recorded them.
        QCOMPARE(sent.first(), quint8(0x3F));
        QCOMPARE(sent.mid(sent.size() - 6), QList<quint8>({0xA4, 0xA4, 0xA4, 0x91, 0x9D, 0xA5}));
        // A separate state read after the chain shows the mode the chain left the register in.
        QCOMPARE(readState().modeByte(), quint8(0x06));
    }

    void failedModeChangeShowsWhatWasCollected()
    {
        RegisterSimulator sim;
        QVERIFY(connectToSimulator(m_host, sim));
        // The password changes only after connecting, so the connection succeeds and a later step
        // of the chain fails; the page must then stop at step 1 with one warning.
        FrPortSettings().setConnectionPassword(QStringLiteral("12"));
        ScriptedPrompts prompts;
        ServiceFrStateWidget widget;
        click(widget, "pbGetState");
        QVERIFY(QTest::qWaitFor([&] { return widget.model()->rowCount() > 0; }, 20000));
        const auto table = rows(widget);
        QCOMPARE(valueOf(table, "Заводской номер"), QStringLiteral("10020030"));
        QCOMPARE(valueOf(table, "Номер ФН"), QStringLiteral("не прочитано"));
        QCOMPARE(valueOf(table, "Версия ПО"), QStringLiteral("не прочитано"));
        QCOMPARE(valueOf(table, "Осталось регистраций"), QStringLiteral("не прочитано"));
        QCOMPARE(prompts.shown.size(), 1);
        QCOMPARE(prompts.shown.at(0).title, QStringLiteral("Внимание"));
        QCOMPARE(widget.queryStep(), 1);
        // Only part of the picture was read: no read time is claimed for it.
        QCOMPARE(widget.findChild<QLabel *>(QStringLiteral("lbReadTime"))->text(), QString());
    }

    void errorAnswerBreaksTheChainAndClearsTheBuffer()
    {
        // Answers delayed by 150 ms leave time to catch a request still in flight.
        RegisterSimulator sim({QStringLiteral("--delay"), QStringLiteral("150")});
        QVERIFY(connectToSimulator(m_host, sim));
        ScriptedPrompts prompts;
        FrameLog frames(controller());
        ServiceFrStateWidget widget;
        // The task sent last and not answered yet: the one the page waits for (an Add frame carries its TID
        // in its third byte).
        quint8 lastSent = 0;
        QList<quint8> answeredTids;
        auto sent = connect(controller(), &FrCommandsController::needSendCommand, this, [&](quint8, QByteArray data) {
            if (data.size() >= 6 && quint8(data.at(0)) == 0xC1)
                lastSent = quint8(data.at(2));
        });
        auto answered = connect(controller(), &FrCommandsController::assyncAnswer, this,
                                [&](quint8 tid, QByteArray) { answeredTids << tid; });
        click(widget, "pbGetState");
        // At step 3, the last TID sent that has no answer yet is the request the page is waiting
        // for.
        QVERIFY(QTest::qWaitFor(
            [&] { return widget.queryStep() == 3 && lastSent != 0 && !answeredTids.contains(lastSent); }, 20000));
        disconnect(sent);
        disconnect(answered);
        const quint8 waiting = lastSent;
        const int abortsBefore = frames.aborts();
        // An error for that exact TID is emitted as though the controller had reported it; the
        // prompt expected below is errorCodeText(2).
        emit controller()->assyncError(waiting, QByteArray("\x55\x02\x00", 3));

        const auto table = rows(widget);
        QCOMPARE(valueOf(table, "Номер ФН"), QStringLiteral("9999078902004521"));
        QCOMPARE(valueOf(table, "Срок действия ФН"), QStringLiteral("не прочитано"));
        QCOMPARE(prompts.shown.size(), 1);
        QCOMPARE(prompts.shown.at(0).title, QStringLiteral("Внмиание!"));
        QCOMPARE(prompts.shown.at(0).text, errorCodeText(2));
        // The error causes exactly one abort.
        QCOMPARE(frames.aborts(), abortsBefore + 1);
        QCOMPARE(widget.queryStep(), 3);

        // "Очистить буфер" stops everything and keeps the step; a new query starts the chain afresh.
        click(widget, "pbClearFrBuffer");
        // Clearing the buffer adds two more aborts and leaves the step where it was.
        QCOMPARE(frames.aborts(), abortsBefore + 3);
        QCOMPARE(widget.queryStep(), 3);
        // The model is cleared by hand, so the wait below sees only rows from the new query.
        widget.model()->clear();
        click(widget, "pbGetState");
        QVERIFY(QTest::qWaitFor([&] { return widget.model()->rowCount() > 0; }, 20000));
        QCOMPARE(valueOf(rows(widget), "Версия ПО"), QStringLiteral("3.5.1042"));
        // Still one prompt: the new chain ran to its end without an error.
        QCOMPARE(prompts.shown.size(), 1);
    }

    // A step the register answers with an error code ends the chain there: the page shows what it has, names
    // the error and claims no read time for a picture with holes in it.
    void refusedAnswerEndsTheChain()
    {
        // --refuse makes the simulator reject the configured request, and --errors-as-results
        // returns that as an error result; the chain must stop at step 4.
        RegisterSimulator sim(
            {QStringLiteral("--refuse"), QStringLiteral("0xA4:0x33=0x02"), QStringLiteral("--errors-as-results")});
        QVERIFY(connectToSimulator(m_host, sim));
        ScriptedPrompts prompts;
        FrameLog frames(controller());
        ServiceFrStateWidget widget;
        click(widget, "pbGetState");
        QVERIFY(QTest::qWaitFor([&] { return !prompts.shown.isEmpty(); }, 20000));
        QCOMPARE(prompts.shown.size(), 1);
        QCOMPARE(prompts.shown.at(0).title, QStringLiteral("Внмиание!"));
        QCOMPARE(prompts.shown.at(0).text, errorCodeText(2));
        const auto table = rows(widget);
        QCOMPARE(valueOf(table, "Номер ФН"), QStringLiteral("9999078902004521"));
        QVERIFY(!valueOf(table, "Срок действия ФН").isEmpty());
        QCOMPARE(valueOf(table, "Версия ФН"), QStringLiteral("не прочитано"));
        QCOMPARE(valueOf(table, "IP кассы"), QStringLiteral("не прочитано"));
        QCOMPARE(valueOf(table, "Версия ПО"), QStringLiteral("не прочитано"));
        QCOMPARE(widget.queryStep(), 4);
        QCOMPARE(widget.findChild<QLabel *>(QStringLiteral("lbReadTime"))->text(), QString());
        QVERIFY(widget.versionRows().isEmpty());
        // After 300 ms the last three commands are unchanged, so nothing was sent after the
        // refusal.
        QTest::qWait(300);
        const QList<quint8> sent = frames.commands();
        QCOMPARE(sent.mid(sent.size() - 3), QList<quint8>({0xA4, 0xA4, 0xA4}));
    }

    // A refused state read shows nothing as read: not the decoders' initial values ("0/0/0", a storage in
    // "Настройка", "Нет открытого документа"), not the values of the read before it, and no read time.
    void refusedStateReadShowsNothingAsRead()
    {
        RegisterSimulator sim;
        QVERIFY(connectToSimulator(m_host, sim));
        ScriptedPrompts prompts;
        ServiceFrStateWidget widget;
        click(widget, "pbGetState");
        // The read time is valid only after a complete read, so waiting on it, rather than on
        // rows, waits for the whole first picture.
        QVERIFY(QTest::qWaitFor([&] { return widget.readTime().isValid(); }, 20000));
        QCOMPARE(valueOf(rows(widget), "Протокол/Тип/Модель"), QStringLiteral("3/1/77"));

        // The register refuses the next state read, answering with its error code.
        RegisterSimulator refusing(
            {QStringLiteral("--refuse"), QStringLiteral("0x3F=0x02"), QStringLiteral("--errors-as-results")});
        // The host reconnects to the second simulator, which refuses the state query.
        QVERIFY(connectToSimulator(m_host, refusing));
        click(widget, "pbGetState");
        QVERIFY(QTest::qWaitFor([&] { return !prompts.shown.isEmpty(); }, 20000));
        QCOMPARE(prompts.shown.at(0).text, errorCodeText(2));
        const auto table = rows(widget);
        QVERIFY(!table.isEmpty());
        // Every row must read "не прочитано": neither the first read's values nor the decoders'
        // initial values may show through.
        for (const auto &row : table)
            QVERIFY2(row.second == QStringLiteral("не прочитано"), qPrintable(row.first + ": " + row.second));
        QCOMPARE(widget.findChild<QLabel *>(QStringLiteral("lbReadTime"))->text(), QString());
        QVERIFY(!widget.readTime().isValid());
    }

    // The link check: out of programming mode into selection, then the device type names the register.
    void testConnectionButtonNamesTheDevice()
    {
        // A simulator starting in mode 4, the mode the button has to take the register out of.
        RegisterSimulator sim({}, R"({"mode": 4})");
        QVERIFY(connectToSimulator(m_host, sim));
        ScriptedPrompts prompts;
        FrameLog frames(controller());
        TestConnectionButton button;
        button.findChild<QPushButton *>(QStringLiteral("pushButton"))->click();
        QVERIFY(QTest::qWaitFor([&] { return !prompts.shown.isEmpty(); }, 20000));
        QCOMPARE(prompts.shown.size(), 1);
        QCOMPARE(prompts.shown.at(0).title, QStringLiteral("Результат"));
        QCOMPARE(prompts.shown.at(0).text, QStringLiteral("Найдено устройство: ВАРКО-Ф (симулятор)"));
        // The last command sent is 0xA5, and the state read afterwards reports mode byte 0.
        QCOMPARE(frames.commands().last(), quint8(0xA5));
        QCOMPARE(readState().modeByte(), quint8(0x00));
    }

    void selectModeButtonLeavesTheMode()
    {
        RegisterSimulator sim({}, R"({"mode": 4})");
        QVERIFY(connectToSimulator(m_host, sim));
        ServiceFrStateWidget widget;
        FrameLog frames(controller());
        click(widget, "pbSetSelectMode");
        // Each poll sends a state query that FrameLog also records, so only the first command
        // recorded is checked below.
        QVERIFY(QTest::qWaitFor([&] { return readState().modeByte() == 0; }, 10000));
        QCOMPARE(frames.commands().first(), quint8(0x48));
        // pbOnlyState has to be hidden on the page.
        QVERIFY(widget.findChild<QPushButton *>("pbOnlyState")->isHidden());
    }
};

QTEST_MAIN(TestServiceFrStateWidget)
#include "tst_servicefrstatewidget.moc"
