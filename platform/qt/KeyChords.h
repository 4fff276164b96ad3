#pragma once
// A key pressed with Ctrl or Alt is a command or nothing: it types no character. Qt hands such a
// key the character it would type alone (Ctrl+1 comes with "1", Alt+Z with "z"), and a text
// control types what no command of its own took. Here the chord reaches the control without its
// character, so that the control's commands (Ctrl+C, Ctrl+Left, ...) still answer and nothing
// else happens.

class QKeyEvent;
class QWidget;

// Whether the key is pressed with Ctrl or Alt and carries a character.
bool IsTypingChord(const QKeyEvent& Key);

// Makes the chords that reach TextControl (the memo, a line edit) type nothing.
void LetChordsTypeNothing(QWidget* TextControl);
