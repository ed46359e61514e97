// The compare-graphs action: shared children against equal copies in its two modes, and the
// shortcuts of the disabled tests.
#include <gtest/gtest.h>

#include "XS/XAlphaTest.h"
#include "XS/XBlendModeGL.h"
#include "XS/XCompareGraphsAction.h"
#include "XS/XDepthTest.h"
#include "XS/XGroup.h"
#include "XS/XShape.h"
#include "XS/XSimpleShader.h"
#include "XS/XStencilTest.h"
#include "XS/XTransform.h"
#include "XS/XTriangleSet.h"
#include "XSActionSupport.h"

using namespace XSTest;

namespace {

ZelPtr<XSimpleShader> ShaderWithBlend(BlendFactor source) {
  ZelPtr<XSimpleShader> shader = Make<XSimpleShader>();
  ZelPtr<XBlendModeGL> blend = Make<XBlendModeGL>();
  blend->SetSourceFactor(source);
  AddAttributes(shader, {blend});
  return shader;
}

// A group of two shapes over one shader and one geometry each.
ZelPtr<XGroup> GraphOver(XShader* shader, XGeometry* geometry) {
  ZelPtr<XShape> a = ShapeNamed("a"), b = ShapeNamed("b");
  a->SetShader(shader);
  b->SetShader(shader);
  a->SetGeometry(geometry);
  return GroupOf(Make<XTransform>(), {a, b}, "root");
}

ZelResult Compare(XContainer* graph, XContainer* reference, int32_t mode) {
  auto action = MakeAction<XCompareGraphsAction>();
  action->SetReference(reference);
  action->SetMode(mode);
  EXPECT_EQ(action->GetMode(), mode);
  return ApplyTo(action, graph);
}

}  // namespace

TEST(XSCompareGraphs, SharedChildrenAreEqualInBothModesEqualCopiesOnlyInMode0) {
  ZelPtr<XSimpleShader> shader = ShaderWithBlend(kBlendFactorSrcAlpha);
  ZelPtr<XTriangleSet> geometry = Make<XTriangleSet>();
  ZelPtr<XGroup> first = GraphOver(shader, geometry);
  // The same objects below two groups.
  ZelPtr<XGroup> sharing = GroupOf(first->GetCore(), {first->m_Children[0], first->m_Children[1]}, "root");
  // Equal copies of everything.
  ZelPtr<XGroup> copy = GraphOver(ShaderWithBlend(kBlendFactorSrcAlpha), Make<XTriangleSet>());
  // A copy that differs deep down.
  ZelPtr<XGroup> other = GraphOver(ShaderWithBlend(kBlendFactorDestAlpha), Make<XTriangleSet>());
  for (int32_t mode : {0, 1}) {
    SCOPED_TRACE(mode);
    EXPECT_EQ(Compare(sharing, first, mode), ZEL_OK);
    EXPECT_EQ(Compare(copy, first, mode), mode == 0 ? ZEL_OK : 1);
    EXPECT_NE(Compare(other, first, mode), ZEL_OK);
  }
  // A renamed shape, a shape less, another class, no reference: different.
  ZelPtr<XGroup> renamed = GraphOver(shader, geometry);
  static_cast<XShape*>(renamed->m_Children[1])->SetName("c");
  EXPECT_EQ(Compare(renamed, first, 0), 1);
  ZelPtr<XGroup> fewer = GroupOf(first->GetCore(), {first->m_Children[0]}, "root");
  EXPECT_EQ(Compare(fewer, first, 0), 1);
  EXPECT_EQ(Compare(Make<XShape>(), first, 0), 1);
  EXPECT_EQ(Compare(first, nullptr, 0), 1);
  // A reference on one side only.
  ZelPtr<XGroup> bare = GraphOver(shader, nullptr);
  EXPECT_EQ(Compare(bare, first, 0), 1);
}

TEST(XSCompareGraphs, DisabledTestsCompareEqualWhateverTheirOtherFields) {
  ZelPtr<XDepthTest> lessDepth = Make<XDepthTest>(), greaterDepth = Make<XDepthTest>();
  lessDepth->SetCompareFunction(kCompareFunctionLess);
  greaterDepth->SetCompareFunction(kCompareFunctionGreater);
  EXPECT_EQ(Compare(lessDepth, greaterDepth, 0), 1) << "enabled: compared field by field";
  lessDepth->SetEnable(false);
  greaterDepth->SetEnable(false);
  EXPECT_EQ(Compare(lessDepth, greaterDepth, 0), ZEL_OK);

  ZelPtr<XStencilTest> a = Make<XStencilTest>(), b = Make<XStencilTest>();
  a->SetRefValue(1);
  b->SetRefValue(2);
  EXPECT_EQ(Compare(a, b, 1), ZEL_OK) << "both disabled from the start";
  b->SetEnable(true);
  EXPECT_EQ(Compare(a, b, 1), 1);

  // Alpha tests only when both carry the shared-state bit.
  ZelPtr<XAlphaTest> x = Make<XAlphaTest>(), y = Make<XAlphaTest>();
  x->SetRefValue(0.25f);
  y->SetRefValue(0.75f);
  EXPECT_EQ(Compare(x, y, 0), 1);
  x->SetShared(true);
  EXPECT_EQ(Compare(x, y, 0), 1);
  y->SetShared(true);
  EXPECT_EQ(Compare(x, y, 0), ZEL_OK);
  // A depth test against an alpha test: different classes.
  EXPECT_EQ(Compare(lessDepth, x, 0), 1);
}
