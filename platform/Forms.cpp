#include "platform/Forms.h"
#include "platform/ActnList.h"
#include "platform/AppEvnts.h"
#include "platform/Dialogs.h"
#include "platform/FormReader.h"
#include "platform/Guard.h"
#include "platform/Menus.h"
#include "platform/qt/EventFilter.h"
#include "platform/qt/FormWidget.h"
#include "platform/qt/LatinKey.h"
#include "platform/qt/PointerGrabWatch.h"
#include "platform/qt/QtInteraction.h"
#include "platform/qt/QtProgram.h"
#include "platform/qt/SessionManager.h"
#include "platform/qt/WindowOwner.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <limits>
#include <utility>

TApplication* Application = nullptr;

void HandleCurrentException(TObject* Sender) noexcept {
    try {
        if (Application) Application->HandleException(Sender);
    } catch (...) {
        // Reporting failed too; there is nothing left to tell.
    }
}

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
namespace {
constexpr Qt::WindowStates PlacedStates = Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen;

// The decorations of the last window the window manager framed: the best guess for a window not
// framed yet (none before the first).
QMargins LastFrame;

// The smallest outside a sizeable window is given: room for the menu bar, the tool bar and a few
// lines of text.
constexpr int UsableWidth = 240, UsableHeight = 180;
// How much of the title bar must lie on a screen for the user to take hold of it, and the title
// bar's height assumed before any window was framed.
constexpr int GraspWidth = 60, AssumedTitleHeight = 24;

struct Bounds {
    qint64 Left, Top, Width, Height;
};

// Bounds from anywhere (another machine's settings, a hand-edited file) made fit for a window:
// no larger than the desktop, at least MinWidth x MinHeight, and the title bar on a screen's
// available area; the window goes onto the nearest screen when it is not. Bounds that already
// fit are kept exactly, so that they round-trip. In 64 bits, since nothing limits the input.
Bounds FitToScreens(Bounds B, qint64 MinWidth, qint64 MinHeight, qint64 TitleHeight) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty()) return B;
    QRect desk;
    for (QScreen* s : screens)
        desk |= s->availableGeometry();
    B.Width = std::clamp<qint64>(B.Width, std::min<qint64>(MinWidth, desk.width()), desk.width());
    B.Height = std::clamp<qint64>(B.Height, std::min<qint64>(MinHeight, desk.height()), desk.height());
    TitleHeight = std::min<qint64>(TitleHeight, B.Height);
    const qint64 titleX = B.Left + B.Width / 2, titleY = B.Top + TitleHeight / 2;
    QScreen* nearest = QGuiApplication::primaryScreen();
    qint64 nearestDistance = std::numeric_limits<qint64>::max();
    for (QScreen* s : screens) {
        const QRect a = s->availableGeometry();
        const qint64 overlap =
            std::min<qint64>(B.Left + B.Width, qint64(a.x()) + a.width()) - std::max<qint64>(B.Left, a.x());
        if (B.Top >= a.y() && B.Top + TitleHeight <= qint64(a.y()) + a.height() &&
            overlap >= std::min<qint64>(B.Width, GraspWidth))
            return B;
        const qint64 dx = std::max<qint64>({a.x() - titleX, titleX - (qint64(a.x()) + a.width()), 0});
        const qint64 dy = std::max<qint64>({a.y() - titleY, titleY - (qint64(a.y()) + a.height()), 0});
        if (dx + dy < nearestDistance) {
            nearestDistance = dx + dy;
            nearest = s;
        }
    }
    const QRect a = nearest->availableGeometry();
    B.Width = std::min<qint64>(B.Width, a.width());
    B.Height = std::min<qint64>(B.Height, a.height());
    B.Left = std::clamp<qint64>(B.Left, a.x(), qint64(a.x()) + a.width() - B.Width);
    B.Top = std::clamp<qint64>(B.Top, a.y(), qint64(a.y()) + a.height() - B.Height);
    return B;
}

// The decorations as the window system has them now: the widget's own copy is refreshed only
// with its next move.
QMargins FrameOf(const QWidget* W) {
    const QWindow* window = W->windowHandle();
    return window ? window->frameMargins() : QMargins();
}
} // namespace

