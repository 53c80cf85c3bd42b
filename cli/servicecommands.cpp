// network get|set, ofd get|set|test, firmware-test: the register's own network, its OFD server settings and
// the check of its firmware against a reference image.
#include "clicommand.h"
#include "clidiff.h"
#include "cliinput.h"
#include "clisession.h"

#include "src/core/intervals.h"
#include "src/protocol/frcommands.h"
#include "src/protocol/frfirmwaretest.h"
#include "src/protocol/frnetworksettings.h"
#include "src/protocol/frofdconnectiontest.h"
#include "src/protocol/frofdsettings.h"
#include "src/protocol/frprotocol.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <functional>

namespace {

// firmware-test: the images differ.
constexpr int firmwareDiffers = 5;

// Accepts exactly one argument, the path of the JSON file. With none, the error says no file was
// given. With more than one, the error names the second argument as extra. Otherwise
// CliInput::readJsonObject fills `json` or `error`.
bool readJsonFile(const QStringList &args, QJsonObject *json, QString *error)
{
    if (args.size() != 1) {
        *error = args.isEmpty() ? QCoreApplication::translate("TessaroCli", "не указан файл настроек (JSON)")
                                : QCoreApplication::translate("TessaroCli", "лишний аргумент \"%1\"").arg(args.at(1));
        return false;
    }
    return CliInput::readJsonObject(args.first(), json, error);
}

// Builds one "key: value" line per key, in the order QJsonObject iterates, which is sorted by key.
// Each value is turned into text through QVariant.
QString textOf(const QJsonObject &json)
{
    QStringList lines;
    for (auto it = json.begin(); it != json.end(); ++it)
        lines << QStringLiteral("%1: %2").arg(it.key(), it.value().toVariant().toString());
    return lines.join(QLatin1Char('\n'));
}

// Makes one table-cell write step per write, in list order, and passes `zeroByteIfEmpty` through
// unchanged. Each step is named after its cell, so a failed step names the cell it was writing.
QList<FrCommandStep> writeSteps(const QList<FrCellBatch::Write> &writes)
{
    QList<FrCommandStep> steps;
    for (const FrCellBatch::Write &w : writes)
        steps << FrCommands::writeTableCell(w.cell.table, w.cell.row, w.cell.field, w.value, w.zeroByteIfEmpty)
                     .named(QCoreApplication::translate("TessaroCli", "запись ячейки %1").arg(w.cell.toString()));
    return steps;
}

// Every value a network file gives is checked against its cell before the link opens: addresses and port as
// for a static Ethernet address, texts as for the modem.
bool checkNetworkJson(const QJsonObject &json, QString *error)
{
    FrNetworkSettings s;
    s.ip = s.mask = s.gateway = QStringLiteral("0.0.0.0");
    if (!s.mergeJson(json, error))
        return false;
    // The collected writes are thrown away: only whether every check passes matters, and nothing
    // is sent.
    QList<FrCellBatch::Write> writes;
    // The same merged values are encoded three ways: as given, as Ethernet with a static address,
    // and as modem. Each cell's check then runs whichever interface the file names. `&&` stops at
    // the first failure, which leaves its message in `error`.
    FrNetworkSettings ethernet = s;
    ethernet.interfaceName = FrNetworkSettings::ethernet();
    ethernet.dynamicAddress = false;
    FrNetworkSettings modem = s;
    modem.interfaceName = FrNetworkSettings::modem();
    return s.writes(&writes, error) && ethernet.writes(&writes, error) && modem.writes(&writes, error);
}

QList<FrTableCell> allNetworkCells()
{
    // The interface cell comes first, then every Ethernet cell, then the modem cells not already
    // listed. A cell both interfaces use is therefore read only once, and the order stays fixed.
    QList<FrTableCell> cells{FrNetworkSettings::interfaceCell};
    cells += FrNetworkSettings::cellsFor(FrNetworkSettings::ethernet());
    for (const FrTableCell &cell : FrNetworkSettings::cellsFor(FrNetworkSettings::modem()))
        if (!cells.contains(cell))
            cells << cell;
    return cells;
}

// How the settings of one table name and decode their cells, for the report of a write.
struct SettingsCells
{
    // Gives the JSON key under which a cell is reported.
    QString (*keyOf)(const FrTableCell &cell);
    // Decodes a cell's raw bytes into a JSON value. It is used both to compare written and held
    // values and to print them.
    QJsonValue (*valueOf)(const FrTableCell &cell, const QByteArray &value);
    FrTableCell secret; // a cell whose value is never printed (none when it names no table)
};

using ReadBackHandler = std::function<void(const FrCellValues &held, const QList<FrTableCell> &differing)>;

// Writes the cells (the register is in programming mode already: the values were read first) and reads
// `readBack` again, so that what is reported is what the register holds; `done` gets those values and the
// written cells whose value the register did not take.
void writeAndReadBack(CliSession &session, const QList<FrCellBatch::Write> &writes, const QList<FrTableCell> &readBack,
                      const SettingsCells &cells, ReadBackHandler done)
{
    // Only the session is captured by reference, so it must outlive both callbacks; the lists and
    // the handler are copied in. The write answers are ignored. The read-back runs after the
    // writes, and `differingCells` compares each write with the held bytes through
    // `cells.valueOf`.
    session.runSteps(FrOperationRunner::keepMode, writeSteps(writes),
                     [&session, writes, readBack, cells, done](const QList<QByteArray> &) {
                         session.readCells(FrOperationRunner::keepMode, readBack, Intervals::tableReadQuiet,
                                           [writes, cells, done](const FrCellValues &held) {
                                               done(held, FrCellBatch::differingCells(writes, held, cells.valueOf));
                                           });
                     });
}

QString shownValue(const QJsonValue &value)
{
    // `valueOf` gives an undefined value when the bytes cannot be decoded; this shows it as a "not
    // readable" marker instead of empty text.
    return value.isUndefined() ? QCoreApplication::translate("TessaroCli", "(не читается)")
                               : value.toVariant().toString();
}

// The register holds other values than were written: exit 4, naming each key with the value written and the
// value held (a secret only as differing), and the settings as read back.
void failNotTaken(CliSession &session, const QList<FrTableCell> &differing, const QList<FrCellBatch::Write> &writes,
                  const FrCellValues &held, const SettingsCells &cells, QJsonObject readBack)
{
    // Every differing cell's key goes into the "differs" array of the output, the secret cell's
    // key included.
    QStringList named;
    QJsonArray keys;
    for (const FrTableCell &cell : differing) {
        const QString key = cells.keyOf(cell);
        keys.append(key);
        if (cell == cells.secret) {
            named << QCoreApplication::translate("TessaroCli", "%1 (не совпадает)").arg(key);
            continue;
        }
        // When several writes target the same cell, the loop does not stop at the first match, so
        // the last write's bytes are the ones shown.
        QByteArray written;
        for (const FrCellBatch::Write &w : writes)
            if (w.cell == cell)
                written = w.value;
        // A cell missing from the read-back is shown as "not read", not as a decoded value.
        named << QCoreApplication::translate("TessaroCli", "%1 (записано %2, в ККТ %3)")
                     .arg(key, shownValue(cells.valueOf(cell, written)),
                          held.contains(cell) ? shownValue(cells.valueOf(cell, held.value(cell)))
                                              : QCoreApplication::translate("TessaroCli", "(не прочитано)"));
    }
    // `readBack` is taken by value, so adding "differs" leaves the caller's object unchanged.
    readBack.insert(QStringLiteral("differs"), keys);
    // Fails with CliExit::refused.
    session.fail(CliExit::refused,
                 QCoreApplication::translate("TessaroCli", "ККТ хранит не то, что записано: %1")
                     .arg(named.join(QStringLiteral(", "))),
                 readBack);
}

// For network settings, the modem password cell is the secret one.
const SettingsCells networkCells{&FrNetworkSettings::keyOf, &FrNetworkSettings::cellValue,
                                 FrNetworkSettings::passwordCell};
// A default FrTableCell names no table, so no OFD cell matches it and every OFD value is printed.
const SettingsCells ofdCells{&FrOfdSettings::keyOf, &FrOfdSettings::cellValue, FrTableCell()};

class NetworkGetCommand : public CliCommand
{
public:
    // Takes no arguments.
    bool parse(const QStringList &args, QString *error) override { return noArguments(args, error); }

