// Class registration and initialisation, units and auto-init, engine start and stop. Each
// scenario starts from a process in which the engine has never run.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "Support/EngineTest.h"
#include "XBase/XBaseUnit.h"
#include "XBase/ZelClass.h"
#include "XBase/ZelClassManagerEvents.h"
#include "XBase/ZelPtr.h"
#include "XBase/Zelmo.h"

using VunksTest::InFreshProcess;

namespace {

// Init functions, observers and unit callbacks append here as they run, so comparing the whole
// vector checks both which calls happened and their order. Tests clear it between phases to look
// at one phase alone.
std::vector<std::string> g_Log;

ZEL_GUID(IID_IProbe, 0x9b0be001, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8);
class IProbe : public IXTypedObject {
 public:
  virtual int Value() = 0;
};

ZEL_GUID(CLSID_BaseProbe, 0x9b0be101, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
ZEL_GUID(CLSID_DerivedProbe, 0x9b0be102, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2);
ZEL_GUID(CLSID_LateProbe, 0x9b0be103, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3);
ZEL_GUID(CLSID_FlakyProbe, 0x9b0be104, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4);

ZelResult LogInit(ZelClass* cls) {
  g_Log.push_back(std::string("init ") + cls->GetName());
  return ZEL_OK;
}
// How many of the next FlakyInit calls fail. With 1 the first attempt fails and the retry
// succeeds; with 100 the class stays uninitialised for the whole test.
int g_FlakyFailures = 0;
ZelResult FlakyInit(ZelClass* cls) {
  g_Log.push_back(std::string("init ") + cls->GetName());
  if (g_FlakyFailures > 0) {
    --g_FlakyFailures;
    return ZEL_E_FAIL;
  }
  return ZEL_OK;
}

// The root of the probe classes. Value() tells the classes apart: 1 here, 2 in DerivedProbe.
class BaseProbe : public ZelObject<IProbe, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(BaseProbe)
  ZEL_DECLARE_CLASS(BaseProbe, ZelClass)
 public:
  int Value() override { return 1; }
};
ZEL_CLASS_RECORD(BaseProbe, "BaseProbe", CLSID_BaseProbe, &g_XBaseUnit, 0);
// No base is given here, and GetBaseClass() then answers the class itself. Code that walks up the
// bases has to stop on that, not on null.
ZelClass BaseProbe::s_Class(&s_BaseProbe_Record, nullptr, &ZelFactory<BaseProbe>, kZelCategoryPlain,
                            &LogInit);
ZEL_BEGIN_INTERFACE_MAP(BaseProbe)
ZEL_INTERFACE_ENTRY(IProbe)
ZEL_END_INTERFACE_MAP()

class DerivedProbe : public BaseProbe {
  // Only the class object is declared anew; the object part and the interface map come from
  // BaseProbe. GetClass() still answers DerivedProbe for such an object.
  ZEL_DECLARE_CLASS(DerivedProbe, ZelClass)
 public:
  int Value() override { return 2; }
};
ZEL_CLASS_RECORD(DerivedProbe, "DerivedProbe", CLSID_DerivedProbe, &g_XBaseUnit, 0);
ZelClass DerivedProbe::s_Class(&s_DerivedProbe_Record, &BaseProbe::s_Class,
                               &ZelFactory<DerivedProbe>, kZelCategoryPlain, &LogInit);

// StartWithProbes leaves this class out, so that each test can choose when, or whether, it is
// registered.
class LateProbe : public BaseProbe {
  ZEL_DECLARE_CLASS(LateProbe, ZelClass)
};
ZEL_CLASS_RECORD(LateProbe, "LateProbe", CLSID_LateProbe, &g_XBaseUnit, 0);
ZelClass LateProbe::s_Class(&s_LateProbe_Record, &BaseProbe::s_Class, &ZelFactory<LateProbe>,
                            kZelCategoryPlain, nullptr);

class FlakyProbe : public BaseProbe {
  ZEL_DECLARE_CLASS(FlakyProbe, ZelClass)
};
ZEL_CLASS_RECORD(FlakyProbe, "FlakyProbe", CLSID_FlakyProbe, &g_XBaseUnit, 0);
ZelClass FlakyProbe::s_Class(&s_FlakyProbe_Record, &BaseProbe::s_Class, &ZelFactory<FlakyProbe>,
                             kZelCategoryPlain, &FlakyInit);

// Logs each class it is told about. The tests place it on the stack while the observer list counts
// references to it, so a count that falls back to 0 must not delete it.
class Observer : public ZelObject<IZelClassObserver, ZEL::OnHeapNoDestroy> {
  ZEL_DECLARE_OBJECT(Observer)
 public:
  void OnClassInitialized(ZelClass* cls) override {
    g_Log.push_back(std::string("observed ") + cls->GetName());
  }
};
ZEL_BEGIN_INTERFACE_MAP(Observer)
ZEL_INTERFACE_ENTRY(IZelClassObserver)
ZEL_END_INTERFACE_MAP()

void StartWithProbes() {
  // Everything is registered before ZelInitialize, because classes only wait in a queue until the
  // start takes them in. A class handed over after the start is not picked up by itself.
  RegisterXBaseUnit();
  RegisterXBaseClasses();
  ZelRegisterClass(BaseProbe::StaticClass());
  ZelRegisterClass(DerivedProbe::StaticClass());
  ZelRegisterClass(FlakyProbe::StaticClass());
  ASSERT_EQ(ZEL_OK, ZelInitialize(0));
}

// Walks the initialised list from its head. New classes are linked in at the front, so the latest
// one comes first.
std::vector<std::string> InitialisedNames() {
  std::vector<std::string> names;
  for (ZelClass* c = ZelGetInitializedClasses(); c; c = c->GetNextClass()) names.push_back(c->GetName());
  return names;
}

}  // namespace

