// The icon and text button and the experience bar on a screen of their own: the button's seven
// arrangements, its blinking and icon pulse, what a repeated setter marks, its zone while hidden
// or disabled, and a click through the screen's pointer pass and the select key each queuing its
// callback once; the bar's count-up, its layout, its empty bar at a maximum of 0, and its press.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "Support/TestFontImp.h"
#include "VunksVUD/Framework/FrameworkHooks.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/PadState.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/ControlNavigationMap.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/Q7_IconTextButton.h"
#include "VunksVUD/Ui/Q7_LimitedAreaText.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/Q7_XPbar.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "VunksiPhoneZIZ/Classes/OSXKeyboard.h"
#include "Xrm/XFontManager.h"
#include "Xrm/XResourceInstance.h"

namespace {

// The target for the controls' callbacks. A callback is given this object's address, so each test
// declares the receiver before the control's pointer and it is destroyed after it.
struct Receiver {
  int calls = 0;
  void Run() { ++calls; }
};

// A front end with one screen over the box meshes, the bar's two meshes and the test font.
class IconControls : public ControlsTest::Controls {
 protected:
  // The meshes and the font are in place before the world starts. Front-end keys are static state
  // shared by all tests, so they are cleared here as well as in TearDown.
  void SetUp() override {
    using ControlsTest::FixtureMesh;
    std::vector<FixtureMesh> meshes = ControlsTest::BoxMeshes();
    // The second locator stands 11 units along x from the first. The fill mesh's clip below runs
    // to 4.0, so a fill reading of 4.0 means a full bar.
    meshes.push_back({"HealthBar", {{XString("HealthBarTime"), 4.0f}}, false,
                      {{XString("locator1")}, {XString("locator2"), {11, 0, 0}}}});
    meshes.push_back({"HealthFadeGreen", {{XString("HealthFade"), 4.0f}}});
    ControlsTest::LoadResources(meshes);
    XFontManager::GetInstance()->SetImplementation(&m_Font);
    OSXKeyboard::ClearFrontEndKeys();
    m_World.Start();
    // Plain pointers into objects the world holds; they are for use between Start and Stop.
    m_FrontEnd = m_World.frontEnd.Get();
    m_Screen = m_World.screen.Get();
  }
  // The world stops while the font is still set. The font is a member of this fixture and the
  // manager is a singleton, so the manager has to let go of it before the fixture is destroyed.
  void TearDown() override {
    m_World.Stop();
    OSXKeyboard::ClearFrontEndKeys();
    XFontManager::GetInstance()->SetImplementation(nullptr);
    Controls::TearDown();
  }

  // A 200 x 40 button showing "Play" with icon 5, no intro, no tilt.
  static ScreenControlStruct_IconTextButton ButtonRecord() {
    ScreenControlStruct_IconTextButton desc;
    desc.name = "Btn";
    desc.width = 200;
    desc.height = 40;
    desc.introType = 0;
    desc.rotationMin = desc.rotationMax = 0;
    desc.text = "Play";
    desc.iconGraphicId = 5;
    return desc;
  }
  // Puts the button under the screen's root window and runs one frame, so the caller gets it laid
  // out and with its change flags already cleared.
  ZelPtr<Q7_IconTextButton> MakeButton(ScreenControlStruct_IconTextButton desc) {
    desc.requestedParent = m_Screen->GetRootWindow();
    ZelPtr<Q7_IconTextButton> b = Q7_IconTextButton::Create(desc);
    EXPECT_TRUE(b);
    if (b) Frame(*b);
    return b;
  }
  // One frame of a window and everything it made.
  void Frame(BaseWindow& w) { Frame(w, m_Time += 20); }
  // The window goes before its children, so what it hands to its parts is taken up in the same
  // frame. Boxes and text areas have their own update calls here because the walk over children
  // only runs GraphicUpdate.
  static void Frame(BaseWindow& w, uint32_t time) {
    w.GraphicUpdate(time);
    if (auto* button = Q7_IconTextButton::Cast(&w))
      if (MenuBox* box = button->GetBox()) box->Update();
    if (auto* bar = Q7_XPbar::Cast(&w))
      if (MenuBox* box = bar->GetBox()) box->Update();
    if (auto* text = Q7_StaticText::Cast(&w))
      if (Q7_LimitedAreaText* area = text->GetAreaText()) area->GraphicUpdate(time);
    // The count is read again on every turn, so a child added during the walk is updated too.
    for (uint32_t i = 0; i < w.GetChildCount(); ++i) Frame(*w.GetChild(i), time);
  }
  // One input pass with the pointer at the display centre, then a frame of the control.
  void Pass(BaseWindow& w, bool down) {
    m_World.Input(m_Time += 20, down);
    Frame(w, m_Time);
  }
  // Counts callbacks waiting in the queue. The tests look at this number and not at whether a
  // receiver has run.
  uint32_t Queued() const { return m_World.Queued(); }

