#include "app/About.h"
#include "app/Main.h"
#include "components/URLLabel.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"
#include "platform/SysUtils.h"
#include "platform/Translations.h"
#include "platform/Version.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>

#include <algorithm>
#include <memory>

TAboutF* AboutF = nullptr;

TAboutF::TAboutF(TComponent* AOwner) : TForm(AOwner) {
    ReadDescription(QStringLiteral(":/AboutF.dfm"));
    AfterConstruction();
}

const TClassInfo& TAboutF::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TAboutF>("TAboutF", &TForm::StaticClassInfo()).Published().Build();
    return info;
}

TAboutF::~TAboutF() {
    if (AboutF == this) AboutF = nullptr;
}

QString TAboutF::BuildDate() {
    const QString date = QString::fromLatin1(__DATE__);
    // In the interface's words: as the compiler writes it in English, the translation's own
    // way otherwise.
    const QLocale shown = InterfaceLocale();
    if (shown.language() == QLocale::English) return date;
    const QDate day = QLocale::c().toDate(date.simplified(), QStringLiteral("MMM d yyyy"));
    return day.isValid() ? shown.toString(day, QStringLiteral("d MMMM yyyy")) : date;
}

void TAboutF::FormCreate(TObject*) {
    Image1->SetPicture(Application->Icon()->Handle().pixmap(32, 32));
    ReadVersionBlock();
    // Comes last because it measures labels whose captions ReadVersionBlock may just have changed.
    FitToText();
}

void TAboutF::ReadVersionBlock() {
    const QString exe = Application->ExeName();
    const QString productName = FileVersionValue(exe, QStringLiteral("ProductName"));
    const QString fileVersion = FileVersionValue(exe, QStringLiteral("FileVersion"));
    if (!productName.isEmpty()) AppName->SetCaption(productName);
    if (!fileVersion.isEmpty())
        Version->SetCaption(
            QCoreApplication::translate("AboutF", "Version %1 (%2)").arg(fileVersion, BuildDate()));
}

void TAboutF::FitToText() {
    // The face shown here may be wider than the design's; the link follows its lead-in and the
    // box grows to hold the longest line, with the OK button at its right edge.
    URLLabel1->SetLeft(std::max(URLLabel1->Left(), Company->Left() + Company->Width() + 5));
    int right = 0;
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* c = dynamic_cast<TControl*>(Components(i)); c && c != OkBtn && c->Parent() != this)
            right = std::max(right, c->Left() + c->Width());
    const int width = std::max(ClientWidth(), right + OkBtn->Width() + 16);
    SetClientWidth(width);
    OkBtn->SetLeft(width - OkBtn->Width() - 5);
    if (auto* frame = dynamic_cast<TControl*>(FindComponent(QStringLiteral("GroupBox1"))))
        frame->SetWidth(width - 2);
}

void TAboutF::FormKeyPress(TObject*, char& Key) {
    // Enter (13) and Escape (27) both close the window.
    if (Key == 13 || Key == 27) OkBtnClick(this);
}

void TAboutF::OkBtnClick(TObject*) { Close(); }

// ---------------------------------------------------------------------------------------------
void TMainF::About1Click(TObject*) {
    // The box goes once ShowModal returns or throws; the global names it only meanwhile.
    const std::unique_ptr<TAboutF> box = std::make_unique<TAboutF>(this);
    AboutF = box.get();
    AboutF->ShowModal();
}
