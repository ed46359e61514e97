// The clone action by mode, shared classes and callback; the graph filter's chain and look-ups
// and its context's items; a bin selector's chain and a shader's first texture stage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XS/XBinSelector.h"
#include "XS/XBoundAction.h"
#include "XS/XCloneAction.h"
#include "XS/XGraphFilter.h"
#include "XS/XGraphFilterContext.h"
#include "XS/XOglTextureMap.h"
#include "XS/XShader.h"
#include "XS/XTransform.h"
#include "XSActionSupport.h"

using namespace XSTest;

namespace {

// The group's children as containers.
std::vector<XContainer*> ChildrenOf(XInteriorNode* node) {
  // The two pointers select the vector's range constructor, so the result lists the children in
  // order and is empty for a childless node. The entries are raw pointers that take no reference,
  // so the node or another owner must keep the children alive while they are compared.
  return {node->m_Children.GetData(), node->m_Children.GetData() + node->m_Children.GetCount()};
}

ZelPtr<XCloneAction> CloneAction(uint32_t mode) {
  ZelPtr<XCloneAction> clone = MakeAction<XCloneAction>();
  clone->SetCloneMode(mode);
  return clone;
}

// The cast is unchecked, so this suits only runs whose root was an XGroup. Callers keep the action
// in scope for as long as they use the result.
XGroup* Result(XCloneAction* clone) { return static_cast<XGroup*>(clone->GetResult()); }

}  // namespace

TEST(XSCloneAction, ModeZeroCopiesTheRootOnly) {
  ZelPtr<XShape> a = ShapeNamed("a"), b = ShapeNamed("b");
  ZelPtr<XGroup> root = GroupOf(nullptr, {a, b}, "root");
  ZelPtr<XCloneAction> clone = CloneAction(0);
  EXPECT_EQ(ApplyTo(clone, root), ZEL_OK);
  XGroup* copy = Result(clone);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, root.Get());
  EXPECT_EQ(copy->GetName(), "root");
  // Pointers are compared, not names: the new root must list the very same two shapes, in the same
  // order.
  EXPECT_EQ(ChildrenOf(copy), (std::vector<XContainer*>{a.Get(), b.Get()}));
}

TEST(XSCloneAction, ModeOneCopiesTheGroupAndItsCoreAndSharesTheShape) {
  ZelPtr<XTransform> core = Make<XTransform>();
  ZelPtr<XShape> shape = ShapeNamed("body");
  ZelPtr<XGroup> root = GroupOf(core, {shape});
  ZelPtr<XCloneAction> clone = CloneAction(1);
  ApplyTo(clone, root);
  XGroup* copy = Result(clone);
  ASSERT_NE(copy, root.Get());
  ASSERT_NE(copy->GetCore(), nullptr);
  EXPECT_NE(copy->GetCore(), core.Get());
  // The static type of the core doesn't show that the copy kept its class, so the run-time class
  // is checked as well.
  EXPECT_TRUE(copy->GetCore()->GetClass()->IsKindOf(XTransform::StaticClass()));
  EXPECT_EQ(ChildrenOf(copy), std::vector<XContainer*>{shape.Get()});
  EXPECT_EQ(ChildrenOf(root), std::vector<XContainer*>{shape.Get()}) << "the source keeps its children";
}

// The graph is a diamond: root holds left and right, and both hold the one shape, which holds the
// shader. A clone that didn't remember what it had already copied would produce two shapes here.
TEST(XSCloneAction, ModeTwoCopiesAShapeOfTwoGroupsOnceAndSharedClassesStay) {
  ZelPtr<XSimpleShader> shader = Make<XSimpleShader>();
  ZelPtr<XShape> shape = ShapeNamed("shared");
  shape->SetShader(shader);
  ZelPtr<XGroup> left = GroupOf(nullptr, {shape}), right = GroupOf(nullptr, {shape});
  ZelPtr<XGroup> root = GroupOf(nullptr, {left, right});

  // Each round builds a new action, because a shared class is registered on the action itself. The
  // source graph is reused and must come through the first round unchanged.
  for (bool shareShaders : {false, true}) {
    SCOPED_TRACE(shareShaders ? "XShader shared" : "everything copied");
    ZelPtr<XCloneAction> clone = CloneAction(2);
    // The class given is the base XShader while the node is an XSimpleShader, so sharing has to
    // cover derived classes too.
    if (shareShaders) clone->AddSharedClass(XShader::StaticClass());
    ApplyTo(clone, root);
    const std::vector<XContainer*> groups = ChildrenOf(Result(clone));
    // This has to be an assertion that ends the test, since the lines below index both groups.
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_NE(groups[0], left.Get());
    EXPECT_NE(groups[1], right.Get());
    XContainer* first = ChildrenOf(static_cast<XGroup*>(groups[0]))[0];
    XContainer* second = ChildrenOf(static_cast<XGroup*>(groups[1]))[0];
    EXPECT_NE(first, shape.Get());
    EXPECT_EQ(first, second) << "one copy of the shape, referenced by both copies";
    XShader* copiedShader = static_cast<XShape*>(first)->GetShader();
    if (shareShaders)
      EXPECT_EQ(copiedShader, shader.Get());
    else
      EXPECT_NE(copiedShader, shader.Get());
  }
}

