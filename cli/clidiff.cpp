/*
 * Collects the differences between settings read before and after a write, or before a write that
 * a dry run only imagines, and reports them both as JSON and as text. Callers feed pairs of values
 * to compare() or whole objects to compareObjects(), then end the session once with finishDryRun()
 * or finishWrite(). A change marked secret is listed without its values. refusal() and helpText()
 * give the texts about --dry-run for commands that lack it and for the help.
 */
#include "clidiff.h"

#include "clicommand.h"
#include "clisession.h"

#include "src/protocol/frrefusal.h"

namespace {

// Renders one value for the text form: null and undefined share one placeholder, and an empty
// string shows as "" so it differs from none.
QString shown(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return QCoreApplication::translate("TessaroCli", "(нет)");
    case QJsonValue::String:
        return value.toString().isEmpty() ? QStringLiteral("\"\"") : value.toString();
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return value.toVariant().toString();
    }
}

} // namespace

// Undefined becomes null on both sides, so a value missing from one read and unreadable in the
// other is no change. Changes stay in the order they were compared.
void CliDiff::compare(const QString &key, const QJsonValue &before, const QJsonValue &after, bool secret)
{
    // An unreadable value and an absent one are the same "none".
    const QJsonValue old = before.isUndefined() ? QJsonValue(QJsonValue::Null) : before;
    const QJsonValue now = after.isUndefined() ? QJsonValue(QJsonValue::Null) : after;
    if (old != now)
        m_changes.append(Change{key, old, now, secret});
}

// Keys of after come first in QJsonObject's key order, then keys found only in before, compared
// against null. Example: before {a:1, b:2}, after {a:1, c:3} gives c: null → 3, then b: 2 → null;
// none are secret.
void CliDiff::compareObjects(const QJsonObject &before, const QJsonObject &after)
{
    for (auto it = after.begin(); it != after.end(); ++it)
        compare(it.key(), before.value(it.key()), it.value());
    for (auto it = before.begin(); it != before.end(); ++it)
        if (!after.contains(it.key()))
            compare(it.key(), it.value(), QJsonValue());
}

// A secret change carries only its key and "secret": true, never old or new.
QJsonArray CliDiff::toJson() const
{
    QJsonArray changes;
    for (const Change &change : m_changes) {
        QJsonObject entry{{QStringLiteral("key"), change.key}};
        if (change.secret) {
            entry.insert(QStringLiteral("secret"), true);
        } else {
            entry.insert(QStringLiteral("old"), change.before);
            entry.insert(QStringLiteral("new"), change.after);
        }
        changes.append(entry);
    }
    return changes;
}

QString CliDiff::text() const
{
    if (m_changes.isEmpty())
        return QCoreApplication::translate("TessaroCli", "Изменений нет");
    QStringList lines;
    for (const Change &change : m_changes)
        lines << (change.secret
                      ? QCoreApplication::translate("TessaroCli", "%1: изменится (значение скрыто)").arg(change.key)
                      : QStringLiteral("%1: %2 → %3").arg(change.key, shown(change.before), shown(change.after)));
    return lines.join(QLatin1Char('\n'));
}

// The object is taken by value and returned with "changed" and "changes" added; keys of those
// names already in it are replaced.
QJsonObject CliDiff::withChanges(QJsonObject json) const
{
    json.insert(QStringLiteral("changed"), !m_changes.isEmpty());
    json.insert(QStringLiteral("changes"), toJson());
    return json;
}

// With a refusal code recorded, its JSON keys are merged in, replacing any of the same name, and
// the session fails with CliExit::refused; the text still lists what would have changed. Otherwise
// it succeeds with the diff.
void CliDiff::finishDryRun(CliSession &session) const
{
    QJsonObject json = withChanges(QJsonObject());
    json.insert(QStringLiteral("dryRun"), true);
    if (m_refusal != 0) {
        const QJsonObject refusal = CliSession::refusalJson(m_refusal);
        for (auto it = refusal.begin(); it != refusal.end(); ++it)
            json.insert(it.key(), it.value());
        session.fail(CliExit::refused,
                     QCoreApplication::translate(
                         "TessaroCli", "Пробный запуск, в ККТ ничего не записано: запись была бы отклонена: %1")
                             .arg(FrRefusal(m_refusal).describe()) +
                         QLatin1Char('\n') + text(),
                     json);
        return;
    }
    session.succeed(json, QCoreApplication::translate("TessaroCli", "Пробный запуск, в ККТ ничего не записано.") +
                              QLatin1Char('\n') + text());
}

// readBack, the state read after the write, gets the change keys; the caller's text is followed by
// a heading line and then the diff lines.
void CliDiff::finishWrite(CliSession &session, QJsonObject readBack, const QString &text) const
{
    session.succeed(withChanges(readBack), text + QLatin1Char('\n') +
                                               QCoreApplication::translate("TessaroCli", "Изменения:") +
                                               QLatin1Char('\n') + this->text());
}

// Makes one instance of each registered command to ask hasDryRun(), so the list names every
// command that accepts --dry-run, in name order.
QString CliDiff::refusal(const QString &name)
{
    QStringList taking;
    for (const CliCommandInfo &info : CliCommands::all())
        if (info.make()->hasDryRun())
            taking << info.name();
    return QCoreApplication::translate("TessaroCli", "--dry-run: у команды \"%1\" нет пробного запуска: его "
                                                     "принимают только команды записи настроек (%2); фискальные "
                                                     "операции - чеки, деньги, отчеты, регистрация - пробно не "
                                                     "выполняются")
        .arg(name, taking.join(QStringLiteral(", ")));
}

// Starts with two newlines because it is appended after a command's own help.
QString CliDiff::helpText()
{
    return QCoreApplication::translate(
        "TessaroCli",
        "\n\n"
        "--dry-run: только читает из ККТ то, что команда изменила бы, и выводит различия (ключ или ячейка:\n"
        "было → станет), ничего не записывая. Без --dry-run те же различия выводятся после записи - между\n"
        "прочитанным до записи и прочитанным после нее.\n"
        "Ключи JSON: changed (true, если есть различия), changes - список объектов key, old, new (у секрета\n"
        "вместо значений - secret: true), при --dry-run еще dryRun: true.");
}
