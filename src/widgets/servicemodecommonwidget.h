#ifndef SERVICEMODECOMMONWIDGET_H
#define SERVICEMODECOMMONWIDGET_H

#include "waitcommandwidget.h"

#include "src/protocol/froperationrunner.h"

#include <QList>

namespace Ui {
class ServiceModeCommonWidget;
}

class OfdServerSettingsWidget;

// The common service page: the register's software version and the editor of its OFD server settings.
// Disabled until the first read.
class ServiceModeCommonWidget : public WaitCommandWidget
{
    Q_OBJECT

public:
    explicit ServiceModeCommonWidget(QWidget *parent = nullptr);
    ~ServiceModeCommonWidget() override;

    void read();
    void save();

    OfdServerSettingsWidget *ofdSettings() const;

protected:
    void frCommandAnswerHandler(quint8 cmdCode, quint8 tid, QByteArray ba) override;

private slots:
    void versionRead(int operation, QList<QByteArray> answers);
    void versionFailed(int operation, int step, FrOperationRunner::Failure failure, quint8 code, QString text);

private:
    // The version request, the one operation of the page's runner.
    static constexpr int ReadVersion = 1;

    Ui::ServiceModeCommonWidget *ui;
    FrOperationRunner *m_runner = nullptr;
};

#endif // SERVICEMODECOMMONWIDGET_H
