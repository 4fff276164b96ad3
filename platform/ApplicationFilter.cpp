// What the application hears of Qt's events before anything else: each key once, at the window it
// arrives at, as the form's key message; every mouse press in a form; a change of the menu font;
// another client taking the pointer.
#include "platform/Forms.h"
#include "platform/Guard.h"
#include "platform/qt/FormWidget.h"
#include "platform/qt/KeyMessage.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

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
    const FormWidget* top = FormWidget::OfWindow(qobject_cast<QWindow*>(Watched));
    auto* form = top ? dynamic_cast<TCustomForm*>(TControl::FromWidget(top)) : nullptr;
    if (!form || form->Handle() != top) return false;
    TMessage m;
    if (!KeyMessageOf(*static_cast<QKeyEvent*>(Event), m)) return false;
    bool consumed = false;
    Guarded(form, [&] {
        form->WindowProc(m);
        consumed = m.Result != 0;
    });
    return consumed;
}
