// A match state taken and put back through the task manager at the end of the tick: the land
// behind the landscape manager, the tree's header (the generator and the game clock), the
// CRCs and chunk CRCs, and the restores that must change nothing.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <vector>

#include "MatchFixture.h"
#include "VunksVUD/TurnLogic/DataSnapshot.h"
#include "XBase/XRandom.h"

namespace {

using namespace VunkTest;

using Bytes = std::vector<uint8_t>;

uint32_t ZlibCrc(const Bytes& data) {
  return static_cast<uint32_t>(crc32(crc32(0L, Z_NULL, 0), data.data(), static_cast<uInt>(data.size())));
}

class DataSnapshotTest : public VunkWorld {
 protected:
  void SetUp() override {
    VunkWorld::SetUp();
    DataSnapshot::SetLandHooks(
        [](Bytes& out, bool reset) {
          LandscapeMan* lands = LandscapeMan::GetInstance();
          return lands && lands->GetLandscape()->SaveMaskSnapshot(out, reset);
        },
        [](const uint8_t* data, uint32_t length, bool restoreStored, bool swapStored) {
          LandscapeMan* lands = LandscapeMan::GetInstance();
          return lands && lands->GetLandscape()->RestoreMaskSnapshot(data, length, restoreStored, swapStored);
        });
    Floor(200);
    Block(100, 180, 120);
    vunk = Make(VunkTest::kSoldier, 0, 120.0f, 40.0f);
    ASSERT_NE(vunk, nullptr);
    tasks->SetRootTask(vunk);  // a tree of one task with a block of its own
  }
  void TearDown() override {
    DataSnapshot::SetLandHooks(nullptr, nullptr);
    tasks->KillTree();  // lets go of the root; the Vunk stays the creature manager's
    VunkWorld::TearDown();
  }
  Bytes Mask() {
    Bytes out;
    EXPECT_TRUE(Land().SaveMaskSnapshot(out, false));
    return out;
  }
  void Tick() { tasks->LogicUpdate(0); }
  Bytes Tree() { return MatchTest::BlockOf(*vunk); }
  void Move() { vunk->SetPosition(true, 300.0f, 60.0f); }
  Vunk* vunk = nullptr;
  // A taken, complete snapshot of the flags.
  void TakeComplete(DataSnapshot& snapshot, uint8_t flags) {
    ASSERT_TRUE(snapshot.Take(flags));
    Tick();
    ASSERT_TRUE(snapshot.IsComplete());
  }
};

TEST(DataSnapshotCrc, IsZlibsCrcExceptThatNoBytesGiveZero) {
  const char* text = "123456789";
  EXPECT_EQ(DataSnapshot::Crc32(reinterpret_cast<const uint8_t*>(text), 9), 0xCBF43926u);
  EXPECT_EQ(DataSnapshot::Crc32(nullptr, 0), 0u);
  const uint8_t one = 0;
  EXPECT_EQ(DataSnapshot::Crc32(&one, 0), 0u);
}

TEST_F(DataSnapshotTest, CrcsAreComputedOnCompletionOnlyWhenAsked) {
  struct Case {
    uint8_t flags;
    uint32_t group;
    bool crcs;
  };
  for (Case c : {Case{0x24, 2, true}, Case{0x10, 1, false}, Case{0x20, 2, false}}) {
    SCOPED_TRACE(static_cast<int>(c.flags));
    DataSnapshot snapshot;
    ASSERT_TRUE(snapshot.Take(c.flags));
    EXPECT_FALSE(snapshot.IsComplete());
    EXPECT_EQ(snapshot.GetLandCrc(), 0u);
    Tick();
    ASSERT_TRUE(snapshot.IsComplete());
    EXPECT_EQ(snapshot.GetGroup(), c.group);
    ASSERT_FALSE(snapshot.GetLandData().empty());
    ASSERT_GE(snapshot.GetTreeData().size(), kSnapshotHeaderSize);
    EXPECT_EQ(snapshot.GetSnapshotTime(), tasks->GetGameTime());  // written at the tick's end
    if (c.crcs) {
      EXPECT_EQ(snapshot.GetLandCrc(), ZlibCrc(snapshot.GetLandData()));
      EXPECT_EQ(snapshot.GetSnapCrc(), ZlibCrc(snapshot.GetTreeData()));
      EXPECT_NE(snapshot.GetLandCrc(), 0u);
    } else {
      EXPECT_EQ(snapshot.GetLandCrc(), 0u);
      EXPECT_EQ(snapshot.GetSnapCrc(), 0u);
    }
    EXPECT_TRUE(snapshot.VerifyCrcs());
    // An altered byte shows only where CRCs were kept.
    snapshot.GetTreeData()[3] ^= 0x40;
    EXPECT_EQ(snapshot.VerifyCrcs(), !c.crcs);
  }
}

TEST_F(DataSnapshotTest, ChunkCrcsCoverWholeChunksAndTheRest) {
  DataSnapshot snapshot;
  Bytes& land = snapshot.GetLandData();
  land.resize(1000);
  for (size_t i = 0; i < land.size(); ++i) land[i] = static_cast<uint8_t>(i * 7 + 3);
  const std::vector<uint32_t> crcs = snapshot.GetLandChunkCrcs(548);
  ASSERT_EQ(crcs.size(), 2u);
  EXPECT_EQ(crcs[0], ZlibCrc(Bytes(land.begin(), land.begin() + 548)));
  EXPECT_EQ(crcs[1], ZlibCrc(Bytes(land.begin() + 548, land.end())));
  EXPECT_EQ(snapshot.GetLandChunkCrcs(500).size(), 2u);  // a multiple has no rest
  EXPECT_TRUE(snapshot.GetLandChunkCrcs(0).empty());
  EXPECT_TRUE(snapshot.GetSnapChunkCrcs(548).empty());
}

TEST_F(DataSnapshotTest, ASecondTakeInTheSameTickNeverCompletes) {
  DataSnapshot first;
  DataSnapshot second;
  EXPECT_TRUE(first.Take(DataSnapshot::kTurnGroup));
  EXPECT_FALSE(second.Take(DataSnapshot::kSyncGroup));
  Tick();
  EXPECT_TRUE(first.IsComplete());
  EXPECT_FALSE(second.IsComplete());
  Tick();
  EXPECT_FALSE(second.IsComplete());
  EXPECT_EQ(second.GetLandCrc(), 0u);
}

TEST_F(DataSnapshotTest, TakenAndRestoredGivesBackLandClockAndGenerator) {
  ZelRandSeed(77);
  DataSnapshot snapshot;
  TakeComplete(snapshot, DataSnapshot::kAsyncGroup);
  const Bytes mask = Mask();
  const Bytes tree = Tree();
  const uint32_t next = ZelRand();
  ZelRandSeed(77);
  Move();
  ASSERT_NE(Tree(), tree);

  Land().FillRect(0, 0, 512, 256, kEarth);
  Land().RebuildMask(false);
  SetTime(9000);
  ZelRand();
  ASSERT_NE(Mask(), mask);
  ASSERT_TRUE(snapshot.Restore(DataSnapshot::kAsyncGroup));
  EXPECT_FALSE(snapshot.IsComplete());
  EXPECT_EQ(Mask(), mask);  // the land at once
  Tick();
  EXPECT_TRUE(snapshot.IsComplete());
  EXPECT_EQ(Tree(), tree);
  EXPECT_EQ(tasks->GetGameTime(), 1000u + 20u);
  EXPECT_EQ(ZelRand(), next);
}

TEST_F(DataSnapshotTest, RestoresThatCannotBeDoneChangeNothing) {
  DataSnapshot taken;
  TakeComplete(taken, DataSnapshot::kAsyncGroup);
  struct Case {
    const char* name;
    void (*spoil)(DataSnapshot&);
  };
  const Case cases[] = {
      {"never taken", [](DataSnapshot& s) { s = DataSnapshot(); }},
      {"tree a byte long", [](DataSnapshot& s) { s.GetTreeData().push_back(0); }},
      {"tree a byte short", [](DataSnapshot& s) { s.GetTreeData().pop_back(); }},
      {"raw land cut short",
       [](DataSnapshot& s) {
         s.GetLandData().assign(100, 0xFF);  // the raw-mask marker, then too little mask
       }},
      {"land stream too long", [](DataSnapshot& s) { s.GetLandData().assign(512 * 256, 0x11); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataSnapshot snapshot;
    snapshot.CopyFrom(taken);
    c.spoil(snapshot);
    Land().FillRect(0, 0, 512, 40, kEarth);
    Land().RebuildMask(false);
    SetTime(5000);
    Move();
    const Bytes mask = Mask();
    const Bytes tree = Tree();
    EXPECT_FALSE(snapshot.Restore(DataSnapshot::kAsyncGroup));
    EXPECT_EQ(Mask(), mask);
    Tick();
    EXPECT_EQ(tasks->GetGameTime(), 5020u);  // the tree's clock ran on
    EXPECT_EQ(Tree(), tree);
    EXPECT_FALSE(snapshot.IsComplete());
  }
}

TEST_F(DataSnapshotTest, ATreeOfAnotherGroupIsRefused) {
  vunk->SetSnapshotMask(kSnapshotGroupTurn);  // a task the network group leaves out
  DataSnapshot turn;
  TakeComplete(turn, DataSnapshot::kTurnGroup);
  Move();
  const Bytes mask = Mask();
  const Bytes tree = Tree();
  EXPECT_FALSE(turn.Restore(DataSnapshot::kAsyncGroup));
  Tick();
  EXPECT_FALSE(turn.IsComplete());
  EXPECT_EQ(Tree(), tree);
  EXPECT_EQ(Mask(), mask);
  EXPECT_TRUE(turn.Restore(DataSnapshot::kTurnGroup));
  Tick();
  EXPECT_TRUE(turn.IsComplete());
  EXPECT_NE(Tree(), tree);
}

TEST_F(DataSnapshotTest, ASnapshotFromOutsideWithZeroedCrcsIsChecked) {
  DataSnapshot plain;
  TakeComplete(plain, DataSnapshot::kAsyncGroup);
  EXPECT_TRUE(plain.VerifyCrcs());  // taken here without CRCs

  DataSnapshot received;
  received.CopyFrom(plain);
  EXPECT_TRUE(received.IsFromOutside());
  EXPECT_EQ(received.GetRefLandData(), plain.GetLandData());
  EXPECT_FALSE(received.VerifyCrcs());  // zeroed CRCs do not pass it

  DataSnapshot sync;
  Tick();
  TakeComplete(sync, DataSnapshot::kSyncGroup);
  received.CopyFrom(sync);
  EXPECT_EQ(received.GetRefLandCrc(), sync.GetLandCrc());
  EXPECT_TRUE(received.VerifyCrcs());
  received.GetLandData()[0] ^= 1;
  EXPECT_FALSE(received.VerifyCrcs());

  // Taking again makes it the game's own snapshot.
  Tick();
  TakeComplete(received, DataSnapshot::kAsyncGroup);
  EXPECT_FALSE(received.IsFromOutside());
  EXPECT_TRUE(received.VerifyCrcs());
}

}  // namespace
