// report, fn status, fn unsent, register, registration show, factory-number set: reports, the fiscal
// storage and the registration.
#include "clicommand.h"
#include "clidiff.h"
#include "cliinput.h"
#include "clisession.h"

#include "src/core/intervals.h"
#include "src/protocol/fiscaltags.h"
#include "src/protocol/fnunsentdocuments.h"
#include "src/protocol/franswers.h"
#include "src/protocol/frcommands.h"
#include "src/protocol/frprotocol.h"
#include "src/protocol/frregistrationform.h"
#include "src/protocol/frrequisitesender.h"
#include "src/protocol/frtagreader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
namespace Mode = FrProtocol::Mode;

// Group number passed to FrRequisiteSender::send together with the form's requisites when
// registering.
constexpr int registrationGroup = 1;
// Document numbers the report commands can carry.
constexpr qint64 maxDocumentNumber = 9999999;

// Returns an error naming the first argument past the allowed count, or an empty string when there
// is none; parse methods assign it to *error and succeed only if it is empty. For example, args
// ["doc", "5", "x"] with allowed 2 names "x", and empty args with allowed 0 give an empty string.
QString extraArgument(const QStringList &args, int allowed)
{
    return args.size() > allowed
               ? QCoreApplication::translate("TessaroCli", "лишний аргумент \"%1\"").arg(args.at(allowed))
               : QString();
}

// Accepts only text made of digits whose value lies in [min, max], writing *value only on success;
// on any failure *value is left untouched.
bool parseNumber(const QString &text, qint64 min, qint64 max, qint64 *value)
{
    // ok stays false for an empty string, so "" is refused by the check below even though the
    // digit loop passes it.
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    // The digit loop refuses anything but digits, such as a sign, even where toLongLong would
    // accept it.
    for (const QChar c : text) {
        if (!c.isDigit())
            return false;
    }
    // Range check: with min 1 and max maxDocumentNumber, "0" and "10000000" are both refused,
    // while "9999999" passes.
    if (!ok || n < min || n > max)
        return false;
    *value = n;
    return true;
}

// Documents waiting for the OFD's receipt, as fn unsent prints them and fn status nests them.
QJsonObject unsentJson(const FnUnsentDocuments &unsent)
{
    // Overdue is judged once against the local time at this call; fn unsent reads the flag back
    // from this object, so its text and JSON agree.
    return QJsonObject{{QStringLiteral("count"), qint64(unsent.count())},
                       {QStringLiteral("oldest"), cliDateTime(unsent.oldest())},
                       {QStringLiteral("oldestNumber"), qint64(unsent.oldestNumber())},
                       {QStringLiteral("overdue"), unsent.isOverdue(QDateTime::currentDateTime())}};
}

