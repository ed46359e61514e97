// The rows of the legacy menus over the test font ("a" is 0.5 wide at size 1, "b" 0.75, "c" 1,
// "d" 0.25): the text row's label, squash, wobble, disabled look and zone; the edit, option and
// remove-team rows' values, arrows and icons; the multi-text and volume rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "LegacyMenuFixture.h"
#include "Support/LogCapture.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Ui/EditMenuItem.h"
#include "VunksVUD/Ui/JoinGameMenuItem.h"
#include "VunksVUD/Ui/LimitedSizeText.h"
#include "VunksVUD/Ui/MenuDecorations.h"
#include "VunksVUD/Ui/MultiTextMenuItem.h"
#include "VunksVUD/Ui/ScrolledMenu.h"
#include "VunksVUD/Ui/TextMenuItem.h"
#include "VunksVUD/Ui/YesNoMenuItem.h"
#include "Xrm/XResourceInstance.h"
#include "Xrm/XSpriteSetInstance.h"
#include "Xrm/XTextInstance.h"

namespace {

// Compares alpha along with the three colour channels, because a row can change in alpha alone
// when it dims.
bool Same(const XColor4ub& a, const XColor4ub& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

constexpr XColor4ub kPink = TextMenuItem::kTextColour;
const char* const kOptions[] = {"o0", "o1", "o2", "o3", "o4"};

// Each test starts with one empty, left-justified menu under the fixture's root and adds its own
// rows. Positions in the tests are measured about a row's centre, so a row 300 wide runs from -150
// to 150.
class Rows : public LegacyTest::LegacyMenu {
 protected:
  // The base set-up has to come first, since the menu is created under Root(). A fatal assertion
  // here makes gtest skip the test body, so the tests use m_Menu without checking it again.
  void SetUp() override {
    LegacyMenu::SetUp();
    m_Menu = ScrolledMenu::Create("Menu", {0, 0, 0}, TextMenuItem::kJustifyLeft, Root(), 100);
    ASSERT_TRUE(m_Menu);
    // The sizes below are the rows' own, not design units.
    m_Menu->SetScaleToDisplay(false);
  }
  void TearDown() override {
    // The menu is let go before the base tears down what it was built on, the reverse of the order
    // in SetUp.
    m_Menu.Reset();
    LegacyMenu::TearDown();
  }
  // Counts the matching sounds recorded so far in the test, not those of the last step. A check on
  // one action therefore compares with an earlier count or expects the running total.
  int Count(const char* sound) const {
    const std::vector<std::string> sounds = Sounds();
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), std::string("Misc/") + sound));
  }
  // Passes a null text through as null. The callers dereference the result, so they need a text
  // that exists and has already built its node.
  static XTextInstance* Node(LimitedSizeText* text) { return text ? text->GetTextInstance() : nullptr; }
  // Returns a copy, so a value kept from before a frame can still be compared after the row has
  // rebuilt its text.
  static std::string Shown(EditMenuItem* row) { return row->GetValueText()->GetText().c_str(); }

  ZelPtr<ScrolledMenu> m_Menu;
};

// ---- Text rows ---------------------------------------------------------------------------------

TEST_F(Rows, AHeldLabelSquashesAndGreysAndARowOfTheMenuHasTheDefaultLimit) {
  // Four "a" at size 22 are 4 * 0.5 * 22 = 44 wide, which is where the 44 and the half width 22
  // below come from.
  TextMenuItem* row = m_Menu->AddTextItem("Row", "aaaa", Callback("row"), 22);
  ASSERT_NE(row, nullptr);
  EXPECT_FLOAT_EQ(row->GetLabelText()->GetWidthLimit(), 450);
  Frame();
  // The label (44 wide) left-justified at margin / 2: its zone is centred on it.
  const FingerPoints* zone = row->GetFingerPoints(BaseWindow::kZoneMain);
  ASSERT_NE(zone, nullptr);
  // Half the margin (11) plus half the label (22) puts the centre at 33. With a half width of 33
  // as well, the zone runs from 0 to 66, half a margin past the label on both sides.
  EXPECT_FLOAT_EQ(zone->offset.x, 11 + 22);
  EXPECT_FLOAT_EQ(zone->offset.y, 22 / 9.0f);
  EXPECT_FLOAT_EQ(zone->halfWidth, (44 + 22) / 2.0f);
  EXPECT_FLOAT_EQ(zone->halfHeight, (22 + 0.3f * 22) / 2);
  // A row with a callback is 1.4 times its text size high, here 30.8. The row without a callback
  // further down is just the text size high.
  EXPECT_FLOAT_EQ(row->GetHeight(), 1.4f * 22);

  // x = 33 is the centre of the zone, and 2 above the row's position lies close to the zone's own
  // offset of 22 / 9, about 2.4.
  PointAt(33, row->GetPosition().y + 2);
  SetPointerDown(true);
  Frames(2);
  // Holding takes 3 units off the text size whatever that size is: 22 becomes 19 here, and 20
  // becomes 17 in the wobble test.
  EXPECT_FLOAT_EQ(row->GetLabelText()->GetScale(), 19);
  EXPECT_TRUE(Same(Node(row->GetLabelText())->GetTextColour(), TextMenuItem::kPressedColour));
  SetPointerDown(false);
  Frames(2);
  EXPECT_FLOAT_EQ(row->GetLabelText()->GetScale(), 22);
  EXPECT_TRUE(Same(Node(row->GetLabelText())->GetTextColour(), kPink));
  // The whole press and release must give exactly one call; a call for each held frame would leave
  // more entries in the list.
  EXPECT_EQ(m_Recorder.calls, (std::vector<std::string>{"row"}));
}

