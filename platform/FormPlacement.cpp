// A form's place on the screens: its bounds as the window manager frames it, fitted to the
// screens, kept apart from a maximised or minimised window's, and told again once the window
// manager has framed or restored it.
#include "platform/Forms.h"
#include "platform/Guard.h"
#include "platform/ScreenFit.h"
#include "platform/qt/FormWidget.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace {
constexpr Qt::WindowStates PlacedStates = Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen;

// The smallest outside a sizeable window is given: room for the menu bar, the tool bar and a few
// lines of text.
constexpr int UsableWidth = 240, UsableHeight = 180;
// The title bar's height assumed before any window was framed.
constexpr int AssumedTitleHeight = 24;

std::vector<QRect> ScreenAreas() {
    std::vector<QRect> areas;
    for (const QScreen* s : QGuiApplication::screens())
        areas.push_back(s->availableGeometry());
    return areas;
}
} // namespace

FormWidget* TCustomForm::Window() const { return static_cast<FormWidget*>(Handle()); }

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
    const TWindowBounds fit =
        FitToScreens({FRestore.Left, FRestore.Top, FRestore.Width, FRestore.Height}, ScreenAreas(),
                     {.MinWidth = sizeable ? UsableWidth : 1,
                      .MinHeight = sizeable ? UsableHeight : 1,
                      .TitleHeight = FFrame.top() > 0 ? FFrame.top() : AssumedTitleHeight});
    return QRect(int(fit.Left), int(fit.Top), int(fit.Width), int(fit.Height));
}

void TCustomForm::FitRestoreBounds() {
    const QRect fit = FittedRestoreBounds();
    FRestore = {fit.x(), fit.y(), fit.width(), fit.height()};
}

QMargins TCustomForm::LikelyDecorations() {
    const QMargins last = Application ? Application->LastFrame() : QMargins();
    return last.isNull() ? QMargins(0, AssumedTitleHeight, 0, 0) : last;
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
            const QRect outside = w->geometry().marginsAdded(Window()->Decorations());
            SetBoundsFields(outside.x(), outside.y(), outside.width(), outside.height());
        } else {
            TakeNormalBounds();
        }
    }
    AlignControls();
}

void TCustomForm::TakeNormalBounds() {
    QWidget* w = Handle();
    const QMargins frame = Window()->Decorations();
    const QRect outside = w->geometry().marginsAdded(frame);
    const bool reframed = frame != FFrame;
    FFrame = frame;
    if (Application) Application->SetLastFrame(frame);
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
    Window()->AfterWindowManager([this] {
        FRestoring = false;
        QWidget* w = Handle();
        if (ComponentState().Contains(csDestroying) || !w->isVisible() || (w->windowState() & PlacedStates))
            return;
        Guarded(this, [this] {
            FFrame = Window()->Decorations();
            if (Application) Application->SetLastFrame(FFrame);
            PlaceWindow();
            AlignControls();
        });
    });
}

void TCustomForm::ReconcileSoon() {
    // The window manager frames a window, and tells its decorations, in its own time, and Qt
    // hears of new decorations only with a later move, if any: looked at again each time the
    // window manager is heard framing it (on X), else once it has had its time. Set once.
    if (FReconcilePending) return;
    FReconcilePending = true;
    const auto reconcile = [this] {
        QWidget* w = Handle();
        if (ComponentState().Contains(csDestroying) || FPlacing || !w->isVisible() ||
            (w->windowState() & PlacedStates))
            return;
        if (Window()->Decorations() != FFrame)
            Guarded(this, [this] {
                TakeNormalBounds();
                AlignControls();
            });
    };
    if (Window()->WhenFramed(reconcile)) return;
    Window()->AfterWindowManager([this, reconcile] {
        FReconcilePending = false;
        reconcile();
    });
}
