// The set-up screen of the conquest mode of online play: the player picks the nation to fight
// for (or a random one) in the right-hand list, sees the signed-in name and avatar, and can open
// the conquest leaderboards. The mode starts nothing yet: Go writes one line naming the chosen
// nation. The play-cards toggle shows on and cannot be changed; the player's own stored choice
// is left as it was.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Screens/SetupScreens/Q7_GenericGameScreen.h"
#include "VunksVUD/Ui/BaseEdge.h"
#include "XBase/ZelPtr.h"

class Q7_AsyncGlobalConquestScreen : public Q7_GenericGameScreen {
  ZEL_DECLARE_CLASS(Q7_AsyncGlobalConquestScreen, XEntityClass)

 public:
  static constexpr const char* kName = "Q7_AsyncGlobalConquestScreen";
  static constexpr const char* kTitleKey = "Menu.Option.GlobalConquest";
  static constexpr const char* kRandomKey = "FEText.RandomNation";
  static constexpr const char* kLeaderboardsKey = "FEText.ConquestLeaderboards";
  static constexpr const char* kLocalPlayerName = "LocalPlayer";
  static constexpr const char* kNationalityName = "NationalityButton";
  static constexpr const char* kCellName = "CountryItem";
  static constexpr const char* kBoardScreenName = "Q7_GCleaderboardScreen";
  // The column's first and last whole-width slots.
  static constexpr uint32_t kFirstSlot = 42, kLastSlot = 54;
  static constexpr uint32_t kNations = 20;  // 1 to 20; 0 is the random nation
  static constexpr int32_t kBoardsGraphic = 200;  // kGraphicID_LeaderBoardsIcon
  static constexpr float kPlayerIconRotation = 0.31f;
  static constexpr uint32_t kPlayerColours = 28, kPlayerBoxStyle = 6;

  Q7_AsyncGlobalConquestScreen();
  ~Q7_AsyncGlobalConquestScreen() override;

  static void ScreenStackPush();
  static void CollectTextKeys(std::vector<std::string>& keys);
  // The line Go writes for the nation (0: random), with its line feed.
  static std::string StartLine(uint32_t nation);

  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  void CleanUp() override;
  void BuildContentList() override;
  void StartGame() override;

  void OnCountrySelected(uint32_t nation);
  void OnConquestLeaderboards();
  void OnNationalityButton() {}
  void OnLocalPlayerButton() {}

  uint32_t GetChosenNation() const { return m_Nation; }
  BaseWindow* GetLocalPlayerButton() const { return m_LocalPlayer.Get(); }
  BaseWindow* GetNationalityButton() const { return m_Nationality.Get(); }
  BaseWindow* GetLeaderboardsButton() const { return m_Leaderboards.Get(); }

 private:
  void CreatePlayerBand();

  EdgeId m_InfoTop, m_InfoBottom, m_PlayerRight, m_NationalityLeft;
  ZelPtr<BaseWindow> m_LocalPlayer, m_Nationality, m_Leaderboards;
  uint32_t m_Nation = 0;
};
