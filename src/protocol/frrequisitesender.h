#ifndef FRREQUISITESENDER_H
#define FRREQUISITESENDER_H

#include "frrefusal.h"
#include "frrequisite.h"
#include "frtaskbatch.h"

#include <QList>
#include <QMap>
#include <QString>

// Requisites the register refused, by tag.
using FrRequisiteRefusals = QMap<quint16, FrRefusal>;

// Sends a group of requisites, each as one requisite write (0xE8) whose record is built from an FrRequisite
// (a composite requisite carries its parts as nested records), with the rounds of FrTaskBatch: answers
// matched by TID, a quiet period from the moment the group is sent, what is unanswered sent again for at most
// three silent rounds and then reported. The first refusal ends the group at once: the rest of the group is
// taken out of the controller's queue and reported missing, and the refused tag is named with the
// register's code and text.
//
// A screen (cash mode, registration) keeps one sender, builds its group from the form (texts encoded with
// FrFieldCodec::cp866, parts joined with FrRequisite::composite), calls send() with its group number and
// goes on in the slot on finished(): an empty `missing` and `refused` means the whole group is in the
// register; otherwise it names the tags and asks whether to send again. repeating(round) is followed by attempt
// round + 1, the number of the screen's "Попытка %1" message. The command-line client does the same with the
// requisites of its JSON file.
class FrRequisiteSender : public FrTaskBatch
{
    Q_OBJECT
public:
    FrRequisiteSender(FrCommandsController *controller, const Interval &quietPeriod, QObject *parent = nullptr);

    // Starts sending the group. False, with error() saying why, when a requisite cannot be written (a value
    // over 255 bytes, an empty value or one over its tag's length in the fiscal data format), the group is
    // empty, or a group is under way; nothing is sent then.
    bool send(int group, const QList<FrRequisite> &requisites);
    QString error() const { return m_error; }
    int group() const { return m_group; }

signals:
    // missing: tags never answered (or cut off by a refusal), in the order of the group; refused: the tag
    // the register refused.
    void finished(int group, QList<quint16> missing, FrRequisiteRefusals refused);

protected:
    CommandSendInfo sendItem(int item) override;
    void itemDone(int item, const QByteArray &answer) override;
    void batchFinished(const QList<int> &missing, const QMap<int, FrRefusal> &refused) override;
    bool refusalEndsBatch() const override { return true; }

private:
    static QString formatError(const FrRequisite &requisite);

    int m_group = 0;
    QList<FrRequisite> m_requisites;
    QString m_error;
};

Q_DECLARE_METATYPE(FrRequisiteRefusals)

#endif // FRREQUISITESENDER_H
