#include "src/app/mainwindow.h"
#include "src/app/updatescheckdialog.h"
#include "src/app/waitmessagewidget.h"
#include "src/core/connectionpasswordaccess.h"
#include "src/core/frportsettings.h"
#include "src/core/intervals.h"
#include "src/protocol/frtracefiltermodel.h"
#include "src/protocol/frtracemodel.h"
#include "src/widgets/connectstatuswidget.h"
#include "src/widgets/frtracedock.h"
#include "src/widgets/rs232settingswidget.h"
#include "src/widgets/servicefrstatewidget.h"
#include "src/widgets/waitcommandwidget.h"
#include "tests/support/registersimulator.h"
#include "tests/support/scriptedprompts.h"
#include "tests/support/shellfixture.h"
#include "tests/support/zipfiles.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

namespace {
QStringList tabTitles(QTabWidget *tabs)
{
    QStringList out;
    for (int i = 0; i < tabs->count(); ++i)
        out << tabs->widget(i)->objectName() + '=' + tabs->tabText(i);
    return out;
}

QAction *action(MainWindow &window, const char *name)
{
    return window.findChild<QAction *>(QLatin1String(name));
}

// The widgets Tab visits inside `page`, in the order it visits them, each with its centre on the page.
QList<QPair<QWidget *, QPoint>> tabChain(QWidget *page)
{
    QList<QPair<QWidget *, QPoint>> out;
    QWidget *w = page;
    for (int steps = 0; steps < 2000; ++steps) {
        w = w->nextInFocusChain();
        if (w == page)
            break;
        if (!page->isAncestorOf(w) || !w->isVisibleTo(page) || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
            continue;
        // The line edit inside a spin box or combo box is the box's own business.
        bool inner = false;
        for (QWidget *p = w->parentWidget(); p && p != page; p = p->parentWidget())
            inner = inner || p->inherits("QAbstractSpinBox") || p->inherits("QComboBox");
        if (!inner)
            out << qMakePair(w, w->mapTo(page, w->rect().center()));
    }
    return out;
}

// Where Tab goes against the reading order (down the page, and left to right along a row): "from -> to" lines.
QStringList tabOrderJumps(QWidget *page)
{
    constexpr int rowTolerance = 8;
    QStringList out;
    const auto chain = tabChain(page);
    for (int i = 1; i < chain.size(); ++i) {
        const QPoint a = chain.at(i - 1).second;
        const QPoint b = chain.at(i).second;
        const bool down = b.y() > a.y() + rowTolerance;
        const bool right = qAbs(b.y() - a.y()) <= rowTolerance && b.x() > a.x();
        if (!down && !right)
            out << chain.at(i - 1).first->objectName() + " -> " + chain.at(i).first->objectName();
    }
    return out;
}

// Kind and command of every row a view shows.
QStringList traceRows(QAbstractItemModel *model)
{
    QStringList out;
    for (int row = 0; row < model->rowCount(); ++row)
        out << model->index(row, FrTraceModel::KindColumn).data().toString() + QLatin1Char(' ') +
                   model->index(row, FrTraceModel::CommandColumn).data().toString();
    return out;
}

template<class T> T *child(MainWindow &window, const char *name)
{
    T *found = window.findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no child %s", name);
    return found;
}
} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

    TessaroRoot *m_root = nullptr;
    FrCommandsController *controller() const { return m_root->commandsController(); }

private slots:
    void initTestCase()
    {
        m_root = createTestRoot();
        Intervals::setScale(0.1);
    }

    void cleanupTestCase() { delete m_root; }

    void cleanup()
    {
        m_root->stopConnection();
        FrPortSettings settings;
        settings.setConnectionPassword(QStringLiteral("58"));
        settings.setTcpUse(false);
        Intervals::clearOverrides();
    }

