/*
 * Drives the main window through a fixed list of steps to take documentation pictures, and starts
 * only when the environment variable names a folder. Each Step's action opens a page and starts
 * its load. poll() then waits until neither the wait message nor the step's own waiting() has been
 * active for quietMs, or until stepTimeoutMs has passed. It then grabs the step's target (the
 * window by default) into NAME.png and calls next(). TourPrompts is installed for the tour's
 * lifetime, so no modal box stalls the run, and after the last step finish() ends the program.
 */
#include "screenshottour.h"

#include "mainwindow.h"
#include "src/widgets/frdiscoverydialog.h"
#include "src/ui/userprompts.h"
#include "src/widgets/frtracedock.h"
#include "tessaroroot.h"
#include "waitmessagewidget.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

#include <cstdio>

namespace {

// A page has loaded when no wait message has been shown for this long.
constexpr int quietMs = 1000;
// A step that is still busy after 30 s is pictured anyway, with a line on stderr.
constexpr int stepTimeoutMs = 30000;
// Interval between checks, so a quiet period of 1000 ms takes about ten idle polls in a row.
constexpr int pollMs = 100;

void report(const QString &line)
{
    // Flushed after each line, so progress shows while the run goes on.
    std::fprintf(stderr, "screenshots: %s\n", qPrintable(line));
    std::fflush(stderr);
}

// Answers every prompt at once as a user going along would, and says what it was asked.
class TourPrompts : public UserPrompts
{
public:
    // Picks Yes whenever it is offered, so confirmations go ahead. Otherwise it picks the box's
    // default, and Ok when there is none. For example, Yes|No with default No gives Yes, and
    // Ok|Cancel with no default gives Ok.
    QMessageBox::StandardButton message(Kind, QWidget *, const QString &title, const QString &text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton) override
    {
        report(QStringLiteral("message \"%1\": %2").arg(title, text));
        if (buttons & QMessageBox::Yes)
            return QMessageBox::Yes;
        return defaultButton != QMessageBox::NoButton ? defaultButton : QMessageBox::Ok;
    }
    QString text(QWidget *, const QString &, const QString &, QLineEdit::EchoMode, const QString &initial,
                 bool *ok) override
    {
        // Every text input counts as cancelled; the caller gets the initial text back.
        if (ok)
            *ok = false;
        return initial;
    }
    // An empty name is returned from every file and folder chooser, so each one counts as
    // cancelled.
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    QString existingDirectory(QWidget *, const QString &, const QString &) override { return {}; }
};

// Returns null when the name is missing, after reporting it, so a broken name shows up on stderr
// rather than silently.
template<class T> T *find(QObject *root, const char *name)
{
    T *found = root->findChild<T *>(QLatin1String(name));
    if (!found)
        report(QStringLiteral("no %1 in the window").arg(QLatin1String(name)));
    return found;
}

} // namespace

const char *const ScreenshotTour::environmentVariable = "TESSARO_SCREENSHOTS";

void ScreenshotTour::startIfRequested(MainWindow *window)
{
    const QString dir = qEnvironmentVariable(environmentVariable);
    // The tour's parent is the window, so it is deleted with the window.
    if (!dir.isEmpty())
        new ScreenshotTour(window, dir);
}

ScreenshotTour::ScreenshotTour(MainWindow *window, const QString &dir)
    : QObject(window)
    , m_window(window)
    , m_dir(dir)
    , m_prompts(std::make_unique<TourPrompts>())
{
    // Creates the folder and any missing parents; a folder that already exists is fine.
    QDir().mkpath(m_dir);
    // Without a window manager a maximised window keeps its own size: give it the whole screen.
    if (QScreen *screen = window->screen())
        window->setGeometry(screen->availableGeometry());
    // Replaces the prompts for the whole program until the destructor installs null again.
    UserPrompts::install(m_prompts.get());
    buildSteps();
    m_quietSince.start();
    // The first step runs from the event loop 500 ms after construction, not inside the
    // constructor.
    QTimer::singleShot(500, this, &ScreenshotTour::next);
}

ScreenshotTour::~ScreenshotTour()
{
    UserPrompts::install(nullptr);
}

