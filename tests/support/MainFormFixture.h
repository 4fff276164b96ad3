#pragma once
// A fresh main window for every test, with the scripted interaction double, no command-line
// arguments, the numbering of untitled documents starting again and a settings folder of its
// own, so that what one test stores is not what the next one reads.

#include "app/Doc.h"
#include "app/Main.h"
#include "tests/support/ScopedConfigHome.h"
#include "tests/support/ScriptedInteraction.h"

#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

class QWidget;
class TMemo;
class TMenuItem;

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
    // The active document's memo.
    TMemo* Memo() const;
    // The window's menu item of that name; a missing one fails the test.
    TMenuItem* Item(const char* Name) const;

    QTemporaryDir ConfigFolder;
    ScopedConfigHome ConfigHome{ConfigFolder.path()};
    ScriptedInteraction Interaction;
    TMainF* Form = nullptr;
};

// Presses a key in the window as the user would: through the window's native road.
void PressKey(TMainF* Form, int Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier);

// Drops Urls at the centre of Target, a widget of the window, as the desktop does: the drag
// enters and moves there and is dropped, and Qt hands each step up to the widget that takes it.
// True when the drop was taken. The window opens dropped files afterwards, from a posted
// message: DeliverPosted() hands it over.
bool DropOn(QWidget* Target, const QList<QUrl>& Urls);
void DeliverPosted();
