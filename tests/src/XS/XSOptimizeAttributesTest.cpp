// The optimise-attributes action: pooling of shareable attributes across graphs, the
// shareable bit, removal by class below every switch child, and shaders left alone.
#include <gtest/gtest.h>

#include "XS/XCullFace.h"
#include "XS/XLightingEnable.h"
#include "XS/XOptimizeAttributesAction.h"
#include "XS/XShape.h"
#include "XS/XSimpleShader.h"
#include "XS/XSwitch.h"
#include "XSActionSupport.h"

namespace XSTest {
namespace {

// SetAttribute replaces an attribute of the same class, so the list should name each class once; a
// second one would take the first one's place.
ZelPtr<XSimpleShader> ShaderWith(std::initializer_list<XAttribute*> attributes) {
  ZelPtr<XSimpleShader> s = Make<XSimpleShader>();
  for (XAttribute* a : attributes) s->SetAttribute(a);
  return s;
}

ZelPtr<XShape> ShapeWith(XSimpleShader* shader) {
  ZelPtr<XShape> shape = Make<XShape>();
  shape->SetShader(shader);
  return shape;
}

// Makes attributes with equal fields but separate identities. The flag sets the shareable bit,
// which decides whether the action may pool the object.
ZelPtr<XCullFace> Cull(bool shareable) {
  ZelPtr<XCullFace> c = Make<XCullFace>();
  c->SetCullMode(kCullModeFront);
  c->SetShared(shareable);
  return c;
}

// Uses a new action for each call, so anything two calls have in common must live outside the
// action. The callback runs before the traversal, which is when classes and defaults have to be
// registered.
void Optimise(XContainer* root, std::function<void(XOptimizeAttributesAction*)> setUp = nullptr) {
  ZelPtr<XOptimizeAttributesAction> action = MakeAction<XOptimizeAttributesAction>();
  ASSERT_TRUE(action);
  if (setUp) setUp(action.Get());
  EXPECT_EQ(ApplyTo(action.Get(), root), ZEL_OK);
}

TEST(XSOptimizeAttributes, EqualShareableAttributesOfTwoGraphsEndOnOnePooledObject) {
  ZelPtr<XCullFace> a = Cull(true), b = Cull(true);
  ZelPtr<XSimpleShader> sa = ShaderWith({a.Get()}), sb = ShaderWith({b.Get()});
  ZelPtr<XShape> ga = ShapeWith(sa.Get()), gb = ShapeWith(sb.Get());
  Optimise(ga.Get());
  Optimise(gb.Get());
  ASSERT_EQ(sa->m_Attributes.GetCount(), 1u);
  ASSERT_EQ(sb->m_Attributes.GetCount(), 1u);
  // Compares the two slots with each other and not with a or b, since the pool may already hold an
  // equal object from an earlier run.
  EXPECT_EQ(sa->m_Attributes[0], sb->m_Attributes[0]);
}

TEST(XSOptimizeAttributes, AnAttributeWithoutTheShareableBitStaysUnlessMarkShareableIsSet) {
  ZelPtr<XCullFace> pooled = Cull(true);
  ZelPtr<XShape> first = ShapeWith(ShaderWith({pooled.Get()}).Get());
  Optimise(first.Get());
  // The pooled object is read back from the shader after the run; it need not be the one created
  // above.
  XContainer* inPool = static_cast<XSimpleShader*>(first->GetShader())->m_Attributes[0];
  for (const bool mark : {false, true}) {
    SCOPED_TRACE(mark);
    ZelPtr<XCullFace> own = Cull(false);
    ZelPtr<XSimpleShader> s = ShaderWith({own.Get()});
    ZelPtr<XShape> shape = ShapeWith(s.Get());
    Optimise(shape.Get(), [&](XOptimizeAttributesAction* a) { a->SetMarkShareable(mark ? 1 : 0); });
    // Unmarked, the shader keeps its own object although the pool has an equal one. With marking
    // on, the same kind of attribute is exchanged for the pooled object.
    EXPECT_EQ(s->m_Attributes[0], mark ? inPool : static_cast<XContainer*>(own.Get()));
  }
}

TEST(XSOptimizeAttributes, ARemovedClassGoesFromEveryShaderBelowUnselectedSwitchChildrenToo) {
  ZelPtr<XLightingEnable> l1 = Make<XLightingEnable>(), l2 = Make<XLightingEnable>();
  // Without the shareable bit this attribute can't be swapped for a pooled one, so comparing
  // pointers at the end is valid.
  ZelPtr<XCullFace> keep = Cull(false);
  ZelPtr<XSimpleShader> s1 = ShaderWith({l1.Get(), keep.Get()}), s2 = ShaderWith({l2.Get()});
  ZelPtr<XSimpleShader> empty = Make<XSimpleShader>();
  ZelPtr<XSwitch> sw = Make<XSwitch>();
  // Bit 0 selects the first child. The second is hidden but must lose its attribute too, and the
  // third has a shader with nothing to remove.
  sw->SetChildMask(0x1);  // only the first child is selected
  ZelPtr<XShape> shown = ShapeWith(s1.Get()), hidden = ShapeWith(s2.Get()), bare = ShapeWith(empty.Get());
  ZelPtr<XGroup> root = GroupOf(sw.Get(), {shown.Get(), hidden.Get(), bare.Get()});
  Optimise(root.Get(), [](XOptimizeAttributesAction* a) {
    a->AddRemovedClass(XLightingEnable::StaticClass());
    // A null default is refused with an error code, and the action must still run normally
    // afterwards.
    EXPECT_EQ(a->AddDefaultAttribute(nullptr), ZEL_E_INVALIDARG);
  });
  ASSERT_EQ(s1->m_Attributes.GetCount(), 1u);
  EXPECT_EQ(s1->m_Attributes[0], static_cast<XContainer*>(keep.Get()));
  EXPECT_EQ(s2->m_Attributes.GetCount(), 0u);
  EXPECT_EQ(empty->m_Attributes.GetCount(), 0u);
}

TEST(XSOptimizeAttributes, AttributesEqualToADefaultAreRemoved) {
  ZelPtr<XCullFace> a = Cull(false);
  ZelPtr<XLightingEnable> other = Make<XLightingEnable>();
  ZelPtr<XSimpleShader> s = ShaderWith({a.Get(), other.Get()});
  ZelPtr<XShape> shape = ShapeWith(s.Get());
  // A separate object with the same fields as the shader's own: the match goes by value, not by
  // pointer, and needs no shareable bit on either side.
  ZelPtr<XCullFace> def = Cull(false);
  Optimise(shape.Get(), [&](XOptimizeAttributesAction* act) { EXPECT_EQ(act->AddDefaultAttribute(def.Get()), ZEL_OK); });
  ASSERT_EQ(s->m_Attributes.GetCount(), 1u);
  EXPECT_EQ(s->m_Attributes[0], static_cast<XContainer*>(other.Get()));
}

}  // namespace
}  // namespace XSTest
