#pragma once
// The desktop's colours for a test: a dark palette as a dark desktop gives one, put in place the
// way the desktop's change reaches the program (Qt tells the windows through the event loop), and
// a fixture that gives the old palette back after each test.

#include <QApplication>
#include <QPalette>
#include <gtest/gtest.h>

inline QPalette DesktopPalette(const QColor& Window, const QColor& Base, const QColor& Text) {
    QPalette p;
    for (QPalette::ColorRole r : {QPalette::Window, QPalette::Button})
        p.setColor(r, Window);
    for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(r, Text);
    p.setColor(QPalette::Base, Base);
    return p;
}

inline QPalette DarkPalette() {
    return DesktopPalette(QColor(0x35, 0x35, 0x35), QColor(0x24, 0x24, 0x24), QColor(0xee, 0xee, 0xec));
}
inline QPalette LightPalette() { return DesktopPalette(QColor(0xef, 0xef, 0xef), Qt::white, Qt::black); }

inline void SetDesktopPalette(const QPalette& Palette) {
    QApplication::setPalette(Palette);
    QCoreApplication::sendPostedEvents();
}

class PaletteTest : public ::testing::Test {
protected:
    void SetUp() override { Saved = QApplication::palette(); }
    void TearDown() override { SetDesktopPalette(Saved); }
    QPalette Saved;
};
