// Interface queries, lifetime policies, smart pointers and instance bookkeeping.
#include <gtest/gtest.h>

#include "Support/EngineTest.h"
#include "XBase/XBaseUnit.h"
#include "XBase/ZelClass.h"
#include "XBase/ZelPtr.h"
#include "XBase/Zelmo.h"

namespace {

ZEL_GUID(IID_IWidgetA, 0x11111111, 0x0001, 0x0001, 1, 1, 1, 1, 1, 1, 1, 1);
ZEL_GUID(IID_IWidgetB, 0x22222222, 0x0002, 0x0002, 2, 2, 2, 2, 2, 2, 2, 2);
// No interface class stands behind this id and no map below lists it, so the tests use it as the
// id that has to be refused.
ZEL_GUID(IID_IWidgetC, 0x33333333, 0x0003, 0x0003, 3, 3, 3, 3, 3, 3, 3, 3);
ZEL_GUID(IID_IWidgetD, 0x44444444, 0x0004, 0x0004, 4, 4, 4, 4, 4, 4, 4, 4);
ZEL_GUID(CLSID_Widget, 0x5a1d0001, 0x7e57, 0x7e57, 0xa0, 0, 0, 0, 0, 0, 0, 1);
ZEL_GUID(CLSID_WidgetBA, 0x5a1d0002, 0x7e57, 0x7e57, 0xa0, 0, 0, 0, 0, 0, 0, 2);
ZEL_GUID(CLSID_DerivedWidget, 0x5a1d0003, 0x7e57, 0x7e57, 0xa0, 0, 0, 0, 0, 0, 0, 3);
ZEL_GUID(CLSID_IdWidget, 0x5a1d0004, 0x7e57, 0x7e57, 0xa0, 0, 0, 0, 0, 0, 0, 4);

class IWidgetA : public ZelIUnknown {
 public:
  virtual int A() = 0;
};
class IWidgetB : public ZelIUnknown {
 public:
  virtual int B() = 0;
};
class IWidgetD : public ZelIUnknown {
 public:
  virtual int D() = 0;
};

// Raised by ~Widget, so a DerivedWidget's end counts too. The tests share it, and each one that
// checks it sets it to 0 just before the steps it measures.
int g_Destroyed = 0;

// Holds two ZelIUnknown bases, one under IWidgetA and one under IWidgetB. They sit at different
// addresses, so a cast to ZelIUnknown has to go through one of the two, and the interface map
// decides which of them is the object's identity.
class Widget : public ZelObject<IWidgetA, ZEL::OnHeap>, public IWidgetB {
  ZEL_DECLARE_OBJECT(Widget)
  ZEL_DECLARE_CLASS(Widget, ZelClass)
 public:
  ~Widget() override { ++g_Destroyed; }
  int A() override { return 1; }
  int B() override { return 2; }
};
ZEL_CLASS_RECORD(Widget, "Widget", CLSID_Widget, &g_XBaseUnit, 0);
ZelClass Widget::s_Class(&s_Widget_Record, nullptr, &ZelFactory<Widget>, kZelCategoryPlain, nullptr);
// The order of entries matters: a query for IID_ZelIUnknown is answered by the first one, here the
// IWidgetA part. Swapping the two lines would change the identity pointer and break the casts from
// it in the lifetime test.
ZEL_BEGIN_INTERFACE_MAP(Widget)
ZEL_INTERFACE_ENTRY(IWidgetA)
ZEL_INTERFACE_ENTRY(IWidgetB)
ZEL_END_INTERFACE_MAP()

// Same interfaces, the map lists B first: B is then the identity.
class WidgetBA : public ZelObject<IWidgetA, ZEL::OnHeap>, public IWidgetB {
  ZEL_DECLARE_OBJECT(WidgetBA)
  ZEL_DECLARE_CLASS(WidgetBA, ZelClass)
 public:
  int A() override { return 1; }
  int B() override { return 2; }
};
ZEL_CLASS_RECORD(WidgetBA, "WidgetBA", CLSID_WidgetBA, &g_XBaseUnit, 0);
ZelClass WidgetBA::s_Class(&s_WidgetBA_Record, nullptr, &ZelFactory<WidgetBA>, kZelCategoryPlain,
                           nullptr);
ZEL_BEGIN_INTERFACE_MAP(WidgetBA)
ZEL_INTERFACE_ENTRY(IWidgetB)
ZEL_INTERFACE_ENTRY(IWidgetA)
ZEL_END_INTERFACE_MAP()

// A class adding one interface and chaining to its base's map.
class DerivedWidget : public Widget, public IWidgetD {
  ZEL_DECLARE_OBJECT(DerivedWidget)
  ZEL_DECLARE_CLASS(DerivedWidget, ZelClass)
 public:
  int D() override { return 4; }
};
// The 0 goes with Widget being the first base of DerivedWidget: the Widget part starts at the
// object's own address, so Widget's map can be used on it without an adjustment. Putting IWidgetD
// first in the base list would end that.
const _ZelChainData kDerivedToWidget = {0, &Widget::ZelGetInterfaceMap};
ZEL_CLASS_RECORD(DerivedWidget, "DerivedWidget", CLSID_DerivedWidget, &g_XBaseUnit, 0);
ZelClass DerivedWidget::s_Class(&s_DerivedWidget_Record, &Widget::s_Class,
                                &ZelFactory<DerivedWidget>, kZelCategoryPlain, nullptr);
ZEL_BEGIN_INTERFACE_MAP(DerivedWidget)
ZEL_INTERFACE_ENTRY(IWidgetD)
ZEL_INTERFACE_ENTRY_CHAIN(kDerivedToWidget)
ZEL_END_INTERFACE_MAP()

class IdWidget : public ZelObject<IWidgetA, ZEL::OnHeapWithID> {
  ZEL_DECLARE_OBJECT(IdWidget)
  ZEL_DECLARE_CLASS(IdWidget, ZelClass)
 public:
  int A() override { return 7; }
};
ZEL_CLASS_RECORD(IdWidget, "IdWidget", CLSID_IdWidget, &g_XBaseUnit, 0);
ZelClass IdWidget::s_Class(&s_IdWidget_Record, nullptr, &ZelFactory<IdWidget>, kZelCategoryPlain,
                           nullptr);
ZEL_BEGIN_INTERFACE_MAP(IdWidget)
ZEL_INTERFACE_ENTRY(IWidgetA)
ZEL_END_INTERFACE_MAP()

class Environment : public ::testing::Environment {
 public:
  void SetUp() override {
    // Done before the engine starts and before an IdWidget exists. Objects with the OnHeapWithID
    // policy carry this index as their user value, and the id test reads the 37 back.
    IdWidget::s_Class.SetClassIndex(37);
    // The test classes are registered by the last function in the list, after XBase's own unit and
    // classes. Without this step ZelCreateInstance would not find them by class id and would
    // answer ZEL_E_FAIL.
    VunksTest::StartEngine({&RegisterXBaseUnit, &RegisterXBaseClasses, [] {
                              ZelRegisterClass(Widget::StaticClass());
                              ZelRegisterClass(WidgetBA::StaticClass());
                              ZelRegisterClass(DerivedWidget::StaticClass());
                              ZelRegisterClass(IdWidget::StaticClass());
                            }});
  }
  void TearDown() override { ZelShutdown(); }
};
// The initialiser runs during static initialisation, so the environment is known to the test
// framework before the tests run. The framework owns and deletes the object; the variable exists
// only to have the call made.
[[maybe_unused]] ::testing::Environment* const g_Env =
    ::testing::AddGlobalTestEnvironment(new Environment);

template <class I>
I* Query(ZelIUnknown* obj, const _ZELGUID& iid, ZelResult* result = nullptr) {
  void* p = nullptr;
  ZelResult r = obj->QueryInterface(iid, &p);
  if (result) *result = r;
  return static_cast<I*>(p);
}

// A fresh widget held by one reference.
ZelPtr<IWidgetA> NewWidget(const _ZELGUID& clsid) {
  void* p = nullptr;
  // ASSERT_EQ cannot be used in a function that returns a value, so a failure is recorded here and
  // the function goes on.
  EXPECT_EQ(ZEL_OK, ZelCreateInstance(clsid, IID_IWidgetA, &p));
  ZelPtr<IWidgetA> w;
  // This form of ZelCreateInstance has already counted one reference for p. Attach takes that one
  // over; an assignment from the raw pointer would add a second, and the widget would outlive w.
  w.Attach(static_cast<IWidgetA*>(p));
  return w;
}

}  // namespace

