#include "clioptions.h"

#include "src/frportsettings.h"

#include <QCoreApplication>
#include <QMap>

const char *CliOptions::passwordVariable = "TESSARO_PASSWORD";

namespace {

bool digitsOnly(const QString &text, int maxDigits)
{
    if (text.isEmpty() || text.size() > maxDigits)
        return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

bool number(const QString &text, int min, int max, int *value)
{
    if (!digitsOnly(text, 9))
        return false;
    const int v = text.toInt();
    if (v < min || v > max)
        return false;
    *value = v;
    return true;
}

// The mode password is four packed BCD bytes on the wire: at most eight decimal digits.
bool validPassword(const QString &text)
{
    return digitsOnly(text, 8);
}

} // namespace

bool CliOptions::parseHostPort(const QString &text, QString *host, int *port)
{
    const int colon = text.lastIndexOf(QLatin1Char(':'));
    if (colon <= 0)
        return false;
    QString h = text.left(colon);
    if (h.startsWith(QLatin1Char('[')) && h.endsWith(QLatin1Char(']')))
        h = h.mid(1, h.size() - 2);
    else if (h.contains(QLatin1Char(':')))
        return false; // an IPv6 address needs its brackets
    if (h.isEmpty())
        return false;
    for (QChar c : h)
        if (c.isSpace() || c == QLatin1Char('/'))
            return false;
    int p = 0;
    if (!number(text.mid(colon + 1), 1, 65535, &p))
        return false;
    *host = h;
    *port = p;
    return true;
}

bool CliOptions::parse(const QStringList &args, CliOptions *out, QString *error)
{
    CliOptions o;
    bool optionsEnd = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString arg = args.at(i);
        if (optionsEnd || !arg.startsWith(QLatin1String("--"))) {
            o.command.append(arg);
            continue;
        }
        if (arg == QLatin1String("--")) {
            optionsEnd = true;
            continue;
        }
        QString name = arg;
        QString value;
        bool hasValue = false;
        const int equals = arg.indexOf(QLatin1Char('='));
        if (equals > 0) {
            name = arg.left(equals);
            value = arg.mid(equals + 1);
            hasValue = true;
        }
        static const QStringList withValue{QStringLiteral("--tcp"),     QStringLiteral("--serial"),
                                           QStringLiteral("--baud"),    QStringLiteral("--password"),
                                           QStringLiteral("--timeout"), QStringLiteral("--hosts"),
                                           QStringLiteral("--parallel")};
        const QMap<QString, bool *> flags{{QStringLiteral("--json"), &o.json},
                                          {QStringLiteral("--verbose"), &o.verbose},
                                          {QStringLiteral("--dry-run"), &o.dryRun},
                                          {QStringLiteral("--fail-fast"), &o.failFast}};
        if (flags.contains(name)) {
            if (hasValue) {
                *error = QCoreApplication::translate("TessaroCli", "%1 не принимает значения").arg(name);
                return false;
            }
            *flags.value(name) = true;
            continue;
        }
        if (!withValue.contains(name)) {
            // Options of the command itself (--text, --hex, ...) stay with the command.
            o.command.append(arg);
            continue;
        }
        if (!hasValue) {
            if (i + 1 >= args.size()) {
                *error = QCoreApplication::translate("TessaroCli", "%1: не задано значение").arg(name);
                return false;
            }
            value = args.at(++i);
        }
        if (name == QLatin1String("--tcp")) {
            if (o.link != Link::Saved) {
                *error = QCoreApplication::translate("TessaroCli", "задайте только одно из --tcp и --serial");
                return false;
            }
            if (!parseHostPort(value, &o.host, &o.port)) {
                *error =
                    QCoreApplication::translate("TessaroCli", "--tcp: \"%1\" не имеет вида АДРЕС:ПОРТ (порт 1-65535)")
                        .arg(value);
                return false;
            }
            o.link = Link::Tcp;
        } else if (name == QLatin1String("--serial")) {
            if (o.link != Link::Saved) {
                *error = QCoreApplication::translate("TessaroCli", "задайте только одно из --tcp и --serial");
                return false;
            }
            if (value.isEmpty()) {
                *error = QCoreApplication::translate("TessaroCli", "--serial: не задано устройство");
                return false;
            }
            o.device = value;
            o.link = Link::Serial;
        } else if (name == QLatin1String("--baud")) {
            if (!number(value, 50, 4000000, &o.baud)) {
                *error =
                    QCoreApplication::translate("TessaroCli", "--baud: \"%1\" не является скоростью от 50 до 4000000")
                        .arg(value);
                return false;
            }
            o.baudGiven = true;
        } else if (name == QLatin1String("--password")) {
            if (!validPassword(value)) {
                *error =
                    QCoreApplication::translate("TessaroCli", "--password: пароль режима - число не длиннее 8 цифр");
                return false;
            }
            o.password = value;
        } else if (name == QLatin1String("--timeout")) {
            if (!number(value, 1, 86400, &o.timeoutSec)) {
                *error = QCoreApplication::translate("TessaroCli",
                                                     "--timeout: \"%1\" не является числом секунд от 1 до 86400")
                             .arg(value);
                return false;
            }
        } else if (name == QLatin1String("--hosts")) {
            if (value.isEmpty()) {
                *error = QCoreApplication::translate("TessaroCli", "--hosts: не задан файл");
                return false;
            }
            o.hostsFile = value;
        } else if (name == QLatin1String("--parallel")) {
            if (!number(value, 1, 1000, &o.parallel)) {
                *error = QCoreApplication::translate("TessaroCli", "--parallel: \"%1\" не является числом от 1 до 1000")
                             .arg(value);
                return false;
            }
            o.parallelGiven = true;
        }
    }
    if (o.baudGiven && o.link != Link::Serial) {
        *error = QCoreApplication::translate("TessaroCli", "--baud действует только вместе с --serial");
        return false;
    }
    if (o.parallelGiven && o.hostsFile.isEmpty()) {
        *error = QCoreApplication::translate("TessaroCli", "--parallel действует только вместе с --hosts");
        return false;
    }
    if (o.failFast && o.hostsFile.isEmpty()) {
        *error = QCoreApplication::translate("TessaroCli", "--fail-fast действует только вместе с --hosts");
        return false;
    }
    if (!o.hostsFile.isEmpty() && o.link != Link::Saved) {
        *error = QCoreApplication::translate("TessaroCli", "--hosts нельзя сочетать с --tcp или --serial");
        return false;
    }
    if (o.password.isEmpty()) {
        const QString fromEnvironment = qEnvironmentVariable(passwordVariable);
        if (!fromEnvironment.isEmpty()) {
            if (!validPassword(fromEnvironment)) {
                *error = QCoreApplication::translate("TessaroCli", "%1: пароль режима - число не длиннее 8 цифр")
                             .arg(passwordVariable);
                return false;
            }
            o.password = fromEnvironment;
        }
    }
    *out = o;
    return true;
}

