/*
 * Hands a top-level window's state changes and frame news to callbacks. Frame news comes through a
 * FrameWatch where one can hear; a fixed delay is the other way to wait for the window manager.
 */
#include "platform/qt/FormWidget.h"
#include "platform/qt/FrameWatch.h"

#include <QApplication>
#include <QTimer>
#include <QWindow>
#include <QWindowStateChangeEvent>

namespace {
// Long enough for openbox, among others, to have framed or restored a window after the request.
constexpr int WindowManagerMs = 100;
} // namespace

FormWidget::FormWidget() : QWidget(nullptr, Qt::Window) {}

// Defined here because the header only declares FrameWatch, and the unique_ptr needs the complete
// type to delete it.
FormWidget::~FormWidget() = default;

bool FormWidget::WhenFramed(std::function<void()> Then) {
    // A second call replaces the earlier watch and its callback, even when the new one turns out
    // to hear nothing.
    FFrameWatch = std::make_unique<FrameWatch>(this, std::move(Then));
    if (FFrameWatch->Hears()) return true;
    FFrameWatch.reset();
    return false;
}

void FormWidget::changeEvent(QEvent* Event) {
    QWidget::changeEvent(Event);
    if (Event->type() == QEvent::WindowStateChange && StateChanged)
        StateChanged(static_cast<QWindowStateChangeEvent*>(Event)->oldState());
}

QMargins FormWidget::Decorations() const {
    const QWindow* window = windowHandle();
    return window ? window->frameMargins() : QMargins();
}

void FormWidget::AfterWindowManager(std::function<void()> Then) {
    QTimer::singleShot(WindowManagerMs, this, std::move(Then));
}

FormWidget* FormWidget::OfWindow(const QWindow* Window) {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->windowHandle() == Window) return dynamic_cast<FormWidget*>(top);
    return nullptr;
}
