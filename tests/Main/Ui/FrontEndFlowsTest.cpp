// The front end's ways into the menus on a 480 x 320 display, with doubles of the screens
// (registered by class id) that record their showing: which screens the front end opens on
// after a match, the next mission started without a screen, the reward for finishing the
// campaign, the single-player choice and its create-a-team prompt, the menus' shortcuts and
// the front end's camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LegacyResources.h"
#include "Support/FrontEndHarness.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Data/StringName.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_PopUpPanel.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"
#include "XBase/ZelClass.h"
#include "XBase/Zelmo.h"
#include "XS/XCamera.h"

namespace {

using FrontEndHarness::UiWorld;
using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;

// What the doubles, the hooks and the usage events saw, in order.
std::vector<std::string>& Events() {
  // A static inside the function is built on first use, so the log exists whichever recorder
  // writes first. It outlives each test, which is why FlowWorld empties it at the end of its
  // set-up.
  static std::vector<std::string> events;
  return events;
}

// A screen not built yet, standing in under its class id: it records its showing.
class ScreenDouble : public BaseScreen {
 public:
  // The name comes from the object's own class, not from ScreenDouble. The class record carries
  // the plain screen name, so a Q7_MainMenuScreenDouble records "show Q7_MainMenuScreen".
  void Initialize() override {
    BaseScreen::Initialize();
    Events().push_back(std::string("show ") + ZelGetObjectClass()->GetName());
  }
};

// Defines a double and its class object. The record takes the name #N and the id CLSID_##N, both
// without the suffix, so creation by class id yields the double and the tests can compare plain
// screen names. The parent class is given as BaseScreen because ScreenDouble has no class object
// of its own.
#define SCREEN_DOUBLE(N)                                                                              \
  class N##Double : public ScreenDouble {                                                             \
    ZEL_DECLARE_CLASS(N##Double, XEntityClass)                                                        \
  };                                                                                                  \
  ZEL_CLASS_RECORD(N##Double, #N, CLSID_##N, &g_VunksVUDUnit, 0);                                     \
  XEntityClass N##Double::s_Class(&s_##N##Double_Record, BaseScreen::StaticClass(), &ZelFactory<N##Double>);

// A screen added here must also be added to the list in FlowWorld's constructor, which passes each
// double to ReplaceClass.
SCREEN_DOUBLE(AttractScreen)
SCREEN_DOUBLE(Q7_MainMenuScreen)
SCREEN_DOUBLE(QuickStartScreen)
SCREEN_DOUBLE(Q7_HotSeatScreen)
SCREEN_DOUBLE(Q7_CampaignScreen)
SCREEN_DOUBLE(PlayerReview)
SCREEN_DOUBLE(Q7_BodyCountScreen)
SCREEN_DOUBLE(Q7_PracticeScreen)
SCREEN_DOUBLE(Q7_AsyncScreen)
SCREEN_DOUBLE(JovAdScreen)
SCREEN_DOUBLE(Q7_TeamSettingsScreen)
SCREEN_DOUBLE(OptionsScreen)
SCREEN_DOUBLE(Q7_OptionsScreen)
SCREEN_DOUBLE(Q7_HowToPlayScreen)
SCREEN_DOUBLE(Q7_GameStyles_Main)
SCREEN_DOUBLE(SinglePlayerScreen)
SCREEN_DOUBLE(CreditsScreen)

bool g_AdvertDue = false;
// The hooks are plain function pointers with no context argument, so what they record or answer
// has to live at namespace scope. Request 2 is logged as "transition 2", the text the mission test
// looks for.
void RecordTransition(uint32_t request) { Events().push_back("transition " + std::to_string(request)); }
void RecordBackdrop() { Events().push_back("backdrop"); }
bool AdvertDue() { return g_AdvertDue; }
// The three texts must not be null, since they are appended to a std::string. A timed event reads,
// for example, "event Frontend/Help/HowToPlay timed".
void RecordUsage(const char* category, const char* action, const char* label, bool timed) {
  Events().push_back(std::string("event ") + category + "/" + action + "/" + label + (timed ? " timed" : ""));
}

// The front end with the game set-up of a fresh save, the doubles in place of the screens and
// the flows' hooks recording; all of it put back when it goes.
struct FlowWorld {
  // The members are initialised in the order of their declaration, so the resources are loaded and
  // the game data constructed before this body runs. The check below is an EXPECT because a fatal
  // ASSERT returns from its function and cannot be used in a constructor.
  explicit FlowWorld(UiWorld& u) : ui(u), man(u.World().frontEnd) {
    EXPECT_TRUE(resources.loaded);
    // The game set-up's containers, which the toolkit's own tests do not register.
    RegisterDataClasses();
    (void)ZelRegisterPendingClasses();
    (void)ZelInitializeAllClasses();
    // ReplaceClass gets the class id from the double itself, so the list needs no second column of
    // ids to keep in step.
    for (ZelClass* cls :
         {AttractScreenDouble::StaticClass(), Q7_MainMenuScreenDouble::StaticClass(),
          QuickStartScreenDouble::StaticClass(), Q7_HotSeatScreenDouble::StaticClass(),
          Q7_CampaignScreenDouble::StaticClass(), PlayerReviewDouble::StaticClass(),
          Q7_BodyCountScreenDouble::StaticClass(), Q7_PracticeScreenDouble::StaticClass(),
          Q7_AsyncScreenDouble::StaticClass(), JovAdScreenDouble::StaticClass(),
          Q7_TeamSettingsScreenDouble::StaticClass(), OptionsScreenDouble::StaticClass(),
          Q7_OptionsScreenDouble::StaticClass(), Q7_HowToPlayScreenDouble::StaticClass(),
          Q7_GameStyles_MainDouble::StaticClass(), SinglePlayerScreenDouble::StaticClass(),
          CreditsScreenDouble::StaticClass()})
      FrontEndTest::ReplaceClass(*cls->GetClassId(), cls);
    // Comes after the registration above because the game set-up is built from those container
    // classes.
    data.Initialize();
    // The whole table is copied, three entries are changed and the table is stored again, so hooks
    // set by others stay as they were.
    UiHooks hooks = GetUiHooks();
    hooks.requestGameFlowTransition = &RecordTransition;
    hooks.showFrontEndBackdrop = &RecordBackdrop;
    hooks.isAdvertDue = &AdvertDue;
    SetUiHooks(hooks);
    Analytics::SetObserver(&RecordUsage);
    // Done last, so that anything logged during the set-up is left out. Several tests compare the
    // complete list and would fail on an extra entry.
    Events().clear();
  }
  // Undoes what outlives this object: the observer, the three hooks, the advert flag and a team
  // creation request that a test may have left pending. The hooks go back to null, not to an
  // earlier value.
  ~FlowWorld() {
    Analytics::SetObserver(nullptr);
    UiHooks hooks = GetUiHooks();
    hooks.requestGameFlowTransition = nullptr;
    hooks.showFrontEndBackdrop = nullptr;
    hooks.isAdvertDue = nullptr;
    SetUiHooks(hooks);
    g_AdvertDue = false;
    (void)TakeTeamCreationRequest();
    // The body of a destructor runs before the members are destroyed, so the screen goes while the
    // game data and the resources still exist.
    man->DestroyCurrentScreen();
  }

  // The front end opened as after a match that left returnScreen behind.
  void OpenAfter(uint32_t returnScreen) {
    // The order matters: the value is set, then copied to the feedback, and the front end is
    // opened last. Opening uses up the feedback copy and leaves kMainMenu there, so each simulated
    // return has to go through all three steps.
    data.SetUIReturnScreen(returnScreen);
    data.CopyReturnScreenToFeedback();
    man->OpenFrontEndScreens();
  }
  // Lists the names from the bottom of the stack to the top, so the main menu under the campaign
  // screen gives {"Q7_MainMenuScreen", "Q7_CampaignScreen"}.
  std::vector<std::string> Stack() const {
    std::vector<std::string> names;
    for (uint32_t i = 0; i < man->GetScreenStackDepth(); ++i)
      names.emplace_back(man->GetScreenStackEntry(i)->GetName().c_str());
    return names;
  }
  // Asks the screen object for its class, whereas Stack() reads the names the manager keeps.
  // Checking both shows that the recorded stack and the screen really showing agree.
  std::string Current() const {
    BaseScreen* screen = man->GetCurrentScreen();
    return screen ? screen->ZelGetObjectClass()->GetName() : "(none)";
  }
  // Pop-ups are found by name on the current screen only. The manager's counter read before an
  // action is the number the next pop-up will get: with the counter at 4, the new panel is
  // "PopUp4". The result is null without a screen, without such a panel, or when the panel is of
  // another type.
  Q7_PopUpPanel* PopUp(uint32_t n) const {
    BaseScreen* screen = man->GetCurrentScreen();
    return screen ? dynamic_cast<Q7_PopUpPanel*>(screen->FindPanelByName(("PopUp" + std::to_string(n)).c_str()))
                  : nullptr;
  }
  // A missing text becomes "(none)", so a button that should not exist can be checked with the
  // same string comparison as one that should.
  static std::string Text(const Q7_StaticText* text) { return text ? text->GetText().c_str() : "(none)"; }
  uint32_t SchemeCount() const { return data.ReadSaveGameData()->m_Scheme.GetCount(); }

  // Declared first so that it is constructed before the game data and destroyed after it.
  FrontEndTest::LegacyResources resources{"FrontEndFlowsTest"};
  // Held by reference, as the manager below is held by a plain pointer: the UiWorld must be
  // declared before the FlowWorld in a test so that it outlives it.
  UiWorld& ui;
  FrontendMan* man;
  CommonGameData data;
};

// Each row gets a fresh world, so the teams cleared or the return screen consumed by one case
// cannot affect the next.
TEST(FrontEndFlows, TheReturnScreenChoosesTheScreensTheFrontEndOpensOn) {
  struct Case {
    uint32_t returnScreen;
    std::vector<std::string> stack;  // the last one shown
    // Whether the backdrop hook was called, and whether the game's team list was emptied on the
    // way in.
    bool backdrop, teamsCleared;
  };
  const std::vector<std::string> menu = {"Q7_MainMenuScreen"};
  // Builds the common result: the main menu at the bottom and the named screen on top of it.
  const auto over = [&menu](const char* top) { return std::vector<std::string>{menu[0], top}; };
  // The splash screen is the one row without the menu and the backdrop, and kPlayGame the one that
  // keeps the teams. The value 40 stands for a return screen with no case of its own, which falls
  // back to the main menu. kChallenge and kNextChallenge have their own tests below.
  const Case cases[] = {
      {kSplashScreen, {"AttractScreen"}, false, true},
      {kMainMenu, menu, true, true},
      {kQuickGame, over("QuickStartScreen"), true, true},
      {kPlayGame, over("Q7_HotSeatScreen"), true, false},
      {kWifi, menu, true, true},
      {kPlayerReview, over("PlayerReview"), true, true},
      {kUpsellScreen, menu, true, true},
      {kSurvival, over("Q7_BodyCountScreen"), true, true},
      {kWarZone, over("Q7_PracticeScreen"), true, true},
      {kAsyncScreen, over("Q7_AsyncScreen"), true, true},
      {40, menu, true, true},
  };
  for (const Case& c : cases) {
    WithFrontEnd([&c](World& w) {
      UiWorld ui(w, 480, 320);
      FlowWorld s(ui);
      // With no teams to begin with, a cleared list could not be told from a kept one, so the case
      // stops here. The ASSERT leaves only the lambda, and the loop goes on with the next row.
      const uint32_t teams = s.data.GetGameData()->m_Team.GetCount();
      ASSERT_GT(teams, 0u);
      s.OpenAfter(c.returnScreen);
      SCOPED_TRACE("return screen " + std::to_string(c.returnScreen));
      EXPECT_EQ(s.Stack(), c.stack);
      EXPECT_EQ(s.Current(), c.stack.back());
      EXPECT_EQ(s.data.GetFeedbackReturnScreen(), static_cast<uint32_t>(kMainMenu)) << "consumed";
      const bool backdrop = std::find(Events().begin(), Events().end(), "backdrop") != Events().end();
      EXPECT_EQ(backdrop, c.backdrop);
      EXPECT_EQ(s.data.GetGameData()->m_Team.GetCount(), c.teamsCleared ? 0u : teams);
      // Quick game also resets the stored return screen, not just its feedback copy.
      if (c.returnScreen == kQuickGame) {
        EXPECT_EQ(s.data.GetUIReturnScreen(), static_cast<uint32_t>(kMainMenu));
      }
      // The title screen's confirmation opens the front end again: now on the main menu.
      s.man->ClearScreenStack();
      // Called directly and not through OpenAfter: no return screen is set again, so this passes
      // only if the first opening really used up the old one.
      s.man->OpenFrontEndScreens();
      EXPECT_EQ(s.Stack(), std::vector<std::string>{"Q7_MainMenuScreen"});
    });
  }
}

// A game of an asynchronous match returns to the games screen; without that screen's class the
// front end stays on the main menu rather than showing no screen at all.
TEST(FrontEndFlows, AnAsyncMatchReturnsToTheMainMenuWhenTheGamesScreensClassIsMissing) {
  // The class is removed after FlowWorld is built, because its constructor is what puts the double
  // in place. The check that the class was found first proves that the fallback is caused by the
  // removal.
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    FlowWorld s(ui);
    IZelmo* zelmo = Zelmo::GetInstance();
    ZelClass* games = zelmo->FindClass(CLSID_Q7_AsyncScreen);
    ASSERT_NE(games, nullptr);
    zelmo->UnregisterClass(games);
    s.OpenAfter(kAsyncScreen);
    EXPECT_EQ(s.Stack(), std::vector<std::string>{"Q7_MainMenuScreen"});
    EXPECT_EQ(s.Current(), "Q7_MainMenuScreen");
  });
}

