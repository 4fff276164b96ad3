// Build step: turns resources/version.txt into the binary version block that the build puts
// into the program file's ".scribora.version" section.
#include "platform/Version.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s version.txt block.bin\n", argv[0]);
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    TVersionStrings s;
    QTextStream text(&in);
    while (!text.atEnd()) {
        const QString line = text.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QString key = line.section(QLatin1Char('='), 0, 0), value = line.section(QLatin1Char('='), 1);
        // The release's date and notes are for the desktop metadata and the package's change log.
        if (key == QLatin1String("ReleaseDate") || key == QLatin1String("ReleaseNote")) continue;
        QString* field = key == QLatin1String("FileVersion")        ? &s.FileVersion
                         : key == QLatin1String("ProductVersion")   ? &s.ProductVersion
                         : key == QLatin1String("ProductName")      ? &s.ProductName
                         : key == QLatin1String("CompanyName")      ? &s.CompanyName
                         : key == QLatin1String("FileDescription")  ? &s.FileDescription
                         : key == QLatin1String("InternalName")     ? &s.InternalName
                         : key == QLatin1String("OriginalFilename") ? &s.OriginalFilename
                         : key == QLatin1String("LegalCopyright")   ? &s.LegalCopyright
                                                                    : nullptr;
        if (!field) {
            std::fprintf(stderr, "%s: unknown key %s\n", argv[1], qPrintable(key));
            return 1;
        }
        *field = value;
    }
    // U.S. English, code page 1252, as the block's translation table says.
    const QByteArray block = BuildVersionInfo(s, 0x0409, 0x04E4);
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly) || out.write(block) != block.size()) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
