#pragma once
// Windows that belong to another window: a form owned by a form, the dialogs and message boxes
// of a window. The window manager keeps such a window above its owner (in the owner's layer, so
// also above a window that stays on top), minimises and restores it with the owner, and gives
// the owner's modal child the focus when the owner is chosen. On X this is the window's
// WM_TRANSIENT_FOR.

#include <QPointer>
#include <QWidget>

#include <vector>

// Makes Window belong to Owner's window. A window that is already shown tells the window manager
// at once.
void SetWindowOwner(QWidget* Window, QWidget* Owner);

// The windows that belong to Owner's window now: to be given back to it once Owner's window has
// been made anew (GiveOwnedWindows), which leaves them with no owner.
std::vector<QPointer<QWidget>> OwnedWindows(const QWidget* Owner);
// Gives Windows to Owner's window, and brings those shown back above it.
void GiveOwnedWindows(QWidget* Owner, const std::vector<QPointer<QWidget>>& Windows);
