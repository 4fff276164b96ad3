<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>AboutF</name>
    <message>
        <source>Version %1 (%2)</source>
        <translation>Версия %1 (%2)</translation>
    </message>
    <message>
        <source>About Scribora</source>
        <comment>AboutF.Caption</comment>
        <translation>О программе Scribora</translation>
    </message>
    <message>
        <source>Scribora</source>
        <comment>AppName.Caption</comment>
        <translation>Scribora</translation>
    </message>
    <message>
        <source>A tabbed plain-text editor, free software under the GPL.</source>
        <comment>Notice.Caption</comment>
        <translation>Редактор простого текста с вкладками, свободная программа под лицензией GPL.</translation>
    </message>
    <message>
        <source>Please visit</source>
        <comment>Company.Caption</comment>
        <translation>Посетите</translation>
    </message>
    <message>
        <source>https://scribora.example.org</source>
        <comment>URLLabel1.Caption</comment>
        <translation>https://scribora.example.org</translation>
    </message>
    <message>
        <source>OK</source>
        <comment>OkBtn.Caption</comment>
        <translation>ОК</translation>
    </message>
</context>
<context>
    <name>GoToLineF</name>
    <message>
        <source>&amp;Line number (1 to %1):</source>
        <translation>&amp;Номер строки (от 1 до %1):</translation>
    </message>
    <message>
        <source>Go to Line</source>
        <comment>GoToLineF.Caption</comment>
        <translation>Переход к строке</translation>
    </message>
    <message>
        <source>&amp;Line number:</source>
        <comment>Prompt.Caption</comment>
        <translation>&amp;Номер строки:</translation>
    </message>
    <message>
        <source>OK</source>
        <comment>OkBtn.Caption</comment>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <comment>CancelBtn.Caption</comment>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>MainF</name>
    <message>
        <source>Scribora</source>
        <comment>MainF.Caption</comment>
        <translation>Scribora</translation>
    </message>
    <message>
        <source>&amp;Convert</source>
        <comment>ConvertBtn.Caption</comment>
        <translation>П&amp;реобразовать</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <comment>File1.Caption</comment>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>&amp;Recent Files</source>
        <comment>RecentFiles1.Caption</comment>
        <translation>&amp;Недавние файлы</translation>
    </message>
    <message>
        <source>&amp;Clear</source>
        <comment>ClearRecent1.Caption</comment>
        <translation>&amp;Очистить</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <comment>Close1.Caption</comment>
        <translation>&amp;Закрыть</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <comment>Save1.Caption</comment>
        <translation>Со&amp;хранить</translation>
    </message>
    <message>
        <source>&amp;Encoding</source>
        <comment>Encoding1.Caption</comment>
        <translation>Ко&amp;дировка</translation>
    </message>
    <message>
        <source>&amp;Reopen As</source>
        <comment>Reopen1.Caption</comment>
        <translation>&amp;Переоткрыть как</translation>
    </message>
    <message>
        <source>Line &amp;Breaks</source>
        <comment>LineBreaks1.Caption</comment>
        <translation>&amp;Переводы строк</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <comment>Exit1.Caption</comment>
        <translation>В&amp;ыход</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <comment>Edit1.Caption</comment>
        <translation>&amp;Правка</translation>
    </message>
    <message>
        <source>Insert Ti&amp;me/Date</source>
        <comment>TimeDate1.Caption</comment>
        <translation>Вставить &amp;дату и время</translation>
    </message>
    <message>
        <source>Date and Time</source>
        <comment>DateTime.Caption</comment>
        <translation>Дата и время</translation>
    </message>
    <message>
        <source>Short &amp;Date</source>
        <comment>ShortDate1.Caption</comment>
        <translation>&amp;Краткая дата</translation>
    </message>
    <message>
        <source>Long D&amp;ate</source>
        <comment>LongDate1.Caption</comment>
        <translation>&amp;Полная дата</translation>
    </message>
    <message>
        <source>Short &amp;Time</source>
        <comment>ShortTime1.Caption</comment>
        <translation>Кра&amp;ткое время</translation>
    </message>
    <message>
        <source>Long T&amp;ime</source>
        <comment>LongTime1.Caption</comment>
        <translation>Полное &amp;время</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <comment>View1.Caption</comment>
        <translation>&amp;Вид</translation>
    </message>
    <message>
        <source>&amp;Next File</source>
        <comment>NextFile1.Caption</comment>
        <translation>&amp;Следующий файл</translation>
    </message>
    <message>
        <source>&amp;Previous File</source>
        <comment>PreviousFile1.Caption</comment>
        <translation>&amp;Предыдущий файл</translation>
    </message>
    <message>
        <source>&amp;Font...</source>
        <comment>Font1.Caption</comment>
        <translation>&amp;Шрифт...</translation>
    </message>
    <message>
        <source>Word&amp;Wrap</source>
        <comment>WordWrap1.Caption</comment>
        <translation>Пе&amp;ренос по словам</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <comment>Toolbar1.Caption</comment>
        <translation>Панель инструментов</translation>
    </message>
    <message>
        <source>Stay On Top</source>
        <comment>StayOnTop1.Caption</comment>
        <translation>Поверх всех окон</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <comment>Search1.Caption</comment>
        <translation>П&amp;оиск</translation>
    </message>
    <message>
        <source>Find &amp;Next</source>
        <comment>FindNext1.Caption</comment>
        <translation>Найти &amp;далее</translation>
    </message>
    <message>
        <source>&amp;Replace...</source>
        <comment>Replace1.Caption</comment>
        <translation>&amp;Заменить...</translation>
    </message>
    <message>
        <source>&amp;Convert</source>
        <comment>Convert1.Caption</comment>
        <translation>П&amp;реобразовать</translation>
    </message>
    <message>
        <source>WIN-&gt;&amp;DOS</source>
        <comment>ANSIOEM1.Caption</comment>
        <translation>WIN-&gt;&amp;DOS</translation>
    </message>
    <message>
        <source>DOS-&gt;&amp;WIN</source>
        <comment>OEMANSI1.Caption</comment>
        <translation>DOS-&gt;&amp;WIN</translation>
    </message>
    <message>
        <source>&amp;Uppercase</source>
        <comment>Uppercase1.Caption</comment>
        <translation>&amp;ПРОПИСНЫЕ</translation>
    </message>
    <message>
        <source>&amp;Lowercase</source>
        <comment>Lowercase1.Caption</comment>
        <translation>&amp;строчные</translation>
    </message>
    <message>
        <source>&amp;Capitalize</source>
        <comment>Capitalize1.Caption</comment>
        <translation>Каждое Слово С &amp;Заглавной</translation>
    </message>
    <message>
        <source>&amp;Sentence</source>
        <comment>Sentence1.Caption</comment>
        <translation>Как в пр&amp;едложении</translation>
    </message>
    <message>
        <source>&amp;Invert Case</source>
        <comment>InvertCase1.Caption</comment>
        <translation>&amp;Инвертировать регистр</translation>
    </message>
    <message>
        <source>&amp;ROT-13</source>
        <comment>ROT131.Caption</comment>
        <translation>&amp;ROT-13</translation>
    </message>
    <message>
        <source>QWERTY -&gt; ЙЦУКЕН</source>
        <comment>Eng2Rus1.Caption</comment>
        <translation>QWERTY -&gt; ЙЦУКЕН</translation>
    </message>
    <message>
        <source>ЙЦУКЕН -&gt; QWERTY</source>
        <comment>Rus2Eng1.Caption</comment>
        <translation>ЙЦУКЕН -&gt; QWERTY</translation>
    </message>
    <message>
        <source>Repair &amp;Encoding...</source>
        <comment>RepairEncoding1.Caption</comment>
        <translation>Исправить ко&amp;дировку...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <comment>Help1.Caption</comment>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <comment>About1.Caption</comment>
        <translation>&amp;О программе...</translation>
    </message>
    <message>
        <source>DOS -&gt; &amp;WIN</source>
        <comment>OEMANSI2.Caption</comment>
        <translation>DOS -&gt; &amp;WIN</translation>
    </message>
    <message>
        <source>WIN -&gt; &amp;DOS</source>
        <comment>ANSIOEM2.Caption</comment>
        <translation>WIN -&gt; &amp;DOS</translation>
    </message>
    <message>
        <source>&amp;Uppercase</source>
        <comment>Uppercase2.Caption</comment>
        <translation>&amp;ПРОПИСНЫЕ</translation>
    </message>
    <message>
        <source>&amp;Lowercase</source>
        <comment>Lowercase2.Caption</comment>
        <translation>&amp;строчные</translation>
    </message>
    <message>
        <source>&amp;Capitalize</source>
        <comment>Capitalize2.Caption</comment>
        <translation>Каждое Слово С &amp;Заглавной</translation>
    </message>
    <message>
        <source>&amp;Sentence</source>
        <comment>Sentence2.Caption</comment>
        <translation>Как в пр&amp;едложении</translation>
    </message>
    <message>
        <source>&amp;Invert Case</source>
        <comment>InvertCase2.Caption</comment>
        <translation>&amp;Инвертировать регистр</translation>
    </message>
    <message>
        <source>&amp;ROT-13</source>
        <comment>ROT132.Caption</comment>
        <translation>&amp;ROT-13</translation>
    </message>
    <message>
        <source>QWERTY -&gt; ЙЦУКЕН</source>
        <comment>Eng2Rus2.Caption</comment>
        <translation>QWERTY -&gt; ЙЦУКЕН</translation>
    </message>
    <message>
        <source>ЙЦУКЕН -&gt; QWERTY</source>
        <comment>Rus2Eng2.Caption</comment>
        <translation>ЙЦУКЕН -&gt; QWERTY</translation>
    </message>
    <message>
        <source>Repair &amp;Encoding...</source>
        <comment>RepairEncoding2.Caption</comment>
        <translation>Исправить ко&amp;дировку...</translation>
    </message>
    <message>
        <source>Text Documents|*.txt|HTML files (*.htm, *.html)|*.html;*.htm|INI files (*.ini)|*.ini|All files|*.*</source>
        <comment>OpenDialog.Filter</comment>
        <translation>Текстовые документы|*.txt|Файлы HTML (*.htm, *.html)|*.html;*.htm|Файлы INI (*.ini)|*.ini|Все файлы|*.*</translation>
    </message>
    <message>
        <source>Text Documents|*.txt|HTML files (*.htm, *.html)|*.html;*.htm|INI files (*.ini)|*.ini|All files|*.*</source>
        <comment>SaveDialog.Filter</comment>
        <translation>Текстовые документы|*.txt|Файлы HTML (*.htm, *.html)|*.html;*.htm|Файлы INI (*.ini)|*.ini|Все файлы|*.*</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <comment>EditCopy1.Caption</comment>
        <translation>&amp;Копировать</translation>
    </message>
    <message>
        <source>Copy</source>
        <comment>EditCopy1.Hint</comment>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <comment>EditCut1.Caption</comment>
        <translation>&amp;Вырезать</translation>
    </message>
    <message>
        <source>Cut</source>
        <comment>EditCut1.Hint</comment>
        <translation>Вырезать</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <comment>EditPaste1.Caption</comment>
        <translation>Вст&amp;авить</translation>
    </message>
    <message>
        <source>Paste</source>
        <comment>EditPaste1.Hint</comment>
        <translation>Вставить</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <comment>EditDelete1.Caption</comment>
        <translation>&amp;Удалить</translation>
    </message>
    <message>
        <source>Delete</source>
        <comment>EditDelete1.Hint</comment>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <comment>EditUndo1.Caption</comment>
        <translation>&amp;Отменить</translation>
    </message>
    <message>
        <source>Undo</source>
        <comment>EditUndo1.Hint</comment>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <comment>EditSelAll1.Caption</comment>
        <translation>Выде&amp;лить всё</translation>
    </message>
    <message>
        <source>Select All</source>
        <comment>EditSelAll1.Hint</comment>
        <translation>Выделить всё</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <comment>FileNew1.Caption</comment>
        <translation>&amp;Создать</translation>
    </message>
    <message>
        <source>New</source>
        <comment>FileNew1.Hint</comment>
        <translation>Создать</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <comment>FileOpen1.Caption</comment>
        <translation>&amp;Открыть...</translation>
    </message>
    <message>
        <source>Open</source>
        <comment>FileOpen1.Hint</comment>
        <translation>Открыть</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <comment>FileSave1.Caption</comment>
        <translation>Со&amp;хранить</translation>
    </message>
    <message>
        <source>Save</source>
        <comment>FileSave1.Hint</comment>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <comment>FileClose1.Caption</comment>
        <translation>&amp;Закрыть</translation>
    </message>
    <message>
        <source>Close</source>
        <comment>FileClose1.Hint</comment>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <comment>FileSaveAs1.Caption</comment>
        <translation>Сохранить &amp;как...</translation>
    </message>
    <message>
        <source>Sa&amp;ve All</source>
        <comment>FileSaveAll1.Caption</comment>
        <translation>Сохранить &amp;все</translation>
    </message>
    <message>
        <source>C&amp;lose All</source>
        <comment>FileCloseAll1.Caption</comment>
        <translation>Закрыть вс&amp;е</translation>
    </message>
    <message>
        <source>&amp;Windows-1251</source>
        <comment>FileEncodingAnsi1.Caption</comment>
        <translation>&amp;Windows-1251</translation>
    </message>
    <message>
        <source>&amp;KOI8-R</source>
        <comment>FileEncodingKoi8R1.Caption</comment>
        <translation>&amp;KOI8-R</translation>
    </message>
    <message>
        <source>K&amp;OI8-U</source>
        <comment>FileEncodingKoi8U1.Caption</comment>
        <translation>K&amp;OI8-U</translation>
    </message>
    <message>
        <source>&amp;CP866</source>
        <comment>FileEncodingCp8661.Caption</comment>
        <translation>&amp;CP866</translation>
    </message>
    <message>
        <source>&amp;ISO-8859-5</source>
        <comment>FileEncodingIso885951.Caption</comment>
        <translation>&amp;ISO-8859-5</translation>
    </message>
    <message>
        <source>&amp;Mac Cyrillic</source>
        <comment>FileEncodingMacCyrillic1.Caption</comment>
        <translation>&amp;Mac, кириллица</translation>
    </message>
    <message>
        <source>&amp;UTF-8</source>
        <comment>FileEncodingUtf81.Caption</comment>
        <translation>&amp;UTF-8</translation>
    </message>
    <message>
        <source>UTF-8 with &amp;BOM</source>
        <comment>FileEncodingUtf8Bom1.Caption</comment>
        <translation>UTF-8 с &amp;BOM</translation>
    </message>
    <message>
        <source>UTF-16 &amp;LE</source>
        <comment>FileEncodingUtf16Le1.Caption</comment>
        <translation>UTF-16 &amp;LE</translation>
    </message>
    <message>
        <source>UTF-16 B&amp;E</source>
        <comment>FileEncodingUtf16Be1.Caption</comment>
        <translation>UTF-16 B&amp;E</translation>
    </message>
    <message>
        <source>&amp;Windows-1251</source>
        <comment>FileReopenAnsi1.Caption</comment>
        <translation>&amp;Windows-1251</translation>
    </message>
    <message>
        <source>&amp;KOI8-R</source>
        <comment>FileReopenKoi8R1.Caption</comment>
        <translation>&amp;KOI8-R</translation>
    </message>
    <message>
        <source>K&amp;OI8-U</source>
        <comment>FileReopenKoi8U1.Caption</comment>
        <translation>K&amp;OI8-U</translation>
    </message>
    <message>
        <source>&amp;CP866</source>
        <comment>FileReopenCp8661.Caption</comment>
        <translation>&amp;CP866</translation>
    </message>
    <message>
        <source>&amp;ISO-8859-5</source>
        <comment>FileReopenIso885951.Caption</comment>
        <translation>&amp;ISO-8859-5</translation>
    </message>
    <message>
        <source>&amp;Mac Cyrillic</source>
        <comment>FileReopenMacCyrillic1.Caption</comment>
        <translation>&amp;Mac, кириллица</translation>
    </message>
    <message>
        <source>&amp;UTF-8</source>
        <comment>FileReopenUtf81.Caption</comment>
        <translation>&amp;UTF-8</translation>
    </message>
    <message>
        <source>UTF-16 &amp;LE</source>
        <comment>FileReopenUtf16Le1.Caption</comment>
        <translation>UTF-16 &amp;LE</translation>
    </message>
    <message>
        <source>UTF-16 B&amp;E</source>
        <comment>FileReopenUtf16Be1.Caption</comment>
        <translation>UTF-16 B&amp;E</translation>
    </message>
    <message>
        <source>&amp;Windows (CR LF)</source>
        <comment>FileLineBreakCrLf1.Caption</comment>
        <translation>&amp;Windows (CR LF)</translation>
    </message>
    <message>
        <source>&amp;Unix (LF)</source>
        <comment>FileLineBreakLf1.Caption</comment>
        <translation>&amp;Unix (LF)</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <comment>ViewZoomIn1.Caption</comment>
        <translation>&amp;Увеличить</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <comment>ViewZoomOut1.Caption</comment>
        <translation>У&amp;меньшить</translation>
    </message>
    <message>
        <source>Reset &amp;Zoom</source>
        <comment>ViewZoomReset1.Caption</comment>
        <translation>&amp;Обычный масштаб</translation>
    </message>
    <message>
        <source>Go to &amp;Line...</source>
        <comment>SearchGoToLine1.Caption</comment>
        <translation>&amp;Перейти к строке...</translation>
    </message>
    <message>
        <source>Status Bar</source>
        <comment>ViewStatusBar1.Caption</comment>
        <translation>Строка состояния</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <comment>FilePrint1.Caption</comment>
        <translation>Пе&amp;чать...</translation>
    </message>
    <message>
        <source>Print Previe&amp;w...</source>
        <comment>FilePrintPreview1.Caption</comment>
        <translation>Предварительный п&amp;росмотр...</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <comment>SearchFind1.Caption</comment>
        <translation>&amp;Найти...</translation>
    </message>
    <message>
        <source>Find</source>
        <comment>SearchFind1.Hint</comment>
        <translation>Найти</translation>
    </message>
