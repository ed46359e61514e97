// Reading the other player's turn: the fetched blob as the online service manager keeps it, read
// into the match object and checked whole (data version first, then theme, record, players and
// turn count), each refusal telling the player and leaving the received record as it was; the
// local team's block filled from the player's saved team; and the data version the rounds see.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Support/ScriptedAsyncGames.h"
#include "Support/ScriptedOnline.h"
#include "TurnBlobSamples.h"
#include "TurnRecordSamples.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Async/TurnBlob.h"
#include "VunksVUD/Async/TurnStateTree.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Data/ThemeList.h"
#include "VunksVUD/Online/DataStruct.h"
#include "VunksVUD/Online/GamesRequests.h"
#include "VunksVUD/Online/ServerRequests.h"
#include "VunksVUD/Online/TurnRequests.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/DataIds.h"
#include "VunksVUD/Data/GameData.h"
#include "XBase/Zelmo.h"

namespace {

using AsyncTest::BlobOf;
using AsyncTest::TextOf;
using Games = VunksTest::ScriptedAsyncGames;
// The tests expect one of two text keys on a refusal: kAppIsOld when the data version is above 20,
// kDataError for the rest.
constexpr const char* kDataError = TurnBasedMatchHelper::kMatchDataErrorTextKey;
constexpr const char* kAppIsOld = TurnBasedMatchHelper::kAppIsOldTextKey;

// Two themes the build knows.
class TwoThemes : public IThemeList {
 public:
  // Registering here and unregistering in the destructor ties the list to the object's life, so
  // each ReceiveWorld brings its own and leaves none behind.
  TwoThemes() { Register(this); }
  ~TwoThemes() override { Unregister(this); }
  uint32_t GetNumThemes() const override { return 2; }
  // An index out of range gives an empty string and not null, so a caller may pass the result
  // straight to strcmp.
  const char* GetThemeName(uint32_t i) const override { return i == 0 ? "Tropical" : i == 1 ? "Arctic" : ""; }
  int32_t GetThemeLandscapeSeed(uint32_t) const override { return 0; }
  int32_t FindThemeIndex(const char* name) const override {
    for (uint32_t i = 0; i < 2; ++i)
      if (std::strcmp(name, GetThemeName(i)) == 0) return static_cast<int32_t>(i);
    // A name that matches neither theme exactly, such as "Moon", gives -1.
    return -1;
  }
};

// The online service manager holds a fetched turn of these bytes.
void Fetched(const std::vector<uint8_t>& blob) {
  TurnDataRecord& data = TurnReplies::EditTurnData();
  // An empty vector may hand out a null pointer, which memcpy must not get even for 0 bytes. The
  // blob has to fit data.buffer, as nothing here limits the copy.
  if (!blob.empty()) std::memcpy(data.buffer, blob.data(), blob.size());
  data.length = static_cast<int32_t>(blob.size());
  ChannelStatusWords& words = EditChannelStatusWords();
  // Marks the fetch as finished and successful even when the blob is empty, so the reader has to
  // tell an empty turn by its length.
  words.turnDataState = kChannelDone;
  words.turnDataResult = kChannelSucceeded;
}

struct ReceiveWorld {
  // The fetched turn and the status words outlive the test's objects. Without this reset the next
  // ReceiveWorld would start with the last one's turn.
  ~ReceiveWorld() { ResetTurnRequests(); }
  // The listed game's turn count.
  void ListTurns(int32_t turns) { GamesReplies::EditCurrentGames().entries[0].numberD = turns; }

