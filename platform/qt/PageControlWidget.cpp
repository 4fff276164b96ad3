#include "platform/qt/PageControlWidget.h"

#include <QTabBar>

PageControlWidget::PageControlWidget() {
    setDocumentMode(false);
    setFocusPolicy(Qt::NoFocus);
    tabBar()->setFocusPolicy(Qt::NoFocus);
    tabBar()->setExpanding(false);
    tabBar()->setUsesScrollButtons(true);
}
