/*
 * Registers UpdateInfo as a meta type, then returns TessaroRoot::start's exit code.
 */
#include "tessaroroot.h"
#include "updatesmanager/updatesinfo.h"

#include <QMetaType>

int main(int argc, char *argv[])
{
    qRegisterMetaType<UpdateInfo>("UpdateInfo");
    return TessaroRoot::start(argc, argv);
}