</context>
<context>
    <name>QTabBar</name>
    <message>
        <source>Scroll Left</source>
        <translation>Прокрутить влево</translation>
    </message>
    <message>
        <source>Scroll Right</source>
        <translation>Прокрутить вправо</translation>
    </message>
</context>
<context>
    <name>TApplication</name>
    <message>
        <source>An unknown error occurred</source>
        <translation>Произошла неизвестная ошибка</translation>
    </message>
</context>
<context>
    <name>TDoc</name>
    <message>
        <source>Untitled%1</source>
        <translation>Безымянный%1</translation>
    </message>
</context>
<context>
    <name>TFile</name>
    <message>
        <source>Not a regular file</source>
        <translation>Не обычный файл</translation>
    </message>
</context>
<context>
    <name>TFindDialog</name>
    <message>
        <source>Replace</source>
        <translation>Замена</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>Match &amp;whole word only</source>
        <translation>Только слово &amp;целиком</translation>
    </message>
    <message>
        <source>Match &amp;case</source>
        <translation>С &amp;учётом регистра</translation>
    </message>
    <message>
        <source>&amp;Find Next</source>
        <translation>Найти &amp;далее</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>&amp;Заменить</translation>
    </message>
    <message>
        <source>Replace &amp;All</source>
        <translation>Заменить &amp;все</translation>
    </message>
    <message>
        <source>Fi&amp;nd what:</source>
        <translation>&amp;Найти:</translation>
    </message>
    <message>
        <source>Re&amp;place with:</source>
        <translation>За&amp;менить на:</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Направление</translation>
    </message>
    <message>
        <source>&amp;Up</source>
        <translation>&amp;Вверх</translation>
    </message>
    <message>
        <source>&amp;Down</source>
        <translation>Вни&amp;з</translation>
    </message>
