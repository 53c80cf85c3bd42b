#ifndef PROVIDERPARAMETERFILLWIDGET_H
#define PROVIDERPARAMETERFILLWIDGET_H

#include "src/protocol/frreceipt.h"
#include "src/ui/providersloader.h"

#include <QGroupBox>
#include <QWidget>

class QLabel;
class QLineEdit;
class QVBoxLayout;

// One payment parameter of a supplier: its caption and an edit with the parameter's input mask, accepting
// only values that match its regular expression.
class ParameterLineEdit : public QWidget
{
    Q_OBJECT
public:
    explicit ParameterLineEdit(const ProviderParameter &parameter, QWidget *parent = nullptr);

    ProviderParameter parameter() const { return m_parameter; }
    QString value() const;
    void setValue(const QString &value);
    // The value matches the parameter's expression (an empty expression accepts anything).
    bool isAcceptable() const;
    // The caption in the program's language; what goes to the register keeps the catalogue's own text.
    QString caption() const;
    QLineEdit *edit() const { return m_edit; }

private:
    ProviderParameter m_parameter;
    QLabel *m_label;
    QLineEdit *m_edit;
};

// The payment parameters of the chosen supplier, one row each, in a scroll area.
class ProviderParameterFillWidget : public QGroupBox
{
    Q_OBJECT
public:
    explicit ProviderParameterFillWidget(QWidget *parent = nullptr);

    void setProvider(const Provider &provider);
    // The entered values in the supplier's order.
    QList<FrSupplierParameter> parameters() const;
    // Fills the rows whose parameter name matches.
    void setValues(const QList<FrSupplierParameter> &values);
    // The caption of the first parameter whose value does not match its expression; empty when all do.
    QString firstUnacceptable() const;

private:
    QVBoxLayout *m_rows;
    QList<ParameterLineEdit *> m_edits;
};

#endif // PROVIDERPARAMETERFILLWIDGET_H
