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
    static QString money(qint64 kopecks);
    static QString quantity(qint64 thousandths);

private:
    QString m_path;
};
