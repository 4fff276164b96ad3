#pragma once
// A fresh main window for every test, with the scripted interaction double, no command-line
// arguments and the numbering of untitled documents starting again.

#include "app/Doc.h"
#include "app/Main.h"
#include "tests/support/ScriptedInteraction.h"

#include <QStringList>
#include <gtest/gtest.h>

class MainFormFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Builds the window as start-up does (its OnCreate included) with these arguments.
    void CreateMainForm(const QStringList& Params = {});
    // Runs the idle-time action update, as the event loop does when it falls idle.
    void Idle();
    QString TabCaption(int Index) const;
    int ActiveIndex() const;

    ScriptedInteraction Interaction;
    TMainF* Form = nullptr;
};

// Presses a key in the window as the user would: through the window's native road.
void PressKey(TMainF* Form, int Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier);