// Handles the report command: parse picks one device step, its mode and a fixed success message
// from the first argument, and run executes that single step. The answer is not inspected, so
// success always reports the text chosen in parse. Only fn-close marks the command as
// irreversible.
class ReportCommand : public CliCommand
{
public:
    bool parse(const QStringList &args, QString *error) override
    {
        // With no kind given, the error lists every kind accepted below.
        if (args.isEmpty()) {
            *error = QCoreApplication::translate("TessaroCli",
                                                 "не указан отчет: x, z, fn-close, doc N [--tlv], registration");
            return false;
        }
        const QString kind = args.first();
        // By default only the kind itself is allowed; doc raises this to 2, or 3 with --tlv,
        // before the extra-argument check at the end.
        int allowed = 1;
        if (kind == QLatin1String("x")) {
            m_mode = Mode::report;
            m_step = FrCommands::reportWithoutClearing(FrCommands::Report::xFull)
                         .named(QCoreApplication::translate("TessaroCli", "X-отчет"));
            m_text = QCoreApplication::translate("TessaroCli", "Формирование статистики выполнено");
        } else if (kind == QLatin1String("z")) {
            m_mode = Mode::shiftClosing;
            m_step = FrCommands::shiftClose().named(QCoreApplication::translate("TessaroCli", "закрытие смены"));
            m_text = QCoreApplication::translate("TessaroCli", "Смена успешно закрыта");
        } else if (kind == QLatin1String("fn-close")) {
            m_mode = Mode::fnAccess;
            m_step =
                FrCommands::fnCloseArchive().named(QCoreApplication::translate("TessaroCli", "закрытие архива ФН"));
            // The only kind that sets this flag, so irreversibleAction is non-empty for fn-close
            // alone.
            m_closesArchive = true;
            m_text = QCoreApplication::translate("TessaroCli", "Архив ФН успешно закрыт");
        } else if (kind == QLatin1String("registration")) {
            m_mode = Mode::fnAccess;
            m_step = FrCommands::registrationReport().named(
                QCoreApplication::translate("TessaroCli", "отчет о регистрации"));
            m_text = QCoreApplication::translate("TessaroCli", "Отчет построен");
        } else if (kind == QLatin1String("doc")) {
            qint64 number = 0;
            // doc needs a number from 1 to maxDocumentNumber: "doc", "doc 0" and "doc 1x" all fail
            // here with the same message.
            if (args.size() < 2 || !parseNumber(args.at(1), 1, maxDocumentNumber, &number)) {
                *error = QCoreApplication::translate("TessaroCli", "номер документа - целое число от 1 до %1")
                             .arg(maxDocumentNumber);
                return false;
            }
            // --tlv is recognised only directly after the number. "doc 12 --tlv" builds
            // documentTlvReport(12), while in "doc 12 extra" tlv stays false, allowed is 2, and
            // the extra-argument check reports "extra".
            const bool tlv = args.size() > 2 && args.at(2) == QLatin1String("--tlv");
            allowed = tlv ? 3 : 2;
            m_mode = Mode::fnAccess;
            // The int cast keeps the value, because maxDocumentNumber fits in int.
            m_step = (tlv ? FrCommands::documentTlvReport(int(number)) : FrCommands::documentReport(int(number)))
                         .named(QCoreApplication::translate("TessaroCli", "печать документа %1").arg(number));
            m_text = QCoreApplication::translate("TessaroCli", "Отчет построен");
        } else {
            *error = QCoreApplication::translate("TessaroCli", "неизвестный отчет \"%1\"").arg(kind);
            return false;
        }
        *error = extraArgument(args, allowed);
        return error->isEmpty();
    }

    QString irreversibleAction() const override
    {
        return m_closesArchive ? QCoreApplication::translate("TessaroCli", "Закрытие архива ФН") : QString();
    }

    void run(CliSession &session) override
    {
        // The answers are ignored; the callback captures this, so the command object must outlive
        // the step run.
        session.runSteps(m_mode, {m_step}, [this, &session](const QList<QByteArray> &) {
            session.succeed(QJsonObject{{QStringLiteral("message"), m_text}}, m_text);
        });
    }

private:
    // Set in parse for every accepted kind; 0 only before parse succeeds.
    int m_mode = 0;
    FrCommandStep m_step;
    bool m_closesArchive = false;
    QString m_text;
};

// Handles fn status: it reads the FN state, its validity and the OFD exchange in one fnAccess run,
// then builds a JSON object and a text summary from the three answers.
class FnStatusCommand : public CliCommand
{
public:
    bool parse(const QStringList &args, QString *error) override
    {
        *error = extraArgument(args, 0);
        return error->isEmpty();
    }

