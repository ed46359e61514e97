// The table that binds keyboard keys (platform virtual key codes) to the 33 in-game actions.
// The player's mappings live in the game's settings store, one value per action under the
// action's name. The store belongs to a layer above this one, so the game hands the mapper two
// functions that reach it (SetMappingStore); without them the mapper works on defaults only.
#pragma once
#include <cstdint>

enum InGameAction : int32_t {
  kIGAJump = 0,
  kIGAVunkPanel,
  kIGALeft,
  kIGARight,
  kIGAUp,
  kIGADown,
  kIGAFire,
  kIGAFuseToggle,
  kIGAShowCardsPanel,
  kIGAZoomIn,
  kIGAZoomOut,
  kIGACameraUp,
  kIGACameraDown,
  kIGACameraLeft,
  kIGACameraRight,
  kIGAFuseTime1,
  kIGAFuseTime2,
  kIGAFuseTime3,
  kIGAFuseTime4,
  kIGAFuseTime5,
  kIGAGoldenDonkey,
  kIGAQuickSelect1,
  kIGAQuickSelect12 = kIGAQuickSelect1 + 11,
};

class OSXInputMapper {
 public:
  static constexpr int32_t kActionCount = 33;
  static constexpr uint32_t kUnassigned = 255;
  // Virtual key codes run from 0 to this; a stored value above it (other than kUnassigned) is
  // not a key.
  static constexpr uint32_t kHighestKeyCode = 126;

  // Reads the value stored under the key into *value; false when the store holds none (a
  // stored 0 is the A key, so absence cannot be told by the value).
  using StoreGetFn = bool (*)(const char* key, uint32_t* value);
  // Writes the value under the key; with onlyIfAbsent an existing value is kept.
  using StoreSetFn = void (*)(const char* key, uint32_t value, bool onlyIfAbsent);
  // Writes the store to disk; true when it is there.
  using StoreSaveFn = bool (*)();
  // All null: no store (the default).
  static void SetMappingStore(StoreGetFn get, StoreSetFn set, StoreSaveFn save);
  static bool HasMappingStore();

  virtual ~OSXInputMapper() = default;
  // Created on first use with every action unassigned; never destroyed.
  static OSXInputMapper* GetInstance();

  // The stored mappings. When the store holds nothing under "kIGAJump" (a first run) every
  // action gets its default key and the defaults are stored (only where nothing is). Otherwise
  // each action takes its stored key; a stored kUnassigned leaves the action as it is, and a
  // value that is missing or not a key code gives the action its default (logged). Without a
  // store every action gets its default key.
  void LoadMappings();
  // Every action gets its default key; with save they are then stored where nothing is
  // (Save(true)).
  void SetDefaults(bool save = false);
  // Writes every action's key to the store under its name and the store to disk; prints
  // "Input Mappings saved." once they are on disk, and logs the failure otherwise. Nothing
  // without a store. True when saved.
  bool Save(bool onlyIfAbsent);
  // "kIGAJump" ... "kIGAQuickSelect12"; null outside 0-32.
  static const char* GetActionName(int32_t action);
  // The first action (in action order) bound to the key, or -1 ("Input not found.").
  int32_t GetActionForKey(uint32_t key) const;
  // The action's key code; 255 for an unassigned or unknown action.
  uint32_t GetKeyForAction(int32_t action) const;
  // Whether the action has a key (false for an unknown action).
  bool IsAssigned(int32_t action) const { return GetKeyForAction(action) != kUnassigned; }
  // Assigns the key to the action, taking it from the action that held it ("Input not found."
  // when none did), so that no key serves two actions. 1 for an action outside 0-32 (nothing
  // changes), else 0.
  int32_t SetKey(int32_t action, uint32_t key);

 private:
  OSXInputMapper();
  uint32_t m_Keys[kActionCount];
};
