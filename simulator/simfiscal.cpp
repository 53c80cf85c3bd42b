// Fiscal storage, factory number and registration.
#include "simbcd.h"
#include "simprint.h"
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

constexpr int DocRegistration = 0x01;
constexpr int DocArchiveClose = 0x10;
constexpr int DocReplaceFn = 0x12;
constexpr int DocChangeParameters = 0x13;

bool isRegistrationDocument(int type)
{
    return type == DocRegistration || type == DocReplaceFn || type == DocChangeParameters;
}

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

void printDocument(SimRegister &reg, const SimDocument &d, const QString &prefix = QString())
{
    reg.tape().print(prefix + documentTitle(d.type), d.dateTime, documentLines(reg, d));
}

QByteArray padded(const QByteArray &text, int size, char fill)
{
    QByteArray out = text.left(size);
    out.append(QByteArray(size - out.size(), fill));
    return out;
}

// What the storage tells about a registration: when, for whom, under which number, with which FD.
QByteArray registrationSummary(const SimDocument &d)
{
    QMap<quint16, QByteArray> tags;
    for (const SimTlv &tlv : d.requisites)
        tags.insert(tlv.first, tlv.second);
    QByteArray out;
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

QByteArray record(quint16 tag, const QByteArray &value)
{
    return SimLe::le16(tag) + SimLe::le16(quint16(value.size())) + value;
}

bool innValid(const QByteArray &text)
{
    const QByteArray inn = text.trimmed();
    auto digit = [&inn](int i) {
        return inn[i] - '0';
    };
    for (char c : inn)
        if (c < '0' || c > '9')
            return false;
    auto check = [&](const QVector<int> &weights) {
        int sum = 0;
        for (int i = 0; i < weights.size(); ++i)
            sum += weights[i] * digit(i);
        return sum % 11 % 10;
    };
    if (inn.size() == 10)
        return check({2, 4, 10, 3, 5, 9, 4, 6, 8}) == digit(9);
    if (inn.size() == 12)
        return check({7, 2, 4, 10, 3, 5, 9, 4, 6, 8}) == digit(10) &&
               check({3, 7, 2, 4, 10, 3, 5, 9, 4, 6, 8}) == digit(11);
    return false;
}

quint16 crc16(const QByteArray &bytes)
{
    quint16 crc = 0xFFFF;
    for (char c : bytes) {
        crc ^= quint16(quint8(c)) << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    return crc;
}

// The registration number carries a check part over itself, the user's INN and the factory number.
bool registrationNumberValid(const QByteArray &number, const QByteArray &userInn, quint32 factoryNumber)
{
    QByteArray r = number.trimmed();
    if (r.isEmpty() || r.size() > 16)
        return false;
    r = r.rightJustified(16, '0');
    for (char c : r)
        if (c < '0' || c > '9')
            return false;
    const QByteArray inn = userInn.trimmed();
    const QByteArray checked = r.left(10) + (inn.size() == 10 ? QByteArray("00") + inn : inn) +
                               QByteArray::number(factoryNumber).rightJustified(20, '0');
    if (checked.size() != 42)
        return false;
    return crc16(checked) == quint16(r.mid(10).toULongLong() % 65536);
}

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
    if (params.isEmpty())
        return SimRegister::error(SimError::BadLength);
    const bool preview = quint8(params[0]) != 0;
    if (s.factoryNumber == 0)
        return SimRegister::error(SimError::NoFactoryNumber);
    if (s.fnPhase != 1 && s.fnPhase != 3)
        return SimRegister::error(SimError::FnBadState);
    if (s.shiftOpen)
        return SimRegister::error(SimError::ShiftOpen);
    const QMap<quint16, QByteArray> &req = s.pendingRequisites;
    const bool autonomous = req.value(1002) == QByteArray(1, char(1));
    QList<quint16> needed{1009, 1018, 1037, 1048, 1062, 1187};
    if (!autonomous)
        needed << 1017 << 1046;
    if (s.fnPhase == 3)
        needed << 1101; // a change of registration names its reason
    for (quint16 tag : needed)
        if (!req.contains(tag) || req.value(tag).trimmed().isEmpty())
            return SimRegister::error(SimError::MissingRequisites);
    if (!innValid(req.value(1018)) || (!autonomous && !innValid(req.value(1017))))
        return SimRegister::error(0xA7);
    if (!registrationNumberValid(req.value(1037), req.value(1018), s.factoryNumber))
        return SimRegister::error(0xA6);
    if (!preview && s.registrationsLeft <= 0)
        return SimRegister::error(SimError::FnBadState);

    QList<SimTlv> requisites;
    for (auto it = req.cbegin(); it != req.cend(); ++it)
        requisites.append(SimTlv(it.key(), it.value()));
    int type = DocRegistration;
    if (s.fnPhase == 3)
        type = req.value(1101).startsWith(char(1)) ? DocReplaceFn : DocChangeParameters;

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

    const quint32 number = reg.addDocument(type, requisites);
    s.registeredRequisites = req;
    s.pendingRequisites.clear();
    s.lastRegistrationNumber = number;
    s.fnPhase = 3;
    --s.registrationsLeft;
    ++s.registrationsDone;
    printDocument(reg, s.documents.last());
    return SimRegister::done();
}

SimReply fnReport(SimRegister &reg, quint8 sub, const QByteArray &data)
{
    SimState &s = reg.state();
    switch (sub) {
    case 0x41: { // ticket of the OFD for one document
        if (data.size() < 4)
            return SimRegister::error(SimError::BadLength);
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
        quint32 count = 0;
        for (const SimDocument &d : s.documents)
            if (!d.ticketReceived)
                ++count;
        reg.tape().print(QStringLiteral("ОТЧЕТ О КОЛИЧЕСТВЕ ФД БЕЗ КВИТАНЦИИ"), reg.now(),
                         {QStringLiteral("Непереданных ФД: %1").arg(count)});
        return SimRegister::answer(SimLe::le32(count));
    }
    case 0x43: { // a registration: the last one, or the n-th when a number is given
        const quint32 n = data.size() >= 4 ? SimLe::u32(data, 0) : 0;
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
        if (data.size() >= 3) {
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
            return fnReport(reg, quint8(params[0]), params.mid(1));
        }
    });

    // Factory number: once, in its own mode.
    reg.addCommand(0x61, [&reg](const QByteArray &params) {
        if (!reg.inMode({5}))
            return SimRegister::error(SimError::WrongMode);
        if (reg.state().factoryNumber != 0)
            return SimRegister::error(SimError::FactoryNumberSet);
        int digit = 0;
        for (char c : params)
            if (!SimBcd::decodeByte(quint8(c), digit))
                return SimRegister::error(SimError::BadFormat);
        const quint64 number = SimBcd::decode(params);
        if (params.isEmpty() || number == 0 || number > 99999999ULL)
            return SimRegister::error(SimError::BadFactoryNumber);
        reg.state().factoryNumber = quint32(number);
        return SimRegister::done();
    });

    reg.addCommand(0xA6, [&reg](const QByteArray &params) { return activate(reg, params); });

    // Reading one requisite of the last registration: 0x55, 0x00, 0x01, then the record.
    reg.addCommand(0xE9, [&reg](const QByteArray &params) {
        if (!reg.inMode({6}))
            return SimRegister::error(SimError::WrongMode);
        if (params.size() < 2)
            return SimRegister::error(SimError::BadLength);
        if (reg.state().registeredRequisites.isEmpty())
            return SimRegister::error(SimError::FnNoData);
        const quint16 tag = SimLe::u16(params, 0);
        return SimRegister::answer(QByteArray(1, char(0x01)) +
                                   record(tag, reg.state().registeredRequisites.value(tag)));
    });

    // Prepares the report of a registration (0: the last one) for the requisite reads.
    reg.addCommand(0xDC, [&reg](const QByteArray &params) {
        if (!reg.inMode({6}))
            return SimRegister::error(SimError::WrongMode);
        if (params.size() < 4)
            return SimRegister::error(SimError::BadLength);
        const quint32 number = quint32(quint8(params[0])) << 24 | quint32(quint8(params[1])) << 16 |
                               quint32(quint8(params[2])) << 8 | quint32(quint8(params[3]));
        const SimDocument *d = number == 0 ? registrationDocument(reg.state(), 0) : findDocument(reg.state(), number);
        if (!d || !isRegistrationDocument(d->type))
            return SimRegister::error(SimError::FnNoData);
        return SimRegister::done();
    });

    reg.addCommand(0xA8, [&reg](const QByteArray &) {
        if (!reg.inMode({6}))
            return SimRegister::error(SimError::WrongMode);
        const SimDocument *d = registrationDocument(reg.state(), 0);
        if (!d)
            return SimRegister::error(SimError::NotFiscalised);
        printDocument(reg, *d, QStringLiteral("КОПИЯ. "));
        return SimRegister::done();
    });

    reg.addCommand(0xA7, [&reg](const QByteArray &) {
        SimState &s = reg.state();
        if (!reg.inMode({6}))
            return SimRegister::error(SimError::WrongMode);
        if (s.receipt.open)
            return SimRegister::error(SimError::ReceiptOpen);
        if (s.shiftOpen)
            return SimRegister::error(SimError::ShiftOpen);
        if (s.fnPhase != 3)
            return SimRegister::error(0x21);
        reg.addDocument(DocArchiveClose);
        s.fnPhase = 7;
        printDocument(reg, s.documents.last());
        return SimRegister::done();
    });

    // Printing a fiscal document by number (0xAB), and the same with its requisites returned (0xB6).
    auto byNumber = [&reg](const QByteArray &params, bool tlv) {
        if (!reg.inMode({6}))
            return SimRegister::error(SimError::WrongMode);
        int digit = 0;
        for (char c : params)
            if (!SimBcd::decodeByte(quint8(c), digit))
                return SimRegister::error(SimError::BadFormat);
        const SimDocument *d = findDocument(reg.state(), quint32(SimBcd::decode(params)));
        if (params.isEmpty() || !d)
            return SimRegister::error(SimError::FnNoData);
        printDocument(reg, *d, QStringLiteral("КОПИЯ. "));
        if (!tlv)
            return SimRegister::done();
        QByteArray data;
        data.append(char(d->type));
        for (const SimTlv &t : d->requisites)
            data.append(record(t.first, t.second));
        return SimRegister::answer(data);
    };
    reg.addCommand(0xAB, [byNumber](const QByteArray &p) { return byNumber(p, false); });
    reg.addCommand(0xB6, [byNumber](const QByteArray &p) { return byNumber(p, true); });
}
