#include <gtest/gtest.h>

#include "TaskFixture.h"
#include "XApp/XEntityClass.h"
#include "XBase/XRandom.h"
#include "XBase/XUnit.h"
#include "XApp/XLogicEntityClass.h"
#include "XApp/XServiceClass.h"

namespace {

int32_t g_Calls[3];

class Listener : public ProbeEntity {
 public:
  int32_t First(const Message*) { return ++g_Calls[0], 0; }
  int32_t Second(const Message*) { return ++g_Calls[1], -1; }
  int32_t Third(const Message*) { return ++g_Calls[2], 0; }
};

TEST(BaseTaskTest, AFreshTaskHasNoIdAndConsecutiveSerials) {
  auto a = MakeProbe<ProbeTask>("a");
  auto b = MakeProbe<ProbeTask>("b");
  EXPECT_EQ(a->GetTaskId(), kTaskNoId);
  EXPECT_EQ(b->GetSerial(), a->GetSerial() + 1);
}

TEST(BaseTaskTest, BaseHandlingOfTreeMessages) {
  auto t = MakeProbe<ProbeTask>("t");
  TaskBirthMessage birth(0x80000005);
  EXPECT_EQ(t->BaseTask::HandleMessage(&birth), 0);
  EXPECT_EQ(t->GetTaskId(), 5u);
  TaskDeathMessage death;
  EXPECT_EQ(t->BaseTask::HandleMessage(&death), 0);
  EXPECT_EQ(t->GetTaskId(), kTaskNoId);
  Message other(1234);
  EXPECT_EQ(t->BaseTask::HandleMessage(&other), 0);
}

TEST(BaseTaskTest, DefaultsOfTheBaseKinds) {
  ZelPtr<BaseTask> base(static_cast<BaseTask*>(static_cast<IXSerializable*>(BaseTask::StaticClass()->CreateInstance())));
  EXPECT_EQ(base->Update(0), kTaskStop);
  EXPECT_EQ(base->LogicUpdate(0), kTaskStop);
  EXPECT_EQ(base->GraphicUpdate(0), kTaskStop);
  EXPECT_EQ(base->GetUpdateType(), kTaskWantsLogic);
  EXPECT_EQ(base->Write(nullptr), ZEL_E_NOTIMPL);
  EXPECT_EQ(base->Read(nullptr), ZEL_E_NOTIMPL);
  ZelPtr<Service> service(static_cast<Service*>(static_cast<IXSerializable*>(Service::StaticClass()->CreateInstance())));
  EXPECT_EQ(service->Update(0), 0u);
  EXPECT_EQ(service->GetClass()->GetCategory(), 10u);
}

TEST(BaseTaskTest, NotifyObserversStopsAtTheFirstNegativeResult) {
  auto observed = MakeProbe<ProbeTask>("o");
  Message msg(900);
  EXPECT_EQ(observed->NotifyObservers(&msg), 0);

  Listener listener;  // never reference-counted: lives on the stack
  ObserverHandle h1, h2, h3;
  // Newest first: subscribe the third first so the list order is First, Second, Third.
  observed->AddObserver(&h3, &listener, 3, static_cast<ObserverMethod>(&Listener::Third));
  observed->AddObserver(&h2, &listener, 2, static_cast<ObserverMethod>(&Listener::Second));
  observed->AddObserver(&h1, &listener, 1, static_cast<ObserverMethod>(&Listener::First));
  g_Calls[0] = g_Calls[1] = g_Calls[2] = 0;
  EXPECT_EQ(observed->NotifyObservers(&msg), -1);
  EXPECT_EQ(g_Calls[0], 1);
  EXPECT_EQ(g_Calls[1], 1);
  EXPECT_EQ(g_Calls[2], 0);

  observed->RemoveObserver(&h2);
  EXPECT_EQ(observed->NotifyObservers(&msg), 0);
  EXPECT_EQ(g_Calls[2], 1);
  h1.Detach();
  h3.Detach();
}

TEST(BaseTaskTest, WithoutAMethodTheReceiversHandlerIsCalled) {
  auto observed = MakeProbe<ProbeTask>("o");
  auto receiver = MakeProbe<ProbeTask>("r");
  ObserverHandle h;
  observed->AddObserver(&h, receiver.Get(), 0);
  Message msg(901);
  observed->NotifyObservers(&msg);
  EXPECT_EQ(receiver->hooks.messageTypes, (std::vector<uint16_t>{901}));
}

TEST(BaseTaskTest, DestroyingATaskDetachesItsHandles) {
  ObserverHandle h1, h2;
  auto receiver = MakeProbe<ProbeTask>("r");
  {
    auto observed = MakeProbe<ProbeTask>("o");
    observed->AddObserver(&h1, receiver.Get(), 1);
    observed->AddObserver(&h2, receiver.Get(), 2);
    EXPECT_EQ(h1.GetObserved(), observed.Get());
  }
  EXPECT_EQ(h1.GetObserved(), nullptr);
  EXPECT_EQ(h2.GetObserved(), nullptr);
  EXPECT_EQ(h2.GetReceiver(), nullptr);
  h1.Detach();  // nothing left to do
}

TEST(BaseTaskTest, ClassKindsHaveTheirOwnClassOfClassAndCategory) {
  struct Case {
    ZelClass* cls;
    const char* kindName;
    uint32_t category;
  };
  for (Case c : {Case{Entity::StaticClass(), "XEntityClass", 9},
                 Case{LogicEntity::StaticClass(), "XLogicEntityClass", 11},
                 Case{Service::StaticClass(), "XServiceClass", 10}}) {
    EXPECT_EQ(c.cls->GetCategory(), c.category);
    ZelClass* kind = c.cls->GetClass();
    ASSERT_NE(kind, nullptr);
    EXPECT_STREQ(kind->GetName(), c.kindName);
    EXPECT_EQ(kind->GetCategory(), 4u);
    EXPECT_EQ(c.cls->AddRef(), 1u);
    EXPECT_EQ(c.cls->Release(), 1u);
    EXPECT_TRUE(c.cls->IsKindOf(BaseTask::StaticClass()));
  }
  EXPECT_EQ(BaseTask::StaticClass()->GetClass(), ZelGetClassOfClasses());
}

TEST(BaseTaskTest, TheKindsAutoInitEntriesAreFiledInXApp) {
  std::vector<std::string> names;
  for (XUnit* u = ZelGetFirstUnit(); u; u = u->next)
    if (std::string(u->name) == "XApp")
      for (XAutoInit* e = u->autoInits; e; e = e->next) names.push_back(e->name);
  EXPECT_EQ(names, (std::vector<std::string>{"XEntityClass", "XLogicEntityClass", "XServiceClass"}));
}

TEST(BaseTaskTest, EngineClassesAreCreatedById) {
  for (const _ZELGUID* id : {&CLSID_TimerService, &CLSID_InputMapper, &CLSID_TaskManager,
                             &CLSID_MessageRegistrationService, &CLSID_XMessageRelayService}) {
    ZelIUnknown* obj = ZelCreateInstance(*id);
    ASSERT_NE(obj, nullptr);
    obj->AddRef();
    obj->Release();
  }
}

}  // namespace

namespace {
TEST(BaseTaskTest, LogicEntitiesDrawFromTheGameStateGenerator) {
  ZelRandSeed(1234);
  uint32_t expected = ZelRand("reference");
  ZelRandSeed(1234);
  EXPECT_EQ(LogicEntity::Rand(), expected);
  // The local generator is another sequence: it leaves the game state alone.
  ZelRandSeed(1234);
  Entity::Rand();
  EXPECT_EQ(ZelRand("reference"), expected);
}
}  // namespace
