// shift open, shift close, cash in, cash out, cash totals, reprint, receipt: the cash register's daily work.
#include "clicommand.h"
#include "cliinput.h"
#include "clisession.h"

#include "src/protocol/fixnumber.h"
#include "src/protocol/franswers.h"
#include "src/protocol/frcommands.h"
#include "src/protocol/frprotocol.h"
#include "src/protocol/frreceipt.h"
#include "src/protocol/frreceiptrunner.h"

#include <QRegularExpression>

namespace {

// Turns hundredths into a decimal string with a point as the decimal separator. Every amount in
// the JSON fields and messages below goes through this function.
QString money(qint64 hundredths)
{
    return FixNumber(100, hundredths).toString(QLatin1Char('.'), QChar());
}

// An amount of money as a decimal string, read exactly: "500", "12.5", "0.05".
bool parseMoney(const QString &text, FixNumber *out, QString *error)
{
    // Accepts 1 to 12 integer digits and, optionally, a point followed by 1 or 2 digits. A sign, a
    // comma or a third decimal place fails the match.
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,12})(?:\\.([0-9]{1,2}))?$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch()) {
        *error = QCoreApplication::translate(
                     "TessaroCli", "сумма \"%1\": нужна десятичная сумма с не более чем двумя знаками после точки")
                     .arg(text);
        return false;
    }
    // Pads the fraction to two digits. "12.5" gives "5"+"00", left 2 = "50", so 12*100+50 = 1250.
    // "500" gives "00", so 50000. The largest accepted value, 999999999999.99, still fits in
    // qint64.
    const QString kopecks = (m.captured(2) + QStringLiteral("00")).left(2);
    *out = FixNumber(100, m.captured(1).toLongLong() * 100 + kopecks.toLongLong());
    // "0" and "0.00" match the pattern but give 0, so they are rejected here.
    if (out->rawValue() <= 0) {
        *error = QCoreApplication::translate("TessaroCli", "сумма должна быть больше 0");
        return false;
    }
    return true;
}

class ShiftOpenCommand : public CliCommand
{
public:
    bool parse(const QStringList &args, QString *error) override
    {
        QString text;
        // Accepts either no arguments or exactly "--text TEXT"; anything else is a usage error.
        if (args.size() == 2 && args.at(0) == QLatin1String("--text"))
            text = args.at(1);
        else if (!args.isEmpty()) {
            *error = QCoreApplication::translate("TessaroCli", "ожидается [--text ТЕКСТ]");
            return false;
        }
        // The step is built during parsing. A text that FrCommands::shiftOpen cannot encode is
        // therefore reported before run sends anything.
        m_step = FrCommands::shiftOpen(text);
        if (!m_step.params.isOk()) {
            *error = QStringLiteral("--text: ") + m_step.params.error();
            return false;
        }
        return true;
    }

    void run(CliSession &session) override
    {
        // The answers are not read: reaching the callback is taken as the shift having opened.
        session.runSteps(FrProtocol::Mode::registration,
                         {m_step.named(QCoreApplication::translate("TessaroCli", "открытие смены"))},
                         [&session](const QList<QByteArray> &) {
                             session.succeed(QJsonObject(),
                                             QCoreApplication::translate("TessaroCli", "Смена успешно открыта"));
                         });
    }

private:
    FrCommandStep m_step;
};

class ShiftCloseCommand : public CliCommand
{
public:
    bool parse(const QStringList &args, QString *error) override { return noArguments(args, error); }

    void run(CliSession &session) override
    {
        // Unlike opening, closing asks for the shift-closing mode.
        session.runSteps(FrProtocol::Mode::shiftClosing,
                         {FrCommands::shiftClose().named(QCoreApplication::translate("TessaroCli", "закрытие смены"))},
                         [&session](const QList<QByteArray> &) {
                             session.succeed(QJsonObject(),
                                             QCoreApplication::translate("TessaroCli", "Смена успешно закрыта"));
                         });
    }
};

