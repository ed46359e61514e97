// The asynchronous mode's screens on the front end's harness (480 x 320, frames of 20 ms): the
// older toolkit's resources, the texts a case reads back, the game flow's open-prompt count,
// pause count and the "Misc" sounds scripted through the toolkit's hooks, and a test screen at
// the bottom of the stack for the pop-ups to cover.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Main/Ui/LegacyResources.h"
#include "Support/FrontEndHarness.h"
#include "Support/TextStoreGuard.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "Xrm/XDataResourceManager.h"

namespace OnlineScreensTest {

constexpr uint8_t kTextSection = 79;  // the tests' own; the guard takes its texts away
constexpr uint32_t kKeyUp = 0, kKeyDown = 1, kKeyRight = 2, kKeyLeft = 3, kKeySelect = 4;

// What the toolkit's hooks report of the game flow.
struct Flow {
  uint32_t state = 0, request = 0, prompts = 0, pauseCount = 0;
  std::vector<uint32_t> sounds;
};
inline Flow g_Flow;

struct OnlineWorld {
  explicit OnlineWorld(FrontEndTest::World& world, std::vector<std::pair<const char*, const char*>> texts = {})
      : w(world), ui(world) {
    EXPECT_TRUE(resources.loaded);
    g_Flow = {};
    UiHooks hooks = GetUiHooks();
    hooks.getGameFlowState = [] { return g_Flow.state; };
    hooks.getGameFlowRequest = [] { return g_Flow.request; };
    hooks.getOpenPromptCount = [] { return g_Flow.prompts; };
    hooks.setOpenPromptCount = [](uint32_t n) { g_Flow.prompts = n; };
    hooks.getPauseCount = [] { return g_Flow.pauseCount; };
    hooks.pauseGame = [] { ++g_Flow.pauseCount; };
    hooks.resumeGame = [] {
      if (g_Flow.pauseCount > 0) --g_Flow.pauseCount;
    };
    hooks.playMiscSound = [](uint32_t index) { g_Flow.sounds.push_back(index); };
    SetUiHooks(hooks);
    textMan = ZelPtr<TextMan>(static_cast<TextMan*>(static_cast<IXSerializable*>(ZelCreateInstance(CLSID_TextMan))));
    for (const auto& [key, text] : texts) AddText(key, text);
    w.frontEnd->ClearScreenStack();
    w.frontEnd->PushScreenStack(new FrontendMan::ScreenStack("TestScreenA", FrontEndTest::CLSID_TestScreenA));
    w.frontEnd->ShowTopScreen();
    ui.Frames(2);
  }
  ~OnlineWorld() {
    w.frontEnd->DestroyCurrentScreen();
    w.frontEnd->ClearScreenStack();
    w.frontEnd->ClearBackStack();
    textMan.Reset();
    SetUiHooks({});
  }
  OnlineWorld(const OnlineWorld&) = delete;
  OnlineWorld& operator=(const OnlineWorld&) = delete;

  static void AddText(const char* key, const char* text) {
    EXPECT_GE(GetDataResourceManager()->AddResource(key, text, kTextSection, XDataResourceManager::kFlagAllowChange), 0);
  }

  BaseScreen* Current() const { return w.frontEnd->GetCurrentScreen(); }
  std::string Shown() const {
    BaseScreen* s = Current();
    return s ? s->GetClass()->GetName() : "";
  }
  FrontEndHarness::WindowInfo Find(const char* name) const {
    BaseScreen* s = Current();
    return FrontEndHarness::UiWorld::Find(s ? s->GetRootWindow() : nullptr, name);
  }
  std::vector<std::string> Stack() const {
    std::vector<std::string> names;
    for (uint32_t i = 0; i < w.frontEnd->GetScreenStackDepth(); ++i)
      names.emplace_back(w.frontEnd->GetScreenStackEntry(i)->GetName().c_str());
    return names;
  }
  void Key(uint32_t key, int frames = 3) {
    FrontEndHarness::ScriptedPad::RaiseKey(key);
    ui.Frames(frames);
  }
  void Back(int frames = 3) {
    w.frontEnd->RequestBack();
    ui.Frames(frames);
  }
  // The sounds played since the last call.
  std::vector<uint32_t> TakeSounds() { return std::exchange(g_Flow.sounds, {}); }

  FrontEndTest::World& w;
  FrontEndHarness::UiWorld ui;
  FrontEndTest::LegacyResources resources{"OnlineScreensTest"};
  VunksTest::TextStoreGuard store;
  ZelPtr<TextMan> textMan;
};

}  // namespace OnlineScreensTest
