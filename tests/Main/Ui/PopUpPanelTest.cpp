// The generic pop-up on a screen, frames of 20 ms on an injected clock, keys and clicks scripted
// through the screen's navigation and pointer pass: its record, what it refuses, the edges of
// its layout on a 400 x 200 panel (H 200, W 400, k 0.5; the panel's sides at y 100 and -100,
// x -200 and 200), its buttons' navigation and the back key.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "LegacyResources.h"
#include "Support/FrontEndHarness.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/PanelStruct_PopUp.h"
#include "VunksVUD/Ui/Q7_PopUpPanel.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksiPhoneZIZ/Classes/OSXKeyboard.h"

namespace {

using Edges = ScreenEdgeManager;
using FrontEndHarness::ScriptedPad;
using FrontEndHarness::UiWorld;
using FrontEndTest::Recorder;
using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;
using Numbered = GenericCallback::OneParam<Recorder, int32_t>;
using Sender = GenericCallback::ParamId<Recorder>;

// Codes that Key() passes to ScriptedPad::RaiseKey. They have to match what the screen's
// navigation reads, or the key tests would move no focus and press nothing.
constexpr uint32_t kKeyRight = 2, kKeyLeft = 3, kKeySelect = 4;

// A screen with the sides of a 400 x 200 panel as fixed edges ("PopT", "PopB", "PopL",
// "PopR", and "WideL" for a panel of no width) and the slide edge "PopSlide".
struct PopUpScreen {
  // Prepares everything a panel needs before it can be added: legacy resources, an empty key state
  // and the named edges, then the screen itself. The edges come first because a record refers to
  // them by name only.
  explicit PopUpScreen(UiWorld& u) : ui(u) {
    // A fatal assertion returns from its function, which a constructor does not allow, so a failed
    // load is reported here and the test carries on.
    EXPECT_TRUE(resources.loaded);
    OSXKeyboard::ClearFrontEndKeys();
    const struct {
      const char* name;
      uint32_t axis;
      float value;
    } sides[] = {{"PopT", kEdgeAxis_Vertical, 100},    {"PopB", kEdgeAxis_Vertical, -100},
                 {"PopL", kEdgeAxis_Horizontal, -200}, {"PopR", kEdgeAxis_Horizontal, 200},
                 {"PopSlide", kEdgeAxis_Horizontal, 0}};
    for (const auto& side : sides) {
      // Each edge is allocated on its own, so its address stays the same while the vector grows.
      // The fixture owns the edges, and they have to live as long as panels are laid out on them.
      handles.push_back(std::make_unique<EdgeFixed>());
      handles.back()->Create(side.name, side.axis, false, side.value, 1.0f);
    }
    screen = ui.OpenScreen(BaseScreen::StaticClass());
  }
  // The screen is cleaned up in the body, before any member is destroyed, so the panels go while
  // the edges they stand on and the recorder their callbacks point to still exist.
  ~PopUpScreen() {
    OSXKeyboard::ClearFrontEndKeys();
    if (screen) screen->CleanUp();
  }
  // A pop-up record on the panel's sides, its slide edge set.
  static PanelStruct_PopUp Record(const char* name = "Pop") {
    // Gives a complete record that the set-up accepts. With no title, message, icon or callback
    // filled in, each test adds just the parts it is about. The sides used here make H = 100 -
    // (-100) = 200 and W = 200 - (-200) = 400.
    PanelStruct_PopUp record;
    record.name = name;
    record.topEdge = "PopT";
    record.bottomEdge = "PopB";
    record.leftEdge = "PopL";
    record.rightEdge = "PopR";
    record.slideEdge = "PopSlide";
    record.transitionMs = 100;
    return record;
  }
  Q7_PopUpPanel* Add(PanelStruct_PopUp& record) {
    // AddPanelToScreen returns an index, and the panel is then fetched back through it. The result
    // is null when there is no panel or it is of another type, so tests check it before use.
    return dynamic_cast<Q7_PopUpPanel*>(screen->GetPanel(screen->AddPanelToScreen<Q7_PopUpPanel>(record)));
  }
  // Shows the panel and waits for its transition to end. Eight frames of 20 ms are 160 ms, more
  // than the 100 ms set in Record(), so the shown flag must be set by then. A longer transitionMs
  // would need more frames here.
  void Show(Q7_PopUpPanel* panel) {
    ASSERT_EQ(screen->ShowPanel(panel->GetScreenIndex()), ZEL_OK);
    ui.Frames(8);
    ASSERT_TRUE(panel->HasPanelFlag(BasePanel::kShown));
  }
  // Sets the callback of button j: it records its number.
  void Answer(PanelStruct_PopUp& record, uint32_t j) {
    // The callback holds a plain pointer to the fixture's recorder, so the fixture must outlive
    // the panel that can call it. Pressing button 2, for example, adds "one 2" to recorder.calls.
    record.ButtonCallback[j] = Numbered::Make(&Recorder::One, &recorder, static_cast<int32_t>(j));
  }
  // Clicks the middle of the named window, looked up in the panels' parent window. For a button
  // from 6 to 218 and from -98 to -68 the pointer goes to (112, -83). A button that reaches past
  // the panel can still be hit there.
  void Click(const char* name) {
    const FrontEndHarness::WindowInfo at = UiWorld::Find(screen->GetPanelParentWindow(), name);
    ASSERT_NE(at.window, nullptr) << name;
    ui.Pad().PointAt((at.left + at.right) / 2, (at.top + at.bottom) / 2);
    // Pointing, pressing and releasing each get a frame of their own, so the pointer pass sees the
    // move before the press and the press before the release. The two frames at the end let the
    // callback run.
    ui.Frame();
    ui.Pad().Press();
    ui.Frame();
    ui.Pad().Release();
    ui.Frames(2);
  }
  // Raises one key and runs two frames, so that the navigation has taken it before the caller
  // checks the focus or the recorded calls.
  void Key(uint32_t key) {
    ScriptedPad::RaiseKey(key);
    ui.Frames(2);
  }
  // Asks the front end for a back step rather than calling the panel, so the test also covers
  // whether the pop-up holds the back key at that moment.
  void Back() {
    ui.World().frontEnd->RequestBack();
    ui.Frames(2);
  }
  bool Focused(const char* name) { return UiWorld::Find(screen->GetPanelParentWindow(), name).focused; }

