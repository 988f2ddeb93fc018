<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>CompareCommand</name>
    <message>
        <source>Сравнение с CLSF</source>
        <translation>Compare with CLSF</translation>
    </message>
    <message>
        <source>У станка «%1» нет поворотных осей: сравнивать нечего. Выберите станок с поворотными осями.</source>
        <translation>The machine “%1” has no rotary axes: there is nothing to compare. Choose a machine with rotary axes.</translation>
    </message>
    <message>
        <source>Сравнение с CLSF: УП</source>
        <translation>Compare with CLSF: NC program</translation>
    </message>
    <message>
        <source>УП (*.UP *.up *.DAT *.dat *.MPF *.mpf *.PTP *.ptp *.TXT *.txt *.NC *.nc *.NGC *.ngc);;Все файлы (*)</source>
        <translation>NC programs (*.UP *.up *.DAT *.dat *.MPF *.mpf *.PTP *.ptp *.TXT *.txt *.NC *.nc *.NGC *.ngc);;All files (*)</translation>
    </message>
    <message>
        <source>Сравнение с CLSF: файл CLSF</source>
        <translation>Compare with CLSF: CLSF file</translation>
    </message>
    <message>
        <source>CLSF (*.CLS *.cls *.CLSF *.clsf);;Все файлы (*)</source>
        <translation>CLSF (*.CLS *.cls *.CLSF *.clsf);;All files (*)</translation>
    </message>
    <message>
        <source>Сравнение с CLSF...</source>
        <translation>Comparing with CLSF...</translation>
    </message>
    <message>
        <source>Невозможно прочитать файл:
%1</source>
        <translation>Cannot read the file:
%1</translation>
    </message>
</context>
<context>
    <name>DialogBatchUi</name>
    <message>
        <source>Информация</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Подтверждение</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Перекодирование файла...</source>
        <translation>Recoding the file...</translation>
    </message>
</context>
<context>
    <name>MachinePicture</name>
    <message>
        <source>сферические углы θ, φ</source>
        <translation>spherical angles θ, φ</translation>
    </message>
    <message>
        <source>схема 0: A вокруг X, затем C вокруг Z</source>
        <translation>scheme 0: A about X, then C about Z</translation>
    </message>
    <message>
        <source>схема 1: B под 45° (0,1,−1), затем C</source>
        <translation>scheme 1: B at 45° (0,1,−1), then C</translation>
    </message>
    <message>
        <source>схема 2: B под 45° (0,1,1), затем C</source>
        <translation>scheme 2: B at 45° (0,1,1), then C</translation>
    </message>
    <message>
        <source>схема 3: B вокруг Y, затем C вокруг Z</source>
        <translation>scheme 3: B about Y, then C about Z</translation>
    </message>
    <message>
        <source>схема 4: A вокруг X, затем B вокруг Y</source>
        <translation>scheme 4: A about X, then B about Y</translation>
    </message>
    <message>
        <source>схема 5: A вокруг X (обратно), затем C</source>
        <translation>scheme 5: A about X (reversed), then C</translation>
    </message>
    <message>
        <source>схема 6: одна ось B вокруг Y</source>
        <translation>scheme 6: B about Y only</translation>
    </message>
    <message>
        <source>схема 7: A вокруг X, затем C вокруг Z</source>
        <translation>scheme 7: A about X, then C about Z</translation>
    </message>
    <message>
        <source>схема 8: одна ось A вокруг X (обратно)</source>
        <translation>scheme 8: A about X only (reversed)</translation>
    </message>
</context>
<context>
    <name>OwnMachinePicture</name>
    <message>
        <source>сферическая схема</source>
        <translation>spherical scheme</translation>
    </message>
    <message>
        <source>схема %1</source>
        <translation>scheme %1</translation>
    </message>