  VunksTest::TestFontImp m_Font;
  ControlsTest::ScreenWorld m_World;
  FrontendMan* m_FrontEnd = nullptr;
  BaseScreen* m_Screen = nullptr;
  // One clock for frames, input passes and logic ticks, so time moves only forwards whichever of
  // them a test mixes.
  uint32_t m_Time = 0;
};

// ---- The icon and text button ------------------------------------------------------------------

TEST_F(IconControls, TheRecordsResetToTheirDefaultsAndTheFactoryMakesBothControls) {
  ScreenControlStruct_IconTextButton button;
  EXPECT_TRUE(button.IsOfType(0) && button.IsOfType(15));
  EXPECT_EQ(button.typeCode, 15u);
  EXPECT_EQ(button.colourSet, 2u);
  EXPECT_EQ(button.sceneBin, 27);
  EXPECT_EQ(button.boxStyle, 6u);
  EXPECT_FLOAT_EQ(button.iconSize, 1.0f);
  EXPECT_EQ(button.iconColourSet, 9u);
  EXPECT_EQ(button.blinkTextColourSet, 13u);
  EXPECT_EQ(button.blinkIconColourSet, 11u);
  EXPECT_EQ(button.blinkPeriodMs, 500u);
  EXPECT_EQ(button.blinkMode, 0u);
  EXPECT_EQ(button.shown, 1);
  EXPECT_EQ(button.selected, 0);
  ScreenControlStruct_XPbar bar;
  // As with the button's 0 and 15, a record answers to the common type 0 and to its own code, here
  // 23.
  for (uint32_t code = 0; code < 30; ++code) EXPECT_EQ(bar.IsOfType(code), code == 0 || code == 23) << code;
  EXPECT_EQ(bar.colourSet, 2u);
  EXPECT_FLOAT_EQ(bar.rotationMin, -0.02f);
  EXPECT_FLOAT_EQ(bar.rotationMax, 0.02f);
  EXPECT_FLOAT_EQ(bar.iconSizeFactor, 1.0f);
  EXPECT_EQ(bar.maxPoints, 0u);
  EXPECT_EQ(bar.title, nullptr);
  EXPECT_EQ(bar.shown, 1);

  ScreenControlStruct_IconTextButton b = ButtonRecord();
  // The record goes in through its base type, and the screen picks the class from it. Cast gives
  // null for a window of another class, which is how the choice is checked.
  ZelPtr<BaseWindow> made = m_Screen->AddControl(&b);
  ASSERT_NE(Q7_IconTextButton::Cast(made.Get()), nullptr);
  // ButtonRecord sets no parent, so this also shows that the screen's root window is the one used.
  EXPECT_EQ(made->GetParent(), m_Screen->GetRootWindow());
  ScreenControlStruct_XPbar x;
  x.name = "XP";
  ZelPtr<BaseWindow> bar2 = m_Screen->AddControl(&x);
  ASSERT_NE(Q7_XPbar::Cast(bar2.Get()), nullptr);
  EXPECT_STREQ(bar2->GetName().c_str(), "XP");
}

TEST_F(IconControls, EachArrangementPlacesTheIconAndTheTextInTheButton) {
  struct Case {
    int32_t arrangement;
    bool style;
    const char* text;
    float iconSide, iconX, iconY;
    float textW, textH, textX, textY;
  };
  // The margin is 5% of the height, 2. In arrangement 0 the icon spans -98 to -58 and the text -56
  // to 98, so its width is 200 - 40 - 3 x 2 = 154. The style flag takes a further 40 off the
  // text's right end: the left edge stays at -56 and the centre moves from 21 to 1. Arrangement 4
  // has a 20 icon above a text of 0.4 x 36 = 14.4; with an empty text the icon grows to 40 - 4 =
  // 36 and moves to the centre.
  const Case cases[] = {
      {0, false, "Play", 40, -78, 0, 154, 36, 21, 0},   {0, true, "Play", 40, -78, 0, 114, 36, 1, 0},
      {1, false, "Play", 40, -100, 0, 174, 36, 9, 0},   {2, false, "Play", 40, 78, 0, 154, 36, -21, 0},
      {3, false, "Play", 40, 100, 0, 174, 36, -9, 0},   {4, false, "Play", 20, 0, 8, 196, 14.4f, 0, -7.2f},
      {4, false, "", 36, 0, 0, 196, 14.4f, 0, -7.2f},   {5, false, "Play", 40, 0, 0, 196, 36, 0, 0},
      {6, false, "Play", 20, 0, -8, 196, 14.4f, 0, 7.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.arrangement) + (c.style ? " with the style flag" : "") + " \"" + c.text + "\"");
    ScreenControlStruct_IconTextButton desc = ButtonRecord();
    desc.iconPlacement = static_cast<uint32_t>(c.arrangement);
    desc.styleFlag = c.style ? 1 : 0;
    desc.text = c.text;
    ZelPtr<Q7_IconTextButton> b = MakeButton(desc);
    ASSERT_TRUE(b);
    Q7_StaticGraphic* icon = b->GetIcon();
    Q7_StaticText* text = b->GetTextWindow();
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_NEAR(icon->GetSize().x, c.iconSide, 1e-4f);
    EXPECT_NEAR(icon->GetSize().y, c.iconSide, 1e-4f);
    EXPECT_NEAR(icon->GetPosition().x, c.iconX, 1e-4f);
    EXPECT_NEAR(icon->GetPosition().y, c.iconY, 1e-4f);
    EXPECT_NEAR(text->GetSize().x, c.textW, 1e-4f);
    EXPECT_NEAR(text->GetSize().y, c.textH, 1e-4f);
    EXPECT_NEAR(text->GetPosition().x, c.textX, 1e-4f);
    EXPECT_NEAR(text->GetPosition().y, c.textY, 1e-4f);
    EXPECT_EQ(icon->GetFrames(), std::vector<int32_t>{5});
    EXPECT_STREQ(text->GetText().c_str(), c.text);
    ASSERT_NE(b->GetBox(), nullptr);
    EXPECT_FLOAT_EQ(b->GetBox()->GetSize().x, 200);
    const FingerPoints* zone = b->GetFingerPoints(BaseWindow::kZoneMain);
    ASSERT_NE(zone, nullptr);
    // The press zone is the whole button, 200 x 40, given as half sizes; it doesn't shrink by the
    // margin or follow the icon out past the edge in arrangements 1 and 3.
    EXPECT_FLOAT_EQ(zone->halfWidth, 100);
    EXPECT_FLOAT_EQ(zone->halfHeight, 20);
    // One frame must use up every change. A flag left over would have the layout done again on
    // later frames.
    EXPECT_EQ(b->GetChangeFlags() & Q7_IconTextButton::kAllChanges, 0u);
    b->Close();
  }
}

