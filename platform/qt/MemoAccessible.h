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

    // Makes the interface the one Qt finds for every memo; once is enough. The memo's change and
    // caret notices go through AccessibleNotice.
    static void Install();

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
