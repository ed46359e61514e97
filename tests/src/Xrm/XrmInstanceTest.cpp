// Live instances: the pool they come from, their graph in the scene bin, transforms handed to
// children, visibility and order in the bin, and the frame update.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "XBase/ZelTime.h"
#include "XCtr/ZelArray.h"
#include "XS/XBinSelector.h"
#include "XS/XGroup.h"
#include "XS/XInteriorNode.h"
#include "XS/XProxy.h"
#include "XS/XSFieldRecords.h"
#include "XS/XTransform.h"
#include "Xrm/XCustomDescriptor.h"
#include "Xrm/XGraphBasedInstance.h"
#include "Xrm/XNullDescriptor.h"
#include "Xrm/XNullInstance.h"
#include "Xrm/XrmContainers.h"
#include "XrmFixture.h"

namespace XrmTest {
namespace {

// The cast is not checked, so this is only for instances whose class derives from
// XGraphBasedInstance, such as the nulls and custom instances used here.
XGraphBasedInstance* Graph(IXResourceInstance* i) { return static_cast<XGraphBasedInstance*>(i); }
XInteriorNode* Bin(uint8_t scene) { return XGraphicalResourceManager::GetSceneBinNode(scene); }
const XContainer* BinChild(uint8_t scene, uint32_t i) { return Bin(scene)->m_Children[i]; }

// The field is named by its offset in the parent, so the child is added through the library's
// field call and not by writing to the array directly.
void AppendChild(XInteriorNode* parent, XContainer* child) {
  ZelAppendMFCtr(parent, XSFieldOffset(parent, &parent->m_Children), child);
}

void ExpectMatrix(const XMatrix43& m, const std::vector<float>& expected, const std::string& what) {
  // Reads the matrix as twelve floats in a row from m11, four rows of three. The translation is
  // the last row, elements 9 to 11.
  const float* f = &m.m11;
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(f[i], expected[i], 1e-5f) << what << " element " << i;
}

// Starts each test with an initialised manager and a loaded bundle of two null resources, "Marker"
// and "Other". Having two lets a test tell instances of one descriptor from those of another.
class XrmInstanceTest : public ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    Initialize();
    for (const char* name : {"Marker", "Other"}) nulls.push_back(MakeDescriptor<XNullDescriptor>(name, 0));
    // Plain pointers for the loader. The references are held by nulls, which lasts as long as the
    // test.
    std::vector<XBaseResourceDescriptor*> all;
    for (auto& d : nulls) all.push_back(d.Get());
    ASSERT_EQ(LoadBundle("Nulls", all), ZEL_OK);
  }
  std::vector<ZelPtr<XNullDescriptor>> nulls;
};