</context>
<context>
    <name>TFontDialog</name>
    <message>
        <source>Font</source>
        <translation>Шрифт</translation>
    </message>
    <message>
        <source>Effects</source>
        <translation>Видоизменение</translation>
    </message>
    <message>
        <source>Stri&amp;keout</source>
        <translation>Зачёр&amp;кнутый</translation>
    </message>
    <message>
        <source>&amp;Underline</source>
        <translation>&amp;Подчёркнутый</translation>
    </message>
    <message>
        <source>&amp;Color:</source>
        <translation>&amp;Цвет:</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation>Образец</translation>
    </message>
    <message>
        <source>AaBbYyZz</source>
        <translation>АаБбЮюЯя</translation>
    </message>
    <message>
        <source>&amp;Font:</source>
        <translation>&amp;Шрифт:</translation>
    </message>
    <message>
        <source>Font st&amp;yle:</source>
        <translation>Н&amp;ачертание:</translation>
    </message>
    <message>
        <source>&amp;Size:</source>
        <translation>&amp;Размер:</translation>
    </message>
    <message>
        <source>Window Text</source>
        <translation>Текст окна</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Другой</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Чёрный</translation>
    </message>
    <message>
        <source>Maroon</source>
        <translation>Бордовый</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Зелёный</translation>
    </message>
    <message>
        <source>Olive</source>
        <translation>Оливковый</translation>
    </message>
    <message>
        <source>Navy</source>
        <translation>Тёмно-синий</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Фиолетовый</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Сине-зелёный</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Серый</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Серебристый</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Красный</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Салатовый</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Жёлтый</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Синий</translation>
    </message>
    <message>
        <source>Fuchsia</source>
        <translation>Фуксия</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>Морская волна</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Белый</translation>
    </message>
    <message>
        <source>Regular</source>
        <translation>Обычный</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Курсив</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Полужирный</translation>
    </message>
    <message>
        <source>Bold Italic</source>
        <translation>Полужирный курсив</translation>
    </message>
