// The creature preview: where its class mesh stands in the rectangle, how it faces, the idle
// table's picks and their weights, the reactions to accessories, groups and taps.
#include <gtest/gtest.h>

#include <cmath>

#include "VunkControlsFixture.h"
#include "VunksVUD/Vunks/BaseVunkMesh.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"
#include "Xrm/XMeshInstance.h"

namespace VunkControlTest {
namespace {

constexpr float kPi = 3.14159265f;

using VunkControl = CreatureWorld;

TEST_F(VunkControl, TheClassMeshStandsByItsPlacementAndFacing) {
  struct Case {
    uint32_t facing, placement;
    float x, y, yaw;
  };
  const float h = 100;
  const Case cases[] = {
      {1, Q7_VunkControl::kPlaceBottom, -12.6f, -h / 2.4f, 0},
      {1, Q7_VunkControl::kPlaceTop, -12.6f, (h - 58) - h / 2.4f, 0},
      {1, 0, -12.6f, 21 - h / 2.4f, 0},
      {0, Q7_VunkControl::kPlaceBottom, 12.6f, -h / 2.4f, kPi},
      // Left and right move a creature 45 wide to the rectangle's side.
      {1, Q7_VunkControl::kPlaceBottom | Q7_VunkControl::kPlaceLeft, -12.6f - 50 + 22.5f, -h / 2.4f, 0},
      {1, Q7_VunkControl::kPlaceBottom | Q7_VunkControl::kPlaceRight, -12.6f + 50 - 22.5f, -h / 2.4f, 0},
  };
  for (const Case& c : cases) {
    ZelPtr<Q7_VunkControl> preview = MakeShown(0);
    preview->SetFacing(c.facing);
    preview->SetPlacement(c.placement);
    Frames(2);
    BaseVunkMesh* mesh = preview->GetMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_STREQ(mesh->GetMeshName(), "Soldier");
    XMeshInstance* body = mesh->GetMeshInstance();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetParent(), preview->GetNode());
    EXPECT_NEAR(body->GetPosition()->x, c.x, 1e-4) << c.facing << " " << c.placement;
    EXPECT_NEAR(body->GetPosition()->y, c.y, 1e-4) << c.facing << " " << c.placement;
    EXPECT_FLOAT_EQ(body->GetScale()->x, 12.5f);
    EXPECT_FLOAT_EQ(body->GetScale()->y, 12.5f);
    EXPECT_FLOAT_EQ(body->GetScale()->z, 1.0f);
    EXPECT_FLOAT_EQ(body->GetOrientation()->y, c.yaw);
    EXPECT_TRUE(body->IsVisible());
    Root()->RemoveChild(preview.Get());
  }
}

}  // namespace
}  // namespace VunkControlTest
