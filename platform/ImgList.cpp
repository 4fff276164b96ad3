/*
 * Loads a list of picture files into pixmaps and hands them out by index, plain or as icons.
 * SetFiles fills the paths and pixmaps that Pixmap and Icon read later, so an index means the same
 * picture in both. An index out of range gives an empty result, not an error.
 */
#include "platform/ImgList.h"
#include "platform/qt/PictureIconEngine.h"

#include <QFileInfo>

TCustomImageList::TCustomImageList(TComponent* AOwner) : TComponent(AOwner) {}

const TClassInfo& TCustomImageList::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TCustomImageList>("TCustomImageList", &TComponent::StaticClassInfo())
            .Prop<int>("Width", &TCustomImageList::Width, &TCustomImageList::SetWidth, TDefault::Width)
            .Prop<int>("Height", &TCustomImageList::Height, &TCustomImageList::SetHeight, TDefault::Height)
            .Prop<QStringList>("Files", &TCustomImageList::Files, &TCustomImageList::SetFiles, QStringList())
            .Build();
    return info;
}

const TClassInfo& TImageList::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TImageList>("TImageList", &TCustomImageList::StaticClassInfo()).Creatable().Build();
    return info;
}

void TCustomImageList::SetFiles(const QStringList& Value) {
    FFiles = Value;
    FPaths.clear();
    FPixmaps.clear();
    for (const QString& f : Value) {
        QPixmap p;
        // "open.png" becomes ":/open.png"; a name starting with ':' or '/' is used as it stands.
        const QString path =
            f.startsWith(QLatin1Char(':')) || f.startsWith(QLatin1Char('/')) ? f : QStringLiteral(":/") + f;
        if (!p.load(path)) throw EFOpenError(QStringLiteral("Cannot open picture \"%1\"").arg(f));
        // Added only after a successful load, in step with the pixmaps: Icon checks an index
        // against the pixmaps alone.
        FPaths << path;
        FPixmaps.push_back(p);
    }
}

QPixmap TCustomImageList::Pixmap(int Index) const {
    if (Index < 0 || Index >= Count()) return {};
    return FPixmaps[std::size_t(Index)];
}

QIcon TCustomImageList::Icon(int Index, bool ForDarkBack) const {
    if (Index < 0 || Index >= Count()) return {};
    const QPixmap& drawn = FPixmaps[std::size_t(Index)];
    if (ForDarkBack) {
        QString dark = FPaths[Index];
        const qsizetype dot = dark.lastIndexOf(QLatin1Char('.'));
        // A dot counts only after the last slash: ":/a.b/open" becomes ":/a.b/open-dark",
        // ":/open.png" becomes ":/open-dark.png".
        dark.insert(dot > dark.lastIndexOf(QLatin1Char('/')) ? dot : dark.size(), QLatin1String("-dark"));
        if (QFileInfo::exists(dark)) return QIcon(new PictureIconEngine(dark, drawn.size()));
    }
    // The picture at one pixel per pixel is loaded already.
    return QIcon(new PictureIconEngine(FPaths[Index], drawn.size(), drawn));
}
