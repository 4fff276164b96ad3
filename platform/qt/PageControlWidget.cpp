#include "platform/qt/PageControlWidget.h"

#include <QTabBar>

namespace {
// The widest a tab's text is shown, in average characters of the tab strip's font: enough for
// most file names, and leaves room for other tabs beside a long one.
constexpr int WidestCaption = 32;

class PageTabBar : public QTabBar {
public:
    PageTabBar() {
        setFocusPolicy(Qt::NoFocus);
        setExpanding(false);
        setUsesScrollButtons(true);
        setElideMode(Qt::ElideMiddle);
    }

    int WidestText() const { return fontMetrics().averageCharWidth() * WidestCaption; }

protected:
    QSize tabSizeHint(int Index) const override {
        QSize size = QTabBar::tabSizeHint(Index);
        const int over = fontMetrics().horizontalAdvance(tabText(Index), Qt::TextShowMnemonic) - WidestText();
        if (over > 0) size.setWidth(size.width() - over);
        return size;
    }
};

PageTabBar* Bar(const QTabWidget* Widget) { return static_cast<PageTabBar*>(Widget->tabBar()); }
} // namespace

PageControlWidget::PageControlWidget() {
    setTabBar(new PageTabBar);
    setDocumentMode(false);
    setFocusPolicy(Qt::NoFocus);
}

void PageControlWidget::AddPage(QWidget* Page, const QString& Caption) {
    addTab(Page, QString());
    SetCaption(indexOf(Page), Caption);
}

void PageControlWidget::SetCaption(int Index, const QString& Caption) {
    // The tab strip reads "&" as the mark of an access key, which would take Alt and the next
    // letter from the menu bar; doubled, it is shown as itself.
    QString shown = Caption;
    shown.replace(QLatin1Char('&'), QLatin1String("&&"));
    setTabText(Index, shown);
    // The whole caption where the tab shows only part of it, as plain text: a tool tip would
    // otherwise take a name such as "<b>.txt" for markup.
    const bool shortened = Bar(this)->fontMetrics().horizontalAdvance(Caption) > Bar(this)->WidestText();
    setTabToolTip(Index,
                  shortened ? QStringLiteral("<p style='white-space:pre'>%1</p>").arg(Caption.toHtmlEscaped())
                            : QString());
}
