// ServerMan's sign-in over the scripted connection: the whole chain from the account request to
// the last pending message, the pending data's table of entries, the account errors and their
// messages, the name made unique, the order in which a pending entry is credited, saved and
// recorded, a withdrawn sign-in, and the server messages that cannot be shown.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "RequestWorld.h"
#include "ServiceFixture.h"
#include "WorldRequestsKit.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/VunksOSXFacebookWrapper.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveFileSystem.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Online/AccountRequests.h"
#include "VunksVUD/Online/NotificationRequests.h"
#include "VunksVUD/Online/OnlineClasses.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"

namespace {

using namespace RequestTest;
using Message = ServerMan::ServerMessage;

// The sign-in reply hands out this GUID and UserKey builds the settings keys from it, so both must
// use the same value or the recorded ids would be looked up under another user.
constexpr const char* kGuid = kWorldGuid;

// The name ends with a NUL instead of "^". It is appended as a char because inside the literal
// "\0555" would be read as the octal escape \055 followed by a 5, and a NUL in a literal would
// also end the C string there.
std::string SignInReply(const std::string& name) {
  return std::string("0^") + kGuid + "^alice@example.org^" + name + '\0' + "555-1234^4^5^6^" + kWorldToken + "^";
}

// What the screens above would do: the messages shown, whether showing succeeds, the banners
// and the games refreshed.
struct Screens {
  // One static instance, because the front-end hooks capture nothing and reach their state through
  // this call.
  static Screens& Get() {
    static Screens s;
    return s;
  }
  bool screenUp = true;
  int userNameScreens = 0;
  bool showWorks = true;
  std::vector<Message> shown;
  std::vector<std::string> banners;
  int refreshes = 0;
  // Counts failed showings too, while shown holds the successful ones; the difference lets a test
  // count retries.
  int showAttempts = 0;

  static void Install() {
    // Starts from the defaults again, so nothing shown in one case of a table carries over into
    // the next.
    Get() = Screens{};
    ServerMan::SignInFrontEnd frontEnd;
    frontEnd.hasCurrentScreen = [] { return Get().screenUp; };
    frontEnd.showMessage = [](const Message& m) {
      // Counted before the failure check, so a refused showing still leaves a trace.
      ++Get().showAttempts;
      if (!Get().showWorks) return false;
      Get().shown.push_back(m);
      return true;
    };
    frontEnd.broadcast = [](const char* text, uint32_t) { Get().banners.push_back(text); };
    frontEnd.refreshGames = [] { ++Get().refreshes; };
    frontEnd.openUserNameScreen = [] { ++Get().userNameScreens; };
    ServerMan::SetSignInFrontEnd(frontEnd);
  }
};

// Analytics events as "category|action|label". The log is static and outlives a test, so
// WithServer clears it before installing the observer.
struct Events {
  static std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
  }
};

// The save game and the settings store of the scratch folder.
struct Saves {
  CommonGameData common;
  Saves() {
    common.ResetSaveData();
    // The baseline of the coin expectations below: 145 is these 100 plus 20 and 25, and 109 is 100
    // plus a bonus of 9.
    common.ReadSaveGameData()->SetCoins(100);
  }
};

SaveDictionaryStore& Store() { return *SaveDictionaryStore::GetInstance(); }
// A missing key reads as 0, the same as a stored 0. Where the difference matters, use HasSetting.
uint32_t Setting(const std::string& key) {
  uint32_t value = 0;
  return Store().TryGetUInt(SaveDictionaryStore::kSettingsDictionary, key.c_str(), &value) ? value : 0;
}
bool HasSetting(const std::string& key) {
  uint32_t value = 0;
  return Store().TryGetUInt(SaveDictionaryStore::kSettingsDictionary, key.c_str(), &value);
}
// Per-user settings are keyed by GUID, then an underscore, then the name.
std::string UserKey(const char* name) { return std::string(kGuid) + "_" + name; }

// Loads into a new SaveGameData, so the number comes from what was saved and not from the game in
// memory. That is how a test tells coins that were saved from coins that were just credited.
uint32_t CoinsOnDisk() {
  ZelPtr<SaveGameData> loaded(
      static_cast<SaveGameData*>(static_cast<XContainer*>(SaveGameData::StaticClass()->CreateInstance())));
  SaveData::LoadGame(loaded.Get());
  return loaded->GetCoins();
}