void ScreenshotTour::buildSteps()
{
    MainWindow *w = m_window;
    // Names repeat between screens ("tabWidget", "pbRefresh"): each is looked up inside its own screen.
    const auto page = [w](const char *scope, const char *tabs, const char *name) {
        // A null scope searches the whole window; otherwise the named screen is found first and
        // the lookup stays inside it.
        QObject *root = scope ? static_cast<QObject *>(find<QWidget>(w, scope)) : w;
        auto *tabWidget = root ? find<QTabWidget>(root, tabs) : nullptr;
        auto *widget = root ? find<QWidget>(root, name) : nullptr;
        if (tabWidget && widget)
            tabWidget->setCurrentWidget(widget);
    };
    const auto click = [w](const char *scope, const char *button) {
        QObject *root = scope ? static_cast<QObject *>(find<QWidget>(w, scope)) : w;
        if (auto *b = root ? find<QAbstractButton>(root, button) : nullptr)
            b->click();
    };
    // Searches the top-level widgets because this dialog is not looked up among the window's
    // children; it returns the first visible one of that class, or null.
    const auto firmwareDialog = [] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->inherits("TestFirmvareDialog") && top->isVisible())
                return top;
        }
        return static_cast<QWidget *>(nullptr);
    };

    // Returns the first FrDiscoveryDialog among the window's descendants, or null while none is
    // open.
    const auto discoveryDialog = [w] {
        return w->findChild<FrDiscoveryDialog *>();
    };

    // Each entry gives name, action, target and waiting in that order; members left out stay
    // empty. An empty name only runs the action. The first step only connects to the register, and
    // the unnamed steps close dialogs.
    m_steps = {
        {QString(), [] { TessaroRoot::instance()->startConnection(); }, {}},
        {QStringLiteral("state"),
         [=] {
             page(nullptr, "mainTabs", "tabServiceMod");
             page(nullptr, "serviceModTabs", "tabServiceFrState");
             click(nullptr, "pbGetState");
         },
         {}},
        {QStringLiteral("link-settings"), [=] { page(nullptr, "serviceModTabs", "tabFrRs232Settings"); }, {}},
        {QStringLiteral("service-network"),
         [=] {
             page(nullptr, "serviceModTabs", "tabServiceNetwork");
             page(nullptr, "networkTabs", "tabEthernet");
             click(nullptr, "pbServiceModeReload");
         },
         {}},
        {QStringLiteral("service-ofd"),
         [=] {
             page(nullptr, "serviceModTabs", "tabServiceModeCommon");
             click(nullptr, "pbServiceModeReload");
         },
         {}},
        {QStringLiteral("programming-common"),
         [=] {
             page(nullptr, "mainTabs", "tabProgrammingMode");
             page("wgtProgrammingMode", "tabWidget", "tabProgrammingCommonEditor");
             click("wgtProgrammingMode", "pbRefresh");
         },
         {}},
        {QStringLiteral("programming-cashiers"),
         [=] {
             page("wgtProgrammingMode", "tabWidget", "tabCashmansBox");
             click("wgtProgrammingMode", "pbRefresh");
         },
         {}},
        {QStringLiteral("programming-sections"),
         [=] {
             page("wgtProgrammingMode", "tabWidget", "tabSectionsEditor");
             click("wgtProgrammingMode", "pbRefresh");
         },
         {}},
        {QStringLiteral("programming-discounts"),
         [=] {
             page("wgtProgrammingMode", "tabWidget", "tabDiscountAdd");
             click("wgtProgrammingMode", "pbRefresh");
         },
         {}},
        {QStringLiteral("cash-mode"),
         [=] {
             page(nullptr, "mainTabs", "tabCashMode");
             page("tabCashMode", "mainTabWidget", "tabInOutMoney");
             click("tabCashMode", "pbKKTMoneyRequest");
         },
         {}},
        {QStringLiteral("reports"), [=] { page(nullptr, "mainTabs", "tabReportMode"); }, {}},
        {QStringLiteral("registration"),
         [=] {
             page(nullptr, "mainTabs", "tabFn");
             click("tabFn", "pbRefresh");
         },
         {}},
        // The protocol trace with the frames of a state request.
        {QStringLiteral("trace"),
         [=] {
             page(nullptr, "mainTabs", "tabServiceMod");
             page(nullptr, "serviceModTabs", "tabServiceFrState");
             // Triggers only when unchecked, so the trace is switched on and never toggled off by
             // a rerun.
             if (auto *action = find<QAction>(w, "actTrace"); action && !action->isChecked())
                 action->trigger();
             click(nullptr, "pbGetState");
         },
         [w] {
             return static_cast<QWidget *>(w->traceDock());
         }},
        // The search for registers, while it runs and when it is over: the loopback network, where the simulator
        // is held by this window, and the simulator's serial line, which scripts/screenshots.sh links into the
        // profile folder (the home folder here) and which answers only at 9600 baud, the fifth speed tried.
        {QStringLiteral("find-register-searching"),
         [=] {
             if (auto *action = find<QAction>(w, "actFindRegister"))
                 action->trigger();
             if (FrDiscoveryDialog *dialog = discoveryDialog()) {
                 find<QLineEdit>(dialog, "leSerialPorts")
                     ->setText(QDir::home().filePath(QStringLiteral("tty-register")));
                 find<QLineEdit>(dialog, "leNetworks")->setText(QStringLiteral("127.0.0.0/24"));
                 find<QAbstractButton>(dialog, "pbSearch")->click();
             }
         },
         [=] { return static_cast<QWidget *>(discoveryDialog()); },
         {}},
        {QStringLiteral("find-register-found"), [] {}, [=] { return static_cast<QWidget *>(discoveryDialog()); },
         [=] {
             // Keeps the quiet timer from running while the search goes on, so the "found" picture
             // is taken once the search has been over for quietMs, or at the timeout.
             return discoveryDialog() && discoveryDialog()->isSearching();
         }},
        {QString(),
         [=] {
             // Closes the search dialog so that the later pictures show the window and not the
             // dialog.
             if (FrDiscoveryDialog *dialog = discoveryDialog())
                 dialog->reject();
         },
         {},
         {}},
        // The dialog runs its own event loop: it is opened from the event queue, and the tour goes on inside it.
        {QStringLiteral("firmware-test"),
         [=] {
             if (auto *action = find<QAction>(w, "actFirmwareTest"))
                 QTimer::singleShot(0, action, &QAction::trigger);
         },
         firmwareDialog},
        {QString(),
         [=] {
             if (QWidget *dialog = firmwareDialog())
                 static_cast<QDialog *>(dialog)->reject();
         },
         {}},
    };
}

