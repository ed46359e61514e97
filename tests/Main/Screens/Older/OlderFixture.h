// The older screens' world on the front end's harness (480 x 320, frames of 20 ms): the legacy
// resources, the older screens, the pause menu and the auto-save screen registered, a game
// set-up with a save, the layout text of the sound screen, and a scripted game flow (its state,
// pause and open-prompt counts, transitions and save prompts) behind the toolkit's hooks. The
// screen under the one a test opens is a test screen that logs its lives.
#pragma once
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Main/Ui/LegacyResources.h"
#include "Support/FrontEndHarness.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/GameFeedbackData.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/ParserMan.h"
#include "VunksVUD/Screens/AutoSaveScreen.h"
#include "VunksVUD/Screens/Older/HelpScreen.h"
#include "VunksVUD/Screens/Older/HudAdjustScreen.h"
#include "VunksVUD/Screens/Older/InGameOptionsScreen.h"
#include "VunksVUD/Screens/Older/OlderTextMenus.h"
#include "VunksVUD/Screens/Older/SoundScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/PauseScreen.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"

namespace OlderTest {

using FrontEndHarness::UiWorld;
using FrontEndHarness::WindowInfo;
using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;

// The game flow and the game as the hooks see them.
struct ScriptedGame {
  // The hooks report these two values and do not change them; a test sets the state itself, for
  // instance to 5 before opening a screen over a match.
  uint32_t state = 3, request = 0;  // 3: the front end; 5: a match running
  uint32_t pauseCount = 0, prompts = 0;
  std::vector<uint32_t> transitions;
  uint32_t saveFlags = 0x3;  // bit 1 auto-save on, bit 0 idle
  // One entry for each save sequence requested, in order.
  std::vector<uint32_t> saveKinds;
  uint32_t saveSteps = 0;
};
// Inline variables, so every file including this header shares one object. They outlive a test,
// which is why the fixture resets them when it is built.
inline ScriptedGame g_Game;
inline std::vector<std::string> g_Statistics, g_Events;
inline std::vector<float> g_AppliedVolumes;
inline uint32_t g_EndedTimedEvents = 0;

inline UiHooks ScriptedHooks() {
  // Starts from the hooks in place, so those not replaced below keep what they had.
  UiHooks hooks = GetUiHooks();
  hooks.getGameFlowState = [] { return g_Game.state; };
  hooks.getGameFlowRequest = [] { return g_Game.request; };
  hooks.getPauseCount = [] { return g_Game.pauseCount; };
  hooks.pauseGame = [] { ++g_Game.pauseCount; };
  // Stops at zero because the count is unsigned and would otherwise wrap round.
  hooks.resumeGame = [] {
    if (g_Game.pauseCount > 0) --g_Game.pauseCount;
  };
  hooks.getOpenPromptCount = [] { return g_Game.prompts; };
  hooks.setOpenPromptCount = [](uint32_t n) { g_Game.prompts = n; };
  hooks.isGameLogicRunning = [] { return g_Game.state == 5; };
  // The request is recorded and the state stays as it is, so a test that needs the new state has
  // to set it.
  hooks.requestGameFlowTransition = [](uint32_t r) { g_Game.transitions.push_back(r); };
  // The range test comes first because shifting a 32-bit value by 32 or more is undefined. With
  // the flags at 3, bits 0 and 1 read true and bit 2 false.
  hooks.testSavePromptFlag = [](uint32_t bit) { return bit < 32 && ((g_Game.saveFlags >> bit) & 1u) != 0; };
  // Clears the idle bit and restarts the step count, so the sequence counts as busy until the
  // update hook has run twice.
  hooks.requestSaveSequence = [](BaseWindow*, uint32_t kind, bool) {
    g_Game.saveKinds.push_back(kind);
    g_Game.saveFlags &= ~1u;
    g_Game.saveSteps = 0;
  };
  hooks.updateSaveSequence = [] {
    // The first update after a request brings the steps to 1 and the second to 2, which sets the
    // idle bit again. While idle the first test fails and the steps are not counted.
    if ((g_Game.saveFlags & 1u) == 0 && ++g_Game.saveSteps >= 2) g_Game.saveFlags |= 1u;
  };
  return hooks;
}

// Reads the whole file in binary, so line ends arrive unchanged. A file that cannot be opened
// gives an empty string and no error.
inline std::string SourceFile(const char* path) {
  std::ifstream in(std::string(VUNKS_SOURCE_DIR) + "/" + path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Older : FrontEndTest::LegacyResources {
  explicit Older(World& world, const std::string& soundLayout = SourceFile("Data/common/FrontEnd/OptionsSoundGFX.txt"))
      : LegacyResources("OlderScreensTest"), w(world), ui(world) {
    // Done before any hook or observer is installed, so nothing from an earlier test is left in
    // the records.
    g_Game = {};
    g_Statistics.clear();
    g_Events.clear();
    g_AppliedVolumes.clear();
    g_EndedTimedEvents = 0;
    for (ZelClass* cls : {SaveGameData::StaticClass(), GameData::StaticClass(), GameFeedbackData::StaticClass()})
      FrontEndTest::ReplaceClass(*cls->GetClassId(), cls);
    for (ZelClass* cls : {SettingsScreen::StaticClass(), SaveLoadScreen::StaticClass(), MoviesSelect::StaticClass(),
                          DownloadContentScreen::StaticClass(), SoundScreen::StaticClass(),
                          HudAdjustScreen::StaticClass(), InGameOptionsScreen::StaticClass(),
                          HelpScreen::StaticClass(), PauseScreen::StaticClass(), AutoSaveScreen::StaticClass()})
      FrontEndTest::ReplaceClass(*cls->GetClassId(), cls);
    // The layout is found by its index in the packed data, so the entries before it are there as
    // empty strings to give it the right place.
    std::vector<std::string> files(SoundScreen::kLayoutText + 1);
    files[SoundScreen::kLayoutText] = soundLayout;
    const std::string packed = ParserMan::BuildPackedData(files);
    // The result is kept in a member and not asserted here; a test that depends on the layout has
    // to check it.
    parsed = parser.LoadConcatenatedData(reinterpret_cast<const uint8_t*>(packed.data()),
                                         static_cast<uint32_t>(packed.size())) == ZEL_OK;
    common.SetSaveGameData(NewData<SaveGameData>().Get());
    // Each call adds two values, music first and then sound effects, so two calls leave four
    // entries.
    CommonGameData::SetAudioVolumesHook([](float music, float sfx) {
      g_AppliedVolumes.push_back(music);
      g_AppliedVolumes.push_back(sfx);
    });
    SetUiHooks(ScriptedHooks());
    Analytics::SetObserver([](const char* category, const char* action, const char*, bool) {
      // An event without an action is recorded as its category alone, otherwise as
      // "category/action". The label is left out.
      g_Events.push_back(std::string(category) + (action && *action ? std::string("/") + action : ""));
    });
    SetStatisticObserver([](const char* category, const char* name, const char* value) {
      g_Statistics.push_back(std::string(category) + "/" + name + "/" + value);
    });
    Analytics::SetEndObserver([] { ++g_EndedTimedEvents; });
    // Pushed after the classes are registered and the hooks set, since showing the screen relies
    // on the first and may call the second.
    w.frontEnd->PushScreenStack(new FrontendMan::ScreenStack("TestScreenA", FrontEndTest::CLSID_TestScreenA));
    w.frontEnd->ShowTopScreen();
    ui.Frames(2);
    // Drops the entries this screen made while coming up, so a test sees what happens to it from
    // here on.
    FrontEndTest::ScreenLog().clear();
  }
  // This body runs before the members are destroyed, so the observers and hooks are gone while the
  // parser, the game data and the harness still exist. The UI hooks go back to empty ones, not to
  // those found at the start.
  ~Older() {
    Analytics::SetObserver(nullptr);
    Analytics::SetEndObserver(nullptr);
    SetStatisticObserver(nullptr);
    CommonGameData::SetAudioVolumesHook(nullptr);
    SetUiHooks({});
  }

  // Dereferences without a check and relies on the save the constructor put in place.
  SaveGameData& Save() { return *common.ReadSaveGameData(); }
  BaseScreen* Current() const { return w.frontEnd->GetCurrentScreen(); }
  template <class T>
  T* Screen() const {
    // Null when no screen is current or when it is of another type, which lets a test assert on
    // type and presence at once.
    return dynamic_cast<T*>(Current());
  }
  BaseWindow* Root() const { return Current() ? Current()->GetRootWindow() : nullptr; }
  // The back key, then the frames for what it queued.
  void Back() {
    w.frontEnd->RequestBack();
    ui.Frames(3);
  }
  std::string Top() const { return w.frontEnd->GetTopScreenName(); }

  // A reference, so the world has to outlive the fixture. WithFrontEnd hands it to the lambda in
  // which the fixture is a local.
  World& w;
  UiWorld ui;
  ParserMan parser;
  bool parsed = false;
  CommonGameData common;
};

}  // namespace OlderTest
