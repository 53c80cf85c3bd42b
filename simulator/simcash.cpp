// Shift, receipts, cash and reports.
#include "simbcd.h"
#include "simprint.h"
#include "simregister.h"
#include "simtags.h"

namespace {

// Fourteen decimal nines, two digits per BCD byte. Every running sum is checked against this
// before it grows.
constexpr qint64 MaxAmount = 99999999999999LL; // 7 BCD bytes of kopecks
constexpr int ShiftHours = 24;
// Position: flags, name 64, price 6, quantity 5, discount form, discount kind, discount 6, tax number, section,
// barcode 16, a closing zero byte.
constexpr int PositionSize = 103;
// Five BCD bytes, which is ten digits of kopecks.
constexpr int AmountSize = 5; // every sum but a position's price and discount
constexpr int MaxCommentSize = 255;
constexpr int MaxRequisiteSize = 255;
// Document types passed to addDocument. DocCorrection is used for kinds 7 and 9, and DocSettlement
// for report type 9.
constexpr int DocShiftOpen = 0x02;
constexpr int DocReceipt = 0x04;
constexpr int DocShiftClose = 0x08;
constexpr int DocCorrection = 0x14;
constexpr int DocSettlement = 0x17;
// Payment type 1. Only cash may exceed what is due, and only cash gives change.
constexpr int PayCash = 1;
// A sale, return or purchase receipt without a position takes no payment and does not close.
constexpr quint8 NoPositions = 0xAF;
// Payments other than cash above what remains to pay.
constexpr quint8 NonCashAboveTotal = 0x71;

bool knownKind(int kind)
{
    // Kinds 1, 2, 4 and 5 are ordinary receipts and 7 and 9 are corrections, going by kindTitle.
    return kind == 1 || kind == 2 || kind == 4 || kind == 5 || kind == 7 || kind == 9;
}

// Receipts that carry the goods or services they settle as positions; a correction receipt gets its one position
// from the correction itself.
bool needsPositions(int kind)
{
    return kind == 1 || kind == 2 || kind == 4 || kind == 5;
}

bool hasLivePosition(const SimReceipt &r)
{
    for (const SimPosition &p : r.positions)
        if (!p.cancelled)
            return true;
    return false;
}

// Receipts that bring money into the drawer; the others pay it out.
bool incoming(int kind)
{
    // Kinds 2, 4 and 9 take money out of the drawer when closeReceipt runs.
    return kind == 1 || kind == 5 || kind == 7;
}

QString kindTitle(int kind)
{
    switch (kind) {
    case 1:
        return QStringLiteral("КАССОВЫЙ ЧЕК. ПРИХОД");
    case 2:
        return QStringLiteral("КАССОВЫЙ ЧЕК. ВОЗВРАТ ПРИХОДА");
    case 4:
        return QStringLiteral("КАССОВЫЙ ЧЕК. РАСХОД");
    case 5:
        return QStringLiteral("КАССОВЫЙ ЧЕК. ВОЗВРАТ РАСХОДА");
    case 7:
        return QStringLiteral("КАССОВЫЙ ЧЕК КОРРЕКЦИИ. ПРИХОД");
    default:
        // Because openReceipt admits only knownKind kinds, only kind 9 reaches this case.
        return QStringLiteral("КАССОВЫЙ ЧЕК КОРРЕКЦИИ. РАСХОД");
    }
}

QString payName(int type)
{
    switch (type) {
    case 1:
        return QStringLiteral("НАЛИЧНЫМИ");
    case 2:
        return QStringLiteral("БЕЗНАЛИЧНЫМИ");
    case 3:
        return QStringLiteral("ПРЕДОПЛАТА (АВАНС)");
    case 4:
        return QStringLiteral("ПОСТОПЛАТА (КРЕДИТ)");
    default:
        // payment and closeReceipt admit types 1 to 5 only, so this case is type 5.
        return QStringLiteral("ВСТРЕЧНОЕ ПРЕДОСТАВЛЕНИЕ");
    }
}

// An amount at its declared width; false when a nibble is not a decimal digit.
bool bcdAmount(const QByteArray &bytes, qint64 &value)
{
    if (!SimBcd::valid(bytes))
        return false;
    value = qint64(SimBcd::decode(bytes));
    return true;
}

QStringList footer(const SimRegister &reg, quint32 document)
{
    const SimState &s = reg.state();
    QStringList lines;
    // The factory number is padded to 8 digits with zeros. When document is 0, no fiscal document
    // was made and the ФД/ФП line is left out.
    lines << QStringLiteral("ЗН ККТ %1").arg(s.factoryNumber, 8, 10, QLatin1Char('0'));
    lines << QStringLiteral("ФН %1").arg(s.fnNumber);
    if (document) {
        // This reads the last stored document, so footer must run right after the addDocument call
        // that returned `document`.
        const SimDocument &doc = s.documents.last();
        lines << QStringLiteral("ФД %1  ФП %2").arg(document).arg(doc.fiscalSign, 10, 10, QLatin1Char('0'));
    }
    return lines;
}

QStringList shiftTotalsLines(const SimState &s)
{
    return {QStringLiteral("Приход за смену: %1").arg(SimTape::money(s.shiftSales)),
            QStringLiteral("Расход за смену: %1").arg(SimTape::money(s.shiftPurchases)),
            QStringLiteral("Внесено: %1").arg(SimTape::money(s.shiftCashIn)),
            QStringLiteral("Выплачено: %1").arg(SimTape::money(s.shiftCashOut)),
            QStringLiteral("Наличных в кассе: %1").arg(SimTape::money(s.cash)),
            QStringLiteral("Чеков за смену: %1").arg(s.receiptNumber)};
}

// Common checks for operations on a working shift. 0 when the operation may go on.
quint8 shiftWork(const SimRegister &reg)
{
    const SimState &s = reg.state();
    if (!reg.inMode({1}))
        return SimError::WrongMode;
    if (!s.fiscalised())
        return SimError::NotFiscalised;
    if (!s.shiftOpen)
        return SimError::WrongMode;
    // An invalid open time skips the limit. For example, a shift opened at 10:00 has passed the
    // limit at 10:00:01 the next day, because 86401 > 86400 seconds.
    if (s.shiftOpenedAt.isValid() && s.shiftOpenedAt.secsTo(reg.now()) > ShiftHours * 3600)
        return SimError::ShiftOver24h;
    return 0;
}

SimReply openShift(SimRegister &reg, const QByteArray &params)
{
    SimState &s = reg.state();
    if (!reg.inMode({1}))
        return SimRegister::error(SimError::WrongMode);
    if (!s.fiscalised())
        return SimRegister::error(SimError::NotFiscalised);
    if (s.shiftOpen)
        return SimRegister::error(SimError::ShiftOpen);
    // params[0] is the flags byte and the comment starts at params[1]. The check runs before any
    // state changes, so a refused open leaves the shift as it was.
    if (SimText::hasControlCode(params.mid(1)))
        return SimRegister::error(SimError::BadFormat);
    s.shiftOpen = true;
    // Shift numbering carries on. The receipt counter and shift totals reset, while cash and
    // grandTotal carry over.
    ++s.shiftNumber;
    s.shiftOpenedAt = reg.now();
    s.receiptNumber = 0;
    s.shiftSales = s.shiftPurchases = s.shiftCashIn = s.shiftCashOut = 0;
    const QString comment = SimText::fromCp866(SimText::untilZero(params.mid(1)));
    const quint32 doc = reg.addDocument(DocShiftOpen, {SimTlv(1038, SimLe::le32(quint32(s.shiftNumber)))});
    QStringList lines{QStringLiteral("Смена %1").arg(s.shiftNumber)};
    if (!comment.isEmpty())
        lines << comment;
    reg.tape().print(QStringLiteral("ОТЧЕТ ОБ ОТКРЫТИИ СМЕНЫ"), reg.now(), lines + footer(reg, doc));
    return SimRegister::done();
}

SimReply closeShift(SimRegister &reg)
{
    SimState &s = reg.state();
    // A shift is closed in mode 3 but opened in mode 1. Its totals are printed here and reset only
    // by the next openShift.
    if (!reg.inMode({3}))
        return SimRegister::error(SimError::WrongMode);
    if (s.receipt.open)
        return SimRegister::error(SimError::ReceiptOpen);
    if (!s.shiftOpen)
        return SimRegister::error(0x8F); // nothing to clear
    s.shiftOpen = false;
    const quint32 doc = reg.addDocument(DocShiftClose, {SimTlv(1038, SimLe::le32(quint32(s.shiftNumber)))});
    QStringList lines{QStringLiteral("Смена %1").arg(s.shiftNumber)};
    lines << shiftTotalsLines(s);
    reg.tape().print(QStringLiteral("ОТЧЕТ О ЗАКРЫТИИ СМЕНЫ (Z-ОТЧЕТ)"), reg.now(), lines + footer(reg, doc));
    return SimRegister::done();
}

SimReply openReceipt(SimRegister &reg, const QByteArray &params)
{
    if (const quint8 code = shiftWork(reg))
        return SimRegister::error(code);
    SimState &s = reg.state();
    if (s.receipt.open)
        return SimRegister::error(SimError::ReceiptOpen);
    // params[0] is the flags byte and params[1] is the receipt kind; the registered length of 2
    // covers both.
    const int kind = quint8(params[1]);
    if (!knownKind(kind))
        return SimRegister::error(SimError::BadReceiptKind);
    // A fresh SimReceipt drops any positions, payments and requisites left from before.
    s.receipt = SimReceipt();
    s.receipt.open = true;
    s.receipt.kind = kind;
    return SimRegister::done();
}

SimReply position(SimRegister &reg, const QByteArray &params, bool cancel)
{
    SimState &s = reg.state();
    if (!reg.inMode({1}))
        return SimRegister::error(SimError::WrongMode);
    if (!s.receipt.open)
        return SimRegister::error(SimError::ReceiptClosed);
    SimPosition p;
    // A control code in the name or the barcode would be cut or land on the receipt: neither is taken.
    if (SimText::hasControlCode(params.mid(1, 64)) || SimText::hasControlCode(params.mid(86, 16)))
        return SimRegister::error(SimError::BadFormat);
    p.name = SimText::untilZero(params.mid(1, 64));
    qint64 discount = 0;
    if (!bcdAmount(params.mid(65, 6), p.price) || !bcdAmount(params.mid(71, 5), p.quantity) ||
        !bcdAmount(params.mid(78, 6), discount))
        return SimRegister::error(SimError::BadFormat);
    // Any form byte other than 0 is taken as an amount.
    const int discountForm = quint8(params[76]); // 1 amount, 0 percent
    const bool markup = quint8(params[77]) == 1;
    p.taxNumber = quint8(params[84]);
    p.section = quint8(params[85]);
    // These checks run for a cancellation too, before a matching position is looked for.
    if (p.quantity <= 0)
        return SimRegister::error(0x0A);
    if (p.section > 16)
        return SimRegister::error(0x7D);
    // Dividing by 1000 treats quantity as having three decimals, rounded half up. For example,
    // price 12345 and quantity 2500 give (30862500 + 500) / 1000 = 30863 kopecks.
    const qint64 gross = (p.price * p.quantity + 500) / 1000;
    if (discountForm == 0)
        discount = (gross * discount + 5000) / 10000;
    if (!markup && discount > gross)
        return SimRegister::error(SimError::BadDiscount);
    p.total = markup ? gross + discount : gross - discount;
    if (s.receipt.total() + p.total > MaxAmount)
        return SimRegister::error(0x81);

    if (cancel) {
        // Cancelling marks the newest live position with the same name, price and quantity;
        // discount, tax and section are not compared. It is kept and marked rather than removed,
        // so closeReceipt prints it with СТОРНО. If nothing matches, the code is 0x43.
        for (int i = s.receipt.positions.size() - 1; i >= 0; --i) {
            SimPosition &old = s.receipt.positions[i];
            if (!old.cancelled && old.name == p.name && old.price == p.price && old.quantity == p.quantity) {
                old.cancelled = true;
                return SimRegister::done();
            }
        }
        return SimRegister::error(0x43);
    }
    s.receipt.positions.append(p);
    return SimRegister::done();
}

SimReply payment(SimRegister &reg, const QByteArray &params)
{
    SimState &s = reg.state();
    if (!reg.inMode({1}))
        return SimRegister::error(SimError::WrongMode);
    if (!s.receipt.open)
        return SimRegister::error(SimError::ReceiptClosed);
    int type = 0;
    qint64 sum = 0;
    // The type is one BCD byte, so 0x01 gives 1 and 0x10 gives 10, which is then refused; the sum
    // is read from bytes 2 to 6.
    if (!SimBcd::decodeByte(quint8(params[1]), type) || !bcdAmount(params.mid(2, AmountSize), sum))
        return SimRegister::error(SimError::BadFormat);
    if (type < 1 || type > 5)
        return SimRegister::error(SimError::BadPaymentType);
    if (sum <= 0)
        return SimRegister::error(0x08);
    if (needsPositions(s.receipt.kind) && !hasLivePosition(s.receipt))
        return SimRegister::error(NoPositions);
    // Non-cash payments are capped at what is still due, while cash is not. With total 10000 and
    // 6000 paid, a card may take at most 4000.
    if (type != PayCash && sum > qMax<qint64>(0, s.receipt.total() - s.receipt.paid()))
        return SimRegister::error(NonCashAboveTotal);
    if (s.receipt.paid() + sum > MaxAmount)
        return SimRegister::error(0x75);
    s.receipt.payments[type] += sum;
    // Payments only add up per type, nothing else changes, and the receipt stays open.
    s.subState = 4; // taking payments
    return SimRegister::done();
}

// The registered tax systems (tag 1062) must cover the one the receipt names (tag 1055).
bool taxSystemAllowed(const SimState &s)
{
    const QByteArray registered = s.registeredRequisites.value(1062);
    // A registration with no 1062, or one that is not one byte, sets no limit. Only the first
    // one-byte 1055 is compared, as a bitmask: registered 0x05 against receipt 0x02 gives 0 and is
    // refused.
    if (registered.size() != 1)
        return true;
    for (const SimTlv &tlv : s.receipt.requisites)
        if (tlv.first == 1055 && tlv.second.size() == 1)
            return (quint8(tlv.second[0]) & quint8(registered[0])) != 0;
    return true;
}

// The registered agent kinds (tag 1057, none when it is absent) must cover every position's (tag 1222).
bool agentKindsAllowed(const SimState &s)
{
    const QByteArray registered = s.registeredRequisites.value(1057);
    // When 1057 is absent the mask is 0, so any 1222 value with a bit set is refused. Cancelled
    // positions are skipped.
    const quint8 kinds = registered.size() == 1 ? quint8(registered[0]) : 0;
    for (const SimPosition &p : s.receipt.positions) {
        if (p.cancelled)
            continue;
        for (const SimTlv &tlv : p.requisites)
            if (tlv.first == 1222 && tlv.second.size() == 1 && (quint8(tlv.second[0]) & ~kinds) != 0)
                return false;
    }
    return true;
}

SimReply closeReceipt(SimRegister &reg, const QByteArray &params)
{
    SimState &s = reg.state();
    if (!reg.inMode({1}))
        return SimRegister::error(SimError::WrongMode);
    if (!s.receipt.open)
        return SimRegister::error(SimError::ReceiptClosed);
    int type = 0;
    qint64 sum = 0;
    if (!SimBcd::decodeByte(quint8(params[1]), type) || !bcdAmount(params.mid(2, AmountSize), sum))
        return SimRegister::error(SimError::BadFormat);
    if (type < 1 || type > 5)
        return SimRegister::error(SimError::BadPaymentType);
    if (needsPositions(s.receipt.kind) && !hasLivePosition(s.receipt))
        return SimRegister::error(NoPositions);
    if (!taxSystemAllowed(s))
        return SimRegister::error(0xE0);
    if (!agentKindsAllowed(s))
        return SimRegister::error(SimError::FnBadParameters);
    if (const quint8 code = SimTags::receiptError(s.receipt))
        return SimRegister::error(code);

    // The receipt is copied, and neither s.receipt nor the drawer changes until every check below
    // has passed. A refused close therefore leaves the receipt open with its payments as they
    // were.
    SimReceipt r = s.receipt;
    const qint64 total = r.total();
    // A close without a sum pays whatever is still due with the given payment type.
    if (sum == 0)
        sum = qMax<qint64>(0, total - r.paid());
    if (sum > 0)
        r.payments[type] += sum;
    const qint64 paid = r.paid();
    const qint64 cashPaid = r.payments.value(PayCash);
    if (paid - cashPaid > total)
        return SimRegister::error(NonCashAboveTotal);
    if (paid < total)
        return SimRegister::error(SimError::PaymentsShort);
    // Because non-cash never exceeds total, change never exceeds cashPaid, so drawerMove is at
    // least 0. For example, total 10000 paid with card 3000 and cash 8000 gives change 1000 and
    // drawerMove 7000.
    const qint64 change = paid - total;
    const qint64 drawerMove = cashPaid - change;
    if (incoming(r.kind)) {
        if (s.cash + drawerMove > MaxAmount)
            return SimRegister::error(0x0B);
        s.cash += drawerMove;
    } else {
        if (s.cash < drawerMove)
            return SimRegister::error(SimError::NoMoney);
        s.cash -= drawerMove;
    }
    // Returns subtract from their shift total. Correction kind 7 counts as sales and kind 9 as
    // purchases, and grandTotal only grows, from kinds 1 and 7.
    switch (r.kind) {
    case 1:
    case 7:
        s.shiftSales += total;
        s.grandTotal += total;
        break;
    case 2:
        s.shiftSales -= total;
        break;
    case 4:
    case 9:
        s.shiftPurchases += total;
        break;
    case 5:
        s.shiftPurchases -= total;
        break;
    }
    // The counter is raised before the header line is built, so the receipt shows its own number.
    ++s.receiptNumber;

    // The document carries the receipt's requisites, then every position's, cancelled ones
    // included, and then tag 1020.
    QList<SimTlv> requisites = r.requisites;
    QStringList lines{QStringLiteral("Смена %1  Чек %2").arg(s.shiftNumber).arg(s.receiptNumber)};
    for (const SimPosition &p : r.positions) {
        lines << SimText::fromCp866(p.name);
        lines << QStringLiteral("  %1 x %2 = %3")
                     .arg(SimTape::quantity(p.quantity), SimTape::money(p.price), SimTape::money(p.total));
        lines << QStringLiteral("  Секция %1  Налог %2").arg(p.section).arg(p.taxNumber);
        if (p.cancelled)
            lines << QStringLiteral("  СТОРНО %1").arg(SimTape::money(p.total));
        for (const SimTlv &tlv : p.requisites)
            lines << SimPrint::requisiteLines(tlv, QStringLiteral("  "));
        requisites << p.requisites;
    }
    lines << QStringLiteral("ИТОГ =%1").arg(SimTape::money(total));
    for (auto it = r.payments.cbegin(); it != r.payments.cend(); ++it)
        lines << QStringLiteral("%1 =%2").arg(payName(it.key()), SimTape::money(it.value()));
    if (change > 0)
        lines << QStringLiteral("СДАЧА =%1").arg(SimTape::money(change));
    for (const SimTlv &tlv : r.requisites)
        lines << SimPrint::requisiteLines(tlv);
    // The total as the format's variable-length number: no total the register can reach wraps.
    requisites << SimTlv(1020, SimTags::varNumber(quint64(total)));
    // The correction kinds 7 and 9 are the only known kinds of 7 or above.
    const quint32 doc = reg.addDocument(r.kind >= 7 ? DocCorrection : DocReceipt, requisites);
    lines << footer(reg, doc);
    reg.tape().print(kindTitle(r.kind), reg.now(), lines);
    // The copy that reprint (0x95) prints; it survives shift changes.
    s.lastReceipt = QStringList{kindTitle(r.kind)} + lines;
    s.receipt = SimReceipt();
    s.subState = 0;
    return SimRegister::done();
}

SimReply cancelReceipt(SimRegister &reg)
{
    SimState &s = reg.state();
    if (!reg.inMode({1}))
        return SimRegister::error(SimError::WrongMode);
    if (!s.receipt.open)
        return SimRegister::error(SimError::ReceiptClosed);
    // Only a tape note is printed: no document is made, no money moves and no counter changes.
    QStringList lines;
    for (const SimPosition &p : s.receipt.positions)
        lines << SimText::fromCp866(p.name) + QStringLiteral("  ") + SimTape::money(p.total);
    lines << QStringLiteral("ЧЕК АННУЛИРОВАН");
    reg.tape().print(kindTitle(s.receipt.kind), reg.now(), lines);
    s.receipt = SimReceipt();
    s.subState = 0;
    return SimRegister::done();
}

SimReply cashMove(SimRegister &reg, const QByteArray &params, bool in)
{
    if (const quint8 code = shiftWork(reg))
        return SimRegister::error(code);
    SimState &s = reg.state();
    // This needs mode 1 and an open shift through shiftWork, with no receipt open.
    if (s.receipt.open)
        return SimRegister::error(SimError::ReceiptOpen);
    qint64 sum = 0;
    if (!bcdAmount(params.mid(1, AmountSize), sum))
        return SimRegister::error(SimError::BadFormat);
    if (sum <= 0)
        return SimRegister::error(0x08);
    if (in) {
        if (s.cash + sum > MaxAmount)
            return SimRegister::error(0x0B);
        s.cash += sum;
        s.shiftCashIn += sum;
    } else {
        if (s.cash < sum)
            return SimRegister::error(SimError::NoMoney);
        s.cash -= sum;
        s.shiftCashOut += sum;
    }
    reg.tape().print(in ? QStringLiteral("ВНЕСЕНИЕ") : QStringLiteral("ВЫПЛАТА"), reg.now(),
                     QStringList{QStringLiteral("Сумма =%1").arg(SimTape::money(sum)),
                                 QStringLiteral("Наличных в кассе =%1").arg(SimTape::money(s.cash))} +
                         footer(reg, 0));
    return SimRegister::done();
}

SimReply report(SimRegister &reg, const QByteArray &params)
{
    SimState &s = reg.state();
    if (!reg.inMode({2}))
        return SimRegister::error(SimError::WrongMode);
    if (s.receipt.open)
        return SimRegister::error(SimError::ReceiptOpen);
    int type = 0;
    // params[0] is a BCD report type. Types 1 and 4 need neither a fiscalised register nor an open
    // shift; type 9 makes a fiscal document and needs fiscalisation.
    if (!SimBcd::decodeByte(quint8(params[0]), type))
        return SimRegister::error(SimError::BadFormat);
    switch (type) {
    case 1:
        reg.tape().print(QStringLiteral("X-ОТЧЕТ (ПОЛНЫЙ)"), reg.now(),
                         QStringList{QStringLiteral("Смена %1 %2")
                                         .arg(s.shiftNumber)
                                         .arg(s.shiftOpen ? QStringLiteral("открыта") : QStringLiteral("закрыта"))} +
                             shiftTotalsLines(s) +
                             QStringList{QStringLiteral("Необнуляемая сумма: %1").arg(SimTape::money(s.grandTotal))} +
                             footer(reg, 0));
        return SimRegister::done();
    case 4:
        reg.tape().print(QStringLiteral("X-ОТЧЕТ (КРАТКИЙ)"), reg.now(), shiftTotalsLines(s) + footer(reg, 0));
        return SimRegister::done();
    case 9: {
        if (!s.fiscalised())
            return SimRegister::error(SimError::NotFiscalised);
        const quint32 doc = reg.addDocument(DocSettlement);
        reg.tape().print(QStringLiteral("ОТЧЕТ О ТЕКУЩЕМ СОСТОЯНИИ РАСЧЕТОВ"), reg.now(),
                         QStringList{QStringLiteral("Непереданных ФД: %1").arg(s.unsentCount()),
                                     QStringLiteral("Смена %1").arg(s.shiftNumber)} +
                             footer(reg, doc));
        return SimRegister::done();
    }
    default:
        return SimRegister::error(SimError::BadReportType);
    }
}

SimReply generalClearing(SimRegister &reg)
{
    SimState &s = reg.state();
    if (!reg.inMode({3}))
        return SimRegister::error(SimError::WrongMode);
    if (s.receipt.open)
        return SimRegister::error(SimError::ReceiptOpen);
    if (s.shiftOpen)
        return SimRegister::error(SimError::ShiftOpen);
    // Shift number, receipt counter, documents and lastReceipt are left as they are.
    s.cash = 0;
    s.grandTotal = 0;
    s.shiftSales = s.shiftPurchases = s.shiftCashIn = s.shiftCashOut = 0;
    reg.tape().print(QStringLiteral("ОБЩЕЕ ГАШЕНИЕ"), reg.now(),
                     QStringList{QStringLiteral("Регистры и наличность обнулены")} + footer(reg, 0));
    return SimRegister::done();
}

SimReply reprint(SimRegister &reg)
{
    const SimState &s = reg.state();
    // Until the first receipt has closed there is nothing to copy.
    if (s.lastReceipt.isEmpty())
        return SimRegister::error(0xAC);
    reg.tape().print(QStringLiteral("КОПИЯ"), reg.now(), s.lastReceipt);
    return SimRegister::done();
}

// Requisites that describe the whole receipt wherever they come in it.
bool receiptLevel(quint16 tag)
{
    switch (tag) {
    case 1008: // buyer phone or e-mail
    case 1055: // tax system
    case 1084: // additional user requisite
    case 1173: // correction type
    case 1174: // correction basis
    case 1192: // additional receipt requisite
        return true;
    default:
        return false;
    }
}

// Requisites: inside a receipt they belong to the receipt until its first position, then to the last
// position (except those of the receipt as a whole); outside a receipt they are kept for the registration.
SimReply writeRequisite(SimRegister &reg, const QByteArray &params)
{
    SimState &s = reg.state();
    // The record: 0x00 0x01 0x00, tag LE16, length LE16, value.
    const quint16 tag = SimLe::u16(params, 3);
    const int length = SimLe::u16(params, 5);
    if (length > MaxRequisiteSize)
        return SimRegister::error(SimError::TlvTooLong);
    // The declared length must match exactly: a length of 4 needs 11 bytes of params.
    if (params.size() != 7 + length)
        return SimRegister::error(SimError::BadLength);
    const QByteArray value = params.mid(7);
    // A composite requisite is nothing but its nested records.
    if (SimPrint::isComposite(tag) && !SimPrint::wellFormedRecords(value))
        return SimRegister::error(SimError::BadLength);
    // The storage takes only what the format allows: no empty value, none over its tag's length.
    if (const quint8 code = SimTags::recordError(tag, value))
        return SimRegister::error(code);
    if (s.receipt.open) {
        if (!reg.inMode({1}))
            return SimRegister::error(SimError::WrongMode);
        // A tag goes to the receipt before the first position or when it is receipt-level;
        // otherwise it goes to the last position, cancelled or not. Writing the same tag again
        // into the same list replaces its value.
        QList<SimTlv> &list = s.receipt.positions.isEmpty() || receiptLevel(tag)
                                  ? s.receipt.requisites
                                  : s.receipt.positions.last().requisites;
        for (SimTlv &tlv : list)
            if (tlv.first == tag) {
                tlv.second = value;
                return SimRegister::done();
            }
        list.append(SimTlv(tag, value));
        return SimRegister::done();
    }
    // Outside a receipt a requisite is taken only in mode 6; insert keeps one value per tag, the
    // last one written.
    if (!reg.inMode({6}))
        return SimRegister::error(SimError::WrongMode);
    s.pendingRequisites.insert(tag, value);
    return SimRegister::done();
}

QByteArray money7(qint64 kopecks)
{
    // Negative values become 0, and right(7) keeps the low 14 digits. For example, 150 kopecks
    // gives 00 00 00 00 00 01 50.
    return SimBcd::encode(quint64(qMax<qint64>(0, kopecks)), 7).right(7);
}

} // namespace

