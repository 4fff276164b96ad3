// The bare edit engine as a program of its own, the floor the benchmark's X mode measures the
// editor against: a plain QsciScintilla window that reads a file and fills the engine the tuned
// way (a document sized for the text, modification events and undo off while filling), as a
// user would start it. It is built twice, against the engine the program links and against the
// system's QScintilla.
//
//   scribora_bare [--size WxH] [--ansi] [FILE]
//
// --ansi decodes the file from Windows-1251 (with iconv); any other file goes in as it is, as
// UTF-8. F2 turns word wrap on and off.

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <Qsci/qsciscintilla.h>

#include <cstdio>
#include <cstring>
#include <iconv.h>

namespace {

class TBareWindow : public QsciScintilla {
public:
    long Sci(unsigned Msg, unsigned long W = 0, long L = 0) { return SendScintilla(Msg, W, L); }

    TBareWindow() {
        setUtf8(true);
        for (int m = 0; m < 5; ++m)
            Sci(SCI_SETMARGINWIDTHN, m, 0);
        Sci(SCI_SETEOLMODE, SC_EOL_CRLF);
    }

    void Fill(const QByteArray& Utf8) {
        const long doc = Sci(SCI_CREATEDOCUMENT, Utf8.size() + 1, long(SC_DOCUMENTOPTION_DEFAULT));
        Sci(SCI_SETDOCPOINTER, 0, doc);
        Sci(SCI_RELEASEDOCUMENT, 0, doc);
        Sci(SCI_SETUNDOCOLLECTION, 0);
        const long mask = Sci(SCI_GETMODEVENTMASK);
        Sci(SCI_SETMODEVENTMASK, 0);
        SendScintilla(SCI_APPENDTEXT, Utf8.size(), Utf8.constData());
        Sci(SCI_SETMODEVENTMASK, mask);
        Sci(SCI_SETUNDOCOLLECTION, 1);
        Sci(SCI_EMPTYUNDOBUFFER);
    }

protected:
    void keyPressEvent(QKeyEvent* Event) override {
        if (Event->key() == Qt::Key_F2) {
            setWrapMode(wrapMode() == WrapNone ? WrapWord : WrapNone);
            return;
        }
        QsciScintilla::keyPressEvent(Event);
    }
};

QByteArray FromWindows1251(const QByteArray& Bytes) {
    iconv_t cd = iconv_open("UTF-8", "WINDOWS-1251");
    if (cd == iconv_t(-1)) return Bytes;
    QByteArray out(Bytes.size() * 3, Qt::Uninitialized);
    char* in = const_cast<char*>(Bytes.constData());
    char* to = out.data();
    size_t inLeft = size_t(Bytes.size()), outLeft = size_t(out.size());
    iconv(cd, &in, &inLeft, &to, &outLeft);
    iconv_close(cd);
    out.truncate(out.size() - qsizetype(outLeft));
    return out;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int w = 0, h = 0;
    bool ansi = false;
    const char* file = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--size") && i + 1 < argc)
            std::sscanf(argv[++i], "%dx%d", &w, &h);
        else if (!std::strcmp(argv[i], "--ansi"))
            ansi = true;
        else
            file = argv[i];
    }
    TBareWindow window;
    if (file) {
        QFile f(QString::fromLocal8Bit(file));
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", file);
            return 1;
        }
        const QByteArray bytes = f.readAll();
        window.Fill(ansi ? FromWindows1251(bytes) : bytes);
    }
    if (w > 0 && h > 0) window.resize(w, h);
    window.show();
    return app.exec();
}
