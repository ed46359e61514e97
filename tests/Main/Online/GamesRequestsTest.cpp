// The games-list, start and end requests over the scripted connection: what each sends, in
// which order, how the list replies fill their records (bounded by them, whatever a reply
// holds), the new-turn flag's rule, and a start refused or started over a request in flight.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "RequestWorld.h"
#include "WorldRequestsKit.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Online/GamesRequests.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"

namespace {

using namespace RequestTest;
using Parameters = std::vector<std::pair<std::string, std::string>>;

constexpr const char* kOtherGuid = "ffffffff-4567-89ef-0123-456789abcdef";
// The zero byte needs an explicit length, because a "\0" literal taken as a C string would give an
// empty string. It ends each player name in a reply, where the other text fields end with "^".
const std::string kZero(1, '\0');

// The defaults make a well-formed entry on the signed-in user's turn, so a case changes just the
// piece it is about. The length is a text of its own, not taken from the block, so that a case can
// let the two disagree.
struct EntryText {
  int32_t id = 1;
  std::string player1 = kWorldGuid;
  std::string turn = kWorldGuid;
  std::string gameText = "short";
  std::string name1 = "alice" + kZero;
  std::string name2 = "bob" + kZero;
  std::string length = "4";
  std::string block = "ABCD";
  std::string close = "^";
};

// A current-games entry of 25 fields.
std::string Current(const EntryText& e) {
  // No "^" follows the names, since each brings its own zero byte; that is also why "600" joins
  // directly onto the second one. The digits 1 to 8 differ from each other, so a reader that slips
  // by one field shows up in the avatar and number checks.
  return std::to_string(e.id) + "^1^1^0^" + e.player1 + "^" + kOtherGuid + "^3^" + e.turn + "^" + e.gameText +
         "^p1^p2^" + kOtherGuid + "^" + e.name1 + e.name2 + "600^1^2^3^4^5^6^7^8^" + e.length + "^" + e.block +
         e.close;
}

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// The reply is a std::string, not a C string, because the zero bytes after the names would
// otherwise cut it short.
struct ListCase {
  const char* name;
  std::string reply;
  int32_t count;
  std::string lastName1;   // of the last complete entry
  std::string lastBlock;   // its block's first bytes up to the first zero
};

TEST(GamesRequests, EachCurrentGamesReplyKeepsItsCompleteEntriesWithinTheRecord) {
  EntryText plain;
  EntryText longBlock;
  // 336 bytes are kept and 64 must be passed over by count. A reader that looked for the next "^"
  // instead would stop at the first of the 64 and lose the entry that follows.
  longBlock.length = "400";
  longBlock.block = std::string(336, 'x') + std::string(64, '^');  // the skip passes the "^" inside
  EntryText caret;
  caret.name1 = "a^b|c" + kZero;
  EntryText longName;
  longName.name1 = std::string(200, 'n') + kZero;
  EntryText guid37;
  // One character more than a GUID's 36. The case puts a good entry after this one as well, and
  // the count of 1 shows that reading does not resume behind a bad entry.
  guid37.turn = std::string(kWorldGuid) + "0";
  EntryText text21;
  text21.gameText = std::string(21, 't');
  EntryText text20;
  text20.gameText = std::string(20, 't');
  // With no zero byte here the name runs on through "600^1^2" and the rest. This entry has to be
  // the last of its reply, because a following entry would supply a zero byte after its own name.
  EntryText noZero;
  noZero.name2 = "bob";  // the text ends inside the name
  // The length promises 90 bytes but three are left, and no closing separator. The entry still
  // counts, with "XYZ" as its block and a zero after it.
  EntryText beyond;
  beyond.length = "90";
  beyond.block = "XYZ";
  beyond.close = "";
  EntryText trailing;
  trailing.block = "ABCDjunk";  // bytes before the closing "^" are skipped
  const std::vector<ListCase> cases = {
      {"one entry", Current(plain), 1, "alice", "ABCD"},
      {"31 entries keep 30", Repeat(Current(plain), 31), 30, "alice", "ABCD"},
      {"a block above 336 keeps 336 and skips the rest", Current(longBlock) + Current(plain), 2, "alice", "ABCD"},
      {"a name holding separators is read whole", Current(caret), 1, "a^b|c", "ABCD"},
      {"a long name keeps 124 characters", Current(longName), 1, std::string(124, 'n'), "ABCD"},
      {"a GUID of 37 characters ends the list", Current(plain) + Current(guid37) + Current(plain), 1, "alice", "ABCD"},
      {"a short text of 21 characters ends the list", Current(plain) + Current(text21), 1, "alice", "ABCD"},
      {"a short text of 20 characters is kept", Current(text20), 1, "alice", "ABCD"},
      {"a name without its zero byte ends the list", Current(plain) + Current(noZero), 1, "alice", "ABCD"},
      {"a block beyond the text ends the entry at the end", Current(plain) + Current(beyond), 2, "alice", "XYZ"},
      {"bytes before the closing separator are skipped", Current(trailing) + Current(plain), 2, "alice", "ABCD"},
      {"a missing separator ends the list", Current(plain) + "7^1^1", 1, "alice", "ABCD"},
      {"an empty reply is an empty list", "", 0, "", ""},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The request functions are free functions whose state outlives a case, so each case resets
    // them and signs in again before it sends.
    WithRequests([&](World& w) {
      ResetGamesRequests();
      SignedInWithToken();
      w.connector.Queue(ScriptedReply::Text(Enciphered(c.reply)));
      Counter done;
      SendGetCurrentGames(done.Callback());
      // A null argument asks just whether a reply is there. It is asked before the world runs, so
      // a reply left from an earlier case would be noticed.
      EXPECT_FALSE(GetCurrentGamesReply(nullptr));
      w.UntilCallback();
      EXPECT_EQ(done.runs, 1);
      const CurrentGamesList* list = nullptr;
      // A failed ASSERT returns from this lambda and not from the test, so the remaining cases
      // still run. It also keeps the lines below from using a null list.
      ASSERT_TRUE(GetCurrentGamesReply(&list));
      ASSERT_NE(list, nullptr);
      EXPECT_EQ(list->count, c.count);
      // An empty list has no last entry; the index would be -1.
      if (c.count > 0) {
        const CurrentGameEntry& last = list->entries[c.count - 1];
        EXPECT_EQ(std::string(last.player1Name), c.lastName1);
        // A block that fills all 336 bytes has no zero byte behind it, so the search for the end
        // is bounded by the size of the array.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(last.block), strnlen(reinterpret_cast<const char*>(last.block), 336)),
                  c.lastBlock);
        // These two fields lie behind both names. They come out right just when the reader found
        // the true end of each name, also after one cut to 124 characters or one holding "^".
        EXPECT_EQ(last.player2Avatar[2], 6);
        EXPECT_EQ(last.player2Number, 8);
      }
      const SentRequest sent = w.Last();
      EXPECT_EQ(sent.path, "/duzuz3/getGames.php");
      EXPECT_TRUE(sent.enciphered);
      // The list is the user's own: the sign-in token goes last, as the service requires.
      EXPECT_EQ(sent.parameters,
                (Parameters{{"guid", kWorldGuid}, {"type", "current"}, {"version", "20"}, {"token", kWorldToken}}));
    });
  }
}

