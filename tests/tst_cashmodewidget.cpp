/*
 * Drives the cash page against a simulated register end to end. Each case builds a CashPage,
 * connects it over the simulator's TCP link and clicks the page's buttons by object name. It then
 * checks the prompts the page shows, the frames it sends and the lines printed on the simulator's
 * tape. ScriptedPrompts records each prompt and answers it from a queue, so a case chooses Yes or
 * No by queuing the answer before the click. One TestScreenHost lives for the whole run; frames
 * are counted on its commands controller, and its connection is stopped after each case so the
 * next page connects afresh.
 */
#include "simulator/simregister.h"
#include "src/core/frportsettings.h"
#include "src/core/intervals.h"
#include "src/core/tessarosettings.h"
#include "src/protocol/frrefusal.h"
#include "src/protocol/frrequisitesender.h"
#include "src/widgets/cashmodewidget.h"
#include "tests/support/registersimulator.h"
#include "tests/support/scriptedprompts.h"
#include "tests/support/testscreenhost.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Default bound, in milliseconds, for every wait on a prompt, a field or the page going idle; the
// stalled requisite case passes a longer one.
constexpr int answerWait = 20000;

// One cash page on a simulated register with an open shift, its tape in a file of its own.
class CashPage
{
public:
    // The simulator starts from the shift-open preset and prints to tape.txt in tapeDir. Extra
    // arguments such as --paper-out or --refuse are appended after these.
    explicit CashPage(const QStringList &simArguments = {},
                      RegisterSimulator::Mode mode = RegisterSimulator::Mode::Process)
        : sim(QStringList{QStringLiteral("--preset"), QStringLiteral("shift-open"), QStringLiteral("--tape"),
                          tapeDir.filePath(QStringLiteral("tape.txt"))} +
                  simArguments,
              QByteArray(), mode)
    {}

    // Returns true only when the simulator runs, the page's host is a TestScreenHost, and the
    // controller reports a connection within 10 s. The link is configured before the host starts
    // connecting.
    bool connect()
    {
        if (!sim.isRunning())
            return false;
        auto *host = dynamic_cast<TestScreenHost *>(page.host());
        if (!host)
            return false;
        sim.configureTcpLink();
        host->startConnection();
        return QTest::qWaitFor([&] { return host->commandsController()->isConnected(); }, 10000);
    }

