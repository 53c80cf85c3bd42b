/*
 * Builds the starting states named by SimPreset. Fresh is SimState::defaults() unchanged. The
 * registered presets run a full SimRegister over a copy of the defaults. Each requisite goes
 * through command 0xE8, in mode 6. Command 0xA6 follows, and for ShiftOpen also 0x9A, in mode 1.
 * Mode and sub-state are then reset to 0, and the register's state is returned.
 */
#include "simpreset.h"

#include "simbcd.h"
#include "simregister.h"
#include "simrnm.h"

namespace {

// Three fixed bytes, then the tag and length little-endian, then the value. Tag 1018 with its
// 12-byte INN gives 00 01 00 FA 03 0C 00 followed by the 12 bytes.
QByteArray record(quint16 tag, const QByteArray &value)
{
    return QByteArray::fromHex("000100") + SimLe::le16(tag) + SimLe::le16(quint16(value.size())) + value;
}

QByteArray flag(int value)
{
    return QByteArray(1, char(value));
}

} // namespace

namespace SimPresets {

QByteArray userInn()
{
    return QByteArrayLiteral("500100732259");
}

QByteArray registrationNumber()
{
    // Built from the default factory number, so it matches the state that Fresh starts from.
    return SimRnm::make("1", userInn(), SimState::defaults().factoryNumber);
}

bool fromName(const QString &name, SimPreset &preset)
{
    // An unknown name leaves `preset` unchanged and returns false.
    if (name == QLatin1String("fresh"))
        preset = SimPreset::Fresh;
    else if (name == QLatin1String("registered"))
        preset = SimPreset::Registered;
    else if (name == QLatin1String("shift-open"))
        preset = SimPreset::ShiftOpen;
    else
        return false;
    return true;
}

SimState state(SimPreset preset)
{
    SimState fresh = SimState::defaults();
    if (preset == SimPreset::Fresh)
        return fresh;

    // Registered the way the registration screen does it, so that every read-back finds what it expects.
    SimRegister reg(fresh);
    installAllCommands(reg);
    const QList<QPair<quint16, QByteArray>> requisites{
        {1009, SimText::toCp866(QStringLiteral("г. Тверь, ул. Советская, д. 10"))},
        {1018, userInn()},
        {1048, SimText::toCp866(QStringLiteral("ООО \"Ромашка\""))},
        {1001, flag(0)}, // not an automat: no automat number
        {1017, QByteArray("7704211201  ")},
        {1046, SimText::toCp866(QStringLiteral("Общество с ограниченной ответственностью Такском"))},
        {1062, flag(0x03)}, // general and simplified (income)
        {1057, flag(0x01)},
        {1002, flag(0)},
        {1109, flag(0)},
        {1056, flag(0)},
        {1037, registrationNumber().leftJustified(20, ' ')},
        {1187, SimText::toCp866(QStringLiteral("Торговый зал"))},
        {1060, QByteArray("www.nalog.gov.ru")},
        {1117, QByteArray("kkt@example.org")},
        {1110, flag(0)},
        {1108, flag(0)},
        {1193, flag(0)},
        {1126, flag(0)},
    };
    // The mode is set directly on the state, not through switchMode(), so no switch lag applies.
    reg.state().mode = 6;
    // Replies are ignored: a refused record simply leaves that requisite out.
    for (const auto &r : requisites)
        reg.execute(0xE8, record(r.first, r.second));
    reg.execute(0xA6, flag(0));
    if (preset == SimPreset::ShiftOpen) {
        reg.state().mode = 1;
        reg.execute(0x9A, flag(0));
    }
    reg.state().mode = 0;
    reg.state().subState = 0;
    // A copy of the register's state is returned; the register itself ends with this function.
    return reg.state();
}

} // namespace SimPresets
