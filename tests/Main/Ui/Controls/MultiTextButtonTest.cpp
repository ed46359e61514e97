// The multi-text button on a screen of its own: its two layouts (with and without an icon) and a
// layout mode that places nothing, the title fraction kept in [0, 1], the layers at creation and
// after the first frame, its zone following visibility and the disabled flag, a click through
// the screen's pointer pass, its box's looks; and the multi-text cell sizing its button.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "GridCellFixture.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TaskObject.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/Q7_MultiLineText.h"
#include "VunksVUD/Ui/Q7_MultiTextButton.h"
#include "VunksVUD/Ui/Q7_MultiTextGridItem.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"

namespace {

using GridCellTest::Receiver;

// Positions in these tests are offsets of a part's centre from its parent's centre, with y growing
// upwards. In a button 200 high the top edge is therefore y = 100, and a part at y 85 with height
// 20 spans 75 to 95.
class MultiTextButtons : public GridCellTest::CellFixture {
 protected:
  // A w x h button named "Choice" with a title, subtitle and wrapped text, no intro, no tilt.
  static ScreenControlStruct_MultiTextButton Record(uint32_t layout, float w, float h) {
    // Fields not set here keep the record's defaults, among them no icon (-1), a title fraction of
    // 0.25 and layer 27. A test that needs something else changes it on the returned record before
    // making the button.
    ScreenControlStruct_MultiTextButton desc;
    desc.name = "Choice";
    desc.width = w;
    desc.height = h;
    desc.introType = 0;
    desc.rotationMin = desc.rotationMax = 0;
    desc.layoutMode = layout;
    // pad comes off both sides of the texts and gap separates the rows. A width of 300 leaves 300
    // - 2 * 10 = 280 for the title, whose top edge lies 5 below the button's.
    desc.pad = 10;
    desc.gap = 5;
    desc.title = "Quick match";
    desc.subtitle = "Two players";
    desc.multiText = "Play a match against someone.";
    return desc;
  }
  // Takes the record by value, so neither the parent set here nor anything Create writes into the
  // record reaches the caller's copy. The result can be empty, so callers assert it before use.
  ZelPtr<Q7_MultiTextButton> Make(ScreenControlStruct_MultiTextButton desc) {
    desc.requestedParent = Root();
    ZelPtr<Q7_MultiTextButton> b = Q7_MultiTextButton::Create(desc);
    EXPECT_TRUE(b);
    // One frame has to run before anything is measured, because the tests expect the parts to be
    // laid out and the change flags to be clear on return.
    if (b) Next(*b);
    return b;
  }
};

// Centre and size of a window relative to its parent, in the order ExpectRect compares them.
struct Rect {
  float x, y, w, h;
};

// The ASSERT leaves only this helper on a null window and the calling test goes on, so a test that
// later dereferences the same part needs its own check. The trace names the part in the failure
// message.
void ExpectRect(BaseWindow* w, const Rect& r, const char* what) {
  SCOPED_TRACE(what);
  ASSERT_NE(w, nullptr);
  EXPECT_NEAR(w->GetPosition().x, r.x, 1e-3f);
  EXPECT_NEAR(w->GetPosition().y, r.y, 1e-3f);
  EXPECT_NEAR(w->GetSize().x, r.w, 1e-3f);
  EXPECT_NEAR(w->GetSize().y, r.h, 1e-3f);
}

// Pins the defaults that records in the other tests rely on, then goes through AddControl and
// CreateItem, which get only a record and must pick the class from its type.
TEST_F(MultiTextButtons, TheRecordsGiveTheirDefaultsAndTheFactoriesMakeButtonAndCell) {
  ScreenControlStruct_MultiTextButton b;
  // A record answers to code 0 as well as to its own code and to nothing else in the range tried.
  for (uint32_t code = 0; code < 30; ++code) EXPECT_EQ(b.IsOfType(code), code == 0 || code == 17) << code;
  EXPECT_EQ(b.multiTextColourSet, 19u);
  EXPECT_EQ(b.colourSet, 2u);
  EXPECT_EQ(b.sceneBin, 27);
  EXPECT_FLOAT_EQ(b.titleFraction, 0.25f);
  EXPECT_EQ(b.boxStyle, 6u);
  EXPECT_EQ(b.shown, 1);
  EXPECT_EQ(b.iconGraphicId, -1);
  EXPECT_FLOAT_EQ(b.iconScale, 1);
  EXPECT_EQ(b.layoutMode, 1u);
  EXPECT_FLOAT_EQ(b.rotationMin, -0.02f);
  EXPECT_FLOAT_EQ(b.rotationMax, 0.02f);
  GridItemStruct_MultiText cell;
  for (uint32_t type = 0; type < 25; ++type) EXPECT_EQ(cell.IsOfType(type), type == 0 || type == 16) << type;
  EXPECT_EQ(cell.colourSet, 19u);
  EXPECT_EQ(cell.multiTextColourSet, 19u);
  EXPECT_EQ(cell.title, nullptr);
  EXPECT_EQ(cell.multiTextIsKey, 0);

  ScreenControlStruct_MultiTextButton record = Record(0, 300, 200);
  ZelPtr<BaseWindow> made = m_Screen->AddControl(&record);
  // Cast gives null for a window of another class, so this proves which class was made and not
  // merely that a window came back.
  ASSERT_NE(Q7_MultiTextButton::Cast(made.Get()), nullptr);
  EXPECT_EQ(made->GetParent(), Root());

  ScreenControlStruct_GridBox list;
  list.name = "List";
  list.width = 400;
  list.height = 300;
  ZelPtr<BaseWindow> grid = m_Screen->AddControl(&list);
  ASSERT_NE(GridList::Cast(grid.Get()), nullptr);
  cell.name = "Row";
  ZelPtr<BaseGridItem> item = GridList::Cast(grid.Get())->CreateItem(&cell, GridList::kAppend);
  ASSERT_NE(Q7_MultiTextGridItem::Cast(item.Get()), nullptr);
  ASSERT_NE(Q7_MultiTextGridItem::Cast(item.Get())->GetButton(), nullptr);
  // The cell names its button after itself: "Row" plus "MTButton".
  EXPECT_STREQ(Q7_MultiTextGridItem::Cast(item.Get())->GetButton()->GetName().c_str(), "RowMTButton");
}

TEST_F(MultiTextButtons, EachLayoutPlacesTheTitleIconSubtitleAndWrappedText) {
  struct Case {
    const char* what;
    uint32_t layout;
    float w, h;
    int32_t icon;
    float extraGap;
    // For the stacked row, from the top edge at 100 down: gap 5, title 95 to 75, gap, icon 70 to
    // -20, gap, subtitle -25 to -45, gap, text -50 to -100. With the icon on the left, the icon is
    // centred on the left edge and covers -250 to -150, so the texts run from -150 to 200 - 10 =
    // 190: width 340, centre 20.
    Rect title, icon_, subtitle, multi;
    // The text size expected along with the rectangle of the wrapped text.
    float multiTextSize;
    // Checks that the title's height scales too. Icon left at height 200 gives a title of 0.25 *
    // 200 = 50 and a centre of 100 - 5 - 25 = 70; stacked at height 400 gives a title of 40 and
    // 200 - 5 - 20 = 175.
    float titleYWhenTwiceAsHigh;
  };
  // The subtitle of the icon-left layout keeps its creation size (9 x 9) at the centre.
  const Case cases[] = {
      {"stacked", 0, 300, 200, 3, 0, {0, 85, 280, 20}, {0, 25, 110, 90}, {0, -35, 110, 20}, {0, -75, 280, 50}, 10, 175},
      {"icon left", 1, 400, 100, 3, 1, {20, 32.5f, 340, 25}, {-200, 0, 100, 100}, {0, 0, 9, 9},
       {20, -18, 340, 54}, 18, 70},
      {"icon left, no icon", 1, 400, 100, -1, 1, {0, 32.5f, 380, 25}, {}, {0, 0, 9, 9}, {0, -18, 380, 54}, 18, 70},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenControlStruct_MultiTextButton desc = Record(c.layout, c.w, c.h);
    desc.iconGraphicId = c.icon;
    // The extra gap comes out of the wrapped text's height: 100 - 25 for the title - 4 * 5 - 1 =
    // 54.
    desc.multiTextGap = c.extraGap;
    ZelPtr<Q7_MultiTextButton> b = Make(desc);
    ASSERT_TRUE(b);
    ExpectRect(b->GetTitleControl(), c.title, "title");
    ExpectRect(b->GetSubtitleControl(), c.subtitle, "subtitle");
    ExpectRect(b->GetMultiTextControl(), c.multi, "multi-line text");
    EXPECT_FLOAT_EQ(b->GetMultiTextControl()->GetTextSize(), c.multiTextSize);
    // Without an icon graphic no child window is created at all, and the empty rectangle in that
    // row is never read.
    if (c.icon == -1) {
      EXPECT_EQ(b->GetIcon(), nullptr);
      EXPECT_EQ(b->FindChild("Icon"), nullptr);
    } else {
      ExpectRect(b->GetIcon(), c.icon_, "icon");
      EXPECT_EQ(b->FindChild("Icon"), b->GetIcon());
      EXPECT_EQ(b->GetIcon()->GetFrames(), std::vector<int32_t>{3});
    }
    EXPECT_EQ(b->FindChild("ChoiceSingleText"), b->GetTitleControl());
    EXPECT_EQ(b->FindChild("ChoiceSubTitleText"), b->GetSubtitleControl());
    EXPECT_EQ(b->FindChild("ChoiceMultiText"), b->GetMultiTextControl());
    EXPECT_STREQ(b->GetTitleControl()->GetText().c_str(), "Quick match");
    EXPECT_STREQ(b->GetSubtitleControl()->GetText().c_str(), "Two players");
    EXPECT_STREQ(b->GetMultiTextControl()->GetText().c_str(), "Play a match against someone.");
    ASSERT_NE(b->GetBox(), nullptr);
    EXPECT_FLOAT_EQ(b->GetBox()->GetSize().x, c.w);
    EXPECT_FLOAT_EQ(b->GetBox()->GetSize().y, c.h);
    // The frame run in Make has consumed the pending changes, so a later change flag can only come
    // from a later setter.
    EXPECT_EQ(b->GetChangeFlags() & Q7_MultiTextButton::kAllChanges, 0u);
    // A new size lays the parts out again.
    b->SetSize(c.w, 2 * c.h);
    // SetSize alone is not measured: the parts are read after the next frame has laid them out.
    Next(*b);
    EXPECT_NEAR(b->GetTitleControl()->GetPosition().y, c.titleYWhenTwiceAsHigh, 1e-3f);
    // Closed before the next round puts another button named "Choice" on the same root.
    b->Close();
  }

  // Any other layout mode leaves every part at its creation size, at the centre.
  ZelPtr<Q7_MultiTextButton> b = Make([] {
    // The icon is included so that all four parts are seen to stay unplaced; its creation size is
    // 200 x 200, while the texts start at 9 x 9.
    ScreenControlStruct_MultiTextButton d = Record(2, 300, 200);
    d.iconGraphicId = 3;
    return d;
  }());
  ASSERT_TRUE(b);
  ExpectRect(b->GetTitleControl(), {0, 0, 9, 9}, "title");
  ExpectRect(b->GetSubtitleControl(), {0, 0, 9, 9}, "subtitle");
  ExpectRect(b->GetMultiTextControl(), {0, 0, 9, 9}, "multi-line text");
  ExpectRect(b->GetIcon(), {0, 0, 200, 200}, "icon");
}

// Creation and the setter treat a bad fraction differently. Creation clamps it, so 1.5 becomes 1,
// while SetTitleFraction drops it and keeps the old value.
TEST_F(MultiTextButtons, TheTitleFractionStaysInZeroToOne) {
  ScreenControlStruct_MultiTextButton desc = Record(1, 400, 100);
  desc.titleFraction = 1.5f;
  ZelPtr<Q7_MultiTextButton> b = Make(desc);
  ASSERT_TRUE(b);
  EXPECT_FLOAT_EQ(desc.titleFraction, 1.5f);  // the copy Make was given
  desc.requestedParent = Root();
  desc.name = "Second";
  ZelPtr<Q7_MultiTextButton> second = Q7_MultiTextButton::Create(desc);
  ASSERT_TRUE(second);
  // Create clamps in the record it is handed, so a caller sees the corrected value. The button
  // made through Make clamped only Make's copy.
  EXPECT_FLOAT_EQ(desc.titleFraction, 1.0f);
  EXPECT_FLOAT_EQ(second->GetTitleFraction(), 1.0f);
  EXPECT_FLOAT_EQ(b->GetTitleFraction(), 1.0f);
  // At fraction 1 the title is as high as the whole button: 1 * 100.
  EXPECT_NEAR(b->GetTitleControl()->GetSize().y, 100, 1e-3f);

  // Clamping -0.01 would give 0, so the unchanged 1 shows that the call was dropped. For 1.01
  // clamping would give 1 again, which is why the change flags are checked too. NaN must be
  // refused as well, although it compares false with both bounds.
  for (float ignored : {-0.01f, 1.01f, std::numeric_limits<float>::quiet_NaN()}) {
    b->SetTitleFraction(ignored);
    EXPECT_FLOAT_EQ(b->GetTitleFraction(), 1.0f) << ignored;
    EXPECT_EQ(b->GetChangeFlags() & Q7_MultiTextButton::kAllChanges, 0u) << ignored;
  }
  // A new fraction moves the title and resizes the wrapped text below it.
  b->SetTitleFraction(0.25f);
  Next(*b);
  ExpectRect(b->GetTitleControl(), {0, 32.5f, 380, 25}, "title");
  // This record sets no extra gap, so the text gets 100 - 25 - 4 * 5 = 55, one more than in the
  // layout table.
  EXPECT_NEAR(b->GetMultiTextControl()->GetSize().y, 55, 1e-3f);
}

TEST_F(MultiTextButtons, Layer91KeepsTheCreationLayersAndAnyOtherRaisesTheTitleAboveTheText) {
  struct Case {
    uint8_t layer;
    uint8_t box, title, subtitle, multi, icon;
  };
  // Layer 91 makes the button report 27, with the texts and icon one or two layers above. Layer 40
  // is taken as it is: box 40, wrapped text 41, and title, subtitle and icon 42.
  const Case cases[] = {{91, 27, 28, 28, 29, 29}, {40, 40, 42, 42, 41, 42}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.layer));
    ScreenControlStruct_MultiTextButton desc = Record(0, 300, 200);
    desc.sceneBin = c.layer;
    desc.iconGraphicId = 3;
    ZelPtr<Q7_MultiTextButton> b = Make(desc);
    ASSERT_TRUE(b);
    // Every part is dereferenced below, so a missing one has to end the test here.
    ASSERT_TRUE(b->GetBox() && b->GetTitleControl() && b->GetSubtitleControl() && b->GetMultiTextControl() &&
                b->GetIcon());
    EXPECT_EQ(b->GetLayer(), c.layer == 91 ? 27 : c.layer);
    EXPECT_EQ(b->GetBox()->GetLayer(), c.box);
    EXPECT_EQ(b->GetTitleControl()->GetRenderLayer(), c.title);
    EXPECT_EQ(b->GetSubtitleControl()->GetRenderLayer(), c.subtitle);
    EXPECT_EQ(b->GetMultiTextControl()->GetRenderLayer(), c.multi);
    EXPECT_EQ(b->GetIcon()->GetLayer(), c.icon);
    b->Close();
  }
}

