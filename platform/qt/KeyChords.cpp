/*
 * Swaps a typing chord for a copy without text before the control sees it, by an event filter on
 * the control.
 */
#include "platform/qt/KeyChords.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {
class ChordFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(Event);
        if (!IsTypingChord(*key)) return false;
        QKeyEvent untyped(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                          key->nativeVirtualKey(), key->nativeModifiers(), QString(), key->isAutoRepeat(),
                          quint16(key->count()));
        // The copy passes this same filter again, but its empty text makes IsTypingChord false, so
        // it goes on to the control and does not recurse.
        QCoreApplication::sendEvent(Watched, &untyped);
        key->setAccepted(untyped.isAccepted());
        return true;
    }
};
} // namespace

bool IsTypingChord(const QKeyEvent& Key) {
    return (Key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && !Key.text().isEmpty();
}

void LetChordsTypeNothing(QWidget* TextControl) {
    // The control owns the filter as its child.
    TextControl->installEventFilter(new ChordFilter(TextControl));
}