    void run(CliSession &session) override
    {
        // The answers arrive in the order of these steps, which is why the callback reads indexes
        // 0, 1 and 2.
        const QList<FrCommandStep> steps{
            FrCommands::fnStatus().named(QCoreApplication::translate("TessaroCli", "запрос состояния ФН")),
            FrCommands::fnValidity().named(QCoreApplication::translate("TessaroCli", "запрос срока действия ФН")),
            FrCommands::fnOfdExchange().named(QCoreApplication::translate("TessaroCli", "запрос обмена с ОФД"))};
        session.runSteps(Mode::fnAccess, steps, [&session](const QList<QByteArray> &answers) {
            // QList::value gives an empty QByteArray for a missing index, so a short answer list
            // still yields three objects.
            const FnStateAnswer state(answers.value(0));
            const FnValidityAnswer validity(answers.value(1));
            const FnUnsentDocuments unsent(answers.value(2));
            // Computed once and used in both the JSON and the text, so the two never differ.
            const QString lastDocumentAt = cliDateTime(state.dateTime());
            // Only the date part is kept, as yyyy-MM-dd.
            const QString validUntil = validity.expiryDateTime().toString(QStringLiteral("yyyy-MM-dd"));
            const QJsonObject json{
                {QStringLiteral("fnNumber"), state.fnNumber()},
                {QStringLiteral("fnPhase"), int(state.phase())},
                {QStringLiteral("fnPhaseText"), state.phaseText()},
                {QStringLiteral("warningFlags"), int(state.warningFlags())},
                {QStringLiteral("warnings"), QJsonArray::fromStringList(fnWarningNames(state.warningFlags()))},
                {QStringLiteral("warningsText"), state.warningsText()},
                {QStringLiteral("lastDocumentNumber"), qint64(state.lastDocumentNumber())},
                {QStringLiteral("lastDocumentAt"), lastDocumentAt},
                {QStringLiteral("validUntil"), validUntil},
                {QStringLiteral("registrationsLeft"), int(validity.registrationsLeft())},
                {QStringLiteral("registrationsDone"), int(validity.registrationsDone())},
                {QStringLiteral("unsent"), unsentJson(unsent)},
            };
            QString text;
            text += QCoreApplication::translate("TessaroCli", "Номер ФН: %1\n").arg(state.fnNumber());
            text += QCoreApplication::translate("TessaroCli", "Состояние ФН: %1 (%2)\n")
                        .arg(state.phaseText())
                        .arg(state.phase());
            // The flags are shown as at least two lowercase hex digits with zero fill, e.g. 8
            // gives "08" and 0x81 gives "81".
            text += QCoreApplication::translate("TessaroCli", "Предупреждения: %1 (0x%2)\n")
                        .arg(state.warningsText())
                        .arg(state.warningFlags(), 2, 16, QLatin1Char('0'));
            text += QCoreApplication::translate("TessaroCli", "Последний документ: %1 от %2\n")
                        .arg(state.lastDocumentNumber())
                        .arg(lastDocumentAt);
            text += QCoreApplication::translate("TessaroCli", "Срок действия ФН: %1\n").arg(validUntil);
            text += QCoreApplication::translate("TessaroCli", "Регистраций сделано/осталось: %1/%2\n")
                        .arg(validity.registrationsDone())
                        .arg(validity.registrationsLeft());
            // The text gives only the count; the JSON nests the full unsent object.
            text += QCoreApplication::translate("TessaroCli", "ФД без квитанции ОФД: %1").arg(unsent.count());
            session.succeed(json, text);
        });
    }
};

// Handles fn unsent: it runs one OFD exchange query and reports the documents still waiting,
// failing with a link exit when the answer cannot be read.
class FnUnsentCommand : public CliCommand
{
public:
    bool parse(const QStringList &args, QString *error) override
    {
        *error = extraArgument(args, 0);
        return error->isEmpty();
    }

    void run(CliSession &session) override
    {
        session.runSteps(
            Mode::fnAccess,
            {FrCommands::fnOfdExchange().named(QCoreApplication::translate("TessaroCli", "запрос обмена с ОФД"))},
            [&session](const QList<QByteArray> &answers) {
                const FnUnsentDocuments unsent(answers.value(0));
                // An answer that does not parse is reported as a link failure, not as zero
                // documents.
                if (!unsent.isValid()) {
                    session.fail(CliExit::link,
                                 QCoreApplication::translate("TessaroCli", "ККТ не сообщила состояние обмена с ОФД"));
                    return;
                }
                const QJsonObject json = unsentJson(unsent);
                // Oldest and overdue are taken from the JSON rather than recomputed, so the text
                // shows exactly what the JSON carries.
                const QString oldest = json.value(QStringLiteral("oldest")).toString();
                const bool overdue = json.value(QStringLiteral("overdue")).toBool();
                QString text =
                    QCoreApplication::translate("TessaroCli", "ФД без квитанции ОФД: %1").arg(unsent.count());
                // The oldest-document line appears only when something is waiting. With 3 waiting,
                // oldestNumber 15 and overdue set, the text reads "ФД без квитанции ОФД: 3" and
                // then "Самый старый: ФД 15 от <oldest> (более 30 дней)".
                if (unsent.count() > 0)
                    text += QCoreApplication::translate("TessaroCli", "\nСамый старый: ФД %1 от %2%3")
                                .arg(unsent.oldestNumber())
                                .arg(oldest, overdue ? QCoreApplication::translate("TessaroCli", " (более 30 дней)")
                                                     : QString());
                session.succeed(json, text);
            });
    }
};

