#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// The register's printer: every printed document is appended to a text file as readable lines.
class SimTape
{
public:
    void setPath(const QString &path) { m_path = path; }
    QString path() const { return m_path; }
    // Prints one document: a header with its title and time, the lines, and a separator.
    void print(const QString &title, const QDateTime &at, const QStringList &lines);
    // While the printer is out of order a command runs on trial: what it would print is only counted.
    void beginTrial();
    // Ends the trial; true when something would have been printed.
    bool endTrial();
    static QString money(qint64 kopecks);
    static QString quantity(qint64 thousandths);

private:
    QString m_path;
    bool m_trial = false;
    int m_trialPrints = 0;
};