TCustomForm::TCustomForm(TComponent* AOwner)
    : TWinControl(AOwner, new FormWidget), FIcon(new TIcon), FFrame(LastFrame) {
    static_cast<FormWidget*>(Handle())->StateChanged = [this](Qt::WindowStates OldState) {
        if (!ComponentState().Contains(csDestroying)) Guarded(this, [&] { WindowStateChanged(OldState); });
    };
    FTopLevel = true;
    SetBounds(0, 0, 320, 240);
    Handle()->setAttribute(Qt::WA_DeleteOnClose, false);
    SetColor(clBtnFace);
}

TCustomForm::~TCustomForm() {
    EndLife();
    delete FIcon;
}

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
            .Prop<TFormStyle>("FormStyle", &TCustomForm::FormStyle, &TCustomForm::SetFormStyle, fsNormal)
            .Prop<TWindowState>("WindowState", &TCustomForm::WindowState, &TCustomForm::SetWindowState,
                                wsNormal)
            .Prop<TPosition>("Position", &TCustomForm::Position, &TCustomForm::SetPosition, poDesigned)
            .Prop<TBorderStyle>("BorderStyle", &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle,
                                bsSizeable)
            .Prop<TBorderIcons>("BorderIcons", &TCustomForm::BorderIcons, &TCustomForm::SetBorderIcons,
                                TBorderIcons{biSystemMenu, biMinimize, biMaximize})
            .Prop<bool>("KeyPreview", &TCustomForm::KeyPreview, &TCustomForm::SetKeyPreview, false)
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

TWindowState TCustomForm::WindowState() const {
    if (!FShownOnce) return FWindowState;
    const Qt::WindowStates s = Handle()->windowState();
    if (s & Qt::WindowMinimized) return wsMinimized;
    if (s & Qt::WindowMaximized) return wsMaximized;
    return wsNormal;
}

void TCustomForm::SetWindowState(TWindowState Value) {
    FWindowState = Value;
    if (!FShownOnce) return;
    QWidget* w = Handle();
    switch (Value) {
    case wsNormal:
        // Restored here and at once rather than by the window manager, which does nothing for a
        // hidden window (the settings store reads the bounds of a hidden one).
        if (w->windowState() & PlacedStates) w->setWindowState(w->windowState() & ~PlacedStates);
        SetBoundsFields(FRestore.Left, FRestore.Top, FRestore.Width, FRestore.Height);
        break;
    case wsMinimized: w->setWindowState(Qt::WindowMinimized); break;
    case wsMaximized: w->setWindowState(Qt::WindowMaximized); break;
    }
}

void TCustomForm::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    FRestore = {ALeft, ATop, std::max(0, AWidth), std::max(0, AHeight)};
    QWidget* w = Handle();
    // A maximised or minimised window keeps its outside; the bounds wait for its restoring.
    if (FShownOnce && (w->windowState() & PlacedStates)) return;
    if (FShownOnce) {
        PlaceWindow();
    } else {
        // Taken as they come until the first showing fits them to the screens; the widget gets
        // only a size it can hold, so the controls are laid out for it.
        SetBoundsFields(FRestore.Left, FRestore.Top, FRestore.Width, FRestore.Height);
        constexpr int Largest = 1 << 14;
        w->resize(std::clamp(FRestore.Width - FFrame.left() - FFrame.right(), 1, Largest),
                  std::clamp(FRestore.Height - FFrame.top() - FFrame.bottom(), 1, Largest));
    }
    AlignControls();
}

QRect TCustomForm::ClientRect() const { return QRect(QPoint(0, 0), Handle()->size()); }

void TCustomForm::SetClientWidth(int Value) { SetWidth(Value + FFrame.left() + FFrame.right()); }

void TCustomForm::SetClientHeight(int Value) { SetHeight(Value + FFrame.top() + FFrame.bottom()); }

QRect TCustomForm::FittedRestoreBounds() const {
    const bool sizeable = !FixedSize();
    const Bounds fit = FitToScreens({FRestore.Left, FRestore.Top, FRestore.Width, FRestore.Height},
                                    sizeable ? UsableWidth : 1, sizeable ? UsableHeight : 1,
                                    FFrame.top() > 0 ? FFrame.top() : AssumedTitleHeight);
    return QRect(int(fit.Left), int(fit.Top), int(fit.Width), int(fit.Height));
}