TEST_F(XrmInstanceTest, InstancesComeFromThePoolAndGoBackWithTheirLastRelease) {
  grm->Shutdown();  // the pools are sized while not initialised
  ASSERT_EQ(grm->SetMaxInstances(kResourceTypeNull, 4), ZEL_OK);
  Initialize();
  IXBaseResourceDescriptor* d = grm->FindDescriptor("Marker");
  ASSERT_NE(d, nullptr);
  std::vector<ZelPtr<IXResourceInstance>> live;
  // Instances are taken from the top of the pool, so four slots give the indices 3, 2, 1 and 0.
  for (uint16_t expected : {3, 2, 1, 0}) {
    live.push_back(Create("Marker", 5));
    ASSERT_TRUE(live.back());
    EXPECT_EQ(live.back()->GetInstanceIndex(), expected);
  }
  EXPECT_EQ(grm->GetNumFreeInstances(kResourceTypeNull), 0);
  EXPECT_EQ(d->GetUseCount(), 4u);
  EXPECT_EQ(XGraphicalResourceManager::GetSectionInstanceCount(0), 4u);
  // The out pointer starts on a live instance, to show that a refused creation leaves it as it
  // was.
  IXResourceInstance* untouched = live[0].Get();
  EXPECT_EQ(grm->CreateInstance("Marker", &untouched, 5, 0), ZEL_E_FAIL);
  EXPECT_EQ(untouched, live[0].Get());

  IXResourceInstance* i = live[1].Get();
  EXPECT_EQ(i->AddRef(), 2u);  // the new count
  EXPECT_EQ(i->Release(), 1u);
  // Starts non-null, so the failing query has to clear it.
  void* out = this;
  EXPECT_EQ(i->QueryInterface(IID_IXBaseResourceDescriptor, &out), ZEL_E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(i->GetType(), kResourceTypeNull);
  EXPECT_STREQ(i->GetTypeName(), "XNullInstance");
  // Each instance had one reference left, the one in the vector, so this returns all four to the
  // pool. The use count, the section count and the bin must follow.
  live.clear();
  EXPECT_EQ(grm->GetNumFreeInstances(kResourceTypeNull), 4);
  EXPECT_EQ(d->GetUseCount(), 0u);
  EXPECT_EQ(XGraphicalResourceManager::GetSectionInstanceCount(0), 0u);
  EXPECT_EQ(Bin(5)->m_Children.GetCount(), 0u);
}

// The walk goes by a cursor that holds a pool index. FindFirstInstance sets it, FindNextInstance
// returns the instance there and moves the cursor to the next match, and a negative value means
// the end.
TEST_F(XrmInstanceTest, TheInstancesOfADescriptorAreWalkedOnceInPoolOrder) {
  ZelPtr<IXResourceInstance> a = Create("Marker", 1);
  // Lies between the Marker instances in the pool, so the walk has to step over it. If a has index
  // n, this one has n - 1, b has n - 2 and c has n - 3.
  ZelPtr<IXResourceInstance> other = Create("Other", 1);
  ZelPtr<IXResourceInstance> b = Create("Marker", 1);
  ZelPtr<IXResourceInstance> c = Create("Marker", 1);
  IXBaseResourceDescriptor* d = grm->FindDescriptor("Marker");
  std::vector<IXResourceInstance*> walked;
  int32_t cursor = d->FindFirstInstance();
  ASSERT_GE(cursor, 0);
  while (cursor >= 0) {
    IXResourceInstance* i = d->FindNextInstance(cursor);
    ASSERT_NE(i, nullptr);
    walked.push_back(i);
  }
  // Taken from the top of the pool down: the latest has the lowest index.
  EXPECT_EQ(walked, (std::vector<IXResourceInstance*>{c.Get(), b.Get(), a.Get()}));
  // A cursor already at the end gives null and no instance.
  cursor = -1;
  EXPECT_EQ(d->FindNextInstance(cursor), nullptr);
  a.Reset();
  b.Reset();
  c.Reset();
  EXPECT_EQ(d->FindFirstInstance(), -1);
}

TEST_F(XrmInstanceTest, TheGraphIsNamedAndPlacedLastInItsSceneBin) {
  // With "Instance-" in front, the 250 characters become a name of 259, which must come out whole.
  ZelPtr<XNullDescriptor> far = MakeDescriptor<XNullDescriptor>(std::string(250, 'n').c_str());
  far->SetSceneIndex(0);
  ASSERT_EQ(LoadDescriptors("Far", {far.Get()}), ZEL_OK);
  ZelPtr<IXResourceInstance> first = Create("Marker", 9);
  ZelPtr<IXResourceInstance> second = Create("Other", 9);
  ZelPtr<IXResourceInstance> own = Create("Marker");  // 255: the descriptor's scene
  ZelPtr<IXResourceInstance> longName = Create(std::string(250, 'n').c_str(), 3);
  ASSERT_TRUE(first && second && own && longName);
  EXPECT_EQ(own->GetSceneIndex(), 0);
  // The two roots stand in the order of creation, as each new graph goes to the end of its bin.
  ASSERT_EQ(Bin(9)->m_Children.GetCount(), 2u);
  EXPECT_EQ(BinChild(9, 0), Graph(first)->GetGraphRoot());
  EXPECT_EQ(BinChild(9, 1), Graph(second)->GetGraphRoot());
  EXPECT_STREQ(Graph(second)->GetGraphRoot()->GetName().c_str(), "Instance-Other");
  EXPECT_EQ(Graph(longName)->GetGraphRoot()->GetName(), XString(("Instance-" + std::string(250, 'n')).c_str()));
  XTransform* t = Graph(first)->GetTransform();
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->IsChanged());  // rebuilt from the components
  EXPECT_TRUE(first->GetVisibility());
  EXPECT_EQ(first->GetParent(), nullptr);

  // A scene without a bin fails the creation: the pool and the counts are as before.
  const uint16_t free = grm->GetNumFreeInstances(kResourceTypeNull);
  // Starts null and must still be null after the failure.
  IXResourceInstance* out = nullptr;
  EXPECT_LT(grm->CreateInstance("Marker", &out, 200, 0), 0);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(grm->GetNumFreeInstances(kResourceTypeNull), free);
  // Two for first and own, both made from "Marker". The failed creation must not have left a
  // third.
  EXPECT_EQ(grm->FindDescriptor("Marker")->GetUseCount(), 2u);
  // The four live instances: first, second, own and longName.
  EXPECT_EQ(XGraphicalResourceManager::GetSectionInstanceCount(0), 4u);
}

