// One particle effect of the particle manager: its name and up to 10 layers, each an emitter
// definition (by index) started after its delay. Records form a list, newest first; a record
// deletes the records behind it.
#pragma once
#include <cstdint>

#include "XBase/XString.h"

struct EffectData {
  static constexpr uint32_t kMaxLayers = 10;
  static constexpr uint8_t kNoLayer = 255;

  EffectData() {
    for (uint32_t i = 0; i < kMaxLayers; ++i) {
      delays[i] = 0;
      definitions[i] = kNoLayer;
    }
  }
  ~EffectData() { delete next; }
  EffectData(const EffectData&) = delete;
  EffectData& operator=(const EffectData&) = delete;

  EffectData* next = nullptr;
  uint32_t hash = 0;                    // of the name
  uint32_t delays[kMaxLayers];          // ms from the start of the effect; 0 for no layer
  uint8_t definitions[kMaxLayers];      // emitter-definition index; kNoLayer: no layer
  XString name;                         // the effect file's name less its last 4 characters
};
