// The hyperlink label: what it draws, what the mouse does to it (through the window, as a user's
// mouse does), its published properties in a form description, and what its Command opens.

#include "components/URLLabel.h"
#include "platform/ExtCtrls.h"
#include "platform/FormReader.h"
#include "platform/FormWriter.h"
#include "platform/Forms.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// A form that publishes a handler of each kind the label's events take, and records each call.
class TLinkForm : public TForm {
    DECLARE_CLASSINFO
public:
    using TForm::TForm;
    // Filled by the form reader through the published field or by ShownLink directly. The press
    // and release handlers read it, so it must be set before a mouse event arrives.
    TURLLabel* Link = nullptr;
    TGroupBox* Box = nullptr;
    // One entry for each handler call, in order of arrival. Tests clear it to drop what came
    // before the part they check.
    QStringList Calls;

    void LinkClick(TObject*) { Calls << QStringLiteral("click"); }
    void LinkDblClick(TObject*) { Calls << QStringLiteral("dblclick"); }
    void LinkMouseDown(TObject*, TMouseButton Button, TShiftState Shift, int X, int Y) {
        // The second press of a double click at (5, 5) in the label gives "down left 5,5 double
        // pressed". The state is read while the handler runs, which shows that the label counts as
        // pressed before OnMouseDown fires. A button other than the left is noted as "right".
        Calls << QStringLiteral("down %1 %2,%3%4%5")
                     .arg(Button == mbLeft ? "left" : "right")
                     .arg(X)
                     .arg(Y)
                     .arg(Shift.Contains(ssDouble) ? " double" : "")
                     .arg(Link->Pressed() ? " pressed" : "");
    }
    void LinkMouseUp(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
        // " pressed" would appear here if the label were still pressed when OnMouseUp fires; the
        // tests expect it to be gone by then.
        Calls << QStringLiteral("up %1 %2,%3%4")
                     .arg(Button == mbLeft ? "left" : "right")
                     .arg(X)
                     .arg(Y)
                     .arg(Link->Pressed() ? " pressed" : "");
    }
    void LinkMouseMove(TObject*, TShiftState, int X, int Y) {
        Calls << QStringLiteral("move %1,%2").arg(X).arg(Y);
    }
    // The four drag handlers record nothing. They give the drag events of FullLink a method to be
    // bound to and a name to be written back.
    void LinkDragDrop(TObject*, TObject*, int, int) {}
    void LinkDragOver(TObject*, TObject*, int, int, TDragState, bool&) {}
    void LinkEndDrag(TObject*, TObject*, int, int) {}
    void LinkStartDrag(TObject*, TDragObject*&) {}
};

const TClassInfo& TLinkForm::StaticClassInfo() {
    // Built once, on the first call. The names are the ones a form description uses: "object Link"
    // fills the field Link, and "OnClick = LinkClick" finds the method. A handler added to
    // FullLink needs its entry here as well.
    static const TClassInfo info = TClassBuilder<TLinkForm>("TLinkForm", &TForm::StaticClassInfo())
                                       .Field("Link", &TLinkForm::Link)
                                       .Field("Box", &TLinkForm::Box)
                                       .Method("LinkClick", &TLinkForm::LinkClick)
                                       .Method("LinkDblClick", &TLinkForm::LinkDblClick)
                                       .Method("LinkMouseDown", &TLinkForm::LinkMouseDown)
                                       .Method("LinkMouseUp", &TLinkForm::LinkMouseUp)
                                       .Method("LinkMouseMove", &TLinkForm::LinkMouseMove)
                                       .Method("LinkDragDrop", &TLinkForm::LinkDragDrop)
                                       .Method("LinkDragOver", &TLinkForm::LinkDragOver)
                                       .Method("LinkEndDrag", &TLinkForm::LinkEndDrag)
                                       .Method("LinkStartDrag", &TLinkForm::LinkStartDrag)
                                       .Build();
    return info;
}