  // Members are destroyed in reverse order, and that order matters: the recorder and the screen
  // pointer go first, then the edges, and the loaded resources last.
  FrontEndTest::LegacyResources resources{"PopUpPanelTest"};
  UiWorld& ui;
  std::vector<std::unique_ptr<EdgeFixed>> handles;
  ZelPtr<BaseScreen> screen;
  Recorder recorder;
};

// A missing edge fails the test with its name but does not stop it, so the position returned is
// then meaningless and later comparisons may fail as well.
float At(const std::string& name) {
  bool found = false;
  const float position = Edges::FindEdgePosition(name.c_str(), &found);
  EXPECT_TRUE(found) << name;
  return position;
}
// FindEdge gives -1 for an unknown name. Tests use this to show that a part left out of the record
// has made no edges either.
bool Exists(const std::string& name) { return Edges::FindEdge(name.c_str()) != -1; }

// The four edges n + prefix + Top/Bottom/Left/Right.
struct Rect {
  float top, bottom, left, right;
};
// The suffix is joined straight to the prefix, so "PopIcon" checks PopIconTop, PopIconBottom,
// PopIconLeft and PopIconRight. The trace names the prefix when one of them is off.
void ExpectRect(const std::string& prefix, const Rect& want) {
  SCOPED_TRACE(prefix);
  EXPECT_NEAR(At(prefix + "Top"), want.top, 1e-3);
  EXPECT_NEAR(At(prefix + "Bottom"), want.bottom, 1e-3);
  EXPECT_NEAR(At(prefix + "Left"), want.left, 1e-3);
  EXPECT_NEAR(At(prefix + "Right"), want.right, 1e-3);
}

// ---- The record ------------------------------------------------------------------------------------

TEST(PopUpRecord, TheDefaultsAreThoseOfThePopUp) {
  // A record nobody has touched. The layout numbers in the tests below are worked out from these
  // defaults, so changing one here moves the expected edges there.
  const PanelStruct_PopUp r;
  EXPECT_EQ(r.typeCode, kPanel_PopUp);
  EXPECT_EQ(r.Title, nullptr);
  EXPECT_FLOAT_EQ(r.TitleBandHeight, 0.15f);
  EXPECT_FLOAT_EQ(r.TitleIndent, 0);
  EXPECT_STREQ(r.TitleFont, "TinyFont");
  EXPECT_EQ(r.TitleColourSet, 2u);
  EXPECT_FLOAT_EQ(r.IconWidth, 0.5f);
  EXPECT_FLOAT_EQ(r.IconHeight, 0.5f);
  EXPECT_FLOAT_EQ(r.IconOffsetX, 0);
  EXPECT_FLOAT_EQ(r.IconOffsetY, 0);
  EXPECT_EQ(r.IconGraphic, -1);
  EXPECT_EQ(r.LeftButtonIconGraphic, -1);
  EXPECT_EQ(r.RightButtonIconGraphic, -1);
  EXPECT_EQ(r.MessageText, nullptr);
  EXPECT_STREQ(r.MessageFont, "MinuteFont");
  EXPECT_EQ(r.MessageExtra, 0u);
  EXPECT_EQ(r.IconPlacement, 0u);
  for (uint32_t j = 0; j < PanelStruct_PopUp::kButtons; ++j) {
    SCOPED_TRACE(j);
    EXPECT_EQ(r.ButtonText[j], nullptr);
    // An empty callback matters more than an empty text: the button count is taken from the
    // callbacks, so this record asks for no buttons at all.
    EXPECT_FALSE(r.ButtonCallback[j]);
    EXPECT_FLOAT_EQ(r.ButtonOffset[j].x, 0.05f);
    EXPECT_FLOAT_EQ(r.ButtonOffset[j].y, 0);
    EXPECT_FLOAT_EQ(r.ButtonSize[j].width, 0.15f);
    EXPECT_FLOAT_EQ(r.ButtonSize[j].height, 0.15f);
    EXPECT_EQ(r.ButtonBoxStyle[j], 6u);
  }
  EXPECT_STREQ(r.ButtonFont, "MediumFont");
  EXPECT_FLOAT_EQ(r.Margin, 0.01f);
  EXPECT_FLOAT_EQ(r.Gap, 0.05f);
  EXPECT_FLOAT_EQ(r.ButtonSpacing, 0.02f);
  EXPECT_FALSE(r.IconOwnHeight || r.FreeButtonPlacement || r.PerButtonSize || r.ButtonIcons);
  EXPECT_TRUE(r.ExtraFlag);
  EXPECT_EQ(r.slideEdge, nullptr);
  EXPECT_EQ(r.GetButtonCount(), 0u);

  EXPECT_TRUE(r.IsOfType(kPanel_Base));
  EXPECT_TRUE(r.IsOfType(kPanel_PopUp));
  EXPECT_FALSE(r.IsOfType(kPanel_CardDetail));
  // The type check must tell the records apart in both directions: a pop-up record also passes as
  // a base record, but a base record does not pass as a pop-up.
  EXPECT_FALSE(BasePanelStruct().IsOfType(kPanel_PopUp));
}

// Follows the reference count of one shared callback through copy construction, assignment,
// self-assignment, Reset() and destruction. A missed count would free the callback too early, and
// an extra one would keep it alive for good.
TEST(PopUpRecord, CopiesCountTheButtonCallbacksAndAResetGivesThemUp) {
  WithFrontEnd([](World&) {
    Recorder recorder;
    ZelPtr<FrontEndCallback> call = Numbered::Make(&Recorder::One, &recorder, 1);
    const uint32_t alone = call->GetRefCount();
    {
      PanelStruct_PopUp a;
      a.ButtonCallback[1] = call;
      a.Title = "T";
      a.Margin = 0.2f;
      a.ButtonOffset[2] = {0.3f, 0.4f};
      PanelStruct_PopUp b(a);
      PanelStruct_PopUp c;
      c = a;
      c = c;  // itself: nothing given up
      // One reference each for a, b and c on top of those held before. Assigning c to itself must
      // leave this unchanged, neither dropping the callback nor counting it twice.
      EXPECT_EQ(call->GetRefCount(), alone + 3);
      for (const PanelStruct_PopUp* copy : {&b, &c}) {
        EXPECT_EQ(copy->ButtonCallback[1].Get(), call.Get());
        EXPECT_STREQ(copy->Title, "T");
        EXPECT_FLOAT_EQ(copy->Margin, 0.2f);
        EXPECT_FLOAT_EQ(copy->ButtonOffset[2].y, 0.4f);
        // The count is the highest button with a callback plus one, not the number of callbacks:
        // button 1 alone gives 2.
        EXPECT_EQ(copy->GetButtonCount(), 2u);
      }
      b.Reset();
      EXPECT_FALSE(b.ButtonCallback[1]);
      EXPECT_EQ(b.Title, nullptr);
      // Reset() gives up the reference of b at once, without waiting for its destructor, which
      // leaves those of a and c. They end with the block, so the count is back at its start after
      // it.
      EXPECT_EQ(call->GetRefCount(), alone + 2);
    }
    EXPECT_EQ(call->GetRefCount(), alone);
  });
}

// ---- Making the pop-up ------------------------------------------------------------------------------

TEST(PopUpPanel, RecordsItRefusesBuildNothing) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    PopUpScreen s(ui);
    EXPECT_EQ(Q7_PopUpPanel::Create(nullptr), nullptr);
    // A plain panel record, even one that claims the pop-up's type.
    BasePanelStruct plain;
    plain.name = "Plain";
    plain.topEdge = "PopT";
    plain.bottomEdge = "PopB";
    plain.leftEdge = "PopL";
    plain.rightEdge = "PopR";
    plain.slideEdge = "PopSlide";
    EXPECT_EQ(s.screen->AddPanelToScreen<Q7_PopUpPanel>(plain), kScreenIndex_None);
    // Setting the type code does not make the object a pop-up record. The refusal cannot rest on
    // the code alone, because the pop-up's own fields do not exist in this object.
    plain.typeCode = kPanel_PopUp;
    EXPECT_EQ(s.screen->AddPanelToScreen<Q7_PopUpPanel>(plain), kScreenIndex_None);
    // No parent window.
    PanelStruct_PopUp orphan = PopUpScreen::Record();
    EXPECT_EQ(Q7_PopUpPanel::Create(&orphan), nullptr);
    // Refused by the set-up: no slide edge (as the reset leaves it), a name too long for its
    // edges; the half-made panel goes with its copy of the record and its callbacks.
    ZelPtr<FrontEndCallback> call = Numbered::Make(&Recorder::One, &s.recorder, 0);
    const uint32_t alone = call->GetRefCount();
    PanelStruct_PopUp noSlide = PopUpScreen::Record("NoSlide");
    noSlide.slideEdge = nullptr;
    PanelStruct_PopUp longName = PopUpScreen::Record("TwelveLetter");
    PanelStruct_PopUp longest = PopUpScreen::Record("ElevenChars");
    // The count is read after the callback is put into the record, so each round compares only
    // what the failed add leaves behind. A leaked copy of the record would show as one reference
    // too many.
    for (PanelStruct_PopUp* refused : {&noSlide, &longName}) {
      SCOPED_TRACE(refused->name);
      refused->ButtonCallback[0] = call;
      const uint32_t held = call->GetRefCount();
      EXPECT_EQ(s.screen->AddPanelToScreen<Q7_PopUpPanel>(*refused), kScreenIndex_None);
      EXPECT_EQ(call->GetRefCount(), held) << "only the callers' records hold it";
      EXPECT_EQ(s.screen->FindPanelByName(refused->name), nullptr);
    }
    noSlide.Reset();
    longName.Reset();
    EXPECT_EQ(call->GetRefCount(), alone);
    // A refused panel must not use up a place on the screen, so the first index is still free
    // after all the failures above.
    EXPECT_EQ(s.screen->GetFirstFreePanelIndex(), kScreenIndex_FirstPanel);
    // Eleven characters leave room for every suffix.
    longest.ButtonCallback[0] = call;
    // Both button icons, two callbacks and a message are asked for so that the long edge names are
    // really made. "RightButtonIconBottom" has 21 characters, which gives 32 with an eleven-letter
    // name; a twelfth letter would give 33.
    longest.LeftButtonIconGraphic = longest.RightButtonIconGraphic = 14;
    longest.ButtonCallback[1] = call;
    longest.ButtonIcons = 1;
    longest.MessageText = "M";
    ASSERT_NE(s.Add(longest), nullptr);
    EXPECT_TRUE(Exists("ElevenCharsRightButtonIconBottom"));
    EXPECT_TRUE(Exists("ElevenCharsMessage_FMax"));
  });
}

