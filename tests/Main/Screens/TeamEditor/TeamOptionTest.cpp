// The team option panel of the match set-up, opened over a harness screen (the team editor's) as
// its two callers open it (a 480 x 320 display: TOP 159, BOTTOM -159, LEFT -239, RIGHT 239): the
// three layouts, the slots a team gives, the navigation, every press with what it writes into
// the team, the statistics, Replace and Remove, and stored values out of their ranges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TeamEditorFixture.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Framework/ExternalPads.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Screens/TeamEditor/Q7_TeamOptionPanel.h"
#include "VunksVUD/Screens/TeamEditor/Q7_TeamSelectionPanel.h"
#include "VunksVUD/Screens/TeamEditor/Q7_TeamStatsPanel.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_IconTextButton.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"
#include "VunksiPhoneZIZ/Classes/ExternalControllerInterface.h"

namespace {

using FrontEndHarness::UiWorld;
using FrontEndHarness::WindowInfo;
using FrontEndTest::Recorder;
using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;
using TeamEditorTest::Editor;
using TeamEditorTest::MakeTeam;
using Record = PanelStruct_TeamOption;

using TeamEditorTest::At;

// The callback is given the address of r, so the recorder has to outlive any call through it. A
// call is recorded as "sender" and the panel's name.
ZelPtr<FrontEndCallback> Recording(Recorder& r) {
  return GenericCallback::ParamId<Recorder>::Make(&Recorder::Sender, &r);
}

// The panel as the callers fill it, for the team at saved index team, shown and slid in.
struct Opened {
  // Null when the panel could not be made, so a test asserts it before using the lookups. It is
  // not cleared when the panel closes; after that, ask Editor::Panel instead.
  Q7_TeamOptionPanel* panel = nullptr;
  WindowInfo Find(const char* name) const { return UiWorld::Find(panel, name); }
  BaseWindow* Window(const char* name) const { return Find(name).window; }
  Q7_IconTextButton* Button(const char* name) const { return Q7_IconTextButton::Cast(Window(name)); }
  // Window names count from 1 and the team's arrays from 0: Vunk(2) shows m_VunkClasses[1].
  Q7_VunkControl* Vunk(uint32_t n) const { return Q7_VunkControl::Cast(Window(("Vunk" + std::to_string(n)).c_str())); }
  // Three frames are enough for a value to change in place. Presses that open or close a panel
  // pass 15, so that it has finished sliding.
  void Press(Editor& e, const char* name, int frames = 3) const {
    e.ui.Click(Find(name));
    e.ui.Frames(frames);
  }
};

// A test passes its own record to supply callbacks or match slots. The name, modal flag, mode and
// team are overwritten in it, so those need not be filled in.
Opened Open(Editor& e, int32_t mode, TeamData* team, Record* with = nullptr) {
  Record own;
  Record& record = with ? *with : own;
  record.name = "TeamOption";
  record.modal = 1;
  record.mode = mode;
  record.team = ZelPtr<TeamData>(team);
  // Only an empty list gets the default of team 0; a list such as {4, 0, 1} is kept as given.
  if (record.teamSlots.empty()) record.teamSlots = {0};
  const int32_t index = e.Current()->AddPanelToScreen<Q7_TeamOptionPanel>(record);
  Opened o;
  if (index == kScreenIndex_None) return o;
  e.Current()->ShowPanel(index);
  e.ui.Frames(15);
  o.panel = dynamic_cast<Q7_TeamOptionPanel*>(e.Current()->GetPanel(index));
  return o;
}

// Reads the setting straight from the dictionary, under "eInputMethod0" for pad 0. Without a store
// it returns a value that cannot be mistaken for method 0.
uint32_t StoredMethod(uint32_t pad) {
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  const std::string key = "eInputMethod" + std::to_string(pad);
  return store ? store->GetUInt(SaveDictionaryStore::kSettingsDictionary, key.c_str()) : 0xFFFFFFFFu;
}

// ---- Layouts ------------------------------------------------------------------------------------

TEST(TeamOptionPanel, TheThreeLayouts) {
  // Each mode gets a new world, as opening the panel can change the team.
  for (int32_t mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    WithFrontEnd([mode](World& w) {
      Editor e(w, 2);
      TeamData* team = e.Team(0);
      // Two Vunks and control 3 differ from what modes 1 and 2 play with, so a write into the
      // team, or its absence, can be seen below.
      team->SetNumVunks(2);
      team->SetControl(3);
      ASSERT_TRUE(e.Open());
      const Opened o = Open(e, mode, team);
      ASSERT_TRUE(o.panel);
      // The edges are fractions of the display's: 0.9 x 159 = 143.1 and 0.6 x -159 = -95.4. The
      // half width is 0.7 x 239 = 167.3, or 0.4 x 239 = 95.6 in mode 2.
      EXPECT_NEAR(At("TO_PanelOptionTop"), 143.1f, 0.01f);
      EXPECT_NEAR(At("TO_PanelOptionBottom"), -95.4f, 0.01f);
      const float half = mode == 2 ? 95.6f : 167.3f;
      EXPECT_NEAR(At("TO_PanelOptionLeft"), -half, 0.01f);
      EXPECT_NEAR(At("TO_PanelOptionRight"), half, 0.01f);
      auto* context = Q7_StaticText::Cast(o.Window("ContextButton"));
      ASSERT_TRUE(context);
      EXPECT_NE(std::string(context->GetText().c_str()).find(mode == 0 ? "Remove" : "Replace"), std::string::npos)
          << context->GetText().c_str();
      // The four option buttons exist in mode 0 only. In the other modes they are not built at
      // all, rather than hidden.
      EXPECT_EQ(o.Window("AlliedButton") != nullptr, mode == 0);
      EXPECT_EQ(o.Window("NumVunks") != nullptr, mode == 0);
      EXPECT_EQ(o.Window("CPUButton") != nullptr, mode == 0);
      EXPECT_EQ(o.Window("ControlButton") != nullptr, mode == 0);
      EXPECT_FALSE(o.Window("CloseButton")) << "neither caller asks for it";
      if (mode == 2) {
        EXPECT_TRUE(o.Vunk(1));
        EXPECT_FALSE(o.Vunk(2));
        // With a single slot the background's name has no number, unlike "backVunk1" in the other
        // modes.
        EXPECT_TRUE(o.Window("backVunk"));
        const WindowInfo vunk = o.Find("Vunk1");
        EXPECT_NEAR((vunk.left + vunk.right) / 2, At("TO_PanelOptionCenterX"), 0.05f);
        EXPECT_NEAR(At("TO_PanelOptionCenterX"), 0.0f, 0.01f);
        // Mode 2 keeps one Vunk and control 0 in the panel itself, while the team still holds 2
        // and 3.
        EXPECT_EQ(o.panel->GetNumVunks(), 1u);
        EXPECT_EQ(o.panel->GetControl(), 0u);
        EXPECT_EQ(team->GetNumVunks(), 2u) << "the team is not changed";
        EXPECT_EQ(team->GetControl(), 3u);
        EXPECT_TRUE(Q7_IconTextButton::Cast(o.Window("InfoButton")));
        // Leaves the lambda for mode 2 alone, since the checks below expect four slots and a text
        // info button.
        return;
      }
      EXPECT_TRUE(Q7_StaticText::Cast(o.Window("InfoButton")));
      for (uint32_t n = 1; n <= 4; ++n) EXPECT_TRUE(o.Vunk(n)) << n;
      // The row of four is centred, from -135.50 to 135.50, and the first background is 61.79
      // wide.
      const WindowInfo first = o.Find("backVunk1"), fourth = o.Find("backVunk4");
      EXPECT_NEAR(first.left, -135.50f, 0.05f);
      EXPECT_NEAR(first.right, -73.71f, 0.05f);
      EXPECT_NEAR(fourth.right, 135.50f, 0.05f);
      // Unlike mode 2, mode 1 writes into the team itself: 2 Vunks become 4 and control 3 becomes
      // 0.
      if (mode == 1) {
        EXPECT_EQ(team->GetNumVunks(), 4u) << "a campaign plays four human Vunks";
        EXPECT_EQ(team->GetControl(), 0u);
      }
    });
  }
}

// The write happens on opening, without a press, and closing does not undo it: 1 Vunk stays 4 and
// control 5 stays 0.
TEST(TeamOptionPanel, OpeningACampaignTeamChangesItEvenIfClosedAtOnce) {
  WithFrontEnd([](World& w) {
    Editor e(w, 1);
    TeamData* team = e.Team(0);
    team->SetNumVunks(1);
    team->SetControl(5);
    ASSERT_TRUE(e.Open());
    const Opened o = Open(e, 1, team);
    ASSERT_TRUE(o.panel);
    o.panel->Close();
    e.ui.Frames(15);
    EXPECT_FALSE(e.Panel("TeamOption"));
    EXPECT_EQ(team->GetNumVunks(), 4u);
    EXPECT_EQ(team->GetControl(), 0u);
  });
}

TEST(TeamOptionPanel, TheTeamChoosesTheSlotsAndTheControlButton) {
  WithFrontEnd([](World& w) {
    Editor e(w, 2);
    TeamData* team = e.Team(0);
    team->SetNumVunks(2);
    team->SetControl(3);
    ASSERT_TRUE(e.Open());
    const Opened o = Open(e, 0, team);
    ASSERT_TRUE(o.panel);
    // All four slots are built because the team has four names; the count of 2 only decides which
    // are shown. Slots 3 and 4 lose their Vunk and name, and their backgrounds are disabled so
    // they cannot be pressed.
    for (uint32_t n = 1; n <= 4; ++n) {
      SCOPED_TRACE(n);
      const bool shown = n <= 2;
      EXPECT_EQ(o.Vunk(n)->IsShownFlag(), shown);
      EXPECT_EQ(o.Find(("Name" + std::to_string(n)).c_str()).visible, shown);
      EXPECT_EQ(o.Find(("backVunk" + std::to_string(n)).c_str()).disabled, !shown);
    }
    Q7_IconTextButton* cpu = o.Button("CPUButton");
    Q7_IconTextButton* control = o.Button("ControlButton");
    ASSERT_TRUE(cpu && control);
    // For a computer player the icon is 240 plus the level: 243 for level 3 here, and 241, 244 and
    // 245 for levels 1, 4 and 5 in the table further down.
    EXPECT_EQ(cpu->GetIconGraphicId(), 243);
    EXPECT_FLOAT_EQ(cpu->GetIconSize(), 1.0f);
    EXPECT_EQ(control->GetIconGraphicId(), 279);
    // The input method matters only to a human player, so the button is disabled at any other
    // level.
    EXPECT_TRUE(o.Find("ControlButton").disabled);
    EXPECT_EQ(o.Button("AlliedButton")->GetIconGraphicId(), 34);
    EXPECT_EQ(o.Button("NumVunks")->GetText().c_str(), std::string("2"));
  });
}

TEST(TeamOptionPanel, ATeamOfThreeNamesBuildsThreeSlotsAndTheNavigationSkipsTheFourth) {
  WithFrontEnd([](World& w) {
    Editor e(w, 1);
    TeamData* team = e.Team(0);
    // Only the names are cut to three; the Vunk count is still 4. The names decide how many slots
    // are built, so the fourth is missing and not just hidden.
    team->m_VunkNames.Edit(3);
    ASSERT_TRUE(e.Open());
    const Opened o = Open(e, 0, team);
    ASSERT_TRUE(o.panel);
    EXPECT_TRUE(o.Vunk(3));
    EXPECT_FALSE(o.Vunk(4));
    EXPECT_FALSE(o.Window("backVunk4"));
    EXPECT_EQ(o.panel->GetNavigation().GetSelected().c_str(), std::string("AcceptButton"));
    // From the third Vunk right: the fourth is missing, so the info button.
    e.Key(0, 3);  // up from the accept button: the allied button
    EXPECT_EQ(o.panel->GetNavigation().GetSelected().c_str(), std::string("AlliedButton"));
    // Two presses to the right lead from the allied button to the CPU button; the stop between
    // them is not checked.
    e.Key(2, 3);
    e.Key(2, 3);
    EXPECT_EQ(o.panel->GetNavigation().GetSelected().c_str(), std::string("CPUButton"));
    e.Key(0, 3);
    EXPECT_EQ(o.panel->GetNavigation().GetSelected().c_str(), std::string("backVunk3"));
    e.Key(2, 3);
    EXPECT_EQ(o.panel->GetNavigation().GetSelected().c_str(), std::string("InfoButton"));
  });
}

TEST(TeamOptionPanel, ThePadsBackActivatesTheAcceptButtonAndClosesOnce) {
  WithFrontEnd([](World& w) {
    Editor e(w, 1);
    ASSERT_TRUE(e.Open());
    Recorder hidden;
    Record record;
    // Called when the panel has hidden, which shows that a single back closes it a single time.
    record.hiddenCallback = Recording(hidden);
    const Opened o = Open(e, 0, e.Team(0), &record);
    ASSERT_TRUE(o.panel);
    EXPECT_EQ(o.panel->GetNavigation().GetSelected().c_str(), std::string("AcceptButton"));
    const structControlNavigation* accept =
        o.panel->GetNavigation().GetEntry(o.panel->GetNavigation().FindEntry("AcceptButton"));
    ASSERT_TRUE(accept);
    EXPECT_EQ(accept->shortcutButton, 2);
    EXPECT_GE(o.panel->GetBackHandlerId(), 0);
    // Taken with the panel open, so it includes the panel's own entry, and closing must bring it
    // down by exactly one.
    const uint32_t depth = w.frontEnd->GetBackStackDepth();
    // Discards the sounds of opening, so the count below covers the back alone.
    e.Sounds();
    e.Back(15);
    EXPECT_FALSE(e.Panel("TeamOption"));
    EXPECT_EQ(hidden.calls, std::vector<std::string>{"sender TeamOption"});
    EXPECT_EQ(w.frontEnd->GetBackStackDepth(), depth - 1);
    const std::vector<std::string> sounds = e.Sounds();
    // Exactly one, because the back works through the accept button and must not add a sound of
    // its own.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Misc/fenegative"), 1);
    EXPECT_TRUE(e.EditorScreen()) << "the screen below stays";
  });
}

// ---- Presses ------------------------------------------------------------------------------------

TEST(TeamOptionPanel, TheOptionButtonsStepTheirValuesAndWriteTheTeam) {
  struct Case {
    const char* what;
    const char* button;
    // The team's values before the panel opens. Only the one behind the pressed button is stepped.
    uint32_t allied, numVunks, control;
    int32_t icon;  // the pressed button's icon afterwards
    // What the team must hold after one press, in the field that belongs to the button.
    uint32_t written;
  };
  // Allied groups fit value % 4 + 1, so 4 gives 1 and 7 gives 4. Levels fit (value + 1) % 6, so 5
  // gives 0 and 9 gives 4. The Vunk count differs: anything above 4 goes to 1, so 5 gives 1 where
  // a remainder would give 2. The allied icons do not follow the group's order, since 3 has 37 and
  // 4 has 36, and the count's icon stays 148 because its text carries the number.
  const Case cases[] = {
      {"allied 4 to 1", "AlliedButton", 4, 4, 0, 34, 1},
      {"allied 2 to 3", "AlliedButton", 2, 4, 0, 37, 3},
      {"allied out of range 0", "AlliedButton", 0, 4, 0, 34, 1},
      {"allied out of range 7", "AlliedButton", 7, 4, 0, 36, 4},
      {"Vunks 2 to 3", "NumVunks", 1, 2, 0, 148, 3},
      {"Vunks 4 to 1", "NumVunks", 1, 4, 0, 148, 1},
      {"Vunks out of range 0", "NumVunks", 1, 0, 0, 148, 1},
      {"Vunks out of range 5", "NumVunks", 1, 5, 0, 148, 1},
      {"level 5 to 0", "CPUButton", 1, 4, 5, 38, 0},
      {"level 0 to 1", "CPUButton", 1, 4, 0, 241, 1},
      {"level 4 to 5", "CPUButton", 1, 4, 4, 245, 5},
      {"level out of range 9", "CPUButton", 1, 4, 9, 244, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WithFrontEnd([&c](World& w) {
      Editor e(w, 1);
      TeamData* team = e.Team(0);
      team->SetAlliedGroup(c.allied);
      team->SetNumVunks(c.numVunks);
      team->SetControl(c.control);
      ASSERT_TRUE(e.Open());
      const Opened o = Open(e, 0, team);
      ASSERT_TRUE(o.panel);
      const std::string button = c.button;
      // Before the press a value outside 1 to 4 has no icon of its own. The press then has to
      // bring both the value and the icon back into range.
      if (button == "AlliedButton" && (c.allied < 1 || c.allied > 4)) {
        EXPECT_EQ(o.Button(c.button)->GetIconGraphicId(), 14) << "the blank graphic";
      }
      // Level 0 is valid and the value is unsigned, so only the upper end needs a test.
      if (button == "CPUButton" && c.control > 5) {
        EXPECT_EQ(o.Button(c.button)->GetIconGraphicId(), 14);
      }
      if (button == "NumVunks" && (c.numVunks < 1 || c.numVunks > 4)) {
        EXPECT_EQ(o.Button(c.button)->GetIconGraphicId(), 14);
      }
      o.Press(e, c.button);
      EXPECT_EQ(o.Button(c.button)->GetIconGraphicId(), c.icon);
      if (button == "AlliedButton") {
        EXPECT_EQ(team->GetAlliedGroup(), c.written);
      }
      if (button == "NumVunks") {
        EXPECT_EQ(team->GetNumVunks(), c.written);
        EXPECT_EQ(o.Button(c.button)->GetText().c_str(), std::to_string(c.written));
        // The slots follow the new count at once: going from 2 to 3 shows the third, and going
        // from 4 to 1 leaves only the first.
        for (uint32_t n = 1; n <= 4; ++n) {
          SCOPED_TRACE(n);
          const bool shown = n <= c.written;
          EXPECT_EQ(o.Vunk(n)->IsShownFlag(), shown);
          EXPECT_EQ(o.Find(("Name" + std::to_string(n)).c_str()).visible, shown);
          EXPECT_EQ(o.Find(("backVunk" + std::to_string(n)).c_str()).disabled, !shown);
        }
      }
      if (button == "CPUButton") {
        EXPECT_EQ(team->GetControl(), c.written);
        // Level 0 is the human player: the CPU icon shrinks to 0.7, and the control button is
        // enabled and shows an input method instead of the icon 279.
        const bool human = c.written == 0;
        EXPECT_FLOAT_EQ(o.Button("CPUButton")->GetIconSize(), human ? 0.7f : 1.0f);
        EXPECT_EQ(o.Find("ControlButton").disabled, !human);
        EXPECT_EQ(o.Button("ControlButton")->GetIconGraphicId(), human ? 356 : 279);
      }
    });
  }
}

TEST(TeamOptionPanel, PressingAVunkCyclesItsClassIntoTheTeam) {
  WithFrontEnd([](World& w) {
    Editor e(w, 1);
    TeamData* team = e.Team(0);
    uint32_t* classes = team->m_VunkClasses.Edit(4);
    classes[0] = 3;  // kHeavy
    classes[1] = 6;  // a class the game does not know
    ASSERT_TRUE(e.Open());
    const Opened o = Open(e, 0, team);
    ASSERT_TRUE(o.panel);
    // The fallback is for display only. The team keeps its 6 until that Vunk is pressed, as the
    // check after the first press shows.
    EXPECT_EQ(o.Vunk(2)->GetVunkClass(), 0u) << "an unknown class shows as kSoldier";
    o.Press(e, "backVunk1");
    // Class 3 is the last, so the cycle wraps to 0.
    EXPECT_EQ(team->m_VunkClasses[0], 0u);
    EXPECT_EQ(o.Vunk(1)->GetVunkClass(), 0u);
    EXPECT_EQ(team->m_VunkClasses[1], 6u) << "the others unchanged";
    EXPECT_EQ(team->m_VunkClasses[2], 2u);
    EXPECT_EQ(team->m_VunkClasses[3], 3u);
    o.Press(e, "backVunk2");
    // The step starts from the class shown and not from the stored one: 6 shows as 0 and becomes
    // 1, where (6 + 1) % 4 would give 3.
    EXPECT_EQ(team->m_VunkClasses[1], 1u) << "into range";
  });
}

struct ScriptedControllers : ExternalControllerInterface {
  bool IsSupported() override { return true; }
  bool Poll() override { return true; }
  bool ReadSlot(uint32_t slot, ExternalControllerReading& reading) override {
    // Only slot 0 can hold a controller, and only while connected is set; every button it reports
    // is then present.
    if (slot != 0 || !connected) return false;
    for (auto& b : reading.buttons) b.present = 1;
    return true;
  }
  int32_t GetBuiltInControllerIndex() override { return 7; }
  bool connected = false;
};

TEST(TeamOptionPanel, TheControlButtonStepsToTheNextMethodThatIsThere) {
  for (bool controller : {false, true}) {
    SCOPED_TRACE(controller);
    WithFrontEnd([controller](World& w) {
      ScriptedControllers controllers;
      controllers.connected = controller;
      // Set before the pads start and update, so that what they read comes from the script and the
      // panel opens with the controller already known.
      ExternalControllerInterface::SetInstance(&controllers);
      ExternalPads* pads = ExternalPads::GetInstance();
      ASSERT_TRUE(pads);
      pads->Start();
      pads->Update(1000);
      Editor e(w, 1);
      ASSERT_TRUE(e.Open());
      const Opened o = Open(e, 0, e.Team(0), nullptr);
      ASSERT_TRUE(o.panel);
      EXPECT_EQ(o.Button("ControlButton")->GetIconGraphicId(), 356);
      // With the controller the first press goes from method 0 to 2 and the later ones stay there.
      // Without it all three stay at 0. Method 1 is not reached in either case.
      for (int press = 0; press < 3; ++press) {
        o.Press(e, "ControlButton");
        EXPECT_EQ(CommonGameData::GetInstance()->GetStoredInputMethod(0), controller ? 2u : 0u);
        // The press has to reach the settings dictionary as well as the value the game data
        // reports.
        EXPECT_EQ(StoredMethod(0), controller ? 2u : 0u);
        EXPECT_EQ(o.Button("ControlButton")->GetIconGraphicId(), 356);
      }
      // The instance is global and the scripted object is local to this lambda, so the pointer is
      // cleared before it goes.
      ExternalControllerInterface::SetInstance(nullptr);
    });
  }
}

// ---- Statistics, Replace, Remove ----------------------------------------------------------------

TEST(TeamOptionPanel, TheInfoButtonOpensTheTeamsStatisticsAndItsCloseForgetsThem) {
  for (bool saved : {true, false}) {
    SCOPED_TRACE(saved);
    WithFrontEnd([saved](World& w) {
      Editor e(w, 2);
      // Never added to the save, so it has no index there. This pointer keeps it alive while the
      // panels use it.
      ZelPtr<TeamData> outsider = MakeTeam("Visitor", "Visitor 42", false);
      TeamData* team = saved ? e.Team(1) : outsider.Get();
      ASSERT_TRUE(e.Open());
      const Opened o = Open(e, 0, team);
      ASSERT_TRUE(o.panel);
      o.Press(e, "InfoButton", 15);
      auto* stats = dynamic_cast<Q7_TeamStatsPanel*>(e.Panel("TeamStats"));
      ASSERT_TRUE(stats);
      // The option panel remembers its statistics panel by screen index; the reset to kNoPanel
      // below shows that it noticed the close.
      EXPECT_EQ(o.panel->GetTeamStatsIndex(), static_cast<uint32_t>(stats->GetScreenIndex()));
      // Own1 is at index 1 in the save. A team that is not in the save gets -1, and the value rows
      // then show "-1" too.
      EXPECT_EQ(stats->GetTeamIndex(), saved ? 1 : -1);
      if (!saved) {
        for (uint32_t row : {2u, 4u, 6u, 8u, 10u}) EXPECT_STREQ(stats->GetRowText(row).c_str(), "-1") << row;
      }
      // This back belongs to the topmost panel, so it closes the statistics and leaves the option
      // panel open.
      e.Back(15);
      EXPECT_FALSE(e.Panel("TeamStats"));
      EXPECT_EQ(o.panel->GetTeamStatsIndex(), Q7_TeamOptionPanel::kNoPanel);
      EXPECT_TRUE(e.Panel("TeamOption")) << "the option panel stays";
    });
  }
}

TEST(TeamOptionPanel, ReplaceSwapsTheTeamInAndRedressesTheSlots) {
  for (int32_t mode : {1, 2}) {
    SCOPED_TRACE(mode);
    WithFrontEnd([mode](World& w) {
      Editor e(w, 3);
      // Own2 gets a hat and starts with class 2 instead of 0, so the slot cannot look right unless
      // it was dressed again from the new team.
      e.Team(2)->SetHat(XString("Hat003"));
      uint32_t* classes = e.Team(2)->m_VunkClasses.Edit(4);
      classes[0] = 2;
      ASSERT_TRUE(e.Open());
      Recorder replaced;
      // No team has the index 77, so a 2 afterwards proves that the panel wrote it.
      uint32_t slotOut = 77;
      Record record;
      // The teams in the match: 4 is Builtin1, as the three own teams come first, and 0 is the
      // team being edited.
      record.teamSlots = {4, 0, 1};
      record.slotOut = &slotOut;
      record.onReplaced = Recording(replaced);
      const Opened o = Open(e, mode, e.Team(0), &record);
      ASSERT_TRUE(o.panel);
      o.Press(e, "ContextButton", 15);
      auto* list = dynamic_cast<Q7_TeamSelectionPanel*>(e.Panel("TeamsPanelOption"));
      ASSERT_TRUE(list);
      EXPECT_EQ(o.panel->GetTeamSelectionIndex(), static_cast<uint32_t>(list->GetScreenIndex()));
      EXPECT_EQ(list->GetOptionBits(), 3u) << "teams in the match and the others";
      // The list takes the match's teams as its exclusions, in their order, and leaves the unused
      // fourth entry at -1.
      for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(list->GetExcluded(i), static_cast<int32_t>(record.teamSlots[i]));
      EXPECT_EQ(list->GetExcluded(3), -1);
      e.ui.Click(UiWorld::Find(list, "Own2"));
      e.ui.Frames(15);
      EXPECT_EQ(o.panel->GetTeam(), e.Team(2));
      EXPECT_EQ(slotOut, 2u);
      // The replaced team's 0 is taken out and the new index goes to the end: {4, 0, 1} becomes
      // {4, 1, 2}.
      EXPECT_EQ(o.panel->GetTeamSlots(), (std::vector<uint32_t>{4, 1, 2}));
      EXPECT_EQ(Q7_StaticText::Cast(o.Window("TeamName"))->GetText().c_str(), std::string("Own2"));
      EXPECT_EQ(Q7_StaticText::Cast(o.Window("Name1"))->GetText().c_str(), std::string("Own2v0"));
      EXPECT_EQ(o.Vunk(1)->GetVunkClass(), 2u);
      EXPECT_EQ(o.Vunk(1)->GetAccessory(0).c_str(), std::string("Hat003"));
      EXPECT_EQ(replaced.calls, std::vector<std::string>{"sender TeamOption"});
      EXPECT_TRUE(e.Panel("TeamOption")) << "Replace keeps the panel open";
      // The press must now write to the new team, so Own2 goes from 2 to 3 while Own0 keeps its 0.
      o.Press(e, mode == 2 ? "backVunk" : "backVunk1");
      EXPECT_EQ(e.Team(2)->m_VunkClasses[0], 3u) << "cycles from the new team's class";
      EXPECT_EQ(e.Team(0)->m_VunkClasses[0], 0u) << "the old team is left alone";
    });
  }
}

TEST(TeamOptionPanel, AReplaceWithASlotMissingStopsThereAndOneNamingNoTeamChangesNothing) {
  WithFrontEnd([](World& w) {
    Editor e(w, 3);
    e.Team(0)->m_VunkNames.Edit(3);  // three slots built
    ASSERT_TRUE(e.Open());
    Recorder replaced;
    Record record;
    record.onReplaced = Recording(replaced);
    const Opened o = Open(e, 1, e.Team(0), &record);
    ASSERT_TRUE(o.panel);
    o.Press(e, "ContextButton", 15);
    auto* list = dynamic_cast<Q7_TeamSelectionPanel*>(e.Panel("TeamsPanelOption"));
    ASSERT_TRUE(list);
    e.ui.Click(UiWorld::Find(list, "Own1"));
    e.ui.Frames(15);
    EXPECT_EQ(o.panel->GetTeam(), e.Team(1));
    EXPECT_EQ(Q7_StaticText::Cast(o.Window("Name3"))->GetText().c_str(), std::string("Own1v2"));
    // Own1 has four names but the panel was built with three slots. The team and the first three
    // slots are changed before the missing fourth ends the work, so the callback that comes last
    // is not called.
    EXPECT_TRUE(replaced.calls.empty()) << "the fourth slot is missing";
    EXPECT_TRUE(e.Panel("TeamOption"));

    // Calls the handler directly instead of clicking, to open the team list a second time.
    o.panel->OnContextPressed();
    e.ui.Frames(15);
    // The picked team is gone from the save before its index arrives.
    list = dynamic_cast<Q7_TeamSelectionPanel*>(e.Panel("TeamsPanelOption"));
    ASSERT_TRUE(list);
    // A null choice names no team, so the panel has to keep the team and the slots it had.
    list->OnTeamChosen(nullptr);
    e.ui.Frames(5);
    EXPECT_EQ(o.panel->GetTeam(), e.Team(1)) << "unchanged";
    // The default {0} became {1} in the first replacement, and the second leaves it so.
    EXPECT_EQ(o.panel->GetTeamSlots(), (std::vector<uint32_t>{1}));
  });
}

TEST(TeamOptionPanel, RemoveQueuesOnceHidesAndLeavesNoBackEntryBehind) {
  WithFrontEnd([](World& w) {
    Editor e(w, 2);
    ASSERT_TRUE(e.Open());
    Recorder removed;
    Record record;
    record.onRemoved = Recording(removed);
    // Taken before the panel opens, so the same value must come back once it has been removed.
    const uint32_t depth = w.frontEnd->GetBackStackDepth();
    const Opened o = Open(e, 0, e.Team(0), &record);
    ASSERT_TRUE(o.panel);
    EXPECT_EQ(w.frontEnd->GetBackStackDepth(), depth + 1);
    o.Press(e, "ContextButton", 15);
    // The fifteen frames after the press cover both the queued callback and the slide out. A
    // second entry here would mean it was queued twice.
    EXPECT_EQ(removed.calls, std::vector<std::string>{"sender TeamOption"});
    EXPECT_FALSE(e.Panel("TeamOption")) << "hidden and released";
    EXPECT_EQ(w.frontEnd->GetBackStackDepth(), depth) << "its back-stack entry went with it";
    // The next back reaches the screen, not the released panel.
    e.Back(5);
    // Still one call: the back did not reach the Remove handler again.
    EXPECT_EQ(removed.calls.size(), 1u);
  });
}

}  // namespace
