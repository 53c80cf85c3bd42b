/*
 * Turns the register's codes into the texts shown to the user; each lookup is a switch or a static
 * table, and an empty string marks a value it does not know. errorCodeText and commandName fall
 * back to the code in hexadecimal, and isKnownErrorCode tests the same table errorCodeText reads.
 * All texts are translated in the "FrAnswers" context; the static tables hold source texts marked
 * with QT_TRANSLATE_NOOP and translate them only when looked up.
 */
#include "franswers.h"
#include "frprotocol.h"

#include <QCoreApplication>
#include <QStringList>

// The register's own texts, shown to the user as they are.

namespace {

// The error table; empty for a code it does not hold.
QString tableErrorText(quint8 code)
{
    // Register codes and the program's own FrAnswer codes share this one switch on a byte; the
    // empty default is what isKnownErrorCode and errorCodeText both treat as not in the table.
    switch (code) {
    // Code 0 has its own text, so it counts as known and errorCodeText never shows it in
    // hexadecimal.
    case 0x00:
        return QCoreApplication::translate("FrAnswers", "Ошибок нет");
    case 0x01:
        return QCoreApplication::translate("FrAnswers", "Контрольная лента обработана без ошибок");
    // The listed codes are not contiguous: a code with no case of its own reaches default and
    // comes back empty.
    case 0x08:
        return QCoreApplication::translate("FrAnswers", "Неверная цена (сумма)");
    case 0x0A:
        return QCoreApplication::translate("FrAnswers", "Неверное количество");
    case 0x0B:
        return QCoreApplication::translate("FrAnswers", "Переполнение счетчика наличности");
    case 0x0C:
        return QCoreApplication::translate("FrAnswers", "Невозможно сторно последней операции");
    case 0x0D:
        return QCoreApplication::translate(
            "FrAnswers",
            "Сторно по коду невозможно (в чеке зарегистрировано меньшее количество товаров с указанным кодом)");
    case 0x0E:
        return QCoreApplication::translate("FrAnswers", "Невозможен повтор последней операции");
    case 0x0F:
        return QCoreApplication::translate("FrAnswers", "Повторная скидка на операцию невозможна");
    case 0x10:
        return QCoreApplication::translate("FrAnswers", "Скидка/надбавка на предыдущую операцию невозможна");
    case 0x11:
        return QCoreApplication::translate("FrAnswers", "Неверный код товара");
    case 0x12:
        return QCoreApplication::translate("FrAnswers", "Неверный штрихкод товара");
    case 0x13:
        return QCoreApplication::translate("FrAnswers", "Неверный формат");
    case 0x14:
        return QCoreApplication::translate("FrAnswers", "Неверная длина");
    case 0x15:
        return QCoreApplication::translate("FrAnswers", "ККТ заблокирована в режиме ввода даты");
    case 0x16:
        return QCoreApplication::translate("FrAnswers", "Требуется подтверждение ввода даты");
    case 0x18:
        return QCoreApplication::translate("FrAnswers", "Нет больше данных для передачи ПО ККТ");
    case 0x19:
        return QCoreApplication::translate("FrAnswers", "Нет подтверждения или отмены продажи");
    case 0x1A:
        return QCoreApplication::translate("FrAnswers", "Отчет с гашением прерван. Вход в режим невозможен.");
    case 0x1B:
        return QCoreApplication::translate(
            "FrAnswers", "Отключение контроля наличности невозможно (не настроены необходимые типы оплаты).");
    case 0x1E:
        return QCoreApplication::translate("FrAnswers", "Вход в режим заблокирован");
    case 0x1F:
        return QCoreApplication::translate("FrAnswers", "Проверьте дату и время");
    case 0x20:
        return QCoreApplication::translate("FrAnswers", "Дата и время в ККТ меньше чем в ФН");
    case 0x21:
        return QCoreApplication::translate("FrAnswers", "Невозможно закрыть архив");
    case 0x3D:
        return QCoreApplication::translate("FrAnswers", "Товар не найден");
    case 0x3E:
        return QCoreApplication::translate("FrAnswers", "Весовой штрихкод с количеством <>1.000");
    case 0x3F:
        return QCoreApplication::translate("FrAnswers", "Переполнение буфера чека");
    case 0x40:
        return QCoreApplication::translate("FrAnswers", "Недостаточное количество товара");
    case 0x41:
        return QCoreApplication::translate("FrAnswers", "Сторнируемое количество больше проданного");
    case 0x42:
        return QCoreApplication::translate("FrAnswers", "Заблокированный товар не найден в буфере чека");
    case 0x43:
        return QCoreApplication::translate("FrAnswers", "Данный товар не продавался в чеке, сторно невозможно");
    case 0x46:
        return QCoreApplication::translate("FrAnswers", "Неверная команда от ККТ");
    case 0x66:
        return QCoreApplication::translate("FrAnswers", "Команда не реализуется в данном режиме ККТ");
    case 0x67:
        return QCoreApplication::translate("FrAnswers", "Нет бумаги");
    case 0x68:
        return QCoreApplication::translate("FrAnswers", "Нет связи с принтером чеков");
    case 0x69:
        return QCoreApplication::translate("FrAnswers", "Механическая ошибка печатающего устройства");
    case 0x6A:
        return QCoreApplication::translate("FrAnswers", "Неверный тип чека");
    case 0x6B:
        return QCoreApplication::translate("FrAnswers", "Нет больше строк картинки/штрихкода");
    case 0x6C:
        return QCoreApplication::translate("FrAnswers", "Неверный номер регистра");
    case 0x6D:
        return QCoreApplication::translate("FrAnswers", "Недопустимое целевое устройство");
    case 0x6E:
        return QCoreApplication::translate("FrAnswers", "Нет места в массиве картинок/штрихкодов");
    case 0x6F:
        return QCoreApplication::translate("FrAnswers",
                                           "Неверный номер картинки/штрихкода (картинка/штрихкод отсутствует)");
    case 0x70:
        return QCoreApplication::translate("FrAnswers", "Сумма сторно больше, чем было получено данным типом оплаты");
    case 0x71:
        return QCoreApplication::translate("FrAnswers", "Сумма не наличных платежей превышает сумму чека");
    case 0x72:
        return QCoreApplication::translate("FrAnswers", "Сумма платежей меньше суммы чека");
    case 0x73:
        return QCoreApplication::translate("FrAnswers", "Накопление меньше суммы возврата или аннулирования");
    case 0x75:
        return QCoreApplication::translate("FrAnswers", "Переполнение суммы платежей");
    case 0x76:
        return QCoreApplication::translate("FrAnswers", "Предыдущая операция незавершена");
    case 0x77:
        return QCoreApplication::translate("FrAnswers", "Ошибка GSM-модуля");
    case 0x7A:
        return QCoreApplication::translate("FrAnswers", "Данная модель ККТ не может выполнить команду");
    case 0x7B:
        return QCoreApplication::translate("FrAnswers", "Неверная величина скидки / надбавки");
    case 0x7C:
        return QCoreApplication::translate("FrAnswers", "Операция после скидки / надбавки невозможна");
    case 0x7D:
        return QCoreApplication::translate("FrAnswers", "Неверная секция");
    case 0x7E:
        return QCoreApplication::translate("FrAnswers", "Неверный вид оплаты");
    case 0x7F:
        return QCoreApplication::translate("FrAnswers", "Переполнение при умножении");
    case 0x80:
        return QCoreApplication::translate("FrAnswers", "Операция запрещена в таблице настроек");
    case 0x81:
        return QCoreApplication::translate("FrAnswers", "Переполнение итога чека");
    case 0x82:
        return QCoreApplication::translate("FrAnswers", "Открыт чек аннулирования – операция невозможна");
    case 0x84:
        return QCoreApplication::translate("FrAnswers", "Переполнение буфера контрольной ленты");
    case 0x86:
        return QCoreApplication::translate("FrAnswers", "Вносимая клиентом сумма меньше суммы чека");
    case 0x87:
        return QCoreApplication::translate("FrAnswers", "Открыт чек возврата – операция невозможна");
    case 0x88:
        return QCoreApplication::translate("FrAnswers", "Смена превысила 24 часа");
    case 0x89:
        return QCoreApplication::translate("FrAnswers", "Открыт чек продажи – операция невозможна");
    case 0x8A:
        return QCoreApplication::translate("FrAnswers", "Переполнение ФП");
    case 0x8C:
        return QCoreApplication::translate("FrAnswers", "Неверный пароль");
    case 0x8D:
        return QCoreApplication::translate("FrAnswers", "Буфер контрольной ленты не переполнен");
    case 0x8E:
        return QCoreApplication::translate("FrAnswers", "Идет обработка контрольной ленты");
    case 0x8F:
        return QCoreApplication::translate("FrAnswers", "Обнуленная касса (повторное гашение невозможно)");
    case 0x91:
        return QCoreApplication::translate("FrAnswers", "Неверный номер таблицы");
    case 0x92:
        return QCoreApplication::translate("FrAnswers", "Неверный номер ряда");
    case 0x93:
        return QCoreApplication::translate("FrAnswers", "Неверный номер поля");
    case 0x94:
        return QCoreApplication::translate("FrAnswers", "Неверная дата");
    case 0x95:
        return QCoreApplication::translate("FrAnswers", "Неверное время");
    case 0x96:
        return QCoreApplication::translate("FrAnswers", "Сумма чека по секции меньше суммы сторно");
    case 0x97:
        return QCoreApplication::translate("FrAnswers", "Подсчет суммы сдачи невозможен");
    case 0x98:
        return QCoreApplication::translate("FrAnswers", "В ККТ нет денег для выплаты");
    case 0x9A:
        return QCoreApplication::translate("FrAnswers", "Чек закрыт – операция невозможна");
    case 0x9B:
        return QCoreApplication::translate("FrAnswers", "Чек открыт – операция невозможна");
    case 0x9C:
        return QCoreApplication::translate("FrAnswers", "Смена открыта, операция невозможна");
    case 0x9E:
        return QCoreApplication::translate("FrAnswers", "Заводской номер уже задан");
    case 0xA2:
        return QCoreApplication::translate("FrAnswers", "Неверный номер смены");
    case 0xA3:
        return QCoreApplication::translate("FrAnswers", "Неверный тип отчета");
    case 0xA4:
        return QCoreApplication::translate("FrAnswers", "Недопустимый пароль");
    case 0xA5:
        return QCoreApplication::translate("FrAnswers", "Недопустимый заводской номер ККТ");
    case 0xA6:
        return QCoreApplication::translate("FrAnswers", "Недопустимый РНМ");
    case 0xA7:
        return QCoreApplication::translate("FrAnswers", "Недопустимый ИНН");
    case 0xA8:
        return QCoreApplication::translate("FrAnswers", "ККТ не фискализирована");
    case 0xA9:
        return QCoreApplication::translate("FrAnswers", "Не задан заводской номер");
    case 0xAA:
        return QCoreApplication::translate("FrAnswers", "Нет отчетов");
    case 0xAB:
        return QCoreApplication::translate("FrAnswers", "Режим не активизирован");
    case 0xAC:
        return QCoreApplication::translate("FrAnswers", "Нет указанного чека в КЛ");
    case 0xAD:
        return QCoreApplication::translate("FrAnswers", "Нет больше записей КЛ");
    case 0xAE:
        return QCoreApplication::translate("FrAnswers", "Некорректный код или номер кода защиты ККТ");
    case 0xAF:
        return QCoreApplication::translate("FrAnswers", "Отсутствуют данные в буфере ККТ");
    case 0xB0:
        return QCoreApplication::translate("FrAnswers", "Требуется выполнение общего гашения");
    case 0xB1:
        return QCoreApplication::translate("FrAnswers", "Команда не разрешена введенными кодами защиты ККТ");
    case 0xB2:
        return QCoreApplication::translate("FrAnswers", "Невозможна отмена скидки/надбавки");
    case 0xB3:
        return QCoreApplication::translate(
            "FrAnswers",
            "Невозможно закрыть чек данным типом оплаты (в чеке присутствуют операции без контроля наличных)");
    case 0xB4:
        return QCoreApplication::translate("FrAnswers", "Неверный номер маршрута");
    case 0xB5:
        return QCoreApplication::translate("FrAnswers", "Неверный номер начальной зоны");
    case 0xB6:
        return QCoreApplication::translate("FrAnswers", "Неверный номер конечной зоны");
    case 0xB7:
        return QCoreApplication::translate("FrAnswers", "Неверный тип тарифа");
    case 0xB8:
        return QCoreApplication::translate("FrAnswers", "Неверный тариф");
    case 0xBA:
        return QCoreApplication::translate("FrAnswers", "Ошибка обмена с фискальным модулем");
    case 0xBE:
        return QCoreApplication::translate("FrAnswers", "Необходимо провести профилактические работы");
    case 0xBF:
        return QCoreApplication::translate("FrAnswers", "Неверные номера смен в ККТ и ФН");
    case 0xC8:
        return QCoreApplication::translate("FrAnswers", "Нет устройства, обрабатывающего данную команду");
    case 0xC9:
        return QCoreApplication::translate("FrAnswers", "Нет связи с внешним устройством");
    case 0xCA:
        return QCoreApplication::translate("FrAnswers", "Ошибочное состояние ТРК");
    case 0xCB:
        return QCoreApplication::translate("FrAnswers", "Больше одной регистрации в чеке");
    case 0xCC:
        return QCoreApplication::translate("FrAnswers", "Ошибочный номер ТРК");
    case 0xCD:
        return QCoreApplication::translate("FrAnswers", "Неверный делитель");
    case 0xD0:
        return QCoreApplication::translate("FrAnswers", "Активизация данного ФН в составе данной ККТ невозможна");
    case 0xD1:
        return QCoreApplication::translate("FrAnswers", "Перегрев головки принтера");
    case 0xD2:
        return QCoreApplication::translate("FrAnswers", "Ошибка обмена с ФН на уровне интерфейса I 2C");
    case 0xD3:
        return QCoreApplication::translate("FrAnswers", "Ошибка формата передачи ФН");
    case 0xD4:
        return QCoreApplication::translate("FrAnswers", "Неверное состояние ФН");
    case 0xD5:
        return QCoreApplication::translate("FrAnswers", "Неисправимая ошибка ФН");
    case 0xD6:
        return QCoreApplication::translate("FrAnswers", "Ошибка КС ФН");
    case 0xD7:
        return QCoreApplication::translate("FrAnswers", "Закончен срок эксплуатации ФН");
    case 0xD8:
        return QCoreApplication::translate("FrAnswers", "Архив ФН переполнен");
    case 0xD9:
        return QCoreApplication::translate("FrAnswers", "В ФН переданы неверная дата или время");
    case 0xDA:
        return QCoreApplication::translate("FrAnswers", "В ФН нет запрошенных данных");
    case 0xDB:
        return QCoreApplication::translate("FrAnswers", "Переполнение ФН (итог чека)");
    case 0xDC:
        return QCoreApplication::translate("FrAnswers", "Буфер переполнен");
    case 0xDD:
        return QCoreApplication::translate("FrAnswers", "Невозможно напечатать вторую фискальную копию");
    case 0xDE:
        return QCoreApplication::translate("FrAnswers", "Требуется гашение ЭЖ");
    case 0xDF:
        return QCoreApplication::translate(
            "FrAnswers", "Сумма налога больше суммы регистраций по чеку и/или итога или больше суммы регистрации");
    case 0xE0:
        return QCoreApplication::translate("FrAnswers", "Начисление налога на последнюю операцию невозможно");
    case 0xE1:
        return QCoreApplication::translate("FrAnswers", "Неверный номер ФН");
    case 0xE4:
        return QCoreApplication::translate("FrAnswers",
                                           "Сумма сторно налога больше суммы зарегистрированного налога данного\tтипа");
    case 0xE5:
        return QCoreApplication::translate("FrAnswers", "Ошибка SD");
    case 0xE6:
        return QCoreApplication::translate("FrAnswers", "Операция невозможна, недостаточно питания");
    case 0xE7:
        return QCoreApplication::translate("FrAnswers", "Некорректное значение параметров команды ФН");
    case 0xE8:
        return QCoreApplication::translate("FrAnswers", "Превышение размеров TLV данных ФН");
    case 0xE9:
        return QCoreApplication::translate("FrAnswers", "Нет транспортного соединения ФН");
    case 0xEA:
        return QCoreApplication::translate("FrAnswers", "Исчерпан ресурс КС ФН");
    case 0xEB:
        return QCoreApplication::translate("FrAnswers", "Исчерпан ресурс хранения ФН");
    case 0xEC:
        return QCoreApplication::translate("FrAnswers", "Сообщение от ОФД не может быть принято ФН");
    case 0xED:
        return QCoreApplication::translate("FrAnswers", "В ФН есть неотправленные ФД");
    case 0xF1:
        return QCoreApplication::translate("FrAnswers", "Ошибочные флаги агента");
    case 0xF2:
        return QCoreApplication::translate("FrAnswers", "Не хватает реквизитов");
    // These labels come from FrAnswer rather than the register's list; as labels of one switch
    // they must differ from every code above, or the switch does not compile.
    case FrAnswer::LinkLost:
        return QCoreApplication::translate("FrAnswers", "Нет связи с ККТ");
    case FrAnswer::OutcomeUnknown:
        return QCoreApplication::translate("FrAnswers",
                                           "ККТ не подтвердила выполнение команды: проверьте, выполнена ли она");
    case FrAnswer::RegisterBusy:
        return QCoreApplication::translate("FrAnswers", "ККТ занята задачами другого сеанса");
    default:
        return QString();
    }
}

} // namespace

