/*
 * Holds the shared behaviour of screen hosts and the fallbacks for screens built without one.
 * askToConnect builds its question from the stored link settings, then calls the host's
 * startConnection or showLinkSettings. detached() lazily creates one host owned by the application
 * object. ScreenHostScope keeps a process-wide chain of open scopes through g_innermost and each
 * scope's m_outer link, and current() reads the head of that chain.
 */
#include "screenhost.h"

#include "src/core/frportsettings.h"
#include "src/core/logcategories.h"
#include "src/protocol/frcommandscontroller.h"
#include "src/ui/userprompts.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>

namespace {
// Head of a singly linked stack of open scopes, innermost first; nullptr when none is open.
ScreenHostScope *g_innermost = nullptr;

// The host of screens built with none at hand: nothing to connect, nothing to show the wait message in.
class DetachedScreenHost : public QObject, public ScreenHost
{
public:
    explicit DetachedScreenHost(QObject *parent)
        : QObject(parent)
        , m_controller(new FrCommandsController(this))
    {}

    FrCommandsController *commandsController() const override { return m_controller; }
    void showWaitMessage(const QString &) override {}
    void hideWaitMessage() override {}
    bool askToConnect(QWidget *) override
    {
        qCWarning(lcScreens) << "A screen with no host cannot connect the register";
        return false;
    }

protected:
    void startConnection() override {}
    void showLinkSettings() override {}

private:
    FrCommandsController *m_controller;
};
} // namespace

ScreenHost::~ScreenHost() = default;

UserPrompts &ScreenHost::prompts()
{
    return UserPrompts::instance();
}

// The question is the screens' own: its texts keep the translation context of their base class.
bool ScreenHost::askToConnect(QWidget *parent)
{
    FrPortSettings settings;
    const QString title = QCoreApplication::translate("WaitCommandWidget", "Внмиание");
    QString question;
    // A serial port is offered when TCP is off and a port is named, and TCP when it is on and an
    // address is set. Any other case sends the user to the link settings.
    if (!settings.tcpUse() && !settings.portName().isEmpty()) {
        question =
            QCoreApplication::translate("WaitCommandWidget",
                                        "В настоящее время соединение с ККТ не установлено. Установить по порту %1?")
                .arg(settings.portName());
    } else if (settings.tcpUse() && !settings.tcpAddress().isEmpty()) {
        question =
            QCoreApplication::translate("WaitCommandWidget",
                                        "В настоящее время соединение с ККТ не установлено. Установить связь с %1:%2?")
                .arg(settings.tcpAddress())
                .arg(settings.tcpPort());
    } else {
        prompts().warning(parent, title,
                          QCoreApplication::translate("WaitCommandWidget",
                                                      "В настоящее время соединение с ККТ не установлено. Вначеле "
                                                      "необходимо настроить параметры связи с ККТ в сервисном режиме"));
        // The wait message is hidden on every path that does not connect, so the screen's wait
        // text does not stay up.
        hideWaitMessage();
        showLinkSettings();
        return false;
    }
    if (prompts().question(parent, title, question, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
        hideWaitMessage();
        return false;
    }
    startConnection();
    return true;
}

ScreenHost *ScreenHost::detached()
{
    // QPointer becomes null if the application object deletes the host, so a later call creates a
    // new host instead of returning a dangling pointer.
    static QPointer<DetachedScreenHost> host;
    if (!host)
        host = new DetachedScreenHost(QCoreApplication::instance());
    return host;
}

ScreenHostScope::ScreenHostScope(ScreenHost *host)
    : m_host(host)
    , m_outer(g_innermost)
{
    g_innermost = this;
}

ScreenHostScope::~ScreenHostScope()
{
    // Scopes normally end innermost first; one ending out of turn is taken out of the chain all the same.
    ScreenHostScope **link = &g_innermost;
    // link points at the pointer that refers to the current node, so unlinking rewrites either
    // g_innermost or the m_outer of the scope just inside this one. Example: for the chain A
    // (innermost), B, C, destroying B walks to A's m_outer and sets it to C.
    while (*link && *link != this)
        link = &(*link)->m_outer;
    // A scope not found in the chain leaves the chain unchanged.
    if (*link)
        *link = m_outer;
}

ScreenHost *ScreenHostScope::current()
{
    return g_innermost ? g_innermost->m_host : nullptr;
}
