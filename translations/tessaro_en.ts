<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AgentInformationDialog</name>
    <message>
        <source>Данные агента</source>
        <translation>Agent data</translation>
    </message>
    <message>
        <source>Телефон платежного агента</source>
        <translation>Payment agent phone</translation>
    </message>
    <message>
        <source>Наименование оператора перевода</source>
        <translation>Money transfer operator name</translation>
    </message>
    <message>
        <source>Телефон оператора перевода</source>
        <translation>Money transfer operator phone</translation>
    </message>
    <message>
        <source>Адрес оператора перевода</source>
        <translation>Money transfer operator address</translation>
    </message>
    <message>
        <source>ИНН оператора перевода</source>
        <translation>Money transfer operator INN</translation>
    </message>
    <message>
        <source>Операция платежного агента</source>
        <translation>Payment agent operation</translation>
    </message>
    <message>
        <source>Телефон оператора по приему платежей</source>
        <translation>Payment receiving operator phone</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Attention</translation>
    </message>
</context>
<context>
    <name>AgentKindSelectDialog</name>
    <message>
        <source>Выбор признака агента</source>
        <translation>Agent kind selection</translation>
    </message>
    <message>
        <source>Банковский платежный агент</source>
        <translation>Bank payment agent</translation>
    </message>
    <message>
        <source>Банковский платежный субагент</source>
        <translation>Bank payment subagent</translation>
    </message>
    <message>
        <source>Платежный агент</source>
        <translation>Payment agent</translation>
    </message>
    <message>
        <source>Платежный субагент</source>
        <translation>Payment subagent</translation>
    </message>
    <message>
        <source>Поверенный</source>
        <translation>Attorney</translation>
    </message>
    <message>
        <source>Комиссионер</source>
        <translation>Commission agent</translation>
    </message>
    <message>
        <source>Агент</source>
        <translation>Agent</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CachierEditorWidget</name>
    <message>
        <source>No cashmans loaded from KKT. Press refresh button</source>
        <translation>No cashiers loaded from the register. Press Refresh</translation>
    </message>
    <message>
        <source>password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>FIO</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>number</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>ИНН</source>
        <translation>INN</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>&amp;Apply</translation>
    </message>
    <message>
        <source>Test reload</source>
        <translation>Test reload</translation>
    </message>
    <message>
        <source>You have not saved %1 cashmans. All changes to be lost. Continue?</source>
        <translation>%1 edited cashiers are not saved. All changes will be lost. Continue?</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Load cashmans from KKT...</source>
        <translation>Loading cashiers from the register...</translation>
    </message>
    <message>
        <source>Sending cashmans to KKT</source>
        <translation>Sending cashiers to the register</translation>
    </message>
    <message>
        <source>No changed cashmans for sending to KKT</source>
        <translation>No changed cashiers to send to the register</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source> - edited and not sent to KKT cashmans: %1</source>
        <translation> - cashiers edited and not sent to the register: %1</translation>
    </message>
    <message>
        <source>При сохранении кассиров произошла ошибка</source>
        <translation>An error occurred while saving the cashiers</translation>
    </message>
    <message>
        <source>пароль</source>
        <translation>password</translation>
    </message>
    <message>
        <source>ФИО</source>
        <translation>Full name</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Fio</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Casahman fio can&apos;t be empty</source>
        <translation>The cashier&apos;s name can&apos;t be empty</translation>
    </message>
    <message>
        <source>Cashman password can&apos;t be empty</source>
        <translation>The cashier&apos;s password can&apos;t be empty</translation>
    </message>
    <message>
        <source>Cashman with name &apos;%1&apos; already exists</source>
        <translation>A cashier named &apos;%1&apos; already exists</translation>
    </message>
    <message>
        <source>Cashman with number &apos;%1&apos; already exists</source>
        <translation>A cashier with number &apos;%1&apos; already exists</translation>
    </message>
</context>
<context>
    <name>CashModeWidget</name>
    <message>
        <source>Общие реквизиты чека</source>
        <translation>Common receipt requisites</translation>
    </message>
    <message>
        <source>Тип чека</source>
        <translation>Receipt type</translation>
    </message>
    <message>
        <source>Система налогообложения</source>
        <translation>Tax system</translation>
    </message>
    <message>
        <source>Доп. реквизит чека</source>
        <translation>Additional receipt requisite</translation>
    </message>
    <message>
        <source>Доп. реквизит пользователя</source>
        <translation>Additional user requisite</translation>
    </message>
    <message>
        <source>Наименование</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Значение</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Закрыть чек с суммой</source>
        <translation>Close receipt with sum</translation>
    </message>
    <message>
        <source>Отправить реквизиты</source>
        <translation>Sen&amp;d requisites</translation>
    </message>
    <message>
        <source>Регистрация позиции</source>
        <translation>Position registration</translation>
    </message>
    <message>
        <source>Позиция</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Справочник товаров</source>
        <translation>Product director&amp;y</translation>
    </message>
    <message>
        <source>Цена</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>Количество</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Скидка/наценка</source>
        <translation>Discount/markup</translation>
    </message>
    <message>
        <source>Налог</source>
        <translation>Tax</translation>
    </message>
    <message>
        <source>Отдел</source>
        <translation>Section</translation>
    </message>
    <message>
        <source>Штрихкод</source>
        <translation>Barcode</translation>
    </message>
    <message>
        <source>Способ расчета</source>
        <translation>Payment method</translation>
    </message>
    <message>
        <source>Предмет расчета</source>
        <translation>Payment subject</translation>
    </message>
    <message>
        <source>Единица измерения</source>
        <translation>Unit of measure</translation>
    </message>
    <message>
        <source>Доп. реквизит</source>
        <translation>Additional requisite</translation>
    </message>
    <message>
        <source>Комиссия</source>
        <translation>Commission</translation>
    </message>
    <message>
        <source>Агент и поставщик</source>
        <translation>Agent and supplier</translation>
    </message>
    <message>
        <source>Признак агента</source>
        <translation>Agent kind</translation>
    </message>
    <message>
        <source>Изменить</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Сбросить</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Данные агента</source>
        <translation>Agent data</translation>
    </message>
    <message>
        <source>Поставщик</source>
        <translation>Supplier</translation>
    </message>
    <message>
        <source>Телефон поставщика</source>
        <translation>Supplier phone</translation>
    </message>
    <message>
        <source>ИНН поставщика</source>
        <translation>Supplier INN</translation>
    </message>
    <message>
        <source>Оплата</source>
        <translation>Payment</translation>
    </message>
    <message>
        <source>Тип оплаты</source>
        <translation>Payment type</translation>
    </message>
    <message>
        <source>Сумма оплаты</source>
        <translation>Payment sum</translation>
    </message>
    <message>
        <source>Чек коррекции</source>
        <translation>Correction receipt</translation>
    </message>
    <message>
        <source>Тип чека коррекции</source>
        <translation>Correction receipt type</translation>
    </message>
    <message>
        <source>Тип коррекции</source>
        <translation>Correction type</translation>
    </message>
    <message>
        <source>Основание для коррекции</source>
        <translation>Reason for correction</translation>
    </message>
    <message>
        <source>Дата документа основания</source>
        <translation>Date of the reason document</translation>
    </message>
    <message>
        <source>dd.MM.yyyy</source>
        <translation>dd.MM.yyyy</translation>
    </message>
    <message>
        <source>Номер документа основания</source>
        <translation>Number of the reason document</translation>
    </message>
    <message>
        <source>Сумма коррекции</source>
        <translation>Correction sum</translation>
    </message>
    <message>
        <source>Выплата/Внесение</source>
        <translation>Cash out/Cash in</translation>
    </message>
    <message>
        <source>Сумма к внесению/выплате</source>
        <translation>Sum to pay in/pay out</translation>
    </message>
    <message>
        <source>Наличных в кассе</source>
        <translation>Cash in the drawer</translation>
    </message>
    <message>
        <source>нет данных</source>
        <translation>no data</translation>
    </message>
    <message>
        <source>Сумма за смену(продажа)</source>
        <translation>Shift total (sales)</translation>
    </message>
    <message>
        <source>Сумма за смену(покупка)</source>
        <translation>Shift total (purchases)</translation>
    </message>
    <message>
        <source>Обновить</source>
        <translation>Refre&amp;sh</translation>
    </message>
    <message>
        <source>Открыть смену</source>
        <translation>Open s&amp;hift</translation>
    </message>
    <message>
        <source>Открыть чек</source>
        <translation>Open r&amp;eceipt</translation>
    </message>
    <message>
        <source>Отмена чека</source>
        <translation>Cancel rece&amp;ipt</translation>
    </message>
    <message>
        <source>Отмена позиции</source>
        <translation>Cance&amp;l position</translation>
    </message>
    <message>
        <source>Закрыть чек</source>
        <translation>Close &amp;receipt</translation>
    </message>
    <message>
        <source>Закрыть смену</source>
        <translation>Close shif&amp;t</translation>
    </message>
    <message>
        <source>Внесение</source>
        <translation>Cash i&amp;n</translation>
    </message>
    <message>
        <source>Выплата</source>
        <translation>Cash &amp;out</translation>
    </message>
    <message>
        <source>Печать последнего чека</source>
        <translation>Print l&amp;ast receipt</translation>
    </message>
    <message>
        <source>Общая</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Упрощенная доход</source>
        <translation>Simplified (income)</translation>
    </message>
    <message>
        <source>Упрощенная доход минус расход</source>
        <translation>Simplified (income minus expense)</translation>
    </message>
    <message>
        <source>Единый налог на вмененный доход</source>
        <translation>Unified tax on imputed income</translation>
    </message>
    <message>
        <source>Единый с/х налог</source>
        <translation>Unified agricultural tax</translation>
    </message>
    <message>
        <source>Патентная система</source>
        <translation>Patent system</translation>
    </message>
    <message>
        <source>Чек продажи(приход)</source>
        <translation>Sale receipt (income)</translation>
    </message>
    <message>
        <source>Чек возврата продажи</source>
        <translation>Sale return receipt</translation>
    </message>
    <message>
        <source>Чек покупки(расход)</source>
        <translation>Purchase receipt (expense)</translation>
    </message>
    <message>
        <source>Чек возврата покупки</source>
        <translation>Purchase return receipt</translation>
    </message>
    <message>
        <source>Предоплата 100%</source>
        <translation>Full prepayment</translation>
    </message>
    <message>
        <source>Предоплата</source>
        <translation>Prepayment</translation>
    </message>
    <message>
        <source>Аванс</source>
        <translation>Advance</translation>
    </message>
    <message>
        <source>Полный расчет</source>
        <translation>Full payment</translation>
    </message>
    <message>
        <source>Частичный расчет и кредит</source>
        <translation>Partial payment and credit</translation>
    </message>
    <message>
        <source>Передача в кредит</source>
        <translation>Transfer on credit</translation>
    </message>
    <message>
        <source>Оплата кредита</source>
        <translation>Credit payment</translation>
    </message>
    <message>
        <source>Товар</source>
        <translation>Goods</translation>
    </message>
    <message>
        <source>Подакцизный товар</source>
        <translation>Excise goods</translation>
    </message>
    <message>
        <source>Работа</source>
        <translation>Work</translation>
    </message>
    <message>
        <source>Услуга</source>
        <translation>Service</translation>
    </message>
    <message>
        <source>Ставка азартной игрый</source>
        <translation>Gambling bet</translation>
    </message>
    <message>
        <source>Выигрыш азартной игры</source>
        <translation>Gambling win</translation>
    </message>
    <message>
        <source>Лотерейный билет</source>
        <translation>Lottery ticket</translation>
    </message>
    <message>
        <source>Выигрыш лотереи</source>
        <translation>Lottery win</translation>
    </message>
    <message>
        <source>Предоставление РИД</source>
        <translation>Provision of intellectual property</translation>
    </message>
    <message>
        <source>Платеж или выплата</source>
        <translation>Payment or payout</translation>
    </message>
    <message>
        <source>Агентское вознаграждение</source>
        <translation>Agent&apos;s fee</translation>
    </message>
    <message>
        <source>Составной предмет расчета</source>
        <translation>Composite payment subject</translation>
    </message>
    <message>
        <source>Иной предмет расчета</source>
        <translation>Other payment subject</translation>
    </message>
    <message>
        <source>Наличные</source>
        <translation>Cash</translation>
    </message>
    <message>
        <source>Карта, электронные деньги</source>
        <translation>Card, electronic money</translation>
    </message>
    <message>
        <source>Предоплата, аванс</source>
        <translation>Prepayment, advance</translation>
    </message>
    <message>
        <source>Постоплата, кредит</source>
        <translation>Post-payment, credit</translation>
    </message>
    <message>
        <source>Встречным предоставлением</source>
        <translation>Counter-provision</translation>
    </message>
    <message>
        <source>Скидка</source>
        <translation>Discount</translation>
    </message>
    <message>
        <source>Наценка</source>
        <translation>Markup</translation>
    </message>
    <message>
        <source>Суммовая</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>Процентная</source>
        <translation>Percentage</translation>
    </message>
    <message>
        <source>Коррекция прихода</source>
        <translation>Income correction</translation>
    </message>
    <message>
        <source>Коррекция расхода</source>
        <translation>Expense correction</translation>
    </message>
    <message>
        <source>Самостоятельная операция</source>
        <translation>On own initiative</translation>
    </message>
    <message>
        <source>Операция по предписанию</source>
        <translation>By prescription</translation>
    </message>
    <message>
        <source>Телефон покупателя</source>
        <translation>Buyer phone</translation>
    </message>
    <message>
        <source>Email покупателя</source>
        <translation>Buyer e-mail</translation>
    </message>
    <message>
        <source>руб</source>
        <translation>RUB</translation>
    </message>
    <message>
        <source>Инфо</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>внесение</source>
        <translation>cash in</translation>
    </message>
    <message>
        <source>Перевод ККТ в кассовый режим(регистрации)</source>
        <translation>Switching the register to cash mode (registration)</translation>
    </message>
    <message>
        <source>выплата</source>
        <translation>cash out</translation>
    </message>
    <message>
        <source>Введите корректную сумму оплаты</source>
        <translation>Enter a valid payment sum</translation>
    </message>
    <message>
        <source>отмена чека</source>
        <translation>receipt cancellation</translation>
    </message>
    <message>
        <source>Перед регистрацией первой позиции необходимо выполнить отправку реквизитов чека</source>
        <translation>Send the receipt requisites before registering the first position</translation>
    </message>
    <message>
        <source>Значение параметра &quot;%1&quot; не соответствует формату</source>
        <translation>The value of parameter &quot;%1&quot; does not match the format</translation>
    </message>
    <message>
        <source>Открытие смены</source>
        <translation>Shift opening</translation>
    </message>
    <message>
        <source>Введите комментарий для отчета об открытии смены</source>
        <translation>Enter a comment for the shift opening report</translation>
    </message>
    <message>
        <source>открытие смены</source>
        <translation>shift opening</translation>
    </message>
    <message>
        <source>Перевод ККТ в режим регистрации</source>
        <translation>Switching the register to registration mode</translation>
    </message>
    <message>
        <source>закрытие смены</source>
        <translation>shift closing</translation>
    </message>
    <message>
        <source>Перевод ККТ в режим закрытия смены</source>
        <translation>Switching the register to shift closing mode</translation>
    </message>
    <message>
        <source>печать последнего чека</source>
        <translation>printing the last receipt</translation>
    </message>
    <message>
        <source>Внмиание!</source>
        <translation>Attention!</translation>
    </message>
    <message>
        <source>Внесение выполнено</source>
        <translation>Cash in done</translation>
    </message>
    <message>
        <source>Выплата выполнена</source>
        <translation>Cash out done</translation>
    </message>
    <message>
        <source>Оплата зарегистрирована</source>
        <translation>Payment registered</translation>
    </message>
    <message>
        <source>Чек успешно открыт</source>
        <translation>Receipt opened successfully</translation>
    </message>
    <message>
        <source>Чек успешно отменен(аннулирован)</source>
        <translation>Receipt cancelled (voided) successfully</translation>
    </message>
    <message>
        <source>Чек успешно закрыт</source>
        <translation>Receipt closed successfully</translation>
    </message>
    <message>
        <source>Отмена позиции выполнена</source>
        <translation>Position cancelled</translation>
    </message>
    <message>
        <source>Смена успешно открыта</source>
        <translation>Shift opened successfully</translation>
    </message>
    <message>
        <source>Смена успешно закрыта</source>
        <translation>Shift closed successfully</translation>
    </message>
    <message>
        <source>Создание чека коррекции выполнено</source>
        <translation>Correction receipt created</translation>
    </message>
    <message>
        <source>Последний чек был успешно напечатан</source>
        <translation>The last receipt was printed successfully</translation>
    </message>
    <message>
        <source>Внмиание</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Ошибка перевода ККТ в режимя снятия Z отчета</source>
        <translation>Error switching the register to Z report mode</translation>
    </message>
    <message>
        <source>Ошибка открытия чека. </source>
        <translation>Error opening the receipt. </translation>
    </message>
    <message>
        <source>Операция невозможна при открытом чеке. Выполнить отмену текущего чека сейчас?</source>
        <translation>Not possible while a receipt is open. Cancel the current receipt now?</translation>
    </message>
    <message>
        <source>Для чека выбрана некорректная система налогообложения</source>
        <translation>The tax system chosen for the receipt is not valid</translation>
    </message>
    <message>
        <source> Для печати чека нажмите кнопку &apos;Печать последнего чека&apos;</source>
        <translation> To print the receipt press &apos;Print last receipt&apos;</translation>
    </message>
    <message>
        <source>Отправка реквизитов</source>
        <translation>Sending requisites</translation>
    </message>
    <message>
        <source>Отправка реквизитов позиции</source>
        <translation>Sending position requisites</translation>
    </message>
    <message>
        <source>Отправка реквизитов коррекции</source>
        <translation>Sending correction requisites</translation>
    </message>
    <message>
        <source>Отправка реквизитов. Попытка %1</source>
        <translation>Sending requisites. Attempt %1</translation>
    </message>
    <message>
        <source>Не удалось отправить реквизиты. </source>
        <translation>Could not send the requisites. </translation>
    </message>
    <message>
        <source>Реквизит %1: %2</source>
        <translation>Requisite %1: %2</translation>
    </message>
    <message>
        <source>При отправке реквизитов %1 позиции возникла ошибка. Повторить отправку реквизитов?</source>
        <translation>An error occurred while sending requisites %1 of the position. Send the requisites again?</translation>
    </message>
    <message>
        <source>При отправке реквизитов %1 коррекции возникла ошибка. Повторить отправку реквизитов?</source>
        <translation>An error occurred while sending requisites %1 of the correction. Send the requisites again?</translation>
    </message>
    <message>
        <source>При отправке реквизитов %1 возникла ошибка</source>
        <translation>An error occurred while sending requisites %1</translation>
    </message>
    <message>
        <source>Позиция зарегистрирована</source>
        <translation>Position registered</translation>
    </message>
    <message>
        <source>Реквизиты успешно отправлены</source>
        <translation>Requisites sent successfully</translation>
    </message>
    <message>
        <source>запрос наличных</source>
        <translation>cash query</translation>
    </message>
    <message>
        <source>Запрос информации о наличных</source>
        <translation>Querying cash information</translation>
    </message>
    <message>
        <source>запрос суммы за смену</source>
        <translation>shift totals query</translation>
    </message>
    <message>
        <source>Запрос информации о сумме за смену</source>
        <translation>Querying shift totals</translation>
    </message>
    <message>
        <source>Оплата %1</source>
        <translation>Payment %1</translation>
    </message>
    <message>
        <source>Чек не открыт</source>
        <translation>No receipt open</translation>
    </message>
    <message>
        <source>Отменить (аннулировать) текущий чек? Отмену нельзя вернуть.</source>
        <translation>Cancel (void) the current receipt? The cancellation cannot be undone.</translation>
    </message>
    <message>
        <source>Закрыть смену? Будет напечатан отчет о закрытии смены (Z-отчет), отменить закрытие нельзя.</source>
        <translation>Close the shift? The shift closing report (Z report) will be printed; the closing cannot be undone.</translation>
    </message>
    <message>
        <source>Прочитано в %1</source>
        <translation>Read at %1</translation>
    </message>
    <message>
        <source>В чеке нет ни одной позиции. Зарегистрируйте позицию до оплаты и закрытия чека.</source>
        <translation>The receipt has no position. Register a position before the payment and the closing.</translation>
    </message>
    <message>
        <source>В ККТ открыт чек</source>
        <translation>A receipt is open in the register</translation>
    </message>
    <message>
        <source>Закройте или отмените его</source>
        <translation>Close or cancel it</translation>
    </message>
    <message>
        <source>Открыт чек: %1</source>
        <translation>Open receipt: %1</translation>
    </message>
    <message>
        <source>Закрыт чек: %1</source>
        <translation>Closed receipt: %1</translation>
    </message>
    <message>
        <source>Итог: %1</source>
        <translation>Total: %1</translation>
    </message>
    <message>
        <source>Оплачено: %1</source>
        <translation>Paid: %1</translation>
    </message>
    <message>
        <source>Осталось оплатить: %1</source>
        <translation>Still to pay: %1</translation>
    </message>
    <message>
        <source>Сдача: %1</source>
        <translation>Change: %1</translation>
    </message>
    <message>
        <source>запрос состояния</source>
        <translation>state query</translation>
    </message>
    <message>
        <source>Чек не закрыт: %1.</source>
        <translation>The receipt was not closed: %1.</translation>
    </message>
    <message>
        <source>Чек не отменен: %1.</source>
        <translation>The receipt was not cancelled: %1.</translation>
    </message>
    <message>
        <source>Чек остается открытым в ККТ: устраните причину, затем закройте чек снова или отмените его кнопкой &quot;Отмена чека&quot;.</source>
        <translation>The receipt stays open in the register: remove the cause, then close the receipt again or cancel it with &quot;Cancel receipt&quot;.</translation>
    </message>
    <message>
        <source>Имущественное право</source>
        <translation>Property right</translation>
    </message>
    <message>
        <source>Внереализационный доход</source>
        <translation>Non-operating income</translation>
    </message>
    <message>
        <source>Страховые взносы</source>
        <translation>Insurance contributions</translation>
    </message>
    <message>
        <source>Торговый сбор</source>
        <translation>Trade levy</translation>
    </message>
    <message>
        <source>Курортный сбор</source>
        <translation>Resort levy</translation>
    </message>
    <message>
        <source>Залог</source>
        <translation>Pledge</translation>
    </message>
    <message>
        <source>чтение данных регистрации</source>
        <translation>reading the registration data</translation>
    </message>
    <message>
        <source>Перевод ККТ в режим доступа к ФН</source>
        <translation>Switching the register to FN access mode</translation>
    </message>
    <message>
        <source>Чтение данных регистрации ККТ</source>
        <translation>Reading the register&apos;s registration data</translation>
    </message>
    <message>
        <source>Регистрация позиции</source>
        <comment>button</comment>
        <translation>Re&amp;gister position</translation>
    </message>
    <message>
        <source>Оплата</source>
        <comment>button</comment>
        <translation>Pay&amp;ment</translation>
    </message>
    <message>
        <source>Чек коррекции</source>
        <comment>button</comment>
        <translation>Correction recei&amp;pt</translation>
    </message>
    <message>
        <source>Цена позиции равна нулю. Зарегистрировать позицию с нулевой ценой?</source>
        <translation>The position&apos;s price is zero. Register the position at a zero price?</translation>
    </message>
</context>
<context>
    <name>ConnectStatusWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>connected to %1</source>
        <translation>connected to %1</translation>
    </message>
    <message>
        <source>disconnected</source>
        <translation>disconnected</translation>
    </message>
    <message>
        <source>reconnecting to %1</source>
        <translation>reconnecting to %1</translation>
    </message>
</context>
<context>
    <name>DiscountAddEditorWidget</name>
    <message>
        <source>Для загрузки справочника нажмите кнопку &quot;Обновить&quot;</source>
        <translation>Press &quot;Refresh&quot; to load the directory</translation>
    </message>
    <message>
        <source>Наименование</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Тип</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Скидка</source>
        <translation>Discount</translation>
    </message>
    <message>
        <source>Надбавка</source>
        <translation>Markup</translation>
    </message>
    <message>
        <source>Номер</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Применить</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>У вас имеется несохраненных %1 скдки/наценки. Все данные будут потеряны. Продолжить?</source>
        <translation>You have %1 unsaved discounts/markups. All changes will be lost. Continue?</translation>
    </message>
    <message>
        <source>Подтверждение</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Загрузка справочника...</source>
        <translation>Loading the directory...</translation>
    </message>
    <message>
        <source>Запись справочника</source>
        <translation>Writing the directory</translation>
    </message>
    <message>
        <source>Нет отредактированных записей для отправки в ККТ</source>
        <translation>No edited records to send to the register</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source> - отредактировано и не отправлено записей: %1</source>
        <translation> - edited and not sent records: %1</translation>
    </message>
    <message>
        <source>При сохранении скидок/наценок произошла ошибка</source>
        <translation>An error occurred while saving the discounts/markups</translation>
    </message>
    <message>
        <source>наименование</source>
        <translation>name</translation>
    </message>
    <message>
        <source>тип</source>
        <translation>type</translation>
    </message>
    <message>
        <source>Наценка</source>
        <translation>Markup</translation>
    </message>
