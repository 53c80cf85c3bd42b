#ifndef SHELLFIXTURE_H
#define SHELLFIXTURE_H

// Shared pieces of the screen tests: the application root as the program builds it (for the tests of the main
// window; a screen on its own takes a TestScreenHost), and a record of the frames the command controller hands
// to the link.

#include "src/app/tessaroroot.h"
#include "src/core/abstractsettingsclass.h"
#include "src/core/updatessettings.h"
#include "src/protocol/frcommandscontroller.h"
#include "tests/support/sentadds.h"

#include <QSignalSpy>

inline TessaroRoot *createTestRoot()
{
    static int argc = 1;
    static char name[] = "tessaro-test";
    static char *argv[] = {name, nullptr};
    AbstractSettingsClass::setApplicationName(QStringLiteral("Tessaro"));
    AbstractSettingsClass::setScope(QSettings::UserScope);
    // The update panel of every main window asks a local port where nobody listens, not the real server.
    UpdatesSettings().setUpdateInfoUrl(QStringLiteral("http://127.0.0.1:9/tessaro-update-info.json"));
    return new TessaroRoot(argc, argv);
}

// Every frame the controller sends, read back as Add commands (once per task, resends folded) and Aborts.
class FrameLog
{
public:
    explicit FrameLog(FrCommandsController *controller)
        : m_spy(controller, &FrCommandsController::needSendCommand)
    {}

    QList<quint8> commands() const { return sentCodes(m_spy); }
    int aborts() const { return sentAborts(m_spy); }

    void clear() { m_spy.clear(); }

private:
    QSignalSpy m_spy;
};

#endif // SHELLFIXTURE_H
