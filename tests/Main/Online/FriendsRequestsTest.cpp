// The friends, nudge and version requests over the scripted connection: what each sends, in
// which order, how the friends replies keep the two lists apart, and which nudge and version
// replies succeed.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "RequestWorld.h"
#include "WorldRequestsKit.h"
#include "VunksVUD/Online/FriendsRequests.h"
#include "VunksVUD/Online/OnlineRequestHandler.h"

namespace {

using namespace RequestTest;
using Pool = OnlineRequestHandler;
using Parameters = std::vector<std::pair<std::string, std::string>>;

// The three GUIDs are 36 characters long, the length a longer GUID in a reply is cut to. Their
// users are named so that ann, bob, cid is also name order, the order in which the lists are
// compared.
constexpr const char* kAnn = "aaaaaaaa-0000-0000-0000-000000000001";
constexpr const char* kBob = "bbbbbbbb-0000-0000-0000-000000000002";
constexpr const char* kCid = "cccccccc-0000-0000-0000-000000000003";

// One user of a friends reply.
std::string User(const std::string& guid, const std::string& name, const std::string& avatars = "1^2^3^") {
  // The name ends at a zero byte, not at '^', so a name may itself hold '^'. The byte is added as
  // a one-character string because appending the literal "\0" would add nothing.
  return guid + "^" + name + std::string(1, '\0') + avatars;
}

// Keeps the order of the list itself, so a comparison with the result checks the sorting by name
// as well as the members.
std::vector<std::string> Guids(const UserList& list) {
  std::vector<std::string> guids;
  for (uint32_t i = 0; i < list.GetCount(); ++i) guids.push_back(list.GetAt(i)->guid);
  return guids;
}

// ---- What the friends requests send ------------------------------------------------------------

struct FriendsSendCase {
  const char* name;
  // Held as a callable so that the request starts inside the world of its own case, after signing
  // in, and not while the table is built.
  std::function<int32_t()> start;
  int32_t value;
  // Compared as a sequence, so the order counts. The token is left out here because the loop
  // appends it to every case.
  Parameters parameters;
};

TEST(FriendsRequests, EachFriendsRequestSendsGuidOpValueTypeThenTheTokenWithItsSlotValue) {
  const std::vector<FriendsSendCase> cases = {
      {"add", [] { return AddFriend(kAnn, nullptr); }, 5,
       {{"guid", kWorldGuid}, {"op", "add_friend"}, {"CredentialsValue", kAnn}, {"CredentialsType", "guid"}}},
      {"remove", [] { return RemoveFriend(kAnn, nullptr); }, 261,
       {{"guid", kWorldGuid}, {"op", "remove_friend"}, {"CredentialsValue", kAnn}, {"CredentialsType", "guid"}}},
      {"all friends", [] { return RequestFriendList(nullptr); }, 512,
       {{"guid", kWorldGuid}, {"op", "get_all_friends"}, {"CredentialsType", "email"}}},
      {"block", [] { return BlockUser(kAnn, nullptr); }, 773,
       {{"guid", kWorldGuid}, {"op", "add_blocked"}, {"CredentialsValue", kAnn}, {"CredentialsType", "guid"}}},
      {"unblock", [] { return UnblockUser(kAnn, nullptr); }, 1029,
       {{"guid", kWorldGuid}, {"op", "remove_blocked"}, {"CredentialsValue", kAnn}, {"CredentialsType", "guid"}}},
      {"all blocked", [] { return RequestBlockedList(nullptr); }, 1280,
       {{"guid", kWorldGuid}, {"op", "get_all_blocked"}, {"CredentialsType", "email"}}},
  };
  for (const FriendsSendCase& c : cases) {
    SCOPED_TRACE(c.name);
    WithRequests([&](World& w) {
      SignedInWithToken();
      w.connector.SetDefault(ScriptedReply::Withheld());
      const int32_t slot = c.start();
      // A failed ASSERT returns from the lambda only, so the cases after this one still run.
      ASSERT_GE(slot, 0);
      // Read before the first update: the value must be in the slot as soon as the start function
      // returns, without waiting for the sending or a reply.
      EXPECT_EQ(g_pOnlineRequestHandler->GetValue(slot), static_cast<float>(c.value));
      w.Update();
      const SentRequest sent = w.Last();
      EXPECT_EQ(sent.verb, "GET");
      EXPECT_EQ(sent.path, "/duzuz3/friends.php");
      EXPECT_TRUE(sent.enciphered);
      Parameters expected = c.parameters;
      // The token has to be the last parameter. A list request, for example, sends guid, op,
      // CredentialsType and then token, with no CredentialsValue.
      expected.emplace_back("token", kWorldToken);
      EXPECT_EQ(sent.parameters, expected);
    });
  }
}

// ---- The friends replies -----------------------------------------------------------------------

enum class Ask { kFriendList, kBlockedList, kAdd, kRemove, kBlock, kUnblock };

// The result tells whether a reply came, the code what the reply said. "-1^" therefore gives
// result 1 with code -1, while an empty reply gives result 2 with kNoAccountResult.
struct FriendsReplyCase {
  const char* name;
  Ask ask;
  std::string reply;
  int32_t result, code;
  std::vector<std::string> friends, blocked;  // GUIDs in name order, after the reply
};

// A list reply replaces its whole list, and an add or block changes just the users it names. With
// ann a friend and bob and cid blocked, a friends list of bob and cid drops ann, who is not in it,
// and empties the blocked list. An add of bob keeps ann and takes only bob out of the blocked
// list.
TEST(FriendsRequests, TheFriendsRepliesMoveUsersBetweenTheListsAndNeverLeaveOneInBoth) {
  // Before each case: ann a friend; bob and cid blocked (names in the order ann, bob, cid).
  const std::vector<FriendsReplyCase> cases = {
      {"the friends list takes two blocked users out of the blocked list", Ask::kFriendList,
       "0^" + User(kBob, "bob") + User(kCid, "cid"), 1, 0, {kBob, kCid}, {}},
      {"the blocked list takes a friend out of the friends list", Ask::kBlockedList, "0^" + User(kAnn, "ann"), 1, 0,
       {}, {kAnn}},
      {"an add with no entries leaves both lists", Ask::kAdd, "0^", 1, 0, {kAnn}, {kBob, kCid}},
      {"an add moves the user", Ask::kAdd, "0^" + User(kBob, "bob"), 1, 0, {kAnn, kBob}, {kCid}},
      {"a remove", Ask::kRemove, "0^" + User(kAnn, "ann"), 1, 0, {}, {kBob, kCid}},
      {"a block moves a friend", Ask::kBlock, "0^" + User(kAnn, "ann"), 1, 0, {}, {kAnn, kBob, kCid}},
      {"an unblock", Ask::kUnblock, "0^" + User(kCid, "cid"), 1, 0, {kAnn}, {kBob}},
      {"an unknown user changes neither list", Ask::kAdd, "-1^", 1, -1, {kAnn}, {kBob, kCid}},
      {"a non-zero code with users changes neither list", Ask::kBlock, "-2^" + User(kAnn, "ann"), 1, -2, {kAnn},
       {kBob, kCid}},
      {"a positive code changes neither list", Ask::kUnblock, "1^" + User(kCid, "cid"), 1, 1, {kAnn}, {kBob, kCid}},
      {"an empty reply fails and changes neither list", Ask::kAdd, "", 2, kNoAccountResult, {kAnn}, {kBob, kCid}},
  };
  for (const FriendsReplyCase& c : cases) {
    SCOPED_TRACE(c.name);
    WithRequests([&](World& w) {
      SignedInWithToken();
      const uint8_t avatar[3] = {0, 0, 0};
      GetFriendsList().Set(kAnn, "ann", avatar);
      GetBlockedList().Set(kBob, "bob", avatar);
      GetBlockedList().Set(kCid, "cid", avatar);
      // Queued before the request starts, so that the reply is ready when the request is sent. The
      // friends replies come enciphered, like their requests.
      w.connector.Queue(ScriptedReply::Text(Enciphered(c.reply)));
      Counter done;
      // Starts at -1 so that a case which reaches no branch below stops at the ASSERT.
      int32_t slot = -1;
      // The GUID asked for does not decide what changes; the users in the reply do. The add
      // without entries asks for bob, yet bob stays blocked.
      switch (c.ask) {
        case Ask::kFriendList: slot = RequestFriendList(done.Callback()); break;
        case Ask::kBlockedList: slot = RequestBlockedList(done.Callback()); break;
        case Ask::kAdd: slot = AddFriend(kBob, done.Callback()); break;
        case Ask::kRemove: slot = RemoveFriend(kAnn, done.Callback()); break;
        case Ask::kBlock: slot = BlockUser(kAnn, done.Callback()); break;
        case Ask::kUnblock: slot = UnblockUser(kCid, done.Callback()); break;
      }
      ASSERT_GE(slot, 0);
      const SlotAnswer answer = AwaitSlot(w, slot);
      // The callback runs exactly once in each case, also for a refusal and for an empty reply.
      EXPECT_EQ(done.runs, 1);
      EXPECT_EQ(answer.result, c.result);
      EXPECT_EQ(answer.code, c.code);
      EXPECT_EQ(Guids(GetFriendsList()), c.friends);
      EXPECT_EQ(Guids(GetBlockedList()), c.blocked);
      // One reset must empty both lists, whatever the case left in them.
      ResetFriendsRequests();
      EXPECT_EQ(GetFriendsList().GetCount(), 0u);
      EXPECT_EQ(GetBlockedList().GetCount(), 0u);
    });
  }
}

// The reply order is ann, cid, bob, but the names sort as "bob", "cid|^,", "zzz...", so the
// indices below follow the names. The reply order still matters for the avatars, since a missing
// one is taken from the entry read just before.
TEST(FriendsRequests, AFriendsEntryIsCutToItsFieldsAndAMissingAvatarKeepsTheOneOfTheUserBefore) {
  WithRequests([](World& w) {
    SignedInWithToken();
    const std::string longGuid = std::string(kAnn) + "ffff";  // 40 characters
    const std::string longName(200, 'z');
    // The last user's avatars stop after the first: the other two are those of the user before.
    const std::string reply = "0^" + User(longGuid, longName, "4^5^6^") + User(kCid, "cid|^,", "8^9^9^") +
                              User(kBob, "bob", "7");
    w.connector.Queue(ScriptedReply::Text(Enciphered(reply)));
    const int32_t slot = RequestFriendList(nullptr);
    ASSERT_GE(slot, 0);
    // No callback is passed, so the test runs a fixed number of updates and then looks at the
    // list.
    for (int i = 0; i < 10; ++i) w.Update();
    const UserList& friends = GetFriendsList();
    ASSERT_EQ(friends.GetCount(), 3u);
    const UserListEntry* bob = friends.GetAt(0);
    const UserListEntry* cid = friends.GetAt(1);
    const UserListEntry* ann = friends.GetAt(2);
    EXPECT_STREQ(ann->guid, kAnn);
    // Of the 200 characters 124 are kept. The avatars checked next are still 4, 5, 6, so cutting
    // the GUID and the name does not shift the fields after them.
    EXPECT_EQ(std::string(ann->name), longName.substr(0, 124));
    EXPECT_EQ(std::vector<int>(ann->avatar, ann->avatar + 3), (std::vector<int>{4, 5, 6}));
    EXPECT_STREQ(bob->name, "bob");
    // Only 7 was sent, without a closing '^'. The two nines come from cid's 8, 9, 9, the entry
    // before in the reply, not from ann, the next one in the list.
    EXPECT_EQ(std::vector<int>(bob->avatar, bob->avatar + 3), (std::vector<int>{7, 9, 9}));
    EXPECT_STREQ(cid->name, "cid|^,");
    EXPECT_EQ(std::vector<int>(cid->avatar, cid->avatar + 3), (std::vector<int>{8, 9, 9}));
  });
}

// ---- The nudge ---------------------------------------------------------------------------------

struct PooledCase {
  // Shared by the nudge and the version tests; the text is compared by the version test only.
  const char* name;
  std::string reply;
  int32_t result;
  float value;
  std::string text;
};

// The code before '^' decides the result and the number after it becomes the value, even on
// failure: "-1^5" gives result 2 and value 5. A missing or unreadable number counts as 0, so "0"
// and "0^soon" still succeed.
TEST(FriendsRequests, ANudgeSucceedsWithCodeZeroOrMoreAndFailsWithANegativeOneOrNoReply) {
  const std::vector<PooledCase> cases = {
      {"code 0 with the wait", "0^3600", 1, 3600.0f, ""},
      {"a positive code", "1^12.5", 1, 12.5f, ""},
      {"a negative code", "-1^5", 2, 5.0f, ""},
      {"a bare code", "0", 1, 0.0f, ""},
      {"not a number", "0^soon", 1, 0.0f, ""},
      {"an empty reply", "", 2, 77.0f, ""},
  };
  for (const PooledCase& c : cases) {
    SCOPED_TRACE(c.name);
    WithRequests([&](World& w) {
      SignedInWithToken();
      w.connector.Queue(ScriptedReply::Text(Enciphered(c.reply)));
      Counter done;
      const int32_t slot = SendNudge(77, done.Callback());
      ASSERT_GE(slot, 0);
      // Until a reply is read the slot holds the game number. An empty reply leaves it there,
      // which is why that case expects 77.
      EXPECT_EQ(g_pOnlineRequestHandler->GetValue(slot), 77.0f);
      const SlotAnswer answer = AwaitSlot(w, slot);
      EXPECT_EQ(done.runs, 1);
      EXPECT_EQ(answer.result, c.result);
      EXPECT_EQ(answer.value, c.value);
      const SentRequest sent = w.Last();
      EXPECT_EQ(sent.verb, "GET");
      EXPECT_EQ(sent.path, "/duzuz3/nudge.php");
      EXPECT_TRUE(sent.enciphered);
      EXPECT_EQ(sent.parameters, (Parameters{{"guid", kWorldGuid}, {"game", "77"}, {"token", kWorldToken}}));
    });
  }
}

// ---- The version query -------------------------------------------------------------------------

TEST(FriendsRequests, AVersionReplyGivesItsNumberAndItsTextAndAnEmptyOrUnreadableOneFails) {
  // The text is kept beside the number because 1.10 and 1.1 are the same float. It ends at '^' or
  // at the line end and holds at most 31 bytes: "1." and 29 sevens. Where no number can be read,
  // the value stays 3, the platform passed in, and the text is empty.
  const std::vector<PooledCase> cases = {
      {"a version", "1.21", 1, 1.21f, "1.21"},
      {"components a number cannot hold", "1.10", 1, 1.1f, "1.10"},
      {"more fields", "2.5^whatever", 1, 2.5f, "2.5"},
      {"a version file's line feed", "1.3\r\n", 1, 1.3f, "1.3"},
      {"a long version keeps 31 bytes", "1." + std::string(40, '7'), 1, 1.7777778f, "1." + std::string(29, '7')},
      {"an empty reply", "", 2, 3.0f, ""},
      {"white space only", " \n", 2, 3.0f, ""},
      {"no number", "latest", 2, 3.0f, ""},
  };
  for (const PooledCase& c : cases) {
    SCOPED_TRACE(c.name);
    WithRequests([&](World& w) {
      // The version file is plain: neither the request nor the reply is enciphered.
      w.connector.Queue(ScriptedReply::Text(c.reply));
      Counter done;
      // Started without signing in, unlike the requests above: the version query carries no guid
      // and no token.
      const int32_t slot = RequestLatestVersion(3, done.Callback());
      ASSERT_GE(slot, 0);
      const SlotAnswer answer = AwaitSlot(w, slot);
      EXPECT_EQ(done.runs, 1);
      EXPECT_EQ(answer.result, c.result);
      // Compared with a small tolerance, since values such as 1.21 have no exact float.
      EXPECT_FLOAT_EQ(answer.value, c.value);
      EXPECT_EQ(answer.text, c.text);
      const SentRequest sent = w.Last();
      EXPECT_EQ(sent.verb, "GET");
      EXPECT_EQ(sent.path, "/duzuz3/version_osx");
      EXPECT_FALSE(sent.enciphered);
      EXPECT_TRUE(sent.parameters.empty());
    });
  }
}

// Platform 1 asks for the ios file, 2 for the android file and 3, in the test above, for the osx
// file. The numbers just outside that range, 0 and 4, give -1 instead of a slot.
TEST(FriendsRequests, EachPlatformAsksForItsOwnVersionFileAndAnotherPlatformSendsNothing) {
  WithRequests([](World& w) {
    w.connector.SetDefault(ScriptedReply::Withheld());
    ASSERT_GE(RequestLatestVersion(1, nullptr), 0);
    ASSERT_GE(RequestLatestVersion(2, nullptr), 0);
    EXPECT_EQ(RequestLatestVersion(0, nullptr), -1);
    EXPECT_EQ(RequestLatestVersion(4, nullptr), -1);
    // A single update sends both waiting requests, in the order they were started.
    w.Update();
    const std::vector<SentRequest> sent = w.All();
    // Exactly two requests show that the refused platforms sent nothing, and make the indexing
    // below valid.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].path, "/duzuz3/version_ios");
    EXPECT_EQ(sent[1].path, "/duzuz3/version_android");
  });
}

}  // namespace