// In selects cash-in (true) or cash-out (false) at compile time. Both variants parse the same
// single amount.
template<bool In> class CashMoveCommand : public CliCommand
{
public:
    bool parse(const QStringList &args, QString *error) override
    {
        if (args.size() != 1) {
            *error = QCoreApplication::translate("TessaroCli", "ожидается одна сумма");
            return false;
        }
        return parseMoney(args.first(), &m_amount, error);
    }

    void run(CliSession &session) override
    {
        const FrCommandStep step =
            In ? FrCommands::cashIn(m_amount).named(QCoreApplication::translate("TessaroCli", "внесение"))
               : FrCommands::cashOut(m_amount).named(QCoreApplication::translate("TessaroCli", "выплата"));
        // The callback captures this to read m_amount when it runs, so the command object must
        // outlive the step.
        session.runSteps(FrProtocol::Mode::registration, {step},
                         [this, &session](const QList<QByteArray> &) {
                             session.succeed(QJsonObject{{QStringLiteral("amount"), money(m_amount.rawValue())}},
                                             In ? QCoreApplication::translate("TessaroCli", "Внесение выполнено")
                                                : QCoreApplication::translate("TessaroCli", "Выплата выполнена"));
                         });
    }

private:
    FixNumber m_amount;
};

class CashTotalsCommand : public CliCommand
{
public:
    bool parse(const QStringList &args, QString *error) override { return noArguments(args, error); }

    void run(CliSession &session) override
    {
        // keepMode runs both requests in whatever mode the register is in. Answers arrive in step
        // order: index 0 is the cash totals, index 1 the shift totals.
        session.runSteps(FrOperationRunner::keepMode,
                         {FrCommands::cashTotals().named(QCoreApplication::translate("TessaroCli", "запрос наличных")),
                          FrCommands::shiftTotals().named(
                              QCoreApplication::translate("TessaroCli", "запрос суммы за смену"))},
                         [&session](const QList<QByteArray> &answers) {
                             // QList::value returns an empty array for a missing index, so a short
                             // answer list does not read out of range.
                             const CashTotalsAnswer cash(answers.value(0));
                             const ShiftTotalsAnswer shift(answers.value(1));
                             // A nonzero error code in either answer fails the whole command with
                             // the refused exit. Partial totals are never printed.
                             if (cash.errorCode() != 0 || shift.errorCode() != 0) {
                                 session.fail(CliExit::refused, QCoreApplication::translate(
                                                                    "TessaroCli", "ККТ вернула нечитаемые суммы"));
                                 return;
                             }
                             const qint64 drawer = cash.cash();
                             const qint64 sales = shift.sales();
                             const qint64 purchases = shift.purchases();
                             session.succeed(QJsonObject{{QStringLiteral("cash"), money(drawer)},
                                                         {QStringLiteral("shiftSales"), money(sales)},
                                                         {QStringLiteral("shiftPurchases"), money(purchases)}},
                                             QCoreApplication::translate(
                                                 "TessaroCli", "Наличных в кассе: %1\nСумма за смену(продажа): %2\n"
                                                               "Сумма за смену(покупка): %3")
                                                 .arg(money(drawer), money(sales), money(purchases)));
                         });
    }
};

class ReprintCommand : public CliCommand
{
public:
    bool parse(const QStringList &args, QString *error) override { return noArguments(args, error); }

    void run(CliSession &session) override
    {
        session.runSteps(FrOperationRunner::keepMode,
                         {FrCommands::reprintLast().named(
                             QCoreApplication::translate("TessaroCli", "печать последнего чека"))},
                         [&session](const QList<QByteArray> &) {
                             session.succeed(QJsonObject(), QCoreApplication::translate(
                                                                "TessaroCli", "Последний чек был успешно напечатан"));
                         });
    }
};