    void run(CliSession &session) override
    {
        // Switches to programming mode and reads every network cell, the modem ones included,
        // whichever interface is active.
        session.readCells(FrProtocol::Mode::programming, allNetworkCells(), Intervals::tableReadQuiet,
                          [&session](const FrCellValues &values) {
                              FrNetworkSettings s;
                              s.apply(values);
                              // The modem password is a secret: it is set, never printed.
                              const QJsonObject json = s.toJson(false);
                              session.succeed(json, textOf(json));
                          });
    }
};

class NetworkSetCommand : public CliCommand
{
public:
    bool parse(const QStringList &args, QString *error) override
    {
        // The file is checked in parse against fixed starting values, before any link is opened.
        // Checks that need the register's own values run later, in run().
        return readJsonFile(args, &m_json, error) && checkNetworkJson(m_json, error);
    }

    void run(CliSession &session) override
    {
        // What the file leaves out keeps the register's value, so everything is read first.
        session.readCells(FrProtocol::Mode::programming, allNetworkCells(), Intervals::tableReadQuiet,
                          [this, &session](const FrCellValues &values) {
                              FrNetworkSettings current;
                              current.apply(values);
                              // `asked` starts as the register's values, and the file's keys are
                              // merged over them.
                              FrNetworkSettings asked = current;
                              QString error;
                              QList<FrCellBatch::Write> writes;
                              // `takesEffect` compares the file with `current` and rejects a
                              // changed value that would not apply under the chosen interface or
                              // address type. Any of the three failures exits with CliExit::usage
                              // before anything is written.
                              if (!asked.mergeJson(m_json, &error) || !asked.writes(&writes, &error) ||
                                  !asked.takesEffect(m_json, current, &error)) {
                                  session.fail(CliExit::usage, error);
                                  return;
                              }
                              // A dry run prints the diff from `current` to `asked` and sends no
                              // write.
                              if (session.options().dryRun) {
                                  diff(current, asked).finishDryRun(session);
                                  return;
                              }
                              // All network cells are read back, not just the written ones, so the
                              // output and the diff show the whole of what the register now holds.
                              writeAndReadBack(session, writes, allNetworkCells(), networkCells,
                                               [&session, writes, current](const FrCellValues &held,
                                                                           const QList<FrTableCell> &differing) {
                                                   FrNetworkSettings s;
                                                   s.apply(held);
                                                   const QJsonObject json = s.toJson(false);
                                                   // On a mismatch the register is left in programming
                                                   // mode; otherwise apply() takes it to selection
                                                   // mode.
                                                   if (!differing.isEmpty())
                                                       failNotTaken(session, differing, writes, held, networkCells,
                                                                    json);
                                                   else
                                                       apply(session, json, diff(current, s));
                                               });
                          });
    }

