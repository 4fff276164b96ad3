// The component gallery: one window with the bitmap-font label left, right and centred, over a
// coloured panel, blinking and scrolling, a thread timer counting its ticks into a label, and the
// hyperlink label. Its form description is made at build time from Gallery.dfm.in with a glyph
// sheet drawn by the project itself.
//
//   build/examples/scribora_gallery        (under a virtual display: xvfb-run -a ...)

#include "components/KelLabel.h"
#include "components/Register.h"
#include "components/ThreadTimer.h"
#include "components/URLLabel.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Program.h"
#include "platform/Register.h"

#include <chrono>
#include <cstdio>
#include <thread>

class TGalleryF : public TForm {
    DECLARE_CLASSINFO
public:
    explicit TGalleryF(TComponent* AOwner)
        : TForm(AOwner), FHoldOnDestroyMs(qEnvironmentVariableIntValue("SCRIBORA_GALLERY_HOLD_MS")) {
        ReadDescription(QStringLiteral(":/Gallery.dfm"));
    }

#define GALLERY_FIELDS(F)                                                                                    \
    F(TKelLabel, TitleLabel)                                                                                 \
    F(TKelLabel, LeftLabel)                                                                                  \
    F(TKelLabel, RightLabel)                                                                                 \
    F(TKelLabel, CenterLabel)                                                                                \
    F(TPanel, Panel1)                                                                                        \
    F(TKelLabel, TransparentLabel)                                                                           \
    F(TKelLabel, BlinkLabel)                                                                                 \
    F(TKelLabel, ScrollLabel)                                                                                \
    F(TKelLabel, CounterLabel)                                                                               \
    F(TURLLabel, URLLabel1)                                                                                  \
    F(TThreadTimer, Timer1)
#define GALLERY_METHODS(M)                                                                                   \
    M(Timer1Timer, TObject* Sender)                                                                          \
    M(FormDestroy, TObject* Sender)
    PUBLISHED_MEMBERS(GALLERY_FIELDS, GALLERY_METHODS)

private:
    int FTicks = 0;
    // How long the main thread is kept busy as the window is destroyed (SCRIBORA_GALLERY_HOLD_MS),
    // so that the end-to-end test closes it while the timers' ticks wait for the main thread.
    int FHoldOnDestroyMs = 0;
};

const TClassInfo& TGalleryF::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TGalleryF>("TGalleryF", &TForm::StaticClassInfo()).Published().Build();
    return info;
}

// The timer ticks on the main thread (UseSynchronize), so the label may be changed here.
void TGalleryF::Timer1Timer(TObject*) { CounterLabel->SetCaption(QStringLiteral("TICKS: %1").arg(++FTicks)); }

void TGalleryF::FormDestroy(TObject*) {
    if (FHoldOnDestroyMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(FHoldOnDestroyMs));
}

int main(int argc, char** argv) {
    if (!HasDisplay()) {
        std::fprintf(stderr, "The gallery needs a display; without one: xvfb-run -a %s\n", argv[0]);
        return 1;
    }
    const TProgram program(argc, argv, QStringLiteral("scribora-gallery"));
    RegisterPlatformClasses();
    RegisterComponentClasses();
    RegisterClass(TGalleryF::StaticClassInfo());
    TApplication application(nullptr);
    TGalleryF* gallery = nullptr;
    try {
        Application->Initialize();
        Application->SetTitle(QStringLiteral("Scribora gallery"));
        Application->CreateForm(gallery);
        Application->Run();
    } catch (const std::exception& e) {
        Application->ShowException(e);
        return 1;
    }
    return 0;
}