// Calls Create() directly instead of going through a screen. The panel has a parent window but no
// parent screen, so this covers the shortest path through CreateControls().
TEST(PopUpPanel, WithoutAParentScreenOnlyTheBackgroundBoxIsBuilt) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    PopUpScreen s(ui);
    PanelStruct_PopUp record = PopUpScreen::Record("Loose");
    record.boxStyle = 1;
    record.Title = "T";
    record.MessageText = "M";
    s.Answer(record, 0);
    record.parent = s.screen->GetPanelParentWindow();
    ZelPtr<Q7_PopUpPanel> panel = Q7_PopUpPanel::Create(&record);
    ASSERT_TRUE(panel);
    // Create() only keeps a copy of the record, and CreateControls() uses it up. Between the two
    // calls the copy is still pending.
    EXPECT_TRUE(panel->HasPendingRecord());
    panel->CreateControls();
    EXPECT_FALSE(panel->HasPendingRecord());
    EXPECT_NE(panel->GetBackgroundBox(), nullptr);
    EXPECT_EQ(panel->GetTitle(), nullptr);
    EXPECT_EQ(panel->GetMessage(), nullptr);
    EXPECT_EQ(panel->GetButton(0), nullptr);
    EXPECT_FALSE(Exists("LooseTitleHeight"));
    // No screen owns this panel, so the test has to clean it up itself while the edges and the
    // parent window are still there.
    panel->CleanUp();
  });
}

