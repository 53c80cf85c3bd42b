#ifndef CONNECTSTATUSWIDGET_H
#define CONNECTSTATUSWIDGET_H

#include <QWidget>

namespace Ui {
class ConnectStatusWidget;
}

// The link indicator of the status bar: a coloured lamp and where the link goes.
class ConnectStatusWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ConnectStatusWidget(QWidget *parent = nullptr);
    ~ConnectStatusWidget() override;

    bool isConnected() const { return m_connected; }
    QString description() const;

public slots:
    void setConnected(bool connected);
    void refresh();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Ui::ConnectStatusWidget *ui;
    bool m_connected = false;
};

#endif // CONNECTSTATUSWIDGET_H