// A setter compares with the value the instance remembers. The test writes another value straight
// into the transform node, so whether the next call reaches the node can be read from it.
TEST_F(XrmInstanceTest, SettersSkipUnchangedValuesUntilTheMatrixIsSetDirectly) {
  ZelPtr<IXResourceInstance> i = Create("Marker", 2);
  XGraphBasedInstance* g = Graph(i);
  XTransform* t = g->GetTransform();
  const XVector3 p{1.0f, 2.0f, 3.0f};
  const XVector3 elsewhere{9.0f, 9.0f, 9.0f};
  struct Case {
    const char* what;
    bool setMatrixFirst;
    bool force;
    bool applied;
  };
  for (const Case& c : {Case{"unchanged", false, false, false}, Case{"forced", false, true, true},
                        Case{"after SetLocalMatrix", true, false, true}}) {
    // Forced, so that each case starts with the instance and its node both at p, whatever the case
    // before left behind.
    ASSERT_EQ(i->SetPosition(p, true), ZEL_OK);
    // A matrix set directly makes the remembered position unreliable, so the next SetPosition must
    // be applied even with an equal value.
    if (c.setMatrixFirst) g->SetLocalMatrix(XMatrix43::Identity);
    t->SetTranslate(&elsewhere);  // shows whether the next call writes the node
    EXPECT_EQ(i->SetPosition(p, c.force), ZEL_OK) << c.what;
    // 9 means the call was skipped and the node kept the value written behind its back. 1 means p
    // was written again.
    EXPECT_EQ(t->GetTranslate()->x, c.applied ? 1.0f : 9.0f) << c.what;
  }
  // The last case set a matrix and then only a position, and that alone does not make the
  // components valid again.
  EXPECT_EQ(g->GetComponentsValid(), 0);

  testing::internal::CaptureStdout();
  // The zero is reported on the standard output but not refused: the call returns ZEL_OK, and the
  // scale reaches both the instance and the node.
  EXPECT_EQ(i->SetScale(XVector3{2.0f, 3.0f, 0.0f}, false), ZEL_OK);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "ERROR: XGraphBasedInstance::SetScale - Z scale must NOT be zero\n");
  EXPECT_EQ(i->GetScale()->y, 3.0f);
  EXPECT_EQ(t->GetScale()->y, 3.0f);
}

