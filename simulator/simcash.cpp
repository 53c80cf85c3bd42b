// Shift, receipts, cash and reports.
#include "simbcd.h"
#include "simregister.h"

void installCashCommands(SimRegister &)
{
}
