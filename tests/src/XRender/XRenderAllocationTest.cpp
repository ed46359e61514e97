// A steady-state frame of an unchanging scene allocates nothing: the display list, the
// debug line lists and the overlay text keep their room from frame to frame.
#include <gtest/gtest.h>

#include "Support/CountingAllocations.h"
#include "XBase/Zelmo.h"
#include "XRenderFixture.h"
#include "XCtr/ZelArray.h"
#include "XS/XGroup.h"
#include "XS/XInteriorNode.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XTransform.h"

namespace XRenderTest {
namespace {

class XRenderAllocation : public RenderTest {};

TEST_F(XRenderAllocation, AHundredFramesOfAnUnchangingSceneAllocateNothing) {
  MakeManager();
  // Scenes 0 to 90, which the two rendered ranges in the frame below cover without a gap: 0 to 19,
  // then 20 to 90.
  rm->SetSceneCount(91);
  ZelPtr<XCamera> camera(static_cast<XCamera*>(static_cast<IXCamera*>(ZelCreateInstance(CLSID_XCamera))));
  for (int s = 0; s < 91; ++s) rm->SetSceneCamera(s, camera.Get());
  // A group with a transform in a bin of each pass.
  std::vector<ZelPtr<XGroup>> graphs;
  // Scene 7 falls in the first pass and 28 in the second, so both passes have something to draw.
  for (uint8_t scene : {7, 28}) {
    ZelPtr<XGroup> group(static_cast<XGroup*>(static_cast<XContainer*>(ZelCreateInstance(CLSID_XGroup))));
    ZelPtr<XTransform> core(static_cast<XTransform*>(static_cast<XContainer*>(ZelCreateInstance(CLSID_XTransform))));
    ASSERT_TRUE(group && core);
    group->SetCore(core.Get());
    XInteriorNode* bin = XGraphicalResourceManager::GetSceneBinNode(scene);
    ASSERT_NE(bin, nullptr);
    ZelAppendMFCtr(bin, XSFieldOffset(bin, &bin->m_Children), group.Get());
    graphs.push_back(group);
  }
  UpdateProbe probe;
  ASSERT_EQ(grm->RegisterForUpdate(&probe), ZEL_OK);
  XTextStream* overlay = rm->CreateOverlayWithFont(nullptr);
  auto frame = [&] {
    rm->DrawDebugLine(3, {0, 0, 0}, {1, 1, 0}, 255, 255, 255, false);
    *overlay << "frame";
    grm->SetRenderedRange(0, 19);
    rm->RenderFrame(20, true);
    grm->SetRenderedRange(20, 90);
    rm->RenderFrame(20, false);
  };
  // One frame runs uncounted, so that buffers can grow to the size they then keep.
  frame();
  // The probe's own vector must not grow while counting is on; 200 leaves room for the 101 updates
  // expected.
  probe.updates.reserve(200);
  VunksTest::CountAllocations(true);
  for (int i = 0; i < 100; ++i) frame();
  // Counting stops before the checks, so that nothing the test framework allocates is included.
  VunksTest::CountAllocations(false);
  EXPECT_EQ(VunksTest::AllocationCount(), 0u);
  // One uncounted frame plus 100 counted ones: a single update for each frame, although
  // RenderFrame runs twice in it.
  EXPECT_EQ(probe.updates.size(), 101u);
  grm->UnregisterForUpdate(&probe);
  // The bins come from a static call and not from this test, so the groups are taken out again at
  // the end.
  for (uint8_t scene : {7, 28}) {
    XInteriorNode* bin = XGraphicalResourceManager::GetSceneBinNode(scene);
    ZelRemoveMFCtr(bin, XSFieldOffset(bin, &bin->m_Children), 0, bin->m_Children.GetCount());
  }
}

}  // namespace
}  // namespace XRenderTest
