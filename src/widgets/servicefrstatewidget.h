#ifndef SERVICEFRSTATEWIDGET_H
#define SERVICEFRSTATEWIDGET_H

#include "waitcommandwidget.h"

#include "src/protocol/franswers.h"
#include "src/protocol/froperationrunner.h"

#include <QPointer>
#include <QSet>
#include <QStandardItemModel>

class ReadTimeLabel;
namespace Ui {
class ServiceFrStateWidget;
}

// Collects a full picture of the register with a chain of eight queries and shows it as a table.
class ServiceFrStateWidget : public WaitCommandWidget
{
    Q_OBJECT

public:
    explicit ServiceFrStateWidget(QWidget *parent = nullptr);
    ~ServiceFrStateWidget() override;

    int queryStep() const { return m_queryStep; }
    QStandardItemModel *model() const { return m_model; }

    // What the page shows of the register, as (label, value) rows; empty when nothing was read.
    QList<QPair<QString, QString>> stateRows() const;
    // The rows of the register's versions among them (device, firmware, fiscal storage), once the whole picture
    // has been read.
    QList<QPair<QString, QString>> versionRows() const;
    // When the whole picture was last read; invalid when it never was.
    QDateTime readTime() const;

private slots:
    void on_pbClearFrBuffer_clicked();
    void on_pbSetSelectMode_clicked();
    void on_pbGetState_clicked();
    void on_pbOnlyState_clicked();
    void pictureStepFinished(int operation, int step, QByteArray answer);
    void pictureFailed(int operation, int step, FrOperationRunner::Failure failure, quint8 code, QString text);

protected:
    void frCommandAnswerHandler(quint8 cmdCode, quint8 tid, QByteArray ba) override;
    void frCommandErrorHandler(quint8 cmdCode, quint8 tid, QByteArray ba) override;
    void frModeChanged(quint8 mode, bool failed, quint8 code) override;

private:
    // Forgets the picture before a new read: what this read does not reach is shown as not read, not as the
    // values of the read before it or as a decoder's initial values.
    void beginRead();
    void rebuildTable();
    // Shows what was read and the register's error (none for code 0), and empties its command buffer.
    void showError(quint8 code);
    void appendRow(const QString &label, const QString &value);

    Ui::ServiceFrStateWidget *ui;
    QPointer<QStandardItemModel> m_model;
    ReadTimeLabel *m_readTime = nullptr; // when the whole picture was last read
    FrStateInfo m_state;
    FnStateAnswer m_fnState;
    FnValidityAnswer m_fnValidity;
    QString m_softwareVersion;
    QString m_fnVersion;
    QString m_fnSoftwareType;
    QString m_registerIp;
    FrTypeAnswer m_deviceType;
    QSet<int> m_readParts; // the parts of the picture this read got (PictureStep, and the state)
    FrOperationRunner *m_runner = nullptr;
    int m_queryStep = 0;
};

#endif // SERVICEFRSTATEWIDGET_H