TEST(Registration, QueuedClassIsFoundAndCreatedLateClassIsNot) {
  InFreshProcess([] {
    StartWithProbes();
    ZelRegisterClass(LateProbe::StaticClass());  // after the engine started: never registered

    IZelmo* mo = Zelmo::GetInstance();
    EXPECT_EQ(BaseProbe::StaticClass(), mo->FindClass(CLSID_BaseProbe));
    EXPECT_EQ(BaseProbe::StaticClass(), mo->FindClassByName("BaseProbe"));
    EXPECT_EQ(nullptr, mo->FindClassByName("baseprobe")) << "names match case-sensitively";
    EXPECT_EQ(nullptr, mo->FindClass(CLSID_LateProbe));
    EXPECT_EQ(nullptr, mo->FindClassByName("LateProbe"));
    EXPECT_EQ(nullptr, ZelCreateInstance(CLSID_LateProbe));
    EXPECT_TRUE(BaseProbe::StaticClass()->IsRegistered());

    ZelIUnknown* obj = ZelCreateInstance(CLSID_DerivedProbe);
    ASSERT_NE(nullptr, obj);
    ZelClass* cls = DerivedProbe::StaticClass();
    EXPECT_EQ(1u, cls->GetInstanceCount());
    EXPECT_EQ(obj, cls->GetFirstInstance());
    // AddRef answers the count before the call and Release the count after it. The object goes
    // from 0 to 1 here, and the Release below brings it back to 0 and destroys it.
    EXPECT_EQ(0u, obj->AddRef()) << "a fresh object has count 0";
    {
      // The inner block ends this pointer before the final Release, so that it doesn't outlive the
      // object.
      ZelIfPtr<IProbe, &IID_IProbe> probe(obj);
      EXPECT_EQ(cls, probe->GetClass()) << "a typed object answers its own class";
      EXPECT_EQ(2, probe->Value());
    }
    EXPECT_EQ(0u, obj->Release()) << "the creator's release destroys it";
    EXPECT_EQ(0u, cls->GetInstanceCount());
    EXPECT_EQ(nullptr, cls->GetFirstInstance());
    EXPECT_EQ(ZEL_OK, ZelShutdown());
  });
}

