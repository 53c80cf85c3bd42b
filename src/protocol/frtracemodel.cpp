/*
 * Decodes trace frames into rows and shows them in batches. addFrame decodes each frame at once
 * and parks the row in m_held. decodeToRegister records which TID and command each of our frame
 * IDs and Adds carried, and decodeFromRegister uses that to name an answer's task and read its
 * result. A single-shot timer then runs publishHeld, which moves the held rows into m_rows with at
 * most one removal and one insertion per batch. Both deques keep only the last maxRows. Pausing
 * stops publishing, not decoding.
 */
#include "frtracemodel.h"

#include "franswers.h"
#include "frlogmask.h"
#include "frprotocol.h"
#include "src/core/intervals.h"
#include "src/core/logbytes.h"

#include <QDateTime>
#include <QSaveFile>

namespace {

using namespace FrProtocol;

// Returns -1 past the end, so a short frame never matches a message or status code.
int byteAt(const QByteArray &ba, int i)
{
    return i < ba.size() ? static_cast<quint8>(ba.at(i)) : -1;
}

// At least two upper-case hex digits: 12 gives 0x0C.
QString hexCode(int code)
{
    return QStringLiteral("0x%1").arg(QString::number(code, 16).rightJustified(2, QLatin1Char('0')).toUpper());
}

} // namespace

FrTraceModel::FrTraceModel(QObject *parent)
    : QAbstractTableModel(parent)
{
    // Lets addFrames take batches through a queued connection from the link worker's thread.
    qRegisterMetaType<QVector<FrTraceFrame>>("QVector<FrTraceFrame>");
    m_publishTimer.setSingleShot(true);
    connect(&m_publishTimer, &QTimer::timeout, this, &FrTraceModel::publishHeld);
}

FrTraceModel::~FrTraceModel() = default;

int FrTraceModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int FrTraceModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString FrTraceModel::kindName(Kind kind)
{
    switch (kind) {
    case Kind::Add:
        return QStringLiteral("Add");
    case Kind::Req:
        return QStringLiteral("Req");
    case Kind::Ack:
        return QStringLiteral("Ack");
    case Kind::Abort:
        return QStringLiteral("Abort");
    case Kind::OtherMessage:
        return tr("другое");
    case Kind::Answer:
        return tr("ответ");
    case Kind::Broken:
        return tr("битый кадр");
    }
    return QString();
}

QString FrTraceModel::resultText(const Row &row) const
{
    if (row.kind == Kind::Broken)
        return tr("кадр не прошёл проверку");
    // A command result, 0 included, wins over the buffer status; 0xFF does not, and falls through
    // to the status. With neither, the row shows its status byte in hex, followed by the status
    // name when bufferStatusName has one.
    if (row.resultCode >= 0 && row.resultCode != 0xFF)
        return hexCode(row.resultCode) + QLatin1Char(' ') + errorCodeText(quint8(row.resultCode));
    if (row.status < 0)
        return QString();
    const QString name = bufferStatusName(quint8(row.status));
    return name.isEmpty() ? hexCode(row.status) : hexCode(row.status) + QLatin1Char(' ') + name;
}

QVariant FrTraceModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    const Row &r = row(index.row());
    if (role == TidRole)
        return int(r.tid);
    if (role == CommandRole)
        return r.cmdCode;
    if (role == Qt::ToolTipRole && index.column() == DataColumn)
        return LogBytes::printable(r.data);
    if (role != Qt::DisplayRole)
        return QVariant();
    switch (index.column()) {
    case TimeColumn:
        // usecs is cut to milliseconds for display.
        return QDateTime::fromMSecsSinceEpoch(r.usecs / 1000).toString(QStringLiteral("hh:mm:ss.zzz"));
    case DirectionColumn:
        return r.direction == FrTraceFrame::ToRegister ? tr("в ККТ") : tr("из ККТ");
    case FrameIdColumn:
        return int(r.id);
    case KindColumn:
        return kindName(r.kind);
    case TidColumn:
        return r.tid ? QVariant(int(r.tid)) : QVariant();
    case CommandColumn:
        return r.cmdCode >= 0 ? commandName(quint8(r.cmdCode)) : QString();
    case ResultColumn:
        return resultText(r);
    case DataColumn:
        return QString::fromLatin1(r.data.toHex(' ').toUpper());
    default:
        return QVariant();
    }
}

QVariant FrTraceModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case TimeColumn:
        return tr("Время");
    case DirectionColumn:
        return tr("Направление");
    case FrameIdColumn:
        return tr("ID кадра");
    case KindColumn:
        return tr("Вид");
    case TidColumn:
        return QStringLiteral("TID");
    case CommandColumn:
        return tr("Команда");
    case ResultColumn:
        return tr("Результат");
    case DataColumn:
        return tr("Данные");
    default:
        return QVariant();
    }
}

