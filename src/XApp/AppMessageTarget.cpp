/*
 * Holds one process-wide target pointer, which is null until a target is set.
 */
#include "XApp/AppMessageTarget.h"

namespace {
IXAppMessageTarget* g_Target = nullptr;
}

void ZelSetAppMessageTarget(IXAppMessageTarget* target) { g_Target = target; }
IXAppMessageTarget* ZelGetAppMessageTarget() { return g_Target; }