TEST_F(MultiTextButtons, ItsZoneFollowsVisibilityAndTheDisabledFlagAndAClickQueuesItsCallbackOnce) {
  // Declared before the buttons because the callback holds a plain pointer to it.
  Receiver receiver;
  ScreenControlStruct_MultiTextButton desc = Record(1, 400, 100);
  desc.callback = GenericCallback::ZeroParam<Receiver>::Make(&Receiver::Run, &receiver);
  desc.selected = 1;
  ZelPtr<Q7_MultiTextButton> b = Make(desc);
  ASSERT_TRUE(b);
  MenuBox* box = b->GetBox();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(b->IsSelected());
  EXPECT_TRUE(box->GetFlags() & MenuBox::kSelectedLook);
  EXPECT_TRUE(b->IsFingerPointsEnabled(BaseWindow::kZoneMain));
  const FingerPoints* zone = b->GetFingerPoints(BaseWindow::kZoneMain);
  ASSERT_NE(zone, nullptr);
  // The zone stores half extents: 400 / 2 and 100 / 2.
  EXPECT_FLOAT_EQ(zone->halfWidth, 200);
  EXPECT_FLOAT_EQ(zone->halfHeight, 50);

  struct Step {
    bool shown, disabled, zone;
  };
  // The zone is on only when the button is shown and not disabled, so all four combinations
  // appear. The last row returns to shown and enabled, which the click below depends on.
  const Step steps[] = {{true, true, false}, {true, false, true}, {false, false, false}, {false, true, false},
                        {true, false, true}};
  for (const Step& s : steps) {
    b->SetShown(s.shown);
    b->SetFlag(BaseWindow::kFlagDisabled, s.disabled);
    Next(*b);
    EXPECT_EQ(b->IsFingerPointsEnabled(BaseWindow::kZoneMain), s.zone) << s.shown << s.disabled;
    EXPECT_EQ(box->IsVisible(), s.shown) << s.shown << s.disabled;
    EXPECT_EQ(b->GetTitleControl()->IsShown(), s.shown) << s.shown << s.disabled;
    // The box has no disabled look.
    EXPECT_FALSE(box->GetFlags() & MenuBox::kDisabledLook) << s.shown << s.disabled;
  }

  Pass(*b, false);  // the pointer up once after the screen came up
  Pass(*b, true);
  EXPECT_TRUE(b->IsPressed());
  EXPECT_TRUE(box->GetFlags() & MenuBox::kPressedLook);
  // The press only changes the look; the callback is queued on release.
  EXPECT_EQ(m_World.Queued(), 0u);
  Pass(*b, false);
  EXPECT_FALSE(box->GetFlags() & MenuBox::kPressedLook);
  EXPECT_EQ(m_World.Queued(), 1u);
  // Another pass with the pointer still up must not queue the callback a second time. It runs only
  // when the queue does.
  Pass(*b, false);
  RunQueue();
  EXPECT_EQ(receiver.calls, 1);

  // Made hidden, its box and parts start hidden and its zone off.
  desc.name = "Hidden";
  // The record is reused, so this button has the same callback and selected flag and differs only
  // in name and visibility.
  desc.shown = 0;
  ZelPtr<Q7_MultiTextButton> hidden = Make(desc);
  ASSERT_TRUE(hidden && hidden->GetBox());
  EXPECT_FALSE(hidden->GetBox()->IsVisible());
  EXPECT_FALSE(hidden->IsFingerPointsEnabled(BaseWindow::kZoneMain));
}

