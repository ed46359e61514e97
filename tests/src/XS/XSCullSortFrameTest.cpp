// A frame of the cull/sort action over all 91 scene bins, run twice: the second identical frame
// allocates nothing. This test program counts every operator new while a frame runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "XS/XBinSelector.h"
#include "XS/XCamera.h"
#include "XS/XCullSortAction.h"
#include "XS/XDisplayList.h"
#include "XS/XTransform.h"
#include "XSActionSupport.h"

namespace {
// The replaced operators new go through Allocate, which adds to g_News only while g_Counting is
// set. The test sets the flag just around a frame, so building the scenes and the camera is not
// counted. What the first frame leaves behind is noted and compared with the state after the
// second.
bool g_Counting = false;
uint64_t g_News = 0;

void* Allocate(std::size_t n, std::size_t alignment) {
  if (g_Counting) ++g_News;
  // malloc may answer null for a size of 0, which the check below would take for a lack of memory.
  if (n == 0) n = 1;
  // aligned_alloc wants a multiple of the alignment, so n is rounded up: 40 bytes at alignment 32
  // become (40 + 31) / 32 * 32 = 64. Memory from either branch may go to free, so the deletes need
  // not know which one made it.
  void* p = alignment <= alignof(std::max_align_t) ? std::malloc(n)
                                                   : std::aligned_alloc(alignment, (n + alignment - 1) / alignment * alignment);
  if (!p) throw std::bad_alloc();
  return p;
}
}  // namespace

void* operator new(std::size_t n) { return Allocate(n, alignof(std::max_align_t)); }
void* operator new(std::size_t n, std::align_val_t a) { return Allocate(n, static_cast<std::size_t>(a)); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

using namespace XSTest;

namespace {

constexpr uint32_t kScenes = 91;

// Scene s draws into bins 2s and 2s + 1, with shapes under a few transforms.
ZelPtr<XBinSelector> SceneBin(uint32_t s) {
  ZelPtr<XBinSelector> bin = Make<XBinSelector>();
  // The casts keep 8 bits, which is enough: the last scene, 90, uses bins 180 and 181.
  bin->SetOpaqueBin(static_cast<uint8_t>(2 * s));
  bin->SetTransparentBin(static_cast<uint8_t>(2 * s + 1));
  for (int t = 0; t < 3; ++t) {
    ZelPtr<XTransform> move = Make<XTransform>();
    const XVector3 at = {static_cast<float>(t), static_cast<float>(s), -10.0f};
    move->SetTranslate(&at);
    ZelPtr<XShape> solid = ShapeNamed("solid"), glass = ShapeNamed("glass");
    glass->SetFlags(1 << 1);
    AddChildren(bin, {GroupOf(move, {solid, glass})});
  }
  return bin;
}

TEST(XSCullSortFrame, ASecondIdenticalFrameAllocatesNothing) {
  std::vector<ZelPtr<XBinSelector>> scenes;
  for (uint32_t s = 0; s < kScenes; ++s) scenes.push_back(SceneBin(s));
  ZelPtr<XCamera> camera = MakeAction<XCamera>();
  const XCameraFrustum frustum = {-0.64f, 0.64f, -0.48f, 0.48f, 1, 1000, false};
  camera->SetFrustum(&frustum);
  ZelPtr<XCullSortAction> cull = MakeAction<XCullSortAction>();
  // That makes bins 0 to 182. The scenes fill 0 to 181, and nothing is drawn into the last.
  cull->SetBinCount(2 * kScenes + 1);
  for (uint32_t b = 0; b < 2 * kScenes; ++b)
    cull->SetBinSortMode(b, b % 2 ? XCullSortAction::kSortBackToFront : XCullSortAction::kSortFrontToBack);
  cull->SetCamera(camera);

  auto frame = [&] {
    cull->Reset();
    for (auto& scene : scenes) EXPECT_EQ(ApplyTo(cull, scene), ZEL_OK);
    return static_cast<XDisplayList*>(cull->GetResult());
  };
  g_News = 0;
  g_Counting = true;
  XDisplayList* first = frame();
  g_Counting = false;
  EXPECT_GT(g_News, 0u) << "the first frame sizes the entry storage: the count sees it";
  // The second frame hands back the same list object, so the values to compare must be taken out
  // before it runs.
  const uint32_t entries = first->m_Children.GetCount();
  const ZelArray* array = first->m_Children.GetArray();
  const uint32_t chunks = cull->GetMatrixChunkCount(), blocks = cull->GetArenaBlockCount();
  // The solid and the glass shape of a group share one entry although they go to different bins: 3
  // transforms in each of 91 scenes make 273.
  EXPECT_EQ(cull->GetMatrixEntryCount(), 3 * kScenes);

  g_News = 0;
  g_Counting = true;
  XDisplayList* second = frame();
  g_Counting = false;
  EXPECT_EQ(g_News, 0u);
  // Nor did the engine's own allocations (which bypass operator new) grow anything.
  EXPECT_EQ(second, first);
  EXPECT_EQ(second->m_Children.GetArray(), array);
  EXPECT_EQ(second->m_Children.GetCount(), entries);
  EXPECT_EQ(cull->GetMatrixChunkCount(), chunks);
  EXPECT_EQ(cull->GetArenaBlockCount(), blocks);
}

}  // namespace
