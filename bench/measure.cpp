/*
 * Times work inside one benchmark child and prints the single line its parent parses. An
 * application-wide event filter counts deliveries and text-view paints; settling pumps the event
 * loop until a round adds nothing to that count, which marks the end of a measured operation. The
 * filter is shared state, so it must be installed before anything settles. Times and memory gather
 * in an outcome, and reporting it ends the process.
 */
#include "bench/measure.h"
#include "platform/TextFormat.h"

#include "platform/Forms.h"

#include <QAbstractEventDispatcher>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTest>
#include <QWindow>
#include <Qsci/qsciscintillabase.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace Bench {

namespace {

// Returns the field's number from the proc status file, or -1 when the file or the field is
// missing.
long StatusKib(const char* Field) {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    long value = -1;
    const size_t n = std::strlen(Field);
    while (std::fgets(line, sizeof line, f))
        if (!std::strncmp(line, Field, n) && line[n] == ':') {
            // atol skips the padding after the colon and stops at the unit.
            value = std::atol(line + n + 1);
            break;
        }
    std::fclose(f);
    return value;
}

// Paint events reach a scroll area's viewport, not the area itself, so the parent is tested;
// comparing with viewport() leaves out scroll bars and other children.
bool IsTextView(QObject* Object) {
    auto* w = qobject_cast<QWidget*>(Object);
    auto* area = w ? qobject_cast<QAbstractScrollArea*>(w->parentWidget()) : nullptr;
    return area && area->viewport() == w &&
           (qobject_cast<QsciScintillaBase*>(area) || qobject_cast<QPlainTextEdit*>(area));
}

// Sees every event the application delivers, so that "idle" can be told: a round of event
// processing that delivered nothing.
class TEventWatch : public QObject {
public:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        ++Delivered;
        if (Event->type() == QEvent::Paint && IsTextView(Watched)) {
            ++Paints;
            // Kept for the report's w and h; ResetPaints leaves it alone.
            View = static_cast<QWidget*>(Watched)->size();
        }
        return false;
    }
    long long Delivered = 0;
    int Paints = 0;
    QSize View;
};

TEventWatch* Watch = nullptr;

} // namespace

void InstallWatch() {
    if (Watch) return;
    Watch = new TEventWatch;
    qApp->installEventFilter(Watch);
}

void Settle() {
    const auto deadline = Clock::now() + std::chrono::minutes(5);
    while (Clock::now() < deadline) {
        if (Application) Application->DoActionIdle();
        // Read after the idle update, so only what this round delivers counts as activity.
        const long long before = Watch->Delivered;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // If the loop never goes quiet, the deadline ends the wait without an error.
        if (Watch->Delivered == before) return;
    }
}

int Paints() { return Watch ? Watch->Paints : 0; }

void ResetPaints() {
    if (Watch) Watch->Paints = 0;
}

void OnAboutToBlock(void (*Handler)()) {
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, Watch,
                     Handler);
}

void TakeMemory(TOutcome& Outcome) {
    Outcome.Rss = StatusKib("VmRSS");
    Outcome.Hwm = StatusKib("VmHWM");
}

[[noreturn]] void Report(const TOutcome& Outcome) {
    QString check = Outcome.Check;
    // The parent splits the line at spaces, so the check text must be one word.
    check.replace(QLatin1Char(' '), QLatin1Char('_'));
    std::printf("report cmd=%.3f total=%.3f typing=%.3f rss=%ld hwm=%ld painted=%d w=%d h=%d check=%s\n",
                Outcome.Cmd, Outcome.Total, Outcome.Typing, Outcome.Rss, Outcome.Hwm,
                Watch ? Watch->Paints : 0, Watch ? Watch->View.width() : 0, Watch ? Watch->View.height() : 0,
                qPrintable(check));
    // _exit skips stdio's own flush and all destructors; without this a piped report would be
    // lost.
    std::fflush(stdout);
    ::_exit(0);
}

QByteArray ReadFile(const QString& Path) {
    QFile f(Path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

qsizetype MemoLength(const QByteArray& File) {
    // A UTF-8 document counts characters, a Windows-1251 one bytes; a lone LF becomes CR LF.
    const TextFormat::TDetection d = TextFormat::Detect(File);
    qsizetype n = d.Format.Encoding == teUtf8 ? d.Characters : File.size();
    // Scanning bytes works for UTF-8 too, as no multi-byte character contains an LF byte.
    // "a\nb\r\n" has 5 bytes and one lone LF, giving 6.
    for (qsizetype i = 0; i < File.size(); ++i)
        if (File[i] == '\n' && (i == 0 || File[i - 1] != '\r')) ++n;
    return n;
}

double Median(std::vector<double> Values) {
    if (Values.empty()) return -1;
    std::sort(Values.begin(), Values.end());
    // With an even count this is the upper middle: of 20 values, the eleventh smallest.
    return Values[Values.size() / 2];
}

QString Duration(double Ms) {
    if (Ms >= 1000) return QStringLiteral("%1 s").arg(Ms / 1000, 0, 'f', 2);
    if (Ms >= 100) return QStringLiteral("%1 ms").arg(Ms, 0, 'f', 0);
    if (Ms >= 10) return QStringLiteral("%1 ms").arg(Ms, 0, 'f', 1);
    return QStringLiteral("%1 ms").arg(Ms, 0, 'f', 2);
}

// The window must already have its native handle, which showing it creates.
void PressKey(QWidget* Window) { QTest::keyClick(Window->windowHandle(), Qt::Key_A); }

void TimeKeystrokes(QWidget* Window, int Keys, TOutcome& Outcome) {
    std::vector<double> later;
    for (int k = 0; k < Keys; ++k) {
        const auto t0 = Clock::now();
        PressKey(Window);
        const double cmd = MsSince(t0);
        Settle();
        const double total = MsSince(t0);
        if (k == 0) {
            Outcome.Cmd = cmd;
            Outcome.Total = total;
        } else {
            later.push_back(total);
        }
    }
    // With a single key there are no later ones, and Typing becomes -1.
    Outcome.Typing = Median(later);
    TakeMemory(Outcome);
}

} // namespace Bench
