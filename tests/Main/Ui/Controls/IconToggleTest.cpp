// The icon toggle on a screen of its own: the layout of its six parts, the looks of each state,
// the states SetState refuses, a press and the select key that only queue the callback, an empty
// title and the icon-only form, a toggle made hidden, disabled on its own or by its parent, and
// a new icon scale.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/ControlNavigationMap.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/Q7_IconToggleButton.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/WidgetRecords.h"
#include "VunksiPhoneZIZ/Classes/OSXKeyboard.h"

namespace {

// Callbacks made from it keep its plain address, so it has to outlive each run that is still
// queued.
struct Receiver {
  int calls = 0;
  void Run() { ++calls; }
};

// Every case gets a running world with one screen, on which Make builds its toggles. Make returns
// a plain pointer, and m_Held keeps the counted one beside it until TearDown.
class IconToggle : public ControlsTest::Controls {
 protected:
  void SetUp() override {
    Controls::SetUp();
    // The keys live outside the fixture, so one left down by another test would act on the toggle
    // here. TearDown clears them again for the tests that follow.
    OSXKeyboard::ClearFrontEndKeys();
    m_World.Start();
    m_Screen = m_World.screen.Get();
  }
  void TearDown() override {
    // The toggles are let go before the world that made them stops.
    m_Held.clear();
    m_World.Stop();
    OSXKeyboard::ClearFrontEndKeys();
    Controls::TearDown();
  }
  // A 300 x 50 toggle titled "Cards" with icon 151, untilted, no intro, "Off" and "On".
  static ScreenControlStruct_IconToggleButton Record() {
    ScreenControlStruct_IconToggleButton desc;
    desc.name = "Toggle";
    desc.width = 300;
    desc.height = 50;
    desc.introType = 0;
    // A reset record allows a tilt from -0.02 to 0.02. With both ends at zero the layout can be
    // compared with plain numbers.
    desc.rotationMin = desc.rotationMax = 0;
    desc.title = "Cards";
    desc.redText = "Off";
    // A reset record marks both option texts as keys. Zero here and for the green one makes "Off"
    // and "On" show as written; the title needs no such line, as its flag resets to 0.
    desc.redIsKey = 0;
    desc.greenText = "On";
    desc.greenIsKey = 0;
    desc.iconId = 151;
    return desc;
  }
  // The record comes in by value, so setting its parent leaves the caller's copy alone and the
  // caller can change it for a second toggle. The frame run at the end lets the toggle lay out its
  // parts and take its state, which the cases read straight after. Two toggles on the same screen
  // are given different names.
  Q7_IconToggleButton* Make(ScreenControlStruct_IconToggleButton desc, BaseWindow* parent = nullptr) {
    desc.requestedParent = parent;
    m_Held.push_back(m_Screen->AddControl(&desc));
    auto* toggle = Q7_IconToggleButton::Cast(m_Held.back().Get());
    // A fatal check needs a void function, so a failed cast is only noted here and each caller
    // asserts on the null it gets back.
    EXPECT_NE(toggle, nullptr);
    if (toggle) Frame();
    return toggle;
  }
  void Frame(uint32_t n = 1) { ControlsTest::RunFrames(m_Time, n); }
  // The input arrives 10 after the last frame's time, then a frame runs so that the looks and the
  // queue can be read at once.
  void Pass(bool down) {
    m_World.Input(m_Time + 10, down);
    Frame();
  }
  // A null part ends only this helper; the case goes on to its next check. Positions are centres
  // measured from the toggle's centre, so a part of width w at x spans x - w/2 to x + w/2.
  static void ExpectPlace(BaseWindow* part, float w, float h, float x) {
    ASSERT_NE(part, nullptr);
    EXPECT_NEAR(part->GetSize().x, w, 1e-3f);
    EXPECT_NEAR(part->GetSize().y, h, 1e-3f);
    EXPECT_NEAR(part->GetPosition().x, x, 1e-3f);
    EXPECT_NEAR(part->GetPosition().y, 0.0f, 1e-3f);
  }
  // Boxes are MenuBox objects and not child windows, hence a helper of their own. It leaves y
  // unchecked.
  static void ExpectBox(MenuBox* box, float w, float h, float x) {
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR(box->GetSize().x, w, 1e-3f);
    EXPECT_NEAR(box->GetSize().y, h, 1e-3f);
    EXPECT_NEAR(box->GetPosition().x, x, 1e-3f);
  }
  bool ZoneOn(Q7_IconToggleButton* t) { return t->GetFingerPoints(BaseWindow::kZoneMain)->enabled; }