// The tutorials and the campaign share one run of numbers. From 0 the next is 1, still a tutorial;
// from 5 it is 6, which is campaign mission 6 - 3 = 3, counted from 0.
TEST(FrontEndFlows, TheNextMissionIsSetUpAndStartedWithoutAScreen) {
  struct Case {
    uint32_t current;
    bool cards;
    uint32_t challenge;  // set up (the next tutorial, or campaign mission challenge - 3)
    LogicType logic;
  };
  const Case cases[] = {
      {0, false, 1, kLogicTypeTutorial},
      {1, false, 2, kLogicTypeTutorial},
      {5, true, 6, kLogicTypeChallenge},
      {5, false, 6, kLogicTypeChallenge},
  };
  for (const Case& c : cases) {
    WithFrontEnd([&c](World& w) {
      UiWorld ui(w, 480, 320);
      FlowWorld s(ui);
      SCOPED_TRACE("current mission " + std::to_string(c.current));
      s.data.GetGameData()->SetCurrentChallenge(c.current);
      // Set before the start so that the campaign rows can show that the player's choice of cards
      // is carried over to the next mission. The tutorial rows leave the card type unchecked.
      s.data.GetGameData()->SetCardsGameType(c.cards ? kCardsGameType_PlayerCards : kCardsGameType_None);
      // Read before the start for comparison afterwards. The counter would also reveal a screen
      // that has no double and so leaves no "show" entry in the log.
      const uint32_t created = s.man->GetScreensCreated();
      s.OpenAfter(kNextChallenge);
      const GameData* game = s.data.GetGameData();
      EXPECT_EQ(game->GetCurrentChallenge(), c.challenge);
      EXPECT_EQ(game->GetLogicType(), c.logic);
      if (c.logic == kLogicTypeChallenge) {
        EXPECT_EQ(game->GetCardsGameType(), c.cards ? kCardsGameType_PlayerCards : kCardsGameType_None);
      }
      // The complete log is compared, so this also rules out a backdrop, a screen shown or a
      // second transition.
      EXPECT_EQ(Events(), std::vector<std::string>{"transition 2"});
      EXPECT_EQ(s.man->GetScreensCreated(), created) << "no screen";
      EXPECT_EQ(s.man->GetScreenStackDepth(), 0u);
      EXPECT_EQ(s.data.GetFeedbackReturnScreen(), static_cast<uint32_t>(kMainMenu));
    });
  }
  // After the campaign's last mission there is none to start: the main menu instead.
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    FlowWorld s(ui);
    // Campaign numbers start at 3, so 2 + kNumChallenges is mission kNumChallenges - 1, the last
    // when counting from 0.
    s.data.GetGameData()->SetCurrentChallenge(2 + CommonGameData::kNumChallenges);
    s.OpenAfter(kNextChallenge);
    EXPECT_EQ(s.Stack(), std::vector<std::string>{"Q7_MainMenuScreen"});
    // The log is not empty here, because opening the main menu is recorded too. Each entry is
    // therefore checked for the transition instead of comparing the whole list.
    for (const std::string& e : Events()) EXPECT_NE(e, "transition 2");
  });
}

