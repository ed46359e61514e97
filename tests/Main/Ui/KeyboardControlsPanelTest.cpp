// The key-binding panel on a generic screen of 480 x 320, as the settings screen opens it: the
// layout and its rows, the defaults of a first run, a capture with key events through SDL's
// queue (which also feed the keyboard's last key), the back key during a capture and after
// it, the cooldown after Return, Defaults, and what Close writes to the key-mapping settings.
#include <gtest/gtest.h>
#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "LegacyResources.h"
#include "Support/FrontEndHarness.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BasePanelStruct.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/KeyboardControlsPanel.h"
#include "VunksVUD/Ui/Q7_GenericScreen.h"
#include "VunksVUD/Ui/Q7_IconTextGridItem.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/TextButtonGridItem.h"
#include "VunksiPhoneZIZ/Classes/OSXInput.h"
#include "VunksiPhoneZIZ/Classes/OSXInputMapper.h"
#include "VunksiPhoneZIZ/Classes/OSXKeyboard.h"
#include "VunksiPhoneZIZ/Classes/ViewKeyboard.h"

namespace {

using FrontEndHarness::UiWorld;
using FrontEndTest::WithFrontEnd;
using FrontEndTest::World;

constexpr uint32_t kInput = SaveDictionaryStore::kInputDictionary;
// The index is the action's id, so kDefaults[4] = 13 is the key of action 4, which the capture
// test below takes away by pressing W. These 21 and the 12 quick-select keys make up the 33 codes
// that Close writes.
constexpr uint32_t kDefaults[21] = {36, 60, 0, 2, 13, 1, 49, 48, 8, 24, 27, 126, 125, 123, 124, 18, 19, 20, 21, 23, 5};
// Indexed by the distance from kIGAQuickSelect1. The last entry, 111, is the value later expected
// under "kIGAQuickSelect12".
constexpr uint32_t kQuickSelect[12] = {122, 120, 99, 118, 96, 97, 98, 100, 101, 109, 103, 111};

// These three functions are handed to the mapper as plain function pointers, so they carry no
// state and reach the store through its singleton. All of them work in the input dictionary's file
// or its keys.
bool GetMapping(const char* key, uint32_t* value) {
  return SaveDictionaryStore::GetInstance()->TryGetUInt(kInput, key, value);
}
void SetMapping(const char* key, uint32_t value, bool onlyIfAbsent) {
  SaveDictionaryStore::GetInstance()->SetUInt(kInput, key, value, onlyIfAbsent);
}
bool SaveMappings() { return ZelSucceeded(SaveDictionaryStore::GetInstance()->Save()); }
// Runs from the keyboard's back action, and does nothing when no front end exists.
void BackToFrontEnd() {
  if (FrontendMan* man = FrontendMan::GetInstance()) man->RequestBack();
}

// SDL's event queue on its dummy driver, the keyboard given SDL's calls, the back action of
// Escape handed to the front end as the game does.
struct Events {
  // The driver variable has to be set before SDL_Init, which reads it when it picks a video
  // driver. The dummy driver gives an event queue without a display.
  Events() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    EXPECT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    InstallKeyboardPlatformCalls();
    OSXKeyboard::SetBackAction(&BackToFrontEnd);
  }
  // The keyboard is a singleton that outlives this object, so its callbacks are cleared before SDL
  // shuts down. Otherwise it would keep pointers into a library that has ended.
  ~Events() {
    OSXKeyboard::SetBackAction(nullptr);
    OSXKeyboard::SetPlatformCalls({});
    SDL_Quit();
  }
};

