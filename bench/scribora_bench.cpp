// The performance table: every figure the design sets a target for, measured through the
// program's own classes on the offscreen platform, each beside the same work done by a bare
// QPlainTextEdit and a bare, tuned QScintilla widget, and printed as one Markdown table.
//
//   scribora_bench [--quick] [--runs N] [--only TEXT] [--no-baselines] [--timeout S] [--data DIR]
//   scribora_bench --x [--quick] [--runs N] [--only TEXT]   the X mode (bench/xmode.h)
//   scribora_bench [--runs N] --open FILE          times the program opening FILE, nothing else
//   scribora_bench --generate KIND MIB FILE        writes one of the texts (crlf, cyrillic, lf,
//                                                  longline, utf8, utf8lf) at any size
//
// --quick measures at 10 MiB what is otherwise measured at 100 MiB. --only keeps the rows whose
// work or text contains TEXT. A child still busy after S seconds (60 by default) is ended and its
// figure shown as "> S s"; work on a text that a widget takes over 20 s to open is not measured
// on that widget.
//
// Fresh state: every single measurement is a child process of its own (this program started
// again with --child or --process), so no allocation, cache of the edit engine, font or glyph
// cache of one measurement warms the next, and each peak resident memory belongs to one piece of
// work. Only the operating system's file cache is warm: the texts are read from memory, the
// same for all three widgets. Each figure is the median of up to N runs (5 by default): N while
// the first run took under 2 s, 3 under 10 s, else 1.

#include "bench/generators.h"
#include "bench/measure.h"
#include "bench/workloads.h"
#include "bench/xmode.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtGlobal>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

#ifndef SCRIBORA_BENCH_DATA
#define SCRIBORA_BENCH_DATA "bench/data"
#endif

namespace {

using namespace Bench;
using BenchGen::MiB;
using BenchGen::TKind;
using Clock = std::chrono::steady_clock;

struct TSettings {
    bool Quick = false;
    int Runs = 5;
    QString Only;
    bool Baselines = true;
    int TimeoutSeconds = 60;
    QString Data = QStringLiteral(SCRIBORA_BENCH_DATA);
    QString Home;
    QString Log;
    std::string Self;
    std::vector<std::string> Environment;
    QSize View; // the main window's memo, which the bare widgets are sized to
};

TSettings Settings;

// One run of one child: what its report line said, or why there is none.
struct TSample {
    bool Ok = false;
    QString Error;
    double Wall = 0; // from the start of the process to its report
    double Cmd = 0, Total = 0, Typing = -1;
    long Rss = 0, Hwm = 0;
    int W = 0, H = 0;
};

std::optional<QString> Field(const QString& Line, const QString& Key) {
    for (const QString& part : Line.split(QLatin1Char(' ')))
        if (part.startsWith(Key + QLatin1Char('='))) return part.mid(Key.size() + 1);
    return std::nullopt;
}

TSample Spawn(const std::vector<std::string>& Args) {
    TSample s;
    int out[2];
    if (::pipe(out) != 0) return {false, QStringLiteral("no pipe")};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // Qt's and the program's warnings go to a log, not into the table.
    const QByteArray log = QFile::encodeName(Settings.Log);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.constData(), O_WRONLY | O_APPEND | O_CREAT,
                                     0644);
    std::vector<char*> argv{const_cast<char*>(Settings.Self.c_str())};
    for (const std::string& a : Args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : Settings.Environment)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    const auto start = Clock::now();
    pid_t pid = 0;
    const int spawned =
        ::posix_spawn(&pid, Settings.Self.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        return {false, QStringLiteral("cannot start")};
    }
    const auto deadline = start + std::chrono::seconds(Settings.TimeoutSeconds);
    std::string text;
    bool line = false, timedOut = false;
    while (!line) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            timedOut = true;
            break;
        }
        pollfd p{out[0], POLLIN, 0};
        const int r = ::poll(&p, 1, int(left));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) continue;
        char buffer[512];
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        text.append(buffer, size_t(n));
        line = text.find('\n') != std::string::npos;
    }
    s.Wall = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (timedOut) ::kill(pid, SIGKILL);
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (timedOut) {
        s.Error = QStringLiteral("> %1 s").arg(Settings.TimeoutSeconds);
        return s;
    }
    const QString report = QString::fromStdString(text).section(QLatin1Char('\n'), 0, 0);
    if (!report.startsWith(QLatin1String("report "))) {
        s.Error = WIFSIGNALED(status) ? QStringLiteral("crashed (signal %1)").arg(WTERMSIG(status))
                                      : QStringLiteral("failed");
        return s;
    }
    const QString check = Field(report, QStringLiteral("check")).value_or(QStringLiteral("?"));
    if (check != QLatin1String("ok")) {
        s.Error = QStringLiteral("check: ") + check;
        return s;
    }
    s.Ok = true;
    s.Cmd = Field(report, QStringLiteral("cmd")).value_or(QStringLiteral("0")).toDouble();
    s.Total = Field(report, QStringLiteral("total")).value_or(QStringLiteral("0")).toDouble();
    s.Typing = Field(report, QStringLiteral("typing")).value_or(QStringLiteral("-1")).toDouble();
    s.Rss = Field(report, QStringLiteral("rss")).value_or(QStringLiteral("0")).toLong();
    s.Hwm = Field(report, QStringLiteral("hwm")).value_or(QStringLiteral("0")).toLong();
    s.W = Field(report, QStringLiteral("w")).value_or(QStringLiteral("0")).toInt();
    s.H = Field(report, QStringLiteral("h")).value_or(QStringLiteral("0")).toInt();
    if (Field(report, QStringLiteral("painted")).value_or(QStringLiteral("0")) == QLatin1String("0")) {
        s.Ok = false;
        s.Error = QStringLiteral("never painted");
    }
    return s;
}

