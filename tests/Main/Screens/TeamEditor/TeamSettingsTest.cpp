// The team editor's screen over save fixtures (four built-in teams only; one, three, eleven and
// twelve of the player's own beside them): what the title row, the options and the delete button
// allow, the pop-ups and sounds of the refusals, the first-run path, choosing a team, the
// keyboard's links and the network button's room given back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Support/LogCapture.h"
#include "Support/ScriptedControllers.h"
#include "TeamEditorFixture.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/ExternalPads.h"
#include "VunksVUD/Screens/Q7_MainMenuScreen.h"
#include "VunksVUD/Screens/TeamEditor/Q7_TeamCreationPanel.h"
#include "VunksVUD/Screens/TeamEditor/Q7_TeamSelectionPanel.h"
#include "VunksVUD/Screens/TeamEditor/Q7_TeamSettingsScreen.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_IconTextButton.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/Q7_TextEntry.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"
#include "VunksiPhoneZIZ/Classes/ExternalControllerInterface.h"

namespace {

using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;
using TeamEditorTest::Editor;
using TeamEditorTest::MakeTeam;

// A title that is missing or of another type reads as "(none)", so a comparison fails with a
// readable value instead of crashing on a null pointer.
std::string TitleText(Q7_TeamSettingsScreen* s) {
  auto* title = dynamic_cast<Q7_StaticText*>(s->GetTitle());
  return title ? title->GetText().c_str() : "(none)";
}

// A null window counts as not disabled. An expected true therefore also proves that the control
// exists, while an expected false does not.
bool Disabled(BaseWindow* w) { return w && w->HasFlag(BaseWindow::kFlagDisabled, true); }

// A panel that can't be found counts as not shown, so one check covers both a panel that was never
// opened and one that has gone.
bool PanelShown(Editor& e, const char* name) {
  BasePanel* p = e.Panel(name);
  return p && p->HasPanelFlag(BasePanel::kShown | BasePanel::kShowing);
}

// With no team of the player's own there is nothing to edit: the four Vunks and their name entries
// are hidden and every control but the title icon is disabled. The title then shows a text key
// instead of a team name.
TEST(TeamSettingsScreen, BuiltInTeamsOnlyLeaveTheAddTeamIconAsTheOneAction) {
  WithFrontEnd([](World& w) {
    Editor e(w, 0);
    // The body runs inside a lambda, so a failed ASSERT leaves only that lambda and skips the
    // remaining steps of this world.
    ASSERT_TRUE(e.loaded);
    // The main menu goes up first and gets three frames, so the editor opens over it and
    // cancelling the creation panel has that screen to go back to.
    Q7_MainMenuScreen::ScreenStackPush();
    e.ui.Frames(3);
    Q7_TeamSettingsScreen* s = e.Open();
    ASSERT_TRUE(s);
    EXPECT_EQ(TitleText(s), "Menu.Option.Kit");
    for (uint32_t j = 0; j < 4; ++j) {
      EXPECT_FALSE(s->GetVunkControl(j)->IsShownFlag()) << j;
      EXPECT_FALSE(s->GetNameEntry(j)->IsShown()) << j;
    }
    for (uint32_t i = 0; i < Q7_TeamSettingsScreen::kOptions; ++i) EXPECT_TRUE(Disabled(s->GetOptionCell(i))) << i;
    EXPECT_TRUE(Disabled(s->GetDeleteButton()));
    EXPECT_TRUE(Disabled(s->GetTitle()));
    EXPECT_TRUE(Disabled(s->GetTitleSecondary()));
    EXPECT_FALSE(Disabled(s->GetTitleIcon()));
    // Cancelling the creation panel goes back to the main menu.
    ASSERT_TRUE(e.Click("GnrcScrnTitleIcon"));
    // Panels come up over several frames, so frames must pass between the click and the check of
    // the panel's state.
    e.ui.Frames(10);
    ASSERT_TRUE(PanelShown(e, "TSettingsTeamCreate"));
    ASSERT_TRUE(e.ClickInPanels(Q7_TeamCreationPanel::kCancelName));
    e.ui.Frames(5);
    EXPECT_TRUE(dynamic_cast<Q7_MainMenuScreen*>(e.Current()));
  });
}

TEST(TeamSettingsScreen, OneOwnTeamCanBeDeletedAndThenTheEditorAsksForANewOne) {
  // Both answers start from the same steps but end on different screens, so each one runs in a
  // front end and save of its own.
  for (bool yes : {true, false}) {
    SCOPED_TRACE(yes ? "Yes" : "No");
    WithFrontEnd([yes](World& w) {
      Editor e(w, 1);
      Q7_TeamSettingsScreen* s = e.Open();
      ASSERT_TRUE(s);
      EXPECT_EQ(TitleText(s), "Own0");
      EXPECT_TRUE(Disabled(s->GetTitle())) << "no other team to choose";
      EXPECT_FALSE(Disabled(s->GetTitleSecondary()));
      EXPECT_FALSE(Disabled(s->GetDeleteButton()));
      // The blank icon marks a team that may be deleted; the locked icon is checked in the test of
      // built-in identifiers.
      EXPECT_EQ(s->GetDeleteButton()->GetIconGraphicId(), Q7_TeamSettingsScreen::kBlankIcon);
      ASSERT_TRUE(e.Click(Q7_TeamSettingsScreen::kDeleteName));
      e.ui.Frames(10);
      ASSERT_TRUE(PanelShown(e, "TSettingsTeamDelete"));
      // While the delete panel is open the selection has to be on the right panel, where the
      // keyboard can reach it.
      EXPECT_EQ(e.Current()->GetNavigation().GetSelected().c_str(), std::string("GnrcScrnRightPanel"));
      // The log is captured from just before the confirming press, so the count of one below
      // belongs to the question this deletion raises.
      VunksTest::LogCapture log;
      ASSERT_TRUE(e.ClickInPanels("Delete Button"));
      e.ui.Frames(30);  // the delete panel out, the question in
      // One own team beside four built-in ones makes five; deleting it leaves 4, and the deletion
      // saves exactly once.
      EXPECT_EQ(e.Teams(), 4u);
      EXPECT_EQ(e.AutoSaves(), 1u);
      EXPECT_EQ(log.Count("shown: \"FEText.CreateUserTeamNow\""), 1u) << log.Text();
      EXPECT_EQ(TitleText(s), "Menu.Option.Kit");
      EXPECT_TRUE(Disabled(s->GetDeleteButton()));
      // Pop-ups are named by a running counter that has already moved past the one on screen,
      // hence the minus one. With the counter at 3 the question is "PopUp2", its Yes is
      // "PopUp2Button0" and its No is "PopUp2Button1".
      const std::string button =
          "PopUp" + std::to_string(w.frontEnd->GetPopUpCounter() - 1) + (yes ? "Button0" : "Button1");
      BasePanel* question = e.Panel(("PopUp" + std::to_string(w.frontEnd->GetPopUpCounter() - 1)).c_str());
      ASSERT_TRUE(question);
      // The question must have finished coming in before its button is clicked; on failure the
      // panel's flags are printed in hex.
      EXPECT_TRUE(question->HasPanelFlag(BasePanel::kShown)) << std::hex << question->GetPanelFlags();
      ASSERT_TRUE(e.ClickInPanels(button.c_str())) << button;
      e.ui.Frames(20);
      if (yes)
        EXPECT_TRUE(PanelShown(e, "TSettingsTeamCreate"));
      else
        EXPECT_TRUE(dynamic_cast<Q7_MainMenuScreen*>(e.Current()));
    });
  }
}

TEST(TeamSettingsScreen, ABuiltInIdentifierLocksTheDeleteButtonAndItsPressIsRefused) {
  // What locks a team is "Team.Name." with something after it, and that need not be a number:
  // "Team.Name.Bob" is locked too. "Team.Name" without the last dot is not, nor is an ordinary
  // identifier such as "Own0  1".
  const struct {
    const char* id;
    bool locked;
  } cases[] = {{"Team.Name.0", true}, {"Team.Name.Bob", true}, {"Team.Name", false}, {"", false}, {"Own0  1", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    WithFrontEnd([&c](World& w) {
      Editor e(w, 3);
      // The identifier is replaced before the editor opens, so the screen is built with it already
      // in place.
      e.Team(0)->SetTeamNameId(XString(c.id));
      Q7_TeamSettingsScreen* s = e.Open();
      ASSERT_TRUE(s);
      Q7_IconTextButton* button = s->GetDeleteButton();
      ASSERT_TRUE(button);
      // Even a locked button stays enabled: it has to take the press in order to answer with the
      // pop-up and the sound.
      EXPECT_FALSE(Disabled(button));
      EXPECT_FALSE(Disabled(s->GetTitle()));
      EXPECT_EQ(button->GetIconGraphicId(), c.locked ? Q7_TeamSettingsScreen::kLockedIcon : Q7_TeamSettingsScreen::kBlankIcon);
      EXPECT_EQ(button->GetArrangement(), c.locked ? 1 : 5);
      // The returned list is dropped. The call stands before the press so that the list read
      // afterwards is about the press alone.
      e.Sounds();
      VunksTest::LogCapture log;
      ASSERT_TRUE(e.Click(Q7_TeamSettingsScreen::kDeleteName));
      e.ui.Frames(10);
      EXPECT_EQ(log.Count("shown: \"FEText.TSettingsDefTeamNoDel\""), c.locked ? 1u : 0u) << log.Text();
      EXPECT_EQ(PanelShown(e, "TSettingsTeamDelete"), !c.locked);
      const std::vector<std::string> heard = e.Sounds();
      // Comparing "heard at least once" with the locked flag tests both ways: the refusal sound
      // must play for a locked team and must stay away for the others.
      EXPECT_EQ(std::count(heard.begin(), heard.end(), std::string("Misc/fenegative")) > 0, c.locked);
      // Three own teams and four built-in ones make 7. Opening the delete panel removes nothing
      // until its own button is pressed.
      EXPECT_EQ(e.Teams(), 7u);
    });
  }
}

TEST(TeamSettingsScreen, FifteenTeamsMakeRoomForANewOneAndSixteenRefuseIt) {
  // These are the two sides of the limit: 11 own teams and 4 built-in ones make 15, which leaves
  // room for one more, while 12 and 4 make 16, which is full.
  for (uint32_t own : {11u, 12u}) {
    SCOPED_TRACE(own + 4);
    WithFrontEnd([own](World& w) {
      Editor e(w, own);
      Q7_TeamSettingsScreen* s = e.Open();
      ASSERT_TRUE(s);
      e.Sounds();
      VunksTest::LogCapture log;
      ASSERT_TRUE(e.Click("GnrcScrnTitleIcon"));
      e.ui.Frames(10);
      const bool full = own + 4 >= 16;
      EXPECT_EQ(PanelShown(e, "TSettingsTeamCreate"), !full);
      EXPECT_EQ(log.Count("shown: \"FEText.CreateMaxTeams\""), full ? 1u : 0u) << log.Text();
      const std::vector<std::string> heard = e.Sounds();
      EXPECT_EQ(std::count(heard.begin(), heard.end(), std::string("Misc/fereject")) > 0, full);
      // A refusal must also leave the screen without a creation panel on record, not merely with
      // one that is hidden.
      EXPECT_EQ(s->GetCreatePanel() == Q7_TeamSettingsScreen::kNoPanel, full);
    });
  }
}

TEST(TeamSettingsScreen, TheFirstRunPathOpensTheCreationPanelOnceOnly) {
  WithFrontEnd([](World& w) {
    Editor e(w, 0);
    // The request is made before the editor opens; opening uses it up, which is why it reads false
    // right afterwards.
    RequestTeamCreation();
    ASSERT_TRUE(e.Open());
    EXPECT_TRUE(PanelShown(e, "TSettingsTeamCreate"));
    EXPECT_FALSE(IsTeamCreationRequested());
    // The screen is destroyed so that the second opening builds a new one, which must not find the
    // request again.
    w.frontEnd->DestroyCurrentScreen();
    ASSERT_TRUE(e.Open());
    // This is stricter than asking whether the panel is shown: it must not exist at all.
    EXPECT_FALSE(e.Panel("TSettingsTeamCreate"));
  });
}

TEST(TeamSettingsScreen, ChoosingATeamMakesItCurrentAndReloadsTheVunks) {
  WithFrontEnd([](World& w) {
    Editor e(w, 3);
    Q7_TeamSettingsScreen* s = e.Open();
    ASSERT_TRUE(s);
    ASSERT_TRUE(e.Click("GnrcScrnTitleButton"));
    e.ui.Frames(10);
    ASSERT_TRUE(PanelShown(e, "TeamSettingsSelect"));
    auto* panel = dynamic_cast<Q7_TeamSelectionPanel*>(e.Panel("TeamSettingsSelect"));
    ASSERT_TRUE(panel && panel->GetTeamList());
    // The team being edited is left out; the built-in ones too (0x100).
    ASSERT_EQ(panel->GetTeamList()->GetItemCount(), 2u);
    // The item's id is the team's index in the save. Team 0 is being edited, so the first of the
    // two entries is team 1.
    EXPECT_EQ(panel->GetTeamList()->GetItem(0)->GetId(), 1);
    e.ui.Click(FrontEndHarness::UiWorld::Find(panel, "Own2"));
    e.ui.Frames(10);
    // The save and the screen each hold a current index, and a choice has to move both to 2.
    EXPECT_EQ(e.save->GetCurrentTeamIndex(), 2u);
    EXPECT_EQ(s->GetCurrentTeamIndex(), 2u);
    EXPECT_EQ(TitleText(s), "Own2");
    // The title alone could change without the Vunks, so a name and a class from the new team are
    // checked as well.
    EXPECT_STREQ(s->GetNameEntry(0)->GetText().c_str(), "Own2v0");
    EXPECT_EQ(s->GetVunkControl(3)->GetVunkClass(), 3u);
  });
}

TEST(TeamSettingsScreen, APickOfATeamThatIsGoneChangesNothing) {
  WithFrontEnd([](World& w) {
    // The third argument makes team 1 the current one, so an index wrongly reset to 0 would show
    // up too.
    Editor e(w, 3, 1);
    Q7_TeamSettingsScreen* s = e.Open();
    ASSERT_TRUE(s);
    ASSERT_TRUE(e.Click("GnrcScrnTitleButton"));
    e.ui.Frames(10);
    auto* panel = dynamic_cast<Q7_TeamSelectionPanel*>(e.Panel("TeamSettingsSelect"));
    ASSERT_TRUE(panel);
    ZelPtr<TeamData> stranger = MakeTeam("Nobody", "Nobody  1", false);
    // The handler is called directly because the list offers only teams of the save, and this one
    // was never added to it. A failed search must not end up as the current index: -1 stored
    // unsigned would be 4294967295.
    panel->OnTeamChosen(stranger.Get());
    e.ui.Frames(10);
    EXPECT_EQ(e.save->GetCurrentTeamIndex(), 1u) << "no index with every bit set";
    EXPECT_EQ(s->GetCurrentTeamIndex(), 1u);
  });
}

// Every link of the table, in the order its targets are tried; pad button 2 is the back
// button's shortcut.
TEST(TeamSettingsScreen, TheNavigationHoldsTheLinksOfItsTable) {
  WithFrontEnd([](World& w) {
    Editor e(w, 3);
    Q7_TeamSettingsScreen* s = e.Open();
    ASSERT_TRUE(s);
    EXPECT_EQ(e.Focus(), "GnrcScrnRightPanel");
    using Names = std::vector<std::string>;
    // Each row gives a control and its targets for up, down, left and right. An empty list means
    // that the key has no link there.
    const struct {
      const char* control;
      Names up, down, left, right;
    } table[] = {
        {"NotificationButton", {}, {"BackButton"}, {},
         {"GnrcScrnTitleSecondary", "GnrcScrnTitleButton", "GnrcScrnTitleIcon", "GnrcScrnRightPanel"}},
        {"GnrcScrnTitleButton", {}, {"VunkBackground1", "GnrcScrnRightPanel"},
         {"GnrcScrnTitleSecondary", "NotificationButton"}, {"GnrcScrnTitleIcon"}},
        {"GnrcScrnTitleSecondary", {}, {"VunkBackground0", "VunkBackground2", "BackButton"}, {"NotificationButton"},
         {"GnrcScrnTitleButton", "GnrcScrnTitleIcon"}},
        {"GnrcScrnTitleIcon", {}, {"GnrcScrnRightPanel", "TSettingsDelete"},
         {"GnrcScrnTitleButton", "GnrcScrnTitleSecondary", "NotificationButton"}, {}},
        {"GnrcScrnRightPanel", {"GnrcScrnTitleButton", "GnrcScrnTitleIcon", "GnrcScrnTitleSecondary"},
         {"TSettingsDelete"}, {"VunkBackground1", "VunkBackground3", "BackButton"}, {"GnrcScrnPanelSlider"}},
        {"GnrcScrnPanelSlider", {"GnrcScrnTitleButton", "GnrcScrnTitleIcon"}, {"TSettingsDelete"},
         {"GnrcScrnRightPanel"}, {}},
        {"TSettingsDelete", {"GnrcScrnRightPanel", "GnrcScrnTitleIcon"}, {}, {"BackButton"}, {}},
        {"VunkBackground0", {"GnrcScrnTitleSecondary", "NotificationButton"}, {"VunkName0", "BackButton"}, {},
         {"VunkBackground1", "GnrcScrnRightPanel"}},
        {"VunkBackground1", {"GnrcScrnTitleButton", "GnrcScrnTitleSecondary", "NotificationButton"},
         {"VunkName1", "BackButton"}, {"VunkBackground0"}, {"GnrcScrnRightPanel"}},
        {"VunkBackground2", {"VunkName0", "GnrcScrnTitleSecondary", "NotificationButton"}, {"VunkName2"}, {},
         {"VunkBackground3", "GnrcScrnRightPanel"}},
        {"VunkBackground3", {"VunkName1", "GnrcScrnTitleSecondary", "NotificationButton"}, {"VunkName3"},
         {"VunkBackground2"}, {"GnrcScrnRightPanel"}},
        {"VunkName0", {"VunkBackground0"}, {"VunkBackground2"}, {}, {"VunkName1"}},
        {"VunkName1", {"VunkBackground1"}, {"VunkBackground3"}, {"VunkName0"}, {"GnrcScrnRightPanel"}},
        {"VunkName2", {"VunkBackground2"}, {"BackButton"}, {}, {"VunkName3"}},
        {"VunkName3", {"VunkBackground3"}, {"BackButton"}, {"VunkName2"}, {"GnrcScrnRightPanel"}},
        {"BackButton", {"VunkName2", "VunkBackground0", "GnrcScrnTitleSecondary", "NotificationButton"}, {}, {},
         {"TSettingsDelete"}},
    };
    ControlNavigationMap& nav = s->GetNavigation();
    // The lists are turned into standard strings so that whole vectors can be compared: a missing,
    // extra or reordered target fails, and the failure prints the names.
    auto names = [](const std::vector<XString>& list) {
      Names out;
      for (const XString& n : list) out.emplace_back(n.c_str());
      return out;
    };
    for (const auto& row : table) {
      const structControlNavigation* entry = nav.GetEntry(nav.FindEntry(row.control));
      ASSERT_TRUE(entry) << row.control;
      EXPECT_EQ(names(entry->up), row.up) << row.control;
      EXPECT_EQ(names(entry->down), row.down) << row.control;
      EXPECT_EQ(names(entry->left), row.left) << row.control;
      EXPECT_EQ(names(entry->right), row.right) << row.control;
    }
    EXPECT_EQ(nav.GetEntry(nav.FindEntry("BackButton"))->shortcutButton, 2);
  });
}

using VunksTest::BackButtonPad;

// The shortcut the navigation stores is read by the screen: pad button 2, let go, presses the
// back button, which goes back to the main menu.
TEST(TeamSettingsScreen, APadsButtonTwoPressesTheBackButton) {
  WithFrontEnd([](World& w) {
    BackButtonPad pad;
    // The pad lives on this lambda's stack, so the global pointer to it must be cleared before the
    // lambda ends.
    ExternalControllerInterface::SetInstance(&pad);
    ExternalPads* pads = ExternalPads::GetInstance();
    ASSERT_TRUE(pads);
    pads->Start();
    // A first reading is taken before the editor opens. The times passed in rise throughout the
    // test: 1000, 1020, 1040 and finally 2000.
    pads->Update(1000);
    Editor e(w, 1);
    Q7_MainMenuScreen::ScreenStackPush();
    e.ui.Frames(3);
    Q7_TeamSettingsScreen* s = e.Open();
    ASSERT_TRUE(s);
    pad.pressed = true;
    pads->Update(1020);
    e.ui.Frames(2);
    EXPECT_EQ(e.Current(), s) << "held, nothing happens";
    // Letting go is what counts as the press, so the main menu may appear only after this reading.
    pad.pressed = false;
    pads->Update(1040);
    e.ui.Frames(6);
    EXPECT_TRUE(dynamic_cast<Q7_MainMenuScreen*>(e.Current()));
    ExternalControllerInterface::SetInstance(nullptr);
    // With the pad removed, the shared pads object is started and updated once more so that it
    // doesn't carry this pad's state into later tests.
    pads->Start();
    pads->Update(2000);
  });
}

// The keys move along those links; a disabled target is skipped for the next one.
TEST(TeamSettingsScreen, TheKeysMoveAlongTheLinksSkippingDisabledTargets) {
  WithFrontEnd([](World& w) {
    Editor e(w, 3);
    Q7_TeamSettingsScreen* s = e.Open();
    ASSERT_TRUE(s);
    ControlNavigationMap& nav = s->GetNavigation();
    // key: 0 up, 1 down, 2 right, 3 left.
    const struct {
      const char* from;
      uint32_t key;
      const char* to;
    } moves[] = {
        {"GnrcScrnRightPanel", 3, "VunkBackground1"}, {"GnrcScrnRightPanel", 0, "GnrcScrnTitleButton"},
        {"TSettingsDelete", 3, "BackButton"},         {"TSettingsDelete", 0, "GnrcScrnRightPanel"},
        {"GnrcScrnTitleButton", 3, "GnrcScrnTitleSecondary"}, {"GnrcScrnTitleButton", 2, "GnrcScrnTitleIcon"},
        {"GnrcScrnTitleButton", 1, "VunkBackground1"}, {"GnrcScrnTitleSecondary", 1, "VunkBackground0"},
        {"VunkBackground0", 2, "VunkBackground1"},    {"VunkBackground1", 3, "VunkBackground0"},
        {"VunkBackground2", 0, "VunkName0"},          {"VunkBackground3", 2, "GnrcScrnRightPanel"},
        {"BackButton", 2, "TSettingsDelete"},         {"BackButton", 0, "VunkName2"},
    };
    for (const auto& m : moves) {
      // The selection is set by hand for each move, so no move depends on where the last one
      // ended. The focus is checked before the key is sent.
      nav.SetSelected(m.from);
      e.ui.Frames(2);
      ASSERT_EQ(e.Focus(), m.from);
      e.Key(m.key, 2);
      EXPECT_EQ(e.Focus(), m.to) << m.from << " key " << m.key;
    }
    // Up from the back button: the first Vunk name, then the next target once it is disabled.
    s->GetNameEntry(2)->SetFlag(BaseWindow::kFlagDisabled, true);
    nav.SetSelected("BackButton");
    e.ui.Frames(2);
    e.Key(0, 2);
    EXPECT_EQ(e.Focus(), "VunkBackground0");
  });
}

TEST(TeamSettingsScreen, TheNetworkButtonsRoomIsGivenBackWhenTheEditorGoes) {
  WithFrontEnd([](World& w) {
    Editor e(w, 1);
    const int32_t net = ScreenEdgeManager::FindEdge("NetButtonGuideRight");
    ASSERT_GE(net, 0);
    // Both values are read before the editor opens, since opening it sets the multiplier to zero.
    const float before = ScreenEdgeManager::GetEdgeMultiplier(net);
    const float at = ScreenEdgeManager::GetEdgePosition(net);
    ASSERT_TRUE(e.Open());
    EXPECT_EQ(ScreenEdgeManager::GetEdgeMultiplier(net), 0.0f);
    w.frontEnd->DestroyCurrentScreen();
    e.ui.Frames(2);
    // The multiplier must come back exactly, while the position is a computed coordinate and gets
    // a small tolerance.
    EXPECT_EQ(ScreenEdgeManager::GetEdgeMultiplier(net), before);
    EXPECT_NEAR(ScreenEdgeManager::GetEdgePosition(net), at, 0.001f);
  });
}

}  // namespace

namespace {

// The editor collapses the network button's room while it is open; back on the main menu the
// logo stands where it stood when the menu was opened first.
TEST(TeamSettingsScreen, BackOnTheMainMenuTheLogoStandsWhereItStoodBefore) {
  WithFrontEnd([](World& w) {
    Editor e(w, 1);
    Q7_MainMenuScreen::ScreenStackPush();
    // Forty frames let the menu settle before the logo is measured; the same number passes after
    // the return, so both measurements are taken alike.
    e.ui.Frames(40);
    const FrontEndHarness::WindowInfo before = e.Find("Logo");
    ASSERT_TRUE(before.window);
    ASSERT_TRUE(e.Open());
    // The editor is left by its back button, the player's own way out, rather than by destroying
    // the screen directly.
    ASSERT_TRUE(e.Click("BackButton"));
    e.ui.Frames(40);
    ASSERT_TRUE(dynamic_cast<Q7_MainMenuScreen*>(e.Current()));
    const FrontEndHarness::WindowInfo after = e.Find("Logo");
    ASSERT_TRUE(after.window);
    // All four sides are compared, so a logo that was resized fails as well as one that was moved.
    EXPECT_NEAR(after.left, before.left, 0.01f);
    EXPECT_NEAR(after.right, before.right, 0.01f);
    EXPECT_NEAR(after.top, before.top, 0.01f);
    EXPECT_NEAR(after.bottom, before.bottom, 0.01f);
  });
}

}  // namespace
