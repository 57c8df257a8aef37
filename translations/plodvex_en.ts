<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>AddressList</name>
    <message>
        <source>«%1» — не адрес электронной почты.

Введите один или несколько адресов вида имя@домен через запятую или точку с запятой. Кавычки, пробелы, переводы строки и знаки ? &amp; % # внутри адреса недопустимы.</source>
        <translation>&quot;%1&quot; is not an e-mail address.

Enter one or more addresses of the form name@domain, separated by commas or semicolons. Quotation marks, spaces, line breaks and the signs ? &amp; % # are not allowed inside an address.</translation>
    </message>
    <message>
        <source>Не удалось записать список адресов «%1»: %2</source>
        <translation>The address list &quot;%1&quot; could not be written: %2</translation>
    </message>
</context>
<context>
    <name>CalendarExport</name>
    <message>
        <source>Псевдоним пары: %1</source>
        <translation>Couple&apos;s alias: %1</translation>
    </message>
    <message>
        <source>Период для зачатия: %1</source>
        <translation>Period for conception: %1</translation>
    </message>
    <message>
        <source>Предполагаемая дата родов: %1</source>
        <translation>Estimated birth date: %1</translation>
    </message>
    <message>
        <source>Псевдоним пары: %1
Дата зачатия: %2
Знак зодиака: %3</source>
        <translation>Couple&apos;s alias: %1
Conception date: %2
Zodiac sign: %3</translation>
    </message>
    <message>
        <source>Дни для зачатия: %1</source>
        <translation>Days for conception: %1</translation>
    </message>
    <message>
        <source>Псевдоним пары: %1
Дней: %2
Фертильные дни по календарю цикла: %3 – %4
Оценка, не средство контрацепции.</source>
        <translation>Couple&apos;s alias: %1
Length: %2
Fertile days by the cycle calendar: %3 – %4
An estimate, not a means of contraception.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Показать эту справку.</source>
        <translation>Show this help.</translation>
    </message>
    <message>
        <source>Показать версию программы.</source>
        <translation>Show the program&apos;s version.</translation>
    </message>
    <message>
        <source>имя</source>
        <translation>name</translation>
    </message>
    <message>
        <source>Начать с логфайла &lt;имя&gt; (файл &lt;имя&gt;.log в папке программы) вместо сохраненного.</source>
        <translation>Start with the journal &lt;name&gt; (the file &lt;name&gt;.log in the program&apos;s folder) instead of the stored one.</translation>
    </message>
    <message>
        <source>Без окна: проверить ДатуХ для пары, как кнопка &quot;Проверить&quot;, напечатать результат и записать его в логфайл (--journal, иначе Default). Нужен --alias.</source>
        <translation>Without the window: check Date X for the couple as the button &quot;Check&quot; does, print the result and write it to the journal (--journal, else Default). Needs --alias.</translation>
    </message>
    <message>
        <source>псевдоним</source>
        <translation>alias</translation>
    </message>
    <message>
        <source>Псевдоним пары для --check, до 20 знаков кодировки Windows-1251.</source>
        <translation>The couple&apos;s alias for --check, up to 20 characters of the Windows-1251 encoding.</translation>
    </message>
    <message>
        <source>Язык окна и текстов на этот запуск: ru (русский) или en (английский); без него язык следует списку языков рабочего стола.</source>
        <translation>The language of the window and texts for this start: ru (Russian) or en (English); without it the language follows the desktop&apos;s language list.</translation>
    </message>
    <message>
        <source>plodvex: %1
Справка: plodvex --help
</source>
        <translation>plodvex: %1
Help: plodvex --help
</translation>
    </message>
    <message>
        <source>неизвестный параметр &quot;%1&quot;.</source>
        <translation>unknown option &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>параметр %1 не принимает значения.</source>
        <translation>the option %1 takes no value.</translation>
    </message>
    <message>
        <source>после %1 нужно значение &lt;%2&gt;.</source>
        <translation>%1 needs a value &lt;%2&gt; after it.</translation>
    </message>
    <message>
        <source>%1: прогноз пола будущего ребенка по датам рождения родителей и дате зачатия, планирование периодов зачатия.</source>
        <translation>%1: forecasts the sex of a future child from the parents&apos; birth dates and the conception date, and plans the periods for conception.</translation>
    </message>
    <message>
        <source>Использование: plodvex [параметры] [Адам Ева ДатаХ]
%1
Без параметров открывает окно программы.

Параметры:
</source>
        <translation>Usage: plodvex [options] [Adam Eve DateX]
%1
Without options it opens the program&apos;s window.

Options:
</translation>
    </message>
    <message>
        <source>
Аргументы:
</source>
        <translation>
Arguments:
</translation>
    </message>
    <message>
        <source>Адам Ева ДатаХ</source>
        <translation>Adam Eve DateX</translation>
    </message>
    <message>
        <source>С --check: дата рождения Адама, дата рождения Евы и ДатаХ, каждая как ДД.ММ.ГГГГ.</source>
        <translation>With --check: Adam&apos;s birth date, Eve&apos;s birth date and Date X, each as DD.MM.YYYY.</translation>
    </message>
    <message>
        <source>Стандартные параметры Qt (-platform, -style и другие) действуют, когда открывается окно программы.</source>
        <translation>Qt&apos;s standard options (-platform, -style and others) work when the program&apos;s window opens.</translation>
    </message>
    <message>
        <source>неизвестный язык &quot;%1&quot;: --lang принимает ru (русский) или en (английский).</source>
        <translation>unknown language &quot;%1&quot;: --lang takes ru (Russian) or en (English).</translation>
    </message>
    <message>
        <source>после --journal нужно имя логфайла.</source>
        <translation>--journal needs a journal name after it.</translation>
    </message>
    <message>
        <source>--alias действует только вместе с --check.</source>
        <translation>--alias works only together with --check.</translation>
    </message>
    <message>
        <source>лишние аргументы: %1</source>
        <translation>too many arguments: %1</translation>
    </message>
    <message>
        <source>для --check нужен псевдоним пары: --alias &lt;псевдоним&gt;.</source>
        <translation>--check needs the couple&apos;s alias: --alias &lt;alias&gt;.</translation>
    </message>
    <message>
        <source>псевдоним длиннее %1 символов.</source>
        <translation>the alias is longer than %1 characters.</translation>
    </message>
    <message>
        <source>для --check нужны три даты: Адам, Ева, ДатаХ.</source>
        <translation>--check needs three dates: Adam, Eve, Date X.</translation>
    </message>
    <message>
        <source>неверная дата &quot;%1&quot;; даты пишутся как ДД.ММ.ГГГГ.</source>
        <translation>wrong date &quot;%1&quot;; dates are written as DD.MM.YYYY.</translation>
    </message>
