#pragma once
// The benchmark's measurements, each run in a child process of its own so that none starts warm
// from another: the program's main window driven through its real classes, and beside it the two
// bare widgets the figures are compared with. A child measures one piece of work once, prints one
// report line and ends at once (tearing down 100 MiB would only cost time nobody measures).
//
// The report line: "report cmd=MS total=MS typing=MS rss=KIB hwm=KIB painted=N w=PX h=PX check=TEXT".
// cmd is the work alone, total the work and every event and idle update it leaves behind, until
// the event loop has nothing more to do; typing is the median of the later keystrokes (key work
// only); rss and hwm are the resident and peak resident memory once idle; painted counts the
// paints of the text view; w and h are its size; check is "ok" or what went wrong.

#include <QSize>
#include <QString>

namespace Bench {

enum class TWidget {
    Scribora, // the main window, TMainF, with its memo
    Plain,    // a bare QPlainTextEdit
    Sci,      // a bare QsciScintilla, filled the tuned way
};

enum class TWork {
    Startup, // create and show the window, no text
    Open,    // the file into the shown window
    Find,    // Find Next from the start to the needle near the end
    Replace, // Replace All of every replace mark, the first one selected
    Convert, // one conversion of the whole text, nothing selected
    Key,     // keystrokes at the end of the text
    KeyCopy, // keystrokes at the end while the worker writes the text's recovery copy
    Stretch, // the longest round of the event loop while the recovery copy is taken
};

struct TRequest {
    TWidget Widget = TWidget::Scribora;
    TWork Work = TWork::Startup;
    QString File;
    int Tag = 0;   // the conversion; for a keystroke, 1: with the status bar hidden
    QSize Size;    // the bare widgets' text view: the main window's memo, as the driver found it
    int Keys = 21; // keystrokes of the key work
};

// In the child: measures Request once, prints the report line and ends the process.
[[noreturn]] void RunInProcess(const char* Argv0, const TRequest& Request);

// In the child: the whole program as started from the shell (for Scribora its real entry point),
// reporting once its text view has been painted and the event loop is about to wait for input.
// The driver times it from the start of the process to the report.
[[noreturn]] void RunWholeProcess(const char* Argv0, TWidget Widget, const QString& File, QSize Size);

const char* WidgetName(TWidget Widget);
const char* WorkName(TWork Work);

} // namespace Bench
