/*
 * Translates a Qt key event into a host message, leaving Message untouched when the event names no
 * key.
 */
#include "platform/qt/KeyMessage.h"

#include <QKeyEvent>

bool KeyMessageOf(const QKeyEvent& Key, TMessage& Message) {
    const int k = Key.key();
    if (k == 0 || k == Qt::Key_unknown) return false;
    const bool modifierOnly = k == Qt::Key_Shift || k == Qt::Key_Control || k == Qt::Key_Meta ||
                              k == Qt::Key_Alt || k == Qt::Key_AltGr;
    const bool sys = (Key.modifiers() & Qt::AltModifier) || k == Qt::Key_Alt || k == Qt::Key_F10;
    const bool press = Key.type() == QEvent::KeyPress;
    Message = TMessage{};
    Message.Msg = press ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    // Other flags, such as the keypad's, are dropped so that they don't alter WParam.
    const Qt::KeyboardModifiers mods =
        Key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Ctrl+S gives 0x04000053, Ctrl's 0x04000000 with S's 0x53; Ctrl alone stays the bare key
    // code.
    Message.WParam = WPARAM(modifierOnly ? k : int(QKeyCombination(mods, Qt::Key(k)).toCombined()));
    Message.LParam = LPARAM(Key.nativeScanCode() & 0xFF) << 16;
    return true;
}
