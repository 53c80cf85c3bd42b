#pragma once

#include "simrules.h"
#include "simstate.h"
#include "simtape.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QStringList>

#include <functional>
#include <initializer_list>

// Outcome of one register command: the command's answer, or, when `failed`, the error data of a failed task.
struct SimReply
{
    bool failed = false;
    QByteArray bytes;
};

// Register error codes the command handlers use.
namespace SimError {
constexpr quint8 BadFormat = 0x13;
constexpr quint8 BadLength = 0x14;
constexpr quint8 UnknownCommand = 0x46;
constexpr quint8 WrongMode = 0x66;
constexpr quint8 PaperOut = 0x67;
constexpr quint8 PrinterLink = 0x68;
constexpr quint8 PrinterMechanism = 0x69;
constexpr quint8 BadReceiptKind = 0x6A;
constexpr quint8 BadRegister = 0x6C;
constexpr quint8 PaymentsShort = 0x72;
constexpr quint8 BadDiscount = 0x7B;
constexpr quint8 BadPaymentType = 0x7E;
constexpr quint8 ShiftOver24h = 0x88;
constexpr quint8 BadPassword = 0x8C;
constexpr quint8 BadTable = 0x91;
constexpr quint8 BadRow = 0x92;
constexpr quint8 BadField = 0x93;
constexpr quint8 BadDate = 0x94;
constexpr quint8 BadTime = 0x95;
constexpr quint8 NoMoney = 0x98;
constexpr quint8 ReceiptClosed = 0x9A;
constexpr quint8 ReceiptOpen = 0x9B;
constexpr quint8 ShiftOpen = 0x9C;
constexpr quint8 FactoryNumberSet = 0x9E;
constexpr quint8 BadReportType = 0xA3;
constexpr quint8 BadFactoryNumber = 0xA5;
constexpr quint8 NotFiscalised = 0xA8;
constexpr quint8 NoFactoryNumber = 0xA9;
constexpr quint8 FnBadState = 0xD4;
constexpr quint8 FnNoData = 0xDA;
constexpr quint8 FnBadParameters = 0xE7;
constexpr quint8 TlvTooLong = 0xE8;
constexpr quint8 MissingRequisites = 0xF2;
} // namespace SimError

// How many parameter bytes a command takes; a command outside its bounds fails with SimError::BadLength
// before it looks at anything else. Commands whose length depends on a leading byte (a sub-code, a table
// cell) narrow it further themselves.
struct SimLength
{
    int min = 0;
    int max = 0; // -1: no upper bound

    static SimLength exactly(int n) { return SimLength{n, n}; }
    static SimLength between(int low, int high) { return SimLength{low, high}; }
    bool accepts(int n) const { return n >= min && (max < 0 || n <= max); }
};

// The register model: its state, its printer and the command set. Command handlers live in files of their
// own by subject and install themselves with addCommand().
class SimRegister
{
public:
    using Handler = std::function<SimReply(const QByteArray &params)>;

    explicit SimRegister(const SimState &state = SimState::defaults());

    void addCommand(quint8 code, SimLength length, Handler handler);
    // Runs one command (code and parameters as they follow the access password in an Add message).
    SimReply execute(quint8 code, const QByteArray &params);
    // The error data of a task refused with `code`, in the length set with setErrorDataLength().
    SimReply refusal(quint8 code) const;

    // Commands refused on demand, whatever the register's state; the first matching refusal wins.
    void setRefusals(const QList<SimRefusal> &refusals) { m_refusals = refusals; }
    // 0, or the error code every command that prints fails with (0x67 no paper, 0x68, 0x69); such a command
    // changes nothing. With 0x67 the state's paper sensor reports no paper.
    void setPrinterFault(quint8 code) { m_printerFault = code; }
    quint8 printerFault() const { return m_printerFault; }
    // Length of a failed task's error data: 3 (0x55, code, 0x00) or 2 (0x55, code).
    void setErrorDataLength(int length) { m_errorDataLength = length; }

    SimState &state() { return m_state; }
    const SimState &state() const { return m_state; }
    SimTape &tape() { return m_tape; }

    // The register's clock: the host clock moved by the offset set with the date and time commands.
    QDateTime now() const;
    void setNow(const QDateTime &registerTime);

    quint32 modePassword() const { return m_modePassword; }
    void setModePassword(quint32 password) { m_modePassword = password; }
    // Addresses reported by register 0x31, in order; the HTTP endpoint adds "host:port".
    QStringList ipList() const { return m_ipList; }
    void setIpList(const QStringList &list) { m_ipList = list; }

    quint64 executedCommands() const { return m_executed; }
    // True once since the last call when a command changed the state (or markDirty() was called).
    bool takeDirty();
    void markDirty() { m_dirty = true; }

    bool inMode(std::initializer_list<int> modes) const;

    // A register may take a moment to switch modes after confirming the command: with a lag of N the next N
    // state reads still report the mode it had, and the switch shows from the read after them (-1: the mode
    // command is confirmed and never carried out). 0, the default: at once.
    void setModeSwitchLag(int stateReads) { m_modeSwitchLag = stateReads; }
    // The mode commands set the mode through this, so that the lag applies to them.
    void switchMode(int mode, int subState);
    // Every state read calls this before it reports the mode.
    void settleModeSwitch();

    // Answers in the register's usual form: 0x55, error code, data.
    static SimReply done();                         // 0x55 0x00 0x00
    static SimReply answer(const QByteArray &data); // 0x55 0x00 data
    static SimReply error(quint8 code);             // failed task with 0x55 code 0x00

    // Appends a fiscal document to the storage's archive and returns its number.
    quint32 addDocument(int type, const QList<SimTlv> &requisites = {});

private:
    struct Command
    {
        SimLength length;
        Handler handler;
    };

    SimReply run(quint8 code, const QByteArray &params);

    SimState m_state;
    SimTape m_tape;
    QHash<quint8, Command> m_commands;
    QList<SimRefusal> m_refusals;
    quint8 m_printerFault = 0;
    int m_errorDataLength = 3;
    quint32 m_modePassword = 58;
    QStringList m_ipList{QStringLiteral("127.0.0.1")};
    quint64 m_executed = 0;
    bool m_dirty = false;
    int m_modeSwitchLag = 0;
    bool m_switchPending = false;
    int m_pendingMode = 0;
    int m_pendingSubState = 0;
    int m_pendingReads = 0;
};

// Command sets, one per subject.
void installDeviceCommands(SimRegister &reg); // state, modes, clock, version, device type, registers
void installTableCommands(SimRegister &reg);  // programming tables
void installCashCommands(SimRegister &reg);   // shift, receipts, cash, reports
void installFiscalCommands(SimRegister &reg); // fiscal storage, factory number, registration
void installAllCommands(SimRegister &reg);