TEST_F(XrmInstanceTest, ChildrenFollowTheirParentAndKeepTheLastTransformWhenItGoes) {
  ZelPtr<IXResourceInstance> parent = Create("Marker", 1);
  ZelPtr<IXResourceInstance> child = Create("Other", 1);
  ASSERT_EQ(parent->SetPosition(XVector3{10.0f, 0.0f, 0.0f}, false), ZEL_OK);
  ASSERT_EQ(parent->SetScale(XVector3{2.0f, 2.0f, 2.0f}, false), ZEL_OK);
  ASSERT_EQ(parent->AttachChild(child.Get()), ZEL_OK);
  EXPECT_EQ(parent->AttachChild(child.Get()), ZEL_E_FAIL);  // one parent at a time
  EXPECT_EQ(child->AttachChild(parent.Get()), ZEL_E_INVALIDARG);  // no cycles
  EXPECT_EQ(parent->GetNumChildren(), 1u);
  EXPECT_EQ(child->GetParent(), parent.Get());
  // The parent doubles this and adds its own position: 1 * 2 + 10 = 12 along X, the value in the
  // world matrix below.
  ASSERT_EQ(child->SetPosition(XVector3{1.0f, 0.0f, 0.0f}, false), ZEL_OK);
  XMatrix43 world;
  child->GetWorldMatrix(&world);
  ExpectMatrix(world, {2, 0, 0, 0, 2, 0, 0, 0, 2, 12, 0, 0}, "a null follows its parent null");
  // The child's transform node holds the world matrix.
  ExpectMatrix(*Graph(child)->GetTransform()->GetMatrix(), {2, 0, 0, 0, 2, 0, 0, 0, 2, 12, 0, 0}, "node");

  // Inheriting nothing: identity rotation, unit scale, no translation (and no grandparent).
  ASSERT_EQ(parent->SetFlags(0), ZEL_OK);
  ExpectMatrix(static_cast<XResourceInstance*>(child.Get())->GetParentTransform(),
               {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, "SetFlags 0");
  // Inheritance is turned on again before the parent goes. Otherwise the transform the child keeps
  // would be the identity.
  ASSERT_EQ(parent->SetFlags(7), ZEL_OK);

  parent.Reset();  // released to 0: the child is let go and keeps its last parent transform
  EXPECT_EQ(child->GetParent(), nullptr);
  // X is 10 and not 12, since this is the parent's part alone, without the child's own position.
  ExpectMatrix(static_cast<XResourceInstance*>(child.Get())->GetParentTransform(),
               {2, 0, 0, 0, 2, 0, 0, 0, 2, 10, 0, 0}, "kept");
  // The child is not attached to itself, so there is nothing to detach.
  EXPECT_EQ(child->DetachChild(child.Get()), ZEL_E_FAIL);
}

TEST_F(XrmInstanceTest, AChildAttachedAtANodeFollowsThatNodeThroughAProxy) {
  // A custom resource whose template has a group "Arm" moved by 5 along X.
  ZelPtr<XCustomDescriptor> robot = MakeDescriptor<XCustomDescriptor>("Robot");
  ASSERT_EQ(LoadDescriptors("Robot", {robot.Get()}), ZEL_OK);
  // The template is a body group with the group "Arm" below it, and the offset transform is the
  // core of that arm.
  ZelPtr<XGroup> body = XrmMake<XGroup>();
  ZelPtr<XGroup> arm = XrmMake<XGroup>();
  ZelPtr<XTransform> offset = XrmMake<XTransform>();
  const XVector3 five{5.0f, 0.0f, 0.0f};
  offset->SetTranslate(&five);
  arm->SetName(XString("Arm"));
  arm->SetCore(offset);
  AppendChild(body, arm);
  robot->SetCustomData(body);

  ZelPtr<IXResourceInstance> parent = Create("Robot", 1);
  ZelPtr<IXResourceInstance> held = Create("Marker", 1);
  ASSERT_TRUE(parent && held);
  // The template has no node "Leg". The attachment must fail as a whole, leaving neither a child
  // on the parent nor a parent on the child.
  EXPECT_EQ(parent->AttachChild(held.Get(), "Leg"), ZEL_E_FAIL);
  EXPECT_EQ(parent->GetNumChildren(), 0u);
  EXPECT_EQ(held->GetParent(), nullptr);
  ASSERT_EQ(parent->AttachChild(held.Get(), "Arm"), ZEL_OK);
  // Guards the index GetCount() - 1 in the next line, which would wrap around on an empty array.
  ASSERT_GT(arm->m_Children.GetCount(), 0u);
  // The proxy is the last child of the test's own arm, so the instance works in the graph it was
  // given and not in a copy.
  EXPECT_NE(XSCast<XProxy>(arm->m_Children[arm->m_Children.GetCount() - 1]), nullptr);
  ASSERT_EQ(parent->SetPosition(XVector3{0.0f, 3.0f, 0.0f}, false), ZEL_OK);
  // The attached instance receives the arm's place in the world: 5 along X from the arm's offset
  // and 3 along Y from the parent's move.
  const XMatrix43& handed = static_cast<XResourceInstance*>(held.Get())->GetParentTransform();
  EXPECT_NEAR(handed.m41, 5.0f, 1e-5f);
  EXPECT_NEAR(handed.m42, 3.0f, 1e-5f);
  ASSERT_EQ(parent->DetachChild(held.Get()), ZEL_OK);
  // Detaching must take the proxy out again, wherever it stands among the children.
  for (uint32_t k = 0; k < arm->m_Children.GetCount(); ++k) EXPECT_EQ(XSCast<XProxy>(arm->m_Children[k]), nullptr);
}

// Follows three instances of one bin, in the order a, b, c, through hiding, reordering, a move to
// another bin, an unsorted scene and a release while hidden.
TEST_F(XrmInstanceTest, HidingSwapsInASelectorOfTheHiddenBinAndOrderIsKept) {
  ZelPtr<IXResourceInstance> a = Create("Marker", 6);
  ZelPtr<IXResourceInstance> b = Create("Other", 6);
  ZelPtr<IXResourceInstance> c = Create("Marker", 6);
  XGraphBasedInstance* gb = Graph(b);
  ASSERT_EQ(b->SetVisibility(false), ZEL_OK);
  EXPECT_FALSE(b->GetVisibility());
  XBinSelector* hidden = gb->GetHiddenSelector();
  ASSERT_NE(hidden, nullptr);
  // The selector takes the place the root had, and the root becomes its only child. The order of
  // the bin is kept that way.
  EXPECT_EQ(BinChild(6, 1), hidden);
  EXPECT_EQ(hidden->GetOpaqueBin(), 182);
  EXPECT_EQ(hidden->GetTransparentBin(), 182);
  ASSERT_EQ(hidden->m_Children.GetCount(), 1u);
  EXPECT_EQ(hidden->m_Children[0], gb->GetGraphRoot());
  EXPECT_EQ(b->SetVisibility(false), ZEL_OK);  // unchanged
  EXPECT_EQ(gb->GetSceneOrder(), 1u);

  testing::internal::CaptureStdout();
  // A hidden instance is not moved. Only the message on the standard output tells, which is why it
  // is captured.
  gb->SetSceneLast();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "SetSceneLast - Exit due to invis\n");
  ASSERT_EQ(b->SetVisibility(true), ZEL_OK);
  EXPECT_EQ(BinChild(6, 1), gb->GetGraphRoot());
  EXPECT_EQ(hidden->m_Children.GetCount(), 0u);
  testing::internal::CaptureStdout();
  // The order goes from a, b, c to a, c, b, so the first call moves b from 1 to 2 and the second
  // finds nothing to do.
  gb->SetSceneLast();
  Graph(b)->SetSceneLast();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "SetSceneLast - Moved from 1 to 2\nSetSceneLast - Already is the last\n");
  // From a, c, b this gives b, a, c, so a is now at 1.
  gb->SetSceneOrder(0);
  EXPECT_EQ(BinChild(6, 0), gb->GetGraphRoot());
  EXPECT_EQ(Graph(a)->GetSceneOrder(), 1u);

  // Hidden and moved: the selector moves, so it stays hidden in the new bin.
  ASSERT_EQ(a->SetVisibility(false), ZEL_OK);
  ASSERT_EQ(Graph(a)->SetSceneIndex(8), ZEL_OK);
  EXPECT_EQ(a->GetSceneIndex(), 8);
  ASSERT_EQ(Bin(8)->m_Children.GetCount(), 1u);
  EXPECT_EQ(BinChild(8, 0), Graph(a)->GetHiddenSelector());
  // With a gone to bin 8, b and c remain.
  EXPECT_EQ(Bin(6)->m_Children.GetCount(), 2u);
  ASSERT_EQ(a->SetVisibility(true), ZEL_OK);
  EXPECT_EQ(BinChild(8, 0), Graph(a)->GetGraphRoot());

  // An unsorted scene hides by a flag on the root group.
  ASSERT_EQ(grm->SetSceneSorted(6, false), ZEL_OK);
  // In an unsorted scene the call returns ZEL_E_FAIL although it does set the flag, so the result
  // must not be read as "nothing changed". The bin keeps the root itself, with no selector.
  EXPECT_EQ(c->SetVisibility(false), ZEL_E_FAIL);
  EXPECT_NE(Graph(c)->GetGraphRoot()->GetFlagWord() & XGraphBasedInstance::kHiddenFlag, 0u);
  EXPECT_EQ(BinChild(6, 1), Graph(c)->GetGraphRoot());
  EXPECT_EQ(c->SetVisibility(true), ZEL_E_FAIL);
  EXPECT_EQ(Graph(c)->GetGraphRoot()->GetFlagWord() & XGraphBasedInstance::kHiddenFlag, 0u);

  // A hidden instance released leaves its bin too.
  ASSERT_EQ(grm->SetSceneSorted(6, true), ZEL_OK);
  // Sorting is on again, so this hides c through a selector, and the release has to take that
  // selector out of the bin.
  ASSERT_EQ(c->SetVisibility(false), ZEL_OK);
  c.Reset();
  EXPECT_EQ(Bin(6)->m_Children.GetCount(), 1u);
}

