<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>AgentInformationDialog</name>
    <message>
        <source>Данные агента</source>
        <translation>Данные агента</translation>
    </message>
    <message>
        <source>Телефон платежного агента</source>
        <translation>Телефон платежного агента</translation>
    </message>
    <message>
        <source>Наименование оператора перевода</source>
        <translation>Наименование оператора перевода</translation>
    </message>
    <message>
        <source>Телефон оператора перевода</source>
        <translation>Телефон оператора перевода</translation>
    </message>
    <message>
        <source>Адрес оператора перевода</source>
        <translation>Адрес оператора перевода</translation>
    </message>
    <message>
        <source>ИНН оператора перевода</source>
        <translation>ИНН оператора перевода</translation>
    </message>
    <message>
        <source>Операция платежного агента</source>
        <translation>Операция платежного агента</translation>
    </message>
    <message>
        <source>Телефон оператора по приему платежей</source>
        <translation>Телефон оператора по приему платежей</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Внимание</translation>
    </message>
</context>
<context>
    <name>AgentKindSelectDialog</name>
    <message>
        <source>Выбор признака агента</source>
        <translation>Выбор признака агента</translation>
    </message>
    <message>
        <source>Банковский платежный агент</source>
        <translation>Банковский платежный агент</translation>
    </message>
    <message>
        <source>Банковский платежный субагент</source>
        <translation>Банковский платежный субагент</translation>
    </message>
    <message>
        <source>Платежный агент</source>
        <translation>Платежный агент</translation>
    </message>
    <message>
        <source>Платежный субагент</source>
        <translation>Платежный субагент</translation>
    </message>
    <message>
        <source>Поверенный</source>
        <translation>Поверенный</translation>
    </message>
    <message>
        <source>Комиссионер</source>
        <translation>Комиссионер</translation>
    </message>
    <message>
        <source>Агент</source>
        <translation>Агент</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>CachierEditorWidget</name>
    <message>
        <source>No cashmans loaded from KKT. Press refresh button</source>
        <translation>Кассиры не загружены из ККТ. Нажмите кнопку обновления</translation>
    </message>
    <message>
        <source>password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>FIO</source>
        <translation>ФИО</translation>
    </message>
    <message>
        <source>number</source>
        <translation>Номер</translation>
    </message>
    <message>
        <source>ИНН</source>
        <translation>ИНН</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>&amp;Применить</translation>
    </message>
    <message>
        <source>Test reload</source>
        <translation>Тестовая перезагрузка</translation>
    </message>
    <message>
        <source>You have not saved %1 cashmans. All changes to be lost. Continue?</source>
        <translation>У вас %1 несохраненных кассиров. Все изменения будут потеряны. Продолжить?</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Подтверждение</translation>
    </message>
    <message>
        <source>Load cashmans from KKT...</source>
        <translation>Загрузка кассиров из ККТ...</translation>
    </message>
    <message>
        <source>Sending cashmans to KKT</source>
        <translation>Отправка кассиров в ККТ</translation>
    </message>
    <message>
        <source>No changed cashmans for sending to KKT</source>
        <translation>Нет измененных кассиров для отправки в ККТ</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source> - edited and not sent to KKT cashmans: %1</source>
        <translation> - отредактировано и не отправлено в ККТ кассиров: %1</translation>
    </message>
    <message>
        <source>При сохранении кассиров произошла ошибка</source>
        <translation>При сохранении кассиров произошла ошибка</translation>
    </message>
    <message>
        <source>пароль</source>
        <translation>пароль</translation>
    </message>
    <message>
        <source>ФИО</source>
        <translation>ФИО</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Номер</translation>
    </message>
    <message>
        <source>Fio</source>
        <translation>ФИО</translation>
    </message>
    <message>
        <source>Casahman fio can&apos;t be empty</source>
        <translation>ФИО кассира не может быть пустым</translation>
    </message>
    <message>
        <source>Cashman password can&apos;t be empty</source>
        <translation>Пароль кассира не может быть пустым</translation>
    </message>
    <message>
        <source>Cashman with name &apos;%1&apos; already exists</source>
        <translation>Кассир с именем &apos;%1&apos; уже существует</translation>
    </message>
    <message>
        <source>Cashman with number &apos;%1&apos; already exists</source>
        <translation>Кассир с номером &apos;%1&apos; уже существует</translation>
    </message>
</context>
<context>
    <name>CashModeWidget</name>
    <message>
        <source>Общие реквизиты чека</source>
        <translation>Общие реквизиты чека</translation>
    </message>
    <message>
        <source>Тип чека</source>
        <translation>Тип чека</translation>
    </message>
    <message>
        <source>Система налогообложения</source>
        <translation>Система налогообложения</translation>
    </message>
    <message>
        <source>Доп. реквизит чека</source>
        <translation>Доп. реквизит чека</translation>
    </message>
    <message>
        <source>Доп. реквизит пользователя</source>
        <translation>Доп. реквизит пользователя</translation>
    </message>
    <message>
        <source>Наименование</source>
        <translation>Наименование</translation>
    </message>
    <message>
        <source>Значение</source>
        <translation>Значение</translation>
    </message>
    <message>
        <source>Закрыть чек с суммой</source>
        <translation>Закрыть чек с суммой</translation>
    </message>
    <message>
        <source>Отправить реквизиты</source>
        <translation>Отправить рекв&amp;изиты</translation>
    </message>
    <message>
        <source>Регистрация позиции</source>
        <translation>Регистрация позиции</translation>
    </message>
    <message>
        <source>Позиция</source>
        <translation>Позиция</translation>
    </message>
    <message>
        <source>Справочник товаров</source>
        <translation>Справоч&amp;ник товаров</translation>
    </message>
    <message>
        <source>Цена</source>
        <translation>Цена</translation>
    </message>
    <message>
        <source>Количество</source>
        <translation>Количество</translation>
    </message>
    <message>
        <source>Скидка/наценка</source>
        <translation>Скидка/наценка</translation>
    </message>
    <message>
        <source>Налог</source>
        <translation>Налог</translation>
    </message>
    <message>
        <source>Отдел</source>
        <translation>Отдел</translation>
    </message>
    <message>
        <source>Штрихкод</source>
        <translation>Штрихкод</translation>
    </message>
    <message>
        <source>Способ расчета</source>
        <translation>Способ расчета</translation>
    </message>
    <message>
        <source>Предмет расчета</source>
        <translation>Предмет расчета</translation>
    </message>
    <message>
        <source>Единица измерения</source>
        <translation>Единица измерения</translation>
    </message>
    <message>
        <source>Доп. реквизит</source>
        <translation>Доп. реквизит</translation>
    </message>
    <message>
        <source>Комиссия</source>
        <translation>Комиссия</translation>
    </message>
    <message>
        <source>Агент и поставщик</source>
        <translation>Агент и поставщик</translation>
    </message>
    <message>
        <source>Признак агента</source>
        <translation>Признак агента</translation>
    </message>
    <message>
        <source>Изменить</source>
        <translation>Изменить</translation>
    </message>
    <message>
        <source>Сбросить</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Данные агента</source>
        <translation>Данные агента</translation>
    </message>
    <message>
        <source>Поставщик</source>
        <translation>Поставщик</translation>
    </message>
    <message>
        <source>Телефон поставщика</source>
        <translation>Телефон поставщика</translation>
    </message>
    <message>
        <source>ИНН поставщика</source>
        <translation>ИНН поставщика</translation>
    </message>
    <message>
        <source>Оплата</source>
        <translation>Оплата</translation>
    </message>
    <message>
        <source>Тип оплаты</source>
        <translation>Тип оплаты</translation>
    </message>
    <message>
        <source>Сумма оплаты</source>
        <translation>Сумма оплаты</translation>
    </message>
    <message>
        <source>Чек коррекции</source>
        <translation>Чек коррекции</translation>
    </message>
    <message>
        <source>Тип чека коррекции</source>
        <translation>Тип чека коррекции</translation>
    </message>
    <message>
        <source>Тип коррекции</source>
        <translation>Тип коррекции</translation>
    </message>
    <message>
        <source>Основание для коррекции</source>
        <translation>Основание для коррекции</translation>
    </message>
    <message>
        <source>Дата документа основания</source>
        <translation>Дата документа основания</translation>
    </message>
    <message>
        <source>dd.MM.yyyy</source>
        <translation>dd.MM.yyyy</translation>
    </message>
    <message>
        <source>Номер документа основания</source>
        <translation>Номер документа основания</translation>
    </message>
    <message>
        <source>Сумма коррекции</source>
        <translation>Сумма коррекции</translation>
    </message>
    <message>
        <source>Выплата/Внесение</source>
        <translation>Выплата/Внесение</translation>
    </message>
    <message>
        <source>Сумма к внесению/выплате</source>
        <translation>Сумма к внесению/выплате</translation>
    </message>
    <message>
        <source>Наличных в кассе</source>
        <translation>Наличных в кассе</translation>
    </message>
    <message>
        <source>нет данных</source>
        <translation>нет данных</translation>
    </message>
    <message>
        <source>Сумма за смену(продажа)</source>
        <translation>Сумма за смену (продажа)</translation>
    </message>
    <message>
        <source>Сумма за смену(покупка)</source>
        <translation>Сумма за смену (покупка)</translation>
    </message>
    <message>
        <source>Обновить</source>
        <translation>Обнови&amp;ть</translation>
    </message>
    <message>
        <source>Открыть смену</source>
        <translation>Открыть с&amp;мену</translation>
    </message>
    <message>
        <source>Открыть чек</source>
        <translation>Открыть &amp;чек</translation>
    </message>
    <message>
        <source>Отмена чека</source>
        <translation>&amp;Отмена чека</translation>
    </message>
    <message>
        <source>Отмена позиции</source>
        <translation>Отмена &amp;позиции</translation>
    </message>
    <message>
        <source>Закрыть чек</source>
        <translation>&amp;Закрыть чек</translation>
    </message>
    <message>
        <source>Закрыть смену</source>
        <translation>Закрыть смен&amp;у</translation>
    </message>
    <message>
        <source>Внесение</source>
        <translation>Вн&amp;есение</translation>
    </message>
    <message>
        <source>Выплата</source>
        <translation>Вып&amp;лата</translation>
    </message>
    <message>
        <source>Печать последнего чека</source>
        <translation>Печать после&amp;днего чека</translation>
    </message>
    <message>
        <source>Общая</source>
        <translation>Общая</translation>
    </message>
    <message>
        <source>Упрощенная доход</source>
        <translation>Упрощенная доход</translation>
    </message>
    <message>
        <source>Упрощенная доход минус расход</source>
        <translation>Упрощенная доход минус расход</translation>
    </message>
    <message>
        <source>Единый налог на вмененный доход</source>
        <translation>Единый налог на вмененный доход</translation>
    </message>
    <message>
        <source>Единый с/х налог</source>
        <translation>Единый с/х налог</translation>
    </message>
    <message>
        <source>Патентная система</source>
        <translation>Патентная система</translation>
    </message>
    <message>
        <source>Чек продажи(приход)</source>
        <translation>Чек продажи (приход)</translation>
    </message>
    <message>
        <source>Чек возврата продажи</source>
        <translation>Чек возврата продажи</translation>
    </message>
    <message>
        <source>Чек покупки(расход)</source>
        <translation>Чек покупки (расход)</translation>
    </message>
    <message>
        <source>Чек возврата покупки</source>
        <translation>Чек возврата покупки</translation>
    </message>
    <message>
        <source>Предоплата 100%</source>
        <translation>Предоплата 100%</translation>
    </message>
    <message>
        <source>Предоплата</source>
        <translation>Предоплата</translation>
    </message>
    <message>
        <source>Аванс</source>
        <translation>Аванс</translation>
    </message>
    <message>
        <source>Полный расчет</source>
        <translation>Полный расчет</translation>
    </message>
    <message>
        <source>Частичный расчет и кредит</source>
        <translation>Частичный расчет и кредит</translation>
    </message>
    <message>
        <source>Передача в кредит</source>
        <translation>Передача в кредит</translation>
    </message>
    <message>
        <source>Оплата кредита</source>
        <translation>Оплата кредита</translation>
    </message>
    <message>
        <source>Товар</source>
        <translation>Товар</translation>
    </message>
    <message>
        <source>Подакцизный товар</source>
        <translation>Подакцизный товар</translation>
    </message>
    <message>
        <source>Работа</source>
        <translation>Работа</translation>
    </message>
    <message>
        <source>Услуга</source>
        <translation>Услуга</translation>
    </message>
    <message>
        <source>Ставка азартной игрый</source>
        <translation>Ставка азартной игрый</translation>
    </message>
    <message>
        <source>Выигрыш азартной игры</source>
        <translation>Выигрыш азартной игры</translation>
    </message>
    <message>
        <source>Лотерейный билет</source>
        <translation>Лотерейный билет</translation>
    </message>
    <message>
        <source>Выигрыш лотереи</source>
        <translation>Выигрыш лотереи</translation>
    </message>
    <message>
        <source>Предоставление РИД</source>
        <translation>Предоставление РИД</translation>
    </message>
    <message>
        <source>Платеж или выплата</source>
        <translation>Платеж или выплата</translation>
    </message>
    <message>
        <source>Агентское вознаграждение</source>
        <translation>Агентское вознаграждение</translation>
    </message>
    <message>
        <source>Составной предмет расчета</source>
        <translation>Составной предмет расчета</translation>
    </message>
    <message>
        <source>Иной предмет расчета</source>
        <translation>Иной предмет расчета</translation>
    </message>
    <message>
        <source>Наличные</source>
        <translation>Наличные</translation>
    </message>
    <message>
        <source>Карта, электронные деньги</source>
        <translation>Карта, электронные деньги</translation>
    </message>
    <message>
        <source>Предоплата, аванс</source>
        <translation>Предоплата, аванс</translation>
    </message>
    <message>
        <source>Постоплата, кредит</source>
        <translation>Постоплата, кредит</translation>
    </message>
    <message>
        <source>Встречным предоставлением</source>
        <translation>Встречным предоставлением</translation>
    </message>
    <message>
        <source>Скидка</source>
        <translation>Скидка</translation>
    </message>
    <message>
        <source>Наценка</source>
        <translation>Наценка</translation>
    </message>
    <message>
        <source>Суммовая</source>
        <translation>Суммовая</translation>
    </message>
    <message>
        <source>Процентная</source>
        <translation>Процентная</translation>
    </message>
    <message>
        <source>Коррекция прихода</source>
        <translation>Коррекция прихода</translation>
    </message>
    <message>
        <source>Коррекция расхода</source>
        <translation>Коррекция расхода</translation>
    </message>
    <message>
        <source>Самостоятельная операция</source>
        <translation>Самостоятельная операция</translation>
    </message>
    <message>
        <source>Операция по предписанию</source>
        <translation>Операция по предписанию</translation>
    </message>
    <message>
        <source>Телефон покупателя</source>
        <translation>Телефон покупателя</translation>
    </message>
    <message>
        <source>Email покупателя</source>
        <translation>Email покупателя</translation>
    </message>
    <message>
        <source>руб</source>
        <translation>руб</translation>
    </message>
    <message>
        <source>Инфо</source>
        <translation>Инфо</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>внесение</source>
        <translation>внесение</translation>
    </message>
    <message>
        <source>Перевод ККТ в кассовый режим(регистрации)</source>
        <translation>Перевод ККТ в кассовый режим (регистрации)</translation>
    </message>
    <message>
        <source>выплата</source>
        <translation>выплата</translation>
    </message>
    <message>
        <source>Введите корректную сумму оплаты</source>
        <translation>Введите корректную сумму оплаты</translation>
    </message>
    <message>
        <source>отмена чека</source>
        <translation>отмена чека</translation>
    </message>
    <message>
        <source>Перед регистрацией первой позиции необходимо выполнить отправку реквизитов чека</source>
        <translation>Перед регистрацией первой позиции необходимо выполнить отправку реквизитов чека</translation>
    </message>
    <message>
        <source>Значение параметра &quot;%1&quot; не соответствует формату</source>
        <translation>Значение параметра &quot;%1&quot; не соответствует формату</translation>
    </message>
    <message>
        <source>Открытие смены</source>
        <translation>Открытие смены</translation>
    </message>
    <message>
        <source>Введите комментарий для отчета об открытии смены</source>
        <translation>Введите комментарий для отчета об открытии смены</translation>
    </message>
    <message>
        <source>открытие смены</source>
        <translation>открытие смены</translation>
    </message>
    <message>
        <source>Перевод ККТ в режим регистрации</source>
        <translation>Перевод ККТ в режим регистрации</translation>
    </message>
    <message>
        <source>закрытие смены</source>
        <translation>закрытие смены</translation>
    </message>
    <message>
        <source>Перевод ККТ в режим закрытия смены</source>
        <translation>Перевод ККТ в режим закрытия смены</translation>
    </message>
    <message>
        <source>печать последнего чека</source>
        <translation>печать последнего чека</translation>
    </message>
    <message>
        <source>Внмиание!</source>
        <translation>Внимание!</translation>
    </message>
    <message>
        <source>Внесение выполнено</source>
        <translation>Внесение выполнено</translation>
    </message>
    <message>
        <source>Выплата выполнена</source>
        <translation>Выплата выполнена</translation>
    </message>
    <message>
        <source>Оплата зарегистрирована</source>
        <translation>Оплата зарегистрирована</translation>
    </message>
    <message>
        <source>Чек успешно открыт</source>
        <translation>Чек успешно открыт</translation>
    </message>
    <message>
        <source>Чек успешно отменен(аннулирован)</source>
        <translation>Чек успешно отменен (аннулирован)</translation>
    </message>
    <message>
        <source>Чек успешно закрыт</source>
        <translation>Чек успешно закрыт</translation>
    </message>
    <message>
        <source>Отмена позиции выполнена</source>
        <translation>Отмена позиции выполнена</translation>
    </message>
    <message>
        <source>Смена успешно открыта</source>
        <translation>Смена успешно открыта</translation>
    </message>
    <message>
        <source>Смена успешно закрыта</source>
        <translation>Смена успешно закрыта</translation>
    </message>
    <message>
        <source>Создание чека коррекции выполнено</source>
        <translation>Создание чека коррекции выполнено</translation>
    </message>
    <message>
        <source>Последний чек был успешно напечатан</source>
        <translation>Последний чек был успешно напечатан</translation>
    </message>
    <message>
        <source>Внмиание</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>Ошибка перевода ККТ в режимя снятия Z отчета</source>
        <translation>Ошибка перевода ККТ в режимя снятия Z отчета</translation>
    </message>
    <message>
        <source>Ошибка открытия чека. </source>
        <translation>Ошибка открытия чека. </translation>
    </message>
    <message>
        <source>Операция невозможна при открытом чеке. Выполнить отмену текущего чека сейчас?</source>
        <translation>Операция невозможна при открытом чеке. Выполнить отмену текущего чека сейчас?</translation>
    </message>
    <message>
        <source>Для чека выбрана некорректная система налогообложения</source>
        <translation>Для чека выбрана некорректная система налогообложения</translation>
    </message>
    <message>
        <source> Для печати чека нажмите кнопку &apos;Печать последнего чека&apos;</source>
        <translation> Для печати чека нажмите кнопку &apos;Печать последнего чека&apos;</translation>
    </message>
    <message>
        <source>Отправка реквизитов</source>
        <translation>Отправка реквизитов</translation>
    </message>
    <message>
        <source>Отправка реквизитов позиции</source>
        <translation>Отправка реквизитов позиции</translation>
    </message>
    <message>
        <source>Отправка реквизитов коррекции</source>
        <translation>Отправка реквизитов коррекции</translation>
    </message>
    <message>
        <source>Отправка реквизитов. Попытка %1</source>
        <translation>Отправка реквизитов. Попытка %1</translation>
    </message>
    <message>
        <source>Не удалось отправить реквизиты. </source>
        <translation>Не удалось отправить реквизиты. </translation>
    </message>
    <message>
        <source>Реквизит %1: %2</source>
        <translation>Реквизит %1: %2</translation>
    </message>
    <message>
        <source>При отправке реквизитов %1 позиции возникла ошибка. Повторить отправку реквизитов?</source>
        <translation>При отправке реквизитов %1 позиции возникла ошибка. Повторить отправку реквизитов?</translation>
    </message>
    <message>
        <source>При отправке реквизитов %1 коррекции возникла ошибка. Повторить отправку реквизитов?</source>
        <translation>При отправке реквизитов %1 коррекции возникла ошибка. Повторить отправку реквизитов?</translation>
    </message>
    <message>
        <source>При отправке реквизитов %1 возникла ошибка</source>
        <translation>При отправке реквизитов %1 возникла ошибка</translation>
    </message>
    <message>
        <source>Позиция зарегистрирована</source>
        <translation>Позиция зарегистрирована</translation>
    </message>
    <message>
        <source>Реквизиты успешно отправлены</source>
        <translation>Реквизиты успешно отправлены</translation>
    </message>
    <message>
        <source>запрос наличных</source>
        <translation>запрос наличных</translation>
    </message>
    <message>
        <source>Запрос информации о наличных</source>
        <translation>Запрос информации о наличных</translation>
    </message>
    <message>
        <source>запрос суммы за смену</source>
        <translation>запрос суммы за смену</translation>
    </message>
    <message>
        <source>Запрос информации о сумме за смену</source>
        <translation>Запрос информации о сумме за смену</translation>
    </message>
    <message>
        <source>Оплата %1</source>
        <translation>Оплата %1</translation>
    </message>
    <message>
        <source>Чек не открыт</source>
        <translation>Чек не открыт</translation>
    </message>
    <message>
        <source>Отменить (аннулировать) текущий чек? Отмену нельзя вернуть.</source>
        <translation>Отменить (аннулировать) текущий чек? Отмену нельзя вернуть.</translation>
    </message>
    <message>
        <source>Закрыть смену? Будет напечатан отчет о закрытии смены (Z-отчет), отменить закрытие нельзя.</source>
        <translation>Закрыть смену? Будет напечатан отчет о закрытии смены (Z-отчет), отменить закрытие нельзя.</translation>
    </message>
    <message>
        <source>Прочитано в %1</source>
        <translation>Прочитано в %1</translation>
    </message>
    <message>
        <source>В чеке нет ни одной позиции. Зарегистрируйте позицию до оплаты и закрытия чека.</source>
        <translation>В чеке нет ни одной позиции. Зарегистрируйте позицию до оплаты и закрытия чека.</translation>
    </message>
    <message>
        <source>В ККТ открыт чек</source>
        <translation>В ККТ открыт чек</translation>
    </message>
    <message>
        <source>Закройте или отмените его</source>
        <translation>Закройте или отмените его</translation>
    </message>
    <message>
        <source>Открыт чек: %1</source>
        <translation>Открыт чек: %1</translation>
    </message>
    <message>
        <source>Закрыт чек: %1</source>
        <translation>Закрыт чек: %1</translation>
    </message>
    <message>
        <source>Итог: %1</source>
        <translation>Итог: %1</translation>
    </message>
    <message>
        <source>Оплачено: %1</source>
        <translation>Оплачено: %1</translation>
    </message>
    <message>
        <source>Осталось оплатить: %1</source>
        <translation>Осталось оплатить: %1</translation>
    </message>
    <message>
        <source>Сдача: %1</source>
        <translation>Сдача: %1</translation>
    </message>
    <message>
        <source>запрос состояния</source>
        <translation>запрос состояния</translation>
    </message>
    <message>
        <source>Чек не закрыт: %1.</source>
        <translation>Чек не закрыт: %1.</translation>
    </message>
    <message>
        <source>Чек не отменен: %1.</source>
        <translation>Чек не отменен: %1.</translation>
    </message>
    <message>
        <source>Чек остается открытым в ККТ: устраните причину, затем закройте чек снова или отмените его кнопкой &quot;Отмена чека&quot;.</source>
        <translation>Чек остается открытым в ККТ: устраните причину, затем закройте чек снова или отмените его кнопкой &quot;Отмена чека&quot;.</translation>
    </message>
    <message>
        <source>Имущественное право</source>
        <translation>Имущественное право</translation>
    </message>
    <message>
        <source>Внереализационный доход</source>
        <translation>Внереализационный доход</translation>
    </message>
    <message>
        <source>Страховые взносы</source>
        <translation>Страховые взносы</translation>
    </message>
    <message>
        <source>Торговый сбор</source>
        <translation>Торговый сбор</translation>
    </message>
    <message>
        <source>Курортный сбор</source>
        <translation>Курортный сбор</translation>
    </message>
    <message>
        <source>Залог</source>
        <translation>Залог</translation>
    </message>
    <message>
        <source>чтение данных регистрации</source>
        <translation>чтение данных регистрации</translation>
    </message>
    <message>
        <source>Перевод ККТ в режим доступа к ФН</source>
        <translation>Перевод ККТ в режим доступа к ФН</translation>
    </message>
    <message>
        <source>Чтение данных регистрации ККТ</source>
        <translation>Чтение данных регистрации ККТ</translation>
    </message>
    <message>
        <source>Регистрация позиции</source>
        <comment>button</comment>
        <translation>&amp;Регистрация позиции</translation>
    </message>
    <message>
        <source>Оплата</source>
        <comment>button</comment>
        <translation>Опл&amp;ата</translation>
    </message>
    <message>
        <source>Чек коррекции</source>
        <comment>button</comment>
        <translation>Чек &amp;коррекции</translation>
    </message>
    <message>
        <source>Цена позиции равна нулю. Зарегистрировать позицию с нулевой ценой?</source>
        <translation>Цена позиции равна нулю. Зарегистрировать позицию с нулевой ценой?</translation>
    </message>
</context>
<context>
    <name>ConnectStatusWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>connected to %1</source>
        <translation>соединено с %1</translation>
    </message>
    <message>
        <source>disconnected</source>
        <translation>нет соединения</translation>
    </message>
    <message>
        <source>reconnecting to %1</source>
        <translation>переподключение к %1</translation>
    </message>
</context>
<context>
    <name>DiscountAddEditorWidget</name>
    <message>
        <source>Для загрузки справочника нажмите кнопку &quot;Обновить&quot;</source>
        <translation>Для загрузки справочника нажмите кнопку &quot;Обновить&quot;</translation>
    </message>
    <message>
        <source>Наименование</source>
        <translation>Наименование</translation>
    </message>
    <message>
        <source>Тип</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Скидка</source>
        <translation>Скидка</translation>
    </message>
    <message>
        <source>Надбавка</source>
        <translation>Надбавка</translation>
    </message>
    <message>
        <source>Номер</source>
        <translation>Номер</translation>
    </message>
    <message>
        <source>Применить</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>У вас имеется несохраненных %1 скдки/наценки. Все данные будут потеряны. Продолжить?</source>
        <translation>У вас имеется несохраненных %1 скдки/наценки. Все данные будут потеряны. Продолжить?</translation>
    </message>
    <message>
        <source>Подтверждение</source>
        <translation>Подтверждение</translation>
    </message>
    <message>
        <source>Загрузка справочника...</source>
        <translation>Загрузка справочника...</translation>
    </message>
    <message>
        <source>Запись справочника</source>
        <translation>Запись справочника</translation>
    </message>
    <message>
        <source>Нет отредактированных записей для отправки в ККТ</source>
        <translation>Нет отредактированных записей для отправки в ККТ</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source> - отредактировано и не отправлено записей: %1</source>
        <translation> - отредактировано и не отправлено записей: %1</translation>
    </message>
    <message>
        <source>При сохранении скидок/наценок произошла ошибка</source>
        <translation>При сохранении скидок/наценок произошла ошибка</translation>
    </message>
    <message>
        <source>наименование</source>
        <translation>наименование</translation>
    </message>
    <message>
        <source>тип</source>
        <translation>тип</translation>
    </message>
    <message>
        <source>Наценка</source>
        <translation>Наценка</translation>
    </message>
