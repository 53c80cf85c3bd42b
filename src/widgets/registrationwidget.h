#ifndef REGISTRATIONWIDGET_H
#define REGISTRATIONWIDGET_H

#include "waitcommandwidget.h"

#include "src/protocol/franswers.h"
#include "src/protocol/froperationrunner.h"
#include "src/protocol/frregistrationform.h"
#include "src/protocol/frrequisitesender.h"

#include <QList>

class FrTagReader;
class QCheckBox;
class QListWidgetItem;

class ReadTimeLabel;
namespace Ui {
class RegistrationWidget;
}

// The registration page: the factory number, the registration data, the preview print of the registration
// report, and the registration or re-registration itself. It starts from what the fiscal storage holds of
// the last registration, so that a re-registration changes only what the user changes.
class RegistrationWidget : public WaitCommandWidget
{
    Q_OBJECT

public:
    // An OFD the form offers: its identifier, name and INN.
    struct OfdEntry
    {
        quint8 id;
        QString name;
        qint64 inn;
    };

    explicit RegistrationWidget(QWidget *parent = nullptr);
    ~RegistrationWidget() override;

    // Position in the current chain, 0 when idle.
    int step() const { return m_step; }
    // The form as it stands, with the factory number the register reported.
    FrRegistrationForm form() const;
    void setForm(const FrRegistrationForm &form);
    // Tags of the last registration that could not be read back.
    QList<quint16> unreadTags() const { return m_unreadTags; }

public slots:
    // Reads the FN number, the register's state and the last registration.
    void on_pbRefresh_clicked();

protected:
    void frCommandAnswerHandler(quint8 cmdCode, quint8 tid, QByteArray ba) override;
    void frModeChanged(quint8 mode, bool failed, quint8 code) override;

private slots:
    void on_pbDoRegistration_clicked();
    void sendFrStateRequest();
    void on_pbSetFactoryNumber_clicked();
    void checkFiscalCheckBoxes();
    void showAgentState();
    void on_cbSeparateMode_clicked();
    void on_cbAutomatMode_toggled(bool checked);
    void on_tabWidget_currentChanged(int index);
    void on_pbPreviewPrint_clicked();
    void on_cbRegReasonCode_currentIndexChanged(int index);
    void on_cbOfdName_currentIndexChanged(int index);
    void on_lwChangeReasons_itemChanged(QListWidgetItem *item);

    void operationSucceeded(int operation, QList<QByteArray> answers);
    void operationFailed(int operation, int step, FrOperationRunner::Failure failure, quint8 code, QString text);
    void requisitesRepeating(int round);
    void requisitesFinished(int group, QList<quint16> missing, FrRequisiteRefusals refused);
    void tagsRead(QList<FrRequisite> read, QList<quint16> unread);

private:
    void doRegistration();
    void readLastRegistration();
    void sendRequisites();
    void applyState(const FrStateInfo &state);
    void applyAutonomousMode();
    void setChangeReasons(quint32 bits);
    static void checkEmptyCheckBoxes(const QList<QCheckBox *> &cbList);
    static quint8 bits(const QList<QCheckBox *> &boxes);
    static void setBits(const QList<QCheckBox *> &boxes, quint8 value);
    void endWithError(const QString &what, quint8 code);

    Ui::RegistrationWidget *ui;
    ReadTimeLabel *m_readTime = nullptr; // when the last registration was read back whole
    FrOperationRunner *m_runner = nullptr;
    FrRequisiteSender *m_sender = nullptr;
    FrTagReader *m_tagReader = nullptr;
    int m_step = 0;
    bool m_stateRead = false;
    bool m_agentTabSeen = false;
    bool m_taxTabSeen = false;
    bool m_preview = false;
    quint32 m_lastRegistrationFd = 0;
    quint32 m_changeReasons = 0;
    quint32 m_factoryNumber = 0;
    QList<quint16> m_unreadTags;
    // The registration as read back, the base of the change reasons a re-registration derives.
    FrRegistrationForm m_readBack;
    bool m_haveReadBack = false;
    // The fiscal storage's phase, read with the FN number; 0 until then.
    int m_fnPhase = 0;
    QList<OfdEntry> m_ofds;
    QList<QCheckBox *> m_taxBoxes;
    QList<QCheckBox *> m_agentBoxes;
};

#endif // REGISTRATIONWIDGET_H
