#ifndef SIMLINKFIXTURE_H
#define SIMLINKFIXTURE_H

// The register simulator inside the test process, on loopback TCP, with a command controller connected to
// it: the procedures run against a real register model over a real link, and a test reads the register's
// state directly.

#include "simulator/simbuffer.h"
#include "simulator/simregister.h"
#include "simulator/simserver.h"
#include "src/frportsettings.h"
#include "src/protocol/frcommandscontroller.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

class SimLinkFixture
{
public:
    explicit SimLinkFixture(const SimState &state = SimState::defaults(), const SimBufferOptions &options = {},
                            const SimFaults &faults = {})
        : m_reg(state)
    {
        installAllCommands(m_reg);
        m_server = std::make_unique<SimServer>(m_reg);
        m_server->setBufferOptions(options);
        m_server->setFaults(faults);
        if (!m_server->listenTcp(QStringLiteral("127.0.0.1"), 0))
            return;
        FrPortSettings settings;
        settings.setTcpUse(true);
        settings.setTcpAddress(QStringLiteral("127.0.0.1"));
        settings.setTcpPort(m_server->tcpPort());
        m_controller = std::make_unique<FrCommandsController>();
        m_frames = std::make_unique<QSignalSpy>(m_controller.get(), &FrCommandsController::needSendCommand);
        m_controller->start();
        m_ready = QTest::qWaitFor([this] { return m_controller->isConnected(); }, 10000);
    }

    ~SimLinkFixture()
    {
        if (m_controller)
            m_controller->stop();
    }

    bool ready() const { return m_ready; }
    FrCommandsController *controller() const { return m_controller.get(); }
    SimRegister &reg() { return m_reg; }
    SimServer &server() { return *m_server; }

    // Command codes of the Add frames sent so far, once per task (repeats of a frame folded).
    QList<quint8> commands() const
    {
        QList<quint8> out;
        QList<QPair<quint8, quint8>> seen; // frame ID and TID of each Add
        for (const QList<QVariant> &args : *m_frames) {
            const QByteArray data = args.at(1).toByteArray();
            if (data.size() < 6 || quint8(data.at(0)) != 0xC1)
                continue;
            const QPair<quint8, quint8> key(args.at(0).value<quint8>(), quint8(data.at(2)));
            if (seen.contains(key))
                continue;
            seen << key;
            out << quint8(data.at(5));
        }
        return out;
    }

    int aborts() const
    {
        int n = 0;
        for (const QList<QVariant> &args : *m_frames)
            n += args.at(1).toByteArray() == QByteArray(1, char(0xC4));
        return n;
    }

    void clearFrames() { m_frames->clear(); }

private:
    SimRegister m_reg;
    std::unique_ptr<SimServer> m_server;
    std::unique_ptr<FrCommandsController> m_controller;
    std::unique_ptr<QSignalSpy> m_frames;
    bool m_ready = false;
};

#endif // SIMLINKFIXTURE_H