// Follows the "CampaignComplete" setting through its three values: 0 before the campaign is
// finished, 1 when it is finished and the reward is due, and 2 once the reward has been given. The
// steps share one world and depend on their order.
TEST(FrontEndFlows, TheCampaignScreenThenTheAdvertThenTheRewardGivenOnce) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    FlowWorld s(ui);
    SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
    constexpr uint32_t settings = SaveDictionaryStore::kSettingsDictionary;

    // Before the campaign is finished: no reward, the key written as 0.
    s.OpenAfter(kChallenge);
    EXPECT_EQ(s.Stack(), (std::vector<std::string>{"Q7_MainMenuScreen", "Q7_CampaignScreen"}));
    // Starts at 99 so that the 0 expected below must have come from the store. TryGetUInt also
    // tells a key written as 0 from a key that is absent.
    uint32_t value = 99;
    ASSERT_TRUE(store->TryGetUInt(settings, "CampaignComplete", &value));
    EXPECT_EQ(value, 0u);
    const uint32_t schemes = s.SchemeCount();
    // The counter is the next number to be given, so one less is the latest pop-up, and it must
    // not be on this screen.
    EXPECT_EQ(s.PopUp(s.man->GetPopUpCounter() - 1), nullptr);

    // The statistics marked it finished: the first return gives the reward, over the advert.
    store->SetUInt(settings, "CampaignComplete", 1, false);
    g_AdvertDue = true;
    s.man->ClearScreenStack();
    Events().clear();
    // Taken before the return so that the reward can be found as pop-up n, and so that n + 1
    // afterwards proves that exactly one was made.
    const uint32_t n = s.man->GetPopUpCounter();
    s.OpenAfter(kChallenge);
    // The advert comes last, after the campaign screen. The pop-up is a panel and not a screen, so
    // it leaves no entry here; finding it on the current screen shows that it lies over the advert
    // and not under it.
    EXPECT_EQ(Events(), (std::vector<std::string>{"show Q7_MainMenuScreen", "backdrop", "show Q7_CampaignScreen",
                                                  "show JovAdScreen"}));
    EXPECT_EQ(s.Current(), "JovAdScreen");
    Q7_PopUpPanel* panel = s.PopUp(n);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(FlowWorld::Text(panel->GetMessage()), "FEText.CampaignComplete");
    EXPECT_EQ(FlowWorld::Text(panel->GetButton(0)), "FEText.Ok");
    EXPECT_EQ(FlowWorld::Text(panel->GetButton(1)), "(none)");
    EXPECT_EQ(s.man->GetPopUpCounter(), n + 1) << "shown once";
    EXPECT_EQ(store->GetUInt(settings, "CampaignComplete"), 2u);
    ASSERT_EQ(s.SchemeCount(), schemes + 1);
    // The old count is the index of the scheme just added: with 5 schemes before, the new one is
    // at index 5.
    const SchemeData* hidden = DataElement<SchemeData>(s.data.ReadSaveGameData()->m_Scheme, schemes);
    ASSERT_NE(hidden, nullptr);
    EXPECT_STREQ(hidden->GetSchemeName()->GetName().c_str(), "FEText.FullVunkageScheme");
    EXPECT_STREQ(hidden->GetSchemeHelp().c_str(), "topsecret");
    EXPECT_STREQ(hidden->GetSchemeHelpNet().c_str(), "topsecret");

    // Later returns add nothing.
    for (int again = 0; again < 2; ++again) {
      // The advert is still due on these returns, so the unchanged scheme and pop-up counts come
      // from the stored 2 and not from a different path through the screens.
      s.man->ClearScreenStack();
      s.OpenAfter(kChallenge);
    }
    EXPECT_EQ(s.SchemeCount(), schemes + 1);
    EXPECT_EQ(s.man->GetPopUpCounter(), n + 1);
  });
}

