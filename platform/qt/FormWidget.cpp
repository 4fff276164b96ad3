#include "platform/qt/FormWidget.h"

#include <QWindowStateChangeEvent>

void FormWidget::changeEvent(QEvent* Event) {
    QWidget::changeEvent(Event);
    if (Event->type() == QEvent::WindowStateChange && StateChanged)
        StateChanged(static_cast<QWindowStateChangeEvent*>(Event)->oldState());
}