  ControlsTest::ScreenWorld m_World;
  BaseScreen* m_Screen = nullptr;
  std::vector<ZelPtr<BaseWindow>> m_Held;
  uint32_t m_Time = 0;
};

TEST_F(IconToggle, TheRecordResetsToItsDefaults) {
  ScreenControlStruct_IconToggleButton desc;
  // The record answers to two type codes, 0 and 21, and refuses the other 28 tried.
  for (uint32_t code = 0; code < 30; ++code) EXPECT_EQ(desc.IsOfType(code), code == 0 || code == 21) << code;
  EXPECT_EQ(desc.colourSet, 2u);
  EXPECT_EQ(desc.markerCorner, 2u);
  EXPECT_FLOAT_EQ(desc.rotationMin, -0.02f);
  EXPECT_FLOAT_EQ(desc.rotationMax, 0.02f);
  EXPECT_EQ(desc.iconId, 0);
  EXPECT_FLOAT_EQ(desc.iconScale, 1.0f);
  EXPECT_EQ(desc.title, nullptr);
  EXPECT_EQ(desc.titleIsKey, 0);
  EXPECT_STREQ(desc.redText, "Uninitialised Red");
  EXPECT_EQ(desc.redIsKey, 1);
  EXPECT_STREQ(desc.greenText, "Uninitialised Green");
  EXPECT_EQ(desc.greenIsKey, 1);
  EXPECT_EQ(desc.state, 0);
  EXPECT_EQ(desc.boxStyle, 6);
  EXPECT_EQ(desc.iconColourSet, 9);
  EXPECT_EQ(desc.shown, 1);
  EXPECT_EQ(desc.iconOnly, 0);
  // A reset record keeps the press callback it was given, and only that of its fields.
  Receiver receiver;
  desc.callback = GenericCallback::ZeroParam<Receiver>::Make(&Receiver::Run, &receiver);
  ASSERT_TRUE(desc.callback);
  // The state is moved off its default first, so that the zero after Reset shows the field was
  // really written.
  desc.state = 1;
  desc.Reset();
  EXPECT_TRUE(desc.callback);
  EXPECT_EQ(desc.state, 0);
}

TEST_F(IconToggle, ItLaysItsSixPartsOutSideBySide) {
  Q7_IconToggleButton* t = Make(Record());
  ASSERT_NE(t, nullptr);
  // The option box takes 0.4 of the width, 120 of 300, against the right edge: its centre is 150 -
  // 60 = 90. The main box gets the rest less a gap of 2.5, so 177.5 from the left edge, centred on
  // -150 + 88.75 = -61.25.
  ExpectBox(t->GetMainBox(), 177.5f, 50, -61.25f);
  ExpectBox(t->GetOptionBox(), 120, 50, 90);
  // The icon is a square of the toggle's height centred on the left edge, so half of it sticks
  // out. The mark is half its size on the same centre.
  ExpectPlace(t->GetIcon(), 50, 50, -150);
  ExpectPlace(t->GetMark(), 25, 25, -150);
  // The mark lies a layer above the icon, so that it is drawn over it.
  EXPECT_GT(t->GetMark()->GetLayer(), t->GetIcon()->GetLayer());
  // The title starts where the icon ends: 177.5 - 10 - 25 = 142.5 wide, centred on -150 + 25 +
  // 71.25 = -53.75. Both texts are 5 lower than their boxes.
  ExpectPlace(t->GetTitleText(), 142.5f, 45, -53.75f);
  ExpectPlace(t->GetOptionText(), 115, 45, 90);
  EXPECT_EQ(t->GetIcon()->GetFrames(), std::vector<int32_t>{151});
  EXPECT_STREQ(t->GetTitleText()->GetText().c_str(), "Cards");
  EXPECT_EQ(t->GetMainBox()->GetStyle(), 6);
  const FingerPoints* zone = t->GetFingerPoints(BaseWindow::kZoneMain);
  EXPECT_FLOAT_EQ(zone->halfWidth, 150);
  EXPECT_FLOAT_EQ(zone->halfHeight, 25);
  EXPECT_TRUE(zone->enabled);
  // One frame has to use up the change bits. A bit left over would mean a part that is still
  // waiting for its update.
  EXPECT_EQ(t->GetChangeFlags() & ~Q7_IconToggleButton::kCachedStates, 0u);
}

TEST_F(IconToggle, EachStateHasItsTextBoxAndMarkAndOnlyZeroAndOneAreTaken) {
  Q7_IconToggleButton* t = Make(Record());
  ASSERT_NE(t, nullptr);
  struct Case {
    int32_t asked;
    int32_t state;  // after the next frame
    bool marks;     // whether asking set the state's change bit
  };
  // From state 0: the green option, then values out of range and the current one.
  const Case cases[] = {{1, 1, true}, {2, 1, false}, {-1, 1, false}, {1, 1, false}, {0, 0, true}, {0, 0, false},
                        {7, 0, false}, {1, 1, true}};
  // The rows run on one toggle, so each starts in the state the row before it left. Asking for 2
  // while in state 1 sets no bit and the toggle stays at 1, whereas 0 is then a real change.
  for (const Case& c : cases) {
    SCOPED_TRACE("SetState(" + std::to_string(c.asked) + ")");
    t->SetState(c.asked);
    // This is read before the frame, because the frame clears the bit. The refused rows rely on
    // that: they would otherwise still see the bit of the change before them.
    EXPECT_EQ((t->GetChangeFlags() & Q7_IconToggleButton::kStateChanged) != 0, c.marks);
    Frame();
    EXPECT_EQ(t->GetState(), c.state);
    EXPECT_STREQ(t->GetOptionText()->GetText().c_str(), c.state ? "On" : "Off");
    EXPECT_EQ(t->GetOptionBox()->GetStyle(), c.state ? 13 : 16);
    EXPECT_EQ(t->GetMark()->GetFrames(), std::vector<int32_t>{c.state ? 135 : 134});
  }
  // A record's state past the two shows the red option.
  ScreenControlStruct_IconToggleButton desc = Record();
  desc.name = "Toggle2";
  // An out-of-range state in the record ends up as 0, unlike in SetState, which keeps the state it
  // had.
  desc.state = -3;
  Q7_IconToggleButton* other = Make(desc);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->GetState(), 0);
  EXPECT_EQ(other->GetMark()->GetFrames(), std::vector<int32_t>{134});
}