// Runs the body against a born ServerMan with a fresh save game, recording screens and an
// analytics log. An ASSERT that fails in the body returns from the body's lambda alone, so the
// clean-up after it still runs.
void WithServer(const std::function<void(World&, ServerMan&, Saves&)>& body) {
  WithRequests(
      [&](World& w) {
        SaveData::RegisterContainerClasses();
        ResetNotificationRequests();
        InitAccountRequests();
        Screens::Install();
        Events::Log().clear();
        Analytics::SetObserver([](const char* category, const char* action, const char* label, bool) {
          Events::Log().push_back(std::string(category) + "|" + action + "|" + label);
        });
        Saves saves;
        // Requests without a scripted reply stay pending, which lets Serve look at each one and
        // choose its answer by path and fields.
        w.connector.SetDefault(ScriptedReply::Withheld());
        ZelPtr<ServerMan> server = CreateService<ServerMan>(CLSID_ServerMan);
        ASSERT_TRUE(server);
        ASSERT_EQ(SendBirth(server.Get()), 0);
        body(w, *server, saves);
        // Callbacks still queued are dropped before the server dies, so none of them runs against
        // it afterwards.
        FrontEnd::Queue().clear();
        SendDeath(server.Get());
        // The observer, the front end, the credit stop and the write fault are set through static
        // calls and would otherwise reach into the next test.
        Analytics::SetObserver(nullptr);
        ServerMan::SetSignInFrontEnd({});
        ServerMan::SetCreditStopForTest(nullptr);
        SaveFileSystem::SetWriteFaultAfter(-1);
        ResetNotificationRequests();
      },
      {&RegisterOnlineClasses, &RegisterDataClasses});
}

// The service's answers by what was asked: the sign-in, the pending data and its
// acknowledgement; anything else fails.
struct Service {
  // By default the sign-in succeeds, no entries are pending and the look-up finds no user. A test
  // overrides just the reply it is about, before or between calls of Serve.
  std::string signIn = SignInReply("alice");
  std::string pending = "0^";
  std::string findUser = "-1^";
  std::vector<SentRequest> asked;

  ScriptedReply Answer(const SentRequest& r) {
    // Recorded before the answer is chosen, so Count also sees requests that end in the failure
    // reply.
    asked.push_back(r);
    if (r.path == "/duzuz3/initUser.php" && r.Value("op") == "LogIn") return ScriptedReply::Text(Enciphered(signIn));
    if (r.path == "/duzuz3/GetUser.php" && r.Value("op") == "get_guid") return ScriptedReply::Text(Enciphered(findUser));
    if (r.path == "/duzuz3/getPendingData.php")
      return ScriptedReply::Text(Enciphered(r.Has("ack") ? "0" : pending));
    // A refusal from the service in readable form, not a broken connection.
    return ScriptedReply::Text(Enciphered("-1^"));
  }
  // Searches from the newest request back, so after a retry it gives the retry. The pointer goes
  // into the asked vector and holds until the next request is recorded.
  const SentRequest* LastSignIn() const {
    for (auto it = asked.rbegin(); it != asked.rend(); ++it)
      if (it->Value("op") == "LogIn") return &*it;
    return nullptr;
  }
  int Count(const std::string& path) const {
    int n = 0;
    for (const SentRequest& r : asked) n += r.path == path;
    return n;
  }
};

// Updates the manager, answers what waits and runs the front end's queue and the message queue,
// until nothing waits (bounded).
void Serve(World& w, ServerMan& server, Service& service, int rounds = 60) {
  // The order within a round lets a result travel through in one go: the update starts requests,
  // the replies arrive, the queued callbacks run, and a message they queued can then be shown. A
  // low round count stops the chain at a chosen point.
  for (int i = 0; i < rounds; ++i) {
    server.LogicUpdate(20);
    World::Tick();
    while (w.connector.Pending() > 0) {
      const std::vector<PreparedHTTPRequest> attempts = w.connector.Attempts();
      // Attempts lists answered and waiting requests in order, and replies go to the oldest first,
      // so the waiting ones are at the end. With 5 attempts and 2 pending, the oldest waiting one
      // is at index 3.
      const size_t oldest = attempts.size() - w.connector.Pending();
      // Stops when no reply could be delivered; Pending would not fall and the loop would not end.
      if (!w.connector.AnswerOldest(service.Answer(Decode(attempts[oldest])))) break;
    }
    FrontEnd::Run();
    server.ShowQueuedPopup();
  }
}