// ---------------------------------------------------------------------------------------------
struct TCase {
    bool WholeProcess = false;
    TWork Work = TWork::Startup;
    QString File; // empty: no text
    qsizetype Bytes = 0;
    int Tag = 0;
    bool Plain = true, Sci = true; // which baselines are measured
};

TCase Case(bool WholeProcess, TWork Work, const QString& File = {}, qsizetype Bytes = 0, int Tag = 0) {
    TCase c;
    c.WholeProcess = WholeProcess;
    c.Work = Work;
    c.File = File;
    // Memory is told against the file's own size (a UTF-8 text is larger than its label's).
    c.Bytes = File.isEmpty() ? Bytes : std::max<qsizetype>(Bytes, QFileInfo(File).size());
    c.Tag = Tag;
    return c;
}

// The medians of one widget's runs of one case.
struct TFigures {
    bool Measured = false;
    bool Ok = false;
    QString Error;
    int Runs = 0;
    double Time = 0, Cmd = 0, Typing = -1;
    long Rss = 0, Hwm = 0;
};

double MedianOf(std::vector<TSample>& Samples, double TSample::*Member) {
    std::vector<double> v;
    for (const TSample& s : Samples)
        v.push_back(s.*Member);
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::vector<std::string> ChildArgs(const TCase& C, TWidget Widget) {
    const std::string file = C.File.isEmpty() ? std::string("-") : C.File.toStdString();
    const std::string size =
        std::to_string(Settings.View.width()) + "x" + std::to_string(Settings.View.height());
    if (C.WholeProcess) return {"--process", WidgetName(Widget), file, size};
    return {"--child", WidgetName(Widget), WorkName(C.Work), file, std::to_string(C.Tag), size};
}

TFigures Measure(const TCase& C, TWidget Widget) {
    TFigures f;
    f.Measured = true;
    std::vector<TSample> samples;
    int runs = 1;
    for (int r = 0; r < runs; ++r) {
        TSample s = Spawn(ChildArgs(C, Widget));
        if (!s.Ok) {
            f.Error = s.Error;
            return f;
        }
        if (C.WholeProcess) s.Total = s.Wall;
        if (r == 0) runs = s.Total < 2000 ? Settings.Runs : s.Total < 10000 ? std::min(3, Settings.Runs) : 1;
        samples.push_back(s);
    }
    f.Ok = true;
    f.Runs = int(samples.size());
    f.Time = MedianOf(samples, &TSample::Total);
    f.Cmd = MedianOf(samples, &TSample::Cmd);
    f.Typing = MedianOf(samples, &TSample::Typing);
    std::vector<double> rss, hwm;
    for (const TSample& s : samples) {
        rss.push_back(double(s.Rss));
        hwm.push_back(double(s.Hwm));
    }
    std::sort(rss.begin(), rss.end());
    std::sort(hwm.begin(), hwm.end());
    f.Rss = long(rss[rss.size() / 2]);
    f.Hwm = long(hwm[hwm.size() / 2]);
    return f;
}

// ---------------------------------------------------------------------------------------------
enum class TMetric { Time, Typing, Resident };

struct TRow {
    QString Work;
    QString Text;
    int Case = 0; // index into the case list
    TMetric Metric = TMetric::Time;
    double Target = 0; // ms, or times the file for Resident; 0: none
    QString TargetText;
};

struct TPlan {
    std::vector<TCase> Cases;
    std::vector<TRow> Rows;

    int AddCase(const TCase& C) {
        Cases.push_back(C);
        return int(Cases.size()) - 1;
    }
    void AddRow(const QString& Work, const QString& Text, int Case, TMetric Metric = TMetric::Time,
                double Target = 0, const QString& TargetText = {}) {
        if (!Settings.Only.isEmpty() && !Work.contains(Settings.Only, Qt::CaseInsensitive) &&
            !Text.contains(Settings.Only, Qt::CaseInsensitive))
            return;
        Rows.push_back({Work, Text, Case, Metric, Target, TargetText});
    }
};

QString TextLabel(TKind Kind, qsizetype Bytes) {
    QString kind;
    switch (Kind) {
    case TKind::CrLfWords: kind = QStringLiteral("CR LF words"); break;
    case TKind::CyrillicWords: kind = QStringLiteral("Windows-1251 Cyrillic"); break;
    case TKind::LfLines: kind = QStringLiteral("LF-only lines"); break;
    case TKind::LongLine: kind = QStringLiteral("one long line"); break;
    case TKind::Utf8Cyrillic: kind = QStringLiteral("Windows-1251 Cyrillic, in UTF-8"); break;
    case TKind::Utf8CyrillicLf: kind = QStringLiteral("Windows-1251 Cyrillic, in UTF-8 with LF"); break;
    case TKind::WrapLines: kind = QStringLiteral("lines to wrap"); break;
    }
    return QStringLiteral("%1 MiB %2").arg(Bytes / MiB).arg(kind);
}

QString File(TKind Kind, qsizetype Bytes) {
    const QString path = BenchGen::EnsureFile(Settings.Data, Kind, Bytes);
    if (path.isEmpty()) {
        std::fprintf(stderr, "cannot write the texts into %s\n", qPrintable(Settings.Data));
        std::exit(1);
    }
    return path;
}

const char* ConversionName(int Tag) {
    static const char* const names[] = {"Windows to DOS",   "DOS to Windows",  "Uppercase",   "Lowercase",
                                        "Capitalize",       "Sentence case",   "Invert case", "ROT-13",
                                        "QWERTY to JCUKEN", "JCUKEN to QWERTY"};
    return names[Tag - 1];
}

TPlan MakePlan() {
    TPlan plan;
    const qsizetype big = (Settings.Quick ? 10 : 100) * MiB;
    std::vector<qsizetype> sizes{1 * MiB, 10 * MiB};
    if (!Settings.Quick) sizes.push_back(100 * MiB);
    const TKind kinds[] = {TKind::CrLfWords,      TKind::CyrillicWords, TKind::Utf8Cyrillic,
                           TKind::Utf8CyrillicLf, TKind::LfLines,       TKind::LongLine};
    const QString none = QStringLiteral("no file");
    // The target is for 100 MiB; at 10 MiB the program's own memory outweighs the text's.
    const double residentTarget = Settings.Quick ? 0 : 3;

    int c = plan.AddCase(Case(true, TWork::Startup));
    plan.AddRow(QStringLiteral("start-up to a shown, idle window (whole process)"), none, c, TMetric::Time,
                80, QStringLiteral("≤ 80 ms"));
    c = plan.AddCase(Case(false, TWork::Startup));
    plan.AddRow(QStringLiteral("start-up: create and show the window (in the process)"), none, c);

    {
        const qsizetype bytes = big;
        c = plan.AddCase(Case(true, TWork::Open, File(TKind::CrLfWords, bytes), bytes));
        const QString text = TextLabel(TKind::CrLfWords, bytes);
        plan.AddRow(QStringLiteral("open from the command line to an idle window"), text, c, TMetric::Time,
                    Settings.Quick ? 0 : 600, QStringLiteral("≤ 0.6 s"));
        plan.AddRow(QStringLiteral("resident memory with it open"), text, c, TMetric::Resident,
                    residentTarget, QStringLiteral("≤ 3 × the file"));
        for (TKind kind : {TKind::CyrillicWords, TKind::Utf8Cyrillic, TKind::Utf8CyrillicLf}) {
            c = plan.AddCase(Case(true, TWork::Open, File(kind, 10 * MiB), 10 * MiB));
            plan.AddRow(QStringLiteral("open from the command line to an idle window"),
                        TextLabel(kind, 10 * MiB), c, TMetric::Time, 200, QStringLiteral("≤ 0.2 s"));
        }
    }
    // The edit engine lays out a whole line to show any of it: one line of 10 MiB takes seconds
    // to open, one of 100 MiB longer than any run may wait.
    for (TKind kind : kinds)
        for (qsizetype bytes : sizes) {
            if (kind == TKind::LongLine && bytes > 10 * MiB) continue;
            c = plan.AddCase(Case(false, TWork::Open, File(kind, bytes), bytes));
            plan.AddRow(QStringLiteral("OpenFile into the shown window, to idle"), TextLabel(kind, bytes), c);
            if (bytes == big && kind != TKind::LongLine)
                plan.AddRow(QStringLiteral("resident memory with it open"), TextLabel(kind, bytes), c,
                            TMetric::Resident, residentTarget, QStringLiteral("≤ 3 × the file"));
        }
    // The edit engine lays out a whole line to show any of it, so the long line is worked on at
    // 1 MiB: at 10 MiB opening it alone takes seconds.
    const auto workSize = [&](TKind kind) { return kind == TKind::LongLine ? 1 * MiB : big; };
    for (TKind kind : {TKind::CrLfWords, TKind::CyrillicWords, TKind::Utf8Cyrillic, TKind::LongLine}) {
        const qsizetype bytes = workSize(kind);
        c = plan.AddCase(Case(false, TWork::Find, File(kind, bytes), bytes));
        plan.AddRow(QStringLiteral("Find Next from the start to the end"), TextLabel(kind, bytes), c,
                    TMetric::Time, 50, QStringLiteral("≤ 50 ms"));
    }
    for (qsizetype bytes : sizes) {
        c = plan.AddCase(Case(false, TWork::Replace, File(TKind::CrLfWords, bytes), bytes));
        const qsizetype marks = BenchGen::MarkCount(bytes);
        plan.AddRow(QStringLiteral("Replace All, %L1 replacements").arg(marks),
                    TextLabel(TKind::CrLfWords, bytes), c, TMetric::Time, bytes == 100 * MiB ? 1000 : 0,
                    bytes == 100 * MiB ? QStringLiteral("≤ 1 s") : QString());
    }
    for (TKind kind : {TKind::CyrillicWords, TKind::Utf8Cyrillic}) {
        c = plan.AddCase(Case(false, TWork::Replace, File(kind, big), big));
        plan.AddRow(QStringLiteral("Replace All, %L1 replacements").arg(BenchGen::MarkCount(big)),
                    TextLabel(kind, big), c, TMetric::Time, big == 100 * MiB ? 1000 : 0,
                    big == 100 * MiB ? QStringLiteral("≤ 1 s") : QString());
    }
    for (TKind kind : {TKind::CrLfWords, TKind::CyrillicWords, TKind::Utf8Cyrillic})
        for (int tag = 1; tag <= 10; ++tag) {
            // A whole-text rewrite costs a QPlainTextEdit the same whatever the mapping; one
            // conversion stands for all ten there.
            TCase convert = Case(false, TWork::Convert, File(kind, big), big, tag);
            convert.Plain = tag == 3;
            c = plan.AddCase(convert);
            plan.AddRow(QStringLiteral("convert the whole text: %1").arg(QLatin1String(ConversionName(tag))),
                        TextLabel(kind, big), c, TMetric::Time, 1000, QStringLiteral("≤ 1 s"));
        }
    for (TKind kind : kinds) {
        const qsizetype bytes = workSize(kind);
        c = plan.AddCase(Case(false, TWork::Key, File(kind, bytes), bytes));
        plan.AddRow(QStringLiteral("a keystroke at the end, with the idle update"), TextLabel(kind, bytes), c,
                    TMetric::Time, 16, QStringLiteral("≤ 16 ms"));
        plan.AddRow(QStringLiteral("typing on: median of 20 more keystrokes"), TextLabel(kind, bytes), c,
                    TMetric::Typing, 16, QStringLiteral("≤ 16 ms"));
    }
    {
        // The same keystrokes with the status bar hidden: what its figures cost a keystroke.
        TCase hidden = Case(false, TWork::Key, File(TKind::CrLfWords, big), big, 1);
        hidden.Plain = hidden.Sci = false;
        c = plan.AddCase(hidden);
        plan.AddRow(QStringLiteral("a keystroke at the end, with the idle update, no status bar"),
                    TextLabel(TKind::CrLfWords, big), c, TMetric::Time, 16, QStringLiteral("≤ 16 ms"));
        plan.AddRow(QStringLiteral("typing on, no status bar: median of 20 more keystrokes"),
                    TextLabel(TKind::CrLfWords, big), c, TMetric::Typing, 16, QStringLiteral("≤ 16 ms"));
    }
    // The recovery copy: taken on the main thread a stretch at a time, written by a worker.
    for (TKind kind : {TKind::CrLfWords, TKind::CyrillicWords}) {
        TCase copy = Case(false, TWork::Stretch, File(kind, big), big);
        copy.Plain = copy.Sci = false;
        c = plan.AddCase(copy);
        plan.AddRow(QStringLiteral("the longest event-loop round while a recovery copy is taken"),
                    TextLabel(kind, big), c, TMetric::Time, 16, QStringLiteral("≤ 16 ms"));
        TCase keys = Case(false, TWork::KeyCopy, File(kind, big), big);
        keys.Plain = keys.Sci = false;
        c = plan.AddCase(keys);
        plan.AddRow(QStringLiteral("a keystroke while a recovery copy is written, with the idle update"),
                    TextLabel(kind, big), c, TMetric::Time, 16, QStringLiteral("≤ 16 ms"));
        plan.AddRow(QStringLiteral("typing on while it is written: median of 20 more keystrokes"),
                    TextLabel(kind, big), c, TMetric::Typing, 16, QStringLiteral("≤ 16 ms"));
    }
    return plan;
}

// ---------------------------------------------------------------------------------------------
double Value(const TFigures& F, TMetric Metric) {
    switch (Metric) {
    case TMetric::Time: return F.Time;
    case TMetric::Typing: return F.Typing;
    case TMetric::Resident: return double(F.Rss) / 1024; // MiB
    }
    return 0;
}

QString Shown(const TFigures& F, TMetric Metric, qsizetype Bytes) {
    if (!F.Measured) return QStringLiteral("—");
    if (!F.Ok) return F.Error;
    const double v = Value(F, Metric);
    if (Metric == TMetric::Resident) {
        QString s = QStringLiteral("%1 MiB").arg(v, 0, 'f', 0);
        if (Bytes > 0) s += QStringLiteral(" (%1 ×)").arg(v * MiB / double(Bytes), 0, 'f', 2);
        return s;
    }
    return Duration(v);
}

QString Ratio(const TFigures& Ours, const TFigures& Base, TMetric Metric) {
    if (!Ours.Ok || !Base.Ok) return QStringLiteral("—");
    const double b = Value(Base, Metric);
    if (b <= 0) return QStringLiteral("—");
    return QStringLiteral("%1").arg(Value(Ours, Metric) / b, 0, 'f', 2);
}

QString Met(const TRow& Row, const TFigures& F, qsizetype Bytes) {
    if (Row.Target <= 0 || !F.Ok) return F.Ok ? QString() : QStringLiteral("**no**");
    double v = Value(F, Row.Metric);
    if (Row.Metric == TMetric::Resident) v = v * MiB / double(Bytes);
    return v <= Row.Target ? QStringLiteral("yes") : QStringLiteral("**no**");
}

QString CpuModel() {
    QFile f(QStringLiteral("/proc/cpuinfo"));
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("?");
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("model name"))
            return QString::fromUtf8(line.mid(line.indexOf(':') + 1).trimmed());
    return QStringLiteral("?");
}