// A receipt that failed: the step and why, and what became of the open receipt. A receipt whose cancel the
// register refused as well is still open there, and nothing but closing or cancelling it will work.
void reportFailedReceipt(CliSession &session, const FrReceiptRunner &runner, const QString &step, quint8 code,
                         const QString &text, bool cancelled)
{
    QJsonObject extra{{QStringLiteral("step"), step},
                      {QStringLiteral("cancelled"), cancelled},
                      {QStringLiteral("receiptOpen"), runner.receiptLeftOpen()}};
    QString message = QStringLiteral("%1: %2").arg(step, text);
    // A refusal carries its code and the register's text like every other; the program's own codes do not.
    const bool refusal = code < FrAnswer::RegisterBusy;
    if (refusal) {
        const QJsonObject fields = CliSession::refusalJson(code);
        for (auto it = fields.begin(); it != fields.end(); ++it)
            extra.insert(it.key(), it.value());
        // The code is appended only when the text does not already contain it, so it never appears
        // twice.
        if (!text.contains(fields.value(QStringLiteral("code")).toString()))
            message += QStringLiteral(" (%1)").arg(fields.value(QStringLiteral("code")).toString());
    }
    // If the receipt was neither cancelled nor left with a cancel failure, no note about the
    // receipt is added.
    if (cancelled) {
        message += QCoreApplication::translate("TessaroCli", " (чек отменен)");
    } else if (!runner.cancelFailure().isEmpty()) {
        extra.insert(QStringLiteral("cancelError"), runner.cancelFailure());
        message +=
            QCoreApplication::translate("TessaroCli", "\nОтмена чека не удалась: %1").arg(runner.cancelFailure());
        message +=
            runner.receiptLeftOpen()
                ? QCoreApplication::translate("TessaroCli", "\nЧек остается открытым в ККТ: устраните причину, затем "
                                                            "отмените его командой \"receipt cancel\".")
                : QCoreApplication::translate("TessaroCli", "\nОткрыт ли еще чек, неизвестно: его показывает команда "
                                                            "\"state\".");
    }
    session.fail(refusal ? CliExit::refused : CliExit::link, message, extra);
}

class ReceiptCancelCommand : public CliCommand
{
public:
    bool parse(const QStringList &args, QString *error) override { return noArguments(args, error); }

    void run(CliSession &session) override
    {
        session.runSteps(FrProtocol::Mode::registration,
                         {FrCommands::receiptCancel().named(QCoreApplication::translate("TessaroCli", "отмена чека"))},
                         [&session](const QList<QByteArray> &) {
                             session.succeed(QJsonObject(), QCoreApplication::translate(
                                                                "TessaroCli", "Чек успешно отменен (аннулирован)"));
                         });
    }
};

class ReceiptCommand : public CliCommand
{
public:
    bool parse(const QStringList &args, QString *error) override
    {
        if (args.size() != 1) {
            *error = QCoreApplication::translate("TessaroCli", "ожидается файл чека (JSON)");
            return false;
        }
        QJsonObject json;
        if (!CliInput::readJsonObject(args.first(), &json, error))
            return false;
        return FrReceipt::fromJson(json, &m_receipt, error);
    }

    void run(CliSession &session) override
    {
        // One runner is created per run and owned by m_runner. Because the connection's context is
        // the runner, the handler goes away together with it.
        m_runner = std::make_unique<FrReceiptRunner>(session.controller());
        FrReceiptRunner *runner = m_runner.get();
        QObject::connect(runner, &FrReceiptRunner::finished, runner,
                         [&session, runner](bool ok, QString step, quint8 code, QString text, bool cancelled) {
                             if (ok) {
                                 session.succeed(QJsonObject(),
                                                 QCoreApplication::translate("TessaroCli", "Чек успешно закрыт"));
                                 return;
                             }
                             // Refused before anything of it was sent, like any other value that cannot go.
                             if (!runner->registrationConflict().isEmpty()) {
                                 session.fail(CliExit::usage, runner->registrationConflict(),
                                              QJsonObject{{QStringLiteral("step"), step}});
                                 return;
                             }
                             reportFailedReceipt(session, *runner, step, code, text, cancelled);
                         });
        // If the runner cannot start, its error is reported with the link exit.
        if (!m_runner->start(m_receipt))
            session.fail(CliExit::link, m_runner->error());
    }

private:
    FrReceipt m_receipt;
    std::unique_ptr<FrReceiptRunner> m_runner;
};

