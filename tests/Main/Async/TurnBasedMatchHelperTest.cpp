// The match object: an entity class made through its factory, the one instance while it lives,
// its two turn records held for its whole life, and its tree and blob freed by CleanUp.
#include "VunksVUD/Async/TurnBasedMatchHelper.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "Support/ScriptedAsyncGames.h"
#include "Support/TempFolder.h"
#include "VunksVUD/Data/SaveManager.h"
#include "VunksVUD/Framework/BaseEntity.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Online/DataStruct.h"
#include "XBase/ZelClass.h"

namespace {

TEST(TurnBasedMatchHelperTest, TheMatchIsAnEntityMadeByItsClassAndTheInstanceWhileItLives) {
  ZelClass* cls = ZelFindClassByName("TurnBasedMatchHelper", true);
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls, TurnBasedMatchHelper::StaticClass());
  EXPECT_EQ(std::memcmp(cls->GetClassId(), &CLSID_TurnBasedMatchHelper, sizeof CLSID_TurnBasedMatchHelper), 0);
  EXPECT_EQ(cls->GetCategory(), static_cast<uint32_t>(kZelCategoryEntity));
  EXPECT_EQ(cls->GetBaseClass(), BaseEntity::StaticClass());

  ASSERT_EQ(TurnBasedMatchHelper::GetInstance(), nullptr);
  ZelIUnknown* made = cls->CreateInstance();
  ASSERT_NE(made, nullptr);
  made->AddRef();
  TurnBasedMatchHelper* match = TurnBasedMatchHelper::GetInstance();
  ASSERT_NE(match, nullptr);
  EXPECT_EQ(IAsyncMatch::GetInstance(), match);
  // Made in memory filled with a marker byte: the records start zero all the same.
  const AsyncTurnRecord& received = match->GetReceivedRecord();
  EXPECT_EQ(received.padCount, 0u);
  EXPECT_EQ(received.endState.landChangeCount, 0u);
  EXPECT_EQ(received.setup.teamBlocks[1].teamName[0], '\0');
  EXPECT_EQ(match->GetMatchId(), -1);
  EXPECT_FALSE(match->IsActive());
  made->Release();
  EXPECT_EQ(TurnBasedMatchHelper::GetInstance(), nullptr);
  EXPECT_EQ(IAsyncMatch::GetInstance(), nullptr);
}

TEST(TurnBasedMatchHelperTest, InitializeAndCleanUpMakeAndFreeTheTreeAndTheBlob) {
  TurnBasedMatchHelper match;
  match.Initialize();
  EXPECT_EQ(match.GetMatchId(), -1);
  EXPECT_TRUE(match.IsActive());
  ASSERT_NE(match.GetStateTree(), nullptr);
  match.GetStateTree()->SetInteger(5, XString("VE"), XString());
  ASSERT_EQ(match.GetBlob().AllocateTurnBlob(64), 0u);

  match.CleanUp();
  EXPECT_EQ(match.GetStateTree(), nullptr);
  EXPECT_EQ(match.GetBlob().GetTurnBlobSize(), 0u);
  match.Initialise();  // as the online service manager starts it again
  ASSERT_NE(match.GetStateTree(), nullptr);
  EXPECT_EQ(match.GetStateTree()->GetRoot()->GetChildCount(), 0u);
  EXPECT_EQ(match.GetBlob().GetTurnBlobSize(), 0u);
}

TEST(TurnBasedMatchHelperTest, TheTeamBlocksAreTheReceivedRecordsTwo) {
  TurnBasedMatchHelper match;
  std::strcpy(match.GetReceivedRecord().setup.teamBlocks[1].teamName, "Rovers");
  ASSERT_NE(match.GetTeamBlock(1), nullptr);
  EXPECT_STREQ(match.GetTeamBlock(1)->teamName, "Rovers");
  EXPECT_EQ(match.GetTeamBlock(0), &match.GetReceivedRecord().setup.teamBlocks[0]);
  EXPECT_EQ(match.GetTeamBlock(2), nullptr);
  EXPECT_EQ(match.GetTeamBlock(0xFFFFFFFFu), nullptr);
}

// The queries read the online service manager's current-games list and compare its GUIDs with
// the signed-in user's; the team in play is the current Vunk's. Without a manager the match is
// not found: every team is local and nobody is known to move.
TEST(TurnBasedMatchHelperTest, TheQueriesFollowTheListedMatchAndTheVunkInPlay) {
  TurnBasedMatchHelper match;
  match.Initialize();
  EXPECT_EQ(match.GetLocalTeamIndex(), -1);
  EXPECT_TRUE(match.IsTeamLocal(0));
  EXPECT_TRUE(match.IsTeamLocal(1));
  EXPECT_TRUE(match.IsLocalTeamTurn());
  EXPECT_EQ(match.GetTurnOwner(), 0);

  VunksTest::ScriptedAsyncGames games(match);
  struct Case {
    uint32_t localTeams;  // bit 0 player 1, bit 1 player 2
    int32_t owner;
    uint32_t teamInPlay;
    int32_t localIndex;
    bool team0, team1, localTurn;
  } cases[] = {
      {1, 1, 0, 0, true, false, true},  {1, 2, 1, 0, true, false, false}, {2, 2, 0, 1, false, true, false},
      {2, 1, 1, 1, false, true, true},  {3, 1, 1, 0, true, true, true},   {0, 2, 0, 1, false, false, false},
      // A team above 1 is player 2's.
      {2, 1, 3, 1, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.localTeams << " " << c.owner << " " << c.teamInPlay);
    games.SetLocalTeams(c.localTeams);
    games.SetTurnOwner(c.owner);
    games.SetTeamInPlay(c.teamInPlay);
    EXPECT_EQ(match.GetLocalTeamIndex(), c.localIndex);
    EXPECT_EQ(match.IsTeamLocal(0), c.team0);
    EXPECT_EQ(match.IsTeamLocal(1), c.team1);
    EXPECT_EQ(match.IsTeamLocal(2), c.team1);
    EXPECT_EQ(match.IsLocalTeamTurn(), c.localTurn);
    EXPECT_EQ(match.GetTurnOwner(), c.owner);
  }
  // Listed under another id: not this match.
  match.SetMatchId(VunksTest::ScriptedAsyncGames::kMatchId + 1);
  EXPECT_EQ(match.GetLocalTeamIndex(), -1);
  EXPECT_EQ(match.GetTurnOwner(), 0);
}

