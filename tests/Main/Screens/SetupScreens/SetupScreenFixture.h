// The set-up screens' world on the front end's harness (a 480 x 320 display, frames of 20 ms):
// a task manager with a front end at its root, the resources the controls make by name, a text
// manager, the settings store emptied before and after, and a save with some teams of the
// player's own ("Own0"..) followed by the four built-in ones ("Builtin0"..).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Support/FrontEndFixture.h"
#include "Support/FrontEndHarness.h"
#include "Support/TestFontImp.h"
#include "Support/TextStoreGuard.h"
#include "VunksVUD/Data/AutoSaveMan.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/TextMan.h"

class BasePanel;
class BaseScreen;
class BaseWindow;
class IXStorage;

namespace SetupScreenTest {

ZelPtr<TeamData> MakeTeam(const char* name, bool builtIn);

class Setup {
 public:
  // own teams of the player's, then builtIns built-in ones; the save's current team index.
  explicit Setup(uint32_t own = 2, uint32_t builtIns = 4, uint32_t current = 0);
  ~Setup();
  Setup(const Setup&) = delete;
  Setup& operator=(const Setup&) = delete;

  void AddTeam(const ZelPtr<TeamData>& team);
  TeamData* Team(uint32_t i) const;
  uint32_t Teams() const { return save->m_Team.GetCount(); }
  // A plain screen "Before" first (so that there is one to go back to), then the entry of that
  // class pushed and shown, frames until it settled.
  BaseScreen* Open(const _ZELGUID& clsid, const char* name);
  BaseScreen* Current() const { return frontEnd->GetCurrentScreen(); }
  BasePanel* Panel(const char* name) const;
  FrontEndHarness::WindowInfo Find(const char* name) const;
  FrontEndHarness::WindowInfo FindInPanels(const char* name) const;
  std::string Focus() const;
  // A key of the front end (0 up, 1 down, 2 right, 3 left, 4 select), then frames.
  void Key(uint32_t key, int frames = 3);
  void Frames(int n) { ui->Frames(n); }
  bool Click(const char* name);
  bool ClickInPanels(const char* name);
  std::vector<std::string> StackNames() const;

  ZelPtr<TaskMan> tasks;
  ZelPtr<FrontendMan> frontEnd;
  FrontEndTest::World world;
  std::unique_ptr<FrontEndHarness::UiWorld> ui;
  VunksTest::TestFontImp glyphs;
  CommonGameData data;
  ZelPtr<SaveGameData> save;
  ZelPtr<AutoSaveMan> autoSave;
  ZelPtr<TextMan> texts;
  bool loaded = false;
};

// The build's English tables, loaded for the case and gone after it.
class BuiltTexts {
 public:
  BuiltTexts();
  ~BuiltTexts();
  BuiltTexts(const BuiltTexts&) = delete;
  BuiltTexts& operator=(const BuiltTexts&) = delete;

 private:
  VunksTest::TextStoreGuard m_Guard;
  ZelPtr<IXStorage> m_Before;
};

// Every text under a window: static texts, button texts and cell labels.
void CollectTexts(BaseWindow* w, std::vector<std::string>& texts);

}  // namespace SetupScreenTest