TEST(QueryInterface, BaseInterfaceAnswersTheFirstMapEntryWithOneReference) {
  auto w = NewWidget(CLSID_Widget);
  ZelIUnknown* unk = Query<ZelIUnknown>(w, IID_ZelIUnknown);
  EXPECT_EQ(static_cast<ZelIUnknown*>(w.Get()), unk);
  // AddRef answers the count before it adds, so 2 comes back while the count becomes 3. The first
  // Release below undoes this AddRef and the second gives back the query's reference, leaving w's
  // own.
  EXPECT_EQ(2u, unk->AddRef() );  // 1 held by w, 1 added by the query
  unk->Release();
  unk->Release();

  auto ba = NewWidget(CLSID_WidgetBA);
  IWidgetB* b = Query<IWidgetB>(ba, IID_IWidgetB);
  ZelIUnknown* identity = Query<ZelIUnknown>(ba, IID_ZelIUnknown);
  EXPECT_EQ(static_cast<ZelIUnknown*>(b), identity);
  // Both pointers belong to the same object, but ba holds the IWidgetA part while the identity
  // lies in the IWidgetB part, so the addresses differ.
  EXPECT_NE(static_cast<ZelIUnknown*>(ba.Get()), identity);
  b->Release();
  identity->Release();
}

TEST(QueryInterface, ResultsForNullOutUnknownIdAndEmptyMap) {
  auto w = NewWidget(CLSID_Widget);
  EXPECT_EQ(ZEL_E_POINTER, w->QueryInterface(IID_IWidgetB, nullptr));

  // The junk start value shows that a refused query really writes null and does not just leave the
  // pointer alone.
  void* p = reinterpret_cast<void*>(0x1234);
  EXPECT_EQ(ZEL_E_NOINTERFACE, w->QueryInterface(IID_IWidgetC, &p));
  EXPECT_EQ(nullptr, p);

  // A map of nothing but the end marker refuses even the ids that Widget supports: the map passed
  // in decides, not the object's class.
  const ZelInterfaceEntry empty[] = {{nullptr, 0, ZEL_ENTRY_END}};
  for (const _ZELGUID* id : {&IID_IWidgetA, &IID_IWidgetB, &IID_IWidgetC}) {
    p = reinterpret_cast<void*>(0x1234);
    EXPECT_EQ(ZEL_E_NOINTERFACE, ZelQueryInterfaceImpl(w.Get(), empty, *id, &p));
    EXPECT_EQ(nullptr, p);
  }
}