    void layout()
    {
        MainWindow window(m_root->sessionManager());
        QCOMPARE(window.windowTitle(), QStringLiteral("Универсальный конфигуратор ВАРКО"));
        QStringList menus;
        for (QAction *menu : window.menuBar()->actions()) {
            QStringList items;
            for (QAction *a : menu->menu()->actions())
                items << a->objectName() + '=' + a->text();
            menus << menu->text() + ": " + items.join(", ");
        }
        QCOMPARE(menus, QStringList({"Файл: actSettingsExport=Экспорт настроек, actSettingsImport=Импорт настроек, "
                                     "actFirmwareTest=Тест прошивки, "
                                     "actSupportBundle=Сохранить данные для поддержки…, actionExit=Выход",
                                     "Соединение: actionConnecting=Установить, actionDisconnecting=Разорвать, =, "
                                     "actFindRegister=Найти ККТ…",
                                     "Вид: actTrace=Трассировка обмена",
                                     "Обновление: actCheckUpdate=Проверка наличия обновления, actAbout=О программе"}));
        QCOMPARE(
            tabTitles(child<QTabWidget>(window, "mainTabs")),
            QStringList({"tabCashMode=Кассовый режим", "tabProgrammingMode=Режим программирования",
                         "tabReportMode=Режим отчетов", "tabServiceMod=Сервисный режим", "tabFn=Регистрация ККТ"}));
        QCOMPARE(tabTitles(child<QTabWidget>(window, "serviceModTabs")),
                 QStringList({"tabServiceModeCommon=Доступ к ОФД", "tabFrRs232Settings=Связь с кассой",
                              "tabServiceNetwork=Сеть", "tabHardwareTest=Тестирование оборудования",
                              "tabServiceFrState=Состояние"}));
        QCOMPARE(tabTitles(child<QTabWidget>(window, "networkTabs")), QStringList{"tabEthernet=Настройка сети"});
        auto *type = child<QComboBox>(window, "cbFrConnectionType");
        QCOMPARE(type->count(), 2);
        QCOMPARE(type->itemText(0) + type->itemData(0).toString(), QStringLiteral("Работать по RS232false"));
        QCOMPARE(type->itemText(1) + type->itemData(1).toString(), QStringLiteral("Работать по TCPtrue"));
        QCOMPARE(child<QSpinBox>(window, "sbTcpPort")->maximum(), 99999);
        QCOMPARE(child<QLineEdit>(window, "leConnectionPwd")->echoMode(), QLineEdit::Password);
        QCOMPARE(child<QProgressBar>(window, "testProgress")->maximum(), 5);
        QCOMPARE(window.statusText(), QString());
        QCOMPARE(window.statusWidget()->description(), QStringLiteral("disconnected"));

        QStringList keys;
        for (const char *name :
             {"actionExit", "actionConnecting", "actionDisconnecting", "actRefreshPage", "actWritePage"})
            keys << QString::fromLatin1(name) + '=' + action(window, name)->shortcut().toString();
        QCOMPARE(keys, QStringList({"actionExit=Ctrl+Q", "actionConnecting=Ctrl+K", "actionDisconnecting=Ctrl+Shift+K",
                                    "actRefreshPage=F5", "actWritePage=Ctrl+S"}));
    }

    // Every screen of the window, those nested in other screens and tab pages too, has the root as its host;
    // one built outside would work with a controller that never connects.
    void everyScreenHasTheRootAsHost()
    {
        MainWindow window(m_root->sessionManager());
        const QList<WaitCommandWidget *> screens = window.findChildren<WaitCommandWidget *>();
        QVERIFY(screens.size() >= 10);
        for (const WaitCommandWidget *screen : screens)
            QVERIFY2(screen->host() == m_root, screen->metaObject()->className());
    }

    // Every button the window offers says what it does: a caption other than "...", or a tooltip.
    void everyButtonSaysWhatItDoes()
    {
        MainWindow window(m_root->sessionManager());
        window.show();
        const auto offered = [&](QWidget *w) {
            for (; w && w != &window; w = w->parentWidget()) {
                // Pages of a tab or stacked widget other than the current one are hidden only for the moment.
                const bool page = w->parentWidget() && w->parentWidget()->inherits("QStackedWidget");
                if (w->isHidden() && !page)
                    return false;
            }
            return true;
        };
        QStringList mute;
        QStringList checked;
        for (QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
            // The parts of Qt's own controls (tab bar arrows, dock title buttons) are Qt's business.
            QWidget *parent = button->parentWidget();
            if (button->objectName().startsWith(QLatin1String("qt_")) || (parent && parent->inherits("QTabBar")) ||
                !offered(button))
                continue;
            checked << button->objectName();
            const QString caption = button->text().remove(QLatin1Char('&')).trimmed();
            if ((caption.isEmpty() || caption == QLatin1String("...")) && button->toolTip().isEmpty())
                mute << button->objectName();
        }
        QVERIFY2(mute.isEmpty(), qPrintable(mute.join(", ")));
        // The pages behind other tabs are looked at too; the port list's own button is not offered.
        QVERIFY(checked.contains(QStringLiteral("tbReloadPorts")) && checked.contains(QStringLiteral("pbCycleOpen")));
        QVERIFY(!checked.contains(QStringLiteral("toolButton")));
    }

    // Tab walks each form the way it is read (the table editors show their fields only with a row chosen, the
    // network page only after a read).
    void tabOrderFollowsTheForms_data()
    {
        QTest::addColumn<QStringList>("path"); // tab widget and page pairs to open, the last page is checked
        QTest::newRow("link") << QStringList{"mainTabs", "tabServiceMod", "serviceModTabs", "tabFrRs232Settings"};
        QTest::newRow("OFD") << QStringList{"mainTabs", "tabServiceMod", "serviceModTabs", "tabServiceModeCommon"};
        QTest::newRow("reports: FN") << QStringList{"mainTabs", "tabReportMode", "tabWidget", "tabFnReports"};
        QTest::newRow("reports: statistics")
            << QStringList{"mainTabs", "tabReportMode", "tabWidget", "tabKktStatistic"};
        QTest::newRow("programming: common")
            << QStringList{"mainTabs", "tabProgrammingMode", "tabWidget", "tabProgrammingCommonEditor"};
    }

