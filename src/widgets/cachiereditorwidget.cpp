/*
 * Adapts the generic TableEditorWidget to table 3. The base class drives the reading and sending.
 * This class keeps the rows as CashmanRecord values, decodes each received cell (a BCD password,
 * CP866 name and INN) into them and encodes them back per row. The form under the list edits the
 * selected row. Save validates the input, copies it into the record and marks the row as edited.
 * The INN is stored when the register supplies it, but its input stays hidden.
 */
#include "cachiereditorwidget.h"
#include "ui_cachiereditorwidget.h"

#include "src/core/logbytes.h"
#include "src/core/logcategories.h"
#include "src/protocol/frfieldcodec.h"
#include "src/ui/userprompts.h"
#include "src/widgets/screenhost.h"

#include <QRegularExpression>

namespace {
constexpr quint8 cashierTable = 3;
// Rows 1 to 17; rowItems gives number 16 and the numbers above it icons of their own.
constexpr int cashierRows = 17;
constexpr quint8 passwordField = 1;
constexpr quint8 nameField = 2;
constexpr quint8 innField = 3;
// Text cells take at most what one length byte can say; the register refuses what its table cannot hold.
constexpr int textCellBytes = 255;
// A password is written in at least two bytes; a longer one takes as many as its digits need.
constexpr int passwordMinBytes = 2;

// The password as a positive number, or 0 when the text is not one.
quint64 passwordValue(const QString &text)
{
    // Only plain digits count: a sign, a space or empty text gives 0, which validate() treats as
    // no password.
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (!digits.match(text).hasMatch())
        return 0;
    bool ok = false;
    const quint64 value = text.toULongLong(&ok);
    // A number too large for 64 bits makes toULongLong fail and also gives 0.
    return ok ? value : 0;
}
} // namespace

CachierEditorWidget::CachierEditorWidget(QWidget *parent)
    : TableEditorWidget(cashierTable, cashierRows, {passwordField, nameField}, Intervals::cashierReadQuiet, parent)
    , ui(new Ui::CachierEditorWidget)
{
    ui->setupUi(this);
    setTexts(Texts{tr("You have not saved %1 cashmans. All changes to be lost. Continue?"), tr("Confirm"),
                   tr("Load cashmans from KKT..."), tr("Sending cashmans to KKT"),
                   tr("No changed cashmans for sending to KKT"), tr("Warning"),
                   tr(" - edited and not sent to KKT cashmans: %1"), tr("При сохранении кассиров произошла ошибка")});
    setViews(ui->tvCashmanList, ui->lbNoCashmans, ui->lvEditDescriptionIcon, ui->lvEditDescription);
    ui->pbTestReload->hide();
    ui->lbInn->hide();
    ui->leCashmanInn->hide();
    // Enter in any of the three edits clicks Save, so the same validation runs as for a mouse
    // click.
    for (QLineEdit *edit : {ui->leCashmanPassword, ui->leCachmanName, ui->leCashmanInn})
        connect(edit, &QLineEdit::returnPressed, ui->pbCashmanSave, &QPushButton::click);
    // Draws the list, then the form; with no row selected, showRecord hides the inputs and
    // proposes the next free number.
    reloadCashmanList();
    showRecord();
}

CachierEditorWidget::~CachierEditorWidget()
{
    delete ui;
}

void CachierEditorWidget::resetRecords(int rows)
{
    // Rows are numbered 1..rows by position, so index i holds cashier i + 1 until an edit changes
    // the number.
    m_records.clear();
    for (int row = 1; row <= rows; ++row) {
        CashmanRecord record;
        record.number = row;
        m_records.append(record);
    }
}

void CachierEditorWidget::applyCell(int index, quint8 field, const QByteArray &value)
{
    CashmanRecord &record = m_records[index];
    switch (field) {
    case passwordField: {
        // The password is a secret: neither its bytes nor its value go to the log.
        qCDebug(lcScreens) << "CELL_RECEIVED" << index + 1 << field << "<hidden>";
        // A negative result is taken as no password: the text stays empty, so rowItems highlights
        // the row and validate() asks for a password before saving.
        const qint64 password = FrFieldCodec::fromBcd(value);
        record.password = password < 0 ? QString() : QString::number(password);
        qCDebug(lcScreens) << "PWD RECEIVED" << index + 1;
        break;
    }
    case nameField:
        qCDebug(lcScreens).noquote() << "CELL_RECEIVED" << index + 1 << field << LogBytes::hexAndText(value);
        record.fio = FrFieldCodec::fromCp866(value);
        qCDebug(lcScreens) << "FIO RECEIVED" << record.fio;
        break;
    case innField:
        qCDebug(lcScreens).noquote() << "CELL_RECEIVED" << index + 1 << field << LogBytes::hexAndText(value);
        record.inn = FrFieldCodec::fromCp866(value);
        // Set only here, so rowCells includes the INN cell only after the register has sent it for
        // this row.
        record.innRead = true;
        qCDebug(lcScreens) << "INN RECEIVED" << record.inn;
        break;
    default:
        break;
    }
}

QList<TableEditorWidget::CellValue> CachierEditorWidget::rowCells(int index) const
{
    const CashmanRecord &record = m_records.at(index);
    const quint64 password = passwordValue(record.password);
    // Example: password 12345 has 5 digits, so it takes (5 + 1) / 2 = 3 bytes; 7 would take 1 byte
    // and is raised to the 2-byte minimum. Text that is not a number becomes 0 and is written as 0
    // in two bytes.
    const int digits = QString::number(password).size();
    QList<CellValue> cells{
        {passwordField, FrFieldCodec::bcd(qint64(password), qMax(passwordMinBytes, (digits + 1) / 2)), false},
        {nameField, FrFieldCodec::cp866(record.fio, textCellBytes), false}};
    if (record.innRead)
        cells.append({innField, FrFieldCodec::cp866(record.inn, textCellBytes), false});
    return cells;
}