// Every property of the label's list set away from its default, every event bound.
const QString FullLink = QStringLiteral("object LinkForm: TLinkForm\n"
                                        "  Left = 0\n"
                                        "  Top = 0\n"
                                        "  Width = 300\n"
                                        "  Height = 100\n"
                                        "  Color = clBtnFace\n"
                                        "  object Box: TGroupBox\n"
                                        "    Left = 150\n"
                                        "    Width = 100\n"
                                        "    Height = 50\n"
                                        "  end\n"
                                        "  object Link: TURLLabel\n"
                                        "    Left = 8\n"
                                        "    Top = 8\n"
                                        "    Width = 100\n"
                                        "    Height = 13\n"
                                        "    Align = alTop\n"
                                        "    Alignment = taRightJustify\n"
                                        "    AutoSize = False\n"
                                        "    Caption = 'Tom & Jerry'\n"
                                        "    Color = clSilver\n"
                                        "    Command = 'readme.txt'\n"
                                        "    DragCursor = crHandPoint\n"
                                        "    DragMode = dmAutomatic\n"
                                        "    Enabled = False\n"
                                        "    FocusControl = Box\n"
                                        "    ParentColor = False\n"
                                        "    ParentFont = False\n"
                                        "    Font.Height = -15\n"
                                        "    ParentShowHint = False\n"
                                        "    ShowAccelChar = False\n"
                                        "    ShowHint = True\n"
                                        "    Transparent = True\n"
                                        "    Visible = False\n"
                                        "    WordWrap = True\n"
                                        "    OnClick = LinkClick\n"
                                        "    OnDblClick = LinkDblClick\n"
                                        "    OnDragDrop = LinkDragDrop\n"
                                        "    OnDragOver = LinkDragOver\n"
                                        "    OnEndDrag = LinkEndDrag\n"
                                        "    OnMouseDown = LinkMouseDown\n"
                                        "    OnMouseMove = LinkMouseMove\n"
                                        "    OnMouseUp = LinkMouseUp\n"
                                        "    OnStartDrag = LinkStartDrag\n"
                                        "  end\n"
                                        "end\n");

// Counts the events of one type that reach a widget.
class TEventCounter : public QObject {
public:
    TEventCounter(QWidget* Widget, QEvent::Type Type, int& Count) : FType(Type), FCount(Count) {
        // The counter watches as an event filter, which Qt drops when the counter is destroyed.
        // Count is kept by reference, so the caller's variable must outlive the counter.
        Widget->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* Event) override {
        if (Event->type() == FType) ++FCount;
        // False lets the event go on to the widget, so counting changes nothing in what the label
        // does.
        return false;
    }

private:
    QEvent::Type FType;
    int& FCount;
};

class URLLabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The form reader creates components by class name, so the classes are registered before
        // any description is read. This runs before each test, so the same three are registered
        // again each time.
        for (const TClassInfo* c :
             {&TLinkForm::StaticClassInfo(), &TURLLabel::StaticClassInfo(), &TGroupBox::StaticClassInfo()})
            RegisterClass(*c);
    }
    // A shown window with one label at (10, 10), its handlers bound as a description binds them.
    std::unique_ptr<TLinkForm>
    ShownLink(const QString& Caption = QStringLiteral("https://scribora.example.org")) {
        auto form = std::make_unique<TLinkForm>(nullptr);
        form->SetBounds(100, 100, 300, 100);
        // The form owns the label and deletes it, so a test frees nothing but the form.
        form->Link = new TURLLabel(form.get());
        form->Link->SetParent(form.get());
        // Width and height are left at 0 for the label to size itself to its caption. The position
        // fixes the arithmetic of the mouse tests: (15, 15) in the window is (5, 5) in the label.
        form->Link->SetBounds(10, 10, 0, 0);
        form->Link->SetCaption(Caption);
        form->Link->OnClick = TNotifyEvent(form.get(), &TLinkForm::LinkClick);
        form->Link->OnDblClick = TNotifyEvent(form.get(), &TLinkForm::LinkDblClick);
        form->Link->OnMouseDown = TMouseEvent(form.get(), &TLinkForm::LinkMouseDown);
        form->Link->OnMouseUp = TMouseEvent(form.get(), &TLinkForm::LinkMouseUp);
        form->Link->OnMouseMove = TMouseMoveEvent(form.get(), &TLinkForm::LinkMouseMove);
        form->Show();
        // An assertion that returns early cannot be used in a function with a result, so a window
        // that never appears is reported here and the test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form->Handle()));
        return form;
    }
    // Renders the control's own widget into an image, so two labels can be compared pixel by pixel
    // wherever they stand in the form.
    static QImage Drawn(TControl* Control) { return Control->Handle()->grab().toImage(); }
};