</context>
<context>
    <name>Compatibility</name>
    <message>
        <source>Дева, Телец</source>
        <translation>Virgo, Taurus</translation>
    </message>
    <message>
        <source>Весы, Овен</source>
        <translation>Libra, Aries</translation>
    </message>
    <message>
        <source>Близнецы, Весы</source>
        <translation>Gemini, Libra</translation>
    </message>
    <message>
        <source>Скорпион, Телец</source>
        <translation>Scorpio, Taurus</translation>
    </message>
    <message>
        <source>Рак, скорпион</source>
        <translation>Cancer, Scorpio</translation>
    </message>
    <message>
        <source>Стрелец, Близнецы</source>
        <translation>Sagittarius, Gemini</translation>
    </message>
    <message>
        <source>Лев, стрелец</source>
        <translation>Leo, Sagittarius</translation>
    </message>
    <message>
        <source>Рак, Козерог</source>
        <translation>Cancer, Capricorn</translation>
    </message>
    <message>
        <source>Дева, Козерог</source>
        <translation>Virgo, Capricorn</translation>
    </message>
    <message>
        <source>Лев, Водолей</source>
        <translation>Leo, Aquarius</translation>
    </message>
    <message>
        <source>Водолей, Весы</source>
        <translation>Aquarius, Libra</translation>
    </message>
    <message>
        <source>Рыбы, Дева</source>
        <translation>Pisces, Virgo</translation>
    </message>
    <message>
        <source>Рыбы, Скорпион</source>
        <translation>Pisces, Scorpio</translation>
    </message>
    <message>
        <source>Овен, Стрелец</source>
        <translation>Aries, Sagittarius</translation>
    </message>
    <message>
        <source>Телец, Скорпион</source>
        <translation>Taurus, Scorpio</translation>
    </message>
    <message>
        <source>Телец, Козерог</source>
        <translation>Taurus, Capricorn</translation>
    </message>
    <message>
        <source>Близнецы, Стрелец</source>
        <translation>Gemini, Sagittarius</translation>
    </message>
    <message>
        <source>Водолей, Близнецы</source>
        <translation>Aquarius, Gemini</translation>
    </message>
    <message>
        <source>Козерог, Рак</source>
        <translation>Capricorn, Cancer</translation>
    </message>
    <message>
        <source>Рак, Рыбы</source>
        <translation>Cancer, Pisces</translation>
    </message>
    <message>
        <source>Овен, Лев</source>
        <translation>Aries, Leo</translation>
    </message>
</context>
<context>
    <name>ConceptionList</name>
    <message>
        <source>Дни для зачатия</source>
        <translation>Days for conception</translation>
    </message>
    <message>
        <source>Enter или двойной щелчок: взять первый день датой зачатия</source>
        <translation>Enter or double click: take the first day as the conception date</translation>
    </message>
    <message>
        <source>В календарь…</source>
        <translation>To calendar…</translation>
    </message>
    <message>
        <source>Записать дни для зачатия в файл календаря iCalendar (.ics)</source>
        <translation>Write the days for conception to an iCalendar file (.ics)</translation>
    </message>
</context>
<context>
    <name>CycleBox</name>
    <message>
        <source>не задан</source>
        <translation>not given</translation>
    </message>
    <message>
        <source>Учитывать цикл</source>
        <translation>Use the cycle</translation>
    </message>
    <message>
        <source>Первый день последних месячных</source>
        <translation>First day of last menstruation</translation>
    </message>
    <message>
        <source>Длина цикла</source>
        <translation>Cycle length</translation>
    </message>
    <message>
        <source>Самый короткий цикл</source>
        <translation>Shortest cycle</translation>
    </message>
    <message>
        <source>Самый длинный цикл</source>
        <translation>Longest cycle</translation>
    </message>
</context>
<context>
    <name>DateEdit</name>
    <message>
        <source>Такой даты нет: введите дату в виде ДД.ММ.ГГГГ</source>
        <translation>There is no such date: enter the date as DD.MM.YYYY</translation>
    </message>
    <message>
        <source>Такой даты нет. </source>
        <translation>There is no such date. </translation>
    </message>
    <message>
        <source>Календарь (Alt+Вниз)</source>
        <translation>Calendar (Alt+Down)</translation>
    </message>
    <message>
        <source>Открыть календарь</source>
        <translation>Open the calendar</translation>
    </message>
    <message>
        <source>Календарь</source>
        <translation>Calendar</translation>
    </message>
    <message>
        <source>Предыдущий месяц</source>
        <translation>Previous month</translation>
    </message>
    <message>
        <source>Следующий месяц</source>
        <translation>Next month</translation>
    </message>
    <message>
        <source>Месяц</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>Год</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>Дни месяца</source>
        <translation>Days of the month</translation>
    </message>
    <message>
        <source>%1 %2. %3</source>
        <translation>%1 %2. %3</translation>
    </message>
</context>
<context>
    <name>Export</name>
    <message>
        <source>В строке %1 таблицы журнала меньше ячеек, чем столбцов.</source>
        <translation>Row %1 of the journal table has fewer cells than columns.</translation>
    </message>
    <message>
        <source>Не удалось записать файл %1</source>
        <translation>The file %1 could not be written</translation>
    </message>
    <message>
        <source>ПРОГНОЗ.   Программа:  &lt; %1 &gt;.   Дата:  %2.   Время:  %3</source>
        <translation>FORECAST.   Program:  &lt; %1 &gt;.   Date:  %2.   Time:  %3</translation>
    </message>
    <message>
        <source>Не удалось записать файл %1 для печати.</source>
        <translation>The file %1 could not be written for printing.</translation>
    </message>