    void tabOrderFollowsTheForms()
    {
        QFETCH(QStringList, path);
        MainWindow window(m_root->sessionManager());
        window.resize(1280, 800);
        window.show();
        QWidget *scope = &window;
        QWidget *page = nullptr;
        for (int i = 0; i + 1 < path.size(); i += 2) {
            auto *tabs = scope->findChild<QTabWidget *>(path.at(i));
            page = scope->findChild<QWidget *>(path.at(i + 1));
            QVERIFY2(tabs && page, qPrintable(path.mid(i, 2).join('/')));
            tabs->setCurrentWidget(page);
            scope = page;
        }
        // The page's editors are in the chain, and the chain reads down the page.
        QVERIFY(tabChain(page).size() > 2);
        const QStringList jumps = tabOrderJumps(page);
        QVERIFY2(jumps.isEmpty(), qPrintable(jumps.join(", ")));
    }

    // F5 and Ctrl+S act on the page shown, wherever the focus is.
    void pageKeys()
    {
        ScriptedPrompts prompts;
        FrPortSettings settings;
        settings.setTcpAddress(QStringLiteral("198.51.100.4"));
        MainWindow window(m_root->sessionManager());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        child<QTabWidget>(window, "mainTabs")->setCurrentWidget(child<QWidget>(window, "tabServiceMod"));
        child<QTabWidget>(window, "serviceModTabs")->setCurrentWidget(child<QWidget>(window, "tabFrRs232Settings"));
        auto *ip = child<QLineEdit>(window, "leTcpIp");
        ip->setFocus();

        ip->setText(QStringLiteral("edited"));
        QTest::keyClick(ip, Qt::Key_F5);
        QCOMPARE(ip->text(), QStringLiteral("198.51.100.4"));

        ip->setText(QStringLiteral("127.0.0.1"));
        QTest::keyClick(ip, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(prompts.shownTexts(), QStringList({"Info: Port settings saved"}));
        QCOMPARE(settings.tcpAddress(), QStringLiteral("127.0.0.1"));

        // A page without such a button ignores the key.
        child<QTabWidget>(window, "serviceModTabs")->setCurrentWidget(child<QWidget>(window, "tabHardwareTest"));
        QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(prompts.shown.size(), 1);
    }

    // The OFD and network pages tell when their values were read, the network page shows the MAC address
    // whatever the addressing, and a completed OFD save is confirmed as on the other pages.
    void servicePagesReadTimeMacAndSaveMessage()
    {
        RegisterSimulator sim;
        QVERIFY2(sim.isRunning(), qPrintable(sim.errorText()));
        sim.configureTcpLink();
        ScriptedPrompts prompts;
        MainWindow window(m_root->sessionManager());
        m_root->setMainWindow(&window);
        action(window, "actionConnecting")->trigger();
        QVERIFY(QTest::qWaitFor([&] { return controller()->isConnected(); }, 10000));
        auto *tabs = child<QTabWidget>(window, "serviceModTabs");
        auto *readTime = child<QLabel>(window, "lbServiceReadTime");
        child<QTabWidget>(window, "mainTabs")->setCurrentWidget(child<QWidget>(window, "tabServiceMod"));

        tabs->setCurrentWidget(child<QWidget>(window, "tabServiceNetwork"));
        QCOMPARE(readTime->text(), QString());
        child<QPushButton>(window, "pbServiceModeReload")->click();
        QVERIFY(QTest::qWaitFor([&] { return !readTime->text().isEmpty(); }, 20000));
        QVERIFY2(readTime->text().startsWith(QStringLiteral("Прочитано из ККТ: ")), qPrintable(readTime->text()));
        QVERIFY(QRegularExpression(QStringLiteral("^([0-9A-F]{2}:){5}[0-9A-F]{2}$"))
                    .match(child<QLineEdit>(window, "leMacAddress")->text())
                    .hasMatch());
        QVERIFY(child<QLineEdit>(window, "leMacAddress")->isVisibleTo(&window));

        tabs->setCurrentWidget(child<QWidget>(window, "tabServiceModeCommon"));
        QCOMPARE(readTime->text(), QString());
        child<QPushButton>(window, "pbServiceModeReload")->click();
        QVERIFY(QTest::qWaitFor([&] { return !readTime->text().isEmpty(); }, 20000));
        QVERIFY2(prompts.shown.isEmpty(), qPrintable(prompts.shownTexts().join('\n')));
        child<QPushButton>(window, "pbServiceModSave")->click();
        QVERIFY(QTest::qWaitFor([&] { return !prompts.shown.isEmpty(); }, 20000));
        QCOMPARE(prompts.shownTexts(), QStringList({"Инфо: Настройки сохранены"}));
        m_root->setMainWindow(nullptr);
    }

    void connectDisconnectReconnect()
    {
        RegisterSimulator sim;
        QVERIFY2(sim.isRunning(), qPrintable(sim.errorText()));
        sim.configureTcpLink();
        MainWindow window(m_root->sessionManager());
        FrameLog frames(controller());
        const QString target = QStringLiteral("connected to 127.0.0.1:%1").arg(sim.port());

        action(window, "actionConnecting")->trigger();
        QVERIFY(QTest::qWaitFor([&] { return window.statusWidget()->isConnected(); }, 10000));
        QCOMPARE(window.statusWidget()->description(), target);
        QCOMPARE(controller()->threadCount(), 1);
        QCOMPARE(frames.aborts(), 1); // a fresh link starts with an empty register buffer

        action(window, "actionDisconnecting")->trigger();
        QVERIFY(!window.statusWidget()->isConnected());
        QCOMPARE(controller()->threadCount(), 0);

        action(window, "actionConnecting")->trigger();
        QVERIFY(QTest::qWaitFor([&] { return window.statusWidget()->isConnected(); }, 10000));
        // Connecting while connected tears the old link down first: never two link workers.
        action(window, "actionConnecting")->trigger();
        QCOMPARE(controller()->threadCount(), 1);
        QVERIFY(QTest::qWaitFor([&] { return window.statusWidget()->isConnected(); }, 10000));
        QCOMPARE(window.statusWidget()->description(), target);
    }

    // The register closes the link after every second frame. The lamp goes red, the link comes back by itself
    // and the lamp green again, and the register's buffer is left alone: only the connection the user made
    // started with an Abort.
    void linkThatComesBackByItself()
    {
        Intervals::setOverride(Intervals::serialRetry, 50);
        RegisterSimulator sim({"--close-every", "2"});
        QSignalSpy reconnecting(controller(), &FrCommandsController::reconnecting);
        QVERIFY2(sim.isRunning(), qPrintable(sim.errorText()));
        sim.configureTcpLink();
        MainWindow window(m_root->sessionManager());
        FrameLog frames(controller());
        QList<bool> lamp;
        QObject lampWatch; // goes before the lamp list: the window reports the link down once more as it closes
        connect(controller(), &FrCommandsController::connectState, &lampWatch,
                [&] { lamp << window.statusWidget()->isConnected(); });

        action(window, "actionConnecting")->trigger();
        QVERIFY(QTest::qWaitFor([&] { return lamp.contains(true); }, 10000));
        QCOMPARE(frames.aborts(), 1);
        QSignalSpy answers(controller(), &FrCommandsController::assyncAnswer);
        const quint8 tid = controller()->sendGetFrStateCommand(false);
        QVERIFY(QTest::qWaitFor([&] { return lamp.count() >= 3; }, 10000));
        QCOMPARE(lamp.mid(0, 3), QList<bool>({true, false, true}));
        QVERIFY(QTest::qWaitFor([&] { return !answers.isEmpty(); }, 10000));
        QCOMPARE(answers.at(0).at(0).value<quint8>(), tid);
        QCOMPARE(frames.aborts(), 1);
        // While the link was away the lamp said it is being connected again.
        QVERIFY(!reconnecting.isEmpty() && reconnecting.at(0).at(0).toBool());
    }

    // The register goes away while a read waits for it; the read times out, and the register comes back on the
    // same address. The lamp and the pages know one link state: the next page action does not ask to connect
    // (which would restart the link and lose the click), it runs.
    void pageActionAfterALinkThatCameBack()
    {
        Intervals::setOverride(Intervals::serialRetry, 100);
        Intervals::setOverride(Intervals::commandDeadline, 1000);
        ScriptedPrompts prompts;
        auto sim = std::make_unique<RegisterSimulator>();
        QVERIFY2(sim->isRunning(), qPrintable(sim->errorText()));
        sim->configureTcpLink();
        const quint16 port = sim->port();
        MainWindow window(m_root->sessionManager());
        m_root->setMainWindow(&window);
        action(window, "actionConnecting")->trigger();
        QVERIFY(QTest::qWaitFor([&] { return window.statusWidget()->isConnected(); }, 10000));

        sim.reset();
        QVERIFY(QTest::qWaitFor([&] { return !controller()->isConnected(); }, 10000));
        QSignalSpy dropped(controller(), &FrCommandsController::taskDropped);
        controller()->sendGetFrStateCommand(false);
        QVERIFY(QTest::qWaitFor([&] { return !dropped.isEmpty(); }, 10000));

        sim = std::make_unique<RegisterSimulator>(
            QStringList{QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:%1").arg(port)});
        QVERIFY2(sim->isRunning(), qPrintable(sim->errorText()));
        QCOMPARE(sim->port(), port);
        QVERIFY(QTest::qWaitFor([&] { return window.statusWidget()->isConnected(); }, 10000));
        QCOMPARE(controller()->isConnected(), window.statusWidget()->isConnected());

        prompts.shown.clear();
        auto *state = child<ServiceFrStateWidget>(window, "wgtServiceFrState");
        child<QPushButton>(window, "pbGetState")->click();
        QVERIFY2(QTest::qWaitFor([&] { return state->readTime().isValid(); }, 20000),
                 qPrintable(prompts.shownTexts().join('\n')));
        QVERIFY2(prompts.shown.isEmpty(), qPrintable(prompts.shownTexts().join('\n')));
        m_root->setMainWindow(nullptr);
    }

    // The trace dock is closed at start and opened from the View menu. It shows the link's frames as they come,
    // decoded, and narrows them to one task or one command; pause holds the view still, clear empties it.
    void traceDock()
    {
        Intervals::setOverride(Intervals::traceRefresh, 10);
        RegisterSimulator sim;
        QVERIFY2(sim.isRunning(), qPrintable(sim.errorText()));
        sim.configureTcpLink();
        FrTraceModel *model = m_root->traceModel();
        model->clear();
        MainWindow window(m_root->sessionManager());
        window.show();
        FrTraceDock *dock = window.traceDock();
        QVERIFY(!dock->isVisible());
        action(window, "actTrace")->trigger();
        QVERIFY(dock->isVisible());
        QAbstractItemModel *view = dock->findChild<QTableView *>(QStringLiteral("tvTrace"))->model();

        action(window, "actionConnecting")->trigger();
        QVERIFY(QTest::qWaitFor([&] { return controller()->isConnected(); }, 10000));
        QSignalSpy answers(controller(), &FrCommandsController::assyncAnswer);
        controller()->sendGetFrStateCommand(false);
        QVERIFY(QTest::qWaitFor([&] { return !answers.isEmpty(); }, 10000));
        const QString state = QStringLiteral("Запрос состояния");
        QVERIFY(QTest::qWaitFor([&] { return traceRows(view).contains(QStringLiteral("Ack ") + state); }, 5000));

        // The TID the task went out under (the controller moves a task off a TID the register holds busy), and
        // the task's rows under it: its Add, the answers, its Ack, each naming the state request.
        const int add = traceRows(model).lastIndexOf(QStringLiteral("Add ") + state);
        QVERIFY(add >= 0);
        const int tid = model->index(add, 0).data(FrTraceModel::TidRole).toInt();
        dock->findChild<QSpinBox *>(QStringLiteral("sbTid"))->setValue(tid);
        const QStringList underTid = traceRows(view);
        const QStringList task = underTid.mid(underTid.lastIndexOf(QStringLiteral("Add ") + state));
        QVERIFY2(task.contains(QStringLiteral("ответ ") + state) && task.contains(QStringLiteral("Ack ") + state),
                 qPrintable(task.join(", ")));
        for (const QString &row : task)
            QVERIFY2(row.endsWith(state), qPrintable(task.join(", ")));
        for (int row = 0; row < view->rowCount(); ++row)
            QCOMPARE(view->index(row, FrTraceModel::TidColumn).data().toInt(), tid);

        // Every command seen is offered; choosing one shows its rows only, whatever the TID.
        dock->findChild<QSpinBox *>(QStringLiteral("sbTid"))->setValue(0);
        auto *commands = dock->findChild<QComboBox *>(QStringLiteral("cbCommand"));
        QVERIFY(commands->findText(state) > 0);
        const QStringList all = traceRows(view);
        QVERIFY(all.contains(QStringLiteral("Abort "))); // the link's start empties the register's buffer
        commands->setCurrentIndex(commands->findText(state));
        const QStringList ofState = traceRows(view);
        QCOMPARE(ofState.size(),
                 int(std::count_if(all.begin(), all.end(), [&](const QString &row) { return row.endsWith(state); })));
        QVERIFY(ofState.size() >= task.size());
        commands->setCurrentIndex(0);

        auto *pause = dock->findChild<QPushButton *>(QStringLiteral("pbPause"));
        pause->click();
        const int shown = view->rowCount();
        controller()->sendGetFrStateCommand(false);
        QVERIFY(QTest::qWaitFor([&] { return answers.count() == 2; }, 10000));
        QTest::qWait(50);
        QCOMPARE(view->rowCount(), shown);
        pause->click();
        QVERIFY(view->rowCount() > shown);

        dock->findChild<QPushButton *>(QStringLiteral("pbClear"))->click();
        QCOMPARE(view->rowCount(), 0);

        // Closed from its own title bar, the menu item follows.
        QVERIFY(action(window, "actTrace")->isChecked());
        dock->close();
        QVERIFY(!action(window, "actTrace")->isChecked());
    }

    // File → support bundle: one zip with the trace and what the window knows of the register, or a warning.
    void supportBundle()
    {
        ScriptedPrompts prompts;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        MainWindow window(m_root->sessionManager());
        const QString before = dir.filePath(QStringLiteral("before.zip"));
        prompts.fileNames << before;
        action(window, "actSupportBundle")->trigger();
        QCOMPARE(prompts.shownTexts(),
                 QStringList({"Сохранить данные для поддержки: ", "Инфо: Данные для поддержки сохранены в " + before}));
        QMap<QString, QByteArray> files = zipFiles(before);
        for (const char *name : {"trace.jsonl", "versions.txt", "register-state.txt", "settings.json"})
            QVERIFY2(files.contains(QLatin1String(name)), name);
        QCOMPARE(files.value(QStringLiteral("register-state.txt")),
                 QByteArray("Состояние ККТ в этом сеансе не читалось\n"));
        QVERIFY(files.value(QStringLiteral("versions.txt")).contains(TessaroRoot::applicationVersion().toUtf8()));

        // After the state page has read the register, its picture goes in, and its versions.
        RegisterSimulator sim;
        QVERIFY2(sim.isRunning(), qPrintable(sim.errorText()));
        sim.configureTcpLink();
        m_root->setMainWindow(&window);
        action(window, "actionConnecting")->trigger();
        QVERIFY(QTest::qWaitFor([&] { return controller()->isConnected(); }, 10000));
        auto *state = child<ServiceFrStateWidget>(window, "wgtServiceFrState");
        child<QPushButton>(window, "pbGetState")->click();
        QVERIFY(QTest::qWaitFor([&] { return state->readTime().isValid(); }, 30000));
        const QString after = dir.filePath(QStringLiteral("after.zip"));
        prompts.fileNames << after;
        action(window, "actSupportBundle")->trigger();
        files = zipFiles(after);
        const QString stateText = QString::fromUtf8(files.value(QStringLiteral("register-state.txt")));
        QVERIFY2(stateText.startsWith(QStringLiteral("Прочитано из ККТ: ")), qPrintable(stateText));
        QVERIFY2(stateText.contains(QStringLiteral("\nЗаводской номер: ")), qPrintable(stateText));
        const QString versions = QString::fromUtf8(files.value(QStringLiteral("versions.txt")));
        QVERIFY2(versions.contains(QStringLiteral("\nВерсия ПО: ")), qPrintable(versions));
        QVERIFY(files.value(QStringLiteral("trace.jsonl")).contains("\"dir\": \"out\""));
        m_root->setMainWindow(nullptr);

        const QString nowhere = dir.filePath(QStringLiteral("missing/support.zip"));
        prompts.fileNames << nowhere;
        action(window, "actSupportBundle")->trigger();
        QVERIFY2(
            prompts.shownTexts().last().startsWith("Внимание: Не удалось сохранить данные для поддержки в " + nowhere),
            qPrintable(prompts.shownTexts().join('\n')));
    }

    void statusLabelFollowsStateAndPasswordErrors()
    {
        RegisterSimulator sim({}, R"({"mode": 2})");
        QVERIFY2(sim.isRunning(), qPrintable(sim.errorText()));
        sim.configureTcpLink();
        MainWindow window(m_root->sessionManager());
        action(window, "actionConnecting")->trigger();
        QVERIFY(QTest::qWaitFor([&] { return controller()->isConnected(); }, 10000));

        controller()->sendGetFrStateCommand(true);
        QVERIFY(QTest::qWaitFor([&] { return !window.statusText().isEmpty(); }, 10000));
        QCOMPARE(window.statusText(), QStringLiteral("ККТ: Режим статистики"));

        FrPortSettings().setConnectionPassword(QStringLiteral("12"));
        controller()->sendModeExitCommand();
        controller()->sendSetModeCommand(4);
        QVERIFY(
            QTest::qWaitFor([&] { return window.statusText() == QStringLiteral("ККТ: Неверный пароль!!!"); }, 10000));

        controller()->sendGetFrStateCommand(true);
        QVERIFY(QTest::qWaitFor([&] { return window.statusText() == QStringLiteral("ККТ: Выбор"); }, 10000));

        // Without a link the last mode read says nothing about the register any more.
        sim.stop();
        QVERIFY(QTest::qWaitFor([&] { return !window.statusWidget()->isConnected(); }, 10000));
        QCOMPARE(window.statusText(), QString());
    }

    void linkPageSaveAndReload()
    {
        ScriptedPrompts prompts;
        FrPortSettings settings;
        Rs232Params stored;
        stored.portName = QStringLiteral("/dev/pts/91");
        stored.baudRate = 250000;
        settings.setValue(stored);
        settings.setTcpAddress(QStringLiteral("198.51.100.4"));
        settings.setTcpPort(7001);
        settings.setTcpUse(true);
        settings.setConnectionPassword(QStringLiteral("30"));

        MainWindow window(m_root->sessionManager());
        auto *tabs = child<QTabWidget>(window, "serviceModTabs");
        auto *ip = child<QLineEdit>(window, "leTcpIp");
        auto *port = child<QSpinBox>(window, "sbTcpPort");
        auto *type = child<QComboBox>(window, "cbFrConnectionType");
        auto *pwd = child<QLineEdit>(window, "leConnectionPwd");
        auto *save = child<QPushButton>(window, "pbServiceModSave");
        auto *reload = child<QPushButton>(window, "pbServiceModeReload");
        auto *passwordAccess = window.findChild<ConnectionPasswordAccess *>();
        QVERIFY(passwordAccess);
        QSignalSpy passwordSaved(passwordAccess, &ConnectionPasswordAccess::passwordSaved);
        window.show();
        child<QTabWidget>(window, "mainTabs")->setCurrentWidget(child<QWidget>(window, "tabServiceMod"));
        tabs->setCurrentWidget(child<QWidget>(window, "tabFrRs232Settings"));
        QCOMPARE(ip->text(), QStringLiteral("198.51.100.4"));
        QCOMPARE(port->value(), 7001);
        QCOMPARE(type->currentData().toBool(), true);
        // The keyring is asked beside the GUI thread: the field waits for its answer, and a save meanwhile
        // leaves the stored password alone.
        QVERIFY(!pwd->isEnabled());
        save->click();
        QTRY_VERIFY(pwd->isEnabled());
        QCOMPARE(passwordSaved.count(), 0);
        QCOMPARE(pwd->text(), QStringLiteral("30"));
        prompts.shown.clear();

        // Saving unchanged keeps a port and a rate the lists do not offer.
        save->click();
        QCOMPARE(prompts.shown.size(), 1);
        QCOMPARE(prompts.shown.at(0).title, QStringLiteral("Info"));
        QCOMPARE(prompts.shown.at(0).text, QStringLiteral("Port settings saved"));
        QCOMPARE(settings.value().portName, QStringLiteral("/dev/pts/91"));
        QCOMPARE(settings.value().baudRate, 250000);
        QTRY_COMPARE(passwordSaved.count(), 1);

        ip->setText(QStringLiteral("127.0.0.1"));
        port->setValue(6000);
        type->setCurrentIndex(0);
        pwd->setText(QStringLiteral("58"));
        save->click();
        QCOMPARE(settings.tcpAddress(), QStringLiteral("127.0.0.1"));
        QCOMPARE(settings.tcpPort(), 6000);
        QCOMPARE(settings.tcpUse(), false);
        QTRY_COMPARE(passwordSaved.count(), 2);
        QCOMPARE(settings.connectionPassword(), QStringLiteral("58"));

        // The controller takes a saved password at once: the next mode entry carries it without a keyring read.
        controller()->sendClearBufferCommand();
        pwd->setText(QStringLiteral("4711"));
        save->click();
        QTRY_COMPARE(passwordSaved.count(), 3);
        // Without a link and without the buffer probe that would come first, the frame goes out at once.
        controller()->setBufferProbe(false);
        QSignalSpy sent(controller(), &FrCommandsController::needSendCommand);
        controller()->sendSetModeCommand(1);
        QCOMPARE(sent.count(), 1);
        QCOMPARE(sent.at(0).at(1).toByteArray().mid(6).toHex(' '), QByteArray("01 00 00 47 11"));
        controller()->sendClearBufferCommand();
        controller()->setBufferProbe(true);

        ip->setText(QStringLiteral("edited"));
        reload->click();
        QCOMPARE(ip->text(), QStringLiteral("127.0.0.1"));

        // The state and hardware test pages have no Save/Reload; leaving them reloads the link page.
        ip->setText(QStringLiteral("edited again"));
        tabs->setCurrentWidget(child<QWidget>(window, "tabServiceFrState"));
        QVERIFY(!save->isVisible() && !reload->isVisible());
        tabs->setCurrentWidget(child<QWidget>(window, "tabHardwareTest"));
        QVERIFY(!save->isVisible() && !reload->isVisible());
        tabs->setCurrentWidget(child<QWidget>(window, "tabFrRs232Settings"));
        QVERIFY(save->isVisible() && reload->isVisible());
        QCOMPARE(ip->text(), QStringLiteral("127.0.0.1"));
    }

    void rootAsksForLinkSettings()
    {
        MainWindow window(m_root->sessionManager());
        emit m_root->needShowFrRs232Settings();
        QCOMPARE(child<QTabWidget>(window, "mainTabs")->currentWidget()->objectName(), QStringLiteral("tabServiceMod"));
        QCOMPARE(child<QTabWidget>(window, "serviceModTabs")->currentWidget()->objectName(),
                 QStringLiteral("tabFrRs232Settings"));
    }

    // Every line of the hardware test is a check that ran against the register; without a link the page says
    // so instead of starting.
    void hardwareTestRunsItsChecks()
    {
        MainWindow window(m_root->sessionManager());
        auto *start = child<QPushButton>(window, "pbStartTest");
        auto *text = child<QTextEdit>(window, "teTests");
        auto *progress = child<QProgressBar>(window, "testProgress");
        start->click();
        QVERIFY(start->isEnabled());
        QCOMPARE(text->toPlainText(), QStringLiteral("Нет связи с ККТ. Установите соединение и повторите проверку"));

        RegisterSimulator sim({"--paper-out"});
        QVERIFY2(sim.isRunning(), qPrintable(sim.errorText()));
        sim.configureTcpLink();
        action(window, "actionConnecting")->trigger();
        QVERIFY(QTest::qWaitFor([&] { return window.statusWidget()->isConnected(); }, 10000));
        start->click();
        QVERIFY(!start->isEnabled());
        QVERIFY(QTest::qWaitFor([&] { return start->isEnabled(); }, 20000));
        QCOMPARE(progress->value(), progress->maximum());
        const QStringList lines = text->toPlainText().split('\n');
        QCOMPARE(lines.size(), 7);
        QCOMPARE(lines.first(), QStringLiteral("Проверка оборудования начата"));
        QVERIFY2(lines.at(1).startsWith(QStringLiteral("ОК: Связь и тип устройства")), qPrintable(lines.at(1)));
        QVERIFY2(lines.at(2).startsWith(QStringLiteral("ОШИБКА: Состояние и датчики")), qPrintable(lines.at(2)));
        QVERIFY2(lines.at(2).contains(QStringLiteral("нет бумаги")), qPrintable(lines.at(2)));
        QVERIFY2(lines.at(5).startsWith(QStringLiteral("ОК: Часы ККТ")), qPrintable(lines.at(5)));
        QCOMPARE(lines.last(), QStringLiteral("Проверка оборудования завершена, ошибок: 1"));
    }

    void exportAndImport()
    {
        QTemporaryDir dir;
        ScriptedPrompts prompts;
        MainWindow window(m_root->sessionManager());
        FrPortSettings settings;
        settings.setTcpAddress(QStringLiteral("203.0.113.9"));
        settings.setTcpPort(4321);

        prompts.fileNames << dir.filePath("kkt_current") << dir.filePath("backup.sts.old");
        action(window, "actSettingsExport")->trigger();
        action(window, "actSettingsExport")->trigger();
        QVERIFY(QFile::exists(dir.filePath("kkt_current.sts")));
        QVERIFY(QFile::exists(dir.filePath("backup.sts.old")));
        QCOMPARE(prompts.shown.size(), 2); // the two file dialogs, no message
        QCOMPARE(prompts.shown.at(0).title, QStringLiteral("Save settings export file"));

        settings.setTcpAddress(QStringLiteral("changed"));
        settings.setTcpPort(1);
        prompts.shown.clear();
        prompts.fileNames << dir.filePath("kkt_current.sts");
        action(window, "actSettingsImport")->trigger();
        QCOMPARE(settings.tcpAddress(), QStringLiteral("203.0.113.9"));
        QCOMPARE(settings.tcpPort(), 4321);
        QCOMPARE(prompts.shown.size(), 2);
        QCOMPARE(prompts.shown.at(0).title, QStringLiteral("Open settings export file"));
        QCOMPARE(prompts.shown.at(1).kind, UserPrompts::Kind::Information);
        QVERIFY(prompts.shown.at(1).text.contains(QStringLiteral("FRPORTSETTINGS/tcpAddress")));
        QCOMPARE(child<QLineEdit>(window, "leTcpIp")->text(), QStringLiteral("203.0.113.9"));

        QFile broken(dir.filePath("broken.sts"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("\x00\xff garbage");
        broken.close();
        prompts.shown.clear();
        prompts.fileNames << broken.fileName();
        action(window, "actSettingsImport")->trigger();
        QCOMPARE(prompts.shown.size(), 2);
        QCOMPARE(prompts.shown.at(1).kind, UserPrompts::Kind::Warning);
        QVERIFY(prompts.shown.at(1).text.contains(QStringLiteral("Настройки не изменены")));
        QCOMPARE(settings.tcpAddress(), QStringLiteral("203.0.113.9"));

        // A cancelled dialog does nothing.
        prompts.shown.clear();
        action(window, "actSettingsImport")->trigger();
        action(window, "actSettingsExport")->trigger();
        QCOMPARE(prompts.shown.size(), 2);
    }

    void updatePanel()
    {
        MainWindow window(m_root->sessionManager());
        QPointer<UpdatesCheckDialog> atStart = window.checkUpdatesPanel();
        QVERIFY(atStart);
        // In the status bar it covers none of the page's buttons.
        QCOMPARE(atStart->parentWidget(), window.statusBar());
        emit atStart->noUpdates();
        QVERIFY(QTest::qWaitFor([&] { return atStart.isNull(); }, 1000));

        action(window, "actCheckUpdate")->trigger();
        QPointer<UpdatesCheckDialog> asked = window.checkUpdatesPanel();
        QVERIFY(asked);
        action(window, "actCheckUpdate")->trigger();
        QVERIFY(QTest::qWaitFor([&] { return asked.isNull(); }, 1000));
        QVERIFY(window.checkUpdatesPanel());
    }

    void waitMessageAndAbout()
    {
        ScriptedPrompts prompts;
        MainWindow window(m_root->sessionManager());
        window.resize(1000, 800);
        window.showWaitMessage(QStringLiteral("first"));
        QPointer<WaitMessageWidget> first = window.waitMessage();
        window.showWaitMessage(QStringLiteral("second"));
        QVERIFY(QTest::qWaitFor([&] { return first.isNull(); }, 1000));
        QCOMPARE(window.waitMessage()->text(), QStringLiteral("second"));
        QCOMPARE(window.waitMessage()->parentWidget(), &window);
        QCOMPARE(window.waitMessage()->size(), QSize(400, 223));
        QCOMPARE(window.waitMessage()->geometry().center(), window.rect().center());
        QPointer<WaitMessageWidget> second = window.waitMessage();
        window.hideWaitMessage();
        QVERIFY(!window.waitMessage());
        QVERIFY(QTest::qWaitFor([&] { return second.isNull(); }, 1000));
        window.hideWaitMessage();

        // Every wait can be ended by the user: Cancel (or Escape) takes the message down and stops every
        // command, which aborts the register's tasks.
        QSignalSpy stops(controller(), &FrCommandsController::needForceStopAll);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.showWaitMessage(QStringLiteral("waiting"));
        QTest::mouseClick(window.waitMessage()->cancelButton(), Qt::LeftButton);
        QVERIFY(!window.waitMessage());
        QCOMPARE(stops.count(), 1);
        window.showWaitMessage(QStringLiteral("waiting"));
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!window.waitMessage());
        QCOMPARE(stops.count(), 2);

        action(window, "actAbout")->trigger();
        QCOMPARE(prompts.shown.size(), 1);
        QCOMPARE(prompts.shown.at(0).title, QStringLiteral("О программе"));
        QCOMPARE(prompts.shown.at(0).text, QStringLiteral("Универсальный конфигуратор ВАРКО " TESSARO_VERSION "-002"));
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
