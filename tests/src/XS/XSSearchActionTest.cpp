// The search action (names and "|" paths) and the set-shader-attribute action.
#include <gtest/gtest.h>

#include <string>

#include "XS/XAttribute.h"
#include "XS/XBlendModeGL.h"
#include "XS/XSearchAction.h"
#include "XS/XSetShaderAttributeAction.h"
#include "XS/XSkin.h"
#include "XS/XTriangleSet.h"
#include "XS/XZBufferWriteEnable.h"
#include "XSActionSupport.h"

using namespace XSTest;

namespace {

struct Found {
  ZelResult result;
  XNode* node;
  std::string path;  // GetPathString appended to "<"
};
Found Search(XContainer* root, const char* what) {
  ZelPtr<XSearchAction> search = MakeAction<XSearchAction>();
  search->SetSearchPath(what);
  const ZelResult r = ApplyTo(search, root);
  XString path("<");
  search->GetPathString(path);
  return {r, search->GetFoundNode(), path.c_str()};
}

TEST(XSSearchAction, NamesAndPathsFindTheFirstNodeInPreOrder) {
  // root { Arm { (unnamed) { Hand#1 } }, Hand#2, Leg { Arm } }
  ZelPtr<XShape> hand1 = ShapeNamed("Hand"), hand2 = ShapeNamed("Hand");
  ZelPtr<XGroup> arm = GroupOf(nullptr, {GroupOf(nullptr, {hand1})}, "Arm");
  ZelPtr<XShape> leafArm = ShapeNamed("Arm");
  ZelPtr<XGroup> leg = GroupOf(nullptr, {leafArm}, "Leg");
  ZelPtr<XGroup> root = GroupOf(nullptr, {arm, hand2, leg});

  Found f = Search(root, "Hand");
  EXPECT_EQ(f.result, ZEL_OK);
  EXPECT_EQ(f.node, hand1.Get()) << "the first in pre-order";
  f = Search(root, "Arm|Hand");
  EXPECT_EQ(f.result, ZEL_OK);
  EXPECT_EQ(f.node, hand1.Get());
  EXPECT_EQ(f.path, "<Arm|Hand") << "unnamed nodes get no name and no separator";
  EXPECT_EQ(Search(root, "Leg|Arm").node, leafArm.Get());

  // Hand elsewhere, with no Arm above it; Arm a leaf that has nothing below.
  ZelPtr<XGroup> elsewhere = GroupOf(nullptr, {ShapeNamed("Hand"), GroupOf(nullptr, {ShapeNamed("Arm")}, "Leg")});
  f = Search(elsewhere, "Arm|Hand");
  EXPECT_EQ(f.result, ZEL_E_FAIL);
  EXPECT_EQ(f.node, nullptr);
  EXPECT_EQ(f.path, "<");
  EXPECT_EQ(Search(root, "Nobody").result, ZEL_E_FAIL);

  // The chain from the root to the node found.
  ZelPtr<XSearchAction> search = MakeAction<XSearchAction>();
  search->SetSearchPath("Leg|Arm");
  ASSERT_EQ(ApplyTo(search, root), ZEL_OK);
  uint32_t n = 0;
  XNode* const* chain = search->GetNodePath(&n);
  ASSERT_EQ(n, 3u);
  EXPECT_EQ(chain[0], root.Get());
  EXPECT_EQ(chain[1], leg.Get());
  EXPECT_EQ(chain[2], leafArm.Get());
}

TEST(XSSearchAction, ASkinIsSearchedThroughItsSkeletonFirst) {
  ZelPtr<XShape> inSkeleton = ShapeNamed("Bone"), inChildren = ShapeNamed("Bone");
  ZelPtr<XGroup> skeleton = GroupOf(nullptr, {inSkeleton}, "Skeleton");
  ZelPtr<XSkin> skin = Named<XSkin>("Skin");
  skin->SetSkeleton(skeleton);
  AddChildren(skin, {inChildren});
  ZelPtr<XGroup> root = GroupOf(nullptr, {skin});
  EXPECT_EQ(Search(root, "Bone").node, inSkeleton.Get());
  // A single name's chain leaves the skin out; a path's keeps it.
  EXPECT_EQ(Search(root, "Bone").path, "<Skeleton|Bone");
  EXPECT_EQ(Search(root, "Skin|Bone").path, "<Skin|Skeleton|Bone");
  EXPECT_EQ(Search(root, "Skin|Bone").node, inSkeleton.Get());
}

TEST(XSSearchAction, PathComponentsOfAnyLengthMatch) {
  const std::string longName(2000, 'n');
  ZelPtr<XShape> target = ShapeNamed("Tip");
  ZelPtr<XGroup> root = GroupOf(nullptr, {GroupOf(nullptr, {target}, longName.c_str())});
  EXPECT_EQ(Search(root, (longName + "|Tip").c_str()).node, target.Get());
  EXPECT_EQ(Search(root, (longName + "x|Tip").c_str()).node, nullptr);
  // Empty components are kept: "|Tip" asks for Tip below an unnamed node.
  EXPECT_EQ(Search(root, "|Tip").node, target.Get());
}

TEST(XSSetShaderAttributeAction, ReplacesTheAttributeOfItsKindOrAppendsIt) {
  ZelPtr<XBlendModeGL> old = Make<XBlendModeGL>();
  ZelPtr<XZBufferWriteEnable> depth = Make<XZBufferWriteEnable>();
  ZelPtr<XSimpleShader> holds = Make<XSimpleShader>(), lacks = Make<XSimpleShader>();
  ZelPtr<XAttribute> plain = Make<XAttribute>();
  AddAttributes(holds, {depth, old});
  AddAttributes(lacks, {plain});
  ZelPtr<XShape> a = ShapeNamed("a"), b = ShapeNamed("b");
  a->SetShader(holds);
  b->SetShader(lacks);
  ZelPtr<XGroup> root = GroupOf(nullptr, {a, b});

  // Without an attribute a run changes nothing.
  ZelPtr<XSetShaderAttributeAction> set = MakeAction<XSetShaderAttributeAction>();
  EXPECT_EQ(ApplyTo(set, root), ZEL_OK);
  EXPECT_EQ(holds->m_Attributes.GetCount(), 2u);
  EXPECT_EQ(lacks->m_Attributes.GetCount(), 1u);

  ZelPtr<XBlendModeGL> blend = Make<XBlendModeGL>();
  set->SetAttribute(blend);
  const uint16_t stamp = holds->m_Attributes.GetArray()->GetEditCounter();
  EXPECT_EQ(ApplyTo(set, root), ZEL_OK);
  // In place of the old blend mode, at its index; appended where there was none (a plain
  // XAttribute, of a base class, stays).
  ASSERT_EQ(holds->m_Attributes.GetCount(), 2u);
  EXPECT_EQ(holds->m_Attributes[0], static_cast<XContainer*>(depth.Get()));
  EXPECT_EQ(holds->m_Attributes[1], static_cast<XContainer*>(blend.Get()));
  EXPECT_NE(holds->m_Attributes.GetArray()->GetEditCounter(), stamp);
  EXPECT_EQ(old->GetRefCount(), 1u) << "the replaced attribute is let go";
  ASSERT_EQ(lacks->m_Attributes.GetCount(), 2u);
  EXPECT_EQ(lacks->m_Attributes[0], static_cast<XContainer*>(plain.Get()));
  EXPECT_EQ(lacks->m_Attributes[1], static_cast<XContainer*>(blend.Get()));

  // The shader operation itself: true when it replaced.
  ZelPtr<XBlendModeGL> again = Make<XBlendModeGL>();
  EXPECT_TRUE(lacks->SetAttribute(again));
  EXPECT_FALSE(lacks->SetAttribute(depth));
  EXPECT_EQ(lacks->FindAttribute(XZBufferWriteEnable::StaticClass()), 2u);
  EXPECT_EQ(lacks->FindAttribute(XAttribute::StaticClass()), 0u);
  EXPECT_FALSE(lacks->SetAttribute(nullptr));
  EXPECT_EQ(lacks->m_Attributes.GetCount(), 3u);
}

}  // namespace