TEST_F(IconControls, TheTextBlinksForThePeriodAndRestsHalfOfItAndTheIconPulsesWithinEachPhase) {
  ScreenControlStruct_IconTextButton desc = ButtonRecord();
  desc.blinkPeriodMs = 500;
  ZelPtr<Q7_IconTextButton> b = MakeButton(desc);
  ASSERT_TRUE(b);
  Q7_StaticText* text = b->GetTextWindow();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetColourSet(), 2);
  // The cycle counts from the frame before, so the first frame after this call is already 20 ms
  // into it.
  b->SetBlinking(true);
  // 20 ms frames: the alternate set for 500 ms, then the normal one for 250 ms, in turn.
  for (uint32_t elapsed = 20; elapsed <= 2000; elapsed += 20) {
    Frame(*b);
    // A cycle is 500 + 250 = 750 ms. At 500 the rest begins, and at 760 the remainder is 10, so
    // the alternate set is back.
    const bool alternate = elapsed % 750 < 500;
    ASSERT_EQ(text->GetColourSet(), alternate ? 13 : 2) << elapsed << " ms";
    // In the default mode 0 only the text changes colour; the icon keeps its normal set 9 and the
    // record's blink set 11 stays out of use.
    ASSERT_EQ(b->GetIcon()->GetColourSet(), 9) << elapsed << " ms";
  }
  b->SetBlinking(false);
  Frame(*b);
  EXPECT_EQ(text->GetColourSet(), 2);
  EXPECT_FALSE(b->IsInBlinkPhase());

  // Mode 3: the icon shrinks from full to half size over each phase and jumps back; no colours.
  b->Close();
  desc.blinkMode = Q7_IconTextButton::kPulseIcon;
  b = MakeButton(desc);
  ASSERT_TRUE(b);
  b->SetBlinking(true);
  struct Sample {
    uint32_t elapsed;
    float side;
  };
  // The scale is 1 - 0.5 x the share of the phase that has passed. At 260 ms that is 1 - 0.5 x 260
  // / 500 = 0.74. The rest phase is 250 ms long, so at 620 ms it is 1 - 0.5 x 120 / 250 = 0.76, a
  // shrink twice as fast. At 760 ms a new cycle is 10 ms old: 0.99.
  const Sample samples[] = {{20, 40 * 0.98f}, {260, 40 * 0.74f}, {500, 40}, {620, 40 * 0.76f}, {740, 40 * 0.52f},
                            {760, 40 * 0.99f}};
  // Kept outside the loop over the samples: each sample runs on from the one before, so their
  // times must rise and be multiples of 20.
  uint32_t elapsed = 0;
  for (const Sample& s : samples) {
    while (elapsed < s.elapsed) {
      Frame(*b);
      elapsed += 20;
    }
    EXPECT_NEAR(b->GetIcon()->GetSize().x, s.side, 1e-3f) << s.elapsed << " ms";
    EXPECT_NEAR(b->GetIcon()->GetSize().y, s.side, 1e-3f) << s.elapsed << " ms";
    EXPECT_EQ(b->GetTextWindow()->GetColourSet(), 2);
  }
}