// The caller's record is destroyed before the button is pressed. The click can only work if the
// panel has taken over what it needs, including a reference to the callback.
TEST(PopUpPanel, ThePopUpOutlivesTheCallersRecordWithItsCallbacks) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    PopUpScreen s(ui);
    int32_t index = kScreenIndex_None;
    {
      PanelStruct_PopUp record = PopUpScreen::Record();
      record.ButtonText[0] = "FEText.Ok";
      s.Answer(record, 0);
      index = s.screen->AddPanelToScreen<Q7_PopUpPanel>(record);
      // The add also writes the index into the caller's record, so the index can be read from
      // either place.
      EXPECT_EQ(record.screenIndex, index);
    }
    auto* panel = dynamic_cast<Q7_PopUpPanel*>(s.screen->GetPanel(index));
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->HasPendingRecord()) << "the copy goes once the controls are built";
    EXPECT_EQ(panel->GetParent(), s.screen->GetPanelParentWindow());
    s.Show(panel);
    s.Click("PopButton0");
    EXPECT_EQ(s.recorder.calls, (std::vector<std::string>{"one 0"}));
  });
}

// Edges are found by name across panels, so a second pop-up with a name already in use shares the
// first one's edges and ignores its own sides. Pop-ups that need separate layouts need separate
// names.
TEST(PopUpPanel, ASecondPopUpOfTheSameNameMakesNoneOfItsEdgesAgain) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    PopUpScreen s(ui);
    PanelStruct_PopUp first = PopUpScreen::Record();
    first.Title = "A";
    first.MessageText = "B";
    s.Answer(first, 0);
    ASSERT_NE(s.Add(first), nullptr);
    const uint32_t live = Edges::GetLiveEdgeCount();
    // The second stands on the display's sides, but finds the first one's edges.
    PanelStruct_PopUp second = first;
    second.topEdge = "TOP";
    second.bottomEdge = "BOTTOM";
    second.leftEdge = "LEFT";
    second.rightEdge = "RIGHT";
    Q7_PopUpPanel* again = s.Add(second);
    ASSERT_NE(again, nullptr);
    // The first pop-up made edges for its title, message and button. An equal count shows that the
    // second added none, although its sides are different.
    EXPECT_EQ(Edges::GetLiveEdgeCount(), live);
    EXPECT_NEAR(At("PopTitleHeight"), 68, 1e-3);
    EXPECT_NEAR(At("PopMessageTop"), 58, 1e-3);
    ui.Frames(2);
    const FrontEndHarness::WindowInfo title = UiWorld::Find(again, "PopTitle");
    ASSERT_NE(title.window, nullptr);
    // The second title stands at 98 and 68, worked out from the first panel's top of 100. Measured
    // from the display's top it would lie elsewhere.
    EXPECT_NEAR(title.top, 98, 1e-3);
    EXPECT_NEAR(title.bottom, 68, 1e-3);
  });
}