</context>
<context>
    <name>FiscalTags</name>
    <message>
        <source>реквизит неизвестен</source>
        <translation>реквизит неизвестен</translation>
    </message>
    <message>
        <source>неверный тип значения</source>
        <translation>неверный тип значения</translation>
    </message>
    <message>
        <source>Признак автоматического режима</source>
        <translation>Признак автоматического режима</translation>
    </message>
    <message>
        <source>Признак автономного режима</source>
        <translation>Признак автономного режима</translation>
    </message>
    <message>
        <source>Адрес оператора перевода</source>
        <translation>Адрес оператора перевода</translation>
    </message>
    <message>
        <source>Телефон или электронный адрес покупателя</source>
        <translation>Телефон или электронный адрес покупателя</translation>
    </message>
    <message>
        <source>Адрес расчетов</source>
        <translation>Адрес расчетов</translation>
    </message>
    <message>
        <source>ИНН оператора перевода</source>
        <translation>ИНН оператора перевода</translation>
    </message>
    <message>
        <source>ИНН ОФД</source>
        <translation>ИНН ОФД</translation>
    </message>
    <message>
        <source>ИНН пользователя</source>
        <translation>ИНН пользователя</translation>
    </message>
    <message>
        <source>Сумма расчета, указанного в чеке (БСО)</source>
        <translation>Сумма расчета, указанного в чеке (БСО)</translation>
    </message>
    <message>
        <source>Наименование оператора перевода</source>
        <translation>Наименование оператора перевода</translation>
    </message>
    <message>
        <source>Номер автомата</source>
        <translation>Номер автомата</translation>
    </message>
    <message>
        <source>Регистрационный номер ККТ</source>
        <translation>Регистрационный номер ККТ</translation>
    </message>
    <message>
        <source>Операция платежного агента</source>
        <translation>Операция платежного агента</translation>
    </message>
    <message>
        <source>Наименование ОФД</source>
        <translation>Наименование ОФД</translation>
    </message>
    <message>
        <source>Наименование пользователя</source>
        <translation>Наименование пользователя</translation>
    </message>
    <message>
        <source>Применяемая система налогообложения</source>
        <translation>Применяемая система налогообложения</translation>
    </message>
    <message>
        <source>Признак шифрования</source>
        <translation>Признак шифрования</translation>
    </message>
    <message>
        <source>Признак агента</source>
        <translation>Признак агента</translation>
    </message>
    <message>
        <source>Адрес сайта ФНС</source>
        <translation>Адрес сайта ФНС</translation>
    </message>
    <message>
        <source>Системы налогообложения</source>
        <translation>Системы налогообложения</translation>
    </message>
    <message>
        <source>Телефон платежного агента</source>
        <translation>Телефон платежного агента</translation>
    </message>
    <message>
        <source>Телефон оператора по приему платежей</source>
        <translation>Телефон оператора по приему платежей</translation>
    </message>
    <message>
        <source>Телефон оператора перевода</source>
        <translation>Телефон оператора перевода</translation>
    </message>
    <message>
        <source>Дополнительный реквизит пользователя</source>
        <translation>Дополнительный реквизит пользователя</translation>
    </message>
    <message>
        <source>Наименование дополнительного реквизита пользователя</source>
        <translation>Наименование дополнительного реквизита пользователя</translation>
    </message>
    <message>
        <source>Значение дополнительного реквизита пользователя</source>
        <translation>Значение дополнительного реквизита пользователя</translation>
    </message>
    <message>
        <source>Код причины перерегистрации</source>
        <translation>Код причины перерегистрации</translation>
    </message>
    <message>
        <source>Признак ККТ для расчетов только в Интернет</source>
        <translation>Признак ККТ для расчетов только в Интернет</translation>
    </message>
    <message>
        <source>Признак расчетов за услуги</source>
        <translation>Признак расчетов за услуги</translation>
    </message>
    <message>
        <source>Признак АС БСО</source>
        <translation>Признак АС БСО</translation>
    </message>
    <message>
        <source>Адрес электронной почты отправителя чека</source>
        <translation>Адрес электронной почты отправителя чека</translation>
    </message>
    <message>
        <source>Признак проведения лотереи</source>
        <translation>Признак проведения лотереи</translation>
    </message>
    <message>
        <source>Телефон поставщика</source>
        <translation>Телефон поставщика</translation>
    </message>
    <message>
        <source>Тип коррекции</source>
        <translation>Тип коррекции</translation>
    </message>
    <message>
        <source>Основание для коррекции</source>
        <translation>Основание для коррекции</translation>
    </message>
    <message>
        <source>Описание коррекции</source>
        <translation>Описание коррекции</translation>
    </message>
    <message>
        <source>Дата документа основания для коррекции</source>
        <translation>Дата документа основания для коррекции</translation>
    </message>
    <message>
        <source>Номер документа основания для коррекции</source>
        <translation>Номер документа основания для коррекции</translation>
    </message>
    <message>
        <source>Место расчетов</source>
        <translation>Место расчетов</translation>
    </message>
    <message>
        <source>Дополнительный реквизит предмета расчета</source>
        <translation>Дополнительный реквизит предмета расчета</translation>
    </message>
    <message>
        <source>Дополнительный реквизит чека (БСО)</source>
        <translation>Дополнительный реквизит чека (БСО)</translation>
    </message>
    <message>
        <source>Признак проведения азартных игр</source>
        <translation>Признак проведения азартных игр</translation>
    </message>
    <message>
        <source>Единица измерения предмета расчета</source>
        <translation>Единица измерения предмета расчета</translation>
    </message>
    <message>
        <source>Коды причин изменения сведений о ККТ</source>
        <translation>Коды причин изменения сведений о ККТ</translation>
    </message>
    <message>
        <source>Признак торговли подакцизными товарами</source>
        <translation>Признак торговли подакцизными товарами</translation>
    </message>
    <message>
        <source>Признак предмета расчета</source>
        <translation>Признак предмета расчета</translation>
    </message>
    <message>
        <source>Признак способа расчета</source>
        <translation>Признак способа расчета</translation>
    </message>
    <message>
        <source>Признак агента по предмету расчета</source>
        <translation>Признак агента по предмету расчета</translation>
    </message>
    <message>
        <source>Данные агента</source>
        <translation>Данные агента</translation>
    </message>
    <message>
        <source>Данные поставщика</source>
        <translation>Данные поставщика</translation>
    </message>
    <message>
        <source>Наименование поставщика</source>
        <translation>Наименование поставщика</translation>
    </message>
    <message>
        <source>ИНН поставщика</source>
        <translation>ИНН поставщика</translation>
    </message>
    <message>
        <source>Платежные реквизиты поставщика</source>
        <translation>Платежные реквизиты поставщика</translation>
    </message>
    <message>
        <source>не заполнено</source>
        <translation>не заполнено</translation>
    </message>
    <message>
        <source>не более %1 символов (введено %2)</source>
        <translation>не более %1 символов (введено %2)</translation>
    </message>
    <message>
        <source>недопустимое значение %1</source>
        <translation>недопустимое значение %1</translation>
    </message>
    <message>
        <source>недопустимая дата</source>
        <translation>недопустимая дата</translation>
    </message>
    <message>
        <source>реквизит %1 не входит в его состав</source>
        <translation>реквизит %1 не входит в его состав</translation>
    </message>
    <message>
        <source>вместе длиннее %1 байт (%2)</source>
        <translation>вместе длиннее %1 байт (%2)</translation>
    </message>
    <message>
        <source>Замена фискального накопителя</source>
        <translation>Замена фискального накопителя</translation>
    </message>
    <message>
        <source>Замена оператора фискальных данных</source>
        <translation>Замена оператора фискальных данных</translation>
    </message>
    <message>
        <source>Изменение наименования пользователя</source>
        <translation>Изменение наименования пользователя</translation>
    </message>
    <message>
        <source>Изменение адреса и (или) места расчетов</source>
        <translation>Изменение адреса и (или) места расчетов</translation>
    </message>
    <message>
        <source>Перевод из автономного режима в режим передачи данных</source>
        <translation>Перевод из автономного режима в режим передачи данных</translation>
    </message>
    <message>
        <source>Перевод из режима передачи данных в автономный режим</source>
        <translation>Перевод из режима передачи данных в автономный режим</translation>
    </message>
    <message>
        <source>Изменение версии модели ККТ</source>
        <translation>Изменение версии модели ККТ</translation>
    </message>
    <message>
        <source>Изменение перечня систем налогообложения</source>
        <translation>Изменение перечня систем налогообложения</translation>
    </message>
    <message>
        <source>Изменение номера автомата</source>
        <translation>Изменение номера автомата</translation>
    </message>
    <message>
        <source>Перевод из автоматического режима в неавтоматический</source>
        <translation>Перевод из автоматического режима в неавтоматический</translation>
    </message>
    <message>
        <source>Перевод из неавтоматического режима в автоматический</source>
        <translation>Перевод из неавтоматического режима в автоматический</translation>
    </message>
    <message>
        <source>Перевод в режим, позволяющий формировать БСО</source>
        <translation>Перевод в режим, позволяющий формировать БСО</translation>
    </message>
    <message>
        <source>Перевод в режим, не позволяющий формировать БСО</source>
        <translation>Перевод в режим, не позволяющий формировать БСО</translation>
    </message>
    <message>
        <source>Перевод из режима расчетов в сети Интернет в режим печати чеков</source>
        <translation>Перевод из режима расчетов в сети Интернет в режим печати чеков</translation>
    </message>
    <message>
        <source>Перевод в режим расчетов в сети Интернет</source>
        <translation>Перевод в режим расчетов в сети Интернет</translation>
    </message>
    <message>
        <source>Изменение версии ФФД</source>
        <translation>Изменение версии ФФД</translation>
    </message>
    <message>
        <source>Иные причины</source>
        <translation>Иные причины</translation>
    </message>
    <message>
        <source>нужен номер телефона в виде +79001234567 или адрес электронной почты</source>
        <translation>нужен номер телефона в виде +79001234567 или адрес электронной почты</translation>
    </message>
    <message>
        <source>Перевод в режим, не позволяющий оказывать услуги платежного агента</source>
        <translation>Перевод в режим, не позволяющий оказывать услуги платежного агента</translation>
    </message>
    <message>
        <source>Перевод в режим, позволяющий оказывать услуги платежного агента</source>
        <translation>Перевод в режим, позволяющий оказывать услуги платежного агента</translation>
    </message>
    <message>
        <source>Прекращение проведения азартных игр</source>
        <translation>Прекращение проведения азартных игр</translation>
    </message>
    <message>
        <source>Начало проведения азартных игр</source>
        <translation>Начало проведения азартных игр</translation>
    </message>
    <message>
        <source>Прекращение проведения лотерей</source>
        <translation>Прекращение проведения лотерей</translation>
    </message>
    <message>
        <source>Начало проведения лотерей</source>
        <translation>Начало проведения лотерей</translation>
    </message>
</context>
<context>
    <name>FrAnswers</name>
    <message>
        <source>Ошибок нет</source>
        <translation>Ошибок нет</translation>
    </message>
    <message>
        <source>Контрольная лента обработана без ошибок</source>
        <translation>Контрольная лента обработана без ошибок</translation>
    </message>
    <message>
        <source>Неверная цена (сумма)</source>
        <translation>Неверная цена (сумма)</translation>
    </message>
    <message>
        <source>Неверное количество</source>
        <translation>Неверное количество</translation>
    </message>
    <message>
        <source>Переполнение счетчика наличности</source>
        <translation>Переполнение счетчика наличности</translation>
    </message>
    <message>
        <source>Невозможно сторно последней операции</source>
        <translation>Невозможно сторно последней операции</translation>
    </message>
    <message>
        <source>Сторно по коду невозможно (в чеке зарегистрировано меньшее количество товаров с указанным кодом)</source>
        <translation>Сторно по коду невозможно (в чеке зарегистрировано меньшее количество товаров с указанным кодом)</translation>
    </message>
    <message>
        <source>Невозможен повтор последней операции</source>
        <translation>Невозможен повтор последней операции</translation>
    </message>
    <message>
        <source>Повторная скидка на операцию невозможна</source>
        <translation>Повторная скидка на операцию невозможна</translation>
    </message>
    <message>
        <source>Скидка/надбавка на предыдущую операцию невозможна</source>
        <translation>Скидка/надбавка на предыдущую операцию невозможна</translation>
    </message>
    <message>
        <source>Неверный код товара</source>
        <translation>Неверный код товара</translation>
    </message>
    <message>
        <source>Неверный штрихкод товара</source>
        <translation>Неверный штрихкод товара</translation>
    </message>
    <message>
        <source>Неверный формат</source>
        <translation>Неверный формат</translation>
    </message>
    <message>
        <source>Неверная длина</source>
        <translation>Неверная длина</translation>
    </message>
    <message>
        <source>ККТ заблокирована в режиме ввода даты</source>
        <translation>ККТ заблокирована в режиме ввода даты</translation>
    </message>
    <message>
        <source>Требуется подтверждение ввода даты</source>
        <translation>Требуется подтверждение ввода даты</translation>
    </message>
    <message>
        <source>Нет больше данных для передачи ПО ККТ</source>
        <translation>Нет больше данных для передачи ПО ККТ</translation>
    </message>
    <message>
        <source>Нет подтверждения или отмены продажи</source>
        <translation>Нет подтверждения или отмены продажи</translation>
    </message>
    <message>
        <source>Отчет с гашением прерван. Вход в режим невозможен.</source>
        <translation>Отчет с гашением прерван. Вход в режим невозможен.</translation>
    </message>
    <message>
        <source>Отключение контроля наличности невозможно (не настроены необходимые типы оплаты).</source>
        <translation>Отключение контроля наличности невозможно (не настроены необходимые типы оплаты).</translation>
    </message>
    <message>
        <source>Вход в режим заблокирован</source>
        <translation>Вход в режим заблокирован</translation>
    </message>
    <message>
        <source>Проверьте дату и время</source>
        <translation>Проверьте дату и время</translation>
    </message>
    <message>
        <source>Дата и время в ККТ меньше чем в ФН</source>
        <translation>Дата и время в ККТ меньше чем в ФН</translation>
    </message>
    <message>
        <source>Невозможно закрыть архив</source>
        <translation>Невозможно закрыть архив</translation>
    </message>
    <message>
        <source>Товар не найден</source>
        <translation>Товар не найден</translation>
    </message>
    <message>
        <source>Весовой штрихкод с количеством &lt;&gt;1.000</source>
        <translation>Весовой штрихкод с количеством &lt;&gt;1.000</translation>
    </message>
    <message>
        <source>Переполнение буфера чека</source>
        <translation>Переполнение буфера чека</translation>
    </message>
    <message>
        <source>Недостаточное количество товара</source>
        <translation>Недостаточное количество товара</translation>
    </message>
    <message>
        <source>Сторнируемое количество больше проданного</source>
        <translation>Сторнируемое количество больше проданного</translation>
    </message>
    <message>
        <source>Заблокированный товар не найден в буфере чека</source>
        <translation>Заблокированный товар не найден в буфере чека</translation>
    </message>
    <message>
        <source>Данный товар не продавался в чеке, сторно невозможно</source>
        <translation>Данный товар не продавался в чеке, сторно невозможно</translation>
    </message>
    <message>
        <source>Неверная команда от ККТ</source>
        <translation>Неверная команда от ККТ</translation>
    </message>
    <message>
        <source>Команда не реализуется в данном режиме ККТ</source>
        <translation>Команда не реализуется в данном режиме ККТ</translation>
    </message>
    <message>
        <source>Нет бумаги</source>
        <translation>Нет бумаги</translation>
    </message>
    <message>
        <source>Нет связи с принтером чеков</source>
        <translation>Нет связи с принтером чеков</translation>
    </message>
    <message>
        <source>Механическая ошибка печатающего устройства</source>
        <translation>Механическая ошибка печатающего устройства</translation>
    </message>
    <message>
        <source>Неверный тип чека</source>
        <translation>Неверный тип чека</translation>
    </message>
    <message>
        <source>Нет больше строк картинки/штрихкода</source>
        <translation>Нет больше строк картинки/штрихкода</translation>
    </message>
    <message>
        <source>Неверный номер регистра</source>
        <translation>Неверный номер регистра</translation>
    </message>
    <message>
        <source>Недопустимое целевое устройство</source>
        <translation>Недопустимое целевое устройство</translation>
    </message>
    <message>
        <source>Нет места в массиве картинок/штрихкодов</source>
        <translation>Нет места в массиве картинок/штрихкодов</translation>
    </message>
    <message>
        <source>Неверный номер картинки/штрихкода (картинка/штрихкод отсутствует)</source>
        <translation>Неверный номер картинки/штрихкода (картинка/штрихкод отсутствует)</translation>
    </message>
    <message>
        <source>Сумма сторно больше, чем было получено данным типом оплаты</source>
        <translation>Сумма сторно больше, чем было получено данным типом оплаты</translation>
    </message>
    <message>
        <source>Сумма не наличных платежей превышает сумму чека</source>
        <translation>Сумма безналичных платежей превышает сумму чека</translation>
    </message>
    <message>
        <source>Сумма платежей меньше суммы чека</source>
        <translation>Сумма платежей меньше суммы чека</translation>
    </message>
    <message>
        <source>Накопление меньше суммы возврата или аннулирования</source>
        <translation>Накопление меньше суммы возврата или аннулирования</translation>
    </message>
    <message>
        <source>Переполнение суммы платежей</source>
        <translation>Переполнение суммы платежей</translation>
    </message>
    <message>
        <source>Предыдущая операция незавершена</source>
        <translation>Предыдущая операция незавершена</translation>
    </message>
    <message>
        <source>Ошибка GSM-модуля</source>
        <translation>Ошибка GSM-модуля</translation>
    </message>
    <message>
        <source>Данная модель ККТ не может выполнить команду</source>
        <translation>Данная модель ККТ не может выполнить команду</translation>
    </message>
    <message>
        <source>Неверная величина скидки / надбавки</source>
        <translation>Неверная величина скидки / надбавки</translation>
    </message>
    <message>
        <source>Операция после скидки / надбавки невозможна</source>
        <translation>Операция после скидки / надбавки невозможна</translation>
    </message>
    <message>
        <source>Неверная секция</source>
        <translation>Неверная секция</translation>
    </message>
    <message>
        <source>Неверный вид оплаты</source>
        <translation>Неверный вид оплаты</translation>
    </message>
    <message>
        <source>Переполнение при умножении</source>
        <translation>Переполнение при умножении</translation>
    </message>
    <message>
        <source>Операция запрещена в таблице настроек</source>
        <translation>Операция запрещена в таблице настроек</translation>
    </message>
    <message>
        <source>Переполнение итога чека</source>
        <translation>Переполнение итога чека</translation>
    </message>
    <message>
        <source>Открыт чек аннулирования – операция невозможна</source>
        <translation>Открыт чек аннулирования – операция невозможна</translation>
    </message>
    <message>
        <source>Переполнение буфера контрольной ленты</source>
        <translation>Переполнение буфера контрольной ленты</translation>
    </message>
    <message>
        <source>Вносимая клиентом сумма меньше суммы чека</source>
        <translation>Вносимая клиентом сумма меньше суммы чека</translation>
    </message>
    <message>
        <source>Открыт чек возврата – операция невозможна</source>
        <translation>Открыт чек возврата – операция невозможна</translation>
    </message>
    <message>
        <source>Смена превысила 24 часа</source>
        <translation>Смена превысила 24 часа</translation>
    </message>
    <message>
        <source>Открыт чек продажи – операция невозможна</source>
        <translation>Открыт чек продажи – операция невозможна</translation>
    </message>
    <message>
        <source>Переполнение ФП</source>
        <translation>Переполнение ФП</translation>
    </message>
    <message>
        <source>Неверный пароль</source>
        <translation>Неверный пароль</translation>
    </message>
    <message>
        <source>Буфер контрольной ленты не переполнен</source>
        <translation>Буфер контрольной ленты не переполнен</translation>
    </message>
    <message>
        <source>Идет обработка контрольной ленты</source>
        <translation>Идет обработка контрольной ленты</translation>
    </message>
    <message>
        <source>Обнуленная касса (повторное гашение невозможно)</source>
        <translation>Обнуленная касса (повторное гашение невозможно)</translation>
    </message>
    <message>
        <source>Неверный номер таблицы</source>
        <translation>Неверный номер таблицы</translation>
    </message>
    <message>
        <source>Неверный номер ряда</source>
        <translation>Неверный номер ряда</translation>
    </message>
    <message>
        <source>Неверный номер поля</source>
        <translation>Неверный номер поля</translation>
    </message>
    <message>
        <source>Неверная дата</source>
        <translation>Неверная дата</translation>
    </message>
    <message>
        <source>Неверное время</source>
        <translation>Неверное время</translation>
    </message>
    <message>
        <source>Сумма чека по секции меньше суммы сторно</source>
        <translation>Сумма чека по секции меньше суммы сторно</translation>
    </message>
    <message>
        <source>Подсчет суммы сдачи невозможен</source>
        <translation>Подсчет суммы сдачи невозможен</translation>
    </message>
    <message>
        <source>В ККТ нет денег для выплаты</source>
        <translation>В ККТ нет денег для выплаты</translation>
    </message>
    <message>
        <source>Чек закрыт – операция невозможна</source>
        <translation>Чек закрыт – операция невозможна</translation>
    </message>
    <message>
        <source>Чек открыт – операция невозможна</source>
        <translation>Чек открыт – операция невозможна</translation>
    </message>
    <message>
        <source>Смена открыта, операция невозможна</source>
        <translation>Смена открыта, операция невозможна</translation>
    </message>
    <message>
        <source>Заводской номер уже задан</source>
        <translation>Заводской номер уже задан</translation>
    </message>
    <message>
        <source>Неверный номер смены</source>
        <translation>Неверный номер смены</translation>
    </message>
    <message>
        <source>Неверный тип отчета</source>
        <translation>Неверный тип отчета</translation>
    </message>
    <message>
        <source>Недопустимый пароль</source>
        <translation>Недопустимый пароль</translation>
    </message>
    <message>
        <source>Недопустимый заводской номер ККТ</source>
        <translation>Недопустимый заводской номер ККТ</translation>
    </message>
    <message>
        <source>Недопустимый РНМ</source>
        <translation>Недопустимый РНМ</translation>
    </message>
    <message>
        <source>Недопустимый ИНН</source>
        <translation>Недопустимый ИНН</translation>
    </message>
    <message>
        <source>ККТ не фискализирована</source>
        <translation>ККТ не фискализирована</translation>
    </message>
    <message>
        <source>Не задан заводской номер</source>
        <translation>Не задан заводской номер</translation>
    </message>
    <message>
        <source>Нет отчетов</source>
        <translation>Нет отчетов</translation>
    </message>
    <message>
        <source>Режим не активизирован</source>
        <translation>Режим не активизирован</translation>
    </message>
    <message>
        <source>Нет указанного чека в КЛ</source>
        <translation>Нет указанного чека в КЛ</translation>
    </message>
    <message>
        <source>Нет больше записей КЛ</source>
        <translation>Нет больше записей КЛ</translation>
    </message>
    <message>
        <source>Некорректный код или номер кода защиты ККТ</source>
        <translation>Некорректный код или номер кода защиты ККТ</translation>
    </message>
    <message>
        <source>Отсутствуют данные в буфере ККТ</source>
        <translation>Отсутствуют данные в буфере ККТ</translation>
    </message>
    <message>
        <source>Требуется выполнение общего гашения</source>
        <translation>Требуется выполнение общего гашения</translation>
    </message>
    <message>
        <source>Команда не разрешена введенными кодами защиты ККТ</source>
        <translation>Команда не разрешена введенными кодами защиты ККТ</translation>
    </message>
    <message>
        <source>Невозможна отмена скидки/надбавки</source>
        <translation>Невозможна отмена скидки/надбавки</translation>
    </message>
    <message>
        <source>Невозможно закрыть чек данным типом оплаты (в чеке присутствуют операции без контроля наличных)</source>
        <translation>Невозможно закрыть чек данным типом оплаты (в чеке присутствуют операции без контроля наличных)</translation>
    </message>
    <message>
        <source>Неверный номер маршрута</source>
        <translation>Неверный номер маршрута</translation>
    </message>
    <message>
        <source>Неверный номер начальной зоны</source>
        <translation>Неверный номер начальной зоны</translation>
    </message>
    <message>
        <source>Неверный номер конечной зоны</source>
        <translation>Неверный номер конечной зоны</translation>
    </message>
    <message>
        <source>Неверный тип тарифа</source>
        <translation>Неверный тип тарифа</translation>
    </message>
    <message>
        <source>Неверный тариф</source>
        <translation>Неверный тариф</translation>
    </message>
    <message>
        <source>Ошибка обмена с фискальным модулем</source>
        <translation>Ошибка обмена с фискальным модулем</translation>
    </message>
    <message>
        <source>Необходимо провести профилактические работы</source>
        <translation>Необходимо провести профилактические работы</translation>
    </message>
    <message>
        <source>Неверные номера смен в ККТ и ФН</source>
        <translation>Неверные номера смен в ККТ и ФН</translation>
    </message>
    <message>
        <source>Нет устройства, обрабатывающего данную команду</source>
        <translation>Нет устройства, обрабатывающего данную команду</translation>
    </message>
    <message>
        <source>Нет связи с внешним устройством</source>
        <translation>Нет связи с внешним устройством</translation>
    </message>
    <message>
        <source>Ошибочное состояние ТРК</source>
        <translation>Ошибочное состояние ТРК</translation>
    </message>
    <message>
        <source>Больше одной регистрации в чеке</source>
        <translation>Больше одной регистрации в чеке</translation>
    </message>
    <message>
        <source>Ошибочный номер ТРК</source>
        <translation>Ошибочный номер ТРК</translation>
    </message>
    <message>
        <source>Неверный делитель</source>
        <translation>Неверный делитель</translation>
    </message>
    <message>
        <source>Активизация данного ФН в составе данной ККТ невозможна</source>
        <translation>Активизация данного ФН в составе данной ККТ невозможна</translation>
    </message>
    <message>
        <source>Перегрев головки принтера</source>
        <translation>Перегрев головки принтера</translation>
    </message>
    <message>
        <source>Ошибка обмена с ФН на уровне интерфейса I 2C</source>
        <translation>Ошибка обмена с ФН на уровне интерфейса I 2C</translation>
    </message>
    <message>
        <source>Ошибка формата передачи ФН</source>
        <translation>Ошибка формата передачи ФН</translation>
    </message>
    <message>
        <source>Неверное состояние ФН</source>
        <translation>Неверное состояние ФН</translation>
    </message>
    <message>
        <source>Неисправимая ошибка ФН</source>
        <translation>Неисправимая ошибка ФН</translation>
    </message>
    <message>
        <source>Ошибка КС ФН</source>
        <translation>Ошибка КС ФН</translation>
    </message>
    <message>
        <source>Закончен срок эксплуатации ФН</source>
        <translation>Закончен срок эксплуатации ФН</translation>
    </message>
    <message>
        <source>Архив ФН переполнен</source>
        <translation>Архив ФН переполнен</translation>
    </message>
    <message>
        <source>В ФН переданы неверная дата или время</source>
        <translation>В ФН переданы неверная дата или время</translation>
    </message>
    <message>
        <source>В ФН нет запрошенных данных</source>
        <translation>В ФН нет запрошенных данных</translation>
    </message>
    <message>
        <source>Переполнение ФН (итог чека)</source>
        <translation>Переполнение ФН (итог чека)</translation>
    </message>
    <message>
        <source>Буфер переполнен</source>
        <translation>Буфер переполнен</translation>
    </message>
    <message>
        <source>Невозможно напечатать вторую фискальную копию</source>
        <translation>Невозможно напечатать вторую фискальную копию</translation>
    </message>
    <message>
        <source>Требуется гашение ЭЖ</source>
        <translation>Требуется гашение ЭЖ</translation>
    </message>
    <message>
        <source>Сумма налога больше суммы регистраций по чеку и/или итога или больше суммы регистрации</source>
        <translation>Сумма налога больше суммы регистраций по чеку и/или итога или больше суммы регистрации</translation>
    </message>
    <message>
        <source>Начисление налога на последнюю операцию невозможно</source>
        <translation>Начисление налога на последнюю операцию невозможно</translation>
    </message>
    <message>
        <source>Неверный номер ФН</source>
        <translation>Неверный номер ФН</translation>
    </message>
    <message>
        <source>Сумма сторно налога больше суммы зарегистрированного налога данного	типа</source>
        <translation>Сумма сторно налога больше суммы зарегистрированного налога данного типа</translation>
    </message>
    <message>
        <source>Ошибка SD</source>
        <translation>Ошибка SD</translation>
    </message>
    <message>
        <source>Операция невозможна, недостаточно питания</source>
        <translation>Операция невозможна, недостаточно питания</translation>
    </message>
    <message>
        <source>Некорректное значение параметров команды ФН</source>
        <translation>Некорректное значение параметров команды ФН</translation>
    </message>
    <message>
        <source>Превышение размеров TLV данных ФН</source>
        <translation>Превышение размеров TLV данных ФН</translation>
    </message>
    <message>
        <source>Нет транспортного соединения ФН</source>
        <translation>Нет транспортного соединения ФН</translation>
    </message>
    <message>
        <source>Исчерпан ресурс КС ФН</source>
        <translation>Исчерпан ресурс КС ФН</translation>
    </message>
    <message>
        <source>Исчерпан ресурс хранения ФН</source>
        <translation>Исчерпан ресурс хранения ФН</translation>
    </message>
    <message>
        <source>Сообщение от ОФД не может быть принято ФН</source>
        <translation>Сообщение от ОФД не может быть принято ФН</translation>
    </message>
    <message>
        <source>В ФН есть неотправленные ФД</source>
        <translation>В ФН есть неотправленные ФД</translation>
    </message>
    <message>
        <source>Ошибочные флаги агента</source>
        <translation>Ошибочные флаги агента</translation>
    </message>
    <message>
        <source>Не хватает реквизитов</source>
        <translation>Не хватает реквизитов</translation>
    </message>
    <message>
        <source>Выбор</source>
        <translation>Выбор</translation>
    </message>
    <message>
        <source>Регистрация</source>
        <translation>Регистрация</translation>
    </message>
    <message>
        <source>Режим статистики</source>
        <translation>Режим статистики</translation>
    </message>
    <message>
        <source>Режим закрытия смены</source>
        <translation>Режим закрытия смены</translation>
    </message>
    <message>
        <source>Программирование</source>
        <translation>Программирование</translation>
    </message>
    <message>
        <source>Ввод ЗН</source>
        <translation>Ввод ЗН</translation>
    </message>
    <message>
        <source>Доступ к ФН</source>
        <translation>Доступ к ФН</translation>
    </message>
    <message>
        <source>Дополнительный</source>
        <translation>Дополнительный</translation>
    </message>
    <message>
        <source>Ожидание команды</source>
        <translation>Ожидание команды</translation>
    </message>
    <message>
        <source>Ввод пароля</source>
        <translation>Ввод пароля</translation>
    </message>
    <message>
        <source>Идет обнуление таблиц и гашение операционных регистров</source>
        <translation>Идет обнуление таблиц и гашение операционных регистров</translation>
    </message>
    <message>
        <source>Ожидание ввода секции</source>
        <translation>Ожидание ввода секции</translation>
    </message>
    <message>
        <source>Идет печать статистики</source>
        <translation>Идет печать статистики</translation>
    </message>
    <message>
        <source>Идет печать отчета о закрытии смены или контрольной ленты</source>
        <translation>Идет печать отчета о закрытии смены или контрольной ленты</translation>
    </message>
    <message>
        <source>Ввод данных</source>
        <translation>Ввод данных</translation>
    </message>
    <message>
        <source>Выполняется тестовый прогон</source>
        <translation>Выполняется тестовый прогон</translation>
    </message>
    <message>
        <source>Ожидание сторно по штрихкоду</source>
        <translation>Ожидание сторно по штрихкоду</translation>
    </message>
    <message>
        <source>Формирование служебного отчета</source>
        <translation>Формирование служебного отчета</translation>
    </message>
    <message>
        <source>Подтверждение гашения</source>
        <translation>Подтверждение гашения</translation>
    </message>
    <message>
        <source>Идет печать отчета</source>
        <translation>Идет печать отчета</translation>
    </message>
    <message>
        <source>Режим ввода времени с клавиатуры</source>
        <translation>Режим ввода времени с клавиатуры</translation>
    </message>
    <message>
        <source>Прием платежей</source>
        <translation>Прием платежей</translation>
    </message>
    <message>
        <source>Ввод даты с клавиатуры</source>
        <translation>Ввод даты с клавиатуры</translation>
    </message>
    <message>
        <source>Подтверждение ввода</source>
        <translation>Подтверждение ввода</translation>
    </message>
    <message>
        <source>Режим тестов (для технологической ККТ)</source>
        <translation>Режим тестов (для технологической ККТ)</translation>
    </message>
    <message>
        <source>Ожидание печати отложенного документа</source>
        <translation>Ожидание печати отложенного документа</translation>
    </message>
    <message>
        <source>Ожидание подтверждения общего гашения</source>
        <translation>Ожидание подтверждения общего гашения</translation>
    </message>
    <message>
        <source>Ввод даты после сбоя часов</source>
        <translation>Ввод даты после сбоя часов</translation>
    </message>
    <message>
        <source>Печать отложенного документа</source>
        <translation>Печать отложенного документа</translation>
    </message>
    <message>
        <source>Идет общее гашение</source>
        <translation>Идет общее гашение</translation>
    </message>
    <message>
        <source>Ввод времени после сбоя часов</source>
        <translation>Ввод времени после сбоя часов</translation>
    </message>
    <message>
        <source>Начальная инициализация ККТ</source>
        <translation>Начальная инициализация ККТ</translation>
    </message>
    <message>
        <source>Ожидание подтверждения обнуления таблиц</source>
        <translation>Ожидание подтверждения обнуления таблиц</translation>
    </message>
    <message>
        <source>Разные накопители памяти</source>
        <translation>Разные накопители памяти</translation>
    </message>
    <message>
        <source>ККТ не инициализирована</source>
        <translation>ККТ не инициализирована</translation>
    </message>
    <message>
        <source>ККТ заблокирована при вводе даты, меньшей даты последней записи ФН</source>
        <translation>ККТ заблокирована при вводе даты, меньшей даты последней записи ФН</translation>
    </message>
    <message>
        <source>Подтверждение ввода даты</source>
        <translation>Подтверждение ввода даты</translation>
    </message>
    <message>
        <source>Оповещение о переводе часов на летнее/зимнее время</source>
        <translation>Оповещение о переводе часов на летнее/зимнее время</translation>
    </message>
    <message>
        <source>Блокировка при ошибке ФН</source>
        <translation>Блокировка при ошибке ФН</translation>
    </message>
    <message>
        <source>Блокировка при аппаратных ошибках</source>
        <translation>Блокировка при аппаратных ошибках</translation>
    </message>
    <message>
        <source>Настройка</source>
        <translation>Настройка</translation>
    </message>
    <message>
        <source>Готовность фискализации</source>
        <translation>Готовность фискализации</translation>
    </message>
    <message>
        <source>Фискальный режим</source>
        <translation>Фискальный режим</translation>
    </message>
    <message>
        <source>Постфискальный режим, идет передача ФД в ОФД</source>
        <translation>Постфискальный режим, идет передача ФД в ОФД</translation>
    </message>
    <message>
        <source>Чтение данных из архива ФН</source>
        <translation>Чтение данных из архива ФН</translation>
    </message>
    <message>
        <source>Нет открытого документа</source>
        <translation>Нет открытого документа</translation>
    </message>
    <message>
        <source>Отчет о регистрации ККТ</source>
        <translation>Отчет о регистрации ККТ</translation>
    </message>
    <message>
        <source>Отчет об открытии смены</source>
        <translation>Отчет об открытии смены</translation>
    </message>
    <message>
        <source>Кассовый чек</source>
        <translation>Кассовый чек</translation>
    </message>
    <message>
        <source>Отчет о закрытии смены</source>
        <translation>Отчет о закрытии смены</translation>
    </message>
    <message>
        <source>Отчет о закрытии фискального режима</source>
        <translation>Отчет о закрытии фискального режима</translation>
    </message>
    <message>
        <source>БСО</source>
        <translation>БСО</translation>
    </message>
    <message>
        <source>Отчет об изменении параметров регистрации ККТ в связи с заменой ФН</source>
        <translation>Отчет об изменении параметров регистрации ККТ в связи с заменой ФН</translation>
    </message>
    <message>
        <source>Отчет об изменении параметров регистрации ККТ</source>
        <translation>Отчет об изменении параметров регистрации ККТ</translation>
    </message>
    <message>
        <source>Кассовый чек коррекции</source>
        <translation>Кассовый чек коррекции</translation>
    </message>
    <message>
        <source>БСО коррекции</source>
        <translation>БСО коррекции</translation>
    </message>
    <message>
        <source>Отчет о текущем состоянии расчетов</source>
        <translation>Отчет о текущем состоянии расчетов</translation>
    </message>
    <message>
        <source>нет данных</source>
        <translation>нет данных</translation>
    </message>
    <message>
        <source>получены</source>
        <translation>получены</translation>
    </message>
    <message>
        <source>Критическая ошибка ФН</source>
        <translation>Критическая ошибка ФН</translation>
    </message>
    <message>
        <source>Срочная замена КС</source>
        <translation>Срочная замена КС</translation>
    </message>
    <message>
        <source>Исчерпание ресурса КС</source>
        <translation>Исчерпание ресурса КС</translation>
    </message>
    <message>
        <source>Переполнение памяти ФН</source>
        <translation>Переполнение памяти ФН</translation>
    </message>
    <message>
        <source>Превышено время ожидания ответа ОФД</source>
        <translation>Превышено время ожидания ответа ОФД</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>Нет связи с ККТ</source>
        <translation>Нет связи с ККТ</translation>
    </message>
    <message>
        <source>ККТ не подтвердила выполнение команды: проверьте, выполнена ли она</source>
        <translation>ККТ не подтвердила выполнение команды: проверьте, выполнена ли она</translation>
    </message>
    <message>
        <source>ККТ занята задачами другого сеанса</source>
        <translation>ККТ занята задачами другого сеанса</translation>
    </message>
    <message>
        <source>Запрос состояния</source>
        <translation>Запрос состояния</translation>
    </message>
    <message>
        <source>Чтение ячейки таблицы</source>
        <translation>Чтение ячейки таблицы</translation>
    </message>
    <message>
        <source>Выход из режима</source>
        <translation>Выход из режима</translation>
    </message>
    <message>
        <source>Внесение</source>
        <translation>Внесение</translation>
    </message>
    <message>
        <source>Закрытие чека</source>
        <translation>Закрытие чека</translation>
    </message>
    <message>
        <source>Установка времени</source>
        <translation>Установка времени</translation>
    </message>
    <message>
        <source>Запрос наличности</source>
        <translation>Запрос наличности</translation>
    </message>
    <message>
        <source>Выплата</source>
        <translation>Выплата</translation>
    </message>
    <message>
        <source>Запись ячейки таблицы</source>
        <translation>Запись ячейки таблицы</translation>
    </message>
    <message>
        <source>Вход в режим</source>
        <translation>Вход в режим</translation>
    </message>
    <message>
        <source>Запрос сменных итогов</source>
        <translation>Запрос сменных итогов</translation>
    </message>
    <message>
        <source>Аннулирование чека</source>
        <translation>Аннулирование чека</translation>
    </message>
    <message>
        <source>Закрытие смены</source>
        <translation>Закрытие смены</translation>
    </message>
    <message>
        <source>Ввод заводского номера</source>
        <translation>Ввод заводского номера</translation>
    </message>
    <message>
        <source>Установка даты</source>
        <translation>Установка даты</translation>
    </message>
    <message>
        <source>Отчёт без гашения</source>
        <translation>Отчёт без гашения</translation>
    </message>
    <message>
        <source>Общее гашение</source>
        <translation>Общее гашение</translation>
    </message>
    <message>
        <source>Чтение регистра</source>
        <translation>Чтение регистра</translation>
    </message>
    <message>
        <source>Открытие чека</source>
        <translation>Открытие чека</translation>
    </message>
    <message>
        <source>Повтор последнего документа</source>
        <translation>Повтор последнего документа</translation>
    </message>
    <message>
        <source>Оплата</source>
        <translation>Оплата</translation>
    </message>
    <message>
        <source>Открытие смены</source>
        <translation>Открытие смены</translation>
    </message>
    <message>
        <source>Запрос версии ПО</source>
        <translation>Запрос версии ПО</translation>
    </message>
    <message>
        <source>Запрос к ФН</source>
        <translation>Запрос к ФН</translation>
    </message>
    <message>
        <source>Запрос типа устройства</source>
        <translation>Запрос типа устройства</translation>
    </message>
    <message>
        <source>Активизация ФН</source>
        <translation>Активизация ФН</translation>
    </message>
    <message>
        <source>Закрытие архива ФН</source>
        <translation>Закрытие архива ФН</translation>
    </message>
    <message>
        <source>Отчёт о регистрации</source>
        <translation>Отчёт о регистрации</translation>
    </message>
    <message>
        <source>Документ по номеру</source>
        <translation>Документ по номеру</translation>
    </message>
    <message>
        <source>Документ по номеру в TLV</source>
        <translation>Документ по номеру в TLV</translation>
    </message>
    <message>
        <source>Установка часового пояса</source>
        <translation>Установка часового пояса</translation>
    </message>
    <message>
        <source>Запрос часового пояса</source>
        <translation>Запрос часового пояса</translation>
    </message>
    <message>
        <source>Формирование отчёта о регистрации</source>
        <translation>Формирование отчёта о регистрации</translation>
    </message>
    <message>
        <source>Регистрация позиции</source>
        <translation>Регистрация позиции</translation>
    </message>
    <message>
        <source>Сторно позиции</source>
        <translation>Сторно позиции</translation>
    </message>
    <message>
        <source>Запись реквизита</source>
        <translation>Запись реквизита</translation>
    </message>
    <message>
        <source>Чтение реквизита</source>
        <translation>Чтение реквизита</translation>
    </message>
    <message>
        <source>Команда 0x%1</source>
        <translation>Команда 0x%1</translation>
    </message>
    <message>
        <source>задание ожидает</source>
        <translation>задание ожидает</translation>
    </message>
    <message>
        <source>задание выполняется</source>
        <translation>задание выполняется</translation>
    </message>
    <message>
        <source>задание выполнено</source>
        <translation>задание выполнено</translation>
    </message>
    <message>
        <source>задание завершено с ошибкой</source>
        <translation>задание завершено с ошибкой</translation>
    </message>
    <message>
        <source>задание подтверждено</source>
        <translation>задание подтверждено</translation>
    </message>
    <message>
        <source>результат задания</source>
        <translation>результат задания</translation>
    </message>
    <message>
        <source>ошибка задания</source>
        <translation>ошибка задания</translation>
    </message>
    <message>
        <source>буфер заполнен</source>
        <translation>буфер заполнен</translation>
    </message>
    <message>
        <source>TID занят</source>
        <translation>TID занят</translation>
    </message>
    <message>
        <source>нет задания с таким TID</source>
        <translation>нет задания с таким TID</translation>
    </message>
    <message>
        <source>неверное сообщение</source>
        <translation>неверное сообщение</translation>
    </message>
    <message>
        <source>Неизвестная ошибка ККТ (код 0x%1)</source>
        <translation>Неизвестная ошибка ККТ (код 0x%1)</translation>
    </message>
