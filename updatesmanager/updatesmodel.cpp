/*
 * Presents the updates that apply to the running version and build as a read-only table. reload()
 * resets the model, loads the local update information through UpdatesHelper and keeps both its
 * list and its last error; data() and headerData() then serve display text only, one column per
 * Column value.
 */
#include "updatesmodel.h"

#include "updateshelper.h"

#include <QLocale>

UpdatesModel::UpdatesModel(QObject *parent)
    : QAbstractTableModel(parent)
{}

int UpdatesModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat, so only the invisible root has rows.
    return parent.isValid() ? 0 : m_updates.size();
}

int UpdatesModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant UpdatesModel::data(const QModelIndex &index, int role) const
{
    // Out-of-range rows and every role but display get an empty value, so views fall back to their
    // defaults.
    if (!index.isValid() || index.row() >= m_updates.size() || role != Qt::DisplayRole)
        return QVariant();
    const UpdateInfo &info = m_updates.at(index.row());
    switch (index.column()) {
    case VersionColumn:
        return info.version;
    case BuildDateColumn:
        return QLocale().toString(info.build, QLocale::ShortFormat);
    case UpdateTypeColumn:
        return UpdateInfo::resourceTypeName(info.resourceType);
    case FileSizeColumn:
        return info.fileSize;
    case DescriptionColumn:
        return info.description;
    default:
        return QVariant();
    }
}

QVariant UpdatesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case VersionColumn:
        return tr("Version");
    case BuildDateColumn:
        return tr("Build date");
    case UpdateTypeColumn:
        return tr("Update type");
    case FileSizeColumn:
        return tr("File size, bytes");
    case DescriptionColumn:
        return tr("Description");
    default:
        return QVariant();
    }
}

void UpdatesModel::reload()
{
    beginResetModel();
    UpdatesHelper helper;
    m_updates.clear();
    m_errorText.clear();
    // The error text is taken whether or not the load succeeded; a failed load leaves no rows.
    if (helper.load())
        m_updates = helper.availableUpdates(UpdatesHelper::runningVersion(), UpdatesHelper::runningBuild());
    m_errorText = helper.lastError();
    endResetModel();
}
