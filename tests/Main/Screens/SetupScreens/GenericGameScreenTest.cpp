// The set-up screen base on a screen derived from it that counts its hooks: the play-cards toggle
// and its setting, the team button with the two team panels, the layout edges, Go and the
// navigation, and the content panel.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "SetupScreenFixture.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "Support/ScriptedControllers.h"
#include "VunksVUD/Framework/ExternalPads.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Screens/Q7_TeamButton.h"
#include "VunksVUD/Screens/SetupScreens/Q7_GenericGameScreen.h"
#include "VunksVUD/Screens/TeamEditor/Q7_TeamOptionPanel.h"
#include "VunksVUD/Screens/TeamEditor/Q7_TeamSelectionPanel.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_IconTextButton.h"
#include "VunksVUD/Ui/Q7_IconToggleButton.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksiPhoneZIZ/Classes/ExternalControllerInterface.h"
#include "VunksiPhoneZIZ/Classes/OSXKeyboard.h"
#include "XBase/Zelmo.h"

namespace {

using SetupScreenTest::Setup;
using FrontEndHarness::WindowInfo;

// ProbeWorld registers the probe under this id, and OpenProbe asks for the same id together with
// the name "GameScreenProbe". The class record below repeats both, so the three places have to
// change together.
const _ZELGUID CLSID_GameScreenProbe = {0x5eb1a0f1, 0x7a10, 0x4e10, {0x81, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01}};

// A set-up screen that counts its hooks and can enable Go.
class GameScreenProbe : public Q7_GenericGameScreen {
  ZEL_DECLARE_CLASS(GameScreenProbe, XEntityClass)

 public:
  void PlayCardsHasChanged() override { ++s_CardsChanged; }
  // Two plain rows, so that the list on the right is not empty when the tests put the focus on it.
  // The hook also counts its runs: a screen that built its list twice would fail the check for
  // exactly one build.
  void BuildContentList() override {
    ++s_ListsBuilt;
    for (const char* row : {"RowA", "RowB"}) AddTextOption(row, 0, {}, false);
  }
  void FillContentPanel() override { ++s_PanelsFilled; }
  void StartGame() override { ++s_Started; }
  // The flag is set first and the navigation is rebuilt after it, since the rebuild picks the
  // focus from the controls as they stand then. The call does not force Go on: with no team in the
  // save the button is still disabled afterwards.
  void EnableGo() {
    SetGoEnabled(true);
    SetupNavigation();
  }
  // The counters are static because the front end makes the screen from its class id, and a test
  // must be able to read them without holding the object. They live on from one test to the next,
  // so ProbeWorld clears them each time.
  static void ResetCounts() { s_CardsChanged = s_ListsBuilt = s_PanelsFilled = s_Started = 0; }
  static inline int s_CardsChanged = 0, s_ListsBuilt = 0, s_PanelsFilled = 0, s_Started = 0;
};
ZEL_CLASS_RECORD(GameScreenProbe, "GameScreenProbe", CLSID_GameScreenProbe, &g_VunksVUDUnit, 0);
// The class object joins the record, the parent class and a factory, which is what lets the front
// end make the screen from an id. Statics in one file are constructed from top to bottom, so the
// record whose address is taken here comes first.
XEntityClass GameScreenProbe::s_Class(&s_GameScreenProbe_Record, Q7_GenericGameScreen::StaticClass(),
                                      &ZelFactory<GameScreenProbe>);

// Plain set-up screens under the campaign's and the body count's names and class ids: the team
// option panel's layout follows the class name alone.
class CampaignNamed : public Q7_GenericGameScreen {
  ZEL_DECLARE_CLASS(CampaignNamed, XEntityClass)
};
// This record reuses the name and id of a real screen. The class is therefore registered through
// ClassSwap, which first takes out whatever stands under that id.
ZEL_CLASS_RECORD(CampaignNamed, "Q7_CampaignScreen", CLSID_Q7_CampaignScreen, &g_VunksVUDUnit, 0);
XEntityClass CampaignNamed::s_Class(&s_CampaignNamed_Record, Q7_GenericGameScreen::StaticClass(),
                                    &ZelFactory<CampaignNamed>);
class BodyCountNamed : public Q7_GenericGameScreen {
  ZEL_DECLARE_CLASS(BodyCountNamed, XEntityClass)
};
ZEL_CLASS_RECORD(BodyCountNamed, "Q7_BodyCountScreen", CLSID_Q7_BodyCountScreen, &g_VunksVUDUnit, 0);
XEntityClass BodyCountNamed::s_Class(&s_BodyCountNamed_Record, Q7_GenericGameScreen::StaticClass(),
                                     &ZelFactory<BodyCountNamed>);

// Registers a class under its id for the case and puts back what was there before.
class ClassSwap {
 public:
  // The id in clsid must be the one in the record of the class passed as with: the lookup uses
  // clsid, but RegisterClass gets only the class. If the two differed, the wrong class would be
  // taken out.
  ClassSwap(const _ZELGUID& clsid, ZelClass* with) : m_With(with) {
    IZelmo* zelmo = Zelmo::GetInstance();
    m_Before = zelmo->FindClass(clsid);
    // The earlier class goes out before the new one comes in, so the two are not registered under
    // one id at the same time.
    if (m_Before) zelmo->UnregisterClass(m_Before);
    zelmo->RegisterClass(with);
  }
  // The reverse of the constructor: the test's class leaves first, then the earlier one returns.
  // Swaps may nest as long as they end in reverse order, which local variables and members do by
  // themselves.
  ~ClassSwap() {
    IZelmo* zelmo = Zelmo::GetInstance();
    zelmo->UnregisterClass(m_With);
    if (m_Before) zelmo->RegisterClass(m_Before);
  }
  // A copy would undo the same swap a second time, unregistering a class that is already gone and
  // registering the earlier one twice.
  ClassSwap(const ClassSwap&) = delete;
  ClassSwap& operator=(const ClassSwap&) = delete;