TEST(QueryInterface, ChainEntryReachesTheBaseMapAfterTheSpecificEntries) {
  auto d = NewWidget(CLSID_DerivedWidget);
  IWidgetD* dd = Query<IWidgetD>(d, IID_IWidgetD);
  ASSERT_NE(nullptr, dd);
  EXPECT_EQ(4, dd->D());
  // DerivedWidget's own entries know only IWidgetD, so this answer comes through the chain entry
  // from Widget's map. An id that neither map holds, as IID_IWidgetC below, still ends as a plain
  // ZEL_E_NOINTERFACE.
  IWidgetB* b = Query<IWidgetB>(d, IID_IWidgetB);
  ASSERT_NE(nullptr, b);
  EXPECT_EQ(2, b->B());
  ZelResult r = ZEL_OK;
  EXPECT_EQ(nullptr, Query<ZelIUnknown>(d, IID_IWidgetC, &r));
  EXPECT_EQ(ZEL_E_NOINTERFACE, r);
  dd->Release();
  b->Release();
}

namespace {
int g_CatchAllCalls = 0;
ZelResult g_CatchAllResult = ZEL_E_FAIL;
// Refuses each query and leaves the out pointer alone, so the call counter is the only trace that
// the search came past this entry.
ZelResult CatchAll(void*, const _ZELGUID&, void**, uintptr_t) {
  ++g_CatchAllCalls;
  return g_CatchAllResult;
}
// Answers with a code other than ZEL_E_NOINTERFACE, so the test can tell this function's own
// result from a search that ran to the end of the map.
ZelResult NamedRefusal(void*, const _ZELGUID&, void**, uintptr_t) { return ZEL_E_POINTER; }
}  // namespace

