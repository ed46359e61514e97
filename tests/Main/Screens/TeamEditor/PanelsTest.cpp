// The team editor's four slide-in panels on the editor's screen (a 480 x 320 display: TOP 159,
// BOTTOM -159, LEFT -239, RIGHT 239): where each stands shown, what the team list lists and in
// which colours, the chosen and closing paths with their callbacks, sounds and back-stack
// entries, creating and renaming a team under the name rules, the identifiers drawn, deleting
// with the current index following, and the statistics rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "TeamEditorFixture.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/RankData.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Screens/Q7_TeamGridItem.h"
#include "VunksVUD/Screens/TeamEditor/Q7_DeleteTeamPanel.h"
#include "VunksVUD/Screens/TeamEditor/Q7_TeamCreationPanel.h"
#include "VunksVUD/Screens/TeamEditor/Q7_TeamSelectionPanel.h"
#include "VunksVUD/Screens/TeamEditor/Q7_TeamSettingsScreen.h"
#include "VunksVUD/Screens/TeamEditor/Q7_TeamStatsPanel.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_IconTextButton.h"
#include "VunksVUD/Ui/Q7_List.h"
#include "VunksVUD/Ui/Q7_MultiLineText.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/Q7_TextEntry.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "XBase/XRandom.h"
#include "Support/TextStoreGuard.h"
#include "VunksVUD/Framework/GameIds.h"
#include "Xrm/XDataResourceManager.h"
#include "VunksVUD/Ui/UiClasses.h"