TEST_F(IconControls, TheSameTextMarksNothingTheSameIconIsAppliedAgainAndAJustificationReachesTheText) {
  ZelPtr<Q7_IconTextButton> b = MakeButton(ButtonRecord());
  ASSERT_TRUE(b);
  b->SetText("Play", false);
  EXPECT_EQ(b->GetChangeFlags() & Q7_IconTextButton::kAllChanges, 0u);
  b->SetText("Quit", false);
  // A new text marks the size as well, so the layout is run again. It depends on the text: an
  // empty one changes the icon's size in arrangement 4.
  EXPECT_EQ(b->GetChangeFlags() & Q7_IconTextButton::kAllChanges,
            Q7_IconTextButton::kTextChanged | Q7_IconTextButton::kSizeChanged);
  Frame(*b);
  EXPECT_STREQ(b->GetTextWindow()->GetText().c_str(), "Quit");

  // The icon was given another frame list behind the button's back: the same id puts it back.
  const int32_t other = 7;
  b->GetIcon()->SetFrameIds(&other, 1);
  // The button already holds id 5, yet the call still marks the icon. Skipping an equal id would
  // leave frame 7 on show.
  b->SetIconGraphicId(5);
  EXPECT_TRUE(b->GetChangeFlags() & Q7_IconTextButton::kIconChanged);
  Frame(*b);
  EXPECT_EQ(b->GetIcon()->GetFrames(), std::vector<int32_t>{5});

  b->SetTextJustification(Q7_StaticText::kJustifyLeft);
  // Repeating the value before any frame has run must not cancel the change that is still waiting.
  b->SetTextJustification(Q7_StaticText::kJustifyLeft);
  Frame(*b);
  EXPECT_EQ(b->GetTextWindow()->GetJustification(), Q7_StaticText::kJustifyLeft);
  b->SetIconAlignment(8);
  b->SetIconRotation(0.5f);
  Frame(*b);
  EXPECT_EQ(b->GetIcon()->GetAlignment(), 8u);
  EXPECT_FLOAT_EQ(b->GetIcon()->GetRotationAngle(), 0.5f);
  // Justification, alignment and rotation all reach their parts in that one frame, and none of
  // them leaves a flag behind.
  EXPECT_EQ(b->GetChangeFlags() & Q7_IconTextButton::kAllChanges, 0u);
}

