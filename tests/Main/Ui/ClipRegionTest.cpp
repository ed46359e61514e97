// The front-end manager's six clip regions: their bins, their holders, their rectangles and the
// trimming of a rectangle to a region.
#include <gtest/gtest.h>

#include "FrontEndFixture.h"
#include "XInput/DisplayMetrics.h"
#include "XRender/XRenderManager.h"
#include "XS/XScissorMode.h"

using namespace FrontEndTest;

namespace {

// A manager initialised over a render manager (or none), the display 480 by 320.
void WithRegions(bool renderer, const std::function<void(FrontendMan&)>& body) {
  // The display size is set before the manager is initialised, because region rectangles are
  // worked out from it.
  WithEngine([&] {
    SetDisplayWidth(480);
    SetDisplayHeight(320);
    ZelPtr<ZelIUnknown> rm;
    if (renderer) rm.Attach(XRenderManager::StaticClass()->CreateInstance());
    if (renderer) rm->AddRef();
    // Checks that the global lookup finds a render manager exactly when one was created. A failure
    // returns from this lambda, so the body does not run in the wrong setup.
    ASSERT_EQ(GetRenderManager() != nullptr, renderer);
    ZelPtr<FrontendMan> man(static_cast<FrontendMan*>(FrontendMan::StaticClass()->CreateInstance()));
    man->Initialize();
    body(*man);
    // Reached even when a fatal assertion ends the body early, since that returns only from the
    // body's own function.
    man->CleanUp();
  });
}

// Pixels counted from the display's lower left corner, while the regions are set by centre and
// size about the display's middle.
struct Rect {
  uint32_t left, bottom, width, height;
  bool operator==(const Rect&) const = default;
};
// Reads through the mode without a check, so it needs a manager that was set up with a renderer.
Rect Stored(const FrontendMan& man, uint32_t region) {
  const XScissorMode* m = man.GetClipRegionMode(region);
  return {m->GetLeft(), m->GetBottom(), m->GetWidth(), m->GetHeight()};
}

TEST(ClipRegions, BinsOffsetsAndHolders) {
  WithRegions(true, [](FrontendMan& man) {
    struct Band {
      uint32_t region, prep, cleanup;
      int32_t offset;
    };
    // Each region spans eight bins, cleanup being prep + 7, and its offset is prep - 26: for
    // region 3, 65 gives 39. Bins 57 to 64 lie between regions 2 and 3 and belong to neither.
    const Band bands[] = {{0, 33, 40, 7},  {1, 41, 48, 15}, {2, 49, 56, 23},
                          {3, 65, 72, 39}, {4, 73, 80, 47}, {5, 81, 88, 55}};
    for (const Band& b : bands) {
      SCOPED_TRACE(b.region);
      EXPECT_EQ(man.GetClipRegionPrepBin(b.region), b.prep);
      EXPECT_EQ(man.GetClipRegionCleanupBin(b.region), b.cleanup);
      EXPECT_EQ(man.GetClipRegionBinOffset(b.region), b.offset);
      ASSERT_NE(man.GetClipRegionMode(b.region), nullptr);
      EXPECT_TRUE(man.GetClipRegionMode(b.region)->GetEnable());
    }
    ASSERT_NE(man.GetScissorOffMode(), nullptr);
    EXPECT_FALSE(man.GetScissorOffMode()->GetEnable());

    // Four lists on a screen: 0, 1, 2, then 0 shared; 0 stays held until both let it go.
    EXPECT_EQ(man.AllocateClipRegion(0), 0u);
    EXPECT_EQ(man.AllocateClipRegion(0), 1u);
    EXPECT_EQ(man.AllocateClipRegion(0), 2u);
    EXPECT_EQ(man.AllocateClipRegion(0), 0u);
    EXPECT_EQ(man.GetClipRegionHolders(0), 2u);
    // One of the two holders lets go, so the count falls to one and the region is still in use.
    man.FreeClipRegion(0);
    EXPECT_TRUE(man.IsClipRegionInUse(0));
    EXPECT_EQ(man.AllocateClipRegion(0), 0u);  // shared again, not handed out as free
    man.FreeClipRegion(0);
    man.FreeClipRegion(0);
    EXPECT_FALSE(man.IsClipRegionInUse(0));
    // Region 2 is still held, so the next two requests find 0 and 1 free and get them in that
    // order.
    man.FreeClipRegion(1);
    EXPECT_EQ(man.AllocateClipRegion(0), 0u);
    EXPECT_EQ(man.AllocateClipRegion(0), 1u);
    // A panel's lists take 3 to 5.
    EXPECT_EQ(man.AllocateClipRegion(1), 3u);

    // Indices outside 0-5 are refused by every operation.
    man.FreeClipRegion(6);
    EXPECT_EQ(man.GetClipRegionBinOffset(6), 0);
    man.SetClipRegionRect(6, 0, 0, 10, 10);
    // A small zone at the centre, so the false answer comes from the index and not from the zone's
    // place.
    float cx = 0, cy = 0, hx = 1, hy = 1;
    EXPECT_FALSE(man.ClipToRegion(6, cx, cy, hx, hy, 0, 0));
  });
}

TEST(ClipRegions, RectanglesAreKeptOnTheDisplay) {
  WithRegions(true, [](FrontendMan& man) {
    struct Case {
      const char* name;
      float x, y, w, h;
      Rect stored;
    };
    // On the 480 by 320 display a centred 100 by 60 starts at 240 - 50 = 190 and 160 - 30 = 130.
    // Moved by -240 its left would be -50, so it is kept at 0 with 50 of the width left. At -400
    // nothing remains, and the width must stop at 0 because the stored fields are unsigned.
    const Case cases[] = {
        {"centred", 0, 0, 100, 60, {190, 130, 100, 60}},
        {"half off the left edge", -240, 0, 100, 60, {0, 130, 50, 60}},
        {"half off the bottom", 0, -160, 100, 60, {190, 0, 100, 30}},
        {"further off than its width", -400, 0, 100, 60, {0, 130, 0, 60}},
        {"further off than its height", 0, -300, 100, 60, {190, 0, 100, 0}},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      man.SetClipRegionRect(2, c.x, c.y, c.w, c.h);
      EXPECT_EQ(Stored(man, 2), c.stored);
    }
  });
}

TEST(ClipRegions, RectanglesAreTrimmedToTheRegion) {
  WithRegions(true, [](FrontendMan& man) {
    man.SetClipRegionRect(0, 0, 0, 100, 100);  // spans -50..50 both ways
    struct Case {
      const char* name;
      float cx, cy, hx, hy;
      bool overlaps;
      float ex, ey, ehx, ehy;
    };
    // Zones are given by centre and half size. At 45 with half size 10 a zone spans 35 to 55; cut
    // at 50 it is centred on 42.5 with half size 7.5. A zone that just touches still counts as
    // overlapping, with no width, and one outside comes back unchanged.
    const Case cases[] = {
        {"wholly inside", 0, 0, 10, 10, true, 0, 0, 10, 10},
        {"over the right edge", 45, 0, 10, 10, true, 42.5f, 0, 7.5f, 10},
        {"over the left edge", -45, 0, 10, 10, true, -42.5f, 0, 7.5f, 10},
        {"over the top edge", 0, 45, 10, 10, true, 0, 42.5f, 10, 7.5f},
        {"touching the right edge", 60, 0, 10, 10, true, 50, 0, 0, 10},
        {"wholly outside", 200, 0, 10, 10, false, 200, 0, 10, 10},
        {"wholly below", 0, -80, 10, 10, false, 0, -80, 10, 10},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      // Copies, because ClipToRegion writes the trimmed values back into its arguments.
      float cx = c.cx, cy = c.cy, hx = c.hx, hy = c.hy;
      EXPECT_EQ(man.ClipToRegion(0, cx, cy, hx, hy, 0, 0), c.overlaps);
      EXPECT_FLOAT_EQ(cx, c.ex);
      EXPECT_FLOAT_EQ(cy, c.ey);
      EXPECT_FLOAT_EQ(hx, c.ehx);
      EXPECT_FLOAT_EQ(hy, c.ehy);
    }
    // The offset moves the caller's origin: a zone of a window at (100, 0) sees the region
    // 100 to the left.
    float cx = -100, cy = 0, hx = 10, hy = 10;
    // With the offset the zone lies at 0, inside the region; without it the span of -110 to -90
    // would miss.
    EXPECT_TRUE(man.ClipToRegion(0, cx, cy, hx, hy, 100, 0));
    EXPECT_FLOAT_EQ(hx, 10);
  });
}

TEST(ClipRegions, WithoutARenderManagerNothingClips) {
  WithRegions(false, [](FrontendMan& man) {
    EXPECT_EQ(man.GetClipRegionMode(0), nullptr);
    EXPECT_EQ(man.GetScissorOffMode(), nullptr);
    man.SetClipRegionRect(0, 0, 0, 10, 10);
    // Far outside the 10 by 10 rectangle just set, so the true answer and the untouched values
    // show that no region was applied.
    float cx = 500, cy = 0, hx = 10, hy = 10;
    EXPECT_TRUE(man.ClipToRegion(0, cx, cy, hx, hy, 0, 0));
    EXPECT_FLOAT_EQ(cx, 500);
    EXPECT_FLOAT_EQ(hx, 10);
  });
}

}  // namespace