// Calls GraphicUpdate with chosen times instead of running frames, so the phase of the wobble is
// known exactly at each check.
TEST_F(Rows, AWobblingLabelSwingsHalfItsAmplitudeEachWayAndStopsWhenHeldOrDisabled) {
  TextMenuItem* row = m_Menu->AddTextItem("Row", "aaaa", Callback("row"), 20);
  ASSERT_NE(row, nullptr);
  row->SetWobble(4);
  const float pi = 3.14159265f;
  struct Case {
    uint32_t time;
    float height;
  };
  // -0.5 a cos(t / 75): a period of 150 pi ms.
  const auto at = [pi](float turns) { return static_cast<uint32_t>(std::lround(turns * 150 * pi)); };
  // With size 20 and amplitude 4 the height is 20 - 2 cos(t / 75). At time 0 that is 18, half a
  // turn later (236 ms) 22, and at a quarter turn (118 ms) the cosine is 0 and the height is 20.
  for (const Case& c : {Case{0, 18}, Case{at(0.5f), 22}, Case{at(1), 18}, Case{at(0.25f), 20}, Case{at(2), 18}}) {
    SCOPED_TRACE(c.time);
    row->GraphicUpdate(c.time);
    // The times are rounded to whole milliseconds, which moves the height by about 0.005 at the
    // steepest point, so an exact comparison would fail.
    EXPECT_NEAR(row->GetLabelText()->GetScale(), c.height, 0.02);
  }
  // Held: squashed, still.
  FingerPoints* zone = row->GetFingerPoints(BaseWindow::kZoneMain);
  ASSERT_TRUE(zone && zone->enabled);
  // The flag is set on the zone itself, with no pointer and no frame, so the label sees no times
  // other than those passed below.
  zone->pressed = true;
  // At these three phases a wobbling label would differ by up to 4 units. Getting 17 each time
  // shows that the hold replaces the wobble rather than adding to it.
  for (const uint32_t t : {at(0), at(0.25f), at(0.5f)}) {
    row->GraphicUpdate(t);
    EXPECT_FLOAT_EQ(row->GetLabelText()->GetScale(), 17) << t;
  }
  // The hold has to end before the next cases, which expect the plain size of 20 and not the
  // squashed 17.
  zone->pressed = false;
  struct Stop {
    const char* why;
    void (*set)(TextMenuItem&, bool);
  };
  // The lambdas capture nothing, so they convert to the plain function pointers of Stop. The
  // second one inverts its argument, so that true means "stopped" for both.
  const Stop stops[] = {
      {"disabled", [](TextMenuItem& r, bool on) { r.SetFlag(BaseWindow::kFlagDisabled, on); }},
      {"not enabled", [](TextMenuItem& r, bool on) { r.SetLabelEnabled(!on); }},
  };
  for (const Stop& stop : stops) {
    SCOPED_TRACE(stop.why);
    stop.set(*row, true);
    // Time 0 is where the wobble is at its lowest, 18. A reading of 20 can therefore not come from
    // a label that is still wobbling.
    row->GraphicUpdate(0);
    EXPECT_FLOAT_EQ(row->GetLabelText()->GetScale(), 20);
    // Undone before the next case, so each condition is shown to stop the wobble on its own.
    stop.set(*row, false);
  }
}

TEST_F(Rows, ADisabledRowKeepsItsColourGetsTheGreyShadowAndNoZone) {
  TextMenuItem* row = m_Menu->AddTextItem("Row", "aaaa", Callback("row"), 20);
  ASSERT_NE(row, nullptr);
  Frame();
  // Checked while the row is enabled, so that the zone being off at the end is known to come from
  // the flag.
  EXPECT_TRUE(row->IsFingerPointsEnabled(BaseWindow::kZoneMain));
  // A colour unlike the row's default, so a disabled look that overwrote the text colour would
  // show up. Disabling is expected to change the shadow alone.
  row->GetLabelText()->SetColour({1, 2, 3, 255});
  row->SetFlag(BaseWindow::kFlagDisabled, true);
  Frame();
  EXPECT_TRUE(Same(Node(row->GetLabelText())->GetTextColour(), {1, 2, 3, 255}));
  EXPECT_TRUE(Same(Node(row->GetLabelText())->GetShadowColour(), TextMenuItem::kDisabledShadow));
  EXPECT_FALSE(row->IsFingerPointsEnabled(BaseWindow::kZoneMain));
}