TEST(FrontEndFlows, TheSinglePlayerChoiceAsksForATeamOfThePlayersOwnFirst) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    FlowWorld s(ui);
    ASSERT_FALSE(s.data.HasUserTeam()) << "a fresh save holds only the default teams";
    s.OpenAfter(kMainMenu);
    // The number the prompt will get; it is used both to find the panel and to build the name of
    // its button for the click.
    const uint32_t n = s.man->GetPopUpCounter();
    s.man->SelectSinglePlayerGame(FrontendMan::kSelectCampaign, nullptr);
    EXPECT_EQ(s.Current(), "Q7_MainMenuScreen");
    Q7_PopUpPanel* panel = s.PopUp(n);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(FlowWorld::Text(panel->GetMessage()), "FEText.CreateUserTeamNow");
    EXPECT_EQ(FlowWorld::Text(panel->GetButton(0)), "FEText.Yes");
    EXPECT_EQ(FlowWorld::Text(panel->GetButton(1)), "FEText.No");
    ui.Frames(30);
    // Clicks the first button, "Yes", by its window name, which is the panel's name followed by
    // "Button0": for pop-up 4 that is "PopUp4Button0".
    ASSERT_TRUE(ui.Click(s.man->GetCurrentScreen()->GetPanelParentWindow(),
                         ("PopUp" + std::to_string(n) + "Button0").c_str()));
    ui.Frames(3);
    EXPECT_EQ(s.Current(), "Q7_TeamSettingsScreen");
    EXPECT_STREQ(s.man->GetTopScreenName(), "Q7_TeamSettingsScreen");
    // Looking at the request leaves it in place, while taking it returns it and clears it. The
    // order of these three checks depends on that.
    EXPECT_TRUE(IsTeamCreationRequested());
    EXPECT_TRUE(TakeTeamCreationRequest());
    EXPECT_FALSE(IsTeamCreationRequested()) << "taken once";

    // With a team of the player's own the choice opens its screen at once.
    TeamData* own = DataElement<TeamData>(s.data.ReadSaveGameData()->m_Team, 0);
    ASSERT_NE(own, nullptr);
    own->SetDefaultTeam(false);
    own->SetControl(0);
    ASSERT_TRUE(s.data.HasUserTeam());
    // An unchanged counter afterwards shows that the prompt was skipped, not merely closed.
    const uint32_t shown = s.man->GetPopUpCounter();
    s.man->SelectSinglePlayerGame(FrontendMan::kSelectCampaign, nullptr);
    EXPECT_EQ(s.Current(), "Q7_CampaignScreen");
    EXPECT_EQ(s.man->GetPopUpCounter(), shown);
    // A team of the player's own played by the computer is none.
    own->SetControl(1);
    EXPECT_FALSE(s.data.HasUserTeam());
  });
}

