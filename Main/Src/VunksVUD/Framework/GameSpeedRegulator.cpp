#include "VunksVUD/Framework/GameSpeedRegulator.h"

namespace {
uint32_t g_Updates = 0;
}

void GameSpeedRegulator::Update(uint32_t) { ++g_Updates; }
float GameSpeedRegulator::GetFactor() { return 1.0f; }
uint32_t GameSpeedRegulator::GetUpdateCount() { return g_Updates; }