TEST_F(XrmInstanceTest, TheNullHandsOutItsTransformNodeUpToDate) {
  ZelPtr<IXResourceInstance> i = Create("Marker", 2);
  XNullInstance* n = static_cast<XNullInstance*>(i.Get());
  XTransform* t = n->GetTransformNode();
  ASSERT_NE(t, nullptr);
  // A new instance's node counts as changed when read through GetTransform. GetTransformNode
  // brings it up to date before handing it out.
  EXPECT_FALSE(t->IsChanged());
  EXPECT_EQ(n->Update(0.1f), ZEL_E_NOTIMPL);
}

// An instance that records its updates; registered by hand.
class Probe : public XNullInstance {
 public:
  // Sets up the base part alone, with no descriptor, outside the manager's pools. The log is
  // borrowed and must outlive the probe, and a probe on the stack must be unregistered before it
  // goes out of scope.
  explicit Probe(std::vector<std::string>* log, const char* name, bool realtime = false) : m_Log(log), m_Name(name) {
    XResourceInstance::Initialize(nullptr, 0, realtime);
  }
  ZelResult Update(float seconds) override {
    m_Seconds.push_back(seconds);
    m_Log->push_back(m_Name);
    // Runs after the call has been logged, so a hook that changes the update lists can't lose the
    // entry.
    if (m_OnUpdate) m_OnUpdate(this);
    return ZEL_OK;
  }
  std::vector<float> m_Seconds;
  std::function<void(Probe*)> m_OnUpdate;

