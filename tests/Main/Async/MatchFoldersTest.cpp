// The match folders under a save folder of the test's own: made for the owner only, found,
// pruned against the listed games, and removed whole or not at all at the first failure.
#include "VunksVUD/Async/MatchFolders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Support/EngineTest.h"
#include "Support/LogCapture.h"
#include "Support/ScriptedAsyncGames.h"
#include "Support/TempFolder.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Data/SaveFileSystem.h"
#include "VunksVUD/Data/SaveManager.h"

namespace {

// A well-formed id has 36 characters in the 8-4-4-4-12 pattern; the malformed ids tried further
// down are measured against it.
constexpr const char* kUser = "11112222-3333-4444-5555-666677778888";

// Each test gets a temporary save root of its own. MatchFolders hands out paths relative to the
// save folder, while Path() and UserPath() build the full ones that the file system checks and the
// fault settings need.
class MatchFoldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_Root.IsMade());
    SaveManager::SetSaveRoot(m_Root.Path().c_str());
    m_Save = SaveManager::GetInstance()->GetSavePath();
  }
  // Faults and the save root are process-wide, so a fault or a root left set here would reach into
  // the next test.
  void TearDown() override {
    SaveFileSystem::ClearFaults();
    SaveManager::SetSaveRoot(nullptr);
  }
  std::string Path(const std::string& relative) const { return m_Save + "/" + relative; }
  // Without an entry the user's own folder is named with no slash at its end; with "5" it becomes
  // ".../AsyncSnapshots/<user>/5".
  std::string UserPath(const std::string& entry = "") const {
    return Path(std::string("AsyncSnapshots/") + kUser + (entry.empty() ? "" : "/" + entry));
  }
  // A failed ASSERT here leaves only this helper; the calling test runs on, already marked as
  // failed.
  void MakeFile(const std::string& path) const {
    ASSERT_EQ(SaveFileSystem::WriteFileAtomic(path, "x", 1), ZEL_OK) << path;
  }
  // The user's match folder's entries, sorted.
  std::vector<std::string> Names() const {
    // Sorting makes the expectations independent of the listing order. The order is by character,
    // not by number: ".hidden", "123", "5", "64", "abc".
    std::vector<SaveFileSystem::Entry> left;
    EXPECT_EQ(SaveFileSystem::ListFolder(UserPath(), left), ZEL_OK);
    std::vector<std::string> names;
    for (const auto& e : left) names.push_back(e.name);
    std::sort(names.begin(), names.end());
    return names;
  }
  // The mask drops the file type bits. A path that cannot be looked up gives 0, so a folder that
  // is missing fails the comparison with 0700 instead of slipping through.
  static uint32_t Mode(const std::string& path) {
    struct stat st = {};
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
  }

  VunksTest::TempFolder m_Root{"vunks-match-folders"};
  std::string m_Save;
};

TEST_F(MatchFoldersTest, AMatchFolderIsMadeLevelByLevelForTheOwnerOnly) {
  EXPECT_STREQ(MatchFolders::MakeSnapshotFolder(kUser, 5).c_str(),
               "AsyncSnapshots/11112222-3333-4444-5555-666677778888/5");
  EXPECT_EQ(Mode(Path("AsyncSnapshots")), 0700u);
  EXPECT_EQ(Mode(UserPath()), 0700u);
  EXPECT_EQ(Mode(UserPath("5")), 0700u);
  EXPECT_TRUE(MatchFolders::HasSnapshotFolder(kUser, 5));
  EXPECT_FALSE(MatchFolders::HasSnapshotFolder(kUser, 6));
  // The fault stays set to the end of the test, but it names only the user's folder 5, so the
  // checks on AsyncSnapshots/9 do not meet it.
  SaveFileSystem::SetFault(SaveFileSystem::kListFault, UserPath("5"));
  EXPECT_FALSE(MatchFolders::HasSnapshotFolder(kUser, 5));  // there, but it cannot be read

  // Without the online service the user level is left out.
  EXPECT_STREQ(MatchFolders::MakeSnapshotFolder(nullptr, 9).c_str(), "AsyncSnapshots/9");
  EXPECT_TRUE(SaveFileSystem::FolderExists(Path("AsyncSnapshots/9")));
  EXPECT_TRUE(MatchFolders::HasSnapshotFolder(nullptr, 9));
}

