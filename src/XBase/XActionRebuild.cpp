#include "XBase/XActionRebuild.h"

namespace {
bool g_RebuildOn = true;
uint32_t g_Rebuilds = 0;
ZelActionRebuildHook g_Hook = nullptr;
}  // namespace

void ZelSetActionRebuild(bool on) {
  g_RebuildOn = on;
  if (!on) return;
  ++g_Rebuilds;
  if (g_Hook) g_Hook();
}
bool ZelIsActionRebuildOn() { return g_RebuildOn; }
uint32_t ZelGetActionRebuildCount() { return g_Rebuilds; }
void ZelSetActionRebuildHook(ZelActionRebuildHook hook) { g_Hook = hook; }