void PrintTable(const TPlan& Plan, const std::map<std::pair<int, TWidget>, TFigures>& Figures) {
    std::printf("\n| work | text | Scribora | target | met | QPlainTextEdit | Scribora ÷ it | QScintilla | "
                "Scribora ÷ it | Scribora peak RSS |\n");
    std::printf("|---|---|--:|---|---|--:|--:|--:|--:|--:|\n");
    for (const TRow& row : Plan.Rows) {
        const TCase& c = Plan.Cases[size_t(row.Case)];
        auto get = [&](TWidget w) {
            auto it = Figures.find({row.Case, w});
            return it == Figures.end() ? TFigures{} : it->second;
        };
        const TFigures ours = get(TWidget::Scribora), plain = get(TWidget::Plain), sci = get(TWidget::Sci);
        std::printf("| %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n", qPrintable(row.Work),
                    qPrintable(row.Text), qPrintable(Shown(ours, row.Metric, c.Bytes)),
                    qPrintable(row.TargetText), qPrintable(Met(row, ours, c.Bytes)),
                    qPrintable(Shown(plain, row.Metric, c.Bytes)), qPrintable(Ratio(ours, plain, row.Metric)),
                    qPrintable(Shown(sci, row.Metric, c.Bytes)), qPrintable(Ratio(ours, sci, row.Metric)),
                    ours.Ok ? qPrintable(QStringLiteral("%1 MiB").arg(double(ours.Hwm) / 1024, 0, 'f', 0))
                            : "—");
    }
}

