/*
 * Reads a list of tags back through FrTaskBatch. read() starts one item per tag. itemDone() keeps
 * a record only when it carries the tag asked for that item. batchFinished() splits the asked tags
 * into read and unread by those kept records alone, so the batch's own missing and refused lists
 * are not needed.
 */
#include "frtagreader.h"

#include "frprotocol.h"
#include "src/core/logcategories.h"

#include <QStringList>

FrTagReader::FrTagReader(FrCommandsController *controller, const Interval &quietPeriod, QObject *parent)
    : FrTaskBatch(controller, quietPeriod, parent)
{
    qRegisterMetaType<QList<quint16>>("QList<quint16>");
}

bool FrTagReader::read(const QList<quint16> &tags)
{
    // A refused call changes nothing, so a read already under way keeps its tags.
    if (isRunning() || tags.isEmpty())
        return false;
    m_tags = tags;
    m_read.clear();
    begin(m_tags.size());
    return true;
}

FrRequisite FrTagReader::parseAnswer(const QByteArray &answer)
{
    if (answer.size() <= 3 || quint8(answer.at(0)) != FrProtocol::answerMarker || answer.at(1) != 0 ||
        answer.at(2) != 1)
        return FrRequisite();
    const QByteArray record = answer.mid(3);
    // A requisite registered empty comes back as its tag and a zero length: read, with an empty value.
    if (record.size() == 4 && record.at(2) == 0 && record.at(3) == 0)
        return FrRequisite(quint16(quint8(record.at(0)) | quint8(record.at(1)) << 8), QByteArray());
    return FrRequisite::parse(record);
}

CommandSendInfo FrTagReader::sendItem(int item)
{
    return controller()->sendReadTagCommand(m_tags.at(item));
}

void FrTagReader::itemDone(int item, const QByteArray &answer)
{
    const FrRequisite record = parseAnswer(answer);
    // A malformed answer yields tag 0, which never matches, so that tag stays unread.
    if (record.tag() == m_tags.at(item))
        m_read.insert(item, record);
}

void FrTagReader::batchFinished(const QList<int> &, const QMap<int, FrRefusal> &)
{
    QList<FrRequisite> read;
    QList<quint16> unread;
    QStringList names;
    for (int item = 0; item < m_tags.size(); ++item) {
        if (m_read.contains(item)) {
            read.append(m_read.value(item));
        } else {
            unread.append(m_tags.at(item));
            names << QString::number(m_tags.at(item));
        }
    }
    if (unread.isEmpty())
        qCDebug(lcScreens) << "ALL_TAGS_READ";
    else
        qCWarning(lcScreens).noquote() << "READ_TAGS_ERROR, count=" << unread.size() << "TAGS=" << names.join(", ");
    // Freed once the lists are built; read() clears it again before a new batch.
    m_read.clear();
    emit finished(read, unread);
}