</context>
<context>
    <name>FertileDays</name>
    <message>
        <source>Введите первый день последних месячных.</source>
        <translation>Enter the first day of the last menstruation.</translation>
    </message>
    <message>
        <source>Первый день последних месячных (%1) позже сегодняшнего дня (%2). Проверьте дату.</source>
        <translation>The first day of the last menstruation (%1) is later than today (%2). Check the date.</translation>
    </message>
    <message>
        <source>Длина цикла должна быть от %1 до %2 дней.</source>
        <translation>The cycle length must be from %1 to %2 days.</translation>
    </message>
    <message>
        <source>Для нерегулярного цикла введите и самый короткий, и самый длинный цикл.</source>
        <translation>For an irregular cycle, enter both the shortest and the longest cycle.</translation>
    </message>
    <message>
        <source>Самый короткий и самый длинный цикл должны быть от %1 до %2 дней.</source>
        <translation>The shortest and the longest cycle must be from %1 to %2 days.</translation>
    </message>
    <message>
        <source>Длина цикла должна лежать между самым коротким и самым длинным циклом.</source>
        <translation>The cycle length must lie between the shortest and the longest cycle.</translation>
    </message>
    <message numerus="yes">
        <source>%n дней</source>
        <translation>
            <numerusform>%n day</numerusform>
            <numerusform>%n days</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 – %2: нет дней для мальчика</source>
        <translation>%1 – %2: no days for a boy</translation>
    </message>
    <message>
        <source>%1 – %2: нет дней для девочки</source>
        <translation>%1 – %2: no days for a girl</translation>
    </message>
    <message>
        <source>%1: %2, мальчик</source>
        <translation>%1: %2, boy</translation>
    </message>
    <message>
        <source>%1: %2, девочка</source>
        <translation>%1: %2, girl</translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>не удалось открыть файл блокировки «%1»: %2</source>
        <translation>the lock file &quot;%1&quot; could not be opened: %2</translation>
    </message>
    <message>
        <source>его изменяет другая программа или другое окно Plodvex. Повторите действие немного позже</source>
        <translation>another program or another Plodvex window is changing it. Try again a little later</translation>
    </message>
    <message>
        <source>папка «%1» защищена от записи</source>
        <translation>the folder &quot;%1&quot; is protected against writing</translation>
    </message>
    <message>
        <source>файл защищён от записи</source>
        <translation>the file is protected against writing</translation>
    </message>
    <message>
        <source>имя содержит недопустимый нулевой символ</source>
        <translation>the name contains a forbidden zero character</translation>
    </message>
    <message>
        <source>путь длиннее %1 байт, такой путь система не принимает</source>
        <translation>the path is longer than %1 bytes, which the system does not accept</translation>
    </message>
    <message>
        <source>имя длиннее %1 байт, такое имя файловая система не принимает</source>
        <translation>the name is longer than %1 bytes, which the file system does not accept</translation>
    </message>
    <message>
        <source>это папка, а не файл</source>
        <translation>it is a folder, not a file</translation>
    </message>
    <message>
        <source>это именованный канал (FIFO), а не обычный файл</source>
        <translation>it is a named pipe (FIFO), not a regular file</translation>
    </message>
    <message>
        <source>это сокет, а не обычный файл</source>
        <translation>it is a socket, not a regular file</translation>
    </message>
    <message>
        <source>это устройство, а не обычный файл</source>
        <translation>it is a device, not a regular file</translation>
    </message>
    <message>
        <source>это не обычный файл</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>на диске не осталось места</source>
        <translation>there is no space left on the disk</translation>
    </message>
    <message>
        <source>нет прав на запись</source>
        <translation>there is no permission to write</translation>
    </message>
    <message>
        <source>символические ссылки на пути ведут по кругу</source>
        <translation>the symbolic links on the path go round in a circle</translation>
    </message>
    <message>
        <source>открыто слишком много файлов</source>
        <translation>too many files are open</translation>
    </message>
    <message>
        <source>файл стал бы больше, чем допускает файловая система</source>
        <translation>the file would grow larger than the file system allows</translation>
    </message>
    <message>
        <source>файл занят другой программой</source>
        <translation>another program is using the file</translation>
    </message>
    <message>
        <source>файл временно недоступен</source>
        <translation>the file is not available for the moment</translation>
    </message>
    <message>
        <source>устройство недоступно</source>
        <translation>the device is not available</translation>
    </message>
    <message>
        <source>файл на сетевом диске больше недоступен</source>
        <translation>the file on the network disk is no longer available</translation>
    </message>
    <message>
        <source>не хватает памяти</source>
        <translation>there is not enough memory</translation>
    </message>
    <message>
        <source>с этим файлом так работать нельзя</source>
        <translation>this file cannot be used that way</translation>
    </message>
    <message>
        <source>диск доступен только для чтения</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <source>имя слишком длинное, такое имя файловая система не принимает</source>
        <translation>the name is too long for the file system</translation>
    </message>
    <message>
        <source>файла или папки нет</source>
        <translation>there is no such file or folder</translation>
    </message>
    <message>
        <source>часть пути — это файл, а не папка</source>
        <translation>a part of the path is a file, not a folder</translation>
    </message>
    <message>
        <source>ошибка ввода-вывода на диске</source>
        <translation>an input/output error on the disk</translation>
    </message>
    <message>
        <source>системная ошибка № %1 (%2)</source>
        <translation>system error no. %1 (%2)</translation>
    </message>
    <message>
        <source>ошибка чтения</source>
        <translation>a read error</translation>
    </message>
    <message>
        <source>его не удалось прочитать целиком (в нём есть байты, которые не читаются в его кодировке), поэтому он не перезаписан</source>
        <translation>it could not be read whole (it holds bytes that do not read in its encoding), so it was not written over</translation>
    </message>
    <message>
        <source>не удалось создать папку «%1»</source>
        <translation>the folder &quot;%1&quot; could not be created</translation>
    </message>
</context>
<context>
    <name>Forecast</name>
    <message>
        <source>отказ</source>
        <translation>refused</translation>
    </message>
    <message>
        <source>девочка - п.д.р: %1   %2</source>
        <translation>girl - est. birth: %1   %2</translation>
    </message>
    <message>
        <source>мальчик - п.д.р: %1   %2</source>
        <translation>boy - est. birth: %1   %2</translation>
    </message>
    <message>
        <source>девочка - %1 - %2</source>
        <translation>girl - %1 - %2</translation>
    </message>
    <message>
        <source>мальчик - %1 - %2</source>
        <translation>boy - %1 - %2</translation>
    </message>
    <message>
        <source>девочка</source>
        <translation>girl</translation>
    </message>
    <message>
        <source>мальчик</source>
        <translation>boy</translation>
    </message>
    <message numerus="yes">
        <source>Отцу еще нет %n лет!</source>
        <translation>
            <numerusform>The father is not yet %n!</numerusform>
            <numerusform>The father is not yet %n!</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Отцу больше %n лет!</source>
        <translation>
            <numerusform>The father is over %n!</numerusform>
            <numerusform>The father is over %n!</numerusform>
        </translation>
    </message>
    <message>
        <source>Дата родов выходит за %1, конец календаря!</source>
        <translation>The birth date falls after %1, the end of the calendar!</translation>
    </message>
    <message>
        <source>Период выходит за %1, конец календаря!</source>
        <translation>The period falls after %1, the end of the calendar!</translation>
    </message>
</context>
<context>
    <name>JournalFile</name>
    <message>
        <source>«%1»</source>
        <translation>&quot;%1&quot;</translation>
    </message>
    <message>
        <source>причина неизвестна</source>
        <translation>the reason is unknown</translation>
    </message>
    <message>
        <source>это папка, а не файл</source>
        <translation>it is a folder, not a file</translation>
    </message>
    <message>
        <source>папки «%1» нет</source>
        <translation>there is no folder &quot;%1&quot;</translation>
    </message>
    <message>
        <source>«%1» — это файл, а не папка</source>
        <translation>&quot;%1&quot; is a file, not a folder</translation>
    </message>
    <message>
        <source>Не удалось открыть логфайл %1</source>
        <translation>The journal %1 could not be opened</translation>
    </message>
    <message>
        <source>логфайл защищён от записи</source>
        <translation>the journal is protected against writing</translation>
    </message>
    <message>
        <source>Не удалось создать логфайл %1</source>
        <translation>The journal %1 could not be created</translation>
    </message>
    <message>
        <source>Логфайл %1 занят</source>
        <translation>The journal %1 is busy</translation>
    </message>
    <message>
        <source>с ним работает другая программа или другое окно Plodvex. Повторите действие немного позже</source>
        <translation>another program or another Plodvex window is working with it. Try again a little later</translation>
    </message>
    <message>
        <source>Не удалось перейти к записи №%1 в логфайле %2</source>
        <translation>Record no. %1 of the journal %2 could not be reached</translation>
    </message>
    <message>
        <source>Не удалось прочитать логфайл %1</source>
        <translation>The journal %1 could not be read</translation>
    </message>
    <message>
        <source>файл оказался короче, чем ожидалось (прочитано %1 байт из %2)</source>
        <translation>the file turned out shorter than expected (%1 bytes of %2 read)</translation>
    </message>
    <message>
        <source>Не удалось закрыть логфайл %1</source>
        <translation>The journal %1 could not be closed</translation>
    </message>
    <message>
        <source>Не удалось записать новый логфайл рядом с %1</source>
        <translation>The new journal could not be written beside %1</translation>
    </message>
    <message>
        <source>записано только %1 байт из %2</source>
        <translation>only %1 bytes of %2 were written</translation>
    </message>
    <message>
        <source>Не удалось записать в логфайл %1</source>
        <translation>The journal %1 could not be written to</translation>
    </message>
    <message>
        <source>папка «%1» защищена от записи</source>
        <translation>the folder &quot;%1&quot; is protected against writing</translation>
    </message>
    <message>
        <source>Не удалось удалить запись из логфайла %1</source>
        <translation>The record could not be deleted from the journal %1</translation>
    </message>
    <message>
        <source>Не удалось вернуть записи в логфайл %1</source>
        <translation>The records could not be put back into the journal %1</translation>
    </message>
    <message>
        <source>такого файла нет</source>
        <translation>there is no such file</translation>
    </message>
    <message>
        <source>Не удалось удалить логфайл %1</source>
        <translation>The journal %1 could not be deleted</translation>
    </message>
    <message>
        <source>Не удалось переместить логфайл %1 в корзину</source>
        <translation>The journal %1 could not be moved to the trash</translation>
    </message>
