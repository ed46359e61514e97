// The team slot's button on a screen of the front end's harness (frames of 20 ms on an injected
// clock, the pointer scripted through the screen's pass): its layout, an empty slot, computer and
// human teams with the icon tables (and values past them), a team without classes, the null
// team, a repeated text, and the looks of a disabled and a held button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support/FrontEndHarness.h"
#include "Support/TestFontImp.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GameSettings.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Screens/Q7_TeamButton.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/Q7_RecyclableStaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/WidgetRecords.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"
#include "Xrm/XFontManager.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XNullDescriptor.h"
#include "src/Xrm/XrmBundleWriter.h"
#include "src/Xrm/XrmTemplates.h"

namespace {

using FrontEndHarness::UiWorld;
using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;

// A screen holding the buttons, the classes the harness does not register, the resources the
// parts make by name, and the input-method overrides put back afterwards.
struct TeamScreen {
  // The screen is opened last, once the classes, the resources and the font implementation that
  // its controls will look for are in place.
  explicit TeamScreen(UiWorld& u) : ui(u) {
    FrontEndTest::ReplaceClass(CLSID_Q7_TeamButton, Q7_TeamButton::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_VunkControl, Q7_VunkControl::StaticClass());
    XrmTest::SizePools(VunksGetSettingsTable());
    ZelPtr<XNullDescriptor> null = XrmTest::MakeDescriptor<XNullDescriptor>("NULL");
    ZelPtr<XTextDescriptor> font = XrmTest::MakeText("Font");
    // The two local pointers keep the descriptors alive during the load. The result is stored
    // because a constructor can't use the ASSERT macros; tests can check it themselves.
    loaded = XrmTest::LoadDescriptors("TeamButtonTest", {null.Get(), font.Get()}) == ZEL_OK;
    XFontManager::GetInstance()->SetImplementation(&glyphs);
    screen = ui.OpenScreen(BaseScreen::StaticClass());
  }
  ~TeamScreen() {
    // The overrides are static and would otherwise carry over into the next test.
    CommonGameData::ResetInputMethodOverrides();
    // The references to the buttons are dropped before the screen is cleaned up, and the font
    // implementation is cleared before glyphs, a member, is destroyed.
    held.clear();
    if (screen) screen->CleanUp();
    XFontManager::GetInstance()->SetImplementation(nullptr);
    GrmUnloadBundle("TeamButtonTest");
  }
  // A 400 x 100 untilted button without an intro.
  static ScreenControlStruct_TeamButton Record(TeamData* team = nullptr) {
    // Equal rotation limits of 0 remove the default tilt range of -0.02 to 0.02, so tests can
    // compare positions and sizes with exact numbers.
    ScreenControlStruct_TeamButton desc;
    desc.name = "Team";
    desc.width = 400;
    desc.height = 100;
    desc.introType = 0;
    desc.rotationMin = desc.rotationMax = 0;
    desc.team = ZelPtr<TeamData>(team);
    return desc;
  }
  // The record is taken by value, so AddControl works on a copy and the caller can change and
  // reuse its own. The function returns a value and so can't use ASSERT; callers have to check for
  // null themselves. The raw pointer returned is backed by the reference kept in held.
  Q7_TeamButton* Add(ScreenControlStruct_TeamButton desc) {
    held.push_back(screen->AddControl(&desc));
    auto* button = Q7_TeamButton::Cast(held.back().Get());
    EXPECT_NE(button, nullptr);
    ui.Frames(2);
    return button;
  }

