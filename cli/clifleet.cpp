/*
 * Runs one parsed command against every register of a hosts file, each in its own CliSession over
 * TCP. load() reads the file through CliHostsFile, fills CSV values into each register's
 * arguments, parses them with a fresh command object and drops lines that resolve to a register
 * already listed. start() launches up to --parallel sessions, and each finished session launches
 * the next through onSessionFinished() until the list runs out or m_stopped is set. The counters
 * m_next, m_running and m_done keep launching and reporting in step: report() runs once, when the
 * last running session ends, and emits finished() with the worst exit status.
 */
#include "clifleet.h"

#include "cliconsole.h"
#include "clihostsfile.h"
#include "clisession.h"

#include "src/core/registerlock.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHostInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <cstdio>

namespace {

// Number of character cells between the brackets of the stderr progress bar.
constexpr int progressWidth = 30;

} // namespace

CliFleet::CliFleet(const CliOptions &options, const CliCommandInfo &command, const QStringList &commandArgs,
                   QObject *parent)
    : QObject(parent)
    , m_options(options)
    , m_command(command)
    , m_commandArgs(commandArgs)
{
    // The bar redraws one line with carriage returns, so it is drawn only when stderr is a
    // terminal, and never under --quiet.
    m_progress = CliConsole::isTerminal(stderr) && !m_options.quiet;
}

CliFleet::~CliFleet()
{
    // A register's session is deleted here, before the register itself; for a register never
    // reached the QPointer is null and the delete does nothing.
    for (Register *reg : qAsConst(m_registers)) {
        delete reg->session.data();
        delete reg;
    }
}

bool CliFleet::load(QString *error)
{
    if (m_options.verbose) {
        // An explicit --parallel above 1 is refused together with --verbose; otherwise parallel is
        // forced to 1 and the progress bar is turned off.
        if (m_options.parallelGiven && m_options.parallel > 1) {
            *error = QCoreApplication::translate("TessaroCli",
                                                 "--verbose с --hosts выполняет ККТ по одной (журналы нескольких ККТ "
                                                 "сразу не различить): уберите --parallel");
            return false;
        }
        m_options.parallel = 1;
        m_progress = false;
    }
    CliHostsFile file;
    // CliHostsFile has already skipped lines that repeat the same host text and port, and its
    // warnings are kept here. Lines that only resolve to the same register are handled later, by
    // dropRepeatedRegisters().
    if (!file.load(m_options.hostsFile, error))
        return false;
    m_warnings = file.warnings();
    const QList<CliHostsFile::Entry> entries = file.entries();
    QList<int> lines;
    for (int i = 0; i < entries.size(); ++i) {
        const CliHostsFile::Entry &entry = entries.at(i);
        auto *reg = new Register;
        m_registers.append(reg);
        reg->host = entry.host;
        reg->port = entry.port;
        reg->name = entry.name;
        lines.append(entry.line);
        // Each register gets its own command object, parsed from its own copy of the argument
        // list, so the CSV values of one line never reach another.
        reg->command = m_command.make();
        QStringList args = m_commandArgs;
        QHash<QString, QString> copies;
        QString reason;
        // Only a CSV file has columns to fill; a plain list runs the same arguments on every
        // register. The error names the file line and the register as written.
        if (file.isCsv() && !fillArguments(entry.values, i, &args, &copies, &reason)) {
            *error = QCoreApplication::translate("TessaroCli", "--hosts: строка %1 (%2): %3")
                         .arg(entry.line)
                         .arg(entry.name, reason);
            return false;
        }
        // Every register is parsed here, before any is contacted, so a bad value on the last line
        // stops the run before the first register is written.
        if (!reg->command->parseArguments(args, &reason)) {
            // The reason names the file as it was given, not its filled copy.
            for (auto it = copies.begin(); it != copies.end(); ++it)
                reason.replace(it.key(), it.value());
            *error = QStringLiteral("%1: %2").arg(m_command.name(), reason);
            if (file.isCsv())
                *error = QCoreApplication::translate("TessaroCli", "--hosts: строка %1 (%2): %3")
                             .arg(entry.line)
                             .arg(entry.name, *error);
            return false;
        }
    }
    // At this point lines is parallel to m_registers, index for index, which
    // dropRepeatedRegisters() relies on to name the lines.
    dropRepeatedRegisters(lines);
    return true;
}

