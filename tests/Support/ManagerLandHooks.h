// The game snapshot's land mask kept and put back through the landscape manager of the moment,
// as a match's snapshot does it, for the fixtures that build a match of their own.
#pragma once
#include <cstdint>
#include <vector>

#include "VunksVUD/TurnLogic/DataSnapshot.h"
#include "VunksVUD/World/LandscapeMan.h"

namespace VunksTest {

inline void InstallManagerLandHooks() {
  DataSnapshot::SetLandHooks(
      [](std::vector<uint8_t>& out, bool reset) {
        LandscapeMan* lands = LandscapeMan::GetInstance();
        return lands && lands->GetLandscape()->SaveMaskSnapshot(out, reset);
      },
      [](const uint8_t* data, uint32_t length, bool restoreStored, bool swapStored) {
        LandscapeMan* lands = LandscapeMan::GetInstance();
        return lands && lands->GetLandscape()->RestoreMaskSnapshot(data, length, restoreStored, swapStored);
      });
}

}  // namespace VunksTest