  // Being declared first, this is destroyed after the screen and the buttons.
  VunksTest::TestFontImp glyphs;
  bool loaded = false;
  UiWorld& ui;
  ZelPtr<BaseScreen> screen;
  std::vector<ZelPtr<BaseWindow>> held;
};

// The looks are the same for each team made here; only the name, the control value and the classes
// vary.
ZelPtr<TeamData> MakeTeam(const char* name, uint32_t control, std::vector<uint32_t> classes) {
  ZelPtr<TeamData> team(static_cast<TeamData*>(static_cast<XContainer*>(TeamData::StaticClass()->CreateInstance())));
  team->SetTeamName(XString(name));
  team->SetControl(control);
  team->SetHat(XString("Hat001"));
  team->SetGlasses(XString("Glasses001"));
  team->SetMoustache(XString("Moustache002"));
  team->SetSkinColour(XString("Green"));
  // With an empty list the class array is never touched, which is how a test gets a team without
  // classes. Otherwise the order is kept, so classes[0] is the first Vunk's class.
  if (!classes.empty()) {
    uint32_t* out = team->m_VunkClasses.Edit(static_cast<uint32_t>(classes.size()));
    for (size_t i = 0; i < classes.size(); ++i) out[i] = classes[i];
  }
  return team;
}

// The ASSERT leaves only this helper, so after a null part the calling test goes on with its next
// check. The vertical position is not compared.
void ExpectPlace(BaseWindow* part, float w, float h, float x) {
  ASSERT_NE(part, nullptr);
  EXPECT_NEAR(part->GetSize().x, w, 1e-3f) << part->GetName().c_str();
  EXPECT_NEAR(part->GetSize().y, h, 1e-3f) << part->GetName().c_str();
  EXPECT_NEAR(part->GetPosition().x, x, 1e-3f) << part->GetName().c_str();
}

TEST(TeamButton, TheRecordResetsToItsDefaults) {
  ScreenControlStruct_TeamButton desc;
  // Of the codes 0 to 29 the record has to answer to exactly two, 0 and 20; the code is printed if
  // one is wrong.
  for (uint32_t code = 0; code < 30; ++code) EXPECT_EQ(desc.IsOfType(code), code == 0 || code == 20) << code;
  EXPECT_EQ(desc.sceneBin, 27);
  EXPECT_EQ(desc.colourSet, 2u);
  EXPECT_FLOAT_EQ(desc.rotationMin, -0.02f);
  EXPECT_FLOAT_EQ(desc.rotationMax, 0.02f);
  EXPECT_EQ(desc.textJustification, 0u);
  EXPECT_FALSE(desc.team);
  EXPECT_EQ(desc.iconColourSet, 9);
  EXPECT_FLOAT_EQ(desc.iconScale, 1.0f);
  EXPECT_FALSE(desc.callback);
  EXPECT_FLOAT_EQ(desc.iconRotation, 0.0f);
  EXPECT_EQ(desc.boxStyle, 6);
  EXPECT_EQ(desc.shown, 1);
  EXPECT_EQ(desc.selected, 0);
  EXPECT_EQ(desc.teamFlag, 0);
  // A reset record keeps the press callback it was given, and only that of its fields (the
  // callback is made by its class, so the engine is up).
  WithFrontEnd([&](World&) {
    FrontEndTest::Recorder recorder;
    desc.callback =
        GenericCallback::ZeroParam<FrontEndTest::Recorder>::Make(&FrontEndTest::Recorder::Zero, &recorder);
    ASSERT_TRUE(desc.callback);
    // The field is moved off its default first; otherwise finding 0 after the reset would prove
    // nothing.
    desc.selected = 1;
    desc.Reset();
    EXPECT_TRUE(desc.callback);
    EXPECT_EQ(desc.selected, 0);
    // The record is declared outside the lambda and outlives it. The callback has to be released
    // here, while the engine is still up and the recorder it points to still exists.
    desc.callback.Reset();
  });
}

TEST(TeamButton, ThePreviewTheTextAndTheIconStandSideBySide) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    TeamScreen s(ui);
    ASSERT_TRUE(s.loaded);
    // Positions are centres measured from the middle of the 400 x 100 button. At scale 1 the
    // preview covers -200 to -100, the text 5 - 90 = -85 to 5 + 90 = 95, and the icon 150 - 50 =
    // 100 to 200. At scale 0.5 the icon shrinks to 150 to 200 and the text grows to -85 to 145:
    // its left edge stays and its right edge keeps 5 from the icon.
    struct Case {
      float scale;
      float iconSide, iconX, textW, textX;
    };
    // Icon scale 0: the text reaches 0.05 H (5) from the right edge.
    const Case cases[] = {{1.0f, 100, 150, 180, 5}, {0.0f, 0, 200, 280, 55}, {0.5f, 50, 175, 230, 30}};
    for (const Case& c : cases) {
      SCOPED_TRACE("icon scale " + std::to_string(c.scale));
      ScreenControlStruct_TeamButton desc = TeamScreen::Record();
      desc.iconScale = c.scale;
      Q7_TeamButton* b = s.Add(desc);
      ASSERT_NE(b, nullptr);
      ExpectPlace(b->GetPreview(), 100, 100, -150);
      ExpectPlace(b->GetIcon(), c.iconSide, c.iconSide, c.iconX);
      ExpectPlace(b->GetTextChild(), c.textW, 90, c.textX);
      // This ties the table's own numbers together: the text's right edge is 5 + 180 / 2 = 95 at
      // scale 1, which is 195 - 100.
      EXPECT_NEAR(c.textX + c.textW / 2, 195 - c.iconSide, 1e-3f);
      ASSERT_NE(b->GetBox(), nullptr);
      EXPECT_FLOAT_EQ(b->GetBox()->GetSize().x, 400);
      // Half of the button's width of 400, so the touch zone is as wide as the box.
      EXPECT_FLOAT_EQ(b->GetFingerPoints(BaseWindow::kZoneMain)->halfWidth, 200);
      // Each case adds a button of the same name to the same screen, so the old one is closed
      // before the next is made.
      b->Close();
    }
  });
}