// The record as the user typed it, before any answer. It is zeroed first, so fields not set here
// are empty, and the name must fit its field because strcpy does not check.
void SetAccount(ServerMan& server, const char* name) {
  ServerAccountRecord record{};
  std::strcpy(record.Email, "alice@example.org");
  std::strcpy(record.UserName, name);
  std::strcpy(record.Password, "typed-secret");
  record.ResultCode = kNoAccountResult;
  server.SetAccountRecord(record);
}

// The value comes before the id here, while the reply text puts the id first: Entry(0, "coins",
// 25, 32) is "32^0^coins^25^" on the wire.
PendingDataEntry Entry(int32_t type, const char* text, int32_t value, int32_t id) {
  PendingDataEntry e;
  e.itemType = type;
  std::strncpy(e.text, text, sizeof e.text - 1);
  e.number = value;
  e.id = id;
  return e;
}
// Does no bounds check: the caller must pass no more entries than the list's array holds.
PendingDataList List(const std::vector<PendingDataEntry>& entries) {
  PendingDataList list;
  for (const PendingDataEntry& e : entries) list.entries[list.count++] = e;
  return list;
}

// ---- The whole chain ---------------------------------------------------------------------------

TEST(ServerManSignIn, TheChainShowsCoinsThenTheDailyBonusThenTheCardPackAndEndsSignedIn) {
  WithServer([](World& w, ServerMan& server, Saves& saves) {
    Service service;
    // After the zero code, each entry is id, type, text and value. Here they are a daily bonus of
    // 20 coins with value 3, then 25 coins, then a card pack. The messages come in another order:
    // coins, bonus, pack.
    service.pending = "0^31^1^coin=20^3^32^0^coins^25^33^4^pack=starter^1^";
    SetAccount(server, "alice");
    ServerAccountRecord record{};
    // Read back and written again, so the avatar is added without losing the name and password.
    // Index 1 goes out as "avatar2".
    server.GetAccountRecord(record);
    record.Avatar[1] = 7;  // chosen with the name
    server.SetAccountRecord(record);
    ASSERT_TRUE(server.SignIn());
    EXPECT_EQ(server.GetLoginState(), 4u);
    Serve(w, server, service, 20);
    ASSERT_NE(service.LastSignIn(), nullptr);
    EXPECT_EQ(service.LastSignIn()->Value("avatar2"), "7") << "the avatar goes with the sign-in";
    EXPECT_EQ(service.Count("/duzuz3/getPendingData.php"), 2) << "the fetch and its acknowledgement";
    EXPECT_EQ(Screens::Get().banners, std::vector<std::string>{"FEText.SuccessfulLogin"});
    EXPECT_EQ(server.GetLoginState(), 8u);
    // The twenty rounds each tried to show a message, so a single one here means that the message
    // on screen holds back the other two.
    ASSERT_EQ(Screens::Get().shown.size(), 1u) << "one message at a time";
    EXPECT_EQ(server.GetQueuedMessages().size(), 2u);
    const Message coins = Screens::Get().shown[0];
    EXPECT_EQ(coins.type, ServerMan::kMessageCoins);
    EXPECT_EQ(coins.textKey, "FEText.GivenNewCoins");
    EXPECT_EQ(coins.token, "25") << "the pending coins only, not the bonus's";
    EXPECT_TRUE(server.IsPopupShowing());

    // Dismissing a message frees the queue; the next one appears when Serve calls ShowQueuedPopup
    // again.
    server.OnMessageButton(0);
    Serve(w, server, service, 2);
    ASSERT_EQ(Screens::Get().shown.size(), 2u);
    EXPECT_EQ(Screens::Get().shown[1].type, ServerMan::kMessageDailyBonus);
    EXPECT_EQ(Screens::Get().shown[1].value, 3);
    EXPECT_EQ(Screens::Get().shown[1].text, "coin=20");
    EXPECT_EQ(server.GetLoginState(), 8u);

    server.OnMessageButton(0);
    Serve(w, server, service, 2);
    ASSERT_EQ(Screens::Get().shown.size(), 3u);
    EXPECT_EQ(Screens::Get().shown[2].type, ServerMan::kMessageCardBonusPack);
    EXPECT_EQ(Screens::Get().shown[2].value, 1);
    EXPECT_EQ(server.GetLoginState(), 8u);

    // No Serve follows this dismissal: the button call itself must run the final step, moving the
    // state from 8 to 11 and refreshing the games once.
    server.OnMessageButton(0);
    EXPECT_EQ(server.GetLoginState(), 11u);
    EXPECT_EQ(Screens::Get().refreshes, 1);
    // 100 at the start, 20 from the bonus text and 25 from the coin entry, the same in memory and
    // on disk.
    EXPECT_EQ(saves.common.GetCoins(), 145u);
    EXPECT_EQ(CoinsOnDisk(), 145u);
    // The bonus record is stored without the user's GUID, while the last id taken is stored per
    // user and per kind of entry. Those ids are what stops a second delivery.
    EXPECT_EQ(Setting("DailyBonusRecord"), 3u);
    EXPECT_EQ(Setting(UserKey("recivedItemID")), 32u);
    EXPECT_EQ(Setting(UserKey("LastDailyBonusID")), 31u);
    EXPECT_EQ(Setting(UserKey("Reward2ID")), 33u);
    const std::vector<std::string>& events = Events::Log();
    EXPECT_NE(std::find(events.begin(), events.end(), "DailyBonus|Streak|3"), events.end());

    // Delivered again: nothing granted, nothing shown.
    const size_t eventsBefore = events.size();
    // The same ids 31, 32 and 33, handed over directly without a fetch. The pack's text differs
    // from the first delivery, so it is the id that has to be recognised.
    const PendingDataList again = List({Entry(1, "coin=20", 3, 31), Entry(0, "coins", 25, 32), Entry(4, "pack", 1, 33)});
    server.ProcessPendingData(&again);
    Serve(w, server, service, 3);
    EXPECT_TRUE(server.GetQueuedMessages().empty());
    EXPECT_EQ(Screens::Get().shown.size(), 3u);
    EXPECT_EQ(saves.common.GetCoins(), 145u);
    EXPECT_EQ(events.size(), eventsBefore);
  });
}