TEST_F(MatchFoldersTest, AUserFolderThatIsNoUserIdMakesAndDeletesNothing) {
  // This folder lies directly under AsyncSnapshots. Were an empty user id accepted, that top
  // folder would pass for the user's own and 7 would look like one of its unlisted matches.
  const std::string outsider = Path("AsyncSnapshots/7");
  ASSERT_EQ(SaveFileSystem::CreateFolders(outsider), ZEL_OK);
  // The list is empty but not null, so no match id is listed. A prune that deletes nothing against
  // it can only have been stopped by the user id.
  const CurrentGamesList* none = VunksTest::ScriptCurrentGames({});
  // The ids are in turn empty, one that climbs out of the folder, one character too short, of the
  // right 36 characters but ending in a slash, and short with a space in it.
  for (const std::string& user : {std::string(""), std::string("../x"), std::string(35, 'a'),
                                  std::string("11112222-3333-4444-5555-66667777888/"), std::string("a b")}) {
    SCOPED_TRACE(user);
    // A fresh capture in each pass makes the log line found below belong to this id and not to an
    // earlier one.
    const VunksTest::LogCapture log;
    // A refusal still returns a path, the bare top folder, so a caller cannot tell a failure by an
    // empty string.
    EXPECT_STREQ(MatchFolders::MakeSnapshotFolder(user.c_str(), 5).c_str(), "AsyncSnapshots");
    EXPECT_FALSE(MatchFolders::HasSnapshotFolder(user.c_str(), 5));
    EXPECT_EQ(MatchFolders::PruneSnapshotFolders(user.c_str(), none), 0u);
    EXPECT_NE(log.Text().find("no user id"), std::string::npos);
  }
  // "AsyncSnapshots/" itself is never pruned as a user's folder.
  EXPECT_TRUE(SaveFileSystem::FolderExists(outsider));
  EXPECT_FALSE(SaveFileSystem::FolderExists(Path("AsyncSnapshots/5")));
  // With the whole tree gone, the last check can show that a match id of -1 does not even create
  // the top folder.
  SaveFileSystem::RemoveTree(Path("AsyncSnapshots"));
  EXPECT_STREQ(MatchFolders::MakeSnapshotFolder(kUser, -1).c_str(), "AsyncSnapshots");
  EXPECT_FALSE(SaveFileSystem::FolderExists(Path("AsyncSnapshots")));
}

VunksTest::ScriptedGame Game(int32_t id) {
  VunksTest::ScriptedGame game;
  game.id = id;
  return game;
}

// A card file of unplayed cards, one record per card.
std::string CardFile(std::initializer_list<uint32_t> cards) {
  // The file is a 4-byte magic followed by the card records, each with its card number in the
  // first four bytes. CardFile({3}) has the magic at byte 0, card 3 at byte 4 and the first empty
  // record at byte 12; the second half of each record stays zero.
  std::string file(4 + SaveData::kCardRecords * SaveData::kCardRecordBytes, '\0');
  const uint32_t magic = SaveData::kSaveMagic;
  std::memcpy(file.data(), &magic, 4);
  uint32_t r = 0;
  for (uint32_t card : cards) std::memcpy(file.data() + 4 + 8 * r++, &card, 4);
  for (; r < SaveData::kCardRecords; ++r) {
    // Unused records need an explicit -1, because the zero fill would otherwise read as card
    // number 0.
    const int32_t empty = -1;
    std::memcpy(file.data() + 4 + 8 * r, &empty, 4);
  }
  return file;
}

