/*
 * Paints a divider, a menu bar entry or an ordinary tool button. The two button looks fill a style
 * option and pass it through Ask, where CustomDraw may change the caption's colour or stop the
 * default drawing, before the style draws it. SetTracking stores the flags that painting reads and
 * reports changes to assistive technology.
 */
#include "platform/qt/ToolButtonWidget.h"
#include "platform/qt/AccessibleNotice.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionMenuItem>
#include <QStyleOptionToolButton>
#include <QStylePainter>

void ToolButtonWidget::paintEvent(QPaintEvent*) {
    if (Divider) {
        PaintDivider();
        return;
    }
    QStylePainter p(this);
    if (MenuLook) {
        QStyleOptionMenuItem opt;
        opt.initFrom(this);
        opt.menuItemType = QStyleOptionMenuItem::Normal;
        opt.checkType = QStyleOptionMenuItem::NotCheckable;
        opt.text = Text;
        opt.menuRect = rect();
        // Tracking shows the entry sunken whether hot or pressed; the mouse alone only highlights
        // it, and only while enabled.
        if (TrackHot || TrackPressed)
            opt.state |= QStyle::State_Selected | QStyle::State_Sunken;
        else if (underMouse() && isEnabled())
            opt.state |= QStyle::State_Selected;
        if (Ask(p, opt)) p.drawControl(QStyle::CE_MenuBarItem, opt);
        return;
    }
    QStyleOptionToolButton opt;
    initStyleOption(&opt);
    opt.text = Text;
    if (TrackHot) opt.state |= QStyle::State_MouseOver | QStyle::State_Raised;
    if (TrackPressed) opt.state |= QStyle::State_Sunken | QStyle::State_On;
    if (Ask(p, opt)) p.drawComplexControl(QStyle::CC_ToolButton, opt);
}

void ToolButtonWidget::SetTracking(bool Hot, bool Pressed) {
    const bool changed = Hot != TrackHot || Pressed != TrackPressed;
    TrackHot = Hot;
    TrackPressed = Pressed;
    update();
    // A call that repeats the same flags repaints but announces nothing.
    if (!changed || !AccessibilityListening()) return;
    // The bits set here name the states that changed, not their new values.
    QAccessible::State states;
    states.focused = true;
    states.expanded = true;
    QAccessibleStateChangeEvent event(this, states);
    NotifyAccessibility(event);
    if (Hot && !Pressed) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        NotifyAccessibility(focus);
    }
}

void ToolButtonWidget::NameChanged() {
    if (!AccessibilityListening()) return;
    QAccessibleEvent event(this, QAccessible::NameChanged);
    NotifyAccessibility(event);
}

void ToolButtonWidget::mousePressEvent(QMouseEvent* e) {
    // When MenuPress takes the press, QToolButton does not see it, so the button neither goes down
    // nor starts a click.
    if (e->button() == Qt::LeftButton && MenuPress && MenuPress()) return;
    QToolButton::mousePressEvent(e);
}

bool ToolButtonWidget::Ask(QPainter& p, QStyleOption& opt) {
    QColor text = opt.palette.color(QPalette::ButtonText);
    bool draw = true;
    // Without CustomDraw the palette's own colour is written back unchanged.
    if (CustomDraw) draw = CustomDraw(p, opt, text);
    // A disabled caption keeps the style's grey.
    if (opt.state & QStyle::State_Enabled) opt.palette.setColor(QPalette::ButtonText, text);
    return draw;
}

void ToolButtonWidget::PaintDivider() {
    QPainter p(this);
    // At 8 by 22 pixels the dark line is column 3 and the light one column 4, both from row 2 to
    // 19.
    const int x = width() / 2;
    p.setPen(palette().color(QPalette::Dark));
    p.drawLine(x - 1, 2, x - 1, height() - 3);
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(x, 2, x, height() - 3);
}
