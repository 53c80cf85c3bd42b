// table get: one cell of a register table.
#include "clicommand.h"
#include "clisession.h"
#include "clitablecell.h"

#include "src/protocol/franswers.h"
#include "src/protocol/frcommands.h"
#include "src/protocol/frprotocol.h"

namespace {

// Reads one cell in programming mode and reports its value in the chosen form, together with the
// cell's coordinates.
class TableGetCommand : public CliCommand
{
public:
    bool parse(const QStringList &args, QString *error) override
    {
        QStringList rest = args;
        // takeForm is given the whole argument list and the index where options end. It fills the
        // form and the width, which this command accepts only to refuse.
        if (!CliTableCell::takeForm(rest, optionsEnd(), &m_form, &m_width, error))
            return false;
        // Width is shared with table set, where it sizes a BCD number. Here any nonzero width is
        // an error.
        if (m_width) {
            *error = QCoreApplication::translate("TessaroCli", "--width действует только при записи");
            return false;
        }
        if (!CliTableCell::parseCell(rest, &m_cell, error))
            return false;
        // After the options are handled, T, R and F sit at indexes 0 to 2, so anything at index 3
        // is reported as an extra argument.
        if (rest.size() > 3) {
            *error = QCoreApplication::translate("TessaroCli", "лишний аргумент \"%1\"").arg(rest.at(3));
            return false;
        }
        return true;
    }

    void run(CliSession &session) override
    {
        const QList<FrCommandStep> steps{
            FrCommands::readTableCell(m_cell.table, m_cell.row, m_cell.field)
                .named(QCoreApplication::translate("TessaroCli", "чтение ячейки %1").arg(m_cell.toString()))};
        // The callback gets the answers in step order. answers.value(0) yields an empty array if
        // the list is empty, so TableCellAnswer never reads past the list.
        session.runSteps(FrProtocol::Mode::programming, steps, [this, &session](const QList<QByteArray> &answers) {
            const TableCellAnswer answer(answers.value(0));
            QString text;
            // describe returns the JSON for the value and fills text for the human-readable
            // output. The coordinates are added afterwards so that every reply names the cell it
            // came from.
            QJsonObject json = CliTableCell::describe(answer.value(), m_form, &text);
            json.insert(QStringLiteral("table"), m_cell.table);
            json.insert(QStringLiteral("row"), m_cell.row);
            json.insert(QStringLiteral("field"), m_cell.field);
            session.succeed(json, text);
        });
    }

private:
    FrTableCell m_cell;
    // Hex unless an option chose otherwise, which matches the default in the help text.
    CliTableCell::Form m_form = CliTableCell::Form::Hex;
    int m_width = 0;
};

const CliRegistration<TableGetCommand> registration(
    {QStringLiteral("table"), QStringLiteral("get")}, QStringLiteral("T R F [--hex|--text|--number]"),
    QT_TRANSLATE_NOOP("TessaroCli", "Чтение ячейки таблицы ККТ"),
    QT_TRANSLATE_NOOP("TessaroCli",
                      "Переводит ККТ в режим программирования (4) и читает поле F ряда R таблицы T (0x46).\n"
                      "T, R, F - числа 0-255.\n"
                      "  --hex     значение в шестнадцатеричной записи (по умолчанию)\n"
                      "  --text    значение как текст в кодировке ККТ (CP866), без завершающих нулевых байтов\n"
                      "  --number  значение как упакованное число BCD (null, если байты не BCD)\n"
                      "\n"
                      "Ключи JSON: value (в заданной форме), hex (всегда), table, row, field.\n"
                      "Пример: tessaro-cli table get 3 1 2 --text"));

} // namespace
