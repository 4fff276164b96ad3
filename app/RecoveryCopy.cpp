#include "app/RecoveryCopy.h"
#include "platform/FileNames.h"

#include <QList>

namespace {

const QByteArray Magic = "Scribora recovery copy 1\n";

} // namespace

QByteArray RecoveryCopyHead(const TRecoveryCopy& Copy, qsizetype TextLength) {
    // The name's bytes are percent-encoded so that any path, line breaks and bytes that are not
    // UTF-8 included, fits on its line and comes back as the same bytes.
    return Magic + "name " + EncodeFileName(Copy.FileName).toPercentEncoding() + '\n' + "backed " +
           (Copy.FileBacked ? "1" : "0") + '\n' + "order " + QByteArray::number(Copy.Order) + '\n' +
           "stamp " + Copy.DiskStamp.ToText() + '\n' + "format " +
           TextFormat::EncodingKey(Copy.Format.Encoding) + (Copy.Format.LineBreak == lbLf ? " lf" : " crlf") +
           (Copy.Format.ByteOrderMark ? " bom" : "") + '\n' + "length " + QByteArray::number(TextLength) +
           "\n\n";
}

std::optional<TRecoveryCopy> ParseRecoveryCopy(QByteArrayView Bytes) {
    if (!Bytes.startsWith(Magic)) return std::nullopt;
    const qsizetype end = Bytes.indexOf("\n\n", Magic.size() - 1);
    if (end < 0) return std::nullopt;
    TRecoveryCopy copy;
    qsizetype length = -1;
    bool named = false;
    for (const QByteArray& line : Bytes.sliced(Magic.size(), end - Magic.size()).toByteArray().split('\n')) {
        const qsizetype blank = line.indexOf(' ');
        const QByteArray key = blank < 0 ? line : line.left(blank);
        const QByteArray value = blank < 0 ? QByteArray() : line.mid(blank + 1);
        if (key == "name") {
            copy.FileName = DecodeFileName(QByteArray::fromPercentEncoding(value));
            named = !copy.FileName.isEmpty();
        } else if (key == "backed") {
            copy.FileBacked = value == "1";
        } else if (key == "order") {
            copy.Order = value.toInt();
        } else if (key == "stamp") {
            copy.DiskStamp = TFileStamp::FromText(value);
        } else if (key == "format") {
            // A copy written before there were formats has none: the 8-bit CR LF form.
            const QList<QByteArray> words = value.split(' ');
            copy.Format.Encoding = teAnsi;
            for (const QByteArray& word : words)
                if (const std::optional<TTextEncoding> encoding = TextFormat::EncodingFromKey(word))
                    copy.Format.Encoding = *encoding;
            copy.Format.LineBreak = words.contains("lf") ? lbLf : lbCrLf;
            copy.Format.ByteOrderMark = words.contains("bom");
        } else if (key == "length") {
            bool ok = false;
            length = value.toLongLong(&ok);
            if (!ok) return std::nullopt;
        }
    }
    const qsizetype start = end + 2;
    // A copy cut short (a full disk) is no copy: its text would come back incomplete.
    if (!named || length < 0 || Bytes.size() - start != length) return std::nullopt;
    copy.Text = Bytes.sliced(start);
    return copy;
}