</context>
<context>
    <name>JournalPanel</name>
    <message>
        <source>№     Псевдоним        Адам               Ева                  ДатаХ              Результат</source>
        <translation>No.     Alias        Adam               Eve                  Date X              Result</translation>
    </message>
    <message>
        <source>Выберите пункт оглавления для просмотра</source>
        <translation>Choose a contents entry to view it</translation>
    </message>
    <message>
        <source>Общие сведения</source>
        <translation>General information</translation>
    </message>
    <message>
        <source>Установка и удаление</source>
        <translation>Installing and removing</translation>
    </message>
    <message>
        <source>Использование</source>
        <translation>Using the program</translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Назначение кнопок</source>
        <translation>What the buttons do</translation>
    </message>
    <message>
        <source>Управление логфайлом</source>
        <translation>Managing the journal</translation>
    </message>
    <message>
        <source>Отправка писем</source>
        <translation>Sending letters</translation>
    </message>
    <message>
        <source>Имена и Знаки</source>
        <translation>Names and Signs</translation>
    </message>
    <message>
        <source>Несколько советов будущим родителям</source>
        <translation>Some advice for future parents</translation>
    </message>
    <message>
        <source>  Всего записей</source>
        <translation>  Records in total</translation>
    </message>
    <message>
        <source>&amp;Удалить </source>
        <translation>De&amp;lete </translation>
    </message>
    <message>
        <source>Удалить &amp;все</source>
        <translation>Delete &amp;all</translation>
    </message>
    <message>
        <source>Предпр&amp;осмотр</source>
        <translation>Pre&amp;view</translation>
    </message>
    <message>
        <source>Пе&amp;чать</source>
        <translation>Pr&amp;int</translation>
    </message>
    <message>
        <source>Почт&amp;а</source>
        <translation>&amp;Mail</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message numerus="yes">
        <source>
Строки с отказом пропущены: %n.</source>
        <translation>
            <numerusform>
%n row with a refusal skipped.</numerusform>
            <numerusform>
%n rows with a refusal skipped.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>
Нераспознанные строки пропущены: %n.</source>
        <translation>
            <numerusform>
%n unrecognised row skipped.</numerusform>
            <numerusform>
%n unrecognised rows skipped.</numerusform>
        </translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; уже существует.
Заменить его?</source>
        <translation>The file &quot;%1&quot; already exists.
Replace it?</translation>
    </message>
    <message>
        <source>Не удалось записать файл календаря &quot;%1&quot;: %2</source>
        <translation>The calendar file &quot;%1&quot; could not be written: %2</translation>
    </message>
    <message>
        <source>Сохранить в календарь…</source>
        <translation>Save to calendar…</translation>
    </message>
    <message>
        <source>Сохранить в календарь выбранную строку…</source>
        <translation>Save the selected row to calendar…</translation>
    </message>
    <message>
        <source>Сохранить в календарь все строки…</source>
        <translation>Save all rows to calendar…</translation>
    </message>
    <message>
        <source>В выбранных строках нет ни прогноза, ни периода для календаря.</source>
        <translation>The chosen rows hold neither a forecast nor a period for a calendar.</translation>
    </message>
    <message>
        <source>Сохранить в календарь</source>
        <translation>Save to calendar</translation>
    </message>
    <message>
        <source>Календарь iCalendar (*.ics)</source>
        <translation>iCalendar calendar (*.ics)</translation>
    </message>
    <message numerus="yes">
        <source>В календарь записано событий: %n.</source>
        <translation>
            <numerusform>%n event written to the calendar.</numerusform>
            <numerusform>%n events written to the calendar.</numerusform>
        </translation>
    </message>
    <message>
        <source>Справка по использованию программы Plodvex</source>
        <translation>Help on using Plodvex</translation>
    </message>
    <message>
        <source>Содержание</source>
        <translation>Contents</translation>
    </message>
    <message numerus="yes">
        <source>Вернуть удалённые записи (%n)</source>
        <translation>
            <numerusform>Restore deleted records (%n)</numerusform>
            <numerusform>Restore deleted records (%n)</numerusform>
        </translation>
    </message>
    <message>
        <source>Вернуть удалённую запись №%1 \ %2</source>
        <translation>Restore deleted record No. %1 \ %2</translation>
    </message>
    <message>
        <source>Текст справки не найден в программе.</source>
        <translation>The help text is missing from the program.</translation>
    </message>
    <message>
        <source>Панель закрыта</source>
        <translation>Panel closed</translation>
    </message>
    <message>
        <source>Открыт логфайл</source>
        <translation>Journal shown</translation>
    </message>
    <message>
        <source>Открыта справка</source>
        <translation>Help shown</translation>
    </message>
    <message numerus="yes">
        <source>Всего записей:  %n  (загружено %1%)</source>
        <translation>
            <numerusform>Records in total:  %n  (%1% loaded)</numerusform>
            <numerusform>Records in total:  %n  (%1% loaded)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Всего записей:  %n</source>
        <translation>
            <numerusform>Records in total:  %n</numerusform>
            <numerusform>Records in total:  %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Вернуть удалённые записи</source>
        <translation>Restore deleted records</translation>
    </message>
    <message>
        <source>Вы действительно хотите удалить запись №%1 \ %2?</source>
        <translation>Do you really want to delete record No. %1 \ %2?</translation>
    </message>
    <message numerus="yes">
        <source>Вы действительно хотите удалить все записи в логфайле?
Логфайл (записей: %n) будет перемещён в корзину; вернуть записи можно клавишами Ctrl+Z. Если до удаления логфайл изменит другая программа, он не будет удалён.</source>
        <translation>
            <numerusform>Do you really want to delete all records of the journal?
The journal (%n record) will be moved to the trash; Ctrl+Z brings the records back. If another program changes the journal before it is deleted, it is not deleted.</numerusform>
            <numerusform>Do you really want to delete all records of the journal?
The journal (%n records) will be moved to the trash; Ctrl+Z brings the records back. If another program changes the journal before it is deleted, it is not deleted.</numerusform>
        </translation>
    </message>
    <message>
        <source>Записи не удалены</source>
        <translation>The records were not deleted</translation>
    </message>
    <message>
        <source>Корзина недоступна: логфайл «%1» нельзя переместить в корзину.
Удалить его безвозвратно? Вернуть записи клавишами Ctrl+Z можно будет, только пока программа открыта.</source>
        <translation>The trash is not available: the journal &quot;%1&quot; cannot be moved to the trash.
