// The screen on which the player of the bonus-weapon card picks the weapon the card gives: the
// whole arsenal in the weapons panel over the dimmed match, only the weapons the team may take
// enabled, and a pop-up that asks to confirm the press. "FEText.Yes" writes the weapon into
// the card's result and closes the screen; "FEText.No" (or the back key) returns to the grid.
// A screen that could not add its panel closes at once with no weapon, so the card goes on.
#pragma once
#include <cstdint>

#include "VunksVUD/Cards/BonusWeaponPicker.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "XBase/ZelPtr.h"

class BasePanel;
class IWeaponsPanel;

class BonusWeaponScreen : public BaseScreen {
  ZEL_DECLARE_CLASS(BonusWeaponScreen, XEntityClass)

 public:
  static constexpr const char* kTitleKey = "FEText.ChooseWeapon";
  static constexpr const char* kConfirmKey = "FEText.BonusWeaponConfirm";
  static constexpr const char* kYesKey = "FEText.Yes";
  static constexpr const char* kNoKey = "FEText.No";

  BonusWeaponScreen();
  ~BonusWeaponScreen() override;

  // The open screen, null while none is open.
  static BonusWeaponScreen* GetInstance() { return s_Instance; }
  // Shows the screen for the team; a confirmed weapon goes into result (which may be null).
  static void ScreenStackPush(uint32_t team, const BonusWeaponResultPtr& result);
  // The card's picker: this screen, opened and watched through the card's hook.
  static IBonusWeaponPicker& Picker();
  // The text keys the screen looks up.
  static void CollectTextKeys(std::vector<std::string>& keys);

  uint32_t LogicUpdate(uint32_t timeMs) override;
  // The dimmer faded in, the panel with the 48 cells (the eligible ones enabled) shown.
  void Initialize() override;
  // No longer the open screen; the panel let go of and the dimmer faded out.
  void CleanUp() override;

  // A cell's press: a weapon the team may take asks for confirmation.
  void OnWeaponPressed(uint32_t weapon);
  // The pop-up's answer.
  void OnConfirmAnswer(bool yes);
  bool IsEligible(int32_t weapon) const;

  uint32_t GetTeam() const { return m_Team; }
  int32_t GetPendingWeapon() const { return m_Pending; }
  IWeaponsPanel* GetWeaponsPanel() const;
  BasePanel* GetPanel() const { return m_Panel.Get(); }
  void SetTeam(uint32_t team) { m_Team = team; }
  void SetResult(const BonusWeaponResultPtr& result) { m_Result = result; }

 private:
  void CreateWeaponsPanel();
  void ShowConfirmPopUp();

  static inline BonusWeaponScreen* s_Instance = nullptr;
  ZelPtr<BasePanel> m_Panel;
  uint32_t m_Team = 0;
  int32_t m_Pending = -1;
  BonusWeaponResultPtr m_Result;
  // Closed once its first update finds it could not add its panel.
  bool m_CloseDue = false;
};
