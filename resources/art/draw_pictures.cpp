// Draws Scribora's tool-bar pictures (24 x 24 units) and its program icon as PNG files.
//
//   draw_pictures <resources dir> [--preview <sheet.png>]
//
// Every picture is drawn in a 24-unit square with the same palette: dark slate outlines of 1.5
// units around coloured fills. Straight outlines are placed so that their outer edge lies on a
// pixel boundary, which keeps them crisp at 24 px; only curves and diagonals are left to
// antialiasing. Each picture is drawn again for the screens that show a unit as more than one
// pixel (name@1.25x.png ... name@3x.png: 30 to 72 px), so that none is an enlarged copy, and once
// more for dark tool bars (name-dark*.png), where the dark slate would vanish: there the outlines
// and strokes are a light grey-blue and the fills stay.
// The preview sheet shows the pictures at 1x and enlarged 3x (pixel for pixel), in their normal
// and disabled looks, on a light grey tool-bar colour, then the dark variants at 1x and 2x on a
// dark bar, followed by the icon at each size.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

const QColor InkOnLight(0x33, 0x3d, 0x4a);
const QColor InkOnDark(0xd9, 0xe1, 0xea);
// The outlines' colour of the set being drawn.
QColor Ink = InkOnLight;
const QColor Paper(0xff, 0xff, 0xff);
const QColor PaperFold(0xd3, 0xdb, 0xe5);
const QColor TextLine(0x8a, 0x9e, 0xb6);
const QColor Blue(0x2f, 0x6d, 0xb5);
const QColor BlueLight(0xd4, 0xe6, 0xfa);
const QColor Folder(0xf4, 0xc5, 0x5b);
const QColor FolderBack(0xd8, 0x9f, 0x34);
const QColor Wood(0xc4, 0x8d, 0x50);
const QColor Steel(0xbc, 0xc6, 0xd2);
const QColor Red(0xdc, 0x45, 0x3b);
const QColor RedDark(0x93, 0x27, 0x20);
const QColor Green(0x36, 0x9c, 0x4a);

constexpr qreal Stroke = 1.5;
constexpr int PictureSize = 24;

