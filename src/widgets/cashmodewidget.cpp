/*
 * Runs the cash page: money in and out, shift open and close, receipts with positions, payments
 * and agent data, correction receipts, and the drawer and shift figures. Each register action goes
 * through startOperation to the inherited operation runner, and the runner's signals land in
 * onOperationSucceeded, onOperationFailed and onOperationStep. Requisite groups go through
 * m_sender and registration tags through m_tagReader; their finished signals end in
 * onRekvsFinished and onRegistrationRead. startOperation refuses to start while any of the three
 * is busy. m_pendingOperation tracks what is under way, and runDeferredReads starts a queued user
 * action or a stale read once all three are idle. The receipt total, the paid sum and the
 * commission are tallied here from commands that succeeded.
 */
#include "cashmodewidget.h"
#include "ui_cashmodewidget.h"

#include "agentinformationdialog.h"
#include "agentkindselectdialog.h"
#include "productlistdialog.h"
#include "src/core/intervals.h"
#include "src/core/logcategories.h"
#include "src/core/tessarosettings.h"
#include "src/protocol/franswers.h"
#include "src/protocol/frcommands.h"
#include "src/protocol/frinn.h"
#include "src/protocol/frprotocol.h"
#include "src/ui/userprompts.h"
#include "src/widgets/screenhost.h"

#include <QLocale>
#include <QTime>

