// The update-transparency action: modes from vertex colours, translucent shader copies shared
// among the shapes of a run, force translucent, and shapes on multi-texture shaders.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "XS/XColor4fSet.h"
#include "XS/XColor4ubSet.h"
#include "XS/XCoord3fSet.h"
#include "XS/XGroup.h"
#include "XS/XIndexedTriangleSet.h"
#include "XS/XMultiTexShader.h"
#include "XS/XShape.h"
#include "XS/XSimpleShader.h"
#include "XS/XUpdateTransparencyAction.h"
#include "XSActionSupport.h"

namespace XSTest {
namespace {

uint32_t Mode(uint32_t flags) { return (flags >> 1) & 3; }

ZelPtr<XShape> ShapeOver(XShader* shader, std::initializer_list<uint8_t> alphas) {
  ZelPtr<XIndexedTriangleSet> g = Make<XIndexedTriangleSet>();
  ZelPtr<XColor4ubSet> colours = Make<XColor4ubSet>();
  XColor4ub* c = colours->m_Color.Edit(static_cast<uint32_t>(alphas.size()));
  for (uint8_t a : alphas) *c++ = {255, 255, 255, a};
  g->SetColorSet(colours.Get());
  ZelPtr<XShape> shape = Make<XShape>();
  shape->SetShader(shader);
  shape->SetGeometry(g.Get());
  return shape;
}

ZelPtr<XUpdateTransparencyAction> Action(bool force = false) {
  ZelPtr<XUpdateTransparencyAction> a = MakeAction<XUpdateTransparencyAction>();
  EXPECT_TRUE(a);
  a->SetForceTranslucent(force);
  return a;
}

TEST(XSUpdateTransparency, ATranslucentShapeGetsACopyOfItsOpaqueShaderSharedInTheRun) {
  ZelPtr<XSimpleShader> shader = Make<XSimpleShader>();
  ZelPtr<XShape> opaque = ShapeOver(shader.Get(), {255, 255}), a = ShapeOver(shader.Get(), {255, 200}),
                 b = ShapeOver(shader.Get(), {200});
  ZelPtr<XGroup> root = GroupOf(nullptr, {opaque.Get(), a.Get(), b.Get()});
  ZelPtr<XUpdateTransparencyAction> action = Action();
  ASSERT_EQ(ApplyTo(action.Get(), root.Get()), ZEL_OK);
  EXPECT_EQ(opaque->GetShader(), shader.Get());
  EXPECT_EQ(Mode(opaque->GetFlags()), 0u);
  ASSERT_NE(a->GetShader(), shader.Get());
  EXPECT_EQ(Mode(a->GetFlags()), 1u);
  EXPECT_EQ(Mode(a->GetShader()->GetFlags()), 1u);
  EXPECT_EQ(b->GetShader(), a->GetShader());
  // The copy shares the shader's arrays.
  EXPECT_EQ(static_cast<XSimpleShader*>(a->GetShader())->m_Attributes.GetArray(), shader->m_Attributes.GetArray());
  // A second run leaves shapes on the right variant alone.
  XShader* copy = a->GetShader();
  ASSERT_EQ(ApplyTo(action.Get(), root.Get()), ZEL_OK);
  EXPECT_EQ(a->GetShader(), copy);
}

TEST(XSUpdateTransparency, ColourAlphasAtTheOpaqueEdge) {
  struct Case {
    const char* name;
    bool floats;
    float alpha;
    uint32_t mode;
  };
  const Case cases[] = {{"bytes of 254", false, 254, 0}, {"bytes of 253", false, 253, 1},
                        {"floats of exactly 1", true, 1.0f, 0}, {"floats just under 1", true, 0.999f, 1},
                        {"a NaN float", true, std::numeric_limits<float>::quiet_NaN(), 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZelPtr<XIndexedTriangleSet> g = Make<XIndexedTriangleSet>();
    if (c.floats) {
      ZelPtr<XColor4fSet> set = Make<XColor4fSet>();
      set->m_Color.Edit(2)[0] = {1, 1, 1, 1};
      set->m_Color.Edit(2)[1] = {1, 1, 1, c.alpha};
      g->SetColorSet(set.Get());
    } else {
      ZelPtr<XColor4ubSet> set = Make<XColor4ubSet>();
      set->m_Color.Edit(1)[0] = {1, 1, 1, static_cast<uint8_t>(c.alpha)};
      g->SetColorSet(set.Get());
    }
    ZelPtr<XUpdateTransparencyAction> action = Action();
    ASSERT_EQ(ApplyTo(action.Get(), g.Get()), ZEL_OK);
    EXPECT_EQ(Mode(g->GetFlags()), c.mode);
  }
}

TEST(XSUpdateTransparency, ForceTranslucentGivesModeOneEverywhereAndMakesNoCopies) {
  ZelPtr<XSimpleShader> shader = Make<XSimpleShader>();
  ZelPtr<XShape> shape = ShapeOver(shader.Get(), {255});
  ZelPtr<XUpdateTransparencyAction> action = Action(true);
  EXPECT_TRUE(action->GetForceTranslucent());
  ASSERT_EQ(ApplyTo(action.Get(), shape.Get()), ZEL_OK);
  EXPECT_EQ(shape->GetShader(), shader.Get());
  EXPECT_EQ(Mode(shape->GetFlags()), 1u);
  EXPECT_EQ(Mode(shader->GetFlags()), 1u);
  EXPECT_EQ(Mode(static_cast<XGeoSet*>(shape->GetGeometry())->GetFlags()), 1u);
}

TEST(XSUpdateTransparency, AShapeOnAMultiTextureShaderTakesItsModeFromTheShaderAndKeepsIt) {
  ZelPtr<XMultiTexShader> shader = Make<XMultiTexShader>();
  ZelPtr<XShape> shape = ShapeOver(shader.Get(), {10});
  ZelPtr<XUpdateTransparencyAction> action = Action();
  ASSERT_EQ(ApplyTo(action.Get(), shape.Get()), ZEL_OK);
  EXPECT_EQ(shape->GetShader(), shader.Get());
  EXPECT_EQ(Mode(shape->GetFlags()), 0u);
}

}  // namespace
}  // namespace XSTest