QPen inkPen(qreal width = Stroke, const QColor& colour = Ink) {
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Shapes are described by their outer pixel edges; the pen then runs just inside them.
QRectF inset(const QRectF& outer, qreal width = Stroke) {
    const qreal h = width / 2;
    return outer.adjusted(h, h, -h, -h);
}

// Text lines are one pixel high on whole pixel rows, so they never smear into two grey rows.
void textLines(QPainter& p, qreal left, qreal right, int top, int count, int step) {
    p.setPen(Qt::NoPen);
    p.setBrush(TextLine);
    for (int i = 0; i < count; ++i)
        p.drawRect(QRectF(left, top + i * step, right - left, 1));
}

// A sheet of paper with its top right corner folded over.
void sheet(QPainter& p, const QRectF& outer, qreal fold) {
    const QRectF r = inset(outer);
    QPainterPath body;
    body.moveTo(r.left(), r.top());
    body.lineTo(r.right() - fold, r.top());
    body.lineTo(r.right(), r.top() + fold);
    body.lineTo(r.right(), r.bottom());
    body.lineTo(r.left(), r.bottom());
    body.closeSubpath();
    p.setPen(inkPen());
    p.setBrush(Paper);
    p.drawPath(body);

    QPainterPath corner;
    corner.moveTo(r.right() - fold, r.top());
    corner.lineTo(r.right() - fold, r.top() + fold);
    corner.lineTo(r.right(), r.top() + fold);
    p.setBrush(PaperFold);
    p.drawPath(corner);
}

// A round badge in the lower right corner. A transparent ring is cut around it first so that
// it stands clear of the shape underneath even once Qt has greyed the picture.
void badge(QPainter& p, QPointF centre, qreal radius, const QColor& fill) {
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(centre, radius + 1.25, radius + 1.25);
    p.restore();
    p.setPen(QPen(fill.darker(150), 1));
    p.setBrush(fill);
    p.drawEllipse(centre, radius - 0.5, radius - 0.5);
}

// A blade of the scissors: wide where it meets its ring, pointed at the tip.
QPolygonF taper(QPointF from, QPointF to, qreal fromWidth, qreal toWidth) {
    const QPointF d = to - from;
    const qreal len = std::hypot(d.x(), d.y());
    const QPointF n(-d.y() / len, d.x() / len);
    return QPolygonF(
        {from + n * fromWidth / 2, to + n * toWidth / 2, to - n * toWidth / 2, from - n * fromWidth / 2});
}

// The letter R in a box whose stroke centres are given; mirrored it is the Cyrillic Ya.
QPainterPath letterR(const QRectF& box) {
    const qreal bowl = box.height() * 0.5;
    const qreal r = bowl / 2;
    QPainterPath path;
    path.moveTo(box.left(), box.bottom());
    path.lineTo(box.left(), box.top());
    path.lineTo(box.right() - r, box.top());
    path.arcTo(QRectF(box.right() - 2 * r, box.top(), 2 * r, bowl), 90, -180);
    path.lineTo(box.left(), box.top() + bowl);
    path.moveTo(box.left() + box.width() * 0.45, box.top() + bowl);
    path.lineTo(box.right(), box.bottom());
    return path;
}

// A thin curved arrow; the head is a filled triangle at the end of the curve pointing along it.
void curvedArrow(QPainter& p, QPointF from, QPointF control, QPointF to, const QColor& colour) {
    QPainterPath shaft(from);
    shaft.quadTo(control, to);
    p.setPen(QPen(colour, 2, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shaft);

    const QPointF d = to - control;
    const qreal len = std::hypot(d.x(), d.y());
    const QPointF u = d / len, n(-u.y(), u.x());
    const QPointF tip = to + u * 3.5;
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(QPolygonF({tip, to - u * 0.5 + n * 3.25, to - u * 0.5 - n * 3.25}));
}

void drawNew(QPainter& p) {
    sheet(p, QRectF(4, 2, 15, 20), 5);
    const QPointF c(17, 17);
    badge(p, c, 5, Green);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(14, 17), QPointF(20, 17));
    p.drawLine(QPointF(17, 14), QPointF(17, 20));
}

void drawOpen(QPainter& p) {
    p.setPen(inkPen());
    QPainterPath back;
    back.moveTo(2.75, 20.25);
    back.lineTo(2.75, 4.75);
    back.lineTo(8.25, 4.75);
    back.lineTo(10.25, 6.75);
    back.lineTo(18.25, 6.75);
    back.lineTo(18.25, 20.25);
    back.closeSubpath();
    p.setBrush(FolderBack);
    p.drawPath(back);

    p.setBrush(Paper);
    p.drawRect(inset(QRectF(5, 9, 12, 5)));

    QPainterPath front;
    front.moveTo(2.75, 20.25);
    front.lineTo(6.25, 11.75);
    front.lineTo(22.25, 11.75);
    front.lineTo(18.25, 20.25);
    front.closeSubpath();
    p.setBrush(Folder);
    p.drawPath(front);
}

void drawSave(QPainter& p) {
    const QRectF r = inset(QRectF(3, 3, 18, 18));
    QPainterPath body;
    body.moveTo(r.topLeft());
    body.lineTo(r.right() - 3, r.top());
    body.lineTo(r.right(), r.top() + 3);
    body.lineTo(r.bottomRight());
    body.lineTo(r.bottomLeft());
    body.closeSubpath();
    p.setPen(inkPen());
    p.setBrush(Blue);
    p.drawPath(body);

    p.setBrush(Steel);
    p.drawRect(QRectF(QPointF(7.75, 3.75), QPointF(16.25, 9.25)));
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    p.drawRect(QRectF(13, 5, 2, 3));

    p.setPen(inkPen());
    p.setBrush(Paper);
    p.drawRect(QRectF(QPointF(6.75, 12.75), QPointF(17.25, 20.25)));
    textLines(p, 9, 15, 15, 2, 2);
}

void drawClose(QPainter& p) {
    sheet(p, QRectF(4, 2, 15, 20), 5);
    textLines(p, 7, 13, 8, 1, 3);
    textLines(p, 7, 16, 11, 3, 3);
    const QPointF c(17, 17);
    badge(p, c, 5.5, Red);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(14.75, 14.75), QPointF(19.25, 19.25));
    p.drawLine(QPointF(19.25, 14.75), QPointF(14.75, 19.25));
}

void drawFind(QPainter& p) {
    const QPointF c(9.5, 9.5);
    p.setPen(QPen(Ink, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(15, 15), QPointF(20.5, 20.5));
    p.setPen(inkPen(2));
    p.setBrush(BlueLight);
    p.drawEllipse(c, 6.25, 6.25);
    p.setPen(inkPen(1.5, Qt::white));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(c.x() - 3.5, c.y() - 3.5, 7, 7), 100 * 16, 80 * 16);
}

