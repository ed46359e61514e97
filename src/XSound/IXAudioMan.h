// What the engine asks of the platform's audio manager: one initialisation with the
// application's audio switches, and an update after every task update (it streams music).
#pragma once
#include <cstdint>

#include "XBase/ZelUnknown.h"

class IXAudioMan : public ZelIUnknown {
 public:
  virtual ZelResult Initialize(uint8_t switch0, uint8_t switch1, uint8_t switch2) = 0;
  virtual ZelResult Update(uint32_t ms) = 0;
};
