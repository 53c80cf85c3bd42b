#ifndef CASHMODEWIDGET_H
#define CASHMODEWIDGET_H

#include "waitcommandwidget.h"

#include "src/protocol/fixnumber.h"
#include "src/protocol/froperationrunner.h"
#include "src/protocol/frreceipt.h"
#include "src/protocol/frrequisitesender.h"
#include "src/protocol/frtagreader.h"
#include "src/ui/providersloader.h"

#include <QVariantMap>

#include <functional>

namespace Ui {
class CashModeWidget;
}

// The cash-mode page: shifts, receipts with their requisites, positions (with agents, suppliers and
// commissions), payments, correction receipts, cash in and out, cash figures and the reprint of the last
// receipt. Every button starts one operation of the screen's operation runner (mode change, then the command)
// and shows its result only once the register confirmed it with result code 0; requisite groups go through a
// requisite sender, which repeats what stays unanswered and stops at the first refusal.
class CashModeWidget : public WaitCommandWidget
{
    Q_OBJECT

public:
    // What the screen is waiting for; 0 is nothing.
    enum Operation {
        NoOperation = 0,
        Introduction = 1,
        Encashment = 2,
        Payment = 3,
        CheckOpen = 4,
        CheckCancel = 5,
        CheckClose = 6,
        RegPosition = 7,
        PositionCancel = 8,
        CommissionPosition = 9,
        CycleOpen = 10,
        CycleClose = 11,
        CorrectionOpen = 12,
        SendMainRekvs = 13,
        PrintLastCheck = 28,
        CorrectionPosition = 29,
        CorrectionClose = 31,
        MoneyRequest = 40,
        ReceiptStateRequest = 41,
        RegistrationRead = 42,
    };
    // What the page knows of the register's receipt: one this page opened (with its positions and payments),
    // one the register reports as taking payments without this page having opened it, or the last one closed.
    enum class ReceiptState { None, Open, OpenElsewhere, Closed };
    // Requisite groups.
    enum RekvGroup { PositionGroup = 22, MainGroup = 23, CommissionGroup = 24, CorrectionGroup = 30 };
    // What follows the commission position.
    enum AfterCommission { CloseAfterCommission = 33, PaymentAfterCommission = 34 };

    explicit CashModeWidget(QWidget *parent = nullptr);
    ~CashModeWidget() override;

    int pendingOperation() const { return m_pendingOperation; }
    bool mainRekvsSent() const { return m_mainRekvsSent; }
    FixNumber commissionTotal() const { return m_commissionTotal; }
    int positionAgentKind() const { return m_positionAgentKind; }
    FrAgentData agentData() const { return m_agentData; }
    ReceiptState receiptState() const { return m_receiptState; }

    // The receipt, position and correction as the form describes them.
    FrReceipt formReceipt() const;
    FrReceiptPosition formPosition() const;
    FrCorrectionData formCorrection() const;

    // Fills the position from a product of the directory.
    void applyProduct(const QVariantMap &item);
    void setPositionAgentKind(int kind);
    void setAgentData(const FrAgentData &data);

    void sendCheckMainRekvs(bool repeat);
    void sendPositionRekvs(bool repeat);
    void sendCorrectionRekvs(bool repeat);
    void sendCommissionPositionRekvs(bool repeat);

protected:
    void showEvent(QShowEvent *event) override;
    void frCommandAnswerHandler(quint8 cmdCode, quint8 tid, QByteArray ba) override;
    void frModeChanged(quint8 mode, bool failed, quint8 code) override;

private slots:
    void on_pbCheckOpen_clicked();
    void on_pbCloseCycle_clicked();
    void on_pbCancelCheck_clicked();
    void on_pbSendMainRekv_clicked();
    void on_pbCloseCheck_clicked();
    void on_pbRegPosition_clicked();
    void on_cbDiscountSummType_currentIndexChanged(int index);
    void on_pbChangeAgentKind_clicked();
    void on_pbPositionAgentInfo_clicked();
    void on_pbCycleOpen_clicked();
    void on_cbPosCommissionKind_currentIndexChanged(int index);
    void on_cbPosProviderName_currentIndexChanged(int index);
    void on_mainTabWidget_currentChanged(int index);
    void on_pbRegCheckPayment_clicked();
    void on_pbCorrectionCheck_clicked();
    void on_pbIntroduction_clicked();
    void on_pbEncashment_clicked();
    void on_pbKKTMoneyRequest_clicked();
    void doKktFullMoneyRequest();
    void on_pbResetAgentKind_clicked();
    void on_pbPosCancel_clicked();
    void on_pbProductList_clicked();
    void on_pbPrintLastCheck_clicked();

