#ifndef SHELLFIXTURE_H
#define SHELLFIXTURE_H

// Shared pieces of the screen tests: the application root as the program builds it (for the tests of the main
// window; a screen on its own takes a TestScreenHost), and a record of the frames the command controller hands
// to the link.

#include "src/core/abstractsettingsclass.h"
#include "src/protocol/frcommandscontroller.h"
#include "src/app/tessaroroot.h"
#include "src/core/updatessettings.h"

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

    QList<quint8> commands() const
    {
        QList<quint8> out;
        QList<quint8> tids;
        for (const QList<QVariant> &args : m_spy) {
            const QByteArray data = args.at(1).toByteArray();
            if (data.size() >= 6 && quint8(data.at(0)) == 0xC1 && !tids.contains(quint8(data.at(2)))) {
                tids << quint8(data.at(2));
                out << quint8(data.at(5));
            }
        }
        return out;
    }

    int aborts() const
    {
        int n = 0;
        for (const QList<QVariant> &args : m_spy)
            n += args.at(1).toByteArray() == QByteArray(1, char(0xC4));
        return n;
    }

    void clear() { m_spy.clear(); }

private:
    QSignalSpy m_spy;
};

#endif // SHELLFIXTURE_H
