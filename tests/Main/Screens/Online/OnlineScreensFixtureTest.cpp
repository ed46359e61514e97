// The online screens' fixture itself: a signed-in account given friends through the real
// friends service and its parsers, the match object ticked by the frames so that a friendly
// request reaches the web service and its refusal is read, the version query answered, the
// usage events recorded, and the save's styles and lock flags as chosen.
#include <string>
#include <vector>

#include "Support/OnlineScreensFixture.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Online/RequestAppVersion.h"
#include "VunksVUD/Data/StringName.h"

namespace OnlineScreensTest {
namespace {

// Bob ends up on the friends list and is the opponent in the friendly request; the other guid only
// ever goes on the blocked list.
constexpr const char* kBob = "b0b0b0b0-1111-4222-8333-444455556666";
constexpr const char* kCid = "c1d0c1d0-1111-4222-8333-444455556666";

// Each callback appends its own word, so a test that compares the whole vector catches a wrong
// answer, a missing one and a second one alike.
struct Answers {
  std::vector<std::string> got;
  void UpToDate() { got.push_back("up to date"); }
  void Newer() { got.push_back("newer"); }
  void Failed() { got.push_back("failed"); }
  // The callback is built on this object's address, so the Answers has to outlive whatever may
  // still run it.
  ZelPtr<FrontEndCallback> Make(void (Answers::*fn)()) { return GenericCallback::ZeroParam<Answers>::Make(fn, this); }
};

TEST(OnlineScreensFixture, AnAccountGetsItsFriendsThroughTheRealServiceAndItsRequestsCarryItsGuid) {
  WithOnlineScreens([](OnlineScreens& o) {
    o.SignIn("alice");
    ASSERT_TRUE(o.server->IsAccountValid());
    Player bob{kBob, "bob", {7, 0, 0}};
    ASSERT_TRUE(o.GiveFriends({bob}, {{kCid, "cid"}}));
    EXPECT_TRUE(o.friends.IsFriend(kBob));
    EXPECT_TRUE(o.friends.IsBlocked(kCid));
    const UserListEntry* first = o.friends.GetFriend(0);
    ASSERT_NE(first, nullptr);
    const std::vector<ScriptedOnline::Request> lists = o.Sent("friends.php");
    // An ASSERT rather than an EXPECT, because the two lines below index the list; the order
    // matters too, friends before blocked.
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0].Param("op"), "get_all_friends");
    EXPECT_EQ(lists[1].Param("op"), "get_all_blocked");
    EXPECT_EQ(o.Waiting(), 0u);
  });
}

TEST(OnlineScreensFixture, TheFramesTickTheMatchObjectSoAFriendlyRequestIsSentAndItsRefusalRead) {
  WithOnlineScreens([](OnlineScreens& o) {
    o.SignIn("alice");
    o.match.RequestFriendlyMatch(kBob);
    // The request goes out as the match object is ticked, so the test waits for it to be pending
    // before reading it; the bound of 10 turns a request that never comes into a failure instead
    // of a hang.
    ASSERT_TRUE(o.Until([&] { return o.Waiting() > 0; }, 10));
    const std::vector<ScriptedOnline::Request> starts = o.Sent("startGame.php");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].Param("type"), "friendly");
    EXPECT_EQ(starts[0].Param("p1"), ScriptedOnline::kTestGuid);
    EXPECT_EQ(starts[0].Param("p2"), kBob);
    EXPECT_EQ(o.analytics.Events("Async"), std::vector<std::string>{"Async|Friendly Games|Started"});
    // Thirty running games: the refusal's text, and the match object idle again.
    ASSERT_TRUE(o.AnswerEnciphered("-2^0^0"));
    // The refusal is taken in on a later tick, so the id and the pop-up are checked only once the
    // request is no longer pending.
    EXPECT_TRUE(o.Until([&] { return !o.match.IsRequestPending(); }, 10));
    EXPECT_EQ(o.match.GetMatchId(), -1);
    EXPECT_NE(o.PopUp(), nullptr);
  });
}

TEST(OnlineScreensFixture, TheVersionQueryReadsTheScriptedVersionText) {
  struct Case {
    const char* reply;
    const char* answer;
  };
  // One reply for each callback: a version far above the program's, one below it, and a word that
  // is no version number.
  const Case cases[] = {{"999.0", "newer"}, {"0.1", "up to date"}, {"latest", "failed"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    WithOnlineScreens([&](OnlineScreens& o) {
      // Declared before the query, so it is destroyed after it.
      Answers a;
      RequestAppVersionHelper query;
      query.Request(a.Make(&Answers::UpToDate), a.Make(&Answers::Newer), a.Make(&Answers::Failed));
      ASSERT_TRUE(o.AnswerVersion(c.reply));
      EXPECT_EQ(a.got, std::vector<std::string>{c.answer});
      EXPECT_EQ(o.Endpoints(), std::vector<std::string>{"version_osx"});
    });
  }
}

TEST(OnlineScreensFixture, TheSaveHoldsTheChosenStylesAndLockFlags) {
  OnlineOptions options;
  options.styles = {{"FEText.FortsScheme", true, 1, 0}, {"Mine", false, 0, 0}, {"FEText.Pro", true, 0, 40}};
  // Word 1 holds flags 32 to 63, so bit 8 is 32 + 8 = 40, the locked level of the third style
  // above.
  options.lockFlags[1] = 1u << 8;  // flag 40
  WithOnlineScreens(
      [](OnlineScreens& o) {
        ASSERT_EQ(o.save->m_Scheme.GetCount(), 3u);
        EXPECT_EQ(std::string(o.Scheme(1)->GetSchemeName()->GetName().c_str()), "Mine");
        EXPECT_FALSE(o.Scheme(1)->GetReadOnly());
        EXPECT_EQ(o.Scheme(0)->GetGameType(), 1u);
        EXPECT_EQ(o.Scheme(2)->GetLockedLevel(), 40u);
        // The test sets word 1 only, so flag 0 comes from the fixture's own starting value.
        EXPECT_TRUE(o.data.IsLockFlagSet(0));
        EXPECT_TRUE(o.data.IsLockFlagSet(40));
        EXPECT_FALSE(o.data.IsLockFlagSet(41));
        // The new value replaces the flags instead of adding to them: with 1, flag 40 is gone.
        o.SetLockFlags(1);
        EXPECT_FALSE(o.data.IsLockFlagSet(40));
      },
      options);
}

}  // namespace
}  // namespace OnlineScreensTest
