// The relay settings of RelayServerFuzz, shared with its seed program so that the seeds, made
// by playing the same relay, carry the user ids, keys and room ids the target hands out.
#pragma once
#include "Relay/RelayCore.h"

namespace RelayFuzz {

inline Relay::RelaySettings Settings() {
  Relay::RelaySettings settings;
  settings.maxUsers = 3;
  settings.maxRooms = 2;
  settings.idleMs = 1000;
  settings.framesPerSecond = 8;
  settings.seed = 7;
  // Check words equal to their types: small, so that the fuzzer reaches them.
  for (const int32_t type : {11, 14, 17, 20, 23, 29, 32, 35}) settings.checkWords[type] = static_cast<uint32_t>(type);
  settings.startOverReason = 1;
  settings.gameFullReason = 2;
  settings.removedReason = 3;
  return settings;
}

constexpr uint32_t kAddress = 0x7F000001;
constexpr uint16_t kFirstPort = 40000;
constexpr int kSources = 4;
constexpr int64_t kStepMs = 16;

}  // namespace RelayFuzz
