#pragma once
// A graphic control's window: it paints with its control's own drawing and hears every move of
// the mouse over it, not only those with a button held.

#include <QWidget>

#include <functional>

class GraphicControlWidget : public QWidget {
public:
    GraphicControlWidget() { setMouseTracking(true); }

    std::function<void(QPainter&)> PaintWith;

protected:
    void paintEvent(QPaintEvent*) override;
};
