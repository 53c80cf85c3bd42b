#ifndef CLIDIFF_H
#define CLIDIFF_H

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

class CliSession;

// What a writing command changes in the register: one entry per key or cell whose value differs, with the
// value the register held before and the value written. Under --dry-run the command reads, compares with what
// it would write and stops there; after a write it compares what it read before with what it read back, so the
// same list says what the register confirmed. One form for every writing command, as text and as JSON:
//   "changed": true, "changes": [{"key": "port", "old": 21101, "new": 7790}, {"key": "password", "secret": true}]
class CliDiff
{
public:
    // Records `key` when `before` and `after` differ. A secret's values are never printed, only that it changes.
    void compare(const QString &key, const QJsonValue &before, const QJsonValue &after, bool secret = false);
    // Every key of either object, in the order of `after` and then of `before`.
    void compareObjects(const QJsonObject &before, const QJsonObject &after);

    bool isEmpty() const { return m_changes.isEmpty(); }
    QJsonArray toJson() const;
    // One line per change ("port: 21101 → 7790"), or a line saying there is none.
    QString text() const;

    // What a dry run read shows the register would refuse the write with (its error code), so that the dry
    // run does not promise a change that cannot be made.
    void wouldBeRefused(quint8 code) { m_refusal = code; }
    // Ends a dry run: the result is the difference alone, and nothing was written. A dry run that found a
    // reason for a refusal ends with exit 4 and "would be refused", naming it.
    void finishDryRun(CliSession &session) const;
    // Ends a write that the register confirmed: `readBack` and `text` as the command reports them, with the
    // difference joined to both.
    void finishWrite(CliSession &session, QJsonObject readBack, const QString &text) const;

    // Why --dry-run is refused for the command `name`: the commands that take it.
    static QString refusal(const QString &name);
    // The paragraph that ends the help of every command that takes --dry-run.
    static QString helpText();

private:
    QJsonObject withChanges(QJsonObject json) const;

    struct Change
    {
        QString key;
        QJsonValue before;
        QJsonValue after;
        bool secret = false;
    };
    QList<Change> m_changes;
    quint8 m_refusal = 0;
};

#endif // CLIDIFF_H
