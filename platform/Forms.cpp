#include "platform/Forms.h"
#include "platform/ActnList.h"
#include "platform/Dialogs.h"
#include "platform/FormReader.h"
#include "platform/Guard.h"
#include "platform/Menus.h"
#include "platform/qt/FormWidget.h"
#include "platform/qt/WindowOwner.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWidget>

void PostMessage(TControl* Control, UINT Msg, WPARAM WParam, LPARAM LParam) {
    QPointer<QWidget> target = Control->Handle();
    QTimer::singleShot(0, qApp, [Control, target, Msg, WParam, LParam] {
        // Its window gone, the control is gone or going; while it goes (a modal loop in its
        // OnDestroy) it takes no message either.
        if (!target || Control->ComponentState().Contains(csDestroying)) return;
        Guarded(Control, [&] { Control->Perform(Msg, WParam, LParam); });
    });
}

// ---------------------------------------------------------------------------------------------
TCustomForm::TCustomForm(TComponent* AOwner)
    : TWinControl(AOwner, new FormWidget), FIcon(std::make_unique<TIcon>()),
      FFrame(Application ? Application->LastFrame() : QMargins()) {
    static_cast<FormWidget*>(Handle())->StateChanged = [this](Qt::WindowStates OldState) {
        if (!ComponentState().Contains(csDestroying)) Guarded(this, [&] { WindowStateChanged(OldState); });
    };
    FTopLevel = true;
    SetBounds(0, 0, 320, 240);
    Handle()->setAttribute(Qt::WA_DeleteOnClose, false);
    SetColor(clBtnFace);
}

TCustomForm::~TCustomForm() { EndLife(); }

void TCustomForm::BeforeDestruction() {
    TWinControl::BeforeDestruction();
    if (OnDestroy) Guarded(this, [this] { OnDestroy(this); });
    // The window goes first, as with the host: hooks on it hear WM_DESTROY while everything the
    // form owns is still there.
    Guarded(this, [this] { Perform(WM_DESTROY); });
    if (Application) Application->FormDestroyed(this);
}

const TClassInfo& TCustomForm::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TCustomForm>("TCustomForm", &TWinControl::StaticClassInfo())
            .Ref<TMainMenu>("Menu", &TCustomForm::Menu, &TCustomForm::SetMenu)
            .PropNotStored<int>("ClientWidth", &TCustomForm::SetClientWidth)
            .PropNotStored<int>("ClientHeight", &TCustomForm::SetClientHeight)
            .Prop<TFormStyle>("FormStyle", &TCustomForm::FormStyle, &TCustomForm::SetFormStyle,
                              TDefault::FormStyle)
            .Prop<TWindowState>("WindowState", &TCustomForm::WindowState, &TCustomForm::SetWindowState,
                                TDefault::WindowState)
            .Prop<TPosition>("Position", &TCustomForm::Position, &TCustomForm::SetPosition,
                             TDefault::Position)
            .Prop<TBorderStyle>("BorderStyle", &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle,
                                TDefault::BorderStyle)
            .Prop<TBorderIcons>("BorderIcons", &TCustomForm::BorderIcons, &TCustomForm::SetBorderIcons,
                                TDefault::BorderIcons)
            .Prop<bool>("KeyPreview", &TCustomForm::KeyPreview, &TCustomForm::SetKeyPreview,
                        TDefault::KeyPreview)
            .Event("OnKeyPress", &TCustomForm::OnKeyPress)
            .Event("OnCreate", &TCustomForm::OnCreate)
            .Event("OnDestroy", &TCustomForm::OnDestroy)
            .Event("OnShow", &TCustomForm::OnShow)
            .Event("OnClose", &TCustomForm::OnClose)
            .Event("OnCloseQuery", &TCustomForm::OnCloseQuery)
            .Build();
    return info;
}

const TClassInfo& TForm::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TForm>("TForm", &TCustomForm::StaticClassInfo()).Build();
    return info;
}

