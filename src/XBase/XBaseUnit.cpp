#include "XBase/XBaseUnit.h"

#include "XBase/XBaseIds.h"
#include "XBase/XCallbackPublisher.h"
#include "XBase/ZelClass.h"

XUnit g_XBaseUnit = {"XBase", nullptr, nullptr, &GUID_XBase, 0, 0, false};

namespace {
ZelResult NoOp() { return ZEL_OK; }
ZelResult ShutdownClassObservers() {
  ZelClearClassObservers();
  return ZEL_OK;
}

// String storage needs no set-up: the entry marks where string allocation starts and stops.
XAutoInit g_StringAllocEntry = {nullptr, "XStringAlloc", &NoOp, &NoOp, 120, &g_XBaseUnit, false};
XAutoInit g_ZelClassEntry = {nullptr, "ZelClass", nullptr, &ShutdownClassObservers, 0, &g_XBaseUnit, false};
XAutoInit g_ZelmoEntry = {nullptr, "Zelmo", nullptr, &NoOp, -100, &g_XBaseUnit, false};
}  // namespace

void RegisterXBaseUnit() {
  ZelRegisterUnit(&g_XBaseUnit);
  XAutoInit::Register(&g_StringAllocEntry);
  XAutoInit::Register(&g_ZelClassEntry);
  XAutoInit::Register(&g_ZelmoEntry);
}

void RegisterXBaseClasses() {
  ZelRegisterClass(ZelGetClassOfClasses());
  ZelRegisterClass(XCallbackPublisher::StaticClass());
}