TEST(TeamButton, AnEmptySlotAsksToAddATeamWithABlankIconAndNoPreview) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    TeamScreen s(ui);
    Q7_TeamButton* b = s.Add(TeamScreen::Record());
    ASSERT_NE(b, nullptr);
    // No text table is loaded: the key shows itself.
    EXPECT_STREQ(b->GetTextChild()->GetText().c_str(), "FEText.AddTeam");
    // Frame 14 is also what the icon tables answer for values past their ends.
    EXPECT_EQ(b->GetIcon()->GetFrames(), std::vector<int32_t>{14});
    ASSERT_NE(b->GetPreview(), nullptr);
    // The preview is still created for an empty slot and is only hidden.
    EXPECT_FALSE(b->GetPreview()->IsShownFlag());
    EXPECT_EQ(b->GetTeam(), nullptr);
  });
}

TEST(TeamButton, ATeamShowsItsNameItsFirstVunkAndTheIconOfHowItIsControlled) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    TeamScreen s(ui);
    // The two classes differ, so the check for class 2 below can tell the first Vunk from the
    // second.
    ZelPtr<TeamData> computer = MakeTeam("FEText.Robots", 3, {2, 1});
    Q7_TeamButton* b = s.Add(TeamScreen::Record(computer.Get()));
    ASSERT_NE(b, nullptr);
    EXPECT_STREQ(b->GetTextChild()->GetText().c_str(), "FEText.Robots") << "a name, never looked up";
    EXPECT_EQ(b->GetIcon()->GetFrames(), std::vector<int32_t>{243});
    Q7_VunkControl* preview = b->GetPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->IsShownFlag());
    EXPECT_EQ(preview->GetVunkClass(), 2u) << "the first Vunk's";
    EXPECT_STREQ(preview->GetAccessory(Q7_VunkControl::kSlotHat).c_str(), "Hat001");
    EXPECT_STREQ(preview->GetAccessory(Q7_VunkControl::kSlotGlasses).c_str(), "Glasses001");
    EXPECT_STREQ(preview->GetAccessory(Q7_VunkControl::kSlotMouth).c_str(), "Moustache002");
    EXPECT_STREQ(preview->GetAccessory(Q7_VunkControl::kSlotFace).c_str(), "Green");

    ZelPtr<TeamData> human = MakeTeam("Mine", 0, {1});
    ScreenControlStruct_TeamButton desc = TeamScreen::Record(human.Get());
    // The first button is still on the screen under the name "Team", so this one gets a name of
    // its own.
    desc.name = "Human";
    Q7_TeamButton* h = s.Add(desc);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->GetIcon()->GetFrames(), std::vector<int32_t>{356}) << "keyboard and mouse on every pad";
    // The override alone doesn't touch the button. SetTeamIcon chooses the icon again for pad 0,
    // and the frame after it brings the new graphic, 322, to the icon control.
    CommonGameData::SetInputMethodOverrideForTests(0, 2);
    h->SetTeamIcon(human.Get(), 0);
    ui.Frame();
    EXPECT_EQ(h->GetIcon()->GetFrames(), std::vector<int32_t>{322});
  });
}

// Every entry of both tables, and the values past them that saves, peers and stored pad
// methods can hold.
TEST(TeamButton, TheIconTablesAnswerEachControlAndInputMethodAndBlankPastThem) {
  WithFrontEnd([](World&) {
    struct Case {
      uint32_t control;
      int32_t method;  // the pad's input method (for Control 0)
      int32_t graphic;
    };
    // Controls 1 to 5 give 240 plus the control, whatever the pad uses: control 1 with method 1
    // gives 241, not 356. Only control 0 goes by the pad's method, 0 to 6. The first values past
    // each range, control 6 and method 7, and the far control 99 give 14.
    const Case cases[] = {{1, 1, 241}, {2, 1, 242}, {3, 1, 243}, {4, 1, 244}, {5, 1, 245}, {6, 1, 14},
                          {99, 1, 14}, {0, 0, 255}, {0, 1, 356}, {0, 2, 322}, {0, 3, 323}, {0, 4, 324},
                          {0, 5, 325}, {0, 6, 326}, {0, 7, 14}};
    for (const Case& c : cases) {
      SCOPED_TRACE("Control " + std::to_string(c.control) + ", method " + std::to_string(c.method));
      ZelPtr<TeamData> team = MakeTeam("T", c.control, {0});
      // The override is set for pad 1, and the same pad is passed to IconGraphicFor. That function
      // is static, so no button or screen is needed here.
      CommonGameData::SetInputMethodOverrideForTests(1, c.method);
      EXPECT_EQ(Q7_TeamButton::IconGraphicFor(*team, 1), c.graphic);
    }
    // No TeamScreen exists in this test to reset the overrides in its destructor, so it is done by
    // hand.
    CommonGameData::ResetInputMethodOverrides();
  });
}