TEST_F(Rows, ARowWithoutACallbackIsItsTextSizeHighAndItsZoneHasNoMargin) {
  // Created directly and not through the menu's Add method, so the test holds the row itself, and
  // no callback is attached.
  ZelPtr<TextMenuItem> row = TextMenuItem::Create("Plain", "aaaa", TextMenuItem::kJustifyLeft, m_Menu.Get(), 20, 0, 1);
  ASSERT_TRUE(row);
  row->GraphicUpdate(20);
  EXPECT_FLOAT_EQ(row->GetHeight(), 20);
  const FingerPoints* zone = row->GetFingerPoints(BaseWindow::kZoneMain);
  // The text is 4 * 0.5 * 20 = 40 wide. Centre 20 and half width 20 make the zone run from 0 to
  // 40, exactly the label, with none of the margin that the first test finds.
  EXPECT_FLOAT_EQ(zone->offset.x, 20);
  EXPECT_FLOAT_EQ(zone->offset.y, 0);
  EXPECT_FLOAT_EQ(zone->halfWidth, 20);
  EXPECT_FLOAT_EQ(zone->halfHeight, 10);
}

TEST_F(Rows, AHeldOrWobblingLabelRebuiltEveryFrameLeavesOneNodeUnderTheMenu) {
  TextMenuItem* row = m_Menu->AddTextItem("Row", "aaaa", Callback("row"), 22);
  ASSERT_NE(row, nullptr);
  // The wobble changes the text size between frames, which forces the label to be rebuilt again
  // and again while it is not held.
  row->SetWobble(6);
  PointAt(33, 36);
  SetPointerDown(true);
  Frames(50);
  SetPointerDown(false);
  Frames(50);
  // Proves that the rebuilds took place. Without this, a label that was built once would also pass
  // the check on the child count.
  EXPECT_GT(row->GetLabelText()->GetBuildCount(), 50u);
  // A rebuild that attached a new node without removing the old one would make this number grow
  // with each build.
  EXPECT_EQ(m_Menu->pResource()->GetNumChildren(), 1u);
}

// ---- Edit, option and remove-team rows ---------------------------------------------------------

TEST_F(Rows, TheValueFitsItsShareLessTheArrowsRoomOnAnOptionRow) {
  int32_t selection = 0;
  EditMenuItem* edit = m_Menu->AddEditItem("Edit", "lab", "val", Callback("edit"), 300, 20);
  // The pair 0.4 and 0.6 divides the row's width between label and value. This row and the next
  // differ in the last argument, which decides how much room is kept for the arrows.
  OptionMenuItem* option =
      m_Menu->AddOptionItem("Option", "lab", kOptions, 5, &selection, 300, 20, 0.4f, 0.6f, 1, Callback("o"), 0, false);
  OptionMenuItem* roomy =
      m_Menu->AddOptionItem("Roomy", "lab", kOptions, 5, &selection, 300, 20, 0.4f, 0.6f, 1, Callback("o"), 0, true);
  ASSERT_TRUE(edit && option && roomy);
  // The limits come to 147 for the edit row, 180 - 40 = 140 for the option row and 180 - 64 = 116
  // for the roomy one. The room for the arrows grows with the text size, not with the row's width.
  EXPECT_FLOAT_EQ(edit->GetValueText()->GetWidthLimit(), 300 * 0.49f);
  EXPECT_FLOAT_EQ(option->GetValueText()->GetWidthLimit(), 300 * 0.6f - 2 * 20);
  EXPECT_FLOAT_EQ(roomy->GetValueText()->GetWidthLimit(), 300 * 0.6f - 3.2f * 20);
  EXPECT_EQ(Shown(edit), "val");
  AddText("Edit.Value", "Hello");
  // The argument is looked up as a text key, so the row shows the text registered under it and not
  // the key.
  edit->SetValueText("Edit.Value");
  EXPECT_EQ(Shown(edit), "Hello");
}