// ---- The pending data --------------------------------------------------------------------------

struct PendingCase {
  // Entries handed to ProcessPendingData and what must come of them; the value of a shown bonus is
  // its entry's number, not its coins.
  const char* name;
  std::vector<PendingDataEntry> entries;
  std::vector<int32_t> shownTypes;  // in the order shown
  std::vector<int32_t> shownValues;
  int gameRequests;
  uint32_t record;  // "DailyBonusRecord" after
};

TEST(ServerManSignIn, ThePendingEntriesGiveTheirMessagesOnceAndTheBestDailyBonusOnly) {
  const std::vector<PendingCase> cases = {
      {"two daily bonuses: the higher value only", {Entry(1, "coin=5", 2, 40), Entry(1, "coin=9", 4, 41)}, {1}, {4}, 0,
       4},
      {"a lower bonus after a higher one is not taken", {Entry(1, "coin=9", 4, 41), Entry(1, "coin=5", 2, 42)}, {1}, {4},
       0, 4},
      {"an entry of type 7 is ignored", {Entry(7, "coin=5", 5, 50)}, {}, {}, 0, 0},
      {"no entries", {}, {}, {}, 0, 0},
      {"a game update asks for the game once", {Entry(2, "", 77, 60)}, {}, {}, 1, 0},
      {"coins out of range are not credited", {Entry(0, "", 0, 70), Entry(3, "", 2000000, 71)}, {}, {}, 0, 0},
  };
  for (const PendingCase& c : cases) {
    SCOPED_TRACE(c.name);
    WithServer([&](World& w, ServerMan& server, Saves& saves) {
      Service service;
      SignedInWithToken();
      // Set by hand because the test enters at the pending data without a sign-in. The final step
      // then has to bring 8 to 11, even when the list is empty or its entry is ignored.
      server.SetLoginState(8);
      const PendingDataList list = List(c.entries);
      server.ProcessPendingData(&list);
      std::vector<int32_t> types, values;
      // More passes than any case has messages, so each one shown is dismissed and the final step
      // gets its turn.
      for (int i = 0; i < 6; ++i) {
        Serve(w, server, service, 2);
        if (server.IsPopupShowing()) server.OnMessageButton(0);
      }
      for (const Message& m : Screens::Get().shown) {
        types.push_back(m.type);
        values.push_back(m.value);
      }
      EXPECT_EQ(types, c.shownTypes);
      EXPECT_EQ(values, c.shownValues);
      EXPECT_EQ(server.GetLoginState(), 11u) << "the final step ran";
      EXPECT_EQ(service.Count("/duzuz3/turnData.php"), c.gameRequests);
      EXPECT_EQ(Setting("DailyBonusRecord"), c.record);
      if (c.record != 0) {
        // The id moves on to the highest one seen, even if that bonus was not taken: in the second
        // case it is 42, although the bonus credited was 41's. Both cases with a record have two
        // entries, so the indexes are valid.
        EXPECT_EQ(Setting(UserKey("LastDailyBonusID")), std::max(c.entries[0].id, c.entries[1].id));
      }
      // Either order of the two bonuses credits 9 coins, not 5 and not 14. The out-of-range
      // amounts, 0 and 2000000, leave the 100 as it was.
      EXPECT_EQ(saves.common.GetCoins(), c.record == 4 ? 109u : 100u);
    });
  }
}

