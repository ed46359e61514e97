// The menu of the games played on this computer: five rows in the right-hand panel of the
// screen template. Campaign, body count and pass and play open their set-up screens; practice
// (a quick game against the computer) and the firing range are set up and started at once.
#pragma once
#include <string>
#include <vector>

#include "VunksVUD/Ui/Q7_GenericScreen.h"

class Q7_PlayScreen : public Q7_GenericScreen {
  ZEL_DECLARE_CLASS(Q7_PlayScreen, XEntityClass)

 public:
  // The quick game's computer character (level value 3) and scheme index.
  static constexpr uint32_t kPracticeLevel = 3;
  static constexpr uint32_t kPracticeScheme = 1;

  // Pushes the play menu's entry and shows it at once.
  static void ScreenStackPush();

  uint32_t LogicUpdate(uint32_t timeMs) override;
  void Initialize() override;
  void CleanUp() override;
  void SetupNavigation() override;

  // The text keys the screen shows.
  static void CollectTextKeys(std::vector<std::string>& keys);

  void OnCampaign();
  void OnPractice();
  void OnFiringRange();
  void OnBodyCount();
  void OnHotseat();
};