</context>
<context>
    <name>TMainF</name>
    <message>
        <source>The %1 file has been changed by another program since it was opened or saved.
Do you want to overwrite it?</source>
        <translation>Файл %1 изменён другой программой после того, как был открыт или сохранён.
Перезаписать его?</translation>
    </message>
    <message>
        <source>The %1 file has been deleted by another program.
Its text stays open here, marked as changed.</source>
        <translation>Файл %1 удалён другой программой.
Его текст остаётся открытым здесь и отмечен как изменённый.</translation>
    </message>
    <message>
        <source>The %1 file has been changed by another program.
Do you want to reload it and lose your changes?</source>
        <translation>Файл %1 изменён другой программой.
Прочитать его заново, потеряв ваши изменения?</translation>
    </message>
    <message>
        <source>The selected text in the %1 file looks like %2 read as %3. Read again as %2, it begins:</source>
        <translation>Выделенный текст в файле %1 похож на %2, прочитанный как %3. Прочитанный заново как %2, он начинается так:</translation>
    </message>
    <message>
        <source>The text in the %1 file looks like %2 read as %3. Read again as %2, it begins:</source>
        <translation>Текст в файле %1 похож на %2, прочитанный как %3. Прочитанный заново как %2, он начинается так:</translation>
    </message>
    <message>
        <source>It holds 1 character that %1 does not have; it will become &quot;?&quot;.</source>
        <translation>В нём 1 символ, которого нет в %1; он станет «?».</translation>
    </message>
    <message numerus="yes">
        <source>It holds %n characters that %1 does not have; they will become &quot;?&quot;.</source>
        <translation>
            <numerusform>В нём %n символ, которого нет в %1; он станет «?».</numerusform>
            <numerusform>В нём %n символа, которых нет в %1; они станут «?».</numerusform>
            <numerusform>В нём %n символов, которых нет в %1; они станут «?».</numerusform>
        </translation>
    </message>
    <message>
        <source>Do you want to repair it?</source>
        <translation>Исправить его?</translation>
    </message>
    <message>
        <source>The selected text in the %1 file does not look like text read in the wrong encoding: no other reading of it reads plainly better.