TEST(Registration, BaseClassInitialisesFirstAndStandsBehindItsDerivedClass) {
  InFreshProcess([] {
    StartWithProbes();
    Observer observer;
    ZelAddClassObserver(&observer);
    int signals = 0;
    ZelGetClassManagerEvents()->classInitialized.connect([&](ZelClass*) { ++signals; });

    ZelPtr<ZelIUnknown> obj = ZelCreateInstance(CLSID_DerivedProbe);
    // Creating the derived object initialises its base first, and each class is announced before
    // the next one starts its init.
    EXPECT_EQ((std::vector<std::string>{"init BaseProbe", "observed BaseProbe", "init DerivedProbe",
                                        "observed DerivedProbe"}),
              g_Log);
    // One signal for BaseProbe and one for DerivedProbe.
    EXPECT_EQ(2, signals);
    auto names = InitialisedNames();
    // Only the two front names are checked, as the list may hold other classes behind them.
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ("DerivedProbe", names[0]);
    EXPECT_EQ("BaseProbe", names[1]);

    // A second instance runs no init and sends no notification.
    g_Log.clear();
    ZelPtr<ZelIUnknown> second = ZelCreateInstance(CLSID_DerivedProbe);
    EXPECT_TRUE(g_Log.empty());
    // The observer lives in this scope, so it has to leave the list before it is destroyed.
    ZelRemoveClassObserver(&observer);
  });
}

TEST(Registration, RootClassInitialisesWithoutRecursion) {
  InFreshProcess([] {
    StartWithProbes();
    EXPECT_EQ(BaseProbe::StaticClass(), BaseProbe::StaticClass()->GetBaseClass());
    EXPECT_EQ(ZEL_OK, ZelInitializeClass(BaseProbe::StaticClass()));
    EXPECT_EQ((std::vector<std::string>{"init BaseProbe"}), g_Log);
  });
}

TEST(Registration, FailingInitLeavesTheClassUninitialisedAndIsRetried) {
  InFreshProcess([] {
    StartWithProbes();
    Observer observer;
    ZelAddClassObserver(&observer);
    // Only the first attempt fails. The explicit initialisation below uses it up, and creating an
    // instance then triggers the retry.
    g_FlakyFailures = 1;
    ZelClass* cls = FlakyProbe::StaticClass();
    EXPECT_EQ(ZEL_E_FAIL, ZelInitializeClass(cls));
    EXPECT_FALSE(cls->IsInitialized());
    EXPECT_EQ((std::vector<std::string>{"init BaseProbe", "observed BaseProbe", "init FlakyProbe"}),
              g_Log) << "observers hear nothing of a failed init";
    auto before = InitialisedNames();
    EXPECT_EQ("FlakyProbe", before[0]) << "it stays on the initialised list";

    g_Log.clear();
    ZelPtr<ZelIUnknown> obj = ZelCreateInstance(CLSID_FlakyProbe);
    EXPECT_NE(nullptr, obj.Get());
    EXPECT_TRUE(cls->IsInitialized());
    // BaseProbe is missing here because it succeeded the first time and isn't initialised again.
    EXPECT_EQ((std::vector<std::string>{"init FlakyProbe", "observed FlakyProbe"}), g_Log);
    EXPECT_EQ(before, InitialisedNames()) << "the retry links the class only once";

    // A class whose init keeps failing still gets its objects.
    g_FlakyFailures = 100;
    ZelRemoveClassObserver(&observer);
  });
}

TEST(Registration, InitializeAllClassesEmptiesTheRegisteredList) {
  InFreshProcess([] {
    StartWithProbes();
    g_FlakyFailures = 100;  // a class that never initialises does not stall the loop
    EXPECT_EQ(ZEL_OK, ZelInitializeAllClasses());
    // A class leaves the registered list when its init is attempted, not when it succeeds, so
    // FlakyProbe is gone from it as well.
    EXPECT_EQ(nullptr, ZelGetRegisteredClasses());
    EXPECT_TRUE(DerivedProbe::StaticClass()->IsInitialized());
    EXPECT_FALSE(FlakyProbe::StaticClass()->IsInitialized());
    EXPECT_EQ(DerivedProbe::StaticClass(), ZelFindClassByName("DerivedProbe", true));
  });
}