</context>
<context>
    <name>FiscalTags</name>
    <message>
        <source>реквизит неизвестен</source>
        <translation>unknown requisite</translation>
    </message>
    <message>
        <source>неверный тип значения</source>
        <translation>wrong type of value</translation>
    </message>
    <message>
        <source>Признак автоматического режима</source>
        <translation>Automatic mode flag</translation>
    </message>
    <message>
        <source>Признак автономного режима</source>
        <translation>Autonomous mode flag</translation>
    </message>
    <message>
        <source>Адрес оператора перевода</source>
        <translation>Transfer operator address</translation>
    </message>
    <message>
        <source>Телефон или электронный адрес покупателя</source>
        <translation>Buyer phone or e-mail</translation>
    </message>
    <message>
        <source>Адрес расчетов</source>
        <translation>Address of settlement</translation>
    </message>
    <message>
        <source>ИНН оператора перевода</source>
        <translation>Transfer operator INN</translation>
    </message>
    <message>
        <source>ИНН ОФД</source>
        <translation>OFD INN</translation>
    </message>
    <message>
        <source>ИНН пользователя</source>
        <translation>User INN</translation>
    </message>
    <message>
        <source>Сумма расчета, указанного в чеке (БСО)</source>
        <translation>Total of the receipt (strict reporting form)</translation>
    </message>
    <message>
        <source>Наименование оператора перевода</source>
        <translation>Transfer operator name</translation>
    </message>
    <message>
        <source>Номер автомата</source>
        <translation>Automat number</translation>
    </message>
    <message>
        <source>Регистрационный номер ККТ</source>
        <translation>Register registration number</translation>
    </message>
    <message>
        <source>Операция платежного агента</source>
        <translation>Payment agent operation</translation>
    </message>
    <message>
        <source>Наименование ОФД</source>
        <translation>OFD name</translation>
    </message>
    <message>
        <source>Наименование пользователя</source>
        <translation>User name</translation>
    </message>
    <message>
        <source>Применяемая система налогообложения</source>
        <translation>Tax system applied</translation>
    </message>
    <message>
        <source>Признак шифрования</source>
        <translation>Encryption flag</translation>
    </message>
    <message>
        <source>Признак агента</source>
        <translation>Agent kinds</translation>
    </message>
    <message>
        <source>Адрес сайта ФНС</source>
        <translation>FNS website</translation>
    </message>
    <message>
        <source>Системы налогообложения</source>
        <translation>Tax systems</translation>
    </message>
    <message>
        <source>Телефон платежного агента</source>
        <translation>Payment agent phone</translation>
    </message>
    <message>
        <source>Телефон оператора по приему платежей</source>
        <translation>Payment acceptance operator phone</translation>
    </message>
    <message>
        <source>Телефон оператора перевода</source>
        <translation>Transfer operator phone</translation>
    </message>
    <message>
        <source>Дополнительный реквизит пользователя</source>
        <translation>Additional user requisite</translation>
    </message>
    <message>
        <source>Наименование дополнительного реквизита пользователя</source>
        <translation>Additional user requisite name</translation>
    </message>
    <message>
        <source>Значение дополнительного реквизита пользователя</source>
        <translation>Additional user requisite value</translation>
    </message>
    <message>
        <source>Код причины перерегистрации</source>
        <translation>Re-registration reason code</translation>
    </message>
    <message>
        <source>Признак ККТ для расчетов только в Интернет</source>
        <translation>Internet-only payments flag</translation>
    </message>
    <message>
        <source>Признак расчетов за услуги</source>
        <translation>Services flag</translation>
    </message>
    <message>
        <source>Признак АС БСО</source>
        <translation>Strict reporting form system flag</translation>
    </message>
    <message>
        <source>Адрес электронной почты отправителя чека</source>
        <translation>Receipt sender e-mail</translation>
    </message>
    <message>
        <source>Признак проведения лотереи</source>
        <translation>Lottery flag</translation>
    </message>
    <message>
        <source>Телефон поставщика</source>
        <translation>Supplier phone</translation>
    </message>
    <message>
        <source>Тип коррекции</source>
        <translation>Correction type</translation>
    </message>
    <message>
        <source>Основание для коррекции</source>
        <translation>Basis of the correction</translation>
    </message>
    <message>
        <source>Описание коррекции</source>
        <translation>Correction description</translation>
    </message>
    <message>
        <source>Дата документа основания для коррекции</source>
        <translation>Date of the correction basis document</translation>
    </message>
    <message>
        <source>Номер документа основания для коррекции</source>
        <translation>Number of the correction basis document</translation>
    </message>
    <message>
        <source>Место расчетов</source>
        <translation>Place of settlement</translation>
    </message>
    <message>
        <source>Дополнительный реквизит предмета расчета</source>
        <translation>Additional requisite of the subject of settlement</translation>
    </message>
    <message>
        <source>Дополнительный реквизит чека (БСО)</source>
        <translation>Additional receipt requisite</translation>
    </message>
    <message>
        <source>Признак проведения азартных игр</source>
        <translation>Gambling flag</translation>
    </message>
    <message>
        <source>Единица измерения предмета расчета</source>
        <translation>Unit of measure of the subject of settlement</translation>
    </message>
    <message>
        <source>Коды причин изменения сведений о ККТ</source>
        <translation>Reasons for changing the register data</translation>
    </message>
    <message>
        <source>Признак торговли подакцизными товарами</source>
        <translation>Excise goods flag</translation>
    </message>
    <message>
        <source>Признак предмета расчета</source>
        <translation>Subject of settlement</translation>
    </message>
    <message>
        <source>Признак способа расчета</source>
        <translation>Method of settlement</translation>
    </message>
    <message>
        <source>Признак агента по предмету расчета</source>
        <translation>Agent kind of the subject of settlement</translation>
    </message>
    <message>
        <source>Данные агента</source>
        <translation>Agent data</translation>
    </message>
    <message>
        <source>Данные поставщика</source>
        <translation>Supplier data</translation>
    </message>
    <message>
        <source>Наименование поставщика</source>
        <translation>Supplier name</translation>
    </message>
    <message>
        <source>ИНН поставщика</source>
        <translation>Supplier INN</translation>
    </message>
    <message>
        <source>Платежные реквизиты поставщика</source>
        <translation>Supplier payment details</translation>
    </message>
    <message>
        <source>не заполнено</source>
        <translation>not filled in</translation>
    </message>
    <message>
        <source>не более %1 символов (введено %2)</source>
        <translation>at most %1 characters (%2 given)</translation>
    </message>
    <message>
        <source>недопустимое значение %1</source>
        <translation>invalid value %1</translation>
    </message>
    <message>
        <source>недопустимая дата</source>
        <translation>invalid date</translation>
    </message>
    <message>
        <source>реквизит %1 не входит в его состав</source>
        <translation>requisite %1 is not part of it</translation>
    </message>
    <message>
        <source>вместе длиннее %1 байт (%2)</source>
        <translation>longer than %1 bytes together (%2)</translation>
    </message>
    <message>
        <source>Замена фискального накопителя</source>
        <translation>Replacement of the fiscal storage</translation>
    </message>
    <message>
        <source>Замена оператора фискальных данных</source>
        <translation>Change of the fiscal data operator</translation>
    </message>
    <message>
        <source>Изменение наименования пользователя</source>
        <translation>Change of the user name</translation>
    </message>
    <message>
        <source>Изменение адреса и (или) места расчетов</source>
        <translation>Change of the address or place of settlement</translation>
    </message>
    <message>
        <source>Перевод из автономного режима в режим передачи данных</source>
        <translation>From autonomous mode to data transfer mode</translation>
    </message>
    <message>
        <source>Перевод из режима передачи данных в автономный режим</source>
        <translation>From data transfer mode to autonomous mode</translation>
    </message>
    <message>
        <source>Изменение версии модели ККТ</source>
        <translation>Change of the register model version</translation>
    </message>
    <message>
        <source>Изменение перечня систем налогообложения</source>
        <translation>Change of the tax systems</translation>
    </message>
    <message>
        <source>Изменение номера автомата</source>
        <translation>Change of the automat number</translation>
    </message>
    <message>
        <source>Перевод из автоматического режима в неавтоматический</source>
        <translation>From automatic to non-automatic mode</translation>
    </message>
    <message>
        <source>Перевод из неавтоматического режима в автоматический</source>
        <translation>From non-automatic to automatic mode</translation>
    </message>
    <message>
        <source>Перевод в режим, позволяющий формировать БСО</source>
        <translation>Into a mode that makes strict reporting forms</translation>
    </message>
    <message>
        <source>Перевод в режим, не позволяющий формировать БСО</source>
        <translation>Out of the mode that makes strict reporting forms</translation>
    </message>
    <message>
        <source>Перевод из режима расчетов в сети Интернет в режим печати чеков</source>
        <translation>From internet payments to printing receipts</translation>
    </message>
    <message>
        <source>Перевод в режим расчетов в сети Интернет</source>
        <translation>Into internet payments mode</translation>
    </message>
    <message>
        <source>Изменение версии ФФД</source>
        <translation>Change of the fiscal data format version</translation>
    </message>
    <message>
        <source>Иные причины</source>
        <translation>Other reasons</translation>
    </message>
    <message>
        <source>нужен номер телефона в виде +79001234567 или адрес электронной почты</source>
        <translation>a phone number as +79001234567 or an e-mail address is needed</translation>
    </message>
    <message>
        <source>Перевод в режим, не позволяющий оказывать услуги платежного агента</source>
        <translation>Out of payment agent mode</translation>
    </message>
    <message>
        <source>Перевод в режим, позволяющий оказывать услуги платежного агента</source>
        <translation>Into payment agent mode</translation>
    </message>
    <message>
        <source>Прекращение проведения азартных игр</source>
        <translation>Gambling ended</translation>
    </message>
    <message>
        <source>Начало проведения азартных игр</source>
        <translation>Gambling started</translation>
    </message>
    <message>
        <source>Прекращение проведения лотерей</source>
        <translation>Lotteries ended</translation>
    </message>
    <message>
        <source>Начало проведения лотерей</source>
        <translation>Lotteries started</translation>
    </message>
</context>
<context>
    <name>FrAnswers</name>
    <message>
        <source>Ошибок нет</source>
        <translation>No errors</translation>
    </message>
    <message>
        <source>Контрольная лента обработана без ошибок</source>
        <translation>Control tape processed without errors</translation>
    </message>
    <message>
        <source>Неверная цена (сумма)</source>
        <translation>Invalid price (sum)</translation>
    </message>
    <message>
        <source>Неверное количество</source>
        <translation>Invalid quantity</translation>
    </message>
    <message>
        <source>Переполнение счетчика наличности</source>
        <translation>Cash counter overflow</translation>
    </message>
    <message>
        <source>Невозможно сторно последней операции</source>
        <translation>Cannot void the last operation</translation>
    </message>
    <message>
        <source>Сторно по коду невозможно (в чеке зарегистрировано меньшее количество товаров с указанным кодом)</source>
        <translation>Void by code is not possible (the receipt holds fewer goods with this code)</translation>
    </message>
    <message>
        <source>Невозможен повтор последней операции</source>
        <translation>Cannot repeat the last operation</translation>
    </message>
    <message>
        <source>Повторная скидка на операцию невозможна</source>
        <translation>A second discount on the operation is not possible</translation>
    </message>
    <message>
        <source>Скидка/надбавка на предыдущую операцию невозможна</source>
        <translation>A discount/markup on the previous operation is not possible</translation>
    </message>
    <message>
        <source>Неверный код товара</source>
        <translation>Invalid product code</translation>
    </message>
    <message>
        <source>Неверный штрихкод товара</source>
        <translation>Invalid product barcode</translation>
    </message>
    <message>
        <source>Неверный формат</source>
        <translation>Invalid format</translation>
    </message>
    <message>
        <source>Неверная длина</source>
        <translation>Invalid length</translation>
    </message>
    <message>
        <source>ККТ заблокирована в режиме ввода даты</source>
        <translation>Register locked in date entry mode</translation>
    </message>
    <message>
        <source>Требуется подтверждение ввода даты</source>
        <translation>Date entry must be confirmed</translation>
    </message>
    <message>
        <source>Нет больше данных для передачи ПО ККТ</source>
        <translation>No more data to transfer to the register software</translation>
    </message>
    <message>
        <source>Нет подтверждения или отмены продажи</source>
        <translation>No confirmation or cancellation of the sale</translation>
    </message>
    <message>
        <source>Отчет с гашением прерван. Вход в режим невозможен.</source>
        <translation>The clearing report was interrupted. The mode cannot be entered.</translation>
    </message>
    <message>
        <source>Отключение контроля наличности невозможно (не настроены необходимые типы оплаты).</source>
        <translation>Cash control cannot be turned off (the required payment types are not set up).</translation>
    </message>
    <message>
        <source>Вход в режим заблокирован</source>
        <translation>Entering the mode is locked</translation>
    </message>
    <message>
        <source>Проверьте дату и время</source>
        <translation>Check the date and time</translation>
    </message>
    <message>
        <source>Дата и время в ККТ меньше чем в ФН</source>
        <translation>The register&apos;s date and time are earlier than the FN&apos;s</translation>
    </message>
    <message>
        <source>Невозможно закрыть архив</source>
        <translation>Cannot close the archive</translation>
    </message>
    <message>
        <source>Товар не найден</source>
        <translation>Product not found</translation>
    </message>
    <message>
        <source>Весовой штрихкод с количеством &lt;&gt;1.000</source>
        <translation>Weight barcode with a quantity other than 1.000</translation>
    </message>
    <message>
        <source>Переполнение буфера чека</source>
        <translation>Receipt buffer overflow</translation>
    </message>
    <message>
        <source>Недостаточное количество товара</source>
        <translation>Not enough goods</translation>
    </message>
    <message>
        <source>Сторнируемое количество больше проданного</source>
        <translation>The voided quantity is more than the quantity sold</translation>
    </message>
    <message>
        <source>Заблокированный товар не найден в буфере чека</source>
        <translation>The locked product is not in the receipt buffer</translation>
    </message>
    <message>
        <source>Данный товар не продавался в чеке, сторно невозможно</source>
        <translation>This product was not sold in the receipt; it cannot be voided</translation>
    </message>
    <message>
        <source>Неверная команда от ККТ</source>
        <translation>Invalid command from the register</translation>
    </message>
    <message>
        <source>Команда не реализуется в данном режиме ККТ</source>
        <translation>The command is not available in this register mode</translation>
    </message>
    <message>
        <source>Нет бумаги</source>
        <translation>No paper</translation>
    </message>
    <message>
        <source>Нет связи с принтером чеков</source>
        <translation>No connection with the receipt printer</translation>
    </message>
    <message>
        <source>Механическая ошибка печатающего устройства</source>
        <translation>Mechanical fault of the printer</translation>
    </message>
    <message>
        <source>Неверный тип чека</source>
        <translation>Invalid receipt type</translation>
    </message>
    <message>
        <source>Нет больше строк картинки/штрихкода</source>
        <translation>No more picture/barcode lines</translation>
    </message>
    <message>
        <source>Неверный номер регистра</source>
        <translation>Invalid register number</translation>
    </message>
    <message>
        <source>Недопустимое целевое устройство</source>
        <translation>Target device not allowed</translation>
    </message>
    <message>
        <source>Нет места в массиве картинок/штрихкодов</source>
        <translation>No room in the picture/barcode array</translation>
    </message>
    <message>
        <source>Неверный номер картинки/штрихкода (картинка/штрихкод отсутствует)</source>
        <translation>Invalid picture/barcode number (no such picture/barcode)</translation>
    </message>
    <message>
        <source>Сумма сторно больше, чем было получено данным типом оплаты</source>
        <translation>The void sum is more than was received with this payment type</translation>
    </message>
    <message>
        <source>Сумма не наличных платежей превышает сумму чека</source>
        <translation>Non-cash payments exceed the receipt sum</translation>
    </message>
    <message>
        <source>Сумма платежей меньше суммы чека</source>
        <translation>Payments are less than the receipt sum</translation>
    </message>
    <message>
        <source>Накопление меньше суммы возврата или аннулирования</source>
        <translation>The accumulated total is less than the return or void sum</translation>
    </message>
    <message>
        <source>Переполнение суммы платежей</source>
        <translation>Payment sum overflow</translation>
    </message>
    <message>
        <source>Предыдущая операция незавершена</source>
        <translation>The previous operation is not finished</translation>
    </message>
    <message>
        <source>Ошибка GSM-модуля</source>
        <translation>GSM module error</translation>
    </message>
    <message>
        <source>Данная модель ККТ не может выполнить команду</source>
        <translation>This register model cannot execute the command</translation>
    </message>
    <message>
        <source>Неверная величина скидки / надбавки</source>
        <translation>Invalid discount / markup value</translation>
    </message>
    <message>
        <source>Операция после скидки / надбавки невозможна</source>
        <translation>No operation is possible after a discount / markup</translation>
    </message>
    <message>
        <source>Неверная секция</source>
        <translation>Invalid section</translation>
    </message>
    <message>
        <source>Неверный вид оплаты</source>
        <translation>Invalid payment kind</translation>
    </message>
    <message>
        <source>Переполнение при умножении</source>
        <translation>Multiplication overflow</translation>
    </message>
    <message>
        <source>Операция запрещена в таблице настроек</source>
        <translation>The operation is forbidden in the settings table</translation>
    </message>
    <message>
        <source>Переполнение итога чека</source>
        <translation>Receipt total overflow</translation>
    </message>
    <message>
        <source>Открыт чек аннулирования – операция невозможна</source>
        <translation>A void receipt is open – operation not possible</translation>
    </message>
    <message>
        <source>Переполнение буфера контрольной ленты</source>
        <translation>Control tape buffer overflow</translation>
    </message>
    <message>
        <source>Вносимая клиентом сумма меньше суммы чека</source>
        <translation>The sum paid by the customer is less than the receipt sum</translation>
    </message>
    <message>
        <source>Открыт чек возврата – операция невозможна</source>
        <translation>A return receipt is open – operation not possible</translation>
    </message>
    <message>
        <source>Смена превысила 24 часа</source>
        <translation>The shift has exceeded 24 hours</translation>
    </message>
    <message>
        <source>Открыт чек продажи – операция невозможна</source>
        <translation>A sale receipt is open – operation not possible</translation>
    </message>
    <message>
        <source>Переполнение ФП</source>
        <translation>Fiscal memory overflow</translation>
    </message>
    <message>
        <source>Неверный пароль</source>
        <translation>Wrong password</translation>
    </message>
    <message>
        <source>Буфер контрольной ленты не переполнен</source>
        <translation>The control tape buffer is not full</translation>
    </message>
    <message>
        <source>Идет обработка контрольной ленты</source>
        <translation>The control tape is being processed</translation>
    </message>
    <message>
        <source>Обнуленная касса (повторное гашение невозможно)</source>
        <translation>Cash register cleared (it cannot be cleared again)</translation>
    </message>
    <message>
        <source>Неверный номер таблицы</source>
        <translation>Invalid table number</translation>
    </message>
    <message>
        <source>Неверный номер ряда</source>
        <translation>Invalid row number</translation>
    </message>
    <message>
        <source>Неверный номер поля</source>
        <translation>Invalid field number</translation>
    </message>
    <message>
        <source>Неверная дата</source>
        <translation>Invalid date</translation>
    </message>
    <message>
        <source>Неверное время</source>
        <translation>Invalid time</translation>
    </message>
    <message>
        <source>Сумма чека по секции меньше суммы сторно</source>
        <translation>The receipt sum of the section is less than the void sum</translation>
    </message>
    <message>
        <source>Подсчет суммы сдачи невозможен</source>
        <translation>The change cannot be calculated</translation>
    </message>
    <message>
        <source>В ККТ нет денег для выплаты</source>
        <translation>Not enough cash in the register for the payout</translation>
    </message>
    <message>
        <source>Чек закрыт – операция невозможна</source>
        <translation>The receipt is closed – operation not possible</translation>
    </message>
    <message>
        <source>Чек открыт – операция невозможна</source>
        <translation>The receipt is open – operation not possible</translation>
    </message>
    <message>
        <source>Смена открыта, операция невозможна</source>
        <translation>The shift is open, operation not possible</translation>
    </message>
    <message>
        <source>Заводской номер уже задан</source>
        <translation>The factory number is already set</translation>
    </message>
    <message>
        <source>Неверный номер смены</source>
        <translation>Invalid shift number</translation>
    </message>
    <message>
        <source>Неверный тип отчета</source>
        <translation>Invalid report type</translation>
    </message>
    <message>
        <source>Недопустимый пароль</source>
        <translation>Password not allowed</translation>
    </message>
    <message>
        <source>Недопустимый заводской номер ККТ</source>
        <translation>Register factory number not allowed</translation>
    </message>
    <message>
        <source>Недопустимый РНМ</source>
        <translation>Registration number not allowed</translation>
    </message>
    <message>
        <source>Недопустимый ИНН</source>
        <translation>INN not allowed</translation>
    </message>
    <message>
        <source>ККТ не фискализирована</source>
        <translation>The register is not fiscalised</translation>
    </message>
    <message>
        <source>Не задан заводской номер</source>
        <translation>The factory number is not set</translation>
    </message>
    <message>
        <source>Нет отчетов</source>
        <translation>No reports</translation>
    </message>
    <message>
        <source>Режим не активизирован</source>
        <translation>The mode is not activated</translation>
    </message>
    <message>
        <source>Нет указанного чека в КЛ</source>
        <translation>The receipt is not in the control tape</translation>
    </message>
    <message>
        <source>Нет больше записей КЛ</source>
        <translation>No more control tape records</translation>
    </message>
    <message>
        <source>Некорректный код или номер кода защиты ККТ</source>
        <translation>Invalid register protection code or code number</translation>
    </message>
    <message>
        <source>Отсутствуют данные в буфере ККТ</source>
        <translation>No data in the register&apos;s buffer</translation>
    </message>
    <message>
        <source>Требуется выполнение общего гашения</source>
        <translation>A general clearing is required</translation>
    </message>
    <message>
        <source>Команда не разрешена введенными кодами защиты ККТ</source>
        <translation>The command is not allowed by the protection codes entered</translation>
    </message>
    <message>
        <source>Невозможна отмена скидки/надбавки</source>
        <translation>The discount/markup cannot be cancelled</translation>
    </message>
    <message>
        <source>Невозможно закрыть чек данным типом оплаты (в чеке присутствуют операции без контроля наличных)</source>
        <translation>The receipt cannot be closed with this payment type (it holds operations without cash control)</translation>
    </message>
    <message>
        <source>Неверный номер маршрута</source>
        <translation>Invalid route number</translation>
    </message>
    <message>
        <source>Неверный номер начальной зоны</source>
        <translation>Invalid start zone number</translation>
    </message>
    <message>
        <source>Неверный номер конечной зоны</source>
        <translation>Invalid end zone number</translation>
    </message>
    <message>
        <source>Неверный тип тарифа</source>
        <translation>Invalid tariff type</translation>
    </message>
    <message>
        <source>Неверный тариф</source>
        <translation>Invalid tariff</translation>
    </message>
    <message>
        <source>Ошибка обмена с фискальным модулем</source>
        <translation>Error exchanging data with the fiscal module</translation>
    </message>
    <message>
        <source>Необходимо провести профилактические работы</source>
        <translation>Maintenance is required</translation>
    </message>
    <message>
        <source>Неверные номера смен в ККТ и ФН</source>
        <translation>The shift numbers in the register and the FN differ</translation>
    </message>
    <message>
        <source>Нет устройства, обрабатывающего данную команду</source>
        <translation>No device handles this command</translation>
    </message>
    <message>
        <source>Нет связи с внешним устройством</source>
        <translation>No connection with the external device</translation>
    </message>
    <message>
        <source>Ошибочное состояние ТРК</source>
        <translation>Fuel dispenser in an error state</translation>
    </message>
    <message>
        <source>Больше одной регистрации в чеке</source>
        <translation>More than one registration in the receipt</translation>
    </message>
    <message>
        <source>Ошибочный номер ТРК</source>
        <translation>Invalid fuel dispenser number</translation>
    </message>
    <message>
        <source>Неверный делитель</source>
        <translation>Invalid divisor</translation>
    </message>
    <message>
        <source>Активизация данного ФН в составе данной ККТ невозможна</source>
        <translation>This FN cannot be activated in this register</translation>
    </message>
    <message>
        <source>Перегрев головки принтера</source>
        <translation>Printer head overheated</translation>
    </message>
    <message>
        <source>Ошибка обмена с ФН на уровне интерфейса I 2C</source>
        <translation>Error exchanging data with the FN over the I2C interface</translation>
    </message>
    <message>
        <source>Ошибка формата передачи ФН</source>
        <translation>FN transfer format error</translation>
    </message>
    <message>
        <source>Неверное состояние ФН</source>
        <translation>Invalid FN state</translation>
    </message>
    <message>
        <source>Неисправимая ошибка ФН</source>
        <translation>Unrecoverable FN error</translation>
    </message>
    <message>
        <source>Ошибка КС ФН</source>
        <translation>FN crypto coprocessor error</translation>
    </message>
    <message>
        <source>Закончен срок эксплуатации ФН</source>
        <translation>The FN service life has ended</translation>
    </message>
    <message>
        <source>Архив ФН переполнен</source>
        <translation>FN archive full</translation>
    </message>
    <message>
        <source>В ФН переданы неверная дата или время</source>
        <translation>Invalid date or time passed to the FN</translation>
    </message>
    <message>
        <source>В ФН нет запрошенных данных</source>
        <translation>The FN has no requested data</translation>
    </message>
    <message>
        <source>Переполнение ФН (итог чека)</source>
        <translation>FN overflow (receipt total)</translation>
    </message>
    <message>
        <source>Буфер переполнен</source>
        <translation>Buffer full</translation>
    </message>
    <message>
        <source>Невозможно напечатать вторую фискальную копию</source>
        <translation>A second fiscal copy cannot be printed</translation>
    </message>
    <message>
        <source>Требуется гашение ЭЖ</source>
        <translation>The electronic journal must be cleared</translation>
    </message>
    <message>
        <source>Сумма налога больше суммы регистраций по чеку и/или итога или больше суммы регистрации</source>
        <translation>The tax sum exceeds the receipt&apos;s registrations and/or total, or the registration sum</translation>
    </message>
    <message>
        <source>Начисление налога на последнюю операцию невозможно</source>
        <translation>Tax cannot be charged on the last operation</translation>
    </message>
    <message>
        <source>Неверный номер ФН</source>
        <translation>Invalid FN number</translation>
    </message>
    <message>
        <source>Сумма сторно налога больше суммы зарегистрированного налога данного	типа</source>
        <translation>The voided tax sum is more than the registered tax of this	type</translation>
    </message>
    <message>
        <source>Ошибка SD</source>
        <translation>SD card error</translation>
    </message>
    <message>
        <source>Операция невозможна, недостаточно питания</source>
        <translation>Operation not possible, not enough power</translation>
    </message>
    <message>
        <source>Некорректное значение параметров команды ФН</source>
        <translation>Invalid FN command parameter value</translation>
    </message>
    <message>
        <source>Превышение размеров TLV данных ФН</source>
        <translation>FN TLV data size exceeded</translation>
    </message>
    <message>
        <source>Нет транспортного соединения ФН</source>
        <translation>No FN transport connection</translation>
    </message>
    <message>
        <source>Исчерпан ресурс КС ФН</source>
        <translation>FN crypto coprocessor resource exhausted</translation>
    </message>
    <message>
        <source>Исчерпан ресурс хранения ФН</source>
        <translation>FN storage resource exhausted</translation>
    </message>
    <message>
        <source>Сообщение от ОФД не может быть принято ФН</source>
        <translation>The FN cannot accept the message from the OFD</translation>
    </message>
    <message>
        <source>В ФН есть неотправленные ФД</source>
        <translation>The FN holds fiscal documents not sent</translation>
    </message>
    <message>
        <source>Ошибочные флаги агента</source>
        <translation>Invalid agent flags</translation>
    </message>
    <message>
        <source>Не хватает реквизитов</source>
        <translation>Requisites missing</translation>
    </message>
    <message>
        <source>Выбор</source>
        <translation>Selection</translation>
    </message>
    <message>
        <source>Регистрация</source>
        <translation>Registration</translation>
    </message>
    <message>
        <source>Режим статистики</source>
        <translation>Statistics mode</translation>
    </message>
    <message>
        <source>Режим закрытия смены</source>
        <translation>Shift closing mode</translation>
    </message>
    <message>
        <source>Программирование</source>
        <translation>Programming</translation>
    </message>
    <message>
        <source>Ввод ЗН</source>
        <translation>Factory number entry</translation>
    </message>
    <message>
        <source>Доступ к ФН</source>
        <translation>FN access</translation>
    </message>
    <message>
        <source>Дополнительный</source>
        <translation>Additional</translation>
    </message>
    <message>
        <source>Ожидание команды</source>
        <translation>Waiting for a command</translation>
    </message>
    <message>
        <source>Ввод пароля</source>
        <translation>Password entry</translation>
    </message>
    <message>
        <source>Идет обнуление таблиц и гашение операционных регистров</source>
        <translation>Resetting tables and clearing operating registers</translation>
    </message>
    <message>
        <source>Ожидание ввода секции</source>
        <translation>Waiting for section entry</translation>
    </message>
    <message>
        <source>Идет печать статистики</source>
        <translation>Printing statistics</translation>
    </message>
    <message>
        <source>Идет печать отчета о закрытии смены или контрольной ленты</source>
        <translation>Printing the shift closing report or the control tape</translation>
    </message>
    <message>
        <source>Ввод данных</source>
        <translation>Data entry</translation>
    </message>
    <message>
        <source>Выполняется тестовый прогон</source>
        <translation>Test run in progress</translation>
    </message>
    <message>
        <source>Ожидание сторно по штрихкоду</source>
        <translation>Waiting for a void by barcode</translation>
    </message>
    <message>
        <source>Формирование служебного отчета</source>
        <translation>Creating a service report</translation>
    </message>
    <message>
        <source>Подтверждение гашения</source>
        <translation>Clearing confirmation</translation>
    </message>
    <message>
        <source>Идет печать отчета</source>
        <translation>Printing a report</translation>
    </message>
    <message>
        <source>Режим ввода времени с клавиатуры</source>
        <translation>Keyboard time entry mode</translation>
    </message>
    <message>
        <source>Прием платежей</source>
        <translation>Taking payments</translation>
    </message>
    <message>
        <source>Ввод даты с клавиатуры</source>
        <translation>Keyboard date entry</translation>
    </message>
    <message>
        <source>Подтверждение ввода</source>
        <translation>Entry confirmation</translation>
    </message>
    <message>
        <source>Режим тестов (для технологической ККТ)</source>
        <translation>Test mode (for a technological register)</translation>
    </message>
    <message>
        <source>Ожидание печати отложенного документа</source>
        <translation>Waiting to print a deferred document</translation>
    </message>
    <message>
        <source>Ожидание подтверждения общего гашения</source>
        <translation>Waiting for general clearing confirmation</translation>
    </message>
    <message>
        <source>Ввод даты после сбоя часов</source>
        <translation>Date entry after a clock failure</translation>
    </message>
    <message>
        <source>Печать отложенного документа</source>
        <translation>Printing a deferred document</translation>
    </message>
    <message>
        <source>Идет общее гашение</source>
        <translation>General clearing in progress</translation>
    </message>
    <message>
        <source>Ввод времени после сбоя часов</source>
        <translation>Time entry after a clock failure</translation>
    </message>
    <message>
        <source>Начальная инициализация ККТ</source>
        <translation>Initial register initialisation</translation>
    </message>
    <message>
        <source>Ожидание подтверждения обнуления таблиц</source>
        <translation>Waiting for table reset confirmation</translation>
    </message>
    <message>
        <source>Разные накопители памяти</source>
        <translation>Memory storages differ</translation>
    </message>
    <message>
        <source>ККТ не инициализирована</source>
        <translation>The register is not initialised</translation>
    </message>
    <message>
        <source>ККТ заблокирована при вводе даты, меньшей даты последней записи ФН</source>
        <translation>The register is locked: the date entered is earlier than the last FN record</translation>
    </message>
    <message>
        <source>Подтверждение ввода даты</source>
        <translation>Date entry confirmation</translation>
    </message>
    <message>
        <source>Оповещение о переводе часов на летнее/зимнее время</source>
        <translation>Daylight saving time change notice</translation>
    </message>
    <message>
        <source>Блокировка при ошибке ФН</source>
        <translation>Locked after an FN error</translation>
    </message>
    <message>
        <source>Блокировка при аппаратных ошибках</source>
        <translation>Locked after hardware errors</translation>
    </message>
    <message>
        <source>Настройка</source>
        <translation>Setup</translation>
    </message>
    <message>
        <source>Готовность фискализации</source>
        <translation>Ready for fiscalisation</translation>
    </message>
    <message>
        <source>Фискальный режим</source>
        <translation>Fiscal mode</translation>
    </message>
    <message>
        <source>Постфискальный режим, идет передача ФД в ОФД</source>
        <translation>Post-fiscal mode, sending fiscal documents to the OFD</translation>
    </message>
    <message>
        <source>Чтение данных из архива ФН</source>
        <translation>Reading data from the FN archive</translation>
    </message>
    <message>
        <source>Нет открытого документа</source>
        <translation>No open document</translation>
    </message>
    <message>
        <source>Отчет о регистрации ККТ</source>
        <translation>Register registration report</translation>
    </message>
    <message>
        <source>Отчет об открытии смены</source>
        <translation>Shift opening report</translation>
    </message>
    <message>
        <source>Кассовый чек</source>
        <translation>Cash receipt</translation>
    </message>
    <message>
        <source>Отчет о закрытии смены</source>
        <translation>Shift closing report</translation>
    </message>
    <message>
        <source>Отчет о закрытии фискального режима</source>
        <translation>Fiscal mode closing report</translation>
    </message>
    <message>
        <source>БСО</source>
        <translation>Strict reporting form</translation>
    </message>
    <message>
        <source>Отчет об изменении параметров регистрации ККТ в связи с заменой ФН</source>
        <translation>Report on changed register registration parameters due to FN replacement</translation>
    </message>
    <message>
        <source>Отчет об изменении параметров регистрации ККТ</source>
        <translation>Report on changed register registration parameters</translation>
    </message>
    <message>
        <source>Кассовый чек коррекции</source>
        <translation>Correction cash receipt</translation>
    </message>
    <message>
        <source>БСО коррекции</source>
        <translation>Correction strict reporting form</translation>
    </message>
    <message>
        <source>Отчет о текущем состоянии расчетов</source>
        <translation>Current settlement status report</translation>
    </message>
    <message>
        <source>нет данных</source>
        <translation>no data</translation>
    </message>
    <message>
        <source>получены</source>
        <translation>received</translation>
    </message>
    <message>
        <source>Критическая ошибка ФН</source>
        <translation>Critical FN error</translation>
    </message>
    <message>
        <source>Срочная замена КС</source>
        <translation>Urgent crypto coprocessor replacement</translation>
    </message>
    <message>
        <source>Исчерпание ресурса КС</source>
        <translation>Crypto coprocessor resource running out</translation>
    </message>
    <message>
        <source>Переполнение памяти ФН</source>
        <translation>FN memory overflow</translation>
    </message>
    <message>
        <source>Превышено время ожидания ответа ОФД</source>
        <translation>OFD answer timeout exceeded</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>no</translation>
    </message>
    <message>
        <source>Нет связи с ККТ</source>
        <translation>No connection with the register</translation>
    </message>
    <message>
        <source>ККТ не подтвердила выполнение команды: проверьте, выполнена ли она</source>
        <translation>The register did not confirm the command: check whether it ran</translation>
    </message>
    <message>
        <source>ККТ занята задачами другого сеанса</source>
        <translation>The register is busy with another session&apos;s tasks</translation>
    </message>
    <message>
        <source>Запрос состояния</source>
        <translation>State request</translation>
    </message>
    <message>
        <source>Чтение ячейки таблицы</source>
        <translation>Table cell read</translation>
    </message>
    <message>
        <source>Выход из режима</source>
        <translation>Mode exit</translation>
    </message>
    <message>
        <source>Внесение</source>
        <translation>Cash in</translation>
    </message>
    <message>
        <source>Закрытие чека</source>
        <translation>Receipt close</translation>
    </message>
    <message>
        <source>Установка времени</source>
        <translation>Set time</translation>
    </message>
    <message>
        <source>Запрос наличности</source>
        <translation>Cash in drawer request</translation>
    </message>
    <message>
        <source>Выплата</source>
        <translation>Cash out</translation>
    </message>
    <message>
        <source>Запись ячейки таблицы</source>
        <translation>Table cell write</translation>
    </message>
    <message>
        <source>Вход в режим</source>
        <translation>Mode entry</translation>
    </message>
    <message>
        <source>Запрос сменных итогов</source>
        <translation>Shift totals request</translation>
    </message>
    <message>
        <source>Аннулирование чека</source>
        <translation>Receipt cancel</translation>
    </message>
    <message>
        <source>Закрытие смены</source>
        <translation>Shift close</translation>
    </message>
    <message>
        <source>Ввод заводского номера</source>
        <translation>Set factory number</translation>
    </message>
    <message>
        <source>Установка даты</source>
        <translation>Set date</translation>
    </message>
    <message>
        <source>Отчёт без гашения</source>
        <translation>Report without clearing</translation>
    </message>
    <message>
        <source>Общее гашение</source>
        <translation>General clearing</translation>
    </message>
    <message>
        <source>Чтение регистра</source>
        <translation>Register read</translation>
    </message>
    <message>
        <source>Открытие чека</source>
        <translation>Receipt open</translation>
    </message>
    <message>
        <source>Повтор последнего документа</source>
        <translation>Reprint last document</translation>
    </message>
    <message>
        <source>Оплата</source>
        <translation>Payment</translation>
    </message>
    <message>
        <source>Открытие смены</source>
        <translation>Shift opening</translation>
    </message>
    <message>
        <source>Запрос версии ПО</source>
        <translation>Firmware version request</translation>
    </message>
    <message>
        <source>Запрос к ФН</source>
        <translation>FN request</translation>
    </message>
    <message>
        <source>Запрос типа устройства</source>
        <translation>Device type request</translation>
    </message>
    <message>
        <source>Активизация ФН</source>
        <translation>FN activation</translation>
    </message>
    <message>
        <source>Закрытие архива ФН</source>
        <translation>FN archive close</translation>
    </message>
    <message>
        <source>Отчёт о регистрации</source>
        <translation>Registration report</translation>
    </message>
    <message>
        <source>Документ по номеру</source>
        <translation>Document by number</translation>
    </message>
    <message>
        <source>Документ по номеру в TLV</source>
        <translation>Document by number in TLV</translation>
    </message>
    <message>
        <source>Установка часового пояса</source>
        <translation>Set time zone</translation>
    </message>
    <message>
        <source>Запрос часового пояса</source>
        <translation>Time zone request</translation>
    </message>
    <message>
        <source>Формирование отчёта о регистрации</source>
        <translation>Build registration report</translation>
    </message>
    <message>
        <source>Регистрация позиции</source>
        <translation>Position registration</translation>
    </message>
    <message>
        <source>Сторно позиции</source>
        <translation>Position reversal</translation>
    </message>
    <message>
        <source>Запись реквизита</source>
        <translation>Requisite write</translation>
    </message>
    <message>
        <source>Чтение реквизита</source>
        <translation>Requisite read</translation>
    </message>
    <message>
        <source>Команда 0x%1</source>
        <translation>Command 0x%1</translation>
    </message>
    <message>
        <source>задание ожидает</source>
        <translation>task waiting</translation>
    </message>
    <message>
        <source>задание выполняется</source>
        <translation>task running</translation>
    </message>
    <message>
        <source>задание выполнено</source>
        <translation>task done</translation>
    </message>
    <message>
        <source>задание завершено с ошибкой</source>
        <translation>task failed</translation>
    </message>
    <message>
        <source>задание подтверждено</source>
        <translation>task acknowledged</translation>
    </message>
    <message>
        <source>результат задания</source>
        <translation>task result</translation>
    </message>
    <message>
        <source>ошибка задания</source>
        <translation>task error</translation>
    </message>
    <message>
        <source>буфер заполнен</source>
        <translation>buffer full</translation>
    </message>
    <message>
        <source>TID занят</source>
        <translation>TID busy</translation>
    </message>
    <message>
        <source>нет задания с таким TID</source>
        <translation>no task under this TID</translation>
    </message>
    <message>
        <source>неверное сообщение</source>
        <translation>bad message</translation>
    </message>
    <message>
        <source>Неизвестная ошибка ККТ (код 0x%1)</source>
        <translation>Unknown register error (code 0x%1)</translation>
    </message>