TEST_F(URLLabelTest, WithoutAccelCharsAnAmpersandIsDrawnOnceAsItIs) {
    // "Tom & Jerry" drawn literally looks like "Tom && Jerry" with the "&&" read as one "&".
    auto form = ShownLink(QStringLiteral("Tom & Jerry"));
    // Only this label takes "&" literally; the one made next keeps the default and reads "&&" as a
    // single "&".
    form->Link->SetShowAccelChar(false);
    auto* escaped = new TURLLabel(form.get());
    escaped->SetParent(form.get());
    escaped->SetBounds(10, 40, 0, 0);
    escaped->SetCaption(QStringLiteral("Tom && Jerry"));
    EXPECT_EQ(form->Link->Width(), escaped->Width());
    EXPECT_EQ(Drawn(form->Link), Drawn(escaped));
    // And it is not the same as the single "&" read as an access letter.
    escaped->SetCaption(QStringLiteral("Tom & Jerry"));
    // Shows that the comparison above can fail: with the "&" taken as a mark for the access
    // letter, the picture differs.
    EXPECT_NE(Drawn(form->Link), Drawn(escaped));
}

TEST_F(URLLabelTest, TheHoverAndActiveFontWritersCopyTheFontAndNeitherRepaintNorResize) {
    auto form = ShownLink();
    QWindow* window = form->Handle()->windowHandle();
    // Paints still pending from showing the window are served first, or the counter would include
    // them.
    QCoreApplication::processEvents();
    int paints = 0;
    TEventCounter counter(form->Link->Handle(), QEvent::Paint, paints);
    const QSize before = form->Link->BoundsRect().size();
    TFont big;
    // Starting from the label's own font leaves height and colour as the only differences.
    big.Assign(form->Link->Font());
    big.SetHeight(-30);
    big.SetColor(clRed);
    form->Link->SetHoverFont(&big);
    TFont pressed;
    pressed.Assign(&big);
    pressed.SetHeight(-40);
    form->Link->SetActiveFont(&pressed);
    // A repaint asked for by the writers would only be queued, so it needs this chance to arrive;
    // without it the count would be 0 whatever they did.
    QCoreApplication::processEvents();
    EXPECT_EQ(paints, 0);
    EXPECT_EQ(form->Link->BoundsRect().size(), before);
    // The fonts are compared by value, since the label returns its own objects and not the ones
    // passed in.
    EXPECT_TRUE(*form->Link->HoverFont() == big);
    EXPECT_TRUE(*form->Link->ActiveFont() == pressed);
    // The label's own copies: a change to the fonts given afterwards reaches neither.
    big.SetHeight(-8);
    pressed.SetColor(clNavy);
    // The hover font keeps -30 although big is now -8, and the active font keeps the red it took
    // over from big although pressed is now navy.
    EXPECT_EQ(form->Link->HoverFont()->Height(), -30);
    EXPECT_EQ(form->Link->ActiveFont()->Color(), clRed);
    // The next change of state shows them: the label grows for the hover font, more when pressed.
    form->Link->Perform(CM_MOUSEENTER);
    // Kept for the three-way comparison: the normal height is less than that with the hover font
    // at -30, which is less than that with the active font at -40.
    const int hovered = form->Link->Height();
    EXPECT_GT(hovered, before.height());
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(15, 15));
    EXPECT_GT(form->Link->Height(), hovered);
    // Ends the press, so the form is not destroyed with the label still holding the mouse.
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(15, 15));
}

