#include "platform/qt/LatinKey.h"

#include <QGuiApplication>

#ifdef SCRIBORA_HAVE_XCB
#include <cstdlib>
#include <xcb/xcb.h>
#endif

QChar LatinLetterOfKey(quint32 NativeScanCode) {
#ifdef SCRIBORA_HAVE_XCB
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c || NativeScanCode < 8 || NativeScanCode > 255) return {};
    // The server's own table of the key, every layout (group) and level of it: asked afresh, so
    // that a layout switched a moment ago counts. A Latin letter's or digit's symbol is its
    // character code.
    const auto code = xcb_keycode_t(NativeScanCode);
    xcb_get_keyboard_mapping_reply_t* reply =
        xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, code, 1), nullptr);
    if (!reply) return {};
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(reply);
    const int count = xcb_get_keyboard_mapping_keysyms_length(reply);
    QChar found;
    for (int i = 0; i < count && found.isNull(); ++i) {
        const xcb_keysym_t s = symbols[i];
        if ((s >= '0' && s <= '9') || (s >= 'A' && s <= 'Z') || (s >= 'a' && s <= 'z'))
            found = QChar(char16_t(s)).toUpper();
    }
    std::free(reply);
    return found;
#else
    Q_UNUSED(NativeScanCode);
    return {};
#endif
}
