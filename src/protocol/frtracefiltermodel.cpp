/*
 * Filters trace rows by TID and by command code. Each setter re-runs the filter only when its
 * value really changes. filterAcceptsRow reads both roles from column 0 of the source row.
 */
#include "frtracefiltermodel.h"

#include "frtracemodel.h"

FrTraceFilterModel::FrTraceFilterModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{}

void FrTraceFilterModel::setTid(int tid)
{
    if (tid == m_tid)
        return;
    m_tid = tid;
    invalidateFilter();
}

void FrTraceFilterModel::setCommand(int cmdCode)
{
    if (cmdCode == m_command)
        return;
    m_command = cmdCode;
    invalidateFilter();
}

bool FrTraceFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    // With both filters off (TID 0, command -1), every row passes without the source being read.
    if (m_tid == 0 && m_command < 0)
        return true;
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    if (m_tid != 0 && index.data(FrTraceModel::TidRole).toInt() != m_tid)
        return false;
    // A row whose command is unknown (-1) passes only while the command filter is off.
    return m_command < 0 || index.data(FrTraceModel::CommandRole).toInt() == m_command;
}
