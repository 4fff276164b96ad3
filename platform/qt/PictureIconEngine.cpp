#include "platform/qt/PictureIconEngine.h"

#include <QApplication>
#include <QFileInfo>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <cmath>
#include <iterator>
#include <vector>

namespace {
// The scales the pictures are drawn for, smallest first.
constexpr double Scales[] = {1, 1.25, 1.5, 2, 3};
} // namespace

PictureIconEngine::PictureIconEngine(const QString& Base, const QSize& Size, const QPixmap& Drawn)
    : FBase(Base), FSize(Size) {
    if (!Drawn.isNull()) FFiles.emplace(1.0, Drawn);
}

QString PictureIconEngine::FileAt(const QString& Base, double Scale) {
    if (Scale == 1) return Base;
    const qsizetype dot = Base.lastIndexOf(QLatin1Char('.'));
    const QString suffix = QStringLiteral("@%1x").arg(Scale);
    return dot > Base.lastIndexOf(QLatin1Char('/')) ? QString(Base).insert(dot, suffix) : Base + suffix;
}

QPixmap PictureIconEngine::Drawn(int Pixels) {
    // From the first scale large enough upwards, then downwards: the nearest file there is.
    std::vector<double> order;
    for (double s : Scales)
        if (std::lround(FSize.width() * s) >= Pixels) order.push_back(s);
    for (auto it = std::rbegin(Scales); it != std::rend(Scales); ++it)
        if (std::lround(FSize.width() * *it) < Pixels) order.push_back(*it);
    for (double s : order) {
        auto found = FFiles.find(s);
        if (found == FFiles.end()) {
            QPixmap p;
            const QString file = FileAt(FBase, s);
            if (s == 1 || QFileInfo::exists(file)) p.load(file);
            found = FFiles.emplace(s, p).first;
        }
        if (!found->second.isNull()) return found->second;
    }
    return {};
}

QPixmap PictureIconEngine::pixmap(const QSize& Size, QIcon::Mode Mode, QIcon::State) {
    // Never larger than drawn, as the other icons of Qt: a larger box centres the picture.
    const QSize wanted = actualSize(Size, Mode, QIcon::Off);
    const auto key = std::make_pair(wanted.width(), int(Mode));
    if (auto kept = FShown.find(key); kept != FShown.end()) return kept->second;
    QPixmap p = Drawn(wanted.width());
    if (p.isNull()) return p;
    if (p.size() != wanted) p = p.scaled(wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (Mode != QIcon::Normal && qApp && qobject_cast<QApplication*>(qApp)) {
        QStyleOption option(0);
        option.palette = QApplication::palette();
        p = QApplication::style()->generatedIconPixmap(Mode, p, &option);
    }
    FShown.emplace(key, p);
    return p;
}

void PictureIconEngine::paint(QPainter* Painter, const QRect& Rect, QIcon::Mode Mode, QIcon::State State) {
    const qreal ratio = Painter->device() ? Painter->device()->devicePixelRatio() : 1.0;
    QPixmap p = pixmap(Rect.size() * ratio, Mode, State);
    p.setDevicePixelRatio(ratio);
    QRect target(QPoint(0, 0), p.deviceIndependentSize().toSize());
    target.moveCenter(Rect.center());
    Painter->drawPixmap(target, p);
}

QSize PictureIconEngine::actualSize(const QSize& Size, QIcon::Mode, QIcon::State) {
    // Asked in device pixels too (a screen of 2 device pixels per pixel asks for twice the size):
    // the largest drawing, at 3 device pixels per pixel, bounds it.
    const QSize largest = FSize * Scales[std::size(Scales) - 1];
    return FSize.scaled(Size.boundedTo(largest), Qt::KeepAspectRatio);
}

QList<QSize> PictureIconEngine::availableSizes(QIcon::Mode, QIcon::State) { return {FSize}; }

QString PictureIconEngine::key() const { return QStringLiteral("PictureIconEngine"); }

QIconEngine* PictureIconEngine::clone() const {
    auto* copy = new PictureIconEngine(FBase, FSize);
    copy->FFiles = FFiles;
    return copy;
}
