// The binary save files: "savegame" through the container stream, the refusals of the writer
// and the reader, the files of a resumable game and the card file with its refund.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DataGraphs.h"
#include "SaveTestSupport.h"
#include "Support/EngineTest.h"
#include "Support/StreamedGraph.h"
#include "Support/ScriptedAsyncMatch.h"
#include "VunksVUD/Data/AutoSaveMan.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/LandRefData.h"
#include "VunksVUD/Data/NetStreamImpl.h"
#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/TurnLogic/DataSnapshot.h"

namespace fs = std::filesystem;
using namespace DataTest;

namespace {

constexpr const char* kMatchFolder = "AsyncSnapshots/4f6b2c1e-9a7d-4e3b-8c5f-1d2e3f4a5b6c/31";

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

std::string Words(std::initializer_list<uint32_t> values) {
  std::string out;
  for (uint32_t v : values)
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return out;
}

using VunksTest::Streamed;

class SaveDataTest : public SaveRootTest {
 protected:
  void SetUp() override {
    SaveRootTest::SetUp();
    SaveData::RegisterContainerClasses();
    SaveData::ResetLastResult();
  }
  std::string SaveFile() const { return ReadText(m_Root + "/savegame"); }
};

TEST_F(SaveDataTest, SavedGameLoadsIntoAFreshGraphAndStartsWithTheMagicWord) {
  auto save = MakeSave();
  SaveData::SaveGame(save);
  ASSERT_EQ(SaveData::GetLastResult(), SaveData::kResultSuccess);
  const std::string file = SaveFile();
  ASSERT_GT(file.size(), 5u);
  EXPECT_EQ(file.substr(0, 5), std::string("\x07\x40\x23\x01\x00", 5));  // magic, then SaveGameData's index
  EXPECT_EQ(Bytes(file.substr(4)), Streamed(save));

  auto fresh = Make<SaveGameData>();
  SaveData::LoadGame(fresh);
  EXPECT_EQ(SaveData::GetLastResult(), SaveData::kResultSuccess);
  EXPECT_EQ(Streamed(fresh), Streamed(save));
  EXPECT_EQ(fresh->GetCoins(), 1234u);
  EXPECT_EQ(fresh->m_Team.GetCount(), 2u);

  // The raw forms carry the same payload.
  std::vector<uint8_t> raw(SaveData::GetBufferSize());
  const uint32_t n = SaveData::ReadRawSave(raw.data(), static_cast<uint32_t>(raw.size()));
  EXPECT_EQ(std::vector<uint8_t>(raw.begin(), raw.begin() + n), Bytes(file.substr(4)));
  SaveData::WriteRawSave(raw.data(), 3);
  EXPECT_EQ(SaveFile(), file.substr(0, 7));
}

TEST_F(SaveDataTest, TheSetUpObjectsOwnSaveGraphSavesAndLoads) {
  VunksTest::InFreshProcess([&] {
    CommonGameData data;
    data.Initialize();
    data.BuildProgressSummary(false);
    ASSERT_EQ(SaveData::GetLastResult(), SaveData::kResultSuccess);
    const std::vector<uint8_t> saved = Streamed(data.ReadSaveGameData());
    data.ReadSaveGameData()->SetCoins(data.ReadSaveGameData()->GetCoins() + 5);
    data.LoadSavedGame(false);
    EXPECT_EQ(SaveData::GetLastResult(), SaveData::kResultSuccess);
    EXPECT_EQ(Streamed(data.ReadSaveGameData()), saved);
  });
}

TEST_F(SaveDataTest, AMissingCutOrDamagedSaveLeavesTheGraphAsItWas) {
  auto save = MakeSave();
  auto target = MakeSave();
  target->SetCoins(42);
  const std::vector<uint8_t> before = Streamed(target);

  SaveData::LoadGame(target);  // no file
  EXPECT_EQ(SaveData::GetLastResult(), SaveData::kResultFailure);
  EXPECT_EQ(Streamed(target), before);

  SaveData::SaveGame(save);
  const std::string file = SaveFile();
  const auto loadFrom = [&](const std::string& bytes) {
    WriteText(m_Root + "/savegame", bytes);
    SaveData::LoadGame(target);
    return SaveData::GetLastResult();
  };
  for (size_t n = 0; n < file.size(); n += (n < 80 ? 1 : 61)) {
    ASSERT_EQ(loadFrom(file.substr(0, n)), SaveData::kResultFailure) << n;
    ASSERT_EQ(Streamed(target), before) << n;
  }
  // Another magic word, and a stream of another class.
  std::string other = file;
  other[0] = 0x08;
  EXPECT_EQ(loadFrom(other), SaveData::kResultFailure);
  other = file;
  other[4] = 0x01;
  EXPECT_EQ(loadFrom(other), SaveData::kResultFailure);
  EXPECT_EQ(Streamed(target), before);
  // Any byte flipped: refused with the graph as it was, or read whole (a value changed).
  for (size_t i = 4; i < file.size(); ++i) {
    std::string flipped = file;
    flipped[i] = static_cast<char>(flipped[i] ^ 0xA5);
    if (loadFrom(flipped) == SaveData::kResultFailure) {
      ASSERT_EQ(Streamed(target), before) << i;
    } else {
      target = MakeSave();
      target->SetCoins(42);
    }
  }
}

TEST_F(SaveDataTest, WriterRefusesOversizedPayloadsAndKeepsTheOldFileOnAFailedWrite) {
  const uint32_t size = SaveData::GetBufferSize();
  ASSERT_EQ(size, 2048000u);
  std::vector<uint8_t> payload(size, 0x5A);
  ASSERT_TRUE(SaveData::WriteFile(payload.data(), 16, "savegame"));
  const std::string old = SaveFile();

  LogCapture log;
  EXPECT_FALSE(SaveData::WriteFile(payload.data(), size - 3, "savegame"));
  EXPECT_EQ(SaveData::GetLastResult(), SaveData::kResultFailure);
  EXPECT_EQ(SaveFile(), old);
  EXPECT_NE(log.Text().find("larger than the save buffer"), std::string::npos);
  // The largest payload fits.
  EXPECT_TRUE(SaveData::WriteFile(payload.data(), size - 4, "snapshot"));
  EXPECT_EQ(fs::file_size(m_Root + "/snapshot"), size);

  SaveFileSystem::SetWriteFaultAfter(100);
  SaveData::SaveGame(MakeSave());
  EXPECT_EQ(SaveData::GetLastResult(), SaveData::kResultFailure);
  EXPECT_EQ(SaveFile(), old);
  SaveFileSystem::SetWriteFaultAfter(-1);

  // A graph the stream cannot carry (a missing reference) writes nothing.
  auto broken = MakeSave();
  broken->SetCurrentTrophyData(nullptr);
  SaveData::SaveGame(broken);
  EXPECT_EQ(SaveData::GetLastResult(), SaveData::kResultFailure);
  EXPECT_EQ(SaveFile(), old);
}

TEST_F(SaveDataTest, ReaderRefusesTinyAndOversizedFilesAndClearsTheMagicWord) {
  uint8_t buffer[64];
  const std::string magic = Words({SaveData::kSaveMagic});
  WriteText(m_Root + "/probe", magic + "payload");
  ASSERT_EQ(SaveData::ReadFile(buffer, sizeof buffer, "probe"), 11u);
  EXPECT_EQ(SaveData::GetLastFileSize(), 11u);
  for (size_t n = 0; n < 4; ++n) {
    WriteText(m_Root + "/probe", magic.substr(0, n));
    EXPECT_EQ(SaveData::ReadFile(buffer, sizeof buffer, "probe"), 0u) << n;
    EXPECT_EQ(buffer[0], 0) << n;  // no earlier file's magic word is left to pass
    EXPECT_EQ(SaveData::GetLastFileSize(), n);
  }
  WriteText(m_Root + "/probe", magic + std::string(61, 'x'));
  EXPECT_EQ(SaveData::ReadFile(buffer, sizeof buffer, "probe"), 0u);
  EXPECT_EQ(SaveData::GetLastFileSize(), 65u);
  EXPECT_EQ(SaveData::ReadFile(buffer, sizeof buffer, "missing"), 0u);
  EXPECT_EQ(SaveData::GetLastFileSize(), 0u);
}

TEST_F(SaveDataTest, SeedAndTurnNumberFiles) {
  struct Case {
    const char* name;
    const char* file;   // null: no file
    std::string bytes;
    uint32_t seed;
    int32_t turn;
  };
  const Case cases[] = {
      {"missing", nullptr, "", 77, -1},
      {"good", "", Words({SaveData::kSaveMagic, 4242}), 4242, 4242},
      {"another magic", "", Words({0x1234008, 4242}), 0, -1},
      {"magic only", "", Words({SaveData::kSaveMagic}), 0, -1},
      {"too short", "", Words({SaveData::kSaveMagic}).substr(0, 3), 0, -1},
      {"match folder", kMatchFolder, Words({SaveData::kSaveMagic, 9}), 9, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const char* folder = c.file ? c.file : "";
    SaveData::SetSeedFallback(77);
    if (c.file) {
      fs::create_directories(m_Root + "/" + folder);
      WriteText(m_Root + "/" + folder + "/seeddata", c.bytes);
      WriteText(m_Root + "/" + folder + "/turnnumdata", c.bytes);
    }
    EXPECT_EQ(SaveData::ReadSeedFile(folder), c.seed);
    EXPECT_EQ(SaveData::ReadTurnNumberFile(folder), c.turn);
    SaveData::DeleteSeedFile(folder);
    SaveData::DeleteFile("turnnumdata", folder);
    EXPECT_EQ(SaveData::ReadSeedFile(folder), 77u);
  }
}

TEST_F(SaveDataTest, OnlyMatchFoldersOfTheirOwnFormAreUsed) {
  LogCapture log;
  const uint8_t data[4] = {1, 2, 3, 4};
  for (const char* folder : {"AsyncSnapshots/../..", "AsyncSnapshots/someone/1", "AsyncSnapshots/x/../../../y",
                             "AsyncSnapshots/4f6b2c1e-9a7d-4e3b-8c5f-1d2e3f4a5b6c/-1", "/tmp/x"}) {
    EXPECT_FALSE(SaveData::WriteFile(data, 4, "landdata", folder)) << folder;
    EXPECT_EQ(SaveData::GetLastResult(), SaveData::kResultFailure);
  }
  EXPECT_FALSE(fs::exists(m_Root + "/AsyncSnapshots"));
  EXPECT_TRUE(SaveData::WriteFile(data, 4, "landdata", kMatchFolder));
  EXPECT_TRUE(SaveData::WriteFile(data, 4, "landdata", SaveData::kRestartFolder));
  EXPECT_TRUE(fs::exists(m_Root + "/" + kMatchFolder + "/landdata"));
}

// ---- The resumable game -------------------------------------------------------------------------

// A match of two teams in its fourteenth turn, as the saves see it through their hooks.
struct MatchState {
  MatchState() {
    data.Initialize();
    data.GetGameData()->GetLandRef()->SetLandscapeSeed(606);
    SaveData::SetMatchHooks({[] { return 14u; }, [] { return 2u; }});
  }
  ~MatchState() { SaveData::SetMatchHooks({nullptr, nullptr}); }
  CommonGameData data;
};

// The hand-over's save goes to a thread of its own: it writes exactly the files the plain save
// writes, every read after it waits for them, and a failed write is logged without stopping
// the game; as with the plain save, the files after it are not written.
TEST_F(SaveDataTest, TheBackgroundSaveWritesTheSameFilesAndReadsWaitForIt) {
  VunksTest::InFreshProcess([&] {
  MatchState match;
  DataSnapshot& snapshot = SaveData::GetSnapshot();
  snapshot.GetLandData() = std::vector<uint8_t>(5000, 0xA5);
  snapshot.GetTreeData() = std::vector<uint8_t>(200000, 0x3C);
  snapshot.SetComplete(false);
  EXPECT_FALSE(SaveData::SaveAsyncGameInBackground(kMatchFolder));  // not complete yet
  SaveData::WaitForBackgroundSaves();
  EXPECT_FALSE(fs::exists(m_Root + "/" + kMatchFolder));
  snapshot.SetComplete(true);
  ASSERT_TRUE(SaveData::SaveAsyncGameFiles(snapshot, SaveData::kRestartFolder));
  ASSERT_TRUE(SaveData::SaveAsyncGameInBackground(kMatchFolder));
  EXPECT_EQ(SaveData::ReadSeedFile(kMatchFolder), 606u);  // waits for the writer
  EXPECT_EQ(SaveData::ReadTurnNumberFile(kMatchFolder), 14);
  for (const char* name : {"landdata", "snapdata", "seeddata", "turnnumdata"})
    EXPECT_EQ(ReadText(m_Root + "/" + kMatchFolder + "/" + name),
              ReadText(m_Root + "/" + SaveData::kRestartFolder + "/" + name))
        << name;

  LogCapture log;
  SaveFileSystem::SetWriteFaultAfter(6000);  // the land (5004 bytes) goes through, the tree does not
  ASSERT_TRUE(SaveData::SaveAsyncGameInBackground("Failing"));
  SaveData::WaitForBackgroundSaves();
  SaveFileSystem::SetWriteFaultAfter(-1);
  EXPECT_NE(log.Text().find("Write failed! snapdata"), std::string::npos) << log.Text();
  EXPECT_TRUE(fs::exists(m_Root + "/Failing/landdata"));
  EXPECT_FALSE(fs::exists(m_Root + "/Failing/snapdata"));
  EXPECT_FALSE(fs::exists(m_Root + "/Failing/seeddata"));
  });
}

// The writer keeps the buffers of the files it has written for the next saves' files: each file
// holds exactly the bytes of its own save, whether its snapshot is larger or smaller than the one
// before it, as the files written at once hold them.
TEST_F(SaveDataTest, EachBackgroundSaveWritesItsOwnBytesWhateverTheSavesBefore) {
  VunksTest::InFreshProcess([&] {
  MatchState match;
  static uint32_t turn = 0;
  SaveData::SetMatchHooks({[] { return turn; }, [] { return 2u; }});
  DataSnapshot& snapshot = SaveData::GetSnapshot();
  snapshot.SetComplete(true);
  struct Case {
    size_t land, tree;
    uint8_t fill;
  };
  for (const Case& c : {Case{5000, 200000, 0x3C}, Case{300, 900, 0x11}, Case{0, 28, 0x22}, Case{6000, 250000, 0x5A},
                        Case{5000, 200000, 0x3D}}) {
    ++turn;
    snapshot.GetLandData() = std::vector<uint8_t>(c.land, static_cast<uint8_t>(c.fill ^ 0xFF));
    snapshot.GetTreeData() = std::vector<uint8_t>(c.tree, c.fill);
    ASSERT_TRUE(SaveData::SaveAsyncGameInBackground(kMatchFolder));
    ASSERT_TRUE(SaveData::SaveAsyncGameFiles(snapshot, SaveData::kRestartFolder));  // waits for the writer
    for (const char* name : {"landdata", "snapdata", "seeddata", "turnnumdata"})
      EXPECT_EQ(ReadText(m_Root + "/" + kMatchFolder + "/" + name),
                ReadText(m_Root + "/" + SaveData::kRestartFolder + "/" + name))
          << name << " of turn " << turn;
    EXPECT_EQ(fs::file_size(m_Root + "/" + kMatchFolder + "/snapdata"), SaveData::kMagicBytes + c.tree);
  }
  });
}

// Saves given in the background and never waited for are complete and in place once the program
// has ended: the writer's thread is kept between saves, and the program's end waits for it.
TEST_F(SaveDataTest, BackgroundSavesAreInPlaceWhenTheProgramEnds) {
  VunksTest::InFreshProcess([&] {
  fflush(nullptr);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    MatchState match;
    DataSnapshot& snapshot = SaveData::GetSnapshot();
    snapshot.GetLandData() = std::vector<uint8_t>(5000, 0xA5);
    snapshot.GetTreeData() = std::vector<uint8_t>(200000, 0x3C);
    snapshot.SetComplete(true);
    bool given = SaveData::SaveAsyncGameInBackground("First");
    SaveData::WaitForBackgroundSaves();
    given = SaveData::SaveAsyncGameInBackground("Second") && given;
    snapshot.GetTreeData() = std::vector<uint8_t>(100000, 0x3D);
    given = SaveData::SaveAsyncGameInBackground("Third") && given;
    fflush(nullptr);
    std::exit(given ? 0 : 3);  // the program's end, its statics' destructors run
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  for (const char* folder : {"First", "Second", "Third"}) {
    EXPECT_EQ(fs::file_size(m_Root + "/" + folder + "/landdata"), SaveData::kMagicBytes + 5000) << folder;
    EXPECT_TRUE(fs::exists(m_Root + "/" + folder + "/turnnumdata")) << folder;
  }
  const std::string tree = ReadText(m_Root + "/Third/snapdata");
  ASSERT_EQ(tree.size(), SaveData::kMagicBytes + 100000);
  EXPECT_EQ(tree.substr(SaveData::kMagicBytes), std::string(100000, '\x3D'));
  EXPECT_EQ(fs::file_size(m_Root + "/Second/snapdata"), SaveData::kMagicBytes + 200000);
  });
}

// The hand-over never waits for the files of the turns before: they are queued, and files
// given again before the writer began them are written once, as they were given last; the
// files of another folder are kept in their place in the queue.
TEST_F(SaveDataTest, BackgroundSavesQueueAndTheLatestOfTheSameFilesIsWrittenOnce) {
  VunksTest::InFreshProcess([&] {
  MatchState match;
  static uint32_t turn = 0;
  SaveData::SetMatchHooks({[] { return turn; }, [] { return 2u; }});
  DataSnapshot& snapshot = SaveData::GetSnapshot();
  snapshot.GetLandData() = std::vector<uint8_t>(5000, 0xA5);
  snapshot.GetTreeData() = std::vector<uint8_t>(20000, 0x3C);
  snapshot.SetComplete(true);
  LogCapture log;
  SaveData::HoldBackgroundSaves(true);
  for (turn = 1; turn <= 3; ++turn) ASSERT_TRUE(SaveData::SaveAsyncGameInBackground(kMatchFolder));
  turn = 9;
  ASSERT_TRUE(SaveData::SaveAsyncGameInBackground("Other"));
  turn = 4;
  ASSERT_TRUE(SaveData::SaveAsyncGameInBackground(kMatchFolder));
  EXPECT_FALSE(fs::exists(m_Root + "/" + kMatchFolder + "/turnnumdata"));  // nothing begun while held
  // Room for three batches of files (25 kB each, with or without the card file): a fourth
  // would fail.
  SaveFileSystem::SetWriteFaultAfter(3 * 25400);
  SaveData::HoldBackgroundSaves(false);
  SaveData::WaitForBackgroundSaves();
  SaveFileSystem::SetWriteFaultAfter(-1);
  EXPECT_EQ(log.Text().find("Write failed!"), std::string::npos) << log.Text();
  EXPECT_EQ(SaveData::ReadTurnNumberFile(kMatchFolder), 4);
  EXPECT_EQ(SaveData::ReadTurnNumberFile("Other"), 9);
  });
}

// A file deleted in the background keeps its place among the writes: a delete given after a
// write of the file leaves no file, one given before it leaves the file written; nothing is
// deleted while the writer is held, and a delete that fails is logged on the next call.
TEST_F(SaveDataTest, BackgroundDeletesKeepTheirOrderAmongTheWrites) {
  VunksTest::InFreshProcess([&] {
  MatchState match;
  DataSnapshot& snapshot = SaveData::GetSnapshot();
  snapshot.GetLandData() = std::vector<uint8_t>(500, 0xA5);
  snapshot.GetTreeData() = std::vector<uint8_t>(2000, 0x3C);
  snapshot.SetComplete(true);
  const std::string seed = m_Root + "/" + kMatchFolder + "/seeddata";
  const std::string other = m_Root + "/Other/seeddata";
  ASSERT_TRUE(SaveData::SaveAsyncGameInBackground("Other"));
  SaveData::WaitForBackgroundSaves();
  ASSERT_TRUE(fs::exists(other));

  SaveData::HoldBackgroundSaves(true);
  ASSERT_TRUE(SaveData::SaveAsyncGameInBackground(kMatchFolder));
  SaveData::DeleteFileInBackground("seeddata", kMatchFolder);  // after the write: no seed file
  SaveData::DeleteFileInBackground("seeddata", "Other");
  EXPECT_TRUE(fs::exists(other));  // held: nothing done yet
  SaveData::HoldBackgroundSaves(false);
  SaveData::WaitForBackgroundSaves();
  EXPECT_FALSE(fs::exists(seed));
  EXPECT_FALSE(fs::exists(other));
  EXPECT_EQ(SaveData::ReadTurnNumberFile(kMatchFolder), 14);  // the rest of the batch is written

  SaveData::HoldBackgroundSaves(true);
  SaveData::DeleteFileInBackground("seeddata", kMatchFolder);  // before the write: the written one stays
  ASSERT_TRUE(SaveData::SaveAsyncGameInBackground(kMatchFolder));
  SaveData::HoldBackgroundSaves(false);
  EXPECT_EQ(SaveData::ReadSeedFile(kMatchFolder), 606u);  // the read waits for the writer

  // The hand-over's snapshot deletes the seed file of the game folder in the background too.
  ASSERT_TRUE(SaveData::SaveAsyncGameInBackground(nullptr));
  SaveData::TakeAsyncSnapshot(nullptr, true);
  SaveData::WaitForBackgroundSaves();
  EXPECT_FALSE(fs::exists(m_Root + "/seeddata"));
  EXPECT_TRUE(fs::exists(m_Root + "/turnnumdata"));

  LogCapture log;
  fs::create_directories(m_Root + "/Folder/seeddata/inside");  // a folder cannot be unlinked
  SaveData::DeleteFileInBackground("seeddata", "Folder");
  SaveData::WaitForBackgroundSaves();
  EXPECT_NE(log.Text().find("SaveData: cannot delete seeddata"), std::string::npos) << log.Text();
  });
}

TEST_F(SaveDataTest, SnapshotFilesReadBackAsWritten) {
  // The set-up object makes the global settings store: a process of its own.
  VunksTest::InFreshProcess([&] {
  MatchState match;
  DataSnapshot snapshot;
  snapshot.GetLandData() = {0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3};
  snapshot.GetTreeData() = std::vector<uint8_t>(300, 0x3C);
  EXPECT_FALSE(SaveData::SaveAsyncGameFiles(snapshot, kMatchFolder));  // not complete yet
  EXPECT_FALSE(fs::exists(m_Root + "/" + kMatchFolder));
  snapshot.SetComplete(true);
  ASSERT_TRUE(SaveData::SaveAsyncGameFiles(snapshot, kMatchFolder));
  EXPECT_EQ(SaveData::ReadSeedFile(kMatchFolder), 606u);
  EXPECT_EQ(SaveData::ReadTurnNumberFile(kMatchFolder), 14);

  DataSnapshot back;
  ASSERT_TRUE(SaveData::ReadAsyncSnapshotFiles(back, kMatchFolder));
  EXPECT_EQ(back.GetLandData(), snapshot.GetLandData());
  EXPECT_EQ(back.GetTreeData(), snapshot.GetTreeData());
  EXPECT_TRUE(back.IsFromOutside());  // files carry no CRCs: they never pass as checked
  EXPECT_FALSE(back.VerifyCrcs());

  // A missing or bad file leaves the snapshot as it was.
  WriteText(m_Root + "/" + kMatchFolder + "/snapdata", "\x07\x40");
  DataSnapshot kept;
  kept.GetLandData() = {9};
  EXPECT_FALSE(SaveData::ReadAsyncSnapshotFiles(kept, kMatchFolder));
  EXPECT_EQ(kept.GetLandData(), std::vector<uint8_t>{9});
  EXPECT_FALSE(SaveData::ReadAsyncSnapshotFiles(kept, "RestartSnapData"));
  EXPECT_EQ(kept.GetLandData(), std::vector<uint8_t>{9});
  });
}

TEST_F(SaveDataTest, AResumableGameWithMissingOrBadFilesRestoresNothing) {
  // The set-up object makes the global settings store: a process of its own.
  VunksTest::InFreshProcess([&] {
  MatchState match;
  DataSnapshot& module = SaveData::GetSnapshot();
  module.GetLandData() = {5, 5};
  module.GetTreeData() = {6, 6, 6};
  for (const std::string& snap : {std::string(), std::string("\x07\x40\x23"), Words({0x1234008, 1})}) {
    fs::remove_all(m_Root + "/" + kMatchFolder);
    fs::create_directories(m_Root + "/" + kMatchFolder);
    WriteText(m_Root + "/" + kMatchFolder + "/landdata", Words({SaveData::kSaveMagic, 1}));
    if (!snap.empty()) WriteText(m_Root + "/" + kMatchFolder + "/snapdata", snap);
    WriteText(m_Root + "/" + kMatchFolder + "/seeddata", Words({SaveData::kSaveMagic, 1}));
    EXPECT_FALSE(SaveData::LoadAsyncGameState(kMatchFolder));
    EXPECT_EQ(module.GetLandData(), (std::vector<uint8_t>{5, 5}));
    EXPECT_EQ(module.GetTreeData(), (std::vector<uint8_t>{6, 6, 6}));
    EXPECT_EQ(match.data.GetGameData()->GetLandRef()->GetLandscapeSeed(), 606u);
  }
  });
}

// ---- Cards --------------------------------------------------------------------------------------

// The hands and played flags of a match's cards, as the card file reads them through its hooks.
struct CardStore {
  CardStore() {
    s_Store = this;
    SaveData::SetCardHooks({&Hand, &Played});
  }
  ~CardStore() { SaveData::SetCardHooks({nullptr, nullptr}); }
  static const int32_t* Hand(uint32_t team) { return s_Store->has[team] ? s_Store->hands[team] : nullptr; }
  static bool Played(uint32_t card, uint32_t team) { return s_Store->played[team][card]; }
  void SetHand(uint32_t team, const int32_t (&hand)[SaveData::kCardHandSize]) {
    std::memcpy(hands[team], hand, sizeof(hand));
    has[team] = true;
  }
  void SetCardPlayed(uint32_t card, uint32_t team, bool on) { played[team][card] = on; }
  static inline CardStore* s_Store = nullptr;
  int32_t hands[4][SaveData::kCardHandSize] = {};
  bool has[4] = {};
  bool played[4][47] = {};
};

struct CardMatch : MatchState {
  CardMatch() {
    data.GetGameData()->SetCardsGameType(kCardsGameType_PlayerCards);
    const int32_t hand[SaveData::kCardHandSize] = {3, 7, 11, 12, 20, 21, 30, 40, 45, 46};
    cards.SetHand(0, hand);
    for (uint32_t played : {7u, 21u, 46u}) cards.SetCardPlayed(played, 0, true);
    cards.SetCardPlayed(3, 1, true);  // another team's play is not team 0's
  }
  uint16_t Deck(uint32_t card) const { return data.ReadSaveGameData()->m_PlayersDeck[card]; }
  CardStore cards;
};

std::vector<std::pair<int32_t, uint32_t>> CardRecords(const std::string& file) {
  std::vector<std::pair<int32_t, uint32_t>> out;
  for (size_t at = 4; at + 8 <= file.size(); at += 8) {
    int32_t card = 0;
    uint32_t played = 0;
    std::memcpy(&card, file.data() + at, 4);
    std::memcpy(&played, file.data() + at + 4, 4);
    out.emplace_back(card, played);
  }
  return out;
}

TEST_F(SaveDataTest, CardFileHoldsTheHandAndTheRefundReturnsTheUnplayedCards) {
  // The set-up object makes the global settings store: a process of its own.
  VunksTest::InFreshProcess([&] {
  CardMatch match;
  SaveData::SaveCardFile(kMatchFolder);
  const std::string file = ReadText(m_Root + "/" + kMatchFolder + "/carddata");
  ASSERT_EQ(file.size(), 324u);
  EXPECT_EQ(file.substr(0, 4), Words({SaveData::kSaveMagic}));
  const auto records = CardRecords(file);
  const std::vector<std::pair<int32_t, uint32_t>> hand = {{3, 0},  {7, 1},  {11, 0}, {12, 0}, {20, 0},
                                                          {21, 1}, {30, 0}, {40, 0}, {45, 0}, {46, 1}};
  EXPECT_EQ((std::vector<std::pair<int32_t, uint32_t>>(records.begin(), records.begin() + 10)), hand);
  for (size_t r = 10; r < records.size(); ++r) EXPECT_EQ(records[r], (std::pair<int32_t, uint32_t>(-1, 0))) << r;

  std::vector<uint16_t> before;
  for (uint32_t c = 0; c < 47; ++c) before.push_back(match.Deck(c));
  const uint32_t autoSaves = AutoSaveMan::GetRequestCount();
  SaveData::RefundUnplayedCards(kMatchFolder);
  for (uint32_t c = 0; c < 47; ++c) {
    const bool unplayed = c == 3 || c == 11 || c == 12 || c == 20 || c == 30 || c == 40 || c == 45;
    EXPECT_EQ(match.Deck(c), before[c] + (unplayed ? 1 : 0)) << c;
  }
  EXPECT_FALSE(fs::exists(m_Root + "/" + kMatchFolder + "/carddata"));
  EXPECT_EQ(AutoSaveMan::GetRequestCount(), autoSaves + 1);

  // Again: no file, no change, no auto-save.
  SaveData::RefundUnplayedCards(kMatchFolder);
  EXPECT_EQ(match.Deck(3), before[3] + 1);
  EXPECT_EQ(AutoSaveMan::GetRequestCount(), autoSaves + 1);

  // Discarding the game refunds through the seed file's deletion.
  SaveData::SaveCardFile(nullptr);
  WriteText(m_Root + "/seeddata", Words({SaveData::kSaveMagic, 1}));
  SaveData::DeleteSeedFile(nullptr, true);
  EXPECT_FALSE(fs::exists(m_Root + "/seeddata"));
  EXPECT_FALSE(fs::exists(m_Root + "/carddata"));
  EXPECT_EQ(match.Deck(3), before[3] + 2);
  EXPECT_EQ(AutoSaveMan::GetRequestCount(), autoSaves + 2);

  // A card file with another magic word refunds nothing but still goes.
  WriteText(m_Root + "/carddata", Words({0x1234008, 3, 0}));
  SaveData::RefundUnplayedCards(nullptr);
  EXPECT_EQ(match.Deck(3), before[3] + 2);
  EXPECT_FALSE(fs::exists(m_Root + "/carddata"));
  });
}

TEST_F(SaveDataTest, CardFileIsWrittenOnlyWithCardsAndOnlyForTheLocalTeams) {
  // The set-up object makes the global settings store: a process of its own.
  VunksTest::InFreshProcess([&] {
  {
    CardMatch match;
    const int32_t empty[SaveData::kCardHandSize] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    match.cards.SetHand(0, empty);
    WriteText(m_Root + "/carddata", "older");
    SaveData::SaveCardFile(nullptr);
    EXPECT_EQ(ReadText(m_Root + "/carddata"), "older");
    // Cards but no player cards in this match.
    const int32_t hand[SaveData::kCardHandSize] = {1, -1, -1, -1, -1, -1, -1, -1, -1, 2};
    match.cards.SetHand(0, hand);
    match.data.GetGameData()->SetCardsGameType(kCardsGameType_Random);
    SaveData::SaveCardFile(nullptr);
    EXPECT_EQ(ReadText(m_Root + "/carddata"), "older");
  }
  CardMatch match;
  const int32_t other[SaveData::kCardHandSize] = {5, 6, -1, -1, -1, -1, -1, -1, -1, -1};
  match.cards.SetHand(1, other);
  VunksTest::ScriptedAsyncMatch helper;
  helper.SetMatchRunning(true);
  helper.SetLocalTeams(1u << 1);
  SaveData::SaveCardFile(kMatchFolder);
  const auto records = CardRecords(ReadText(m_Root + "/" + kMatchFolder + "/carddata"));
  ASSERT_EQ(records.size(), 40u);
  EXPECT_EQ(records[0], (std::pair<int32_t, uint32_t>{5, 0}));
  EXPECT_EQ(records[1], (std::pair<int32_t, uint32_t>{6, 0}));
  EXPECT_EQ(records[2], (std::pair<int32_t, uint32_t>{-1, 0}));
  });
}

}  // namespace
