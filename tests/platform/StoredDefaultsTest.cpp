// Every class a form description can name: what a freshly made component of it writes. A
// property left where the class starts it is at its stored default and is not written; only what
// the constructor puts elsewhere on purpose (a control's size) is, so a start value and a stored
// default cannot drift apart unnoticed.

#include "components/Register.h"
#include "platform/FormWriter.h"
#include "platform/Forms.h"
#include "platform/Register.h"
#include "platform/TypInfo.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The names of the properties written for the component named Probe in Text.
std::vector<std::string> WrittenFor(const QString& Text) {
    std::vector<std::string> names;
    const qsizetype begin = Text.indexOf(QStringLiteral("object Probe: "));
    if (begin < 0) return {"<not written>"};
    const qsizetype body = Text.indexOf(u'\n', begin) + 1;
    const qsizetype end = Text.indexOf(QStringLiteral("\n  end"), body);
    static const QRegularExpression property(QStringLiteral("^    ([A-Za-z.]+) = "));
    for (const QString& line : Text.mid(body, end - body).split(u'\n'))
        // A font is written whole, as the writer writes every object property.
        if (const auto m = property.match(line); m.hasMatch() && !m.captured(1).contains(u'.'))
            names.push_back(m.captured(1).toStdString());
    return names;
}

TEST(StoredDefaults, AFreshComponentWritesOnlyWhatItsConstructorSetsOnPurpose) {
    RegisterPlatformClasses();
    RegisterComponentClasses();
    struct TCase {
        const char* Class;
        std::vector<std::string> Written;
    };
    const std::vector<std::string> size{"Width", "Height"};
    for (const TCase& c : std::initializer_list<TCase>{
             {"TAction", {}},
             {"TActionList", {}},
             {"TEditCut", {}},
             {"TMainMenu", {}},
             {"TPopupMenu", {}},
             {"TMenuItem", {}},
             {"TImageList", {}},
             {"TOpenDialog", {}},
             {"TFontDialog", {}},
             {"TFindDialog", {}},
             {"TThreadTimer", {}},
             {"TKelLabel", size},
             {"TPanel", size},
             // An edit control starts in the window colour and as a tab stop, on top of the
             // windowed control's stored defaults.
             {"TMemo", {"Width", "Height", "Color", "TabStop"}},
             {"TToolBar", size},
             {"TCoolBar", size},
             {"TPageControl", {}},
             {"TURLLabel", {}},
             // The menu bar's constructor sets these on top of the tool bar's stored defaults.
             {"TKelMenuBar", {"Height", "AutoSize", "Color", "Flat", "ShowCaptions"}},
         }) {
        SCOPED_TRACE(c.Class);
        const TClassInfo* info = FindClass(QLatin1String(c.Class));
        ASSERT_NE(info, nullptr);
        ASSERT_TRUE(info->Create);
        TForm form(nullptr);
        form.SetName(QStringLiteral("Holder"));
        TComponent* probe = info->Create(&form);
        probe->SetName(QStringLiteral("Probe"));
        if (auto* control = dynamic_cast<TControl*>(probe)) control->SetParent(&form);
        EXPECT_EQ(WrittenFor(WriteComponentText(&form)), c.Written);
    }
}

} // namespace
