#pragma once

#include "simstate.h"

#include <QString>

// Starting states of a register that has no state file yet.
enum class SimPreset {
    Fresh,      // from the factory: factory number set, not registered
    Registered, // registered (user, INN, registration number, OFD), shift closed, mode 0
    ShiftOpen,  // registered, with an open shift, mode 0
};

namespace SimPresets {
SimState state(SimPreset preset);
bool fromName(const QString &name, SimPreset &preset);
// The registration data of the registered presets.
QByteArray userInn();
QByteArray registrationNumber(); // for userInn() and the default factory number
} // namespace SimPresets
