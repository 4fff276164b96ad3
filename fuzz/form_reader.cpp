// The form-description reader on any text, onto a form of the platform's classes with a few
// published fields and methods: its read error is the only way out (any other exception ends
// the process, so libFuzzer reports it).
#include "app/Main.h"
#include "fuzz/FuzzSupport.h"
#include "platform/ActnList.h"
#include "platform/Classes.h"
#include "platform/ComCtrls.h"
#include "platform/FormReader.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "platform/TypInfo.h"

namespace {

// The form that each input is read onto. Its members give the description names to bind to, and
// the handlers are empty because running them is not what is tested. FormClose takes a second
// parameter, so handlers of two signatures can be named.
class TFuzzForm : public TForm {
    DECLARE_CLASSINFO
public:
    using TForm::TForm;
    void FormCreate(TObject*) {}
    void ItemClick(TObject*) {}
    void FormClose(TObject*, TCloseAction&) {}
    TMainMenu* MainMenu1 = nullptr;
    TMenuItem* Item1 = nullptr;
    TMemo* Memo1 = nullptr;
    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabSheet1 = nullptr;
    TActionList* ActionList1 = nullptr;
    TAction* Action1 = nullptr;
};

const TClassInfo& TFuzzForm::StaticClassInfo() {
    using C = TFuzzForm;
    // Built on the first call and shared by every later form. A member is published under the
    // string given here, so a new field or handler needs its own entry.
    static const TClassInfo info = TClassBuilder<C>("TFuzzForm", &TForm::StaticClassInfo())
                                       .Field("MainMenu1", &C::MainMenu1)
                                       .Field("Item1", &C::Item1)
                                       .Field("Memo1", &C::Memo1)
                                       .Field("PageControl1", &C::PageControl1)
                                       .Field("TabSheet1", &C::TabSheet1)
                                       .Field("ActionList1", &C::ActionList1)
                                       .Field("Action1", &C::Action1)
                                       .Method("FormCreate", &C::FormCreate)
                                       .Method("ItemClick", &C::ItemClick)
                                       .Method("FormClose", &C::FormClose)
                                       .Build();
    return info;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Qt comes first, as no widget may be created before the QApplication. The TApplication below
    // is never deleted and serves all inputs.
    Fuzz::StartQt(true);
    PrepareProgram();
    new TApplication(nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    // Malformed UTF-8 becomes U+FFFD here, so a lone byte FF still reaches the reader as one
    // character.
    const QString text = QString::fromUtf8(Fuzz::Bytes(Data, Size));
    // A fresh form for each input, without an owner: leaving the scope destroys it, also when a
    // read error has left it half built.
    TFuzzForm form(nullptr);
    try {
        ReadComponentText(&form, text, QStringLiteral("fuzz.dfm"));
    } catch (const EReadError&) {}
    return 0;
}
