#pragma once
// Hears the window manager frame a top-level window, in its own time after the window is shown:
// it tells the frame's decorations (_NET_FRAME_EXTENTS) or takes the window into a frame of its
// own (reparents it). Qt updates the frame it reports only with a later move, if any; the watch
// calls back once such an event is in, so the window's bounds are looked at again then rather
// than after a guessed wait.

#include <QAbstractNativeEventFilter>
#include <functional>

class QWidget;

class FrameWatch : public QAbstractNativeEventFilter {
public:
    // Framed runs each time the window manager frames or reframes Window, queued behind the event
    // that told it (Qt takes that event first). On a display that is not X nothing is heard, and
    // Hears() is false.
    FrameWatch(QWidget* Window, std::function<void()> Framed);
    ~FrameWatch() override;
    FrameWatch(const FrameWatch&) = delete;
    FrameWatch& operator=(const FrameWatch&) = delete;

    bool Hears() const { return FFrameExtents != 0; }
    bool nativeEventFilter(const QByteArray& EventType, void* Message, qintptr* Result) override;

private:
    QWidget* FWindow;
    std::function<void()> FFramed;
    unsigned FFrameExtents = 0; // the atom _NET_FRAME_EXTENTS, 0 without an X connection
};
