#pragma once
// The application's events for any number of listeners: each TApplicationEvents hears them,
// where the application object's own OnIdle has room for one.

#include "platform/Classes.h"

// Whether the user is in the middle of something that work arriving from outside (a file another
// program changed, files handed over by another run) must not break into: a modal window or an
// open menu. Such work waits for the next idle moment when there is none.
bool InModalState();

class TApplicationEvents : public TComponent {
    DECLARE_CLASSINFO
public:
    explicit TApplicationEvents(TComponent* AOwner);
    ~TApplicationEvents() override;

    // Called each time the application falls idle, after the action updates.
    TNotifyEvent OnIdle;

    // The application object's idle step: every listener's OnIdle.
    static void DoIdle(TObject* Sender);
};