TEST(FrontEndFlows, TheLocalChoicesAndTheShortcutsOpenTheirScreens) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing and get
    // the manager as an argument.
    void (*run)(FrontendMan&);
    const char* screen;  // null: nothing happens
    const char* event;   // the usage event before it, or null
  };
  // SelectLocalGame knows the selections 0 to 4, and 5 is the first value past them. Selection 9
  // goes through SelectSinglePlayerGame, which would ask a player with no team to create one, so
  // the row shows that an unknown selection is dropped before that question.
  const Case cases[] = {
      {"quick game", [](FrontendMan& m) { m.SelectLocalGame(0); }, "QuickStartScreen", nullptr},
      {"practice", [](FrontendMan& m) { m.SelectLocalGame(1); }, "Q7_PracticeScreen", nullptr},
      {"survival", [](FrontendMan& m) { m.SelectLocalGame(2); }, "Q7_BodyCountScreen", nullptr},
      {"campaign", [](FrontendMan& m) { m.SelectLocalGame(3); }, "Q7_CampaignScreen", nullptr},
      {"pass and play", [](FrontendMan& m) { m.SelectLocalGame(4); }, "Q7_HotSeatScreen", nullptr},
      {"selection 5", [](FrontendMan& m) { m.SelectLocalGame(5); }, nullptr, nullptr},
      {"selection 9, even for a player with no team", [](FrontendMan& m) { m.SelectSinglePlayerGame(9, nullptr); },
       nullptr, nullptr},
      {"quick start", [](FrontendMan& m) { m.ShowQuickStart(); }, "QuickStartScreen", nullptr},
      {"practice", [](FrontendMan& m) { m.ShowPracticeScreen(); }, "Q7_PracticeScreen", nullptr},
      {"async games", [](FrontendMan& m) { m.ShowAsyncScreen(); }, "Q7_AsyncScreen", nullptr},
      {"legacy options", [](FrontendMan& m) { m.ShowLegacyOptions(); }, "OptionsScreen", nullptr},
      {"single player", [](FrontendMan& m) { m.ShowSinglePlayer(); }, "SinglePlayerScreen", nullptr},
      {"older credits", [](FrontendMan& m) { m.ShowCredits(); }, "CreditsScreen", nullptr},
      {"options", [](FrontendMan& m) { m.ShowOptions(); }, "Q7_OptionsScreen", nullptr},
      {"how to play", [](FrontendMan& m) { m.ShowHowToPlay(); }, "Q7_HowToPlayScreen",
       "event Frontend/Help/HowToPlay timed"},
      {"game styles", [](FrontendMan& m) { m.ShowGameStyles(); }, "Q7_GameStyles_Main",
       "event Frontend/Custom/GameStyle timed"},
      {"team settings", [](FrontendMan& m) { m.ShowTeamSettings(); }, "Q7_TeamSettingsScreen",
       "event Frontend/Custom/TeamSettings timed"},
  };
  // All rows run in one world, which has no team of the player's own. The local choices still open
  // their screens at once, the campaign included, unlike the same choice made through
  // SelectSinglePlayerGame.
  WithFrontEnd([&cases](World& w) {
    UiWorld ui(w, 480, 320);
    FlowWorld s(ui);
    s.OpenAfter(kMainMenu);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      // A marker set again for each row: it must survive every choice except the ones that open
      // the quick start screen, which put kMainMenu in its place.
      s.data.SetUIReturnScreen(kChallenge);
      s.man->ClearScreenStack();
      // Read after the stack is cleared, so the check below expects exactly one new entry for a
      // screen and none for a row where nothing happens.
      const uint32_t depth = s.man->GetScreenStackDepth(), popUps = s.man->GetPopUpCounter();
      Events().clear();
      c.run(*s.man);
      std::vector<std::string> expected;
      if (c.event) expected.emplace_back(c.event);
      if (c.screen) expected.push_back(std::string("show ") + c.screen);
      // The order counts here: the usage event is expected before the screen's own entry, and a
      // row with neither expects an empty log.
      EXPECT_EQ(Events(), expected);
      EXPECT_EQ(s.man->GetScreenStackDepth(), depth + (c.screen ? 1 : 0));
      if (c.screen) {
        EXPECT_EQ(s.Current(), c.screen);
        EXPECT_STREQ(s.man->GetTopScreenName(), c.screen);
      } else {
        EXPECT_EQ(s.man->GetPopUpCounter(), popUps) << "nothing chosen, nothing asked";
      }
      const bool quick = c.screen && std::string(c.screen) == "QuickStartScreen";
      EXPECT_EQ(s.data.GetUIReturnScreen(), static_cast<uint32_t>(quick ? kMainMenu : kChallenge));
    }
  });
}