 private:
  // Stays null when nothing was registered under the id; the destructor then restores nothing.
  ZelClass* m_Before = nullptr;
  ZelClass* m_With;
};

// The set-up world with the probe registered in it. The numbers give the save's teams: the
// player's own take the first indices and the built-in ones follow. With 2 and 4, indices 0 and 1
// are Own0 and Own1, and index 4 is Builtin2 (4 - 2).
struct ProbeWorld : Setup {
  explicit ProbeWorld(uint32_t own = 2, uint32_t builtIns = 4, uint32_t current = 0)
      : Setup(own, builtIns, current) {
    GameScreenProbe::ResetCounts();
  }
  // The cast gives null when no screen opened or when a screen of another class did, so a single
  // null check in the test covers both.
  GameScreenProbe* OpenProbe() { return dynamic_cast<GameScreenProbe*>(Open(CLSID_GameScreenProbe, "GameScreenProbe")); }
  // Null whenever the current screen is not a set-up screen. The back tests use this to show that
  // the screen under test has gone.
  Q7_GenericGameScreen* Screen() const { return dynamic_cast<Q7_GenericGameScreen*>(Current()); }
  // A null window gives an empty string, so the lookups and clicks by name do not receive a null
  // pointer.
  const char* Name(const BaseWindow* w) const { return w ? w->GetName().c_str() : ""; }
  // As a member this is constructed after the Setup base and destroyed before it, so the swap
  // happens while the base world exists.
  ClassSwap probe{CLSID_GameScreenProbe, GameScreenProbe::StaticClass()};
};

// Reads an edge's position by its name. An unknown name fails the test with that name in the
// message. The check is an EXPECT because gtest's fatal checks can only be used in functions that
// return void.
float Edge(const char* name) {
  bool found = false;
  const float at = ScreenEdgeManager::FindEdgePosition(name, &found);
  EXPECT_TRUE(found) << name;
  return at;
}

// Tells a missing key from a stored false, which GetBool alone reports alike. With no key, before
// is false, the conditional write stores true and the second read differs, so the result is true.
// With a stored false the write is skipped and the result is false.
bool StoreHasNoCardsSetting() {
  // A value written only when absent shows whether the key was there.
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  const bool before = store->GetBool(Q7_GenericGameScreen::kCardsKey);
  store->SetBool(Q7_GenericGameScreen::kCardsKey, !before, true);
  const bool absent = store->GetBool(Q7_GenericGameScreen::kCardsKey) != before;
  // Puts the old value back, but the key now exists. A second call in the same test would
  // therefore return false.
  if (absent) store->SetBool(Q7_GenericGameScreen::kCardsKey, before, false);
  return absent;
}

TEST(GenericGameScreen, PlayCardsStartOffAndTheChoiceReachesTheSettingOnlyWhenTheScreenCloses) {
  ProbeWorld w;
  ASSERT_TRUE(w.loaded);
  GameScreenProbe* screen = w.OpenProbe();
  ASSERT_NE(screen, nullptr);
  Q7_IconToggleButton* toggle = screen->GetPlayCardsToggle();
  ASSERT_NE(toggle, nullptr);
  EXPECT_EQ(toggle->GetState(), 0) << "no setting stored: off";
  EXPECT_FALSE(screen->GetPlayCards());

  // Two presses: the hook twice, the state as it was, and nothing stored yet.
  ASSERT_TRUE(w.Click(w.Name(toggle)));
  EXPECT_EQ(toggle->GetState(), 1);
  EXPECT_TRUE(screen->GetPlayCards());
  EXPECT_EQ(GameScreenProbe::s_CardsChanged, 1);
  ASSERT_TRUE(w.Click(w.Name(toggle)));
  EXPECT_EQ(toggle->GetState(), 0);
  EXPECT_EQ(GameScreenProbe::s_CardsChanged, 2);
  // This has to run while the screen is still open, since closing it is what writes the setting.
  // The check itself leaves the key stored as false, so the close below must replace that with
  // true.
  EXPECT_TRUE(StoreHasNoCardsSetting());

  // On, then leave: the setting holds it, and the next set-up screen starts with it on.
  ASSERT_TRUE(w.Click(w.Name(toggle)));
  w.frontEnd->RequestBack();
  w.Frames(6);
  EXPECT_EQ(w.StackNames(), std::vector<std::string>{"Before"});
  EXPECT_TRUE(SaveDictionaryStore::GetInstance()->GetBool(Q7_GenericGameScreen::kCardsKey));
  // The next screen is a new object of another class, so a toggle that starts at 1 can only have
  // taken its state from the stored setting.
  ClassSwap campaign(CLSID_Q7_CampaignScreen, CampaignNamed::StaticClass());
  auto* next = dynamic_cast<Q7_GenericGameScreen*>(w.Open(CLSID_Q7_CampaignScreen, "Q7_CampaignScreen"));
  ASSERT_NE(next, nullptr);
  ASSERT_NE(next->GetPlayCardsToggle(), nullptr);
  EXPECT_EQ(next->GetPlayCardsToggle()->GetState(), 1);
  EXPECT_TRUE(next->GetPlayCards());
}

TEST(GenericGameScreen, TheTeamButtonOpensTheOptionPanelInTheLayoutOfTheScreensClass) {
  struct Case {
    const _ZELGUID* clsid;
    const char* name;
    ZelClass* cls;
    int32_t variant;
  };
  const Case cases[] = {
      {&CLSID_GameScreenProbe, "GameScreenProbe", GameScreenProbe::StaticClass(), PanelStruct_TeamOption::kStandard},
      {&CLSID_Q7_CampaignScreen, "Q7_CampaignScreen", CampaignNamed::StaticClass(), PanelStruct_TeamOption::kCampaign},
      {&CLSID_Q7_BodyCountScreen, "Q7_BodyCountScreen", BodyCountNamed::StaticClass(),
       PanelStruct_TeamOption::kSingleVunk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own world, so an open panel or a changed save from one case does not
    // reach the next.
    ProbeWorld w;
    // In the probe's own row the swap finds the class that ProbeWorld has just registered, takes
    // it out and registers it again. Its destructor leaves that class registered, so ProbeWorld's
    // own swap still finds it to remove.
    ClassSwap swap(*c.clsid, c.cls);
    auto* screen = dynamic_cast<Q7_GenericGameScreen*>(w.Open(*c.clsid, c.name));
    ASSERT_NE(screen, nullptr);
    // The variant is checked twice: here as the answer for the bare name, and below as the mode of
    // the panel, which shows that the answer really reaches the panel's record.
    EXPECT_EQ(Q7_GenericGameScreen::TeamOptionVariantFor(c.name), c.variant);
    ASSERT_TRUE(w.Click(w.Name(screen->GetTeamButton())));
    w.Frames(10);
    auto* panel = dynamic_cast<Q7_TeamOptionPanel*>(w.Panel("TeamOption"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetMode(), c.variant);
    EXPECT_EQ(panel->GetTeam(), w.Team(0));
    // The screen keeps the panel's id while the panel is open; it falls back to kNoPanel once the
    // panel has hidden, as the next test shows.
    EXPECT_NE(screen->GetTeamOptionPanelId(), Q7_GenericGameScreen::kNoPanel);
  }
}

TEST(GenericGameScreen, ATeamPickedInEitherPanelIsTheSavesCurrentTeamAtOnce) {
  ProbeWorld w(2, 4, 0);
  GameScreenProbe* screen = w.OpenProbe();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->GetTeamButton()->GetTeam(), w.Team(0));

  // The selection panel: every saved team, the pick written back at once.
  screen->ShowTeamSelection();
  w.Frames(10);
  auto* selection = dynamic_cast<Q7_TeamSelectionPanel*>(w.Panel("TeamsPanel"));
  ASSERT_NE(selection, nullptr);
  EXPECT_EQ(selection->GetOptionBits(), 3u);
  // The return value is the number of teams listed: 2 of the player's own and 4 built-in ones.
  EXPECT_EQ(selection->FillTeamList(false), 6u);
  selection->OnTeamChosen(w.Team(2));
  // Two frames are too few for the panel to hide, which is how the test shows that the pick is
  // written at once and does not wait for the panel to close.
  w.Frames(2);
  EXPECT_EQ(screen->GetCurrentTeamIndex(), 2u);
  EXPECT_EQ(w.save->GetCurrentTeamIndex(), 2u);
  EXPECT_EQ(screen->GetTeamButton()->GetTeam(), w.Team(2));
  w.Frames(15);
  EXPECT_EQ(w.Panel("TeamsPanel"), nullptr) << "released once hidden";

  // The option panel's replace (a campaign screen's): the picked team in the save at once, the
  // button once the panel hid.
  w.frontEnd->RequestBack();
  w.Frames(6);
  ClassSwap campaign(CLSID_Q7_CampaignScreen, CampaignNamed::StaticClass());
  // The probe has been popped by the request above, so the old pointer must not be used again.
  screen = nullptr;
  auto* named = dynamic_cast<Q7_GenericGameScreen*>(w.Open(CLSID_Q7_CampaignScreen, "Q7_CampaignScreen"));
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(named->GetTeamButton()->GetTeam(), w.Team(2));
  ASSERT_TRUE(w.Click(w.Name(named->GetTeamButton())));
  w.Frames(10);
  auto* options = dynamic_cast<Q7_TeamOptionPanel*>(w.Panel("TeamOption"));
  ASSERT_NE(options, nullptr);
  // The slots hold indices into the save's team list, here the team picked before.
  EXPECT_EQ(options->GetTeamSlots(), std::vector<uint32_t>{2});
  // In the campaign layout the context button opens a second panel to replace the team. In the
  // standard layout, which the pass-and-play screen uses, the same call removes the team instead.
  options->OnContextPressed();
  w.Frames(10);
  auto* replace = dynamic_cast<Q7_TeamSelectionPanel*>(w.Panel("TeamsPanelOption"));
  ASSERT_NE(replace, nullptr);
  replace->OnTeamChosen(w.Team(4));
  w.Frames(2);
  EXPECT_EQ(w.save->GetCurrentTeamIndex(), 4u);
  // Longer than the waits above, because both panels have to hide before the button takes the new
  // team.
  w.Frames(30);
  EXPECT_EQ(w.Panel("TeamOption"), nullptr);
  EXPECT_EQ(named->GetTeamOptionPanelId(), Q7_GenericGameScreen::kNoPanel);
  EXPECT_EQ(named->GetTeamButton()->GetTeam(), w.Team(4));
  // Index 4 less the two teams of the player's own is built-in number 2.
  EXPECT_EQ(std::string(named->GetTeamButton()->GetTextChild()->GetText().c_str()), "Builtin2");
}

// The team panels as the set-up screens fill their records: a selection record on its defaults
// lists every saved team (the player's own first, then the built-in ones), excluded indices
// leave their teams out and follow a deletion, and each panel refuses the other's record.
TEST(GenericGameScreen, TheTeamPanelsListExcludeAndRefuseAsTheSetUpScreensFillThem) {
  ProbeWorld w(2, 4, 0);
  GameScreenProbe* screen = w.OpenProbe();
  ASSERT_NE(screen, nullptr);
  // Returns the row names in list order and, on request, each row's colour set. A null panel gives
  // an empty list, so a panel that failed to open shows up as a failed comparison and not as a
  // crash.
  auto listed = [](Q7_TeamSelectionPanel* panel, std::vector<uint32_t>* colours) {
    std::vector<std::string> names;
    GridList* list = panel ? panel->GetTeamList() : nullptr;
    for (uint32_t i = 0; list && i < list->GetItemCount(); ++i) {
      names.emplace_back(list->GetItem(i)->GetName().c_str());
      if (colours) colours->push_back(list->GetItem(i)->GetColourSet());
    }
    return names;
  };
  // Adds a panel the way the screens do, by handing over a filled record, and waits for it to
  // open. The record is taken by reference because modal is changed in it before use.
  auto add = [&](PanelStruct_TeamSelection& record) {
    record.modal = 0;
    const int32_t id = screen->AddPanelToScreen<Q7_TeamSelectionPanel>(record);
    EXPECT_NE(id, static_cast<int32_t>(Q7_GenericGameScreen::kNoPanel));
    w.Frames(10);
    return dynamic_cast<Q7_TeamSelectionPanel*>(screen->GetPanel(id));
  };
  {
    PanelStruct_TeamSelection record;
    record.name = "Defaults";
    std::vector<uint32_t> colours;
    EXPECT_EQ(listed(add(record), &colours),
              (std::vector<std::string>{"Own0", "Own1", "Builtin0", "Builtin1", "Builtin2", "Builtin3"}));
    // The colour set tells the two kinds of team apart: 4 for the player's own, 3 for the built-in
    // ones.
    EXPECT_EQ(colours, (std::vector<uint32_t>{4, 4, 3, 3, 3, 3}));
  }
  {
    PanelStruct_TeamSelection record;
    record.name = "FourOut";
    // Of the indices 0 to 5 this leaves 1 and 4, which are Own1 and Builtin2 (4 - 2).
    const int32_t out[4] = {0, 2, 3, 5};
    for (uint32_t i = 0; i < 4; ++i) record.excluded[i] = out[i];
    EXPECT_EQ(listed(add(record), nullptr), (std::vector<std::string>{"Own1", "Builtin2"}));
  }
  {
    PanelStruct_TeamSelection record;
    record.name = "Deleting";
    record.excluded[0] = 3;
    record.excluded[1] = 1;
    Q7_TeamSelectionPanel* panel = add(record);
    ASSERT_NE(panel, nullptr);
    // Deleting index 1 closes the gap in the save: the excluded 3 becomes 2, and the excluded 1
    // becomes -1 because its team no longer exists. Without the shift the panel would leave out
    // the wrong team.
    panel->OnTeamDeleted(1);
    EXPECT_EQ(panel->GetExcluded(0), 2) << "the same team, one place up";
    EXPECT_EQ(panel->GetExcluded(1), -1) << "the deleted team itself";
  }
  {
    PanelStruct_TeamOption option;
    option.name = "OptionAsSelection";
    EXPECT_EQ(screen->AddPanelToScreen<Q7_TeamSelectionPanel>(option),
              static_cast<int32_t>(Q7_GenericGameScreen::kNoPanel));
    PanelStruct_TeamSelection selection;
    selection.name = "SelectionAsOption";
    EXPECT_EQ(screen->AddPanelToScreen<Q7_TeamOptionPanel>(selection),
              static_cast<int32_t>(Q7_GenericGameScreen::kNoPanel));
    // A few frames pass before the look-up, so a refused panel that still turned up late would be
    // noticed.
    w.Frames(5);
    EXPECT_EQ(w.Panel("OptionAsSelection"), nullptr);
    EXPECT_EQ(w.Panel("SelectionAsOption"), nullptr);
  }
}

TEST(GenericGameScreen, WithEveryPanelSlotTakenTheTeamButtonAddsNothing) {
  ProbeWorld w;
  GameScreenProbe* screen = w.OpenProbe();
  ASSERT_NE(screen, nullptr);
  // Ten panels fill every slot. The check inside the loop matters: it proves that all ten were
  // accepted, so the refusal below comes from the full table.
  for (int i = 0; i < 10; ++i) {
    BasePanelStruct filler;
    filler.name = "Filler";
    filler.SetSides("TOP", "BOTTOM", "LEFT", "RIGHT", "LEFT");
    ASSERT_NE(screen->AddPanelToScreen<BasePanel>(filler), static_cast<int32_t>(Q7_GenericGameScreen::kNoPanel));
  }
  screen->ShowTeamOptions(w.Team(0));
  EXPECT_EQ(screen->GetTeamOptionPanelId(), Q7_GenericGameScreen::kNoPanel);
  EXPECT_EQ(w.Panel("TeamOption"), nullptr);
  EXPECT_EQ(screen->GetCurrentTeamIndex(), 0u);
}

TEST(GenericGameScreen, AStoredTeamIndexPastTheListTakesTheLastTeamAndWithoutTeamsGoStaysOff) {
  {
    // Four teams and a stored index of 7: the last valid index is 3, and the screen writes it back
    // to the save as well as using it itself.
    ProbeWorld w(0, 4, 7);
    GameScreenProbe* screen = w.OpenProbe();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetCurrentTeamIndex(), 3u);
    EXPECT_EQ(w.save->GetCurrentTeamIndex(), 3u);
    EXPECT_EQ(screen->GetCurrentTeam(), w.Team(3));
    EXPECT_EQ(screen->GetTeamButton()->GetTeam(), w.Team(3));
  }
  {
    ProbeWorld w(0, 0, 0);
    GameScreenProbe* screen = w.OpenProbe();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetCurrentTeam(), nullptr);
    EXPECT_EQ(screen->GetTeamButton()->GetTeam(), nullptr);
    // Asks for Go although there is no team to play with; the button has to stay disabled.
    screen->EnableGo();
    w.Frames(2);
    EXPECT_TRUE(screen->GetGoButton()->HasFlag(BaseWindow::kFlagDisabled, false));
    // The team button opens nothing without a team.
    ASSERT_TRUE(w.Click(w.Name(screen->GetTeamButton())));
    EXPECT_EQ(w.Panel("TeamOption"), nullptr);
  }
}