// In the table above the long block is not in the last entry, so its bytes go unchecked there;
// here they are compared. The plain text is handed straight to the reader, without a connection or
// cipher.
TEST(GamesRequests, ABlockAbove336KeepsExactly336Bytes) {
  EntryText e;
  e.length = "400";
  e.block = std::string(336, 'x') + std::string(64, 'y');
  // This refers to the record that the reader fills, so the result is visible through it after the
  // call below.
  CurrentGamesList& list = GamesReplies::EditCurrentGames();
  const std::string reply = Current(e);
  // Pointer and size are passed together because the text holds zero bytes after the names.
  GamesReplies::CurrentGames(reinterpret_cast<const uint8_t*>(reply.data()), static_cast<int32_t>(reply.size()));
  ASSERT_EQ(list.count, 1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(list.entries[0].block), 336), std::string(336, 'x'));
  // The list was filled outside WithRequests, so it is emptied here before another test can see
  // it.
  ResetGamesRequests();
}

// The length is computed from the block and so always fits it: "SUM" gives "3^SUM^" and an empty
// block gives "0^^". The name must bring its own zero byte, as in a current-games entry.
std::string Previous(int32_t id, const std::string& winner, const std::string& name, const std::string& block) {
  return std::to_string(id) + "^0^12^1735689600123^" + winner + "^" + kOtherGuid + "^" + name + "1^2^3^0^" +
         std::to_string(block.size()) + "^" + block + "^";
}