TEST_F(Rows, AnOptionRowFollowsItsVariableAndStepsRoundItsOptions) {
  // The row keeps the address of this variable, so the variable has to outlive the row's last
  // frame.
  int32_t selection = 1;
  OptionMenuItem* row =
      m_Menu->AddOptionItem("Option", "lab", kOptions, 5, &selection, 300, 20, 0.4f, 0.6f, 1, Callback("o"), 0, false);
  ASSERT_NE(row, nullptr);
  Frame();
  EXPECT_EQ(Shown(row), "o1");
  selection = 3;
  // Writing the variable does not touch the row; the text follows when the next frame compares the
  // two.
  EXPECT_EQ(Shown(row), "o1");
  Frame();
  EXPECT_EQ(Shown(row), "o3");
  // The same value again changes nothing.
  const std::string before = Shown(row);
  // An equal string could also come from building the same text again. The build count tells the
  // two apart and shows that an unchanged value costs no rebuild.
  const uint32_t builds = row->GetValueText()->GetBuildCount();
  Frame();
  EXPECT_EQ(Shown(row), before);
  EXPECT_EQ(row->GetValueText()->GetBuildCount(), builds);

  struct Step {
    int32_t from;
    bool next;
    int32_t to;
  };
  // The first two cases cross the ends: back from 0 gives 4, and on from 4 gives 0. The other two
  // move by one in the middle.
  for (const Step& s : {Step{0, false, 4}, Step{4, true, 0}, Step{2, true, 3}, Step{2, false, 1}}) {
    SCOPED_TRACE(s.from);
    selection = s.from;
    // Lets the row take up the starting value before it is stepped.
    Frame();
    const int before = Count("cursorselect");
    s.next ? row->SelectNext() : row->SelectPrevious();
    // No frame runs between the step and these checks, so the step itself must write the variable,
    // the index and the text.
    EXPECT_EQ(selection, s.to);
    EXPECT_EQ(row->GetCurrentIndex(), s.to);
    EXPECT_EQ(Shown(row), kOptions[s.to]);
    EXPECT_EQ(Count("cursorselect"), before + 1);
  }
  // An option row wraps at its ends and refuses no step, unlike the volume row, which stops there
  // with a reject sound.
  EXPECT_EQ(Count("fereject"), 0);
}

TEST_F(Rows, AClickOnAnArrowStepsTheOptionThatWay) {
  int32_t selection = 2;
  OptionMenuItem* row =
      m_Menu->AddOptionItem("Option", "lab", kOptions, 5, &selection, 300, 20, 0.4f, 0.6f, 1, Callback("o"), 0, false);
  ASSERT_NE(row, nullptr);
  Frame();
  // The value's share runs from -30 to 150 about the row; each arrow sits inside an end.
  const float half = OptionArrowStrip::kArrowAspect * 18;
  ASSERT_NE(row->GetArrowStrip(), nullptr);
  // The value's 0.6 share of 300 is 180, which leaves -150 to -30 for the label. The 18 in the
  // arrow's measure is the row's text size of 20 less 2.
  EXPECT_FLOAT_EQ(row->GetArrowStrip()->GetLeftAnchor().x, -30 + half);
  EXPECT_FLOAT_EQ(row->GetArrowStrip()->GetRightAnchor().x, 150 - half);
  const float y = row->GetPosition().y;
  // One click on the right arrow takes 2 to 3, then two on the left arrow take 3 back to 1. Both
  // directions are covered without reaching an end.
  Click(150 - half, y);
  Frame();
  EXPECT_EQ(selection, 3);
  Click(-30 + half, y);
  Frame();
  Click(-30 + half, y);
  Frame();
  EXPECT_EQ(selection, 1);
  EXPECT_EQ(Shown(row), "o1");
  EXPECT_TRUE(m_Recorder.calls.empty());  // the row's own callback is the label's
}

TEST_F(Rows, OneOptionDimsTheArrowsAndTurnsTheirZonesOffUnlessTheRowIsStatic) {
  int32_t a = 0, b = 0;
  // The two rows differ in the argument after the shares: 1 gives an ordinary row, -1 a static
  // one. Both have a single option, so stepping would lead nowhere in either.
  OptionMenuItem* single =
      m_Menu->AddOptionItem("Single", "lab", kOptions, 1, &a, 300, 20, 0.4f, 0.6f, 1, Callback("o"), 0, false);
  OptionMenuItem* still =
      m_Menu->AddOptionItem("Static", "lab", kOptions, 1, &b, 300, 20, 0.4f, 0.6f, -1, Callback("o"), 0, false);
  ASSERT_TRUE(single && still);
  Frame();
  EXPECT_EQ(single->GetSpriteSet()->GetColors()[0].a, 100);
  EXPECT_FALSE(single->IsFingerPointsEnabled(OptionMenuItem::kZoneNext));
  EXPECT_FALSE(single->IsFingerPointsEnabled(OptionMenuItem::kZonePrevious));
  EXPECT_TRUE(still->IsStatic());
  EXPECT_EQ(still->GetSpriteSet()->GetColors()[0].a, 255);
  // A static row has no arrow zone at all, while the single-option row has its zones switched off.
  // Code that asks a static row for this zone must be ready for null.
  EXPECT_EQ(still->GetFingerPoints(OptionMenuItem::kZoneNext), nullptr);
}

