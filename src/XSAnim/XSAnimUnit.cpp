#include "XSAnim/XSAnimUnit.h"

#include "XBase/XBaseIds.h"

XUnit g_XSAnimUnit = {"XSAnim", nullptr, nullptr, &GUID_XSAnim, 0, 0, false};

namespace {
// The animation unit needs no start-up work; the entry only marks the unit initialised.
ZelResult InitAnimation() { return ZEL_OK; }
XAutoInit g_VoodooEntry = {nullptr, "XSAnimVoodoo", &InitAnimation, nullptr, 0, &g_XSAnimUnit, false};
}  // namespace

void RegisterXSAnimUnit() {
  ZelRegisterUnit(&g_XSAnimUnit);
  XAutoInit::Register(&g_VoodooEntry);
}

void RegisterXSAnimClasses() {}