TEST(QueryInterface, EntryFunctionResults) {
  auto w = NewWidget(CLSID_Widget);
  // The order is the test: IWidgetA stands before the catch-all and must not reach it, IWidgetB
  // stands behind it and can be found only by passing it, and IWidgetD has a named function in
  // front of it.
  const ZelInterfaceEntry map[] = {
      {&IID_IWidgetA, ZelInterfaceOffset<Widget, IWidgetA>(), ZEL_ENTRY_OFFSET},
      {&IID_IWidgetD, 0, reinterpret_cast<uintptr_t>(&NamedRefusal)},
      {nullptr, 0, reinterpret_cast<uintptr_t>(&CatchAll)},
      {&IID_IWidgetB, ZelInterfaceOffset<Widget, IWidgetB>(), ZEL_ENTRY_OFFSET},
      {nullptr, 0, ZEL_ENTRY_END}};
  void* p = nullptr;
  // The offsets in the map are counted from the start of a Widget, so the search needs a Widget
  // pointer and not the interface pointer w holds.
  auto* obj = static_cast<Widget*>(w.Get());

  g_CatchAllCalls = 0;
  ASSERT_EQ(ZEL_OK, ZelQueryInterfaceImpl(obj, map, IID_IWidgetA, &p));
  static_cast<ZelIUnknown*>(p)->Release();
  EXPECT_EQ(0, g_CatchAllCalls) << "a specific entry that matches answers first";

  // A catch-all entry's refusal moves on to the later entries.
  ASSERT_EQ(ZEL_OK, ZelQueryInterfaceImpl(obj, map, IID_IWidgetB, &p));
  static_cast<ZelIUnknown*>(p)->Release();
  EXPECT_EQ(1, g_CatchAllCalls);

  // A named entry's negative result is final.
  EXPECT_EQ(ZEL_E_POINTER, ZelQueryInterfaceImpl(obj, map, IID_IWidgetD, &p));
  // No named entry fits, the catch-all refuses, and the end marker gives the answer. The
  // catch-all's own ZEL_E_FAIL is not passed on.
  EXPECT_EQ(ZEL_E_NOINTERFACE, ZelQueryInterfaceImpl(obj, map, IID_IWidgetC, &p));
}

TEST(Lifetime, FreshObjectCountsFromZeroAndLastReleaseDestroysAndUnlinks) {
  ZelClass* cls = Widget::StaticClass();
  const uint32_t liveBefore = cls->GetInstanceCount();
  const uint32_t lowBits = cls->GetFlagWord() & 0xFFFF;
  // Unlike the form with an interface id, this one returns the object with a count of 0. The
  // AddRef that follows makes the test the holder of older.
  ZelIUnknown* older = ZelCreateInstance(CLSID_Widget);
  older->AddRef();
  ZelIUnknown* obj = ZelCreateInstance(CLSID_Widget);
  ASSERT_NE(nullptr, obj);
  EXPECT_EQ(liveBefore + 2, cls->GetInstanceCount());
  EXPECT_EQ(lowBits, cls->GetFlagWord() & 0xFFFF) << "counting leaves the low 16 bits alone";
  EXPECT_EQ(obj, cls->GetFirstInstance()) << "newest first";
  EXPECT_EQ(older, cls->GetNextInstance(obj));
  // The step from ZelIUnknown to IWidgetA is right only because Widget's map makes IWidgetA the
  // identity. From there the casts lead to the whole object and then to its header.
  auto* header = static_cast<ZelObjectBase*>(static_cast<Widget*>(static_cast<IWidgetA*>(obj)));
  EXPECT_EQ(0x02000000u, header->GetFlagWord()) << "the changed flag is set at construction";

  g_Destroyed = 0;
  // The count goes from 0 to 1 and back to 0: AddRef answers the old value, Release the new one.
  // That Release destroys the object, so obj may not be used afterwards.
  EXPECT_EQ(0u, obj->AddRef());
  EXPECT_EQ(0u, obj->Release());
  EXPECT_EQ(1, g_Destroyed);
  EXPECT_EQ(liveBefore + 1, cls->GetInstanceCount());
  EXPECT_EQ(older, cls->GetFirstInstance());
  EXPECT_EQ(nullptr, cls->GetNextInstance(older));
  older->Release();
  EXPECT_EQ(liveBefore, cls->GetInstanceCount());
  // Holds only when no other Widget is alive, so a widget leaked by an earlier test would show up
  // here, although the count check above would still pass.
  EXPECT_EQ(nullptr, cls->GetFirstInstance());
}