</context>
<context>
    <name>FrCommandParams</name>
    <message>
        <source>Некорректная дата</source>
        <translation>Invalid date</translation>
    </message>
    <message>
        <source>Год %1 вне диапазона 2000–2099</source>
        <translation>Year %1 outside 2000–2099</translation>
    </message>
    <message>
        <source>Некорректное время</source>
        <translation>Invalid time</translation>
    </message>
    <message>
        <source>Часовой пояс</source>
        <translation>Time zone</translation>
    </message>
    <message>
        <source>Тип оплаты</source>
        <translation>Payment type</translation>
    </message>
    <message>
        <source>Сумма</source>
        <translation>Sum</translation>
    </message>
    <message>
        <source>Цена</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>Количество</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Скидка</source>
        <translation>Discount</translation>
    </message>
    <message>
        <source>Тип отчета</source>
        <translation>Report type</translation>
    </message>
    <message>
        <source>Номер документа не может быть отрицательным: %1</source>
        <translation>The document number cannot be negative: %1</translation>
    </message>
    <message>
        <source>Заводской номер «%1» должен быть числом из цифр</source>
        <translation>Factory number “%1” must be a number of digits</translation>
    </message>
</context>
<context>
    <name>FrCommandsController</name>
    <message>
        <source>Пустая запись реквизита</source>
        <translation>Empty requisite record</translation>
    </message>
</context>
<context>
    <name>FrDiscovery</name>
    <message>
        <source>&quot;%1&quot; - не сеть (192.168.1.0/24), не адрес и не диапазон адресов (192.168.1.20-40)</source>
        <translation>&quot;%1&quot; is not a network (192.168.1.0/24), an address or a range of addresses (192.168.1.20-40)</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: больше %2 адресов; задайте сеть поменьше</source>
        <translation>&quot;%1&quot;: more than %2 addresses; give a smaller network</translation>
    </message>
    <message>
        <source>&quot;%1&quot; - не номер порта от 1 до 65535</source>
        <translation>&quot;%1&quot; is not a port number from 1 to 65535</translation>
    </message>
    <message>
        <source>другой сеанс</source>
        <translation>another session</translation>
    </message>
    <message>
        <source>порт занят другой программой (%1)</source>
        <translation>the port is in use by another program (%1)</translation>
    </message>
    <message>
        <source>порт не открывается (%1)</source>
        <translation>the port does not open (%1)</translation>
    </message>
</context>
<context>
    <name>FrDiscoveryDialog</name>
    <message>
        <source>Поиск ККТ</source>
        <translation>Find the register</translation>
    </message>
    <message>
        <source>Где искать</source>
        <translation>Where to search</translation>
    </message>
    <message>
        <source>Последовательные порты</source>
        <translation>Serial ports</translation>
    </message>
    <message>
        <source>Порты через запятую; можно дописать порт, которого нет в списке системы</source>
        <translation>Ports separated by commas; a port the system does not list can be added</translation>
    </message>
    <message>
        <source>Сеть TCP</source>
        <translation>TCP network</translation>
    </message>
    <message>
        <source>Сети (192.168.1.0/24), адреса или диапазоны (192.168.1.20-40) через запятую</source>
        <translation>Networks (192.168.1.0/24), addresses or ranges (192.168.1.20-40) separated by commas</translation>
    </message>
    <message>
        <source>Порт</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Порт ККТ или несколько через запятую</source>
        <translation>The register&apos;s port, or several separated by commas</translation>
    </message>
    <message>
        <source>Найти</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Связь</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>Устройство</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>Заводской номер</source>
        <translation>Factory number</translation>
    </message>
    <message>
        <source>Версия ПО</source>
        <translation>Software version</translation>
    </message>
    <message>
        <source>Режим</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Состояние</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Использовать</source>
        <translation>Use</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Задайте порт ККТ для поиска в сети.</source>
        <translation>Give the register&apos;s port to search the network.</translation>
    </message>
    <message>
        <source>Негде искать: задайте порты или сеть.</source>
        <translation>Nowhere to search: give ports or a network.</translation>
    </message>
    <message>
        <source>%1, %2 бод</source>
        <translation>%1, %2 baud</translation>
    </message>
    <message>
        <source>занята: %1</source>
        <translation>busy: %1</translation>
    </message>
    <message>
        <source>тип %1, модель %2</source>
        <translation>type %1, model %2</translation>
    </message>
    <message>
        <source>свободна</source>
        <translation>free</translation>
    </message>
    <message>
        <source>%1 пропущен: %2</source>
        <translation>%1 passed over: %2</translation>
    </message>
    <message>
        <source>Поиск остановлен.</source>
        <translation>Search stopped.</translation>
    </message>
    <message>
        <source>Поиск закончен: ККТ не найдена.</source>
        <translation>Search finished: no register found.</translation>
    </message>
    <message>
        <source>Поиск закончен.</source>
        <translation>Search finished.</translation>
    </message>
    <message>
        <source>Идет поиск… Найдено ККТ: %1</source>
        <translation>Searching… Registers found: %1</translation>
    </message>
    <message>
        <source>%1 Найдено ККТ: %2</source>
        <translation>%1 Registers found: %2</translation>
    </message>
</context>
<context>
    <name>FrFieldCodec</name>
    <message>
        <source>Поле BCD шириной %1 байт не поддерживается</source>
        <translation>A BCD field %1 bytes wide is not supported</translation>
    </message>
    <message>
        <source>Значение %1 не помещается в поле (от 0 до %2)</source>
        <translation>Value %1 does not fit the field (0 to %2)</translation>
    </message>
    <message>
        <source>Множитель числа %1 не является степенью десяти</source>
        <translation>The multiplier of number %1 is not a power of ten</translation>
    </message>
    <message>
        <source>Значение %1 не может быть отрицательным</source>
        <translation>Value %1 cannot be negative</translation>
    </message>
    <message>
        <source>Значение %1 нельзя передать с %2 знаками после запятой без потери цифр</source>
        <translation>Value %1 cannot be sent with %2 decimals without losing digits</translation>
    </message>
    <message>
        <source>Значение %1 не помещается в поле суммы</source>
        <translation>Value %1 does not fit the sum field</translation>
    </message>
    <message>
        <source>Некорректный IPv4-адрес «%1»: нужны четыре числа от 0 до 255 через точку</source>
        <translation>Invalid IPv4 address “%1”: four numbers from 0 to 255 separated by dots are needed</translation>
    </message>
    <message>
        <source>Символ «%1» нельзя записать в ККТ</source>
        <translation>Character “%1” cannot be written to the register</translation>
    </message>
    <message>
        <source>Текст длиннее %1 байт (%2)</source>
        <translation>Text longer than %1 bytes (%2)</translation>
    </message>
    <message>
        <source>Значение %1 вне допустимого диапазона %2–%3</source>
        <translation>Value %1 outside the allowed range %2–%3</translation>
    </message>
    <message>
        <source>Управляющий символ (код 0x%1) нельзя записать в ККТ</source>
        <translation>A control character (code 0x%1) cannot be written to the register</translation>
    </message>
</context>
<context>
    <name>FrFirmwareTest</name>
    <message>
        <source>Проверка уже выполняется</source>
        <translation>A check is already running</translation>
    </message>
    <message>
        <source>Выберите файл эталонной прошивки</source>
        <translation>Choose the reference firmware file</translation>
    </message>
    <message>
        <source>Путь для сохранения прошивки с ККТ совпадает с эталонным файлом</source>
        <translation>The path for the firmware from the register is the reference file</translation>
    </message>
    <message>
        <source>Не удалось создать временный каталог для прошивки</source>
        <translation>Could not create a temporary folder for the firmware</translation>
    </message>
    <message>
        <source>получение списка IP адресов</source>
        <translation>getting the list of IP addresses</translation>
    </message>
    <message>
        <source>Получение списка IP адресов</source>
        <translation>Getting the list of IP addresses</translation>
    </message>
    <message>
        <source>Перевод ККТ в режим программирования</source>
        <translation>Switching the register to programming mode</translation>
    </message>
    <message>
        <source>Не удалось перевести ККТ в режим программирования. %1</source>
        <translation>Could not switch the register to programming mode. %1</translation>
    </message>
    <message>
        <source>Не удалось получить список IP адресов. %1</source>
        <translation>Could not get the list of IP addresses. %1</translation>
    </message>
    <message>
        <source>Скачиваю файл: %1</source>
        <translation>Downloading file: %1</translation>
    </message>
    <message>
        <source>Не удалось получить файл прошивки с устройства</source>
        <translation>Could not get the firmware file from the device</translation>
    </message>
    <message>
        <source>Проверка завершена</source>
        <translation>Check finished</translation>
    </message>
    <message>
        <source>Не удалось сохранить скачанную прошивку в %1</source>
        <translation>Could not save the downloaded firmware to %1</translation>
    </message>
    <message>
        <source>Не удалось прочитать эталонный файл прошивки. Код 2</source>
        <translation>Could not read the reference firmware file. Code 2</translation>
    </message>
    <message>
        <source>Не удалось прочитать эталонный файл прошивки</source>
        <translation>Could not read the reference firmware file</translation>
    </message>
    <message>
        <source>Не удалось прочитать скачанный файл прошивки. Код 2</source>
        <translation>Could not read the downloaded firmware file. Code 2</translation>
    </message>
    <message>
        <source>Не удалось прочитать скачанный файл прошивки</source>
        <translation>Could not read the downloaded firmware file</translation>
    </message>
    <message>
        <source>Размеры прошивок не совпадают</source>
        <translation>The firmware sizes differ</translation>
    </message>
    <message>
        <source>Контрольные суммы прошивок не совпадают</source>
        <translation>The firmware checksums differ</translation>
    </message>
    <message>
        <source>Эталонная и скачанная прошивки идентичны</source>
        <translation>The reference and the downloaded firmware are identical</translation>
    </message>
</context>
<context>
    <name>FrHardwareCheck</name>
    <message>
        <source>Связь и тип устройства</source>
        <translation>Link and device type</translation>
    </message>
    <message>
        <source>Состояние и датчики</source>
        <translation>State and sensors</translation>
    </message>
    <message>
        <source>Состояние ФН</source>
        <translation>FN state</translation>
    </message>
    <message>
        <source>Срок действия ФН</source>
        <translation>FN validity</translation>
    </message>
    <message>
        <source>Часы ККТ</source>
        <translation>Register clock</translation>
    </message>
    <message>
        <source>%1: ошибка. %2</source>
        <translation>%1: error. %2</translation>
    </message>
    <message>
        <source>%1: ККТ отвечает, устройство «%2», протокол/тип/модель %3/%4/%5</source>
        <translation>%1: the register answers, device “%2”, protocol/type/model %3/%4/%5</translation>
    </message>
    <message>
        <source>нет бумаги</source>
        <translation>no paper</translation>
    </message>
    <message>
        <source>крышка открыта</source>
        <translation>cover open</translation>
    </message>
    <message>
        <source>режим «%1», бумага: %2, крышка: %3, батарейка: %4</source>
        <translation>mode “%1”, paper: %2, cover: %3, battery: %4</translation>
    </message>
    <message>
        <source>есть</source>
        <translation>present</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>no</translation>
    </message>
    <message>
        <source>открыта</source>
        <translation>open</translation>
    </message>
    <message>
        <source>закрыта</source>
        <translation>closed</translation>
    </message>
    <message>
        <source>установлена</source>
        <translation>installed</translation>
    </message>
    <message>
        <source>не установлена</source>
        <translation>not installed</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1: ошибка (%2). %3</source>
        <translation>%1: error (%2). %3</translation>
    </message>
    <message>
        <source>%1: %2, номер ФН %3</source>
        <translation>%1: %2, FN number %3</translation>
    </message>
    <message>
        <source>%1: ошибка. ФН не сообщил срок действия</source>
        <translation>%1: error. The FN did not report its validity</translation>
    </message>
    <message>
        <source>%1: ошибка. Срок действия истек %2</source>
        <translation>%1: error. Validity expired on %2</translation>
    </message>
    <message>
        <source>%1: до %2, осталось регистраций %3</source>
        <translation>%1: until %2, registrations left %3</translation>
    </message>
    <message>
        <source>%1: ошибка. ККТ не сообщила дату и время</source>
        <translation>%1: error. The register did not report its date and time</translation>
    </message>
    <message>
        <source>%1: ошибка. %2, расходятся с часами компьютера на %3 с</source>
        <translation>%1: error. %2, off the computer&apos;s clock by %3 s</translation>
    </message>
    <message>
        <source>%1: %2, совпадают с часами компьютера</source>
        <translation>%1: %2, matches the computer&apos;s clock</translation>
    </message>
</context>
<context>
    <name>FrInn</name>
    <message>
        <source>ИНН должен состоять из 10 или 12 цифр</source>
        <translation>The INN must have 10 or 12 digits</translation>
    </message>
    <message>
        <source>неверное контрольное число ИНН</source>
        <translation>invalid INN check digit</translation>
    </message>
    <message>
        <source>ИНН из одних нулей недопустим</source>
        <translation>An INN of all zeros is not allowed</translation>
    </message>
    <message>
        <source>ИНН с кодом региона 00 недопустим</source>
        <translation>an INN of region 00 is not allowed</translation>
    </message>
</context>
<context>
    <name>FrNetworkSettings</name>
    <message>
        <source>Точка доступа</source>
        <translation>Access point</translation>
    </message>
    <message>
        <source>Пользователь</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Пароль</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Интерфейс: допустимы только «eth0» и «modem»</source>
        <translation>Interface: only “eth0” and “modem” are allowed</translation>
    </message>
    <message>
        <source>Интерфейс</source>
        <translation>Interface</translation>
    </message>
    <message>
        <source>Порт</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Тип адреса</source>
        <translation>Address type</translation>
    </message>
    <message>
        <source>IP адрес</source>
        <translation>IP address</translation>
    </message>
    <message>
        <source>Шлюз</source>
        <translation>Gateway</translation>
    </message>
    <message>
        <source>Маска</source>
        <translation>Mask</translation>
    </message>
    <message>
        <source>«%1»: ожидается строка</source>
        <translation>“%1”: a string is expected</translation>
    </message>
    <message>
        <source>«%1»: ожидается целое число</source>
        <translation>“%1”: a whole number is expected</translation>
    </message>
    <message>
        <source>«%1»: ожидается true или false</source>
        <translation>“%1”: true or false is expected</translation>
    </message>
    <message>
        <source>Неизвестный ключ «%1»</source>
        <translation>Unknown key “%1”</translation>
    </message>
    <message>
        <source>«%1»: при интерфейсе «eth0» настройки модема не записываются; чтобы записать их, задайте &quot;interface&quot;: &quot;modem&quot;</source>
        <translation>“%1”: with the interface “eth0” the modem settings are not written; to write them, give &quot;interface&quot;: &quot;modem&quot;</translation>
    </message>
    <message>
        <source>«%1»: при интерфейсе «modem» настройки Ethernet не записываются; чтобы записать их, задайте &quot;interface&quot;: &quot;eth0&quot;</source>
        <translation>“%1”: with the interface “modem” the Ethernet settings are not written; to write them, give &quot;interface&quot;: &quot;eth0&quot;</translation>
    </message>
    <message>
        <source>«%1»: при динамическом адресе (&quot;dhcp&quot;: true) статический адрес не записывается; чтобы записать его, задайте &quot;dhcp&quot;: false</source>
        <translation>“%1”: with a dynamic address (&quot;dhcp&quot;: true) the static address is not written; to write it, give &quot;dhcp&quot;: false</translation>
    </message>
    <message>
        <source>MAC адрес</source>
        <translation>MAC address</translation>
    </message>
</context>
<context>
    <name>FrOfdConnectionTest</name>
    <message>
        <source>Нет ответа за %1 с</source>
        <translation>No answer within %1 s</translation>
    </message>
