/*
 * Appends each printed document to the text file set by setPath, framing it with separator lines,
 * its title and its time. Between beginTrial and endTrial, print writes nothing and only counts
 * its calls, so endTrial can report whether the command would have printed. The static helpers
 * format integer kopecks and thousandths as fixed-point text.
 */
#include "simtape.h"

#include <QFile>
#include <QTextStream>

void SimTape::beginTrial()
{
    m_trial = true;
    m_trialPrints = 0;
}

bool SimTape::endTrial()
{
    m_trial = false;
    return m_trialPrints > 0;
}

void SimTape::print(const QString &title, const QDateTime &at, const QStringList &lines)
{
    if (m_trial) {
        // Counted before the path check, so endTrial returns true even when no file path is set.
        ++m_trialPrints;
        return;
    }
    // With no path set, the document is dropped without any error.
    if (m_path.isEmpty())
        return;
    QFile file(m_path);
    // If the file cannot be opened, the document is lost without any error.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    QTextStream out(&file);
    out.setCodec("UTF-8");
    out << "================================================\n";
    out << title << '\n';
    out << at.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) << '\n';
    out << "------------------------------------------------\n";
    for (const QString &line : lines)
        out << line << '\n';
    out << "================================================\n\n";
}

QString SimTape::money(qint64 kopecks)
{
    // The sign is taken off first and the absolute value is split, so -12345 gives "-123.45", and
    // -5 gives "-0.05" rather than "0.-5".
    const QString sign = kopecks < 0 ? QStringLiteral("-") : QString();
    const qint64 v = qAbs(kopecks);
    return sign + QString::number(v / 100) + QLatin1Char('.') +
           QString::number(v % 100).rightJustified(2, QLatin1Char('0'));
}

QString SimTape::quantity(qint64 thousandths)
{
    // For example, 1500 gives "1.500" and 25 gives "0.025".
    return QString::number(thousandths / 1000) + QLatin1Char('.') +
           QString::number(thousandths % 1000).rightJustified(3, QLatin1Char('0'));
}
