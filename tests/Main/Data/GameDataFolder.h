// The game's own data for the set-ups, in a test: the six themes' names registered as the theme
// list, and "common:" mapped to the data source folder with the text files the set-ups read
// (game options, the challenge and tutorial tables) packed as the game packs them.
#pragma once
#include <cstring>
#include <string>
#include <vector>

#include "SaveTestSupport.h"
#include "VunksVUD/Data/ThemeList.h"
#include "VunksVUD/Framework/ParserMan.h"
#include "XBase/IXStorage.h"
#include "XBase/XIPhoneStorage.h"
#include "XBase/XMultiStorage.h"
#include "XBase/ZelAlloc.h"
#include "XBase/ZelPtr.h"

namespace DataTest {

inline constexpr const char* kThemeNames[] = {"Farm", "Beach", "Sewer", "Spooky", "Junkyard", "Lava"};

class GameThemes : public IThemeList {
 public:
  GameThemes() { IThemeList::Register(this); }
  ~GameThemes() override { IThemeList::Unregister(this); }
  uint32_t GetNumThemes() const override { return 6; }
  const char* GetThemeName(uint32_t i) const override { return i < 6 ? kThemeNames[i] : ""; }
  int32_t GetThemeLandscapeSeed(uint32_t i) const override { return static_cast<int32_t>(i) + 1; }
  int32_t FindThemeIndex(const char* name) const override {
    for (int32_t i = 0; name && i < 6; ++i)
      if (std::strcmp(kThemeNames[i], name) == 0) return i;
    return -1;
  }
};

// "common:" is the game's own data folder.
class GameDataFolder {
 public:
  GameDataFolder() {
    ZelPtr<XMultiStorage> multi(new (ZelAlloc(sizeof(XMultiStorage))) XMultiStorage());
    ZelPtr<XIPhoneStorage> dir = XIPhoneStorage::CreateInstance();
    multi->InsertStorage(dir);
    multi->InsertMappedPath("common", VUNKS_DATA_SOURCE "/common/", nullptr);
    SetDefaultStorage(multi);
    m_Parser = ZelPtr<ParserMan>(new (ZelAlloc(sizeof(ParserMan))) ParserMan());
    // The text files the set-ups read, packed as the game packs them.
    std::vector<std::string> files(ParserMan::kNumFiles);
    for (const char* name : {"GameOptions.txt", "Challenges_2.txt", "Tutorials.txt"})
      files[static_cast<uint32_t>(ParserMan::FindFileIndex(name))] =
          DataTest::ReadText(std::string(VUNKS_DATA_SOURCE "/common/") + name);
    const std::string packed = ParserMan::BuildPackedData(files);
    m_Loaded = m_Parser->LoadConcatenatedData(reinterpret_cast<const uint8_t*>(packed.data()),
                                              static_cast<uint32_t>(packed.size())) == ZEL_OK;
  }
  bool IsLoaded() const { return m_Loaded; }
  ~GameDataFolder() {
    m_Parser = nullptr;
    SetDefaultStorage(nullptr);
  }

 private:
  ZelPtr<ParserMan> m_Parser;
  bool m_Loaded = false;
};

}  // namespace DataTest
