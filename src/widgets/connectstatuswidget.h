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
    bool isReconnecting() const { return m_reconnecting; }
    QString description() const;

public slots:
    void setConnected(bool connected);
    // The link was lost and is being connected again; cleared when it is up again or stopped.
    void setReconnecting(bool reconnecting);
    void refresh();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Ui::ConnectStatusWidget *ui;
    bool m_connected = false;
    bool m_reconnecting = false;
};

#endif // CONNECTSTATUSWIDGET_H