void FrTraceModel::setMaxRows(int rows)
{
    // Held rows are trimmed at once. The shown rows are cut by publishHeld, which does nothing
    // while paused, so a lower cap reaches the view only on resume.
    m_maxRows = qMax(1, rows);
    trimHeld();
    publishHeld();
}

void FrTraceModel::addFrame(const FrTraceFrame &frame)
{
    // Each frame is decoded on arrival, even while paused, so that the TID and frame-ID tables are
    // up to date before any later answer is decoded.
    m_held.push_back(frame.direction == FrTraceFrame::ToRegister ? decodeToRegister(frame) : decodeFromRegister(frame));
    trimHeld();
    // The timer is armed only when it is idle, so a burst costs one publish per interval. While
    // paused it is not armed at all; setPaused(false) publishes directly.
    if (!m_paused && !m_publishTimer.isActive())
        m_publishTimer.start(Intervals::ms(Intervals::traceRefresh));
}

void FrTraceModel::addFrames(const QVector<FrTraceFrame> &frames)
{
    for (const FrTraceFrame &frame : frames)
        addFrame(frame);
}

void FrTraceModel::trimHeld()
{
    while (int(m_held.size()) > m_maxRows)
        m_held.pop_front();
}

void FrTraceModel::publishHeld()
{
    // commandsChanged is held back until publish, so a batch emits it at most once. It is emitted
    // even while paused, because the pause check comes after it.
    if (m_commandsChanged) {
        m_commandsChanged = false;
        emit commandsChanged();
    }
    // This check also lets the call through with nothing held when m_rows is over the cap, as
    // after setMaxRows has lowered it.
    if (m_paused || (m_held.empty() && int(m_rows.size()) <= m_maxRows))
        return;
    const int incoming = int(m_held.size());
    // Example: maxRows 10000, 9990 rows shown and 30 held gives an excess of 20. The first 20 rows
    // go, then the 30 are inserted at 9970..9999. trimHeld keeps incoming at or below maxRows, so
    // dropping at most every shown row is enough.
    const int excess = int(m_rows.size()) + incoming - m_maxRows;
    if (excess > 0) {
        const int drop = qMin(excess, int(m_rows.size()));
        beginRemoveRows(QModelIndex(), 0, drop - 1);
        m_rows.erase(m_rows.begin(), m_rows.begin() + drop);
        endRemoveRows();
    }
    if (incoming == 0)
        return;
    const int first = int(m_rows.size());
    beginInsertRows(QModelIndex(), first, first + incoming - 1);
    std::move(m_held.begin(), m_held.end(), std::back_inserter(m_rows));
    m_held.clear();
    endInsertRows();
}

void FrTraceModel::setPaused(bool paused)
{
    m_paused = paused;
    if (!paused)
        publishHeld();
}

void FrTraceModel::clear()
{
    beginResetModel();
    // m_commands is kept as well, so the list of commands seen stays as it was.
    m_rows.clear();
    m_held.clear();
    endResetModel();
}

FrTraceModel::Row FrTraceModel::decodeToRegister(const FrTraceFrame &frame)
{
    Row r;
    r.usecs = frame.usecs;
    r.direction = frame.direction;
    r.id = frame.id;
    r.data = FrLogMask::maskCommand(frame.data);
    switch (byteAt(frame.data, 0)) {
    case Message::add:
        r.kind = Kind::Add;
        // An Add too short to hold the command code gets no TID or command and leaves m_tasks and
        // m_commands untouched.
        if (frame.data.size() > Message::addCommandCodeAt) {
            r.tid = quint8(frame.data.at(Message::addTidAt));
            const quint8 code = quint8(frame.data.at(Message::addCommandCodeAt));
            r.cmdCode = code;
            // A later Add under the same TID replaces this entry, so answers are matched to the
            // newest task under that TID.
            m_tasks.insert(r.tid, Task{code, r.data});
            if (!m_commands.contains(code)) {
                m_commands.append(code);
                m_commandsChanged = true;
            }
        }
        break;
    case Message::req:
    case Message::ack:
        // Req and Ack carry the TID at byte 1. The command comes from the last Add seen under that
        // TID, or stays -1 when there was none.
        r.kind = byteAt(frame.data, 0) == Message::req ? Kind::Req : Kind::Ack;
        if (frame.data.size() > 1) {
            r.tid = quint8(frame.data.at(1));
            const auto task = m_tasks.constFind(r.tid);
            if (task != m_tasks.constEnd())
                r.cmdCode = task->cmdCode;
        }
        break;
    case Message::abort:
        r.kind = Kind::Abort;
        break;
    default:
        break;
    }
    // Every frame we send, of any kind, replaces the entry under its frame ID; an Abort or another
    // message stores TID 0. An answer under that ID is then read against it.
    m_sentFrames.insert(frame.id, SentFrame{r.kind, r.tid});
    return r;
}

