// What a screen reader finds in the main window through Qt's accessibility: the window named by
// its caption, the menu bar tool bar a menu bar of named menu items that open their menus, the
// tool bar push buttons named by their hints, and the notices it hears while the keyboard walks
// the menu bar. (The tree as AT-SPI carries it is read in the end-to-end set.)

#include "components/kelMenuBar.h"
#include "platform/ComCtrls.h"
#include "platform/CoolBar.h"
#include "platform/ToolBar.h"
#include "platform/qt/AccessibleNotice.h"
#include "platform/qt/ControlAccessible.h"
#include "tests/support/MainFormFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QTest>

#include <vector>

namespace {
QAccessibleInterface* Face(QWidget* Widget) { return QAccessible::queryAccessibleInterface(Widget); }

struct TRead {
    QAccessible::Role Role;
    QString Name;
};
std::vector<TRead> Children(QAccessibleInterface* Parent) {
    std::vector<TRead> out;
    for (int i = 0; i < Parent->childCount(); ++i)
        if (QAccessibleInterface* c = Parent->child(i); c && !c->state().invisible)
            out.push_back({c->role(), c->text(QAccessible::Name)});
    return out;
}

// The notices sent while a test listens: the kind and the widget each is about.
std::vector<std::pair<QAccessible::Event, QObject*>> Heard;
void Record(QAccessibleEvent* Event) { Heard.emplace_back(Event->type(), Event->object()); }
} // namespace

class AccessibilityTest : public MainFormFixture {
protected:
    void SetUp() override {
        MainFormFixture::SetUp();
        CreateMainForm();
        Form->Show();
        Idle();
    }
    TToolButton* MenuButton(const char* Caption) const {
        for (int i = 0; i < Form->KelMenuBar1->ButtonCount(); ++i)
            if (Form->KelMenuBar1->Buttons(i)->Caption() == QLatin1String(Caption))
                return Form->KelMenuBar1->Buttons(i);
        return nullptr;
    }
};

TEST(StripHotkey, ACaptionIsReadWithoutItsAccessLetterMark) {
    const std::pair<const char*, const char*> cases[] = {
        {"&File", "File"},  {"E&xit", "Exit"},         {"R&&D", "R&D"}, {"&&&Tools", "&Tools"},
        {"Plain", "Plain"}, {"Trailing&", "Trailing"}, {"", ""}};
    for (const auto& [caption, read] : cases)
        EXPECT_EQ(StripHotkey(QString::fromUtf8(caption)), QString::fromUtf8(read)) << caption;
}

TEST_F(AccessibilityTest, TheWindowIsAFrameNamedByItsCaptionAndADialogFormADialog) {
    QAccessibleInterface* window = Face(Form->Handle());
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), QStringLiteral("Scribora - Untitled1"));
    TForm dialog(Form);
    dialog.SetCaption(QStringLiteral("About Scribora"));
    dialog.SetBorderStyle(bsDialog);
    EXPECT_EQ(Face(dialog.Handle())->role(), QAccessible::Dialog);
    EXPECT_EQ(Face(dialog.Handle())->text(QAccessible::Name), QStringLiteral("About Scribora"));
}

TEST_F(AccessibilityTest, TheMenuBarIsAMenuBarOfMenuItemsThatOpenTheirMenus) {
    QAccessibleInterface* bar = Face(Form->KelMenuBar1->Handle());
    ASSERT_EQ(bar->role(), QAccessible::MenuBar);
    const QStringList names{"File", "Edit", "View", "Search", "Convert", "Help"};
    const std::vector<TRead> items = Children(bar);
    ASSERT_EQ(items.size(), std::size_t(names.size()));
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].Role, QAccessible::MenuItem);
        EXPECT_EQ(items[i].Name, names[int(i)]);
    }
    QAccessibleInterface* file = Face(MenuButton("&File")->Handle());
    EXPECT_EQ(file->text(QAccessible::Accelerator),
              QKeySequence(Qt::ALT | Qt::Key_F).toString(QKeySequence::NativeText));
    EXPECT_TRUE(file->state().hasPopup);
    EXPECT_FALSE(file->state().expanded);

    // An assistive technology opens the menu as a click does, once its call has returned.
    ASSERT_EQ(file->actionInterface()->actionNames(),
              QStringList{QAccessibleActionInterface::showMenuAction()});
    file->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    QTRY_VERIFY(QApplication::activePopupWidget());
    EXPECT_EQ(qobject_cast<QMenu*>(QApplication::activePopupWidget())
                  ->actions()
                  .value(0)
                  ->text()
                  .section('\t', 0, 0),
              QStringLiteral("&New"));
    EXPECT_TRUE(file->state().expanded);
    Form->KelMenuBar1->EndMenuTracking();
}

TEST_F(AccessibilityTest, TheToolBarIsPushButtonsNamedByTheirHintsBetweenSeparators) {
    QAccessibleInterface* bar = Face(Form->ToolBar->Handle());
    ASSERT_EQ(bar->role(), QAccessible::ToolBar);
    const std::vector<TRead> buttons = Children(bar);
    QStringList names;
    for (const TRead& b : buttons) {
        if (b.Role == QAccessible::Separator) {
            EXPECT_TRUE(b.Name.isEmpty());
            names << QStringLiteral("|");
            continue;
        }
        EXPECT_EQ(b.Role, QAccessible::PushButton) << b.Name.toStdString();
        names << b.Name;
    }
    EXPECT_EQ(names.join(' '),
              QStringLiteral("New Open Save Close | Find | Cut Copy Paste Delete | Undo | Convert"));

    // A picture button's key is its action's; the Convert button, without a hint, is read by its
    // caption and says that it drops a menu down.
    QAccessibleInterface* open = bar->child(1);
    EXPECT_EQ(open->text(QAccessible::Accelerator),
              QKeySequence(Qt::CTRL | Qt::Key_O).toString(QKeySequence::NativeText));
    EXPECT_TRUE(open->text(QAccessible::Description).isEmpty()) << "the hint is the name, not said twice";
    QAccessibleInterface* convert = bar->child(bar->childCount() - 1);
    EXPECT_TRUE(convert->state().hasPopup);

    // Pressing New through the interface makes a new document, as a click does.
    QAccessibleInterface* make = bar->child(0);
    ASSERT_EQ(make->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    make->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(Form->PageControl1->PageCount(), 2);
}

TEST_F(AccessibilityTest, TheKeyboardWalkingTheMenuBarIsHeardAsFocusAndTheFocusComesBack) {
    Heard.clear();
    const TAccessibleNoticeHandler previous = SetAccessibleNoticeHandler(Record);
    auto focusedOn = [](QObject* Object) {
        for (const auto& [type, object] : Heard)
            if (type == QAccessible::Focus && object == Object) return true;
        return false;
    };
    PressKey(Form, Qt::Key_Alt);
    PressKey(Form, Qt::Key_Right);
    QWidget* edit = MenuButton("&Edit")->Handle();
    EXPECT_TRUE(focusedOn(MenuButton("&File")->Handle()));
    EXPECT_TRUE(focusedOn(edit));
    EXPECT_TRUE(Face(edit)->state().focused);
    EXPECT_FALSE(Face(MenuButton("&File")->Handle())->state().focused);
    Heard.clear();
    PressKey(Form, Qt::Key_Escape);
    EXPECT_FALSE(Face(edit)->state().focused);
    EXPECT_TRUE(focusedOn(QApplication::focusWidget())) << "the text has the keyboard again";
    SetAccessibleNoticeHandler(previous);
}
