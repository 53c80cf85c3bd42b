#ifndef FRTASKBATCH_H
#define FRTASKBATCH_H

#include "frcommandscontroller.h"
#include "frrefusal.h"
#include "src/core/intervals.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QTimer>

// Base of the procedures that send a set of register tasks together and wait for every answer, matched by
// TID: FrCellBatch (table cells) and FrRequisiteSender (requisite groups). Subclasses say how an item is
// sent and what its answer means; the base runs the rounds.
//
// A quiet period starts when the items are sent and starts again with every answer. When it runs out with
// items unanswered, a new round begins: the items the controller no longer holds (its buffer was emptied)
// are sent again, those it still holds are left to finish. A quiet period counts as silent unless the
// register finished some other task in it or took one of ours less than a poll cycle before (its result may
// be a poll away); after maxRounds silent periods in a row the unanswered items are reported missing, and
// those still waiting unsent in the controller are taken out of its queue, so that nothing reported as
// missing runs later. An item the register refuses is reported with its code and not sent
// again; a task dropped by a password error counts as refused with that error's code. The controller's
// needForceStopAll() ends a batch under way with stopped().
class FrTaskBatch : public QObject
{
    Q_OBJECT
public:
    static constexpr int maxRounds = 3;

    ~FrTaskBatch() override;

    bool isRunning() const { return m_running; }
    // Silent rounds so far.
    int round() const { return m_round; }
    // Ends a batch under way with stopped(), taking its unsent tasks out of the controller's queue.
    void stop();

signals:
    // A new round starts after a quiet period without every answer. round counts the silent periods in a row
    // (1..maxRounds), as round() does; the first sending is attempt 1, so the items now go out for attempt
    // round + 1, the number a screen shows in its "attempt %1" message.
    void repeating(int round);
    void stopped();

protected:
    FrTaskBatch(FrCommandsController *controller, const Interval &quietPeriod, QObject *parent);

    FrCommandsController *controller() const { return m_controller; }

    // Sends items 0 .. count - 1 in order and starts the quiet period.
    void begin(int count);

    // Queues item's command and returns its TID and command code (TID 0 when the controller refused it).
    virtual CommandSendInfo sendItem(int item) = 0;
    // The answer of item says success.
    virtual void itemDone(int item, const QByteArray &answer) = 0;
    // The batch is over: every item answered, refused, or given up.
    virtual void batchFinished(const QList<int> &missing, const QMap<int, FrRefusal> &refused) = 0;
    // The result code of an item's answer: 0 for success. By default the command's usual answer form.
    virtual quint8 resultCode(int item, quint8 cmdCode, const QByteArray &answer) const;
    // Whether the first refusal ends the whole batch.
    virtual bool refusalEndsBatch() const { return false; }

private slots:
    void onAnswer(quint8 tid, QByteArray ba);
    void onError(quint8 tid, QByteArray ba);
    void onDropped(quint8 tid, QByteArray ba);
    void onAccepted(quint8 tid);
    void onQuietPeriodOver();
    void onForceStop();

private:
    void sendItems(const QList<int> &items);
    void refuse(int item, quint8 code);
    void finishIfComplete();
    void finish();
    void withdrawQueued();
    void reset();

    QPointer<FrCommandsController> m_controller;
    Interval m_quietPeriod;
    bool m_running = false;
    bool m_activity = false;  // the register finished some task since the quiet period last ran out
    QElapsedTimer m_accepted; // since the register took one of our tasks
    int m_round = 0;
    int m_count = 0;
    QMap<quint8, int> m_tids;        // TID -> item, for the tasks awaited
    QMap<quint8, quint8> m_cmdCodes; // TID -> command code
    QList<int> m_open;               // items not answered yet
    QMap<int, FrRefusal> m_refused;
    QTimer m_quiet;
};

#endif // FRTASKBATCH_H
