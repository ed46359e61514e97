// A mesh graphic resolves to the indices of its clips over a fresh instance of its mesh, and
// stays unresolved (to be tried again) while its mesh cannot be made.
#include <gtest/gtest.h>

#include "VunksVUD/Framework/GameSettings.h"
#include "VunksVUD/Ui/FrontEndGraphics.h"
#include "XBase/ZelPtr.h"
#include "XrmMeshContent.h"
#include "XrmBundleWriter.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshDescriptor.h"

namespace {

constexpr const char* kBundle = "FrontEndGraphicsMeshTest";

// A mesh of that name with those clips, filed as the test's bundle.
void LoadMesh(const char* name, const std::vector<XMeshClip>& clips) {
  // The pools as the game sizes them (an unsized manager makes no mesh instance).
  XrmTest::SizePools(VunksGetSettingsTable());
  ZelPtr<XMeshDescriptor> d = XrmTest::MakeDescriptor<XMeshDescriptor>(name);
  XrmTest::SetMeshContent(d.Get(), clips, {});
  ASSERT_EQ(XrmTest::LoadDescriptors(kBundle, {d.Get()}), ZEL_OK);
}

TEST(FrontEndGraphicsMesh, TheLogoResolvesOnceItsMeshCanBeMadeToItsClipsInSlotOrder) {
  // No "Logo" yet: unresolved, and tried again on the next call.
  const FrontEndGraphic* logo = GetFrontEndGraphic(144);
  EXPECT_EQ(logo->resolved, 0);
  LoadMesh("Logo", {{XString("Idle"), 1.0f}, {XString("Out"), 1.0f}, {XString("In"), 1.0f}, {XString("Loop"), 2.0f}});
  logo = GetFrontEndGraphic(144);
  EXPECT_EQ(logo->resolved, 1);
  // Slots A, B, D, C: "In", "Loop", and no clip named in the other two.
  EXPECT_EQ(logo->frameRect.clips[0], 2);
  EXPECT_EQ(logo->frameRect.clips[1], 3);
  EXPECT_EQ(logo->frameRect.clips[2], -1);
  EXPECT_EQ(logo->frameRect.clips[3], -1);
  // The logo without its opening clip: slot A empty.
  const FrontEndGraphic* noIn = GetFrontEndGraphic(234);
  EXPECT_EQ(noIn->resolved, 1);
  EXPECT_EQ(noIn->frameRect.clips[0], -1);
  EXPECT_EQ(noIn->frameRect.clips[1], 3);
  GrmUnloadBundle(kBundle);
}

TEST(FrontEndGraphicsMesh, AClipTheMeshLacksAndAMeshWithoutClipsGiveClipZero) {
  LoadMesh("AsyncSend", {{XString("ASyncTick"), 1.0f}});
  EXPECT_EQ(GetFrontEndGraphic(300)->frameRect.clips[0], 0);
  EXPECT_EQ(GetFrontEndGraphic(299)->frameRect.clips[0], 0);  // "ASyncCross" is not there
  EXPECT_EQ(GetFrontEndGraphic(299)->resolved, 1);
  GrmUnloadBundle(kBundle);
  LoadMesh("Crate", {});
  const FrontEndGraphic* crate = GetFrontEndGraphic(208);
  EXPECT_EQ(crate->resolved, 1);
  EXPECT_EQ(crate->frameRect.clips[0], 0);
  EXPECT_EQ(crate->frameRect.clips[1], -1);
  GrmUnloadBundle(kBundle);
}

}  // namespace