    bool hasDryRun() const override { return true; }

private:
    // The modem password is compared like the rest, and shown only as changing.
    static CliDiff diff(const FrNetworkSettings &before, const FrNetworkSettings &after)
    {
        CliDiff diff;
        // The JSON forms leave the password out, so it is compared separately.
        diff.compareObjects(before.toJson(false), after.toJson(false));
        diff.compare(QStringLiteral("password"), before.password, after.password, true);
        return diff;
    }

    // The register takes new network settings when it leaves programming mode. Settings it did not take as
    // written are not applied: they stay in programming mode for the technician to correct.
    static void apply(CliSession &session, const QJsonObject &json, const CliDiff &diff)
    {
        // One state query run in selection mode makes the runner take the register out of
        // programming mode, which is when it applies the network settings. The answer itself is
        // ignored.
        const QList<FrCommandStep> state{
            FrCommands::state().named(QCoreApplication::translate("TessaroCli", "запрос состояния"))};
        session.runSteps(FrProtocol::Mode::selection, state, [json, diff, &session](const QList<QByteArray> &) {
            // The diff and JSON come from the read-back settings, so the final report is what the
            // register holds.
            diff.finishWrite(session, json,
                             QCoreApplication::translate("TessaroCli", "Настройки сети записаны и применены") +
                                 QLatin1Char('\n') + textOf(json));
        });
    }

    // The file's keys, read in parse() and merged in run() over the values read from the register.
    QJsonObject m_json;
};

class OfdGetCommand : public CliCommand
{
public:
    // Takes no arguments.
    bool parse(const QStringList &args, QString *error) override { return noArguments(args, error); }

    void run(CliSession &session) override
    {
        // Switches to programming mode and reads the OFD settings cells.
        session.readCells(FrProtocol::Mode::programming, FrOfdSettings::readCells(), Intervals::tableReadQuiet,
                          [&session](const FrCellValues &values) {
                              FrOfdSettings s;
                              s.apply(values);
                              const QJsonObject json = s.toJson();
                              session.succeed(json, textOf(json));
                          });
    }
};

class OfdSetCommand : public CliCommand
{
public:
    bool parse(const QStringList &args, QString *error) override
    {
        // As for network set, the file is merged into default settings and encoded only to check
        // it; the writes are discarded.
        if (!readJsonFile(args, &m_json, error))
            return false;
        FrOfdSettings s;
        QList<FrCellBatch::Write> writes;
        return s.mergeJson(m_json, error) && s.writes(&writes, error);
    }

