// The friends service over the scripted connection: the counts and lookups before a refresh, a
// refresh that waits for ResetCallbacks, the map a refresh fills, failing and refused requests
// and their error states, a block and its callback, indexes past the end, and the callbacks of
// one receiver released while its request goes on.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RequestWorld.h"
#include "ServiceFixture.h"
#include "WorldRequestsKit.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Online/FriendsRequests.h"
#include "VunksVUD/Online/OnlineClasses.h"
#include "VunksVUD/Online/Q7_FriendsMan.h"

namespace {

using namespace RequestTest;

// Three different ids, so that a lookup answered from the wrong list shows: in the first test the
// third id is only ever in the blocked list, and IsFriend must deny it.
constexpr const char* kAnn = "aaaaaaaa-0000-0000-0000-000000000001";
constexpr const char* kBob = "bbbbbbbb-0000-0000-0000-000000000002";
constexpr const char* kCid = "cccccccc-0000-0000-0000-000000000003";

// Builds one user record of a list reply. The zero byte after the name is made with std::string(1,
// '\0') because appending the literal "\0" would add nothing: a C string ends at its first zero.
std::string User(const std::string& guid, const std::string& name) {
  return guid + "^" + name + std::string(1, '\0') + "1^2^3^";
}
// Takes the payload in plain text and enciphers it here. In the payloads below a number and '^'
// come first, then the user records: "0^" alone is a success with an empty list.
ScriptedReply Reply(const std::string& payload) { return ScriptedReply::Text(Enciphered(payload)); }

// A receiver that records the sender of each run.
struct Receiver {
  // One entry per run, so the tests check how often a callback ran as well as its sender. A null
  // sender is stored as "", since a std::string must not be built from null, and still counts as a
  // run.
  std::vector<std::string> runs;
  void Done(const char* sender) { runs.push_back(sender ? sender : ""); }
  // The callback keeps the plain address of this receiver, so the receiver has to outlive it or be
  // taken out with RemoveCallbacksFor.
  ZelPtr<FrontEndCallback> Callback() { return GenericCallback::ParamId<Receiver>::Make(&Receiver::Done, this); }
};

void WithFriends(const std::function<void(World&, Q7_FriendsMan&)>& body) {
  WithRequests(
      [&](World& w) {
        SignedInWithToken();
        ResetFriendsRequests();
        // A request for which a test queued no reply fails instead of being answered by chance.
        w.connector.SetDefault(ScriptedReply::Failure());
        ZelPtr<Q7_FriendsMan> friends = CreateService<Q7_FriendsMan>(CLSID_Q7_FriendsMan);
        ASSERT_TRUE(friends);
        ASSERT_EQ(SendBirth(friends.Get()), 0);
        body(w, *friends);
        // The receivers are locals of the body and are gone by now, so callbacks still queued are
        // dropped without being run. An ASSERT that fails inside the body leaves only the body, so
        // this clean-up happens all the same.
        FrontEnd::Queue().clear();
        SendDeath(friends.Get());
        ResetFriendsRequests();
      },
      {&RegisterOnlineClasses});
}

// Updates the pool and runs the front end's queue until nothing waits (bounded).
void Settle(World& w) {
  // All 30 rounds are run, with no early exit. The queue is run after each update, so a callback
  // posted by an update runs in the same round, and a follow-up request it starts has later rounds
  // to finish in.
  for (int i = 0; i < 30; ++i) {
    w.Update();
    FrontEnd::Run();
  }
}

TEST(Q7_FriendsMan, BeforeAnyRefreshNothingIsKnownAndARefreshWaitsForResetCallbacks) {
  WithFriends([](World& w, Q7_FriendsMan& friends) {
    EXPECT_EQ(Q7_FriendsMan::GetInstance(), &friends);
    EXPECT_EQ(friends.GetFriendCount(), 0);
    EXPECT_EQ(friends.GetBlockedCount(), 0);
    EXPECT_FALSE(friends.IsFriend(kAnn));
    EXPECT_FALSE(friends.IsBlocked(kAnn));
    EXPECT_TRUE(friends.IsCancelled()) << "cancelled from construction";
    Receiver r;
    friends.Refresh(r.Callback());
    Settle(w);
    EXPECT_TRUE(w.All().empty()) << "no request before ResetCallbacks";
    EXPECT_TRUE(r.runs.empty());

    // Replies are used in the order queued, so the friends list must come before the blocked list,
    // as the two ops checked below do.
    w.connector.Queue(Reply("0^" + User(kAnn, "ann") + User(kBob, "bob")));
    w.connector.Queue(Reply("0^" + User(kCid, "cid")));
    friends.ResetCallbacks();
    friends.Refresh(r.Callback());
    Settle(w);
    ASSERT_EQ(w.All().size(), 2u);
    EXPECT_EQ(w.All()[0].Value("op"), "get_all_friends");
    EXPECT_EQ(w.All()[1].Value("op"), "get_all_blocked");
    // Two requests, but a single run: the callback belongs to the refresh as a whole.
    EXPECT_EQ(r.runs, std::vector<std::string>{"FriendsManUpdateComplete"});
    EXPECT_EQ(friends.GetFriendCount(), 2);
    EXPECT_EQ(friends.GetBlockedCount(), 1);
    EXPECT_TRUE(friends.IsFriend(kAnn));
    EXPECT_TRUE(friends.IsFriend(kBob));
    EXPECT_TRUE(friends.IsBlocked(kCid));
    EXPECT_FALSE(friends.IsFriend(kCid));
    // Read before the lookups past the end, because those write their own error over it.
    EXPECT_EQ(friends.GetErrorState(), 0);
    ASSERT_NE(friends.GetFriend(1), nullptr);
    // Indexes count from 0: with 2 friends, 1 is the last valid index and 2 gives null and an
    // error.
    EXPECT_EQ(friends.GetFriend(2), nullptr);
    EXPECT_EQ(friends.GetErrorState(), Q7_FriendsMan::kErrorFriendIndex);
    EXPECT_EQ(friends.GetBlocked(1), nullptr);
    // The newer error replaces the friend-index one without a reset in between.
    EXPECT_EQ(friends.GetErrorState(), Q7_FriendsMan::kErrorBlockedIndex);
  });
}

TEST(Q7_FriendsMan, AFailedListGivesErrorOneAndNoCallbackAndTheNextRefreshStartsClean) {
  WithFriends([](World& w, Q7_FriendsMan& friends) {
    Receiver r;
    w.connector.Queue(Reply(""));  // an empty reply: the request failed
    friends.ResetCallbacks();
    friends.Refresh(r.Callback());
    Settle(w);
    EXPECT_EQ(friends.GetErrorState(), Q7_FriendsMan::kErrorRefresh);
    EXPECT_TRUE(friends.IsCancelled());
    EXPECT_TRUE(r.runs.empty());
    EXPECT_EQ(w.All().size(), 1u) << "the blocked list is not asked for";

    w.connector.Queue(Reply("0^"));
    // Withheld, so the second refresh is still open when the error is read: the 0 cannot come from
    // its completion.
    w.connector.Queue(ScriptedReply::Withheld());
    // The failure left the service cancelled again, and a cancelled service sends no refresh.
    friends.ResetCallbacks();
    friends.Refresh(r.Callback());
    Settle(w);
    EXPECT_EQ(friends.GetErrorState(), 0) << "a refresh starts at error 0";
  });
}

struct ChangeCase {
  const char* name;
  std::function<void(Q7_FriendsMan&, const ZelPtr<FrontEndCallback>&)> change;
  const char* op;
  std::string reply;
  int32_t error;  // 0: success, then a refresh
  // Selects the lists queued for the refresh and the lookups expected after it; in the failing
  // cases those lists stay unused.
  bool annBlocked;
};

TEST(Q7_FriendsMan, EachChangeRefreshesOnSuccessAndSetsItsErrorOnFailure) {
  // The lambdas give the four methods one signature, so that a table row can hold any of them.
  const auto add = [](Q7_FriendsMan& f, const ZelPtr<FrontEndCallback>& c) { f.AddFriend(kAnn, c); };
  const auto block = [](Q7_FriendsMan& f, const ZelPtr<FrontEndCallback>& c) { f.BlockPlayer(kAnn, c); };
  const auto remove = [](Q7_FriendsMan& f, const ZelPtr<FrontEndCallback>& c) { f.RemoveFriend(kAnn, c); };
  const auto unblock = [](Q7_FriendsMan& f, const ZelPtr<FrontEndCallback>& c) { f.UnblockPlayer(kAnn, c); };
  // An add can go wrong in two ways with the same error: an empty payload, or a code with bit 7
  // set. For example, -128 is 0x80 as a signed byte, which is bit 7 alone.
  const std::vector<ChangeCase> cases = {
      {"an add", add, "add_friend", "0^" + User(kAnn, "ann"), 0, false},
      {"an add refused with bit 7 of its code", add, "add_friend", "-128^", Q7_FriendsMan::kErrorAdd, false},
      {"an add that failed", add, "add_friend", "", Q7_FriendsMan::kErrorAdd, false},
      {"a block", block, "add_blocked", "0^" + User(kAnn, "ann"), 0, true},
      {"a block that failed", block, "add_blocked", "", Q7_FriendsMan::kErrorBlock, false},
      {"a remove that failed", remove, "remove_friend", "", Q7_FriendsMan::kErrorRemove, false},
      {"an unblock that failed", unblock, "remove_blocked", "", Q7_FriendsMan::kErrorUnblock, false},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row gets a service of its own, so no error state or list carries over from the row
    // before.
    WithFriends([&](World& w, Q7_FriendsMan& friends) {
      Receiver r;
      friends.ResetCallbacks();
      w.connector.Queue(Reply(c.reply));
      // The refresh that follows a success: the lists as the service then has them.
      w.connector.Queue(Reply(c.annBlocked ? "0^" : "0^" + User(kAnn, "ann")));
      // For the block row the friends reply is "0^" and this one holds ann, so IsBlocked must be
      // true and IsFriend false.
      w.connector.Queue(Reply(c.annBlocked ? "0^" + User(kAnn, "ann") : "0^"));
      c.change(friends, r.Callback());
      Settle(w);
      ASSERT_FALSE(w.All().empty());
      EXPECT_EQ(w.All()[0].Value("op"), c.op);
      EXPECT_EQ(friends.GetErrorState(), c.error);
      if (c.error == 0) {
        EXPECT_EQ(r.runs, std::vector<std::string>{"FriendsManUpdateComplete"});
        // The change itself, then the friends list and the blocked list.
        EXPECT_EQ(w.All().size(), 3u);
        EXPECT_EQ(friends.IsBlocked(kAnn), c.annBlocked);
        EXPECT_EQ(friends.IsFriend(kAnn), !c.annBlocked);
      } else {
        EXPECT_TRUE(r.runs.empty());
        EXPECT_TRUE(friends.IsCancelled());
        EXPECT_EQ(w.All().size(), 1u) << "no refresh after a failure";
      }
    });
  }
}

// A panel that goes away during a request releases its callbacks: the request goes on and
// another receiver's callback of the same operation still runs.
TEST(Q7_FriendsMan, ACallbackReleasedByItsReceiverDuringItsRequestNeverRuns) {
  WithFriends([](World& w, Q7_FriendsMan& friends) {
    Receiver gone, stays;
    friends.ResetCallbacks();
    // Holding back the friends list keeps the request open, so that the release below falls
    // between sending and answer.
    w.connector.Queue(ScriptedReply::Withheld());
    w.connector.Queue(Reply("0^"));
    friends.Refresh(gone.Callback());
    w.Update();
    // Takes out the callback only. The service is not cancelled by it, which is why the second
    // refresh below needs no ResetCallbacks.
    friends.RemoveCallbacksFor(&gone);
    ASSERT_TRUE(w.connector.AnswerOldest(Reply("0^" + User(kAnn, "ann"))));
    Settle(w);
    EXPECT_TRUE(gone.runs.empty());
    EXPECT_TRUE(friends.IsFriend(kAnn)) << "the refresh went on";
    EXPECT_EQ(friends.GetErrorState(), 0);

    // Another receiver's release leaves this refresh's callback alone.
    w.connector.Queue(ScriptedReply::Withheld());
    w.connector.Queue(Reply("0^"));
    friends.Refresh(stays.Callback());
    w.Update();
    // Callbacks are matched by receiver: this one has none left, and the waiting callback of the
    // other must survive the call.
    friends.RemoveCallbacksFor(&gone);
    ASSERT_TRUE(w.connector.AnswerOldest(Reply("0^" + User(kBob, "bob"))));
    Settle(w);
    EXPECT_EQ(stays.runs, std::vector<std::string>{"FriendsManUpdateComplete"});
    EXPECT_TRUE(gone.runs.empty());
    // Bob is only in the second reply, so this shows that the second refresh filled the list too.
    EXPECT_TRUE(friends.IsFriend(kBob));
  });
}

}  // namespace