TEST(GenericGameScreen, TheLayoutEdgesLieWhereTheScreenSizeSaysAndFollowAResize) {
  ProbeWorld w;
  GameScreenProbe* screen = w.OpenProbe();
  ASSERT_NE(screen, nullptr);
  struct Expected {
    const char* edge;
    float at;
  };
  // Positions on the 480 by 320 display, with vertical values growing upward. The panel is 224.88
  // + 214.88 = 439.76 wide, and the grid ends 43.98 short of its right edge, a tenth of that
  // width. The close square has a side of 31.80 and sticks out of the panel's top left corner by
  // 7.95, a quarter of its side.
  const Expected at480[] = {
      {"edge_MasterCenterPanel_TOP", 145.49f}, {"edge_MasterCenterPanel_BOTTOM", -128.79f},
      {"edge_MasterCenterPanel_LEFT", -214.88f}, {"edge_MasterCenterPanel_RIGHT", 224.88f},
      {"edge_ContentTitle_BOTTOM", 105.72f},    {"edge_ContentGrid_RIGHT", 180.90f},
      {"edge_ContentSlider_RIGHT", 224.88f},    {"edge_CloseLeft", -222.83f},
      {"edge_CloseRight", -191.03f},            {"edge_CloseBottom", 121.64f},
      {"edge_CloseTop", 153.44f},
  };
  for (const Expected& e : at480) EXPECT_NEAR(Edge(e.edge), e.at, 0.01f) << e.edge;
  // The close square: 0.1 of the screen's height each way.
  const float side = 0.1f * (Edge("TOP") - Edge("BOTTOM"));
  EXPECT_NEAR(Edge("edge_CloseRight") - Edge("edge_CloseLeft"), side, 0.01f);
  EXPECT_NEAR(Edge("edge_CloseTop") - Edge("edge_CloseBottom"), side, 0.01f);

  // The ids are kept to show that a resize moves the existing edges. Windows refer to edges by id,
  // so edges made anew under other ids would leave them tied to the old positions.
  int32_t ids[Q7_GenericGameScreen::kLayoutEdgeCount];
  for (uint32_t i = 0; i < Q7_GenericGameScreen::kLayoutEdgeCount; ++i) {
    ids[i] = screen->GetLayoutEdge(static_cast<Q7_GenericGameScreen::LayoutEdge>(i));
    EXPECT_GE(ids[i], 0);
  }
  const float top480 = Edge("edge_MasterCenterPanel_TOP");
  w.ui->SetDisplay(1024, 768);
  w.Frames(2);
  for (uint32_t i = 0; i < Q7_GenericGameScreen::kLayoutEdgeCount; ++i)
    EXPECT_EQ(screen->GetLayoutEdge(static_cast<Q7_GenericGameScreen::LayoutEdge>(i)).Get(), ids[i]);
  EXPECT_NE(Edge("edge_MasterCenterPanel_TOP"), top480);
  EXPECT_NEAR(Edge("edge_CloseTop") - Edge("edge_CloseBottom"), 0.1f * (Edge("TOP") - Edge("BOTTOM")), 0.01f);
  // The display's height grows from 320 to 768, a factor of 2.4, so the square must be more than
  // twice as large as before.
  EXPECT_GT(Edge("edge_CloseTop") - Edge("edge_CloseBottom"), 2.0f * side);
}