</context>
<context>
    <name>FrOfdSettings</name>
    <message>
        <source>ODF server cah&apos;t be greater then 64 char</source>
        <translation>The OFD server address can&apos;t be longer than 64 characters</translation>
    </message>
    <message>
        <source>Prefix length cah&apos;t be greater then 64 char</source>
        <translation>The URL prefix can&apos;t be longer than 64 characters</translation>
    </message>
    <message>
        <source>Канал обмена с ОФД: неизвестный канал %1</source>
        <translation>OFD exchange channel: unknown channel %1</translation>
    </message>
    <message>
        <source>Адрес сервера ОФД</source>
        <translation>OFD server address</translation>
    </message>
    <message>
        <source>Порт</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Канал обмена с ОФД</source>
        <translation>OFD exchange channel</translation>
    </message>
    <message>
        <source>Интервал опроса ФН</source>
        <translation>FN poll interval</translation>
    </message>
    <message>
        <source>Начальное значение URL ссылки</source>
        <translation>URL prefix</translation>
    </message>
    <message>
        <source>«%1»: ожидается строка</source>
        <translation>“%1”: a string is expected</translation>
    </message>
    <message>
        <source>«%1»: ожидается целое число</source>
        <translation>“%1”: a whole number is expected</translation>
    </message>
    <message>
        <source>Неизвестный ключ «%1»</source>
        <translation>Unknown key “%1”</translation>
    </message>
</context>
<context>
    <name>FrOperationRunner</name>
    <message>
        <source>Предыдущая операция еще выполняется</source>
        <translation>The previous operation is still running</translation>
    </message>
    <message>
        <source>Операция без команд</source>
        <translation>Operation without commands</translation>
    </message>
    <message>
        <source>Неверный режим ККТ: %1</source>
        <translation>Wrong register mode: %1</translation>
    </message>
    <message>
        <source>Операция остановлена</source>
        <translation>Operation stopped</translation>
    </message>
    <message>
        <source>ККТ не отвечает (режим %1)</source>
        <translation>The register does not answer (mode %1)</translation>
    </message>
    <message>
        <source>Нет связи с ККТ</source>
        <translation>No connection with the register</translation>
    </message>
    <message>
        <source>%1: ожидание ответа ККТ</source>
        <translation>%1: waiting for the register</translation>
    </message>
</context>
<context>
    <name>FrReceipt</name>
    <message>
        <source>Банк пл агент</source>
        <translation>Bank pay agent</translation>
    </message>
    <message>
        <source>Банк пл суб</source>
        <translation>Bank pay subag</translation>
    </message>
    <message>
        <source>пл агент</source>
        <translation>pay agent</translation>
    </message>
    <message>
        <source>пл субагент</source>
        <translation>pay subagent</translation>
    </message>
    <message>
        <source>повер</source>
        <translation>attorney</translation>
    </message>
    <message>
        <source>комис</source>
        <translation>commiss</translation>
    </message>
    <message>
        <source>агент</source>
        <translation>agent</translation>
    </message>
    <message>
        <source>Тип чека: недопустимое значение %1</source>
        <translation>Receipt type: value %1 not allowed</translation>
    </message>
    <message>
        <source>открытие чека</source>
        <translation>receipt opening</translation>
    </message>
    <message>
        <source>закрытие чека</source>
        <translation>receipt closing</translation>
    </message>
    <message>
        <source>unknown key</source>
        <translation>unknown key</translation>
    </message>
    <message>
        <source>expected a whole number from %1 to %2</source>
        <translation>expected a whole number from %1 to %2</translation>
    </message>
    <message>
        <source>expected a string</source>
        <translation>expected a string</translation>
    </message>
    <message>
        <source>expected an object</source>
        <translation>expected an object</translation>
    </message>
    <message>
        <source>expected an array</source>
        <translation>expected an array</translation>
    </message>
    <message>
        <source>must be more than 0</source>
        <translation>must be more than 0</translation>
    </message>
    <message>
        <source>one of 1, 2, 4, 5 (receipts), 7, 9 (corrections)</source>
        <translation>one of 1, 2, 4, 5 (receipts), 7, 9 (corrections)</translation>
    </message>
    <message>
        <source>one of 1, 2, 4, 8, 16, 32</source>
        <translation>one of 1, 2, 4, 8, 16, 32</translation>
    </message>
    <message>
        <source>expected a date as &quot;2026-12-31&quot;</source>
        <translation>expected a date as &quot;2026-12-31&quot;</translation>
    </message>
    <message>
        <source>missing (kinds 7 and 9 are correction receipts)</source>
        <translation>missing (kinds 7 and 9 are correction receipts)</translation>
    </message>
    <message>
        <source>only for kinds 7 and 9</source>
        <translation>only for kinds 7 and 9</translation>
    </message>
    <message>
        <source>a receipt needs at least one position</source>
        <translation>a receipt needs at least one position</translation>
    </message>
    <message>
        <source>не задано</source>
        <translation>not set</translation>
    </message>
    <message>
        <source>Оператор перевода[%1, телефон: %2, адрес: %3, ИНН: %4]</source>
        <translation>Money transfer operator[%1, phone: %2, address: %3, INN: %4]</translation>
    </message>
    <message>
        <source>, операция: %1</source>
        <translation>, operation: %1</translation>
    </message>
    <message>
        <source>Платежный агент[телефон:%1%2]</source>
        <translation>Payment agent[phone:%1%2]</translation>
    </message>
    <message>
        <source>Телефон оператора по приему платежей: %1</source>
        <translation>Payment receiving operator phone: %1</translation>
    </message>
    <message>
        <source>Наименование</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Штрихкод</source>
        <translation>Barcode</translation>
    </message>
    <message>
        <source>отмена позиции</source>
        <translation>position cancellation</translation>
    </message>
    <message>
        <source>регистрация позиции</source>
        <translation>position registration</translation>
    </message>
    <message>
        <source>оплата</source>
        <translation>payment</translation>
    </message>
    <message>
        <source>Введите основание для коррекции</source>
        <translation>Enter the reason for the correction</translation>
    </message>
    <message>
        <source>Введите номер документа основания для коррекции</source>
        <translation>Enter the number of the reason document for the correction</translation>
    </message>
    <message>
        <source>Введите корректную сумму коррекции</source>
        <translation>Enter a valid correction sum</translation>
    </message>
    <message>
        <source>не заполнено</source>
        <translation>not filled in</translation>
    </message>
    <message>
        <source>обязателен для агента «%1»</source>
        <translation>required for the agent &quot;%1&quot;</translation>
    </message>
    <message>
        <source>недопустимое значение %1</source>
        <translation>invalid value %1</translation>
    </message>
    <message>
        <source>only with a non-zero agentKind</source>
        <translation>only with a non-zero agentKind</translation>
    </message>
    <message>
        <source>only for bank payment agents and subagents (agentKind 1, 2)</source>
        <translation>only for bank payment agents and subagents (agentKind 1, 2)</translation>
    </message>
    <message>
        <source>only for payment agents and subagents (agentKind 4, 8)</source>
        <translation>only for payment agents and subagents (agentKind 4, 8)</translation>
    </message>
    <message>
        <source>only with a commission above 0</source>
        <translation>only with a commission above 0</translation>
    </message>
    <message>
        <source>give both name and value, or neither</source>
        <translation>give both name and value, or neither</translation>
    </message>
    <message>
        <source>a correction receipt closes with correction.payType</source>
        <translation>a correction receipt closes with correction.payType</translation>
    </message>
    <message>
        <source>дата должна быть не раньше %1 и не позже %2</source>
        <translation>the date must be no earlier than %1 and no later than %2</translation>
    </message>
    <message>
        <source>не прочитан из данных регистрации ККТ</source>
        <translation>not read from the register&apos;s registration data</translation>
    </message>
    <message>
        <source>система налогообложения %1 не входит в указанные при регистрации ККТ (%2 = %3)</source>
        <translation>tax system %1 is not among those of the register&apos;s registration (%2 = %3)</translation>
    </message>
    <message>
        <source>признаки агента %1 (%2) не указаны при регистрации ККТ (%3 = %4)</source>
        <translation>agent kinds %1 (%2) are not among those of the register&apos;s registration (%3 = %4)</translation>
    </message>
    <message>
        <source>Позиция %1: %2</source>
        <translation>Position %1: %2</translation>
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
        <translation>A receipt file is one JSON object. Amounts are decimal strings (&quot;45.50&quot;); money takes at most 2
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
</translation>
    </message>
</context>
<context>
    <name>FrReceiptRunner</name>
    <message>
        <source>Операция остановлена</source>
        <translation>Operation stopped</translation>
    </message>
    <message>
        <source>Чек уже выполняется</source>
        <translation>A receipt is already running</translation>
    </message>
    <message>
        <source>Нет связи с ККТ</source>
        <translation>No connection with the register</translation>
    </message>
    <message>
        <source>позиция коррекции</source>
        <translation>correction position</translation>
    </message>
    <message>
        <source>реквизиты чека</source>
        <translation>receipt requisites</translation>
    </message>
    <message>
        <source>реквизиты коррекции</source>
        <translation>correction requisites</translation>
    </message>
    <message>
        <source>реквизиты позиции %1</source>
        <translation>requisites of position %1</translation>
    </message>
    <message>
        <source>реквизиты комиссии</source>
        <translation>commission requisites</translation>
    </message>
    <message>
        <source>закрытие чека</source>
        <translation>receipt closing</translation>
    </message>
    <message>
        <source>ККТ отклонила реквизит %1: %2</source>
        <translation>The register refused requisite %1: %2</translation>
    </message>
    <message>
        <source>нет ответа на реквизиты %1</source>
        <translation>no answer to requisites %1</translation>
    </message>
    <message>
        <source>позиция %1</source>
        <translation>position %1</translation>
    </message>
    <message>
        <source>позиция комиссии</source>
        <translation>commission position</translation>
    </message>
    <message>
        <source>оплата</source>
        <translation>payment</translation>
    </message>
    <message>
        <source>оплата %1</source>
        <translation>payment %1</translation>
    </message>
    <message>
        <source>отмена чека</source>
        <translation>receipt cancellation</translation>
    </message>
    <message>
        <source>чтение данных регистрации</source>
        <translation>reading the registration data</translation>
    </message>
    <message>
        <source>Чтение данных регистрации не началось</source>
        <translation>Reading the registration data did not start</translation>
    </message>
    <message>
        <source>проверка по данным регистрации</source>
        <translation>check against the registration data</translation>
    </message>
</context>
<context>
    <name>FrRegistrationForm</name>
    <message>
        <source>Введен некорректный ИНН пользователя</source>
        <translation>The user INN entered is not valid</translation>
    </message>
    <message>
        <source>Введен некорректный ИНН ОФД</source>
        <translation>The OFD INN entered is not valid</translation>
    </message>
    <message>
        <source>Введен некорректный регистрационный номер ККТ</source>
        <translation>The register registration number entered is not valid</translation>
    </message>
    <message>
        <source>Имя пользователя не должно превышать 255 символов</source>
        <translation>The user name must not exceed 255 characters</translation>
    </message>
    <message>
        <source>Длина номера автомата не может превышать 20 символов</source>
        <translation>The automat number must not exceed 20 characters</translation>
    </message>
    <message>
        <source>Длина адреса не может превышать 255 символов</source>
        <translation>The address must not exceed 255 characters</translation>
    </message>
    <message>
        <source>Не заполнено поле &quot;%1&quot;</source>
        <translation>The field &quot;%1&quot; is empty</translation>
    </message>
    <message>
        <source>Неизвестная причина перерегистрации: %1</source>
        <translation>Unknown re-registration reason: %1</translation>
    </message>
    <message>
        <source>Не выбрана система налогообложения</source>
        <translation>No tax system chosen</translation>
    </message>
    <message>
        <source>Неизвестный признак агента: %1</source>
        <translation>Unknown agent kind: %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; должно быть строкой</source>
        <translation>&quot;%1&quot; must be a string</translation>
    </message>
    <message>
        <source>&quot;%1&quot; должно быть true или false</source>
        <translation>&quot;%1&quot; must be true or false</translation>
    </message>
    <message>
        <source>&quot;%1&quot; должно быть целым числом от 0 до %2</source>
        <translation>&quot;%1&quot; must be a whole number from 0 to %2</translation>
    </message>
    <message>
        <source>неизвестный ключ &quot;%1&quot;</source>
        <translation>unknown key &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Коды причин изменения сведений о ККТ передаются только при перерегистрации с кодом причины от 2 до 4</source>
        <translation>Reasons for changing the register data are sent only with re-registration reason codes 2 to 4</translation>
    </message>
    <message>
        <source>Не выбраны причины изменения сведений о ККТ</source>
        <translation>No reasons for changing the register data are chosen</translation>
    </message>
    <message>
        <source>Неизвестные коды причин изменения сведений о ККТ: %1</source>
        <translation>Unknown reasons for changing the register data: %1</translation>
    </message>
    <message>
        <source>Причины изменения сведений о ККТ не соответствуют коду причины перерегистрации %1</source>
        <translation>The reasons for changing the register data do not match re-registration reason code %1</translation>
    </message>
    <message>
        <source>Номер автомата (1036) передается только в автоматическом режиме (1001)</source>
        <translation>The automat number (1036) is sent in automatic mode (1001) only</translation>
    </message>
    <message>
        <source>ККТ еще не зарегистрирована: код причины перерегистрации (1101) и коды причин изменения сведений (1205) передаются только при перерегистрации, выберите &quot;Первичная регистрация&quot;</source>
        <translation>The register is not registered yet: the re-registration reason (1101) and the reasons for changing the data (1205) are sent with a re-registration only, choose &quot;Первичная регистрация&quot;</translation>
    </message>
    <message>
        <source>ККТ уже зарегистрирована: выберите причину перерегистрации (1101)</source>
        <translation>The register is registered already: choose the re-registration reason (1101)</translation>
    </message>
</context>
<context>
    <name>FrRequisite</name>
    <message>
        <source>Реквизит %1 длиннее %2 байт (%3)</source>
        <translation>Requisite %1 is longer than %2 bytes (%3)</translation>
    </message>
</context>
<context>
    <name>FrRequisiteSender</name>
    <message>
        <source>Отправка реквизитов уже выполняется</source>
        <translation>Requisites are already being sent</translation>
    </message>
    <message>
        <source>Нет реквизитов для отправки</source>
        <translation>No requisites to send</translation>
    </message>
    <message>
        <source>не заполнено</source>
        <translation>not filled in</translation>
    </message>
    <message>
        <source>не более %1 байт (%2)</source>
        <translation>at most %1 bytes (%2)</translation>
    </message>
</context>
<context>
    <name>FrRs232SettingsWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Port settings saved</source>
        <translation>Port settings saved</translation>
    </message>
</context>
<context>
    <name>FrTraceDock</name>
    <message>
        <source>Трассировка обмена</source>
        <translation>Protocol trace</translation>
    </message>
    <message>
        <source>&amp;TID:</source>
        <translation>&amp;TID:</translation>
    </message>
    <message>
        <source>все</source>
        <translation>all</translation>
    </message>
    <message>
        <source>&amp;Команда:</source>
        <translation>&amp;Command:</translation>
    </message>
    <message>
        <source>&amp;Пауза</source>
        <translation>&amp;Pause</translation>
    </message>
    <message>
        <source>&amp;Очистить</source>
        <translation>C&amp;lear</translation>
    </message>
    <message>
        <source>&amp;Экспорт…</source>
        <translation>&amp;Export…</translation>
    </message>
    <message>
        <source>Экспорт трассировки</source>
        <translation>Export trace</translation>
    </message>
    <message>
        <source>Трассировка (*.jsonl)</source>
        <translation>Trace (*.jsonl)</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Не удалось записать трассировку в %1: %2</source>
        <translation>Could not write the trace to %1: %2</translation>
    </message>
</context>
<context>
    <name>FrTraceModel</name>
    <message>
        <source>другое</source>
        <translation>other</translation>
    </message>
    <message>
        <source>ответ</source>
        <translation>answer</translation>
    </message>
    <message>
        <source>битый кадр</source>
        <translation>broken frame</translation>
    </message>
    <message>
        <source>кадр не прошёл проверку</source>
        <translation>frame failed a check</translation>
    </message>
    <message>
        <source>в ККТ</source>
        <translation>to register</translation>
    </message>
    <message>
        <source>из ККТ</source>
        <translation>from register</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Направление</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>ID кадра</source>
        <translation>Frame ID</translation>
    </message>
    <message>
        <source>Вид</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Команда</source>
        <translation>Command</translation>
    </message>
    <message>
        <source>Результат</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Данные</source>
        <translation>Data</translation>
    </message>
</context>
<context>
    <name>GsmModemSettingsWidget</name>
    <message>
        <source>Точка доступа</source>
        <translation>Access point</translation>
    </message>
    <message>
        <source>Например: internet</source>
        <translation>For example: internet</translation>
    </message>
    <message>
        <source>Пользователь</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Пароль</source>
        <translation>Password</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Универсальный конфигуратор ВАРКО</source>
        <translation>VARKO Universal Configurator</translation>
    </message>
    <message>
        <source>Кассовый режим</source>
        <translation>Cash mode</translation>
    </message>
    <message>
        <source>Режим программирования</source>
        <translation>Programming mode</translation>
    </message>
    <message>
        <source>Режим отчетов</source>
        <translation>Reports mode</translation>
    </message>
    <message>
        <source>Сервисный режим</source>
        <translation>Service mode</translation>
    </message>
    <message>
        <source>Доступ к ОФД</source>
        <translation>OFD access</translation>
    </message>
    <message>
        <source>Связь с кассой</source>
        <translation>Register link</translation>
    </message>
    <message>
        <source>Настройка порта RS232</source>
        <translation>RS232 port settings</translation>
    </message>
    <message>
        <source>Настройка соединения по TCP</source>
        <translation>TCP connection settings</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>Порт</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Тип соединения</source>
        <translation>Connection type</translation>
    </message>
    <message>
        <source>Пароль на соединение</source>
        <translation>Connection password</translation>
    </message>
    <message>
        <source>Сеть</source>
        <translation>Network</translation>
    </message>
    <message>
        <source>Настройка сети</source>
        <translation>Network settings</translation>
    </message>
    <message>
        <source>Нажмите обновить для чтения настроек сети из ККТ</source>
        <translation>Press Refresh to read the network settings from the register</translation>
    </message>
    <message>
        <source>Wi-Fi</source>
        <translation>Wi-Fi</translation>
    </message>
    <message>
        <source>USB-модем</source>
        <translation>USB modem</translation>
    </message>
    <message>
        <source>Тестирование оборудования</source>
        <translation>Hardware test</translation>
    </message>
    <message>
        <source>StartTest</source>
        <translation>&amp;Start test</translation>
    </message>
    <message>
        <source>Состояние</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Обновить</source>
        <translation>&amp;Refresh</translation>
    </message>
    <message>
        <source>Записать</source>
        <translation>&amp;Write</translation>
    </message>
    <message>
        <source>Регистрация ККТ</source>
        <translation>Register registration</translation>
    </message>
    <message>
        <source>Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>Соединение</source>
        <translation>&amp;Connection</translation>
    </message>
    <message>
        <source>Обновление</source>
        <translation>&amp;Updates</translation>
    </message>
    <message>
        <source>Экспорт настроек</source>
        <translation>&amp;Export settings</translation>
    </message>
    <message>
        <source>Импорт настроек</source>
        <translation>&amp;Import settings</translation>
    </message>
    <message>
        <source>Тест прошивки</source>
        <translation>&amp;Firmware test</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Установить</source>
        <translation>&amp;Connect</translation>
    </message>
    <message>
        <source>Разорвать</source>
        <translation>&amp;Disconnect</translation>
    </message>
    <message>
        <source>Проверка наличия обновления</source>
        <translation>&amp;Check for updates</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>Работать по RS232</source>
        <translation>Use RS232</translation>
    </message>
    <message>
        <source>Работать по TCP</source>
        <translation>Use TCP</translation>
    </message>
    <message>
        <source>Нет связи с ККТ. Установите соединение и повторите проверку</source>
        <translation>No connection with the register. Connect and run the check again</translation>
    </message>
    <message>
        <source>Проверка оборудования начата</source>
        <translation>Hardware check started</translation>
    </message>
    <message>
        <source>ОК: </source>
        <translation>OK: </translation>
    </message>
    <message>
        <source>ОШИБКА: </source>
        <translation>ERROR: </translation>
    </message>
    <message>
        <source>Проверка оборудования завершена, ошибок нет</source>
        <translation>Hardware check finished, no errors</translation>
    </message>
    <message>
        <source>Проверка оборудования завершена, ошибок: %1</source>
        <translation>Hardware check finished, errors: %1</translation>
    </message>
    <message>
        <source>Save settings export file</source>
        <translation>Save settings export file</translation>
    </message>
    <message>
        <source>Settings file (*.sts)</source>
        <translation>Settings file (*.sts)</translation>
    </message>
    <message>
        <source>Open settings export file</source>
        <translation>Open settings export file</translation>
    </message>
    <message>
        <source>ККТ: %1</source>
        <translation>Register: %1</translation>
    </message>
    <message>
        <source>ККТ: Неверный пароль!!!</source>
        <translation>Register: Wrong password!!!</translation>
    </message>
    <message>
        <source>Обновить страницу</source>
        <translation>Refresh page</translation>
    </message>
    <message>
        <source>Записать страницу</source>
        <translation>Write page</translation>
    </message>
    <message>
        <source>Инфо</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>конфигуратор ВАРКО</source>
        <translation>VARKO configurator</translation>
    </message>
    <message>
        <source>ККТ занята: с ней работает %1</source>
        <translation>Register busy: in use by %1</translation>
    </message>
    <message>
        <source>Настройки сохранены</source>
        <translation>Settings saved</translation>
    </message>
    <message>
        <source>Вид</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>Сохранить данные для поддержки…</source>
        <translation>Save data for &amp;support…</translation>
    </message>
    <message>
        <source>Сохранить данные для поддержки</source>
        <translation>Save data for support</translation>
    </message>
    <message>
        <source>Архив zip (*.zip)</source>
        <translation>Zip archive (*.zip)</translation>
    </message>
    <message>
        <source>Данные для поддержки сохранены в %1</source>
        <translation>Data for support saved to %1</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Не удалось сохранить данные для поддержки в %1: %2</source>
        <translation>Could not save the data for support to %1: %2</translation>
    </message>
    <message>
        <source>Трассировка обмена</source>
        <translation>Protocol &amp;trace</translation>
    </message>
    <message>
        <source>Найти ККТ…</source>
        <translation>&amp;Find the register…</translation>
    </message>
</context>
<context>
    <name>OfdServerSettingsWidget</name>
    <message>
        <source>OFD server settings</source>
        <translation>OFD server settings</translation>
    </message>
    <message>
        <source>Адрес сервера ОФД</source>
        <translation>OFD server address</translation>
    </message>
    <message>
        <source>Порт</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Канал обмена с ОФД</source>
        <translation>OFD exchange channel</translation>
    </message>
    <message>
        <source>Интервал опроса ФН на наличие сообщений для передачи ОФД</source>
        <translation>FN poll interval for messages to the OFD</translation>
    </message>
    <message>
        <source>Начальное значение URL ссылки</source>
        <translation>URL prefix</translation>
    </message>
    <message>
        <source>Проверка соединения</source>
        <translation>Connection test</translation>
    </message>
    <message>
        <source>Not set</source>
        <translation>Not set</translation>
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
        <translation>GSM modem</translation>
    </message>
    <message>
        <source>Save OFD server settings</source>
        <translation>Saving the OFD server settings</translation>
    </message>
    <message>
        <source>Read OFD server settings</source>
        <translation>Reading the OFD server settings</translation>
    </message>
    <message>
        <source> (попытка %1)</source>
        <translation> (attempt %1)</translation>
    </message>
    <message>
        <source>Setting KKT to programming mode</source>
        <translation>Switching the register to programming mode</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Настройки ОФД еще не прочитаны из ККТ. Нажмите «Обновить» и повторите запись</source>
        <translation>The OFD settings have not been read from the register yet. Press “Refresh” and write again</translation>
    </message>
    <message>
        <source>Error setting KKT to programming mode</source>
        <translation>Could not switch the register to programming mode</translation>
    </message>
    <message>
        <source>При чтении настроек произошла ошибка. Не удалось прочитать следующие колонки: %1</source>
        <translation>An error occurred while reading the settings. Could not read these columns: %1</translation>
    </message>
    <message>
        <source>Eror saving params. Try again</source>
        <translation>Error saving the settings. Try again</translation>
    </message>
    <message>
        <source>Не удалось сохранить следующие колонки: %1</source>
        <translation>Could not save these columns: %1</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Запись таблицы отменена. Буффер остановлен</source>
        <translation>Table writing cancelled. Buffer stopped</translation>
    </message>
    <message>
        <source>Чтение таблицы отменено. Буффер остановлен</source>
        <translation>Table reading cancelled. Buffer stopped</translation>
    </message>
    <message>
        <source>Тестирование</source>
        <translation>Testing</translation>
    </message>
    <message>
        <source>Не удалось выполнить тестовое соединение с ОФД. Проверьте настройки соединения</source>
        <translation>The test connection to the OFD failed. Check the connection settings</translation>
    </message>
    <message>
        <source>Не указан адрес сервера ОФД</source>
        <translation>The OFD server address is not set</translation>
    </message>
    <message>
        <source>Выполняется тестовое соединение с ОФД</source>
        <translation>Test connection to the OFD in progress</translation>
    </message>
    <message>
        <source>Тестовое соединение с ОФД успешно установлено</source>
        <translation>Test connection to the OFD established</translation>
    </message>
    <message>
        <source>Чтение записанных настроек</source>
        <translation>Reading the written settings</translation>
    </message>
    <message>
        <source>Настройки записаны, но прочитать их снова не удалось (колонки: %1). Проверьте их кнопкой «Обновить»</source>
        <translation>The settings were written, but could not be read again (columns: %1). Check them with “Refresh”</translation>
    </message>
    <message>
        <source>ККТ хранит не то, что записано: %1. На странице - значения, прочитанные из ККТ</source>
        <translation>The register holds other values than were written: %1. The page shows the values read from the register</translation>
    </message>
</context>
<context>
    <name>ProductAddDialog</name>
    <message>
        <source>Добавление товара</source>
        <translation>Add product</translation>
    </message>
    <message>
        <source>Наименование товара</source>
        <translation>Product name</translation>
    </message>
    <message>
        <source>Цена</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>Единица измерения</source>
        <translation>Unit of measure</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Введине наименование товара</source>
        <translation>Enter the product name</translation>
    </message>
</context>
<context>
    <name>ProductListDialog</name>
    <message>
        <source>Справочник товаров</source>
        <translation>Product directory</translation>
    </message>
    <message>
        <source>Справочник пуст. Добавьте новые записи с помощью кнопки &quot;Добавить&quot;</source>
        <translation>The directory is empty. Add records with the &quot;Add&quot; button</translation>
    </message>
    <message>
        <source>Добавить</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Выбрать</source>
        <translation>Choose</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Наименование</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Цена</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>Количество</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Необходимо выбрать продукт из списка</source>
        <translation>Choose a product from the list</translation>
    </message>
