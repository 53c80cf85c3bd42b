#ifndef WAITMESSAGEWIDGET_H
#define WAITMESSAGEWIDGET_H

#include <QWidget>

namespace Ui {
class WaitMessageWidget;
}

// The framed "please wait" message shown over the main window while a screen waits for the register.
class WaitMessageWidget : public QWidget
{
    Q_OBJECT

public:
    explicit WaitMessageWidget(QWidget *parent = nullptr);
    ~WaitMessageWidget() override;

    void setText(const QString &text);
    QString text() const;

private:
    Ui::WaitMessageWidget *ui;
};

#endif // WAITMESSAGEWIDGET_H