TEST_F(Rows, AnOptionIndexOutsideItsOptionsShowsTheNearestAndNoOptionsShowDashes) {
  int32_t selection = 4;
  ZelPtr<OptionMenuItem> row =
      OptionMenuItem::Create("Option", "lab", kOptions, 5, &selection, 300, 20, 0.4f, 0.6f, 1, m_Menu.Get(), false);
  ASSERT_TRUE(row);
  struct Case {
    int32_t value;
    const char* shown;
  };
  // The last value is the lowest int32_t, written as a subtraction because 2147483648 does not fit
  // the type before the minus is applied. It must clamp to the first option like -1 does.
  for (const Case& c : {Case{-1, "o0"}, Case{9, "o4"}, Case{2, "o2"}, Case{-2147483647 - 1, "o0"}}) {
    SCOPED_TRACE(c.value);
    selection = c.value;
    Frame();
    EXPECT_EQ(Shown(row.Get()), c.shown);
  }
  // Fewer options clamp the index.
  selection = 4;
  Frame();
  // The index was 4 of five options; with three left it falls to 2, the last valid one, without
  // waiting for a frame.
  row->SetOptions(kOptions, 3);
  EXPECT_EQ(row->GetCurrentIndex(), 2);
  // An empty list is refused: the row keeps its three options. Only a row created without options
  // shows the dashes.
  row->SetOptions(nullptr, 0);
  EXPECT_EQ(row->GetOptionCount(), 3u);

  int32_t none = 3;
  ZelPtr<OptionMenuItem> empty =
      OptionMenuItem::Create("Empty", "lab", nullptr, 0, &none, 300, 20, 0.4f, 0.6f, 1, m_Menu.Get(), false);
  ASSERT_TRUE(empty);
  Frame();
  EXPECT_EQ(Shown(empty.Get()), OptionMenuItem::kNoOptions);
  // With nothing to step through, neither call may write the variable. It stays at 3, although 3
  // is no valid index here.
  empty->SelectNext();
  empty->SelectPrevious();
  EXPECT_EQ(none, 3);
  EXPECT_EQ(Shown(empty.Get()), OptionMenuItem::kNoOptions);
}

TEST_F(Rows, ARemoveRowPulsesItsBinShrinksItWhenTouchedAndSoundsOncePerShrink) {
  TextMenuItem* label = m_Menu->AddTextItem("Label", "aa", Callback("label"), 20);
  RemoveTeamMenuItem* row =
      m_Menu->AddRemoveTeamItem("Remove", "lab", "val", Callback("remove"), false, 300, 20, 0.4f, 0.5f, 7);
  ASSERT_TRUE(label && row);
  EXPECT_EQ(row->GetTag(), 7);
  ASSERT_NE(row->GetIconRow(), nullptr);
  Frame();
  XSpriteSetInstance* sprites = row->GetSpriteSet();
  // The bin is drawn at 0.85 of the text size, 17 here, and the lambda below reads its width
  // afresh from the sprite set at each check.
  const float size = 20 * 0.85f;
  const auto drawn = [&] { return sprites->GetSizes()[0].x; };
  // The pulse adds at most 0.6 either way. The expected value uses the task manager's graphic
  // time, because the frame has just drawn with it.
  EXPECT_NEAR(drawn(), size + 0.6f * std::cos(static_cast<float>(ControlsTest::Tasks()->GetGraphicTime()) / 150), 1e-3);

  // A tap: one sound; the shrink lasts two graphic updates after the last press.
  const float y = row->GetPosition().y;
  Click(0, y);
  EXPECT_EQ(Count("fehighlight"), 1);
  EXPECT_FLOAT_EQ(drawn(), 0.8f * size);
  Frame();  // the click presses again: the shrink restarts, silently
  EXPECT_FLOAT_EQ(drawn(), 0.8f * size);
  EXPECT_EQ(m_Recorder.calls, (std::vector<std::string>{"remove"}));
  Frame();
  EXPECT_FLOAT_EQ(drawn(), 0.8f * size);
  Frame();
  // While pulsing, the width stays between 16.4 and 17.6, so it cannot equal the shrunken 13.6 at
  // any phase, and the exact time does not matter.
  EXPECT_NE(drawn(), 0.8f * size);
  EXPECT_EQ(Count("fehighlight"), 1);

  // Held: pressed again every tick, one sound; again only after the shrink ran out.
  PointAt(0, y);
  SetPointerDown(true);
  Frames(10);
  EXPECT_EQ(Count("fehighlight"), 2);
  EXPECT_FLOAT_EQ(drawn(), 0.8f * size);
  SetPointerDown(false);
  // Five frames are more than the two updates a shrink lasts, so the next press counts as a new
  // one and brings the total to 3.
  Frames(5);
  SetPointerDown(true);
  Frames(2);
  EXPECT_EQ(Count("fehighlight"), 3);
  SetPointerDown(false);
  Frames(5);

  // Disabled: dim, still, its zone off.
  row->SetFlag(BaseWindow::kFlagDisabled, true);
  Frames(2);
  EXPECT_EQ(sprites->GetColors()[0].a, 100);
  // Exactly 17, with no cosine term: a disabled row neither pulses nor stays shrunk.
  EXPECT_FLOAT_EQ(drawn(), size);
  EXPECT_FALSE(row->IsFingerPointsEnabled(RemoveTeamMenuItem::kZoneRemove));
}

