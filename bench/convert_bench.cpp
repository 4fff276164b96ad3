// A conversion of a large document, end to end: the Convert command reads the text from the
// memo, converts it and writes it back, then restores the selection. Run on a shown main window
// as the user has it, for a Latin text (the ASCII fast paths) and a Cyrillic one (every letter
// two bytes in the widget), once over the whole text and once over a selection of all of it.
//
//   bench_convert [--nowrap] [MiB [TAG...]]   (default 100 MiB, every tag, word wrap as set)
//
// Each row is one command; the breakdown splits the whole-text Uppercase into the memo's steps,
// and those into the code-page work and the edit engine's (the engine's messages are sent here
// only to tell where the time goes).

#include "app/Convert.h"
#include "app/Main.h"
#include "platform/CodePage.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "platform/qt/MemoHandle.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Lines of words with capitals, blanks and full stops, CR LF breaks; the same bytes every run.
QByteArray MakeText(qsizetype bytes, bool cyrillic) {
    QByteArray text(bytes, Qt::Uninitialized);
    unsigned long long state = 0x9E3779B97F4A7C15ull;
    auto next = [&state](unsigned n) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return unsigned(state >> 33) % n;
    };
    char* out = text.data();
    char* const end = out + bytes;
    while (out < end) {
        const unsigned line = 30 + next(60);
        for (unsigned i = 0; i < line && out < end; ++i) {
            const unsigned r = next(40);
            if (r < 6)
                *out++ = ' ';
            else if (r == 6)
                *out++ = '.';
            else if (r == 7)
                *out++ = char(cyrillic ? 0xC0 + next(32) : 'A' + next(26));
            else
                *out++ = char(cyrillic ? 0xE0 + next(32) : 'a' + next(26));
        }
        if (out < end) *out++ = '\r';
        if (out < end) *out++ = '\n';
    }
    return text;
}

void Settle() {
    QApplication::processEvents();
}

struct Result {
    double command;
    double settle;
};

Result RunCommand(TMainF* form, int tag, const QByteArray& text, bool selectAll) {
    TMemo* memo = form->ActiveMemo;
    memo->SetTextBuf(text);
    if (selectAll) {
        memo->SetSelStart(0);
        memo->SetSelLength(text.size());
    } else {
        memo->SetSelStart(text.size() / 2);
    }
    Settle();
    TMenuItem* item = form->ConvertItems()[std::size_t(tag - 1)];
    const auto start = Clock::now();
    form->Convert(item);
    const double command = MsSince(start);
    const auto settleStart = Clock::now();
    Settle();
    return {command, MsSince(settleStart)};
}