TEST(GenericGameScreen, GoTheToggleAndTheTeamButtonLieInTheirSlots) {
  ProbeWorld w;
  GameScreenProbe* screen = w.OpenProbe();
  ASSERT_NE(screen, nullptr);
  // The slot's rectangle in the same form as a window's, with a null window, so the two can be
  // compared field by field.
  auto slotRect = [&](uint32_t slot) {
    const Q7_GenericScreen::Slot& s = screen->GetSlot(slot);
    return WindowInfo{nullptr, ScreenEdgeManager::GetEdgePosition(s.left), ScreenEdgeManager::GetEdgePosition(s.right),
                      ScreenEdgeManager::GetEdgePosition(s.top), ScreenEdgeManager::GetEdgePosition(s.bottom)};
  };
  // Vertical positions grow upward, so a window inside the slot has a smaller top and a larger
  // bottom than the slot. The slack absorbs rounding.
  auto inside = [](const WindowInfo& in, const WindowInfo& slot) {
    constexpr float kSlack = 0.01f;
    return in.left >= slot.left - kSlack && in.right <= slot.right + kSlack && in.top <= slot.top + kSlack &&
           in.bottom >= slot.bottom - kSlack;
  };
  const WindowInfo go = w.Find(w.Name(screen->GetGoButton()));
  const WindowInfo team = w.Find(w.Name(screen->GetTeamButton()));
  ASSERT_NE(go.window, nullptr);
  ASSERT_NE(team.window, nullptr);
  EXPECT_TRUE(inside(go, slotRect(Q7_GenericGameScreen::kGoSlot)));
  EXPECT_TRUE(inside(team, slotRect(Q7_GenericGameScreen::kTeamSlot)));

  const WindowInfo toggle = w.Find(w.Name(screen->GetPlayCardsToggle()));
  const WindowInfo slot = slotRect(Q7_GenericGameScreen::kToggleSlot);
  ASSERT_NE(toggle.window, nullptr);
  const float width = slot.right - slot.left, height = slot.top - slot.bottom;
  // The toggle reaches 0.9 of a slot width to the left of its slot, so it is 1.9 slots wide. A
  // hundredth of the height is left free above and below, which makes it 0.98 of the slot high.
  EXPECT_NEAR(toggle.left, slot.left - 0.9f * width, 0.01f);
  EXPECT_NEAR(toggle.right, slot.right, 0.01f);
  EXPECT_NEAR(toggle.top, slot.top - 0.01f * height, 0.01f);
  EXPECT_NEAR(toggle.bottom, slot.bottom + 0.01f * height, 0.01f);
}