void TCustomForm::FitRestoreBounds() {
    const QRect fit = FittedRestoreBounds();
    FRestore = {fit.x(), fit.y(), fit.width(), fit.height()};
}

QMargins TCustomForm::LikelyDecorations() {
    return LastFrame.isNull() ? QMargins(0, AssumedTitleHeight, 0, 0) : LastFrame;
}

QRect TCustomForm::ScreenBounds() const {
    const QWidget* w = Handle();
    if (FShownOnce) return w->isVisible() ? w->frameGeometry() : QRect();
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    if (FWindowState == wsMaximized) return area;
    if (FWindowState == wsMinimized) return QRect();
    QRect fit = FittedRestoreBounds();
    if (FPosition == poScreenCenter && screen) fit.moveCenter(area.center());
    return fit;
}

void TCustomForm::CentreOnScreen() {
    // Centred by its outside, which until the window manager has framed the window holds guessed
    // decorations: centred again with the real ones once it has (TakeNormalBounds).
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    FRestore.Left = area.x() + (area.width() - FRestore.Width) / 2;
    FRestore.Top = area.y() + (area.height() - FRestore.Height) / 2;
}

void TCustomForm::PlaceWindow() {
    // Whatever the bounds came from, the window appears where the user can reach it. The frame's
    // corner goes where asked (Qt moves a window by its frame and tells the window manager so);
    // the inside is what the outside leaves once the decorations are taken off.
    FitRestoreBounds();
    QWidget* w = Handle();
    const QSize inside(std::max(1, FRestore.Width - FFrame.left() - FFrame.right()),
                       std::max(1, FRestore.Height - FFrame.top() - FFrame.bottom()));
    // The events of the move and the resize tell of the way there, not of new bounds.
    const bool placing = FPlacing;
    FPlacing = true;
    FAskedInside = inside;
    if (FixedSize())
        w->setFixedSize(inside);
    else
        w->resize(inside);
    w->move(FRestore.Left, FRestore.Top);
    FPlacing = placing;
    if (!(w->windowState() & PlacedStates))
        SetBoundsFields(FRestore.Left, FRestore.Top, FRestore.Width, FRestore.Height);
}

void TCustomForm::WMWindowPosChanged(TMessage&) {
    // A window moved or sized by the window manager or the user. Only a normal window tells its
    // normal bounds; a maximised one has other decorations too.
    QWidget* w = Handle();
    const Qt::WindowStates state = w->windowState();
    if (FShownOnce && !FPlacing && w->isVisible() && !(state & Qt::WindowMinimized)) {
        if ((state & PlacedStates) || FRestoring) {
            // Maximised, or the window manager's own idea of the restored window, about to be
            // replaced: what the window is now, but not its normal bounds.
            const QRect outside = w->geometry().marginsAdded(FrameOf(w));
            SetBoundsFields(outside.x(), outside.y(), outside.width(), outside.height());
        } else {
            TakeNormalBounds();
        }
    }
    AlignControls();
}

void TCustomForm::TakeNormalBounds() {
    QWidget* w = Handle();
    const QMargins frame = FrameOf(w);
    const QRect outside = w->geometry().marginsAdded(frame);
    const bool reframed = frame != FFrame;
    FFrame = frame;
    LastFrame = frame;
    if (std::exchange(FCentring, false) && reframed && w->size() == FAskedInside) {
        FRestore.Width = FAskedInside.width() + frame.left() + frame.right();
        FRestore.Height = FAskedInside.height() + frame.top() + frame.bottom();
        CentreOnScreen();
        PlaceWindow();
        return;
    }
    if (reframed && !FixedSize() && w->size() == FAskedInside) {
        // Framed for the first time, or anew, with the inside asked for other decorations (guessed
        // ones before the first framing): set again, so that the outside is what was asked. A
        // window sized meanwhile by the user keeps that size; a fixed window keeps its inside,
        // as designed.
        PlaceWindow();
        return;
    }
    FRestore = {outside.x(), outside.y(), outside.width(), outside.height()};
    SetBoundsFields(outside.x(), outside.y(), outside.width(), outside.height());
}