TEST(XSCloneAction, ACallbackThatRefusesEveryNodeGivesTheRootItself) {
  ZelPtr<XGroup> root = GroupOf(Make<XTransform>(), {ShapeNamed("a")});
  // The count is taken once the source graph exists, so an equal count after the run shows that no
  // additional XGroup is left alive.
  const uint32_t groups = XGroup::StaticClass()->GetInstanceCount();
  ZelPtr<XCloneAction> clone = CloneAction(2);
  int asked = 0;
  // The lambda captures nothing and reaches its counter through the user pointer, so asked must
  // outlive the apply. Refusing the root ends the walk: the graph has a group, a transform and a
  // shape, yet the callback runs once.
  clone->SetCloneCallback(
      [](XContainer*, bool byDefault, void* user) {
        EXPECT_TRUE(byDefault);
        ++*static_cast<int*>(user);
        return false;
      },
      &asked);
  EXPECT_EQ(ApplyTo(clone, root), ZEL_OK);
  EXPECT_EQ(clone->GetResult(), root.Get());
  EXPECT_EQ(asked, 1) << "a shared node's fields are not visited";
  EXPECT_EQ(XGroup::StaticClass()->GetInstanceCount(), groups);
}

TEST(XSGraphFilter, AFailingApplyEndsTheChainBeforeTheNextAction) {
  ZelPtr<XGraphFilter> filter = MakeAction<XGraphFilter>();
  ZelPtr<XSFilterProbe> first = MakeAction<XSFilterProbe>(), second = MakeAction<XSFilterProbe>();
  first->tag = "first";
  second->tag = "second";
  filter->AddAction(first);
  filter->AddAction(second);
  ZelPtr<XGroup> graph = GroupOf(nullptr, {});

  // The trace is shared by all probes and keeps growing, so it is cleared before each run that is
  // compared.
  Trace().clear();
  EXPECT_EQ(ApplyTo(filter, graph), ZEL_OK);
  // Each action's own Apply runs its Begin and End again inside.
  EXPECT_EQ(Trace(), (std::vector<std::string>{"begin first", "apply first", "begin first", "end first",
                                               "end first", "begin second", "apply second", "begin second",
                                               "end second", "end second"}));

  first->apply = kProbeFailure;
  Trace().clear();
  EXPECT_EQ(ApplyTo(filter, graph), kProbeFailure);
  // After the failed apply there is no "end first", so End is not called for the action that
  // failed, and the second action is never begun.
  EXPECT_EQ(Trace(), (std::vector<std::string>{"begin first", "apply first"}));

  // The first probe must succeed again, or the chain would stop before reaching the second one,
  // whose Begin now fails.
  first->apply = ZEL_OK;
  second->begin = kProbeFailure;
  Trace().clear();
  EXPECT_EQ(ApplyTo(filter, graph), kProbeFailure);
  EXPECT_EQ(Trace().back(), "begin second");

  ZelPtr<XGraphFilter> empty = MakeAction<XGraphFilter>();
  EXPECT_EQ(ApplyTo(empty, graph), ZEL_OK);
}

TEST(XSGraphFilter, LookUpsByClassNameAndIdFindTheFirst) {
  ZelPtr<XGraphFilter> filter = MakeAction<XGraphFilter>();
  ZelPtr<XBoundAction> bound = MakeAction<XBoundAction>();
  ZelPtr<XCloneAction> a = MakeAction<XCloneAction>(), b = MakeAction<XCloneAction>();
  filter->AddAction(bound);
  filter->AddAction(a);
  filter->AddAction(b);
  // The chain is bound, a, b at indexes 0, 1 and 2. Both a and b match, and the lower index wins.
  EXPECT_EQ(filter->FindActionByName("XCloneAction"), 1u);
  // Names are matched with case, so the lower-case spelling finds nothing.
  EXPECT_EQ(filter->FindActionByName("xcloneaction"), XGraphFilter::kNotFound);
  EXPECT_EQ(filter->FindActionByClsId(CLSID_XCloneAction), 1u);
  EXPECT_EQ(filter->FindActionByClsId(CLSID_XGraphFilter), XGraphFilter::kNotFound);
  // The same action may stand in the chain twice: it is now b, bound, a, b. Removing index 0 takes
  // out that one entry and leaves three.
  filter->InsertAction(0, b);
  EXPECT_EQ(filter->GetAction(0), b.Get());
  EXPECT_EQ(filter->FindActionByName("XCloneAction"), 0u);
  filter->RemoveAction(0);
  EXPECT_EQ(filter->GetActionCount(), 3u);
  EXPECT_EQ(filter->GetOption(), 1);
  // The client is the one interface of every graph-filter action.
  ZelPtr<XGroup> client = GroupOf(nullptr, {});
  IXGraphFilterAction* asFilterAction = bound.Get();
  asFilterAction->SetClient(client);
  EXPECT_EQ(bound->GetClient(), static_cast<ZelIUnknown*>(client.Get()));
}

