#pragma once
// Notices to assistive technology (a change of text, a caret moved, a menu button highlighted),
// made only while someone listens: the platform's bridge is active, or a test's handler is set
// (the offscreen platform has no bridge that could listen).

class QAccessibleEvent;

bool AccessibilityListening();
// Sends a notice: to the handler when one is set, else to Qt's accessibility.
void NotifyAccessibility(QAccessibleEvent& Event);
// Returns the handler it replaces.
using TAccessibleNoticeHandler = void (*)(QAccessibleEvent* Event);
TAccessibleNoticeHandler SetAccessibleNoticeHandler(TAccessibleNoticeHandler Handler);
