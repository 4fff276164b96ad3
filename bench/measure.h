#pragma once
// What every measuring child shares: the clock, telling when the event loop has nothing more to
// do, the memory figures and the one report line.

#include <QByteArray>
#include <QSize>
#include <QString>

#include <chrono>
#include <vector>

class QWidget;

namespace Bench {

using Clock = std::chrono::steady_clock;

inline double MsSince(Clock::time_point Start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - Start).count();
}

// Watches every event the application delivers; call once the application object exists.
void InstallWatch();
// What the event loop does before it waits for input: the idle update of every action list, then
// every posted event, timer and window-system event, again and again until one round delivers
// nothing. The edit engine's own idle work (0 ms timers) is part of it.
void Settle();
// Paints of a text view (a QScintilla's or a QPlainTextEdit's viewport) since the last reset.
int Paints();
void ResetPaints();
// Connects Handler to the moment the event loop is about to wait for input.
void OnAboutToBlock(void (*Handler)());

struct TOutcome {
    double Cmd = 0;     // the work alone
    double Total = 0;   // the work and everything it leaves for the event loop
    double Typing = -1; // the median of the later keystrokes
    long Rss = 0;
    long Hwm = 0;
    QString Check = QStringLiteral("ok");
};

// Taken once the work is done and before any checking, which may hold copies of the text.
void TakeMemory(TOutcome& Outcome);

// Times Work as every measurement does: the work alone, then with all it leaves for the event
// loop, then the memory once idle.
template <class F> void TimeWork(TOutcome& Outcome, F&& Work) {
    const auto t0 = Clock::now();
    Work();
    Outcome.Cmd = MsSince(t0);
    Settle();
    Outcome.Total = MsSince(t0);
    TakeMemory(Outcome);
}
[[noreturn]] void Report(const TOutcome& Outcome);

QByteArray ReadFile(const QString& Path);
// The length of a file's text in the memo, where every lone LF becomes CR LF.
qsizetype MemoLength(const QByteArray& File);
double Median(std::vector<double> Values);
// A time for the table: "1.23 s", "456 ms", "12.3 ms", "1.23 ms".
QString Duration(double Ms);
// A keystroke as the user types it: into the window, through the platform's road.
void PressKey(QWidget* Window);
// Keys keystrokes into Window, each followed by the idle update: the first one's figures as the
// work's, the median of the others as Typing.
void TimeKeystrokes(QWidget* Window, int Keys, TOutcome& Outcome);

} // namespace Bench