</context>
<context>
    <name>FrCommandParams</name>
    <message>
        <source>Некорректная дата</source>
        <translation>Некорректная дата</translation>
    </message>
    <message>
        <source>Год %1 вне диапазона 2000–2099</source>
        <translation>Год %1 вне диапазона 2000–2099</translation>
    </message>
    <message>
        <source>Некорректное время</source>
        <translation>Некорректное время</translation>
    </message>
    <message>
        <source>Часовой пояс</source>
        <translation>Часовой пояс</translation>
    </message>
    <message>
        <source>Тип оплаты</source>
        <translation>Тип оплаты</translation>
    </message>
    <message>
        <source>Сумма</source>
        <translation>Сумма</translation>
    </message>
    <message>
        <source>Цена</source>
        <translation>Цена</translation>
    </message>
    <message>
        <source>Количество</source>
        <translation>Количество</translation>
    </message>
    <message>
        <source>Скидка</source>
        <translation>Скидка</translation>
    </message>
    <message>
        <source>Тип отчета</source>
        <translation>Тип отчета</translation>
    </message>
    <message>
        <source>Номер документа не может быть отрицательным: %1</source>
        <translation>Номер документа не может быть отрицательным: %1</translation>
    </message>
    <message>
        <source>Заводской номер «%1» должен быть числом из цифр</source>
        <translation>Заводской номер «%1» должен быть числом из цифр</translation>
    </message>
</context>
<context>
    <name>FrCommandsController</name>
    <message>
        <source>Пустая запись реквизита</source>
        <translation>Пустая запись реквизита</translation>
    </message>
</context>
<context>
    <name>FrDiscovery</name>
    <message>
        <source>&quot;%1&quot; - не сеть (192.168.1.0/24), не адрес и не диапазон адресов (192.168.1.20-40)</source>
        <translation>&quot;%1&quot; - не сеть (192.168.1.0/24), не адрес и не диапазон адресов (192.168.1.20-40)</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: больше %2 адресов; задайте сеть поменьше</source>
        <translation>&quot;%1&quot;: больше %2 адресов; задайте сеть поменьше</translation>
    </message>
    <message>
        <source>&quot;%1&quot; - не номер порта от 1 до 65535</source>
        <translation>&quot;%1&quot; - не номер порта от 1 до 65535</translation>
    </message>
    <message>
        <source>другой сеанс</source>
        <translation>другой сеанс</translation>
    </message>
    <message>
        <source>порт занят другой программой (%1)</source>
        <translation>порт занят другой программой (%1)</translation>
    </message>
    <message>
        <source>порт не открывается (%1)</source>
        <translation>порт не открывается (%1)</translation>
    </message>
</context>
<context>
    <name>FrDiscoveryDialog</name>
    <message>
        <source>Поиск ККТ</source>
        <translation>Поиск ККТ</translation>
    </message>
    <message>
        <source>Где искать</source>
        <translation>Где искать</translation>
    </message>
    <message>
        <source>Последовательные порты</source>
        <translation>Последовательные порты</translation>
    </message>
    <message>
        <source>Порты через запятую; можно дописать порт, которого нет в списке системы</source>
        <translation>Порты через запятую; можно дописать порт, которого нет в списке системы</translation>
    </message>
    <message>
        <source>Сеть TCP</source>
        <translation>Сеть TCP</translation>
    </message>
    <message>
        <source>Сети (192.168.1.0/24), адреса или диапазоны (192.168.1.20-40) через запятую</source>
        <translation>Сети (192.168.1.0/24), адреса или диапазоны (192.168.1.20-40) через запятую</translation>
    </message>
    <message>
        <source>Порт</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>Порт ККТ или несколько через запятую</source>
        <translation>Порт ККТ или несколько через запятую</translation>
    </message>
    <message>
        <source>Найти</source>
        <translation>Найти</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Связь</source>
        <translation>Связь</translation>
    </message>
    <message>
        <source>Устройство</source>
        <translation>Устройство</translation>
    </message>
    <message>
        <source>Заводской номер</source>
        <translation>Заводской номер</translation>
    </message>
    <message>
        <source>Версия ПО</source>
        <translation>Версия ПО</translation>
    </message>
    <message>
        <source>Режим</source>
        <translation>Режим</translation>
    </message>
    <message>
        <source>Состояние</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>Использовать</source>
        <translation>Использовать</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Задайте порт ККТ для поиска в сети.</source>
        <translation>Задайте порт ККТ для поиска в сети.</translation>
    </message>
    <message>
        <source>Негде искать: задайте порты или сеть.</source>
        <translation>Негде искать: задайте порты или сеть.</translation>
    </message>
    <message>
        <source>%1, %2 бод</source>
        <translation>%1, %2 бод</translation>
    </message>
    <message>
        <source>занята: %1</source>
        <translation>занята: %1</translation>
    </message>
    <message>
        <source>тип %1, модель %2</source>
        <translation>тип %1, модель %2</translation>
    </message>
    <message>
        <source>свободна</source>
        <translation>свободна</translation>
    </message>
    <message>
        <source>%1 пропущен: %2</source>
        <translation>%1 пропущен: %2</translation>
    </message>
    <message>
        <source>Поиск остановлен.</source>
        <translation>Поиск остановлен.</translation>
    </message>
    <message>
        <source>Поиск закончен: ККТ не найдена.</source>
        <translation>Поиск закончен: ККТ не найдена.</translation>
    </message>
    <message>
        <source>Поиск закончен.</source>
        <translation>Поиск закончен.</translation>
    </message>
    <message>
        <source>Идет поиск… Найдено ККТ: %1</source>
        <translation>Идет поиск… Найдено ККТ: %1</translation>
    </message>
    <message>
        <source>%1 Найдено ККТ: %2</source>
        <translation>%1 Найдено ККТ: %2</translation>
    </message>
</context>
<context>
    <name>FrFieldCodec</name>
    <message>
        <source>Поле BCD шириной %1 байт не поддерживается</source>
        <translation>Поле BCD шириной %1 байт не поддерживается</translation>
    </message>
    <message>
        <source>Значение %1 не помещается в поле (от 0 до %2)</source>
        <translation>Значение %1 не помещается в поле (от 0 до %2)</translation>
    </message>
    <message>
        <source>Множитель числа %1 не является степенью десяти</source>
        <translation>Множитель числа %1 не является степенью десяти</translation>
    </message>
    <message>
        <source>Значение %1 не может быть отрицательным</source>
        <translation>Значение %1 не может быть отрицательным</translation>
    </message>
    <message>
        <source>Значение %1 нельзя передать с %2 знаками после запятой без потери цифр</source>
        <translation>Значение %1 нельзя передать с %2 знаками после запятой без потери цифр</translation>
    </message>
    <message>
        <source>Значение %1 не помещается в поле суммы</source>
        <translation>Значение %1 не помещается в поле суммы</translation>
    </message>
    <message>
        <source>Некорректный IPv4-адрес «%1»: нужны четыре числа от 0 до 255 через точку</source>
        <translation>Некорректный IPv4-адрес «%1»: нужны четыре числа от 0 до 255 через точку</translation>
    </message>
    <message>
        <source>Символ «%1» нельзя записать в ККТ</source>
        <translation>Символ «%1» нельзя записать в ККТ</translation>
    </message>
    <message>
        <source>Текст длиннее %1 байт (%2)</source>
        <translation>Текст длиннее %1 байт (%2)</translation>
    </message>
    <message>
        <source>Значение %1 вне допустимого диапазона %2–%3</source>
        <translation>Значение %1 вне допустимого диапазона %2–%3</translation>
    </message>
    <message>
        <source>Управляющий символ (код 0x%1) нельзя записать в ККТ</source>
        <translation>Управляющий символ (код 0x%1) нельзя записать в ККТ</translation>
    </message>
</context>
<context>
    <name>FrFirmwareTest</name>
    <message>
        <source>Проверка уже выполняется</source>
        <translation>Проверка уже выполняется</translation>
    </message>
    <message>
        <source>Выберите файл эталонной прошивки</source>
        <translation>Выберите файл эталонной прошивки</translation>
    </message>
    <message>
        <source>Путь для сохранения прошивки с ККТ совпадает с эталонным файлом</source>
        <translation>Путь для сохранения прошивки с ККТ совпадает с эталонным файлом</translation>
    </message>
    <message>
        <source>Не удалось создать временный каталог для прошивки</source>
        <translation>Не удалось создать временный каталог для прошивки</translation>
    </message>
    <message>
        <source>получение списка IP адресов</source>
        <translation>получение списка IP адресов</translation>
    </message>
    <message>
        <source>Получение списка IP адресов</source>
        <translation>Получение списка IP адресов</translation>
    </message>
    <message>
        <source>Перевод ККТ в режим программирования</source>
        <translation>Перевод ККТ в режим программирования</translation>
    </message>
    <message>
        <source>Не удалось перевести ККТ в режим программирования. %1</source>
        <translation>Не удалось перевести ККТ в режим программирования. %1</translation>
    </message>
    <message>
        <source>Не удалось получить список IP адресов. %1</source>
        <translation>Не удалось получить список IP адресов. %1</translation>
    </message>
    <message>
        <source>Скачиваю файл: %1</source>
        <translation>Скачиваю файл: %1</translation>
    </message>
    <message>
        <source>Не удалось получить файл прошивки с устройства</source>
        <translation>Не удалось получить файл прошивки с устройства</translation>
    </message>
    <message>
        <source>Проверка завершена</source>
        <translation>Проверка завершена</translation>
    </message>
    <message>
        <source>Не удалось сохранить скачанную прошивку в %1</source>
        <translation>Не удалось сохранить скачанную прошивку в %1</translation>
    </message>
    <message>
        <source>Не удалось прочитать эталонный файл прошивки. Код 2</source>
        <translation>Не удалось прочитать эталонный файл прошивки. Код 2</translation>
    </message>
    <message>
        <source>Не удалось прочитать эталонный файл прошивки</source>
        <translation>Не удалось прочитать эталонный файл прошивки</translation>
    </message>
    <message>
        <source>Не удалось прочитать скачанный файл прошивки. Код 2</source>
        <translation>Не удалось прочитать скачанный файл прошивки. Код 2</translation>
    </message>
    <message>
        <source>Не удалось прочитать скачанный файл прошивки</source>
        <translation>Не удалось прочитать скачанный файл прошивки</translation>
    </message>
    <message>
        <source>Размеры прошивок не совпадают</source>
        <translation>Размеры прошивок не совпадают</translation>
    </message>
    <message>
        <source>Контрольные суммы прошивок не совпадают</source>
        <translation>Контрольные суммы прошивок не совпадают</translation>
    </message>
    <message>
        <source>Эталонная и скачанная прошивки идентичны</source>
        <translation>Эталонная и скачанная прошивки идентичны</translation>
    </message>
</context>
<context>
    <name>FrHardwareCheck</name>
    <message>
        <source>Связь и тип устройства</source>
        <translation>Связь и тип устройства</translation>
    </message>
    <message>
        <source>Состояние и датчики</source>
        <translation>Состояние и датчики</translation>
    </message>
    <message>
        <source>Состояние ФН</source>
        <translation>Состояние ФН</translation>
    </message>
    <message>
        <source>Срок действия ФН</source>
        <translation>Срок действия ФН</translation>
    </message>
    <message>
        <source>Часы ККТ</source>
        <translation>Часы ККТ</translation>
    </message>
    <message>
        <source>%1: ошибка. %2</source>
        <translation>%1: ошибка. %2</translation>
    </message>
    <message>
        <source>%1: ККТ отвечает, устройство «%2», протокол/тип/модель %3/%4/%5</source>
        <translation>%1: ККТ отвечает, устройство «%2», протокол/тип/модель %3/%4/%5</translation>
    </message>
    <message>
        <source>нет бумаги</source>
        <translation>нет бумаги</translation>
    </message>
    <message>
        <source>крышка открыта</source>
        <translation>крышка открыта</translation>
    </message>
    <message>
        <source>режим «%1», бумага: %2, крышка: %3, батарейка: %4</source>
        <translation>режим «%1», бумага: %2, крышка: %3, батарейка: %4</translation>
    </message>
    <message>
        <source>есть</source>
        <translation>есть</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>открыта</source>
        <translation>открыта</translation>
    </message>
    <message>
        <source>закрыта</source>
        <translation>закрыта</translation>
    </message>
    <message>
        <source>установлена</source>
        <translation>установлена</translation>
    </message>
    <message>
        <source>не установлена</source>
        <translation>не установлена</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1: ошибка (%2). %3</source>
        <translation>%1: ошибка (%2). %3</translation>
    </message>
    <message>
        <source>%1: %2, номер ФН %3</source>
        <translation>%1: %2, номер ФН %3</translation>
    </message>
    <message>
        <source>%1: ошибка. ФН не сообщил срок действия</source>
        <translation>%1: ошибка. ФН не сообщил срок действия</translation>
    </message>
    <message>
        <source>%1: ошибка. Срок действия истек %2</source>
        <translation>%1: ошибка. Срок действия истек %2</translation>
    </message>
    <message>
        <source>%1: до %2, осталось регистраций %3</source>
        <translation>%1: до %2, осталось регистраций %3</translation>
    </message>
    <message>
        <source>%1: ошибка. ККТ не сообщила дату и время</source>
        <translation>%1: ошибка. ККТ не сообщила дату и время</translation>
    </message>
    <message>
        <source>%1: ошибка. %2, расходятся с часами компьютера на %3 с</source>
        <translation>%1: ошибка. %2, расходятся с часами компьютера на %3 с</translation>
    </message>
    <message>
        <source>%1: %2, совпадают с часами компьютера</source>
        <translation>%1: %2, совпадают с часами компьютера</translation>
    </message>
</context>
<context>
    <name>FrInn</name>
    <message>
        <source>ИНН должен состоять из 10 или 12 цифр</source>
        <translation>ИНН должен состоять из 10 или 12 цифр</translation>
    </message>
    <message>
        <source>неверное контрольное число ИНН</source>
        <translation>неверное контрольное число ИНН</translation>
    </message>
    <message>
        <source>ИНН из одних нулей недопустим</source>
        <translation>ИНН из одних нулей недопустим</translation>
    </message>
    <message>
        <source>ИНН с кодом региона 00 недопустим</source>
        <translation>ИНН с кодом региона 00 недопустим</translation>
    </message>
</context>
<context>
    <name>FrNetworkSettings</name>
    <message>
        <source>Точка доступа</source>
        <translation>Точка доступа</translation>
    </message>
    <message>
        <source>Пользователь</source>
        <translation>Пользователь</translation>
    </message>
    <message>
        <source>Пароль</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Интерфейс: допустимы только «eth0» и «modem»</source>
        <translation>Интерфейс: допустимы только «eth0» и «modem»</translation>
    </message>
    <message>
        <source>Интерфейс</source>
        <translation>Интерфейс</translation>
    </message>
    <message>
        <source>Порт</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>Тип адреса</source>
        <translation>Тип адреса</translation>
    </message>
    <message>
        <source>IP адрес</source>
        <translation>IP адрес</translation>
    </message>
    <message>
        <source>Шлюз</source>
        <translation>Шлюз</translation>
    </message>
    <message>
        <source>Маска</source>
        <translation>Маска</translation>
    </message>
    <message>
        <source>«%1»: ожидается строка</source>
        <translation>«%1»: ожидается строка</translation>
    </message>
    <message>
        <source>«%1»: ожидается целое число</source>
        <translation>«%1»: ожидается целое число</translation>
    </message>
    <message>
        <source>«%1»: ожидается true или false</source>
        <translation>«%1»: ожидается true или false</translation>
    </message>
    <message>
        <source>Неизвестный ключ «%1»</source>
        <translation>Неизвестный ключ «%1»</translation>
    </message>
    <message>
        <source>«%1»: при интерфейсе «eth0» настройки модема не записываются; чтобы записать их, задайте &quot;interface&quot;: &quot;modem&quot;</source>
        <translation>«%1»: при интерфейсе «eth0» настройки модема не записываются; чтобы записать их, задайте &quot;interface&quot;: &quot;modem&quot;</translation>
    </message>
    <message>
        <source>«%1»: при интерфейсе «modem» настройки Ethernet не записываются; чтобы записать их, задайте &quot;interface&quot;: &quot;eth0&quot;</source>
        <translation>«%1»: при интерфейсе «modem» настройки Ethernet не записываются; чтобы записать их, задайте &quot;interface&quot;: &quot;eth0&quot;</translation>
    </message>
    <message>
        <source>«%1»: при динамическом адресе (&quot;dhcp&quot;: true) статический адрес не записывается; чтобы записать его, задайте &quot;dhcp&quot;: false</source>
        <translation>«%1»: при динамическом адресе (&quot;dhcp&quot;: true) статический адрес не записывается; чтобы записать его, задайте &quot;dhcp&quot;: false</translation>
    </message>
    <message>
        <source>MAC адрес</source>
        <translation>MAC адрес</translation>
    </message>
</context>
<context>
    <name>FrOfdConnectionTest</name>
    <message>
        <source>Нет ответа за %1 с</source>
        <translation>Нет ответа за %1 с</translation>
    </message>
</context>
<context>
    <name>FrOfdSettings</name>
    <message>
        <source>ODF server cah&apos;t be greater then 64 char</source>
        <translation>Адрес сервера ОФД не может быть длиннее 64 символов</translation>
    </message>
    <message>
        <source>Prefix length cah&apos;t be greater then 64 char</source>
        <translation>Длина префикса не может быть больше 64 символов</translation>
    </message>
    <message>
        <source>Канал обмена с ОФД: неизвестный канал %1</source>
        <translation>Канал обмена с ОФД: неизвестный канал %1</translation>
    </message>
    <message>
        <source>Адрес сервера ОФД</source>
        <translation>Адрес сервера ОФД</translation>
    </message>
    <message>
        <source>Порт</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>Канал обмена с ОФД</source>
        <translation>Канал обмена с ОФД</translation>
    </message>
    <message>
        <source>Интервал опроса ФН</source>
        <translation>Интервал опроса ФН</translation>
    </message>
    <message>
        <source>Начальное значение URL ссылки</source>
        <translation>Начальное значение URL ссылки</translation>
    </message>
    <message>
        <source>«%1»: ожидается строка</source>
        <translation>«%1»: ожидается строка</translation>
    </message>
    <message>
        <source>«%1»: ожидается целое число</source>
        <translation>«%1»: ожидается целое число</translation>
    </message>
    <message>
        <source>Неизвестный ключ «%1»</source>
        <translation>Неизвестный ключ «%1»</translation>
    </message>
</context>
<context>
    <name>FrOperationRunner</name>
    <message>
        <source>Предыдущая операция еще выполняется</source>
        <translation>Предыдущая операция еще выполняется</translation>
    </message>
    <message>
        <source>Операция без команд</source>
        <translation>Операция без команд</translation>
    </message>
    <message>
        <source>Неверный режим ККТ: %1</source>
        <translation>Неверный режим ККТ: %1</translation>
    </message>
    <message>
        <source>Операция остановлена</source>
        <translation>Операция остановлена</translation>
    </message>
    <message>
        <source>ККТ не отвечает (режим %1)</source>
        <translation>ККТ не отвечает (режим %1)</translation>
    </message>
    <message>
        <source>Нет связи с ККТ</source>
        <translation>Нет связи с ККТ</translation>
    </message>
    <message>
        <source>%1: ожидание ответа ККТ</source>
        <translation>%1: ожидание ответа ККТ</translation>
    </message>
</context>
<context>
    <name>FrReceipt</name>
    <message>
        <source>Банк пл агент</source>
        <translation>Банк пл агент</translation>
    </message>
    <message>
        <source>Банк пл суб</source>
        <translation>Банк пл суб</translation>
    </message>
    <message>
        <source>пл агент</source>
        <translation>пл агент</translation>
    </message>
    <message>
        <source>пл субагент</source>
        <translation>пл субагент</translation>
    </message>
    <message>
        <source>повер</source>
        <translation>повер</translation>
    </message>
    <message>
        <source>комис</source>
        <translation>комис</translation>
    </message>
    <message>
        <source>агент</source>
        <translation>агент</translation>
    </message>
    <message>
        <source>Тип чека: недопустимое значение %1</source>
        <translation>Тип чека: недопустимое значение %1</translation>
    </message>
    <message>
        <source>открытие чека</source>
        <translation>открытие чека</translation>
    </message>
    <message>
        <source>закрытие чека</source>
        <translation>закрытие чека</translation>
    </message>
    <message>
        <source>unknown key</source>
        <translation>неизвестный ключ</translation>
    </message>
    <message>
        <source>expected a whole number from %1 to %2</source>
        <translation>ожидается целое число от %1 до %2</translation>
    </message>
    <message>
        <source>expected a string</source>
        <translation>ожидается строка</translation>
    </message>
    <message>
        <source>expected an object</source>
        <translation>ожидается объект</translation>
    </message>
    <message>
        <source>expected an array</source>
        <translation>ожидается массив</translation>
    </message>
    <message>
        <source>must be more than 0</source>
        <translation>должно быть больше 0</translation>
    </message>
    <message>
        <source>one of 1, 2, 4, 5 (receipts), 7, 9 (corrections)</source>
        <translation>одно из 1, 2, 4, 5 (чеки), 7, 9 (коррекции)</translation>
    </message>
    <message>
        <source>one of 1, 2, 4, 8, 16, 32</source>
        <translation>одно из 1, 2, 4, 8, 16, 32</translation>
    </message>
    <message>
        <source>expected a date as &quot;2026-12-31&quot;</source>
        <translation>ожидается дата вида &quot;2026-12-31&quot;</translation>
    </message>
    <message>
        <source>missing (kinds 7 and 9 are correction receipts)</source>
        <translation>отсутствует (виды 7 и 9 - чеки коррекции)</translation>
    </message>
    <message>
        <source>only for kinds 7 and 9</source>
        <translation>только для видов 7 и 9</translation>
    </message>
    <message>
        <source>a receipt needs at least one position</source>
        <translation>в чеке должна быть хотя бы одна позиция</translation>
    </message>
    <message>
        <source>не задано</source>
        <translation>не задано</translation>
    </message>
    <message>
        <source>Оператор перевода[%1, телефон: %2, адрес: %3, ИНН: %4]</source>
        <translation>Оператор перевода[%1, телефон: %2, адрес: %3, ИНН: %4]</translation>
    </message>
    <message>
        <source>, операция: %1</source>
        <translation>, операция: %1</translation>
    </message>
    <message>
        <source>Платежный агент[телефон:%1%2]</source>
        <translation>Платежный агент[телефон:%1%2]</translation>
    </message>
    <message>
        <source>Телефон оператора по приему платежей: %1</source>
        <translation>Телефон оператора по приему платежей: %1</translation>
    </message>
    <message>
        <source>Наименование</source>
        <translation>Наименование</translation>
    </message>
    <message>
        <source>Штрихкод</source>
        <translation>Штрихкод</translation>
    </message>
    <message>
        <source>отмена позиции</source>
        <translation>отмена позиции</translation>
    </message>
    <message>
        <source>регистрация позиции</source>
        <translation>регистрация позиции</translation>
    </message>
    <message>
        <source>оплата</source>
        <translation>оплата</translation>
    </message>
    <message>
        <source>Введите основание для коррекции</source>
        <translation>Введите основание для коррекции</translation>
    </message>
    <message>
        <source>Введите номер документа основания для коррекции</source>
        <translation>Введите номер документа основания для коррекции</translation>
    </message>
    <message>
        <source>Введите корректную сумму коррекции</source>
        <translation>Введите корректную сумму коррекции</translation>
    </message>
    <message>
        <source>не заполнено</source>
        <translation>не заполнено</translation>
    </message>
    <message>
        <source>обязателен для агента «%1»</source>
        <translation>обязателен для агента «%1»</translation>
    </message>
    <message>
        <source>недопустимое значение %1</source>
        <translation>недопустимое значение %1</translation>
    </message>
    <message>
        <source>only with a non-zero agentKind</source>
        <translation>только при ненулевом agentKind</translation>
    </message>
    <message>
        <source>only for bank payment agents and subagents (agentKind 1, 2)</source>
        <translation>только для банковских платежных агентов и субагентов (agentKind 1, 2)</translation>
    </message>
    <message>
        <source>only for payment agents and subagents (agentKind 4, 8)</source>
        <translation>только для платежных агентов и субагентов (agentKind 4, 8)</translation>
    </message>
    <message>
        <source>only with a commission above 0</source>
        <translation>только при комиссии больше 0</translation>
    </message>
    <message>
        <source>give both name and value, or neither</source>
        <translation>нужны и name, и value, или ни одного</translation>
    </message>
    <message>
        <source>a correction receipt closes with correction.payType</source>
        <translation>чек коррекции закрывается с correction.payType</translation>
    </message>
    <message>
        <source>дата должна быть не раньше %1 и не позже %2</source>
        <translation>дата должна быть не раньше %1 и не позже %2</translation>
    </message>
    <message>
        <source>не прочитан из данных регистрации ККТ</source>
        <translation>не прочитан из данных регистрации ККТ</translation>
    </message>
    <message>
        <source>система налогообложения %1 не входит в указанные при регистрации ККТ (%2 = %3)</source>
        <translation>система налогообложения %1 не входит в указанные при регистрации ККТ (%2 = %3)</translation>
    </message>
    <message>
        <source>признаки агента %1 (%2) не указаны при регистрации ККТ (%3 = %4)</source>
        <translation>признаки агента %1 (%2) не указаны при регистрации ККТ (%3 = %4)</translation>
    </message>
    <message>
        <source>Позиция %1: %2</source>
        <translation>Позиция %1: %2</translation>
    </message>
    <message>
        <source>A receipt file is one JSON object. Amounts are decimal strings (&quot;45.50&quot;); money takes at most 2
