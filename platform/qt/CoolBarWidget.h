#pragma once
// A cool bar's surface: a grip at the left of each band and an etched line between bands.

#include <QWidget>

#include <functional>
#include <vector>

class CoolBarWidget : public QWidget {
public:
    // The bounds of each shown band's control, top to bottom; none while the bar is going.
    std::function<std::vector<QRect>()> BandRects;

protected:
    void paintEvent(QPaintEvent*) override;
};
