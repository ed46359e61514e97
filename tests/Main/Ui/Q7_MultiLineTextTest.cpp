// The text and box controls' stand-ins: a record's defaults, and a key without a text shown as
// it stands.
#include "VunksVUD/Ui/Q7_MultiLineText.h"

#include <gtest/gtest.h>

#include "VunksVUD/Ui/Q7_Box.h"

namespace {

TEST(Q7_MultiLineTextTest, AnUnsetRecordShowsItsWarningAndAMissingKeyShowsLiterally) {
  ScreenControlStruct_MultiLineText desc;
  desc.name = "Prompt";
  desc.text = "FEText.Changed";
  desc.Reset();
  EXPECT_TRUE(desc.name.empty());
  std::unique_ptr<Q7_MultiLineText> text = Q7_MultiLineText::Create(desc);
  EXPECT_STREQ(text->GetText().c_str(), "FORGOT TO SET THE TEXT STRING");
  text->SetText("FEText.NoSuchKey", true);  // no string table: the key as it stands
  EXPECT_STREQ(text->GetText().c_str(), "FEText.NoSuchKey");
  ScreenControlStruct_Box box;
  box.top = "TOP";
  std::unique_ptr<Q7_Box> made = Q7_Box::Create(box);
  EXPECT_EQ(made->GetDescription().top, "TOP");
}

}  // namespace