TEST(GamesRequests, ThePreviousGamesReplyReadsItsThirteenFieldsAndItsParameters) {
  WithRequests([&](World& w) {
    ResetGamesRequests();
    SignedInWithToken();
    // Three entries are sent and two are kept. An empty GUID in the second is accepted, while the
    // 37 characters in the third end the list.
    const std::string reply = Previous(5, kWorldGuid, "bo^b" + kZero, "SUM") + Previous(6, "", "carol" + kZero, "") +
                              Previous(7, std::string(37, 'g'), "dan" + kZero, "");
    w.connector.Queue(ScriptedReply::Text(Enciphered(reply)));
    Counter done;
    SendGetPreviousGames(done.Callback());
    w.UntilCallback();
    const PreviousGamesList* list = nullptr;
    ASSERT_TRUE(GetPreviousGamesReply(&list));
    ASSERT_EQ(list->count, 2);
    EXPECT_EQ(list->entries[0].gameId, 5);
    EXPECT_EQ(list->entries[0].turns, 12);
    // The value does not fit in 32 bits, so a narrower read on the way would change it.
    EXPECT_EQ(list->entries[0].number64, 1735689600123LL);
    EXPECT_EQ(std::string(list->entries[0].player1Guid), kWorldGuid);
    EXPECT_EQ(std::string(list->entries[0].userName), "bo^b");
    EXPECT_EQ(list->entries[0].avatar[2], 3);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(list->entries[0].block)), "SUM");
    EXPECT_EQ(std::string(list->entries[1].player1Guid), "");
    EXPECT_EQ(w.Last().parameters,
              (Parameters{{"guid", kWorldGuid}, {"type", "previous"}, {"version", "20"}, {"revision", "2"},
                           {"token", kWorldToken}}));
  });
}

// ---- The new-turn flag -----------------------------------------------------------------------

struct FetchStep {
  std::vector<int32_t> onTurn;   // games on the user's turn in this fetch
  std::vector<int32_t> others;   // games on the opponent's turn
  // What HasNewTurnInGamesList must give after this fetch.
  bool flag;
};

// The state is reset once per script and not per step, since the rule depends on what earlier
// fetches saw. A game newly on turn sets the flag, a known one leaves it as it was, and a fetch
// with none on turn clears it. In the last script the empty fetch also makes game 4 count as new
// again, so the third step sets the flag a second time.
TEST(GamesRequests, TheNewTurnFlagIsSetByAGameNewlyOnTheUsersTurnAndClearedWhenNoneIs) {
  struct Script {
    const char* name;
    std::vector<FetchStep> steps;
  };
  const std::vector<Script> scripts = {
      {"a new game on the user's turn sets it", {{{4}, {}, true}}},
      {"the same game twice leaves it set", {{{4}, {}, true}, {{4}, {9}, true}}},
      {"none on the user's turn clears it", {{{4}, {}, true}, {{}, {4}, false}}},
      {"a game on the opponent's turn only", {{{}, {4}, false}}},
      {"a second game newly on turn sets it again", {{{4}, {}, true}, {{}, {}, false}, {{4}, {}, true}}},
  };
  for (const Script& s : scripts) {
    SCOPED_TRACE(s.name);
    WithRequests([&](World& w) {
      ResetGamesRequests();
      SignedInWithToken();
      for (const FetchStep& step : s.steps) {
        std::string reply;
        for (int32_t id : step.onTurn) {
          EntryText e;
          e.id = id;
          reply += Current(e);
        }
        for (int32_t id : step.others) {
          EntryText e;
          e.id = id;
          // Just the turn differs from an entry on the user's turn; the id may be the same, as
          // when game 4 passes to the opponent.
          e.turn = kOtherGuid;
          reply += Current(e);
        }
        w.connector.Queue(ScriptedReply::Text(Enciphered(reply)));
        Counter done;
        SendGetCurrentGames(done.Callback());
        w.UntilCallback();
        EXPECT_EQ(HasNewTurnInGamesList(), step.flag);
      }
    });
  }
}

TEST(GamesRequests, TheSameGameOnTurnAfterTheFlagWasClearedLeavesItClearAndClearKnownGamesForgetsIt) {
  ResetGamesRequests();
  // DetectNewTurn is given the list alone, so whose turn counts as the user's comes from the
  // account signed in here.
  SignedInWithToken();
  CurrentGamesList list;
  list.count = 1;
  list.entries[0].gameId = 4;
  std::strcpy(list.entries[0].turnGuid, kWorldGuid);
  GamesReplies::DetectNewTurn(list);
  EXPECT_TRUE(HasNewTurnInGamesList());
  // This clears the flag but not the remembered ids. Game 4 is therefore still known to the next
  // detection, which leaves the flag clear.
  ClearNewTurnFlag();
  GamesReplies::DetectNewTurn(list);
  EXPECT_FALSE(HasNewTurnInGamesList());
  // With the ids gone, the same unchanged list counts as new and sets the flag again.
  ClearKnownGames();
  EXPECT_EQ(GetKnownGames().ids[0], 0);
  GamesReplies::DetectNewTurn(list);
  EXPECT_TRUE(HasNewTurnInGamesList());
  ResetGamesRequests();
}

