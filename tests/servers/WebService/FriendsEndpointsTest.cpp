// The friends and blocked lists in process: the changes addressed by each kind of credential
// with their entries byte for byte, the lists kept disjoint, the fixtures' lists, the refusals
// (an unknown user, the asker, an add of one who blocked the asker), and the 403 of every
// request without a live token.
#include <gtest/gtest.h>

#include "WebService/FriendsEndpoints.h"
#include "WorldTestKit.h"

namespace {

using namespace WebService;
using WebServiceTest::Params;
using WebServiceTest::World;

const std::string kZero(1, '\0');

const char kFixtures[] = R"({
  "accounts": [{"guid": 1, "name": "Ann", "email": "ann@example.com"}, {"guid": 2, "name": "Bo"},
               {"guid": 3, "name": "Cy", "email": "cy@example.com"}, {"guid": 4, "name": "Dee"},
               {"guid": 5, "name": "Eve"}],
  "lists": [{"owner": 1, "kind": "friends", "members": [4]}, {"owner": 5, "kind": "blocked", "members": [1]}]
})";

struct Friends : World {
  Friends() : World(kFixtures) {
    AccountChange bo;
    bo.phone = "5551234";
    bo.externalId = "ext-bo";
    bo.avatars = std::array<int, 3>{3, 0, 255};
    EXPECT_EQ(storage->UpdateAccount(2, bo), StoreStatus::kOk);
  }
  std::string Change(int64_t asker, const std::string& op, const std::string& type, const std::string& value) {
    return OwnCall("friends.php", asker, {{"op", op}, {"CredentialsValue", value}, {"CredentialsType", type}}, true);
  }
  std::string List(int64_t asker, const std::string& op) {
    return OwnCall("friends.php", asker, {{"op", op}, {"CredentialsType", "email"}}, true);
  }
};

std::string Entry(int64_t account, const std::string& name, const std::string& avatars = "0^0^0^") {
  return World::Guid(account) + "^" + name + kZero + avatars;
}
const std::string kBo = Entry(2, "Bo", "3^0^255^");

WEB_SERVICE_BACKEND_SUITE(FriendsEndpointsTest);

TEST_P(FriendsEndpointsTest, EachKindOfCredentialNamesTheUserAndTheReplyCarriesItsEntry) {
  Friends world;
  EXPECT_EQ(world.List(1, "get_all_friends"), "0^" + Entry(4, "Dee")) << "the fixtures' list";
  EXPECT_EQ(world.List(1, "get_all_blocked"), "0^");
  const struct {
    const char* type;
    const char* value;
  } credentials[] = {{"guid", "00000000-0000-0000-0000-000000000002"},
                     {"name", "bo"},
                     {"phone", "5551234"},
                     {"external_id", "ext-bo"}};
  for (const auto& c : credentials) {
    EXPECT_EQ(world.Change(1, "add_friend", c.type, c.value), "0^" + kBo) << c.type;
    EXPECT_EQ(world.List(1, "get_all_friends"), "0^" + Entry(4, "Dee") + kBo) << c.type << ": once";
    EXPECT_EQ(world.Change(1, "remove_friend", c.type, c.value), "0^" + kBo) << c.type;
    EXPECT_EQ(world.List(1, "get_all_friends"), "0^" + Entry(4, "Dee")) << c.type;
  }
  EXPECT_EQ(world.Change(1, "add_friend", "email", "CY@example.com"), "0^" + Entry(3, "Cy"));
  EXPECT_EQ(world.Change(1, "add_friend", "guid", World::Guid(2)), "0^" + kBo);
  EXPECT_EQ(world.List(1, "get_all_friends"), "0^" + Entry(4, "Dee") + Entry(3, "Cy") + kBo) << "in the order added";
  EXPECT_EQ(world.List(2, "get_all_friends"), "0^") << "a friends list is its owner's only";
  EXPECT_EQ(world.Change(1, "remove_friend", "guid", World::Guid(5)), "0^" + Entry(5, "Eve"))
      << "removing one who is not there";
}

