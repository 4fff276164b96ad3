#pragma once
// The benchmark's X mode (bench/run --x): the programs started as a user starts them, on an X
// server of the benchmark's own (Xvfb) with a window manager (openbox), and timed from outside:
// launch → window mapped → events answered (the window manager's ping) → idle (no more CPU
// time), a keystroke sent through XTEST → the repaint it brings (XDAMAGE) → idle, and the CPU
// time an idle window takes. Every row beside the bare edit engine (bench/bare_engine.cpp),
// measured in the same run: the system's QScintilla and the engine the program links.

#include <QString>

#include <string>

namespace BenchX {

struct TOptions {
    int Runs = 5;
    QString Only;
    QString Data;
    bool Quick = false;     // 10 MiB for 100 MiB
    std::string Scribora;   // the program
    std::string Bare;       // the bare engine the program links
    std::string BareSystem; // the bare engine on the system's QScintilla; empty: none
    int TimeoutSeconds = 60;
    int ViewWidth = 0, ViewHeight = 0; // the program's text view, for the bare windows
};

// Measures every row and prints the table; progress goes to stderr.
int Run(const TOptions& Options);

} // namespace BenchX
