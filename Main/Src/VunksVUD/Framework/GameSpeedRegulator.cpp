/*
 * Counts the speed updates and forwards each offset to the hook, if one is set.
 */
#include "VunksVUD/Framework/GameSpeedRegulator.h"

namespace {
uint32_t g_Updates = 0;
GameSpeedRegulator::Hook g_Hook = nullptr;
}  // namespace

void GameSpeedRegulator::Update(uint32_t offsetMs) {
  // Counted before the hook test, so calls without a hook count too.
  ++g_Updates;
  if (g_Hook) g_Hook(offsetMs);
}
void GameSpeedRegulator::SetHook(Hook hook) { g_Hook = hook; }
GameSpeedRegulator::Hook GameSpeedRegulator::GetHook() { return g_Hook; }
uint32_t GameSpeedRegulator::GetUpdateCount() { return g_Updates; }