decimals, quantities 3. Keys not listed here are refused.

  kind           1 sale, 2 sale return, 4 purchase, 5 purchase return, 7 income correction,
                 9 expense correction (required)
  taxSystem      1 general, 2 simplified income, 4 simplified income minus expense, 8 imputed income,
                 16 agricultural, 32 patent (default 1)
  requisites     {&quot;1008&quot;: buyer phone (&quot;+79001234567&quot;) or e-mail, &quot;1192&quot;: additional receipt
                 requisite}; in corrections too
  userRequisite  {&quot;name&quot;: ..., &quot;value&quot;: ...} additional user requisite (1084): both or neither;
                 in corrections too
  closeSum       the sum the receipt is closed with (default &quot;0&quot;: the remainder; not for corrections)
  closePayType   payment type of the close (default 1; not for corrections)
  positions      array of positions (at least one for kinds 1 to 5):
    name           printed name; empty: &quot;Оплата&quot; and the agent summary
    price          price (required)           quantity      default &quot;1&quot;
    discountType   0 discount, 1 markup       discount      amount or percentage (default &quot;0&quot;)
    discountForm   1 amount, 0 percentage     fiscalNumber  tax number (0..255)
    section        section (0..255)           barcode       up to 16 characters
    paymentMethod  tag 1214, 1..7 (default 4 full payment)
    paymentSubject tag 1212, 1..19 (default 4 service)
    unit           unit of measure (1197)     additional    additional position requisite (1191)
    commission     commission of the position; commissionKind (only with a commission) 0 percent of
                   price x quantity, 1 roubles. The commissions are registered as one position
                   &quot;Комиссия&quot; before the first payment (or the close)
    agentKind      agent kind bits (1222): 1 bank payment agent, 2 bank payment subagent, 4 payment
                   agent, 8 payment subagent, 16 attorney, 32 commission agent, 64 agent
    agent          only with agentKind: {payAgentPhone; for agentKind 1 and 2 payOperatorName,
                   payOperatorPhone, payOperatorAddress, payOperatorInn, payAgentOperation (all
                   required); for agentKind 4 and 8 payReceiverPhone (required)}. Bank payment and
                   payment agents give payAgentPhone too
    supplier       only with agentKind: {name, phone, inn (required), parameters: [{name, label,
                   value}, ...]}; bank payment and payment agents give the phone too. INNs are
                   checked (10 or 12 digits with their check digits, not all zeros); every text is
                   checked against its requisite&apos;s length in the fiscal data format
  payments       array of {type: 1 cash, 2 card, 3 prepayment, 4 credit, 5 counter-provision,
                 amount}
  correction     for kinds 7 and 9: {type: 0 own initiative, 1 by prescription, reasonName,
                 reasonDate &quot;YYYY-MM-DD&quot;, reasonDocNumber (the basis of the correction, all three
                 required; the date not before 2016-07-15 nor in the future), sum, section,
                 fiscalNumber, payType}
Texts are sent without the blanks around them; a text of blanks only is refused. The receipt&apos;s tax
system and the positions&apos; agent kinds must be among those of the register&apos;s registration (1062,
1057), which are read from the register before the receipt is opened.
</source>
        <translation>Файл чека - один объект JSON. Суммы - десятичные строки (&quot;45.50&quot;); у денег не более 2 знаков после
точки, у количеств 3. Ключи, не перечисленные здесь, отвергаются.

  kind           1 продажа, 2 возврат продажи, 4 покупка, 5 возврат покупки, 7 коррекция прихода,
                 9 коррекция расхода (обязательно)
  taxSystem      1 общая, 2 упрощенная доход, 4 упрощенная доход минус расход, 8 ЕНВД,
                 16 ЕСХН, 32 патент (по умолчанию 1)
  requisites     {&quot;1008&quot;: телефон (&quot;+79001234567&quot;) или email покупателя, &quot;1192&quot;: доп. реквизит
                 чека}; и в коррекции
  userRequisite  {&quot;name&quot;: ..., &quot;value&quot;: ...} доп. реквизит пользователя (1084): оба или ни одного;
                 и в коррекции
  closeSum       сумма, с которой закрывается чек (по умолчанию &quot;0&quot;: остаток; не для коррекции)
  closePayType   тип оплаты при закрытии (по умолчанию 1; не для коррекции)
  positions      массив позиций (хотя бы одна для видов 1-5):
    name           печатаемое наименование; пусто: &quot;Оплата&quot; и сведения об агенте
    price          цена (обязательно)         quantity      по умолчанию &quot;1&quot;
    discountType   0 скидка, 1 наценка        discount      сумма или процент (по умолчанию &quot;0&quot;)
    discountForm   1 сумма, 0 процент         fiscalNumber  номер налога (0..255)
    section        отдел (0..255)             barcode       до 16 символов
    paymentMethod  тег 1214, 1..7 (по умолчанию 4 полный расчет)
    paymentSubject тег 1212, 1..19 (по умолчанию 4 услуга)
    unit           единица измерения (1197)   additional    доп. реквизит позиции (1191)
    commission     комиссия позиции; commissionKind (только при комиссии) 0 - процент от цены x
                   количество, 1 - рубли. Комиссии регистрируются одной позицией &quot;Комиссия&quot; перед
                   первой оплатой (или закрытием)
    agentKind      биты признака агента (1222): 1 банковский платежный агент, 2 банковский платежный
                   субагент, 4 платежный агент, 8 платежный субагент, 16 поверенный, 32 комиссионер, 64 агент
    agent          только с agentKind: {payAgentPhone; для agentKind 1 и 2 payOperatorName,
                   payOperatorPhone, payOperatorAddress, payOperatorInn, payAgentOperation (все
                   обязательны); для agentKind 4 и 8 payReceiverPhone (обязательно)}. Банковские
                   платежные и платежные агенты указывают и payAgentPhone
    supplier       только с agentKind: {name, phone, inn (обязательно), parameters: [{name, label,
                   value}, ...]}; банковские платежные и платежные агенты указывают и phone. ИНН
                   проверяются (10 или 12 цифр с контрольными цифрами, не одни нули); каждый текст
                   проверяется по длине его реквизита в формате фискальных документов
  payments       массив {type: 1 наличные, 2 карта, 3 предоплата, 4 кредит, 5 встречное предоставление,
                 amount}
  correction     для видов 7 и 9: {type: 0 самостоятельная операция, 1 по предписанию, reasonName,
                 reasonDate &quot;ГГГГ-ММ-ДД&quot;, reasonDocNumber (основание коррекции, все три
                 обязательны; дата не раньше 2016-07-15 и не в будущем), sum, section, fiscalNumber,
                 payType}
Тексты передаются без пробелов по краям; текст из одних пробелов отвергается. Система
налогообложения чека и признаки агента позиций должны быть среди указанных при регистрации ККТ
(1062, 1057), которые читаются из ККТ перед открытием чека.
</translation>
    </message>
</context>
<context>
    <name>FrReceiptRunner</name>
    <message>
        <source>Операция остановлена</source>
        <translation>Операция остановлена</translation>
    </message>
    <message>
        <source>Чек уже выполняется</source>
        <translation>Чек уже выполняется</translation>
    </message>
    <message>
        <source>Нет связи с ККТ</source>
        <translation>Нет связи с ККТ</translation>
    </message>
    <message>
        <source>позиция коррекции</source>
        <translation>позиция коррекции</translation>
    </message>
    <message>
        <source>реквизиты чека</source>
        <translation>реквизиты чека</translation>
    </message>
    <message>
        <source>реквизиты коррекции</source>
        <translation>реквизиты коррекции</translation>
    </message>
    <message>
        <source>реквизиты позиции %1</source>
        <translation>реквизиты позиции %1</translation>
    </message>
    <message>
        <source>реквизиты комиссии</source>
        <translation>реквизиты комиссии</translation>
    </message>
    <message>
        <source>закрытие чека</source>
        <translation>закрытие чека</translation>
    </message>
    <message>
        <source>ККТ отклонила реквизит %1: %2</source>
        <translation>ККТ отклонила реквизит %1: %2</translation>
    </message>
    <message>
        <source>нет ответа на реквизиты %1</source>
        <translation>нет ответа на реквизиты %1</translation>
    </message>
    <message>
        <source>позиция %1</source>
        <translation>позиция %1</translation>
    </message>
    <message>
        <source>позиция комиссии</source>
        <translation>позиция комиссии</translation>
    </message>
    <message>
        <source>оплата</source>
        <translation>оплата</translation>
    </message>
    <message>
        <source>оплата %1</source>
        <translation>оплата %1</translation>
    </message>
    <message>
        <source>отмена чека</source>
        <translation>отмена чека</translation>
    </message>
    <message>
        <source>чтение данных регистрации</source>
        <translation>чтение данных регистрации</translation>
    </message>
    <message>
        <source>Чтение данных регистрации не началось</source>
        <translation>Чтение данных регистрации не началось</translation>
    </message>
    <message>
        <source>проверка по данным регистрации</source>
        <translation>проверка по данным регистрации</translation>
    </message>
</context>
<context>
    <name>FrRegistrationForm</name>
    <message>
        <source>Введен некорректный ИНН пользователя</source>
        <translation>Введен некорректный ИНН пользователя</translation>
    </message>
    <message>
        <source>Введен некорректный ИНН ОФД</source>
        <translation>Введен некорректный ИНН ОФД</translation>
    </message>
    <message>
        <source>Введен некорректный регистрационный номер ККТ</source>
        <translation>Введен некорректный регистрационный номер ККТ</translation>
    </message>
    <message>
        <source>Имя пользователя не должно превышать 255 символов</source>
        <translation>Имя пользователя не должно превышать 255 символов</translation>
    </message>
    <message>
        <source>Длина номера автомата не может превышать 20 символов</source>
        <translation>Длина номера автомата не может превышать 20 символов</translation>
    </message>
    <message>
        <source>Длина адреса не может превышать 255 символов</source>
        <translation>Длина адреса не может превышать 255 символов</translation>
    </message>
    <message>
        <source>Не заполнено поле &quot;%1&quot;</source>
        <translation>Не заполнено поле &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Неизвестная причина перерегистрации: %1</source>
        <translation>Неизвестная причина перерегистрации: %1</translation>
    </message>
    <message>
        <source>Не выбрана система налогообложения</source>
        <translation>Не выбрана система налогообложения</translation>
    </message>
    <message>
        <source>Неизвестный признак агента: %1</source>
        <translation>Неизвестный признак агента: %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; должно быть строкой</source>
        <translation>&quot;%1&quot; должно быть строкой</translation>
    </message>
    <message>
        <source>&quot;%1&quot; должно быть true или false</source>
        <translation>&quot;%1&quot; должно быть true или false</translation>
    </message>
    <message>
        <source>&quot;%1&quot; должно быть целым числом от 0 до %2</source>
        <translation>&quot;%1&quot; должно быть целым числом от 0 до %2</translation>
    </message>
    <message>
        <source>неизвестный ключ &quot;%1&quot;</source>
        <translation>неизвестный ключ &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Коды причин изменения сведений о ККТ передаются только при перерегистрации с кодом причины от 2 до 4</source>
        <translation>Коды причин изменения сведений о ККТ передаются только при перерегистрации с кодом причины от 2 до 4</translation>
    </message>
    <message>
        <source>Не выбраны причины изменения сведений о ККТ</source>
        <translation>Не выбраны причины изменения сведений о ККТ</translation>
    </message>
    <message>
        <source>Неизвестные коды причин изменения сведений о ККТ: %1</source>
        <translation>Неизвестные коды причин изменения сведений о ККТ: %1</translation>
    </message>
    <message>
        <source>Причины изменения сведений о ККТ не соответствуют коду причины перерегистрации %1</source>
        <translation>Причины изменения сведений о ККТ не соответствуют коду причины перерегистрации %1</translation>
    </message>
    <message>
        <source>Номер автомата (1036) передается только в автоматическом режиме (1001)</source>
        <translation>Номер автомата (1036) передается только в автоматическом режиме (1001)</translation>
    </message>
    <message>
        <source>ККТ еще не зарегистрирована: код причины перерегистрации (1101) и коды причин изменения сведений (1205) передаются только при перерегистрации, выберите &quot;Первичная регистрация&quot;</source>
        <translation>ККТ еще не зарегистрирована: код причины перерегистрации (1101) и коды причин изменения сведений (1205) передаются только при перерегистрации, выберите &quot;Первичная регистрация&quot;</translation>
    </message>
    <message>
        <source>ККТ уже зарегистрирована: выберите причину перерегистрации (1101)</source>
        <translation>ККТ уже зарегистрирована: выберите причину перерегистрации (1101)</translation>
    </message>
</context>
<context>
    <name>FrRequisite</name>
    <message>
        <source>Реквизит %1 длиннее %2 байт (%3)</source>
        <translation>Реквизит %1 длиннее %2 байт (%3)</translation>
    </message>
</context>
<context>
    <name>FrRequisiteSender</name>
    <message>
        <source>Отправка реквизитов уже выполняется</source>
        <translation>Отправка реквизитов уже выполняется</translation>
    </message>
    <message>
        <source>Нет реквизитов для отправки</source>
        <translation>Нет реквизитов для отправки</translation>
    </message>
    <message>
        <source>не заполнено</source>
        <translation>не заполнено</translation>
    </message>
    <message>
        <source>не более %1 байт (%2)</source>
        <translation>не более %1 байт (%2)</translation>
    </message>
</context>
<context>
    <name>FrRs232SettingsWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Инфо</translation>
    </message>
    <message>
        <source>Port settings saved</source>
        <translation>Настройки порта сохранены</translation>
    </message>
</context>
<context>
    <name>FrTraceDock</name>
    <message>
        <source>Трассировка обмена</source>
        <translation>Трассировка обмена</translation>
    </message>
    <message>
        <source>&amp;TID:</source>
        <translation>&amp;TID:</translation>
    </message>
    <message>
        <source>все</source>
        <translation>все</translation>
    </message>
    <message>
        <source>&amp;Команда:</source>
        <translation>&amp;Команда:</translation>
    </message>
    <message>
        <source>&amp;Пауза</source>
        <translation>&amp;Пауза</translation>
    </message>
    <message>
        <source>&amp;Очистить</source>
        <translation>&amp;Очистить</translation>
    </message>
    <message>
        <source>&amp;Экспорт…</source>
        <translation>&amp;Экспорт…</translation>
    </message>
    <message>
        <source>Экспорт трассировки</source>
        <translation>Экспорт трассировки</translation>
    </message>
    <message>
        <source>Трассировка (*.jsonl)</source>
        <translation>Трассировка (*.jsonl)</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>Не удалось записать трассировку в %1: %2</source>
        <translation>Не удалось записать трассировку в %1: %2</translation>
    </message>
</context>
<context>
    <name>FrTraceModel</name>
    <message>
        <source>другое</source>
        <translation>другое</translation>
    </message>
    <message>
        <source>ответ</source>
        <translation>ответ</translation>
    </message>
    <message>
        <source>битый кадр</source>
        <translation>битый кадр</translation>
    </message>
    <message>
        <source>кадр не прошёл проверку</source>
        <translation>кадр не прошёл проверку</translation>
    </message>
    <message>
        <source>в ККТ</source>
        <translation>в ККТ</translation>
    </message>
    <message>
        <source>из ККТ</source>
        <translation>из ККТ</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>Направление</source>
        <translation>Направление</translation>
    </message>
    <message>
        <source>ID кадра</source>
        <translation>ID кадра</translation>
    </message>
    <message>
        <source>Вид</source>
        <translation>Вид</translation>
    </message>
    <message>
        <source>Команда</source>
        <translation>Команда</translation>
    </message>
    <message>
        <source>Результат</source>
        <translation>Результат</translation>
    </message>
    <message>
        <source>Данные</source>
        <translation>Данные</translation>
    </message>
</context>
<context>
    <name>GsmModemSettingsWidget</name>
    <message>
        <source>Точка доступа</source>
        <translation>Точка доступа</translation>
    </message>
    <message>
        <source>Например: internet</source>
        <translation>Например: internet</translation>
    </message>
    <message>
        <source>Пользователь</source>
        <translation>Пользователь</translation>
    </message>
    <message>
        <source>Пароль</source>
        <translation>Пароль</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Универсальный конфигуратор ВАРКО</source>
        <translation>Универсальный конфигуратор ВАРКО</translation>
    </message>
    <message>
        <source>Кассовый режим</source>
        <translation>Кассовый режим</translation>
    </message>
    <message>
        <source>Режим программирования</source>
        <translation>Режим программирования</translation>
    </message>
    <message>
        <source>Режим отчетов</source>
        <translation>Режим отчетов</translation>
    </message>
    <message>
        <source>Сервисный режим</source>
        <translation>Сервисный режим</translation>
    </message>
    <message>
        <source>Доступ к ОФД</source>
        <translation>Доступ к ОФД</translation>
    </message>
    <message>
        <source>Связь с кассой</source>
        <translation>Связь с кассой</translation>
    </message>
    <message>
        <source>Настройка порта RS232</source>
        <translation>Настройка порта RS232</translation>
    </message>
    <message>
        <source>Настройка соединения по TCP</source>
        <translation>Настройка соединения по TCP</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>Порт</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>Тип соединения</source>
        <translation>Тип соединения</translation>
    </message>
    <message>
        <source>Пароль на соединение</source>
        <translation>Пароль на соединение</translation>
    </message>
    <message>
        <source>Сеть</source>
        <translation>Сеть</translation>
    </message>
    <message>
        <source>Настройка сети</source>
        <translation>Настройка сети</translation>
    </message>
    <message>
        <source>Нажмите обновить для чтения настроек сети из ККТ</source>
        <translation>Нажмите обновить для чтения настроек сети из ККТ</translation>
    </message>
    <message>
        <source>Wi-Fi</source>
        <translation>Wi-Fi</translation>
    </message>
    <message>
        <source>USB-модем</source>
        <translation>USB-модем</translation>
    </message>
    <message>
        <source>Тестирование оборудования</source>
        <translation>Тестирование оборудования</translation>
    </message>
    <message>
        <source>StartTest</source>
        <translation>&amp;Начать тест</translation>
    </message>
    <message>
        <source>Состояние</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>Обновить</source>
        <translation>&amp;Обновить</translation>
    </message>
    <message>
        <source>Записать</source>
        <translation>&amp;Записать</translation>
    </message>
    <message>
        <source>Регистрация ККТ</source>
        <translation>Регистрация ККТ</translation>
    </message>
    <message>
        <source>Файл</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>Соединение</source>
        <translation>&amp;Соединение</translation>
    </message>
    <message>
        <source>Обновление</source>
        <translation>О&amp;бновление</translation>
    </message>
    <message>
        <source>Экспорт настроек</source>
        <translation>&amp;Экспорт настроек</translation>
    </message>
    <message>
        <source>Импорт настроек</source>
        <translation>&amp;Импорт настроек</translation>
    </message>
    <message>
        <source>Тест прошивки</source>
        <translation>&amp;Тест прошивки</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>В&amp;ыход</translation>
    </message>
    <message>
        <source>Установить</source>
        <translation>&amp;Установить</translation>
    </message>
    <message>
        <source>Разорвать</source>
        <translation>&amp;Разорвать</translation>
    </message>
    <message>
        <source>Проверка наличия обновления</source>
        <translation>&amp;Проверка наличия обновления</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>&amp;О программе</translation>
    </message>
    <message>
        <source>Работать по RS232</source>
        <translation>Работать по RS232</translation>
    </message>
    <message>
        <source>Работать по TCP</source>
        <translation>Работать по TCP</translation>
    </message>
    <message>
        <source>Нет связи с ККТ. Установите соединение и повторите проверку</source>
        <translation>Нет связи с ККТ. Установите соединение и повторите проверку</translation>
    </message>
    <message>
        <source>Проверка оборудования начата</source>
        <translation>Проверка оборудования начата</translation>
    </message>
    <message>
        <source>ОК: </source>
        <translation>ОК: </translation>
    </message>
    <message>
        <source>ОШИБКА: </source>
        <translation>ОШИБКА: </translation>
    </message>
    <message>
        <source>Проверка оборудования завершена, ошибок нет</source>
        <translation>Проверка оборудования завершена, ошибок нет</translation>
    </message>
    <message>
        <source>Проверка оборудования завершена, ошибок: %1</source>
        <translation>Проверка оборудования завершена, ошибок: %1</translation>
    </message>
    <message>
        <source>Save settings export file</source>
        <translation>Сохранить файл экспорта настроек</translation>
    </message>
    <message>
        <source>Settings file (*.sts)</source>
        <translation>Файл настроек (*.sts)</translation>
    </message>
    <message>
        <source>Open settings export file</source>
        <translation>Открыть файл экспорта настроек</translation>
    </message>
    <message>
        <source>ККТ: %1</source>
        <translation>ККТ: %1</translation>
    </message>
    <message>
        <source>ККТ: Неверный пароль!!!</source>
        <translation>ККТ: Неверный пароль!!!</translation>
    </message>
    <message>
        <source>Обновить страницу</source>
        <translation>Обновить страницу</translation>
    </message>
    <message>
        <source>Записать страницу</source>
        <translation>Записать страницу</translation>
    </message>
    <message>
        <source>Инфо</source>
        <translation>Инфо</translation>
    </message>
    <message>
        <source>конфигуратор ВАРКО</source>
        <translation>конфигуратор ВАРКО</translation>
    </message>
    <message>
        <source>ККТ занята: с ней работает %1</source>
        <translation>ККТ занята: с ней работает %1</translation>
    </message>
    <message>
        <source>Настройки сохранены</source>
        <translation>Настройки сохранены</translation>
    </message>
    <message>
        <source>Вид</source>
        <translation>&amp;Вид</translation>
    </message>
    <message>
        <source>Сохранить данные для поддержки…</source>
        <translation>Сохранить данные для &amp;поддержки…</translation>
    </message>
    <message>
        <source>Сохранить данные для поддержки</source>
        <translation>Сохранить данные для поддержки</translation>
    </message>
    <message>
        <source>Архив zip (*.zip)</source>
        <translation>Архив zip (*.zip)</translation>
    </message>
    <message>
        <source>Данные для поддержки сохранены в %1</source>
        <translation>Данные для поддержки сохранены в %1</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>Не удалось сохранить данные для поддержки в %1: %2</source>
        <translation>Не удалось сохранить данные для поддержки в %1: %2</translation>
    </message>
    <message>
        <source>Трассировка обмена</source>
        <translation>&amp;Трассировка обмена</translation>
    </message>
    <message>
        <source>Найти ККТ…</source>
        <translation>&amp;Найти ККТ…</translation>
    </message>
</context>
<context>
    <name>OfdServerSettingsWidget</name>
    <message>
        <source>OFD server settings</source>
        <translation>Настройки сервера ОФД</translation>
    </message>
    <message>
        <source>Адрес сервера ОФД</source>
        <translation>Адрес сервера ОФД</translation>
    </message>
    <message>
        <source>Порт</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>Канал обмена с ОФД</source>
        <translation>Канал обмена с ОФД</translation>
    </message>
    <message>
        <source>Интервал опроса ФН на наличие сообщений для передачи ОФД</source>
        <translation>Интервал опроса ФН на наличие сообщений для передачи ОФД</translation>
    </message>
    <message>
        <source>Начальное значение URL ссылки</source>
        <translation>Начальное значение URL ссылки</translation>
    </message>
    <message>
        <source>Проверка соединения</source>
        <translation>Проверка соединения</translation>
    </message>
    <message>
        <source>Not set</source>
        <translation>Не задано</translation>
    </message>
    <message>
        <source>Ethernet</source>
        <translation>Ethernet</translation>
    </message>
    <message>
        <source>WiFi</source>
        <translation>WiFi</translation>
    </message>
    <message>
        <source>GSM modem</source>
        <translation>GSM-модем</translation>
    </message>
    <message>
        <source>Save OFD server settings</source>
        <translation>Сохранить настройки сервера ОФД</translation>
    </message>
    <message>
        <source>Read OFD server settings</source>
        <translation>Прочитать настройки сервера ОФД</translation>
    </message>
    <message>
        <source> (попытка %1)</source>
        <translation> (попытка %1)</translation>
    </message>
    <message>
        <source>Setting KKT to programming mode</source>
        <translation>Перевод ККТ в режим программирования</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>Настройки ОФД еще не прочитаны из ККТ. Нажмите «Обновить» и повторите запись</source>
        <translation>Настройки ОФД еще не прочитаны из ККТ. Нажмите «Обновить» и повторите запись</translation>
    </message>
    <message>
        <source>Error setting KKT to programming mode</source>
        <translation>Ошибка перевода ККТ в режим программирования</translation>
    </message>
    <message>
        <source>При чтении настроек произошла ошибка. Не удалось прочитать следующие колонки: %1</source>
        <translation>При чтении настроек произошла ошибка. Не удалось прочитать следующие колонки: %1</translation>
    </message>
    <message>
        <source>Eror saving params. Try again</source>
        <translation>Ошибка сохранения параметров. Повторите попытку</translation>
    </message>
    <message>
        <source>Не удалось сохранить следующие колонки: %1</source>
        <translation>Не удалось сохранить следующие колонки: %1</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>Запись таблицы отменена. Буффер остановлен</source>
        <translation>Запись таблицы отменена. Буффер остановлен</translation>
    </message>
    <message>
        <source>Чтение таблицы отменено. Буффер остановлен</source>
        <translation>Чтение таблицы отменено. Буффер остановлен</translation>
    </message>
    <message>
        <source>Тестирование</source>
        <translation>Тестирование</translation>
    </message>
    <message>
        <source>Не удалось выполнить тестовое соединение с ОФД. Проверьте настройки соединения</source>
        <translation>Не удалось выполнить тестовое соединение с ОФД. Проверьте настройки соединения</translation>
    </message>
    <message>
        <source>Не указан адрес сервера ОФД</source>
        <translation>Не указан адрес сервера ОФД</translation>
    </message>
    <message>
        <source>Выполняется тестовое соединение с ОФД</source>
        <translation>Выполняется тестовое соединение с ОФД</translation>
    </message>
    <message>
        <source>Тестовое соединение с ОФД успешно установлено</source>
        <translation>Тестовое соединение с ОФД успешно установлено</translation>
    </message>
    <message>
        <source>Чтение записанных настроек</source>
        <translation>Чтение записанных настроек</translation>
    </message>
    <message>
        <source>Настройки записаны, но прочитать их снова не удалось (колонки: %1). Проверьте их кнопкой «Обновить»</source>
        <translation>Настройки записаны, но прочитать их снова не удалось (колонки: %1). Проверьте их кнопкой «Обновить»</translation>
    </message>
    <message>
        <source>ККТ хранит не то, что записано: %1. На странице - значения, прочитанные из ККТ</source>
        <translation>ККТ хранит не то, что записано: %1. На странице - значения, прочитанные из ККТ</translation>
    </message>
</context>
<context>
    <name>ProductAddDialog</name>
    <message>
        <source>Добавление товара</source>
        <translation>Добавление товара</translation>
    </message>
    <message>
        <source>Наименование товара</source>
        <translation>Наименование товара</translation>
    </message>
    <message>
        <source>Цена</source>
        <translation>Цена</translation>
    </message>
    <message>
        <source>Единица измерения</source>
        <translation>Единица измерения</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>Введине наименование товара</source>
        <translation>Введине наименование товара</translation>
    </message>
</context>
<context>
    <name>ProductListDialog</name>
    <message>
        <source>Справочник товаров</source>
        <translation>Справочник товаров</translation>
    </message>
    <message>
        <source>Справочник пуст. Добавьте новые записи с помощью кнопки &quot;Добавить&quot;</source>
        <translation>Справочник пуст. Добавьте новые записи с помощью кнопки &quot;Добавить&quot;</translation>
    </message>
    <message>
        <source>Добавить</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Выбрать</source>
        <translation>Выбрать</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Наименование</source>
        <translation>Наименование</translation>
    </message>
    <message>
        <source>Цена</source>
        <translation>Цена</translation>
    </message>
    <message>
        <source>Количество</source>
        <translation>Количество</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>Необходимо выбрать продукт из списка</source>
        <translation>Необходимо выбрать продукт из списка</translation>
    </message>
</context>
<context>
    <name>ProgrammingCommonEditorWidget</name>
    <message>
        <source>Дата/Время</source>
        <translation>&amp;Дата/Время</translation>
    </message>
    <message>
        <source>dd.MM.yyyy hh:mm:ss</source>
        <translation>dd.MM.yyyy hh:mm:ss</translation>
    </message>
    <message>
        <source>Часовой пояс</source>
        <translation>&amp;Часовой пояс</translation>
    </message>
    <message>
        <source>Московское время MSK (UTC+3)</source>
        <translation>Московское время MSK (UTC+3)</translation>
    </message>
    <message>
        <source>Калининградское время MSK–1(UTC+2)</source>
        <translation>Калининградское время MSK–1 (UTC+2)</translation>
    </message>
    <message>
        <source>Самарское время 	MSK+1 (UTC+4)</source>
        <translation>Самарское время MSK+1 (UTC+4)</translation>
    </message>
    <message>
        <source>Екатеринбургское время MSK+2 (UTC+5)</source>
        <translation>Екатеринбургское время MSK+2 (UTC+5)</translation>
    </message>
    <message>
        <source>Омское время MSK+3 (UTC+6)</source>
        <translation>Омское время MSK+3 (UTC+6)</translation>
    </message>
    <message>
        <source>Красноярское время MSK+4 (UTC+7)</source>
        <translation>Красноярское время MSK+4 (UTC+7)</translation>
    </message>
    <message>
        <source>Иркутское время MSK+5 (UTC+8)</source>
        <translation>Иркутское время MSK+5 (UTC+8)</translation>
    </message>
    <message>
        <source>Якутское время MSK+6 (UTC+9)</source>
        <translation>Якутское время MSK+6 (UTC+9)</translation>
    </message>
    <message>
        <source>Владивостокское время MSK+7 (UTC+10)</source>
        <translation>Владивостокское время MSK+7 (UTC+10)</translation>
    </message>
    <message>
        <source>Магаданское время MSK+8 (UTC+11)</source>
        <translation>Магаданское время MSK+8 (UTC+11)</translation>
    </message>
    <message>
        <source>Камчатское время 	MSK+9 (UTC+12)</source>
        <translation>Камчатское время MSK+9 (UTC+12)</translation>
    </message>
    <message>
        <source>Ожидание состояния ККТ</source>
        <translation>Ожидание состояния ККТ</translation>
    </message>
    <message>
        <source>состояние ККТ</source>
        <translation>состояние ККТ</translation>
    </message>
    <message>
        <source>часовой пояс</source>
        <translation>часовой пояс</translation>
    </message>
    <message>
        <source>даты</source>
        <translation>даты</translation>
    </message>
    <message>
        <source>времени</source>
        <translation>времени</translation>
    </message>
    <message>
        <source>часового пояса</source>
        <translation>часового пояса</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>Нет измененных данных для отправки ККТ</source>
        <translation>Нет измененных данных для отправки ККТ</translation>
    </message>
    <message>
        <source>Сохранение: %1</source>
        <translation>Сохранение: %1</translation>
    </message>
    <message>
        <source>неверная дата</source>
        <translation>неверная дата</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Дата</translation>
    </message>
    <message>
        <source>неверное время</source>
        <translation>неверное время</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>часовой пояс не выбран</source>
        <translation>часовой пояс не выбран</translation>
    </message>
    <message>
        <source>Данные не отправлены в ККТ. %1: %2</source>
        <translation>Данные не отправлены в ККТ. %1: %2</translation>
    </message>
    <message>
        <source>Ошибка получения состояния ККТ или данные о дате/времени не корректны</source>
        <translation>Ошибка получения состояния ККТ или данные о дате/времени не корректны</translation>
    </message>
    <message>
        <source>даты(%1)</source>
        <translation>даты(%1)</translation>
    </message>
    <message>
        <source>времени(%1)</source>
        <translation>времени(%1)</translation>
    </message>
    <message>
        <source>часового пояса(%1)</source>
        <translation>часового пояса(%1)</translation>
    </message>
    <message>
        <source>Ошибка при сохранении: %1</source>
        <translation>Ошибка при сохранении: %1</translation>
    </message>
    <message>
        <source>Записать в ККТ дату, время и часовой пояс этого компьютера</source>
        <translation>Записать в ККТ дату, время и часовой пояс этого компьютера</translation>
    </message>
    <message>
        <source>Установить время с компьютера</source>
        <translation>Установить время с &amp;компьютера</translation>
    </message>