TEST_F(IconToggle, APressAndTheSelectKeyOnlyQueueTheCallback) {
  Receiver receiver;
  ScreenControlStruct_IconToggleButton desc = Record();
  desc.callback = GenericCallback::ZeroParam<Receiver>::Make(&Receiver::Run, &receiver);
  Q7_IconToggleButton* t = Make(desc);
  ASSERT_NE(t, nullptr);
  Pass(false);  // the pointer up once after the screen came up
  Pass(true);
  // While the pointer is down only the look changes; the callback belongs to the release that
  // follows.
  EXPECT_TRUE(t->HasFlag(BaseWindow::kFlagPressed, false));
  EXPECT_TRUE(t->GetMainBox()->GetFlags() & MenuBox::kPressedLook);
  Pass(false);
  // The frame after the release may or may not have run the queue already, so the sum of waiting
  // and finished calls is what must be one.
  EXPECT_EQ(m_World.Queued() + static_cast<uint32_t>(receiver.calls), 1u);
  // The logic update empties the queue, after which the call must have run exactly once.
  m_World.frontEnd->LogicUpdate(m_Time += 20);
  EXPECT_EQ(receiver.calls, 1);
  ControlNavigationMap& nav = m_Screen->GetNavigation();
  nav.AddEntry("Toggle");
  nav.SetSelected("Toggle");
  nav.SetHighlightVisible(true);
  // The first input update gives the selected entry its focus. The select key is set only after
  // that, so that it meets a toggle that is already focused.
  m_Screen->InputUpdate(m_Time += 20, 0, 0);
  EXPECT_TRUE(t->IsFocused());
  OSXKeyboard::SetFrontEndKey(ControlNavigationMap::kKeySelect);
  m_Screen->InputUpdate(m_Time += 20, 0, 0);
  // The key press leaves the callback in the queue under the control's name; the count rises only
  // with the logic update below.
  EXPECT_TRUE(m_World.frontEnd->IsCallbackQueued("Toggle"));
  m_World.frontEnd->LogicUpdate(m_Time += 20);
  EXPECT_EQ(receiver.calls, 2);
  Frame();
  // Two calls have run and the toggle still shows "Off". A callback that wants it switched has to
  // call SetState itself.
  EXPECT_EQ(t->GetState(), 0) << "the owner sets the state";
  EXPECT_STREQ(t->GetOptionText()->GetText().c_str(), "Off");
}