Delete it for good? Ctrl+Z can bring the records back only while the program stays open.</translation>
    </message>
    <message>
        <source>%1: после показа журнала логфайл изменила другая программа или другое окно Plodvex. Журнал показан заново; проверьте его и повторите удаление.</source>
        <translation>%1: another program or another Plodvex window changed the journal after it was shown. The journal is shown anew; check it and delete again.</translation>
    </message>
    <message>
        <source>Записи не возвращены: корзина уже не хранит удалённый логфайл «%1» (его восстановили или удалили из корзины).</source>
        <translation>The records were not restored: the trash no longer holds the deleted journal &quot;%1&quot; (it was restored or removed from the trash).</translation>
    </message>
    <message>
        <source>Запись №%1 \ %2 не удалена</source>
        <translation>Record No. %1 \ %2 was not deleted</translation>
    </message>
    <message>
        <source>Разметка страниц журнала…</source>
        <translation>Laying out the journal&apos;s pages…</translation>
    </message>
    <message numerus="yes">
        <source>Журнал займёт при печати %n стр. Напечатать его весь?</source>
        <translation>
            <numerusform>The journal takes %n page when printed. Print all of it?</numerusform>
            <numerusform>The journal takes %n pages when printed. Print all of it?</numerusform>
        </translation>
    </message>
    <message>
        <source>Подготовка журнала к печати…</source>
        <translation>Preparing the journal for printing…</translation>
    </message>
    <message>
        <source>Вы уверены что принтер готов к работе?</source>
        <translation>Are you sure the printer is ready?</translation>
    </message>
    <message>
        <source>Принтер не настроен: в системе нет принтера по умолчанию. Добавьте принтер в настройках печати системы и повторите. Ничего не напечатано.</source>
        <translation>No printer is set up: the system has no default printer. Add a printer in the system&apos;s print settings and try again. Nothing was printed.</translation>
    </message>
    <message>
        <source>Запись страницы журнала %1 и документа %2…</source>
        <translation>Writing the journal page %1 and the document %2…</translation>
    </message>
</context>
<context>
    <name>JournalRecord</name>
    <message>
        <source>В псевдониме &quot;%1&quot; есть знаки, которых нет в кодировке Windows-1251 логфайла: %2. Замените их другими буквами.</source>
        <translation>The alias &quot;%1&quot; has characters that the journal&apos;s Windows-1251 encoding does not have: %2. Replace them with other letters.</translation>
    </message>
</context>
<context>
    <name>JournalTable</name>
    <message>
        <source>Псевдоним</source>
        <translation>Alias</translation>
    </message>
    <message>
        <source>Адам</source>
        <translation>Adam</translation>
    </message>
    <message>
        <source>Ева</source>
        <translation>Eve</translation>
    </message>
    <message>
        <source>ДатаХ</source>
        <translation>Date X</translation>
    </message>
    <message>
        <source>Результат</source>
        <translation>Result</translation>
    </message>
</context>
<context>
    <name>MailAction</name>
    <message>
        <source>не удалось запустить xdg-email (пакет xdg-utils)</source>
        <translation>could not start xdg-email (package xdg-utils)</translation>
    </message>
    <message>
        <source>не найдена почтовая программа для писем</source>
        <translation>no mail program for letters was found</translation>
    </message>
    <message>
        <source>не удалось прочитать файл вложения</source>
        <translation>the attachment file could not be read</translation>
    </message>
    <message>
        <source>почтовая программа не приняла письмо</source>
        <translation>the mail program did not take the letter</translation>
    </message>
    <message>
        <source>Письмо не передано почтовой программе: %1 (xdg-email, код %2). Ничего не отправлено.</source>
        <translation>The letter was not handed to the mail program: %1 (xdg-email, code %2). Nothing was sent.</translation>
    </message>
</context>
<context>
    <name>MailLetter</name>
    <message>
        <source>Здравствуйте %1 !<byte value="xd"/>Посылаю прогноз Plodvex.</source>
        <translation>Hello %1 !<byte value="xd"/>I am sending you a Plodvex forecast.</translation>
    </message>
    <message>
        <source>С наилучшими пожеланиями !</source>
        <translation>With best wishes !</translation>
    </message>
    <message>
        <source>С наилучшими пожеланиями ! Ваш : %1.</source>
        <translation>With best wishes ! Yours : %1.</translation>
    </message>
    <message>
        <source>Таблица прогнозов слишком велика для текста письма и приложена файлом %1.</source>
        <translation>The table of forecasts is too large for the text of the letter and is attached as the file %1.</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>
Папка программы: %1
Файл справки: %2
</source>
        <translation>
Program folder: %1
Help file: %2
</translation>
    </message>
    <message>
        <source>Не удалось создать папку данных &quot;%1&quot;.</source>
        <translation>The data folder &quot;%1&quot; could not be created.</translation>
    </message>
</context>
<context>
    <name>ModalBoxes</name>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Кому будем отсылать?</source>
        <translation>Whom shall we send it to?</translation>
    </message>
    <message>
        <source>Введите email получателя письма</source>
        <translation>Enter the recipient&apos;s e-mail address</translation>
    </message>
</context>
<context>
    <name>NameLists</name>
    <message>
        <source>Не удалось прочитать список имен %1</source>
        <translation>The name list %1 could not be read</translation>
    </message>
    <message>
        <source>Не удалось записать список имен %1</source>
        <translation>The name list %1 could not be written</translation>
    </message>
</context>
<context>
    <name>NamesPage</name>
    <message>
        <source>Здесь Вы можете подобрать имя для будущего ребенка.</source>
        <translation>Choose a name from a catalogue of Russian and Muslim names (in Russian).</translation>
    </message>
    <message>
        <source>Всего имен в базе</source>
        <translation>Names in the catalogue</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>В данной категории</source>
        <translation>In this category</translation>
    </message>
    <message>
        <source>Пол</source>
        <translation>Sex</translation>
    </message>
    <message>
        <source>Выберите  пол ребенка</source>
        <translation>Choose the child&apos;s sex</translation>
    </message>
    <message>
        <source>Мужской</source>
        <translation>Male</translation>
    </message>
    <message>
        <source>Женский</source>
        <translation>Female</translation>
    </message>
    <message>
        <source>Тип имени</source>
        <translation>Name type</translation>
    </message>
    <message>
        <source>Выберите тип имени</source>
        <translation>Choose the type of name</translation>
    </message>
    <message>
        <source>Христианское</source>
        <translation>Christian</translation>
    </message>
    <message>
        <source>Мусульманское</source>
        <translation>Muslim</translation>
    </message>
    <message>
        <source>Список имен</source>
        <translation>Name list</translation>
    </message>
    <message>
        <source>Просмотреть список</source>
        <translation>Browse the list</translation>
    </message>
    <message>
        <source>Свои списки имен</source>
        <translation>Own name lists</translation>
    </message>
    <message>
        <source>&amp;Случайное имя</source>
        <translation>&amp;Random name</translation>
    </message>
    <message>
        <source>Список имен «%1» не найден в программе.</source>
        <translation>The name list &quot;%1&quot; is missing from the program.</translation>
    </message>
