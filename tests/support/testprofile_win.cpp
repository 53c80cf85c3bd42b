// Linked into every test program of the Windows build. Before main() runs, the process gets a throw-away
// profile of its own, as scripts/with-temp-home.sh gives one on Linux: the settings file (under APPDATA), the
// user's data, the lock folder shared by the computer's sessions (ProgramData) and the home folder all point
// into a fresh temporary folder, which is removed when the program ends. Programs the test starts inherit it.

#include <QDir>
#include <QTemporaryDir>
#include <QtGlobal>

namespace {

struct TestProfile
{
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/tessaro-test-XXXXXX")};

    TestProfile()
    {
        if (!dir.isValid())
            qFatal("cannot create the test profile under %s", qPrintable(QDir::tempPath()));
        const QString root = QDir::toNativeSeparators(dir.path());
        const struct
        {
            const char *variable;
            const char *folder;
        } folders[] = {
            {"APPDATA", "\\AppData\\Roaming"},
            {"LOCALAPPDATA", "\\AppData\\Local"},
            {"ProgramData", "\\ProgramData"},
            {"USERPROFILE", ""},
            {"HOME", ""},
        };
        for (const auto &f : folders) {
            const QString path = root + QLatin1String(f.folder);
            QDir().mkpath(path);
            qputenv(f.variable, path.toLocal8Bit());
        }
    }
};

const TestProfile g_profile;

} // namespace
