#ifndef FRTAGREADER_H
#define FRTAGREADER_H

#include "frrequisite.h"
#include "frtaskbatch.h"

#include <QList>
#include <QMap>

// Reads requisites of the last registration back from the fiscal storage, one tag-read (0xE9) per tag, with
// the rounds of FrTaskBatch. An answer counts only when it carries a record of the tag that was asked for;
// anything else leaves the tag unread. Tags the register refuses stay unread too, without ending the rest.
class FrTagReader : public FrTaskBatch
{
    Q_OBJECT
public:
    FrTagReader(FrCommandsController *controller, const Interval &quietPeriod, QObject *parent = nullptr);

    // False when a read is under way or there are no tags.
    bool read(const QList<quint16> &tags);

    // The value of a tag-read answer: 0x55, 0x00, 0x01, then the record (a record of an empty value is its
    // tag and a zero length). Tag 0 when it is not that.
    static FrRequisite parseAnswer(const QByteArray &answer);

signals:
    // The records read, in the order asked; the tags left unread (not answered, refused or answered with
    // another tag), in the order asked.
    void finished(QList<FrRequisite> read, QList<quint16> unread);

protected:
    CommandSendInfo sendItem(int item) override;
    void itemDone(int item, const QByteArray &answer) override;
    void batchFinished(const QList<int> &missing, const QMap<int, FrRefusal> &refused) override;

private:
    QList<quint16> m_tags;
    QMap<int, FrRequisite> m_read;
};

#endif // FRTAGREADER_H
