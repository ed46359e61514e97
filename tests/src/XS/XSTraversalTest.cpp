// Dispatch over the scene-graph classes and the default traversal every action inherits, seen
// through probe actions that bind only a few classes themselves.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "XS/XBone.h"
#include "XS/XContainerSelector.h"
#include "XS/XCore.h"
#include "XS/XDetail.h"
#include "XS/XDisplayList.h"
#include "XS/XExternalReference.h"
#include "XS/XPlatformSelector.h"
#include "XS/XProxy.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSceneFunc.h"
#include "XS/XSkeleton.h"
#include "XS/XSkin.h"
#include "XS/XTransform.h"
#include "XS/XTraversalMask.h"
#include "XSActionSupport.h"

using namespace XSTest;

namespace {

using Names = std::vector<std::string>;

// The probe's trace of one run, and its result.
struct Seen {
  Names trace;
  ZelResult result;
};
// Runs a new action over the root for each call, so no flag or counter of an earlier case carries
// over. The setup, if there is one, runs before the walk. Trace() is shared by all probes, so it
// is cleared after the setup and just before the walk, and copied into the result because the next
// call clears it again.
template <class Action = XSTraceAction>
Seen RunProbe(XContainer* root, const std::function<void(Action*)>& setup = nullptr) {
  ZelPtr<Action> action = MakeAction<Action>();
  if (setup) setup(action.Get());
  Trace().clear();
  // Kept in a local because the braces below evaluate from left to right: with the call written
  // there, Trace() would be copied before the walk had filled it.
  const ZelResult r = ApplyTo(action, root);
  return {Trace(), r};
}

TEST(XSDispatch, AnInteriorNodeBindingReachesEveryInteriorClassWhateverTheOrderOfItsEntries) {
  const ZelPtr<XContainer> roots[] = {Held(Make<XInteriorNode>()), Held(Make<XGroup>()), Held(Make<XSkin>()),
                                      Held(Make<XBone>()), Held(Make<XPlatformSelector>())};
  for (XContainer* root : roots) {
    SCOPED_TRACE(root->GetClass()->GetName());
    // Comparing with a list of one name also shows that the handler ran exactly once and that no
    // other binding was traced beside it.
    EXPECT_EQ(RunProbe<XSInteriorFirstAction>(root).trace, Names{"interior"});
    EXPECT_EQ(RunProbe<XSInteriorLastAction>(root).trace, Names{"interior"});
  }
  // The other nodes take the XNode binding.
  const ZelPtr<XShape> shape = Make<XShape>();
  EXPECT_EQ(RunProbe<XSInteriorFirstAction>(shape).trace, Names{"node"});
  EXPECT_EQ(RunProbe<XSInteriorLastAction>(shape).trace, Names{"node"});
}

TEST(XSDispatch, AMatrixOrContainerBindingStillGetsTheTransformRebuiltFirst) {
  // The number in the trace is the translation the handler finds in the matrix. A matrix that was
  // not rebuilt before the handler ran would not show the 5 set here.
  const XVector3 five = {5, 0, 0};
  ZelPtr<XTransform> t = Make<XTransform>();
  t->SetTranslate(&five);
  ZelPtr<XGroup> group = GroupOf(t, {});
  EXPECT_EQ(RunProbe<XSMatrixAction>(group).trace, Names{"matrix 5"});
  EXPECT_FALSE(t->IsChanged());

  // A second, different value marks the transform as changed again. With 5 kept, a skipped rebuild
  // would go unnoticed. This time the transform is itself the root, not the core of a group.
  const XVector3 seven = {7, 0, 0};
  t->SetTranslate(&seven);
  EXPECT_EQ(RunProbe<XSContainerAction>(t).trace, Names{"matrix 7"});
  EXPECT_FALSE(t->IsChanged());
}

TEST(XSDispatch, ARootWithoutAHandlerGivesZeroAndARefusedStartStopsTheRun) {
  for (const ZelPtr<XContainer>& root : {Held(Make<XSkeleton>()), Held(Make<XProxy>())}) {
    const Seen seen = RunProbe(root);
    EXPECT_EQ(seen.result, ZEL_OK);
    EXPECT_TRUE(seen.trace.empty());
  }

  ZelPtr<XGroup> group = GroupOf(nullptr, {ShapeNamed("a")});
  ZelPtr<XSTraceAction> action = MakeAction<XSTraceAction>();
  // A failure code that the probe returns from the start of the run; it must reach the caller
  // unchanged.
  action->begin = static_cast<ZelResult>(0x80000042u);
  Trace().clear();
  EXPECT_EQ(ApplyTo(action, group), static_cast<ZelResult>(0x80000042u));
  EXPECT_TRUE(Trace().empty()) << "no handler ran";
  EXPECT_EQ(action->ends, 0) << "nor the end of the run";
  // The same action is used again, so this also shows that a refused start does not block later
  // runs. The count of 1 below comes from this run alone.
  action->begin = ZEL_OK;
  EXPECT_EQ(ApplyTo(action, group), ZEL_OK);
  EXPECT_EQ(action->ends, 1);
}

// ---- The default traversal, a case at a time -------------------------------------------------

ZelPtr<XGroup> OverThree(XCore* core) { return GroupOf(core, {ShapeNamed("c0"), ShapeNamed("c1"), ShapeNamed("c2")}); }

// Makes a core and lets the caller set its fields before it goes into a graph. T has to be named
// at the call, since it cannot be deduced from a lambda.
template <class T>
ZelPtr<T> Core(const std::function<void(T*)>& set) {
  ZelPtr<T> core = Make<T>();
  set(core.Get());
  return core;
}

// Three children make the valid indices 0 to 2, so the name in the trace tells which index the
// detail value was turned into.
ZelPtr<XGroup> DetailOf(float detail) {
  return OverThree(Core<XDetail>([detail](XDetail* d) { d->SetDetail(detail); }));
}

// Takes a plain number so that sums of platform bits can be passed, such as 17 for 16 + 1. The
// single child shows whether the selector let the walk through.
ZelPtr<XContainer> PlatformOf(uint32_t platform) {
  ZelPtr<XPlatformSelector> s = Make<XPlatformSelector>();
  s->SetPlatform(static_cast<PlatformEnum>(platform));
  AddChildren(s, {ShapeNamed("p")});
  return ZelPtr<XContainer>(s.Get());
}

// Reports through the trace, so a function that is never called fails the comparison as well. The
// null tests come before GetClass(), so a missing node is recorded as a wrong call and does not
// crash the test.
ZelResult RecordingSceneFunc(XActionBase* action, XContainer* node) {
  Trace().push_back(action && node && node->GetClass() == XSceneFunc::StaticClass() ? "called with action and node"
                                                                                     : "called wrongly");
  // The case for this function expects ZEL_OK, which is how the test proves that the returned
  // failure does not reach the caller.
  return static_cast<ZelResult>(0x80000003u);  // ignored
}

// One row of the table. The root is a function, so each graph is built only when its case runs.
// Rows that expect success and need no setup leave out the last two members.
struct TraversalCase {
  const char* name;
  std::function<ZelPtr<XContainer>()> root;
  Names trace;
  ZelResult result = ZEL_OK;
  std::function<void(XSTraceAction*)> setup = nullptr;
};

TEST(XSDefaultTraversal, EachClassVisitsWhatItShould) {
  // Gives back a root builder for one mask. The value is captured by copy at each level because
  // the builder runs long after this call has returned.
  auto mask = [](uint32_t m) {
    return [m] { return ZelPtr<XContainer>(OverThree(Core<XTraversalMask>([m](XTraversalMask* t) { t->SetMask(m); }))); };
  };
  // Bit 1 has the value 2, so flag word 1 becomes 3: 1 & 2 is 0 and stops the walk, 3 & 2 is 2 and
  // lets it through. Mask 0 matches no flag word.
  auto bitOne = [](XSTraceAction* a) { a->SetFlag(1, true); };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Detail values above the range end at index 2, negative ones and NaN at index 0. Neither NaN
  // nor 3e9 fits a 32-bit int, so they must be handled before any conversion. For platforms bit 16
  // decides: 15 is 1 + 2 + 4 + 8 and lacks it, while 17 and 31 contain it.
  const TraversalCase cases[] = {
      {"a group without a core", [] { return ZelPtr<XContainer>(OverThree(nullptr)); }, {"c0", "c1", "c2"}},
      {"a group with a plain core", [] { return ZelPtr<XContainer>(OverThree(Make<XCore>())); }, {"c0", "c1", "c2"}},
      {"mask 2 against flag word 1", mask(2), {}},
      {"mask 2 once bit 1 is set", mask(2), {"c0", "c1", "c2"}, ZEL_OK, bitOne},
      {"mask 0", mask(0), {}, ZEL_OK, bitOne},
      {"detail 2.7", [] { return ZelPtr<XContainer>(DetailOf(2.7f)); }, {"c2"}},
      {"detail 7.0 is capped", [] { return ZelPtr<XContainer>(DetailOf(7.0f)); }, {"c2"}},
      {"detail -1.5", [] { return ZelPtr<XContainer>(DetailOf(-1.5f)); }, {"c0"}},
      {"detail NaN", [nan] { return ZelPtr<XContainer>(DetailOf(nan)); }, {"c0"}},
      {"detail 3e9 (a damaged archive)", [] { return ZelPtr<XContainer>(DetailOf(3e9f)); }, {"c2"}},
      {"detail over no children",
       [] { return ZelPtr<XContainer>(GroupOf(Core<XDetail>([](XDetail* d) { d->SetDetail(1.0f); }), {})); },
       {}},
      {"platform PC", [=] { return PlatformOf(1); }, {}},
      {"platform PC PS2 VUD Xbox", [=] { return PlatformOf(15); }, {}},
      {"platform IPhone", [=] { return PlatformOf(16); }, {"p"}},
      {"platform IPhone PC", [=] { return PlatformOf(17); }, {"p"}},
      {"platform all", [=] { return PlatformOf(31); }, {"p"}},
      {"container selector past its choices",
       [] {
         ZelPtr<XContainerSelector> s = Make<XContainerSelector>();
         ZelAppendMFCtr(s, XSFieldOffset(s, &s->m_Choices), ShapeNamed("x"));
         // With one entry the only valid index is 0. A choice past the end visits nothing and
         // still counts as success.
         s->SetCurrentChoice(1);
         return ZelPtr<XContainer>(s.Get());
       },
       {}},
      {"container selector on its second choice",
       [] {
         ZelPtr<XContainerSelector> s = Make<XContainerSelector>();
         ZelAppendMFCtr(s, XSFieldOffset(s, &s->m_Choices), ShapeNamed("x"));
         ZelAppendMFCtr(s, XSFieldOffset(s, &s->m_Choices), ShapeNamed("y"));
         s->SetCurrentChoice(1);
         return ZelPtr<XContainer>(s.Get());
       },
       {"y"}},
      {"a skin without a skeleton",
       [] {
         ZelPtr<XSkin> skin = Make<XSkin>();
         AddChildren(skin, {ShapeNamed("s")});
         return ZelPtr<XContainer>(skin.Get());
       },
       {"s"}},
      {"a skin whose skeleton fails",
       [] {
         ZelPtr<XSkin> skin = Make<XSkin>();
         // The shape is traced and then fails the walk. The child "s" is missing from the expected
         // trace, so the skeleton must be visited before the children and its failure must end the
         // walk.
         skin->SetSkeleton(ShapeNamed("fail"));
         AddChildren(skin, {ShapeNamed("s")});
         return ZelPtr<XContainer>(skin.Get());
       },
       {"fail"},
       kProbeFailure},
      {"a display list whose second entry fails",
       [] {
         // The list receives bare void pointers, and writing those takes no reference. The array
         // is static so that the shapes are still alive when the list is walked, after this lambda
         // has returned.
         static ZelPtr<XShape> held[3];
         held[0] = ShapeNamed("d0"), held[1] = ShapeNamed("fail"), held[2] = ShapeNamed("d2");
         ZelPtr<XDisplayList> list = Make<XDisplayList>();
         void** out = list->m_Children.Edit(3);
         // A void pointer forgets its type, so the shape is first converted to the base class
         // through which containers are handled.
         for (int i = 0; i < 3; ++i) out[i] = static_cast<XContainer*>(held[i].Get());
         return ZelPtr<XContainer>(list.Get());
       },
       {"d0", "fail"},
       kProbeFailure},
      {"a reference without a target", [] { return ZelPtr<XContainer>(Make<XExternalReference>()); }, {}},
      {"a reference to a shape",
       [] {
         ZelPtr<XExternalReference> r = Make<XExternalReference>();
         r->SetResolvedTarget(ShapeNamed("target"));
         return ZelPtr<XContainer>(r.Get());
       },
       {"target"}},
      {"a scene function",
       [] {
         ZelPtr<XSceneFunc> f = Make<XSceneFunc>();
         // Passing the function as void* removes all type checking, so its signature has to be
         // kept in step with the call by hand.
         f->SetFunction(reinterpret_cast<void*>(&RecordingSceneFunc));
         return ZelPtr<XContainer>(f.Get());
       },
       {"called with action and node"}},
  };
  for (const TraversalCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Holds the graph for the whole run, because RunProbe takes only a raw pointer.
    const ZelPtr<XContainer> root = c.root();
    const Seen seen = RunProbe(root, c.setup);
    EXPECT_EQ(seen.trace, c.trace);
    EXPECT_EQ(seen.result, c.result);
  }
}

}  // namespace