// Handles register: parse reads and pre-checks the JSON form. run reads the factory number and FN
// phase, checks the form again, and sends the requisites. Only after every requisite is accepted
// does it run the activation step. Each stage starts the next from its callback, so a failure at
// any stage stops everything that follows.
class RegisterCommand : public CliCommand
{
public:
    bool parse(const QStringList &args, QString *error) override
    {
        if (args.isEmpty()) {
            *error = QCoreApplication::translate("TessaroCli", "не указан файл с данными регистрации");
            return false;
        }
        // --preview is recognised only as the second argument; anything after the allowed count is
        // rejected before the file is read.
        m_preview = args.size() > 1 && args.at(1) == QLatin1String("--preview");
        *error = extraArgument(args, m_preview ? 2 : 1);
        if (!error->isEmpty())
            return false;
        QJsonObject json;
        // On failure readJsonObject leaves its message in *error.
        if (!CliInput::readJsonObject(args.first(), &json, error))
            return false;
        // fromJson signals failure through *error, so the error text is checked rather than the
        // returned form.
        m_form = FrRegistrationForm::fromJson(json, error);
        if (!error->isEmpty())
            return false;
        // The registration number is checked once the register has told its factory number.
        *error = m_form.validate(false);
        return error->isEmpty();
    }

    // A preview changes nothing, so it asks for no confirmation of an irreversible action.
    QString irreversibleAction() const override
    {
        return m_preview ? QString() : QCoreApplication::translate("TessaroCli", "Регистрация ККТ");
    }

    void run(CliSession &session) override
    {
        const FrCommandStep state =
            FrCommands::state().named(QCoreApplication::translate("TessaroCli", "запрос состояния"));
        const FrCommandStep fnState =
            FrCommands::fnStatus().named(QCoreApplication::translate("TessaroCli", "запрос состояния ФН"));
        // Both queries run under fnAccess; answer 0 is the general state, answer 1 the FN status.
        session.runSteps(Mode::fnAccess, {state, fnState}, [this, &session](const QList<QByteArray> &answers) {
            // The form gets the register's own factory number before the full validation, which
            // needs it.
            m_form.factoryNumber = FrStateInfo(answers.value(0)).factoryNumber();
            // A first registration takes no reason code, a registered register nothing but one.
            const FnStateAnswer fn(answers.value(1));
            // When the FN status reports an error code, the phase is taken as 0 instead of the
            // returned value.
            m_form.fnPhase = fn.errorCode() == 0 ? fn.phase() : 0;
            // Full validation now that factoryNumber and fnPhase are filled in; failing data ends
            // with a usage exit before anything is sent.
            const QString error = m_form.validate();
            if (!error.isEmpty()) {
                session.fail(CliExit::usage, error);
                return;
            }
            sendRequisites(session);
        });
    }

private:
    // A new sender is kept in m_sender so it stays alive until finished fires. The handler is
    // connected before send, so a finished signal emitted during send is not lost.
    void sendRequisites(CliSession &session)
    {
        m_sender = std::make_unique<FrRequisiteSender>(session.controller(), Intervals::requisiteQuiet);
        QObject::connect(m_sender.get(), &FrRequisiteSender::finished,
                         [this, &session](int, QList<quint16> missing, FrRequisiteRefusals refused) {
                             // Refusals take precedence over missing tags: only the first key of
                             // the refusals is reported, with its tag name and the code the
                             // register gave.
                             if (!refused.isEmpty()) {
                                 const quint16 tag = refused.firstKey();
                                 session.refused(QCoreApplication::translate("TessaroCli", "реквизит %1 (%2)")
                                                     .arg(tag)
                                                     .arg(FrRegistrationForm::tagName(tag)),
                                                 refused.first().code());
                                 return;
                             }
                             // Tags with no answer end as a link failure that lists them in text
                             // and under "missing".
                             if (!missing.isEmpty()) {
                                 QJsonArray tags;
                                 QStringList names;
                                 for (quint16 tag : missing) {
                                     tags.append(tag);
                                     names << QString::number(tag);
                                 }
                                 session.fail(
                                     CliExit::link,
                                     QCoreApplication::translate("TessaroCli", "Не удалось отправить реквизиты: %1")
                                         .arg(names.join(QStringLiteral(", "))),
                                     QJsonObject{{QStringLiteral("missing"), tags}});
                                 return;
                             }
                             // Activation runs only when no tag was refused or missing.
                             activate(session);
                         });
        // If send refuses the requisites up front, its error text becomes a usage failure.
        if (!m_sender->send(registrationGroup, m_form.requisites()))
            session.fail(CliExit::usage, m_sender->error());
    }