 private:
  std::vector<std::string>* m_Log;
  std::string m_Name;
};

// Counts milliseconds: a step of 40 reaches the instances as 0.04 seconds. It is not reset between
// tests and only moves when a test adds to it.
uint64_t g_Now = 1000;
uint64_t TestClock() { return g_Now; }

class XrmUpdateTest : public XrmInstanceTest {
 protected:
  void SetUp() override {
    XrmInstanceTest::SetUp();
    ZelSetClockOverride(&TestClock);
  }
  void TearDown() override {
    // The real clock is back before the manager is torn down and before any other test runs.
    ZelSetClockOverride(nullptr);
    XrmInstanceTest::TearDown();
  }
  std::vector<std::string> log;
};

TEST_F(XrmUpdateTest, RealtimeInstancesGetTheClockCappedAndTheOthersTheSecondsGiven) {
  Probe realtime(&log, "realtime", true);
  Probe normal(&log, "normal");
  ASSERT_EQ(grm->RegisterForUpdate(&realtime), ZEL_OK);
  ASSERT_EQ(grm->RegisterForUpdate(&normal), ZEL_OK);
  // Only gives the clock a starting point. Its realtime seconds are not checked, as they depend on
  // the time before the test.
  grm->Update(0.02f);
  // 250 ms would be 0.25 seconds, and the cap brings it down to 0.1.
  g_Now += 250;
  grm->Update(0.02f);
  g_Now += 40;
  grm->Update(0.02f);
  ASSERT_EQ(realtime.m_Seconds.size(), 3u);
  EXPECT_FLOAT_EQ(realtime.m_Seconds[1], 0.1f);
  EXPECT_FLOAT_EQ(realtime.m_Seconds[2], 0.04f);
  EXPECT_EQ(normal.m_Seconds, (std::vector<float>{0.02f, 0.02f, 0.02f}));
  EXPECT_EQ(grm->UnregisterForUpdate(&normal), ZEL_OK);
  EXPECT_EQ(grm->UnregisterForUpdate(&normal), ZEL_E_FAIL);
  EXPECT_EQ(grm->UnregisterForUpdate(&realtime), ZEL_OK);
  // Not initialised: nothing runs.
  grm->Shutdown();
  // Registering works without an initialised manager, but Update then calls nobody, so the count
  // stays at 3.
  ASSERT_EQ(grm->RegisterForUpdate(&normal), ZEL_OK);
  grm->Update(0.02f);
  EXPECT_EQ(normal.m_Seconds.size(), 3u);
  grm->UnregisterForUpdate(&normal);
}

