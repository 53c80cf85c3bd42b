// Fiscal storage, factory number and registration.
#include "simbcd.h"
#include "simregister.h"

namespace {

const char FnVersion[] = "fn-1.1 v.2.31";
constexpr quint8 FnSerial = 1;

QByteArray fnStatus(const SimRegister &reg)
{
    const SimState &s = reg.state();
    QByteArray d;
    d.append(char(s.fnPhase));
    d.append(char(s.receipt.open ? 0x04 : 0x00)); // document open in the storage
    d.append(char(0x00));                         // no document data received
    d.append(char(s.shiftOpen ? 1 : 0));
    d.append(char(s.fnWarnings));
    const QDateTime at = s.lastDocumentAt.isValid() ? s.lastDocumentAt : reg.now();
    d.append(char(at.date().year() - 2000));
    d.append(char(at.date().month()));
    d.append(char(at.date().day()));
    d.append(char(at.time().hour()));
    d.append(char(at.time().minute()));
    QByteArray number = s.fnNumber.toLatin1().left(16);
    number.append(QByteArray(16 - number.size(), '\0'));
    d.append(number);
    d.append(SimLe::le32(s.lastDocumentNumber));
    return d;
}

QByteArray fnValidity(const SimState &s)
{
    QByteArray d;
    d.append(char(s.fnValidUntil.year() - 2000));
    d.append(char(s.fnValidUntil.month()));
    d.append(char(s.fnValidUntil.day()));
    d.append(char(s.registrationsLeft));
    d.append(char(s.registrationsDone));
    return d;
}

QByteArray fnVersion()
{
    QByteArray d(FnVersion);
    d.append(QByteArray(16 - d.size(), '\0'));
    d.append(char(FnSerial));
    return d;
}

}

void installFiscalCommands(SimRegister &reg)
{
    reg.addCommand(0xA4, [&reg](const QByteArray &params) {
        if (params.isEmpty())
            return SimRegister::error(SimError::BadLength);
        if (!reg.inMode({6}))
            return SimRegister::error(SimError::WrongMode);
        switch (quint8(params[0])) {
        case 0x30:
            return SimRegister::answer(fnStatus(reg));
        case 0x31:
            return SimRegister::answer(reg.state().fnNumber.toLatin1());
        case 0x32:
            return SimRegister::answer(fnValidity(reg.state()));
        case 0x33:
            return SimRegister::answer(fnVersion());
        default:
            return SimRegister::error(SimError::FnBadParameters);
        }
    });
}
