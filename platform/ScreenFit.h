#pragma once
// Where a window may stand on the desktop's screens: bounds from anywhere (another machine's
// settings, a hand-edited file) made fit for a window. A pure function over the screens'
// available areas, in 64 bits, since nothing limits what the bounds were.

#include <QRect>
#include <QtGlobal>

#include <vector>

struct TWindowBounds {
    qint64 Left = 0, Top = 0, Width = 0, Height = 0;
    bool operator==(const TWindowBounds&) const = default;
};

// What a window needs: at least MinWidth x MinHeight of outside (within what the desktop has),
// and its title bar, TitleHeight high, on a screen's available area with at least GraspWidth of
// it there, so that the user can take hold of it.
struct TWindowNeeds {
    qint64 MinWidth = 1, MinHeight = 1;
    qint64 TitleHeight = 24;
    qint64 GraspWidth = 60;
};

// B no larger than the desktop (the union of the Areas), at least the needed size, and with its
// title bar on a screen; a window whose title bar is on none goes onto the nearest screen (the
// one closest to its title bar's centre, the first of those as near), within that screen's
// area. Bounds that already fit are kept exactly, so that they round-trip. With no screen, B as
// it is.
TWindowBounds FitToScreens(TWindowBounds B, const std::vector<QRect>& Areas, const TWindowNeeds& Needs);