// ---- The layout -------------------------------------------------------------------------------------

TEST(PopUpLayout, TitleMessageAndTwoButtonsStandOnTheirEdges) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    PopUpScreen s(ui);
    PanelStruct_PopUp record = PopUpScreen::Record();
    record.Title = Q7_PopUpPanel::kContinueTitleKey;
    record.MessageText = Q7_PopUpPanel::kContinueMessageKey;
    record.ButtonText[0] = Q7_PopUpPanel::kNoKey;
    record.ButtonText[1] = Q7_PopUpPanel::kYesKey;
    s.Answer(record, 0);
    s.Answer(record, 1);
    Q7_PopUpPanel* panel = s.Add(record);
    ASSERT_NE(panel, nullptr);
    // The ratio is height over width, 200 / 400. It lets a margin given as a share of the height
    // be applied across the width: 0.01 x 0.5 x 400 = 2, the same 2 units as 0.01 x 200.
    EXPECT_FLOAT_EQ(panel->GetAspect(), 0.5f);
    // The title band: 0.16 H below the top; the title a margin inside the top and the sides.
    EXPECT_NEAR(At("PopTitleHeight"), 68, 1e-3);
    EXPECT_EQ(panel->GetTitleBandEdge(), Edges::FindEdge("PopTitleHeight"));
    EXPECT_EQ(panel->GetButtonBandEdge(), Edges::FindEdge("PopButtonHeight"));
    // The margin is 0.01 x 200 = 2, so the title runs from 98 down to the band edge at 68 and from
    // -198 to 198. The band edge is 100 - (0.15 + 0.01) x 200.
    EXPECT_NEAR(At("PopTitleTop"), 98, 1e-3);
    EXPECT_NEAR(At("PopTitleLeft"), -198, 1e-3);
    EXPECT_NEAR(At("PopTitleRight"), 198, 1e-3);
    // Each button 0.53 W wide; button 0 reaches 0.05 W - 0.01 H past the right side, button 1
    // stands 0.02 W to its left; both from 2 to 32 above the bottom.
    ExpectRect("PopButton0", {-68, -98, 6, 218});
    ExpectRect("PopButton1", {-68, -98, -214, -2});
    EXPECT_NEAR(At("PopButtonHeight"), -68, 1e-3);
    // The message keeps the gap of 0.05 x 200 = 10 from both bands: 68 - 10 = 58 at the top and
    // -68 + 10 = -58 at the bottom.
    ExpectRect("PopMessage", {58, -58, -198, 198});
    // The text sizes come from the message's height, 58 + 58 = 116: a seventh of it, about 16.6,
    // is the largest and a twelfth, about 9.7, the smallest.
    EXPECT_NEAR(At("PopMessage_FMax"), 116.0f / 7, 1e-3);
    EXPECT_NEAR(At("PopMessage_FMin"), 116.0f / 12, 1e-3);
    EXPECT_FALSE(Exists("PopIconLeft"));
    EXPECT_FALSE(Exists("PopButton2Right"));
    ui.Frames(3);
    // The controls on those edges, with their texts and looks.
    const struct {
      Q7_StaticText* control;
      const char* name;
      Rect at;
      const char* text;
      uint32_t colourSet;
    } controls[] = {
        {panel->GetTitle(), "PopTitle", {98, 68, -198, 198}, "Text.Continue", 2},
        {panel->GetMessage(), "PopMessage", {58, -58, -198, 198}, "Text.ConfirmContinue", 19},
        {panel->GetButton(0), "PopButton0", {-68, -98, 6, 218}, "FEText.No", 2},
        {panel->GetButton(1), "PopButton1", {-68, -98, -214, -2}, "FEText.Yes", 2},
    };
    for (const auto& c : controls) {
      SCOPED_TRACE(c.name);
      ASSERT_NE(c.control, nullptr);
      const FrontEndHarness::WindowInfo at = UiWorld::Find(panel, c.name);
      ASSERT_EQ(at.window, c.control);
      EXPECT_NEAR(at.top, c.at.top, 1e-3);
      EXPECT_NEAR(at.bottom, c.at.bottom, 1e-3);
      EXPECT_NEAR(at.left, c.at.left, 1e-3);
      EXPECT_NEAR(at.right, c.at.right, 1e-3);
      // A key without a text shows the key itself.
      EXPECT_STREQ(c.control->GetText().c_str(), c.text);
      EXPECT_EQ(c.control->GetColourSet(), c.colourSet);
      EXPECT_EQ(c.control->GetRenderLayer(), 28 + 32) << "layer 28, raised as the panel's";
    }
    Q7_StaticText* message = panel->GetMessage();
    EXPECT_NEAR(message->GetTextSize(), 116.0f / 7, 1e-3);
    EXPECT_NEAR(message->GetSubTextSize(), 116.0f / 12, 1e-3);
    EXPECT_EQ(message->GetJustification(), 0u);
    EXPECT_FLOAT_EQ(message->GetRotation(), 0);
    EXPECT_FLOAT_EQ(message->GetTextTilt(), 0);
    EXPECT_EQ(panel->GetButton(0)->GetBoxStyle(), 6u);
    EXPECT_TRUE(panel->GetButton(0)->IsClickable());
    EXPECT_FALSE(panel->GetTitle()->IsClickable());
  });
}

