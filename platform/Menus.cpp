/*
 * Keeps trees of menu items and turns them into Qt menus on demand. Each menu holds a root item
 * that gets no entry of its own; a change climbs from the changed item through its parents to that
 * root, which passes it to the menu's OnChange. Building runs the other way, down the tree, and a
 * chosen Qt entry or a matching shortcut comes back to the item's Click. A place in the tree is
 * separate from ownership: taking an item out leaves it alive, while destroying an item also
 * destroys those still below it.
 */
#include "platform/Menus.h"
#include "platform/Guard.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <algorithm>

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

// The action link goes first, so no action change can reach a half-destroyed item. Leaving the
// parent then makes the parent report a rebuild, unless the parent has already cleared FParent, as
// DestroyComponents does.
TMenuItem::~TMenuItem() {
    FActionLink.reset();
    if (FParent) FParent->Remove(this);
}

void TMenuItem::ForEachFreedWith(const TGetChildProc& Proc) const {
    TComponent::ForEachFreedWith(Proc);
    // Only children with another owner are named here; those this item owns are left to the base
    // call.
    for (TMenuItem* child : FItems)
        if (child->Owner() != this) Proc(child);
}

void TMenuItem::DestroyComponents() {
    while (!FItems.empty()) {
        TMenuItem* child = FItems.back();
        // The child is unhooked on both sides before it is deleted. With FParent still set, its
        // destructor would call Remove on this item while the list is being emptied.
        FItems.pop_back();
        child->FParent = nullptr;
        delete child;
    }
    TComponent::DestroyComponents();
}