TEST_F(IconControls, AHiddenOrDisabledButtonCannotBePressedAndItsLooksFollowItsFlags) {
  Receiver receiver;
  ScreenControlStruct_IconTextButton desc = ButtonRecord();
  desc.callback = GenericCallback::ZeroParam<Receiver>::Make(&Receiver::Run, &receiver);
  desc.selected = 1;
  desc.iconColourSet = 12;
  ZelPtr<Q7_IconTextButton> b = MakeButton(desc);
  ASSERT_TRUE(b);
  MenuBox* box = b->GetBox();
  ASSERT_NE(box, nullptr);
  // The record's selected field becomes a window flag, and the frame carries it on to the box as a
  // look.
  EXPECT_TRUE(b->HasFlag(BaseWindow::kFlagSelected, false));
  EXPECT_TRUE(box->GetFlags() & MenuBox::kSelectedLook);
  EXPECT_EQ(box->GetStyle(), 6);
  EXPECT_EQ(b->GetIcon()->GetColourSet(), 12);
  EXPECT_TRUE(b->IsFingerPointsEnabled(BaseWindow::kZoneMain));

  // The flag alone isn't enough: the frame that follows switches the press zone off and gives the
  // box its disabled look.
  b->SetFlag(BaseWindow::kFlagDisabled, true);
  Frame(*b);
  EXPECT_FALSE(b->IsFingerPointsEnabled(BaseWindow::kZoneMain));
  EXPECT_TRUE(box->GetFlags() & MenuBox::kDisabledLook);
  b->SetFlag(BaseWindow::kFlagDisabled, false);
  b->SetSelected(false);
  b->SetBoxStyle(8);
  Frame(*b);
  EXPECT_TRUE(b->IsFingerPointsEnabled(BaseWindow::kZoneMain));
  // The mask covers both looks, so either one still set would fail the check.
  EXPECT_FALSE(box->GetFlags() & (MenuBox::kDisabledLook | MenuBox::kSelectedLook));
  EXPECT_EQ(box->GetStyle(), 8);

  // Hiding must reach four things separately: the zone, the text, the icon and the box. Showing
  // the button again has to bring them back.
  b->SetShown(false);
  Frame(*b);
  EXPECT_FALSE(b->IsFingerPointsEnabled(BaseWindow::kZoneMain));
  EXPECT_FALSE(b->GetTextWindow()->IsShown());
  EXPECT_FALSE(b->GetIcon()->IsShown());
  EXPECT_FALSE(box->IsVisible());
  b->SetShown(true);
  Frame(*b);
  EXPECT_TRUE(b->IsFingerPointsEnabled(BaseWindow::kZoneMain));
  EXPECT_TRUE(b->GetTextWindow()->IsShown());
  EXPECT_TRUE(box->IsVisible());

  // Made hidden, it starts with its zone off and its parts hidden.
  desc.name = "Hidden";
  desc.shown = 0;
  ZelPtr<Q7_IconTextButton> hidden = MakeButton(desc);
  ASSERT_TRUE(hidden);
  EXPECT_FALSE(hidden->IsFingerPointsEnabled(BaseWindow::kZoneMain));
  ASSERT_NE(hidden->GetBox(), nullptr);
  EXPECT_FALSE(hidden->GetBox()->IsVisible());
}

// In a panel every layer takes the panel's offset of 32 once: the box on the button's layer, the
// icon one above it and the text two above, also after a new layer is set.
TEST_F(IconControls, InAPanelItsLayersTakeThePanelsOffsetOnce) {
  ScreenControlStruct_IconTextButton desc = ButtonRecord();
  desc.inPanel = 1;
  ZelPtr<Q7_IconTextButton> b = MakeButton(desc);
  ASSERT_TRUE(b);
  ASSERT_TRUE(b->GetBox() && b->GetIcon() && b->GetTextWindow());
  // The record's default layer is 27, so 27 + 32 = 59 for the box, then 60 and 61. A part that
  // added the offset a second time would stand 32 higher.
  EXPECT_EQ(b->GetBox()->GetLayer(), 59);
  EXPECT_EQ(b->GetIcon()->GetSceneBin(), 60);
  EXPECT_EQ(b->GetTextWindow()->GetRenderLayer(), 61);
  // The new layer is given without the panel's offset, which is added here too: 30 + 32 = 62.
  b->SetLayer(30);
  Frame(*b);
  EXPECT_EQ(b->GetBox()->GetLayer(), 62);
  EXPECT_EQ(b->GetIcon()->GetSceneBin(), 63);
  EXPECT_EQ(b->GetTextWindow()->GetRenderLayer(), 64);
  EXPECT_EQ(b->GetChangeFlags() & Q7_IconTextButton::kLayerChanged, 0u);
}

