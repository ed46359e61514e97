// The picked contacts' list: what a pick adds, what a cancel leaves, and the presenter asked
// once per opening.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VunksiPhoneZIZ/Classes/AddressBookContacts.h"

namespace {

int g_Shown = 0;
int g_Dismissed = 0;

class AddressBookContactsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_Shown = g_Dismissed = 0;
    AddressBookContacts::GetInstance()->ResetForTests();
    AddressBookContacts::AttachPicker({[] { ++g_Shown; }, [] { ++g_Dismissed; }});
  }
  void TearDown() override { AddressBookContacts::GetInstance()->ResetForTests(); }
};

}  // namespace

TEST_F(AddressBookContactsTest, APickAddsEveryAddressAndNumberAndClosesTheList) {
  AddressBookContacts* contacts = AddressBookContacts::GetInstance();
  contacts->Open();
  contacts->Open();  // open already: the picker is not asked for twice
  EXPECT_EQ(g_Shown, 1);
  bool cancelled = true;
  EXPECT_TRUE(contacts->GetState(&cancelled));
  contacts->ContactSelected({XString("ann@example.org"), XString("ann@work.example")}, {XString("+44 20 7946 0000")});
  EXPECT_FALSE(contacts->GetState(&cancelled));
  EXPECT_FALSE(cancelled);
  EXPECT_EQ(g_Dismissed, 1);
  ASSERT_EQ(contacts->GetEmailCount(), 2u);
  EXPECT_STREQ(contacts->GetEmail(1).c_str(), "ann@work.example");
  ASSERT_EQ(contacts->GetPhoneCount(), 1u);
  EXPECT_STREQ(contacts->GetPhone(0).c_str(), "+44 20 7946 0000");
  EXPECT_STREQ(contacts->GetEmail(2).c_str(), "") << "past the end";

  // The next opening starts empty; a cancel leaves it empty and cancelled.
  contacts->Open();
  EXPECT_EQ(contacts->GetEmailCount(), 0u);
  contacts->Close(true);
  EXPECT_FALSE(contacts->GetState(&cancelled));
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(contacts->GetPhoneCount(), 0u);
  contacts->Close(false);  // closed already: nothing changes
  EXPECT_FALSE(contacts->GetState(&cancelled));
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(g_Dismissed, 2);
}