// One panel on one screen with a first run's settings. Open has to come before Panel, KeyText or
// PressCell, because they need the slot it fills in. The singletons used here survive a test, so
// the constructor resets them and the destructor detaches the store and deletes its files.
struct PanelWorld {
  explicit PanelWorld(World& world) : w(world), ui(world) {
    EXPECT_TRUE(resources.loaded);
    OSXInput::GetInstance()->Activate();
    // The order matters: old files go first and the store is connected next, so LoadMappings finds
    // no saved binding and falls back to the defaults.
    SaveDictionaryStore::GetInstance()->DeleteFiles();
    OSXInputMapper::SetMappingStore(&GetMapping, &SetMapping, &SaveMappings);
    OSXInputMapper::GetInstance()->LoadMappings();  // a first run: the defaults
    // Clears a key left over from an earlier test in the same process.
    OSXKeyboard::GetInstance()->SetLastKey(OSXKeyboard::kNoKey);
    screen = ui.OpenScreen(Q7_GenericScreen::StaticClass());
    ui.Frames(2);
  }
  ~PanelWorld() {
    // The screen is released while the mapper still has its store; the store functions are taken
    // away only afterwards.
    screen.Reset();
    OSXInputMapper::SetMappingStore(nullptr, nullptr, nullptr);
    SaveDictionaryStore::GetInstance()->DeleteFiles();
  }

  // The panel on the settings screen's edges, shown and slid in.
  KeyboardControlsPanel* Open() {
    // The position is the base edge plus fraction times the span between the two outer edges. The
    // expected values below fit a span of 478 across and 318 down, one point inside the screen on
    // every side: -239 + 0.8 x 478 = 143.4 for the right edge, and 159 - 0.1 x 318 = 127.2 for the
    // top.
    const auto edge = [this](const char* name, const char* base, float fraction, float multiplier, uint32_t axis) {
      const bool across = axis == kEdgeAxis_Horizontal;
      edges.push_back(EdgeRelativeOffset::FindOrCreateBetween(
          name, EdgeId(ScreenEdgeManager::FindEdge(base)), EdgeId(ScreenEdgeManager::FindEdge(across ? "LEFT" : "TOP")),
          EdgeId(ScreenEdgeManager::FindEdge(across ? "RIGHT" : "BOTTOM")), fraction, multiplier, axis));
    };
    edge("KeyboardPanelRight", "LEFT", 0.8f, 0.0f, kEdgeAxis_Horizontal);
    // Its base is the edge created just before and is looked up by name, so the two calls cannot
    // be swapped: 143.4 - 0.6 x 478 = -143.4.
    edge("KeyboardPanelLeft", "KeyboardPanelRight", -0.6f, 1.0f, kEdgeAxis_Horizontal);
    edge("KeyboardPanelTop", "TOP", -0.1f, 1.0f, kEdgeAxis_Vertical);
    edge("KeyboardPanelBottom", "BOTTOM", 0.15f, 1.0f, kEdgeAxis_Vertical);
    BasePanelStruct record;
    record.name = "KeyboardChangePanel";
    record.SetSides("KeyboardPanelTop", "KeyboardPanelBottom", "KeyboardPanelLeft", "KeyboardPanelRight",
                    "KeyboardPanelRight");
    record.transitionMs = 150;
    record.boxStyle = 1;
    record.modal = 1;
    // This is why the tests can wait for Panel() to become null after a close: the slot is emptied
    // once the slide out is done.
    record.removeWhenHidden = 1;
    slot = screen->AddPanelToScreen<KeyboardControlsPanel>(record);
    EXPECT_NE(slot, kScreenIndex_None);
    screen->ShowPanel(slot);
    // The slide, and the slider's edge moving out while the lists have rows to scroll.
    Step(20);
    return Panel();
  }
  // Looks the slot up afresh on every call and gives null once the panel has been removed. A
  // pointer kept from Open must not be used after that point.
  KeyboardControlsPanel* Panel() const { return dynamic_cast<KeyboardControlsPanel*>(screen->GetPanel(slot)); }
  // Frames, each first taking SDL's events as the view's pump does.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) HandleKeyboardEvent(e);
      OSXKeyboard::RunBackAction();
      ui.Frame();
    }
  }
  // A key pressed and released through SDL's queue.
  void Press(SDL_Scancode code) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event e{};
      e.type = type;
      e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.key.keysym.scancode = code;
      SDL_PushEvent(&e);
    }
    Step(2);
  }
  // "(none)" stands for a missing cell or text control. It differs from the empty string, which is
  // a valid text while a capture blinks.
  std::string KeyText(uint32_t id) const {
    Q7_IconTextGridItem* cell = Q7_IconTextGridItem::Cast(Panel()->GetKeyList()->FindItemById(id));
    return cell && cell->GetTextControl() ? cell->GetTextControl()->GetText().c_str() : "(none)";
  }
  // Activates the cell directly, without pointer or keys. The ASSERT leaves only this function, so
  // a calling test carries on after a missing cell.
  void PressCell(uint32_t id) {
    BaseGridItem* cell = Panel()->GetKeyList()->FindItemById(id);
    ASSERT_NE(cell, nullptr);
    cell->Activate();
    Step(2);
  }
  float Edge(const char* name) const { return ScreenEdgeManager::FindEdgePosition(name); }

  World& w;
  // Declared before ui and screen, so SDL starts before them and, as members are destroyed in
  // reverse order, quits after them.
  Events events;
  UiWorld ui;
  FrontEndTest::LegacyResources resources{"KeyboardControlsPanelTest"};
  ZelPtr<BaseScreen> screen;
  int32_t slot = kScreenIndex_None;
  std::vector<EdgeId> edges;
};

