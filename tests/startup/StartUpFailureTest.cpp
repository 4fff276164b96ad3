// A start-up that fails: the entry point shows the failure in the standard error box and ends
// with a status that tells whoever started the program that it did not start.
//
// A program of its own, as the entry point makes the application object itself. One start-up
// step is made to fail: this file has its own ShortToLongPath (the command line's long-form
// step), so the program's own is not linked in.
#include "app/Fileutil.h"
#include "app/Main.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "tests/support/TemporaryHome.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Answers the error box instead of showing it, and notes what it said.
class RecordingInteraction : public TInteraction {
public:
    std::vector<TMessageBoxRequest> Messages;
    int MessageBox(const TMessageBoxRequest& Request) override {
        Messages.push_back(Request);
        return IDOK;
    }
    bool ExecuteDialog(TCommonDialog&) override { return false; }
    int ShowModal(TCustomForm&) override { return mrCancel; }
};

RecordingInteraction Interaction;
int LongFormsAsked = 0;

} // namespace

QString ShortToLongPath(const QString&) {
    ++LongFormsAsked;
    Application->SetInteraction(&Interaction);
    throw Exception(QStringLiteral("The start-up step failed"));
}

QString FindLongName(const QString&) { return {}; }

TEST(StartUpFailureTest, AFailedStartUpIsShownAndEndsTheProgramWithANonZeroStatus) {
    char program[] = "scribora";
    char file[] = "notes.txt";
    char* argv[] = {program, file, nullptr};

    const int status = RunScribora(2, argv);

    EXPECT_EQ(LongFormsAsked, 1) << "the failing step was not reached";
    ASSERT_EQ(Interaction.Messages.size(), 1u);
    EXPECT_EQ(Interaction.Messages[0].Text, QStringLiteral("The start-up step failed."));
    EXPECT_EQ(Interaction.Messages[0].Flags, MB_OK | MB_ICONSTOP);
    EXPECT_NE(status, 0);
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // No QApplication here: the entry point makes its own. A temporary home and settings folder.
    TTemporaryHome home;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return RUN_ALL_TESTS();
}
