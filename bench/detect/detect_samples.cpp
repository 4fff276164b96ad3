// The editor's code-page detector over a file of samples, for the detection benchmark
// (bench/detect/run): each sample is a 4-byte little-endian length and that many bytes; for each
// one line goes out: the answer's key, the best-scored reading's key, the margin, the letters
// and the cost per character beyond ASCII (TextFormat::Detect's answer for the whole bytes with --format).
#include "platform/CyrillicDetector.h"
#include "platform/TextFormat.h"

#include <QByteArray>
#include <QFile>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    const bool format = argc == 3 && !std::strcmp(argv[1], "--format");
    if (argc != 2 && !format) {
        std::fprintf(stderr, "usage: %s [--format] SAMPLES\n", argv[0]);
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[argc - 1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[argc - 1]);
        return 1;
    }
    const QByteArray all = file.readAll();
    qsizetype at = 0;
    while (at + 4 <= all.size()) {
        const auto* p = reinterpret_cast<const unsigned char*>(all.constData() + at);
        const qsizetype size =
            qsizetype(p[0]) | qsizetype(p[1]) << 8 | qsizetype(p[2]) << 16 | qsizetype(p[3]) << 24;
        const QByteArrayView sample = QByteArrayView(all).sliced(at + 4, size);
        at += 4 + size;
        if (format) {
            std::printf("%s\n", TextFormat::EncodingKey(TextFormat::Detect(sample).Format.Encoding));
            continue;
        }
        const CyrillicDetector::TJudgement j = CyrillicDetector::Judge(sample);
        std::printf("%s %s %.2f %d %.3f\n", TextFormat::EncodingKey(j.Encoding),
                    TextFormat::EncodingKey(j.Best), j.Margin, j.Letters, j.Cost);
    }
    return 0;
}
