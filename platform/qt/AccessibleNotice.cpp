/*
 * Routes accessibility notices to one handler for the whole program, or to Qt while none is set.
 */
#include "platform/qt/AccessibleNotice.h"

#include <QAccessible>

#include <utility>

namespace {
TAccessibleNoticeHandler NoticeHandler = nullptr;
} // namespace

bool AccessibilityListening() { return NoticeHandler || QAccessible::isActive(); }

void NotifyAccessibility(QAccessibleEvent& Event) {
    if (NoticeHandler)
        NoticeHandler(&Event);
    else
        QAccessible::updateAccessibility(&Event);
}

TAccessibleNoticeHandler SetAccessibleNoticeHandler(TAccessibleNoticeHandler Handler) {
    // Null brings back Qt's route.
    return std::exchange(NoticeHandler, Handler);
}
