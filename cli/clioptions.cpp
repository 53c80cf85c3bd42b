/*
 * Separates tessaro-cli's own options from the argument list and leaves the command's words and
 * any other "--" options in CliOptions::command. When no option names them, the link and the
 * password are taken from environment variables, and then the options are checked against one
 * another. parse builds a fresh CliOptions and copies it to out only when it succeeds, so a failed
 * parse leaves *out untouched. applyLink and applyPassword later put the chosen serial settings
 * and password into FrPortSettings session values, and linkText names the register in messages.
 */
#include "clioptions.h"

#include "cliinput.h"

#include "src/core/frportsettings.h"
#include "src/core/serialportname.h"

#include <QCoreApplication>
#include <QMap>

// Names of the environment variables read by parse for the password and the link.
const char *CliOptions::passwordVariable = "TESSARO_PASSWORD";
const char *CliOptions::tcpVariable = "TESSARO_TCP";
const char *CliOptions::serialVariable = "TESSARO_SERIAL";

namespace {

// Accepts only ASCII '0'..'9', from one up to maxDigits characters. Signs, spaces and an empty
// string fail.
bool digitsOnly(const QString &text, int maxDigits)
{
    if (text.isEmpty() || text.size() > maxDigits)
        return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// The nine-digit cap keeps toInt within int (999999999 fits), so the range check works on the real
// value. For example, "65536" in 1..65535 fails, and "0080" gives 80.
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
    // "12345678" passes, and so does "00000000". "123456789" and "12a4" fail.
    return digitsOnly(text, 8);
}

} // namespace

// The port is taken after the last colon. A colon at index 0 (":80") or no colon at all is
// refused. "[::1]:5000" gives host "::1" and port 5000. "::1:5000" is refused because an
// unbracketed host keeps a colon. "[]:80" leaves an empty host and is refused.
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
    // Whitespace and '/' in the host are refused, so "host/x:80" fails.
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

// parse uses this list to decide whether an option takes the next argument as its value, and
// optionNames builds on it.
QStringList CliOptions::optionsWithValue()
{
    return {QStringLiteral("--tcp"),      QStringLiteral("--serial"),        QStringLiteral("--baud"),
            QStringLiteral("--password"), QStringLiteral("--password-file"), QStringLiteral("--timeout"),
            QStringLiteral("--hosts"),    QStringLiteral("--parallel"),      QStringLiteral("--completion")};
}

QStringList CliOptions::optionNames()
{
    return optionsWithValue() + QStringList{QStringLiteral("--json"),    QStringLiteral("--quiet"),
                                            QStringLiteral("--yes"),     QStringLiteral("--verbose"),
                                            QStringLiteral("--help"),    QStringLiteral("--version"),
                                            QStringLiteral("--dry-run"), QStringLiteral("--fail-fast")};
}

namespace {

// source is the option or environment variable name, so the message says where the bad value came
// from. parseHostPort writes host and port only when it succeeds.
bool setTcp(CliOptions *o, const QString &value, const QString &source, QString *error)
{
    if (!CliOptions::parseHostPort(value, &o->host, &o->port)) {
        *error = QCoreApplication::translate("TessaroCli", "%1: \"%2\" не имеет вида АДРЕС:ПОРТ (порт 1-65535)")
                     .arg(source, value);
        return false;
    }
    o->link = CliOptions::Link::Tcp;
    return true;
}

bool setSerial(CliOptions *o, const QString &value, const QString &source, QString *error)
{
    if (value.isEmpty()) {
        *error = QCoreApplication::translate("TessaroCli", "%1: не задано устройство").arg(source);
        return false;
    }
    // The device is stored in the form SerialPortName::canonical returns, and linkText shows that
    // form.
    o->device = SerialPortName::canonical(value);
    o->link = CliOptions::Link::Serial;
    return true;
}

// The first line of the file, without its line end.
bool passwordFromFile(const QString &path, QString *password, QString *error)
{
    QByteArray bytes;
    if (!CliInput::readFile(path, &bytes, error))
        return false;
    const int end = bytes.indexOf('\n');
    *password = QString::fromUtf8(end < 0 ? bytes : bytes.left(end)).trimmed();
    return true;
}

} // namespace