void PrintDetails(const TPlan& Plan, const std::map<std::pair<int, TWidget>, TFigures>& Figures) {
    // Where the time goes: the command alone, before the events and idle updates it leaves.
    std::fprintf(stderr, "\nthe work alone (before its events and the idle update), runs:\n");
    for (size_t i = 0; i < Plan.Cases.size(); ++i) {
        const TCase& c = Plan.Cases[i];
        if (c.WholeProcess) continue;
        for (TWidget w : {TWidget::Scribora, TWidget::Plain, TWidget::Sci}) {
            auto it = Figures.find({int(i), w});
            if (it == Figures.end() || !it->second.Ok) continue;
            std::fprintf(stderr, "  %-8s %-8s tag %-2d %-60s cmd %10s total %10s  runs %d\n",
                         WorkName(c.Work), WidgetName(w), c.Tag, qPrintable(QFileInfo(c.File).fileName()),
                         qPrintable(Duration(it->second.Cmd)), qPrintable(Duration(it->second.Time)),
                         it->second.Runs);
        }
    }
}

// The children's surroundings: a home of their own for settings, recovery copies and the log,
// never the user's.
void PrepareChildren(const QTemporaryDir& home) {
    Settings.Home = home.path();
    Settings.Log = home.path() + QStringLiteral("/children.log");
    for (char** e = environ; *e; ++e) {
        const std::string s = *e;
        // Nor the user's session bus: a child never hands its file to the user's window.
        if (s.rfind("HOME=", 0) == 0 || s.rfind("XDG_", 0) == 0 || s.rfind("QT_QPA_PLATFORM=", 0) == 0 ||
            s.rfind("DBUS_SESSION_BUS_ADDRESS=", 0) == 0)
            continue;
        Settings.Environment.push_back(s);
    }
    // The children's settings go to the benchmark's own folder, never to the user's.
    const std::string h = home.path().toStdString();
    QDir(home.path()).mkpath(QStringLiteral("run"));
    QFile::setPermissions(home.path() + QStringLiteral("/run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    for (const std::string& e :
         {"HOME=" + h, "XDG_CONFIG_HOME=" + h + "/config", "XDG_DATA_HOME=" + h + "/data",
          "XDG_CACHE_HOME=" + h + "/cache", "XDG_STATE_HOME=" + h + "/state", "XDG_RUNTIME_DIR=" + h + "/run",
          std::string("QT_QPA_PLATFORM=offscreen")})
        Settings.Environment.push_back(e);
}

// --open FILE: the program started with FILE on its command line, timed to an idle window.
int TimeOpening(const QString& File) {
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/scribora-bench-XXXXXX"));
    PrepareChildren(home);
    const qint64 bytes = QFileInfo(File).size();
    std::vector<TSample> samples;
    for (int r = 0; r < Settings.Runs; ++r) {
        TSample s = Spawn({"--process", "scribora", File.toStdString(), "0x0"});
        if (!s.Ok) {
            std::fprintf(stderr, "%s (see %s)\n", qPrintable(s.Error), qPrintable(Settings.Log));
            return 1;
        }
        std::printf("run %d: %s to an idle window, resident %.2f × the file, peak %.2f ×\n", r + 1,
                    qPrintable(Duration(s.Wall)), double(s.Rss) * 1024 / double(bytes),
                    double(s.Hwm) * 1024 / double(bytes));
        samples.push_back(s);
    }
    std::printf("median: %s\n", qPrintable(Duration(MedianOf(samples, &TSample::Wall))));
    return 0;
}

// --generate KIND MIB FILE: one of the benchmark's texts, of any size.
int GenerateText(const char* Kind, const char* Mib, const char* File) {
    for (TKind kind : {TKind::CrLfWords, TKind::CyrillicWords, TKind::LfLines, TKind::LongLine,
                       TKind::Utf8Cyrillic, TKind::Utf8CyrillicLf, TKind::WrapLines}) {
        if (std::strcmp(Kind, BenchGen::KindName(kind)) != 0) continue;
        QFile out(QString::fromLocal8Bit(File));
        const QByteArray text = BenchGen::Generate(kind, qsizetype(std::atoll(Mib)) * MiB);
        if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size()) {
            std::fprintf(stderr, "cannot write %s\n", File);
            return 1;
        }
        return 0;
    }
    std::fprintf(stderr, "the kinds: crlf, cyrillic, lf, longline, utf8, utf8lf, wrap\n");
    return 2;
}

