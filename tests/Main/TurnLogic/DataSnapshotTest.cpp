// A match state taken and put back through the task manager at the end of the tick: the land
// behind the landscape manager, the tree's header (the generator and the game clock), the
// CRCs and chunk CRCs, and the restores that must change nothing.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Main/Cards/CardTestSupport.h"
#include "MatchFixture.h"
#include "Support/ManagerLandHooks.h"
#include "Support/ScriptedAsyncGames.h"
#include "Support/TempFolder.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/Data/LandRefData.h"
#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Data/SaveManager.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/TurnLogic/DataSnapshot.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/Camera.h"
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
    VunksTest::InstallManagerLandHooks();
    SaveData::GetSnapshot() = DataSnapshot();
    Floor(200);
    Block(100, 180, 120);
    vunk = Make(VunkTest::kSoldier, 0, 120.0f, 40.0f);
    ASSERT_NE(vunk, nullptr);
    tasks->SetRootTask(vunk);  // a tree of one task with a block of its own
  }
  void TearDown() override {
    DataSnapshot::SetLandHooks(nullptr, nullptr);
    SaveData::GetSnapshot() = DataSnapshot();  // the game's own snapshot as a fresh run has it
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

// The match checksum leaves out the camera's view-only bytes (its clamp to what the display
// shows): a change there keeps it, a change of the match's own state or of the camera's
// other state does not; the spans come with a restore and a copy, and data from outside that
// is not restored yet counts whole.
TEST_F(DataSnapshotTest, TheMatchCrcLeavesOutTheViewOnlyBytes) {
  DataSnapshot cameraless;  // the spans of the Vunk's own tree (its meshes' names)
  TakeComplete(cameraless, DataSnapshot::kSyncGroup);
  const size_t ownSpans = cameraless.GetViewOnlySpans().size();
  auto* camera = static_cast<Camera*>(TaskMan::CreateChildTask(vunk, CLSID_Camera, "Camera", "DataSnapshotTest"));
  ASSERT_NE(camera, nullptr);
  // Each taken at the same game time, which the header holds.
  const auto take = [&](DataSnapshot& snapshot) {
    SetTime(5000);
    TakeComplete(snapshot, DataSnapshot::kSyncGroup);
  };
  DataSnapshot before;
  take(before);
  const std::vector<SnapshotSpan> spans = before.GetViewOnlySpans();
  ASSERT_EQ(spans.size(), ownSpans + camera->GetViewOnlySpans().size());
  EXPECT_NE(before.GetMatchCrc(), before.GetSnapCrc());  // the raw CRC stays the whole tree's
  EXPECT_EQ(before.GetSnapCrc(), ZlibCrc(before.GetTreeData()));

  camera->SetTargetPos(XVector3{321.0f, 123.0f, 250.0f});
  DataSnapshot panned;
  take(panned);
  const float pannedX = camera->GetTarget().x;
  EXPECT_NE(panned.GetTreeData(), before.GetTreeData());
  EXPECT_EQ(panned.GetMatchCrc(), before.GetMatchCrc());

  camera->TrackMainTarget(true);  // what the turn asks of the camera is no view-only state
  DataSnapshot tracking;
  take(tracking);
  EXPECT_NE(tracking.GetMatchCrc(), panned.GetMatchCrc());
  camera->TrackMainTarget(false);
  Move();
  DataSnapshot moved;
  take(moved);
  EXPECT_NE(moved.GetMatchCrc(), panned.GetMatchCrc());

  DataSnapshot copy;
  copy.CopyFrom(panned);
  EXPECT_EQ(copy.GetMatchCrc(), before.GetMatchCrc());
  copy.MarkFromOutside();
  EXPECT_EQ(copy.GetMatchCrc(), ZlibCrc(copy.GetTreeData()));
  ASSERT_TRUE(copy.Restore(DataSnapshot::kSyncGroup));
  Tick();
  ASSERT_TRUE(copy.IsComplete());
  EXPECT_EQ(camera->GetTarget().x, pannedX);  // the view-only bytes are restored all the same
  EXPECT_EQ(copy.GetViewOnlySpans().size(), spans.size());
  EXPECT_EQ(copy.GetMatchCrc(), before.GetMatchCrc());
  tasks->RemoveChild(vunk, camera);
}

// Which resource shows a mesh is the art's business: a renamed mesh keeps the match checksum
// (a renamed backdrop resource moves no checksum machines compare), while its other state moves
// it, and the snapshot still keeps and restores the name.
TEST_F(DataSnapshotTest, TheMatchCrcLeavesOutTheMeshNames) {
  auto* mesh = static_cast<BaseMesh*>(TaskMan::CreateChildTask(vunk, CLSID_BaseMesh, "BaseMesh", "DataSnapshotTest"));
  ASSERT_NE(mesh, nullptr);
  mesh->SetMeshName("BeachBackdrop");
  const auto take = [&](DataSnapshot& snapshot) {
    SetTime(5000);
    TakeComplete(snapshot, DataSnapshot::kTurnGroup);
  };
  DataSnapshot before;
  take(before);
  mesh->SetMeshName("SewerBackdropWithALongerName");
  DataSnapshot renamed;
  take(renamed);
  EXPECT_NE(renamed.GetTreeData(), before.GetTreeData());
  EXPECT_EQ(renamed.GetMatchCrc(), before.GetMatchCrc());
  EXPECT_NE(renamed.GetMatchCrc(), renamed.GetSnapCrc());
  mesh->SetScale(2.0f);  // the bytes after the name count
  DataSnapshot scaled;
  take(scaled);
  EXPECT_NE(scaled.GetMatchCrc(), renamed.GetMatchCrc());
  mesh->SetScale(1.0f);
  ASSERT_TRUE(before.Restore(DataSnapshot::kTurnGroup));
  Tick();
  ASSERT_TRUE(before.IsComplete());
  EXPECT_STREQ(mesh->GetMeshName(), "BeachBackdrop");
  tasks->RemoveChild(vunk, mesh);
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

TEST_F(DataSnapshotTest, PartsAreSizedAndFilledPieceByPieceWithinTheirBuffers) {
  DataSnapshot taken;
  TakeComplete(taken, DataSnapshot::kSyncGroup);
  const Bytes& tree = taken.GetTreeData();
  // A peer's snapshot arrives in chunks: sized first, then each chunk copied in place.
  DataSnapshot received;
  received.SetSnapSize(static_cast<uint32_t>(tree.size()));
  const uint32_t chunk = 548;
  for (uint32_t at = 0; at < tree.size(); at += chunk)
    ASSERT_TRUE(received.CopySnap(at, std::min<uint32_t>(chunk, static_cast<uint32_t>(tree.size()) - at), tree.data() + at));
  received.SetLandSize(taken.GetLandSize());
  ASSERT_TRUE(received.CopyLand(0, taken.GetLandSize(), taken.GetLandData().data()));
  EXPECT_EQ(received.GetTreeData(), tree);
  EXPECT_TRUE(received.IsFromOutside());
  received.SetSnapCrc(taken.GetSnapCrc());
  received.SetLandCrc(taken.GetLandCrc());
  EXPECT_TRUE(received.VerifyCrcs());

  // A copy that would run past the part's end, or from nowhere, changes nothing.
  const Bytes before = received.GetTreeData();
  const uint8_t junk[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_FALSE(received.CopySnap(received.GetSnapSize() - 4, 8, junk));
  EXPECT_FALSE(received.CopySnap(0xFFFFFFFCu, 8, junk));  // an offset whose end wraps round
  EXPECT_FALSE(received.CopySnap(0, 4, nullptr));
  EXPECT_FALSE(received.CopyRefLand(0, 1, junk));  // no reference land yet
  EXPECT_EQ(received.GetTreeData(), before);

  // Resizing keeps the bytes up to the smaller size.
  received.SetSnapSize(10);
  EXPECT_EQ(received.GetTreeData(), Bytes(tree.begin(), tree.begin() + 10));
  received.SetSnapSize(12);
  EXPECT_EQ(received.GetTreeData()[11], 0);
  received.SetRefLandSize(3);
  EXPECT_TRUE(received.CopyRefLand(1, 2, junk));
  EXPECT_EQ(received.GetRefLandData(), (Bytes{0, 1, 2}));
}

// The snapshot files below a save folder of the test's own.
class DataSnapshotFilesTest : public DataSnapshotTest {
 protected:
  void SetUp() override {
    DataSnapshotTest::SetUp();
    ASSERT_TRUE(m_Folder.IsMade());
    SaveManager::SetSaveRoot(m_Folder.Path().c_str());
    ASSERT_EQ(SaveManager::GetInstance()->Load(), ZEL_OK);
  }
  void TearDown() override {
    SaveData::SetMatchHooks({nullptr, nullptr});
    SaveManager::SetSaveRoot(nullptr);
    DataSnapshotTest::TearDown();
  }
  std::string File(const std::string& folder, const char* name) {
    return std::string(SaveManager::GetInstance()->GetSavePath()) + "/" + folder + "/" + name;
  }
  Bytes Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  void Write(const std::string& path, const Bytes& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  static Bytes WithMagic(const Bytes& data) {
    static constexpr uint8_t kMagic[4] = {0x07, 0x40, 0x23, 0x01};
    Bytes out(data.size() + 4);
    std::memcpy(out.data(), kMagic, 4);
    if (!data.empty()) std::memcpy(out.data() + 4, data.data(), data.size());
    return out;
  }
  VunksTest::TempFolder m_Folder{"vunks-snapfiles"};
};

TEST_F(DataSnapshotFilesTest, ASavingSnapshotWritesItsFilesOnCompletionAndTheyReadBackEqual) {
  SaveData::SetMatchHooks({[] { return 7u; }, [] { return 1u; }});
  // A game with player cards: the local hand goes into the card file as well.
  game->SetCardsGameType(kCardsGameType_PlayerCards);
  BaseCard played;
  TestCardsMan cards;
  const int32_t hand[CardsMan::kHandSize] = {5, 9, -1, -1, -1, -1, -1, -1, -1, -1};
  cards.SetHand(0, hand);
  cards.PlayObject(played, 9, 0);

  DataSnapshot snapshot;
  ASSERT_TRUE(snapshot.Take(DataSnapshot::kAsyncGroup, false, true, SaveData::kRestartFolder));
  EXPECT_FALSE(std::filesystem::exists(File(SaveData::kRestartFolder, "snapdata")));  // only once complete
  Tick();
  ASSERT_TRUE(snapshot.IsComplete());
  const std::string folder = SaveData::kRestartFolder;
  EXPECT_EQ(Read(File(folder, "landdata")), WithMagic(snapshot.GetLandData()));
  EXPECT_EQ(Read(File(folder, "snapdata")), WithMagic(snapshot.GetTreeData()));
  const uint32_t seed = game->GetLandRef() ? game->GetLandRef()->GetLandscapeSeed() : 0;
  EXPECT_EQ(Read(File(folder, "seeddata")),
            WithMagic({static_cast<uint8_t>(seed), static_cast<uint8_t>(seed >> 8), static_cast<uint8_t>(seed >> 16),
                       static_cast<uint8_t>(seed >> 24)}));
  EXPECT_EQ(Read(File(folder, "turnnumdata")), WithMagic({7, 0, 0, 0}));
  const Bytes cardFile = Read(File(folder, "carddata"));
  ASSERT_EQ(cardFile.size(), 4u + 40u * 8u);
  EXPECT_EQ(Bytes(cardFile.begin() + 4, cardFile.begin() + 20), (Bytes{5, 0, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0, 1, 0, 0, 0}));

  // Read back into a fresh snapshot: equal data, restored like the one taken.
  DataSnapshot back;
  ASSERT_TRUE(SaveData::ReadAsyncSnapshotFiles(back, SaveData::kRestartFolder));
  EXPECT_EQ(back.GetLandData(), snapshot.GetLandData());
  EXPECT_EQ(back.GetTreeData(), snapshot.GetTreeData());
  const Bytes tree = Tree();
  Move();
  ASSERT_TRUE(back.Restore(DataSnapshot::kAsyncGroup));
  Tick();
  EXPECT_TRUE(back.IsComplete());
  EXPECT_EQ(Tree(), tree);
}

TEST_F(DataSnapshotFilesTest, DamagedFilesAreRefusedWithoutAChangeToTheGame) {
  DataSnapshot good;
  TakeComplete(good, DataSnapshot::kAsyncGroup);
  ASSERT_TRUE(SaveData::SaveAsyncGameFiles(good, SaveData::kRestartFolder));
  const std::string snapFile = File(SaveData::kRestartFolder, "snapdata");
  const Bytes sound = Read(snapFile);
  XRandom random(77);
  Bytes noise(sound.size());
  for (uint8_t& b : noise) b = static_cast<uint8_t>(random.Rand());
  Bytes wrongMagic = sound;
  wrongMagic[3] = 0x02;
  struct Case {
    const char* name;
    Bytes file;
    bool reads;  // the file itself is whole: only the restore can refuse it
  };
  const Case cases[] = {
      {"truncated below the magic word", Bytes(sound.begin(), sound.begin() + 3), false},
      {"empty", Bytes{}, false},
      {"wrong magic", wrongMagic, false},
      {"random", noise, false},
      {"larger than the save buffer", WithMagic(Bytes(SaveData::kBufferSizeHD, 0x11)), false},
      {"truncated tree", Bytes(sound.begin(), sound.end() - 5), true},
      {"tree with bytes to spare", WithMagic(Bytes(good.GetSnapSize() + 9, 0x22)), true},
  };
  Move();
  const Bytes tree = Tree();
  const Bytes mask = Mask();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write(snapFile, c.file);
    DataSnapshot kept;
    kept.GetLandData() = {9};
    kept.GetTreeData() = {8, 8};
    EXPECT_EQ(SaveData::ReadAsyncSnapshotFiles(kept, SaveData::kRestartFolder), c.reads);
    if (!c.reads) {
      EXPECT_EQ(kept.GetLandData(), Bytes{9});
      EXPECT_EQ(kept.GetTreeData(), (Bytes{8, 8}));
    }
    // The resumable game of those files restores nothing, now or at the end of the tick.
    EXPECT_FALSE(SaveData::LoadAsyncGameState(SaveData::kRestartFolder));
    Tick();
    EXPECT_FALSE(SaveData::GetSnapshot().IsComplete());
    EXPECT_EQ(Tree(), tree);
    EXPECT_EQ(Mask(), mask);
  }
}

// The match's folder is the signed-in user's folder of that match id, made when asked for;
// inactive there is none; and no file of a snapshot goes into the bare matches' folder.
TEST_F(DataSnapshotFilesTest, TheMatchFolderIsTheSignedInUsersAndTheBareMatchesFolderTakesNoFile) {
  TurnBasedMatchHelper helper;
  const std::string saves = SaveManager::GetInstance()->GetSavePath();
  EXPECT_STREQ(helper.MakeSnapshotFolder().c_str(), "") << "not yet initialised";
  EXPECT_FALSE(std::filesystem::exists(saves + "/AsyncSnapshots"));
  VunksTest::ScriptedAsyncGames games(helper, 1207);
  const XString folder = helper.MakeSnapshotFolder();
  EXPECT_EQ(std::string(folder.c_str()), "AsyncSnapshots/" + VunksTest::ScriptedAsyncGames::UserFolder() + "/1207");
  EXPECT_TRUE(std::filesystem::is_directory(saves + "/" + folder.c_str()));
  DataSnapshot snapshot;
  TakeComplete(snapshot, DataSnapshot::kAsyncGroup);
  EXPECT_FALSE(SaveData::SaveAsyncGameFiles(snapshot, "AsyncSnapshots"));
  EXPECT_FALSE(std::filesystem::exists(saves + "/AsyncSnapshots/landdata"));
}

}  // namespace
