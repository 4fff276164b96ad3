#pragma once
// A shown form with one memo filling it and holding the focus: the memo as the user meets it.

#include "platform/Forms.h"
#include "platform/StdCtrls.h"

#include <gtest/gtest.h>

class MemoFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Form = new TForm(nullptr);
        Memo = new TMemo(Form);
        Memo->SetParent(Form);
        Memo->SetAlign(alClient);
        Form->Show();
        Memo->SetFocus();
    }
    void TearDown() override { delete Form; }
    TForm* Form = nullptr;
    TMemo* Memo = nullptr;
};
