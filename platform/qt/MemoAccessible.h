#pragma once
// The memo's accessible interface, in place of the one the engine's widget brings: that one
// counts the characters from the start of the text on every caret move and every change, so a
// keystroke at the end of a large document would cost time in proportion to its size. This one
// answers from the memo's character index, in the same offsets as the memo's own positions
// (each 8-bit character is one UTF-16 unit).

#include <QAccessibleWidget>

class MemoHandle;

class MemoAccessible : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
public:
    explicit MemoAccessible(MemoHandle* Memo);

    // Makes the interface the one Qt finds for every memo; once is enough.
    static void Install();
    // Whether the memo's change and caret notices are worth making: the platform's bridge to
    // assistive technology is active, or a notice handler is set.
    static bool Listening();
    // Sends a notice: to the handler when one is set (the offscreen platform has no bridge that
    // could listen), else to Qt's accessibility. Returns the handler it replaces.
    using TNoticeHandler = void (*)(QAccessibleEvent* Event);
    static TNoticeHandler SetNoticeHandler(TNoticeHandler Handler);
    static void Notify(QAccessibleEvent& Event);

    void* interface_cast(QAccessible::InterfaceType Type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text Kind) const override;

    // QAccessibleTextInterface
    void selection(int SelectionIndex, int* StartOffset, int* EndOffset) const override;
    int selectionCount() const override;
    void addSelection(int StartOffset, int EndOffset) override;
    void removeSelection(int SelectionIndex) override;
    void setSelection(int SelectionIndex, int StartOffset, int EndOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int Position) override;
    QString text(int StartOffset, int EndOffset) const override;
    QString textBeforeOffset(int Offset, QAccessible::TextBoundaryType Boundary, int* StartOffset,
                             int* EndOffset) const override;
    QString textAfterOffset(int Offset, QAccessible::TextBoundaryType Boundary, int* StartOffset,
                            int* EndOffset) const override;
    QString textAtOffset(int Offset, QAccessible::TextBoundaryType Boundary, int* StartOffset,
                         int* EndOffset) const override;
    int characterCount() const override;
    QRect characterRect(int Offset) const override;
    int offsetAtPoint(const QPoint& Point) const override;
    void scrollToSubstring(int StartIndex, int EndIndex) override;
    QString attributes(int Offset, int* StartOffset, int* EndOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int StartOffset, int EndOffset) override;
    void insertText(int Offset, const QString& Text) override;
    void replaceText(int StartOffset, int EndOffset, const QString& Text) override;

private:
    MemoHandle* Memo() const;
    // The span of the given kind around Offset; false for a kind answered by the base class.
    bool Span(int Offset, QAccessible::TextBoundaryType Boundary, int* Start, int* End) const;
};
