/*
 * Turns the text description of a form into live components, or gathers the texts in it that get
 * translated. A lexer hands out one token at a time, and a recursive parser builds a property's
 * value as a small tree before anything is done with it. When reading, the value is translated and
 * applied at once, while references handed in through AddFixup wait until the whole text is read.
 * When collecting, the same parser runs without a root and makes nothing. A fault in the text ends
 * the run with an EReadError that names the source and the line.
 */
#include "platform/FormReader.h"

#include "platform/Classes.h"
#include "platform/TypInfo.h"

#include <QCoreApplication>
#include <QFile>
#include <QSet>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The three values go into one arg call, which fills the places in a single pass: a "%1" inside a
// file name or a message stays as it is.
[[noreturn]] void RaiseAt(const QString& Source, int Line, const QString& Message) {
    throw EReadError(QStringLiteral("%1, line %2: %3").arg(Source, QString::number(Line), Message));
}

// ASCII digits only. QChar::isDigit would also take the digits of other scripts.
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool IsHexDigit(QChar c) { return IsDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }
// A letter outside ASCII starts no name, so outside strings and comments the lexer refuses it as
// an invalid character.
bool IsIdentStart(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_'; }
// Dots belong to the name, so that "Font.Height" is one property path.
bool IsIdentChar(QChar c) { return IsIdentStart(c) || IsDigit(c) || c == u'.'; }

// Keywords have no kind of their own: 'object', 'end' and 'item' arrive as Ident and are told
// apart by IsKeyword where the grammar expects them.
enum class TTokenKind { Eof, Ident, Int, Float, String, Symbol, Binary };

// One token. Kind says which of the value fields counts; the others keep their defaults, since
// Next starts each token from a fresh TToken.
struct TToken {
    TTokenKind Kind = TTokenKind::Eof;
    QString Text;     // identifier, decoded string or symbol
    QByteArray Bytes; // a binary block's bytes
    qint64 Int = 0;
    double Float = 0;
    int Line = 1;

    // A Symbol token holds exactly one character in Text, so front() is valid once the kind has
    // been tested.
    bool IsSymbol(char16_t c) const { return Kind == TTokenKind::Symbol && Text.front() == c; }
    // Case does not matter: "End" closes an object as "end" does.
    bool IsKeyword(const char* Word) const {
        return Kind == TTokenKind::Ident && Text.compare(QLatin1String(Word), Qt::CaseInsensitive) == 0;
    }
    QString Describe() const {
        switch (Kind) {
        case TTokenKind::Eof: return QStringLiteral("the end of the text");
        case TTokenKind::String: return QStringLiteral("a string");
        case TTokenKind::Binary: return QStringLiteral("a binary block");
        case TTokenKind::Int:
        case TTokenKind::Float: return QStringLiteral("a number");
        default: return QLatin1Char('\'') + Text + QLatin1Char('\'');
        }
    }
};

// Splits the text into tokens. A string token is a run of quoted parts and #codes with nothing
// between them ('It''s'#13#10'done'); joining with + is the parser's business.
class TLexer {
public:
    // The first token is read here, so Token() is valid from the start. A bad first token
    // therefore throws while the reader is still being constructed, before the root's flags are
    // touched.
    TLexer(const QString& Text, const QString& Source) : FText(Text), FSource(Source) {
        if (FText.startsWith(QChar(0xFEFF))) FPos = 1;
        Next();
    }
    const TToken& Token() const { return FToken; }
    void Next();

private:
    // Past the end this gives a null QChar, which is no digit, letter or symbol, so the scanning
    // loops stop there without a length test of their own.
    QChar Peek(qsizetype Offset = 0) const {
        return FPos + Offset < FText.size() ? FText[FPos + Offset] : QChar();
    }
    void SkipBlanks();
    void ReadNumber();
    void ReadString();
    void ReadBinary();
    void ReadCharCode(QString& Into);
    [[noreturn]] void Error(const QString& Message) const { RaiseAt(FSource, FLine, Message); }

    QString FText;
    QString FSource;
    qsizetype FPos = 0;
    int FLine = 1;
    TToken FToken;
};

void TLexer::SkipBlanks() {
    while (FPos < FText.size()) {
        const QChar c = FText[FPos];
        if (c == u'\n') {
            ++FLine;
            ++FPos;
        } else if (c == u'\r') {
            // In a CR LF pair the CR is passed over silently and the LF counts the line, so the
            // pair counts once.
            ++FPos;
            if (Peek() != u'\n') ++FLine; // a lone CR ends a line too
        } else if (c.isSpace()) {
            ++FPos;
        } else if (c == u'/' && Peek(1) == u'/') {
            while (FPos < FText.size() && FText[FPos] != u'\n' && FText[FPos] != u'\r')
                ++FPos;
        } else {
            return;
        }
    }
}

// Replaces the current token with the next one. Callers hold references to this one token, so
// whatever they still need must be copied out before the call.
void TLexer::Next() {
    SkipBlanks();
    const int lastLine = FToken.Line;
    FToken = TToken();
    if (FPos >= FText.size()) {
        // A missing 'end' is reported on the last line that says anything.
        FToken.Line = lastLine;
        return;
    }
    FToken.Line = FLine;
    const QChar c = FText[FPos];
    if (IsIdentStart(c)) {
        const qsizetype start = FPos;
        while (IsIdentChar(Peek()))
            ++FPos;
        FToken.Kind = TTokenKind::Ident;
        FToken.Text = FText.mid(start, FPos - start);
    } else if (IsDigit(c) || c == u'$' || (c == u'-' && (IsDigit(Peek(1)) || Peek(1) == u'$'))) {
        ReadNumber();
    } else if (c == u'\'' || c == u'#') {
        ReadString();
    } else if (c == u'{') {
        ReadBinary();
    } else if (QStringView(u"=:[](),<>+").contains(c)) {
        FToken.Kind = TTokenKind::Symbol;
        FToken.Text = c;
        ++FPos;
    } else {
        Error(c.isPrint() ? QStringLiteral("Invalid character '%1'").arg(c)
                          : QStringLiteral("Invalid character #%1").arg(c.unicode()));
    }
}

// Reads decimal, hexadecimal and floating numbers. "-$10" gives the integer -16, "2.5" and "2e-3"
// give floats, and "25" stays an integer.
void TLexer::ReadNumber() {
    const qsizetype start = FPos;
    const bool negative = Peek() == u'-';
    if (negative) ++FPos;
    bool ok = false;
    if (Peek() == u'$') {
        const qsizetype digits = ++FPos;
        while (IsHexDigit(Peek()))
            ++FPos;
        if (FPos == digits) Error(QStringLiteral("Invalid number"));
        // The digits are converted without their sign, which is applied afterwards. A value above
        // the range of a signed 64-bit integer clears ok and is refused below.
        const qint64 value = QStringView(FText).mid(digits, FPos - digits).toLongLong(&ok, 16);
        FToken.Kind = TTokenKind::Int;
        FToken.Int = negative ? -value : value;
    } else {
        bool isFloat = false;
        while (IsDigit(Peek()))
            ++FPos;
        // The dot is taken only with a digit after it. In "1." it is left standing, and the check
        // at the end of the method then refuses the number.
        if (Peek() == u'.' && IsDigit(Peek(1))) {
            isFloat = true;
            ++FPos;
            while (IsDigit(Peek()))
                ++FPos;
        }
        if ((Peek() == u'e' || Peek() == u'E') &&
            (IsDigit(Peek(1)) || ((Peek(1) == u'+' || Peek(1) == u'-') && IsDigit(Peek(2))))) {
            isFloat = true;
            // Both characters were looked at already: the 'e' and either the sign or the first
            // digit. For "2e-3" the loop goes on at the 3, for "2e3" it finds nothing more to
            // take.
            FPos += 2;
            while (IsDigit(Peek()))
                ++FPos;
        }
        const QStringView text = QStringView(FText).mid(start, FPos - start);
        if (isFloat) {
            FToken.Kind = TTokenKind::Float;
            FToken.Float = text.toDouble(&ok);
        } else {
            FToken.Kind = TTokenKind::Int;
            FToken.Int = text.toLongLong(&ok);
        }
    }
    // A number must not run into a name: "12ab", "1.5.2" and "1e" end here. This comes before the
    // range test, so such text is reported as malformed, not as out of range.
    if (IsIdentChar(Peek())) Error(QStringLiteral("Invalid number"));
    if (!ok) Error(QStringLiteral("Integer value out of range"));
}

// Appends quoted parts and character codes until something else follows: 'a'#39'b' becomes a'b. A
// quoted part must close on its own line; longer texts are joined with '+'.
void TLexer::ReadString() {
    QString value;
    for (;;) {
        if (Peek() == u'\'' && FPos < FText.size()) {
            ++FPos;
            for (;;) {
                if (FPos >= FText.size() || FText[FPos] == u'\n' || FText[FPos] == u'\r')
                    Error(QStringLiteral("Unterminated string"));
                const QChar c = FText[FPos++];
                if (c != u'\'') {
                    // The first character after the opening quote is handled like the rest. For
                    // '''' the second and third quotes make one quote character and the fourth
                    // closes the string.
                    value += c;
                } else if (Peek() == u'\'') {
                    value += c;
                    ++FPos;
                } else {
                    break;
                }
            }
        } else if (Peek() == u'#' && FPos < FText.size()) {
            ReadCharCode(value);
        } else {
            break;
        }
    }
    FToken.Kind = TTokenKind::String;
    FToken.Text = value;
}

// A picture's data: pairs of hex digits, any blanks and line breaks between them, up to '}'.
void TLexer::ReadBinary() {
    ++FPos;
    QByteArray bytes;
    // The first digit of a pair waits here; -1 means that none is waiting. Blanks and line breaks
    // leave it alone, so a pair may be split over two lines.
    int high = -1;
    for (;;) {
        if (FPos >= FText.size()) Error(QStringLiteral("Unterminated binary block"));
        const QChar c = FText[FPos++];
        if (c == u'}') break;
        // Line ends are counted here as in SkipBlanks, or each later error would name too small a
        // line. The token itself keeps the line of its opening brace.
        if (c == u'\n') {
            ++FLine;
            continue;
        }
        if (c == u'\r') {
            if (Peek() != u'\n') ++FLine;
            continue;
        }
        if (c.isSpace()) continue;
        if (!IsHexDigit(c)) Error(QStringLiteral("Invalid binary block: '%1' is no hex digit").arg(c));
        // Setting bit 0x20 makes an ASCII letter lower case: 'C' (0x43) becomes 'c' (0x63), and
        // 0x63 - 0x61 + 10 is 12. The test above leaves only ASCII hex digits to get here.
        const int digit = c.isDigit() ? c.unicode() - u'0' : (c.unicode() | 0x20) - u'a' + 10;
        if (high < 0) {
            high = digit;
        } else {
            bytes += char(high << 4 | digit);
            high = -1;
        }
    }
    if (high >= 0) Error(QStringLiteral("Invalid binary block: an odd number of hex digits"));
    FToken.Kind = TTokenKind::Binary;
    FToken.Bytes = bytes;
}

// #N is a code point; codes of UTF-16 surrogates are taken as they are, so that a string written
// unit by unit reads back exactly.
void TLexer::ReadCharCode(QString& Into) {
    ++FPos;
    const bool hex = Peek() == u'$';
    if (hex) ++FPos;
    const qsizetype digits = FPos;
    // Takes as many digits as there are. #65 and #$41 both give 'A'.
    while (hex ? IsHexDigit(Peek()) : IsDigit(Peek()))
        ++FPos;
    if (FPos == digits) Error(QStringLiteral("Invalid character code"));
    bool ok = false;
    const uint code = QStringView(FText).mid(digits, FPos - digits).toUInt(&ok, hex ? 16 : 10);
    if (!ok || code > 0x10FFFF) Error(QStringLiteral("Character code out of range"));
    if (code > 0xFFFF) {
        // A code above 0xFFFF takes two UTF-16 units, so it goes through fromUcs4; a single QChar
        // would cut it off.
        const char32_t cp = code;
        Into += QString::fromUcs4(&cp, 1);
    } else {
        Into += QChar(char16_t(code));
    }
}

// The properties whose strings the user reads.
bool IsShownText(const QString& Path) {
    // Only the last part of the path counts. Without a dot lastIndexOf gives -1, so mid starts at
    // 0 and takes the whole name. The comparison is exact in case.
    const QStringView name = QStringView(Path).mid(Path.lastIndexOf(u'.') + 1);
    for (const char16_t* shown : {u"Caption", u"Hint", u"Filter", u"Title", u"Text"})
        if (name == QStringView(shown)) return true;
    return false;
}

// Keeps texts such as "-", "100%" or an empty one out of the translations.
bool HoldsLetter(const QString& Text) {
    return std::any_of(Text.begin(), Text.end(), [](QChar c) { return c.isLetter(); });
}

// Whether an assignment gives a text the user reads, one that is translated: the same test for
// the texts translated as they are read and for those listed for the translations' sources.
bool IsTranslated(const TPropAssignment& Assignment) {
    const TValueNode& value = *Assignment.Value;
    return value.Kind == TValueKind::vaString && IsShownText(Assignment.Path) && HoldsLetter(value.Str);
}

// ---------------------------------------------------------------------------------------------
class TFormReader final : public TReaderContext {
public:
    // The mode is fixed by the constructor: with a root the reader makes and fills components,
    // with a list of texts FRoot is null and FTexts is set. Whatever uses FRoot must stay off the
    // collecting path.
    TFormReader(TComponent* Root, const QString& Text, const QString& Source)
        : FRoot(Root), FSource(Source), FLexer(Text, Source) {}
    // Reads without making anything, only to collect the shown texts.
    TFormReader(std::vector<TDescriptionText>& Texts, const QString& Text, const QString& Source)
        : FRoot(nullptr), FSource(Source), FLexer(Text, Source), FTexts(&Texts) {}
    void Read();
    void Collect();

    TComponent* Root() const override { return FRoot; }
    // For property writers, which get this reader as their context. The named component may stand
    // further down in the text, so Apply is kept and run by ResolveFixups after the last 'end'.
    void AddFixup(int Line, const QString& ComponentName, std::function<void(TComponent*)> Apply) override {
        FFixups.push_back({Line, ComponentName, std::move(Apply)});
    }

protected:
    void RaiseError(int Line, const QString& Message) override { RaiseAt(FSource, Line, Message); }

private:
    struct THeader {
        QString Name;
        QString ClassName;
        int Line = 0;
    };
    struct TFixup {
        int Line;
        QString Name;
        std::function<void(TComponent*)> Apply;
    };

    const TToken& Tok() const { return FLexer.Token(); }
    void ExpectSymbol(char16_t Symbol);
    QString ExpectIdent(const QString& What);
    QString ExpectName(const QString& What);
    THeader ReadHeader();
    void NameRoot(const THeader& Header);
    void ReadBody(TComponent* Instance, const THeader& Header);
    void ReadChild(TComponent* Parent);
    TValueNode ReadValue();
    QString ReadJoinedString();
    void ApplyProperty(TPersistent* Instance, const QString& Label, const TPropAssignment& Assignment);
    void Translate(const QString& Label, const TPropAssignment& Assignment);
    void CollectTexts(const QString& Label, const TPropAssignment& Assignment);
    void ReadCollection(TCollection* Collection, const QString& Label, const TValueNode& Value);
    TComponent* Lookup(const QString& Name) const;
    void ResolveFixups();
    void EndReading();
    template <class F> auto Guard(int Line, const QString& Context, F&& Action) -> decltype(Action());
    // Objects and collections nest by recursion; a description nested deeper than any form needs
    // is refused before it can exhaust the stack.
    static constexpr int MaxDepth = 64;
    // Counts one level for as long as it lives, so that returning from a child or a collection
    // gives the level back.
    class TNesting {
    public:
        TNesting(TFormReader& Reader, int Line) : FReader(Reader) {
            // The root is not counted: 64 levels below it are read and the 65th is refused. Child
            // objects and collections share the one count.
            if (++FReader.FDepth > MaxDepth)
                FReader.Error(Line, QStringLiteral("Nested more than %1 levels deep").arg(MaxDepth));
        }
        ~TNesting() { --FReader.FDepth; }
        TNesting(const TNesting&) = delete;
        TNesting& operator=(const TNesting&) = delete;

    private:
        TFormReader& FReader;
    };

    TComponent* FRoot;
    QString FSource;
    TLexer FLexer;
    std::vector<TComponent*> FMade; // in creation order
    std::vector<TFixup> FFixups;
    // The collections filled so far in this run, by address, so that ReadCollection can refuse a
    // second filling.
    QSet<TCollection*> FCollectionsRead;
    int FDepth = 0;
    // The translations' context: the name the description gives its root.
    QString FContext;
    // Null when components are being read; set when only texts are collected.
    std::vector<TDescriptionText>* FTexts = nullptr;
};

// Faults of a property writer or a constructor are reported at the line that caused them.
template <class F>
auto TFormReader::Guard(int Line, const QString& Context, F&& Action) -> decltype(Action()) {
    try {
        return Action();
    } catch (const EReadError&) {
        // This already carries its source and line, perhaps from a deeper place; wrapping it would
        // put a second position in front of the first.
        throw;
    } catch (const std::exception& e) {
        Error(Line, Context + QString::fromUtf8(e.what()));
    }
}

void TFormReader::ExpectSymbol(char16_t Symbol) {
    if (!Tok().IsSymbol(Symbol))
        Error(Tok().Line,
              QStringLiteral("'%1' expected but %2 found").arg(QString(QChar(Symbol)), Tok().Describe()));
    FLexer.Next();
}

QString TFormReader::ExpectIdent(const QString& What) {
    if (Tok().Kind != TTokenKind::Ident)
        Error(Tok().Line, QStringLiteral("%1 expected but %2 found").arg(What, Tok().Describe()));
    QString name = Tok().Text;
    FLexer.Next();
    return name;
}

// As ExpectIdent, but the words that open and close an object are not taken as names. A header cut
// short, such as "object end", is thus reported at the word itself.
QString TFormReader::ExpectName(const QString& What) {
    if (Tok().IsKeyword("object") || Tok().IsKeyword("end"))
        Error(Tok().Line, QStringLiteral("%1 expected but %2 found").arg(What, Tok().Describe()));
    return ExpectIdent(What);
}

// Reads "object Name: Class" or, for an unnamed component, "object Class". The caller has made
// sure that the current token is 'object'. Which form it is shows only after the first name, when
// a colon follows or not.
TFormReader::THeader TFormReader::ReadHeader() {
    THeader h;
    h.Line = Tok().Line;
    FLexer.Next(); // 'object'
    const QString first = ExpectName(QStringLiteral("A component name"));
    if (Tok().IsSymbol(u':')) {
        FLexer.Next();
        h.Name = first;
        h.ClassName = ExpectName(QStringLiteral("A class name"));
    } else {
        h.ClassName = first; // an unnamed component
    }
    // The lexer lets dots into identifiers for the sake of property paths, so they have to be
    // refused here.
    if (h.Name.contains(u'.') || h.ClassName.contains(u'.'))
        Error(h.Line, QStringLiteral("Invalid name '%1'").arg(h.Name.contains(u'.') ? h.Name : h.ClassName));
    return h;
}

void TFormReader::Read() {
    try {
        FRoot->SetLoading(true);
        FRoot->SetReading(true);
        if (!Tok().IsKeyword("object"))
            Error(Tok().Line, QStringLiteral("'object' expected but %1 found").arg(Tok().Describe()));
        const THeader h = ReadHeader();
        // The root exists already, so the text cannot choose its class. It may name the root's
        // class or an ancestor of it, which lets a derived form read its ancestor's description.
        if (!FRoot->ClassInfo().InheritsFrom(h.ClassName))
            Error(h.Line, QStringLiteral("The description is of class %1, which %2 does not inherit")
                              .arg(h.ClassName, FRoot->ClassName()));
        // Taken from the text and not from the root's final name: a second form renamed MainF_1
        // still finds its translations under MainF.
        FContext = h.Name;
        NameRoot(h);
        ReadBody(FRoot, h);
        if (Tok().Kind != TTokenKind::Eof)
            Error(Tok().Line,
                  Tok().IsKeyword("end")
                      ? QStringLiteral("'end' without a matching 'object'")
                      : QStringLiteral("End of text expected but %1 found").arg(Tok().Describe()));
        // References come before EndReading, so that the components are connected when their
        // Loaded runs.
        ResolveFixups();
        EndReading();
    } catch (...) {
        // Without this a failed reading would leave the components marked as still loading. They
        // are not destroyed here.
        for (TComponent* c : FMade) {
            c->SetReading(false);
            c->SetLoading(false);
        }
        FRoot->SetReading(false);
        FRoot->SetLoading(false);
        throw;
    }
}

// Walks the same grammar as Read, but needs no root and looks up no class, so it works where the
// form's classes are not registered.
void TFormReader::Collect() {
    if (!Tok().IsKeyword("object"))
        Error(Tok().Line, QStringLiteral("'object' expected but %1 found").arg(Tok().Describe()));
    const THeader h = ReadHeader();
    FContext = h.Name;
    ReadBody(nullptr, h);
    if (Tok().Kind != TTokenKind::Eof)
        Error(Tok().Line, QStringLiteral("End of text expected but %1 found").arg(Tok().Describe()));
}

// A second form of the same class beside the first gets the name with a number, as
// MainF_1, so that reading never fails on the owner's names.
void TFormReader::NameRoot(const THeader& Header) {
    if (Header.Name.isEmpty()) return;
    QString name = Header.Name;
    if (TComponent* owner = FRoot->Owner()) {
        // With MainF and MainF_1 taken, the third form becomes MainF_2. Finding the root itself
        // under the name is no clash.
        for (int n = 1;; ++n) {
            TComponent* other = owner->FindComponent(name);
            if (!other || other == FRoot) break;
            name = QStringLiteral("%1_%2").arg(Header.Name).arg(n);
        }
    }
    Guard(Header.Line, QString(), [&] { FRoot->SetName(name); });
}

// Reads properties and child objects up to the matching 'end', which it consumes. Instance is null
// when collecting. Properties are applied in the order of the text, so a later one can build on an
// earlier one.
void TFormReader::ReadBody(TComponent* Instance, const THeader& Header) {
    const QString label = Header.Name.isEmpty() ? Header.ClassName : Header.Name;
    for (;;) {
        if (Tok().Kind == TTokenKind::Eof)
            Error(Tok().Line,
                  QStringLiteral("Missing 'end' of %1, begun on line %2").arg(label).arg(Header.Line));
        if (Tok().IsKeyword("end")) {
            FLexer.Next();
            return;
        }
        if (Tok().IsKeyword("object")) {
            ReadChild(Instance);
            continue;
        }
        TPropAssignment a;
        a.Line = Tok().Line;
        a.Path = ExpectIdent(QStringLiteral("A property name, 'object' or 'end'"));
        ExpectSymbol(u'=');
        a.Value = std::make_shared<TValueNode>(ReadValue());
        if (FTexts) {
            CollectTexts(label, a);
        } else {
            // Translated first, so the property's writer sees only the final text. Texts inside a
            // collection are not reached by this call; ReadCollection translates them item by
            // item.
            Translate(label, a);
            ApplyProperty(Instance, label, a);
        }
    }
}

void TFormReader::ReadChild(TComponent* Parent) {
    const TNesting nesting(*this, Tok().Line);
    const THeader h = ReadHeader();
    // The body is still parsed, for its texts, but no class is looked up and nothing is made.
    if (FTexts) {
        ReadBody(nullptr, h);
        return;
    }
    const TClassInfo* info = FindClass(h.ClassName);
    if (!info) Error(h.Line, QStringLiteral("Class %1 not found").arg(h.ClassName));
    if (!info->Create) Error(h.Line, QStringLiteral("Class %1 cannot be created").arg(h.ClassName));
    // Checked before the component is made. Names are unique over the whole form, root included,
    // because references are looked up by name alone.
    if (!h.Name.isEmpty() && Lookup(h.Name))
        Error(h.Line, QStringLiteral("A component named %1 already exists").arg(h.Name));

    // Created with the root and not with Parent, however deep it stands, so that Lookup need ask
    // only the root.
    TComponent* c = Guard(h.Line, QString(), [&] { return info->Create(FRoot); });
    // Listed before anything else can fail, so that Read's cleanup reaches this component too.
    FMade.push_back(c);
    c->SetLoading(true);
    c->SetReading(true);
    if (!h.Name.isEmpty()) {
        Guard(h.Line, QString(), [&] { c->SetName(h.Name); });
        // Stores the component in the root's field of that name, through which the form's code
        // reaches it. Unnamed components have no such field to fill.
        if (!FRoot->ClassInfo().AssignField(FRoot, h.Name, c))
            Error(h.Line, QStringLiteral("Field %1 of %2 cannot hold a %3")
                              .arg(h.Name, FRoot->ClassName(), h.ClassName));
    }
    // The parent is set before the body is read, so the component's properties and children are
    // applied to one that already has its place.
    if (c->HasParent()) Guard(h.Line, QString(), [&] { c->SetParentComponent(Parent); });
    ReadBody(c, h);
}

QString TFormReader::ReadJoinedString() {
    QString s = Tok().Text;
    FLexer.Next();
    while (Tok().IsSymbol(u'+')) {
        FLexer.Next();
        if (Tok().Kind != TTokenKind::String)
            Error(Tok().Line,
                  QStringLiteral("A string expected after '+' but %1 found").arg(Tok().Describe()));
        s += Tok().Text;
        FLexer.Next();
    }
    return s;
}

// Parses one value into a node without knowing the property it is for; whether the kind suits the
// property is decided when it is applied.
TValueNode TFormReader::ReadValue() {
    TValueNode v;
    v.Line = Tok().Line;
    // A reference to the lexer's current token, not a copy: after FLexer.Next() it shows the
    // following token. Each branch therefore copies what it needs before it moves on.
    const TToken& t = Tok();
    if (t.Kind == TTokenKind::Int) {
        v.Kind = TValueKind::vaInt;
        v.Int = t.Int;
        FLexer.Next();
    } else if (t.Kind == TTokenKind::Float) {
        v.Kind = TValueKind::vaFloat;
        v.Float = t.Float;
        FLexer.Next();
    } else if (t.Kind == TTokenKind::String) {
        v.Kind = TValueKind::vaString;
        v.Str = ReadJoinedString();
    } else if (t.Kind == TTokenKind::Binary) {
        v.Kind = TValueKind::vaBinary;
        v.Bytes = t.Bytes;
        FLexer.Next();
    } else if (t.Kind == TTokenKind::Ident) {
        // Identifiers are passed on as words. What one means, a constant or the name of a
        // component, is for the property's writer to decide.
        v.Kind = TValueKind::vaIdent;
        v.Str = t.Text;
        FLexer.Next();
    } else if (t.IsSymbol(u'[')) {
        v.Kind = TValueKind::vaSet;
        FLexer.Next();
        if (!Tok().IsSymbol(u']')) {
            v.Set << ExpectIdent(QStringLiteral("A set member"));
            while (Tok().IsSymbol(u',')) {
                FLexer.Next();
                v.Set << ExpectIdent(QStringLiteral("A set member"));
            }
        }
        ExpectSymbol(u']');
    } else if (t.IsSymbol(u'(')) {
        // The strings of a list go into Set, as the members of a set do; Kind tells the two apart.
        // Strings without a '+' between them are separate entries: ('one' 'two' + 'three') gives
        // "one" and "twothree".
        v.Kind = TValueKind::vaList;
        FLexer.Next();
        while (Tok().Kind == TTokenKind::String)
            v.Set << ReadJoinedString();
        ExpectSymbol(u')');
    } else if (t.IsSymbol(u'<')) {
        const TNesting nesting(*this, t.Line);
        v.Kind = TValueKind::vaCollection;
        FLexer.Next();
        while (Tok().IsKeyword("item")) {
            TItemNode item;
            item.Line = Tok().Line;
            FLexer.Next();
            // A text that ends inside an item cannot keep this loop going: ExpectIdent raises on
            // the end of the text.
            while (!Tok().IsKeyword("end")) {
                TPropAssignment a;
                a.Line = Tok().Line;
                a.Path = ExpectIdent(QStringLiteral("A property name or 'end'"));
                ExpectSymbol(u'=');
                a.Value = std::make_shared<TValueNode>(ReadValue());
                item.Props.push_back(std::move(a));
            }
            FLexer.Next();
            v.Items.push_back(std::move(item));
        }
        ExpectSymbol(u'>');
    } else {
        Error(t.Line, QStringLiteral("Invalid property value: %1").arg(t.Describe()));
    }
    return v;
}

void TFormReader::ApplyProperty(TPersistent* Instance, const QString& Label,
                                const TPropAssignment& Assignment) {
    const int line = Assignment.Line;
    const QString& path = Assignment.Path;
    const TValueNode& value = *Assignment.Value;
    const QStringList parts = path.split(u'.');
    TPersistent* target = Instance;
    const TPropInfo* prop = nullptr;
    // Walks the path to the object that owns the last property. For "Font.Height" the first round
    // finds Font and moves target to the object it holds; the second finds Height there and stops.
    // Only the parts before the last must hold objects.
    for (qsizetype i = 0; i < parts.size(); ++i) {
        prop = target->ClassInfo().FindProp(parts[i]);
        if (!prop) Error(line, QStringLiteral("Property '%1' does not exist").arg(path));
        if (i + 1 == parts.size()) break;
        if (!prop->Object || prop->IsCollection)
            Error(line, QStringLiteral("Property '%1' does not exist").arg(path));
        target = prop->Object(target);
        if (!target)
            Error(line, QStringLiteral("Property '%1' holds no object").arg(parts.mid(0, i + 1).join(u'.')));
    }
    const QString context = QStringLiteral("Error reading %1.%2: ").arg(Label, path);
    // Collections are tested first, since they have an Object getter as well and would otherwise
    // be refused by the next branch.
    if (prop->IsCollection) {
        auto* collection = dynamic_cast<TCollection*>(prop->Object(target));
        if (!collection) Error(line, QStringLiteral("Property '%1' holds no collection").arg(path));
        if (value.Kind != TValueKind::vaCollection)
            Error(value.Line, QStringLiteral("Invalid property value: a collection expected"));
        ReadCollection(collection, Label + u'.' + path, value);
    } else if (prop->Object) {
        Error(line,
              QStringLiteral("Property '%1' holds an object: give its properties one by one").arg(path));
    } else if (!prop->Read) {
        Error(line, QStringLiteral("Property '%1' is read-only").arg(path));
    } else {
        Guard(line, context, [&] { prop->Read(target, value, *this); });
    }
}

void TFormReader::ReadCollection(TCollection* Collection, const QString& Label, const TValueNode& Value) {
    // Pending references point into the items; clearing them a second time would leave those
    // references dangling.
    if (FCollectionsRead.contains(Collection))
        Error(Value.Line, QStringLiteral("The collection %1 is given twice").arg(Label));
    FCollectionsRead.insert(Collection);
    // The description replaces items that the constructor may have made instead of adding to them,
    // so numbering starts at 0.
    Guard(Value.Line, Label + QStringLiteral(": "), [&] { Collection->Clear(); });
    for (const TItemNode& node : Value.Items) {
        // Count() before Add is the index of the item about to be made. The label must equal the
        // one CollectTexts builds, because it is part of the key by which a translation is found.
        const QString label = QStringLiteral("%1[%2]").arg(Label).arg(Collection->Count());
        TCollectionItem* item =
            Guard(node.Line, label + QStringLiteral(": "), [&] { return Collection->Add(); });
        for (const TPropAssignment& a : node.Props) {
            Translate(label, a);
            ApplyProperty(item, label, a);
        }
    }
}

// The shown text in the interface's language, as its translation gives it; the text itself
// where there is none (English, the source language).
void TFormReader::Translate(const QString& Label, const TPropAssignment& Assignment) {
    // The assignment is const but the node it points to is not, so the text can be changed in
    // place before it is applied.
    TValueNode& value = *Assignment.Value;
    if (!IsTranslated(Assignment)) return;
    const QByteArray source = value.Str.toUtf8();
    // Names the place of the text, such as "Button1.Caption", so that the same word can be
    // translated differently in two places. CollectTexts must list the same string.
    const QByteArray comment = (Label + u'.' + Assignment.Path).toUtf8();
    value.Str =
        QCoreApplication::translate(FContext.toUtf8().constData(), source.constData(), comment.constData());
}

// The same texts, gathered in their order without applying them; a collection's items are
// labelled as the reader labels them ("StatusBar1.Panels[0]").
void TFormReader::CollectTexts(const QString& Label, const TPropAssignment& Assignment) {
    const TValueNode& value = *Assignment.Value;
    if (value.Kind == TValueKind::vaCollection) {
        const QString collection = Label + u'.' + Assignment.Path;
        // Goes down into collections within items too. The depth was already limited when
        // ReadValue built the tree.
        for (std::size_t i = 0; i < value.Items.size(); ++i)
            for (const TPropAssignment& a : value.Items[i].Props)
                CollectTexts(QStringLiteral("%1[%2]").arg(collection).arg(i), a);
        return;
    }
    if (!IsTranslated(Assignment)) return;
    FTexts->push_back({FContext, Label + u'.' + Assignment.Path, value.Str, value.Line});
}

TComponent* TFormReader::Lookup(const QString& Name) const {
    // The root is compared by itself first, so that a reference may name the form.
    if (Name.compare(FRoot->Name(), Qt::CaseInsensitive) == 0) return FRoot;
    return FRoot->FindComponent(Name);
}

void TFormReader::ResolveFixups() {
    // By index: a reference's writer may itself ask for another one.
    for (std::size_t i = 0; i < FFixups.size(); ++i) {
        // A copy on purpose: Apply may call AddFixup, and a growing vector would move its elements
        // away from under a reference.
        const TFixup f = FFixups[i];
        TComponent* target = Lookup(f.Name);
        if (!target) Error(f.Line, QStringLiteral("Component '%1' not found").arg(f.Name));
        Guard(f.Line, QStringLiteral("Error setting the reference to %1: ").arg(f.Name),
              [&] { f.Apply(target); });
    }
    FFixups.clear();
}

void TFormReader::EndReading() {
    // The reading flags are cleared on all components before the first Loaded runs, so a Loaded
    // that touches another component does not find it still reading. The root comes last, when its
    // components have finished.
    for (TComponent* c : FMade)
        c->SetReading(false);
    FRoot->SetReading(false);
    for (TComponent* c : FMade)
        c->Loaded();
    FRoot->Loaded();
}

} // namespace

// Throws EReadError on a fault in the text. What was applied before the fault stays applied, so a
// root whose reading failed is only partly filled.
void ReadComponentText(TComponent* Root, const QString& Text, const QString& SourceName) {
    TFormReader(Root, Text, SourceName).Read();
}

std::vector<TDescriptionText> ReadDescriptionTexts(const QString& Text, const QString& SourceName) {
    std::vector<TDescriptionText> texts;
    TFormReader(texts, Text, SourceName).Collect();
    return texts;
}

// The file is taken as UTF-8, and its name serves as the source named in error messages. A file
// that cannot be opened gives EFOpenError before the root is touched.
void ReadComponentFile(TComponent* Root, const QString& FileName) {
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(FileName, file.errorString()));
    ReadComponentText(Root, QString::fromUtf8(file.readAll()), FileName);
}