</context>
<context>
    <name>ProgramCheckCommand</name>
    <message>
        <source>Проверка программы</source>
        <translation>Program check</translation>
    </message>
    <message>
        <source>У станка «%1» нет поворотных осей: проверять нечего. Выберите станок с поворотными осями.</source>
        <translation>The machine “%1” has no rotary axes: there is nothing to check. Choose a machine with rotary axes.</translation>
    </message>
    <message>
        <source>УП (*.UP *.up *.DAT *.dat *.MPF *.mpf *.PTP *.ptp *.TXT *.txt *.NC *.nc *.NGC *.ngc);;Все файлы (*)</source>
        <translation>NC programs (*.UP *.up *.DAT *.dat *.MPF *.mpf *.PTP *.ptp *.TXT *.txt *.NC *.nc *.NGC *.ngc);;All files (*)</translation>
    </message>
    <message>
        <source>CLSF (*.CLS *.cls *.CLSF *.clsf);;Все файлы (*)</source>
        <translation>CLSF (*.CLS *.cls *.CLSF *.clsf);;All files (*)</translation>
    </message>
    <message>
        <source>Проверка программы...</source>
        <translation>Checking the program...</translation>
    </message>
    <message>
        <source>Невозможно прочитать файл:
%1</source>
        <translation>Cannot read the file:
%1</translation>
    </message>
</context>
<context>
    <name>ProgramCheckView</name>
    <message>
        <source>%1 мм, предел %2 мм</source>
        <translation>%1 mm, limit %2 mm</translation>
    </message>
    <message>
        <source>%1 °/мин, предел %2 °/мин</source>
        <translation>%1 °/min, limit %2 °/min</translation>
    </message>
    <message>
        <source>%1 мм/мин, предел %2 мм/мин</source>
        <translation>%1 mm/min, limit %2 mm/min</translation>
    </message>
    <message>
        <source>Ошибок и предупреждений нет</source>
        <translation>No errors or warnings</translation>
    </message>
    <message numerus="yes">
        <source>%n ошибок</source>
        <translation>
            <numerusform>%n error</numerusform>
            <numerusform>%n errors</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n предупреждений</source>
        <translation>
            <numerusform>%n warning</numerusform>
            <numerusform>%n warnings</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n движений</source>
        <translation>
            <numerusform>%n motion</numerusform>
            <numerusform>%n motions</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QProgressDialog</name>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TFormAbout</name>
    <message>
        <source>Об авторах..</source>
        <translation>About the authors..</translation>
    </message>
    <message>
        <source>kinecalc</source>
        <translation>kinecalc</translation>
    </message>
    <message>
        <source>©</source>
        <translation>©</translation>
    </message>
