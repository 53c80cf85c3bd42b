#ifndef SIMCONNECT_H
#define SIMCONNECT_H

// Links a host's controller (the application root or a test's screen host) with a running simulator: points
// the link settings at it, starts the connection and waits until it is up. False, with the simulator's error
// logged, when the simulator did not start or the link did not come up; the test checks the result.

#include "tests/support/registersimulator.h"

#include <QDebug>
#include <QTest>

template<class Host> bool connectToSimulator(Host *host, const RegisterSimulator &sim)
{
    if (!sim.isRunning()) {
        qWarning() << sim.errorText();
        return false;
    }
    sim.configureTcpLink();
    host->startConnection();
    return QTest::qWaitFor([&] { return host->commandsController()->isConnected(); }, 10000);
}

#endif // SIMCONNECT_H