TEST(GenericGameScreen, GoStartsDisabledWithTheFocusOnTheListAndOncEnabledRunsTheModesStart) {
  ProbeWorld w;
  GameScreenProbe* screen = w.OpenProbe();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(GameScreenProbe::s_ListsBuilt, 1);
  Q7_IconTextButton* go = screen->GetGoButton();
  ASSERT_NE(go, nullptr);
  EXPECT_TRUE(go->HasFlag(BaseWindow::kFlagDisabled, false));
  EXPECT_EQ(w.Focus(), "GnrcScrnRightPanel");
  // The click itself succeeds, as the button is found and pressed; what must not happen is the
  // call to StartGame.
  ASSERT_TRUE(w.Click(w.Name(go)));
  EXPECT_EQ(GameScreenProbe::s_Started, 0) << "a disabled Go runs nothing";

  screen->EnableGo();
  w.Frames(2);
  // Rebuilding the navigation moves the focus from the list to Go, now that Go can take it.
  EXPECT_EQ(w.Focus(), w.Name(go));
  ASSERT_TRUE(w.Click(w.Name(go)));
  EXPECT_EQ(GameScreenProbe::s_Started, 1) << "the derived screen's start runs";
}

TEST(GenericGameScreen, EachDirectionReachesTheFirstListedNeighbourThatTakesTheFocus) {
  ProbeWorld w;
  GameScreenProbe* screen = w.OpenProbe();
  ASSERT_NE(screen, nullptr);
  screen->EnableGo();
  w.Frames(2);
  const std::string go = w.Name(screen->GetGoButton()), team = w.Name(screen->GetTeamButton()),
                    toggle = w.Name(screen->GetPlayCardsToggle());
  // The key codes in the order that the fixture's Key function takes them.
  enum Key : uint32_t { kUp = 0, kDown = 1, kRight = 2, kLeft = 3 };
  struct Step {
    std::string from;
    uint32_t key;
    std::string to;
  };
  const Step steps[] = {
      {go, kLeft, toggle},
      {go, kUp, "GnrcScrnRightPanel"},
      {toggle, kUp, team},
      {toggle, kRight, go},
      {team, kDown, "BackButton"},
      {team, kRight, "GnrcScrnRightPanel"},
      {"GnrcScrnRightPanel", kLeft, team},
      {"BackButton", kUp, team},
      {"BackButton", kRight, toggle},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.from + " -> " + s.to);
    // Each step sets its own starting control, so the steps do not depend on one another's result.
    screen->GetNavigation().SetSelected(s.from.c_str());
    w.Frames(1);
    w.Key(s.key);
    EXPECT_EQ(w.Focus(), s.to);
  }
  // Without the toggle on show, Left from Go reaches the back button.
  screen->GetPlayCardsToggle()->SetShown(false);
  screen->GetNavigation().SetSelected(go.c_str());
  w.Frames(1);
  w.Key(kLeft);
  EXPECT_EQ(w.Focus(), "BackButton");
}