TEST_F(XrmUpdateTest, DeferredUpdatesPauseTheInstancesRegisteredBefore) {
  Probe older(&log, "older");
  Probe newer(&log, "newer");
  ASSERT_EQ(grm->RegisterForUpdate(&older), ZEL_OK);
  EXPECT_EQ(grm->SetDeferUpdates(true), ZEL_OK);
  EXPECT_EQ(grm->SetDeferUpdates(true), ZEL_S_FALSE);
  EXPECT_TRUE(grm->GetDeferUpdates());
  // Registered after the deferral began, so it is updated while the older one waits.
  ASSERT_EQ(grm->RegisterForUpdate(&newer), ZEL_OK);
  grm->Update(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"newer"}));
  log.clear();
  EXPECT_EQ(grm->SetDeferUpdates(false), ZEL_OK);
  grm->Update(0.02f);
  // The paused instance comes back ahead of the one that was registered meanwhile, so the order of
  // registration is restored.
  EXPECT_EQ(log, (std::vector<std::string>{"older", "newer"}));
  grm->UnregisterForUpdate(&older);
  grm->UnregisterForUpdate(&newer);
}

// An update may change the list that is being walked. Removals wait until the walk is over, and
// additions may make the list grow without disturbing it.
TEST_F(XrmUpdateTest, ListsChangedDuringTheWalkTakeEffectSafely) {
  Probe first(&log, "first");
  Probe second(&log, "second");
  Probe late(&log, "late");
  first.m_OnUpdate = [&](Probe* self) {
    EXPECT_TRUE(grm->IsUpdating());
    EXPECT_EQ(grm->UnregisterForUpdate(self), ZEL_OK);  // removed after the walk
    // Removed before its turn, yet it is still called in this frame, so an instance must stay
    // alive until the walk has ended.
    EXPECT_EQ(grm->UnregisterForUpdate(&second), ZEL_OK);
    // One instance may be registered many times. Each entry means one call per frame and needs an
    // unregister of its own.
    for (int k = 0; k < 64; ++k) grm->RegisterForUpdate(&late);  // the list grows under the walk
    first.m_OnUpdate = nullptr;
  };
  ASSERT_EQ(grm->RegisterForUpdate(&first), ZEL_OK);
  ASSERT_EQ(grm->RegisterForUpdate(&second), ZEL_OK);
  grm->Update(0.02f);
  EXPECT_FALSE(grm->IsUpdating());
  // Whether late already runs in the frame it was added is left open, so only the first two
  // entries are checked.
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0], "first");
  EXPECT_EQ(log[1], "second");  // still called this frame
  log.clear();
  grm->Update(0.02f);
  // Exactly 64 entries: late once for each registration, and nothing more from first or second.
  EXPECT_EQ(log, std::vector<std::string>(64, "late"));
  for (int k = 0; k < 64; ++k) EXPECT_EQ(grm->UnregisterForUpdate(&late), ZEL_OK);
  EXPECT_EQ(grm->GetUpdateListCount(), 0u);
}

}  // namespace
}  // namespace XrmTest
