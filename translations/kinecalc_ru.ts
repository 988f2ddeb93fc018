<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="ru">
<context>
    <name>CompareCommand</name>
    <message>
        <source>Сравнение с CLSF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>У станка «%1» нет поворотных осей: сравнивать нечего. Выберите станок с поворотными осями.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сравнение с CLSF: УП</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>УП (*.UP *.up *.DAT *.dat *.MPF *.mpf *.PTP *.ptp *.TXT *.txt *.NC *.nc *.NGC *.ngc);;Все файлы (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сравнение с CLSF: файл CLSF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CLSF (*.CLS *.cls *.CLSF *.clsf);;Все файлы (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сравнение с CLSF...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Невозможно прочитать файл:
%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogBatchUi</name>
    <message>
        <source>Информация</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Подтверждение</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Перекодирование файла...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MachinePicture</name>
    <message>
        <source>сферические углы θ, φ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>схема 0: A вокруг X, затем C вокруг Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>схема 1: B под 45° (0,1,−1), затем C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>схема 2: B под 45° (0,1,1), затем C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>схема 3: B вокруг Y, затем C вокруг Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>схема 4: A вокруг X, затем B вокруг Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>схема 5: A вокруг X (обратно), затем C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>схема 6: одна ось B вокруг Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>схема 7: A вокруг X, затем C вокруг Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>схема 8: одна ось A вокруг X (обратно)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OwnMachinePicture</name>
    <message>
        <source>сферическая схема</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>схема %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProgramCheckCommand</name>
    <message>
        <source>Проверка программы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>У станка «%1» нет поворотных осей: проверять нечего. Выберите станок с поворотными осями.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>УП (*.UP *.up *.DAT *.dat *.MPF *.mpf *.PTP *.ptp *.TXT *.txt *.NC *.nc *.NGC *.ngc);;Все файлы (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CLSF (*.CLS *.cls *.CLSF *.clsf);;Все файлы (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Проверка программы...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Невозможно прочитать файл:
%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProgramCheckView</name>
    <message>
        <source>%1 мм, предел %2 мм</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 °/мин, предел %2 °/мин</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 мм/мин, предел %2 мм/мин</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ошибок и предупреждений нет</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n ошибок</source>
        <translation>
            <numerusform>%n ошибка</numerusform>
            <numerusform>%n ошибки</numerusform>
            <numerusform>%n ошибок</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n предупреждений</source>
        <translation>
            <numerusform>%n предупреждение</numerusform>
            <numerusform>%n предупреждения</numerusform>
            <numerusform>%n предупреждений</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n движений</source>
        <translation>
            <numerusform>%n движение</numerusform>
            <numerusform>%n движения</numerusform>
            <numerusform>%n движений</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QProgressDialog</name>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFormAbout</name>
    <message>
        <source>Об авторах..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kinecalc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>©</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFormMain</name>
    <message>
        <source>Расчет i,j,k - по заданным углам A,B,C ( и наоборот).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Расчет i,j,k - по заданным углам A,B,C ( и наоборот)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Кинематические схемы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Строка описания..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Метод решения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A=</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>B=</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C=</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>i=</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>j=</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>k=</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>угол A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>угол B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Угол C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>вспомогательный угол A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>вспомогательный угол B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>вспомогательный угол C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Решить...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вычислить...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ввод строки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ввод значений в строку </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(a,b,c   или   i,j,k)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Автозаполнение строки ввода</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вычисление длины вектора</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Загрузить УП/CLSF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Определение имени УП/CLSF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Алгоритм не проводит проверку на 
правильность формата файлов.
 - это целиком лежит на пользователе.....</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Подсказка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не показывать &apos;Окно сообщений&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Окно с сообщениями об ошибках не выводиться</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Картинка: bmp- [ 240 x 270 ]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Счетчик =</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Константа приращения углов (счетчик)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Константа приращения углов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>+</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Опции</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Закрыть программу</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>О программе...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>О программе</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFormMessage</name>
    <message>
        <source>ToolBar1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Стереть...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Стереть содержимое окна..</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFormProgramCheck</name>
    <message>
        <source>Проверка программы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Показать:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Все</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ошибки и предупреждения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Только ошибки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Инструмент, мм:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Длина инструмента от базовой точки шпинделя до вершины, мм</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ноль X, Y, Z:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ноль программы (смещение детали) в координатах станка, мм. Пусто: как в файле станка.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TCP с начала</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>УП начинается с включённым TCP (G43.4, M128, TRAORI...)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Проверить снова</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Проверить программу ещё раз с этими длиной инструмента, нулём и TCP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Колесо мыши: масштаб по движениям; перетаскивание: сдвиг.
Ctrl+колесо над дорожкой: масштаб по высоте; Ctrl+перетаскивание: сдвиг вверх-вниз;
двойной щелчок: дорожка во всю высоту.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Строки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Важность</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Находка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ось</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Значение</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Подробно</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Строки программы у выбранной находки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вся программа</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вся программа, каждая дорожка во всю высоту</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>График в PNG...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Углы в CSV...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Таблица в PNG...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Таблица в CSV...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kinecalc::ComparePlot</name>
    <message>
        <source>угол между осями инструмента, °</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>расстояние между вершинами, мм</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>допуск %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>: не сравнивается (TCP выключен, у станка нет геометрии)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kinecalc::ProgramPlot</name>
    <message>
        <source>подача, мм/мин</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, мм</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>заданная</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>достижимая</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>наклон</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>стр. %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>движения %1 – %2 из %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kinecalc::TFormCompare</name>
    <message>
        <source>Сравнение с CLSF — %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Допуск:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Пары, отличающиеся больше допуска, — отклонения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Допуск угла между осями инструмента, градусы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>°</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Допуск расстояния между вершинами инструмента, мм</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>мм</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>L:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Длина инструмента от базовой точки шпинделя, мм (для вершин УП без TCP)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ноль:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ноль программы X, Y, Z в координатах станка; пусто — из файла станка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TCP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TCP включён в начале программы, пока программа его не переключит</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MSYS: как записано</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MSYS: абсолютно</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Как читать MSYS файла CLSF: движения как записаны или переведённые из его системы координат</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сравнить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сравнить заново с этими параметрами</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Все находки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ошибки и предупреждения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Только ошибки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вид</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Важность</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Строки УП</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Строки CLSF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Угол, °</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вершина, мм</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Подробности</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>УП</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CLSF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вся программа</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>График в PNG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Находки в CSV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Пары в CSV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Каждая сопоставленная пара: строка УП, строка CLSF, угол, расстояние</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сравнение с CLSF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Допуск угла — не число от 0 до 180: «%1»</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Допуск вершины — не число не меньше 0: «%1»</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Длина инструмента — не число: «%1»</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ноль %1 — не число: «%2»</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1. УП: %2, CLSF: %3; сопоставлено: %4.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Ось инструмента: до %1°, в среднем %2°.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Вершина: до %1 мм, в среднем %2 мм.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Вершина не сравнивается (TCP выключен, у станка нет геометрии).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Находок нет.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Это сравниваемый файл, он не будет заменён:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Невозможно записать файл:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n пар</source>
        <translation>
            <numerusform>%n пара</numerusform>
            <numerusform>%n пары</numerusform>
            <numerusform>%n пар</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kinecalc::TFormMain</name>
    <message>
        <source>Загрузить УП</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Загрузить CLSF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Язык</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Открыть папку станков</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Перечитать станки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Проверка программы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Проверить всю УП или CLSF на выбранном станке: пределы хода, скачки осей, полюс; график и таблица находок.
Файл, брошенный на окно с Ctrl или Shift, тоже проверяется.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сравнить с CLSF...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сравнить УП с файлом CLSF, из которого она получена: ось инструмента и вершина каждого кадра против движения CLSF; график отклонений и таблица находок.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 - оси %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  (папка %1)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kinecalc::TFormProgramCheck</name>
    <message>
        <source>Длина инструмента, ноль и TCP нужны для положений линейных осей и подач: у станка нет геометрии в файле станка.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Пусто: ноль из файла станка (X %1, Y %2, Z %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Длина инструмента — не число: «%1»</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ноль %1 — не число: «%2»</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 = %2 мм</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ускоренный ход</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>подача %1 мм/мин, достижимая %2 мм/мин</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>весь файл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>за пределом хода</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>скачки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>полюс</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>недостижимо</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>вырожденный вектор</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>число не прочитано</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>система координат (MSYS)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>не понято</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>движения не распознаны</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ход линейной оси</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>скорость оси</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Проверка программы — %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Проверка программы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>График в PNG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Таблица в PNG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Таблица в CSV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Углы в CSV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>УП</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  %1: от %2° до %3°, путь %4°.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Находок нет.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Находки: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Строка %1: %2
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>наклон = %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Это файл проверяемой программы, он не будет заменён:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Таблица слишком длинна для картинки: сохраните её в CSV.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Невозможно записать файл:
%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