</context>
<context>
    <name>TFormMain</name>
    <message>
        <source>Расчет i,j,k - по заданным углам A,B,C ( и наоборот).</source>
        <translation>Tool axis i,j,k from the rotary angles A,B,C (and back).</translation>
    </message>
    <message>
        <source>Расчет i,j,k - по заданным углам A,B,C ( и наоборот)</source>
        <translation>Tool axis i,j,k from the rotary angles A,B,C (and back)</translation>
    </message>
    <message>
        <source>Кинематические схемы</source>
        <translation>Machine kinematics</translation>
    </message>
    <message>
        <source>Строка описания..</source>
        <translation>Description line..</translation>
    </message>
    <message>
        <source>Метод решения</source>
        <translation>Solution method</translation>
    </message>
    <message>
        <source>A=</source>
        <translation>A=</translation>
    </message>
    <message>
        <source>B=</source>
        <translation>B=</translation>
    </message>
    <message>
        <source>C=</source>
        <translation>C=</translation>
    </message>
    <message>
        <source>i=</source>
        <translation>i=</translation>
    </message>
    <message>
        <source>j=</source>
        <translation>j=</translation>
    </message>
    <message>
        <source>k=</source>
        <translation>k=</translation>
    </message>
    <message>
        <source>угол A</source>
        <translation>angle A</translation>
    </message>
    <message>
        <source>угол B</source>
        <translation>angle B</translation>
    </message>
    <message>
        <source>Угол C</source>
        <translation>angle C</translation>
    </message>
    <message>
        <source>вспомогательный угол A</source>
        <translation>second solution, angle A</translation>
    </message>
    <message>
        <source>вспомогательный угол B</source>
        <translation>second solution, angle B</translation>
    </message>
    <message>
        <source>вспомогательный угол C</source>
        <translation>second solution, angle C</translation>
    </message>
    <message>
        <source>Решить...</source>
        <translation>Solve...</translation>
    </message>
    <message>
        <source>Вычислить...</source>
        <translation>Calculate...</translation>
    </message>
    <message>
        <source>Ввод строки</source>
        <translation>Line input</translation>
    </message>
    <message>
        <source>ввод значений в строку </source>
        <translation>type the values in one line </translation>
    </message>
    <message>
        <source>(a,b,c   или   i,j,k)</source>
        <translation>(a,b,c   or   i,j,k)</translation>
    </message>
    <message>
        <source>Автозаполнение строки ввода</source>
        <translation>Fill the input line from the fields</translation>
    </message>
    <message>
        <source>Вычисление длины вектора</source>
        <translation>Vector length</translation>
    </message>
    <message>
        <source>Загрузить УП/CLSF</source>
        <translation>Load NC/CLSF</translation>
    </message>
    <message>
        <source>Определение имени УП/CLSF</source>
        <translation>Choose the NC program or CLSF file</translation>
    </message>
    <message>
        <source>Алгоритм не проводит проверку на 
правильность формата файлов.
 - это целиком лежит на пользователе.....</source>
        <translation>The program does not check 
the format of the files:
 - that is entirely up to the user.....</translation>
    </message>
    <message>
        <source>Подсказка</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>Не показывать &apos;Окно сообщений&apos;</source>
        <translation>Don&apos;t show the &apos;Message window&apos;</translation>
    </message>
    <message>
        <source>Окно с сообщениями об ошибках не выводиться</source>
        <translation>The window with the error messages is not shown</translation>
    </message>
    <message>
        <source>Картинка: bmp- [ 240 x 270 ]</source>
        <translation>Picture: bmp- [ 240 x 270 ]</translation>
    </message>
    <message>
        <source>Счетчик =</source>
        <translation>Step =</translation>
    </message>
    <message>
        <source>Константа приращения углов (счетчик)</source>
        <translation>Angle increment of the step buttons</translation>
    </message>
    <message>
        <source>Константа приращения углов</source>
        <translation>Angle increment</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>Опции</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Закрыть программу</source>
        <translation>Close the program</translation>
    </message>
    <message>
        <source>О программе...</source>
        <translation>About...</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About the program</translation>
    </message>
</context>
<context>
    <name>TFormMessage</name>
    <message>
        <source>ToolBar1</source>
        <translation>ToolBar1</translation>
    </message>
    <message>
        <source>Стереть...</source>
        <translation>Clear...</translation>
    </message>
    <message>
        <source>Стереть содержимое окна..</source>
        <translation>Clear the window..</translation>
    </message>
</context>
<context>
    <name>TFormProgramCheck</name>
    <message>
        <source>Проверка программы</source>
        <translation>Program check</translation>
    </message>
    <message>
        <source>Показать:</source>
        <translation>Show:</translation>
    </message>
    <message>
        <source>Все</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Ошибки и предупреждения</source>
        <translation>Errors and warnings</translation>
    </message>
    <message>
        <source>Только ошибки</source>
        <translation>Errors only</translation>
    </message>
    <message>
        <source>Инструмент, мм:</source>
        <translation>Tool, mm:</translation>
    </message>
    <message>
        <source>Длина инструмента от базовой точки шпинделя до вершины, мм</source>
        <translation>Tool length from the spindle gauge point to the tool tip, mm</translation>
    </message>
    <message>
        <source>Ноль X, Y, Z:</source>
        <translation>Work zero X, Y, Z:</translation>
    </message>
    <message>
        <source>Ноль программы (смещение детали) в координатах станка, мм. Пусто: как в файле станка.</source>
        <translation>Program zero (work offset) in machine coordinates, mm. Empty: as in the machine file.</translation>
    </message>
    <message>
        <source>TCP с начала</source>
        <translation>TCP from the start</translation>
    </message>
    <message>
        <source>УП начинается с включённым TCP (G43.4, M128, TRAORI...)</source>
        <translation>The NC program starts with TCP on (G43.4, M128, TRAORI...)</translation>
    </message>
    <message>
        <source>Проверить снова</source>
        <translation>Check again</translation>
    </message>
    <message>
        <source>Проверить программу ещё раз с этими длиной инструмента, нулём и TCP</source>
        <translation>Check the program again with this tool length, work zero and TCP</translation>
    </message>
    <message>
        <source>Колесо мыши: масштаб по движениям; перетаскивание: сдвиг.
