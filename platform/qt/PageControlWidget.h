#pragma once
// A page control's window: tabs that take no focus of their own and scroll when they do not fit.

#include <QTabWidget>

class PageControlWidget : public QTabWidget {
public:
    PageControlWidget();
};
