#include "platform/SysParams.h"

#include <QApplication>

bool SystemParametersInfo(UINT Action, UINT ParamSize, void* Param, UINT) {
    if (Action != SPI_GETNONCLIENTMETRICS || ParamSize != sizeof(NONCLIENTMETRICS) || !Param) return false;
    auto& metrics = *static_cast<NONCLIENTMETRICS*>(Param);
    if (metrics.cbSize != sizeof(NONCLIENTMETRICS)) return false;
    // The window manager draws the captions; the application's font stands in for them.
    metrics.lfCaptionFont.Description = QApplication::font();
    metrics.lfSmCaptionFont.Description = QApplication::font();
    metrics.lfMenuFont.Description = QApplication::font("QMenu");
    metrics.lfStatusFont.Description = QApplication::font("QStatusBar");
    metrics.lfMessageFont.Description = QApplication::font("QMessageBox");
    return true;
}
