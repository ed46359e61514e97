// The older screen of the player's previous online games: a title and one line of legacy text a
// game (its number, its turns and its last number), from the list the web layer holds from an
// earlier request; nothing when the last request of the layer's channel has not succeeded. While
// it opens it asks for one leaderboard, whose reply it drops.
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/BaseScreen.h"

class LeaderboardsScreen : public BaseScreen {
  ZEL_DECLARE_CLASS(LeaderboardsScreen, XEntityClass)

 public:
  static constexpr const char* kName = "LeaderboardsScreen";
  static constexpr float kTextSize = 25, kTitleY = 100, kFirstGameY = 50, kLineStep = 25;
  static constexpr uint8_t kTextLayer = 28;
  static constexpr int32_t kBoard = 1;
  static constexpr uint32_t kFlags = 40;  // all time, around the player

  static void ScreenStackPush();

  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  void CleanUp() override;

  void BuildGameList();
  void OnLeaderboardReply();

 private:
  void AddLine(const char* name, const char* text, float y);
};