// ---- Starting and ending ---------------------------------------------------------------------

TEST(GamesRequests, EachStartSendsItsParametersInOrderWithTheTokenLastAndReadsTheRecord) {
  // The senders take different arguments, so each case wraps its own in a lambda without captures,
  // which converts to this plain function pointer.
  struct StartCase {
    const char* name;
    void (*send)(const ZelPtr<FrontEndCallback>&);
    Parameters parameters;
    std::string reply;
    int32_t gameId;
    uint8_t flag;
  };
  // The flag is not the last number copied: "12^0^1" gives 1, but "44^7^11" gives 0. A negative id
  // such as -2 still arrives as a reply with a record, so having a record does not by itself mean
  // that a game was started.
  const std::vector<StartCase> cases = {
      {"ranked", [](const ZelPtr<FrontEndCallback>& c) { SendStartRankedGame(3, c); },
       {{"guid", kWorldGuid}, {"type", "ranked"}, {"theme", "3"}, {"version", "20"}, {"token", kWorldToken}},
       "12^0^1", 12, 1},
      {"friendly with",
       [](const ZelPtr<FrontEndCallback>& c) { SendStartFriendlyGameWith(2, kOtherGuid, c); },
       {{"guid", kWorldGuid}, {"p1", kWorldGuid}, {"p2", kOtherGuid}, {"type", "friendly"}, {"theme", "2"},
        {"version", "20"}, {"token", kWorldToken}},
       "13^0^0", 13, 0},
      {"friendly", [](const ZelPtr<FrontEndCallback>& c) { SendStartFriendlyGame(1, c); },
       {{"guid", kWorldGuid}, {"type", "friendly"}, {"theme", "1"}, {"version", "20"}, {"token", kWorldToken}},
       "-2^0^0", -2, 0},
      {"confirm", [](const ZelPtr<FrontEndCallback>& c) { SendConfirmGame(44, c); },
       {{"guid", kWorldGuid}, {"type", "conf_game"}, {"theme", "0"}, {"version", "20"}, {"gameid", "44"},
        {"token", kWorldToken}},
       "44^7^11", 44, 0},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.name);
    WithRequests([&](World& w) {
      ResetGamesRequests();
      SignedInWithToken();
      w.connector.Queue(ScriptedReply::Text(Enciphered(c.reply)));
      Counter done;
      c.send(done.Callback());
      // Read before the world runs, so the status must already be set inside the send call.
      EXPECT_EQ(GetChannelStatusWords().startGame, kChannelSent);
      w.UntilCallback();
      EXPECT_EQ(done.runs, 1);
      const StartGameRecord* record = nullptr;
      ASSERT_TRUE(GetStartGameReply(&record));
      EXPECT_EQ(record->gameId, c.gameId);
      EXPECT_EQ(record->flag, c.flag);
      EXPECT_EQ(w.Last().path, "/duzuz3/startGame.php");
      // Comparing the vectors checks the order as well as the values, so a token moved from the
      // last place fails.
      EXPECT_EQ(w.Last().parameters, c.parameters);
    });
  }
}

TEST(GamesRequests, AStartWhileSignedOutSendsNothingAndItsCallbackRunsAsAFailure) {
  WithRequests([&](World& w) {
    ResetGamesRequests();
    // Overwriting the account with a default record is what signs the user out.
    GetChannelAccount() = ServerAccountRecord{};
    Counter done;
    SendStartRankedGame(0, done.Callback());
    // The refusal is not reported from inside the send. The callback is queued by the next update
    // and runs in FrontEnd::Run, so a caller is not re-entered while it is still sending.
    EXPECT_TRUE(FrontEnd::Queue().empty());
    w.Update();
    ASSERT_EQ(FrontEnd::Queue().size(), 1u);
    EXPECT_STREQ(FrontEnd::Queue()[0]->GetSenderName().c_str(), "");
    FrontEnd::Run();
    EXPECT_EQ(done.runs, 1);
    EXPECT_EQ(GetLastRequestResult(), kChannelRefused);
    EXPECT_TRUE(w.All().empty());
  });
}