</context>
<context>
    <name>ProgrammingModeTabsWidget</name>
    <message>
        <source>Общие</source>
        <translation>Общие</translation>
    </message>
    <message>
        <source>Кассиры</source>
        <translation>Кассиры</translation>
    </message>
    <message>
        <source>Отделы</source>
        <translation>Отделы</translation>
    </message>
    <message>
        <source>Скидки/Наценки</source>
        <translation>Скидки/Наценки</translation>
    </message>
    <message>
        <source>Обновить</source>
        <translation>&amp;Обновить</translation>
    </message>
    <message>
        <source>Записать</source>
        <translation>&amp;Записать</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>Setting fr to programming mode</source>
        <translation>Перевод ККТ в режим программирования</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>Error setting programming mode.</source>
        <translation>Ошибка перевода в режим программирования.</translation>
    </message>
    <message>
        <source>Wait fr state</source>
        <translation>Ожидание состояния ККТ</translation>
    </message>
    <message>
        <source>Инфо</source>
        <translation>Инфо</translation>
    </message>
    <message>
        <source>Настройки сохранены</source>
        <translation>Настройки сохранены</translation>
    </message>
</context>
<context>
    <name>ProviderParameter</name>
    <message>
        <source>Номер телефона</source>
        <translation>Номер телефона</translation>
    </message>
    <message>
        <source>Номер договора</source>
        <translation>Номер договора</translation>
    </message>
    <message>
        <source>Лицевой счет</source>
        <translation>Лицевой счет</translation>
    </message>
    <message>
        <source>Период оплаты (ММ.ГГГГ)</source>
        <translation>Период оплаты (ММ.ГГГГ)</translation>
    </message>
    <message>
        <source>УИН начисления</source>
        <translation>УИН начисления</translation>
    </message>
    <message>
        <source>ФИО плательщика</source>
        <translation>ФИО плательщика</translation>
    </message>
</context>
<context>
    <name>ProviderParameterFillWidget</name>
    <message>
        <source>Платежные реквизиты поставщика</source>
        <translation>Платежные реквизиты поставщика</translation>
    </message>
</context>
<context>
    <name>RS232SettingsWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Baudrate</source>
        <translation>Скорость</translation>
    </message>
    <message>
        <source>Data bits</source>
        <translation>Биты данных</translation>
    </message>
    <message>
        <source>Parity</source>
        <translation>Четность</translation>
    </message>
    <message>
        <source>Stop bits</source>
        <translation>Стоповые биты</translation>
    </message>
    <message>
        <source>Flow control</source>
        <translation>Управление потоком</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation>Аппаратное</translation>
    </message>
    <message>
        <source>Software</source>
        <translation>Программное</translation>
    </message>
    <message>
        <source>Найти последовательные порты компьютера заново; выбранный порт остается выбранным</source>
        <translation>Найти последовательные порты компьютера заново; выбранный порт остается выбранным</translation>
    </message>
    <message>
        <source>Обновить список</source>
        <translation>Обновить список</translation>
    </message>
</context>
<context>
    <name>ReadTimeLabel</name>
    <message>
        <source>Прочитано из ККТ: %1</source>
        <translation>Прочитано из ККТ: %1</translation>
    </message>
</context>
<context>
    <name>RegistrationWidget</name>
    <message>
        <source>Заводской номер и ФН</source>
        <translation>Заводской номер и ФН</translation>
    </message>
    <message>
        <source>Заводской номер ККТ</source>
        <translation>Заводской номер ККТ</translation>
    </message>
    <message>
        <source>Установить</source>
        <translation>Установить</translation>
    </message>
    <message>
        <source>Номер ФН</source>
        <translation>Номер ФН</translation>
    </message>
    <message>
        <source>Регистрационные данные</source>
        <translation>Регистрационные данные</translation>
    </message>
    <message>
        <source>Основные</source>
        <translation>Основные</translation>
    </message>
    <message>
        <source>Причина перерегистрации</source>
        <translation>Причина перерегистрации</translation>
    </message>
    <message>
        <source>Наименование ОФД</source>
        <translation>Наименование ОФД</translation>
    </message>
    <message>
        <source>ИНН ОФД</source>
        <translation>ИНН ОФД</translation>
    </message>
    <message>
        <source>Наименование пользователя</source>
        <translation>Наименование пользователя</translation>
    </message>
    <message>
        <source>ИНН пользователя</source>
        <translation>ИНН пользователя</translation>
    </message>
    <message>
        <source>Адрес установки</source>
        <translation>Адрес установки</translation>
    </message>
    <message>
        <source>Место установки</source>
        <translation>Место установки</translation>
    </message>
    <message>
        <source>Регистрационный номер ККТ</source>
        <translation>Регистрационный номер ККТ</translation>
    </message>
    <message>
        <source>Номер автомата</source>
        <translation>Номер автомата</translation>
    </message>
    <message>
        <source>Адрес сайта ФНС</source>
        <translation>Адрес сайта ФНС</translation>
    </message>
    <message>
        <source>Email отправителя чека</source>
        <translation>Email отправителя чека</translation>
    </message>
    <message>
        <source>Автономный режим</source>
        <translation>Автономный режим</translation>
    </message>
    <message>
        <source>Шифрование</source>
        <translation>Шифрование</translation>
    </message>
    <message>
        <source>Признак услуги</source>
        <translation>Признак услуги</translation>
    </message>
    <message>
        <source>Признак АС БСО</source>
        <translation>Признак АС БСО</translation>
    </message>
    <message>
        <source>Расчеты в интернет</source>
        <translation>Расчеты в интернет</translation>
    </message>
    <message>
        <source>Проведение азартных игр</source>
        <translation>Проведение азартных игр</translation>
    </message>
    <message>
        <source>Проведение лотереи</source>
        <translation>Проведение лотереи</translation>
    </message>
    <message>
        <source>Используется в составе автомата</source>
        <translation>Используется в составе автомата</translation>
    </message>
    <message>
        <source>Продажа подакцизного товара</source>
        <translation>Продажа подакцизного товара</translation>
    </message>
    <message>
        <source>Признак агента</source>
        <translation>Признак агента</translation>
    </message>
    <message>
        <source>Банковский платежный агент</source>
        <translation>Банковский платежный агент</translation>
    </message>
    <message>
        <source>Банковский платежный субагент</source>
        <translation>Банковский платежный субагент</translation>
    </message>
    <message>
        <source>Платежный агент</source>
        <translation>Платежный агент</translation>
    </message>
    <message>
        <source>Платежный субагент</source>
        <translation>Платежный субагент</translation>
    </message>
    <message>
        <source>Поверенный</source>
        <translation>Поверенный</translation>
    </message>
    <message>
        <source>Комиссионер</source>
        <translation>Комиссионер</translation>
    </message>
    <message>
        <source>Агент</source>
        <translation>Агент</translation>
    </message>
    <message>
        <source>Система налогообложения</source>
        <translation>Система налогообложения</translation>
    </message>
    <message>
        <source>Общая(традиционная)</source>
        <translation>Общая (традиционная)</translation>
    </message>
    <message>
        <source>Упрощенная</source>
        <translation>Упрощенная</translation>
    </message>
    <message>
        <source>Упрощенная(доход минус расход)</source>
        <translation>Упрощенная (доход минус расход)</translation>
    </message>
    <message>
        <source>Единый налог на вмененный доход</source>
        <translation>Единый налог на вмененный доход</translation>
    </message>
    <message>
        <source>Единый сельскохозяйственный налог</source>
        <translation>Единый сельскохозяйственный налог</translation>
    </message>
    <message>
        <source>Патентная система налогообложения</source>
        <translation>Патентная система налогообложения</translation>
    </message>
    <message>
        <source>SendRekvs</source>
        <translation>Отправить реквизиты</translation>
    </message>
    <message>
        <source>Clear FN</source>
        <translation>Очистить ФН</translation>
    </message>
    <message>
        <source>PushButton</source>
        <translation>Кнопка</translation>
    </message>
    <message>
        <source>Созд. рег. номер</source>
        <translation>Созд. рег. номер</translation>
    </message>
    <message>
        <source>Предварительная печать</source>
        <translation>Предварительная печать</translation>
    </message>
    <message>
        <source>Выполнить регистрацию</source>
        <translation>Выполнить регистрацию</translation>
    </message>
    <message>
        <source>Обновить</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <source>Первичная регистрация</source>
        <translation>Первичная регистрация</translation>
    </message>
    <message>
        <source>Замена ФН</source>
        <translation>Замена ФН</translation>
    </message>
    <message>
        <source>Смена ОФД</source>
        <translation>Смена ОФД</translation>
    </message>
    <message>
        <source>Смена реквизитов пользователя</source>
        <translation>Смена реквизитов пользователя</translation>
    </message>
    <message>
        <source>Смена настроек ККТ</source>
        <translation>Смена настроек ККТ</translation>
    </message>
    <message>
        <source>Место установки автомата</source>
        <translation>Место расчетов</translation>
    </message>
    <message>
        <source>Адрес установки автомата</source>
        <translation>Адрес расчетов</translation>
    </message>
    <message>
        <source>Перевод ККТ в режим доступа к ФН</source>
        <translation>Перевод ККТ в режим доступа к ФН</translation>
    </message>
    <message>
        <source>Ожидание состояния ККТ</source>
        <translation>Ожидание состояния ККТ</translation>
    </message>
    <message>
        <source>Запрос номера ФД для последней регистрации</source>
        <translation>Запрос номера ФД для последней регистрации</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>Заводской номер должен состоять из 8 цифр</source>
        <translation>Заводской номер должен состоять из 8 цифр</translation>
    </message>
    <message>
        <source>Перевод ККТ в режим установки заводского номера</source>
        <translation>Перевод ККТ в режим установки заводского номера</translation>
    </message>
    <message>
        <source>Подтверждение</source>
        <translation>Подтверждение</translation>
    </message>
    <message>
        <source>Будет выполнена активация ККТ. Настоятельно рекомендуем перед выполнением данной операции сделать предварительную печать отчета о регистрации для проверки введенных регистрационных данных. Продолжить?</source>
        <translation>Будет выполнена активация ККТ. Настоятельно рекомендуем перед выполнением данной операции сделать предварительную печать отчета о регистрации для проверки введенных регистрационных данных. Продолжить?</translation>
    </message>
    <message>
        <source>Нет соединения с ККТ</source>
        <translation>Нет соединения с ККТ</translation>
    </message>
    <message>
        <source>Реквизиты последней регистрации не прочитаны: %1. Заполните их или обновите данные</source>
        <translation>Реквизиты последней регистрации не прочитаны: %1. Заполните их или обновите данные</translation>
    </message>
    <message>
        <source>Вы еще не открывали вкладку &apos;Признак агента&apos;. Проверьте что тип агента выбран правильно</source>
        <translation>Вы еще не открывали вкладку &apos;Признак агента&apos;. Проверьте что тип агента выбран правильно</translation>
    </message>
    <message>
        <source>Вы еще не открывали вкладку &apos;Система налогооблажения&apos;. Проверьте что она выбрана правильно</source>
        <translation>Вы еще не открывали вкладку &apos;Система налогооблажения&apos;. Проверьте что она выбрана правильно</translation>
    </message>
    <message>
        <source>Отправка реквизитов</source>
        <translation>Отправка реквизитов</translation>
    </message>
    <message>
        <source>Отправка реквизитов регистрации. Попытка %1</source>
        <translation>Отправка реквизитов регистрации. Попытка %1</translation>
    </message>
    <message>
        <source>%1 (%2): %3</source>
        <translation>%1 (%2): %3</translation>
    </message>
    <message>
        <source>ККТ не приняла реквизиты: %1</source>
        <translation>ККТ не приняла реквизиты: %1</translation>
    </message>
    <message>
        <source>Внмиание</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>Не удалось отправить реквизиты: %1. Повторить попытку регистрации?</source>
        <translation>Не удалось отправить реквизиты: %1. Повторить попытку регистрации?</translation>
    </message>
    <message>
        <source>Выполняется регистрация ККТ...</source>
        <translation>Выполняется регистрация ККТ...</translation>
    </message>
    <message>
        <source>Чтение данных последней регистрации</source>
        <translation>Чтение данных последней регистрации</translation>
    </message>
    <message>
        <source>Установка заводского номера выполнена</source>
        <translation>Установка заводского номера выполнена</translation>
    </message>
    <message>
        <source>Инфо</source>
        <translation>Инфо</translation>
    </message>
    <message>
        <source>Предварительная печать выполнена</source>
        <translation>Предварительная печать выполнена</translation>
    </message>
    <message>
        <source>Регистрация ККТ выполнена</source>
        <translation>Регистрация ККТ выполнена</translation>
    </message>
    <message>
        <source>Ошибка перевода ККТ в режим установки заводского номера</source>
        <translation>Ошибка перевода ККТ в режим установки заводского номера</translation>
    </message>
    <message>
        <source>При установке заводского номера произошла ошибка: %1</source>
        <translation>При установке заводского номера произошла ошибка: %1</translation>
    </message>
    <message>
        <source>При регистрации ККТ произошла ошибка. %1</source>
        <translation>При регистрации ККТ произошла ошибка. %1</translation>
    </message>
    <message>
        <source>Не удалось прочитать реквизиты последней регистрации: %1</source>
        <translation>Не удалось прочитать реквизиты последней регистрации: %1</translation>
    </message>
    <message>
        <source>Причины изменения сведений</source>
        <translation>Причины изменения сведений</translation>
    </message>
    <message>
        <source>Отметьте, что изменилось (передается при перерегистрации по причинам «Смена ОФД», «Смена реквизитов пользователя» и «Смена настроек ККТ»)</source>
        <translation>Отметьте, что изменилось (передается при перерегистрации по причинам «Смена ОФД», «Смена реквизитов пользователя» и «Смена настроек ККТ»)</translation>
    </message>
    <message>
        <source>Не агент: ни один признак не отмечен, признак агента не передается</source>
        <translation>Не агент: ни один признак не отмечен, признак агента не передается</translation>
    </message>
    <message>
        <source>Агент: передаются отмеченные признаки</source>
        <translation>Агент: передаются отмеченные признаки</translation>
    </message>
</context>
<context>
    <name>ReportModeWidget</name>
    <message>
        <source>Обмен с ОФД</source>
        <translation>Обмен с ОФД</translation>
    </message>
    <message>
        <source>ФД без квитанции ОФД:</source>
        <translation>ФД без квитанции ОФД:</translation>
    </message>
    <message>
        <source>Самый старый из них:</source>
        <translation>Самый старый из них:</translation>
    </message>
    <message>
        <source>Статистика по кассе</source>
        <translation>Статистика по кассе</translation>
    </message>
    <message>
        <source>Отчет об
открытии смены</source>
        <translation>Отчет об
&amp;открытии смены</translation>
    </message>
    <message>
        <source>Отчет о
закрытии смены</source>
        <translation>Отчет о
&amp;закрытии смены</translation>
    </message>
    <message>
        <source>Отчет о текущем
состоянии расчетов</source>
        <translation>Отчет о &amp;текущем
состоянии расчетов</translation>
    </message>
    <message>
        <source>Статистика по
кассе за смену(полная)</source>
        <translation>Статистика по
кассе за смену (по&amp;лная)</translation>
    </message>
    <message>
        <source>Статистика по
кассе за смену(краткая)</source>
        <translation>Статистика по
кассе за смену (&amp;краткая)</translation>
    </message>
    <message>
        <source>Общее
гашение</source>
        <translation>Общее
&amp;гашение</translation>
    </message>
    <message>
        <source>Отчеты по ФН</source>
        <translation>Отчеты по ФН</translation>
    </message>
    <message>
        <source>Отчет о регистрации</source>
        <translation>Отчет о ре&amp;гистрации</translation>
    </message>
    <message>
        <source>Отчет о количестве ФД
без квитанции</source>
        <translation>Отчет о количестве ФД
без &amp;квитанции</translation>
    </message>
    <message>
        <source>Закрытие архива
ФН</source>
        <translation>Закрытие архива
ФН</translation>
    </message>
    <message>
        <source>Номер отчета о регистрации</source>
        <translation>Номер отчета о регистрации</translation>
    </message>
    <message>
        <source>Отчет о регистрации
по номеру</source>
        <translation>Отчет о регистрации
по &amp;номеру</translation>
    </message>
    <message>
        <source>Номер ФД</source>
        <translation>Номер ФД</translation>
    </message>
    <message>
        <source>Печатать ФД
по номеру</source>
        <translation>Печать ФД
по но&amp;меру</translation>
    </message>
    <message>
        <source>Печать ФД в TLV
формате</source>
        <translation>Печать ФД в &amp;TLV
формате</translation>
    </message>
    <message>
        <source>Номер документа</source>
        <translation>Номер документа</translation>
    </message>
    <message>
        <source>Печать квитанции о получении
ФД в ОФД по номеру</source>
        <translation>Печать квитанции о по&amp;лучении
ФД в ОФД по номеру</translation>
    </message>
    <message>
        <source>Параметр</source>
        <translation>Параметр</translation>
    </message>
    <message>
        <source>Отчет о параметре
фискализации</source>
        <translation>Отчет о параметре
фиск&amp;ализации</translation>
    </message>
    <message>
        <source>Номер отчета</source>
        <translation>Номер отчета</translation>
    </message>
    <message>
        <source>Отчет о параметре
фискализации по номеру</source>
        <translation>Отчет о параметре
фискализации по ном&amp;еру</translation>
    </message>
    <message>
        <source>Регистрационный номер ККТ</source>
        <translation>Регистрационный номер ККТ</translation>
    </message>
    <message>
        <source>Наименование пользователя</source>
        <translation>Наименование пользователя</translation>
    </message>
    <message>
        <source>ИНН пользователя</source>
        <translation>ИНН пользователя</translation>
    </message>
    <message>
        <source>Номер автомата</source>
        <translation>Номер автомата</translation>
    </message>
    <message>
        <source>Адрес установки</source>
        <translation>Адрес установки</translation>
    </message>
    <message>
        <source>Место установки</source>
        <translation>Место установки</translation>
    </message>
    <message>
        <source>ИНН ОФД</source>
        <translation>ИНН ОФД</translation>
    </message>
    <message>
        <source>Наименование ОФД</source>
        <translation>Наименование ОФД</translation>
    </message>
    <message>
        <source>Признак агента</source>
        <translation>Признак агента</translation>
    </message>
    <message>
        <source>Система налогообложения</source>
        <translation>Система налогообложения</translation>
    </message>
    <message>
        <source>Автономный режим</source>
        <translation>Автономный режим</translation>
    </message>
    <message>
        <source>Признак услуги</source>
        <translation>Признак услуги</translation>
    </message>
    <message>
        <source>Шифрование</source>
        <translation>Шифрование</translation>
    </message>
    <message>
        <source>Внмиание!</source>
        <translation>Внимание!</translation>
    </message>
    <message>
        <source>Перевод ККТ в режим доступа к ФН</source>
        <translation>Перевод ККТ в режим доступа к ФН</translation>
    </message>
    <message>
        <source>Открытие смены</source>
        <translation>Открытие смены</translation>
    </message>
    <message>
        <source>Введите комментарий для отчета об открытии смены</source>
        <translation>Введите комментарий для отчета об открытии смены</translation>
    </message>
    <message>
        <source>Перевод ККТ в режим регистрации</source>
        <translation>Перевод ККТ в режим регистрации</translation>
    </message>
    <message>
        <source>Перевод ККТ в режим снятия Z отчета</source>
        <translation>Перевод ККТ в режим снятия Z отчета</translation>
    </message>
    <message>
        <source>Подтверждение</source>
        <translation>Подтверждение</translation>
    </message>
    <message>
        <source>Внимание! Необнуляемые регистры в ККТ и наличночть будут обнулены. Вы действительно хотите продолжить?</source>
        <translation>Внимание! Необнуляемые регистры в ККТ и наличность будут обнулены. Вы действительно хотите продолжить?</translation>
    </message>
    <message>
        <source>Перевод ККТ в режим</source>
        <translation>Перевод ККТ в режим</translation>
    </message>
    <message>
        <source>Перевод ККТ в режим снятия отчета</source>
        <translation>Перевод ККТ в режим снятия отчета</translation>
    </message>
    <message>
        <source>Перевод ККТ в режим снятия статистики</source>
        <translation>Перевод ККТ в режим снятия статистики</translation>
    </message>
    <message>
        <source>Внимание!!!</source>
        <translation>Внимание!!!</translation>
    </message>
    <message>
        <source>Вы действительно хотите выполнить закрытие архива ФН?</source>
        <translation>Вы действительно хотите выполнить закрытие архива ФН?</translation>
    </message>
    <message>
        <source>Запрос обмена с ОФД</source>
        <translation>Запрос обмена с ОФД</translation>
    </message>
    <message>
        <source>ККТ не сообщила состояние обмена с ОФД</source>
        <translation>ККТ не сообщила состояние обмена с ОФД</translation>
    </message>
    <message>
        <source>Смена успешно открыта</source>
        <translation>Смена успешно открыта</translation>
    </message>
    <message>
        <source>Смена успешно закрыта</source>
        <translation>Смена успешно закрыта</translation>
    </message>
    <message>
        <source>Общее гашение выполнено</source>
        <translation>Общее гашение выполнено</translation>
    </message>
    <message>
        <source>Формирование отчета выполнено</source>
        <translation>Формирование отчета выполнено</translation>
    </message>
    <message>
        <source>Формирование статистики выполнено</source>
        <translation>Формирование статистики выполнено</translation>
    </message>
    <message>
        <source>Фрхив ФН успешно закрыт</source>
        <translation>Архив ФН успешно закрыт</translation>
    </message>
    <message>
        <source>Отчет построен</source>
        <translation>Отчет построен</translation>
    </message>
    <message>
        <source>Инфо</source>
        <translation>Инфо</translation>
    </message>
    <message>
        <source>Внмиание</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>Ошибка перевода ККТ в режимя снятия Z отчета</source>
        <translation>Ошибка перевода ККТ в режим снятия Z отчета</translation>
    </message>
    <message>
        <source>Ошибка перевода ККТ в режим: %1</source>
        <translation>Ошибка перевода ККТ в режим: %1</translation>
    </message>
    <message>
        <source>нет данных</source>
        <translation>нет данных</translation>
    </message>
    <message>
        <source>все документы переданы в ОФД</source>
        <translation>все документы переданы в ОФД</translation>
    </message>
    <message>
        <source>ФД № %1 от %2</source>
        <translation>ФД № %1 от %2</translation>
    </message>
    <message>
        <source> — более %1 дней, ККТ скоро будет заблокирована</source>
        <translation> — более %1 дней, ККТ скоро будет заблокирована</translation>
    </message>
    <message>
        <source>Комментарий</source>
        <translation>Комментарий</translation>
    </message>
</context>
<context>
    <name>SectionsEditorWidget</name>
    <message>
        <source>No sections loaded from KKT. Press refresh</source>
        <translation>Отделы не загружены из ККТ. Нажмите обновить</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Наименование</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Номер</translation>
    </message>
    <message>
        <source>Fiscal number</source>
        <translation>Номер налога</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>&amp;Применить</translation>
    </message>
    <message>
        <source>You have not saved %1 sections. All changes to be lost. Continue?</source>
        <translation>У вас %1 несохраненных отделов. Все изменения будут потеряны. Продолжить?</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Подтверждение</translation>
    </message>
    <message>
        <source>Load sections from KKT...</source>
        <translation>Загрузка отделов из ККТ...</translation>
    </message>
    <message>
        <source>Sending sections to KKT</source>
        <translation>Отправка отделов в ККТ</translation>
    </message>
    <message>
        <source>No changed sections for sending to KKT</source>
        <translation>Нет измененных отделов для отправки в ККТ</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source> - edited and not sent to KKT sections: %1</source>
        <translation> - отредактировано и не отправлено в ККТ отделов: %1</translation>
    </message>
    <message>
        <source>При сохранении отделов произошла ошибка</source>
        <translation>При сохранении отделов произошла ошибка</translation>
    </message>
    <message>
        <source>наименование</source>
        <translation>наименование</translation>
    </message>
    <message>
        <source>фискальный номер</source>
        <translation>фискальный номер</translation>
    </message>
    <message>
        <source>Section name can&apos;t be empty</source>
        <translation>Наименование отдела не может быть пустым</translation>
    </message>
    <message>
        <source>Section with name &apos;%1&apos; already exists</source>
        <translation>Отдел с наименованием &apos;%1&apos; уже существует</translation>
    </message>
</context>
<context>
    <name>ServiceEthernetSettingsWidget</name>
    <message>
        <source>Интерфейс</source>
        <translation>Интерфейс</translation>
    </message>
    <message>
        <source>Порт</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>Тип адреса</source>
        <translation>Тип адреса</translation>
    </message>
    <message>
        <source>Динамический</source>
        <translation>Динамический</translation>
    </message>
    <message>
        <source>Статический</source>
        <translation>Статический</translation>
    </message>
    <message>
        <source>Сохранение настроек...</source>
        <translation>Сохранение настроек...</translation>
    </message>
    <message>
        <source>Чтение настроек сети</source>
        <translation>Чтение настроек сети</translation>
    </message>
    <message>
        <source> (попытка %1)</source>
        <translation> (попытка %1)</translation>
    </message>
    <message>
        <source>Перевод ККТ в режим программирования</source>
        <translation>Перевод ККТ в режим программирования</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>Настройки сети еще не прочитаны из ККТ. Нажмите «Обновить» и повторите запись</source>
        <translation>Настройки сети еще не прочитаны из ККТ. Нажмите «Обновить» и повторите запись</translation>
    </message>
    <message>
        <source>Настройки записаны, но ККТ не вернулась в режим выбора, и они еще не применены</source>
        <translation>Настройки записаны, но ККТ не вернулась в режим выбора, и они еще не применены</translation>
    </message>
    <message>
        <source>Инфо</source>
        <translation>Инфо</translation>
    </message>
    <message>
        <source>Настройки сохранены</source>
        <translation>Настройки сохранены</translation>
    </message>
    <message>
        <source>Не удалось перевести ККТ в режим программирования</source>
        <translation>Не удалось перевести ККТ в режим программирования</translation>
    </message>
    <message>
        <source>При чтении настроек произошла ошибка. Не удалось прочитать следующие колонки: %1</source>
        <translation>При чтении настроек произошла ошибка. Не удалось прочитать следующие колонки: %1</translation>
    </message>
    <message>
        <source>При сохранении настроек произошла ошибка. Не удалось сохранить следующие колонки: %1</source>
        <translation>При сохранении настроек произошла ошибка. Не удалось сохранить следующие колонки: %1</translation>
    </message>
    <message>
        <source>Применение настроек</source>
        <translation>Применение настроек</translation>
    </message>
    <message>
        <source>Запись таблицы отменена. Буффер остановлен</source>
        <translation>Запись таблицы отменена. Буффер остановлен</translation>
    </message>
    <message>
        <source>Чтение таблицы отменено. Буффер остановлен</source>
        <translation>Чтение таблицы отменено. Буффер остановлен</translation>
    </message>
    <message>
        <source>MAC адрес</source>
        <translation>MAC адрес</translation>
    </message>
    <message>
        <source>Чтение записанных настроек</source>
        <translation>Чтение записанных настроек</translation>
    </message>
    <message>
        <source>Настройки записаны, но прочитать их снова не удалось (колонки: %1), и они не применены. Проверьте их кнопкой «Обновить»</source>
        <translation>Настройки записаны, но прочитать их снова не удалось (колонки: %1), и они не применены. Проверьте их кнопкой «Обновить»</translation>
    </message>
    <message>
        <source>ККТ хранит не то, что записано: %1. На странице - значения, прочитанные из ККТ; настройки не применены</source>
        <translation>ККТ хранит не то, что записано: %1. На странице - значения, прочитанные из ККТ; настройки не применены</translation>
    </message>
    <message>
        <source>не прочитан</source>
        <translation>не прочитан</translation>
    </message>
</context>
<context>
    <name>ServiceFrStateWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Запросить состояние</source>
        <translation>Запросить состояние</translation>
    </message>
    <message>
        <source>Очистить буфер</source>
        <translation>Очистить буфер</translation>
    </message>
    <message>
        <source>Переключить в режим выбора</source>
        <translation>Переключить в режим выбора</translation>
    </message>
    <message>
        <source>GetStateOnly</source>
        <translation>Только состояние</translation>
    </message>
    <message>
        <source>да</source>
        <translation>да</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>Перевод ККТ в режим доступа ФН</source>
        <translation>Перевод ККТ в режим доступа ФН</translation>
    </message>
    <message>
        <source>серийная</source>
        <translation>серийная</translation>
    </message>
    <message>
        <source>отладочная</source>
        <translation>отладочная</translation>
    </message>
    <message>
        <source>Внмиание!</source>
        <translation>Внимание!</translation>
    </message>
    <message>
        <source>Запрос состояния ККТ</source>
        <translation>Запрос состояния ККТ</translation>
    </message>
    <message>
        <source>Параметр</source>
        <translation>Параметр</translation>
    </message>
    <message>
        <source>Значение</source>
        <translation>Значение</translation>
    </message>
    <message>
        <source>Наименование устройства</source>
        <translation>Наименование устройства</translation>
    </message>
    <message>
        <source>Протокол/Тип/Модель</source>
        <translation>Протокол/Тип/Модель</translation>
    </message>
    <message>
        <source>Версия ПО</source>
        <translation>Версия ПО</translation>
    </message>
    <message>
        <source>Дата-время</source>
        <translation>Дата-время</translation>
    </message>
    <message>
        <source>Заводской номер</source>
        <translation>Заводской номер</translation>
    </message>
    <message>
        <source>Режим</source>
        <translation>Режим</translation>
    </message>
    <message>
        <source>Подрежим</source>
        <translation>Подрежим</translation>
    </message>
    <message>
        <source>ККТ фискализирована</source>
        <translation>ККТ фискализирована</translation>
    </message>
    <message>
        <source>Смена открыта</source>
        <translation>Смена открыта</translation>
    </message>
    <message>
        <source>Датчик ЧЛ</source>
        <translation>Датчик ЧЛ</translation>
    </message>
    <message>
        <source>есть бумага</source>
        <translation>есть бумага</translation>
    </message>
    <message>
        <source>нет бумаги</source>
        <translation>нет бумаги</translation>
    </message>
    <message>
        <source>Датчик крышки</source>
        <translation>Датчик крышки</translation>
    </message>
    <message>
        <source>крышка открыта</source>
        <translation>крышка открыта</translation>
    </message>
    <message>
        <source>крышка закрыта</source>
        <translation>крышка закрыта</translation>
    </message>
    <message>
        <source>ФН</source>
        <translation>ФН</translation>
    </message>
    <message>
        <source>активизирован</source>
        <translation>активизирован</translation>
    </message>
    <message>
        <source>не активизирован</source>
        <translation>не активизирован</translation>
    </message>
    <message>
        <source>Батарейка</source>
        <translation>Батарейка</translation>
    </message>
    <message>
        <source>установлена</source>
        <translation>установлена</translation>
    </message>
    <message>
        <source>Состояние ФН</source>
        <translation>Состояние ФН</translation>
    </message>
    <message>
        <source>Текущий документ</source>
        <translation>Текущий документ</translation>
    </message>
    <message>
        <source>Данные документы</source>
        <translation>Данные документы</translation>
    </message>
    <message>
        <source>Предупреждения</source>
        <translation>Предупреждения</translation>
    </message>
    <message>
        <source>Номер ФН</source>
        <translation>Номер ФН</translation>
    </message>
    <message>
        <source>Дата документа</source>
        <translation>Дата документа</translation>
    </message>
    <message>
        <source>Номер документа</source>
        <translation>Номер документа</translation>
    </message>
    <message>
        <source>Срок действия ФН</source>
        <translation>Срок действия ФН</translation>
    </message>
    <message>
        <source>Осталось регистраций</source>
        <translation>Осталось регистраций</translation>
    </message>
    <message>
        <source>Сделано регистраций</source>
        <translation>Сделано регистраций</translation>
    </message>
    <message>
        <source>Версия ФН</source>
        <translation>Версия ФН</translation>
    </message>
    <message>
        <source>Тип ПО</source>
        <translation>Тип ПО</translation>
    </message>
    <message>
        <source>IP кассы</source>
        <translation>IP кассы</translation>
    </message>
    <message>
        <source>не прочитано</source>
        <translation>не прочитано</translation>
    </message>
