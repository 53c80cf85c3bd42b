#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QObject>

class QTimer;

// The register link's frames as JSON lines, one per frame:
//   {"t": 1.234567, "dir": "in", "id": 5, "hex": "c10205000046..."}
// "t" is seconds since the trace was opened, "dir" "in" (host to register) or "out", "id" the frame ID and
// "hex" the frame's data after unstuffing, without STX, length, ID and checksum, in lower-case hexadecimal.
class SimTrace : public QObject
{
    Q_OBJECT
public:
    enum Direction { In, Out };

    explicit SimTrace(QObject *parent = nullptr);
    ~SimTrace() override;

    // Creates or empties the file.
    bool open(const QString &path, QString *error);
    void record(Direction direction, quint8 frameId, const QByteArray &data);
    void flush();

private:
    QFile m_file;
    QElapsedTimer m_clock;
    QTimer *m_flushTimer = nullptr;
};