TEST(GamesRequests, AStartOverARequestInFlightTellsTheAbandonedCallerAndGetsItsOwnReply) {
  WithRequests([&](World& w) {
    ResetGamesRequests();
    SignedInWithToken();
    w.connector.Queue(ScriptedReply::Text(Enciphered(Current(EntryText{}))));
    w.connector.Queue(ScriptedReply::Text(Enciphered("21^0^0")));
    Counter list, start;
    SendGetCurrentGames(list.Callback());
    // No update comes between the two sends, so the list request is still unanswered when the
    // start replaces it.
    SendStartRankedGame(0, start.Callback());
    // The abandoned request's callback is queued at once, as a failure.
    ASSERT_EQ(FrontEnd::Queue().size(), 1u);
    EXPECT_STREQ(FrontEnd::Queue()[0]->GetSenderName().c_str(), "");
    FrontEnd::Run();
    EXPECT_EQ(list.runs, 1);
    w.UntilCallback();
    EXPECT_EQ(start.runs, 1);
    const StartGameRecord* record = nullptr;
    ASSERT_TRUE(GetStartGameReply(&record));
    // The scripted list reply begins with "1^1^1", so a start that read it by mistake would not
    // give 21.
    EXPECT_EQ(record->gameId, 21);
  });
}

TEST(GamesRequests, EachEndSendsItsParametersInOrderWithTheTokenLast) {
  // These senders take no callback. The outcome is read from GetLastRequestResult after a few
  // updates, and UntilCallback would have nothing to wait for.
  struct EndCase {
    const char* name;
    void (*send)();
    Parameters parameters;
  };
  const std::vector<EndCase> cases = {
      {"winner", [] { SendEndGameWinner(8, kOtherGuid); },
       {{"game", "8"}, {"winner", kOtherGuid}, {"guid", kWorldGuid}, {"token", kWorldToken}}},
      {"draw", [] { SendEndGame(8); }, {{"game", "8"}, {"guid", kWorldGuid}, {"token", kWorldToken}}},
      {"complete", [] { SendEndGameComplete(8); },
       {{"game", "8"}, {"complete", "1"}, {"guid", kWorldGuid}, {"token", kWorldToken}}},
      {"retire", [] { SendEndGameRetire(8); },
       {{"game", "8"}, {"retire", "1"}, {"guid", kWorldGuid}, {"token", kWorldToken}}},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    WithRequests([&](World& w) {
      SignedInWithToken();
      w.connector.Queue(ScriptedReply::Text(Enciphered("0")));
      c.send();
      w.Update(3);
      EXPECT_EQ(GetLastRequestResult(), kChannelSucceeded);
      EXPECT_EQ(w.Last().path, "/duzuz3/endGame.php");
      EXPECT_EQ(w.Last().parameters, c.parameters);
    });
  }
}

// The observer below has no captures, so it collects its events in this variable outside the test;
// each case clears it first.
std::vector<std::string> g_Events;

TEST(GamesRequests, TheEndOfAGameLogsTheCardsPlayedOrDisabledOnlyWithACardsManager) {
  // The source answers 5 whenever there is a manager. The second case must still log "Disabled",
  // since the game's type decides first, and the third logs nothing although its game has cards.
  struct EventCase {
    const char* name;
    bool cardsManager;
    CardsGameType cards;
    std::vector<std::string> events;
  };
  const std::vector<EventCase> cases = {
      {"cards played", true, kCardsGameType_PlayerCards, {"Cards/Number of Cards Played per game/5"}},
      {"a match without cards", true, kCardsGameType_None, {"Cards/Number of Cards Played per game/Disabled"}},
      {"no cards manager", false, kCardsGameType_Random, {}},
  };
  for (const EventCase& c : cases) {
    SCOPED_TRACE(c.name);
    WithRequests([&](World& w) {
      CommonGameData data;
      data.CreateGameData();
      ASSERT_NE(data.GetGameData(), nullptr);
      data.GetGameData()->SetCardsGameType(c.cards);
      // The plus turns the lambda into a function pointer. Without it the two arms of the
      // conditional have no common type and the line does not compile.
      SetPlayedCardsSource(c.cardsManager ? +[]() -> uint32_t { return 5; } : nullptr);
      g_Events.clear();
      Analytics::SetObserver([](const char* category, const char* action, const char* label, bool) {
        g_Events.push_back(std::string(category) + "/" + action + "/" + label);
      });
      SignedInWithToken();
      w.connector.Queue(ScriptedReply::Text(Enciphered("0")));
      SendEndGame(3);
      w.Update(3);
      // Observer and source are process-wide, so both are taken away before the comparison and do
      // not reach the next case or test.
      Analytics::SetObserver(nullptr);
      SetPlayedCardsSource(nullptr);
      EXPECT_EQ(g_Events, c.events);
    }, {&RegisterDataClasses});
  }
}

}  // namespace
