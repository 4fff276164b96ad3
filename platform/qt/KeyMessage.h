#pragma once
// A key event as the host's key message, which the forms and controls handle.

#include "platform/Messages.h"

class QKeyEvent;

// WM_KEYDOWN or WM_KEYUP; WM_SYSKEYDOWN or WM_SYSKEYUP with Alt held, and for Alt and F10
// themselves. WParam is the key with its modifiers as Qt combines them (a modifier key alone,
// bare); LParam carries the key's scan code in bits 16 to 23, as the host's do: which physical key
// it was. False for an event that names no key.
bool KeyMessageOf(const QKeyEvent& Key, TMessage& Message);
