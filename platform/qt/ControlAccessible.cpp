/*
 * Supplies Qt with accessible interfaces for the layer's widgets, through a factory that goes by
 * class name, C++ type and control. The interfaces for tool bars, buttons and captions store no
 * control: they look it up when asked, through the ControlBridge among the widget's children, and
 * give a plain answer once it is going. For a tool button, MenuItemRole steers the role, state,
 * accelerator, action and child menu alike. InstallControlAccessibility has to run before Qt can
 * find any of this.
 */
#include "platform/qt/ControlAccessible.h"
#include "platform/ActnList.h"
#include "platform/Menus.h"
#include "platform/ToolBar.h"
#include "platform/qt/ControlBridge.h"
#include "platform/qt/FormWidget.h"
#include "platform/qt/GraphicControlWidget.h"
#include "platform/qt/ToolButtonWidget.h"

#include <QKeySequence>
#include <QMenu>
#include <QPointer>
#include <QTimer>

namespace {
// The control whose own window Widget is; null for any other widget, and once the control is
// going.
TControl* OwnControl(const QObject* Widget) {
    for (QObject* child : Widget->children())
        if (auto* bridge = dynamic_cast<ControlBridge*>(child); bridge && bridge->Control()) {
            TControl* c = bridge->Control();
            // The first bridge that still has a control decides. The Handle() test turns down a
            // widget that carries a bridge without being the control's own window.
            return c->Handle() == Widget && !c->ComponentState().Contains(csDestroying) ? c : nullptr;
        }
    return nullptr;
}

// Null both when there is no control and when it is of another class.
template <class T> T* Own(const QObject* Widget) { return dynamic_cast<T*>(OwnControl(Widget)); }

// Null passes the object on: Qt goes on to other factories and to the names of the base classes.
QAccessibleInterface* ControlFactory(const QString& ClassName, QObject* Object) {
    if (!Object || !Object->isWidgetType()) return nullptr;
    auto* w = static_cast<QWidget*>(Object);
    // The layer's windows declare no class of their own to Qt: they come by their Qt base's name.
    if (ClassName == QLatin1String("QToolButton"))
        return dynamic_cast<ToolButtonWidget*>(w) && Own<TToolButton>(w) ? new ToolButtonAccessible(w)
                                                                         : nullptr;
    if (ClassName != QLatin1String("QWidget")) return nullptr;
    if (dynamic_cast<FormWidget*>(w)) return new FormAccessible(w);
    if (dynamic_cast<GraphicControlWidget*>(w)) return new CaptionAccessible(w);
    if (Own<TToolBar>(w)) return new ToolBarAccessible(w);
    return nullptr;
}

// The sub-items a menu button drops down.
bool HasSubItems(const TToolButton* Button) {
    const TMenuItem* item = Button->MenuItem();
    return item && item->Count() > 0;
}
} // namespace

void InstallControlAccessibility() {
    // The initialiser of a static runs once, so repeated calls do not register the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(ControlFactory);
        return true;
    }();
    (void)installed;
}