Ctrl+колесо над дорожкой: масштаб по высоте; Ctrl+перетаскивание: сдвиг вверх-вниз;
двойной щелчок: дорожка во всю высоту.</source>
        <translation>Mouse wheel: zoom along the motions; drag: pan.
Ctrl+wheel over a lane: zoom its height; Ctrl+drag: pan up and down;
double-click: the lane at full height.</translation>
    </message>
    <message>
        <source>Строки</source>
        <translation>Lines</translation>
    </message>
    <message>
        <source>Важность</source>
        <translation>Severity</translation>
    </message>
    <message>
        <source>Находка</source>
        <translation>Finding</translation>
    </message>
    <message>
        <source>Ось</source>
        <translation>Axis</translation>
    </message>
    <message>
        <source>Значение</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Подробно</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Строки программы у выбранной находки</source>
        <translation>Program lines around the selected finding</translation>
    </message>
    <message>
        <source>Вся программа</source>
        <translation>Whole program</translation>
    </message>
    <message>
        <source>Вся программа, каждая дорожка во всю высоту</source>
        <translation>Whole program, every lane at full height</translation>
    </message>
    <message>
        <source>График в PNG...</source>
        <translation>Plot to PNG...</translation>
    </message>
    <message>
        <source>Углы в CSV...</source>
        <translation>Angles to CSV...</translation>
    </message>
    <message>
        <source>Таблица в PNG...</source>
        <translation>Table to PNG...</translation>
    </message>
    <message>
        <source>Таблица в CSV...</source>
        <translation>Table to CSV...</translation>
    </message>
</context>
<context>
    <name>kinecalc::ComparePlot</name>
    <message>
        <source>угол между осями инструмента, °</source>
        <translation>angle between tool axes, °</translation>
    </message>
    <message>
        <source>расстояние между вершинами, мм</source>
        <translation>distance between tool tips, mm</translation>
    </message>
    <message>
        <source>допуск %1</source>
        <translation>tolerance %1</translation>
    </message>
    <message>
        <source>: не сравнивается (TCP выключен, у станка нет геометрии)</source>
        <translation>: not compared (TCP off, the machine has no geometry)</translation>
    </message>
</context>
<context>
    <name>kinecalc::ProgramPlot</name>
    <message>
        <source>подача, мм/мин</source>
        <translation>feed, mm/min</translation>
    </message>
    <message>
        <source>%1, мм</source>
        <translation>%1, mm</translation>
    </message>
    <message>
        <source>заданная</source>
        <translation>programmed</translation>
    </message>
    <message>
        <source>достижимая</source>
        <translation>reachable</translation>
    </message>
    <message>
        <source>наклон</source>
        <translation>tilt</translation>
    </message>
    <message>
        <source>стр. %1</source>
        <translation>line %1</translation>
    </message>
    <message>
        <source>движения %1 – %2 из %3</source>
        <translation>motions %1 – %2 of %3</translation>
    </message>