// Known exactly when the table has a text, FrAnswer codes included.
bool isKnownErrorCode(quint8 code)
{
    return !tableErrorText(code).isEmpty();
}

// The table's text when there is one, otherwise the code in upper-case hexadecimal padded to two
// digits: a code with no entry, say 5, shows as "0x05", and 171 as "0xAB".
QString errorCodeText(quint8 code)
{
    const QString text = tableErrorText(code);
    if (!text.isEmpty())
        return text;
    // A bare "2" read as a count or a decimal code; the code is named as the register's documents write it.
    return QCoreApplication::translate("FrAnswers", "Неизвестная ошибка ККТ (код 0x%1)")
        .arg(QString::number(code, 16).toUpper().rightJustified(2, QLatin1Char('0')));
}

// Values 0 to 7 have names; anything higher returns empty.
QString modeName(quint8 mode)
{
    switch (mode) {
    case 0:
        return QCoreApplication::translate("FrAnswers", "Выбор");
    case 1:
        return QCoreApplication::translate("FrAnswers", "Регистрация");
    case 2:
        return QCoreApplication::translate("FrAnswers", "Режим статистики");
    case 3:
        return QCoreApplication::translate("FrAnswers", "Режим закрытия смены");
    case 4:
        return QCoreApplication::translate("FrAnswers", "Программирование");
    case 5:
        return QCoreApplication::translate("FrAnswers", "Ввод ЗН");
    case 6:
        return QCoreApplication::translate("FrAnswers", "Доступ к ФН");
    case 7:
        return QCoreApplication::translate("FrAnswers", "Дополнительный");
    default:
        return QString();
    }
}