TEST_F(URLLabelTest, ADoubleClickIsOneClickAndItsSecondPressShowsThePressedFont) {
    auto form = ShownLink();
    QWindow* window = form->Handle()->windowHandle();
    const QPoint at(15, 15); // in the window; (5, 5) in the label
    // Brings the pointer over the label first; the move this records is cleared next, so that only
    // the double click remains in the list.
    QTest::mouseMove(window, at);
    form->Calls.clear();
    QTest::mouseDClick(window, Qt::LeftButton, {}, at);
    // The order is part of the check: OnClick comes before the first OnMouseUp, and OnDblClick
    // before the second OnMouseDown. The second release brings no further click.
    EXPECT_EQ(form->Calls.join(" | "), "down left 5,5 pressed | click | up left 5,5 | dblclick | "
                                       "down left 5,5 double pressed | up left 5,5");
    EXPECT_FALSE(form->Link->Pressed());
}

TEST_F(URLLabelTest, TheMouseFiresItsEventsWithButtonAndPositionAndHoldsTheLabel) {
    auto form = ShownLink();
    QWindow* window = form->Handle()->windowHandle();
    // With the label at (10, 10), the window's (14, 13) is recorded as 4,3. The later points
    // follow the same way: (200, 80) gives 190,70 and (250, 90) gives 240,80.
    QTest::mouseMove(window, QPoint(14, 13));
    QTest::mousePress(window, Qt::RightButton, {}, QPoint(14, 13));
    // Released outside the label: the label still hears it, and it is no click.
    QTest::mouseRelease(window, Qt::RightButton, {}, QPoint(200, 80));
    // The pointer was last outside the label, so this press at a new place is preceded by a move,
    // recorded as "move 2,2".
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(12, 12));
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(250, 90));
    // Neither release brings a "click": the first belongs to the right button, and both fall
    // outside the label. The moves to 190,70 and 240,80 arrive all the same, because the pressed
    // label holds the mouse.
    EXPECT_EQ(form->Calls.join(" | "), "move 4,3 | down right 4,3 pressed | move 190,70 | up right 190,70 | "
                                       "move 2,2 | down left 2,2 pressed | move 240,80 | up left 240,80");
}

TEST_F(URLLabelTest, EveryPublishedPropertyAndEventIsReadAndWrittenBack) {
    TLinkForm first(nullptr);
    ReadComponentText(&first, FullLink, QStringLiteral("link.dfm"));
    TURLLabel* link = first.Link;
    ASSERT_TRUE(link);
    EXPECT_EQ(link->Align(), alTop);
    EXPECT_EQ(link->Alignment(), taRightJustify);
    EXPECT_FALSE(link->AutoSize());
    EXPECT_EQ(link->Color(), clSilver);
    EXPECT_FALSE(link->ParentColor());
    EXPECT_EQ(link->DragCursor(), crHandPoint);
    EXPECT_EQ(link->DragMode(), dmAutomatic);
    // The name in the description has to resolve to the very Box that the same form created.
    EXPECT_EQ(link->FocusControl(), first.Box);
    EXPECT_FALSE(link->ParentShowHint());
    EXPECT_TRUE(link->ShowHint());
    EXPECT_FALSE(link->ShowAccelChar());
    EXPECT_TRUE(link->Transparent());
    EXPECT_TRUE(link->WordWrap());
    EXPECT_EQ(link->Font()->Height(), -15);
    // An event converts to true once a handler is bound, so these lines show that the method names
    // were found in the form's class information.
    for (auto* event : {&link->OnClick, &link->OnDblClick})
        EXPECT_TRUE(*event);
    EXPECT_TRUE(link->OnMouseDown && link->OnMouseUp && link->OnMouseMove);
    EXPECT_TRUE(link->OnDragDrop && link->OnDragOver && link->OnEndDrag && link->OnStartDrag);

    const QString written = WriteComponentText(&first);
    for (const QString& line : FullLink.split(QLatin1Char('\n'))) {
        // Lines indented by at least four spaces are the properties of the two child components.
        // The form's own properties and the object and end lines are passed over.
        if (!line.startsWith(QLatin1String("    "))) continue;
        EXPECT_TRUE(written.contains(line.trimmed())) << qPrintable(line.trimmed()) << " not written in\n"
                                                      << qPrintable(written);
    }
    TLinkForm second(nullptr);
    ReadComponentText(&second, written, QStringLiteral("written.dfm"));
    // Reading the written text and writing it again must give the same text, which also catches
    // lines that are added, lost or moved on the second pass.
    EXPECT_EQ(WriteComponentText(&second), written);
}

