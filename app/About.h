#pragma once
// The About box: the icon, the product name and version from the program file's version
// block, the maker's notice and a link to the maker's web page.

#include "platform/Forms.h"

class TButton;
class TImage;
class TLabel;
class TURLLabel;

class TAboutF : public TForm {
    DECLARE_CLASSINFO
public:
    explicit TAboutF(TComponent* AOwner);

    TImage* Image1 = nullptr;
    TLabel* AppName = nullptr;
    TLabel* Version = nullptr;
    TLabel* Company = nullptr;
    TURLLabel* URLLabel1 = nullptr;
    TButton* OkBtn = nullptr;

    void FormCreate(TObject* Sender);
    void FormKeyPress(TObject* Sender, char& Key);
    void OkBtnClick(TObject* Sender);

    // The build date as the version line shows it: "Oct  3 1999".
    static QString BuildDate();

private:
    void ReadVersionBlock();
    void FitToText();
};

extern TAboutF* AboutF;
