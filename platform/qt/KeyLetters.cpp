#include "platform/qt/KeyLetters.h"

#include <QGuiApplication>

#ifdef SCRIBORA_HAVE_XCB
#include "platform/qt/XConnection.h"

#include <xkbcommon/xkbcommon.h>
#endif

QString LettersOfKey(quint32 NativeScanCode) {
#ifdef SCRIBORA_HAVE_XCB
    xcb_connection_t* c = XConnection();
    if (!c || NativeScanCode < 8 || NativeScanCode > 255) return {};
    // The server's own table of the key, every layout (group) and level of it: asked afresh, so
    // that a layout switched a moment ago counts.
    const auto code = xcb_keycode_t(NativeScanCode);
    xcb_get_keyboard_mapping_reply_t* reply =
        xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, code, 1), nullptr);
    if (!reply) return {};
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(reply);
    const int count = xcb_get_keyboard_mapping_keysyms_length(reply);
    QString letters;
    for (int i = 0; i < count; ++i) {
        const char32_t u = xkb_keysym_to_utf32(symbols[i]);
        // Letters and digits of the Basic Multilingual Plane, which access letters are.
        if (u == 0 || u > 0xFFFF) continue;
        const QChar letter = QChar(char16_t(u)).toUpper();
        if (letter.isLetterOrNumber() && !letters.contains(letter)) letters += letter;
    }
    std::free(reply);
    return letters;
#else
    Q_UNUSED(NativeScanCode);
    return {};
#endif
}
