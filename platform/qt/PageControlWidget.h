#pragma once
// A page control's window: tabs that take no focus of their own and scroll when they do not fit.
// A tab shows its caption exactly as given ("&" included, never an access key); a caption too
// long for a tab of a sensible width is shortened in its middle, the whole of it in the tab's
// tool tip.

#include <QTabWidget>

class PageControlWidget : public QTabWidget {
public:
    PageControlWidget();

    void AddPage(QWidget* Page, const QString& Caption);
    void SetCaption(int Index, const QString& Caption);
};
