// Writes the gallery's form description from its template, with the glyph sheet drawn by
// GlyphSheet put in where the template says @GLYPH_FONT@: the sheet's data as a hex block and its
// character map, as the form writer writes a bitmap-font label's Font and FontEqu.
//
//   make_gallery_form TEMPLATE OUTPUT

#include "examples/GlyphSheet.h"
#include "platform/Bitmap.h"

#include <QFile>
#include <QTextStream>

#include <cstdio>

namespace {
QString Quoted(const QString& Text) {
    return u'\'' + QString(Text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

QString FontLines(const QString& Indent) {
    TBitmap sheet;
    sheet.SetImage(DrawGlyphSheet());
    const QByteArray hex = sheet.SaveToData().toHex().toUpper();
    QString out = QStringLiteral("Font.Data = {\n");
    for (qsizetype i = 0; i < hex.size(); i += 64)
        out += Indent + QStringLiteral("  ") + QString::fromLatin1(hex.mid(i, 64)) +
               (i + 64 >= hex.size() ? QStringLiteral("}\n") : QStringLiteral("\n"));
    const QStringList map = GlyphSheetMap();
    out += Indent + QStringLiteral("FontEqu.Strings = (\n");
    for (qsizetype i = 0; i < map.size(); ++i)
        out += Indent + QStringLiteral("  ") + Quoted(map[i]) +
               (i + 1 == map.size() ? QStringLiteral(")") : QString()) +
               (i + 1 == map.size() ? QString() : QStringLiteral("\n"));
    return out;
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_gallery_form TEMPLATE OUTPUT\n");
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "make_gallery_form: cannot read %s\n", argv[1]);
        return 1;
    }
    QString out;
    for (const QString& line : QString::fromUtf8(in.readAll()).split(u'\n')) {
        const qsizetype at = line.indexOf(QStringLiteral("@GLYPH_FONT@"));
        out += at < 0 ? line : line.left(at) + FontLines(line.left(at));
        out += u'\n';
    }
    out.chop(1);
    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::WriteOnly) || file.write(out.toUtf8()) < 0) {
        std::fprintf(stderr, "make_gallery_form: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