</context>
<context>
    <name>ProgrammingCommonEditorWidget</name>
    <message>
        <source>Дата/Время</source>
        <translation>&amp;Date/Time</translation>
    </message>
    <message>
        <source>dd.MM.yyyy hh:mm:ss</source>
        <translation>dd.MM.yyyy hh:mm:ss</translation>
    </message>
    <message>
        <source>Часовой пояс</source>
        <translation>&amp;Time zone</translation>
    </message>
    <message>
        <source>Московское время MSK (UTC+3)</source>
        <translation>Moscow time MSK (UTC+3)</translation>
    </message>
    <message>
        <source>Калининградское время MSK–1(UTC+2)</source>
        <translation>Kaliningrad time MSK–1 (UTC+2)</translation>
    </message>
    <message>
        <source>Самарское время 	MSK+1 (UTC+4)</source>
        <translation>Samara time MSK+1 (UTC+4)</translation>
    </message>
    <message>
        <source>Екатеринбургское время MSK+2 (UTC+5)</source>
        <translation>Yekaterinburg time MSK+2 (UTC+5)</translation>
    </message>
    <message>
        <source>Омское время MSK+3 (UTC+6)</source>
        <translation>Omsk time MSK+3 (UTC+6)</translation>
    </message>
    <message>
        <source>Красноярское время MSK+4 (UTC+7)</source>
        <translation>Krasnoyarsk time MSK+4 (UTC+7)</translation>
    </message>
    <message>
        <source>Иркутское время MSK+5 (UTC+8)</source>
        <translation>Irkutsk time MSK+5 (UTC+8)</translation>
    </message>
    <message>
        <source>Якутское время MSK+6 (UTC+9)</source>
        <translation>Yakutsk time MSK+6 (UTC+9)</translation>
    </message>
    <message>
        <source>Владивостокское время MSK+7 (UTC+10)</source>
        <translation>Vladivostok time MSK+7 (UTC+10)</translation>
    </message>
    <message>
        <source>Магаданское время MSK+8 (UTC+11)</source>
        <translation>Magadan time MSK+8 (UTC+11)</translation>
    </message>
    <message>
        <source>Камчатское время 	MSK+9 (UTC+12)</source>
        <translation>Kamchatka time MSK+9 (UTC+12)</translation>
    </message>
    <message>
        <source>Ожидание состояния ККТ</source>
        <translation>Waiting for the register state</translation>
    </message>
    <message>
        <source>состояние ККТ</source>
        <translation>register state</translation>
    </message>
    <message>
        <source>часовой пояс</source>
        <translation>time zone</translation>
    </message>
    <message>
        <source>даты</source>
        <translation>date</translation>
    </message>
    <message>
        <source>времени</source>
        <translation>time</translation>
    </message>
    <message>
        <source>часового пояса</source>
        <translation>time zone</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Нет измененных данных для отправки ККТ</source>
        <translation>No changed data to send to the register</translation>
    </message>
    <message>
        <source>Сохранение: %1</source>
        <translation>Saving: %1</translation>
    </message>
    <message>
        <source>неверная дата</source>
        <translation>invalid date</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>неверное время</source>
        <translation>invalid time</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>часовой пояс не выбран</source>
        <translation>no time zone chosen</translation>
    </message>
    <message>
        <source>Данные не отправлены в ККТ. %1: %2</source>
        <translation>Data not sent to the register. %1: %2</translation>
    </message>
    <message>
        <source>Ошибка получения состояния ККТ или данные о дате/времени не корректны</source>
        <translation>Error reading the register state, or its date/time is not valid</translation>
    </message>
    <message>
        <source>даты(%1)</source>
        <translation>date (%1)</translation>
    </message>
    <message>
        <source>времени(%1)</source>
        <translation>time (%1)</translation>
    </message>
    <message>
        <source>часового пояса(%1)</source>
        <translation>time zone (%1)</translation>
    </message>
    <message>
        <source>Ошибка при сохранении: %1</source>
        <translation>Error while saving: %1</translation>
    </message>
    <message>
        <source>Записать в ККТ дату, время и часовой пояс этого компьютера</source>
        <translation>Write this computer&apos;s date, time and time zone to the register</translation>
    </message>
    <message>
        <source>Установить время с компьютера</source>
        <translation>Set from this co&amp;mputer&apos;s clock</translation>
    </message>
</context>
<context>
    <name>ProgrammingModeTabsWidget</name>
    <message>
        <source>Общие</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Кассиры</source>
        <translation>Cashiers</translation>
    </message>
    <message>
        <source>Отделы</source>
        <translation>Sections</translation>
    </message>
    <message>
        <source>Скидки/Наценки</source>
        <translation>Discounts/Markups</translation>
    </message>
    <message>
        <source>Обновить</source>
        <translation>&amp;Refresh</translation>
    </message>
    <message>
        <source>Записать</source>
        <translation>&amp;Write</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Setting fr to programming mode</source>
        <translation>Switching the register to programming mode</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Error setting programming mode.</source>
        <translation>Could not switch the register to programming mode.</translation>
    </message>
    <message>
        <source>Wait fr state</source>
        <translation>Waiting for the register state</translation>
    </message>
    <message>
        <source>Инфо</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Настройки сохранены</source>
        <translation>Settings saved</translation>
    </message>
</context>
<context>
    <name>ProviderParameter</name>
    <message>
        <source>Номер телефона</source>
        <translation>Phone number</translation>
    </message>
    <message>
        <source>Номер договора</source>
        <translation>Contract number</translation>
    </message>
    <message>
        <source>Лицевой счет</source>
        <translation>Personal account</translation>
    </message>
    <message>
        <source>Период оплаты (ММ.ГГГГ)</source>
        <translation>Payment period (MM.YYYY)</translation>
    </message>
    <message>
        <source>УИН начисления</source>
        <translation>Accrual UIN</translation>
    </message>
    <message>
        <source>ФИО плательщика</source>
        <translation>Payer&apos;s full name</translation>
    </message>
</context>
<context>
    <name>ProviderParameterFillWidget</name>
    <message>
        <source>Платежные реквизиты поставщика</source>
        <translation>Supplier payment details</translation>
    </message>
</context>
<context>
    <name>RS232SettingsWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Baudrate</source>
        <translation>Baudrate</translation>
    </message>
    <message>
        <source>Data bits</source>
        <translation>Data bits</translation>
    </message>
    <message>
        <source>Parity</source>
        <translation>Parity</translation>
    </message>
    <message>
        <source>Stop bits</source>
        <translation>Stop bits</translation>
    </message>
    <message>
        <source>Flow control</source>
        <translation>Flow control</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation>Hardware</translation>
    </message>
    <message>
        <source>Software</source>
        <translation>Software</translation>
    </message>
    <message>
        <source>Найти последовательные порты компьютера заново; выбранный порт остается выбранным</source>
        <translation>Look for the computer&apos;s serial ports again; the port chosen stays chosen</translation>
    </message>
    <message>
        <source>Обновить список</source>
        <translation>Reload list</translation>
    </message>
</context>
<context>
    <name>ReadTimeLabel</name>
    <message>
        <source>Прочитано из ККТ: %1</source>
        <translation>Read from the register: %1</translation>
    </message>
</context>
<context>
    <name>RegistrationWidget</name>
    <message>
        <source>Заводской номер и ФН</source>
        <translation>Factory number and FN</translation>
    </message>
    <message>
        <source>Заводской номер ККТ</source>
        <translation>Register factory number</translation>
    </message>
    <message>
        <source>Установить</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>Номер ФН</source>
        <translation>FN number</translation>
    </message>
    <message>
        <source>Регистрационные данные</source>
        <translation>Registration data</translation>
    </message>
    <message>
        <source>Основные</source>
        <translation>Main</translation>
    </message>
    <message>
        <source>Причина перерегистрации</source>
        <translation>Re-registration reason</translation>
    </message>
    <message>
        <source>Наименование ОФД</source>
        <translation>OFD name</translation>
    </message>
    <message>
        <source>ИНН ОФД</source>
        <translation>OFD INN</translation>
    </message>
    <message>
        <source>Наименование пользователя</source>
        <translation>User name</translation>
    </message>
    <message>
        <source>ИНН пользователя</source>
        <translation>User INN</translation>
    </message>
    <message>
        <source>Адрес установки</source>
        <translation>Installation address</translation>
    </message>
    <message>
        <source>Место установки</source>
        <translation>Installation place</translation>
    </message>
    <message>
        <source>Регистрационный номер ККТ</source>
        <translation>Register registration number</translation>
    </message>
    <message>
        <source>Номер автомата</source>
        <translation>Automat number</translation>
    </message>
    <message>
        <source>Адрес сайта ФНС</source>
        <translation>FNS website</translation>
    </message>
    <message>
        <source>Email отправителя чека</source>
        <translation>Receipt sender e-mail</translation>
    </message>
    <message>
        <source>Автономный режим</source>
        <translation>Autonomous mode</translation>
    </message>
    <message>
        <source>Шифрование</source>
        <translation>Encryption</translation>
    </message>
    <message>
        <source>Признак услуги</source>
        <translation>Services</translation>
    </message>
    <message>
        <source>Признак АС БСО</source>
        <translation>Automated system for strict reporting forms</translation>
    </message>
    <message>
        <source>Расчеты в интернет</source>
        <translation>Internet payments</translation>
    </message>
    <message>
        <source>Проведение азартных игр</source>
        <translation>Gambling</translation>
    </message>
    <message>
        <source>Проведение лотереи</source>
        <translation>Lotteries</translation>
    </message>
    <message>
        <source>Используется в составе автомата</source>
        <translation>Used in an automat</translation>
    </message>
    <message>
        <source>Продажа подакцизного товара</source>
        <translation>Sale of excise goods</translation>
    </message>
    <message>
        <source>Признак агента</source>
        <translation>Agent kind</translation>
    </message>
    <message>
        <source>Банковский платежный агент</source>
        <translation>Bank payment agent</translation>
    </message>
    <message>
        <source>Банковский платежный субагент</source>
        <translation>Bank payment subagent</translation>
    </message>
    <message>
        <source>Платежный агент</source>
        <translation>Payment agent</translation>
    </message>
    <message>
        <source>Платежный субагент</source>
        <translation>Payment subagent</translation>
    </message>
    <message>
        <source>Поверенный</source>
        <translation>Attorney</translation>
    </message>
    <message>
        <source>Комиссионер</source>
        <translation>Commission agent</translation>
    </message>
    <message>
        <source>Агент</source>
        <translation>Agent</translation>
    </message>
    <message>
        <source>Система налогообложения</source>
        <translation>Tax system</translation>
    </message>
    <message>
        <source>Общая(традиционная)</source>
        <translation>General (traditional)</translation>
    </message>
    <message>
        <source>Упрощенная</source>
        <translation>Simplified</translation>
    </message>
    <message>
        <source>Упрощенная(доход минус расход)</source>
        <translation>Simplified (income minus expense)</translation>
    </message>
    <message>
        <source>Единый налог на вмененный доход</source>
        <translation>Unified tax on imputed income</translation>
    </message>
    <message>
        <source>Единый сельскохозяйственный налог</source>
        <translation>Unified agricultural tax</translation>
    </message>
    <message>
        <source>Патентная система налогообложения</source>
        <translation>Patent tax system</translation>
    </message>
    <message>
        <source>SendRekvs</source>
        <translation>Send requisites</translation>
    </message>
    <message>
        <source>Clear FN</source>
        <translation>Clear FN</translation>
    </message>
    <message>
        <source>PushButton</source>
        <translation>PushButton</translation>
    </message>
    <message>
        <source>Созд. рег. номер</source>
        <translation>Make reg. number</translation>
    </message>
    <message>
        <source>Предварительная печать</source>
        <translation>Preview print</translation>
    </message>
    <message>
        <source>Выполнить регистрацию</source>
        <translation>Register</translation>
    </message>
    <message>
        <source>Обновить</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Первичная регистрация</source>
        <translation>Initial registration</translation>
    </message>
    <message>
        <source>Замена ФН</source>
        <translation>FN replacement</translation>
    </message>
    <message>
        <source>Смена ОФД</source>
        <translation>OFD change</translation>
    </message>
    <message>
        <source>Смена реквизитов пользователя</source>
        <translation>Change of user requisites</translation>
    </message>
    <message>
        <source>Смена настроек ККТ</source>
        <translation>Change of register settings</translation>
    </message>
    <message>
        <source>Место установки автомата</source>
        <translation>Place of settlement</translation>
    </message>
    <message>
        <source>Адрес установки автомата</source>
        <translation>Address of settlement</translation>
    </message>
    <message>
        <source>Перевод ККТ в режим доступа к ФН</source>
        <translation>Switching the register to FN access mode</translation>
    </message>
    <message>
        <source>Ожидание состояния ККТ</source>
        <translation>Waiting for the register state</translation>
    </message>
    <message>
        <source>Запрос номера ФД для последней регистрации</source>
        <translation>Querying the fiscal document number of the last registration</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Заводской номер должен состоять из 8 цифр</source>
        <translation>The factory number must have 8 digits</translation>
    </message>
    <message>
        <source>Перевод ККТ в режим установки заводского номера</source>
        <translation>Switching the register to factory number mode</translation>
    </message>
    <message>
        <source>Подтверждение</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Будет выполнена активация ККТ. Настоятельно рекомендуем перед выполнением данной операции сделать предварительную печать отчета о регистрации для проверки введенных регистрационных данных. Продолжить?</source>
        <translation>The register will be activated. We strongly recommend printing a preview of the registration report first to check the registration data entered. Continue?</translation>
    </message>
    <message>
        <source>Нет соединения с ККТ</source>
        <translation>No connection with the register</translation>
    </message>
    <message>
        <source>Реквизиты последней регистрации не прочитаны: %1. Заполните их или обновите данные</source>
        <translation>The requisites of the last registration were not read: %1. Fill them in or refresh the data</translation>
    </message>
    <message>
        <source>Вы еще не открывали вкладку &apos;Признак агента&apos;. Проверьте что тип агента выбран правильно</source>
        <translation>You have not opened the &apos;Agent kind&apos; tab yet. Check that the agent kind is chosen correctly</translation>
    </message>
    <message>
        <source>Вы еще не открывали вкладку &apos;Система налогооблажения&apos;. Проверьте что она выбрана правильно</source>
        <translation>You have not opened the &apos;Tax system&apos; tab yet. Check that it is chosen correctly</translation>
    </message>
    <message>
        <source>Отправка реквизитов</source>
        <translation>Sending requisites</translation>
    </message>
    <message>
        <source>Отправка реквизитов регистрации. Попытка %1</source>
        <translation>Sending registration requisites. Attempt %1</translation>
    </message>
    <message>
        <source>%1 (%2): %3</source>
        <translation>%1 (%2): %3</translation>
    </message>
    <message>
        <source>ККТ не приняла реквизиты: %1</source>
        <translation>The register did not accept the requisites: %1</translation>
    </message>
    <message>
        <source>Внмиание</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Не удалось отправить реквизиты: %1. Повторить попытку регистрации?</source>
        <translation>Could not send the requisites: %1. Try the registration again?</translation>
    </message>
    <message>
        <source>Выполняется регистрация ККТ...</source>
        <translation>Registering the register...</translation>
    </message>
    <message>
        <source>Чтение данных последней регистрации</source>
        <translation>Reading the last registration data</translation>
    </message>
    <message>
        <source>Установка заводского номера выполнена</source>
        <translation>Factory number set</translation>
    </message>
    <message>
        <source>Инфо</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Предварительная печать выполнена</source>
        <translation>Preview printed</translation>
    </message>
    <message>
        <source>Регистрация ККТ выполнена</source>
        <translation>Register registered</translation>
    </message>
    <message>
        <source>Ошибка перевода ККТ в режим установки заводского номера</source>
        <translation>Error switching the register to factory number mode</translation>
    </message>
    <message>
        <source>При установке заводского номера произошла ошибка: %1</source>
        <translation>An error occurred while setting the factory number: %1</translation>
    </message>
    <message>
        <source>При регистрации ККТ произошла ошибка. %1</source>
        <translation>An error occurred while registering the register. %1</translation>
    </message>
    <message>
        <source>Не удалось прочитать реквизиты последней регистрации: %1</source>
        <translation>Could not read the requisites of the last registration: %1</translation>
    </message>
    <message>
        <source>Причины изменения сведений</source>
        <translation>Reasons for the change</translation>
    </message>
    <message>
        <source>Отметьте, что изменилось (передается при перерегистрации по причинам «Смена ОФД», «Смена реквизитов пользователя» и «Смена настроек ККТ»)</source>
        <translation>Tick what changed (sent with the re-registration reasons &quot;OFD change&quot;, &quot;Change of user requisites&quot; and &quot;Change of register settings&quot;)</translation>
    </message>
    <message>
        <source>Не агент: ни один признак не отмечен, признак агента не передается</source>
        <translation>No agent: no kind is ticked, no agent kinds are sent</translation>
    </message>
    <message>
        <source>Агент: передаются отмеченные признаки</source>
        <translation>Agent: the ticked kinds are sent</translation>
    </message>
</context>
<context>
    <name>ReportModeWidget</name>
    <message>
        <source>Обмен с ОФД</source>
        <translation>OFD exchange</translation>
    </message>
    <message>
        <source>ФД без квитанции ОФД:</source>
        <translation>Fiscal documents without an OFD receipt:</translation>
    </message>
    <message>
        <source>Самый старый из них:</source>
        <translation>The oldest of them:</translation>
    </message>
    <message>
        <source>Статистика по кассе</source>
        <translation>Cash statistics</translation>
    </message>
    <message>
        <source>Отчет об
открытии смены</source>
        <translation>Shift o&amp;pening
report</translation>
    </message>
    <message>
        <source>Отчет о
закрытии смены</source>
        <translation>Shift closing
&amp;report</translation>
    </message>
    <message>
        <source>Отчет о текущем
состоянии расчетов</source>
        <translation>Current se&amp;ttlement
status report</translation>
    </message>
    <message>
        <source>Статистика по
кассе за смену(полная)</source>
        <translation>&amp;Shift cash
statistics (full)</translation>
    </message>
    <message>
        <source>Статистика по
кассе за смену(краткая)</source>
        <translation>Shift cash
statistics (s&amp;hort)</translation>
    </message>
    <message>
        <source>Общее
гашение</source>
        <translation>&amp;General
clearing</translation>
    </message>
    <message>
        <source>Отчеты по ФН</source>
        <translation>FN reports</translation>
    </message>
    <message>
        <source>Отчет о регистрации</source>
        <translation>Re&amp;gistration report</translation>
    </message>
    <message>
        <source>Отчет о количестве ФД
без квитанции</source>
        <translation>Report on fiscal documents
&amp;without an OFD receipt</translation>
    </message>
    <message>
        <source>Закрытие архива
ФН</source>
        <translation>Close FN
archive</translation>
    </message>
    <message>
        <source>Номер отчета о регистрации</source>
        <translation>Registration report number</translation>
    </message>
    <message>
        <source>Отчет о регистрации
по номеру</source>
        <translation>Registration report
by &amp;number</translation>
    </message>
    <message>
        <source>Номер ФД</source>
        <translation>Fiscal document number</translation>
    </message>
    <message>
        <source>Печатать ФД
по номеру</source>
        <translation>Print fiscal &amp;document
by number</translation>
    </message>
    <message>
        <source>Печать ФД в TLV
формате</source>
        <translation>Print fiscal document
in &amp;TLV format</translation>
    </message>
    <message>
        <source>Номер документа</source>
        <translation>Document number</translation>
    </message>
    <message>
        <source>Печать квитанции о получении
ФД в ОФД по номеру</source>
        <translation>Print the OFD &amp;receipt for
a fiscal document by number</translation>
    </message>
    <message>
        <source>Параметр</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>Отчет о параметре
фискализации</source>
        <translation>Fiscalisation &amp;parameter
report</translation>
    </message>
    <message>
        <source>Номер отчета</source>
        <translation>Report number</translation>
    </message>
    <message>
        <source>Отчет о параметре
фискализации по номеру</source>
        <translation>Fiscalisation parameter
report &amp;by number</translation>
    </message>
    <message>
        <source>Регистрационный номер ККТ</source>
        <translation>Register registration number</translation>
    </message>
    <message>
        <source>Наименование пользователя</source>
        <translation>User name</translation>
    </message>
    <message>
        <source>ИНН пользователя</source>
        <translation>User INN</translation>
    </message>
    <message>
        <source>Номер автомата</source>
        <translation>Automat number</translation>
    </message>
    <message>
        <source>Адрес установки</source>
        <translation>Installation address</translation>
    </message>
    <message>
        <source>Место установки</source>
        <translation>Installation place</translation>
    </message>
    <message>
        <source>ИНН ОФД</source>
        <translation>OFD INN</translation>
    </message>
    <message>
        <source>Наименование ОФД</source>
        <translation>OFD name</translation>
    </message>
    <message>
        <source>Признак агента</source>
        <translation>Agent kind</translation>
    </message>
    <message>
        <source>Система налогообложения</source>
        <translation>Tax system</translation>
    </message>
    <message>
        <source>Автономный режим</source>
        <translation>Autonomous mode</translation>
    </message>
    <message>
        <source>Признак услуги</source>
        <translation>Services</translation>
    </message>
    <message>
        <source>Шифрование</source>
        <translation>Encryption</translation>
    </message>
    <message>
        <source>Внмиание!</source>
        <translation>Attention!</translation>
    </message>
    <message>
        <source>Перевод ККТ в режим доступа к ФН</source>
        <translation>Switching the register to FN access mode</translation>
    </message>
    <message>
        <source>Открытие смены</source>
        <translation>Shift opening</translation>
    </message>
    <message>
        <source>Введите комментарий для отчета об открытии смены</source>
        <translation>Enter a comment for the shift opening report</translation>
    </message>
    <message>
        <source>Перевод ККТ в режим регистрации</source>
        <translation>Switching the register to registration mode</translation>
    </message>
    <message>
        <source>Перевод ККТ в режим снятия Z отчета</source>
        <translation>Switching the register to Z report mode</translation>
    </message>
    <message>
        <source>Подтверждение</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Внимание! Необнуляемые регистры в ККТ и наличночть будут обнулены. Вы действительно хотите продолжить?</source>
        <translation>Attention! The register&apos;s non-resettable registers and cash will be reset. Do you really want to continue?</translation>
    </message>
    <message>
        <source>Перевод ККТ в режим</source>
        <translation>Switching the register to mode</translation>
    </message>
    <message>
        <source>Перевод ККТ в режим снятия отчета</source>
        <translation>Switching the register to report mode</translation>
    </message>
    <message>
        <source>Перевод ККТ в режим снятия статистики</source>
        <translation>Switching the register to statistics mode</translation>
    </message>
    <message>
        <source>Внимание!!!</source>
        <translation>Attention!!!</translation>
    </message>
    <message>
        <source>Вы действительно хотите выполнить закрытие архива ФН?</source>
        <translation>Do you really want to close the FN archive?</translation>
    </message>
    <message>
        <source>Запрос обмена с ОФД</source>
        <translation>Querying the OFD exchange</translation>
    </message>
    <message>
        <source>ККТ не сообщила состояние обмена с ОФД</source>
        <translation>The register did not report the OFD exchange state</translation>
    </message>
    <message>
        <source>Смена успешно открыта</source>
        <translation>Shift opened successfully</translation>
    </message>
    <message>
        <source>Смена успешно закрыта</source>
        <translation>Shift closed successfully</translation>
    </message>
    <message>
        <source>Общее гашение выполнено</source>
        <translation>General clearing done</translation>
    </message>
    <message>
        <source>Формирование отчета выполнено</source>
        <translation>Report created</translation>
    </message>
    <message>
        <source>Формирование статистики выполнено</source>
        <translation>Statistics created</translation>
    </message>
    <message>
        <source>Фрхив ФН успешно закрыт</source>
        <translation>FN archive closed successfully</translation>
    </message>
    <message>
        <source>Отчет построен</source>
        <translation>Report built</translation>
    </message>
    <message>
        <source>Инфо</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Внмиание</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Ошибка перевода ККТ в режимя снятия Z отчета</source>
        <translation>Error switching the register to Z report mode</translation>
    </message>
    <message>
        <source>Ошибка перевода ККТ в режим: %1</source>
        <translation>Error switching the register to the mode: %1</translation>
    </message>
    <message>
        <source>нет данных</source>
        <translation>no data</translation>
    </message>
    <message>
        <source>все документы переданы в ОФД</source>
        <translation>all documents have been sent to the OFD</translation>
    </message>
    <message>
        <source>ФД № %1 от %2</source>
        <translation>Fiscal document No. %1 of %2</translation>
    </message>
    <message>
        <source> — более %1 дней, ККТ скоро будет заблокирована</source>
        <translation> — more than %1 days, the register will soon be locked</translation>
    </message>
    <message>
        <source>Комментарий</source>
        <translation>Comment</translation>
    </message>
</context>
<context>
    <name>SectionsEditorWidget</name>
    <message>
        <source>No sections loaded from KKT. Press refresh</source>
        <translation>No sections loaded from the register. Press Refresh</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Fiscal number</source>
        <translation>Tax number</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>&amp;Apply</translation>
    </message>
    <message>
        <source>You have not saved %1 sections. All changes to be lost. Continue?</source>
        <translation>%1 edited sections are not saved. All changes will be lost. Continue?</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Load sections from KKT...</source>
        <translation>Loading sections from the register...</translation>
    </message>
    <message>
        <source>Sending sections to KKT</source>
        <translation>Sending sections to the register</translation>
    </message>
    <message>
        <source>No changed sections for sending to KKT</source>
        <translation>No changed sections to send to the register</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source> - edited and not sent to KKT sections: %1</source>
        <translation> - sections edited and not sent to the register: %1</translation>
    </message>
    <message>
        <source>При сохранении отделов произошла ошибка</source>
        <translation>An error occurred while saving the sections</translation>
    </message>
    <message>
        <source>наименование</source>
        <translation>name</translation>
    </message>
    <message>
        <source>фискальный номер</source>
        <translation>tax number</translation>
    </message>
    <message>
        <source>Section name can&apos;t be empty</source>
        <translation>Section name can&apos;t be empty</translation>
    </message>
    <message>
        <source>Section with name &apos;%1&apos; already exists</source>
        <translation>Section with name &apos;%1&apos; already exists</translation>
    </message>
</context>
<context>
    <name>ServiceEthernetSettingsWidget</name>
    <message>
        <source>Интерфейс</source>
        <translation>Interface</translation>
    </message>
    <message>
        <source>Порт</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Тип адреса</source>
        <translation>Address type</translation>
    </message>
    <message>
        <source>Динамический</source>
        <translation>Dynamic</translation>
    </message>
    <message>
        <source>Статический</source>
        <translation>Static</translation>
    </message>
    <message>
        <source>Сохранение настроек...</source>
        <translation>Saving the settings...</translation>
    </message>
    <message>
        <source>Чтение настроек сети</source>
        <translation>Reading the network settings</translation>
    </message>
    <message>
        <source> (попытка %1)</source>
        <translation> (attempt %1)</translation>
    </message>
    <message>
        <source>Перевод ККТ в режим программирования</source>
        <translation>Switching the register to programming mode</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Настройки сети еще не прочитаны из ККТ. Нажмите «Обновить» и повторите запись</source>
        <translation>The network settings have not been read from the register yet. Press “Refresh” and write again</translation>
    </message>
    <message>
        <source>Настройки записаны, но ККТ не вернулась в режим выбора, и они еще не применены</source>
        <translation>The settings were written, but the register did not return to selection mode and has not applied them yet</translation>
    </message>
    <message>
        <source>Инфо</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Настройки сохранены</source>
        <translation>Settings saved</translation>
    </message>
    <message>
        <source>Не удалось перевести ККТ в режим программирования</source>
        <translation>Could not switch the register to programming mode</translation>
    </message>
    <message>
        <source>При чтении настроек произошла ошибка. Не удалось прочитать следующие колонки: %1</source>
        <translation>An error occurred while reading the settings. Could not read these columns: %1</translation>
    </message>
    <message>
        <source>При сохранении настроек произошла ошибка. Не удалось сохранить следующие колонки: %1</source>
        <translation>An error occurred while saving the settings. Could not save these columns: %1</translation>
    </message>
    <message>
        <source>Применение настроек</source>
        <translation>Applying the settings</translation>
    </message>
    <message>
        <source>Запись таблицы отменена. Буффер остановлен</source>
        <translation>Table writing cancelled. Buffer stopped</translation>
    </message>
    <message>
        <source>Чтение таблицы отменено. Буффер остановлен</source>
        <translation>Table reading cancelled. Buffer stopped</translation>
    </message>
    <message>
        <source>MAC адрес</source>
        <translation>MAC address</translation>
    </message>
    <message>
        <source>Чтение записанных настроек</source>
        <translation>Reading the written settings</translation>
    </message>
    <message>
        <source>Настройки записаны, но прочитать их снова не удалось (колонки: %1), и они не применены. Проверьте их кнопкой «Обновить»</source>
        <translation>The settings were written, but could not be read again (columns: %1), and they were not applied. Check them with “Refresh”</translation>
    </message>
    <message>
        <source>ККТ хранит не то, что записано: %1. На странице - значения, прочитанные из ККТ; настройки не применены</source>
        <translation>The register holds other values than were written: %1. The page shows the values read from the register; the settings were not applied</translation>
    </message>
    <message>
        <source>не прочитан</source>
        <translation>not read</translation>
    </message>
