#ifndef CLIRUN_H
#define CLIRUN_H

// tessaro-cli run as a process by a test: its exit status, what it printed, and its JSON output, whether one
// object or JSON lines. Header-only, like ChildProcess.

#include "tests/support/childprocess.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct CliRun
{
    int exitCode = -1; // -1: it did not end within the limit, or crashed
    QString out;
    QString err;
    QList<QJsonObject> lines; // each line of stdout that is a JSON object
    QJsonObject json;         // the last of them

    static QString program() { return QStringLiteral(TESSARO_BINARY_DIR "/cli/tessaro-cli"); }

    // What a run gets besides its arguments: variables added to this process's environment ("NAME=value"), and
    // standard input, either bytes through a pipe or a file (a terminal's device, say).
    struct Input
    {
        QStringList environment;
        QByteArray bytes;
        QString file;
    };

    static CliRun run(const QStringList &args, int waitMs = 60000) { return run(args, Input(), waitMs); }

    static CliRun run(const QStringList &args, const Input &input, int waitMs = 60000)
    {
        ChildProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString &entry : input.environment)
            env.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
        process.setProcessEnvironment(env);
        if (!input.file.isEmpty())
            process.setStandardInputFile(input.file);
        process.start(program(), args);
        CliRun run;
        if (!process.waitForStarted(10000))
            return run;
        if (input.file.isEmpty()) {
            process.write(input.bytes);
            process.closeWriteChannel();
        }
        if (!process.waitForFinished(waitMs))
            return run;
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.out = QString::fromUtf8(process.readAllStandardOutput());
        run.err = QString::fromUtf8(process.readAllStandardError());
        for (const QString &line : run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QJsonDocument doc = QJsonDocument::fromJson(line.toUtf8());
            if (doc.isObject())
                run.lines.append(doc.object());
        }
        if (!run.lines.isEmpty())
            run.json = run.lines.last();
        return run;
    }

    // Writes `content` to `path`; false when it cannot.
    static bool writeFile(const QString &path, const QByteArray &content)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    }
};

#endif // CLIRUN_H
