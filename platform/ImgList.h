#pragma once
// Image lists: pictures of one size, by index, loaded from files in the program's resources.

#include "platform/Classes.h"
#include "platform/TypInfo.h"

#include <QIcon>
#include <QPixmap>

class TCustomImageList : public TComponent {
    DECLARE_CLASSINFO
public:
    // The published properties' stored defaults, each written once: the fields start there and
    // the writer leaves a property at its default out.
    struct TDefault {
        static constexpr int Width = 16;
        static constexpr int Height = 16;
    };

    explicit TCustomImageList(TComponent* AOwner);

    int Width() const { return FWidth; }
    void SetWidth(int Value) { FWidth = Value; }
    int Height() const { return FHeight; }
    void SetHeight(int Value) { FHeight = Value; }
    // The pictures' file names, relative to the resources folder (":/").
    const QStringList& Files() const { return FFiles; }
    void SetFiles(const QStringList& Value);
    int Count() const { return int(FPixmaps.size()); }
    QPixmap Pixmap(int Index) const;
    // The picture as shown on any screen: the file drawn for the screen's scale where the
    // resources have one (name@2x.png, ...). ForDarkBack: the one drawn for a dark background
    // (name-dark.png, ...), where there is one.
    QIcon Icon(int Index, bool ForDarkBack = false) const;

private:
    int FWidth = TDefault::Width;
    int FHeight = TDefault::Height;
    QStringList FFiles;
    QStringList FPaths;
    std::vector<QPixmap> FPixmaps;
};

class TImageList : public TCustomImageList {
    DECLARE_CLASSINFO
public:
    using TCustomImageList::TCustomImageList;
};