Nothing was changed.</source>
        <translation>Выделенный текст в файле %1 не похож на текст, прочитанный в неверной кодировке: никакое другое прочтение не выглядит заметно лучше.
Ничего не изменено.</translation>
    </message>
    <message>
        <source>The text in the %1 file does not look like text read in the wrong encoding: no other reading of it reads plainly better.
Nothing was changed.</source>
        <translation>Текст в файле %1 не похож на текст, прочитанный в неверной кодировке: никакое другое прочтение не выглядит заметно лучше.
Ничего не изменено.</translation>
    </message>
    <message>
        <source>There is no other program to read this file with.
Install a text viewer, or make one the desktop&apos;s default program for text files.</source>
        <translation>Нет другой программы, в которой можно прочитать этот файл.
Установите программу просмотра текста или назначьте её программой по умолчанию для текстовых файлов.</translation>
    </message>
    <message>
        <source>There was a failure in launching WordPad</source>
        <translation>Не удалось запустить программу просмотра</translation>
    </message>
    <message>
        <source>This file too large for Scribora to open.
Would you like to use WordPad to read this file?</source>
        <translation>Этот файл слишком велик, чтобы открыть его в Scribora.
Прочитать его в другой программе просмотра?</translation>
    </message>
    <message>
        <source>Cannot find the %1 file.
