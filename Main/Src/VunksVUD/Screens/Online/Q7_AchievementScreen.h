// The game's 22 achievements as a scrolling list of achievement cells, in index order. Which are
// earned the web service tells (the signed-in player's flags); the progress counts come from the
// local save. Without a signed-in player nothing is asked and a tap text leads through the
// sign-in screen to a fresh achievements screen; a failed request shows the connection message.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/Q7_GenericScreen.h"
#include "XBase/ZelPtr.h"

class GridList;

class Q7_AchievementScreen : public Q7_GenericScreen {
  ZEL_DECLARE_CLASS(Q7_AchievementScreen, XEntityClass)

 public:
  static constexpr const char* kName = "Q7_AchievementScreen";
  static constexpr const char* kTitleKey = "Menu.Option.Achievements";
  static constexpr const char* kGameCentreTitleKey = "FEXText.Achievements";
  static constexpr const char* kGameCentreTextKey = "FETExt.LogInGameCenterAch";
  static constexpr uint32_t kGameCentreSlot = 19, kListSlot = 0;

  static void ScreenStackPush();
  static void CollectTextKeys(std::vector<std::string>& keys);

  Q7_AchievementScreen();
  ~Q7_AchievementScreen() override;

  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  void CleanUp() override;

  void OnGameCenterPressed();
  void OnLoginTap();
  void OnAchievementsReply();
  void OnBack();
  // The 22 cells from the reply's first 22 flags (any non-zero flag is earned).
  void BuildList(const uint8_t* flags);

  GridList* GetList() const { return m_List.Get(); }
  BaseWindow* GetGameCentreButton() const { return m_GameCentreButton.Get(); }

 private:
  void ShowLost();

  ZelPtr<BaseWindow> m_ListBox;
  ZelPtr<GridList> m_List;
  ZelPtr<BaseWindow> m_GameCentreButton;
  ZelPtr<BaseWindow> m_LostText;
  const uint8_t* m_Reply = nullptr;
  std::vector<EdgeId> m_Edges;
};
