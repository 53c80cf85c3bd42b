#ifndef FRTRACEMODEL_H
#define FRTRACEMODEL_H

#include "frtraceframe.h"

#include <QAbstractTableModel>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QTimer>
#include <QVector>

#include <deque>

// The register link's frames, decoded, for the trace view and the support bundle: time, direction, frame ID,
// buffer-layer kind, TID, command and result. Secrets are masked as in the log before a frame is kept (the mode
// password, cashier and modem passwords, a secret cell's value read back, and everything after the header of a
// broken frame), so neither the view nor an export ever holds one.
//
// Frames arrive queued from the link worker's thread in batches (FrTraceBatcher), possibly by the thousand; they
// are decoded at once (a few byte looks) but reach the view in one batch per traceRefresh interval, and only the
// last maxRows() are kept, so a flood neither slows the link nor floods the window with row insertions.
class FrTraceModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column {
        TimeColumn,
        DirectionColumn,
        FrameIdColumn,
        KindColumn,
        TidColumn,
        CommandColumn,
        ResultColumn,
        DataColumn,
        ColumnCount
    };
    enum class Kind { Add, Req, Ack, Abort, OtherMessage, Answer, Broken };
    // Item data roles beside the display: the row's TID (0 when it has none) and command code (-1 when unknown).
    enum Role { TidRole = Qt::UserRole + 1, CommandRole };

    struct Row
    {
        qint64 usecs = 0;
        FrTraceFrame::Direction direction = FrTraceFrame::ToRegister;
        quint8 id = 0;
        Kind kind = Kind::OtherMessage;
        quint8 tid = 0;
        int cmdCode = -1;
        int status = -1;     // first byte of an answer
        int resultCode = -1; // the command's result: 0, the register's error code, 0xFF unreadable; -1 none
        QByteArray data;     // masked
    };

    static constexpr int defaultMaxRows = 10000;

    explicit FrTraceModel(QObject *parent = nullptr);
    ~FrTraceModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    const Row &row(int row) const { return m_rows.at(size_t(row)); }
    // Frames that came since the last batch (or while paused) and are not rows yet.
    int heldCount() const { return int(m_held.size()); }

    void setMaxRows(int rows);
    int maxRows() const { return m_maxRows; }
    bool isPaused() const { return m_paused; }
    // The command codes seen in Add frames, in the order they first came.
    QList<quint8> commands() const { return m_commands; }

    // The frames kept (rows and held ones) as JSON lines in the format of the simulator's trace, one a line:
    //   {"t": 0.012345, "dir": "in", "id": 5, "hex": "c10205000046..."}
    // "t" is seconds since the first frame exported, "dir" is seen from the register ("in": to the register),
    // "hex" the frame's data after unstuffing (no checksum travels in it). Secret bytes stay masked: they read
    // 2a ('*'), so a replayed mode entry carries a wrong password. Broken frames are left out, as the
    // simulator's trace holds only frames that parsed; the log has them (masked).
    QByteArray exportJsonLines() const;
    bool exportTo(const QString &fileName, QString *error) const;

    static QString kindName(Kind kind);

public slots:
    void addFrame(const FrTraceFrame &frame);
    void addFrames(const QVector<FrTraceFrame> &frames);
    // While paused the view stays as it is; frames keep coming in and are held (the last maxRows() of them).
    void setPaused(bool paused);
    // Empties the view and what is held; what the earlier frames said about their TIDs is kept, so that the
    // answers that follow still name their command.
    void clear();

signals:
    // A command was seen for the first time (commands()).
    void commandsChanged();

private:
    struct SentFrame
    {
        Kind kind = Kind::OtherMessage;
        quint8 tid = 0;
    };
    struct Task
    {
        quint8 cmdCode = 0;
        QByteArray add; // the Add message, masked
    };

    void publishHeld();
    Row decodeToRegister(const FrTraceFrame &frame);
    Row decodeFromRegister(const FrTraceFrame &frame) const;
    QString resultText(const Row &row) const;
    void trimHeld();

    std::deque<Row> m_rows;                // what the view shows
    std::deque<Row> m_held;                // decoded, not yet shown
    QHash<quint8, SentFrame> m_sentFrames; // frame ID -> the program's last frame under it
    QHash<quint8, Task> m_tasks;           // TID -> the last Add under it
    QList<quint8> m_commands;
    bool m_commandsChanged = false;
    bool m_paused = false;
    int m_maxRows = defaultMaxRows;
    QTimer m_publishTimer;
};

#endif // FRTRACEMODEL_H
