#pragma once
// A tool button that draws itself: its caption is painted here rather than given to Qt, so
// that Qt registers no access-letter shortcut of its own (the keyboard menu comes through the
// form); a menu button looks like a menu bar's entry.

#include <QToolButton>

#include <functional>

class QStyleOption;

class ToolButtonWidget : public QToolButton {
public:
    bool Divider = false;
    bool MenuLook = false;
    bool TrackHot = false;
    bool TrackPressed = false;
    QString Text;
    // The menu tracking's look: hot (highlighted) and pressed (its drop-down open). Assistive
    // technology hears of it: a highlighted menu button has the keyboard as a focused one would.
    void SetTracking(bool Hot, bool Pressed);
    // Tells assistive technology that the button's name may have changed.
    void NameChanged();
    // The custom-draw questions; false to skip the default drawing. TextColor comes in as the
    // style's and goes out as the one to draw with.
    std::function<bool(QPainter&, const QStyleOption&, QColor&)> CustomDraw;
    // A press on a menu button opens its drop-down at once, as a menu bar does; true when taken.
    std::function<bool()> MenuPress;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    bool Ask(QPainter& p, QStyleOption& opt);
    void PaintDivider();
};
