// The geometry handlers over the recording GL table: strips and their counts, the arrays each
// geometry leaves on, display lists, 8-bit indices, skinning, and counts reaching past arrays.
#include <gtest/gtest.h>

#include <functional>

#include "XS/XActionHandlers.h"
#include "XS/XBone.h"
#include "XS/XColor4ubSet.h"
#include "XS/XCoord3fSet.h"
#include "XS/XCoord4fSet.h"
#include "XS/XIndexSet.h"
#include "XS/XIndexSet8.h"
#include "XS/XIndexedTriangleSet.h"
#include "XS/XIndexedTriangleStripSet.h"
#include "XS/XMultiIndexSet.h"
#include "XS/XNormal3fSet.h"
#include "XS/XNormal3sSet.h"
#include "XS/XPaletteWeightSet.h"
#include "XS/XShape.h"
#include "XS/XSkinShape.h"
#include "XS/XTexCoord2fSet.h"
#include "XS/XTriangleSet.h"
#include "XS/XTriangleStripSet.h"
#include "XS/XWeightSet.h"
#include "XSOglRecorder.h"
#include "XSOglSupport.h"

using namespace XSOglTest;
using F = XglFunction;

namespace {

// Each point lies on the x axis at its own index, so a vertex recorded in a draw can be recognised
// by its x value.
ZelPtr<XCoord3fSet> Coords(uint32_t n) {
  ZelPtr<XCoord3fSet> set = Make<XCoord3fSet>();
  XCoord3f* c = set->m_Coord.Edit(n);
  for (uint32_t i = 0; i < n; ++i) c[i] = {static_cast<float>(i), 0, 0};
  return set;
}

// Only the length matters to the tests that use this: whether the array is switched on and whether
// it is long enough.
ZelPtr<XTexCoord2fSet> TexCoords(uint32_t n) {
  ZelPtr<XTexCoord2fSet> set = Make<XTexCoord2fSet>();
  set->m_TexCoord.Edit(n);
  return set;
}

ZelPtr<XIndexSet> Indices(std::initializer_list<uint16_t> values) {
  ZelPtr<XIndexSet> set = Make<XIndexSet>();
  Fill(set->m_Index, values);
  return set;
}

ZelPtr<XShape> ShapeOf(XGeometry* g) {
  ZelPtr<XShape> shape = Make<XShape>();
  shape->SetGeometry(g);
  return shape;
}

// The recorder is declared before the draw action, so it is in place when the action is made and
// still there when the action is destroyed, since members go in reverse order.
struct Frame {
  Recorder gl;
  ZelPtr<XOglDrawAction> draw = MakeDraw();
  // The list lives for this call only. Shapes passed as temporaries last until the end of the
  // calling expression, which is long enough for the draw.
  ZelResult Shapes(std::initializer_list<XContainer*> entries) {
    ZelPtr<XDisplayList> list = ListOf(entries);
    return Draw(draw, list);
  }
};

TEST(XSOglGeometry, StripsDrawOneCallPerStrip) {
  {
    Frame r;
    ZelPtr<XTriangleStripSet> strips = Make<XTriangleStripSet>();
    strips->SetCoordSet(Coords(9));
    // The lengths 4 and 5 use up the nine coordinates exactly, so the second strip has to start at
    // vertex 4.
    Fill(strips->m_StripLength, {uint16_t{4}, uint16_t{5}});
    strips->SetPrimitiveCount(2);
    ASSERT_EQ(r.Shapes({ShapeOf(strips)}), ZEL_OK);
    const std::vector<const Call*> draws = r.gl.Draws();
    ASSERT_EQ(draws.size(), 2u);
    // DrawArrays takes the mode, the first vertex and the vertex count, in that order.
    EXPECT_EQ(draws[0]->args, (std::vector<double>{GL_TRIANGLE_STRIP, 0, 4}));
    EXPECT_EQ(draws[1]->args, (std::vector<double>{GL_TRIANGLE_STRIP, 4, 5}));
    EXPECT_EQ(r.draw->GetTriangleCount(), 9u);
  }
  {
    Frame r;
    ZelPtr<XIndexedTriangleStripSet> strips = Make<XIndexedTriangleStripSet>();
    strips->SetCoordSet(Coords(9));
    strips->SetIndexSet(Indices({0, 1, 2, 3, 4, 5, 6, 7, 8}));
    Fill(strips->m_StripLength, {uint16_t{4}, uint16_t{5}});
    strips->SetPrimitiveCount(2);
    ASSERT_EQ(r.Shapes({ShapeOf(strips)}), ZEL_OK);
    const std::vector<const Call*> draws = r.gl.Draws();
    ASSERT_EQ(draws.size(), 2u);
    // The second strip skips the four indices of the first. The index values equal their
    // positions, so a wrong start would show at once.
    EXPECT_EQ(draws[1]->indices, (std::vector<uint32_t>{4, 5, 6, 7, 8}));
    // (4 - 2) + (5 - 2) = 5 triangles.
    EXPECT_EQ(r.draw->GetTriangleCount(), 5u) << "each strip adds its length less two";
  }
}

TEST(XSOglGeometry, EachGeometryLeavesOnlyItsOwnArraysOn) {
  Frame r;
  // Two units in use, as a multi-texture shader leaves them.
  XglSetUnitsInUse(2);
  ZelPtr<XTriangleSet> textured = Make<XTriangleSet>(), plain = Make<XTriangleSet>();
  textured->SetCoordSet(Coords(3));
  textured->SetTexCoordSet(TexCoords(3));
  ZelPtr<XColor4ubSet> colors;
  textured->SetPrimitiveCount(1);
  plain->SetCoordSet(Coords(3));
  plain->SetPrimitiveCount(1);
  ZelPtr<XShape> a = ShapeOf(textured), b = ShapeOf(plain);
  ZelPtr<XDisplayList> list = ListOf({a, b});
  XOglDrawAction* d = r.draw;
  // Run the two geometries by hand so that units in use stay at two for the first.
  ASSERT_EQ(d->PreApply(list), ZEL_OK);
  // The unit count is set again here so that it is two whatever PreApply leaves behind.
  XglSetUnitsInUse(2);
  ASSERT_EQ(XActionHandlers::Dispatch(d, textured), ZEL_OK);
  std::vector<const Call*> draws = r.gl.Draws();
  ASSERT_EQ(draws.size(), 1u);
  // The value is a bit mask with one bit per unit: 1 for unit 0 plus 2 for unit 1 gives 3. The
  // single coordinate set feeds both units.
  EXPECT_EQ(draws[0]->texCoordArrays, 3u) << "both units read coordinates";
  ASSERT_EQ(XActionHandlers::Dispatch(d, plain), ZEL_OK);
  draws = r.gl.Draws();
  ASSERT_EQ(draws.size(), 2u);
  // The plain geometry has no texture coordinates, so both bits must be cleared. An array left on
  // would be read for a geometry that has no such data.
  EXPECT_EQ(draws[1]->texCoordArrays, 0u) << "no texture-coordinate array of the previous geometry stays on";
  EXPECT_TRUE(r.gl.vertexOn);
}

TEST(XSOglGeometry, UnhandledSetsLeaveTheirArraysOff) {
  Frame r;
  // The three are drawn in this order on purpose: each of the later two lacks something that its
  // predecessor has left set, first the normals, then the indices.
  ZelPtr<XIndexedTriangleSet> first = Make<XIndexedTriangleSet>(), second = Make<XIndexedTriangleSet>();
  first->SetCoordSet(Coords(3));
  first->SetIndexSet(Indices({0, 1, 2}));
  first->SetPrimitiveCount(1);
  ZelPtr<XNormal3fSet> normals = Make<XNormal3fSet>();
  normals->m_Normal.Edit(3);
  first->SetNormalSet(normals);
  // The second's normals are of a kind no handler draws: its draw must not read the first's.
  ZelPtr<XIndexedTriangleSet> third = Make<XIndexedTriangleSet>();
  second->SetCoordSet(Coords(3));
  second->SetIndexSet(Indices({2, 1, 0}));
  second->SetNormalSet(Make<XNormal3sSet>());
  second->SetPrimitiveCount(1);
  // The third's indices are of a kind no handler draws: it must not reuse the second's.
  third->SetCoordSet(Coords(3));
  third->SetIndexSet(Make<XMultiIndexSet>());
  third->SetPrimitiveCount(1);
  ASSERT_EQ(r.Shapes({ShapeOf(first), ShapeOf(second), ShapeOf(third)}), ZEL_OK);
  const std::vector<const Call*> draws = r.gl.Draws();
  ASSERT_EQ(draws.size(), 2u) << "the third does not draw";
  EXPECT_TRUE(draws[0]->normalArray);
  EXPECT_FALSE(draws[1]->normalArray);
  // The reversed order shows that the second draw used its own indices and not the first's 0, 1,
  // 2.
  EXPECT_EQ(draws[1]->indices, (std::vector<uint32_t>{2, 1, 0}));

  // 8-bit indices.
  Frame r8;
  ZelPtr<XIndexedTriangleSet> small = Make<XIndexedTriangleSet>();
  // The largest index is 3, so four coordinates are the fewest that pass the range check.
  small->SetCoordSet(Coords(4));
  ZelPtr<XIndexSet8> index8 = Make<XIndexSet8>();
  Fill(index8->m_Index, {uint8_t{3}, uint8_t{1}, uint8_t{2}});
  small->SetIndexSet(index8);
  small->SetPrimitiveCount(1);
  ASSERT_EQ(r8.Shapes({ShapeOf(small)}), ZEL_OK);
  ASSERT_EQ(r8.gl.Draws().size(), 1u);
  // The third argument of DrawElements is the index type. The bytes are handed over as they are
  // and not widened to 16 bits.
  EXPECT_EQ(r8.gl.Draws()[0]->args[2], GL_UNSIGNED_BYTE);
  EXPECT_EQ(r8.gl.Draws()[0]->indices, (std::vector<uint32_t>{3, 1, 2}));
}

TEST(XSOglGeometry, FourFloatCoordinatesDrawAtASixteenByteStride) {
  Frame r;
  ZelPtr<XTriangleSet> g = Make<XTriangleSet>();
  ZelPtr<XCoord4fSet> coords = Make<XCoord4fSet>();
  XCoord4f* c = coords->m_Coord.Edit(10);
  // The fourth value, 99, must be stepped over and not read as a coordinate. With a stride of 12
  // bytes, vertex 8 would start at float 24, the x of vertex 6, and give 6 instead of 8.
  for (uint32_t i = 0; i < 10; ++i) c[i] = {float(i), 2, 3, 99};
  g->SetCoordSet(coords);
  g->SetPrimitiveCount(3);  // 9 of the 10 vertices
  ASSERT_EQ(r.Shapes({ShapeOf(g)}), ZEL_OK);
  ASSERT_EQ(r.gl.Draws().size(), 1u);
  const Call* draw = r.gl.Draws()[0];
  EXPECT_EQ(draw->vertexStride, 16u);
  EXPECT_EQ(draw->vertices[8][0], 8.0f);
  EXPECT_EQ(draw->vertices[8][2], 3.0f);
  g->SetPrimitiveCount(4);  // 12 vertices of 10
  r.gl.Clear();
  ASSERT_EQ(r.Shapes({ShapeOf(g)}), ZEL_OK);
  // Four triangles need 12 vertices. The draw is dropped as a whole and not cut down to the three
  // triangles that would fit.
  EXPECT_TRUE(r.gl.Draws().empty());
}

TEST(XSOglGeometry, CountsPastTheArraysDrawNothing) {
  struct Case {
    const char* what;
    // A function builds the geometry, so that each case starts with new fault bits and its own
    // recorder. The result is wrapped as a base pointer that takes its own hold before the local
    // one goes.
    std::function<ZelPtr<XGeometry>()> make;
  };
  const Case cases[] = {
      {"a strip longer than the coordinates",
       [] {
         ZelPtr<XTriangleStripSet> g = Make<XTriangleStripSet>();
         g->SetCoordSet(Coords(5));
         // The first strip alone would fit, 4 of 5 coordinates, but 4 + 5 = 9 do not. Neither
         // strip may be drawn, so the check has to come before the first draw call.
         Fill(g->m_StripLength, {uint16_t{4}, uint16_t{5}});
         g->SetPrimitiveCount(2);
         return ZelPtr<XGeometry>(g.Get());
       }},
      {"more strips than lengths",
       [] {
         ZelPtr<XTriangleStripSet> g = Make<XTriangleStripSet>();
         g->SetCoordSet(Coords(9));
         Fill(g->m_StripLength, {uint16_t{4}});
         g->SetPrimitiveCount(2);
         return ZelPtr<XGeometry>(g.Get());
       }},
      {"more triangles than indices",
       [] {
         ZelPtr<XIndexedTriangleSet> g = Make<XIndexedTriangleSet>();
         g->SetCoordSet(Coords(3));
         // Two triangles need six indices and there are three.
         g->SetIndexSet(Indices({0, 1, 2}));
         g->SetPrimitiveCount(2);
         return ZelPtr<XGeometry>(g.Get());
       }},
      {"an index past the coordinates",
       [] {
         ZelPtr<XIndexedTriangleSet> g = Make<XIndexedTriangleSet>();
         g->SetCoordSet(Coords(3));
         // The index count is right here, but the value 3 is past the last of the coordinates 0 to
         // 2, so the values have to be checked as well.
         g->SetIndexSet(Indices({0, 1, 3}));
         g->SetPrimitiveCount(1);
         return ZelPtr<XGeometry>(g.Get());
       }},
      {"texture coordinates shorter than the triangles",
       [] {
         ZelPtr<XTriangleSet> g = Make<XTriangleSet>();
         g->SetCoordSet(Coords(6));
         // Two triangles read six texture coordinates. The positions suffice, so this array alone
         // stops the draw.
         g->SetTexCoordSet(TexCoords(3));
         g->SetPrimitiveCount(2);
         return ZelPtr<XGeometry>(g.Get());
       }},
  };
  for (const Case& c : cases) {
    Frame r;
    ZelPtr<XGeometry> g = c.make();
    ASSERT_EQ(r.Shapes({ShapeOf(g)}), ZEL_OK);
    EXPECT_TRUE(r.gl.Draws().empty()) << c.what;
    EXPECT_EQ(r.draw->GetTriangleCount(), 0u) << c.what;
    // The fault bit is stored in the geometry's render data, so it stays with the geometry and not
    // with the draw action.
    EXPECT_NE(g->m_RenderData[0] & XOglDrawAction::kFaultCounts, 0u) << c.what << ": logged once";
  }
}

TEST(XSOglGeometry, AnIndexEditedAfterACheckIsCheckedAgain) {
  Frame r;
  ZelPtr<XIndexedTriangleSet> g = Make<XIndexedTriangleSet>();
  g->SetCoordSet(Coords(3));
  ZelPtr<XIndexSet> index = Indices({0, 1, 2});
  g->SetIndexSet(index);
  g->SetPrimitiveCount(1);
  ZelPtr<XShape> shape = ShapeOf(g);
  ASSERT_EQ(r.Shapes({shape}), ZEL_OK);
  EXPECT_EQ(r.gl.Draws().size(), 1u);
  // The edit goes to the index set and leaves geometry, shape and primitive count alone. A check
  // result remembered for the geometry must notice this, because 7 is past the three coordinates.
  index->m_Index.Edit(3)[2] = 7;
  r.gl.Clear();
  ASSERT_EQ(r.Shapes({shape}), ZEL_OK);
  EXPECT_TRUE(r.gl.Draws().empty());
}

TEST(XSOglGeometry, ADisplayListIsCalledInsteadOfTheSets) {
  Frame r;
  ZelPtr<XIndexedTriangleSet> g = Make<XIndexedTriangleSet>();
  g->SetCoordSet(Coords(3));
  g->SetIndexSet(Indices({0, 1, 2}));
  g->SetPrimitiveCount(1);
  g->m_DisplayList = 7;
  // One coordinate is too few for indices 0 to 2, so drawing from the sets would be refused. The
  // call to list 7 shows that they are not looked at when a list is present.
  g->SetCoordSet(Coords(1));  // changed since it was compiled
  ASSERT_EQ(r.Shapes({ShapeOf(g)}), ZEL_OK);
  EXPECT_TRUE(r.gl.Draws().empty());
  ASSERT_EQ(r.gl.Count(F::CallList), 1u);
  EXPECT_EQ(r.gl.Of(F::CallList)[0]->args[0], 7.0);
  EXPECT_EQ(r.draw->GetTriangleCount(), 0u);
  EXPECT_EQ(r.draw->GetDrawCallCount(), 1u) << "the indexed draw call still counts";
  // Zero stands for no list. The 7 was set by hand and not generated by GL, so it is taken back
  // before the geometry goes.
  g->m_DisplayList = 0;
}

// A skin of two bones moving by 10 and 100 along x, its vertex at (1, 0, 0) with normal (0, 0, 2).
struct Skinned {
  ZelPtr<XBone> bones[2] = {Make<XBone>(), Make<XBone>()};
  ZelPtr<XSkinShape> skin = Make<XSkinShape>();
  ZelPtr<XTriangleSet> g = Make<XTriangleSet>();
  Skinned() {
    for (uint32_t b = 0; b < 2; ++b) {
      XMatrix4 m = XMatrix4::Identity;
      // The fourth row holds the translation, so m41 moves along x. The distances 10 and 100
      // differ enough to read each bone's share from the result.
      m.m41 = b ? 100.0f : 10.0f;
      bones[b]->SetTransform(&m);
      // The order of adding gives the bone its number: palette indices 0 and 1 refer to these
      // positions.
      Append(skin, skin->m_Bones, bones[b]);
    }
    ZelPtr<XCoord3fSet> coords = Make<XCoord3fSet>();
    Fill(coords->m_Coord, std::vector<XCoord3f>(3, XCoord3f{1, 0, 0}));
    g->SetCoordSet(coords);
    ZelPtr<XNormal3fSet> normals = Make<XNormal3fSet>();
    // The normal has length 2, so a result of length 1 shows that it was normalised and not just
    // copied.
    Fill(normals->m_Normal, std::vector<XNormal3f>(3, XNormal3f{0, 0, 2}));
    g->SetNormalSet(normals);
    g->SetPrimitiveCount(1);
    skin->SetGeometry(g);
  }
};

TEST(XSOglGeometry, SkinningWeighsTheBones) {
  {
    SCOPED_TRACE("palette weights (1, 0): the first bone only; normals skinned and normalised");
    Skinned s;
    ZelPtr<XPaletteWeightSet> w = Make<XPaletteWeightSet>();
    w->SetWeightCount(2);
    // Weights and indices are stored vertex by vertex, two for each of the three vertices, hence
    // six of both.
    Fill(w->m_Weight, {1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f});
    Fill(w->m_Indices, {uint8_t{0}, uint8_t{1}, uint8_t{0}, uint8_t{1}, uint8_t{0}, uint8_t{1}});
    s.g->SetWeightSet(w);
    Frame r;
    ZelPtr<XMatrixEntry> view = MatrixEntry(0, 0, -5);
    ZelPtr<XShape> after = Make<XShape>();
    ASSERT_EQ(r.Shapes({view, s.skin, after}), ZEL_OK);
    ASSERT_EQ(r.gl.Draws().size(), 1u);
    // 1 * (1 + 10) + 0 * (1 + 100) = 11.
    EXPECT_EQ(r.gl.Draws()[0]->vertices[0][0], 11.0f);
    EXPECT_TRUE(r.gl.Draws()[0]->normalArray);
    const std::vector<XVector3>& n = r.draw->m_SkinnedNormals;
    ASSERT_EQ(n.size(), 3u);
    EXPECT_FLOAT_EQ(n[0].z, 1.0f);
    // The shape after the skin reloads the view (skinning loaded the identity).
    const std::vector<const Call*> loads = r.gl.Of(F::LoadMatrixf);
    // The two loads are the identity for the skin and the view for the shape after it. Without the
    // second, that shape would be drawn as if there were no view.
    ASSERT_EQ(loads.size(), 2u) << r.gl.Names();
    EXPECT_EQ(loads[1]->floats[14], -5.0f);
  }
  {
    SCOPED_TRACE("plain weights: one per bone, normals off");
    Skinned s;
    ZelPtr<XWeightSet> w = Make<XWeightSet>();
    Fill(w->m_Weight, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f});
    s.g->SetWeightSet(w);
    Frame r;
    ASSERT_EQ(r.Shapes({s.skin}), ZEL_OK);
    ASSERT_EQ(r.gl.Draws().size(), 1u);
    // With no palette, the weights go to the bones in order: 0.5 * (1 + 10) + 0.5 * (1 + 100) =
    // 5.5 + 50.5 = 56.
    EXPECT_EQ(r.gl.Draws()[0]->vertices[0][0], 56.0f);
    EXPECT_FALSE(r.gl.Draws()[0]->normalArray);
  }
  {
    SCOPED_TRACE("a palette index past the bones is skipped");
    Skinned s;
    ZelPtr<XPaletteWeightSet> w = Make<XPaletteWeightSet>();
    w->SetWeightCount(2);
    Fill(w->m_Weight, {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f});
    // Index 9 does not exist in a skin of two bones. Its share is left out and bone 0 gives 1 + 10
    // = 11; the draw still takes place, and the fault is noted on the geometry.
    Fill(w->m_Indices, {uint8_t{0}, uint8_t{9}, uint8_t{0}, uint8_t{9}, uint8_t{0}, uint8_t{9}});
    s.g->SetWeightSet(w);
    Frame r;
    ASSERT_EQ(r.Shapes({s.skin}), ZEL_OK);
    ASSERT_EQ(r.gl.Draws().size(), 1u);
    EXPECT_EQ(r.gl.Draws()[0]->vertices[0][0], 11.0f);
    EXPECT_NE(s.g->m_RenderData[0] & XOglDrawAction::kFaultBones, 0u);
  }
}

}  // namespace
