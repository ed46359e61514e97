// A cell of the in-game weapon grid: the weapon's backdrop (a weapon's or a utility's, or the
// highlighted one), its icon, its ammunition as "x3" and, while the scheme still withholds it,
// an hourglass with the turns left to wait. The record's values are those of the screen's
// opening; whether the cell can be pressed is its enabled state, which the screen sets.
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "XBase/ZelPtr.h"

class Q7_StaticGraphic;
class Q7_StaticText;

// Cell code 8: one weapon with its ammunition, delay and whether a roofed level bars it.
class GridItemStruct_Weapon : public BaseGridStruct {
 public:
  GridItemStruct_Weapon();
  bool IsOfType(uint32_t code) const override { return code == kGrid_Weapon || BaseGridStruct::IsOfType(code); }
  // The record both weapon grids fill for one weapon of a team: "WeaponsPanelItem", the weapon
  // id as item id, the team's ammunition and turns to wait, whether a roof bars it, the 2000 ms
  // hold delay; the callbacks are the host's.
  void FillFor(uint32_t team, int32_t weapon);
  static constexpr uint32_t kHoldMs = 2000;
  int32_t weaponId;
  int32_t ammo;  // -1 unlimited, 0 none, else the count
  int32_t turnsUntilAvailable;
  uint8_t blocked;
  // Ammunition 0 shows the icon and texts as a count would.
  uint8_t showWhenEmpty;
};

class WeaponGridItem : public BaseGridItem {
  ZEL_DECLARE_CLASS(WeaponGridItem, XEntityClass)

 public:
  // The front-end graphics of the cell.
  static constexpr int32_t kWeaponBackdrop = 54, kUtilityBackdrop = 55, kHighlightBackdrop = 56, kDelayIcon = 57;

  WeaponGridItem();
  ~WeaponGridItem() override;

  // Null for a missing record, one without owning grid or not of grid type 8.
  static ZelPtr<BaseGridItem> Create(const BaseGridStruct* desc);
  static WeaponGridItem* Cast(BaseWindow* window) { return dynamic_cast<WeaponGridItem*>(window); }

  void Initialize() override;
  void CleanUp() override;
  // The base's, then the five weapon fields of a weapon record.
  void Setup(const BaseGridStruct* desc) override;
  using BaseGridItem::Setup;
  void OnVisibilityChanged() override;
  void OnSizeChanged() override;
  void OnStateChanged() override;
  void OnScaleChanged() override;

  // The highlighted backdrop (frame 1) or the plain one (frame 0).
  void SetHighlighted(bool highlighted);
  // Places, sizes and shows the children for the cell's present size and values.
  void LayoutChildren();

  int32_t GetWeaponId() const { return m_WeaponId; }
  int32_t GetAmmo() const { return m_Ammo; }
  int32_t GetTurnsUntilAvailable() const { return m_Turns; }
  bool IsBlocked() const { return m_Blocked; }
  Q7_StaticGraphic* GetBackdrop() const { return m_Backdrop.Get(); }
  Q7_StaticGraphic* GetIcon() const { return m_Icon.Get(); }
  Q7_StaticGraphic* GetDelayIcon() const { return m_DelayIcon.Get(); }
  Q7_StaticText* GetDelayText() const { return m_DelayText.Get(); }
  Q7_StaticText* GetAmmoText() const { return m_AmmoText.Get(); }

 private:
  void CreateChildren();
  // Ammunition that counts for showing the icon and the texts.
  bool HasShownAmmo() const { return m_Ammo != 0 || m_ShowWhenEmpty; }

  int32_t m_WeaponId = -1;
  int32_t m_Ammo = 0;
  int32_t m_Turns = 0;
  bool m_Blocked = false;
  bool m_ShowWhenEmpty = false;
  // The graphic ids the children show (the controls copy them).
  int32_t m_BackdropFrames[2] = {kWeaponBackdrop, kHighlightBackdrop};
  int32_t m_IconGraphic = 0;
  ZelPtr<Q7_StaticGraphic> m_Backdrop, m_Icon, m_DelayIcon;
  ZelPtr<Q7_StaticText> m_DelayText, m_AmmoText;
};