QString CachierEditorWidget::fieldName(quint8 field) const
{
    switch (field) {
    case passwordField:
        return tr("пароль");
    case nameField:
        return tr("ФИО");
    case innField:
        return tr("ИНН");
    default:
        return TableEditorWidget::fieldName(field);
    }
}

QStringList CachierEditorWidget::headerLabels() const
{
    // Three columns, matching the three items from rowItems and the three widths in columnWidths.
    return {QString(), tr("Number"), tr("Fio")};
}

QList<QStandardItem *> CachierEditorWidget::rowItems(int index, bool edited) const
{
    const CashmanRecord &record = m_records.at(index);
    QString icon = QStringLiteral("Cash-register-icon.png");
    // An unsaved edit outranks the number icons; number 16 and the numbers above it get their own
    // icons, and every other row gets the register icon.
    if (edited)
        icon = QStringLiteral("Edit-not-validated-icon.png");
    else if (record.number == 16)
        icon = QStringLiteral("Administrator-icon.png");
    else if (record.number > 16)
        icon = QStringLiteral("Admin-sys-icon.png");
    auto *iconItem = new QStandardItem(QIcon(QStringLiteral(":/small/resource/%1").arg(icon)), QString());
    auto *numberItem = new QStandardItem(QString::number(record.number));
    auto *fioItem = new QStandardItem(record.fio);
    // Rows that lack a name or a password are tinted, so the gaps stand out before sending.
    if (record.fio.isEmpty() || record.password.isEmpty())
        fioItem->setBackground(missingValueColor());
    for (QStandardItem *item : {iconItem, numberItem, fioItem})
        item->setEditable(false);
    return {iconItem, numberItem, fioItem};
}

// One past the largest number in use, not the first gap: with numbers 1..17 present it gives 18,
// and with only 3 and 9 it gives 10.
int CachierEditorWidget::nextNumber() const
{
    int largest = 0;
    for (const CashmanRecord &record : m_records)
        largest = qMax(largest, record.number);
    return largest + 1;
}

void CachierEditorWidget::listReloaded()
{
    ui->sbCashmanNumber->setValue(nextNumber());
}

void CachierEditorWidget::reloadCashmanList()
{
    reloadView();
}

void CachierEditorWidget::showRecord()
{
    const bool selected = currentRow() >= 0;
    // The inputs are shown only while a row is selected; the INN edit is not in this list and
    // stays hidden, as the constructor left it.
    for (QWidget *w : std::initializer_list<QWidget *>{ui->lbPwd, ui->leCashmanPassword, ui->lbFio, ui->leCachmanName,
                                                       ui->lbNumber, ui->sbCashmanNumber, ui->pbCashmanSave})
        w->setVisible(selected);
    if (!selected) {
        ui->sbCashmanNumber->setValue(nextNumber());
        ui->leCachmanName->clear();
        ui->leCashmanPassword->clear();
        ui->leCashmanInn->clear();
        return;
    }
    const CashmanRecord &record = m_records.at(currentRow());
    ui->sbCashmanNumber->setValue(record.number);
    ui->leCachmanName->setText(record.fio);
    ui->leCashmanPassword->setText(record.password);
    ui->leCashmanInn->setText(record.inn);
}

void CachierEditorWidget::on_tvCashmanList_clicked(QModelIndex index)
{
    selectRow(index);
}

bool CachierEditorWidget::validate()
{
    const QString title = tr("Warning");
    const QString fio = ui->leCachmanName->text();
    const int number = ui->sbCashmanNumber->value();
    if (fio.isEmpty()) {
        host()->prompts().warning(this, title, tr("Casahman fio can't be empty"));
        return false;
    }
    if (passwordValue(ui->leCashmanPassword->text()) == 0) {
        host()->prompts().warning(this, title, tr("Cashman password can't be empty"));
        return false;
    }
    for (int i = 0; i < m_records.size(); ++i) {
        // Every other row is compared, so re-saving a row under its own name or number passes; the
        // number check below works the same way.
        if (i != currentRow() && m_records.at(i).fio == fio) {
            host()->prompts().warning(this, title, tr("Cashman with name '%1' already exists").arg(fio));
            return false;
        }
    }
    for (int i = 0; i < m_records.size(); ++i) {
        if (i != currentRow() && m_records.at(i).number == number) {
            host()->prompts().warning(this, title, tr("Cashman with number '%1' already exists").arg(number));
            return false;
        }
    }
    return true;
}

void CachierEditorWidget::on_pbCashmanSave_clicked()
{
    ui->pbCashmanSave->setFocus();
    if (!validate())
        return;
    // With no valid row selected, nothing is stored, but the list and form are still redrawn.
    if (currentRow() >= 0 && currentRow() < m_records.size()) {
        CashmanRecord &record = m_records[currentRow()];
        record.fio = ui->leCachmanName->text();
        record.password = ui->leCashmanPassword->text();
        // The number may change here; validate() has already refused a number taken by another
        // row.
        record.number = ui->sbCashmanNumber->value();
        markCurrentEdited();
    }
    reloadCashmanList();
    showRecord();
}

void CachierEditorWidget::on_pbTestReload_clicked()
{
    // refresh() is inherited; this button is hidden in the constructor, so the slot runs only if
    // the button is shown again.
    refresh();
}