// Built at the first call and shared afterwards. Asking for the base class's info inside the build
// makes that one exist first, whatever the order of calls.
const TClassInfo& TMenuItem::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TMenuItem>("TMenuItem", &TComponent::StaticClassInfo())
            .Creatable()
            .Ref<TBasicAction>("Action", &TMenuItem::Action, &TMenuItem::SetAction)
            .Prop<QString>("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption, QString())
            .Prop<bool>("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked, TDefault::Checked)
            .Prop<bool>("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled, TDefault::Enabled)
            .Prop<QString>("Hint", &TMenuItem::Hint, &TMenuItem::SetHint, QString())
            .Prop<int>("ImageIndex", &TMenuItem::ImageIndex, &TMenuItem::SetImageIndex, TDefault::ImageIndex)
            .Prop<TShortCut>("ShortCut", &TMenuItem::ShortCut, &TMenuItem::SetShortCut, TDefault::ShortCut)
            .Prop<TShortCutList>("SecondaryShortCuts", &TMenuItem::SecondaryShortCuts,
                                 &TMenuItem::SetSecondaryShortCuts, TShortCutList())
            .Prop<bool>("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible, TDefault::Visible)
            .Event("OnClick", &TMenuItem::OnClick)
            .Build();
    return info;
}

// Reported as a change of shape, since the caption also decides whether the item is a separator:
// going from "Open" to "-" turns an entry into a line.
void TMenuItem::SetCaption(const QString& Value) {
    if (Value == FCaption) return;
    FCaption = Value;
    MenuChanged(true);
}
void TMenuItem::SetShortCut(TShortCut Value) {
    if (Value == FShortCut) return;
    FShortCut = Value;
    MenuChanged(true);
}
void TMenuItem::SetSecondaryShortCuts(const TShortCutList& Value) {
    if (Value == FSecondaryShortCuts) return;
    FSecondaryShortCuts = Value;
    MenuChanged(true);
}
void TMenuItem::SetChecked(bool Value) {
    // A check mark shows only inside an open menu, which is built anew each time; nothing
    // outside needs to hear of it.
    FChecked = Value;
}
void TMenuItem::SetEnabled(bool Value) {
    if (Value == FEnabled) return;
    FEnabled = Value;
    MenuChanged(false);
}
// A hidden item gets no entry at all, so this changes the menu's shape, unlike SetEnabled, which
// only alters an entry that is there.
void TMenuItem::SetVisible(bool Value) {
    if (Value == FVisible) return;
    FVisible = Value;
    MenuChanged(true);
}

void TMenuItem::SetImageIndex(int Value) {
    if (Value == FImageIndex) return;
    FImageIndex = Value;
    MenuChanged(false);
}

TBasicAction* TMenuItem::Action() const { return FActionLink ? FActionLink->Action() : nullptr; }

// Null drops the link but leaves the caption, shortcut and other values last copied from the
// action as they are. The link is made for the first action and reused for later ones;
// ActionChange is then called directly, so the item takes on the new action's values at once.
void TMenuItem::SetAction(TBasicAction* Value) {
    if (!Value) {
        FActionLink.reset();
        return;
    }
    if (!FActionLink)
        FActionLink = std::make_unique<TActionLink>(this, [this](TBasicAction* a) { ActionChange(a); });
    FActionLink->SetAction(Value);
    ActionChange(Value);
}

// Copies the action's properties over the item's own. An action that is not a TCustomAction is
// left out. The setters that report skip equal values, so a change of caption and enabled state
// alone gives two reports, the first with Rebuild true and the second with false.
void TMenuItem::ActionChange(TBasicAction* Sender) {
    auto* a = dynamic_cast<TCustomAction*>(Sender);
    if (!a) return;
    SetCaption(a->Caption());
    SetShortCut(a->ShortCut());
    SetSecondaryShortCuts(a->SecondaryShortCuts());
    SetEnabled(a->Enabled());
    SetChecked(a->Checked());
    SetVisible(a->Visible());
    SetHint(a->Hint());
    SetImageIndex(a->ImageIndex());
}

void TMenuItem::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    // The link must not outlive its action, or Action and Click would use a dangling pointer.
    if (Operation == opRemove && FActionLink && AComponent == FActionLink->Action()) FActionLink.reset();
}

int TMenuItem::IndexOf(const TMenuItem* Item) const {
    auto it = std::find(FItems.begin(), FItems.end(), Item);
    return it == FItems.end() ? -1 : int(it - FItems.begin());
}

void TMenuItem::Add(TMenuItem* Item) { Insert(Count(), Item); }

// Index may equal Count, which appends: with three items 0 to 3 are valid here, but only 0 to 2 in
// Delete. Both checks come before any change, so a throw leaves the tree as it was. An item must
// leave its old parent before it can be inserted elsewhere.
void TMenuItem::Insert(int Index, TMenuItem* Item) {
    if (Item->FParent) throw EMenuError(QStringLiteral("Menu inserted twice"));
    if (Index < 0 || Index > Count()) throw EMenuError(QStringLiteral("Menu index out of range"));
    FItems.insert(FItems.begin() + Index, Item);
    Item->FParent = this;
    MenuChanged(true);
}

// Takes the item out of the tree without destroying it; with FParent cleared it can be inserted
// again.
void TMenuItem::Delete(int Index) {
    if (Index < 0 || Index >= Count()) throw EMenuError(QStringLiteral("Menu index out of range"));
    TMenuItem* item = FItems[std::size_t(Index)];
    FItems.erase(FItems.begin() + Index);
    item->FParent = nullptr;
    MenuChanged(true);
}

void TMenuItem::Remove(TMenuItem* Item) {
    const int i = IndexOf(Item);
    if (i >= 0) Delete(i);
}

// A top-level item answers with the menu, not with the root item between them. The root itself,
// and an item outside any tree, answer null.
TComponent* TMenuItem::GetParentComponent() const {
    if (FParent && FParent->FMenu) return FParent->FMenu;
    return FParent;
}

void TMenuItem::SetParentComponent(TComponent* Value) {
    // Leaving the old parent comes first because Insert refuses an item that still has one. A
    // Value that is neither a menu nor a menu item, null included, leaves the item without a
    // parent.
    if (FParent) FParent->Remove(this);
    if (auto* menu = dynamic_cast<TMenu*>(Value))
        menu->Items()->Add(this);
    else if (auto* item = dynamic_cast<TMenuItem*>(Value))
        item->Add(this);
}

// Proc must not add or remove items here, since that would invalidate the loop's iterators.
void TMenuItem::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
    for (TMenuItem* i : FItems)
        Proc(i);
}

void TMenuItem::Click() {
    if (!FEnabled) return;
    // The action runs when the item has no handler of its own, or when its handler is just the
    // action's OnExecute. A different OnClick takes precedence, and the action is then not
    // executed.
    if (FActionLink && FActionLink->Action() && (!OnClick || OnClick == FActionLink->Action()->OnExecute)) {
        FActionLink->Execute(this);
        return;
    }
    if (OnClick) OnClick(this);
}

void TMenuItem::MenuChanged(bool Rebuild) {
    if (ComponentState().Contains(csDestroying)) return;
    SubItemChanged(this, Rebuild);
}

// Climbs to the root with Source unchanged, so the menu learns which item changed at any depth. In
// a tree that belongs to no menu the report ends at the top unheard.
void TMenuItem::SubItemChanged(TMenuItem* Source, bool Rebuild) {
    if (FParent)
        FParent->SubItemChanged(Source, Rebuild);
    else if (FMenu)
        FMenu->MenuChanged(FMenu, Source, Rebuild);
}

// ---------------------------------------------------------------------------------------------
TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner) {
    // The root has no owner; the unique_ptr alone destroys it.
    FItems = std::make_unique<TMenuItem>(nullptr);
    FItems->FMenu = this;
}