TEST(PopUpLayout, TheMessageFollowsTheBandsTheIconAndTheButtonIcons) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    PopUpScreen s(ui);
    // With a title and two buttons, the icon from 2 to 102 (IconOffsetX 0.5, IconWidth 0.25),
    // its top at -2 (IconOffsetY -0.3) and, with its own height 0.2, its bottom at -42.
    enum Extra { kNone, kNoTitleNoButtons, kIcon, kFreeButtons, kButtonIcons, kButtonIconsOneButton };
    // The gap of 10 explains most rows. Below the icon the message starts at -42 - 10 = -52, above
    // it ends at -2 + 10 = 8, and to its left it ends at 2 - 10 = -8. To its right it starts at
    // 132, which is 30 past the icon's side at 102.
    const struct {
      const char* label;
      Extra extra;
      uint32_t placement;
      Rect message;
      uint32_t justification;
    } cases[] = {
        {"no title and no buttons", kNoTitleNoButtons, 0, {98, -98, -198, 198}, 0},
        {"icon, message below", kIcon, 1, {-52, -58, -198, 198}, 0},
        {"icon, message to its left", kIcon, 2, {58, -58, -198, -8}, 4},
        {"icon, message above", kIcon, 3, {58, 8, -198, 198}, 0},
        {"icon, message to its right", kIcon, 0, {58, -58, 132, 198}, 4},
        {"icon, any other placement", kIcon, 7, {58, -58, 132, 198}, 4},
        {"free button placement", kFreeButtons, 0, {58, -98, -198, 198}, 0},
        {"button icons over two buttons", kButtonIcons, 0, {73, -32, -198, 198}, 0},
        {"button icons asked for one button", kButtonIconsOneButton, 0, {58, -58, -198, 198}, 0},
    };
    int n = 0;
    for (const auto& c : cases) {
      SCOPED_TRACE(c.label);
      // Each case needs its own name: edges are found by name, so a repeated one would give the
      // case the layout of an earlier case. The string also has to live as long as the record that
      // is given its characters.
      const std::string name = "Case" + std::to_string(n++);
      PanelStruct_PopUp record = PopUpScreen::Record(name.c_str());
      record.MessageText = "M";
      if (c.extra != kNoTitleNoButtons) {
        record.Title = "T";
        s.Answer(record, 0);
        // Button icons need two buttons to stand over. The last case gives just one callback, to
        // show that the request is then ignored.
        if (c.extra != kButtonIconsOneButton) s.Answer(record, 1);
      }
      // The sizes are shares of the panel: 0.25 x 400 = 100 wide and, with its own height switched
      // on, 0.2 x 200 = 40 high. The top is 0.3 x 200 = 60 below 58, the line where a message
      // under a title starts.
      if (c.extra == kIcon) {
        record.IconGraphic = 16;
        record.IconOffsetX = 0.5f;
        record.IconWidth = 0.25f;
        record.IconOffsetY = -0.3f;
        record.IconOwnHeight = 1;
        record.IconHeight = 0.2f;
        record.IconPlacement = c.placement;
      }
      if (c.extra == kFreeButtons) record.FreeButtonPlacement = 1;
      if (c.extra == kButtonIcons || c.extra == kButtonIconsOneButton) {
        record.ButtonIcons = 1;
        record.LeftButtonIconGraphic = 15;
        record.RightButtonIconGraphic = 16;
      }
      Q7_PopUpPanel* panel = s.Add(record);
      ASSERT_NE(panel, nullptr);
      ExpectRect(name + "Message", c.message);
      ui.Frame();
      ASSERT_NE(panel->GetMessage(), nullptr);
      EXPECT_EQ(panel->GetMessage()->GetJustification(), c.justification);
      switch (c.extra) {
        case kNoTitleNoButtons:
          // Without a title the band edge lies above the panel, at 100 - 2 + 10 = 108. Taking the
          // usual gap off it leaves the message exactly the margin, 98. The button edge does the
          // same at the bottom.
          EXPECT_NEAR(At(name + "TitleHeight"), 108, 1e-3);
          EXPECT_NEAR(At(name + "ButtonHeight"), -108, 1e-3);
          EXPECT_EQ(panel->GetTitle(), nullptr);
          EXPECT_EQ(panel->GetButton(0), nullptr);
          EXPECT_FALSE(Exists(name + "TitleTop"));
          break;
        case kIcon: {
          ExpectRect(name + "Icon", {-2, -42, 2, 102});
          Q7_StaticGraphic* icon = panel->GetIcon();
          ASSERT_NE(icon, nullptr);
          EXPECT_EQ(icon->GetName(), (name + "Icon").c_str());
          break;
        }
        case kFreeButtons:
          // Each button at its own offset, no overhang in the shared width (0.48 W).
          EXPECT_NEAR(At(name + "ButtonHeight"), -108, 1e-3);
          ExpectRect(name + "Button0", {-68, -98, 26, 218});
          // Both buttons have the same default offset, so they cover each other here. A record
          // that places its buttons freely has to give each its own offset.
          ExpectRect(name + "Button1", {-68, -98, 26, 218});
          break;
        case kButtonIcons:
          // 0.45 H below the title band, down to 95 % of the way to the top of the button.
          EXPECT_NEAR(At(name + "LeftButtonIconTop"), -22, 1e-3);
          EXPECT_NEAR(At(name + "LeftButtonIconBottom"), -22 - 0.95f * 46, 1e-3);
          EXPECT_NEAR(At(name + "RightButtonIconTop"), -22, 1e-3);
          EXPECT_NEAR(At(name + "RightButtonIconBottom"), -22 - 0.95f * 46, 1e-3);
          ui.Frame();
          for (const char* suffix : {"LeftButtonIcon", "RightButtonIcon"}) {
            const FrontEndHarness::WindowInfo at = UiWorld::Find(panel, (name + suffix).c_str());
            ASSERT_NE(at.window, nullptr) << suffix;
            // Each icon starts at the left side of the button below it: -214 is that of button 1,
            // and 6 that of button 0.
            EXPECT_NEAR(at.left, std::string(suffix) == "LeftButtonIcon" ? -214 : 6, 1e-3);
          }
          EXPECT_EQ(panel->GetIcon(), UiWorld::Find(panel, (name + "RightButtonIcon").c_str()).window)
              << "the icon reference holds the one built last";
          break;
        case kButtonIconsOneButton:
          EXPECT_FALSE(Exists(name + "LeftButtonIconTop"));
          EXPECT_EQ(panel->GetIcon(), nullptr);
          break;
        case kNone:
          break;
      }
    }
  });
}