namespace {

using namespace FrProtocol;

// One combo entry: a text marked for translation in the CashModeWidget context, and the value
// stored as the item's data.
struct ComboItem
{
    const char *text;
    int data;
};

// The data values are what comboData returns and what goes into the receipt; the tax systems are
// single bits, 1 to 32.
const ComboItem taxSystems[] = {{QT_TRANSLATE_NOOP("CashModeWidget", "Общая"), 1},
                                {QT_TRANSLATE_NOOP("CashModeWidget", "Упрощенная доход"), 2},
                                {QT_TRANSLATE_NOOP("CashModeWidget", "Упрощенная доход минус расход"), 4},
                                {QT_TRANSLATE_NOOP("CashModeWidget", "Единый налог на вмененный доход"), 8},
                                {QT_TRANSLATE_NOOP("CashModeWidget", "Единый с/х налог"), 16},
                                {QT_TRANSLATE_NOOP("CashModeWidget", "Патентная система"), 32}};
const ComboItem checkKinds[] = {{QT_TRANSLATE_NOOP("CashModeWidget", "Чек продажи(приход)"), 1},
                                {QT_TRANSLATE_NOOP("CashModeWidget", "Чек возврата продажи"), 2},
                                {QT_TRANSLATE_NOOP("CashModeWidget", "Чек покупки(расход)"), 4},
                                {QT_TRANSLATE_NOOP("CashModeWidget", "Чек возврата покупки"), 5}};
const ComboItem paymentMethods[] = {{QT_TRANSLATE_NOOP("CashModeWidget", "Предоплата 100%"), 1},
                                    {QT_TRANSLATE_NOOP("CashModeWidget", "Предоплата"), 2},
                                    {QT_TRANSLATE_NOOP("CashModeWidget", "Аванс"), 3},
                                    {QT_TRANSLATE_NOOP("CashModeWidget", "Полный расчет"), 4},
                                    {QT_TRANSLATE_NOOP("CashModeWidget", "Частичный расчет и кредит"), 5},
                                    {QT_TRANSLATE_NOOP("CashModeWidget", "Передача в кредит"), 6},
                                    {QT_TRANSLATE_NOOP("CashModeWidget", "Оплата кредита"), 7}};
const ComboItem paymentSubjects[] = {{QT_TRANSLATE_NOOP("CashModeWidget", "Товар"), 1},
                                     {QT_TRANSLATE_NOOP("CashModeWidget", "Подакцизный товар"), 2},
                                     {QT_TRANSLATE_NOOP("CashModeWidget", "Работа"), 3},
                                     {QT_TRANSLATE_NOOP("CashModeWidget", "Услуга"), 4},
                                     {QT_TRANSLATE_NOOP("CashModeWidget", "Ставка азартной игрый"), 5},
                                     {QT_TRANSLATE_NOOP("CashModeWidget", "Выигрыш азартной игры"), 6},
                                     {QT_TRANSLATE_NOOP("CashModeWidget", "Лотерейный билет"), 7},
                                     {QT_TRANSLATE_NOOP("CashModeWidget", "Выигрыш лотереи"), 8},
                                     {QT_TRANSLATE_NOOP("CashModeWidget", "Предоставление РИД"), 9},
                                     {QT_TRANSLATE_NOOP("CashModeWidget", "Платеж или выплата"), 10},
                                     {QT_TRANSLATE_NOOP("CashModeWidget", "Агентское вознаграждение"), 11},
                                     {QT_TRANSLATE_NOOP("CashModeWidget", "Составной предмет расчета"), 12},
                                     {QT_TRANSLATE_NOOP("CashModeWidget", "Иной предмет расчета"), 13},
                                     // Added to 1.05 by later amendments of the format.
                                     {QT_TRANSLATE_NOOP("CashModeWidget", "Имущественное право"), 14},
                                     {QT_TRANSLATE_NOOP("CashModeWidget", "Внереализационный доход"), 15},
                                     {QT_TRANSLATE_NOOP("CashModeWidget", "Страховые взносы"), 16},
                                     {QT_TRANSLATE_NOOP("CashModeWidget", "Торговый сбор"), 17},
                                     {QT_TRANSLATE_NOOP("CashModeWidget", "Курортный сбор"), 18},
                                     {QT_TRANSLATE_NOOP("CashModeWidget", "Залог"), 19}};
const ComboItem paymentTypes[] = {{QT_TRANSLATE_NOOP("CashModeWidget", "Наличные"), 1},
                                  {QT_TRANSLATE_NOOP("CashModeWidget", "Карта, электронные деньги"), 2},
                                  {QT_TRANSLATE_NOOP("CashModeWidget", "Предоплата, аванс"), 3},
                                  {QT_TRANSLATE_NOOP("CashModeWidget", "Постоплата, кредит"), 4},
                                  {QT_TRANSLATE_NOOP("CashModeWidget", "Встречным предоставлением"), 5}};
// These values are the discountType that positionTotal tests: 1 adds the amount and any other
// value subtracts it.
const ComboItem discountKinds[] = {{QT_TRANSLATE_NOOP("CashModeWidget", "Скидка"), 0},
                                   {QT_TRANSLATE_NOOP("CashModeWidget", "Наценка"), 1}};
// The values run opposite to the list order: the first entry is 1 and the second 0. Both
// positionTotal and on_cbDiscountSummType_currentIndexChanged treat 0 as a percentage.
const ComboItem discountForms[] = {{QT_TRANSLATE_NOOP("CashModeWidget", "Суммовая"), 1},
                                   {QT_TRANSLATE_NOOP("CashModeWidget", "Процентная"), 0}};
const ComboItem correctionKinds[] = {{QT_TRANSLATE_NOOP("CashModeWidget", "Коррекция прихода"), 7},
                                     {QT_TRANSLATE_NOOP("CashModeWidget", "Коррекция расхода"), 9}};
const ComboItem correctionTypes[] = {{QT_TRANSLATE_NOOP("CashModeWidget", "Самостоятельная операция"), 0},
                                     {QT_TRANSLATE_NOOP("CashModeWidget", "Операция по предписанию"), 1}};
const ComboItem phoneOrEmail[] = {{QT_TRANSLATE_NOOP("CashModeWidget", "Телефон покупателя"), 1},
                                  {QT_TRANSLATE_NOOP("CashModeWidget", "Email покупателя"), 1}};
// The percent sign needs no translation, so only the rouble text is marked.
const ComboItem commissionKinds[] = {
    {"%", FrReceiptPosition::CommissionPercent},
    {QT_TRANSLATE_NOOP("CashModeWidget", "руб"), FrReceiptPosition::CommissionRoubles}};

// Texts are translated at fill time, under the same context they were marked with.
template<size_t N> void fill(QComboBox *combo, const ComboItem (&items)[N])
{
    combo->clear();
    for (const ComboItem &item : items)
        combo->addItem(QCoreApplication::translate("CashModeWidget", item.text), item.data);
}

int comboData(const QComboBox *combo)
{
    // Returns 0 when nothing is selected, because an invalid QVariant converts to 0.
    return combo->currentData().toInt();
}

void selectData(QComboBox *combo, int value)
{
    // A value that is not in the combo leaves the current choice as it was.
    const int index = combo->findData(value);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

// The spin boxes show exactly their decimals; their text is the amount as typed, never rebuilt from a double.
FixNumber amount(const QDoubleSpinBox *box)
{
    // rm is 10 to the power of the box's decimals: a box with 3 decimals reads its text on a scale
    // of 1000, and one with 2 on a scale of 100.
    quint32 rm = 1;
    for (int i = 0; i < box->decimals(); ++i)
        rm *= 10;
    return FixNumber(rm, box->cleanText());
}

// With the decimal separator of the program's language, as the amount inputs beside these fields show it.
QString moneyText(qint64 hundredths)
{
    // Amounts are kept in hundredths: 123456 is shown as 1234 and 56 hundredths, with the locale's
    // decimal point between them.
    return FixNumber(100, hundredths).toString(QLocale().decimalPoint(), QChar());
}

// Sale, return and purchase receipts settle their positions; a correction receipt gets its position from the
// correction itself.
bool needsPositions(int kind)
{
    return kind == FrReceipt::Sale || kind == FrReceipt::SaleReturn || kind == FrReceipt::Purchase ||
           kind == FrReceipt::PurchaseReturn;
}

// What a registered position adds to the receipt: price × quantity rounded to kopecks, less its discount or
// plus its markup (a percentage of that amount, rounded to kopecks).
FixNumber positionTotal(const FrReceiptPosition &p)
{
    // Example: price 10.00 × quantity 3.000 gives a gross of 30.00. A 10 % discount (form 0) takes
    // off 3.00, leaving 27.00; an amount discount of 5.00 leaves 25.00. With discountType 1 the
    // same changes are added instead.
    const FixNumber gross = p.price.multiplied(p.quantity, 100);
    FixNumber change(100);
    // A zero or negative discount leaves change at 0.00, so the gross stands.
    if (p.discount.rawValue() > 0)
        change = p.discountForm == 0 ? gross.multiplied(p.discount, 100, 100) : p.discount;
    return p.discountType == 1 ? gross + change : gross - change;
}

} // namespace

CashModeWidget::CashModeWidget(QWidget *parent)
    : WaitCommandWidget(parent)
    , ui(new Ui::CashModeWidget)
    , m_sender(new FrRequisiteSender(controller(), Intervals::requisiteQuiet, this))
    , m_tagReader(new FrTagReader(controller(), Intervals::tagReadQuiet, this))
{
    ui->setupUi(this);
    fillCombos();
    ui->dtCorrectionReason->setDate(QDate::currentDate());

    FrOperationRunner *runner = operationRunner();
    connect(runner, &FrOperationRunner::succeeded, this, &CashModeWidget::onOperationSucceeded);
    connect(runner, &FrOperationRunner::failed, this, &CashModeWidget::onOperationFailed);
    connect(runner, &FrOperationRunner::stepFinished, this, &CashModeWidget::onOperationStep);
    connect(m_sender, &FrRequisiteSender::finished, this, &CashModeWidget::onRekvsFinished);
    connect(m_sender, &FrTaskBatch::repeating, this, &CashModeWidget::onRekvsRepeating);
    // A stopped batch reports no result; clearing the pending operation lets the next action
    // start, and the wait message goes away.
    connect(m_sender, &FrTaskBatch::stopped, this, [this] {
        host()->hideWaitMessage();
        m_pendingOperation = NoOperation;
    });
    connect(m_tagReader, &FrTagReader::finished, this, &CashModeWidget::onRegistrationRead);
    connect(m_tagReader, &FrTaskBatch::stopped, this, [this] {
        host()->hideWaitMessage();
        m_pendingOperation = NoOperation;
    });
    // Connected after the result slots above, so that the reads wait until the result was handled.
    connect(runner, &FrOperationRunner::succeeded, this, &CashModeWidget::runDeferredReads);
    connect(runner, &FrOperationRunner::failed, this, &CashModeWidget::runDeferredReads);
    connect(m_sender, &FrRequisiteSender::finished, this, &CashModeWidget::runDeferredReads);
    connect(m_tagReader, &FrTagReader::finished, this, &CashModeWidget::runDeferredReads);
    // A link that comes up under the shown page: learn whether the register holds an open receipt.
    connect(controller(), &FrCommandsController::connectState, this, [this](bool connected) {
        if (!connected || !isVisible())
            return;
        m_receiptStateStale = true;
        runDeferredReads();
    });

    // The combo indexes match the m_providers indexes, and
    // on_cbPosProviderName_currentIndexChanged relies on that; the id is stored as item data so
    // that the saved supplier can be found again.
    m_providers = ProvidersLoader::getProviders();
    for (const Provider &provider : qAsConst(m_providers))
        ui->cbPosProviderName->addItem(provider.name, provider.id);

    TessaroSettings settings;
    m_agentData = FrAgentData::fromMap(settings.positionAgentData());
    ui->lePositionAgentInfo->setText(m_agentData.summary(settings.positionAgentKind()));
    const FrSupplierData supplier = FrSupplierData::fromMap(settings.positionProviderData());
    // A saved supplier that is no longer in the catalogue leaves the first entry selected, since
    // adding the first item makes it current.
    const int providerIndex = ui->cbPosProviderName->findData(supplier.providerId);
    if (providerIndex >= 0)
        ui->cbPosProviderName->setCurrentIndex(providerIndex);
    // Called directly so that the parameter fields belong to the selected supplier before the
    // saved values are put into them, even when the index did not change.
    on_cbPosProviderName_currentIndexChanged(ui->cbPosProviderName->currentIndex());
    ui->wgtProviderParameters->setValues(supplier.parameters);
    ui->lePosProviderPhone->setText(supplier.phone);
    ui->lePosProviderInn->setText(supplier.inn);
    // Bits outside allBits are dropped, so a stored value with unknown bits never reaches a
    // position.
    m_positionAgentKind = settings.positionAgentKind() & FrAgentData::allBits;
    refreshAgentKind();
    restoreHistory();
    updatePageButtons();
}

CashModeWidget::~CashModeWidget()
{
    delete ui;
}

void CashModeWidget::fillCombos()
{
    fill(ui->cbCheckType, checkKinds);
    fill(ui->cbFiscalSystem, taxSystems);
    fill(ui->cbCorrectionCheckFiscalSystem, taxSystems);
    fill(ui->cbPhoneOrEmail, phoneOrEmail);
    ui->cbPhoneOrEmail->setCurrentIndex(1);
    fill(ui->cbSposobRascheta, paymentMethods);
    // 4 selects the entry whose data is 4 in each list, not the fifth row.
    selectData(ui->cbSposobRascheta, 4);
    fill(ui->cbPredmetRascheta, paymentSubjects);
    selectData(ui->cbPredmetRascheta, 4);
    for (QComboBox *combo : {ui->cbCloseCheckPayType, ui->cbCheckPayType, ui->cbCheckCorrectionPayType})
        fill(combo, paymentTypes);
    fill(ui->cbDiscountType, discountKinds);
    fill(ui->cbDiscountSummType, discountForms);
    fill(ui->cbCorrectionCheckType, correctionKinds);
    fill(ui->cbCorrectionType, correctionTypes);
    fill(ui->cbPosCommissionKind, commissionKinds);
}

// ---- the form -------------------------------------------------------------------------------------------

FrReceipt CashModeWidget::formReceipt() const
{
    // Built from the form on each call, so an open or close sends the form's values as they are at
    // that moment.
    FrReceipt receipt;
    receipt.kind = comboData(ui->cbCheckType);
    receipt.taxSystem = comboData(ui->cbFiscalSystem);
    receipt.buyerContact = ui->lePhoneOrEmail->text().trimmed();
    receipt.additional = ui->leAddBsoRekv->text().trimmed();
    receipt.userRequisiteName = ui->leAddRekvName->text().trimmed();
    receipt.userRequisiteValue = ui->leAddRekvValue->text().trimmed();
    receipt.closeSum = amount(ui->sbCloseCheckSumm);
    receipt.closePayType = comboData(ui->cbCloseCheckPayType);
    return receipt;
}

FrReceiptPosition CashModeWidget::formPosition() const
{
    FrReceiptPosition p;
    p.name = ui->lePosProductName->text().trimmed();
    p.price = amount(ui->sbPositionSumm);
    p.quantity = amount(ui->sbPositionProductCount);
    p.discountType = quint8(comboData(ui->cbDiscountType));
    p.discount = amount(ui->sbDiscauntSumm);
    p.discountForm = quint8(comboData(ui->cbDiscountSummType));
    p.fiscalNumber = quint8(ui->sbFiscalNumber->value());
    p.section = quint8(ui->sbSection->value());
    p.barcode = ui->leBarcode->text();
    p.paymentMethod = comboData(ui->cbSposobRascheta);
    p.paymentSubject = comboData(ui->cbPredmetRascheta);
    p.unit = ui->lePositionEdinica->text().trimmed();
    p.additional = ui->lePositionAdditionRekv->text().trimmed();
    p.commission = amount(ui->sbPosCommission);
    p.commissionKind = comboData(ui->cbPosCommissionKind);
    // The agent data goes into every position; the supplier is filled only when some agent bit is
    // set, and otherwise it keeps its defaults.
    p.agentKind = m_positionAgentKind;
    p.agent = m_agentData;
    if (m_positionAgentKind != 0) {
        p.supplier.providerId = ui->cbPosProviderName->currentData().toInt();
        p.supplier.name = ui->cbPosProviderName->currentText();
        p.supplier.phone = ui->lePosProviderPhone->text().trimmed();
        p.supplier.inn = ui->lePosProviderInn->text().trimmed();
        p.supplier.parameters = ui->wgtProviderParameters->parameters();
    }
    return p;
}

FrCorrectionData CashModeWidget::formCorrection() const
{
    FrCorrectionData c;
    c.type = comboData(ui->cbCorrectionType);
    c.reasonName = ui->leCorrectionReasonName->text().trimmed();
    c.reasonDate = ui->dtCorrectionReason->date();
    c.reasonDocNumber = ui->leCorrectionReasonDocNumber->text().trimmed();
    c.sum = amount(ui->sbCorrectionCheckSumm);
    c.section = quint8(ui->sbCorrectionSection->value());
    c.fiscalNumber = quint8(ui->sbCorrectionFiscalNumber->value());
    c.payType = comboData(ui->cbCheckCorrectionPayType);
    return c;
}

void CashModeWidget::restoreHistory()
{
    TessaroSettings settings;
    // Saved values are keyed by tag number; the tax system is stored as its combo data and is
    // restored only when a value was saved.
    const QString tax = settings.rekvHistory(1055);
    if (!tax.isEmpty())
        selectData(ui->cbFiscalSystem, tax.toInt());
    ui->lePhoneOrEmail->setText(settings.rekvHistory(1008));
    ui->leAddBsoRekv->setText(settings.rekvHistory(1192));
    ui->leAddRekvName->setText(settings.rekvHistory(1085));
    ui->leAddRekvValue->setText(settings.rekvHistory(1086));
    ui->lePositionEdinica->setText(settings.rekvHistory(1197));
}

void CashModeWidget::storeHistory(int group)
{
    TessaroSettings settings;
    // Called from sendRekvGroup before the send starts, so what is remembered is what was last
    // sent, even if the register then refuses it; the commission group stores nothing.
    if (group == MainGroup) {
        settings.setRekvHistory(1055, QString::number(comboData(ui->cbFiscalSystem)));
        settings.setRekvHistory(1008, ui->lePhoneOrEmail->text().trimmed());
        settings.setRekvHistory(1192, ui->leAddBsoRekv->text().trimmed());
        settings.setRekvHistory(1085, ui->leAddRekvName->text().trimmed());
        settings.setRekvHistory(1086, ui->leAddRekvValue->text().trimmed());
    } else if (group == PositionGroup) {
        settings.setRekvHistory(1197, ui->lePositionEdinica->text().trimmed());
    } else if (group == CorrectionGroup) {
        // The correction's tax system shares its key with the receipt's, so a correction changes
        // what restoreHistory later selects in the receipt combo.
        settings.setRekvHistory(1055, QString::number(comboData(ui->cbCorrectionCheckFiscalSystem)));
    }
}

void CashModeWidget::info(const QString &text)
{
    host()->prompts().information(this, tr("Инфо"), text);
}

void CashModeWidget::warn(const QString &title, const QString &text)
{
    host()->prompts().warning(this, title, text);
}

// ---- operations -----------------------------------------------------------------------------------------

bool CashModeWidget::startOperation(Operation operation, int mode, const QList<FrCommandStep> &steps,
                                    const QString &waitText)
{
    FrOperationRunner *runner = operationRunner();
    // A user action that arrives during one of the page's own reads goes into m_queued, which
    // holds one action only. runDeferredReads replays it when everything is idle; a second action
    // arriving while one is queued is refused as busy.
    const bool reading = m_pendingOperation == MoneyRequest || m_pendingOperation == ReceiptStateRequest;
    if (runner->isRunning() && reading && !m_queued && operation != MoneyRequest && operation != ReceiptStateRequest) {
        // A read of the page's own figures is short: the user's operation follows it instead of being lost.
        qCDebug(lcScreens) << "CASH_OPERATION_QUEUED" << operation << m_pendingOperation;
        m_queued = [this, operation, mode, steps, waitText] {
            startOperation(operation, mode, steps, waitText);
        };
        // True means accepted, not started: the caller cannot tell a queued action from one that
        // began.
        return true;
    }
    if (runner->isRunning() || m_sender->isRunning() || m_tagReader->isRunning()) {
        qCDebug(lcScreens) << "CASH_OPERATION_BUSY" << operation << m_pendingOperation;
        return false;
    }
    m_pendingOperation = operation;
    if (!runner->start(operation, mode, steps, waitText)) {
        // A start that fails leaves nothing pending and shows the runner's error, if it has one.
        m_pendingOperation = NoOperation;
        if (!runner->error().isEmpty())
            warn(tr("Внимание"), runner->error());
        return false;
    }
    return true;
}

void CashModeWidget::on_pbIntroduction_clicked()
{
    startOperation(Introduction, Mode::registration,
                   {FrCommands::cashIn(amount(ui->sbInOutSumm)).named(tr("внесение"))},
                   tr("Перевод ККТ в кассовый режим(регистрации)"));
}

void CashModeWidget::on_pbEncashment_clicked()
{
    startOperation(Encashment, Mode::registration, {FrCommands::cashOut(amount(ui->sbInOutSumm)).named(tr("выплата"))},
                   tr("Перевод ККТ в кассовый режим(регистрации)"));
}

void CashModeWidget::on_pbRegCheckPayment_clicked()
{
    // The sum is checked first; an empty open receipt is refused next, and only then is the
    // pending commission handled.
    if (amount(ui->sbCheckPaySumm).rawValue() <= 0) {
        warn(tr("Внимание"), tr("Введите корректную сумму оплаты"));
        return;
    }
    if (refuseEmptyReceipt())
        return;
    // Pending commission is registered as a position before the money is taken; the payment
    // resumes from onRekvsFinished when the commission requisites have been accepted.
    if (m_commissionTotal.rawValue() > 0) {
        startCommissionPosition(PaymentAfterCommission);
        return;
    }
    startPayment();
}

void CashModeWidget::startPayment()
{
    FrReceiptPayment payment;
    payment.type = comboData(ui->cbCheckPayType);
    payment.amount = amount(ui->sbCheckPaySumm);
    // Kept because the form may change before the answer arrives; onOperationSucceeded adds this
    // value, not the form's, to what has been paid.
    m_sentPayment = payment.amount;
    startOperation(Payment, Mode::registration, {payment.step()}, tr("Перевод ККТ в кассовый режим(регистрации)"));
}

void CashModeWidget::on_pbCheckOpen_clicked()
{
    readRegistrationThen(CheckOpen);
}

void CashModeWidget::readRegistrationThen(Operation next)
{
    // onRegistrationRead checks this value to decide whether a receipt or a correction is opened
    // after the read.
    m_afterRegistration = next;
    // The runner only runs the report command; on success onOperationSucceeded starts m_tagReader,
    // whose finished signal comes back to onRegistrationRead.
    startOperation(RegistrationRead, Mode::fnAccess,
                   {FrCommands::buildRegistrationReport().named(tr("чтение данных регистрации"))},
                   tr("Перевод ККТ в режим доступа к ФН"));
}

void CashModeWidget::onRegistrationRead(QList<FrRequisite> read, QList<quint16>)
{
    host()->hideWaitMessage();
    m_pendingOperation = NoOperation;
    FrRegisteredModes registered;
    QString error;
    // Registration data that cannot be decoded stops the opening, and m_registered keeps its
    // earlier value.
    if (!FrRegisteredModes::fromRecords(read, &registered, &error)) {
        warn(tr("Внимание"), error);
        return;
    }
    m_registered = registered;
    // From now on, the position agent kinds and the tax system used for the main requisites are
    // checked against this data.
    m_haveRegistered = true;
    const bool correction = m_afterRegistration == CorrectionOpen;
    // A correction is checked against its own tax system combo, and a receipt against the receipt
    // combo.
    error = m_registered.taxSystemError(comboData(correction ? ui->cbCorrectionCheckFiscalSystem : ui->cbFiscalSystem));
    if (!error.isEmpty()) {
        warn(tr("Внимание"), error);
        return;
    }
    if (correction)
        openCorrection();
    else
        openReceipt();
}

void CashModeWidget::openReceipt()
{
    // A new receipt starts clean: the close fields are reset, the commission is forgotten, and the
    // main requisites must be sent again before the first position.
    ui->cbCloseCheckPayType->setCurrentIndex(0);
    ui->sbCloseCheckSumm->setValue(0);
    m_commissionTotal = FixNumber(100);
    m_positionCommissions.clear();
    ui->pbSendMainRekv->setEnabled(true);
    m_mainRekvsSent = false;
    // Kept for the success handler, which shows this kind even if the combo changes in the
    // meantime.
    m_sentReceiptKind = comboData(ui->cbCheckType);
    startOperation(CheckOpen, Mode::registration, {formReceipt().openStep()},
                   tr("Перевод ККТ в кассовый режим(регистрации)"));
}

void CashModeWidget::on_pbCancelCheck_clicked()
{
    // Cancelling throws the whole receipt away: Enter alone must not do it.
    if (host()->prompts().question(this, tr("Внимание"),
                                   tr("Отменить (аннулировать) текущий чек? Отмену нельзя вернуть."),
                                   QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    cancelReceipt();
}

void CashModeWidget::cancelReceipt()
{
    startOperation(CheckCancel, Mode::registration, {FrCommands::receiptCancel().named(tr("отмена чека"))},
                   tr("Перевод ККТ в кассовый режим(регистрации)"));
}

void CashModeWidget::on_pbCloseCheck_clicked()
{
    if (refuseEmptyReceipt())
        return;
    // The same order as for a payment: the commission position first, then the close, started from
    // onRekvsFinished.
    if (m_commissionTotal.rawValue() > 0) {
        startCommissionPosition(CloseAfterCommission);
        return;
    }
    startClose();
}

void CashModeWidget::startClose()
{
    // Kept for the success handler: 0 means the close pays what is still due, and any other sum
    // counts as a payment of its own.
    m_sentCloseSum = amount(ui->sbCloseCheckSumm);
    startOperation(CheckClose, Mode::registration, {formReceipt().closeStep()},
                   tr("Перевод ККТ в кассовый режим(регистрации)"));
}

void CashModeWidget::startCommissionPosition(AfterCommission after)
{
    m_afterCommission = after;
    // One position carries the commission of every position whose requisites were accepted since
    // the last reset.
    startOperation(CommissionPosition, Mode::registration,
                   {FrReceiptPosition::commissionPosition(m_commissionTotal).step()},
                   tr("Перевод ККТ в кассовый режим(регистрации)"));
}

void CashModeWidget::on_pbRegPosition_clicked()
{
    // m_mainRekvsSent is cleared by openReceipt and set when the main group is accepted.
    if (!m_mainRekvsSent) {
        warn(tr("Внимание"), tr("Перед регистрацией первой позиции необходимо выполнить отправку реквизитов чека"));
        ui->mainTabWidget->setCurrentWidget(ui->tabMainRekvs);
        return;
    }
    // The supplier fields are saved even when the checks below refuse the position.
    storeProviderData();
    const FrReceiptPosition position = formPosition();
    // Everything the position will send is checked now: a requisite refused after the position was
    // registered would leave the position in the receipt without its requisites.
    QList<FrRequisite> requisites;
    QString error;
    if (!position.requisites(&requisites, &error)) {
        warn(tr("Внимание"), error);
        return;
    }
    // The register would take an agent kind it was not registered for up to the close, then refuse the receipt.
    error = m_haveRegistered ? m_registered.agentKindError(position.agentKind) : QString();
    if (!error.isEmpty()) {
        warn(tr("Внимание"), error);
        return;
    }
    if (m_positionAgentKind != 0) {
        const QString caption = ui->wgtProviderParameters->firstUnacceptable();
        if (!caption.isEmpty()) {
            warn(tr("Внимание"), tr("Значение параметра \"%1\" не соответствует формату").arg(caption));
            return;
        }
    }
    // A price left at zero is more often forgotten than meant, and a registered position stays on the fiscal
    // receipt: ask, with No as the default.
    if (position.price.rawValue() == 0 &&
        !host()->prompts().confirmIrreversible(
            this, tr("Внимание"), tr("Цена позиции равна нулю. Зарегистрировать позицию с нулевой ценой?")))
        return;
    // Kept for the success handler, the requisite sender and a later cancel, which all need the
    // position exactly as it was sent.
    m_sentPosition = position;
    startOperation(RegPosition, Mode::registration, {position.step(false)},
                   tr("Перевод ККТ в кассовый режим(регистрации)"));
}

void CashModeWidget::on_pbPosCancel_clicked()
{
    // The cancel is built from the form as it is now; positionKey finds the matching total and
    // commission only if every sent field is unchanged.
    cancelPosition(formPosition());
}

void CashModeWidget::cancelPosition(const FrReceiptPosition &position)
{
    m_sentPosition = position;
    startOperation(PositionCancel, Mode::registration, {position.step(true)},
                   tr("Перевод ККТ в кассовый режим(регистрации)"));
}

void CashModeWidget::on_pbCycleOpen_clicked()
{
    bool ok = false;
    const QString text =
        host()->prompts().text(this, tr("Открытие смены"), tr("Введите комментарий для отчета об открытии смены"),
                               QLineEdit::Normal, QString(), &ok);
    // Cancelling the comment prompt still opens the shift, only without a comment.
    m_shiftComment = ok ? text : QString();
    // A new shift starts with no commission carried over from earlier positions.
    m_commissionTotal = FixNumber(100);
    m_positionCommissions.clear();
    startOperation(CycleOpen, Mode::registration, {FrCommands::shiftOpen(m_shiftComment).named(tr("открытие смены"))},
                   tr("Перевод ККТ в режим регистрации"));
}

void CashModeWidget::on_pbCloseCycle_clicked()
{
    // Closing the shift prints the Z report and cannot be undone: Enter alone must not do it.
    if (host()->prompts().question(this, tr("Внимание"),
                                   tr("Закрыть смену? Будет напечатан отчет о закрытии смены (Z-отчет), "
                                      "отменить закрытие нельзя."),
                                   QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    startOperation(CycleClose, Mode::shiftClosing, {FrCommands::shiftClose().named(tr("закрытие смены"))},
                   tr("Перевод ККТ в режим закрытия смены"));
}

void CashModeWidget::on_pbCorrectionCheck_clicked()
{
    const FrCorrectionData correction = formCorrection();
    // Both checks run before anything is sent: the form check, then a full build of the
    // requisites. That list is discarded here and built again in sendCorrectionRekvs.
    const QString check = correction.check();
    if (!check.isEmpty()) {
        warn(tr("Внимание"), check);
        return;
    }
    QList<FrRequisite> requisites;
    QString error;
    if (!correction.requisites(comboData(ui->cbCorrectionCheckFiscalSystem), &requisites, &error)) {
        warn(tr("Внимание"), error);
        return;
    }
    readRegistrationThen(CorrectionOpen);
}

void CashModeWidget::openCorrection()
{
    // Only the kind is set here; the correction data follows later as a position and a requisite
    // group.
    FrReceipt receipt;
    receipt.kind = comboData(ui->cbCorrectionCheckType);
    startOperation(CorrectionOpen, Mode::registration, {receipt.openStep()},
                   tr("Перевод ККТ в кассовый режим(регистрации)"));
}

void CashModeWidget::on_pbSendMainRekv_clicked()
{
    // This send starts with a mode change, not through the runner, so it checks isBusy itself.
    if (isBusy())
        return;
    // The tax system may have been changed since the receipt was opened.
    const QString error = m_haveRegistered ? m_registered.taxSystemError(comboData(ui->cbFiscalSystem)) : QString();
    if (!error.isEmpty()) {
        warn(tr("Внимание"), error);
        return;
    }
    m_pendingOperation = SendMainRekvs;
    host()->showWaitMessage(tr("Перевод ККТ в кассовый режим(регистрации)"));
    // The switch ends in frModeChanged, which sends the group while m_pendingOperation is still
    // SendMainRekvs.
    changeFrMode(Mode::registration, FrModeSwitcher::Entry::ProvePassword);
    if (!isModeChangePending()) {
        // The user declined to connect.
        host()->hideWaitMessage();
        m_pendingOperation = NoOperation;
    }
}

void CashModeWidget::on_pbPrintLastCheck_clicked()
{
    // keepMode leaves the register's mode as it is, and no wait text is passed.
    startOperation(PrintLastCheck, FrOperationRunner::keepMode,
                   {FrCommands::reprintLast().named(tr("печать последнего чека"))});
}

void CashModeWidget::frModeChanged(quint8 mode, bool failed, quint8 code)
{
    // The base class handles the mode change first; this screen acts only on its own pending send
    // of the main requisites.
    WaitCommandWidget::frModeChanged(mode, failed, code);
    if (m_pendingOperation != SendMainRekvs)
        return;
    host()->hideWaitMessage();
    if (failed) {
        m_pendingOperation = NoOperation;
        warn(tr("Внмиание!"), errorCodeText(code));
        return;
    }
    sendCheckMainRekvs(false);
}

void CashModeWidget::frCommandAnswerHandler(quint8, quint8, QByteArray)
{
    // Every command of this screen goes through its operation runner or its requisite sender.
}

void CashModeWidget::onOperationStep(int operation, int step, QByteArray answer)
{
    // Only the money request shows its answers step by step; every other operation is handled when
    // it finishes.
    if (operation != MoneyRequest)
        return;
    // Each figure is shown as soon as it is read, even when the next read fails.
    if (step == 0)
        showDrawerCash(answer);
    else
        showShiftTotals(answer);
}

void CashModeWidget::onOperationSucceeded(int operation, QList<QByteArray> answers)
{
    m_pendingOperation = NoOperation;
    switch (operation) {
    case Introduction:
        info(tr("Внесение выполнено"));
        // Both cash movements change the drawer, so the figures are read again at once.
        doKktFullMoneyRequest();
        break;
    case Encashment:
        info(tr("Выплата выполнена"));
        doKktFullMoneyRequest();
        break;
    case Payment:
        m_receiptPaid += m_sentPayment;
        showReceiptState();
        info(tr("Оплата зарегистрирована"));
        break;
    case CheckOpen:
        beginReceipt(ReceiptState::Open, m_sentReceiptKind);
        info(tr("Чек успешно открыт"));
        break;
    case CheckCancel:
        m_commissionTotal = FixNumber(100);
        m_positionCommissions.clear();
        beginReceipt(ReceiptState::None, 0);
        info(tr("Чек успешно отменен(аннулирован)"));
        break;
    case CheckClose:
    case CorrectionClose: {
        // A close without a sum pays what is still due; a sum adds a payment of its own.
        const FixNumber due = receiptTotal() - m_receiptPaid;
        // Example: total 100.00, already paid 30.00. A close with sum 0 adds the 70.00 that is
        // due. A close with 90.00 adds 90.00, paid becomes 120.00 and showReceiptState shows 20.00
        // change. A correction close always adds what is due, and nothing when nothing is due.
        if (operation == CorrectionClose || m_sentCloseSum.rawValue() == 0)
            m_receiptPaid += due.rawValue() > 0 ? due : FixNumber(100);
        else
            m_receiptPaid += m_sentCloseSum;
        m_receiptState = ReceiptState::Closed;
        // A closed receipt changed the drawer; the figures are read when the money page is next
        // current.
        m_moneyStale = true;
        showReceiptState();
        info(operation == CheckClose ? tr("Чек успешно закрыт") : tr("Создание чека коррекции выполнено"));
        break;
    }
    case RegPosition:
        // The register holds the position now, whatever becomes of its requisites.
        m_positionTotals.append({positionKey(m_sentPosition), positionTotal(m_sentPosition)});
        showReceiptState();
        // The requisites follow the position; sendPositionRekvs sets m_pendingOperation back to
        // RegPosition while they are sent.
        sendPositionRekvs(false);
        break;
    case PositionCancel: {
        const QString key = positionKey(m_sentPosition);
        // Only the first matching commission and the last matching total are removed, so two
        // identical positions are undone one at a time.
        for (int i = 0; i < m_positionCommissions.size(); ++i) {
            if (m_positionCommissions.at(i).first == key) {
                m_commissionTotal -= m_positionCommissions.takeAt(i).second;
                break;
            }
        }
        for (int i = m_positionTotals.size() - 1; i >= 0; --i) {
            if (m_positionTotals.at(i).first == key) {
                m_positionTotals.removeAt(i);
                break;
            }
        }
        showReceiptState();
        info(tr("Отмена позиции выполнена"));
        break;
    }
    case CommissionPosition:
        // The commission joins the receipt total like a position, under a fixed key that no
        // position cancel can match, because positionKey gives only hex digits.
        m_positionTotals.append({QStringLiteral("commission"), m_commissionTotal});
        showReceiptState();
        sendCommissionPositionRekvs(false);
        break;
    case CycleOpen:
        m_moneyStale = true;
        info(tr("Смена успешно открыта"));
        break;
    case CycleClose:
        m_moneyStale = true;
        info(tr("Смена успешно закрыта"));
        break;
    case CorrectionOpen:
        beginReceipt(ReceiptState::Open, comboData(ui->cbCorrectionCheckType));
        // The open is followed at once by the correction position, so a correction opens and
        // registers in one chain.
        startOperation(CorrectionPosition, FrOperationRunner::keepMode, {formCorrection().position().step()});
        break;
    case CorrectionPosition:
        m_positionTotals.append({QStringLiteral("correction"), formCorrection().sum});
        showReceiptState();
        sendCorrectionRekvs(false);
        break;
    case PrintLastCheck:
        info(tr("Последний чек был успешно напечатан"));
        break;
    case MoneyRequest:
        // The read time shows how fresh the figures are; the figures themselves were shown as each
        // step finished.
        ui->lbMoneyReadAt->setText(tr("Прочитано в %1").arg(QTime::currentTime().toString(QStringLiteral("hh:mm:ss"))));
        break;
    case ReceiptStateRequest:
        // value(0) gives an empty answer if none came back.
        takeStateAnswer(answers.value(0));
        break;
    case RegistrationRead:
        // The runner's part is done; the tag read that follows keeps the page busy as
        // RegistrationRead until onRegistrationRead.
        m_pendingOperation = RegistrationRead;
        host()->showWaitMessage(tr("Чтение данных регистрации ККТ"));
        if (!m_tagReader->read(FrRegisteredModes::tags())) {
            host()->hideWaitMessage();
            m_pendingOperation = NoOperation;
        }
        break;
    default:
        break;
    }
}

void CashModeWidget::onOperationFailed(int operation, int step, FrOperationRunner::Failure failure, quint8 code,
                                       QString text)
{
    m_pendingOperation = NoOperation;
    // A stop also drops any queued action, and nothing is reported.
    if (failure == FrOperationRunner::Failure::Stopped) {
        m_queued = nullptr;
        return;
    }
    if (operation == ReceiptStateRequest) {
        // Only a hint for the page; the operations themselves report what the register refuses.
        qCDebug(lcScreens) << "RECEIPT_STATE_NOT_READ" << code << text;
        return;
    }
    // A negative step means the failure came while the mode was changing, before any command of
    // the operation.
    if (step < 0) {
        // An open receipt keeps the register in registration mode.
        if (failure == FrOperationRunner::Failure::ModeChange && code == Error::receiptOpen) {
            offerReceiptCancel();
            return;
        }
        if (operation == CycleClose)
            warn(tr("Внмиание"), tr("Ошибка перевода ККТ в режимя снятия Z отчета"));
        else
            warn(tr("Внмиание!"), text);
        return;
    }
    // The figures already read stay on screen.
    if (operation == MoneyRequest) {
        qCWarning(lcScreens) << (step == 0 ? "ERROR_GET_MONEY_RESULT" : "ERROR_GET_CYCLE_MONEY_RESULT") << code;
        warn(tr("Внмиание!"), text);
        return;
    }
    const bool opening = operation == CheckOpen || operation == CorrectionOpen;
    const QString prefix = opening ? tr("Ошибка открытия чека. ") : QString();
    // An open receipt blocks the step; the user is offered the chance to cancel it.
    if (code == Error::receiptOpen) {
        offerReceiptCancel();
        return;
    }
    if (code == Error::taxImpossible && operation == CheckClose) {
        warn(tr("Внмиание!"), tr("Для чека выбрана некорректная система налогообложения"));
        return;
    }
    // A refused close or cancel leaves the receipt open. A refusal saying the receipt is already
    // closed goes on to the general message instead.
    if ((operation == CheckClose || operation == CheckCancel) && failure == FrOperationRunner::Failure::Refused &&
        code != Error::receiptClosed) {
        receiptNotEnded(operation, code);
        return;
    }
    // For printing faults the command buffer is cleared, and the user is pointed to the reprint
    // button.
    if (code == Error::paperOut || code == Error::printerLink || code == Error::printerMechanism) {
        controller()->sendClearBufferCommand();
        warn(tr("Внмиание!"), errorCodeText(code) + tr(" Для печати чека нажмите кнопку 'Печать последнего чека'"));
        return;
    }
    warn(tr("Внмиание!"), prefix + (failure == FrOperationRunner::Failure::Refused ? errorCodeText(code) : text));
    // Every other failure also clears the command buffer, after the warning.
    controller()->sendClearBufferCommand();
    qCDebug(lcScreens) << "CLEAR_COMMAND_BUFFER_AFTER_ERROR";
}

// ---- requisites -----------------------------------------------------------------------------------------

bool CashModeWidget::sendRekvGroup(RekvGroup group, const QList<FrRequisite> &requisites, const QString &logTag,
                                   bool repeat, const QString &waitText)
{
    qCDebug(lcScreens) << logTag.toLatin1().constData() << (repeat ? "true" : "false");
    // m_rekvGroup records which group is under way; the history is stored even if the send below
    // fails to start.
    m_rekvGroup = group;
    storeHistory(group);
    // A send that cannot start clears the pending operation, reports the sender's error and
    // returns false to the caller.
    if (!m_sender->send(group, requisites)) {
        m_pendingOperation = NoOperation;
        warn(tr("Внимание"), m_sender->error());
        return false;
    }
    if (!waitText.isEmpty())
        host()->showWaitMessage(waitText);
    return true;
}

void CashModeWidget::sendCheckMainRekvs(bool repeat)
{
    QList<FrRequisite> requisites;
    QString error;
    if (!formReceipt().requisites(&requisites, &error)) {
        m_pendingOperation = NoOperation;
        warn(tr("Внимание"), error);
        return;
    }
    // Stays SendMainRekvs while the group is sent; onRekvsFinished clears it.
    m_pendingOperation = SendMainRekvs;
    sendRekvGroup(MainGroup, requisites, QStringLiteral("SEND_CHECK_MAIN_REKVS"), repeat, tr("Отправка реквизитов"));
}

void CashModeWidget::sendPositionRekvs(bool repeat)
{
    QList<FrRequisite> requisites;
    QString error;
    if (!m_sentPosition.requisites(&requisites, &error)) {
        m_pendingOperation = NoOperation;
        warn(tr("Внимание"), error);
        return;
    }
    m_pendingOperation = RegPosition;
    sendRekvGroup(PositionGroup, requisites, QStringLiteral("SEND_POSITION_REKVS"), repeat,
                  tr("Отправка реквизитов позиции"));
}

void CashModeWidget::sendCorrectionRekvs(bool repeat)
{
    QList<FrRequisite> requisites;
    QString error;
    if (!formCorrection().requisites(comboData(ui->cbCorrectionCheckFiscalSystem), &requisites, &error)) {
        m_pendingOperation = NoOperation;
        warn(tr("Внимание"), error);
        return;
    }
    m_pendingOperation = CorrectionPosition;
    sendRekvGroup(CorrectionGroup, requisites, QStringLiteral("SEND_CORRECTION_REKVS"), repeat,
                  tr("Отправка реквизитов коррекции"));
}

void CashModeWidget::sendCommissionPositionRekvs(bool repeat)
{
    // No wait text: this send is a step between the commission position and the payment or close
    // that follows it.
    m_pendingOperation = CommissionPosition;
    sendRekvGroup(CommissionGroup, FrReceiptPosition::commissionRequisites(),
                  QStringLiteral("SEND_COMMISSION_POSITION_REKVS"), repeat, QString());
}

void CashModeWidget::onRekvsRepeating(int round)
{
    qCDebug(lcScreens) << "SEND_REKV_REPEAT" << round;
    // round + 1 is shown, so round 0 reads as attempt 1.
    host()->showWaitMessage(tr("Отправка реквизитов. Попытка %1").arg(round + 1));
}

void CashModeWidget::showRekvError(const QString &text)
{
    warn(tr("Внмиание!"), tr("Не удалось отправить реквизиты. ") + text);
}

void CashModeWidget::onRekvsFinished(int group, QList<quint16> missing, FrRequisiteRefusals refused)
{
    host()->hideWaitMessage();
    m_pendingOperation = NoOperation;
    if (!refused.isEmpty()) {
        // A refusal ends the group: name the tag with the register's text, and report no success.
        showRekvError(tr("Реквизит %1: %2").arg(refused.firstKey()).arg(refused.first().text()));
        return;
    }
    // Missing tags leave a position or a correction half sent. Yes resends the whole group; No
    // cancels the position or the whole correction receipt. Other groups only get a warning.
    if (!missing.isEmpty()) {
        QStringList tags;
        for (const quint16 tag : missing)
            tags << QString::number(tag);
        const QString list = tags.join(QStringLiteral(", "));
        if (group == PositionGroup) {
            if (host()->prompts().question(this, tr("Внимание"),
                                           tr("При отправке реквизитов %1 позиции возникла ошибка. Повторить "
                                              "отправку реквизитов?")
                                               .arg(list)) == QMessageBox::Yes)
                sendPositionRekvs(false);
            else
                cancelPosition(m_sentPosition);
        } else if (group == CorrectionGroup) {
            if (host()->prompts().question(this, tr("Внимание"),
                                           tr("При отправке реквизитов %1 коррекции возникла ошибка. Повторить "
                                              "отправку реквизитов?")
                                               .arg(list)) == QMessageBox::Yes)
                sendCorrectionRekvs(false);
            else
                cancelReceipt();
        } else {
            warn(tr("Внимание"), tr("При отправке реквизитов %1 возникла ошибка").arg(list));
        }
        return;
    }
    switch (group) {
    case PositionGroup: {
        // The commission counts only once the position and all its requisites are in. It is added
        // to the running total and recorded under the position's key, so a cancel can take it
        // back.
        const FixNumber commission = m_sentPosition.commissionAmount();
        if (commission.rawValue() > 0) {
            m_commissionTotal += commission;
            m_positionCommissions.append({positionKey(m_sentPosition), commission});
        }
        // After the first position the main requisites cannot be sent again for this receipt.
        ui->pbSendMainRekv->setEnabled(false);
        info(tr("Позиция зарегистрирована"));
        break;
    }
    case CommissionGroup:
        // The commission position has used up the total; clearing it keeps it from being charged
        // again at the next payment or close.
        m_commissionTotal = FixNumber(100);
        m_positionCommissions.clear();
        if (m_afterCommission == CloseAfterCommission) {
            qCDebug(lcScreens) << "CLOSING_CHECK_AFTER_REG_COMISSION";
            startClose();
        } else if (m_afterCommission == PaymentAfterCommission) {
            qCDebug(lcScreens) << "START_PAYMENT_AFTER_REG_COMISSION";
            startPayment();
        }
        break;
    case CorrectionGroup: {
        qCDebug(lcScreens) << "ALL_CORRECTION_REKVS_SENT";
        FrReceipt receipt;
        receipt.kind = comboData(ui->cbCorrectionCheckType);
        receipt.correction = formCorrection();
        // The close carries the correction data together with the kind taken from the correction
        // combo.
        startOperation(CorrectionClose, FrOperationRunner::keepMode, {receipt.closeStep()});
        break;
    }
    case MainGroup:
        m_mainRekvsSent = true;
        info(tr("Реквизиты успешно отправлены"));
        break;
    default:
        break;
    }
}

QString CashModeWidget::positionKey(const FrReceiptPosition &position) const
{
    // The hex of the position command's parameters: two positions compare equal only when every
    // sent field matches.
    return QString::fromLatin1(position.step(false).params.data().toHex());
}

// ---- cash figures ---------------------------------------------------------------------------------------

void CashModeWidget::on_pbKKTMoneyRequest_clicked()
{
    doKktFullMoneyRequest();
}

void CashModeWidget::doKktFullMoneyRequest()
{
    // The answers come back in this order: the drawer first, then the shift (see onOperationStep).
    startOperation(MoneyRequest, FrOperationRunner::keepMode,
                   {FrCommands::cashTotals().named(tr("запрос наличных")).waiting(tr("Запрос информации о наличных")),
                    FrCommands::shiftTotals()
                        .named(tr("запрос суммы за смену"))
                        .waiting(tr("Запрос информации о сумме за смену"))});
}

void CashModeWidget::showDrawerCash(const QByteArray &answer)
{
    const CashTotalsAnswer cash(answer);
    // An answer with a non-zero error code leaves the previous figure in place.
    if (cash.errorCode() != 0) {
        qCWarning(lcScreens) << "ERROR_GET_MONEY_RESULT";
        return;
    }
    ui->leKKTCurrentMoney->setText(moneyText(cash.cash()));
}

void CashModeWidget::showShiftTotals(const QByteArray &answer)
{
    const ShiftTotalsAnswer totals(answer);
    if (totals.errorCode() != 0) {
        qCWarning(lcScreens) << "ERROR_GET_CYCLE_MONEY_RESULT";
        return;
    }
    ui->leKktCycleSumm1->setText(moneyText(totals.sales()));
    ui->leKktCycleSumm2->setText(moneyText(totals.purchases()));
}

// ---- page and agent fields ------------------------------------------------------------------------------

void CashModeWidget::updatePageButtons()
{
    QWidget *page = ui->mainTabWidget->currentWidget();
    // Each action button works only on its own page; on any other page it is disabled.
    ui->pbRegPosition->setEnabled(page == ui->tabRegPosition);
    ui->pbRegCheckPayment->setEnabled(page == ui->tabPayment);
    ui->pbIntroduction->setEnabled(page == ui->tabInOutMoney);
    ui->pbEncashment->setEnabled(page == ui->tabInOutMoney);
    ui->pbCorrectionCheck->setEnabled(page == ui->tabCorrectionCheck);
}

void CashModeWidget::on_mainTabWidget_currentChanged(int)
{
    updatePageButtons();
    // The figures may have changed since they were read (a receipt, another program): read them again.
    if (ui->mainTabWidget->currentWidget() == ui->tabInOutMoney)
        m_moneyStale = true;
    runDeferredReads();
}

void CashModeWidget::showEvent(QShowEvent *event)
{
    // Showing the page always re-reads the receipt state, and re-reads the money figures only when
    // their page is current.
    WaitCommandWidget::showEvent(event);
    m_receiptStateStale = true;
    if (ui->mainTabWidget->currentWidget() == ui->tabInOutMoney)
        m_moneyStale = true;
    runDeferredReads();
}

bool CashModeWidget::isBusy()
{
    // Busy covers the runner, both batches and a mode change started by on_pbSendMainRekv_clicked.
    return operationRunner()->isRunning() || m_sender->isRunning() || m_tagReader->isRunning() || isModeChangePending();
}

void CashModeWidget::runDeferredReads()
{
    if (isBusy())
        return;
    // A queued user action goes before any read. It is cleared before it runs, so a refusal inside
    // it does not leave it queued.
    if (m_queued) {
        const std::function<void()> queued = std::move(m_queued);
        m_queued = nullptr;
        queued();
        return;
    }
    // Reads need a link; the stale flags stay set until a link comes up and the connectState
    // handler calls back here.
    if (!controller()->isConnected())
        return;
    // One read starts per call; the receipt-state read waits for the next idle call, which comes
    // when the money read finishes.
    if (m_moneyStale && ui->mainTabWidget->currentWidget() == ui->tabInOutMoney) {
        m_moneyStale = false;
        doKktFullMoneyRequest();
        return;
    }
    if (m_receiptStateStale) {
        m_receiptStateStale = false;
        readReceiptState();
    }
}

// ---- the receipt under way ------------------------------------------------------------------------------

void CashModeWidget::beginReceipt(ReceiptState state, int kind)
{
    // Resets the total and the paid sum for a new receipt, or for none; the callers handle the
    // commission themselves.
    m_receiptState = state;
    m_receiptKind = kind;
    m_positionTotals.clear();
    m_receiptPaid = FixNumber(100);
    showReceiptState();
}

FixNumber CashModeWidget::receiptTotal() const
{
    FixNumber total(100);
    for (const auto &position : m_positionTotals)
        total += position.second;
    return total;
}

bool CashModeWidget::refuseEmptyReceipt()
{
    // Only an open sale, return or purchase receipt with no positions is refused; a correction, a
    // receipt opened elsewhere or a closed receipt passes.
    if (m_receiptState != ReceiptState::Open || !needsPositions(m_receiptKind) || !m_positionTotals.isEmpty())
        return false;
    warn(tr("Внимание"), tr("В чеке нет ни одной позиции. Зарегистрируйте позицию до оплаты и закрытия чека."));
    ui->mainTabWidget->setCurrentWidget(ui->tabRegPosition);
    return true;
}

void CashModeWidget::showReceiptState()
{
    // The kind is looked up in the receipt combo first; correction kinds 7 and 9 are not in it, so
    // their name comes from the correction combo.
    const QString kind = ui->cbCheckType->itemText(ui->cbCheckType->findData(m_receiptKind));
    const FixNumber total = receiptTotal();
    // A rest above zero is still due; a rest below zero is change.
    const FixNumber rest = total - m_receiptPaid;
    QStringList lines;
    switch (m_receiptState) {
    case ReceiptState::None:
        lines << tr("Чек не открыт");
        break;
    case ReceiptState::OpenElsewhere:
        lines << tr("В ККТ открыт чек") << tr("Закройте или отмените его");
        break;
    case ReceiptState::Open:
    case ReceiptState::Closed: {
        const QString name =
            kind.isEmpty() ? ui->cbCorrectionCheckType->itemText(ui->cbCorrectionCheckType->findData(m_receiptKind))
                           : kind;
        lines << (m_receiptState == ReceiptState::Open ? tr("Открыт чек: %1") : tr("Закрыт чек: %1")).arg(name);
        lines << tr("Итог: %1").arg(moneyText(total.rawValue()));
        lines << tr("Оплачено: %1").arg(moneyText(m_receiptPaid.rawValue()));
        if (rest.rawValue() > 0)
            lines << tr("Осталось оплатить: %1").arg(moneyText(rest.rawValue()));
        else if (rest.rawValue() < 0)
            lines << tr("Сдача: %1").arg(moneyText(-rest.rawValue()));
        break;
    }
    }
    ui->lbReceiptState->setText(lines.join(QLatin1Char('\n')));
}

void CashModeWidget::readReceiptState()
{
    startOperation(ReceiptStateRequest, FrOperationRunner::keepMode,
                   {FrCommands::state().named(tr("запрос состояния"))});
}

void CashModeWidget::takeStateAnswer(const QByteArray &answer)
{
    const FrStateInfo state(answer);
    // An open receipt that was not started here is shown as open elsewhere; one started here stays
    // Open.
    if (state.isTakingPayments()) {
        if (m_receiptState != ReceiptState::Open)
            m_receiptState = ReceiptState::OpenElsewhere;
    } else if (state.mode() != Mode::registration) {
        // An open receipt keeps the register in registration mode: whatever receipt there was has ended.
        if (m_receiptState == ReceiptState::Open || m_receiptState == ReceiptState::OpenElsewhere)
            m_receiptState = ReceiptState::None;
    }
    showReceiptState();
}

void CashModeWidget::offerReceiptCancel()
{
    if (m_receiptState != ReceiptState::Open)
        m_receiptState = ReceiptState::OpenElsewhere;
    showReceiptState();
    // No is the default, so Enter leaves the receipt open.
    if (host()->prompts().question(this, tr("Внмиание!"),
                                   tr("Операция невозможна при открытом чеке. Выполнить отмену текущего "
                                      "чека сейчас?"),
                                   QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes)
        cancelReceipt();
}

void CashModeWidget::receiptNotEnded(int operation, quint8 code)
{
    // A refused command changes nothing in the register: the receipt is as open as it was.
    if (m_receiptState != ReceiptState::Open)
        m_receiptState = ReceiptState::OpenElsewhere;
    showReceiptState();
    controller()->sendClearBufferCommand();
    qCDebug(lcScreens) << "RECEIPT_LEFT_OPEN" << operation << code;
    const QString what = operation == CheckClose ? tr("Чек не закрыт: %1.") : tr("Чек не отменен: %1.");
    warn(tr("Внмиание!"), what.arg(errorCodeText(code)) + QLatin1Char(' ') +
                              tr("Чек остается открытым в ККТ: устраните причину, затем закройте чек снова или "
                                 "отмените его кнопкой \"Отмена чека\"."));
}

void CashModeWidget::on_cbDiscountSummType_currentIndexChanged(int)
{
    // A percentage discount cannot exceed 100 %.
    const bool percent = comboData(ui->cbDiscountSummType) == 0;
    // A percentage (data 0) is capped at 100; an amount is capped at the largest value this box
    // takes.
    ui->sbDiscauntSumm->setMaximum(percent ? 100.0 : 9999999999.99);
    ui->sbDiscauntSumm->setSuffix(percent ? QStringLiteral(" %") : QString());
}

void CashModeWidget::on_cbPosCommissionKind_currentIndexChanged(int)
{
    const bool percent = comboData(ui->cbPosCommissionKind) == FrReceiptPosition::CommissionPercent;
    // The commission follows the same rule: 100 for a percentage, the large cap for roubles.
    ui->sbPosCommission->setMaximum(percent ? 100.0 : 9999999999.99);
}

void CashModeWidget::on_cbPosProviderName_currentIndexChanged(int index)
{
    // An index outside the catalogue, such as -1 for no selection, clears the parameter fields and
    // the suggested name.
    if (index < 0 || index >= m_providers.size()) {
        ui->wgtProviderParameters->setProvider(Provider());
        ui->lePosProductName->setPlaceholderText(QString());
        return;
    }
    const Provider &provider = m_providers.at(index);
    ui->wgtProviderParameters->setProvider(provider);
    refreshNamePlaceholder();
}

void CashModeWidget::refreshNamePlaceholder()
{
    // The supplier's payment is the suggested name only while the position is an agent's.
    const int index = ui->cbPosProviderName->currentIndex();
    // The suggestion appears only while an agent bit is set and a supplier is selected.
    const bool supplier = m_positionAgentKind != 0 && index >= 0 && index < m_providers.size();
    ui->lePosProductName->setPlaceholderText(supplier ? tr("Оплата %1").arg(m_providers.at(index).name) : QString());
}

void CashModeWidget::refreshAgentKind()
{
    ui->lePositionAgentKind->setText(FrAgentData::kindText(m_positionAgentKind));
    ui->lePositionAgentInfo->setText(m_agentData.summary(m_positionAgentKind));
    const bool agent = m_positionAgentKind != 0;
    // Agent and supplier inputs are disabled rather than hidden when the position is not an
    // agent's; their contents stay and are used again once a kind is chosen.
    for (QWidget *w : {static_cast<QWidget *>(ui->lbPositionAgentInfo), static_cast<QWidget *>(ui->lePositionAgentInfo),
                       static_cast<QWidget *>(ui->pbPositionAgentInfo), static_cast<QWidget *>(ui->lbPosProviderName),
                       static_cast<QWidget *>(ui->cbPosProviderName), static_cast<QWidget *>(ui->lbPosProviderPhone),
                       static_cast<QWidget *>(ui->lePosProviderPhone), static_cast<QWidget *>(ui->lbPosProviderInn),
                       static_cast<QWidget *>(ui->lePosProviderInn), static_cast<QWidget *>(ui->wgtProviderParameters)})
        w->setEnabled(agent);
    refreshNamePlaceholder();
}

void CashModeWidget::setPositionAgentKind(int kind)
{
    m_positionAgentKind = kind & FrAgentData::allBits;
    refreshAgentKind();
    // Saved at once, so the kind is still there after a restart.
    TessaroSettings().setPositionAgentKind(m_positionAgentKind);
}

void CashModeWidget::setAgentData(const FrAgentData &data)
{
    m_agentData = data;
    refreshAgentKind();
    TessaroSettings().setPositionAgentData(data.toMap());
}

void CashModeWidget::storeProviderData()
{
    FrSupplierData supplier;
    supplier.providerId = ui->cbPosProviderName->currentData().toInt();
    supplier.name = ui->cbPosProviderName->currentText();
    supplier.phone = ui->lePosProviderPhone->text().trimmed();
    supplier.inn = ui->lePosProviderInn->text().trimmed();
    supplier.parameters = ui->wgtProviderParameters->parameters();
    TessaroSettings().setPositionProviderData(supplier.toMap());
}

void CashModeWidget::on_pbChangeAgentKind_clicked()
{
    AgentKindSelectDialog dialog(m_positionAgentKind, this);
    // Cancelling the dialog leaves the kind unchanged; setAgentData works the same way for the
    // agent data.
    if (dialog.exec() == QDialog::Accepted)
        setPositionAgentKind(dialog.kind());
}

void CashModeWidget::on_pbResetAgentKind_clicked()
{
    setPositionAgentKind(0);
}

void CashModeWidget::on_pbPositionAgentInfo_clicked()
{
    AgentInformationDialog dialog(m_positionAgentKind, m_agentData, this);
    if (dialog.exec() == QDialog::Accepted)
        setAgentData(dialog.data());
}

void CashModeWidget::on_pbProductList_clicked()
{
    ProductListDialog dialog(this);
    if (dialog.exec() == QDialog::Accepted)
        applyProduct(dialog.selectedItem());
}

void CashModeWidget::applyProduct(const QVariantMap &item)
{
    ui->lePosProductName->setText(item.value(QStringLiteral("name")).toString());
    // The price text is parsed on a scale of 100, and only then turned into the spin box's double.
    ui->sbPositionSumm->setValue(FixNumber(100, item.value(QStringLiteral("price")).toString()).toDouble());
    ui->lePositionEdinica->setText(item.value(QStringLiteral("edinica")).toString());
}