TMenu::~TMenu() {
    // Cleared first, as each Delete below reports a rebuild.
    OnChange = nullptr;
    // The items are components of the form; they leave the tree but live on until their owner
    // destroys them.
    while (FItems->Count())
        FItems->Delete(FItems->Count() - 1);
    FItems->FMenu = nullptr;
}

const TClassInfo& TMenu::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TMenu>("TMenu", &TComponent::StaticClassInfo())
                                       .Ref<TCustomImageList>("Images", &TMenu::Images, &TMenu::SetImages)
                                       .Build();
    return info;
}

void TMenu::MenuChanged(TObject* Sender, TMenuItem* Source, bool Rebuild) {
    // Nothing is reported while the menu is read, or while it or the form that owns it is torn
    // down.
    if (ComponentState().Contains(csDestroying) || ComponentState().Contains(csLoading)) return;
    if (Owner() && Owner()->ComponentState().Contains(csDestroying)) return;
    if (OnChange) OnChange(Sender, Source, Rebuild);
}

void TMenu::Loaded() {
    TComponent::Loaded();
    // The base call comes first because reports are dropped while csLoading is set. A null Source
    // stands for the menu as a whole.
    MenuChanged(this, nullptr, true);
}

void TMenu::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
    for (int i = 0; i < FItems->Count(); ++i)
        Proc(FItems->Items(i));
}

namespace {
// Depth first, an item before those below it, so the first match in menu order wins. Visibility
// and enabled state are not looked at: a disabled item still takes the key ahead of a later one.
TMenuItem* FindByShortCut(TMenuItem* Parent, TShortCut ShortCut) {
    for (int i = 0; i < Parent->Count(); ++i) {
        TMenuItem* item = Parent->Items(i);
        if (!item->IsLine() && ShortCutMatches(item->ShortCut(), item->SecondaryShortCuts(), ShortCut))
            return item;
        if (TMenuItem* found = FindByShortCut(item, ShortCut)) return found;
    }
    return nullptr;
}
} // namespace

TMenuItem* TMenu::FindItem(TShortCut ShortCut) const {
    // An item without a shortcut holds scNone, so that value is never searched for.
    if (ShortCut == scNone) return nullptr;
    return FindByShortCut(FItems.get(), ShortCut);
}

bool TMenu::IsShortCut(TShortCut ShortCut) {
    TMenuItem* item = FindItem(ShortCut);
    if (!item) return false;
    std::vector<TMenuItem*> above;
    // Each parent is put in front, so the outermost ends up first: for an item in File > Recent
    // the walk meets Recent, then File, and the list reads File, Recent.
    for (TMenuItem* p = item->Parent(); p && p != FItems.get(); p = p->Parent())
        above.insert(above.begin(), p);
    for (TMenuItem* p : above)
        if (p->OnClick) p->OnClick(p);
    // Enabled states are read only after the handlers have run, as those may have just changed
    // them.
    bool enabled = item->Enabled();
    for (TMenuItem* p : above)
        enabled = enabled && p->Enabled();
    if (enabled) item->Click();
    // True even if a disabled item or menu kept Click from running: the key still belongs to this
    // menu.
    return true;
}

