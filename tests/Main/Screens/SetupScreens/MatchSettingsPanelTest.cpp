// The match-settings panel of an online invitation on the front end's harness (480 x 320), hosted
// on a plain screen with the record the invite-friends panel fills: its refusals, its layout and
// cells, the mode menu, the style panel, the team panel, the close buttons' rule, the invitation,
// and ten panels opened and closed one after another on the same screen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Census.h"
#include "GameStylesFixture.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Screens/SetupScreens/Q7_MatchSettingsPanel.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/TextButtonGridItem.h"
#include "VunksVUD/Ui/UiClasses.h"

namespace {

using GameStylesTest::Styles;
using Panel = Q7_MatchSettingsPanel;

// A well-formed id: 36 characters, hex digits in groups of 8-4-4-4-12. The invitation test spoils
// it in one place to get an id that must be refused.
constexpr const char* kFriend = "0123abcd-4567-89ef-0123-456789abcdef";

using GameStylesTest::ShownText;

// The host screen with the saved teams of the case and a match helper.
struct Host {
  // The teams go into the save before the screen is pushed, so whatever opens on it finds them
  // there. By default they are Crew0, Crew1 and Crew2, and the name serves as the name id too.
  explicit Host(uint32_t teams = 3) {
    for (uint32_t i = 0; i < teams; ++i) {
      ZelPtr<TeamData> team = NewData<TeamData>();
      char name[16];
      std::snprintf(name, sizeof name, "Crew%u", i);
      team->SetTeamName(XString(name));
      team->SetTeamNameId(XString(name));
      team->SetNumVunks(4);
      ZelAppendMFCtr(st.save.Get(), DataFieldOffset(st.save.Get(), &st.save->m_Team), team.Get());
    }
    BaseScreen::ScreenStackPushT<BaseScreen>(*BaseScreen::StaticClass()->GetClassId(), "Host", true);
    st.Frames(3);
  }
  BaseScreen* Screen() const { return st.Current(); }

  // The panel as the invite-friends panel opens it.
  int32_t Open(const char* friendId = kFriend) {
    // The index is taken before the 20 frames run; those frames let the panel settle, so callers
    // can check it or press its buttons at once.
    const int32_t index = Panel::OpenInvitation(Screen(), friendId);
    st.Frames(20);
    return index;
  }
  // Looked up by name on each call, so it turns null once the panel has gone. A pointer kept from
  // it is good only until the panel closes.
  Panel* Settings() const { return dynamic_cast<Panel*>(st.Panel("matchSettings")); }
  // False for a hidden panel as well as for one that does not exist. A case that needs the panel
  // gone must test the lookup itself for null.
  bool Shown(const char* panel) const {
    BasePanel* p = st.Panel(panel);
    return p && p->HasPanelFlag(BasePanel::kShown);
  }
  // A failed ASSERT_TRUE returns from this helper only: the frames are skipped and the failure is
  // recorded, but the calling test runs on.
  void Click(const char* name, int frames = 20) {
    ASSERT_TRUE(st.ClickInPanels(name)) << name;
    st.Frames(frames);
  }
  // Gives "(none)" when the panel, its grid or a text cell is lacking, so a comparison fails with
  // a readable value instead of a null dereference. 9999 stands for "no grid".
  std::string CellText(const char* name) const {
    Panel* p = Settings();
    GridList* grid = p ? p->GetSettingsGrid() : nullptr;
    const uint32_t at = grid ? grid->IndexOfName(name) : 9999;
    auto* cell = dynamic_cast<TextButtonGridItem*>(grid && at != 9999 ? grid->GetItem(at) : nullptr);
    return cell ? cell->GetText().c_str() : "(none)";
  }

