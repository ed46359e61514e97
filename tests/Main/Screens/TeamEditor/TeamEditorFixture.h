// The team editor's world on the front end's harness (a 480 x 320 display, frames of 20 ms):
// the editor's classes and the cells and previews it makes registered, the resources its
// controls make by name, the null audio manager whose sounds a case reads, an auto-save manager
// whose requests are counted, and a save built from a fixture: some teams of the player's own
// first, then the four built-in ones.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Support/FrontEndHarness.h"
#include "Support/TestFontImp.h"
#include "VunksVUD/Data/AutoSaveMan.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "ZelHelp/ZelTaskAppBase.h"

class NullAudioMan;
class Q7_TeamSettingsScreen;
class BasePanel;

namespace TeamEditorTest {

class AudioApp : public ZelHelp::ZelTaskAppBase {
 public:
  AudioApp();
  NullAudioMan& Audio() const;
  // The application without an audio manager from now on.
  void RemoveAudio() { m_AudioManager.Reset(); }
};

// The position of a named edge, failing the test when there is none.
float At(const char* edge);

// A saved team: name, identifier, built-in or not, who plays it, its four Vunks.
ZelPtr<TeamData> MakeTeam(const char* name, const char* id, bool builtIn, uint32_t control = 0);
template <class T>
ZelPtr<T> MakeData() {
  return ZelPtr<T>(static_cast<T*>(static_cast<XContainer*>(T::StaticClass()->CreateInstance())));
}

struct Editor {
  // own teams named "Own0".. (identifiers "Own0  1"..) before the four built-in ones
  // ("Team.Name.0".. "Team.Name.3", named "Builtin0"..); current team index as given.
  Editor(FrontEndTest::World& world, uint32_t own, uint32_t current = 0);
  ~Editor();

  void AddTeam(const ZelPtr<TeamData>& team, int32_t at = -1);
  TeamData* Team(uint32_t i) const;
  uint32_t Teams() const { return save->m_Team.GetCount(); }
  // The editor's entry pushed and shown, frames until its panels settled.
  Q7_TeamSettingsScreen* Open();
  Q7_TeamSettingsScreen* EditorScreen() const;
  BaseScreen* Current() const { return w.frontEnd->GetCurrentScreen(); }
  FrontEndHarness::WindowInfo Find(const char* name) const;
  // A window under the current screen's panels.
  FrontEndHarness::WindowInfo FindInPanels(const char* name) const;
  BasePanel* Panel(const char* name) const;
  std::vector<std::string> Stack() const;
  std::string Focus() const;
  // A key of the front end (0 up, 1 down, 2 right, 3 left, 4 select), then frames.
  void Key(uint32_t key, int frames = 3);
  void Back(int frames = 3);
  bool Click(const char* name);
  bool ClickInPanels(const char* name);
  // The sounds asked for since the last call.
  std::vector<std::string> Sounds();
  uint32_t AutoSaves() const { return AutoSaveMan::GetRequestCount(); }

  FrontEndTest::World& w;
  FrontEndHarness::UiWorld ui;
  VunksTest::TestFontImp glyphs;
  AudioApp app;
  CommonGameData data;
  ZelPtr<SaveGameData> save;
  ZelPtr<AutoSaveMan> autoSave;
  bool loaded = false;
  size_t heard = 0;
};

}  // namespace TeamEditorTest