bool ScreenshotTour::busy() const
{
    // No window or no wait message counts as not busy.
    WaitMessageWidget *wait = m_window ? m_window->waitMessage() : nullptr;
    return wait && wait->isVisible();
}

void ScreenshotTour::next()
{
    if (!m_window)
        return;
    // m_index starts at -1, so the first call runs step 0. With 18 steps, the call after step 17
    // reports the count and finishes.
    ++m_index;
    if (m_index >= m_steps.size()) {
        report(QStringLiteral("%1 pictures in %2").arg(m_saved).arg(m_dir));
        finish(0);
        return;
    }
    const Step &step = m_steps.at(m_index);
    if (!step.name.isEmpty())
        report(QStringLiteral("page %1").arg(step.name));
    step.action();
    // Both clocks restart here, so each step's timeout and quiet period count from its own action.
    m_since.start();
    m_quietSince.start();
    QTimer::singleShot(pollMs, this, &ScreenshotTour::poll);
}

void ScreenshotTour::poll()
{
    if (!m_window)
        return;
    const Step &current = m_steps.at(m_index);
    // Any sign of work restarts the quiet clock.
    if (busy() || (current.waiting && current.waiting()))
        m_quietSince.start();
    const bool timedOut = m_since.elapsed() > stepTimeoutMs;
    // For example, if the wait message hides 2.3 s into a step, the picture is taken at about 3.3
    // s; if it never hides, the picture is taken just after 30 s.
    if (m_quietSince.elapsed() < quietMs && !timedOut) {
        QTimer::singleShot(pollMs, this, &ScreenshotTour::poll);
        return;
    }
    const Step &step = m_steps.at(m_index);
    if (timedOut)
        report(
            QStringLiteral("page %1 still waits for the register after %2 s").arg(step.name).arg(stepTimeoutMs / 1000));
    if (!step.name.isEmpty()) {
        // target may return null when its dialog is not open; that case is reported as a failed
        // save.
        QWidget *target = step.target ? step.target() : m_window.data();
        const QString file = QDir(m_dir).filePath(step.name + QStringLiteral(".png"));
        // grab() renders the widget into a pixmap, and save() takes the PNG format from the ".png"
        // suffix.
        if (target && target->grab().save(file))
            ++m_saved;
        else
            report(QStringLiteral("could not save %1").arg(file));
    }
    next();
}

// code becomes the return value of the QApplication::exec call in TessaroRoot::runWindow; the tour
// passes 0.
void ScreenshotTour::finish(int code)
{
    // Out of any dialog's own loop first, then the program's.
    QTimer::singleShot(0, qApp, [code] { QCoreApplication::exit(code); });
}