TEST_F(MatchFoldersTest, PruningDeletesTheFoldersOfGamesNotListedAndRefundsTheirCards) {
  // The game data is initialized in a child process, so neither it nor the refunded cards are left
  // to the other tests.
  VunksTest::InFreshProcess([&] {
    CommonGameData data;
    data.Initialize();
    // The deck is read anew at each call, so the same lambda gives the counts before and after a
    // prune.
    const auto deck = [&](uint32_t card) { return data.ReadSaveGameData()->m_PlayersDeck[card]; };
    // Folders named as prefixes or extensions of a live id are other games' and go.
    const std::vector<std::pair<const char*, uint32_t>> gone = {{"12", 1}, {"1234", 2}, {"51", 3}, {"7", 4}, {"64", 5}};
    // 5 and 123 are on the list of games used below; "abc" and ".hidden" are no match ids and have
    // to stay although no list names them.
    for (const char* name : {"5", "123", "abc", ".hidden"}) ASSERT_EQ(SaveFileSystem::CreateFolders(UserPath(name)), ZEL_OK);
    for (const auto& [name, card] : gone) {
      ASSERT_EQ(SaveFileSystem::CreateFolders(UserPath(name)), ZEL_OK);
      // Each doomed folder holds one card of a different number, so the deck shows exactly which
      // folders were refunded.
      const std::string file = CardFile({card});
      ASSERT_EQ(SaveFileSystem::WriteFileAtomic(UserPath(name) + "/carddata", file.data(), file.size()), ZEL_OK);
    }
    // Folder 7 gets nested folders with a file at the bottom, so it goes only if the removal works
    // from the inside out.
    ASSERT_EQ(SaveFileSystem::CreateFolders(UserPath("7/inner/deeper")), ZEL_OK);
    MakeFile(UserPath("7/inner/deeper/GameData.zel"));
    MakeFile(UserPath("64/seeddata2"));
    // Card 0 is in none of the files and serves as the control: its count must not move.
    std::vector<uint16_t> before;
    for (uint32_t c = 0; c < 6; ++c) before.push_back(deck(c));

    // The file of folder 64 cannot be deleted: the folder stays and is tried again next time.
    SaveFileSystem::SetFault(SaveFileSystem::kRemoveFileFault, UserPath("64/seeddata2"));
    const CurrentGamesList* games = VunksTest::ScriptCurrentGames({Game(5), Game(123)});
    // Five folders are unlisted, but only those removed whole are counted: 12, 1234, 51 and 7, not
    // 64.
    EXPECT_EQ(MatchFolders::PruneSnapshotFolders(kUser, games), 4u);
    EXPECT_EQ(Names(), (std::vector<std::string>{".hidden", "123", "5", "64", "abc"}));
    // This includes card 5 of folder 64: the refund is given although the folder itself could not
    // be removed.
    for (const auto& [name, card] : gone) EXPECT_EQ(deck(card), before[card] + 1) << name;
    EXPECT_EQ(deck(0), before[0]);
    SaveFileSystem::ClearFaults();
    EXPECT_EQ(MatchFolders::PruneSnapshotFolders(kUser, games), 1u);
    EXPECT_EQ(Names(), (std::vector<std::string>{".hidden", "123", "5", "abc"}));
    EXPECT_EQ(deck(5), before[5] + 1);  // its card file went at the first try
  });
}

TEST_F(MatchFoldersTest, PruningWithoutACompleteListDeletesNothing) {
  for (const char* name : {"5", "7"}) ASSERT_EQ(SaveFileSystem::CreateFolders(UserPath(name)), ZEL_OK);
  std::vector<VunksTest::ScriptedGame> thirty;
  // The ids run from 100 to 129, so neither 5 nor 7 is among them and both folders would go if a
  // full list were taken as complete.
  for (int32_t id = 100; id < 130; ++id) thirty.push_back(Game(id));
  struct Case {
    const char* what;
    const CurrentGamesList* games;
  } cases[] = {
      {"no list, or its request failed", nullptr},
      {"a full list, which may leave live matches out", VunksTest::ScriptCurrentGames(thirty)},
  };
  // The case rests on the list being full; with fewer entries it would be an ordinary list and the
  // folders would rightly be deleted.
  ASSERT_EQ(cases[1].games->count, 30);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(MatchFolders::PruneSnapshotFolders(kUser, c.games), 0u);
    EXPECT_EQ(Names(), (std::vector<std::string>{"5", "7"}));
  }
  // A user folder that cannot be read deletes nothing.
  SaveFileSystem::SetFault(SaveFileSystem::kListFault, UserPath());
  // An empty list would condemn both folders, so the unreadable user folder is the only thing that
  // keeps them.
  EXPECT_EQ(MatchFolders::PruneSnapshotFolders(kUser, VunksTest::ScriptCurrentGames({})), 0u);
  // The fault has to go before Names(), which lists the very folder it blocks.
  SaveFileSystem::ClearFaults();
  EXPECT_EQ(Names(), (std::vector<std::string>{"5", "7"}));
  // No folder of the user yet: nothing to do.
  SaveFileSystem::RemoveTree(UserPath());
  EXPECT_EQ(MatchFolders::PruneSnapshotFolders(kUser, VunksTest::ScriptCurrentGames({})), 0u);
}

