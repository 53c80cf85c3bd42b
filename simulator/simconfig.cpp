/*
 * Turns the simulator's command-line arguments into a SimConfig, or into a one-line error, a help
 * request or a --print-rnm request. addOptions declares the option set on a QCommandLineParser,
 * and both helpText and parse call it, so help and parsing describe the same options. parse lets
 * Qt split the arguments, then checks each option with the small validators in the anonymous
 * namespace and stops at the first bad value. The returned Parsed has an error naming that option,
 * or an empty error when the config is ready. When help is set or printRnmInn is filled, the
 * caller prints and exits instead of starting links.
 */
#include "simconfig.h"
#include "simplatform.h"

#include <QCommandLineParser>
#include <QHostAddress>

namespace {

// Options given a value name such as "HOST:PORT" take a value. Those without one (paper-out,
// no-async, errors-as-results) are plain switches. It is called on a fresh parser each time.
void addOptions(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QStringLiteral("Register simulator: a stateful register on TCP, a serial "
                                                    "pseudo-terminal and HTTP."));
    parser.addHelpOption();
    parser.addOptions({
        {"tcp", "Listen for the register link on HOST:PORT (port 0 picks a free one).", "HOST:PORT"},
        {"pty", SimPty::optionDescription(), "LINK"},
        {"http", "Serve the firmware image /frcore on HOST:PORT (port 0 picks a free one).", "HOST:PORT"},
        {"ofd",
         "Stand in for the OFD server on HOST:PORT; table 19 points at it, and documents wait for its "
         "ticket.",
         "HOST:PORT"},
        {"state", "Load the register's state from FILE and keep it there.", "FILE"},
        {"preset", "Starting state when there is no state file yet: fresh (default), registered, shift-open.", "NAME"},
        {"tape", "Append every printed document to FILE.", "FILE"},
        {"trace", "Write one JSON line per frame of the register link to FILE.", "FILE"},
        {"password", "Mode password the register accepts (default 58).", "N"},
        {"firmware", "Serve FILE as the firmware image instead of the built-in one.", "FILE"},
        {"ip-list", "Addresses register 0x31 reports, comma-separated (after the --http address).", "A,B,..."},
        {"refuse",
         "Refuse a command with an error code; CMD and CODE in hex, SELECTOR T.R.F for 0x46/0x50, a "
         "tag for 0xE8/0xE9, a sub-code for 0xA4/0x91. Repeatable.",
         "CMD[:SELECTOR]=CODE"},
        {"stall", "Accept a command and never finish it (Req answers \"in progress\"). Repeatable.", "CMD[:SELECTOR]"},
        {"paper-out", "No paper: commands that print fail with 0x67, the paper sensor reports none."},
        {"printer-fault", "Commands that print fail with this code: 0x68 or 0x69.", "CODE"},
        {"error-data", "Length of a failed task's error data: 3 (0x55, code, 0x00; default) or 2.", "N"},
        {"baud",
         "Pace every byte in both directions as a serial line at N baud would (10 bits a byte); on the "
         "pseudo-terminal, hear only a host that set the line to N baud.",
         "N"},
        {"print-rnm", "Print a valid registration number for this register's factory number and INN, then exit.",
         "INN"},
        {"drop", "Probability of losing a received or sent frame.", "P"},
        {"corrupt", "Probability of changing a byte of a sent frame.", "P"},
        {"duplicate", "Probability of handling a received frame twice and of sending a frame twice.", "P"},
        {"delay", "Send every answer this many milliseconds late.", "MS"},
        {"close-every",
         "Close a TCP connection after every N-th frame it received (frames, not commands: Add, Req, Ack and "
         "Abort all count; frames lost to --drop do not). That frame is handled and answered first.",
         "N"},
        {"no-async", "Report results only through Req polling (no 0xA6/0xA7 messages)."},
        {"in-progress", "Answer \"in progress\" to K polls before a task's result.", "K"},
        {"busy",
         "Take MS to run every command: polls before then answer \"in progress\", and the result (with "
         "asynchronous messages, the 0xA6/0xA7 message) comes when the time is up.",
         "MS"},
        {"errors-as-results", "Report refused commands as results with their error code, not as failed tasks."},
        {"seed", "Seed of the fault injection's random numbers.", "N"},
    });
}

