// What the in-game weapon screen asks of the weapons panel of the set-up screens, which lies in
// a library above the match: the panel is made by class id and reached through this interface.
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BasePanelStruct.h"

class BaseGridStruct;
class GridList;

class IWeaponsPanel {
 public:
  // The panel's grid box, title and the button that stands beside the exit button in some modes.
  static constexpr const char* kGridName = "WeaponsGridBox";
  static constexpr const char* kTitleName = "WeaponsTitle";
  static constexpr const char* kDonkeyButtonName = "DonkeyButton";
  // The panel's own sides, written into every record it is made from.
  static constexpr const char* kTopEdge = "WeaponsPanelEdge_Top";
  static constexpr const char* kBottomEdge = "WeaponsPanelEdge_Bottom";
  static constexpr const char* kLeftEdge = "WeaponsPanelEdge_Left";
  static constexpr const char* kRightEdge = "WeaponsPanelEdge_Right";

  virtual ~IWeaponsPanel() = default;
  // The record every hosting screen makes the panel from: "WeaponsPanel", 150 ms slides, a tint
  // of (70, 90, 20, 0), no box, starting hidden (the panel writes its own sides).
  static void FillPanelRecord(BasePanelStruct& record) {
    record.name = "WeaponsPanel";
    record.transitionMs = 150;
    record.fadeColour[0] = 70;
    record.fadeColour[1] = 90;
    record.fadeColour[2] = 20;
    record.fadeColour[3] = 0;
    record.modal = 0;
    record.removeWhenHidden = 0;
    record.boxStyle = 0;
    record.typeCode = kPanel_Base;
  }
  // The interface of a made panel, null when it is none.
  static IWeaponsPanel* Of(BasePanel* panel) { return dynamic_cast<IWeaponsPanel*>(panel); }

  // A cell for a record of grid type 8, after the cells there; anything else is ignored.
  virtual void AddWeaponItem(BaseGridStruct& record) = 0;
  // Selects (focuses) the weapon's cell; an id no cell has changes nothing.
  virtual void SelectWeapon(uint32_t weapon) = 0;
  // The weapon of the selected cell, kNoWeapon when none.
  static constexpr uint32_t kNoWeapon = 0xFFFFFFFF;
  virtual uint32_t GetSelectedWeapon() const = 0;
  // Highlights that weapon's cell and no other (none for an id no cell has).
  virtual void HighlightWeapon(uint32_t weapon) = 0;
  // The title as a text key (a key without a text shows itself); nothing for null.
  virtual void SetTitle(const char* key) = 0;
  // Enables or disables the weapon's cell; an id no cell has changes nothing.
  virtual void SetWeaponEnabled(uint32_t weapon, bool enabled) = 0;
  virtual GridList* GetGrid() const = 0;
};