FrTraceModel::Row FrTraceModel::decodeFromRegister(const FrTraceFrame &frame) const
{
    Row r;
    r.usecs = frame.usecs;
    r.direction = frame.direction;
    r.id = frame.id;
    if (frame.broken) {
        r.kind = Kind::Broken;
        r.data = FrLogMask::maskBrokenFrame(frame.data);
        return r;
    }
    r.kind = Kind::Answer;
    r.status = byteAt(frame.data, 0);
    // Where the command's answer (or error data) starts, when the frame carries one.
    int payloadAt = -1;
    bool failed = false;
    // An asyncFrameId frame reports a task's end on its own: byte 1 is the TID and the answer
    // starts at byte 2. Other statuses on this ID leave the row with no TID and no result.
    if (frame.id == asyncFrameId) {
        if ((r.status == Status::asyncDone || r.status == Status::asyncFailed) && frame.data.size() > 1) {
            r.tid = quint8(frame.data.at(1));
            payloadAt = 2;
            failed = r.status == Status::asyncFailed;
        }
    } else {
        // An unknown ID gives kind OtherMessage and TID 0. Only the answer to a Req with a final
        // status (neither pending nor in progress) carries a payload at byte 1, and any final
        // status other than done means error data.
        const SentFrame sent = m_sentFrames.value(frame.id);
        r.tid = sent.tid;
        if (sent.kind == Kind::Req && r.status >= 0 && r.status != Status::pending && r.status != Status::inProgress) {
            payloadAt = 1;
            failed = r.status != Status::done;
        }
    }
    // TID 0 is treated as belonging to no task.
    const auto task = r.tid ? m_tasks.constFind(r.tid) : m_tasks.constEnd();
    if (task != m_tasks.constEnd()) {
        r.cmdCode = task->cmdCode;
        r.data = FrLogMask::maskAnswer(task->add, frame.data);
    } else {
        r.data = frame.data;
    }
    if (payloadAt >= 0) {
        const QByteArray payload = frame.data.mid(payloadAt);
        // Failed: the code comes from the error data, or -1 when there is none. Known command:
        // answerResultCode reads it. Unknown command: byte 1 is taken when the payload opens with
        // answerMarker, otherwise 0xFF.
        if (failed)
            r.resultCode = payload.isEmpty() ? -1 : errorDataCode(payload);
        else if (r.cmdCode >= 0)
            r.resultCode = answerResultCode(quint8(r.cmdCode), payload);
        else
            r.resultCode = byteAt(payload, 0) == answerMarker && payload.size() > 1 ? quint8(payload.at(1)) : 0xFF;
    }
    return r;
}

QByteArray FrTraceModel::exportJsonLines() const
{
    QByteArray out;
    qint64 start = -1;
    const auto append = [&](const Row &r) {
        // Broken frames are skipped before start is set, so "t" counts from the first frame
        // actually exported.
        if (r.kind == Kind::Broken)
            return;
        if (start < 0)
            start = r.usecs;
        // The simulator's trace line, field for field (simulator/simtrace.cpp).
        const qint64 us = qMax<qint64>(0, r.usecs - start);
        out += "{\"t\": ";
        // Seconds and microseconds are written separately: us 1234567 gives 1.234567, and us 12345
        // gives 0.012345.
        out += QByteArray::number(us / 1000000);
        out += '.';
        out += QByteArray::number(us % 1000000).rightJustified(6, '0');
        out += r.direction == FrTraceFrame::ToRegister ? ", \"dir\": \"in\", \"id\": " : ", \"dir\": \"out\", \"id\": ";
        out += QByteArray::number(r.id);
        out += ", \"hex\": \"";
        out += r.data.toHex();
        out += "\"}\n";
    };
    for (const Row &r : m_rows)
        append(r);
    // Held rows come after the shown ones, which keeps the frames in arrival order.
    for (const Row &r : m_held)
        append(r);
    return out;
}

bool FrTraceModel::exportTo(const QString &fileName, QString *error) const
{
    // QSaveFile replaces the target only on commit, so a failed write leaves any existing file as
    // it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(exportJsonLines()) < 0 || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
