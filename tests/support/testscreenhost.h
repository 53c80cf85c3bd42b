#ifndef TESTSCREENHOST_H
#define TESTSCREENHOST_H

// The host a screen test hands its screens in place of the application root: a command controller of its own
// that links with the stored settings, a wait message it only records, and the process's prompts (which a
// ScriptedPrompts scripts). While it lives, every screen built with no host of its own takes this one.

#include "src/widgets/screenhost.h"

#include <QObject>
#include <QString>

class TestScreenHost : public QObject, public ScreenHost
{
    Q_OBJECT

public:
    // Settings go where the program keeps them (in the test's throw-away home).
    TestScreenHost();
    ~TestScreenHost() override;

    FrCommandsController *commandsController() const override { return m_controller; }
    void showWaitMessage(const QString &text) override;
    void hideWaitMessage() override;
    // Links with the stored settings, as the program does (a worker left from a failed try is stopped first).
    void startConnection() override;
    void stopConnection();

    // Whether a wait message is up, and the last one shown.
    bool isWaitMessageShown() const { return m_waitShown; }
    QString waitText() const { return m_waitText; }

signals:
    // A screen sent the user to the link settings.
    void linkSettingsRequested();

protected:
    void showLinkSettings() override;

private:
    FrCommandsController *m_controller = nullptr;
    bool m_waitShown = false;
    QString m_waitText;
    ScreenHostScope m_scope;
};

#endif // TESTSCREENHOST_H