TEST(KeyboardControlsPanel, LaysOutTwoListsOfNineRowsWithTheFixedRowsTheHeaderAndTheActions) {
  // A failed ASSERT returns from this lambda only, so the PanelWorld destructor still runs and
  // puts the singletons back.
  WithFrontEnd([](World& w) {
    PanelWorld p(w);
    KeyboardControlsPanel* panel = p.Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_NEAR(p.Edge("KeyboardPanelRight"), 143.4f, 0.01f);
    EXPECT_NEAR(p.Edge("KeyboardPanelLeft"), -143.4f, 0.01f);
    EXPECT_NEAR(p.Edge("KeyboardPanelTop"), 127.2f, 0.01f);
    EXPECT_NEAR(p.Edge("KeyboardPanelBottom"), -111.3f, 0.01f);
    EXPECT_NEAR(p.Edge("KeyboardDefaultLeft"), 57.36f, 0.01f);
    EXPECT_NEAR(p.Edge("KeyboardDefaultBottom"), -149.46f, 0.01f);
    EXPECT_NEAR(p.Edge("SliderLeft"), 123.32f, 0.01f);
    EXPECT_NEAR(p.Edge("KeyboardControlCenter"), 47.8f, 0.01f);

    GridList* names = panel->GetNameList();
    GridList* keys = panel->GetKeyList();
    ASSERT_TRUE(names && keys && panel->GetSlider());
    EXPECT_FLOAT_EQ(keys->GetVisibleLineCount(), 9.0f);
    EXPECT_FLOAT_EQ(names->GetVisibleLineCount(), 9.0f);
    // Three fixed rows and 21 actions. Action j is therefore at index j + 3, which puts Action20
    // at 23. The quick-select actions have no row.
    ASSERT_EQ(names->GetItemCount(), 24u);
    ASSERT_EQ(keys->GetItemCount(), 24u);
    struct Row {
      const char* name;
      int32_t nameId;
      const char* keyName;
      int32_t keyId;
    };
    const Row rows[] = {{"FE.Text.Action.Jump", 999, "", 28284},
                        {"FE.Text.Action.WeaponsPanel", 1000, "", 28285},
                        {"Action9999", 999, "Action9999", 99999},
                        {"Action0", 0, "Action0", 0},
                        {"Action20", 20, "Action20", 20}};
    const uint32_t at[] = {0, 1, 2, 3, 23};
    for (uint32_t i = 0; i < 5; ++i) {
      SCOPED_TRACE(rows[i].name);
      EXPECT_STREQ(names->GetItem(at[i])->GetName().c_str(), rows[i].name);
      EXPECT_EQ(names->GetItem(at[i])->GetId(), rows[i].nameId);
      EXPECT_STREQ(keys->GetItem(at[i])->GetName().c_str(), rows[i].keyName);
      EXPECT_EQ(keys->GetItem(at[i])->GetId(), rows[i].keyId);
    }
    auto nameText = [&](uint32_t i) {
      auto* cell = dynamic_cast<TextButtonGridItem*>(names->GetItem(i));
      return cell && cell->GetTextControl() ? std::string(cell->GetTextControl()->GetText().c_str()) : "(none)";
    };
    // Names and shown texts differ: row 0 is named "FE.Text.Action.Jump" but shows Pause, while
    // row 3, named "Action0", shows Jump.
    EXPECT_EQ(nameText(0), "FE.Text.Action.Pause");
    EXPECT_EQ(nameText(1), "FE.Text.Action.Select");
    EXPECT_EQ(nameText(2), "FE.Text.Action.Menu");
    EXPECT_EQ(nameText(3), "FE.Text.Action.Jump");
    EXPECT_EQ(p.KeyText(28284), "FE.Text.Keyboard.ESC");
    EXPECT_EQ(p.KeyText(28285), "FE.Text.Keyboard.RETURN");
    EXPECT_EQ(p.KeyText(99999), "FE.Text.Keyboard.UINavigation");

    // A first run shows the default keys.
    OSXKeyboard* keyboard = OSXKeyboard::GetInstance();
    for (uint32_t j = 0; j < 21; ++j) {
      SCOPED_TRACE(j);
      EXPECT_EQ(OSXInputMapper::GetInstance()->GetKeyForAction(static_cast<int32_t>(j)), kDefaults[j]);
      EXPECT_EQ(p.KeyText(j), keyboard->GetKeyDisplayName(kDefaults[j]));
    }
    for (uint32_t q = 0; q < 12; ++q)
      EXPECT_EQ(OSXInputMapper::GetInstance()->GetKeyForAction(kIGAQuickSelect1 + static_cast<int32_t>(q)),
                kQuickSelect[q]);

    // The lists and the slider scroll together.
    keys->SelectItemById(20);
    p.Step(30);
    EXPECT_NEAR(names->GetScrollOffset(), keys->GetScrollOffset(), 0.01f);
    EXPECT_GT(names->GetScrollOffset(), 1.0f);
  });
}