  Styles st;
  TurnBasedMatchHelper helper;
};

TEST(MatchSettingsPanel, RefusesAMissingRecordOrOneOfAnotherType) {
  Host h;
  EXPECT_FALSE(Panel::Create(nullptr));
  BasePanelStruct other;
  // The parent is a real one, so the type of the record is the only thing left to refuse.
  other.parent = h.Screen()->GetPanelParentWindow();
  EXPECT_FALSE(Panel::Create(&other));
  ZelPtr<Panel> bare = CreateByClassId<Panel>(CLSID_Q7_MatchSettingsPanel);
  ASSERT_TRUE(bare);
  // Setup is called on a panel made by class id, which shows that Setup itself turns the record
  // down. The same panel then takes the right record, so a refusal must not spoil it.
  EXPECT_EQ(bare->Setup(other), ZEL_E_FAIL);
  PanelStruct_MatchSettingsPanel own;
  own.name = "matchSettings";
  own.parent = other.parent;
  // Opposite sides share an edge, which gives the panel no extent. That is enough here, where only
  // the acceptance and the copied friend id count.
  own.topEdge = own.bottomEdge = "TOP";
  own.leftEdge = own.rightEdge = own.slideEdge = "LEFT";
  own.friendId = XString(kFriend);
  EXPECT_EQ(bare->Setup(own), ZEL_OK);
  EXPECT_STREQ(bare->GetOpponent().c_str(), kFriend);
}

TEST(MatchSettingsPanel, LiesOnItsEdgesAndListsItsCellsInOrder) {
  Host h;
  h.Open();
  ASSERT_TRUE(h.Settings());
  EXPECT_TRUE(h.Shown("matchSettings"));
  // Top lies above bottom, so y grows upward. The panel is 215.1 + 23.9 = 239 wide and 148.1 +
  // 138.1 = 286.2 high.
  const struct {
    const char* edge;
    float at;
  } edges[] = {{"mspTop", 148.1f}, {"mspBottom", -138.1f}, {"mspLeft", -23.9f}, {"mspRight", 215.1f}};
  for (const auto& e : edges) EXPECT_NEAR(ScreenEdgeManager::FindEdgePosition(e.edge), e.at, 0.01f) << e.edge;

  GridList* grid = h.Settings()->GetSettingsGrid();
  ASSERT_TRUE(grid);
  const char* order[] = {"Title", "Mode", "ModeButton", "Style", "StyleButton", "Team", "TeamButton", "Invite"};
  // Fatal on a mismatch, because the loop below reads items 0 to 7 by index.
  ASSERT_EQ(grid->GetItemCount(), 8u);
  for (uint32_t i = 0; i < 8; ++i) EXPECT_STREQ(grid->GetItem(i)->GetName().c_str(), order[i]) << i;
  // Before any choice the three buttons show their prompts; the later cases see these texts
  // replaced by the pick.
  EXPECT_EQ(h.CellText("ModeButton"), ShownText("FEText.ChooseMode"));
  EXPECT_EQ(h.CellText("StyleButton"), ShownText("FEText.ChooseStyle"));
  EXPECT_EQ(h.CellText("TeamButton"), ShownText("FEText.ChooseTeam"));
  for (const char* cell : order) EXPECT_EQ(h.CellText(cell).find("Missing"), std::string::npos) << cell;

  h.Click("mspCloseButton");
  EXPECT_FALSE(h.Settings());
  // Read after the close, so a panel that left this edge displaced on its way out would show up
  // here.
  EXPECT_NEAR(ScreenEdgeManager::FindEdgePosition("TOP_OFF"), 164.0f, 0.01f);
}

TEST(MatchSettingsPanel, TheModeMenuIsBuiltOnceAndShowsTheChoice) {
  Host h;
  h.Open();
  Panel* p = h.Settings();
  h.Click("ModeButton");
  EXPECT_EQ(p->GetModeMenuBuilds(), 1u);
  EXPECT_TRUE(h.Shown("GameModePanel"));
  BasePanel* menu = h.st.Panel("GameModePanel");
  ASSERT_TRUE(menu);
  // A dark menu, and so a modal one.
  EXPECT_TRUE(menu->HasPanelFlag(BasePanel::kModal));
  EXPECT_EQ(menu->GetFadeColour().a, 230);
  GridList* list = p->GetSettingsGrid() ? GridList::Cast(h.st.Find("GameMode").window) : nullptr;
  ASSERT_TRUE(list);
  ASSERT_EQ(list->GetItemCount(), 3u);
  EXPECT_STREQ(list->GetItem(1)->GetName().c_str(), "DeathMatch");
  EXPECT_STREQ(list->GetItem(2)->GetName().c_str(), "Forts");

  // A pick does three things: it writes the mode's text into the cell, hides the menu and leaves
  // the settings panel up.
  h.Click("Forts");
  EXPECT_EQ(h.CellText("ModeButton"), ShownText("FEText.FORTS"));
  EXPECT_FALSE(h.Shown("GameModePanel"));
  EXPECT_TRUE(h.Shown("matchSettings"));

  // Same index and still one build after the second press: the hidden menu is shown again, not
  // made anew.
  const int32_t index = p->GetModeMenuIndex();
  h.Click("ModeButton");
  EXPECT_EQ(p->GetModeMenuBuilds(), 1u);
  EXPECT_EQ(p->GetModeMenuIndex(), index);
  EXPECT_TRUE(h.Shown("GameModePanel"));
  h.Click("DeathMatch");
  EXPECT_EQ(h.CellText("ModeButton"), ShownText("FEText.DEATHMATCH"));
}

TEST(MatchSettingsPanel, TheStylePanelListsEverySavedStyleAndShowsTheChoice) {
  Host h;
  h.Open();
  Panel* p = h.Settings();
  h.Click("StyleButton");
  EXPECT_TRUE(h.Shown("mspGameStyle"));
  GridList* list = GridList::Cast(h.st.Find("mspGameStyleList").window);
  ASSERT_TRUE(list);
  // The 13 built-in styles (the locked one too) and the player's two.
  ASSERT_EQ(list->GetItemCount(), h.st.Count());
  // The built-in styles come first, in the order of their keys, and the player's follow. With 13
  // built in, index kBuiltIns + 1 is 14, the second of the player's two.
  for (uint32_t i = 0; i < GameStylesTest::kBuiltIns; ++i) {
    auto* row = dynamic_cast<TextButtonGridItem*>(list->GetItem(i));
    ASSERT_TRUE(row);
    EXPECT_EQ(std::string(row->GetText().c_str()), ShownText(GameStylesTest::kBuiltInKeys[i])) << i;
  }
  auto* mine = dynamic_cast<TextButtonGridItem*>(list->GetItem(GameStylesTest::kBuiltIns + 1));
  ASSERT_TRUE(mine);
  EXPECT_STREQ(mine->GetText().c_str(), "Mine1");

  // The player's styles lie below the five rows shown: chosen as their rows' press does.
  p->ChooseStyle(GameStylesTest::kBuiltIns + 1);
  h.st.Frames(20);
  EXPECT_EQ(h.CellText("StyleButton"), "Mine1");
  EXPECT_EQ(p->GetStyleIndex(), GameStylesTest::kBuiltIns + 1);
  EXPECT_FALSE(h.Shown("mspGameStyle"));

  h.Click("StyleButton");
  EXPECT_EQ(p->GetStylePanelBuilds(), 1u);
  // Rows are pressed by their text key but show the translated text, hence the two forms of the
  // same entry. This second choice must replace "Mine1" in both the cell and the index.
  h.Click(GameStylesTest::kBuiltInKeys[1]);
  EXPECT_EQ(h.CellText("StyleButton"), ShownText(GameStylesTest::kBuiltInKeys[1]));
  EXPECT_EQ(p->GetStyleIndex(), 1u);
}

TEST(MatchSettingsPanel, TheTeamPanelListsTheTeamsAndShowsThePick) {
  Host h;
  h.Open();
  Panel* p = h.Settings();
  h.Click("TeamButton");
  EXPECT_TRUE(h.Shown("TeamsPanel"));
  // Noted while the team panel is open, to be compared with the current panel after the pick has
  // hidden it.
  const int32_t first = p->GetTeamPanelIndex();
  for (const char* team : {"Crew0", "Crew1", "Crew2"}) EXPECT_TRUE(h.st.Find(team).window) << team;
  h.Click("Crew1");
  EXPECT_EQ(h.CellText("TeamButton"), "Crew1");
  EXPECT_FALSE(h.Shown("TeamsPanel"));
  // The hidden team panel is still the current one: a close press only hands the choice back.
  EXPECT_EQ(p->GetCurrentPanel(), static_cast<uint32_t>(first));
  h.Click("mspCloseButton");
  EXPECT_TRUE(h.Shown("matchSettings"));
  // A new team panel on every press.
  h.Click("TeamButton");
  EXPECT_TRUE(h.Shown("TeamsPanel"));
  h.Click("Crew2");
  EXPECT_EQ(h.CellText("TeamButton"), "Crew2");
}

TEST(MatchSettingsPanel, TheCloseButtonClosesTheOpenSubPanelFirst) {
  Host h;
  h.Open();
  h.Click("StyleButton");
  ASSERT_TRUE(h.Shown("mspGameStyle"));
  h.Click("mspStyleCloseButton");
  EXPECT_FALSE(h.Shown("mspGameStyle"));
  EXPECT_TRUE(h.Shown("matchSettings"));
  // The panel's own close button runs the same rule; the open modal sub-panel keeps the panel
  // itself out of reach, so its press is made as the button makes it.
  h.Click("StyleButton");
  ASSERT_TRUE(h.Shown("mspGameStyle"));
  h.Settings()->CloseSubPanel();
  h.st.Frames(20);
  EXPECT_FALSE(h.Shown("mspGameStyle"));
  EXPECT_TRUE(h.Shown("matchSettings"));
  h.Click("mspCloseButton");
  EXPECT_FALSE(h.Settings());
  // The sub-panels went with it.
  EXPECT_FALSE(h.st.Panel("mspGameStyle"));
}

TEST(MatchSettingsPanel, InviteAsksOnceForAFriendlyMatchAgainstAValidFriend) {
  // The last id has the right length and differs from the valid one only in its final character.
  // '/' is the character just before '0' in ASCII, so it also tests the lower bound of a digit
  // check.
  struct Case {
    const char* friendId;
    bool asks;
  } cases[] = {{kFriend, true}, {"", false}, {"short", false}, {"0123abcd-4567-89ef-0123-456789abcde/", false}};
  for (const Case& c : cases) {
    // A new host for each id, so no request or disabled button carries over from the case before.
    Host h;
    h.Open(c.friendId);
    // 7 is a marker: a request that goes out resets the id to 0, so a 7 still there means nothing
    // was asked.
    h.helper.SetMatchId(7);
    BaseGridItem* invite = nullptr;
    if (GridList* grid = h.Settings()->GetSettingsGrid()) invite = grid->GetItem(grid->IndexOfName("Invite"));
    ASSERT_TRUE(invite);
    EXPECT_EQ(invite->HasFlag(BaseWindow::kFlagDisabled, false), !c.asks) << c.friendId;
    // The handler is called directly, past the button's disabled state, so for a bad id the
    // handler has to refuse by itself.
    h.Settings()->OnInvitePressed();
    h.st.Frames(5);
    EXPECT_EQ(h.helper.IsRequestPending(), c.asks) << c.friendId;
    EXPECT_TRUE(h.Shown("matchSettings"));
    if (c.asks) {
      EXPECT_STREQ(h.helper.GetOpponentGuid(), kFriend);
      EXPECT_EQ(h.helper.GetMatchId(), 0) << "asked for, no id yet";
      EXPECT_EQ(h.helper.GetRequestedGameType(), 1);
      EXPECT_EQ(h.helper.GetPendingOp(), TurnBasedMatchHelper::kPendingStart);
      EXPECT_TRUE(invite->HasFlag(BaseWindow::kFlagDisabled, false));
    }
    // A second press asks nothing more.
    h.helper.CancelMatchRequest();
    h.helper.SetMatchId(7);
    h.Settings()->OnInvitePressed();
    h.st.Frames(5);
    EXPECT_FALSE(h.helper.IsRequestPending()) << c.friendId;
    EXPECT_EQ(h.helper.GetMatchId(), 7) << c.friendId;
  }
}

TEST(MatchSettingsPanel, TenPanelsOneAfterAnotherEachBehaveAsTheFirstAndLeaveNothing) {
  Host h;
  // One panel used and closed as a player would.
  auto round = [&h] {
    h.Open();
    Panel* p = h.Settings();
    ASSERT_TRUE(p);
    h.Click("ModeButton");
    // The count is kept per panel, so it is 1 in every round and not a running total.
    EXPECT_EQ(p->GetModeMenuBuilds(), 1u);
    h.Click("Forts");
    EXPECT_EQ(h.CellText("ModeButton"), ShownText("FEText.FORTS"));
    h.Click("StyleButton");
    EXPECT_EQ(p->GetStylePanelBuilds(), 1u);
    h.Click(GameStylesTest::kBuiltInKeys[2]);
    EXPECT_EQ(h.CellText("StyleButton"), ShownText(GameStylesTest::kBuiltInKeys[2]));
    h.Click("TeamButton");
    h.Click("Crew0");
    EXPECT_EQ(h.CellText("TeamButton"), "Crew0");
    // Two presses are needed: after a team pick the hidden team panel is still the current one, so
    // the first press returns to the settings and the second closes them.
    h.Click("mspCloseButton");
    h.Click("mspCloseButton", 30);
    EXPECT_FALSE(h.Settings());
    // The first slot is free again, so neither the panel nor its sub-panels still hold it on the
    // shared screen.
    EXPECT_EQ(h.Screen()->GetFirstFreePanelIndex(), BaseScreen::kFirstPanelIndex);
  };
  // One round runs before the first census, so that anything set up once on first use and then
  // kept is not counted as a leftover.
  round();
  const SetupScreensTest::Census before = SetupScreensTest::Census::Take();
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    round();
  }
  // With ten rounds between the two counts, even a single object left behind per round would show
  // as a difference of ten.
  SetupScreensTest::ExpectSame(before, SetupScreensTest::Census::Take());
}

}  // namespace