namespace {
// Puts Parent's visible sub-items into Menu as its entries.
void AddEntries(QMenu* Menu, TMenuItem* Parent) {
    for (int i = 0; i < Parent->Count(); ++i) {
        TMenuItem* item = Parent->Items(i);
        if (!item->Visible()) continue;
        if (item->IsLine()) {
            Menu->addSeparator();
            continue;
        }
        if (item->Count() > 0) {
            // CreateQtMenu calls AddEntries again, so the nested menus are all built at once,
            // before any is opened.
            QMenu* sub = TMenu::CreateQtMenu(item, Menu);
            sub->setTitle(item->Caption());
            sub->setEnabled(item->Enabled());
            // The item's OnClick may change what the submenu holds (the recent files read anew):
            // its entries are made again after it.
            QObject::connect(sub, &QMenu::aboutToShow, sub, [item, sub] {
                Guarded(item, [item, sub] {
                    if (item->OnClick) item->OnClick(item);
                    sub->clear();
                    // clear() removes the entries, but the nested menus are child widgets of sub
                    // and would pile up with each opening. Direct children suffice, as deeper ones
                    // go with their parents.
                    for (QMenu* old : sub->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
                        old->deleteLater();
                    AddEntries(sub, item);
                });
            });
            Menu->addMenu(sub);
            continue;
        }
        QString text = item->Caption();
        // QMenu shows what follows a tab in its shortcut column.
        if (const QString keys = ShortCutsToText(item->ShortCut(), item->SecondaryShortCuts());
            !keys.isEmpty())
            text += QLatin1Char('\t') + keys;
        QAction* action = Menu->addAction(text);
        // An item's own hint (a recent file's full path) shows as its tool tip; one it takes from
        // its action only repeats the caption.
        if (!item->Hint().isEmpty() && !item->Action()) {
            action->setToolTip(item->Hint());
            Menu->setToolTipsVisible(true);
        }
        action->setEnabled(item->Enabled());
        // Checkable only while checked, so an unchecked item shows no empty box.
        action->setCheckable(item->Checked());
        action->setChecked(item->Checked());
        action->setObjectName(item->Name());
        QObject::connect(action, &QAction::triggered, Menu,
                         [item] { Guarded(item, [item] { item->Click(); }); });
    }
}
} // namespace

QMenu* TMenu::CreateQtMenu(TMenuItem* Parent, QWidget* ParentWidget) {
    // Never deleted on close: a menu closes from inside its own key or mouse handler, before the
    // chosen entry runs. Whoever shows it deletes it once none of its handlers can be running.
    auto* menu = new QMenu(ParentWidget);
    AddEntries(menu, Parent);
    return menu;
}

// ---------------------------------------------------------------------------------------------
TMainMenu::TMainMenu(TComponent* AOwner) : TMenu(AOwner) {}

const TClassInfo& TMainMenu::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TMainMenu>("TMainMenu", &TMenu::StaticClassInfo()).Creatable().Build();
    return info;
}

// Only declared in the header, so it must be complete before the constructor and destructor below.
// The QPointer turns null when the QMenu is destroyed elsewhere, which guards against deleting it
// twice.
class TPopupMenu::QPointerHolder {
public:
    QPointer<QMenu> Menu;
};

TPopupMenu::TPopupMenu(TComponent* AOwner) : TMenu(AOwner), FShown(std::make_unique<QPointerHolder>()) {}

TPopupMenu::~TPopupMenu() {
    if (FShown->Menu) delete FShown->Menu.data();
}

const TClassInfo& TPopupMenu::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TPopupMenu>("TPopupMenu", &TMenu::StaticClassInfo())
            .Creatable()
            .Prop<bool>("AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup, TDefault::AutoPopup)
            .Event("OnPopup", &TPopupMenu::OnPopup)
            .Build();
    return info;
}

void TPopupMenu::DoPopup(TObject* Sender) {
    if (OnPopup) OnPopup(Sender);
}

void TPopupMenu::Popup(int X, int Y) {
    // OnPopup runs before the Qt menu is built, so items it adds or changes are already in the
    // menu shown.
    DoPopup(this);
    // The menu shown before may still be in the handler that led here (a click that closed it
    // and came back to the button): it goes once that handler has returned.
    if (FShown->Menu) FShown->Menu->deleteLater();
    QMenu* menu = CreateQtMenu(Items(), nullptr);
    FShown->Menu = menu;
    menu->popup(QPoint(X, Y));
}

QMenu* TPopupMenu::ShownMenu() const { return FShown->Menu.data(); }
