// The bitmap-font label's costs, printed as one Markdown table (bench/run --labels): what one
// render of a long caption costs beside one blink or scroll tick (the handler and the repaint it
// asks for, which copies the finished image once), and how fast a scroll timer at Interval 0
// ticks while the main thread keeps answering. Figures are medians of several rounds, given as
// ratios to one render; nothing here is asserted.
//
//   scribora_label_bench [--seconds S]

#include "components/KelLabel.h"
#include "platform/Forms.h"
#include "platform/Register.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

class TBenchLabel : public TKelLabel {
public:
    using TKelLabel::DrawInternalBitmap;
    using TKelLabel::TKelLabel;
    std::atomic<int> Paints{0};

protected:
    void Paint() override {
        ++Paints;
        TKelLabel::Paint();
    }
};

// Counts the ticks it passes on to the label's own scroll handler.
class TTickCounter : public TObject {
public:
    TKelLabel* Label = nullptr;
    std::atomic<long> Ticks{0};
    void Tick(TObject* Sender) {
        ++Ticks;
        Label->ScrollTimerTimer(Sender);
    }
};

double Median(std::vector<double> Values) {
    std::sort(Values.begin(), Values.end());
    return Values.empty() ? 0 : Values[Values.size() / 2];
}

// Microseconds per call of Work, the median of several rounds of Count calls.
template <class F> double PerCall(int Count, F Work) {
    std::vector<double> rounds;
    for (int round = 0; round < 7; ++round) {
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < Count; ++i)
            Work();
        rounds.push_back(double(clock.nsecsElapsed()) / 1000.0 / Count);
    }
    return Median(rounds);
}

QImage Sheet(int Columns, int W, int H) {
    QImage image(Columns * W, H, QImage::Format_RGB32);
    image.fill(0xFF1C2133);
    for (int c = 0; c < Columns; ++c)
        for (int y = 2; y < H - 2; ++y)
            for (int x = 2; x < W - 2; x += 2)
                image.setPixel(c * W + x, y, 0xFFFFB000);
    return image;
}

} // namespace

int main(int argc, char** argv) {
    int seconds = 3;
    for (int i = 1; i + 1 < argc; ++i)
        if (QByteArray(argv[i]) == "--seconds") seconds = std::max(1, atoi(argv[i + 1]));
    QApplication app(argc, argv);
    RegisterPlatformClasses();
    TApplication application(nullptr);

    const QString map = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ ");
    QString caption;
    while (caption.size() < 400)
        caption += QStringLiteral("SCROLLING TEXT ON A THREAD OF ITS OWN ");
    caption.truncate(400);

    TForm form(nullptr);
    form.SetBounds(0, 0, 640, 120);
    form.SetColor(clGreen);
    auto* label = new TBenchLabel(&form);
    label->SetParent(&form);
    TBitmap sheet;
    sheet.SetImage(Sheet(int(map.size()), 12, 16));
    label->FontEqu()->SetList({map});
    label->SetFont(&sheet);
    label->SetCaption(caption);
    label->SetAutoSize(false);
    label->SetBounds(0, 0, 600, 16);
    form.Show();
    QCoreApplication::processEvents();

    struct TRow {
        QString Work;
        double Micros;
    };
    std::vector<TRow> rows;
    const double render = PerCall(200, [&] { label->DrawInternalBitmap(); });
    rows.push_back({QStringLiteral("render the caption into the label's image"), render});
    for (const bool transparent : {false, true}) {
        label->SetTransparent(transparent);
        const QString kind = transparent ? QStringLiteral("transparent") : QStringLiteral("opaque");
        rows.push_back(
            {QStringLiteral("a scroll tick and the repaint it asks for, %1").arg(kind), PerCall(2000, [&] {
                 label->ScrollTimerTimer(nullptr);
                 CheckSynchronize();
             })});
        rows.push_back(
            {QStringLiteral("a blink tick and the repaint it asks for, %1").arg(kind), PerCall(2000, [&] {
                 label->BlinkTimerTimer(nullptr);
                 CheckSynchronize();
             })});
    }
    label->SetTransparent(false);

    // Interval 0: the worker ticks back to back; the main thread serves the repaints, and a call
    // posted to it every 10 ms measures how long it keeps it waiting.
    TTickCounter counter;
    counter.Label = label;
    std::vector<double> waits;
    const int paintsBefore = label->Paints;
    QElapsedTimer run;
    {
        const auto timer = std::make_unique<TTimerThread>(); // a thread is made with new
        timer->SetSyncTick(false);
        timer->SetTickInterval(0);
        timer->SetOnTick(TNotifyEvent(&counter, &TTickCounter::Tick));
        // Past the first wait of 1000 ms begun at the timer's creation.
        QElapsedTimer warm;
        warm.start();
        while (counter.Ticks == 0 && warm.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        counter.Ticks = 0;
        run.start();
        QTimer probe;
        QElapsedTimer posted;
        QObject::connect(&probe, &QTimer::timeout, [&] {
            posted.start();
            QMetaObject::invokeMethod(
                &app, [&] { waits.push_back(double(posted.nsecsElapsed()) / 1e6); }, Qt::QueuedConnection);
        });
        probe.start(10);
        while (run.elapsed() < seconds * 1000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        probe.stop();
    }
    const double elapsed = double(run.elapsed()) / 1000.0;
    const double ticksPerSecond = double(counter.Ticks) / elapsed;
    const double paintsPerSecond = double(label->Paints - paintsBefore) / elapsed;

    std::printf(
        "Caption of %lld characters in one line (image %d × %d px) in a label 600 × 16 px, on the offscreen "
        "platform; medians of 7 rounds.\n\n",
        qlonglong(caption.size()), int(caption.size()) * 12, 16);
    std::printf("| work | per operation | ÷ one render |\n|---|--:|--:|\n");
    for (const TRow& row : rows)
        std::printf("| %s | %.1f µs | %.3f |\n", qPrintable(row.Work), row.Micros, row.Micros / render);
    std::sort(waits.begin(), waits.end());
    std::printf("\n| scrolling at Interval 0 for %.1f s | figure |\n|---|--:|\n", elapsed);
    std::printf("| ticks per second | %.0f |\n", ticksPerSecond);
    std::printf("| repaints per second carried out on the main thread | %.0f |\n", paintsPerSecond);
    std::printf("| ticks per repaint | %.0f |\n",
                paintsPerSecond > 0 ? ticksPerSecond / paintsPerSecond : 0.0);
    std::printf("| a call posted to the main thread meanwhile: median wait | %.2f ms |\n", Median(waits));
    std::printf("| … the longest wait of %zu | %.2f ms |\n", waits.size(),
                waits.empty() ? 0.0 : waits.back());
    delete label;
    return 0;
}
