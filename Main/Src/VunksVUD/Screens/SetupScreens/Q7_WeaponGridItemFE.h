// The weapon cell of the game-style editor's inventory: the weapon's icon on its backdrop (a
// utility's or a weapon's), its ammunition in the lower-left quarter ("∞" unlimited, nothing for
// none, else "x5") and, while the style withholds it, a clock over the upper-right corner with
// the turns to wait. The editor steps the values with SetAmmo and SetDelay and gives the cell's
// press its own action with SetCallback.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/TaskObject.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "XBase/ZelPtr.h"

class Q7_StaticGraphic;
class Q7_StaticText;

// Cell code 15: one weapon of a style with its ammunition and delay.
class GridItemStruct_WeaponFE : public BaseGridStruct {
 public:
  GridItemStruct_WeaponFE() { typeCode = kGrid_WeaponFE; }
  bool IsOfType(uint32_t code) const override { return code == kGrid_WeaponFE || BaseGridStruct::IsOfType(code); }
  int32_t weapon = -1;
  int32_t ammo = 0;  // -1 unlimited, 0 none, else the count
  int32_t delay = 0;  // turns before the weapon may first be used
  uint8_t readOnly = 0;
  // Kept alive by the cell until its clean-up (the editor passes itself).
  ZelPtr<TaskObject> owner;
  // The ammunition shown in the restricted colour.
  uint8_t restricted = 0;
};

class Q7_WeaponGridItemFE : public BaseGridItem {
  ZEL_DECLARE_CLASS(Q7_WeaponGridItemFE, XEntityClass)

 public:
  // The front-end graphics of the cell.
  static constexpr int32_t kWeaponBackdrop = 54, kUtilityBackdrop = 55, kHighlightBackdrop = 56, kDelayIcon = 57;
  // The ammunition text's colour sets: a count, a restricted count, none.
  static constexpr int32_t kAmmoColourSet = 30, kRestrictedAmmoColourSet = 31, kNoAmmoColourSet = 32;

  Q7_WeaponGridItemFE();
  ~Q7_WeaponGridItemFE() override;

  // Null for a missing record, one without owning grid or not of grid type 15.
  static ZelPtr<BaseGridItem> Create(const BaseGridStruct* desc);
  static Q7_WeaponGridItemFE* Cast(BaseWindow* window) { return dynamic_cast<Q7_WeaponGridItemFE*>(window); }
  // "∞" for -1, " " for 0, else "x<count>".
  static XString AmmoText(int32_t ammo);

  uint32_t LogicUpdate(uint32_t timeMs) override;
  // Any children there were released and the five made anew.
  void Initialize() override;
  // The children and the owner released.
  void CleanUp() override;
  // The base's, then the weapon, ammunition, delay, owner and both flags of a weapon record.
  void Setup(const BaseGridStruct* desc) override;
  using BaseGridItem::Setup;
  void OnVisibilityChanged() override;
  void OnSizeChanged() override;
  void OnStateChanged() override;
  void OnScaleChanged() override;

  void SetAmmo(int32_t ammo);
  void SetDelay(int32_t delay);
  // The action of every press of the cell: its touch zone's and the keyboard's and pad's.
  void SetCallback(const ZelPtr<FrontEndCallback>& callback);
  using BaseWindow::SetCallback;
  // Places and sizes the children for the cell's present size.
  void LayoutChildren();

  int32_t GetWeapon() const { return m_Weapon; }
  int32_t GetAmmo() const { return m_Ammo; }
  int32_t GetDelay() const { return m_Delay; }
  bool IsRestricted() const { return m_Restricted; }
  bool IsReadOnly() const { return m_ReadOnly; }
  TaskObject* GetOwner() const { return m_Owner.Get(); }
  Q7_StaticGraphic* GetBackdrop() const { return m_Backdrop.Get(); }
  Q7_StaticGraphic* GetIcon() const { return m_Icon.Get(); }
  Q7_StaticGraphic* GetDelayIcon() const { return m_DelayIcon.Get(); }
  Q7_StaticText* GetDelayText() const { return m_DelayText.Get(); }
  Q7_StaticText* GetAmmoText() const { return m_AmmoText.Get(); }

 private:
  void BuildChildren();
  void ReleaseChildren(bool detach);
  // The clock and its number shown exactly while there is a delay.
  void ApplyDelayVisibility();
  void ApplyAmmoColour();

  int32_t m_Weapon = -1;
  int32_t m_Ammo = 0;
  int32_t m_Delay = 0;
  bool m_ReadOnly = false;
  bool m_Restricted = false;
  ZelPtr<TaskObject> m_Owner;
  // The graphic ids the children show (the controls copy them).
  int32_t m_BackdropFrames[2] = {kWeaponBackdrop, kHighlightBackdrop};
  int32_t m_IconGraphic = 0;
  ZelPtr<Q7_StaticGraphic> m_Backdrop, m_Icon, m_DelayIcon;
  ZelPtr<Q7_StaticText> m_AmmoText, m_DelayText;
};
