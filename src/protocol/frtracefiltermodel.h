#ifndef FRTRACEFILTERMODEL_H
#define FRTRACEFILTERMODEL_H

#include <QSortFilterProxyModel>

// The trace's rows of one task and/or one command (FrTraceModel's TidRole and CommandRole). An answer counts
// for the task and command of the TID it answers; an Abort belongs to no task.
class FrTraceFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit FrTraceFilterModel(QObject *parent = nullptr);

    // 0: every TID.
    void setTid(int tid);
    int tid() const { return m_tid; }
    // -1: every command.
    void setCommand(int cmdCode);
    int command() const { return m_command; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    int m_tid = 0;
    int m_command = -1;
};

#endif // FRTRACEFILTERMODEL_H