</context>
<context>
    <name>PeriodsPage</name>
    <message>
        <source>Здесь Вы можете определить периоды  </source>
        <translation>Here you can find the periods  </translation>
    </message>
    <message>
        <source>Для зачатия </source>
        <translation>To conceive a </translation>
    </message>
    <message>
        <source>Выберите желаемый пол ребенка</source>
        <translation>Choose the sex you wish for</translation>
    </message>
    <message>
        <source>мальчика</source>
        <translation>boy</translation>
    </message>
    <message>
        <source>девочки</source>
        <translation>girl</translation>
    </message>
    <message>
        <source>наиболее  благоприятен</source>
        <translation>the most favourable is</translation>
    </message>
    <message>
        <source>следующий  ближайший  период  времени</source>
        <translation>the next nearest period of time</translation>
    </message>
    <message>
        <source>отсчитанный от </source>
        <translation>counted from </translation>
    </message>
    <message>
        <source>&amp;Календарь года</source>
        <translation>&amp;Year calendar</translation>
    </message>
    <message>
        <source>Дни года, благоприятные для мальчика и для девочки</source>
        <translation>Days of the year favourable for a boy and for a girl</translation>
    </message>
    <message>
        <source>&amp;Рассчитать период</source>
        <translation>&amp;Calculate period</translation>
    </message>
    <message>
        <source>Да&amp;лее</source>
        <translation>Ne&amp;xt</translation>
    </message>
</context>
<context>
    <name>SettingsPage</name>
    <message>
        <source>Здесь Вы можете изменить настройки программы.</source>
        <translation>Here you can change the program&apos;s settings.</translation>
    </message>
    <message>
        <source>На старте загружать данные последней пары </source>
        <translation>Load the last couple&apos;s data at start </translation>
    </message>
    <message>
        <source>Записывать результаты в логфайл</source>
        <translation>Write the results to the journal</translation>
    </message>
    <message>
        <source>Случайная картинка при старте</source>
        <translation>Random picture at start</translation>
    </message>
    <message>
        <source>Прикреплять  логфайл к письму как вложение</source>
        <translation>Attach the journal to the letter as a file</translation>
    </message>
    <message>
        <source>Возраст Адама</source>
        <translation>Adam&apos;s age</translation>
    </message>
    <message>
        <source>Минимальный    Максимальный</source>
        <translation>Minimum        Maximum</translation>
    </message>
</context>
<context>
    <name>SignsPage</name>
    <message>
        <source>Здесь Вы можете ознакомиться с общей информацией о знаках зодиака и их совместимости между собой.</source>
        <translation>Here you can read about the signs of the zodiac and how well they get on with each other.</translation>
    </message>
    <message>
        <source>Знак зодиака</source>
        <translation>Zodiac sign</translation>
    </message>
    <message>
        <source>Дружит</source>
        <translation>Friends with</translation>
    </message>
    <message>
        <source>Не дружит</source>
        <translation>At odds with</translation>
    </message>
    <message>
        <source>Выберите пункт оглавления для просмотра
Для остановки нажмите &quot;Закрыть&quot;</source>
        <translation>Choose a contents entry to view it
To stop, choose &quot;Close&quot;</translation>
    </message>
    <message>
        <source>Козерог</source>
        <translation>Capricorn</translation>
    </message>
    <message>
        <source>Водолей</source>
        <translation>Aquarius</translation>
    </message>
    <message>
        <source>Рыбы</source>
        <translation>Pisces</translation>
    </message>
    <message>
        <source>Овен</source>
        <translation>Aries</translation>
    </message>
    <message>
        <source>Телец</source>
        <translation>Taurus</translation>
    </message>
    <message>
        <source>Близнецы</source>
        <translation>Gemini</translation>
    </message>
    <message>
        <source>Рак</source>
        <translation>Cancer</translation>
    </message>
    <message>
        <source>Лев</source>
        <translation>Leo</translation>
    </message>
    <message>
        <source>Дева</source>
        <translation>Virgo</translation>
    </message>
    <message>
        <source>Весы</source>
        <translation>Libra</translation>
    </message>
    <message>
        <source>Скорпион</source>
        <translation>Scorpio</translation>
    </message>
    <message>
        <source>Стрелец</source>
        <translation>Sagittarius</translation>
    </message>
    <message>
        <source>Совместимость</source>
        <translation>Compatibility</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Тексты о знаках зодиака не найдены в программе.</source>
        <translation>The texts on the zodiac signs are missing from the program.</translation>
    </message>
    <message>
        <source>Прокрутка остановлена</source>
        <translation>Scrolling stopped</translation>
    </message>
    <message>
        <source>Прокрутка продолжена</source>
        <translation>Scrolling resumed</translation>
    </message>
</context>
<context>
    <name>StartNames</name>
    <message>
        <source>Введите псевдоним!</source>
        <translation>Enter an alias!</translation>
    </message>
</context>
<context>
    <name>TfmNasc</name>
    <message>
        <source>Plodvex v.6</source>
        <translation>Plodvex v.6</translation>
    </message>
    <message>
        <source>&amp;Данные </source>
        <translation>&amp;Data </translation>
    </message>
    <message>
        <source>Введите данные о датах рождения родителей  и дате зачатия ребенка</source>
        <translation>Enter the parents&apos; birth dates and the child&apos;s conception date</translation>
    </message>
    <message>
        <source>Логфайл</source>
        <translation>Journal</translation>
    </message>
    <message>
        <source>Внесите новое, или выберите  в списке
название логфайла</source>
        <translation>Type a new journal name,
or choose one from the list</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>Псевдоним пары</source>
        <translation>Couple&apos;s alias</translation>
    </message>
    <message>
        <source>Внесите или выберите  псевдоним  для 
пары Адам-Ева. Не более 20 символов!</source>
        <translation>Type or choose an alias for 
