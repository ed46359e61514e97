#include "XS/XSUnit.h"

#include "XBase/XBaseIds.h"
#include "XS/XStateManagerSingleton.h"

XUnit g_XSUnit = {"XS", nullptr, nullptr, &GUID_XS, 0, 0, false};

namespace {
ZelResult InitStateManager() { return XStateManagerSingleton::Create(); }
ZelResult ShutdownStateManager() { return XStateManagerSingleton::Destroy(); }
XAutoInit g_StateManagerEntry = {nullptr, "StateManager", &InitStateManager, &ShutdownStateManager,
                                 0, &g_XSUnit, false};
}  // namespace

void RegisterXSUnit() {
  ZelRegisterUnit(&g_XSUnit);
  XAutoInit::Register(&g_StateManagerEntry);
}

void RegisterXSClasses() {}
