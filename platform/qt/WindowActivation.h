#pragma once
// Raising and activating a window that another run of the program asked for, as the desktop's
// startup notification lets it: on X11 with the launch's time from its startup id (so that the
// window manager does not take it for a window stealing the focus) and the notification ended;
// on Wayland with the activation token.

#include "platform/SingleInstance.h"

class QWidget;

void RaiseAndActivate(QWidget* Window, const TActivation& Activation);
