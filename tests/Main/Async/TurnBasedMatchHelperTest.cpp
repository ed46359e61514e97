// The match object: an entity class made through its factory, the one instance while it lives,
// its two turn records held for its whole life, and its tree and blob freed by CleanUp.
#include "VunksVUD/Async/TurnBasedMatchHelper.h"

#include <gtest/gtest.h>

#include <cstring>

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

}  // namespace