</context>
<context>
    <name>ServiceModeCommonWidget</name>
    <message>
        <source>Software version</source>
        <translation>Версия ПО</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>Fr not connected</source>
        <translation>Нет соединения с ККТ</translation>
    </message>
    <message>
        <source>Version get error: %1</source>
        <translation>Ошибка получения версии: %1</translation>
    </message>
</context>
<context>
    <name>Servicemodemsettingswidget</name>
    <message>
        <source>Точка доступа</source>
        <translation>Точка доступа</translation>
    </message>
    <message>
        <source>Например: internet</source>
        <translation>Например: internet</translation>
    </message>
    <message>
        <source>Пользователь</source>
        <translation>Пользователь</translation>
    </message>
    <message>
        <source>Пароль</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Порт</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>Провайдер</source>
        <translation>Провайдер</translation>
    </message>
    <message>
        <source>Например: mts</source>
        <translation>Например: mts</translation>
    </message>
    <message>
        <source>Номер дозвона</source>
        <translation>Номер дозвона</translation>
    </message>
    <message>
        <source>Пин-код</source>
        <translation>Пин-код</translation>
    </message>
    <message>
        <source>Использовать соединение как системное</source>
        <translation>Использовать соединение как системное</translation>
    </message>
    <message>
        <source>Сохранение настроек модема...</source>
        <translation>Сохранение настроек модема...</translation>
    </message>
    <message>
        <source>Чтение настроек модема</source>
        <translation>Чтение настроек модема</translation>
    </message>
    <message>
        <source> (попытка %1)</source>
        <translation> (попытка %1)</translation>
    </message>
    <message>
        <source>Перевод ККТ в режим программирования</source>
        <translation>Перевод ККТ в режим программирования</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>Настройки модема еще не прочитаны из ККТ. Нажмите «Обновить» и повторите запись</source>
        <translation>Настройки модема еще не прочитаны из ККТ. Нажмите «Обновить» и повторите запись</translation>
    </message>
    <message>
        <source>Не удалось перевести ККТ в режим программирования</source>
        <translation>Не удалось перевести ККТ в режим программирования</translation>
    </message>
    <message>
        <source>При чтении настроек произошла ошибка. Не удалось прочитать следующие ряды: %1</source>
        <translation>При чтении настроек произошла ошибка. Не удалось прочитать следующие ряды: %1</translation>
    </message>
    <message>
        <source>При сохранении настроек произошла ошибка. Не удалось сохранить следующие ряды:</source>
        <translation>При сохранении настроек произошла ошибка. Не удалось сохранить следующие ряды:</translation>
    </message>
    <message>
        <source>Инфо</source>
        <translation>Инфо</translation>
    </message>
    <message>
        <source>Настройки сохранены</source>
        <translation>Настройки сохранены</translation>
    </message>
    <message>
        <source>Запись таблицы отменена. Буффер остановлен</source>
        <translation>Запись таблицы отменена. Буффер остановлен</translation>
    </message>
    <message>
        <source>Чтение таблицы отменено. Буффер остановлен</source>
        <translation>Чтение таблицы отменено. Буффер остановлен</translation>
    </message>
    <message>
        <source>Чтение записанных настроек</source>
        <translation>Чтение записанных настроек</translation>
    </message>
    <message>
        <source>Настройки записаны, но прочитать их снова не удалось (ряды: %1). Проверьте их кнопкой «Обновить»</source>
        <translation>Настройки записаны, но прочитать их снова не удалось (ряды: %1). Проверьте их кнопкой «Обновить»</translation>
    </message>
    <message>
        <source>ККТ хранит не то, что записано: %1. На странице - значения, прочитанные из ККТ</source>
        <translation>ККТ хранит не то, что записано: %1. На странице - значения, прочитанные из ККТ</translation>
    </message>
</context>
<context>
    <name>SettingsExchange</name>
    <message>
        <source>недопустимое имя порта</source>
        <translation>недопустимое имя порта</translation>
    </message>
    <message>
        <source>скорость вне допустимого диапазона</source>
        <translation>скорость вне допустимого диапазона</translation>
    </message>
    <message>
        <source>число бит данных вне диапазона 5..8</source>
        <translation>число бит данных вне диапазона 5..8</translation>
    </message>
    <message>
        <source>число стоп-бит должно быть 1, 2 или 3</source>
        <translation>число стоп-бит должно быть 1, 2 или 3</translation>
    </message>
    <message>
        <source>неизвестная чётность</source>
        <translation>неизвестная чётность</translation>
    </message>
    <message>
        <source>неизвестное управление потоком</source>
        <translation>неизвестное управление потоком</translation>
    </message>
    <message>
        <source>недопустимый адрес</source>
        <translation>недопустимый адрес</translation>
    </message>
    <message>
        <source>порт вне диапазона 0..65535</source>
        <translation>порт вне диапазона 0..65535</translation>
    </message>
    <message>
        <source>пароль на соединение не импортируется</source>
        <translation>пароль на соединение не импортируется</translation>
    </message>
    <message>
        <source>неизвестный ключ</source>
        <translation>неизвестный ключ</translation>
    </message>
    <message>
        <source>недопустимое имя языка</source>
        <translation>недопустимое имя языка</translation>
    </message>
    <message>
        <source>значение вне диапазона 0..255</source>
        <translation>значение вне диапазона 0..255</translation>
    </message>
    <message>
        <source>элемент списка товаров не является объектом</source>
        <translation>элемент списка товаров не является объектом</translation>
    </message>
    <message>
        <source>записи истории реквизитов должны иметь номер и текст</source>
        <translation>записи истории реквизитов должны иметь номер и текст</translation>
    </message>
    <message>
        <source>неизвестная группа</source>
        <translation>неизвестная группа</translation>
    </message>
    <message>
        <source>это не JSON (%1)</source>
        <translation>это не JSON (%1)</translation>
    </message>
    <message>
        <source>документ должен быть списком записей</source>
        <translation>документ должен быть списком записей</translation>
    </message>
    <message>
        <source>слишком много записей</source>
        <translation>слишком много записей</translation>
    </message>
    <message>
        <source>каждая запись должна содержать group, key и value</source>
        <translation>каждая запись должна содержать group, key и value</translation>
    </message>
    <message>
        <source>неверный тип значения</source>
        <translation>неверный тип значения</translation>
    </message>
    <message>
        <source>файл не открывается (%1)</source>
        <translation>файл не открывается (%1)</translation>
    </message>
    <message>
        <source>файл слишком велик</source>
        <translation>файл слишком велик</translation>
    </message>
    <message>
        <source>Файл не является файлом настроек: %1. Настройки не изменены.</source>
        <translation>Файл не является файлом настроек: %1. Настройки не изменены.</translation>
    </message>
    <message>
        <source>Применено: %1</source>
        <translation>Применено: %1</translation>
    </message>
    <message>
        <source>ничего</source>
        <translation>ничего</translation>
    </message>
    <message>
        <source>Отклонено:</source>
        <translation>Отклонено:</translation>
    </message>
</context>
<context>
    <name>StaticAddressSettingsWidget</name>
    <message>
        <source>Static address settings</source>
        <translation>Настройки статического адреса</translation>
    </message>
    <message>
        <source>IP адрес</source>
        <translation>IP адрес</translation>
    </message>
    <message>
        <source>не настроено</source>
        <translation>не настроено</translation>
    </message>
    <message>
        <source>Маска</source>
        <translation>Маска</translation>
    </message>
    <message>
        <source>Шлюз</source>
        <translation>Шлюз</translation>
    </message>
    <message>
        <source>MAC адрес</source>
        <translation>MAC адрес</translation>
    </message>
</context>
<context>
    <name>SupportBundle</name>
    <message>
        <source>Программа</source>
        <translation>Программа</translation>
    </message>
    <message>
        <source>Сборка</source>
        <translation>Сборка</translation>
    </message>
    <message>
        <source>Система</source>
        <translation>Система</translation>
    </message>
    <message>
        <source>Ядро</source>
        <translation>Ядро</translation>
    </message>
    <message>
        <source>Версии ККТ неизвестны: состояние ККТ в этом сеансе не читалось</source>
        <translation>Версии ККТ неизвестны: состояние ККТ в этом сеансе не читалось</translation>
    </message>
    <message>
        <source>Состояние ККТ в этом сеансе не читалось</source>
        <translation>Состояние ККТ в этом сеансе не читалось</translation>
    </message>
    <message>
        <source>Прочитано из ККТ: %1</source>
        <translation>Прочитано из ККТ: %1</translation>
    </message>
    <message>
        <source>Чтение состояния ККТ не завершилось: значения неполные</source>
        <translation>Чтение состояния ККТ не завершилось: значения неполные</translation>
    </message>
</context>
<context>
    <name>TableEditorWidget</name>
    <message>
        <source>поле %1</source>
        <translation>поле %1</translation>
    </message>
    <message>
        <source>строка %1, %2</source>
        <translation>строка %1, %2</translation>
    </message>
    <message>
        <source>%1: нет ответа</source>
        <translation>%1: нет ответа</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>При чтении таблицы произошла ошибка. Не удалось прочитать %1 ячеек</source>
        <translation>При чтении таблицы произошла ошибка. Не удалось прочитать %1 ячеек</translation>
    </message>
    <message>
        <source>Чтение таблицы отменено. Буффер остановлен</source>
        <translation>Чтение таблицы отменено. Буффер остановлен</translation>
    </message>
    <message>
        <source>Запись таблицы отменена. Буффер остановлен</source>
        <translation>Запись таблицы отменена. Буффер остановлен</translation>
    </message>
    <message>
        <source>%1 (попытка %2 из %3)</source>
        <translation>%1 (попытка %2 из %3)</translation>
    </message>
</context>
<context>
    <name>TessaroCli</name>
    <message>
        <source>сумма &quot;%1&quot;: нужна десятичная сумма с не более чем двумя знаками после точки</source>
        <translation>сумма &quot;%1&quot;: нужна десятичная сумма с не более чем двумя знаками после точки</translation>
    </message>
    <message>
        <source>сумма должна быть больше 0</source>
        <translation>сумма должна быть больше 0</translation>
    </message>
    <message>
        <source>ожидается [--text ТЕКСТ]</source>
        <translation>ожидается [--text ТЕКСТ]</translation>
    </message>
    <message>
        <source>открытие смены</source>
        <translation>открытие смены</translation>
    </message>
    <message>
        <source>Смена успешно открыта</source>
        <translation>Смена успешно открыта</translation>
    </message>
    <message>
        <source>закрытие смены</source>
        <translation>закрытие смены</translation>
    </message>
    <message>
        <source>Смена успешно закрыта</source>
        <translation>Смена успешно закрыта</translation>
    </message>
    <message>
        <source>ожидается одна сумма</source>
        <translation>ожидается одна сумма</translation>
    </message>
    <message>
        <source>внесение</source>
        <translation>внесение</translation>
    </message>
    <message>
        <source>выплата</source>
        <translation>выплата</translation>
    </message>
    <message>
        <source>Внесение выполнено</source>
        <translation>Внесение выполнено</translation>
    </message>
    <message>
        <source>Выплата выполнена</source>
        <translation>Выплата выполнена</translation>
    </message>
    <message>
        <source>запрос наличных</source>
        <translation>запрос наличных</translation>
    </message>
    <message>
        <source>запрос суммы за смену</source>
        <translation>запрос суммы за смену</translation>
    </message>
    <message>
        <source>ККТ вернула нечитаемые суммы</source>
        <translation>ККТ вернула нечитаемые суммы</translation>
    </message>
    <message>
        <source>Наличных в кассе: %1
Сумма за смену(продажа): %2
Сумма за смену(покупка): %3</source>
        <translation>Наличных в кассе: %1
Сумма за смену (продажа): %2
Сумма за смену (покупка): %3</translation>
    </message>
    <message>
        <source>печать последнего чека</source>
        <translation>печать последнего чека</translation>
    </message>
    <message>
        <source>Последний чек был успешно напечатан</source>
        <translation>Последний чек был успешно напечатан</translation>
    </message>
    <message>
        <source>ожидается файл чека (JSON)</source>
        <translation>ожидается файл чека (JSON)</translation>
    </message>
    <message>
        <source>Чек успешно закрыт</source>
        <translation>Чек успешно закрыт</translation>
    </message>
    <message>
        <source> (чек отменен)</source>
        <translation> (чек отменен)</translation>
    </message>
    <message>
        <source>[--text ТЕКСТ]</source>
        <translation>[--text ТЕКСТ]</translation>
    </message>
    <message>
        <source>Открытие смены</source>
        <translation>Открытие смены</translation>
    </message>
    <message>
        <source>Открывает смену в режиме регистрации; ТЕКСТ попадает в отчет об открытии смены.</source>
        <translation>Открывает смену в режиме регистрации; ТЕКСТ попадает в отчет об открытии смены.</translation>
    </message>
    <message>
        <source>Закрытие смены (Z-отчет)</source>
        <translation>Закрытие смены (Z-отчет)</translation>
    </message>
    <message>
        <source>Закрывает смену в режиме снятия Z-отчета.</source>
        <translation>Закрывает смену в режиме снятия Z-отчета.</translation>
    </message>
    <message>
        <source>СУММА</source>
        <translation>СУММА</translation>
    </message>
    <message>
        <source>Внесение наличных</source>
        <translation>Внесение наличных</translation>
    </message>
    <message>
        <source>Вносит СУММУ (например 500 или 12.50) в кассу.</source>
        <translation>Вносит СУММУ (например 500 или 12.50) в кассу.</translation>
    </message>
    <message>
        <source>Выплата наличных</source>
        <translation>Выплата наличных</translation>
    </message>
    <message>
        <source>Выплачивает СУММУ (например 500 или 12.50) из кассы.</source>
        <translation>Выплачивает СУММУ (например 500 или 12.50) из кассы.</translation>
    </message>
    <message>
        <source>Наличные в кассе и суммы за смену</source>
        <translation>Наличные в кассе и суммы за смену</translation>
    </message>
    <message>
        <source>Показывает наличные в кассе и суммы продаж и покупок за смену.</source>
        <translation>Показывает наличные в кассе и суммы продаж и покупок за смену.</translation>
    </message>
    <message>
        <source>Печать последнего чека</source>
        <translation>Печать последнего чека</translation>
    </message>
    <message>
        <source>Печатает копию последнего чека.</source>
        <translation>Печатает копию последнего чека.</translation>
    </message>
    <message>
        <source>ФАЙЛ</source>
        <translation>ФАЙЛ</translation>
    </message>
    <message>
        <source>Чек из JSON-файла</source>
        <translation>Чек из JSON-файла</translation>
    </message>
    <message>
        <source>Ряд  Пароль  Имя
</source>
        <translation>Ряд  Пароль  Имя
</translation>
    </message>
    <message>
        <source>Таблица кассиров (пароли скрыты)</source>
        <translation>Таблица кассиров (пароли скрыты)</translation>
    </message>
    <message>
        <source>Переводит ККТ в режим программирования (4) и читает таблицу кассиров (таблица 3, ряды 1-17,
поля 1 - пароль и 2 - имя). Пароли не выводятся: вместо заданного пароля - &quot;****&quot;,
вместо нулевого - пустая строка. Ячейки без ответа - код 3 (их список в ключе missing),
отказ ККТ - код 4.

Ключи JSON: cashiers - список объектов row, name, password.</source>
        <translation>Переводит ККТ в режим программирования (4) и читает таблицу кассиров (таблица 3, ряды 1-17,
поля 1 - пароль и 2 - имя). Пароли не выводятся: вместо заданного пароля - &quot;****&quot;,
вместо нулевого - пустая строка. Ячейки без ответа - код 3 (их список в ключе missing),
отказ ККТ - код 4.

Ключи JSON: cashiers - список объектов row, name, password.</translation>
    </message>
    <message>
        <source>лишний аргумент &quot;%1&quot;</source>
        <translation>лишний аргумент &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--hosts: не удалось прочитать %1: %2</source>
        <translation>--hosts: не удалось прочитать %1: %2</translation>
    </message>
    <message>
        <source>--hosts: строка %1: &quot;%2&quot; не имеет вида АДРЕС:ПОРТ</source>
        <translation>--hosts: строка %1: &quot;%2&quot; не имеет вида АДРЕС:ПОРТ</translation>
    </message>
    <message>
        <source>--hosts: в %1 нет ни одной ККТ</source>
        <translation>--hosts: в %1 нет ни одной ККТ</translation>
    </message>
    <message>
        <source>ККТ</source>
        <translation>ККТ</translation>
    </message>
    <message>
        <source>Код</source>
        <translation>Код</translation>
    </message>
    <message>
        <source>Результат</source>
        <translation>Результат</translation>
    </message>
    <message>
        <source>выполнено</source>
        <translation>выполнено</translation>
    </message>
    <message>
        <source>Выполнено на %1 из %2 ККТ
</source>
        <translation>Выполнено на %1 из %2 ККТ
</translation>
    </message>
    <message>
        <source>%1 не принимает значения</source>
        <translation>%1 не принимает значения</translation>
    </message>
    <message>
        <source>%1: не задано значение</source>
        <translation>%1: не задано значение</translation>
    </message>
    <message>
        <source>задайте только одно из --tcp и --serial</source>
        <translation>задайте только одно из --tcp и --serial</translation>
    </message>
    <message>
        <source>--baud: &quot;%1&quot; не является скоростью от 50 до 4000000</source>
        <translation>--baud: &quot;%1&quot; не является скоростью от 50 до 4000000</translation>
    </message>
    <message>
        <source>--password: пароль режима - число не длиннее 8 цифр</source>
        <translation>--password: пароль режима - число не длиннее 8 цифр</translation>
    </message>
    <message>
        <source>--timeout: &quot;%1&quot; не является числом секунд от 1 до 86400</source>
        <translation>--timeout: &quot;%1&quot; не является числом секунд от 1 до 86400</translation>
    </message>
    <message>
        <source>--hosts: не задан файл</source>
        <translation>--hosts: не задан файл</translation>
    </message>
    <message>
        <source>--parallel: &quot;%1&quot; не является числом от 1 до 1000</source>
        <translation>--parallel: &quot;%1&quot; не является числом от 1 до 1000</translation>
    </message>
    <message>
        <source>--baud действует только вместе с --serial</source>
        <translation>--baud действует только вместе с --serial</translation>
    </message>
    <message>
        <source>--parallel действует только вместе с --hosts</source>
        <translation>--parallel действует только вместе с --hosts</translation>
    </message>
    <message>
        <source>--hosts нельзя сочетать с --tcp или --serial</source>
        <translation>--hosts нельзя сочетать с --tcp или --serial</translation>
    </message>
    <message>
        <source>%1: пароль режима - число не длиннее 8 цифр</source>
        <translation>%1: пароль режима - число не длиннее 8 цифр</translation>
    </message>
    <message>
        <source>параметры связи с ККТ не настроены: задайте --tcp АДРЕС:ПОРТ или --serial УСТРОЙСТВО</source>
        <translation>параметры связи с ККТ не настроены: задайте --tcp АДРЕС:ПОРТ или --serial УСТРОЙСТВО</translation>
    </message>
    <message>
        <source>ККТ %1 не ответила за %2 с</source>
        <translation>ККТ %1 не ответила за %2 с</translation>
    </message>
    <message>
        <source>смена режима</source>
        <translation>смена режима</translation>
    </message>
    <message>
        <source>Выполнение остановлено: %1</source>
        <translation>Выполнение остановлено: %1</translation>
    </message>
    <message>
        <source>Чтение таблицы остановлено</source>
        <translation>Чтение таблицы остановлено</translation>
    </message>
    <message>
        <source>Нет ячеек для чтения</source>
        <translation>Нет ячеек для чтения</translation>
    </message>
    <message>
        <source>ячейка %1</source>
        <translation>ячейка %1</translation>
    </message>
    <message>
        <source>ККТ не ответила на чтение %1 ячеек: %2</source>
        <translation>ККТ не ответила на чтение %1 ячеек: %2</translation>
    </message>
    <message>
        <source>ККТ %1 не ответила (%2)</source>
        <translation>ККТ %1 не ответила (%2)</translation>
    </message>
    <message>
        <source>Ошибка: </source>
        <translation>Ошибка: </translation>
    </message>
    <message>
        <source>ККТ отказала (%1): %2</source>
        <translation>ККТ отказала (%1): %2</translation>
    </message>
    <message>
        <source>таблица</source>
        <translation>таблица</translation>
    </message>
    <message>
        <source>ряд</source>
        <translation>ряд</translation>
    </message>
    <message>
        <source>поле</source>
        <translation>поле</translation>
    </message>
    <message>
        <source>не задано: %1</source>
        <translation>не задано: %1</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; не является числом 0-255</source>
        <translation>%1: &quot;%2&quot; не является числом 0-255</translation>
    </message>
    <message>
        <source>--width: число байтов от 1 до %1</source>
        <translation>--width: число байтов от 1 до %1</translation>
    </message>
    <message>
        <source>неизвестный параметр %1</source>
        <translation>неизвестный параметр %1</translation>
    </message>
    <message>
        <source>задайте только одно из --hex, --text, --number</source>
        <translation>задайте только одно из --hex, --text, --number</translation>
    </message>
    <message>
        <source>--width действует только вместе с --number</source>
        <translation>--width действует только вместе с --number</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: нечетное число шестнадцатеричных цифр</source>
        <translation>&quot;%1&quot;: нечетное число шестнадцатеричных цифр</translation>
    </message>
    <message>
        <source>&quot;%1&quot; не является шестнадцатеричной записью</source>
        <translation>&quot;%1&quot; не является шестнадцатеричной записью</translation>
    </message>
    <message>
        <source>&quot;%1&quot; не является неотрицательным целым числом</source>
        <translation>&quot;%1&quot; не является неотрицательным целым числом</translation>
    </message>
    <message>
        <source>неизвестная форма значения</source>
        <translation>неизвестная форма значения</translation>
    </message>
    <message>
        <source>не является числом BCD: %1</source>
        <translation>не является числом BCD: %1</translation>
    </message>
    <message>
        <source>запрос состояния</source>
        <translation>запрос состояния</translation>
    </message>
    <message>
        <source>Ошибка получения состояния ККТ или данные о дате/времени не корректны</source>
        <translation>Ошибка получения состояния ККТ или данные о дате/времени не корректны</translation>
    </message>
    <message>
        <source>установка даты</source>
        <translation>установка даты</translation>
    </message>
    <message>
        <source>установка времени</source>
        <translation>установка времени</translation>
    </message>
    <message>
        <source>Дата и время установлены: %1</source>
        <translation>Дата и время установлены: %1</translation>
    </message>
    <message>
        <source>Дата и время ККТ</source>
        <translation>Дата и время ККТ</translation>
    </message>
    <message>
        <source>Установка даты и времени ККТ</source>
        <translation>Установка даты и времени ККТ</translation>
    </message>
    <message>
        <source>Справка: tessaro-cli help</source>
        <translation>Справка: tessaro-cli help</translation>
    </message>
    <message>
        <source>
Команды:
</source>
        <translation>
Команды:
</translation>
    </message>
    <message>
        <source>
Подробнее о команде: tessaro-cli help КОМАНДА
</source>
        <translation>
Подробнее о команде: tessaro-cli help КОМАНДА
</translation>
    </message>
    <message>
        <source>нет команды &quot;%1&quot;</source>
        <translation>нет команды &quot;%1&quot;</translation>
    </message>
    <message>
        <source>не задана команда</source>
        <translation>не задана команда</translation>
    </message>
    <message>
        <source>не указан отчет: x, z, fn-close, doc N [--tlv], registration</source>
        <translation>не указан отчет: x, z, fn-close, doc N [--tlv], registration</translation>
    </message>
    <message>
        <source>X-отчет</source>
        <translation>X-отчет</translation>
    </message>
    <message>
        <source>Формирование статистики выполнено</source>
        <translation>Формирование статистики выполнено</translation>
    </message>
    <message>
        <source>закрытие архива ФН</source>
        <translation>закрытие архива ФН</translation>
    </message>
    <message>
        <source>Архив ФН успешно закрыт</source>
        <translation>Архив ФН успешно закрыт</translation>
    </message>
    <message>
        <source>отчет о регистрации</source>
        <translation>отчет о регистрации</translation>
    </message>
    <message>
        <source>Отчет построен</source>
        <translation>Отчет построен</translation>
    </message>
    <message>
        <source>номер документа - целое число от 1 до %1</source>
        <translation>номер документа - целое число от 1 до %1</translation>
    </message>
    <message>
        <source>печать документа %1</source>
        <translation>печать документа %1</translation>
    </message>
    <message>
        <source>неизвестный отчет &quot;%1&quot;</source>
        <translation>неизвестный отчет &quot;%1&quot;</translation>
    </message>
    <message>
        <source>запрос состояния ФН</source>
        <translation>запрос состояния ФН</translation>
    </message>
    <message>
        <source>запрос срока действия ФН</source>
        <translation>запрос срока действия ФН</translation>
    </message>
    <message>
        <source>запрос обмена с ОФД</source>
        <translation>запрос обмена с ОФД</translation>
    </message>
    <message>
        <source>Номер ФН: %1
</source>
        <translation>Номер ФН: %1
</translation>
    </message>
    <message>
        <source>Состояние ФН: %1 (%2)
</source>
        <translation>Состояние ФН: %1 (%2)
</translation>
    </message>
    <message>
        <source>Последний документ: %1 от %2
</source>
        <translation>Последний документ: %1 от %2
</translation>
    </message>
    <message>
        <source>Срок действия ФН: %1
</source>
        <translation>Срок действия ФН: %1
</translation>
    </message>
    <message>
        <source>Регистраций сделано/осталось: %1/%2
</source>
        <translation>Регистраций сделано/осталось: %1/%2
</translation>
    </message>
    <message>
        <source>ФД без квитанции ОФД: %1</source>
        <translation>ФД без квитанции ОФД: %1</translation>
    </message>
    <message>
        <source>ККТ не сообщила состояние обмена с ОФД</source>
        <translation>ККТ не сообщила состояние обмена с ОФД</translation>
    </message>
    <message>
        <source>
Самый старый: ФД %1 от %2%3</source>
        <translation>
Самый старый: ФД %1 от %2%3</translation>
    </message>
    <message>
        <source> (более 30 дней)</source>
        <translation> (более 30 дней)</translation>
    </message>
    <message>
        <source>не указан файл с данными регистрации</source>
        <translation>не указан файл с данными регистрации</translation>
    </message>
    <message>
        <source>реквизит %1 (%2)</source>
        <translation>реквизит %1 (%2)</translation>
    </message>
    <message>
        <source>Не удалось отправить реквизиты: %1</source>
        <translation>Не удалось отправить реквизиты: %1</translation>
    </message>
    <message>
        <source>предварительная печать</source>
        <translation>предварительная печать</translation>
    </message>
    <message>
        <source>регистрация</source>
        <translation>регистрация</translation>
    </message>
    <message>
        <source>Предварительная печать выполнена</source>
        <translation>Предварительная печать выполнена</translation>
    </message>
    <message>
        <source>Регистрация ККТ выполнена</source>
        <translation>Регистрация ККТ выполнена</translation>
    </message>
    <message>
        <source>номер документа регистрации - целое число от 1 до %1</source>
        <translation>номер документа регистрации - целое число от 1 до %1</translation>
    </message>
    <message>
        <source>выбор документа регистрации</source>
        <translation>выбор документа регистрации</translation>
    </message>
    <message>
        <source>Не прочитаны реквизиты: %1</source>
        <translation>Не прочитаны реквизиты: %1</translation>
    </message>
    <message>
        <source>Заводской номер должен состоять из 8 цифр</source>
        <translation>Заводской номер должен состоять из 8 цифр</translation>
    </message>
    <message>
        <source>установка заводского номера</source>
        <translation>установка заводского номера</translation>
    </message>
    <message>
        <source>Установка заводского номера выполнена</source>
        <translation>Установка заводского номера выполнена</translation>
    </message>
    <message>
        <source>Печать отчетов</source>
        <translation>Печать отчетов</translation>
    </message>
    <message>
        <source>x             X-отчет (полная статистика за смену), режим 2, команда 0x67 1
z             закрытие смены, режим 3, команда 0x5A
fn-close      закрытие архива ФН, режим 6, команда 0xA7
doc N         печать фискального документа N, режим 6, команда 0xAB (с --tlv - 0xB6)
registration  отчет о регистрации, режим 6, команда 0xA8

Отказ ККТ - код 4. Ключ JSON: message.</source>
        <translation>x             X-отчет (полная статистика за смену), режим 2, команда 0x67 1
z             закрытие смены, режим 3, команда 0x5A
fn-close      закрытие архива ФН, режим 6, команда 0xA7
doc N         печать фискального документа N, режим 6, команда 0xAB (с --tlv - 0xB6)
registration  отчет о регистрации, режим 6, команда 0xA8

Отказ ККТ - код 4. Ключ JSON: message.</translation>
    </message>
    <message>
        <source>Состояние ФН</source>
        <translation>Состояние ФН</translation>
    </message>
    <message>
        <source>ФД без квитанции ОФД</source>
        <translation>ФД без квитанции ОФД</translation>
    </message>
    <message>
        <source>Регистрация и перерегистрация ККТ</source>
        <translation>Регистрация и перерегистрация ККТ</translation>
    </message>
    <message>
        <source>Реквизиты регистрации</source>
        <translation>Реквизиты регистрации</translation>
    </message>
    <message>
        <source>Установка заводского номера</source>
        <translation>Установка заводского номера</translation>
    </message>
    <message>
        <source>Устанавливает заводской номер ККТ (ровно 8 цифр, не все нули) в режиме 5 командой 0x61.
Заводской номер устанавливается один раз; неверный номер - код 2, в ККТ ничего не
отправляется. Ключ JSON: factoryNumber.</source>
        <translation>Устанавливает заводской номер ККТ (ровно 8 цифр, не все нули) в режиме 5 командой 0x61.
Заводской номер устанавливается один раз; неверный номер - код 2, в ККТ ничего не
отправляется. Ключ JSON: factoryNumber.</translation>
    </message>
    <message>
        <source>не указан файл настроек (JSON)</source>
        <translation>не указан файл настроек (JSON)</translation>
    </message>
    <message>
        <source>не удалось открыть %1: %2</source>
        <translation>не удалось открыть %1: %2</translation>
    </message>
    <message>
        <source>запись ячейки %1</source>
        <translation>запись ячейки %1</translation>
    </message>
    <message>
        <source>Настройки сети записаны и применены</source>
        <translation>Настройки сети записаны и применены</translation>
    </message>
    <message>
        <source>Настройки ОФД записаны</source>
        <translation>Настройки ОФД записаны</translation>
    </message>
    <message>
        <source>Соединение с ОФД %1:%2 установлено</source>
        <translation>Соединение с ОФД %1:%2 установлено</translation>
    </message>
    <message>
        <source>Не удалось соединиться с ОФД %1:%2: %3</source>
        <translation>Не удалось соединиться с ОФД %1:%2: %3</translation>
    </message>
    <message>
        <source>В ККТ не задан адрес сервера ОФД</source>
        <translation>В ККТ не задан адрес сервера ОФД</translation>
    </message>
    <message>
        <source>непонятный аргумент &quot;%1&quot;</source>
        <translation>непонятный аргумент &quot;%1&quot;</translation>
    </message>
    <message>
        <source>не указан эталонный файл (--reference FILE)</source>
        <translation>не указан эталонный файл (--reference FILE)</translation>
    </message>
    <message>
        <source>эталонный файл %1 не читается</source>
        <translation>эталонный файл %1 не читается</translation>
    </message>
    <message>
        <source>&quot;%1&quot; - не адрес IPv4 (с необязательным :ПОРТ)</source>
        <translation>&quot;%1&quot; - не адрес IPv4 (с необязательным :ПОРТ)</translation>
    </message>
    <message>
        <source>Чтение сетевых настроек ККТ</source>
        <translation>Чтение сетевых настроек ККТ</translation>
    </message>
    <message>
        <source>Запись сетевых настроек ККТ</source>
        <translation>Запись сетевых настроек ККТ</translation>
    </message>
    <message>
        <source>Чтение настроек сервера ОФД</source>
        <translation>Чтение настроек сервера ОФД</translation>
    </message>
    <message>
        <source>Запись настроек сервера ОФД</source>
        <translation>Запись настроек сервера ОФД</translation>
    </message>
    <message>
        <source>Проверка соединения с сервером ОФД</source>
        <translation>Проверка соединения с сервером ОФД</translation>
    </message>
    <message>
        <source>Читает из ККТ адрес и порт сервера ОФД и пробует открыть с этого компьютера TCP-соединение
