#ifndef WAITMESSAGEWIDGET_H
#define WAITMESSAGEWIDGET_H

#include <QWidget>

namespace Ui {
class WaitMessageWidget;
}

class QPushButton;

// The framed "please wait" message shown over the main window while a screen waits for the register. Its
// Cancel button (and Escape) asks for the wait to end: cancelRequested(), which the window turns into an
// abort of the register's tasks.
class WaitMessageWidget : public QWidget
{
    Q_OBJECT

public:
    explicit WaitMessageWidget(QWidget *parent = nullptr);
    ~WaitMessageWidget() override;

    void setText(const QString &text);
    QString text() const;
    QPushButton *cancelButton() const { return m_cancel; }

signals:
    void cancelRequested();

private:
    Ui::WaitMessageWidget *ui;
    QPushButton *m_cancel = nullptr;
};

#endif // WAITMESSAGEWIDGET_H
