// Find Next and Replace All on a large document, end to end: the routines the commands run
// (FindInMemo, ReplaceAllInMemo) on the active memo of a shown main window, for a Latin text and a
// Cyrillic one (every letter two bytes in the widget).
//
//   bench_search [MiB]   (default 100)
//
// Find Next rows search from one end of the text for a match at the other end, or for text that
// is nowhere: each scans the whole document. Replace All rows replace 1,000,000 matches spread
// evenly over the text, in the document of the given size and in a dense one of about 12 MiB.
// Each row is the best and the worst of a few runs.

#include "app/Main.h"
#include "app/Search.h"
#include "platform/CodePage.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "platform/qt/MemoSearch.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void Settle() {
    QApplication::processEvents();
}

// Lines of lower-case words and blanks with CR LF breaks, from half to one and a half times
// `meanLine` long, the same bytes every run. Every `markerEvery` lines one line carries the marker
// at its start; the words never contain it, since the markers hold a digit.
QByteArray MakeText(qsizetype bytes, bool cyrillic, const QByteArray& marker, qsizetype markerEvery,
                    int meanLine = 100) {
    QByteArray text;
    text.reserve(bytes + 256);
    unsigned long long state = 0x9E3779B97F4A7C15ull;
    auto next = [&state](unsigned n) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return unsigned(state >> 33) % n;
    };
    for (qsizetype line = 0; text.size() < bytes; ++line) {
        if (markerEvery > 0 && line % markerEvery == 0) text += marker;
        const unsigned length = unsigned(meanLine) / 2 + next(unsigned(meanLine));
        for (unsigned i = 0; i < length; ++i)
            text += next(7) == 0 ? ' ' : char(cyrillic ? 0xE0 + next(32) : 'a' + next(26));
        text += "\r\n";
    }
    text.truncate(bytes);
    return text;
}

struct Range {
    double best = 1e300;
    double worst = 0;
    void add(double ms) {
        best = std::min(best, ms);
        worst = std::max(worst, ms);
    }
};

// The command's own time, best and worst, and the worst of the event processing after it (the
// window repainting the new selection), which the target does not count.
void Row(const char* name, const Range& r, double after, double limit) {
    std::printf("  %-60s %8.1f ms %8.1f ms %8.1f ms%s\n", name, r.best, r.worst, after,
                r.worst > limit ? "   over target" : "");
    std::fflush(stdout);
}

void FindRows(TMemo* memo, qsizetype bytes, bool cyrillic) {
    // "Жара42" and "Юг42": one near the end, one near the start; each search starts at the other end.
    const QByteArray nearEnd = cyrillic ? "\xC6\xE0\xF0\xE0"
                                          "42"
                                        : "Zebra42";
    const QByteArray nearStart = cyrillic ? "\xDE\xE3"
                                            "42"
                                          : "Yak42";
    QByteArray text = MakeText(bytes, cyrillic, {}, 0);
    text.replace(100, nearStart.size(), nearStart);
    text.replace(text.size() - 100, nearEnd.size(), nearEnd);
    memo->SetTextBuf(text);
    Settle();
    const QString pattern = CodePage::AnsiToQString(nearEnd);
    const QString upper = pattern.toUpper();
    const QString upperStart = CodePage::AnsiToQString(nearStart).toUpper();
    const QString nowhere = CodePage::AnsiToQString(cyrillic ? "\xE6\xE0\xF0\xE0"
                                                               "43"
                                                             : "zebra43");

    struct Case {
        const char* name;
        qsizetype from;
        QString what;
        TFindOptions options;
    };
    const std::vector<Case> cases = {
        {"forward to the far end, match case", 0, pattern, {frDown, frMatchCase}},
        {"forward to the far end, ignoring case", 0, upper, {frDown}},
        {"backward to the start, ignoring case", text.size(), upperStart, {}},
        {"nowhere to be found, forward, ignoring case", 0, nowhere, {frDown}},
        {"nowhere to be found, backward, match case", text.size(), nowhere, {frMatchCase}},
    };
    for (bool edited : {false, true}) {
        if (edited) {
            // A character typed in the middle leaves the engine's gap there.
            memo->SetSelStart(text.size() / 2);
            memo->SetSelText("q");
            Settle();
        }
        for (const Case& c : cases) {
            Range r;
            double after = 0;
            for (int run = 0; run < 5; ++run) {
                memo->SetSelStart(c.from);
                Settle();
                const auto start = Clock::now();
                FindInMemo(memo, c.what, c.options);
                r.add(MsSince(start));
                const auto settle = Clock::now();
                Settle();
                after = std::max(after, MsSince(settle));
            }
            const QByteArray name = QByteArray(c.name) + (edited ? ", after an edit" : "");
            Row(name.constData(), r, after, 50);
        }
    }
}