</context>
<context>
    <name>kinecalc::TFormCompare</name>
    <message>
        <source>Сравнение с CLSF — %1</source>
        <translation>Compare with CLSF — %1</translation>
    </message>
    <message>
        <source>Допуск:</source>
        <translation>Tolerance:</translation>
    </message>
    <message>
        <source>Пары, отличающиеся больше допуска, — отклонения</source>
        <translation>Pairs that differ by more than the tolerance are deviations</translation>
    </message>
    <message>
        <source>Допуск угла между осями инструмента, градусы</source>
        <translation>Tolerance of the angle between the tool axes, degrees</translation>
    </message>
    <message>
        <source>°</source>
        <translation>°</translation>
    </message>
    <message>
        <source>Допуск расстояния между вершинами инструмента, мм</source>
        <translation>Tolerance of the distance between the tool tips, mm</translation>
    </message>
    <message>
        <source>мм</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>L:</source>
        <translation>L:</translation>
    </message>
    <message>
        <source>Длина инструмента от базовой точки шпинделя, мм (для вершин УП без TCP)</source>
        <translation>Tool length from the spindle gauge point, mm (for NC tips without TCP)</translation>
    </message>
    <message>
        <source>Ноль:</source>
        <translation>Zero:</translation>
    </message>
    <message>
        <source>Ноль программы X, Y, Z в координатах станка; пусто — из файла станка</source>
        <translation>Program zero X, Y, Z in machine coordinates; empty: from the machine file</translation>
    </message>
    <message>
        <source>TCP</source>
        <translation>TCP</translation>
    </message>
    <message>
        <source>TCP включён в начале программы, пока программа его не переключит</source>
        <translation>TCP is on at the start of the program until the program switches it</translation>
    </message>
    <message>
        <source>MSYS: как записано</source>
        <translation>MSYS: as written</translation>
    </message>
    <message>
        <source>MSYS: абсолютно</source>
        <translation>MSYS: absolute</translation>
    </message>
    <message>
        <source>Как читать MSYS файла CLSF: движения как записаны или переведённые из его системы координат</source>
        <translation>How to read the CLSF file&apos;s MSYS: motions as written, or transformed out of its coordinate system</translation>
    </message>
    <message>
        <source>Сравнить</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>Сравнить заново с этими параметрами</source>
        <translation>Compare again with these settings</translation>
    </message>
    <message>
        <source>Все находки</source>
        <translation>All findings</translation>
    </message>
    <message>
        <source>Ошибки и предупреждения</source>
        <translation>Errors and warnings</translation>
    </message>
    <message>
        <source>Только ошибки</source>
        <translation>Errors only</translation>
    </message>
    <message>
        <source>Вид</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Важность</source>
        <translation>Severity</translation>
    </message>
    <message>
        <source>Строки УП</source>
        <translation>NC lines</translation>
    </message>
    <message>
        <source>Строки CLSF</source>
        <translation>CLSF lines</translation>
    </message>
    <message>
        <source>Угол, °</source>
        <translation>Angle, °</translation>
    </message>
    <message>
        <source>Вершина, мм</source>
        <translation>Tip, mm</translation>
    </message>
    <message>
        <source>Подробности</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>УП</source>
        <translation>NC</translation>
    </message>
    <message>
        <source>CLSF</source>
        <translation>CLSF</translation>
    </message>
    <message>
        <source>Вся программа</source>
        <translation>Whole program</translation>
    </message>
    <message>
        <source>График в PNG</source>
        <translation>Plot to PNG</translation>
    </message>
    <message>
        <source>Находки в CSV</source>
        <translation>Findings to CSV</translation>
    </message>
    <message>
        <source>Пары в CSV</source>
        <translation>Pairs to CSV</translation>
    </message>
    <message>
        <source>Каждая сопоставленная пара: строка УП, строка CLSF, угол, расстояние</source>
        <translation>Every matched pair: NC line, CLSF line, angle, distance</translation>
    </message>
    <message>
        <source>Сравнение с CLSF</source>
        <translation>Compare with CLSF</translation>
    </message>
    <message>
        <source>Допуск угла — не число от 0 до 180: «%1»</source>
        <translation>The angle tolerance is not a number from 0 to 180: “%1”</translation>
    </message>
    <message>
        <source>Допуск вершины — не число не меньше 0: «%1»</source>
        <translation>The tip tolerance is not a number of 0 or more: “%1”</translation>
    </message>
    <message>
        <source>Длина инструмента — не число: «%1»</source>
        <translation>The tool length is not a number: “%1”</translation>
    </message>
    <message>
        <source>Ноль %1 — не число: «%2»</source>
        <translation>Work zero %1 is not a number: “%2”</translation>
    </message>
    <message>
        <source>%1. УП: %2, CLSF: %3; сопоставлено: %4.</source>
        <translation>%1. NC: %2, CLSF: %3; matched: %4.</translation>
    </message>
    <message>
        <source>  Ось инструмента: до %1°, в среднем %2°.</source>
        <translation>  Tool axis: up to %1°, mean %2°.</translation>
    </message>
    <message>
        <source>  Вершина: до %1 мм, в среднем %2 мм.</source>
        <translation>  Tip: up to %1 mm, mean %2 mm.</translation>
    </message>
    <message>
        <source>  Вершина не сравнивается (TCP выключен, у станка нет геометрии).</source>
        <translation>  Tips are not compared (TCP off, the machine has no geometry).</translation>
    </message>
    <message>
        <source>  Находок нет.</source>
        <translation>  No findings.</translation>
    </message>
    <message>
        <source>Это сравниваемый файл, он не будет заменён:
%1</source>
        <translation>This is one of the compared files; it will not be replaced:
%1</translation>
    </message>
    <message>
        <source>Невозможно записать файл:
%1</source>
        <translation>Cannot write the file:
%1</translation>
    </message>
    <message numerus="yes">
        <source>%n пар</source>
        <translation>
            <numerusform>%n pair</numerusform>
            <numerusform>%n pairs</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kinecalc::TFormMain</name>
    <message>
        <source>Загрузить УП</source>
        <translation>Load NC program</translation>
    </message>
    <message>
        <source>Загрузить CLSF</source>
        <translation>Load CLSF</translation>
    </message>
    <message>
        <source>Язык</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Открыть папку станков</source>
        <translation>Open the machines folder</translation>
    </message>
    <message>
        <source>Перечитать станки</source>
        <translation>Reload the machines</translation>
    </message>
    <message>
        <source>Проверка программы</source>
        <translation>Program check</translation>
    </message>
    <message>
        <source>Проверить всю УП или CLSF на выбранном станке: пределы хода, скачки осей, полюс; график и таблица находок.
Файл, брошенный на окно с Ctrl или Shift, тоже проверяется.</source>
        <translation>Check the whole NC program or CLSF file on the selected machine: travel limits, axis flips, pole; a plot and a table of the findings.
A file dropped on the window with Ctrl or Shift is checked too.</translation>
    </message>
    <message>
        <source>Сравнить с CLSF...</source>
        <translation>Compare with CLSF...</translation>
    </message>
    <message>
        <source>Сравнить УП с файлом CLSF, из которого она получена: ось инструмента и вершина каждого кадра против движения CLSF; график отклонений и таблица находок.</source>
        <translation>Compare an NC program with the CLSF file it was posted from: the tool axis and tip of every block against its CLSF motion; a plot of the deviations and a table of the findings.</translation>
    </message>
    <message>
        <source>%1 - оси %2</source>
        <translation>%1 - axes %2</translation>
    </message>
    <message>
        <source>  (папка %1)</source>
        <translation>  (folder %1)</translation>
    </message>