TEST_F(MatchFoldersTest, RemovingATreeStopsAtTheFirstFailure) {
  const std::string tree = Path("tree");
  // The tree is built anew for each case, since the case before may have left it whole, partly
  // emptied or gone.
  auto make = [&] {
    ASSERT_EQ(SaveFileSystem::CreateFolders(tree + "/a/b"), ZEL_OK);
    MakeFile(tree + "/a/b/f");
    MakeFile(tree + "/g");
  };
  struct Case {
    const char* what;
    SaveFileSystem::Fault fault;
    std::string at;
    // The result is -1 when a folder cannot be opened or removed, -3 when a file cannot be
    // deleted, and 0 when everything went. The last case sets its fault on a path outside the
    // tree, where it is never met.
    int32_t result;
  } cases[] = {
      {"the folder cannot be opened", SaveFileSystem::kListFault, tree, -1},
      {"an inner folder cannot be opened", SaveFileSystem::kListFault, tree + "/a/b", -1},
      {"the folder cannot be removed", SaveFileSystem::kRemoveFolderFault, tree, -1},
      {"a file cannot be deleted", SaveFileSystem::kRemoveFileFault, tree + "/a/b/f", -3},
      {"nothing fails", SaveFileSystem::kListFault, Path("elsewhere"), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    make();
    SaveFileSystem::SetFault(c.fault, c.at);
    EXPECT_EQ(MatchFolders::RemoveFolderTree(tree.c_str()), c.result);
    // The top folder goes last, so it is still there after any failure.
    EXPECT_EQ(SaveFileSystem::FolderExists(tree), c.result != 0);
    // The fault is lifted first, so that the clean-up of what a failed case left runs without it.
    SaveFileSystem::ClearFaults();
    SaveFileSystem::RemoveTree(tree);
  }
  EXPECT_EQ(MatchFolders::RemoveFolderTree(Path("missing").c_str()), -1);

  // A path inside of 1,024 bytes or more.
  std::string deep = tree;
  // Each round adds 201 characters, the slash included. A tree path of 60 characters passes 1,100
  // after six rounds, at 1,266, while each single name stays short enough for the file system.
  const std::string name(200, 'd');
  while (deep.size() < 1100) deep += "/" + name;
  ASSERT_EQ(SaveFileSystem::CreateFolders(deep), ZEL_OK);
  EXPECT_EQ(MatchFolders::RemoveFolderTree(tree.c_str()), -2);
  SaveFileSystem::RemoveTree(tree);
}

TEST_F(MatchFoldersTest, ALinkIsRemovedAndNeverFollowed) {
  VunksTest::TempFolder outside{"vunks-match-outside"};
  ASSERT_TRUE(outside.IsMade());
  MakeFile(outside.Path() + "/precious");
  const std::string tree = Path("tree");
  ASSERT_EQ(SaveFileSystem::CreateFolders(tree), ZEL_OK);
  // One link sits inside the tree and the other stands in the place of the tree itself, because
  // the two are treated differently.
  ASSERT_EQ(::symlink(outside.Path().c_str(), (tree + "/link").c_str()), 0);
  ASSERT_EQ(::symlink(outside.Path().c_str(), Path("alias").c_str()), 0);
  // A link given as the top folder is refused like a folder that cannot be opened, while a link
  // met inside is unlinked and the removal goes on to return 0.
  EXPECT_EQ(MatchFolders::RemoveFolderTree(Path("alias").c_str()), -1);
  EXPECT_EQ(MatchFolders::RemoveFolderTree(tree.c_str()), 0);
  EXPECT_FALSE(SaveFileSystem::FolderExists(tree));
  EXPECT_TRUE(SaveFileSystem::FileExists(outside.Path() + "/precious"));
}

}  // namespace
