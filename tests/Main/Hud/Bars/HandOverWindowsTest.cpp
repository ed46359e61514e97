// The two windows made by class id only: the sliding window of every team's health (its slide,
// and stepping aside while a creature stands under it once it has been fully in) and the
// creature box window (its layout by class, its texts in the team's colour, the controller's
// picture and the flag).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "HudBarsFixture.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Hud/Q7_HotSeatTextBox.h"
#include "VunksVUD/Hud/Q7_HotSeatVunkBox.h"
#include "VunksVUD/Hud/Q7_TeamsHealthWindow.h"
#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/Q7_Box.h"
#include "VunksVUD/Ui/Q7_RecyclableStaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "XInput/DisplayMetrics.h"

namespace HudBarTest {
namespace {

using Edges = ScreenEdgeManager;
constexpr float kTol = 1e-3f;

float At(const char* edge) { return Edges::GetEdgePosition(Edges::FindEdge(edge)); }

// ---- The sliding window --------------------------------------------------------------------

class TeamsHealthWindow : public BarsWorld {
 protected:
  void SetUp() override {
    BarsWorld::SetUp();
    m_Slide = m_Handles[0].Create("TeamsSlide", kEdgeAxis_Vertical, false, 50, 1);
    m_TestEdge = m_Handles[1].Create(Q7_TeamsHealthWindow::kTestEdge, kEdgeAxis_Vertical, false, -300, 1);
    m_Window = CreateByClassId<Q7_TeamsHealthWindow>(CLSID_Q7_TeamsHealthWindow);
    ASSERT_TRUE(m_Window);
    m_Window->SetName("TeamsHealth");
    m_Window->SetParentScreen(m_World.screen.Get());
    m_Window->SetSize(200, 100);
    m_Window->SetPosition(0, 0, 0);
    Root()->AddChild(m_Window.Get());
    m_Window->SetSlideEdge("TeamsSlide");
    Frames(2);
  }
  void TearDown() override {
    if (m_Window) Root()->RemoveChild(m_Window.Get());
    m_Window.Reset();
    BarsWorld::TearDown();
  }
  float Multiplier() const { return Edges::GetEdgeMultiplier(m_Slide); }
  // Ticks while the window's multiplier is below until (at most limit); the ticks it took.
  uint32_t TickUntil(float until, uint32_t limit = 200) {
    uint32_t ticks = 0;
    while (ticks < limit && Multiplier() < until) m_Window->LogicUpdate(m_Time += 20), ++ticks;
    return ticks;
  }
  // A creature in play at (x, y), in the creature list.
  Vunk& Place(float x, float y) {
    ZelPtr<Vunk> vunk = CreateByClassId<Vunk>(CLSID_Vunk);
    EXPECT_TRUE(vunk);
    vunk->SetFlagsA(Vunk::kFlagInPlay);
    vunk->SetPosition({x, y, 0}, false);
    m_Vunks.AddVunk(vunk.Get());
    m_Made[m_Count] = vunk;
    return *m_Made[m_Count++];
  }

