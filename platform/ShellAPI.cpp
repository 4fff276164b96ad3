/*
 * Keeps a window's accept-files choice on its Qt widget and reads or frees the file list of a
 * drop.
 */
#include "platform/ShellAPI.h"
#include "platform/Controls.h"

#include <QWidget>

namespace {
constexpr const char* AcceptsFilesProperty = "scribora.acceptsFiles";
}

void DragAcceptFiles(TWinControl* Window, bool Accept) {
    QWidget* w = Window->Handle();
    w->setAcceptDrops(Accept);
    // AcceptsFiles reads this property back; a widget that never had it set gives false.
    w->setProperty(AcceptsFilesProperty, Accept);
}

bool AcceptsFiles(const QWidget* Window) { return Window->property(AcceptsFilesProperty).toBool(); }

UINT DragQueryFile(HDROP Drop, UINT Index, QString* Name, UINT Size) {
    if (!Drop) return 0;
    if (Index == 0xFFFFFFFFu) return UINT(Drop->Files.size());
    if (Index >= UINT(Drop->Files.size())) return 0;
    const QString& file = Drop->Files[qsizetype(Index)];
    if (!Name) return UINT(file.size());
    // A Size of 0 would ask left() for -1 characters, which returns the whole name. A Size of 260
    // copies at most 259.
    if (Size == 0) return 0;
    *Name = file.left(qsizetype(Size) - 1);
    return UINT(Name->size());
}

void DragFinish(HDROP Drop) { delete Drop; }