// ---- The account errors ------------------------------------------------------------------------

struct ErrorCase {
  // The code the sign-in reply carries, the name that was typed, and the message expected. The
  // token is the changed email or name the message offers, and is empty where there is nothing to
  // offer.
  int32_t code;
  const char* name;
  int32_t type;
  const char* textKey;
  const char* token;
};

TEST(ServerManSignIn, EachAccountErrorQueuesItsMessageAndItsDismissalAbandonsTheSignIn) {
  const std::vector<ErrorCase> cases = {
      {-1, "alice", ServerMan::kMessageUnknownUser, "FEText.ErrorUnknownUsername", ""},
      {-2, "alice", ServerMan::kMessageWrongPassword, "FEText.ErrorIncorrectPassword", ""},
      {-3, "alice", ServerMan::kMessageEmailTaken, "FEText.DuplicateEmailRetry", "alice@example.org 1"},
      {-4, "alice", ServerMan::kMessageEmailTaken, "FEText.DuplicateEmailRetry", "alice@example.org 1"},
      {-5, "Sam 7", ServerMan::kMessageUserNameTaken, "FEText.DuplicateUsernameRetry", "Sam 8"},
      {-9, "alice", ServerMan::kMessageSignInFailed, "FEText.ErrorLoggingIn", ""},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.code);
    WithServer([&](World& w, ServerMan& server, Saves&) {
      Service service;
      // An error reply is the code alone, with no account fields after it.
      service.signIn = std::to_string(c.code) + "^";
      SetAccount(server, c.name);
      ASSERT_TRUE(server.SignIn());
      Serve(w, server, service, 10);
      ASSERT_EQ(Screens::Get().shown.size(), 1u);
      const Message& m = Screens::Get().shown[0];
      EXPECT_EQ(m.type, c.type);
      EXPECT_EQ(m.textKey, c.textKey);
      EXPECT_EQ(m.token, c.token);
      EXPECT_EQ(m.secondText, "FEText.Ok");
      EXPECT_EQ(Screens::Get().banners, std::vector<std::string>{"FEText.UnsuccessfullLogin"});
      EXPECT_EQ(server.GetLoginState(), 4u) << "until the message is dismissed";
      // An error message is on screen but does not count as a showing popup, so it does not block
      // the queue.
      EXPECT_FALSE(server.IsPopupShowing());
      EXPECT_EQ(service.Count("/duzuz3/getPendingData.php"), 0);
      if (c.type == ServerMan::kMessageUserNameTaken) {
        // Yes: the request again, with the changed name and the typed password.
        service.signIn = SignInReply("Sam 8");
        // For a taken name button 0 accepts the offered name and sends the sign-in again. For the
        // other codes the same button gives up.
        server.OnMessageButton(0);
        EXPECT_EQ(server.GetLoginState(), 4u);
        Serve(w, server, service, 10);
        ASSERT_NE(service.LastSignIn(), nullptr);
        const SentRequest& again = *service.LastSignIn();
        EXPECT_EQ(again.Value("username"), "Sam 8");
        // The typed password must survive the failed attempt, since the user is not asked for it
        // again.
        EXPECT_EQ(again.Value("password"), "typed-secret");
        EXPECT_EQ(server.GetLoginState(), 11u);
      } else {
        // Giving up returns the state to 0 and clears the account record, so the typed details do
        // not stay behind.
        server.OnMessageButton(0);
        EXPECT_EQ(server.GetLoginState(), 0u);
        ServerAccountRecord record{};
        EXPECT_FALSE(server.GetAccountRecord(record));
      }
    });
  }
}