namespace {

using FrontEndTest::Recorder;
using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;
using TeamEditorTest::Editor;
using TeamEditorTest::MakeTeam;

using TeamEditorTest::At;

// The callback keeps the recorder's address, not a copy, so the recorder must still be alive when
// a queued call is delivered. Each call is noted as "sender" plus the panel's name, such as
// "sender Pick".
ZelPtr<FrontEndCallback> Record(Recorder& r) {
  return GenericCallback::ParamId<Recorder>::Make(&Recorder::Sender, &r);
}

// Names must match in full. Tests call Sounds() and drop the result just before an action, so that
// the count covers only what the action itself played.
size_t Heard(const std::vector<std::string>& sounds, const char* name) {
  return static_cast<size_t>(std::count(sounds.begin(), sounds.end(), std::string(name)));
}

// A panel added to the editor's screen and shown, then frames past its slide.
template <class T>
T* AddShown(Editor& e, BasePanelStruct& record, int frames = 12) {
  // A screen that refuses the record answers kScreenIndex_None. Returning null then lets the
  // caller's ASSERT_TRUE report it, instead of showing a panel that was never added.
  const int32_t index = e.Current()->AddPanelToScreen<T>(record);
  if (index == kScreenIndex_None) return nullptr;
  e.Current()->ShowPanel(index);
  e.ui.Frames(frames);
  // The panel is looked up again by index after the frames, and a panel of another type comes back
  // as null from the cast.
  return dynamic_cast<T*>(e.Current()->GetPanel(index));
}

// ---- Team selection -----------------------------------------------------------------------------

std::vector<std::string> Listed(Q7_TeamSelectionPanel* panel, std::vector<uint32_t>* colours = nullptr) {
  // Reads the names off the cells in list order, with colours filled in step so that entry i of
  // both belongs to the same cell. A null panel or list gives an empty result instead of a crash.
  std::vector<std::string> names;
  GridList* list = panel ? panel->GetTeamList() : nullptr;
  for (uint32_t i = 0; list && i < list->GetItemCount(); ++i) {
    names.emplace_back(list->GetItem(i)->GetName().c_str());
    if (colours) colours->push_back(list->GetItem(i)->GetColourSet());
  }
  return names;
}

TEST(TeamSelectionPanel, OwnTeamsComeFirstThenTheBuiltInOnesEachInSavedOrder) {
  WithFrontEnd([](World& w) {
    Editor e(w, 2);
    // The saved order is now Own0, Own1, Builtin0 to Builtin3, Late. Listing Late third therefore
    // shows that the panel groups the teams and does not simply copy the save.
    e.AddTeam(MakeTeam("Late", "Late  9", false));  // an own team saved after the built-in ones
    ASSERT_TRUE(e.Open());
    PanelStruct_TeamSelection record;
    record.name = "Pick";
    std::vector<uint32_t> colours;
    const std::vector<std::string> names = Listed(AddShown<Q7_TeamSelectionPanel>(e, record), &colours);
    EXPECT_EQ(names, (std::vector<std::string>{"Own0", "Own1", "Late", "Builtin0", "Builtin1", "Builtin2", "Builtin3"}));
    // Colour set 4 marks the player's own teams and 3 the built-in ones, so Late gets 4 in spite
    // of its place in the save.
    EXPECT_EQ(colours, (std::vector<uint32_t>{4, 4, 4, 3, 3, 3, 3}));
  });
}

TEST(TeamSelectionPanel, TheOptionBitsAndTheExcludedIndicesChooseTheTeams) {
  // Bit 0x1 lists teams that are in the match, 0x2 those that are not, and 0x100 leaves the
  // built-in ones out. So 0x103 is both groups without built-in teams, and 0x0 lists nothing. An
  // excluded index of -1 excludes no team, while 1 drops Own1.
  const struct {
    const char* what;
    uint32_t bits;
    int32_t excluded;
    std::vector<std::string> listed;
  } cases[] = {
      {"in the match", 0x1, -1, {"Own1", "Builtin2"}},
      {"not in the match", 0x2, -1, {"Own0", "Own2", "Builtin0", "Builtin1", "Builtin3"}},
      {"no built-in teams", 0x103, -1, {"Own0", "Own1", "Own2"}},
      {"one excluded", 0x3, 1, {"Own0", "Own2", "Builtin0", "Builtin1", "Builtin2", "Builtin3"}},
      {"nothing", 0x0, -1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WithFrontEnd([&c](World& w) {
      Editor e(w, 3);
      // The match holds teams of the same names as Own1 and Builtin2, and one unnamed team.
      GameData* game = e.data.GetGameData();
      // All three match teams carry the identifier "x", so only the name can tie them to a saved
      // team. The unnamed one must match nothing.
      for (const char* name : {"Own1", "Builtin2", ""}) {
        ZelPtr<TeamData> t = MakeTeam(name, "x", false);
        ZelAppendMFCtr(game, DataFieldOffset(game, &game->m_Team), t.Get());
      }
      e.Team(0)->SetTeamName(XString("Own0"));
      ASSERT_TRUE(e.Open());
      PanelStruct_TeamSelection record;
      record.name = "Pick";
      record.optionBits = c.bits;
      // The third slot is used on purpose: the panel has to look through the whole array and not
      // just its first entry.
      record.excluded[2] = c.excluded;
      EXPECT_EQ(Listed(AddShown<Q7_TeamSelectionPanel>(e, record)), c.listed);
    });
  }
}

TEST(TeamSelectionPanel, ALoneTeamHasNoDeleteButtonAndOthersDo) {
  for (uint32_t own : {0u, 2u}) {
    WithFrontEnd([own](World& w) {
      Editor e(w, own);
      // Takes three teams away from index 1 on, which leaves Builtin0 as the only team. The other
      // run keeps two own and four built-in teams.
      if (own == 0) ZelRemoveMFCtr(e.save.Get(), DataFieldOffset(e.save.Get(), &e.save->m_Team), 1, 3);
      ASSERT_TRUE(e.Open());
      PanelStruct_TeamSelection record;
      record.name = "Pick";
      // 0x23 is 0x3, teams in and out of the match, plus 0x20 for the delete buttons. Even with
      // that bit set, the last remaining team must not offer one.
      record.optionBits = 0x23;
      Q7_TeamSelectionPanel* panel = AddShown<Q7_TeamSelectionPanel>(e, record);
      ASSERT_TRUE(panel);
      auto* cell = Q7_TeamGridItem::Cast(panel->GetTeamList()->GetItem(0));
      ASSERT_TRUE(cell);
      e.ui.Frames(2);
      EXPECT_EQ(cell->GetDeleteButton() != nullptr, own != 0) << own;
    });
  }
}

TEST(TeamSelectionPanel, PickingACellWritesItsIndexQueuesTheChoiceAndHides) {
  WithFrontEnd([](World& w) {
    Editor e(w, 3);
    ASSERT_TRUE(e.Open());
    Recorder chosen, closed;
    // 77 is no valid index among the seven teams, so a panel that never writes the choice is
    // noticed.
    uint32_t index = 77;
    PanelStruct_TeamSelection record;
    record.name = "Pick";
    record.chosenIndex = &index;
    record.chosenCallback = Record(chosen);
    record.closeButton = 1;
    record.closeCallback = Record(closed);
    Q7_TeamSelectionPanel* panel = AddShown<Q7_TeamSelectionPanel>(e, record);
    ASSERT_TRUE(panel);
    // An identifier of 0 or more means the panel has registered its back handler, whose entry is
    // counted in the depth read next.
    EXPECT_GE(panel->GetBackHandlerId(), 0);
    const uint32_t depth = w.frontEnd->GetBackStackDepth();
    e.Sounds();
    e.ui.Click(FrontEndHarness::UiWorld::Find(panel, "Builtin1"));
    e.ui.Frames(10);
    // The panel is gone now (removed once hidden): only what it left behind is read.
    EXPECT_EQ(index, 4u);
    EXPECT_EQ(chosen.calls, std::vector<std::string>{"sender Pick"});
    // A choice and a close are separate outcomes: picking a team must not also run the close
    // callback.
    EXPECT_TRUE(closed.calls.empty());
    EXPECT_GE(Heard(e.Sounds(), "Misc/cursorselect"), 1u);
    EXPECT_EQ(w.frontEnd->GetBackStackDepth(), depth - 1) << "its back-stack entry let go";
    EXPECT_FALSE(e.Panel("Pick")) << "hidden and removed";
  });
}

TEST(TeamSelectionPanel, ThePadsBackPlaysTheNegativeSoundAndQueuesTheClose) {
  WithFrontEnd([](World& w) {
    Editor e(w, 2);
    ASSERT_TRUE(e.Open());
    Recorder closed;
    PanelStruct_TeamSelection record;
    record.name = "Pick";
    record.closeButton = 1;
    record.closeCallback = Record(closed);
    Q7_TeamSelectionPanel* panel = AddShown<Q7_TeamSelectionPanel>(e, record);
    ASSERT_TRUE(panel);
    // The pad's focus has to start on the list, so that a player without a pointer can pick at
    // once.
    EXPECT_EQ(panel->GetNavigation().GetSelected().c_str(), std::string("TeamList"));
    e.Sounds();
    // Read while the panel is up, so its own back-stack entry is included and leaving must bring
    // the depth down by exactly one.
    const uint32_t depth = w.frontEnd->GetBackStackDepth();
    e.Back(10);
    EXPECT_EQ(closed.calls, std::vector<std::string>{"sender Pick"});
    EXPECT_EQ(Heard(e.Sounds(), "Misc/fenegative"), 1u);
    EXPECT_EQ(w.frontEnd->GetBackStackDepth(), depth - 1);
    EXPECT_TRUE(e.EditorScreen()) << "the editor stays";
  });
}

TEST(TeamSelectionPanel, ShownItSpansItsRectangleAndHalfwayItsLeftEdgeIsHalfwayIn) {
  WithFrontEnd([](World& w) {
    Editor e(w, 2);
    ASSERT_TRUE(e.Open());
    PanelStruct_TeamSelection record;
    record.name = "Pick";
    // Added by hand instead of through AddShown, because the parked position and the middle of the
    // slide have to be seen before the panel settles.
    const int32_t index = e.Current()->AddPanelToScreen<Q7_TeamSelectionPanel>(record);
    ASSERT_NE(index, kScreenIndex_None);
    EXPECT_NEAR(At("TS_PanelLeft"), 244.0f, 0.01f) << "parked at the right";
    e.Current()->ShowPanel(index);
    e.ui.Frame(0);
    // 75 is half the slide's duration. The left edge travels from 244 to -127.2, so halfway it
    // stands at (244 - 127.2) / 2 = 58.4.
    e.ui.Frame(75);
    e.ui.Frame(0);  // the edges follow the multiplier in the next edge pass
    EXPECT_NEAR(At("TS_PanelLeft"), 58.4f, 0.5f) << "progress " << e.Current()->GetPanel(index)->GetShowProgress();
    e.ui.Frames(10);
    // The sides and the bottom lie at 0.8 of the screen's half height, 0.8 * 159 = 127.2, and the
    // top at 0.9 * 159 = 143.1. The width thus follows the display's height and not its width.
    EXPECT_NEAR(At("TS_PanelLeft"), -127.2f, 0.01f);
    EXPECT_NEAR(At("TS_PanelRight"), 127.2f, 0.01f);
    EXPECT_NEAR(At("TS_PanelTop"), 143.1f, 0.01f);
    EXPECT_NEAR(At("TS_PanelBottom"), -127.2f, 0.01f);
    auto* panel = dynamic_cast<Q7_TeamSelectionPanel*>(e.Current()->GetPanel(index));
    BaseGridItem* cell = panel->GetTeamList()->GetItem(0);
    ASSERT_TRUE(cell);
    // The cell aspect decides how many whole rows fit; the rows then share the list's height,
    // so a cell stands close to, not exactly at, 0.3 of its width.
    EXPECT_NEAR(cell->GetSize().y / cell->GetSize().x, 0.3f, 0.03f) << cell->GetSize().x;
  });
}

TEST(TeamSelectionPanel, DeletingFromTheListRenumbersTheCellsAndTheExcludedTeam) {
  WithFrontEnd([](World& w) {
    Editor e(w, 3);
    ASSERT_TRUE(e.Open());
    Recorder deleted;
    PanelStruct_TeamSelection record;
    record.name = "Pick";
    // 0x123 combines 0x3 for teams in and out of the match, 0x20 for delete buttons and 0x100 for
    // no built-in teams. With Own2 excluded the list starts as Own0 and Own1.
    record.optionBits = 0x123;
    record.excluded[0] = 2;  // Own2
    record.deletedCallback = Record(deleted);
    Q7_TeamSelectionPanel* panel = AddShown<Q7_TeamSelectionPanel>(e, record);
    ASSERT_TRUE(panel);
    // Called with the team itself, as a stand-alone step: this test is about the renumbering
    // afterwards and not about hitting the cell's button.
    panel->OnDeletePressed(e.Team(0));
    e.ui.Frames(10);
    // The delete panel is modal: it waits for the list to hide before it slides in, so its Yes
    // is pressed through its callback here.
    auto* confirm = dynamic_cast<Q7_DeleteTeamPanel*>(e.Panel("Delete Team"));
    ASSERT_TRUE(confirm);
    confirm->OnDelete();
    e.ui.Frames(10);
    // Removing Own0 moves every later team down by one, so Own1 goes from 1 to 0 and Own2 from 2
    // to 1. The cell identifiers and the excluded index must both make that step, or the list
    // would offer Own2 or act on the wrong team.
    EXPECT_STREQ(e.Team(0)->GetTeamName().c_str(), "Own1");
    EXPECT_EQ(Listed(panel), std::vector<std::string>{"Own1"});
    EXPECT_EQ(panel->GetTeamList()->GetItem(0)->GetId(), 0);
    EXPECT_EQ(panel->GetExcluded(0), 1) << "Own2 is still the excluded team";
    // The caller hears from the list panel, under the name "Pick", and not from the confirmation
    // panel that did the removal.
    EXPECT_EQ(deleted.calls, std::vector<std::string>{"sender Pick"});
  });
}

// ---- Team creation ------------------------------------------------------------------------------

Q7_TeamCreationPanel* OpenCreation(Editor& e, bool rename, Recorder* finished = nullptr, Recorder* closed = nullptr) {
  // Rename mode finds its team by name, and "Own0" is what the fixture calls the first own team.
  // At least one own team is therefore needed when rename is true; create mode passes no name.
  PanelStruct_TeamCreation record;
  record.name = "Make";
  record.rename = rename ? 1 : 0;
  record.teamName = rename ? "Own0" : nullptr;
  if (finished) record.finishedCallback = Record(*finished);
  if (closed) record.closedCallback = Record(*closed);
  return AddShown<Q7_TeamCreationPanel>(e, record);
}

bool AcceptDisabled(Q7_TeamCreationPanel* panel) {
  // The name rules show themselves through this flag, so tests can check a name without pressing
  // Accept and changing the save.
  return panel->GetAcceptButton()->HasFlag(BaseWindow::kFlagDisabled, true);
}

// An edit of the name entry ended with text: the change and the end, as the entry queues them.
void Edit(Editor& e, Q7_TeamCreationPanel* panel, const char* text) {
  // The handlers are called by hand after the text is set, change first and end second, because
  // the name must already stand in the entry when they read it. The two frames let anything queued
  // take effect.
  panel->GetNameEntry()->SetText(text);
  panel->OnNameChanged();
  panel->OnNameEditFinished();
  e.ui.Frames(2);
}

TEST(TeamCreationPanel, CreateModeStartsEmptyAndAcceptsOnlyAUniqueName) {
  WithFrontEnd([](World& w) {
    Editor e(w, 1);
    ASSERT_TRUE(e.Open());
    Q7_TeamCreationPanel* panel = OpenCreation(e, false);
    ASSERT_TRUE(panel);
    auto* title = dynamic_cast<Q7_StaticText*>(FrontEndHarness::UiWorld::Find(panel, "TSAddTeamTitle").window);
    ASSERT_TRUE(title);
    // No text is loaded in this test, so a lookup gives back its key. Comparing with the key tells
    // create mode from rename mode without depending on a language.
    EXPECT_STREQ(title->GetText().c_str(), "FEText.CreateTeam");
    EXPECT_TRUE(panel->GetNameEntry()->GetText().IsEmpty());
    EXPECT_STREQ(panel->GetNameEntry()->GetPlaceholder().c_str(), "FEText.EnterTeamName");
    EXPECT_TRUE(AcceptDisabled(panel));
    // One own and one built-in name: a name counts as taken whichever group holds it.
    for (const char* taken : {"Own0", "Builtin2"}) {
      Edit(e, panel, taken);
      EXPECT_TRUE(AcceptDisabled(panel)) << taken;
    }
    Edit(e, panel, "Bob");
    EXPECT_FALSE(AcceptDisabled(panel));
    // The check runs on each edit, so clearing a good name must disable the button again.
    Edit(e, panel, "");
    EXPECT_TRUE(AcceptDisabled(panel));
  });
}

TEST(TeamCreationPanel, RenameModeShowsTheNameAndAnUnchangedNameIsAccepted) {
  WithFrontEnd([](World& w) {
    Editor e(w, 2);
    ASSERT_TRUE(e.Open());
    Recorder finished;
    Q7_TeamCreationPanel* panel = OpenCreation(e, true, &finished);
    ASSERT_TRUE(panel);
    auto* title = dynamic_cast<Q7_StaticText*>(FrontEndHarness::UiWorld::Find(panel, "TSAddTeamTitle").window);
    EXPECT_STREQ(title->GetText().c_str(), "FEText.RenameTeam");
    EXPECT_STREQ(panel->GetNameEntry()->GetText().c_str(), "Own0");
    // With two own teams there is a second name to clash with. The team being renamed is left out
    // of that comparison, which is why its own "Own0" is accepted below.
    Edit(e, panel, "Own1");
    EXPECT_TRUE(AcceptDisabled(panel)) << "another team's name";
    Edit(e, panel, "Own0");
    EXPECT_FALSE(AcceptDisabled(panel));
    Edit(e, panel, "Renamed");
    ASSERT_TRUE(e.ClickInPanels(Q7_TeamCreationPanel::kAcceptName));
    e.ui.Frames(5);
    EXPECT_STREQ(e.Team(0)->GetTeamName().c_str(), "Renamed");
    // The identifier was formed from the name and a number padded to three places, but it is not
    // formed again on a rename. Whatever refers to the team by identifier keeps finding it.
    EXPECT_STREQ(e.Team(0)->GetTeamNameId().c_str(), "Own0  1") << "the identity stays";
    // Two own and four built-in teams, as before: renaming changes the entry in place and adds
    // none.
    EXPECT_EQ(e.Teams(), 6u);
    EXPECT_EQ(finished.calls, std::vector<std::string>{"sender Make"});
    EXPECT_EQ(e.AutoSaves(), 1u);
  });
}

// The first seed whose first draw in [0, 1000) is n.
uint32_t SeedDrawing(uint32_t n) {
  for (uint32_t seed = 1; seed < 1000000; ++seed) {
    // Each try seeds and draws once, so the generator is left one draw further on when a seed is
    // found. The caller has to seed again before using it. A return of 0 means no seed was found,
    // which is why the search starts at 1.
    ZelRandSeed(seed);
    if (ZelRandRange(1000) == n) return seed;
  }
  return 0;
}

// The observer is a plain function pointer and can't carry a test's own data, so the tags go to a
// global that the test clears first.
std::vector<std::string> g_Tags;
void RecordTag(const char* tag, uint32_t) { g_Tags.emplace_back(tag ? tag : ""); }

TEST(TeamCreationPanel, ANewTeamGetsItsNameANumberedIdentifierAndTheFrontOfTheList) {
  WithFrontEnd([](World& w) {
    // The current team starts at index 1, so the 0 expected at the end proves that creating a team
    // moved it.
    Editor e(w, 2, 1);
    ASSERT_TRUE(e.Open());
    const uint32_t seed = SeedDrawing(7);
    ASSERT_NE(seed, 0u);
    // The expected identifier relies on nothing else drawing between this line and HandleAccept. A
    // draw made while the panel opens or the name is edited would use up the 7.
    ZelRandSeed(seed);
    Recorder finished;
    Q7_TeamCreationPanel* panel = OpenCreation(e, false, &finished);
    ASSERT_TRUE(panel);
    Edit(e, panel, "Bob");
    g_Tags.clear();
    // Installed around the accept alone, so the first recorded tag is that of the identifier's
    // draw. It must be taken off again, or draws in later tests would still be recorded.
    ZelSetRandTagObserver(&RecordTag);
    panel->HandleAccept();
    ZelSetRandTagObserver(nullptr);
    e.ui.Frames(5);
    ASSERT_FALSE(g_Tags.empty());
    EXPECT_EQ(g_Tags[0], Q7_TeamCreationPanel::kIdTag);
    ASSERT_EQ(e.Teams(), 7u);
    EXPECT_STREQ(e.Team(0)->GetTeamName().c_str(), "Bob");
    // The drawn 7 is padded to three places with spaces, which gives "Bob", two spaces and "7".
    EXPECT_STREQ(e.Team(0)->GetTeamNameId().c_str(), "Bob  7");
    EXPECT_EQ(e.Team(0)->GetControl(), 0u);
    // Inserting at the front moves every saved team up by one: Own0 from 0 to 1 and Builtin3 from
    // 5 to 6.
    EXPECT_STREQ(e.Team(1)->GetTeamName().c_str(), "Own0");
    EXPECT_STREQ(e.Team(6)->GetTeamName().c_str(), "Builtin3");
    EXPECT_EQ(e.save->GetCurrentTeamIndex(), 0u);
    EXPECT_EQ(e.AutoSaves(), 1u);
    EXPECT_EQ(finished.calls, std::vector<std::string>{"sender Make"});
  });
}

TEST(TeamCreationPanel, AnIdentifierASavedTeamHasIsDrawnAgain) {
  WithFrontEnd([](World& w) {
    Editor e(w, 0);
    ZelRandSeed(5);
    // The two initialisers run from left to right, so first really is the first draw after the
    // seed. They must differ, or drawing again would give the taken identifier once more.
    const uint32_t first = ZelRandRange(1000), second = ZelRandRange(1000);
    ASSERT_NE(first, second);
    char taken[16], next[16];
    std::snprintf(taken, sizeof taken, "Bob%3u", first);
    std::snprintf(next, sizeof next, "Bob%3u", second);
    // Only the identifier clashes here, since the team is named "Other". The search for a free
    // identifier must compare identifiers and not names.
    e.AddTeam(MakeTeam("Other", taken, false));
    // The same seed repeats the sequence: the first draw gives the taken identifier and is thrown
    // away, and the second gives the free one.
    ZelRandSeed(5);
    EXPECT_STREQ(Q7_TeamCreationPanel::MakeTeamIdentifier("Bob").c_str(), next);
  });
}

TEST(TeamCreationPanel, CancelQueuesTheCloseAndPlaysTheNegativeSound) {
  WithFrontEnd([](World& w) {
    Editor e(w, 1);
    ASSERT_TRUE(e.Open());
    Recorder finished, closed;
    Q7_TeamCreationPanel* panel = OpenCreation(e, false, &finished, &closed);
    ASSERT_TRUE(panel);
    // The focus starts on the name entry and not on a button, as typing a name is the first thing
    // to do here.
    EXPECT_EQ(panel->GetNavigation().GetSelected().c_str(), std::string(Q7_TeamCreationPanel::kEntryName));
    e.Sounds();
    ASSERT_TRUE(e.ClickInPanels(Q7_TeamCreationPanel::kCancelName));
    e.ui.Frames(5);
    EXPECT_EQ(closed.calls, std::vector<std::string>{"sender Make"});
    EXPECT_TRUE(finished.calls.empty());
    EXPECT_EQ(Heard(e.Sounds(), "Misc/fenegative"), 1u);
    // One own and four built-in teams: cancelling adds nothing and, as the next line checks, saves
    // nothing.
    EXPECT_EQ(e.Teams(), 5u);
    EXPECT_EQ(e.AutoSaves(), 0u);
  });
}

TEST(TeamCreationPanel, ShownItSpansItsRectangleWithTheButtonsOnItsBottomEdge) {
  WithFrontEnd([](World& w) {
    Editor e(w, 1);
    ASSERT_TRUE(e.Open());
    ASSERT_TRUE(OpenCreation(e, false));
    // The panel spans 0.8 of the screen's width and 0.6 of its height: 0.8 * 239 = 191.2 and 0.6 *
    // 159 = 95.4.
    EXPECT_NEAR(At("TSAddTeamPanelLeft"), -191.2f, 0.01f);
    EXPECT_NEAR(At("TSAddTeamPanelRight"), 191.2f, 0.01f);
    EXPECT_NEAR(At("TSAddTeamPanelTop"), 95.4f, 0.01f);
    EXPECT_NEAR(At("TSAddTeamPanelBottom"), -95.4f, 0.01f);
    // The margin m is 0.04 of the panel's height expressed as a share of its width: 0.04 * 190.8 =
    // 7.632, and 7.632 / 382.4 is about 0.01996.
    const float pW = 382.4f, pH = 190.8f, m = 0.04f * pH / pW;
    // The middle of the button lies on the panel's bottom edge, so half of it hangs below the
    // panel.
    EXPECT_NEAR((At("TSAddTeamCancelTop") + At("TSAddTeamCancelBottom")) / 2, -95.4f, 0.01f);
    // Both buttons are shifted left by 0.01 of the width. The left gap is about 0.00996 of it (3.8
    // units) and the right one about 0.02996 (11.5 units), while the gap between the buttons stays
    // m.
    EXPECT_NEAR((At("TSAddTeamCancelLeft") + 191.2f) / pW, m - 0.01f, 1e-4f);
    EXPECT_NEAR((191.2f - At("TSAddTeamAcceptRight")) / pW, m + 0.01f, 1e-4f);
    EXPECT_NEAR((At("TSAddTeamAcceptLeft") - At("TSAddTeamCancelRight")) / pW, m, 1e-4f);
  });
}

// ---- Deleting -----------------------------------------------------------------------------------

Q7_DeleteTeamPanel* OpenDelete(Editor& e, int32_t index, Recorder* finished = nullptr, Recorder* closed = nullptr,
                               bool save = true) {
  PanelStruct_DeleteTeam record;
  record.name = "Drop";
  record.teamIndex = index;
  record.saveFlag = save ? 1 : 0;
  if (finished) record.finishedCallback = Record(*finished);
  if (closed) record.closedCallback = Record(*closed);
  const int32_t at = e.Current()->AddPanelToScreen<Q7_DeleteTeamPanel>(record);
  // This panel needs no ShowPanel call, so AddShown is not used; the frames only carry it past its
  // slide.
  e.ui.Frames(12);  // it shows itself
  // A refused record gives null, which the tests of bad indices rely on.
  return at == kScreenIndex_None ? nullptr : dynamic_cast<Q7_DeleteTeamPanel*>(e.Current()->GetPanel(at));
}

TEST(DeleteTeamPanel, TheCurrentIndexFollowsItsTeam) {
  // Deleting at or before the current index steps it back by one, but never below 0: from 2,
  // deleting 0 or 2 gives 1. Deleting a later team leaves it alone, and 0 deleting 0 stays at 0
  // instead of wrapping round.
  const struct {
    uint32_t current, deleted, after;
  } cases[] = {{2, 0, 1}, {2, 2, 1}, {2, 3, 2}, {0, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.current) + " deleting " + std::to_string(c.deleted));
    WithFrontEnd([&c](World& w) {
      Editor e(w, 4, c.current);
      ASSERT_TRUE(e.Open());
      Recorder finished;
      ASSERT_TRUE(OpenDelete(e, static_cast<int32_t>(c.deleted), &finished));
      ASSERT_TRUE(e.ClickInPanels(Q7_DeleteTeamPanel::kYesName));
      e.ui.Frames(5);
      // Four own and four built-in teams, less the deleted one.
      EXPECT_EQ(e.Teams(), 7u);
      EXPECT_EQ(e.save->GetCurrentTeamIndex(), c.after);
      EXPECT_EQ(finished.calls, std::vector<std::string>{"sender Drop"});
      EXPECT_EQ(e.AutoSaves(), 1u);
    });
  }
}

TEST(DeleteTeamPanel, TheTeamLeavesTheMatchSetUpByItsIdentifierAndOthersStay) {
  for (bool inMatch : {true, false}) {
    WithFrontEnd([inMatch](World& w) {
      Editor e(w, 2);
      GameData* game = e.data.GetGameData();
      for (const char* id : {"Own1  2", "Team.Name.1"})
        if (inMatch || std::string(id) != "Own1  2") {
          // The match entry is named "Whatever", so it can be found only by the identifier it
          // shares with the saved Own1. Without that entry the other team must still stay.
          ZelPtr<TeamData> t = MakeTeam("Whatever", id, false);
          ZelAppendMFCtr(game, DataFieldOffset(game, &game->m_Team), t.Get());
        }
      ASSERT_TRUE(e.Open());
      // Index 1 is Own1. The save flag is clear here, so the deletion itself must work without
      // asking for an autosave.
      ASSERT_TRUE(OpenDelete(e, 1, nullptr, nullptr, false));
      ASSERT_TRUE(e.ClickInPanels(Q7_DeleteTeamPanel::kYesName));
      e.ui.Frames(5);
      ASSERT_EQ(game->m_Team.GetCount(), 1u);
      EXPECT_STREQ(DataElement<TeamData>(game->m_Team, 0)->GetTeamNameId().c_str(), "Team.Name.1");
      EXPECT_EQ(e.AutoSaves(), 0u) << "the save flag is clear";
    });
  }
}

TEST(DeleteTeamPanel, TheFocusStartsOnNoAndTheBackKeyCancels) {
  WithFrontEnd([](World& w) {
    Editor e(w, 2);
    ASSERT_TRUE(e.Open());
    Recorder finished, closed;
    Q7_DeleteTeamPanel* panel = OpenDelete(e, 0, &finished, &closed);
    ASSERT_TRUE(panel);
    // Deleting can't be undone from this panel, so a careless confirm press has to land on No.
    EXPECT_EQ(panel->GetNavigation().GetSelected().c_str(), std::string(Q7_DeleteTeamPanel::kNoName));
    e.Sounds();
    e.Back(5);
    EXPECT_EQ(closed.calls, std::vector<std::string>{"sender Drop"});
    EXPECT_TRUE(finished.calls.empty());
    EXPECT_EQ(Heard(e.Sounds(), "Misc/fenegative"), 1u);
    EXPECT_EQ(e.Teams(), 6u);
  });
}

TEST(DeleteTeamPanel, ARecordNamingNoSavedTeamMakesNoPanel) {
  WithFrontEnd([](World& w) {
    Editor e(w, 1);
    ASSERT_TRUE(e.Open());
    // The save holds five teams, indices 0 to 4. So -1 lies before the list, 5 is the first index
    // past its end and 6 lies further out.
    for (int32_t index : {-1, 5, 6}) EXPECT_FALSE(OpenDelete(e, index)) << index;
  });
}

TEST(DeleteTeamPanel, WhenTheTeamIsGoneByYesNothingIsRemovedAndNoDeletionIsReported) {
  WithFrontEnd([](World& w) {
    Editor e(w, 2);
    ASSERT_TRUE(e.Open());
    Recorder finished, closed;
    // Index 5 is Builtin3, the last of six teams.
    ASSERT_TRUE(OpenDelete(e, 5, &finished, &closed));
    // With two teams gone from the front, index 5 lies past the end although Builtin3 is still
    // saved, now at 3. Pressing Yes must then remove nothing, and it reports a plain close so that
    // the caller does not act on a deletion that never took place.
    ZelRemoveMFCtr(e.save.Get(), DataFieldOffset(e.save.Get(), &e.save->m_Team), 0, 2);
    ASSERT_TRUE(e.ClickInPanels(Q7_DeleteTeamPanel::kYesName));
    e.ui.Frames(5);
    EXPECT_EQ(e.Teams(), 4u);
    EXPECT_TRUE(finished.calls.empty());
    EXPECT_EQ(closed.calls, std::vector<std::string>{"sender Drop"});
    EXPECT_EQ(e.AutoSaves(), 0u);
  });
}

TEST(DeleteTeamPanel, TheMessageNamesTheTeamAtEveryTokenAndShowsTheNameAsItStands) {
  WithFrontEnd([](World& w) {
    Editor e(w, 1);
    // Without the key's text the key itself shows, with no name in it.
    {
      // The guard and the text manager live only in this block, so the second half starts with a
      // store of its own, in which the text can be added.
      VunksTest::TextStoreGuard store;
      ZelPtr<TextMan> texts = CreateByClassId<TextMan>(CLSID_TextMan);
      EXPECT_STREQ(Q7_DeleteTeamPanel::ComposeMessage("Bob").c_str(), "FEText.ConfirmDeleteTeam");
    }
    VunksTest::TextStoreGuard store;
    ZelPtr<TextMan> texts = CreateByClassId<TextMan>(CLSID_TextMan);
    // The text holds the token twice, so replacing only the first one would be noticed. Its
    // "100%%" is an escaped percent sign, which has to pass through the replacement untouched.
    ASSERT_GE(GetDataResourceManager()->AddResource("FEText.ConfirmDeleteTeam", "%TEAMNAME% or %TEAMNAME%? 100%%", 79,
                                                    XDataResourceManager::kFlagAllowChange),
              0);
    // The percent sign in the name would be taken for markup if it went into the message as it is.
    e.Team(0)->SetTeamName(XString("50%Off"));
    ASSERT_TRUE(e.Open());
    Q7_DeleteTeamPanel* panel = OpenDelete(e, 0);
    ASSERT_TRUE(panel);
    // The name's own "%" is doubled so that the text shows it as it stands.
    EXPECT_STREQ(panel->GetMessage().c_str(), "50%%Off or 50%%Off? 100%%");
    TextColourRun runs[8];
    uint32_t last = 8;
    // Parsing turns each "%%" into a single "%", so both the name and the "100%" are displayed as
    // they were meant.
    EXPECT_STREQ(TextMan::ParseColourMarkup(panel->GetMessage().c_str(), 0xFFFFFFFFu, runs, last, false).c_str(),
                 "50%Off or 50%Off? 100%");
  });
}

// ---- Statistics ---------------------------------------------------------------------------------

Q7_TeamStatsPanel* OpenStats(Editor& e, uint32_t index, Recorder* closed = nullptr) {
  PanelStruct_TeamStats record;
  record.name = "TSStats";
  record.teamIndex = index;
  // The panel stays on the screen after it hides, so the close test can still read it through its
  // pointer. It would otherwise be removed, as the selection panel is.
  record.removeWhenHidden = 0;
  if (closed) record.closeCallback = Record(*closed);
  return AddShown<Q7_TeamStatsPanel>(e, record);
}

// There is no count of games lost to set: the panel works that out from played, won and drawn.
void SetRank(RankData* r, uint32_t played, uint32_t won, uint32_t drawn, uint32_t killed, uint32_t lost) {
  r->SetGamesPlayed(played);
  r->SetGamesWon(won);
  r->SetGamesDrawn(drawn);
  r->SetVunksKilled(killed);
  r->SetVunksLost(lost);
}

TEST(TeamStatsPanel, TheThreeRecordsFillTheirRowsUnderTheirHeadings) {
  WithFrontEnd([](World& w) {
    Editor e(w, 1);
    // Games lost is 10 - 4 - 1 = 5, expected in row 6. The network record gives 3 - 1 - 1 = 1 in
    // row 18.
    SetRank(e.Team(0)->GetDeathMatchRank(), 10, 4, 1, 12, 9);
    SetRank(e.Team(0)->GetNetworkRank(), 3, 1, 1, 2, 3);
    // 6 + 5 is more than the 10 played, and the unsigned difference would wrap to a huge number.
    // Row 29 must show 0 instead.
    SetRank(e.Team(0)->GetNetworkFriendlyRank(), 10, 6, 5, 0, 7);  // won and drawn exceed played
    ASSERT_TRUE(e.Open());
    Q7_TeamStatsPanel* panel = OpenStats(e, 0);
    ASSERT_TRUE(panel);
    // A value sits in the row after its label. The first two blocks have theirs in even rows, 2 to
    // 10 and 14 to 22; the extra heading in row 23 moves the friendly block to odd rows, 25 to 33.
    // Adding a row shifts all those below it.
    const struct {
      uint32_t row;
      const char* text;
    } rows[] = {{0, "FEXText.SinglePlayer"}, {1, "Text.GamesWon"}, {2, "4"},     {4, "1"},  {6, "5"}, {8, "12"},
                {10, "9"},  {11, "FEXText.MultiPlayer"}, {12, "FEText.Ranked"}, {13, "Text.GamesWon"}, {14, "1"},
                {16, "1"},  {18, "1"},   {20, "2"},   {22, "3"},  {23, "FEText.Friendly"}, {25, "6"}, {27, "5"},
                {29, "0"},  {31, "0"},   {33, "7"},   {32, "Text.VunksLost"}};
    for (const auto& r : rows) EXPECT_STREQ(panel->GetRowText(r.row).c_str(), r.text) << r.row;
    EXPECT_TRUE(panel->GetStatsList()->IsShown());
    EXPECT_FALSE(panel->GetPersonalityText()->IsShown());
  });
}

TEST(TeamStatsPanel, AComputerTeamShowsItsPersonalityInsteadOfTheList) {
  WithFrontEnd([](World& w) {
    Editor e(w, 1);
    // The control value reappears in the key of the text: 3 asks for FEText.CPUPersonality3Desc. A
    // control of 0, as new teams get, leads to the list of records.
    e.Team(0)->SetControl(3);
    ASSERT_TRUE(e.Open());
    Q7_TeamStatsPanel* panel = OpenStats(e, 0);
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->GetStatsList()->IsShown());
    EXPECT_TRUE(panel->GetPersonalityText()->IsShown());
    EXPECT_STREQ(panel->GetPersonalityText()->GetText().c_str(), "FEText.CPUPersonality3Desc");
    EXPECT_TRUE(FrontEndHarness::UiWorld::Find(panel, Q7_TeamStatsPanel::kSliderName).window);
    EXPECT_TRUE(FrontEndHarness::UiWorld::Find(panel, Q7_TeamStatsPanel::kCloseName).window);
  });
}