// Takes the whole byte, not the mode number modeName takes, and several bytes share one text.
QString modeStateName(quint8 modeByte)
{
    switch (modeByte) {
    case 0x00:
        return QCoreApplication::translate("FrAnswers", "Выбор");
    // 0x01 to 0x06 share one text, and 0x11 to 0x16 share another.
    case 0x01:
    case 0x02:
    case 0x03:
    case 0x04:
    case 0x05:
    case 0x06:
        return QCoreApplication::translate("FrAnswers", "Ожидание команды");
    case 0x11:
    case 0x12:
    case 0x13:
    case 0x14:
    case 0x15:
    case 0x16:
        return QCoreApplication::translate("FrAnswers", "Ввод пароля");
    // Every byte ending in 7 from 0x17 through 0xF7 has a text of its own.
    case 0x17:
        return QCoreApplication::translate("FrAnswers", "Идет обнуление таблиц и гашение операционных регистров");
    case 0x21:
        return QCoreApplication::translate("FrAnswers", "Ожидание ввода секции");
    case 0x22:
        return QCoreApplication::translate("FrAnswers", "Идет печать статистики");
    case 0x23:
        return QCoreApplication::translate("FrAnswers", "Идет печать отчета о закрытии смены или контрольной ленты");
    // 0x26 and 0x35 share one text.
    case 0x26:
    case 0x35:
        return QCoreApplication::translate("FrAnswers", "Ввод данных");
    case 0x27:
        return QCoreApplication::translate("FrAnswers", "Выполняется тестовый прогон");
    case 0x31:
        return QCoreApplication::translate("FrAnswers", "Ожидание сторно по штрихкоду");
    case 0x32:
        return QCoreApplication::translate("FrAnswers", "Формирование служебного отчета");
    case 0x33:
        return QCoreApplication::translate("FrAnswers", "Подтверждение гашения");
    case 0x36:
        return QCoreApplication::translate("FrAnswers", "Идет печать отчета");
    case 0x37:
        return QCoreApplication::translate("FrAnswers", "Режим ввода времени с клавиатуры");
    case 0x41:
        return QCoreApplication::translate("FrAnswers", "Прием платежей");
    case 0x43:
        return QCoreApplication::translate("FrAnswers", "Ввод даты с клавиатуры");
    case 0x45:
        return QCoreApplication::translate("FrAnswers", "Подтверждение ввода");
    case 0x47:
        return QCoreApplication::translate("FrAnswers", "Режим тестов (для технологической ККТ)");
    case 0x51:
        return QCoreApplication::translate("FrAnswers", "Ожидание печати отложенного документа");
    case 0x53:
        return QCoreApplication::translate("FrAnswers", "Ожидание подтверждения общего гашения");
    case 0x57:
        return QCoreApplication::translate("FrAnswers", "Ввод даты после сбоя часов");
    case 0x61:
        return QCoreApplication::translate("FrAnswers", "Печать отложенного документа");
    case 0x63:
        return QCoreApplication::translate("FrAnswers", "Идет общее гашение");
    case 0x67:
        return QCoreApplication::translate("FrAnswers", "Ввод времени после сбоя часов");
    case 0x77:
        return QCoreApplication::translate("FrAnswers", "Начальная инициализация ККТ");
    case 0x87:
        return QCoreApplication::translate("FrAnswers", "Ожидание подтверждения обнуления таблиц");
    case 0x97:
        return QCoreApplication::translate("FrAnswers", "Разные накопители памяти");
    case 0xA7:
        return QCoreApplication::translate("FrAnswers", "ККТ не инициализирована");
    case 0xB7:
        return QCoreApplication::translate("FrAnswers",
                                           "ККТ заблокирована при вводе даты, меньшей даты последней записи ФН");
    case 0xC7:
        return QCoreApplication::translate("FrAnswers", "Подтверждение ввода даты");
    case 0xD7:
        return QCoreApplication::translate("FrAnswers", "Оповещение о переводе часов на летнее/зимнее время");
    case 0xE7:
        return QCoreApplication::translate("FrAnswers", "Блокировка при ошибке ФН");
    case 0xF7:
        return QCoreApplication::translate("FrAnswers", "Блокировка при аппаратных ошибках");
    // Any byte not listed, 0x07 for example, returns empty.
    default:
        return QString();
    }
}