int Drive() {
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/scribora-bench-XXXXXX"));
    PrepareChildren(home);

    std::fprintf(stderr, "generating the texts in %s (once)…\n", qPrintable(Settings.Data));
    const TPlan plan = MakePlan();

    // The main window's memo size, for the bare widgets to show as much text.
    {
        TSample s = Spawn({"--child", "scribora", "startup", "-", "0", "0x0"});
        if (!s.Ok) {
            std::fprintf(stderr, "the main window does not start: %s (see %s)\n", qPrintable(s.Error),
                         qPrintable(Settings.Log));
            return 1;
        }
        Settings.View = QSize(s.W, s.H);
    }

    std::map<std::pair<int, TWidget>, TFigures> figures;
    // Work on a text that a widget takes longer than this to open is not measured on it: every
    // run would first wait for the opening.
    constexpr double SlowOpenMs = 20000;
    std::map<QString, int> openCase;
    for (size_t i = 0; i < plan.Cases.size(); ++i)
        if (!plan.Cases[i].WholeProcess && plan.Cases[i].Work == TWork::Open)
            openCase[plan.Cases[i].File] = int(i);
    std::vector<bool> wanted(plan.Cases.size(), false);
    for (const TRow& row : plan.Rows)
        wanted[size_t(row.Case)] = true;
    for (size_t i = 0; i < plan.Cases.size(); ++i) {
        if (!wanted[i]) continue;
        const TCase& c = plan.Cases[i];
        std::vector<TWidget> widgets{TWidget::Scribora};
        if (Settings.Baselines && c.Sci) widgets.push_back(TWidget::Sci);
        if (Settings.Baselines && c.Plain) widgets.push_back(TWidget::Plain);
        for (TWidget w : widgets) {
            std::fprintf(stderr, "  %s %s %s tag %d: ", c.WholeProcess ? "process" : "in-process",
                         WorkName(c.Work), WidgetName(w), c.Tag);
            std::fprintf(stderr, "%s\n", qPrintable(QFileInfo(c.File).fileName()));
            TFigures f;
            const auto open = c.Work == TWork::Open ? openCase.end() : openCase.find(c.File);
            const auto opened = open == openCase.end() ? figures.end() : figures.find({open->second, w});
            if (opened != figures.end() && (!opened->second.Ok || opened->second.Time > SlowOpenMs)) {
                f.Measured = true;
                f.Error = QStringLiteral("opening: ") +
                          (opened->second.Ok ? Duration(opened->second.Time) : opened->second.Error);
            } else {
                f = Measure(c, w);
            }
            std::fprintf(stderr, "    %s\n", f.Ok ? qPrintable(Duration(f.Time)) : qPrintable(f.Error));
            figures[{int(i), w}] = f;
        }
    }
    PrintDetails(plan, figures);

    std::printf("Measured %s on %s (%d threads: `nproc` = %ld), %s, Qt %s, on the offscreen platform; "
                "text view %d × %d px.\n",
                qPrintable(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))),
                qPrintable(CpuModel()), int(::sysconf(_SC_NPROCESSORS_ONLN)), ::sysconf(_SC_NPROCESSORS_ONLN),
                qPrintable(QSysInfo::prettyProductName()), qVersion(), Settings.View.width(),
                Settings.View.height());
    std::printf(
        "Each figure is the median of up to %d runs, every run a fresh process; \"÷ it\" is Scribora's "
        "figure divided by the baseline's.\n",
        Settings.Runs);
    PrintTable(plan, figures);
    return 0;
}

