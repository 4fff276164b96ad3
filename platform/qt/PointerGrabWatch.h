#pragma once
// Notices another client taking the pointer from one of the program's windows. A window manager
// that binds Alt with a mouse button (openbox moves the window with Alt+drag) takes the press
// before the program could see it; all the program is told is that the pointer left its window
// for that grab. Qt drops such crossings, so they are read here from the X connection.

#include <QAbstractNativeEventFilter>
#include <functional>

class PointerGrabWatch : public QAbstractNativeEventFilter {
public:
    // OnGrab runs for each grab; on a display that is not X, never.
    explicit PointerGrabWatch(std::function<void()> OnGrab);
    ~PointerGrabWatch() override;

    bool nativeEventFilter(const QByteArray& EventType, void* Message, qintptr* Result) override;

private:
    std::function<void()> FOnGrab;
    int FXInputOpcode = -1; // the X input extension's, whose crossings Qt listens to
};
