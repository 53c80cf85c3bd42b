#ifndef SIMLINKFIXTURE_H
#define SIMLINKFIXTURE_H

// The register simulator inside the test process (RegisterSimulator, in-process), with a command controller
// connected to it over loopback TCP: the procedures run against the register model over a real link, the
// test asks the register for refusals, stalls and faults through the simulator's configuration, and reads
// the register's state directly.

#include "simulator/simregister.h"
#include "src/protocol/frcommandscontroller.h"
#include "tests/support/registersimulator.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

#include <memory>

class SimLinkFixture
{
public:
    // bufferProbe false: the controller's first frame is the first task's Add, not the probe of the buffer.
    explicit SimLinkFixture(const SimState &state = SimState::defaults(), const SimConfig &config = SimConfig(),
                            bool bufferProbe = true)
    {
        m_sim = RegisterSimulator::inProcess(config, QJsonDocument(state.toJson()).toJson());
        if (!m_sim->isRunning()) {
            qWarning("simulator: %s", qPrintable(m_sim->errorText()));
            return;
        }
        m_sim->configureTcpLink();
        m_controller = std::make_unique<FrCommandsController>();
        m_controller->setBufferProbe(bufferProbe);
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
    SimRegister &reg() { return m_sim->instance()->reg(); }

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

private:
    std::unique_ptr<RegisterSimulator> m_sim;
    std::unique_ptr<FrCommandsController> m_controller;
    std::unique_ptr<QSignalSpy> m_frames;
    bool m_ready = false;
};

#endif // SIMLINKFIXTURE_H
