/*
 * Checks CreateSaveSubfolder, which answers true when it has made a new folder below the current
 * save path. An existing folder, a refused name and a creation error all give false, so the tests
 * tell them apart by the log: no line, a refusing line, or a different line under the function's
 * name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SaveTestSupport.h"
#include "VunksVUD/Data/SaveFileSystem.h"
#include "VunksVUD/Data/SaveManager.h"
#include "VunksVUD/Data/SaveSubfolder.h"

namespace {

using DataTest::FolderNames;
using DataTest::LogCapture;
using DataTest::WriteText;

class SaveSubfolderTest : public DataTest::SaveRootTest {};

TEST_F(SaveSubfolderTest, ANewFolderIsMadeOnceAndAnExistingOneAnswersFalseWithoutALogLine) {
  LogCapture log;
  EXPECT_TRUE(CreateSaveSubfolder("0f8e6a2c-91b4_match-17"));
  EXPECT_TRUE(SaveFileSystem::FolderExists(Path("0f8e6a2c-91b4_match-17")));
  EXPECT_FALSE(CreateSaveSubfolder("0f8e6a2c-91b4_match-17"));
  EXPECT_EQ(log.Text(), "");
}

TEST_F(SaveSubfolderTest, TheFoldersAboveAreMadeWhenMissing) {
  const std::string save = SaveManager::GetInstance()->GetSavePath();
  // Removes the save folder itself, so the call has to make it again before the one asked for.
  ASSERT_EQ(SaveFileSystem::RemoveTree(save), ZEL_OK);
  EXPECT_TRUE(CreateSaveSubfolder("AsyncSnapshots"));
  EXPECT_TRUE(SaveFileSystem::FolderExists(save + "/AsyncSnapshots"));
}

TEST_F(SaveSubfolderTest, NamesThatAreNotOneSafeSegmentAreRefusedLoggedAndMakeNothing) {
  const std::vector<std::string> before = FolderNames(m_Root);
  // The last name has 256 characters, one more than the longest accepted. Dots, spaces and colons
  // are refused as well as separators.
  const std::vector<std::string> names = {
      "..", ".", "a/b", "", "../outside", "/tmp/absolute", "a\\b", "tab\there", "bell\x07", "line\nbreak",
      "space d", "dot.ted", "save:x", "caf\xc3\xa9", std::string(256, 'a')};
  for (const std::string& name : names) {
    LogCapture log;
    EXPECT_FALSE(CreateSaveSubfolder(name.c_str())) << name;
    EXPECT_EQ(log.Count("CreateSaveSubfolder: refusing the folder name"), 1u) << name;
    // The log line shows no control character of the name.
    EXPECT_EQ(log.Text().find_first_of("\t\x07"), std::string::npos) << name;
  }
  LogCapture log;
  EXPECT_FALSE(CreateSaveSubfolder(nullptr));
  EXPECT_EQ(log.Count("refusing"), 1u);
  EXPECT_EQ(FolderNames(m_Root), before);
  EXPECT_FALSE(SaveFileSystem::FolderExists(m_Root + "/../outside"));
  // The longest name that fits one segment is taken.
  EXPECT_TRUE(CreateSaveSubfolder(std::string(255, 'a').c_str()));
}

TEST_F(SaveSubfolderTest, AFileInTheWayIsACreationErrorAndLogged) {
  WriteText(Path("blocked"), "a file, not a folder");
  LogCapture log;
  // What exists here is not a folder, so the silent false for an existing one doesn't apply.
  EXPECT_FALSE(CreateSaveSubfolder("blocked"));
  EXPECT_EQ(log.Count("CreateSaveSubfolder: "), 1u);
  EXPECT_EQ(log.Count("refusing"), 0u);
}

}  // namespace
