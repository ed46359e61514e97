/*
 * Describes the container unit to the base library through static records: the unit itself, three
 * start and stop entries that point back to it, and the class objects it offers. RegisterXCtrUnit
 * passes on the unit and its entries, RegisterXCtrClasses the classes; the start and stop
 * functions are only named here, as pointers in the entries.
 */
#include "XCtr/XCtrUnit.h"

#include "XBase/XBaseIds.h"
#include "XCtr/XAction.h"
#include "XCtr/XActionDispatchTable.h"
#include "XCtr/XBinaryObjectIn.h"
#include "XCtr/XBinaryObjectOut.h"
#include "XCtr/XContainer.h"
#include "XCtr/XValidatingObjectInputStream.h"
#include "XCtr/XValidatingObjectOutputStream.h"
#include "XCtr/ZelArray.h"

XUnit g_XCtrUnit = {"XCtr", nullptr, nullptr, &GUID_XCtr, 0, 0, false};

namespace {
// The container entry has work only at stop, so its start slot gets this function, which just
// reports success.
ZelResult NoOp() { return ZEL_OK; }
ZelResult ShutdownContainers() { return XContainerClass::ShutdownUnit(); }

// The shared empty arrays that every array field starts with.
XAutoInit g_MFImplEntry = {nullptr, "MFImpl", &ZelInitMFImpl, &ZelShutdownMFImpl, 90, &g_XCtrUnit, false};
XAutoInit g_ContainerEntry = {nullptr, "XContainer", &NoOp, &ShutdownContainers, 0, &g_XCtrUnit, false};
// Connects the rebuilds of the actions' handler tables; at stop empties the action classes.
XAutoInit g_ActionEntry = {nullptr, "XAction", &XActionClass::StartUnit, &XActionClass::ShutdownUnit, 10,
                           &g_XCtrUnit, false};
}  // namespace

void RegisterXCtrUnit() {
  ZelRegisterUnit(&g_XCtrUnit);
  // Each entry holds the address of g_XCtrUnit, which has been registered just before.
  XAutoInit::Register(&g_MFImplEntry);
  XAutoInit::Register(&g_ContainerEntry);
  XAutoInit::Register(&g_ActionEntry);
}

void RegisterXCtrClasses() {
  ZelRegisterClass(XContainer::StaticClass());
  ZelRegisterClass(XActionDispatchTable::StaticClass());
  ZelRegisterClass(XAction::StaticClass());
  ZelRegisterClass(XContainerClass::StaticClass());
  ZelRegisterClass(XBinaryObjectOut::StaticClass());
  ZelRegisterClass(XBinaryObjectIn::StaticClass());
  ZelRegisterClass(XValidatingObjectOutputStream::StaticClass());
  ZelRegisterClass(XValidatingObjectInputStream::StaticClass());
}