  TwoThemes themes;
  TurnBasedMatchHelper helper;
  // Takes a reference to helper, so it must be declared after it: members are built in this order
  // and destroyed in reverse.
  Games games{helper};
};

TEST(TurnReceiveTest, AFetchedTurnIsTakenOnlyWhenEveryCheckPasses) {
  struct Case {
    const char* name;
    uint32_t version;
    const char* theme;
    const char* player1;  // the record's PA.0 and PA.1
    const char* player2;
    uint32_t turnsPlayed;
    // The listed count runs ahead of the record's: 4 played goes with 6 listed, and 0 with 1 while
    // player 2 has not joined. 5 listed against 4 played is refused.
    int32_t listedTurns;  // -1: the match is not in the list
    // Swaps the text for a cut-off piece of JSON but still packs it into a sound blob, so the
    // refusal comes from the parser and not from inflating.
    bool unparsable;
    const char* message;  // null: accepted
  };
  // The strings of user and other are the ids the scripted list holds for the match; stranger is
  // in neither place.
  const char* user = Games::kUserGuid;
  const char* other = Games::kOpponentGuid;
  const char* stranger = "99999999-9999-9999-9999-999999999999";
  // The row with version 21 and theme "Moon" fixes the order of the checks: both are wrong, and
  // the version's message must win.
  const Case cases[] = {
      {"version 20", 20, "Arctic", user, other, 4, 6, false, nullptr},
      {"version 0", 0, "Tropical", user, other, 4, 6, false, nullptr},
      {"version 21", 21, "Arctic", user, other, 4, 6, false, kAppIsOld},
      {"version 21 of a theme unknown here", 21, "Moon", user, other, 4, 6, false, kAppIsOld},
      {"an unknown theme", 20, "Moon", user, other, 4, 6, false, kDataError},
      {"text that does not parse", 20, "Arctic", user, other, 4, 6, true, kDataError},
      {"player 1 another's", 20, "Arctic", stranger, other, 4, 6, false, kDataError},
      {"player 2 another's", 20, "Arctic", user, stranger, 4, 6, false, kDataError},
      {"player 2 not yet joined", 20, "Arctic", user, "", 0, 1, false, nullptr},
      {"a turn count the list does not have", 20, "Arctic", user, other, 4, 5, false, kDataError},
      {"a match not in the list", 20, "Arctic", user, other, 4, -1, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReceiveWorld w;
    // What was received before: the refused turn leaves it.
    w.helper.GetReceivedRecord().turnsPlayed = 77;
    std::unique_ptr<AsyncTurnRecord> r = AsyncTest::AcceptedRecord();
    std::snprintf(r->setup.themeName, sizeof r->setup.themeName, "%s", c.theme);
    std::snprintf(r->playerGuids[0], sizeof r->playerGuids[0], "%s", c.player1);
    std::snprintf(r->playerGuids[1], sizeof r->playerGuids[1], "%s", c.player2);
    r->turnsPlayed = c.turnsPlayed;
    Fetched(BlobOf(c.unparsable ? std::string("{\"VE\":20,") : TextOf(*r, c.version)));
    // Moving the match id by one leaves the helper without a list entry. There is then no count to
    // compare with, and the turn is taken.
    if (c.listedTurns < 0)
      w.helper.SetMatchId(Games::kMatchId + 1);
    else
      w.ListTurns(c.listedTurns);
    // Signed in with the save loaded, a refresh of the list waits in the manager's ring (no
    // front end runs).
    VunksTest::SaveLoadedScope loaded;
    ServerMan& server = *ServerMan::GetInstance();
    ScriptedOnline::SignIn(server);
    // Read after signing in, so that whatever signing in may queue is not taken for the refresh a
    // refused count asks for.
    const uint32_t queued = server.GetQueuedCount();
    // Only one capture of stdout may be open at a time, so it has to be closed straight after the
    // read, before the next row opens its own.
    testing::internal::CaptureStdout();
    const bool read = w.helper.ReadReceivedTurn();
    const std::string console = testing::internal::GetCapturedStdout();
    // Set for refused turns as well as accepted ones: it notes that a turn was read, not that it
    // was good.
    EXPECT_TRUE(w.helper.IsReceivedTurnPending());
    EXPECT_EQ(read, c.message == nullptr);
    if (c.message) {
      EXPECT_STREQ(w.helper.GetLastReadMessage(), c.message);
      EXPECT_EQ(w.helper.GetReceivedRecord().turnsPlayed, 77u);
      EXPECT_FALSE(w.helper.IsReceivedTurnUnchecked());
    } else {
      EXPECT_EQ(w.helper.GetLastReadMessage(), nullptr);
      EXPECT_EQ(w.helper.GetReceivedRecord().turnsPlayed, c.turnsPlayed);
      // The received version is kept as sent: 0 stays 0 and is not raised to 20.
      EXPECT_EQ(w.helper.GetReceivedRecord().dataVersion, c.version);
      EXPECT_STREQ(w.helper.GetReceivedRecord().setup.themeName, c.theme);
      // Its cards wait for the turn logic's check.
      EXPECT_TRUE(w.helper.IsReceivedTurnUnchecked());
    }
    // Picks the row by its name, so renaming that row means changing this string too.
    const bool countRefused = std::string(c.name) == "a turn count the list does not have";
    // Works in both directions: the console line must appear for the refused count and must be
    // absent for each other row.
    EXPECT_EQ(console.find("ERROR Turns are different, m_MatchDataRecieved.m_nTurnsPlayed(4), pGameData->numTurns(5)") !=
                  std::string::npos,
              countRefused);
    // A refused count asks for the list again.
    EXPECT_EQ(server.GetQueuedCount(), queued + (countRefused ? 1u : 0u));
    if (countRefused) {
      EXPECT_EQ(server.GetQueuedRecord(server.GetHeadIndex()).operation, ServerMan::kOpCurrentGames);
    }
  }
}

// Covers two states: nothing fetched at all, then a fetch that succeeded with 0 bytes. Neither is
// an error the player should hear of, so the message stays null.
TEST(TurnReceiveTest, NoFetchedTurnGivesNothingAndNoMessage) {
  ReceiveWorld w;
  EXPECT_FALSE(w.helper.ReadReceivedTurn());
  Fetched({});
  EXPECT_FALSE(w.helper.ReadReceivedTurn());
  EXPECT_EQ(w.helper.GetLastReadMessage(), nullptr);
  EXPECT_FALSE(w.helper.IsReceivedTurnUnchecked());
  // The reading is noted all the same.
  EXPECT_TRUE(w.helper.IsReceivedTurnPending());
  w.helper.ClearReceivedTurnPending();
  EXPECT_FALSE(w.helper.IsReceivedTurnPending());
}

TEST(TurnReceiveTest, TheUserMustPlayTheListedGame) {
  ReceiveWorld w;
  // No team is local, and both ids in the record are the opponent's. The record agrees with
  // itself, so only the missing user can have it refused.
  w.games.SetLocalTeams(0);
  std::unique_ptr<AsyncTurnRecord> r = AsyncTest::AcceptedRecord();
  std::snprintf(r->setup.themeName, sizeof r->setup.themeName, "Arctic");
  std::snprintf(r->playerGuids[0], sizeof r->playerGuids[0], "%s", Games::kOpponentGuid);
  std::snprintf(r->playerGuids[1], sizeof r->playerGuids[1], "%s", Games::kOpponentGuid);
  r->turnsPlayed = 1;
  w.ListTurns(3);
  Fetched(BlobOf(TextOf(*r, 20)));
  EXPECT_FALSE(w.helper.ReadReceivedTurn());
  EXPECT_STREQ(w.helper.GetLastReadMessage(), kDataError);
}

TEST(TurnReceiveTest, InflatingGivesZlibsResultAndReadsOnlyAWholeText) {
  std::unique_ptr<AsyncTurnRecord> r = AsyncTest::AcceptedRecord();
  r->turnsPlayed = 9;
  const std::vector<uint8_t> blob = BlobOf(TextOf(*r, 20));
  const uint32_t packed = static_cast<uint32_t>(blob.size() - TurnBlob::kHeaderSize);
  uint32_t length;
  // The text length stands at offset 32 of the header. memcpy reads it without relying on the
  // alignment of the bytes.
  std::memcpy(&length, blob.data() + 32, 4);
  std::unique_ptr<AsyncTurnRecord> read = AsyncTest::NewRecord();
  // With 5 bytes too many promised, the stream ends before the text is complete, which gives
  // Z_DATA_ERROR. With 5 too few, or room for none, the text doesn't fit, which gives Z_BUF_ERROR.
  EXPECT_EQ(TurnBasedMatchHelper::InflateAndReadTree(blob.data() + TurnBlob::kHeaderSize, packed, length + 5, *read), Z_DATA_ERROR);
  EXPECT_EQ(TurnBasedMatchHelper::InflateAndReadTree(blob.data() + TurnBlob::kHeaderSize, packed, length - 5, *read), Z_BUF_ERROR);
  EXPECT_EQ(TurnBasedMatchHelper::InflateAndReadTree(blob.data() + TurnBlob::kHeaderSize, packed, 0, *read), Z_BUF_ERROR);
  // After three failures the record still holds the zero from NewRecord, so no part of a text that
  // failed to inflate was read into it.
  EXPECT_EQ(read->turnsPlayed, 0u);
  EXPECT_EQ(TurnBasedMatchHelper::InflateAndReadTree(blob.data() + TurnBlob::kHeaderSize, packed, length, *read), Z_OK);
  EXPECT_EQ(read->turnsPlayed, 9u);
}

// The game is set up from the turn that was taken: the user's team (here player 2's, team 1)
// from slot 0, the opponent's from slot 4.
TEST(TurnReceiveTest, TheTakenTurnSetsTheGameUpWithTheUsersTeamLocal) {
  ReceiveWorld w;
  w.games.SetLocalTeams(2);
  CommonGameData data;
  data.Initialize();
  std::unique_ptr<AsyncTurnRecord> r = AsyncTest::AcceptedRecord();
  std::snprintf(r->setup.themeName, sizeof r->setup.themeName, "Arctic");
  std::snprintf(r->setup.teamBlocks[0].teamName, sizeof r->setup.teamBlocks[0].teamName, "Them");
  std::snprintf(r->setup.teamBlocks[1].teamName, sizeof r->setup.teamBlocks[1].teamName, "Us");
  std::snprintf(r->playerGuids[0], sizeof r->playerGuids[0], "%s", Games::kOpponentGuid);
  std::snprintf(r->playerGuids[1], sizeof r->playerGuids[1], "%s", Games::kUserGuid);
  r->turnsPlayed = 2;
  r->setup.seed = 4321;
  w.ListTurns(4);
  Fetched(BlobOf(TextOf(*r, 20)));
  ASSERT_TRUE(w.helper.ReadReceivedTurn());
  data.SetupClashvaleGame(2, w.helper.GetReceivedRecord().setup);
  const GameData* game = data.GetGameData();
  // An ASSERT, because elements 0 and 1 are read next.
  ASSERT_EQ(game->m_Team.GetCount(), 2u);
  // The teams keep the record's order; only the player ids change. Team 0, the opponent's, starts
  // at 4, and team 1, the user's, at 0.
  EXPECT_EQ(DataElement<TeamData>(game->m_Team, 0)->GetPlayerID(), 4u);
  EXPECT_EQ(DataElement<TeamData>(game->m_Team, 1)->GetPlayerID(), 0u);
  EXPECT_STREQ(DataElement<TeamData>(game->m_Team, 1)->GetTeamName().c_str(), "Us");
  EXPECT_EQ(game->GetRandLandSeed(), 4321u);
}

// --- The local team's block -------------------------------------------------------------------------

ZelPtr<TeamData> SavedTeam(const char* id, const char* name, std::vector<const char*> vunks) {
  ZelPtr<TeamData> team(static_cast<TeamData*>(static_cast<IXSerializable*>(ZelCreateInstance(CLSID_TeamData))));
  team->SetTeamNameId(XString(id));
  team->SetTeamName(XString(name));
  team->SetHat(XString("Hat.Top"));
  team->SetGraveStone(XString("G3"));
  team->SetsSpeechBank(XString("Pirate"));
  // Both arrays get one entry for each vunk, so a name and its class share an index.
  XString* names = team->m_VunkNames.Edit(static_cast<uint32_t>(vunks.size()));
  uint32_t* classes = team->m_VunkClasses.Edit(static_cast<uint32_t>(vunks.size()));
  for (uint32_t i = 0; i < vunks.size(); ++i) {
    names[i] = XString(vunks[i]);
    // Counts down 3, 2, 1, 0 and starts again at 3 for a fifth vunk, so neighbouring slots differ
    // and a shifted copy would show.
    classes[i] = 3 - i % 4;
  }
  return team;
}

TEST(TurnReceiveTest, TheLocalBlockTakesTheNamedSavedTeamOrElseTheCurrentOne) {
  ReceiveWorld w;
  CommonGameData data;
  data.Initialize();
  SaveGameData* save = data.ReadSaveGameData();
  ASSERT_NE(save, nullptr);
  // Empties the team list first, so the three teams added next have the known indexes 0, 1 and 2.
  // Current team 2 is then "Blues".
  ZelRemoveMFCtr(save, DataFieldOffset(save, &save->m_Team), 0, save->m_Team.GetCount());
  for (const ZelPtr<TeamData>& t : {SavedTeam("Team.Name.0", "Built", {"A", "B", "C", "D"}),
                                    SavedTeam("Mine", "Reds", {"Ann", "Bo", "Cy", "Di", "Ed"}),
                                    SavedTeam("Yours", "Blues", {"Xu", "Yo"})})
    ZelAppendMFCtr(save, DataFieldOffset(save, &save->m_Team), t.Get());
  save->SetCurrentTeamIndex(2);
  AsyncTeamBlock& block = w.helper.GetReceivedRecord().setup.teamBlocks[0];
  AsyncTeamBlock& other = w.helper.GetReceivedRecord().setup.teamBlocks[1];

  struct Case {
    // An empty id falls back to the current team and "Mine" finds "Reds". "Gone" finds nothing and
    // must not fall back, so the fill fails.
    const char* nameId;  // the block's before
    const char* team;    // the team taken, or null: none
    uint32_t vunks;
  } cases[] = {{"", "Blues", 2}, {"Mine", "Reds", 4}, {"Gone", nullptr, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nameId);
    std::memset(&block, 0, sizeof block);
    // The other team's block starts as 0x11 bytes, so the zero counts and the alliance group of 2
    // checked below must have been written by the fill.
    std::memset(&other, 0x11, sizeof other);
    // The name the fault compared: an id in the name field finds nothing.
    std::snprintf(block.teamName, sizeof block.teamName, "Yours");
    std::snprintf(block.teamNameId, sizeof block.teamNameId, "%s", c.nameId);
    ASSERT_EQ(w.helper.FillLocalTeamBlock(), c.team != nullptr);
    if (!c.team) continue;
    EXPECT_STREQ(block.teamName, c.team);
    EXPECT_STREQ(block.hat, "Hat.Top");
    EXPECT_STREQ(block.graveStone, "G3");
    EXPECT_STREQ(block.speechBank, "Pirate");
    // The country comes from the game data and not from the saved team.
    EXPECT_EQ(block.country, static_cast<uint8_t>(data.GetPlayerCountry(false)));
    // "Reds" has five vunks and the block room for four, so "Ed" is dropped. "Blues" has two,
    // which leaves the last two names empty.
    const std::vector<std::string> names =
        c.vunks == 2 ? std::vector<std::string>{"Xu", "Yo", "", ""} : std::vector<std::string>{"Ann", "Bo", "Cy", "Di"};
    for (uint32_t i = 0; i < 4; ++i) {
      EXPECT_EQ(block.vunkNames[i], names[i]) << i;
      // For "Blues" the classes are 3, 2, 0, 0: slots without a vunk stay 0.
      EXPECT_EQ(block.vunkClasses[i], i < c.vunks ? static_cast<int8_t>(3 - i) : 0) << i;
    }
    for (const AsyncTeamBlock* b : {&block, &other}) {
      EXPECT_EQ(b->allianceGroup, b == &block ? 1 : 2);
      // The OR is 0 only when each of the five counts is 0.
      EXPECT_EQ(b->vunksKilled | b->vunksLost | b->roundsPlayed | b->roundsWon | b->roundsDrawn, 0);
    }
  }
  // No local team: nothing.
  w.helper.SetMatchId(Games::kMatchId + 1);
  // The match id no longer has a list entry, so there is no local team to fill, although the save
  // still holds teams.
  EXPECT_FALSE(w.helper.FillLocalTeamBlock());
}

// --- The data version --------------------------------------------------------------------------------

TEST(TurnReceiveTest, TheRoundsSeeTheReceivedVersionOnlyWhileAMatchIsPlayed) {
  TurnBasedMatchHelper helper;
  Games games{helper};
  // 0 and 19 differ from the build's own 20, so they show which of the two versions is returned;
  // 20 alone could not.
  for (uint32_t version : {0u, 19u, 20u}) {
    games.SetMatchDataVersion(version);
    games.SetMatchRunning(false);
    // The received version is already set here, yet 20 is returned because no match is running.
    EXPECT_EQ(TurnBasedMatchHelper::GetMatchDataVersion(), 20u) << version;
    games.SetMatchRunning(true);
    EXPECT_EQ(TurnBasedMatchHelper::GetMatchDataVersion(), version);
  }
}

}  // namespace