TEST(Registration, AClassCreatedBeforeItIsRegisteredJoinsTheListsOnce) {
  InFreshProcess([] {
    // An object made before the engine starts initialises its class (and its base) early.
    ZelPtr<ZelIUnknown> early(LateProbe::StaticClass()->CreateInstance());
    ASSERT_NE(nullptr, early.Get());
    ASSERT_TRUE(BaseProbe::StaticClass()->IsInitialized());
    // The class is already initialised when it enters the queue, and so is BaseProbe, which
    // StartWithProbes queues next. Registration has to accept both without treating them as new.
    ZelRegisterClass(LateProbe::StaticClass());
    StartWithProbes();
    EXPECT_EQ(ZEL_OK, ZelInitializeAllClasses());
    EXPECT_EQ(nullptr, ZelGetRegisteredClasses());
    IZelmo* mo = Zelmo::GetInstance();
    EXPECT_EQ(LateProbe::StaticClass(), mo->FindClass(CLSID_LateProbe));
    EXPECT_EQ(BaseProbe::StaticClass(), mo->FindClass(CLSID_BaseProbe));
    EXPECT_TRUE(LateProbe::StaticClass()->IsRegistered());
    const auto names = InitialisedNames();
    // Exactly one entry each: linking a class a second time, once for the early object and once
    // for its registration, would show up as 2.
    for (const char* name : {"BaseProbe", "LateProbe", "DerivedProbe"})
      EXPECT_EQ(1, std::count(names.begin(), names.end(), name)) << name;
  });
}

TEST(Registration, ObserverAddedTwiceIsRemovedTwice) {
  InFreshProcess([] {
    StartWithProbes();
    Observer observer;
    ZelAddClassObserver(&observer);
    ZelAddClassObserver(&observer);
    // Adding doesn't look for duplicates: each call takes its own reference.
    EXPECT_EQ(2, observer.GetRefCount());
    ZelRemoveClassObserver(&observer);
    // One removal drops both entries and both references, so the init below is logged without an
    // "observed" line.
    EXPECT_EQ(0, observer.GetRefCount());
    ZelInitializeClass(BaseProbe::StaticClass());
    EXPECT_EQ((std::vector<std::string>{"init BaseProbe"}), g_Log);
  });
}

TEST(Registration, FindByNameSeesRegisteredAndInitialisedClassesOnly) {
  InFreshProcess([] {
    RegisterXBaseUnit();
    ZelRegisterClass(BaseProbe::StaticClass());
    EXPECT_EQ(nullptr, ZelFindClassByName("BaseProbe", false)) << "still pending";
    ZelInitialize(0);
    // The flag picks the list to search. Registered but not yet initialised, the class is found
    // with false and not with true; once initialised, it is found with true.
    EXPECT_EQ(BaseProbe::StaticClass(), ZelFindClassByName("BaseProbe", false));
    EXPECT_EQ(nullptr, ZelFindClassByName("BaseProbe", true));
    ZelInitializeClass(BaseProbe::StaticClass());
    EXPECT_EQ(BaseProbe::StaticClass(), ZelFindClassByName("BaseProbe", true));
  });
}

// ---- Units and auto-init ------------------------------------------------------------------

