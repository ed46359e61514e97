// The pause menu over a match and the auto-save screen, on the front end's harness (480 x 320,
// frames of 20 ms) over a scripted game flow: the pause count, the open-prompt count, the state,
// the transitions asked for, the restarts and the save prompts as the hooks see them. The screen
// under the pause menu is a test screen that logs its lives; the how-to-play screen is a double
// registered under its class id.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Support/FrontEndHarness.h"
#include "Support/NullAudioMan.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/GameFeedbackData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Framework/CallbackPool.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Hud/Q7_HotSeatManager.h"
#include "VunksVUD/Ui/Q7_Box.h"
#include "VunksVUD/Hud/Q7_TeamHealthControl.h"
#include "VunksVUD/Hud/Q7_TeamHealthsControl.h"
#include "VunksVUD/Hud/ScreenGloomMan.h"
#include <memory>

#include "VunksVUD/Network/NetworkMan.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/ReplayMan.h"
#include "VunksVUD/Screens/AutoSaveScreen.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/PauseScreen.h"
#include "VunksVUD/Ui/Q7_PopUpPanel.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "XBase/ZelClass.h"
#include "XBase/Zelmo.h"
#include "ZelHelp/ZelTaskAppBase.h"
#include "Support/ScriptedAsyncGames.h"

namespace {

using FrontEndHarness::UiWorld;
using FrontEndHarness::WindowInfo;
using FrontEndTest::ScreenLog;
using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;
using Strings = std::vector<std::string>;

// The how-to-play screen's double: it logs its lives and goes back on request.
class HowToPlayDouble : public BaseScreen {
  ZEL_DECLARE_CLASS(HowToPlayDouble, XEntityClass)
 public:
  // The newest instance is published so that tests can reach a screen the front end created by
  // class id.
  HowToPlayDouble() { s_Live = this; }
  ~HowToPlayDouble() override {
    // Cleared only if it still points here, so that an old screen dying late does not hide a newer
    // one.
    if (s_Live == this) s_Live = nullptr;
  }
  static inline HowToPlayDouble* s_Live = nullptr;
};
// The record carries the real screen's name and class id, so the code that asks for how-to-play by
// id gets the double. The class object below takes the record's address.
ZEL_CLASS_RECORD(HowToPlayDouble, "Q7_HowToPlayScreen", CLSID_Q7_HowToPlayScreen, &g_VunksVUDUnit, 0);
XEntityClass HowToPlayDouble::s_Class(&s_HowToPlayDouble_Record, BaseScreen::StaticClass(),
                                      &ZelFactory<HowToPlayDouble>);

// The application, which holds the audio manager.
class AudioApp : public ZelHelp::ZelTaskAppBase {
 public:
  // Places the audio object in the base class's member, from which GetAudioManager hands it out.
  explicit AudioApp(IXAudioMan* audio) { m_AudioManager = audio; }
};

// The game flow and the game as the hooks see them.
struct ScriptedGame {
  // State 5 stands for a match under way and is the default; the auto-save tests also use 3 for
  // the front end.
  uint32_t state = 5, request = 0;
  uint32_t pauseCount = 0, prompts = 0;
  bool running = true;
  // The ticks count only the pause tick sound, and the restarts count calls to the restart hook.
  uint32_t ticks = 0, restarts = 0;
  std::vector<uint32_t> transitions;
  // The save prompts: bit 1 the auto-save switch, bit 0 idle; the sequences asked for.
  uint32_t saveFlags = 0x3;
  // Each request is stored as kind * 10 plus 1 if messages are on, so kind 2 with messages becomes
  // 21.
  std::vector<uint32_t> saveKinds;
  uint32_t saveSteps = 0, saveStepsToFinish = 3;
};
// The hooks are lambdas without captures, so the state they work on has to be global. Match resets
// it at the start of each test.
ScriptedGame g_Game;

// Asks the real network service for its flag, so tests switch the kind of game there. Without a
// service the game counts as local.
bool IsNetwork() {
  const NetworkMan* net = NetworkMan::GetInstance();
  return net && net->IsFlagSet(NetworkMan::kFlagGameRunning);
}

// Starts from the hooks already installed and replaces only those a match needs, so the others
// keep working as the harness set them.
UiHooks ScriptedHooks() {
  UiHooks hooks = GetUiHooks();
  hooks.getGameFlowState = [] { return g_Game.state; };
  hooks.getGameFlowRequest = [] { return g_Game.request; };
  hooks.isNetworkGame = &IsNetwork;
  hooks.isAsyncMatchRunning = [] {
    const TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
    return helper && helper->IsInAsyncMatch();
  };
  hooks.getPauseCount = [] { return g_Game.pauseCount; };
  hooks.pauseGame = [] { ++g_Game.pauseCount; };
  hooks.resumeGame = [] {
    // A resume with nothing paused leaves the count at 0; the unsigned value would otherwise wrap
    // to a huge number.
    if (g_Game.pauseCount > 0) --g_Game.pauseCount;
  };
  hooks.getOpenPromptCount = [] { return g_Game.prompts; };
  hooks.setOpenPromptCount = [](uint32_t n) { g_Game.prompts = n; };
  hooks.playMiscSound = [](uint32_t index) { g_Game.ticks += index == PauseScreen::kPauseTickSound ? 1 : 0; };
  hooks.isGameLogicRunning = [] { return g_Game.running; };
  hooks.restartGame = [] { ++g_Game.restarts; };
  hooks.requestGameFlowTransition = [](uint32_t r) { g_Game.transitions.push_back(r); };
  // Shifting a 32-bit value by 32 or more is undefined in C++, so such bits are reported as clear
  // before the shift.
  hooks.testSavePromptFlag = [](uint32_t bit) { return bit < 32 && ((g_Game.saveFlags >> bit) & 1u) != 0; };
  hooks.requestSaveSequence = [](BaseWindow*, uint32_t kind, bool messages) {
    g_Game.saveKinds.push_back(kind * 10 + (messages ? 1 : 0));
    // Clearing bit 0 marks the sequence as busy, and the step count starts afresh for each
    // request.
    g_Game.saveFlags &= ~1u;
    g_Game.saveSteps = 0;
  };
  hooks.updateSaveSequence = [] {
    // Steps count only while a sequence is busy. With the default of 3, the first two updates
    // leave it busy and the third sets the idle bit again.
    if ((g_Game.saveFlags & 1u) == 0 && ++g_Game.saveSteps >= g_Game.saveStepsToFinish) g_Game.saveFlags |= 1u;
  };
  return hooks;
}

// A match under way: the scripted game, a test screen as the match's screen, the pause menu,
// the auto-save screen and the how-to-play double registered, the game set-up and the audio.
struct Match {
  // Ends with the test screen shown and its log cleared, so what a test then finds in the log
  // comes from its own actions.
  explicit Match(World& world)
      : w(world),
        ui(world),
        app(static_cast<IXAudioMan*>(NullAudioMan::StaticClass()->CreateInstance())),
        audio(static_cast<NullAudioMan&>(*app.GetAudioManager())) {
    // The global state is reset before the hooks go in, so no hook sees counts from an earlier
    // test.
    g_Game = {};
    FrontEndTest::ReplaceClass(*SaveGameData::StaticClass()->GetClassId(), SaveGameData::StaticClass());
    common.SetSaveGameData(NewData<SaveGameData>().Get());
    FrontEndTest::ReplaceClass(CLSID_PauseScreen, PauseScreen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_AutoSaveScreen, AutoSaveScreen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_HowToPlayScreen, HowToPlayDouble::StaticClass());
    // Installed before any screen is shown, so even the first screen sees the scripted game.
    SetUiHooks(ScriptedHooks());
    w.frontEnd->PushScreenStack(new FrontendMan::ScreenStack("TestScreenA", FrontEndTest::CLSID_TestScreenA));
    w.frontEnd->ShowTopScreen();
    // The test screen gets its first frames before the log is emptied, which keeps its own
    // start-up out of the tests' comparisons.
    ui.Frames(2);
    ScreenLog().clear();
  }

