// View > Zoom In, Zoom Out and Reset Zoom, their keys and Ctrl with the wheel: one zoom for every
// tab, stored on its own, the editor font left as it is.
#include "platform/Dialogs.h"
#include "platform/Graphics.h"
#include "platform/StdCtrls.h"
#include "platform/qt/MemoHandle.h"
#include "tests/support/MainFormFixture.h"

#include <QApplication>
#include <QSettings>
#include <QTest>
#include <QWheelEvent>

namespace {

// Drives the main form with key presses and wheel events, then reads the zoom back from the memo
// of each open document. Zooms lists those values in DocList order, so comparing it with a whole
// vector checks the number of tabs along with their zooms. The storage test closes the form before
// it opens the settings file and creates a new form afterwards, because the zoom is expected in
// the file after a close and in the editor after a start.
class ViewZoomTest : public MainFormFixture {
protected:
    std::vector<int> Zooms() const {
        std::vector<int> zooms;
        for (TDoc* doc : Form->DocList)
            zooms.push_back(doc->Memo->Zoom());
        return zooms;
    }
    // The form goes away some time after Close, so events are served until MainF is null and only
    // then is the pointer dropped. A failed ASSERT returns from this helper alone and leaves Form
    // set.
    void CloseMainForm() {
        Form->Close();
        ASSERT_TRUE(QTest::qWaitFor([] { return MainF == nullptr; })) << "the window did not free itself";
        Form = nullptr;
    }
    QString StoreFile() const { return ConfigFolder.path() + QStringLiteral("/Scribora/Scribora.ini"); }
};

TEST_F(ViewZoomTest, TheKeysZoomEveryTabAndANewOneTakesTheZoom) {
    CreateMainForm();
    PressKey(Form, Qt::Key_N, Qt::ControlModifier);
    struct Step {
        int Key;
        Qt::KeyboardModifiers Modifiers;
        int Zoom;
    };
    // Ctrl++ comes as Ctrl, Shift and = on most keyboards, and from the keypad without Shift.
    const Step steps[] = {
        {Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, 1},
        {Qt::Key_Equal, Qt::ControlModifier, 2},
        {Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 3},
        {Qt::Key_Minus, Qt::ControlModifier, 2},
        {Qt::Key_0, Qt::ControlModifier, 0},
        {Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, -1},
    };
    // The steps build on one another: from 0 the zoom goes to 1, 2 and 3, back to 2, to 0 with the
    // reset key and then to -1.
    for (const Step& step : steps) {
        PressKey(Form, step.Key, step.Modifiers);
        EXPECT_EQ(Zooms(), (std::vector<int>{step.Zoom, step.Zoom}));
    }
    PressKey(Form, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(Zooms(), (std::vector<int>{-1, -1, -1}));
    EXPECT_EQ(Memo()->GetTextLen(), 0) << "a zoom key typed something";
    EXPECT_FALSE(Memo()->Modified());
}

TEST_F(ViewZoomTest, TheZoomStopsWhereTheEngineDoesAndLeavesTheFontAsItIs) {
    CreateMainForm();
    const int height = Form->FontDialog->Font()->Height();
    const QFont shown = Memo()->Editor()->font();
    // Forty presses overshoot both ends: 20 lead from 0 to the upper limit, and 30 lead from there
    // down to -10.
    for (int i = 0; i < 40; ++i)
        PressKey(Form, Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(Zooms(), (std::vector<int>{20}));
    for (int i = 0; i < 40; ++i)
        PressKey(Form, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(Zooms(), (std::vector<int>{-10}));
    EXPECT_EQ(Form->FontDialog->Font()->Height(), height);
    EXPECT_EQ(Memo()->Editor()->font(), shown);
}

TEST_F(ViewZoomTest, CtrlAndTheWheelOverOneTabZoomEveryTab) {
    CreateMainForm();
    PressKey(Form, Qt::Key_N, Qt::ControlModifier);
    Form->Show();
    QWidget* viewport = Memo()->Editor()->viewport();
    const QPointF at = viewport->rect().center();
    // An angle delta of 120 is one notch of an ordinary wheel, so sending the event twice must
    // give a zoom of 2.
    QWheelEvent up(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &up);
    QApplication::sendEvent(viewport, &up);
    EXPECT_EQ(Zooms(), (std::vector<int>{2, 2}));
    PressKey(Form, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(Zooms(), (std::vector<int>{1, 1}));
}

TEST_F(ViewZoomTest, TheZoomIsStoredInASectionOfItsOwnAndComesBack) {
    CreateMainForm();
    PressKey(Form, Qt::Key_Equal, Qt::ControlModifier);
    PressKey(Form, Qt::Key_Equal, Qt::ControlModifier);
    CloseMainForm();
    {
        QSettings file(StoreFile(), QSettings::IniFormat);
        EXPECT_EQ(file.value(QStringLiteral("View/Zoom")).toString(), QStringLiteral("2"));
        EXPECT_EQ(file.value(QStringLiteral("Scribora/Font_Size")).toString(), QStringLiteral("10"));
        file.beginGroup(QStringLiteral("Scribora"));
        EXPECT_EQ(file.childKeys().size(), 17) << "the designed section holds its seventeen values alone";
    }
    CreateMainForm();
    EXPECT_EQ(Zooms(), (std::vector<int>{2}));
    CloseMainForm();
    // A stored zoom beyond the engine's is taken as the nearest it has.
    {
        // The block ends the QSettings object, whose destructor writes the pending value out,
        // before the next form reads the file.
        QSettings file(StoreFile(), QSettings::IniFormat);
        file.setValue(QStringLiteral("View/Zoom"), QStringLiteral("99"));
    }
    CreateMainForm();
    EXPECT_EQ(Zooms(), (std::vector<int>{20}));
}

} // namespace