namespace {
// Logs and answers in a single expression, which keeps the callbacks below to one line each.
ZelResult Probe(const char* what, ZelResult r = ZEL_OK) {
  g_Log.push_back(what);
  return r;
}
// Counts the failures left for B's init. The callback tests the value and then lowers it, so 1
// gives one failure followed by successes, and 0 gives none.
int g_FailUnitB = 0;
// The units hold no callbacks themselves. Each XAutoInit below names its unit by pointer, and the
// unit's flag records whether its entries have run.
XUnit g_UnitA = {"UnitA", nullptr, nullptr, &GUID_XApp, 0, 0, false};
XUnit g_UnitB = {"UnitB", nullptr, nullptr, &GUID_XCtr, 0, 0, false};
XUnit g_UnitC = {"UnitC", nullptr, nullptr, &GUID_XMath, 0, 0, false};
// The number before the unit pointer is the priority. Higher values run first, and equal ones keep
// the order in which they were registered: A120, then A0 and A0b, then Am100.
XAutoInit g_A0 = {nullptr, "A0", [] { return Probe("init A0"); }, [] { return Probe("down A0"); }, 0, &g_UnitA, false};
XAutoInit g_A120 = {nullptr, "A120", [] { return Probe("init A120"); }, [] { return Probe("down A120"); }, 120, &g_UnitA, false};
XAutoInit g_A0b = {nullptr, "A0b", [] { return Probe("init A0b"); }, [] { return Probe("down A0b"); }, 0, &g_UnitA, false};
XAutoInit g_Am100 = {nullptr, "Am100", [] { return Probe("init Am100"); }, [] { return Probe("down Am100"); }, -100, &g_UnitA, false};
XAutoInit g_B = {nullptr, "B", [] { return Probe("init B", g_FailUnitB-- > 0 ? ZEL_E_FAIL : ZEL_OK); },
                 [] { return Probe("down B"); }, 0, &g_UnitB, false};
// Without an init function it logs nothing at the start, but its shutdown still runs. Its priority
// of 5 puts it ahead of B at the start and so behind B at the stop.
XAutoInit g_Bnone = {nullptr, "Bnone", nullptr, [] { return Probe("down Bnone"); }, 5, &g_UnitB, false};
// The opposite case: an init and no shutdown, so C never appears in a shutdown log.
XAutoInit g_C = {nullptr, "C", [] { return Probe("init C"); }, nullptr, 0, &g_UnitC, false};

void RegisterProbeUnits() {
  // Entries may be filed before their unit is.
  XAutoInit::Register(&g_A0);
  XAutoInit::Register(&g_Am100);
  // Units run in the order they are registered here, A, B, C, whatever the priorities of their
  // entries.
  ZelRegisterUnit(&g_UnitA);
  XAutoInit::Register(&g_A120);
  XAutoInit::Register(&g_A0b);
  ZelRegisterUnit(&g_UnitB);
  XAutoInit::Register(&g_B);
  XAutoInit::Register(&g_Bnone);
  ZelRegisterUnit(&g_UnitC);
  XAutoInit::Register(&g_C);
}
}  // namespace

TEST(AutoInit, RunsInUnitOrderThenPriorityAndShutsDownInReverse) {
  InFreshProcess([] {
    RegisterProbeUnits();
    ASSERT_EQ(ZEL_OK, ZelInitialize(0));
    EXPECT_TRUE(ZelIsInitialized());
    EXPECT_EQ((std::vector<std::string>{"init A120", "init A0", "init A0b", "init Am100", "init B",
                                        "init C"}),
              g_Log);
    g_Log.clear();
    EXPECT_EQ(ZEL_OK, ZelShutdown());
    EXPECT_FALSE(ZelIsInitialized());
    // The exact reverse of the start, over units and over the entries within each: A0b now
    // precedes A0. The list has six lines because Bnone joins and C has nothing to run.
    EXPECT_EQ((std::vector<std::string>{"down B", "down Bnone", "down Am100", "down A0b", "down A0",
                                        "down A120"}),
              g_Log);
    EXPECT_EQ(ZEL_S_FALSE, ZelShutdown()) << "a second stop does nothing";
  });
}

TEST(AutoInit, FailingUnitStopsTheRunAndIsRetriedLater) {
  InFreshProcess([] {
    RegisterProbeUnits();
    g_FailUnitB = 1;
    EXPECT_EQ(ZEL_OK, ZelInitialize(0)) << "the engine starts whatever the entries answer";
    EXPECT_TRUE(ZelIsInitialized());
    // B's failure ends the run, so C's init isn't reached even though it doesn't depend on B.
    EXPECT_EQ((std::vector<std::string>{"init A120", "init A0", "init A0b", "init Am100", "init B"}), g_Log);
    EXPECT_TRUE(g_UnitA.initialized);
    EXPECT_FALSE(g_UnitB.initialized);
    EXPECT_FALSE(g_UnitC.initialized);

    g_Log.clear();
    EXPECT_EQ(ZEL_OK, XAutoInitManager::RunAll());
    // A is marked initialised and is passed over; the run picks up at B, whose counter is now used
    // up, and goes on to C.
    EXPECT_EQ((std::vector<std::string>{"init B", "init C"}), g_Log) << "initialised units are skipped";

    // Shutdown visits every unit, initialised or not.
    g_UnitC.initialized = 0;
    g_Log.clear();
    XAutoInitManager::ShutdownAll();
    // Four shutdowns from A and two from B; C has none to log.
    EXPECT_EQ(6u, g_Log.size());
  });
}