  // Null while no menu is open, and also while how-to-play stands in its place; tests use that to
  // see whether the menu object is gone.
  PauseScreen* Pause() const { return PauseScreen::GetInstance(); }
  // The menu's panels hang under this window. It is null when there is no menu.
  BaseWindow* Panels() const { return Pause() ? Pause()->GetPanelParentWindow() : nullptr; }
  WindowInfo Find(const char* name) const { return UiWorld::Find(Panels(), name); }
  // Ten frames of 20 ms make 200 ms, enough for the page's 150 ms slide, so the buttons have come
  // to rest before a test clicks them.
  void Open() {
    w.frontEnd->OpenPauseScreen();
    ui.Frames(10);
  }
  // The back key, then the frames for what it queued.
  void Back() {
    w.frontEnd->RequestBack();
    ui.Frames(3);
  }
  // Raises the key on the scripted pad and gives the menu two frames to move its focus.
  void Key(uint32_t key) {
    FrontEndHarness::ScriptedPad::RaiseKey(key);
    ui.Frames(2);
  }
  // The pop-up's button of that text pressed, once the pop-up has slid in.
  bool PressPopUp(const char* text) {
    // Thirty frames are 600 ms of waiting, because a click goes by the button's position and must
    // not hit a pop-up that is still moving.
    ui.Frames(30);
    BaseScreen* screen = w.frontEnd->GetCurrentScreen();
    for (int32_t i = BaseScreen::kFirstPanelIndex; screen && i < BaseScreen::kFirstPanelIndex + 10; ++i) {
      auto* panel = dynamic_cast<Q7_PopUpPanel*>(screen->GetPanel(i));
      for (uint32_t j = 0; panel && j < 3; ++j) {
        Q7_StaticText* button = panel->GetButton(j);
        // The comparison is with the text as the test set-up shows it, such as "FEText.Yes".
        // Missing buttons and other texts are passed over.
        if (!button || std::string(button->GetText().c_str()) != text) continue;
        ui.Click(UiWorld::Find(screen->GetPanelParentWindow(), button->GetName().c_str()));
        ui.Frames(30);
        // Returns at once, because the press may have closed the pop-up and even the screen, and
        // the loops' pointers must not be used after that.
        return true;
      }
    }
    // No button with that text was found on any pop-up, so callers assert on the result.
    return false;
  }
  // Searches the window tree depth first and collects every match, so that a test can check that a
  // message is shown exactly once. A null root gives an empty list.
  static std::vector<BaseWindow*> FindTexts(BaseWindow* root, const char* text) {
    std::vector<BaseWindow*> found;
    if (!root) return found;
    if (Q7_StaticText* t = Q7_StaticText::Cast(root); t && std::string(t->GetText().c_str()) == text)
      found.push_back(root);
    for (uint32_t i = 0; i < root->GetChildCount(); ++i) {
      std::vector<BaseWindow*> more = FindTexts(root->GetChild(i), text);
      found.insert(found.end(), more.begin(), more.end());
    }
    return found;
  }
  // Counts the back-stack entries registered under a screen's name. The menu should have one while
  // open and none after, so a second or a leftover handler shows up here.
  uint32_t BackHandlersOf(const char* screen) const {
    uint32_t n = 0;
    for (uint32_t i = 0; i < w.frontEnd->GetBackStackDepth(); ++i)
      n += w.frontEnd->GetBackStackEntry(i).screenName == screen ? 1 : 0;
    return n;
  }