</context>
<context>
    <name>kinecalc::TFormProgramCheck</name>
    <message>
        <source>Длина инструмента, ноль и TCP нужны для положений линейных осей и подач: у станка нет геометрии в файле станка.</source>
        <translation>Tool length, work zero and TCP are needed for the linear axis positions and the feeds: the machine file gives this machine no geometry.</translation>
    </message>
    <message>
        <source>Пусто: ноль из файла станка (X %1, Y %2, Z %3)</source>
        <translation>Empty: the work zero of the machine file (X %1, Y %2, Z %3)</translation>
    </message>
    <message>
        <source>Длина инструмента — не число: «%1»</source>
        <translation>The tool length is not a number: “%1”</translation>
    </message>
    <message>
        <source>Ноль %1 — не число: «%2»</source>
        <translation>Work zero %1 is not a number: “%2”</translation>
    </message>
    <message>
        <source>%1 = %2 мм</source>
        <translation>%1 = %2 mm</translation>
    </message>
    <message>
        <source>ускоренный ход</source>
        <translation>rapid traverse</translation>
    </message>
    <message>
        <source>подача %1 мм/мин, достижимая %2 мм/мин</source>
        <translation>feed %1 mm/min, reachable %2 mm/min</translation>
    </message>
    <message>
        <source>весь файл</source>
        <translation>whole file</translation>
    </message>
    <message>
        <source>за пределом хода</source>
        <translation>over the travel limit</translation>
    </message>
    <message>
        <source>скачки</source>
        <translation>flips</translation>
    </message>
    <message>
        <source>полюс</source>
        <translation>pole</translation>
    </message>
    <message>
        <source>недостижимо</source>
        <translation>unreachable</translation>
    </message>
    <message>
        <source>вырожденный вектор</source>
        <translation>zero-length tool vector</translation>
    </message>
    <message>
        <source>число не прочитано</source>
        <translation>unreadable number</translation>
    </message>
    <message>
        <source>система координат (MSYS)</source>
        <translation>coordinate system (MSYS)</translation>
    </message>
    <message>
        <source>не понято</source>
        <translation>unsupported</translation>
    </message>
    <message>
        <source>движения не распознаны</source>
        <translation>no motions recognised</translation>
    </message>
    <message>
        <source>ход линейной оси</source>
        <translation>linear axis travel</translation>
    </message>
    <message>
        <source>скорость оси</source>
        <translation>axis speed</translation>
    </message>
    <message>
        <source>Проверка программы — %1</source>
        <translation>Program check — %1</translation>
    </message>
    <message>
        <source>Проверка программы</source>
        <translation>Program check</translation>
    </message>
    <message>
        <source>График в PNG</source>
        <translation>Plot to PNG</translation>
    </message>
    <message>
        <source>Таблица в PNG</source>
        <translation>Table to PNG</translation>
    </message>
    <message>
        <source>Таблица в CSV</source>
        <translation>Table to CSV</translation>
    </message>
    <message>
        <source>Углы в CSV</source>
        <translation>Angles to CSV</translation>
    </message>
    <message>
        <source>УП</source>
        <translation>NC program</translation>
    </message>
    <message>
        <source>  %1: от %2° до %3°, путь %4°.</source>
        <translation>  %1: from %2° to %3°, travel %4°.</translation>
    </message>
    <message>
        <source>  Находок нет.</source>
        <translation>  No findings.</translation>
    </message>
    <message>
        <source>  Находки: %1.</source>
        <translation>  Findings: %1.</translation>
    </message>
    <message>
        <source>Строка %1: %2
</source>
        <translation>Line %1: %2
</translation>
    </message>
    <message>
        <source>наклон = %1</source>
        <translation>tilt = %1</translation>
    </message>
    <message>
        <source>Это файл проверяемой программы, он не будет заменён:
%1</source>
        <translation>This is the file of the program being checked; it will not be replaced:
%1</translation>
    </message>
    <message>
        <source>Таблица слишком длинна для картинки: сохраните её в CSV.</source>
        <translation>The table is too long for a picture: save it as CSV.</translation>
    </message>
    <message>
        <source>Невозможно записать файл:
%1</source>
        <translation>Cannot write the file:
%1</translation>
    </message>
</context>
</TS>