// Each registration gives the command path, the argument synopsis, a title and the help text.
// QT_TRANSLATE_NOOP marks the strings for extraction, and translation happens later under the
// TessaroCli context.
const CliRegistration<ShiftOpenCommand>
    shiftOpen({"shift", "open"}, QT_TRANSLATE_NOOP("TessaroCli", "[--text ТЕКСТ]"),
              QT_TRANSLATE_NOOP("TessaroCli", "Открытие смены"),
              QT_TRANSLATE_NOOP("TessaroCli", "Открывает смену в режиме регистрации; ТЕКСТ попадает в отчет "
                                              "об открытии смены."));
const CliRegistration<ShiftCloseCommand>
    shiftClose({"shift", "close"}, "", QT_TRANSLATE_NOOP("TessaroCli", "Закрытие смены (Z-отчет)"),
               QT_TRANSLATE_NOOP("TessaroCli", "Закрывает смену в режиме снятия Z-отчета."));
const CliRegistration<CashMoveCommand<true>>
    cashIn({"cash", "in"}, QT_TRANSLATE_NOOP("TessaroCli", "СУММА"),
           QT_TRANSLATE_NOOP("TessaroCli", "Внесение наличных"),
           QT_TRANSLATE_NOOP("TessaroCli", "Вносит СУММУ (например 500 или 12.50) в кассу."));
const CliRegistration<CashMoveCommand<false>>
    cashOut({"cash", "out"}, QT_TRANSLATE_NOOP("TessaroCli", "СУММА"),
            QT_TRANSLATE_NOOP("TessaroCli", "Выплата наличных"),
            QT_TRANSLATE_NOOP("TessaroCli", "Выплачивает СУММУ (например 500 или 12.50) из кассы."));
const CliRegistration<CashTotalsCommand>
    cashTotals({"cash", "totals"}, "", QT_TRANSLATE_NOOP("TessaroCli", "Наличные в кассе и суммы за смену"),
               QT_TRANSLATE_NOOP("TessaroCli", "Показывает наличные в кассе и суммы продаж и покупок за смену."));
const CliRegistration<ReprintCommand> reprint({"reprint"}, "",
                                              QT_TRANSLATE_NOOP("TessaroCli", "Печать последнего чека"),
                                              QT_TRANSLATE_NOOP("TessaroCli", "Печатает копию последнего чека."));
const CliRegistration<ReceiptCommand> receipt(
    {"receipt"}, QT_TRANSLATE_NOOP("TessaroCli", "ФАЙЛ"), QT_TRANSLATE_NOOP("TessaroCli", "Чек из JSON-файла"),
    QT_TRANSLATE_NOOP("TessaroCli",
                      "Проводит чек, описанный в ФАЙЛЕ: открытие, реквизиты, позиции с реквизитами, позиция "
                      "комиссии, оплаты, закрытие. Весь файл проверяется до отправки первой команды (код 2 "
                      "называет поле); отказ ККТ на любом шаге отменяет открытый чек (код 4 называет шаг). Если "
                      "ККТ отказала и в отмене (например, нет бумаги), чек остается открытым: вывод говорит об "
                      "этом (JSON: receiptOpen), а отменить его можно командой receipt cancel.\n\n"),
    &FrReceipt::jsonHelp);
// The two-word path "receipt cancel" overlaps "receipt FILE". The help therefore tells users to
// write a receipt file named cancel as ./cancel.
const CliRegistration<ReceiptCancelCommand> receiptCancel(
    {"receipt", "cancel"}, "", QT_TRANSLATE_NOOP("TessaroCli", "Отмена открытого чека"),
    QT_TRANSLATE_NOOP("TessaroCli",
                      "Отменяет (аннулирует) чек, открытый в ККТ, в режиме регистрации: например чек, который не "
                      "удалось ни закрыть, ни отменить из-за отсутствия бумаги. Без открытого чека ККТ отказывает "
                      "(код 4). Файл чека с именем cancel указывайте как ./cancel."));

} // namespace