void drawCut(QPainter& p) {
    const QPointF left(7, 18), right(17, 18);
    const QPointF leftTip(16.5, 2.5), rightTip(7.5, 2.5);
    auto from = [](QPointF ring, QPointF tip) {
        const QPointF d = tip - ring;
        return ring + d / std::hypot(d.x(), d.y()) * 3.25;
    };
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    p.drawPolygon(taper(from(left, leftTip), leftTip, 3, 1.25));
    p.drawPolygon(taper(from(right, rightTip), rightTip, 3, 1.25));
    p.setBrush(Steel);
    p.drawEllipse(QPointF(12, 10.6), 0.9, 0.9);

    p.setPen(inkPen(2, Red));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(left, 3, 3);
    p.drawEllipse(right, 3, 3);
}

void drawCopy(QPainter& p) {
    sheet(p, QRectF(3, 2, 12, 15), 3);
    textLines(p, 5, 11, 7, 3, 3);
    sheet(p, QRectF(9, 7, 12, 15), 3);
    textLines(p, 11, 17, 12, 1, 3);
    textLines(p, 11, 19, 15, 2, 3);
}

void drawPaste(QPainter& p) {
    p.setPen(inkPen());
    p.setBrush(Wood);
    p.drawRoundedRect(inset(QRectF(3, 4, 14, 18)), 1.5, 1.5);
    p.setBrush(Steel);
    p.drawRoundedRect(inset(QRectF(6, 2, 8, 5)), 1, 1);
    sheet(p, QRectF(10, 9, 11, 13), 3);
    textLines(p, 12, 16, 14, 1, 3);
    textLines(p, 12, 19, 17, 2, 2);
}