TEST_F(IconControls, AClickAndTheSelectKeyEachQueueTheButtonsCallbackOnce) {
  Receiver receiver;
  ScreenControlStruct_IconTextButton desc = ButtonRecord();
  desc.callback = GenericCallback::ZeroParam<Receiver>::Make(&Receiver::Run, &receiver);
  ZelPtr<Q7_IconTextButton> b = MakeButton(desc);
  ASSERT_TRUE(b);
  Pass(*b, false);  // the pointer up once after the screen came up
  Pass(*b, true);
  EXPECT_TRUE(b->HasFlag(BaseWindow::kFlagPressed, false));
  EXPECT_TRUE(b->GetBox()->GetFlags() & MenuBox::kPressedLook);
  // Pressing down only marks the button and its box; the callback is queued on the release.
  EXPECT_EQ(Queued(), 0u);
  Pass(*b, false);
  EXPECT_EQ(Queued(), 1u);
  EXPECT_TRUE(m_FrontEnd->IsCallbackQueued("Btn"));
  EXPECT_FALSE(b->GetBox()->GetFlags() & MenuBox::kPressedLook);

  // The select key on the focused button, through the screen's navigation.
  ControlNavigationMap& nav = m_Screen->GetNavigation();
  // The navigation knows the button by its name. The pass below runs with no key set, so the
  // button has the focus before the select key arrives.
  nav.AddEntry("Btn");
  nav.SetSelected("Btn");
  nav.SetHighlightVisible(true);
  m_Screen->InputUpdate(m_Time += 20, 0, 0);
  EXPECT_TRUE(b->IsFocused());
  OSXKeyboard::SetFrontEndKey(ControlNavigationMap::kKeySelect);
  m_Screen->InputUpdate(m_Time += 20, 0, 0);
  // Nothing has emptied the queue since the click, so the key's callback brings the count from 1
  // to 2.
  EXPECT_EQ(Queued(), 2u);
  // The test doesn't clear the key itself; another pass after the same key press must not queue
  // the callback again.
  m_Screen->InputUpdate(m_Time += 20, 0, 0);
  EXPECT_EQ(Queued(), 2u);
}

// ---- The experience bar ------------------------------------------------------------------------

class XpBar : public IconControls {
 protected:
  // A 300 x 60 bar of 500 points from 100, gaining 50.
  static ScreenControlStruct_XPbar Record() {
    ScreenControlStruct_XPbar desc;
    desc.name = "XpBar";
    desc.title = "Bar";
    desc.width = 300;
    desc.height = 60;
    desc.introType = 0;
    desc.rotationMin = desc.rotationMax = 0;
    desc.maxPoints = 500;
    desc.startPoints = 100;
    desc.gainedPoints = 50;
    desc.iconGraphicId = 3;
    return desc;
  }
  // Like MakeButton, it runs one frame before returning. The bar makes its parts in that frame, so
  // a test that wants the state before it must call Create itself.
  ZelPtr<Q7_XPbar> Make(ScreenControlStruct_XPbar desc) {
    desc.requestedParent = m_Screen->GetRootWindow();
    ZelPtr<Q7_XPbar> bar = Q7_XPbar::Create(desc);
    EXPECT_TRUE(bar);
    if (bar) Frame(*bar);
    return bar;
  }
  // A bar with no points text gives "(none)", so the comparison fails with a readable message
  // instead of following a null pointer.
  static std::string Points(Q7_XPbar& bar) {
    return bar.GetPointsText() ? bar.GetPointsText()->GetText().c_str() : "(none)";
  }
  // The fill is read as its clip's time, points / maximum x 4.0: 100 of 500 gives 0.8.
  static float Fill(Q7_XPbar& bar) { return ControlsTest::ClipTime(bar.GetFillMesh(), bar.GetFillAnimation()); }
  // Runs logic updates with no frame between them, so the count, the points text and the fill must
  // all move on in LogicUpdate.
  void Ticks(Q7_XPbar& bar, int n) {
    for (int i = 0; i < n; ++i) bar.LogicUpdate(m_Time += 20);
  }
};

