// The About box: what it shows, read from the program file's own version block, and how it
// closes.
#include "app/About.h"
#include "components/URLLabel.h"
#include "platform/StdCtrls.h"
#include "tests/support/MainFormFixture.h"

#include <QTest>
#include <QWindow>

namespace {

using AboutTest = MainFormFixture;

TEST_F(AboutTest, ShowsTheProductNameAndTheVersionLineOfTheProgramFile) {
    CreateMainForm();
    QString name, version;
    // The queued handler gets the form while the box still exists, so it copies both captions into
    // locals. After About1Click returns the box is gone and could not be read.
    Interaction.Forms.push_back([&](TCustomForm& f) {
        auto& about = static_cast<TAboutF&>(f);
        name = about.AppName->Caption();
        version = about.Version->Caption();
        return mrOk;
    });
    Form->About1Click(Form);
    EXPECT_EQ(name, QStringLiteral("Scribora"));
    EXPECT_EQ(version, QStringLiteral("Version 1.2.0.249 (") + TAboutF::BuildDate() + QStringLiteral(")"));
    EXPECT_EQ(AboutF, nullptr) << "nothing of the box outlives one showing";
}

TEST_F(AboutTest, AFailureWhileTheBoxIsShownStillDestroysIt) {
    CreateMainForm();
    // The lambda only throws, so its return type would be deduced as void; the written int lets it
    // stand where a modal result is expected.
    Interaction.Forms.push_back([](TCustomForm&) -> int { throw Exception(QStringLiteral("shown badly")); });
    EXPECT_THROW(Form->About1Click(Form), Exception);
    EXPECT_EQ(AboutF, nullptr);
    // A null AboutF shows only that the pointer was cleared, so the main form's components are
    // searched for a box still alive.
    for (int i = 0; i < Form->ComponentCount(); ++i)
        EXPECT_EQ(dynamic_cast<TAboutF*>(Form->Components(i)), nullptr) << "the box outlived its showing";
}

TEST_F(AboutTest, TheBuildDateHasTheDayRightAlignedInTwoCharacters) {
    const QString d = TAboutF::BuildDate();
    // Three characters of month, a space, two of day, a space and four of year make 11, as in "Jan
    // 5 2024", which puts the spaces at 3 and 6. The size is asserted first because the indexing
    // below relies on it.
    ASSERT_EQ(d.size(), 11);
    EXPECT_EQ(d[3], QLatin1Char(' '));
    EXPECT_EQ(d[6], QLatin1Char(' '));
}

TEST_F(AboutTest, EnterEscapeAndTheOkButtonCloseTheBox) {
    CreateMainForm();
    // The 0 stands for no key: that pass clicks the OK button instead.
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Escape), 0}) {
        SCOPED_TRACE(key);
        // Each pass has its own box, so an earlier closing cannot satisfy a later check.
        TAboutF box(Form);
        box.Show();
        if (key)
            QTest::keyClick(box.Handle()->windowHandle(), Qt::Key(key));
        else
            box.OkBtn->Click();
        // Either a hidden window or a modal result that has been set counts as closed.
        EXPECT_FALSE(box.Handle()->isVisible() && box.ModalResult() == mrNone);
    }
}

TEST_F(AboutTest, TheLinkShowsTheFontOfItsState) {
    CreateMainForm();
    TAboutF box(Form);
    TURLLabel* link = box.URLLabel1;
    // The steps below build on each other's state, so their order matters.
    EXPECT_EQ(link->StateFont()->Color(), clNavy);
    link->Perform(CM_MOUSEENTER);
    EXPECT_EQ(link->StateFont()->Color(), clRed);
    link->Perform(WM_LBUTTONDOWN);
    EXPECT_EQ(link->StateFont()->Color(), clMaroon);
    link->Perform(CM_MOUSELEAVE);
    EXPECT_EQ(link->StateFont()->Color(), clMaroon) << "pressed wins over hover";
    link->Perform(WM_LBUTTONUP, 0, MakeLParam(-50, -50)); // released outside: no click
    // The pointer left before the release, so the colour goes back to navy and not to the hover's
    // red.
    EXPECT_EQ(link->StateFont()->Color(), clNavy);
}

} // namespace
