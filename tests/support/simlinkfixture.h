#ifndef SIMLINKFIXTURE_H
#define SIMLINKFIXTURE_H

// The register simulator inside the test process (RegisterSimulator, in-process), with a command controller
// connected to it over loopback TCP: the procedures run against the register model over a real link, the
// test asks the register for refusals, stalls and faults through the simulator's configuration, and reads
// the register's state directly.

#include "simulator/simregister.h"
#include "src/protocol/frcommandscontroller.h"
#include "tests/support/registersimulator.h"
#include "tests/support/sentadds.h"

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
    QList<quint8> commands() const { return sentCodes(*m_frames); }
    int aborts() const { return sentAborts(*m_frames); }

private:
    std::unique_ptr<RegisterSimulator> m_sim;
    std::unique_ptr<FrCommandsController> m_controller;
    std::unique_ptr<QSignalSpy> m_frames;
    bool m_ready = false;
};

#endif // SIMLINKFIXTURE_H
