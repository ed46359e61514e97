// The multi-index-set action: duplicates go from each vertex array separately, the index
// arrays take the narrowest width, and the geo sets it must not convert stay as they are.
#include <gtest/gtest.h>

#include <vector>

#include "XS/XColor4fSet.h"
#include "XS/XColor4ubSet.h"
#include "XS/XCoord3fSet.h"
#include "XS/XIndexSet.h"
#include "XS/XIndexSet8.h"
#include "XS/XIndexedTriangleSet.h"
#include "XS/XMultiIndexSet.h"
#include "XS/XMultiIndexSetAction.h"
#include "XS/XPaletteWeightSet.h"
#include "XS/XTransform.h"
#include "XSActionSupport.h"

namespace XSTest {
namespace {

// Keeps references to the geo set and its original arrays, so a test can look at the coordinates
// and the old index set after the action has replaced the latter.
struct Built {
  ZelPtr<XIndexedTriangleSet> set;
  ZelPtr<XCoord3fSet> coords;
  ZelPtr<XIndexSet> indices;
};

// Makes an indexed triangle set from plain lists. Edit(n) sizes an array and returns its storage
// for writing, so the loops must fill exactly n entries.
Built Build(const std::vector<XCoord3f>& positions, const std::vector<uint16_t>& indices) {
  Built b{Make<XIndexedTriangleSet>(), Make<XCoord3fSet>(), Make<XIndexSet>()};
  XCoord3f* c = b.coords->m_Coord.Edit(static_cast<uint32_t>(positions.size()));
  for (size_t i = 0; i < positions.size(); ++i) c[i] = positions[i];
  uint16_t* x = b.indices->m_Index.Edit(static_cast<uint32_t>(indices.size()));
  for (size_t i = 0; i < indices.size(); ++i) x[i] = indices[i];
  b.set->SetCoordSet(b.coords.Get());
  b.set->SetIndexSet(b.indices.Get());
  // Three indices make a triangle: 6 indices give 2 primitives. The division drops a remainder, so
  // callers pass multiples of three.
  b.set->SetPrimitiveCount(static_cast<uint32_t>(indices.size() / 3));
  return b;
}

// Runs a new action over root and returns the multi-index set that the geo set then holds, or null
// if its index set is of another class. The pointer is borrowed from the geo set. A set that held
// a multi-index set beforehand gives a non-null result too, so that alone doesn't prove a
// conversion.
XMultiIndexSet* Convert(XContainer* root, XIndexedGeoSet* set) {
  ZelPtr<XMultiIndexSetAction> action = MakeAction<XMultiIndexSetAction>();
  EXPECT_TRUE(action);
  EXPECT_EQ(action->GetParameter(), 10u);
  EXPECT_EQ(ApplyTo(action.Get(), root), ZEL_OK);
  // The action must not keep pointing at the last geo set once the traversal is over.
  EXPECT_EQ(action->GetGeoSet(), nullptr);
  XIndexArray* result = set->GetIndexSet();
  return result && result->GetClass() == XMultiIndexSet::StaticClass() ? static_cast<XMultiIndexSet*>(result)
                                                                        : nullptr;
}

// Copies an index array out for comparison. The cast is unchecked, so Set must be the array's real
// class and T its element type: uint8_t for XIndexSet8, uint16_t for XIndexSet.
template <class Set, class T>
std::vector<T> Values(XIndexArray* a) {
  Set* s = static_cast<Set*>(a);
  return std::vector<T>(s->m_Index.GetData(), s->m_Index.GetData() + s->m_Index.GetCount());
}

TEST(XSMultiIndexSet, DuplicatePositionsGoAndTheIndicesFollowInEightBits) {
  // Under a group with a transform core, as the default traversal reaches it.
  Built b = Build({{0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {5, 5, 5}}, {0, 1, 2, 3, 0, 1});
  ZelPtr<XGroup> root = GroupOf(Make<XTransform>().Get(), {b.set.Get()});
  XMultiIndexSet* m = Convert(root.Get(), b.set.Get());
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(b.coords->m_Coord.GetCount(), 2u);  // the unreferenced (5, 5, 5) is gone
  EXPECT_EQ(b.coords->m_Coord[1].x, 1);
  ASSERT_EQ(m->GetPositionIndices()->GetClass(), XIndexSet8::StaticClass());
  // Positions 2 and 3 repeat 0 and 1, so the old indices 0, 1, 2, 3, 0, 1 become 0, 1, 0, 1, 0, 1.
  // The index count is unchanged, and with it the primitive count.
  EXPECT_EQ((Values<XIndexSet8, uint8_t>(m->GetPositionIndices())), (std::vector<uint8_t>{0, 1, 0, 1, 0, 1}));
  // The geo set has no normals, so their slot stays null.
  EXPECT_EQ(m->GetNormalIndices(), nullptr);
  EXPECT_EQ(b.set->GetPrimitiveCount(), 2u);
}

TEST(XSMultiIndexSet, The256thDistinctPositionNeedsSixteenBitIndices) {
  // 255 positions have 254 as their highest index, which fits in eight bits; 300 reach 299, which
  // doesn't. Both counts divide by three.
  for (const uint16_t n : {255, 300}) {
    SCOPED_TRACE(n);
    std::vector<XCoord3f> positions;
    std::vector<uint16_t> indices;
    for (uint16_t i = 0; i < n; ++i) {
      positions.push_back({static_cast<float>(i), 0, 0});
      // The indices run backwards, from n - 1 down to 0, so numbering by position in the
      // coordinate array can be told from numbering by order in the index list.
      indices.push_back(static_cast<uint16_t>(n - 1 - i));
    }
    Built b = Build(positions, indices);
    XMultiIndexSet* m = Convert(b.set.Get(), b.set.Get());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(b.coords->m_Coord.GetCount(), n);
    // New numbers follow the order of the first use position in the array.
    if (n > 255) {
      ASSERT_EQ(m->GetPositionIndices()->GetClass(), XIndexSet::StaticClass());
      EXPECT_EQ((Values<XIndexSet, uint16_t>(m->GetPositionIndices())), indices);
    } else {
      ASSERT_EQ(m->GetPositionIndices()->GetClass(), XIndexSet8::StaticClass());
      // With 255 positions the first index stays 254. Numbering by order in the index list would
      // have made it 0.
      EXPECT_EQ((Values<XIndexSet8, uint8_t>(m->GetPositionIndices())[0]), n - 1);
    }
  }
}

TEST(XSMultiIndexSet, SetsWithWeightsOrOtherIndexSetsAreLeftAlone) {
  {
    // The first two positions are equal in all three blocks, so a conversion made by mistake would
    // shrink the three coordinates to two.
    Built b = Build({{0, 0, 0}, {0, 0, 0}, {1, 1, 1}}, {0, 1, 2});
    b.set->SetWeightSet(Make<XPaletteWeightSet>().Get());
    EXPECT_EQ(Convert(b.set.Get(), b.set.Get()), nullptr);
    EXPECT_EQ(b.set->GetIndexSet(), b.indices.Get());
    EXPECT_EQ(b.coords->m_Coord.GetCount(), 3u);
  }
  {
    Built b = Build({{0, 0, 0}, {0, 0, 0}, {1, 1, 1}}, {0, 1, 2});
    ZelPtr<XIndexSet8> narrow = Make<XIndexSet8>();
    b.set->SetIndexSet(narrow.Get());
    EXPECT_EQ(Convert(b.set.Get(), b.set.Get()), nullptr);
    EXPECT_EQ(b.set->GetIndexSet(), narrow.Get());
    EXPECT_EQ(b.coords->m_Coord.GetCount(), 3u);
  }
  {
    Built b = Build({{0, 0, 0}, {0, 0, 0}, {1, 1, 1}}, {0, 1, 2});
    ZelPtr<XMultiIndexSet> multi = Make<XMultiIndexSet>();
    b.set->SetIndexSet(multi.Get());
    // The result is ignored because Convert would return the multi-index set that was there
    // already. The null position slot checked below shows that the action left it unfilled.
    Convert(b.set.Get(), b.set.Get());
    EXPECT_EQ(b.set->GetIndexSet(), multi.Get());
    EXPECT_EQ(multi->GetPositionIndices(), nullptr);
  }
}

TEST(XSMultiIndexSet, ColoursOfAFormatWithoutAHandlerLeaveTheirSlotEmpty) {
  Built b = Build({{0, 0, 0}, {0, 0, 0}, {1, 1, 1}}, {0, 1, 2});
  ZelPtr<XColor4fSet> colours = Make<XColor4fSet>();
  XColor4f* c = colours->m_Color.Edit(3);
  for (int i = 0; i < 3; ++i) c[i] = {1, 1, 1, 1};
  b.set->SetColorSet(colours.Get());
  XMultiIndexSet* m = Convert(b.set.Get(), b.set.Get());
  ASSERT_NE(m, nullptr);
  EXPECT_NE(m->GetPositionIndices(), nullptr);
  EXPECT_EQ(m->GetColorIndices(), nullptr);
  // The three colours are equal, so the count would fall to 1 if they were handled. The positions
  // of the same geo set are still converted.
  EXPECT_EQ(colours->m_Color.GetCount(), 3u);
  // Byte colours are compared byte by byte.
  Built d = Build({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {0, 1, 2});
  ZelPtr<XColor4ubSet> bytes = Make<XColor4ubSet>();
  XColor4ub* u = bytes->m_Color.Edit(3);
  u[0] = {1, 2, 3, 4};
  u[1] = {1, 2, 3, 5};
  u[2] = {1, 2, 3, 4};
  d.set->SetColorSet(bytes.Get());
  XMultiIndexSet* md = Convert(d.set.Get(), d.set.Get());
  ASSERT_NE(md, nullptr);
  EXPECT_EQ(bytes->m_Color.GetCount(), 2u);
  // Colours 0 and 2 match and colour 1 differs only in its last byte, so two remain and the
  // indices read 0, 1, 0. The three distinct positions play no part in this.
  EXPECT_EQ((Values<XIndexSet8, uint8_t>(md->GetColorIndices())), (std::vector<uint8_t>{0, 1, 0}));
}

}  // namespace
}  // namespace XSTest
