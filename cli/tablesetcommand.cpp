// table set: writes one cell of a register table.
#include "clicommand.h"
#include "clisession.h"
#include "clitablecell.h"

#include "src/protocol/frcommandparams.h"
#include "src/protocol/frprotocol.h"

namespace {

class TableSetCommand : public CliCommand
{
public:
    bool parse(const QStringList &args, QString *error) override
    {
        QStringList rest = args;
        CliTableCell::Form form = CliTableCell::Form::Hex;
        int width = 0;
        if (!CliTableCell::takeForm(rest, &form, &width, error))
            return false;
        if (!CliTableCell::parseCell(rest, &m_cell, error))
            return false;
        if (rest.size() < 4) {
            *error = QCoreApplication::translate("TessaroCli", "не задано значение");
            return false;
        }
        if (rest.size() > 4) {
            *error = QCoreApplication::translate("TessaroCli", "лишний аргумент \"%1\"").arg(rest.at(4));
            return false;
        }
        const FrEncoded value = CliTableCell::encode(rest.at(3), form, width);
        if (!value.isOk()) {
            *error = value.error();
            return false;
        }
        m_value = value.data();
        return true;
    }

    void run(CliSession &session) override
    {
        const QList<FrCommandStep> steps{
            FrCommandStep::make(FrProtocol::Command::writeTableCell,
                                FrCommandParams::writeTableCell(m_cell.table, m_cell.row, m_cell.field, m_value, false),
                                QCoreApplication::translate("TessaroCli", "запись ячейки %1").arg(m_cell.toString()))};
        session.runSteps(CliTableCell::programmingMode, steps, [this, &session](const QList<QByteArray> &) {
            const QJsonObject json{{QStringLiteral("table"), m_cell.table},
                                   {QStringLiteral("row"), m_cell.row},
                                   {QStringLiteral("field"), m_cell.field},
                                   {QStringLiteral("hex"), QString::fromLatin1(m_value.toHex())}};
            session.succeed(json,
                            QCoreApplication::translate("TessaroCli", "Ячейка %1 записана").arg(m_cell.toString()));
        });
    }

private:
    FrTableCell m_cell;
    QByteArray m_value;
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
                      "Ключи JSON: table, row, field, hex (записанные байты).\n"
                      "Пример: tessaro-cli table set 3 1 2 \"Иванов И.И.\" --text"));

} // namespace
