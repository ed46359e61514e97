// Actions: handler choice by container class index, the class tables built from binding
// records, per-action overrides, and the rebuilds when classes arrive.
#include <gtest/gtest.h>

#include "ActionTestClasses.h"
#include "Support/EngineTest.h"
#include "XBase/XActionRebuild.h"
#include "XCtr/XActionClass.h"
#include "XCtr/XActionDispatchTable.h"
#include "XCtr/XContainerClass.h"

using namespace ActTest;

namespace {

// A live object of a class made by its class object, held for the test.
template <class T>
struct Made {
  Made() : obj(static_cast<T*>(static_cast<typename T::ZelPrimary*>(T::StaticClass()->CreateInstance()))) {}
  T* operator->() const { return obj.Get(); }
  T* get() const { return obj.Get(); }
  ZelPtr<T> obj;
};

// What each handler answers: 0 stands for the default handler.
struct Expect {
  const char* container;
  ZelClass* cls;
  int viaApply;      // through the action's dispatch table; -1 when not checked
  int inClassTable;  // in the action class's own handler table; -1 when not checked
};

int HandlerNumber(XActionHandler h) {
  if (h == &XActionDefaultHandler) return 0;
  ZelResult r = h(nullptr, nullptr);
  Calls().pop_back();
  return r;
}

void CheckAction(IXAction* action, XActionClass* cls, std::initializer_list<Expect> cases) {
  for (const Expect& e : cases) {
    SCOPED_TRACE(::testing::Message() << cls->GetName() << " on " << e.container);
    ZelPtr<XContainer> c(static_cast<XContainer*>(static_cast<IXSerializable*>(e.cls->CreateInstance())));
    ASSERT_TRUE(c);
    Calls().clear();
    const ZelResult r = action->Apply(c.Get(), nullptr, nullptr);
    if (e.viaApply >= 0) {
      EXPECT_EQ(e.viaApply, r);
    }
    if (e.viaApply > 0) {
      ASSERT_EQ(1u, Calls().size());
      EXPECT_EQ(c.Get(), Calls()[0].container);
      EXPECT_EQ(dynamic_cast<XActionBase*>(action), Calls()[0].action);
    }
    if (e.inClassTable >= 0) {
      EXPECT_EQ(e.inClassTable, HandlerNumber(cls->GetHandler(e.cls->GetClassIndex())));
    }
  }
}

TEST(Action, HandlersFollowTheContainerClassAndItsBases) {
  Made<XAction> root;
  Made<ActionA> a;
  Made<ActionB> b;
  Made<ActionC> c;
  // Nothing binds the root action: every class gets the default handler.
  CheckAction(root.get(), &XAction::s_Class,
              {{"Shape", Shape::StaticClass(), 0, 0}, {"Crate", Crate::StaticClass(), 0, 0},
               {"XContainer", XContainer::StaticClass(), 0, 0}});
  // Mode 2 on Box, a final mode-1 entry on Ball that two later bindings leave alone, mode 3 on
  // Cone; Shape's own binding reaches no sibling that has one.
  CheckAction(a.get(), &ActionA::s_Class,
              {{"Shape", Shape::StaticClass(), 11, 11}, {"Box", Box::StaticClass(), 12, 12},
               {"Crate", Crate::StaticClass(), -1, 12}, {"Ball", Ball::StaticClass(), 13, 13},
               {"Cone", Cone::StaticClass(), 14, 14}, {"XContainer", XContainer::StaticClass(), 0, 0}});
  // B binds only Shape: in its class table the base's mode-2 entry (Box, and Crate below it)
  // survives, the base's mode-1 and mode-3 entries do not.
  CheckAction(b.get(), &ActionB::s_Class,
              {{"Shape", Shape::StaticClass(), 21, 21}, {"Box", Box::StaticClass(), 12, 12},
               {"Crate", Crate::StaticClass(), 21, 12}, {"Ball", Ball::StaticClass(), 21, 21},
               {"Cone", Cone::StaticClass(), 14, 21}, {"XContainer", XContainer::StaticClass(), 0, 0}});
  // Box is bound before Shape and still wins for itself and Crate; the entry this system can't
  // use and the unknown class are skipped; Cone's final entry keeps its handler.
  CheckAction(c.get(), &ActionC::s_Class,
              {{"Shape", Shape::StaticClass(), 31, 31}, {"Box", Box::StaticClass(), 32, -1},
               {"Crate", Crate::StaticClass(), 32, -1}, {"Ball", Ball::StaticClass(), 31, 31},
               {"Cone", Cone::StaticClass(), 34, -1}, {"XContainer", XContainer::StaticClass(), 0, 0}});
}

TEST(Action, ClassTableStatesFollowTheBindingModes) {
  struct Row {
    XActionClass* action;
    ZelClass* container;
    uint8_t state;
  };
  const Row rows[] = {
      {&ActionA::s_Class, Shape::StaticClass(), 0}, {&ActionA::s_Class, Box::StaticClass(), 2},
      {&ActionA::s_Class, Crate::StaticClass(), 0}, {&ActionA::s_Class, Ball::StaticClass(), 1},
      {&ActionA::s_Class, Cone::StaticClass(), 3},  {&ActionB::s_Class, Box::StaticClass(), 2},
      {&ActionB::s_Class, Ball::StaticClass(), 0},  {&ActionB::s_Class, Cone::StaticClass(), 0},
      // Record mode 4 is kept as state 4, which a later mode-2 binding replaces.
      {&ActionC::s_Class, Cone::StaticClass(), 2},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.action->GetName() << " / " << r.container->GetName());
    EXPECT_EQ(r.state, r.action->GetState(r.container->GetClassIndex()));
  }
  EXPECT_EQ(39, HandlerNumber(ActionC::s_Class.GetHandler(Cone::StaticClass()->GetClassIndex())));
  EXPECT_EQ(XContainerClass::GetIndexTableSize(), ActionA::s_Class.GetHandlerTable().size());
}

