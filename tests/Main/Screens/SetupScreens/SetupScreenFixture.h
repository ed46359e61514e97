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
#include "VunksVUD/Data/ThemeList.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Ui/UiHooks.h"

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

// The land's theme list as the game set-up sees it, with names of the test's choosing.
struct Themes : IThemeList {
  explicit Themes(std::vector<std::string> list) : names(std::move(list)) { Register(this); }
  ~Themes() override { Unregister(this); }
  Themes(const Themes&) = delete;
  Themes& operator=(const Themes&) = delete;
  uint32_t GetNumThemes() const override { return static_cast<uint32_t>(names.size()); }
  const char* GetThemeName(uint32_t i) const override { return i < names.size() ? names[i].c_str() : ""; }
  int32_t GetThemeLandscapeSeed(uint32_t i) const override { return static_cast<int32_t>(i) + 1; }
  int32_t FindThemeIndex(const char*) const override { return -1; }
  std::vector<std::string> names;
};
// The tree's six themes in their file order.
extern const std::vector<std::string> kSixThemes;

// The game flow's transition requests, recorded while it lives.
class Transitions {
 public:
  Transitions();
  ~Transitions();
  Transitions(const Transitions&) = delete;
  Transitions& operator=(const Transitions&) = delete;
  static std::vector<uint32_t>& Seen();

 private:
  UiHooks m_Previous;
};

}  // namespace SetupScreenTest