// Accepts HOST:PORT where HOST is a literal IP address, with IPv6 optionally in brackets, and PORT
// is up to five digits of at most 65535, with 0 allowed. With ipv4Only set, an IPv6 host fails.
bool hostPort(const QString &text, bool ipv4Only)
{
    // Splitting at the last colon lets IPv6 hosts keep their own colons: "[::1]:8080" gives host
    // "[::1]" and port "8080". No colon at all, or a colon at the start (an empty host), fails.
    const int colon = text.lastIndexOf(QLatin1Char(':'));
    if (colon <= 0)
        return false;
    QString host = text.left(colon);
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    QHostAddress address;
    if (!address.setAddress(host) || (ipv4Only && address.protocol() != QAbstractSocket::IPv4Protocol))
        return false;
    const QString port = text.mid(colon + 1);
    // The length is checked before toUInt so a long digit string cannot overflow. For example,
    // "99999" passes this test and then fails the 65535 bound.
    if (port.isEmpty() || port.size() > 5)
        return false;
    for (QChar c : port)
        if (!c.isDigit())
            return false;
    return port.toUInt() <= 65535;
}

// Dotted IPv4, four numbers of 0-255 without leading zeros.
bool dottedIpv4(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (const QString &p : parts) {
        // "010" and "" fail here, while "0" alone passes. With at most three digits, toUInt stays
        // below 1000 before the 255 check.
        if (p.isEmpty() || p.size() > 3 || (p.size() > 1 && p.startsWith(QLatin1Char('0'))))
            return false;
        for (QChar c : p)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        if (p.toUInt() > 255)
            return false;
    }
    return true;
}

// An address of the list: dotted IPv4, optionally with ":PORT" (1-65535).
bool listAddress(const QString &text)
{
    const int colon = text.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return dottedIpv4(text);
    const QString port = text.mid(colon + 1);
    // Port 0 and ports with leading zeros are refused by the startsWith('0') test, although
    // hostPort allows port 0.
    if (!dottedIpv4(text.left(colon)) || port.isEmpty() || port.size() > 5 || port.startsWith(QLatin1Char('0')))
        return false;
    for (QChar c : port)
        if (!c.isDigit())
            return false;
    return port.toUInt() >= 1 && port.toUInt() <= 65535;
}

// Only plain digits are accepted, with no sign or spaces. Nineteen digits at most keep the value
// below 10^19, under the 64-bit limit, so toULongLong cannot overflow and max is the only bound.
// For example, "58" with max 99999999 gives 58.
bool unsignedNumber(const QString &text, qulonglong max, qulonglong &value)
{
    if (text.isEmpty() || text.size() > 19)
        return false;
    for (QChar c : text)
        if (!c.isDigit())
            return false;
    bool ok = false;
    value = text.toULongLong(&ok);
    return ok && value <= max;
}

bool probability(const QString &text, double &value)
{
    bool ok = false;
    value = text.toDouble(&ok);
    return ok && value >= 0 && value <= 1;
}

} // namespace

namespace SimCommandLine {

// Builds a throwaway parser only to render the option list that parse also validates against.
QString helpText()
{
    QCommandLineParser parser;
    addOptions(parser);
    return parser.helpText();
}

// Checks run in a fixed order and the first failure returns at once. Fields filled before it stay
// in out.config but mean nothing once error is set.
Parsed parse(const QStringList &arguments)
{
    Parsed out;
    SimConfig &c = out.config;
    QCommandLineParser parser;
    addOptions(parser);
    // fail writes "--name: reason" into out.error and returns a copy of out, so every check can
    // simply return fail(...).
    auto fail = [&out](const QString &option, const QString &why) {
        out.error = QStringLiteral("--%1: %2").arg(option, why);
        return out;
    };
    // QCommandLineParser treats the first element as the program name, so one is put in front of
    // the arguments it is given.
    if (!parser.parse(QStringList{QStringLiteral("tessaro-sim")} + arguments)) {
        out.error = parser.errorText().simplified();
        return out;
    }
    // Positional arguments are refused before --help is looked at, so "--help extra" reports an
    // error rather than help.
    if (!parser.positionalArguments().isEmpty()) {
        out.error = QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().first());
        return out;
    }
    if (parser.isSet("help")) {
        out.help = true;
        return out;
    }