TEST_F(Rows, RowsWhoseDecorationsAreMissingDrawWithoutThemAndSaySoOnce) {
  // Has to run before the rows are created, because they look for their sprite sets at that point.
  ControlsTest::LoadResources(ControlsTest::BoxMeshes());  // no sprite sets
  // Capturing starts before the rows exist, so messages logged during their creation are counted
  // too.
  VunksTest::LogCapture log;
  int32_t selection = 1, level = 2;
  OptionMenuItem* option =
      m_Menu->AddOptionItem("Option", "lab", kOptions, 5, &selection, 300, 20, 0.4f, 0.6f, 1, Callback("o"), 0, false);
  RemoveTeamMenuItem* remove =
      m_Menu->AddRemoveTeamItem("Remove", "lab", "val", Callback("r"), false, 300, 20, 0.4f, 0.5f, 0);
  VolumeItem* volume = m_Menu->AddVolumeItem("Volume", "lab", &level, Callback("v"), 300, 20);
  ASSERT_TRUE(option && remove && volume);
  // The rows are created even so, with null where the decoration would be. Code that uses these
  // getters must check for null.
  EXPECT_EQ(option->GetSpriteSet(), nullptr);
  EXPECT_EQ(remove->GetIconRow(), nullptr);
  EXPECT_EQ(volume->GetSpriteSet(), nullptr);
  Frames(3);
  // Stepping from 1 to 2 still updates the value when there are no arrows to move.
  option->SelectNext();
  EXPECT_EQ(Shown(option), "o2");
  // One message per decoration after three frames and a step shows that the lookup is not reported
  // again on each update.
  EXPECT_EQ(log.Count("MenuOptionArrows"), 1u);
  EXPECT_EQ(log.Count("MenuIcons"), 1u);
  EXPECT_EQ(log.Count("MenuVolumeBar"), 1u);
}

// ---- Yes/no and join-game rows -----------------------------------------------------------------

TEST_F(Rows, AYesNoRowShowsItsStateGreysWhileDisabledAndFlashesWhenTapped) {
  YesNoMenuItem* row = m_Menu->AddYesNoItem("YesNo", "aaaa", Callback("yesno"), true, 300, 20);
  ASSERT_NE(row, nullptr);
  MenuIconRow* marks = row->GetMarkStrip();
  ASSERT_NE(marks, nullptr);
  EXPECT_EQ(marks->GetKind(), YesNoMenuItem::kMarkYes);
  EXPECT_FLOAT_EQ(row->GetMarkSize(), 0.85f * 20);
  // The mark stands right, inside the row's width.
  EXPECT_FLOAT_EQ(marks->GetPosition().x, 150 - row->GetMarkSize() / 2 - 10);
  Frame();
  EXPECT_EQ(row->GetMarks()->GetColors()[0].a, 255);
  EXPECT_TRUE(row->IsFingerPointsEnabled(YesNoMenuItem::kZoneYesNo));

  // The same state changes nothing; the other one switches the mark.
  row->SetState(true);
  EXPECT_EQ(marks->GetKind(), YesNoMenuItem::kMarkYes);
  // The new mark is read without a frame in between, so SetState must switch it at once.
  row->SetState(false);
  EXPECT_EQ(marks->GetKind(), YesNoMenuItem::kMarkNo);
  EXPECT_FALSE(row->GetState());

  // Disabled: the mark greys and the row's zone is off until it is enabled again.
  row->SetFlag(BaseWindow::kFlagDisabled, true);
  Frame();
  EXPECT_EQ(row->GetMarks()->GetColors()[0].a, 100);
  EXPECT_EQ(row->GetMarkColour().a, 100);
  EXPECT_FALSE(row->IsFingerPointsEnabled(YesNoMenuItem::kZoneYesNo));
  row->SetFlag(BaseWindow::kFlagDisabled, false);
  // Clearing the flag does not switch the zone back on; the next frame does. Until then the row
  // shown as enabled takes no taps.
  EXPECT_FALSE(row->IsFingerPointsEnabled(YesNoMenuItem::kZoneYesNo));
  Frame();
  EXPECT_TRUE(row->IsFingerPointsEnabled(YesNoMenuItem::kZoneYesNo));

  // A tap on the label flashes the mark with one sound, and runs the row's callback.
  const FingerPoints* label = row->GetFingerPoints(BaseWindow::kZoneMain);
  ASSERT_NE(label, nullptr);
  Click(label->offset.x, row->GetPosition().y);
  EXPECT_EQ(Count("fehighlight"), 1);
  // Read straight after the click, while the flash is still counting down; the frames that follow
  // would run it out.
  EXPECT_GT(marks->GetPressCountdown(), 0);
  Frames(4);
  EXPECT_EQ(m_Recorder.calls, (std::vector<std::string>{"yesno"}));
}

