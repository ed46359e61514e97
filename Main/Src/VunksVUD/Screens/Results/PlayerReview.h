// The short review after a network game: one row per player (at most four) with the player's
// name and the Vunks the player killed and lost, read from the network game's results. It never
// stays: its first logic update, or the back key before that, returns to the screen below it.
#pragma once
#include <string>
#include <vector>

#include "VunksVUD/Ui/BaseScreen.h"
#include "XBase/XString.h"

class PlayerReview : public BaseScreen {
  ZEL_DECLARE_CLASS(PlayerReview, XEntityClass)

 public:
  static constexpr const char* kEntryName = "PlayerReview";
  static constexpr const char* kListName = "PlayerReview";
  static constexpr const char* kKilledKey = "Text.VunksKilled";
  static constexpr const char* kLostKey = "Text.VunksLost";
  static constexpr uint32_t kMaxRows = 4;

  PlayerReview();
  ~PlayerReview() override;

  // Pushes the review's stack entry and shows it.
  static void ScreenStackPush();
  static void CollectTextKeys(std::vector<std::string>& keys);

  void Initialize() override;
  // The base's, then back to the screen below; 20.
  uint32_t LogicUpdate(uint32_t timeMs) override;

  // A player's figures line: the killed text, the killed count, the lost text and the lost
  // count, separated by single blanks.
  static XString FiguresLine(int32_t killed, int32_t lost);

 private:
  void OnRowPressed() {}
};
