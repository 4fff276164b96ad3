/*
 * Keeps a list of sheets in step with the tabs of a Qt tab widget, the position in FPages serving
 * as the tab index. A sheet joins or leaves through SetPageControl, which calls InsertPage and
 * RemovePage and keeps the parent link in agreement. Page changes made by code run with
 * FSettingPage raised, so that Qt's change signal is taken for the user's only when the flag is
 * down. Both ways end in FocusActivePage, but only a user's change or SelectNextPage raises
 * OnChange.
 */
#include "platform/ComCtrls.h"
#include "platform/Guard.h"
#include "platform/qt/PageControlWidget.h"

#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

TTabSheet::TTabSheet(TComponent* AOwner) : TWinControl(AOwner, nullptr) { SetVisible(true); }

TTabSheet::~TTabSheet() {
    // The page control makes another page active before the sheet's widget goes.
    SetPageControl(nullptr);
}

const TClassInfo& TTabSheet::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TTabSheet>("TTabSheet", &TWinControl::StaticClassInfo())
            .Creatable()
            .Ref<TPageControl>("PageControl", &TTabSheet::PageControl, &TTabSheet::SetPageControl)
            .Prop<bool>("TabVisible", &TTabSheet::TabVisible, &TTabSheet::SetTabVisible, TDefault::TabVisible)
            .Prop<int>("ImageIndex", &TTabSheet::ImageIndex, &TTabSheet::SetImageIndex, TDefault::ImageIndex)
            .Build();
    return info;
}

void TTabSheet::SetParent(TWinControl* AParent) {
    TWinControl::SetParent(AParent);
    if (auto* pc = dynamic_cast<TPageControl*>(AParent)) SetPageControl(pc);
}

// The old page control is left first, while FPageControl still points to it, because RemovePage
// needs PageIndex. The parent is set through the base class's SetParent, since the override would
// call back into this method.
void TTabSheet::SetPageControl(TPageControl* Value) {
    if (Value == FPageControl) return;
    if (FPageControl) FPageControl->RemovePage(this);
    if (Value) {
        Value->InsertPage(this);
        if (Parent() != Value) TWinControl::SetParent(Value);
    } else if (Parent() && !ComponentState().Contains(csDestroying)) {
        TWinControl::SetParent(nullptr);
    }
}

