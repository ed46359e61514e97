// The edge anchor: bindings with their axis rules, the resolved rectangle and text sizes, and
// the change, taken and force bits.
#include <gtest/gtest.h>

#include "EdgeFixture.h"
#include "VunksVUD/Ui/EdgeAnchor.h"

namespace EdgeTest {
namespace {

using Edges = ScreenEdgeManager;

// Each test gets a fresh fixture, so the anchor starts inactive and bound to nothing until Bind or
// Init is called.
class EdgeAnchors : public EdgeWorld {
 protected:
  // Active, bound to the named edges only, absolute unless asked otherwise.
  void Bind(const char* top, const char* bottom, const char* left, const char* right, XVector2f size = {0, 0},
            bool absolute = true) {
    // The position 1, 2, 3 and the text sizes 12 and 8 are requested values. An axis with no edge
    // keeps its own, while bound edges override it, so the tests can tell the two sources apart.
    ASSERT_EQ(anchor.Init({1, 2, 3}, top, bottom, left, right, size, 12, 8, nullptr, nullptr, nullptr, nullptr),
              ZEL_OK);
    anchor.SetAbsolutePositioning(absolute);
    // The owner's first frame: everything reported (and the resolved values in use) once.
    anchor.ForceAllChanges();
    anchor.Resolve(true);
  }
  EdgeAnchor anchor;
};

TEST_F(EdgeAnchors, BoundToTheSidesTheWidthIsTheScreensAndXItsCentre) {
  Bind(nullptr, nullptr, "LEFT", "RIGHT", {50, 40}, false);
  // LEFT is at -239 and RIGHT at 239, which gives 478 and overrides the requested 50. No edge is
  // bound on y, so the requested 40 stands.
  EXPECT_FLOAT_EQ(anchor.GetSize().x, 478);
  EXPECT_FLOAT_EQ(anchor.GetSize().y, 40);
  EXPECT_FLOAT_EQ(anchor.GetPosition().x, 240);  // the centre, from the display's left
  EXPECT_FLOAT_EQ(anchor.GetPosition().y, 2 + 160);
  EXPECT_FLOAT_EQ(anchor.GetPosition().z, 3);
  // No Resolve follows, yet the next reads differ: the half-display offset (240 and 160 on a 480 x
  // 320 display) is applied when the position is read, not stored with it.
  anchor.SetAbsolutePositioning(true);
  EXPECT_FLOAT_EQ(anchor.GetPosition().x, 0);
  EXPECT_FLOAT_EQ(anchor.GetPosition().y, 2);
}

TEST_F(EdgeAnchors, OneSideAndAHeightPlaceTheCentreHalfAHeightInside) {
  Bind("TOP", nullptr, nullptr, nullptr, {0, 20});
  // TOP is at 159 and half of the height 20 is 10, so the centre lies at 149. BOTTOM mirrors this:
  // -159 + 10 = -149.
  EXPECT_FLOAT_EQ(anchor.GetPosition().y, 149);
  EdgeAnchor bottom;
  ASSERT_EQ(bottom.Init({0, 0, 0}, nullptr, "BOTTOM", nullptr, nullptr, {0, 20}, 0, 0, nullptr, nullptr, nullptr,
                        nullptr),
            ZEL_OK);
  bottom.SetAbsolutePositioning(true);
  bottom.ForceAllChanges();
  bottom.Resolve(true);
  EXPECT_FLOAT_EQ(bottom.GetPosition().y, -149);
}

TEST_F(EdgeAnchors, ChangeBitsStayUntilTakenAndATinySizeChangeIsStoredUnreported) {
  Bind(nullptr, nullptr, nullptr, nullptr, {100, 50});
  EXPECT_TRUE(anchor.TakeAnyChange());
  EXPECT_FALSE(anchor.Resolve(false));  // nothing changed, nothing moved
  // A position change left untaken stays while something else recomputes.
  anchor.SetPosition(7, 8, 9);
  EXPECT_TRUE(anchor.Resolve(false));
  EXPECT_EQ(anchor.GetChangeBits() & EdgeAnchor::kPosition, EdgeAnchor::kPosition);
  anchor.SetTextSize(30);
  EXPECT_TRUE(anchor.Resolve(false));
  // An exact comparison: the take above cleared every earlier bit, and the position bit survived
  // the Resolve that added the text size.
  EXPECT_EQ(anchor.GetChangeBits(), EdgeAnchor::kPosition | EdgeAnchor::kTextSize);
  EXPECT_TRUE(anchor.TakePositionChange());
  anchor.SetSubTextSize(5);
  anchor.Resolve(false);
  EXPECT_EQ(anchor.GetChangeBits() & EdgeAnchor::kPosition, 0u);
  // Nothing changed and no edge moved: false, whatever bits are left.
  EXPECT_NE(anchor.GetChangeBits(), 0u);
  // The result tells whether this call recomputed anything, not whether bits are still waiting, so
  // a caller must read the bits for that.
  EXPECT_FALSE(anchor.Resolve(false));
}

TEST_F(EdgeAnchors, ASizeChangeBelowATenThousandthIsStoredUnreported) {
  Bind("TOP", "BOTTOM", "LEFT", "RIGHT");
  anchor.TakeAnyChange();
  const XVector2f before = anchor.GetSize();
  // The width grows by about 0.00005, under the 0.0001 that is reported, but a float near 478
  // steps by about 0.00003, so the stored size can still differ.
  Edges::SetEdgeValue(Find("RIGHT"), 239.00005f);
  Edges::SetEdgeValue(Find("TOP"), 159.00005f);
  Frame();
  EXPECT_TRUE(anchor.Resolve(false));  // the centre moved
  EXPECT_FALSE(anchor.TakeSizeChange());
  EXPECT_NE(anchor.GetSize().x, before.x);
  EXPECT_NE(anchor.GetSize().y, before.y);
}

TEST_F(EdgeAnchors, BoundEdgesThatMoveAreFollowed) {
  ASSERT_EQ(anchor.Init({0, 0, 0}, "TOP", "BOTTOM", nullptr, nullptr, {0, 0}, 0, 0, nullptr, nullptr, "SmallFont",
                        nullptr),
            ZEL_OK);
  anchor.SetAbsolutePositioning(true);
  anchor.ForceAllChanges();
  anchor.Resolve(true);
  anchor.TakeAnyChange();
  Frame();
  EXPECT_FALSE(anchor.Resolve(false));
  // SmallFont follows the height between TOP and BOTTOM: 318 x 0.064 = 20.352 here, and 766 x
  // 0.064 = 49.024 after the display changes.
  EXPECT_FLOAT_EQ(anchor.GetTextSize(), 20.352f);
  DisplayScope::Set(1024, 768);
  Frame();
  EXPECT_TRUE(anchor.Resolve(false));
  EXPECT_TRUE(anchor.TakeTextSizeChange());
  EXPECT_TRUE(anchor.TakeSizeChange());
  EXPECT_FLOAT_EQ(anchor.GetTextSize(), 49.024f);
  EXPECT_FLOAT_EQ(anchor.GetSize().y, 766);
}

TEST_F(EdgeAnchors, UnknownNamesAndWrongAxesAreRefusedAndUnbind) {
  Bind("TOP", nullptr, nullptr, nullptr, {0, 20});
  const uint32_t topRefs = Refs(Find("TOP"));
  // A refused name is not ignored: the earlier binding is dropped and its reference returned, so
  // the edge is unbound after the failure.
  EXPECT_EQ(anchor.SetTopEdge("NoSuchEdge"), ZEL_E_FAIL);
  EXPECT_EQ(anchor.GetTopEdge(), -1);
  EXPECT_EQ(Refs(Find("TOP")), topRefs - 1);
  EXPECT_EQ(anchor.SetLeftEdge("TOP"), ZEL_E_FAIL);
  EXPECT_EQ(anchor.GetLeftEdge(), -1);
  EXPECT_EQ(anchor.SetCentreYEdge("CENTER_X"), ZEL_E_FAIL);
  EXPECT_EQ(anchor.SetCentreXEdge("CENTER_X"), ZEL_OK);
  EXPECT_EQ(anchor.SetTextSizeEdge("CENTER_Y"), ZEL_OK);  // any axis
  // Still one less than at the start, so the refused left binding to TOP kept no reference.
  EXPECT_EQ(Refs(Find("TOP")), topRefs - 1);
}

TEST_F(EdgeAnchors, AnInactiveAnchorRefusesEverySetterAndNeverResolves) {
  EXPECT_EQ(anchor.SetPosition(1, 2, 3), ZEL_E_FAIL);
  EXPECT_EQ(anchor.SetSize(1, 2), ZEL_E_FAIL);
  EXPECT_EQ(anchor.SetTextSize(1), ZEL_E_FAIL);
  EXPECT_EQ(anchor.SetSubTextSize(1), ZEL_E_FAIL);
  // TOP is a y edge, so the x setters would refuse it even when active; the y and text size
  // setters are the ones that show the inactive state refusing.
  for (auto setter : {&EdgeAnchor::SetTopEdge, &EdgeAnchor::SetBottomEdge, &EdgeAnchor::SetLeftEdge,
                      &EdgeAnchor::SetRightEdge, &EdgeAnchor::SetCentreXEdge, &EdgeAnchor::SetCentreYEdge,
                      &EdgeAnchor::SetTextSizeEdge, &EdgeAnchor::SetSubTextSizeEdge})
    EXPECT_EQ((anchor.*setter)("TOP"), ZEL_E_FAIL);
  EXPECT_FALSE(anchor.Resolve(true));
  EXPECT_FLOAT_EQ(anchor.GetPosition().x, 0);
}

TEST_F(EdgeAnchors, InitWithAnUnknownNameStaysInactiveHoldingWhatItBoundBefore) {
  const uint32_t centre = Refs(Find("CENTER_X")), top = Refs(Find("TOP"));
  // The centre and the top are bound before the bottom name fails, and nothing is rolled back, so
  // both keep their extra reference although the anchor is inactive.
  EXPECT_EQ(anchor.Init({0, 0, 0}, "TOP", "Nowhere", nullptr, nullptr, {0, 0}, 0, 0, "CENTER_X", nullptr, nullptr,
                        nullptr),
            ZEL_E_FAIL);
  EXPECT_FALSE(anchor.IsActive());
  EXPECT_EQ(Refs(Find("CENTER_X")), centre + 1);
  EXPECT_EQ(Refs(Find("TOP")), top + 1);
  EXPECT_EQ(anchor.SetTopEdge(nullptr), ZEL_E_FAIL);
}

TEST_F(EdgeAnchors, AfterInitTheGettersGiveTheRequestedValuesUntilTheNextResolution) {
  ASSERT_EQ(anchor.Init({5, 6, 7}, nullptr, nullptr, "LEFT", "RIGHT", {10, 20}, 12, 8, nullptr, nullptr, nullptr,
                        nullptr),
            ZEL_OK);
  EXPECT_EQ(anchor.GetChangeBits(), EdgeAnchor::kAll);
  EXPECT_FLOAT_EQ(anchor.GetSize().x, 10);
  EXPECT_FLOAT_EQ(anchor.GetTextSize(), 12);
  // Taking the bits here leaves none waiting, so the true result below comes from the forced
  // resolution and not from unread changes.
  anchor.ForceAllChanges();
  anchor.TakeAnyChange();
  EXPECT_TRUE(anchor.Resolve(true));
  EXPECT_FLOAT_EQ(anchor.GetSize().x, 478);
  EXPECT_FLOAT_EQ(anchor.GetSubTextSize(), 8);
}

}  // namespace
}  // namespace EdgeTest