    void run(CliSession &session) override
    {
        // Follows the same read, merge, write and read-back path as network set, but with no
        // `takesEffect` check and no state query afterwards.
        session.readCells(
            FrProtocol::Mode::programming, FrOfdSettings::readCells(), Intervals::tableReadQuiet,
            [this, &session](const FrCellValues &values) {
                FrOfdSettings current;
                current.apply(values);
                FrOfdSettings s = current;
                QString error;
                QList<FrCellBatch::Write> writes;
                if (!s.mergeJson(m_json, &error) || !s.writes(&writes, &error)) {
                    session.fail(CliExit::usage, error);
                    return;
                }
                // The "before" JSON is taken from the values read before writing; the diff at the
                // end compares it with the read-back.
                const QJsonObject before = current.toJson();
                if (session.options().dryRun) {
                    // A dry run prints the diff from the register's values to the merged ones and
                    // sends nothing.
                    CliDiff diff;
                    diff.compareObjects(before, s.toJson());
                    diff.finishDryRun(session);
                    return;
                }
                writeAndReadBack(
                    session, writes, FrOfdSettings::readCells(), ofdCells,
                    [&session, writes, before](const FrCellValues &held, const QList<FrTableCell> &differing) {
                        FrOfdSettings back;
                        back.apply(held);
                        const QJsonObject json = back.toJson();
                        if (!differing.isEmpty()) {
                            failNotTaken(session, differing, writes, held, ofdCells, json);
                            return;
                        }
                        CliDiff diff;
                        diff.compareObjects(before, json);
                        diff.finishWrite(session, json,
                                         QCoreApplication::translate("TessaroCli", "Настройки ОФД записаны") +
                                             QLatin1Char('\n') + textOf(json));
                    });
            });
    }

    bool hasDryRun() const override { return true; }

private:
    QJsonObject m_json;
};

class OfdTestCommand : public CliCommand
{
public:
    // Takes no arguments.
    bool parse(const QStringList &args, QString *error) override { return noArguments(args, error); }

    void run(CliSession &session) override
    {
        // Only the server and port cells are read; the connection itself is opened from this
        // computer, not by the register.
        session.readCells(FrProtocol::Mode::programming, {FrOfdSettings::serverCell, FrOfdSettings::portCell},
                          Intervals::tableReadQuiet, [this, &session](const FrCellValues &values) {
                              FrOfdSettings s;
                              s.apply(values);
                              test(session, s.server, s.port);
                          });
    }

private:
    void test(CliSession &session, const QString &host, int port)
    {
        // `where` is the JSON for both outcomes; a failure adds "reason" to a copy of it.
        const QJsonObject where{{QStringLiteral("address"), host}, {QStringLiteral("port"), port}};
        // The session is the connection's context, so the handler is dropped with the session. The
        // connection is made before start() so the outcome is caught however soon `finished`
        // arrives.
        QObject::connect(
            &m_test, &FrOfdConnectionTest::finished, &session,
            [&session, where, host, port](bool connected, const QString &reason) {
                if (connected) {
                    session.succeed(where,
                                    QCoreApplication::translate("TessaroCli", "Соединение с ОФД %1:%2 установлено")
                                        .arg(host)
                                        .arg(port));
                    return;
                }
                QJsonObject extra = where;
                extra.insert(QStringLiteral("reason"), reason);
                // Failure to connect exits with CliExit::link, and the message carries the host,
                // port and reason.
                session.fail(CliExit::link,
                             QCoreApplication::translate("TessaroCli", "Не удалось соединиться с ОФД %1:%2: %3")
                                 .arg(host)
                                 .arg(port)
                                 .arg(reason),
                             extra);
            });
        // When start() refuses, the message says the register holds no OFD server address, and the
        // exit is CliExit::refused.
        if (!m_test.start(host, port))
            session.fail(CliExit::refused,
                         QCoreApplication::translate("TessaroCli", "В ККТ не задан адрес сервера ОФД"), where);
    }

