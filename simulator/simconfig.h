#pragma once

#include "simbuffer.h"
#include "simpreset.h"
#include "simrules.h"
#include "simserver.h"

#include <QString>
#include <QStringList>

// Everything a simulated register is started with: its links, files, starting state and the behaviour asked
// of it. The command line fills it (SimCommandLine); tests fill it directly and hand it to SimInstance.
struct SimConfig
{
    // Endpoints, "HOST:PORT" (port 0 picks a free one) or, for the pseudo-terminal, the link path; empty: none.
    QString tcp;
    QString pty;
    QString http;
    QString ofd;

    QString statePath;    // loaded and kept up to date; a missing file starts from `preset`
    QString tapePath;     // every printed document is appended here
    QString firmwarePath; // served as /frcore instead of the built-in image
    QString tracePath;    // one JSON line per frame

    SimPreset preset = SimPreset::Fresh;
    quint32 password = 58; // mode password

    SimFaults faults;
    SimBufferOptions buffer; // asynchronous results, polls in progress, errors as results, stalls
    QList<SimRefusal> refusals;
    quint8 printerFault = 0; // 0, 0x67 (no paper), 0x68 or 0x69
    int errorDataLength = 3; // 3: 0x55, code, 0x00; 2: 0x55, code
    bool ipListGiven = false;
    QStringList ipList; // addresses register 0x31 reports (the HTTP endpoint comes first)
    int baud = 0;       // 0: no pacing
};

// The program's command line.
namespace SimCommandLine {

struct Parsed
{
    SimConfig config;
    bool help = false;
    QString printRnmInn; // --print-rnm: print a registration number for this INN and exit
    QString error;       // one line naming the option; empty when the arguments are good
};

// The arguments without the program name.
Parsed parse(const QStringList &arguments);
QString helpText();

} // namespace SimCommandLine
