#include "platform/qt/FormWidget.h"

#include <QApplication>
#include <QTimer>
#include <QWindow>
#include <QWindowStateChangeEvent>

namespace {
// Long enough for openbox, among others, to have framed or restored a window after the request.
constexpr int WindowManagerMs = 100;
} // namespace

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