    void onOperationSucceeded(int operation, QList<QByteArray> answers);
    void onOperationFailed(int operation, int step, FrOperationRunner::Failure failure, quint8 code, QString text);
    void onOperationStep(int operation, int step, QByteArray answer);
    void onRekvsFinished(int group, QList<quint16> missing, FrRequisiteRefusals refused);
    void onRekvsRepeating(int round);
    void onRegistrationRead(QList<FrRequisite> read, QList<quint16> unread);

private:
    void fillCombos();
    void restoreHistory();
    void storeHistory(int group);
    bool startOperation(Operation operation, int mode, const QList<FrCommandStep> &steps,
                        const QString &waitText = QString());
    // Reads what the register was registered for (1062, 1057), then starts `next` (CheckOpen or
    // CorrectionOpen) when the receipt agrees with it.
    void readRegistrationThen(Operation next);
    void openReceipt();
    void openCorrection();
    void startPayment();
    void startClose();
    void startCommissionPosition(AfterCommission after);
    void cancelReceipt();
    // A sale, return or purchase receipt this page opened takes no payment and no close before its first
    // position: says so and returns true.
    bool refuseEmptyReceipt();
    void beginReceipt(ReceiptState state, int kind);
    FixNumber receiptTotal() const;
    void showReceiptState();
    // Reads the state to learn whether the register holds an open receipt that takes payments.
    void readReceiptState();
    void takeStateAnswer(const QByteArray &answer);
    // The figures of the cash page from the answers of the cash figure and shift totals reads.
    void showDrawerCash(const QByteArray &answer);
    void showShiftTotals(const QByteArray &answer);
    // The register refused an operation because a receipt is open: offers to cancel it (No by default).
    void offerReceiptCancel();
    // A close or cancel the register refused leaves the receipt open: say so plainly.
    void receiptNotEnded(int operation, quint8 code);
    // Reads that wait for the page to be idle: the cash figures while their page is shown, the receipt state.
    void runDeferredReads();
    bool isBusy();
    // Cancels a registered position (the same command with the cancel code).
    void cancelPosition(const FrReceiptPosition &position);
    bool sendRekvGroup(RekvGroup group, const QList<FrRequisite> &requisites, const QString &logTag, bool repeat,
                       const QString &waitText);
    void showRekvError(const QString &text);
    void refreshAgentKind();
    void refreshNamePlaceholder();
    void storeProviderData();
    void updatePageButtons();
    QString positionKey(const FrReceiptPosition &position) const;
    void info(const QString &text);
    void warn(const QString &title, const QString &text);

    Ui::CashModeWidget *ui;
    FrRequisiteSender *m_sender;
    FrTagReader *m_tagReader;
    // The last registration's tax systems and agent kinds, read before every receipt this page opens.
    FrRegisteredModes m_registered;
    bool m_haveRegistered = false;
    Operation m_afterRegistration = NoOperation;
    QList<Provider> m_providers;
    int m_pendingOperation = NoOperation;
    int m_rekvGroup = 0;
    bool m_mainRekvsSent = false;
    FixNumber m_commissionTotal{100};
    // Commissions added by the positions of the receipt, by the position's command bytes, so that a
    // cancelled position takes its own commission off again.
    QList<QPair<QString, FixNumber>> m_positionCommissions;
    FrReceiptPosition m_sentPosition;
    int m_afterCommission = 0;
    QString m_shiftComment;
    bool m_moneyStale = true;
    bool m_receiptStateStale = false;
    // A user's operation that came while the page read its figures; it starts when the read is done.
    std::function<void()> m_queued;
    ReceiptState m_receiptState = ReceiptState::None;
    int m_receiptKind = 0;
    int m_sentReceiptKind = 0;
    // Totals of the positions of the page's receipt, by the position's command bytes (a cancelled position
    // leaves again), and what its confirmed payments add up to.
    QList<QPair<QString, FixNumber>> m_positionTotals;
    FixNumber m_receiptPaid{100};
    FixNumber m_sentPayment{100};
    FixNumber m_sentCloseSum{100};
    int m_positionAgentKind = 0;
    FrAgentData m_agentData;
};

#endif // CASHMODEWIDGET_H