void TCustomForm::WindowStateChanged(Qt::WindowStates OldState) {
    // Coming back to normal: the window manager restores what it saw before the window was
    // maximised, which is not the normal bounds when the window was shown maximised, made anew
    // while maximised, or framed while minimised (openbox, for one, takes the corner asked of a
    // window mapped maximised as if it had its maximised decorations). The normal bounds decide,
    // once the window manager is done, with the decorations it then has.
    QWidget* w = Handle();
    if (!FShownOnce || !(OldState & PlacedStates) || (w->windowState() & PlacedStates)) return;
    FRestoring = true;
    QTimer::singleShot(100, w, [this] {
        FRestoring = false;
        QWidget* w = Handle();
        if (ComponentState().Contains(csDestroying) || !w->isVisible() || (w->windowState() & PlacedStates))
            return;
        Guarded(this, [this, w] {
            FFrame = FrameOf(w);
            LastFrame = FFrame;
            PlaceWindow();
            AlignControls();
        });
    });
}

void TCustomForm::ReconcileSoon() {
    // The window manager frames a window, and tells its decorations, in its own time, and Qt
    // hears of new decorations only with a later move, if any: looked at again once it is done.
    if (FReconcilePending) return;
    FReconcilePending = true;
    QTimer::singleShot(100, Handle(), [this] {
        FReconcilePending = false;
        QWidget* w = Handle();
        if (ComponentState().Contains(csDestroying) || FPlacing || !w->isVisible() ||
            (w->windowState() & PlacedStates))
            return;
        if (FrameOf(w) != FFrame)
            Guarded(this, [this] {
                TakeNormalBounds();
                AlignControls();
            });
    });
}

void TCustomForm::SetBorderStyle(TBorderStyle Value) {
    FBorderStyle = Value;
    ApplyWindowFlags();
}

void TCustomForm::SetBorderIcons(TBorderIcons Value) {
    FBorderIcons = Value;
    ApplyWindowFlags();
}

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

int TCustomForm::ShowModal() { return Application->Interaction().ShowModal(*this); }

bool TCustomForm::CloseQuery() {
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    return canClose;
}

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

void TCustomForm::WMClose(TMessage& Message) {
    Close();
    Message.Result = 1;
}

void TCustomForm::WMQueryEndSession(TMessage& Message) { Message.Result = CloseQuery() ? 1 : 0; }

void TCustomForm::WMDestroy(TMessage&) {}

namespace {
// The keyboard menu of a key that no shortcut took, as the host makes it: F10 alone, or Alt
// (with or without Shift) and a letter or digit; -1 when the key is no menu key.
LPARAM KeyMenuChar(WPARAM Key) {
    const int key = int(Key) & ~int(Qt::KeyboardModifierMask);
    const int mods = int(Key) & int(Qt::KeyboardModifierMask);
    if (key == Qt::Key_F10 && mods == 0) return 0;
    if ((mods & Qt::AltModifier) && !(mods & (Qt::ControlModifier | Qt::MetaModifier)) && key > 0 &&
        key <= 0xFFFF && QChar(char16_t(key)).isLetterOrNumber())
        return LPARAM(QChar(char16_t(key)).toUpper().unicode());
    return -1;
}

// The first visible, enabled control below Parent that takes menu events and answers.
bool SendMenuEvent(TWinControl* Parent, TMessage& Message) {
    for (int i = 0; i < Parent->ControlCount(); ++i) {
        TControl* c = Parent->Controls(i);
        if (!c->Visible() || !c->Enabled()) continue;
        if (c->ControlStyle().Contains(csMenuEvents) &&
            c->Perform(Message.Msg, Message.WParam, Message.LParam) != 0)
            return true;
        if (auto* w = dynamic_cast<TWinControl*>(c); w && SendMenuEvent(w, Message)) return true;
    }
    return false;
}
} // namespace