TEST_F(Rows, AJoinGameRowShowsItsOptionWithoutCyclingAndItsSecondMarksOnlyWhileEnabled) {
  int32_t selection = 1;
  // Both rows share one selection and the same options. They differ in the enabled flag, and in
  // the number that GetValue returns unchanged.
  JoinGameMenuItem* off =
      m_Menu->AddJoinGameItem("Off", "lab", kOptions, 5, &selection, 300, 20, false, 42, Callback("off"));
  JoinGameMenuItem* on = m_Menu->AddJoinGameItem("On", "lab", kOptions, 5, &selection, 300, 20, true, 7, Callback("on"));
  ASSERT_TRUE(off && on);
  EXPECT_EQ(off->GetValue(), 42);
  EXPECT_TRUE(off->HasFlag(BaseWindow::kFlagDisabled, false));
  EXPECT_FALSE(on->HasFlag(BaseWindow::kFlagDisabled, false));
  EXPECT_EQ(Shown(on), "o1");
  Frame();
  // Neither row cycles: no arrow zones.
  EXPECT_FALSE(on->IsFingerPointsEnabled(OptionMenuItem::kZoneNext));
  EXPECT_FALSE(on->IsFingerPointsEnabled(OptionMenuItem::kZonePrevious));
  ASSERT_TRUE(off->GetSecondSprites() && on->GetSecondSprites());
  // On the disabled row the first marks dim to alpha 100 but stay visible, while the second ones
  // go to 0 and vanish.
  EXPECT_EQ(off->GetFirstSprites()->GetColors()[0].a, 100);
  EXPECT_EQ(off->GetSecondSprites()->GetColors()[0].a, 0);
  EXPECT_EQ(on->GetFirstSprites()->GetColors()[0].a, 255);
  const XColor4ub blue = on->GetSecondSprites()->GetColors()[0];
  EXPECT_TRUE(Same(blue, XColor4ub{155, 200, 255, 255}));
  EXPECT_FALSE(off->IsFingerPointsEnabled(JoinGameMenuItem::kZoneJoin));
  EXPECT_TRUE(on->IsFingerPointsEnabled(JoinGameMenuItem::kZoneJoin));
}

// ---- Multi-text and volume rows ----------------------------------------------------------------

TEST_F(Rows, TwoColumnsSitFlushLeftAndRightPulseUnderTheCursorAndKeepTheirColourDisabled) {
  // The number beside each text sets its side: the column given 4 lands at -150 and the one given
  // 8 at 150, the two ends of the row.
  const MultiTextMenuItem::Column columns[] = {{XString("aaaa"), 4}, {XString("bb"), 8}};
  MultiTextMenuItem* row = m_Menu->AddMultiTextItem("Multi", columns, 2, Callback("m"), 300, 20);
  ASSERT_NE(row, nullptr);
  Frame();
  LimitedSizeText* left = row->GetColumnText(0);
  LimitedSizeText* right = row->GetColumnText(1);
  EXPECT_FLOAT_EQ(left->GetWidthLimit(), 150);
  EXPECT_FLOAT_EQ(right->GetWidthLimit(), 150);
  EXPECT_FLOAT_EQ(Node(left)->GetPosition()->x, -150);
  EXPECT_FLOAT_EQ(Node(right)->GetPosition()->x, 150);
  EXPECT_TRUE(Same(Node(left)->GetTextColour(), kPink));

  const XColor4ub cursor{10, 20, 30, 255};
  row->SetCursorColour(cursor);
  row->SetCursorOver(true);
  // At time 0 the text under the cursor is 20 * 1.025 = 20.5, and its shadow is made fully
  // transparent.
  row->GraphicUpdate(0);
  EXPECT_FLOAT_EQ(left->GetScale(), 20 * 1.025f);
  EXPECT_TRUE(Same(Node(left)->GetTextColour(), cursor));
  EXPECT_EQ(Node(left)->GetShadowColour().a, 0);
  // Disabled first and left by the cursor afterwards, the text keeps the cursor's colour instead
  // of going back to pink. The disabled look moves pink to the shadow.
  row->SetFlag(BaseWindow::kFlagDisabled, true);
  row->SetCursorOver(false);
  row->GraphicUpdate(20);
  EXPECT_TRUE(Same(Node(left)->GetTextColour(), cursor));
  EXPECT_TRUE(Same(Node(left)->GetShadowColour(), kPink));

  // The count is held to what the row has room for.
  const MultiTextMenuItem::Column five[] = {
      {XString("a"), 4}, {XString("b"), 0}, {XString("c"), 8}, {XString("d"), 0}, {XString("e"), 0}};
  // A count of 0 is raised to 1 and 5 is cut to 3, so there is at least one column to read. The
  // width is shared by the held count: 300, 100 and 150.
  for (const auto& [count, held] : {std::pair{0u, 1u}, std::pair{5u, 3u}, std::pair{2u, 2u}}) {
    ZelPtr<MultiTextMenuItem> m = MultiTextMenuItem::Create("M", five, count, m_Menu.Get(), 20, 300, 1);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->GetColumnCount(), held);
    EXPECT_FLOAT_EQ(m->GetColumnText(0)->GetWidthLimit(), 300.0f / static_cast<float>(held));
  }
}

