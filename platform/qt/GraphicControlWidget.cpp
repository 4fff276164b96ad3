/*
 * Lends a painter on the widget to PaintWith, if set.
 */
#include "platform/qt/GraphicControlWidget.h"

#include <QPainter>

void GraphicControlWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (PaintWith) PaintWith(painter);
}