TEST(KeyboardControlsPanel, ACaptureBlinksAndTheNextKeyBindsItTakingItFromItsOwner) {
  WithFrontEnd([](World& w) {
    PanelWorld p(w);
    KeyboardControlsPanel* panel = p.Open();
    ASSERT_NE(panel, nullptr);
    p.PressCell(2);  // Walk Left
    ASSERT_TRUE(panel->IsCapturing());
    EXPECT_EQ(panel->GetWaitingCell()->GetId(), 2);
    EXPECT_EQ(panel->GetWaitingCell()->GetIconGraphicId(), KeyboardControlsPanel::kGraphicBlank);
    // It blinks: "FE.PressKey" and nothing in turn, every 300 ms of the time the tree is given
    // (the first logic tick past the period).
    std::vector<std::pair<uint32_t, std::string>> seen;
    // Records the time and text at each change. 50 frames of 20 ms are 1000 ms, and three changes
    // take at most 3 x 320 = 960 ms, which with the starting entry makes the four required below.
    for (int i = 0; i < 50; ++i) {
      p.Step();
      if (seen.empty() || seen.back().second != p.KeyText(2)) seen.emplace_back(p.ui.Now(), p.KeyText(2));
    }
    ASSERT_GE(seen.size(), 4u);
    for (size_t i = 1; i < seen.size(); ++i) {
      EXPECT_NE(seen[i].second == "FE.PressKey", seen[i - 1].second == "FE.PressKey");
      EXPECT_TRUE(seen[i].second == "FE.PressKey" || seen[i].second.empty()) << seen[i].second;
      if (i < 2) continue;  // the first entry is where the watch began
      EXPECT_GE(seen[i].first - seen[i - 1].first, 300u);
      EXPECT_LE(seen[i].first - seen[i - 1].first, 320u);
    }

    // A second key cell does nothing while one waits.
    p.PressCell(3);
    EXPECT_EQ(panel->GetWaitingCell()->GetId(), 2);

    // W is Up's key: Walk Left takes it and Up has none.
    p.Press(SDL_SCANCODE_W);
    EXPECT_FALSE(panel->IsCapturing());
    EXPECT_EQ(OSXInputMapper::GetInstance()->GetKeyForAction(kIGALeft), 13u);
    EXPECT_EQ(OSXInputMapper::GetInstance()->GetKeyForAction(kIGAUp), 255u);
    EXPECT_EQ(p.KeyText(2), OSXKeyboard::GetInstance()->GetKeyDisplayName(13));
    EXPECT_EQ(p.KeyText(4), "FE.Text.Keyboard.Unassigned");
    EXPECT_EQ(panel->GetCancelHandlerId(), -1);

    // Closing writes all 33 codes, the lost key as 255.
    testing::internal::CaptureStdout();
    panel->Close();
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("Input Mappings saved."), std::string::npos);
    SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
    EXPECT_EQ(store->GetInt(kInput, "kIGALeft"), 13);
    EXPECT_EQ(store->GetInt(kInput, "kIGAUp"), 255);
    EXPECT_EQ(store->GetInt(kInput, "kIGAQuickSelect12"), 111);
    // 12 frames are 240 ms, longer than the 150 ms slide, so the panel is gone by then.
    p.Step(12);
    EXPECT_EQ(p.Panel(), nullptr) << "hidden and removed";
  });
}

