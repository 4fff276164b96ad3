// Opening a file from the command line, timed as the user sees it: from starting the program to
// its window shown, painted and idle, with the resident memory at that moment. Each measurement
// is a fresh process of the real program (this binary, in child mode, runs the program's own
// entry point), so nothing is warm but the file system's cache.
//
//   bench_open [--runs N] [--data DIR] [FILE...]
//   bench_open --generate latin|cyrillic MIB FILE
//
// Without files it measures the standard cases (the texts are generated into DIR once). The
// second form only writes a generated text of that many MiB, with CR LF breaks.

#include "app/Main.h"
#include "bench/TextGen.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>
#include <Qsci/qsciscintillabase.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr const char* ChildFlag = "--child";
bool InChild = false;

long StatusKib(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key)) return line.mid(key.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

// In the child: the window counts as ready once a memo has been painted and the event loop is
// about to wait for input with nothing left to do.
class TIdleProbe : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            auto* w = qobject_cast<QWidget*>(watched);
            if (w && qobject_cast<QsciScintillaBase*>(w->parentWidget())) FPainted = true;
        }
        return false;
    }
    void AboutToBlock() {
        if (!FPainted) return;
        std::printf("ready %ld %ld\n", StatusKib("VmRSS"), StatusKib("VmHWM"));
        std::fflush(stdout);
        ::_exit(0);
    }

private:
    bool FPainted = false;
};

void InstallProbe() {
    if (!InChild) return;
    auto* probe = new TIdleProbe;
    qApp->installEventFilter(probe);
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, probe,
                     [probe] { probe->AboutToBlock(); });
}
Q_COREAPP_STARTUP_FUNCTION(InstallProbe)

struct TSample {
    double Seconds = 0;
    long RssKib = 0;
    long PeakKib = 0;
};

// Starts this program in child mode on `file` (empty: no file) and waits for its report.
bool Measure(const char* self, const QString& file, const std::vector<std::string>& env, TSample& sample) {
    int out[2];
    if (::pipe(out) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // The program's own warnings would only mix with the table.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const QByteArray name = QFile::encodeName(file);
    std::vector<char*> args{const_cast<char*>(self), const_cast<char*>(ChildFlag)};
    if (!file.isEmpty()) args.push_back(const_cast<char*>(name.constData()));
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, self, &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        return false;
    }
    char line[128] = {};
    FILE* report = ::fdopen(out[0], "r");
    const bool got = report && std::fgets(line, sizeof line, report);
    const auto end = std::chrono::steady_clock::now();
    if (report) std::fclose(report);
    int status = 0;
    ::waitpid(pid, &status, 0);
    sample.Seconds = std::chrono::duration<double>(end - start).count();
    return got && std::sscanf(line, "ready %ld %ld", &sample.RssKib, &sample.PeakKib) == 2;
}

std::vector<std::string> ChildEnvironment(const QString& home) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string s = *e;
        if (s.rfind("HOME=", 0) == 0 || s.rfind("XDG_CONFIG_HOME=", 0) == 0 ||
            s.rfind("XDG_RUNTIME_DIR=", 0) == 0)
            continue;
        env.push_back(s);
    }
    // The program's settings go to a folder of the benchmark's, never to the user's.
    env.push_back("HOME=" + home.toStdString());
    env.push_back("XDG_CONFIG_HOME=" + (home + QStringLiteral("/config")).toStdString());
    env.push_back("XDG_RUNTIME_DIR=" + home.toStdString());
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        env.push_back("QT_QPA_PLATFORM=offscreen");
    return env;
}

struct TCase {
    QString Label;
    QString File;      // empty: start with no file
    double Target = 0; // seconds; 0 for none
    double RssFactor = 0;
};

