#pragma once
// Files dropped from the desktop: a window that accepts them gets WM_DROPFILES with a drop
// handle in WParam, read with DragQueryFile and released with DragFinish.

#include "platform/Messages.h"

#include <QString>
#include <QStringList>

class QWidget;
class TWinControl;

struct TDropHandle {
    QStringList Files;
};
using HDROP = TDropHandle*;

constexpr UINT MAX_PATH = 260;

void DragAcceptFiles(TWinControl* Window, bool Accept);
bool AcceptsFiles(const QWidget* Window);
// With Index 0xFFFFFFFF: the number of files. With a null Name: the length of file Index's
// name. Otherwise copies at most Size - 1 characters of it into Name and returns how many.
UINT DragQueryFile(HDROP Drop, UINT Index, QString* Name, UINT Size);
void DragFinish(HDROP Drop);