TEST(Action, ActionClassesHoldDistinctIndicesUnderTheRoot) {
  XActionClass* classes[] = {&XAction::s_Class, &ActionA::s_Class, &ActionB::s_Class, &ActionC::s_Class,
                             &GateAction::s_Class};
  for (XActionClass* c : classes) {
    SCOPED_TRACE(c->GetName());
    EXPECT_EQ(c, XActionClass::GetActionClass(c->GetClassIndex()));
    EXPECT_EQ(uint32_t{kZelCategoryAction}, c->GetCategory());
    EXPECT_EQ(ZelGetClassOfClasses(), c->GetClass());
    EXPECT_TRUE(c->IsKindOf(&XAction::s_Class));
    ASSERT_NE(nullptr, c->GetDispatchTable());
    EXPECT_EQ(XActionDispatchTable::kResolved | XActionDispatchTable::kClassOwned | XActionDispatchTable::kNoBindings,
              c->GetDispatchTable()->GetTableFlags());
  }
  EXPECT_EQ(&XAction::s_Class, XAction::s_Class.GetBaseClass());
  EXPECT_EQ(nullptr, XAction::s_Class.GetDispatchTable()->GetParent());
  EXPECT_EQ(ActionA::s_Class.GetDispatchTable(), ActionB::s_Class.GetDispatchTable()->GetParent());
  EXPECT_EQ(uint32_t{kZelCategoryPlain}, XActionDispatchTable::StaticClass()->GetCategory());
}

TEST(Action, ApplyRunsPreApplyHandlerAndPostApply) {
  Made<GateAction> gate;
  ZelPtr<XContainer> box(static_cast<XContainer*>(static_cast<IXSerializable*>(Box::StaticClass()->CreateInstance())));

  Calls().clear();
  gate->preResult = ZEL_E_FAIL;
  EXPECT_EQ(ZEL_E_FAIL, gate->Apply(box.Get(), nullptr, nullptr));
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(0, gate->postCalls);

  gate->preResult = 1;  // a qualified success still applies
  EXPECT_EQ(51, gate->Apply(box.Get(), nullptr, nullptr));
  EXPECT_EQ(1u, Calls().size());
  EXPECT_EQ(1, gate->postCalls);
  EXPECT_EQ(GateAction::StaticClass(), gate->GetAppliedClass());
  EXPECT_EQ(gate->GetDispatchTable()->GetHandlerTable(), gate->GetHandlersInUse());

  EXPECT_EQ(ZEL_E_POINTER, gate->Apply(nullptr, nullptr, nullptr));
}

