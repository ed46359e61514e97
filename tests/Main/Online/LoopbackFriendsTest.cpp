// The friends service against the loopback web service (vunks-webservice on 127.0.0.1 on a free
// port, a fresh database, certificates made at test time): alice's friends list of the fixtures,
// a block and an add with their refreshes, and a friend the service refuses. Replies are waited
// for with a bounded guard.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackClient.h"
#include "ServiceFixture.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Online/FriendsRequests.h"
#include "VunksVUD/Online/OnlineClasses.h"
#include "VunksVUD/Online/Q7_FriendsMan.h"

namespace {

using namespace RequestTest;

const LoopbackSetUp kSetUp{
    R"({"accounts": [{"guid": 1, "name": "alice", "email": "alice@example.org", "password": "alice-password"},
                     {"guid": 2, "name": "bob", "email": "bob@example.org", "password": "bob-password"},
                     {"guid": 3, "name": "cid", "email": "cid@example.org", "password": "cid-password"}],
        "lists": [{"owner": 1, "kind": "friends", "members": [2]}]})",
    ""};

std::string FixtureGuid(int n) {
  char text[48];
  std::snprintf(text, sizeof text, "00000000-0000-0000-0000-%012x", n);
  return text;
}

struct Receiver {
  int runs = 0;
  std::string sender;
  void Done(const char* s) {
    ++runs;
    sender = s ? s : "";
  }
};

// Updates until the receiver ran or the service failed (bounded by the guard).
bool AwaitFriends(const Receiver& r, int before, const Q7_FriendsMan& friends) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLoopbackGuardMs);
  while (r.runs == before && friends.GetErrorState() == 0) {
    UpdateServerRequests();
    FrontEnd::Run();
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

TEST(LoopbackFriends, AlicesFriendsFillTheMapABlockAndAnAddRefreshItAndAnUnknownPlayerIsRefused) {
  WithLoopback(
      kSetUp,
      [](LoopbackService&, const std::string&) {
        ResetFriendsRequests();
        ASSERT_EQ(SignIn(false, Record("alice@example.org", "", "alice-password")).Valid, 1);
        ZelPtr<Q7_FriendsMan> friends = CreateService<Q7_FriendsMan>(CLSID_Q7_FriendsMan);
        ASSERT_TRUE(friends);
        ASSERT_EQ(SendBirth(friends.Get()), 0);
        const std::string bob = FixtureGuid(2), cid = FixtureGuid(3);
        Receiver r;
        const auto callback = [&r] { return GenericCallback::ParamId<Receiver>::Make(&Receiver::Done, &r); };

        friends->ResetCallbacks();
        friends->Refresh(callback());
        ASSERT_TRUE(AwaitFriends(r, 0, *friends));
        EXPECT_EQ(r.sender, "FriendsManUpdateComplete");
        EXPECT_EQ(friends->GetFriendCount(), 1);
        EXPECT_EQ(friends->GetBlockedCount(), 0);
        EXPECT_TRUE(friends->IsFriend(bob.c_str()));
        EXPECT_FALSE(friends->IsFriend(cid.c_str()));

        friends->BlockPlayer(cid.c_str(), callback());
        ASSERT_TRUE(AwaitFriends(r, 1, *friends));
        EXPECT_EQ(r.runs, 2);
        EXPECT_EQ(r.sender, "FriendsManUpdateComplete");
        EXPECT_TRUE(friends->IsBlocked(cid.c_str()));
        EXPECT_EQ(friends->GetBlockedCount(), 1);

        friends->AddFriend(cid.c_str(), callback());
        ASSERT_TRUE(AwaitFriends(r, 2, *friends));
        EXPECT_EQ(r.runs, 3);
        EXPECT_TRUE(friends->IsFriend(cid.c_str())) << "an add takes a blocked player off the blocked list";
        EXPECT_FALSE(friends->IsBlocked(cid.c_str()));
        EXPECT_EQ(friends->GetFriendCount(), 2);

        // A player the service does not know: the add is refused, no callback runs.
        friends->AddFriend(FixtureGuid(99).c_str(), callback());
        ASSERT_TRUE(AwaitFriends(r, 3, *friends));
        EXPECT_EQ(r.runs, 3);
        EXPECT_EQ(friends->GetErrorState(), Q7_FriendsMan::kErrorAdd);
        EXPECT_EQ(friends->GetFriend(5), nullptr);
        EXPECT_EQ(friends->GetErrorState(), Q7_FriendsMan::kErrorFriendIndex);

        FrontEnd::Queue().clear();
        SendDeath(friends.Get());
        ResetFriendsRequests();
      },
      {&RegisterOnlineClasses});
}

}  // namespace
