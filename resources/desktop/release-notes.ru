# The Russian forms of the release notes in resources/version.txt, for the software-centre metadata:
# each note's ReleaseNote line as it stands there, then its Russian form on a ReleaseNote[ru] line.
# The build stops when a note of the release has none here.
ReleaseNote=Installs as a desktop program: a menu entry, an icon in the desktop's theme, the plain-text file types, a manual page, and a Debian package.
ReleaseNote[ru]=Устанавливается как программа рабочего стола: пункт меню, значок в теме рабочего стола, типы простых текстовых файлов, страница руководства и пакет Debian.
ReleaseNote=Files named on the command line or chosen in the desktop's file manager each open in a tab of their own.
ReleaseNote[ru]=Файлы, названные в командной строке или выбранные в файловом менеджере рабочего стола, открываются каждый в своей вкладке.
ReleaseNote=A file too large to edit is offered to the desktop's viewer.
ReleaseNote[ru]=Файл, слишком большой для правки, предлагается открыть в программе просмотра рабочего стола.