TEST(XSGraphFilterContext, ItemsAreReplacedRemovedAndSummed) {
  ZelIUnknown* made = ZelCreateInstance(CLSID_XGraphFilterContext);
  ASSERT_NE(made, nullptr);
  ZelPtr<XGraphFilterContext> context(static_cast<XGraphFilterContext*>(static_cast<IXGraphFilterContext*>(made)));
  ZelPtr<XNode> one = Named<XNode>("one"), two = Named<XNode>("two");
  context->SetItem("a", one, 3);
  // One reference belongs to the local pointer and one to the context.
  EXPECT_EQ(one->GetRefCount(), 2);
  context->SetItem("a", two, 4);
  EXPECT_EQ(context->GetItemCount(), 1u);
  EXPECT_EQ(context->GetItem("a"), static_cast<ZelIUnknown*>(two.Get()));
  EXPECT_EQ(one->GetRefCount(), 1) << "the first object lost the context's reference";
  // A null object is accepted and its value still counts. The sum wraps at 32 bits: 4 + 0xFFFFFFFF
  // + 3 gives 6.
  context->SetItem("b", nullptr, 0xFFFFFFFFu);
  context->SetItem("c", nullptr, 3);
  EXPECT_EQ(context->GetTotal(), 6u);
  // Removing an unknown name reports failure and leaves the three items in place.
  EXPECT_EQ(context->RemoveItem("absent"), ZEL_E_FAIL);
  EXPECT_EQ(context->GetItemCount(), 3u);
  EXPECT_EQ(context->RemoveItem("a"), ZEL_OK);
  EXPECT_EQ(two->GetRefCount(), 1);
  EXPECT_EQ(context->GetItem("a"), nullptr);
  context->Clear();
  EXPECT_EQ(context->GetItemCount(), 0u);
}

TEST(XSBinSelector, SetChainLeavesTheNodeAsTheOnlyChild) {
  ZelPtr<XBinSelector> selector = Make<XBinSelector>();
  ZelPtr<XShape> a = ShapeNamed("a");
  AddChildren(selector, {a, ShapeNamed("b")});
  ZelPtr<XGroup> node = GroupOf(nullptr, {});
  selector->SetChain(node);
  EXPECT_EQ(ChildrenOf(selector), std::vector<XContainer*>{node.Get()});
  // Only the local pointer still holds a, so the selector released the children it dropped.
  EXPECT_EQ(a->GetRefCount(), 1);
  // Chaining the child it already has keeps it alive.
  XGroup* raw = node.Get();
  // From here the selector's child list holds the only reference. SetChain must therefore secure
  // the node before it empties the list, or raw would dangle.
  node.Reset();
  selector->SetChain(raw);
  EXPECT_EQ(ChildrenOf(selector), std::vector<XContainer*>{raw});
  EXPECT_EQ(raw->GetRefCount(), 1);
  selector->SetChain(nullptr);
  EXPECT_TRUE(ChildrenOf(selector).empty());
}

TEST(XSSimpleShader, SetTextureStageReplacesTheFirstStageOrAppends) {
  ZelPtr<XSimpleShader> shader = Make<XSimpleShader>();
  ZelPtr<XOglTextureMap> first = Make<XOglTextureMap>(), second = Make<XOglTextureMap>();
  EXPECT_EQ(shader->SetTextureStage(first), ZEL_OK);
  EXPECT_EQ(shader->m_TextureStages.GetCount(), 1u);
  // A copy shares the array: replacing the stage of one leaves the other's.
  ZelPtr<XSimpleShader> copy = Make<XSimpleShader>();
  XContainer::CopyFields(copy, shader);
  // The stage is replaced, not appended, so the count stays at one. The copy must still see the
  // first texture, which means the write separates the two arrays.
  shader->SetTextureStage(second);
  EXPECT_EQ(shader->m_TextureStages.GetCount(), 1u);
  EXPECT_EQ(shader->m_TextureStages[0], static_cast<XContainer*>(second.Get()));
  EXPECT_EQ(copy->m_TextureStages[0], static_cast<XContainer*>(first.Get()));
  // The copy's array still referred to the first texture, so it has to go before the count can
  // fall to the local pointer's one.
  copy.Reset();
  EXPECT_EQ(first->GetRefCount(), 1) << "the replaced stage was released";
}
