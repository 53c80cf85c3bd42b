#ifndef PROGRAMMINGCOMMONEDITORWIDGET_H
#define PROGRAMMINGCOMMONEDITORWIDGET_H

#include "waitcommandwidget.h"

#include "src/protocol/froperationrunner.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QTime>

#include <functional>

namespace Ui {
class ProgrammingCommonEditorWidget;
}

// The register's date, time and time zone, on the first page of the programming tabs. The tab container
// brings the register into programming mode and then calls refresh() or save().
class ProgrammingCommonEditorWidget : public WaitCommandWidget
{
    Q_OBJECT

public:
    explicit ProgrammingCommonEditorWidget(QWidget *parent = nullptr);
    ~ProgrammingCommonEditorWidget() override;

    bool isDateChanged() const { return m_dateChanged; }
    bool isTimeChanged() const { return m_timeChanged; }
    bool isTimeZoneChanged() const { return m_timeZoneChanged; }
    bool isBusy() const { return m_runner->isRunning() || !m_writes.isEmpty(); }
    // Why the changed values cannot be written (a date the register cannot hold, for one), or empty. The tab
    // container asks before it switches the mode, so that nothing at all is sent for such a write.
    QString saveError() const;
    // Where "set from this computer" reads the computer's clock (the system clock unless a test sets another).
    void setComputerClock(std::function<QDateTime()> clock) { m_computerClock = std::move(clock); }

signals:
    // The register's clock and zone were read into the form.
    void valuesRead();
    // Every changed value was written.
    void valuesWritten();
    // "Set from this computer" was pressed: the tab container brings the register into programming mode and
    // calls save(), which then sends the computer's date and time of that moment.
    void writeRequested();

public slots:
    void on_dateTimeEdit_dateChanged(QDate date);
    void on_dateTimeEdit_timeChanged(QTime time);
    void on_cbTimezones_currentIndexChanged(int index);
    void refresh();
    void save();

protected:
    void frCommandAnswerHandler(quint8 cmdCode, quint8 tid, QByteArray ba) override;

private slots:
    void operationStepFinished(int operation, int step, QByteArray answer);
    void operationSucceeded(int operation);
    void operationFailed(int operation, int step, FrOperationRunner::Failure failure, quint8 code, QString text);
    void on_pbSetComputerTime_clicked();

private:
    std::function<QDateTime()> m_computerClock = [] {
        return QDateTime::currentDateTime();
    };

    enum Operation { ReadOperation = 1, DateOperation, TimeOperation, TimeZoneOperation };

    struct PendingWrite
    {
        Operation operation;
        FrCommandStep step;
    };

    void applyState(const QByteArray &answer);
    void applyTimeZone(const QByteArray &answer);
    QList<PendingWrite> changedValues() const;
    QStringList pendingItems() const;
    void clearFlag(Operation operation);
    void startNextWrite();
    void finishWrite();

    Ui::ProgrammingCommonEditorWidget *ui;
    FrOperationRunner *m_runner;
    bool m_dateChanged = false;
    bool m_timeChanged = false;
    bool m_timeZoneChanged = false;
    // The next save sends the computer's date and time at the moment it starts.
    bool m_computerTime = false;
    QStringList m_saveErrors;
    // The register's reasons for the writes it refused, each once ("Смена открыта, операция невозможна (0x9c)").
    QStringList m_saveReasons;
    // The clock as last read from the register; a date or time write that did not go through puts it back in
    // the field, so that a value the register does not hold is not shown as its own.
    QDateTime m_readDateTime;
    // A date or time write failed in this save; `m_clockRefused` when the register answered with a refusal.
    bool m_clockNotWritten = false;
    bool m_clockRefused = false;
    QList<PendingWrite> m_writes;
};

#endif // PROGRAMMINGCOMMONEDITORWIDGET_H
