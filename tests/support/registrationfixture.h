#ifndef REGISTRATIONFIXTURE_H
#define REGISTRATIONFIXTURE_H

// Shared pieces of the report and registration page tests: the commands the controller sent with their
// parameters, the register's state read straight from it, and a registration number from the simulator.

#include "src/protocol/franswers.h"
#include "src/protocol/frcommandscontroller.h"
#include "src/protocol/frrequisite.h"
#include "tests/support/childprocess.h"
#include "tests/support/registersimulator.h"
#include "tests/support/sentadds.h"
#include "tests/support/simconnect.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTest>

// Every Add the controller sent, once per task, as command code and parameters.
class CommandLog
{
public:
    struct Command
    {
        quint8 code;
        QByteArray params;
    };

    explicit CommandLog(FrCommandsController *controller)
        : m_spy(controller, &FrCommandsController::needSendCommand)
    {}

    QList<Command> commands() const
    {
        QList<Command> out;
        for (const SentAdd &add : sentAdds(m_spy))
            out << Command{add.code, add.params};
        return out;
    }

    QList<QByteArray> paramsOf(quint8 code) const
    {
        QList<QByteArray> out;
        for (const Command &c : commands()) {
            if (c.code == code)
                out << c.params;
        }
        return out;
    }

    // The tags of the requisites written, in the order sent.
    QList<quint16> requisiteTags() const
    {
        QList<quint16> out;
        for (const QByteArray &record : paramsOf(0xE8))
            out << FrRequisite::parse(record.mid(3)).tag();
        return out;
    }

    QByteArray requisiteValue(quint16 tag) const
    {
        for (const QByteArray &record : paramsOf(0xE8)) {
            const FrRequisite r = FrRequisite::parse(record.mid(3));
            if (r.tag() == tag)
                return r.value();
        }
        return "<not sent>";
    }

    // Whether the register's buffer was emptied (an Abort frame) after the first task with this command.
    bool abortAfter(quint8 code) const
    {
        bool seen = false;
        for (const QList<QVariant> &args : m_spy) {
            const QByteArray data = args.at(1).toByteArray();
            if (isAddFrame(data) && quint8(data.at(FrProtocol::Message::addCommandCodeAt)) == code)
                seen = true;
            else if (seen && isAbortFrame(data))
                return true;
        }
        return false;
    }

    bool isEmpty() const { return m_spy.isEmpty(); }
    void clear() { m_spy.clear(); }

private:
    QSignalSpy m_spy;
};

// The register's state, asked directly.
inline FrStateInfo readRegisterState(FrCommandsController *controller)
{
    QByteArray answer;
    const quint8 tid = controller->sendGetFrStateCommand(false);
    QObject guard;
    QObject::connect(controller, &FrCommandsController::assyncAnswer, &guard, [&](quint8 t, QByteArray ba) {
        if (t == tid)
            answer = ba;
    });
    QTest::qWaitFor([&] { return !answer.isEmpty(); }, 10000);
    return FrStateInfo(answer);
}

// A registration number the register accepts for this INN and its factory number, as the simulator makes it.
inline QString simulatorRegistrationNumber(const QString &inn, const QStringList &arguments = {})
{
    ChildProcess process;
    process.start(RegisterSimulator::program(), QStringList{QStringLiteral("--print-rnm"), inn} + arguments);
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return QString();
    return QString::fromLatin1(process.readAllStandardOutput().trimmed());
}

#endif // REGISTRATIONFIXTURE_H
