/*
 * Shows the main form and prints its controls and its whole widget tree to the debug output,
 * without checking anything, for a look at the layout.
 */
#include "tests/support/MainFormFixture.h"
#include "platform/ComCtrls.h"
#include "platform/CoolBar.h"
#include "platform/ToolBar.h"

#include <QApplication>
#include <QDebug>

using StartupTest = MainFormFixture;

TEST_F(StartupTest, DumpTree) {
    CreateMainForm();
    Form->Show();
    QApplication::processEvents();
    // A std::function, because the lambda calls itself by name.
    std::function<void(QWidget*, int)> dump = [&](QWidget* w, int d) {
        qDebug().noquote() << QString(d * 2, ' ') << w->metaObject()->className() << w->geometry() << w->isVisible();
        // Children include objects that are not widgets; the cast skips them.
        for (QObject* c : w->children())
            if (auto* cw = qobject_cast<QWidget*>(c)) dump(cw, d + 1);
    };
    qDebug() << Form->ControlCount() << Form->ComponentCount() << Form->Handle()->children().size();
    for (int i = 0; i < Form->ControlCount(); ++i) qDebug() << Form->Controls(i)->Name() << Form->Controls(i)->Handle()->parent();
    dump(Form->Handle(), 0);
}
