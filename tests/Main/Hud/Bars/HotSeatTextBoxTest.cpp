// The name and flag box: the flag hidden throughout for no country (and for one past the
// table), a second text reusing the children with its flag's picture a logic update later, the
// flag laid out beside the text, and the box and its parts left out of the logic pass while
// nothing is drawn.
#include <gtest/gtest.h>

#include <string>

#include "HudBarsFixture.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Hud/Q7_HotSeatTextBox.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/Q7_RecyclableStaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/UiClasses.h"

namespace HudBarTest {
namespace {

class HotSeatTextBox : public BarsWorld {
 protected:
  // A box made by class id under the screen's root window, w x h at (x, y).
  ZelPtr<Q7_HotSeatTextBox> MakeBox(float w = 200, float h = 40, float x = 0, float y = 0) {
    ZelPtr<Q7_HotSeatTextBox> box = CreateByClassId<Q7_HotSeatTextBox>(CLSID_Q7_HotSeatTextBox);
    EXPECT_TRUE(box);
    if (!box) return box;
    box->SetName("NameBox");
    box->SetParentScreen(m_World.screen.Get());
    box->SetSize(w, h);
    box->SetPosition(x, y, 0);
    Root()->AddChild(box.Get());
    return box;
  }
};

TEST_F(HotSeatTextBox, ItsPartsStandInTheirLayersWithTheSmallFont) {
  ZelPtr<Q7_HotSeatTextBox> box = MakeBox();
  ASSERT_TRUE(box && box->GetText() && box->GetFlag() && box->GetBox());
  EXPECT_EQ(box->GetText()->GetName(), XString("HotText"));
  EXPECT_EQ(box->GetText()->GetRenderLayer(), Q7_HotSeatTextBox::kTextLayer);
  EXPECT_EQ(box->GetFlag()->GetLayer(), Q7_HotSeatTextBox::kFlagLayer);
  EXPECT_EQ(box->GetBox()->GetLayer(), box->ResolveSceneBin(Q7_HotSeatTextBox::kBoxLayer));
  EXPECT_EQ(box->GetText()->GetText(), XString(" "));
}

TEST_F(HotSeatTextBox, TheFlagShowsOnlyForACountryOfTheTable) {
  struct Case {
    uint32_t flagId;
    bool shown;
  };
  // 0 is no country; 21 and beyond are past the table, as a peer's team list may send.
  const Case cases[] = {{0, false}, {7, true}, {20, true}, {21, false}, {0xFFFFFFFFu, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flagId);
    ZelPtr<Q7_HotSeatTextBox> box = MakeBox();
    ASSERT_TRUE(box && box->GetFlag());
    EXPECT_FALSE(box->GetFlag()->IsShown()) << "made without a flag";
    box->SetText("Reds", c.flagId);
    box->Show();
    EXPECT_EQ(box->GetFlag()->IsShown(), c.shown) << "by Show";
    box->LogicUpdate(20);
    EXPECT_EQ(box->GetFlag()->IsShown(), c.shown) << "by the logic update";
    EXPECT_EQ(std::string(box->GetFlag()->GetImagePath().c_str()),
              CommonGameData::GetFlagTextureName(c.shown ? c.flagId : 0));
    box->Hide();
    EXPECT_FALSE(box->GetFlag()->IsShown() || box->GetText()->IsShown() || box->GetBox()->IsVisible());
    box->RemoveFromParent();
  }
}

TEST_F(HotSeatTextBox, ASecondTextReusesTheChildrenAndItsFlagFollowsAtTheNextLogicUpdate) {
  ZelPtr<Q7_HotSeatTextBox> box = MakeBox();
  box->SetText("Reds", 3);
  box->LogicUpdate(20);
  Q7_StaticText* text = box->GetText();
  Q7_RecyclableStaticGraphic* flag = box->GetFlag();
  const uint32_t children = box->GetChildCount();

  box->SetText("Blues", 9);
  EXPECT_EQ(box->GetText(), text);
  EXPECT_EQ(box->GetFlag(), flag);
  EXPECT_EQ(box->GetChildCount(), children);
  EXPECT_EQ(text->GetText(), XString("Blues"));
  EXPECT_TRUE(flag->GetImagePath().IsEmpty()) << "the picture waits for the logic update";
  box->LogicUpdate(40);
  EXPECT_EQ(std::string(flag->GetImagePath().c_str()), CommonGameData::GetFlagTextureName(9));
  EXPECT_TRUE(flag->IsShown());
}

TEST_F(HotSeatTextBox, TheFlagIsASquareOfTheTextsHeightLeftOfIt) {
  ZelPtr<Q7_HotSeatTextBox> box = MakeBox(200, 40, 30, 50);
  box->SetText("Reds", 3);
  Frames(2);
  Q7_StaticText* text = box->GetText();
  ASSERT_TRUE(text);
  const float w = text->GetSize().x, h = text->GetSize().y;
  const XVector3 at = text->GetPosition();
  EXPECT_FLOAT_EQ(w, 200);
  EXPECT_FLOAT_EQ(h, 40);
  EXPECT_FLOAT_EQ(box->GetFlagSize().x, h);
  EXPECT_FLOAT_EQ(box->GetFlagSize().y, h);
  EXPECT_FLOAT_EQ(box->GetFlagPosition().x, at.x - w / 2 - h / 2 - 0.025f * w);
  EXPECT_FLOAT_EQ(box->GetFlagPosition().y, at.y + 0.16796875f * h);
  EXPECT_FLOAT_EQ(box->GetFlag()->GetSize().x, h);
  EXPECT_FLOAT_EQ(box->GetFlag()->GetPosition().x, box->GetFlagPosition().x);

  // A resize places the flag again at once.
  box->SetSize(100, 20);
  Frames(2);
  EXPECT_FLOAT_EQ(box->GetFlag()->GetSize().y, 20);
  EXPECT_FLOAT_EQ(box->GetFlag()->GetPosition().x, text->GetPosition().x - 50 - 10 - 2.5f);
}

TEST_F(HotSeatTextBox, WhileNothingIsDrawnItsPartsLeaveTheLogicPassAndANewFlagOrADrawnFrameBringsThemBack) {
  ZelPtr<Q7_HotSeatTextBox> box = MakeBox();
  box->SetText("Reds", 3);
  box->Show();
  Frames(3);
  Q7_StaticText* text = box->GetText();
  Q7_RecyclableStaticGraphic* flag = box->GetFlag();
  ASSERT_TRUE(text && flag);
  // Drawn, every part runs every tick.
  for (BaseWindow* part : {static_cast<BaseWindow*>(box.Get()), static_cast<BaseWindow*>(text),
                           static_cast<BaseWindow*>(flag)})
    EXPECT_EQ(part->GetLogicDelta(), 20) << part->GetName().c_str();

  // The graphics walk off, as in a run that draws nothing; on again at the end whatever happens.
  struct WalkOff {
    WalkOff() { TaskMan::SetGraphicsWalk(false); }
    ~WalkOff() { TaskMan::SetGraphicsWalk(true); }
  };
  {
    WalkOff off;
    for (int tick = 0; tick < 10; ++tick) ControlsTest::Tasks()->LogicUpdate(0);
    // A new flag still reaches a box left out of the pass: the next logic update hands it over.
    box->SetText("Blues", 9);
    EXPECT_TRUE(flag->GetImagePath().IsEmpty());
    ControlsTest::Tasks()->LogicUpdate(0);
    EXPECT_EQ(std::string(flag->GetImagePath().c_str()), CommonGameData::GetFlagTextureName(9));
    EXPECT_GT(box->GetLogicDelta(), 20) << "the box was left out until the new flag";
  }
  // Drawn again, the parts run from that frame on: the text ran at the first undrawn tick only,
  // so its first update spans the eleven ticks since; the next one a tick.
  Frames(1);
  EXPECT_EQ(text->GetLogicDelta(), 11 * 20);
  Frames(1);
  for (BaseWindow* part : {static_cast<BaseWindow*>(box.Get()), static_cast<BaseWindow*>(text),
                           static_cast<BaseWindow*>(flag)})
    EXPECT_EQ(part->GetLogicDelta(), 20) << part->GetName().c_str();
  EXPECT_TRUE(flag->IsShown());
}

}  // namespace
}  // namespace HudBarTest