// Only phases 0, 1, 3, 7 and 15 have texts; any other value gives an empty string, which shows as
// nothing where a caller inserts it.
QString FnStateAnswer::phaseText() const
{
    switch (m_phase) {
    case 0:
        return QCoreApplication::translate("FrAnswers", "Настройка");
    case 1:
        return QCoreApplication::translate("FrAnswers", "Готовность фискализации");
    case 3:
        return QCoreApplication::translate("FrAnswers", "Фискальный режим");
    case 7:
        return QCoreApplication::translate("FrAnswers", "Постфискальный режим, идет передача ФД в ОФД");
    case 15:
        return QCoreApplication::translate("FrAnswers", "Чтение данных из архива ФН");
    default:
        return QString();
    }
}

// The document code is matched as a whole value, not as bits: 0x11 has its own text rather than
// those of 0x10 and 0x01.
QString FnStateAnswer::documentText() const
{
    switch (m_currentDocument) {
    case 0x00:
        return QCoreApplication::translate("FrAnswers", "Нет открытого документа");
    case 0x01:
        return QCoreApplication::translate("FrAnswers", "Отчет о регистрации ККТ");
    case 0x02:
        return QCoreApplication::translate("FrAnswers", "Отчет об открытии смены");
    case 0x04:
        return QCoreApplication::translate("FrAnswers", "Кассовый чек");
    case 0x08:
        return QCoreApplication::translate("FrAnswers", "Отчет о закрытии смены");
    case 0x10:
        return QCoreApplication::translate("FrAnswers", "Отчет о закрытии фискального режима");
    case 0x11:
        return QCoreApplication::translate("FrAnswers", "БСО");
    case 0x12:
        return QCoreApplication::translate("FrAnswers",
                                           "Отчет об изменении параметров регистрации ККТ в связи с заменой ФН");
    case 0x13:
        return QCoreApplication::translate("FrAnswers", "Отчет об изменении параметров регистрации ККТ");
    case 0x14:
        return QCoreApplication::translate("FrAnswers", "Кассовый чек коррекции");
    case 0x15:
        return QCoreApplication::translate("FrAnswers", "БСО коррекции");
    case 0x17:
        return QCoreApplication::translate("FrAnswers", "Отчет о текущем состоянии расчетов");
    default:
        return QString();
    }
}