void Report(const TCase& c, std::vector<TSample> samples) {
    std::sort(samples.begin(), samples.end(), [](auto& a, auto& b) { return a.Seconds < b.Seconds; });
    const TSample& median = samples[samples.size() / 2];
    const double mib = c.File.isEmpty() ? 0 : double(QFileInfo(c.File).size()) / (1 << 20);
    std::printf("%-34s %8.3f s  (best %.3f)", qPrintable(c.Label), median.Seconds, samples.front().Seconds);
    if (c.Target > 0)
        std::printf("  target %.2f s %s", c.Target, median.Seconds <= c.Target ? "ok" : "MISSED");
    std::printf("\n%-34s %8.1f MiB resident", "", median.RssKib / 1024.0);
    if (mib > 0) std::printf(" = %.2f x the file", median.RssKib / 1024.0 / mib);
    if (c.RssFactor > 0 && mib > 0)
        std::printf("  target %.1f x %s", c.RssFactor,
                    median.RssKib / 1024.0 <= c.RssFactor * mib ? "ok" : "MISSED");
    std::printf(", peak %.1f MiB\n", median.PeakKib / 1024.0);
}

int RunBenchmark(int argc, char** argv) {
    int runs = 5;
    QString data = QDir::tempPath() + QStringLiteral("/scribora-bench");
    std::vector<TCase> cases;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--runs") && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--data") && i + 1 < argc)
            data = QString::fromLocal8Bit(argv[++i]);
        else
            cases.push_back({QString::fromLocal8Bit(argv[i]), QString::fromLocal8Bit(argv[i])});
    }
    if (cases.empty()) {
        using namespace BenchText;
        QDir().mkpath(data);
        struct TStandard {
            const char* Label;
            const char* File;
            TTextSpec Spec;
            double Target, RssFactor;
        };
        const TStandard standard[] = {
            {"100 MiB Latin, CR LF",
             "latin-crlf-100m.txt",
             {100 << 20, TScript::Latin, TBreaks::CrLf},
             0.6,
             3},
            {"100 MiB Latin, LF", "latin-lf-100m.txt", {100 << 20, TScript::Latin, TBreaks::Lf}, 0, 0},
            {"10 MiB Windows-1251 Cyrillic", "cyrillic-crlf-10m.txt", {10 << 20, TScript::Cyrillic}, 0.2, 0},
        };
        cases.push_back({QStringLiteral("start-up, no file"), QString(), 0, 0});
        for (const TStandard& s : standard) {
            const QString path = data + u'/' + QLatin1String(s.File);
            if (!EnsureFile(path, s.Spec)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
                return 1;
            }
            cases.push_back({QLatin1String(s.Label), path, s.Target, s.RssFactor});
        }
    }

    QTemporaryDir home;
    const std::vector<std::string> env = ChildEnvironment(home.path());
    std::printf("%d runs each, median, on the %s platform\n", runs,
                qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "display's");
    for (const TCase& c : cases) {
        std::vector<TSample> samples;
        for (int r = 0; r < runs; ++r) {
            TSample s;
            if (!Measure(argv[0], c.File, env, s)) {
                std::fprintf(stderr, "%s: the program gave no report\n", qPrintable(c.Label));
                return 1;
            }
            samples.push_back(s);
        }
        Report(c, samples);
    }
    return 0;
}

} // namespace

int Generate(int argc, char** argv) {
    using namespace BenchText;
    if (argc != 5 || (std::strcmp(argv[2], "latin") && std::strcmp(argv[2], "cyrillic"))) {
        std::fprintf(stderr, "usage: %s --generate latin|cyrillic MIB FILE\n", argv[0]);
        return 2;
    }
    TTextSpec spec;
    spec.Bytes = qsizetype(std::atol(argv[3])) << 20;
    spec.Script = std::strcmp(argv[2], "latin") ? TScript::Cyrillic : TScript::Latin;
    return EnsureFile(QString::fromLocal8Bit(argv[4]), spec) ? 0 : 1;
}

int main(int argc, char** argv) {
    if (argc >= 2 && !std::strcmp(argv[1], "--generate")) return Generate(argc, argv);
    if (argc >= 2 && !std::strcmp(argv[1], ChildFlag)) {
        // The program as started from the shell: its name, then the file names.
        InChild = true;
        // A program that never gets idle (a question waiting for an answer) ends, and the report
        // says so instead of the benchmark waiting for ever.
        ::alarm(60);
        std::vector<char*> args{argv[0]};
        for (int i = 2; i < argc; ++i)
            args.push_back(argv[i]);
        args.push_back(nullptr);
        int count = int(args.size()) - 1;
        return RunScribora(count, args.data());
    }
    return RunBenchmark(argc, argv);
}
