/*
 * Checks how SaveManager picks the save folder, keeps the table of users in SaveBindings.xml and
 * moves save files into a user's folder. The manager is a singleton whose state outlives a test,
 * so the fixture's reload on a fresh root is what separates the tests, and a table edited by hand
 * counts only after another Load. Binding has a fixed order: copy the files, write the table,
 * delete the sources. Two tests inject a write fault into the first and the second of these steps
 * and expect the root to be as it was.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "SaveTestSupport.h"
#include "VunksVUD/Data/PropertyListReader.h"
#include "VunksVUD/Data/PropertyListWriter.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveManager.h"

namespace {

using DataTest::FolderNames;
using DataTest::LogCapture;
using DataTest::ReadText;
using DataTest::WriteText;

constexpr const char* kUser = "0f8e6a2c-91b4-4d3e-8c5a-7b2d1e0f9a36";

class SaveManagerTest : public DataTest::SaveRootTest {
 protected:
  SaveManager* Manager() { return SaveManager::GetInstance(); }

  // Reads the table from disk instead of asking the manager, so a check on it shows that the
  // change was really written.
  PlistValue Table() {
    const std::string text = ReadText(Path("SaveBindings.xml"));
    PlistValue v;
    EXPECT_EQ(PropertyListReader::Parse(text.data(), text.size(), v), ZEL_OK);
    return v;
  }
  void WriteTable(const PlistValue& v) {
    std::string text;
    ASSERT_EQ(PropertyListWriter::Write(v, text), ZEL_OK);
    WriteText(Path("SaveBindings.xml"), text);
  }
  // A root as a player's would be: settings, a binary save, a folder and files that stay.
  void FillRoot() {
    // The lengths of the three files that a binding moves matter: 12, 5000 and 7 bytes. The fault
    // tests work out their budgets from them.
    WriteText(Path("SaveData.xml"), "settings one");
    WriteText(Path("savegame"), std::string(5000, 's'));
    WriteText(Path("guid2"), "account");
    WriteText(Path("ChallengeSystemInfo.plist"), "challenges");
    WriteText(Path("notes.txt"), "not ours");
    ASSERT_EQ(SaveFileSystem::CreateFolders(Path("AsyncSnapshots/x")), ZEL_OK);
  }
  void ExpectRootUntouched() {
    EXPECT_EQ(ReadText(Path("SaveData.xml")), "settings one");
    EXPECT_EQ(ReadText(Path("savegame")), std::string(5000, 's'));
    EXPECT_EQ(ReadText(Path("guid2")), "account");
  }
};

TEST_F(SaveManagerTest, WithoutATableTheRootIsTheSaveFolderAndAnEmptyTableIsWritten) {
  LogCapture log;
  ASSERT_EQ(Manager()->Load(), ZEL_OK);  // the fixture's load made the table already
  EXPECT_EQ(log.Count("Loading save location table"), 1u);
  EXPECT_STREQ(Manager()->GetSavePath(), m_Root.c_str());
  EXPECT_EQ(Table().GetCount(), 0u);
  EXPECT_TRUE(Table().IsDict());

  // Without the file, the next Load takes the path that creates the table. The fixture's load went
  // through it before the capture began, which is why the Load above found a table.
  std::remove(Path("SaveBindings.xml").c_str());
  log.Clear();
  ASSERT_EQ(Manager()->Load(), ZEL_OK);
  EXPECT_EQ(log.Count("Creating the save location table"), 1u);
  EXPECT_EQ(log.Count("Write successful"), 1u);
  EXPECT_TRUE(SaveFileSystem::FileExists(Path("SaveBindings.xml")));
}

// An unreadable table is kept as SaveBindings.xml.bad, and an empty one written in its place.
TEST_F(SaveManagerTest, AnUnreadableTableIsKeptAsBadAndReplacedByAnEmptyOne) {
  const std::string damaged = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>CurrentUser";
  WriteText(Path("SaveBindings.xml"), damaged);
  LogCapture log;
  ASSERT_EQ(Manager()->Load(), ZEL_OK);
  EXPECT_EQ(ReadText(Path("SaveBindings.xml.bad")), damaged);
  EXPECT_EQ(log.Count("SaveBindings.xml could not be read; kept as " + Path("SaveBindings.xml.bad")), 1u);
  EXPECT_TRUE(Table().IsDict());
  EXPECT_EQ(Table().GetCount(), 0u);
  EXPECT_STREQ(Manager()->GetSavePath(), m_Root.c_str());
}

// Setting the root is enough: the next use of the manager reads and writes in the new one.
TEST_F(SaveManagerTest, SettingTheRootMovesEveryLaterReadAndWrite) {
  VunksTest::TempFolder other{"vunks-save-other"};
  ASSERT_TRUE(other.IsMade());
  SaveManager::SetSaveRoot(other.Path().c_str());
  EXPECT_STREQ(Manager()->GetSavePath(), other.Path().c_str());
  EXPECT_TRUE(SaveFileSystem::FileExists(other.File("SaveBindings.xml")));
  SaveDictionaryStore store;
  ASSERT_EQ(store.Save(), ZEL_OK);
  EXPECT_TRUE(SaveFileSystem::FileExists(other.File("SaveData.xml")));
  EXPECT_FALSE(SaveFileSystem::FileExists(Path("SaveData.xml")));
  SaveManager::SetSaveRoot(m_Root.c_str());
  EXPECT_STREQ(Manager()->GetSavePath(), m_Root.c_str());
}

TEST_F(SaveManagerTest, CurrentUserSelectsItsFolderWhenItIsAPlainFolderName) {
  // The value is used only when it is one plain path segment. A parent or current folder, a slash
  // or an empty value falls back to the root, and Load still returns ZEL_OK.
  const struct {
    const char* value;
    bool used;
  } cases[] = {{"Alice", true}, {kUser, true}, {"../elsewhere", false}, {"..", false},
               {".", false},    {"a/b", false}, {"/etc", false},        {"", false}};
  for (const auto& c : cases) {
    PlistValue table;
    table.Set("CurrentUser", PlistValue::String(c.value));
    WriteTable(table);
    ASSERT_EQ(Manager()->Load(), ZEL_OK) << c.value;
    const std::string expected = c.used ? m_Root + "/" + c.value : m_Root;
    EXPECT_EQ(std::string(Manager()->GetSavePath()), expected) << c.value;
  }
  // The settings store then lives in that folder.
  PlistValue table;
  table.Set("CurrentUser", PlistValue::String("Alice"));
  WriteTable(table);
  ASSERT_EQ(Manager()->Load(), ZEL_OK);
  SaveDictionaryStore store;
  ASSERT_EQ(store.Save(), ZEL_OK);
  EXPECT_TRUE(SaveFileSystem::FileExists(Path("Alice/SaveData.xml")));
}

TEST_F(SaveManagerTest, BindingMovesTheSaveFilesIntoTheUsersFolder) {
  FillRoot();
  ASSERT_EQ(Manager()->BindNewUser(kUser), ZEL_OK);
  const std::string folder = Path(kUser);
  // The exact comparison also shows that ChallengeSystemInfo.plist, notes.txt and AsyncSnapshots
  // were not copied along.
  EXPECT_EQ(FolderNames(folder), (std::vector<std::string>{"SaveData.xml", "guid2", "savegame"}));
  EXPECT_EQ(ReadText(folder + "/savegame"), std::string(5000, 's'));
  EXPECT_FALSE(SaveFileSystem::FileExists(Path("SaveData.xml")));
  EXPECT_FALSE(SaveFileSystem::FileExists(Path("savegame")));
  EXPECT_TRUE(SaveFileSystem::FileExists(Path("ChallengeSystemInfo.plist")));
  EXPECT_TRUE(SaveFileSystem::FileExists(Path("notes.txt")));
  EXPECT_TRUE(SaveFileSystem::FolderExists(Path("AsyncSnapshots/x")));
  ASSERT_NE(Table().Find(kUser), nullptr);
  // The table maps a user id to a folder name, and for a new binding the folder is named after the
  // id.
  EXPECT_EQ(Table().Find(kUser)->GetText(), kUser);
  EXPECT_TRUE(Manager()->HasBinding(kUser));

  ASSERT_EQ(Manager()->SwitchToUser(kUser), ZEL_OK);
  EXPECT_EQ(std::string(Manager()->GetSavePath()), folder);
  // Null means no user and leads back to the root. An empty string is different: it is refused as
  // a bad id.
  ASSERT_EQ(Manager()->SwitchToUser(nullptr), ZEL_OK);
  EXPECT_EQ(std::string(Manager()->GetSavePath()), m_Root);
}

TEST_F(SaveManagerTest, AFailedCopyLeavesTheTableAndTheSourcesUntouched) {
  FillRoot();
  const std::string tableBefore = ReadText(Path("SaveBindings.xml"));
  // The second copy fails on a "full disk".
  SaveFileSystem::SetWriteFaultAfter(static_cast<int64_t>(std::string("settings one").size()));
  LogCapture log;
  EXPECT_EQ(Manager()->BindNewUser(kUser), ZEL_E_FAIL);
  SaveFileSystem::SetWriteFaultAfter(-1);
  EXPECT_EQ(log.Count("Moving and binding of data failed!"), 1u);
  // The unlock has to happen on the failing path as well, or the save data would stay locked after
  // the error.
  EXPECT_EQ(log.Count("Unlocking save data"), 1u);
  EXPECT_EQ(ReadText(Path("SaveBindings.xml")), tableBefore);
  EXPECT_FALSE(Manager()->HasBinding(kUser));
  ExpectRootUntouched();
}

TEST_F(SaveManagerTest, AFailedTableWriteKeepsTheSourcesAndTheBindingOut) {
  FillRoot();
  const std::string tableBefore = ReadText(Path("SaveBindings.xml"));
  // Every copy succeeds; the table write that follows fails.
  const int64_t copies = 12 + 5000 + 7;
  SaveFileSystem::SetWriteFaultAfter(copies);
  LogCapture log;
  EXPECT_EQ(Manager()->BindNewUser(kUser), ZEL_E_FAIL);
  SaveFileSystem::SetWriteFaultAfter(-1);
  EXPECT_EQ(log.Count("Write failed!"), 1u);
  // The sources may go only once the table is on disk; deleted earlier, the player's files would
  // sit in a folder that no binding names.
  EXPECT_EQ(log.Count("Deleting file"), 0u);
  EXPECT_EQ(ReadText(Path("SaveBindings.xml")), tableBefore);
  EXPECT_FALSE(Manager()->HasBinding(kUser));
  ExpectRootUntouched();
  EXPECT_EQ(ReadText(Path(std::string(kUser) + "/savegame")), std::string(5000, 's'));
}

TEST_F(SaveManagerTest, UserIdsThatCouldLeaveTheRootAreRefused) {
  FillRoot();
  // Several of these differ from kUser by one character: a slash at the end, one digit too few or
  // too many, a dot or a space for the first hyphen. The swaps keep the length, so the characters
  // have to be checked too.
  const char* bad[] = {"",
                       "../../../../../../../../../../../tmp",
                       "0f8e6a2c-91b4-4d3e-8c5a-7b2d1e0f9a3/",
                       "0f8e6a2c-91b4-4d3e-8c5a-7b2d1e0f9a3",
                       "0f8e6a2c-91b4-4d3e-8c5a-7b2d1e0f9a366",
                       "0f8e6a2c.91b4-4d3e-8c5a-7b2d1e0f9a36",
                       "0f8e6a2c 91b4-4d3e-8c5a-7b2d1e0f9a36",
                       "..//..//..//..//..//..//..//..//..//"};
  // Compared again after the loop, since a refused id must not leave a folder behind either.
  const auto before = FolderNames(m_Root);
  for (const char* user : bad) {
    EXPECT_FALSE(SaveManager::IsValidUserId(user)) << user;
    EXPECT_EQ(Manager()->BindNewUser(user), ZEL_E_FAIL) << user;
    EXPECT_EQ(Manager()->LoadSaveForUser(user), ZEL_E_FAIL) << user;
    EXPECT_EQ(Manager()->SwitchToUser(user), ZEL_E_FAIL) << user;
  }
  EXPECT_EQ(Manager()->BindNewUser(nullptr), ZEL_E_FAIL);
  EXPECT_EQ(FolderNames(m_Root), before);
  ExpectRootUntouched();
  EXPECT_TRUE(SaveManager::IsValidUserId(kUser));
}

TEST_F(SaveManagerTest, ATableBindingToAnUnsafeFolderIsNotFollowed) {
  PlistValue table;
  table.Set(kUser, PlistValue::String("../../outside"));
  WriteTable(table);
  ASSERT_EQ(Manager()->Load(), ZEL_OK);
  // The id itself is valid and the table loads; it is the folder name found for the id that is
  // refused, and the save path stays at the root.
  EXPECT_EQ(Manager()->SwitchToUser(kUser), ZEL_E_FAIL);
  EXPECT_EQ(std::string(Manager()->GetSavePath()), m_Root);
}

int g_Resets = 0;
int g_Reloads = 0;
void CountReset() { ++g_Resets; }
void CountReload() { ++g_Reloads; }

TEST_F(SaveManagerTest, LoadingANewUserWithoutASaveStartsABlankOneInTheUsersFolder) {
  g_Resets = g_Reloads = 0;
  // The reload hook comes first and the reset hook second. Both have the same type, so swapping
  // them would compile and mix up the counts.
  SaveManager::SetGameDataHooks(&CountReload, &CountReset);
  WriteText(Path("savegame"), "old");
  // A savegame on its own isn't enough to count as a default save.
  EXPECT_FALSE(Manager()->DefaultSaveExists());
  ASSERT_EQ(Manager()->LoadSaveForUser(kUser), ZEL_OK);
  EXPECT_EQ(g_Resets, 1);
  EXPECT_EQ(g_Reloads, 1);
  const std::string folder = Path(kUser);
  EXPECT_EQ(std::string(Manager()->GetSavePath()), folder);
  EXPECT_EQ(FolderNames(folder), (std::vector<std::string>{"SaveData.xml", "SaveData2.xml",
                                                           "SaveData3.xml", "savegame"}));
  // The global store was loaded from the user's folder: the blank files hold no default key.
  SaveDictionaryStore* store = SaveDictionaryStore::FindInstance();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetUInt("eInputMethod"), 0u);
  EXPECT_FALSE(Manager()->DefaultSaveExists());

  // A second time the binding exists: no new blank save.
  ASSERT_EQ(Manager()->LoadSaveForUser(kUser), ZEL_OK);
  EXPECT_EQ(g_Resets, 1);
  EXPECT_EQ(g_Reloads, 2);
  SaveManager::SetGameDataHooks(nullptr, nullptr);
}

TEST_F(SaveManagerTest, DeleteAllSavesRemovesOnlyWhatTheGameKeeps) {
  FillRoot();
  ASSERT_EQ(Manager()->BindNewUser(kUser), ZEL_OK);
  // Written after the binding, so there are save files both in the root and in the user's folder
  // when the delete runs.
  WriteText(Path("SaveData3.xml"), "display");
  ASSERT_EQ(Manager()->DeleteAllSaves(), ZEL_OK);
  // The user's folder, AsyncSnapshots and SaveBindings.xml are gone too.
  EXPECT_EQ(FolderNames(m_Root),
            (std::vector<std::string>{"ChallengeSystemInfo.plist", "notes.txt"}));
}

}  // namespace