Do you want to create a new file?</source>
        <translation>Не удаётся найти файл %1.
Создать новый файл?</translation>
    </message>
    <message>
        <source>Cannot read the %1 file.
%2.</source>
        <translation>Не удаётся прочитать файл %1.
%2.</translation>
    </message>
    <message>
        <source>The text in the %1 file holds 1 character that %2 does not have; it will become &quot;?&quot;.
Do you want to save it in %2?</source>
        <translation>В тексте файла %1 есть 1 символ, которого нет в %2; он станет «?».
Сохранить его в %2?</translation>
    </message>
    <message numerus="yes">
        <source>The text in the %1 file holds %n characters that %2 does not have; they will become &quot;?&quot;.
Do you want to save it in %2?</source>
        <translation>
            <numerusform>В тексте файла %1 есть %n символ, которого нет в %2; он станет «?».
Сохранить его в %2?</numerusform>
            <numerusform>В тексте файла %1 есть %n символа, которых нет в %2; они станут «?».
Сохранить его в %2?</numerusform>
            <numerusform>В тексте файла %1 есть %n символов, которых нет в %2; они станут «?».
Сохранить его в %2?</numerusform>
        </translation>
    </message>
    <message>
        <source>The text in the %1 file has changed.
Do you want to lose the changes and reopen it as %2?</source>
        <translation>Текст в файле %1 изменён.