using VunksTest::BackButtonPad;

// The back key (Escape's release, run by the game flow's back action) and a controller's back
// button (2, the back button's shortcut) each pop the entry and make the screen below again.
TEST(GenericGameScreen, TheBackKeyAndThePadsBackButtonGoToTheScreenBelow) {
  for (const char* how : {"back key", "pad button 2"}) {
    SCOPED_TRACE(how);
    ProbeWorld w;
    BackButtonPad pad;
    ExternalControllerInterface::SetInstance(&pad);
    ExternalPads* pads = ExternalPads::GetInstance();
    pads->Start();
    pads->Update(1000);
    ASSERT_NE(w.OpenProbe(), nullptr);
    // The comparison goes through std::string, since comparing the two pointers would not compare
    // the text.
    if (std::string(how) == "back key") {
      OSXKeyboard::SetBackAction([] { FrontendMan::GetInstance()->RequestBack(); });
      constexpr uint32_t kEscape = 41;  // its key usage
      OSXKeyboard::GetInstance()->OnKeyValue(kEscape, true);
      OSXKeyboard::GetInstance()->OnKeyValue(kEscape, false);
      OSXKeyboard::RunBackAction();
      // The action is global and would otherwise stay set for the tests that follow.
      OSXKeyboard::SetBackAction(nullptr);
    } else {
      // Held, nothing happens: the release presses the back button.
      pad.pressed = true;
      pads->Update(1020);
      w.Frames(2);
      ASSERT_NE(w.Screen(), nullptr);
      pad.pressed = false;
      pads->Update(1040);
    }
    w.Frames(6);
    EXPECT_EQ(w.StackNames(), std::vector<std::string>{"Before"});
    // The two checks belong together: the set-up screen is gone, and a screen exists in its place,
    // so the one below was really made again.
    EXPECT_EQ(w.Screen(), nullptr);
    ASSERT_NE(w.Current(), nullptr);
    // The pad is a local object that ends with this turn of the loop, so the global pointer to it
    // is dropped first. The pads object is shared, and it is restarted without a controller for
    // the next turn.
    ExternalControllerInterface::SetInstance(nullptr);
    pads->Start();
    pads->Update(2000);
  }
}

