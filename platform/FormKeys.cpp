// A form's keys: the focused control's, then the form's shortcuts, then the keyboard menu that a
// form without a native menu bar hands to its menu bar.
#include "platform/ActnList.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/qt/KeyLetters.h"

#include <QApplication>
#include <QWidget>

namespace {
// The keyboard menu of a key that no shortcut took, as the host makes it: F10 alone, or Alt
// (with or without Shift) and a letter or digit; -1 when the key is no menu key.
LPARAM KeyMenuChar(WPARAM Key) {
    const int key = int(Key) & ~int(Qt::KeyboardModifierMask);
    const int mods = int(Key) & int(Qt::KeyboardModifierMask);
    if (key == Qt::Key_F10 && mods == 0) return 0;
    if ((mods & Qt::AltModifier) && !(mods & (Qt::ControlModifier | Qt::MetaModifier)) && key > 0 &&
        key <= 0xFFFF && QChar(char16_t(key)).isLetterOrNumber())
        return LPARAM(QChar(char16_t(key)).toUpper().unicode());
    return -1;
}

// The first visible, enabled control below Parent that takes menu events and answers.
bool SendMenuEvent(TWinControl* Parent, TMessage& Message) {
    for (int i = 0; i < Parent->ControlCount(); ++i) {
        TControl* c = Parent->Controls(i);
        if (!c->Visible() || !c->Enabled()) continue;
        if (c->ControlStyle().Contains(csMenuEvents) &&
            c->Perform(Message.Msg, Message.WParam, Message.LParam) != 0)
            return true;
        if (auto* w = dynamic_cast<TWinControl*>(c); w && SendMenuEvent(w, Message)) return true;
    }
    return false;
}
} // namespace

void TCustomForm::WMKeyDown(TMessage& Message) {
    // A form that previews keys sees the typed character first.
    if (FKeyPreview && OnKeyPress && Message.Msg == WM_KEYDOWN) {
        const int key = int(Message.WParam) & ~int(Qt::KeyboardModifierMask);
        char c = key == Qt::Key_Return || key == Qt::Key_Enter ? '\r' : key == Qt::Key_Escape ? '\x1b' : 0;
        if (!c && key >= 0x20 && key < 0x7F &&
            !(int(Message.WParam) & (Qt::ControlModifier | Qt::AltModifier)))
            c = char(key);
        if (c) {
            OnKeyPress(this, c);
            if (c == 0) {
                Message.Result = 1;
                return;
            }
        }
    }
    FMenuKeyPending = Message.Msg == WM_SYSKEYDOWN && Message.WParam == WPARAM(Qt::Key_Alt);
    // A key goes first to the controls that contain the focus (the page control takes
    // Ctrl+Tab), then to the form's shortcuts, then to the keyboard menu.
    QWidget* focus = QApplication::focusWidget();
    TControl* control = focus ? TControl::FromWidget(focus) : nullptr;
    for (TWinControl* p = control ? control->Parent() : nullptr; p; p = p->Parent()) {
        if (p->Perform(CM_CHILDKEY, Message.WParam, reinterpret_cast<LPARAM>(control)) != 0) {
            Message.Result = 1;
            return;
        }
        if (p == this) break;
    }
    if (IsShortCut(TShortCut(int(Message.WParam)))) {
        Message.Result = 1;
        return;
    }
    if (Message.Msg != WM_SYSKEYDOWN) return;
    const LPARAM menuChar = KeyMenuChar(Message.WParam);
    if (menuChar < 0) return;
    Message.Result = Perform(WM_SYSCOMMAND, SC_KEYMENU, menuChar);
    // An access letter answers by the letter the key types, else by any letter the same key
    // carries in another layout, as the shortcuts do: Alt and the key of F opens the File menu in
    // any layout, and a translation's "&Файл" in a Latin one.
    if (Message.Result != 0 || menuChar == 0) return;
    for (const QChar letter : LettersOfKey(quint32(Message.LParam >> 16 & 0xFF))) {
        if (letter.unicode() == menuChar) continue;
        Message.Result = Perform(WM_SYSCOMMAND, SC_KEYMENU, letter.unicode());
        if (Message.Result != 0) return;
    }
}

void TCustomForm::WMSysKeyUp(TMessage& Message) {
    // Alt pressed and released alone enters the keyboard menu.
    if (Message.WParam != WPARAM(Qt::Key_Alt) || !FMenuKeyPending) return;
    FMenuKeyPending = false;
    Message.Result = Perform(WM_SYSCOMMAND, SC_KEYMENU, 0);
}

void TCustomForm::WMCancelMenuKey(TMessage&) {
    // A mouse press in the form, or the pointer taken from it, while Alt is down: releasing Alt
    // then is the end of an Alt+click, not a request for the keyboard menu.
    FMenuKeyPending = false;
}

void TCustomForm::WMSysCommand(TMessage& Message) {
    // A form without a native menu bar hands its keyboard menu to the control that takes menu
    // events.
    if ((Message.WParam & 0xFFF0) != SC_KEYMENU || FMenu) return;
    if (SendMenuEvent(this, Message)) Message.Result = 1;
}
