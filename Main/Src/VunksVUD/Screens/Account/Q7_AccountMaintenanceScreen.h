// A bare account-details screen: a list box with three labelled edit rows (user name, e-mail,
// phone) whose values start empty and whose rows do nothing, and the back key to the screen
// before. It reads and writes no account data; no menu opens it (the "/SCREEN" switch does).
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/BaseScreen.h"
#include "XBase/ZelClass.h"

class Q7_AccountMaintenanceScreen : public BaseScreen {
  ZEL_DECLARE_CLASS(Q7_AccountMaintenanceScreen, XEntityClass)

 public:
  static constexpr const char* kName = "Q7_AccountMaintenanceScreen";
  static constexpr const char* kListBoxName = "PlayClashvalesListBox";
  static constexpr float kBoxX = 0, kBoxY = 32, kBoxWidth = 500, kBoxHeight = 200;
  static constexpr float kRowWidth = 600, kRowHeight = 25, kPadHeight = 7;

  Q7_AccountMaintenanceScreen() = default;
  ~Q7_AccountMaintenanceScreen() override = default;

  static void ScreenStackPush();

  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  void CleanUp() override;

  // The rows' callbacks: nothing to do.
  void OnUsernameRow() {}
  void OnEmailRow() {}
  void OnPhoneRow() {}
};