  World& w;
  UiWorld ui;
  // Declared before the audio reference, because members are initialised in declaration order and
  // the reference is taken from this object.
  AudioApp app;
  NullAudioMan& audio;
  CommonGameData common;
};

// A window that is not a text gives a readable placeholder, so a string comparison fails with a
// message instead of comparing a null pointer.
const char* TextOf(BaseWindow* window) {
  const Q7_StaticText* text = Q7_StaticText::Cast(window);
  return text ? text->GetText().c_str() : "(no text)";
}

TEST(PauseScreen, EscapeOpensTheMainPageAndEscapeAgainContinuesTheMatch) {
  WithFrontEnd([](World& w) {
    Match m(w);
    // Created before the menu opens, so that it receives the menu's fade requests.
    ScreenGloomMan gloom;
    // The hand-over's health bars stand over the match; the menu hides them while it is open.
    FrontEndTest::ReplaceClass(CLSID_Q7_HotSeatManager, Q7_HotSeatManager::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_TeamHealthsControl, Q7_TeamHealthsControl::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_TeamHealthControl, Q7_TeamHealthControl::StaticClass());
    ZelPtr<Q7_HotSeatManager> hotSeat = CreateByClassId<Q7_HotSeatManager>(CLSID_Q7_HotSeatManager);
    ASSERT_TRUE(hotSeat);
    hotSeat->Initialize();
    ASSERT_NE(hotSeat->GetPanel(), nullptr);
    ASSERT_NE(hotSeat->GetBand(), nullptr);
    ASSERT_TRUE(hotSeat->GetPanel()->IsShown());
    ASSERT_TRUE(hotSeat->GetBand()->IsShown());
    // Opened without the helper's ten frames, because the checks that follow look at the moment of
    // opening, before the page starts to slide.
    w.frontEnd->OpenPauseScreen();
    EXPECT_FALSE(hotSeat->GetPanel()->IsShown());
    EXPECT_FALSE(hotSeat->GetBand()->IsShown()) << "the band's box goes with its bars";
    EXPECT_EQ(gloom.GetPendingRequest(), ScreenGloomMan::kRequestFadeIn);
    ASSERT_NE(m.Pause(), nullptr);
    // The match's screen is cleaned up as the menu takes its place, and nothing else has been
    // logged.
    EXPECT_EQ(ScreenLog(), (Strings{"clean:TestScreenA"}));
    EXPECT_EQ(g_Game.ticks, 1u);
    EXPECT_EQ(g_Game.pauseCount, 1u);
    EXPECT_EQ(g_Game.prompts, 1u);
    EXPECT_TRUE(PauseScreen::IsGamePaused());
    // The main page slides in from the right edge to the alignment edge over 150 ms.
    const float align = ScreenEdgeManager::FindEdgePosition("PauseAlign");
    EXPECT_NEAR(align, 4.66f, 0.01f);
    EXPECT_NEAR(ScreenEdgeManager::FindEdgePosition("PauseMainLeft"), 239.0f, 0.01f);
    // Four frames are 80 ms of the 150 ms slide, so the edge must lie strictly between its start
    // and its end.
    m.ui.Frames(4);
    const float midway = ScreenEdgeManager::FindEdgePosition("PauseMainLeft");
    EXPECT_LT(midway, 239.0f);
    EXPECT_GT(midway, align + 1.0f);
    // Six more frames bring the total to 200 ms, past the end of the slide.
    m.ui.Frames(6);
    EXPECT_NEAR(ScreenEdgeManager::FindEdgePosition("PauseMainLeft"), align, 0.01f);
    EXPECT_TRUE(m.Find("PauseContinue").focused);
    EXPECT_STREQ(TextOf(m.Find("PauseTitle").window), "FEText.PAUSED");
    EXPECT_TRUE(m.Find("Advert").visible);
    EXPECT_FALSE(w.frontEnd->GetCurrentScreen()->IsPanelShown(m.Pause()->GetBackPanel()));
    EXPECT_EQ(m.BackHandlersOf("PauseScreen"), 1u);

    // Down and Up follow the links.
    m.Key(ControlNavigationMap::kKeyDown);
    // The links run Continue, Restart, Options, Quit: one step down reaches Restart, two more
    // reach Quit, and one step up returns to Options.
    EXPECT_TRUE(m.Find("PauseRestart").focused);
    m.Key(ControlNavigationMap::kKeyDown);
    m.Key(ControlNavigationMap::kKeyDown);
    EXPECT_TRUE(m.Find("PauseQuit").focused);
    m.Key(ControlNavigationMap::kKeyUp);
    EXPECT_TRUE(m.Find("PauseOptions").focused);

    // Emptied so that the first entry after Back shows what closing the menu did to the screen
    // below.
    ScreenLog().clear();
    m.Back();
    EXPECT_EQ(m.Pause(), nullptr);
    ASSERT_FALSE(ScreenLog().empty());
    EXPECT_EQ(ScreenLog().front(), "init:TestScreenA") << "the screen below is made again";
    EXPECT_EQ(g_Game.pauseCount, 0u);
    EXPECT_EQ(g_Game.prompts, 0u);
    EXPECT_FALSE(PauseScreen::IsGamePaused());
    EXPECT_FALSE(PauseScreen::HoldsPause());
    EXPECT_EQ(m.BackHandlersOf("PauseScreen"), 0u);
    // Still the single tick from opening; closing the menu does not sound it again.
    EXPECT_EQ(g_Game.ticks, 1u);
    EXPECT_EQ(gloom.GetPendingRequest(), ScreenGloomMan::kRequestFadeOut);
    EXPECT_TRUE(hotSeat->GetPanel()->IsShown()) << "continuing shows the health bars again";
    EXPECT_TRUE(hotSeat->GetBand()->IsShown());
  });
}

// A pause screen made clears the pause flag; the one that takes the pause sets it again.
TEST(PauseScreen, ConstructingOneClearsThePauseFlag) {
  WithFrontEnd([](World& w) {
    Match m(w);
    PauseScreen::SetGamePaused(true);
    ASSERT_TRUE(PauseScreen::IsGamePaused());
    {
      // Made straight from the class object and not through the front end, so that construction
      // alone is tested, without the step that takes the pause.
      ZelPtr<PauseScreen> made(
          static_cast<PauseScreen*>(static_cast<IXSerializable*>(PauseScreen::StaticClass()->CreateInstance())));
      ASSERT_TRUE(made);
      EXPECT_FALSE(PauseScreen::IsGamePaused());
      EXPECT_EQ(PauseScreen::GetInstance(), made.Get());
    }
    // The instance pointer is cleared with the object, so nothing can reach the screen that has
    // gone.
    EXPECT_EQ(PauseScreen::GetInstance(), nullptr);
    // Puts the flag in a known state, so that a set flag after Open can only come from the menu
    // taking its pause.
    PauseScreen::SetGamePaused(false);
    m.Open();
    EXPECT_TRUE(PauseScreen::IsGamePaused());
    m.Back();
  });
}

// Makes the base class's SetState public, so a test can place the turn logic in a given state
// without playing a match up to it.
class TurnLogicInState : public BaseTurnLogic {
 public:
  using BaseTurnLogic::SetState;
};

// In an asynchronous match on the local team's turn, quit waits for a turn state that may be
// left.
TEST(PauseScreen, QuitInAnAsynchronousMatchOnTheLocalTurnOnlyFromTheStatesThatMayBeLeft) {
  // Handing over allows quitting at sub-state 10 but not at 0, and a running turn blocks it only
  // when it is the local team's. The two last rows differ in nothing but whose turn it is.
  const struct {
    uint32_t state, subState;
    bool localTurn, enabled;
  } cases[] = {{BaseTurnLogic::kStateTeleportIn, 0, true, true},     {BaseTurnLogic::kStatePreTurn, 0, true, true},
               {BaseTurnLogic::kStateHotSeat, 0, true, true},        {BaseTurnLogic::kStateAsyncObserve, 0, true, true},
               {BaseTurnLogic::kStateTurnHandingOver, 10, true, true}, {BaseTurnLogic::kStateTurnHandingOver, 0, true, false},
               {BaseTurnLogic::kStateInTurn, 0, true, false},        {BaseTurnLogic::kStateInTurn, 0, false, true}};
  WithFrontEnd([&cases](World& w) {
    Match m(w);
    TurnBasedMatchHelper helper;
    VunksTest::ScriptedAsyncGames helperGames{helper};
    helperGames.SetMatchRunning(true);
    TurnLogicInState turns;
    for (const auto& c : cases) {
      SCOPED_TRACE("state " + std::to_string(c.state) + "/" + std::to_string(c.subState) +
                   (c.localTurn ? " on the local turn" : " on the other's turn"));
      turns.SetState(c.state, c.subState);
      helperGames.SetLocalTeamTurn(c.localTurn);
      // The menu is opened anew for each row, so that the quit button is judged under the state
      // just set.
      m.Open();
      EXPECT_EQ(!m.Find("PauseQuit").disabled, c.enabled);
      m.Back();
    }
  });
}

TEST(PauseScreen, ADisabledRestartIsSkippedAndRestartIsDisabledWhereTheMatchCannotRestart) {
  WithFrontEnd([](World& w) {
    Match m(w);
    // Set before the menu opens, since the restart button must already be disabled on the first
    // page shown.
    g_Game.running = false;
    m.Open();
    EXPECT_TRUE(m.Find("PauseRestart").disabled);
    m.Key(ControlNavigationMap::kKeyDown);
    EXPECT_TRUE(m.Find("PauseOptions").focused) << "the disabled restart is passed over";
    m.Back();
    // In an asynchronous match restart is never offered.
    g_Game.running = true;
    TurnBasedMatchHelper helper;
    VunksTest::ScriptedAsyncGames helperGames{helper};
    helperGames.SetMatchRunning(true);
    m.Open();
    EXPECT_TRUE(m.Find("PauseRestart").disabled);
    m.Back();
    // With the same match no longer asynchronous the button returns, so nothing else was holding
    // it disabled.
    helperGames.SetMatchRunning(false);
    m.Open();
    EXPECT_FALSE(m.Find("PauseRestart").disabled);
    m.Back();
    // Nor while the task manager has a snapshot or a restore pending. The empty requests are
    // refused at the next tick, which clears them.
    for (bool restore : {false, true}) {
      SCOPED_TRACE(restore ? "restore pending" : "snapshot pending");
      if (restore)
        w.tasks->RequestRestore(0, nullptr, 0, nullptr, nullptr);
      else
        w.tasks->RequestSnapshot(0, nullptr, 0, nullptr, nullptr);
      // Makes sure the request is really pending; otherwise the disabled button below would prove
      // nothing.
      ASSERT_NE(w.tasks->GetRequestFlags(), 0u);
      // Opened without running frames, because the next tick would already clear the request.
      w.frontEnd->OpenPauseScreen();
      EXPECT_TRUE(m.Find("PauseRestart").disabled);
      m.ui.Frames(10);
      // The requests are gone after these frames, which leaves the next round and the final check
      // with a clean task manager.
      EXPECT_EQ(w.tasks->GetRequestFlags(), 0u);
      m.Back();
    }
    m.Open();
    EXPECT_FALSE(m.Find("PauseRestart").disabled) << "offered again once the requests are done";
    m.Back();
  });
}

TEST(PauseScreen, TheOptionsPageTogglesMusicAndEffectsAndWritesThemOnlyAtCleanUp) {
  WithFrontEnd([](World& w) {
    Match m(w);
    m.Open();
    ASSERT_TRUE(m.ui.Click(m.Panels(), "PauseOptions"));
    m.ui.Frames(10);
    EXPECT_TRUE(m.Find("PauseOptionsMusicValue").focused);
    EXPECT_EQ(m.BackHandlersOf("PauseScreen"), 1u) << "one handler on each page";
    const WindowInfo back = m.Find("PauseBackButton");
    EXPECT_TRUE(w.frontEnd->GetCurrentScreen()->IsPanelShown(m.Pause()->GetBackPanel()));
    EXPECT_NEAR(back.left, -231.05f, 0.05f);
    EXPECT_NEAR(back.right, -191.3f, 0.05f);

    SaveDictionaryStore* settings = SaveDictionaryStore::GetInstance();
    // The store gets a known value first, so that a write made too early by the options page could
    // be noticed.
    settings->SetBool("bMusic", true, false);
    const bool musicBefore = m.common.ReadSaveGameData()->GetbMusic();
    // Indexed by the state of the switch: entry 0 is the look of "off" and entry 1 of "on".
    const struct {
      const char* text;
      uint32_t box;
    } looks[2] = {{"FEText.Off", 16}, {"FEText.On", 13}};
    // Two clicks, the first away from the starting value and the second back to it, so both looks
    // are seen and the music ends as it began.
    for (int i = 0; i < 2; ++i) {
      const bool on = i == 0 ? !musicBefore : musicBefore;
      ASSERT_TRUE(m.ui.Click(m.Panels(), "PauseOptionsMusicValue"));
      EXPECT_EQ(m.common.ReadSaveGameData()->GetbMusic(), on);
      // The audio manager must follow at the click, although the settings store is not written
      // yet.
      EXPECT_EQ(m.audio.GetMusicEnabledSwitch(), on ? 1 : 0);
      const auto* value = Q7_StaticText::Cast(m.Find("PauseOptionsMusicValue").window);
      ASSERT_NE(value, nullptr);
      EXPECT_STREQ(value->GetText().c_str(), looks[on ? 1 : 0].text);
      EXPECT_EQ(value->GetBoxStyle(), looks[on ? 1 : 0].box);
    }
    ASSERT_TRUE(m.ui.Click(m.Panels(), "PauseOptionsSFXValue"));
    EXPECT_FALSE(m.common.ReadSaveGameData()->GetbSFX());
    EXPECT_EQ(m.audio.GetSfxEnabledSwitch(), 0);
    EXPECT_TRUE(settings->GetBool("bMusic"));
    // The store is set to true after the effects were switched off, so a false found there later
    // can only have been written by the clean-up.
    settings->SetBool("bSfx", true, false);
    EXPECT_TRUE(settings->GetBool("bSfx")) << "not written before the clean-up";

    // Escape on the options page shows the main page again; the controls button adds nothing
    // while the key-binding panel cannot be made.
    m.Back();
    EXPECT_EQ(m.Pause()->GetCurrentPage(), m.Pause()->GetMainPanel());
    EXPECT_EQ(PauseScreen::GetLastPage(), PauseScreen::kPageMain);
    EXPECT_EQ(m.BackHandlersOf("PauseScreen"), 1u);
    ASSERT_TRUE(m.ui.Click(m.Panels(), "PauseOptions"));
    m.ui.Frames(10);
    ASSERT_TRUE(m.ui.Click(m.Panels(), "PauseOptionsControls"));
    EXPECT_EQ(m.Pause()->FindPanelByName("KeyboardChangePanel"), nullptr);

    // The first Back leads from the options to the main page, and the second closes the menu and
    // so runs the clean-up.
    m.Back();
    m.Back();
    EXPECT_EQ(m.Pause(), nullptr);
    EXPECT_FALSE(settings->GetBool("bSfx")) << "written at the clean-up";
  });
}

TEST(PauseScreen, HowToPlayAndBackReopensTheOptionsPageOverTheSamePause) {
  // Both kinds of game take the same round trip, since a network game holds no pause but still
  // counts a prompt.
  for (bool network : {false, true}) {
    WithFrontEnd([network](World& w) {
      SCOPED_TRACE(network ? "network game" : "local match");
      Match m(w);
      // The front end's network service, or one of the test's own where it made none.
      std::unique_ptr<NetworkMan> ownService;
      // A service is made only where none exists, and the pointer removes it at the end of the
      // test. A service of the front end's own is left alone.
      if (!NetworkMan::GetInstance()) ownService = std::make_unique<NetworkMan>();
      NetworkMan& net = *NetworkMan::GetInstance();
      net.SetFlags(network, NetworkMan::kFlagGameRunning, NetworkMan::kFlagEnd);
      m.Open();
      // Remembered before the detour, so the same checks serve for both kinds of game: the counts
      // must not move on the way out or back.
      const uint32_t pauses = g_Game.pauseCount, prompts = g_Game.prompts;
      EXPECT_EQ(pauses, network ? 0u : 1u);
      EXPECT_EQ(prompts, 1u);
      ASSERT_TRUE(m.ui.Click(m.Panels(), "PauseOptions"));
      m.ui.Frames(10);
      ASSERT_TRUE(m.ui.Click(m.Panels(), "PauseOptionsHowToPlay"));
      ASSERT_NE(HowToPlayDouble::s_Live, nullptr);
      // The menu object is gone while how-to-play is shown, yet the counts below stay up, so the
      // pause is kept apart from the screen that took it.
      EXPECT_EQ(m.Pause(), nullptr);
      EXPECT_EQ(g_Game.pauseCount, pauses);
      EXPECT_EQ(g_Game.prompts, prompts);
      HowToPlayDouble::s_Live->ReturnToPreviousScreen();
      m.ui.Frames(10);
      ASSERT_NE(m.Pause(), nullptr);
      // The new menu object opens on the page that was left and not on the main page.
      EXPECT_EQ(m.Pause()->GetCurrentPage(), m.Pause()->GetOptionsPanel());
      EXPECT_EQ(g_Game.ticks, network ? 0u : 1u) << "no second tick";
      EXPECT_EQ(g_Game.pauseCount, pauses);
      EXPECT_EQ(g_Game.prompts, prompts);
      EXPECT_EQ(PauseScreen::IsGamePaused(), !network);
      // Back to the main page, then continue: everything given back.
      m.Back();
      m.Back();
      EXPECT_EQ(m.Pause(), nullptr);
      EXPECT_EQ(g_Game.pauseCount, 0u);
      EXPECT_EQ(g_Game.prompts, 0u);
      // Checks the menu's own book-keeping as well as the hooks' counts, since a pause could be
      // missing from one and not the other.
      EXPECT_EQ(PauseScreen::GetOutstandingPauses(), 0u);
    });
  }
}

// The match torn down while the how-to-play screen stands over the pause it keeps: the game's
// tear-down gives the pause back, and the next pause menu takes one of its own.
TEST(PauseScreen, APauseKeptOverHowToPlayGoesWithTheGame) {
  WithFrontEnd([](World& w) {
    Match m(w);
    m.Open();
    // The page functions are called directly, because this test is about who holds the pause and
    // not about the clicks.
    m.Pause()->ShowOptionsPage();
    m.Pause()->OnHowToPlay();
    ASSERT_NE(HowToPlayDouble::s_Live, nullptr);
    // Destroys how-to-play without its way back, so no new menu comes up to take over the pause
    // that was kept.
    w.frontEnd->DestroyCurrentScreen();
    EXPECT_EQ(g_Game.pauseCount, 1u) << "still held by the menu that went to how to play";
    PauseScreen::ReleaseHeldPause();
    EXPECT_EQ(g_Game.pauseCount, 0u);
    EXPECT_EQ(g_Game.prompts, 0u);
    EXPECT_FALSE(PauseScreen::HoldsPause());
    PauseScreen::ReleaseHeldPause();  // nothing held: nothing happens
    // The entries below are dropped too, so the menu opened next starts fresh and does not resume
    // the earlier round trip.
    w.frontEnd->ClearScreenStack();
    m.Open();
    EXPECT_EQ(g_Game.pauseCount, 1u);
    // One tick came from the first menu and one from the second, which shows that the second took
    // a pause of its own.
    EXPECT_EQ(g_Game.ticks, 2u);
    m.Pause()->OnContinue();
    EXPECT_EQ(g_Game.pauseCount, 0u);
  });
}

TEST(PauseScreen, QuitAsksByTheKindOfMatchAndYesLeavesIt) {
  const struct {
    const char* what;
    bool network, async;
    const char* message;
  } cases[] = {{"local", false, false, "Prompt.Quit"},
               {"network", true, false, "FEText.LeaveGame"},
               {"asynchronous", false, true, "Prompt.AsyncQuit"}};
  for (const auto& c : cases) {
    WithFrontEnd([&c](World& w) {
      SCOPED_TRACE(c.what);
      Match m(w);
      // The front end's network service, or one of the test's own where it made none.
      std::unique_ptr<NetworkMan> ownService;
      if (!NetworkMan::GetInstance()) ownService = std::make_unique<NetworkMan>();
      NetworkMan& net = *NetworkMan::GetInstance();
      net.SetFlags(c.network, NetworkMan::kFlagGameRunning, NetworkMan::kFlagEnd);
      TurnBasedMatchHelper helper;
      VunksTest::ScriptedAsyncGames helperGames{helper};
      // The asynchronous row has no network flag and the network row no asynchronous match, so
      // each message has a single possible cause.
      helperGames.SetMatchRunning(c.async);
      FrontEndTest::ReplaceClass(*GameFeedbackData::StaticClass()->GetClassId(), GameFeedbackData::StaticClass());
      m.common.SetFeedbackReturnToMainMenu();  // makes the match's feedback record
      // Set to true beforehand, so that the value can be seen to survive "No" and to be cleared by
      // "Yes".
      m.common.SetFeedbackShowChallengeMessage(true);
      ASSERT_TRUE(m.common.GetFeedbackShowChallengeMessage());
      m.Open();
      ASSERT_TRUE(m.ui.Click(m.Panels(), "PauseQuit"));
      m.ui.Frames(10);
      // Exactly one window may carry the message; a prompt opened twice would be found here.
      ASSERT_EQ(Match::FindTexts(m.Pause()->GetPanelParentWindow(), c.message).size(), 1u);
      // "No" only closes the pop-up.
      ASSERT_TRUE(m.PressPopUp("FEText.No"));
      m.ui.Frames(10);
      ASSERT_NE(m.Pause(), nullptr);
      EXPECT_TRUE(g_Game.transitions.empty());
      EXPECT_TRUE(m.common.GetFeedbackShowChallengeMessage());
      ASSERT_TRUE(m.ui.Click(m.Panels(), "PauseQuit"));
      m.ui.Frames(10);
      // Leaving asks the network service to clean up: the request waits, or the service has
      // carried it out already and closed its players.
      const char* names[1] = {"Ann"};
      // The players exist only so that their removal can be seen, in case the service cleans up
      // before the test looks.
      net.CreatePlayers(1, names);
      ASSERT_NE(net.GetPlayerSet(), nullptr);
      ASSERT_TRUE(m.PressPopUp("FEText.Yes"));
      EXPECT_EQ(m.Pause(), nullptr);
      EXPECT_EQ(g_Game.transitions, (std::vector<uint32_t>{1}));
      EXPECT_FALSE(m.common.GetFeedbackShowChallengeMessage()) << "no challenge message after leaving";
      EXPECT_TRUE(net.GetRequest() == NetworkMan::kRequestCleanUp || net.GetPlayerSet() == nullptr)
          << net.GetRequest();
      EXPECT_FALSE(net.IsFlagSet(NetworkMan::kFlagGameRunning) && net.GetRequest() != NetworkMan::kRequestCleanUp);
      // Compares two truth values, so it checks both ways: a network match returns to screen 7,
      // and the other kinds must not.
      EXPECT_EQ(m.common.GetUIReturnScreen() == 7, c.network);
      EXPECT_EQ(g_Game.pauseCount, 0u);
      EXPECT_EQ(g_Game.prompts, 0u);
    });
  }
}

TEST(PauseScreen, RestartReleasesThePauseClearsTheScreensAndRebuildsTheMatch) {
  WithFrontEnd([](World& w) {
    Match m(w);
    // A replay was playing slowed down when the menu opened.
    ReplayMan::SetPlaybackSpeed(0.6f, 0.3f);
    // ... and the weapon selection stood open.
    TurnLogicInState turns;
    // Opened here so that the test can tell the two answers apart: "No" must leave the panel open
    // and "Yes" must close it.
    turns.OpenWeaponPanel();
    ASSERT_TRUE(turns.IsWeaponPanelOpen());
    m.Open();
    ASSERT_TRUE(m.ui.Click(m.Panels(), "PauseRestart"));
    m.ui.Frames(10);
    ASSERT_TRUE(m.PressPopUp("FEText.No"));
    EXPECT_TRUE(turns.IsWeaponPanelOpen()) << "no leaves the match as it was";
    EXPECT_EQ(g_Game.restarts, 0u);
    ASSERT_TRUE(m.ui.Click(m.Panels(), "PauseRestart"));
    m.ui.Frames(10);
    ASSERT_TRUE(m.PressPopUp("FEText.Yes"));
    EXPECT_EQ(g_Game.restarts, 1u);
    EXPECT_FALSE(turns.IsWeaponPanelOpen());
    EXPECT_FLOAT_EQ(ReplayMan::GetPlaybackPitch(), 1.0f);
    EXPECT_EQ(m.Pause(), nullptr);
    // Restart clears the entire stack, including the entry of the match's own screen under the
    // menu.
    EXPECT_EQ(w.frontEnd->GetScreenStackDepth(), 0u);
    EXPECT_EQ(g_Game.pauseCount, 0u);
    EXPECT_EQ(g_Game.prompts, 0u);
    EXPECT_EQ(m.BackHandlersOf("PauseScreen"), 0u);
  });
}

TEST(PauseScreen, AnotherOverlaysPauseOutlivesThePauseMenu) {
  WithFrontEnd([](World& w) {
    Match m(w);
    PauseScreen::SetGamePaused(true);  // a card screen's, say
    m.Open();
    // The pauses add up: one from the flag set above and one from the menu.
    EXPECT_EQ(g_Game.pauseCount, 2u);
    m.Back();
    EXPECT_EQ(m.Pause(), nullptr);
    EXPECT_EQ(g_Game.pauseCount, 1u) << "the other overlay still holds the match";
    EXPECT_EQ(g_Game.prompts, 1u);
    EXPECT_TRUE(PauseScreen::IsGamePaused());
    // The other holder lets go, and only now do both counts reach zero.
    PauseScreen::SetGamePaused(false);
    EXPECT_EQ(g_Game.pauseCount, 0u);
    EXPECT_EQ(g_Game.prompts, 0u);
  });
}

TEST(PauseScreen, APauseMenuDestroyedUnderItsPauseReleasesIt) {
  WithFrontEnd([](World& w) {
    Match m(w);
    m.Open();
    // The match is torn down under the menu.
    w.frontEnd->DestroyCurrentScreen();
    EXPECT_EQ(m.Pause(), nullptr);
    // No Back or Continue was used, so the pause must have been given back by the menu's own
    // tear-down.
    EXPECT_EQ(g_Game.pauseCount, 0u);
    EXPECT_EQ(g_Game.prompts, 0u);
    EXPECT_FALSE(PauseScreen::HoldsPause());
  });
}

TEST(PauseScreen, AThousandRoundsLeaveNothingBehind) {
  WithFrontEnd([](World& w) {
    Match m(w);
    // The first round makes the lasting edges, fonts and pools.
    m.Open();
    m.Back();
    // Gathers the things a round could leak: callback slots, screen edges, back handlers, pauses,
    // prompts and root windows. One lost per round would shift a value by a thousand.
    const auto count = [&w] {
      const ZelClass* roots = Zelmo::GetInstance()->FindClass(CLSID_RootWindow);
      return std::vector<uint32_t>{w.pool->GetFreeCount(),
                                   ScreenEdgeManager::GetLiveEdgeCount(),
                                   w.frontEnd->GetBackStackDepth(),
                                   g_Game.pauseCount,
                                   g_Game.prompts,
                                   roots ? roots->GetInstanceCount() : 0u};
    };
    // Taken after the warm-up round, so objects that are made once and kept are already part of
    // the baseline.
    const std::vector<uint32_t> before = count();
    for (int round = 0; round < 1000; ++round) {
      w.frontEnd->OpenPauseScreen();
      // A single frame of 20 ms is shorter than the slide, so each round closes the menu while its
      // page is still moving.
      m.ui.Frame();
      w.frontEnd->RequestBack();
      m.ui.Frame();
    }
    EXPECT_EQ(count(), before) << "opened and continued";
    for (int round = 0; round < 1000; ++round) {
      w.frontEnd->OpenPauseScreen();
      m.Pause()->ShowOptionsPage();
      m.Pause()->OnHowToPlay();
      // Used without a check or a frame in between, because how-to-play is shown within the call
      // above.
      HowToPlayDouble::s_Live->ReturnToPreviousScreen();
      m.ui.Frame();
      // Back on the options page would only return to the main page, so the main page is shown
      // first and Back then closes the menu.
      m.Pause()->ShowMainPage();
      w.frontEnd->RequestBack();
      m.ui.Frame();
    }
    EXPECT_EQ(count(), before) << "with a how-to-play round trip";
    EXPECT_EQ(m.Pause(), nullptr);
  });
}

// ---- The auto-save screen ---------------------------------------------------------------------

TEST(AutoSaveScreen, InAMatchItSavesUnderThePauseThenAsksForTheFrontEndUntilTornDown) {
  WithFrontEnd([](World& w) {
    Match m(w);
    w.frontEnd->ShowAutoSaveScreen();
    ASSERT_NE(AutoSaveScreen::GetInstance(), nullptr);
    EXPECT_EQ(g_Game.pauseCount, 1u);
    EXPECT_EQ(g_Game.saveKinds, (std::vector<uint32_t>{21})) << "kind 2, messages on";
    // Only graphics passes advance the sequence.
    for (int i = 0; i < 5; ++i) w.tasks->LogicUpdate(m.ui.Now() + 20 * (i + 1));
    EXPECT_FALSE(AutoSaveScreen::GetInstance()->IsDone());
    EXPECT_TRUE(g_Game.transitions.empty());
    // These frames include graphics passes, and four of them cover the three steps.
    m.ui.Frames(4);
    EXPECT_TRUE(AutoSaveScreen::GetInstance()->IsDone());
    m.ui.Frames(3);
    // The request for the front end is repeated while the screen waits, so several frames leave
    // several requests, all of them the same.
    EXPECT_GE(g_Game.transitions.size(), 3u);
    EXPECT_TRUE(std::all_of(g_Game.transitions.begin(), g_Game.transitions.end(), [](uint32_t r) { return r == 1; }));
    // The game flow tears the match down.
    w.frontEnd->DestroyCurrentScreen();
    EXPECT_EQ(g_Game.pauseCount, 0u);
    EXPECT_EQ(g_Game.prompts, 0u);
  });
}

TEST(AutoSaveScreen, OutsideAMatchOrWithTheSwitchOffItTouchesNoPause) {
  const struct {
    const char* what;
    // The flags 0x3 mean switch on and idle, and 0x1 means switch off and idle. The first row
    // therefore still saves, but without a pause, and the second asks for no save at all.
    uint32_t state, flags;
    uint32_t requests;
  } cases[] = {{"front end", 3, 0x3, 1}, {"switch off in a match", 5, 0x1, 0}};
  for (const auto& c : cases) {
    WithFrontEnd([&c](World& w) {
      SCOPED_TRACE(c.what);
      Match m(w);
      g_Game.state = c.state;
      g_Game.saveFlags = c.flags;
      // Starts at 1 so that both a wrong increase and a wrong release of the prompt count would be
      // seen.
      g_Game.prompts = 1;  // a queued prompt's
      w.frontEnd->ShowAutoSaveScreen();
      EXPECT_EQ(g_Game.pauseCount, 0u);
      EXPECT_EQ(g_Game.saveKinds.size(), c.requests);
      m.ui.Frames(8);
      // The two rows end differently. In a match the screen stays and asks for a transition until
      // it is torn down, while in the front end it closes by itself.
      if (c.state == 5) {
        EXPECT_FALSE(g_Game.transitions.empty()) << "done on its first tick";
        w.frontEnd->DestroyCurrentScreen();
      } else {
        EXPECT_EQ(AutoSaveScreen::GetInstance(), nullptr);
        EXPECT_STREQ(w.frontEnd->GetTopScreenName(), "TestScreenA") << "back to the screen below";
      }
      EXPECT_EQ(g_Game.pauseCount, 0u);
      EXPECT_EQ(g_Game.prompts, 1u) << "the prompt keeps its count";
    });
  }
}

TEST(AutoSaveScreen, ACoveredAutoSaveScreenStillCountsAsPresent) {
  WithFrontEnd([](World& w) {
    Match m(w);
    EXPECT_FALSE(AutoSaveScreen::IsPresent());
    // Far more steps than this test runs, so the save cannot finish and remove the screen before
    // it is covered.
    g_Game.saveStepsToFinish = 1000;
    w.frontEnd->ShowAutoSaveScreen();
    EXPECT_TRUE(AutoSaveScreen::IsPresent());
    w.frontEnd->PushScreenStack(new FrontendMan::ScreenStack("TestScreenB", FrontEndTest::CLSID_TestScreenB));
    w.frontEnd->ShowTopScreen();
    // The instance pointer is empty once another screen covers this one, so presence cannot be
    // judged by that pointer alone.
    EXPECT_EQ(AutoSaveScreen::GetInstance(), nullptr);
    EXPECT_TRUE(AutoSaveScreen::IsPresent());
  });
}

}  // namespace
