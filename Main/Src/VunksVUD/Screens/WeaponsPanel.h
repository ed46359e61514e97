// The weapons panel of the set-up screens, as the in-game weapon screen uses it: a title over a
// grid of weapon cells, 12 square cells a row with gaps of 4, as many rows as fit (the rest
// scroll). Made by class id from a plain panel record; a record without its four sides and
// slide edge gets the panel's own, which slide it down from above the display.
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/IWeaponsPanel.h"
#include "XBase/ZelPtr.h"

class BaseWindow;
class GridList;
class Q7_StaticText;

class WeaponsPanel : public BasePanel, public IWeaponsPanel {
  ZEL_DECLARE_CLASS(WeaponsPanel, XEntityClass)

 public:
  static constexpr float kColumns = 12.0f;
  static constexpr float kCellGap = 4.0f;

  WeaponsPanel();
  ~WeaponsPanel() override;

  // The panel's own sides filled in where the record has none, then the panel's set-up.
  using BasePanel::Setup;
  ZelResult Setup(const BasePanelStruct& record) override;
  // The panel's box, then (on a screen) the title and the grid.
  void CreateControls() override;
  void CleanUp() override;

  void AddWeaponItem(BaseGridStruct& record) override;
  void FocusWeapon(int32_t weapon) override;
  int32_t GetFocusedWeapon() const override;
  void SetHighlightedWeapon(int32_t weapon) override;
  void SetTitleText(const char* key) override;
  void SetWeaponEnabled(int32_t weapon, bool enabled) override;
  GridList* GetGrid() const override;
  Q7_StaticText* GetTitle() const;

 private:
  ZelPtr<BaseWindow> m_Grid, m_Title;
};