    // Reads the whole tape file on each call. If the file cannot be opened it returns an empty
    // string, on which every contains check fails and every negated one passes.
    QString tape() const
    {
        QFile file(tapeDir.filePath(QStringLiteral("tape.txt")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Looks a child up by object name; the helpers below use the result directly, so each name
    // they are given must exist on the page.
    template<class T> T *child(const char *name) const { return page.findChild<T *>(QLatin1String(name)); }

    void click(const char *name) { child<QPushButton>(name)->click(); }
    void setText(const char *name, const QString &text) { child<QLineEdit>(name)->setText(text); }
    void setAmount(const char *name, double value) { child<QDoubleSpinBox>(name)->setValue(value); }
    // findData gives -1 for data that no item holds, and index -1 leaves the combo with no current
    // item.
    void selectData(const char *name, int data)
    {
        QComboBox *combo = child<QComboBox>(name);
        combo->setCurrentIndex(combo->findData(data));
    }
    // Switching to tabInOutMoney this way sets off the page's MoneyRequest, as cashInAndOut
    // checks.
    void showPage(const char *name) { child<QTabWidget>("mainTabWidget")->setCurrentWidget(child<QWidget>(name)); }
    QString receiptText() const { return child<QLabel>("lbReceiptState")->text(); }
    QString text(const char *name) const { return child<QLineEdit>(name)->text(); }

    // Waits for a prompt with this text among those shown after `from`; true when it came.
    bool waitFor(const QString &text, int from = 0, int timeout = answerWait)
    {
        // The list is rebuilt on every poll, so any matching text shown after the mark counts,
        // including one shown before this call.
        return QTest::qWaitFor([&] { return shownSince(from).contains(text); }, timeout);
    }
    // The texts of the prompts shown since `from`, without their titles.
    QStringList shownSince(int from) const
    {
        QStringList out;
        // mid(from) past the end is empty, so a mark taken after the last prompt gives no texts.
        for (const ScriptedPrompts::Shown &shown : prompts.shown.mid(from))
            out << shown.text;
        return out;
    }
    int shownCount() const { return prompts.shown.size(); }
    // The page is idle again: no operation, no requisite group.
    bool waitIdle()
    {
        // A pendingOperation() of 0 is the idle state. Cases wait for it before spying on frames
        // or clicking, so a read the page started on its own does not mix into the check.
        return QTest::qWaitFor([&] { return page.pendingOperation() == 0; }, answerWait);
    }

    // Declared before sim, and members are built in declaration order, so the directory exists
    // when sim's initializer asks it for the tape path.
    QTemporaryDir tapeDir;
    RegisterSimulator sim;
    ScriptedPrompts prompts;
    // Declared last, so the page is destroyed before the prompts and the simulator it talks to.
    CashModeWidget page;
};

} // namespace

class TestCashModeWidget : public QObject
{
    Q_OBJECT

    // What a confirmation case prepares before pressing its button.
    enum Preparation { NoReceipt, OpenReceipt, ZeroPricePosition };

    // Created in initTestCase and kept until cleanupTestCase. Cases spy on its commandsController
    // for the frames their page sends.
    TestScreenHost *m_host = nullptr;

private slots:
    void initTestCase()
    {
        m_host = new TestScreenHost;
        // Set once before any page is built, so every case, including the requisiteQuiet wait in
        // refusedRequisite, runs under the same Intervals scale.
        Intervals::setScale(0.1);
    }

    void cleanupTestCase() { delete m_host; }

    // Stops the shared host's connection after each case so that the next CashPage's connect
    // starts a new one.
    void cleanup() { m_host->stopConnection(); }

    // The whole receipt through the form: requisites before the first position, two positions, a payment and
    // the close, checked on the tape and in the drawer.
    void receiptThroughTheForm()
    {
        CashPage p;
        QVERIFY2(p.connect(), qPrintable(p.sim.errorText()));
        p.showPage("tabInOutMoney");
        // The drawer field shows "нет данных" until the page's read answers; the value is parsed
        // only after that.
        QVERIFY(QTest::qWaitFor([&] { return p.child<QLineEdit>("leKKTCurrentMoney")->text() != "нет данных"; },
                                answerWait));
        QVERIFY(p.waitIdle());
        // Parsed at scale 100, so the later sums add raw hundredths to it.
        const FixNumber drawerBefore(100, p.child<QLineEdit>("leKKTCurrentMoney")->text());
        // The shift's totals come with the drawer: the sale adds to the sales, the purchases stay.
        QVERIFY(p.text("leKktCycleSumm1") != "нет данных");
        const FixNumber salesBefore(100, p.text("leKktCycleSumm1"));
        const QString purchasesBefore = p.text("leKktCycleSumm2");
        QVERIFY(purchasesBefore != "нет данных");

        p.click("pbCheckOpen");
        QVERIFY2(p.waitFor("Чек успешно открыт"), qPrintable(p.prompts.shownTexts().join(" | ")));

        // A position before the receipt's requisites is refused and sends nothing.
        p.showPage("tabRegPosition");
        // Prompt count taken before the click; only prompts after this mark are compared.
        int mark = p.shownCount();
        p.click("pbRegPosition");
        QCOMPARE(p.shownSince(mark),
                 QStringList{"Перед регистрацией первой позиции необходимо выполнить отправку реквизитов чека"});
        // Besides refusing, the page moves the form to the requisites tab.
        QCOMPARE(p.child<QTabWidget>("mainTabWidget")->currentWidget(), p.child<QWidget>("tabMainRekvs"));
        QCOMPARE(p.page.pendingOperation(), 0);

        p.selectData("cbFiscalSystem", 2);
        p.setText("lePhoneOrEmail", "+79001234567");
        p.click("pbSendMainRekv");
        QVERIFY2(p.waitFor("Реквизиты успешно отправлены", mark), qPrintable(p.prompts.shownTexts().join(" | ")));
        QVERIFY(p.page.mainRekvsSent());

        p.showPage("tabRegPosition");
        p.setText("lePosProductName", "Хлеб");
        p.setAmount("sbPositionSumm", 45.50);
        p.setAmount("sbPositionProductCount", 2);
        p.setText("lePositionEdinica", "шт.");
        mark = p.shownCount();
        p.click("pbRegPosition");
        QVERIFY2(p.waitFor("Позиция зарегистрирована", mark), qPrintable(p.prompts.shownTexts().join(" | ")));
        // Once a position is registered, the receipt's requisites can no longer be sent from the
        // form.
        QVERIFY(!p.child<QPushButton>("pbSendMainRekv")->isEnabled());
        p.setText("lePosProductName", "Молоко");
        p.setAmount("sbPositionSumm", 80.00);
        p.setAmount("sbPositionProductCount", 1);
        mark = p.shownCount();
        p.click("pbRegPosition");
        QVERIFY2(p.waitFor("Позиция зарегистрирована", mark), qPrintable(p.prompts.shownTexts().join(" | ")));
        // Two loaves at 45.50 make 91.00; adding 80.00 of milk gives the total of 171.00.
        QCOMPARE(p.receiptText(), QStringLiteral("Открыт чек: Чек продажи(приход)\nИтог: 171.00\nОплачено: 0.00\n"
                                                 "Осталось оплатить: 171.00"));

        p.showPage("tabPayment");
        p.selectData("cbCheckPayType", 1);
        p.setAmount("sbCheckPaySumm", 200.00);
        mark = p.shownCount();
        p.click("pbRegCheckPayment");
        QVERIFY2(p.waitFor("Оплата зарегистрирована", mark), qPrintable(p.prompts.shownTexts().join(" | ")));
        mark = p.shownCount();
        p.click("pbCloseCheck");
        QVERIFY2(p.waitFor("Чек успешно закрыт", mark), qPrintable(p.prompts.shownTexts().join(" | ")));
        // 200.00 paid against 171.00 leaves 29.00 change, shown once the close succeeds.
        QCOMPARE(p.receiptText(),
                 QStringLiteral("Закрыт чек: Чек продажи(приход)\nИтог: 171.00\nОплачено: 200.00\nСдача: 29.00"));

        const QString tape = p.tape();
        // The tape must hold both names, the total and the change, and the tagged lines with the
        // values set on the form: 2 from cbFiscalSystem, the phone and the unit.
        for (const QString &line : {QStringLiteral("Хлеб"), QStringLiteral("Молоко"), QStringLiteral("ИТОГ =171.00"),
                                    QStringLiteral("СДАЧА =29.00"), QStringLiteral("1055: 2"),
                                    QStringLiteral("1008: +79001234567"), QStringLiteral("1197: шт.")})
            QVERIFY2(tape.contains(line), qPrintable(line + QStringLiteral(" not on the tape:\n") + tape));

        // Back on the cash figures: they are read again without "Обновить".
        p.showPage("tabInOutMoney");
        // 200.00 paid less 29.00 change leaves 171.00, which is 17100 at scale 100, added to the
        // drawer figure read before the receipt.
        const QString expected = (drawerBefore + FixNumber(100, qint64(17100))).toString(QLatin1Char('.'), QChar());
        QVERIFY2(
            QTest::qWaitFor([&] { return p.child<QLineEdit>("leKKTCurrentMoney")->text() == expected; }, answerWait),
            qPrintable(p.child<QLineEdit>("leKKTCurrentMoney")->text() + " instead of " + expected));
        QVERIFY(p.waitIdle());
        QCOMPARE(p.text("leKktCycleSumm1"),
                 (salesBefore + FixNumber(100, qint64(17100))).toString(QLatin1Char('.'), QChar()));
        // The purchases total must come back unchanged after a sale.
        QCOMPARE(p.text("leKktCycleSumm2"), purchasesBefore);
    }

    // The register was registered for the general and the simplified (income) tax system and as a bank payment
    // agent (1062 = 3, 1057 = 1), which the page reads before it opens a receipt. A tax system or an agent kind
    // outside them is refused naming the field before the receipt is opened, its requisites sent or the
    // position registered: the register would take them up to the close and refuse the receipt there.
    void receiptOutsideTheRegistration()
    {
        // The page keeps the chosen tax system for the next receipts: the other cases must not inherit it.
        const QString taxSystemBefore = TessaroSettings().rekvHistory(1055);
        const int agentKindBefore = TessaroSettings().positionAgentKind();
        // Restores both settings when the case ends, including on an early return from a failed
        // QVERIFY.
        const auto restore = qScopeGuard([&] {
            TessaroSettings().setRekvHistory(1055, taxSystemBefore);
            TessaroSettings().setPositionAgentKind(agentKindBefore);
        });
        CashPage p;
        QVERIFY2(p.connect(), qPrintable(p.sim.errorText()));
        QVERIFY(p.waitIdle());
        // The spy is made after the page is idle, so only frames from the clicks below are
        // counted.
        QSignalSpy frames(m_host->commandsController(), &FrCommandsController::needSendCommand);
        // Counts sent frames whose first byte is 0xC1 and whose sixth byte is the given code. The
        // size check keeps a short frame from being read past its end.
        const auto sent = [&frames](quint8 code) {
            int count = 0;
            for (const QList<QVariant> &frame : qAsConst(frames)) {
                const QByteArray data = frame.at(1).toByteArray();
                count += data.size() >= 6 && quint8(data.at(0)) == 0xC1 && quint8(data.at(5)) == code;
            }
            return count;
        };
        const QString taxRefusal =
            QStringLiteral("Применяемая система налогообложения (1055): система налогообложения 4 не входит в "
                           "указанные при регистрации ККТ (Системы налогообложения (1062) = 3)");

        p.selectData("cbFiscalSystem", 4);
        int mark = p.shownCount();
        p.click("pbCheckOpen");
        QVERIFY2(p.waitFor(taxRefusal, mark), qPrintable(p.prompts.shownTexts().join(" | ")));
        QVERIFY(p.waitIdle());
        // The refusal comes after the two 0xE9 frames and before any 0x92 frame, and the page
        // records no receipt.
        QCOMPARE(sent(0xE9), 2); // 1062 and 1057 read
        QCOMPARE(sent(0x92), 0);
        QCOMPARE(p.page.receiptState(), CashModeWidget::ReceiptState::None);

        // Opened under a registered tax system, then changed before the requisites: refused again.
        p.selectData("cbFiscalSystem", 2);
        p.click("pbCheckOpen");
        QVERIFY(p.waitFor("Чек успешно открыт"));
        QVERIFY(p.waitIdle());
        // A tax system changed after a successful open is checked again at the requisites: it is
        // refused at once with the same text, and no 0xE8 frame goes out.
        p.selectData("cbFiscalSystem", 4);
        mark = p.shownCount();
        p.click("pbSendMainRekv");
        QCOMPARE(p.shownSince(mark), QStringList{taxRefusal});
        QCOMPARE(sent(0xE8), 0);
        p.selectData("cbFiscalSystem", 2);
        p.click("pbSendMainRekv");
        QVERIFY(p.waitFor("Реквизиты успешно отправлены"));
        QVERIFY(p.waitIdle());

        // An attorney's position, where the register was registered as a bank payment agent only.
        p.showPage("tabRegPosition");
        // The refusal text names agent bit 16, which is outside the registered 1057 value of 1, so
        // the position is refused before any 0xE6 frame.
        p.page.setPositionAgentKind(FrAgentData::Attorney);
        p.setText("lePosProductName", "Пополнение");
        p.setText("lePosProviderInn", "7707083893");
        p.setAmount("sbPositionSumm", 10.00);
        mark = p.shownCount();
        p.click("pbRegPosition");
        QCOMPARE(p.shownSince(mark),
                 QStringList{"Признак агента по предмету расчета (1222): признаки агента 16 (повер) не указаны при "
                             "регистрации ККТ (Признак агента (1057) = 1)"});
        QCOMPARE(sent(0xE6), 0);
    }

    // Commissions of the positions make one "Комиссия" position before the close; a cancelled position takes
    // its own commission off again.
    void commissionPosition()
    {
        CashPage p;
        QVERIFY2(p.connect(), qPrintable(p.sim.errorText()));
        p.click("pbCheckOpen");
        QVERIFY(p.waitFor("Чек успешно открыт"));
        p.click("pbSendMainRekv");
        QVERIFY(p.waitFor("Реквизиты успешно отправлены"));

        p.showPage("tabRegPosition");
        // Each call fills the whole position form, so the form keeps the last position's values;
        // the cancel below relies on this. Returns whether the success prompt came.
        const auto registerPosition = [&](const QString &name, double commission, int kind) {
            p.setText("lePosProductName", name);
            p.setAmount("sbPositionSumm", 100.00);
            p.setAmount("sbPositionProductCount", 2);
            p.setAmount("sbPosCommission", commission);
            p.selectData("cbPosCommissionKind", kind);
            const int mark = p.shownCount();
            p.click("pbRegPosition");
            return p.waitFor("Позиция зарегистрирована", mark);
        };
        QVERIFY(registerPosition("Услуга А", 10, 0));
        QVERIFY(registerPosition("Услуга Б", 5, 1));
        QVERIFY(registerPosition("Услуга В", 7, 1));
        // 10 + 5 + 7 = 32.00, which is 3200 at scale 100, whichever commission kind was chosen.
        QCOMPARE(p.page.commissionTotal(), FixNumber(100, qint64(3200)));

        // The form still holds "Услуга В": cancelling it takes its 7.00 off.
        int mark = p.shownCount();
        p.click("pbPosCancel");
        QVERIFY(p.waitFor("Отмена позиции выполнена", mark));
        // 32.00 − 7.00 leaves 25.00, which is 2500.
        QCOMPARE(p.page.commissionTotal(), FixNumber(100, qint64(2500)));

        mark = p.shownCount();
        p.click("pbCloseCheck");
        QVERIFY2(p.waitFor("Чек успешно закрыт", mark), qPrintable(p.prompts.shownTexts().join(" | ")));
        // The close uses up the total, leaving it at zero for the next receipt.
        QCOMPARE(p.page.commissionTotal().rawValue(), qint64(0));
        const QString tape = p.tape();
        // The commission position must be printed after the remaining positions and be followed by
        // the "1212: 11" line, and 25.00 must appear on the tape.
        const int commission = tape.lastIndexOf(QStringLiteral("Комиссия"));
        QVERIFY2(commission > tape.lastIndexOf(QStringLiteral("Услуга Б")), qPrintable(tape));
        QVERIFY2(tape.indexOf(QStringLiteral("1212: 11"), commission) > commission, qPrintable(tape));
        QVERIFY2(tape.contains(QStringLiteral("25.00")), qPrintable(tape));
    }

    // "Оплата" and "Закрыть чек" of a sale without a position are refused by the page before anything is sent;
    // a page that did not open the receipt sends the close, and the register refuses it.
    void emptyReceiptRefused()
    {
        CashPage p;
        QVERIFY2(p.connect(), qPrintable(p.sim.errorText()));
        p.click("pbCheckOpen");
        QVERIFY(p.waitFor("Чек успешно открыт"));
        QVERIFY(p.waitIdle());
        const QString refusal = "В чеке нет ни одной позиции. Зарегистрируйте позицию до оплаты и закрытия чека.";
        // The spy starts after the open, so any frame sent by either button would show here.
        QSignalSpy frames(m_host->commandsController(), &FrCommandsController::needSendCommand);
        for (const char *button : {"pbRegCheckPayment", "pbCloseCheck"}) {
            p.showPage("tabPayment");
            p.setAmount("sbCheckPaySumm", 10.00);
            const int mark = p.shownCount();
            p.click(button);
            // Each refusal comes at once, without any wait, and moves the form to the positions
            // tab.
            QCOMPARE(p.shownSince(mark), QStringList{refusal});
            QCOMPARE(p.child<QTabWidget>("mainTabWidget")->currentWidget(), p.child<QWidget>("tabRegPosition"));
        }
        // A short wait lets a frame sent late still reach the spy before the count.
        QTest::qWait(200);
        QCOMPARE(frames.count(), 0);

        // A second page that never opened the receipt sends its close. Its prompt is recorded in
        // p.prompts like the first page's, which is why the wait goes through p.
        CashModeWidget other;
        const int mark = p.shownCount();
        other.findChild<QPushButton *>("pbCloseCheck")->click();
        const QString text = "Чек не закрыт: " + errorCodeText(0xAF) +
                             ". Чек остается открытым в ККТ: устраните "
                             "причину, затем закройте чек снова или отмените его кнопкой \"Отмена чека\".";
        QVERIFY2(p.waitFor(text, mark), qPrintable(p.prompts.shownTexts().join(" | ")));
        // The refused close printed no total.
        QVERIFY(!p.tape().contains(QStringLiteral("ИТОГ")));
    }

    // Cancelling a receipt, closing the shift and registering a position at a zero price ask first, and the
    // question's default is No: without an answer (Enter) nothing is sent. Yes goes on.
    void confirmations_data()
    {
        // preparation holds a Preparation value as an int; question is the only prompt the first
        // click may show, and done is the success prompt after Yes.
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<int>("preparation");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("done");
        QTest::newRow("cancel receipt") << QByteArray("pbCancelCheck") << int(OpenReceipt)
                                        << "Отменить (аннулировать) текущий чек? Отмену нельзя вернуть."
                                        << "Чек успешно отменен(аннулирован)";
        QTest::newRow("close shift") << QByteArray("pbCloseCycle") << int(NoReceipt)
                                     << "Закрыть смену? Будет напечатан отчет о закрытии смены (Z-отчет), отменить "
                                        "закрытие нельзя."
                                     << "Смена успешно закрыта";
        QTest::newRow("zero price") << QByteArray("pbRegPosition") << int(ZeroPricePosition)
                                    << "Цена позиции равна нулю. Зарегистрировать позицию с нулевой ценой?"
                                    << "Позиция зарегистрирована";
    }

    void confirmations()
    {
        QFETCH(QByteArray, button);
        QFETCH(int, preparation);
        QFETCH(QString, question);
        QFETCH(QString, done);
        CashPage p;
        QVERIFY2(p.connect(), qPrintable(p.sim.errorText()));
        // The cancel and zero-price cases need an open receipt; the zero-price case also sends the
        // requisites and leaves a position form at price 0.
        if (preparation != NoReceipt) {
            p.click("pbCheckOpen");
            QVERIFY(p.waitFor("Чек успешно открыт"));
        }
        if (preparation == ZeroPricePosition) {
            p.click("pbSendMainRekv");
            QVERIFY(p.waitFor("Реквизиты успешно отправлены"));
            p.showPage("tabRegPosition");
            p.setText("lePosProductName", "Пакет");
            p.setAmount("sbPositionSumm", 0);
        }
        QVERIFY(p.waitIdle());
        QSignalSpy frames(m_host->commandsController(), &FrCommandsController::needSendCommand);
        int mark = p.shownCount();
        // No answer is queued, so the prompt takes its default. The case checks that this default
        // is No and that no frame or operation follows.
        p.click(button.constData());
        QCOMPARE(p.shownSince(mark), QStringList{question});
        QCOMPARE(p.prompts.shown.last().defaultButton, QMessageBox::No);
        QTest::qWait(200);
        QCOMPARE(frames.count(), 0);
        QCOMPARE(p.page.pendingOperation(), 0);

        mark = p.shownCount();
        // Queued before the click, since the answer is taken when the question is shown.
        p.prompts.buttons.enqueue(QMessageBox::Yes);
        p.click(button.constData());
        QVERIFY2(p.waitFor(done, mark), qPrintable(p.prompts.shownTexts().join(" | ")));
    }

    // Without paper the close and the cancel fail: the page says the receipt is still open and shows it, as
    // does a page that did not open it (from the state's sub-state); with paper back the cancel ends it.
    void receiptThatCouldNotClose()
    {
        // Built with Mode::InProcess; this is the case that later reaches the register through
        // sim.instance() to clear the printer fault.
        CashPage p({QStringLiteral("--paper-out")}, RegisterSimulator::Mode::InProcess);
        QVERIFY2(p.connect(), qPrintable(p.sim.errorText()));
        p.click("pbCheckOpen");
        QVERIFY(p.waitFor("Чек успешно открыт"));
        p.click("pbSendMainRekv");
        QVERIFY(p.waitFor("Реквизиты успешно отправлены"));
        p.showPage("tabRegPosition");
        p.setText("lePosProductName", "Хлеб");
        p.setAmount("sbPositionSumm", 45.50);
        p.click("pbRegPosition");
        QVERIFY(p.waitFor("Позиция зарегистрирована"));
        p.showPage("tabPayment");
        p.setAmount("sbCheckPaySumm", 50.00);
        p.click("pbRegCheckPayment");
        QVERIFY(p.waitFor("Оплата зарегистрирована"));

        const QString stillOpen = ". Чек остается открытым в ККТ: устраните причину, затем закройте чек снова или "
                                  "отмените его кнопкой \"Отмена чека\".";
        int mark = p.shownCount();
        p.click("pbCloseCheck");
        // The close is refused with errorCodeText(0x67) and the hint that the receipt stays open.
        // The page keeps Open and the figures: 45.50 total, 50.00 paid, 4.50 change.
        QVERIFY2(p.waitFor("Чек не закрыт: " + errorCodeText(0x67) + stillOpen, mark),
                 qPrintable(p.prompts.shownTexts().join(" | ")));
        QVERIFY(!p.shownSince(mark).contains("Чек успешно закрыт"));
        QCOMPARE(p.page.receiptState(), CashModeWidget::ReceiptState::Open);
        QCOMPARE(p.receiptText(),
                 QStringLiteral("Открыт чек: Чек продажи(приход)\nИтог: 45.50\nОплачено: 50.00\nСдача: 4.50"));

        QVERIFY(p.waitIdle());
        mark = p.shownCount();
        // The cancel's confirmation is answered Yes; the cancel itself then fails for the same
        // reason.
        p.prompts.buttons.enqueue(QMessageBox::Yes);
        p.click("pbCancelCheck");
        QVERIFY2(p.waitFor("Чек не отменен: " + errorCodeText(0x67) + stillOpen, mark),
                 qPrintable(p.prompts.shownTexts().join(" | ")));

        // A fresh page, shown, must learn of the open receipt from the register and display
        // OpenElsewhere with its hint.
        CashModeWidget other;
        other.show();
        QVERIFY(QTest::qWaitFor([&] { return other.receiptState() == CashModeWidget::ReceiptState::OpenElsewhere; },
                                answerWait));
        QCOMPARE(other.findChild<QLabel *>("lbReceiptState")->text(),
                 QStringLiteral("В ККТ открыт чек\nЗакройте или отмените его"));
        other.hide();

        // Clearing the printer fault in the simulated register lets the next cancel succeed; the
        // tape then shows the cancel and no total.
        p.sim.instance()->reg().setPrinterFault(0);
        QVERIFY(p.waitIdle());
        mark = p.shownCount();
        p.prompts.buttons.enqueue(QMessageBox::Yes);
        p.click("pbCancelCheck");
        QVERIFY2(p.waitFor("Чек успешно отменен(аннулирован)", mark), qPrintable(p.prompts.shownTexts().join(" | ")));
        QCOMPARE(p.receiptText(), QStringLiteral("Чек не открыт"));
        QVERIFY(p.tape().contains(QStringLiteral("ЧЕК АННУЛИРОВАН")));
        QVERIFY(!p.tape().contains(QStringLiteral("ИТОГ")));
    }

    void correctionReceipt()
    {
        CashPage p;
        QVERIFY2(p.connect(), qPrintable(p.sim.errorText()));
        p.showPage("tabCorrectionCheck");
        // Values 7 and 1 are picked by item data; the 1 comes back on the tape as "1173: 1".
        p.selectData("cbCorrectionCheckType", 7);
        p.selectData("cbCorrectionType", 1);
        p.setText("leCorrectionReasonName", "Предписание 15");
        p.setAmount("sbCorrectionCheckSumm", 10.00);
        QSignalSpy frames(m_host->commandsController(), &FrCommandsController::needSendCommand);
        p.click("pbCorrectionCheck");
        // Without a document number the page only asks for one; shownSince(0) is the whole list,
        // since no prompt came before.
        QCOMPARE(p.shownSince(0), QStringList{"Введите номер документа основания для коррекции"});
        QTest::qWait(100);
        QCOMPARE(frames.count(), 0);

        p.setText("leCorrectionReasonDocNumber", "15");
        p.click("pbCorrectionCheck");
        QVERIFY2(p.waitFor("Создание чека коррекции выполнено"), qPrintable(p.prompts.shownTexts().join(" | ")));
        const QString tape = p.tape();
        // The tape must show the correction receipt and the reason name and number as typed.
        for (const QString &line : {QStringLiteral("Чек коррекции"), QStringLiteral("1173: 1"),
                                    QStringLiteral("1177: Предписание 15"), QStringLiteral("1179: 15")})
            QVERIFY2(tape.contains(line), qPrintable(line + QStringLiteral(" not on the tape:\n") + tape));
    }

    void cashInAndOut()
    {
        CashPage p;
        QVERIFY2(p.connect(), qPrintable(p.sim.errorText()));
        p.showPage("tabInOutMoney");
        QVERIFY(QTest::qWaitFor([&] { return p.child<QLineEdit>("leKKTCurrentMoney")->text() != "нет данных"; },
                                answerWait));
        QVERIFY(p.waitIdle());
        const FixNumber before(100, p.child<QLineEdit>("leKKTCurrentMoney")->text());
        p.setAmount("sbInOutSumm", 500.00);
        p.click("pbIntroduction");
        QVERIFY(p.waitFor("Внесение выполнено"));
        // 500.00 paid in: the figure before plus 50000 hundredths.
        const QString afterIn = (before + FixNumber(100, qint64(50000))).toString(QLatin1Char('.'), QChar());
        QVERIFY(
            QTest::qWaitFor([&] { return p.child<QLineEdit>("leKKTCurrentMoney")->text() == afterIn; }, answerWait));
        QVERIFY(p.waitIdle());
        p.setAmount("sbInOutSumm", 200.25);
        p.click("pbEncashment");
        QVERIFY(p.waitFor("Выплата выполнена"));
        // Then 200.25 paid out: 500.00 − 200.25 = 299.75 net, which is 29975.
        const QString afterOut = (before + FixNumber(100, qint64(29975))).toString(QLatin1Char('.'), QChar());
        QVERIFY(
            QTest::qWaitFor([&] { return p.child<QLineEdit>("leKKTCurrentMoney")->text() == afterOut; }, answerWait));
        QVERIFY(p.tape().contains(QStringLiteral("ВНЕСЕНИЕ")));
        QVERIFY(p.tape().contains(QStringLiteral("ВЫПЛАТА")));

        // A click while the page reads its figures again is carried out after the read, not dropped.
        QVERIFY(p.waitIdle());
        p.showPage("tabPayment");
        p.showPage("tabInOutMoney");
        // Leaving and reopening the tab starts a MoneyRequest, so the click below arrives while
        // that request is pending.
        QCOMPARE(p.page.pendingOperation(), int(CashModeWidget::MoneyRequest));
        p.setAmount("sbInOutSumm", 1.00);
        const int mark = p.shownCount();
        p.click("pbIntroduction");
        QVERIFY2(p.waitFor("Внесение выполнено", mark), qPrintable(p.prompts.shownTexts().join(" | ")));
        // 1.00 more on top of 299.75 gives 300.75, which is 30075, proving the cash-in clicked
        // during the read did run.
        const QString afterAgain = (before + FixNumber(100, qint64(30075))).toString(QLatin1Char('.'), QChar());
        QVERIFY(
            QTest::qWaitFor([&] { return p.child<QLineEdit>("leKKTCurrentMoney")->text() == afterAgain; }, answerWait));
    }

    // An operation refused because a receipt is open, by the command or by the mode change it needs, offers to
    // cancel the receipt; Yes cancels.
    void openReceiptQuestion_data()
    {
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<QByteArray>("tab");
        QTest::addColumn<QString>("done");
        QTest::newRow("cash in") << QByteArray("pbIntroduction") << QByteArray("tabInOutMoney") << "Внесение выполнено";
        QTest::newRow("close shift") << QByteArray("pbCloseCycle") << QByteArray("tabMainRekvs")
                                     << "Смена успешно закрыта";
    }

    void openReceiptQuestion()
    {
        QFETCH(QByteArray, button);
        QFETCH(QByteArray, tab);
        QFETCH(QString, done);
        CashPage p;
        QVERIFY2(p.connect(), qPrintable(p.sim.errorText()));
        p.click("pbCheckOpen");
        QVERIFY(p.waitFor("Чек успешно открыт"));
        p.showPage(tab.constData());
        QVERIFY(p.waitIdle());
        const int mark = p.shownCount();
        // Answers are used in the order the prompts come: for the shift close, its own
        // confirmation first, then the open-receipt question.
        if (button == "pbCloseCycle")
            p.prompts.buttons.enqueue(QMessageBox::Yes); // the shift close's own question
        p.prompts.buttons.enqueue(QMessageBox::Yes);
        p.setAmount("sbInOutSumm", 10.00);
        p.click(button.constData());
        QVERIFY2(p.waitFor("Операция невозможна при открытом чеке. Выполнить отмену текущего чека сейчас?", mark),
                 qPrintable(p.prompts.shownTexts().join(" | ")));
        QVERIFY2(p.waitFor("Чек успешно отменен(аннулирован)", mark), qPrintable(p.prompts.shownTexts().join(" | ")));
        // After the cancel, the refused operation itself is not carried out.
        QVERIFY(!p.shownSince(mark).contains(done));
        QVERIFY(p.tape().contains(QStringLiteral("ЧЕК АННУЛИРОВАН")));
    }

    // Without paper a printing command fails: the register's text with the hint to reprint, no success.
    void paperOut()
    {
        CashPage p({QStringLiteral("--paper-out")});
        QVERIFY2(p.connect(), qPrintable(p.sim.errorText()));
        p.showPage("tabInOutMoney");
        p.waitIdle();
        const int mark = p.shownCount();
        p.setAmount("sbInOutSumm", 10.00);
        p.click("pbIntroduction");
        // errorCodeText(0x67) followed by the hint to reprint the last receipt.
        const QString text = errorCodeText(0x67) + " Для печати чека нажмите кнопку 'Печать последнего чека'";
        QVERIFY2(p.waitFor(text, mark), qPrintable(p.prompts.shownTexts().join(" | ")));
        QVERIFY(p.waitIdle());
        QVERIFY(!p.shownSince(mark).contains("Внесение выполнено"));
    }

    // A requisite the register refuses ends its group with the tag and the register's text; no success follows
    // and the group is not sent again.
    void refusedRequisite()
    {
        // The simulator refuses requisite 1008 under E8 with 0x7E; the phone set below is sent as
        // 1008, as the tape in receiptThroughTheForm shows.
        CashPage p({QStringLiteral("--refuse"), QStringLiteral("E8:1008=0x7E")});
        QVERIFY2(p.connect(), qPrintable(p.sim.errorText()));
        p.click("pbCheckOpen");
        QVERIFY(p.waitFor("Чек успешно открыт"));
        p.setText("lePhoneOrEmail", "+79001234567");
        p.setText("leAddBsoRekv", "БСО");
        auto *sender = p.page.findChild<FrRequisiteSender *>();
        // repeating is FrTaskBatch's signal; a refusal must not trigger it.
        QSignalSpy repeats(sender, &FrTaskBatch::repeating);
        const int mark = p.shownCount();
        p.click("pbSendMainRekv");
        const QString text = "Не удалось отправить реквизиты. Реквизит 1008: " + FrRefusal(0x7E).text();
        QVERIFY2(p.waitFor(text, mark), qPrintable(p.prompts.shownTexts().join(" | ")));
        QVERIFY(p.waitIdle());
        // Waits twice requisiteQuiet so that a late success prompt or a resend would have
        // appeared.
        QTest::qWait(Intervals::ms(Intervals::requisiteQuiet) * 2);
        QCOMPARE(p.shownSince(mark), QStringList{text});
        QCOMPARE(repeats.count(), 0);
        // The group failed, so the requisites count as not sent.
        QVERIFY(!p.page.mainRekvsSent());
    }

    // A requisite that is never answered: three repeats, then the question; No cancels the position.
    void stalledRequisite()
    {
        // Requisite 1197, the unit set below, is never answered by the simulator.
        CashPage p({QStringLiteral("--stall"), QStringLiteral("E8:1197")});
        QVERIFY2(p.connect(), qPrintable(p.sim.errorText()));
        p.click("pbCheckOpen");
        QVERIFY(p.waitFor("Чек успешно открыт"));
        p.click("pbSendMainRekv");
        QVERIFY(p.waitFor("Реквизиты успешно отправлены"));
        p.showPage("tabRegPosition");
        p.setText("lePosProductName", "Хлеб");
        p.setAmount("sbPositionSumm", 45.50);
        p.setText("lePositionEdinica", "шт.");
        auto *sender = p.page.findChild<FrRequisiteSender *>();
        QSignalSpy repeats(sender, &FrTaskBatch::repeating);
        // What the wait message says at each repeat: the first sending was attempt 1.
        QStringList attempts;
        auto *host = dynamic_cast<TestScreenHost *>(p.page.host());
        QVERIFY(host);
        // Records the wait text as each repeat starts, so the first repeat reads attempt 2.
        QObject::connect(sender, &FrTaskBatch::repeating, &p.page, [&] { attempts << host->waitText(); });
        const int mark = p.shownCount();
        // Answering No to the retry question cancels the position.
        p.prompts.buttons.enqueue(QMessageBox::No);
        p.click("pbRegPosition");
        const QString question = "При отправке реквизитов 1197 позиции возникла ошибка. Повторить отправку реквизитов?";
        // Longer bound, because three unanswered sendings and their repeats come before the
        // question.
        QVERIFY2(p.waitFor(question, mark, 60000), qPrintable(p.prompts.shownTexts().join(" | ")));
        QCOMPARE(repeats.count(), 3);
        // The third repeating signal carries 3 as its first argument.
        QCOMPARE(repeats.at(2).at(0).toInt(), 3);
        QCOMPARE(attempts, (QStringList{"Отправка реквизитов. Попытка 2", "Отправка реквизитов. Попытка 3",
                                        "Отправка реквизитов. Попытка 4"}));
        QVERIFY2(p.waitFor("Отмена позиции выполнена", mark), qPrintable(p.prompts.shownTexts().join(" | ")));
        QVERIFY(!p.shownSince(mark).contains("Позиция зарегистрирована"));
    }
};

QTEST_MAIN(TestCashModeWidget)
#include "tst_cashmodewidget.moc"
