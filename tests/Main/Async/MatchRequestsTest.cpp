// The match requests over the scripted connection: a new ranked or friendly match asked of the
// web service, a listed match opened, and the three ways a match is set up here (new, joined
// from its first turn, resumed), with the real request builders and reply parsers in between.
// The front end's callback queue, the game flow and the usage events are the test's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Support/ScriptedAsyncGames.h"
#include "Support/ScriptedOnline.h"
#include "Support/TempFolder.h"
#include "TurnBlobSamples.h"
#include "TurnRecordSamples.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveManager.h"
#include "VunksVUD/Data/ThemeList.h"
#include "VunksVUD/Framework/CallbackPool.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Online/OnlineFrontEnd.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"
#include "XApp/Message.h"
#include "XBase/XRandom.h"
#include "XBase/ZelClass.h"
#include "XBase/ZelTime.h"

namespace {

using Helper = TurnBasedMatchHelper;
using Games = VunksTest::ScriptedAsyncGames;
constexpr const char* kUser = Games::kUserGuid;
constexpr const char* kOther = Games::kOpponentGuid;
// An id that is neither the signed-in user's nor the opponent's, for a listed game in which the
// user has no part.
constexpr const char* kStranger = "99999999-9999-9999-9999-999999999999";

// ---- What stands around the match object ----------------------------------------------------------

// The front end's queue of callbacks, run when the test says.
std::vector<ZelPtr<FrontEndCallback>>& Queued() {
  // The queue and the other recorders here are function statics because the hooks are plain
  // function pointers and cannot carry a test object with them.
  static std::vector<ZelPtr<FrontEndCallback>> queue;
  return queue;
}
void TakeCallback(FrontEndCallback* callback) { Queued().push_back(ZelPtr<FrontEndCallback>(callback)); }
// This tells the code under test whether a callback of that sender still waits. RunQueue empties
// the queue before it executes anything, so a callback that is just running no longer counts as
// queued.
bool IsQueuedFor(const char* sender) {
  for (const ZelPtr<FrontEndCallback>& c : Queued())
    if (c && std::strcmp(c->GetSenderName().c_str(), sender) == 0) return true;
  return false;
}
bool FrontEndRuns() { return true; }

// The game flow: its state and pending request, and the transitions asked of it.
struct Flow {
  uint32_t state = 3;  // the front end
  uint32_t request = 0;
  // Requests are only noted here and never carried out, so the state stays what the test set,
  // whatever the match object asks for.
  std::vector<uint32_t> asked;
};
Flow& TheFlow() {
  static Flow flow;
  return flow;
}
uint32_t FlowState() { return TheFlow().state; }
uint32_t FlowRequest() { return TheFlow().request; }
void AskFlow(uint32_t request) { TheFlow().asked.push_back(request); }

std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}
// The three parts are joined into one string, such as "Async/Ranked Games/Started"; the flag is
// dropped.
void RecordEvent(const char* category, const char* action, const char* label, bool) {
  Events().push_back(std::string(category) + "/" + action + "/" + label);
}

// The list registers itself for as long as it lives. As a member of Chain it is there for each
// match that is started and gone again afterwards.
class ThreeThemes : public IThemeList {
 public:
  ThreeThemes() { Register(this); }
  ~ThreeThemes() override { Unregister(this); }
  uint32_t GetNumThemes() const override { return 3; }
  const char* GetThemeName(uint32_t i) const override {
    static const char* const kNames[] = {"Tropical", "Arctic", "Desert"};
    return i < 3 ? kNames[i] : "";
  }
  int32_t GetThemeLandscapeSeed(uint32_t) const override { return 0; }
  // "Arctic", the theme of the scripted turns, gives 1; a name that is not listed gives -1.
  int32_t FindThemeIndex(const char* name) const override {
    for (uint32_t i = 0; i < 3; ++i)
      if (std::strcmp(name, GetThemeName(i)) == 0) return static_cast<int32_t>(i);
    return -1;
  }
};

// One current-games entry as the web service lists it: the game, its type, its players, the
// turns sent, the player to move and each player's seconds since their last move.
struct Entry {
  int32_t id;
  int32_t type;
  const char* player1;
  const char* player2;
  int32_t turns;
  const char* mover;
  // The seconds are text so that a field can be left empty. In the cases below an empty field or
  // "0" stands for a player who has not moved yet.
  const char* moved1;
  const char* moved2;
};
std::string EntryText(const Entry& e) {
  // The names end in real zero bytes inside the text. Appending the literal "\0" would add
  // nothing, since it ends at its first character.
  const std::string zero(1, '\0');
  // The fields are parted by "^" and empty ones stay in place. A ranked game 77 without a second
  // player begins "77^0^1^0^<user>^^0^<user>^game^^^<user>^alice".
  return std::to_string(e.id) + "^" + std::to_string(e.type) + "^1^0^" + e.player1 + "^" + e.player2 + "^" +
         std::to_string(e.turns) + "^" + e.mover + "^game^" + e.moved1 + "^" + e.moved2 + "^" + e.player1 +
         "^alice" + zero + "bob" + zero + "600^1^2^3^4^5^6^7^8^4^ABCD^";
}

