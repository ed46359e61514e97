#include "XMath/XMathUnit.h"

#include "XBase/XBaseIds.h"
#include "XMath/XMath.h"

XUnit g_XMathUnit = {"XMath", nullptr, nullptr, &GUID_XMath, 0, 0, false};

namespace {
// The inverse-square-root table lives from engine start to engine stop.
XAutoInit g_InvSqrtEntry = {nullptr, "InvSqrt", &XMath::InitInvSqrtTable,
                            &XMath::ShutdownInvSqrtTable, 32, &g_XMathUnit, false};
}  // namespace

void RegisterXMathUnit() {
  ZelRegisterUnit(&g_XMathUnit);
  XAutoInit::Register(&g_InvSqrtEntry);
}

void RegisterXMathClasses() {}