    // A member, so the test outlives run() and keeps working until it emits `finished`.
    FrOfdConnectionTest m_test;
};

class FirmwareTestCommand : public CliCommand
{
public:
    bool parse(const QStringList &args, QString *error) override
    {
        // Options may come in any order, and each takes the next argument; a repeated option keeps
        // its last value. Anything else fails, including an option with no value after it: for
        // "--reference fw.bin --address", the `i + 1 < args.size()` test fails for "--address",
        // and the error names it.
        for (int i = 0; i < args.size(); ++i) {
            const QString &arg = args.at(i);
            if ((arg == QLatin1String("--reference") || arg == QLatin1String("--address")) && i + 1 < args.size()) {
                (arg == QLatin1String("--reference") ? m_reference : m_address) = args.at(++i);
            } else {
                *error = QCoreApplication::translate("TessaroCli", "непонятный аргумент \"%1\"").arg(arg);
                return false;
            }
        }
        if (m_reference.isEmpty()) {
            *error = QCoreApplication::translate("TessaroCli", "не указан эталонный файл (--reference FILE)");
            return false;
        }
        // The reference must be an existing, readable regular file before anything is sent to the
        // register.
        if (!QFileInfo(m_reference).isFile() || !QFileInfo(m_reference).isReadable()) {
            *error = QCoreApplication::translate("TessaroCli", "эталонный файл %1 не читается").arg(m_reference);
            return false;
        }
        // `imageUrl` returning empty is what rejects an address that is not IPv4 with an optional
        // port.
        if (!m_address.isEmpty() && FrFirmwareTest::imageUrl(m_address).isEmpty()) {
            *error = QCoreApplication::translate("TessaroCli", "\"%1\" - не адрес IPv4 (с необязательным :ПОРТ)")
                         .arg(m_address);
            return false;
        }
        return true;
    }