// Both sides stand on the same edge, so the width is 0 and height over width cannot be formed. The
// ratio becomes 0, which turns the margins across the width into 0 and leaves the edges at -200
// instead of at an invalid number.
TEST(PopUpLayout, APanelOfNoWidthTakesNoRatio) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    PopUpScreen s(ui);
    PanelStruct_PopUp record = PopUpScreen::Record();
    record.rightEdge = "PopL";
    record.Title = "T";
    s.Answer(record, 0);
    Q7_PopUpPanel* panel = s.Add(record);
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(panel->GetAspect(), 0);
    EXPECT_NEAR(At("PopTitleLeft"), -200, 1e-3);
    EXPECT_NEAR(At("PopButton0Right"), -200, 1e-3);
  });
}

// ---- The buttons ------------------------------------------------------------------------------------

TEST(PopUpButtons, OnlyButtonTwoAnsweringBuildsThreeLinkedInARowAndBackPressesTheLeftmost) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    PopUpScreen s(ui);
    PanelStruct_PopUp record = PopUpScreen::Record();
    record.ButtonText[0] = "Zero";
    record.ButtonText[1] = "One";
    record.ButtonText[2] = "Two";
    s.Answer(record, 2);
    Q7_PopUpPanel* panel = s.Add(record);
    ASSERT_NE(panel, nullptr);
    s.Show(panel);
    for (uint32_t j = 0; j < 3; ++j) {
      SCOPED_TRACE(j);
      ASSERT_NE(panel->GetButton(j), nullptr);
      EXPECT_STREQ(panel->GetButton(j)->GetText().c_str(), record.ButtonText[j]);
      EXPECT_EQ(panel->GetButton(j)->GetBoxStyle(), 6u);
    }
    s.Click("PopButton0");
    s.Click("PopButton1");
    EXPECT_TRUE(s.recorder.calls.empty()) << "buttons without a callback do nothing";
    ControlNavigationMap& navigation = panel->GetNavigation();
    // The selection is still on button 2, the one that answers, even after the clicks on the other
    // two.
    EXPECT_STREQ(navigation.GetSelected().c_str(), "PopButton2");
    EXPECT_TRUE(s.Focused("PopButton2"));
    const struct {
      const char* name;
      std::vector<std::string> left, right;
    } links[] = {{"PopButton0", {"PopButton1"}, {}},
                 {"PopButton1", {"PopButton2"}, {"PopButton0"}},
                 {"PopButton2", {}, {"PopButton1"}}};
    // The links form a line and not a ring: left goes from 0 to 1 to 2 and right goes back. The
    // empty lists at both ends mean the focus stops there.
    for (const auto& l : links) {
      SCOPED_TRACE(l.name);
      const structControlNavigation* entry = navigation.GetEntry(navigation.FindEntry(l.name));
      ASSERT_NE(entry, nullptr);
      std::vector<std::string> left, right;
      for (const XString& x : entry->left) left.emplace_back(x.c_str());
      for (const XString& x : entry->right) right.emplace_back(x.c_str());
      EXPECT_EQ(left, l.left);
      EXPECT_EQ(right, l.right);
    }
    s.Back();
    EXPECT_EQ(s.recorder.calls, (std::vector<std::string>{"one 2"}));
  });
}

