/*
 * Builds, queries and tears down the main window around each test, and feeds it input. SetUp
 * installs the interaction double before CreateMainForm can build a window; the accessors read
 * through Form, so they need that call first. The free functions send their events synchronously,
 * so the handlers have run when they return.
 */
#include "tests/support/MainFormFixture.h"
#include "platform/ComCtrls.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QWindow>

void MainFormFixture::SetUp() {
    ASSERT_TRUE(ConfigFolder.isValid());
    Application->SetInteraction(&Interaction);
}

void MainFormFixture::TearDown() {
    // A test that closed the window may have let it free itself already.
    if (MainF == Form) delete Form;
    Form = nullptr;
    MainF = nullptr;
    // Comes after the delete, so that a question asked while the window is destroyed still meets
    // the double.
    Application->SetInteraction(nullptr);
}

void MainFormFixture::CreateMainForm(const QStringList& Params) {
    // Has to precede CreateForm, which already runs the window's OnCreate.
    Application->SetParams(Params);
    Application->CreateForm(MainF);
    Form = MainF;
}

void MainFormFixture::Idle() { Application->DoActionIdle(); }

QString MainFormFixture::TabCaption(int Index) const { return Form->PageControl1->Pages(Index)->Caption(); }

int MainFormFixture::ActiveIndex() const { return Form->PageControl1->ActivePageIndex(); }

TMemo* MainFormFixture::Memo() const { return Form->ActiveMemo(); }

TMenuItem* MainFormFixture::Item(const char* Name) const {
    auto* item = dynamic_cast<TMenuItem*>(Form->FindComponent(QLatin1String(Name)));
    // Does not stop the test: the caller still receives the null pointer.
    EXPECT_NE(item, nullptr) << Name;
    return item;
}

void PressKey(TMainF* Form, int Key, Qt::KeyboardModifiers Modifiers) {
    QWidget* w = Form->Handle();
    // A widget may have no windowHandle() until it has been shown.
    if (!w->isVisible()) Form->Show();
    QTest::keyClick(w->windowHandle(), Qt::Key(Key), Modifiers);
}

bool DropOn(QWidget* Target, const QList<QUrl>& Urls) {
    QMimeData data;
    data.setUrls(Urls);
    const QPoint at = Target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Target, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Target, &drop);
    // The move's answer does not count.
    return enter.isAccepted() && drop.isAccepted();
}

void DeliverPosted() { QCoreApplication::processEvents(); }