TEST(TeamStatsPanel, NoTeamOrNoRecordsLeaveEveryValueAtMinusOne) {
  for (bool missingRecord : {false, true}) {
    WithFrontEnd([missingRecord](World& w) {
      Editor e(w, 1);
      // Real numbers are set first, so a "-1" in rows 2 to 10 shows that they were held back and
      // not that the record was empty.
      SetRank(e.Team(0)->GetDeathMatchRank(), 10, 4, 1, 12, 9);
      // Only the network record is missing, yet the single-player and friendly rows must read -1
      // too: the values are filled in from all three records or not at all.
      if (missingRecord) e.Team(0)->SetNetworkRank(nullptr);
      ASSERT_TRUE(e.Open());
      // The number of teams is the first index past the end, so this run has no team to read from.
      Q7_TeamStatsPanel* panel = OpenStats(e, missingRecord ? 0 : e.Teams());
      ASSERT_TRUE(panel);
      for (uint32_t row : {2u, 4u, 6u, 8u, 10u, 14u, 22u, 25u, 33u}) EXPECT_STREQ(panel->GetRowText(row).c_str(), "-1");
    });
  }
}

TEST(TeamStatsPanel, ClosingQueuesTheCloseOnceHidesAndLetsTheBackEntryGo) {
  for (bool byBack : {false, true}) {
    SCOPED_TRACE(byBack ? "the back key" : "the close control");
    WithFrontEnd([byBack](World& w) {
      Editor e(w, 1);
      ASSERT_TRUE(e.Open());
      Recorder closed;
      // Taken before the panel opens, so it is the depth that closing has to restore.
      const uint32_t depth = w.frontEnd->GetBackStackDepth();
      Q7_TeamStatsPanel* panel = OpenStats(e, 0, &closed);
      ASSERT_TRUE(panel);
      EXPECT_EQ(w.frontEnd->GetBackStackDepth(), depth + 1);
      // Shown again, the panel replaces its entry.
      e.Current()->HidePanel(panel->GetScreenIndex());
      e.ui.Frames(12);
      e.Current()->ShowPanel(panel->GetScreenIndex());
      e.ui.Frames(12);
      EXPECT_EQ(w.frontEnd->GetBackStackDepth(), depth + 1);
      if (byBack)
        e.Back(12);
      else
        ASSERT_TRUE(e.ClickInPanels(Q7_TeamStatsPanel::kCloseName));
      e.ui.Frames(12);
      EXPECT_EQ(closed.calls, std::vector<std::string>{"sender TSStats"});
      EXPECT_EQ(w.frontEnd->GetBackStackDepth(), depth);
      // -1 means no handler is registered, so a later back press can't reach the hidden panel.
      EXPECT_EQ(panel->GetBackHandlerId(), -1);
      EXPECT_TRUE(panel->HasPanelFlag(BasePanel::kHidden));
    });
  }
}

