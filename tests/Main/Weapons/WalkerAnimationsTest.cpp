// A walking round's clips, looked up once from its mesh: each clip it plays counts as a failed
// look-up when the mesh lacks it, the clips it only keeps the index of do not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GameSettings.h"
#include "VunksVUD/Weapons/WalkerSupport.h"
#include "VunksVUD/World/BaseMesh.h"
#include "WorldFixture.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshDescriptor.h"
#include "Xrm/XMeshInstance.h"
#include "XrmBundleWriter.h"
#include "XrmMeshContent.h"

namespace {

// Loads a bundle holding one mesh with chosen clips, then has Walker::FindAnimations look up four
// names on it and compares both the indices and the failed look-ups. Each case unloads the bundle
// of its name first, so a repeated run starts from fresh content. The list of failures is reached
// through static calls and outlives a case, so it is cleared before each look-up and once more at
// the end.
void AddMesh(const char* name, std::vector<XMeshClip> clips) {
  GrmUnloadBundle(name);
  XrmTest::SizePools(VunksGetSettingsTable());
  ZelPtr<XMeshDescriptor> d = XrmTest::MakeDescriptor<XMeshDescriptor>(name);
  XrmTest::SetMeshContent(d.Get(), clips, {});
  XrmTest::LoadDescriptors(name, {d.Get()});
}

TEST(WalkerAnimationsTest, OnlyTheClipsARoundPlaysCountAsFailedLookUps) {
  static constexpr const char* kNames[4] = {"Walk", "Sink", "SinkEnd", "Fly"};
  struct Case {
    const char* mesh;
    std::vector<XMeshClip> clips;
    std::vector<int32_t> found;
    std::vector<std::string> failed;
  } cases[] = {
      {"GrannyAll", {{XString("Walk"), 1.0f}, {XString("Sink"), 1.0f}, {XString("SinkEnd"), 1.0f}, {XString("Fly"), 1.0f}},
       {0, 1, 2, 3}, {}},
      {"GrannyGrounded", {{XString("Walk"), 1.0f}, {XString("Sink"), 1.0f}, {XString("SinkEnd"), 1.0f}}, {0, 1, 2, -1}, {}},
      {"GrannyDry", {{XString("Walk"), 1.0f}, {XString("Fly"), 1.0f}}, {0, -1, -1, 1},
       {"GrannyDry clip Sink", "GrannyDry clip SinkEnd"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mesh);
    AddMesh(c.mesh, c.clips);
    ZelPtr<BaseMesh> mesh = WorldTest::MakeTask<BaseMesh>(CLSID_BaseMesh);
    XMeshInstance::ResetFailedLookups();
    // No mesh here has more than four clips, so 7 is never a right answer and an entry the call
    // left unwritten would show.
    int32_t found[4] = {7, 7, 7, 7};
    // In GrannyDry Walk is clip 0 and Fly clip 1, so found becomes {0, -1, -1, 1} with two
    // failures; GrannyGrounded lacks just Fly, which gives -1 and no failure.
    Walker::FindAnimations(mesh.Get(), c.mesh, kNames, found, 4, 1);
    EXPECT_EQ(std::vector<int32_t>(found, found + 4), c.found);
    EXPECT_EQ(XMeshInstance::GetFailedLookups(), c.failed);
    EXPECT_FALSE(mesh->IsLoaded()) << "the mesh is let go again";
  }
  // Without a mesh every index is -1.
  int32_t none[4] = {7, 7, 7, 7};
  // The name is one loaded above, so the -1s come from the null mesh.
  Walker::FindAnimations(nullptr, "GrannyAll", kNames, none, 4, 1);
  EXPECT_EQ(std::vector<int32_t>(none, none + 4), (std::vector<int32_t>{-1, -1, -1, -1}));
  XMeshInstance::ResetFailedLookups();
}

}  // namespace
