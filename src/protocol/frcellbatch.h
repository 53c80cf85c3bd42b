#ifndef FRCELLBATCH_H
#define FRCELLBATCH_H

#include "frrefusal.h"
#include "frtablecell.h"
#include "frtaskbatch.h"

#include <QJsonValue>
#include <QList>
#include <QMap>

#include <functional>

// Cells the register refused, with the code and text of each refusal.
using FrCellRefusals = QMap<FrTableCell, FrRefusal>;

// Reads or writes a set of register table cells (0x46 / 0x50) as one batch, with the rounds of FrTaskBatch:
// answers matched by TID, a quiet period from the moment the batch is sent, unanswered cells sent again for
// at most three silent rounds and then reported, refused cells reported with the register's code and text.
//
// A screen keeps one batch as a member with the quiet period the screen is known by (for example
// Intervals::cashierReadQuiet), and after the mode change calls read() or write() with the cells of its
// form, already encoded with FrFieldCodec. In the slot on finished() it fills its form from `done` (a read)
// or clears its edit marks for `done` (a write), names the cells of `missing` and `refused` in its message,
// and takes its wait message down. repeating() lets it show the attempt; stopped() that the user stopped all
// commands. The command-line client uses the same calls and prints the same three sets.
class FrCellBatch : public FrTaskBatch
{
    Q_OBJECT
public:
    // One cell to write: its address and its value bytes. An empty value is sent as one 0x00 byte when
    // zeroByteIfEmpty is set, else as no bytes at all.
    struct Write
    {
        FrTableCell cell;
        QByteArray value;
        bool zeroByteIfEmpty = false;
    };

    FrCellBatch(FrCommandsController *controller, const Interval &quietPeriod, QObject *parent = nullptr);

    // Starts reading the cells, in the order given. False (nothing sent) when a batch is under way or the
    // list is empty.
    bool read(const QList<FrTableCell> &cells);
    // Starts writing the cells, in the order given. False (nothing sent) as for read().
    bool write(const QList<Write> &cells);

    bool isWriting() const { return m_writing; }

    // A cell's bytes as the value they stand for; undefined when the bytes are no value of that cell.
    using Decoder = std::function<QJsonValue(const FrTableCell &cell, const QByteArray &value)>;
    // The written cells whose value read back after the write is not the value written (or was not read back
    // at all), in the order written. Values are compared decoded, so that the padding or the width in which
    // the register keeps a value does not count as a difference.
    static QList<FrTableCell> differingCells(const QList<Write> &written, const FrCellValues &readBack,
                                             const Decoder &decode);
    // The same cells named for the user ("IP адрес, Маска"); empty when everything read back as written.
    using Labeller = std::function<QString(const FrTableCell &cell)>;
    static QString differingLabels(const QList<Write> &written, const FrCellValues &readBack, const Decoder &decode,
                                   const Labeller &label);

signals:
    // done: the value of every cell read (a read) or written (a write); missing: cells never answered, in the
    // order they were given; refused: cells the register refused.
    void finished(FrCellValues done, QList<FrTableCell> missing, FrCellRefusals refused);

protected:
    CommandSendInfo sendItem(int item) override;
    void itemDone(int item, const QByteArray &answer) override;
    void batchFinished(const QList<int> &missing, const QMap<int, FrRefusal> &refused) override;

private:
    bool m_writing = false;
    QList<Write> m_cells;
    FrCellValues m_done;
};

Q_DECLARE_METATYPE(FrCellRefusals)

#endif // FRCELLBATCH_H