    void run(CliSession &session) override
    {
        // Created in run() because it needs the session's controller. The unique_ptr keeps it
        // alive after run() returns, until `finished` arrives.
        m_test = std::make_unique<FrFirmwareTest>(session.controller());
        QObject::connect(m_test.get(), &FrFirmwareTest::finished, &session,
                         [&session](FrFirmwareTest::Outcome outcome, const QString &text) {
                             QJsonObject json{{QStringLiteral("result"), text}};
                             // Maps each outcome to an exit. Identical gives success. Either kind
                             // of difference gives firmwareDiffers. An unreadable reference gives
                             // CliExit::usage. A register failure gives CliExit::refused. Both
                             // download problems give CliExit::link.
                             switch (outcome) {
                             case FrFirmwareTest::Outcome::Identical:
                                 session.succeed(json, text);
                                 break;
                             case FrFirmwareTest::Outcome::SizeDiffers:
                             case FrFirmwareTest::Outcome::ContentDiffers:
                                 session.fail(firmwareDiffers, text, json);
                                 break;
                             case FrFirmwareTest::Outcome::ReferenceUnreadable:
                                 session.fail(CliExit::usage, text, json);
                                 break;
                             case FrFirmwareTest::Outcome::RegisterFailed:
                                 session.fail(CliExit::refused, text, json);
                                 break;
                             case FrFirmwareTest::Outcome::DownloadUnreadable:
                             case FrFirmwareTest::Outcome::NoDownload:
                                 session.fail(CliExit::link, text, json);
                                 break;
                             }
                         });
        // With no --address the list is empty, and the addresses come from the register.
        const QStringList addresses = m_address.isEmpty() ? QStringList() : QStringList{m_address};
        // When start() refuses, the exit is CliExit::usage, with the test's own error text.
        if (!m_test->start(m_reference, QString(), addresses))
            session.fail(CliExit::usage, m_test->error());
    }

private:
    QString m_reference;
    QString m_address;
    std::unique_ptr<FrFirmwareTest> m_test;
};

// The key list is spelled out in both texts: each help is one translatable text.
const CliRegistration<NetworkGetCommand> networkGet(
    {QStringLiteral("network"), QStringLiteral("get")}, QString(),
    QT_TRANSLATE_NOOP("TessaroCli", "Чтение сетевых настроек ККТ"),
    QT_TRANSLATE_NOOP(
        "TessaroCli",
        "Переводит ККТ в режим программирования (4) и читает настройки сети (таблицы 2 и 17).\n"
        "Ключи JSON: interface (\"eth0\" или \"modem\"), port (0-9999), dhcp (true/false), ip, mask, gateway\n"
        "(адреса IPv4), mac (только чтение), accessPoint, user, password (до 64 символов; пароль не выводится).\n"
        "Вывод network get --json network set принимает как есть (ключи ok и mac он не записывает).\n"
        "Вывод без --json - строки \"ключ: значение\", это не JSON."));
const CliRegistration<NetworkSetCommand> networkSet(
    {QStringLiteral("network"), QStringLiteral("set")}, QStringLiteral("FILE"),
    QT_TRANSLATE_NOOP("TessaroCli", "Запись сетевых настроек ККТ"),
    QT_TRANSLATE_NOOP(
        "TessaroCli",
        "Записывает в ККТ ключи из файла JSON FILE; остальные настройки остаются как были.\n"
        "Неверное значение - выход 2, ничего не отправлено. Значение, отличное от того, что в ККТ, но не\n"
        "действующее при выбранном интерфейсе или типе адреса (ip, mask, gateway при \"dhcp\": true; accessPoint,\n"
        "user, password при \"interface\": \"eth0\"; dhcp и адреса при \"interface\": \"modem\"), отвергается\n"
        "с причиной - выход 2, ничего не записано; задайте вместе с ним dhcp или interface.\n"
        "После записи настройки читаются снова, и вывод - прочитанное из ККТ. Если ККТ хранит не то, что\n"
        "записано, - выход 4 с названиями ключей, и ККТ остается в режиме программирования. Иначе ККТ\n"
        "возвращается в режим выбора (0) и применяет настройки.\n"
        "Ключи JSON: interface (\"eth0\" или \"modem\"), port (0-9999), dhcp (true/false), ip, mask, gateway\n"
        "(адреса IPv4), mac (только чтение), accessPoint, user, password (до 64 символов; пароль не выводится).\n"
        "Вывод network get --json принимается как есть."));
const CliRegistration<OfdGetCommand>
    ofdGet({QStringLiteral("ofd"), QStringLiteral("get")}, QString(),
           QT_TRANSLATE_NOOP("TessaroCli", "Чтение настроек сервера ОФД"),
           QT_TRANSLATE_NOOP("TessaroCli",
                             "Переводит ККТ в режим программирования (4) и читает таблицу 19.\n"
                             "Ключи JSON: address, port (1-65535), channel (0, 2 Ethernet, 3 WiFi, 4 GSM), interval\n"
                             "(100-60000 мс), prefix. Вывод ofd get --json ofd set принимает как есть (ключ ok он\n"
                             "не записывает). Вывод без --json - строки \"ключ: значение\", это не JSON."));
const CliRegistration<OfdSetCommand>
    ofdSet({QStringLiteral("ofd"), QStringLiteral("set")}, QStringLiteral("FILE"),
           QT_TRANSLATE_NOOP("TessaroCli", "Запись настроек сервера ОФД"),
           QT_TRANSLATE_NOOP("TessaroCli",
                             "Записывает в таблицу 19 ключи из файла JSON FILE (как у ofd get); остальные остаются.\n"
                             "Адрес и префикс - до 64 символов. Неверное значение - выход 2, ничего не отправлено.\n"
                             "После записи таблица читается снова, и вывод - прочитанное из ККТ; если ККТ хранит не\n"
                             "то, что записано, - выход 4 с названиями ключей. Вывод ofd get --json принимается как\n"
                             "есть."));
const CliRegistration<OfdTestCommand> ofdTest(
    {QStringLiteral("ofd"), QStringLiteral("test")}, QString(),
    QT_TRANSLATE_NOOP("TessaroCli", "Проверка соединения с сервером ОФД"),
    QT_TRANSLATE_NOOP("TessaroCli",
                      "Читает из ККТ адрес и порт сервера ОФД и пробует открыть с этого компьютера TCP-соединение\n"
                      "(не дольше 5 с). Выход 0 - соединение установлено, 3 - нет (с причиной)."));
const CliRegistration<FirmwareTestCommand> firmwareTest(
    {QStringLiteral("firmware-test")}, QStringLiteral("--reference FILE [--address IP[:PORT]]"),
    QT_TRANSLATE_NOOP("TessaroCli", "Сравнение прошивки ККТ с эталоном"),
    QT_TRANSLATE_NOOP("TessaroCli",
                      "Скачивает образ прошивки /frcore с веб-сервера ККТ (адреса - из регистра 0x31 в режиме\n"
                      "программирования, или --address) и сравнивает его с FILE по размеру и MD5.\n"
                      "Выход 0 - идентичны, 5 - различаются (с причиной), 3 - образ не получен."));

} // namespace