// The kind of a request as the web service tells them apart.
std::string Kind(const ScriptedOnline::Request& r) {
  // An acknowledgement is told apart first, so fetching a turn shows up as "get" followed by "ack
  // get". A request with neither parameter goes by its endpoint.
  if (r.Has("ack")) return "ack " + r.Param("ack");
  if (r.Has("type")) return r.Param("type");
  return r.endpoint;
}

// The match object of the signed-in user, active, in a front end that runs, with the web
// service's answers scripted in order (each request is answered as it starts, when an answer
// is queued for it).
struct Chain {
  // The front end link, the hooks, the seed fallback and the random state are process-wide. They
  // are saved before the body replaces them, and the destructor puts them back. The members, among
  // them the scripted connection and the match object, are already built when the body runs.
  Chain()
      : savedLink(OnlineFrontEnd::GetLink()),
        savedHooks(GetUiHooks()),
        savedSeedFallback(SaveData::GetSeedFallback()),
        savedRandom(*ZelRandGetState()) {
    SaveManager::SetSaveRoot(saves.Path().c_str());
    // A settings store made under an earlier root would keep that test's values, so it is dropped
    // once the new root is set.
    SaveDictionaryStore::DestroyInstance();
    pool = ZelPtr<CallbackPool>(
        static_cast<CallbackPool*>(static_cast<IXSerializable*>(ZelCreateInstance(CLSID_CallbackPool))));
    // The pool gets its birth message by hand, before the match object can need a callback from
    // it.
    TaskBirthMessage birth(1);
    if (pool) pool->HandleMessage(&birth);
    Queued().clear();
    FrontEndCallback::SetQueueHandler(&TakeCallback);
    // A copy of the current link is changed, so the entries not set here keep working as they
    // were.
    OnlineFrontEnd::Link link = savedLink;
    link.isRunning = &FrontEndRuns;
    link.isCallbackQueued = &IsQueuedFor;
    OnlineFrontEnd::SetLink(link);
    UiHooks hooks = savedHooks;
    hooks.getGameFlowState = &FlowState;
    hooks.getGameFlowRequest = &FlowRequest;
    hooks.requestGameFlowTransition = &AskFlow;
    SetUiHooks(hooks);
    TheFlow() = Flow{};
    RegisterDataClasses();
    (void)ZelRegisterPendingClasses();
    (void)ZelInitializeAllClasses();
    common.CreateGameData();
    games.SetTurnOwner(0);  // nothing listed yet
    // Only the id is filled in, which is what makes the listed games with kUser in them the user's
    // own.
    ServerAccountRecord record{};
    std::snprintf(record.Guid, sizeof record.Guid, "%s", kUser);
    ScriptedOnline::SignIn(Server(), record);
    // A request sets the match id to 0 and a refused one sets it back to -1, so the final id tells
    // how far a chain came.
    helper.SetMatchId(-1);
    // The record is cleared before the observer is set, so each case starts with no events in it.
    Events().clear();
    Analytics::SetObserver(&RecordEvent);
  }
  // This body runs before the members are destroyed, so waiting callbacks are dropped and the
  // hooks restored while the objects they may refer to still live.
  ~Chain() {
    Analytics::SetObserver(nullptr);
    Queued().clear();
    FrontEndCallback::SetQueueHandler(nullptr);
    OnlineFrontEnd::SetLink(savedLink);
    SetUiHooks(savedHooks);
    TheFlow() = Flow{};
    // The chosen style and the card switch are globals that a started match reads; they go back to
    // an empty name and 1 for the next case.
    asyncStyleName = "";
    asyncCardsOn = 1;
    SaveData::SetSeedFallback(savedSeedFallback);
    ZelRandSetState(&savedRandom);
    // The store goes while the save root is still this folder, and only then is the root reset.
    SaveDictionaryStore::DestroyInstance();
    SaveManager::SetSaveRoot(nullptr);
  }
  // A copy would restore the saved process state a second time, and its scripted games would still
  // refer to the first object's helper.
  Chain(const Chain&) = delete;
  Chain& operator=(const Chain&) = delete;

  static ServerMan& Server() { return *ServerMan::GetInstance(); }