QString StripHotkey(const QString& Caption) {
    QString out;
    out.reserve(Caption.size());
    for (qsizetype i = 0; i < Caption.size(); ++i) {
        if (Caption[i] == QLatin1Char('&')) {
            // A lone "&", also one at the very end, is dropped. Of a pair the first is stepped
            // over and the second kept: "&Save && Close" gives "Save & Close".
            if (i + 1 >= Caption.size() || Caption[i + 1] != QLatin1Char('&')) continue;
            ++i;
        }
        out += Caption[i];
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
FormAccessible::FormAccessible(QWidget* Form) : QAccessibleWidget(Form, QAccessible::Window) {}

QAccessible::Role FormAccessible::role() const {
    // Worked out at each call, since the role given to the constructor is fixed.
    return widget()->windowType() == Qt::Dialog ? QAccessible::Dialog : QAccessible::Window;
}

// ---------------------------------------------------------------------------------------------
ToolBarAccessible::ToolBarAccessible(QWidget* Bar) : QAccessibleWidget(Bar, QAccessible::ToolBar) {}

QAccessible::Role ToolBarAccessible::role() const {
    const TToolBar* bar = Own<TToolBar>(widget());
    return bar && bar->IsMenuBar() ? QAccessible::MenuBar : QAccessible::ToolBar;
}

// ---------------------------------------------------------------------------------------------
ToolButtonAccessible::ToolButtonAccessible(QWidget* Button)
    : QAccessibleWidget(Button, QAccessible::PushButton) {}

TToolButton* ToolButtonAccessible::Button() const { return Own<TToolButton>(widget()); }

bool ToolButtonAccessible::MenuItemRole() const {
    const TToolButton* b = Button();
    const TToolBar* bar = b ? b->ToolBar() : nullptr;
    // A button without a menu item keeps its ordinary role even on a menu bar.
    return bar && b->MenuItem() && bar->IsMenuBar();
}

QAccessible::Role ToolButtonAccessible::role() const {
    const TToolButton* b = Button();
    // Tested first, so a separator on a menu bar is not reported as a menu item.
    if (b && (b->Style() == tbsSeparator || b->Style() == tbsDivider)) return QAccessible::Separator;
    return MenuItemRole() ? QAccessible::MenuItem : QAccessible::PushButton;
}

QAccessible::State ToolButtonAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    const TToolButton* b = Button();
    if (!b) return s;
    // The cast holds because the factory makes this interface only for a ToolButtonWidget.
    const auto* w = static_cast<const ToolButtonWidget*>(widget());
    if (MenuItemRole()) {
        // Reached with the keyboard as the menu bar's entries are, though the focus stays put.
        s.focusable = true;
        s.hasPopup = HasSubItems(b);
        // An entry that is merely tracked counts as focused; once it is pressed, expanded takes
        // the place of focused.
        s.focused = w->TrackHot && !w->TrackPressed;
        s.expanded = w->TrackPressed;
        return s;
    }
    s.hasPopup = b->DropdownMenu() != nullptr;
    s.checkable = b->Style() == tbsCheck;
    // A button of another style that is down is reported as pressed, not as checked.
    s.checked = s.checkable && b->Down();
    s.pressed = b->Down();
    return s;
}

QString ToolButtonAccessible::text(QAccessible::Text Kind) const {
    const TToolButton* b = Button();
    if (!b || role() == QAccessible::Separator) return {};
    const TToolBar* bar = b->ToolBar();
    const QString caption = StripHotkey(b->Caption());
    // A button that shows its caption is read by it; one that shows only its picture by what its
    // tool tip says.
    const bool captionShown = bar && bar->ShowCaptions() && !caption.isEmpty();
    // With caption "&Open" and hint "Open a file", a bar that shows captions gives the name "Open"
    // and the hint as description. Without captions the name is "Open a file" and the description
    // stays empty, so it isn't read twice. With no hint the caption is the name in either case.
    const QString name = captionShown || b->Hint().isEmpty() ? caption : b->Hint();
    switch (Kind) {
    case QAccessible::Name: return name;
    case QAccessible::Description: return b->Hint() != name ? b->Hint() : QString();
    case QAccessible::Accelerator: {
        if (MenuItemRole()) {
            // Takes the caption with its "&", which marks the letter: "&File" gives Alt+F.
            const QKeySequence letter = QKeySequence::mnemonic(b->Caption());
            return letter.isEmpty() ? QString() : letter.toString(QKeySequence::NativeText);
        }
        // The cast gives null for a missing action as well as for one of another class.
        const auto* action = dynamic_cast<const TCustomAction*>(b->Action());
        return action && action->ShortCut() != scNone ? ShortCutToText(action->ShortCut()) : QString();
    }
    default: return QAccessibleWidget::text(Kind);
    }
}

QMenu* ToolButtonAccessible::DroppedMenu() const {
    const auto* w = static_cast<const ToolButtonWidget*>(widget());
    // The menus are children of the bar, not of the button, so the search starts at the parent.
    // Until the menu is visible the entry has no child.
    if (!MenuItemRole() || !w->TrackPressed || !w->parentWidget()) return nullptr;
    // The bar's one drop-down that is shown is this entry's, the one pressed.
    for (QMenu* menu : w->parentWidget()->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        if (menu->isVisible()) return menu;
    return nullptr;
}

// This, child and indexOfChild all ask DroppedMenu, so they agree on whether there is a child.
int ToolButtonAccessible::childCount() const { return DroppedMenu() ? 1 : 0; }

QAccessibleInterface* ToolButtonAccessible::child(int Index) const {
    QMenu* menu = DroppedMenu();
    return menu && Index == 0 ? QAccessible::queryAccessibleInterface(menu) : nullptr;
}

int ToolButtonAccessible::indexOfChild(const QAccessibleInterface* Child) const {
    QMenu* menu = DroppedMenu();
    return menu && Child && Child->object() == menu ? 0 : -1;
}

QStringList ToolButtonAccessible::actionNames() const {
    // doAction and keyBindingsForAction check against this list, so a disabled button or a
    // separator neither acts nor names keys.
    if (role() == QAccessible::Separator || !widget()->isEnabled()) return {};
    return {MenuItemRole() ? showMenuAction() : pressAction()};
}

void ToolButtonAccessible::doAction(const QString& ActionName) {
    if (!actionNames().contains(ActionName)) return;
    // Later, from the event loop: a drop-down may run a modal loop of its own, and the assistive
    // technology waits for this call to return.
    QTimer::singleShot(0, widget(), [button = QPointer<QToolButton>(static_cast<QToolButton*>(widget()))] {
        // Between the request and this call the button may have been destroyed or disabled, so
        // both are checked again.
        if (button && button->isEnabled()) button->click();
    });
}

QStringList ToolButtonAccessible::keyBindingsForAction(const QString& ActionName) const {
    const QString keys = text(QAccessible::Accelerator);
    return actionNames().contains(ActionName) && !keys.isEmpty() ? QStringList{keys} : QStringList{};
}

// ---------------------------------------------------------------------------------------------
CaptionAccessible::CaptionAccessible(QWidget* Control)
    : QAccessibleWidget(Control, QAccessible::StaticText) {}

QString CaptionAccessible::text(QAccessible::Text Kind) const {
    const TControl* c = OwnControl(widget());
    // Without a control there is no caption to give, so Qt's own answer for the widget stands in.
    if (!c) return QAccessibleWidget::text(Kind);
    // As drawn: a bitmap-font label shows an "&" as itself.
    if (Kind == QAccessible::Name) return c->Caption();
    if (Kind == QAccessible::Description) return c->Hint();
    return QAccessibleWidget::text(Kind);
}
