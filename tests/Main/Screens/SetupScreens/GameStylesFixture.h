// The game-style editor's world on the front end's harness (a 480 x 320 display, frames of
// 20 ms): a task manager with a front end at its root, the resources its controls make by
// name, a text manager, an auto-save manager whose requests are counted, the settings store
// emptied before and after, and a save of the 13 built-in styles (read-only, named by keys)
// followed by two styles of the player's own.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Support/FrontEndFixture.h"
#include "Support/FrontEndHarness.h"
#include "Support/TestFontImp.h"
#include "VunksVUD/Data/AutoSaveMan.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Screens/SetupScreens/Q7_GameStyles_Main.h"

class Q7_GameStylesPanel;
class BasePanel;

namespace GameStylesTest {

// The built-in styles' keys, in the save's order.
extern const char* const kBuiltInKeys[13];
inline constexpr uint32_t kBuiltIns = 13;
inline constexpr uint32_t kSuddenDeath = 9;
// The built-in style whose lock flag (5) is clear: never listed.
inline constexpr uint32_t kLockedBuiltIn = 12;

// What a text of the screens shows for a key: its text, or the key itself when the table has
// none.
inline std::string ShownText(const char* key) {
  const std::string text = TextMan::Localise(key).c_str();
  return text.rfind("Error: <", 0) == 0 ? key : text;
}

// A style with 48 weapon entries (ammunition w % 10, delay w % 4 unless given) and the rules
// of the case.
ZelPtr<SchemeData> MakeStyle(const char* name, bool readOnly, uint32_t weapons = 48);

class Styles {
 public:
  // own: the player's styles "Mine0".. after the built-in ones.
  explicit Styles(uint32_t own = 2);
  ~Styles();
  Styles(const Styles&) = delete;
  Styles& operator=(const Styles&) = delete;

  void AddStyle(const ZelPtr<SchemeData>& style);
  SchemeData* Style(uint32_t i) const;
  uint32_t Count() const { return save->m_Scheme.GetCount(); }
  // A plain screen first (so that the editor has one to go back to), then the editor.
  Q7_GameStyles_Main* Open();
  Q7_GameStyles_Main* Editor() const;
  BaseScreen* Current() const { return frontEnd->GetCurrentScreen(); }
  BasePanel* Panel(const char* name) const;
  Q7_GameStylesPanel* StylesPanel() const;
  FrontEndHarness::WindowInfo Find(const char* name) const;
  std::string Focus() const;
  // A key of the front end (0 up, 1 down, 2 right, 3 left, 4 select), then frames.
  void Key(uint32_t key, int frames = 3);
  void Back(int frames = 6);
  void Frames(int n) { ui->Frames(n); }
  bool ClickInPanels(const char* name);
  uint32_t AutoSaves() const { return AutoSaveMan::GetRequestCount(); }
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

}  // namespace GameStylesTest
