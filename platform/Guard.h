#pragma once
// Every entry point from Qt into the program's code runs inside Guarded: an exception never
// crosses into Qt; it reaches Application->HandleException and the program goes on.

class TObject;

void HandleCurrentException(TObject* Sender) noexcept;

template <class F> void Guarded(TObject* Sender, F&& Body) noexcept {
    try {
        Body();
    } catch (...) {
        HandleCurrentException(Sender);
    }
}