// Only 0 and 1 have texts; other values give an empty string.
QString FnStateAnswer::documentDataText() const
{
    switch (m_documentData) {
    case 0:
        return QCoreApplication::translate("FrAnswers", "нет данных");
    case 1:
        return QCoreApplication::translate("FrAnswers", "получены");
    default:
        return QString();
    }
}

// Each listed bit that is set adds its text in table order, joined with ". "; unlisted bits are
// ignored, and no listed bit gives the "нет" text. Flags 0x81, for example, give the 0x80 text
// first, then the 0x01 text.
QString FnStateAnswer::warningsText() const
{
    // Most serious first.
    static const struct
    {
        // One flag bit tested against m_warningFlags.
        quint8 bit;
        // The untranslated source text, translated only when its bit is set.
        const char *text;
    } warnings[] = {
        {0x80, QT_TRANSLATE_NOOP("FrAnswers", "Критическая ошибка ФН")},
        {0x01, QT_TRANSLATE_NOOP("FrAnswers", "Срочная замена КС")},
        {0x02, QT_TRANSLATE_NOOP("FrAnswers", "Исчерпание ресурса КС")},
        {0x04, QT_TRANSLATE_NOOP("FrAnswers", "Переполнение памяти ФН")},
        {0x08, QT_TRANSLATE_NOOP("FrAnswers", "Превышено время ожидания ответа ОФД")},
    };
    QStringList texts;
    for (const auto &warning : warnings) {
        if (m_warningFlags & warning.bit)
            texts << QCoreApplication::translate("FrAnswers", warning.text);
    }
    if (texts.isEmpty())
        return QCoreApplication::translate("FrAnswers", "нет");
    return texts.join(QStringLiteral(". "));
}