Отказаться от изменений и открыть его заново как %2?</translation>
    </message>
    <message>
        <source>Cannot print the %1 file.</source>
        <translation>Не удаётся напечатать файл %1.</translation>
    </message>
    <message>
        <source>Cannot save the %1 file.
Make sure that there is enough disk space and filename and path are correct.</source>
        <translation>Не удаётся сохранить файл %1.
Убедитесь, что на диске достаточно места, а имя файла и путь указаны правильно.</translation>
    </message>
    <message>
        <source>The text in the %1 file has changed.
Do you want to save the changes?</source>
        <translation>Текст в файле %1 изменён.
Сохранить изменения?</translation>
    </message>
    <message>
        <source>Cannot find &quot;%1&quot;.</source>
        <translation>Не удаётся найти «%1».</translation>
    </message>
    <message>
        <source>Scribora cannot use the settings file %1: %2.
Scribora starts with the default settings and does not write them there.</source>
        <translation>Scribora не может использовать файл настроек %1: %2.
Scribora запускается с настройками по умолчанию и не записывает их туда.</translation>
    </message>
    <message>
        <source>Line %1, Column %2</source>
        <translation>Строка %1, столбец %2</translation>
    </message>
    <message>
        <source>%1 selected</source>
        <translation>Выделено: %1</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Изменён</translation>
    </message>
    <message>
        <source>a new folder cannot be renamed</source>
        <translation>новую папку нельзя переименовать</translation>
    </message>
    <message>
        <source>Scribora cannot keep recovery copies of unsaved text in the %1 folder: %2.