  // One tick of the game: the match object's step, the manager's, then the front end's queue.
  void Tick() {
    // The match object steps first, so what it asks of the manager is seen in the same tick. The
    // callbacks either of them queued run at the end, and the match object acts on their outcome
    // in the next tick at the earliest.
    helper.Update();
    Server().LogicUpdate(0);
    RunQueue();
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) Tick();
  }
  static void RunQueue() {
    // The queue is moved out before it runs. A callback may queue another one, which then waits
    // for the next run and does not change the vector being walked.
    std::vector<ZelPtr<FrontEndCallback>> taken = std::move(Queued());
    // A moved-from vector is valid but its content is not specified, so it is emptied explicitly.
    Queued().clear();
    for (ZelPtr<FrontEndCallback>& c : taken) c->execute();
  }

  void Reply(const std::string& text) {
    online.connector.Queue(ScriptedReply::Text(ScriptedOnline::Enciphered(text)));
  }
  // Every attempt from now on fails (a failed request is tried again before it ends).
  void Fail() { online.connector.SetDefault(ScriptedReply::Failure()); }
  // All entries go into one reply. An empty list is still a successful answer that names no games,
  // unlike Fail().
  void ReplyList(const std::vector<Entry>& entries) {
    std::string text;
    for (const Entry& e : entries) text += EntryText(e);
    Reply(text);
  }
  // Id 77 with flag 0 gives "77^0^0^". Flag 1 says that the game exists already, and an id of 0 or
  // less names no game.
  void ReplyStart(int32_t id, int32_t flag) { Reply(std::to_string(id) + "^0^" + std::to_string(flag) + "^"); }
  // The turn of the game as fetched (the raw reply, then the acknowledgement's).
  void ReplyTurn(int32_t game, AsyncTurnRecord& record) {
    // The turn goes out as a binary blob behind the game's id. It is appended with its length
    // because it may hold zero bytes, and it is queued without Enciphered(), unlike the other
    // replies.
    const std::vector<uint8_t> blob = AsyncTest::BlobOf(AsyncTest::TextOf(record, 20));
    std::string text = std::to_string(game) + "^";
    text.append(reinterpret_cast<const char*>(blob.data()), blob.size());
    text.push_back('\0');
    online.connector.Queue(ScriptedReply::Text(text));
    // The fetch is followed by an acknowledgement, which takes the next queued reply. Without this
    // one it would use up the answer meant for a later request.
    Reply("0");
  }
  // A turn the reader takes: of a known theme, its players named, with that many turns played.
  static std::unique_ptr<AsyncTurnRecord> Turn(const char* player1, const char* player2, uint32_t turnsPlayed,
                                               uint32_t gameType, uint8_t cards) {
    // The start is a record the reader accepts, and only the fields the cases turn on are
    // replaced.
    std::unique_ptr<AsyncTurnRecord> r = AsyncTest::AcceptedRecord();
    std::snprintf(r->setup.themeName, sizeof r->setup.themeName, "%s", "Arctic");
    std::snprintf(r->setup.schemeName, sizeof r->setup.schemeName, "%s", "SuddenDeath");
    std::snprintf(r->playerGuids[0], sizeof r->playerGuids[0], "%s", player1);
    std::snprintf(r->playerGuids[1], sizeof r->playerGuids[1], "%s", player2);
    r->turnsPlayed = turnsPlayed;
    r->gameType = gameType;
    // The seed is a fixed value, so that a resumed match can be shown to have taken it from the
    // turn.
    r->setup.seed = 4242;
    r->setup.cardsEnabled = cards;
    return r;
  }

  // The requests sent, in order; the attempts that repeat a failed one are not counted again.
  std::vector<std::string> Kinds() const {
    std::vector<std::string> out;
    const std::vector<ScriptedOnline::Request> sent = online.Sent();
    for (size_t i = 0; i < sent.size(); ++i) {
      // A repeat is a request equal to the one just before it in endpoint, parameters and body.
      // Three failed attempts at a ranked start therefore read as one "ranked", and so would two
      // equal requests made on purpose.
      const bool retry = i > 0 && sent[i].endpoint == sent[i - 1].endpoint && sent[i].params == sent[i - 1].params &&
                         sent[i].body == sent[i - 1].body;
      if (!retry) out.push_back(Kind(sent[i]));
    }
    return out;
  }
  size_t CountOf(const char* kind) const {
    size_t n = 0;
    for (const std::string& k : Kinds()) n += k == kind;
    return n;
  }
  // The comparison is with the whole list, so a match that asks for the game twice, or for some
  // other transition as well, does not count as started.
  bool Started() const { return TheFlow().asked == std::vector<uint32_t>{2}; }
  static std::string SavePath() { return SaveManager::GetInstance()->GetSavePath(); }
  // A refresh of the list was asked for: sent, or waiting in the manager's ring.
  bool ListAsked() const {
    // A busy manager does not send at once but keeps the request in its ring, so both places have
    // to be searched.
    if (CountOf("current") > 0) return true;
    const ServerMan& server = Server();
    for (uint32_t i = 0; i < server.GetQueuedCount(); ++i)
      if (server.GetQueuedRecord(server.GetHeadIndex() + i).operation == ServerMan::kOpCurrentGames) return true;
    return false;
  }

  // The folder is declared first and so destroyed last, after the members that may still use it.
  VunksTest::TempFolder saves{"vunks-match-requests"};
  VunksTest::SaveLoadedScope loaded;
  ThreeThemes themes;
  OnlineFrontEnd::Link savedLink;
  UiHooks savedHooks;
  uint32_t savedSeedFallback;
  XRandom::State_t savedRandom;
  ZelPtr<CallbackPool> pool;
  ScriptedOnline::World online{true};
  CommonGameData common;
  Helper helper;
  // This has to come after the helper, to which it is bound.
  Games games{helper};
};

// ---- The request chains -------------------------------------------------------------------------