TEST_F(MultiTextButtons, TheSettersReachTheirParts) {
  // The text must be in the store before the setter looks up the key. The flag passed with each
  // string says whether it is a key or the literal text.
  AddText("FEText.Title", "Online");
  ZelPtr<Q7_MultiTextButton> b = Make(Record(0, 300, 200));
  ASSERT_TRUE(b);
  b->SetTitle("FEText.Title", true);
  b->SetSubtitle("Four players", false);
  b->SetMultiText("Another text", false);
  b->SetTitleJustification(Q7_StaticText::kJustifyLeft);
  b->SetMultiTextJustification(Q7_StaticText::kJustifyRight);
  b->SetMultiTextColourSet(7);
  // No frame is run after the setters, so each value has to reach its child control at once.
  EXPECT_STREQ(b->GetTitleControl()->GetText().c_str(), "Online");
  EXPECT_STREQ(b->GetSubtitleControl()->GetText().c_str(), "Four players");
  EXPECT_STREQ(b->GetMultiTextControl()->GetText().c_str(), "Another text");
  EXPECT_EQ(b->GetTitleControl()->GetJustification(), Q7_StaticText::kJustifyLeft);
  EXPECT_EQ(b->GetMultiTextControl()->GetJustification(), Q7_StaticText::kJustifyRight);
  EXPECT_EQ(b->GetMultiTextControl()->GetColourSet(), 7);
}

