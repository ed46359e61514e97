#include "XCtr/XCtrUnit.h"

#include "XBase/XBaseIds.h"
#include "XCtr/XContainer.h"
#include "XCtr/ZelArray.h"

XUnit g_XCtrUnit = {"XCtr", nullptr, nullptr, &GUID_XCtr, 0, 0, false};

namespace {
ZelResult NoOp() { return ZEL_OK; }
ZelResult ShutdownContainers() { return XContainerClass::ShutdownUnit(); }

// The shared empty arrays that every array field starts with.
XAutoInit g_MFImplEntry = {nullptr, "MFImpl", &ZelInitMFImpl, &ZelShutdownMFImpl, 90, &g_XCtrUnit, false};
XAutoInit g_ContainerEntry = {nullptr, "XContainer", &NoOp, &ShutdownContainers, 0, &g_XCtrUnit, false};
}  // namespace

void RegisterXCtrUnit() {
  ZelRegisterUnit(&g_XCtrUnit);
  XAutoInit::Register(&g_MFImplEntry);
  XAutoInit::Register(&g_ContainerEntry);
}

void RegisterXCtrClasses() {
  ZelRegisterClass(XContainer::StaticClass());
  ZelRegisterClass(XContainerClass::StaticClass());
}
