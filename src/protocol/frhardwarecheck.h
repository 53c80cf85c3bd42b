#ifndef FRHARDWARECHECK_H
#define FRHARDWARECHECK_H

#include "froperationrunner.h"

#include <QDateTime>
#include <QObject>
#include <QString>

class FrCommandsController;

// The checks of the hardware test page, each run against the register in whatever mode it is in: the link
// and the device type (0xA5), the state with its paper, cover and battery sensors (0x3F), the fiscal
// storage's status (0xA4 0x30) and validity (0xA4 0x32), and the register's clock against this computer's.
// Every check reports its own outcome, with what failed; a failed check does not stop the next one. The
// fiscal storage checks put the register into the FN access mode (6) and leave it there, as the state page does.
class FrHardwareCheck : public QObject
{
    Q_OBJECT
public:
    enum Check { LinkAndType, StateAndSensors, FnStatus, FnValidity, Clock, CheckCount };
    Q_ENUM(Check)

    // How far the register's clock may be from this computer's.
    static constexpr int maxClockSkewSeconds = 120;

    explicit FrHardwareCheck(FrCommandsController *controller, QObject *parent = nullptr);

    // False, with nothing sent, without a link or while the checks run.
    bool start();
    bool isRunning() const { return m_running; }

    // The texts of one check's answer (exposed for the tests of their wording and limits).
    static bool evaluate(Check check, const QByteArray &answer, const QDateTime &now, QString *text);

signals:
    void checkFinished(int check, bool ok, QString text);
    void finished(int failures);

private slots:
    void onSucceeded(int operation, QList<QByteArray> answers);
    void onFailed(int operation, int step, FrOperationRunner::Failure failure, quint8 code, QString text);

private:
    void runCheck();
    void report(bool ok, const QString &text);
    static QString checkName(Check check);

    QPointer<FrCommandsController> m_controller;
    FrOperationRunner m_runner;
    bool m_running = false;
    int m_check = 0;
    int m_failures = 0;
};

#endif // FRHARDWARECHECK_H
