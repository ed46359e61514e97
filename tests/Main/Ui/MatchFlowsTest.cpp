// The front end's hand-overs around a match: the results screen and its three callbacks, the
// auto-save notice, the way back to the front end, the pause and golden-donkey overlays and
// the pause button's rule. The screens they open are doubles registered by class id, and the
// game's answers are scripted through the front end's hooks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrontEndFixture.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/FadeMan.h"
#include "VunksVUD/Ui/ScreenArguments.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "XApp/XEntityClass.h"

using namespace FrontEndTest;

namespace {

using Strings = std::vector<std::string>;

// A screen that notes its life under its class name.
class NotingScreen : public BaseScreen {
 public:
  // Logged after the base has finished, while CleanUp() logs before the base starts, so the notes
  // enclose the time in which the screen is whole. The name comes from the double's class record:
  // PauseDouble logs as PauseScreen.
  void Initialize() override {
    BaseScreen::Initialize();
    ScreenLog().push_back(std::string("init:") + ZelGetObjectClass()->GetName());
  }
  void CleanUp() override {
    ScreenLog().push_back(std::string("clean:") + ZelGetObjectClass()->GetName());
    BaseScreen::CleanUp();
  }
};

// The results screen's double keeps what it was handed.
class ResultsDouble : public NotingScreen, public ResultsScreenArguments {
  ZEL_DECLARE_CLASS(ResultsDouble, XEntityClass)
 public:
  // Kept in statics and not in the screen, because the next-mission callback cleans this screen up
  // and the test goes on to run the other two.
  void SetResults(const std::vector<FrontendMan::Stat>& stats, const ZelPtr<FrontEndCallback>& nextMission,
                  const ZelPtr<FrontEndCallback>& retry, const ZelPtr<FrontEndCallback>& quit) override {
    s_Stats = stats;
    s_Next = nextMission;
    s_Retry = retry;
    s_Quit = quit;
  }
  // Drops the references while the front end still lives. Flows calls it when a scenario ends;
  // left alone, the static pointers would hold the callbacks until the process exits.
  static void Forget() {
    s_Stats.clear();
    s_Next.Reset();
    s_Retry.Reset();
    s_Quit.Reset();
  }
  static inline std::vector<FrontendMan::Stat> s_Stats;
  static inline ZelPtr<FrontEndCallback> s_Next, s_Retry, s_Quit;
};
class AutoSaveDouble : public NotingScreen {
  ZEL_DECLARE_CLASS(AutoSaveDouble, XEntityClass)
};
class PauseDouble : public NotingScreen {
  ZEL_DECLARE_CLASS(PauseDouble, XEntityClass)
};
class DonkeyDouble : public NotingScreen {
  ZEL_DECLARE_CLASS(DonkeyDouble, XEntityClass)
};

// Each double carries the class id and name of the screen it stands in for. Its parent is
// BaseScreen because NotingScreen declares no class object of its own. The record comes before the
// class object, which takes its address. Flows puts in place just the doubles that a test lists.
ZEL_CLASS_RECORD(ResultsDouble, "Q7_PostRoundScreen", CLSID_Q7_PostRoundScreen, &g_VunksVUDUnit, 0);
XEntityClass ResultsDouble::s_Class(&s_ResultsDouble_Record, BaseScreen::StaticClass(), &ZelFactory<ResultsDouble>);
ZEL_CLASS_RECORD(AutoSaveDouble, "AutoSaveScreen", CLSID_AutoSaveScreen, &g_VunksVUDUnit, 0);
XEntityClass AutoSaveDouble::s_Class(&s_AutoSaveDouble_Record, BaseScreen::StaticClass(), &ZelFactory<AutoSaveDouble>);
ZEL_CLASS_RECORD(PauseDouble, "PauseScreen", CLSID_PauseScreen, &g_VunksVUDUnit, 0);
XEntityClass PauseDouble::s_Class(&s_PauseDouble_Record, BaseScreen::StaticClass(), &ZelFactory<PauseDouble>);
ZEL_CLASS_RECORD(DonkeyDouble, "GoldenDonkeyUseScreen", CLSID_GoldenDonkeyUseScreen, &g_VunksVUDUnit, 0);
XEntityClass DonkeyDouble::s_Class(&s_DonkeyDouble_Record, BaseScreen::StaticClass(), &ZelFactory<DonkeyDouble>);

// The game as the hooks show it; each scenario runs in a process of its own.
struct Game {
  // The starting values describe a local match in which releasing the pause button opens the pause
  // screen.
  static inline uint32_t flowState = 5;
  static inline uint32_t released = 0;
  static inline bool timerShown = true, network = false, async = false, weaponsPanel = false, turnLogic = true;
  static inline uint32_t mainState = 4, subState = 0, turnFlags = 0;
  static inline std::vector<uint32_t> transitions;