    void activate(CliSession &session)
    {
        // The preview flag chooses both the step built by fnActivation and its displayed name.
        const FrCommandStep step = FrCommands::fnActivation(m_preview).named(
            m_preview ? QCoreApplication::translate("TessaroCli", "предварительная печать")
                      : QCoreApplication::translate("TessaroCli", "регистрация"));
        // keepMode is used here rather than a mode of its own; this step follows the fnAccess run
        // in the same session.
        session.runSteps(FrOperationRunner::keepMode, {step}, [this, &session](const QList<QByteArray> &) {
            const QString text = m_preview
                                     ? QCoreApplication::translate("TessaroCli", "Предварительная печать выполнена")
                                     : QCoreApplication::translate("TessaroCli", "Регистрация ККТ выполнена");
            // The JSON carries the preview flag, so a caller can tell a preliminary print from a
            // registration.
            session.succeed(QJsonObject{{QStringLiteral("preview"), m_preview}, {QStringLiteral("message"), text}},
                            text);
        });
    }

    // Filled from the file in parse; factoryNumber and fnPhase are overwritten in run before
    // validation.
    FrRegistrationForm m_form;
    bool m_preview = false;
    // Owns the requisite sender, which must outlive its asynchronous finished signal.
    std::unique_ptr<FrRequisiteSender> m_sender;
};

// Handles registration show: it selects a registration document on the register, then reads its
// tags one by one through an FrTagReader. Every tag that was read is printed, and any unread tag
// turns the result into a link failure.
class RegistrationShowCommand : public CliCommand
{
public:
    bool parse(const QStringList &args, QString *error) override
    {
        // N is optional: "show 0" and "show abc" fail, "show" alone leaves m_document at 0, and
        // "show 5 6" fails on "6" in the check below.
        if (!args.isEmpty() && !parseNumber(args.first(), 1, maxDocumentNumber, &m_document)) {
            *error = QCoreApplication::translate("TessaroCli", "номер документа регистрации - целое число от 1 до %1")
                         .arg(maxDocumentNumber);
            return false;
        }
        *error = extraArgument(args, 1);
        return error->isEmpty();
    }

    void run(CliSession &session) override
    {
        // With no N, buildRegistrationReport receives 0.
        const FrCommandStep step = FrCommands::buildRegistrationReport(quint32(m_document))
                                       .named(QCoreApplication::translate("TessaroCli", "выбор документа регистрации"));
        // The selection's answer is ignored; tag reading starts only once it has run.
        session.runSteps(Mode::fnAccess, {step}, [this, &session](const QList<QByteArray> &) { readTags(session); });
    }

private:
    void readTags(CliSession &session)
    {
        // As with the sender in register, the reader is owned by a member so it lives until
        // finished.
        m_reader = std::make_unique<FrTagReader>(session.controller(), Intervals::tagReadQuiet);
        QObject::connect(
            m_reader.get(), &FrTagReader::finished, [&session](QList<FrRequisite> read, QList<quint16> unread) {
                QJsonObject json;
                QString text;
                for (const FrRequisite &r : read) {
                    // Texts as strings (an INN without its padding), flags, bit masks and numbers as numbers.
                    const FiscalTags::Tag *tag = FiscalTags::find(r.tag());
                    // A tag missing from FiscalTags is not treated as text, so its value goes into
                    // the JSON as a number.
                    const bool isText = tag && tag->type == FiscalTags::Type::String;
                    const QString shown = FiscalTags::displayValue(r);
                    const QJsonValue value = isText ? QJsonValue(shown) : QJsonValue(shown.toLongLong());
                    // JSON keys are decimal tag numbers; a tag read twice keeps its last value.
                    json.insert(QString::number(r.tag()), value);
                    text += QStringLiteral("%1 %2: %3\n").arg(r.tag()).arg(FiscalTags::name(r.tag()), shown);
                }
                // Unread tags fail with a link exit, but the JSON still carries everything read,
                // under "tags", beside the "missing" list.
                if (!unread.isEmpty()) {
                    QJsonArray tags;
                    QStringList names;
                    for (quint16 tag : unread) {
                        tags.append(tag);
                        names << QString::number(tag);
                    }
                    session.fail(
                        CliExit::link,
                        QCoreApplication::translate("TessaroCli", "Не прочитаны реквизиты: %1").arg(names.join(", ")),
                        QJsonObject{{QStringLiteral("tags"), json}, {QStringLiteral("missing"), tags}});
                    return;
                }
                // trimmed drops the newline left by the last line.
                session.succeed(json, text.trimmed());
            });
        // Tag 1017, which the register help lists as the OFD's INN, is read first, ahead of the
        // form's read-back tags; the handler is connected before read starts.
        m_reader->read(QList<quint16>{1017} + FrRegistrationForm::readBackTags());
    }

    // 0 when no N was given.
    qint64 m_document = 0;
    std::unique_ptr<FrTagReader> m_reader;
};

