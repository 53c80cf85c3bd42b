// State, modes, clock, time zone, version, device type and the register read.
#include "simbcd.h"
#include "simregister.h"

namespace {

constexpr quint8 ProtocolVersion = 3;
constexpr quint8 DeviceType = 1;
constexpr quint8 DeviceModel = 77;
// Sent unchanged by both 0xA5 and 0x9D.
const char VersionBytes[] = {0x03, 0x05, 0x00, 0x10, 0x42}; // 3.5, build 1042

// Bits of the flag byte in the state answer. 0x04 and 0x10 are never set here, and FlagCoverOpen
// is never used.
enum StateFlag : quint8 {
    FlagFiscalised = 0x01,
    FlagShiftOpen = 0x02,
    FlagPaper = 0x08,
    FlagCoverOpen = 0x20,
    FlagFnActivated = 0x40,
    FlagBattery = 0x80,
};

// Builds the answer to 0x3F in this order: a fixed first byte, cashier and hall, then date and
// time from reg.now() with a two-digit year. After that come the flag byte, the factory number cut
// to its last eight digits, the model, and the receipt number cut to four digits. It ends with the
// sub-state in the high nibble and the mode in the low nibble.
QByteArray stateAnswer(const SimRegister &reg)
{
    const SimState &s = reg.state();
    const QDateTime now = reg.now();
    QByteArray a;
    a.append(char(0x44));
    a.append(char(SimBcd::byte(1))); // cashier on duty
    a.append(char(SimBcd::byte(1))); // hall number
    a.append(char(SimBcd::byte(now.date().year() % 100)));
    a.append(char(SimBcd::byte(now.date().month())));
    a.append(char(SimBcd::byte(now.date().day())));
    a.append(char(SimBcd::byte(now.time().hour())));
    a.append(char(SimBcd::byte(now.time().minute())));
    a.append(char(SimBcd::byte(now.time().second())));
    // The battery bit is always set. Paper is reported unless the printer fault is PaperOut, and
    // the storage counts as activated from phase 3 on.
    quint8 flags = FlagBattery;
    if (reg.printerFault() != SimError::PaperOut)
        flags |= FlagPaper;
    if (s.fiscalised())
        flags |= FlagFiscalised;
    if (s.shiftOpen)
        flags |= FlagShiftOpen;
    if (s.fnPhase >= 3)
        flags |= FlagFnActivated;
    a.append(char(flags));
    // For example, factory number 123456789 keeps 23456789 for its four bytes.
    a.append(SimBcd::encode(s.factoryNumber % 100000000u, 4));
    a.append(char(SimBcd::byte(DeviceModel % 100)));
    a.append(SimBcd::encode(quint64(s.receiptNumber % 10000), 2));
    // Mode 4 with sub-state 2 gives 0x24. Any bits above the low four of either value are lost.
    a.append(char(((s.subState & 0x0F) << 4) | (s.mode & 0x0F)));
    return a;
}

// Decodes count bytes starting at params[from] into values, which must hold count ints. It fails
// if params is too short or any byte is not valid BCD.
bool bcdFields(const QByteArray &params, int from, int count, int *values)
{
    if (params.size() < from + count)
        return false;
    for (int i = 0; i < count; ++i)
        if (!SimBcd::decodeByte(quint8(params[from + i]), values[i]))
            return false;
    return true;
}

} // namespace