// A single button of normal size gets special treatment: a fixed box style, no rotation, the first
// selection and the back key. Its callback receives the control's name, so the record of calls
// shows which control sent it.
TEST(PopUpButtons, ALoneButtonStandsUprightIsSelectedAndAnswersTheBackKey) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    PopUpScreen s(ui);
    PanelStruct_PopUp record = PopUpScreen::Record();
    record.ButtonText[0] = Q7_PopUpPanel::kExitKey;
    record.MessageText = Q7_PopUpPanel::kConnectionLostKey;
    record.ButtonBoxStyle[0] = 13;
    record.ButtonCallback[0] = Sender::Make(&Recorder::Sender, &s.recorder);
    Q7_PopUpPanel* panel = s.Add(record);
    ASSERT_NE(panel, nullptr);
    Q7_StaticText* button = panel->GetButton(0);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetBoxStyle(), 8u) << "whatever the record says";
    EXPECT_FLOAT_EQ(button->GetRotation(), 0);
    // The test holds the tilt only to the range from 0 to 0.02 and not to one value.
    EXPECT_GE(button->GetTextTilt(), 0);
    EXPECT_LE(button->GetTextTilt(), 0.02f);
    // Selected as soon as it can take the focus (once shown).
    EXPECT_STREQ(panel->GetNavigation().GetPending().c_str(), "PopButton0");
    EXPECT_EQ(panel->GetBackButtonName(), "PopButton0");
    // Hidden, the pop-up leaves the back key alone; shown, the key presses its button.
    EXPECT_FALSE(panel->HoldsBackKey());
    s.Show(panel);
    EXPECT_TRUE(panel->HoldsBackKey());
    EXPECT_TRUE(s.Focused("PopButton0"));
    s.Back();
    EXPECT_EQ(s.recorder.calls, (std::vector<std::string>{"sender PopButton0"}));
    // Hiding takes its transition too, so the frames have to run before the back key is checked.
    // An empty back stack shows that the pop-up took its entry away again.
    ASSERT_EQ(s.screen->HidePanel(panel->GetScreenIndex()), ZEL_OK);
    ui.Frames(8);
    EXPECT_FALSE(panel->HoldsBackKey());
    EXPECT_EQ(w.frontEnd->GetBackStackDepth(), 0u);
  });
}

// A width and height of 0 is a special value: the button then stands on the display's four edges
// instead of the panel's. It also escapes the fixed style of a lone button, so 13 from the record
// stays.
TEST(PopUpButtons, AButtonOfNoSizeCoversTheScreenAndKeepsItsStyleEvenAlone) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    PopUpScreen s(ui);
    PanelStruct_PopUp record = PopUpScreen::Record();
    record.ButtonSize[0] = {0, 0};
    record.ButtonBoxStyle[0] = 13;
    s.Answer(record, 0);
    Q7_PopUpPanel* panel = s.Add(record);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->GetButton(0), nullptr);
    EXPECT_EQ(panel->GetButton(0)->GetBoxStyle(), 13u);
    ui.Frames(2);
    const FrontEndHarness::WindowInfo at = UiWorld::Find(panel, "PopButton0");
    EXPECT_NEAR(at.top, At("TOP"), 1e-3);
    EXPECT_NEAR(at.bottom, At("BOTTOM"), 1e-3);
    EXPECT_NEAR(at.left, At("LEFT"), 1e-3);
    EXPECT_NEAR(at.right, At("RIGHT"), 1e-3);
  });
}

TEST(PopUpButtons, TwoButtonsAnswerTheKeysTheBackKeyAndAClick) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    PopUpScreen s(ui);
    PanelStruct_PopUp record = PopUpScreen::Record();
    record.ButtonText[0] = Q7_PopUpPanel::kNoKey;
    record.ButtonText[1] = Q7_PopUpPanel::kYesKey;
    s.Answer(record, 0);
    s.Answer(record, 1);
    Q7_PopUpPanel* panel = s.Add(record);
    ASSERT_NE(panel, nullptr);
    // With two buttons the choice falls on button 1, the left one, and the back key presses the
    // same one. In this record that is the Yes button.
    EXPECT_STREQ(panel->GetNavigation().GetPending().c_str(), "PopButton1");
    s.Show(panel);
    EXPECT_TRUE(s.Focused("PopButton1"));
    s.Key(kKeyRight);
    EXPECT_TRUE(s.Focused("PopButton0"));
    EXPECT_FALSE(s.Focused("PopButton1"));
    s.Key(kKeySelect);
    EXPECT_EQ(s.recorder.calls, (std::vector<std::string>{"one 0"}));
    s.Key(kKeyLeft);
    EXPECT_TRUE(s.Focused("PopButton1"));
    s.Key(kKeySelect);
    s.Back();
    s.Click("PopButton0");
    // In order: select on button 0, select on button 1 after moving left, the back key, which
    // presses button 1, and the click on button 0.
    EXPECT_EQ(s.recorder.calls, (std::vector<std::string>{"one 0", "one 1", "one 1", "one 0"}));
    // Four answers have been given and the pop-up is still up. Closing it is left to the
    // callbacks, and here they only record.
    EXPECT_TRUE(panel->HasPanelFlag(BasePanel::kShown)) << "the pop-up never hides itself";
  });
}

}  // namespace
