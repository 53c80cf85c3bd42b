#ifndef SCREENHOST_H
#define SCREENHOST_H

// What a screen needs from the program around it: the command controller, the window's wait message, the
// prompts, and the question to connect when the link is down. The main window hands its host to the screens
// it builds; a test hands a host of its own, so a screen never reaches for the application root.
//
// A screen takes its host as it is built (its command helpers bind to the controller in its constructor):
// from the screen it is built inside, else from the ScreenHostScope open at that moment. A screen built with
// neither gets the detached host: a controller of its own that never connects, no wait message, the
// process's prompts, and a connect question that declines without asking. Such a screen works as one whose
// user said No to connecting; it never crashes for want of a host.

class FrCommandsController;
class QString;
class QWidget;
class UserPrompts;

class ScreenHost
{
public:
    virtual ~ScreenHost();

    virtual FrCommandsController *commandsController() const = 0;
    virtual void showWaitMessage(const QString &text) = 0;
    virtual void hideWaitMessage() = 0;
    // The prompts the screens ask through; by default the process's UserPrompts::instance().
    virtual UserPrompts &prompts();

    // With the link down, asks whether to connect (or, when no link is set, says so and sends the user to the
    // link settings) and connects on Yes; parent is the screen asking. True when the caller may go on and send.
    virtual bool askToConnect(QWidget *parent);

    // The host every screen built with no host at hand takes (see above).
    static ScreenHost *detached();

protected:
    // Starts the link with the stored settings.
    virtual void startConnection() = 0;
    // Brings the link settings page forward.
    virtual void showLinkSettings() = 0;
};

// While one lives, the screens built with no host of their own take this one; scopes nest.
class ScreenHostScope
{
public:
    explicit ScreenHostScope(ScreenHost *host);
    ~ScreenHostScope();
    ScreenHostScope(const ScreenHostScope &) = delete;
    ScreenHostScope &operator=(const ScreenHostScope &) = delete;

    // The host of the innermost open scope; nullptr when none is open.
    static ScreenHost *current();

private:
    ScreenHost *m_host;
    ScreenHostScope *m_outer;
};

#endif // SCREENHOST_H
