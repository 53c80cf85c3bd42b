/*
 * Declares the sections editor: one plain record per table row and the TableEditorWidget subclass
 * that keeps them and maps them to cells and view rows.
 */
#ifndef SECTIONSEDITORWIDGET_H
#define SECTIONSEDITORWIDGET_H

#include "tableeditorwidget.h"

namespace Ui {
class SectionsEditorWidget;
}

// One row of the sections table.
struct SectionRecord
{
    // Decoded from CP866 as read; Apply refuses an empty name or one that another row already has.
    QString name;
    // Row number; resetRecords sets it from 1, and Apply can overwrite it from the panel.
    int number = 0;
    // Never negative: applyCell clamps the decoded BCD value into 0..INT_MAX.
    int fiscalNumber = 0;
};

// Editor of the sections table (table 7): name and fiscal number of sections 1 to 16.
class SectionsEditorWidget : public TableEditorWidget
{
    Q_OBJECT

public:
    explicit SectionsEditorWidget(QWidget *parent = nullptr);
    ~SectionsEditorWidget() override;

    // Returns the list by value, so callers cannot change the editor's records.
    QList<SectionRecord> records() const { return m_records; }

public slots:
    void on_pbSectionApply_clicked();
    void on_tvSections_clicked(QModelIndex index);

protected:
    int recordCount() const override { return m_records.size(); }
    void resetRecords(int rows) override;
    void applyCell(int index, quint8 field, const QByteArray &value) override;
    QList<CellValue> rowCells(int index) const override;
    QStringList headerLabels() const override;
    QList<QStandardItem *> rowItems(int index, bool edited) const override;
    void showRecord() override;
    QString fieldName(quint8 field) const override;

private:
    // Owned here and deleted in the destructor.
    Ui::SectionsEditorWidget *ui;
    // Indexed from 0 by view row; row n holds section number n + 1 until Apply changes the number.
    QList<SectionRecord> m_records;
};

#endif // SECTIONSEDITORWIDGET_H
