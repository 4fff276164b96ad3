#pragma once
// What assistive technology (over AT-SPI, Qt's bridge) reads of the layer's own windows, where
// Qt alone would see nameless widgets: a form is a frame named by its caption (a dialog form a
// dialog); a tool bar of menu buttons is a menu bar of menu items, any other tool bar a tool bar
// of push buttons; each button is named by its caption without the access-letter mark or, where
// it shows only its picture, by its hint; a control that draws its own caption (a bitmap-font
// label, a hyperlink label) is text with that caption. The memo has an interface of its own
// (MemoAccessible).

#include <QAccessibleWidget>

class QMenu;
class TToolButton;

class FormAccessible : public QAccessibleWidget {
public:
    explicit FormAccessible(QWidget* Form);
    QAccessible::Role role() const override;
};

class ToolBarAccessible : public QAccessibleWidget {
public:
    explicit ToolBarAccessible(QWidget* Bar);
    QAccessible::Role role() const override;
};

class ToolButtonAccessible : public QAccessibleWidget {
public:
    explicit ToolButtonAccessible(QWidget* Button);
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text Kind) const override;
    // A menu bar's entry that is dropped down holds its menu, as Qt's own menu bar's entries do,
    // so that a reader walking the tree reads the entries shown.
    int childCount() const override;
    QAccessibleInterface* child(int Index) const override;
    int indexOfChild(const QAccessibleInterface* Child) const override;

    // QAccessibleActionInterface: a push button is pressed, a menu item shows its menu.
    QStringList actionNames() const override;
    void doAction(const QString& ActionName) override;
    QStringList keyBindingsForAction(const QString& ActionName) const override;

private:
    TToolButton* Button() const;
    bool MenuItemRole() const;
    QMenu* DroppedMenu() const;
};

class CaptionAccessible : public QAccessibleWidget {
public:
    explicit CaptionAccessible(QWidget* Control);
    QString text(QAccessible::Text Kind) const override;
};

// Makes these interfaces the ones Qt finds for the layer's windows; once is enough.
void InstallControlAccessibility();

// A caption as it is read: without its access-letter mark, a doubled "&" read as one.
QString StripHotkey(const QString& Caption);
