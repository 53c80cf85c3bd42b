#ifndef FRRECEIPTRUNNER_H
#define FRRECEIPTRUNNER_H

#include "froperationrunner.h"
#include "frreceipt.h"
#include "frrequisitesender.h"
#include "frtagreader.h"

#include <QObject>

class FrCommandsController;

// Puts a whole receipt through the register in one go: read what the register was registered for (the tax
// systems and agent kinds of its last registration, in the FN access mode) and refuse a receipt outside them
// before anything of it is sent, open it in registration mode, send its requisites,
// register every position with its requisites, the commission position when the positions carry commissions,
// the payments, and close it. A correction receipt is opened, gets the corrected sum as its one position and
// the correction requisites, and is closed with the remainder.
//
// Every step must be confirmed with result code 0 and every requisite answered before the next step goes out.
// When a step fails after the receipt was opened, the open receipt is cancelled before finished() reports the
// failed step, so that no half-built receipt stays open in the register. When the cancel fails as well (the
// printer that stopped the close stops the cancel too), receiptLeftOpen() says so: the register refused the
// cancel, so the receipt is still open there and nothing else can be done until it is closed or cancelled.
class FrReceiptRunner : public QObject
{
    Q_OBJECT
public:
    explicit FrReceiptRunner(FrCommandsController *controller, QObject *parent = nullptr);

    // False, with nothing sent, when a receipt is under way or the receipt's commands cannot be built (error()).
    bool start(const FrReceipt &receipt);
    QString error() const { return m_error; }
    bool isRunning() const { return m_stage != Stage::Idle; }
    // After a failed receipt: the register refused the cancel, so the receipt is still open.
    bool receiptLeftOpen() const { return m_leftOpen; }
    // After a failed receipt: why the cancel failed; empty when it worked or was not needed. A cancel that got
    // no answer leaves it unknown whether the receipt is still open.
    QString cancelFailure() const { return m_cancelFailure; }
    // After a failed receipt: why the receipt does not agree with the register's registration (its tax system
    // or a position's agent kinds), naming the field; nothing of it was sent then. Empty otherwise.
    QString registrationConflict() const { return m_registrationConflict; }

signals:
    // The step about to go out ("открытие чека", "реквизиты позиции 2", ...).
    void stepStarted(QString step);
    // ok: the receipt was closed. Otherwise `step` names the step that failed, `code` is the register's error
    // code when it refused the step (0xFF when it did not answer, or the step could not be sent) and `text`
    // says why; `cancelled` tells whether the open receipt was cancelled afterwards.
    void finished(bool ok, QString step, quint8 code, QString text, bool cancelled);

private slots:
    void onSucceeded(int operation);
    void onFailed(int operation, int step, FrOperationRunner::Failure failure, quint8 code, QString text);
    void onRequisitesFinished(int group, QList<quint16> missing, FrRequisiteRefusals refused);
    void onRegistrationRead(QList<FrRequisite> read, QList<quint16> unread);

private:
    enum class Stage { Idle, Registration, Open, Position, Commission, Payments, Close, Cancel };

    void runOperation(Stage stage, int mode, const QList<FrCommandStep> &steps, const QString &name);
    void sendRequisites(int group, const QList<FrRequisite> &requisites, const QString &name);
    void nextPosition();
    void afterPositions();
    void fail(const QString &step, quint8 code, const QString &text);
    void done(bool ok, bool cancelled);

    FrOperationRunner m_runner;
    FrRequisiteSender m_sender;
    FrTagReader m_reader;
    FrReceipt m_receipt;
    Stage m_stage = Stage::Idle;
    int m_position = -1;
    bool m_opened = false;
    QString m_stepName;
    QString m_failedStep;
    QString m_failText;
    quint8 m_failCode = 0;
    bool m_leftOpen = false;
    QString m_cancelFailure;
    QString m_registrationConflict;
    QString m_error;
};

#endif // FRRECEIPTRUNNER_H