Unsaved text will be lost if Scribora is stopped before it is saved.</source>
        <translation>Scribora не может хранить копии несохранённого текста для восстановления в папке %1: %2.
Несохранённый текст будет потерян, если Scribora остановится до его сохранения.</translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>и ещё %n</numerusform>
            <numerusform>и ещё %n</numerusform>
            <numerusform>и ещё %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Scribora ended before the changes to one document were saved:
%1

Do you want to restore it?
Yes opens it again, No discards it, Cancel keeps it for the next start.</source>
        <translation>Scribora завершилась до сохранения изменений в одном документе:
%1

Восстановить его?
«Да» откроет его снова, «Нет» удалит его, «Отмена» сохранит его до следующего запуска.</translation>
    </message>
    <message numerus="yes">
        <source>Scribora ended before the changes to %n documents were saved:
%1

Do you want to restore them?
Yes opens them again, No discards them, Cancel keeps them for the next start.</source>
        <translation>
            <numerusform>Scribora завершилась до сохранения изменений в %n документе:
%1

Восстановить их?
«Да» откроет их снова, «Нет» удалит их, «Отмена» сохранит их до следующего запуска.</numerusform>
            <numerusform>Scribora завершилась до сохранения изменений в %n документах:
%1

Восстановить их?
«Да» откроет их снова, «Нет» удалит их, «Отмена» сохранит их до следующего запуска.</numerusform>
            <numerusform>Scribora завершилась до сохранения изменений в %n документах:
%1

Восстановить их?
«Да» откроет их снова, «Нет» удалит их, «Отмена» сохранит их до следующего запуска.</numerusform>
        </translation>
    </message>
    <message>
        <source>The recovery copy of %1 changed while it was read.</source>
        <translation>Копия %1 для восстановления изменилась во время чтения.</translation>
    </message>
</context>
<context>
    <name>TMemo</name>
    <message>
        <source>Text exceeds memo capacity</source>
        <translation>Текст не помещается в поле редактирования</translation>
    </message>
    <message>
        <source>Not enough memory to open file &quot;%1&quot;</source>
        <translation>Недостаточно памяти, чтобы открыть файл «%1»</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Не удаётся открыть файл «%1». %2</translation>
    </message>
    <message>
        <source>Cannot read file &quot;%1&quot;. %2</source>
        <translation>Не удаётся прочитать файл «%1». %2</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>Не удаётся создать файл «%1». %2</translation>
    </message>
    <message>
        <source>Not enough memory for the text</source>
        <translation>Недостаточно памяти для текста</translation>
    </message>
</context>
<context>
    <name>TOpenDialog</name>
    <message>
        <source>Scribora cannot tell which file is meant: more than one file in that folder is shown under this name.
Rename one of them.</source>
        <translation>Scribora не может определить, какой файл имеется в виду: в этой папке под этим именем показан не один файл.
Переименуйте один из них.</translation>
    </message>
</context>
<context>
    <name>TPrinter</name>
    <message>
        <source>Page %1</source>
        <translation>Страница %1</translation>
    </message>
</context>
<context>
    <name>TRegIniFile</name>
    <message>
        <source>it is a folder</source>
        <translation>это папка</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>это не обычный файл</translation>
    </message>
</context>
</TS>