TEST(Action, FlagsStartAtOneAndTakeBitNumbersModulo32) {
  Made<XAction> a;
  EXPECT_EQ(1u, a->TestFlag(0));
  EXPECT_EQ(0u, a->TestFlag(5));
  EXPECT_EQ(ZEL_OK, a->SetFlag(37, true));
  EXPECT_EQ(1u, a->TestFlag(5));
  EXPECT_EQ(ZEL_OK, a->SetFlag(32, false));
  EXPECT_EQ(0u, a->TestFlag(0));
  EXPECT_EQ(0x20u, a->GetActionFlags());
}

TEST(Action, OwnBindingsMakeAPrivateCopyAndRemovingThemReturnsToTheClassTable) {
  Made<ActionC> mine;
  Made<ActionC> other;
  XActionDispatchTable* table = mine->GetDispatchTable();
  const XActionHandlerTable* classTable = ActionC::s_Class.GetDispatchTable()->GetHandlerTable();
  EXPECT_EQ(classTable, table->GetHandlerTable());  // nothing of its own: the class's table

  EXPECT_EQ(ZEL_OK, table->AddBinding(Ball::StaticClass(), &H<41>, 0));
  EXPECT_NE(classTable, table->GetHandlerTable());
  // A binding on Shape reaches everything below it that this table did not bind itself, even
  // the class's final Cone entry, which is only inherited here.
  EXPECT_EQ(ZEL_OK, table->AddBinding(Shape::StaticClass(), &H<42>, 0));
  CheckAction(mine.get(), &ActionC::s_Class,
              {{"Shape", Shape::StaticClass(), 42, 31}, {"Box", Box::StaticClass(), 42, -1},
               {"Crate", Crate::StaticClass(), 42, -1}, {"Ball", Ball::StaticClass(), 41, 31},
               {"Cone", Cone::StaticClass(), 42, -1}});
  // Another action of the class and the class table are untouched.
  CheckAction(other.get(), &ActionC::s_Class, {{"Ball", Ball::StaticClass(), 31, 31}, {"Box", Box::StaticClass(), 32, -1}});

  EXPECT_EQ(ZEL_OK, table->RemoveBinding(Ball::StaticClass(), &H<41>));
  EXPECT_EQ(ZEL_E_FAIL, table->RemoveBinding(Ball::StaticClass(), &H<41>));
  EXPECT_EQ(ZEL_E_FAIL, table->RemoveBinding(Shape::StaticClass(), &H<41>));  // handler must match
  CheckAction(mine.get(), &ActionC::s_Class, {{"Ball", Ball::StaticClass(), 42, -1}});
  EXPECT_EQ(ZEL_OK, table->RemoveBinding(Shape::StaticClass(), &H<42>));
  EXPECT_EQ(classTable, table->GetHandlerTable());
  EXPECT_EQ(ZEL_E_POINTER, table->AddBinding(nullptr, &H<41>, 0));
}

TEST(Action, AnotherParentLendsItsTableAndCyclesAreRefused) {
  Made<ActionC> first;
  Made<ActionC> second;
  XActionDispatchTable* t1 = first->GetDispatchTable();
  XActionDispatchTable* t2 = second->GetDispatchTable();
  XActionDispatchTable* a = ActionA::s_Class.GetDispatchTable();

  EXPECT_EQ(ZEL_OK, t1->SetParent(a));
  EXPECT_EQ(a, t1->GetParent());
  CheckAction(first.get(), &ActionC::s_Class, {{"Ball", Ball::StaticClass(), 13, -1}, {"Box", Box::StaticClass(), 12, -1}});

  EXPECT_EQ(ZEL_OK, t2->SetParent(t1));
  EXPECT_EQ(ZEL_E_FAIL, t1->SetParent(t2));
  EXPECT_EQ(ZEL_E_FAIL, t1->SetParent(t1));
  EXPECT_EQ(a, t1->GetParent());
  CheckAction(second.get(), &ActionC::s_Class, {{"Ball", Ball::StaticClass(), 13, -1}});

  // Without a parent, an action's table goes back to its class's.
  EXPECT_EQ(ZEL_OK, t1->SetParent(nullptr));
  CheckAction(first.get(), &ActionC::s_Class, {{"Ball", Ball::StaticClass(), 31, -1}});
  EXPECT_EQ(ActionC::s_Class.GetDispatchTable(), t1->GetParent());
}

