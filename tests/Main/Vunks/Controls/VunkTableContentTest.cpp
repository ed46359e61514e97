// The creature previews over the built class meshes, with only the front end's bundles loaded:
// the animation table's group sums as tuned for every class, a dressed preview idling,
// celebrating, reacting and sulking through the table without a failed look-up, and a 100 x 100
// preview standing at the bottom drawing the whole creature inside its rectangle, at least half
// as high as it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "VunkControlsFixture.h"
#include "VunksVUD/Framework/CustomisationCatalogue.h"
#include "VunksVUD/Vunks/BaseVunkMesh.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"
#include "XS/XCoord3fSet.h"
#include "XSAnim/XPaperClipInstance.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshInstance.h"

namespace VunkControlTest {
namespace {

using BuiltCreatures = BuiltContentWorld;

TEST_F(BuiltCreatures, EveryClassHasTheTunedGroupSumsAndPlaysTheWholeTableWithoutAFailedLookUp) {
  const std::array<uint32_t, Q7_VunkControl::kNumGroups> tuned = {0, 37, 27, 18, 33, 13, 7, 10, 11, 9, 16};
  const uint32_t failedBefore = XMeshInstance::GetFailedLookupCount();
  for (uint32_t cls = 0; cls < 4; ++cls) {
    const char* name = BaseVunkMesh::GetClassMeshName(cls);
    ZelPtr<Q7_VunkControl> preview = MakeShown(cls);
    preview->SetAccessory(Q7_VunkControl::kSlotHat, GetHatName(1).c_str(), true);
    preview->SetAccessory(Q7_VunkControl::kSlotGlasses, GetGlassesName(1).c_str(), true);
    preview->SetAccessory(Q7_VunkControl::kSlotMouth, GetMoustacheName(1).c_str(), true);
    Frames(3);
    ASSERT_NE(preview->GetMesh(), nullptr);
    EXPECT_STREQ(preview->GetMesh()->GetMeshName(), name);
    for (uint32_t g = 0; g < Q7_VunkControl::kNumGroups; ++g)
      EXPECT_EQ(Q7_VunkControl::GetGroupWeightSum(cls, g), tuned[g]) << name << " group " << g;
    // Long enough in each group for many picks: idle, celebrating, tapped, annoyed, idle again.
    std::vector<int32_t> played;
    for (const uint32_t group : {1u, 5u, 10u, 3u, 1u}) {
      preview->SetAnimationGroup(group);
      for (const Play& p : RecordPlays(*preview, 300)) played.push_back(p.clip);
    }
    EXPECT_GT(played.size(), 20u) << name << " keeps picking";
    // And each clip of the table once by name, in place of the pick that was playing.
    for (const std::string& clip : IdleClipNames()) {
      preview->SetAnimation(clip.c_str(), 1);
      preview->GetMesh()->StopAnimation(false);
      Frames(1);
      EXPECT_EQ(preview->GetMesh()->GetCurrentAnimation(), preview->GetMesh()->FindAnimation(clip.c_str()))
          << name << " " << clip;
    }
    Root()->RemoveChild(preview.Get());
  }
  const std::vector<std::string> failed = XMeshInstance::GetFailedLookups();
  EXPECT_EQ(XMeshInstance::GetFailedLookupCount(), failedBefore)
      << "the last: " << (failed.empty() ? std::string() : failed.back());
}

// The box of every cut-out vertex the mesh instance draws, in the coordinates of the node it
// hangs under (its position and scale applied; it is not turned).
struct Box {
  float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
};

Box Drawn(XMeshInstance& mesh) {
  Box box;
  if (!mesh.GetPaperClipInstance()) return box;
  const XVector3& at = *mesh.GetPosition();
  const XVector3& scale = *mesh.GetScale();
  const XMField<XCoord3f>& coords = mesh.GetPaperClipInstance()->GetCoordSet()->m_Coord;
  for (uint32_t i = 0; i < coords.GetCount(); ++i) {
    const float x = at.x + scale.x * coords[i].x, y = at.y + scale.y * coords[i].y;
    box.left = std::min(box.left, x), box.right = std::max(box.right, x);
    box.bottom = std::min(box.bottom, y), box.top = std::max(box.top, y);
  }
  return box;
}

// Standing at the bottom of a 100 x 100 preview, each class fills at least half the rectangle's
// height (centred on the control's node) at rest and stays inside it at rest and at the middle of
// every clip of the table.
// The class meshes' origin is their body's centre, where a match places its creature's body;
// each marks its feet with "FeetLocator", on which the preview stands it.
TEST_F(BuiltCreatures, AHundredSquarePreviewDrawsTheWholeCreatureAtLeastHalfItsHeight) {
  constexpr float kHalf = 50.0f;
  for (uint32_t cls = 0; cls < 4; ++cls) {
    ZelPtr<Q7_VunkControl> preview = MakeShown(cls);
    Frames(3);
    ASSERT_NE(preview->GetMesh(), nullptr);
    XMeshInstance* mesh = preview->GetMesh()->GetMeshInstance();
    ASSERT_NE(mesh, nullptr);
    std::vector<std::string> clips = {"Base"};
    for (uint32_t r = 0; r < Q7_VunkControl::kNumRows; ++r) clips.emplace_back(Q7_VunkControl::GetAnimationRow(r).name);
    for (const std::string& clip : clips) {
      int32_t index = -1;
      ASSERT_EQ(mesh->GetAnimIndex(clip.c_str(), &index), ZEL_OK) << clip;
      // The frame is built from the time the updates before reached.
      mesh->PlayAnimByIndex(static_cast<uint32_t>(index), nullptr, false);
      mesh->Update(clip == "Base" ? 0.0f : mesh->GetAnimLength(static_cast<uint32_t>(index)) / 2);
      mesh->Update(0.0f);
      const Box box = Drawn(*mesh);
      const std::string what = std::string(BaseVunkMesh::GetClassMeshName(cls)) + " " + clip;
      EXPECT_GE(box.left, -kHalf) << what;
      EXPECT_LE(box.right, kHalf) << what;
      EXPECT_GE(box.bottom, -kHalf) << what;
      EXPECT_LE(box.top, kHalf) << what;
      if (clip == "Base") {
        EXPECT_GE(box.top - box.bottom, kHalf) << what << " is at least half the preview's height";
      }
    }
    Root()->RemoveChild(preview.Get());
  }
}

}  // namespace
}  // namespace VunkControlTest
