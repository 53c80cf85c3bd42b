#ifndef CELLSETTINGSPAGE_H
#define CELLSETTINGSPAGE_H

#include "waitcommandwidget.h"

#include "src/protocol/frcellbatch.h"

#include <QList>
#include <QString>

// Base of the service pages whose form is a handful of register table cells (the OFD server, the network,
// the modem login). It runs what every such page does: brings the register into programming mode, reads the
// cells into the form, refuses to save a form no complete read has filled, writes the form, reads the cells
// again so that the page shows what the register holds, names the cells that were not read or written and
// the values the register holds other than written, and reports the end of every read and save.
//
// A page supplies its cells and writes, how values fill its form and its texts through the protected do…()
// hooks; startRead() and startSave() are the same for every page.
class CellSettingsPage : public WaitCommandWidget
{
    Q_OBJECT

public:
    ~CellSettingsPage() override;

    // Brings the register into programming mode and reads the page's cells into the form. Ignored while a
    // read or save is under way.
    void startRead();
    // Writes the form (once a read brought every cell), reads the cells back and shows what the register
    // holds. Ignored while a read or save is under way.
    void startSave();

    // Whether the last read brought every cell: only then may the form be saved.
    bool isLoaded() const { return m_loaded; }

signals:
    // A read ended: complete when every cell came. Sent also when it ended before the cells were read (the
    // user would not connect, the mode change failed, or every command was stopped).
    void readFinished(bool complete);
    // A save ended: complete when the register holds every value written (and, for a page that applies its
    // settings, they were applied). Sent also when it ended early as a read does.
    void saveFinished(bool complete);

protected:
    enum class ReadKind {
        Load,    // startRead(): the form is filled from the register
        ReadBack // after the writes of a save
    };

    // The page's words; %1 is filled as noted.
    struct Texts
    {
        QString title;          // of the page's warnings
        QString modeWait;       // while the register goes into programming mode
        QString modeFailed;     // the register did not get there
        QString notLoaded;      // a save before a complete read
        QString readWait;       // a read under way (a repetition adds `attempt`)
        QString saveWait;       // the writes under way
        QString attempt;        // %1: the attempt, the first send being attempt 1
        QString readFailed;     // %1: the cells not read
        QString saveFailed;     // %1: the cells not written
        QString readBackWait;   // the cells read back after the writes
        QString readBackFailed; // %1: the cells not read back
        QString differing;      // %1: the values the register holds other than written
        QString stoppedTitle;
        QString readStopped;
        QString writeStopped;
        const char *readFailedLog = "NOT_RECEIVED_PARAMS"; // the log line of a read that missed cells
        bool cellsByRow = false;                           // cells are named by row (they differ by row), else by field
    };

    // decode and label name the values that read back other than written.
    CellSettingsPage(const FrCellBatch::Decoder &decode, const FrCellBatch::Labeller &label, QWidget *parent);

    // Called by the page in its constructor.
    void setTexts(const Texts &texts) { m_texts = texts; }

    // The cells of a read; for ReadBack, those that show what a save wrote.
    virtual QList<FrTableCell> doCellsToRead(ReadKind kind) const = 0;
    // Cells that a complete load's values call for (the network page reads its interface first and then the
    // cells of that interface); asked once per load, empty when there are none.
    virtual QList<FrTableCell> doFollowingCells(const FrCellValues &values) const;
    // The form's writes; false, with the reason, when a value cannot be written.
    virtual bool doWrites(QList<FrCellBatch::Write> *writes, QString *error) const = 0;
    // Fills the form from the values read (all or some of the cells).
    virtual void doShowValues(const FrCellValues &values) = 0;
    // The read-back found every value as written. By default the save ends complete here; a page may say so
    // first, or apply the settings with applyInMode() and let the save end there.
    virtual void doAfterSave();
    // The mode change of applyInMode() ended; the save ends with it, complete when applied.
    virtual void doApplied(bool applied);

    // Ends a save; for doAfterSave().
    void finishSave(bool complete);
    // Applies the saved settings by bringing the register into `mode`; the save ends in doApplied().
    void applyInMode(quint8 mode, const QString &waitText);

    // The main window's wait message.
    void showWaitMessage(const QString &text);
    void hideWaitMessage();

    void frCommandAnswerHandler(quint8 cmdCode, quint8 tid, QByteArray ba) override;
    void frModeChanged(quint8 mode, bool failed, quint8 code) override;

private:
    enum class Operation { None, Load, Save, ReadBack, Apply };

    // Starts the operation with a mode change, or ends it when the user did not let the link come up.
    void changeMode(Operation operation, quint8 mode, const QString &waitText);
    // Ends the operation without success.
    void fail(Operation operation);
    void onBatchFinished(const FrCellValues &done, const QList<FrTableCell> &missing, const FrCellRefusals &refused);
    void onBatchStopped();
    void onRepeating(int round);
    void loadFinished(const FrCellValues &done, const QList<FrTableCell> &missing, const FrCellRefusals &refused);
    void writeFinished(const QList<FrTableCell> &missing, const FrCellRefusals &refused);
    void readBackFinished(const FrCellValues &done, const QList<FrTableCell> &missing, const FrCellRefusals &refused);
    QString problems(const QList<FrTableCell> &missing, const FrCellRefusals &refused) const;

    FrCellBatch::Decoder m_decode;
    FrCellBatch::Labeller m_label;
    Texts m_texts;
    FrCellBatch m_batch;
    Operation m_operation = Operation::None;
    bool m_loaded = false;
    bool m_followed = false; // the load's following cells were asked for
    FrCellValues m_values;   // what the load read so far
    QList<FrCellBatch::Write> m_writes;
};

#endif // CELLSETTINGSPAGE_H