TEST(TeamButton, ANullTeamHidesOnlyThePreviewAndTheSameTextMarksNothing) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    TeamScreen s(ui);
    ZelPtr<TeamData> none = MakeTeam("Nobody", 2, {});  // a team without classes
    Q7_TeamButton* b = s.Add(TeamScreen::Record(none.Get()));
    ASSERT_NE(b, nullptr);
    ASSERT_NE(b->GetPreview(), nullptr);
    EXPECT_TRUE(b->GetPreview()->IsShownFlag());
    EXPECT_EQ(b->GetPreview()->GetVunkClass(), 0u) << "no classes: the first class";
    // A null team does not empty the slot: after the next frame the preview is hidden, but the
    // button still returns the old team and keeps its name and the icon of control 2, 242.
    b->SetTeam(nullptr);
    ui.Frame();
    EXPECT_FALSE(b->GetPreview()->IsShownFlag());
    EXPECT_EQ(b->GetTeam(), none.Get());
    EXPECT_STREQ(b->GetTextChild()->GetText().c_str(), "Nobody");
    EXPECT_EQ(b->GetIcon()->GetFrames(), std::vector<int32_t>{242});
    // The frame above has already dealt with earlier changes, so a clear set of flags shows that
    // setting the same text raised none. A different text raises its flag at once, and the text
    // control shows it after the next frame.
    b->SetText("Nobody", false);
    EXPECT_EQ(b->GetChangeFlags() & Q7_TeamButton::kAllChanges, 0u);
    b->SetText("Someone", false);
    EXPECT_NE(b->GetChangeFlags() & Q7_TeamButton::kTextChanged, 0u);
    ui.Frame();
    EXPECT_STREQ(b->GetTextChild()->GetText().c_str(), "Someone");
  });
}

TEST(TeamButton, DisabledItsZoneIsOffAndHeldItsBoxLooksPressed) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    TeamScreen s(ui);
    FrontEndTest::Recorder recorder;
    ScreenControlStruct_TeamButton desc = TeamScreen::Record();
    desc.callback = GenericCallback::ZeroParam<FrontEndTest::Recorder>::Make(&FrontEndTest::Recorder::Zero, &recorder);
    Q7_TeamButton* b = s.Add(desc);
    ASSERT_NE(b, nullptr);
    // The zone is looked up again on each call, so every check sees the state that the latest
    // frame left.
    const auto zoneOn = [b] { return b->GetFingerPoints(BaseWindow::kZoneMain)->enabled; };
    EXPECT_TRUE(zoneOn());
    b->SetFlag(BaseWindow::kFlagDisabled, true);
    ui.Frame();
    EXPECT_FALSE(zoneOn());
    EXPECT_TRUE(b->GetBox()->GetFlags() & MenuBox::kDisabledLook);
    // The button's own flag is cleared and the root window's is set before the next frame, so the
    // disabled state checked after it can come only from the parent.
    b->SetFlag(BaseWindow::kFlagDisabled, false);
    s.screen->GetRootWindow()->SetFlag(BaseWindow::kFlagDisabled, true);
    ui.Frame();
    EXPECT_FALSE(zoneOn());
    EXPECT_TRUE(b->GetBox()->GetFlags() & MenuBox::kDisabledLook);
    s.screen->GetRootWindow()->SetFlag(BaseWindow::kFlagDisabled, false);
    ui.Frame();
    EXPECT_TRUE(zoneOn());
    EXPECT_FALSE(b->GetBox()->GetFlags() & MenuBox::kDisabledLook);

    // Held down on the button: the pressed look; let go: back.
    const FrontEndHarness::WindowInfo at = UiWorld::Find(s.screen->GetRootWindow(), "Team");
    // The pointer is moved to the middle of the button and given a frame there before the press,
    // so the press begins with the pointer already over it.
    ui.Pad().PointAt((at.left + at.right) / 2, (at.top + at.bottom) / 2);
    ui.Frame();
    ui.Pad().Press();
    ui.Frames(2);
    EXPECT_TRUE(b->GetBox()->GetFlags() & MenuBox::kPressedLook);
    ui.Pad().Release();
    ui.Frames(2);
    EXPECT_FALSE(b->GetBox()->GetFlags() & MenuBox::kPressedLook);
    // The recorder has been attached since the button was made, so a single entry also shows that
    // the disabled phases and the frames of holding added no calls.
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"zero"}) << "the press callback, once";
  });
}

}  // namespace