TEST_F(XpBar, ItCountsOnePointATickFromItsStartToTheGainedPoints) {
  ScreenControlStruct_XPbar desc = Record();
  desc.requestedParent = m_Screen->GetRootWindow();
  ZelPtr<Q7_XPbar> bar = Q7_XPbar::Create(desc);
  ASSERT_TRUE(bar);
  // Ticks before the first frame are not saved up either: the count still starts from 100 once the
  // parts are there.
  Ticks(*bar, 5);  // no parts yet: nothing counts
  EXPECT_EQ(bar->GetShownPoints(), 100u);
  Frame(*bar);
  ASSERT_NE(bar->GetFillMesh(), nullptr);
  ASSERT_NE(bar->GetBarMesh(), nullptr);
  EXPECT_EQ(Points(*bar), "100xp/500xp");
  EXPECT_NEAR(Fill(*bar), 0.8f, 1e-5f);
  // One point a tick: 100 + 25 = 125, and 125 / 500 x 4.0 = 1.0.
  Ticks(*bar, 25);
  EXPECT_EQ(Points(*bar), "125xp/500xp");
  EXPECT_NEAR(Fill(*bar), 1.0f, 1e-5f);
  Ticks(*bar, 25);
  EXPECT_EQ(Points(*bar), "150xp/500xp");
  EXPECT_NEAR(Fill(*bar), 1.2f, 1e-5f);
  // The count has reached 100 + 50 = 150, and further ticks must leave it there.
  Ticks(*bar, 10);
  EXPECT_EQ(bar->GetShownPoints(), 150u);
  EXPECT_EQ(Points(*bar), "150xp/500xp");
  // The fill hangs at the rim's left end, the rim on the box.
  EXPECT_EQ(bar->GetFillMesh()->GetParent(), bar->GetBarMesh());
  EXPECT_EQ(bar->GetBarMesh()->GetParent(), bar->GetBox()->GetNode());
  EXPECT_STREQ(bar->GetNameText()->GetText().c_str(), "Bar");
  bar->Close();

  // Gained 0: nothing counts.
  desc = Record();
  desc.gainedPoints = 0;
  bar = Make(desc);
  ASSERT_TRUE(bar);
  Ticks(*bar, 20);
  EXPECT_EQ(Points(*bar), "100xp/500xp");
  EXPECT_NEAR(Fill(*bar), 0.8f, 1e-5f);
}

TEST_F(XpBar, AMaximumOfNoPointsShowsAnEmptyBarAndAFullOneStopsAtItsEnd) {
  ScreenControlStruct_XPbar desc = Record();
  desc.maxPoints = 0;
  desc.startPoints = 30;
  desc.gainedPoints = 10;
  ZelPtr<Q7_XPbar> bar = Make(desc);
  ASSERT_TRUE(bar);
  // The share of a maximum of 0 has no value, so the fill is held at 0. The count doesn't depend
  // on it and still runs from 30 to 40.
  EXPECT_EQ(Fill(*bar), 0.0f);
  Ticks(*bar, 10);
  EXPECT_EQ(Points(*bar), "40xp/0xp");
  EXPECT_EQ(Fill(*bar), 0.0f);
  bar->Close();
  // Points past the maximum show a full bar, not one drawn past its end.
  desc = Record();
  desc.startPoints = 600;
  bar = Make(desc);
  ASSERT_TRUE(bar);
  // 600 of 500 would be a clip time of 4.8; it is held at the clip's end, 4.0.
  EXPECT_FLOAT_EQ(Fill(*bar), 4.0f);
}