// Searches the 37 entries in order and returns the first whose code matches; a code with none
// shows as "Команда 0x" with two upper-case hex digits, 5 becoming "05".
QString commandName(quint8 cmdCode)
{
    using namespace FrProtocol::Command;
    // The codes are FrProtocol::Command constants; the names are marked for translation here and
    // translated on lookup.
    static const struct
    {
        quint8 code;
        const char *name;
    } names[] = {
        {state, QT_TRANSLATE_NOOP("FrAnswers", "Запрос состояния")},
        {readTableCell, QT_TRANSLATE_NOOP("FrAnswers", "Чтение ячейки таблицы")},
        {modeExit, QT_TRANSLATE_NOOP("FrAnswers", "Выход из режима")},
        {cashIn, QT_TRANSLATE_NOOP("FrAnswers", "Внесение")},
        {receiptClose, QT_TRANSLATE_NOOP("FrAnswers", "Закрытие чека")},
        {setTime, QT_TRANSLATE_NOOP("FrAnswers", "Установка времени")},
        {cashTotals, QT_TRANSLATE_NOOP("FrAnswers", "Запрос наличности")},
        {cashOut, QT_TRANSLATE_NOOP("FrAnswers", "Выплата")},
        {writeTableCell, QT_TRANSLATE_NOOP("FrAnswers", "Запись ячейки таблицы")},
        {setMode, QT_TRANSLATE_NOOP("FrAnswers", "Вход в режим")},
        {shiftTotals, QT_TRANSLATE_NOOP("FrAnswers", "Запрос сменных итогов")},
        {receiptCancel, QT_TRANSLATE_NOOP("FrAnswers", "Аннулирование чека")},
        {shiftClose, QT_TRANSLATE_NOOP("FrAnswers", "Закрытие смены")},
        {setFactoryNumber, QT_TRANSLATE_NOOP("FrAnswers", "Ввод заводского номера")},
        {setDate, QT_TRANSLATE_NOOP("FrAnswers", "Установка даты")},
        {reportWithoutClearing, QT_TRANSLATE_NOOP("FrAnswers", "Отчёт без гашения")},
        {generalClearing, QT_TRANSLATE_NOOP("FrAnswers", "Общее гашение")},
        {registerRead, QT_TRANSLATE_NOOP("FrAnswers", "Чтение регистра")},
        {receiptOpen, QT_TRANSLATE_NOOP("FrAnswers", "Открытие чека")},
        {reprintLast, QT_TRANSLATE_NOOP("FrAnswers", "Повтор последнего документа")},
        {receiptPayment, QT_TRANSLATE_NOOP("FrAnswers", "Оплата")},
        {shiftOpen, QT_TRANSLATE_NOOP("FrAnswers", "Открытие смены")},
        {version, QT_TRANSLATE_NOOP("FrAnswers", "Запрос версии ПО")},
        {fnRead, QT_TRANSLATE_NOOP("FrAnswers", "Запрос к ФН")},
        {deviceType, QT_TRANSLATE_NOOP("FrAnswers", "Запрос типа устройства")},
        {fnActivation, QT_TRANSLATE_NOOP("FrAnswers", "Активизация ФН")},
        {fnCloseArchive, QT_TRANSLATE_NOOP("FrAnswers", "Закрытие архива ФН")},
        {registrationReport, QT_TRANSLATE_NOOP("FrAnswers", "Отчёт о регистрации")},
        {fdByNumberReport, QT_TRANSLATE_NOOP("FrAnswers", "Документ по номеру")},
        {fdByNumberTlvReport, QT_TRANSLATE_NOOP("FrAnswers", "Документ по номеру в TLV")},
        {setTimezone, QT_TRANSLATE_NOOP("FrAnswers", "Установка часового пояса")},
        {getTimezone, QT_TRANSLATE_NOOP("FrAnswers", "Запрос часового пояса")},
        {buildRegistrationReport, QT_TRANSLATE_NOOP("FrAnswers", "Формирование отчёта о регистрации")},
        {position, QT_TRANSLATE_NOOP("FrAnswers", "Регистрация позиции")},
        {positionCancel, QT_TRANSLATE_NOOP("FrAnswers", "Сторно позиции")},
        {writeRequisite, QT_TRANSLATE_NOOP("FrAnswers", "Запись реквизита")},
        {readRequisite, QT_TRANSLATE_NOOP("FrAnswers", "Чтение реквизита")},
    };
    for (const auto &entry : names) {
        if (entry.code == cmdCode)
            return QCoreApplication::translate("FrAnswers", entry.name);
    }
    // Padding before toUpper gives the same digits as errorCodeText's order, since the pad
    // character is a digit.
    return QCoreApplication::translate("FrAnswers", "Команда 0x%1")
        .arg(QString::number(cmdCode, 16).rightJustified(2, QLatin1Char('0')).toUpper());
}

