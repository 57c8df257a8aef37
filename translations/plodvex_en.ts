<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>JournalPanel</name>
    <message>
        <source>№     Псевдоним        Адам               Ева                  ДатаХ              Результат</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выберите пункт оглавления для просмотра</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Общие сведения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Установка и удаление</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Использование</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Назначение кнопок</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Управление логфайлом</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Отправка писем</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Имена и Знаки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Несколько советов будущим родителям</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Всего записей</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Удалить </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Удалить &amp;все</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Предпр&amp;осмотр</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Пе&amp;чать</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Почт&amp;а</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NamesPage</name>
    <message>
        <source>Здесь Вы можете подобрать имя для будущего ребенка.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Всего имен в базе</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>В данной категории</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Пол</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выберите  пол ребенка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Мужской</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Женский</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Тип имени</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выберите тип имени</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Христианское</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Мусульманское</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Список имен</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Просмотреть список</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Свои списки имен</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Случайное имя</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PeriodsPage</name>
    <message>
        <source>Здесь Вы можете определить периоды  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Для зачатия </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выберите желаемый пол ребенка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>мальчика</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>девочки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>наиболее  благоприятен</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>следующий  ближайший  период  времени</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>отсчитанный от </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Календарь года</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Дни года, благоприятные для мальчика и для девочки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Рассчитать период</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Да&amp;лее</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsPage</name>
    <message>
        <source>Здесь Вы можете изменить настройки программы.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>На старте загружать данные последней пары </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Записывать результаты в логфайл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Случайная картинка при старте</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Прикреплять  логфайл к письму как вложение</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Возраст Адама</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Минимальный    Максимальный</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SignsPage</name>
    <message>
        <source>Здесь Вы можете ознакомиться с общей информацией о знаках зодиака и их совместимости между собой.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Знак зодиака</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Дружит</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не дружит</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выберите пункт оглавления для просмотра
Для остановки нажмите &quot;Закрыть&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Козерог</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Водолей</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Рыбы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Овен</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Телец</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Близнецы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Рак</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Лев</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Дева</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Весы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Скорпион</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Стрелец</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Совместимость</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfmNasc</name>
    <message>
        <source>Plodvex v.6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Данные </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Введите данные о датах рождения родителей  и дате зачатия ребенка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Логфайл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Внесите новое, или выберите  в списке
название логфайла</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Псевдоним пары</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Внесите или выберите  псевдоним  для 
пары Адам-Ева. Не более 20 символов!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Адам-Ева</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Даты рождения </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Дата зачатия</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Адам</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ева</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Дитя</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Наиболее вероятно, что у Вас будет</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>П&amp;роверить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Периоды</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Имена</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Знаки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Настройки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Result</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