bool CliOptions::applyLink(QString *error) const
{
    switch (link) {
    case Link::Tcp:
        break;
    case Link::Serial:
        // A line given here is 8N1 without flow control, whatever the saved line says.
        FrPortSettings::setSessionValue(QStringLiteral("tcpUse"), false);
        FrPortSettings::setSessionValue(QStringLiteral("frPortName"), device);
        FrPortSettings::setSessionValue(QStringLiteral("frPortBaudrate"), baud);
        FrPortSettings::setSessionValue(QStringLiteral("frPortDatabits"), 8);
        FrPortSettings::setSessionValue(QStringLiteral("frPortParity"), QStringLiteral("NONE"));
        FrPortSettings::setSessionValue(QStringLiteral("frPortStopbits"), 1);
        FrPortSettings::setSessionValue(QStringLiteral("frPortFlowControl"), QStringLiteral("OFF"));
        break;
    case Link::Saved: {
        FrPortSettings saved;
        if (saved.tcpUse() ? (saved.tcpAddress().isEmpty() || saved.tcpPort() <= 0) : saved.portName().isEmpty()) {
            *error = QCoreApplication::translate(
                "TessaroCli", "параметры связи с ККТ не настроены: задайте --tcp АДРЕС:ПОРТ или --serial "
                              "УСТРОЙСТВО");
            return false;
        }
        break;
    }
    }
    applyPassword();
    return true;
}

void CliOptions::applyPassword() const
{
    if (!password.isEmpty())
        FrPortSettings::setSessionValue(QStringLiteral("frConnPwd"), password);
}

QString CliOptions::linkText() const
{
    switch (link) {
    case Link::Tcp:
        return host.contains(QLatin1Char(':')) ? QStringLiteral("[%1]:%2").arg(host).arg(port)
                                               : QStringLiteral("%1:%2").arg(host).arg(port);
    case Link::Serial:
        return device;
    case Link::Saved:
        break;
    }
    FrPortSettings saved;
    return saved.tcpUse() ? QStringLiteral("%1:%2").arg(saved.tcpAddress()).arg(saved.tcpPort()) : saved.portName();
}

QString CliOptions::usage()
{
    return QCoreApplication::translate(
        "TessaroCli",
        "Использование: tessaro-cli [--tcp АДРЕС:ПОРТ | --serial УСТРОЙСТВО [--baud N]] [--password N] [--json]\n"
        "                   [--dry-run] [--timeout СЕК] [--hosts ФАЙЛ [--parallel N] [--fail-fast]] [--verbose]\n"
        "                   КОМАНДА ...\n"
        "\n"
        "Без --tcp и --serial используются сохраненные параметры связи конфигуратора.\n"
        "  --password N     пароль режима (иначе сохраненный или из переменной TESSARO_PASSWORD)\n"
        "  --json           вывести один объект JSON\n"
        "  --dry-run        команды записи настроек (... set) только показывают, что изменят (было → станет),\n"
        "                   ничего не записывая; фискальные операции его не принимают\n"
        "  --timeout СЕК    предельное время всей команды, ожидание занятой ККТ и пропавшей связи\n"
        "                   включительно (60 с)\n"
        "  --hosts ФАЙЛ     выполнить команду на каждой ККТ из файла (строки АДРЕС:ПОРТ, # - комментарий;\n"
        "                   или CSV: первая строка - имена столбцов, в первом - АДРЕС:ПОРТ, остальные\n"
        "                   подставляются вместо {имя} в аргументы команды и в ее файлы .json);\n"
        "                   с --json - строка JSON на каждую ККТ по мере готовности, затем итог\n"
        "  --parallel N     сколько ККТ одновременно (8; с --verbose - 1)\n"
        "  --fail-fast      после первой неудачи не начинать следующие ККТ\n"
        "  --verbose        журнал обмена в stderr\n"
        "\n"
        "Коды завершения: 0 успех; 2 неверный ввод (ничего не отправлено); 3 нет связи (соединение не\n"
        "установлено за 5 с), ККТ занята другим сеансом или нет ответа;\n"
        "4 ККТ отказала (код ошибки и текст ККТ в выводе);\n"
        "5 результат неизвестен: время вышло или связь пропала, когда ККТ выполняла операцию; задача\n"
        "прервана, но операция могла быть выполнена (в выводе - команда, которая это покажет).\n");
}