the Adam-Eve couple. At most 20 characters!</translation>
    </message>
    <message>
        <source>Адам-Ева</source>
        <translation>Adam-Eve</translation>
    </message>
    <message>
        <source>Даты рождения </source>
        <translation>Birth dates </translation>
    </message>
    <message>
        <source>Дата зачатия</source>
        <translation>Conception date</translation>
    </message>
    <message>
        <source>Адам</source>
        <translation>Adam</translation>
    </message>
    <message>
        <source>Ева</source>
        <translation>Eve</translation>
    </message>
    <message>
        <source>Дитя</source>
        <translation>Child</translation>
    </message>
    <message>
        <source>Наиболее вероятно, что у Вас будет</source>
        <translation>Most likely you will have a</translation>
    </message>
    <message>
        <source>П&amp;роверить</source>
        <translation>&amp;Check</translation>
    </message>
    <message>
        <source>&amp;Периоды</source>
        <translation>&amp;Periods</translation>
    </message>
    <message>
        <source>&amp;Имена</source>
        <translation>&amp;Names</translation>
    </message>
    <message>
        <source>&amp;Знаки</source>
        <translation>&amp;Signs</translation>
    </message>
    <message>
        <source>&amp;Настройки</source>
        <translation>Se&amp;ttings</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Вкладки</source>
        <translation>Tabs</translation>
    </message>
    <message>
        <source>Дата рождения Адама, ДД.ММ.ГГГГ; Alt+Вниз открывает календарь</source>
        <translation>Adam&apos;s birth date, DD.MM.YYYY; Alt+Down opens the calendar</translation>
    </message>
    <message>
        <source>Дата рождения Евы, ДД.ММ.ГГГГ; Alt+Вниз открывает календарь</source>
        <translation>Eve&apos;s birth date, DD.MM.YYYY; Alt+Down opens the calendar</translation>
    </message>
    <message>
        <source>Дата зачатия, ДД.ММ.ГГГГ; Alt+Вниз открывает календарь</source>
        <translation>Conception date, DD.MM.YYYY; Alt+Down opens the calendar</translation>
    </message>
    <message>
        <source>День, от которого ищется период, ДД.ММ.ГГГГ; Alt+Вниз открывает календарь</source>
        <translation>Day the period is counted from, DD.MM.YYYY; Alt+Down opens the calendar</translation>
    </message>
    <message>
        <source>Возраст Адама: минимальный</source>
        <translation>Adam&apos;s age: minimum</translation>
    </message>
    <message>
        <source>Меняется стрелками вверх и вниз</source>
        <translation>Changed with the Up and Down arrows</translation>
    </message>
    <message>
        <source>Возраст Адама: максимальный</source>
        <translation>Adam&apos;s age: maximum</translation>
    </message>
    <message>
        <source>Результат</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Сегодня</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>Дата зачатия и начало периода становятся сегодняшним днем</source>
        <translation>The conception date and the period&apos;s start become today</translation>
    </message>
    <message>
        <source>Показать логфайл</source>
        <translation>Show journal</translation>
    </message>
    <message>
        <source>Показать или скрыть логфайл</source>
        <translation>Show or hide the journal</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Показать или скрыть справку</source>
        <translation>Show or hide the help</translation>
    </message>
    <message>
        <source>Записи логфайла</source>
        <translation>Journal records</translation>
    </message>
    <message>
        <source>Клавиша меню: сохранить в календарь</source>
        <translation>Menu key: save to a calendar</translation>
    </message>
    <message>
        <source>Текст справки</source>
        <translation>Help text</translation>
    </message>
    <message>
        <source>Содержание справки</source>
        <translation>Help contents</translation>
    </message>
    <message>
        <source>Знаки зодиака</source>
        <translation>Zodiac signs</translation>
    </message>
    <message>
        <source>Текст знака</source>
        <translation>Sign text</translation>
    </message>
    <message>
        <source>Пробел останавливает и продолжает прокрутку, стрелки прокручивают текст</source>
        <translation>Space stops and resumes scrolling, the arrows scroll the text</translation>
    </message>
    <message>
        <source>Совместимость знаков</source>
        <translation>Sign compatibility</translation>
    </message>
    <message>
        <source>Закрыть панель</source>
        <translation>Close panel</translation>
    </message>
    <message>
        <source>Домашняя страница программы, Enter открывает ее в браузере</source>
        <translation>The program&apos;s home page; Enter opens it in the browser</translation>
    </message>
    <message>
        <source>Календарь: %1</source>
        <translation>Calendar: %1</translation>
    </message>
    <message>
        <source>Еще не родилась</source>
        <translation>Not born yet</translation>
    </message>
    <message>
        <source>Еще не родился</source>
        <translation>Not born yet</translation>
    </message>
    <message>
        <source>Полных лет: %1</source>
        <translation>Age: %1</translation>
    </message>
    <message>
        <source>Введите даты рождения Адама и Евы и дату зачатия</source>
        <translation>Enter Adam&apos;s and Eve&apos;s birth dates and the conception date</translation>
    </message>
    <message>
        <source>Введите псевдоним пары: прогноз записывается в логфайл под ним</source>
        <translation>Enter the couple&apos;s alias: the forecast is written to the journal under it</translation>
    </message>
    <message>
        <source>Сегодня: дата зачатия и начало периода становятся сегодняшним днем</source>
        <translation>Today: the conception date and the period&apos;s start become today</translation>
    </message>
    <message>
        <source>Показать или скрыть справку (F1; о программе: Shift+F1)</source>
        <translation>Show or hide the help (F1; about: Shift+F1)</translation>
    </message>
    <message>
        <source>не в файле</source>
        <translation>not in a file</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About Plodvex</translation>
    </message>
    <message>
        <source>%1, версия %2
Прогноз пола будущего ребенка по правилу обновления крови.

Лицензия: проприетарная, все права у автора.
Домашняя страница: %3

Рабочая папка (логфайлы, списки): %4
Папка программы (выгрузки, справка): %5
Настройки: %6</source>
        <translation>%1, version %2
A forecast of the future child&apos;s sex by the rule of blood renewal.

Licence: proprietary, all rights reserved by the author.
Home page: %3

Working folder (journals, lists): %4
Program folder (exports, help): %5
Settings: %6</translation>
    </message>
    <message>
        <source>Даты пары «%1» в логфайле повреждены; поля дат не изменены.</source>
        <translation>The dates of the couple &quot;%1&quot; in the journal are damaged; the date fields are left as they were.</translation>
    </message>
    <message>
        <source>Введено предельное количество(%1) символов!</source>
        <translation>The limit of %1 characters has been reached!</translation>
    </message>
    <message>
        <source>Файл настроек &quot;%1&quot; не удалось прочитать: это не файл реестра.
Переименовать его тоже не удалось, поэтому он оставлен как есть, и настройки этого сеанса в нём не сохранятся. Программа начинает с настроек по умолчанию.</source>
        <translation>The settings file &quot;%1&quot; could not be read: it is not a registry file.
It could not be renamed either, so it is left as it is, and this session&apos;s settings will not be saved in it. The program starts with the default settings.</translation>
    </message>
    <message>
        <source>Файл настроек &quot;%1&quot; не удалось прочитать: это не файл реестра.
Он сохранён без изменений как &quot;%2&quot;. Программа начинает с настроек по умолчанию.</source>
        <translation>The settings file &quot;%1&quot; could not be read: it is not a registry file.
It is kept unchanged as &quot;%2&quot;. The program starts with the default settings.</translation>
    </message>
    <message>
        <source>Настройки не сохранены в файле настроек: причина неизвестна. При следующем запуске будут прежние настройки.</source>
        <translation>The settings were not saved in the settings file: the reason is unknown. The next start will have the previous settings.</translation>
    </message>
    <message>
        <source>Настройки не сохранены в файле %1. При следующем запуске будут прежние настройки.</source>
        <translation>The settings were not saved in the file %1. The next start will have the previous settings.</translation>
    </message>
    <message>
        <source>Период не рассчитан: введите псевдоним пары</source>
        <translation>No period calculated: enter the couple&apos;s alias</translation>
    </message>
    <message>
        <source>%1, %2 из %3</source>
        <translation>%1, %2 of %3</translation>
    </message>
</context>
<context>
    <name>WorkDialog</name>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>YearData</name>
    <message>
        <source>%1: %2, фертильный день</source>
        <translation>%1: %2, fertile day</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1, день цикла %2</source>
        <translation>%1, cycle day %2</translation>
    </message>
    <message>
        <source>%1, даты рождения родителей не введены</source>
        <translation>%1, the parents&apos; birth dates are not entered</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1, п.д.р. %2, %3</source>
        <translation>%1, est. birth %2, %3</translation>
    </message>
    <message>
        <source>%1, равные веса</source>
        <translation>%1, equal weights</translation>
    </message>
