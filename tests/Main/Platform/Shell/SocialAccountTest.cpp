// The social account's facade: its login states, the friend list as the network sends it, and
// the invitation that needs a chosen friend.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "VunksVUD/Data/VunksOSXFacebookWrapper.h"

namespace {

// The lambdas installed as platform calls capture nothing, so what they count and the reply they
// hand out live here at namespace scope. SetUp zeroes the counters and TearDown nulls the reply,
// so no test starts with another's values.
int g_Invites = 0;
int g_Panels = 0;
nlohmann::json g_Response;

class SocialAccountTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_Invites = g_Panels = 0;
    // The tests share the instance GetInstance returns, so it is reset both before and after each
    // of them.
    facebook->ResetForTests();
    VunksOSXFacebookWrapper::PlatformCalls calls;
    calls.sendInvite = [] { ++g_Invites; };
    // A null g_Response becomes a null pointer, which is how a test says that there is no response
    // at all, as opposed to a response with an empty list.
    calls.lastResponse = []() -> const nlohmann::json* { return g_Response.is_null() ? nullptr : &g_Response; };
    VunksOSXFacebookWrapper::SetPlatformCalls(calls);
    VunksOSXFacebookWrapper::SetFriendPanelOpener([] { ++g_Panels; });
  }
  void TearDown() override {
    VunksOSXFacebookWrapper::SetPlatformCalls({});
    VunksOSXFacebookWrapper::SetFriendPanelOpener(nullptr);
    facebook->ResetForTests();
    g_Response = nullptr;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const FacebookFriendInfo& f : facebook->GetFriends()) names.push_back(f.name.c_str());
    return names;
  }
  VunksOSXFacebookWrapper* facebook = VunksOSXFacebookWrapper::GetInstance();
};

}  // namespace

TEST_F(SocialAccountTest, TheLoginStatesFollowTheRequestsAndTheirResults) {
  using W = VunksOSXFacebookWrapper;
  facebook->Disconnect();  // only a signed-in account logs out
  EXPECT_EQ(facebook->GetState(), W::kLoggedOut);
  facebook->Connect();
  EXPECT_EQ(facebook->GetState(), W::kConnecting);
  // A failed login counts as idle, and Connect works again from it without a reset in between.
  facebook->OnLoginFailed();
  EXPECT_EQ(facebook->GetState(), W::kLoginFailed);
  EXPECT_TRUE(facebook->IsIdle());
  facebook->Connect();
  facebook->OnLoggedIn();
  facebook->SetUserDetails(0, XString("ann@example.org"), XString("Ann"), XString("42"));
  EXPECT_EQ(facebook->GetState(), W::kLoggedIn);
  EXPECT_STREQ(facebook->GetUserName(0).c_str(), "Ann");
  facebook->Disconnect();
  EXPECT_EQ(facebook->GetState(), W::kLoggingOut);
  // A second request while the logout is under way changes nothing; OnLoggedOut is what ends that
  // state.
  facebook->Disconnect();
  EXPECT_EQ(facebook->GetState(), W::kLoggingOut);
  facebook->OnLoggedOut();
  EXPECT_EQ(facebook->GetState(), W::kLoggedOut);
}

TEST_F(SocialAccountTest, TheFriendListIsSortedByFirstCharacterAndSkipsBadRecords) {
  facebook->SelectFriends();
  EXPECT_TRUE(facebook->IsSelecting());
  // Eight records go in and five come out. A name that is a number, a record without an id and a
  // bare string are dropped, while an empty name is kept. The order follows the character codes: 0
  // for the empty name, 66 for B, 97 for a, 201 for the last. Bea comes before Bert although it
  // was sent after it.
  g_Response = {{"ResponseJSON",
                 {{"data",
                   {{{"name", "anna"}, {"id", "1"}},
                    {{"name", "Bert"}, {"id", "2"}},
                    {{"name", "\xC3\x89mile"}, {"id", "3"}},
                    {{"name", ""}, {"id", "4"}},
                    {{"name", "Bea"}, {"id", "5"}},
                    {{"name", 7}, {"id", "6"}},
                    {{"name", "Nobody"}},
                    "not a record"}}}}};
  facebook->OnFriendsLoaded();
  EXPECT_EQ(Names(), (std::vector<std::string>{"", "Bea", "Bert", "anna", "\xC3\x89mile"}));
  EXPECT_EQ(facebook->GetFriends()[0].firstCharacter, 0);
  // The name is decoded before its first character is taken: the bytes C3 89 are one UTF-8
  // character, 0xC9, not 0xC3.
  EXPECT_EQ(facebook->GetFriends()[4].firstCharacter, 0xC9);
  EXPECT_TRUE(facebook->AreFriendsLoaded());
  EXPECT_EQ(g_Panels, 1);

  // No friends: the list empties and the panel still opens.
  g_Response = {{"ResponseJSON", {{"data", nlohmann::json::array()}}}};
  facebook->OnFriendsLoaded();
  EXPECT_TRUE(facebook->GetFriends().empty());
  EXPECT_EQ(g_Panels, 2);
  // No list at all: the chosen friend is cleared.
  facebook->SetInvitee(XString("Bea"), XString("5"));
  g_Response = nullptr;
  facebook->OnFriendsLoaded();
  EXPECT_STREQ(facebook->GetUserID(1).c_str(), "");
  EXPECT_FALSE(facebook->IsSelecting());
}

TEST_F(SocialAccountTest, AnInvitationNeedsAChosenFriend) {
  facebook->SendInvite();
  EXPECT_EQ(g_Invites, 0);
  facebook->SetInvitee(XString("Bea"), XString("5"));
  // Index 1 is the chosen friend and index 0 the account itself. SetInvitee gives a name and an id
  // only, so the email stays empty.
  EXPECT_STREQ(facebook->GetUserEmail(1).c_str(), "");
  facebook->SendInvite();
  EXPECT_EQ(g_Invites, 1);
  // Having sent one invitation leaves no lasting permission: once the friend is cleared, the count
  // stays at 1.
  facebook->ClearInvitee();
  facebook->SendInvite();
  EXPECT_EQ(g_Invites, 1);
}
