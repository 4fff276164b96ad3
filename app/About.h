#pragma once
// The About box: the icon, the product name and version from the program file's version
// block, the maker's notice and a link to the maker's web page.

#include "platform/Forms.h"

class TButton;
class TImage;
class TLabel;
class TURLLabel;

// The components of the form, set by the form-description reader.
#define TABOUTF_FIELDS(F)                                                                                    \
    F(TImage, Image1)                                                                                        \
    F(TLabel, AppName)                                                                                       \
    F(TLabel, Version)                                                                                       \
    F(TLabel, Company)                                                                                       \
    F(TURLLabel, URLLabel1)                                                                                  \
    F(TButton, OkBtn)

// The handlers the form description binds to events by name.
#define TABOUTF_HANDLERS(M)                                                                                  \
    M(FormCreate, TObject* Sender)                                                                           \
    M(FormKeyPress, TObject* Sender, char& Key)                                                              \
    M(OkBtnClick, TObject* Sender)

class TAboutF : public TForm {
    DECLARE_CLASSINFO
public:
    explicit TAboutF(TComponent* AOwner);
    ~TAboutF() override;

    PUBLISHED_MEMBERS(TABOUTF_FIELDS, TABOUTF_HANDLERS)

    // The build date as the version line shows it: "Oct  3 1999".
    static QString BuildDate();

private:
    void ReadVersionBlock();
    void FitToText();
};

extern TAboutF* AboutF;
