/*
 * Maps each action to one key code, with lookups in both directions, and loads and saves the table
 * through three installed store functions. Every action starts unassigned, so no key finds an
 * action until mappings are loaded, defaults set or a key assigned. Assigning a key changes only
 * the table in memory; Save must follow for the change to reach the store.
 */
#include "VunksiPhoneZIZ/Classes/OSXInputMapper.h"

#include <cstdio>

#include "XBase/XLog.h"

namespace {
// Return, right Shift, A, D, W, S, Space, Tab, C, =, -, the four arrows for the camera,
// 1-5 for the fuse times, G, then F1-F12 for the quick selections.
constexpr uint32_t kDefaultKeys[OSXInputMapper::kActionCount] = {
    36, 60, 0,  2,  13, 1,  49, 48, 8,  24, 27, 126, 125, 123, 124, 18,  19,
    20, 21, 23, 5,  122, 120, 99, 118, 96, 97, 98, 100, 101, 109, 103, 111};

// The names the mappings are stored under, in action order.
constexpr const char* kActionNames[OSXInputMapper::kActionCount] = {
    "kIGAJump",          "kIGAVunkPanel",     "kIGALeft",          "kIGARight",
    "kIGAUp",            "kIGADown",          "kIGAFire",          "kIGAFuseToggle",
    "kIGAShowCardsPanel", "kIGAZoomIn",       "kIGAZoomOut",       "kIGACameraUp",
    "kIGACameraDown",    "kIGACameraLeft",    "kIGACameraRight",   "kIGAFuseTime1",
    "kIGAFuseTime2",     "kIGAFuseTime3",     "kIGAFuseTime4",     "kIGAFuseTime5",
    "kIGAGoldenDonkey",  "kIGAQuickSelect1",  "kIGAQuickSelect2",  "kIGAQuickSelect3",
    "kIGAQuickSelect4",  "kIGAQuickSelect5",  "kIGAQuickSelect6",  "kIGAQuickSelect7",
    "kIGAQuickSelect8",  "kIGAQuickSelect9",  "kIGAQuickSelect10", "kIGAQuickSelect11",
    "kIGAQuickSelect12"};

OSXInputMapper::StoreGetFn g_StoreGet = nullptr;
OSXInputMapper::StoreSetFn g_StoreSet = nullptr;
OSXInputMapper::StoreSaveFn g_StoreSave = nullptr;
}  // namespace

OSXInputMapper::OSXInputMapper() {
  for (uint32_t& key : m_Keys) key = kUnassigned;
}

OSXInputMapper* OSXInputMapper::GetInstance() {
  // The pointer is static but the object is not, so no destructor runs at exit and late callers
  // still find the mapper.
  static OSXInputMapper* s_Mapper = new OSXInputMapper();
  return s_Mapper;
}

void OSXInputMapper::SetMappingStore(StoreGetFn get, StoreSetFn set, StoreSaveFn save) {
  g_StoreGet = get;
  g_StoreSet = set;
  g_StoreSave = save;
}

bool OSXInputMapper::HasMappingStore() { return g_StoreGet && g_StoreSet && g_StoreSave; }

const char* OSXInputMapper::GetActionName(int32_t action) {
  return action >= 0 && action < kActionCount ? kActionNames[action] : nullptr;
}

void OSXInputMapper::LoadMappings() {
  if (!HasMappingStore()) {
    SetDefaults();
    return;
  }
  uint32_t stored = 0;
  // The first action's entry stands for the whole set: without it the defaults are taken and
  // saved, and no other entry is read.
  if (!g_StoreGet(kActionNames[kIGAJump], &stored)) {
    SetDefaults(true);
    return;
  }
  for (int32_t i = 0; i < kActionCount; ++i) {
    // Each entry is judged alone, so a missing or out-of-range one costs only that action its
    // stored key. The default put in its place is not written back to the store here.
    if (!g_StoreGet(kActionNames[i], &stored)) {
      ZelLogPrint(kZelLogUnit, kZelLogWarning, "Input mapping %s is missing; using its default key\n",
                  kActionNames[i]);
      m_Keys[i] = kDefaultKeys[i];
    } else if (stored == kUnassigned) {
      // Left as it is.
    } else if (stored > kHighestKeyCode) {
      ZelLogPrint(kZelLogUnit, kZelLogWarning,
                  "Input mapping %s holds %u, which is not a key; using its default key\n",
                  kActionNames[i], stored);
      m_Keys[i] = kDefaultKeys[i];
    } else {
      m_Keys[i] = stored;
    }
  }
}

void OSXInputMapper::SetDefaults(bool save) {
  for (int32_t i = 0; i < kActionCount; ++i) m_Keys[i] = kDefaultKeys[i];
  if (save) Save(true);
}

bool OSXInputMapper::Save(bool onlyIfAbsent) {
  // Without a full set of store functions nothing is written and the table in memory stays in
  // force.
  if (!HasMappingStore()) return false;
  for (int32_t i = 0; i < kActionCount; ++i) g_StoreSet(kActionNames[i], m_Keys[i], onlyIfAbsent);
  if (!g_StoreSave()) {
    ZelLogText(kZelLogUnit, kZelLogError, "Input mappings could not be saved\n");
    return false;
  }
  ZelLogDebugLine("Input Mappings saved.\n");
  return true;
}

int32_t OSXInputMapper::GetActionForKey(uint32_t key) const {
  // Several actions can be unassigned at once, so that value is kept out of the search; otherwise
  // it would match the first action without a key.
  if (key != kUnassigned)
    for (int32_t i = 0; i < kActionCount; ++i)
      if (m_Keys[i] == key) return i;
  ZelLogDebugLine("Input not found.\n");
  return -1;
}

uint32_t OSXInputMapper::GetKeyForAction(int32_t action) const {
  // A result of 0 is a real key code, the default of the third action, so callers must compare
  // with kUnassigned and not with 0.
  return action >= 0 && action < kActionCount ? m_Keys[action] : kUnassigned;
}

int32_t OSXInputMapper::SetKey(int32_t action, uint32_t key) {
  // The result is 0 for success and 1 for a bad action, the reverse of the bool that Save returns.
  if (action < 0 || action >= kActionCount) return 1;
  bool found = false;
  // The key is taken from its holder before it is assigned, so it serves one action only. From the
  // defaults, SetKey(0, 49) leaves action 6 unassigned and moves action 0 from 36 to 49, after
  // which 36 finds no action. Done in the other order, the loop would clear the new assignment
  // too.
  for (uint32_t& held : m_Keys)
    if (held == key) {
      held = kUnassigned;
      found = true;
    }
  if (!found) ZelLogDebugLine("Input not found.\n");
  m_Keys[action] = key;
  return 0;
}