void drawDelete(QPainter& p) {
    const QLineF a(QPointF(6.5, 6.5), QPointF(17.5, 17.5)), b(QPointF(17.5, 6.5), QPointF(6.5, 17.5));
    p.setPen(QPen(RedDark, 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(a);
    p.drawLine(b);
    p.setPen(QPen(Red, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(a);
    p.drawLine(b);
}

void drawUndo(QPainter& p) {
    QPainterPath curve(QPointF(19.5, 20));
    curve.cubicTo(QPointF(21.5, 12.5), QPointF(17, 8.5), QPointF(10, 8.5));
    QPainterPathStroker stroker;
    stroker.setWidth(3.5);
    stroker.setCapStyle(Qt::FlatCap);
    QPainterPath arrow = stroker.createStroke(curve);
    QPainterPath head;
    head.addPolygon(QPolygonF({QPointF(2.5, 8.5), QPointF(10.5, 2.5), QPointF(10.5, 14.5)}));
    head.closeSubpath();
    arrow = arrow.united(head).simplified();
    p.setPen(inkPen(1.25));
    p.setBrush(Blue);
    p.drawPath(arrow);
}

void drawConvert(QPainter& p) {
    const QPainterPath r = letterR(QRectF(15, 13, 6, 8));
    const QTransform mirror = QTransform::fromTranslate(3 + 9, 0).scale(-1, 1);
    const QPainterPath ya = mirror.map(letterR(QRectF(3, 3, 6, 8)));
    p.setPen(QPen(Ink, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(ya);
    p.drawPath(r);
    curvedArrow(p, QPointF(12.5, 4.5), QPointF(19, 4.5), QPointF(19, 9), Blue);
    curvedArrow(p, QPointF(11.5, 19.5), QPointF(5, 19.5), QPointF(5, 15), Blue);
}

// The program icon, drawn in a 256-unit square: a written sheet with a pencil on it. The page's
// edges lie on multiples of 16 units, whole pixels at every size made. The small sizes keep
// fewer, thicker lines and a plainer pencil so that they still read as a page.
void drawIcon(QPainter& p, int size) {
    const qreal unit = 256.0 / size;
    const bool small = size <= 32;
    const qreal outline = std::max(8.0, (size <= 16 ? 1.0 : 1.5) * unit);
    p.scale(1 / unit, 1 / unit);

    const qreal h = outline / 2;
    const QRectF page = QRectF(32, 16, 160, 224).adjusted(h, h, -h, -h);
    const qreal fold = 48;
    QPainterPath body;
    body.moveTo(page.topLeft());
    body.lineTo(page.right() - fold, page.top());
    body.lineTo(page.right(), page.top() + fold);
    body.lineTo(page.bottomRight());
    body.lineTo(page.bottomLeft());
    body.closeSubpath();
    QLinearGradient paperShade(page.topLeft(), page.bottomRight());
    paperShade.setColorAt(0, Paper);
    paperShade.setColorAt(1, QColor(0xe6, 0xec, 0xf3));
    p.setPen(inkPen(outline));
    p.setBrush(paperShade);
    p.drawPath(body);
    QPainterPath corner;
    corner.moveTo(page.right() - fold, page.top());
    corner.lineTo(page.right() - fold, page.top() + fold);
    corner.lineTo(page.right(), page.top() + fold);
    p.setBrush(PaperFold);
    p.drawPath(corner);

    // Lines of text on whole pixel rows; at large sizes the last is still being written.
    struct Row {
        qreal top, right;
    };
    const qreal left = 64;
    const qreal thick = small ? 16 : 12;
    const std::vector<Row> rows = small ? std::vector<Row>{{80, 144}, {128, 128}}
                                        : std::vector<Row>{{80, 144}, {112, 160}, {144, 160}, {176, 136}};
    p.setPen(Qt::NoPen);
    p.setBrush(TextLine);
    for (const Row& row : rows) {
        const QRectF bar(left, row.top, row.right - left, thick);
        if (small)
            p.drawRect(bar);
        else
            p.drawRoundedRect(bar, thick / 2, thick / 2);
    }
    const QPointF tip(104, 216);
    if (size > 16) {
        QPainterPath writing(QPointF(left + 4, 212));
        writing.cubicTo(QPointF(74, 194), QPointF(84, 194), QPointF(86, 210));
        writing.cubicTo(QPointF(88, 226), QPointF(98, 226), tip);
        p.setPen(QPen(Blue, std::max(9.0, 1.5 * unit), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(writing);
    }

    // The pencil, drawn along its own axis from the point outwards.
    p.save();
    p.translate(tip);
    p.rotate(-45);
    const qreal w = small ? 24 : 18;
    const qreal cone = small ? 48 : 40, end = 150, band = 16, rubber = 20;
    p.setPen(inkPen(outline));
    p.setBrush(Blue);
    p.drawRect(QRectF(cone, -w, end - cone, 2 * w));
    if (!small) {
        p.setPen(Qt::NoPen);
        p.setBrush(Blue.lighter(135));
        p.drawRect(QRectF(cone + h, -w + h, end - cone - 2 * h, w * 0.7));
    }
    p.setPen(inkPen(outline));
    p.setBrush(QColor(0xee, 0xcf, 0x9c));
    p.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(cone, -w), QPointF(cone, w)}));
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    p.drawPolygon(
        QPolygonF({QPointF(-h, 0), QPointF(cone * 0.35, -w * 0.35), QPointF(cone * 0.35, w * 0.35)}));
    p.setPen(inkPen(outline));
    p.setBrush(QColor(0xe8, 0x8a, 0x8f));
    p.drawRoundedRect(QRectF(end + band - 4, -w, rubber + 4, 2 * w), 8, 8);
    if (size > 16) {
        p.setBrush(Steel);
        p.drawRect(QRectF(end, -w, band, 2 * w));
    }
    p.restore();
}

struct Picture {
    const char* file;
    void (*draw)(QPainter&);
};

const Picture Pictures[] = {
    {"tb00_new.png", drawNew},     {"tb01_open.png", drawOpen},       {"tb02_save.png", drawSave},
    {"tb03_close.png", drawClose}, {"tb04_find.png", drawFind},       {"tb05_cut.png", drawCut},
    {"tb06_copy.png", drawCopy},   {"tb07_paste.png", drawPaste},     {"tb08_delete.png", drawDelete},
    {"tb09_undo.png", drawUndo},   {"tb10_convert.png", drawConvert},
};

struct IconFile {
    const char* file;
    int size;
};

// Every size of the desktop's icon theme; the program carries 16, 32, 48 and 256 in itself.
const IconFile IconFiles[] = {{"scribora.png", 256},   {"scribora-128.png", 128}, {"scribora-64.png", 64},
                              {"scribora-48.png", 48}, {"scribora-32.png", 32},   {"scribora-24.png", 24},
                              {"scribora-16.png", 16}};

QImage blank(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The screens' scales each picture is drawn for, and the suffix of its file at that scale.
struct Scale {
    qreal factor;
    const char* suffix;
};
const Scale Scales[] = {{1, ""}, {1.25, "@1.25x"}, {1.5, "@1.5x"}, {2, "@2x"}, {3, "@3x"}};

// The two sets: for light tool bars and, with light outlines, for dark ones.
struct Set {
    QColor ink;
    const char* suffix;
};
const Set Sets[] = {{InkOnLight, ""}, {InkOnDark, "-dark"}};

QImage render(const Picture& picture, qreal scale = 1) {
    QImage image = blank(int(std::lround(PictureSize * scale)));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    picture.draw(p);
    return image;
}

// "tb00_new.png" with a set's and a scale's suffix: "tb00_new-dark@2x.png".
QString fileName(const char* file, const Set& set, const Scale& scale) {
    QString name = QString::fromLatin1(file);
    name.insert(name.lastIndexOf('.'), QLatin1String(set.suffix) + QLatin1String(scale.suffix));
    return name;
}

QImage renderIcon(int size) {
    QImage image = blank(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawIcon(p, size);
    return image;
}

QImage enlarged(const QImage& image, int factor) {
    return image.scaled(image.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// A plain grey rendering close to the one Qt's styles give a disabled tool button: light greys,
// so that only shapes, not colours, tell the pictures apart.
QImage disabled(const QImage& image) {
    QImage grey = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const int v = 110 + qGray(line[x]) * 120 / 255;
            line[x] = qRgba(v, v, v, qAlpha(line[x]));
        }
    }
    return grey;
}

QImage previewSheet(const std::vector<QImage>& pictures, const std::vector<QImage>& dark,
                    const std::vector<QImage>& dark2x, const std::vector<QImage>& icons) {
    const int cell = 31, big = 3 * PictureSize + 8, margin = 8, darkRow = 30 + 2 * PictureSize + 3 * margin;
    const int width =
        std::max(margin * 2 + big * int(pictures.size()), 16 + 24 + 32 + 48 + 64 + 128 + 256 + 8 * margin);
    const int height = margin * 6 + 2 * (30 + big) + darkRow + 256;
    QImage sheet(width, height, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(0xef, 0xef, 0xef));
    QPainter p(&sheet);
    int y = margin;
    for (bool grey : {false, true}) {
        for (size_t i = 0; i < pictures.size(); ++i) {
            const QImage image = grey ? disabled(pictures[i]) : pictures[i];
            p.drawImage(margin + int(i) * cell + 3, y + 3, image);
            p.drawImage(margin + int(i) * big, y + 30 + margin, enlarged(image, 3));
        }
        y += 30 + big + 2 * margin;
    }
    // The dark set on a dark bar, as drawn for 1x and for 2x.
    p.fillRect(QRect(0, y - margin, width, darkRow), QColor(0x2d, 0x2d, 0x2d));
    for (size_t i = 0; i < dark.size(); ++i) {
        p.drawImage(margin + int(i) * cell + 3, y + 3, dark[i]);
        p.drawImage(margin + int(i) * big, y + 30 + margin, dark2x[i]);
    }
    y += darkRow;
    int x = margin;
    for (const QImage& icon : icons) {
        p.drawImage(x, y + 256 - icon.height(), icon);
        x += icon.width() + margin;
    }
    return sheet;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2 && !(args.size() == 4 && args[2] == "--preview")) {
        std::fprintf(stderr, "usage: draw_pictures <resources dir> [--preview <sheet.png>]\n");
        return 2;
    }
    const QString dir = args[1] + '/';

    std::vector<QImage> pictures, dark, dark2x;
    for (const Set& set : Sets) {
        Ink = set.ink;
        for (const Picture& picture : Pictures)
            for (const Scale& scale : Scales) {
                const QImage image = render(picture, scale.factor);
                const QString name = fileName(picture.file, set, scale);
                if (!image.save(dir + name)) {
                    std::fprintf(stderr, "cannot write %s\n", qPrintable(dir + name));
                    return 1;
                }
                if (scale.factor == 1) (set.ink == InkOnLight ? pictures : dark).push_back(image);
                if (scale.factor == 2 && set.ink == InkOnDark) dark2x.push_back(image);
            }
    }
    Ink = InkOnLight;
    std::vector<QImage> icons;
    for (const IconFile& icon : IconFiles) {
        icons.push_back(renderIcon(icon.size));
        if (!icons.back().save(dir + icon.file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(dir + icon.file));
            return 1;
        }
    }
    std::reverse(icons.begin(), icons.end());
    if (args.size() == 4 && !previewSheet(pictures, dark, dark2x, icons).save(args[3])) return 1;
    return 0;
}