// --x: the X mode (bench/xmode.cpp), its bare windows sized to the program's text view.
int DriveX() {
#ifndef SCRIBORA_BENCH_X
    std::fprintf(stderr, "built without the X mode (libxtst-dev and libxdamage-dev: scripts/deps)\n");
    return 1;
#else
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/scribora-bench-XXXXXX"));
    PrepareChildren(home);
    TSample s = Spawn({"--child", "scribora", "startup", "-", "0", "0x0"});
    if (!s.Ok) {
        std::fprintf(stderr, "the main window does not start: %s (see %s)\n", qPrintable(s.Error),
                     qPrintable(Settings.Log));
        return 1;
    }
    BenchX::TOptions o;
    o.Runs = Settings.Runs;
    o.Only = Settings.Only;
    o.Data = Settings.Data;
    o.Quick = Settings.Quick;
    o.TimeoutSeconds = Settings.TimeoutSeconds;
    o.ViewWidth = s.W;
    o.ViewHeight = s.H;
    o.Scribora = SCRIBORA_BENCH_PROGRAM;
    o.Bare = SCRIBORA_BENCH_BARE;
    o.BareSystem = SCRIBORA_BENCH_BARE_SYSTEM;
    return BenchX::Run(o);
#endif
}

bool ParseSize(const char* Text, QSize& Size) {
    int w = 0, h = 0;
    if (std::sscanf(Text, "%dx%d", &w, &h) != 2) return false;
    Size = QSize(w, h);
    return true;
}