</context>
<context>
    <name>ServiceFrStateWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Запросить состояние</source>
        <translation>Query state</translation>
    </message>
    <message>
        <source>Очистить буфер</source>
        <translation>Clear buffer</translation>
    </message>
    <message>
        <source>Переключить в режим выбора</source>
        <translation>Switch to selection mode</translation>
    </message>
    <message>
        <source>GetStateOnly</source>
        <translation>Get state only</translation>
    </message>
    <message>
        <source>да</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>no</translation>
    </message>
    <message>
        <source>Перевод ККТ в режим доступа ФН</source>
        <translation>Switching the register to FN access mode</translation>
    </message>
    <message>
        <source>серийная</source>
        <translation>serial</translation>
    </message>
    <message>
        <source>отладочная</source>
        <translation>debug</translation>
    </message>
    <message>
        <source>Внмиание!</source>
        <translation>Attention!</translation>
    </message>
    <message>
        <source>Запрос состояния ККТ</source>
        <translation>Querying the register state</translation>
    </message>
    <message>
        <source>Параметр</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>Значение</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Наименование устройства</source>
        <translation>Device name</translation>
    </message>
    <message>
        <source>Протокол/Тип/Модель</source>
        <translation>Protocol/Type/Model</translation>
    </message>
    <message>
        <source>Версия ПО</source>
        <translation>Software version</translation>
    </message>
    <message>
        <source>Дата-время</source>
        <translation>Date-time</translation>
    </message>
    <message>
        <source>Заводской номер</source>
        <translation>Factory number</translation>
    </message>
    <message>
        <source>Режим</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Подрежим</source>
        <translation>Submode</translation>
    </message>
    <message>
        <source>ККТ фискализирована</source>
        <translation>Register fiscalised</translation>
    </message>
    <message>
        <source>Смена открыта</source>
        <translation>Shift open</translation>
    </message>
    <message>
        <source>Датчик ЧЛ</source>
        <translation>Paper sensor</translation>
    </message>
    <message>
        <source>есть бумага</source>
        <translation>paper present</translation>
    </message>
    <message>
        <source>нет бумаги</source>
        <translation>no paper</translation>
    </message>
    <message>
        <source>Датчик крышки</source>
        <translation>Cover sensor</translation>
    </message>
    <message>
        <source>крышка открыта</source>
        <translation>cover open</translation>
    </message>
    <message>
        <source>крышка закрыта</source>
        <translation>cover closed</translation>
    </message>
    <message>
        <source>ФН</source>
        <translation>FN</translation>
    </message>
    <message>
        <source>активизирован</source>
        <translation>activated</translation>
    </message>
    <message>
        <source>не активизирован</source>
        <translation>not activated</translation>
    </message>
    <message>
        <source>Батарейка</source>
        <translation>Battery</translation>
    </message>
    <message>
        <source>установлена</source>
        <translation>installed</translation>
    </message>
    <message>
        <source>Состояние ФН</source>
        <translation>FN state</translation>
    </message>
    <message>
        <source>Текущий документ</source>
        <translation>Current document</translation>
    </message>
    <message>
        <source>Данные документы</source>
        <translation>Document data</translation>
    </message>
    <message>
        <source>Предупреждения</source>
        <translation>Warnings</translation>
    </message>
    <message>
        <source>Номер ФН</source>
        <translation>FN number</translation>
    </message>
    <message>
        <source>Дата документа</source>
        <translation>Document date</translation>
    </message>
    <message>
        <source>Номер документа</source>
        <translation>Document number</translation>
    </message>
    <message>
        <source>Срок действия ФН</source>
        <translation>FN validity</translation>
    </message>
    <message>
        <source>Осталось регистраций</source>
        <translation>Registrations left</translation>
    </message>
    <message>
        <source>Сделано регистраций</source>
        <translation>Registrations done</translation>
    </message>
    <message>
        <source>Версия ФН</source>
        <translation>FN version</translation>
    </message>
    <message>
        <source>Тип ПО</source>
        <translation>Software type</translation>
    </message>
    <message>
        <source>IP кассы</source>
        <translation>Register IP</translation>
    </message>
    <message>
        <source>не прочитано</source>
        <translation>not read</translation>
    </message>
</context>
<context>
    <name>ServiceModeCommonWidget</name>
    <message>
        <source>Software version</source>
        <translation>Software version</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Fr not connected</source>
        <translation>The register is not connected</translation>
    </message>
    <message>
        <source>Version get error: %1</source>
        <translation>Could not read the version: %1</translation>
    </message>
</context>
<context>
    <name>Servicemodemsettingswidget</name>
    <message>
        <source>Точка доступа</source>
        <translation>Access point</translation>
    </message>
    <message>
        <source>Например: internet</source>
        <translation>For example: internet</translation>
    </message>
    <message>
        <source>Пользователь</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Пароль</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Порт</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Провайдер</source>
        <translation>Provider</translation>
    </message>
    <message>
        <source>Например: mts</source>
        <translation>For example: mts</translation>
    </message>
    <message>
        <source>Номер дозвона</source>
        <translation>Dial-up number</translation>
    </message>
    <message>
        <source>Пин-код</source>
        <translation>PIN code</translation>
    </message>
    <message>
        <source>Использовать соединение как системное</source>
        <translation>Use the connection as the system one</translation>
    </message>
    <message>
        <source>Сохранение настроек модема...</source>
        <translation>Saving the modem settings...</translation>
    </message>
    <message>
        <source>Чтение настроек модема</source>
        <translation>Reading the modem settings</translation>
    </message>
    <message>
        <source> (попытка %1)</source>
        <translation> (attempt %1)</translation>
    </message>
    <message>
        <source>Перевод ККТ в режим программирования</source>
        <translation>Switching the register to programming mode</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Настройки модема еще не прочитаны из ККТ. Нажмите «Обновить» и повторите запись</source>
        <translation>The modem settings have not been read from the register yet. Press “Refresh” and write again</translation>
    </message>
    <message>
        <source>Не удалось перевести ККТ в режим программирования</source>
        <translation>Could not switch the register to programming mode</translation>
    </message>
    <message>
        <source>При чтении настроек произошла ошибка. Не удалось прочитать следующие ряды: %1</source>
        <translation>An error occurred while reading the settings. Could not read these rows: %1</translation>
    </message>
    <message>
        <source>При сохранении настроек произошла ошибка. Не удалось сохранить следующие ряды:</source>
        <translation>An error occurred while saving the settings. Could not save these rows:</translation>
    </message>
    <message>
        <source>Инфо</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Настройки сохранены</source>
        <translation>Settings saved</translation>
    </message>
    <message>
        <source>Запись таблицы отменена. Буффер остановлен</source>
        <translation>Table writing cancelled. Buffer stopped</translation>
    </message>
    <message>
        <source>Чтение таблицы отменено. Буффер остановлен</source>
        <translation>Table reading cancelled. Buffer stopped</translation>
    </message>
    <message>
        <source>Чтение записанных настроек</source>
        <translation>Reading the written settings</translation>
    </message>
    <message>
        <source>Настройки записаны, но прочитать их снова не удалось (ряды: %1). Проверьте их кнопкой «Обновить»</source>
        <translation>The settings were written, but could not be read again (rows: %1). Check them with “Refresh”</translation>
    </message>
    <message>
        <source>ККТ хранит не то, что записано: %1. На странице - значения, прочитанные из ККТ</source>
        <translation>The register holds other values than were written: %1. The page shows the values read from the register</translation>
    </message>
</context>
<context>
    <name>SettingsExchange</name>
    <message>
        <source>недопустимое имя порта</source>
        <translation>port name not allowed</translation>
    </message>
    <message>
        <source>скорость вне допустимого диапазона</source>
        <translation>baud rate out of the allowed range</translation>
    </message>
    <message>
        <source>число бит данных вне диапазона 5..8</source>
        <translation>data bits outside 5..8</translation>
    </message>
    <message>
        <source>число стоп-бит должно быть 1, 2 или 3</source>
        <translation>stop bits must be 1, 2 or 3</translation>
    </message>
    <message>
        <source>неизвестная чётность</source>
        <translation>unknown parity</translation>
    </message>
    <message>
        <source>неизвестное управление потоком</source>
        <translation>unknown flow control</translation>
    </message>
    <message>
        <source>недопустимый адрес</source>
        <translation>address not allowed</translation>
    </message>
    <message>
        <source>порт вне диапазона 0..65535</source>
        <translation>port outside 0..65535</translation>
    </message>
    <message>
        <source>пароль на соединение не импортируется</source>
        <translation>the connection password is not imported</translation>
    </message>
    <message>
        <source>неизвестный ключ</source>
        <translation>unknown key</translation>
    </message>
    <message>
        <source>недопустимое имя языка</source>
        <translation>language name not allowed</translation>
    </message>
    <message>
        <source>значение вне диапазона 0..255</source>
        <translation>value outside 0..255</translation>
    </message>
    <message>
        <source>элемент списка товаров не является объектом</source>
        <translation>a product list item is not an object</translation>
    </message>
    <message>
        <source>записи истории реквизитов должны иметь номер и текст</source>
        <translation>requisite history records must have a number and a text</translation>
    </message>
    <message>
        <source>неизвестная группа</source>
        <translation>unknown group</translation>
    </message>
    <message>
        <source>это не JSON (%1)</source>
        <translation>this is not JSON (%1)</translation>
    </message>
    <message>
        <source>документ должен быть списком записей</source>
        <translation>the document must be a list of records</translation>
    </message>
    <message>
        <source>слишком много записей</source>
        <translation>too many records</translation>
    </message>
    <message>
        <source>каждая запись должна содержать group, key и value</source>
        <translation>every record must hold group, key and value</translation>
    </message>
    <message>
        <source>неверный тип значения</source>
        <translation>wrong value type</translation>
    </message>
    <message>
        <source>файл не открывается (%1)</source>
        <translation>the file does not open (%1)</translation>
    </message>
    <message>
        <source>файл слишком велик</source>
        <translation>the file is too large</translation>
    </message>
    <message>
        <source>Файл не является файлом настроек: %1. Настройки не изменены.</source>
        <translation>The file is not a settings file: %1. The settings were not changed.</translation>
    </message>
    <message>
        <source>Применено: %1</source>
        <translation>Applied: %1</translation>
    </message>
    <message>
        <source>ничего</source>
        <translation>nothing</translation>
    </message>
    <message>
        <source>Отклонено:</source>
        <translation>Rejected:</translation>
    </message>
</context>
<context>
    <name>StaticAddressSettingsWidget</name>
    <message>
        <source>Static address settings</source>
        <translation>Static address settings</translation>
    </message>
    <message>
        <source>IP адрес</source>
        <translation>IP address</translation>
    </message>
    <message>
        <source>не настроено</source>
        <translation>not set</translation>
    </message>
    <message>
        <source>Маска</source>
        <translation>Mask</translation>
    </message>
    <message>
        <source>Шлюз</source>
        <translation>Gateway</translation>
    </message>
    <message>
        <source>MAC адрес</source>
        <translation>MAC address</translation>
    </message>
</context>
<context>
    <name>SupportBundle</name>
    <message>
        <source>Программа</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>Сборка</source>
        <translation>Build</translation>
    </message>
    <message>
        <source>Система</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Ядро</source>
        <translation>Kernel</translation>
    </message>
    <message>
        <source>Версии ККТ неизвестны: состояние ККТ в этом сеансе не читалось</source>
        <translation>Register versions unknown: the register&apos;s state was not read in this session</translation>
    </message>
    <message>
        <source>Состояние ККТ в этом сеансе не читалось</source>
        <translation>The register&apos;s state was not read in this session</translation>
    </message>
    <message>
        <source>Прочитано из ККТ: %1</source>
        <translation>Read from the register: %1</translation>
    </message>
    <message>
        <source>Чтение состояния ККТ не завершилось: значения неполные</source>
        <translation>Reading the register&apos;s state did not finish: the values are incomplete</translation>
    </message>
</context>
<context>
    <name>TableEditorWidget</name>
    <message>
        <source>поле %1</source>
        <translation>field %1</translation>
    </message>
    <message>
        <source>строка %1, %2</source>
        <translation>row %1, %2</translation>
    </message>
    <message>
        <source>%1: нет ответа</source>
        <translation>%1: no answer</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>При чтении таблицы произошла ошибка. Не удалось прочитать %1 ячеек</source>
        <translation>An error occurred while reading the table. Could not read %1 cells</translation>
    </message>
    <message>
        <source>Чтение таблицы отменено. Буффер остановлен</source>
        <translation>Table reading cancelled. Buffer stopped</translation>
    </message>
    <message>
        <source>Запись таблицы отменена. Буффер остановлен</source>
        <translation>Table writing cancelled. Buffer stopped</translation>
    </message>
    <message>
        <source>%1 (попытка %2 из %3)</source>
        <translation>%1 (attempt %2 of %3)</translation>
    </message>
</context>
<context>
    <name>TessaroCli</name>
    <message>
        <source>сумма &quot;%1&quot;: нужна десятичная сумма с не более чем двумя знаками после точки</source>
        <translation>sum &quot;%1&quot;: a decimal sum with at most two digits after the point is needed</translation>
    </message>
    <message>
        <source>сумма должна быть больше 0</source>
        <translation>the sum must be more than 0</translation>
    </message>
    <message>
        <source>ожидается [--text ТЕКСТ]</source>
        <translation>expected [--text TEXT]</translation>
    </message>
    <message>
        <source>открытие смены</source>
        <translation>shift opening</translation>
    </message>
    <message>
        <source>Смена успешно открыта</source>
        <translation>Shift opened successfully</translation>
    </message>
    <message>
        <source>закрытие смены</source>
        <translation>shift closing</translation>
    </message>
    <message>
        <source>Смена успешно закрыта</source>
        <translation>Shift closed successfully</translation>
    </message>
    <message>
        <source>ожидается одна сумма</source>
        <translation>one sum expected</translation>
    </message>
    <message>
        <source>внесение</source>
        <translation>cash in</translation>
    </message>
    <message>
        <source>выплата</source>
        <translation>cash out</translation>
    </message>
    <message>
        <source>Внесение выполнено</source>
        <translation>Cash in done</translation>
    </message>
    <message>
        <source>Выплата выполнена</source>
        <translation>Cash out done</translation>
    </message>
    <message>
        <source>запрос наличных</source>
        <translation>cash query</translation>
    </message>
    <message>
        <source>запрос суммы за смену</source>
        <translation>shift totals query</translation>
    </message>
    <message>
        <source>ККТ вернула нечитаемые суммы</source>
        <translation>the register returned unreadable sums</translation>
    </message>
    <message>
        <source>Наличных в кассе: %1
Сумма за смену(продажа): %2
Сумма за смену(покупка): %3</source>
        <translation>Cash in the drawer: %1
Shift total (sales): %2
Shift total (purchases): %3</translation>
    </message>
    <message>
        <source>печать последнего чека</source>
        <translation>printing the last receipt</translation>
    </message>
    <message>
        <source>Последний чек был успешно напечатан</source>
        <translation>The last receipt was printed successfully</translation>
    </message>
    <message>
        <source>ожидается файл чека (JSON)</source>
        <translation>a receipt file (JSON) is expected</translation>
    </message>
    <message>
        <source>Чек успешно закрыт</source>
        <translation>Receipt closed successfully</translation>
    </message>
    <message>
        <source> (чек отменен)</source>
        <translation> (receipt cancelled)</translation>
    </message>
    <message>
        <source>[--text ТЕКСТ]</source>
        <translation>[--text TEXT]</translation>
    </message>
    <message>
        <source>Открытие смены</source>
        <translation>Shift opening</translation>
    </message>
    <message>
        <source>Открывает смену в режиме регистрации; ТЕКСТ попадает в отчет об открытии смены.</source>
        <translation>Opens a shift in registration mode; TEXT goes into the shift opening report.</translation>
    </message>
    <message>
        <source>Закрытие смены (Z-отчет)</source>
        <translation>Shift closing (Z report)</translation>
    </message>
    <message>
        <source>Закрывает смену в режиме снятия Z-отчета.</source>
        <translation>Closes the shift in Z report mode.</translation>
    </message>
    <message>
        <source>СУММА</source>
        <translation>SUM</translation>
    </message>
    <message>
        <source>Внесение наличных</source>
        <translation>Cash in</translation>
    </message>
    <message>
        <source>Вносит СУММУ (например 500 или 12.50) в кассу.</source>
        <translation>Puts SUM (for example 500 or 12.50) into the drawer.</translation>
    </message>
    <message>
        <source>Выплата наличных</source>
        <translation>Cash out</translation>
    </message>
    <message>
        <source>Выплачивает СУММУ (например 500 или 12.50) из кассы.</source>
        <translation>Takes SUM (for example 500 or 12.50) out of the drawer.</translation>
    </message>
    <message>
        <source>Наличные в кассе и суммы за смену</source>
        <translation>Cash in the drawer and shift totals</translation>
    </message>
    <message>
        <source>Показывает наличные в кассе и суммы продаж и покупок за смену.</source>
        <translation>Shows the cash in the drawer and the shift&apos;s sales and purchase totals.</translation>
    </message>
    <message>
        <source>Печать последнего чека</source>
        <translation>Print last receipt</translation>
    </message>
    <message>
        <source>Печатает копию последнего чека.</source>
        <translation>Prints a copy of the last receipt.</translation>
    </message>
    <message>
        <source>ФАЙЛ</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>Чек из JSON-файла</source>
        <translation>Receipt from a JSON file</translation>
    </message>
    <message>
        <source>Ряд  Пароль  Имя
</source>
        <translation>Row  Passwd  Name
</translation>
    </message>
    <message>
        <source>Таблица кассиров (пароли скрыты)</source>
        <translation>Cashier table (passwords hidden)</translation>
    </message>
    <message>
        <source>Переводит ККТ в режим программирования (4) и читает таблицу кассиров (таблица 3, ряды 1-17,
поля 1 - пароль и 2 - имя). Пароли не выводятся: вместо заданного пароля - &quot;****&quot;,
вместо нулевого - пустая строка. Ячейки без ответа - код 3 (их список в ключе missing),
отказ ККТ - код 4.

Ключи JSON: cashiers - список объектов row, name, password.</source>
        <translation>Switches the register to programming mode (4) and reads the cashier table (table 3, rows 1-17,
fields 1 - password and 2 - name). Passwords are not shown: &quot;****&quot; stands for a set password,
an empty string for a zero one. Cells without an answer - code 3 (listed in the key missing),
refusal of the register - code 4.

JSON keys: cashiers - a list of objects row, name, password.</translation>
    </message>
    <message>
        <source>лишний аргумент &quot;%1&quot;</source>
        <translation>extra argument &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--hosts: не удалось прочитать %1: %2</source>
        <translation>--hosts: could not read %1: %2</translation>
    </message>
    <message>
        <source>--hosts: строка %1: &quot;%2&quot; не имеет вида АДРЕС:ПОРТ</source>
        <translation>--hosts: line %1: &quot;%2&quot; is not of the form ADDRESS:PORT</translation>
    </message>
    <message>
        <source>--hosts: в %1 нет ни одной ККТ</source>
        <translation>--hosts: %1 lists no register</translation>
    </message>
    <message>
        <source>ККТ</source>
        <translation>Register</translation>
    </message>
    <message>
        <source>Код</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Результат</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>выполнено</source>
        <translation>done</translation>
    </message>
    <message>
        <source>Выполнено на %1 из %2 ККТ
</source>
        <translation>Done on %1 of %2 registers
</translation>
    </message>
    <message>
        <source>%1 не принимает значения</source>
        <translation>%1 takes no value</translation>
    </message>
    <message>
        <source>%1: не задано значение</source>
        <translation>%1: no value given</translation>
    </message>
    <message>
        <source>задайте только одно из --tcp и --serial</source>
        <translation>give only one of --tcp and --serial</translation>
    </message>
    <message>
        <source>--baud: &quot;%1&quot; не является скоростью от 50 до 4000000</source>
        <translation>--baud: &quot;%1&quot; is not a rate from 50 to 4000000</translation>
    </message>
    <message>
        <source>--password: пароль режима - число не длиннее 8 цифр</source>
        <translation>--password: the mode password is a number of at most 8 digits</translation>
    </message>
    <message>
        <source>--timeout: &quot;%1&quot; не является числом секунд от 1 до 86400</source>
        <translation>--timeout: &quot;%1&quot; is not a number of seconds from 1 to 86400</translation>
    </message>
    <message>
        <source>--hosts: не задан файл</source>
        <translation>--hosts: no file given</translation>
    </message>
    <message>
        <source>--parallel: &quot;%1&quot; не является числом от 1 до 1000</source>
        <translation>--parallel: &quot;%1&quot; is not a number from 1 to 1000</translation>
    </message>
    <message>
        <source>--baud действует только вместе с --serial</source>
        <translation>--baud works only together with --serial</translation>
    </message>
    <message>
        <source>--parallel действует только вместе с --hosts</source>
        <translation>--parallel works only together with --hosts</translation>
    </message>
    <message>
        <source>--hosts нельзя сочетать с --tcp или --serial</source>
        <translation>--hosts cannot be combined with --tcp or --serial</translation>
    </message>
    <message>
        <source>%1: пароль режима - число не длиннее 8 цифр</source>
        <translation>%1: the mode password is a number of at most 8 digits</translation>
    </message>
    <message>
        <source>параметры связи с ККТ не настроены: задайте --tcp АДРЕС:ПОРТ или --serial УСТРОЙСТВО</source>
        <translation>the register link is not set up: give --tcp ADDRESS:PORT or --serial DEVICE</translation>
    </message>
    <message>
        <source>ККТ %1 не ответила за %2 с</source>
        <translation>Register %1 did not answer within %2 s</translation>
    </message>
    <message>
        <source>смена режима</source>
        <translation>mode change</translation>
    </message>
    <message>
        <source>Выполнение остановлено: %1</source>
        <translation>Stopped: %1</translation>
    </message>
    <message>
        <source>Чтение таблицы остановлено</source>
        <translation>Table reading stopped</translation>
    </message>
    <message>
        <source>Нет ячеек для чтения</source>
        <translation>No cells to read</translation>
    </message>
    <message>
        <source>ячейка %1</source>
        <translation>cell %1</translation>
    </message>
    <message>
        <source>ККТ не ответила на чтение %1 ячеек: %2</source>
        <translation>The register did not answer reading %1 cells: %2</translation>
    </message>
    <message>
        <source>ККТ %1 не ответила (%2)</source>
        <translation>Register %1 did not answer (%2)</translation>
    </message>
    <message>
        <source>Ошибка: </source>
        <translation>Error: </translation>
    </message>
    <message>
        <source>ККТ отказала (%1): %2</source>
        <translation>The register refused (%1): %2</translation>
    </message>
    <message>
        <source>таблица</source>
        <translation>table</translation>
    </message>
    <message>
        <source>ряд</source>
        <translation>row</translation>
    </message>
    <message>
        <source>поле</source>
        <translation>field</translation>
    </message>
    <message>
        <source>не задано: %1</source>
        <translation>not given: %1</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; не является числом 0-255</source>
        <translation>%1: &quot;%2&quot; is not a number 0-255</translation>
    </message>
    <message>
        <source>--width: число байтов от 1 до %1</source>
        <translation>--width: number of bytes from 1 to %1</translation>
    </message>
    <message>
        <source>неизвестный параметр %1</source>
        <translation>unknown option %1</translation>
    </message>
    <message>
        <source>задайте только одно из --hex, --text, --number</source>
        <translation>give only one of --hex, --text, --number</translation>
    </message>
    <message>
        <source>--width действует только вместе с --number</source>
        <translation>--width works only together with --number</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: нечетное число шестнадцатеричных цифр</source>
        <translation>&quot;%1&quot;: odd number of hexadecimal digits</translation>
    </message>
    <message>
        <source>&quot;%1&quot; не является шестнадцатеричной записью</source>
        <translation>&quot;%1&quot; is not hexadecimal</translation>
    </message>
    <message>
        <source>&quot;%1&quot; не является неотрицательным целым числом</source>
        <translation>&quot;%1&quot; is not a non-negative whole number</translation>
    </message>
    <message>
        <source>неизвестная форма значения</source>
        <translation>unknown value form</translation>
    </message>
    <message>
        <source>не является числом BCD: %1</source>
        <translation>not a BCD number: %1</translation>
    </message>
    <message>
        <source>запрос состояния</source>
        <translation>state query</translation>
    </message>
    <message>
        <source>Ошибка получения состояния ККТ или данные о дате/времени не корректны</source>
        <translation>Error reading the register state, or its date/time is not valid</translation>
    </message>
    <message>
        <source>установка даты</source>
        <translation>setting the date</translation>
    </message>
    <message>
        <source>установка времени</source>
        <translation>setting the time</translation>
    </message>
    <message>
        <source>Дата и время установлены: %1</source>
        <translation>Date and time set: %1</translation>
    </message>
    <message>
        <source>Дата и время ККТ</source>
        <translation>Register date and time</translation>
    </message>
    <message>
        <source>Установка даты и времени ККТ</source>
        <translation>Setting the register date and time</translation>
    </message>
    <message>
        <source>Справка: tessaro-cli help</source>
        <translation>Help: tessaro-cli help</translation>
    </message>
    <message>
        <source>
Команды:
</source>
        <translation>
Commands:
</translation>
    </message>
    <message>
        <source>
Подробнее о команде: tessaro-cli help КОМАНДА
</source>
        <translation>