void installCashCommands(SimRegister &reg)
{
    // Each length matches the fixed offsets its handler reads from params.
    const SimLength none = SimLength::exactly(0);
    const SimLength amount = SimLength::exactly(1 + AmountSize);      // flags, sum
    const SimLength typedAmount = SimLength::exactly(2 + AmountSize); // flags, payment type, sum
    // A flags byte followed by up to 255 comment bytes.
    reg.addCommand(0x9A, SimLength::between(1, 1 + MaxCommentSize),
                   [&reg](const QByteArray &p) { return openShift(reg, p); });
    reg.addCommand(0x5A, none, [&reg](const QByteArray &) { return closeShift(reg); });
    reg.addCommand(0x92, SimLength::exactly(2), [&reg](const QByteArray &p) { return openReceipt(reg, p); });
    reg.addCommand(0xE6, SimLength::exactly(PositionSize),
                   [&reg](const QByteArray &p) { return position(reg, p, false); });
    reg.addCommand(0xE7, SimLength::exactly(PositionSize),
                   [&reg](const QByteArray &p) { return position(reg, p, true); });
    reg.addCommand(0x99, typedAmount, [&reg](const QByteArray &p) { return payment(reg, p); });
    reg.addCommand(0x4A, typedAmount, [&reg](const QByteArray &p) { return closeReceipt(reg, p); });
    reg.addCommand(0x59, none, [&reg](const QByteArray &) { return cancelReceipt(reg); });
    reg.addCommand(0x49, amount, [&reg](const QByteArray &p) { return cashMove(reg, p, true); });
    reg.addCommand(0x4F, amount, [&reg](const QByteArray &p) { return cashMove(reg, p, false); });
    reg.addCommand(0x67, SimLength::exactly(1), [&reg](const QByteArray &p) { return report(reg, p); });
    reg.addCommand(0x77, none, [&reg](const QByteArray &) { return generalClearing(reg); });
    reg.addCommand(0x95, none, [&reg](const QByteArray &) { return reprint(reg); });
    // The record's header (7 bytes) and at most 255 value bytes; a longer value is the storage's own error.
    reg.addCommand(0xE8, SimLength::between(7, -1), [&reg](const QByteArray &p) { return writeRequisite(reg, p); });

    // Cash in the drawer: 'M' and seven BCD bytes of kopecks.
    reg.addCommand(0x4D, none, [&reg](const QByteArray &) {
        return SimReply{false, QByteArray(1, 'M') + money7(reg.state().cash)};
    });
    // Shift totals: incomes, then expenses, seven BCD bytes of kopecks each.
    reg.addCommand(0x58, none, [&reg](const QByteArray &) {
        // Fourteen bytes in all; a negative total is sent as zero by money7.
        return SimRegister::answer(money7(reg.state().shiftSales) + money7(reg.state().shiftPurchases));
    });
}