    // tcp and http accept IPv4 or IPv6. The conditional picks which field receives the checked
    // value.
    for (const char *name : {"tcp", "http"}) {
        if (!parser.isSet(name))
            continue;
        const QString value = parser.value(name);
        if (!hostPort(value, false))
            return fail(name, QStringLiteral("\"%1\" is not HOST:PORT with an IP address").arg(value));
        (QLatin1String(name) == QLatin1String("tcp") ? c.tcp : c.http) = value;
    }
    // Only an IPv4 host is accepted for the OFD endpoint.
    if (parser.isSet("ofd")) {
        c.ofd = parser.value("ofd");
        if (!hostPort(c.ofd, true))
            return fail("ofd", QStringLiteral("\"%1\" is not HOST:PORT with an IPv4 address").arg(c.ofd));
    }
    // An empty link path stops here, and so does a platform without pseudo-terminals, whose
    // message points the user to --tcp.
    if (parser.isSet("pty")) {
        c.pty = parser.value("pty");
        if (c.pty.isEmpty())
            return fail("pty", QStringLiteral("the link path is empty"));
        if (!SimPty::available())
            return fail("pty", QStringLiteral("pseudo-terminals are not available on this system: use --tcp"));
    }
    // An option given with an empty file name is an error. An option not given leaves its path
    // empty, which the config treats as unused.
    for (const char *name : {"state", "tape", "trace", "firmware"}) {
        if (parser.isSet(name) && parser.value(name).isEmpty())
            return fail(name, QStringLiteral("the file name is empty"));
    }
    c.statePath = parser.value("state");
    c.tapePath = parser.value("tape");
    c.tracePath = parser.value("trace");
    c.firmwarePath = parser.value("firmware");

    // The preset stays Fresh unless a name is given. An unknown name fails with the list of the
    // three accepted names.
    if (parser.isSet("preset") && !SimPresets::fromName(parser.value("preset"), c.preset))
        return fail("preset",
                    QStringLiteral("\"%1\" is none of fresh, registered, shift-open").arg(parser.value("preset")));
    qulonglong number = 0;
    // Up to eight decimal digits, 0 to 99999999, so the value fits in quint32.
    if (parser.isSet("password")) {
        if (!unsignedNumber(parser.value("password"), 99999999ULL, number))
            return fail("password",
                        QStringLiteral("\"%1\" is not a number of at most 8 digits").arg(parser.value("password")));
        c.password = quint32(number);
    }

    // ipListGiven records that the option appeared even with an empty value: "--ip-list=" gives an
    // empty list, which differs from not giving the option. Each comma-separated item must pass
    // listAddress, so "a,,b" fails on the empty item.
    if (parser.isSet("ip-list")) {
        c.ipListGiven = true;
        const QString value = parser.value("ip-list");
        if (!value.isEmpty())
            c.ipList = value.split(QLatin1Char(','));
        for (const QString &address : c.ipList)
            if (!listAddress(address))
                return fail("ip-list",
                            QStringLiteral("\"%1\" is not an IPv4 address (with an optional :PORT)").arg(address));
    }

    // The value is split at the last '=' so the rule part keeps everything before it. The rule
    // syntax belongs to SimCommandRule::parse, whose message is passed through unchanged. The code
    // must be a hex byte other than zero; for example, "ff" gives 255.
    for (const QString &value : parser.values("refuse")) {
        const int equals = value.lastIndexOf(QLatin1Char('='));
        SimRefusal refusal;
        QString why;
        if (equals < 0)
            return fail("refuse", QStringLiteral("\"%1\" is not CMD[:SELECTOR]=CODE").arg(value));
        if (!SimCommandRule::parse(value.left(equals), refusal.rule, &why))
            return fail("refuse", why);
        if (!SimCommandRule::parseHexByte(value.mid(equals + 1), refusal.code) || refusal.code == 0)
            return fail(
                "refuse",
                QStringLiteral("\"%1\" is not an error code in hexadecimal (01-ff)").arg(value.mid(equals + 1)));
        c.refusals.append(refusal);
    }
    // Each --stall value is a rule alone, with no code, and all of them go to the buffer options.
    for (const QString &value : parser.values("stall")) {
        SimCommandRule rule;
        QString why;
        if (!SimCommandRule::parse(value, rule, &why))
            return fail("stall", why);
        c.buffer.stalls.append(rule);
    }

