// cashiers: the cashier table, passwords masked.
#include "clicommand.h"
#include "clisession.h"
#include "clitablecell.h"

#include "src/protocol/frfieldcodec.h"
#include "src/protocol/frprotocol.h"

#include <QJsonArray>

namespace {

constexpr quint8 cashierTable = 3;
constexpr int cashierRows = 17;
constexpr quint8 passwordField = 1;
constexpr quint8 nameField = 2;
// A password is never shown, only whether one is set.
const QString passwordMask = QStringLiteral("****");

class CashiersCommand : public CliCommand
{
public:
    bool parse(const QStringList &args, QString *error) override { return noArguments(args, error); }

    void run(CliSession &session) override
    {
        QList<FrTableCell> cells;
        for (int row = 1; row <= cashierRows; ++row) {
            cells.append(FrTableCell{cashierTable, quint8(row), passwordField});
            cells.append(FrTableCell{cashierTable, quint8(row), nameField});
        }
        session.readCells(
            FrProtocol::Mode::programming, cells, Intervals::cashierReadQuiet, [&session](const FrCellValues &values) {
                QJsonArray cashiers;
                QString text = QCoreApplication::translate("TessaroCli", "Ряд  Пароль  Имя\n");
                for (int row = 1; row <= cashierRows; ++row) {
                    const qint64 password =
                        FrFieldCodec::fromBcd(values.value(FrTableCell{cashierTable, quint8(row), passwordField}));
                    const QString name =
                        FrFieldCodec::fromCp866(values.value(FrTableCell{cashierTable, quint8(row), nameField}));
                    const QString shown = password != 0 ? passwordMask : QString();
                    cashiers.append(QJsonObject{{QStringLiteral("row"), row},
                                                {QStringLiteral("name"), name},
                                                {QStringLiteral("password"), shown}});
                    text += QStringLiteral("%1  %2  %3\n")
                                .arg(QString::number(row).rightJustified(3), shown.leftJustified(6), name);
                }
                session.succeed(QJsonObject{{QStringLiteral("cashiers"), cashiers}}, text.trimmed());
            });
    }
};

const CliRegistration<CashiersCommand> registration(
    {QStringLiteral("cashiers")}, QString(), QT_TRANSLATE_NOOP("TessaroCli", "Таблица кассиров (пароли скрыты)"),
    QT_TRANSLATE_NOOP("TessaroCli",
                      "Переводит ККТ в режим программирования (4) и читает таблицу кассиров (таблица 3, ряды 1-17,\n"
                      "поля 1 - пароль и 2 - имя). Пароли не выводятся: вместо заданного пароля - \"****\",\n"
                      "вместо нулевого - пустая строка. Ячейки без ответа - код 3 (их список в ключе missing),\n"
                      "отказ ККТ - код 4.\n"
                      "\n"
                      "Ключи JSON: cashiers - список объектов row, name, password."));

} // namespace