(не дольше 5 с). Выход 0 - соединение установлено, 3 - нет (с причиной).</source>
        <translation>Читает из ККТ адрес и порт сервера ОФД и пробует открыть с этого компьютера TCP-соединение
(не дольше 5 с). Выход 0 - соединение установлено, 3 - нет (с причиной).</translation>
    </message>
    <message>
        <source>Сравнение прошивки ККТ с эталоном</source>
        <translation>Сравнение прошивки ККТ с эталоном</translation>
    </message>
    <message>
        <source>Скачивает образ прошивки /frcore с веб-сервера ККТ (адреса - из регистра 0x31 в режиме
программирования, или --address) и сравнивает его с FILE по размеру и MD5.
Выход 0 - идентичны, 5 - различаются (с причиной), 3 - образ не получен.</source>
        <translation>Скачивает образ прошивки /frcore с веб-сервера ККТ (адреса - из регистра 0x31 в режиме
программирования, или --address) и сравнивает его с FILE по размеру и MD5.
Выход 0 - идентичны, 5 - различаются (с причиной), 3 - образ не получен.</translation>
    </message>
    <message>
        <source>запрос типа ККТ</source>
        <translation>запрос типа ККТ</translation>
    </message>
    <message>
        <source>запрос версии ПО</source>
        <translation>запрос версии ПО</translation>
    </message>
    <message>
        <source>да</source>
        <translation>да</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>Заводской номер: %1
</source>
        <translation>Заводской номер: %1
</translation>
    </message>
    <message>
        <source>ККТ: %1
</source>
        <translation>ККТ: %1
</translation>
    </message>
    <message>
        <source>Версия ПО: %1
</source>
        <translation>Версия ПО: %1
</translation>
    </message>
    <message>
        <source>Режим: %1 (%2)
</source>
        <translation>Режим: %1 (%2)
</translation>
    </message>
    <message>
        <source>Подрежим: %1
</source>
        <translation>Подрежим: %1
</translation>
    </message>
    <message>
        <source>Дата/Время: %1
</source>
        <translation>Дата/Время: %1
</translation>
    </message>
    <message>
        <source>ККТ фискализирована: %1
</source>
        <translation>ККТ фискализирована: %1
</translation>
    </message>
    <message>
        <source>Смена открыта: %1
</source>
        <translation>Смена открыта: %1
</translation>
    </message>
    <message>
        <source>Состояние ФН: %1 (%2)</source>
        <translation>Состояние ФН: %1 (%2)</translation>
    </message>
    <message>
        <source>Состояние ККТ и ФН</source>
        <translation>Состояние ККТ и ФН</translation>
    </message>
    <message>
        <source>--width действует только при записи</source>
        <translation>--width действует только при записи</translation>
    </message>
    <message>
        <source>чтение ячейки %1</source>
        <translation>чтение ячейки %1</translation>
    </message>
    <message>
        <source>Чтение ячейки таблицы ККТ</source>
        <translation>Чтение ячейки таблицы ККТ</translation>
    </message>
    <message>
        <source>Переводит ККТ в режим программирования (4) и читает поле F ряда R таблицы T (0x46).
T, R, F - числа 0-255.
  --hex     значение в шестнадцатеричной записи (по умолчанию)
  --text    значение как текст в кодировке ККТ (CP866), без завершающих нулевых байтов
  --number  значение как упакованное число BCD (null, если байты не BCD)

Ключи JSON: value (в заданной форме), hex (всегда), table, row, field.
Пример: tessaro-cli table get 3 1 2 --text</source>
        <translation>Переводит ККТ в режим программирования (4) и читает поле F ряда R таблицы T (0x46).
T, R, F - числа 0-255.
  --hex     значение в шестнадцатеричной записи (по умолчанию)
  --text    значение как текст в кодировке ККТ (CP866), без завершающих нулевых байтов
  --number  значение как упакованное число BCD (null, если байты не BCD)

Ключи JSON: value (в заданной форме), hex (всегда), table, row, field.
Пример: tessaro-cli table get 3 1 2 --text</translation>
    </message>
    <message>
        <source>не задано значение</source>
        <translation>не задано значение</translation>
    </message>
    <message>
        <source>Запись ячейки таблицы ККТ</source>
        <translation>Запись ячейки таблицы ККТ</translation>
    </message>
    <message>
        <source>чтение часового пояса</source>
        <translation>чтение часового пояса</translation>
    </message>
    <message>
        <source>не задано смещение от UTC в часах</source>
        <translation>не задано смещение от UTC в часах</translation>
    </message>
    <message>
        <source>&quot;%1&quot; не является смещением от UTC в часах от %2 до %3</source>
        <translation>&quot;%1&quot; не является смещением от UTC в часах от %2 до %3</translation>
    </message>
    <message>
        <source>установка часового пояса</source>
        <translation>установка часового пояса</translation>
    </message>
    <message>
        <source>Часовой пояс установлен: UTC+%1</source>
        <translation>Часовой пояс установлен: UTC+%1</translation>
    </message>
    <message>
        <source>Часовой пояс ККТ</source>
        <translation>Часовой пояс ККТ</translation>
    </message>
    <message>
        <source>Переводит ККТ в режим программирования (4) и читает смещение часового пояса от UTC (0xD2).

Ключ JSON: offset (часы).</source>
        <translation>Переводит ККТ в режим программирования (4) и читает смещение часового пояса от UTC (0xD2).

Ключ JSON: offset (часы).</translation>
    </message>
    <message>
        <source>Установка часового пояса ККТ</source>
        <translation>Установка часового пояса ККТ</translation>
    </message>
    <message>
        <source>Дата и время: записано %1, ККТ показывает %2</source>
        <translation>Дата и время: записано %1, ККТ показывает %2</translation>
    </message>
    <message>
        <source>неверные дату и время</source>
        <translation>неверные дату и время</translation>
    </message>
    <message>
        <source>(не читается)</source>
        <translation>(не читается)</translation>
    </message>
    <message>
        <source>%1 (не совпадает)</source>
        <translation>%1 (не совпадает)</translation>
    </message>
    <message>
        <source>%1 (записано %2, в ККТ %3)</source>
        <translation>%1 (записано %2, в ККТ %3)</translation>
    </message>
    <message>
        <source>(не прочитано)</source>
        <translation>(не прочитано)</translation>
    </message>
    <message>
        <source>ККТ хранит не то, что записано: %1</source>
        <translation>ККТ хранит не то, что записано: %1</translation>
    </message>
    <message>
        <source>Переводит ККТ в режим программирования (4) и читает настройки сети (таблицы 2 и 17).
Ключи JSON: interface (&quot;eth0&quot; или &quot;modem&quot;), port (0-9999), dhcp (true/false), ip, mask, gateway
(адреса IPv4), mac (только чтение), accessPoint, user, password (до 64 символов; пароль не выводится).
Вывод network get --json network set принимает как есть (ключи ok и mac он не записывает).
Вывод без --json - строки &quot;ключ: значение&quot;, это не JSON.</source>
        <translation>Переводит ККТ в режим программирования (4) и читает настройки сети (таблицы 2 и 17).
Ключи JSON: interface (&quot;eth0&quot; или &quot;modem&quot;), port (0-9999), dhcp (true/false), ip, mask, gateway
(адреса IPv4), mac (только чтение), accessPoint, user, password (до 64 символов; пароль не выводится).
Вывод network get --json network set принимает как есть (ключи ok и mac он не записывает).
Вывод без --json - строки &quot;ключ: значение&quot;, это не JSON.</translation>
    </message>
    <message>
        <source>Записывает в ККТ ключи из файла JSON FILE; остальные настройки остаются как были.
Неверное значение - выход 2, ничего не отправлено. Значение, отличное от того, что в ККТ, но не
действующее при выбранном интерфейсе или типе адреса (ip, mask, gateway при &quot;dhcp&quot;: true; accessPoint,
user, password при &quot;interface&quot;: &quot;eth0&quot;; dhcp и адреса при &quot;interface&quot;: &quot;modem&quot;), отвергается
с причиной - выход 2, ничего не записано; задайте вместе с ним dhcp или interface.
После записи настройки читаются снова, и вывод - прочитанное из ККТ. Если ККТ хранит не то, что
записано, - выход 4 с названиями ключей, и ККТ остается в режиме программирования. Иначе ККТ
возвращается в режим выбора (0) и применяет настройки.
Ключи JSON: interface (&quot;eth0&quot; или &quot;modem&quot;), port (0-9999), dhcp (true/false), ip, mask, gateway
(адреса IPv4), mac (только чтение), accessPoint, user, password (до 64 символов; пароль не выводится).
Вывод network get --json принимается как есть.</source>
        <translation>Записывает в ККТ ключи из файла JSON FILE; остальные настройки остаются как были.
Неверное значение - выход 2, ничего не отправлено. Значение, отличное от того, что в ККТ, но не
действующее при выбранном интерфейсе или типе адреса (ip, mask, gateway при &quot;dhcp&quot;: true; accessPoint,
user, password при &quot;interface&quot;: &quot;eth0&quot;; dhcp и адреса при &quot;interface&quot;: &quot;modem&quot;), отвергается
с причиной - выход 2, ничего не записано; задайте вместе с ним dhcp или interface.
После записи настройки читаются снова, и вывод - прочитанное из ККТ. Если ККТ хранит не то, что
записано, - выход 4 с названиями ключей, и ККТ остается в режиме программирования. Иначе ККТ
возвращается в режим выбора (0) и применяет настройки.
Ключи JSON: interface (&quot;eth0&quot; или &quot;modem&quot;), port (0-9999), dhcp (true/false), ip, mask, gateway
(адреса IPv4), mac (только чтение), accessPoint, user, password (до 64 символов; пароль не выводится).
Вывод network get --json принимается как есть.</translation>
    </message>
    <message>
        <source>Переводит ККТ в режим программирования (4) и читает таблицу 19.
Ключи JSON: address, port (1-65535), channel (0, 2 Ethernet, 3 WiFi, 4 GSM), interval
(100-60000 мс), prefix. Вывод ofd get --json ofd set принимает как есть (ключ ok он
не записывает). Вывод без --json - строки &quot;ключ: значение&quot;, это не JSON.</source>
        <translation>Переводит ККТ в режим программирования (4) и читает таблицу 19.
Ключи JSON: address, port (1-65535), channel (0, 2 Ethernet, 3 WiFi, 4 GSM), interval
(100-60000 мс), prefix. Вывод ofd get --json ofd set принимает как есть (ключ ok он
не записывает). Вывод без --json - строки &quot;ключ: значение&quot;, это не JSON.</translation>
    </message>
    <message>
        <source>Записывает в таблицу 19 ключи из файла JSON FILE (как у ofd get); остальные остаются.
Адрес и префикс - до 64 символов. Неверное значение - выход 2, ничего не отправлено.
После записи таблица читается снова, и вывод - прочитанное из ККТ; если ККТ хранит не
то, что записано, - выход 4 с названиями ключей. Вывод ofd get --json принимается как
есть.</source>
        <translation>Записывает в таблицу 19 ключи из файла JSON FILE (как у ofd get); остальные остаются.
Адрес и префикс - до 64 символов. Неверное значение - выход 2, ничего не отправлено.
После записи таблица читается снова, и вывод - прочитанное из ККТ; если ККТ хранит не
то, что записано, - выход 4 с названиями ключей. Вывод ofd get --json принимается как
есть.</translation>
    </message>
    <message>
        <source>Ячейка %1: записано %2, ККТ хранит %3</source>
        <translation>Ячейка %1: записано %2, ККТ хранит %3</translation>
    </message>
    <message>
        <source>Ячейка %1 записана: %2</source>
        <translation>Ячейка %1 записана: %2</translation>
    </message>
    <message>
        <source>Часовой пояс: записано UTC+%1, ККТ хранит UTC+%2</source>
        <translation>Часовой пояс: записано UTC+%1, ККТ хранит UTC+%2</translation>
    </message>
    <message>
        <source>Переводит ККТ в режим программирования (4) и устанавливает смещение от UTC в часах (0xD1).
N - от 2 (Калининград) до 12 (Камчатка), как в списке часовых поясов конфигуратора.
Затем пояс читается снова (0xD2): вывод - то, что хранит ККТ; если там другое смещение, -
выход 4, записанное - в ключе written.

Ключ JSON: offset (прочитанное после записи).
Пример: tessaro-cli timezone set 3</source>
        <translation>Переводит ККТ в режим программирования (4) и устанавливает смещение от UTC в часах (0xD1).
N - от 2 (Калининград) до 12 (Камчатка), как в списке часовых поясов конфигуратора.
Затем пояс читается снова (0xD2): вывод - то, что хранит ККТ; если там другое смещение, -
выход 4, записанное - в ключе written.

Ключ JSON: offset (прочитанное после записи).
Пример: tessaro-cli timezone set 3</translation>
    </message>
    <message>
        <source>
Отмена чека не удалась: %1</source>
        <translation>
Отмена чека не удалась: %1</translation>
    </message>
    <message>
        <source>
Чек остается открытым в ККТ: устраните причину, затем отмените его командой &quot;receipt cancel&quot;.</source>
        <translation>
Чек остается открытым в ККТ: устраните причину, затем отмените его командой &quot;receipt cancel&quot;.</translation>
    </message>
    <message>
        <source>
Открыт ли еще чек, неизвестно: его показывает команда &quot;state&quot;.</source>
        <translation>
Открыт ли еще чек, неизвестно: его показывает команда &quot;state&quot;.</translation>
    </message>
    <message>
        <source>отмена чека</source>
        <translation>отмена чека</translation>
    </message>
    <message>
        <source>Чек успешно отменен (аннулирован)</source>
        <translation>Чек успешно отменен (аннулирован)</translation>
    </message>
    <message>
        <source>Проводит чек, описанный в ФАЙЛЕ: открытие, реквизиты, позиции с реквизитами, позиция комиссии, оплаты, закрытие. Весь файл проверяется до отправки первой команды (код 2 называет поле); отказ ККТ на любом шаге отменяет открытый чек (код 4 называет шаг). Если ККТ отказала и в отмене (например, нет бумаги), чек остается открытым: вывод говорит об этом (JSON: receiptOpen), а отменить его можно командой receipt cancel.

</source>
        <translation>Проводит чек, описанный в ФАЙЛЕ: открытие, реквизиты, позиции с реквизитами, позиция комиссии, оплаты, закрытие. Весь файл проверяется до отправки первой команды (код 2 называет поле); отказ ККТ на любом шаге отменяет открытый чек (код 4 называет шаг). Если ККТ отказала и в отмене (например, нет бумаги), чек остается открытым: вывод говорит об этом (JSON: receiptOpen), а отменить его можно командой receipt cancel.

</translation>
    </message>
    <message>
        <source>Отмена открытого чека</source>
        <translation>Отмена открытого чека</translation>
    </message>
    <message>
        <source>Отменяет (аннулирует) чек, открытый в ККТ, в режиме регистрации: например чек, который не удалось ни закрыть, ни отменить из-за отсутствия бумаги. Без открытого чека ККТ отказывает (код 4). Файл чека с именем cancel указывайте как ./cancel.</source>
        <translation>Отменяет (аннулирует) чек, открытый в ККТ, в режиме регистрации: например чек, который не удалось ни закрыть, ни отменить из-за отсутствия бумаги. Без открытого чека ККТ отказывает (код 4). Файл чека с именем cancel указывайте как ./cancel.</translation>
    </message>
    <message>
        <source>Чек открыт: %1</source>
        <translation>Чек открыт: %1</translation>
    </message>
    <message>
        <source>
Пока чек открыт, ККТ не выходит из режима регистрации: состояние ФН не прочитано. Закройте чек или отмените его (receipt cancel).</source>
        <translation>
Пока чек открыт, ККТ не выходит из режима регистрации: состояние ФН не прочитано. Закройте чек или отмените его (receipt cancel).</translation>
    </message>
    <message>
        <source>
Номер ФН: %1
</source>
        <translation>
Номер ФН: %1
</translation>
    </message>
    <message>
        <source>--hosts: строка %1: &quot;%2&quot; повторяет строку %3 и пропущена</source>
        <translation>--hosts: строка %1: &quot;%2&quot; повторяет строку %3 и пропущена</translation>
    </message>
    <message>
        <source>%1; ожидание не дольше %2 с</source>
        <translation>%1; ожидание не дольше %2 с</translation>
    </message>
    <message>
        <source>ККТ %1 занята другим сеансом</source>
        <translation>ККТ %1 занята другим сеансом</translation>
    </message>
    <message>
        <source>ККТ %1 занята: с ней работает %2</source>
        <translation>ККТ %1 занята: с ней работает %2</translation>
    </message>
    <message>
        <source>Нет связи с ККТ %1 (%2)</source>
        <translation>Нет связи с ККТ %1 (%2)</translation>
    </message>
    <message>
        <source>ККТ %1 занята задачами другого сеанса (%2)</source>
        <translation>ККТ %1 занята задачами другого сеанса (%2)</translation>
    </message>
    <message>
        <source>ККТ %1 не подтвердила операцию (%2): она могла быть выполнена; выполнена ли она, покажет %3</source>
        <translation>ККТ %1 не подтвердила операцию (%2): она могла быть выполнена; выполнена ли она, покажет %3</translation>
    </message>
    <message>
        <source>Предупреждение: </source>
        <translation>Предупреждение: </translation>
    </message>
    <message>
        <source>Читает состояние ККТ (0x3F), тип ККТ (0xA5), версию ПО (0x9D) и, в режиме доступа к ФН (6),
состояние ФН (0xA4 0x30). mode - режим, в котором ККТ была при запросе; после команды ККТ
остается в режиме доступа к ФН.
При открытом чеке ККТ не может сменить режим: тогда команда сообщает состояние ККТ и что чек
открыт (receiptOpen), без состояния ФН.

Ключи JSON: factoryNumber, mode, modeName, modeByte, fiscal, shiftOpen, deviceName,
softwareVersion, dateTime (ГГГГ-ММ-ДДTЧЧ:ММ:СС, пусто если недействительна), receiptOpen,
fnNumber, fnPhase, fnPhaseText (их нет при открытом чеке).</source>
        <translation>Читает состояние ККТ (0x3F), тип ККТ (0xA5), версию ПО (0x9D) и, в режиме доступа к ФН (6),
состояние ФН (0xA4 0x30). mode - режим, в котором ККТ была при запросе; после команды ККТ
остается в режиме доступа к ФН.
При открытом чеке ККТ не может сменить режим: тогда команда сообщает состояние ККТ и что чек
открыт (receiptOpen), без состояния ФН.

Ключи JSON: factoryNumber, mode, modeName, modeByte, fiscal, shiftOpen, deviceName,
softwareVersion, dateTime (ГГГГ-ММ-ДДTЧЧ:ММ:СС, пусто если недействительна), receiptOpen,
fnNumber, fnPhase, fnPhaseText (их нет при открытом чеке).</translation>
    </message>
    <message>
        <source>(нет)</source>
        <translation>(нет)</translation>
    </message>
    <message>
        <source>Изменений нет</source>
        <translation>Изменений нет</translation>
    </message>
    <message>
        <source>%1: изменится (значение скрыто)</source>
        <translation>%1: изменится (значение скрыто)</translation>
    </message>
    <message>
        <source>Пробный запуск, в ККТ ничего не записано.</source>
        <translation>Пробный запуск, в ККТ ничего не записано.</translation>
    </message>
    <message>
        <source>Изменения:</source>
        <translation>Изменения:</translation>
    </message>
    <message>
        <source>--dry-run: у команды &quot;%1&quot; нет пробного запуска: его принимают только команды записи настроек (%2); фискальные операции - чеки, деньги, отчеты, регистрация - пробно не выполняются</source>
        <translation>--dry-run: у команды &quot;%1&quot; нет пробного запуска: его принимают только команды записи настроек (%2); фискальные операции - чеки, деньги, отчеты, регистрация - пробно не выполняются</translation>
    </message>
    <message>
        <source>

--dry-run: только читает из ККТ то, что команда изменила бы, и выводит различия (ключ или ячейка:
было → станет), ничего не записывая. Без --dry-run те же различия выводятся после записи - между
прочитанным до записи и прочитанным после нее.
Ключи JSON: changed (true, если есть различия), changes - список объектов key, old, new (у секрета
вместо значений - secret: true), при --dry-run еще dryRun: true.</source>
        <translation>

--dry-run: только читает из ККТ то, что команда изменила бы, и выводит различия (ключ или ячейка:
было → станет), ничего не записывая. Без --dry-run те же различия выводятся после записи - между
прочитанным до записи и прочитанным после нее.
Ключи JSON: changed (true, если есть различия), changes - список объектов key, old, new (у секрета
вместо значений - secret: true), при --dry-run еще dryRun: true.</translation>
    </message>
    <message>
        <source>--verbose с --hosts выполняет ККТ по одной (журналы нескольких ККТ сразу не различить): уберите --parallel</source>
        <translation>--verbose с --hosts выполняет ККТ по одной (журналы нескольких ККТ сразу не различить): уберите --parallel</translation>
    </message>
    <message>
        <source>--hosts: строка %1 (%2): %3</source>
        <translation>--hosts: строка %1 (%2): %3</translation>
    </message>
    <message>
        <source>%1 больше 1 МиБ</source>
        <translation>%1 больше 1 МиБ</translation>
    </message>
    <message>
        <source>не удалось записать %1: %2</source>
        <translation>не удалось записать %1: %2</translation>
    </message>
    <message>
        <source>=== ККТ %1 ===
</source>
        <translation>=== ККТ %1 ===
</translation>
    </message>
    <message>
        <source>не выполнялась: --fail-fast после неудачи</source>
        <translation>не выполнялась: --fail-fast после неудачи</translation>
    </message>
    <message>
        <source>строка %1: кавычка не закрыта</source>
        <translation>строка %1: кавычка не закрыта</translation>
    </message>
    <message>
        <source>строка %1: после закрывающей кавычки - не запятая</source>
        <translation>строка %1: после закрывающей кавычки - не запятая</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: фигурная скобка не образует {столбец} (скобку саму по себе пишут дважды: {{ или }})</source>
        <translation>&quot;%1&quot;: фигурная скобка не образует {столбец} (скобку саму по себе пишут дважды: {{ или }})</translation>
    </message>
    <message>
        <source>{%1}: в файле --hosts нет такого столбца</source>
        <translation>{%1}: в файле --hosts нет такого столбца</translation>
    </message>
    <message>
        <source>--hosts: %1 больше 1 МиБ</source>
        <translation>--hosts: %1 больше 1 МиБ</translation>
    </message>
    <message>
        <source>--hosts: столбец &quot;%1&quot;: имена столбцов - латинские буквы, цифры и _, без повторов</source>
        <translation>--hosts: столбец &quot;%1&quot;: имена столбцов - латинские буквы, цифры и _, без повторов</translation>
    </message>
    <message>
        <source>--hosts: строка %1: полей %2, а столбцов %3</source>
        <translation>--hosts: строка %1: полей %2, а столбцов %3</translation>
    </message>
    <message>
        <source>--fail-fast действует только вместе с --hosts</source>
        <translation>--fail-fast действует только вместе с --hosts</translation>
    </message>
    <message>
        <source>Заводской номер: записан %1, ККТ хранит %2</source>
        <translation>Заводской номер: записан %1, ККТ хранит %2</translation>
    </message>
    <message>
        <source>%1: файл больше %2 КиБ</source>
        <translation>%1: файл больше %2 КиБ</translation>
    </message>
    <message>
        <source>массив</source>
        <translation>массив</translation>
    </message>
    <message>
        <source>не объект</source>
        <translation>не объект</translation>
    </message>
    <message>
        <source>стандартный ввод</source>
        <translation>стандартный ввод</translation>
    </message>
    <message>
        <source>%1: не JSON (%2, байт %3)</source>
        <translation>%1: не JSON (%2, байт %3)</translation>
    </message>
    <message>
        <source>%1: нужен объект JSON { ... }, в файле %2</source>
        <translation>%1: нужен объект JSON { ... }, в файле %2</translation>
    </message>
    <message>
        <source>%1: ключ &quot;%2&quot; задан дважды</source>
        <translation>%1: ключ &quot;%2&quot; задан дважды</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; не имеет вида АДРЕС:ПОРТ (порт 1-65535)</source>
        <translation>%1: &quot;%2&quot; не имеет вида АДРЕС:ПОРТ (порт 1-65535)</translation>
    </message>
    <message>
        <source>%1: не задано устройство</source>
        <translation>%1: не задано устройство</translation>
    </message>
    <message>
        <source>--password-file: не задан файл</source>
        <translation>--password-file: не задан файл</translation>
    </message>
    <message>
        <source>--completion: известна только оболочка bash</source>
        <translation>--completion: известна только оболочка bash</translation>
    </message>
    <message>
        <source>задайте только одну из переменных %1 и %2</source>
        <translation>задайте только одну из переменных %1 и %2</translation>
    </message>
    <message>
        <source>задайте только одно из --password и --password-file</source>
        <translation>задайте только одно из --password и --password-file</translation>
    </message>
    <message>
        <source>--password-file: в первой строке файла нужен пароль режима - число не длиннее 8 цифр</source>
        <translation>--password-file: в первой строке файла нужен пароль режима - число не длиннее 8 цифр</translation>
    </message>
    <message>
        <source>Нет соединения с ККТ %1: соединение не установлено за %2 с</source>
        <translation>Нет соединения с ККТ %1: соединение не установлено за %2 с</translation>
    </message>
    <message>
        <source>Нет соединения с ККТ %1: %2</source>
        <translation>Нет соединения с ККТ %1: %2</translation>
    </message>
    <message>
        <source>ККТ %1 отвечает, но не выполнила команду за %2 с</source>
        <translation>ККТ %1 отвечает, но не выполнила команду за %2 с</translation>
    </message>
    <message>
        <source>не задано &quot;ГГГГ-ММ-ДДTЧЧ:ММ:СС&quot;</source>
        <translation>не задано &quot;ГГГГ-ММ-ДДTЧЧ:ММ:СС&quot;</translation>
    </message>
    <message>
        <source>&quot;%1&quot; не является датой и временем вида ГГГГ-ММ-ДДTЧЧ:ММ:СС</source>
        <translation>&quot;%1&quot; не является датой и временем вида ГГГГ-ММ-ДДTЧЧ:ММ:СС</translation>
    </message>
    <message>
        <source>Читает дату и время из состояния ККТ (0x3F), не меняя режима.

Ключ JSON: dateTime (ГГГГ-ММ-ДДTЧЧ:ММ:СС).</source>
        <translation>Читает дату и время из состояния ККТ (0x3F), не меняя режима.

Ключ JSON: dateTime (ГГГГ-ММ-ДДTЧЧ:ММ:СС).</translation>
    </message>
    <message>
        <source>ГГГГ-ММ-ДДTЧЧ:ММ:СС</source>
        <translation>ГГГГ-ММ-ДДTЧЧ:ММ:СС</translation>
    </message>
    <message>
        <source>Переводит ККТ в режим программирования (4), затем устанавливает дату (0x64) и время (0x4B).
Вместо T можно пробел (&quot;2026-12-13 10:00:00&quot;); вывод datetime get --json принимается как есть.
Год - от 2000 до 2099; несуществующие дата или время отвергаются до отправки (код 2).
Затем часы ККТ читаются из ее состояния (0x3F): вывод - время ККТ (оно уже идет дальше);
если оно расходится с записанным больше, чем на время работы команды, - выход 4,
записанное - в ключе written.

Ключ JSON: dateTime (прочитанное после записи).
Пример: tessaro-cli datetime set 2026-12-13T10:00:00</source>
        <translation>Переводит ККТ в режим программирования (4), затем устанавливает дату (0x64) и время (0x4B).
Вместо T можно пробел (&quot;2026-12-13 10:00:00&quot;); вывод datetime get --json принимается как есть.
Год - от 2000 до 2099; несуществующие дата или время отвергаются до отправки (код 2).
Затем часы ККТ читаются из ее состояния (0x3F): вывод - время ККТ (оно уже идет дальше);
если оно расходится с записанным больше, чем на время работы команды, - выход 4,
записанное - в ключе written.

Ключ JSON: dateTime (прочитанное после записи).
Пример: tessaro-cli datetime set 2026-12-13T10:00:00</translation>
    </message>
    <message>
        <source>Версия программы</source>
        <translation>Версия программы</translation>
    </message>
    <message>
        <source>%1 нельзя отменить: подтвердите параметром --yes (стандартный ввод - не терминал, спросить нельзя)</source>
        <translation>%1 нельзя отменить: подтвердите параметром --yes (стандартный ввод - не терминал, спросить нельзя)</translation>
    </message>
    <message>
        <source>на каждой ККТ из %1</source>
        <translation>на каждой ККТ из %1</translation>
    </message>
    <message>
        <source>%1 (%2) нельзя отменить. Выполнить? [y/N] </source>
        <translation>%1 (%2) нельзя отменить. Выполнить? [y/N] </translation>
    </message>
    <message>
        <source>%1: не подтверждено, ничего не отправлено</source>
        <translation>%1: не подтверждено, ничего не отправлено</translation>
    </message>
    <message>
        <source>Закрытие архива ФН</source>
        <translation>Закрытие архива ФН</translation>
    </message>
    <message>
        <source>Предупреждения: %1 (0x%2)
</source>
        <translation>Предупреждения: %1 (0x%2)
</translation>
    </message>
    <message>
        <source>Регистрация ККТ</source>
        <translation>Регистрация ККТ</translation>
    </message>
    <message>
        <source>Установка заводского номера %1</source>
        <translation>Установка заводского номера %1</translation>
    </message>
    <message>
        <source>В режиме доступа к ФН (6) читает состояние ФН (0xA4 0x30), срок действия (0x32) и обмен с ОФД
(0x34).

Ключи JSON: fnNumber, fnPhase, fnPhaseText, warningFlags (биты предупреждений ФН), warnings
(их имена: urgentReplacement 0x01, resourceExhausted 0x02, memoryFull 0x04, ofdTimeout 0x08,
criticalError 0x80), warningsText, lastDocumentNumber, lastDocumentAt (ГГГГ-ММ-ДДTЧЧ:ММ:СС),
validUntil (ГГГГ-ММ-ДД), registrationsLeft, registrationsDone, unsent (объект с ключами
fn unsent).</source>
        <translation>В режиме доступа к ФН (6) читает состояние ФН (0xA4 0x30), срок действия (0x32) и обмен с ОФД
(0x34).

Ключи JSON: fnNumber, fnPhase, fnPhaseText, warningFlags (биты предупреждений ФН), warnings
(их имена: urgentReplacement 0x01, resourceExhausted 0x02, memoryFull 0x04, ofdTimeout 0x08,
criticalError 0x80), warningsText, lastDocumentNumber, lastDocumentAt (ГГГГ-ММ-ДДTЧЧ:ММ:СС),
validUntil (ГГГГ-ММ-ДД), registrationsLeft, registrationsDone, unsent (объект с ключами
fn unsent).</translation>
    </message>
    <message>
        <source>В режиме доступа к ФН (6) читает обмен ФН с ОФД (0xA4 0x34): сколько фискальных документов ждут
квитанции ОФД и когда создан самый старый из них. Через 30 дней ККТ блокируется.

Ключи JSON: count, oldest (ГГГГ-ММ-ДДTЧЧ:ММ:СС, пусто если ждущих нет), oldestNumber, overdue.</source>
        <translation>В режиме доступа к ФН (6) читает обмен ФН с ОФД (0xA4 0x34): сколько фискальных документов ждут
квитанции ОФД и когда создан самый старый из них. Через 30 дней ККТ блокируется.

Ключи JSON: count, oldest (ГГГГ-ММ-ДДTЧЧ:ММ:СС, пусто если ждущих нет), oldestNumber, overdue.</translation>
    </message>
    <message>
        <source>В режиме доступа к ФН (6) выбирает документ регистрации (0xDC; N - его номер ФД, без N -
последняя регистрация) и читает его реквизиты (0xE9). Тексты выводятся строками, признаки и
битовые маски - числами. Непрочитанные реквизиты - код 3 (список в ключе missing, как у register).