// Handles factory-number set: it validates the eight-digit argument, then either previews the
// change or writes it and reads it back. The result is checked against what the register reports
// afterwards, not against the write's answer.
class FactoryNumberSetCommand : public CliCommand
{
public:
    bool parse(const QStringList &args, QString *error) override
    {
        // The number must pass FrRegistrationForm::factoryNumberValid; nothing is sent otherwise.
        if (args.isEmpty() || !FrRegistrationForm::factoryNumberValid(args.first())) {
            *error = QCoreApplication::translate("TessaroCli", "Заводской номер должен состоять из 8 цифр");
            return false;
        }
        // Kept as text, and later compared with the eight-digit rendering of the number the
        // register holds.
        m_number = args.first();
        *error = extraArgument(args, 1);
        return error->isEmpty();
    }

    // This is the only command in this file offering a dry run.
    bool hasDryRun() const override { return true; }

    // Always non-empty, so the write needs confirmation whatever the number.
    QString irreversibleAction() const override
    {
        return QCoreApplication::translate("TessaroCli", "Установка заводского номера %1").arg(m_number);
    }

    // The number is read from the state before it is set, for the difference, and again after: what is
    // reported is the number the register holds, and another number than was written is no success.
    void run(CliSession &session) override
    {
        const FrCommandStep state =
            FrCommands::state().named(QCoreApplication::translate("TessaroCli", "запрос состояния"));
        // A dry run reads the state once under keepMode and writes nothing.
        if (session.options().dryRun) {
            session.runSteps(FrOperationRunner::keepMode, {state}, [this, &session](const QList<QByteArray> &answers) {
                // The difference runs from the current number to the requested one.
                CliDiff changes = diff(answers.value(0), m_number);
                // A factory number is set once.
                if (FrStateInfo(answers.value(0)).factoryNumber() != 0)
                    changes.wouldBeRefused(FrProtocol::Error::factoryNumberSet);
                // finishDryRun reports the planned change, including any refusal noted above.
                changes.finishDryRun(session);
            });
            return;
        }
        const FrCommandStep step = FrCommands::setFactoryNumber(m_number).named(
            QCoreApplication::translate("TessaroCli", "установка заводского номера"));
        // Under factoryNumber mode the state is read, the number set, and the state read again:
        // answer 0 is the number before, answer 2 the number after, and the set answer is not
        // used.
        session.runSteps(Mode::factoryNumber, {state, step, state}, [this, &session](const QList<QByteArray> &answers) {
            // Padding to eight digits lets text comparison work: the register holding 1234 gives
            // "00001234", which matches a written "00001234".
            const QString held = numberText(FrStateInfo(answers.value(2)).factoryNumber());
            const QJsonObject json{{QStringLiteral("factoryNumber"), held}};
            // A held number other than the written one fails as refused and reports both numbers.
            if (held != m_number) {
                session.fail(
                    CliExit::refused,
                    QCoreApplication::translate("TessaroCli", "Заводской номер: записан %1, ККТ хранит %2")
                        .arg(m_number, held),
                    QJsonObject{{QStringLiteral("factoryNumber"), held}, {QStringLiteral("written"), m_number}});
                return;
            }
            // The difference is taken against the number the register holds, not the argument.
            diff(answers.value(0), held)
                .finishWrite(session, json,
                             QCoreApplication::translate("TessaroCli", "Установка заводского номера выполнена"));
        });
    }

private:
    // Eight digits as the number is set; a register without one holds zero.
    static QString numberText(quint32 number) { return QStringLiteral("%1").arg(number, 8, 10, QLatin1Char('0')); }

    // Builds a one-field difference from the number in a state answer to the given text.
    static CliDiff diff(const QByteArray &stateAnswer, const QString &after)
    {
        const quint32 before = FrStateInfo(stateAnswer).factoryNumber();
        CliDiff diff;
        // Zero means no number before, so the old value is null; 42 would show as "00000042".
        diff.compare(QStringLiteral("factoryNumber"), before ? QJsonValue(numberText(before)) : QJsonValue(), after);
        return diff;
    }

    // The eight-digit argument as typed.
    QString m_number;
};

