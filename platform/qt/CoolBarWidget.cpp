/*
 * Draws each band's two-ridge grip and the etched line under it, from rectangles the BandRects
 * callback supplies.
 */
#include "platform/qt/CoolBarWidget.h"

#include <QPainter>

void CoolBarWidget::paintEvent(QPaintEvent*) {
    if (!BandRects) return;
    QPainter p(this);
    const QPalette pal = palette();
    for (const QRect& r : BandRects()) {
        // A control on rows 2 to 21 gives top 1 and bottom 22: grip rows 4 to 19, line on 23 and
        // 24.
        const int top = r.top() - 1, bottom = r.bottom() + 1;
        for (int x = 3; x <= 6; x += 3) {
            p.setPen(pal.color(QPalette::Light));
            p.drawLine(x, top + 3, x, bottom - 3);
            p.setPen(pal.color(QPalette::Dark));
            p.drawLine(x + 1, top + 3, x + 1, bottom - 3);
        }
        p.setPen(pal.color(QPalette::Dark));
        p.drawLine(0, bottom + 1, width(), bottom + 1);
        p.setPen(pal.color(QPalette::Light));
        p.drawLine(0, bottom + 2, width(), bottom + 2);
    }
}
