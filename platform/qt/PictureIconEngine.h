#pragma once
// A picture drawn for every screen: the resources hold it once for each scale a screen may show
// a pixel at (name.png, name@1.25x.png, name@1.5x.png, name@2x.png, name@3x.png), and the one
// drawn for the pixels asked is loaded when first asked. A screen at 1.5 or 2 device pixels per
// pixel thus shows a picture drawn for it, never an enlarged, blurred copy; a scale that has no
// file of its own gets the nearest larger one, reduced.

#include <QIconEngine>
#include <QPixmap>

#include <map>
#include <utility>

class PictureIconEngine : public QIconEngine {
public:
    // Base: the picture's file at one device pixel per pixel; Drawn: that file's picture when it
    // is loaded already (else null), whose size is the picture's in pixels; Size: that size.
    PictureIconEngine(const QString& Base, const QSize& Size, const QPixmap& Drawn = QPixmap());

    QPixmap pixmap(const QSize& Size, QIcon::Mode Mode, QIcon::State State) override;
    void paint(QPainter* Painter, const QRect& Rect, QIcon::Mode Mode, QIcon::State State) override;
    QSize actualSize(const QSize& Size, QIcon::Mode Mode, QIcon::State State) override;
    QList<QSize> availableSizes(QIcon::Mode Mode, QIcon::State State) override;
    QString key() const override;
    QIconEngine* clone() const override;

    // The file drawn for Scale (1, 1.25, ...): Base with the scale's suffix.
    static QString FileAt(const QString& Base, double Scale);

private:
    // The picture drawn nearest above Pixels wide, as its file holds it.
    QPixmap Drawn(int Pixels);

    QString FBase;
    QSize FSize;
    std::map<double, QPixmap> FFiles;              // by scale, those looked for so far
    std::map<std::pair<int, int>, QPixmap> FShown; // by width and mode, as handed out
};