// Setting the camera is a static call, so the engine alone is enough and no front-end manager is
// made.
TEST(FrontEndFlows, TheFrontEndCameraLooksDownTheDepthAxis) {
  FrontEndTest::WithEngine([] {
    ZelPtr<XCamera> camera(static_cast<XCamera*>(static_cast<IXCamera*>(ZelCreateInstance(CLSID_XCamera))));
    ASSERT_TRUE(camera);
    FrontendMan::SetFrontEndCamera(camera.Get());
    const XVector3* p = camera->GetPosition();
    const XVector3* t = camera->GetTarget();
    const XVector3* u = camera->GetUpVector();
    // The target lies one unit from the position, 59 - 58 along z, so the view runs towards
    // smaller z with y pointing up. Whole numbers of this size are exact in a float, so they can
    // be compared without a tolerance.
    EXPECT_EQ((std::vector<float>{p->x, p->y, p->z}), (std::vector<float>{0, 0, 59}));
    EXPECT_EQ((std::vector<float>{t->x, t->y, t->z}), (std::vector<float>{0, 0, 58}));
    EXPECT_EQ((std::vector<float>{u->x, u->y, u->z}), (std::vector<float>{0, 1, 0}));
    FrontendMan::SetFrontEndCamera(nullptr);  // nothing to set: nothing happens
  });
}

}  // namespace
