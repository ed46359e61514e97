// The pass-and-play set-up screen on the set-up screens' world: a save of four human teams
// ("Own0".."Own3"), two computer teams ("Own4", "Own5"), the thirteen built-in styles (the last
// one locked, the last two forts) and two styles of the player's own ("Mine0", "Mine1").
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Census.h"
#include "GameStylesFixture.h"
#include "SetupScreenFixture.h"
#include "VunksVUD/Data/DataEnums.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Data/StringName.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Screens/Q7_TeamButton.h"
#include "VunksVUD/Screens/SetupScreens/Q7_HotSeatScreen.h"
#include "VunksVUD/Screens/TeamEditor/Q7_TeamOptionPanel.h"
#include "VunksVUD/Screens/TeamEditor/Q7_TeamSelectionPanel.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_IconTextButton.h"
#include "VunksVUD/Ui/Q7_IconTextGridItem.h"
#include "VunksVUD/Ui/Q7_IconToggleButton.h"
#include "VunksVUD/Ui/Q7_PopUpPanel.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"

namespace {

using SetupScreenTest::BuiltTexts;
using SetupScreenTest::CollectTexts;
using SetupScreenTest::Setup;
using S = Q7_HotSeatScreen;

constexpr uint32_t kBuiltIns = GameStylesTest::kBuiltIns;
constexpr uint32_t kSuddenDeath = GameStylesTest::kSuddenDeath;
// Indices into the save's style list, which HotSeatWorld fills with the built-in styles first.
// They take 0 to 12, so the player's own two are 13 and 14. From kForts on, the built-in styles
// are forts.
constexpr uint32_t kForts = 11, kLocked = GameStylesTest::kLockedBuiltIn, kMine0 = 13, kMine1 = 14;
// Indices into the save's team list; Fill turns these two into computer teams.
constexpr uint32_t kComputerA = 4, kComputerB = 5;

struct UsageEvent {
  std::string category, action, label;
  bool timed;
  // Lets gtest compare whole lists of events, which checks their order and number along with their
  // contents.
  bool operator==(const UsageEvent& o) const {
    return category == o.category && action == o.action && label == o.label && timed == o.timed;
  }
};
struct Statistic {
  std::string category, name, value;
};
// The recorders are lambdas without captures, so they cannot reach a world object and write to
// these shared lists instead. The lists outlive each test, and HotSeatWorld empties them when it
// starts.
std::vector<uint32_t>& Transitions() {
  static std::vector<uint32_t> seen;
  return seen;
}
std::vector<UsageEvent>& Events() {
  static std::vector<UsageEvent> seen;
  return seen;
}
std::vector<Statistic>& Statistics() {
  static std::vector<Statistic> seen;
  return seen;
}

std::string Text(const char* key) { return TextMan::GetInstance()->GetText(key).c_str(); }

// The pass-and-play world: the game flow's requests, the usage events and the statistics
// recorded; both hints already seen unless the case is a fresh profile.
struct HotSeatWorld : Setup {
  // bare: no saved team and no style.
  explicit HotSeatWorld(bool fresh = false, bool bare = false) : Setup(bare ? 0 : 6, 0, 0) {
    Transitions().clear();
    Events().clear();
    Statistics().clear();
    // The current hooks are copied and one entry is replaced, so the others keep working. The
    // destructor puts the whole set back.
    previous = GetUiHooks();
    UiHooks hooks = previous;
    hooks.requestGameFlowTransition = [](uint32_t request) { Transitions().push_back(request); };
    SetUiHooks(hooks);
    Analytics::SetObserver([](const char* c, const char* a, const char* l, bool timed) {
      // The label may be null, and a std::string cannot be built from a null pointer.
      Events().push_back({c, a, l ? l : "", timed});
    });
    SetStatisticObserver([](const char* c, const char* n, const char* v) { Statistics().push_back({c, n, v}); });
    // With 0 here the screen lists no styles at all, as the test of the initial style shows, so
    // the usual world needs this flag.
    save->SetnLockFlags1(1);
    if (!bare) Fill();
    // Both hints are marked as seen, since a pop-up over the screen would get in the way of the
    // tests that click on it.
    if (!fresh) {
      Store().SetBool(S::kFirstTimeKey, true, false);
      Store().SetBool(S::kFirstTimeCardsKey, true, false);
    }
  }
  // The order of the additions gives the styles their indices, and the constants above rely on it:
  // the built-in styles first, then Mine0 and Mine1.
  void Fill() {
    for (uint32_t t : {kComputerA, kComputerB}) Team(t)->SetControl(2);
    for (uint32_t i = 0; i < kBuiltIns; ++i) {
      ZelPtr<SchemeData> style = GameStylesTest::MakeStyle(GameStylesTest::kBuiltInKeys[i], true, 0);
      // Game type 1 makes a style a forts one; that applies to indices 11 and 12.
      if (i >= kForts) style->SetGameType(1);
      if (i == kLocked) style->SetLockedLevel(5);
      AddStyle(style);
    }
    for (const char* name : {"Mine0", "Mine1"}) AddStyle(GameStylesTest::MakeStyle(name, false, 0));
  }
  // Hooks and observers are global, so they are put back before the next test builds its world.
  ~HotSeatWorld() {
    SetUiHooks(previous);
    Analytics::SetObserver(nullptr);
    SetStatisticObserver(nullptr);
  }
  void AddStyle(const ZelPtr<SchemeData>& style) {
    ZelAppendMFCtr(save.Get(), DataFieldOffset(save.Get(), &save->m_Scheme), style.Get());
  }
  SchemeData* Style(uint32_t i) const { return DataElement<SchemeData>(save->m_Scheme, i); }
  S* OpenHotSeat() { return dynamic_cast<S*>(Open(CLSID_Q7_HotSeatScreen, "Q7_HotSeatScreen")); }
  static SaveDictionaryStore& Store() { return *SaveDictionaryStore::GetInstance(); }
  // Adds teams without opening the selection panel. The pick is stored first because OnTeamChosen
  // takes no argument and works on the stored one. Teams that the screen refuses are passed over
  // silently, so a test has to check the line-up itself.
  static void Add(S* s, std::initializer_list<uint32_t> teams) {
    for (uint32_t t : teams) {
      s->SetPickedTeam(t);
      s->OnTeamChosen();
    }
  }
  static bool GoEnabled(S* s) { return !s->GetGoButton()->HasFlag(BaseWindow::kFlagDisabled, true); }
  static bool Disabled(S* s, uint32_t p) { return s->GetTeamButton(p)->HasFlag(BaseWindow::kFlagDisabled, true); }
  static std::string ButtonText(S* s, uint32_t p) { return s->GetTeamButton(p)->GetText().c_str(); }
  static int32_t Colour(S* s, uint32_t p) { return s->GetTeamButton(p)->GetColourSet(); }
  // The names in the game's own team list, which is separate from the save's. Null entries are
  // skipped, and a missing game gives an empty list.
  std::vector<std::string> GameTeams() const {
    std::vector<std::string> names;
    GameData* game = data.GetGameData();
    for (uint32_t i = 0; game && i < game->m_Team.GetCount(); ++i)
      if (const TeamData* t = DataElement<TeamData>(game->m_Team, i)) names.emplace_back(t->GetTeamName().c_str());
    return names;
  }
  // Pop-ups are named after a running number, so the newest one is the counter less one: at a
  // counter of 3 it is "PopUp2". The check for zero keeps the subtraction from going below the
  // first. The counter does not fall when a pop-up closes.
  Q7_PopUpPanel* PopUp() const {
    BaseScreen* s = Current();
    if (!s || frontEnd->GetPopUpCounter() == 0) return nullptr;
    return dynamic_cast<Q7_PopUpPanel*>(
        s->FindPanelByName(("PopUp" + std::to_string(frontEnd->GetPopUpCounter() - 1)).c_str()));
  }
  // Presses button p and waits for its team option panel.
  Q7_TeamOptionPanel* OpenOptions(uint32_t p) {
    // Null means either that the button could not be clicked or that no option panel followed, so
    // the callers need a single check.
    if (!Click(S::TeamButtonName(p).c_str())) return nullptr;
    Frames(10);
    return dynamic_cast<Q7_TeamOptionPanel*>(Panel("TeamOption"));
  }
  UiHooks previous;
};

// Team groups, free groups and the saved teams' groups agree, as the screen promises.
void ExpectInvariants(S* s, HotSeatWorld& w) {
  const std::vector<uint32_t>& lineUp = s->GetLineUp();
  // The loop below reads both lists with one index, so unequal lengths have to end the check here.
  // A fatal check leaves this helper alone; the calling test goes on.
  ASSERT_EQ(lineUp.size(), s->GetTeamGroups().size());
  EXPECT_LE(lineUp.size(), 4u);
  for (uint32_t i = 0; i < lineUp.size(); ++i) {
    EXPECT_EQ(std::count(lineUp.begin(), lineUp.end(), lineUp[i]), 1) << "team " << lineUp[i] << " twice";
    if (TeamData* team = w.Team(lineUp[i])) {
      EXPECT_EQ(team->GetAlliedGroup(), s->GetTeamGroups()[i]);
    }
  }
  // Groups count from 1. A free group reports its own number and a used one reports -1. With the
  // groups {1, 3}, asking for 2 and 4 gives 2 and 4, while 1 and 3 give -1. Two teams may share a
  // group, which still counts as used once.
  for (uint32_t g = 1; g <= 4; ++g) {
    const bool used = std::find(s->GetTeamGroups().begin(), s->GetTeamGroups().end(), g) != s->GetTeamGroups().end();
    EXPECT_EQ(s->GetFreeGroup(g), used ? -1 : static_cast<int32_t>(g)) << "group " << g;
  }
}

TEST(HotSeatScreen, AnEmptyLineUpOffersOneAddTeamButtonAndNoGo) {
  HotSeatWorld w;
  S* s = w.OpenHotSeat();
  ASSERT_NE(s, nullptr);
  const std::string addTeam = Text("FEText.AddTeam");
  for (uint32_t p = 0; p < 4; ++p) {
    SCOPED_TRACE(p);
    ASSERT_NE(s->GetTeamButton(p), nullptr);
    EXPECT_EQ(s->GetTeamButton(p)->GetName(), S::TeamButtonName(p).c_str());
    EXPECT_EQ(HotSeatWorld::ButtonText(s, p), addTeam);
    EXPECT_EQ(HotSeatWorld::Colour(s, p), 2);
    // Just the first button can be pressed, so teams can only be added from the top down without
    // gaps.
    EXPECT_EQ(HotSeatWorld::Disabled(s, p), p > 0);
  }
  EXPECT_FALSE(HotSeatWorld::GoEnabled(s));
  EXPECT_EQ(s->GetGoButton()->GetName(), "HotSeatGoButton");
  EXPECT_EQ(s->GetPlayCardsToggle()->GetName(), "HotSeatPlayCardButton");
  // The derived class declares a GetTeamButton that takes a position, which hides the base's
  // version without arguments. The qualified name is needed to reach it.
  EXPECT_EQ(w.Find(s->Q7_GenericGameScreen::GetTeamButton()->GetName().c_str()).window, nullptr)
      << "the single team button is detached";
  EXPECT_EQ(w.Focus(), "HotSeatTeamButton1");
  EXPECT_TRUE(s->GetLineUp().empty());
  ExpectInvariants(s, w);
}

// Teams added in order, each in the first free group: the buttons, their colours and Go.
TEST(HotSeatScreen, TheLineUpsButtonsAndGoFollowTheTeamsAdded) {
  // Taken together, the cases give the rule for Go: at least two teams, and at least one of them
  // human.
  const struct Case {
    const char* what;
    std::vector<uint32_t> teams;
    bool go;
  } cases[] = {
      {"one team", {0}, false},
      {"two human teams", {0, 1}, true},
      {"two computer teams", {kComputerA, kComputerB}, false},
      {"two computer teams and a human one", {kComputerA, kComputerB, 2}, true},
      {"a human and a computer team", {3, kComputerA}, true},
      {"four teams", {0, 1, 2, kComputerA}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HotSeatWorld w;
    S* s = w.OpenHotSeat();
    ASSERT_NE(s, nullptr);
    // The teams go in one at a time because Add takes an initializer list, which cannot be made
    // from a vector.
    for (uint32_t t : c.teams) HotSeatWorld::Add(s, {t});
    w.Frames(2);
    EXPECT_EQ(s->GetLineUp(), c.teams);
    EXPECT_EQ(HotSeatWorld::GoEnabled(s), c.go);
    const uint32_t n = static_cast<uint32_t>(c.teams.size());
    for (uint32_t p = 0; p < 4; ++p) {
      SCOPED_TRACE(p);
      if (p < n) {
        EXPECT_EQ(HotSeatWorld::ButtonText(s, p), w.Team(c.teams[p])->GetTeamName().c_str());
        // The colour follows the team's group: group 1 has 20 and group 4 has 23. Here each team
        // sits in the group one above its position, as every one took the first free group.
        EXPECT_EQ(HotSeatWorld::Colour(s, p), 20 + static_cast<int32_t>(p)) << "group " << p + 1;
        EXPECT_EQ(s->GetTeamButton(p)->GetTeam(), w.Team(c.teams[p]));
        EXPECT_FALSE(HotSeatWorld::Disabled(s, p));
      } else {
        EXPECT_EQ(HotSeatWorld::ButtonText(s, p), Text("FEText.AddTeam"));
        EXPECT_EQ(HotSeatWorld::Colour(s, p), 2);
        // With one team, button 0 shows it, button 1 adds another, and buttons 2 and 3 are
        // disabled. With four teams this branch is not reached.
        EXPECT_EQ(HotSeatWorld::Disabled(s, p), p > n) << "only the first empty button adds a team";
      }
    }
    EXPECT_EQ(w.GameTeams().size(), n) << "each team added to the game's list";
    ExpectInvariants(s, w);
  }
}

TEST(HotSeatScreen, AFifthTeamATeamTwiceAndAnIndexPastTheSaveAreRefused) {
  HotSeatWorld w;
  S* s = w.OpenHotSeat();
  ASSERT_NE(s, nullptr);
  // Four picks of which one counts: team 0 is taken, its repetition is refused, 99 lies past the
  // six saved teams, and kNoTeam names none.
  HotSeatWorld::Add(s, {0, 0, 99, S::kNoTeam});
  EXPECT_EQ(s->GetLineUp(), std::vector<uint32_t>{0});
  // Teams 1 to 3 fill the remaining places, so team 4 is the fifth and is refused.
  HotSeatWorld::Add(s, {1, 2, 3, 4});
  EXPECT_EQ(s->GetLineUp(), (std::vector<uint32_t>{0, 1, 2, 3}));
  // With four teams there is no add-team button, and nothing asks for a fifth.
  for (uint32_t p = 0; p < 4; ++p) EXPECT_NE(HotSeatWorld::ButtonText(s, p), Text("FEText.AddTeam"));
  // Called directly, because with four teams no button leads here any more; the method has to
  // refuse by itself.
  s->OnAddTeamPressed();
  w.Frames(10);
  EXPECT_EQ(w.Panel("TeamsPanel"), nullptr);
  ExpectInvariants(s, w);
}

TEST(HotSeatScreen, TheTeamSelectionLeavesOutTheLineUpAndAddsThePick) {
  HotSeatWorld w;
  S* s = w.OpenHotSeat();
  ASSERT_NE(s, nullptr);
  HotSeatWorld::Add(s, {0, 2});
  ASSERT_TRUE(w.Click("HotSeatTeamButton3"));
  w.Frames(10);
  auto* panel = dynamic_cast<Q7_TeamSelectionPanel*>(w.Panel("TeamsPanel"));
  ASSERT_NE(panel, nullptr);
  // The screen remembers which panel slot the selection took, so that it can hide that panel
  // later.
  EXPECT_EQ(s->GetTeamSelectionSlot(), static_cast<uint32_t>(panel->GetScreenIndex()));
  std::vector<std::string> offered;
  for (uint32_t i = 0; i < panel->GetTeamList()->GetItemCount(); ++i)
    offered.emplace_back(panel->GetTeamList()->GetItem(i)->GetName().c_str());
  // The six saved teams less those at indices 0 and 2, still in the save's order.
  EXPECT_EQ(offered, (std::vector<std::string>{"Own1", "Own3", "Own4", "Own5"}));
  panel->OnTeamChosen(w.Team(3));
  w.Frames(20);
  EXPECT_EQ(s->GetLineUp(), (std::vector<uint32_t>{0, 2, 3}));
  // The new team is added at the end and takes the lowest free group, which is 3.
  EXPECT_EQ(s->GetTeamGroups(), (std::vector<uint32_t>{1, 2, 3}));
  EXPECT_EQ(w.GameTeams(), (std::vector<std::string>{"Own0", "Own2", "Own3"}));
  EXPECT_EQ(w.Panel("TeamsPanel"), nullptr);
}

// Return (the click zone), the pad's cross over the button (the window's own callback) and a
// click all run a filled button's own action, never "add a team".
TEST(HotSeatScreen, EveryWayOfPressingAFilledButtonOpensItsTeamsOptions) {
  HotSeatWorld w;
  S* s = w.OpenHotSeat();
  ASSERT_NE(s, nullptr);
  // Four teams, so that no button is left that would rightly open the team selection.
  HotSeatWorld::Add(s, {0, 1, 2, 3});
  w.Frames(2);
  const auto press = [&](uint32_t p, int how) {
    Q7_TeamButton* button = s->GetTeamButton(p);
    if (how == 0) {
      s->GetNavigation().SetSelected(S::TeamButtonName(p).c_str());
      w.Frames(1);
      // Key 4 presses the control that has the focus; 0 to 3 are the directions. The focus
      // therefore has to be set first.
      w.Key(4, 10);
    } else if (how == 1) {
      button->RunCallback();
      w.Frames(10);
    } else {
      w.Click(S::TeamButtonName(p).c_str());
      w.Frames(10);
    }
  };
  for (int how = 0; how < 3; ++how)
    for (uint32_t p = 0; p < 4; ++p) {
      SCOPED_TRACE(std::to_string(how) + ", button " + std::to_string(p));
      press(p, how);
      auto* options = dynamic_cast<Q7_TeamOptionPanel*>(w.Panel("TeamOption"));
      ASSERT_NE(options, nullptr);
      EXPECT_EQ(options->GetTeam(), w.Team(p));
      EXPECT_EQ(w.Panel("TeamsPanel"), nullptr);
      // The panel has to be gone before the next press, since the next look-up goes by the same
      // name and would find the old panel.
      options->Close();
      w.Frames(20);
    }
  EXPECT_EQ(s->GetLineUp().size(), 4u);
  ExpectInvariants(s, w);
  // A press naming a team the button no longer shows, or a position past the line-up, opens
  // nothing.
  s->OnTeamButtonPressed(w.Team(kComputerB), 0);
  s->OnTeamButtonPressed(w.Team(0), 4);
  w.Frames(10);
  EXPECT_EQ(w.Panel("TeamOption"), nullptr);
  // The add-team button the same way, once a team has gone.
  s->OnRemoveTeam(3);
  w.Frames(2);
  // The same button that opened a team's options a moment ago must now open the team selection, so
  // its callback has to change with the line-up.
  s->GetTeamButton(3)->RunCallback();
  w.Frames(10);
  EXPECT_NE(w.Panel("TeamsPanel"), nullptr);
}

TEST(HotSeatScreen, TheOptionPanelMovesATeamIntoAnotherGroupAndFreesItsOwn) {
  HotSeatWorld w;
  S* s = w.OpenHotSeat();
  ASSERT_NE(s, nullptr);
  HotSeatWorld::Add(s, {0, 1});
  ASSERT_TRUE(HotSeatWorld::GoEnabled(s));
  Q7_TeamOptionPanel* options = w.OpenOptions(1);
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(options->GetMode(), PanelStruct_TeamOption::kStandard);
  EXPECT_EQ(options->GetTeamSlots(), (std::vector<uint32_t>{0, 1}));
  // 2 -> 3 -> 4 -> 1.
  for (int i = 0; i < 3; ++i) options->OnAlliedPressed();
  EXPECT_EQ(s->GetTeamGroups()[1], 2u) << "nothing changes until the panel has hidden";
  options->Close();
  w.Frames(20);
  EXPECT_EQ(w.Panel("TeamOption"), nullptr);
  EXPECT_EQ(s->GetTeamGroups(), (std::vector<uint32_t>{1, 1}));
  EXPECT_EQ(HotSeatWorld::Colour(s, 1), 20);
  EXPECT_EQ(s->GetFreeGroup(2), 2);
  EXPECT_FALSE(HotSeatWorld::GoEnabled(s)) << "all teams on one side";
  ExpectInvariants(s, w);
  // The group that team 1 gave up is the lowest free one, so the new team gets 2. That makes two
  // sides again, and Go returns.
  HotSeatWorld::Add(s, {2});
  EXPECT_EQ(s->GetTeamGroups(), (std::vector<uint32_t>{1, 1, 2}));
  EXPECT_TRUE(HotSeatWorld::GoEnabled(s));
  ExpectInvariants(s, w);
  // A report for a team the save does not hold changes no group.
  const ZelPtr<TeamData> stranger = SetupScreenTest::MakeTeam("Stranger", false);
  // Group 4 differs from every group in use, so the check below would notice if it were taken over
  // for position 2.
  stranger->SetAlliedGroup(4);
  s->OnTeamOptionsChanged(stranger.Get(), 2);
  EXPECT_EQ(s->GetTeamGroups(), (std::vector<uint32_t>{1, 1, 2}));
  ExpectInvariants(s, w);
}

TEST(HotSeatScreen, RemovingATeamMovesTheLaterOnesUpAndHandsOnItsGroup) {
  HotSeatWorld w;
  S* s = w.OpenHotSeat();
  ASSERT_NE(s, nullptr);
  HotSeatWorld::Add(s, {0, 1, 2});
  Q7_TeamOptionPanel* options = w.OpenOptions(1);
  ASSERT_NE(options, nullptr);
  // In the standard layout the context button removes the team and closes the panel.
  options->OnContextPressed();
  w.Frames(20);
  EXPECT_EQ(w.Panel("TeamOption"), nullptr);
  EXPECT_EQ(s->GetLineUp(), (std::vector<uint32_t>{0, 2}));
  // The groups were {1, 2, 3}. The team behind the gap takes over group 2 together with the second
  // place, so the groups in use stay without a gap and 3 and 4 are free.
  EXPECT_EQ(s->GetTeamGroups(), (std::vector<uint32_t>{1, 2})) << "the third team took the removed team's group";
  EXPECT_EQ(HotSeatWorld::ButtonText(s, 1), "Own2");
  EXPECT_EQ(HotSeatWorld::Colour(s, 1), 21);
  EXPECT_EQ(HotSeatWorld::ButtonText(s, 2), Text("FEText.AddTeam"));
  EXPECT_FALSE(HotSeatWorld::Disabled(s, 2));
  EXPECT_TRUE(HotSeatWorld::Disabled(s, 3));
  for (uint32_t g : {3u, 4u}) EXPECT_EQ(s->GetFreeGroup(g), static_cast<int32_t>(g));
  EXPECT_EQ(w.GameTeams(), (std::vector<std::string>{"Own0", "Own2"})) << "the set-up rebuilt from the rest";
  ExpectInvariants(s, w);

  // The last team removed: the others keep their groups.
  HotSeatWorld::Add(s, {3});
  options = w.OpenOptions(2);
  ASSERT_NE(options, nullptr);
  options->OnContextPressed();
  w.Frames(20);
  EXPECT_EQ(s->GetLineUp(), (std::vector<uint32_t>{0, 2}));
  EXPECT_EQ(s->GetTeamGroups(), (std::vector<uint32_t>{1, 2}));
  ExpectInvariants(s, w);
}

TEST(HotSeatScreen, TheStyleRowsListThePlayersStylesFirstAndNoLockedOne) {
  HotSeatWorld w;
  S* s = w.OpenHotSeat();
  ASSERT_NE(s, nullptr);
  GridList* list = s->GetRightPanel();
  ASSERT_NE(list, nullptr);
  // The expected order is 13, 14, then 0 to 11, which makes 14 rows. The row number and the
  // style's index therefore differ, and each row carries the index as its id.
  std::vector<uint32_t> ids = {kMine0, kMine1};
  for (uint32_t i = 0; i < kBuiltIns; ++i)
    if (i != kLocked) ids.push_back(i);
  ASSERT_EQ(list->GetItemCount(), ids.size());
  for (uint32_t k = 0; k < ids.size(); ++k) {
    auto* row = dynamic_cast<Q7_IconTextGridItem*>(list->GetItem(k));
    ASSERT_NE(row, nullptr);
    const uint32_t id = ids[k];
    SCOPED_TRACE(id);
    EXPECT_EQ(row->GetId(), static_cast<int32_t>(id));
    const bool mine = id >= kMine0;
    // The box style sets the player's own rows (4) apart from the built-in ones (3).
    EXPECT_EQ(row->GetBoxStyle(), mine ? 4 : 3);
    const std::string stored = w.Style(id)->GetSchemeName()->GetName().c_str();
    EXPECT_EQ(std::string(row->GetText().c_str()), stored);
    // Shown as it stands, or looked up as a key.
    EXPECT_EQ(std::string(row->GetTextControl()->GetText().c_str()),
              mine ? stored : GameStylesTest::ShownText(stored.c_str()));
    // Index 11 is the one forts style with a row: index 12 is a forts style too, but it is locked
    // and not listed.
    EXPECT_EQ(row->GetIconGraphicId(), id == kForts ? 235 : 211);
    EXPECT_EQ(row->GetPlacement(), 1);
    EXPECT_EQ(row->GetJustification(), 4u);
  }
}

TEST(HotSeatScreen, ChoosingAStyleMovesTheFocusToTheFirstControlThatTakesIt) {
  const struct Case {
    const char* what;
    std::vector<uint32_t> teams;
    const char* focus;
  } cases[] = {
      {"Go enabled", {0, 1}, "HotSeatGoButton"},
      {"one team: button 2 adds one", {0}, "HotSeatTeamButton2"},
      {"two computer teams", {kComputerA, kComputerB}, "HotSeatTeamButton2"},
      {"no team: button 2 disabled", {}, "HotSeatTeamButton1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HotSeatWorld w;
    S* s = w.OpenHotSeat();
    ASSERT_NE(s, nullptr);
    for (uint32_t t : c.teams) HotSeatWorld::Add(s, {t});
    // The focus is moved away first. An empty line-up opens with the focus on button 1, so without
    // this step that case would pass even if choosing a style did nothing.
    s->GetNavigation().SetSelected("BackButton");
    // A row is found under the stored name of its style, not under the translated text.
    ASSERT_TRUE(w.Click(w.Style(kMine1)->GetSchemeName()->GetName().c_str()));
    w.Frames(5);
    EXPECT_EQ(s->GetStyleIndex(), static_cast<int32_t>(kMine1));
    EXPECT_STREQ(s->GetStyleName().c_str(), "Mine1");
    EXPECT_TRUE(s->GetRightPanel()->FindItemById(kMine1)->HasFlag(BaseWindow::kFlagSelected, false));
    EXPECT_FALSE(s->GetRightPanel()->FindItemById(0)->HasFlag(BaseWindow::kFlagSelected, false));
    // The chosen row alone shows the tick.
    GridList* list = s->GetRightPanel();
    for (uint32_t k = 0; k < list->GetItemCount(); ++k) {
      const BaseGridItem* row = list->GetItem(k);
      EXPECT_EQ(row->GetMarker() != nullptr, row->GetId() == static_cast<int32_t>(kMine1)) << row->GetId();
    }
    EXPECT_EQ(w.Focus(), c.focus);
  }
}

// The style preselected from the game's scheme: a listed one, a locked one, and none at all.
TEST(HotSeatScreen, TheInitialStyleIsTheGamesOrTheFirstRowOrNone) {
  {
    HotSeatWorld w;
    // The scheme has to be in the game's data before the screen opens, since the screen picks its
    // initial style while opening.
    w.data.GetGameData()->SetScheme(w.Style(kSuddenDeath));
    S* s = w.OpenHotSeat();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetStyleIndex(), static_cast<int32_t>(kSuddenDeath));
    EXPECT_STREQ(s->GetStyleName().c_str(), "FEText.SuddenDeath");
    EXPECT_TRUE(s->GetRightPanel()->FindItemById(kSuddenDeath)->HasFlag(BaseWindow::kFlagSelected, false));
  }
  {
    HotSeatWorld w;
    w.data.GetGameData()->SetScheme(w.Style(kLocked));
    S* s = w.OpenHotSeat();
    ASSERT_NE(s, nullptr);
    // A locked style has no row to select, so the first row is used, and that row is the player's
    // Mine0 with index 13.
    EXPECT_EQ(s->GetStyleIndex(), static_cast<int32_t>(kMine0)) << "the first row stands in";
    EXPECT_TRUE(s->GetRightPanel()->FindItemById(kMine0)->HasFlag(BaseWindow::kFlagSelected, false));
  }
  {
    HotSeatWorld w;
    S* s = w.OpenHotSeat();
    ASSERT_NE(s, nullptr);
    // This differs from the locked case: with no scheme the screen takes index 0 of the save's
    // list, although its row comes after the player's own two.
    EXPECT_EQ(s->GetStyleIndex(), 0) << "no scheme in the game: the first style";
    EXPECT_STREQ(s->GetStyleName().c_str(), "FEText.Easy");
  }
  {
    HotSeatWorld w;
    w.save->SetnLockFlags1(0);
    S* s = w.OpenHotSeat();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetRightPanel()->GetItemCount(), 0u);
    EXPECT_EQ(s->GetStyleIndex(), S::kNoStyle);
    HotSeatWorld::Add(s, {0, 1});
    EXPECT_FALSE(HotSeatWorld::GoEnabled(s)) << "no style to play";
    // Called past the disabled button, to show that StartGame makes the same check itself and asks
    // for no game.
    s->StartGame();
    EXPECT_TRUE(Transitions().empty());
  }
}

TEST(HotSeatScreen, GoSetsUpThePassAndPlayGameLogsItAndAsksForTheGame) {
  const struct Case {
    const char* what;
    uint32_t style;
    bool cards;
    std::vector<uint32_t> teams;
    const char* styleLabel;
    const char* players;
    CardsGameType cardsType;
  } cases[] = {
      {"a built-in style, cards on", kSuddenDeath, true, {0, kComputerA}, "FEText.SuddenDeath", "1 Player(s)",
       kCardsGameType_Random},
      {"a style of the player's, cards off", kMine1, false, {1, 2, kComputerB}, "User Created", "2 Player(s)",
       kCardsGameType_None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HotSeatWorld w;
    S* s = w.OpenHotSeat();
    ASSERT_NE(s, nullptr);
    for (uint32_t t : c.teams) HotSeatWorld::Add(s, {t});
    s->ChooseStyle(c.style);
    // The toggle starts off because no setting is stored, so one change is enough to turn the
    // cards on.
    if (c.cards) s->TogglePlayCards();
    ASSERT_EQ(s->GetPlayCards(), c.cards);
    ASSERT_TRUE(HotSeatWorld::GoEnabled(s));
    // Drops whatever was recorded up to here, so the comparison below covers the events of the
    // press on Go alone.
    Events().clear();
    ASSERT_TRUE(w.Click("HotSeatGoButton"));
    w.Frames(3);
    EXPECT_EQ(Transitions(), std::vector<uint32_t>{2});
    GameData* game = w.data.GetGameData();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(w.save->GetCurrentSchemeIndex(), c.style);
    EXPECT_EQ(game->GetScheme(), w.Style(c.style));
    EXPECT_EQ(game->GetLogicType(), kLogicTypeTurn);
    EXPECT_EQ(game->GetCardsGameType(), c.cardsType);
    // The return screen is set before the match so that the front end can come back to this screen
    // afterwards, which the reopening test goes through.
    EXPECT_EQ(w.data.GetUIReturnScreen(), static_cast<uint32_t>(kPlayGame));
    std::vector<std::string> names;
    for (uint32_t t : c.teams) names.emplace_back(w.Team(t)->GetTeamName().c_str());
    EXPECT_EQ(w.GameTeams(), names);
    for (uint32_t i = 0; i < c.teams.size(); ++i)
      EXPECT_NE(DataElement<TeamData>(game->m_Team, i), w.Team(c.teams[i])) << "copies of the saved teams";
    EXPECT_EQ(Events(), (std::vector<UsageEvent>{{"Multi Player", "Pass'n'Play Game Style", c.styleLabel, false},
                                                 {"Multi Player", "Pass'n'Play", c.players, true}}));
    ASSERT_EQ(Statistics().size(), 1u);
    // Statistic has no comparison of its own, so the fields are checked one by one.
    EXPECT_EQ(Statistics()[0].category, "multiplayer");
    EXPECT_EQ(Statistics()[0].name, "localgame");
    EXPECT_EQ(Statistics()[0].value, "localgame");
  }
}

// A forts style folds odd groups to one side and even ones to the other: Go counts the sides.
TEST(HotSeatScreen, WithAFortsStyleGoCountsTheSidesTheGroupsFoldTo) {
  HotSeatWorld w;
  S* s = w.OpenHotSeat();
  ASSERT_NE(s, nullptr);
  HotSeatWorld::Add(s, {0, 1, 2});
  // Team 2 moves from group 2 to group 3: groups {1, 3, 3}, then team 3 removed: {1, 3}.
  Q7_TeamOptionPanel* options = w.OpenOptions(1);
  ASSERT_NE(options, nullptr);
  // One press takes the team at the second place from group 2 to group 3, which it then shares
  // with the third team.
  options->OnAlliedPressed();
  options->Close();
  w.Frames(20);
  options = w.OpenOptions(2);
  ASSERT_NE(options, nullptr);
  // The removed team is the last one, so no group is handed on and the groups stay at {1, 3}.
  options->OnContextPressed();
  w.Frames(20);
  ASSERT_EQ(s->GetTeamGroups(), (std::vector<uint32_t>{1, 3}));
  // The same two groups are tried under both kinds of style, so the change in Go can only come
  // from the style.
  s->ChooseStyle(0);
  EXPECT_TRUE(HotSeatWorld::GoEnabled(s)) << "two groups in an ordinary match";
  s->ChooseStyle(kForts);
  EXPECT_FALSE(HotSeatWorld::GoEnabled(s)) << "groups 1 and 3 are one side in a forts match";
  s->StartGame();
  EXPECT_TRUE(Transitions().empty());
  // The lowest free group is 2, an even one, so the second side now has a team and the match can
  // start.
  HotSeatWorld::Add(s, {3});
  EXPECT_EQ(s->GetTeamGroups(), (std::vector<uint32_t>{1, 3, 2}));
  EXPECT_TRUE(HotSeatWorld::GoEnabled(s));
  s->StartGame();
  EXPECT_EQ(Transitions(), std::vector<uint32_t>{2});
}

TEST(HotSeatScreen, AfterAPassAndPlayMatchTheScreenReopensWithItsTeamsAndStyle) {
  HotSeatWorld w;
  S* s = w.OpenHotSeat();
  ASSERT_NE(s, nullptr);
  // The order differs from the save's on purpose: a restore that sorted the teams or walked
  // through the save would give another line-up.
  HotSeatWorld::Add(s, {2, 0, kComputerA});
  // Team 0 joins group 1: the restored groups are handed out afresh.
  Q7_TeamOptionPanel* options = w.OpenOptions(1);
  ASSERT_NE(options, nullptr);
  for (int i = 0; i < 3; ++i) options->OnAlliedPressed();
  options->Close();
  w.Frames(20);
  ASSERT_EQ(s->GetTeamGroups(), (std::vector<uint32_t>{1, 1, 3}));
  s->ChooseStyle(kMine0);
  s->StartGame();
  ASSERT_EQ(Transitions(), std::vector<uint32_t>{2});

  // These calls stand in for the end of a match: the return screen is handed over, the current
  // screen and the stack go, and the front end opens afresh from the stored data. The pointer s
  // must not be used after this.
  w.data.CopyReturnScreenToFeedback();
  w.frontEnd->DestroyCurrentScreen();
  w.frontEnd->ClearScreenStack();
  w.frontEnd->OpenFrontEndScreens();
  w.Frames(15);
  EXPECT_EQ(w.StackNames(), (std::vector<std::string>{"Q7_MainMenuScreen", "Q7_HotSeatScreen"}));
  auto* again = dynamic_cast<S*>(w.Current());
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetLineUp(), (std::vector<uint32_t>{2, 0, kComputerA}));
  // Before the match the groups were {1, 1, 3}. The restore adds the teams one after the other,
  // and each takes the first free group.
  EXPECT_EQ(again->GetTeamGroups(), (std::vector<uint32_t>{1, 2, 3}));
  EXPECT_EQ(again->GetStyleIndex(), static_cast<int32_t>(kMine0));
  EXPECT_TRUE(again->GetRightPanel()->FindItemById(kMine0)->HasFlag(BaseWindow::kFlagSelected, false));
  // The game's list is built again from the restored line-up and does not grow by a second set of
  // the same teams.
  EXPECT_EQ(w.GameTeams(), (std::vector<std::string>{"Own2", "Own0", "Own4"}));
  ExpectInvariants(again, w);
}

TEST(HotSeatScreen, ARestoreTakesOnlyAFullyKnownListAndEachTeamOnce) {
  const struct Case {
    const char* what;
    std::vector<std::string> game;
    std::vector<uint32_t> lineUp;
  } cases[] = {
      {"after another mode", {}, {}},
      {"a team whose name is gone", {"Own1", "Renamed"}, {}},
      {"a team twice", {"Own3", "Own1", "Own3"}, {3, 1}},
      {"six teams", {"Own0", "Own1", "Own2", "Own3", "Own4", "Own5"}, {0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HotSeatWorld w;
    GameData* game = w.data.GetGameData();
    // These teams go into the game's list alone, as a finished match would leave them; the save
    // still holds Own0 to Own5.
    for (const std::string& name : c.game) {
      ZelPtr<TeamData> team = SetupScreenTest::MakeTeam(name.c_str(), false);
      ZelAppendMFCtr(game, DataFieldOffset(game, &game->m_Team), team.Get());
    }
    S* s = w.OpenHotSeat();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetLineUp(), c.lineUp);
    EXPECT_EQ(w.GameTeams().size(), c.lineUp.size()) << "the game's list holds the line-up, or nothing";
    ExpectInvariants(s, w);
  }
}

TEST(HotSeatScreen, EachHintAppearsOnceAcrossVisitsAndIsSavedWhenShown) {
  HotSeatWorld w(true);
  // The tests compare with this value and not with zero, because the counter runs on for as long
  // as the front end lives.
  const uint32_t before = w.frontEnd->GetPopUpCounter();
  S* s = w.OpenHotSeat();
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(w.frontEnd->GetPopUpCounter(), before + 1);
  Q7_PopUpPanel* popUp = w.PopUp();
  ASSERT_NE(popUp, nullptr);
  EXPECT_STREQ(popUp->GetMessage()->GetText().c_str(), "FEText.PassPlayTeam");
  ASSERT_NE(popUp->GetButton(0), nullptr);
  EXPECT_STREQ(popUp->GetButton(0)->GetText().c_str(), "FEText.Ok");
  EXPECT_EQ(popUp->GetButton(1), nullptr);
  // Going back and pressing Ok come to the same button, so the pop-up closes in the same way by
  // either.
  EXPECT_EQ(popUp->GetBackButtonName(), popUp->GetButton(0)->GetName().c_str());
  // Loading reads the store again, so a flag found after it was really saved and did not just sit
  // in memory.
  ASSERT_EQ(HotSeatWorld::Store().Load(), ZEL_OK);
  EXPECT_TRUE(HotSeatWorld::Store().GetBool(S::kFirstTimeKey));
  EXPECT_FALSE(HotSeatWorld::Store().GetBool(S::kFirstTimeCardsKey));
  // With the pop-up open, this request closes the pop-up and not the screen; s stays valid and is
  // used again below.
  w.frontEnd->RequestBack();
  w.Frames(20);

  // The first change of the toggle, whichever way, shows the cards hint; later ones nothing.
  s->TogglePlayCards();
  w.Frames(5);
  ASSERT_EQ(w.frontEnd->GetPopUpCounter(), before + 2);
  EXPECT_STREQ(w.PopUp()->GetMessage()->GetText().c_str(), "FEText.HotSeatCardsInfo");
  ASSERT_EQ(HotSeatWorld::Store().Load(), ZEL_OK);
  EXPECT_TRUE(HotSeatWorld::Store().GetBool(S::kFirstTimeCardsKey));
  w.frontEnd->RequestBack();
  w.Frames(20);
  // Two changes, one in each direction, so a hint tied to switching on or to switching off would
  // show up.
  s->TogglePlayCards();
  s->TogglePlayCards();
  w.Frames(5);
  EXPECT_EQ(w.frontEnd->GetPopUpCounter(), before + 2);

  // No pop-up is open now, so this request leaves the screen itself, and the next visit starts
  // with both flags stored.
  w.frontEnd->RequestBack();
  w.Frames(10);
  ASSERT_NE(w.OpenHotSeat(), nullptr);
  EXPECT_EQ(w.frontEnd->GetPopUpCounter(), before + 2) << "the next visit shows neither";
}

// The four buttons of the left panel at 480 x 320 (vertical positions grow upward).
TEST(HotSeatScreen, TheFourTeamButtonsStackInTheLeftPanel) {
  HotSeatWorld w;
  S* s = w.OpenHotSeat();
  ASSERT_NE(s, nullptr);
  w.Frames(2);
  // Top and bottom of each button from the first down. Each is about 22.7 high with a gap of about
  // 7.95, so they follow one another every 30.66 or so, and the fourth is centred on zero.
  const float expected[4][2] = {{103.35f, 80.64f}, {72.69f, 49.97f}, {42.02f, 19.31f}, {11.36f, -11.36f}};
  const FrontEndHarness::WindowInfo right = w.Find("GnrcScrnRightPanel");
  for (uint32_t p = 0; p < 4; ++p) {
    SCOPED_TRACE(p);
    const FrontEndHarness::WindowInfo b = w.Find(S::TeamButtonName(p).c_str());
    ASSERT_NE(b.window, nullptr);
    EXPECT_NEAR(b.top, expected[p][0], 0.01f);
    EXPECT_NEAR(b.bottom, expected[p][1], 0.01f);
    if (right.window) {
      EXPECT_LT(b.right, right.left) << "left of the style list";
    }
  }
}

TEST(HotSeatScreen, EachDirectionReachesTheFirstListedNeighbourThatTakesTheFocus) {
  // One world at a time: each has its own edge table, which the screens' edges find as the
  // current one.
  {
    HotSeatWorld w;
    S* s = w.OpenHotSeat();
    ASSERT_NE(s, nullptr);
    const ControlNavigationMap& nav = s->GetNavigation();
    const structControlNavigation* back = nav.GetEntry(nav.FindEntry("BackButton"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->shortcutButton, 2) << "pad button 2 presses the back button";
    // FindEntry gives a negative number for a control that is not in the map. All four buttons
    // need an entry, the disabled ones included, as they can become enabled later.
    for (uint32_t p = 0; p < 4; ++p) EXPECT_GE(nav.FindEntry(S::TeamButtonName(p).c_str()), 0);
  }
  enum Key : uint32_t { kUp = 0, kDown = 1, kRight = 2, kLeft = 3 };
  struct Step {
    std::vector<uint32_t> teams;  // the line-up before the step
    bool go;                      // Go enabled (a style chosen with two teams)
    const char* from;
    uint32_t key;
    const char* to;
  };
  // Disabled controls are passed over. With two teams, Up from the toggle reaches button 3, which
  // adds a team, because button 4 is still disabled. From the back button, Up finds button 2 with
  // one team and button 1 with none.
  const Step steps[] = {
      {{}, false, "HotSeatTeamButton1", kDown, "BackButton"},  // button 2 is disabled
      {{0}, false, "HotSeatTeamButton1", kDown, "HotSeatTeamButton2"},
      {{0}, false, "HotSeatTeamButton1", kRight, "GnrcScrnRightPanel"},
      {{0, 1, 2}, true, "HotSeatTeamButton3", kDown, "HotSeatTeamButton4"},
      {{0, 1, 2}, true, "HotSeatTeamButton3", kUp, "HotSeatTeamButton2"},
      {{0, 1, 2}, true, "HotSeatTeamButton4", kDown, "BackButton"},
      {{0}, false, "BackButton", kUp, "HotSeatTeamButton2"},
      {{}, false, "BackButton", kUp, "HotSeatTeamButton1"},
      {{}, false, "BackButton", kRight, "HotSeatPlayCardButton"},
      {{}, false, "HotSeatPlayCardButton", kLeft, "BackButton"},
      {{}, false, "HotSeatPlayCardButton", kRight, "GnrcScrnRightPanel"},  // Go disabled
      {{0, 1}, true, "HotSeatPlayCardButton", kRight, "HotSeatGoButton"},
      {{0, 1}, true, "HotSeatPlayCardButton", kUp, "HotSeatTeamButton3"},
      {{0, 1}, true, "HotSeatGoButton", kUp, "GnrcScrnRightPanel"},
      {{0, 1}, true, "HotSeatGoButton", kLeft, "HotSeatPlayCardButton"},
      {{0, 1}, true, "GnrcScrnRightPanel", kLeft, "HotSeatTeamButton1"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string(step.from) + " -> " + step.to);
    HotSeatWorld world;
    S* screen = world.OpenHotSeat();
    ASSERT_NE(screen, nullptr);
    for (uint32_t t : step.teams) HotSeatWorld::Add(screen, {t});
    // Checks that the line-up really gives the state of Go written in the table, since several of
    // the steps depend on it.
    ASSERT_EQ(HotSeatWorld::GoEnabled(screen), step.go);
    world.Frames(2);
    screen->GetNavigation().SetSelected(step.from);
    world.Frames(1);
    // A control that refused the focus would make the step start somewhere else, and its result
    // would mean nothing.
    ASSERT_EQ(world.Focus(), step.from);
    world.Key(step.key);
    EXPECT_EQ(world.Focus(), step.to);
  }
}

// The style list moves its selection with Up and Down and hands Down on at its last row, where
// the list's Down links take it: Go, or the play-cards toggle while Go is disabled.
TEST(HotSeatScreen, DownWalksTheStyleListThenLeavesItByItsDownLinks) {
  for (const bool go : {true, false}) {
    SCOPED_TRACE(go ? "Go enabled" : "Go disabled");
    HotSeatWorld w;
    S* s = w.OpenHotSeat();
    ASSERT_NE(s, nullptr);
    // Two human teams are enough to enable Go, as the screen opens with a style already chosen.
    if (go) HotSeatWorld::Add(s, {0, 1});
    ASSERT_EQ(HotSeatWorld::GoEnabled(s), go);
    w.Frames(2);
    GridList* list = s->GetRightPanel();
    ASSERT_NE(list, nullptr);
    const uint32_t last = list->GetItemCount() - 1;
    // The screen opens on style 0, whose row comes after Mine0 and Mine1, so the walk is put on
    // the first row explicitly. With 14 rows, last is 13.
    list->SetSelectedIndex(0);
    s->GetNavigation().SetSelected("GnrcScrnRightPanel");
    w.Frames(1);
    for (uint32_t row = 1; row <= last; ++row) {
      w.Key(1);
      ASSERT_EQ(w.Focus(), "GnrcScrnRightPanel") << row;
      EXPECT_EQ(list->GetSelectedIndex(), row);
    }
    // One more press at the last row: the focus leaves the list, while the list keeps its
    // selection for the way back.
    w.Key(1);
    EXPECT_EQ(w.Focus(), go ? "HotSeatGoButton" : "HotSeatPlayCardButton");
    EXPECT_EQ(list->GetSelectedIndex(), last);
  }
}

TEST(HotSeatScreen, EveryTextItShowsIsInTheBuiltTables) {
  // A fresh profile, so the hints appear as well and their texts are among those collected.
  HotSeatWorld w(true);
  BuiltTexts english;
  std::vector<std::string> keys;
  S::CollectTextKeys(keys);
  // The keys are checked apart from the texts on show, which also covers those that this one visit
  // does not bring up.
  for (const std::string& key : keys) EXPECT_TRUE(TextMan::GetInstance()->HasText(key.c_str())) << key;
  S* s = w.OpenHotSeat();
  ASSERT_NE(s, nullptr);
  HotSeatWorld::Add(s, {0, kComputerA});
  s->TogglePlayCards();
  w.Frames(5);
  std::vector<std::string> texts;
  CollectTexts(s->GetRootWindow(), texts);
  // The panels hang under a window of their own, so the root window alone would miss the texts of
  // the pop-ups.
  CollectTexts(s->GetPanelParentWindow(), texts);
  // Guards the loop below, which would pass without checking anything if the collection came back
  // empty.
  EXPECT_GT(texts.size(), 10u);
  for (const std::string& text : texts) EXPECT_EQ(text.find("Missing"), std::string::npos) << text;
  EXPECT_EQ(HotSeatWorld::ButtonText(s, 2), "Add Team");
}

TEST(HotSeatScreen, OpeningAndLeavingItAgainAndAgainLeavesNothingBehind) {
  HotSeatWorld w;
  auto cycle = [&] {
    S* s = w.OpenHotSeat();
    ASSERT_NE(s, nullptr);
    // From the second visit on, the line-up is restored from the game's team list, so the teams
    // are added on the first visit only.
    if (s->GetLineUp().size() < 2) HotSeatWorld::Add(s, {0, 1});
    Q7_TeamOptionPanel* options = w.OpenOptions(0);
    ASSERT_NE(options, nullptr);
    options->Close();
    w.Frames(20);
    s->OnAddTeamPressed();
    w.Frames(10);
    ASSERT_NE(w.Panel("TeamsPanel"), nullptr);
    // The panel is hidden through the slot that the screen remembered, without a pick, so the
    // line-up stays the same from one cycle to the next.
    s->HidePanel(static_cast<int32_t>(s->GetTeamSelectionSlot()));
    w.Frames(20);
    w.frontEnd->RequestBack();
    w.Frames(6);
    ASSERT_EQ(w.StackNames(), std::vector<std::string>{"Before"});
  };
  cycle();  // the first visit makes what every later one shares
  const SetupScreensTest::Census before = SetupScreensTest::Census::Take();
  for (int i = 0; i < 20; ++i) cycle();
  // Twenty further visits are compared with the state after the first, so even one object left
  // over by each visit would show up as a difference of twenty.
  SetupScreensTest::ExpectSame(before, SetupScreensTest::Census::Take());
}

// Saved team and style lists of any length (empty included), the game's team list, the current
// style and the lock flags anything: the screen opens, keeps its promises and starts safely.
TEST(HotSeatScreen, AnyTeamAndStyleListsOpenWithoutAReadOutOfRange) {
  // The seed is fixed, so a failing run can be repeated, and the trace names it. Each draw shifts
  // all later ones: adding or removing a call to next changes the data of every run after it.
  uint32_t seed = 4242;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    // The low bits of such a generator repeat after a short cycle, and the draws below use small
    // remainders such as % 2, so the lowest eight bits are dropped. The multiplication wraps,
    // which is well defined for unsigned numbers.
    return seed >> 8;
  };
  for (int run = 0; run < 16; ++run) {
    const uint32_t teams = next() % 9, styles = next() % 18;
    SCOPED_TRACE(std::to_string(teams) + " teams, " + std::to_string(styles) + " styles, run " + std::to_string(run));
    HotSeatWorld w(false, true);
    for (uint32_t i = 0; i < teams; ++i) {
      // The names repeat after six, so with eight teams T0 and T1 occur twice and a match by name
      // is ambiguous.
      ZelPtr<TeamData> team = SetupScreenTest::MakeTeam(("T" + std::to_string(i % 6)).c_str(), next() % 2);
      team->SetControl(next() % 3);
      // Draws 0 to 6, so the saved groups also lie outside the valid 1 to 4; the screen has to
      // give each team in the line-up a proper group.
      team->SetAlliedGroup(next() % 7);
      w.AddTeam(team);
    }
    for (uint32_t i = 0; i < styles; ++i) {
      ZelPtr<SchemeData> style = GameStylesTest::MakeStyle(("S" + std::to_string(i % 5)).c_str(), next() % 2, 0);
      style->SetGameType(next() % 3);
      style->SetLockedLevel(next() % 4);
      w.AddStyle(style);
    }
    w.save->SetnLockFlags1(next() % 16);
    // Half of the time this is a number of up to 24 bits, far past any list, and otherwise one
    // below 20, near the end of the lists.
    w.save->SetCurrentSchemeIndex(next() % 2 ? next() : next() % 20);
    GameData* game = w.data.GetGameData();
    // The test for styles comes first, because a remainder by zero is undefined.
    if (styles && next() % 2) game->SetScheme(w.Style(next() % styles));
    for (uint32_t i = 0, n = next() % 7; i < n; ++i) {
      // T6 and T7 are names that no saved team has, so some of these lists must be dropped whole,
      // while others restore a line-up.
      ZelPtr<TeamData> team = SetupScreenTest::MakeTeam(("T" + std::to_string(next() % 8)).c_str(), false);
      ZelAppendMFCtr(game, DataFieldOffset(game, &game->m_Team), team.Get());
    }
    S* s = w.OpenHotSeat();
    ASSERT_NE(s, nullptr);
    ExpectInvariants(s, w);
    for (int pick = 0; pick < 6; ++pick) {
      // Draws up to 9 while the save holds at most 8 teams, so picks past the end occur, as do
      // repeated ones.
      s->SetPickedTeam(next() % 10);
      s->OnTeamChosen();
      ExpectInvariants(s, w);
    }
    // The two extra values lie just past the list: with 5 styles the draw is 0 to 6, and 5 and 6
    // name none.
    if (styles) s->ChooseStyle(next() % (styles + 2));
    if (!s->GetLineUp().empty() && next() % 2) {
      // Draws 0 to 4, so the value can lie past the end of a line-up of at most four teams.
      s->OnRemoveTeam(next() % 5);
      ExpectInvariants(s, w);
    }
    const int32_t style = s->GetStyleIndex();
    EXPECT_TRUE(style == S::kNoStyle || static_cast<uint32_t>(style) < styles) << style;
    const bool go = HotSeatWorld::GoEnabled(s);
    s->StartGame();
    // StartGame is called whatever the state of Go, and has to ask for the game exactly when Go
    // was enabled. The button and the method must therefore follow the same conditions.
    EXPECT_EQ(Transitions().size(), go ? 1u : 0u);
    if (go) {
      EXPECT_EQ(w.save->GetCurrentSchemeIndex(), static_cast<uint32_t>(style));
    }
  }
}

}  // namespace