bool CliOptions::parse(const QStringList &args, CliOptions *out, QString *error)
{
    CliOptions o;
    QString passwordFile;
    bool optionsEnd = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString arg = args.at(i);
        // "-h" counts as help only before "--". After it, "-h" is a command word.
        if (!optionsEnd && arg == QLatin1String("-h")) {
            o.help = true;
            continue;
        }
        // Any argument that does not start with two dashes, including "-" for standard input,
        // belongs to the command.
        if (optionsEnd || !arg.startsWith(QLatin1String("--"))) {
            o.command.append(arg);
            continue;
        }
        if (arg == QLatin1String("--")) {
            // Ends the options of both tessaro-cli and the command; the command sees where (CliCommand).
            optionsEnd = true;
            // A "--" that comes before any command word is dropped. After one, it is kept so the
            // command's own parsing stops there too.
            if (!o.command.isEmpty())
                o.command.append(arg);
            continue;
        }
        QString name = arg;
        QString value;
        bool hasValue = false;
        // "--timeout=30" splits into the name and "30". An empty value after '=' is still a given
        // value and is checked like any other.
        const int equals = arg.indexOf(QLatin1Char('='));
        if (equals > 0) {
            name = arg.left(equals);
            value = arg.mid(equals + 1);
            hasValue = true;
        }
        // The map holds pointers into o, so a flag found here sets o's field directly. Repeating a
        // flag leaves it true.
        const QMap<QString, bool *> flags{
            {QStringLiteral("--json"), &o.json},      {QStringLiteral("--verbose"), &o.verbose},
            {QStringLiteral("--quiet"), &o.quiet},    {QStringLiteral("--yes"), &o.yes},
            {QStringLiteral("--help"), &o.help},      {QStringLiteral("--version"), &o.version},
            {QStringLiteral("--dry-run"), &o.dryRun}, {QStringLiteral("--fail-fast"), &o.failFast}};
        if (flags.contains(name)) {
            if (hasValue) {
                *error = QCoreApplication::translate("TessaroCli", "%1 не принимает значения").arg(name);
                return false;
            }
            *flags.value(name) = true;
            continue;
        }
        if (!optionsWithValue().contains(name)) {
            // Options of the command itself (--text, --hex, ...) stay with the command.
            o.command.append(arg);
            continue;
        }
        if (!hasValue) {
            // The value is the next argument, whatever it looks like: --password-file --odd-name works.
            if (i + 1 >= args.size()) {
                *error = QCoreApplication::translate("TessaroCli", "%1: не задано значение").arg(name);
                return false;
            }
            // The next argument is consumed even when it starts with "--".
            value = args.at(++i);
        }
        if (name == QLatin1String("--tcp") || name == QLatin1String("--serial")) {
            // A second link option is refused even when it repeats the same one: "--tcp a:1 --tcp
            // b:2" fails. Other value options given twice keep the last value.
            if (o.link != Link::Saved) {
                *error = QCoreApplication::translate("TessaroCli", "задайте только одно из --tcp и --serial");
                return false;
            }
            if (!(name == QLatin1String("--tcp") ? setTcp(&o, value, name, error) : setSerial(&o, value, name, error)))
                return false;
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
        } else if (name == QLatin1String("--password-file")) {
            if (value.isEmpty()) {
                *error = QCoreApplication::translate("TessaroCli", "--password-file: не задан файл");
                return false;
            }
            // The file is read only after the loop, so a conflict with --password is reported
            // before any reading.
            passwordFile = value;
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
        } else if (name == QLatin1String("--completion")) {
            if (value != QLatin1String("bash")) {
                *error = QCoreApplication::translate("TessaroCli", "--completion: известна только оболочка bash");
                return false;
            }
            o.completion = value;
        }
    }
    // The environment names the link when no option does; a fleet run takes its registers from its file.
    if (o.link == Link::Saved && o.hostsFile.isEmpty()) {
        const QString tcp = qEnvironmentVariable(tcpVariable);
        const QString serial = qEnvironmentVariable(serialVariable);
        if (!tcp.isEmpty() && !serial.isEmpty()) {
            *error = QCoreApplication::translate("TessaroCli", "задайте только одну из переменных %1 и %2")
                         .arg(tcpVariable, serialVariable);
            return false;
        }
        if (!tcp.isEmpty() && !setTcp(&o, tcp, QString::fromLatin1(tcpVariable), error))
            return false;
        if (!serial.isEmpty() && !setSerial(&o, serial, QString::fromLatin1(serialVariable), error))
            return false;
    }
    // Checked after the environment, so TESSARO_SERIAL together with --baud is accepted.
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
    // TESSARO_TCP or TESSARO_SERIAL in the environment does not trip this check, because they are
    // not read when --hosts is given.
    if (!o.hostsFile.isEmpty() && o.link != Link::Saved) {
        *error = QCoreApplication::translate("TessaroCli", "--hosts нельзя сочетать с --tcp или --serial");
        return false;
    }
    // Order of precedence: --password or --password-file, then TESSARO_PASSWORD, and with none of
    // them the password stays empty.
    if (!passwordFile.isEmpty()) {
        if (!o.password.isEmpty()) {
            *error = QCoreApplication::translate("TessaroCli", "задайте только одно из --password и --password-file");
            return false;
        }
        QString fromFile;
        if (!passwordFromFile(passwordFile, &fromFile, error))
            return false;
        // The same rule as --password, applied to the first line of the file.
        if (!validPassword(fromFile)) {
            *error = QCoreApplication::translate("TessaroCli",
                                                 "--password-file: в первой строке файла нужен пароль режима - число "
                                                 "не длиннее 8 цифр");
            return false;
        }
        o.password = fromFile;
    }
    if (o.password.isEmpty()) {
        const QString fromEnvironment = qEnvironmentVariable(passwordVariable);
        if (!fromEnvironment.isEmpty()) {
            // An invalid variable is an error, not silently ignored.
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

// TCP writes nothing here, because CliSession::start passes the host and port to the controller.
// Serial overrides all the saved line settings for this process. Saved only checks that the stored
// settings name a register: for TCP an address and a positive port, otherwise a port name.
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
    // Reached for every link that passed, so a password option applies whichever link is used.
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
        // A host holding a colon is IPv6 and gets its brackets back: "::1" and 5000 give
        // "[::1]:5000". A saved TCP address is printed without brackets.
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
    // The defaults quoted here (115200, 60 s, 8 in parallel, 1 MiB) repeat the field defaults in
    // clioptions.h and CliInput::maxFileBytes, and must be changed together with them.
    return QCoreApplication::translate(
        "TessaroCli",
        "Использование: tessaro-cli [ПАРАМЕТР]... КОМАНДА [АРГУМЕНТ]...\n"
        "\n"
        "Связь с ККТ: --tcp или --serial, иначе переменная TESSARO_TCP (АДРЕС:ПОРТ) или TESSARO_SERIAL\n"
        "(УСТРОЙСТВО), иначе сохраненные параметры связи конфигуратора (параметры их не меняют).\n"
        "  --tcp АДРЕС:ПОРТ        ККТ по TCP (адрес IPv6 - в квадратных скобках)\n"
        "  --serial УСТРОЙСТВО     ККТ на последовательном порту (8N1, без управления потоком)\n"
        "  --baud N                скорость порта --serial (115200)\n"
        "  --password N            пароль режима; виден в списке процессов - лучше --password-file\n"
        "                          или TESSARO_PASSWORD (иначе сохраненный пароль)\n"
        "  --password-file ФАЙЛ    пароль режима из первой строки ФАЙЛА (- - стандартный ввод)\n"
        "  --json                  вывести один объект JSON (ошибка - еще и строкой в stderr)\n"
        "  --quiet                 без вывода при успехе и без сообщений об ожидании; ошибки - в stderr\n"
        "  --yes                   не спрашивать подтверждения необратимого (report fn-close,\n"
        "                          factory-number set, register); без терминала на stdin оно обязательно\n"
        "  --dry-run               команды записи настроек (... set) только показывают, что изменят\n"
        "                          (было → станет), ничего не записывая; фискальные операции его не принимают\n"
        "  --timeout СЕК           предельное время всей команды, ожидание занятой ККТ и пропавшей связи\n"
        "                          включительно (60 с)\n"
        "  --hosts ФАЙЛ            выполнить команду на каждой ККТ из файла (строки АДРЕС:ПОРТ, # - комментарий;\n"
        "                          или CSV: первая строка - имена столбцов, в первом - АДРЕС:ПОРТ, остальные\n"
        "                          подставляются вместо {имя} в аргументы команды и в ее файлы .json);\n"
        "                          с --json - строка JSON на каждую ККТ по мере готовности, затем итог\n"
        "  --parallel N            сколько ККТ одновременно (8; с --verbose - 1)\n"
        "  --fail-fast             после первой неудачи не начинать следующие ККТ\n"
        "  --verbose               журнал обмена в stderr\n"
        "  -h, --help              эта справка; с командой - справка по ней\n"
        "  --version               версия программы\n"
        "  --                      конец параметров: следующие аргументы - значения, даже если начинаются с --\n"
        "\n"
        "Аргумент ФАЙЛ команды, равный -, читается со стандартного ввода; файл больше 1 МиБ отвергается.\n"
        "\n"
        "Коды завершения: 0 успех; 1 итог не удалось вывести в стандартный вывод (он - в stderr);\n"
        "2 неверный ввод или ничего не сделано (в том числе запуск без аргументов, отказ от\n"
        "подтверждения и прерывание сигналом до изменений в ККТ); 3 нет связи (соединение не\n"
        "установлено за 5 с: причина в выводе), ККТ занята другим сеансом или не ответила;\n"
        "4 ККТ отказала (код ошибки и текст ККТ в выводе);\n"
        "5 результат неизвестен: время вышло, связь пропала или пришел сигнал (SIGINT, SIGTERM), когда\n"
        "ККТ выполняла операцию, или проверка после записи отклонена, потому что ККТ занял другой\n"
        "сеанс; задача прервана, но операция могла быть выполнена (в выводе - команда, которая это\n"
        "покажет);\n"
        "у firmware-test 5 - прошивка отличается от эталона.\n");
}
