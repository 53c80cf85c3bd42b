#ifndef FUZZSUPPORT_H
#define FUZZSUPPORT_H

// Shared by the libFuzzer entries and by the replay program that runs their kept inputs in the ordinary test
// suite: quiet logs, a throw-away home for anything that writes settings, and a check that stops the process
// (and so reports the input) when a parser's result contradicts its input.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition)                                                                                          \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", __FILE__, __LINE__, #condition);                    \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)

namespace FuzzSupport {

// Parsers log what they reject; at fuzzing speed that is only noise.
inline void quietLogs()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
}

// An application object for code that asks for one (translations, application paths), made once.
inline void ensureApplication()
{
    static int argc = 1;
    static char name[] = "tessaro-fuzz";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

// Points HOME and XDG_CONFIG_HOME at a fresh directory removed at exit, before any settings are opened, so that
// an input never touches the user's own settings. The directory is in memory where the system offers that:
// every settings file written is flushed to its disk, which at fuzzing speed would be most of the time spent.
inline void isolateHome()
{
    static QTemporaryDir home(QDir(QStringLiteral("/dev/shm")).exists()
                                  ? QStringLiteral("/dev/shm/tessaro-fuzz-XXXXXX")
                                  : QDir::tempPath() + QStringLiteral("/tessaro-fuzz-XXXXXX"));
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
}

// The input as a byte array that does not copy it: a read past the end hits the fuzzer's own bounds checks.
inline QByteArray view(const uint8_t *data, size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
}

// Replaces the file at `path` with the input, for targets that read a file as the program does.
inline void writeInputFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(bytes) == bytes.size());
}

} // namespace FuzzSupport

#endif // FUZZSUPPORT_H