    // Both printer options set printerFault, so giving both is refused before either is read.
    if (parser.isSet("paper-out") && parser.isSet("printer-fault"))
        return fail("printer-fault", QStringLiteral("give either --paper-out or --printer-fault"));
    if (parser.isSet("paper-out"))
        c.printerFault = 0x67;
    if (parser.isSet("printer-fault")) {
        quint8 code = 0;
        // Only the two printer fault codes are accepted here. Paper-out's code comes only from
        // --paper-out.
        if (!SimCommandRule::parseHexByte(parser.value("printer-fault"), code) || (code != 0x68 && code != 0x69))
            return fail("printer-fault",
                        QStringLiteral("\"%1\" is neither 0x68 nor 0x69").arg(parser.value("printer-fault")));
        c.printerFault = code;
    }
    if (parser.isSet("error-data")) {
        const QString value = parser.value("error-data");
        // The value is compared as text, so only exactly "2" or "3" passes; "03" fails.
        if (value != QLatin1String("2") && value != QLatin1String("3"))
            return fail("error-data", QStringLiteral("\"%1\" is neither 2 nor 3").arg(value));
        c.errorDataLength = value.toInt();
    }
    if (parser.isSet("baud")) {
        // The rate must be 50 to 4000000. A baud of 0 in the config, meaning no pacing, comes only
        // from leaving the option out.
        if (!unsignedNumber(parser.value("baud"), 4000000, number) || number < 50)
            return fail("baud",
                        QStringLiteral("\"%1\" is not a rate between 50 and 4000000").arg(parser.value("baud")));
        c.baud = int(number);
    }

    // Each probability option given must lie in 0 to 1 and is stored in its own faults field.
    // Options not given keep their defaults.
    for (const char *name : {"drop", "corrupt", "duplicate"}) {
        if (!parser.isSet(name))
            continue;
        double p = 0;
        if (!probability(parser.value(name), p))
            return fail(name, QStringLiteral("\"%1\" is not a probability between 0 and 1").arg(parser.value(name)));
        if (QLatin1String(name) == QLatin1String("drop"))
            c.faults.dropProbability = p;
        else if (QLatin1String(name) == QLatin1String("corrupt"))
            c.faults.corruptProbability = p;
        else
            c.faults.duplicateProbability = p;
    }
    // Each of these accepts 0 to 1000000. delay and close-every go to the faults, while busy and
    // in-progress go to the buffer options.
    for (const char *name : {"delay", "close-every", "in-progress", "busy"}) {
        if (!parser.isSet(name))
            continue;
        if (!unsignedNumber(parser.value(name), 1000000, number))
            return fail(name, QStringLiteral("\"%1\" is not a non-negative number").arg(parser.value(name)));
        if (QLatin1String(name) == QLatin1String("delay"))
            c.faults.delayMs = int(number);
        else if (QLatin1String(name) == QLatin1String("close-every"))
            c.faults.closeEvery = int(number);
        else if (QLatin1String(name) == QLatin1String("busy"))
            c.buffer.busyMs = int(number);
        else
            c.buffer.inProgressPolls = int(number);
    }
    if (parser.isSet("seed")) {
        // The seed is any value that fits 32 bits, 0 to 4294967295.
        if (!unsignedNumber(parser.value("seed"), 0xFFFFFFFFULL, number))
            return fail("seed", QStringLiteral("\"%1\" is not a number").arg(parser.value("seed")));
        c.faults.seed = quint32(number);
    }
    // These two switches are always written, so the config reflects their absence as well as their
    // presence.
    c.buffer.asyncMessages = !parser.isSet("no-async");
    c.buffer.errorsAsResults = parser.isSet("errors-as-results");

    // --print-rnm needs no link, so it returns before the endpoint check. Every other option has
    // still been validated by this point.
    if (parser.isSet("print-rnm")) {
        out.printRnmInn = parser.value("print-rnm");
        if (out.printRnmInn.isEmpty())
            return fail("print-rnm", QStringLiteral("the INN is empty"));
        return out;
    }
    // --ofd alone does not count as an endpoint. At least one of tcp, pty or http must be given.
    if (c.tcp.isEmpty() && c.pty.isEmpty() && c.http.isEmpty()) {
        out.error = QStringLiteral("give at least one of --tcp, --pty, --http (see --help)");
        return out;
    }
    return out;
}

} // namespace SimCommandLine