  EdgeFixed m_Handles[2];
  EdgeId m_Slide, m_TestEdge;
  ZelPtr<Q7_TeamsHealthWindow> m_Window;
  VunkMan m_Vunks;  // the creature list the window searches, no match around it
  ZelPtr<Vunk> m_Made[4];
  uint32_t m_Count = 0;
};

TEST_F(TeamsHealthWindow, ItSlidesATenthOfTheGapATickAndSnapsWithinAHundredth) {
  EXPECT_EQ(Multiplier(), 0.0f) << "the slide edge starts away";
  EXPECT_TRUE(m_Window->SetShowRequested(true)) << "requested, nothing under it";
  m_Window->LogicUpdate(m_Time += 20);  // the request takes the target to 1
  EXPECT_EQ(m_Window->GetTarget(), 1.0f);
  float expected = 0;
  uint32_t ticks = 0;
  while (Multiplier() != 1.0f && ticks < 100) {
    m_Window->LogicUpdate(m_Time += 20);
    ++ticks;
    const float stepped = expected + (1.0f - expected) * 0.099999994f;
    expected = std::fabs(1.0f - stepped) < 0.01f ? 1.0f : stepped;
    ASSERT_FLOAT_EQ(Multiplier(), expected) << "tick " << ticks;
  }
  EXPECT_EQ(ticks, 44u) << "0.9 to the 44th is the first power under 0.01";
  EXPECT_TRUE(m_Window->IsTestHeightKnown());
  EXPECT_FLOAT_EQ(m_Window->GetTestHeight(), -300 + GetDisplayHeight() * 0.5f);

  // No longer requested, it slides back by the same rule from the next tick.
  m_Window->SetShowRequested(false);
  m_Window->LogicUpdate(m_Time += 20);
  EXPECT_EQ(m_Window->GetTarget(), 0.0f);
  EXPECT_EQ(Multiplier(), 1.0f);
  m_Window->LogicUpdate(m_Time += 20);
  EXPECT_FLOAT_EQ(Multiplier(), 1.0f - 0.099999994f);
}

TEST_F(TeamsHealthWindow, OnceFullyInItStepsAsideWhileACreatureStandsUnderIt) {
  const float h = -300 + GetDisplayHeight() * 0.5f;  // the test rectangle's centre height
  Vunk& vunk = Place(50, h);  // inside the 200 x 100 rectangle round (0, h)
  m_Window->SetShowRequested(true);
  // Before the window has been fully in the creature is not looked for.
  EXPECT_GT(TickUntil(0.989f), 30u);  // one tick short of the snap
  EXPECT_LT(Multiplier(), 1.0f);
  EXPECT_EQ(m_Window->GetState(), Q7_TeamsHealthWindow::kShowRequested | Q7_TeamsHealthWindow::kNothingUnder);
  EXPECT_EQ(m_Window->GetTarget(), 1.0f);

  // The tick it arrives it finds the creature and turns back.
  m_Window->LogicUpdate(m_Time += 20);
  EXPECT_EQ(Multiplier(), 1.0f);
  EXPECT_EQ(m_Window->GetState(), Q7_TeamsHealthWindow::kShowRequested);
  EXPECT_EQ(m_Window->GetTarget(), 0.0f);
  m_Window->LogicUpdate(m_Time += 20);
  EXPECT_LT(Multiplier(), 1.0f) << "it goes";
  EXPECT_FALSE(m_Window->SetShowRequested(true)) << "a creature is under it";

  struct Case {
    const char* what;
    float x, y;
    bool inPlay;
    bool under;
  };
  const Case cases[] = {
      {"on the rectangle's corner", 100, h + 50, true, true},
      {"right of it", 101, h, true, false},
      {"above it", 0, h + 51, true, false},
      {"inside but out of play", 0, h, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vunk.SetPosition({c.x, c.y, 0}, false);
    vunk.SetFlagsA(c.inPlay ? Vunk::kFlagInPlay : 0);
    m_Window->LogicUpdate(m_Time += 20);
    EXPECT_EQ(m_Window->GetTarget(), c.under ? 0.0f : 1.0f);
    EXPECT_EQ((m_Window->GetState() & Q7_TeamsHealthWindow::kNothingUnder) == 0, c.under);
  }
  // Nothing under it, the window comes back all the way.
  EXPECT_GT(TickUntil(1.0f), 0u);
  EXPECT_EQ(Multiplier(), 1.0f);
}

// ---- The creature box window ---------------------------------------------------------------

class HotSeatVunkBox : public BarsWorld {
 protected:
  void SetUp() override {
    BarsWorld::SetUp();
    // The four edges the window hangs on: a 200 x 200 box, y up.
    m_Edges[0] = m_Handles[0].Create("edge_VunkBox_TOP", kEdgeAxis_Vertical, false, 300, 1);
    m_Edges[1] = m_Handles[1].Create("edge_VunkBox_BOTTOM", kEdgeAxis_Vertical, false, 100, 1);
    m_Edges[2] = m_Handles[2].Create("edge_VunkBox_LEFT", kEdgeAxis_Horizontal, false, -100, 1);
    m_Edges[3] = m_Handles[3].Create("edge_VunkBox_RIGHT", kEdgeAxis_Horizontal, false, 100, 1);
    m_Box = CreateByClassId<Q7_HotSeatVunkBox>(CLSID_Q7_HotSeatVunkBox);
    ASSERT_TRUE(m_Box);
    m_Box->SetName("VunkBox");
    m_Box->SetParentScreen(m_World.screen.Get());
    m_Box->m_Anchor.SetTopEdge("edge_VunkBox_TOP");
    m_Box->m_Anchor.SetBottomEdge("edge_VunkBox_BOTTOM");
    m_Box->m_Anchor.SetLeftEdge("edge_VunkBox_LEFT");
    m_Box->m_Anchor.SetRightEdge("edge_VunkBox_RIGHT");
    Root()->AddChild(m_Box.Get());
    Frames(2);
  }
  void TearDown() override {
    if (m_Box) Root()->RemoveChild(m_Box.Get());
    m_Box.Reset();
    BarsWorld::TearDown();
  }
  // The case's team record, of the colour and controller.
  const TeamData& Team(uint32_t colour, uint32_t control) {
    m_Team->SetAlliedGroup(colour);
    m_Team->SetControl(control);
    return *m_Team;
  }

  EdgeFixed m_Handles[4];
  EdgeId m_Edges[4];
  ZelPtr<Q7_HotSeatVunkBox> m_Box;
  ZelPtr<TeamData> m_Team = NewData<TeamData>();
};

TEST_F(HotSeatVunkBox, ItsPartsStandOnTheBoxEdgesWithASquareBackground) {
  ASSERT_TRUE(m_Box->GetBackground() && m_Box->GetVunkControl() && m_Box->GetNameBox() && m_Box->GetHealthBox() &&
              m_Box->GetFlag() && m_Box->GetControllerBox() && m_Box->GetControllerGraphic());
  // Name row 10 to 30 below the top, the health row under it, the background from 28 over
  // the bottom up to the health row's foot: 112 high and as wide, centred.
  EXPECT_NEAR(At("edge_VunkName_TOP"), 290, kTol);
  EXPECT_NEAR(At("edge_VunkName_BOTTOM"), 270, kTol);
  EXPECT_NEAR(At("edge_VunkHealth_BOTTOM"), 240, kTol);
  EXPECT_NEAR(At("edge_VunkName_LEFT"), -102, kTol);
  EXPECT_NEAR(At("edge_VunkName_RIGHT"), 102, kTol);
  Q7_Box* back = m_Box->GetBackground();
  EXPECT_STREQ(back->GetName().c_str(), "HotSeatVunkBox");
  EXPECT_EQ(back->GetRenderLayer(), Q7_HotSeatVunkBox::kBoxLayer);
  EXPECT_NEAR(back->GetSize().x, 112, kTol);
  EXPECT_NEAR(back->GetSize().y, 112, kTol);
  EXPECT_NEAR(At("HotSeatControllerBox_Left"), 120, kTol);
  EXPECT_NEAR(At("HotSeatControllerBox_Right"), 220, kTol);
  EXPECT_NEAR(At("HotSeatControllerGfx_Top"), 290, kTol);
  EXPECT_EQ(m_Box->GetVunkControl()->GetRenderLayer(), Q7_HotSeatVunkBox::kVunkLayer);
  EXPECT_EQ(m_Box->GetFlag()->GetLayer(), Q7_HotSeatVunkBox::kFlagLayer);
  EXPECT_TRUE(m_Box->GetFlag()->GetImagePath().IsEmpty()) << "the blank frame until a country is set";
  EXPECT_EQ(m_Box->GetFlag()->GetFrames(), std::vector<int32_t>{Q7_RecyclableStaticGraphic::kGraphicBlank});
}

TEST_F(HotSeatVunkBox, TheFiguresTopStandsOverTheBackgroundByItsClassShare) {
  struct Case {
    uint32_t vunkClass;
    float fraction;  // of the box's 200 points of height
  };
  const Case cases[] = {{3, 0}, {1, 0.5f}, {0, 0.3f}, {2, 0.25f}, {9, 0}};
  const float backTop = At("edge_VunkMeshBack_TOP");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vunkClass);
    m_Box->SetVunk("Gus", 80, c.vunkClass, Team(2, 0));
    Frames(2);
    EXPECT_NEAR(Edges::GetEdge(Edges::FindEdge(Q7_HotSeatVunkBox::kClassTopEdge))->value, c.fraction, kTol);
    EXPECT_NEAR(At(Q7_HotSeatVunkBox::kClassTopEdge), backTop + c.fraction * 200, kTol);
    Q7_VunkControl* figure = m_Box->GetVunkControl();
    if (c.vunkClass < 4) {
      EXPECT_EQ(figure->GetVunkClass(), c.vunkClass);  // the figure keeps no other class
    }
    // From the background's foot (at 128) up to the class's top.
    EXPECT_NEAR(figure->GetSize().y, backTop + c.fraction * 200 - 128, kTol);
  }
}

TEST_F(HotSeatVunkBox, TheNameAndHealthTakeTheTeamsColourAndNoFlag) {
  struct Case {
    uint32_t colour;
    int32_t colourSet;
  };
  // Blue is colour set 21; a colour past the four shows as the others' white.
  const Case cases[] = {{2, 21}, {4, 23}, {9, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.colour);
    m_Box->SetVunk("Gus", 73, 0, Team(c.colour, 0));
    for (Q7_HotSeatTextBox* box : {m_Box->GetNameBox(), m_Box->GetHealthBox()}) {
      ASSERT_TRUE(box->GetText());
      EXPECT_EQ(box->GetText()->GetColourSet(), c.colourSet);
      EXPECT_EQ(box->GetFlagId(), 0u);
    }
  }
  EXPECT_STREQ(m_Box->GetNameBox()->GetText()->GetText().c_str(), "Gus");
  EXPECT_STREQ(m_Box->GetHealthBox()->GetText()->GetText().c_str(), "73");

  m_Box->Hide();
  EXPECT_FALSE(m_Box->GetNameBox()->GetText()->IsShown() || m_Box->GetHealthBox()->GetText()->IsShown());
  EXPECT_FALSE(m_Box->GetVunkControl()->IsShownFlag());
  m_Box->Show();
  EXPECT_TRUE(m_Box->GetNameBox()->GetText()->IsShown() && m_Box->GetHealthBox()->GetText()->IsShown());
  EXPECT_TRUE(m_Box->GetVunkControl()->IsShownFlag());
}

TEST_F(HotSeatVunkBox, AComputerTeamShowsItsCharacterAndAHumanTeamNoControllerBox) {
  struct Case {
    uint32_t control;
    int32_t graphic;
    bool shown;
  };
  // 7 is no controller: what the one before left stands.
  const Case cases[] = {{3, 243, true}, {0, 356, false}, {7, 356, false}, {1, 241, true}, {5, 245, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    m_Box->SetVunk("Gus", 80, 0, Team(1, c.control));
    EXPECT_EQ(m_Box->GetControllerGraphic()->GetFrames(), std::vector<int32_t>{c.graphic});
    EXPECT_EQ(m_Box->GetControllerGraphic()->IsShown(), c.shown);
    EXPECT_EQ(m_Box->GetControllerBox()->IsShown(), c.shown);
  }
}

TEST_F(HotSeatVunkBox, TheFlagShowsACountryOfTheTableOnly) {
  struct Case {
    uint32_t country;
    bool shown;
  };
  const Case cases[] = {{7, true}, {20, true}, {0, false}, {21, false}, {0xFFFFFFFFu, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.country);
    m_Box->SetFlag(c.country);
    EXPECT_EQ(std::string(m_Box->GetFlag()->GetImagePath().c_str()),
              CommonGameData::GetFlagTextureName(c.shown ? c.country : 0));
    EXPECT_EQ(m_Box->GetFlag()->IsShown(), c.shown);
  }
}

}  // namespace
}  // namespace HudBarTest