TEST_F(IconToggle, AnEmptyTitleCentresTheIconOnTheMainBoxAndIconOnlyMakesOneBox) {
  ScreenControlStruct_IconToggleButton desc = Record();
  desc.title = "";
  Q7_IconToggleButton* untitled = Make(desc);
  ASSERT_NE(untitled, nullptr);
  // An empty title still has its text part, laid out with no size. The icon and mark then move
  // from the left edge to the main box's centre at -61.25.
  ExpectPlace(untitled->GetTitleText(), 0, 0, 0);
  ExpectPlace(untitled->GetIcon(), 50, 50, -61.25f);
  ExpectPlace(untitled->GetMark(), 25, 25, -61.25f);

  // A new record brings the title "Cards" back, so the texts missing below are due to iconOnly and
  // not to an empty title.
  desc = Record();
  desc.name = "IconOnly";
  desc.iconOnly = 1;
  desc.iconScale = 0.8f;
  Q7_IconToggleButton* only = Make(desc);
  ASSERT_NE(only, nullptr);
  // With no option box beside it the main box fills the whole 300, and the icon sits in its middle
  // at 50 * 0.8 = 40, with the mark at half of that.
  ExpectBox(only->GetMainBox(), 300, 50, 0);
  ExpectPlace(only->GetIcon(), 40, 40, 0);
  ExpectPlace(only->GetMark(), 20, 20, 0);
  EXPECT_EQ(only->GetOptionBox(), nullptr);
  EXPECT_EQ(only->GetTitleText(), nullptr);
  EXPECT_EQ(only->GetOptionText(), nullptr);
  // The two children are the icon and the mark; the main box is not counted among them.
  EXPECT_EQ(only->GetChildCount(), 2u);
  // Both setters must cope with the parts that were never made. The title is dropped, the state
  // still changes the mark, and no change bit stays behind for a missing part.
  only->SetTitle("Later", false);
  only->SetState(1);
  Frame();
  EXPECT_EQ(only->GetTitleText(), nullptr);
  EXPECT_EQ(only->GetMark()->GetFrames(), std::vector<int32_t>{135});
  EXPECT_EQ(only->GetChangeFlags() & ~Q7_IconToggleButton::kCachedStates, 0u);
}

TEST_F(IconToggle, HiddenOrDisabledItsZoneIsOffAndShowingItEnablesItInTheSameUpdate) {
  ScreenControlStruct_IconToggleButton desc = Record();
  desc.shown = 0;
  Q7_IconToggleButton* t = Make(desc);
  ASSERT_NE(t, nullptr);
  // The toggle was made hidden and has had one frame, so its zone was never left on by the set-up
  // of its parts.
  EXPECT_FALSE(ZoneOn(t));
  EXPECT_FALSE(t->GetMainBox()->IsVisible());
  EXPECT_FALSE(t->GetOptionBox()->IsVisible());
  for (BaseWindow* part : {static_cast<BaseWindow*>(t->GetIcon()), static_cast<BaseWindow*>(t->GetMark()),
                           static_cast<BaseWindow*>(t->GetTitleText()), static_cast<BaseWindow*>(t->GetOptionText())})
    EXPECT_FALSE(part->IsShown()) << part->GetName().c_str();
  // A single frame has to bring back the parts and the zone together; a zone that lagged behind
  // would leave a visible toggle deaf to a press for a frame.
  t->SetShown(true);
  Frame();
  EXPECT_TRUE(ZoneOn(t));
  EXPECT_TRUE(t->GetMainBox()->IsVisible());
  EXPECT_TRUE(t->GetTitleText()->IsShown());

  t->SetFlag(BaseWindow::kFlagDisabled, true);
  Frame();
  EXPECT_FALSE(ZoneOn(t));
  EXPECT_TRUE(t->GetOptionBox()->GetFlags() & MenuBox::kDisabledLook);
  t->SetFlag(BaseWindow::kFlagDisabled, false);
  Frame();
  EXPECT_TRUE(ZoneOn(t));

  // Disabled through its parent.
  m_Screen->GetRootWindow()->SetFlag(BaseWindow::kFlagDisabled, true);
  Frame();
  EXPECT_FALSE(ZoneOn(t));
  EXPECT_TRUE(t->GetMainBox()->GetFlags() & MenuBox::kDisabledLook);
  m_Screen->GetRootWindow()->SetFlag(BaseWindow::kFlagDisabled, false);
  Frame();
  EXPECT_TRUE(ZoneOn(t));
}

TEST_F(IconToggle, ANewIconScaleLaysTheIconMarkAndTitleOutAgainAndTheBoxesKeepTheirs) {
  Q7_IconToggleButton* t = Make(Record());
  ASSERT_NE(t, nullptr);
  t->SetIconScale(1.6f);
  Frame();
  ExpectPlace(t->GetIcon(), 80, 80, -150);
  ExpectPlace(t->GetMark(), 40, 40, -150);
  // tw = 177.5 - 10 - 40
  ExpectPlace(t->GetTitleText(), 127.5f, 45, -150 + 40 + 127.5f / 2);
  ExpectBox(t->GetMainBox(), 177.5f, 50, -61.25f);
  ExpectBox(t->GetOptionBox(), 120, 50, 90);
  // A new size moves the boxes to their new centres as well.
  t->SetSize(200, 50);
  Frame();
  ExpectBox(t->GetMainBox(), 117.5f, 50, -41.25f);
  ExpectBox(t->GetOptionBox(), 80, 50, 60);
}

}  // namespace