void CliFleet::dropRepeatedRegisters(const QList<int> &lines)
{
    // The keys the register lock would take for each line: "127.0.0.1", "localhost" and "127.1" are one register.
    QHash<QString, int> firstLineOf; // lock key -> index of the first register reached under it
    QList<Register *> kept;
    QHash<int, QList<int>> repeats; // index of the first register -> lines that name it again
    // For each register in file order, every address its host resolves to (a blocking lookup)
    // becomes a lock key with the port. A register matching any key seen before repeats the
    // register that claimed that key.
    for (int i = 0; i < m_registers.size(); ++i) {
        Register *reg = m_registers.at(i);
        QStringList keys;
        const QHostInfo info = QHostInfo::fromName(reg->host);
        for (const QHostAddress &address : info.addresses())
            keys.append(RegisterLock::tcpKey(address, quint16(reg->port)));
        int first = -1;
        for (const QString &key : qAsConst(keys))
            if (firstLineOf.contains(key))
                first = firstLineOf.value(key);
        // A name that resolves to no address yields no keys, so it never matches and is always
        // kept.
        if (first < 0) {
            for (const QString &key : qAsConst(keys))
                firstLineOf.insert(key, i);
            kept.append(reg);
            continue;
        }
        // The repeat is recorded under the index of the register it repeats and deleted at once.
        // Only indexes of kept registers are read from m_registers before it is replaced by kept.
        repeats[first].append(lines.at(i));
        delete reg;
    }
    QList<int> firsts = repeats.keys();
    std::sort(firsts.begin(), firsts.end());
    for (int first : qAsConst(firsts)) {
        QStringList named{QString::number(lines.at(first))};
        for (int line : repeats.value(first))
            named.append(QString::number(line));
        m_warnings.append(QCoreApplication::translate("TessaroCli",
                                                      "строки %1 называют одну ККТ (%2): команда выполняется на ней "
                                                      "один раз, по строке %3")
                              .arg(named.join(QStringLiteral(", ")), m_registers.at(first)->name, named.first()));
    }
    m_registers = kept;
}

bool CliFleet::fillArguments(const QHash<QString, QString> &values, int index, QStringList *args,
                             QHash<QString, QString> *copies, QString *error)
{
    // Each argument is filled in place through the reference. Only an argument that, once filled,
    // ends in .json and names an existing file is also treated as a JSON template.
    for (QString &arg : *args) {
        if (!CliTemplate::fill(arg, values, &arg, error))
            return false;
        if (!arg.endsWith(QLatin1String(".json"), Qt::CaseInsensitive) || !QFileInfo(arg).isFile())
            continue;
        QFile file(arg);
        if (!file.open(QIODevice::ReadOnly)) {
            *error =
                QCoreApplication::translate("TessaroCli", "не удалось открыть %1: %2").arg(arg, file.errorString());
            return false;
        }
        // Each JSON argument has the same size limit as the hosts file itself.
        if (file.size() > CliHostsFile::maxFileSize) {
            *error = QCoreApplication::translate("TessaroCli", "%1 больше 1 МиБ").arg(arg);
            return false;
        }
        const QByteArray text = file.readAll();
        QByteArray filled;
        if (!CliTemplate::fillJson(text, values, &filled, error)) {
            error->prepend(arg + QStringLiteral(": "));
            return false;
        }
        // A file with no placeholders is passed under its own name, and no copy is made.
        if (filled == text)
            continue;
        // The filled copy may hold a modem password: it lives in a folder of this user's alone, for this run.
        if (!m_filled) {
            // One temporary directory serves the whole run, created when the first copy is needed;
            // m_filled owns it, and QTemporaryDir removes it by default when the fleet is
            // destroyed.
            m_filled = std::make_unique<QTemporaryDir>();
            if (!m_filled->isValid()) {
                *error = m_filled->errorString();
                return false;
            }
        }
        // The register's index prefixes the file name, so one JSON file filled for registers 0 and
        // 3 becomes "0-modem.json" and "3-modem.json" side by side.
        QFile copy(m_filled->filePath(QStringLiteral("%1-%2").arg(index).arg(QFileInfo(arg).fileName())));
        if (!copy.open(QIODevice::WriteOnly) || copy.write(filled) != filled.size() || !copy.flush()) {
            *error = QCoreApplication::translate("TessaroCli", "не удалось записать %1: %2")
                         .arg(copy.fileName(), copy.errorString());
            return false;
        }
        // copies maps each copy's path back to the path given, so load() can report errors in
        // terms of the user's file.
        copies->insert(copy.fileName(), arg);
        arg = copy.fileName();
    }
    return true;
}