// Names a buffer-layer status byte; a status without a case returns empty.
QString bufferStatusName(quint8 status)
{
    using namespace FrProtocol::Status;
    switch (status) {
    case pending:
        return QCoreApplication::translate("FrAnswers", "задание ожидает");
    case inProgress:
        return QCoreApplication::translate("FrAnswers", "задание выполняется");
    case done:
        return QCoreApplication::translate("FrAnswers", "задание выполнено");
    case failed:
        return QCoreApplication::translate("FrAnswers", "задание завершено с ошибкой");
    case acknowledged:
        return QCoreApplication::translate("FrAnswers", "задание подтверждено");
    // asyncDone and asyncFailed are also the statuses after which maskBrokenFrame keeps a TID
    // byte.
    case asyncDone:
        return QCoreApplication::translate("FrAnswers", "результат задания");
    case asyncFailed:
        return QCoreApplication::translate("FrAnswers", "ошибка задания");
    case bufferFull:
        return QCoreApplication::translate("FrAnswers", "буфер заполнен");
    case tidBusy:
        return QCoreApplication::translate("FrAnswers", "TID занят");
    case tidUnknown:
        return QCoreApplication::translate("FrAnswers", "нет задания с таким TID");
    case badMessage:
        return QCoreApplication::translate("FrAnswers", "неверное сообщение");
    default:
        return QString();
    }
}
