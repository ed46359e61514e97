// The styled box over fixture meshes whose clips have known lengths: how its size, skew,
// border and slider thumb seek the clips, the style and look tables, and what a box that
// changes nothing costs.
#include <gtest/gtest.h>

#include <cmath>

#include "ControlsFixture.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "XInput/DisplayMetrics.h"
#include "Xrm/XMeshInstance.h"
#include "Xrm/XResourceInstance.h"

namespace {

using ControlsTest::ClipTime;
using ControlsTest::Controls;

// Clip indices of the fixture meshes.
constexpr uint32_t kWidth = 0, kHeight = 1, kSkew = 2, kBorder = 3;
// The slider mesh has its own clip order, so the same index means a different clip here: 0 is the
// width in the other meshes but the height in this one.
constexpr uint32_t kSliderHeight = 0, kSliderMovement = 1;

// Size and visibility are set before Initialize, so the first mesh is already built with them. The
// null check does not stop the test, because gtest's fatal assertions cannot be used in a function
// that returns a value.
ZelPtr<MenuBox> Box(int32_t style, float w, float h) {
  ZelPtr<MenuBox> box = MenuBox::Create(style);
  EXPECT_TRUE(box);
  box->SetSize(w, h);
  box->SetVisible(true);
  box->Initialize();
  return box;
}

using Boxes = Controls;

// The floor works on each axis by itself, and before Initialize: 3 x 2 becomes 5 x 5, while 12 x
// 40 is kept.
TEST_F(Boxes, TheSizeHasAFloorOfFivePoints) {
  ZelPtr<MenuBox> box = MenuBox::Create(20);
  box->SetSize(3, 2);
  EXPECT_EQ(box->GetSize().x, 5);
  EXPECT_EQ(box->GetSize().y, 5);
  box->SetSize(12, 40);
  EXPECT_EQ(box->GetSize().x, 12);
  EXPECT_EQ(box->GetSize().y, 40);
}

TEST_F(Boxes, AStandardButtonFitsItsHeightAndTakesTheRestFromTheWidthClip) {
  SetDisplayWidth(1024);
  SetDisplayHeight(768);
  ZelPtr<MenuBox> box = Box(20, 100, 40);  // style 20 normal: layout 6
  ASSERT_EQ(box->GetLayoutId(), 6);
  EXPECT_FLOAT_EQ(MenuBox::FindBoxLayout(6)->borderSize, 4.5f);
  IXResourceInstance* mesh = box->GetMesh();
  ASSERT_NE(mesh, nullptr);
  // A uniform scale of 4 already gives the full height of 40, so the height clip stays at its
  // start. What the scale leaves short in width comes from the width clip, about 0.012 of its
  // length of 1.
  EXPECT_FLOAT_EQ(mesh->GetScale()->x, 4);
  EXPECT_FLOAT_EQ(mesh->GetScale()->y, 4);
  EXPECT_FLOAT_EQ(mesh->GetScale()->z, 1);
  EXPECT_NEAR(ClipTime(mesh, kWidth), 52.0f / 4312.0f * 1.0f, 1e-6f);
  EXPECT_NEAR(ClipTime(mesh, kHeight), 0.0f, 1e-6f);
}

TEST_F(Boxes, AWideningPanelAddsItsSkewAndSeeksSkewAndBorderClips) {
  ZelPtr<MenuBox> box = Box(1, 200, 100);  // layout 3: fixed skew -0.13, widening, border 0.52
  ASSERT_EQ(box->GetLayoutId(), 3);
  IXResourceInstance* mesh = box->GetMesh();
  EXPECT_NEAR(ClipTime(mesh, kWidth), 150.03f / 4851.0f * 1.0f, 1e-5f);
  // The skew clip rests at its middle, 2, and the skew moves it from there by a fraction of the
  // half length: 2 + 0.0075231 * 2, about 2.015. The border clip counts from its start: 0.046222 *
  // 8, about 0.37.
  EXPECT_NEAR(ClipTime(mesh, kSkew), 2.0f + 0.0075231f * 2.0f, 1e-5f);
  EXPECT_NEAR(ClipTime(mesh, kBorder), 0.046222f * 8.0f, 1e-5f);
}

TEST_F(Boxes, WithoutADisplayHeightTheSkewStaysAtTheMiddle) {
  // The skew depends on the display height. A height of 0 has to leave the clip at its middle and
  // not give an invalid time.
  SetDisplayHeight(0);
  ZelPtr<MenuBox> box = Box(1, 200, 100);
  EXPECT_FLOAT_EQ(ClipTime(box->GetMesh(), kSkew), 2.0f);
  // Puts back the height that the standard button test sets, so the 0 is not left in place.
  SetDisplayHeight(768);
}

TEST_F(Boxes, TheSliderThumbTravelsOverTheFreePartOfTheBar) {
  ZelPtr<MenuBox> box = Box(4, 20, 200);
  ASSERT_EQ(box->GetLayoutId(), 1);
  IXResourceInstance* mesh = box->GetMesh();
  EXPECT_NEAR(mesh->GetScale()->x, 0.86f, 1e-5f);
  EXPECT_NEAR(mesh->GetScale()->y, 0.86f, 1e-5f);
  // Kept from before the thumb moves: the loop checks that a new slider position changes the
  // movement clip and leaves the thumb's height alone.
  const float heightTime = ClipTime(mesh, kSliderHeight);
  EXPECT_NEAR(heightTime, box->GetHeightFraction() * 1.5f, 1e-6f);
  // The fractions lie evenly about the middle, 0.5 plus or minus 0.0886. On the movement clip of
  // length 3 the thumb goes from about 1.234 through 1.5 to 1.766.
  for (const auto& [position, fraction] : {std::pair{0.0f, 0.4114f}, {0.5f, 0.5f}, {1.0f, 0.5886f}}) {
    box->SetSliderPosition(position);
    box->Update();
    EXPECT_NEAR(ClipTime(mesh, kSliderMovement), fraction * 3.0f, 1e-3f) << position;
    EXPECT_FLOAT_EQ(ClipTime(mesh, kSliderHeight), heightTime);
  }
}

// Uses no fixture, since the style and look tables are read through static functions and need no
// box.
TEST(BoxTables, EveryStyleAndLookGivesItsLayout) {
  // One row per style, with three groups of three columns: plain, selected and special, each as
  // normal, disabled and pressed. Style 7 in column 1, plain and disabled, gives 0, the empty
  // layout.
  const int32_t expected[22][9] = {
      {0, 0, 0, 0, 0, 0, 0, 0, 0},          {3, 3, 3, 3, 3, 3, 3, 3, 3},
      {4, 4, 4, 4, 4, 4, 4, 4, 4},          {5, 5, 5, 5, 5, 5, 5, 5, 5},
      {1, 1, 1, 1, 1, 1, 1, 1, 1},          {12, 14, 13, 13, 13, 13, 13, 13, 13},
      {12, 14, 13, 13, 14, 13, 13, 14, 13}, {12, 0, 13, 13, 0, 13, 13, 0, 13},
      {9, 11, 10, 10, 11, 10, 10, 11, 10},  {9, 11, 10, 9, 11, 10, 9, 11, 10},
      {9, 11, 10, 9, 11, 10, 9, 11, 10},    {30, 32, 31, 30, 32, 31, 30, 32, 31},
      {27, 29, 28, 27, 29, 28, 27, 29, 28}, {27, 29, 28, 27, 29, 28, 27, 29, 28},
      {21, 23, 22, 21, 23, 22, 21, 23, 22}, {18, 20, 19, 18, 20, 19, 18, 20, 19},
      {18, 20, 19, 18, 20, 19, 18, 20, 19}, {2, 2, 2, 2, 2, 2, 2, 2, 2},
      {15, 17, 16, 15, 17, 16, 15, 17, 16}, {24, 26, 25, 24, 26, 25, 24, 26, 25},
      {6, 8, 7, 6, 8, 7, 6, 8, 7},          {33, 33, 33, 33, 33, 33, 0, 0, 0},
  };
  const uint32_t groups[3] = {0, MenuBox::kSelectedLook, MenuBox::kSpecialLook};
  // Disabled wins over pressed.
  const uint32_t variants[3] = {0, MenuBox::kDisabledLook | MenuBox::kPressedLook, MenuBox::kPressedLook};
  // The special group also carries the selected flag, so the last three columns show that special
  // wins over selected as well.
  for (int32_t style = 0; style < 22; ++style)
    for (int32_t g = 0; g < 3; ++g)
      for (int32_t v = 0; v < 3; ++v)
        EXPECT_EQ(MenuBox::GetLookLayoutId(style, groups[g] | variants[v] | (g == 2 ? uint32_t{MenuBox::kSelectedLook} : 0u)),
                  expected[style][3 * g + v])
            << style << " " << g << " " << v;
  // 22 is the first style past the table. Its -1 differs from 0, which is a valid layout without a
  // graphic.
  EXPECT_EQ(MenuBox::GetLookLayoutId(22, 0), -1);
  EXPECT_EQ(MenuBox::GetBoxGraphicName(1), std::string("FESliderBar"));
  EXPECT_EQ(MenuBox::GetBoxGraphicName(33), std::string("FEPanelCamoflage"));
  EXPECT_EQ(MenuBox::GetBoxGraphicName(0), nullptr);
  EXPECT_FLOAT_EQ(MenuBox::FindBoxLayout(10)->borderSize, 3);
}

TEST_F(Boxes, LooksPickLayoutsAndALookOfTheSameLayoutRebuildsNothing) {
  ZelPtr<MenuBox> box = Box(7, 100, 40);
  EXPECT_EQ(box->GetLayoutId(), 12);
  box->SetDisabled(true);
  box->Update();
  EXPECT_EQ(box->GetLayoutId(), 0);  // the empty box: a "NULL" node
  ASSERT_NE(box->GetMesh(), nullptr);
  EXPECT_NE(box->GetMesh()->GetType(), kResourceTypeMesh);
  box->SetDisabled(false);
  box->Update();
  EXPECT_EQ(box->GetLayoutId(), 12);
  // Selected and pressed both give layout 13: the second change keeps the mesh.
  box->SetSelected(true);
  box->Update();
  IXResourceInstance* mesh = box->GetMesh();
  EXPECT_EQ(box->GetLayoutId(), 13);
  box->SetPressed(true);
  box->Update();
  // Comparing the pointers shows that the mesh was kept, which an equal layout id alone would not
  // prove.
  EXPECT_EQ(box->GetMesh(), mesh);

  ZelPtr<MenuBox> special = Box(21, 100, 40);
  EXPECT_EQ(special->GetLayoutId(), 33);
  special->SetSpecial(true);
  special->Update();
  EXPECT_EQ(special->GetLayoutId(), 0);
  // Styles outside the table are ignored.
  special->SetStyle(22);
  special->SetStyle(-1);
  EXPECT_EQ(special->GetStyle(), 21);
}

TEST_F(Boxes, ClipsAreLookedUpOncePerLayoutForTheRun) {
  EXPECT_EQ(MenuBox::GetLayoutLookupCount(), 0u);
  // Each of these boxes is destroyed at the end of its statement, so a lookup has to outlive the
  // box that caused it. Three boxes use layout 6 and one uses layout 9, which makes two lookups.
  Box(20, 100, 40);
  Box(20, 60, 30);
  Box(8, 60, 30);  // layout 9
  Box(20, 300, 100);
  EXPECT_EQ(MenuBox::GetLayoutLookupCount(), 2u);
}

TEST_F(Boxes, AMeshWithoutItsSkewClipLeavesTheBoxEmpty) {
  // Replaces the button mesh before any box is made with one that has no skew clip.
  ControlsTest::LoadResources({{"FEStandardButton", {{XString("Width"), 1.0f}, {XString("Height"), 2.0f},
                                                     {XString("BorderScale"), 8.0f}}}});
  // Keeps the messages of the failing lookup out of the test's own output; the captured text is
  // dropped without being checked.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  ZelPtr<MenuBox> box = Box(20, 100, 40);
  ZelPtr<MenuBox> second = Box(20, 100, 40);
  testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(box->GetMesh(), nullptr);
  // The failed box falls back to style 0, and its layout of -1 marks it as having none.
  EXPECT_EQ(box->GetStyle(), 0);
  EXPECT_EQ(box->GetLayoutId(), -1);
  EXPECT_EQ(second->GetMesh(), nullptr);
  // The failure is remembered like a success: the second box stays empty without looking the clips
  // up again.
  EXPECT_EQ(MenuBox::GetLayoutLookupCount(), 1u);
}

TEST_F(Boxes, ALimitedRotationSparesOnlySmallBoxes) {
  struct Case {
    float w, h;
    bool turned;
  };
  // Being too large on one axis is enough to stop the turn: 700 x 100 by its width, 300 x 320 by
  // its height. Such a box gets a rotation of 0, not a reduced one.
  for (const Case c : {Case{600, 100, true}, Case{700, 100, false}, Case{300, 320, false}, Case{300, 300, true}}) {
    ZelPtr<MenuBox> box = Box(20, c.w, c.h);
    box->SetLimitRotation(true);
    box->SetRotation(0.1f);
    box->Update();
    EXPECT_FLOAT_EQ(box->GetNode()->GetOrientation()->z, c.turned ? 0.1f : 0.0f) << c.w << " x " << c.h;
  }
}

TEST_F(Boxes, TheColourReachesOnlyAColourableMeshAndAnUnchangedBoxDoesNothing) {
  ZelPtr<MenuBox> panel = Box(17, 100, 40);  // "FEPanelNew" takes an instance colour
  panel->SetColour(0x80402010u);
  panel->Update();
  auto* mesh = static_cast<XMeshInstance*>(panel->GetMesh());
  ASSERT_NE(mesh->GetColour(), nullptr);
  // The packed colour holds red in its lowest byte and alpha in its highest, so 0x80402010 gives
  // red 0x10, green 0x20, blue 0x40 and alpha 0x80, each divided by 255.
  EXPECT_FLOAT_EQ(mesh->GetColour()[0], 0x10 / 255.0f);
  EXPECT_FLOAT_EQ(mesh->GetColour()[1], 0x20 / 255.0f);
  EXPECT_FLOAT_EQ(mesh->GetColour()[2], 0x40 / 255.0f);
  EXPECT_FLOAT_EQ(mesh->GetColour()[3], 0x80 / 255.0f);
  ZelPtr<MenuBox> button = Box(20, 100, 40);
  auto* plain = static_cast<XMeshInstance*>(button->GetMesh());
  // A mesh without the instance-colour flag has no colour of its own to set.
  button->SetColour(0x80402010u);
  button->Update();
  EXPECT_EQ(plain->GetColour(), nullptr);
  // Nothing dirty after an update: the next one touches no scene node.
  EXPECT_EQ(button->GetFlags() & ~MenuBox::kStateBits, 0u);
  button->GraphicUpdate(20);
  EXPECT_EQ(button->GetFlags() & ~MenuBox::kStateBits, 0u);
}

TEST_F(Boxes, ABoxNeverShownStaysInvisible) {
  ZelPtr<MenuBox> box = MenuBox::Create(20);
  box->SetSize(100, 40);
  box->Initialize();
  // The mesh is built even though the box was not shown; it is just hidden. SetVisible then takes
  // effect with the next Update.
  ASSERT_NE(box->GetMesh(), nullptr);
  EXPECT_FALSE(box->GetMesh()->GetVisibility());
  box->SetVisible(true);
  box->Update();
  EXPECT_TRUE(box->GetMesh()->GetVisibility());
}

}  // namespace