int TTabSheet::PageIndex() const {
    // A sheet without a page control has no position; the other methods read -1 as "no tab to
    // touch".
    if (!FPageControl) return -1;
    const auto& pages = FPageControl->FPages;
    return int(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TTabSheet::SetTabVisible(bool Value) {
    FTabVisible = Value;
    if (FPageControl) FPageControl->UpdateTab(this);
}

void TTabSheet::TextChanged() {
    if (FPageControl) FPageControl->UpdateTab(this);
}

// ---------------------------------------------------------------------------------------------
TPageControl::TPageControl(TComponent* AOwner) : TWinControl(AOwner, new PageControlWidget) {
    QObject::connect(TabWidget(), &QTabWidget::currentChanged, TabWidget(), [this](int index) {
        if (!FSettingPage) Guarded(this, [&] { UserChangedTab(index); });
    });
}

TPageControl::~TPageControl() {
    // Sheets are child controls: they go with their page control.
    while (!FPages.empty())
        delete FPages.back();
}

const TClassInfo& TPageControl::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TPageControl>("TPageControl", &TWinControl::StaticClassInfo())
            .Creatable()
            .Prop<bool>("HotTrack", &TPageControl::HotTrack, &TPageControl::SetHotTrack, TDefault::HotTrack)
            .Event("OnChange", &TPageControl::OnChange)
            .Build();
    return info;
}

BEGIN_MESSAGE_MAP(TPageControl, TWinControl)
    MESSAGE_HANDLER(CM_CHILDKEY, CMChildKey)
END_MESSAGE_MAP

QTabWidget* TPageControl::TabWidget() const { return static_cast<QTabWidget*>(Handle()); }

void TPageControl::SetHotTrack(bool Value) {
    FHotTrack = Value;
    TabWidget()->tabBar()->setAttribute(Qt::WA_Hover, Value);
}

void TPageControl::SetTabStop(bool Value) {
    // The base call stores the value but also gives the widget a focus policy, so NoFocus has to
    // be set after it.
    TWinControl::SetTabStop(Value);
    Handle()->setFocusPolicy(Qt::NoFocus);
}

void TPageControl::InsertPage(TTabSheet* Page) {
    FPages.push_back(Page);
    Page->FPageControl = this;
    // Adding a first tab makes Qt change its current page and signal it; the flag keeps that from
    // counting as a user's choice.
    FSettingPage = true;
    static_cast<PageControlWidget*>(Handle())->AddPage(Page->Handle(), Page->Caption());
    Page->Handle()->show();
    if (!FActivePage) {
        FActivePage = Page;
        TabWidget()->setCurrentWidget(Page->Handle());
    } else {
        TabWidget()->setCurrentWidget(FActivePage->Handle());
    }
    FSettingPage = false;
}

void TPageControl::RemovePage(TTabSheet* Page) {
    // The successor is sought while Page is still in the list. Of visible pages A, B, C, removing
    // B gives C and removing C wraps to A; a sole page finds itself, which counts as none.
    TTabSheet* next = FindNextPage(Page, true, true);
    if (next == Page) next = nullptr;
    // PageIndex works only until the page leaves FPages and loses its FPageControl, so the index
    // is taken before both.
    const int index = Page->PageIndex();
    FSettingPage = true;
    TabWidget()->removeTab(index);
    FPages.erase(FPages.begin() + index);
    Page->FPageControl = nullptr;
    if (FActivePage == Page) FActivePage = nullptr;
    FSettingPage = false;
    if (!FActivePage)
        SetActivePage(next);
    else
        SetActivePage(FActivePage);
}

void TPageControl::UpdateTab(TTabSheet* Page) {
    const int i = Page->PageIndex();
    if (i < 0) return;
    static_cast<PageControlWidget*>(Handle())->SetCaption(i, Page->Caption());
    TabWidget()->setTabVisible(i, Page->TabVisible());
}

void TPageControl::SetActivePage(TTabSheet* Page) {
    // A sheet of another page control is ignored. Null is accepted: it clears the record and
    // leaves the tab widget's current tab alone.
    if (Page && Page->PageControl() != this) return;
    FActivePage = Page;
    FSettingPage = true;
    if (Page) TabWidget()->setCurrentWidget(Page->Handle());
    FSettingPage = false;
    FocusActivePage();
}

void TPageControl::FocusActivePage() {
    // The focus follows the page shown when it was on a page no longer shown, in the tab strip,
    // or nowhere in the window (its control went with a closed tab): typed text and Ctrl+Tab
    // then reach the active page. A focus elsewhere in the window stays where it is. The
    // window's own record of its focus counts, so that a page shown while a dialog is up has
    // the focus when the window gets it back.
    if (!FActivePage || ComponentState().Contains(csDestroying)) return;
    QWidget* focus = Handle()->window()->focusWidget();
    const bool lost = !focus || !focus->isVisible();
    // The focus is inside the page control but outside the active page: in the tab strip or on
    // another page.
    const bool strayed =
        focus && Handle()->isAncestorOf(focus) && !FActivePage->Handle()->isAncestorOf(focus);
    if (lost || strayed) FActivePage->SelectFirst();
}

int TPageControl::ActivePageIndex() const { return FActivePage ? FActivePage->PageIndex() : -1; }

void TPageControl::SetActivePageIndex(int Index) {
    SetActivePage(Index >= 0 && Index < PageCount() ? FPages[std::size_t(Index)] : nullptr);
}

TTabSheet* TPageControl::FindNextPage(TTabSheet* CurPage, bool GoForward, bool CheckTabVisible) const {
    const int count = PageCount();
    if (count == 0) return nullptr;
    int start = CurPage ? CurPage->PageIndex() : -1;
    // Without a current page the search starts one step outside the range: of 3 pages, going
    // forward starts at 2 and lands on 0, going back starts at 0 and lands on 2.
    if (start < 0) start = GoForward ? count - 1 : 0;
    int i = start;
    // With count steps the walk comes round to CurPage last, so CurPage itself is returned when no
    // other page qualifies.
    for (int n = 0; n < count; ++n) {
        i = GoForward ? (i + 1) % count : (i + count - 1) % count;
        TTabSheet* p = FPages[std::size_t(i)];
        if (!CheckTabVisible || p->TabVisible()) return p;
    }
    return nullptr;
}

void TPageControl::SelectNextPage(bool GoForward, bool CheckTabVisible) {
    TTabSheet* page = FindNextPage(FActivePage, GoForward, CheckTabVisible);
    if (page && page != FActivePage) {
        SetActivePage(page);
        Change();
    }
}

void TPageControl::UserChangedTab(int Index) {
    // Qt already shows the page, so only the record is updated; an index of -1, for no current
    // tab, makes it null.
    FActivePage = Index >= 0 && Index < PageCount() ? FPages[std::size_t(Index)] : nullptr;
    FocusActivePage();
    Change();
}

void TPageControl::Change() {
    if (OnChange) OnChange(this);
}

void TPageControl::CMChildKey(TMessage& Message) {
    // Ctrl+Tab and Ctrl+Shift+Tab anywhere inside the tab area move between the pages.
    const int combined = int(Message.WParam);
    // WParam carries the key and its modifiers in one number, which the mask takes apart.
    const int key = combined & ~int(Qt::KeyboardModifierMask);
    const auto mods = Qt::KeyboardModifiers(combined & int(Qt::KeyboardModifierMask));
    if (!(mods & Qt::ControlModifier) || (mods & Qt::AltModifier)) return;
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        // Qt usually reports Shift+Tab as Key_Backtab, but Key_Tab with Shift held goes backwards
        // as well.
        SelectNextPage(key == Qt::Key_Tab && !(mods & Qt::ShiftModifier));
        Message.Result = 1;
    }
}

void TPageControl::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
    // Walking FPages rather than the child controls yields the sheets in tab order.
    for (TTabSheet* p : FPages)
        if (p->Owner() == Root) Proc(p);
}
