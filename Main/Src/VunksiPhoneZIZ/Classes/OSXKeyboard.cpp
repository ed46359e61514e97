#include "VunksiPhoneZIZ/Classes/OSXKeyboard.h"

namespace {
uint8_t g_FrontEndKeys[OSXKeyboard::kFrontEndKeys] = {};
}

void OSXKeyboard::SetFrontEndKey(uint32_t index) {
  if (index < kFrontEndKeys) g_FrontEndKeys[index] = 1;
}

bool OSXKeyboard::TakeFrontEndKey(uint32_t index, bool clear) {
  if (index >= kFrontEndKeys) return false;
  const bool set = g_FrontEndKeys[index] != 0;
  if (clear) g_FrontEndKeys[index] = 0;
  return set;
}

void OSXKeyboard::ClearFrontEndKeys() {
  for (uint8_t& key : g_FrontEndKeys) key = 0;
}
