// The card screens' shared world on the front end's harness (a 480 x 320 display, frames of
// 20 ms): the classes registered, the resources the controls and the faces make by name, a game
// set-up with a save and the game flow scripted; and the deck and grid helpers.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "Support/FrontEndHarness.h"
#include "Support/TestFontImp.h"
#include "VunksVUD/Cards/CardTable.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GameSettings.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/Hud/ScreenGloomMan.h"
#include "VunksVUD/Screens/Cards/CardDetailScreen.h"
#include "VunksVUD/Screens/Cards/Q7_MyCardsScreen.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/CardDetailPanel.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/PauseScreen.h"
#include "VunksVUD/Ui/Q7_CardGridItem.h"
#include "VunksVUD/Ui/Q7_CardWindow.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "XBase/ZelClass.h"
#include "Xrm/XFontManager.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshDescriptor.h"
#include "Xrm/XNullDescriptor.h"
#include "src/Xrm/XrmBundleWriter.h"
#include "src/Xrm/XrmMeshContent.h"
#include "src/Xrm/XrmTemplates.h"

#include "VunksVUD/Screens/Cards/RandomHandScreen.h"
#include "VunksVUD/Screens/Cards/SelectCardsScreen.h"
#include "VunksVUD/Screens/Cards/SetWindScreen.h"
#include "VunksVUD/Screens/Cards/CardScreenParts.h"
#include "VunksVUD/Screens/Cards/CardsInPlayScreen.h"
#include "VunksVUD/Screens/Cards/ScrapCardScreen.h"
#include "VunksVUD/Screens/Cards/SelectHandScreen.h"

namespace {


using FrontEndHarness::UiWorld;
using FrontEndHarness::WindowInfo;
using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;

constexpr const char* kBundle = "CardScreensTest";

struct Flow {
  uint32_t state = 0, prompts = 0, pauseCount = 0;
  std::vector<uint32_t> sounds;
};
Flow g_Flow;

// Records what the back callback was called with.
struct Receiver {
  int backs = 0, actions = 0;
  void Back() { ++backs; }
  void Action() { ++actions; }
};

// The screens' world: the classes registered, the resources the controls and the face make by
// name, a game set-up with a save, the game flow scripted.
struct Cards {
  explicit Cards(World& world) : w(world), ui(world) {
    FrontEndTest::ReplaceClass(CLSID_CardDetailScreen, CardDetailScreen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_MyCardsScreen, Q7_MyCardsScreen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_BaseHandScreen, BaseHandScreen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_SelectHandScreen, SelectHandScreen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_RandomHandScreen, RandomHandScreen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_SelectCardsScreen, SelectCardsScreen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_SetWindScreen, SetWindScreen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_CardsInPlayScreen, CardsInPlayScreen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_ScrapCardScreen, ScrapCardScreen::StaticClass());
    XrmTest::SizePools(VunksGetSettingsTable());
    std::vector<ZelPtr<XBaseResourceDescriptor>> held;
    held.emplace_back(XrmTest::MakeDescriptor<XNullDescriptor>("NULL").Get());
    held.emplace_back(XrmTest::MakeText("Font").Get());
    ZelPtr<XMeshDescriptor> locator = XrmTest::MakeDescriptor<XMeshDescriptor>(Q7_DrawCard::kLocatorResource);
    XrmTest::SetMeshContent(locator.Get(), {{XString("In"), 0.3f}}, {{XString("Locator1")}}, false);
    held.emplace_back(locator.Get());
    for (const char* name : {"HealthRationsCard", "GaleForceCard", "ReducedDamageCard", "HealthBoostCard", "AdrenalineBoostCard", "SuperBoggyBCard", "BulletHole"})
      held.emplace_back(XrmTest::MakeSpriteSet(name, 128, 128).Get());
    std::vector<XBaseResourceDescriptor*> raw;
    for (auto& d : held) raw.push_back(d.Get());
    loaded = XrmTest::LoadDescriptors(kBundle, raw) == ZEL_OK;
    XFontManager::GetInstance()->SetImplementation(&glyphs);
    g_Flow = {};
    UiHooks hooks = GetUiHooks();
    hooks.getGameFlowState = [] { return g_Flow.state; };
    hooks.getOpenPromptCount = [] { return g_Flow.prompts; };
    hooks.setOpenPromptCount = [](uint32_t n) { g_Flow.prompts = n; };
    hooks.getPauseCount = [] { return g_Flow.pauseCount; };
    hooks.pauseGame = [] { ++g_Flow.pauseCount; };
    hooks.resumeGame = [] {
      if (g_Flow.pauseCount > 0) --g_Flow.pauseCount;
    };
    hooks.playMiscSound = [](uint32_t index) { g_Flow.sounds.push_back(index); };
    SetUiHooks(hooks);
    // The game set-up's containers and the text manager, which the harness does not make.
    RegisterDataClasses();
    (void)ZelRegisterPendingClasses();
    (void)ZelInitializeAllClasses();
    data.ResetSaveData();
    texts = CreateByClassId<TextMan>(CLSID_TextMan);
  }
  ~Cards() {
    texts.Reset();
    w.frontEnd->DestroyCurrentScreen();
    w.frontEnd->ClearScreenStack();
    SetUiHooks({});
    XFontManager::GetInstance()->SetImplementation(nullptr);
    GrmUnloadBundle(kBundle);
  }

  BaseScreen* Current() const { return w.frontEnd->GetCurrentScreen(); }
  WindowInfo Find(const char* name) const {
    BaseScreen* s = Current();
    return UiWorld::Find(s ? s->GetRootWindow() : nullptr, name);
  }
  static float Edge(const char* name) { return ScreenEdgeManager::FindEdgePosition(name); }
  // The selection, or the one waiting for the map's next update.
  std::string Focus(ControlNavigationMap& map) const {
    return map.GetSelected().IsEmpty() ? map.GetPending().c_str() : map.GetSelected().c_str();
  }
  void Key(uint32_t key, int frames = 3) {
    FrontEndHarness::ScriptedPad::RaiseKey(key);
    ui.Frames(frames);
  }

  World& w;
  UiWorld ui;
  CommonGameData data;
  ZelPtr<TextMan> texts;
  VunksTest::TestFontImp glyphs;
  bool loaded = false;
};

// Each cell's card and the text of its owned count.
[[maybe_unused]] std::vector<std::pair<int32_t, std::string>> Cells(GridList* grid) {
  std::vector<std::pair<int32_t, std::string>> out;
  for (uint32_t i = 0; grid && i < grid->GetItemCount(); ++i) {
    auto* cell = Q7_CardGridItem::Cast(grid->GetItem(i));
    if (!cell) continue;
    std::string count;
    for (uint32_t slot = 0; slot < Q7_DrawCard::kLayers; ++slot) {
      const Q7_DrawCard::Layer& layer = cell->Face().GetLayer(slot);
      if (layer.inUse && layer.kind == 5 && layer.text && layer.visible) count = layer.text->GetText().c_str();
    }
    out.emplace_back(cell->Face().GetCard(), count);
  }
  return out;
}

// The save's deck holding these cards alone (a copy for each time a card is named).
[[maybe_unused]] void SetDeck(CommonGameData& data, std::initializer_list<uint32_t> cards = {}) {
  for (uint32_t card = 0; card < kNumCardIds; ++card)
    while (data.GetDeckCardCount(card) > 0) data.UseDeckCard(card);
  for (uint32_t card : cards) data.AddCardToDeck(card);
}

}  // namespace