TEST(KeyboardControlsPanel, EscapeCancelsACaptureAndTheNextEscapeCloses) {
  WithFrontEnd([](World& w) {
    PanelWorld p(w);
    KeyboardControlsPanel* panel = p.Open();
    ASSERT_NE(panel, nullptr);
    p.PressCell(0);
    ASSERT_TRUE(panel->IsCapturing());
    // Escape arrives as a back request and meets the capture's own back entry first. That entry is
    // used up, so the second Escape reaches the one that closes the panel.
    p.Press(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(panel->IsCapturing());
    EXPECT_EQ(OSXInputMapper::GetInstance()->GetKeyForAction(kIGAJump), 36u) << "Escape cannot be bound";
    EXPECT_EQ(p.KeyText(0), "FE.Text.Keyboard.RETURN");
    EXPECT_EQ(panel->GetCancelHandlerId(), -1);
    ASSERT_NE(p.Panel(), nullptr);
    p.Press(SDL_SCANCODE_ESCAPE);
    p.Step(12);
    EXPECT_EQ(p.Panel(), nullptr);
    EXPECT_EQ(SaveDictionaryStore::GetInstance()->GetInt(kInput, "kIGAJump"), 36);
  });
}

TEST(KeyboardControlsPanel, AfterBindingReturnANewCaptureWaitsOneHundredAndTwentyMilliseconds) {
  WithFrontEnd([](World& w) {
    PanelWorld p(w);
    KeyboardControlsPanel* panel = p.Open();
    ASSERT_NE(panel, nullptr);
    p.PressCell(5);
    // Only the press is queued and one frame run, since Press would run two and let the cooldown
    // pass the 20 ms checked below.
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.state = SDL_PRESSED;
    down.key.keysym.scancode = SDL_SCANCODE_RETURN;
    SDL_PushEvent(&down);
    p.Step(1);
    EXPECT_FALSE(panel->IsCapturing());
    EXPECT_EQ(OSXInputMapper::GetInstance()->GetKeyForAction(kIGADown), 36u);
    EXPECT_LE(panel->GetCooldown(), 20u) << "Return's own press started nothing";
    // Five logic updates later (100 ms) the same cell's press is still refused; after the
    // sixth it starts a capture.
    while (panel->GetCooldown() < 100) {
      panel->StartRemap(5, 32);
      EXPECT_FALSE(panel->IsCapturing()) << "cooldown " << panel->GetCooldown();
      p.ui.Frames(1);
    }
    panel->StartRemap(5, 32);
    EXPECT_FALSE(panel->IsCapturing()) << "at 100 ms";
    p.ui.Frames(1);
    EXPECT_EQ(panel->GetCooldown(), 120u);
    panel->StartRemap(5, 32);
    EXPECT_TRUE(panel->IsCapturing()) << "after 120 ms";
  });
}

TEST(KeyboardControlsPanel, DefaultsEndACaptureSaveNothingAndLeaveItsBackEntryForOneBackKey) {
  WithFrontEnd([](World& w) {
    PanelWorld p(w);
    KeyboardControlsPanel* panel = p.Open();
    ASSERT_NE(panel, nullptr);
    // Saves a key that is not the default, so that 30 still being stored after ResetToDefaults
    // proves the reset changed the bindings in memory only. The change bypasses the panel, hence
    // the explicit refresh of its texts.
    ASSERT_EQ(OSXInputMapper::GetInstance()->SetKey(kIGALeft, 30), 0);
    ASSERT_TRUE(OSXInputMapper::GetInstance()->Save(false));
    panel->RefreshKeyTexts();
    p.PressCell(3);
    ASSERT_TRUE(panel->IsCapturing());
    panel->ResetToDefaults();
    EXPECT_FALSE(panel->IsCapturing());
    EXPECT_EQ(p.KeyText(2), OSXKeyboard::GetInstance()->GetKeyDisplayName(0));
    EXPECT_EQ(SaveDictionaryStore::GetInstance()->GetInt(kInput, "kIGALeft"), 30) << "nothing saved yet";
    EXPECT_NE(panel->GetCancelHandlerId(), -1) << "the capture's back entry stays";
    // The first back key only refreshes the texts; the second closes.
    p.w.frontEnd->RequestBack();
    p.Step(3);
    ASSERT_NE(p.Panel(), nullptr);
    EXPECT_EQ(panel->GetCancelHandlerId(), -1);
    p.w.frontEnd->RequestBack();
    p.Step(12);
    EXPECT_EQ(p.Panel(), nullptr);
    // Closing is what writes the defaults: 30 is replaced by action 2's default, 0.
    EXPECT_EQ(SaveDictionaryStore::GetInstance()->GetInt(kInput, "kIGALeft"), 0);
  });
}

TEST(KeyboardControlsPanel, CloseEndsARunningCaptureFirst) {
  WithFrontEnd([](World& w) {
    PanelWorld p(w);
    KeyboardControlsPanel* panel = p.Open();
    ASSERT_NE(panel, nullptr);
    // Taken with the panel open, so it already counts the panel's closing entry. From a depth of
    // 2, the capture makes it 3 and Close, removing both entries, leaves 1.
    const uint32_t depth = p.w.frontEnd->GetBackStackDepth();
    p.PressCell(4);
    ASSERT_TRUE(panel->IsCapturing());
    EXPECT_EQ(p.w.frontEnd->GetBackStackDepth(), depth + 1);
    panel->Close();
    EXPECT_FALSE(panel->IsCapturing());
    EXPECT_EQ(panel->GetCancelHandlerId(), -1);
    EXPECT_EQ(panel->GetCloseHandlerId(), -1);
    EXPECT_EQ(p.w.frontEnd->GetBackStackDepth(), depth - 1) << "neither back entry is left";
    // A key pressed while the panel slides out binds nothing.
    p.Press(SDL_SCANCODE_Q);
    EXPECT_EQ(OSXInputMapper::GetInstance()->GetKeyForAction(kIGAUp), 13u);
    p.Step(12);
    EXPECT_EQ(p.Panel(), nullptr);
  });
}

}  // namespace