TEST_F(URLLabelTest, AFreshLabelWritesNoneOfItsDefaults) {
    // Under a window that shows hints, whose colour the label takes.
    TLinkForm form(nullptr);
    // Makes the label's ShowHint true through its parent. The property then differs from a plain
    // false, yet must not be written while ParentShowHint holds.
    form.SetShowHint(true);
    form.Link = new TURLLabel(&form);
    form.Link->SetName(QStringLiteral("Link"));
    form.Link->SetParent(&form);
    EXPECT_TRUE(form.Link->ShowHint());
    EXPECT_TRUE(form.Link->ParentColor());
    const QString written = WriteComponentText(&form);
    // Starts at the label, so the form's own ShowHint or Color cannot be mistaken for the label's.
    const QString label = written.mid(written.indexOf(QLatin1String("object Link")));
    for (const char* name :
         {"AutoSize", "Color", "DragCursor", "DragMode", "FocusControl", "ParentColor", "ParentShowHint",
          "ShowHint", "ShowAccelChar", "Transparent", "WordWrap", "Alignment"})
        EXPECT_FALSE(label.contains(QStringLiteral("\n    %1 = ").arg(QLatin1String(name))))
            << name << " written in\n"
            << qPrintable(label);
}

// What a click opens, seen through a stand-in for the desktop's opener on PATH.
class URLLabelCommandTest : public URLLabelTest {
protected:
    void SetUp() override {
        URLLabelTest::SetUp();
        ASSERT_TRUE(Dir.isValid());
        QDir(Dir.path()).mkpath(QStringLiteral("bin"));
        QDir(Dir.path()).mkpath(QStringLiteral("work"));
        // Set before the first call of Script, which writes this path into each script.
        Log = Dir.filePath(QStringLiteral("log"));
        // Stands under the name by which the desktop's opener is looked up, so a link that is
        // opened leaves a line in the log and starts no browser.
        Script(Dir.filePath(QStringLiteral("bin/xdg-open")), QStringLiteral("opener"));
        Program = Dir.filePath(QStringLiteral("tool"));
        Script(Program, QStringLiteral("tool"));
        // Same file name as Program, but in the current folder and with a different log name: had
        // the relative command "tool" been run, the log would read "local tool".
        Script(Dir.filePath(QStringLiteral("work/tool")), QStringLiteral("local tool"));
        // PATH and the current folder belong to the whole process, so both are saved here for
        // TearDown to put back.
        OldPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(Dir.filePath(QStringLiteral("bin"))) + ":" + OldPath);
        OldFolder = QDir::currentPath();
        // Relative commands are resolved against this folder, which is why the expected paths
        // begin with it.
        QDir::setCurrent(Dir.filePath(QStringLiteral("work")));
    }
    void TearDown() override {
        qputenv("PATH", OldPath);
        // The process leaves the temporary folder before Dir, destroyed after TearDown, removes
        // it.
        QDir::setCurrent(OldFolder);
    }
    // A script that writes one line to the log: its name and each argument in brackets.
    void Script(const QString& Path, const QString& Name) {
        QFile f(Path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The brackets show where each argument begins and ends: one argument "a b" is logged as
        // "opener [a b]", two as "opener [a] [b]". An address or path split on its way would
        // therefore show up. The line is put together first and appended by a single echo.
        f.write(QStringLiteral("#!/bin/sh\nline='%1'\nfor a in \"$@\"; do line=\"$line [$a]\"; done\n"
                               "echo \"$line\" >> '%2'\n")
                    .arg(Name, Log)
                    .toLocal8Bit());
        // Closing writes the text out, and Linux refuses to run a file that is still open for
        // writing.
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    QStringList LogLines(qsizetype Count) const {
        // The scripts run as processes of their own and write at some later time, so the log is
        // polled. After ten seconds whatever was read is returned, and the caller's check on the
        // count fails instead of hanging.
        QElapsedTimer t;
        t.start();
        QStringList lines;
        while (t.elapsed() < 10000) {
            // Opened anew in each round: until a script has written there is no log, the open
            // fails and the list stays empty.
            QFile f(Log);
            if (f.open(QIODevice::ReadOnly))
                lines = QString::fromLocal8Bit(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            if (lines.size() >= Count) break;
            // Serves the application's events between two looks at the log.
            QTest::qWait(20);
        }
        return lines;
    }

    QTemporaryDir Dir;
    QString Log, Program, OldFolder;
    QByteArray OldPath;
};

TEST_F(URLLabelCommandTest, AnAddressOrAFileGoesToTheOpenerAndAProgramIsStartedNeverThroughAShell) {
    const QString work = Dir.filePath(QStringLiteral("work"));
    struct Case {
        QString Command;
        QString Expected; // the log line
    };
    // A relative name gets the current folder in front, so "-x notes.txt" reaches the opener as a
    // path beginning with "/" and cannot be read as an option. "HTTP" in capitals still counts as
    // an address and is passed on unchanged. Spaces, ";" and "$(" stay inside a single argument.
    const Case cases[] = {
        {QStringLiteral("readme.txt"), QStringLiteral("opener [%1/readme.txt]").arg(work)},
        {QStringLiteral("https://scribora.example.org/a b"),
         QStringLiteral("opener [https://scribora.example.org/a b]")},
        {QStringLiteral("HTTP://scribora.example.org"),
         QStringLiteral("opener [HTTP://scribora.example.org]")},
        {QStringLiteral("mailto:someone@example.org"), QStringLiteral("opener [mailto:someone@example.org]")},
        {QStringLiteral("-x notes.txt"), QStringLiteral("opener [%1/-x notes.txt]").arg(work)},
        {QStringLiteral("a; touch pwned"), QStringLiteral("opener [%1/a; touch pwned]").arg(work)},
        {QStringLiteral("$(touch pwned)"), QStringLiteral("opener [%1/$(touch pwned)]").arg(work)},
        // An executable by a relative name is a document like any other; by its full path a program.
        {QStringLiteral("tool"), QStringLiteral("opener [%1/tool]").arg(work)},
        {Program, QStringLiteral("tool")},
        {Dir.path(), QStringLiteral("opener [%1]").arg(Dir.path())}, // a folder is opened, not run
    };
    auto form = ShownLink();
    // The log is never emptied, so n is the number of lines due after each case, one per command.
    qsizetype n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.Command));
        form->Calls.clear();
        form->Link->SetCommand(c.Command);
        // Click is called directly, without the mouse, so the only entry expected in Calls is
        // "click".
        form->Link->Click();
        EXPECT_EQ(form->Calls, QStringList{"click"}) << "OnClick runs first, once";
        // Waiting for this case's line before the next click keeps the log in the order of the
        // cases, so the last line belongs to this one.
        const QStringList lines = LogLines(++n);
        ASSERT_EQ(lines.size(), n);
        EXPECT_EQ(lines.back(), c.Expected);
    }
    // A shell that interpreted either of the two "touch pwned" commands would have created this
    // file in the current folder.
    EXPECT_FALSE(QFile::exists(Dir.filePath(QStringLiteral("work/pwned"))));
    // With no Command a click runs OnClick only.
    form->Calls.clear();
    form->Link->SetCommand(QString());
    form->Link->Click();
    EXPECT_EQ(form->Calls, QStringList{"click"});
    // Gives a process started by mistake time to write its line. LogLines(n) then returns at once,
    // as n lines are already there, and an extra one would show in the size.
    QTest::qWait(200);
    EXPECT_EQ(LogLines(n).size(), n);
}

} // namespace
