/*
 * Gives the test containers and actions their class ids, records and class objects, and ties each
 * action to a table that maps container class ids to handlers. RegisterActionTestClasses passes
 * the classes on first and the binding records after them. The handlers append to the one list
 * behind Calls, so a test can read there which handler ran, on which objects and in what order.
 */
#include "ActionTestClasses.h"

#include "XBase/ComponentRegistry.h"
#include "XCtr/XActionClass.h"
#include "XCtr/XCtrUnit.h"

namespace ActTest {

ZEL_GUID(CLSID_ActTestShape, 0x6dfe09ea, 0x61d0, 0x40d0, 0x8c, 0x54, 0x0e, 0x9e, 0xb3, 0x04, 0x36, 0x4f);
ZEL_GUID(CLSID_ActTestBox, 0xbd440203, 0x994b, 0x4533, 0xae, 0xde, 0x03, 0x9d, 0x29, 0x6b, 0x80, 0xb3);
ZEL_GUID(CLSID_ActTestCrate, 0x2efa6b29, 0x3b4a, 0x44b0, 0x81, 0x13, 0x7b, 0xad, 0x52, 0x56, 0x4a, 0xdb);
ZEL_GUID(CLSID_ActTestBall, 0xd8295382, 0xd85d, 0x4b7a, 0xbc, 0x13, 0x40, 0xa0, 0x98, 0x53, 0xe2, 0xcd);
ZEL_GUID(CLSID_ActTestCone, 0xfd344aec, 0xdb28, 0x4241, 0x85, 0xb1, 0x7c, 0xb7, 0x00, 0x0c, 0xe9, 0xe1);
ZEL_GUID(CLSID_ActTestLate, 0xbcc96e2e, 0x8e46, 0x4728, 0xbc, 0xc9, 0x8a, 0x0e, 0xaf, 0x7c, 0xd1, 0x4c);
ZEL_GUID(CLSID_ActTestActionA, 0x48798b24, 0xde4a, 0x4c7e, 0xb5, 0x45, 0xbd, 0x9e, 0x55, 0x95, 0xc2, 0x96);
ZEL_GUID(CLSID_ActTestActionB, 0x55963016, 0xef3e, 0x4c70, 0x89, 0xcd, 0xdb, 0x4c, 0x6c, 0x13, 0xd6, 0x6f);
ZEL_GUID(CLSID_ActTestActionC, 0xfe3e3e21, 0x24d2, 0x42fb, 0xb1, 0xed, 0x6b, 0x8a, 0x76, 0x19, 0x74, 0xe1);
ZEL_GUID(CLSID_ActTestGateAction, 0x5ecd3b0c, 0x1d4d, 0x41d9, 0xb9, 0xd0, 0xc5, 0xcc, 0x68, 0x98, 0xf3, 0x4b);
// No class has this id: bindings for it are skipped.
ZEL_GUID(CLSID_ActTestUnbound, 0xcdb9316c, 0xbeda, 0x4283, 0x9c, 0x36, 0xc0, 0x6e, 0x4d, 0xcf, 0x25, 0x3b);

// The record comes first because the class object takes its address. Both are defined at namespace
// scope, so they are set up in the order of the uses below.
#define ACTTEST_CONTAINER(Name, Base)                                                           \
  ZEL_CLASS_RECORD(Name, #Name, CLSID_ActTest##Name, &g_XCtrUnit, 0);                               \
  XContainerClass Name::s_Class(&s_##Name##_Record, Base::StaticClass(), &ZelFactory<Name>, \
                                kZelCategoryContainer, &XContainerClass::Initialize);
// Bases stand before the classes derived from them, since each class object asks its base for
// StaticClass while it is being constructed. Late gets its class object here as well, although
// RegisterActionTestClasses leaves it out.
ACTTEST_CONTAINER(Shape, XContainer)
ACTTEST_CONTAINER(Box, Shape)
ACTTEST_CONTAINER(Crate, Box)
ACTTEST_CONTAINER(Ball, Shape)
ACTTEST_CONTAINER(Cone, Shape)
ACTTEST_CONTAINER(Late, Ball)
#undef ACTTEST_CONTAINER

#define ACTTEST_ACTION(Name, Base)                             \
  ZEL_CLASS_RECORD(Name, #Name, CLSID_ActTest##Name, &g_XCtrUnit, 0); \
  XActionClass Name::s_Class(&s_##Name##_Record, Base::StaticClass(), &ZelFactory<Name>);
ACTTEST_ACTION(ActionA, XAction)
ACTTEST_ACTION(ActionB, ActionA)
ACTTEST_ACTION(ActionC, XAction)
ACTTEST_ACTION(GateAction, XAction)
#undef ACTTEST_ACTION

std::vector<HandlerCall>& Calls() {
  // Built on the first call and kept until the program ends. Entries pile up across tests unless a
  // test clears the list through the returned reference.
  static std::vector<HandlerCall> calls;
  return calls;
}

namespace {
// Modes 2, 1 and 3 on three siblings, two late bindings that a final entry ignores, then the
// base class.
const XActionBindingRecordEntry kActionABindings[] = {
    {&CLSID_ActTestBox, &H<12>, 2, 0},  {&CLSID_ActTestBall, &H<13>, 1, 0},
    {&CLSID_ActTestCone, &H<14>, 3, 0}, {&CLSID_ActTestBall, &H<19>, 0, 0},
    {&CLSID_ActTestBall, &H<19>, 2, 0}, {&CLSID_ActTestShape, &H<11>, 0, 0},
    {nullptr, nullptr, 0, 0}};
// The tens digit of a handler number tells the tables apart: a Shape handled through this table
// records 21, through that of the base action 11.
const XActionBindingRecordEntry kActionBBindings[] = {{&CLSID_ActTestShape, &H<21>, 0, 0},
                                                      {nullptr, nullptr, 0, 0}};
// The derived class bound before its base; an entry this system cannot use; an unknown class;
// a final entry (record mode 4) and a later binding it ignores.
const XActionBindingRecordEntry kActionCBindings[] = {
    {&CLSID_ActTestBox, &H<32>, 0, 0},     {&CLSID_ActTestShape, &H<31>, 0, 0},
    {&CLSID_ActTestBall, &H<39>, 0, 1},    {&CLSID_ActTestUnbound, &H<39>, 0, 0},
    {&CLSID_ActTestCone, &H<34>, 4, 0},    {&CLSID_ActTestCone, &H<39>, 2, 0},
    {nullptr, nullptr, 0, 0}};
const XActionBindingRecordEntry kGateBindings[] = {{&CLSID_ActTestShape, &H<51>, 0, 0},
                                                   {nullptr, nullptr, 0, 0}};

// Only the pointer to the entries is stored, so they must outlive the record; the tables above
// have static storage. The cast is needed because the record's field is not const.
XComponentData MakeRecord(const _ZELGUID* id, const char* name, const XActionBindingRecordEntry* entries) {
  return {nullptr, kXComponentKindActionBindings, id, name, nullptr,
          {const_cast<XActionBindingRecordEntry*>(entries), nullptr}};
}
// Not const and not local: the address of each element is queued during registration.
XComponentData g_Records[] = {
    MakeRecord(&CLSID_ActTestActionA, "ActionA_Bindings", kActionABindings),
    MakeRecord(&CLSID_ActTestActionB, "ActionB_Bindings", kActionBBindings),
    MakeRecord(&CLSID_ActTestActionC, "ActionC_Bindings", kActionCBindings),
    MakeRecord(&CLSID_ActTestGateAction, "GateAction_Bindings", kGateBindings),
};
}  // namespace

}  // namespace ActTest

void RegisterActionTestClasses() {
  using namespace ActTest;
  // Bases before derived classes here too, for instance Shape, Box, Crate.
  for (ZelClass* c : {Shape::StaticClass(), Box::StaticClass(), Crate::StaticClass(), Ball::StaticClass(),
                      Cone::StaticClass(), ActionA::StaticClass(), ActionB::StaticClass(),
                      ActionC::StaticClass(), GateAction::StaticClass()})
    ZelRegisterClass(c);
  // The loop variable must be a reference; a copy would queue the address of a local that is gone
  // after each turn.
  for (XComponentData& r : g_Records) ComponentRegistry::AddPending(&r);
}
