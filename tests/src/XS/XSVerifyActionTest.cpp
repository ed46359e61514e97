// The update, verify and optimise-textures actions.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>

#include "XBase/XMemoryStream.h"
#include "XS/XAttribute.h"
#include "XS/XBlendModeGL.h"
#include "XS/XOptimizeTexturesAction.h"
#include "XS/XSkeleton.h"
#include "XS/XSkinShape.h"
#include "XS/XTransform.h"
#include "XS/XTriangleSet.h"
#include "XS/XUpdateAction.h"
#include "XS/XVerifyAction.h"
#include "XSActionSupport.h"

using namespace XSTest;

namespace {

// An address as the messages print it: whole, at least 8 hexadecimal digits.
std::string At(const void* p) {
  // Room for the 16 digits of a 64-bit address and the terminator. The 8 in the format is a
  // minimum width: 0x1234 becomes 00001234, and longer addresses are not cut.
  char text[32];
  std::snprintf(text, sizeof text, "%08" PRIxPTR, reinterpret_cast<uintptr_t>(p));
  return text;
}

// The text the verify action writes for a graph.
std::string Verified(XContainer* root) {
  ZelPtr<XMemoryStream> out(XMemoryStream::CreateInstance());
  ZelPtr<XVerifyAction> verify = MakeAction<XVerifyAction>();
  verify->SetClient(out);
  // Problems in the graph are reported only as text: the run must return ZEL_OK for graphs with
  // errors too, and both counters must be back at 0 when it ends.
  EXPECT_EQ(ApplyTo(verify, root), ZEL_OK);
  EXPECT_EQ(verify->GetCounter(), 0u);
  EXPECT_EQ(verify->GetSecondCounter(), 0u);
  // Built from pointer and length, because the bytes in a stream need not end with a zero.
  return std::string(reinterpret_cast<const char*>(out->GetData()), out->GetSize());
}

// A shape with a shader and a geometry: nothing to warn about.
ZelPtr<XShape> CompleteShape() {
  // A missing shader or geometry would add a warning line and break the tests that compare the
  // whole output.
  ZelPtr<XShape> s = ShapeNamed("complete");
  s->SetShader(Make<XSimpleShader>());
  s->SetGeometry(Make<XTriangleSet>());
  return s;
}

TEST(XSVerifyAction, DuplicateReferencesAreReportedInInteriorNodesOnly) {
  ZelPtr<XShape> shape = CompleteShape();
  ZelPtr<XInteriorNode> node = Make<XInteriorNode>();
  // The same object is put at indices 0 and 1. The expected text is compared exactly, including
  // the double space before the indices and the space before the line break.
  AddChildren(node, {shape, shape});
  EXPECT_EQ(Verified(node), "ERROR: Duplicate reference at field 'Children' of XInteriorNode container @ " + At(node) +
                                "  ([0] == [1]) \n       (Referenced object: XShape container @ " + At(shape) + ")\n");
  // Groups are walked without the check.
  EXPECT_EQ(Verified(GroupOf(nullptr, {shape, shape})), "");
  // Three times: every pair.
  AddChildren(node, {shape});
  // With the shape at indices 0, 1 and 2 the pairs are 0-1, 0-2 and 1-2. Only the two new pairs
  // are searched for, which leaves the order of the messages open.
  const std::string three = Verified(node);
  EXPECT_NE(three.find("([0] == [2])"), std::string::npos);
  EXPECT_NE(three.find("([1] == [2])"), std::string::npos);
}

TEST(XSVerifyAction, AttributesOfOneKindInAShaderAreReported) {
  ZelPtr<XSimpleShader> same = Make<XSimpleShader>();
  // Two objects of exactly one class give the "same type" message. A plain XAttribute beside an
  // XBlendModeGL further down gives the "derived type" message instead.
  ZelPtr<XBlendModeGL> b1 = Make<XBlendModeGL>(), b2 = Make<XBlendModeGL>();
  AddAttributes(same, {b1, b2});
  EXPECT_EQ(Verified(same), "ERROR: Duplicate instances of same type at field 'Attributes' of XSimpleShader container @ " +
                                At(same) + "  ([0] == [1]) \n       (Referenced Object1: XBlendModeGL container @ " +
                                At(b1) + ")\n       (Referenced Object2: XBlendModeGL container @ " + At(b2) + ")\n");
  ZelPtr<XSimpleShader> derived = Make<XSimpleShader>();
  ZelPtr<XAttribute> plain = Make<XAttribute>();
  // b1 is already in the first shader. Each run walks only the shader it is given, so this sharing
  // does not appear in the output.
  AddAttributes(derived, {plain, b1});
  EXPECT_EQ(Verified(derived),
            "ERROR: Duplicate instances of derived type at field 'Attributes' of XSimpleShader container @ " +
                At(derived) + "  ([0] == [1]) \n       (Referenced Object1: XAttribute container @ " + At(plain) +
                ")\n       (Referenced Object2: XBlendModeGL container @ " + At(b1) + ")\n");
}

TEST(XSVerifyAction, ShapesWithoutShaderGeometryOrBonesAreReported) {
  ZelPtr<XShape> bare = ShapeNamed("bare");
  // Both warnings come from one visit, the geometry before the shader, and each one ends its own
  // line.
  EXPECT_EQ(Verified(bare), "Warning: No geometry attached to shape 'bare' @ " + At(bare) +
                                "\nWarning: No shader attached to shape 'bare' @ " + At(bare) + "\n");
  ZelPtr<XSkinShape> skin = Named<XSkinShape>("skinned");
  // Shader and geometry are supplied so that the missing bones are the only thing left to report.
  // That message gives the address but not the name.
  skin->SetShader(Make<XSimpleShader>());
  skin->SetGeometry(Make<XTriangleSet>());
  EXPECT_EQ(Verified(skin), "Warning: no bones in XSkinShape node @ " + At(skin) + "\n");
  // A node class without an entry of its own is not walked.
  EXPECT_EQ(Verified(Make<XSkeleton>()), "");
  // Without a client nothing is written, and the walk goes on.
  ZelPtr<XVerifyAction> silent = MakeAction<XVerifyAction>();
  // The bare shape would produce two warnings, so this run does reach the places that write, with
  // no client set.
  EXPECT_EQ(ApplyTo(silent, bare), ZEL_OK);
}

TEST(XSUpdateAction, OnlyATransformAtTheRootIsBroughtUpToDate) {
  const XVector3 five = {5, 0, 0};
  ZelPtr<XTransform> below = Make<XTransform>();
  below->SetTranslate(&five);
  ZelPtr<XGroup> group = GroupOf(below, {ShapeNamed("s")});
  ZelPtr<XUpdateAction> update = MakeAction<XUpdateAction>();
  EXPECT_EQ(ApplyTo(update, group), ZEL_OK);
  // As the core of a group the transform is passed over: it stays marked as changed and its matrix
  // keeps a translation of 0, although Translate says 5.
  EXPECT_TRUE(below->IsChanged());
  EXPECT_EQ(below->GetMatrix()->m41, 0.0f);
  // The same action with the transform itself as root now rebuilds the matrix and clears the mark.
  EXPECT_EQ(ApplyTo(update, below), ZEL_OK);
  EXPECT_FALSE(below->IsChanged());
  EXPECT_EQ(below->GetMatrix()->m41, 5.0f);
}

TEST(XSOptimizeTexturesAction, WalksTheDefaultTraversalAndDoesNothingElse) {
  ZelPtr<XOptimizeTexturesAction> optimise = MakeAction<XOptimizeTexturesAction>();
  EXPECT_EQ(optimise->Unimplemented(), ZEL_E_NOTIMPL);
  const XVector3 five = {5, 0, 0};
  ZelPtr<XTransform> below = Make<XTransform>();
  below->SetTranslate(&five);
  // The walk reaches the transform below the group (and so brings it up to date).
  EXPECT_EQ(ApplyTo(optimise, GroupOf(nullptr, {GroupOf(below, {})})), ZEL_OK);
  EXPECT_FALSE(below->IsChanged());
  ZelPtr<XShape> client = Make<XShape>();
  optimise->SetClient(client);
  // The client comes back as the general interface, so the shape is converted to the same type
  // before the pointers are compared.
  EXPECT_EQ(optimise->GetClient(), static_cast<ZelIUnknown*>(client.Get()));
}

}  // namespace