TEST(GenericGameScreen, TheContentPanelSlidesInOnTheMasterEdgesAndItsCloseButtonFreesItsSlot) {
  ProbeWorld w;
  GameScreenProbe* screen = w.OpenProbe();
  ASSERT_NE(screen, nullptr);
  screen->OpenContentPanel();
  // The hook runs inside OpenContentPanel itself, before any frame has passed.
  EXPECT_EQ(GameScreenProbe::s_PanelsFilled, 1);
  const uint32_t id = screen->GetContentPanelId();
  ASSERT_NE(id, Q7_GenericGameScreen::kNoPanel);
  w.Frames(10);  // 150 ms of slide and more
  BasePanel* panel = w.Panel("ContentPanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(screen->IsPanelShown(static_cast<int32_t>(id)));
  const WindowInfo at = w.FindInPanels("ContentPanel");
  ASSERT_NE(at.window, nullptr);
  // The panel spans the master centre edges.
  EXPECT_NEAR(at.top - at.bottom, Edge("edge_MasterCenterPanel_TOP") - Edge("edge_MasterCenterPanel_BOTTOM"), 0.01f);
  EXPECT_NEAR(at.right - at.left, Edge("edge_MasterCenterPanel_RIGHT") - Edge("edge_MasterCenterPanel_LEFT"), 0.01f);
  for (const char* child : {"ContentTitle", "GridTeam", "ContentSlider", "BackButton"})
    EXPECT_NE(w.FindInPanels(child).window, nullptr) << child;
  EXPECT_NE(screen->GetContentGrid(), nullptr);
  EXPECT_NE(screen->GetContentTitle(), nullptr);

  // The screen has a "BackButton" of its own, so the click looks in the panels and closes the
  // panel, not the screen.
  ASSERT_TRUE(w.ClickInPanels("BackButton"));
  w.Frames(15);
  EXPECT_EQ(w.Panel("ContentPanel"), nullptr);
  EXPECT_EQ(screen->GetFirstFreePanelIndex(), static_cast<int32_t>(id)) << "its slot is free again";
}

}  // namespace
