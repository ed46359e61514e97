// The check of a received turn record: each fault refused with the key named in the log, and a
// sound record taken.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "Support/LogCapture.h"
#include "TurnRecordSamples.h"
#include "VunksVUD/Async/TurnStateTree.h"
#include "VunksVUD/Online/DataStruct.h"

namespace {

// Values at or near their limits that must still pass, so that a tightened check shows up here.
// Several have a partner in the next test that lies just beyond the limit.
TEST(TurnRecordCheckTest, ASoundRecordIsTaken) {
  std::unique_ptr<AsyncTurnRecord> r = AsyncTest::AcceptedRecord();
  AsyncLevelState& b = r->endState;
  b.teams[0].ammo[3] = 12;
  b.teams[1].ammo[4] = 255;
  // Creatures and flames parked out of the world.
  b.teams[1].vunks[2].position[0] = b.teams[1].vunks[2].position[1] = -999.0f;
  b.fireCount = 1;
  // Far outside the world but finite and of moderate size, which is what the check asks of a
  // position. NaN, infinity and 100001 are refused below.
  b.fires[0].x = b.fires[0].y = -999.0f;
  // Another kind of land change is kept: the apply step skips it.
  b.landChangeCount = 3;
  b.landChanges[0] = {10.0f, 20.0f, 35.0f, AsyncLandChange::kHole};
  // A girder's size has to be one the check knows: 7 passes, while 7.6 is refused below under
  // L.SOT.LCE.1.V.
  b.landChanges[1] = {10.0f, 20.0f, 7.0f, AsyncLandChange::kGirder};
  b.landChanges[2] = {10.0f, 20.0f, 500.0f, 9};
  b.gravestoneCount = 1;
  // The highest style that passes; 33 is refused below.
  b.gravestones[0].style = 32;  // G33
  // Well above the 100001 that is refused for a coordinate: the round time must be finite but
  // isn't held to that limit.
  b.roundTime = 600000.0f;
  b.crateCount = 2;
  b.crates[0] = {0, 0, 0, 0, 36, 2};
  // Contents are judged by the crate's type: 9999 passes with type 2, while 48 with type 1 is
  // refused below under L.EOT.CR.0.CO.
  b.crates[1] = {0, 0, 0, 2, 9999, 1};
  r->cardPlays[0] = {-1, 77, 0};  // no card: its team is not looked at
  VunksTest::LogCapture log;
  EXPECT_TRUE(CheckReceivedRecord(*r)) << log.Text();
}

TEST(TurnRecordCheckTest, EachFaultIsRefusedWithItsKey) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    // Serves as the trace and as the text looked for in the log. SOT keys belong to startState and
    // EOT keys to endState, so a row also proves that the right block is named.
    const char* key;
    // Breaks a single rule. Where the bad entry is at index 1, the count is raised to 2 so that
    // the check reaches it, and entry 0, left as it was, has to pass first.
    std::function<void(AsyncTurnRecord&)> spoil;
  } cases[] = {
      {"L.SOT.AMI", [](AsyncTurnRecord& r) { r.startState.mineCount = 65; }},
      {"L.EOT.LCEC", [](AsyncTurnRecord& r) { r.endState.landChangeCount = 8193; }},
      {"L.SOT.LCE", [](AsyncTurnRecord& r) { r.startState.landChangeNodes = 8193; }},
      {"L.SOT.C.0.TY", [](AsyncTurnRecord& r) { r.startState.cardCount = 1; r.startState.cards[0].card = 47; }},
      {"L.SOT.C.1.TI",
       [](AsyncTurnRecord& r) { r.startState.cardCount = 2; r.startState.cards[1] = {3, 4, 0, 0, 0, 0, 0}; }},
      {"CP.2.TY", [](AsyncTurnRecord& r) { r.cardPlays[2].card = -2; }},
      {"CS.1.TI", [](AsyncTurnRecord& r) { r.cardPlayValues[1] = {5, 4}; }},
      {"TC.3.CIH.9", [](AsyncTurnRecord& r) { r.hands[3][9] = 47; }},
      {"L.EOT.CR.0.TY", [](AsyncTurnRecord& r) { r.endState.crateCount = 1; r.endState.crates[0].type = 5; }},
      {"L.EOT.CR.0.CO",
       [](AsyncTurnRecord& r) { r.endState.crateCount = 1; r.endState.crates[0] = {0, 0, 0, 1, 48, 1}; }},
      {"L.SOT.MI.0.WCL", [](AsyncTurnRecord& r) { r.startState.mineCount = 1; r.startState.mines[0].vunkClass = 4; }},
      {"L.SOT.SG.0.WCL",
       [](AsyncTurnRecord& r) { r.startState.sentryGunCount = 1; r.startState.sentryGuns[0].ownerClass = 4; }},
      {"L.SOT.T.1.W.2.WCL", [](AsyncTurnRecord& r) { r.startState.teams[1].vunks[2].classIndex = 4; }},
      {"L.SOT.T.0.W.1.WCW", [](AsyncTurnRecord& r) { r.startState.teams[0].vunks[1].weapon = 48; }},
      {"L.EOT.GR.0.TY",
       [](AsyncTurnRecord& r) { r.endState.gravestoneCount = 1; r.endState.gravestones[0].style = 33; }},
      {"L.EOT.GR.0.VI",
       [](AsyncTurnRecord& r) { r.endState.gravestoneCount = 1; r.endState.gravestones[0].vunkIndex = 8; }},
      {"L.EOT.GR.1.VI",
       [](AsyncTurnRecord& r) { r.endState.gravestoneCount = 2; r.endState.gravestones[1].vunkIndex = -2; }},
      {"L.SOT.T.0.W.0.WX", [nan](AsyncTurnRecord& r) { r.startState.teams[0].vunks[0].position[0] = nan; }},
      {"L.SOT.T.0.W.3.WX", [inf](AsyncTurnRecord& r) { r.startState.teams[0].vunks[3].position[0] = inf; }},
      {"L.SOT.MAG.0.X",
       [](AsyncTurnRecord& r) { r.startState.magnetCount = 1; r.startState.magnets[0].x = 100001.0f; }},
      {"L.SOT.RT", [inf](AsyncTurnRecord& r) { r.startState.roundTime = inf; }},
      {"L.SOT.LCE.0.V",
       [](AsyncTurnRecord& r) { r.startState.landChangeCount = 1; r.startState.landChanges[0] = {1, 1, 1e30f, 0}; }},
      {"L.SOT.LCE.0.V",
       [](AsyncTurnRecord& r) { r.startState.landChangeCount = 1; r.startState.landChanges[0] = {1, 1, -2.0f, 0}; }},
      {"L.SOT.LCE.1.V",
       [](AsyncTurnRecord& r) {
         // Entry 1 counts only once landChangeCount is 2. Its size of 7.6 is within range but not
         // whole, so cutting it down to 7 would hide the error.
         r.startState.landChangeCount = 2;
         r.startState.landChanges[1] = {1, 1, 7.6f, AsyncLandChange::kGirder};
       }},
      {"L.SOT.LCE.0.V",
       [](AsyncTurnRecord& r) {
         r.startState.landChangeCount = 1;
         // The shape has an upper limit of its own: 16 is too high for it, though a hole may have
         // a size of 35.
         r.startState.landChanges[0] = {1, 1, 16.0f, AsyncLandChange::kBoomerangShape};
       }},
      {"L.EOT.T.1.CWID", [](AsyncTurnRecord& r) { r.endState.teams[1].currentVunk = 4; }},
      {"L.EOT.T.0.W.0 a fuse above 5", [](AsyncTurnRecord& r) { r.endState.teams[0].vunks[0].fuse = 6; }},
      {"TS.1.WN.2", [](AsyncTurnRecord& r) { std::strcpy(r.setup.teamBlocks[1].vunkNames[2], "Ab\tc"); }},
      {"THN", [](AsyncTurnRecord& r) { std::strcpy(r.setup.themeName, "\x1B[2J"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // A fresh accepted record for each row, so the one change made by spoil is the only reason for
    // a refusal.
    std::unique_ptr<AsyncTurnRecord> r = AsyncTest::AcceptedRecord();
    c.spoil(*r);
    VunksTest::LogCapture log;
    EXPECT_FALSE(CheckReceivedRecord(*r));
    // One line exactly: the key must be the right one and must be reported once.
    EXPECT_EQ(log.Count(std::string("received turn refused: ") + c.key), 1u) << log.Text();
  }
}

TEST(TurnRecordCheckTest, MoreLandChangesThanTheListAreReadSafelyAndRefused) {
  DataStructTree tree;
  // The <= is meant: it writes entries 0 to 8192, which is 8193 nodes, one more than the array
  // holds.
  for (uint32_t i = 0; i <= AsyncLevelState::kMaxLandChanges; ++i) {
    XString parent;
    parent.Format("L.SOT.LCE.%u", i);
    // One key is enough to make the node exist, and the value 0 does not matter here.
    tree.SetInteger(0, XString("TY"), parent);
  }
  std::string text;
  tree.WriteText(&text);
  std::unique_ptr<AsyncTurnRecord> r = AsyncTest::NewRecord();
  ReadStateTree(text.c_str(), *r);
  // Counts the nodes in the text, including the one that has no place in the array. This is how
  // the check can still see that the list was too long.
  EXPECT_EQ(r->startState.landChangeNodes, 8193u);
  VunksTest::LogCapture log;
  EXPECT_FALSE(CheckReceivedRecord(*r));
  // The space after the key matters: it matches the list as a whole and not a single entry such as
  // L.SOT.LCE.0.V.
  EXPECT_EQ(log.Count("received turn refused: L.SOT.LCE "), 1u) << log.Text();
}

TEST(TurnRecordCheckTest, ANameWithAControlCharacterIsRefusedOnRead) {
  std::unique_ptr<AsyncTurnRecord> r = AsyncTest::AcceptedRecord();
  // The hex escape ends at N, which is no hex digit, so the string holds the single byte 1 between
  // "Bad" and "Name".
  std::strcpy(r->setup.teamBlocks[0].teamName, "Bad\x01Name");
  DataStructTree tree;
  WriteStateTree(*r, "", tree);
  std::string text;
  tree.WriteText(&text);
  // The writer escapes the character and does not drop it, so it really reaches the reader and the
  // refusal below is not for some other reason.
  EXPECT_NE(text.find("Bad\\u0001Name"), std::string::npos);
  std::unique_ptr<AsyncTurnRecord> back = AsyncTest::NewRecord();
  // Reading restores the character without complaint; refusing it is left to CheckReceivedRecord,
  // which therefore has to run before a name is used.
  ReadStateTree(text.c_str(), *back);
  VunksTest::LogCapture log;
  EXPECT_FALSE(CheckReceivedRecord(*back));
  EXPECT_EQ(log.Count("received turn refused: TS.0.TN"), 1u) << log.Text();
}

}  // namespace
