// Time of one receipt put through a register: the receipt's JSON file goes through the receipt runner over
// the program's own controller and TCP link, as the command-line client sends it.
//
//   bench_receipt PORT FILE
//
// Prints the milliseconds from the first frame to the close. Runs with a settings store of its own in a
// temporary directory, so the user's settings are never touched.
#include "src/core/frportsettings.h"
#include "src/protocol/frcommandscontroller.h"
#include "src/protocol/frreceiptrunner.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_receipt PORT FILE\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::ReadOnly))
        return 2;
    FrReceipt receipt;
    QString error;
    if (!FrReceipt::fromJson(QJsonDocument::fromJson(file.readAll()).object(), &receipt, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }

    FrPortSettings settings;
    settings.setTcpUse(true);
    settings.setTcpAddress(QStringLiteral("127.0.0.1"));
    settings.setTcpPort(QByteArray(argv[1]).toInt());
    FrCommandsController controller;
    FrReceiptRunner runner(&controller);
    QElapsedTimer clock;
    int rc = 3;
    QObject::connect(&controller, &FrCommandsController::connectState, &app, [&](bool up) {
        if (!up || clock.isValid())
            return;
        clock.start();
        if (!runner.start(receipt)) {
            std::fprintf(stderr, "%s\n", qPrintable(runner.error()));
            app.exit(2);
        }
    });
    QObject::connect(&runner, &FrReceiptRunner::finished, &app, [&](bool ok, QString step, quint8, QString text, bool) {
        if (ok)
            std::printf("%lld\n", clock.elapsed());
        else
            std::fprintf(stderr, "%s: %s\n", qPrintable(step), qPrintable(text));
        rc = ok ? 0 : 4;
        app.quit();
    });
    controller.start();
    app.exec();
    controller.stop();
    return rc;
}