TEST(Lifetime, RefusedInterfaceDestroysTheFreshObject) {
  g_Destroyed = 0;
  void* p = reinterpret_cast<void*>(1);
  // The object is made before its interface is asked for. With the query refused nobody holds it,
  // so it has to go at once: one destruction, and no instance left in the class.
  EXPECT_EQ(ZEL_E_NOINTERFACE, ZelCreateInstance(CLSID_Widget, IID_IWidgetC, &p));
  EXPECT_EQ(nullptr, p);
  EXPECT_EQ(1, g_Destroyed);
  EXPECT_EQ(0u, Widget::StaticClass()->GetInstanceCount());
  const _ZELGUID kNoSuchClass = {0xdeadbeef, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
  EXPECT_EQ(ZEL_E_FAIL, ZelCreateInstance(kNoSuchClass, IID_IWidgetA, &p));
  EXPECT_EQ(nullptr, ZelCreateInstance(kNoSuchClass));
}

TEST(Lifetime, ObjectsWithIdCarryTheirClassIndex) {
  auto w = NewWidget(CLSID_IdWidget);
  auto* header = static_cast<ZelObjectBase*>(static_cast<IdWidget*>(w.Get()));
  EXPECT_EQ(37, header->GetUserValue());
  auto plain = NewWidget(CLSID_Widget);
  EXPECT_EQ(0, static_cast<ZelObjectBase*>(static_cast<Widget*>(plain.Get()))->GetUserValue());
}

namespace {
// Declares no class record, so it cannot be made by class id; the test puts it on the stack. That
// works because a count of 0 does not destroy it.
class Survivor : public ZelObject<IWidgetA, ZEL::OnHeapNoDestroy> {
  ZEL_DECLARE_OBJECT(Survivor)
 public:
  int A() override { return 5; }
};
ZEL_BEGIN_INTERFACE_MAP(Survivor)
ZEL_INTERFACE_ENTRY(IWidgetA)
ZEL_END_INTERFACE_MAP()

class Embedded : public ZelObject<IWidgetA, ZEL::OnStackNoRefCnt> {
  ZEL_DECLARE_OBJECT(Embedded)
 public:
  int A() override { return 6; }
};
ZEL_BEGIN_INTERFACE_MAP(Embedded)
ZEL_INTERFACE_ENTRY(IWidgetA)
ZEL_END_INTERFACE_MAP()

class Owned : public ZelObject<IWidgetA, ZEL::OnStack> {
  ZEL_DECLARE_OBJECT(Owned)
 public:
  // Counts the calls of ZelFinalRelease, which for this policy is what happens at count 0. The
  // memory itself belongs to the scope that declared the object.
  int finalReleases = 0;
  int A() override { return 8; }
  void ZelFinalRelease() override { ++finalReleases; }
};
ZEL_BEGIN_INTERFACE_MAP(Owned)
ZEL_INTERFACE_ENTRY(IWidgetA)
ZEL_END_INTERFACE_MAP()
}  // namespace

TEST(Lifetime, OtherPolicies) {
  Survivor s;
  EXPECT_EQ(0u, s.AddRef());
  EXPECT_EQ(0u, s.Release());
  EXPECT_EQ(5, s.A()) << "a no-destroy object stays usable at count 0";

  Embedded e;
  // This policy keeps no count: AddRef and Release both answer 1 however often they are called.
  EXPECT_EQ(1u, e.AddRef());
  EXPECT_EQ(1u, e.AddRef());
  EXPECT_EQ(1u, e.Release());

  // Two references are taken. The first Release leaves 1 and must not call the hook; the second
  // reaches 0 and calls it once.
  Owned o;
  o.AddRef();
  o.AddRef();
  o.Release();
  EXPECT_EQ(0, o.finalReleases);
  EXPECT_EQ(0u, o.Release());
  EXPECT_EQ(1, o.finalReleases);
}

TEST(SmartPointers, SelfAssignmentKeepsTheObjectAndIfPtrAsksForItsInterface) {
  g_Destroyed = 0;
  ZelPtr<IWidgetA> p = NewWidget(CLSID_Widget);
  IWidgetA* raw = p;
  // The object has a single reference here. An assignment that released the old pointer before
  // securing the new one would take the count from 1 to 0 and destroy the object it is about to
  // keep.
  p = raw;
  p = p;
  EXPECT_EQ(0, g_Destroyed);
  EXPECT_EQ(1, p->A());

  ZelIfPtr<IWidgetB, &IID_IWidgetB> b;
  b.Attach(p);
  ASSERT_NE(nullptr, b.Get());
  EXPECT_EQ(2, b->B());
  ZelIfPtr<IWidgetD, &IID_IWidgetD> d(p);
  EXPECT_EQ(nullptr, d.Get()) << "a refused interface leaves the pointer null";
  // b holds a reference of its own. It has to let go first, so that p.Reset() drops the last one
  // and the destruction is counted.
  b.Attach(nullptr);
  EXPECT_EQ(nullptr, b.Get());
  p.Reset();
  EXPECT_EQ(1, g_Destroyed);
}

TEST(CallbackPublisher, CallsItsCallback) {
  void* p = nullptr;
  ASSERT_EQ(ZEL_OK, ZelCreateInstance(CLSID_XCallbackPublisher, IID_IXCallbackPublisher, &p));
  ZelPtr<IXCallbackPublisher> pub;
  pub.Attach(static_cast<IXCallbackPublisher*>(p));
  EXPECT_EQ(ZEL_E_FAIL, pub->Call(nullptr, nullptr));
  // Adding the two arguments shows that both arrive in the callback and that its result comes back
  // unchanged: 2 + 3 gives 5.
  EXPECT_EQ(ZEL_OK, pub->SetCallback([](void* a, void* b) -> ZelResult {
    return static_cast<ZelResult>(reinterpret_cast<intptr_t>(a) + reinterpret_cast<intptr_t>(b));
  }));
  EXPECT_EQ(5, pub->Call(reinterpret_cast<void*>(2), reinterpret_cast<void*>(3)));
  const _ZELGUID* id = pub->GetPublisherId();
  EXPECT_EQ(1u, id->Data1);
  EXPECT_EQ(0, id->Data2);
  void* asPublisher = nullptr;
  ASSERT_EQ(ZEL_OK, pub->QueryInterface(IID_IXPublisher, &asPublisher));
  EXPECT_EQ(static_cast<void*>(pub.Get()), asPublisher) << "both publisher ids share one table";
  static_cast<IXPublisher*>(asPublisher)->Release();
}

TEST(Zelmo, PositionalAccessFollowsByteOrderOfTheIds) {
  IZelmo* mo = Zelmo::GetInstance();
  const uint32_t n = mo->GetClassCount();
  ASSERT_GE(n, 4u);
  // Strictly less for each neighbouring pair also proves that no id is listed twice.
  for (uint32_t i = 1; i < n; ++i)
    EXPECT_TRUE(ZelGuidLess(*mo->GetClassAt(i - 1)->GetClassId(), *mo->GetClassAt(i)->GetClassId()));
  EXPECT_EQ(nullptr, mo->GetClassAt(n));
  EXPECT_EQ(nullptr, mo->GetTypeAt(mo->GetTypeCount()));
  EXPECT_EQ(Widget::StaticClass(), mo->FindClass(CLSID_Widget));
  EXPECT_EQ(Widget::StaticClass(), mo->FindClassByGuid(CLSID_Widget));
  EXPECT_EQ(Widget::StaticClass(), static_cast<XBase::TypeInfo*>(mo->FindType(CLSID_Widget)));

  XString name;
  mo->GetMachineName(name);
  EXPECT_EQ(name, "localhost");
  mo->SetApplicationName(XString("Vunks"));
  mo->GetApplicationName(name);
  EXPECT_EQ(name, "Vunks");
}

TEST(Zelmo, ServicesAreHeldOnceAndReleasedWhenUnused) {
  IZelmo* mo = Zelmo::GetInstance();
  ZelIUnknown* svc = ZelCreateInstance(CLSID_Widget);
  EXPECT_EQ(nullptr, mo->FindService(CLSID_Widget));
  g_Destroyed = 0;
  // The fresh object has a count of 0, so the reference the registry adds is its only one.
  ASSERT_EQ(ZEL_OK, mo->RegisterService(CLSID_Widget, svc));
  EXPECT_EQ(svc, mo->GetService(CLSID_Widget)) << "no reference added";

  svc->AddRef();  // a second holder
  // With the second holder the count is 2, so the service counts as used and stays registered.
  // After the Release below it is 1, the registry's own, and the same call removes and destroys
  // it.
  EXPECT_EQ(ZEL_S_FALSE, mo->ReleaseServiceIfUnused(CLSID_Widget));
  svc->Release();
  EXPECT_EQ(ZEL_OK, mo->ReleaseServiceIfUnused(CLSID_Widget));
  EXPECT_EQ(1, g_Destroyed);
  EXPECT_EQ(ZEL_E_FAIL, mo->ReleaseServiceIfUnused(CLSID_Widget));
}

TEST(Zelmo, UnregisteringAnUnknownServiceReleasesNothing) {
  IZelmo* mo = Zelmo::GetInstance();
  g_Destroyed = 0;
  // Building a ZelPtr from a raw pointer adds a reference, which takes the fresh object from 0 to
  // 1.
  ZelPtr<ZelIUnknown> obj = ZelCreateInstance(CLSID_Widget);
  EXPECT_EQ(ZEL_E_FAIL, mo->UnregisterService(CLSID_WidgetBA, obj));
  EXPECT_EQ(1u, obj->AddRef()) << "the caller's reference is untouched";
  obj->Release();

  ASSERT_EQ(ZEL_OK, mo->RegisterService(CLSID_Widget, obj));
  // The count goes from 2 back to 1: only the registry's reference is given up, so the object
  // lives on in obj. Unregistering also matters to the other tests, which use the same registry
  // and class id.
  EXPECT_EQ(ZEL_OK, mo->UnregisterService(CLSID_Widget, obj));
  EXPECT_EQ(nullptr, mo->FindService(CLSID_Widget));
  EXPECT_EQ(0, g_Destroyed);
}

TEST(Zelmo, UnregisteringReleasesTheRegisteredServiceNotTheObjectPassed) {
  IZelmo* mo = Zelmo::GetInstance();
  g_Destroyed = 0;
  ZelIUnknown* service = ZelCreateInstance(CLSID_Widget);
  ASSERT_EQ(ZEL_OK, mo->RegisterService(CLSID_Widget, service));  // the registry's one reference
  ZelPtr<ZelIUnknown> other = ZelCreateInstance(CLSID_Widget);
  // The class id alone picks the entry. Releasing the object passed in would destroy other while
  // this test still holds it, and would leak the registered service.
  EXPECT_EQ(ZEL_OK, mo->UnregisterService(CLSID_Widget, other));
  EXPECT_EQ(nullptr, mo->FindService(CLSID_Widget));
  EXPECT_EQ(1, g_Destroyed) << "the registered service went with the registry's reference";
  EXPECT_EQ(1u, other->AddRef()) << "the caller's object keeps its reference";
  other->Release();
}