// Registers and initialises Late (a Ball) after the engine has started.
uint32_t StartLateClass() {
  ZelRegisterClass(Late::StaticClass());
  ZelRegisterPendingClasses();
  EXPECT_EQ(ZEL_OK, ZelInitializeClass(Late::StaticClass()));
  return Late::StaticClass()->GetClassIndex();
}

TEST(Action, AClassInitialisedAfterStartGetsItsEntries) {
  VunksTest::InFreshProcess([] {
    Made<ActionB> b;
    const uint32_t late = StartLateClass();
    ASSERT_LT(late, ActionA::s_Class.GetHandlerTable().size());
    EXPECT_EQ(13, HandlerNumber(ActionA::s_Class.GetHandler(late)));
    EXPECT_EQ(21, HandlerNumber(ActionB::s_Class.GetHandler(late)));
    CheckAction(b.get(), &ActionB::s_Class, {{"Late", Late::StaticClass(), 21, 21}});
  });
}

TEST(Action, TheSwitchHoldsClassTablesBackUntilItIsTurnedOn) {
  VunksTest::InFreshProcess([] {
    Made<ActionA> a;
    Made<ActionB> b;
    ZelSetActionRebuild(false);
    const uint32_t rebuilds = ZelGetActionRebuildCount();
    const uint32_t late = StartLateClass();
    // The class tables wait; dispatch tables still resolve on demand.
    EXPECT_EQ(0, HandlerNumber(ActionA::s_Class.GetHandler(late)));
    CheckAction(a.get(), &ActionA::s_Class, {{"Late", Late::StaticClass(), 13, -1}});

    ZelSetActionRebuild(true);
    EXPECT_EQ(rebuilds + 1, ZelGetActionRebuildCount());
    EXPECT_EQ(13, HandlerNumber(ActionA::s_Class.GetHandler(late)));
    EXPECT_EQ(21, HandlerNumber(ActionB::s_Class.GetHandler(late)));
    // Live actions of the rebuilt classes took their refreshed tables.
    ASSERT_NE(nullptr, b->GetHandlersInUse());
    EXPECT_EQ(b->GetDispatchTable()->GetHandlerTable(), b->GetHandlersInUse());
    EXPECT_LT(late, b->GetHandlersInUse()->size());
  });
}

TEST(Action, AnOwnBindingSpreadsToAClassInitialisedAfterTheTableWasFirstBuilt) {
  VunksTest::InFreshProcess([] {
    Made<ActionC> mine;
    XActionDispatchTable* table = mine->GetDispatchTable();
    EXPECT_EQ(ZEL_OK, table->AddBinding(Ball::StaticClass(), &H<41>, 0));
    CheckAction(mine.get(), &ActionC::s_Class, {{"Ball", Ball::StaticClass(), 41, -1}});
    // No rebuild tells the table: its next build must still list the class tree as it is now.
    ZelSetActionRebuild(false);
    StartLateClass();
    EXPECT_EQ(ZEL_OK, table->AddBinding(Cone::StaticClass(), &H<42>, 0));
    CheckAction(mine.get(), &ActionC::s_Class,
                {{"Late", Late::StaticClass(), 41, -1}, {"Cone", Cone::StaticClass(), 42, -1}});
    ZelSetActionRebuild(true);
  });
}

TEST(Action, EngineStopEmptiesTheActionClassList) {
  VunksTest::InFreshProcess([] {
    EXPECT_GT(XActionClass::GetActionClassCount(), 0u);
    ZelShutdown();
    EXPECT_EQ(0u, XActionClass::GetActionClassCount());
    ZelSetActionRebuild(true);  // nothing left to rebuild
  });
}

}  // namespace