QString CliFleet::irreversibleAction() const
{
    // Every register runs the same command type, so the first one's answer stands for the whole
    // fleet.
    return m_registers.isEmpty() ? QString() : m_registers.first()->command->irreversibleAction();
}

void CliFleet::start()
{
    // Called on m_options before launchNext() copies it, so the options of every session carry its
    // effect.
    m_options.applyPassword();
    showProgress();
    // Fills at most --parallel slots and never more than there are registers: with --parallel 4
    // and two registers, two sessions start. All later launches come from onSessionFinished().
    for (int i = 0; i < m_options.parallel && m_next < m_registers.size(); ++i)
        launchNext();
}

QString CliFleet::notRunText() const
{
    return m_interrupted ? QCoreApplication::translate("TessaroCli", "не выполнялась: прервано сигналом")
                         : QCoreApplication::translate("TessaroCli", "не выполнялась: --fail-fast после неудачи");
}

void CliFleet::interrupt(int signalNumber)
{
    // m_stopped keeps onSessionFinished() from launching any register not yet started;
    // m_interrupted only changes the reason report() gives for those registers.
    m_stopped = true;
    m_interrupted = true;
    for (Register *reg : qAsConst(m_registers))
        if (reg->session && !reg->finished)
            reg->session->interrupt(signalNumber);
}

void CliFleet::launchNext()
{
    // m_next only grows, so each register is launched at most once, in file order.
    const int index = m_next++;
    Register *reg = m_registers.at(index);
    CliOptions options = m_options;
    // Each session gets its own copy of the options, aimed at this register over TCP and naming no
    // hosts file.
    options.link = CliOptions::Link::Tcp;
    options.host = reg->host;
    options.port = reg->port;
    options.hostsFile.clear();
    if (m_options.verbose) {
        std::fputs(QCoreApplication::translate("TessaroCli", "=== ККТ %1 ===\n").arg(reg->name).toUtf8().constData(),
                   stderr);
        std::fflush(stderr);
    }
    auto *session = new CliSession(options, this);
    reg->session = session;
    // Queued, so the slot runs from the event loop after the session's finished signal has
    // returned. The captured index identifies the register.
    connect(
        session, &CliSession::finished, this, [this, index](int exitCode) { onSessionFinished(index, exitCode); },
        Qt::QueuedConnection);
    ++m_running;
    session->start(reg->command.get());
}

void CliFleet::onSessionFinished(int index, int exitCode)
{
    Register *reg = m_registers.at(index);
    // A late or repeated finished signal is ignored, so the counters and output change once per
    // register.
    if (!reg->session || reg->finished)
        return;
    reg->exitCode = exitCode;
    reg->output = reg->session->resultJson();
    reg->text = reg->session->resultText();
    // The link closes now; the session itself goes with the fleet, outside any event delivery (stopping a
    // controller runs a nested event loop, which must not find sessions waiting to be deleted).
    reg->session->controller()->beginStopping();
    reg->finished = true;
    --m_running;
    ++m_done;
    // With --json the register's outcome is printed and flushed as soon as it is known, one
    // compact object per line.
    if (m_options.json) {
        const QJsonObject line{{QStringLiteral("host"), reg->name},
                               {QStringLiteral("exit"), reg->exitCode},
                               {QStringLiteral("output"), reg->output}};
        std::fputs(QJsonDocument(line).toJson(QJsonDocument::Compact).append('\n').constData(), stdout);
        std::fflush(stdout);
    }
    // Under --fail-fast any non-zero exit stops further launches; sessions already running still
    // finish and are counted.
    if (exitCode != CliExit::ok && m_options.failFast)
        m_stopped = true;
    showProgress();
    // Either the freed slot goes to the next register or, once nothing more will be launched, the
    // last session to finish calls report(). Example: stopped with three still running, report()
    // waits until m_running falls to 0.
    if (m_next < m_registers.size() && !m_stopped)
        launchNext();
    else if (m_running == 0)
        report();
}

void CliFleet::showProgress()
{
    if (!m_progress)
        return;
    const int total = m_registers.size();
    // Example: 8 registers, 3 done gives 3 * 30 / 8 = 11 cells of '#', then 19 spaces and "3/8". A
    // newline ends the bar when every register is done.
    const int filled = total ? m_done * progressWidth / total : 0;
    std::fprintf(stderr, "\r[%s%s] %d/%d", QByteArray(filled, '#').constData(),
                 QByteArray(progressWidth - filled, ' ').constData(), m_done, total);
    if (m_done == total)
        std::fputc('\n', stderr);
    std::fflush(stderr);
}