void Breakdown(TMainF* form, const QByteArray& text) {
    TMemo* memo = form->ActiveMemo;
    memo->SetTextBuf(text);
    memo->SetSelStart(text.size() / 2);
    Settle();
    auto step = [](const char* name, auto&& f) {
        const auto start = Clock::now();
        f();
        std::printf("    %-34s %8.1f ms\n", name, MsSince(start));
    };
    qsizetype s = 0, l = 0;
    QByteArray copy;
    step("SelStart, SelLength", [&] {
        s = memo->SelStart();
        l = memo->SelLength();
    });
    step("GetTextLen (not used by Convert)", [&] { (void)memo->GetTextLen(); });
    step("GetTextBuf", [&] { copy = memo->GetTextBuf(); });
    step("ConvertInPlace (Uppercase)", [&] {
        ConvertInPlace(Conversion::Uppercase, std::span<char>(copy.data(), std::size_t(copy.size())));
    });
    step("SetTextBuf", [&] { memo->SetTextBuf(copy); });
    step("SetModified", [&] { memo->SetModified(true); });
    step("SetSelStart", [&] { memo->SetSelStart(s); });
    step("SetSelLength", [&] { memo->SetSelLength(l); });
    step("events until idle", [] { Settle(); });

    memo->SetSelStart(0);
    memo->SetSelLength(text.size());
    Settle();
    step("SelLength (all selected)", [&] { l = memo->SelLength(); });
    step("SelText (all selected)", [&] { copy = memo->SelText(); });
    step("SetSelText (all selected)", [&] { memo->SetSelText(copy); });
    Settle();

    std::printf("  inside those steps:\n");
    using B = QsciScintillaBase;
    MemoHandle* e = memo->Editor();
    auto sci = [e](unsigned int msg, unsigned long w = 0, long l = 0) { return e->SendScintilla(msg, w, l); };
    QByteArray utf8;
    step("code page: AnsiToUtf8", [&] { utf8 = CodePage::AnsiToUtf8(text); });
    step("code page: Utf8ToAnsi", [&] { copy = CodePage::Utf8ToAnsi(utf8); });
    // A one-character replacement at the start leaves the engine's gap there, as after an edit.
    sci(B::SCI_SETUNDOCOLLECTION, 0);
    sci(B::SCI_SETSEL, 0, 1);
    e->SendScintilla(B::SCI_REPLACESEL, 0UL, "x");
    step("engine: GETCHARACTERPOINTER, gap at 1", [&] { (void)sci(B::SCI_GETCHARACTERPOINTER); });
    step("engine: GETCHARACTERPOINTER again", [&] { (void)sci(B::SCI_GETCHARACTERPOINTER); });
    long count = 0, indexed = 0;
    const long length = sci(B::SCI_GETLENGTH);
    step("engine: COUNTCHARACTERS of it all", [&] { count = sci(B::SCI_COUNTCHARACTERS, 0, length); });
    // The memo keeps the engine's character index only for text with multi-byte characters.
    if (sci(B::SCI_GETLINECHARACTERINDEX) & B::SC_LINECHARACTERINDEX_UTF32) {
        step("engine: the same from the line index", [&] {
            indexed = sci(B::SCI_INDEXPOSITIONFROMLINE, static_cast<unsigned long>(sci(B::SCI_GETLINECOUNT)),
                          long(B::SC_LINECHARACTERINDEX_UTF32));
        });
        std::printf("    (%ld characters counted, %ld from the index)\n", count, indexed);
    }
    // The memo's whole-text fill, message by message.
    step("engine: CREATEDOCUMENT sized, no styles", [&] {
        const long doc = sci(B::SCI_CREATEDOCUMENT, static_cast<unsigned long>(utf8.size() + 1),
                             long(B::SC_DOCUMENTOPTION_STYLES_NONE));
        sci(B::SCI_SETDOCPOINTER, 0, doc);
        sci(B::SCI_RELEASEDOCUMENT, 0, doc);
    });
    sci(B::SCI_SETUNDOCOLLECTION, 0);
    const long mask = sci(B::SCI_GETMODEVENTMASK);
    sci(B::SCI_SETMODEVENTMASK, 0);
    step("engine: APPENDTEXT", [&] {
        e->SendScintilla(B::SCI_APPENDTEXT, static_cast<unsigned long>(utf8.size()), utf8.constData());
    });
    sci(B::SCI_SETMODEVENTMASK, mask);
    step("engine: ALLOCATELINECHARACTERINDEX",
         [&] { sci(B::SCI_ALLOCATELINECHARACTERINDEX, long(B::SC_LINECHARACTERINDEX_UTF32)); });
    sci(B::SCI_SETUNDOCOLLECTION, 1);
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

    std::vector<const char*> args(argv + 1, argv + argc);
    const bool noWrap = !args.empty() && std::strcmp(args.front(), "--nowrap") == 0;
    if (noWrap) args.erase(args.begin());
    const qsizetype mib = !args.empty() ? std::atoll(args[0]) : 100;
    std::vector<int> tags;
    for (std::size_t i = 1; i < args.size(); ++i)
        tags.push_back(std::atoi(args[i]));
    if (tags.empty())
        for (int tag = 1; tag <= 10; ++tag)
            tags.push_back(tag);
    QApplication app(argc, argv);
    PrepareProgram();
    TApplication application(nullptr);
    Application->SetParams({}); // the size argument is no file to open
    Application->CreateForm(MainF);
    MainF->Show();
    if (noWrap) MainF->ActiveMemo->SetWordWrap(false);
    Settle();

    std::printf("conversion of a %lld MiB document, word wrap %s: the command, and the events after it\n",
                static_cast<long long>(mib), MainF->ActiveMemo->WordWrap() ? "on" : "off");
    for (bool cyrillic : {false, true}) {
        const QByteArray text = MakeText(mib << 20, cyrillic);
        std::printf("\n%s text\n", cyrillic ? "Cyrillic" : "Latin");
        std::printf("  %-10s %-9s %10s %10s\n", "tag", "range", "command", "after");
        for (bool selectAll : {false, true}) {
            for (int tag : tags) {
                const Result r = RunCommand(MainF, tag, text, selectAll);
                std::printf("  %-10d %-9s %7.1f ms %7.1f ms%s\n", tag, selectAll ? "selection" : "whole",
                            r.command, r.settle, r.command > 1000 ? "   over 1 s" : "");
                std::fflush(stdout);
            }
        }
        std::printf("  steps of a whole-text Uppercase:\n");
        Breakdown(MainF, text);
    }
    delete MainF;
    MainF = nullptr;
    return 0;
}