More about a command: tessaro-cli help COMMAND
</translation>
    </message>
    <message>
        <source>нет команды &quot;%1&quot;</source>
        <translation>no command &quot;%1&quot;</translation>
    </message>
    <message>
        <source>не задана команда</source>
        <translation>no command given</translation>
    </message>
    <message>
        <source>не указан отчет: x, z, fn-close, doc N [--tlv], registration</source>
        <translation>no report given: x, z, fn-close, doc N [--tlv], registration</translation>
    </message>
    <message>
        <source>X-отчет</source>
        <translation>X report</translation>
    </message>
    <message>
        <source>Формирование статистики выполнено</source>
        <translation>Statistics created</translation>
    </message>
    <message>
        <source>закрытие архива ФН</source>
        <translation>closing the FN archive</translation>
    </message>
    <message>
        <source>Архив ФН успешно закрыт</source>
        <translation>FN archive closed successfully</translation>
    </message>
    <message>
        <source>отчет о регистрации</source>
        <translation>registration report</translation>
    </message>
    <message>
        <source>Отчет построен</source>
        <translation>Report built</translation>
    </message>
    <message>
        <source>номер документа - целое число от 1 до %1</source>
        <translation>the document number is a whole number from 1 to %1</translation>
    </message>
    <message>
        <source>печать документа %1</source>
        <translation>printing document %1</translation>
    </message>
    <message>
        <source>неизвестный отчет &quot;%1&quot;</source>
        <translation>unknown report &quot;%1&quot;</translation>
    </message>
    <message>
        <source>запрос состояния ФН</source>
        <translation>FN state query</translation>
    </message>
    <message>
        <source>запрос срока действия ФН</source>
        <translation>FN validity query</translation>
    </message>
    <message>
        <source>запрос обмена с ОФД</source>
        <translation>OFD exchange query</translation>
    </message>
    <message>
        <source>Номер ФН: %1
</source>
        <translation>FN number: %1
</translation>
    </message>
    <message>
        <source>Состояние ФН: %1 (%2)
</source>
        <translation>FN state: %1 (%2)
</translation>
    </message>
    <message>
        <source>Последний документ: %1 от %2
</source>
        <translation>Last document: %1 of %2
</translation>
    </message>
    <message>
        <source>Срок действия ФН: %1
</source>
        <translation>FN validity: %1
</translation>
    </message>
    <message>
        <source>Регистраций сделано/осталось: %1/%2
</source>
        <translation>Registrations done/left: %1/%2
</translation>
    </message>
    <message>
        <source>ФД без квитанции ОФД: %1</source>
        <translation>Fiscal documents without an OFD receipt: %1</translation>
    </message>
    <message>
        <source>ККТ не сообщила состояние обмена с ОФД</source>
        <translation>The register did not report the OFD exchange state</translation>
    </message>
    <message>
        <source>
Самый старый: ФД %1 от %2%3</source>
        <translation>
The oldest: fiscal document %1 of %2%3</translation>
    </message>
    <message>
        <source> (более 30 дней)</source>
        <translation> (more than 30 days)</translation>
    </message>
    <message>
        <source>не указан файл с данными регистрации</source>
        <translation>no registration data file given</translation>
    </message>
    <message>
        <source>реквизит %1 (%2)</source>
        <translation>requisite %1 (%2)</translation>
    </message>
    <message>
        <source>Не удалось отправить реквизиты: %1</source>
        <translation>Could not send the requisites: %1</translation>
    </message>
    <message>
        <source>предварительная печать</source>
        <translation>preview print</translation>
    </message>
    <message>
        <source>регистрация</source>
        <translation>registration</translation>
    </message>
    <message>
        <source>Предварительная печать выполнена</source>
        <translation>Preview printed</translation>
    </message>
    <message>
        <source>Регистрация ККТ выполнена</source>
        <translation>Register registered</translation>
    </message>
    <message>
        <source>номер документа регистрации - целое число от 1 до %1</source>
        <translation>the registration document number is a whole number from 1 to %1</translation>
    </message>
    <message>
        <source>выбор документа регистрации</source>
        <translation>selecting the registration document</translation>
    </message>
    <message>
        <source>Не прочитаны реквизиты: %1</source>
        <translation>Requisites not read: %1</translation>
    </message>
    <message>
        <source>Заводской номер должен состоять из 8 цифр</source>
        <translation>The factory number must have 8 digits</translation>
    </message>
    <message>
        <source>установка заводского номера</source>
        <translation>setting the factory number</translation>
    </message>
    <message>
        <source>Установка заводского номера выполнена</source>
        <translation>Factory number set</translation>
    </message>
    <message>
        <source>Печать отчетов</source>
        <translation>Printing reports</translation>
    </message>
    <message>
        <source>x             X-отчет (полная статистика за смену), режим 2, команда 0x67 1
z             закрытие смены, режим 3, команда 0x5A
fn-close      закрытие архива ФН, режим 6, команда 0xA7
doc N         печать фискального документа N, режим 6, команда 0xAB (с --tlv - 0xB6)
registration  отчет о регистрации, режим 6, команда 0xA8

Отказ ККТ - код 4. Ключ JSON: message.</source>
        <translation>x             X report (full shift statistics), mode 2, command 0x67 1
z             shift closing, mode 3, command 0x5A
fn-close      FN archive closing, mode 6, command 0xA7
doc N         printing fiscal document N, mode 6, command 0xAB (with --tlv 0xB6)
registration  registration report, mode 6, command 0xA8

Refusal of the register - code 4. JSON key: message.</translation>
    </message>
    <message>
        <source>Состояние ФН</source>
        <translation>FN state</translation>
    </message>
    <message>
        <source>ФД без квитанции ОФД</source>
        <translation>Fiscal documents without an OFD receipt</translation>
    </message>
    <message>
        <source>Регистрация и перерегистрация ККТ</source>
        <translation>Registration and re-registration of the register</translation>
    </message>
    <message>
        <source>Реквизиты регистрации</source>
        <translation>Registration requisites</translation>
    </message>
    <message>
        <source>Установка заводского номера</source>
        <translation>Setting the factory number</translation>
    </message>
    <message>
        <source>Устанавливает заводской номер ККТ (ровно 8 цифр, не все нули) в режиме 5 командой 0x61.
Заводской номер устанавливается один раз; неверный номер - код 2, в ККТ ничего не
отправляется. Ключ JSON: factoryNumber.</source>
        <translation>Sets the register&apos;s factory number (exactly 8 digits, not all zeros) in mode 5 with command 0x61.
The factory number is set once; an invalid number - code 2, nothing is sent to the
register. JSON key: factoryNumber.</translation>
    </message>
    <message>
        <source>не указан файл настроек (JSON)</source>
        <translation>no settings file (JSON) given</translation>
    </message>
    <message>
        <source>не удалось открыть %1: %2</source>
        <translation>could not open %1: %2</translation>
    </message>
    <message>
        <source>запись ячейки %1</source>
        <translation>writing cell %1</translation>
    </message>
    <message>
        <source>Настройки сети записаны и применены</source>
        <translation>Network settings written and applied</translation>
    </message>
    <message>
        <source>Настройки ОФД записаны</source>
        <translation>OFD settings written</translation>
    </message>
    <message>
        <source>Соединение с ОФД %1:%2 установлено</source>
        <translation>Connection to the OFD %1:%2 established</translation>
    </message>
    <message>
        <source>Не удалось соединиться с ОФД %1:%2: %3</source>
        <translation>Could not connect to the OFD %1:%2: %3</translation>
    </message>
    <message>
        <source>В ККТ не задан адрес сервера ОФД</source>
        <translation>The OFD server address is not set in the register</translation>
    </message>
    <message>
        <source>непонятный аргумент &quot;%1&quot;</source>
        <translation>argument not understood &quot;%1&quot;</translation>
    </message>
    <message>
        <source>не указан эталонный файл (--reference FILE)</source>
        <translation>no reference file given (--reference FILE)</translation>
    </message>
    <message>
        <source>эталонный файл %1 не читается</source>
        <translation>reference file %1 cannot be read</translation>
    </message>
    <message>
        <source>&quot;%1&quot; - не адрес IPv4 (с необязательным :ПОРТ)</source>
        <translation>&quot;%1&quot; is not an IPv4 address (with an optional :PORT)</translation>
    </message>
    <message>
        <source>Чтение сетевых настроек ККТ</source>
        <translation>Reading the register&apos;s network settings</translation>
    </message>
    <message>
        <source>Запись сетевых настроек ККТ</source>
        <translation>Writing the register&apos;s network settings</translation>
    </message>
    <message>
        <source>Чтение настроек сервера ОФД</source>
        <translation>Reading the OFD server settings</translation>
    </message>
    <message>
        <source>Запись настроек сервера ОФД</source>
        <translation>Writing the OFD server settings</translation>
    </message>
    <message>
        <source>Проверка соединения с сервером ОФД</source>
        <translation>OFD server connection test</translation>
    </message>
    <message>
        <source>Читает из ККТ адрес и порт сервера ОФД и пробует открыть с этого компьютера TCP-соединение
(не дольше 5 с). Выход 0 - соединение установлено, 3 - нет (с причиной).</source>
        <translation>Reads the OFD server&apos;s address and port from the register and tries to open a TCP connection to it
from this computer (for at most 5 s). Exit 0 - connected, 3 - not connected (with the reason).</translation>
    </message>
    <message>
        <source>Сравнение прошивки ККТ с эталоном</source>
        <translation>Comparing the register&apos;s firmware with a reference</translation>
    </message>
    <message>
        <source>Скачивает образ прошивки /frcore с веб-сервера ККТ (адреса - из регистра 0x31 в режиме
программирования, или --address) и сравнивает его с FILE по размеру и MD5.
Выход 0 - идентичны, 5 - различаются (с причиной), 3 - образ не получен.</source>
        <translation>Downloads the firmware image /frcore from the register&apos;s web server (addresses from register 0x31 in
programming mode, or --address) and compares it with FILE by size and MD5.
Exit 0 - identical, 5 - different (with the reason), 3 - no image received.</translation>
    </message>
    <message>
        <source>запрос типа ККТ</source>
        <translation>register type query</translation>
    </message>
    <message>
        <source>запрос версии ПО</source>
        <translation>software version query</translation>
    </message>
    <message>
        <source>да</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>no</translation>
    </message>
    <message>
        <source>Заводской номер: %1
</source>
        <translation>Factory number: %1
</translation>
    </message>
    <message>
        <source>ККТ: %1
</source>
        <translation>Register: %1
</translation>
    </message>
    <message>
        <source>Версия ПО: %1
</source>
        <translation>Software version: %1
</translation>
    </message>
    <message>
        <source>Режим: %1 (%2)
</source>
        <translation>Mode: %1 (%2)
</translation>
    </message>
    <message>
        <source>Подрежим: %1
</source>
        <translation>Submode: %1
</translation>
    </message>
    <message>
        <source>Дата/Время: %1
</source>
        <translation>Date/Time: %1
</translation>
    </message>
    <message>
        <source>ККТ фискализирована: %1
</source>
        <translation>Register fiscalised: %1
</translation>
    </message>
    <message>
        <source>Смена открыта: %1
</source>
        <translation>Shift open: %1
</translation>
    </message>
    <message>
        <source>Состояние ФН: %1 (%2)</source>
        <translation>FN state: %1 (%2)</translation>
    </message>
    <message>
        <source>Состояние ККТ и ФН</source>
        <translation>Register and FN state</translation>
    </message>
    <message>
        <source>--width действует только при записи</source>
        <translation>--width works only when writing</translation>
    </message>
    <message>
        <source>чтение ячейки %1</source>
        <translation>reading cell %1</translation>
    </message>
    <message>
        <source>Чтение ячейки таблицы ККТ</source>
        <translation>Reading a register table cell</translation>
    </message>
    <message>
        <source>Переводит ККТ в режим программирования (4) и читает поле F ряда R таблицы T (0x46).
T, R, F - числа 0-255.
  --hex     значение в шестнадцатеричной записи (по умолчанию)
  --text    значение как текст в кодировке ККТ (CP866), без завершающих нулевых байтов
  --number  значение как упакованное число BCD (null, если байты не BCD)

Ключи JSON: value (в заданной форме), hex (всегда), table, row, field.
Пример: tessaro-cli table get 3 1 2 --text</source>
        <translation>Switches the register to programming mode (4) and reads field F of row R of table T (0x46).
T, R, F - numbers 0-255.
  --hex     the value in hexadecimal (default)
  --text    the value as text in the register&apos;s code page (CP866), without trailing zero bytes
  --number  the value as a packed BCD number (null when the bytes are not BCD)

JSON keys: value (in the form asked for), hex (always), table, row, field.
Example: tessaro-cli table get 3 1 2 --text</translation>
    </message>
    <message>
        <source>не задано значение</source>
        <translation>no value given</translation>
    </message>
    <message>
        <source>Запись ячейки таблицы ККТ</source>
        <translation>Writing a register table cell</translation>
    </message>
    <message>
        <source>чтение часового пояса</source>
        <translation>reading the time zone</translation>
    </message>
    <message>
        <source>не задано смещение от UTC в часах</source>
        <translation>no offset from UTC in hours given</translation>
    </message>
    <message>
        <source>&quot;%1&quot; не является смещением от UTC в часах от %2 до %3</source>
        <translation>&quot;%1&quot; is not an offset from UTC in hours from %2 to %3</translation>
    </message>
    <message>
        <source>установка часового пояса</source>
        <translation>setting the time zone</translation>
    </message>
    <message>
        <source>Часовой пояс установлен: UTC+%1</source>
        <translation>Time zone set: UTC+%1</translation>
    </message>
    <message>
        <source>Часовой пояс ККТ</source>
        <translation>Register time zone</translation>
    </message>
    <message>
        <source>Переводит ККТ в режим программирования (4) и читает смещение часового пояса от UTC (0xD2).

Ключ JSON: offset (часы).</source>
        <translation>Switches the register to programming mode (4) and reads the time zone&apos;s offset from UTC (0xD2).

JSON key: offset (hours).</translation>
    </message>
    <message>
        <source>Установка часового пояса ККТ</source>
        <translation>Setting the register time zone</translation>
    </message>
    <message>
        <source>Дата и время: записано %1, ККТ показывает %2</source>
        <translation>Date and time: written %1, the register shows %2</translation>
    </message>
    <message>
        <source>неверные дату и время</source>
        <translation>an invalid date and time</translation>
    </message>
    <message>
        <source>(не читается)</source>
        <translation>(unreadable)</translation>
    </message>
    <message>
        <source>%1 (не совпадает)</source>
        <translation>%1 (differs)</translation>
    </message>
    <message>
        <source>%1 (записано %2, в ККТ %3)</source>
        <translation>%1 (written %2, register holds %3)</translation>
    </message>
    <message>
        <source>(не прочитано)</source>
        <translation>(not read)</translation>
    </message>
    <message>
        <source>ККТ хранит не то, что записано: %1</source>
        <translation>The register holds other values than were written: %1</translation>
    </message>
    <message>
        <source>Переводит ККТ в режим программирования (4) и читает настройки сети (таблицы 2 и 17).
Ключи JSON: interface (&quot;eth0&quot; или &quot;modem&quot;), port (0-9999), dhcp (true/false), ip, mask, gateway
(адреса IPv4), mac (только чтение), accessPoint, user, password (до 64 символов; пароль не выводится).
Вывод network get --json network set принимает как есть (ключи ok и mac он не записывает).
Вывод без --json - строки &quot;ключ: значение&quot;, это не JSON.</source>
        <translation>Switches the register to programming mode (4) and reads the network settings (tables 2 and 17).
JSON keys: interface (&quot;eth0&quot; or &quot;modem&quot;), port (0-9999), dhcp (true/false), ip, mask, gateway
(IPv4 addresses), mac (read only), accessPoint, user, password (up to 64 characters; the password is not printed).
network set takes the output of network get --json as it is (it does not write the keys ok and mac).
The output without --json is &quot;key: value&quot; lines, not JSON.</translation>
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
        <translation>Writes the keys of the JSON file FILE to the register; the other settings stay as they were.
An invalid value - exit 2, nothing sent. A value other than the register holds that would not take
effect with the interface or address type chosen (ip, mask, gateway with &quot;dhcp&quot;: true; accessPoint,
user, password with &quot;interface&quot;: &quot;eth0&quot;; dhcp and the addresses with &quot;interface&quot;: &quot;modem&quot;) is refused
with the reason - exit 2, nothing written; give dhcp or interface with it.
After writing, the settings are read again and the output is what was read from the register. If the
register holds other values than were written, exit 4 naming the keys, and the register stays in
programming mode. Otherwise the register returns to selection mode (0) and applies the settings.
JSON keys: interface (&quot;eth0&quot; or &quot;modem&quot;), port (0-9999), dhcp (true/false), ip, mask, gateway
(IPv4 addresses), mac (read only), accessPoint, user, password (up to 64 characters; the password is not printed).
The output of network get --json is taken as it is.</translation>
    </message>
    <message>
        <source>Переводит ККТ в режим программирования (4) и читает таблицу 19.
Ключи JSON: address, port (1-65535), channel (0, 2 Ethernet, 3 WiFi, 4 GSM), interval
(100-60000 мс), prefix. Вывод ofd get --json ofd set принимает как есть (ключ ok он
не записывает). Вывод без --json - строки &quot;ключ: значение&quot;, это не JSON.</source>
        <translation>Switches the register to programming mode (4) and reads table 19.
JSON keys: address, port (1-65535), channel (0, 2 Ethernet, 3 WiFi, 4 GSM), interval
(100-60000 ms), prefix. ofd set takes the output of ofd get --json as it is (it does not write
the key ok). The output without --json is &quot;key: value&quot; lines, not JSON.</translation>
    </message>
    <message>
        <source>Записывает в таблицу 19 ключи из файла JSON FILE (как у ofd get); остальные остаются.
Адрес и префикс - до 64 символов. Неверное значение - выход 2, ничего не отправлено.
После записи таблица читается снова, и вывод - прочитанное из ККТ; если ККТ хранит не
то, что записано, - выход 4 с названиями ключей. Вывод ofd get --json принимается как
есть.</source>
        <translation>Writes the keys of the JSON file FILE (as ofd get prints them) to table 19; the others stay.
Address and prefix - up to 64 characters. An invalid value - exit 2, nothing sent.
After writing, the table is read again and the output is what was read from the register; if the
register holds other values than were written, exit 4 naming the keys. The output of ofd get --json
is taken as it is.</translation>
    </message>
    <message>
        <source>Ячейка %1: записано %2, ККТ хранит %3</source>
        <translation>Cell %1: written %2, the register holds %3</translation>
    </message>
    <message>
        <source>Ячейка %1 записана: %2</source>
        <translation>Cell %1 written: %2</translation>
    </message>
    <message>
        <source>Часовой пояс: записано UTC+%1, ККТ хранит UTC+%2</source>
        <translation>Time zone: written UTC+%1, the register holds UTC+%2</translation>
    </message>
    <message>
        <source>Переводит ККТ в режим программирования (4) и устанавливает смещение от UTC в часах (0xD1).
N - от 2 (Калининград) до 12 (Камчатка), как в списке часовых поясов конфигуратора.
Затем пояс читается снова (0xD2): вывод - то, что хранит ККТ; если там другое смещение, -
выход 4, записанное - в ключе written.

Ключ JSON: offset (прочитанное после записи).
Пример: tessaro-cli timezone set 3</source>
        <translation>Switches the register to programming mode (4) and sets the offset from UTC in hours (0xD1).
N - from 2 (Kaliningrad) to 12 (Kamchatka), as in the configurator&apos;s list of time zones.
Then the time zone is read again (0xD2): the output is what the register holds; if it holds another
offset, exit 4, with the value written in the key written.

JSON key: offset (read after writing).
Example: tessaro-cli timezone set 3</translation>
    </message>
    <message>
        <source>
Отмена чека не удалась: %1</source>
        <translation>
The receipt cancellation failed: %1</translation>
    </message>
    <message>
        <source>
Чек остается открытым в ККТ: устраните причину, затем отмените его командой &quot;receipt cancel&quot;.</source>
        <translation>
The receipt stays open in the register: remove the cause, then cancel it with &quot;receipt cancel&quot;.</translation>
    </message>
    <message>
        <source>
Открыт ли еще чек, неизвестно: его показывает команда &quot;state&quot;.</source>
        <translation>
Whether the receipt is still open is unknown: the &quot;state&quot; command shows it.</translation>
    </message>
    <message>
        <source>отмена чека</source>
        <translation>receipt cancellation</translation>
    </message>
    <message>
        <source>Чек успешно отменен (аннулирован)</source>
        <translation>Receipt cancelled (voided) successfully</translation>
    </message>
    <message>
        <source>Проводит чек, описанный в ФАЙЛЕ: открытие, реквизиты, позиции с реквизитами, позиция комиссии, оплаты, закрытие. Весь файл проверяется до отправки первой команды (код 2 называет поле); отказ ККТ на любом шаге отменяет открытый чек (код 4 называет шаг). Если ККТ отказала и в отмене (например, нет бумаги), чек остается открытым: вывод говорит об этом (JSON: receiptOpen), а отменить его можно командой receipt cancel.

</source>
        <translation>Runs the receipt described in FILE: opening, requisites, positions with their requisites, commission position, payments, closing. The whole file is checked before the first command is sent (code 2 names the field); a refusal of the register at any step cancels the open receipt (code 4 names the step). When the register refuses the cancellation as well (no paper, for example), the receipt stays open: the output says so (JSON: receiptOpen), and receipt cancel cancels it.

</translation>
    </message>
    <message>
        <source>Отмена открытого чека</source>
        <translation>Cancel the open receipt</translation>
    </message>
    <message>
        <source>Отменяет (аннулирует) чек, открытый в ККТ, в режиме регистрации: например чек, который не удалось ни закрыть, ни отменить из-за отсутствия бумаги. Без открытого чека ККТ отказывает (код 4). Файл чека с именем cancel указывайте как ./cancel.</source>
        <translation>Cancels (voids) the receipt open in the register, in registration mode: for example a receipt that could neither be closed nor cancelled for lack of paper. Without an open receipt the register refuses (code 4). Give a receipt file named cancel as ./cancel.</translation>
    </message>
    <message>
        <source>Чек открыт: %1</source>
        <translation>Receipt open: %1</translation>
    </message>
    <message>
        <source>
Пока чек открыт, ККТ не выходит из режима регистрации: состояние ФН не прочитано. Закройте чек или отмените его (receipt cancel).</source>
        <translation>
While a receipt is open the register stays in registration mode: the FN state was not read. Close the receipt or cancel it (receipt cancel).</translation>
    </message>
    <message>
        <source>
Номер ФН: %1
</source>
        <translation>
FN number: %1
</translation>
    </message>
    <message>
        <source>--hosts: строка %1: &quot;%2&quot; повторяет строку %3 и пропущена</source>
        <translation>--hosts: line %1: &quot;%2&quot; repeats line %3 and is skipped</translation>
    </message>
    <message>
        <source>%1; ожидание не дольше %2 с</source>
        <translation>%1; waiting at most %2 s</translation>
    </message>
    <message>
        <source>ККТ %1 занята другим сеансом</source>
        <translation>Register %1 is busy with another session</translation>
    </message>
    <message>
        <source>ККТ %1 занята: с ней работает %2</source>
        <translation>Register %1 is busy: in use by %2</translation>
    </message>
    <message>
        <source>Нет связи с ККТ %1 (%2)</source>
        <translation>No connection with register %1 (%2)</translation>
    </message>
    <message>
        <source>ККТ %1 занята задачами другого сеанса (%2)</source>
        <translation>Register %1 is busy with another session&apos;s tasks (%2)</translation>
    </message>
    <message>
        <source>ККТ %1 не подтвердила операцию (%2): она могла быть выполнена; выполнена ли она, покажет %3</source>
        <translation>Register %1 did not confirm the operation (%2): it may have run; %3 shows whether it did</translation>
    </message>
    <message>
        <source>Предупреждение: </source>
        <translation>Warning: </translation>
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
        <translation>Reads the register state (0x3F), register type (0xA5), software version (0x9D) and, in FN access mode (6),
the FN state (0xA4 0x30). mode is the mode the register was in when asked; after the command the register
stays in FN access mode.
With a receipt open the register cannot change its mode: the command then reports the register state and
that a receipt is open (receiptOpen), without the FN state.

JSON keys: factoryNumber, mode, modeName, modeByte, fiscal, shiftOpen, deviceName,
softwareVersion, dateTime (YYYY-MM-DDTHH:MM:SS, empty when not valid), receiptOpen,
fnNumber, fnPhase, fnPhaseText (absent while a receipt is open).</translation>
    </message>
    <message>
        <source>(нет)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>Изменений нет</source>
        <translation>No changes</translation>
    </message>
    <message>
        <source>%1: изменится (значение скрыто)</source>
        <translation>%1: changes (value hidden)</translation>
    </message>
    <message>
        <source>Пробный запуск, в ККТ ничего не записано.</source>
        <translation>Dry run, nothing was written to the register.</translation>
    </message>
    <message>
        <source>Изменения:</source>
        <translation>Changes:</translation>
    </message>
    <message>
        <source>--dry-run: у команды &quot;%1&quot; нет пробного запуска: его принимают только команды записи настроек (%2); фискальные операции - чеки, деньги, отчеты, регистрация - пробно не выполняются</source>
        <translation>--dry-run: the command &quot;%1&quot; has no dry run: only the commands that write settings take it (%2); fiscal operations - receipts, cash, reports, registration - are never run as a trial</translation>
    </message>
    <message>
        <source>

--dry-run: только читает из ККТ то, что команда изменила бы, и выводит различия (ключ или ячейка:
было → станет), ничего не записывая. Без --dry-run те же различия выводятся после записи - между
прочитанным до записи и прочитанным после нее.
Ключи JSON: changed (true, если есть различия), changes - список объектов key, old, new (у секрета
вместо значений - secret: true), при --dry-run еще dryRun: true.</source>
        <translation>

--dry-run: only reads from the register what the command would change and prints the differences (key or
cell: old → new), writing nothing. Without --dry-run the same differences are printed after the write -
between what was read before it and what was read after it.
JSON keys: changed (true when anything differs), changes - a list of objects key, old, new (a secret has
secret: true instead of values), with --dry-run also dryRun: true.</translation>
    </message>
    <message>
        <source>--verbose с --hosts выполняет ККТ по одной (журналы нескольких ККТ сразу не различить): уберите --parallel</source>
        <translation>--verbose with --hosts runs the registers one at a time (the logs of several registers at once could not be told apart): leave out --parallel</translation>
    </message>
    <message>
        <source>--hosts: строка %1 (%2): %3</source>
        <translation>--hosts: line %1 (%2): %3</translation>
    </message>
    <message>
        <source>%1 больше 1 МиБ</source>
        <translation>%1 is larger than 1 MiB</translation>
    </message>
    <message>
        <source>не удалось записать %1: %2</source>
        <translation>could not write %1: %2</translation>
    </message>
    <message>
        <source>=== ККТ %1 ===
</source>
        <translation>=== Register %1 ===
