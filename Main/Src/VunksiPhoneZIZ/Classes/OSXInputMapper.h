// The table that binds keyboard keys (platform virtual key codes) to the 33 in-game actions.
// Reading and writing the player's stored mappings comes with the settings store's keyboard
// panel; until then loading gives the default keys.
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

  virtual ~OSXInputMapper() = default;
  // Created on first use with every action unassigned; never destroyed.
  static OSXInputMapper* GetInstance();

  // Every action gets its default key.
  void LoadMappings();
  void SetDefaults();
  // The first action (in action order) bound to the key, or -1 ("Input not found.").
  int32_t GetActionForKey(uint32_t key) const;
  // The action's key code; 255 for an unassigned or unknown action.
  uint32_t GetKeyForAction(int32_t action) const;
  // Binds the key to the action, taking it from any action that held it. 1 for an action
  // outside 0-32 (nothing changes), else 0.
  int32_t SetKey(int32_t action, uint32_t key);

 private:
  OSXInputMapper();
  uint32_t m_Keys[kActionCount];
};