// Error messages do not hold the queue: with one on screen the next is shown at the next call.
TEST(ServerManSignIn, AnErrorMessageOnScreenDoesNotHoldTheQueue) {
  WithServer([](World&, ServerMan& server, Saves&) {
    // Of these two, the message queued last is expected on screen first. Neither is dismissed
    // between the two calls.
    server.PopupQueueMessage(ServerMan::kMessageWrongPassword, "b", "b", "FEText.Ok", 0);
    server.PopupQueueMessage(ServerMan::kMessageUnknownUser, "a", "a", "FEText.Ok", 0);
    server.ShowQueuedPopup();
    server.ShowQueuedPopup();
    ASSERT_EQ(Screens::Get().shown.size(), 2u);
    EXPECT_EQ(Screens::Get().shown[0].type, ServerMan::kMessageUnknownUser);
    EXPECT_EQ(Screens::Get().shown[1].type, ServerMan::kMessageWrongPassword);
    // A type of no message is dropped when its turn comes.
    server.PopupQueueMessage(6, "x", "x", "", 0);
    server.ShowQueuedPopup();
    EXPECT_TRUE(server.GetQueuedMessages().empty());
    EXPECT_EQ(Screens::Get().shown.size(), 2u);
  });
}

// ---- The name made unique ----------------------------------------------------------------------