TEST_P(FriendsEndpointsTest, TheTwoListsStayDisjoint) {
  Friends world;
  const struct {
    const char* op;
    int64_t user;
    std::string friends;
    std::string blocked;
  } steps[] = {
      {"add_friend", 2, Entry(4, "Dee") + kBo, ""},
      {"add_blocked", 2, Entry(4, "Dee"), kBo},
      {"add_blocked", 4, "", kBo + Entry(4, "Dee")},
      {"add_friend", 2, kBo, Entry(4, "Dee")},
      {"add_blocked", 3, kBo, Entry(4, "Dee") + Entry(3, "Cy")},
      {"remove_blocked", 4, kBo, Entry(3, "Cy")},
      {"remove_friend", 2, "", Entry(3, "Cy")},
      {"add_friend", 3, Entry(3, "Cy"), ""},
  };
  for (const auto& s : steps) {
    ASSERT_EQ(world.Change(1, s.op, "guid", World::Guid(s.user)).substr(0, 2), "0^") << s.op << " " << s.user;
    EXPECT_EQ(world.List(1, "get_all_friends"), "0^" + s.friends) << s.op << " " << s.user;
    EXPECT_EQ(world.List(1, "get_all_blocked"), "0^" + s.blocked) << s.op << " " << s.user;
  }
  // A user blocked by Ann cannot message her; unblocked, they can.
  ASSERT_EQ(world.Change(1, "add_blocked", "guid", World::Guid(2)).substr(0, 2), "0^");
  const Params message = {{"op", "set"}, {"LocArgs", World::Guid(1)}, {"message", "hi"}, {"type", "3"}};
  EXPECT_EQ(world.OwnCall("notifications.php", 2, message, true), "-2");
  ASSERT_EQ(world.Change(1, "remove_blocked", "guid", World::Guid(2)).substr(0, 2), "0^");
  EXPECT_EQ(world.OwnCall("notifications.php", 2, message, true), "0");
  // The fixtures never put one user in both lists of an owner.
  WebFixtures fixtures;
  std::string error;
  EXPECT_FALSE(ParseWebFixtures(R"({"accounts": [{"guid": 1, "name": "A"}, {"guid": 2, "name": "B"}],
      "lists": [{"owner": 1, "kind": "friends", "members": [2]}, {"owner": 1, "kind": "blocked", "members": [2]}]})",
                                fixtures, error));
  EXPECT_NE(error.find("both the friends and the blocked list"), std::string::npos) << error;
}

TEST_P(FriendsEndpointsTest, AnUnknownUserTheAskerOrOneWhoBlockedTheAskerIsRefused) {
  Friends world;
  const struct {
    const char* label;
    const char* op;
    const char* type;
    std::string value;
    const char* reply;
  } cases[] = {
      {"an unknown GUID", "add_friend", "guid", World::Guid(99), "-1^"},
      {"an unknown name", "add_blocked", "name", "Nobody", "-1^"},
      {"an unknown e-mail", "remove_friend", "email", "none@example.com", "-1^"},
      {"an empty value", "add_friend", "phone", "", "-1^"},
      {"an unknown credential type", "add_friend", "nickname", "Bo", "-1^"},
      {"no credential type", "add_friend", "", "Bo", "-1^"},
      {"a value over 255 bytes", "add_friend", "name", std::string(256, 'B'), "-1^"},
      {"the asker", "add_friend", "guid", World::Guid(1), "-1^"},
      {"the asker by name", "add_blocked", "name", "ann", "-1^"},
      {"one who blocked the asker", "add_friend", "guid", World::Guid(5), "-2^"},
      {"one who blocked the asker may be blocked", "add_blocked", "name", "Eve", nullptr},
      {"an unknown operation", "frob", "guid", World::Guid(2), "-1^"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(world.Change(1, c.op, c.type, c.value), c.reply ? std::string(c.reply) : "0^" + Entry(5, "Eve"))
        << c.label;
  EXPECT_EQ(world.List(1, "get_all_friends"), "0^" + Entry(4, "Dee")) << "no refused change was made";
  EXPECT_EQ(world.List(1, "get_all_blocked"), "0^" + Entry(5, "Eve"));
}

TEST_P(FriendsEndpointsTest, EveryFriendsRequestWithoutALiveTokenOfItsAccountGets403AndChangesNothing) {
  Friends world;
  for (const char* op : {"get_all_friends", "get_all_blocked", "add_friend", "remove_friend", "add_blocked",
                         "remove_blocked"})
    for (const auto& refusal : WebServiceTest::Refusals(1, 2)) {
      const HttpReply reply = WebServiceTest::SendRefused(
          world, "friends.php", refusal, {{"op", op}, {"CredentialsValue", World::Guid(3)}, {"CredentialsType", "guid"}},
          true);
      EXPECT_EQ(reply.status, 403) << op << ", " << refusal.label;
      EXPECT_EQ(reply.body, "") << op << ", " << refusal.label;
    }
  EXPECT_EQ(world.List(1, "get_all_friends"), "0^" + Entry(4, "Dee"));
  EXPECT_EQ(world.List(1, "get_all_blocked"), "0^");
}

}  // namespace