TEST_F(Rows, AVolumeRowShowsItsLevelBetweenTheArrowsItCanStepTo) {
  int32_t level = 0;
  VolumeItem* row = m_Menu->AddVolumeItem("Volume", "lab", &level, Callback("v"), 300, 20);
  ASSERT_NE(row, nullptr);
  XSpriteSetInstance* sprites = row->GetSpriteSet();
  ASSERT_NE(sprites, nullptr);
  ASSERT_EQ(sprites->GetNumSprites(), 8u);
  ASSERT_EQ(sprites->GetNumFrames(), 12u);
  EXPECT_FLOAT_EQ(sprites->GetFrameSizes()[5].x, 1);  // the full bar, 64 of 64
  struct Case {
    int32_t variable;
    int32_t level;
    bool left, right, bar;
  };
  // The values 9 and -3 lie outside the range and are shown as 4 and 0. An arrow hides where no
  // step is left on its side, and the bar hides at level 0.
  for (const Case& c : {Case{0, 0, false, true, false}, Case{4, 4, true, false, true}, Case{9, 4, true, false, true},
                        Case{-3, 0, false, true, false}, Case{2, 2, true, true, true}}) {
    SCOPED_TRACE(c.variable);
    level = c.variable;
    Frame();
    EXPECT_EQ(row->GetLevel(), c.level);
    // The sprites work in pairs: 0 and 1 for the left arrow, 2 and 3 for the right, 4 and 5 for
    // the bar. The last two stay off in every case.
    const uint8_t* on = sprites->GetEnables();
    EXPECT_EQ(on[0] && on[1], c.left);
    EXPECT_EQ(on[2] && on[3], c.right);
    EXPECT_EQ(on[4] && on[5], c.bar);
    EXPECT_FALSE(on[6] || on[7]);
    if (c.bar) {
      // Level 4 uses frames 5 and 11, the last of the twelve, and level 2 uses 3 and 9. Level 0
      // has its bar hidden, so its frame numbers are not checked.
      EXPECT_EQ(sprites->GetFrameNumbers()[4], c.level + 1);
      EXPECT_EQ(sprites->GetFrameNumbers()[5], c.level + 7);
    }
  }
  level = 4;
  Frame();
  // A step past an end leaves the variable alone and plays the reject sound; it does not wrap
  // round as an option row does.
  row->StepUp();
  EXPECT_EQ(level, 4);
  EXPECT_EQ(Count("fereject"), 1);
  level = 3;
  Frame();
  row->StepDown();
  EXPECT_EQ(level, 2);
  EXPECT_EQ(Count("cursorselect"), 1);
  level = 0;
  Frame();
  row->StepDown();
  EXPECT_EQ(level, 0);
  EXPECT_EQ(Count("fereject"), 2);
}

TEST_F(Rows, AVolumeLabelWiderThanHalfTheRowShrinksButNeverBelowTen) {
  AddText("Volume.Short", "aa");
  AddText("Volume.Long", "cccccccccc");  // 10 wide at size 1
  int32_t level = 2;
  struct Case {
    const char* key;
    float width;
    float scale;
  };
  // "aa" is 20 wide and fits. The long text would be 200 wide against half of 300, so it shrinks
  // to 150 / 10 = 15. In a row of 100 it would need 5, but the floor of 10 holds and the label
  // stays wider than its half.
  for (const Case& c : {Case{"Volume.Short", 300, 20}, Case{"Volume.Long", 300, 15}, Case{"Volume.Long", 100, 10}}) {
    SCOPED_TRACE(c.key);
    VolumeItem* row = m_Menu->AddVolumeItem(c.key, c.key, &level, Callback("v"), c.width, 20);
    ASSERT_NE(row, nullptr);
    Frame();
    EXPECT_FLOAT_EQ(row->GetLabelText()->GetScale()->y, c.scale);
    EXPECT_FLOAT_EQ(row->GetLabelText()->GetPosition()->x, -c.width / 2);
  }
  // A key without a text says so.
  VolumeItem* missing = m_Menu->AddVolumeItem("Missing", "Volume.None", &level, Callback("v"), 300, 20);
  // The row is still created, and its label names the missing key where the text would have been.
  EXPECT_EQ(missing->GetLabelText()->GetText(), "Error: <Volume.None> Missing");
}

}  // namespace