BEGIN_MESSAGE_MAP(TCustomForm, TWinControl)
    MESSAGE_HANDLER(WM_MOVE, WMWindowPosChanged)
    MESSAGE_HANDLER(WM_SIZE, WMWindowPosChanged)
    MESSAGE_HANDLER(WM_CLOSE, WMClose)
    MESSAGE_HANDLER(WM_QUERYENDSESSION, WMQueryEndSession)
    MESSAGE_HANDLER(WM_KEYDOWN, WMKeyDown)
    MESSAGE_HANDLER(WM_SYSKEYDOWN, WMKeyDown)
    MESSAGE_HANDLER(WM_SYSKEYUP, WMSysKeyUp)
    MESSAGE_HANDLER(WM_SYSCOMMAND, WMSysCommand)
    MESSAGE_HANDLER(WM_DESTROY, WMDestroy)
    MESSAGE_HANDLER(WM_PARENTNOTIFY, WMCancelMenuKey)
    MESSAGE_HANDLER(WM_CANCELMODE, WMCancelMenuKey)
END_MESSAGE_MAP

void TCustomForm::ReadDescription(const QString& FileName) { ReadComponentFile(this, FileName); }

// CreateForm has already set the caller's reference and, for the first form, the main form, so
// OnCreate can use both. An exception from the handler passes on to the caller of CreateForm.
void TCustomForm::AfterConstruction() {
    if (OnCreate) OnCreate(this);
}

void TCustomForm::SetMenu(TMainMenu* Value) {
    if (FMenu) FMenu->RemoveFreeNotification(this);
    FMenu = Value;
    if (Value) Value->FreeNotification(this);
}

// A menu freed elsewhere (another owner's, or one freed on its own) is no longer the form's.
void TCustomForm::Notification(TComponent* AComponent, TOperation Operation) {
    TWinControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FMenu) FMenu = nullptr;
}

void TCustomForm::SetFormStyle(TFormStyle Value) {
    if (Value == FFormStyle) return;
    FFormStyle = Value;
    RecreateWnd();
}

void TCustomForm::RecreateWnd() {
    QWidget* w = Handle();
    const bool visible = w->isVisible();
    // The windows that belong to this one follow it to its new window.
    const auto owned = OwnedWindows(w);
    const Qt::WindowStates state = w->windowState();
    // Changing the window flags makes a new native window; it must be shown again. It is put at
    // its normal bounds first and mapped in its state, so that a maximised window still has its
    // restore bounds with the window manager (it would otherwise take the maximised outside
    // for them).
    w->setWindowFlag(Qt::WindowStaysOnTopHint, FFormStyle == fsStayOnTop);
    if (FShownOnce) {
        PlaceWindow();
        if (w->windowState() != state) w->setWindowState(state);
    }
    if (visible) w->show();
    GiveOwnedWindows(w, owned);
    CreateWnd();
}

void TCustomForm::SetBorderStyle(TBorderStyle Value) {
    FBorderStyle = Value;
    ApplyWindowFlags();
}

void TCustomForm::SetBorderIcons(TBorderIcons Value) {
    FBorderIcons = Value;
    ApplyWindowFlags();
}

// Builds the whole flag set anew from the fields, so stay-on-top has to be added again or it would
// be lost. CustomizeWindowHint switches off Qt's default title bar buttons, leaving just those
// asked for here. For example, bsDialog with all three default icons gets a system menu and a
// close button, but no minimize or maximize button.
void TCustomForm::ApplyWindowFlags() {
    const bool dialog = FBorderStyle == bsDialog;
    Qt::WindowFlags f = (dialog ? Qt::Dialog : Qt::Window) | Qt::WindowTitleHint | Qt::CustomizeWindowHint;
    if (FBorderIcons.Contains(biSystemMenu)) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (!dialog && FBorderIcons.Contains(biMinimize)) f |= Qt::WindowMinimizeButtonHint;
    if (!dialog && FBorderIcons.Contains(biMaximize)) f |= Qt::WindowMaximizeButtonHint;
    if (FFormStyle == fsStayOnTop) f |= Qt::WindowStaysOnTopHint;
    Handle()->setWindowFlags(f);
}

bool TCustomForm::Active() const { return Handle()->isActiveWindow(); }

void TCustomForm::TextChanged() { Handle()->setWindowTitle(Caption()); }