// A received turn hands out its pads at once, its cards and hands only once the turn logic's
// check accepted it, and nothing at all once the check refused it.
TEST(TurnBasedMatchHelperTest, AReceivedTurnHandsOutItsCardsOnlyOnceAccepted) {
  TurnBasedMatchHelper match;
  VunksTest::ScriptedAsyncGames games(match);
  tNetDataGramPadState pad;
  pad.SetButtons(0x5);
  pad.SetRunLength(4);
  for (bool accept : {true, false}) {
    SCOPED_TRACE(accept ? "accepted" : "refused");
    games.SetReceivedTurnCards({{12, 1, 0, {12}}, {13, 1, 1, {13}}}, {{9, 0}}, {{1, {12, 13}}});
    games.SetReceivedPads({pad});
    ASSERT_TRUE(match.IsReceivedTurnUnchecked());
    int8_t block[AsyncTurnRecord::kCardDataBytes] = {};
    int32_t hand[AsyncTurnRecord::kHandSize] = {};
    EXPECT_EQ(match.GetNextCardPlay(0, block), -1) << "not before the check";
    EXPECT_EQ(match.GetNextCardPlayValue(), -1);
    EXPECT_FALSE(match.GetReceivedHand(1, hand));
    ASSERT_NE(match.GetNextReceivedPad(), nullptr);
    if (!accept) {
      match.DiscardReceivedTurn();
      EXPECT_EQ(match.GetNextReceivedPad(), nullptr);
      EXPECT_EQ(match.GetNextCardPlay(0, block), -1);
      EXPECT_EQ(match.GetNextCardPlayValue(), -1);
      EXPECT_FALSE(match.GetReceivedHand(1, hand));
      continue;
    }
    match.AcceptReceivedTurn();
    EXPECT_EQ(match.GetNextCardPlay(1, block), -1) << "the next play is of phase 0";
    EXPECT_EQ(match.GetNextCardPlay(0, block), 12);
    EXPECT_EQ(block[0], 12);
    EXPECT_EQ(match.GetNextCardPlay(1, block), 13);
    EXPECT_EQ(match.GetNextCardPlay(1, block), -1);
    EXPECT_EQ(match.GetNextCardPlayValue(), 9);
    EXPECT_EQ(match.GetNextCardPlayValue(), -1);
    ASSERT_TRUE(match.GetReceivedHand(1, hand));
    EXPECT_EQ(hand[1], 13);
    EXPECT_FALSE(match.GetReceivedHand(0, hand)) << "no hand chosen for team 0";
    EXPECT_FALSE(match.GetReceivedHand(4, hand));
  }
}

// The kind of match, its leaderboard id and its data version come from the match and its
// received record; outside a match (or with no object) the data version is the current one.
TEST(TurnBasedMatchHelperTest, TheKindIdAndDataVersionOfTheMatch) {
  EXPECT_EQ(TurnBasedMatchHelper::GetMatchDataVersion(), 20u) << "no object";
  TurnBasedMatchHelper match;
  VunksTest::ScriptedAsyncGames games(match, 1207);
  EXPECT_STREQ(match.GetRankedMatchId().c_str(), "1207");
  games.SetFriendlyMatch(true);
  EXPECT_TRUE(match.IsFriendlyMatch());
  games.SetFriendlyMatch(false);
  EXPECT_FALSE(match.IsFriendlyMatch());
  games.SetMatchDataVersion(19);
  EXPECT_EQ(TurnBasedMatchHelper::GetMatchDataVersion(), 20u) << "no match is played";
  games.SetMatchRunning(true);
  EXPECT_EQ(TurnBasedMatchHelper::GetMatchDataVersion(), 19u);
  EXPECT_EQ(IAsyncMatch::GetMatchDataVersion(), 19u);
  EXPECT_FALSE(match.IsRequestPending());
  match.RequestFriendlyMatch("someone");
  EXPECT_TRUE(match.IsRequestPending());
  match.CancelMatchRequest();
  EXPECT_FALSE(match.IsRequestPending());
}

// The match's folder is the signed-in user's, made for the match id; another id has none.
TEST(TurnBasedMatchHelperTest, TheMatchFolderIsMadeAndFoundForTheSignedInUser) {
  const VunksTest::TempFolder root("vunks-match-helper");
  SaveManager::SetSaveRoot(root.Path().c_str());
  {
    TurnBasedMatchHelper match;
    VunksTest::ScriptedAsyncGames games(match, 1207);
    EXPECT_FALSE(match.HasSnapshotFolder(1207));
    const XString folder = match.MakeSnapshotFolder();
    EXPECT_EQ(std::string(folder.c_str()), games.MatchFolder());
    EXPECT_TRUE(std::filesystem::is_directory(std::string(SaveManager::GetInstance()->GetSavePath()) + "/" + folder.c_str()));
    EXPECT_TRUE(match.HasSnapshotFolder(1207));
    EXPECT_FALSE(match.HasSnapshotFolder(1208));
  }
  SaveManager::SetSaveRoot(nullptr);
}

}  // namespace