void CliFleet::report()
{
    // worst only rises, so it ends as the highest status among registers that ran. Registers never
    // reached keep exitCode -1 and are left out of worst and of both counts.
    int worst = CliExit::ok;
    int succeeded = 0;
    int failed = 0;
    QJsonArray notRun;
    for (const Register *reg : qAsConst(m_registers)) {
        if (!reg->finished) {
            notRun.append(reg->name);
            continue;
        }
        worst = qMax(worst, reg->exitCode);
        ++(reg->exitCode == CliExit::ok ? succeeded : failed);
    }
    if (m_options.json) {
        const QJsonObject summary{{QStringLiteral("registers"), m_registers.size()},
                                  {QStringLiteral("succeeded"), succeeded},
                                  {QStringLiteral("failed"), failed},
                                  {QStringLiteral("notRun"), notRun}};
        // ok needs both conditions: a run stopped by a signal before some registers started can
        // have worst 0 and a non-empty notRun, and then ok is false while exit stays 0.
        const QJsonObject object{{QStringLiteral("summary"), summary},
                                 {QStringLiteral("ok"), worst == CliExit::ok && notRun.isEmpty()},
                                 {QStringLiteral("exit"), worst}};
        std::fputs(QJsonDocument(object).toJson(QJsonDocument::Compact).constData(), stdout);
        std::fputc('\n', stdout);
    } else if (m_options.quiet) {
        // Quiet: nothing on success; each register that failed or did not run, with its reason, on stderr.
        for (const Register *reg : qAsConst(m_registers)) {
            if (reg->finished && reg->exitCode == CliExit::ok)
                continue;
            // A failed register's reason is the "error" field of its session's result JSON.
            const QString reason = reg->finished ? reg->output.value(QStringLiteral("error")).toString() : notRunText();
            std::fputs(QStringLiteral("%1: %2\n").arg(reg->name, reason).toUtf8().constData(), stderr);
        }
    } else {
        // The first column is as wide as the longest register name or its translated heading,
        // whichever is longer.
        int width = QCoreApplication::translate("TessaroCli", "ККТ").size();
        for (const Register *reg : qAsConst(m_registers))
            width = qMax(width, reg->name.size());
        // The column headings are translated: the code column is as wide as its heading.
        const QString codeHeading = QCoreApplication::translate("TessaroCli", "Код");
        // The code column is at least three cells wide, and a longer translated heading widens it.
        const int codeWidth = qMax(3, codeHeading.size());
        QString table =
            QStringLiteral("%1  %2  %3\n")
                .arg(QCoreApplication::translate("TessaroCli", "ККТ").leftJustified(width),
                     codeHeading.leftJustified(codeWidth), QCoreApplication::translate("TessaroCli", "Результат"));
        // A register's result is what the command printed for it (a value read, the values written), its
        // lines under one another in the result column.
        const QString indent(width + 2 + codeWidth + 2, QLatin1Char(' '));
        // Continuation lines of a multi-line result are prefixed with indent, the width of both
        // columns and their two-space gaps. With names 15 wide and a code column of 3, they start
        // at column 22.
        for (const Register *reg : qAsConst(m_registers)) {
            QString result;
            if (!reg->finished)
                result = notRunText();
            else if (reg->exitCode == CliExit::ok)
                result = reg->text;
            else
                result = reg->output.value(QStringLiteral("error")).toString();
            // A command that succeeded without printing anything gets a fixed word, so no row has
            // an empty result.
            if (result.isEmpty())
                result = QCoreApplication::translate("TessaroCli", "выполнено");
            // Registers never reached show "-" in the code column, not their -1.
            const QString code = reg->finished ? QString::number(reg->exitCode) : QStringLiteral("-");
            table += QStringLiteral("%1  %2  %3\n")
                         .arg(reg->name.leftJustified(width), code.leftJustified(codeWidth),
                              result.split(QLatin1Char('\n')).join(QLatin1Char('\n') + indent));
        }
        // The closing line counts succeeded registers against all kept ones, so registers that
        // failed or never ran count against it.
        table += QCoreApplication::translate("TessaroCli", "Выполнено на %1 из %2 ККТ\n")
                     .arg(succeeded)
                     .arg(m_registers.size());
        std::fputs(table.toUtf8().constData(), stdout);
    }
    std::fflush(stdout);
    emit finished(worst);
}