TEST(ServerManSignIn, MakeNameUniqueCountsTheNameOnWithinItsField) {
  // 124 characters and the NUL fill a 125-byte field, and such a name stays as it is. At 123
  // characters one is cut to make room: 122 and " 1" are 124 again.
  const std::string long124(124, 'n');
  const std::string long123(123, 'n');
  struct Case {
    std::string in;
    size_t field;
    std::string out;
  };
  // A trailing number counts on, otherwise " 1" is added; 4294967295 cannot count on in 32 bits
  // and starts again at 1. In the last row "ab", a two-byte letter and " 10" need 7 bytes where 6
  // fit, so the whole letter goes rather than half of it. Its literal is split so that the 9 is
  // not read into the hex escape.
  const std::vector<Case> cases = {
      {"Bob", 125, "Bob 1"},
      {"Bob 1", 125, "Bob 2"},
      {"Bob7", 125, "Bob 8"},
      {"Sam 7", 125, "Sam 8"},
      {"Sam", 125, "Sam 1"},
      {"Ann99", 125, "Ann 100"},
      {"x99", 125, "x99"},
      {"", 125, ""},
      {long124, 125, long124},
      {"Max 4294967295", 125, "Max 1"},
      {long123, 125, std::string(122, 'n') + " 1"},
      {"me@example.org", 256, "me@example.org 1"},
      {"ab\xC3\xA9" "9", 7, "ab 10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    std::vector<char> field(c.field, '\0');
    // Copies at most one byte less than the field, so the NUL from the fill stays.
    std::memcpy(field.data(), c.in.data(), std::min(c.in.size(), c.field - 1));
    ServerMan::MakeNameUnique(field.data(), c.field);
    EXPECT_EQ(std::string(field.data()), c.out);
    EXPECT_EQ(field[c.field - 1], '\0') << "the result fits its field";
  }
}

// ---- Crediting, saving, recording ----------------------------------------------------------------

TEST(ServerManSignIn, ACoinEntryIsOnDiskBeforeItsIdIsRecordedAndNotRecordedWhenTheSaveFails) {
  WithServer([](World&, ServerMan& server, Saves& saves) {
    SignedInWithToken();
    server.SetLoginState(8);
    // Halts the crediting between the save and the recording of the id, so the state between these
    // two steps can be seen. With the steps the other way round, an id could be marked as taken
    // while no save game holds its coins.
    ServerMan::SetCreditStopForTest([] { return true; });
    const PendingDataList list = List({Entry(0, "coins", 25, 90)});
    server.ProcessPendingData(&list);
    EXPECT_EQ(CoinsOnDisk(), 125u) << "the save game holds the coins";
    EXPECT_FALSE(HasSetting(UserKey("recivedItemID"))) << "the id is recorded only after";
    ServerMan::SetCreditStopForTest(nullptr);

    // The save game's write fails: the coins stay in memory, the id is not recorded.
    SaveFileSystem::SetWriteFaultAfter(0);
    // Type 3 is credited as coins as well and shares the id key of type 0. In memory the sum is
    // 100 + 25 + 5 = 130.
    const PendingDataList next = List({Entry(3, "coins", 5, 91)});
    server.ProcessPendingData(&next);
    SaveFileSystem::SetWriteFaultAfter(-1);
    EXPECT_EQ(saves.common.GetCoins(), 130u);
    EXPECT_FALSE(HasSetting(UserKey("recivedItemID")));
  });
}

TEST(ServerManSignIn, AbandoningASignInWhileItsRequestRunsLeavesItsReplyUnread) {
  WithServer([](World& w, ServerMan& server, Saves&) {
    Service service;
    SetAccount(server, "alice");
    ASSERT_TRUE(server.SignIn());
    // Gets the request under way. Its reply is withheld, so the sign-in is abandoned while the
    // request still waits.
    server.LogicUpdate(20);
    World::Tick();
    server.AbandonSignIn();
    EXPECT_EQ(server.GetLoginState(), 0u);
    // Now the successful reply arrives late. It must not sign the user in, save an account, show a
    // banner or fetch the pending data.
    Serve(w, server, service, 10);
    EXPECT_EQ(server.GetLoginState(), 0u);
    ServerAccountRecord record{};
    EXPECT_FALSE(server.GetAccountRecord(record));
    // The unqualified call is the free function that reads the account of the request channel, not
    // the record ServerMan holds.
    EXPECT_FALSE(GetAccountRecord(record)) << "the channel's account stays signed out";
    EXPECT_TRUE(w.SavedAccountBytes().empty() || w.SavedAccountBytes()[0] == 0) << "no valid account was saved";
    EXPECT_TRUE(Screens::Get().banners.empty());
    EXPECT_EQ(service.Count("/duzuz3/getPendingData.php"), 0);
  });
}

// ---- Messages that cannot be shown -----------------------------------------------------------------

TEST(ServerManSignIn, AMessageThatCannotBeShownStaysQueuedAndIsDroppedAfterThreeTries) {
  WithServer([](World&, ServerMan& server, Saves&) {
    server.SetLoginState(8);
    server.PopupQueueMessage(ServerMan::kMessageCoins, "FEText.GivenNewCoins", "t", "", 0, "5");
    // Without a screen the message is not even tried, so this call does not use up one of its
    // three tries.
    Screens::Get().screenUp = false;
    server.ShowQueuedPopup();
    EXPECT_EQ(server.GetQueuedMessages().size(), 1u) << "nothing is taken without a screen";
    EXPECT_EQ(Screens::Get().showAttempts, 0);

    Screens::Get().screenUp = true;
    Screens::Get().showWorks = false;
    for (int i = 1; i <= 2; ++i) {
      server.ShowQueuedPopup();
      EXPECT_EQ(Screens::Get().showAttempts, i);
      EXPECT_EQ(server.GetQueuedMessages().size(), 1u);
      EXPECT_FALSE(server.IsPopupShowing());
      EXPECT_EQ(server.GetLoginState(), 8u);
    }
    server.ShowQueuedPopup();
    EXPECT_TRUE(server.GetQueuedMessages().empty()) << "dropped after its third try";
    EXPECT_FALSE(server.IsPopupShowing());
    // The queue is now empty, so the sign-in has to finish here; otherwise a message that cannot
    // be shown would leave the state at 8.
    EXPECT_EQ(server.GetLoginState(), 11u) << "the final step ran as after a dismissal";
  });
}

// ---- The external account --------------------------------------------------------------------------

struct ExternalCase {
  const char* name;
  // Plays the external service's callback once ServerMan is waiting for it; findUser is then the
  // answer to the look-up of the id.
  std::function<void(VunksOSXFacebookWrapper&)> outcome;
  std::string findUser;
  uint32_t state;          // after the service has answered
  int signIns;             // account requests sent
  int userNameScreens;
  int32_t messageType;     // -1: none
};

TEST(ServerManSignIn, AnExternalAccountSignsInAsksForAUserNameOrQueuesItsFailure) {
  const std::vector<ExternalCase> cases = {
      {"an id the service knows signs in",
       [](VunksOSXFacebookWrapper& w) {
         w.SetUserDetails(0, XString("ann@example.org"), XString("Ann"), XString("4242"));
         w.OnLoggedIn();
       },
       std::string("0^") + kGuid + "^", 11, 1, 0, -1},
      {"an id it does not know asks for a user name",
       [](VunksOSXFacebookWrapper& w) {
         w.SetUserDetails(0, XString("ann@example.org"), XString("Ann"), XString("4242"));
         w.OnLoggedIn();
       },
       "-1^", 4, 0, 1, -1},
      {"no id asks for a user name without a look-up",
       [](VunksOSXFacebookWrapper& w) {
         w.SetUserDetails(0, XString("ann@example.org"), XString("Ann"), XString(""));
         w.OnLoggedIn();
       },
       "-1^", 4, 0, 1, -1},
      {"a failed connection queues its message", [](VunksOSXFacebookWrapper& w) { w.OnLoginFailed(); }, "", 2, 0, 0,
       ServerMan::kMessageExternalFailed},
  };
  for (const ExternalCase& c : cases) {
    SCOPED_TRACE(c.name);
    WithServer([&](World& w, ServerMan& server, Saves&) {
      VunksOSXFacebookWrapper* wrapper = VunksOSXFacebookWrapper::GetInstance();
      // The wrapper is a singleton, so a result left by one case would be seen by the next. It is
      // reset before and after each.
      wrapper->ResetForTests();
      Service service;
      service.findUser = c.findUser;
      // No user name, but the typed password is there, so the check further down can show that it
      // was cleared.
      SetAccount(server, "");
      server.BeginExternalSignIn(1);
      EXPECT_EQ(server.GetLoginState(), 3u);
      Serve(w, server, service, 2);
      // State 3 must hold over whole rounds, since no callback has come yet.
      EXPECT_EQ(server.GetLoginState(), 3u) << "waiting while it connects";
      c.outcome(*wrapper);
      Serve(w, server, service, 20);
      EXPECT_EQ(server.GetLoginState(), c.state);
      int signIns = 0;
      for (const SentRequest& r : service.asked) signIns += r.Value("op") == "LogIn";
      EXPECT_EQ(signIns, c.signIns);
      EXPECT_EQ(Screens::Get().userNameScreens, c.userNameScreens);
      ServerAccountRecord record{};
      server.GetAccountRecord(record);
      if (c.messageType < 0) {
        EXPECT_TRUE(Screens::Get().shown.empty());
        // Pointer arithmetic: adding 4 skips all of "4242" and leaves the empty string. The choice
        // rests on the case's name starting with "no id", so renaming that case changes what is
        // expected here.
        EXPECT_STREQ(record.ExternalId, "4242" + (std::string(c.name).rfind("no id", 0) == 0 ? 4 : 0));
        EXPECT_EQ(record.ExternalType, 1);
        // State 4 without an account request: the sign-in waits for the user name that the opened
        // screen asks for.
        if (c.state == 4u) {
          EXPECT_STREQ(record.Password, "") << "no typed password goes with an external account";
        }
      } else {
        ASSERT_EQ(Screens::Get().shown.size(), 1u);
        EXPECT_EQ(Screens::Get().shown[0].type, c.messageType);
        EXPECT_EQ(Screens::Get().shown[0].text, "FEText.ErrorConnectingToFB");
        // Dismissing the failure moves the state from 2 to 0, as giving up on an account error
        // does.
        server.OnMessageButton(0);
        EXPECT_EQ(server.GetLoginState(), 0u);
      }
      if (c.signIns > 0) {
        ASSERT_NE(service.LastSignIn(), nullptr);
        EXPECT_EQ(service.LastSignIn()->Value("external_id"), "4242");
      }
      wrapper->ResetForTests();
    });
  }
}

}  // namespace
