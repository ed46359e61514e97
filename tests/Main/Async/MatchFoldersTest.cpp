// The match folders under a save folder of the test's own: made for the owner only, found,
// pruned against the listed games, and removed whole or not at all at the first failure.
#include "VunksVUD/Async/MatchFolders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "Support/TempFolder.h"
#include "VunksVUD/Data/SaveFileSystem.h"
#include "VunksVUD/Data/SaveManager.h"

namespace {

constexpr const char* kUser = "11112222-3333-4444-5555-666677778888";

class MatchFoldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_Root.IsMade());
    SaveManager::SetSaveRoot(m_Root.Path().c_str());
    m_Save = SaveManager::GetInstance()->GetSavePath();
  }
  void TearDown() override {
    SaveFileSystem::ClearFaults();
    SaveManager::SetSaveRoot(nullptr);
  }
  std::string Path(const std::string& relative) const { return m_Save + "/" + relative; }
  std::string UserPath(const std::string& entry = "") const {
    return Path(std::string("AsyncSnapshots/") + kUser + (entry.empty() ? "" : "/" + entry));
  }
  void MakeFile(const std::string& path) const {
    ASSERT_EQ(SaveFileSystem::WriteFileAtomic(path, "x", 1), ZEL_OK) << path;
  }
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
  SaveFileSystem::SetFault(SaveFileSystem::kListFault, UserPath("5"));
  EXPECT_FALSE(MatchFolders::HasSnapshotFolder(kUser, 5));  // there, but it cannot be read

  // Without the online service the user level is left out.
  EXPECT_STREQ(MatchFolders::MakeSnapshotFolder(nullptr, 9).c_str(), "AsyncSnapshots/9");
  EXPECT_TRUE(SaveFileSystem::FolderExists(Path("AsyncSnapshots/9")));
  EXPECT_TRUE(MatchFolders::HasSnapshotFolder(nullptr, 9));
}

TEST_F(MatchFoldersTest, AUserFolderThatIsNoUserIdMakesNothing) {
  for (const char* user : {"", "../../etc", "11112222-3333-4444-5555-66667777888/", "a b"}) {
    SCOPED_TRACE(user);
    EXPECT_STREQ(MatchFolders::MakeSnapshotFolder(user, 5).c_str(), "AsyncSnapshots");
    EXPECT_FALSE(MatchFolders::HasSnapshotFolder(user, 5));
    EXPECT_EQ(MatchFolders::PruneSnapshotFolders(user, nullptr, 0), 0u);
  }
  EXPECT_STREQ(MatchFolders::MakeSnapshotFolder(kUser, -1).c_str(), "AsyncSnapshots");
  EXPECT_FALSE(SaveFileSystem::FolderExists(Path("AsyncSnapshots")));
}

TEST_F(MatchFoldersTest, PruningKeepsTheListedGamesAndHiddenEntries) {
  for (const char* name : {"5", "12", "123", "1234", "51", "7", "64", ".hidden"})
    ASSERT_EQ(SaveFileSystem::CreateFolders(UserPath(name)), ZEL_OK);
  MakeFile(UserPath("7/carddata"));
  ASSERT_EQ(SaveFileSystem::CreateFolders(UserPath("7/inner/deeper")), ZEL_OK);
  MakeFile(UserPath("7/inner/deeper/GameData.zel"));
  MakeFile(UserPath("64/seeddata"));
  // The file of folder 64 cannot be deleted: the folder stays and is tried again next time.
  SaveFileSystem::SetFault(SaveFileSystem::kRemoveFileFault, UserPath("64/seeddata"));
  const int32_t games[] = {5, 123};
  EXPECT_EQ(MatchFolders::PruneSnapshotFolders(kUser, games, 2), 1u);
  std::vector<SaveFileSystem::Entry> left;
  ASSERT_EQ(SaveFileSystem::ListFolder(UserPath(), left), ZEL_OK);
  std::vector<std::string> names;
  for (const auto& e : left) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{".hidden", "12", "123", "1234", "5", "51", "64"}));
  SaveFileSystem::ClearFaults();
  EXPECT_EQ(MatchFolders::PruneSnapshotFolders(kUser, games, 2), 1u);
  EXPECT_FALSE(SaveFileSystem::FolderExists(UserPath("64")));
  // A user folder that cannot be read deletes nothing.
  SaveFileSystem::SetFault(SaveFileSystem::kListFault, UserPath());
  EXPECT_EQ(MatchFolders::PruneSnapshotFolders(kUser, nullptr, 0), 0u);
  EXPECT_TRUE(SaveFileSystem::FolderExists(UserPath("5")));
}

TEST_F(MatchFoldersTest, RemovingATreeStopsAtTheFirstFailure) {
  const std::string tree = Path("tree");
  auto make = [&] {
    ASSERT_EQ(SaveFileSystem::CreateFolders(tree + "/a/b"), ZEL_OK);
    MakeFile(tree + "/a/b/f");
    MakeFile(tree + "/g");
  };
  struct Case {
    const char* what;
    SaveFileSystem::Fault fault;
    std::string at;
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
    EXPECT_EQ(SaveFileSystem::FolderExists(tree), c.result != 0);
    SaveFileSystem::ClearFaults();
    SaveFileSystem::RemoveTree(tree);
  }
  EXPECT_EQ(MatchFolders::RemoveFolderTree(Path("missing").c_str()), -1);

  // A path inside of 1,024 bytes or more.
  std::string deep = tree;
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
  ASSERT_EQ(::symlink(outside.Path().c_str(), (tree + "/link").c_str()), 0);
  ASSERT_EQ(::symlink(outside.Path().c_str(), Path("alias").c_str()), 0);
  EXPECT_EQ(MatchFolders::RemoveFolderTree(Path("alias").c_str()), -1);
  EXPECT_EQ(MatchFolders::RemoveFolderTree(tree.c_str()), 0);
  EXPECT_FALSE(SaveFileSystem::FolderExists(tree));
  EXPECT_TRUE(SaveFileSystem::FileExists(outside.Path() + "/precious"));
}

}  // namespace