</context>
<context>
    <name>YearPicture</name>
    <message>
        <source>Календарь года %1</source>
        <translation>Year calendar %1</translation>
    </message>
    <message>
        <source>Адам %1   Ева %2   возраст Адама от %3 до %4 лет</source>
        <translation>Adam %1   Eve %2   Adam&apos;s age from %3 to %4 years</translation>
    </message>
    <message>
        <source>Даты рождения родителей не введены</source>
        <translation>The parents&apos; birth dates are not entered</translation>
    </message>
    <message>
        <source>мальчик: %1</source>
        <translation>boy: %1</translation>
    </message>
    <message>
        <source>девочка: %1</source>
        <translation>girl: %1</translation>
    </message>
    <message>
        <source>отказ: %1</source>
        <translation>refused: %1</translation>
    </message>
    <message>
        <source>желаемый пол</source>
        <translation>wished sex</translation>
    </message>
    <message>
        <source>равные веса</source>
        <translation>equal weights</translation>
    </message>
    <message>
        <source>сегодня</source>
        <translation>today</translation>
    </message>
    <message>
        <source>ДатаХ</source>
        <translation>Date X</translation>
    </message>
    <message>
        <source>дни зачатия для мальчика: %1, для девочки: %2</source>
        <translation>conception days for a boy: %1, for a girl: %2</translation>
    </message>
    <message>
        <source>кровь Адама: доля четырехлетнего цикла</source>
        <translation>Adam&apos;s blood: share of the four-year cycle</translation>
    </message>
    <message>
        <source>кровь Евы: доля трехлетнего цикла</source>
        <translation>Eve&apos;s blood: share of the three-year cycle</translation>
    </message>
    <message>
        <source>Где линия Адама ниже линии Евы, кровь отца моложе и дни благоприятны для мальчика; где выше — для девочки.</source>
        <translation>Where Adam&apos;s line is below Eve&apos;s, the father&apos;s blood is younger and the days favour a boy; where it is above, a girl.</translation>
    </message>
</context>
<context>
    <name>YearViewLink</name>
    <message>
        <source>Дата зачатия: %1</source>
        <translation>Conception date: %1</translation>
    </message>
</context>
<context>
    <name>YearWindow</name>
    <message>
        <source>Печать календаря года</source>
        <translation>Print the year calendar</translation>
    </message>
    <message>
        <source>Календарь года %1</source>
        <translation>Year calendar %1</translation>
    </message>
    <message>
        <source>Календарь года</source>
        <translation>Year calendar</translation>
    </message>
    <message>
        <source>Дни года</source>
        <translation>Days of the year</translation>
    </message>
    <message>
        <source>Стрелки: день и неделя; PageUp, PageDown: год; Home: сегодня; Enter: взять день датой зачатия</source>
        <translation>Arrows: day and week; PageUp, PageDown: year; Home: today; Enter: take the day as the conception date</translation>
    </message>
    <message>
        <source>Предыдущий год</source>
        <translation>Previous year</translation>
    </message>
    <message>
        <source>Предыдущий год (PageUp)</source>
        <translation>Previous year (PageUp)</translation>
    </message>
    <message>
        <source>Следующий год</source>
        <translation>Next year</translation>
    </message>
    <message>
        <source>Следующий год (PageDown)</source>
        <translation>Next year (PageDown)</translation>
    </message>
    <message>
        <source>Сегодня</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>Год и день сегодня (Home)</source>
        <translation>Today&apos;s year and day (Home)</translation>
    </message>
    <message>
        <source>Сохранить…</source>
        <translation>Save…</translation>
    </message>
    <message>
        <source>Записать год рисунком PNG или документом PDF</source>
        <translation>Write the year as a PNG picture or a PDF document</translation>
    </message>
    <message>
        <source>Печать…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <source>Напечатать год на листе A4</source>
        <translation>Print the year on an A4 sheet</translation>
    </message>
    <message>
        <source>Выбранный день</source>
        <translation>Chosen day</translation>
    </message>
    <message>
        <source>Цикл не учитывается: отметьте &quot;Учитывать цикл&quot;.</source>
        <translation>The cycle is not used: tick &quot;Use the cycle&quot;.</translation>
    </message>
    <message>
        <source>Даты рождения родителей не введены.</source>
        <translation>The parents&apos; birth dates are not entered.</translation>
    </message>
    <message>
        <source>Впереди нет рассчитанных дней: введите первый день последних месячных заново.</source>
        <translation>No days are calculated ahead: enter the first day of the last menstruation again.</translation>
    </message>
    <message>
        <source>Дни для зачатия в календарь</source>
        <translation>Days for conception to a calendar</translation>
    </message>
    <message>
        <source>Дни для зачатия.ics</source>
        <translation>Days for conception.ics</translation>
    </message>
    <message>
        <source>Календарь iCalendar (*.ics)</source>
        <translation>iCalendar calendar (*.ics)</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; уже существует.
Заменить его?</source>
        <translation>The file &quot;%1&quot; already exists.
Replace it?</translation>
    </message>
    <message>
        <source>В ближайших окнах нет дней для зачатия, благоприятных для желаемого пола: записывать в календарь нечего.</source>
        <translation>The next windows have no conception days that favour the wished sex: there is nothing to write to a calendar.</translation>
    </message>
    <message>
        <source>Не удалось записать файл календаря &quot;%1&quot;: %2</source>
        <translation>The calendar file &quot;%1&quot; could not be written: %2</translation>
    </message>
    <message numerus="yes">
        <source>В календарь записано событий: %n.</source>
        <translation>
            <numerusform>%n event was written to the calendar.</numerusform>
            <numerusform>%n events were written to the calendar.</numerusform>
        </translation>
    </message>
    <message>
        <source>Календарь %1.png</source>
        <translation>Calendar %1.png</translation>
    </message>
    <message>
        <source>Сохранить календарь года</source>
        <translation>Save the year calendar</translation>
    </message>
    <message>
        <source>Рисунок PNG (*.png);;Документ PDF (*.pdf)</source>
        <translation>PNG picture (*.png);;PDF document (*.pdf)</translation>
    </message>
    <message>
        <source>Файл сохранен: %1</source>
        <translation>File saved: %1</translation>
    </message>
    <message>
        <source>Не удалось записать файл &quot;%1&quot;. Выберите другую папку или имя.</source>
        <translation>The file &quot;%1&quot; could not be written. Choose another folder or name.</translation>
    </message>
    <message>
        <source>Не удалось напечатать календарь года: принтер не отвечает.</source>
        <translation>The year calendar could not be printed: the printer does not answer.</translation>
    </message>
    <message>
        <source>Печать недоступна: не найден модуль печати %1. Сохраните календарь в PDF и напечатайте его другой программой.</source>
        <translation>Printing is not available: the print module %1 was not found. Save the calendar as a PDF and print it with another program.</translation>
    </message>
</context>
<context>
    <name>Zodiac</name>
    <message>
        <source>Козерог</source>
        <translation>Capricorn</translation>
    </message>
    <message>
        <source>Водолей</source>
        <translation>Aquarius</translation>
    </message>
    <message>
        <source>Рыбы</source>
        <translation>Pisces</translation>
    </message>
    <message>
        <source>Овен</source>
        <translation>Aries</translation>
    </message>
    <message>
        <source>Телец</source>
        <translation>Taurus</translation>
    </message>
    <message>
        <source>Близнецы</source>
        <translation>Gemini</translation>
    </message>
    <message>
        <source>Рак</source>
        <translation>Cancer</translation>
    </message>
    <message>
        <source>Лев</source>
        <translation>Leo</translation>
    </message>
    <message>
        <source>Дева</source>
        <translation>Virgo</translation>
    </message>
    <message>
        <source>Весы</source>
        <translation>Libra</translation>
    </message>
    <message>
        <source>Скорпион</source>
        <translation>Scorpio</translation>
    </message>
    <message>
        <source>Стрелец</source>
        <translation>Sagittarius</translation>
    </message>
</context>
</TS>