void TCustomForm::VisibleChanged() {
    if (Visible())
        Show();
    else
        Hide();
}

// Components without a parent are reported only when this form is the root. One that could have a
// parent but has none is included, since no parent would report it; parented ones are left to
// their parents so that they don't appear twice.
void TCustomForm::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
    if (Root == this)
        for (int i = 0; i < ComponentCount(); ++i) {
            TComponent* c = Components(i);
            if (!c->HasParent() || !c->GetParentComponent()) Proc(c);
        }
    TWinControl::GetChildren(Proc, Root);
}

void TCustomForm::ApplyIcon() { Handle()->setWindowIcon(FIcon->Handle()); }

TCustomForm* TCustomForm::OwnerForm() const {
    for (TComponent* c = Owner(); c; c = c->Owner())
        if (auto* form = dynamic_cast<TCustomForm*>(c)) return form;
    TCustomForm* main = Application ? Application->MainForm() : nullptr;
    return main != this ? main : nullptr;
}

void TCustomForm::Show() {
    QWidget* w = Handle();
    if (!FShownOnce) {
        FShownOnce = true;
        FitRestoreBounds();
        if (FPosition == poScreenCenter) {
            CentreOnScreen();
            FCentring = true;
        }
        PlaceWindow();
        // Once placed: a native window made before its first move would take the corner asked
        // for as its inside's rather than its frame's.
        if (TCustomForm* owner = OwnerForm()) SetWindowOwner(w, owner->Handle());
        switch (FWindowState) {
        case wsMaximized: w->showMaximized(); break;
        case wsMinimized: w->showMinimized(); break;
        default: w->show(); break;
        }
        ReconcileSoon();
    } else {
        if (TCustomForm* owner = OwnerForm()) SetWindowOwner(w, owner->Handle());
        w->show();
    }
    w->raise();
    w->activateWindow();
    if (OnShow) OnShow(this);
}

void TCustomForm::Hide() { Handle()->hide(); }

void TCustomForm::SetModalResult(int Value) {
    FModalResult = Value;
    // Quitting only marks the loop: it returns once the handler that set the result is done.
    if (Value != mrNone && FModalLoop) FModalLoop->quit();
}

// Needs an application object, since the interaction comes from it: the real dialogs, or the
// double a test has set.
int TCustomForm::ShowModal() { return Application->Interaction().ShowModal(*this); }

bool TCustomForm::CloseQuery() {
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    return canClose;
}

// The main form defaults to caFree and other forms to caHide; OnClose may change the action. A
// refusal from CloseQuery ends the call before OnClose is run.
void TCustomForm::Close() {
    if (!CloseQuery()) return;
    TCloseAction action = Application && Application->MainForm() == this ? caFree : caHide;
    if (OnClose) OnClose(this, action);
    switch (action) {
    case caNone: return;
    case caMinimize: Handle()->showMinimized(); return;
    case caHide: Hide(); return;
    case caFree:
        Hide();
        if (Application && Application->MainForm() == this) Application->Terminate();
        // Freed once the handler that asked for it has returned.
        QTimer::singleShot(0, qApp, [guard = QPointer<QWidget>(Handle()), this] {
            if (guard) delete this;
        });
        return;
    }
}

// The result says that the message was handled, not that the form closed; it is 1 even when
// CloseQuery refused.
void TCustomForm::WMClose(TMessage& Message) {
    Close();
    Message.Result = 1;
}

void TCustomForm::WMQueryEndSession(TMessage& Message) { Message.Result = CloseQuery() ? 1 : 0; }

void TCustomForm::WMDestroy(TMessage&) {}

bool TCustomForm::IsShortCut(TShortCut ShortCut) {
    if (ShortCut == scNone) return false;
    if (FMenu && FMenu->IsShortCut(ShortCut)) return true;
    // The form's main menus shown by a menu bar of its own count as the form's menu.
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* m = dynamic_cast<TMainMenu*>(Components(i)); m && m != FMenu && m->IsShortCut(ShortCut))
            return true;
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* list = dynamic_cast<TActionList*>(Components(i)); list && list->IsShortCut(ShortCut))
            return true;
    return false;
}