// The static registration object binds the report command word to ReportCommand with its synopsis,
// title and help; QT_TRANSLATE_NOOP only marks the texts for translation.
const CliRegistration<ReportCommand> reportRegistration(
    {QStringLiteral("report")}, QStringLiteral("x | z | fn-close | doc N [--tlv] | registration"),
    QT_TRANSLATE_NOOP("TessaroCli", "Печать отчетов"),
    QT_TRANSLATE_NOOP("TessaroCli",
                      "x             X-отчет (полная статистика за смену), режим 2, команда 0x67 1\n"
                      "z             закрытие смены, режим 3, команда 0x5A\n"
                      "fn-close      закрытие архива ФН, режим 6, команда 0xA7\n"
                      "doc N         печать фискального документа N, режим 6, команда 0xAB (с --tlv - 0xB6)\n"
                      "registration  отчет о регистрации, режим 6, команда 0xA8\n"
                      "\n"
                      "Отказ ККТ - код 4. Ключ JSON: message."));

// Registers the two-word command "fn status" with no synopsis.
const CliRegistration<FnStatusCommand> fnStatusRegistration(
    {QStringLiteral("fn"), QStringLiteral("status")}, QString(), QT_TRANSLATE_NOOP("TessaroCli", "Состояние ФН"),
    QT_TRANSLATE_NOOP("TessaroCli",
                      "В режиме доступа к ФН (6) читает состояние ФН (0xA4 0x30), срок действия (0x32) и обмен с ОФД\n"
                      "(0x34).\n"
                      "\n"
                      "Ключи JSON: fnNumber, fnPhase, fnPhaseText, warningFlags (биты предупреждений ФН), warnings\n"
                      "(их имена: urgentReplacement 0x01, resourceExhausted 0x02, memoryFull 0x04, ofdTimeout 0x08,\n"
                      "criticalError 0x80), warningsText, lastDocumentNumber, lastDocumentAt (ГГГГ-ММ-ДДTЧЧ:ММ:СС),\n"
                      "validUntil (ГГГГ-ММ-ДД), registrationsLeft, registrationsDone, unsent (объект с ключами\n"
                      "fn unsent)."));

// Registers "fn unsent"; its JSON keys are those produced by unsentJson.
const CliRegistration<FnUnsentCommand> fnUnsentRegistration(
    {QStringLiteral("fn"), QStringLiteral("unsent")}, QString(),
    QT_TRANSLATE_NOOP("TessaroCli", "ФД без квитанции ОФД"),
    QT_TRANSLATE_NOOP(
        "TessaroCli",
        "В режиме доступа к ФН (6) читает обмен ФН с ОФД (0xA4 0x34): сколько фискальных документов ждут\n"
        "квитанции ОФД и когда создан самый старый из них. Через 30 дней ККТ блокируется.\n"
        "\n"
        "Ключи JSON: count, oldest (ГГГГ-ММ-ДДTЧЧ:ММ:СС, пусто если ждущих нет), oldestNumber, overdue."));