  // The lambdas read the statics at each call, so a test can change an answer after installing.
  // Hooks not set here stay value-initialised.
  static void Install() {
    UiHooks hooks{};
    hooks.getGameFlowState = [] { return flowState; };
    // Whatever pad is asked for, the record is cleared but for the released buttons. Those bits
    // stay set until the test changes them, so a further InputUpdate() sees the release again.
    hooks.getPadStateForPad = [](PadState& record, uint32_t, uint32_t) {
      PadState::Clear(record);
      record.released = released;
      return 0u;
    };
    hooks.requestGameFlowTransition = [](uint32_t request) { transitions.push_back(request); };
    hooks.restartGame = [] { ScreenLog().push_back("restart"); };
    hooks.restartGameFresh = [] { ScreenLog().push_back("restart fresh"); };
    hooks.pauseHud = [] { ScreenLog().push_back("hud paused"); };
    hooks.isTurnTimerShown = [] { return timerShown; };
    // The states are filled in even when turnLogic is false; the returned bool alone says that
    // there is no turn logic to go by.
    hooks.getTurnLogicState = [](uint32_t& main, uint32_t& sub, uint32_t& flags) {
      main = mainState;
      sub = subState;
      flags = turnFlags;
      return turnLogic;
    };
    hooks.isNetworkGame = [] { return network; };
    hooks.isAsyncMatchRunning = [] { return async; };
    hooks.isWeaponsPanelOpen = [] { return weaponsPanel; };
    SetUiHooks(hooks);
  }
};

// Installs the game's answers and the doubles of the screens named; takes the hooks away after.
struct Flows {
  // Classes and hooks are both in place before the first Show(). A screen left out of the list
  // gets no double, which is how the tests obtain a screen that cannot be made.
  explicit Flows(World& world, std::initializer_list<std::pair<const _ZELGUID*, ZelClass*>> doubles) : w(world) {
    for (const auto& [clsid, cls] : doubles) ReplaceClass(*clsid, cls);
    Game::Install();
  }
  ~Flows() {
    ResultsDouble::Forget();
    SetUiHooks({});
  }
  void Show(const char* name, const _ZELGUID& clsid) {
    w.frontEnd->PushScreenStack(new FrontendMan::ScreenStack(name, clsid));
    w.frontEnd->ShowTopScreen();
  }
  const char* Current() const {
    BaseScreen* screen = w.frontEnd->GetCurrentScreen();
    return screen ? screen->ZelGetObjectClass()->GetName() : "";
  }
  // From the bottom up, by the entry's name, which need not be the class name that Current()
  // gives: the results entry is ResultsScreen, its class Q7_PostRoundScreen.
  Strings Stack() const {
    Strings names;
    for (uint32_t i = 0; i < w.frontEnd->GetScreenStackDepth(); ++i)
      names.emplace_back(w.frontEnd->GetScreenStackEntry(i)->GetName().c_str());
    return names;
  }
  World& w;
};

const std::pair<const _ZELGUID*, ZelClass*> kResults{&CLSID_Q7_PostRoundScreen, ResultsDouble::StaticClass()};
const std::pair<const _ZELGUID*, ZelClass*> kAutoSave{&CLSID_AutoSaveScreen, AutoSaveDouble::StaticClass()};
const std::pair<const _ZELGUID*, ZelClass*> kPause{&CLSID_PauseScreen, PauseDouble::StaticClass()};
const std::pair<const _ZELGUID*, ZelClass*> kDonkey{&CLSID_GoldenDonkeyUseScreen, DonkeyDouble::StaticClass()};

TEST(MatchFlows, TheResultsScreenTakesTheListAndItsCallbacksRestartOrLeaveTheMatch) {
  WithFrontEnd([](World& w) {
    Flows flows(w, {kResults, kAutoSave, kPause});
    flows.Show("TestScreenA", CLSID_TestScreenA);
    // Opened so that ShowResults() starts with an overlay up and has to close it itself.
    w.frontEnd->OpenPauseScreen();
    ASSERT_STREQ(flows.Current(), "PauseScreen");
    ScreenLog().clear();

    const std::vector<FrontendMan::Stat> stats = {{"Round won", 3, 1}, {"Team0", 2, 4}};
    w.frontEnd->ShowResults(stats);
    // The pause screen goes first, and the screen under it comes back before the results.
    EXPECT_EQ(ScreenLog(), (Strings{"clean:PauseScreen", "init:TestScreenA", "clean:TestScreenA",
                                    "init:Q7_PostRoundScreen"}));
    EXPECT_FALSE(w.frontEnd->IsOverlayOpen());
    EXPECT_EQ(flows.Stack(), (Strings{"TestScreenA", "ResultsScreen"}));
    EXPECT_STREQ(flows.Current(), "Q7_PostRoundScreen");
    ASSERT_EQ(ResultsDouble::s_Stats.size(), 2u);
    EXPECT_STREQ(ResultsDouble::s_Stats[1].text.c_str(), "Team0");
    EXPECT_EQ(ResultsDouble::s_Stats[1].value, 2u);
    EXPECT_EQ(ResultsDouble::s_Stats[1].kind, 4u);
    ASSERT_TRUE(ResultsDouble::s_Next && ResultsDouble::s_Retry && ResultsDouble::s_Quit);
    EXPECT_TRUE(Game::transitions.empty());

    // Next mission: the game restarted, then the auto-save notice.
    ScreenLog().clear();
    // Taken while the results screen is up: the first execute() replaces that screen with the
    // auto-save notice, yet retry and quit must still run afterwards.
    ZelPtr<FrontEndCallback> next = ResultsDouble::s_Next, retry = ResultsDouble::s_Retry,
                             quit = ResultsDouble::s_Quit;
    next->execute();
    EXPECT_EQ(ScreenLog(), (Strings{"restart", "clean:Q7_PostRoundScreen", "init:AutoSaveScreen"}));
    EXPECT_STREQ(w.frontEnd->GetTopScreenName(), "AutoSaveScreen");
    // Retry restarts afresh and shows nothing; quit shows the auto-save notice.
    ScreenLog().clear();
    retry->execute();
    EXPECT_EQ(ScreenLog(), (Strings{"restart fresh"}));
    // The log is not cleared after retry, so the next list begins with retry's entry. Quit makes
    // the notice anew although one is already up: the old one is cleaned, then a fresh one
    // initialised.
    quit->execute();
    EXPECT_EQ(ScreenLog(), (Strings{"restart fresh", "clean:AutoSaveScreen", "init:AutoSaveScreen"}));
    EXPECT_TRUE(Game::transitions.empty());

    // The auto-save notice, when done, asks for the front end.
    w.frontEnd->ReturnToFrontEnd();
    EXPECT_EQ(Game::transitions, (std::vector<uint32_t>{1}));
  });
}

TEST(MatchFlows, WithoutAResultsScreenTheMatchGoesBackToTheFrontEnd) {
  WithFrontEnd([](World& w) {
    Flows flows(w, {});
    flows.Show("TestScreenA", CLSID_TestScreenA);
    // Set by hand with no overlay screen behind it: ShowResults() has to clear the flag even when
    // it ends by leaving the match.
    w.frontEnd->SetOverlayOpen(true);
    ScreenLog().clear();
    w.frontEnd->ShowResults({{"Team0", 1, 0}});
    EXPECT_EQ(Game::transitions, (std::vector<uint32_t>{1}));
    EXPECT_FALSE(w.frontEnd->IsOverlayOpen());
    // No results entry remains on the stack, unlike the overlays, whose entries stay when their
    // screen cannot be made.
    EXPECT_EQ(flows.Stack(), (Strings{"TestScreenA"}));
    EXPECT_TRUE(ScreenLog().empty()) << "the current screen stays";
  });
}

TEST(MatchFlows, ThePauseScreenHidesTheHudAndItsCloseBringsBackTheScreenUnderIt) {
  WithFrontEnd([](World& w) {
    Flows flows(w, {kPause});
    ZelPtr<FadeMan> fade(static_cast<FadeMan*>(static_cast<IXSerializable*>(FadeMan::StaticClass()->CreateInstance())));
    // The test runs no frame between this and the IsFinished() check, so opening the pause screen,
    // not the passing of time, has to end the fade.
    fade->StartFade(FadeMan::kFadeIn, 0, false, 1.0f);
    flows.Show("TestScreenA", CLSID_TestScreenA);
    ScreenLog().clear();
    // It would leave its own entry in the log if it ran, so the exact comparison below also proves
    // that it did not.
    struct Note {
      void Run() { ScreenLog().push_back("queued callback"); }
    } note;
    GenericCallback::ZeroParam<Note>::Make(&Note::Run, &note)->Queue("Button", -1);

    w.frontEnd->OpenPauseScreen();
    EXPECT_EQ(ScreenLog(), (Strings{"hud paused", "clean:TestScreenA", "init:PauseScreen"}))
        << "the HUD hidden first, the queue emptied unrun";
    EXPECT_TRUE(w.frontEnd->IsOverlayOpen());
    EXPECT_TRUE(fade->IsFinished());
    EXPECT_EQ(flows.Stack(), (Strings{"TestScreenA", "PauseScreen"}));

    ScreenLog().clear();
    w.frontEnd->ClosePauseScreen();
    EXPECT_EQ(ScreenLog(), (Strings{"clean:PauseScreen", "init:TestScreenA"}));
    EXPECT_FALSE(w.frontEnd->IsOverlayOpen());
    EXPECT_EQ(flows.Stack(), (Strings{"TestScreenA"}));
    EXPECT_STREQ(flows.Current(), "TestScreenA");

    // With no pause screen alive the close only clears the flag.
    ScreenLog().clear();
    w.frontEnd->SetOverlayOpen(true);
    w.frontEnd->ClosePauseScreen();
    EXPECT_FALSE(w.frontEnd->IsOverlayOpen());
    EXPECT_EQ(flows.Stack(), (Strings{"TestScreenA"}));
    EXPECT_TRUE(ScreenLog().empty());
  });
}

TEST(MatchFlows, AnOverlayThatCannotBeMadeLeavesTheMatchRunning) {
  WithFrontEnd([](World& w) {
    Flows flows(w, {});
    flows.Show("TestScreenA", CLSID_TestScreenA);
    ScreenLog().clear();
    // The second pass asks again with the failed entries still on the stack, and neither is added
    // twice. The empty log also means that the failure is found before the HUD is paused, the
    // first step of an open that works.
    for (int i = 0; i < 2; ++i) {
      w.frontEnd->OpenPauseScreen();
      w.frontEnd->OpenGoldenDonkeyUseScreen();
    }
    EXPECT_FALSE(w.frontEnd->IsOverlayOpen());
    EXPECT_TRUE(ScreenLog().empty()) << "no HUD hidden, the screen kept";
    EXPECT_EQ(flows.Stack(), (Strings{"TestScreenA", "PauseScreen", "GoldenDonkeyUseScreen"})) << "each asked for once";
  });
}

TEST(MatchFlows, TheGoldenDonkeyScreenOpensAsThePauseScreenAndItsCloseShowsNothing) {
  WithFrontEnd([](World& w) {
    Flows flows(w, {kDonkey});
    flows.Show("TestScreenA", CLSID_TestScreenA);
    ScreenLog().clear();
    w.frontEnd->OpenGoldenDonkeyUseScreen();
    EXPECT_EQ(ScreenLog(), (Strings{"hud paused", "clean:TestScreenA", "init:GoldenDonkeyUseScreen"}));
    EXPECT_TRUE(w.frontEnd->IsOverlayOpen());
    ScreenLog().clear();
    // Unlike ClosePauseScreen(), this removes its own screen and stops there: TestScreenA is the
    // top entry again but is not made, so the front end has no child.
    w.frontEnd->CloseGoldenDonkeyUseScreen();
    EXPECT_EQ(ScreenLog(), (Strings{"clean:GoldenDonkeyUseScreen"}));
    EXPECT_FALSE(w.frontEnd->IsOverlayOpen());
    EXPECT_EQ(flows.Stack(), (Strings{"TestScreenA"}));
    EXPECT_EQ(w.frontEnd->GetFirstChild(), nullptr);
  });
}

TEST(MatchFlows, ThePauseButtonOpensThePauseScreenOnlyWhereTheMatchAllowsIt) {
  WithFrontEnd([](World& w) {
    Flows flows(w, {kPause});
    // The defaults are the plain local match, in which the button opens the screen, so a row
    // states just what it changes.
    struct Case {
      const char* name;
      uint32_t released = FrontendMan::kPauseButton;
      uint32_t flowState = 5;
      bool timerShown = true, overlay = false, network = false, async = false;
      uint32_t mainState = 4, subState = 0, turnFlags = 0;
      bool turnLogic = true, weaponsPanel = false;
      bool opens = true;
    };
    const auto with = [](const char* name, bool opens, auto change) {
      Case c;
      c.name = name;
      c.opens = opens;
      change(c);
      return c;
    };
    // Rows that change neither network nor async show what stops a local match. A network game
    // opens even in turn state 1 or with the weapon screen open. An asynchronous match is refused
    // in state 4 and allowed in 5, while state 3 needs sub-state 8. Of the turn flags, 1 refuses,
    // but 6 (binary 110) has that bit clear and opens.
    const Case cases[] = {
        with("a local match", true, [](Case&) {}),
        with("another button", false, [](Case& c) { c.released = 0x10000; }),
        with("in the front end", false, [](Case& c) { c.flowState = 3; }),
        with("the turn timer hidden", false, [](Case& c) { c.timerShown = false; }),
        with("an overlay already open", false, [](Case& c) { c.overlay = true; }),
        with("a network game in any turn state", true, [](Case& c) {
          c.network = true;
          c.mainState = 1;
        }),
        with("a network game with the weapon screen open", true, [](Case& c) {
          c.network = true;
          c.weaponsPanel = true;
        }),
        with("an asynchronous match in turn state 4", false, [](Case& c) { c.async = true; }),
        with("an asynchronous match in turn state 5", true, [](Case& c) {
          c.async = true;
          c.mainState = 5;
        }),
        with("an asynchronous match in state 3, sub-state 8", true, [](Case& c) {
          c.async = true;
          c.mainState = 3;
          c.subState = 8;
        }),
        with("an asynchronous match in state 3, sub-state 7", false, [](Case& c) {
          c.async = true;
          c.mainState = 3;
          c.subState = 7;
        }),
        with("an asynchronous match without a turn logic", true, [](Case& c) {
          c.async = true;
          // mainState is still 4, which is refused when there is a turn logic; the hook's false
          // return makes the state count for nothing.
          c.turnLogic = false;
        }),
        with("the weapon screen open", false, [](Case& c) { c.weaponsPanel = true; }),
        with("the weapon menu flag set", false, [](Case& c) { c.turnFlags = 1; }),
        with("other turn flags", true, [](Case& c) { c.turnFlags = 6; }),
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      // A row that opened the pause screen leaves a screen, a stack entry and the overlay flag
      // behind, so all three are set afresh for the next one.
      w.frontEnd->DestroyCurrentScreen();
      w.frontEnd->ClearScreenStack();
      w.frontEnd->SetOverlayOpen(c.overlay);
      // Every answer the table can change is written for each row, because the statics keep the
      // values of the row before.
      Game::released = c.released;
      Game::flowState = c.flowState;
      Game::timerShown = c.timerShown;
      Game::network = c.network;
      Game::async = c.async;
      Game::mainState = c.mainState;
      Game::subState = c.subState;
      Game::turnFlags = c.turnFlags;
      Game::turnLogic = c.turnLogic;
      Game::weaponsPanel = c.weaponsPanel;
      w.frontEnd->InputUpdate(0, 0, 0);
      EXPECT_EQ(flows.Stack(), c.opens ? Strings{"PauseScreen"} : Strings{});
      EXPECT_STREQ(flows.Current(), c.opens ? "PauseScreen" : "");
    }
    // While the pause screen is up the button does nothing more.
    w.frontEnd->DestroyCurrentScreen();
    w.frontEnd->ClearScreenStack();
    w.frontEnd->SetOverlayOpen(false);
    Game::released = FrontendMan::kPauseButton;
    Game::network = Game::async = Game::weaponsPanel = false;
    Game::flowState = 5;
    Game::timerShown = true;
    Game::turnFlags = 0;
    // The release is still reported at the second call. The first call left the overlay flag set,
    // which refuses the button as in the row with an overlay already open, so the stack keeps one
    // entry.
    w.frontEnd->InputUpdate(0, 0, 0);
    w.frontEnd->InputUpdate(0, 0, 0);
    EXPECT_EQ(flows.Stack(), (Strings{"PauseScreen"}));
  });
}

}  // namespace