TEST(TeamStatsPanel, ShownItSpansItsRectangle) {
  WithFrontEnd([](World& w) {
    Editor e(w, 1);
    ASSERT_TRUE(e.Open());
    ASSERT_TRUE(OpenStats(e, 0));
    // Both half extents are 0.65 of the screen's: 0.65 * 239 = 155.35 and 0.65 * 159 = 103.35.
    EXPECT_NEAR(At("TSTeamStatsPanelLeft"), -155.35f, 0.01f);
    EXPECT_NEAR(At("TSTeamStatsPanelRight"), 155.35f, 0.01f);
    EXPECT_NEAR(At("TSTeamStatsPanelTop"), 103.35f, 0.01f);
    EXPECT_NEAR(At("TSTeamStatsPanelBottom"), -103.35f, 0.01f);
  });
}

}  // namespace

namespace {

// A save may hold an empty entry in its team list: it is no team anywhere, never a cell.
TEST(TeamEditorNullEntry, AnEmptyEntryOfTheSavedListIsNoTeamAnywhere) {
  WithFrontEnd([](World& w) {
    Editor e(w, 1);
    XContainer* none = nullptr;
    // The call takes the address of the pointers to insert, here a single null at index 0. All the
    // real teams move up by one, and the raw count becomes six with only five teams behind it.
    ZelInsertMFCtr(e.save.Get(), DataFieldOffset(e.save.Get(), &e.save->m_Team), &none, 0, 1);
    ASSERT_EQ(e.Teams(), 6u);
    // The current index is put on the empty entry, so opening the editor has to move it to a real
    // team.
    e.save->SetCurrentTeamIndex(0);
    Q7_TeamSettingsScreen* s = e.Open();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->GetCurrentTeamIndex(), 1u) << "the first real team of the player's own";
    EXPECT_FALSE(s->GetDeleteButton()->HasFlag(BaseWindow::kFlagDisabled, true)) << "five teams, not four";
    PanelStruct_TeamSelection record;
    record.name = "Pick";
    EXPECT_EQ(Listed(AddShown<Q7_TeamSelectionPanel>(e, record)),
              (std::vector<std::string>{"Own0", "Builtin0", "Builtin1", "Builtin2", "Builtin3"}));
    EXPECT_FALSE(OpenDelete(e, 0)) << "no panel for the empty entry";
    PanelStruct_TeamStats stats;
    stats.name = "Stats";
    Q7_TeamStatsPanel* panel = AddShown<Q7_TeamStatsPanel>(e, stats);
    ASSERT_TRUE(panel);
    // The empty entry is treated like an index past the end: the panel still opens, with every
    // value checked here at -1.
    EXPECT_STREQ(panel->GetRowText(2).c_str(), "-1");
  });
}

}  // namespace