</translation>
    </message>
    <message>
        <source>не выполнялась: --fail-fast после неудачи</source>
        <translation>not run: --fail-fast after a failure</translation>
    </message>
    <message>
        <source>строка %1: кавычка не закрыта</source>
        <translation>line %1: a quote is not closed</translation>
    </message>
    <message>
        <source>строка %1: после закрывающей кавычки - не запятая</source>
        <translation>line %1: no comma after the closing quote</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: фигурная скобка не образует {столбец} (скобку саму по себе пишут дважды: {{ или }})</source>
        <translation>&quot;%1&quot;: a brace that does not form {column} (a brace of its own is written twice: {{ or }})</translation>
    </message>
    <message>
        <source>{%1}: в файле --hosts нет такого столбца</source>
        <translation>{%1}: the --hosts file has no such column</translation>
    </message>
    <message>
        <source>--hosts: %1 больше 1 МиБ</source>
        <translation>--hosts: %1 is larger than 1 MiB</translation>
    </message>
    <message>
        <source>--hosts: столбец &quot;%1&quot;: имена столбцов - латинские буквы, цифры и _, без повторов</source>
        <translation>--hosts: column &quot;%1&quot;: column names are Latin letters, digits and _, each once</translation>
    </message>
    <message>
        <source>--hosts: строка %1: полей %2, а столбцов %3</source>
        <translation>--hosts: line %1: %2 fields, but %3 columns</translation>
    </message>
    <message>
        <source>--fail-fast действует только вместе с --hosts</source>
        <translation>--fail-fast works only together with --hosts</translation>
    </message>
    <message>
        <source>Заводской номер: записан %1, ККТ хранит %2</source>
        <translation>Factory number: %1 written, the register holds %2</translation>
    </message>
    <message>
        <source>%1: файл больше %2 КиБ</source>
        <translation>%1: file larger than %2 KiB</translation>
    </message>
    <message>
        <source>массив</source>
        <translation>an array</translation>
    </message>
    <message>
        <source>не объект</source>
        <translation>not an object</translation>
    </message>
    <message>
        <source>стандартный ввод</source>
        <translation>standard input</translation>
    </message>
    <message>
        <source>%1: не JSON (%2, байт %3)</source>
        <translation>%1: not JSON (%2, byte %3)</translation>
    </message>
    <message>
        <source>%1: нужен объект JSON { ... }, в файле %2</source>
        <translation>%1: a JSON object { ... } is needed, the file holds %2</translation>
    </message>
    <message>
        <source>%1: ключ &quot;%2&quot; задан дважды</source>
        <translation>%1: key &quot;%2&quot; is given twice</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; не имеет вида АДРЕС:ПОРТ (порт 1-65535)</source>
        <translation>%1: &quot;%2&quot; is not of the form ADDRESS:PORT (port 1-65535)</translation>
    </message>
    <message>
        <source>%1: не задано устройство</source>
        <translation>%1: no device given</translation>
    </message>
    <message>
        <source>--password-file: не задан файл</source>
        <translation>--password-file: no file given</translation>
    </message>
    <message>
        <source>--completion: известна только оболочка bash</source>
        <translation>--completion: only the bash shell is known</translation>
    </message>
    <message>
        <source>задайте только одну из переменных %1 и %2</source>
        <translation>set only one of the variables %1 and %2</translation>
    </message>
    <message>
        <source>задайте только одно из --password и --password-file</source>
        <translation>give only one of --password and --password-file</translation>
    </message>
    <message>
        <source>--password-file: в первой строке файла нужен пароль режима - число не длиннее 8 цифр</source>
        <translation>--password-file: the first line of the file must hold the mode password, a number of at most 8 digits</translation>
    </message>
    <message>
        <source>Нет соединения с ККТ %1: соединение не установлено за %2 с</source>
        <translation>No connection with register %1: the connection did not come up within %2 s</translation>
    </message>
    <message>
        <source>Нет соединения с ККТ %1: %2</source>
        <translation>No connection with register %1: %2</translation>
    </message>
    <message>
        <source>ККТ %1 отвечает, но не выполнила команду за %2 с</source>
        <translation>Register %1 answers but did not finish the command within %2 s</translation>
    </message>
    <message>
        <source>не задано &quot;ГГГГ-ММ-ДДTЧЧ:ММ:СС&quot;</source>
        <translation>&quot;YYYY-MM-DDTHH:MM:SS&quot; not given</translation>
    </message>
    <message>
        <source>&quot;%1&quot; не является датой и временем вида ГГГГ-ММ-ДДTЧЧ:ММ:СС</source>
        <translation>&quot;%1&quot; is not a date and time of the form YYYY-MM-DDTHH:MM:SS</translation>
    </message>
    <message>
        <source>Читает дату и время из состояния ККТ (0x3F), не меняя режима.

Ключ JSON: dateTime (ГГГГ-ММ-ДДTЧЧ:ММ:СС).</source>
        <translation>Reads the date and time from the register state (0x3F) without changing the mode.

JSON key: dateTime (YYYY-MM-DDTHH:MM:SS).</translation>
    </message>
    <message>
        <source>ГГГГ-ММ-ДДTЧЧ:ММ:СС</source>
        <translation>YYYY-MM-DDTHH:MM:SS</translation>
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
        <translation>Switches the register to programming mode (4), then sets the date (0x64) and the time (0x4B).
A space may stand for the T (&quot;2026-12-13 10:00:00&quot;); the output of datetime get --json is taken as it is.
The year is 2000 to 2099; a date or time that does not exist is refused before sending (status 2).
Then the register clock is read from its state (0x3F): the output is the register time (already running on);
if it differs from the value written by more than the time the command took, exit 4,
with the value written in the key written.

JSON key: dateTime (read after writing).
Example: tessaro-cli datetime set 2026-12-13T10:00:00</translation>
    </message>
    <message>
        <source>Версия программы</source>
        <translation>Program version</translation>
    </message>
    <message>
        <source>%1 нельзя отменить: подтвердите параметром --yes (стандартный ввод - не терминал, спросить нельзя)</source>
        <translation>%1 cannot be undone: confirm it with --yes (standard input is not a terminal, nobody can be asked)</translation>
    </message>
    <message>
        <source>на каждой ККТ из %1</source>
        <translation>on every register of %1</translation>
    </message>
    <message>
        <source>%1 (%2) нельзя отменить. Выполнить? [y/N] </source>
        <translation>%1 (%2) cannot be undone. Go ahead? [y/N] </translation>
    </message>
    <message>
        <source>%1: не подтверждено, ничего не отправлено</source>
        <translation>%1: not confirmed, nothing sent</translation>
    </message>
    <message>
        <source>Закрытие архива ФН</source>
        <translation>Closing the FN archive</translation>
    </message>
    <message>
        <source>Предупреждения: %1 (0x%2)
</source>
        <translation>Warnings: %1 (0x%2)
</translation>
    </message>
    <message>
        <source>Регистрация ККТ</source>
        <translation>Registration of the register</translation>
    </message>
    <message>
        <source>Установка заводского номера %1</source>
        <translation>Setting the factory number %1</translation>
    </message>
    <message>
        <source>В режиме доступа к ФН (6) читает состояние ФН (0xA4 0x30), срок действия (0x32) и обмен с ОФД
(0x34).

Ключи JSON: fnNumber, fnPhase, fnPhaseText, warningFlags (биты предупреждений ФН), warnings
(их имена: urgentReplacement 0x01, resourceExhausted 0x02, memoryFull 0x04, ofdTimeout 0x08,
criticalError 0x80), warningsText, lastDocumentNumber, lastDocumentAt (ГГГГ-ММ-ДДTЧЧ:ММ:СС),
validUntil (ГГГГ-ММ-ДД), registrationsLeft, registrationsDone, unsent (объект с ключами
fn unsent).</source>
        <translation>In FN access mode (6) reads the FN status (0xA4 0x30), its validity (0x32) and the exchange with the OFD
(0x34).

JSON keys: fnNumber, fnPhase, fnPhaseText, warningFlags (the FN warning bits), warnings
(their names: urgentReplacement 0x01, resourceExhausted 0x02, memoryFull 0x04, ofdTimeout 0x08,
criticalError 0x80), warningsText, lastDocumentNumber, lastDocumentAt (YYYY-MM-DDTHH:MM:SS),
validUntil (YYYY-MM-DD), registrationsLeft, registrationsDone, unsent (an object with the keys of
fn unsent).</translation>
    </message>
    <message>
        <source>В режиме доступа к ФН (6) читает обмен ФН с ОФД (0xA4 0x34): сколько фискальных документов ждут
квитанции ОФД и когда создан самый старый из них. Через 30 дней ККТ блокируется.

Ключи JSON: count, oldest (ГГГГ-ММ-ДДTЧЧ:ММ:СС, пусто если ждущих нет), oldestNumber, overdue.</source>
        <translation>In FN access mode (6) reads the exchange of the FN with the OFD (0xA4 0x34): how many fiscal documents wait for
the OFD receipt and when the oldest of them was made. After 30 days the register locks.

JSON keys: count, oldest (YYYY-MM-DDTHH:MM:SS, empty when none waits), oldestNumber, overdue.</translation>
    </message>
    <message>
        <source>В режиме доступа к ФН (6) выбирает документ регистрации (0xDC; N - его номер ФД, без N -
последняя регистрация) и читает его реквизиты (0xE9). Тексты выводятся строками, признаки и
битовые маски - числами. Непрочитанные реквизиты - код 3 (список в ключе missing, как у register).

Ключи JSON: номера тегов (&quot;1018&quot;, &quot;1048&quot;, ...).</source>
        <translation>In FN access mode (6) selects the registration document (0xDC; N - its fiscal document number, without
N the last registration) and reads its requisites (0xE9). Texts are printed as strings, flags and
bit masks as numbers. Requisites not read - code 3 (listed in the key missing, as for register).

JSON keys: tag numbers (&quot;1018&quot;, &quot;1048&quot;, ...).</translation>
    </message>
    <message>
        <source>%1: вне кавычек значение &quot;%2&quot; должно быть числом, true или false</source>
        <translation>%1: outside quotes the value &quot;%2&quot; must be a number, true or false</translation>
    </message>
    <message>
        <source>Пробный запуск, в ККТ ничего не записано: запись была бы отклонена: %1</source>
        <translation>Dry run, nothing was written to the register: the write would be refused: %1</translation>
    </message>
    <message>
        <source>строки %1 называют одну ККТ (%2): команда выполняется на ней один раз, по строке %3</source>
        <translation>lines %1 name one register (%2): the command runs on it once, as line %3 gives it</translation>
    </message>
    <message>
        <source>Прервано (сигнал %1): ККТ ничего не изменила</source>
        <translation>Stopped (signal %1): the register changed nothing</translation>
    </message>
    <message>
        <source>ККТ %1 выполнила операцию (%2), но проверка после нее отклонена (%3): с ККТ работает другой сеанс; что хранит ККТ, покажет %4</source>
        <translation>Register %1 ran the operation (%2), but the check after it was refused (%3): another session is working with the register; %4 shows what it holds</translation>
    </message>
    <message>
        <source>Ошибка: результат не записан в стандартный вывод (%1). Итог: %2</source>
        <translation>Error: the result was not written to standard output (%1). Outcome: %2</translation>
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
        <translation>Usage: tessaro-cli [OPTION]... COMMAND [ARGUMENT]...

Link to the register: --tcp or --serial, else the variable TESSARO_TCP (ADDRESS:PORT) or TESSARO_SERIAL
(DEVICE), else the configurator&apos;s saved link settings (the options never change them).
  --tcp ADDRESS:PORT      register over TCP (an IPv6 address in square brackets)
  --serial DEVICE         register on a serial port (8N1, no flow control)
  --baud N                speed of the --serial port (115200)
  --password N            mode password; visible in the process list - prefer --password-file
                          or TESSARO_PASSWORD (otherwise the saved password)
  --password-file FILE    mode password from the first line of FILE (- for standard input)
  --json                  print one JSON object (an error also as a line on stderr)
  --quiet                 no output on success and no waiting notices; errors go to stderr
  --yes                   do not ask before what cannot be undone (report fn-close,
                          factory-number set, register); required when stdin is not a terminal
  --dry-run               the commands that write settings (... set) only show what they would change
                          (old → new), writing nothing; fiscal operations do not take it
  --timeout SEC           time limit of the whole command, waiting for a busy register and a lost link
                          included (60 s)
  --hosts FILE            run the command on every register of the file (lines ADDRESS:PORT, # - comment;
                          or CSV: the first line names the columns, the first holds ADDRESS:PORT, the others
                          take the place of {name} in the command&apos;s arguments and its .json files);
                          with --json - a JSON line per register as it finishes, then the summary
  --parallel N            how many registers at a time (8; with --verbose 1)
  --fail-fast             after the first failure start no further registers
  --verbose               exchange log to stderr
  -h, --help              this help; with a command, the help of that command
  --version               program version
  --                      end of options: the arguments after it are values, even if they start with --

A command&apos;s FILE argument - is read from standard input; a file over 1 MiB is refused.

Exit status: 0 success; 1 the outcome could not be written to standard output (it is on stderr);
2 invalid input or nothing done (also a run without arguments, a confirmation refused and a run stopped
by a signal before the register was changed); 3 no connection (none within 5 s: the output says why),
the register busy with another session or no answer;
4 the register refused (error code and the register&apos;s text in the output);
5 outcome unknown: the time ran out, the link was lost or a signal (SIGINT, SIGTERM) came while the
register ran an operation, or the check after a write was refused because another session took the
register; the task was aborted, but the operation may have run (the output names the command that
shows it);
for firmware-test 5 means the firmware differs from the reference.
</translation>
    </message>
    <message>
        <source>(значение скрыто)</source>
        <translation>(value hidden)</translation>
    </message>
    <message>
        <source>Ячейка %1: ККТ хранит не то, что записано</source>
        <translation>Cell %1: the register holds something other than what was written</translation>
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
        <translation>Switches the register to programming mode (4) and writes VALUE to field F of row R of table T
(0x50). T, R, F - numbers 0-255. The value is checked before sending: what does not fit
is refused (code 2), nothing is sent.
  --hex        VALUE - bytes in hexadecimal, &quot;&quot; - an empty value (default)
  --text       VALUE - text, written in CP866 (characters outside CP866 are refused)
  --number     VALUE - a non-negative integer, written as packed BCD in as many bytes
               as its digits need (0 - no value bytes)
  --width N    with --number: exactly N bytes of BCD (a cashier password - 2 bytes)

After writing, the cell is read again: the output is what the register holds, in the value&apos;s form.
If it holds something else (for example --hex 12 in a BCD field two bytes wide gives 0012), exit 4,
with the value written in the key written.

A cashier password (table 3, field 1) and the modem password (table 17, row 3, field 1) are not
printed: secret: true instead of value and hex, and in changes only that the password changes.

JSON keys: table, row, field, value (read after writing, in the form asked for), hex
(the same bytes).
Example: tessaro-cli table set 3 1 2 &quot;Иванов И.И.&quot; --text</translation>
    </message>
    <message>
        <source>занята: %1</source>
        <translation>busy: %1</translation>
    </message>
    <message>
        <source>ЗН %1</source>
        <translation>factory no. %1</translation>
    </message>
    <message>
        <source>ПО %1</source>
        <translation>firmware %1</translation>
    </message>
    <message>
        <source>discover ищет ККТ сам и не связывается с одной ККТ</source>
        <translation>discover searches for registers itself and does not link to one register</translation>
    </message>
    <message>
        <source>сеть не просмотрена: порт ККТ не задан; задайте --network СЕТЬ:ПОРТ</source>
        <translation>network not searched: no register port is saved; give --network NETWORK:PORT</translation>
    </message>
    <message>
        <source>--network %1: не задан порт, и сохраненного порта нет; задайте %1:ПОРТ</source>
        <translation>--network %1: no port given and none saved; give %1:PORT</translation>
    </message>
    <message>
        <source>--network: больше %1 адресов; задайте сети поменьше</source>
        <translation>--network: more than %1 addresses; give smaller networks</translation>
    </message>
    <message>
        <source>поиск: %1 из %2, найдено %3</source>
        <translation>searching: %1 of %2, found %3</translation>
    </message>
    <message>
        <source># %1 пропущен: %2</source>
        <translation># %1 passed over: %2</translation>
    </message>
    <message>
        <source>ККТ не найдена</source>
        <translation>no register found</translation>
    </message>
    <message>
        <source># найдено ККТ: %1 (занято: %2), портов пропущено: %3; просмотрено портов RS232: %4, адресов: %5 x портов TCP: %6; %7 с</source>
        <translation># registers found: %1 (busy: %2), ports passed over: %3; searched serial ports: %4, addresses: %5 x TCP ports: %6; %7 s</translation>
    </message>
    <message>
        <source>время поиска (--timeout %1 с) вышло, просмотрено не всё</source>
        <translation>the search time (--timeout %1 s) ran out before everything was searched</translation>
    </message>
    <message>
        <source>Поиск ККТ на последовательных портах и в сети</source>
        <translation>Find registers on the serial ports and the network</translation>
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
        <translation>Searches for registers on the serial ports (at 115200, 57600, 38400, 19200, 9600, 4800 baud) and over TCP.
Without options: on every port the system lists, and in this computer&apos;s networks (in each at most the /24
around its own address) at the saved register port.
  --network NETWORK[:PORT[,PORT]]  a network (192.168.1.0/24), an address or a range (192.168.1.20-40); without
                                   a port the saved one; repeatable
  --port DEVICE                    a serial port the system does not list (a pseudo-terminal, an adapter under
                                   an unusual name); repeatable
With --network or --port only what they name is searched.

The registers are only asked: device type, state and firmware version; no mode changes, nothing is written,
no password is sent. At most 32 connections are open at a time. A port another program has open is passed
over and named. A register another session of this computer works with is named busy and not asked.

Every register is printed as it is found. The plain output is a file for --hosts: a network register as a
line ADDRESS:PORT with its description in a comment, registers on serial ports and ports passed over as
comments. With --json a JSON line per register ({&quot;link&quot;, &quot;host&quot;, &quot;port&quot; or &quot;device&quot;, &quot;baud&quot;, &quot;busy&quot;,
&quot;deviceName&quot;, &quot;factoryNumber&quot;, &quot;firmware&quot;, &quot;mode&quot;, &quot;modeName&quot;}) and per port passed over
({&quot;skipped&quot;, &quot;reason&quot;}), the last line the summary ({&quot;summary&quot;: {...}, &quot;ok&quot;, &quot;exit&quot;}).
Status 0 when a register was found; 3 when none was or the --timeout ran out.</translation>
    </message>
    <message>
        <source>%1 не работает с --hosts</source>
        <translation>%1 does not work with --hosts</translation>
    </message>
    <message>
        <source>не выполнялась: прервано сигналом</source>
        <translation>not run: interrupted by a signal</translation>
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
        <translation>Registers the register (with --preview only prints the registration report preview) with the data of
a JSON file. All fields are checked first: user and OFD INN (check digits), registration number
(exactly 16 digits, check value over the number, the INN and the register&apos;s factory number, which is read
from the register), text lengths (each requisite&apos;s limit in the fiscal data format, in CP866).
Invalid data - code 2, nothing is written to the register. Empty optional texts are not sent,
texts are sent without the blanks around them. The registration number is sent padded with blanks to 20
characters, as the format fixes it. Then in FN
access mode (6) the requisites are sent (0xE8) and the registration is made (0xA6). A requisite refused
by the register - code 4 with the tag number; requisites without an answer - code 3.

File keys:
  userInn             user INN (10 or 12 digits), tag 1018
  userName            user name, tag 1048
  address             address of settlement, tag 1009
  place               place of settlement, tag 1187
  automat             automatic mode true/false, tag 1001 (always sent)
  boxNumber           automat number (up to 20 characters), tag 1036; only with automat: true
  registrationNumber  register registration number (16 digits), tag 1037
  ofdInn, ofdName     OFD INN and name, tags 1017 and 1046 (not needed in autonomous mode)
  fnsWebSite          FNS website, tag 1060
  senderEmail         receipt sender e-mail, tag 1117
  taxSystems          tax systems, a bit mask (1 general, 2 simplified, 4 simplified
                      income minus expense, 8 imputed income, 16 agricultural, 32 patent), tag 1062
  agentKinds          agent kinds, a bit mask (1 bank payment agent, 2 bank payment subagent,
                      4 payment agent, 8 payment subagent, 16 attorney, 32 commission agent,
                      64 agent), tag 1057; 0 (the default) - no agent, tag 1057 is not sent
  autonomous, service, encryption, bso, internet, gambling, lottery
                      true/false flags: autonomous mode 1002, services 1109, encryption 1056,
                      strict reporting forms 1110, internet payments 1108, gambling 1193, lotteries 1126
  reasonCode          re-registration reason (tag 1101): 0 initial registration, 1 FN replacement,
                      2 OFD change, 3 change of user requisites, 4 change of register settings. For a
                      register not registered yet (FN in phase 1) only 0 is allowed; for a registered
                      one (phase 3) only 1-4
  changeReasons       reasons for changing the register data (tag 1205), a bit mask; required with
                      reasonCode 2-4 and must hold a bit of that reason: 2 - bit 1 (OFD change),
                      3 - bit 2 or 3 (user name, address or place of settlement), 4 - bits 4-21 or
                      31 (register settings); not allowed with reasonCode 0 and 1. Bits: 0 FN
                      replacement, 1 OFD change, 2 user name, 3 address or place of settlement,
                      4 out of autonomous mode, 5 into autonomous mode, 6 register model version,
                      7 tax systems, 8 automat number, 9 out of automatic mode, 10 into automatic
                      mode, 11 into strict reporting forms, 12 out of strict reporting forms, 13 out
                      of internet payments, 14 into internet payments, 15 out of payment agent mode,
                      16 into payment agent mode, 17 gambling ended, 18 gambling started,
                      19 lotteries ended, 20 lotteries started, 21 fiscal data format version,
                      31 other reasons

JSON key: preview, message.</translation>
    </message>
</context>
<context>
    <name>TessaroRoot</name>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>The application is already running!</source>
        <translation>The application is already running!</translation>
    </message>
</context>
<context>
    <name>TestConnectionButton</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Проверка соединения</source>
        <translation>Connection test</translation>
    </message>
    <message>
        <source>Результат</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Найдено устройство: %1</source>
        <translation>Device found: %1</translation>
    </message>
</context>
<context>
    <name>TestFirmvareDialog</name>
    <message>
        <source>Тестирование прошивки</source>
        <translation>Firmware test</translation>
    </message>
    <message>
        <source>Выполнить проверку</source>
        <translation>Run the check</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TestFirmwareWidget</name>
    <message>
        <source>Эталонная прошивка</source>
        <translation>Reference firmware</translation>
    </message>
    <message>
        <source>Выбрать</source>
        <translation>Choose</translation>
    </message>
    <message>
        <source>IP адрес</source>
        <translation>IP address</translation>
    </message>
    <message>
        <source>Будет определен автоматически</source>
        <translation>Determined automatically</translation>
    </message>
    <message>
        <source>Скачать прошивку с ККТ в</source>
        <translation>Download the register&apos;s firmware to</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Выберите файл эталонной прошивки</source>
        <translation>Choose the reference firmware file</translation>
    </message>
    <message>
        <source>Укажите путь для сохранения прошивки с ККТ</source>
        <translation>Choose where to save the firmware from the register</translation>
    </message>
    <message>
        <source>Результат проверки</source>
        <translation>Check result</translation>
    </message>
    <message>
        <source>Выберите файл прошивки</source>
        <translation>Choose a firmware file</translation>
    </message>
    <message>
        <source>Файлы прошивок (*.bin);;Все файлы (*)</source>
        <translation>Firmware files (*.bin);;All files (*)</translation>
    </message>
    <message>
        <source>Выберите каталог для скачивания прошивки с устройства</source>
        <translation>Choose the folder for the firmware downloaded from the device</translation>
    </message>
</context>
<context>
    <name>UpdateInfo</name>
    <message>
        <source>Full</source>
        <translation>Full</translation>
    </message>
    <message>
        <source>Incremental</source>
        <translation>Incremental</translation>
    </message>
    <message>
        <source>Invalid</source>
        <translation>Invalid</translation>
    </message>
</context>
<context>
    <name>UpdatesCheckDialog</name>
    <message>
        <source>Program check updates...</source>
        <translation>Checking for updates...</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>S&amp;kip</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>&amp;Install update</translation>
    </message>
    <message>
        <source>Check finished by timeout</source>
        <translation>The update server did not answer</translation>
    </message>
    <message>
        <source>Updates found</source>
        <translation>Updates found</translation>
    </message>
    <message>
        <source>No available updates</source>
        <translation>No updates available</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>We recommend do updates. Continue to skip updates?</source>
        <translation>We recommend installing the updates. Skip them anyway?</translation>
    </message>
    <message>
        <source>Update check failed</source>
        <translation>Update check failed</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cl&amp;ose</translation>
    </message>
</context>
<context>
    <name>UpdatesDialog</name>
    <message>
        <source>Updates</source>
        <translation>Updates</translation>
    </message>
    <message>
        <source>Changelog</source>
        <translation>Changelog</translation>
    </message>
    <message>
        <source>Download and install</source>
        <translation>Download and install</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Unknown error</translation>
    </message>
    <message>
        <source>Dowload error</source>
        <translation>Download error</translation>
    </message>
    <message>
        <source>Unsupported update file type!</source>
        <translation>Unsupported update file type!</translation>
    </message>
    <message>
        <source>Download and update</source>
        <translation>Download and update</translation>
    </message>
</context>
<context>
    <name>UpdatesHelper</name>
    <message>
        <source>Invalid data format</source>
        <translation>Invalid data format</translation>
    </message>
    <message>
        <source>There are not updates for your operating system</source>
        <translation>There are no updates for your operating system</translation>
    </message>
    <message>
        <source>There are not valid updates for your operating system</source>
        <translation>There are no valid updates for your operating system</translation>
    </message>
    <message>
        <source>Invalid updates path: </source>
        <translation>Invalid updates path: </translation>
    </message>
    <message>
        <source>File opening error: </source>
        <translation>File opening error: </translation>
    </message>
    <message>
        <source>File writing error: </source>
        <translation>File writing error: </translation>
    </message>
    <message>
        <source>There is not updates information</source>
        <translation>There is no update information</translation>
    </message>
    <message>
        <source>You have the last program version</source>
        <translation>You have the latest version</translation>
    </message>
    <message>
        <source>The update information is not signed</source>
        <translation>The update information is not signed</translation>
    </message>
    <message>
        <source>The update information signature is not valid</source>
        <translation>The update information signature is not valid</translation>
    </message>
    <message>
        <source>The update information is older than the one already accepted</source>
        <translation>The update information is older than the one already accepted</translation>
    </message>
</context>
<context>
    <name>UpdatesLoader</name>
    <message>
        <source>Updates info loading error: </source>
        <translation>Updates info loading error: </translation>
    </message>
    <message>
        <source>Invalid update file name: %1</source>
        <translation>Invalid update file name: %1</translation>
    </message>
    <message>
        <source>File openning error: %1 [%2]</source>
        <translation>File opening error: %1 [%2]</translation>
    </message>
    <message>
        <source>File writing error: %1 [%2]</source>
        <translation>File writing error: %1 [%2]</translation>
    </message>
    <message>
        <source>Invalid file checksumm</source>
        <translation>Invalid file checksum</translation>
    </message>
</context>
<context>
    <name>UpdatesModel</name>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Build date</source>
        <translation>Build date</translation>
    </message>
    <message>
        <source>Update type</source>
        <translation>Update type</translation>
    </message>
    <message>
        <source>File size, bytes</source>
        <translation>File size, bytes</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
</context>
<context>
    <name>WaitCommandWidget</name>
    <message>
        <source>Внмиание</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>В настоящее время соединение с ККТ не установлено. Установить по порту %1?</source>
        <translation>There is no connection with the register. Connect over port %1?</translation>
    </message>
    <message>
        <source>В настоящее время соединение с ККТ не установлено. Установить связь с %1:%2?</source>
        <translation>There is no connection with the register. Connect to %1:%2?</translation>
    </message>
    <message>
        <source>В настоящее время соединение с ККТ не установлено. Вначеле необходимо настроить параметры связи с ККТ в сервисном режиме</source>
        <translation>There is no connection with the register. First set up the register link settings in service mode</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>При смене режима произошла ошибка. </source>
        <translation>An error occurred while changing the mode. </translation>
    </message>
</context>
<context>
    <name>WaitMessageWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
