// Fiscal storage, factory number and registration.
#include "simbcd.h"
#include "simprint.h"
#include "simregister.h"
#include "simrnm.h"

namespace {

// fnVersion pads this to sixteen bytes, so it has to stay shorter than that.
const char FnVersion[] = "fn-1.1 v.2.31";
constexpr quint8 FnSerial = 1;
// A document the OFD has not confirmed for this many days raises the storage's OFD warning.
constexpr int OfdWaitDays = 30;
// Added to the storage warnings in fnStatus. Other warning bits come from SimState::fnWarnings.
constexpr quint8 WarningOfdTimeout = 0x08;

// The storage's exchange with the OFD: how many documents wait for the OFD's ticket, the number and time of
// the oldest of them (zeros when none waits).
QByteArray ofdExchangeStatus(const SimState &s)
{
    // Layout: LE32 waiting count, LE32 number of the oldest waiting document, then its year minus
    // 2000, month, day, hour and minute as plain bytes, 13 bytes in all. With nothing waiting,
    // both numbers and the five time bytes are zero.
    QByteArray d = SimLe::le32(quint32(s.unsentCount()));
    const SimDocument *oldest = s.oldestUnsent();
    d.append(SimLe::le32(oldest ? oldest->number : 0));
    const QDateTime at = oldest ? oldest->dateTime : QDateTime();
    if (at.isValid()) {
        d.append(char(at.date().year() - 2000));
        d.append(char(at.date().month()));
        d.append(char(at.date().day()));
        d.append(char(at.time().hour()));
        d.append(char(at.time().minute()));
    } else {
        d.append(QByteArray(5, '\0'));
    }
    return d;
}

// Answer to sub-code 0x30. It holds the phase, an open-document flag, a zero byte, the shift flag
// and the warnings. Then come the last document's time (or now when there is none), the FN number
// cut or NUL-padded to 16 bytes, and the last document number as LE32.
QByteArray fnStatus(const SimRegister &reg)
{
    const SimState &s = reg.state();
    QByteArray d;
    d.append(char(s.fnPhase));
    d.append(char(s.receipt.open ? 0x04 : 0x00)); // document open in the storage
    d.append(char(0x00));                         // no document data received
    d.append(char(s.shiftOpen ? 1 : 0));
    quint8 warnings = quint8(s.fnWarnings);
    const SimDocument *oldest = s.oldestUnsent();
    // The bit appears only past 30 days. An oldest waiting document 31 days old sets it, and one
    // 30 days old does not.
    if (oldest && oldest->dateTime.isValid() && oldest->dateTime.daysTo(reg.now()) > OfdWaitDays)
        warnings |= WarningOfdTimeout;
    d.append(char(warnings));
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

// The validity date as year minus 2000, month and day, then registrations left and registrations
// done, each one byte.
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

constexpr int DocRegistration = 0x01;
constexpr int DocArchiveClose = 0x10;
constexpr int DocReplaceFn = 0x12;
constexpr int DocChangeParameters = 0x13;

// The three document types that carry registration parameters. registrationDocument, 0xDC and
// everything built on them look only at these.
bool isRegistrationDocument(int type)
{
    return type == DocRegistration || type == DocReplaceFn || type == DocChangeParameters;
}

// The title printed on the tape. Unknown types get a generic fiscal document title.
QString documentTitle(int type)
{
    switch (type) {
    case DocRegistration:
        return QStringLiteral("ОТЧЕТ О РЕГИСТРАЦИИ");
    case 0x02:
        return QStringLiteral("ОТЧЕТ ОБ ОТКРЫТИИ СМЕНЫ");
    case 0x04:
        return QStringLiteral("КАССОВЫЙ ЧЕК");
    case 0x08:
        return QStringLiteral("ОТЧЕТ О ЗАКРЫТИИ СМЕНЫ");
    case DocArchiveClose:
        return QStringLiteral("ОТЧЕТ О ЗАКРЫТИИ ФИСКАЛЬНОГО НАКОПИТЕЛЯ");
    case DocReplaceFn:
        return QStringLiteral("ОТЧЕТ ОБ ИЗМЕНЕНИИ ПАРАМЕТРОВ РЕГИСТРАЦИИ (ЗАМЕНА ФН)");
    case DocChangeParameters:
        return QStringLiteral("ОТЧЕТ ОБ ИЗМЕНЕНИИ ПАРАМЕТРОВ РЕГИСТРАЦИИ");
    case 0x14:
        return QStringLiteral("КАССОВЫЙ ЧЕК КОРРЕКЦИИ");
    case 0x17:
        return QStringLiteral("ОТЧЕТ О ТЕКУЩЕМ СОСТОЯНИИ РАСЧЕТОВ");
    default:
        return QStringLiteral("ФИСКАЛЬНЫЙ ДОКУМЕНТ");
    }
}

// A linear search for the first document with that number. The pointer points into s.documents and
// stays valid only while that list is unchanged.
const SimDocument *findDocument(const SimState &s, quint32 number)
{
    for (const SimDocument &d : s.documents)
        if (d.number == number)
            return &d;
    return nullptr;
}

// The n-th registration (1 = the first); 0 gives the last one.
const SimDocument *registrationDocument(const SimState &s, quint32 n)
{
    // With three registrations, n=2 gives the second one and n=4 gives null.
    QList<const SimDocument *> all;
    for (const SimDocument &d : s.documents)
        if (isRegistrationDocument(d.type))
            all.append(&d);
    if (all.isEmpty())
        return nullptr;
    if (n == 0)
        return all.last();
    return n <= quint32(all.size()) ? all[int(n - 1)] : nullptr;
}

// The tape body of a stored document: each requisite's lines, then the factory number zero-padded
// to 8 digits (1234 gives 00001234). After that come the FN number, and the document number with
// its fiscal sign zero-padded to 10 digits.
QStringList documentLines(const SimRegister &reg, const SimDocument &d)
{
    QStringList lines;
    for (const SimTlv &tlv : d.requisites)
        lines << SimPrint::requisiteLines(tlv);
    lines << QStringLiteral("ЗН ККТ %1").arg(reg.state().factoryNumber, 8, 10, QLatin1Char('0'));
    lines << QStringLiteral("ФН %1").arg(reg.state().fnNumber);
    lines << QStringLiteral("ФД %1  ФП %2").arg(d.number).arg(d.fiscalSign, 10, 10, QLatin1Char('0'));
    return lines;
}

// prefix is put in front of the title, which marks reprints.
void printDocument(SimRegister &reg, const SimDocument &d, const QString &prefix = QString())
{
    reg.tape().print(prefix + documentTitle(d.type), d.dateTime, documentLines(reg, d));
}

// Cuts text down to size, or fills it up to size with fill.
QByteArray padded(const QByteArray &text, int size, char fill)
{
    QByteArray out = text.left(size);
    out.append(QByteArray(size - out.size(), fill));
    return out;
}

// What the storage tells about a registration: when, for whom, under which number, with which FD.
QByteArray registrationSummary(const SimDocument &d)
{
    // Requisites are mapped by tag. A tag that appears twice keeps its later value.
    QMap<quint16, QByteArray> tags;
    for (const SimTlv &tlv : d.requisites)
        tags.insert(tlv.first, tlv.second);
    QByteArray out;
    // 47 bytes in all: five time bytes, then the INN in 12 bytes and the registration number in 20
    // (both trimmed and space-padded). Next come one byte each of tags 1062 and 1057 (zero when
    // absent), then the document number and fiscal sign as LE32.
    out.append(char(d.dateTime.date().year() - 2000));
    out.append(char(d.dateTime.date().month()));
    out.append(char(d.dateTime.date().day()));
    out.append(char(d.dateTime.time().hour()));
    out.append(char(d.dateTime.time().minute()));
    out.append(padded(tags.value(1018).trimmed(), 12, ' '));
    out.append(padded(tags.value(1037).trimmed(), 20, ' '));
    out.append(tags.value(1062).left(1).leftJustified(1, '\0'));
    out.append(tags.value(1057).left(1).leftJustified(1, '\0'));
    out.append(SimLe::le32(d.number));
    out.append(SimLe::le32(d.fiscalSign));
    return out;
}

// A tag-length-value record. For example, tag 1018 with 10 bytes gives F2 03 0A 00 followed by the
// bytes.
QByteArray record(quint16 tag, const QByteArray &value)
{
    return SimLe::le16(tag) + SimLe::le16(quint16(value.size())) + value;
}

// 17 bytes: the version text NUL-padded to 16, then the serial byte.
QByteArray fnVersion()
{
    QByteArray d(FnVersion);
    d.append(QByteArray(16 - d.size(), '\0'));
    d.append(char(FnSerial));
    return d;
}

// Registration from the requisites written before it: checks, the report, and the storage's new phase.
SimReply activate(SimRegister &reg, const QByteArray &params)
{
    SimState &s = reg.state();
    if (!reg.inMode({6}))
        return SimRegister::error(SimError::WrongMode);
    // A nonzero first byte asks for a preview. Every check except the registrations-left one still
    // runs, and nothing is stored.
    const bool preview = quint8(params[0]) != 0;
    if (s.factoryNumber == 0)
        return SimRegister::error(SimError::NoFactoryNumber);
    if (s.fnPhase != 1 && s.fnPhase != 3)
        return SimRegister::error(SimError::FnBadState);
    if (s.shiftOpen)
        return SimRegister::error(SimError::ShiftOpen);
    const QMap<quint16, QByteArray> &req = s.pendingRequisites;
    // Tag 1002 equal to the single byte 1 marks autonomous mode, which removes the need for 1017
    // and 1046.
    const bool autonomous = req.value(1002) == QByteArray(1, char(1));
    // Every report of a registration says whether the register works in an automat (1001), and only one that
    // does names the automat (1036).
    const bool automat = req.value(1001) == QByteArray(1, char(1));
    QList<quint16> needed{1001, 1009, 1018, 1037, 1048, 1062, 1187};
    if (!autonomous)
        needed << 1017 << 1046;
    // 1036 is required when 1001 is the byte 1, and refused otherwise.
    if (automat)
        needed << 1036;
    else if (req.contains(1036))
        return SimRegister::error(SimError::FnBadParameters);
    // The reason of a re-registration and the reasons of a change belong to the report of a change only.
    if (s.fnPhase == 1 && (req.contains(1101) || req.contains(1205)))
        return SimRegister::error(SimError::FnBadParameters);
    if (s.fnPhase == 3)
        needed << 1101; // a change of registration names its reason
    // A tag counts as missing when it is absent or holds only whitespace.
    for (quint16 tag : needed)
        if (!req.contains(tag) || req.value(tag).trimmed().isEmpty())
            return SimRegister::error(SimError::MissingRequisites);
    // A change for any reason but a new FN says what changed (1205), and that is never nothing.
    if (s.fnPhase == 3 && quint8(req.value(1101).leftJustified(1, '\0')[0]) >= 2 &&
        (req.value(1205).size() != 4 || SimLe::u32(req.value(1205), 0) == 0))
        return SimRegister::error(SimError::MissingRequisites);
    // The INN checks come before the registration-number check, so a bad INN reports 0xA7 even
    // when the number is also bad.
    if (!SimRnm::innValid(req.value(1018)) || (!autonomous && !SimRnm::innValid(req.value(1017))))
        return SimRegister::error(0xA7);
    // The registration number must agree with the INN and factory number, as SimRnm::valid checks
    // it.
    if (!SimRnm::valid(req.value(1037), req.value(1018), s.factoryNumber))
        return SimRegister::error(0xA6);
    // A preview still works when no registrations are left.
    if (!preview && s.registrationsLeft <= 0)
        return SimRegister::error(SimError::FnBadState);

    QList<SimTlv> requisites;
    // QMap iterates in ascending tag order, so the stored requisites come out sorted by tag.
    for (auto it = req.cbegin(); it != req.cend(); ++it)
        requisites.append(SimTlv(it.key(), it.value()));
    int type = DocRegistration;
    // In phase 3, a reason starting with byte 1 gives the replace-FN report, and any other reason
    // gives the change-of-parameters report.
    if (s.fnPhase == 3)
        type = req.value(1101).startsWith(char(1)) ? DocReplaceFn : DocChangeParameters;

    // Prints a draft with a non-fiscal line in place of the fiscal numbers. No document, counter
    // or phase changes.
    if (preview) {
        SimDocument draft;
        draft.type = type;
        draft.dateTime = reg.now();
        draft.requisites = requisites;
        QStringList lines;
        for (const SimTlv &tlv : requisites)
            lines << SimPrint::requisiteLines(tlv);
        lines << QStringLiteral("ЗН ККТ %1").arg(s.factoryNumber, 8, 10, QLatin1Char('0'));
        lines << QStringLiteral("ФН %1").arg(s.fnNumber);
        lines << QStringLiteral("НЕ ФИСКАЛЬНЫЙ ДОКУМЕНТ");
        reg.tape().print(QStringLiteral("ПРЕДВАРИТЕЛЬНЫЙ ") + documentTitle(type), draft.dateTime, lines);
        return SimRegister::done();
    }

    // Stores the document and keeps its requisites as the registered set that 0xE9 reads. It also
    // clears the pending set and moves the storage to phase 3, so the next registration is a
    // change.
    const quint32 number = reg.addDocument(type, requisites);
    s.registeredRequisites = req;
    s.pendingRequisites.clear();
    s.lastRegistrationNumber = number;
    s.fnPhase = 3;
    --s.registrationsLeft;
    ++s.registrationsDone;
    // Prints the last entry of documents as the new report.
    printDocument(reg, s.documents.last());
    return SimRegister::done();
}

// Handles the 0xA4 sub-codes beyond the status reads, where data is what follows the sub-code.
// Unknown sub-codes fail with FnBadParameters.
SimReply fnReport(SimRegister &reg, quint8 sub, const QByteArray &data)
{
    SimState &s = reg.state();
    switch (sub) {
    case 0x41: { // ticket of the OFD for one document
        if (data.size() != 4)
            return SimRegister::error(SimError::BadLength);
        // Reads a LE32 document number. The printout says whether that document's ticket has
        // arrived.
        const SimDocument *d = findDocument(s, SimLe::u32(data, 0));
        if (!d)
            return SimRegister::error(SimError::FnNoData);
        reg.tape().print(QStringLiteral("КВИТАНЦИЯ О ПОЛУЧЕНИИ ФД ОФД"), reg.now(),
                         {QStringLiteral("ФД %1").arg(d->number), d->ticketReceived
                                                                      ? QStringLiteral("Квитанция получена")
                                                                      : QStringLiteral("Квитанция не получена")});
        return SimRegister::done();
    }
    case 0x42: { // documents without a ticket
        if (!data.isEmpty())
            return SimRegister::error(SimError::BadLength);
        // Prints the count and also returns it as LE32.
        const quint32 count = quint32(s.unsentCount());
        reg.tape().print(QStringLiteral("ОТЧЕТ О КОЛИЧЕСТВЕ ФД БЕЗ КВИТАНЦИИ"), reg.now(),
                         {QStringLiteral("Непереданных ФД: %1").arg(count)});
        return SimRegister::answer(SimLe::le32(count));
    }
    case 0x43: { // a registration: the last one, or the n-th when a number is given
        if (!data.isEmpty() && data.size() != 4)
            return SimRegister::error(SimError::BadLength);
        // Four bytes select the n-th registration and print a copy of it. No data selects the last
        // one, which is returned without printing.
        const quint32 n = data.size() == 4 ? SimLe::u32(data, 0) : 0;
        const SimDocument *d = registrationDocument(s, n);
        if (!d)
            return SimRegister::error(SimError::FnNoData);
        if (n != 0)
            printDocument(reg, *d, QStringLiteral("КОПИЯ. "));
        return SimRegister::answer(registrationSummary(*d));
    }
    case 0x44: { // one parameter of a registration: tag, or registration number and tag
        quint32 n = 0;
        quint16 tag = 0;
        // Three bytes mean a one-byte registration number followed by a LE16 tag. Two bytes mean a
        // tag of the last registration. The first requisite with that tag is printed and returned
        // as a record.
        if (data.size() == 3) {
            n = quint8(data[0]);
            tag = SimLe::u16(data, 1);
        } else if (data.size() == 2) {
            tag = SimLe::u16(data, 0);
        } else {
            return SimRegister::error(SimError::BadLength);
        }
        const SimDocument *d = registrationDocument(s, n);
        if (!d)
            return SimRegister::error(SimError::FnNoData);
        for (const SimTlv &tlv : d->requisites)
            if (tlv.first == tag) {
                reg.tape().print(QStringLiteral("ОТЧЕТ О ПАРАМЕТРЕ ФИСКАЛИЗАЦИИ"), reg.now(),
                                 QStringList{QStringLiteral("ФД %1").arg(d->number)} + SimPrint::requisiteLines(tlv));
                return SimRegister::answer(record(tlv.first, tlv.second));
            }
        return SimRegister::error(SimError::FnNoData);
    }
    default:
        return SimRegister::error(SimError::FnBadParameters);
    }
}

} // namespace

// Every handler captures reg by reference, so reg must outlive the commands.
void installFiscalCommands(SimRegister &reg)
{
    // FN reads: the sub-code, then what that read takes (the status reads take nothing).
    reg.addCommand(0xA4, SimLength::between(1, 5), [&reg](const QByteArray &params) {
        if (!reg.inMode({6}))
            return SimRegister::error(SimError::WrongMode);
        const quint8 sub = quint8(params[0]);
        // The status reads 0x30 to 0x34 take nothing after the sub-code. Other sub-codes pass up
        // to four bytes to fnReport.
        if (sub >= 0x30 && sub <= 0x34 && params.size() != 1)
            return SimRegister::error(SimError::BadLength);
        switch (sub) {
        case 0x30:
            return SimRegister::answer(fnStatus(reg));
        case 0x31:
            return SimRegister::answer(reg.state().fnNumber.toLatin1());
        case 0x32:
            return SimRegister::answer(fnValidity(reg.state()));
        case 0x33:
            return SimRegister::answer(fnVersion());
        case 0x34:
            return SimRegister::answer(ofdExchangeStatus(reg.state()));
        default:
            return fnReport(reg, quint8(params[0]), params.mid(1));
        }
    });

    // Factory number: once, in its own mode; packed BCD of at least two bytes (a 32-bit number fits five).
    reg.addCommand(0x61, SimLength::between(2, 5), [&reg](const QByteArray &params) {
        // Allowed only in mode 5, and only while no factory number is set.
        if (!reg.inMode({5}))
            return SimRegister::error(SimError::WrongMode);
        if (reg.state().factoryNumber != 0)
            return SimRegister::error(SimError::FactoryNumberSet);
        if (!SimBcd::valid(params))
            return SimRegister::error(SimError::BadFormat);
        const quint64 number = SimBcd::decode(params);
        // Five BCD bytes can hold ten digits, so values above eight digits are refused here, as is
        // zero.
        if (number == 0 || number > 99999999ULL)
            return SimRegister::error(SimError::BadFactoryNumber);
        reg.state().factoryNumber = quint32(number);
        return SimRegister::done();
    });

    reg.addCommand(0xA6, SimLength::exactly(1), [&reg](const QByteArray &params) { return activate(reg, params); });

    // Reading one requisite of the last registration: 0x55, 0x00, 0x01, then the record.
    // The tag (LE16) and a zero byte.
    reg.addCommand(0xE9, SimLength::exactly(3), [&reg](const QByteArray &params) {
        if (!reg.inMode({6}))
            return SimRegister::error(SimError::WrongMode);
        // Needs a completed registration. A tag missing from the registered requisites comes back
        // as a record of length zero.
        if (reg.state().registeredRequisites.isEmpty())
            return SimRegister::error(SimError::FnNoData);
        // The third parameter byte is not read.
        const quint16 tag = SimLe::u16(params, 0);
        return SimRegister::answer(QByteArray(1, char(0x01)) +
                                   record(tag, reg.state().registeredRequisites.value(tag)));
    });

    // Prepares the report of a registration (0: the last one) for the requisite reads.
    reg.addCommand(0xDC, SimLength::exactly(4), [&reg](const QByteArray &params) {
        if (!reg.inMode({6}))
            return SimRegister::error(SimError::WrongMode);
        // The four bytes are read big-endian here, so 00 00 00 05 means document 5.
        const quint32 number = quint32(quint8(params[0])) << 24 | quint32(quint8(params[1])) << 16 |
                               quint32(quint8(params[2])) << 8 | quint32(quint8(params[3]));
        const SimDocument *d = number == 0 ? registrationDocument(reg.state(), 0) : findDocument(reg.state(), number);
        // Only checks that the document exists and is a registration. Nothing is stored for later
        // reads.
        if (!d || !isRegistrationDocument(d->type))
            return SimRegister::error(SimError::FnNoData);
        return SimRegister::done();
    });

    reg.addCommand(0xA8, SimLength::exactly(0), [&reg](const QByteArray &) {
        if (!reg.inMode({6}))
            return SimRegister::error(SimError::WrongMode);
        // Prints a copy of the last registration. NotFiscalised is reported when there has been
        // none.
        const SimDocument *d = registrationDocument(reg.state(), 0);
        if (!d)
            return SimRegister::error(SimError::NotFiscalised);
        printDocument(reg, *d, QStringLiteral("КОПИЯ. "));
        return SimRegister::done();
    });

    reg.addCommand(0xA7, SimLength::exactly(0), [&reg](const QByteArray &) {
        SimState &s = reg.state();
        // Checks run in the order mode, open receipt, open shift, then phase. Any phase but 3
        // fails with 0x21.
        if (!reg.inMode({6}))
            return SimRegister::error(SimError::WrongMode);
        if (s.receipt.open)
            return SimRegister::error(SimError::ReceiptOpen);
        if (s.shiftOpen)
            return SimRegister::error(SimError::ShiftOpen);
        if (s.fnPhase != 3)
            return SimRegister::error(0x21);
        reg.addDocument(DocArchiveClose);
        // Phase 7 makes activate refuse any further registration with FnBadState.
        s.fnPhase = 7;
        printDocument(reg, s.documents.last());
        return SimRegister::done();
    });

    // Printing a fiscal document by number (0xAB), and the same with its requisites returned (0xB6).
    // The number is packed BCD of at least two bytes; a 32-bit document number fits five.
    auto byNumber = [&reg](const QByteArray &params, bool tlv) {
        // Shared by 0xAB and 0xB6, which each hold a copy of it; both copies refer to the same
        // reg.
        if (!reg.inMode({6}))
            return SimRegister::error(SimError::WrongMode);
        if (!SimBcd::valid(params))
            return SimRegister::error(SimError::BadFormat);
        const SimDocument *d = findDocument(reg.state(), quint32(SimBcd::decode(params)));
        if (!d)
            return SimRegister::error(SimError::FnNoData);
        printDocument(reg, *d, QStringLiteral("КОПИЯ. "));
        if (!tlv)
            return SimRegister::done();
        QByteArray data;
        // The answer is the document type byte followed by each requisite as a record, in stored
        // order.
        data.append(char(d->type));
        for (const SimTlv &t : d->requisites)
            data.append(record(t.first, t.second));
        return SimRegister::answer(data);
    };
    reg.addCommand(0xAB, SimLength::between(2, 5), [byNumber](const QByteArray &p) { return byNumber(p, false); });
    reg.addCommand(0xB6, SimLength::between(2, 5), [byNumber](const QByteArray &p) { return byNumber(p, true); });
}