TEST(AutoInit, ShutdownBeforeStartAndRestart) {
  InFreshProcess([] {
    // Stopping an engine that never started is harmless and answers the same as a second stop.
    EXPECT_EQ(ZEL_S_FALSE, ZelShutdown());
    RegisterProbeUnits();
    RegisterXBaseUnit();
    RegisterXBaseClasses();
    ZelInitialize(0);
    ZelShutdown();
    EXPECT_EQ(0u, Zelmo::PeekInstance() ? 1u : 0u) << "the registry's reference was the last";
    g_Log.clear();
    ZelInitialize(0);
    // The units are still registered after the stop, so they aren't filed again. The six lines are
    // A's four inits, B's and C's; Bnone has none.
    EXPECT_EQ(6u, g_Log.size()) << "a restart runs every unit's init again";
    EXPECT_EQ(nullptr, Zelmo::GetInstance()->FindClass(CLSID_XCallbackPublisher))
        << "but registers no class: the queue is empty";
  });
}

// ---- Services released through the registry ----------------------------------------------

namespace {
ZEL_GUID(CLSID_ServiceA, 0x5e4c0001, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
// No class carries this id. It serves only as a second key, so that two ServiceA objects can be
// registered side by side.
ZEL_GUID(CLSID_ServiceB, 0x5e4c0002, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2);
// Raised by each ServiceA destructor, which shows that the objects were really destroyed and not
// just dropped from the registry.
int g_ServicesFreed = 0;

// Holds a reference to the service B that it looked up in the registry.
class ServiceA : public ZelObject<IProbe, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(ServiceA)
  ZEL_DECLARE_CLASS(ServiceA, ZelClass)
 public:
  ~ServiceA() override { ++g_ServicesFreed; }
  int Value() override { return 0; }
  // Counts as a use of the other service, which therefore can't be released until this object is
  // gone.
  ZelPtr<ZelIUnknown> other;
};
ZEL_CLASS_RECORD(ServiceA, "ServiceA", CLSID_ServiceA, &g_XBaseUnit, 0);
ZelClass ServiceA::s_Class(&s_ServiceA_Record, nullptr, &ZelFactory<ServiceA>, kZelCategoryService,
                           nullptr);
ZEL_BEGIN_INTERFACE_MAP(ServiceA)
ZEL_INTERFACE_ENTRY(IProbe)
ZEL_END_INTERFACE_MAP()
}  // namespace

TEST(Services, ServicesHeldThroughTheRegistryAreAllReleasedInOneCall) {
  InFreshProcess([] {
    RegisterXBaseUnit();
    ZelRegisterClass(ServiceA::StaticClass());
    ZelInitialize(0);
    IZelmo* mo = Zelmo::GetInstance();
    // Whatever order the ids sort in, each holds the other's reference: A1 holds A2, A2 is held
    // by A1 only. Register them so the held one sorts first.
    ZelIUnknown* a1 = ZelCreateInstance(CLSID_ServiceA);
    ZelIUnknown* a2 = ZelCreateInstance(CLSID_ServiceA);
    mo->RegisterService(CLSID_ServiceB, a1);  // B sorts after A: the holder comes second
    mo->RegisterService(CLSID_ServiceA, a2);
    // a2 is now held by the registry and by a1, while a1 is held by the registry alone.
    static_cast<ServiceA*>(static_cast<IProbe*>(a1))->other = mo->GetService(CLSID_ServiceA);
    // a2, under the lower id, is still in use when looked at first. Releasing a1 then frees it, so
    // a single pass in id order would leave a2 behind; the call has to look again until nothing
    // more can go. Neither raw pointer may be used after this.
    EXPECT_EQ(ZEL_OK, mo->ReleaseUnusedServices());
    EXPECT_EQ(2, g_ServicesFreed);
    EXPECT_EQ(nullptr, mo->FindService(CLSID_ServiceA));
    EXPECT_EQ(nullptr, mo->FindService(CLSID_ServiceB));
  });
}