void TCustomForm::WMKeyDown(TMessage& Message) {
    // A form that previews keys sees the typed character first.
    if (FKeyPreview && OnKeyPress && Message.Msg == WM_KEYDOWN) {
        const int key = int(Message.WParam) & ~int(Qt::KeyboardModifierMask);
        char c = key == Qt::Key_Return || key == Qt::Key_Enter ? '\r' : key == Qt::Key_Escape ? '\x1b' : 0;
        if (!c && key >= 0x20 && key < 0x7F &&
            !(int(Message.WParam) & (Qt::ControlModifier | Qt::AltModifier)))
            c = char(key);
        if (c) {
            OnKeyPress(this, c);
            if (c == 0) {
                Message.Result = 1;
                return;
            }
        }
    }
    FMenuKeyPending = Message.Msg == WM_SYSKEYDOWN && Message.WParam == WPARAM(Qt::Key_Alt);
    // A key goes first to the controls that contain the focus (the page control takes
    // Ctrl+Tab), then to the form's shortcuts, then to the keyboard menu.
    QWidget* focus = QApplication::focusWidget();
    TControl* control = focus ? TControl::FromWidget(focus) : nullptr;
    for (TWinControl* p = control ? control->Parent() : nullptr; p; p = p->Parent()) {
        if (p->Perform(CM_CHILDKEY, Message.WParam, reinterpret_cast<LPARAM>(control)) != 0) {
            Message.Result = 1;
            return;
        }
        if (p == this) break;
    }
    if (IsShortCut(TShortCut(int(Message.WParam)))) {
        Message.Result = 1;
        return;
    }
    if (Message.Msg != WM_SYSKEYDOWN) return;
    const LPARAM menuChar = KeyMenuChar(Message.WParam);
    if (menuChar < 0) return;
    Message.Result = Perform(WM_SYSCOMMAND, SC_KEYMENU, menuChar);
    // An access letter answers by the letter the key types, else by the Latin letter the same
    // key carries, as the shortcuts do: Alt and the key of F opens the File menu in any layout.
    if (Message.Result == 0 && menuChar != 0)
        if (const QChar latin = LatinLetterOfKey(quint32(Message.LParam >> 16 & 0xFF));
            !latin.isNull() && latin.unicode() != menuChar)
            Message.Result = Perform(WM_SYSCOMMAND, SC_KEYMENU, latin.unicode());
}

void TCustomForm::WMSysKeyUp(TMessage& Message) {
    // Alt pressed and released alone enters the keyboard menu.
    if (Message.WParam != WPARAM(Qt::Key_Alt) || !FMenuKeyPending) return;
    FMenuKeyPending = false;
    Message.Result = Perform(WM_SYSCOMMAND, SC_KEYMENU, 0);
}

void TCustomForm::WMCancelMenuKey(TMessage&) {
    // A mouse press in the form, or the pointer taken from it, while Alt is down: releasing Alt
    // then is the end of an Alt+click, not a request for the keyboard menu.
    FMenuKeyPending = false;
}

void TCustomForm::WMSysCommand(TMessage& Message) {
    // A form without a native menu bar hands its keyboard menu to the control that takes menu
    // events.
    if ((Message.WParam & 0xFFF0) != SC_KEYMENU || FMenu) return;
    if (SendMenuEvent(this, Message)) Message.Result = 1;
}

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

// ---------------------------------------------------------------------------------------------
TApplication::TApplication(TComponent* AOwner)
    : TComponent(AOwner), FIcon(new TIcon), FDefaultInteraction(new QtInteraction),
      FFilter(
          new EventFilter([this](QObject* Watched, QEvent* Event) { return FilterEvent(Watched, Event); })),
      FGrabWatch(new PointerGrabWatch([this] { CancelModes(); })) {
    if (!Application) Application = this;
    qApp->installEventFilter(FFilter);
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, FFilter,
                     [this] { DoActionIdle(); });
    ConnectSessionManager(*this, FFilter);
    SetTitle(QCoreApplication::applicationName());
}

TApplication::~TApplication() {
    // The forms go while the application is whole (its interaction, its event filter).
    EndLife();
    qApp->removeEventFilter(FFilter);
    delete FFilter;
    delete FGrabWatch;
    if (Application == this) Application = nullptr;
    delete FDefaultInteraction;
    delete FIcon;
}

const TClassInfo& TApplication::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TApplication>("TApplication", &TComponent::StaticClassInfo()).Build();
    return info;
}

void TApplication::Initialize() {}

QStringList TApplication::Params() const { return FParamsSet ? FParams : QtProgram::Arguments(); }

void TApplication::SetParams(const QStringList& Value) {
    FParams = Value;
    FParamsSet = true;
}

void TApplication::SetTitle(const QString& Value) { FTitle = Value; }

QString TApplication::ExeName() const { return QCoreApplication::applicationFilePath(); }

void TApplication::Run() {
    if (!FMainForm) return;
    FMainForm->Show();
    if (!FTerminated) QApplication::exec();
}

