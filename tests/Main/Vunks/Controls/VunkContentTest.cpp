// The creature previews on a front-end screen with the built content: only the bundles the
// front end holds loaded (the boot's and the front end's own, none of a match's), each class
// shows its class mesh, dressed with a catalogue hat, glasses and moustache, idling from the
// table with every clip found, and nothing looked up in vain.
#include <gtest/gtest.h>

#include "VunkControlsFixture.h"
#include "VunksVUD/Framework/CustomisationCatalogue.h"
#include "VunksVUD/Vunks/BaseVunkMesh.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshInstance.h"

namespace VunkControlTest {
namespace {

using VunkContent = BuiltContentWorld;

TEST_F(VunkContent, APreviewOfEachClassWearsACatalogueHatGlassesAndMoustache) {
  const uint32_t failedBefore = XMeshInstance::GetFailedLookupCount();
  for (uint32_t cls = 0; cls < 4; ++cls) {
    ScreenControlStruct_Vunk desc;
    desc.name = "Preview";
    desc.width = desc.height = 100;
    desc.vunkClass = cls;
    desc.facing = 1;
    desc.placement = Q7_VunkControl::kPlaceBottom;
    desc.shown = 1;
    desc.introType = 0;
    // Row 0 of each accessory table is no item: rows 1 onwards, one per class.
    const XString worn[3] = {GetHatName(1 + cls % (GetHatCount() - 1)), GetGlassesName(1 + cls % (GetGlassesCount() - 1)),
                             GetMoustacheName(1 + cls % (GetMoustacheCount() - 1))};
    for (uint32_t k = 0; k < 3; ++k) desc.accessories[k] = worn[k].c_str();
    ZelPtr<Q7_VunkControl> preview = Make(desc);
    Frames(3);
    BaseVunkMesh* mesh = preview->GetMesh();
    ASSERT_NE(mesh, nullptr);
    ASSERT_NE(mesh->GetMeshInstance(), nullptr) << BaseVunkMesh::GetClassMeshName(cls);
    EXPECT_STREQ(mesh->GetMeshName(), BaseVunkMesh::GetClassMeshName(cls));
    EXPECT_TRUE(mesh->GetMeshInstance()->IsVisible());
    const char* names[3] = {desc.accessories[0], desc.accessories[1], desc.accessories[2]};
    for (uint32_t slot = 0; slot < 3; ++slot) {
      const BaseVunkMesh::VunkAccessoryData& a = mesh->GetAccessory(slot);
      ASSERT_TRUE(a.inUse) << BaseVunkMesh::GetClassMeshName(cls) << " slot " << slot;
      EXPECT_STREQ(a.name.c_str(), names[slot]);
      ASSERT_NE(a.mesh, nullptr);
      EXPECT_EQ(a.mesh->GetResourceName(), (std::string(names[slot]) + mesh->GetClassSuffix()).c_str());
      EXPECT_TRUE(a.mesh->IsVisible());
      EXPECT_NE(a.image, nullptr) << "the accessory's picture";
    }
    // Every row of the table is a clip of the class mesh.
    for (uint32_t r = 0; r < Q7_VunkControl::kNumRows; ++r)
      EXPECT_GE(Q7_VunkControl::GetRowAnimation(cls, r), 0)
          << BaseVunkMesh::GetClassMeshName(cls) << " " << Q7_VunkControl::GetAnimationRow(r).name;
    EXPECT_NE(mesh->GetCurrentAnimation(), -1) << "idling";
    Root()->RemoveChild(preview.Get());
  }
  EXPECT_EQ(XMeshInstance::GetFailedLookupCount(), failedBefore);
}

}  // namespace
}  // namespace VunkControlTest