std::optional<TWidget> ParseWidget(const char* Name) {
    for (TWidget w : {TWidget::Scribora, TWidget::Plain, TWidget::Sci})
        if (!std::strcmp(Name, WidgetName(w))) return w;
    return std::nullopt;
}

std::optional<TWork> ParseWork(const char* Name) {
    for (TWork w : {TWork::Startup, TWork::Open, TWork::Find, TWork::Replace, TWork::Convert, TWork::Key,
                    TWork::KeyCopy, TWork::Stretch})
        if (!std::strcmp(Name, WorkName(w))) return w;
    return std::nullopt;
}

// A child that runs away with memory ends alone instead of taking the machine with it.
void LimitMemory() {
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = rlim_t(16) << 30;
    ::setrlimit(RLIMIT_AS, &limit);
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && !std::strcmp(argv[1], "--child")) {
        // --child WIDGET WORK FILE TAG WxH
        TRequest r;
        const auto widget = argc == 7 ? ParseWidget(argv[2]) : std::nullopt;
        const auto work = argc == 7 ? ParseWork(argv[3]) : std::nullopt;
        if (!widget || !work || !ParseSize(argv[6], r.Size)) return 2;
        r.Widget = *widget;
        r.Work = *work;
        if (std::strcmp(argv[4], "-")) r.File = QString::fromLocal8Bit(argv[4]);
        r.Tag = std::atoi(argv[5]);
        LimitMemory();
        RunInProcess(argv[0], r);
    }
    if (argc >= 2 && !std::strcmp(argv[1], "--process")) {
        // --process WIDGET FILE WxH
        QSize size;
        const auto widget = argc == 5 ? ParseWidget(argv[2]) : std::nullopt;
        if (!widget || !ParseSize(argv[4], size)) return 2;
        LimitMemory();
        RunWholeProcess(argv[0], *widget,
                        std::strcmp(argv[3], "-") ? QString::fromLocal8Bit(argv[3]) : QString(), size);
    }
    if (argc == 5 && !std::strcmp(argv[1], "--generate")) return GenerateText(argv[2], argv[3], argv[4]);
    QString openOnly;
    bool x = false;
    for (int i = 1; i < argc; ++i) {
        const auto next = [&] { return i + 1 < argc ? argv[++i] : (std::exit(2), nullptr); };
        if (!std::strcmp(argv[i], "--quick"))
            Settings.Quick = true;
        else if (!std::strcmp(argv[i], "--runs"))
            Settings.Runs = std::max(1, std::atoi(next()));
        else if (!std::strcmp(argv[i], "--only"))
            Settings.Only = QString::fromLocal8Bit(next());
        else if (!std::strcmp(argv[i], "--no-baselines"))
            Settings.Baselines = false;
        else if (!std::strcmp(argv[i], "--timeout"))
            Settings.TimeoutSeconds = std::max(1, std::atoi(next()));
        else if (!std::strcmp(argv[i], "--data"))
            Settings.Data = QString::fromLocal8Bit(next());
        else if (!std::strcmp(argv[i], "--open"))
            openOnly = QString::fromLocal8Bit(next());
        else if (!std::strcmp(argv[i], "--x"))
            x = true;
        else {
            std::fprintf(stderr,
                         "usage: %s [--x] [--quick] [--runs N] [--only TEXT] [--no-baselines] [--timeout S] "
                         "[--data DIR]\n"
                         "       %s [--runs N] --open FILE\n"
                         "       %s --generate crlf|cyrillic|lf|longline|utf8|utf8lf MIB FILE\n",
                         argv[0], argv[0], argv[0]);
            return 2;
        }
    }
    // The program's own path, for starting the children: argv[0] need not hold a slash.
    char self[4096];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    Settings.Self = n > 0 ? std::string(self, size_t(n)) : std::string(argv[0]);
    if (x) return DriveX();
    return openOnly.isEmpty() ? Drive() : TimeOpening(openOnly);
}
