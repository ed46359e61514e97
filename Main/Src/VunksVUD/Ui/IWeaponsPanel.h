// What the in-game weapon screen asks of the weapons panel of the set-up screens, which lies in
// a library above the match: the panel is made by class id and reached through this interface.
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/BasePanel.h"

class BaseGridStruct;
class GridList;

class IWeaponsPanel {
 public:
  // The panel's grid box, title and the button that stands beside the exit button in some modes.
  static constexpr const char* kGridName = "WeaponsGridBox";
  static constexpr const char* kTitleName = "WeaponsTitle";
  static constexpr const char* kDonkeyButtonName = "DonkeyButton";
  // The panel's own sides, given to a record that has none.
  static constexpr const char* kTopEdge = "WeaponsPanelEdge_Top";
  static constexpr const char* kBottomEdge = "WeaponsPanelEdge_Bottom";
  static constexpr const char* kLeftEdge = "WeaponsPanelEdge_Left";
  static constexpr const char* kRightEdge = "WeaponsPanelEdge_Right";

  virtual ~IWeaponsPanel() = default;
  // The interface of a made panel, null when it is none.
  static IWeaponsPanel* Of(BasePanel* panel) { return dynamic_cast<IWeaponsPanel*>(panel); }

  // A cell for a record of grid type 8, after the cells there; anything else is ignored.
  virtual void AddWeaponItem(BaseGridStruct& record) = 0;
  // Selects (focuses) the first cell of the weapon.
  virtual void FocusWeapon(int32_t weapon) = 0;
  // The weapon of the focused cell, -1 when none.
  virtual int32_t GetFocusedWeapon() const = 0;
  // Highlights that weapon's cell and no other.
  virtual void SetHighlightedWeapon(int32_t weapon) = 0;
  // The title as a text key; nothing for null.
  virtual void SetTitleText(const char* key) = 0;
  virtual void SetWeaponEnabled(int32_t weapon, bool enabled) = 0;
  virtual GridList* GetGrid() const = 0;
};