TEST_F(XpBar, ItsPartsStandWhereTheLayoutPutsThem) {
  ZelPtr<Q7_XPbar> bar = Make(Record());
  ASSERT_TRUE(bar);
  Q7_StaticGraphic* icon = bar->GetIcon();
  Q7_StaticText* name = bar->GetNameText();
  Q7_StaticText* points = bar->GetPointsText();
  ASSERT_TRUE(icon && name && points);
  // The icon has a square of the bar's height at the left end: -150 + 30 = -120. Its side is 0.85
  // x 60 = 51.
  EXPECT_NEAR(icon->GetPosition().x, -120, 1e-3f);
  EXPECT_NEAR(icon->GetPosition().y, 0, 1e-3f);
  EXPECT_NEAR(icon->GetSize().x, 51, 1e-3f);
  EXPECT_EQ(icon->GetFrames(), std::vector<int32_t>{3});
  // The name takes the width left beside the icon, 300 - 51 = 249, and the upper half of the
  // height: 30 high, centred at 15.
  EXPECT_NEAR(name->GetSize().x, 249, 1e-3f);
  EXPECT_NEAR(name->GetSize().y, 30, 1e-3f);
  EXPECT_NEAR(name->GetPosition().x, 30, 1e-3f);
  EXPECT_NEAR(name->GetPosition().y, 15, 1e-3f);
  const XVector3* at = bar->GetBarMesh()->GetPosition();
  const XVector3* scale = bar->GetBarMesh()->GetScale();
  // The rim starts where the icon's square ends, -150 + 60 = -90.
  EXPECT_NEAR(at->x, -90, 1e-3f);
  EXPECT_NEAR(at->y, 0, 1e-3f);
  // The rim's length follows the name's width, 249 x 0.085 = 21.165, and its height scale is a
  // quarter of 60.
  EXPECT_NEAR(scale->x, 21.165f, 1e-3f);
  EXPECT_NEAR(scale->y, 15, 1e-3f);
  EXPECT_NEAR(scale->z, 1, 1e-5f);
  // The width is 300 - 60 = 240 and the height 0.35 x 60 = 21, with the top edge on the middle
  // line. The right edge, 34.5 + 120 = 154.5, lines up with the name's, 30 + 124.5.
  EXPECT_NEAR(points->GetSize().x, 240, 1e-3f);
  EXPECT_NEAR(points->GetSize().y, 21, 1e-3f);
  EXPECT_NEAR(points->GetPosition().x, 34.5f, 1e-3f);
  EXPECT_NEAR(points->GetPosition().y, -10.5f, 1e-3f);
  EXPECT_EQ(name->GetColourSet(), 8);
  EXPECT_EQ(points->GetColourSet(), 2);
  EXPECT_EQ(icon->GetColourSet(), 9);

  // A new size lays everything out again.
  bar->SetSize(400, 60);
  Frame(*bar);
  // Only the width grew, so the icon's 51 still holds and the name gets 400 - 51 = 349.
  EXPECT_NEAR(bar->GetBarMesh()->GetScale()->x, 349 * 0.085f, 1e-3f);
  EXPECT_NEAR(name->GetSize().x, 349, 1e-3f);
  EXPECT_EQ(bar->GetChangeFlags() & Q7_XPbar::kAllChanges, 0u);

  // Hidden, the parts and the box go with it.
  bar->SetShown(false);
  Frame(*bar);
  EXPECT_FALSE(bar->IsFingerPointsEnabled(BaseWindow::kZoneMain));
  EXPECT_FALSE(bar->GetBarMesh()->GetVisibility());
  // The fill's own flag is checked too, though it hangs from the rim, which is already hidden.
  EXPECT_FALSE(bar->GetFillMesh()->GetVisibility());
  EXPECT_FALSE(name->IsShown());
  EXPECT_FALSE(bar->GetBox()->IsVisible());
}

TEST_F(XpBar, APressShowsTheBoxPressedAndTheReleaseRestoresIt) {
  Receiver receiver;
  ScreenControlStruct_XPbar desc = Record();
  desc.callback = GenericCallback::ZeroParam<Receiver>::Make(&Receiver::Run, &receiver);
  ZelPtr<Q7_XPbar> bar = Make(desc);
  ASSERT_TRUE(bar);
  // As for the button, a pass with the pointer up comes first, so that the next one is a new
  // press.
  Pass(*bar, false);
  Pass(*bar, true);
  EXPECT_TRUE(bar->GetBox()->GetFlags() & MenuBox::kPressedLook);
  Pass(*bar, false);
  EXPECT_FALSE(bar->GetBox()->GetFlags() & MenuBox::kPressedLook);
  EXPECT_EQ(Queued(), 1u);
  // Activate queues the callback directly, with no pointer pass and no frame.
  bar->Activate();
  EXPECT_EQ(Queued(), 2u);
  EXPECT_TRUE(m_FrontEnd->IsCallbackQueued("XpBar"));
}

}  // namespace
