// The weapon picker of the bonus-weapon card: the player picks a weapon for the team and
// confirms it ("FEText.BonusWeaponConfirm", answered "FEText.Yes" or "FEText.No"); a confirmed
// weapon's id is written where the card asked and the picker closes, a refused one leaves it
// open.
// Stand-in: one instance while it is open, whose pick and answer a case scripts, and the count
// of opens.
#pragma once
#include <cstdint>

class BonusWeaponScreen {
 public:
  // Null while the picker is not open.
  static BonusWeaponScreen* GetInstance() { return s_Open ? &Screen() : nullptr; }
  // Opens the picker for team; the confirmed weapon goes to chosen (nothing while it is open).
  static void ScreenStackPush(uint32_t team, int32_t* chosen) {
    if (s_Open) return;
    s_Open = true;
    Screen().m_Team = team;
    Screen().m_Chosen = chosen;
    ++Screen().m_Pushes;
  }
  // The weapon picked and the confirmation answered.
  void Confirm(int32_t weapon, bool yes) {
    if (!yes) return;
    if (m_Chosen) *m_Chosen = weapon;
    m_Chosen = nullptr;
    s_Open = false;
  }
  uint32_t GetTeam() const { return m_Team; }

  uint32_t GetPushCount() const { return m_Pushes; }
  // Closed and its count cleared (between cases).
  static void Reset() {
    s_Open = false;
    Screen() = BonusWeaponScreen();
  }
  static BonusWeaponScreen& Screen() {
    static BonusWeaponScreen screen;
    return screen;
  }

 private:
  static inline bool s_Open = false;
  uint32_t m_Team = 0;
  int32_t* m_Chosen = nullptr;
  uint32_t m_Pushes = 0;
};