// ---- The multi-text cell -----------------------------------------------------------------------

TEST_F(MultiTextButtons, TheCellsButtonFillsItWithATitleOfTheRecordsTextSizeInCellHeights) {
  GridItemStruct_MultiText desc;
  desc.name = "Mode";
  desc.rotationMin = desc.rotationMax = 0;
  // In this cell the text size is a share of the cell's height and becomes the button's title
  // fraction: 0.5 * 100 gives a title 50 high.
  desc.textSize = 0.5f;
  desc.pad = 10;
  desc.gap = 5;
  desc.multiTextGap = 1;
  desc.title = "Survival";
  desc.multiText = "Last as long as you can.";
  desc.colourSet = 4;
  desc.multiTextColourSet = 8;
  Adopt(desc);
  ZelPtr<Q7_MultiTextGridItem> cell = Q7_MultiTextGridItem::Create(&desc);
  ASSERT_TRUE(cell);
  Place(*cell, 400, 100);
  Next(*cell);
  Q7_MultiTextButton* button = cell->GetButton();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetParent(), cell.Get());
  EXPECT_STREQ(button->GetName().c_str(), "ModeMTButton");
  EXPECT_EQ(button->GetLayoutMode(), Q7_MultiTextButton::kIconLeft);
  EXPECT_EQ(button->GetIcon(), nullptr);
  EXPECT_EQ(button->GetLayer(), 29);
  EXPECT_EQ(button->GetColourSet(), 4);
  EXPECT_EQ(button->GetMultiTextColourSet(), 8);
  // With no callback on the button's own zone, one click cannot run two callbacks.
  EXPECT_FALSE(button->HasFingerPointsCallback(BaseWindow::kZoneMain));
  ExpectRect(button, {0, 0, 400, 100}, "button");
  // The cell's pad and gap are passed on to the button: width 400 - 2 * 10 = 380, centre 50 - 5 -
  // 25 = 20.
  ExpectRect(button->GetTitleControl(), {0, 20, 380, 50}, "title");
  EXPECT_STREQ(button->GetTitleControl()->GetText().c_str(), "Survival");
  EXPECT_STREQ(button->GetMultiTextControl()->GetText().c_str(), "Last as long as you can.");

  // A press of the cell is the cell's: its button has no callback of its own.
  Receiver receiver;
  cell->SetCallback(GenericCallback::ZeroParam<Receiver>::Make(&Receiver::Run, &receiver));
  Next(*cell);
  Click(*cell);
  RunQueue();
  EXPECT_EQ(receiver.calls, 1);

  // Resized and hidden, the button follows.
  cell->SetSize(200, 60);
  // Two frames run before measuring, so the check holds whether the button lays out its title in
  // the frame that resizes it or in the one after.
  Next(*cell);
  Next(*cell);
  ExpectRect(button, {0, 0, 200, 60}, "resized button");
  // The fraction is kept over the resize: 0.5 * 60 = 30.
  EXPECT_NEAR(button->GetTitleControl()->GetSize().y, 30, 1e-3f);
  cell->SetVisible(false);
  Next(*cell);
  EXPECT_FALSE(button->IsShown());

  // A record of another type changes nothing, not even the base part.
  GridItemStruct_Text other;
  other.name = "Other";
  // The type has to be checked before any field is copied, otherwise the name would already read
  // "Other".
  cell->Setup(&other);
  EXPECT_STREQ(cell->GetName().c_str(), "Mode");
  EXPECT_FLOAT_EQ(cell->GetTitleFraction(), 0.5f);
}

}  // namespace