TEST(MatchRequestsTest, EachChainEndsInItsMatchOrInTheAbortSteps) {
  // Each case queues its replies in the order in which the chain will take them, so a request too
  // many or in the wrong order gets an answer meant for another and shows in the list of requests.
  struct Case {
    const char* name;
    std::function<void(Chain&)> run;  // the replies, then the presses and ticks
    // 0 means that the chain has come to an end, whether in a match or not.
    uint32_t pendingOp;
    int32_t matchId;
    std::vector<std::string> requests;  // what went to the web service, in order
    const char* message;                // the pop-up, null for none
    // This also gives the expected IsInAsyncMatch(): a match is active exactly when its game was
    // asked for.
    bool started;                       // the game was asked for
    std::vector<std::string> events;
    std::function<void(Chain&)> check = nullptr;  // what else the case shows
  };
  // The first turn of a game the user joins as player 2: the creator's placement.
  auto joinTurn = [](Chain& c, int32_t game) {
    // The second player is still unnamed in this turn, and cards are off, against the default of
    // 1, so that the joined match can be shown to take the setting from the turn.
    std::unique_ptr<AsyncTurnRecord> turn = Chain::Turn(kOther, "", 0, 0, 0);
    c.ReplyTurn(game, *turn);
  };
  // The list naming that game, then its first turn.
  auto joined = [joinTurn](Chain& c, int32_t game) {
    // The user is player 2 and to move. The creator moved 40 seconds ago, and the user's own field
    // is empty.
    c.ReplyList({{game, 0, kOther, kUser, 1, kUser, "40", ""}});
    joinTurn(c, game);
  };
  const Case cases[] = {
      {"a ranked request goes out on the next tick and a new game starts here",
       [](Chain& c) {
         c.ReplyStart(77, 0);
         c.ReplyList({{77, 0, kUser, "", 0, kUser, "", ""}});
         c.helper.RequestRankedMatch();
         EXPECT_EQ(c.helper.GetPendingOp(), Helper::kPendingStart);
         EXPECT_EQ(c.helper.GetMatchId(), 0);
         EXPECT_TRUE(c.Kinds().empty()) << "nothing before the tick";
         // Only the match object steps here, not a full tick, which shows the state between
         // sending the request and handling its reply.
         c.helper.Update();
         EXPECT_EQ(c.helper.GetPendingOp(), Helper::kPendingSent);
         c.Ticks(10);
       },
       0, 77, {"ranked", "current"}, nullptr, true, {"Async/Ranked Games/Started"},
       [](Chain& c) {
         EXPECT_TRUE(c.helper.IsInAsyncMatch());
         EXPECT_EQ(c.helper.GetReceivedRecord().gameType, 0u);
         EXPECT_EQ(c.common.GetUIReturnScreen(), 11u);
         // The folder for the match's snapshots has to exist once the match has started.
         EXPECT_TRUE(std::filesystem::is_directory(c.SavePath() + "/" + c.games.MatchFolder()));
       }},
      {"a friendly request names both players and starts a friendly game",
       [](Chain& c) {
         c.ReplyStart(78, 0);
         c.ReplyList({{78, 1, kUser, kOther, 0, kUser, "", ""}});
         c.helper.RequestFriendlyMatch(kOther);
         c.Ticks(10);
       },
       0, 78, {"friendly", "current"}, nullptr, true, {"Async/Friendly Games/Started"},
       [](Chain& c) {
         const ScriptedOnline::Request start = c.online.Sent().front();
         EXPECT_EQ(start.Param("p1"), kUser);
         EXPECT_EQ(start.Param("p2"), kOther);
         EXPECT_EQ(c.helper.GetReceivedRecord().gameType, 1u);
       }},
      {"a friendly request against anyone names no player",
       [](Chain& c) {
         c.ReplyStart(79, 0);
         // The list comes back empty and the match starts all the same: with flag 0 the id in the
         // start's reply is enough.
         c.ReplyList({});
         c.helper.RequestFriendlyMatch(nullptr);
         c.Ticks(10);
       },
       0, 79, {"friendly", "current"}, nullptr, true, {"Async/Friendly Games/Started"},
       [](Chain& c) {
         const ScriptedOnline::Request start = c.online.Sent().front();
         EXPECT_FALSE(start.Has("p1"));
         EXPECT_FALSE(start.Has("p2"));
       }},
      {"too many games",
       [](Chain& c) {
         // -2 has a message of its own. Other refusals, such as -5 and an id of 0 in the next
         // cases, share the general one.
         c.ReplyStart(-2, 0);
         c.helper.RequestRankedMatch();
         // The event is logged although the game is refused, since it marks the request going out
         // and not a match beginning.
         c.Ticks(10);
       },
       0, -1, {"ranked"}, Helper::kTooManyGamesTextKey, false, {"Async/Ranked Games/Started"}},
      {"another refusal",
       [](Chain& c) {
         c.ReplyStart(-5, 0);
         c.helper.RequestFriendlyMatch(kOther);
         c.Ticks(10);
       },
       0, -1, {"friendly"}, Helper::kUnableToStartTextKey, false, {"Async/Friendly Games/Started"}},
      {"a game id of 0 names no game",
       [](Chain& c) {
         c.ReplyStart(0, 0);
         c.helper.RequestRankedMatch();
         c.Ticks(10);
       },
       0, -1, {"ranked"}, Helper::kUnableToStartTextKey, false, {"Async/Ranked Games/Started"}},
      {"a failed start ends silently",
       [](Chain& c) {
         // A request that fails is not a refusal: no message is set and the match id stays at 0
         // instead of going to -1.
         c.Fail();
         c.helper.RequestRankedMatch();
         c.Ticks(10);
       },
       0, 0, {"ranked"}, nullptr, false, {"Async/Ranked Games/Started"}},
      {"the existing-game flag leads to the list, the turn and the joined match",
       [&joined](Chain& c) {
         // Flag 1 sends the chain the long way: the list first, then the turn, its acknowledgement
         // and the join.
         c.ReplyStart(80, 1);
         joined(c, 80);
         c.helper.RequestRankedMatch();
         c.Ticks(12);
       },
       0, 80, {"ranked", "current", "get", "ack get"}, nullptr, true, {"Async/Ranked Games/Started"},
       [](Chain& c) {
         EXPECT_TRUE(c.helper.IsInAsyncMatch());
         EXPECT_STREQ(c.helper.GetLocalRecord().setup.schemeName, "SuddenDeath");
         EXPECT_EQ(asyncCardsOn, 0) << "the joined match's cards";
         EXPECT_STREQ(c.helper.GetReceivedRecord().playerGuids[0], kOther);
       }},
      {"opening a match the user has moved in resumes it from its turn",
       [](Chain& c) {
         // Both players have moved, so the match is neither new nor to be confirmed, and its turn
         // is fetched straight after the list.
         c.ReplyList({{81, 0, kUser, kOther, 5, kUser, "30", "20"}});
         std::unique_ptr<AsyncTurnRecord> turn = Chain::Turn(kUser, kOther, 3, 0, 1);
         c.ReplyTurn(81, *turn);
         c.helper.OpenMatch(81);
         EXPECT_EQ(c.helper.GetPendingOp(), Helper::kPendingSent);
         c.Ticks(12);
       },
       0, 81, {"current", "get", "ack get"}, nullptr, true, {},
       [](Chain& c) {
         // The flag follows the turns played in the fetched record, 3 here. The next case has 0
         // there and leaves the flag at 0, although its list entry counts two turns.
         EXPECT_EQ(c.common.GetResumeFlag(), 1u) << "a match with turns is rebuilt from its level";
         EXPECT_EQ(SaveData::GetSeedFallback(), 4242u);
       }},
      {"a received match without turns with the user to move logs its beginning once",
       [](Chain& c) {
         c.ReplyList({{82, 1, kUser, kOther, 2, kUser, "30", "20"}});
         std::unique_ptr<AsyncTurnRecord> turn = Chain::Turn(kUser, kOther, 0, 1, 1);
         c.ReplyTurn(82, *turn);
         c.helper.OpenMatch(82);
         // More ticks than the chain needs, so that a second event would have time to appear.
         c.Ticks(20);
       },
       0, 82, {"current", "get", "ack get"}, nullptr, true, {"Async/Friendly Games/Matched Game Begun"},
       [](Chain& c) { EXPECT_EQ(c.common.GetResumeFlag(), 0u); }},
      {"a ranked match at turn 0 the user has not moved in starts at once, as ranked",
       [](Chain& c) {
         // At turn 0 with the user to move there is nothing to fetch, so the match starts right
         // after the list, without a request for the turn.
         c.ReplyList({{83, 0, kUser, "", 0, kUser, "", ""}});
         c.helper.OpenMatch(83);
         c.Ticks(10);
       },
       0, 83, {"current"}, nullptr, true, {},
       [](Chain& c) {
         // No start was requested in this case; the game type has been taken over from the list
         // entry.
         EXPECT_EQ(c.helper.GetRequestedGameType(), 0);
         EXPECT_EQ(c.helper.GetReceivedRecord().gameType, 0u);
       }},
      {"a friendly match at turn 0 the user has not moved in starts at once, as friendly",
       [](Chain& c) {
         c.ReplyList({{84, 1, kUser, kOther, 0, kUser, "0", ""}});
         c.helper.OpenMatch(84);
         c.Ticks(10);
       },
       0, 84, {"current"}, nullptr, true, {},
       [](Chain& c) { EXPECT_EQ(c.helper.GetReceivedRecord().gameType, 1u); }},
      {"a friendly invitation is confirmed, then its turn fetched and the match joined",
       [&joinTurn](Chain& c) {
         c.ReplyList({{85, 1, kOther, kUser, 1, kUser, "40", ""}});
         // The confirmation is answered in the same form as a start, and flag 1 leads on to the
         // turn.
         c.ReplyStart(85, 1);
         joinTurn(c, 85);
         c.helper.OpenMatch(85);
         c.Ticks(14);
       },
       0, 85, {"current", "conf_game", "get", "ack get"}, nullptr, true, {},
       [](Chain& c) { EXPECT_EQ(c.online.Sent()[1].Param("gameid"), "85"); }},
      {"a listed ranked match the user has not moved in is asked for again, then joined",
       [&joinTurn](Chain& c) {
         c.ReplyList({{86, 0, kOther, kUser, 1, kUser, "40", ""}});
         // A ranked game is not confirmed but asked for again, and the reply names the same game.
         // No "Started" event is logged for this, unlike for a request the player makes.
         c.ReplyStart(86, 1);
         joinTurn(c, 86);
         c.helper.OpenMatch(86);
         c.Ticks(14);
       },
       0, 86, {"current", "ranked", "get", "ack get"}, nullptr, true, {}},
      {"a confirm that gives no game, with no match folder here",
       [](Chain& c) {
         c.ReplyList({{87, 1, kOther, kUser, 1, kUser, "40", ""}});
         // -1 gives no game, so the outcome depends on the match folder. Here there is none, and
         // the chain ends with the missing-snapshot message while the id stays 87.
         c.ReplyStart(-1, 0);
         c.helper.OpenMatch(87);
         c.Ticks(10);
       },
       0, 87, {"current", "conf_game"}, Helper::kSnapshotMissingTextKey, false, {}},
      {"a confirm that gives no game, with the match folder here, goes on to the turn",
       [&joinTurn](Chain& c) {
         c.ReplyList({{88, 1, kOther, kUser, 1, kUser, "40", ""}});
         c.ReplyStart(-1, 0);
         joinTurn(c, 88);
         // MakeSnapshotFolder works on the current match id, so 88 has to be set first. With the
         // folder there, the same -1 no longer ends the chain.
         c.helper.SetMatchId(88);
         (void)c.helper.MakeSnapshotFolder();
         c.helper.OpenMatch(88);
         c.Ticks(14);
       },
       0, 88, {"current", "conf_game", "get", "ack get"}, nullptr, true, {}},
      {"a listed game of another type is not taken up",
       [](Chain& c) {
         // Type 3 is neither ranked (0) nor friendly (1): the chain ends after the list, without a
         // message.
         c.ReplyList({{89, 3, kOther, kUser, 1, kUser, "40", ""}});
         c.helper.OpenMatch(89);
         c.Ticks(10);
       },
       0, 89, {"current"}, nullptr, false, {}},
      {"an entry the user does not play in is never taken up",
       [](Chain& c) {
         // The game is at turn 0, but being listed there is not enough to start it. The turn is
         // still fetched, and it is the reader that turns it down, so the message is the last read
         // one and not the last request one.
         c.ReplyList({{90, 0, kOther, kStranger, 0, kOther, "", ""}});
         std::unique_ptr<AsyncTurnRecord> turn = Chain::Turn(kOther, kStranger, 0, 0, 1);
         c.ReplyTurn(90, *turn);
         c.helper.OpenMatch(90);
         c.Ticks(12);
       },
       0, 90, {"current", "get", "ack get"}, nullptr, false, {},
       [](Chain& c) { EXPECT_STREQ(c.helper.GetLastReadMessage(), Helper::kMatchDataErrorTextKey); }},
      {"a failed list ends the chain silently, the match id kept",
       [](Chain& c) {
         // The list fails after OpenMatch has set the id, and nothing resets it.
         c.Fail();
         c.helper.OpenMatch(91);
         c.Ticks(10);
       },
       0, 91, {"current"}, nullptr, false, {}},
      {"opening from a waiting request",
       [](Chain& c) {
         c.ReplyList({});
         c.online.connector.Queue(ScriptedReply::Withheld());
         // This request has not gone out when OpenMatch replaces it, so neither "ranked" nor its
         // event appears. Game 92 is not on the empty list, yet its turn is asked for.
         c.helper.RequestRankedMatch();
         c.helper.OpenMatch(92);
         EXPECT_EQ(c.helper.GetPendingOp(), Helper::kPendingSent);
         c.Ticks(6);
       },
       // The turn's reply is withheld: the chain waits for it, and no start goes out meanwhile.
       4, 92, {"current", "get"}, nullptr, false, {}},
      {"a cancelled request drops its reply",
       [](Chain& c) {
         c.online.connector.Queue(ScriptedReply::Withheld());
         c.helper.RequestRankedMatch();
         // Two ticks are enough to send the request, so the cancel comes while its reply is
         // outstanding.
         c.Ticks(2);
         c.helper.CancelMatchRequest();
         EXPECT_EQ(c.helper.GetPendingOp(), 0u);
         // This answer is ready for a list that must never be asked for; were the chain to go on,
         // "current" would show among the requests.
         c.ReplyList({{93, 0, kUser, "", 0, kUser, "", ""}});
         c.Ticks(6);
       },
       0, 0, {"ranked"}, nullptr, false, {"Async/Ranked Games/Started"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new Chain for each case, so that no reply, event or match id is carried over.
    Chain chain;
    c.run(chain);
    EXPECT_EQ(chain.helper.GetPendingOp(), c.pendingOp);
    EXPECT_EQ(chain.helper.GetMatchId(), c.matchId);
    EXPECT_EQ(chain.Kinds(), c.requests);
    if (c.message)
      EXPECT_STREQ(chain.helper.GetLastRequestMessage(), c.message);
    else
      EXPECT_EQ(chain.helper.GetLastRequestMessage(), nullptr);
    EXPECT_EQ(chain.Started(), c.started);
    EXPECT_EQ(chain.helper.IsInAsyncMatch(), c.started);
    EXPECT_EQ(Events(), c.events);
    if (c.check) c.check(chain);
  }
}

TEST(MatchRequestsTest, WhileTheManagerIsBusyTheRequestWaitsAndGoesOutOnTheFirstIdleTick) {
  Chain c;
  // The withheld reply keeps the manager occupied for as long as the test wants.
  c.online.connector.Queue(ScriptedReply::Withheld());  // the held look-up
  ScriptedOnline::World::StartHeldRequest(Chain::Server());
  c.helper.RequestFriendlyMatch(kOther);
  c.Ticks(5);
  EXPECT_EQ(c.helper.GetPendingOp(), Helper::kPendingStart);
  EXPECT_EQ(c.CountOf("friendly"), 0u);
  EXPECT_TRUE(Events().empty()) << "no event before the request goes";
  ScriptedOnline::World::EndHeldRequests(Chain::Server());
  // The friendly request is left unanswered too; a reply could move the chain past kPendingSent
  // within the same tick.
  c.online.connector.Queue(ScriptedReply::Withheld());
  c.Tick();
  EXPECT_EQ(c.helper.GetPendingOp(), Helper::kPendingSent);
  EXPECT_EQ(c.CountOf("friendly"), 1u);
  EXPECT_EQ(Events(), std::vector<std::string>{"Async/Friendly Games/Started"});
  c.Ticks(3);
  EXPECT_EQ(c.CountOf("friendly"), 1u) << "once";
}

TEST(MatchRequestsTest, AnOpponentGuidIsKeptToThirtyNineCharacters) {
  Chain c;
  // A regular id has 36 characters and fits; this one has 50 and loses its last 11.
  const std::string guid(50, 'a');
  c.helper.RequestFriendlyMatch(guid.c_str());
  EXPECT_EQ(std::string(c.helper.GetOpponentGuid()), guid.substr(0, 39));
  // A null opponent has to clear the id kept before, or a match against anyone would go to the
  // last opponent.
  c.helper.RequestFriendlyMatch(nullptr);
  EXPECT_STREQ(c.helper.GetOpponentGuid(), "");
  EXPECT_EQ(c.helper.GetRequestedGameType(), 1);
  c.helper.RequestRankedMatch();
  EXPECT_EQ(c.helper.GetRequestedGameType(), 0);
}

// ---- Push notifications and the refresh ------------------------------------------------------------

TEST(MatchRequestsTest, APushNotificationRefreshesTheListOnlyInTheFrontEndAndEndsThatTick) {
  struct Case {
    const char* name;
    uint32_t state, request;
    bool refreshes;
  };
  // A refresh needs both the front end's state and no pending request. With state 3 and request 2
  // a game is already on its way, so the list is left alone.
  const Case cases[] = {{"the front end", 3, 0, true},
                        {"a game being built", 4, 0, false},
                        {"a game running", 5, 0, false},
                        {"a game being left", 7, 0, false},
                        {"a game asked for", 3, 2, false},
                        {"the quit asked for", 3, 5, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Chain c;
    // The flow is set after the Chain is made, because its constructor resets it.
    TheFlow().state = k.state;
    TheFlow().request = k.request;
    // No reply ever arrives in this test, so the chain cannot move on by itself.
    c.online.connector.SetDefault(ScriptedReply::Withheld());
    c.helper.RequestRankedMatch();
    Chain::Server().OnPushNotification(1, "Your turn", "");
    // The manager is stepped alone, without the match object, whose single Update() below is what
    // the test looks at.
    Chain::Server().LogicUpdate(0);  // the notification is taken
    ASSERT_TRUE(Chain::Server().WasNotificationReceived());
    const size_t starts = c.CountOf("ranked");
    c.helper.Update();
    EXPECT_EQ(c.ListAsked(), k.refreshes);
    // Nothing else of the match goes in that tick; the start waits for the manager.
    EXPECT_EQ(c.CountOf("ranked"), starts);
    // This holds for all the cases: even where no refresh is due, the notification uses up the
    // tick and the start stays pending.
    EXPECT_EQ(c.helper.GetPendingOp(), Helper::kPendingStart);
  }
}

TEST(MatchRequestsTest, TheRefreshPrunesTheMatchFoldersOnlyAfterAListCame) {
  for (const bool fails : {true, false}) {
    SCOPED_TRACE(fails ? "failed" : "listed");
    Chain c;
    c.helper.SetMatchId(95);
    // MatchFolder() follows the current match id, so each path is read right after its id is set.
    const std::string gone = c.SavePath() + "/" + c.games.MatchFolder();
    (void)c.helper.MakeSnapshotFolder();
    c.helper.SetMatchId(96);
    const std::string listed = c.SavePath() + "/" + c.games.MatchFolder();
    (void)c.helper.MakeSnapshotFolder();
    ASSERT_TRUE(std::filesystem::is_directory(gone));
    // The list names 96 only. When it arrives, the folder of 95 has lost its game; when the
    // request fails, nothing is known about either match.
    if (fails)
      c.Fail();
    else
      c.ReplyList({{96, 0, kUser, kOther, 3, kOther, "10", "20"}});
    c.helper.UpdateGames(true);
    c.Ticks(4);
    EXPECT_EQ(c.Kinds(), std::vector<std::string>{"current"});
    // The folder of 95 survives exactly when the request failed, and that of 96 stays both times.
    EXPECT_EQ(std::filesystem::is_directory(gone), fails);
    EXPECT_TRUE(std::filesystem::is_directory(listed));
  }
}

TEST(MatchRequestsTest, NoRefreshWithoutTheSaveTheAccountOrTheLogin) {
  struct Case {
    const char* name;
    std::function<void(Chain&)> spoil;
  };
  // Each case takes away one condition and leaves the others met, so that condition alone stops
  // the refresh. Login state 4 is one short of the 5 it needs.
  const Case cases[] = {
      {"the save not loaded", [](Chain&) { CommonGameData::SetSaveLoaded(false); }},
      {"no valid account", [](Chain&) { Chain::Server().SetAccountRecord(ServerAccountRecord{}); }},
      {"below login state 5", [](Chain&) { Chain::Server().SetLoginState(4); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Chain c;
    // The condition is spoiled after the constructor, which loads and signs in everything a
    // refresh needs.
    k.spoil(c);
    c.helper.UpdateGames(true);
    c.Ticks(2);
    EXPECT_TRUE(c.Kinds().empty());
  }
}

// ---- A new match's seed and theme ----------------------------------------------------------------

uint64_t g_Clock = 0;
// The clock stands still at the value a case sets, so the seed made from it can be worked out.
uint64_t FixedClock() { return g_Clock; }
std::vector<std::string>& Draws() {
  static std::vector<std::string> draws;
  return draws;
}
// A draw without a tag is recorded under a name of its own, since a string must not be made from a
// null pointer.
void RecordDraw(const char* tag, uint32_t) { Draws().push_back(tag ? tag : "(untagged)"); }

TEST(MatchRequestsTest, ANewMatchsSeedComesFromTheClockAndItsThemeIsTheOnlyGameStateDraw) {
  struct Case {
    uint32_t remainder;  // the clock modulo 100,000 gives the variant
    uint32_t variantBit;
  };
  // The values lie on both sides of each limit: up to 37,500 gives 0, up to 75,000 gives 1, up to
  // 87,500 gives 2, and above that 4.
  const Case cases[] = {{37500, 0}, {37501, 1}, {75000, 1}, {75001, 2}, {87500, 2}, {87501, 4}, {99999, 4}, {3, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.remainder);
    Chain c;
    // 7,300,000 is a multiple of 100,000, so the clock modulo 100,000 is exactly the case's
    // remainder.
    g_Clock = 7300000ull + k.remainder;
    ZelSetClockOverride(&FixedClock);
    ZelRandSeed(1234);
    // The expected theme is drawn first, and the generator is then seeded again with the same
    // value. The match object's first draw has to give the same theme, as long as nothing draws
    // before it.
    const uint32_t theme = ZelRandRange(3);
    ZelRandSeed(1234);
    // The list is emptied and the observer set only after the test's own draw, so that draw is not
    // recorded.
    Draws().clear();
    ZelSetRandTagObserver(&RecordDraw);
    // These globals carry the player's choices into the new match. Both differ from their
    // defaults, so the records can be seen to take them over.
    asyncStyleName = "SuddenDeath";
    asyncCardsOn = 0;
    c.helper.SetMatchId(97);
    c.helper.StartNewMatch();
    ZelSetRandTagObserver(nullptr);
    ZelSetClockOverride(nullptr);
    const AsyncTurnRecord& r = c.helper.GetReceivedRecord();
    // The clock's low three bits make room for the variant. With 37,501 the clock is 7,337,501;
    // clearing the bits gives 7,337,496, and variant 1 makes the seed 7,337,497.
    EXPECT_EQ(r.setup.seed & ~7u, static_cast<uint32_t>(g_Clock) & ~7u);
    EXPECT_EQ(r.setup.seed & 7u, k.variantBit);
    // The theme is the match object's one draw; the game's set-up that follows draws its own.
    ASSERT_FALSE(Draws().empty());
    EXPECT_EQ(Draws().front(), "TurnBasedMatchHelper::StartNewMatch -- pThemeInfo");
    // rfind with position 0 looks only at the beginning, so it gives 0 exactly when the tag starts
    // with that prefix.
    for (size_t i = 1; i < Draws().size(); ++i) EXPECT_EQ(Draws()[i].rfind("CommonGameData::", 0), 0u) << Draws()[i];
    EXPECT_STREQ(r.setup.themeName, c.themes.GetThemeName(theme));
    EXPECT_EQ(r.dataVersion, 20u);
    EXPECT_STREQ(r.setup.schemeName, "SuddenDeath");
    // The set-up has to be the same in the local record and in the received one, so both are
    // checked for the scheme and the cards.
    EXPECT_STREQ(c.helper.GetLocalRecord().setup.schemeName, "SuddenDeath");
    EXPECT_EQ(r.setup.cardsEnabled, 0);
    EXPECT_EQ(c.helper.GetLocalRecord().setup.cardsEnabled, 0);
    EXPECT_EQ(asyncCardsOn, 1) << "back to its default";
    EXPECT_TRUE(c.Started());
    EXPECT_EQ(c.helper.GetMatchId(), 97);
  }
}

}  // namespace
