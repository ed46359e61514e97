// Test support for the save code: a temporary save root that is the save area for the length
// of a test, a capture of the unit log, and small file helpers.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Support/LogCapture.h"
#include "Support/TempFolder.h"
#include "VunksVUD/Data/SaveFileSystem.h"
#include "VunksVUD/Data/SaveManager.h"
#include "XBase/LogOutputStreams.h"
#include "XBase/XLog.h"
#include "XBase/XNullStream.h"

namespace DataTest {

using VunksTest::LogCapture;

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

inline std::vector<std::string> FolderNames(const std::string& path) {
  std::vector<SaveFileSystem::Entry> entries;
  SaveFileSystem::ListFolder(path, entries);
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.name);
  return names;
}

// A fresh save root made the save area, and the save manager reloaded on it; the folder goes
// at the end of the test.
class SaveRootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_Folder.IsMade());
    m_Root = m_Folder.Path();
    SaveManager::SetSaveRoot(m_Root.c_str());
    SaveManager::SetGameDataHooks(nullptr, nullptr);
    SaveFileSystem::SetWriteFaultAfter(-1);
    ASSERT_EQ(SaveManager::GetInstance()->Load(), ZEL_OK);
  }
  void TearDown() override {
    SaveFileSystem::SetWriteFaultAfter(-1);
    SaveManager::SetSaveRoot(nullptr);
  }
  std::string Path(const std::string& name) const { return m_Folder.File(name); }

  VunksTest::TempFolder m_Folder{"vunks-save"};
  std::string m_Root;
};

}  // namespace DataTest
