#include "VunksiPhoneZIZ/Classes/OSXInputMapper.h"

#include <cstdio>

namespace {
// Return, right Shift, A, D, W, S, Space, Tab, C, =, -, the four arrows for the camera,
// 1-5 for the fuse times, G, then F1-F12 for the quick selections.
constexpr uint32_t kDefaultKeys[OSXInputMapper::kActionCount] = {
    36, 60, 0,  2,  13, 1,  49, 48, 8,  24, 27, 126, 125, 123, 124, 18,  19,
    20, 21, 23, 5,  122, 120, 99, 118, 96, 97, 98, 100, 101, 109, 103, 111};
}  // namespace

OSXInputMapper::OSXInputMapper() {
  for (uint32_t& key : m_Keys) key = kUnassigned;
}

OSXInputMapper* OSXInputMapper::GetInstance() {
  static OSXInputMapper* s_Mapper = new OSXInputMapper();
  return s_Mapper;
}

void OSXInputMapper::LoadMappings() { SetDefaults(); }

void OSXInputMapper::SetDefaults() {
  for (int32_t i = 0; i < kActionCount; ++i) m_Keys[i] = kDefaultKeys[i];
}

int32_t OSXInputMapper::GetActionForKey(uint32_t key) const {
  if (key != kUnassigned)
    for (int32_t i = 0; i < kActionCount; ++i)
      if (m_Keys[i] == key) return i;
  std::printf("Input not found.\n");
  return -1;
}

uint32_t OSXInputMapper::GetKeyForAction(int32_t action) const {
  return action >= 0 && action < kActionCount ? m_Keys[action] : kUnassigned;
}

int32_t OSXInputMapper::SetKey(int32_t action, uint32_t key) {
  if (action < 0 || action >= kActionCount) return 1;
  bool found = false;
  for (uint32_t& held : m_Keys)
    if (held == key) {
      held = kUnassigned;
      found = true;
    }
  if (!found) std::printf("Input not found.\n");
  m_Keys[action] = key;
  return 0;
}