// Every handler captures reg by reference, so reg must outlive the commands registered on it.
void installDeviceCommands(SimRegister &reg)
{
    const SimLength none = SimLength::exactly(0);
    reg.addCommand(0x3F, none, [&reg](const QByteArray &) {
        // settleModeSwitch runs before stateAnswer reads the mode and sub-state.
        reg.settleModeSwitch();
        return SimReply{false, stateAnswer(reg)};
    });

    reg.addCommand(0xA5, none, [](const QByteArray &) {
        QByteArray a;
        a.append(char(0x00));
        a.append(char(ProtocolVersion));
        a.append(char(DeviceType));
        a.append(char(DeviceModel));
        a.append(char(0x01));
        a.append(char(0x00));
        a.append(VersionBytes, sizeof VersionBytes);
        a.append(SimText::toCp866(QStringLiteral("ВАРКО-Ф (симулятор)")));
        return SimReply{false, a};
    });

    // The one parameter byte is required but never read.
    reg.addCommand(0x9D, SimLength::exactly(1), [](const QByteArray &) {
        return SimRegister::answer(QByteArray(VersionBytes, sizeof VersionBytes));
    });

    // Register read: the register's code, then whatever that register takes (0x31 takes nothing).
    reg.addCommand(0x91, SimLength::between(1, -1), [&reg](const QByteArray &params) {
        // Only register 0x31 is known. Any other code fails before the length is checked.
        if (quint8(params[0]) != 0x31)
            return SimRegister::error(SimError::BadRegister);
        if (params.size() != 1)
            return SimRegister::error(SimError::BadLength);
        QByteArray text = reg.ipList().join(QLatin1Char(',')).toLatin1();
        text.append(char(0));
        return SimRegister::answer(text);
    });

    // Entering a mode: only from the selection mode, with the mode password.
    reg.addCommand(0x56, SimLength::exactly(5), [&reg](const QByteArray &params) {
        // Checks run in the order mode, then BCD format, then password. So a wrong password sent
        // in the wrong mode reports WrongMode.
        const int mode = quint8(params[0]);
        if (reg.state().mode != 0 || mode < 1 || mode > 7)
            return SimRegister::error(SimError::WrongMode);
        if (!SimBcd::valid(params.mid(1, 4)))
            return SimRegister::error(SimError::BadFormat);
        if (SimBcd::decode(params.mid(1, 4)) != reg.modePassword())
            return SimRegister::error(SimError::BadPassword);
        reg.switchMode(mode, 0);
        return SimRegister::done();
    });

    // Back to the selection mode; an open receipt has to be closed or cancelled first.
    reg.addCommand(0x48, none, [&reg](const QByteArray &) {
        if (reg.state().receipt.open)
            return SimRegister::error(SimError::ReceiptOpen);
        reg.switchMode(0, 0);
        return SimRegister::done();
    });

    // Both clock setters need mode 4 and a closed shift.
    reg.addCommand(0x64, SimLength::exactly(3), [&reg](const QByteArray &params) {
        if (!reg.inMode({4}))
            return SimRegister::error(SimError::WrongMode);
        if (reg.state().shiftOpen)
            return SimRegister::error(SimError::ShiftOpen);
        int dmy[3];
        if (!bcdFields(params, 0, 3, dmy))
            return SimRegister::error(SimError::BadDate);
        // The parameters are day, month and two-digit year, all in BCD. Day 31 with month 02 fails
        // as an invalid date.
        const QDate date(2000 + dmy[2], dmy[1], dmy[0]);
        if (!date.isValid())
            return SimRegister::error(SimError::BadDate);
        // The time of day is kept. Moving the clock before the last document's time is refused
        // with 0x20.
        const QDateTime target(date, reg.now().time());
        if (reg.state().lastDocumentAt.isValid() && target < reg.state().lastDocumentAt)
            return SimRegister::error(0x20);
        reg.setNow(target);
        return SimRegister::done();
    });

    reg.addCommand(0x4B, SimLength::exactly(3), [&reg](const QByteArray &params) {
        if (!reg.inMode({4}))
            return SimRegister::error(SimError::WrongMode);
        if (reg.state().shiftOpen)
            return SimRegister::error(SimError::ShiftOpen);
        int hms[3];
        if (!bcdFields(params, 0, 3, hms))
            return SimRegister::error(SimError::BadTime);
        const QTime time(hms[0], hms[1], hms[2]);
        if (!time.isValid())
            return SimRegister::error(SimError::BadTime);
        // The date is kept. The same rule against going before the last document applies as in
        // 0x64.
        const QDateTime target(reg.now().date(), time);
        if (reg.state().lastDocumentAt.isValid() && target < reg.state().lastDocumentAt)
            return SimRegister::error(0x20);
        reg.setNow(target);
        return SimRegister::done();
    });

    reg.addCommand(0xD1, SimLength::exactly(2), [&reg](const QByteArray &params) {
        if (!reg.inMode({4}))
            return SimRegister::error(SimError::WrongMode);
        int offset = 0;
        // Only the second byte is read, as a BCD zone offset from 1 to 12. The first byte is
        // ignored.
        if (!SimBcd::decodeByte(quint8(params[1]), offset))
            return SimRegister::error(SimError::BadFormat);
        if (offset < 1 || offset > 12)
            return SimRegister::error(SimError::BadFormat);
        reg.state().timeZone = offset;
        return SimRegister::done();
    });

    reg.addCommand(0xD2, none, [&reg](const QByteArray &) {
        QByteArray data;
        // Answers with a zero byte, then the stored zone as a plain binary byte.
        data.append(char(0x00));
        data.append(char(reg.state().timeZone));
        return SimRegister::answer(data);
    });
}
