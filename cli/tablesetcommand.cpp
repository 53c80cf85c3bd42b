// table set: writes one cell of a register table.
#include "clicommand.h"
#include "clidiff.h"
#include "clisession.h"
#include "clitablecell.h"

#include "src/protocol/franswers.h"
#include "src/protocol/frcommands.h"
#include "src/protocol/frlogmask.h"
#include "src/protocol/frprotocol.h"

namespace {

// Writes one cell and checks it by reading it back. With dry run it only reads the cell and
// reports the change the write would make.
class TableSetCommand : public CliCommand
{
public:
    bool parse(const QStringList &args, QString *error) override
    {
        QStringList rest = args;
        CliTableCell::Form form = CliTableCell::Form::Hex;
        int width = 0;
        // Form and width stay local until the value has encoded. Only then does m_form take the
        // form, and width is not stored at all.
        if (!CliTableCell::takeForm(rest, optionsEnd(), &form, &width, error))
            return false;
        if (!CliTableCell::parseCell(rest, &m_cell, error))
            return false;
        // The positional arguments are T, R, F and VALUE at indexes 0 to 3. Fewer than four means
        // the value is missing, and anything at index 4 is extra.
        if (rest.size() < 4) {
            *error = QCoreApplication::translate("TessaroCli", "не задано значение");
            return false;
        }
        if (rest.size() > 4) {
            *error = QCoreApplication::translate("TessaroCli", "лишний аргумент \"%1\"").arg(rest.at(4));
            return false;
        }
        // The value is encoded during parsing, so a value that does not fit fails the command
        // before any step is sent to the register.
        const FrEncoded value = CliTableCell::encode(rest.at(3), form, width);
        if (!value.isOk()) {
            *error = value.error();
            return false;
        }
        m_value = value.data();
        m_form = form;
        return true;
    }

    bool hasDryRun() const override { return true; }

    // The cell is read before the write, for the difference, and again after it: what is reported is what the
    // register holds, in the form the value was given in, and a value it holds otherwise is no success.
    void run(CliSession &session) override
    {
        // The same read step is used as the first and the last step of a write, and as the only
        // step of a dry run.
        const FrCommandStep read =
            FrCommands::readTableCell(m_cell.table, m_cell.row, m_cell.field)
                .named(QCoreApplication::translate("TessaroCli", "чтение ячейки %1").arg(m_cell.toString()));
        if (session.options().dryRun) {
            session.runSteps(FrProtocol::Mode::programming, {read}, [this, &session](const QList<QByteArray> &answers) {
                // A dry run compares the cell as read with the bytes that would be written, both
                // rendered in m_form.
                diff(answers.value(0), m_value).finishDryRun(session);
            });
            return;
        }
        // The answers come back at index 0 (before), 1 (the write) and 2 (after). Only 0 and 2 are
        // read.
        const QList<FrCommandStep> steps{
            read,
            FrCommands::writeTableCell(m_cell.table, m_cell.row, m_cell.field, m_value)
                .named(QCoreApplication::translate("TessaroCli", "запись ячейки %1").arg(m_cell.toString())),
            read};
        session.runSteps(FrProtocol::Mode::programming, steps, [this, &session](const QList<QByteArray> &answers) {
            const QByteArray held = TableCellAnswer(answers.value(2)).value();
            QString heldText;
            const QJsonObject heldJson = CliTableCell::describe(held, m_form, &heldText);
            QString writtenText;
            const QJsonObject written = CliTableCell::describe(m_value, m_form, &writtenText);
            // The comparison uses the value rendered in m_form, not the raw bytes. In the help's
            // example, --hex 12 written to a 2-byte BCD field reads back as 0012, so the two
            // values differ and the command fails with refused.
            const bool taken = written.value(QStringLiteral("value")) == heldJson.value(QStringLiteral("value"));
            // A password cell is reported as set or not, never with its value.
            QJsonObject json = secret() ? QJsonObject{{QStringLiteral("secret"), true}} : heldJson;
            json.insert(QStringLiteral("table"), m_cell.table);
            json.insert(QStringLiteral("row"), m_cell.row);
            json.insert(QStringLiteral("field"), m_cell.field);
            // The human text is masked as well, so neither the output nor the failure message
            // shows a secret value.
            if (secret())
                heldText = QCoreApplication::translate("TessaroCli", "(значение скрыто)");
            if (!taken) {
                // A secret cell's failure adds no written key, so the intended value is not shown
                // either.
                if (secret()) {
                    session.fail(CliExit::refused,
                                 QCoreApplication::translate("TessaroCli", "Ячейка %1: ККТ хранит не то, что записано")
                                     .arg(m_cell.toString()),
                                 json);
                    return;
                }
                // written carries the value that was sent, in the same form as value, so a caller
                // can compare the two directly.
                json.insert(QStringLiteral("written"), written.value(QStringLiteral("value")));
                session.fail(CliExit::refused,
                             QCoreApplication::translate("TessaroCli", "Ячейка %1: записано %2, ККТ хранит %3")
                                 .arg(m_cell.toString(), writtenText, heldText),
                             json);
                return;
            }
            // The diff runs from the value before the write to what the register now holds, not to
            // m_value. For a secret cell the diff is told to hide both values.
            diff(answers.value(0), held)
                .finishWrite(session, json,
                             QCoreApplication::translate("TessaroCli", "Ячейка %1 записана: %2")
                                 .arg(m_cell.toString(), heldText));
        });
    }

private:
    // Decides whether this cell's values are kept out of the JSON, the text and the diff.
    bool secret() const { return FrLogMask::isSecretCell(m_cell); }

