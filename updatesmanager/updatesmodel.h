#ifndef UPDATESMODEL_H
#define UPDATESMODEL_H

#include "updatesinfo.h"

#include <QAbstractTableModel>
#include <QList>

// The updates that apply to the running program, one per row, from the local update information.
class UpdatesModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { VersionColumn, BuildDateColumn, UpdateTypeColumn, FileSizeColumn, DescriptionColumn, ColumnCount };

    explicit UpdatesModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Re-reads the local update information; errorText() tells why there are no rows.
    void reload();
    UpdateInfo updateAt(int row) const { return m_updates.value(row); }
    QString errorText() const { return m_errorText; }

private:
    QList<UpdateInfo> m_updates;
    QString m_errorText;
};

#endif // UPDATESMODEL_H
