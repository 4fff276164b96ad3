#pragma once
// A form's window: a top-level widget of its own that tells its form when the window manager
// changed its state, and keeps the workarounds for a window manager's own timing.

#include <QMargins>
#include <QWidget>

#include <functional>
#include <memory>

class FrameWatch;
class QWindow;

class FormWidget : public QWidget {
public:
    FormWidget();
    ~FormWidget() override;

    // Called with the state before the change.
    std::function<void(Qt::WindowStates)> StateChanged;

    // The decorations the window system has around the window now; Qt's own copy is refreshed
    // only with the window's next move. None before it is framed.
    QMargins Decorations() const;
    // Runs Then once the window manager has had its time: it frames a window, tells its
    // decorations and restores it in its own time, and Qt hears of new decorations only with a
    // later move, if any. Nothing runs when the window goes first.
    void AfterWindowManager(std::function<void()> Then);
    // Runs Then each time the window manager is heard framing the window or changing its frame
    // (on X), as soon as it has told; false where that cannot be heard, and Then is dropped.
    bool WhenFramed(std::function<void()> Then);

    // The form window that Window is the native window of, or null.
    static FormWidget* OfWindow(const QWindow* Window);

protected:
    void changeEvent(QEvent* Event) override;

private:
    std::unique_ptr<FrameWatch> FFrameWatch;
};
