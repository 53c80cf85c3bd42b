#ifndef PRODUCTADDDIALOG_H
#define PRODUCTADDDIALOG_H

#include <QDialog>
#include <QVariantMap>

namespace Ui {
class ProductAddDialog;
}

// Asks for a new product of the directory: name, price and unit.
class ProductAddDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ProductAddDialog(QWidget *parent = nullptr);
    ~ProductAddDialog() override;

    // The entered product as a directory item ("name", "price" with two decimals as text, "edinica").
    QVariantMap item() const;

private slots:
    void on_pushButton_clicked();

private:
    Ui::ProductAddDialog *ui;
};

#endif // PRODUCTADDDIALOG_H