// Registers register with FILE [--preview]; the help lists the JSON file keys that
// FrRegistrationForm::fromJson reads.
const CliRegistration<RegisterCommand> registerRegistration(
    {QStringLiteral("register")}, QStringLiteral("FILE [--preview]"),
    QT_TRANSLATE_NOOP("TessaroCli", "Регистрация и перерегистрация ККТ"),
    QT_TRANSLATE_NOOP(
        "TessaroCli",
        "Регистрирует ККТ (с --preview - только печатает предварительный отчет о регистрации) по данным из\n"
        "файла JSON. Сначала проверяются все поля: ИНН пользователя и ОФД (контрольные цифры), регистрационный\n"
        "номер (ровно 16 цифр, контрольное число по номеру, ИНН и заводскому номеру ККТ, который читается из\n"
        "ККТ), длины текстов (предельная длина каждого реквизита по формату фискальных документов, в CP866).\n"
        "Неверные данные - код 2, в ККТ ничего не записывается. Пустые необязательные тексты не передаются,\n"
        "тексты передаются без пробелов по краям. Регистрационный номер передается дополненным пробелами до\n"
        "20 символов, как его задает формат. Затем в\n"
        "режиме доступа к ФН (6) отправляются реквизиты (0xE8) и выполняется регистрация (0xA6). Реквизит,\n"
        "отвергнутый ККТ, - код 4 с номером тега; реквизиты без ответа - код 3.\n"
        "\n"
        "Ключи файла:\n"
        "  userInn             ИНН пользователя (10 или 12 цифр), тег 1018\n"
        "  userName            наименование пользователя, тег 1048\n"
        "  address             адрес расчетов, тег 1009\n"
        "  place               место расчетов, тег 1187\n"
        "  automat             автоматический режим true/false, тег 1001 (передается всегда)\n"
        "  boxNumber           номер автомата (до 20 символов), тег 1036; только с automat: true\n"
        "  registrationNumber  регистрационный номер ККТ (16 цифр), тег 1037\n"
        "  ofdInn, ofdName     ИНН и наименование ОФД, теги 1017 и 1046 (не нужны в автономном режиме)\n"
        "  fnsWebSite          адрес сайта ФНС, тег 1060\n"
        "  senderEmail         email отправителя чека, тег 1117\n"
        "  taxSystems          системы налогообложения, битовая маска (1 общая, 2 упрощенная, 4 упрощенная\n"
        "                      доход минус расход, 8 ЕНВД, 16 ЕСХН, 32 патент), тег 1062\n"
        "  agentKinds          признаки агента, битовая маска (1 банковский платежный агент, 2 банковский\n"
        "                      платежный субагент, 4 платежный агент, 8 платежный субагент, 16 поверенный,\n"
        "                      32 комиссионер, 64 агент), тег 1057; 0 (по умолчанию) - не агент, тег\n"
        "                      1057 не передается\n"
        "  autonomous, service, encryption, bso, internet, gambling, lottery\n"
        "                      признаки true/false: автономный режим 1002, услуги 1109, шифрование 1056,\n"
        "                      АС БСО 1110, расчеты в интернет 1108, азартные игры 1193, лотереи 1126\n"
        "  reasonCode          причина перерегистрации (тег 1101): 0 первичная регистрация, 1 замена ФН,\n"
        "                      2 смена ОФД, 3 смена реквизитов пользователя, 4 смена настроек ККТ. Для ККТ,\n"
        "                      еще не зарегистрированной (ФН в фазе 1), допустим только 0; для\n"
        "                      зарегистрированной (фаза 3) - только 1-4\n"
        "  changeReasons       коды причин изменения сведений о ККТ (тег 1205), битовая маска; обязательна\n"
        "                      при reasonCode 2-4 и должна содержать бит этой причины: 2 - бит 1 (замена\n"
        "                      ОФД), 3 - бит 2 или 3 (наименование пользователя, адрес или место\n"
        "                      расчетов), 4 - биты 4-21 или 31 (настройки ККТ); при reasonCode 0 и 1 не\n"
        "                      допускается. Биты: 0 замена ФН, 1 замена ОФД, 2 наименование пользователя,\n"
        "                      3 адрес или место расчетов, 4 из автономного режима, 5 в автономный режим,\n"
        "                      6 версия модели ККТ, 7 системы налогообложения, 8 номер автомата, 9 из\n"
        "                      автоматического режима, 10 в автоматический режим, 11 в режим БСО, 12 из\n"
        "                      режима БСО, 13 из режима расчетов в Интернет, 14 в режим расчетов в\n"
        "                      Интернет, 15 из режима платежного агента, 16 в режим платежного агента,\n"
        "                      17 прекращение азартных игр, 18 начало азартных игр, 19 прекращение\n"
        "                      лотерей, 20 начало лотерей, 21 версия ФФД, 31 иные причины\n"
        "\n"
        "Ключ JSON: preview, message."));

// Registers "registration show" with an optional document number.
const CliRegistration<RegistrationShowCommand> registrationShowRegistration(
    {QStringLiteral("registration"), QStringLiteral("show")}, QStringLiteral("[N]"),
    QT_TRANSLATE_NOOP("TessaroCli", "Реквизиты регистрации"),
    QT_TRANSLATE_NOOP(
        "TessaroCli",
        "В режиме доступа к ФН (6) выбирает документ регистрации (0xDC; N - его номер ФД, без N -\n"
        "последняя регистрация) и читает его реквизиты (0xE9). Тексты выводятся строками, признаки и\n"
        "битовые маски - числами. Непрочитанные реквизиты - код 3 (список в ключе missing, как у register).\n"
        "\n"
        "Ключи JSON: номера тегов (\"1018\", \"1048\", ...)."));

// Registers "factory-number set", taking exactly one number argument.
const CliRegistration<FactoryNumberSetCommand> factoryNumberRegistration(
    {QStringLiteral("factory-number"), QStringLiteral("set")}, QStringLiteral("NNNNNNNN"),
    QT_TRANSLATE_NOOP("TessaroCli", "Установка заводского номера"),
    QT_TRANSLATE_NOOP("TessaroCli",
                      "Устанавливает заводской номер ККТ (ровно 8 цифр, не все нули) в режиме 5 командой 0x61.\n"
                      "Заводской номер устанавливается один раз; неверный номер - код 2, в ККТ ничего не\n"
                      "отправляется. Ключ JSON: factoryNumber."));

} // namespace