Ключи JSON: номера тегов (&quot;1018&quot;, &quot;1048&quot;, ...).</source>
        <translation>В режиме доступа к ФН (6) выбирает документ регистрации (0xDC; N - его номер ФД, без N -
последняя регистрация) и читает его реквизиты (0xE9). Тексты выводятся строками, признаки и
битовые маски - числами. Непрочитанные реквизиты - код 3 (список в ключе missing, как у register).

Ключи JSON: номера тегов (&quot;1018&quot;, &quot;1048&quot;, ...).</translation>
    </message>
    <message>
        <source>%1: вне кавычек значение &quot;%2&quot; должно быть числом, true или false</source>
        <translation>%1: вне кавычек значение &quot;%2&quot; должно быть числом, true или false</translation>
    </message>
    <message>
        <source>Пробный запуск, в ККТ ничего не записано: запись была бы отклонена: %1</source>
        <translation>Пробный запуск, в ККТ ничего не записано: запись была бы отклонена: %1</translation>
    </message>
    <message>
        <source>строки %1 называют одну ККТ (%2): команда выполняется на ней один раз, по строке %3</source>
        <translation>строки %1 называют одну ККТ (%2): команда выполняется на ней один раз, по строке %3</translation>
    </message>
    <message>
        <source>Прервано (сигнал %1): ККТ ничего не изменила</source>
        <translation>Прервано (сигнал %1): ККТ ничего не изменила</translation>
    </message>
    <message>
        <source>ККТ %1 выполнила операцию (%2), но проверка после нее отклонена (%3): с ККТ работает другой сеанс; что хранит ККТ, покажет %4</source>
        <translation>ККТ %1 выполнила операцию (%2), но проверка после нее отклонена (%3): с ККТ работает другой сеанс; что хранит ККТ, покажет %4</translation>
    </message>
    <message>
        <source>Ошибка: результат не записан в стандартный вывод (%1). Итог: %2</source>
        <translation>Ошибка: результат не записан в стандартный вывод (%1). Итог: %2</translation>
    </message>
    <message>
        <source>Использование: tessaro-cli [ПАРАМЕТР]... КОМАНДА [АРГУМЕНТ]...

Связь с ККТ: --tcp или --serial, иначе переменная TESSARO_TCP (АДРЕС:ПОРТ) или TESSARO_SERIAL
(УСТРОЙСТВО), иначе сохраненные параметры связи конфигуратора (параметры их не меняют).
  --tcp АДРЕС:ПОРТ        ККТ по TCP (адрес IPv6 - в квадратных скобках)
  --serial УСТРОЙСТВО     ККТ на последовательном порту (8N1, без управления потоком)
  --baud N                скорость порта --serial (115200)
  --password N            пароль режима; виден в списке процессов - лучше --password-file
                          или TESSARO_PASSWORD (иначе сохраненный пароль)
  --password-file ФАЙЛ    пароль режима из первой строки ФАЙЛА (- - стандартный ввод)
  --json                  вывести один объект JSON (ошибка - еще и строкой в stderr)
  --quiet                 без вывода при успехе и без сообщений об ожидании; ошибки - в stderr
  --yes                   не спрашивать подтверждения необратимого (report fn-close,
                          factory-number set, register); без терминала на stdin оно обязательно
  --dry-run               команды записи настроек (... set) только показывают, что изменят
                          (было → станет), ничего не записывая; фискальные операции его не принимают
  --timeout СЕК           предельное время всей команды, ожидание занятой ККТ и пропавшей связи
                          включительно (60 с)
  --hosts ФАЙЛ            выполнить команду на каждой ККТ из файла (строки АДРЕС:ПОРТ, # - комментарий;
                          или CSV: первая строка - имена столбцов, в первом - АДРЕС:ПОРТ, остальные
                          подставляются вместо {имя} в аргументы команды и в ее файлы .json);
                          с --json - строка JSON на каждую ККТ по мере готовности, затем итог
  --parallel N            сколько ККТ одновременно (8; с --verbose - 1)
  --fail-fast             после первой неудачи не начинать следующие ККТ
  --verbose               журнал обмена в stderr
  -h, --help              эта справка; с командой - справка по ней
  --version               версия программы
  --                      конец параметров: следующие аргументы - значения, даже если начинаются с --

Аргумент ФАЙЛ команды, равный -, читается со стандартного ввода; файл больше 1 МиБ отвергается.

Коды завершения: 0 успех; 1 итог не удалось вывести в стандартный вывод (он - в stderr);
2 неверный ввод или ничего не сделано (в том числе запуск без аргументов, отказ от
подтверждения и прерывание сигналом до изменений в ККТ); 3 нет связи (соединение не
установлено за 5 с: причина в выводе), ККТ занята другим сеансом или не ответила;
4 ККТ отказала (код ошибки и текст ККТ в выводе);
5 результат неизвестен: время вышло, связь пропала или пришел сигнал (SIGINT, SIGTERM), когда
ККТ выполняла операцию, или проверка после записи отклонена, потому что ККТ занял другой
сеанс; задача прервана, но операция могла быть выполнена (в выводе - команда, которая это
покажет);
у firmware-test 5 - прошивка отличается от эталона.
</source>
        <translation>Использование: tessaro-cli [ПАРАМЕТР]... КОМАНДА [АРГУМЕНТ]...

Связь с ККТ: --tcp или --serial, иначе переменная TESSARO_TCP (АДРЕС:ПОРТ) или TESSARO_SERIAL
(УСТРОЙСТВО), иначе сохраненные параметры связи конфигуратора (параметры их не меняют).
  --tcp АДРЕС:ПОРТ        ККТ по TCP (адрес IPv6 - в квадратных скобках)
  --serial УСТРОЙСТВО     ККТ на последовательном порту (8N1, без управления потоком)
  --baud N                скорость порта --serial (115200)
  --password N            пароль режима; виден в списке процессов - лучше --password-file
                          или TESSARO_PASSWORD (иначе сохраненный пароль)
  --password-file ФАЙЛ    пароль режима из первой строки ФАЙЛА (- - стандартный ввод)
  --json                  вывести один объект JSON (ошибка - еще и строкой в stderr)
  --quiet                 без вывода при успехе и без сообщений об ожидании; ошибки - в stderr
  --yes                   не спрашивать подтверждения необратимого (report fn-close,
                          factory-number set, register); без терминала на stdin оно обязательно
  --dry-run               команды записи настроек (... set) только показывают, что изменят
                          (было → станет), ничего не записывая; фискальные операции его не принимают
  --timeout СЕК           предельное время всей команды, ожидание занятой ККТ и пропавшей связи
                          включительно (60 с)
  --hosts ФАЙЛ            выполнить команду на каждой ККТ из файла (строки АДРЕС:ПОРТ, # - комментарий;
                          или CSV: первая строка - имена столбцов, в первом - АДРЕС:ПОРТ, остальные
                          подставляются вместо {имя} в аргументы команды и в ее файлы .json);
                          с --json - строка JSON на каждую ККТ по мере готовности, затем итог
  --parallel N            сколько ККТ одновременно (8; с --verbose - 1)
  --fail-fast             после первой неудачи не начинать следующие ККТ
  --verbose               журнал обмена в stderr
  -h, --help              эта справка; с командой - справка по ней
  --version               версия программы
  --                      конец параметров: следующие аргументы - значения, даже если начинаются с --

Аргумент ФАЙЛ команды, равный -, читается со стандартного ввода; файл больше 1 МиБ отвергается.

Коды завершения: 0 успех; 1 итог не удалось вывести в стандартный вывод (он - в stderr);
2 неверный ввод или ничего не сделано (в том числе запуск без аргументов, отказ от
подтверждения и прерывание сигналом до изменений в ККТ); 3 нет связи (соединение не
установлено за 5 с: причина в выводе), ККТ занята другим сеансом или не ответила;
4 ККТ отказала (код ошибки и текст ККТ в выводе);
5 результат неизвестен: время вышло, связь пропала или пришел сигнал (SIGINT, SIGTERM), когда
ККТ выполняла операцию, или проверка после записи отклонена, потому что ККТ занял другой
сеанс; задача прервана, но операция могла быть выполнена (в выводе - команда, которая это
покажет);
у firmware-test 5 - прошивка отличается от эталона.
</translation>
    </message>
    <message>
        <source>(значение скрыто)</source>
        <translation>(значение скрыто)</translation>
    </message>
    <message>
        <source>Ячейка %1: ККТ хранит не то, что записано</source>
        <translation>Ячейка %1: ККТ хранит не то, что записано</translation>
    </message>
    <message>
        <source>Переводит ККТ в режим программирования (4) и записывает VALUE в поле F ряда R таблицы T
(0x50). T, R, F - числа 0-255. Значение проверяется до отправки: то, что не помещается,
отвергается (код 2), ничего не отправляется.
  --hex        VALUE - байты в шестнадцатеричной записи, &quot;&quot; - пустое значение (по умолчанию)
  --text       VALUE - текст, записывается в CP866 (символы вне CP866 отвергаются)
  --number     VALUE - неотрицательное целое, записывается упакованным BCD в стольких байтах,
               сколько нужно цифрам (0 - без байтов значения)
  --width N    с --number: ровно N байтов BCD (пароль кассира - 2 байта)

После записи ячейка читается снова: вывод - то, что хранит ККТ, в форме значения. Если
она хранит другое (например, --hex 12 в поле BCD шириной 2 байта дает 0012), - выход 4,
записанное - в ключе written.

Пароль кассира (таблица 3, поле 1) и пароль модема (таблица 17, ряд 3, поле 1) не
выводятся: вместо value и hex - secret: true, в changes - только то, что пароль меняется.

Ключи JSON: table, row, field, value (прочитанное после записи, в заданной форме), hex
(те же байты).
Пример: tessaro-cli table set 3 1 2 &quot;Иванов И.И.&quot; --text</source>
        <translation>Переводит ККТ в режим программирования (4) и записывает VALUE в поле F ряда R таблицы T
(0x50). T, R, F - числа 0-255. Значение проверяется до отправки: то, что не помещается,
отвергается (код 2), ничего не отправляется.
  --hex        VALUE - байты в шестнадцатеричной записи, &quot;&quot; - пустое значение (по умолчанию)
  --text       VALUE - текст, записывается в CP866 (символы вне CP866 отвергаются)
  --number     VALUE - неотрицательное целое, записывается упакованным BCD в стольких байтах,
               сколько нужно цифрам (0 - без байтов значения)
  --width N    с --number: ровно N байтов BCD (пароль кассира - 2 байта)

После записи ячейка читается снова: вывод - то, что хранит ККТ, в форме значения. Если
она хранит другое (например, --hex 12 в поле BCD шириной 2 байта дает 0012), - выход 4,
записанное - в ключе written.

Пароль кассира (таблица 3, поле 1) и пароль модема (таблица 17, ряд 3, поле 1) не
выводятся: вместо value и hex - secret: true, в changes - только то, что пароль меняется.

Ключи JSON: table, row, field, value (прочитанное после записи, в заданной форме), hex
(те же байты).
Пример: tessaro-cli table set 3 1 2 &quot;Иванов И.И.&quot; --text</translation>
    </message>
    <message>
        <source>занята: %1</source>
        <translation>занята: %1</translation>
    </message>
    <message>
        <source>ЗН %1</source>
        <translation>ЗН %1</translation>
    </message>
    <message>
        <source>ПО %1</source>
        <translation>ПО %1</translation>
    </message>
    <message>
        <source>discover ищет ККТ сам и не связывается с одной ККТ</source>
        <translation>discover ищет ККТ сам и не связывается с одной ККТ</translation>
    </message>
    <message>
        <source>сеть не просмотрена: порт ККТ не задан; задайте --network СЕТЬ:ПОРТ</source>
        <translation>сеть не просмотрена: порт ККТ не задан; задайте --network СЕТЬ:ПОРТ</translation>
    </message>
    <message>
        <source>--network %1: не задан порт, и сохраненного порта нет; задайте %1:ПОРТ</source>
        <translation>--network %1: не задан порт, и сохраненного порта нет; задайте %1:ПОРТ</translation>
    </message>
    <message>
        <source>--network: больше %1 адресов; задайте сети поменьше</source>
        <translation>--network: больше %1 адресов; задайте сети поменьше</translation>
    </message>
    <message>
        <source>поиск: %1 из %2, найдено %3</source>
        <translation>поиск: %1 из %2, найдено %3</translation>
    </message>
    <message>
        <source># %1 пропущен: %2</source>
        <translation># %1 пропущен: %2</translation>
    </message>
    <message>
        <source>ККТ не найдена</source>
        <translation>ККТ не найдена</translation>
    </message>
    <message>
        <source># найдено ККТ: %1 (занято: %2), портов пропущено: %3; просмотрено портов RS232: %4, адресов: %5 x портов TCP: %6; %7 с</source>
        <translation># найдено ККТ: %1 (занято: %2), портов пропущено: %3; просмотрено портов RS232: %4, адресов: %5 x портов TCP: %6; %7 с</translation>
    </message>
    <message>
        <source>время поиска (--timeout %1 с) вышло, просмотрено не всё</source>
        <translation>время поиска (--timeout %1 с) вышло, просмотрено не всё</translation>
    </message>
    <message>
        <source>Поиск ККТ на последовательных портах и в сети</source>
        <translation>Поиск ККТ на последовательных портах и в сети</translation>
    </message>
    <message>
        <source>Ищет ККТ на последовательных портах (на скоростях 115200, 57600, 38400, 19200, 9600, 4800) и по TCP.
Без параметров - на всех портах, которые называет система, и в сетях этого компьютера (в каждой - не
больше /24 вокруг своего адреса) на сохраненном порту ККТ.
  --network СЕТЬ[:ПОРТ[,ПОРТ]]  сеть (192.168.1.0/24), адрес или диапазон (192.168.1.20-40); без порта -
                               сохраненный; можно повторять
  --port УСТРОЙСТВО            последовательный порт, которого нет в списке системы (псевдотерминал,
                               адаптер под необычным именем); можно повторять
Если задан --network или --port, просматривается только заданное.

ККТ только спрашивают: тип устройства, состояние и версию ПО; режим не меняется, ничего не записывается,
пароль не передается. Одновременно открыто не больше 32 соединений. Порт, занятый другой программой,
пропускается и называется. ККТ, с которой работает другой сеанс этого компьютера, называется занятой и
не опрашивается.

Каждая найденная ККТ выводится сразу. Обычный вывод - готовый файл для --hosts: ККТ в сети - строкой
АДРЕС:ПОРТ с описанием в комментарии, ККТ на последовательных портах и пропущенные порты - комментариями.
С --json - по строке JSON на ККТ ({&quot;link&quot;, &quot;host&quot;, &quot;port&quot; или &quot;device&quot;, &quot;baud&quot;, &quot;busy&quot;,
&quot;deviceName&quot;, &quot;factoryNumber&quot;, &quot;firmware&quot;, &quot;mode&quot;, &quot;modeName&quot;}) и на пропущенный порт
({&quot;skipped&quot;, &quot;reason&quot;}), последняя строка - итог ({&quot;summary&quot;: {...}, &quot;ok&quot;, &quot;exit&quot;}).
Статус 0, если найдена хоть одна ККТ; 3, если ни одной или вышло время --timeout.</source>
        <translation>Ищет ККТ на последовательных портах (на скоростях 115200, 57600, 38400, 19200, 9600, 4800) и по TCP.
Без параметров - на всех портах, которые называет система, и в сетях этого компьютера (в каждой - не
больше /24 вокруг своего адреса) на сохраненном порту ККТ.
  --network СЕТЬ[:ПОРТ[,ПОРТ]]  сеть (192.168.1.0/24), адрес или диапазон (192.168.1.20-40); без порта -
                               сохраненный; можно повторять
  --port УСТРОЙСТВО            последовательный порт, которого нет в списке системы (псевдотерминал,
                               адаптер под необычным именем); можно повторять
Если задан --network или --port, просматривается только заданное.

ККТ только спрашивают: тип устройства, состояние и версию ПО; режим не меняется, ничего не записывается,
пароль не передается. Одновременно открыто не больше 32 соединений. Порт, занятый другой программой,
пропускается и называется. ККТ, с которой работает другой сеанс этого компьютера, называется занятой и
не опрашивается.

Каждая найденная ККТ выводится сразу. Обычный вывод - готовый файл для --hosts: ККТ в сети - строкой
АДРЕС:ПОРТ с описанием в комментарии, ККТ на последовательных портах и пропущенные порты - комментариями.
С --json - по строке JSON на ККТ ({&quot;link&quot;, &quot;host&quot;, &quot;port&quot; или &quot;device&quot;, &quot;baud&quot;, &quot;busy&quot;,
&quot;deviceName&quot;, &quot;factoryNumber&quot;, &quot;firmware&quot;, &quot;mode&quot;, &quot;modeName&quot;}) и на пропущенный порт
({&quot;skipped&quot;, &quot;reason&quot;}), последняя строка - итог ({&quot;summary&quot;: {...}, &quot;ok&quot;, &quot;exit&quot;}).
Статус 0, если найдена хоть одна ККТ; 3, если ни одной или вышло время --timeout.</translation>
    </message>
    <message>
        <source>%1 не работает с --hosts</source>
        <translation>%1 не работает с --hosts</translation>
    </message>
    <message>
        <source>не выполнялась: прервано сигналом</source>
        <translation>не выполнялась: прервано сигналом</translation>
    </message>
    <message>
        <source>Регистрирует ККТ (с --preview - только печатает предварительный отчет о регистрации) по данным из
файла JSON. Сначала проверяются все поля: ИНН пользователя и ОФД (контрольные цифры), регистрационный
номер (ровно 16 цифр, контрольное число по номеру, ИНН и заводскому номеру ККТ, который читается из
ККТ), длины текстов (предельная длина каждого реквизита по формату фискальных документов, в CP866).
Неверные данные - код 2, в ККТ ничего не записывается. Пустые необязательные тексты не передаются,
тексты передаются без пробелов по краям. Регистрационный номер передается дополненным пробелами до
20 символов, как его задает формат. Затем в
режиме доступа к ФН (6) отправляются реквизиты (0xE8) и выполняется регистрация (0xA6). Реквизит,
отвергнутый ККТ, - код 4 с номером тега; реквизиты без ответа - код 3.

Ключи файла:
  userInn             ИНН пользователя (10 или 12 цифр), тег 1018
  userName            наименование пользователя, тег 1048
  address             адрес расчетов, тег 1009
  place               место расчетов, тег 1187
  automat             автоматический режим true/false, тег 1001 (передается всегда)
  boxNumber           номер автомата (до 20 символов), тег 1036; только с automat: true
  registrationNumber  регистрационный номер ККТ (16 цифр), тег 1037
  ofdInn, ofdName     ИНН и наименование ОФД, теги 1017 и 1046 (не нужны в автономном режиме)
  fnsWebSite          адрес сайта ФНС, тег 1060
  senderEmail         email отправителя чека, тег 1117
  taxSystems          системы налогообложения, битовая маска (1 общая, 2 упрощенная, 4 упрощенная
                      доход минус расход, 8 ЕНВД, 16 ЕСХН, 32 патент), тег 1062
  agentKinds          признаки агента, битовая маска (1 банковский платежный агент, 2 банковский
                      платежный субагент, 4 платежный агент, 8 платежный субагент, 16 поверенный,
                      32 комиссионер, 64 агент), тег 1057; 0 (по умолчанию) - не агент, тег
                      1057 не передается
  autonomous, service, encryption, bso, internet, gambling, lottery
                      признаки true/false: автономный режим 1002, услуги 1109, шифрование 1056,
                      АС БСО 1110, расчеты в интернет 1108, азартные игры 1193, лотереи 1126
  reasonCode          причина перерегистрации (тег 1101): 0 первичная регистрация, 1 замена ФН,
                      2 смена ОФД, 3 смена реквизитов пользователя, 4 смена настроек ККТ. Для ККТ,
                      еще не зарегистрированной (ФН в фазе 1), допустим только 0; для
                      зарегистрированной (фаза 3) - только 1-4
  changeReasons       коды причин изменения сведений о ККТ (тег 1205), битовая маска; обязательна
                      при reasonCode 2-4 и должна содержать бит этой причины: 2 - бит 1 (замена
                      ОФД), 3 - бит 2 или 3 (наименование пользователя, адрес или место
                      расчетов), 4 - биты 4-21 или 31 (настройки ККТ); при reasonCode 0 и 1 не
                      допускается. Биты: 0 замена ФН, 1 замена ОФД, 2 наименование пользователя,
                      3 адрес или место расчетов, 4 из автономного режима, 5 в автономный режим,
                      6 версия модели ККТ, 7 системы налогообложения, 8 номер автомата, 9 из
                      автоматического режима, 10 в автоматический режим, 11 в режим БСО, 12 из
                      режима БСО, 13 из режима расчетов в Интернет, 14 в режим расчетов в
                      Интернет, 15 из режима платежного агента, 16 в режим платежного агента,
                      17 прекращение азартных игр, 18 начало азартных игр, 19 прекращение
                      лотерей, 20 начало лотерей, 21 версия ФФД, 31 иные причины

Ключ JSON: preview, message.</source>
        <translation>Регистрирует ККТ (с --preview - только печатает предварительный отчет о регистрации) по данным из
файла JSON. Сначала проверяются все поля: ИНН пользователя и ОФД (контрольные цифры), регистрационный
номер (ровно 16 цифр, контрольное число по номеру, ИНН и заводскому номеру ККТ, который читается из
ККТ), длины текстов (предельная длина каждого реквизита по формату фискальных документов, в CP866).
Неверные данные - код 2, в ККТ ничего не записывается. Пустые необязательные тексты не передаются,
тексты передаются без пробелов по краям. Регистрационный номер передается дополненным пробелами до
20 символов, как его задает формат. Затем в
режиме доступа к ФН (6) отправляются реквизиты (0xE8) и выполняется регистрация (0xA6). Реквизит,
отвергнутый ККТ, - код 4 с номером тега; реквизиты без ответа - код 3.

Ключи файла:
  userInn             ИНН пользователя (10 или 12 цифр), тег 1018
  userName            наименование пользователя, тег 1048
  address             адрес расчетов, тег 1009
  place               место расчетов, тег 1187
  automat             автоматический режим true/false, тег 1001 (передается всегда)
  boxNumber           номер автомата (до 20 символов), тег 1036; только с automat: true
  registrationNumber  регистрационный номер ККТ (16 цифр), тег 1037
  ofdInn, ofdName     ИНН и наименование ОФД, теги 1017 и 1046 (не нужны в автономном режиме)
  fnsWebSite          адрес сайта ФНС, тег 1060
  senderEmail         email отправителя чека, тег 1117
  taxSystems          системы налогообложения, битовая маска (1 общая, 2 упрощенная, 4 упрощенная
                      доход минус расход, 8 ЕНВД, 16 ЕСХН, 32 патент), тег 1062
  agentKinds          признаки агента, битовая маска (1 банковский платежный агент, 2 банковский
                      платежный субагент, 4 платежный агент, 8 платежный субагент, 16 поверенный,
                      32 комиссионер, 64 агент), тег 1057; 0 (по умолчанию) - не агент, тег
                      1057 не передается
  autonomous, service, encryption, bso, internet, gambling, lottery
                      признаки true/false: автономный режим 1002, услуги 1109, шифрование 1056,
                      АС БСО 1110, расчеты в интернет 1108, азартные игры 1193, лотереи 1126
  reasonCode          причина перерегистрации (тег 1101): 0 первичная регистрация, 1 замена ФН,
                      2 смена ОФД, 3 смена реквизитов пользователя, 4 смена настроек ККТ. Для ККТ,
                      еще не зарегистрированной (ФН в фазе 1), допустим только 0; для
                      зарегистрированной (фаза 3) - только 1-4
  changeReasons       коды причин изменения сведений о ККТ (тег 1205), битовая маска; обязательна
                      при reasonCode 2-4 и должна содержать бит этой причины: 2 - бит 1 (замена
                      ОФД), 3 - бит 2 или 3 (наименование пользователя, адрес или место
                      расчетов), 4 - биты 4-21 или 31 (настройки ККТ); при reasonCode 0 и 1 не
                      допускается. Биты: 0 замена ФН, 1 замена ОФД, 2 наименование пользователя,
                      3 адрес или место расчетов, 4 из автономного режима, 5 в автономный режим,
                      6 версия модели ККТ, 7 системы налогообложения, 8 номер автомата, 9 из
                      автоматического режима, 10 в автоматический режим, 11 в режим БСО, 12 из
                      режима БСО, 13 из режима расчетов в Интернет, 14 в режим расчетов в
                      Интернет, 15 из режима платежного агента, 16 в режим платежного агента,
                      17 прекращение азартных игр, 18 начало азартных игр, 19 прекращение
                      лотерей, 20 начало лотерей, 21 версия ФФД, 31 иные причины

Ключ JSON: preview, message.</translation>
    </message>
</context>
<context>
    <name>TessaroRoot</name>
    <message>
        <source>Warning</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>The application is already running!</source>
        <translation>Приложение уже запущено!</translation>
    </message>
</context>
<context>
    <name>TestConnectionButton</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Проверка соединения</source>
        <translation>Проверка соединения</translation>
    </message>
    <message>
        <source>Результат</source>
        <translation>Результат</translation>
    </message>
    <message>
        <source>Найдено устройство: %1</source>
        <translation>Найдено устройство: %1</translation>
    </message>
</context>
<context>
    <name>TestFirmvareDialog</name>
    <message>
        <source>Тестирование прошивки</source>
        <translation>Тестирование прошивки</translation>
    </message>
    <message>
        <source>Выполнить проверку</source>
        <translation>Выполнить проверку</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>TestFirmwareWidget</name>
    <message>
        <source>Эталонная прошивка</source>
        <translation>Эталонная прошивка</translation>
    </message>
    <message>
        <source>Выбрать</source>
        <translation>Выбрать</translation>
    </message>
    <message>
        <source>IP адрес</source>
        <translation>IP адрес</translation>
    </message>
    <message>
        <source>Будет определен автоматически</source>
        <translation>Будет определен автоматически</translation>
    </message>
    <message>
        <source>Скачать прошивку с ККТ в</source>
        <translation>Скачать прошивку с ККТ в</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>Выберите файл эталонной прошивки</source>
        <translation>Выберите файл эталонной прошивки</translation>
    </message>
    <message>
        <source>Укажите путь для сохранения прошивки с ККТ</source>
        <translation>Укажите путь для сохранения прошивки с ККТ</translation>
    </message>
    <message>
        <source>Результат проверки</source>
        <translation>Результат проверки</translation>
    </message>
    <message>
        <source>Выберите файл прошивки</source>
        <translation>Выберите файл прошивки</translation>
    </message>
    <message>
        <source>Файлы прошивок (*.bin);;Все файлы (*)</source>
        <translation>Файлы прошивок (*.bin);;Все файлы (*)</translation>
    </message>
    <message>
        <source>Выберите каталог для скачивания прошивки с устройства</source>
        <translation>Выберите каталог для скачивания прошивки с устройства</translation>
    </message>
</context>
<context>
    <name>UpdateInfo</name>
    <message>
        <source>Full</source>
        <translation>Полное</translation>
    </message>
    <message>
        <source>Incremental</source>
        <translation>Инкрементальное</translation>
    </message>
    <message>
        <source>Invalid</source>
        <translation>Недействительное</translation>
    </message>
</context>
<context>
    <name>UpdatesCheckDialog</name>
    <message>
        <source>Program check updates...</source>
        <translation>Проверка обновлений...</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>&amp;Пропустить</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>&amp;Установить обновление</translation>
    </message>
    <message>
        <source>Check finished by timeout</source>
        <translation>Сервер обновлений не ответил</translation>
    </message>
    <message>
        <source>Updates found</source>
        <translation>Найдены обновления</translation>
    </message>
    <message>
        <source>No available updates</source>
        <translation>Нет доступных обновлений</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>We recommend do updates. Continue to skip updates?</source>
        <translation>Рекомендуем установить обновления. Все равно пропустить обновления?</translation>
    </message>
    <message>
        <source>Update check failed</source>
        <translation>Не удалось проверить обновления</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Зак&amp;рыть</translation>
    </message>
</context>
<context>
    <name>UpdatesDialog</name>
    <message>
        <source>Updates</source>
        <translation>Обновления</translation>
    </message>
    <message>
        <source>Changelog</source>
        <translation>Список изменений</translation>
    </message>
    <message>
        <source>Download and install</source>
        <translation>Скачать и установить</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Неизвестная ошибка</translation>
    </message>
    <message>
        <source>Dowload error</source>
        <translation>Ошибка скачивания</translation>
    </message>
    <message>
        <source>Unsupported update file type!</source>
        <translation>Неподдерживаемый тип файла обновления!</translation>
    </message>
    <message>
        <source>Download and update</source>
        <translation>Скачать и обновить</translation>
    </message>
</context>
<context>
    <name>UpdatesHelper</name>
    <message>
        <source>Invalid data format</source>
        <translation>Неверный формат данных</translation>
    </message>
    <message>
        <source>There are not updates for your operating system</source>
        <translation>Нет обновлений для вашей операционной системы</translation>
    </message>
    <message>
        <source>There are not valid updates for your operating system</source>
        <translation>Нет действительных обновлений для вашей операционной системы</translation>
    </message>
    <message>
        <source>Invalid updates path: </source>
        <translation>Неверный путь обновлений: </translation>
    </message>
    <message>
        <source>File opening error: </source>
        <translation>Ошибка открытия файла: </translation>
    </message>
    <message>
        <source>File writing error: </source>
        <translation>Ошибка записи файла: </translation>
    </message>
    <message>
        <source>There is not updates information</source>
        <translation>Нет информации об обновлениях</translation>
    </message>
    <message>
        <source>You have the last program version</source>
        <translation>У вас последняя версия программы</translation>
    </message>
    <message>
        <source>The update information is not signed</source>
        <translation>Информация об обновлениях не подписана</translation>
    </message>
    <message>
        <source>The update information signature is not valid</source>
        <translation>Подпись информации об обновлениях недействительна</translation>
    </message>
    <message>
        <source>The update information is older than the one already accepted</source>
        <translation>Информация об обновлениях старше уже принятой</translation>
    </message>
</context>
<context>
    <name>UpdatesLoader</name>
    <message>
        <source>Updates info loading error: </source>
        <translation>Ошибка загрузки информации об обновлениях: </translation>
    </message>
    <message>
        <source>Invalid update file name: %1</source>
        <translation>Неверное имя файла обновления: %1</translation>
    </message>
    <message>
        <source>File openning error: %1 [%2]</source>
        <translation>Ошибка открытия файла: %1 [%2]</translation>
    </message>
    <message>
        <source>File writing error: %1 [%2]</source>
        <translation>Ошибка записи файла: %1 [%2]</translation>
    </message>
    <message>
        <source>Invalid file checksumm</source>
        <translation>Неверная контрольная сумма файла</translation>
    </message>
</context>
<context>
    <name>UpdatesModel</name>
    <message>
        <source>Version</source>
        <translation>Версия</translation>
    </message>
    <message>
        <source>Build date</source>
        <translation>Дата сборки</translation>
    </message>
    <message>
        <source>Update type</source>
        <translation>Тип обновления</translation>
    </message>
    <message>
        <source>File size, bytes</source>
        <translation>Размер файла, байт</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Описание</translation>
    </message>
</context>
<context>
    <name>WaitCommandWidget</name>
    <message>
        <source>Внмиание</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>В настоящее время соединение с ККТ не установлено. Установить по порту %1?</source>
        <translation>В настоящее время соединение с ККТ не установлено. Установить по порту %1?</translation>
    </message>
    <message>
        <source>В настоящее время соединение с ККТ не установлено. Установить связь с %1:%2?</source>
        <translation>В настоящее время соединение с ККТ не установлено. Установить связь с %1:%2?</translation>
    </message>
    <message>
        <source>В настоящее время соединение с ККТ не установлено. Вначеле необходимо настроить параметры связи с ККТ в сервисном режиме</source>
        <translation>В настоящее время соединение с ККТ не установлено. Вначеле необходимо настроить параметры связи с ККТ в сервисном режиме</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>При смене режима произошла ошибка. </source>
        <translation>При смене режима произошла ошибка. </translation>
    </message>
</context>
<context>
    <name>WaitMessageWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>Текст</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Отмена</translation>
    </message>
</context>
</TS>
