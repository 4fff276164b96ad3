#pragma once
// The system's parameters, read with SystemParametersInfo: here the fonts of the window frame's
// parts (its non-client metrics). A change of them arrives as WM_SETTINGCHANGE with
// SPI_SETNONCLIENTMETRICS.

#include "platform/Graphics.h"

constexpr UINT SPI_GETNONCLIENTMETRICS = 0x0029;

struct NONCLIENTMETRICS {
    UINT cbSize = 0;
    LOGFONT lfCaptionFont;
    LOGFONT lfSmCaptionFont;
    LOGFONT lfMenuFont;
    LOGFONT lfStatusFont;
    LOGFONT lfMessageFont;
};

// SPI_GETNONCLIENTMETRICS fills the NONCLIENTMETRICS at Param, whose cbSize, like ParamSize, is
// sizeof(NONCLIENTMETRICS): the fonts the desktop's menus, status bars and messages are drawn
// with. False, with the record untouched, for another action or size. WinIni is not used.
bool SystemParametersInfo(UINT Action, UINT ParamSize, void* Param, UINT WinIni);