    // The cell before (a read answer) and after (the value itself), compared in the form the value was given in.
    CliDiff diff(const QByteArray &readAnswer, const QByteArray &after) const
    {
        QString text;
        CliDiff diff;
        // text is only scratch for describe. The diff receives just the JSON value of each side,
        // both in m_form.
        diff.compare(
            m_cell.toString(),
            CliTableCell::describe(TableCellAnswer(readAnswer).value(), m_form, &text).value(QStringLiteral("value")),
            CliTableCell::describe(after, m_form, &text).value(QStringLiteral("value")), secret());
        return diff;
    }

    FrTableCell m_cell;
    // The encoded bytes from parse. They are sent as they are and also rendered for the
    // comparison.
    QByteArray m_value;
    // The form used for every rendering: the written value, the value read back and both sides of
    // the diff.
    CliTableCell::Form m_form = CliTableCell::Form::Hex;
};

const CliRegistration<TableSetCommand> registration(
    {QStringLiteral("table"), QStringLiteral("set")}, QStringLiteral("T R F VALUE [--hex|--text|--number [--width N]]"),
    QT_TRANSLATE_NOOP("TessaroCli", "Запись ячейки таблицы ККТ"),
    QT_TRANSLATE_NOOP("TessaroCli",
                      "Переводит ККТ в режим программирования (4) и записывает VALUE в поле F ряда R таблицы T\n"
                      "(0x50). T, R, F - числа 0-255. Значение проверяется до отправки: то, что не помещается,\n"
                      "отвергается (код 2), ничего не отправляется.\n"
                      "  --hex        VALUE - байты в шестнадцатеричной записи, \"\" - пустое значение (по умолчанию)\n"
                      "  --text       VALUE - текст, записывается в CP866 (символы вне CP866 отвергаются)\n"
                      "  --number     VALUE - неотрицательное целое, записывается упакованным BCD в стольких байтах,\n"
                      "               сколько нужно цифрам (0 - без байтов значения)\n"
                      "  --width N    с --number: ровно N байтов BCD (пароль кассира - 2 байта)\n"
                      "\n"
                      "После записи ячейка читается снова: вывод - то, что хранит ККТ, в форме значения. Если\n"
                      "она хранит другое (например, --hex 12 в поле BCD шириной 2 байта дает 0012), - выход 4,\n"
                      "записанное - в ключе written.\n"
                      "\n"
                      "Пароль кассира (таблица 3, поле 1) и пароль модема (таблица 17, ряд 3, поле 1) не\n"
                      "выводятся: вместо value и hex - secret: true, в changes - только то, что пароль меняется.\n"
                      "\n"
                      "Ключи JSON: table, row, field, value (прочитанное после записи, в заданной форме), hex\n"
                      "(те же байты).\n"
                      "Пример: tessaro-cli table set 3 1 2 \"Иванов И.И.\" --text"));

} // namespace
