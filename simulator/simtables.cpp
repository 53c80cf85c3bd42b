#include "simtables.h"

#include "simregister.h"

namespace SimTables {

QMap<int, QMap<int, QMap<int, QByteArray>>> defaults()
{
    return {};
}

}

void installTableCommands(SimRegister &)
{
}