void TApplication::Terminate() {
    FTerminated = true;
    // Only a running loop is told to end; telling none would end the next one at once.
    if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(0);
}

void TApplication::FormDestroyed(TCustomForm* Form) {
    if (Form == FMainForm) FMainForm = nullptr;
}

TInteraction& TApplication::Interaction() const {
    return FInteraction ? *FInteraction : *FDefaultInteraction;
}

void TApplication::SetInteraction(TInteraction* Value) { FInteraction = Value; }

void TApplication::ShowException(const std::exception& E) {
    const auto* e = dynamic_cast<const Exception*>(&E);
    QString text = e ? e->Message() : QString::fromLocal8Bit(E.what());
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('.'))) text += QLatin1Char('.');
    ::MessageBox(FMainForm, text, FTitle, MB_OK | MB_ICONSTOP);
}

void TApplication::HandleException(TObject*) {
    try {
        throw;
    } catch (const std::exception& e) {
        ShowException(e);
    } catch (...) {
        ShowException(Exception(QStringLiteral("An unknown error occurred")));
    }
}

void TApplication::DoActionIdle() {
    if (FInIdle) return;
    FInIdle = true;
    Guarded(this, [this] {
        const auto lists = TActionList::All();
        for (TActionList* list : lists)
            list->UpdateActions();
        if (OnIdle) OnIdle(this);
        TApplicationEvents::DoIdle(this);
    });
    FInIdle = false;
}

void TApplication::CancelModes() {
    // Every form of the program, whoever owns it (the About box belongs to the main form).
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* form = dynamic_cast<TCustomForm*>(TControl::FromWidget(top)); form && form->Handle() == top)
            Guarded(form, [form] { form->Perform(WM_CANCELMODE); });
}

bool TApplication::FilterEvent(QObject* Watched, QEvent* Event) {
    const QEvent::Type type = Event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        // The form hears of every press on a control of its own, as the host tells a parent.
        const WPARAM press =
            static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton ? WM_LBUTTONDOWN : WM_RBUTTONDOWN;
        if (auto* widget = qobject_cast<QWidget*>(Watched))
            if (auto* form = dynamic_cast<TCustomForm*>(TControl::FromWidget(widget->window()));
                form && form->Handle() == widget->window())
                Guarded(form, [form, press] { form->Perform(WM_PARENTNOTIFY, press); });
        return false;
    }
    if (type == QEvent::ApplicationFontChange) {
        // The menu font is the application's; a change reaches every control as a setting
        // change of the non-client metrics.
        for (int i = 0; i < ComponentCount(); ++i)
            if (auto* form = dynamic_cast<TCustomForm*>(Components(i))) {
                TMessage m{CM_WININICHANGE, SPI_SETNONCLIENTMETRICS, 0, 0};
                Guarded(form, [&] { form->Broadcast(m); });
            }
        return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
    // A key arrives at the top-level window before Qt hands it to the focus widget and up
    // its parents; judging it there sees each key exactly once.
    auto* window = qobject_cast<QWindow*>(Watched);
    if (!window) return false;
    TCustomForm* form = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->windowHandle() == window) {
            form = dynamic_cast<TCustomForm*>(TControl::FromWidget(top));
            if (form && form->Handle() != top) form = nullptr;
            break;
        }
    if (!form) return false;
    auto* key = static_cast<QKeyEvent*>(Event);
    const int k = key->key();
    if (k == 0 || k == Qt::Key_unknown) return false;
    const bool modifierOnly = k == Qt::Key_Shift || k == Qt::Key_Control || k == Qt::Key_Meta ||
                              k == Qt::Key_Alt || k == Qt::Key_AltGr;
    const bool sys = (key->modifiers() & Qt::AltModifier) || k == Qt::Key_Alt || k == Qt::Key_F10;
    TMessage m;
    m.Msg = type == QEvent::KeyPress ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    const Qt::KeyboardModifiers mods =
        key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    m.WParam = WPARAM(modifierOnly ? k : int(QKeyCombination(mods, Qt::Key(k)).toCombined()));
    // The key's scan code, where the host's key messages carry it: which physical key it was.
    m.LParam = LPARAM(key->nativeScanCode() & 0xFF) << 16;
    bool consumed = false;
    Guarded(form, [&] {
        form->WindowProc(m);
        consumed = m.Result != 0;
    });
    return consumed;
}
