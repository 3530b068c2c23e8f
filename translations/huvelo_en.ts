<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>CommandLine</name>
    <message>
        <source>неизвестный параметр %1</source>
        <translation>unknown option %1</translation>
    </message>
    <message>
        <source>лишний аргумент %1</source>
        <translation>unexpected argument %1</translation>
    </message>
    <message>
        <source>не удаётся открыть дисплей: не заданы ни DISPLAY, ни WAYLAND_DISPLAY</source>
        <translation>cannot open the display: neither DISPLAY nor WAYLAND_DISPLAY is set</translation>
    </message>
    <message>
        <source>не удаётся открыть дисплей %1</source>
        <translation>cannot open the display %1</translation>
    </message>
    <message>
        <source>не удаётся открыть дисплей Wayland %1</source>
        <translation>cannot open the Wayland display %1</translation>
    </message>
    <message>
        <source>Использование: huvelo [--pick [--print[=ШАБЛОН]]]
Подбор цвета для веб- и экранного дизайна.

  --pick             взять цвет с экрана лупой (в запущенном окне, если оно есть);
                     текст цвета попадает и в буфер обмена
  --print[=ШАБЛОН]   с --pick: без окна вывести взятый цвет одной строкой по шаблону
                     (метки как в строке шаблона; без него #hRhGhB, то есть #RRGGBB);
                     отмена — код 1, нет снимка экрана — код 2
  -h, --help         показать эту справку и выйти
  --version          показать версию и выйти

Запущенный снова, Huvelo выводит своё окно на передний план.
Настройки: HV.cnf рядом с переносной копией, иначе ~/.config/Huvelo/HV.cnf.
</source>
        <translation>Usage: huvelo [--pick [--print[=TEMPLATE]]]
A colour picker for web and screen design.

  --pick             take a colour from the screen with the loupe (in the running window,
                     if there is one); its text goes to the clipboard too
  --print[=TEMPLATE] with --pick: no window; print the colour taken as one line made by
                     the template (tokens as in the template line; #hRhGhB, that is
                     #RRGGBB, unless given); status 1 when cancelled, 2 when no copy of
                     the screen can be had
  -h, --help         show this help and exit
  --version          show the version and exit

Started again while running, Huvelo brings its window to the front.
Settings: HV.cnf beside a portable copy, else ~/.config/Huvelo/HV.cnf.
</translation>
    </message>
    <message>
        <source>%1 действует только вместе с --pick</source>
        <translation>%1 works only with --pick</translation>
    </message>
    <message>
        <source>шаблон %1 не годится: нужна одна непустая строка без управляющих знаков</source>
        <translation>the template %1 will not do: it must be one line, not empty, without control characters</translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <source>файл слишком велик (%1 байт)</source>
        <translation>the file is too large (%1 bytes)</translation>
    </message>
    <message>
        <source>слишком много строк</source>
        <translation>too many lines</translation>
    </message>
</context>
<context>
    <name>SettingsFolder</name>
    <message>
        <source>нет такой папки</source>
        <translation>there is no such folder</translation>
    </message>
    <message>
        <source>на её месте ссылка</source>
        <translation>a link stands in its place</translation>
    </message>
    <message>
        <source>в ней нет файла этой программы: папку подменили</source>
        <translation>it does not hold this program&apos;s file: the folder was swapped</translation>
    </message>
    <message>
        <source>папки %1 нет, а создать её можно только в своей папке</source>
        <translation>%1 is missing, and a folder is made only inside a folder of your own</translation>
    </message>
    <message>
        <source>%1 — не папка</source>
        <translation>%1 is not a folder</translation>
    </message>
    <message>
        <source>%1 может изменить другой пользователь</source>
        <translation>another user can change %1</translation>
    </message>
    <message>
        <source>это ссылка в чужой папке</source>
        <translation>it is a link in a folder that is not yours</translation>
    </message>
    <message>
        <source>ссылка ведёт в никуда</source>
        <translation>it is a link to nothing</translation>
    </message>
    <message>
        <source>это не обычный файл</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>файл слишком велик (%1 байт)</source>
        <translation>the file is too large (%1 bytes)</translation>
    </message>
    <message>
        <source>ссылка ведёт не на обычный файл</source>
        <translation>it is a link to something other than a regular file</translation>
    </message>
    <message>
        <source>на его месте папка</source>
        <translation>a folder stands in its place</translation>
    </message>
    <message>
        <source>на его месте не обычный файл</source>
        <translation>something other than a regular file stands in its place</translation>
    </message>
    <message>
        <source>файл закрыт для записи</source>
        <translation>the file cannot be written</translation>
    </message>
    <message>
        <source>папка %1 закрыта для записи</source>
        <translation>the folder %1 cannot be written</translation>
    </message>
    <message>
        <source>настройки не уместились бы в файле: %1</source>
        <translation>the settings would not fit in the file: %1</translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>это общая папка программ</source>
        <translation>it is a folder that programs share</translation>
    </message>
    <message>
        <source>папка принадлежит другому или открыта для записи другим</source>
        <translation>the folder belongs to someone else or others can write it</translation>
    </message>
    <message>
        <source>папка закрыта для записи</source>
        <translation>the folder cannot be written</translation>
    </message>
    <message>
        <source>нет домашней папки</source>
        <translation>there is no home folder</translation>
    </message>
    <message>
        <source>Настройки будут сохраняться в %1.</source>
        <translation>The settings will be saved in %1.</translation>
    </message>
    <message>
        <source>Настройки этого сеанса не будут сохранены.</source>
        <translation>This session&apos;s settings will not be saved.</translation>
    </message>
    <message>
        <source>Настройки этого сеанса не будут сохранены: %1 не годится для них (%2)</source>
        <translation>This session&apos;s settings will not be saved: %1 cannot take them (%2)</translation>
    </message>
    <message>
        <source>, папка %1 — тоже (%2)</source>
        <translation>, nor can the folder %1 (%2)</translation>
    </message>
    <message>
        <source>Не удалось прочитать файл настроек %1:
%2.</source>
        <translation>The settings file %1 could not be read:
%2.</translation>
    </message>
    <message>
        <source>
Он не будет перезаписан. </source>
        <translation>
It will not be written over. </translation>
    </message>
    <message>
        <source>
Он не будет перезаписан. Настройки этого сеанса не будут сохранены.</source>
        <translation>
It will not be written over. This session&apos;s settings will not be saved.</translation>
    </message>
    <message>
        <source>Файл настроек %1 не может быть записан: %2.
</source>
        <translation>The settings file %1 cannot be written: %2.
</translation>
    </message>
    <message>
        <source>Настройки не сохранены в %1: они не уместились бы в файле (%2). Файл остался прежним.</source>
        <translation>The settings were not saved in %1: they would not fit in the file (%2). The file was left as it was.</translation>
    </message>
    <message>
        <source>Настройки не сохранены в %1: %2; они будут сохранены в %3.</source>
        <translation>The settings were not saved in %1: %2; they will be saved in %3.</translation>
    </message>
    <message>
        <source>Настройки не сохранены в %1: %2.</source>
        <translation>The settings were not saved in %1: %2.</translation>
    </message>
    <message>
        <source>Настройки не сохранены: папка %1 для них не годится (%2).</source>
        <translation>The settings were not saved: the folder %1 cannot take them (%2).</translation>
    </message>
</context>
<context>
    <name>hv::SingleInstance</name>
    <message>
        <source>блокировка %1 недоступна; программа запускается сама по себе</source>
        <translation>the lock %1 cannot be had; starting on its own</translation>
    </message>
    <message>
        <source>не удаётся принимать запросы через %1: %2</source>
        <translation>cannot take requests through %1: %2</translation>
    </message>
</context>
<context>
    <name>hv::TForm2</name>
    <message>
        <source> Редактор шаблонов</source>
        <translation> Template editor</translation>
    </message>
    <message>
        <source>Удалите или добавьте строку</source>
        <translation>Delete or add a line below,</translation>
    </message>
    <message>
        <source>в нижнем поле, обозначая место вставки</source>
        <translation>writing where each colour component</translation>
    </message>
    <message>
        <source>значения цветовой компоненты знаками:</source>
        <translation>goes with these tokens:</translation>
    </message>
    <message>
        <source>dR, dG, dB - компоненты в базисе 10;</source>
        <translation>dR, dG, dB - components in decimal;</translation>
    </message>
    <message>
        <source>hR, hG, hB - компоненты в базисе 16.</source>
        <translation>hR, hG, hB - components in hex.</translation>
    </message>
    <message>
        <source>Применить</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>  Отмена </source>
        <translation>  Cancel </translation>
    </message>
</context>
<context>
    <name>hv::TForm4</name>
    <message>
        <source> Выбор экранного цвета</source>
        <translation> Pick a colour from the screen</translation>
    </message>
    <message>
        <source>Применить</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>  Отмена  </source>
        <translation>  Cancel  </translation>
    </message>
    <message>
        <source>1 пиксель</source>
        <translation>1 pixel</translation>
    </message>
    <message>
        <source>Среднее 3 × 3</source>
        <translation>Mean of 3 × 3</translation>
    </message>
    <message>
        <source>Среднее 5 × 5</source>
        <translation>Mean of 5 × 5</translation>
    </message>
    <message>
        <source> Выберите участок </source>
        <translation> Choose an area </translation>
    </message>
    <message>
        <source> Выберите цвет </source>
        <translation> Choose a colour </translation>
    </message>
    <message>
        <source> Текущий цвет </source>
        <translation> Under the pointer </translation>
    </message>
    <message>
        <source> Выбранный цвет </source>
        <translation> Picked colour </translation>
    </message>
    <message>
        <source>Сдвижка на</source>
        <translation>Arrows move</translation>
    </message>
    <message>
        <source>пунктов</source>
        <translation>points</translation>
    </message>
    <message>
        <source>Рабочий стол не разрешил снимок экрана.

Как разрешить его снова, сказано в README программы, в разделе «The screen picker on Wayland desktops».</source>
        <translation>The desktop did not allow a screenshot.

How to allow it again is told in the program&apos;s README, in the section &quot;The screen picker on Wayland desktops&quot;.</translation>
    </message>
    <message>
        <source>Рабочий стол не ответил на запрос снимка экрана.</source>
        <translation>The desktop did not answer the request for a screenshot.</translation>
    </message>
    <message>
        <source>Не удалось получить изображение экрана</source>
        <translation>No picture of the screen could be had</translation>
    </message>
    <message>
        <source>x=%1 y=%2</source>
        <translation>x=%1 y=%2</translation>
    </message>
    <message>
        <source>, монитор %1</source>
        <translation>, monitor %1</translation>
    </message>
</context>
<context>
    <name>hv::TForm5</name>
    <message>
        <source>О программе Huvelo</source>
        <translation>About Huvelo</translation>
    </message>
    <message>
        <source>версия 3.1</source>
        <translation>version 3.1</translation>
    </message>
    <message>
        <source>бесплатный продукт</source>
        <translation>free software</translation>
    </message>
</context>
<context>
    <name>hv::THV</name>
    <message>
        <source>Дополнительный цвет ( r=%1 g=%2 b=%3 )</source>
        <translation>Complementary colour ( r=%1 g=%2 b=%3 )</translation>
    </message>
    <message>
        <source>Цвет текста</source>
        <translation>Text colour</translation>
    </message>
    <message>
        <source>Пример использования цвета</source>
        <translation>The colour in use</translation>
    </message>
    <message>
        <source>ниже AA</source>
        <translation>below AA</translation>
    </message>
    <message>
        <source>крупный текст AA</source>
        <translation>large text AA</translation>
    </message>
    <message>
        <source>текст AA, крупный AAA</source>
        <translation>text AA, large AAA</translation>
    </message>
    <message>
        <source>текст AAA</source>
        <translation>text AAA</translation>
    </message>
    <message>
        <source>Пример цвета: контраст %1, %2</source>
        <translation>Sample: contrast %1, %2</translation>
    </message>
    <message>
        <source>Пользовательская палитра</source>
        <translation>Your palette</translation>
    </message>
    <message>
        <source>Предыдущие и смежные цвета</source>
        <translation>Recent and related colours</translation>
    </message>
    <message>
        <source>Для активизации подсказки включите галочку справа</source>
        <translation>Tick the box on the right to turn hints on</translation>
    </message>
    <message>
        <source>Оттенки</source>
        <translation>Hues</translation>
    </message>
    <message>
        <source>Палитра градации оттенков</source>
        <translation>Hues in steps</translation>
    </message>
    <message>
        <source>Перетекание</source>
        <translation>Blend</translation>
    </message>
    <message>
        <source>Круговая палитра </source>
        <translation>Colour wheel </translation>
    </message>
    <message>
        <source>Палитра перетекания</source>
        <translation>Blended colours</translation>
    </message>
    <message>
        <source>Базис</source>
        <translation>Basic</translation>
    </message>
    <message>
        <source>Базисные и системные цвета</source>
        <translation>Basic and system colours</translation>
    </message>
    <message>
        <source>Цвета для экранного дизайна</source>
        <translation>Web-safe colours</translation>
    </message>
    <message>
        <source>Системная палитра</source>
        <translation>System palette</translation>
    </message>
    <message>
        <source>Палитра уточнения значения</source>
        <translation>Fine-tune the colour</translation>
    </message>
    <message>
        <source>Насыщенность цвета</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>Палитра градаций серого</source>
        <translation>Greys in steps</translation>
    </message>
    <message>
        <source>Красная компонента в базисе RGB</source>
        <translation>Red component (RGB)</translation>
    </message>
    <message>
        <source>Зелёная компонента в базисе RGB</source>
        <translation>Green component (RGB)</translation>
    </message>
    <message>
        <source>Синяя компонента в базисе RGB</source>
        <translation>Blue component (RGB)</translation>
    </message>
    <message>
        <source>Фон</source>
        <translation>Fill</translation>
    </message>
    <message>
        <source>Текст</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Цвет применять к фону примера</source>
        <translation>The colour fills the sample</translation>
    </message>
    <message>
        <source>Цвет применять к тексту примера</source>
        <translation>The colour is the sample&apos;s text</translation>
    </message>
    <message>
        <source>Палитра предыдущих и смежных цветов</source>
        <translation>Recent and related colours</translation>
    </message>
    <message>
        <source>Пал.:</source>
        <translation>Saved:</translation>
    </message>
    <message>
        <source>Пред.:</source>
        <translation>Last:</translation>
    </message>
    <message>
        <source>Занести текущий цвет в палитру</source>
        <translation>Add the colour to your palette</translation>
    </message>
    <message>
        <source>Дополнительный цвет</source>
        <translation>Complementary colour</translation>
    </message>
    <message>
        <source>Шаблон:</source>
        <translation>Template:</translation>
    </message>
    <message>
        <source>Шаблон текстового представления</source>
        <translation>Template of the colour as text</translation>
    </message>
    <message>
        <source>Редактор шаблоны</source>
        <translation>Template editor</translation>
    </message>
    <message>
        <source>Текстовое представление</source>
        <translation>The colour as text</translation>
    </message>
    <message>
        <source>Скопировать текстовое представление</source>
        <translation>Copy the colour as text</translation>
    </message>
    <message>
        <source>Скопировать растровый экземпляр</source>
        <translation>Copy the colour as a bitmap</translation>
    </message>
    <message>
        <source>Скопировать векторный экземпляр</source>
        <translation>Copy the colour as a vector picture</translation>
    </message>
    <message>
        <source>Строка подсказки</source>
        <translation>Hint line</translation>
    </message>
    <message>
        <source>Включение/отключение подсказки</source>
        <translation>Hints on or off</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Включение/отключение режима &quot;поверх всех&quot;</source>
        <translation>Keep on top, or not</translation>
    </message>
    <message>
        <source>Свернуть</source>
        <translation>Hide</translation>
    </message>
    <message>
        <source>Уменьшить</source>
        <translation>Shrink to a tile</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Цветовые оттенки</source>
        <translation>Hues</translation>
    </message>
    <message>
        <source>Цветовой круг</source>
        <translation>Colour wheel</translation>
    </message>
    <message>
        <source>Экранные цвета</source>
        <translation>Web-safe colours</translation>
    </message>
    <message>
        <source>Уточнение цвета</source>
        <translation>Fine-tune</translation>
    </message>
    <message>
        <source>Оттенки серого</source>
        <translation>Greys</translation>
    </message>
    <message>
        <source>Добавить цвет</source>
        <translation>Add the colour</translation>
    </message>
    <message>
        <source>Очистить палитру</source>
        <translation>Clear the palette</translation>
    </message>
    <message>
        <source>Выставить по Красной компоненте</source>
        <translation>Set by the red component</translation>
    </message>
    <message>
        <source>Выставить по Зелёной компоненте</source>
        <translation>Set by the green component</translation>
    </message>
    <message>
        <source>Выставить по Синей компоненте</source>
        <translation>Set by the blue component</translation>
    </message>
    <message>
        <source>Показать/скрыть текст</source>
        <translation>Show or hide the text</translation>
    </message>
    <message>
        <source>Уменьшить/увеличить</source>
        <translation>Tile or window</translation>
    </message>
    <message>
        <source>Скрыть/показать</source>
        <translation>Hide or show</translation>
    </message>
    <message>
        <source>Поверх всех</source>
        <translation>Keep on top</translation>
    </message>
    <message>
        <source>Ожидание снимка экрана…</source>
        <translation>Waiting for a screenshot…</translation>
    </message>
    <message>
        <source>Шаблоны длиннее %1 знаков (%2) укорочены до %1 знаков; при сохранении будут записаны укороченными.</source>
        <translation>Templates longer than %1 characters (%2) were cut to %1 characters; they will be saved as cut.</translation>
    </message>
    <message>
        <source>Последняя строка файла настроек (%1) — место признака «поверх всех окон», а это не «true» и не «false»: она не шаблон и не будет сохранена.</source>
        <translation>The last line of the settings file (%1) is where the stay-on-top flag belongs, and it is neither &quot;true&quot; nor &quot;false&quot;: it is no template and will not be saved.</translation>
    </message>
    <message>
        <source>Эти настройки не уместятся в файле настроек (%1): изменения этого сеанса не будут сохранены, файл останется прежним. Удалите лишние шаблоны.</source>
        <translation>These settings will not fit in the settings file (%1): this session&apos;s changes will not be saved, and the file stays as it is. Delete some templates.</translation>
    </message>
    <message>
        <source>Выбор экранного цвета (лупа: Ctrl+P)</source>
        <translation>Pick a colour from the screen (loupe: Ctrl+P)</translation>
    </message>
    <message>
        <source>Взять цвет лупой</source>
        <translation>Pick with the loupe</translation>
    </message>
</context>
</TS>