// 1,000,000 matches or more, spread evenly: one at the start of every line (lines of `lineBytes`
// on average), or of every few lines to fill `bytes`.
void ReplaceAllRows(TMemo* memo, qsizetype bytes, int lineBytes, bool cyrillic) {
    const qsizetype matches = 1000000;
    const QByteArray marker = cyrillic ? "\xE6"
                                         "7"
                                       : "x7";
    const qsizetype lineLength = lineBytes + 2 + marker.size();
    const qsizetype lines = std::max<qsizetype>(1, bytes / lineLength);
    const qsizetype every = std::max<qsizetype>(1, lines / matches);
    const QByteArray text =
        MakeText(std::max(bytes, matches * lineLength + lineLength), cyrillic, marker, every, lineBytes);
    const QString what = CodePage::AnsiToQString(marker).toUpper();
    const QString with = CodePage::AnsiToQString(cyrillic ? "\xDF\xDF"
                                                            "8"
                                                          : "YY8");
    Range r;
    double after = 0;
    qsizetype done = 0;
    for (int run = 0; run < 3; ++run) {
        memo->SetTextBuf(text);
        memo->SetSelStart(0);
        Settle();
        const auto start = Clock::now();
        ReplaceAllInMemo(memo, what, with, {frDown, frReplaceAll});
        r.add(MsSince(start));
        const auto settle = Clock::now();
        Settle();
        after = std::max(after, MsSince(settle));
        done = (memo->GetTextLen() - text.size()) / (with.size() - what.size());
    }
    char name[96];
    std::snprintf(name, sizeof name, "%lld replacements in %lld MiB", static_cast<long long>(done),
                  static_cast<long long>(text.size() >> 20));
    Row(name, r, after, 1000);

    // Where the time goes: the search and the new span's bytes, then the memo taking the span.
    memo->SetTextBuf(text);
    memo->SetSelStart(0);
    Settle();
    auto step = [](const char* what, auto&& f) {
        const auto start = Clock::now();
        f();
        std::printf("    %-58s %8.1f ms\n", what, MsSince(start));
    };
    MemoSearch::TUtf8View view;
    Search::ReplaceAllResult result;
    step("the memo's text where it lies", [&] { view = MemoSearch::Utf8Text(*memo); });
    step("search and the new span", [&] {
        result = Search::ReplaceAll({view.Front, view.Back}, {view.SelStart, 0},
                                    CodePage::QStringToAnsi(what), CodePage::QStringToAnsi(with), {});
    });
    step("the memo takes the span",
         [&] { MemoSearch::ReplaceUtf8(*memo, result.start, result.start + result.oldLength, result.text); });
    step("events until idle", [] { Settle(); });
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The window reads its settings at start-up; keep them away from the user's own.
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/scribora-bench-XXXXXX"));
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit());
    const qsizetype mib = argc > 1 ? std::atoll(argv[1]) : 100;

    QApplication app(argc, argv);
    PrepareProgram();
    TApplication application(nullptr);
    Application->SetParams({}); // the size argument is no file to open
    Application->CreateForm(MainF);
    MainF->Show();
    Settle();
    TMemo* memo = MainF->ActiveMemo;

    std::printf("search in a %lld MiB document, word wrap %s%29s %11s %11s\n", static_cast<long long>(mib),
                memo->WordWrap() ? "on" : "off", "best", "worst", "after");
    for (bool cyrillic : {false, true}) {
        std::printf("%s text, Find Next (target 50 ms)\n", cyrillic ? "Cyrillic" : "Latin");
        FindRows(memo, mib << 20, cyrillic);
        std::printf("%s text, Replace All (target 1 s)\n", cyrillic ? "Cyrillic" : "Latin");
        ReplaceAllRows(memo, mib << 20, 100, cyrillic);
        ReplaceAllRows(memo, 0, 10, cyrillic);
    }
    delete MainF;
    MainF = nullptr;
    return 0;
}
