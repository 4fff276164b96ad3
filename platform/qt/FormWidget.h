#pragma once
// A form's window: a top-level widget of its own that tells its form when the window manager
// changed its state.

#include <QWidget>

#include <functional>

class FormWidget : public QWidget {
public:
    FormWidget() : QWidget(nullptr, Qt::Window) {}

    // Called with the state before the change.
    std::function<void(Qt::WindowStates)> StateChanged;

protected:
    void changeEvent(QEvent* Event) override;
};
